// The orders report window: the operations a permission string offers and the
// remittances each lists, the checks of Aceptar, "Todas las Remesas", sorting, and the
// report's error message.
#include "ComunInformes.h"

#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "support/Capturas.h"
#include "platform/vaSpread.h"
#include "reports/FrmInfOrdenes.h"
#include "support/Acciones.h"
#include "support/TextosEnteros.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const char *kOpciones[] = {"optTransferencia", "optNomina", "optCheque", "optPagare"};

// Fixture for the orders report window. It keeps the window in a QPointer so that TearDown can
// tell whether a test left a live window behind.
class VentanaOrdenes : public PruebaInformes {
protected:
    void TearDown() override
    {
        // w is a QPointer, so it reads null once the window has been deleted, as happens after
        // close and the deferred-delete flush in the permissions test. The unload is then skipped.
        if (w)
            Ventanas::Descargar<FrmInfOrdenes>();
        PruebaInformes::TearDown();
    }
    // One remittance of each product type, "R1" to "R8", and a user with these permissions.
    void Fixture(const QString &permisos)
    {
        // Product types "1" to "8" each get one remittance, named "R" plus the type, holding a
        // single order of 100 to ANA.
        for (const char *tipo : {"1", "2", "3", "4", "5", "6", "7", "8"})
            Remesa(QStringLiteral("R") + QString::fromLatin1(tipo), tipo, {Orden(QStringLiteral("ANA"), 100)});
        // The window reads this user when it opens, so Fixture must run before Abrir for the
        // permissions to count.
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("pepe"), permisos);
    }
    void Abrir()
    {
        w = Ventanas::Obtener<FrmInfOrdenes>();
        w->show();
        // Waiting for exposure lets clicks reach a laid-out window. A failed ASSERT here leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QRadioButton *Opcion(const char *n) const { return Hijo<QRadioButton>(w, n); }
    QCheckBox *Casilla(const char *n) const { return Hijo<QCheckBox>(w, n); }
    vaSpread *Rejilla() const { return Hijo<vaSpread>(w, "SprRemesas"); }
    void Aceptar() const { QTest::mouseClick(Hijo<QPushButton>(w, "CmdAceptar"), Qt::LeftButton); }
    QStringList Listadas() const
    {
        QStringList r;
        // Grid rows start at 1 because row 0 is the heading, which later shows the sort caption.
        // Column 2 holds the remittance description.
        for (int f = 1; f <= Rejilla()->MaxRows(); ++f)
            r << Rejilla()->GetText(2, f);
        return r;
    }
    QList<int> Marcadas() const { return Rejilla()->FilasMarcadas(); }
    QStringList Mensajes() const
    {
        QStringList r;
        // Gathers the text of every dialog the double has recorded since the last
        // Dobles::Reiniciar.
        for (const auto &m : Dobles::Dialogos().mostrados)
            r << m.texto;
        return r;
    }
    QPointer<FrmInfOrdenes> w;
};

TEST_F(VentanaOrdenes, ThePermissionsChooseTheOperationsOfferedAndTheRemittancesListed)
{
    const struct {
        const char *caso, *permisos;
        bool habilitadas[4];
        const char *elegida;
        QStringList listadas;
    } casos[] = {
        {"national and special transfers", "0011010000000000", {true, false, false, false}, "optTransferencia",
         {"R1", "R3"}},
        {"only cross-border transfers", "0010100000000000", {true, false, false, false}, "optTransferencia", {"R2"}},
        {"payroll", "0000001100000000", {false, true, false, false}, "optNomina", {"R4"}},
        {"only cross-border cheques", "0000000000101000", {false, false, true, false}, "optCheque", {"R6"}},
        {"all cheques", "0000000000111100", {false, false, true, false}, "optCheque", {"R5", "R6", "R7"}},
        {"cheques without a kind", "0000000000100000", {false, false, false, false}, "optPagare", {}},
        {"kinds without the grant", "0001110100011101", {false, false, false, false}, "optPagare", {}},
        {"promissory notes", "0000000000000011", {false, false, false, true}, "optPagare", {"R8"}},
        {"no product", "0000000000000000", {false, false, false, false}, "optPagare", {}},
    };
    // Each case empties Remesas and drops pepe first, so the fixture's inserts never pile up on
    // the previous case's rows.
    for (const auto &c : casos) {
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
        gConexion().Execute(QStringLiteral("DELETE FROM Usuarios WHERE CodUsuario = 'pepe'"));
        Fixture(QString::fromLatin1(c.permisos));
        Dobles::Reiniciar();
        Abrir();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Opcion(kOpciones[i])->isEnabled(), c.habilitadas[i]) << c.caso << " " << kOpciones[i];
        // When no operation is enabled, the empty cases show that optPagare is still the one
        // checked.
        EXPECT_TRUE(Opcion(c.elegida)->isChecked()) << c.caso;
        EXPECT_EQ(Listadas(), c.listadas) << c.caso;
        EXPECT_TRUE(Mensajes().isEmpty()) << c.caso;
        // Closing and then flushing deferred deletes removes this case's window before the next
        // case opens a new one.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaOrdenes, AceptarWantsARemittanceFirstThenADocumentState)
{
    Fixture(QStringLiteral("0000000000000000"));
    Abrir();
    // With no permissions the grid lists nothing, so Aceptar stops at the missing-remittance
    // message.
    Aceptar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Debe seleccionar alguna remesa para elaborar el informe."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Remesas"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Only pepe exists, so this gives him the permissions of the "national and special transfers"
    // case, which lists R1 and R3.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Permisos = '0011110000000000'"));
    Dobles::Reiniciar();
    Abrir();
    // With ChkActivos unticked, the first Aceptar (no row) gives the remittance message. The
    // second (row 1 selected) gives the document-state one, so the remittance check runs first.
    Casilla("ChkActivos")->setChecked(false);
    Aceptar();
    Rejilla()->SetSelection(-1, 1, -1, 1);
    Aceptar();
    EXPECT_EQ(Mensajes(), (QStringList{"Debe seleccionar alguna remesa para elaborar el informe.",
                                       "Debe seleccionar el tipo de documento que aparecerá en el informe."}));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Remesas"));
    EXPECT_TRUE(Dobles::VistaPreviaDoble().mostrados.isEmpty());

    // Re-ticking ChkActivos alone is enough for the report to reach the preview.
    Casilla("ChkActivos")->setChecked(true);
    Dobles::Reiniciar();
    Aceptar();
    EXPECT_TRUE(Mensajes().isEmpty());
    const InformeMaquetado m = Mostrado();
    EXPECT_EQ(m.titulo, QStringLiteral("Lirvane : Informe de Transferencias"));
    EXPECT_EQ(Textos(m, "fldRemesa"), QStringList{"R1"});
    // The window stays open with its choices.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Marcadas(), QList<int>{1});
}

TEST_F(VentanaOrdenes, AllRemittancesSelectsEveryRowUntilARowIsClickedOrTheOperationChanges)
{
    Fixture(QStringLiteral("0011111111111111"));
    Abrir();
    EXPECT_EQ(Listadas(), (QStringList{"R1", "R2", "R3"}));
    Casilla("ChkRemesas")->click();
    EXPECT_EQ(Marcadas(), (QList<int>{1, 2, 3}));
    // Clicking any cell unticks ChkRemesas and clears the whole selection.
    ClicCelda(Rejilla(), 2, 2);
    EXPECT_FALSE(Casilla("ChkRemesas")->isChecked());
    EXPECT_EQ(Marcadas(), QList<int>{});

    Casilla("ChkRemesas")->click();
    EXPECT_EQ(Marcadas(), (QList<int>{1, 2, 3}));
    // Changing the operation reloads the grid with that operation's remittances, unticks
    // ChkRemesas and leaves nothing selected.
    Opcion("optCheque")->click();
    EXPECT_FALSE(Casilla("ChkRemesas")->isChecked());
    EXPECT_EQ(Listadas(), (QStringList{"R5", "R6", "R7"}));
    EXPECT_EQ(Marcadas(), QList<int>{});

    // A heading click sorts, ascending then descending.
    ClicCabecera(Rejilla(), 2);
    EXPECT_EQ(Rejilla()->GetText(2, 0), QStringLiteral("Remesas - ASC"));
    // The second heading click reverses the order, checked here through the listed descriptions
    // rather than the caption.
    ClicCabecera(Rejilla(), 2);
    EXPECT_EQ(Listadas(), (QStringList{"R7", "R6", "R5"}));
    Capturas::Guardar(w, "FrmInfOrdenes");
    EXPECT_EQ(TextosCortados(w), QStringList());
}

TEST_F(VentanaOrdenes, AReportThatFailsIsToldAsAPrintingError)
{
    Fixture(QStringLiteral("0011111111111111"));
    Abrir();
    Rejilla()->SetSelection(-1, 1, -1, 1);
    // Renaming the table makes the report's query fail. The window turns the failure into a
    // critical dialog instead of letting it escape, and it stays open.
    gConexion().Execute(QStringLiteral("ALTER TABLE Beneficiarios RENAME TO Fuera"));
    Aceptar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("Error de Impresión.\nNº: 3001. no such table: Beneficiarios"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Critico);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Remesas"));
    EXPECT_TRUE(w->isVisible());
}

} // namespace
