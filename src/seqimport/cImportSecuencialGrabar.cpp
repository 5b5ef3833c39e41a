// The savers of the ordering party, the remittance and the document: when each is stored,
// refused or dropped, and the counters the document raises. What is checked and written is
// the pipeline's.
#include "seqimport/cImportSecuencial.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"
#include "seqimport/BuferesSecuenciales.h"
#include "seqimport/FormatosSecuenciales.h"

#include <optional>

using namespace BuferesSecuenciales;

// What a failed document's savepoint takes back with it.
struct cImportSecuencial::Instantanea {
    EstadoSecuencial estado;
    QList<qint64> remesasRun;
    qint64 primeraOrden;
};

void cImportSecuencial::GrabarCabecera()
{
    if (!TypeOrdenanteRelleno(mEstado.tOrdenante))
        return;
    if (mTuberia.ComprobarTypeOrdenante(*this))
        mTuberia.Grabarordenante(*this);
    VaciaTypeOrdenante(mEstado.tOrdenante);
}

void cImportSecuencial::GrabarRemesas()
{
    EstadoSecuencial &e = mEstado;
    const QString tipo = TipoProducto();
    if (tipo.isEmpty()) {
        // A payroll or foreign cheque code whose concept comes with the orders: not known
        // yet, so nothing is said and the remittance waits, whole, for its orders.
        if (FormatosSecuenciales::TipoPorConcepto(mOpciones, e.tRemesa.strTipoProducto)) {
            e.mlngRemesaPorConcepto = mlngRemesasLeidas + 1;
            return;
        }
        RemesaSinTipo(mlngRemesasLeidas + 1);
        return;
    }
    e.mlngRemesaPorConcepto = 0;
    if (!Permiso(tipo)) {
        VaciaTypeRemesa(e.tRemesa);
        e.mblnSinPermiso = true;
        return;
    }
    if (!TypeRemesaRelleno(e.tRemesa))
        return;
    e.mstrTipoRemesa = tipo;
    if (mTuberia.ComprobarTypeRemesa(*this)) {
        GrabarRemesa();
        VaciaTypeRemesa(e.tRemesa);
        e.mblnSinPermiso = false;
    }
}

void cImportSecuencial::RemesaSinTipo(qint64 numero)
{
    // Told once per remittance number; its documents then go without a word. A whole
    // remittance dropped is the run's own news, shown whatever the bound of the incidents.
    const QString aviso = QStringLiteral("Error en la remesa Nº %1 No se importará ni la remesa ni sus Documentos "
                                         "por no tener definido un tipo de producto")
                              .arg(numero);
    if (!mEstado.tRemesa.datFEmision.isNull() && !mRemesasSinTipo.contains(numero)) {
        mRemesasSinTipo.insert(numero);
        TextoDelRun(aviso + QStringLiteral("\r\n"));
    }
    VaciaTypeRemesa(mEstado.tRemesa);
}

void cImportSecuencial::TerminarRemesaPorConcepto()
{
    // None of its orders gave the waiting remittance a type: it is not imported.
    if (const qint64 numero = mEstado.mlngRemesaPorConcepto) {
        mEstado.mlngRemesaPorConcepto = 0;
        RemesaSinTipo(numero);
    }
}

void cImportSecuencial::GrabarRemesa()
{
    EstadoSecuencial &e = mEstado;
    ++e.mlngNumRemesa;
    const qint64 id = mTuberia.GrabarRemesa(*this);
    e.mlngIdRemesa = id;
    e.tRemesa.lngIdRemesa = id;
    if (id != 0) {
        e.tOrden.lngIdRemesa = id;
        Anotar(id);
    }
}

void cImportSecuencial::Grabarlinea()
{
    if (!TypeOrdenRelleno(mEstado.tOrden) && !TypeBenefRelleno(mEstado.tBenef))
        return;
    const Instantanea antes{mEstado, mRemesasRun, Globals::g.glngPrimeraOrdenImportada};
    try {
        std::optional<Transaccion> documento;
        if (mTuberia.PuntoGuardadoDocumento(*this))
            documento.emplace(gConexion());
        GrabarDocumento();
        if (documento)
            documento->Confirmar();
    } catch (const ErrorApp &error) {
        if (EsErrorBaseDatos(error))
            throw;
        // The document's savepoint is rolled back: what its saving changed goes with it,
        // and so does the document, instead of merging into the next one.
        mEstado = antes.estado;
        mTuberia.DocumentoDeshecho(*this);
        mRemesasRun = antes.remesasRun;
        Globals::g.glngPrimeraOrdenImportada = antes.primeraOrden;
        VaciaTypeBenef(mEstado.tBenef);
        VaciaTypeOrdenes(mEstado.tOrden);
        ++mEstado.mlngDocumentos;
        Dlg::MsgBox(error.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, Globals::Texto(57), mFrm);
    }
}

void cImportSecuencial::GrabarDocumento()
{
    EstadoSecuencial &e = mEstado;
    // A document takes the product type of its remittance's code.
    const QString tipo = TipoProducto();
    if (tipo.isEmpty()) {
        // A code of no product is told once, for its remittance; a code that its orders'
        // concept decides is told for each payment whose concept gives it none.
        if (FormatosSecuenciales::TipoPorConcepto(mOpciones, e.tRemesa.strTipoProducto))
            Incidencia(QStringLiteral("Error en el documento nº %1 - El concepto del pago no da un tipo de producto "
                                      "con el código de su remesa, no se importará.")
                           .arg(e.mlngDocumentos + 1));
        ++e.mlngDocumentos;
        VaciaTypeBenef(e.tBenef);
        VaciaTypeOrdenes(e.tOrden);
        return;
    }
    if (!Permiso(tipo)) {
        VaciaTypeBenef(e.tBenef);
        VaciaTypeOrdenes(e.tOrden);
        Incidencia(QStringLiteral("El Pago nº %1 -  no se importará porque el usuario no tiene permisos")
                       .arg(e.mlngDocumentos + 1));
        ++e.mlngDocumentos;
        return;
    }
    e.tOrden.intEstado = 1;
    e.blnErrorOrden = false;
    mTuberia.GrabarBeneficiario(*this);
    GrabarOrden();
    if (e.blnErrorOrden)
        ++e.mlngOrdenesErroneas;
    VaciaTypeBenef(e.tBenef);
    VaciaTypeOrdenes(e.tOrden);
    ++e.mlngOrdenesImp;
    ++e.mlngDocumentos;
}

void cImportSecuencial::GrabarOrden()
{
    EstadoSecuencial &e = mEstado;
    mTuberia.ComprobarTypeOrden(*this);
    if (e.mlngIdRemesa == 0) {
        // No remittance yet for this group (or its data changed): the order opens one,
        // named after the window's name when the file gave none.
        if (e.tRemesa.strDescripcion.isEmpty())
            e.tRemesa.strDescripcion = Filtrar(TxtRemesa());
        GrabarRemesas();
    }
    e.tOrden.lngIdRemesa = e.mlngIdRemesa;
    const qint64 id = mTuberia.InsertarOrden(*this);
    if (id > 0) {
        // The group check at the end marks only this run's orders.
        if (Globals::g.glngPrimeraOrdenImportada == 0)
            Globals::g.glngPrimeraOrdenImportada = id;
        Anotar(e.mlngIdRemesa);
    }
    VaciaTypeOrdenes(e.tOrden);
}

void cImportSecuencial::Anotar(qint64 idRemesa)
{
    if (idRemesa > 0 && !mRemesasRun.contains(idRemesa))
        mRemesasRun.append(idRemesa);
}
