// Generar in the export window: its refusals, the lists and checks, the run into the
// window's controls with its result, Cancelar, the failures, the inactivity timer and
// the remembered account.
#include "FrmExportacionTestComun.h"

#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "platform/Ficheros.h"
#include "platform/Red.h"
#include "platform/Registro.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

// Every Generar test starts with the party's account linked to the user, so the window opens with
// an account ready.
class Generacion : public PruebaVentanaExportacion {
protected:
    void SetUp() override
    {
        PruebaVentanaExportacion::SetUp();
        OrdenanteDelUsuario();
    }
    // A transfer remittance of two orders, 1.000,00 and 750,50.
    qint64 RemesaDeDos(const char *descripcion = "Junio")
    {
        Generador::Orden a = Orden(100000), b = Orden(75050, "87654321X", "LUIS");
        // Both orders get a national account, so the national check applies to this remittance.
        a.cuenta = b.cuenta = CuentaNacional();
        return Remesa("1", {a, b}, descripcion);
    }
    // The next remittance gets this IdRemesa.
    static void SiguienteId(qint64 id)
    {
        // sqlite_sequence keeps the last AUTOINCREMENT value for each table. The row is deleted
        // and rewritten as id - 1, so the next remittance inserted gets id; SiguienteId(12) stores
        // 11, and the next IdRemesa is 12.
        gConexion().Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = 'Remesas'"));
        gConexion().Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES ('Remesas', ?)"), false, {id - 1});
    }
    // Replaces the export engine: records what it was given and answers as told.
    void RunDoble(std::function<std::optional<Coleccion>(QWidget *)> respuesta)
    {
        // Each request is appended to peticiones before the answer is returned. The answer is
        // whatever the lambda gives: nullopt or a Coleccion of totals.
        FrmExportacion::FijarEjecucion([this, respuesta](QWidget *v, const FrmExportacion::Peticion &p, bool &) {
            peticiones << p;
            return respuesta(v);
        });
    }
    // The main window's inactivity timer, with a limit set.
    QTimer *Temporizador()
    {
        // The five-minute limit is set first; the main window's timer is then handed back so tests
        // can check whether it runs during and after Generar.
        Globals::g.glngMinutosInactividad = 5;
        return Ventanas::Obtener<frmKesmo>()->TmrInactividad();
    }
    // Every request the engine double received, in order, used to check what the window passed.
    QList<FrmExportacion::Peticion> peticiones;
};

// ---------------------------------------------------------------- refusals

TEST_F(Generacion, FechaDeAyerSeRechazaYElTemporizadorVuelveAMarchar)
{
    RemesaDeDos();
    QTimer *t = Temporizador();
    // The timer is stopped before Generar, so finding it active afterwards proves Generar
    // restarted it even on a refusal.
    t->stop();
    Abrir();
    RunDoble([](QWidget *) { return Coleccion{{"Ordenes", 0}, {"Importe", 0}}; });
    // A date one day before the one accepted below is refused, and no request reaches the engine.
    Hijo<QDateEdit>("dtpFecha")->setDate(QDate(2008, 6, 19));
    Pulsar("CmdGenera");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, "La Fecha de Proceso debe de ser mayor o igual a la del día.");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, "Generar ficheros de envío");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_TRUE(peticiones.isEmpty());
    EXPECT_TRUE(t->isActive());

    // Today passes, and the run gets the date with its four-digit year.
    Hijo<QDateEdit>("dtpFecha")->setDate(QDate(2008, 6, 20));
    Pulsar("CmdGenera");
    ASSERT_EQ(peticiones.size(), 1);
    // The date arrives in the dd/mm/yyyy form set in SetUp, with a four-digit year.
    EXPECT_EQ(peticiones.first().fecha, "20/06/2008");
    EXPECT_TRUE(t->isActive());
}

TEST_F(Generacion, SinSeleccionPideUnaRemesa)
{
    RemesaDeDos();
    QTimer *t = Temporizador();
    Abrir();
    // With no row selected the window asks for a remittance and writes no file.
    Rejilla("SprRemesas")->ClearSelection();
    Pulsar("CmdGenera");
    EXPECT_EQ(Mensajes(), QStringList{"Seleccione al menos una remesa"});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_TRUE(t->isActive());
    EXPECT_TRUE(Ficheros().isEmpty());
}

TEST_F(Generacion, CuentaDesasociadaEntretantoNoExporta)
{
    RemesaDeDos();
    Abrir();
    // The link is removed after the window opened, so the check happens at Generar time; nothing
    // is exported and no account is remembered.
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios"));
    Pulsar("CmdGenera");
    EXPECT_EQ(Mensajes(), QStringList{"La cuenta elegida ya no está asociada a este usuario."});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, "Generar ficheros de envío");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_EQ(Registrado(), "");
}

// ---------------------------------------------------------------- collecting office

class Oficina : public Generacion {
protected:
    // A cheque remittance and a known office 0042 are prepared; the office frame appears once the
    // cheque option is chosen and row 1 selected, and its checkbox is then marked.
    void SetUp() override
    {
        Generacion::SetUp();
        Generador::Orden o = Orden(5000);
        Remesa("6", {o}, "Cheques fuera");
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina, Plaza) VALUES ('0042', 'SORIA')"));
        Abrir();
        Opcion("optCheque")->click();
        Seleccionar({1});
        ASSERT_TRUE(Visible("fraoficinaQx"));
        Hijo<QCheckBox>("chkOficina")->click();
        RunDoble([](QWidget *) { return Coleccion{{"Ordenes", 1}, {"Importe", 5000}}; });
    }
};

TEST_F(Oficina, MarcadaYEnBlancoPideLaOficina)
{
    Pulsar("CmdGenera");
    EXPECT_EQ(Mensajes(), QStringList{"Debe introducir una oficina Morlanca."});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, "Lirvane");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    // After the message, focus goes to the office box so the user can type it.
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtOficinaQx"));
    EXPECT_TRUE(peticiones.isEmpty());
}

TEST_F(Oficina, DesconocidaPreguntaNoParaSiExportaConElla)
{
    QTest::keyClicks(Caja("txtOficinaQx"), "7777");
    // Queued answers are used by the next question dialog: No stops the run, and the second
    // Generar, answered Yes, passes the unknown office through.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    Pulsar("CmdGenera");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, "AVISO INFORMATIVO:\r\rLa oficina ( 7777 ) no se encuentra disponible en el\r"
                       "listado por defecto de Oficinas Morlanca.\r\r¿Desea continuar con la exportación?");
    EXPECT_EQ(m.titulo, "Lirvane");
    EXPECT_EQ(m.botones, Dlg::Botones::SiNo);
    EXPECT_EQ(m.icono, Dlg::Icono::Pregunta);
    EXPECT_TRUE(peticiones.isEmpty());

    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Pulsar("CmdGenera");
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_EQ(peticiones.first().oficina, "7777");
}

TEST_F(Oficina, ConocidaPasaSinPreguntaYSinMarcarNoPasaNinguna)
{
    QTest::keyClicks(Caja("txtOficinaQx"), "0042");
    Pulsar("CmdGenera");
    ASSERT_EQ(peticiones.size(), 1);
    EXPECT_EQ(peticiones.last().oficina, "0042");
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // Once the run is over, selecting the row again shows the frame with the box unmarked, so the
    // second request carries an empty office.
    Seleccionar({1});
    ASSERT_TRUE(Visible("fraoficinaQx"));
    Pulsar("CmdGenera");
    ASSERT_EQ(peticiones.size(), 2);
    EXPECT_EQ(peticiones.last().oficina, "");
}

// ---------------------------------------------------------------- lists and checks

TEST_F(Generacion, ListasEnOrdenDeFilasYLasNacionalesALaComprobacionNacional)
{
    // Ids 12, 15 and 20 let the request's list "12~15~20~" show row order, with "~" after every
    // id.
    SiguienteId(12);
    RemesaDeDos("A");
    SiguienteId(15);
    RemesaDeDos("B");
    SiguienteId(20);
    // A beneficiary group of 0: only the national check would refuse it.
    Generador::Orden mas = Orden(1000), menos = Orden(-1000);
    // A +1000 and -1000 pair sums to 0 with no national account, so it is not refused and joins
    // the run.
    Remesa("2", {mas, menos}, "C");
    Abrir();
    RunDoble([](QWidget *) { return Coleccion{{"Ordenes", 4}, {"Importe", 350100}}; });
    Seleccionar({1, 2, 3});
    Pulsar("CmdGenera");
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << Mensajes().join(u'|').toStdString();
    ASSERT_EQ(peticiones.size(), 1);
    const FrmExportacion::Peticion &p = peticiones.first();
    EXPECT_EQ(p.remesas, "12~15~20~");
    // Three remittances of two orders each give 6 orders.
    EXPECT_EQ(p.ordenes, 6);
    EXPECT_EQ(p.tipo, "Transferencias");
    EXPECT_EQ(p.detCargo, "0");
    EXPECT_EQ(p.rutaExport, Globals::g.gstrRutaExportacion + "Transferencias");
    EXPECT_EQ(p.ordenante.Texto("IdOrdenante"), "B12345678");
    EXPECT_EQ(p.ordenante.Texto("NbOrdenante"), "ACME SA");
    EXPECT_EQ(p.ordenante.Texto("IdCuenta"), QString::number(mIdCuenta));
}

// The account is remembered before the run: a settings store that cannot be written is
// said, and the export still runs.
TEST_F(Generacion, UnaCuentaQueNoSePuedeRecordarSeDiceYLaExportacionSigue)
{
    RemesaDeDos();
    Abrir();
    RunDoble([](QWidget *) { return Coleccion{{"Ordenes", 2}, {"Importe", 175050}}; });
    // The store fails only at its Volcar step, with ENOSPC. The fault is cleared right after
    // Generar so that later writes are unaffected.
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Volcar ? ENOSPC : 0; });
    Pulsar("CmdGenera");
    Ficheros::FijarAveria({});
    EXPECT_EQ(Mensajes(), QStringList{"No se pudo guardar la cuenta del ordenante en " + Registro::Fichero() +
                                      ": no se propondrá en la próxima exportación."});
    EXPECT_EQ(peticiones.size(), 1);
    // The failed write leaves no remembered account, yet the one request still ran.
    EXPECT_EQ(Registrado(), "");
}

TEST_F(Generacion, ComprobacionRechazadaAnadeRemesaImposible)
{
    Generador::Orden mas = Orden(1000), menos = Orden(-1000);
    mas.cuenta = menos.cuenta = CuentaNacional();
    // National accounts summing 0 are refused by the national check: a message naming the
    // remittance, one incidence line, and no request.
    Remesa("1", {mas, menos}, "Nula");
    Abrir();
    RunDoble([](QWidget *) { return Coleccion{}; });
    Pulsar("CmdGenera");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith("La remesa : Nula no se puede exportar. "));
    EXPECT_EQ(Incidencias(), "\nRemesa Imposible de exportar");
    EXPECT_TRUE(peticiones.isEmpty());
    EXPECT_EQ(Registrado(), "");
    EsperarReposo();
}

// A remittance listed while the grant held is not exported once it is gone.
TEST_F(Generacion, SinConcesionDelProductoNoSeExporta)
{
    RemesaDeDos();
    Abrir();
    RunDoble([](QWidget *) { return Coleccion{}; });
    // The user's permissions change after the list is shown. The grant check at Generar then drops
    // the remittance with only the incidence line, and no dialog appears.
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Permisos = '0001110000111111' WHERE IdUsuario = ?"), false,
                        {qint64(usuario)});
    Pulsar("CmdGenera");
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Incidencias(), "\nRemesa Imposible de exportar");
    EXPECT_TRUE(peticiones.isEmpty());
}

// ---------------------------------------------------------------- a real run

TEST_F(Generacion, FicheroGeneradoConSusCuentasYLaCuentaRecordada)
{
    // With no RunDoble the real engine runs and writes both files.
    RemesaDeDos();
    QTimer *t = Temporizador();
    bool activoDuranteEnvio = false;
    {
        EsperaVentana envio("frmEnvioBanco", [&](QWidget *v) {
            // Records whether the inactivity timer runs while the send dialog is open.
            activoDuranteEnvio = t->isActive();
            EXPECT_EQ(v->windowTitle(), "Envío de fichero a Morlanca");
            EXPECT_TRUE(v->findChildren<QRadioButton *>("OptAccion").first()->isChecked());
            // Picks the option whose Index is 1, then Aceptar, so no page opens.
            for (QRadioButton *o : v->findChildren<QRadioButton *>("OptAccion"))
                if (o->property("Index").toInt() == 1)
                    o->click();
            QTest::mouseClick(v->findChild<QPushButton *>("CmdAceptar"), Qt::LeftButton);
        });
        Abrir();
        Pulsar("CmdGenera");
    }
    EXPECT_TRUE(activoDuranteEnvio);
    EXPECT_TRUE(t->isActive());
    EXPECT_TRUE(Dobles::ShellDoble().urls.isEmpty()) << "later opens nothing";

    const QString fichero = Texto("TxtRutaExport"), historico = Texto("TxtRutaHist");
    EXPECT_EQ(fichero, Globals::g.gstrRutaExportacion + "Transferencias/ACME SA_200608.txt");
    EXPECT_EQ(historico, Globals::g.gstrRutaHistorico + "Transferencias/histACME SA_200608.txt");
    EXPECT_EQ(Ficheros(), (QStringList{"Exp/Transferencias/ACME SA_200608.txt",
                                       "Hist/Transferencias/histACME SA_200608.txt"}));
    // The export file and its history copy must have identical contents.
    EXPECT_EQ(Leer(fichero), Leer(historico));
    EXPECT_EQ(Texto("TxtOrdenes"), "2");
    // 100000 + 75050 = 175050 cents, shown in Spanish format as 1.750,50.
    EXPECT_EQ(Texto("TxtImporteActivos"), "1.750,50");
    EXPECT_TRUE(Rejilla("SprRemesas")->FilasMarcadas().isEmpty());
    EXPECT_TRUE(Incidencias().contains("El fichero se generó satisfactoriamente en \n'" + fichero + "'\n"));
    // A finished run leaves the progress bar at 1000.
    EXPECT_EQ(Hijo<QProgressBar>("ProgressBar1")->value(), 1000);
    EXPECT_EQ(Registrado(), QString::number(mIdCuenta));
    EsperarReposo();

    // Nothing stays selected: a second Generar asks for a remittance.
    Dobles::Dialogos().Limpiar();
    Pulsar("CmdGenera");
    EXPECT_EQ(Mensajes(), QStringList{"Seleccione al menos una remesa"});
}

TEST_F(Generacion, LaCuentaElegidaSeRecuerdaParaLaSiguienteApertura)
{
    Generador::Ordenante beta = Acme();
    beta.idOrdenante = QStringLiteral("A00000000");
    beta.nombre = QStringLiteral("BETA SL");
    beta.cuenta = QStringLiteral("ES9121000418450200051332");
    // A second party with an IBAN-form account is added and linked, so the selector offers two
    // accounts.
    const qint64 idBeta = Generador::InsertarOrdenante(beta);
    Asociar(idBeta);
    Generador::Orden o = Orden(50);
    o.cuenta = CuentaNacional();
    Remesa("1", {o}, "Céntimos");

    // Closes the send dialog the moment it appears and counts it; one showing is expected.
    VentanaProhibida envio("frmEnvioBanco");
    Abrir();
    EXPECT_EQ(Texto("txtOrdenante"), "ACME SA");
    Pulsar("CmdSelOrdenante");
    // Row 1 of the party grid is expected to be the second party, as the next assertion checks.
    ClicCelda(Rejilla("sprOrdenantes"), 2, 1);
    Pulsar("cmdxAceptarEleccion");
    ASSERT_EQ(Texto("txtOrdenante"), "BETA SL");
    Pulsar("CmdGenera");
    EXPECT_EQ(Registrado(), QString::number(idBeta));
    // A 24-character IBAN-form account exports: its file is named after its party.
    EXPECT_TRUE(QFileInfo::exists(Globals::g.gstrRutaExportacion + "Transferencias/BETA SL_200608.txt"));
    // 50 cents shows as ",50", with no digit before the comma.
    EXPECT_EQ(Texto("TxtImporteActivos"), ",50");
    EXPECT_EQ(envio.vistas, 1);

    // Unloading and reopening proves the remembered account is proposed: the IBAN box holds its
    // first four characters and the entity box the next four.
    Ventanas::Descargar<FrmExportacion>();
    Abrir();
    EXPECT_EQ(Texto("txtOrdenante"), "BETA SL");
    EXPECT_EQ(Texto("txtIban"), "ES91");
    EXPECT_EQ(Texto("txtEntidad"), "2100");
}

TEST_F(Generacion, SinResultadoQuedaRecopilandoYNingunoMuestraCeros)
{
    RemesaDeDos();
    Abrir();
    // A nullopt answer leaves the incidences at "Recopilando datos...", the counts empty and row 1
    // still marked.
    RunDoble([](QWidget *) { return std::nullopt; });
    Pulsar("CmdGenera");
    EXPECT_EQ(Incidencias(), "Recopilando datos...");
    EXPECT_EQ(Texto("TxtOrdenes"), "");
    EXPECT_EQ(Rejilla("SprRemesas")->FilasMarcadas(), QList<int>{1});

    // Zero totals leave the orders box empty and show the amount as ",00".
    RunDoble([](QWidget *) { return Coleccion{{"Ordenes", 0}, {"Importe", 0}}; });
    Pulsar("CmdGenera");
    EXPECT_EQ(Texto("TxtOrdenes"), "");
    EXPECT_EQ(Texto("TxtImporteActivos"), ",00");
    EsperarReposo();
}

// ---------------------------------------------------------------- Cancelar and closing

TEST_F(Generacion, CancelarMuestraLasCuentasSinLineaDeFinNiEnvio)
{
    for (const char *d : {"A", "B", "C"})
        RemesaDeDos(d);
    VentanaProhibida envio("frmEnvioBanco");
    Abrir();
    Seleccionar({1, 2, 3});
    bool visible = false;
    // At the first progress step between 0 and 1000 while Cancelar is shown, it checks that the
    // other controls are disabled and presses Cancelar. The window is the connection's context, so
    // the link ends when the window is destroyed.
    QObject::connect(Hijo<QProgressBar>("ProgressBar1"), &QProgressBar::valueChanged, w, [&](int v) {
        if (v > 0 && v < 1000 && Visible("cmdCancelar")) {
            visible = true;
            EXPECT_FALSE(Boton("CmdGenera")->isEnabled());
            EXPECT_FALSE(Boton("CmdSalir")->isEnabled());
            EXPECT_FALSE(Boton("CmdSelOrdenante")->isEnabled());
            for (const char *c : {"optCheque", "OptDetalleCargo"})
                EXPECT_FALSE(Opcion(c)->isEnabled()) << c;
            EXPECT_FALSE(Rejilla("SprRemesas")->isEnabled());
            EXPECT_FALSE(Hijo<QDateEdit>("dtpFecha")->isEnabled());
            EXPECT_FALSE(Boton("CmdBuscarFichero")->isEnabled());
            Pulsar("cmdCancelar");
        }
    });
    Pulsar("CmdGenera");
    EXPECT_TRUE(visible);
    EXPECT_TRUE(Incidencias().contains("Exportación Interrumpida por el Usuario."));
    EXPECT_FALSE(Incidencias().contains("satisfactoriamente"));
    // The counts show only what was done before Cancelar: one order of 100000 cents.
    EXPECT_EQ(Texto("TxtOrdenes"), "1");
    EXPECT_EQ(Texto("TxtImporteActivos"), "1.000,00");
    EXPECT_EQ(envio.vistas, 0);
    EsperarReposo();
    EXPECT_TRUE(Opcion("optCheque")->isEnabled());
    // Payroll is not among this user's permissions, so its option stays disabled after the run.
    EXPECT_FALSE(Opcion("optNomina")->isEnabled()) << "not granted: stays disabled";
    EXPECT_TRUE(Rejilla("SprRemesas")->isEnabled());
    EXPECT_TRUE(Caja("txtBuscar")->isEnabled());
}

TEST_F(Generacion, PagareVencidoNoOfreceEnvio)
{
    Generador::Orden o = Orden(5000);
    o.fechaTalon = QStringLiteral("2008-06-01");
    o.fechaVto = QStringLiteral("2008-06-24");
    Remesa("8", {o});
    VentanaProhibida envio("frmEnvioBanco");
    Abrir();
    Opcion("optPagare")->click();
    // A processing date later than the due date gives the message and no send dialog, though the
    // count still shows one order.
    Hijo<QDateEdit>("dtpFecha")->setDate(QDate(2008, 6, 25));
    Pulsar("CmdGenera");
    EXPECT_TRUE(Mensajes().contains(QStringLiteral("Existen Ordenes cuya Fecha de Vencimiento es menor a la fecha de "
                                                   "proceso de la remesa.\nEl fichero de exportación no se generó "
                                                   "correctamente")));
    EXPECT_EQ(envio.vistas, 0);
    EXPECT_EQ(Texto("TxtOrdenes"), "1");
}

TEST_F(Generacion, CerrarDuranteLaEjecucionLaCancelaYCierraAlTerminar)
{
    for (const char *d : {"A", "B"})
        RemesaDeDos(d);
    VentanaProhibida envio("frmEnvioBanco");
    Abrir();
    Seleccionar({1, 2});
    int ejecuciones = 0;
    // Inside the run, a second CmdGenera_Click is ignored and Escape clears gblnContinuar without
    // hiding the window; the window closes only once the run returns.
    FrmExportacion::FijarEjecucion([&](QWidget *v, const FrmExportacion::Peticion &, bool &) {
        ++ejecuciones;
        // A second Generar while the run goes on is ignored; closing stops the run.
        static_cast<FrmExportacion *>(v)->CmdGenera_Click();
        PulsarTecla(v, Qt::Key_Escape);
        EXPECT_TRUE(v->isVisible());
        EXPECT_FALSE(Globals::g.gblnContinuar);
        return std::optional<Coleccion>(Coleccion{{"Ordenes", 1}, {"Importe", 100}});
    });
    Pulsar("CmdGenera");
    EXPECT_EQ(ejecuciones, 1);
    EXPECT_FALSE(w->isVisible());
    // Closing during a run asks nothing.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << "no question";
}

// ---------------------------------------------------------------- failures

struct CasoFallo {
    // One failure row: the error number the engine throws, the expected message and title, and
    // whether the incidence box ends empty.
    const char *nombre;
    long numero;
    const char *texto;
    const char *titulo;
    bool incidenciasVacias;
};
void PrintTo(const CasoFallo &c, std::ostream *os) { *os << c.nombre; }

// Both numbers of a pair share the same message; a number with no message of its own gets "Error
// n: " plus the description.
const CasoFallo kFallos[] = {
    {"EnUso", 70, "El fichero seleccionado para la exportación está en uso o protegido para escritura.", "Exportación",
     true},
    {"FicheroIncorrecto", 52, "El fichero seleccionado para la exportación está en uso o protegido para escritura.",
     "Exportación", true},
    {"DiscoLlenoBaseDeDatos", 3026,
     "No dispone de suficiente espacio en Disco para Realizar la exportación \r\nLibere espacio y vuelva a intentarlo.",
     "Exportación", true},
    {"DiscoLlenoFichero", 61,
     "No dispone de suficiente espacio en Disco para Realizar la exportación \r\nLibere espacio y vuelva a intentarlo.",
     "Exportación", true},
    {"Otro", 3021, "Error 3021: No hay registro", "Lirvane", false},
    // A database another process holds: the engine's words for it are English.
    {"BaseDeDatosOcupada", 3356, "No se pudo realizar la operación.\nLa BBDD se encuentra abierta por otro usuario.",
     "Exportación", false},
    // So are its words for a failing disk under the database.
    {"DiscoDeLaBaseDeDatosQueFalla", 3010,
     "Error de entrada/salida en el disco de la base de datos: no se ha exportado nada.\r\nCompruebe el disco y "
     "vuelva a intentarlo.",
     "Exportación", false},
};

class FalloVentana : public Generacion, public ::testing::WithParamInterface<CasoFallo> {};

TEST_P(FalloVentana, MensajeYVentanaEnReposo)
{
    const CasoFallo &c = GetParam();
    RemesaDeDos();
    QTimer *t = Temporizador();
    Abrir();
    // The double checks that the timer is stopped during the run, writes a line into the
    // incidences, and then throws the row's error.
    FrmExportacion::FijarEjecucion([&](QWidget *v, const FrmExportacion::Peticion &, bool &) -> std::optional<Coleccion> {
        EXPECT_FALSE(t->isActive());
        Controles(v).FijarTexto("txtIncidencias", "línea de la ejecución\r\n");
        throw ErrorApp(c.numero, QStringLiteral("No hay registro"), QStringLiteral("CExportImport"));
    });
    Pulsar("CmdGenera");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QString::fromUtf8(c.titulo));
    // Per row, the incidence line is either cleared or kept.
    EXPECT_EQ(Incidencias().isEmpty(), c.incidenciasVacias);
    EXPECT_TRUE(t->isActive());
    EsperarReposo();
    // The account is written before the run, so it is remembered despite the failure.
    EXPECT_EQ(Registrado(), QString::number(mIdCuenta)) << "stored before the run";
}

INSTANTIATE_TEST_SUITE_P(Generacion, FalloVentana, ::testing::ValuesIn(kFallos),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Generacion, FalloRealDelEscritorMuestraSuNumeroYDejaLaVentanaUsable)
{
    Generador::Orden o = Orden(1000);
    o.cuenta = CuentaNacional();
    // An address of 58 + 12 = 70 characters, which makes the real writer fail with kErrorDatoAEB,
    // as asserted below; no file is left behind.
    o.beneficiario.email = QString(58, u'a') + QStringLiteral("@ejemplo.com");
    Remesa("1", {o}, "Junio");
    Abrir();
    Pulsar("CmdGenera");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith(
        QStringLiteral("Error %1: ").arg(CExportImport::kErrorDatoAEB)))
        << Dobles::Dialogos().Ultimo().texto.toStdString();
    EXPECT_TRUE(Ficheros().isEmpty());
    EsperarReposo();
}

} // namespace
