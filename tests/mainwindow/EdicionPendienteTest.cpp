// An edit in a grid cell reaches storage before anything else acts: Enter commits it as
// leaving the cell does, and every command (toolbar, menu, shortcut, a tree click or key,
// closing the window) first commits it and does not run when the commit is refused.
#include "ComunComandos.h"

#include "export/CExportImport.h"
#include "platform/Proceso.h"
#include "platform/Reloj.h"

#include <QFile>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kNegativo = QStringLiteral("Los cambios no se realizarán porque el importe no puede ser negativo.");
const QString kDescripcionVacia =
    QStringLiteral("Los cambios no se realizarán porque la descripción de la remesa no puede ser vacía.");

// National transfers "Marzo" (ANA 1.500,00 and LUIS 200,00, both active) and "Abril"
// (EVA 10,00); the user exports for ACME SA.
class EdicionPendiente : public PruebaComandos {
protected:
    void SetUp() override
    {
        PruebaComandos::SetUp();
        marzo = Remesa(QStringLiteral("Marzo"), "1",
                       {Orden(150000, 1, QStringLiteral("ANA")), Orden(20000, 1, QStringLiteral("LUIS"))});
        abril = Remesa(QStringLiteral("Abril"), "1", {Orden(1000, 1, QStringLiteral("EVA"))});
        cuenta = Generador::InsertarOrdenante(acme);
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, ?)"),
                            false, {qint64(Globals::g.glngIdUsuario), cuenta});
        Recargar();
        ana = IdOrden(marzo, QStringLiteral("ANA"));
    }
    // Opens Marzo's orders and types into ANA's amount (stored as 1.500,00), leaving the
    // editor open.
    void TeclearImporte(const QString &texto)
    {
        gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = 150000 WHERE IdOrden = ?"), false, {ana});
        AbrirRemesa("NT", marzo);
        vaSpread *g = Rejilla(1);
        DobleClicCelda(g, 5, Fila(1, ana));
        ASSERT_TRUE(principal->EnEdicion(1));
        ASSERT_NE(g->Editor(), nullptr);
        g->Editor()->selectAll();
        QTest::keyClicks(g->Editor(), texto);
        Dobles::Reiniciar();
    }

    const Generador::Ordenante acme = Generador::Acme();
    qint64 cuenta = 0;
    qint64 marzo = 0;
    qint64 abril = 0;
    qint64 ana = 0;
};

TEST_F(EdicionPendiente, IntroGuardaElImporteComoSalirDeLaCelda)
{
    const struct {
        const char *tecleado;
        const QString *mensaje;
        qint64 guardado;
        const char *mostrado;
        const char *total; // lblImporteTotal
    } casos[] = {
        {"1700", nullptr, 170000, "1.700,00", "1.900,00"},
        {"-5", &kNegativo, 150000, "1.500,00", "1.700,00"},
    };
    for (const auto &c : casos) {
        TeclearImporte(QString::fromLatin1(c.tecleado));
        QTest::keyClick(Rejilla(1)->Editor(), Qt::Key_Return);
        QCoreApplication::processEvents(); // the editor closes on its way out of the key
        EXPECT_FALSE(principal->EnEdicion(1)) << c.tecleado;
        EXPECT_EQ(ImporteGuardado(ana), c.guardado) << c.tecleado;
        EXPECT_EQ(Rejilla(1)->GetText(5, Fila(1, ana)), QString::fromLatin1(c.mostrado)) << c.tecleado;
        EXPECT_EQ(Texto("lblImporteTotal"), QString::fromLatin1(c.total)) << c.tecleado;
        EXPECT_EQ(TextosMostrados(), c.mensaje ? QStringList{*c.mensaje} : QStringList()) << c.tecleado;
    }
}

TEST_F(EdicionPendiente, IntroGuardaLaDescripcionComoSalirDeLaCelda)
{
    const struct {
        const char *tecleado;
        const QString *mensaje;
        const char *guardada;
    } casos[] = {
        {" Marzo bis ", nullptr, "Marzo bis"},
        {"   ", &kDescripcionVacia, "Marzo bis"},
    };
    for (const auto &c : casos) {
        Clic(Nodo("NT"));
        vaSpread *g = Rejilla(0);
        const int fila = Fila(0, marzo);
        DobleClicCelda(g, 2, fila);
        ASSERT_NE(g->Editor(), nullptr);
        g->Editor()->setText(QString::fromLatin1(c.tecleado));
        Dobles::Reiniciar();
        QTest::keyClick(g->Editor(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_FALSE(principal->EnEdicion(0)) << c.tecleado;
        EXPECT_EQ(DescripcionGuardada(marzo), QString::fromLatin1(c.guardada)) << c.tecleado;
        EXPECT_EQ(g->GetText(2, Fila(0, marzo)), QString::fromLatin1(c.guardada)) << c.tecleado;
        EXPECT_EQ(TextosMostrados(), c.mensaje ? QStringList{*c.mensaje} : QStringList()) << c.tecleado;
    }
}

// Each way a user gives a command while an amount is being typed, and what shows that the
// command ran.
struct CasoOrden {
    const char *nombre;
    void (*dar)(EdicionPendiente &, frmKesmo *);
};

void Pulsar(QWidget *w, Qt::Key tecla) { QTest::keyClick(w, tecla); }

const CasoOrden kOrdenes[] = {
    {"BotonBeneficiarios",
     [](EdicionPendiente &, frmKesmo *p) { p->Boton(QStringLiteral("BENEFICIARIOS"))->trigger(); }},
    {"MenuConfiguracion", [](EdicionPendiente &, frmKesmo *p) { p->Accion(QStringLiteral("mnuHerram_Config"))->trigger(); }},
    {"MenuExportar",
     [](EdicionPendiente &, frmKesmo *p) { p->Accion(QStringLiteral("mnuArchivo_Generar_Fich_Envio"))->trigger(); }},
    {"AtajoF3", [](EdicionPendiente &, frmKesmo *p) { Pulsar(p->sprGrid(1), Qt::Key_F3); }},
    {"ClicEnElArbol",
     [](EdicionPendiente &, frmKesmo *p) {
         QTreeWidget *arbol = p->tvwDatos();
         QTreeWidgetItem *nodo = NodosArbol::NodoDeClave(arbol, QStringLiteral("NT"));
         QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(nodo).center());
     }},
    {"FlechaEnElArbol", [](EdicionPendiente &, frmKesmo *p) { Pulsar(p->tvwDatos(), Qt::Key_Up); }},
    {"CerrarLaVentana", [](EdicionPendiente &, frmKesmo *p) { p->close(); }},
};

// Every window shown while it lives is recorded with the amount stored at that moment,
// and closed at once.
class Observador : public QObject {
public:
    explicit Observador(std::function<qint64()> importe) : mImporte(std::move(importe))
    {
        qApp->installEventFilter(this);
    }
    ~Observador() override { qApp->removeEventFilter(this); }
    QStringList vistas;
    QList<qint64> importes;

protected:
    bool eventFilter(QObject *objeto, QEvent *e) override
    {
        if (e->type() == QEvent::Show && objeto->isWidgetType() && static_cast<QWidget *>(objeto)->isWindow()
            && objeto->objectName() != u"frmKesmo") {
            QPointer<QWidget> w = static_cast<QWidget *>(objeto);
            vistas << w->objectName();
            importes << mImporte();
            QTimer::singleShot(0, w, [w] {
                if (w) {
                    Ventanas::MarcarCierrePorCodigo(w);
                    w->close();
                }
            });
        }
        return false;
    }

private:
    std::function<qint64()> mImporte;
};

class OrdenConEdicion : public EdicionPendiente, public ::testing::WithParamInterface<CasoOrden> {};

TEST_P(OrdenConEdicion, GuardaAntesElImporteTecleado)
{
    TeclearImporte(QStringLiteral("1700"));
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No); // "¿Desea salir...?"
    Observador observador([this] { return ImporteGuardado(ana); });
    GetParam().dar(*this, principal);
    QCoreApplication::processEvents();
    EXPECT_FALSE(principal->EnEdicion(1));
    EXPECT_EQ(ImporteGuardado(ana), 170000);
    // A window the command opened found the amount already stored.
    for (const qint64 importe : observador.importes)
        EXPECT_EQ(importe, 170000);
    EXPECT_FALSE(TextosMostrados().contains(kNegativo));
    EXPECT_FALSE(Proceso::Terminado());
}

TEST_P(OrdenConEdicion, UnImporteRechazadoDetieneLaOrden)
{
    TeclearImporte(QStringLiteral("-5"));
    const QString nodo = NodosArbol::Clave(Arbol()->currentItem());
    Observador observador([this] { return ImporteGuardado(ana); });
    GetParam().dar(*this, principal);
    QCoreApplication::processEvents();
    // The refusal is all that happened: no window, no question, the tree where it was.
    EXPECT_EQ(TextosMostrados(), QStringList{kNegativo});
    EXPECT_EQ(observador.vistas, QStringList());
    EXPECT_EQ(ImporteGuardado(ana), 150000);
    EXPECT_EQ(NodosArbol::Clave(Arbol()->currentItem()), nodo);
    EXPECT_TRUE(principal->VistaOrdenes());
    EXPECT_EQ(principal->mlngIdRemesa(), marzo);
    EXPECT_TRUE(principal->isVisible());
    EXPECT_FALSE(Proceso::Terminado());
}

// The commands that open a window did open it once the amount was stored.
TEST_F(EdicionPendiente, LasOrdenesConVentanaLaAbrenTrasGuardar)
{
    const struct {
        const char *nombre;
        const char *ventana;
    } casos[] = {{"BotonBeneficiarios", "FrmMtoBeneficiarios"}, {"MenuConfiguracion", "FrmConfiguracion"},
                 {"MenuExportar", "FrmExportacion"}};
    for (const auto &c : casos) {
        TeclearImporte(QStringLiteral("1700"));
        Observador observador([this] { return ImporteGuardado(ana); });
        for (const CasoOrden &o : kOrdenes)
            if (qstrcmp(o.nombre, c.nombre) == 0)
                o.dar(*this, principal);
        QCoreApplication::processEvents();
        EXPECT_EQ(observador.vistas, QStringList{QString::fromLatin1(c.ventana)}) << c.nombre;
        EXPECT_EQ(observador.importes, QList<qint64>{170000}) << c.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Ordenes, OrdenConEdicion, ::testing::ValuesIn(kOrdenes),
                         [](const auto &info) { return std::string(info.param.nombre); });

// The fault as met: 1.500,00 typed over as 1.700,00 and the toolbar's export run at once.
TEST_F(EdicionPendiente, ElFicheroDeLaExportacionLlevaElImporteTecleado)
{
    ASSERT_TRUE(Globals::g.gblnFiltroCaracteresCargado);
    TeclearImporte(QStringLiteral("1700"));
    QByteArray contenido;
    qint64 total = -1;
    {
        // The export window's engine, run from the window the toolbar opened.
        EsperaVentana espera(QStringLiteral("FrmExportacion"), [&](QWidget *w) {
            CExportImport e(w);
            bool cambiar = false;
            const Coleccion ordenante{{"NbOrdenante", acme.nombre},
                                      {"IdOrdenante", acme.idOrdenante},
                                      {"IdCuenta", QString::number(cuenta)}};
            const auto r = e.Exportacion_global(ordenante, QString::number(marzo) + u'~',
                                                Reloj::Hoy().toString(QStringLiteral("dd/MM/yyyy")),
                                                QStringLiteral("0"), QStringLiteral("Transferencias"), QString(),
                                                cambiar, 2, QString());
            ASSERT_TRUE(r.has_value());
            total = r->Item(QStringLiteral("Importe")).toLongLong();
            QFile f(e.FicheroExportacion());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            contenido = f.readAll();
        });
        principal->Boton(QStringLiteral("EXPORTAR"))->trigger();
    }
    EXPECT_EQ(total, 190000);
    EXPECT_TRUE(contenido.contains("010000000170000")) << contenido.constData();
    EXPECT_FALSE(contenido.contains("010000000150000"));
}

// The editor has lost the focus (the cell shows the typed amount, nothing is stored yet),
// then Esc on the window and Sí: the amount is stored before the exit; refused, the exit
// stops and the refusal is what the user sees.
TEST_F(EdicionPendiente, SalirConEscGuardaOSeDetiene)
{
    Proceso::FijarManejador([] {});
    const struct {
        const char *tecleado;
        QStringList mostrados;
        bool termina;
        qint64 guardado;
    } casos[] = {
        {"-5", {kNegativo}, false, 150000},
        {"1700", {LoadResString(10676)}, true, 170000},
    };
    for (const auto &c : casos) {
        TeclearImporte(QString::fromLatin1(c.tecleado));
        principal->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(Rejilla(1)->Editor(), nullptr);
        ASSERT_TRUE(principal->EnEdicion(1));
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        QTest::keyClick(principal, Qt::Key_Escape);
        EXPECT_EQ(TextosMostrados(), c.mostrados) << c.tecleado;
        EXPECT_EQ(Proceso::Terminado(), c.termina) << c.tecleado;
        if (!gConexion().Abierta())
            gConexion().openConnection(Globals::g.gstrRutaBD); // the exit closed and compacted it
        EXPECT_EQ(ImporteGuardado(ana), c.guardado) << c.tecleado;
    }
}

} // namespace
