// The commands of the main window's toolbar and menus: the toolbar's keys, new
// remittances and orders, the countries test, the history, the searches with F3, the
// imports and the windows of later subsystems reached through FabricasVentanas.
#include "ComunComandos.h"

#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/FrmBusquedaRemesas.h"
#include "platform/Proceso.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/FrmHistorico.h"
#include "remittances/FrmMantenimientoRemesas.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The text every command without a registered window must show, checked against the menus, and
// against the INFORMES button, in SinVentanaDiceQueNoEstaDisponibleYRecargaIgual.
const QString kNoDisponible = QStringLiteral("Esta función no está disponible todavía.");

// Every window shown while it lives is recorded by name and closed at once, so that a
// window that should not open is seen, never left waiting.
class Vigia : public QObject {
public:
    // The filter goes on the application, so it sees the Show event of every object; the
    // destructor removes it, so watching ends with the scope of the Vigia.
    Vigia() { qApp->installEventFilter(this); }
    ~Vigia() override { qApp->removeEventFilter(this); }
    // Object names in the order the windows were shown; a window without a name adds an empty
    // string, and a window shown twice appears twice.
    QStringList vistas;

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        // Only top-level windows count; child widgets also receive Show events and would flood the
        // list.
        if (e->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget *>(objeto)->isWindow()) {
            // The guard is needed because the window may be deleted before the deferred close
            // runs, for instance a VentanaDoble closed by the code under test, which deletes
            // itself on close.
            QPointer<QWidget> w = static_cast<QWidget *>(objeto);
            vistas << w->objectName();
            // The close is deferred to the event loop, so the code that showed the window keeps
            // running first; with w as context, Qt also drops the call if w is destroyed.
            QTimer::singleShot(0, w, [w] {
                if (w) {
                    Ventanas::MarcarCierrePorCodigo(w);
                    w->close();
                }
            });
        }
        // Returning false lets the Show event reach the window, so watching never changes what the
        // window does.
        return false;
    }
};

// findChild searches all descendants by object name and yields nullptr when none matches; the
// callers dereference the result directly.
template <class T>
T *Hijo(QWidget *w, const char *nombre)
{
    return w->findChild<T *>(QString::fromLatin1(nombre));
}

// A window of a later subsystem, as its factory would make it.
QDialog *VentanaDoble(const char *nombre)
{
    // No parent and WA_DeleteOnClose: the window is deleted when closed, so each case leaves
    // nothing behind; its object name is what Vigia records and EsperaVentana waits for.
    auto *d = new QDialog;
    d->setObjectName(QString::fromLatin1(nombre));
    d->setAttribute(Qt::WA_DeleteOnClose);
    return d;
}

using Comandos = PruebaComandos;

TEST_F(Comandos, LasTeclasSinOrdenNoHacenNada)
{
    // One remittance with an order, so the keys below act with data present and a remittance view
    // selected.
    Remesa(QStringLiteral("Enero"), "1", {Orden(100)});
    Recargar();
    Clic(Nodo("NT"));
    // Created after the setup, so windows shown while loading do not count.
    Vigia vigia;
    for (const char *clave : {"ALTAS_M", "CAMBIO_MONEDA", "EUROCALCULADORA", "OTRA"})
        principal->ButtonClick(QString::fromLatin1(clave));
    // Runs any queued shows and the deferred closes before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(vigia.vistas, QStringList());
    EXPECT_TRUE(Mensajes().isEmpty());
}

// Menu items and toolbar buttons alike store what is being typed in a grid cell before
// they act, so that no command works on a value the grid shows but storage lacks.
TEST_F(Comandos, LosBotonesYLosMenusGuardanAntesLaEdicionEnLaCelda)
{
    // A country is stored so that no command stops at the missing-countries notice that
    // AltaDeDocumentoSinPaisesSoloParaChequesYPagaresNacionales expects.
    Generador::InsertarPais(QStringLiteral("ES"), QStringLiteral("ESPAÑA"), true);
    const qint64 r = Remesa(QStringLiteral("Enero"), "1", {Orden(100)});
    Recargar();
    Clic(Nodo("NT"));
    // Double-clicks row 1 of the given column and types into the open editor without committing.
    // The ASSERTs inside the lambda only leave the lambda, not the test.
    const auto editar = [this](int grid, int col, const QString &texto) {
        DobleClicCelda(Rejilla(grid), col, 1);
        ASSERT_TRUE(principal->EnEdicion(grid));
        ASSERT_NE(Rejilla(grid)->Editor(), nullptr);
        Rejilla(grid)->Editor()->setText(texto);
    };
    Vigia vigia;
    editar(0, 2, QStringLiteral("Enero 1"));
    // The deletion question is answered No, so nothing is deleted and only the storing of the
    // typed text is checked.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Menu("mnuEdicion_Baja");
    EXPECT_FALSE(principal->EnEdicion(0));
    // The typed description reached storage although the test never committed the cell.
    EXPECT_EQ(DescripcionGuardada(r), QStringLiteral("Enero 1"));
    editar(0, 2, QStringLiteral("Enero 2"));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Boton("BORRAR");
    EXPECT_FALSE(principal->EnEdicion(0));
    EXPECT_EQ(DescripcionGuardada(r), QStringLiteral("Enero 2"));
    EXPECT_EQ(Mensajes().size(), 2); // the two deletion questions, nothing else
    // NUEVO and EDITAR each open FrmMantenimientoRemesas, which Vigia closes at once; the
    // description must still be stored before the window appears.
    for (const char *clave : {"NUEVO", "EDITAR"}) {
        editar(0, 2, QStringLiteral("Enero ") + QString::fromLatin1(clave));
        principal->ButtonClick(QString::fromLatin1(clave));
        EXPECT_FALSE(principal->EnEdicion(0)) << clave;
        EXPECT_EQ(DescripcionGuardada(r), QStringLiteral("Enero ") + QString::fromLatin1(clave));
    }
    AbrirRemesa("NT", r);
    // Column 5 of the order grid is the amount. "3,25" under the Spanish locale is stored as 325
    // cents.
    editar(1, 5, QStringLiteral("3,25"));
    Boton("EDITAR_M");
    EXPECT_FALSE(principal->EnEdicion(1));
    EXPECT_EQ(ImporteGuardado(IdOrden(r, QStringLiteral("ANA"))), 325);
    QCoreApplication::processEvents();
    // The two remittance windows from NUEVO and EDITAR, then frmModifMasivas from EDITAR_M, in
    // that order.
    EXPECT_EQ(vigia.vistas,
              (QStringList{"FrmMantenimientoRemesas", "FrmMantenimientoRemesas", "frmModifMasivas"}));
}

// tipo is the product type given to Remesa and expected back as mintTipoPantalla; producto
// prefixes the remittance's node key; abre says whether the order window opens with no countries
// stored.
struct CasoAltaSinPaises {
    const char *tipo;
    const char *producto;
    bool abre;
};

TEST_F(Comandos, AltaDeDocumentoSinPaisesSoloParaChequesYPagaresNacionales)
{
    // Only types 5 and 8 open the order window; the other six show the notice instead.
    const CasoAltaSinPaises casos[] = {
        {"1", "NT", false}, {"2", "TT", false}, {"3", "ET", false}, {"4", "NN", false},
        {"5", "NC", true},  {"6", "TC", false}, {"7", "EC", false}, {"8", "NP", true},
    };
    QList<qint64> remesas;
    // All eight remittances are stored before the countries are removed and the window reloaded,
    // so the tree holds a node for each.
    for (const auto &c : casos)
        remesas << Remesa(QStringLiteral("Remesa %1").arg(QLatin1String(c.tipo)), c.tipo);
    QuitarPaises();
    Recargar();
    ASSERT_EQ(Contar(QStringLiteral("Paises")), 0);
    // An index loop keeps each case paired with remesas[i].
    for (int i = 0; i < 8; ++i) {
        const CasoAltaSinPaises &c = casos[i];
        // Clears the recorded messages, so each case counts only its own.
        Dobles::Reiniciar();
        AbrirRemesa(c.producto, remesas[i]);
        ASSERT_TRUE(principal->VistaOrdenes()) << c.tipo;
        if (c.abre) {
            QVariantList miembros;
            // The window's properties are read when it shows. IdOrden 0 and gblnOrdenEnEdicion
            // false mark a new order, not an edit.
            EsperaVentana espera(QStringLiteral("FrmMantenimientoOrdenes"), [&](QWidget *w) {
                miembros = {w->property("mintTipoPantalla"), w->property("IdRemesa"), w->property("IdOrden"),
                            Globals::g.gblnOrdenEnEdicion};
            });
            // The opening cases use the Edición menu and the others the NUEVO button, so both
            // routes are exercised.
            Menu("mnuEdicion_Alta");
            EXPECT_EQ(miembros, (QVariantList{QString::fromLatin1(c.tipo).toInt(), remesas[i], 0, false})) << c.tipo;
            EXPECT_TRUE(Mensajes().isEmpty()) << c.tipo;
        } else {
            Vigia vigia;
            Boton("NUEVO");
            QCoreApplication::processEvents();
            EXPECT_EQ(vigia.vistas, QStringList()) << c.tipo;
            ASSERT_EQ(Mensajes().size(), 1) << c.tipo;
            // \r separates the lines of the notice.
            EXPECT_EQ(Mensajes().first().texto,
                      QStringLiteral("No existe ningún país definido en la Base de Datos, no se pueden\r"
                                     "generar Pagos de tipo Transferencia o Nómina.\rImporte el fichero de países."));
            EXPECT_EQ(Mensajes().first().titulo, principal->windowTitle());
            EXPECT_EQ(Mensajes().first().icono, Dlg::Icono::Informacion);
        }
    }
}

TEST_F(Comandos, ModificarUnDocumentoSinPaisesAvisaSinAcento)
{
    QuitarPaises();
    const qint64 r = Remesa(QStringLiteral("Enero"), "1", {Orden(100)});
    Recargar();
    AbrirRemesa("NT", r);
    Vigia vigia;
    Menu("mnuEdicion_Modificacion");
    ASSERT_EQ(Mensajes().size(), 1);
    // Only the ending is checked. Here "paises" has no accent, unlike "países" in the notice shown
    // for a new document.
    EXPECT_TRUE(Mensajes().first().texto.endsWith(QStringLiteral("\rImporte el fichero de paises.")));
    QCoreApplication::processEvents();
    EXPECT_EQ(vigia.vistas, QStringList());
}

// Alta in the remittance view: the remittance window stores what the user typed, then the
// order entry window opens for the new remittance.
class AltaRemesa : public PruebaComandos {
protected:
    // A stored country, and an existing remittance of type 4 under the NN node. A new remittance
    // then gets a larger id than anterior, and its description can repeat "Enero".
    void SetUp() override
    {
        PruebaComandos::SetUp();
        Generador::InsertarPais(QStringLiteral("ES"), QStringLiteral("ESPAÑA"), true);
        anterior = Remesa(QStringLiteral("Enero"), "4", {Orden(100)});
        Recargar();
        Clic(Nodo("NN"));
    }
    // Types the description into the remittance window and accepts it.
    void Nueva(const QString &descripcion, const std::function<void()> &despues = {})
    {
        // The window must open for a new remittance (PIdRemesa 0) of type 4. The callback types
        // the description, queues Si for the question asked on saving, and accepts. despues runs
        // inside the callback, right after the accept.
        EsperaVentana remesa(QStringLiteral("FrmMantenimientoRemesas"), [&](QWidget *w) {
            auto *v = qobject_cast<FrmMantenimientoRemesas *>(w);
            EXPECT_EQ(v->PIdRemesa, 0);
            EXPECT_EQ(Hijo<QLabel>(w, "lblIdOperacion")->text(), QStringLiteral("4"));
            EXPECT_TRUE(w->windowTitle().endsWith(QStringLiteral(" - Nomina")));
            Hijo<QLineEdit>(w, "TxtDescRemesa")->setText(descripcion);
            Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
            QTest::mouseClick(Hijo<QPushButton>(w, "cmdXAceptar"), Qt::LeftButton);
            if (despues)
                despues();
        });
        Boton("NUEVO");
    }
    // The newest remittance, taking the largest IdRemesa as the last stored.
    qint64 Ultima() const { return Valor(QStringLiteral("SELECT max(IdRemesa) FROM Remesas")).toLongLong(); }

    qint64 anterior = 0;
};

TEST_F(AltaRemesa, LaNuevaRemesaRecibeSuPrimerDocumento)
{
    // The second description repeats the one stored in SetUp, so the new remittance must be found
    // by id, not by text.
    for (const char *descripcion : {" Nómina|2 ", "Enero"}) {
        QVariantList miembros;
        EsperaVentana orden(QStringLiteral("FrmMantenimientoOrdenes"), [&](QWidget *w) {
            miembros = {w->property("mintTipoPantalla"), w->property("IdRemesa"), w->property("IdOrden"),
                        w->property("mNodoArbolSel")};
        });
        Nueva(QString::fromUtf8(descripcion));
        const qint64 nueva = Ultima();
        ASSERT_NE(nueva, anterior);
        // The new remittance, found by its id even when its description repeats another's.
        EXPECT_EQ(miembros, (QVariantList{4, nueva, 0, QStringLiteral("NN%1").arg(nueva)})) << descripcion;
        EXPECT_TRUE(principal->VistaOrdenes());
        EXPECT_EQ(principal->mlngIdRemesa(), nueva);
        EXPECT_EQ(Arbol()->currentItem(), Nodo(QStringLiteral("NN%1").arg(nueva)));
        // Returns to the remittance view for the next description.
        Clic(Nodo("NN"));
    }
    // The first new remittance, one id below the last, was stored trimmed and with | changed to /:
    // " Nómina|2 " becomes "Nómina/2".
    EXPECT_EQ(DescripcionGuardada(Ultima() - 1), QStringLiteral("Nómina/2"));
}

// After a cancel, only the remittance window was shown, the view stays on remittances, no
// description is kept, and only the SetUp remittance exists.
TEST_F(AltaRemesa, CancelarLaVentanaDeRemesaTerminaLaAlta)
{
    Vigia vigia;
    EsperaVentana remesa(QStringLiteral("FrmMantenimientoRemesas"), [](QWidget *w) {
        QTest::mouseClick(Hijo<QPushButton>(w, "cmdXCancelar"), Qt::LeftButton);
    });
    Menu("mnuEdicion_Alta");
    QCoreApplication::processEvents();
    EXPECT_EQ(vigia.vistas, QStringList{"FrmMantenimientoRemesas"});
    EXPECT_TRUE(principal->VistaRemesas());
    EXPECT_EQ(principal->strDescNewRemesa(), QString());
    EXPECT_EQ(Contar(QStringLiteral("Remesas")), 1);
}

TEST_F(AltaRemesa, SiLaAplicacionSeCierraMientrasNoSigue)
{
    Vigia vigia;
    // The inactivity close happens inside the remittance window's callback, after accepting, so
    // the alta must stop before the order window.
    Nueva(QStringLiteral("Marzo"), [this] { principal->CerrarPorInactividad(); });
    QCoreApplication::processEvents();
    EXPECT_TRUE(Proceso::Terminado());
    EXPECT_FALSE(vigia.vistas.contains(QStringLiteral("FrmMantenimientoOrdenes")));
    // Only the question asked on saving was shown; on failure, the texts shown are printed.
    EXPECT_TRUE(Mensajes().size() == 1) << TextosMostrados().join(u'|').toStdString(); // the save's question only
}

TEST_F(Comandos, AltaDeRemesaSinNingunProductoSeleccionado)
{
    // After a reload with these permissions, the remittance view has no node selected, as the
    // asserts require. Alta is then called directly.
    Recargar(QStringLiteral("0000000000000000"));
    ASSERT_TRUE(principal->VistaRemesas());
    ASSERT_EQ(principal->lngNodeSeleccionado(), 0);
    principal->Alta();
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes().first().texto, QStringLiteral("No puede dar de alta remesas por no tener ningún Tipo de "
                                                       "Remesa seleccionado en el arbol"));
    EXPECT_EQ(Mensajes().first().titulo, principal->windowTitle());
}

TEST_F(Comandos, HistoricoDeLaPrimeraRemesaMarcadaODeNinguna)
{
    // Two remittances with history entries; Enero is row 1 and Febrero row 2 in the list.
    ConHistorico(Remesa(QStringLiteral("Enero"), "1"));
    const qint64 febrero = Remesa(QStringLiteral("Febrero"), "1");
    ConHistorico(febrero);
    Recargar();
    Clic(Nodo("NT"));
    const struct {
        QList<int> marcadas;
        qint64 remesa;
    } casos[] = {{{2}, febrero}, {{}, 0}};
    for (const auto &c : casos) {
        // Marcar clears the previous case's selection before marking.
        Marcar(0, c.marcadas);
        // Starts at -1, so a window that never opens fails the check instead of matching 0.
        qint64 listada = -1;
        EsperaVentana espera(QStringLiteral("FrmHistorico"),
                             [&](QWidget *w) { listada = qobject_cast<FrmHistorico *>(w)->lngremesa; });
        Boton("HISTORICOS");
        EXPECT_EQ(listada, c.remesa);
    }
}

// The remittance find from the main window, and find-next with F3.
class BuscarRemesas : public PruebaComandos {
protected:
    void SetUp() override
    {
        PruebaComandos::SetUp();
        // Enero's orders are 500 and 122950 cents, 1.234,50 in all; Febrero has one of 123400,
        // 1.234,00; "Pago de enero" has none. Only Enero and "Pago de enero" hold "ene".
        enero = Remesa(QStringLiteral("Enero"), "1",
                       {Orden(500, 1, QStringLiteral("LUIS")), Orden(122950, 1, QStringLiteral("RENE"))});
        Remesa(QStringLiteral("Febrero"), "1", {Orden(123400)});
        Remesa(QStringLiteral("Pago de enero"), "1");
        Recargar();
        Clic(Nodo("NT"));
    }
    // With importe, the field combo goes to index 1, the amount. antes runs after the text is
    // typed and before the search is clicked.
    void Buscar(const QString &texto, const std::function<void()> &antes = {}, bool importe = false)
    {
        EsperaVentana espera(QStringLiteral("FrmBusquedaRemesas"), [&](QWidget *w) {
            auto *v = qobject_cast<FrmBusquedaRemesas *>(w);
            if (importe)
                v->CboCampos()->setCurrentIndex(1);
            v->txtBuscar()->setText(texto);
            if (antes)
                antes();
            v->CmdBuscar()->click();
        });
        Boton("BUSCAR");
    }
    void F3() { Menu("mnuEdicion_BuscarSig"); }

    qint64 enero = 0;
};

TEST_F(BuscarRemesas, LaActivacionTrasEncontrarDejaLaFilaYLaSiguienteRecarga)
{
    // A remittance stored meanwhile shows only when the list is loaded again.
    Buscar(QStringLiteral("ene"), [] { PruebaComandos::Remesa(QStringLiteral("Abril"), "1"); });
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{1});
    EXPECT_EQ(principal->lngRowSelRem(), 1);
    // The list still lacks Abril after the search.
    EXPECT_EQ(Columna(0, 2), (QStringList{"Enero", "Febrero", "Pago de enero"}));
    EXPECT_EQ(principal->ColElegida(), 2);
    EXPECT_EQ(principal->strBusqueda(), QStringLiteral("ene"));
    {
        // Opening and closing the about window gives activation back to the main window. Abril
        // then shows first, so that activation reloaded the list.
        EsperaVentana acercaDe(QStringLiteral("frmAbout"), [](QWidget *) {});
        Menu("mnuAyuda_AcercaDe");
    }
    EXPECT_EQ(Columna(0, 2), (QStringList{"Abril", "Enero", "Febrero", "Pago de enero"}));
}

// The totals under the list are those of the remittance found, by Buscar and by F3.
TEST_F(BuscarRemesas, LosTotalesSonLosDeLaRemesaEncontrada)
{
    // Before any search, row 1 (Enero): 2 orders, 500 + 122950 = 123450 cents shown as 1.234,50,
    // both active (state 1), none deactivated.
    ASSERT_EQ(Totales(), (QStringList{"2", "1.234,50", "2", "1.234,50", "0"})); // Enero, row 1
    Buscar(QStringLiteral("Febrero"));
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{2});
    // Febrero's one order of 123400 cents.
    EXPECT_EQ(Totales(), (QStringList{"1", "1.234,00", "1", "1.234,00", "0"}));

    Buscar(QStringLiteral("ene"));
    EXPECT_EQ(Totales(), (QStringList{"2", "1.234,50", "2", "1.234,50", "0"}));
    // From Enero, the next row holding "ene" is row 3, Pago de enero, so all totals are zero.
    F3(); // Pago de enero, without orders
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{3});
    EXPECT_EQ(Totales(), (QStringList{"0", "0,00", "0", "0,00", "0"}));
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(BuscarRemesas, F3SigueHastaElUltimoYVuelveAEmpezar)
{
    Buscar(QStringLiteral("ene"));
    F3();
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{3});
    EXPECT_EQ(principal->lngRowSelRem(), 3);
    EXPECT_TRUE(Mensajes().isEmpty());
    // No row after 3 matches; the end notice is shown, and the search state goes back to row 0
    // with nothing marked.
    F3();
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes().first().texto, LoadResString(10836));
    EXPECT_EQ(Mensajes().first().titulo, LoadResString(10752));
    EXPECT_EQ(principal->lngRowSelRem(), 0);
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>());
    // The search starts again from the top and finds Enero at row 1 with no second notice.
    F3();
    EXPECT_EQ(principal->lngRowSelRem(), 1);
    EXPECT_EQ(Mensajes().size(), 1);
}

TEST_F(BuscarRemesas, F3PorImporteYEnLaVistaDeDocumentos)
{
    Buscar(QStringLiteral("1234"), {}, true);
    // "1234" is 1.234,00: Febrero, not Enero's 1.234,50.
    EXPECT_EQ(principal->strBusqueda(), QStringLiteral("1.234,00"));
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{2});

    Buscar(QStringLiteral("ene"));
    // In the order view the same column (2, the beneficiary) is searched for the same text.
    AbrirRemesa("NT", enero);
    // Starts the order search before the first row. Of Enero's beneficiaries only RENE holds
    // "ene", at row 2.
    principal->FijarRowSelOrd(0);
    F3();
    EXPECT_EQ(principal->lngRowSelOrd(), 2);
    EXPECT_EQ(Rejilla(1)->FilasMarcadas(), QList<int>{2});
}

TEST_F(BuscarRemesas, F3LlegaMasAllaDeLaFila32767)
{
    vaSpread *g = Rejilla(0);
    // The only match is at row 32999, and the search starts at 32767, the largest signed 16-bit
    // value, so rows past it must be reachable.
    g->SetMaxRows(33000);
    g->SetText(2, 32999, QStringLiteral("Lejana"));
    // The search state is set directly, with no search window.
    principal->FijarBusqueda(QStringLiteral("lejana"));
    principal->FijarColElegida(2);
    principal->FijarRowSelRem(32767);
    F3();
    EXPECT_EQ(principal->lngRowSelRem(), 32999);
    EXPECT_TRUE(Mensajes().isEmpty());
}

// The import commands: the windows come from their factories; the selected node is found
// again by its key after the importer has rebuilt the tree.
class Importaciones : public PruebaComandos {
protected:
    void TearDown() override
    {
        // Removing the registered factories restores the state
        // SinVentanaDiceQueNoEstaDisponibleYRecargaIgual expects, with no window for any command.
        for (const char *n : {FabricasVentanas::kFrmImportacion, FabricasVentanas::kFrmImportar})
            FabricasVentanas::Registrar(QString::fromLatin1(n), nullptr);
        FabricasVentanas::RegistrarOrden(QString::fromLatin1(FabricasVentanas::kImpPaises), nullptr);
        PruebaComandos::TearDown();
    }
};

TEST_F(Importaciones, SinVentanaDiceQueNoEstaDisponibleYRecargaIgual)
{
    Remesa(QStringLiteral("Enero"), "1");
    Recargar();
    Clic(Nodo("NT"));
    // Stored after the list was shown, so Febrero appears only if the commands reload the list.
    Remesa(QStringLiteral("Febrero"), "1");
    for (const char *menu : {"mnuArchivo_Importar_CSB", "mnuArchivo_Importar_BeneCSB", "mnuArchivo_ImportarDatos",
                             "mnuArchivo_Plantilla", "mnuHerram_Informes_Ordenes", "mnuHerram_Informes_Benef",
                             "mnuHerram_ConsultaLog", "mnuHerram_ImpUser", "mnuHerram_ImpPaises",
                             "mnuHerram_ImpOficinasQX", "mnuHerram_ImpFavoritos"}) {
        Dobles::Reiniciar();
        Menu(menu);
        ASSERT_EQ(Mensajes().size(), 1) << menu;
        EXPECT_EQ(Mensajes().first().texto, kNoDisponible);
        EXPECT_EQ(Mensajes().first().titulo, principal->windowTitle());
        EXPECT_EQ(Mensajes().first().icono, Dlg::Icono::Informacion);
    }
    Dobles::Reiniciar();
    // The INFORMES button, with no window registered, gives exactly the same single notice.
    Boton("INFORMES");
    EXPECT_EQ(TextosMostrados(), QStringList{kNoDisponible});
    // The list now holds Febrero, so the commands reloaded it even without a window.
    EXPECT_EQ(Columna(0, 2), (QStringList{"Enero", "Febrero"}));
}

TEST_F(Importaciones, ElNodoSeleccionadoSigueSiendoElMismoAunqueElImportadorAnadaOtroAntes)
{
    const qint64 r = Remesa(QStringLiteral("Marzo"), "1", {Orden(100)});
    Recargar();
    AbrirRemesa("NT", r);
    const QString clave = QStringLiteral("NT%1").arg(r);
    // The selected node's position before any import; each import adds a node ahead of it.
    const long indice = principal->lngNodeSeleccionado();

    struct Caso {
        const char *menu;
        const char *ventana;
        // The option the command must leave checked in the import window.
        int opcion; // -1: the window has no mode
    } casos[] = {{"mnuArchivo_Importar_CSB", FabricasVentanas::kFrmImportacion, 0},
                 {"mnuArchivo_Importar_BeneCSB", FabricasVentanas::kFrmImportacion, 1},
                 {"mnuArchivo_ImportarDatos", FabricasVentanas::kFrmImportar, -1}};
    int anadidas = 0;
    for (const auto &c : casos) {
        int elegida = -1;
        FabricasVentanas::Registrar(QString::fromLatin1(c.ventana), [&] {
            QDialog *d = VentanaDoble(c.ventana);
            // Two radio buttons named optImportacion with Index 0 and 1, only when the window has
            // a mode.
            for (int i = 0; i < 2 && c.opcion >= 0; ++i) {
                auto *b = new QRadioButton(d);
                b->setObjectName(QStringLiteral("optImportacion"));
                b->setProperty("Index", i);
            }
            return d;
        });
        EsperaVentana espera(QString::fromLatin1(c.ventana), [&](QWidget *w) {
            for (QRadioButton *b : w->findChildren<QRadioButton *>())
                if (b->isChecked())
                    elegida = b->property("Index").toInt();
            // The importer stores a remittance that comes before the selected one.
            PruebaComandos::Remesa(QStringLiteral("A%1").arg(++anadidas), "1");
            CRemesasCtrl().LoadArbolRemesas(principal->tvwDatos());
        });
        Menu(c.menu);
        EXPECT_EQ(elegida, c.opcion) << c.menu;
        EXPECT_EQ(NodosArbol::Clave(Arbol()->currentItem()), clave) << c.menu;
        // The node was found again by its key NT plus the id, now anadidas places further down.
        EXPECT_EQ(principal->lngNodeSeleccionado(), indice + anadidas) << c.menu;
        EXPECT_TRUE(principal->VistaOrdenes()) << c.menu;
        EXPECT_EQ(principal->mlngIdRemesa(), r) << c.menu;
        EXPECT_TRUE(Mensajes().isEmpty()) << c.menu;
    }
}

TEST_F(Importaciones, LasDeFicherosDeReferenciaParanElTemporizadorDeInactividad)
{
    // Five minutes allowed, timer running, counter at 3 before the import command.
    Globals::g.glngMinutosInactividad = 5;
    principal->TmrInactividad()->start();
    Globals::g.glngContadorInactividad = 3;
    bool corria = true;
    long cuenta = -1;
    // The factory records whether the timer ran and the counter's value while the import runs,
    // then sets the counter to 2.
    FabricasVentanas::RegistrarOrden(QString::fromLatin1(FabricasVentanas::kImpPaises), [&](QWidget *p) {
        EXPECT_EQ(p, principal);
        corria = principal->TmrInactividad()->isActive();
        cuenta = Globals::g.glngContadorInactividad;
        Globals::g.glngContadorInactividad = 2;
    });
    Menu("mnuHerram_ImpPaises");
    // During the import, the timer was stopped and the counter zeroed; afterwards the timer runs
    // again, and the counter is 0 despite the 2 written inside.
    EXPECT_FALSE(corria);
    EXPECT_EQ(cuenta, 0);
    EXPECT_TRUE(principal->TmrInactividad()->isActive());
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Comandos, VentanasRegistradasSeAbrenSinNadaMas)
{
    Remesa(QStringLiteral("Enero"), "1", {Orden(100)});
    Recargar();
    Clic(Nodo("NT"));
    const struct {
        const char *ventana;
        std::function<void()> orden;
    } casos[] = {
        {FabricasVentanas::kFrmElegirInforme, [this] { Boton("INFORMES"); }},
        {FabricasVentanas::kFrmInfOrdenes, [this] { Menu("mnuHerram_Informes_Ordenes"); }},
        {FabricasVentanas::kFrmInfBeneficiarios, [this] { Menu("mnuHerram_Informes_Benef"); }},
        {FabricasVentanas::kFrmConsultaLog, [this] { Menu("mnuHerram_ConsultaLog"); }},
        {FabricasVentanas::kFrmCrearPlantilla, [this] { Menu("mnuArchivo_Plantilla"); }},
    };
    for (const auto &c : casos) {
        const char *nombre = c.ventana;
        // nombre is captured by value because the factory is called later, when c.orden() runs.
        FabricasVentanas::Registrar(QString::fromLatin1(nombre), [nombre] { return VentanaDoble(nombre); });
        Vigia vigia;
        c.orden();
        QCoreApplication::processEvents();
        EXPECT_EQ(vigia.vistas, QStringList{QString::fromLatin1(nombre)});
        EXPECT_TRUE(Mensajes().isEmpty()) << nombre;
        // Unregistered after each case, so the next command cannot find this window.
        FabricasVentanas::Registrar(QString::fromLatin1(nombre), nullptr);
    }
}

TEST_F(Comandos, TrasMantenerBeneficiariosLaListaMuestraSusNombres)
{
    const qint64 r = Remesa(QStringLiteral("Enero"), "1", {Orden(100, 1, QStringLiteral("ANA"))});
    Recargar();
    AbrirRemesa("NT", r);
    EsperaVentana espera(QStringLiteral("FrmMtoBeneficiarios"), [](QWidget *) {
        // The beneficiary's name changes in storage while the beneficiaries window is open.
        gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Nombre = 'ANA MARÍA'"));
    });
    Boton("BENEFICIARIOS");
    // The order grid shows the new name, and the remittance's node stays selected.
    EXPECT_EQ(Columna(1, 2), QStringList{QStringLiteral("ANA MARÍA")});
    EXPECT_EQ(Arbol()->currentItem(), Nodo(QStringLiteral("NT%1").arg(r)));
}

} // namespace
