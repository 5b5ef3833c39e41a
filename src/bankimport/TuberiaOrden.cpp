#include "bankimport/TuberiaOrden.h"

#include "bankimport/FalloConsulta.h"
#include "bankimport/PoliticaImportacion.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/TextoSQL.h"
#include "export/TablaFiltro.h"
#include "orders/FechasOrden.h"
#include "platform/Reloj.h"

#include <optional>

namespace TuberiaOrden {
namespace {

// What a step looks at: the order, the policy, today, and the limits read once when
// first needed.
class DatosPaso {
public:
    DatosPaso(TipoOrden &orden, PoliticaImportacion &p) : orden(orden), p(p) {}

    // Asked of the clock only by the date steps.
    QDate Hoy()
    {
        if (!mHoy.isValid())
            mHoy = Reloj::Hoy();
        return mHoy;
    }

    qint64 MaximoNomina()
    {
        if (!mNomina)
            mNomina = Importe::DeLimiteINI(Globals::g.gstrValorMaximoNomina, "Valor Maximo Nomina");
        return *mNomina;
    }
    qint64 MaximoTransfronterizo()
    {
        if (!mTransfronterizo)
            mTransfronterizo =
                Importe::DeLimiteINI(Globals::g.gstrValorMaximoTransfronterizo, "Valor Maximo Transfronterizo");
        return *mTransfronterizo;
    }
    // A country the countries table does not know. The rule shows its own failure; in a
    // run that failure ends the run instead of passing for an unknown country.
    bool PaisDesconocido(const QString &pais) const
    {
        bool fallo = false;
        const qint16 tipo = CBeneficiariosCtrl().ObtenerTipoCuenta(pais, &fallo);
        FalloConsulta::Comprobar(fallo, (QByteArray(p.Motor()) + ".ComprobarTypeOrden").constData());
        return tipo == TipoCuenta::Ninguna;
    }
    bool GastosEntre(std::initializer_list<Gastos> codigos)
    {
        const QString gastos = p.GastosComparados(orden.strGastos);
        for (const Gastos g : codigos)
            if (gastos == p.CodigoGastos(g))
                return true;
        return false;
    }

    TipoOrden &orden;
    PoliticaImportacion &p;

private:
    QDate mHoy;
    std::optional<qint64> mNomina;
    std::optional<qint64> mTransfronterizo;
};

bool EsUnoDe(const QString &valor, std::initializer_list<const char *> validos)
{
    for (const char *v : validos)
        if (valor == QLatin1String(v))
            return true;
    return false;
}

// Six digits once trimmed and without its dots: "12.34.56" is a good code.
bool CodigoEstadisticoValido(const QString &codigo)
{
    const QString c = codigo.trimmed().remove(u'.');
    return c.size() == 6 && Tools::blnSoloDigitos(c);
}

// Cents of 10 whole digits and more.
constexpr qint64 kDiezEnteros = 10'000'000'000LL * 100;

struct Paso {
    unsigned clases;   // the kinds of order it applies to
    bool siNoAnterior; // runs only when the step before it did not fail
    bool (*falla)(DatosPaso &);
    Fallo fallo;
    bool erronea;                 // marks the order erroneous; otherwise a warning
    void (*arreglo)(DatosPaso &); // the repair that goes with the failure, if any
};

const Paso kPasos[] = {
    // Promissory notes: due date.
    {Pagare, false, [](DatosPaso &c) { return c.orden.datFechaVto.isNull(); }, Fallo::FechaVtoVacia, true,
     [](DatosPaso &c) { c.orden.datFechaVto = c.Hoy(); }},
    {Pagare, true, [](DatosPaso &c) { return c.orden.datFechaVto < c.Hoy(); }, Fallo::FechaVtoPasada, true, nullptr},
    // Cheque date of national cheques and promissory notes.
    {ChequeNacional | Pagare, false, [](DatosPaso &c) { return !c.orden.datFechaTalon.isValid(); },
     Fallo::FechaTalon, false, [](DatosPaso &c) { c.orden.datFechaTalon = c.Hoy(); }},
    // The last 10 whole digits stay, the cents with them.
    {ImporteAcotado, false,
     [](DatosPaso &c) { return c.orden.curImporte >= kDiezEnteros || c.orden.curImporte <= -kDiezEnteros; },
     Fallo::ImporteGrande, true, [](DatosPaso &c) { c.orden.curImporte %= kDiezEnteros; }},
    {Todas, false, [](DatosPaso &c) { return c.orden.curImporte == 0; }, Fallo::ImporteCero, true, nullptr},
    // Payroll: the limit itself is already too much.
    {Nomina, false, [](DatosPaso &c) { return c.orden.curImporte >= c.MaximoNomina(); }, Fallo::MaximoNomina, true,
     nullptr},
    {Nomina, false, [](DatosPaso &c) { return c.orden.strGastos != c.p.CodigoGastos(Gastos::Ordenante); },
     Fallo::GastosNomina, false, [](DatosPaso &c) { c.orden.strGastos = c.p.CodigoGastos(Gastos::Ordenante); }},
    {ConceptoNacional, false, [](DatosPaso &c) { return !EsUnoDe(c.orden.strConcepto, {"1", "8", "9"}); },
     Fallo::Concepto, true, nullptr},
    // Cross-border: up to the limit.
    {Transfronterizo, false, [](DatosPaso &c) { return c.orden.curImporte < 0; }, Fallo::Negativo, true, nullptr},
    {Transfronterizo, false, [](DatosPaso &c) { return c.orden.curImporte > c.MaximoTransfronterizo(); },
     Fallo::MaximoTransfronterizo, true, nullptr},
    // Special: above the limit, with the foreign payment's data.
    {Especial, false, [](DatosPaso &c) { return c.orden.curImporte < 0; }, Fallo::Negativo, true, nullptr},
    {Especial, false, [](DatosPaso &c) { return c.orden.curImporte <= c.MaximoTransfronterizo(); },
     Fallo::MinimoEspecial, true, nullptr},
    {Especial, false, [](DatosPaso &c) { return c.orden.strConceptoPagoExterior.isEmpty(); },
     Fallo::ConceptoExterior, true, nullptr},
    {Especial, false, [](DatosPaso &c) { return !CodigoEstadisticoValido(c.orden.strCodigoEstadistico); },
     Fallo::CodigoEstadistico, true, nullptr},
    {Especial, false, [](DatosPaso &c) { return c.orden.strPaisMercancia.trimmed().isEmpty(); },
     Fallo::PaisMercanciaFalta, true, nullptr},
    {Especial, true, [](DatosPaso &c) { return c.PaisDesconocido(c.orden.strPaisMercancia.trimmed().left(2)); },
     Fallo::PaisMercanciaDesconocido, true, nullptr},
    {Especial, false, [](DatosPaso &c) { return c.p.IndicadorFalta(c.orden.strIndicadorEstado); },
     Fallo::IndicadorFalta, true, nullptr},
    {Especial, true, [](DatosPaso &c) { return !c.p.IndicadorValido(c.orden.strIndicadorEstado.trimmed()); },
     Fallo::IndicadorInvalido, true, nullptr},
    // Charges of transfers.
    {TransferenciaNacional, false,
     [](DatosPaso &c) { return !c.GastosEntre({Gastos::Ordenante, Gastos::Beneficiario}); },
     Fallo::GastosTransferencia, true,
     [](DatosPaso &c) { c.orden.strGastos = c.p.CodigoGastos(Gastos::Ordenante); }},
    {TransferenciaExterior, false,
     [](DatosPaso &c) { return !c.GastosEntre({Gastos::Ordenante, Gastos::Beneficiario, Gastos::Compartidos}); },
     Fallo::GastosExterior, true, [](DatosPaso &c) { c.orden.strGastos = c.p.CodigoGastos(Gastos::Compartidos); }},
};

} // namespace

void Comprobar(PoliticaImportacion &p)
{
    TipoOrden &orden = p.BuferOrden();
    const unsigned clases = p.ClaseOrden();
    DatosPaso c(orden, p);
    bool fallaAnterior = false;
    for (const Paso &paso : kPasos) {
        if ((paso.clases & clases) == 0 || (paso.siNoAnterior && fallaAnterior)) {
            fallaAnterior = false;
            continue;
        }
        fallaAnterior = paso.falla(c);
        if (!fallaAnterior)
            continue;
        if (paso.arreglo)
            paso.arreglo(c);
        if (paso.erronea)
            orden.intEstado = 0;
        p.IncidenciaOrden(paso.fallo, paso.erronea);
    }
}

Coleccion Registro(PoliticaImportacion &p)
{
    const TipoOrden &o = p.BuferOrden();
    const TablaFiltro &f = p.FiltroTextos();
    // A text of blanks is no empty text: it is stored empty, not Null.
    const auto texto = [&f](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(f.Aplicar(s.trimmed())); };
    const auto fecha = [](const QDate &d) { return d.isNull() ? QVariant() : QVariant(FechasOrden::ISO(d)); };
    const auto id = [](qint64 n) { return n == 0 ? QVariant() : QVariant(QString::number(n)); };
    return Coleccion{
        {QStringLiteral("CodOrden"), QStringLiteral("0")},
        {QStringLiteral("CodRemesa"), o.lngIdRemesa},
        {QStringLiteral("IdBenef"), id(o.lngIdBeneficiario)},
        {QStringLiteral("Fecha"), fecha(o.datFechaVto)},
        {QStringLiteral("Importe"), p.ImporteRegistro()},
        {QStringLiteral("MotivoPago"), o.strConcepto},
        {QStringLiteral("Gastos"), p.GastosRegistro()},
        {QStringLiteral("Observaciones"), texto(o.strObservaciones)},
        {QStringLiteral("FechaTalon"), fecha(o.datFechaTalon)},
        {QStringLiteral("Estado"), int(o.intEstado)},
        {QStringLiteral("Referencia12"), texto(o.strReferencia12)},
        {QStringLiteral("Referencia16"), texto(o.strReferencia16)},
        {QStringLiteral("IndicadorEstado"), p.IndicadorRegistro()},
        {QStringLiteral("CodigoEstadistico"), texto(o.strCodigoEstadistico)},
        {QStringLiteral("PaisMercancia"), texto(o.strPaisMercancia)},
        {QStringLiteral("ConceptoPagoExterior"), texto(o.strConceptoPagoExterior)},
        {QStringLiteral("IdCuenta"), p.IdCuentaRegistro()},
    };
}

} // namespace TuberiaOrden
