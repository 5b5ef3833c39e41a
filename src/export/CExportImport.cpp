// The record buffers, the record writers and the output file of the bank-format engine.
#include "export/CExportImport.h"

#include "bankimport/IncidenciasImportacion.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Validaciones.h"
#include "platform/Cambio.h"
#include "export/LectorFila.h"
#include "platform/CodePage.h"
#include "platform/Ficheros.h"
#include "platform/Dialogos.h"
#include "platform/Reloj.h"
#include "remittances/FechasRemesas.h"

#include <QDir>
#include <QWidget>

#include <array>
#include <cerrno>
#include <fcntl.h>

namespace {

// The strTipo value that selects the national concept codes in rellenar_Detalle and skips the
// country description lookup.
const QString kNacionales = QStringLiteral("NACIONALES");
// Encoded records are written in blocks of about this size.
constexpr qsizetype kBloque = 1 << 16;
// Every this many blocks the system is asked to start writing the files out.
constexpr int kBloquesPorAdelanto = 16;

// A key that passes the NIF or CIF check is written in upper case.
QString ClaveFiscal(const QString &clave)
{
    const QString mayusculas = clave.toUpper();
    // A key already in upper case is returned without running either check.
    if (mayusculas == clave)
        return clave;
    QString nif = clave; // the check trims its argument; the stored key is kept as it is
    // The key is upper-cased only when it passes one of the checks. For example, "12345678z"
    // becomes "12345678Z" if blnValidarNIF accepts it. A key that fails both checks stays exactly
    // as read.
    return Globals::blnValidarNIF(nif) || Globals::blnValidarCIF(clave) ? mayusculas : clave;
}

// A part of a text into a buffer field, in the storage the field already has.
void Poner(QString &destino, QStringView parte)
{
    // The resize makes room for the whole part before the copy, so any length of part fits. The
    // characters are written into the existing string rather than assigned as a new one.
    destino.resize(parte.size());
    std::copy(parte.begin(), parte.end(), destino.begin());
}

} // namespace

// The date is taken once at construction, so every header written by one object carries the same
// day.
CExportImport::CExportImport(QWidget *frm) : mFrm(frm), mdatHoy(Reloj::Hoy()) {}

CExportImport::~CExportImport() = default;

// ---------------------------------------------------------------- buffers

void CExportImport::VaciaTypeRemesa()
{
    // datFEmision and strReferencia12 are not cleared here; Rellena_Type_Remesa, which calls this,
    // overwrites both.
    tRemesa.strDescripcion.clear();
    tRemesa.lngIdRemesa = 0;
    tRemesa.strTipoProducto.clear();
    tRemesa.strReferencia16.clear();
}
void CExportImport::VaciaTypeOrdenante() { tOrdenante = TipoOrdenante{}; }
void CExportImport::VaciaTypeOrden() { tOrden = TipoOrden{}; }
void CExportImport::VaciaTypeBenef() { tBenef = TipoBenef{}; }

void CExportImport::Rellena_Type_Ordenante(const Coleccion &rs)
{
    VaciaTypeOrdenante();
    LectorFila f(rs);
    TipoOrdenante &o = tOrdenante;
    o.strIdOrdenante = ClaveFiscal(f.Texto("strIdOrdenante"));
    o.strNombre = f.Texto("strNombre");
    o.strPlaza = f.Texto("strPlaza");
    o.strNumero = f.Texto("strNumero");
    o.strLocalidad = f.Texto("strLocalidad");
    o.strNombreRepresentante = f.Texto("strNombreRepresentante");
    o.strDomicilioRepresentante = f.Texto("strDomicilioRepresentante");
    o.strDescCuenta = f.Texto("strDescCuenta");
    o.strAliasCuenta = f.Texto("strAliasCuenta");
    // A null suffix becomes "000". Otherwise it is left-padded with zeros to three characters ("5"
    // becomes "005"), and a longer one is kept whole.
    o.strSufijo = f.Nulo("strSufijo") ? QStringLiteral("000") : f.Texto("strSufijo").rightJustified(3, u'0');
    // An account kept as its Spanish IBAN holds the 20 digits after "ES" and the check digits.
    QString cuenta = f.Texto("strCuenta");
    if (cuenta.size() == 24)
        cuenta = cuenta.right(20);
    // The split needs an account id and at least 20 characters. With exactly 20 it is 4 bank, 4
    // branch, 2 check and 10 number digits; otherwise those four fields stay empty from the reset
    // above.
    if (!f.Nulo("strIdCuenta") && cuenta.size() >= 20) {
        o.strEntidad = cuenta.left(4);
        o.strOficina = cuenta.mid(4, 4);
        o.strDC = cuenta.mid(8, 2);
        o.strCuenta = cuenta.right(10);
    }
    o.lngIdCuenta = f.Entero("strIdCuenta");
}

void CExportImport::Rellena_Type_Remesa(const Coleccion &rs)
{
    VaciaTypeRemesa();
    LectorFila f(rs);
    tRemesa.strDescripcion = f.Texto("strDescripcion");
    tRemesa.datFEmision = f.Fecha("fecFEmision");
    tRemesa.strTipoProducto = f.Texto("strTipoProducto");
    tRemesa.strReferencia12 = f.Texto("strReferencia12");
    tRemesa.strReferencia16 = f.Texto("strReferencia16");
}

// Both overloads load the row into the reused mFilaOrden reader and share LeerOrden; the bool and
// string parameters are not read.
void CExportImport::Rellenar_TypeOrden_Remesa_Export(const CRecordset &rsOrdenes, bool &, const QString &,
                                                     qint16 intTipoRem)
{
    mFilaOrden.Fila(rsOrdenes);
    LeerOrden(mFilaOrden, intTipoRem);
}

void CExportImport::Rellenar_TypeOrden_Remesa_Export(const Coleccion &rsOrdenes, bool &, const QString &,
                                                     qint16 intTipoRem)
{
    mFilaOrden.Fila(rsOrdenes);
    LeerOrden(mFilaOrden, intTipoRem);
}

void CExportImport::LeerOrden(LectorFila &f, qint16 intTipoRem)
{
    // Every text field is written in place, so the buffers keep their storage from one
    // order to the next; what an order may leave unset is emptied first.
    TipoOrden &o = tOrden;
    TipoBenef &b = tBenef;
    // Ids, state, amount and sign are zeroed, so a row that lacks them cannot inherit values from
    // the previous order.
    o.lngIdRemesa = o.lngIdBeneficiario = o.lngIdCuenta = 0;
    o.intEstado = 0;
    o.curImporte = 0;
    o.strSigno.clear();
    b.lngIdBen = b.lngIdCta = 0;
    // A field that is already empty and non-null is left alone. Any other is cut to length 0, so
    // an order whose account does not split keeps none of the previous order's parts.
    for (QString *s : {&b.strIsoPaisBen, &b.strEntidadCta, &b.strOficinaCta, &b.strDCCta, &b.strNumeroCta,
                       &b.strBbanCta, &b.strIbanCta})
        if (!s->isEmpty() || s->isNull())
            s->resize(0);

    mlngIdOrden = f.Entero("codOrden");
    o.datFechaVto = f.Fecha("strFVto");
    o.datFechaTalon = f.Fecha("strFechaTalon");
    f.Texto("strRef12", o.strReferencia12);
    f.Texto("strRef16", o.strReferencia16);
    f.Texto("strGastos", o.strGastos);
    f.Texto("strObservaciones", o.strObservaciones);
    f.Texto("strIndicadorEstado", o.strIndicadorEstado);
    f.Texto("strCodEstad", o.strCodigoEstadistico);
    f.Texto("strPaisMercancia", o.strPaisMercancia);
    f.Texto("strConceptoPagoExterior", o.strConceptoPagoExterior);
    // The remittance's sum is signed; each record carries the magnitude and, where the
    // layout has room, the sign.
    if (qint64 centimos = 0; f.Centimos("importe", centimos)) {
        mcurSumaImportesExp += centimos;
        o.strSigno = centimos < 0 ? QStringLiteral("-") : QStringLiteral("+");
        o.curImporte = centimos < 0 ? -centimos : centimos;
    }
    // Remittance type 4 gives "1", types 1, 5 and 8 give "9", and any other gives "7".
    // rellenar_Detalle sets this field again before the detail is written.
    o.strConcepto = intTipoRem == 4 ? QStringLiteral("1")
                  : (intTipoRem == 1 || intTipoRem == 5 || intTipoRem == 8) ? QStringLiteral("9") : QStringLiteral("7");

    f.Texto("strCifBenef", b.strClaveBen);
    // The fiscal check runs on the key after it has been read in place.
    b.strClaveBen = ClaveFiscal(b.strClaveBen);
    f.Texto("strNBBenef", b.strNombreBen);
    f.Texto("strDirBenef", b.strDomicilioBen);
    f.Texto("strCPBenef", b.strCodPostalBen);
    f.Texto("strPlazaBenef", b.strLocalidadBen);
    f.Texto("strProvincia", b.strProvinciaBen);
    f.Texto("strTlf", b.strTelefonoBen);
    f.Texto("strEmail", b.strEmailBen);
    f.Texto("strIdentificador", b.strIdentificacionBen);
    f.Texto("strPais", b.strPaisBen);
    f.Texto("strIso", b.strIsoCta);
    f.Texto("strAbonoDirecto", b.strAbonoDirectoCta);
    f.Texto("strSwift", b.strSwiftCta);
    f.Texto("strTipoPersona", b.strTipoPersonaBen);
    // With no account in the row, all account fields stay as the reset above left them.
    if (f.Texto("strCuenta", mCuenta)) {
        const QStringView c = mCuenta;
        if (intTipoRem == 1 || intTipoRem == 4 || intTipoRem == 5 || intTipoRem == 8) {
            // A Spanish IBAN holds the national account after its four-character head.
            const int desde = c.size() == 24 ? 4 : c.size() == 20 ? 0 : -1;
            if (desde >= 0) {
                Poner(b.strEntidadCta, c.mid(desde, 4));
                Poner(b.strOficinaCta, c.mid(desde + 4, 4));
                Poner(b.strDCCta, c.mid(desde + 8, 2));
                Poner(b.strNumeroCta, c.mid(desde + 10, 10));
            }
        } else {
            // A foreign account is split into its first four characters and everything after them.
            Poner(b.strIbanCta, c.left(4));
            Poner(b.strBbanCta, c.mid(4));
        }
    }
}

// ---------------------------------------------------------------- records

RegistrosAEB::Contexto CExportImport::Contexto() const
{
    // A null description is passed as an empty, non-null text.
    return {tRemesa.strDescripcion.isNull() ? QStringLiteral("") : tRemesa.strDescripcion, mlngIdOrden};
}

void CExportImport::Rellena_Cabecera_Ordenante(const QString &strFecha, const QString &strdetcargo)
{
    // The issue date comes from the text the user gave, while the creation date is the one fixed
    // at construction.
    Escribir(RegistrosAEB::Cabecera(tOrdenante, mdatHoy, FechasRemesas::LeerUsuario(strFecha), strdetcargo, Filtro()));
    // Runs after the write, so it reports any characters the page lacked in the records just
    // written, naming the ordering party.
    AvisarInvalidos(QStringLiteral("El ordenante ") + tOrdenante.strNombre);
}

void CExportImport::RellenaCabeceraTipo(const QString &strTipo, const QString &strOficina)
{
    // The order id is zeroed so the header's context names no order.
    mlngIdOrden = 0;
    Escribir(RegistrosAEB::CabeceraTipo(tOrdenante, tRemesa, strTipo, strOficina, Filtro(), Contexto()));
    // The group count includes the type header itself.
    ++mlngRegistrosGrupo;
    AvisarInvalidos(QStringLiteral("La remesa ") + tRemesa.strDescripcion);
}

void CExportImport::rellenar_Detalle(const QString &strTipo)
{
    const QString &tipo = tRemesa.strTipoProducto;
    if (strTipo != kNacionales)
        tOrden.strConcepto = QStringLiteral("7");
    else
        tOrden.strConcepto = tipo == QLatin1String("4") ? QStringLiteral("1") : QStringLiteral("9");
    // Product types 5 and 8 force the expenses field to "1", whatever the row held.
    if (tipo == QLatin1String("5") || tipo == QLatin1String("8"))
        tOrden.strGastos = QStringLiteral("1");
    // The country description is fetched only for non-national details that name a country, and is
    // cached per code.
    const QString descPais =
        strTipo != kNacionales && !tBenef.strPaisBen.isEmpty() ? DescripcionPais(tBenef.strPaisBen) : QString();
    // Detail receives this object itself and returns how many records it produced, which are added
    // to the group's count.
    mlngRegistrosGrupo +=
        RegistrosAEB::Detalle(tOrdenante, tRemesa, tOrden, tBenef, strTipo, descPais, Filtro(), Contexto(), *this);
    // Checking the counter first avoids building the order's message when nothing needs reporting.
    if (mlngInvalidosSinAviso > 0)
        AvisarInvalidos(QStringLiteral("La orden %1 de la remesa %2").arg(mlngIdOrden).arg(tRemesa.strDescripcion));
}

void CExportImport::Rellenar_Pie(qint64 curSumaImportesExp, const QString &strTipo)
{
    mlngIdOrden = 0;
    // The count is raised before the footer is built, so the total written in the footer includes
    // the footer.
    ++mlngRegistrosGrupo;
    // A total wider than 12 digits is only recorded as an incident; the footer is still written.
    if (RegistrosAEB::Cifras(curSumaImportesExp).size() > 12)
        Incidencia(QStringLiteral("El importe total de la remesa ") + tRemesa.strDescripcion +
                   QStringLiteral(" supera el  tamaño establecido para dicho valor en el formato AEB."));
    Escribir(RegistrosAEB::Pie(tOrdenante, strTipo, curSumaImportesExp, mlngOrdenesGrupo, mlngRegistrosGrupo,
                               Filtro(), Contexto()));
    AvisarInvalidos(QStringLiteral("La remesa ") + tRemesa.strDescripcion);
}

void CExportImport::Rellenar_Pie_Global(qint64 curSumaImportesExpTot)
{
    // An oversized grand total is both shown in a box and recorded as an incident, and the global
    // footer is still written.
    if (RegistrosAEB::Cifras(curSumaImportesExpTot).size() > 12) {
        Dlg::MsgBox(QStringLiteral("El importe total de las remesas supera el tamaño establecido para dicho valor en el "
                                   "formato AEB."),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Exportación"), mFrm);
        Incidencia(QStringLiteral("El importe total de las remesas supera el  tamaño establecido para dicho valor en el "
                                  "formato AEB."));
    }
    // The 09 counts itself.
    Escribir(RegistrosAEB::PieGlobal(tOrdenante, curSumaImportesExpTot, mlngOrdenes, mlngRegistros + 1, Filtro()));
    AvisarInvalidos(QStringLiteral("El ordenante ") + tOrdenante.strNombre);
}

// ---------------------------------------------------------------- output file

bool CExportImport::Abrir_Fichero_log(const QString &strFichero)
{
    // Any earlier output is completed and closed first. On an open failure this returns false
    // without throwing, and no file is left open.
    CerrarFichero();
    auto f = std::make_unique<QFile>(strFichero);
    if (!f->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    mFichero = std::move(f);
    mNombreFichero = strFichero;
    return true;
}

void CExportImport::Escribir(const QStringList &registros)
{
    for (const QString &r : registros)
        Escribir(r);
}

void CExportImport::Escribir(const QString &registro)
{
    // Every record must be exactly kLongitud characters long. A wrong length is raised with the
    // record's length and text.
    if (registro.size() != RegistrosAEB::kLongitud)
        throw ErrorApp(kErrorDatoAEB, QStringLiteral("Registro de %1 caracteres: «%2».").arg(registro.size()).arg(registro),
                       QStringLiteral("CExportImport"));
    Registro(registro.constData());
}

void CExportImport::Registro(const QChar *caracteres)
{
    // Writing needs either an open file or the change's temporary files.
    if (!mFichero && !mEnCambio)
        throw ErrorApp(52, QStringLiteral("Nombre o número de archivo incorrecto"), QStringLiteral("CExportImport"));
    // One byte per character: 72 characters are 72 bytes.
    const qsizetype n = mPendiente.size();
    // Room is made for the record plus CR and LF, which are appended after the characters.
    mPendiente.resize(n + RegistrosAEB::kLongitud + 2);
    char *p = mPendiente.data() + n;
    const char16_t *u = reinterpret_cast<const char16_t *>(caracteres);
    // Nearly every record is plain ASCII, whose bytes in page 1252 are its codes: one
    // pass tells, one pass copies.
    char16_t todos = 0;
    for (int i = 0; i < RegistrosAEB::kLongitud; ++i)
        todos |= u[i];
    // OR-ing every UTF-16 unit stays below 0x80 only if all of them are ASCII.
    if (todos < 0x80) {
        for (int i = 0; i < RegistrosAEB::kLongitud; ++i)
            p[i] = char(u[i]);
        p += RegistrosAEB::kLongitud;
    } else {
        const auto &tabla = CodePage::Tabla1252();
        for (int i = 0; i < RegistrosAEB::kLongitud; ++i) {
            // The table maps each UTF-16 unit to a byte. A '?' produced for a character that is
            // not itself '?' marks a character the page lacks.
            const char b = char(tabla[u[i]]);
            if (b == '?' && u[i] != u'?') [[unlikely]] {
                // A character the page lacks goes as "?", never silently.
                ++mlngCaracteresInvalidos;
                ++mlngInvalidosSinAviso;
                // Each distinct invalid character is listed once, however often it occurs.
                if (!mInvalidosSinAviso.contains(caracteres[i]))
                    mInvalidosSinAviso += caracteres[i];
            }
            *p++ = b;
        }
    }
    *p++ = '\r';
    *p = '\n';
    ++mlngRegistros;
    // Each record is kLongitud + 2 bytes, so a block is flushed as soon as it reaches kBloque,
    // overshooting it by less than one record.
    if (mPendiente.size() >= kBloque)
        Volcar();
}

void CExportImport::AbrirTemporales()
{
    CerrarFichero();
    // The temporary files are the change's, which syncs and closes them.
    mEnCambio = true;
    mNombreFichero = mCambio->Destino(kPago);
    mNombreCopia = mCambio->Destino(kHistorico);
}

namespace {

// Starts writing out what the system holds of a file, without waiting: the sync before
// the run is recorded then finds most of it on the disk already.
void AdelantarEscritura(int fd)
{
#ifdef __linux__
    if (fd >= 0)
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(fd);
#endif
}

void AdelantarEscritura(QFile &f)
{
    if (f.flush())
        AdelantarEscritura(f.handle());
}

} // namespace

void CExportImport::Volcar()
{
    // Returns when nothing is pending or there is nowhere to write.
    if (mPendiente.isEmpty() || (!mFichero && !mEnCambio))
        return;
    if (mEnCambio) {
        // The copy takes the same bytes while they are at hand, rather than reading the
        // finished file back.
        int cual = kPago;
        // A nonzero result is the system error, and cual says which target failed, so the error
        // names the right file.
        if (const int e = mCambio->EscribirAmbos(kPago, kHistorico, mPendiente, &cual))
            throw ErrorDeDisco(e, cual == kPago ? mNombreFichero : mNombreCopia);
    } else if (mFichero->write(mPendiente) != mPendiente.size()) {
        throw ErrorEscritura(mNombreFichero);
    }
    mPendiente.resize(0); // the block's storage serves the next one
    // After every 16 blocks (about 1 MiB), both outputs are told to begin writing out, and the
    // counter restarts.
    if (++mBloquesSinAdelantar >= kBloquesPorAdelanto) {
        mBloquesSinAdelantar = 0;
        if (mEnCambio) {
            mCambio->Adelantar(kPago);
            mCambio->Adelantar(kHistorico);
        } else {
            AdelantarEscritura(*mFichero);
        }
    }
}

namespace {

// Flushes and closes a file written by the run; a refused write is raised, naming the
// file. The run's temporary file syncs the bytes afterwards.
void Cerrar(std::unique_ptr<QFile> &f, const QString &nombre)
{
    // errno is captured right after the flush, before close can change it, and restored just
    // before ErrorEscritura reads it.
    const bool ok = f->flush();
    const int errorSistema = errno;
    f->close();
    const bool error = !ok || f->error() != QFileDevice::NoError;
    // The file object is released before any throw, so no file is left open on either path.
    f.reset();
    if (error) {
        errno = errorSistema;
        throw CExportImport::ErrorEscritura(nombre);
    }
}

// Hands a file's buffered bytes to the system; a refused write is raised.
void Vaciar(QFile &f, const QString &nombre)
{
    if (!f.flush())
        throw CExportImport::ErrorEscritura(nombre);
}

} // namespace

void CExportImport::CompletarFicheros()
{
    if (mEnCambio) {
        // If the final write fails, change mode is turned off and the pending bytes are dropped,
        // so a later close does not write them again.
        try {
            Volcar();
        } catch (...) {
            mEnCambio = false;
            mPendiente.clear();
            throw;
        }
        return;
    }
    if (!mFichero)
        return;
    try {
        Volcar();
        Vaciar(*mFichero, mNombreFichero);
    } catch (...) {
        mFichero.reset();
        mPendiente.clear();
        throw;
    }
}

void CExportImport::CerrarFichero()
{
    // In change mode, closing only writes what is pending and leaves that mode.
    if (mEnCambio) {
        CompletarFicheros();
        mEnCambio = false;
        return;
    }
    if (!mFichero)
        return;
    CompletarFicheros();
    Cerrar(mFichero, mNombreFichero);
}

ErrorApp CExportImport::ErrorDeDisco(int error, const QString &donde)
{
    const QString nativa = QDir::toNativeSeparators(donde);
    // ENOSPC and EDQUOT become the disk-full error naming the path; any other error is reported
    // with the system's description.
    if (error == ENOSPC || error == EDQUOT)
        return ErrorApp(61, QStringLiteral("Disco lleno (%1)").arg(nativa), QStringLiteral("CExportImport"));
    return ErrorApp(57,
                    QStringLiteral("Error de E/S de dispositivo (%1: %2)").arg(nativa, Ficheros::DescripcionError(error)),
                    QStringLiteral("CExportImport"));
}

ErrorApp CExportImport::ErrorEscritura(const QString &detalle)
{
    // This reads errno at the moment of the call, so it must follow the failing operation
    // directly, as Cerrar ensures by restoring errno.
    if (errno == ENOSPC || errno == EDQUOT)
        return ErrorApp(61, QStringLiteral("Disco lleno (%1)").arg(detalle), QStringLiteral("CExportImport"));
    return ErrorApp(57, QStringLiteral("Error de E/S de dispositivo (%1)").arg(detalle), QStringLiteral("CExportImport"));
}

// ---------------------------------------------------------------- window

const TablaFiltro &CExportImport::Filtro()
{
    // The filter is built once, on first use, from the window, or is the default one when there is
    // no window.
    if (!mFiltro)
        mFiltro = mFrm ? TablaFiltro::DeVentana(mFrm) : TablaFiltro();
    return *mFiltro;
}

void CExportImport::Incidencia(const QString &linea) const
{
    // An import run's incidents go through its bounded box and its error file.
    if (mImp.mIncidencias) {
        mImp.mIncidencias->Incidencia(linea + QStringLiteral("\r\n"));
        return;
    }
    // With neither an import run nor a window, the line is dropped.
    if (!mFrm)
        return;
    Controles(mFrm).AnadirTexto(QStringLiteral("txtIncidencias"), linea + QStringLiteral("\r\n"));
}

void CExportImport::TextoDelRun(const QString &linea) const
{
    // An import run takes plain text through its own channel. Outside a run, the text goes where
    // incidents go.
    if (mImp.mIncidencias) {
        mImp.mIncidencias->Texto(linea + QStringLiteral("\r\n"));
        return;
    }
    Incidencia(linea);
}

void CExportImport::AvisarInvalidos(const QString &quien)
{
    if (mlngInvalidosSinAviso == 0)
        return;
    // Counters are cleared before reporting, so each invalid character is reported once, in the
    // message of the first call after it was written. One character gives the singular wording.
    const QString caracteres = mInvalidosSinAviso;
    const qint64 n = mlngInvalidosSinAviso;
    mlngInvalidosSinAviso = 0;
    mInvalidosSinAviso.clear();
    Incidencia(quien +
               (n == 1 ? QStringLiteral(" lleva 1 carácter que el formato AEB no admite («%1»): se ha escrito como «?».")
                             .arg(caracteres)
                       : QStringLiteral(" lleva %1 caracteres que el formato AEB no admite («%2»): se han escrito como «?».")
                             .arg(n)
                             .arg(caracteres)));
}

QString CExportImport::DescripcionPais(const QString &codigo)
{
    auto it = mPaises.find(codigo);
    // Each country code is looked up through CBeneficiariosCtrl at most once in this object's
    // lifetime, and later calls read the cache.
    if (it == mPaises.end())
        it = mPaises.insert(codigo, CBeneficiariosCtrl().strGetDescPais(codigo));
    return it.value();
}
