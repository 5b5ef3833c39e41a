/*
 * Loads the program's settings at start-up from the settings store and the two INI files into
 * Globals::g. Loading stops with a message box at the first value that is missing, unreadable or
 * refused. blnCargarConfiguracion fixes the order: the store must be readable, the INI paths are
 * then taken from it, and both files must be readable before the database path, the two limits and
 * the remaining paths and addresses are read. The path helpers also decide which files belong to
 * the program, so that strMotivoDestinoProhibido can refuse any write over them.
 */
#include "core/Configuracion.h"

#include "core/ClassRegistry.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/Textos.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"
#include "platform/Registro.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Tools {
namespace {

const QString kMaxTransfronterizo = QStringLiteral("Valor Maximo Transfronterizo");
const QString kMaxNomina = QStringLiteral("Valor Maximo Nomina");

bool EsNumero(const QString &s, double *valor = nullptr)
{
    bool ok = false;
    const double d = s.trimmed().toDouble(&ok);
    if (valor)
        *valor = ok ? d : 0;
    return ok && std::isfinite(d);
}

void Parar(const QString &mensaje)
{
    Dlg::MsgBox(mensaje, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion);
}

QString Texto(long id) { return LoadResString(id); }

// Whole-number value of a registry text, rounding halves to even; false when not a number.
bool EnteroDe(const QString &s, long &valor)
{
    double d = 0;
    if (!EsNumero(s, &d))
        return false;
    // In the default rounding mode nearbyint sends "2.5" to 2 and "3.5" to 4.
    valor = long(std::nearbyint(d));
    return true;
}

} // namespace

QString strLeerINI(const QString &fichero, const QString &seccion, const QString &clave)
{
    // At most 255 characters are read, then trimmed. The two limit keys, matched ignoring case and
    // surrounding blanks, are then normalised: "12,5" becomes "12.5", while an empty, non-numeric
    // or negative value such as "-3" becomes "0".
    QString valor = PerfilIni::Leer(fichero, seccion, clave, QString(), 255).trimmed();
    const QString k = clave.trimmed();
    if (k.compare(kMaxTransfronterizo, Qt::CaseInsensitive) == 0 || k.compare(kMaxNomina, Qt::CaseInsensitive) == 0) {
        valor.replace(u',', u'.');
        if (valor.isEmpty() || !EsNumero(valor) || valor.startsWith(u'-'))
            valor = QStringLiteral("0");
    }
    return valor;
}

bool blnEscribirINI(const QString &fichero, const QString &clave, const QString &valor)
{
    // A write that did not reach the file, or a value the file cannot hold as it is, is
    // reported, never taken as done.
    QString error;
    if (PerfilIni::Escribir(fichero, kSeccionINI, clave, valor, &error))
        return true;
    // The message carries the error text that PerfilIni::Escribir returned. The value is always
    // written to section kSeccionINI; the caller chooses only the file and the key.
    Dlg::MsgBox(QStringLiteral("Error # 75 generado por Tools.blnEscribirINI\n") + error, Dlg::Botones::Aceptar,
                Dlg::Icono::Critico, Texto(11067));
    return false;
}

namespace {

// A path as the file system resolves it: links followed, "." and ".." gone; for a file not
// there yet, its folder resolved and its name kept.
QString RutaReal(const QString &ruta)
{
    // An existing path is fully resolved by canonicalFilePath. For a missing one only its folder
    // is resolved, and when even the folder is missing its absolute form is used as it stands.
    const QFileInfo f(QDir::fromNativeSeparators(ruta.trimmed()));
    if (f.exists())
        return f.canonicalFilePath();
    const QString carpeta = QFileInfo(f.absolutePath()).canonicalFilePath();
    return (carpeta.isEmpty() ? f.absolutePath() : carpeta) + u'/' + f.fileName();
}

} // namespace

bool blnFicheroDelPrograma(const QString &ruta)
{
    // A blank path never counts as one of the program's files.
    if (ruta.trimmed().isEmpty())
        return false;
    const auto &g = Globals::g;
    const QString real = RutaReal(ruta);
    // Any file in the database's folder counts, compared by resolved folder path. With no database
    // path set, this test is skipped.
    if (!g.gstrRutaBD.trimmed().isEmpty()) {
        const QString carpetaBD = RutaReal(QFileInfo(QDir::fromNativeSeparators(g.gstrRutaBD.trimmed())).absolutePath());
        if (QFileInfo(real).absolutePath() == carpetaBD)
            return true;
    }
    const ClassRegistry reg;
    // Entries still blank, such as a setting not yet loaded, are skipped by the loop below;
    // resolved, they would name the current folder.
    const QStringList propios = {
        g.gstrRutaBD,
        strRutaMcr(g.gstrRutaBD),
        g.gstrRutaCopiaBD,
        strRutaMcr(g.gstrRutaCopiaBD),
        reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString(),
        reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathConfigINI")).toString(),
        g.gstrFicheroFiltroCaracteres,
        g.gstrFicheroCuentasValidas,
        Registro::Fichero(),
    };
    // Resolved paths are compared as exact strings, so letter case matters.
    for (const QString &p : propios)
        if (!p.trimmed().isEmpty() && RutaReal(p) == real)
            return true;
    return false;
}

QString strMotivoDestinoProhibido(const QString &ruta)
{
    const QFileInfo info(QDir::fromNativeSeparators(ruta.trimmed()));
    // The link test looks at the name itself and comes first, so a link is refused even when it
    // points at a regular file.
    if (info.isSymLink())
        return QStringLiteral("es un enlace simbólico");
    if (!Ficheros::DestinoRegular(info.filePath()))
        return QStringLiteral("no es un fichero normal");
    if (blnFicheroDelPrograma(ruta))
        return QStringLiteral("es un fichero del propio programa");
    return {};
}

// The replacement is case-sensitive, so "BASE.MDB" comes back unchanged.
QString strRutaMcr(const QString &rutaBD) { return QString(rutaBD).replace(QStringLiteral(".mdb"), QStringLiteral(".mcr")); }

QString strCarpetaDe(const QString &ruta)
{
    // Either separator counts: "C:\datos/base.mdb" gives "C:\datos/", and "base.mdb" gives "".
    const qsizetype i = std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'));
    return i < 0 ? QString() : ruta.left(i + 1);
}

QString strBuscarFichero(const QString &carpeta, const QString &nombre)
{
    // An empty folder means the current one. The exact name is tried first; only then are the
    // folder's files listed and compared ignoring case, and the first match in listing order is
    // returned.
    const QDir dir(carpeta.isEmpty() ? QStringLiteral(".") : QDir::fromNativeSeparators(carpeta));
    if (QFileInfo(dir.filePath(nombre)).isFile())
        return dir.filePath(nombre);
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.compare(nombre, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

bool blnCargarConfiguracion(QString &strUsuario)
{
    try {
        auto &g = Globals::g;
        // A store that cannot be read would read as empty: stop, naming it.
        if (QString motivo; !Registro::Legible(&motivo)) {
            Parar(motivo + u'\n' + Texto(11267));
            return false;
        }
        const ClassRegistry reg;
        // Only rutaINI is checked for being set and present; rutaConfig goes straight to the
        // readability test below.
        const QString rutaINI = reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
        const QString rutaConfig = reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathConfigINI")).toString();

        // Only a missing file is not found: anything else under the name (a pipe, a
        // folder) is named below as one that cannot be read.
        if (rutaINI.trimmed().isEmpty() || !QFileInfo::exists(rutaINI)) {
            Parar(Texto(11266) + u'\n' + Texto(11267));
            return false;
        }
        // An INI that cannot be read would read as one without values.
        for (const QString &ruta : {rutaINI, rutaConfig}) {
            if (QString motivo; !PerfilIni::Legible(ruta, &motivo)) {
                Parar(QStringLiteral("No se pudo leer el fichero %1: %2.").arg(ruta, motivo) + u'\n' + Texto(11267));
                return false;
            }
        }
        // The caller's user name is set only after both files have passed their checks; a missing
        // value gives "".
        strUsuario = reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario")).toString();

        const QString inactividad =
            reg.QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("InactivityTimer")).toString().trimmed();
        // A blank InactivityTimer means 0 minutes. A number is rounded by EnteroDe, so "7.5" gives
        // 8, and anything else stops the start.
        if (inactividad.isEmpty()) {
            g.glngMinutosInactividad = 0;
        } else if (long v = 0; EnteroDe(inactividad, v)) {
            g.glngMinutosInactividad = v;
        } else {
            Parar(QStringLiteral("El valor InactivityTimer de %1 no es un número: \"%2\".")
                      .arg(Registro::Fichero(), inactividad) +
                  u'\n' + Texto(11267));
            return false;
        }

        // Both readers use section kSeccionINI: ini reads the main INI and config the
        // configuration INI. Each value passes through strLeerINI, so it is trimmed and capped at
        // 255 characters.
        auto ini = [&](const char *clave) { return strLeerINI(rutaINI, kSeccionINI, QString::fromUtf8(clave)); };
        auto config = [&](const char *clave) { return strLeerINI(rutaConfig, kSeccionINI, QString::fromUtf8(clave)); };

        g.gstrRutaExportacion = ini("Fichero Exportacion");
        g.gstrRutaHistorico = ini("Historico");
        g.gstrRutaBD = ini("BBDD");
        if (g.gstrRutaBD.trimmed().isEmpty()) {
            Parar(Texto(11268));
            return false;
        }
        const QString mcr = strRutaMcr(g.gstrRutaBD);
        // The start goes on if any one of three files is there: the database, its .mcr name, or
        // "inicio.mcr" in any letter case in the database's folder (the current folder when the
        // path has none).
        if (!QFileInfo(g.gstrRutaBD).isFile() && !QFileInfo(mcr).isFile() &&
            strBuscarFichero(strCarpetaDe(g.gstrRutaBD), QStringLiteral("inicio.mcr")).isEmpty()) {
            Parar(Texto(11269));
            return false;
        }

        // Each limit is read here as every check reads it later, so a value those checks
        // would refuse stops the start, naming its key, rather than every import after it.
        const auto limite = [&](const char *clave, QString &ajuste, long textoCero) {
            ajuste = config(clave);
            try {
                // The global already holds the text before it is checked, so after a refusal it
                // keeps the refused value. A value DeLimiteINI rejects arrives as ErrorApp and its
                // description is shown; one it reads as zero gets the key's own text instead.
                if (Importe::DeLimiteINI(ajuste, clave) != 0)
                    return true;
                Parar(Texto(textoCero));
            } catch (const ErrorApp &e) {
                Parar(e.descripcion + u'\n' + Texto(11267));
            }
            return false;
        };
        // The payroll limit is read only after the cross-border one has passed.
        if (!limite("Valor Maximo Transfronterizo", g.gstrValorMaximoTransfronterizo, 11354) ||
            !limite("Valor Maximo Nomina", g.gstrValorMaximoNomina, 11355))
            return false;

        g.gstrRutaFicherosImportacion = ini("Ficheros Importacion");
        g.gstrURL = config("URL");
        g.gstrRutaCopiaBD = ini("Copia BBDD");
        g.gstrFicheroFiltroCaracteres = ini("Fichero Filtro Caracteres");
        g.gstrFicheroCuentasValidas = ini("Fichero Cuentas validas");
        g.gstrCRCUsuarios = ini("CRC");
        g.gstrURLImportacion = config("URLImportacion");
        g.gstrCRCFavoritos = ini("CRC Favoritos");
        g.gstrCRCOficinasQX = ini("CRC OficinasQX");
        g.gstrCRCPaises = ini("CRC Paises");
        g.gstrURLDirSwift = config("URLDirSwift");
        g.gstrURLCodigoEstadistico = config("URLCodigoEstadistico");
        g.gstrURLTransferencias = config("URLTransferencias");
        g.gstrURLNominas = config("URLNominas");
        g.gstrURLCheques = config("URLCheques");

        // The users file name is fixed; neither INI sets it.
        g.gstrFicheroUsuarios = QStringLiteral("usuarios_empresa.ini");
        return true;
    } catch (...) {
        return false;
    }
}

bool blnLeerValorRegistro(long raiz, const QString &clave, const QString &nombre, QString &valor)
{
    // A missing key and a missing value alike give an empty text and False.
    const QVariant v = Registro::Leer(ClassRegistry::RutaCompleta(raiz, clave), nombre);
    if (!v.isValid()) {
        valor.clear();
        return false;
    }
    // A number is shown unsigned, so a stored -1 reads as "4294967295". QueryKey returns the same
    // value signed.
    if (v.typeId() == QMetaType::Int) {
        valor = QString::number(quint32(v.toInt()));
    } else {
        valor = v.toString();
        const qsizetype nul = valor.indexOf(QChar(0));
        if (nul >= 0)
            valor.truncate(nul);
    }
    return true;
}

QString strLeerOrdenanteRegistro()
{
    try {
        // Both a missing value and any exception give "".
        return ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Ordenante")).toString();
    } catch (...) {
        return {};
    }
}

void DetectarFormatoFecha(const QLocale &locale)
{
    // The first two characters of the short date tell the order: "12/14/01" starts with the month
    // and gives mm/dd/yyyy, while "14/12/01" gives dd/mm/yyyy. The third character is taken as the
    // separator, or "/" when the text has two characters or fewer.
    const QString escrito = locale.toString(QDate(2001, 12, 14), QLocale::ShortFormat);
    Globals::g.gstrFormatoFecha = escrito.startsWith(QStringLiteral("12")) ? QStringLiteral("mm/dd/yyyy")
                                                                          : QStringLiteral("dd/mm/yyyy");
    Globals::g.gstrSeparadorFecha = escrito.size() > 2 ? escrito.mid(2, 1) : QStringLiteral("/");
}

QLocale LocaleDeFormatos(const QLocale &sistema)
{
    if (sistema.language() == QLocale::C)
        return QLocale(QLocale::Spanish, QLocale::Spain);
    return sistema;
}

void FijarLocaleDeFormatos() { QLocale::setDefault(LocaleDeFormatos(QLocale::system())); }

QString strClaveBD()
{
    const QString v = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("ClaveBD")).toString();
    // A missing or empty value falls back to the built-in default. Unlike the password below, the
    // value is not trimmed, and blanks alone do not count as empty.
    return v.isEmpty() ? QStringLiteral("qolv71mex58") : v;
}

QString strPasswordAdministradorInicial()
{
    const QString v =
        ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PasswordAdministrador")).toString();
    // A blank value would store no password at all, leaving no administrator able to
    // log on: it counts as unset.
    return v.trimmed().isEmpty() ? QStringLiteral("Gestionarista") : v.trimmed();
}

} // namespace Tools
