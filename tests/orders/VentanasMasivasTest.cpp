// The main window's order view as the order windows use it (the selected remittance, the
// grid reload, the mass-change command) and the three mass-change windows driven as a
// user drives them: keys typed into the value box, Aceptar, the boxes that answer.
#include "ComunVentanasOrdenes.h"

#include "core/Textos.h"
#include "core/Ventanas.h"
#include "orders/FrmActualizarObservacionesOrden.h"
#include "orders/FrmBusquedadeOrdenes.h"
#include "orders/ValorMasivo.h"
#include "orders/frmModMasDato.h"
#include "orders/frmModifMasivas.h"
#include "support/TextosEnteros.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Shared start of the refusal messages; each expected message appends its reason to it.
const QString kNo = QStringLiteral("Los cambios no se realizarán porque se generarían ");

using VistaOrdenes = PruebaVentanasOrdenes;

TEST_F(VistaOrdenes, TheSelectedRemittanceGivesItsKeyIdAndProductType)
{
    // One row per area and product. The expected key is the product key followed by the remittance
    // id, e.g. "NT" with id 7 gives "NT7". tipo is the product type digit.
    const struct {
        const char *ambito, *claveAmbito, *producto, *claveProducto, *tipo;
    } casos[] = {
        {"NACIONALES", "N", "Transferencias", "NT", "1"},      {"NACIONALES", "N", "Nóminas", "NN", "4"},
        {"NACIONALES", "N", "Cheques", "NC", "5"},             {"NACIONALES", "N", "Pagarés", "NP", "8"},
        {"TRANSFRONTERIZOS", "T", "Transferencias", "TT", "2"}, {"TRANSFRONTERIZOS", "T", "Cheques", "TC", "6"},
        {"ESPECIALES", "E", "Transferencias", "ET", "3"},      {"ESPECIALES", "E", "Cheques", "EC", "7"},
    };
    const qint64 rem = Remesa(QStringLiteral("1"));
    for (const auto &c : casos) {
        Seleccionar(rem, QString::fromUtf8(c.ambito), QString::fromLatin1(c.claveAmbito), QString::fromUtf8(c.producto),
                    QString::fromLatin1(c.claveProducto));
        EXPECT_EQ(principal->ClaveRemesaSeleccionada(), QString::fromLatin1(c.claveProducto) + QString::number(rem));
        EXPECT_EQ(principal->IdRemesaSeleccionada(), rem);
        EXPECT_EQ(principal->TipoProductoSeleccionado(), QString::fromLatin1(c.tipo)) << c.producto;
    }
    // A product node is no remittance.
    principal->tvwDatos()->setCurrentItem(principal->tvwDatos()->currentItem()->parent());
    // On a node that is not a remittance, all three answers are empty: an empty key, id 0 and an
    // empty type.
    EXPECT_EQ(principal->ClaveRemesaSeleccionada(), QString());
    EXPECT_EQ(principal->IdRemesaSeleccionada(), 0);
    EXPECT_EQ(principal->TipoProductoSeleccionado(), QString());
}

TEST_F(VistaOrdenes, TheReloadShowsTheOrderViewWithOnlyTheRememberedRowMarked)
{
    const qint64 rem = Remesa(QStringLiteral("1"));
    const qint64 b = Beneficiario(QStringLiteral("ANA"));
    for (int i = 1; i <= 3; ++i)
        Orden(rem, b, i * 100);
    // Each row gives the remembered row, the row the reload marks, and the remembered row
    // afterwards. With three orders, 0 marks row 1 but stays 0, while 5 lies past the end, so row
    // 1 is marked and the remembered row becomes 1.
    const struct {
        long recordada, marcada, queda;
    } casos[] = {{0, 1, 0}, {2, 2, 2}, {3, 3, 3}, {5, 1, 1}};
    for (const auto &c : casos) {
        principal->FijarRowSelOrd(c.recordada);
        Transferencias(rem);
        EXPECT_EQ(Rejilla()->FilasMarcadas(), QList<int>{int(c.marcada)}) << c.recordada;
        EXPECT_EQ(principal->lngRowSelOrd(), c.queda);
    }
    EXPECT_TRUE(principal->VistaOrdenes());
    EXPECT_FALSE(Rejilla()->isHidden());
    EXPECT_TRUE(principal->sprGrid(0)->isHidden());
    // Amounts are stored in cents: the third order was created with 3 * 100 = 300, which shows as
    // "3,00" in row 3, column 5.
    EXPECT_EQ(Rejilla()->GetText(5, 3), QStringLiteral("3,00"));
    EXPECT_TRUE(Rejilla()->ColHidden(7));
    EXPECT_EQ(Rejilla()->GetText(2, 0), LoadResString(10016));
    EXPECT_TRUE(Menu("mnuEdicion_ModiMasivas")->isEnabled());
    EXPECT_TRUE(principal->Boton(QStringLiteral("EDITAR_M"))->isEnabled());
    EXPECT_TRUE(Menu("mnuEdicion_BuscarSig")->isEnabled());

    // A remittance without orders: the empty list's commands.
    Transferencias(Remesa(QStringLiteral("1")));
    // Remesa("1") creates a new remittance, so this grid has no rows and the mass-change command
    // is switched off.
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    EXPECT_FALSE(Menu("mnuEdicion_ModiMasivas")->isEnabled());
}

TEST_F(VistaOrdenes, TheMenuOffersDueDatesOnlyForPromissoryNotes)
{
    const qint64 pagares = Remesa(QStringLiteral("8"));
    const qint64 transferencias = Remesa(QStringLiteral("1"));
    const qint64 b = Beneficiario(QStringLiteral("ANA"));
    Orden(pagares, b, 100, QStringLiteral("2030-04-01"));
    Orden(transferencias, b, 100);
    // Only the promissory-note remittance (type "8") is expected to enable cmdFecha; the amounts
    // button is expected on for both.
    const struct {
        qint64 remesa;
        const char *producto, *clave;
        bool fechas;
    } casos[] = {{pagares, "Pagarés", "NP", true}, {transferencias, "Transferencias", "NT", false}};
    for (const auto &c : casos) {
        Seleccionar(c.remesa, QStringLiteral("NACIONALES"), QStringLiteral("N"), QString::fromUtf8(c.producto),
                    QString::fromLatin1(c.clave));
        EsperaVentana menu("frmModifMasivas", [&](QWidget *w) {
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Modificaciones masivas"));
            EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("cmdFecha"))->isEnabled(), c.fechas) << c.producto;
            EXPECT_TRUE(w->findChild<QPushButton *>(QStringLiteral("cmdImportes"))->isEnabled());
            EXPECT_EQ(w->findChild<QPushButton *>(QStringLiteral("cmdFecha"))->text(), LoadResString(10607));
            // Escape has to hide the menu window. Otherwise the trigger would not come back and no
            // frmModifMasivas may remain loaded after the loop.
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_FALSE(w->isVisible());
        });
        principal->Boton(QStringLiteral("EDITAR_M"))->trigger();
    }
    EXPECT_FALSE(Ventanas::Cargada<frmModifMasivas>());
}

// A transfer remittance with 100,00 and 33,33 marked and 50,00 not.
class VentanasMasivas : public PruebaVentanasOrdenes {
protected:
    void SetUp() override
    {
        // The base set-up may fail fatally; returning at once avoids creating orders on a broken
        // fixture.
        PruebaVentanasOrdenes::SetUp();
        if (HasFatalFailure())
            return;
        rem = Remesa(QStringLiteral("1"));
        const qint64 b = Beneficiario(QStringLiteral("ANA"));
        // In cents: 100,00, 33,33 and 50,00. Rows 1 and 2 are then marked, so the 50,00 order is
        // the one that must never change.
        cien = Orden(rem, b, 10000);
        tercio = Orden(rem, b, 3333);
        cincuenta = Orden(rem, b, 5000);
        Transferencias(rem);
        Marcar({1, 2});
    }
    // The value window of a field, open (not modally, so the test can type into it).
    frmModMasDato *Valor(int campo)
    {
        auto *v = Ventanas::Obtener<frmModMasDato>();
        // The field is set before show, so the window comes up with the label and checks of that
        // field.
        v->FijarCampo(campo);
        v->show();
        return v;
    }
    static QLineEdit *Caja(QWidget *v) { return v->findChild<QLineEdit *>(QStringLiteral("txtValor")); }
    static void Aceptar(QWidget *v) { v->findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->click(); }
    // Read from the database in fixture order, so the list shows what was actually stored, not
    // what the grid displays.
    QList<qint64> Actuales() const { return {ImporteDe(cien), ImporteDe(tercio), ImporteDe(cincuenta)}; }

    qint64 rem = 0, cien = 0, tercio = 0, cincuenta = 0;
};

TEST_F(VentanasMasivas, TypedAmountsChangeTheMarkedOrdersAndTheGrid)
{
    // Worked rows, in cents: "+10%" gives 10000 * 1.1 = 11000 and 3333 * 1.1 = 3666.3, stored as
    // 3666. "+5" adds 500; "5-" takes 500 away; "7" sets both to 700. "+1.234" adds 123400, giving
    // 133400 and 126733.
    const struct {
        const char *tecleado;
        bool entero; // put into the box whole, not key by key
        qint64 cien, tercio;
        const char *mostrado;
    } casos[] = {
        {"+10%", false, 11000, 3666, "110,00"},       {"10%", false, 11000, 3666, "110,00"},
        {"+5", false, 10500, 3833, "105,00"},         {"7", false, 700, 700, "7,00"},
        {"+1.234", true, 133400, 126733, "1.334,00"}, {"5-", false, 9500, 2833, "95,00"},
    };
    for (const auto &c : casos) {
        // Every case starts from the same amounts and marks, because the case before changed both
        // the rows and the grid.
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = CASE IdOrden WHEN ? THEN 10000 WHEN ? THEN 3333"
                                           " ELSE 5000 END"),
                            false, {cien, tercio});
        Transferencias(rem);
        Marcar({1, 2});
        frmModMasDato *v = Valor(ValorMasivo::kImportes);
        EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("lblCampo"))->text(), QStringLiteral("Importe"));
        if (c.entero)
            Caja(v)->setText(QString::fromUtf8(c.tecleado));
        else
            QTest::keyClicks(Caja(v), QString::fromUtf8(c.tecleado));
        // Return accepts just as the button does, and the value window has to be unloaded
        // afterwards.
        QTest::keyClick(Caja(v), Qt::Key_Return);
        EXPECT_EQ(Actuales(), (QList<qint64>{c.cien, c.tercio, 5000})) << c.tecleado;
        EXPECT_EQ(Rejilla()->GetText(5, 1), QString::fromLatin1(c.mostrado)) << c.tecleado;
        EXPECT_FALSE(Ventanas::Cargada<frmModMasDato>()) << c.tecleado;
    }
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// A real paste: the thousands separator of the copied amount is not taken for the
// decimal one, as a typed "." would be.
TEST_F(VentanasMasivas, APastedAmountKeepsItsThousands)
{
    frmModMasDato *v = Valor(ValorMasivo::kImportes);
    QGuiApplication::clipboard()->setText(QStringLiteral("+1.234"));
    Caja(v)->setFocus();
    // Paste drops the "." entirely and leaves "+1234", so 1234 euros are added: 10000 + 123400 =
    // 133400.
    QTest::keySequence(Caja(v), QKeySequence::Paste);
    EXPECT_EQ(Caja(v)->text(), QStringLiteral("+1234"));
    QTest::keyClick(Caja(v), Qt::Key_Return);
    EXPECT_EQ(Actuales(), (QList<qint64>{133400, 126733, 5000}));
}

TEST_F(VentanasMasivas, TheKeyFilterRewritesTheSignAndLimitsTheLength)
{
    frmModMasDato *v = Valor(ValorMasivo::kImportes);
    // A sign key moves the sign to the front, so "5-+" ends as "+5" and the last sign typed wins.
    QTest::keyClicks(Caja(v), QStringLiteral("5-+"));
    EXPECT_EQ(Caja(v)->text(), QStringLiteral("+5"));
    QTest::keyClicks(Caja(v), QStringLiteral("%-%.5"));
    // From "+5": "-" replaces the sign, the second "%" is not added, "." becomes "," and the
    // percent sign stays last.
    EXPECT_EQ(Caja(v)->text(), QStringLiteral("-5,5%"));
    Caja(v)->clear();
    QTest::keyClicks(Caja(v), QStringLiteral("123456789012345"));
    // Fifteen digits typed, fourteen kept: the box stops at 14 characters.
    EXPECT_EQ(Caja(v)->text(), QStringLiteral("12345678901234"));
    v->close();
}

TEST_F(VentanasMasivas, RefusalsSayWhyAndLeaveEveryAmount)
{
    // "-100%" would take both amounts to 0 and is refused with its reason, as is an amount too
    // large to export. In both cases the window closes. A bare sign or a bare percent gets message
    // 10796 and the window stays open.
    const struct {
        const char *tecleado;
        QString mensaje;
        bool abierta;
    } casos[] = {
        {"-100%", kNo + QStringLiteral("Pagos\rcon importe inferior o igual a 0 €."), false},
        {"+99999999999", kNo + QStringLiteral("Pagos con importes imposibles de exportar."), false},
        {"+", LoadResString(10796), true},
        {"%", LoadResString(10796), true},
    };
    for (const auto &c : casos) {
        // Cleared each time, so Mostrados holds only the messages of this case.
        Dobles::Dialogos().Limpiar();
        Marcar({1, 2});
        frmModMasDato *v = Valor(ValorMasivo::kImportes);
        QTest::keyClicks(Caja(v), QString::fromUtf8(c.tecleado));
        Aceptar(v);
        EXPECT_EQ(Actuales(), (QList<qint64>{10000, 3333, 5000})) << c.tecleado;
        EXPECT_EQ(Mostrados(), QStringList{c.mensaje}) << c.tecleado;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Modificaciones masivas"));
        EXPECT_EQ(Ventanas::Cargada<frmModMasDato>(), c.abierta) << c.tecleado;
        if (c.abierta)
            v->close();
    }
}

TEST_F(VentanasMasivas, AnErrorKeepsTheValueWindowOpenUnderItsSource)
{
    // The temporary trigger makes every update of Ordenes abort with that text, so the error comes
    // from the database call.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE UPDATE ON Ordenes"
                                       " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    frmModMasDato *v = Valor(ValorMasivo::kImportes);
    QTest::keyClicks(Caja(v), QStringLiteral("+5"));
    Aceptar(v);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("CConexion.Execute"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_TRUE(v->isVisible());
    // Neither marked order changed, so a failure leaves all the amounts as they were.
    EXPECT_EQ(Actuales(), (QList<qint64>{10000, 3333, 5000}));
    v->close();
}

TEST_F(VentanasMasivas, DueDatesAreCheckedBeforeTheyAreApplied)
{
    // Promissory notes due on 1 April; today is 10 March 2030.
    const qint64 pagares = Remesa(QStringLiteral("8"));
    const qint64 b = Beneficiario(QStringLiteral("LUIS"));
    const qint64 uno = Orden(pagares, b, 100, QStringLiteral("2030-04-01"));
    const qint64 dos = Orden(pagares, b, 200, QStringLiteral("2030-04-01"));
    Seleccionar(pagares, QStringLiteral("NACIONALES"), QStringLiteral("N"), QStringLiteral("Pagarés"),
                QStringLiteral("NP"));
    const QString formato = QStringLiteral("Formato de Fecha incorrecta.");
    // "31/04/2030" is no real day (10796); "09/03/2030" is before today (11247). Dashes, or an
    // unpadded day or month, give the format message, and a past year with dashes gives both
    // messages. Today and later dates are stored.
    const struct {
        const char *tecleado;
        QStringList mensajes;
        const char *guardada; // nullptr: refused, the window stays open
    } casos[] = {
        {"31/04/2030", {LoadResString(10796)}, nullptr},
        {"09/03/2030", {LoadResString(11247)}, nullptr},
        {"15-03-2030", {formato}, nullptr},
        {"15-03-2029", {formato, LoadResString(11247)}, nullptr},
        {"1/3/2030", {formato}, nullptr},
        {"10/03/2030", {}, "2030-03-10"},
        {"15/05/2030", {}, "2030-05-15"},
    };
    for (const auto &c : casos) {
        Dobles::Dialogos().Limpiar();
        Marcar({1, 2});
        frmModMasDato *v = Valor(ValorMasivo::kFechas);
        EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("lblTitulo"))->text(), LoadResString(10607));
        QTest::keyClicks(Caja(v), QString::fromLatin1(c.tecleado));
        Aceptar(v);
        EXPECT_EQ(Mostrados(), c.mensajes) << c.tecleado;
        // The refused dates all come before the first one accepted.
        const QString esperada = QString::fromLatin1(c.guardada ? c.guardada : "2030-04-01");
        EXPECT_EQ(Campo(uno, "FechaVto"), esperada) << c.tecleado;
        EXPECT_EQ(Campo(dos, "FechaVto"), esperada) << c.tecleado;
        EXPECT_EQ(Ventanas::Cargada<frmModMasDato>(), c.guardada == nullptr) << c.tecleado;
        if (!c.guardada)
            v->close();
    }
    // The grid shows the last date stored in day/month/year form, in row 1, column 6.
    EXPECT_EQ(Rejilla()->GetText(6, 1), QStringLiteral("15/05/2030"));
}

class VentanaObservaciones : public VentanasMasivas {
protected:
    FrmActualizarObservacionesOrden *Abrir()
    {
        auto *v = Ventanas::Obtener<FrmActualizarObservacionesOrden>();
        v->FijarCampo(ValorMasivo::kObservaciones);
        v->show();
        return v;
    }
    // Here txtValor is a plain text edit, not the line edit of the value window.
    static QPlainTextEdit *Texto(QWidget *v) { return v->findChild<QPlainTextEdit *>(QStringLiteral("txtValor")); }
};

TEST_F(VentanaObservaciones, RemarksAreStoredOnTheMarkedOrdersAndTheWindowCloses)
{
    const struct {
        const char *tecleado;
        const char *guardado; // nullptr: nothing stored
    } casos[] = {{"a|b", "a/b"}, {"O'Brien", "O'Brien"}, {"   ", nullptr}};
    for (const auto &c : casos) {
        // Remarks are reset every time, so an empty value after a case means nothing was stored.
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Observaciones = NULL"));
        Marcar({1, 2});
        FrmActualizarObservacionesOrden *v = Abrir();
        EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("lblExplicacion"))->text(),
                  QStringLiteral("Recuerde que el campo observaciones tiene una longitud maxima de 72 caracteres"));
        QTest::keyClicks(Texto(v), QString::fromUtf8(c.tecleado));
        v->findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->click();
        const QString esperado = c.guardado ? QString::fromUtf8(c.guardado) : QString();
        EXPECT_EQ(Campo(cien, "Observaciones"), esperado) << c.tecleado;
        EXPECT_EQ(Campo(tercio, "Observaciones"), esperado) << c.tecleado;
        // The unmarked 50,00 order never gets a remark.
        EXPECT_EQ(Campo(cincuenta, "Observaciones"), QString()) << c.tecleado;
        EXPECT_FALSE(Ventanas::Cargada<FrmActualizarObservacionesOrden>()) << c.tecleado;
    }
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(VentanaObservaciones, AnOrderThatCannotBeExportedLeavesEveryRemark)
{
    // One marked order with an amount too large to export blocks the remarks on all orders, yet
    // the window still closes.
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = 100000000000000 WHERE IdOrden = ?"), false, {tercio});
    Transferencias(rem);
    Marcar({1, 2});
    FrmActualizarObservacionesOrden *v = Abrir();
    QTest::keyClicks(Texto(v), QStringLiteral("nota"));
    v->findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->click();
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE Observaciones IS NOT NULL")), 0);
    EXPECT_EQ(Mostrados(), QStringList{kNo + QStringLiteral("Pagos con importes imposibles de exportar.")});
    EXPECT_FALSE(Ventanas::Cargada<FrmActualizarObservacionesOrden>());
}

// The remarks go whole into one record of the payment file: Enter types no line break and
// a pasted one becomes a blank; still 72 characters at most.
TEST_F(VentanaObservaciones, TheBoxTakesSeventyTwoCharactersAndNoLineBreak)
{
    FrmActualizarObservacionesOrden *v = Abrir();
    QTest::keyClicks(Texto(v), QStringLiteral("linea"));
    // Return neither closes the window nor adds a character.
    QTest::keyClick(Texto(v), Qt::Key_Return);
    EXPECT_TRUE(v->isVisible());
    QTest::keyClicks(Texto(v), QString(80, u'x'));
    // 5 letters plus 80 typed x's are cut to 72 characters: 5 + 67.
    EXPECT_EQ(Texto(v)->toPlainText(), QStringLiteral("linea") + QString(67, u'x'));
    // Escape closes the window and stores nothing.
    QTest::keyClick(Texto(v), Qt::Key_Escape);
    EXPECT_FALSE(Ventanas::Cargada<FrmActualizarObservacionesOrden>());
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE Observaciones IS NOT NULL")), 0);
}

TEST_F(VentanaObservaciones, ReturnAndPastedLineBreaksStoreOneLine)
{
    Marcar({1});
    FrmActualizarObservacionesOrden *v = Abrir();
    QTest::keyClicks(Texto(v), QStringLiteral("PRIMERA"));
    QTest::keyClick(Texto(v), Qt::Key_Return);
    QTest::keyClicks(Texto(v), QStringLiteral(" SEGUNDA "));
    QApplication::clipboard()->setText(QStringLiteral("A\r\nB"));
    QTest::keyClick(Texto(v), Qt::Key_V, Qt::ControlModifier);
    // Return added nothing, and the pasted "\r\n" became one blank, so the pieces join as
    // "PRIMERA" + " SEGUNDA " + "A B".
    EXPECT_EQ(Texto(v)->toPlainText(), QStringLiteral("PRIMERA SEGUNDA A B"));
    v->findChild<QPushButton *>(QStringLiteral("CmdAceptar"))->click();
    EXPECT_EQ(Campo(cien, "Observaciones"), QStringLiteral("PRIMERA SEGUNDA A B"));
}

TEST_F(VentanasMasivas, TheMenuOpensTheValueWindowAndClosesWithIt)
{
    // Both waits are set before the menu is triggered. Clicking cmdImportes must unload the menu,
    // and its value window then receives the amounts field.
    EsperaVentana valor("frmModMasDato", [&](QWidget *w) {
        EXPECT_EQ(static_cast<frmModMasDato *>(w)->intCampo(), ValorMasivo::kImportes);
        QTest::keyClicks(Caja(w), QStringLiteral("+5"));
        Aceptar(w);
    });
    EsperaVentana menu("frmModifMasivas", [&](QWidget *w) {
        w->findChild<QPushButton *>(QStringLiteral("cmdImportes"))->click();
        EXPECT_FALSE(Ventanas::Cargada<frmModifMasivas>());
    });
    Menu("mnuEdicion_ModiMasivas")->trigger();
    // "+5" on the two marked orders gives 10000 + 500 and 3333 + 500.
    EXPECT_EQ(Actuales(), (QList<qint64>{10500, 3833, 5000}));
}

} // namespace

namespace {

TEST_F(VistaOrdenes, EveryWindowShowsItsTextsWhole)
{
    // Each dialog is shown and exposed before the check, so its labels and buttons have their real
    // sizes. TextosCortados must then list no text that is cut off.
    const auto entera = [](QDialog *w) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_EQ(TextosCortados(w), QStringList()) << w->objectName().toStdString();
        w->close();
    };
    auto *menu = Ventanas::Obtener<frmModifMasivas>();
    menu->FijarIdOperacion(8);
    entera(menu);
    // The value window is checked once per field, because its texts change with the field.
    for (const int campo : {ValorMasivo::kImportes, ValorMasivo::kFechas}) {
        auto *valor = Ventanas::Obtener<frmModMasDato>();
        valor->FijarCampo(campo);
        entera(valor);
    }
    entera(Ventanas::Obtener<FrmActualizarObservacionesOrden>());
    entera(Ventanas::Obtener<FrmBusquedadeOrdenes>());
}

} // namespace
