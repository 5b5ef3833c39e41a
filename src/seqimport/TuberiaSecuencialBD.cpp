// The sequential savers' entry points: each calls the shared pipeline with this import's
// policy on the engine it is given.
#include "seqimport/TuberiaSecuencialBD.h"

#include "bankimport/ReglasOrdenante.h"
#include "bankimport/TuberiaBeneficiario.h"
#include "bankimport/TuberiaOrden.h"
#include "bankimport/TuberiaOrdenante.h"
#include "bankimport/TuberiaRemesa.h"
#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "orders/COrdenesDB.h"
#include "reference/CPaisesDb.h"
#include "remittances/CHistoricosCtrl.h"
#include "seqimport/cImportSecuencial.h"

EstadoSecuencial &TuberiaSecuencialBD::E() const { return mMotor->Estado(); }

void TuberiaSecuencialBD::AlEmpezar(cImportSecuencial &motor)
{
    Usar(motor);
    mOpcionRemesa.clear();
    mArchivosPendientes.clear();
    mGuardados.Olvidar();
    mIsoPaises.clear();
}

void TuberiaSecuencialBD::DocumentoDeshecho(cImportSecuencial &motor)
{
    Usar(motor);
    // What the document stored went with its savepoint.
    mGuardados.Olvidar();
}

qint64 TuberiaSecuencialBD::GuardarBeneficiario(const Coleccion &registro)
{
    return mGuardados.Beneficiario(registro);
}

qint64 TuberiaSecuencialBD::GuardarCuenta(const Coleccion &registro, qint64 lngIdBen)
{
    return mGuardados.Cuenta(registro, lngIdBen);
}

void TuberiaSecuencialBD::AlConfirmar(cImportSecuencial &motor)
{
    Usar(motor);
    // The files of overwritten remittances go once their rows are gone for good.
    if (mArchivosPendientes.isEmpty())
        return;
    CHistoricosCtrl().BorrarArchivos(mArchivosPendientes);
    mArchivosPendientes.clear();
}

// ---- Ordering parties.

bool TuberiaSecuencialBD::ComprobarTypeOrdenante(cImportSecuencial &motor)
{
    Usar(motor);
    return TuberiaOrdenante::Comprobar(*this);
}

void TuberiaSecuencialBD::Grabarordenante(cImportSecuencial &motor)
{
    Usar(motor);
    EstadoSecuencial &e = E();
    TipoOrdenante &o = e.tOrdenante;
    // The identifier as cut, blanks included: a NIF cut wider than 10 characters, or a
    // CIF with blanks before it, fails here after passing the checks.
    const auto nif = [](QString id) { return Globals::blnValidarNIF(id); };
    const QString &id = o.strIdOrdenante;
    const bool idValido = nif(id) || Globals::blnValidarCIF(id) || (id.left(1).toUpper() == u'X' && nif(id.mid(1)));
    const bool dcValido = Globals::strCalcularDC(o.strEntidad.trimmed() + o.strOficina.trimmed(),
                                                 o.strCuenta.trimmed()) == o.strDC.trimmed();
    if (!dcValido || !idValido) {
        // The party was counted imported by its checks: its number stays its own.
        Ordenante(Globals::Texto(dcValido ? 629 : 627));
        ++e.mlngOrdenanteError;
        return;
    }
    TuberiaOrdenante::Guardar(ConstruirColOrdenante(motor));
}

Coleccion TuberiaSecuencialBD::ConstruirColOrdenante(cImportSecuencial &motor)
{
    Usar(motor);
    return TuberiaOrdenante::Registro(*this);
}

// ---- Remittances.

bool TuberiaSecuencialBD::ComprobarTypeRemesa(cImportSecuencial &motor)
{
    Usar(motor);
    return TuberiaRemesa::Comprobar(*this);
}

qint64 TuberiaSecuencialBD::GrabarRemesa(cImportSecuencial &motor)
{
    Usar(motor);
    return TuberiaRemesa::Guardar(*this);
}

Coleccion TuberiaSecuencialBD::ConstruirColRemesa(cImportSecuencial &motor)
{
    Usar(motor);
    return TuberiaRemesa::Registro(*this);
}

// ---- Beneficiaries.

void TuberiaSecuencialBD::GrabarBeneficiario(cImportSecuencial &motor)
{
    Usar(motor);
    TuberiaBeneficiario::Grabar(*this);
    // Every failure that marks the order has set its state to 0.
    if (E().tOrden.intEstado == 0)
        E().blnErrorOrden = true;
}

bool TuberiaSecuencialBD::ComprobarTypeBenef(cImportSecuencial &motor)
{
    Usar(motor);
    const bool guardar = TuberiaBeneficiario::Comprobar(*this);
    if (E().tOrden.intEstado == 0)
        E().blnErrorOrden = true;
    return guardar;
}

bool TuberiaSecuencialBD::ComprobarTypeCuentaBenef(cImportSecuencial &motor)
{
    Usar(motor);
    const bool guardar = TuberiaBeneficiario::ComprobarCuenta(*this);
    if (E().tOrden.intEstado == 0)
        E().blnErrorOrden = true;
    return guardar;
}

Coleccion TuberiaSecuencialBD::ConstruirColBeneficiario(cImportSecuencial &motor)
{
    Usar(motor);
    return ConOrigen("cImportSecuencial.ConstruirColBeneficiario", [&] { return TuberiaBeneficiario::Registro(*this); });
}

Coleccion &TuberiaSecuencialBD::ModificarColBeneficiarioCuenta(cImportSecuencial &motor, Coleccion &colbeneficiario)
{
    Usar(motor);
    return TuberiaBeneficiario::Refrescar(*this, colbeneficiario);
}

// ---- Orders.

void TuberiaSecuencialBD::ComprobarTypeOrden(cImportSecuencial &motor)
{
    Usar(motor);
    EstadoSecuencial &e = E();
    TipoOrdenSecuencial &o = e.tOrden;
    mUltimoFalloOrden.clear();
    try {
        mClaseOrden = Clase();
        // The goods' country given as a customs code.
        if ((mClaseOrden & (TuberiaOrden::Transfronterizo | TuberiaOrden::Especial)) != 0 &&
            !o.strPaisDGA.trimmed().isEmpty() && o.strPaisMercancia.isEmpty())
            o.strPaisMercancia = CPaisesDb().GetISOPais(o.strPaisDGA);
        TuberiaOrden::Comprobar(*this);
    } catch (const ErrorApp &error) {
        if (EsErrorBaseDatos(error))
            throw;
        // Stored erroneous, and counted so.
        o.intEstado = 0;
        e.blnErrorOrden = true;
        Documento(mUltimoFalloOrden);
    }
    if (OtraRemesa(mClaseOrden))
        e.mlngIdRemesa = 0;
}

bool TuberiaSecuencialBD::OtraRemesa(unsigned clase) const
{
    const QString &tipo = E().mstrTipoRemesa;
    return ((clase & TuberiaOrden::Transfronterizo) != 0 && tipo != u'2' && tipo != u'6') ||
           ((clase & TuberiaOrden::Especial) != 0 && tipo != u'3' && tipo != u'7');
}

bool TuberiaSecuencialBD::PuntoGuardadoDocumento(cImportSecuencial &motor)
{
    Usar(motor);
    const EstadoSecuencial &e = E();
    if (e.mlngIdRemesa == 0)
        return true;
    // An amount the checks cut to 10 whole digits may change the order's kind.
    constexpr qint64 kDiezEnteros = 10'000'000'000LL * 100;
    if (e.tOrden.curImporte >= kDiezEnteros || e.tOrden.curImporte <= -kDiezEnteros)
        return true;
    try {
        return OtraRemesa(Clase());
    } catch (const ErrorApp &) {
        return true; // the saving fails on it before it writes anything
    }
}

qint64 TuberiaSecuencialBD::InsertarOrden(cImportSecuencial &motor)
{
    Usar(motor);
    EstadoSecuencial &e = E();
    if (e.mlngIdRemesa == 0) {
        // Its remittance could not be stored (no name once filtered, or a product the
        // user may not use): an order without remittance is none.
        Documento(QStringLiteral("No se ha podido guardar la remesa del pago, no se importará."));
        e.blnErrorOrden = true;
        return 0;
    }
    return COrdenesDB().UpdateOrdenImport(ConstruirColOrden(motor));
}

Coleccion TuberiaSecuencialBD::ConstruirColOrden(cImportSecuencial &motor)
{
    Usar(motor);
    return TuberiaOrden::Registro(*this);
}
