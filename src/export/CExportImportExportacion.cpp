// The export run: the payment file of the listed remittances, its history copy and entry.
#include "export/CExportImport.h"

#include "bankimport/FicheroErrores.h"

#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "orders/COrdenesDB.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"
#include "reference/COrdenantesDB.h"
#include "remittances/CHistoricosDB.h"
#include "remittances/CRemesasDB.h"
#include "remittances/FechasRemesas.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>



namespace {

// What a run refused or undone adds to its error.
const QString kNadaExportado = QStringLiteral("\nNo se ha exportado nada.");

// The run's record was claimed by another process after the commit: the run finds it
// again and finishes it itself.
struct Ajena {};
// The run's record could not be claimed after the commit (error): the run is stored, and
// its files wait under the record for the next start.
struct SinReclamar {
    int error;
};

// Another computer or process settled the run as abandoned (its user answered that this
// one had stopped) and dropped its files: nothing is stored.
ErrorApp ErrorDescartada()
{
    return ErrorApp(57,
                    QStringLiteral("Mientras se generaba esta exportación, otro equipo o proceso la dio por abandonada "
                                   "(en aquel equipo se respondió que este había dejado de trabajar) y descartó sus "
                                   "ficheros.") +
                        kNadaExportado,
                    QStringLiteral("CExportImport"));
}

// The window answers (Cancelar, repaints) this often while rows are written; asking it
// on every row costs more than writing the row.
constexpr qint64 kCadaMs = 10;

struct Pasada {
    QList<int> tipos;
    QString ambito;
    bool conOficina;
};

// National remittances first, then cross-border, then special, each in list order.
const Pasada kPasadas[] = {
    {{1, 4, 5, 8}, QStringLiteral("NACIONALES"), false},
    {{2, 6}, QStringLiteral("TRANSFRONTERIZOS"), true},
    {{3, 7}, QStringLiteral("ESPECIALES"), true},
};

// The ordering party with the account the window chose, by the account's database id.
Coleccion OrdenanteConCuenta(const Coleccion &mColOrdenante)
{
    COrdenantesDB db;
    const QString idOrdenante = mColOrdenante.Texto(QStringLiteral("IdOrdenante"));
    const QList<Coleccion> ordenante = db.GetOrdenante(idOrdenante);
    const QList<Coleccion> cuenta =
        db.GetCuentaOrdenantebyID(mColOrdenante.Texto(QStringLiteral("IdCuenta")), idOrdenante);
    if (ordenante.isEmpty() || cuenta.isEmpty())
        throw ErrorApp(3021, QStringLiteral("No hay un registro activo (el ordenante o su cuenta ya no existen)."));
    Coleccion r = ordenante.first();
    const Coleccion &c = cuenta.first();
    r.Add(QStringLiteral("strIdCuenta"), c.Item(QStringLiteral("IdCuenta")));
    r.Add(QStringLiteral("strCuenta"), c.Item(QStringLiteral("Cuenta")));
    r.Add(QStringLiteral("strDescCuenta"), c.Item(QStringLiteral("descripcion")));
    r.Add(QStringLiteral("strAliasCuenta"), c.Item(QStringLiteral("alias")));
    return r;
}

std::function<void(const char *)> &Observador()
{
    static std::function<void(const char *)> observador;
    return observador;
}

void Paso(const char *paso)
{
    if (Observador())
        Observador()(paso);
}

qint64 IdRemesa(const QString &id)
{
    bool ok = false;
    const qint64 n = id.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos ('%1')").arg(id));
    return n;
}

} // namespace

std::optional<Coleccion> CExportImport::Exportacion_global(const Coleccion &mColOrdenante, const QString &strRemesas,
                                                           const QString &strFecha, const QString &strdetcargo,
                                                           const QString &strTipo, const QString &strRutaExport,
                                                           bool &blnCambiarNb, long lngContSumaOrdenes,
                                                           const QString &strOficina)
{
    bool &continuar = Globals::g.gblnContinuar;
    continuar = true;
    qint64 curSumaImportesExpTot = 0;
    mlngOrdenes = 0;
    const QStringList remesas = strRemesas.left(strRemesas.size() - 1).split(u'~');
    Filtro(); // once, before anything is written

    if (!bBuscarArchivos(strTipo, mColOrdenante.Texto(QStringLiteral("NbOrdenante")), strRutaExport, blnCambiarNb)) {
        Progreso(1000);
        return std::nullopt;
    }

    bool blnFechaVtoMayorProceso = false;
    // The issue dates as they were, to be given back if the files cannot take their names.
    QList<QPair<qint64, QVariant>> fechasAnteriores;
    const Controles c(mFrm);
    const QString rutaExportAntes = mFrm ? c.Texto(QStringLiteral("TxtRutaExport")) : QString();
    const QString rutaHistAntes = mFrm ? c.Texto(QStringLiteral("TxtRutaHist")) : QString();
    Guardado guardado = Guardado::Confirmado;
    try {
        // Issue dates and the history entry are kept only with the published files.
        std::optional<Transaccion> transaccion;
        transaccion.emplace(gConexion());
        c.FijarTexto(QStringLiteral("TxtRutaExport"), mstrFicheroExportacion);
        c.FijarTexto(QStringLiteral("TxtRutaHist"), mstrFicheroHistorico);
        AbrirTemporales();

        Rellena_Type_Ordenante(OrdenanteConCuenta(mColOrdenante));
        if (tOrdenante.strEntidad != QLatin1String("0999"))
            Incidencia(Globals::Texto(1357));
        Rellena_Cabecera_Ordenante(strFecha, strdetcargo);
        mlngRegistrosGrupo = 0;

        // A due date is compared with the process date the header carries.
        QDate proceso = FechasRemesas::LeerUsuario(strFecha);
        if (!proceso.isValid())
            proceso = mdatHoy;
        QStringList conCabecera; // the remittances that got their 04
        QElapsedTimer reloj;
        reloj.start();
        CRemesasDB remesasDB;
        COrdenesDB ordenesDB;
        for (const Pasada &pasada : kPasadas) {
            if (&pasada != &kPasadas[0] && !continuar)
                break;
            for (const QString &id : remesas) {
                const qint64 idRemesa = IdRemesa(id);
                bool esNumero = false;
                const int intTipoRem = remesasDB.GetProductoRemesa(idRemesa).toInt(&esNumero);
                if (!esNumero)
                    throw ErrorApp(13, QStringLiteral("No coinciden los tipos (remesa %1)").arg(id));
                if (pasada.tipos.contains(intTipoRem)) {
                    mlngRegistrosGrupo = 0;
                    const QList<Coleccion> remesa = remesasDB.GetRemesa(idRemesa);
                    if (!remesa.isEmpty())
                        fechasAnteriores.append({idRemesa, remesasDB.GetFEmision(idRemesa)});
                    remesasDB.UpdateFechaRemesa(strFecha, idRemesa);
                    if (!remesa.isEmpty()) {
                        Rellena_Type_Remesa(remesa.first());
                        RellenaCabeceraTipo(pasada.ambito, pasada.conOficina ? strOficina : QString());
                        conCabecera << id;
                        Recordset rs = ordenesDB.rsGetOrdenesBenefRemesaExport(idRemesa);
                        LectorFila estado;
                        for (; !rs->Eof() && continuar; rs->MoveNext()) {
                            estado.Fila(*rs);
                            if (estado.Entero("Estado") == 1) {
                                Rellenar_TypeOrden_Remesa_Export(*rs, blnFechaVtoMayorProceso, strFecha,
                                                                 qint16(intTipoRem));
                                ++mlngOrdenesGrupo;
                                rellenar_Detalle(pasada.ambito);
                                if (&pasada == &kPasadas[0] && tRemesa.strTipoProducto == QLatin1String("8") &&
                                    tOrden.datFechaVto.isValid() && proceso > tOrden.datFechaVto)
                                    blnFechaVtoMayorProceso = true;
                            }
                            if (lngContSumaOrdenes > 0)
                                Progreso(int(std::min<qint64>(1000, (mlngOrdenes + mlngOrdenesGrupo) * 1000 /
                                                                        lngContSumaOrdenes)));
                            if (reloj.hasExpired(kCadaMs)) {
                                QCoreApplication::processEvents();
                                reloj.restart();
                            }
                        }
                        mlngOrdenes += mlngOrdenesGrupo;
                        curSumaImportesExpTot += mcurSumaImportesExp;
                    }
                    if (mlngRegistrosGrupo > 0)
                        Rellenar_Pie(mcurSumaImportesExp, pasada.ambito);
                    mcurSumaImportesExp = 0;
                    mlngOrdenesGrupo = 0;
                }
                QCoreApplication::processEvents();
                if (!continuar)
                    break;
            }
        }
        if (continuar)
            Rellenar_Pie_Global(curSumaImportesExpTot);
        // Both files are on the disk and closed before anything is recorded: a full disk,
        // a failing device or a network folder that refuses the close undoes the run.
        CerrarFichero();
        int cual = 0;
        if (const int e = mCambio->Cerrar(&cual))
            throw CExportImport::ErrorDeDisco(e, mCambio->Destino(cual));

        if (!continuar && conCabecera.isEmpty()) {
            // Cancelled before any remittance was written: no file, no copy, no entry and
            // no date (the transaction is rolled back first, so that the run's intention
            // goes for good).
            transaccion.reset();
            Abandonar();
            if (mFrm) {
                c.FijarTexto(QStringLiteral("TxtRutaExport"), rutaExportAntes);
                c.FijarTexto(QStringLiteral("TxtRutaHist"), rutaHistAntes);
            }
            Incidencia(QStringLiteral("Exportación Interrumpida por el Usuario."));
            Progreso(1000);
            return Coleccion{{"Ordenes", qint64(0)}, {"Importe", qint64(0)}};
        }

        // The entry; a cancelled run links only what it wrote. The run's key, in the same
        // transaction, tells a later start that the run was stored.
        Paso("escrito");
        Coleccion colHistorico{{"FechaGeneracion", mdatHoy}, {"Descripcion", mstrFicheroHistorico}};
        CHistoricosDB().UpdateHistorico(colHistorico, continuar ? remesas : conCabecera);
        // The record is claimed before the commit, after the key: a run that another
        // computer settled meanwhile (its user answered that this one had stopped) commits
        // nothing. That computer claims before it decides, under the database's lock, so
        // it either waits for this commit and names the files, or holds the record and
        // this claim fails.
        mGuardada = mClave.Guardar(*mCambio);
        Reclamar(false);
        Paso("reclamado");
        guardado = transaccion->Confirmar();
    } catch (...) {
        // A file the user chose to overwrite is still whole: nothing took its name.
        Abandonar();
        throw;
    }
    Paso("confirmado");
    // Only now do the files take their names, the payment file last: a payment file under
    // its final name always has its entry and dates. A name that cannot be taken, or the
    // copy's folder that cannot be synced after it, undoes the entry and the dates again.
    int sinVolcar = 0;
    bool ajena = false;
    try {
        Reclamar(true);
        if (const int e = Publicar(kHistorico))
            throw ErrorApp(57, QStringLiteral("No se pudo volcar al disco la carpeta del histórico %1: %2.")
                                   .arg(QDir::toNativeSeparators(QFileInfo(mstrFicheroHistorico).absolutePath()),
                                        Ficheros::DescripcionError(e)),
                           QStringLiteral("CExportImport"));
        Paso("historico");
        // Under its name, the payment file may have replaced the user's: it stays whatever
        // follows.
        sinVolcar = Publicar(kPago);
    } catch (const Ajena &) {
        ajena = true;
    } catch (const SinReclamar &n) {
        // Nothing was named or removed: the change is left to the next start.
        const ErrorApp aviso(57, TextoSinReclamar(n.error) +
                                     QStringLiteral("\nLa exportación queda registrada y se terminará en el próximo "
                                                    "arranque."),
                             QStringLiteral("CExportImport"));
        Abandonar();
        throw aviso;
    } catch (const std::exception &e) {
        // The undo too is claimed first: never against another computer's finish.
        const int reclamado = mCambio->Reclamar();
        if (reclamado == ENOENT)
            ajena = true;
        // The history copy goes back to its temporary name before the entry is undone: a
        // stop in between leaves the run stored with both files to name, never a copy
        // under its name without its entry.
        else if (reclamado == 0 && mCambio->Retirar(kHistorico) == 0 && DeshacerRegistro(fechasAnteriores)) {
            Abandonar();
            if (const auto *app = dynamic_cast<const ErrorApp *>(&e))
                throw ErrorApp(app->numero, app->descripcion + kNadaExportado, app->origen);
            throw;
        }
        if (!ajena) {
        // The entry could not be undone: the record and the files stay with it, so that
        // the next start gives the files their names and the entry and its files agree.
        const ErrorApp *app = dynamic_cast<const ErrorApp *>(&e);
        ErrorApp aviso(app ? app->numero : -1,
                       (app ? app->descripcion : QString::fromLocal8Bit(e.what())) +
                           QStringLiteral("\nLa exportación queda registrada y se terminará en el próximo arranque."),
                       app ? app->origen : QStringLiteral("CExportImport"));
        mCambio->Conservar();
        Abandonar();
        throw aviso;
        }
    }
    const QString pedido = mstrFicheroExportacion;
    QString carpetaSinVolcar = QFileInfo(mstrFicheroExportacion).absolutePath();
    bool esperan = false; // stored, with its files not seen under their names
    if (ajena) {
        // Stored, and claimed by another process (its user answered that this one had
        // stopped): the run finishes itself forward, its record found again by its key.
        // The user is told what was seen, never that it failed, which would have the
        // payments exported twice.
        mCambio->Conservar();
        using Estado = CambiosPendientes::Tomada::Estado;
        const CambiosPendientes::Tomada t = CambiosPendientes::Retomar(std::exchange(mClave, {}).Valor(), mGuardada);
        if (t.estado == Estado::Nombrada) {
            mstrFicheroExportacion = t.fin.otros.value(pedido, pedido);
            c.FijarTexto(QStringLiteral("TxtRutaExport"), mstrFicheroExportacion);
            sinVolcar = t.fin.error;
            carpetaSinVolcar = t.fin.fichero;
        } else if (t.estado == Estado::VistaNombrada) {
            const QString texto = TextoAjena();
            Incidencia(texto);
            Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Exportación"), mFrm);
        } else {
            esperan = true;
            const QString porque =
                t.estado == Estado::Ocupada
                    ? QStringLiteral("otro equipo o proceso se está ocupando de ella ahora")
                : t.estado == Estado::Pendiente
                    ? t.porque
                    : QStringLiteral("otro equipo o proceso se hizo cargo de ella (en aquel equipo se respondió que "
                                     "este había dejado de trabajar) y aún no se ven con su nombre");
            const QString texto =
                QStringLiteral("La exportación queda guardada, pero no se ha podido comprobar que el fichero %1 y su "
                               "copia en el histórico %2 tengan ya su nombre: %3.\nNo vuelva a exportar estas remesas: ")
                    .arg(QDir::toNativeSeparators(pedido), QDir::toNativeSeparators(mstrFicheroHistorico), porque) +
                // A record found and let go waits for the next start, with its key.
                (t.estado == Estado::Pendiente
                     ? QStringLiteral("sus ficheros se terminarán en el próximo arranque.")
                     : QStringLiteral("compruebe los ficheros en sus carpetas antes de enviar el de pagos."));
            Incidencia(texto);
            Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Exportación"), mFrm);
        }
    } else {
        Paso("publicado");
        // Another file held the name by then (not the one the user agreed to replace): it
        // stays, and the payment file took the next free name.
        mstrFicheroExportacion = mCambio->Destino(kPago);
        c.FijarTexto(QStringLiteral("TxtRutaExport"), mstrFicheroExportacion);
        // The key before the record, the intention after it (CambiosPendientes::Clave).
        mClave.Terminar(*mCambio);
    }
    mCambio.reset();
    if (guardado == Guardado::SinConfirmar) {
        const QString texto = TextoGuardadoSinConfirmar(QStringLiteral("La exportación"));
        Incidencia(texto);
        Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Exportación"), mFrm);
    }
    if (mstrFicheroExportacion != pedido) {
        const QString texto = QStringLiteral("La exportación no ha podido dar al fichero de pagos el nombre %1, que ya "
                                             "tiene otro fichero: queda generado como %2.")
                                  .arg(QDir::toNativeSeparators(pedido), QDir::toNativeSeparators(mstrFicheroExportacion));
        Incidencia(texto);
        Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Exportación"), mFrm);
    }
    if (sinVolcar != 0) {
        const QString texto = Ficheros::TextoSinVolcar(
            QDir::toNativeSeparators(carpetaSinVolcar), sinVolcar,
            QStringLiteral("El fichero %1 queda generado y registrado").arg(mstrFicheroExportacion));
        Incidencia(texto);
        Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Exportación"), mFrm);
    }

    if (blnFechaVtoMayorProceso) {
        Dlg::MsgBox(QStringLiteral("Existen Ordenes cuya Fecha de Vencimiento es menor a la fecha de proceso de la "
                                   "remesa.\nEl fichero de exportación no se generó correctamente"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Error en la Exportación"), mFrm);
        Incidencia(QStringLiteral("Existen Ordenes cuya Fecha de Vencimiento "));
        Incidencia(QStringLiteral("es menor a la fecha de proceso de la remesa."));
    }
    // The completion lines tell the window that the file may be sent: never after the
    // due-date warning, nor while the file is not seen under its name.
    if (!continuar) {
        Incidencia(QStringLiteral("Exportación Interrumpida por el Usuario."));
    } else if (!blnFechaVtoMayorProceso && !esperan) {
        Incidencia(Globals::Texto(736));
        Incidencia(Globals::Texto(737) + QStringLiteral(" en "));
        Incidencia(u'\'' + mstrFicheroExportacion + u'\'');
    }
    Progreso(1000);
    return Coleccion{{"Ordenes", mlngOrdenes}, {"Importe", curSumaImportesExpTot}};
}

void CExportImport::Avisar(const char *paso) { Paso(paso); }

void CExportImport::FijarObservador(std::function<void(const char *)> observador)
{
    Observador() = std::move(observador);
}

bool CExportImport::DeshacerRegistro(const QList<QPair<qint64, QVariant>> &fechasAnteriores)
{
    try {
        Transaccion t(gConexion());
        CHistoricosDB().DeshacerHistorico(mstrFicheroHistorico);
        // Not stored any more, as before its commit: a stop before its record goes leaves
        // a run that this database drops.
        mClave.Devolver(false);
        CRemesasDB remesas;
        for (const auto &[id, fecha] : fechasAnteriores)
            remesas.RestaurarFEmision(id, fecha);
        t.Confirmar();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void CExportImport::Abandonar()
{
    mFichero.reset();
    mEnCambio = false;
    mPendiente.clear();
    // Undone once claimed; a change kept (Conservar) has been let go already. Its intention
    // goes after its record, and only when no record is left to need it.
    mCambio.reset();
    mClave.Olvidar();
}

void CExportImport::Progreso(int valor)
{
    if (!mFrm)
        return;
    if (!mProgreso)
        mProgreso = Controles(mFrm).Como<QProgressBar>(QStringLiteral("ProgressBar1"));
    mProgreso->setValue(valor);
}

namespace {

const QString kTipo = QStringLiteral("exportacion");

// A run refused before anything was stored, because its record or a mark of it could not
// be written whole into one of its folders: that folder, named for what it is.
ErrorApp ErrorAnotacion(int error, const QString &carpeta, const QString &cual)
{
    if (error == ENOSPC || error == EDQUOT)
        return CExportImport::ErrorDeDisco(error, carpeta);
    return ErrorApp(57,
                    QStringLiteral("No se pudo guardar en el disco la anotación de la exportación en %1 %2: %3.")
                            .arg(cual, QDir::toNativeSeparators(carpeta), Ficheros::DescripcionError(error)) +
                        kNadaExportado,
                    QStringLiteral("CExportImport"));
}

} // namespace

int CExportImport::Publicar(int i)
{
    const int e = mCambio->Dar(i);
    if (e == 0 || mCambio->Dado(i))
        return e;
    const QString destino = mCambio->Destino(i);
    if (e == EEXIST)
        throw ErrorApp(58, QStringLiteral("Ya existe el archivo (%1)").arg(destino), QStringLiteral("CExportImport"));
    if (i == kPago && !mstrReemplaza.isEmpty())
        throw ErrorApp(75,
                       QStringLiteral("Error de acceso a la ruta o el archivo (%1: %2)")
                           .arg(destino, Ficheros::DescripcionError(e)),
                       QStringLiteral("CExportImport"));
    throw ErrorApp(75, QStringLiteral("No se pudo crear el archivo %1: %2").arg(destino, Ficheros::DescripcionError(e)),
                   QStringLiteral("CExportImport"));
}

QString CExportImport::TextoAjena() const
{
    return QStringLiteral("Mientras se terminaba esta exportación, otro equipo o proceso se hizo cargo de ella (en "
                          "aquel equipo se respondió que este había dejado de trabajar) y dio sus nombres al fichero "
                          "%1 y a su copia %2. La exportación queda guardada: no vuelva a exportar estas remesas.")
        .arg(QDir::toNativeSeparators(mstrFicheroExportacion), QDir::toNativeSeparators(mstrFicheroHistorico));
}

QString CExportImport::TextoSinReclamar(int error) const
{
    return QStringLiteral("No se pudo tomar el control de la exportación en curso en la carpeta %1: %2.")
        .arg(QDir::toNativeSeparators(CambiosPendientes::CarpetaRegistros()), Ficheros::DescripcionError(error));
}

void CExportImport::Reclamar(bool guardada)
{
    // A claim that fails lets the change go: nothing is named or removed here.
    const int e = mCambio->Reclamar();
    if (e == 0)
        return;
    if (e != ENOENT && guardada)
        throw SinReclamar{e};
    if (e != ENOENT)
        throw ErrorApp(57,
                       TextoSinReclamar(e) + kNadaExportado +
                           QStringLiteral(" Sus ficheros temporales se descartarán en el próximo arranque."),
                       QStringLiteral("CExportImport"));
    // Its files are the claimer's now (the change let them go).
    if (guardada)
        throw Ajena{};
    throw ErrorDescartada();
}


void CExportImport::Anotar(bool reserva)
{
    // The run's intention is committed just before the first record that names it, so that
    // a stop from then on leaves this database the evidence to drop it; a record written
    // again keeps its key. A database busy past its wait refuses the run.
    if (!reserva && !mClave.Tomada()) {
        try {
            mClave.Tomar();
        } catch (const ErrorApp &e) {
            Abandonar();
            throw ErrorApp(e.numero, e.descripcion + kNadaExportado, QStringLiteral("CExportImport"));
        }
    }
    // The names by the rule the run itself gives them, so that a later start finishes the
    // run as the run would have.
    QMap<QString, QString> datos = CambiosPendientes::Datos();
    datos.insert({{QStringLiteral("tipo"), kTipo}, {QStringLiteral("historico"), mstrFicheroHistorico}});
    if (reserva)
        datos.insert(CambiosPendientes::kReserva, QStringLiteral("1"));
    else
        mClave.Anotar(datos);
    // A record written again (a rule that changed) stands before the earlier one goes.
    if (const int e = mCambio->Anotar(CambiosPendientes::CarpetaRegistros(), datos)) {
        // The record goes beside the database, its marks into the files' own folders: the
        // user is told which one failed.
        const QString fallida = mCambio->CarpetaFallida();
        const QString carpetaExportacion = QFileInfo(mCambio->Destino(kPago)).absolutePath();
        const QString carpetaHistorico = QFileInfo(mCambio->Destino(kHistorico)).absolutePath();
        Abandonar();
        if (fallida != CambiosPendientes::CarpetaRegistros() && fallida == carpetaExportacion)
            throw ErrorAnotacion(e, fallida, QStringLiteral("la carpeta del fichero de exportación"));
        if (fallida != CambiosPendientes::CarpetaRegistros() && fallida == carpetaHistorico)
            throw ErrorAnotacion(e, fallida, QStringLiteral("la carpeta del histórico"));
        throw ErrorAnotacion(e, CambiosPendientes::CarpetaRegistros(), QStringLiteral("la carpeta de la base de datos"));
    }
    Paso("anotado");
}
