// What the main window's commands do to the marked rows: activation and deactivation
// under the beneficiary-group rule, the toggle of one order's state picture, and deleting
// remittances or orders.
#include "ComunComandos.h"

#include "core/frmAbout.h"

#include <QTreeWidget>

namespace {

const QString kRechazoFila = QStringLiteral(
    "No se puede Activar/Desactivar la orden porque crearia grupos cuyo importe seria menor o igual a 0");
const QString kRechazoPago = QStringLiteral("No se puede Activar/Desactivar el Pago porque generaría grupos\r"
                                            "con importe inferior o igual a 0 €.");

using Filas = PruebaComandos;

// Three transfers of kind "1" are marked and activated. ANA (100,00) and LUIS (-5,00) start in
// state 2 and end in state 1. EVA, in state 3, keeps both her state and her picture 9. No question
// and no warning appears.
TEST_F(Filas, ActivarEnTransferenciasSaltaLosErroneosSinPreguntarNada)
{
    const qint64 r = Remesa(QStringLiteral("Enero"), "1",
                            {Orden(10000, 2, QStringLiteral("ANA")), Orden(-500, 2, QStringLiteral("LUIS")),
                             Orden(30000, 3, QStringLiteral("EVA"))});
    Recargar();
    AbrirRemesa("NT", r);
    Marcar(1, {1, 2, 3});
    Menu("mnuEdicion_Activar");
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(Imagenes(), (QList<int>{7, 7, 9}));
    // A negative transfer is activated without a group check.
    EXPECT_EQ(EstadoGuardado(IdOrden(r, QStringLiteral("LUIS"))), 1);
    EXPECT_EQ(EstadoGuardado(IdOrden(r, QStringLiteral("EVA"))), 3);
    // The totals are counts and sums in euros. 10000 - 500 + 30000 cents make 395,00 for all three
    // orders. The two activated rows make 100,00 - 5,00 = 95,00. EVA is the one row in the last
    // count.
    EXPECT_EQ(Totales(), (QStringList{"3", "395,00", "2", "95,00", "1"}));

    // OFF switches the two activated rows back to picture 8. The active count and sum drop to 0
    // and 0,00, and the last count rises to 3, EVA included.
    Boton("OFF");
    EXPECT_EQ(Imagenes(), (QList<int>{8, 8, 9}));
    EXPECT_EQ(Totales(), (QStringList{"3", "395,00", "0", "0,00", "3"}));
}

// An order of the case: amount in cents, state, beneficiary.
struct O {
    qint64 centimos;
    int estado;
    const char *beneficiario;
};

// One row of the beneficiary-group table: the remittance kind, its orders, the grid rows to mark
// and the menu command to run. It also gives the pictures expected afterwards, in row order, and
// how many rejections must be shown.
struct CasoGrupo {
    const char *nombre;
    const char *tipo;
    QList<O> ordenes;
    QList<int> marcadas;
    const char *menu;
    QList<int> imagenes;
    // The number of rejection messages expected, one for each refused row rather than one for each
    // command.
    int rechazos;
};

class GrupoBeneficiario : public PruebaComandos, public ::testing::WithParamInterface<CasoGrupo> {};

TEST_P(GrupoBeneficiario, CadaFilaRechazadaSeAvisaYSeQuedaComoEstaba)
{
    const CasoGrupo &c = GetParam();
    // Each order gets true as its last argument only when the kind is "1", the transfer
    // remittances.
    QList<Generador::Orden> ordenes;
    for (const O &o : c.ordenes)
        ordenes << Orden(o.centimos, o.estado, QString::fromLatin1(o.beneficiario), qstrcmp(c.tipo, "1") == 0);
    const qint64 r = Remesa(QStringLiteral("Remesa"), c.tipo, ordenes);
    Recargar();
    // Kind "1" opens under node NT, kind "5" under NC, and any other kind, such as "8", under NP.
    AbrirRemesa(qstrcmp(c.tipo, "1") == 0 ? "NT" : qstrcmp(c.tipo, "5") == 0 ? "NC" : "NP", r);
    Marcar(1, c.marcadas);
    Menu(c.menu);
    EXPECT_EQ(Imagenes(), c.imagenes);
    // ASSERT ends the case when the count differs, so the loop below compares texts only when the
    // right number of messages exists.
    ASSERT_EQ(Mensajes().size(), c.rechazos);
    // Rejections from a menu command carry the fixed application title and no icon, unlike the
    // double-click rejection tested further down.
    for (const auto &m : Mensajes()) {
        EXPECT_EQ(m.texto, kRechazoFila);
        EXPECT_EQ(m.icono, Dlg::Icono::Ninguno);
        EXPECT_EQ(m.titulo, QStringLiteral("Lirvane"));
    }
}

// ANA holds 100,00 and -30,00, both active. She cannot lose the 100,00, because her remaining
// group would total -30,00, so both rows stay at picture 7 and one warning appears. A lone -50,00
// cheque cannot be activated, since its group would total -50,00, yet the same order as a transfer
// is activated with no check. With three marked cheques, the two negatives are refused separately
// and EVA's 90,00 goes through, giving two warnings.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrupoBeneficiario,
    ::testing::Values(
        CasoGrupo{"DesactivarElUnicoActivoDeUnBeneficiario", "5", {{10000, 1, "ANA"}}, {1}, "mnuEdicion_Desactivar",
                  {8}, 0},
        CasoGrupo{"DesactivarDejandoSoloUnNegativo", "5", {{10000, 1, "ANA"}, {-3000, 1, "ANA"}}, {1},
                  "mnuEdicion_Desactivar", {7, 7}, 1},
        CasoGrupo{"ActivarUnNegativoSoloEnCheques", "5", {{-5000, 2, "ANA"}}, {1}, "mnuEdicion_Activar", {8}, 1},
        CasoGrupo{"ActivarUnNegativoSoloEnTransferencias", "1", {{-5000, 2, "ANA"}}, {1}, "mnuEdicion_Activar", {7},
                  0},
        CasoGrupo{"UnAvisoPorCadaFilaRechazada", "5", {{-5000, 2, "ANA"}, {-7000, 2, "LUIS"}, {9000, 2, "EVA"}},
                  {1, 2, 3}, "mnuEdicion_Activar", {8, 8, 7}, 2},
        CasoGrupo{"PagaresPorFechaDeVencimiento", "8", {{10000, 1, "ANA"}, {-3000, 1, "ANA"}}, {1},
                  "mnuEdicion_Desactivar", {7, 7}, 1}),
    [](const auto &info) { return std::string(info.param.nombre); });

// Double-clicking column 1 of ANA's 100,00 cheque toggles that single row. It meets the same group
// rule but warns with kRechazoPago, the information icon and the main window title. Both picture 7
// and stored state 1 remain.
TEST_F(Filas, ElDobleClicQueRompeElGrupoAvisaConDosLineas)
{
    const qint64 r = Remesa(QStringLiteral("Cheques"), "5",
                            {Orden(10000, 1, QStringLiteral("ANA"), false), Orden(-3000, 1, QStringLiteral("ANA"), false)});
    Recargar();
    AbrirRemesa("NC", r);
    // The 10000-cent amount is what tells ANA's two orders apart, so the row is found by that
    // order's id.
    const int fila = Fila(1, IdOrden(r, QStringLiteral("ANA"), 10000));
    DobleClicCelda(Rejilla(1), 1, fila);
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes().first().texto, kRechazoPago);
    EXPECT_EQ(Mensajes().first().icono, Dlg::Icono::Informacion);
    EXPECT_EQ(Mensajes().first().titulo, principal->windowTitle());
    EXPECT_EQ(Rejilla(1)->GetImagen(1, fila), 7);
    EXPECT_EQ(EstadoGuardado(IdOrden(r, QStringLiteral("ANA"), 10000)), 1);
}

TEST_F(Filas, UnCambioDeEstadoQueLaBaseRechazaDejaLaImagen)
{
    const qint64 r = Remesa(QStringLiteral("Enero"), "1", {Orden(10000, 2, QStringLiteral("ANA"))});
    Recargar();
    AbrirRemesa("NT", r);
    // A temporary trigger aborts every update on Ordenes, so no stored state can change while it
    // exists.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER sinCambios BEFORE UPDATE ON Ordenes "
                                       "BEGIN SELECT RAISE(ABORT, 'bloqueada'); END"));
    Marcar(1, {1});
    Menu("mnuEdicion_Activar");
    // When the database refuses, both the menu and the double click leave picture 8, the stored
    // state stays 2, and the failure shows no message.
    EXPECT_EQ(Imagenes(), QList<int>{8});
    DobleClicCelda(Rejilla(1), 1, 1);
    EXPECT_EQ(Imagenes(), QList<int>{8});
    EXPECT_EQ(EstadoGuardado(IdOrden(r, QStringLiteral("ANA"))), 2);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Filas, BajaDeDosDeCincoRemesasDejaElProductoComoEstaba)
{
    QList<qint64> remesas;
    for (int i = 1; i <= 5; ++i)
        remesas << Remesa(QStringLiteral("Remesa %1").arg(i), "1", {Orden(i * 100)});
    // The second remittance gets a history row. The Historicos count of 0 after its deletion shows
    // that deleting a remittance takes its history rows with it.
    ConHistorico(remesas[1]);
    Recargar();
    Clic(Nodo("NT"));
    Nodo("NT")->setExpanded(true);
    Marcar(0, {2, 4});

    // The queued No answers the confirmation that BORRAR asks. The grid keeps all five rows, so No
    // deletes nothing.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Boton("BORRAR");
    ASSERT_EQ(Mensajes().size(), 1);
    // The confirmation joins two resource strings with CR LF and offers Yes/No buttons.
    EXPECT_EQ(Mensajes().first().texto, LoadResString(10050) + QStringLiteral("\r\n") + LoadResString(10051));
    EXPECT_EQ(Mensajes().first().titulo, LoadResString(10047));
    EXPECT_EQ(Mensajes().first().icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mensajes().first().botones, Dlg::Botones::SiNo);
    EXPECT_EQ(Rejilla(0)->MaxRows(), 5);

    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    // With Si queued, the menu deletes only marked rows 2 and 4. Remittances 1, 3 and 5 remain in
    // grid and table, and the NT node stays current, expanded and with three children.
    Menu("mnuEdicion_Baja");
    EXPECT_EQ(Columna(0, 2), (QStringList{"Remesa 1", "Remesa 3", "Remesa 5"}));
    EXPECT_EQ(Contar(QStringLiteral("Remesas")), 3);
    EXPECT_EQ(Contar(QStringLiteral("Historicos")), 0);
    EXPECT_EQ(Arbol()->currentItem(), Nodo("NT"));
    EXPECT_TRUE(Nodo("NT")->isExpanded());
    EXPECT_EQ(Nodo("NT")->childCount(), 3);
}

TEST_F(Filas, TrasUnaVentanaModalSoloSeBorraLaFilaRecordada)
{
    for (int i = 1; i <= 4; ++i)
        Remesa(QStringLiteral("Remesa %1").arg(i), "1");
    Recargar();
    Clic(Nodo("NT"));
    // Rows 1 to 3 are marked with a click and two control-clicks. After the modal About window
    // opens and closes, only the last clicked row, 3, is still marked, so Baja deletes only Remesa
    // 3.
    ClicCelda(Rejilla(0), 2, 1);
    ClicCelda(Rejilla(0), 2, 2, Qt::ControlModifier);
    ClicCelda(Rejilla(0), 2, 3, Qt::ControlModifier);
    ASSERT_EQ(Rejilla(0)->FilasMarcadas(), (QList<int>{1, 2, 3}));
    {
        EsperaVentana acercaDe(QStringLiteral("frmAbout"), [](QWidget *) {});
        Menu("mnuAyuda_AcercaDe");
    }
    EXPECT_EQ(Rejilla(0)->FilasMarcadas(), QList<int>{3});
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Menu("mnuEdicion_Baja");
    EXPECT_EQ(Columna(0, 2), (QStringList{"Remesa 1", "Remesa 2", "Remesa 4"}));
}

TEST_F(Filas, UnaRemesaQueNoSePuedeBorrarDetieneLasSiguientes)
{
    QList<qint64> remesas;
    for (int i = 1; i <= 3; ++i)
        remesas << Remesa(QStringLiteral("Remesa %1").arg(i), "1", {Orden(i * 100)});
    Recargar();
    Clic(Nodo("NT"));
    // The trigger aborts the delete of the second remittance only, chosen by its id.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON Remesas WHEN OLD.IdRemesa = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'remesa bloqueada'); END")
                            .arg(remesas[1]));
    Marcar(0, {1, 2, 3});
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Menu("mnuEdicion_Baja");
    // Two messages appear: the confirmation first, then the database error, whose text carries the
    // trigger's message.
    ASSERT_EQ(Mensajes().size(), 2);
    EXPECT_TRUE(Mensajes().last().texto.contains(QStringLiteral("remesa bloqueada")));
    // The first is gone, the failing one and the one after it stay, whole.
    EXPECT_EQ(Columna(0, 2), (QStringList{"Remesa 2", "Remesa 3"}));
    // Two orders remain, one each for Remesa 2 and Remesa 3. The failing remittance lost none of
    // its orders, and Remesa 3 was left in place.
    EXPECT_EQ(Contar(QStringLiteral("Ordenes")), 2);
    EXPECT_EQ(Nodo("NT")->childCount(), 2);
}

TEST_F(Filas, LosDocumentosMarcadosSeBorranTodosONinguno)
{
    const qint64 r = Remesa(QStringLiteral("Enero"), "1",
                            {Orden(100, 1, QStringLiteral("ANA")), Orden(200, 2, QStringLiteral("LUIS")),
                             Orden(300, 3, QStringLiteral("EVA"))});
    Recargar();
    AbrirRemesa("NT", r);
    const qint64 luis = IdOrden(r, QStringLiteral("LUIS"));
    // A trigger blocks the delete of LUIS's order. ANA's and EVA's orders are marked too, yet all
    // three stay, and the grid still shows three rows.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON Ordenes WHEN OLD.IdOrden = %1 "
                                       "BEGIN SELECT RAISE(ABORT, 'orden bloqueada'); END")
                            .arg(luis));
    Marcar(1, {1, 2, 3});
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Menu("mnuEdicion_Baja");
    ASSERT_EQ(Mensajes().size(), 2);
    // Deleting orders asks with a different pair of resource strings and a different title than
    // deleting remittances.
    EXPECT_EQ(Mensajes().first().texto, LoadResString(10633) + QStringLiteral("\r\n") + LoadResString(10051));
    EXPECT_EQ(Mensajes().first().titulo, LoadResString(10057));
    EXPECT_TRUE(Mensajes().last().texto.contains(QStringLiteral("orden bloqueada")));
    EXPECT_EQ(Contar(QStringLiteral("Ordenes")), 3);
    EXPECT_EQ(Rejilla(1)->MaxRows(), 3);

    // With the trigger dropped and the doubles reset, deleting rows 1 and 3 leaves only LUIS. The
    // totals then show one order of 200 cents (2,00), none active, and one in the last count.
    gConexion().Execute(QStringLiteral("DROP TRIGGER falla"));
    Dobles::Reiniciar();
    Marcar(1, {1, 3});
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Boton("BORRAR");
    EXPECT_EQ(Columna(1, 2), QStringList{"LUIS"});
    EXPECT_EQ(Totales(), (QStringList{"1", "2,00", "0", "0,00", "1"}));
}

TEST_F(Filas, ListasVaciasOSinMarcas)
{
    const qint64 vacia = Remesa(QStringLiteral("Vacía"), "1");
    const qint64 llena = Remesa(QStringLiteral("Llena"), "1", {Orden(100)});
    Recargar();
    // An empty list: Baja asks nothing.
    AbrirRemesa("NT", vacia);
    // Baja is called directly on the window. With no rows at all, it shows no question.
    principal->Baja();
    EXPECT_TRUE(Mensajes().isEmpty());
    // Rows but none marked: the question, then nothing deleted, the list reloaded.
    AbrirRemesa("NT", llena);
    // ClearSelection leaves no row marked. Baja still asks, deletes nothing, and the reload leaves
    // row 1 marked.
    Rejilla(1)->ClearSelection();
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    principal->Baja();
    EXPECT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Contar(QStringLiteral("Ordenes")), 1);
    EXPECT_EQ(Rejilla(1)->FilasMarcadas(), QList<int>{1});
    // Modificaciones with nothing marked opens nothing and reloads the list.
    Rejilla(1)->ClearSelection();
    Menu("mnuEdicion_Modificacion");
    EXPECT_EQ(Rejilla(1)->FilasMarcadas(), QList<int>{1});
}

} // namespace
