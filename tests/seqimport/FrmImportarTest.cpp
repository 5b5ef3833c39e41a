// The sequential import window: its load, the enabling rule, the file choices, the checks
// before a run, the run with Cancelar, the close box and an engine error, a full disk,
// input that is no regular file, two runs in a row, and leaving by Salir, the close box
// and Esc.
#include "ComunSecuencial.h"
#include "support/Capturas.h"
#include "support/Acciones.h"
#include "support/FiltroVentana.h"
#include "support/NoRegulares.h"

#include "core/Ventanas.h"
#include "remittances/PrincipalRemesas.h"
#include "seqimport/frmImportar.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QGroupBox>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The engine's savers of the fixture, lent to each run the window makes.
class TuberiaPrestada : public ITuberiaSecuencial {
public:
    // Forwards every call to the pipeline it is given. The window gets a new one for each run from
    // the factory set in SetUp, while the hooks and recorded calls stay on tuberia, which the
    // tests read.
    explicit TuberiaPrestada(ITuberiaSecuencial &t) : t(t) {}
    bool ComprobarTypeOrdenante(cImportSecuencial &m) override { return t.ComprobarTypeOrdenante(m); }
    void Grabarordenante(cImportSecuencial &m) override { t.Grabarordenante(m); }
    bool ComprobarTypeRemesa(cImportSecuencial &m) override { return t.ComprobarTypeRemesa(m); }
    qint64 GrabarRemesa(cImportSecuencial &m) override { return t.GrabarRemesa(m); }
    void GrabarBeneficiario(cImportSecuencial &m) override { t.GrabarBeneficiario(m); }
    void ComprobarTypeOrden(cImportSecuencial &m) override { t.ComprobarTypeOrden(m); }
    qint64 InsertarOrden(cImportSecuencial &m) override { return t.InsertarOrden(m); }

private:
    ITuberiaSecuencial &t;
};

// The main window as the import window reaches it: the tree rebuilds are counted.
class PrincipalDoble : public PrincipalRemesas::IPrincipal {
public:
    // Counts the calls to LoadArbolRemesas, the tree rebuild the tests check after each exit.
    int reconstrucciones = 0;
    QTreeWidget arbol;
    void NuevaRemesa(qint64, const QString &) override {}
    void CompExpand() override {}
    QTreeWidget *tvwDatos() override { return &arbol; }
    void LoadArbolRemesas(QTreeWidget *t) override
    {
        // The window must rebuild the tree it got from tvwDatos, not a tree of its own.
        EXPECT_EQ(t, &arbol);
        ++reconstrucciones;
    }
    void ActivarExpand() override {}
    QTimer *TmrInactividad() override { return nullptr; }
};

// One remittance line and three documents, each document with a padded name and an eight-digit
// amount that the calls below read as 100, 200 and 300.
const QStringList kDatos = {"02TRRem1", "03Uno       00000100", "03Dos       00000200", "03Tres      00000300"};

class VentanaImportar : public PruebaSecuencial {
protected:
    void SetUp() override
    {
        PruebaSecuencial::SetUp();
        Plantilla(kPlantillaTres);
        Fichero(QStringLiteral("p.opc"), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
        datos = Fichero(QStringLiteral("pagos.txt"), Texto(kDatos));
        // The filter file lists code 165; the window shows it as "/165/" in lblInvalidos.
        Globals::g.gstrFicheroFiltroCaracteres =
            Fichero(QStringLiteral("filtro.txt"), "[FILTRO CARACTERES]\r\n165=\r\n");
        // Every run builds its pipeline through this factory, so its saves reach tuberia.
        frmImportar::FijarTuberia([this] { return std::make_unique<TuberiaPrestada>(tuberia); });
        PrincipalRemesas::Instalar(&principal);
        // The main window's inactivity timer.
        kesmo = new QWidget;
        temporizador = new QTimer(kesmo);
        temporizador->setObjectName(QStringLiteral("TmrInactividad"));
        temporizador->setInterval(60000);
        Ventanas::Registrar("frmKesmo", kesmo);
    }
    void TearDown() override
    {
        if (w) {
            // The close is marked as coming from code before close() is called, as the tests below
            // also do when they close the window themselves.
            Ventanas::MarcarCierrePorCodigo(w);
            w->close();
        }
        Ventanas::Descargar<frmImportar>();
        Ventanas::Descargar("frmKesmo");
        // The window's deferred deletion runs here, so the next test starts without it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The factory and the main window are cleared, so nothing points into this test once it
        // ends.
        frmImportar::FijarTuberia(nullptr);
        PrincipalRemesas::Instalar(nullptr);
        PruebaSecuencial::TearDown();
    }

    void Abrir()
    {
        // Ventanas hands out the window, and the test waits until it is shown on screen.
        w = Ventanas::Obtener<frmImportar>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    // The window with the three boxes filled.
    void Preparado(const QString &nombre = QStringLiteral("Pagos"))
    {
        Abrir();
        Caja("TxtFichero")->setText(datos);
        Caja("txtPlantilla")->setText(mPlantilla);
        Caja("txtRemesa")->setText(nombre);
        // Dialogs are cleared after the load, so messages from opening the window do not count as
        // the test's own.
        Dobles::Dialogos().Limpiar();
    }
    QLineEdit *Caja(const char *nombre) const { return Hijo<QLineEdit>(w, nombre); }
    QPushButton *Boton(const char *nombre) const { return Hijo<QPushButton>(w, nombre); }
    QString Etiqueta(const char *nombre) const { return Hijo<QLabel>(w, nombre)->text(); }
    QPlainTextEdit *Incidencias() const { return Hijo<QPlainTextEdit>(w, "txtIncidencias"); }
    QProgressBar *Progreso() const { return Hijo<QProgressBar>(w, "prbProgreso"); }
    void Importar() { QTest::mouseClick(Boton("cmdAceptar"), Qt::LeftButton); }
    // The log sits beside the data file with the same base name, pagos.err.
    QString Err() const { return dir.filePath(QStringLiteral("pagos.err")); }

    // Live controls while a run goes on, recorded at the first order's save.
    struct Durante {
        QStringList habilitados;
        bool cancelarVisible = false;
        bool temporizador = true;
        long contador = -1;
        bool relojArena = false;
    };
    void Observar(Durante &d)
    {
        // contador starts at -1 and the first call overwrites it, so the controls are recorded
        // only once per run.
        tuberia.alInsertarOrden = [this, &d](cImportSecuencial &) {
            if (d.contador != -1)
                return;
            for (const char *c : {"TxtFichero", "CmdBuscarFichero", "txtPlantilla", "cmdElegirPlantilla", "txtRemesa",
                                  "cmdCancelar", "cmdAceptar", "cmdSalir"})
                if (Hijo<QWidget>(w, c)->isEnabled())
                    d.habilitados << QString::fromLatin1(c);
            d.cancelarVisible = Boton("cmdCancelar")->isVisible();
            d.temporizador = temporizador->isActive();
            d.contador = Globals::g.glngContadorInactividad;
            // A set override cursor stands for the hourglass shown during the run.
            d.relojArena = QApplication::overrideCursor() != nullptr;
        };
    }

    QString datos;
    PrincipalDoble principal;
    QPointer<QWidget> kesmo;
    QTimer *temporizador = nullptr;
    QPointer<frmImportar> w;
};

TEST_F(VentanaImportar, LoadsItsCaptionsCountersAndFilter)
{
    Abrir();
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Importación Secuencial"));
    EXPECT_EQ(Hijo<QGroupBox>(w, "LblRemesas")->title(), QStringLiteral("Remesas"));
    EXPECT_EQ(Etiqueta("LblFichero"), QStringLiteral("Fichero a Importar:"));
    EXPECT_EQ(Etiqueta("Label2"), QStringLiteral("Plantilla a utilizar:"));
    EXPECT_EQ(Boton("cmdAceptar")->text(), QStringLiteral("&Importar"));
    EXPECT_EQ(Boton("cmdSalir")->text(), QStringLiteral("\u00A0S&alir"));
    EXPECT_EQ(Boton("CmdBuscarFichero")->toolTip(), QStringLiteral("Seleccionar Fichero"));
    EXPECT_EQ(Caja("txtRemesa")->maxLength(), 50);
    EXPECT_FALSE(Boton("cmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("cmdCancelar")->isVisible());
    EXPECT_EQ(Progreso()->maximum(), 1000);
    const char *cabeceras[] = {"Label3", "Label4", "Label5", "lblRemesa", "LblOrdenantes", "LblClientes", "LblTalones"};
    const char *textos[] = {"Importados", "Repetidos", "Erróneos", "Remesas", "Empresas", "Beneficiarios", "Documentos"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Etiqueta(cabeceras[i]), QString::fromUtf8(textos[i]));
    for (const char *l : {"lblRemesasImp", "lblRemesasRepe", "lblRemesasError", "LblOrdenanteImp",
                          "LblOrdenanteRepetido", "LblOrdenanteError", "LblClientesImp", "LblClientesRepetidos",
                          "LblClientesErroneos", "LblOrdenesImp", "LblOrdenesRepe", "LblOrdenesErroneas"}) {
        EXPECT_EQ(Etiqueta(l), QStringLiteral("0")) << l;
        // Every counter starts at "0" and is right-aligned.
        EXPECT_EQ(Hijo<QLabel>(w, l)->alignment() & Qt::AlignRight, Qt::AlignRight) << l;
    }
    // The filter is in the hidden carriers.
    EXPECT_EQ(Hijo<QLabel>(w, "lblInvalidos")->text(), QStringLiteral("Invalidos /165/"));
}

TEST_F(VentanaImportar, WithoutAFilterFileItSaysSoAndOpens)
{
    // A filter path that does not exist gives one message, and the window still opens.
    Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("no-existe.txt"));
    Abrir();
    EXPECT_EQ(Mensajes(), QStringList{"Importación Secuencial|No se ha encontrado el fichero de filtro de caracteres, "
                                      "no se aplicará dicho filtro"});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(VentanaImportar, ImportarFollowsTheThreeBoxesAndEachChangeClearsTheProgress)
{
    Abrir();
    const QString ruta = datos;
    const QString plantilla = mPlantilla;
    // 27 combinations are tried. Only the real data file, the real template and the name "x"
    // together enable Importar; blanks and the chooser patterns "*.*" and "*.sec" count as no
    // choice.
    for (const QString &fichero : {QString(), QStringLiteral("*.*"), ruta})
        for (const QString &p : {QString(), QStringLiteral("*.sec"), plantilla})
            for (const QString &nombre : {QString(), QStringLiteral("  "), QStringLiteral("x")}) {
                Caja("TxtFichero")->setText(fichero);
                Caja("txtPlantilla")->setText(p);
                Caja("txtRemesa")->setText(nombre);
                const bool esperado = fichero == ruta && p == plantilla && nombre == u"x";
                EXPECT_EQ(Boton("cmdAceptar")->isEnabled(), esperado)
                    << fichero.toStdString() << "|" << p.toStdString() << "|" << nombre.toStdString();
            }
    for (const char *caja : {"TxtFichero", "txtPlantilla", "txtRemesa"}) {
        // Any edit of any of the three boxes resets the progress, here from 600 to 0.
        Progreso()->setValue(600);
        Caja(caja)->setText(Caja(caja)->text() + u'1');
        EXPECT_EQ(Progreso()->value(), 0) << caja;
    }
}

TEST_F(VentanaImportar, TheChoosersFillTheirBoxesAndACancelLeavesThePattern)
{
    Abrir();
    Progreso()->setValue(600);
    Dobles::Dialogos().ficheros.enqueue(datos);
    QTest::mouseClick(Boton("CmdBuscarFichero"), Qt::LeftButton);
    EXPECT_EQ(Caja("TxtFichero")->text(), datos);
    EXPECT_EQ(Progreso()->value(), 0);
    Dobles::Dialogos().ficheros.enqueue(mPlantilla);
    QTest::mouseClick(Boton("cmdElegirPlantilla"), Qt::LeftButton);
    EXPECT_EQ(Caja("txtPlantilla")->text(), mPlantilla);
    Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
    EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
    const auto &peticiones = Dobles::Dialogos().peticionesFichero;
    ASSERT_EQ(peticiones.size(), 2);
    EXPECT_EQ(peticiones[0].filtro, QStringLiteral("Todos los archivos (*.*)|*.*|TXT (*.txt)|*.txt|"));
    EXPECT_EQ(peticiones[0].nombreInicial, QStringLiteral("*.*"));
    EXPECT_EQ(peticiones[1].filtro, QStringLiteral("SEC (*.sec)|*.sec|"));
    EXPECT_EQ(peticiones[1].nombreInicial, QStringLiteral("*.sec"));
    EXPECT_FALSE(peticiones[0].guardar);

    // With nothing queued the chooser returns as cancelled, so the box falls back to its pattern
    // and Importar goes off.
    QTest::mouseClick(Boton("cmdElegirPlantilla"), Qt::LeftButton);
    EXPECT_EQ(Caja("txtPlantilla")->text(), QStringLiteral("*.sec"));
    EXPECT_FALSE(Boton("cmdAceptar")->isEnabled());
    QTest::mouseClick(Boton("CmdBuscarFichero"), Qt::LeftButton);
    EXPECT_EQ(Caja("TxtFichero")->text(), QStringLiteral("*.*"));
}

TEST_F(VentanaImportar, ChecksBeforeARunEndWithoutTouchingAnything)
{
    Globals::g.glngMinutosInactividad = 5;
    // A second connection holds the database in the last case, and is closed after its checks.
    sqlite3 *otra = nullptr; // another connection that holds the database
    const struct {
        const char *caso;
        std::function<void()> preparar;
        QString mensaje;    // "" for none
        Dlg::Icono icono;
        bool focoRemesa;
    } casos[] = {
        {"a name the filter blanks", [this] { Caja("txtRemesa")->setText(QStringLiteral("ÑÑ ")); },
         QStringLiteral("Importación secuencial|La descripción de la remesa no es válida, al pasarle el filtro de "
                        "caracteres, sería vacía."),
         Dlg::Icono::Informacion, true},
        {"the data file gone", [this] { QFile::remove(datos); },
         QStringLiteral("Importación Secuencial|No se importará porque el fichero no se ha encontrado en la ubicación "
                        "indicada"),
         Dlg::Icono::Informacion, false},
        {"a folder for data", [this] { Caja("TxtFichero")->setText(dir.path()); },
         QStringLiteral("Importación Secuencial|No se importará porque el fichero no se ha encontrado en la ubicación "
                        "indicada"),
         Dlg::Icono::Informacion, false},
        {"the template gone", [this] { QFile::remove(mPlantilla); },
         QStringLiteral("Importación Secuencial|No se importará porque la plantilla no se ha encontrado en la "
                        "ubicación indicada"),
         Dlg::Icono::Informacion, false},
        {"the template's pattern", [this] { Caja("txtPlantilla")->setText(QStringLiteral("*.sec")); },
         {}, Dlg::Icono::Ninguno, false},
        // The permission read finds the database busy: said in Spanish, not in the engine's
        // English.
        {"a database another connection holds",
         [this, &otra] {
             // A 50 ms busy timeout makes the read of permissions fail quickly instead of waiting.
             sqlite3_busy_timeout(Globals::gBaseDatos, 50);
             otra = cConexion::AbrirBD(RutaBD(), Globals::g.gstrPasswordBD, false, "prueba");
             // The exclusive transaction keeps the main connection from reading.
             cConexion::EjecutarScript(otra, QStringLiteral("BEGIN EXCLUSIVE;"), "prueba");
         },
         QStringLiteral("Importación Secuencial|No se pudo realizar la operación.\nLa BBDD se encuentra abierta por "
                        "otro usuario."),
         Dlg::Icono::Exclamacion, false},
    };
    for (const auto &c : casos) {
        Preparado();
        c.preparar();
        // The timer runs and the counter is 3 before the click, so the checks below show that
        // neither was touched.
        temporizador->start();
        Globals::g.glngContadorInactividad = 3;
        Incidencias()->setPlainText(QStringLiteral("anterior"));
        Boton("cmdSalir")->setFocus();
        Dobles::Dialogos().Limpiar();
        // The click handler is called directly, so the focus on cmdSalir is not moved by a click.
        w->cmdAceptar_Click();
        EXPECT_EQ(Mensajes(), c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje}) << c.caso;
        if (!c.mensaje.isEmpty()) {
            EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, c.icono) << c.caso;
        }
        // Only the bad name puts the focus back in txtRemesa.
        EXPECT_EQ(QApplication::focusWidget() == Caja("txtRemesa"), c.focoRemesa) << c.caso;
        EXPECT_EQ(Incidencias()->toPlainText(), QStringLiteral("anterior")) << c.caso;
        EXPECT_TRUE(tuberia.llamadas.isEmpty()) << c.caso;
        EXPECT_TRUE(temporizador->isActive()) << c.caso;
        EXPECT_EQ(Globals::g.glngContadorInactividad, 3) << c.caso;
        // No check may write a log, call the pipeline, or touch the incidents box.
        EXPECT_FALSE(QFileInfo::exists(Err())) << c.caso;
        if (otra) {
            cConexion::CerrarBD(otra);
            otra = nullptr;
            EXPECT_EQ(Contar("Remesas"), 0) << c.caso;
        }
        // Each case closes its window and rewrites the data and the template, since some cases
        // remove them.
        Ventanas::MarcarCierrePorCodigo(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        datos = Fichero(QStringLiteral("pagos.txt"), Texto(kDatos));
        Plantilla(kPlantillaTres);
    }
}

TEST_F(VentanaImportar, AProductTheUserMayNotSeeIsAskedAbout)
{
    // The user's Permisos are set to the value below, which makes the window ask before a run.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Permisos = ? WHERE IdUsuario = ?"), false,
                        {QStringLiteral("0011111111111110"), qint64(Globals::g.glngIdUsuario)});
    const QString pregunta = QStringLiteral("Importación|No se importarán los pagos para los que no tenga permisos de "
                                            "visualización\r\n¿Desea continuar con la importación?");
    Preparado();
    // No stops before any read: no call reaches the pipeline and the box stays empty.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Importar();
    EXPECT_EQ(Mensajes(), QStringList{pregunta});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNo);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Pregunta);
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
    EXPECT_TRUE(Incidencias()->toPlainText().isEmpty());

    Dobles::Dialogos().Limpiar();
    // Si lets the same run start, after the same single question.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Importar();
    EXPECT_EQ(Mensajes(), QStringList{pregunta});
    EXPECT_FALSE(tuberia.llamadas.isEmpty());
}

TEST_F(VentanaImportar, ARunShowsOnlyCancelarThenTheCompletionLineAndGivesTheTimerBack)
{
    // Two passes: 5 minutes with the timer running, and 0 with the timer stopped.
    for (const long minutos : {5L, 0L}) {
        Globals::g.glngMinutosInactividad = minutos;
        if (minutos > 0)
            temporizador->start();
        tuberia.llamadas.clear();
        Durante durante;
        Observar(durante);
        Preparado();
        Incidencias()->setPlainText(QStringLiteral("anterior"));
        Importar();
        // During the run only Cancelar is enabled and visible, the timer is stopped, the counter
        // is 0, and the hourglass is shown.
        EXPECT_EQ(durante.habilitados, QStringList{"cmdCancelar"}) << minutos;
        EXPECT_TRUE(durante.cancelarVisible) << minutos;
        EXPECT_FALSE(durante.temporizador) << minutos;
        EXPECT_EQ(durante.contador, 0) << minutos;
        EXPECT_TRUE(durante.relojArena) << minutos;

        EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento 3 Uno 100", "Documento 4 Dos 200",
                                                 "Documento fin Tres 300"}))
            << minutos;
        // The box starts with the read line and ends with the completion line. The log holds the
        // lines up to the blank one, written with CRLF.
        EXPECT_EQ(LineasCaja(Incidencias()), (QStringList{"Leyendo el fichero...", "",
                                                          "Consulte el fichero de log: " + Err(),
                                                          "Lectura de datos completada."}))
            << minutos;
        EXPECT_TRUE(Incidencias()->toPlainText().endsWith(QStringLiteral("completada.\n")));
        EXPECT_EQ(Fixturas::Leer(Err()), QByteArray("Leyendo el fichero...\r\n\r\n")) << minutos;
        // 1000 is the bar's maximum, set at load.
        EXPECT_EQ(Progreso()->value(), 1000) << minutos;
        EXPECT_EQ(Etiqueta("lblRemesasImp"), QStringLiteral("1"));
        EXPECT_EQ(Etiqueta("LblClientesImp"), QStringLiteral("3"));
        EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("3"));
        EXPECT_EQ(Etiqueta("LblOrdenesRepe"), QStringLiteral("0"));
        // Everything back.
        for (const char *c : {"TxtFichero", "CmdBuscarFichero", "txtPlantilla", "cmdElegirPlantilla", "txtRemesa",
                              "cmdAceptar", "cmdSalir"})
            EXPECT_TRUE(Hijo<QWidget>(w, c)->isEnabled()) << c;
        EXPECT_FALSE(Boton("cmdCancelar")->isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The timer is started again only when inactivity minutes are set.
        EXPECT_EQ(temporizador->isActive(), minutos > 0) << minutos;
        EXPECT_TRUE(Mensajes().isEmpty()) << minutos;
        Ventanas::MarcarCierrePorCodigo(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The documents and their beneficiaries are deleted, so the second pass imports them anew.
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
        gConexion().Execute(QStringLiteral("DELETE FROM Beneficiarios"));
    }
}

TEST_F(VentanaImportar, ACancelledRunHasNoCompletionLine)
{
    Preparado();
    // Cancelar is clicked at the first order saved, while the run goes on.
    tuberia.alInsertarOrden = [this](cImportSecuencial &) {
        QTest::mouseClick(Boton("cmdCancelar"), Qt::LeftButton);
    };
    Importar();
    const QStringList lineas = LineasCaja(Incidencias());
    EXPECT_TRUE(lineas.contains(QStringLiteral(" Importación Secuencial interrumpida por el usuario "))) << lineas.join(u'|').toStdString();
    EXPECT_FALSE(lineas.contains(QStringLiteral("Lectura de datos completada.")));
    // After a cancel the log line comes last, and no completion line follows it.
    EXPECT_EQ(lineas.last(), QStringLiteral("Consulte el fichero de log: ") + Err());
    EXPECT_FALSE(Boton("cmdCancelar")->isVisible());
    EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
}

TEST_F(VentanaImportar, TheCloseBoxDuringARunCancelsItThenClosesAndRebuildsTheTree)
{
    Preparado();
    bool cerrada = true;
    // The hook closes the window once, at the first order, and records whether it was gone right
    // away.
    tuberia.alInsertarOrden = [this, &cerrada](cImportSecuencial &) {
        if (!w->isVisible())
            return;
        w->close();
        // The window waits for the run.
        cerrada = !w->isVisible();
    };
    Importar();
    // close() returned with the window still visible: it waits for the run.
    EXPECT_FALSE(cerrada);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the run ends, the window closes and is deleted, and the tree is rebuilt exactly once.
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(principal.reconstrucciones, 1);
    // Stopped after the line it was reading; the document in hand is still saved.
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento 3 Uno 100", "Documento fin Dos 200"}));
    // The log is in a single-byte code page, so the ó of "Importación" is the byte F3.
    EXPECT_TRUE(Fixturas::Leer(Err()).contains(" Importaci\xF3n Secuencial interrumpida por el usuario "));
}

TEST_F(VentanaImportar, AnEngineErrorIsSaidWithoutTheCompletionLine)
{
    Globals::g.glngMinutosInactividad = 5;
    temporizador->start();
    Preparado();
    // The error is thrown on the first beneficiary save.
    tuberia.alGrabarBeneficiario = [](cImportSecuencial &) {
        throw ErrorApp(3022, QStringLiteral("Fallo de la base de datos"));
    };
    Importar();
    // An ErrorApp is shown as "Error number: text" under the title Lirvane, with no icon, and no
    // completion line is written.
    EXPECT_EQ(Mensajes(), QStringList{"Lirvane|Error 3022: Fallo de la base de datos"});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Ninguno);
    EXPECT_FALSE(Incidencias()->toPlainText().contains(QStringLiteral("Lectura de datos completada.")));
    EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
    EXPECT_TRUE(Boton("cmdSalir")->isEnabled());
    EXPECT_FALSE(Boton("cmdCancelar")->isVisible());
    // The window is ready again and the timer runs again after the error.
    EXPECT_TRUE(temporizador->isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A database another process holds (its commit refused as busy), or whose disk fails:
// said in Spanish, not in the engine's English.
TEST_F(VentanaImportar, ABusyDatabaseIsSaidInSpanish)
{
    const struct {
        const char *caso;
        long numero;
        const char *ingles;
        const char *mensaje;
    } casos[] = {
        {"busy", 3356, "database is locked",
         "Importación Secuencial|No se pudo realizar la operación.\nLa BBDD se encuentra abierta por otro usuario."},
        {"failing disk", 3010, "disk I/O error",
         "Importación Secuencial|Error de entrada/salida en el disco de la base de datos: no se ha guardado nada de "
         "esta importación.\nCompruebe el disco y vuelva a intentarlo."},
    };
    for (const auto &c : casos) {
        Preparado();
        tuberia.alGrabarBeneficiario = [&c](cImportSecuencial &) {
            // Both errors come from CConexion.CommitTrans with the engine's own English text; the
            // window replaces that text with its own Spanish message.
            throw ErrorApp(c.numero, QString::fromLatin1(c.ingles), QStringLiteral("CConexion.CommitTrans"));
        };
        Importar();
        EXPECT_EQ(Mensajes(), QStringList{QString::fromUtf8(c.mensaje)}) << c.caso;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion) << c.caso;
        // The box ends saying that nothing of the run was stored.
        EXPECT_EQ(LineasCaja(Incidencias()).last(),
                  QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las remesas, "
                                 "ordenantes, beneficiarios y documentos citados arriba no se han creado ni modificado."))
            << c.caso;
        EXPECT_TRUE(Boton("cmdAceptar")->isEnabled()) << c.caso;
        Ventanas::MarcarCierrePorCodigo(w);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VentanaImportar, ASecondRunStartsTheBoxAgainAndRewritesTheCounters)
{
    Preparado();
    Importar();
    // The label is reset by hand between the two runs.
    Hijo<QLabel>(w, "lblRemesasRepe")->setText(QStringLiteral("0"));
    // The second file has one payment.
    Fichero(QStringLiteral("pagos.txt"), Texto({"02TRRem1", "03Uno       00000100"}));
    Importar();
    EXPECT_EQ(LineasCaja(Incidencias()).first(), QStringLiteral("Leyendo el fichero..."));
    // The box is cleared at the start of a run, so only one completion line is left. The counters
    // are rewritten, not added to: 1 document, not 3 + 1.
    EXPECT_EQ(LineasCaja(Incidencias()).count(QStringLiteral("Lectura de datos completada.")), 1);
    EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("lblRemesasImp"), QStringLiteral("1"));
}

TEST_F(VentanaImportar, TheOptionsAreTheTemplatesOwnWhateverTheCaseOfItsName)
{
    // The template is named in upper case, P2.SEC, while its options file is P2.opc.
    const QString mayusculas = Fichero(QStringLiteral("P2.SEC"), Texto(kPlantillaTres));
    Fichero(QStringLiteral("P2.opc"), Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    Preparado();
    Caja("txtPlantilla")->setText(mayusculas);
    Importar();
    // "TR" is a national transfer only by the options.
    ASSERT_FALSE(tuberia.llamadas.isEmpty());
    // "Remesa ... tipo 1" can only come from the options, so it shows that P2.opc was found for
    // P2.SEC.
    EXPECT_EQ(tuberia.llamadas.first(), QStringLiteral("Remesa 2 Rem1 tipo 1"));
}

TEST_F(VentanaImportar, ComenzarImportacionWantsAFileAndAName)
{
    Preparado();
    for (const bool sinFichero : {true, false}) {
        Dobles::Dialogos().Limpiar();
        // Pass one has a blank path and a name; pass two has the file and an empty name.
        Caja("TxtFichero")->setText(sinFichero ? QStringLiteral("  ") : datos);
        Caja("txtRemesa")->setText(sinFichero ? QStringLiteral("Pagos") : QString());
        // Called directly, past the enabling rule. Either lack returns SinLectura with its own
        // message and leaves both buttons on.
        EXPECT_EQ(w->ComenzarImportacion(mPlantilla), cImportSecuencial::Fin::SinLectura);
        EXPECT_EQ(Mensajes(), QStringList{sinFichero ? "Importación|Debe seleccionar el fichero a importar"
                                                     : "Importación|Debe escribir un nombre para la remesa."});
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
        EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
        EXPECT_TRUE(Boton("cmdSalir")->isEnabled());
    }
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
}

TEST_F(VentanaImportar, SalirAndTheCloseBoxRebuildTheTreeEscDoesNot)
{
    const struct {
        const char *caso;
        std::function<void()> salir;
        int reconstrucciones;
    } casos[] = {
        {"Salir", [this] { QTest::mouseClick(Boton("cmdSalir"), Qt::LeftButton); }, 1},
        {"the close box", [this] { w->close(); }, 1},
        {"Esc", [this] { QTest::keyClick(Caja("txtRemesa"), Qt::Key_Escape); }, 0},
    };
    for (const auto &c : casos) {
        principal.reconstrucciones = 0;
        Preparado();
        Caja("txtRemesa")->setFocus();
        c.salir();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << c.caso;
        EXPECT_EQ(principal.reconstrucciones, c.reconstrucciones) << c.caso;
    }
}

TEST_F(VentanaImportar, TheSpaceBarPressesNoButton)
{
    Preparado();
    Boton("cmdAceptar")->setFocus();
    // Space on a focused Importar starts nothing: no call reaches the pipeline and the box stays
    // empty.
    QTest::keyClick(Boton("cmdAceptar"), Qt::Key_Space);
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
    EXPECT_TRUE(Incidencias()->toPlainText().isEmpty());
}

// For a person to look at (written only when LIRVANE_CAPTURAS names a folder).
TEST_F(VentanaImportar, ScreenshotAfterARun)
{
    Preparado();
    Importar();
    ASSERT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("3"));
    // The capture is taken only after the counters show the three documents.
    Capturas::Guardar(w, "importacion_secuencial");
}

// A database that cannot grow, as on a full disk: the window says in Spanish that the disk
// is full and nothing was stored, the incidents box ends saying the same and has no
// completion line, and the window is ready again.
TEST_F(VentanaImportar, AFullDiskIsToldInSpanishAndNothingIsStored)
{
    QStringList lineas = {"02TRRem1"};
    // 300 documents named B000000 to B000299: for i = 7, arg pads to "B000007".
    for (int i = 0; i < 300; ++i)
        lineas << QStringLiteral("03B%1   00000100").arg(i, 6, 10, QChar(u'0'));
    datos = Fichero(QStringLiteral("pagos.txt"), Texto(lineas));
    Preparado();
    // From here the database cannot grow, so the run fails while saving.
    SinEspacio();
    Importar();
    EXPECT_EQ(Mensajes(), QStringList{"Importación Secuencial|El disco está lleno: no se ha guardado nada de esta "
                                      "importación.\nLibere espacio y vuelva a intentarlo."});
    // The full disk message carries the information icon, where busy or failing databases get the
    // exclamation.
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    const QStringList caja = LineasCaja(Incidencias());
    ASSERT_FALSE(caja.isEmpty());
    EXPECT_EQ(caja.last(), QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las "
                                          "remesas, ordenantes, beneficiarios y documentos citados arriba no se han "
                                          "creado ni modificado."));
    EXPECT_FALSE(caja.contains(QStringLiteral("Lectura de datos completada.")));
    // Not one order or remittance of the 300 is stored.
    EXPECT_EQ(Contar("Ordenes"), 0);
    EXPECT_EQ(Contar("Remesas"), 0);
    EXPECT_TRUE(Boton("cmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("cmdCancelar")->isVisible());
}

// A pipe with no writer or a link to /dev/zero as the data file or the template: the
// window says it found no file there, at once, and nothing runs.
class VentanaImportarNoRegular : public VentanaImportar, public ::testing::WithParamInterface<NoRegulares::Caso> {};

TEST_P(VentanaImportarNoRegular, TheWindowRefusesItWithItsMessage)
{
    const QString especial = dir.filePath(QStringLiteral("especial"));
    // Each case makes its special file at one path, or is skipped where the system cannot make it.
    if (!GetParam().crear(especial))
        GTEST_SKIP() << "the system cannot make this input here";
    const struct {
        const char *caja;
        const char *mensaje;
    } casos[] = {
        {"TxtFichero", "Importación Secuencial|No se importará porque el fichero no se ha encontrado en la ubicación "
                       "indicada"},
        {"txtPlantilla", "Importación Secuencial|No se importará porque la plantilla no se ha encontrado en la "
                         "ubicación indicada"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caja);
        Preparado();
        // Only the tested box gets the special path; the other two keep the good ones from
        // Preparado.
        Caja(c.caja)->setText(especial);
        {
            const Vigilante vigilante("Importar on a file that is no regular file");
            Importar();
        }
        // Each box gets its own message, nothing runs, and the box of incidents stays empty.
        EXPECT_EQ(Mensajes(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_TRUE(tuberia.llamadas.isEmpty());
        EXPECT_TRUE(Incidencias()->toPlainText().isEmpty());
    }
}

// Each instance is named after its case's nombre.
INSTANTIATE_TEST_SUITE_P(VentanaImportar, VentanaImportarNoRegular, ::testing::ValuesIn(NoRegulares::kCasos),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
