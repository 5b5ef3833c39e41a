// The import window: its two modes, when Importar and Previsualizar may be pressed, the
// checks before a run, the run's state, a run that fails, the file dialog, the preview,
// the import log and the closing that rebuilds the main window's tree.
#include "ComunVentanaImportacion.h"

#include "bankimport/ImportacionGlobal.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "mainwindow/FabricasVentanas.h"
#include "reports/FrmConsultaLog.h"
#include "support/TextosEnteros.h"

#include <QDialog>
#include <QGroupBox>

namespace {

using Peticion = FrmImportacion::Peticion;

class VentanaImportacion : public PruebaVentanaImportacion {
protected:
    // Replaces the engines by a run that records what it is given and does `durante`.
    void Ejecucion(std::function<void(FrmImportacion *)> durante = {})
    {
        // Replaces the engines for this window: each press of Importar adds its request to
        // `peticiones` and then runs `durante` with the window, while the run is still under way.
        FrmImportacion::FijarEjecucion([this, durante](FrmImportacion *v, const Peticion &p) {
            peticiones << p;
            if (durante)
                durante(v);
        });
    }
    QList<Peticion> peticiones;
};

TEST_F(VentanaImportacion, TextosYModos)
{
    Abrir(0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Importar AEB"));
    EXPECT_TRUE(w->isModal());
    EXPECT_EQ(Etiqueta("LblFichero")->text(), QStringLiteral("Fichero a Importar:"));
    EXPECT_EQ(Etiqueta("LblRemesa")->text(), QStringLiteral("Remesa"));
    EXPECT_EQ(Boton("CmdAceptar")->text(), QStringLiteral("&Importar"));
    EXPECT_EQ(Boton("cmdPreview")->text(), QStringLiteral("  &Previsualizar"));
    EXPECT_EQ(Boton("cmdLog")->text(), QStringLiteral("Log importación"));
    // The label starts with a non-breaking space.
    EXPECT_EQ(Boton("CmdSalir")->text(), QStringLiteral("\u00A0S&alir"));
    EXPECT_EQ(Boton("cmdCancelar")->text(), QStringLiteral("&Cancelar"));
    EXPECT_EQ(Boton("CmdBuscarFichero")->toolTip(), QStringLiteral("Seleccionar Fichero"));
    EXPECT_EQ(Boton("cmdPreview")->toolTip(), QStringLiteral("Visualizar Contenido Fichero"));
    EXPECT_EQ(Boton("cmdLog")->toolTip(), QStringLiteral("Visualizar Log Importación"));
    EXPECT_EQ((QStringList{Etiqueta("LblImportados")->text(), Etiqueta("LblRepetidos")->text(), Etiqueta("Label1")->text(),
                           Etiqueta("LblOrdenantes")->text(), Etiqueta("LblBeneficiarios")->text(),
                           Etiqueta("LblOrdenes")->text()}),
              (QStringList{"Importados", "Repetidos", "Erróneos", "Empresas", "Beneficiarios", "Documentos"}));
    EXPECT_EQ(Hijo<QRadioButton>(w, "optImportacion", 0)->text(), QStringLiteral("Global"));
    EXPECT_EQ(Hijo<QRadioButton>(w, "optImportacion", 1)->text(), QStringLiteral("Beneficiarios"));
    // The mode box is hidden: the mode is chosen by the Abrir argument, not by the user.
    EXPECT_FALSE(Hijo<QGroupBox>(w, "FraImportacion")->isVisibleTo(w));
    EXPECT_EQ(Caja("txtRemesa")->maxLength(), 50);
    EXPECT_TRUE(Incidencias()->isReadOnly());
    EXPECT_EQ(Incidencias()->toPlainText(), QString());
    EXPECT_EQ(Progreso()->maximum(), 1000);
    EXPECT_EQ(Contadores(), QStringList(9, QStringLiteral("0")));
    // Vivos lists the controls that can be used; Importar and Previsualizar are off while both
    // boxes are empty.
    EXPECT_EQ(Vivos(), (QStringList{"TxtFichero", "txtRemesa", "CmdBuscarFichero", "CmdSalir"}));
    EXPECT_FALSE(Boton("cmdCancelar")->isVisibleTo(w));
    // Help context 5000 in global mode; switching to beneficiaries changes it to 6000 below.
    EXPECT_EQ(w->property("HelpContextID").toInt(), 5000);
    EXPECT_EQ(w->property("intOrdenLog").toInt(), 0);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    // No label or button text is clipped in either mode.
    EXPECT_EQ(TextosCortados(w), QStringList());
    for (const char *n : kContadores)
        EXPECT_TRUE(Etiqueta(n)->isVisibleTo(w)) << n;

    // Beneficiaries only: no remittance row, no ordering-party or order rows.
    Hijo<QRadioButton>(w, "optImportacion", 1)->setChecked(true);
    EXPECT_FALSE(Hijo<QWidget>(w, "FraRemesa")->isVisibleTo(w));
    for (const char *n : {"LblOrdenantes", "LblOrdenes", "LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError",
                          "LblOrdenesImp", "LblOrdenesRepe", "LblOrdenesErroneas"})
        EXPECT_FALSE(Etiqueta(n)->isVisibleTo(w)) << n;
    for (const char *n : {"LblBeneficiarios", "LblBeneficiariosImp", "LblBeneficiariosRepetidos",
                          "LblBeneficiariosErroneos"})
        EXPECT_TRUE(Etiqueta(n)->isVisibleTo(w)) << n;
    EXPECT_EQ(w->property("HelpContextID").toInt(), 6000);
    EXPECT_EQ(TextosCortados(w), QStringList());
}

// Abrir in mode 1 with a filter file that does not exist: the window warns once as it loads,
// before any run.
TEST_F(VentanaImportacion, SinFicheroDeFiltroLoDiceAlCargar)
{
    Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("no_esta.txt"));
    Abrir(1);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto,
              QStringLiteral("No se ha encontrado el fichero de filtro de caracteres, no se aplicará dicho filtro"));
    EXPECT_EQ(m.titulo, QStringLiteral("Importar AEB"));
    EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
}

struct CasoListo {
    const char *nombre;
    int modo;
    const char *fichero;
    const char *remesa;
    bool listo;
};
void PrintTo(const CasoListo &c, std::ostream *os) { *os << c.nombre; }

// Global needs both a path and a name that are not just blanks; beneficiaries needs only the path
// and ignores the name.
const CasoListo kListos[] = {
    {"GlobalSoloRuta", 0, "/datos/lote.txt", "", false},
    {"GlobalSoloNombre", 0, "", "Pagos", false},
    {"GlobalNombreEnBlanco", 0, "/datos/lote.txt", "   ", false},
    {"GlobalRutaEnBlanco", 0, "  ", "Pagos", false},
    {"GlobalAmbos", 0, "/datos/lote.txt", "Pagos", true},
    {"BeneficiariosSoloRuta", 1, "/datos/lote.txt", "", true},
    {"BeneficiariosSinRuta", 1, "", "Pagos", false},
};

class Listo : public VentanaImportacion, public ::testing::WithParamInterface<CasoListo> {};

TEST_P(Listo, ImportarYPrevisualizarSoloConLoQueElModoPide)
{
    const CasoListo &c = GetParam();
    Abrir(c.modo);
    // Typed key by key, so the window's text-change handling runs as it does for a user.
    QTest::keyClicks(Caja("TxtFichero"), QString::fromLatin1(c.fichero));
    QTest::keyClicks(Caja("txtRemesa"), QString::fromLatin1(c.remesa));
    EXPECT_EQ(Boton("CmdAceptar")->isEnabled(), c.listo);
    EXPECT_EQ(Boton("cmdPreview")->isEnabled(), c.listo);
    // Log stays off before any run, whatever the boxes hold.
    EXPECT_FALSE(Boton("cmdLog")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Ventana, Listo, ::testing::ValuesIn(kListos),
                         [](const auto &i) { return std::string(i.param.nombre); });

struct CasoTecla {
    const char *nombre;
    int modo;
    const char *caja;
};
void PrintTo(const CasoTecla &c, std::ostream *os) { *os << c.nombre; }

class UnaTecla : public VentanaImportacion, public ::testing::WithParamInterface<CasoTecla> {};

// What the last run left is gone at the first keystroke in either box.
TEST_P(UnaTecla, BorraLoQueDejoLaUltimaEjecucion)
{
    Abrir(GetParam().modo);
    Caja("TxtFichero")->setText(Existente());
    Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
    // Stands in for an earlier run: the box gets a start line, every counter shows 4 and the bar
    // is full.
    Ejecucion([](FrmImportacion *v) {
        const Controles c(v);
        c.FijarTexto(QStringLiteral("txtIncidencias"), QStringLiteral("** COMENZANDO LA IMPORTACIÓN **"));
        for (const char *n : kContadores)
            c.FijarTexto(QString::fromLatin1(n), QStringLiteral("4"));
        c.Como<QProgressBar>(QStringLiteral("prbProgreso"))->setValue(1000);
    });
    Pulsar("CmdAceptar");
    ASSERT_EQ(peticiones.size(), 1);
    ASSERT_EQ(Contadores(), QStringList(9, QStringLiteral("4")));
    // Log is on after a run only in global mode.
    EXPECT_EQ(Boton("cmdLog")->isEnabled(), GetParam().modo == 0);

    // One key in either box puts the box back to "Incidencias", every counter to 0, the bar to 0
    // and Log off.
    QTest::keyClick(Caja(GetParam().caja), Qt::Key_A);
    EXPECT_EQ(Incidencias()->toPlainText(), QStringLiteral("Incidencias"));
    EXPECT_EQ(Contadores(), QStringList(9, QStringLiteral("0")));
    EXPECT_EQ(Progreso()->value(), 0);
    EXPECT_FALSE(Boton("cmdLog")->isEnabled());
}

// No beneficiaries case for txtRemesa: that row is hidden in mode 1.
const CasoTecla kTeclas[] = {
    {"GlobalFichero", 0, "TxtFichero"},
    {"GlobalRemesa", 0, "txtRemesa"},
    {"BeneficiariosFichero", 1, "TxtFichero"},
};
INSTANTIATE_TEST_SUITE_P(Ventana, UnaTecla, ::testing::ValuesIn(kTeclas),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaImportacion, LaRunRecibeLaRutaSinBlancosYElNombreComoSeEscribio)
{
    Abrir(0);
    const QString ruta = Existente();
    // Blanks around the path are dropped before the run; the blanks in the name, inside and out,
    // are passed as typed.
    Caja("TxtFichero")->setText(QStringLiteral("  ") + ruta + QStringLiteral(" "));
    Caja("txtRemesa")->setText(QStringLiteral(" Pagos  junio "));
    Ejecucion([](FrmImportacion *v) {
        // The engine writes the run's number in the import log into the window.
        Controles(v).FijarMiembro("intOrdenLog", 7);
    });
    Pulsar("CmdAceptar");
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_TRUE(peticiones[0].global);
    EXPECT_EQ(peticiones[0].fichero, ruta);
    EXPECT_EQ(peticiones[0].remesa, QStringLiteral(" Pagos  junio "));
    // The window keeps the number the run wrote, and Log is on because a global run went through.
    EXPECT_EQ(w->intOrdenLog, 7);
    EXPECT_TRUE(Boton("cmdLog")->isEnabled());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // A second run of the same file can start at once.
    Pulsar("CmdAceptar");
    // The second press ran again straight away, with no message between.
    EXPECT_EQ(peticiones.size(), 2);
}

TEST_F(VentanaImportacion, BeneficiariosNoLlevaNombreYElLogSigueApagado)
{
    Abrir(1);
    const QString ruta = Existente();
    Caja("TxtFichero")->setText(ruta);
    Ejecucion();
    Pulsar("CmdAceptar");
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_FALSE(peticiones[0].global);
    EXPECT_EQ(peticiones[0].fichero, ruta);
    EXPECT_FALSE(Boton("cmdLog")->isEnabled());
    // After a beneficiaries-only run the window is ready again but Log stays off.
    EXPECT_EQ(Vivos(), (QStringList{"TxtFichero", "txtRemesa", "CmdBuscarFichero", "CmdAceptar", "cmdPreview",
                                    "CmdSalir"}));
}

TEST_F(VentanaImportacion, UnNombreQueElFiltroDejaVacioNoImporta)
{
    Abrir(0);
    // The window is made active so focus changes take effect, which the focus check at the end
    // relies on.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Caja("TxtFichero")->setText(Existente());
    // 167 (º in the OEM code page) becomes a blank.
    Caja("txtRemesa")->setText(QStringLiteral("º º"));
    // Importar is enabled because the raw text is not blank; the filter is only applied on the
    // press.
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    Ejecucion();
    Boton("CmdAceptar")->setFocus();
    // The press shows the message, runs nothing and moves the focus to the name box.
    Pulsar("CmdAceptar");
    EXPECT_TRUE(peticiones.isEmpty());
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, QStringLiteral(
                           "La descripción de la remesa no es válida, al pasarle el filtro de caracteres, sería vacía."));
    EXPECT_EQ(m.titulo, QStringLiteral("Importación"));
    EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    EXPECT_EQ(w->focusWidget(), Caja("txtRemesa"));
}

struct CasoPermiso {
    const char *nombre;
    const char *permisos;
    bool existe;
    Dlg::Respuesta respuesta;
    // In the order they are shown.
    QStringList mensajes; // 'P' the rights question, 'F' the file message
    bool ejecuta;
};
void PrintTo(const CasoPermiso &c, std::ostream *os) { *os << c.nombre; }

const QString kPregunta = QStringLiteral("No se importarán los pagos para los que no tenga permisos de visualización\r\n"
                                         "¿Desea continuar con la importación?");
const QString kNoEncontrado =
    QStringLiteral("No se importará porque el fichero no se ha encontrado en la ubicación indicada");

// When the question is asked it comes first: answering No stops there, Si goes on to the file
// check; with every right there is no question.
const CasoPermiso kPermisos[] = {
    {"SinNominasNoPara", "0011110000111111", true, Dlg::Respuesta::No, {kPregunta}, false},
    {"SinNominasSiImporta", "0011110000111111", true, Dlg::Respuesta::Si, {kPregunta}, true},
    {"SinPagaresLaPreguntaAntesQueElFichero", "0011111111111100", false, Dlg::Respuesta::Si,
     {kPregunta, kNoEncontrado}, false},
    {"SinPagaresNoYNadaMas", "0011111111111100", false, Dlg::Respuesta::No, {kPregunta}, false},
    {"ConTodoNoPregunta", "0011111111111111", true, Dlg::Respuesta::No, {}, true},
    {"FicheroQueNoEsta", "0011111111111111", false, Dlg::Respuesta::No, {kNoEncontrado}, false},
};

class Permisos : public VentanaImportacion, public ::testing::WithParamInterface<CasoPermiso> {};

TEST_P(Permisos, PreguntaUnaVezYLuegoMiraElFichero)
{
    const CasoPermiso &c = GetParam();
    // The rights string is stored for a new user who becomes the current one, so the window checks
    // that user's rights.
    Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("luis"), QString::fromLatin1(c.permisos));
    for (const int modo : {0, 1}) {
        Dobles::Dialogos().Limpiar();
        peticiones.clear();
        Abrir(modo);
        const QString ruta = c.existe ? Existente() : dir.filePath(QStringLiteral("no_esta.txt"));
        Caja("TxtFichero")->setText(ruta);
        Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
        Ejecucion();
        // Queued as the reply to the rights question; unused when no question is asked.
        Dobles::Dialogos().respuestas << c.respuesta;
        Pulsar("CmdAceptar");
        EXPECT_EQ(Textos(), c.mensajes) << modo;
        EXPECT_EQ(peticiones.size(), c.ejecuta ? 1 : 0) << modo;
        for (const auto &m : Dobles::Dialogos().mostrados) {
            EXPECT_EQ(m.titulo, QStringLiteral("Importación"));
            // The question uses the question icon and Yes/No buttons; the file message uses the
            // information icon.
            EXPECT_EQ(m.icono, m.texto == kPregunta ? Dlg::Icono::Pregunta : Dlg::Icono::Informacion);
            if (m.texto == kPregunta) {
                EXPECT_EQ(m.botones, Dlg::Botones::SiNo);
            }
        }
        // A run that was stopped before starting leaves the box and the enabled controls as they
        // were on opening.
        if (!c.ejecuta) {
            // The window is as it was.
            EXPECT_EQ(Incidencias()->toPlainText(), QStringLiteral("Incidencias"));
            EXPECT_EQ(Vivos(), (QStringList{"TxtFichero", "txtRemesa", "CmdBuscarFichero", "CmdAceptar", "cmdPreview",
                                            "CmdSalir"}));
        }
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

INSTANTIATE_TEST_SUITE_P(Ventana, Permisos, ::testing::ValuesIn(kPermisos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaImportacion, MientrasCorreSoloCancelarYSinTemporizadorDeInactividad)
{
    // An inactivity limit of 5 minutes with the timer running and a count of 3, so the run's
    // effect on both can be seen.
    Globals::g.glngMinutosInactividad = 5;
    temporizador->start();
    Globals::g.glngContadorInactividad = 3;
    Abrir(0);
    Caja("TxtFichero")->setText(Existente());
    Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
    QStringList vivos;
    bool corria = true;
    long cuenta = -1;
    QString incidencias = QStringLiteral("-");
    bool cancelarVisible = false;
    // Runs while the run is under way: records the window's state, then sets gblnContinuar and
    // presses Cancelar, and moves the count to 2 to show it is reset afterwards.
    Ejecucion([&](FrmImportacion *) {
        vivos = Vivos();
        corria = temporizador->isActive();
        cuenta = Globals::g.glngContadorInactividad;
        incidencias = Incidencias()->toPlainText();
        cancelarVisible = Boton("cmdCancelar")->isVisibleTo(w);
        Globals::g.gblnContinuar = true;
        Pulsar("cmdCancelar");
        Globals::g.glngContadorInactividad = 2;
    });
    Pulsar("CmdAceptar");
    // During the run only Cancelar can be used, the timer is stopped, the count is 0 and the box
    // is empty.
    EXPECT_EQ(vivos, QStringList{"cmdCancelar"});
    EXPECT_FALSE(corria);
    EXPECT_EQ(cuenta, 0);
    EXPECT_EQ(incidencias, QString());
    EXPECT_TRUE(cancelarVisible);
    // Cancelar set gblnContinuar back to false, which is the run's signal to stop.
    EXPECT_FALSE(Globals::g.gblnContinuar);
    // Afterwards: ready again, the timer back on.
    EXPECT_EQ(Vivos(),
              (QStringList{"TxtFichero", "txtRemesa", "CmdBuscarFichero", "CmdAceptar", "cmdPreview", "cmdLog", "CmdSalir"}));
    EXPECT_FALSE(Boton("cmdCancelar")->isVisibleTo(w));
    EXPECT_TRUE(temporizador->isActive());
    // The count is 0 again and the busy cursor is gone after the run.
    EXPECT_EQ(Globals::g.glngContadorInactividad, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(VentanaImportacion, SinLimiteDeInactividadElTemporizadorSigueParado)
{
    // With no inactivity limit the timer, though started here, is left stopped after the run.
    Globals::g.glngMinutosInactividad = 0;
    temporizador->start();
    Abrir(1);
    Caja("TxtFichero")->setText(Existente());
    Ejecucion();
    Pulsar("CmdAceptar");
    EXPECT_FALSE(temporizador->isActive());
}

struct CasoCierre {
    const char *nombre;
    std::function<void(FrmImportacion *)> cerrar;
};
void PrintTo(const CasoCierre &c, std::ostream *os) { *os << c.nombre; }

const CasoCierre kCierres[] = {
    {"BotonDeCierre", [](FrmImportacion *v) { v->close(); }},
    {"Esc", [](FrmImportacion *v) { PulsarTecla(v, Qt::Key_Escape); }},
};

class CierreEnMarcha : public VentanaImportacion, public ::testing::WithParamInterface<CasoCierre> {};

// The run is cancelled and the window goes once it has stopped.
TEST_P(CierreEnMarcha, CancelaYCierraAlTerminar)
{
    Abrir(0);
    Caja("TxtFichero")->setText(Existente());
    Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
    bool visibleTrasCerrar = false;
    Ejecucion([&](FrmImportacion *v) {
        // Set so the close's cancel shows up as gblnContinuar turning false.
        Globals::g.gblnContinuar = true;
        GetParam().cerrar(v);
        // The window is still visible right after the close and the tree is not yet rebuilt: both
        // wait until the run has stopped.
        visibleTrasCerrar = v->isVisible();
        EXPECT_TRUE(principal.arboles.isEmpty());
    });
    Pulsar("CmdAceptar");
    EXPECT_TRUE(visibleTrasCerrar);
    EXPECT_FALSE(Globals::g.gblnContinuar);
    // w goes null only once the deferred delete has run; then the tree is rebuilt once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Ventanas::Buscar("FrmImportacion"), nullptr);
    EXPECT_EQ(principal.arboles, QStringList{"tvwDatos"});
}

INSTANTIATE_TEST_SUITE_P(Ventana, CierreEnMarcha, ::testing::ValuesIn(kCierres),
                         [](const auto &i) { return std::string(i.param.nombre); });

struct CasoFallo {
    const char *nombre;
    long numero;
    const char *texto;
    const char *titulo;
    Dlg::Icono icono;
};
void PrintTo(const CasoFallo &c, std::ostream *os) { *os << c.nombre; }

// Numbers 70 and 52 both give the file-not-found message; a number with no message of its own
// gives "Error N: text" under the application's title.
const CasoFallo kFallos[] = {
    // No title of its own: the application's.
    {"CualquierOtro", 3044, "Error 3044: disco lleno", "Lirvane", Dlg::Icono::Ninguno},
    // A database another process holds: the engine's words for it are English.
    {"BaseDeDatosOcupada", 3356, "No se pudo realizar la operación.\nLa BBDD se encuentra abierta por otro usuario.",
     "Importación", Dlg::Icono::Exclamacion},
    // A failing disk under the database: the engine's words for it are English too.
    {"DiscoDeLaBaseDeDatosQueFalla", 3010,
     "Error de entrada/salida en el disco de la base de datos: no se ha guardado nada de esta importación.\n"
     "Compruebe el disco y vuelva a intentarlo.",
     "Importación", Dlg::Icono::Exclamacion},
    {"SinPermiso", 70, "No se importará porque el fichero no se ha encontrado en la ubicación indicada", "Importación",
     Dlg::Icono::Informacion},
    {"NombreDeFicheroMalo", 52, "No se importará porque el fichero no se ha encontrado en la ubicación indicada",
     "Importación", Dlg::Icono::Informacion},
};

class FalloEnMarcha : public VentanaImportacion, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloEnMarcha, SeMuestraYLaVentanaVuelveAEstarLista)
{
    const CasoFallo &c = GetParam();
    Globals::g.glngMinutosInactividad = 5;
    temporizador->start();
    Abrir(0);
    Caja("TxtFichero")->setText(Existente());
    Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
    // A first run that went well, then one that fails.
    Ejecucion();
    Pulsar("CmdAceptar");
    ASSERT_TRUE(Boton("cmdLog")->isEnabled());
    // The failure is thrown from inside the run with the given number, the text "disco lleno" and
    // the origin CLogDb.
    Ejecucion([&](FrmImportacion *) { throw ErrorApp(c.numero, QStringLiteral("disco lleno"), QStringLiteral("CLogDb")); });
    Pulsar("CmdAceptar");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(m.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(m.icono, c.icono);
    EXPECT_EQ(m.botones, Dlg::Botones::Aceptar);
    // The failed run's lines are not in the log: Log waits for a run that went through.
    EXPECT_EQ(Vivos(), (QStringList{"TxtFichero", "txtRemesa", "CmdBuscarFichero", "CmdAceptar", "cmdPreview",
                                    "CmdSalir"}));
    EXPECT_FALSE(Boton("cmdCancelar")->isVisibleTo(w));
    // The timer and cursor are restored even though the run threw.
    EXPECT_TRUE(temporizador->isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ventana, FalloEnMarcha, ::testing::ValuesIn(kFallos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaImportacion, ElDialogoDeFicheros)
{
    Abrir(1);
    // A path already in the box, to show that cancelling the dialog keeps it.
    Caja("TxtFichero")->setText(QStringLiteral("/antes.txt"));
    Globals::g.gstrRutaFicherosImportacion = dir.path();
    // Cancelled: the box stays as it was.
    Pulsar("CmdBuscarFichero");
    EXPECT_EQ(Caja("TxtFichero")->text(), QStringLiteral("/antes.txt"));
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
    const Dlg::PeticionFichero &p = Dobles::Dialogos().peticionesFichero.first();
    EXPECT_FALSE(p.guardar);
    EXPECT_EQ(p.titulo, QStringLiteral("Seleccione el fichero a importar"));
    // The filter is given as pairs of description and pattern separated by bars, all files first.
    EXPECT_EQ(p.filtro, QStringLiteral("Todos los archivos (*.*)|*.*|TXT (*.txt)|*.txt|"));
    EXPECT_EQ(p.nombreInicial, QStringLiteral("*.*"));
    EXPECT_EQ(p.carpetaInicial, dir.path());

    const QString elegido = Existente();
    // Queued as the dialog's answer for the next press.
    Dobles::Dialogos().ficheros << elegido;
    Pulsar("CmdBuscarFichero");
    EXPECT_EQ(Caja("TxtFichero")->text(), elegido);
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    // Picking a file leaves the box at "Incidencias" and shows no message.
    EXPECT_EQ(Incidencias()->toPlainText(), QStringLiteral("Incidencias"));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

class PreviaVentana : public VentanaImportacion {
protected:
    void SetUp() override
    {
        VentanaImportacion::SetUp();
        // Replaces the preview reader with one that records the file, the second argument and 1 or
        // 0 for the beneficiaries flag, instead of reading the file.
        ImportacionGlobal::InstalarLectorPrevia([this](const QString &f, const QString &r, QWidget *, bool benef) {
            leidos << f + u'|' + r + u'|' + (benef ? u'1' : u'0');
        });
    }
    void TearDown() override
    {
        ImportacionGlobal::InstalarLectorPrevia({});
        VentanaImportacion::TearDown();
    }
    QStringList leidos;
};

TEST_F(PreviaVentana, UnFicheroQueNoEstaNoHaceNada)
{
    Abrir(1);
    Caja("TxtFichero")->setText(dir.filePath(QStringLiteral("no_esta.txt")));
    // Previsualizar is enabled on the text alone; whether the file exists is only checked on the
    // press.
    ASSERT_TRUE(Boton("cmdPreview")->isEnabled());
    Pulsar("cmdPreview");
    EXPECT_TRUE(leidos.isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Ventanas::Buscar("FrmDetalleHistorico"), nullptr);
}

TEST_F(PreviaVentana, AbreElVisorSobreElFicheroEnCadaModo)
{
    const QString ruta = Existente();
    for (const int modo : {0, 1}) {
        leidos.clear();
        Abrir(modo);
        // Trailing blanks are dropped: the viewer and the reader both get the bare path.
        Caja("TxtFichero")->setText(ruta + QStringLiteral("  "));
        Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
        QString archivo;
        {
            EsperaVentana espera(QStringLiteral("FrmDetalleHistorico"), [&](QWidget *v) {
                archivo = Hijo<QLineEdit>(v, "txtArchivo")->text();
                EXPECT_TRUE(static_cast<QDialog *>(v)->isModal());
            });
            Pulsar("cmdPreview");
        }
        EXPECT_EQ(archivo, ruta);
        // The reader gets "True" as its second argument in both modes; only the third argument
        // follows the mode.
        EXPECT_EQ(leidos, QStringList{ruta + (modo == 0 ? QStringLiteral("|True|0") : QStringLiteral("|True|1"))});
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(PreviaVentana, UnFalloDeLaPreviaSeMuestra)
{
    Abrir(1);
    Caja("TxtFichero")->setText(Existente());
    for (const long numero : {52L, 7L}) {
        Dobles::Dialogos().Limpiar();
        // Installed again for each number, replacing the recording reader from SetUp; TearDown
        // removes it.
        ImportacionGlobal::InstalarLectorPrevia(
            [numero](const QString &, const QString &, QWidget *, bool) { throw ErrorApp(numero, QStringLiteral("roto")); });
        Pulsar("cmdPreview");
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        // 52 gets the file-not-found message under Importación; any other number shows "Error N:
        // text".
        if (numero == 52) {
            EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
                      QStringLiteral("El fichero no se ha encontrado en la ubicación indicada."));
            EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Importación"));
        } else {
            EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error 7: roto"));
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // Flushed so a viewer window that was opened and closed is gone before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Ventanas::Buscar("FrmDetalleHistorico"), nullptr);
    }
}

TEST_F(VentanaImportacion, LogAbreElVisorDelLogEnLaEjecucion)
{
    Abrir(0);
    Caja("TxtFichero")->setText(Existente());
    Caja("txtRemesa")->setText(QStringLiteral("Pagos"));
    Ejecucion([](FrmImportacion *v) { Controles(v).FijarMiembro("intOrdenLog", 4); });
    Pulsar("CmdAceptar");
    ASSERT_TRUE(Boton("cmdLog")->isEnabled());

    // Not registered: the registry's notice.
    Pulsar("cmdLog");
    EXPECT_EQ(Textos(), QStringList{"Esta función no está disponible todavía."});
    EXPECT_EQ(FrmConsultaLog::intOrdenLog, 4);

    Dobles::Dialogos().Limpiar();
    // Reset to 0 so the check below proves the window writes the number again on this press.
    FrmConsultaLog::intOrdenLog = 0;
    int vista = -1;
    // A bare dialog named FrmConsultaLog, deleted when closed, so EsperaVentana can find it and it
    // goes away afterwards.
    FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmConsultaLog), [&] {
        auto *d = new QDialog;
        d->setObjectName(QStringLiteral("FrmConsultaLog"));
        d->setAttribute(Qt::WA_DeleteOnClose);
        return d;
    });
    {
        EsperaVentana espera(QStringLiteral("FrmConsultaLog"), [&](QWidget *) { vista = FrmConsultaLog::intOrdenLog; });
        Pulsar("cmdLog");
    }
    // Unregistered straight away, so the lambda and its captured locals are not used after this
    // test.
    FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmConsultaLog), nullptr);
    EXPECT_EQ(vista, 4);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

struct CasoSalida {
    const char *nombre;
    const char *foco;       // the control that has the focus
    const char *boton;      // clicked; nullptr: Esc, or the close box when escape is false
    bool escape;
    bool cierra;
};
void PrintTo(const CasoSalida &c, std::ostream *os) { *os << c.nombre; }

// Salir and the close box always close; Esc closes only when a button has the focus, and does
// nothing in either text box or the incidents box.
const CasoSalida kSalidas[] = {
    {"Salir", "TxtFichero", "CmdSalir", false, true},
    {"BotonDeCierre", "TxtFichero", nullptr, false, true},
    {"EscEnUnBoton", "CmdBuscarFichero", nullptr, true, true},
    {"EscEnLaRuta", "TxtFichero", nullptr, true, false},
    {"EscEnLaRemesa", "txtRemesa", nullptr, true, false},
    {"EscEnLasIncidencias", "txtIncidencias", nullptr, true, false},
};

class Salida : public VentanaImportacion, public ::testing::WithParamInterface<CasoSalida> {};

TEST_P(Salida, ReconstruyeElArbolAlCerrar)
{
    const CasoSalida &c = GetParam();
    Abrir(0);
    // Activated and waited for, so setFocus takes effect and the focus check below is meaningful.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->findChild<QWidget *>(QString::fromLatin1(c.foco))->setFocus();
    ASSERT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(c.foco));
    if (c.boton)
        Pulsar(c.boton);
    else if (c.escape)
        PulsarTecla(w, Qt::Key_Escape);
    else
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.isNull(), c.cierra);
    // The main window's tree is rebuilt once, and only when the window really closed.
    EXPECT_EQ(principal.arboles, c.cierra ? QStringList{"tvwDatos"} : QStringList{});
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ventana, Salida, ::testing::ValuesIn(kSalidas),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(VentanaImportacion, ElCierrePorCodigoNoTocaElArbol)
{
    Abrir(0);
    // A close through the window registry deletes the window but does not rebuild the tree, unlike
    // a close by the user.
    Ventanas::Descargar("FrmImportacion");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(principal.arboles.isEmpty());
}

} // namespace
