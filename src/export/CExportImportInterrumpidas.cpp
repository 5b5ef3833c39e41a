// The finish of runs a stop left: an export's payment file and history copy, an import's
// error file, at each start, export and import. A run is finished by a database file that
// holds its stored key, dropped only by one that holds its writer's intention, and told
// whenever it cannot be settled now.
#include "export/CExportImport.h"

#include "bankimport/FicheroErrores.h"
#include "core/ClassRegistry.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <optional>

namespace {

const QString kTipo = QStringLiteral("exportacion");


QString Nativa(const QString &ruta) { return QDir::toNativeSeparators(ruta); }

// A text that goes on after a full stop: the database's own descriptions end without one.
QString ConPunto(const QString &texto)
{
    return texto.endsWith(u'.') || texto.endsWith(u'?') || texto.endsWith(u'!') ? texto : texto + u'.';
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

// A stopped run whose files wait where this start cannot settle them: which files, why,
// what the user can do, and, when it is known to be stored, that it is.
void AvisarEspera(const Diario::Registro &r, bool errores, bool guardada, const QString &porque,
                  const QString &consejo, QWidget *frm)
{
    const QString fichero = r.nombres.isEmpty() ? QString() : r.nombres.last().destino;
    const QString copia = r.nombres.size() < 2 ? QString() : r.nombres.first().destino;
    QString texto = errores ? QStringLiteral("No se pudo dar su nombre al fichero de errores %1 de una importación "
                                             "interrumpida: %2.")
                                  .arg(Nativa(fichero), porque)
                            : QStringLiteral("No se pudo terminar la exportación interrumpida del fichero %1 (copia en "
                                             "el histórico %2): %3.")
                                  .arg(Nativa(fichero), Nativa(copia), porque);
    if (!consejo.isEmpty())
        texto += u'\n' + consejo;
    if (guardada && !errores)
        texto += u'\n' + ExportacionGuardada(RemesasExportadas({r.datos.value(QStringLiteral("historico")), copia},
                                                               r.datos.value(QStringLiteral("id"))));
    texto += errores ? QStringLiteral("\nSe intentará de nuevo en el próximo arranque y en la próxima importación.")
                     : QStringLiteral("\nSe intentará de nuevo en el próximo arranque y en la próxima exportación.");
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                errores ? QStringLiteral("Importación") : QStringLiteral("Exportación"), frm);
}

// A stored run whose folders at the recorded paths are not its own (none holds its mark)
// while its files stand there under their names with the bytes its key recorded: another
// copy of this database named them (a company folder copied with the run's marks, and the
// copy opened first, takes the marks away). Only this database's key vouches for those
// bytes, and only its names count: its key and record go, no file is touched. True when
// settled so.
bool SaldarNombrados(const Diario::Registro &r, const Diario::Fin &fin)
{
    const QString clave = r.datos.value(QStringLiteral("clave"));
    if (fin.espera.isEmpty() || fin.error != ENOENT || clave.isEmpty() || r.nombres.isEmpty())
        return false;
    try {
        std::optional<CambiosPendientes::Pendiente> p;
        for (const CambiosPendientes::Pendiente &q : CambiosPendientes::Todos())
            if (q.clave == clave)
                p = q;
        // The key names the very files of the record, each with its bytes.
        if (!p || p->ficheros.size() != r.nombres.size())
            return false;
        for (const Diario::Nombre &n : r.nombres)
            if (std::none_of(p->ficheros.cbegin(), p->ficheros.cend(),
                             [&](const CambiosPendientes::Fichero &f) { return f.destino == n.destino; }))
                return false;
        if (!CambiosPendientes::VistosPorSusBytes(*p))
            return false;
        // Claimed again (the finish that could not name it let go of it under another name)
        // and ended with nothing left to name: its key, then its record. A key gone
        // meanwhile is another finisher's work: nothing is dropped on that.
        std::optional<Diario::Registro> sinNombres;
        for (const Diario::Registro &otra : Diario::Registros(QFileInfo(r.ruta).path()))
            if (otra.datos.value(QStringLiteral("clave")) == clave)
                sinNombres = otra;
        if (!sinNombres)
            return false;
        sinNombres->nombres.clear();
        const Diario::Fin hecho = CambiosPendientes::Clave::Finalizar(
            *sinNombres,
            [](const Diario::Registro &r) {
                if (CambiosPendientes::QuePuede(r.datos, true) != CambiosPendientes::Potestad::Terminar)
                    throw ErrorApp(57, QStringLiteral("la base de datos ya no guarda esta ejecución"),
                                   QStringLiteral("CExportImport"));
                return true;
            },
            [] { CExportImport::Avisar("terminada"); });
        return hecho.nombrados || hecho.ajeno;
    } catch (const ErrorApp &) {
        return false; // the database cannot tell now: the run is told, and tried again
    }
}

// What a stored key whose record is not beside the database is of: an export names its
// payment file and history copy, an import its error file; a key of an earlier version
// names none.
struct ClaseDeClave {
    QString una, esta; // "una exportación", "esta exportación"
    QString los;       // "sus ficheros", "su fichero de errores"
    QString cuales;    // the same with the files' names, when known
    bool uno;          // a single file: the verbs agree with it
    QString guardada;  // what its being stored means to the user
};
ClaseDeClave Clase(const CambiosPendientes::Pendiente &p)
{
    QStringList destinos, nativos;
    for (const CambiosPendientes::Fichero &f : p.ficheros) {
        destinos << f.destino;
        nativos << Nativa(f.destino);
    }
    const QString entre = nativos.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nativos.join(QStringLiteral(", ")));
    if (destinos.size() == 1)
        return {QStringLiteral("una importación"), QStringLiteral("esta importación"),
                QStringLiteral("su fichero de errores"), QStringLiteral("su fichero de errores") + entre, true,
                QStringLiteral("La importación está guardada: no la repita.")};
    if (destinos.size() == 2)
        return {QStringLiteral("una exportación"), QStringLiteral("esta exportación"), QStringLiteral("sus ficheros"),
                QStringLiteral("sus ficheros") + entre, false, ExportacionGuardada(RemesasExportadas(destinos))};
    return {QStringLiteral("una exportación o importación"), QStringLiteral("esta exportación o importación"),
            QStringLiteral("sus ficheros"), QStringLiteral("sus ficheros") + entre, false,
            QStringLiteral("Está guardada: no la repita.")};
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
        if (conRegistro.contains(p.clave) || !CambiosPendientes::Contiene(p.clave))
            continue;
        if (CambiosPendientes::VistosPorSusBytes(p)) {
            CambiosPendientes::Quitar(p.clave);
            continue;
        }
        const ClaseDeClave c = Clase(p);
        QString texto = QStringLiteral("Esta base de datos guardó %1 que quedó interrumpida antes de que %2 %3 su nombre")
                            .arg(c.una, c.cuales, c.uno ? QStringLiteral("tomara") : QStringLiteral("tomaran"));
        const QString carpeta = Nativa(p.carpeta);
        if (!p.carpeta.isEmpty() && QFileInfo(p.carpeta).isDir()) {
            // Its record still waits in its folder (or one there cannot be read, which may
            // be it): opened from there, the database finishes it.
            QList<Diario::Ilegible> ilegibles;
            const QList<Diario::Registro> registros = Diario::Registros(p.carpeta, &ilegibles);
            if (!ilegibles.isEmpty() ||
                std::any_of(registros.cbegin(), registros.cend(), [&](const Diario::Registro &r) {
                    return r.datos.value(QStringLiteral("clave")) == p.clave;
                })) {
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
                         .arg(carpeta, c.los, c.uno ? QStringLiteral("se ve") : QStringLiteral("se ven"),
                              c.uno ? QStringLiteral("se ha") : QStringLiteral("se han"));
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
                     .arg(c.esta, c.los, c.uno ? QStringLiteral("tomó") : QStringLiteral("tomaron"),
                          c.uno ? QStringLiteral("se ha") : QStringLiteral("se han"),
                          c.uno ? QStringLiteral("hace") : QStringLiteral("hacen"));
        if (Dlg::MsgBox(texto, Dlg::Botones::SiNoPorDefectoNo, Dlg::Icono::Pregunta, QStringLiteral("Lirvane"), frm) ==
            Dlg::Respuesta::Si)
            CambiosPendientes::Quitar(p.clave);
    }
}

} // namespace

void CExportImport::TerminarInterrumpidas(QWidget *frm, bool soloErrores)
{
    if (!gConexion().Abierta())
        return;
    // The stored runs, then the keys of every run that has a record here, at work or not.
    QList<CambiosPendientes::Pendiente> claves;
    if (!soloErrores)
        try {
            claves = CambiosPendientes::Todos();
        } catch (const ErrorApp &) {
            // the database cannot tell now: the next start will
        }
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
        // An export's folders reached now at another path (a stick mounted under another
        // name, the folders moved together): its files are where the folders the program
        // uses now hold its marks. An error file has no such folder.
        const Diario::Registro r = errores ? leido : Diario::Reubicar(leido, [](const QString &carpeta) {
            const QString tipo = QFileInfo(carpeta).fileName();
            QStringList r;
            for (const QString &raiz : {Globals::g.gstrRutaExportacion, Globals::g.gstrRutaHistorico})
                if (!raiz.trimmed().isEmpty())
                    r << QDir(raiz.trimmed()).filePath(tipo);
            return r;
        });
        const QString fichero = r.nombres.isEmpty() ? QString() : r.nombres.last().destino;
        const QString copia = r.nombres.size() < 2 ? QString() : r.nombres.first().destino;
        const QString titulo = errores ? QStringLiteral("Importación") : QStringLiteral("Exportación");
        if (puede == CambiosPendientes::Potestad::Ninguna) {
            // The recorded path only helps the user find that file: the file now at that
            // path may be an earlier one put in its place.
            const QString ruta = r.datos.value(QStringLiteral("bdruta"));
            const bool enSuSitio = !ruta.isEmpty() && ruta == gConexion().RutaCanonica();
            AvisarEspera(r, errores, false,
                         enSuSitio ? QStringLiteral("la empezó el fichero de esta base de datos que estaba entonces "
                                                    "en %1, y este no guarda ni su comienzo ni su final (es otro "
                                                    "fichero puesto en su lugar, como una copia de seguridad "
                                                    "anterior); solo aquel fichero puede terminarla o descartarla")
                                         .arg(Nativa(ruta))
                                   : QStringLiteral("la empezó otro fichero de esta base de datos (%1), una copia o el "
                                                    "original, y solo ese fichero puede terminarla o descartarla")
                                         .arg(Nativa(ruta)),
                         enSuSitio ? QStringLiteral("Si conserva aquel fichero con otro nombre, abra el programa una "
                                                    "vez con él.")
                                   : QStringLiteral("Abra el programa una vez con esa base de datos."),
                         frm);
            continue;
        }
        // Another computer's run that cannot be judged is settled only when the user says
        // that computer has stopped.
        if (r.estado == Escritor::Estado::Desconocido &&
            !Diario::Preguntar(
                r,
                errores ? QStringLiteral("El fichero de errores %1 de una importación").arg(Nativa(fichero))
                        : QStringLiteral("La exportación del fichero %1").arg(Nativa(fichero)),
                frm))
            continue;
        // Claimed before it is finished or dropped (a run that another process claimed
        // first is that process's to end), then asked again under the database's lock:
        // dropped when this file holds its writer's intention and not its key; named, though
        // a folder may not have been synced after it, then its key and record go.
        Diario::Fin fin;
        bool decidida = false;
        bool descartada = false;
        try {
            fin = CambiosPendientes::Clave::Finalizar(
                r,
                [&decidida, &descartada](const Diario::Registro &r) {
                    const CambiosPendientes::Potestad p = CambiosPendientes::QuePuede(r.datos, true);
                    if (p != CambiosPendientes::Potestad::Terminar && p != CambiosPendientes::Potestad::Descartar)
                        // This file may neither finish nor drop it: the change is let go.
                        throw ErrorApp(57, QStringLiteral("la base de datos no guarda esta exportación"),
                                       QStringLiteral("CExportImport"));
                    decidida = true;
                    descartada = p == CambiosPendientes::Potestad::Descartar;
                    return !descartada;
                },
                [] { Avisar("terminada"); });
        } catch (const ErrorApp &e) {
            // Named, with its key to go: the next try drops both.
            if (decidida)
                continue;
            // The database cannot tell now: the change is let go as it was, and the user is
            // told. A writer that holds the database past its wait is still at work on it.
            const QString cual = errores ? QStringLiteral("El fichero de errores %1 de una importación").arg(Nativa(fichero))
                                         : QStringLiteral("La exportación del fichero %1 (copia en el histórico %2)")
                                               .arg(Nativa(fichero), Nativa(copia));
            const bool deOtro = r.estado == Escritor::Estado::Desconocido || !r.esteEquipo;
            Dlg::MsgBox(cual +
                            (deOtro && e.numero == kErrorBDEnUso
                                 ? QStringLiteral(" no se ha podido terminar aquí: %1 sigue trabajando con ello (la "
                                                  "base de datos está ocupada).")
                                       .arg(Diario::TextoEscritor(r))
                                 : QStringLiteral(" no se ha podido terminar ahora: %1").arg(ConPunto(e.descripcion))) +
                            QStringLiteral("\nNo se ha tocado nada: se volverá a mirar en el próximo arranque y antes "
                                           "de la próxima %1.")
                                .arg(errores ? QStringLiteral("importación") : QStringLiteral("exportación")),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, titulo, frm);
            continue;
        }
        if (fin.ajeno || fin.deshecho)
            continue;
        if (!fin.nombrados) {
            // Only a stored run is named: its files wait.
            if (!SaldarNombrados(r, fin))
                AvisarEspera(r, errores, true, Diario::TextoFin(r, fin),
                             !fin.espera.isEmpty() && fin.error == ENOENT ? QueHacer(errores) : QString(), frm);
            continue;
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
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, titulo, frm);
        }
        for (auto it = fin.otros.cbegin(); it != fin.otros.cend(); ++it)
            Dlg::MsgBox(QStringLiteral("La exportación interrumpida no ha podido dar al fichero de pagos el nombre %1, "
                                       "que ya tiene otro fichero: queda generado como %2.")
                            .arg(Nativa(it.key()), Nativa(it.value())),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, titulo, frm);
    }
    // A record that cannot be read may be any key's.
    if (ilegibles.isEmpty())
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
