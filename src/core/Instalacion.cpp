/*
 * Builds the default installation in a data folder and reports each step into informe. Nothing is
 * touched unless the settings store is readable. Both INI texts are built and checked against
 * their code page before any folder or file is made. Then come the five working folders, then the
 * four files (each written only when absent), then the countries file. The template database is
 * built only when neither the configured database nor a template exists. The two settings-store
 * values that point at the INI files are written last. AsegurarPorDefecto picks among these: a
 * full install when the store names no main INI, a countries top-up when that INI exists, and
 * otherwise a report with no change.
 */
#include "core/Instalacion.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/PlantillaBD.h"
#include "platform/CodePage.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"
#include "platform/Registro.h"
#include "refimport/PaisesPorDefecto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace Instalacion {
namespace {

// Writes a file only when there is none; a file that is there is the user's.
bool CrearSiFalta(const QString &ruta, const QByteArray &datos, QString &informe)
{
    // An existing file counts as success and is left as it is.
    if (QFileInfo::exists(ruta)) {
        informe += QStringLiteral("Se conserva %1\n").arg(ruta);
        return true;
    }
    if (!Ficheros::EscribirAtomico(ruta, datos)) {
        informe += QStringLiteral("No se pudo escribir %1\n").arg(ruta);
        return false;
    }
    informe += QStringLiteral("Creado %1\n").arg(ruta);
    return true;
}

// An INI file of one section with its keys in order; nothing when a value does not fit
// the INI files' code page.
std::optional<QByteArray> TextoINI(const QList<QPair<QString, QString>> &claves)
{
    // One section header, then each key=value on its own CR LF line, in the order the list gives.
    QString texto = u'[' + Tools::kSeccionINI + QStringLiteral("]\r\n");
    for (const auto &[k, v] : claves)
        texto += k + u'=' + v + QStringLiteral("\r\n");
    // Empty when any character cannot be held exactly in Windows-1252.
    return CodePage::A1252Exacto(texto);
}

// Accented letters of bank files become their plain letters; ª and º become blanks.
// Keys are code page 850 character codes.
const char *kFiltro =
    "FILTRO CARACTERES\r\n"
    "128=C\r\n129=u\r\n130=e\r\n131=a\r\n132=a\r\n133=a\r\n135=c\r\n136=e\r\n137=e\r\n138=e\r\n"
    "139=i\r\n140=i\r\n141=i\r\n142=A\r\n144=E\r\n147=o\r\n148=o\r\n149=o\r\n150=u\r\n151=u\r\n"
    "153=O\r\n154=U\r\n160=a\r\n161=i\r\n162=o\r\n163=u\r\n164=n\r\n165=N\r\n166=\r\n167=\r\n"
    "181=A\r\n182=A\r\n183=A\r\n210=E\r\n211=E\r\n212=E\r\n214=I\r\n215=I\r\n216=I\r\n"
    "224=O\r\n226=O\r\n227=O\r\n233=U\r\n234=U\r\n235=U\r\n";

const char *kCuentasValidas =
    "[Cuentas Validas]\r\n"
    "Tipo1=100\r\n"
    "Tipo2=200\r\n"
    "Tipo3=300\r\n";

} // namespace

QString CarpetaDatosPorDefecto()
{
    // A subfolder of the platform's generic writable data location.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lirvane");
}

bool Instalar(const QString &carpetaDatos, QString &informe)
{
    // Checked first, so an unreadable settings store leaves the disk untouched.
    if (QString motivo; !Registro::Legible(&motivo)) {
        informe += motivo + QStringLiteral("\nNo se ha cambiado nada.\n");
        return false;
    }
    const QDir raiz(carpetaDatos);
    // Each folder path ends in '/', so file names can be appended directly, as the database path
    // below shows.
    const QString exportacion = raiz.filePath(QStringLiteral("Exportacion")) + u'/';
    const QString historico = raiz.filePath(QStringLiteral("Historico")) + u'/';
    const QString bd = raiz.filePath(QStringLiteral("BD")) + u'/';
    const QString importacion = raiz.filePath(QStringLiteral("Importacion")) + u'/';
    const QString copia = raiz.filePath(QStringLiteral("Copia")) + u'/';

    const QString ini = raiz.filePath(QStringLiteral("Lirvane.ini"));
    const QString configIni = raiz.filePath(QStringLiteral("LirvaneConfig.ini"));
    const QString filtro = raiz.filePath(QStringLiteral("FiltroCaracteres.txt"));
    const QString cuentas = raiz.filePath(QStringLiteral("CuentasValidas.ini"));
    const QString rutaBD = bd + QStringLiteral("Lirvane.mcr");

    // The CRC keys are written present but empty.
    const QList<QPair<QString, QString>> claves = {
        {QStringLiteral("Fichero Exportacion"), exportacion},
        {QStringLiteral("Historico"), historico},
        {QStringLiteral("BBDD"), rutaBD},
        {QStringLiteral("Ficheros Importacion"), importacion},
        {QStringLiteral("Copia BBDD"), copia + QStringLiteral("Lirvane.mdb")},
        {QStringLiteral("Fichero Filtro Caracteres"), filtro},
        {QStringLiteral("Fichero Cuentas validas"), cuentas},
        {QStringLiteral("CRC"), QString()},
        {QStringLiteral("CRC Favoritos"), QString()},
        {QStringLiteral("CRC OficinasQX"), QString()},
        {QStringLiteral("CRC Paises"), QString()},
    };
    // The limits are plain digits, which Importe::DeLimiteINI reads the same in any locale.
    const QList<QPair<QString, QString>> config = {
        {QStringLiteral("Valor Maximo Transfronterizo"), QStringLiteral("50000")},
        {QStringLiteral("Valor Maximo Nomina"), QStringLiteral("30000")},
        {QStringLiteral("URL"), QStringLiteral("https://www.example.com/")},
        {QStringLiteral("URLImportacion"), QStringLiteral("https://www.example.com/descargas")},
        {QStringLiteral("URLDirSwift"), QStringLiteral("https://www.example.com/swift")},
        {QStringLiteral("URLCodigoEstadistico"), QStringLiteral("https://www.example.com/codigos")},
        {QStringLiteral("URLTransferencias"), QStringLiteral("https://www.example.com/envio?tipo=transferencias")},
        {QStringLiteral("URLNominas"), QStringLiteral("https://www.example.com/envio?tipo=nominas")},
        {QStringLiteral("URLCheques"), QStringLiteral("https://www.example.com/envio?tipo=cheques")},
    };
    // The INI files hold the paths in their own code page: a folder whose name it cannot
    // hold would be written with "?" and never found again. Checked before anything is made.
    const auto textoINI = TextoINI(claves);
    const auto textoConfig = TextoINI(config);
    // The message names the offending characters of the folder, taken from carpetaDatos.
    if (!textoINI || !textoConfig) {
        informe += QStringLiteral("No se puede instalar en %1: la ruta contiene caracteres (\"%2\") que los ficheros "
                                  "INI no pueden guardar (Windows-1252). Elija una carpeta de datos cuyo nombre solo "
                                  "use esos caracteres. No se ha cambiado nada.\n")
                       .arg(carpetaDatos, CodePage::FueraDe1252(carpetaDatos));
        return false;
    }

    // The first folder that cannot be created stops the install; folders made before it remain.
    for (const QString &c : {exportacion, historico, bd, importacion, copia}) {
        if (!Ficheros::CrearCarpetaPrivada(c)) {
            informe += QStringLiteral("No se pudo crear la carpeta %1\n").arg(c);
            return false;
        }
    }
    // Taken before CrearSiFalta runs, because after it the main INI always exists.
    const bool iniNuevo = !QFileInfo::exists(ini);
    // Short-circuit order: the first file that fails stops the rest, and the settings store is
    // never written.
    if (!CrearSiFalta(ini, *textoINI, informe) || !CrearSiFalta(configIni, *textoConfig, informe) ||
        !CrearSiFalta(filtro, QByteArray(kFiltro), informe) ||
        !CrearSiFalta(cuentas, QByteArray(kCuentasValidas), informe))
        return false;
    PaisesPorDefecto::Instalar(ini, informe);

    // The template goes beside the database only while there is neither a database nor a
    // template; a main INI file that was there names its own database.
    const QString bdConfigurada =
        iniNuevo ? rutaBD : PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("BBDD")).trimmed();
    const QString carpetaBD = Tools::strCarpetaDe(bdConfigurada);
    // All of these must hold: a configured path, an existing folder (the current folder when the
    // path names none), no database file, no file at its .mcr form, and no inicio.mcr already in
    // that folder.
    if (!bdConfigurada.isEmpty() && QFileInfo(carpetaBD.isEmpty() ? QStringLiteral(".") : carpetaBD).isDir() &&
        !QFileInfo::exists(bdConfigurada) && !QFileInfo::exists(Tools::strRutaMcr(bdConfigurada)) &&
        Tools::strBuscarFichero(carpetaBD, QStringLiteral("inicio.mcr")).isEmpty()) {
        try {
            PlantillaBD::Construir(carpetaBD + QStringLiteral("inicio.mcr"), Tools::strClaveBD());
            Ficheros::DarDuenoDeCarpeta(carpetaBD + QStringLiteral("inicio.mcr"));
            informe += QStringLiteral("Creado %1inicio.mcr\n").arg(carpetaBD);
        } catch (const ErrorApp &e) {
            // A failed template build ends the install with the error's description, before the
            // settings store is written.
            informe += QStringLiteral("No se pudo crear la base de datos inicial: %1\n").arg(e.descripcion);
            return false;
        }
    }

    const ClassRegistry reg;
    // Reached only after every earlier step succeeded, so the store never names the INI files of
    // an install that stopped part-way.
    if (!reg.CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"), ini) ||
        !reg.CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathConfigINI"), configIni)) {
        informe += QStringLiteral("No se pudo escribir la configuración del usuario en %1\n").arg(Registro::Fichero());
        return false;
    }
    informe += QStringLiteral("Instalación por defecto lista en %1\n").arg(carpetaDatos);
    return true;
}

bool AsegurarPorDefecto(QString &informe)
{
    if (QString motivo; !Registro::Legible(&motivo)) {
        informe += motivo + QStringLiteral("\nCorríjalo o restáurelo; no se ha cambiado nada.\n");
        return false;
    }
    const QString ini =
        ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    // A blank path means nothing was ever installed: a full install goes into the default data
    // folder.
    if (ini.trimmed().isEmpty())
        return Instalar(CarpetaDatosPorDefecto(), informe);
    // An existing main INI only gets the countries file; it is reported as success.
    if (QFileInfo(ini).isFile()) {
        // An installation made before the countries file was shipped gets it too.
        PaisesPorDefecto::Instalar(ini, informe);
        return true;
    }
    // Perhaps only missing for a moment (a folder not mounted yet): nothing is remade.
    informe += QStringLiteral("El fichero INI %1, indicado por la configuración %2, no existe. No se ha cambiado "
                              "nada.\n")
                   .arg(ini, Registro::Fichero());
    return false;
}

} // namespace Instalacion
