// The finish of runs a stop left: an export's payment file and history copy, an import's
// error file, at each start, export and import. A run is finished by a database file that
// holds its stored key, dropped only by one that holds its writer's intention, and told
// whenever it cannot be settled now: with whose run it is, and, where nothing but the user
// can end it, one question (default No) that says what its yes does.
#include "export/CExportImport.h"

#include "bankimport/FicheroErrores.h"
#include "core/ClassRegistry.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/ListaAcceso.h"
#include "core/cConexion.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kTipo = QStringLiteral("exportacion");

QString Nativa(const QString &ruta) { return QDir::toNativeSeparators(ruta); }

// A text that goes on after a full stop: the database's own descriptions end without one.
QString ConPunto(const QString &texto)
{
    return texto.endsWith(u'.') || texto.endsWith(u'?') || texto.endsWith(u'!') ? texto : texto + u'.';
}

// A word's form as what it names is one or more.
QString Num(bool uno, const QString &singular, const QString &plural) { return uno ? singular : plural; }

// "A", "A y B", "A, B y C".
QString Lista(QStringList c)
{
    const QString ultima = c.takeLast();
    return c.isEmpty() ? ultima : c.join(QStringLiteral(", ")) + QStringLiteral(" y ") + ultima;
}

// The account whose folder keeps this account out of carpeta: carpeta's own, where it
// stands and cannot be opened from here, or, where it cannot even be looked at, that of
// the nearest folder above it that can (the one closed to this account). Empty when
// nothing keeps this account out: the folder opens, or is not there.
QString CerradaPor(const QString &carpeta)
{
    struct stat st {};
    const QByteArray c = QFile::encodeName(carpeta);
    if (::stat(c.constData(), &st) == 0)
        return S_ISDIR(st.st_mode) && ::access(c.constData(), R_OK | X_OK) != 0 ? ListaAcceso::NombreCuenta(st.st_uid)
                                                                                 : QString();
    if (errno != EACCES)
        return {};
    for (QString arriba = QFileInfo(carpeta).absolutePath();; arriba = QFileInfo(arriba).absolutePath()) {
        if (::stat(QFile::encodeName(arriba).constData(), &st) == 0)
            return ListaAcceso::NombreCuenta(st.st_uid);
        if (QFileInfo(arriba).isRoot())
            return {};
    }
}

// The remittances of a stored export, by its entry in the history: the one recorded (a
// record of an earlier version), or the latest that names one of its files (its history
// copy, as the export's own undo finds it), "la remesa "X"" or "las remesas "X" y "Y"";
// empty when no entry says (or the database cannot tell now).
QString RemesasExportadas(const QStringList &ficheros, const QVariant &idHistorico = {})
{
    const QString remesas = QStringLiteral(
        "SELECT R.IdRemesa, R.Descripcion FROM Remesas R INNER JOIN Remesas_Historico RH ON RH.IdRemesa = R.IdRemesa "
        "WHERE RH.IdHistorico = %1 ORDER BY R.IdRemesa");
    QStringList nombres;
    try {
        QList<Coleccion> filas;
        if (!idHistorico.toString().isEmpty())
            filas = gConexion().Consultar(remesas.arg(u'?'), {idHistorico.toLongLong()});
        for (int i = 0; filas.isEmpty() && i < ficheros.size(); ++i)
            filas = gConexion().Consultar(
                remesas.arg(QStringLiteral("(SELECT max(IdHistorico) FROM Historicos WHERE Descripcion = ?)")),
                {ficheros.at(i)});
        for (const Coleccion &c : std::as_const(filas)) {
            const QString descripcion = c.Valor(1).toString().trimmed();
            nombres << (descripcion.isEmpty() ? QStringLiteral("nº %1").arg(c.Valor(0).toLongLong())
                                              : u'"' + descripcion + u'"');
        }
    } catch (const ErrorApp &) {
        return {};
    }
    if (nombres.isEmpty())
        return {};
    const QString ultima = nombres.takeLast();
    return nombres.isEmpty() ? QStringLiteral("la remesa %1").arg(ultima)
                             : QStringLiteral("las remesas %1 y %2").arg(nombres.join(QStringLiteral(", ")), ultima);
}

// What a stored export tells, so that it is not exported twice: its remittances by name.
QString ExportacionGuardada(const QString &remesas)
{
    return QStringLiteral("La exportación está guardada: no vuelva a exportar %1.")
        .arg(remesas.isEmpty() ? QStringLiteral("sus remesas") : remesas);
}

// What the user can do about folders where a stopped run's files wait but that are not
// found: put them back, or, for an export's, point the program's folders at them.
QString QueHacer(bool errores)
{
    if (errores)
        return QStringLiteral("Si la carpeta se ha movido, o su unidad se ha montado con otro nombre, vuelva a ponerla "
                              "en esa ruta.");
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    return QStringLiteral("Si las carpetas se han movido, o su unidad (una memoria USB, una carpeta de red) se ha "
                          "montado con otro nombre, vuelva a ponerlas en esas rutas, o indique dónde están ahora en "
                          "las claves \"Fichero Exportacion\" e \"Historico\" del fichero de configuración %1 (la "
                          "carpeta que contiene la del tipo de remesa) y vuelva a abrir el programa.")
        .arg(Nativa(ini));
}

// A record's run as its messages name it: an import's error file, or an export's payment
// file with its history copy.
struct Corrida {
    Corrida(const Diario::Registro &r, bool errores) : r(r), errores(errores) {}
    const Diario::Registro &r;
    bool errores;
    QString fichero = Nativa(r.nombres.isEmpty() ? QString() : r.nombres.last().destino);
    QString copia = r.nombres.size() < 2 ? QString() : r.nombres.first().destino;
    QString palabra = errores ? QStringLiteral("importación") : QStringLiteral("exportación");
    QString titulo = palabra.at(0).toUpper() + palabra.mid(1);
    QString esta = QStringLiteral("esta ") + palabra;
    QString cual = errores ? QStringLiteral("El fichero de errores %1 de una importación").arg(fichero)
                           : QStringLiteral("La exportación del fichero %1").arg(fichero);
    QString enHistorico = errores ? QString() : QStringLiteral(" (copia en el histórico %1)").arg(Nativa(copia));
    // What is tried again, and when.
    QString DeNuevo(bool alPrincipio = false) const
    {
        return Num(alPrincipio, QStringLiteral("Se"), QStringLiteral("se")) +
               QStringLiteral(" intentará de nuevo en el próximo arranque y en la próxima %1.").arg(palabra);
    }
    // That an export is stored, by its remittances.
    QString Guardada() const
    {
        return ExportacionGuardada(
            RemesasExportadas({r.datos.value(QStringLiteral("historico")), copia}, r.datos.value(QStringLiteral("id"))));
    }
    // Why a run was let go that this database may no longer finish nor drop.
    QString YaNoGuarda() const { return QStringLiteral("la base de datos ya no guarda ") + esta; }
};

// A stopped run whose files wait where this start cannot settle them: which files, why,
// what the user can do, and, when it is known to be stored, that it is. With pregunta,
// the user's one answer that ends it (default No): true for Yes.
bool AvisarEspera(const Corrida &c, bool guardada, const QString &porque, const QString &consejo, QWidget *frm,
                  const QString &pregunta = {})
{
    QString texto = c.errores ? QStringLiteral("No se pudo dar su nombre al fichero de errores %1 de una importación "
                                               "interrumpida: %2.")
                                    .arg(c.fichero, porque)
                              : QStringLiteral("No se pudo terminar la exportación interrumpida del fichero %1%2: %3.")
                                    .arg(c.fichero, c.enHistorico, porque);
    if (!consejo.isEmpty())
        texto += u'\n' + consejo;
    if (guardada && !c.errores)
        texto += u'\n' + c.Guardada();
    if (pregunta.isEmpty()) {
        texto += u'\n' + c.DeNuevo(true);
        Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, c.titulo, frm);
        return false;
    }
    texto += QStringLiteral("\n\n") + pregunta + QStringLiteral(" Si no lo sabe, responda No: ") + c.DeNuevo();
    return Dlg::MsgBox(texto, Dlg::Botones::SiNoPorDefectoNo, Dlg::Icono::Pregunta, c.titulo, frm) ==
           Dlg::Respuesta::Si;
}

// The record of a run found again by its key where it lies, after a finish let it go
// under another name (a claim renames it); none for a record without a key.
std::optional<Diario::Registro> Otra(const Diario::Registro &r)
{
    const QString clave = r.datos.value(QStringLiteral("clave"));
    return clave.isEmpty() ? std::nullopt
                           : CambiosPendientes::RegistroDe(Diario::Registros(QFileInfo(r.ruta).path()), clave);
}

// A run named, its key gone (Clave::Finalizar).
void Hecho() { CExportImport::Avisar("terminada"); }

// The decision under the database's lock of a start that names only what this database
// stored (its key is here); a run whose files had their names meanwhile (its key went back
// as an intention that says so) has only what is left of its end to go.
Cambio::Decision SoloGuardada(const Diario::Registro &r)
{
    switch (CambiosPendientes::QuePuede(r.datos, true)) {
    case CambiosPendientes::Potestad::Terminar: return Cambio::Decision::Nombrar;
    case CambiosPendientes::Potestad::Terminada: return Cambio::Decision::Deshacer;
    default: return Cambio::Decision::Dejar;
    }
}

// The one rule by which a stored run is settled by its files' bytes, asked once per stored
// run: each file seen under the very name its key gives it, holding the bytes its key
// recorded (another copy of this database named them: a company folder copied with the
// run's marks, and the copy opened first, takes the marks away). Only this database's key
// vouches for those bytes, and only its names count: a later export's file of the same
// bytes under the next name of the series is that export's. Its key goes, and its record
// r when it has one here, whose folders at the recorded paths are not its own (none holds
// its mark); no file is touched. True when settled so.
bool SaldadaPorSusBytes(const CambiosPendientes::Pendiente &p, const Diario::Registro *r = nullptr)
{
    // The key names the very files of the record: looked at before any file is read back.
    if (r) {
        if (p.ficheros.size() != r->nombres.size())
            return false;
        for (const Diario::Nombre &n : r->nombres)
            if (std::none_of(p.ficheros.cbegin(), p.ficheros.cend(),
                             [&](const CambiosPendientes::Fichero &f) { return f.destino == n.destino; }))
                return false;
    }
    if (!CambiosPendientes::VistosPorSusBytes(p))
        return false;
    if (!r) {
        CambiosPendientes::Quitar(p.clave);
        return true;
    }
    // Claimed again (the finish that could not name it let go of it under another name)
    // and ended with nothing left to name: its key, then its record. A key gone meanwhile
    // is another finisher's work: nothing is dropped on that.
    std::optional<Diario::Registro> sinNombres = Otra(*r);
    if (!sinNombres)
        return false;
    sinNombres->nombres.clear();
    const Diario::Fin hecho = CambiosPendientes::Clave::Finalizar(*sinNombres, SoloGuardada, Hecho);
    return hecho.nombrados || hecho.ajeno || hecho.deshecho;
}

// What a stored key whose record is not beside the database is of: an export names its
// payment file and history copy, an import its error file; a key of an earlier version
// names none.
struct ClaseDeClave {
    QString una, esta; // "una exportación", "esta exportación"
    QString los;       // "sus ficheros", "su fichero de errores"
    QString entre;     // the files' names, when known: " (X, Y)"
    bool uno;          // a single file: the verbs agree with it
    QString guardada;  // what its being stored means to the user
};
ClaseDeClave Clase(const CambiosPendientes::Pendiente &p)
{
    QStringList destinos;
    for (const CambiosPendientes::Fichero &f : p.ficheros)
        destinos << f.destino;
    const QString entre =
        destinos.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(Nativa(destinos.join(QStringLiteral(", "))));
    if (destinos.size() == 1)
        return {QStringLiteral("una importación"), QStringLiteral("esta importación"),
                QStringLiteral("su fichero de errores"), entre, true,
                QStringLiteral("La importación está guardada: no la repita.")};
    if (destinos.size() == 2)
        return {QStringLiteral("una exportación"), QStringLiteral("esta exportación"), QStringLiteral("sus ficheros"),
                entre, false, ExportacionGuardada(RemesasExportadas(destinos))};
    return {QStringLiteral("una exportación o importación"), QStringLiteral("esta exportación o importación"),
            QStringLiteral("sus ficheros"), entre, false, QStringLiteral("Está guardada: no la repita.")};
}

// The stored runs of this database whose record is not beside it (the database was moved
// or reached through another name, or another copy of it finished them): settled once
// their files are seen under their names; told, while their record waits in its folder,
// until the database is opened from there; otherwise nothing here can end them (a copy
// named their files, which were then moved, changed or deleted), and the user may say
// they are done: their key goes, and no file is touched.
// claves were read before the records were listed: a key stands until its record is
// listed, so one still stored now whose record was not seen has none here.
void AvisarClavesSinRegistro(const QList<CambiosPendientes::Pendiente> &claves, const QSet<QString> &conRegistro,
                             QWidget *frm)
{
    for (const CambiosPendientes::Pendiente &p : claves) {
        if (conRegistro.contains(p.clave) || !CambiosPendientes::Contiene(p.clave) || SaldadaPorSusBytes(p))
            continue;
        const ClaseDeClave c = Clase(p);
        const auto n = [&c](const char *uno, const char *varios) {
            return Num(c.uno, QString::fromUtf8(uno), QString::fromUtf8(varios));
        };
        QString texto = QStringLiteral("Esta base de datos guardó %1 que quedó interrumpida antes de que %2 %3 su nombre")
                            .arg(c.una, c.los + c.entre, n("tomara", "tomaran"));
        const QString carpeta = Nativa(p.carpeta);
        if (!p.carpeta.isEmpty() && QFileInfo(p.carpeta).isDir()) {
            // Its record still waits in its folder (or one there cannot be read, which may
            // be it): opened from there, the database finishes it.
            QList<Diario::Ilegible> ilegibles;
            const QList<Diario::Registro> registros = Diario::Registros(p.carpeta, &ilegibles);
            if (!ilegibles.isEmpty() || CambiosPendientes::RegistroDe(registros, p.clave)) {
                Dlg::MsgBox(texto +
                                QStringLiteral(", y su anotación no está junto a la base de datos: quedó en la carpeta "
                                               "%1.\nSi la base de datos se ha movido o se abre con otro nombre, ábrala "
                                               "una vez desde esa carpeta para que se termine. ")
                                    .arg(carpeta) +
                                c.guardada,
                            Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Lirvane"), frm);
                continue;
            }
            texto += QStringLiteral(", y su anotación ya no está en la carpeta %1, donde quedó: la terminó otra copia "
                                    "de esta base de datos, y %2 ya no %3 con su nombre y su contenido (%4 movido, "
                                    "cambiado o borrado después).")
                         .arg(carpeta, c.los, n("se ve", "se ven"), n("se ha", "se han"));
        } else if (!p.carpeta.isEmpty()) {
            texto += QStringLiteral(", y su anotación quedó en la carpeta %1, que no se encuentra: si está en una unidad "
                                    "que ahora no está conectada (una memoria USB, una carpeta de red), responda No y "
                                    "vuelva a conectarla.")
                         .arg(carpeta);
        } else {
            texto += QStringLiteral(", y su anotación no está junto a la base de datos: si la base de datos se ha movido "
                                    "o se abre con otro nombre, responda No y ábrala una vez desde la carpeta donde "
                                    "estaba para que se termine.");
        }
        // Nothing here can end it: the user's word does, and touches no file.
        texto += u'\n' + c.guardada +
                 QStringLiteral("\n\n¿Da por terminada %1? Responda Sí si %2 ya %3 su nombre con otra copia de la base "
                                "de datos, o si %4 movido o ya no %5 falta: no se volverá a avisar de ella, y no se toca "
                                "ningún fichero. Si no lo sabe, responda No: se volverá a avisar en el próximo "
                                "arranque.")
                     .arg(c.esta, c.los, n("tomó", "tomaron"), n("se ha", "se han"), n("hace", "hacen"));
        if (Dlg::MsgBox(texto, Dlg::Botones::SiNoPorDefectoNo, Dlg::Icono::Pregunta, QStringLiteral("Lirvane"), frm) ==
            Dlg::Respuesta::Si)
            CambiosPendientes::Quitar(p.clave);
    }
}

// A stopped run of another account whose folders this account cannot open (a colleague's
// export into folders of its own): they are that account's, and its next start finishes
// the run. Told once in this program's life, never with advice to point this account's
// folders at them. True when it is such a run.
bool AvisarDeOtraCuenta(const Corrida &c, QWidget *frm)
{
    const Diario::Registro &r = c.r;
    if (r.propietario == uint(::geteuid()))
        return false;
    const bool cerrada = std::any_of(r.nombres.cbegin(), r.nombres.cend(), [](const Diario::Nombre &n) {
        return !CerradaPor(QFileInfo(n.temporal).path()).isEmpty();
    });
    if (!cerrada)
        return false;
    static QSet<QString> avisadas;
    QString cual = r.datos.value(QStringLiteral("clave"));
    for (const Diario::Nombre &n : r.nombres)
        cual += u'\n' + n.destino;
    if (avisadas.contains(cual))
        return true;
    avisadas.insert(cual);
    const QString cuenta = Diario::Cuenta(r);
    const QString texto =
        c.errores ? QStringLiteral("El fichero de errores %1 de una importación interrumpida es de la cuenta %2, y su "
                                   "carpeta no se puede abrir desde esta cuenta: tomará su nombre cuando la cuenta %2 "
                                   "vuelva a abrir el programa.")
                        .arg(c.fichero, cuenta)
                  : QStringLiteral("La exportación interrumpida del fichero %1%2 es de la cuenta %3, y sus carpetas no "
                                   "se pueden abrir desde esta cuenta: se terminará cuando la cuenta %3 vuelva a abrir "
                                   "el programa.\n")
                            .arg(c.fichero, c.enHistorico, cuenta) +
                        c.Guardada();
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, c.titulo, frm);
    return true;
}

// A run this database never stored, dropped with temporary files in folders the drop did
// not reach (lejos): said once, as the record that named them is gone. A folder is told
// not found only where it is not there at all, and one closed to this account as whose it
// is; one that stands open without the run's mark tells nothing of where its files are,
// and is not named.
void AvisarDescartada(const Corrida &c, const QStringList &lejos, QWidget *frm)
{
    QStringList ausentes;
    QMap<QString, QStringList> cerradas; // by the account whose folder keeps this one out
    for (const QString &carpeta : lejos) {
        struct stat st {};
        if (::lstat(QFile::encodeName(carpeta).constData(), &st) != 0 && errno == ENOENT)
            ausentes << Nativa(carpeta);
        else if (const QString cuenta = CerradaPor(carpeta); !cuenta.isEmpty())
            cerradas[cuenta] << Nativa(carpeta);
    }
    QStringList partes;
    if (!ausentes.isEmpty())
        partes << Num(ausentes.size() < 2,
                      QStringLiteral("no se encuentra la carpeta %1, donde quedaron sus ficheros temporales: si se ha "
                                     "movido o está en una unidad desconectada, quedan allí ocultos (sus nombres "
                                     "empiezan por \".~lirvane-\"), y el programa los borrará la próxima vez que "
                                     "escriba en esa carpeta."),
                      QStringLiteral("no se encuentran las carpetas %1, donde quedaron sus ficheros temporales: si se "
                                     "han movido o están en una unidad desconectada, quedan allí ocultos (sus nombres "
                                     "empiezan por \".~lirvane-\"), y el programa los borrará la próxima vez que "
                                     "escriba en esas carpetas."))
                      .arg(Lista(ausentes));
    for (auto it = cerradas.cbegin(); it != cerradas.cend(); ++it)
        partes << Num(it->size() < 2,
                      QStringLiteral("la carpeta %1, donde quedaron sus ficheros temporales, es de la cuenta %2 y no "
                                     "se puede abrir desde esta cuenta: quedan allí ocultos (sus nombres empiezan por "
                                     "\".~lirvane-\"), y el programa de la cuenta %2 los borrará la próxima vez que "
                                     "escriba en esa carpeta."),
                      QStringLiteral("las carpetas %1, donde quedaron sus ficheros temporales, son de la cuenta %2 y "
                                     "no se pueden abrir desde esta cuenta: quedan allí ocultos (sus nombres empiezan "
                                     "por \".~lirvane-\"), y el programa de la cuenta %2 los borrará la próxima vez "
                                     "que escriba en esas carpetas."))
                      .arg(Lista(*it), it.key());
    if (partes.isEmpty())
        return;
    Dlg::MsgBox((c.errores ? QStringLiteral("La importación interrumpida que escribía el fichero de errores %1")
                           : QStringLiteral("La exportación interrumpida del fichero %1"))
                        .arg(c.fichero) +
                    QStringLiteral(" no llegó a guardarse y se ha descartado, pero ") +
                    partes.join(QStringLiteral("\nAdemás, ")),
                Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, c.titulo, frm);
}

} // namespace

void CExportImport::TerminarInterrumpidas(QWidget *frm, bool soloErrores)
{
    if (!gConexion().Abierta())
        return;
    // The stored runs, then the keys of every run that has a record here, at work or not.
    QList<CambiosPendientes::Pendiente> claves;
    bool leidas = false;
    try {
        claves = CambiosPendientes::Todos();
        leidas = true;
    } catch (const ErrorApp &) {
        // the database cannot tell now: the next start will
    }
    QMap<QString, CambiosPendientes::Pendiente> porClave;
    for (const CambiosPendientes::Pendiente &p : std::as_const(claves))
        porClave.insert(p.clave, p);
    QList<Diario::Ilegible> ilegibles;
    const QList<Diario::Registro> registros = Diario::Registros(CambiosPendientes::CarpetaRegistros(), &ilegibles);
    QSet<QString> conRegistro;
    for (const Diario::Registro &r : registros)
        conRegistro.insert(r.datos.value(QStringLiteral("clave")));
    for (const Diario::Registro &leido : registros) {
        // A run at work is its writer's.
        if (leido.estado == Escritor::Estado::Vivo)
            continue;
        const QString tipo = leido.datos.value(QStringLiteral("tipo"));
        const bool errores = tipo == FicheroErrores::Flujo::kTipoRegistro;
        if (!errores && (tipo != kTipo || soloErrores))
            continue;
        // Another database's run waits for that database; one that this file holds no
        // trace of (an earlier backup or an older copy in the stopped file's place, a copy
        // beside it) waits for the file that holds it. Asked first without the lock.
        CambiosPendientes::Potestad puede;
        try {
            puede = CambiosPendientes::QuePuede(leido.datos, false);
        } catch (const ErrorApp &) {
            continue; // the database cannot tell now: the next try will
        }
        if (puede == CambiosPendientes::Potestad::Ajena)
            continue;
        // Folders reached now at another path: where they stand relative to the record's
        // own folder (the share mounted elsewhere here, a renamed company folder) and, for
        // an export's, where the folders the program uses now hold its marks (a stick
        // mounted under another name, the folders moved together).
        const Diario::Registro r = errores ? Diario::Reubicar(leido, {}) : Diario::Reubicar(leido, [](const QString &carpeta) {
            const QString tipo = QFileInfo(carpeta).fileName();
            QStringList r;
            for (const QString &raiz : {Globals::g.gstrRutaExportacion, Globals::g.gstrRutaHistorico})
                if (!raiz.trimmed().isEmpty())
                    r << QDir(raiz.trimmed()).filePath(tipo);
            return r;
        });
        const Corrida c(r, errores);
        // The user's word that the file which holds this run is gone: it is dropped.
        bool sinRastro = false;
        if (puede == CambiosPendientes::Potestad::Ninguna) {
            // The recorded path only helps the user find that file: the file now at that
            // path may be an earlier one put in its place.
            const QString ruta = r.datos.value(QStringLiteral("bdruta"));
            const bool enSuSitio = !ruta.isEmpty() && ruta == gConexion().RutaCanonica();
            // Nothing but the user ends it where no file at the recorded path may hold it
            // (a backup copied over the stopped database): asked, default No.
            QString pregunta;
            if (enSuSitio || ruta.isEmpty() || !QFileInfo::exists(ruta)) {
                QStringList ocultos;
                for (const Diario::Nombre &n : r.nombres)
                    ocultos << Nativa(n.temporal);
                pregunta = QStringLiteral("¿Descarta %1? Responda Sí si aquel fichero ya no existe (por ejemplo, si "
                                          "se copió encima una copia de seguridad): se borrarán sus ficheros "
                                          "temporales ocultos (%2) y sus marcas, nunca un fichero con nombre, y no "
                                          "se volverá a avisar de ella.")
                               .arg(c.esta, ocultos.join(QStringLiteral(", ")));
            }
            sinRastro = AvisarEspera(
                c, false,
                Num(enSuSitio,
                    QStringLiteral("la empezó el fichero de esta base de datos que estaba entonces en %1, y este no "
                                   "guarda ni su comienzo ni su final (es otro fichero puesto en su lugar, como una "
                                   "copia de seguridad anterior); solo aquel fichero puede terminarla o descartarla"),
                    QStringLiteral("la empezó otro fichero de esta base de datos (%1), una copia o el original, y solo "
                                   "ese fichero puede terminarla o descartarla"))
                    .arg(Nativa(ruta)),
                enSuSitio ? (pregunta.isEmpty() ? QStringLiteral("Si conserva aquel fichero con otro nombre, abra el "
                                                                 "programa una vez con él.")
                                                : QStringLiteral("Si conserva aquel fichero con otro nombre, responda "
                                                                 "No y abra el programa una vez con él."))
                          : (pregunta.isEmpty() ? QStringLiteral("Abra el programa una vez con esa base de datos.")
                                                : QStringLiteral("Si conserva esa base de datos en otro sitio, "
                                                                 "responda No y abra el programa una vez con ella.")),
                frm, pregunta);
            if (!sinRastro)
                continue;
        }
        // Another computer's run that cannot be judged is settled only when the user says
        // that computer has stopped; one whose files have their names has only its record
        // and marks to go, which harms nothing that computer may still do.
        if (r.estado == Escritor::Estado::Desconocido && puede != CambiosPendientes::Potestad::Terminada &&
            !Diario::Preguntar(r, c.cual, frm))
            continue;
        // What could not be finished now is let go as it was, and the user is told. A
        // writer that holds the database past its wait is still at work on it.
        const auto noTerminada = [&](const QString &porque, bool ocupada) {
            const bool deOtro = r.estado == Escritor::Estado::Desconocido || !r.esteEquipo;
            Dlg::MsgBox(c.cual + c.enHistorico +
                            (deOtro && ocupada
                                 ? QStringLiteral(" no se ha podido terminar aquí: %1 sigue trabajando con ello (la "
                                                  "base de datos está ocupada).")
                                       .arg(Diario::TextoEscritor(r))
                                 : QStringLiteral(" no se ha podido terminar ahora: %1").arg(ConPunto(porque))) +
                            QStringLiteral("\nNo se ha tocado nada: se volverá a mirar en el próximo arranque y antes "
                                           "de la próxima %1.")
                                .arg(c.palabra),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, c.titulo, frm);
        };
        // Claimed before it is finished or dropped (a run that another process claimed
        // first is that process's to end), then asked again under the database's lock:
        // dropped when this file holds its writer's intention and not its key (or the user
        // said the file that holds it is gone), or when its files had their names before
        // the stop (what is left of its end goes); named, though a folder may not have been
        // synced after it, then its key and record go; otherwise let go as it stands.
        Diario::Fin fin;
        bool decidida = false;
        bool terminada = false;
        try {
            fin = CambiosPendientes::Clave::Finalizar(
                r,
                [&decidida, &terminada, sinRastro](const Diario::Registro &r) {
                    const CambiosPendientes::Potestad p = CambiosPendientes::QuePuede(r.datos, true);
                    if (p == CambiosPendientes::Potestad::Ajena ||
                        (p == CambiosPendientes::Potestad::Ninguna && !sinRastro))
                        return Cambio::Decision::Dejar;
                    decidida = true;
                    terminada = p == CambiosPendientes::Potestad::Terminada;
                    return p == CambiosPendientes::Potestad::Terminar ? Cambio::Decision::Nombrar
                                                                      : Cambio::Decision::Deshacer;
                },
                Hecho);
        } catch (const ErrorApp &e) {
            // Named, with its key to go: the next try drops both.
            if (!decidida)
                noTerminada(e.descripcion, e.numero == kErrorBDEnUso);
            continue;
        }
        if (fin.dejado) {
            // Settled meanwhile by another process, or this file may no longer do either.
            noTerminada(c.YaNoGuarda(), false);
            continue;
        }
        // Dropped, never stored, with temporary files in folders the drop did not reach;
        // a run whose files had their names ends without a word.
        if (fin.deshecho && !terminada && !fin.lejos.isEmpty())
            AvisarDescartada(c, fin.lejos, frm);
        if (fin.ajeno || fin.deshecho)
            continue;
        if (!fin.nombrados) {
            // Only a stored run is named: its files wait.
            const bool sinCarpeta = !fin.espera.isEmpty() && fin.error == ENOENT;
            const auto guardada = porClave.constFind(r.datos.value(QStringLiteral("clave")));
            try {
                if (sinCarpeta && guardada != porClave.cend() && SaldadaPorSusBytes(*guardada, &r))
                    continue;
            } catch (const ErrorApp &) {
                // the database cannot tell now: the run is told, and tried again
            }
            if (!fin.espera.isEmpty() && AvisarDeOtraCuenta(c, frm))
                continue;
            // A folder of its files removed by hand (its files are hidden: it looked
            // empty): the user may end the run; what still stands elsewhere takes its name.
            // An export whose every folder is gone is rather on a drive mounted elsewhere.
            QStringList borradas = sinCarpeta ? Diario::Borradas(r) : QStringList();
            QSet<QString> carpetas;
            for (const Diario::Nombre &n : r.nombres)
                carpetas.insert(QFileInfo(n.temporal).path());
            if (!errores && borradas.size() == carpetas.size())
                borradas.clear();
            QList<Diario::Nombre> enPie; // its files in the folders that stand
            QStringList quedan;
            for (const Diario::Nombre &n : r.nombres)
                if (!borradas.contains(QFileInfo(n.temporal).path())) {
                    enPie << n;
                    quedan << Nativa(n.destino);
                }
            const QString pregunta =
                borradas.isEmpty()
                    ? QString()
                    : Num(borradas.size() < 2, QStringLiteral("¿Se ha borrado la carpeta"),
                          QStringLiteral("¿Se han borrado las carpetas")) +
                          QStringLiteral(" %1? Responda Sí si es así: %2no se volverá a avisar de %3, y no se borra "
                                         "ninguno de sus ficheros.")
                              .arg(Nativa(borradas.join(QStringLiteral(" y "))),
                                   quedan.isEmpty() ? QString()
                                                    : quedan.join(QStringLiteral(", ")) +
                                                          Num(quedan.size() < 2, QStringLiteral(" tomará"),
                                                              QStringLiteral(" tomarán")) +
                                                          QStringLiteral(" su nombre, "),
                                   c.esta);
            if (!AvisarEspera(c, true, Diario::TextoFin(r, fin), sinCarpeta ? QueHacer(errores) : QString(), frm,
                              pregunta))
                continue;
            // Its files in the folders that stand are named, then its key and record go.
            std::optional<Diario::Registro> sinBorradas = Otra(r);
            if (!sinBorradas)
                continue;
            sinBorradas->nombres = enPie;
            try {
                fin = CambiosPendientes::Clave::Finalizar(*sinBorradas, SoloGuardada, Hecho);
            } catch (const ErrorApp &e) {
                noTerminada(e.descripcion, e.numero == kErrorBDEnUso);
                continue;
            }
            if (!fin.nombrados) {
                // Named meanwhile by another process, its end cut short: what was left went.
                if (!fin.ajeno && !fin.deshecho)
                    noTerminada(fin.dejado ? c.YaNoGuarda() : Diario::TextoFin(*sinBorradas, fin), false);
                continue;
            }
        }
        if (fin.error != 0) {
            // The file of the run in the folder that could not be synced, under the name
            // it took (the payment file's, when it shares that folder with the copy).
            QString nombrado;
            for (const Diario::Nombre &n : r.nombres)
                if (QFileInfo(n.destino).absolutePath() == fin.fichero)
                    nombrado = fin.otros.value(n.destino, n.destino);
            Dlg::MsgBox(Ficheros::TextoSinVolcar(
                            Nativa(fin.fichero), fin.error,
                            (errores ? QStringLiteral("El fichero de errores %1 de una importación interrumpida queda "
                                                      "con su nombre")
                                     : QStringLiteral("El fichero %1 de una exportación interrumpida queda con su "
                                                      "nombre"))
                                .arg(Nativa(nombrado))),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, c.titulo, frm);
        }
        for (auto it = fin.otros.cbegin(); it != fin.otros.cend(); ++it)
            Dlg::MsgBox(errores ? QStringLiteral("El fichero de errores de una importación interrumpida no ha podido "
                                                 "tomar su nombre: %1. Queda generado como %2.")
                                      .arg(Diario::PorQueOtroNombre(it.key()), Nativa(it.value()))
                                : QStringLiteral("La exportación interrumpida no ha podido dar al fichero de pagos el "
                                                 "nombre %1, que ya tiene otro fichero: queda generado como %2.")
                                      .arg(Nativa(it.key()), Nativa(it.value())),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, c.titulo, frm);
    }
    // A record that cannot be read may be any key's.
    if (ilegibles.isEmpty() && leidas && !soloErrores)
        try {
            AvisarClavesSinRegistro(claves, conRegistro, frm);
        } catch (const ErrorApp &) {
            // the database cannot tell now: the next start will
        }
    // The intentions of writers gone before their record, or after an undo cut short.
    try {
        CambiosPendientes::LimpiarIntenciones();
    } catch (const ErrorApp &) {
        // the database cannot tell now: the next start will
    }
    // What a stop while a record was being written left beside the database.
    Ficheros::BorrarTemporalesPropios(CambiosPendientes::CarpetaRegistros());
}
