// The main window's tree: what a user's permissions show, clicks on its nodes, the
// expansion and selection that survive a modal window, and the tree personalisation.
#include "support/Capturas.h"
#include "ComunPrincipal.h"
#include "mainwindow/FrmConfigArbol.h"
#include "remittances/CRemesasCtrl.h"
#include "support/Acciones.h"
#include "support/TextosEnteros.h"

#include <QPushButton>

namespace {

using namespace NodosArbol;

// One row of the parameterised table: the case name, the permission string handed to Recargar, and
// the node keys that Claves must return, in tree order.
struct CasoArbol {
    const char *nombre;
    const char *permisos;
    QStringList claves;
};

// The fixture adds nothing to PruebaPrincipal except the CasoArbol parameter.
class ArbolDePermisos : public PruebaPrincipal, public ::testing::WithParamInterface<CasoArbol> {};

TEST_P(ArbolDePermisos, ShowsTheKindsAndProductsInOrder)
{
    // The permission string is used unchanged, so the empty case reloads the window with an empty
    // permission string. The title check runs in every case, including the one with no nodes.
    Recargar(QString::fromLatin1(GetParam().permisos));
    EXPECT_EQ(Claves(), GetParam().claves);
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Lirvane - Pepe"));
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ArbolDePermisos,
    ::testing::Values(CasoArbol{"Vacio", "", {}}, CasoArbol{"NacionalSolo", "0010000100000000", {"N"}},
                      CasoArbol{"UnaParte", "0011110000110000", {"N", "NT", "NC", "T", "TT", "E", "ET"}},
                      CasoArbol{"Todo", "0011111111111111",
                                {"N", "NT", "NN", "NC", "NP", "T", "TT", "TC", "E", "ET", "EC"}}),
    [](const auto &i) { return std::string(i.param.nombre); });

using ArbolPrincipal = PruebaPrincipal;

TEST_F(ArbolPrincipal, AnEmptyTreeClicksNothingAndKeepsTheInitialCommands)
{
    // A remittance exists in the database, yet with no permissions no node shows it. The checks
    // below prove that nothing was clicked: the index is 0, there are no rows, and Alta and NUEVO
    // are off, while the CSB import command keeps its initial state.
    Remesa(QStringLiteral("Abril"), "1");
    Recargar(QString());
    EXPECT_EQ(Arbol()->topLevelItemCount(), 0);
    EXPECT_EQ(principal->lngNodeSeleccionado(), 0);
    EXPECT_EQ(Rejilla(0)->MaxRows(), 0);
    EXPECT_FALSE(Activo("mnuEdicion_Alta"));
    EXPECT_FALSE(principal->Boton(QStringLiteral("NUEVO"))->isEnabled());
    EXPECT_TRUE(Activo("mnuArchivo_Importar_CSB"));
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Lirvane - Pepe"));
    // The five totals, in the order Totales returns them; an empty selection gives zero counts and
    // "0,00" amounts.
    EXPECT_EQ(Totales(), (QStringList{"0", "0,00", "0", "0,00", "0"}));
    // An empty list means no label or control text is cut off.
    EXPECT_EQ(TextosCortados(principal), QStringList());
    Capturas::Guardar(principal, "Principal_ArbolVacio");
}

TEST_F(ArbolPrincipal, AKindWithoutProductsChangesNothingWhenClicked)
{
    // The only node is the top-level "N", with nothing below it. Clicking it must leave the index
    // at 0, keep lblMemo at its initial text and show no dialog.
    Recargar(QStringLiteral("0010000100000000"));
    ASSERT_EQ(Claves(), QStringList{"N"});
    Clic(Nodo("N"));
    EXPECT_EQ(principal->lngNodeSeleccionado(), 0);
    EXPECT_EQ(Texto("lblMemo"), QStringLiteral("Remesas"));
    EXPECT_FALSE(Activo("mnuEdicion_Alta"));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(ArbolPrincipal, RemittanceNodesByDescriptionKeyedByProductAndId)
{
    // The id is fixed at 17 so the test can predict the node keys "NT17" and "TC17". The bound
    // value holds a doubled apostrophe, and the node text checked below has a single one.
    gConexion().Execute(QStringLiteral("INSERT INTO Remesas (IdRemesa, Descripcion, IdTipoProducto) VALUES (17, ?, '1')"),
                        false, {QStringLiteral("O''Brien")});
    Remesa(QStringLiteral("beta"), "1");
    Remesa(QStringLiteral("Alfa"), "1");
    // A remittance named like a product is still a remittance.
    Remesa(QStringLiteral("Nóminas"), "1");
    Recargar();
    QTreeWidgetItem *nt = Nodo("NT");
    ASSERT_NE(nt, nullptr);
    QStringList textos;
    for (int i = 0; i < nt->childCount(); ++i)
        textos << nt->child(i)->text(0);
    // The children of NT are sorted by description without regard to case: "beta" falls between
    // "Alfa" and "Nóminas", and "O'Brien" comes last.
    EXPECT_EQ(textos, (QStringList{"Alfa", "beta", "Nóminas", "O'Brien"}));
    ASSERT_NE(Nodo("NT17"), nullptr);
    EXPECT_EQ(Nodo("NT17")->text(0), QStringLiteral("O'Brien"));
    EXPECT_EQ(Imagen(Nodo("NT17")), kImagenRemesa);

    // Moving remittance 17 to product '6' and rebuilding only the tree changes its key from NT17
    // to TC17. The key is therefore the parent product's key followed by the remittance id.
    gConexion().Execute(QStringLiteral("UPDATE Remesas SET IdTipoProducto = '6' WHERE IdRemesa = 17"));
    CRemesasCtrl().LoadArbolRemesas(Arbol());
    EXPECT_EQ(Nodo("NT17"), nullptr);
    ASSERT_NE(Nodo("TC17"), nullptr);
    Clic(Nodo("TC17"));
    EXPECT_EQ(principal->mlngIdRemesa(), 17);
    // After a click, lngNodeSeleccionado holds the node's position as computed by IndiceDe.
    EXPECT_EQ(principal->lngNodeSeleccionado(), IndiceDe(Arbol(), Nodo("TC17")));
}

TEST_F(ArbolPrincipal, AKindClickSelectsItsFirstProductWithItsRemittancesAndTotals)
{
    // Amounts are given in cents: 1000 and 250 give the total "12,50". The order left at the
    // default state counts 1 with "10,00", and the other order is the last count.
    const qint64 abril = Remesa(QStringLiteral("Abril"), "5", {Orden(1000), Orden(250, 2)});
    const qint64 mayo = Remesa(QStringLiteral("Mayo"), "5", {Orden(700)});
    Recargar(QStringLiteral("0000000000111100")); // cheques only
    // Each remittance node follows its product node, and the products follow their kind.
    ASSERT_EQ(Claves(), (QStringList{"N", "NC", QStringLiteral("NC%1").arg(abril), QStringLiteral("NC%1").arg(mayo), "T",
                                     "TC", "E", "EC"}));
    // Clicking T first means the later click on N is a real change of node. A click on a kind
    // moves the current item to its first product, NC.
    Clic(Nodo("T"));
    Clic(Nodo("N"));
    EXPECT_EQ(Arbol()->currentItem(), Nodo("NC"));
    // The index is 1-based in tree order: N is 1 and NC is 2.
    EXPECT_EQ(principal->lngNodeSeleccionado(), 2);
    // Grid 0 lists remittances and grid 1 lists orders; a product node shows only grid 0.
    EXPECT_TRUE(Rejilla(0)->isVisible());
    EXPECT_FALSE(Rejilla(1)->isVisible());
    EXPECT_EQ(principal->findChild<QLabel *>(QStringLiteral("stbCobrosPanel2"))->text(), QStringLiteral("Cheques"));
    // The panel picture for a product node is 11; a remittance node sets 10, as the next test
    // checks.
    EXPECT_EQ(principal->findChild<QLabel *>(QStringLiteral("stbCobrosPanel2"))->property("Picture").toInt(), 11);
    EXPECT_EQ(Texto("lblRemSel"), QStringLiteral("Remesas"));
    // "Abril" sorts before "Mayo", so row 1 of the list, and with it mlngIdRemesa, is abril.
    EXPECT_EQ(principal->mlngIdRemesa(), abril);
    EXPECT_EQ(Totales(), (QStringList{"2", "12,50", "1", "10,00", "1"}));
    // Set C; no history for row 1.
    EXPECT_TRUE(Activo("mnuEdicion_Baja"));
    EXPECT_FALSE(Activo("mnuHerram_Historicos"));
    EXPECT_FALSE(Activo("mnuEdicion_Activar"));

    // With history for the remittance of row 1 the history command comes on.
    ConHistorico(abril);
    Clic(Nodo("NC"));
    EXPECT_TRUE(Activo("mnuHerram_Historicos"));
    EXPECT_TRUE(principal->Boton(QStringLiteral("HISTORICOS"))->isEnabled());

    // A product without remittances: set B, empty totals.
    Clic(Nodo("TC"));
    // TC has no remittances, because both were created under "5". The list is empty, mlngIdRemesa
    // falls back to 0, and Alta comes on while Baja goes off.
    EXPECT_EQ(Rejilla(0)->MaxRows(), 0);
    EXPECT_EQ(principal->mlngIdRemesa(), 0);
    EXPECT_TRUE(Activo("mnuEdicion_Alta"));
    EXPECT_FALSE(Activo("mnuEdicion_Baja"));
    EXPECT_EQ(Totales(), (QStringList{"0", "0,00", "0", "0,00", "0"}));
}

TEST_F(ArbolPrincipal, ARemittanceClickShowsItsOrdersAndTheOrderCommands)
{
    const qint64 abril = Remesa(QStringLiteral("Abril"), "1", {Orden(1000), Orden(250, 3)});
    const qint64 vacia = Remesa(QStringLiteral("Vacía"), "1");
    Recargar();
    // A remittance click switches to the order view. Grid 1 shows the two orders, lblRemSel takes
    // the description and lblMemo reads "Documentos".
    Clic(Nodo(QStringLiteral("NT%1").arg(abril)));
    EXPECT_EQ(principal->mlngIdRemesa(), abril);
    EXPECT_FALSE(Rejilla(0)->isVisible());
    EXPECT_TRUE(Rejilla(1)->isVisible());
    EXPECT_EQ(Rejilla(1)->MaxRows(), 2);
    EXPECT_EQ(Texto("lblRemSel"), QStringLiteral("Abril"));
    EXPECT_EQ(Texto("lblMemo"), QStringLiteral("Documentos"));
    EXPECT_EQ(principal->findChild<QLabel *>(QStringLiteral("stbCobrosPanel2"))->property("Picture").toInt(), 10);
    EXPECT_TRUE(Activo("mnuEdicion_Activar"));
    EXPECT_TRUE(Activo("mnuEdicion_ModiMasivas"));
    EXPECT_FALSE(Activo("mnuHerram_Historicos"));
    // The totals match the product view of the earlier test even though the second order here has
    // state 3 instead of 2.
    EXPECT_EQ(Totales(), (QStringList{"2", "12,50", "1", "10,00", "1"}));
    // The state pictures come from the image list.
    EXPECT_EQ(Rejilla(1)->GetImagen(1, 1), 7);

    // An empty remittance still stays in the order view, with no rows. Alta comes on and Activar
    // goes off because no order row exists.
    Clic(Nodo(QStringLiteral("NT%1").arg(vacia)));
    EXPECT_EQ(Rejilla(1)->MaxRows(), 0);
    EXPECT_TRUE(Activo("mnuEdicion_Alta"));
    EXPECT_FALSE(Activo("mnuEdicion_Activar"));
    EXPECT_EQ(Texto("lblRemSel"), QStringLiteral("Vacía"));
}

TEST_F(ArbolPrincipal, EnterOnTheNodeTheKeysReachedIsAClick)
{
    const qint64 abril = Remesa(QStringLiteral("Abril"), "1", {Orden(100)});
    Recargar();
    QTreeWidgetItem *nodo = Nodo(QStringLiteral("NT%1").arg(abril));
    // A selection by code loads nothing.
    Arbol()->setCurrentItem(nodo);
    // Grid 0 is still showing, which proves that setCurrentItem by itself did not load the orders.
    EXPECT_TRUE(Rejilla(0)->isVisible());
    Arbol()->setFocus();
    // The tree needs the focus for Return to reach it. The key then loads the node just as a click
    // would.
    PulsarTecla(principal, Qt::Key_Return);
    EXPECT_TRUE(Rejilla(1)->isVisible());
    EXPECT_EQ(principal->mlngIdRemesa(), abril);
}

// Moving through the tree with the keys is a click on each node reached: the grid, the
// totals and the commands follow; on a kind the cursor stays, so Up can pass it.
TEST_F(ArbolPrincipal, ArrowKeysActAsClicksOnTheNodeReached)
{
    const qint64 abril = Remesa(QStringLiteral("Abril"), "5", {Orden(1000), Orden(250, 2)});
    const qint64 mayo = Remesa(QStringLiteral("Mayo"), "5", {Orden(700)});
    Recargar(QStringLiteral("0000000000111100")); // cheques only
    // Both ancestors are expanded so that Down and Up can reach the remittance nodes.
    Nodo("N")->setExpanded(true);
    Nodo("NC")->setExpanded(true);
    Clic(Nodo("NC"));
    Arbol()->setFocus();
    const QString nAbril = QStringLiteral("NC%1").arg(abril);
    const QString nMayo = QStringLiteral("NC%1").arg(mayo);
    // One key press and the state expected after it. On a kind or product node, mlngIdRemesa and
    // the totals come from that node's first product's first remittance. On the empty "E", they
    // reset to 0 and zero totals.
    const struct {
        Qt::Key tecla;
        QString nodo;       // the tree's current node afterwards
        bool ordenes;       // the order view
        qint64 remesa;      // mlngIdRemesa
        QStringList totales;
    } pasos[] = {
        {Qt::Key_Down, nAbril, true, abril, {"2", "12,50", "1", "10,00", "1"}},
        {Qt::Key_Down, nMayo, true, mayo, {"1", "7,00", "1", "7,00", "0"}},
        {Qt::Key_Up, nAbril, true, abril, {"2", "12,50", "1", "10,00", "1"}},
        {Qt::Key_Up, QStringLiteral("NC"), false, abril, {"2", "12,50", "1", "10,00", "1"}},
        {Qt::Key_End, QStringLiteral("E"), false, 0, {"0", "0,00", "0", "0,00", "0"}},
        {Qt::Key_Home, QStringLiteral("N"), false, abril, {"2", "12,50", "1", "10,00", "1"}},
        {Qt::Key_Down, QStringLiteral("NC"), false, abril, {"2", "12,50", "1", "10,00", "1"}},
    };
    // Each step runs on the state the previous step left. The label cual carries the key code and
    // the expected key, so a failure names its step.
    for (const auto &p : pasos) {
        QTest::keyClick(Arbol(), p.tecla);
        const QString cual = QStringLiteral("%1 -> %2").arg(p.tecla).arg(p.nodo);
        EXPECT_EQ(Clave(Arbol()->currentItem()), p.nodo) << cual.toStdString();
        EXPECT_EQ(principal->VistaOrdenes(), p.ordenes) << cual.toStdString();
        EXPECT_EQ(Activo("mnuEdicion_Activar"), p.ordenes) << cual.toStdString();
        EXPECT_EQ(principal->mlngIdRemesa(), p.remesa) << cual.toStdString();
        EXPECT_EQ(Totales(), p.totales) << cual.toStdString();
    }
    // No dialog appeared anywhere along the key sequence.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(ArbolPrincipal, FailuresAreToldAndTheWindowStaysUsable)
{
    // A load that fails: its description, no title of its own, the rest skipped.
    gConexion().Execute(QStringLiteral("ALTER TABLE Remesas RENAME TO RemesasAparte"));
    Recargar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 0); // Recargar forgets what the load showed
    // Calling Cargar directly shows the failure once. The message names the missing table, uses
    // the application's bare title with an informational icon, and the window title loses its user
    // suffix.
    principal->Cargar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(QStringLiteral("Remesas")));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane")); // the application's
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    EXPECT_EQ(principal->windowTitle(), QStringLiteral("Lirvane"));

    // A click whose list cannot be read says so.
    gConexion().Execute(QStringLiteral("ALTER TABLE RemesasAparte RENAME TO Remesas"));
    // The table is restored only long enough to rebuild the tree, so that NC exists. It is then
    // renamed again, so only the list read behind the click fails.
    CRemesasCtrl().LoadArbolRemesas(Arbol());
    gConexion().Execute(QStringLiteral("ALTER TABLE Remesas RENAME TO RemesasAparte"));
    // Clearing the recorded dialogs means the count of 1 below belongs to the click alone.
    Dobles::Reiniciar();
    Clic(Nodo("NC"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    EXPECT_TRUE(principal->isVisible());
}

// A modal window that rebuilds the tree, as the remittance window does after a save.
class ModalArbol : public PruebaPrincipal {
protected:
    // Runs cambio and then the tree rebuild inside MostrarModal. The rebuild is CompExpand before
    // LoadArbolRemesas and ActivarExpand after it, the same three calls the last test makes
    // outside a modal.
    void AbrirModal(const std::function<void()> &cambio = {})
    {
        principal->MostrarModal([&] {
            if (cambio)
                cambio();
            principal->CompExpand();
            CRemesasCtrl().LoadArbolRemesas(Arbol());
            principal->ActivarExpand();
        });
    }
    // Keys of every expanded node, in the tree iterator's depth-first order.
    QStringList Expandidos() const
    {
        QStringList e;
        for (QTreeWidgetItemIterator it(Arbol()); *it; ++it)
            if ((*it)->isExpanded())
                e << Clave(*it);
        return e;
    }
};

TEST_F(ModalArbol, TheExpansionOfKindsAndProductsSurvivesARebuild)
{
    // "6" puts Abril under TC and "1" puts Mayo under NT, so the tree has one remittance on each
    // side.
    const qint64 abril = Remesa(QStringLiteral("Abril"), "6");
    Remesa(QStringLiteral("Mayo"), "1");
    Recargar();
    // Cheques under TRANSFRONTERIZOS selected (which opens its kind) and expanded; the
    // national kind collapsed by the user.
    Clic(Nodo("TC"));
    Nodo("N")->setExpanded(false);
    Nodo("TC")->setExpanded(true);
    AbrirModal();
    // Only the nodes that were expanded before the modal are expanded after it. N stays collapsed
    // even though the rebuild recreated it.
    EXPECT_EQ(Expandidos(), (QStringList{"T", "TC"}));
    ASSERT_NE(Nodo(QStringLiteral("TC%1").arg(abril)), nullptr);
    // The current item survives the rebuild by key.
    EXPECT_EQ(Arbol()->currentItem(), Nodo("TC"));

    // Collapsed by the user: so it stays.
    Nodo("TC")->setExpanded(false);
    AbrirModal();
    EXPECT_EQ(Expandidos(), QStringList{"T"});

    // Every node collapsed: the rebuilt tree is left collapsed.
    Nodo("T")->setExpanded(false);
    // The same rebuild without a modal: with nothing expanded beforehand, the rebuild expands
    // nothing on its own.
    principal->CompExpand();
    CRemesasCtrl().LoadArbolRemesas(Arbol());
    principal->ActivarExpand();
    EXPECT_EQ(Expandidos(), QStringList());
}

TEST_F(ModalArbol, ARemittanceAddedBeforeTheSelectedNodeLeavesTheSelectionOnIt)
{
    const qint64 mayo = Remesa(QStringLiteral("Mayo"), "1", {Orden(500), Orden(600)});
    Recargar();
    const QString clave = QStringLiteral("NT%1").arg(mayo);
    Clic(Nodo(clave));
    ASSERT_EQ(Rejilla(1)->MaxRows(), 2);
    // "Abril" sorts before "Mayo", so the new node moves Mayo's position. The selection must
    // follow the key, and the index is recomputed to match.
    AbrirModal([] { Remesa(QStringLiteral("Abril"), "1", {Orden(100)}); });
    EXPECT_EQ(Clave(Arbol()->currentItem()), clave);
    EXPECT_EQ(principal->lngNodeSeleccionado(), IndiceDe(Arbol(), Nodo(clave)));
    EXPECT_EQ(principal->mlngIdRemesa(), mayo);
    EXPECT_TRUE(Rejilla(1)->isVisible());
    EXPECT_EQ(Rejilla(1)->MaxRows(), 2);
    // The first total counts Mayo's two orders, so the totals were taken from the kept selection.
    EXPECT_EQ(Totales().first(), QStringLiteral("2"));
}

TEST_F(ModalArbol, TheActivationReloadsTheGridUnlessASearchHasJustPositionedIt)
{
    const qint64 abril = Remesa(QStringLiteral("Abril"), "1", {Orden(500)});
    Recargar();
    Clic(Nodo(QStringLiteral("NT%1").arg(abril)));
    const auto otraOrden = [abril] {
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, Importe, Estado) VALUES (?, 100, 1)"), false,
                            {abril});
    };
    // A find leaves its row: the one activation after it does not reload, and clears it.
    principal->MostrarModal([&] {
        otraOrden();
        principal->FijarBlnBusqueda(true);
    });
    EXPECT_EQ(Rejilla(1)->MaxRows(), 1);
    EXPECT_FALSE(principal->blnBusqueda());
    // An empty modal now reloads, and the order inserted earlier shows as row 2.
    principal->MostrarModal([] {});
    EXPECT_EQ(Rejilla(1)->MaxRows(), 2);
}

TEST_F(ModalArbol, AFoundRemittanceSkipsOneGridReload)
{
    Remesa(QStringLiteral("Abril"), "1");
    Recargar();
    ASSERT_EQ(Rejilla(0)->MaxRows(), 1);
    Remesa(QStringLiteral("Mayo"), "1");
    // A set flag makes exactly one RecargaGrid skip the reload and reset the flag. That is why
    // Mayo only appears on the second call.
    Globals::g.gblnRemesaEncontrada = true;
    principal->RecargaGrid();
    EXPECT_EQ(Rejilla(0)->MaxRows(), 1);
    EXPECT_FALSE(Globals::g.gblnRemesaEncontrada);
    principal->RecargaGrid();
    EXPECT_EQ(Rejilla(0)->MaxRows(), 2);
}

TEST_F(ModalArbol, getLngnodeSelectedIgnoresAnEmptyOrVanishedKey)
{
    const qint64 abril = Remesa(QStringLiteral("Abril"), "1");
    Recargar();
    // The node for abril is third in tree order (N, NT, then abril), so the index is 3.
    principal->getLngnodeSelected(QStringLiteral("NT%1").arg(abril));
    EXPECT_EQ(principal->lngNodeSeleccionado(), 3);
    // Each key starts from index 3. An empty key and the key of a node that does not exist leave
    // it at 3, while "N" moves it to 1.
    for (const QString &clave : {QString(), QStringLiteral("NT999"), QStringLiteral("N")}) {
        principal->FijarNodeSeleccionado(3);
        principal->getLngnodeSelected(clave);
        EXPECT_EQ(principal->lngNodeSeleccionado(), clave == u"N" ? 1 : 3) << clave.toStdString();
    }
}

// ---------------------------------------------------------------- tree personalisation

class Personalizacion : public PruebaPrincipal {
protected:
    // Opens the personalisation from its menu; `accion` works the window.
    void Personalizar(const std::function<void(QWidget *, vaSpread *)> &accion)
    {
        // The waiter is set up before the menu action, so it can work the window once it is shown.
        // It receives the window and its sprArbolConfig grid.
        EsperaVentana espera(QStringLiteral("FrmConfigArbol"), [&](QWidget *w) {
            accion(w, w->findChild<vaSpread *>(QStringLiteral("sprArbolConfig")));
        });
        principal->Accion(QStringLiteral("Mnu_ConfigArbol"))->trigger();
        // Flushing deferred deletes removes the closed window before the checks run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void Aceptar(QWidget *w)
    {
        // Clicks cmdAceptar, which saves the personalisation and closes the window.
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAceptar")), Qt::LeftButton);
    }
};

TEST_F(Personalizacion, ASavedChangeRebuildsTheTreeAndClicksItsFirstNode)
{
    // "2" places Exterior under TT, and it is the only remittance with orders.
    const qint64 tt = Remesa(QStringLiteral("Exterior"), "2", {Orden(300)});
    Remesa(QStringLiteral("Interior"), "1");
    Recargar();
    Clic(Nodo(QStringLiteral("NT")));
    // National kinds switched off.
    Personalizar([](QWidget *w, vaSpread *g) {
        // After a click on column 1 of row 1 and a save, every "N" node is gone, as the key list
        // below shows.
        ClicCelda(g, 1, 1);
        Aceptar(w);
    });
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Los datos se han atualizado correctamente"));
    EXPECT_EQ(Claves(), (QStringList{"T", "TT", QStringLiteral("TT%1").arg(tt), "TC", "E", "ET", "EC"}));
    // After the rebuild, the first node T is clicked, which moves to its first product TT at index
    // 2. The list, mlngIdRemesa and the totals (one order of 300 cents, "3,00") all come from
    // Exterior.
    EXPECT_EQ(Arbol()->currentItem(), Nodo("TT"));
    EXPECT_EQ(principal->lngNodeSeleccionado(), 2);
    EXPECT_EQ(principal->mlngIdRemesa(), tt);
    EXPECT_EQ(Totales(), (QStringList{"1", "3,00", "1", "3,00", "0"}));
    EXPECT_FALSE(principal->blnCambiarPermisos());
    EXPECT_TRUE(Activo("mnuEdicion_Baja"));
}

TEST_F(Personalizacion, EveryKindOffLeavesAnEmptyTreeAndTheInitialCommands)
{
    Remesa(QStringLiteral("Interior"), "1", {Orden(300)});
    Recargar();
    ASSERT_GT(Rejilla(0)->MaxRows(), 0);
    Personalizar([](QWidget *w, vaSpread *g) {
        // Column 1 of rows 1, 6 and 9 is clicked before saving. The checks below expect no
        // top-level node at all afterwards.
        for (const int fila : {1, 6, 9})
            ClicCelda(g, 1, fila);
        Aceptar(w);
    });
    EXPECT_EQ(Arbol()->topLevelItemCount(), 0);
    EXPECT_EQ(principal->lngNodeSeleccionado(), 0);
    EXPECT_EQ(Rejilla(0)->MaxRows(), 0);
    EXPECT_EQ(Rejilla(1)->MaxRows(), 0);
    EXPECT_FALSE(Activo("mnuEdicion_Alta"));
    EXPECT_FALSE(Activo("mnuEdicion_Baja"));
    // The Beneficiarios command does not depend on the tree, so it stays enabled even with no
    // nodes.
    EXPECT_TRUE(Activo("mnuHerram_Mante_Beneficiarios"));
    EXPECT_EQ(Totales(), (QStringList{"0", "0,00", "0", "0,00", "0"}));
}

TEST_F(Personalizacion, CancelLeavesTreeAndGridsAsTheyWere)
{
    const qint64 abril = Remesa(QStringLiteral("Abril"), "1", {Orden(300)});
    Recargar();
    Clic(Nodo(QStringLiteral("NT%1").arg(abril)));
    const QStringList antes = Claves();
    Personalizar([](QWidget *w, vaSpread *g) {
        // A change is made and then cancelled. The node keys, the current remittance node and its
        // one order row must stay as they were, and no confirmation dialog appears.
        ClicCelda(g, 1, 1);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
    });
    EXPECT_EQ(Claves(), antes);
    EXPECT_EQ(Clave(Arbol()->currentItem()), QStringLiteral("NT%1").arg(abril));
    EXPECT_EQ(Rejilla(1)->MaxRows(), 1);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

} // namespace
