// The checks every imported order passes before it is stored: one table of steps, run in
// its fixed order. A failed step never turns the order away: it reports its code and
// either marks the order erroneous or only warns; some repair a value first.
#include "export/CExportImport.h"

#include "bankimport/FalloConsulta.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/TextoSQL.h"
#include "platform/Reloj.h"

#include <optional>

namespace {

// What a step looks at: the order, today, and the limits read once when first needed.
class DatosPaso {
public:
    explicit DatosPaso(TipoOrden &orden) : orden(orden) {}

    // Today, read when a step first needs it: most products check no date, and a run
    // checks every order of a large file.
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
    static bool PaisDesconocido(const QString &pais)
    {
        bool fallo = false;
        const qint16 tipo = CBeneficiariosCtrl().ObtenerTipoCuenta(pais, &fallo);
        FalloConsulta::Comprobar(fallo, "CExportImport.ComprobarTypeOrden");
        return tipo == TipoCuenta::Ninguna;
    }

    TipoOrden &orden;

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

struct Paso {
    const char *tipos; // the product types it applies to
    bool siNoAnterior; // runs only when the step before it did not fail
    bool (*falla)(DatosPaso &);
    int codigo;
    bool erronea;             // marks the order erroneous; otherwise a warning
    void (*arreglo)(DatosPaso &); // the repair that goes with the failure, if any
};

const Paso kPasos[] = {
    // Promissory notes: due date.
    {"8", false, [](DatosPaso &c) { return c.orden.datFechaVto.isNull(); }, 1, true,
     [](DatosPaso &c) { c.orden.datFechaVto = c.Hoy(); }},
    {"8", true, [](DatosPaso &c) { return c.orden.datFechaVto < c.Hoy(); }, 2, true, nullptr},
    // Cheque date of national cheques and promissory notes.
    {"58", false, [](DatosPaso &c) { return !c.orden.datFechaTalon.isValid(); }, 50, false,
     [](DatosPaso &c) { c.orden.datFechaTalon = c.Hoy(); }},
    {"12345678", false, [](DatosPaso &c) { return c.orden.curImporte == 0; }, 3, true, nullptr},
    // Payroll: the limit itself is already too much.
    {"4", false, [](DatosPaso &c) { return c.orden.curImporte >= c.MaximoNomina(); }, 4, true, nullptr},
    {"4", false, [](DatosPaso &c) { return c.orden.strGastos != QLatin1String("1"); }, 61, false,
     [](DatosPaso &c) { c.orden.strGastos = QStringLiteral("1"); }},
    {"14", false, [](DatosPaso &c) { return !EsUnoDe(c.orden.strConcepto, {"1", "8", "9"}); }, 53, true, nullptr},
    // Cross-border: up to the limit.
    {"26", false, [](DatosPaso &c) { return c.orden.curImporte < 0; }, 5, true, nullptr},
    {"26", false, [](DatosPaso &c) { return c.orden.curImporte > c.MaximoTransfronterizo(); }, 57, true, nullptr},
    // Special: above the limit, with the foreign payment's data.
    {"37", false, [](DatosPaso &c) { return c.orden.curImporte < 0; }, 5, true, nullptr},
    {"37", false, [](DatosPaso &c) { return c.orden.curImporte <= c.MaximoTransfronterizo(); }, 58, true, nullptr},
    {"37", false, [](DatosPaso &c) { return c.orden.strConceptoPagoExterior.isEmpty(); }, 6, true, nullptr},
    {"37", false, [](DatosPaso &c) { return !CodigoEstadisticoValido(c.orden.strCodigoEstadistico); }, 7, true,
     nullptr},
    {"37", false, [](DatosPaso &c) { return c.orden.strPaisMercancia.trimmed().isEmpty(); }, 8, true, nullptr},
    {"37", true, [](DatosPaso &c) { return DatosPaso::PaisDesconocido(c.orden.strPaisMercancia.trimmed().left(2)); },
     59, true, nullptr},
    {"37", false, [](DatosPaso &c) { return c.orden.strIndicadorEstado.trimmed().isEmpty(); }, 9, true, nullptr},
    {"37", true, [](DatosPaso &c) { return !EsUnoDe(c.orden.strIndicadorEstado.trimmed(), {"01", "02"}); }, 60,
     true, nullptr},
    // Charges of transfers.
    {"1", false, [](DatosPaso &c) { return !EsUnoDe(c.orden.strGastos, {"1", "2"}); }, 61, true,
     [](DatosPaso &c) { c.orden.strGastos = QStringLiteral("1"); }},
    {"23", false, [](DatosPaso &c) { return !EsUnoDe(c.orden.strGastos, {"1", "2", "3"}); }, 62, true,
     [](DatosPaso &c) { c.orden.strGastos = QStringLiteral("3"); }},
};

} // namespace

bool CExportImport::ComprobarTypeOrden()
{
    const QString &tipo = tRemesa.strTipoProducto;
    DatosPaso c(tOrden);
    bool fallaAnterior = false;
    for (const Paso &p : kPasos) {
        if (tipo.size() != 1 || !QString::fromLatin1(p.tipos).contains(tipo)) {
            fallaAnterior = false;
            continue;
        }
        if (p.siNoAnterior && fallaAnterior) {
            fallaAnterior = false;
            continue;
        }
        fallaAnterior = p.falla(c);
        if (!fallaAnterior)
            continue;
        if (p.arreglo)
            p.arreglo(c);
        if (p.erronea)
            tOrden.intEstado = 0;
        mImp.mintError = p.codigo;
        Rellena_strErrores(mImp.mintError);
    }
    return true;
}
