// The loaders that show remittances in other windows, in a Spanish locale: the main
// window's remittance grid with its history mark, the totals labels, the export's and
// report's pick list.
#include "support/LocaleEspanol.h"
#include "ComunRemesas.h"

#include "core/ErrorApp.h"
#include "mainwindow/frmKesmo.h"
#include "platform/vaSpread.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/CRemesasCtrl.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using Tipo = vaSpread::TipoCelda;

// The labels of the main window's totals and its two kinds of list grid.
class VentanaTotales : public QWidget {
public:
    // Labels named as the loaders look them up by objectName, plus the two grids they fill.
    VentanaTotales()
    {
        for (const char *n : {"lblNumOrdenes", "lblImporteTotal", "lblTotalAct", "lblimporteTotalActivadas",
                              "lblTotalDesac"}) {
            auto *l = new QLabel(this);
            l->setObjectName(QString::fromLatin1(n));
        }
        // The remittance grid as the main window sets it up.
        remesas = new vaSpread(this);
        // Column 1 holds the history mark as a picture, 3 the issue date, 4 the amount with two
        // decimals and 6 the key with none.
        remesas->SetMaxCols(6);
        remesas->SetTipoColumna(1, Tipo::Imagen);
        remesas->SetTipoColumna(3, Tipo::Fecha);
        remesas->SetTipoColumna(4, Tipo::Numero, 2, true);
        remesas->SetTipoColumna(6, Tipo::Numero, 0, false);
        // The pick list's four columns: scope, description, active amount and key.
        lista = new vaSpread(this);
        lista->SetMaxCols(4);
    }
    QString Texto(const char *n) const { return findChild<QLabel *>(QString::fromLatin1(n))->text(); }
    void Fijar(const char *n, const QString &t) { findChild<QLabel *>(QString::fromLatin1(n))->setText(t); }
    QStringList Totales() const
    {
        return {Texto("lblNumOrdenes"), Texto("lblImporteTotal"), Texto("lblTotalAct"),
                Texto("lblimporteTotalActivadas"), Texto("lblTotalDesac")};
    }
    vaSpread *remesas;
    vaSpread *lista;
};

class ListasRemesas : public PruebaRemesas {
protected:
    void SetUp() override
    {
        PruebaRemesas::SetUp();
        benef = Beneficiario(QStringLiteral("Ana"));
    }
    void TearDown() override
    {
        PruebaRemesas::TearDown();
    }
    // Each row as its texts joined by "|", with the mark's picture number first.
    static QStringList Filas(const vaSpread &g)
    {
        QStringList r;
        for (int f = 1; f <= g.MaxRows(); ++f) {
            QStringList celdas;
            for (int c = 1; c <= g.MaxCols(); ++c)
                celdas << (g.TipoColumna(c) == Tipo::Imagen ? QString::number(g.GetImagen(c, f)) : g.GetText(c, f));
            r << celdas.join(u'|');
        }
        return r;
    }
    QStringList CargarRemesas(const QString &producto = QStringLiteral("Transferencias"),
                              const QString &ambito = QStringLiteral("NACIONALES"))
    {
        // LoadSprRemesas returns 0 when it has filled the grid.
        EXPECT_EQ(CRemesasCtrl().LoadSprRemesas(w.remesas, producto, ambito), 0);
        return Filas(*w.remesas);
    }

    VentanaTotales w;
    qint64 benef = 0;

private:
    // Kept for the whole test, so amounts are formatted with '.' for thousands and ',' for
    // decimals.
    LocaleEspanol mLocale;
};

// ---------------------------------------------------------------- remittance grid

TEST_F(ListasRemesas, LaRejillaMuestraMarcaDescripcionFechaTotalesYClave)
{
    // Remesa's third argument is the key shown in the last column. The product-4 remittance is
    // left out of this list.
    Remesa(QStringLiteral("Beta sin órdenes"), "1", 7, QStringLiteral("2024-01-15"));
    const qint64 llena = Remesa(QStringLiteral("Alfa de O''Brien"), "1", 12, QStringLiteral("2023-12-31"));
    Remesa(QStringLiteral("Otra de nóminas"), "4", 20);
    Orden(llena, benef, 123456);      // active
    Orden(llena, benef, -56, 2);      // deactivated
    Orden(llena, benef, 100000, 3);   // erroneous
    Historico(QStringLiteral("h.txt"), {llena});

    // Orders of every state are summed: 123456 − 56 + 100000 = 223400 cents, shown as 2.234,00
    // with a count of 3. Alfa has a history entry and shows mark 1; Beta has none and shows 2.
    EXPECT_EQ(CargarRemesas(), (QStringList{"1|Alfa de O'Brien|31/12/2023|2.234,00|3|12",
                                            "2|Beta sin órdenes|15/01/2024|0,00|0|7"}));
    // Row 1 is the selected row.
    EXPECT_EQ(w.remesas->FilasMarcadas(), QList<int>{1});
    // The main window's two pictures of the mark.
    ASSERT_GE(frmKesmo::ilsMoreIcons().size(), 2);
    EXPECT_FALSE(frmKesmo::ilsMoreIcons().at(0).isNull());
    EXPECT_FALSE(frmKesmo::ilsMoreIcons().at(1).isNull());
}

TEST_F(ListasRemesas, LaMarcaPasaALaImagenDosTrasBorrarLaUltimaEntrada)
{
    const qint64 r = Remesa(QStringLiteral("Única"), "2");
    const qint64 otra = Remesa(QStringLiteral("Compañera"), "2");
    const qint64 h1 = Historico(QStringLiteral("a.txt"), {r});
    const qint64 h2 = Historico(QStringLiteral("b.txt"), {r, otra});
    EXPECT_EQ(CargarRemesas("Transferencias", "TRANSFRONTERIZOS"), (QStringList{
        QStringLiteral("1|Compañera|15/01/2024|0,00|0|%1").arg(otra), QStringLiteral("1|Única|15/01/2024|0,00|0|%1").arg(r)}));

    CHistoricosCtrl().DeleteHistoricoRemesa(h1, r);
    // One entry is still linked, so Única's mark stays 1.
    EXPECT_EQ(CargarRemesas("Transferencias", "TRANSFRONTERIZOS").last().left(2), "1|");
    CHistoricosCtrl().DeleteHistoricoRemesa(h2, r);
    // The last entry is gone, so Única's mark becomes 2, while Compañera, still linked through h2,
    // keeps mark 1.
    EXPECT_EQ(CargarRemesas("Transferencias", "TRANSFRONTERIZOS"), (QStringList{
        QStringLiteral("1|Compañera|15/01/2024|0,00|0|%1").arg(otra), QStringLiteral("2|Única|15/01/2024|0,00|0|%1").arg(r)}));
}

TEST_F(ListasRemesas, UnProductoSinRemesasDejaLaRejillaVaciaYSinSeleccion)
{
    Remesa(QStringLiteral("De otro producto"), "5");
    // Three rows are set beforehand; with nothing to list, the load must empty the grid.
    w.remesas->SetMaxRows(3);
    EXPECT_TRUE(CargarRemesas("Pagarés", "NACIONALES").isEmpty());
    EXPECT_EQ(w.remesas->SelModeSelCount(), 0);
}

struct CasoFecha {
    const char *nombre;
    const char *formato;
    const char *separador;
    const char *esperado;
};
void PrintTo(const CasoFecha &c, std::ostream *os) { *os << c.nombre; }

class FechaRejilla : public ListasRemesas, public ::testing::WithParamInterface<CasoFecha> {};

TEST_P(FechaRejilla, LaFechaSigueElOrdenDelUsuario)
{
    // The format gives the order of day and month; the separator replaces '/'.
    Globals::g.gstrFormatoFecha = QString::fromLatin1(GetParam().formato);
    Globals::g.gstrSeparadorFecha = QString::fromLatin1(GetParam().separador);
    Remesa(QStringLiteral("R"), "1", 0, QStringLiteral("2024-03-09"));
    // Section 2 of the first row is the date column.
    EXPECT_EQ(CargarRemesas().value(0).section(u'|', 2, 2), QString::fromLatin1(GetParam().esperado));
}

const CasoFecha kFechas[] = {
    {"DiaMesAnio", "dd/mm/yyyy", "/", "09/03/2024"},
    {"MesDiaAnio", "mm/dd/yyyy", "/", "03/09/2024"},
    {"SeparadorDelUsuario", "dd/mm/yyyy", ".", "09.03.2024"},
};
INSTANTIATE_TEST_SUITE_P(Remesas, FechaRejilla, ::testing::ValuesIn(kFechas),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------- totals

struct CasoTotales {
    const char *nombre;
    // Each order's amount in cents and its state. The cases use 1 for active, 2 for deactivated
    // and 3 for erroneous.
    std::vector<std::pair<qint64, int>> ordenes; // cents, state
    QStringList esperado; // lblNumOrdenes, lblImporteTotal, lblTotalAct, lblimporteTotalActivadas, lblTotalDesac
};
void PrintTo(const CasoTotales &c, std::ostream *os) { *os << c.nombre; }

class Totales : public ListasRemesas, public ::testing::WithParamInterface<CasoTotales> {};

TEST_P(Totales, LasEtiquetasMuestranTodasLasActivasYElResto)
{
    const qint64 r = Remesa(QStringLiteral("R"), "1");
    for (const auto &[centimos, estado] : GetParam().ordenes)
        Orden(r, benef, centimos, estado);
    // Values of an earlier remittance are all replaced.
    for (const char *n : {"lblNumOrdenes", "lblImporteTotal", "lblTotalAct", "lblimporteTotalActivadas", "lblTotalDesac"})
        w.Fijar(n, QStringLiteral("99"));
    CRemesasCtrl ctrl;
    // This runs before GetActivos, which derives the remaining count from the count label that
    // this call fills.
    ctrl.GetTotalesRemesa(&w, r);
    ctrl.GetActivos(&w, r);
    EXPECT_EQ(w.Totales(), GetParam().esperado);
}

// In Mezcla, the total 123456 − 56 + 1000 + 3 = 124403 cents gives 1.244,03. The two active orders
// give 1.234,00, and 4 − 2 = 2 orders are left over.
const CasoTotales kTotales[] = {
    {"SinOrdenes", {}, {"0", "0,00", "0", "0,00", "0"}},
    {"TodasDesactivadas", {{1000, 2}, {550, 2}}, {"2", "15,50", "0", "0,00", "2"}},
    {"Mezcla", {{123456, 1}, {-56, 1}, {1000, 2}, {3, 3}}, {"4", "1.244,03", "2", "1.234,00", "2"}},
    {"ActivasQueSumanCero", {{5000, 1}, {-5000, 1}}, {"2", "0,00", "2", "0,00", "0"}},
};
INSTANTIATE_TEST_SUITE_P(Remesas, Totales, ::testing::ValuesIn(kTotales),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Three orders, one in each state: one active worth 1,00, and the other two counted as not active.
TEST_F(ListasRemesas, LasActivasSolasRestanDelNumeroQueLaVentanaCopio)
{
    const qint64 r = Remesa(QStringLiteral("R"), "1");
    Orden(r, benef, 100, 1);
    Orden(r, benef, 200, 2);
    Orden(r, benef, 300, 3);
    // The main window copied the selected row's count.
    w.Fijar("lblNumOrdenes", QStringLiteral("3"));
    // Emptied so that the active count can only come from GetActivos. The total label is never
    // set, and it stays empty.
    w.Fijar("lblTotalAct", QString());
    CRemesasCtrl().GetActivos(&w, r);
    EXPECT_EQ(w.Totales(), (QStringList{"3", "", "1", "1,00", "2"}));
    // An empty count is taken as 0.
    w.Fijar("lblNumOrdenes", QString());
    // The empty count is read as 0 and written back, so 0 − 1 active gives -1.
    CRemesasCtrl().GetActivos(&w, r);
    EXPECT_EQ(w.Texto("lblNumOrdenes"), "0");
    EXPECT_EQ(w.Texto("lblTotalDesac"), "-1");
}

// ---------------------------------------------------------------- pick list

TEST_F(ListasRemesas, LaListaVaPorCodigoYDescripcionConSoloLasActivas)
{
    // Only codes 1 and 2 are asked for, so the product-5 remittance stays out.
    const qint64 zeta = Remesa(QStringLiteral("Zeta"), "1");
    const qint64 alfa = Remesa(QStringLiteral("Alfa"), "2");
    const qint64 beta = Remesa(QStringLiteral("beta de O''Neill"), "1");
    Remesa(QStringLiteral("Cheques fuera"), "5");
    const qint64 cero = Remesa(QStringLiteral("Cero"), "1");
    Orden(zeta, benef, 123456);
    Orden(zeta, benef, 99, 2);
    // Alfa has no active order but is still listed, with 0,00. Cero's active orders cancel out to
    // 0,00.
    Orden(alfa, benef, 700, 2); // deactivated only
    Orden(cero, benef, 100);
    Orden(cero, benef, -100);

    // The codes are given as "2", "1", yet the list comes out in scope order and then by
    // description regardless of case: beta, Cero, Zeta.
    CRemesasCtrl().LoadSpreadRemesasOrdenesInf(&w, w.lista, {"2", "1"});
    EXPECT_EQ(Filas(*w.lista), (QStringList{
                                   QStringLiteral("NACIONALES|beta de O'Neill|0,00|%1").arg(beta),
                                   QStringLiteral("NACIONALES|Cero|0,00|%1").arg(cero),
                                   QStringLiteral("NACIONALES|Zeta|1.234,56|%1").arg(zeta),
                                   QStringLiteral("TRANSFRONTERIZOS|Alfa|0,00|%1").arg(alfa),
                               }));
    // Every cell of every listed row is locked.
    for (int f = 1; f <= 4; ++f)
        for (int c = 1; c <= 4; ++c)
            EXPECT_TRUE(w.lista->Lock(c, f)) << c << "," << f;
}

TEST_F(ListasRemesas, UnaListaSinRemesasQuedaVaciaYSinBloqueos)
{
    Remesa(QStringLiteral("Nómina"), "4");
    w.lista->SetMaxRows(2);
    // No remittance has these codes, so the list is emptied.
    CRemesasCtrl().LoadSpreadRemesasOrdenesInf(&w, w.lista, {"5", "6", "7"});
    EXPECT_EQ(w.lista->MaxRows(), 0);
    // After the rows are set again, cell (1,1) is not locked: an empty load leaves no locks
    // behind.
    w.lista->SetMaxRows(1);
    EXPECT_FALSE(w.lista->Lock(1, 1));
}

TEST_F(ListasRemesas, UnaListaDeCodigosMalaFallaSinTocarLaRejilla)
{
    Remesa(QStringLiteral("Nómina"), "4");
    // An empty list, a quoted code, a code with no product and a text that is not a single code
    // each raise error 5, and the grid keeps the text put there beforehand.
    for (const QStringList &codigos : {QStringList{}, QStringList{"'4'"}, QStringList{"4", "9"},
                                       QStringList{"4) OR (1=1"}}) {
        w.lista->SetMaxRows(1);
        w.lista->SetText(2, 1, QStringLiteral("antes"));
        try {
            CRemesasCtrl().LoadSpreadRemesasOrdenesInf(&w, w.lista, codigos);
            ADD_FAILURE() << codigos.join(u',').toStdString();
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 5);
            EXPECT_EQ(e.origen, " CRemesasCtrl.LoadSpreadRemesasOrdenes ");
        }
        EXPECT_EQ(w.lista->GetText(2, 1), "antes");
    }
}

// ---------------------------------------------------------------- forwarders

TEST_F(ListasRemesas, UnaDescripcionNuevaSeGuardaLimpiaYSeEncuentra)
{
    const qint64 r = Remesa(QStringLiteral("Vieja"), "1");
    CRemesasCtrl ctrl;
    // The saved description is trimmed, and its '|' becomes '/'.
    ctrl.SaveDescRemesa(QStringLiteral("  Pago A|B de O'Brien  "), r);
    EXPECT_EQ(Fila("SELECT Descripcion FROM Remesas WHERE IdRemesa = ?", {r}).Texto("Descripcion"),
              "Pago A/B de O'Brien");
    // The lookup ignores case and surrounding blanks within one product code. Code 2 finds nothing
    // and returns 0.
    EXPECT_EQ(ctrl.lngBuscarDescripcion(QStringLiteral(" pago a/b de o'brien "), QStringLiteral("1")), r);
    EXPECT_EQ(ctrl.lngBuscarDescripcion(QStringLiteral("Pago A/B de O'Brien"), QStringLiteral("2")), 0);
}

// ---------------------------------------------------------------- errors

struct CasoError {
    const char *nombre;
    std::function<void(QWidget *vacia, qint64 remesa)> llamada;
    const char *origen;
};
void PrintTo(const CasoError &c, std::ostream *os) { *os << c.nombre; }

class ErrorRemesas : public ListasRemesas, public ::testing::WithParamInterface<CasoError> {};

TEST_P(ErrorRemesas, CadaMiembroLevantaElErrorConSuOrigen)
{
    const qint64 r = Remesa(QStringLiteral("R"), "1");
    // A window without the controls asked for: the late-bound member error 438.
    QWidget vacia;
    // Each member is called on an empty widget, or on a broken table, and must throw ErrorApp.
    try {
        GetParam().llamada(&vacia, r);
        ADD_FAILURE() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QString::fromLatin1(GetParam().origen));
    }
    // The wait cursor is restored even though the call failed.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the hourglass is gone
}

// The origins are compared exactly as written, including their surrounding spaces and their
// spelling.
const CasoError kErrores[] = {
    {"ConstruirCol", [](QWidget *v, qint64) { CRemesasCtrl().ConstruirCol(v); }, " CRemesasCtrl.ContruirCol "},
    {"UpdateRemesa", [](QWidget *v, qint64) { CRemesasCtrl().UpdateRemesa(v); }, "CRemesasCtrl.UpdateRemesa"},
    {"GetRemesa", [](QWidget *v, qint64 r) { CRemesasCtrl().GetRemesa(r, v); }, "CRemesasCtrl.GetRemesa"},
    {"GetTotalesRemesa", [](QWidget *v, qint64 r) { CRemesasCtrl().GetTotalesRemesa(v, r); },
     "CRemesasCtrl.GetTotalesRemesa"},
    {"GetActivos", [](QWidget *v, qint64 r) { CRemesasCtrl().GetActivos(v, r); }, "CRemesasCtrl.GetActivos"},
    {"LoadSprRemesas",
     [](QWidget *, qint64) {
         // Without the link table, the grid's query fails.
         gConexion().Execute(QStringLiteral("DROP TABLE Remesas_Historico"));
         vaSpread g;
         g.SetMaxCols(6);
         CRemesasCtrl().LoadSprRemesas(&g, QStringLiteral("Transferencias"), QStringLiteral("NACIONALES"));
     },
     " CRemesasCtrl.LoadListaRemesas "},
};
INSTANTIATE_TEST_SUITE_P(Remesas, ErrorRemesas, ::testing::ValuesIn(kErrores),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
