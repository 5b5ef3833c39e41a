// The remittance window: its caption and references by product, loading a stored
// remittance, the checks and the question before a save, what a save stores and hands the
// main window, and its closing rule.
#include "ComunVentanasRemesas.h"

#include "mainwindow/frmKesmo.h"
#include "remittances/FrmDetalleHistorico.h"
#include "remittances/FrmMantenimientoRemesas.h"
#include "support/Acciones.h"
#include "support/TextosEnteros.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Caption with no product. The save question, the check messages and the missing-remittance notice
// use it bare, while the save error carries the window's full caption with its product.
const QString kTitulo = QStringLiteral("Mantenimiento de Remesas");

// Opens the window directly and reaches its controls by object name. Because w is a QPointer, it
// becomes null rather than dangling once the window is deleted.
class VentanaRemesas : public PruebaVentanasRemesas {
protected:
    // Opens the window as the main window does, without waiting in its exec().
    void Abrir(qint64 id, const QString &producto, bool esperar = true)
    {
        // The id and the product label are set before show(), since the caption, the reference
        // frame and the loaded remittance are all checked as soon as the window is up.
        w = Ventanas::Obtener<FrmMantenimientoRemesas>();
        w->PIdRemesa = id;
        Hijo<QLabel>(w, "lblIdOperacion")->setText(producto);
        w->show();
        // Pass false when the window closes itself while showing, as for a remittance that is not
        // stored, because waiting for it to be exposed would then fail.
        if (esperar) {
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
    }
    QLineEdit *Caja(const char *n) const { return Hijo<QLineEdit>(w, n); }
    void Pulsar(const char *n) const { QTest::mouseClick(Hijo<QPushButton>(w, n), Qt::LeftButton); }
    // isVisibleTo(w) asks whether the frame would show with the window, so the answer does not
    // depend on the window itself being on screen.
    bool Referencias() const { return Hijo<QFrame>(w, "fraUnApunte")->isVisibleTo(w); }
    // Every test starts with no remittances stored, so a count of 0 means the window saved
    // nothing.
    static qint64 Remesas() { return Contar(QStringLiteral("SELECT count(*) FROM Remesas")); }

    QPointer<FrmMantenimientoRemesas> w;
};

// Mostrar blocks until the window closes. The user's steps therefore run inside EsperaVentana's
// callback when the window appears, and the checks after Mostrar see what the save left behind.
TEST_F(VentanaRemesas, UnaRemesaNuevaSeGuardaYElArbolSeReconstruyeTrasCerrar)
{
    EsperaVentana espera(QStringLiteral("FrmMantenimientoRemesas"), [&](QWidget *v) {
        EXPECT_EQ(v->windowTitle(), kTitulo + QStringLiteral(" - Transferencia Nacional"));
        EXPECT_EQ(v->size(), QSize(7185 / 15, 2700 / 15));
        EXPECT_TRUE(Hijo<QFrame>(v, "fraUnApunte")->isVisibleTo(v));
        EXPECT_EQ(TextosCortados(v), QStringList());
        EXPECT_EQ(Hijo<QLabel>(v, "LblDescRemesa")->text(), QStringLiteral("Descripción"));
        EXPECT_EQ(Hijo<QPushButton>(v, "cmdXAceptar")->text(), QStringLiteral("&Aceptar"));
        EXPECT_EQ(Hijo<QLabel>(v, "lblIdRemesa")->text(), QStringLiteral("0"));
        // The issue date is hidden but already holds the fixed today of the fixture. That is the
        // date a save stores, as the FEmision check below shows.
        EXPECT_FALSE(Hijo<QDateEdit>(v, "dtpFEmision")->isVisibleTo(v));
        EXPECT_EQ(Hijo<QDateEdit>(v, "dtpFEmision")->date(), QDate(2024, 5, 20));
        EXPECT_EQ(Hijo<QDateEdit>(v, "dtpFEmision")->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        // Leading and trailing blanks, a '|' and an apostrophe exercise the save's cleanup. The
        // stored text is trimmed, has '/' in place of '|', and keeps a single apostrophe.
        QTest::keyClicks(Hijo<QLineEdit>(v, "TxtDescRemesa"), QStringLiteral("  Pago O'Brien|mayo "));
        QTest::keyClicks(Hijo<QLineEdit>(v, "txtReferencia12"), QStringLiteral("REF-12"));
        QTest::keyClicks(Hijo<QLineEdit>(v, "txtReferencia16"), QStringLiteral("REF-16"));
        // No answer is queued, so the question is accepted and the save goes ahead, as the stored
        // row shows.
        QTest::mouseClick(Hijo<QPushButton>(v, "cmdXAceptar"), Qt::LeftButton);
    });
    // Id 0 opens the window for a new remittance. Code "1" gives the Transferencia Nacional
    // caption checked inside the callback.
    FrmMantenimientoRemesas::Mostrar(0, QStringLiteral("1"));

    // Only the question was shown: no check message came before it and no error after it.
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &pregunta = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(pregunta.texto, QStringLiteral("Los datos serán grabados.\n¿Desea continuar?"));
    EXPECT_EQ(pregunta.titulo, kTitulo);
    EXPECT_EQ(pregunta.icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(pregunta.botones, Dlg::Botones::SiNo);

    const Coleccion r = Fila(QStringLiteral("SELECT * FROM Remesas"));
    EXPECT_EQ(r.Texto("Descripcion"), QStringLiteral("Pago O'Brien/mayo"));
    EXPECT_EQ(r.Texto("FEmision"), QStringLiteral("2024-05-20"));
    EXPECT_EQ(r.Texto("IdTipoProducto"), QStringLiteral("1"));
    EXPECT_EQ(r.Texto("Referencia12"), QStringLiteral("REF-12"));
    EXPECT_EQ(r.Texto("Referencia16"), QStringLiteral("REF-16"));

    // The main window learns the new id and the description as stored, then rebuilds
    // its tree once the window has closed.
    EXPECT_EQ(principal.id, r.Item("IdRemesa").toLongLong());
    EXPECT_EQ(principal.descripcion, QStringLiteral("Pago O'Brien/mayo"));
    EXPECT_EQ(principal.llamadas, (QStringList{"NuevaRemesa", "CompExpand", "LoadArbolRemesas:tvwDatos",
                                               "ActivarExpand"}));
    // The recorded visibility flags are all false, so the main window did its work only after the
    // remittance window was no longer visible.
    EXPECT_EQ(principal.conVentanaVisible, (QList<bool>{false, false, false}));
    // After Mostrar returns, the window is no longer loaded.
    EXPECT_FALSE(Ventanas::Cargada<FrmMantenimientoRemesas>());
}

TEST_F(VentanaRemesas, ElPrincipalCargadoRecibeLaRemesaNuevaYVuelveAContarLaInactividad)
{
    // Installing nullptr drops the recording double, so the save reaches the loaded frmKesmo
    // itself.
    PrincipalRemesas::Instalar(nullptr);
    QPointer<frmKesmo> k = Ventanas::Obtener<frmKesmo>();
    Abrir(0, QStringLiteral("4"));
    Teclear(Caja("TxtDescRemesa"), QStringLiteral(" Nómina de junio|2 "));
    Pulsar("cmdXAceptar");
    const Coleccion r = Fila(QStringLiteral("SELECT * FROM Remesas"));
    // The main window receives the new row's id and the description as cleaned for storage.
    EXPECT_EQ(k->lngIdNewRemesa(), r.Item("IdRemesa").toLongLong());
    EXPECT_EQ(k->strDescNewRemesa(), QStringLiteral("Nómina de junio/2"));
    EXPECT_EQ(r.Texto("Descripcion"), QStringLiteral("Nómina de junio/2"));

    // The payment viewer switches the main window's inactivity timer on.
    Globals::g.glngMinutosInactividad = 5;
    // The timer is stopped first, so an active timer below can only come from loading the viewer.
    k->TmrInactividad()->stop();
    Ventanas::Obtener<FrmDetalleHistorico>();
    EXPECT_TRUE(k->TmrInactividad()->isActive());
    // The main window is unloaded here and its deferred deletion is flushed, so it does not
    // outlive the test.
    Ventanas::Descargar<frmKesmo>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One product code written into the window's label, with the caption it should produce and whether
// the reference frame shows.
struct CasoProducto {
    const char *nombre;
    const char *codigo;
    const char *titulo;
    bool referencias;
};
// Lets gtest print the case by its name.
void PrintTo(const CasoProducto &c, std::ostream *os) { *os << c.nombre; }

class ProductoVentana : public VentanaRemesas, public ::testing::WithParamInterface<CasoProducto> {};

TEST_P(ProductoVentana, ElTituloYLasReferenciasSiguenAlProducto)
{
    Abrir(0, QString::fromLatin1(GetParam().codigo));
    EXPECT_EQ(w->windowTitle(), QString::fromUtf8(GetParam().titulo));
    EXPECT_EQ(Referencias(), GetParam().referencias);
}

// Only codes 2, 3, 6 and 7 hide the references. An empty code gives the bare caption, and an
// unknown code such as 9 gives the caption with a trailing " - " and keeps the references visible.
const CasoProducto kProductos[] = {
    {"TransferenciaNacional", "1", "Mantenimiento de Remesas - Transferencia Nacional", true},
    {"TransferenciaTransfronteriza", "2", "Mantenimiento de Remesas - Transferencia Transfronteriza", false},
    {"TransferenciaEspecial", "3", "Mantenimiento de Remesas - Transferencia Especial", false},
    {"Nomina", "4", "Mantenimiento de Remesas - Nomina", true},
    {"ChequeNacional", "5", "Mantenimiento de Remesas - Cheque Nacional", true},
    {"ChequeTransfronterizo", "6", "Mantenimiento de Remesas - Cheque Transfronterizo", false},
    {"ChequeEspecial", "7", "Mantenimiento de Remesas - Cheque Especial", false},
    {"Pagare", "8", "Mantenimiento de Remesas - Pagaré", true},
    {"SinProducto", "", "Mantenimiento de Remesas", true},
    {"OtroCodigo", "9", "Mantenimiento de Remesas - ", true},
};
// Each instantiated test is named after its case's nombre.
INSTANTIATE_TEST_SUITE_P(Remesas, ProductoVentana, ::testing::ValuesIn(kProductos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaRemesas, UnaRemesaSinReferenciasLasGuardaVaciasYSeFechaHoy)
{
    // The doubled apostrophe is SQL quoting; the window shows a single one. Code 6 is a product
    // without references.
    const qint64 id = Remesa(QStringLiteral("Cheques de O''Neill"), "6", 0, QStringLiteral("2023-02-01"));
    Abrir(id, QStringLiteral("6"));
    EXPECT_FALSE(Referencias());
    EXPECT_EQ(Caja("TxtDescRemesa")->text(), QStringLiteral("Cheques de O'Neill"));
    // The stored references are loaded into their boxes even though their frame is hidden.
    EXPECT_EQ(Caja("txtReferencia12")->text(), QStringLiteral("R12"));
    EXPECT_EQ(Caja("txtReferencia16")->text(), QStringLiteral("R16"));
    EXPECT_EQ(Hijo<QLabel>(w, "lblIdRemesa")->text(), QString::number(id));
    EXPECT_EQ(Hijo<QDateEdit>(w, "dtpFEmision")->date(), QDate(2023, 2, 1));

    // Saving a loaded remittance rewrites the whole row. References behind a hidden frame are
    // stored empty, and the issue date becomes today's.
    Pulsar("cmdXAceptar");
    const Coleccion r = Fila(QStringLiteral("SELECT * FROM Remesas WHERE IdRemesa = ?"), {id});
    EXPECT_EQ(r.Texto("Referencia12"), QString());
    EXPECT_EQ(r.Texto("Referencia16"), QString());
    // The date loaded earlier is replaced by the fixture's today.
    EXPECT_EQ(r.Texto("FEmision"), QStringLiteral("2024-05-20"));
    EXPECT_EQ(r.Texto("IdTipoProducto"), QStringLiteral("6"));
    EXPECT_EQ(r.Texto("Descripcion"), QStringLiteral("Cheques de O'Neill"));
    // A change is no new remittance: only the tree is rebuilt.
    EXPECT_EQ(principal.llamadas, (QStringList{"CompExpand", "LoadArbolRemesas:tvwDatos", "ActivarExpand"}));
    // A successful save closes the window.
    EXPECT_FALSE(w->isVisible());
}

// One description typed into an empty box. mensaje is the expected check message, and queda is the
// text expected in the box, or stored when mensaje is empty.
struct CasoComprobacion {
    const char *nombre;
    QString escrito;
    QString mensaje;     // empty: stored
    QString queda;       // the box afterwards
};
void PrintTo(const CasoComprobacion &c, std::ostream *os) { *os << c.nombre; }

class ComprobacionVentana : public VentanaRemesas, public ::testing::WithParamInterface<CasoComprobacion> {};

TEST_P(ComprobacionVentana, LaDescripcionSeCompruebaAntesDePreguntar)
{
    const CasoComprobacion &c = GetParam();
    Abrir(0, QStringLiteral("4"));
    QTest::keyClicks(Caja("TxtDescRemesa"), c.escrito);
    Pulsar("cmdXAceptar");
    // An accepted text is stored and closes the window. A rejected one stops before the question,
    // leaving exactly one dialog.
    if (c.mensaje.isEmpty()) {
        EXPECT_EQ(Remesas(), 1);
        EXPECT_EQ(Fila(QStringLiteral("SELECT Descripcion FROM Remesas")).Texto("Descripcion"), c.queda);
        EXPECT_FALSE(w->isVisible());
        return;
    }
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, c.mensaje);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, kTitulo);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    // Text of blanks only is cleared from the box, while a text that is too long stays as typed.
    EXPECT_EQ(Caja("TxtDescRemesa")->text(), c.queda);
    // A rejected text stores nothing, keeps the window open, and calls nothing on the main window.
    EXPECT_EQ(Remesas(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(principal.llamadas.isEmpty());
}

// Fifty characters pass without an apostrophe but fail when the fiftieth is one, so the length
// check counts an apostrophe as more than one character. Forty characters ending in an apostrophe
// pass.
const CasoComprobacion kComprobaciones[] = {
    {"SoloBlancos", QStringLiteral("     "), QStringLiteral("La descripción de la remesa es obligatoria."), QString()},
    {"CincuentaConApostrofo", QString(49, u'a') + u'\'', QStringLiteral("La descripción de la Remesa es demasiado larga."),
     QString(49, u'a') + u'\''},
    {"CuarentaConApostrofo", QString(39, u'b') + u'\'', QString(), QString(39, u'b') + u'\''},
    {"CincuentaSinApostrofo", QString(50, u'c'), QString(), QString(50, u'c')},
};
INSTANTIATE_TEST_SUITE_P(Remesas, ComprobacionVentana, ::testing::ValuesIn(kComprobaciones),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaRemesas, NoALaPreguntaNoGuardaNada)
{
    Abrir(0, QStringLiteral("1"));
    QTest::keyClicks(Caja("TxtDescRemesa"), QStringLiteral("Remesa de junio"));
    // The queued No answers the save question.
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
    Pulsar("cmdXAceptar");
    EXPECT_EQ(Remesas(), 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Caja("TxtDescRemesa")->text(), QStringLiteral("Remesa de junio"));
    EXPECT_TRUE(principal.llamadas.isEmpty());
}

TEST_F(VentanaRemesas, UnaRemesaQueYaNoExisteAvisaYCierra)
{
    Abrir(987, QStringLiteral("1"), false);
    // The window closes itself after show() returns, so the test polls for up to two seconds for
    // it to hide.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->isVisible(); }, 2000));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("La remesa no existe."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, kTitulo);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
}

TEST_F(VentanaRemesas, UnFalloAlGuardarSeMuestraYLaVentanaSigue)
{
    Abrir(0, QStringLiteral("1"));
    QTest::keyClicks(Caja("TxtDescRemesa"), QStringLiteral("Remesa"));
    // A trigger that aborts every insert into Remesas makes the save fail after the question has
    // been answered.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER NoRemesas BEFORE INSERT ON Remesas"
                                       " BEGIN SELECT RAISE(ABORT, 'remesas bloqueadas'); END"));
    Pulsar("cmdXAceptar");
    // Two dialogs: first the save question, then the error.
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 2);
    const auto &error = Dobles::Dialogos().Ultimo();
    EXPECT_TRUE(error.texto.contains(QStringLiteral("remesas bloqueadas"))) << error.texto.toStdString();
    EXPECT_FALSE(error.texto.startsWith(u'-')); // the engine's number
    EXPECT_EQ(error.titulo, kTitulo + QStringLiteral(" - Transferencia Nacional"));
    EXPECT_EQ(error.icono, Dlg::Icono::Exclamacion);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(principal.llamadas.isEmpty());
}

// ---------------------------------------------------------------- closing

struct CasoCierre {
    // editar changes the loaded window before it is closed. pregunta says whether closing must ask
    // first.
    const char *nombre;
    std::function<void(FrmMantenimientoRemesas *)> editar;
    bool pregunta;
};
void PrintTo(const CasoCierre &c, std::ostream *os) { *os << c.nombre; }

// A free function, because the case table's lambdas cannot use the fixture's members.
QLineEdit *CajaDe(QWidget *w, const char *n) { return w->findChild<QLineEdit *>(QString::fromLatin1(n)); }

class CierreVentana : public VentanaRemesas, public ::testing::WithParamInterface<CasoCierre> {};

TEST_P(CierreVentana, SoloUnaDescripcionEscritaPreguntaAlCerrar)
{
    const qint64 id = Remesa(QStringLiteral("Guardada"), "1");
    // The Cancel button and the Escape key each go through the same closing rule, one round for
    // each.
    for (const char *cerrar : {"cmdXCancelar", "Esc"}) {
        SCOPED_TRACE(cerrar);
        // Cleared at the start of each round so that the dialog counts cover one closing path
        // only.
        Dobles::Dialogos().Limpiar();
        Abrir(id, QStringLiteral("1"));
        GetParam().editar(w);
        const auto cierra = [&] {
            if (QByteArray(cerrar) == "Esc")
                PulsarTecla(w, Qt::Key_Escape);
            else
                Pulsar(cerrar);
        };
        // The first close gets No, which must keep the window. When a question is expected, a
        // second close answered Si lets it go.
        Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
        cierra();
        if (!GetParam().pregunta) {
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            EXPECT_FALSE(w->isVisible());
            // The window is unloaded and its deletion flushed, so the next round opens a fresh
            // window that loads the stored remittance again.
            Ventanas::Descargar<FrmMantenimientoRemesas>();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            continue;
        }
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Los datos han cambiado. ¿Desea salir sin grabar?"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNo);
        EXPECT_TRUE(w->isVisible()); // No keeps the window with its content
        Dobles::Dialogos().respuestas << Dlg::Respuesta::Si;
        cierra();
        EXPECT_FALSE(w->isVisible());
        // Closing without saving leaves the stored description unchanged.
        EXPECT_EQ(Fila(QStringLiteral("SELECT Descripcion FROM Remesas")).Texto("Descripcion"), QStringLiteral("Guardada"));
        Ventanas::Descargar<FrmMantenimientoRemesas>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Only the description counts. A typed character, or even a Delete keystroke in it, makes closing
// ask. Typing in a reference, or emptying the description with select-all and Delete, lets the
// window close without asking.
const CasoCierre kCierres[] = {
    {"DescripcionEscrita", [](FrmMantenimientoRemesas *v) { QTest::keyClicks(CajaDe(v, "TxtDescRemesa"), "X"); }, true},
    {"SuprimirEnLaDescripcion",
     [](FrmMantenimientoRemesas *v) { QTest::keyClick(CajaDe(v, "TxtDescRemesa"), Qt::Key_Delete); }, true},
    {"SoloReferencia", [](FrmMantenimientoRemesas *v) { QTest::keyClicks(CajaDe(v, "txtReferencia12"), "R"); }, false},
    {"DescripcionVaciada",
     [](FrmMantenimientoRemesas *v) {
         QLineEdit *c = CajaDe(v, "TxtDescRemesa");
         c->selectAll();
         QTest::keyClick(c, Qt::Key_Delete);
     },
     false},
    {"NadaEscrito", [](FrmMantenimientoRemesas *) {}, false},
};
INSTANTIATE_TEST_SUITE_P(Remesas, CierreVentana, ::testing::ValuesIn(kCierres),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaRemesas, AlCerrarPorInactividadNoSePregunta)
{
    Abrir(0, QStringLiteral("1"));
    QTest::keyClicks(Caja("TxtDescRemesa"), QStringLiteral("Sin guardar"));
    // With inactivity minutes set and the counter at -1, close() hides the window without the
    // unsaved-changes question, even though a description was typed.
    Globals::g.glngMinutosInactividad = 5;
    Globals::g.glngContadorInactividad = -1;
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

} // namespace
