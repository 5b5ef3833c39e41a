// The orders report's request: the remittances selected, the query of the operation, the
// state condition, the columns shown and the run-time texts.
#include "reports/CInformes.h"

#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "core/ValoresSQL.h"
#include "platform/VistaPrevia.h"
#include "platform/vaSpread.h"
#include "reports/ActRptOrdenes.h"

namespace {

// The order states the three ticks ask for; "" for every state (all three, or none,
// which the window refuses before asking).
QString CondicionEstado(int iActivos, int iDesactivados, int iErroneos)
{
    const int clave = (iActivos ? 4 : 0) + (iDesactivados ? 2 : 0) + (iErroneos ? 1 : 0);
    switch (clave) {
    case 6: return QStringLiteral(" AND Ordenes.Estado <> 3 AND Ordenes.Estado <> 0");
    case 5: return QStringLiteral(" AND Ordenes.Estado <> 2");
    case 4: return QStringLiteral(" AND Ordenes.Estado = 1");
    case 3: return QStringLiteral(" AND Ordenes.Estado <> 1");
    case 2: return QStringLiteral(" AND Ordenes.Estado = 2");
    case 1: return QStringLiteral(" AND (Ordenes.Estado = 3 OR Ordenes.Estado = 0)");
    default: return QString();
    }
}

// Transfers and payroll carry the beneficiary's account and the charges, and keep an
// order whose account or beneficiary row is gone; cheques and notes carry the maturity
// date and leave out orders without a beneficiary row.
QString Consulta(bool conCuenta)
{
    const QString columnas =
        QStringLiteral("SELECT Remesas.IdRemesa AS IdRemesa, Remesas.Descripcion AS strDescripcion,"
                       " Beneficiarios.Nombre AS strNombre, Ordenes.IdOrden AS strIdOrden,") +
        (conCuenta ? QStringLiteral(" '' AS strFechaVto,") : QStringLiteral(" Ordenes.FechaVto AS strFechaVto,")) +
        QStringLiteral(" Ordenes.Importe AS dblImporte, Ordenes.Referencia16 AS strNFactura,"
                       " Ordenes.Referencia12 AS strReferencia, Remesas.IdTipoProducto AS strFormaPago,"
                       " Beneficiarios.CifBeneficiario AS strIdBenef, Ordenes.Observaciones AS strObservaciones,") +
        (conCuenta ? QStringLiteral(" Cuentas_Beneficiario.Cuenta AS Cuenta, Ordenes.Gastos AS Gastos,")
                   : QStringLiteral(" '' AS Cuenta, '' AS Gastos,")) +
        QStringLiteral(" Remesas.IdTipoProducto AS IdTipoProducto");
    const QString origen =
        conCuenta ? QStringLiteral(" FROM Ordenes INNER JOIN Remesas ON Remesas.IdRemesa = Ordenes.IdRemesa"
                                   " LEFT JOIN Cuentas_Beneficiario ON Cuentas_Beneficiario.IdCuenta = Ordenes.IdCuenta"
                                   " LEFT JOIN Beneficiarios ON Beneficiarios.IdBeneficiario = Ordenes.IdBeneficiario")
                  : QStringLiteral(" FROM Ordenes INNER JOIN Remesas ON Remesas.IdRemesa = Ordenes.IdRemesa"
                                   " INNER JOIN Beneficiarios ON Beneficiarios.IdBeneficiario = Ordenes.IdBeneficiario");
    // The remittances come as one bound list ",12,15,31,": any number of them, where a
    // list of placeholders would meet the engine's limit on parameters.
    return columnas + origen + QStringLiteral(" WHERE instr(?, ',' || Ordenes.IdRemesa || ',') > 0");
}

} // namespace

int CInformes::intGetInfOrdenesRemesasActRpt(int iTodas, int iActivos, int iDesactivados, int iErroneos,
                                             vaSpread *SprRemesas, const QString &strOperacion)
{
    Q_UNUSED(iTodas)
    return ConOrigen(" CInforme.intGetInfOrdenesRemesasActRpt ", [&] {
        QStringList remesas;
        for (const int fila : SprRemesas->FilasMarcadas())
            remesas << QString::number(ValoresSQL::Id(SprRemesas->GetText(4, fila)));
        if (remesas.isEmpty())
            throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida (ninguna remesa)."));

        long titulo = 0;
        if (strOperacion == u"1")
            titulo = 11239;
        else if (strOperacion == u"2")
            titulo = 11356;
        else if (strOperacion == u"3")
            titulo = 11237;
        else if (strOperacion == u"4")
            titulo = 11238;
        else
            throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida (operación '%1').")
                                  .arg(strOperacion));

        ActRptOrdenes informe;
        const bool conCuenta = titulo == 11239 || titulo == 11356;
        const auto visible = [&](const char *control, bool v) {
            informe.Control(QString::fromLatin1(control)).visible = v;
        };
        visible("fldGasto", conCuenta);
        visible("fldCuenta", conCuenta);
        visible("fldIdBenef", !conCuenta);
        if (conCuenta) {
            informe.FijarTextos({
                {"Label1", LoadResString(10589)},
                {"lblNFactura", LoadResString(10588)},
            });
            visible("fldNFactura", false);
        }
        // Rows by product, remittance and beneficiary: two remittances of one description
        // print as two groups of their own.
        informe.FijarOrigen(Consulta(conCuenta) + CondicionEstado(iActivos, iDesactivados, iErroneos) +
                                QStringLiteral(" ORDER BY Remesas.IdTipoProducto, Remesas.Descripcion,"
                                               " Remesas.IdRemesa, Beneficiarios.Nombre, Ordenes.IdOrden"),
                            {u',' + remesas.join(u',') + u','});
        informe.Seccion(QStringLiteral("GroupHeader1")).ruptura = QStringLiteral("IdRemesa");

        const QString textoTitulo = LoadResString(titulo);
        informe.tag = textoTitulo;
        informe.FijarTextos({
            {"lblTitulo", textoTitulo},
            {"lblRemesas", LoadResString(10640)},
            {"lblNombreBeneficiario", LoadResString(10074) + u' ' + LoadResString(10038)},
            {"lblObservacion", LoadResString(11251)},
            {"lblImporteEuros", LoadResString(10590)},
            {"lblNDocPts", LoadResString(10592)},
            {"lblTotalImportes", LoadResString(10591)},
            {"lblFechaVto", LoadResString(10791)},
            {"lblFecha", LoadResString(10662)},
            {"lblPagina", LoadResString(10663)},
            {"Lblde", LoadResString(10819)},
        });
        // The maturity date is the promissory notes' alone.
        if (titulo != 11238) {
            visible("lblFechaVto", false);
            visible("fldFechaVto", false);
        }
        VistaPrevia::Mostrar(informe.Ejecutar());
        return 0;
    });
}
