// The orders report of 10,000 orders in 20 remittances, its query run, laid out and
// written as a PDF file, against bare QPainter drawing of the same texts at the same
// places on the same number of pages into a PDF file, measured in the same run.
#include "BenchComun.h"

#include "core/cConexion.h"
#include "platform/PaginasInforme.h"
#include "platform/VistaPrevia.h"
#include "platform/vaSpread.h"
#include "reports/CInformes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// Times the orders report for 20 remittances of 500 orders, written to PDF, against drawing only
// its texts with QPainter into another PDF. Datos stores the data. PreviaPDF is installed as the
// preview, so each report run writes its PDF and keeps its laid-out pages, and one first run
// supplies those pages to Desnudo. Three alternating rounds follow. The run is then rejected
// unless every order produced an amount line and the report file is not empty.
constexpr int kRemesas = 20;
constexpr int kOrdenesPorRemesa = 500;
constexpr int kBeneficiarios = 1000;

// The preview of the benchmark writes the report to a PDF file and keeps the pages.
class PreviaPDF : public VistaPrevia::IVistaPrevia {
public:
    QString ruta;
    InformeMaquetado ultimo;
    // The report hands its laid-out pages here. They are kept for the baseline and written to
    // ruta, which main sets before installing the preview; a failed write aborts, so no timing is
    // ever reported for it.
    void Mostrar(QWidget *, const InformeMaquetado &informe) override
    {
        ultimo = informe;
        if (!PaginasInforme::EscribirPDF(informe, ruta))
            std::abort();
    }
};

void Datos()
{
    cConexion &cn = gConexion();
    Transaccion t(cn);
    for (int b = 1; b <= kBeneficiarios; ++b) {
        cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, Pais) VALUES (?, ?, ?, 'ES')"),
                   false, {QStringLiteral("B%1").arg(b, 8, 10, QChar(u'0')),
                           QStringLiteral("BENEFICIARIO NUMERO %1 S.L.").arg(b), QStringLiteral("Madrid")});
        // The account takes b itself as its beneficiary id, so the beneficiaries must get ids 1 to
        // kBeneficiarios in order. The orders below rely on the same numbering for the account
        // ids.
        cn.Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Pais) VALUES (?, ?, 'ES')"),
                   false, {b, QStringLiteral("ES91210004184502%1").arg(b, 8, 10, QChar(u'0'))});
    }
    for (int r = 1; r <= kRemesas; ++r) {
        cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES (?, '2026-01-01', '1')"),
                   false, {QStringLiteral("Remesa de pagos %1").arg(r)});
        const qint64 remesa = cn.UltimoId();
        for (int o = 0; o < kOrdenesPorRemesa; ++o) {
            // Remittance r starts at beneficiary (r·500) mod 1000 + 1. Remittance 1 uses 501 to
            // 1000, remittance 2 uses 1 to 500, and so on alternately.
            const int b = (r * kOrdenesPorRemesa + o) % kBeneficiarios + 1;
            cn.Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Gastos,"
                                      " Observaciones, Estado) VALUES (?, ?, ?, ?, ?, ?, 1)"),
                       false, {remesa, b, b, qint64(100 + (o * 7919) % 9999999), QString::number(o % 3 + 1),
                               QStringLiteral("Factura %1 del mes").arg(o)});
        }
    }
    t.Confirmar();
}

// Every text of the pages at its place, drawn with its font and nothing else.
void Desnudo(const InformeMaquetado &m, const QString &ruta)
{
    QPdfWriter pdf(ruta);
    pdf.setPageLayout(PaginasInforme::Diseno(m));
    pdf.setResolution(1440);
    QPainter p(&pdf);
    QFont actual;
    QString clave;
    for (int i = 0; i < m.paginas.size(); ++i) {
        // The writer starts with a page open, so a new page is needed only from the second page
        // on.
        if (i > 0)
            pdf.newPage();
        for (const ElementoInforme &e : m.paginas[i].elementos) {
            if (e.tipo != ElementoInforme::Tipo::Texto)
                continue;
            // The font is rebuilt only when this key differs from the previous text's key, not
            // once per text.
            const QString k = QStringLiteral("%1|%2").arg(e.puntos).arg(e.negrita);
            if (k != clave) {
                clave = k;
                p.setFont(PaginasInforme::Letra(e.fuente, e.puntos, e.negrita));
            }
            // Each element's alignment gets AlignTop added, and TextDontClip keeps any text that
            // runs past its rectangle.
            p.drawText(e.rect, int(e.alineacion | Qt::AlignTop) | Qt::TextDontClip, e.texto);
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Bench::Entorno entorno;
    Datos();
    PreviaPDF previa;
    previa.ruta = QDir(entorno.Carpeta()).filePath(QStringLiteral("informe.pdf"));
    VistaPrevia::Instalar(&previa);

    vaSpread grid;
    grid.SetMaxCols(4);
    // One grid row per remittance, with its id in column 4; the selection then spans every row of
    // the grid that the report call receives.
    for (const Coleccion &f : gConexion().Consultar(QStringLiteral("SELECT IdRemesa FROM Remesas ORDER BY IdRemesa")))
        grid.SetText(4, grid.AgregarFila(), f.Texto(QStringLiteral("IdRemesa")));
    grid.SetSelection(-1, 1, -1, grid.MaxRows());

    // The pages the baseline draws: those of the report itself.
    CInformes().intGetInfOrdenesRemesasActRpt(0, 1, 1, 1, &grid, QStringLiteral("1"));
    const InformeMaquetado paginas = previa.ultimo;
    const QString rutaDesnuda = QDir(entorno.Carpeta()).filePath(QStringLiteral("desnudo.pdf"));

    double informe = 0, desnudo = 0;
    Bench::Alternar(
        3, [&] { CInformes().intGetInfOrdenesRemesasActRpt(0, 1, 1, 1, &grid, QStringLiteral("1")); },
        [&] { Desnudo(paginas, rutaDesnuda); }, informe, desnudo);
    // Removes the pointer to the local preview before that preview goes out of scope.
    VistaPrevia::Instalar(nullptr);
    int lineas = 0;
    // Each order should give one fldImporteEuros element, 10,000 in all.
    for (const PaginaInforme &p : paginas.paginas)
        for (const ElementoInforme &e : p.elementos)
            lineas += e.control == u"fldImporteEuros";
    if (lineas != kRemesas * kOrdenesPorRemesa || QFileInfo(previa.ruta).size() == 0) {
        std::fprintf(stderr, "report incomplete: %d amount lines\n", lineas);
        return 1;
    }
    Bench::Informar("report", "report", informe, "baseline", desnudo);
    return 0;
}
