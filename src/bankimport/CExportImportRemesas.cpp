// Imported remittances: the buffer completed and checked, named after the run's count,
// the question when one of that name and product exists, and the store.
#include "export/CExportImport.h"

#include "bankimport/EleccionRemesa.h"
#include "core/Controles.h"
#include "core/TipoProducto.h"
#include "platform/Reloj.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/CRemesasDB.h"
#include "remittances/FechasRemesas.h"

namespace {
const QString kSobreescribir = QStringLiteral("1");
const QString kAgregar = QStringLiteral("2");
const QString kNueva = QStringLiteral("3");
} // namespace

void CExportImport::Rellena_tRemesa_Generales(const QString &strRemesa, const QString &strTipoProducto)
{
    tRemesa.strDescripcion = strRemesa;
    tRemesa.strIdDivisa = QStringLiteral("001");
    tRemesa.strTipoProducto = strTipoProducto;
}

bool CExportImport::ComprobarTypeRemesa()
{
    // A remittance without a description of its own takes the name typed in the window.
    if (tRemesa.strDescripcion.trimmed().isEmpty() && mFrm) {
        const QString nombre = Filtro().Aplicar(Controles(mFrm).Texto(QStringLiteral("txtRemesa")));
        if (!nombre.isEmpty())
            tRemesa.strDescripcion = nombre;
    }
    // Reported, not fatal: the record dates it today.
    if (tRemesa.datFEmision.isNull())
        Rellena_strErrores(37);
    return true;
}

Coleccion CExportImport::ConstruirColRemesa()
{
    // The run's remittances are N, N1, N2, ... after the name N.
    const QString sufijo = mImp.mlngNumRemesa > 0 ? QString::number(mImp.mlngNumRemesa) : QString();
    const QString nombre = Filtro().Aplicar((tRemesa.strDescripcion + sufijo).trimmed());

    qint64 id = CRemesasCtrl().lngBuscarDescripcion(nombre, tRemesa.strTipoProducto);
    if (id != 0) {
        const QString respuesta = EleccionRemesa::Preguntar(nombre);
        // Closing the window without a choice adds the orders, as "2" does: call it so,
        // so that the notice tells what happened.
        mImp.mintOpcRemImport = respuesta == kSobreescribir || respuesta == kNueva ? respuesta : kAgregar;
        if (mImp.mintOpcRemImport == kSobreescribir)
            // The row stays and is rewritten; its archived files wait for the commit.
            CRemesasCtrl().DeleteRemesa(id, true, &mImp.marchivosPendientes);
        else if (mImp.mintOpcRemImport == kNueva)
            id = 0;
    }

    const QDate fecha = tRemesa.datFEmision.isNull() ? Reloj::Hoy() : tRemesa.datFEmision;
    return Coleccion{{QStringLiteral("IdRemesa"), id},
                     {QStringLiteral("Descripcion"), nombre},
                     {QStringLiteral("IdDivisa"), tRemesa.strIdDivisa},
                     {QStringLiteral("FEmision"), FechasRemesas::Mostrar(fecha)},
                     {QStringLiteral("TipoProducto"), tRemesa.strTipoProducto},
                     {QStringLiteral("Referencia12"), tRemesa.strReferencia12},
                     {QStringLiteral("Referencia16"), tRemesa.strReferencia16}};
}

qint64 CExportImport::GrabarRemesa()
{
    // Counted also when nothing is stored: the end of the run looks up every name given.
    ++mImp.mlngNumRemesa;
    if (!ComprobarTypeRemesa()) {
        mImp.mlngIdRemesa = 0;
        return 0;
    }
    const Coleccion registro = ConstruirColRemesa();
    const qint64 id = CRemesasDB().UpdateRemesaImportacion(registro);
    mImp.mlngIdRemesa = id;
    if (id != 0) {
        const QString &opcion = mImp.mintOpcRemImport;
        const QString prefijo = opcion == kSobreescribir ? QStringLiteral("Se ha sobreescrito la remesa ")
                              : opcion == kAgregar       ? QStringLiteral("Se van a añadir ordenes a la remesa ")
                                                         : QStringLiteral("Se ha creado la remesa ");
        mImp.strAvisoRem = prefijo + registro.Texto(QStringLiteral("Descripcion")) + QStringLiteral(" del tipo ") +
                           Tools::strDescripcionTipoProducto(tRemesa.strTipoProducto);
        tOrden.lngIdRemesa = id;
        mImp.mintOpcRemImport.clear();
        VaciaTypeRemesa();
    }
    return mImp.mlngIdRemesa;
}

void CExportImport::BorrarArchivosPendientes()
{
    if (mImp.marchivosPendientes.isEmpty())
        return;
    CHistoricosCtrl().BorrarArchivos(mImp.marchivosPendientes);
    mImp.marchivosPendientes.clear();
}
