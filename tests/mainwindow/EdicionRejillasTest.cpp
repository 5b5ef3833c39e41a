// Editing in the main window's grids: the amount of an order and the description of a
// remittance, committed by leaving the cell or by a second double click; the keys of both
// lists; clicks and double clicks elsewhere in them.
#include "support/Capturas.h"
#include "ComunComandos.h"

#include "core/Importe.h"
#include "orderentry/FrmMantenimientoOrdenes.h"
#include "remittances/FrmHistorico.h"
#include "remittances/FrmMantenimientoRemesas.h"

#include <QTreeWidget>

namespace {

// Refusal shown for a negative amount; the cases below show transfers give it for zero too, which
// the table's case names describe as the sign check stopping it.
const QString kNegativo = QStringLiteral("Los cambios no se realizarán porque el importe no puede ser negativo.");
// The refusal for a change that would leave a group of orders at zero or below; the text carries a
// bare carriage return as its line break.
const QString kGrupos = QStringLiteral("Los cambios no se realizarán porque se generarían grupos\r"
                                       "con importe inferior o igual a 0 €.");
const QString kDescripcionVacia =
    QStringLiteral("Los cambios no se realizarán porque la descripción de la remesa no puede ser vacía.");

// A national transfer remittance and a national cheque remittance:
//   transfer: ANA 1.000,00 active, LUIS 50,00 deactivated, EVA 1,00 erroneous;
//   cheque:   ANA 100,00 and -30,00 active (one group), LUIS 500,00 deactivated.
class Edicion : public PruebaComandos {
protected:
    // Amounts are in hundredths, so 100000 is shown as 1.000,00; the second argument of Orden is
    // the state the class comment gives (1 active, 2 deactivated, 3 erroneous).
    void SetUp() override
    {
        PruebaComandos::SetUp();
        transferencia = Remesa(QStringLiteral("Enero"), "1",
                               {Orden(100000, 1, QStringLiteral("ANA")), Orden(5000, 2, QStringLiteral("LUIS")),
                                Orden(100, 3, QStringLiteral("EVA"))});
        // The two ANA cheques form one group worth 100,00 - 30,00 = 70,00, which is what the group
        // refusal in the cases is checked against.
        cheque = Remesa(QStringLiteral("Cheques enero"), "5",
                        {Orden(10000, 1, QStringLiteral("ANA"), false), Orden(-3000, 1, QStringLiteral("ANA"), false),
                         Orden(50000, 2, QStringLiteral("LUIS"), false)});
        Recargar();
    }
    // Double-clicks the amount of that order, types the text over it and commits.
    void EditarImporte(qint64 idOrden, const QString &texto, bool dobleClic)
    {
        // Grid 1 is the list of orders and column 5 its amount.
        vaSpread *g = Rejilla(1);
        const int fila = Fila(1, idOrden);
        // Row 0 is the header (the sort test reads its caption), so a found order always has a row
        // above zero.
        ASSERT_GT(fila, 0);
        DobleClicCelda(g, 5, fila);
        ASSERT_TRUE(principal->EnEdicion(1));
        ASSERT_NE(g->Editor(), nullptr);
        g->Editor()->selectAll();
        QTest::keyClicks(g->Editor(), texto);
        // Both routes must commit: a second double click on the same cell, or a click on column 2
        // of the same row, which leaves the amount cell.
        if (dobleClic)
            DobleClicCelda(g, 5, fila);
        else
            ClicCelda(g, 2, fila);
        // Edit mode ends whether the amount was accepted or refused.
        EXPECT_FALSE(principal->EnEdicion(1));
    }
    QString ImporteMostrado(qint64 idOrden) const { return Rejilla(1)->GetText(5, Fila(1, idOrden)); }

    qint64 transferencia = 0;
    qint64 cheque = 0;
};

// One parametrized case: which order to edit, what is typed, how the edit is committed, and the
// message and stored amount expected.
struct CasoImporte {
    const char *nombre;
    bool esCheque;
    const char *beneficiario;
    // Needed because ANA has two cheque orders, told apart only by their amounts.
    qint64 importe; // identifies the order
    const char *tecleado;
    bool dobleClic;
    const QString *mensaje; // nullptr: none
    bool tituloVentana;     // the window's caption, else the application's title
    qint64 guardado;
};

// Refusal for a zero amount on the deactivated cheque; unlike the other two refusals, its caption
// is the application's title.
const QString k10837 = QStringLiteral("No está permitido importe cero.");

class ImporteEnRejilla : public Edicion, public ::testing::WithParamInterface<CasoImporte> {};

TEST_P(ImporteEnRejilla, ConfirmaSoloLoQueLasReglasPermitenYMuestraLoGuardado)
{
    const CasoImporte &c = GetParam();
    // "NC" and "NT" are the tree keys of the cheque and transfer products.
    const qint64 remesa = c.esCheque ? cheque : transferencia;
    AbrirRemesa(c.esCheque ? "NC" : "NT", remesa);
    const qint64 id = IdOrden(remesa, QString::fromLatin1(c.beneficiario), c.importe);
    ASSERT_NE(id, 0);
    EditarImporte(id, QString::fromUtf8(c.tecleado), c.dobleClic);

    // A refusal must show exactly one informational message; the joined texts are printed when the
    // count is wrong.
    if (c.mensaje) {
        ASSERT_EQ(Mensajes().size(), 1) << TextosMostrados().join(u'|').toStdString();
        EXPECT_EQ(Mensajes().first().texto, *c.mensaje);
        EXPECT_EQ(Mensajes().first().icono, Dlg::Icono::Informacion);
        EXPECT_EQ(Mensajes().first().titulo, c.tituloVentana ? principal->windowTitle() : QStringLiteral("Lirvane"));
    } else {
        EXPECT_EQ(TextosMostrados(), QStringList());
    }
    // Accepted or refused, the stored amount and the formatted cell agree; on refusal both keep
    // the old value.
    EXPECT_EQ(ImporteGuardado(id), c.guardado);
    EXPECT_EQ(ImporteMostrado(id), Importe::ATexto(c.guardado));
    // The list was loaded again with the row left marked.
    EXPECT_EQ(Rejilla(1)->FilasMarcadas(), QList<int>{Fila(1, id)});
}

// Worked values: "1234,56" stores 123456 and "7,5" stores 750; "90-" takes a trailing sign and
// stores -9000. For the cheque group, 20,00 - 30,00 = -10,00 is refused, while 50,00 - 30,00 =
// 20,00 is kept.
INSTANTIATE_TEST_SUITE_P(
    Casos, ImporteEnRejilla,
    ::testing::Values(
        CasoImporte{"TransferenciaNegativa", false, "ANA", 100000, "-5", false, &kNegativo, true, 100000},
        CasoImporte{"TransferenciaACeroLaDetieneElSigno", false, "ANA", 100000, "0", false, &kNegativo, true, 100000},
        CasoImporte{"TransferenciaConDecimales", false, "ANA", 100000, "1234,56", false, nullptr, false, 123456},
        CasoImporte{"TransferenciaDesactivada", false, "LUIS", 5000, "75", false, nullptr, false, 7500},
        CasoImporte{"ChequeDesactivadoACero", true, "LUIS", 50000, "0", false, &k10837, false, 50000},
        CasoImporte{"ChequeActivoQueRompeSuGrupo", true, "ANA", 10000, "20", false, &kGrupos, true, 10000},
        CasoImporte{"ChequeActivoQueRompeSuGrupoPorDobleClic", true, "ANA", 10000, "20", true, &kGrupos, true, 10000},
        CasoImporte{"ChequeActivoQueMantieneSuGrupo", true, "ANA", 10000, "50", false, nullptr, false, 5000},
        CasoImporte{"ChequeNegativoQueMantieneSuGrupo", true, "ANA", -3000, "90-", false, nullptr, false, -9000},
        CasoImporte{"DobleClicConCeroTambienPasaPorElSigno", false, "ANA", 100000, "0", true, &kNegativo, true,
                    100000},
        CasoImporte{"DobleClicConDecimales", false, "ANA", 100000, "7,5", true, nullptr, false, 750}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Edicion, ElImporteAntiguoEsElDeLaFilaEditada)
{
    // The cursor comes from another row's amount; the group check replaces this row's own
    // stored amount: 100,00 - 30,00 with 100,00 as 50,00 keeps the group at 20,00.
    AbrirRemesa("NC", cheque);
    const qint64 ana = IdOrden(cheque, QStringLiteral("ANA"), 10000);
    // Puts the cursor on LUIS's amount first, so the edit starts from another row's cell.
    ClicCelda(Rejilla(1), 5, Fila(1, IdOrden(cheque, QStringLiteral("LUIS"))));
    EditarImporte(ana, QStringLiteral("50"), false);
    EXPECT_EQ(TextosMostrados(), QStringList());
    EXPECT_EQ(ImporteGuardado(ana), 5000);
}

TEST_F(Edicion, TeclasDeLaCeldaDeImporte)
{
    AbrirRemesa("NT", transferencia);
    vaSpread *g = Rejilla(1);
    const int fila = Fila(1, IdOrden(transferencia, QStringLiteral("ANA")));
    DobleClicCelda(g, 5, fila);
    QLineEdit *e = g->Editor();
    ASSERT_NE(e, nullptr);
    // The editor opens with the stored amount without thousands separators.
    EXPECT_EQ(e->text(), QStringLiteral("1000,00"));
    const struct {
        Qt::Key tecla;
        const char *texto;
        int cursor;
    } pasos[] = {
        {Qt::Key_Minus, "-1000,00", 8},  {Qt::Key_Minus, "-1000,00", 8}, {Qt::Key_Plus, "1000,00", 7},
        {Qt::Key_Comma, "1000,00", 5},   {Qt::Key_Period, "1000,00", 5}, {Qt::Key_9, "1000,900", 6},
        {Qt::Key_A, "1000,900", 6},      {Qt::Key_Space, "1000,900", 6}, {Qt::Key_Backspace, "1000,00", 5},
    };
    // From the end (cursor 7): minus prefixes a sign (cursor 8) and a second minus changes
    // nothing; plus drops the sign. Comma or period jumps to just after the comma (5); 9 is
    // inserted there; A and space are ignored; Backspace removes the 9.
    e->end(false);
    for (const auto &p : pasos) {
        QTest::keyClick(e, p.tecla);
        EXPECT_EQ(e->text(), QString::fromLatin1(p.texto)) << p.tecla;
        EXPECT_EQ(e->cursorPosition(), p.cursor) << p.tecla;
    }
    // Ten whole digits take no more.
    e->setText(QStringLiteral("1234567890,00"));
    // Position 10 is just before the comma, with all ten whole digits already present.
    e->setCursorPosition(10);
    QTest::keyClick(e, Qt::Key_5);
    EXPECT_EQ(e->text(), QStringLiteral("1234567890,00"));
    // "12,5" is committed by leaving the cell and stored as 1250.
    g->Editor()->setText(QStringLiteral("12,5"));
    Capturas::Guardar(principal, "Principal_EdicionImporte");
    ClicCelda(g, 2, fila);
    EXPECT_EQ(ImporteGuardado(IdOrden(transferencia, QStringLiteral("ANA"))), 1250);
}

// Apostrophes are kept as typed, surrounding spaces are trimmed and a vertical bar is stored as a
// slash; " Nómina|2 " becomes "Nómina/2".
TEST_F(Edicion, DescripcionGuardadaComoSeEscribeRecortadaYConBarraComoDiagonal)
{
    const struct {
        const char *tecleado;
        bool dobleClic;
        const char *guardada;
    } casos[] = {
        {"O'Brien", false, "O'Brien"}, {" Nómina|2 ", false, "Nómina/2"}, {"Pago d'abril", true, "Pago d'abril"},
    };
    for (const auto &c : casos) {
        Clic(Nodo("NT"));
        Nodo("NT")->setExpanded(true);
        vaSpread *g = Rejilla(0);
        const int fila = Fila(0, transferencia);
        // Grid 0 is the list of remittances and column 2 its description.
        DobleClicCelda(g, 2, fila);
        ASSERT_TRUE(principal->EnEdicion(0));
        g->Editor()->setText(QString::fromUtf8(c.tecleado));
        if (c.dobleClic)
            DobleClicCelda(g, 2, fila);
        else
            ClicCelda(g, 4, fila);
        const QString guardada = QString::fromUtf8(c.guardada);
        EXPECT_FALSE(principal->EnEdicion(0));
        EXPECT_EQ(TextosMostrados(), QStringList()) << c.tecleado;
        EXPECT_EQ(DescripcionGuardada(transferencia), guardada);
        EXPECT_EQ(g->GetText(2, fila), guardada);
        // The tree was rebuilt: the node shows the new text; the product stays selected
        // and expanded.
        ASSERT_NE(Nodo(QStringLiteral("NT%1").arg(transferencia)), nullptr);
        EXPECT_EQ(Nodo(QStringLiteral("NT%1").arg(transferencia))->text(0), guardada);
        EXPECT_EQ(Arbol()->currentItem(), Nodo("NT"));
        EXPECT_TRUE(Nodo("NT")->isExpanded());
    }
}

TEST_F(Edicion, DescripcionVaciaRechazadaConLaAnteriorDeVuelta)
{
    // Both commit routes, each starting from cleared doubles so exactly one message is expected
    // per pass.
    for (bool dobleClic : {false, true}) {
        Dobles::Reiniciar();
        Clic(Nodo("NT"));
        vaSpread *g = Rejilla(0);
        const int fila = Fila(0, transferencia);
        DobleClicCelda(g, 2, fila);
        g->Editor()->setText(QStringLiteral("   "));
        if (dobleClic)
            DobleClicCelda(g, 2, fila);
        else
            ClicCelda(g, 4, fila);
        ASSERT_EQ(Mensajes().size(), 1) << dobleClic;
        EXPECT_EQ(Mensajes().first().texto, kDescripcionVacia);
        EXPECT_EQ(Mensajes().first().titulo, principal->windowTitle());
        EXPECT_EQ(Mensajes().first().icono, Dlg::Icono::Informacion);
        // The cell shows the previous description again, not the blanks typed.
        EXPECT_EQ(g->GetText(2, fila), QStringLiteral("Enero"));
        EXPECT_EQ(DescripcionGuardada(transferencia), QStringLiteral("Enero"));
        EXPECT_FALSE(principal->EnEdicion(0));
    }
}

TEST_F(Edicion, DescripcionEnEdicionSeVe)
{
    Clic(Nodo("NT"));
    vaSpread *g = Rejilla(0);
    DobleClicCelda(g, 2, Fila(0, transferencia));
    ASSERT_NE(g->Editor(), nullptr);
    g->Editor()->setText(QStringLiteral("Enero corregida"));
    Capturas::Guardar(principal, "Principal_EdicionDescripcion");
    EXPECT_TRUE(g->Editor()->isVisible());
}

// In the orders list outside edit mode, Right and a letter neither move the column nor open an
// editor, while Down moves the row.
TEST_F(Edicion, LaListaDeOrdenesEnSeleccionSoloSeMueve)
{
    AbrirRemesa("NT", transferencia);
    vaSpread *g = Rejilla(1);
    g->setFocus();
    ClicCelda(g, 2, 1);
    const int columna = g->ActiveCol();
    QTest::keyClick(g, Qt::Key_Right);
    QTest::keyClick(g, Qt::Key_A);
    EXPECT_EQ(g->ActiveCol(), columna);
    EXPECT_FALSE(principal->EnEdicion(1));
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->ActiveRow(), 2);
    // Shift+Delete does nothing; Delete asks the deletion's question.
    QTest::keyClick(g, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_TRUE(Mensajes().isEmpty());
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    QTest::keyClick(g, Qt::Key_Delete);
    ASSERT_EQ(Mensajes().size(), 1);
    // The question joins two resource texts with CR LF; answering No leaves all six orders (three
    // per remittance).
    EXPECT_EQ(Mensajes().first().texto, LoadResString(10633) + QStringLiteral("\r\n") + LoadResString(10051));
    EXPECT_EQ(Contar(QStringLiteral("Ordenes")), 6);
}

TEST_F(Edicion, IntroEnLaListaAbreElDocumentoMarcado)
{
    Generador::InsertarPais(QStringLiteral("ES"), QStringLiteral("ESPAÑA"), true);
    AbrirRemesa("NT", transferencia);
    vaSpread *g = Rejilla(1);
    const qint64 luis = IdOrden(transferencia, QStringLiteral("LUIS"));
    ClicCelda(g, 2, Fila(1, luis));
    qint64 abierta = -1;
    EsperaVentana espera(QStringLiteral("FrmMantenimientoOrdenes"), [&](QWidget *w) {
        abierta = w->property("IdOrden").toLongLong();
        // The order-in-edit flag is set while the order window is open and cleared once the Enter
        // handling returns.
        EXPECT_TRUE(Globals::g.gblnOrdenEnEdicion);
    });
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(abierta, luis);
    EXPECT_FALSE(Globals::g.gblnOrdenEnEdicion);
}

TEST_F(Edicion, BajarPorLaListaDeRemesasActualizaTotalesEHistorico)
{
    // Febrero holds one order of 2,50 and, unlike Enero, has a history, so the history menu is
    // enabled only on its row.
    const qint64 febrero = Remesa(QStringLiteral("Febrero"), "1", {Orden(250)});
    ConHistorico(febrero);
    Recargar();
    Clic(Nodo("NT"));
    vaSpread *g = Rejilla(0);
    ASSERT_EQ(Fila(0, transferencia), 1);
    ASSERT_EQ(Fila(0, febrero), 2);
    ClicCelda(g, 2, 1);
    EXPECT_FALSE(Activo("mnuHerram_Historicos"));
    EXPECT_EQ(principal->mlngIdRemesa(), transferencia);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(principal->mlngIdRemesa(), febrero);
    EXPECT_EQ(principal->lngRowSelRem(), 2);
    EXPECT_TRUE(Activo("mnuHerram_Historicos"));
    // The five totals are: orders, their sum, active orders, the active sum, and the rest (Enero:
    // 3 orders, 1.051,00, 1 active at 1.000,00, 2 others).
    EXPECT_EQ(Totales(), (QStringList{"1", "2,50", "1", "2,50", "0"}));
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_FALSE(Activo("mnuHerram_Historicos"));
    EXPECT_EQ(Totales(), (QStringList{"3", "1.051,00", "1", "1.000,00", "2"}));
}

TEST_F(Edicion, OrdenarPorCabeceraNoTocaLosTotales)
{
    AbrirRemesa("NT", transferencia);
    const QStringList antes = Totales();
    ClicCabecera(Rejilla(1), 5);
    // Sorting is by amount, not by text (1,00 before 50,00 before 1.000,00), and the header
    // caption gets " - ASC"; a second click reverses the order.
    EXPECT_EQ(Columna(1, 5), (QStringList{"1,00", "50,00", "1.000,00"}));
    EXPECT_TRUE(Rejilla(1)->GetText(5, 0).endsWith(QStringLiteral(" - ASC")));
    EXPECT_EQ(Totales(), antes);
    ClicCabecera(Rejilla(1), 5);
    EXPECT_EQ(Columna(1, 5), (QStringList{"1.000,00", "50,00", "1,00"}));
    EXPECT_EQ(Totales(), antes);
}

TEST_F(Edicion, DobleClicEnElEstadoLoCambiaYEnUnErroneoNada)
{
    AbrirRemesa("NT", transferencia);
    vaSpread *g = Rejilla(1);
    const qint64 ana = IdOrden(transferencia, QStringLiteral("ANA"));
    const qint64 luis = IdOrden(transferencia, QStringLiteral("LUIS"));
    const qint64 eva = IdOrden(transferencia, QStringLiteral("EVA"));
    // A double click on column 1 toggles active and deactivated: ANA goes to 2, leaving no active
    // order (the totals show 0 and 3 others); LUIS goes to 1; EVA, erroneous, stays 3.
    DobleClicCelda(g, 1, Fila(1, ana));
    EXPECT_EQ(g->GetImagen(1, Fila(1, ana)), 8);
    EXPECT_EQ(EstadoGuardado(ana), 2);
    EXPECT_EQ(Totales(), (QStringList{"3", "1.051,00", "0", "0,00", "3"}));
    DobleClicCelda(g, 1, Fila(1, luis));
    EXPECT_EQ(g->GetImagen(1, Fila(1, luis)), 7);
    EXPECT_EQ(EstadoGuardado(luis), 1);
    DobleClicCelda(g, 1, Fila(1, eva));
    EXPECT_EQ(g->GetImagen(1, Fila(1, eva)), 9);
    EXPECT_EQ(EstadoGuardado(eva), 3);
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_FALSE(principal->EnEdicion(1));
}

TEST_F(Edicion, DobleClicEnOtraColumnaAbreLaRemesaOElDocumento)
{
    Generador::InsertarPais(QStringLiteral("ES"), QStringLiteral("ESPAÑA"), true);
    Clic(Nodo("NT"));
    qint64 remesa = -1;
    {
        EsperaVentana espera(QStringLiteral("FrmMantenimientoRemesas"),
                             [&](QWidget *w) { remesa = qobject_cast<FrmMantenimientoRemesas *>(w)->PIdRemesa; });
        // Column 4 of the remittances list opens that remittance's window and leaves its row
        // marked.
        DobleClicCelda(Rejilla(0), 4, Fila(0, transferencia));
    }
    EXPECT_EQ(remesa, transferencia);
    EXPECT_EQ(principal->lngRowSelRem(), Fila(0, transferencia));

    AbrirRemesa("NT", transferencia);
    const qint64 eva = IdOrden(transferencia, QStringLiteral("EVA"));
    qint64 orden = -1;
    int tipo = -1;
    {
        EsperaVentana espera(QStringLiteral("FrmMantenimientoOrdenes"), [&](QWidget *w) {
            orden = w->property("IdOrden").toLongLong();
            tipo = w->property("mintTipoPantalla").toInt();
        });
        // Column 2 of the orders list opens the order window with that order and marks its row.
        DobleClicCelda(Rejilla(1), 2, Fila(1, eva));
    }
    EXPECT_EQ(orden, eva);
    EXPECT_EQ(tipo, 1);
    EXPECT_EQ(principal->lngRowSelOrd(), Fila(1, eva));
}

TEST_F(Edicion, DobleClicEnLaMarcaDeHistoricoAbreSuLista)
{
    ConHistorico(transferencia);
    Recargar();
    Clic(Nodo("NT"));
    qint64 listada = -1;
    {
        EsperaVentana espera(QStringLiteral("FrmHistorico"),
                             [&](QWidget *w) { listada = qobject_cast<FrmHistorico *>(w)->lngremesa; });
        // Column 1 of a remittance that has a history opens the history list for it.
        DobleClicCelda(Rejilla(0), 1, Fila(0, transferencia));
    }
    EXPECT_EQ(listada, transferencia);
}

} // namespace
