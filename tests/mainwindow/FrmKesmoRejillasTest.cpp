// The main window's grids: columns by product and their widths, the row selected after a
// load, the order kept by a header sort, and the totals of both views.
#include "support/Capturas.h"
#include "ComunPrincipal.h"
#include "core/GridHelpers.h"
#include "support/TextosEnteros.h"

#include <QScreen>

namespace {

using namespace NodosArbol;

using RejillasPrincipal = PruebaPrincipal;

// Which columns show: (column, shown) for columns 1 to 7 of the order grid.
struct CasoColumnas {
    // One product: the type code passed to Remesa, the key of its product node, the visibility of
    // order-grid columns 1 to 7, and the capture name (null means no capture).
    const char *tipo;
    const char *clave;
    QList<bool> visibles;
    const char *captura;
};

TEST_F(RejillasPrincipal, ColumnsShownByProduct)
{
    const CasoColumnas casos[] = {
        {"1", "NT", {true, true, false, true, true, false, false}, "Principal_OrdenesTransferencia"},
        {"4", "NN", {true, true, false, true, true, false, false}, nullptr},
        {"5", "NC", {true, true, true, false, true, false, false}, "Principal_OrdenesCheque"},
        {"6", "TC", {true, true, true, false, true, false, false}, nullptr},
        {"8", "NP", {true, true, true, false, true, true, false}, "Principal_OrdenesPagare"},
    };
    QList<qint64> remesas;
    // Each remittance gets three orders in states 1, 2 and 3. The first order's last argument is
    // false for types "5", "6" and "8" and true otherwise, because qstrcmp returns non-zero when
    // the strings differ.
    for (const auto &c : casos)
        remesas << Remesa(QStringLiteral("Remesa %1").arg(QLatin1String(c.tipo)), c.tipo,
                          {Orden(123456, 1, QStringLiteral("ANA"), qstrcmp(c.tipo, "5") && qstrcmp(c.tipo, "6") &&
                                                                       qstrcmp(c.tipo, "8")),
                           Orden(5000, 2, QStringLiteral("LUIS GARCÍA"), false), Orden(1, 3)});
    Recargar();

    // The remittance list: "F. Proceso" never shows.
    Clic(Nodo("NT"));
    // Visibility of columns 1 to 6 of the remittance grid: columns 3, 5 and 6 are hidden.
    const QList<bool> remesasVisibles = {true, true, false, true, false, false};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(!Rejilla(0)->ColHidden(c), remesasVisibles[c - 1]) << "remesas " << c;
    EXPECT_TRUE(Rejilla(0)->GetText(2, 0).startsWith(QStringLiteral("Descripción")));
    Capturas::Guardar(principal, "Principal_Remesas");
    EXPECT_EQ(TextosCortados(principal), QStringList());

    for (int i = 0; i < int(std::size(casos)); ++i) {
        const CasoColumnas &c = casos[i];
        // remesas[i] belongs to casos[i], since both were filled in the same order. The node key
        // is the product key followed by the remittance id.
        Clic(Nodo(QString::fromLatin1(c.clave) + QString::number(remesas[i])));
        ASSERT_EQ(Rejilla(1)->MaxRows(), 3) << c.clave;
        for (int col = 1; col <= 7; ++col)
            EXPECT_EQ(!Rejilla(1)->ColHidden(col), c.visibles[col - 1]) << c.clave << " columna " << col;
        EXPECT_EQ(TextosCortados(principal), QStringList()) << c.clave;
        if (c.captura)
            Capturas::Guardar(principal, c.captura);
    }
    // These headers belong to the last case shown, product "8".
    EXPECT_EQ(Rejilla(1)->GetText(6, 0), QStringLiteral("Fecha Vto."));
    EXPECT_EQ(Rejilla(1)->GetText(4, 0), QStringLiteral("Cuenta"));
}

TEST_F(RejillasPrincipal, ColumnWidthsFollowTheGridWidth)
{
    const qint64 rem = Remesa(QStringLiteral("Abril"), "1", {Orden(100)});
    Recargar();
    Clic(Nodo(QStringLiteral("NT%1").arg(rem)));
    // Twips of a column against its table width times the grid's width over the design
    // width (one pixel of rounding).
    const auto proporcional = [](vaSpread *g, int col, int tabla, int diseno) {
        const int ancho = g->width() * 15;
        EXPECT_NEAR(g->ColWidthTwips(col), double(tabla) * ancho / diseno, 15.0) << "columna " << col;
    };
    // Two window widths check that the column widths scale with the grid in both directions.
    for (const int ancho : {1100, 1600}) {
        principal->resize(ancho, 720);
        QCoreApplication::processEvents();
        // Transfers: no column is shrunk even where they exceed the grid.
        proporcional(Rejilla(1), 2, 2945, 8330);
        proporcional(Rejilla(1), 4, 2705, 8330);
        proporcional(Rejilla(1), 5, 2000, 8330);
        EXPECT_EQ(Rejilla(1)->ColWidthTwips(3), 0);
        EXPECT_EQ(Rejilla(1)->ColWidthTwips(6), 0);
    }
}

TEST_F(RejillasPrincipal, OnlyTheRememberedRowIsMarkedAfterALoad)
{
    const struct {
        int filas;
        long recordada;
        int marcada;
    } casos[] = {{3, 5, 1}, {10, 5, 5}, {3, 0, 1}};
    for (const auto &c : casos) {
        // Both tables are emptied so that each case starts with exactly filas remittances under
        // "1", plus ZZ.
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
        QList<Generador::Orden> ordenes;
        for (int i = 1; i <= c.filas; ++i) {
            // Zero-padded names keep the sort by description equal to creation order ("Remesa 09"
            // before "Remesa 10"). Remittance i holds one order of i × 100 cents, so marked row m
            // totals "m,00".
            Remesa(QStringLiteral("Remesa %1").arg(i, 2, 10, QLatin1Char('0')), "1", {Orden(i * 100)});
            ordenes << Orden(i * 100, 1, QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0')));
        }
        // ZZ, under "4", holds filas orders of i × 100 cents each, so the order grid has the same
        // number of rows as the remittance case.
        const qint64 conOrdenes = Remesa(QStringLiteral("ZZ"), "4", ordenes);
        Recargar();

        principal->FijarRowSelRem(c.recordada);
        // The list is loaded directly, so the remembered row set just before it is the one
        // applied.
        principal->Carga_Spr_remesas(QStringLiteral("Transferencias"), QStringLiteral("NACIONALES"));
        EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{c.marcada}) << c.filas << "/" << c.recordada;
        // The stored row is corrected to 1 only when it exceeds the row count. A remembered 0
        // stays 0 even though row 1 is marked.
        EXPECT_EQ(principal->lngRowSelRem(), c.recordada > c.filas ? 1 : c.recordada);
        EXPECT_EQ(Rejilla(0)->ActiveRow(), c.marcada);
        // The totals are those of the marked row's remittance.
        EXPECT_EQ(Totales()[1], QStringLiteral("%1,00").arg(c.marcada)) << c.filas << "/" << c.recordada;
        EXPECT_EQ(Totales()[3], QStringLiteral("%1,00").arg(c.marcada));

        principal->FijarRowSelOrd(c.recordada);
        Clic(Nodo(QStringLiteral("NN%1").arg(conOrdenes)));
        EXPECT_EQ(Rejilla(1)->FilasMarcadas(), QList<int>{c.marcada}) << c.filas << "/" << c.recordada;
        EXPECT_EQ(principal->lngRowSelOrd(), c.recordada > c.filas ? 1 : c.recordada);
        EXPECT_EQ(Rejilla(1)->ActiveRow(), c.marcada);
    }
}

TEST_F(RejillasPrincipal, AHeaderSortedOrderListKeepsItsOrderAcrossReloads)
{
    const qint64 rem = Remesa(QStringLiteral("Abril"), "1",
                              {Orden(300, 1, QStringLiteral("B")), Orden(100, 1, QStringLiteral("C")),
                               Orden(200, 1, QStringLiteral("A"))});
    Recargar();
    Clic(Nodo(QStringLiteral("NT%1").arg(rem)));
    // Reads column 5, the amount, from row 1 to the last row of the order grid.
    const auto importes = [this] {
        QStringList t;
        for (int r = 1; r <= Rejilla(1)->MaxRows(); ++r)
            t << Rejilla(1)->GetText(5, r);
        return t;
    };
    // As a header click sorts: ascending, then descending.
    Globals::OrdenarSpread(Rejilla(1), 5, false);
    principal->Carga_Spr_ordenes();
    EXPECT_EQ(importes(), (QStringList{"1,00", "2,00", "3,00"}));
    Globals::OrdenarSpread(Rejilla(1), 5, false);
    principal->Carga_Spr_ordenes();
    principal->Carga_Spr_ordenes();
    EXPECT_EQ(importes(), (QStringList{"3,00", "2,00", "1,00"}));
    // The sort direction is shown as a suffix on the header text.
    EXPECT_TRUE(Rejilla(1)->GetText(5, 0).endsWith(QStringLiteral(" - DESC")));
}

TEST_F(RejillasPrincipal, TotalsAreExactInBothViews)
{
    // 0,10 and 0,20 in each state: a binary sum would not give 0,30 or 0,60.
    const qint64 rem = Remesa(QStringLiteral("Céntimos"), "1",
                              {Orden(10, 1), Orden(20, 1), Orden(10, 2), Orden(20, 2), Orden(10, 3), Orden(20, 3)});
    Remesa(QStringLiteral("Vacía"), "1");
    Recargar();
    // Six orders total 0,90. The two in state 1 make 0,30, and the other four are the last count.
    const QStringList esperados = {"6", "0,90", "2", "0,30", "4"};
    // The remittance view: row 1 in focus.
    EXPECT_EQ(Totales(), esperados);
    Clic(Nodo(QStringLiteral("NT%1").arg(rem)));
    EXPECT_EQ(Totales(), esperados);
    // Empty remittance, empty product.
    Clic(Nodo(QStringLiteral("NT%1").arg(rem + 1)));
    EXPECT_EQ(Totales(), (QStringList{"0", "0,00", "0", "0,00", "0"}));
    Clic(Nodo("NN"));
    EXPECT_EQ(Totales(), (QStringList{"0", "0,00", "0", "0,00", "0"}));
}

TEST_F(RejillasPrincipal, TheLoadSortsTheFirstProductsRemittancesAfresh)
{
    Remesa(QStringLiteral("beta"), "1");
    const qint64 alfa = Remesa(QStringLiteral("Alfa"), "1", {Orden(700), Orden(100, 2)});
    Recargar();
    // The first load sorts the list ascending by Descripción, so "Alfa" comes before "beta" and
    // the header carries " - ASC".
    EXPECT_EQ(Rejilla(0)->GetText(2, 0), QStringLiteral("Descripción - ASC"));
    EXPECT_EQ(Rejilla(0)->GetText(2, 1), QStringLiteral("Alfa"));
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{1});
    EXPECT_EQ(principal->mlngIdRemesa(), alfa);
    // Alfa's totals are 700 + 100 cents, "8,00", and its state-1 order alone is "7,00". lblRemSel
    // keeps "Remesas" because the list view is showing.
    EXPECT_EQ(Totales(), (QStringList{"2", "8,00", "1", "7,00", "1"}));
    EXPECT_EQ(Texto("lblRemSel"), QStringLiteral("Remesas"));
}

} // namespace
