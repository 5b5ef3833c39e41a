// The pick-list window, offscreen, over a fresh database.
#include "support/BaseDatosPrueba.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "core/Ventanas.h"
#include "platform/vaSpread.h"
#include "reference/COficinasQXDB.h"
#include "reference/CPaisesDb.h"
#include "reference/FrmBusquedas.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Fixture that seeds three countries and three offices before each test and holds one pick-list
// window that tests may show several times.
class PickList : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        CPaisesDb p;
        // UE is stored as -1 or 0; the country list shows -1 as "1" in column 5, as the type 1
        // case below expects {"1", "0", "0"} for ES, GB, US.
        p.blnInsert_Paises({{"PaisDGA", "011"}, {"Descripcion", "ESPAÑA"}, {"PaisSwf", "ES"}, {"UE", -1}});
        p.blnInsert_Paises({{"PaisDGA", "400"}, {"Descripcion", "ESTADOS UNIDOS"}, {"PaisSwf", "US"}, {"UE", 0}});
        p.blnInsert_Paises({{"PaisDGA", "006"}, {"Descripcion", "REINO UNIDO"}, {"PaisSwf", "GB"}, {"UE", 0}});
        COficinasQXDB o;
        // Offices go in out of key order (0300 before 0100), so any ordering seen in the grid
        // comes from the window's sort and not from insertion order.
        o.blnInsert_OficinasQX({{"ClaveOficina", "0300"}, {"Domicilio", "MAYOR 1"}, {"Plaza", "ZAMORA"}, {"Provincia", "ZAMORA"}});
        o.blnInsert_OficinasQX({{"ClaveOficina", "0100"}, {"Domicilio", "SOL 2"}, {"Plaza", "AVILA"}, {"Provincia", "AVILA"}});
        // A key stored with blanks around it, as an old table may hold.
        gConexion().Execute("INSERT INTO OficinasQX VALUES (' 0200 ', 'BURGOS', 'BURGOS', 'REAL 3')");
    }
    // FijarBusqueda has to come before show(), because showing is what fills the grid; the error
    // test at the end sees the filler fail inside show().
    void Mostrar(int tipo)
    {
        w.FijarBusqueda(tipo);
        w.show();
    }
    // Grid rows are 1-based and row 0 holds the headers, so the data runs from row 1 to MaxRows;
    // an empty grid gives an empty list.
    QStringList Columna(int col) const
    {
        QStringList l;
        for (int r = 1; r <= w.sprBusqueda()->MaxRows(); ++r)
            l << w.sprBusqueda()->GetText(col, r);
        return l;
    }
    // Only columns 1 to 5 are read and hidden ones are skipped; each header is prefixed with its
    // column number, so a right header in the wrong column still fails. Column 1 is hidden in all
    // three lists tested.
    QStringList Cabeceras() const
    {
        QStringList l;
        for (int c = 1; c <= 5; ++c)
            if (!w.sprBusqueda()->ColHidden(c))
                l << QString::number(c) + ":" + w.sprBusqueda()->GetText(c, 0);
        return l;
    }
    FrmBusquedas w;
};

// One row of the parameter table: the type passed to FijarBusqueda, the expected title and visible
// headers (with the sort mark), and one column whose leading values are checked.
struct CasoLista {
    int tipo;
    const char *titulo;
    QStringList cabeceras;
    int col;
    QStringList contenido;
};

class TresListas : public PickList, public ::testing::WithParamInterface<CasoLista> {};

TEST_P(TresListas, TituloCabecerasYFilas)
{
    const CasoLista &c = GetParam();
    Mostrar(c.tipo);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(Cabeceras(), c.cabeceras);
    const QStringList filas = Columna(c.col);
    // Only a prefix is compared, since SetUp seeds no banks and the bank list may hold more rows
    // than the two checked.
    ASSERT_GE(filas.size(), c.contenido.size());
    EXPECT_EQ(filas.mid(0, c.contenido.size()), c.contenido);
    EXPECT_TRUE(w.cmdAceptar()->isEnabled());
    EXPECT_TRUE(w.CmdBuscar()->isEnabled());
    EXPECT_EQ(w.sprBusqueda()->ActiveRow(), 1);
    EXPECT_TRUE(w.sprBusqueda()->SelModeSelected(1));
    // Every header whole, also once the longest sort mark moves to another column.
    EXPECT_EQ(TextosCortados(&w), QStringList());
    // Whatever mark column 2 starts with, two clicks must leave it descending in every list; the
    // cut-text check is repeated because " - DESC" is wider than " - ASC".
    for (int i = 0; i < 2; ++i)
        ClicCabecera(w.sprBusqueda(), 2);
    EXPECT_TRUE(w.sprBusqueda()->GetText(2, 0).endsWith(QStringLiteral(" - DESC")));
    EXPECT_EQ(TextosCortados(&w), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, TresListas,
    ::testing::Values(
        CasoLista{1, "Consulta de Paises",
                  {QString::fromUtf8("2:Código ISO - ASC"), QString::fromUtf8("3:Descripción"),
                   QString::fromUtf8("4:Código DGA"), "5:UME"},
                  5, {"1", "0", "0"}},
        CasoLista{2, "Consulta de Oficinas", {"2:Clave Oficina", "3:Domicilio", "4:Localidad - ASC"}, 4,
                  {"AVILA", "BURGOS", "ZAMORA"}},
        CasoLista{5, "Consulta de Bancos", {"2:Clave Entidad - ASC", QString::fromUtf8("3:Descripción")}, 2,
                  {"0030", "0049"}}),
    [](const auto &i) { return "Tipo" + std::to_string(i.param.tipo); });

// The default order is by ISO code (ES, GB, US), so the DGA codes come out as 011, 006, 400 and
// not in numeric order.
TEST_F(PickList, PaisesPorCodigo)
{
    Mostrar(1);
    EXPECT_EQ(Columna(2), (QStringList{"ES", "GB", "US"}));
    EXPECT_EQ(Columna(4), (QStringList{"011", "006", "400"}));
}

TEST_F(PickList, IntroTomaLaColumnaDosRecortadaDeLaFilaActiva)
{
    Mostrar(2);
    // Column 3, row 2. The offices are sorted by town (AVILA, BURGOS, ZAMORA), so row 2 is BURGOS,
    // whose key is stored as ' 0200 '. The value taken is column 2 of that row, trimmed to "0200".
    w.sprBusqueda()->SetActiveCell(3, 2);
    QTest::keyClick(w.sprBusqueda(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.strValorSel(), "0200");
}

TEST_F(PickList, CancelarTrasUnaEleccionAnteriorDejaVacio)
{
    Mostrar(5);
    // Accepting without moving takes row 1 of the bank list, "0030"; the cancel that follows must
    // clear it, not keep it.
    w.cmdAceptar()->click();
    EXPECT_EQ(w.strValorSel(), "0030");
    Mostrar(1);
    w.cmdCancelar()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.strValorSel(), "");
}

TEST_F(PickList, EscapeCierraSinValor)
{
    Mostrar(1);
    QTest::keyClick(w.sprBusqueda(), Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.strValorSel(), "");
}

TEST_F(PickList, DobleClicEnFilaAceptaYEnCabeceraNo)
{
    Mostrar(1);
    // A double click on a header only sorts by that column: by description the rows become ESPAÑA,
    // ESTADOS UNIDOS, REINO UNIDO, so the double click on column 3, row 3 picks GB.
    DobleClicCabecera(w.sprBusqueda(), 3);
    EXPECT_TRUE(w.isVisible());
    DobleClicCelda(w.sprBusqueda(), 3, 3);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.strValorSel(), "GB"); // the header click sorted the list by name
}

TEST_F(PickList, ListaVaciaDesactivaYCierraSinValor)
{
    // With no rows, accept and search are disabled and the search box is read-only, but Return
    // still closes the window with an empty value.
    gConexion().Execute("DELETE FROM Paises");
    Mostrar(1);
    EXPECT_EQ(w.sprBusqueda()->MaxRows(), 0);
    EXPECT_FALSE(w.cmdAceptar()->isEnabled());
    EXPECT_FALSE(w.CmdBuscar()->isEnabled());
    EXPECT_TRUE(w.txtBuscar()->isReadOnly());
    QTest::keyClick(w.sprBusqueda(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.strValorSel(), "");
}

TEST_F(PickList, BuscarSinTextoPideTexto)
{
    Mostrar(2);
    // Blanks alone count as no text: exactly one message appears, carrying the window's title, and
    // the window stays open.
    w.txtBuscar()->setText("   ");
    w.CmdBuscar()->click();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, "Indique texto a buscar.");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, "Consulta de Oficinas");
    EXPECT_TRUE(w.isVisible());
}

TEST_F(PickList, AbrirReiniciaElCursorDeBusquedaYUnClicLoMueve)
{
    // Stale values in the shared search cursor; opening the window must reset it to column 1, row
    // 1.
    Globals::g.gintColumnaBusqueda = 4;
    Globals::g.gintFilaBusqueda = 9;
    Mostrar(1);
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 1);
    EXPECT_EQ(Globals::g.gintFilaBusqueda, 1);
    ClicCelda(w.sprBusqueda(), 3, 2);
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 3);
    EXPECT_EQ(Globals::g.gintFilaBusqueda, 2);
    // "es" is in row 1 too, but the find starts at the clicked cell.
    w.txtBuscar()->setText("es");
    w.CmdBuscar()->click();
    EXPECT_EQ(w.sprBusqueda()->ActiveRow(), 3);
}

TEST_F(PickList, ClicEnCabeceraOrdenaYMueveLaMarca)
{
    Mostrar(2);
    // The key ' 0200 ' begins with a blank, which sorts before digits, so BURGOS comes first under
    // the ascending key order, ahead of AVILA (0100) and ZAMORA (0300).
    ClicCabecera(w.sprBusqueda(), 2);
    EXPECT_EQ(w.sprBusqueda()->GetText(2, 0), "Clave Oficina - ASC");
    EXPECT_EQ(w.sprBusqueda()->GetText(4, 0), "Localidad");
    EXPECT_EQ(Columna(4), (QStringList{"BURGOS", "AVILA", "ZAMORA"}));
}

TEST_F(PickList, ModalConElContratoDelLlamador)
{
    // Ventanas::Obtener hands back one shared instance per window class; Descargar at the end
    // releases it so later tests start without it.
    auto *unica = Ventanas::Obtener<FrmBusquedas>();
    EXPECT_EQ(Ventanas::Obtener<FrmBusquedas>(), unica);
    unica->FijarBusqueda(5);
    {
        // The callback runs once a window named FrmBusquedas appears during exec(); it picks row 2
        // of the banks and accepts, which ends the modal loop.
        EsperaVentana lista("FrmBusquedas", [unica](QWidget *) {
            unica->sprBusqueda()->SetActiveCell(2, 2);
            unica->cmdAceptar()->click();
        });
        unica->exec();
    }
    EXPECT_EQ(unica->strValorSel(), "0049");
    Ventanas::Descargar<FrmBusquedas>();
}

// The filler's error reaches the caller's statement that showed the window, and the
// window is not left on screen.
TEST_F(PickList, ErrorDelRellenoLlegaAlLlamadorSinDejarLaVentana)
{
    // Renaming the table makes the country query fail when the grid is filled.
    gConexion().Execute("ALTER TABLE Paises RENAME TO Otros");
    w.FijarBusqueda(1);
    bool abierta = false;
    // If exec() ever reached its event loop, this timer would record the window as open and close
    // it, so the test cannot hang.
    QTimer::singleShot(0, &w, [&] {
        abierta = w.isVisible();
        w.close();
    });
    EXPECT_THROW(w.exec(), ErrorApp);
    // Runs the queued timer after the throw; abierta staying false shows the window was never
    // visible.
    QCoreApplication::processEvents();
    EXPECT_FALSE(abierta);
    EXPECT_FALSE(w.isVisible());

    // Shown without exec(): the error is shown and the window goes.
    w.show();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    // After the error dialog the window closes only once pending events run, so it is checked
    // after processEvents.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.isVisible());
}

} // namespace
