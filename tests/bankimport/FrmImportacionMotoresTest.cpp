// The import window over the real engines: a whole file imported with its counters and
// its run opened in the import log, the beneficiaries of a file with only their row
// shown, screenshots of both after a run with incidents, input that is no regular file,
// and a run that a full disk undoes.
#include "ComunVentanaImportacion.h"
#include "FicheroBanco.h"

#include "support/Capturas.h"
#include "support/NoRegulares.h"

#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/Subsistemas.h"
#include "reports/FrmConsultaLog.h"

#include <QComboBox>
#include <QFileInfo>

namespace {

using namespace Banco;

class VentanaConMotores : public PruebaVentanaImportacion {
protected:
    void SetUp() override
    {
        PruebaVentanaImportacion::SetUp();
        // A list of valid accounts and one office row, written before any import, because the real
        // engines read them during the run.
        Escribir(dir.filePath(QStringLiteral("cuentas.ini")), "[Cuentas]\r\nCuenta=123\r\n");
        Globals::g.gstrFicheroCuentasValidas = dir.filePath(QStringLiteral("cuentas.ini"));
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
        // Ceilings for payroll and cross-border amounts that the engines check; the test files
        // stay well below them.
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    }
    void TearDown() override
    {
        // Unregisters the log viewer's factory, which RegistrarInformes may have set, so the next
        // test starts with no factory.
        FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmConsultaLog), nullptr);
        PruebaVentanaImportacion::TearDown();
    }
    // Opens the window in `modo` (0 global, 1 beneficiaries only), writes the lines to lote.txt
    // and presses Importar, which runs the real engines.
    void Importar(int modo, const Lineas &lineas, const QString &remesa = QStringLiteral("R"))
    {
        Abrir(modo);
        Caja("TxtFichero")->setText(Existente(QStringLiteral("lote.txt"), Unir(lineas)));
        Caja("txtRemesa")->setText(remesa);
        Pulsar("CmdAceptar");
    }
    // Two transfers; the second without its name.
    static Lineas ConIncidencias()
    {
        // Amounts 10000 and 2550 add up to the 12550 in both totals records, with a record count
        // of 2, so the only incident is the missing name.
        Lineas l = Cabecera();
        l << Operacion("56");
        l << Nacional("12345678Z", "000000010000", "21000418450200051332", "JUAN PEREZ");
        l << Nacional("87654321X", "000000002550", "00491500040000000003", "");
        l << Total("0856", "000000012550", "00000002", "0000000010");
        l << Total("0962", "000000012550", "00000002", "0000000015");
        return l;
    }
};

TEST_F(VentanaConMotores, GlobalConSusContadoresYElLogDeSuEjecucion)
{
    Importar(0, Base());
    // Nine counters, three for each row; after Base() one row shows 1 imported and the other two
    // show 2.
    EXPECT_EQ(Contadores(), (QStringList{"1", "0", "0", "2", "0", "0", "2", "0", "0"}));
    EXPECT_EQ(Incidencias()->toPlainText(),
              QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\n\nSe ha creado la remesa R del tipo Transferencias nacionales\n"
                             "\n\n** IMPORTACIÓN FINALIZADA **\n"));
    // The bar ends at its maximum of 1000.
    EXPECT_EQ(Progreso()->value(), 1000);
    // The window took the run's number in the import log, 1 for the first run of an empty log.
    EXPECT_EQ(w->intOrdenLog, 1);
    ASSERT_TRUE(Boton("cmdLog")->isEnabled());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    Subsistemas::RegistrarInformes();
    QString fecha, orden;
    {
        EsperaVentana espera(QStringLiteral("FrmConsultaLog"), [&](QWidget *v) {
            fecha = Hijo<QComboBox>(v, "cboFecha")->currentText();
            orden = Hijo<QComboBox>(v, "cboOrden")->currentText();
        });
        Pulsar("cmdLog");
    }
    // The window passes the run's number to the viewer through FrmConsultaLog's static, which the
    // viewer then shows as the selected order.
    EXPECT_EQ(FrmConsultaLog::intOrdenLog, 1);
    EXPECT_EQ(orden, QStringLiteral("1"));
    EXPECT_FALSE(fecha.isEmpty());
}

TEST_F(VentanaConMotores, BeneficiariosSoloMuestraYRellenaSuFila)
{
    Importar(1, ConIncidencias());
    // One beneficiary imported and one in error (the nameless one); the rows of the other two
    // groups stay at 0.
    EXPECT_EQ(Contadores(), (QStringList{"0", "0", "0", "1", "0", "1", "0", "0", "0"}));
    EXPECT_EQ(Incidencias()->toPlainText(),
              QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\n\nError en el Beneficiario nº 2 - Falta el nombre del "
                             "Beneficiario\n\n\n** IMPORTACIÓN FINALIZADA **\n"));
    // Log stays off after a beneficiaries-only run, since that run writes no rows to the import
    // log.
    EXPECT_FALSE(Boton("cmdLog")->isEnabled());
    for (const char *n : {"LblBeneficiariosImp", "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos"})
        EXPECT_TRUE(Etiqueta(n)->isVisible()) << n;
    for (const char *n : {"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError", "LblOrdenesImp",
                          "LblOrdenesRepe", "LblOrdenesErroneas"})
        EXPECT_FALSE(Etiqueta(n)->isVisible()) << n;
    // No remittance is created in this mode.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Remesas")).toLongLong(), 0);
}

TEST_F(VentanaConMotores, CapturasDeLosDosModosTrasUnaImportacionConIncidencias)
{
    Importar(0, ConIncidencias(), QStringLiteral("Pagos de junio"));
    Capturas::Guardar(w, "importacion_global");
    // The window is closed and its deferred delete flushed before the second Abrir, so the second
    // capture is of a new window in mode 1.
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Importar(1, ConIncidencias());
    Capturas::Guardar(w, "importacion_beneficiarios");
}

// A pipe with no writer or a link to /dev/zero as the file, in either mode: Importar and
// Previsualizar each say they cannot open it, at once; nothing is stored, no viewer
// opens, and the window is ready again.
class VentanaNoRegular : public VentanaConMotores, public ::testing::WithParamInterface<NoRegulares::Caso> {};

TEST_P(VentanaNoRegular, ImportarYPrevisualizarLoRechazanConSuMensaje)
{
    const QString ruta = dir.filePath(QStringLiteral("lote.txt"));
    // Some systems cannot make a pipe or link here; the case is skipped then rather than failing.
    if (!GetParam().crear(ruta))
        GTEST_SKIP() << "the system cannot make this input here";
    const QString rutaIncorrecta = QStringLiteral("Ruta de archivo Histórico incorrecta.");
    for (const int modo : {0, 1}) {
        SCOPED_TRACE(modo);
        Abrir(modo);
        Caja("TxtFichero")->setText(ruta);
        Caja("txtRemesa")->setText(QStringLiteral("R"));
        // Cleared before each button, so Textos shows only the messages of that press: the
        // bad-path message first, then the one for the button.
        Dobles::Dialogos().Limpiar();
        {
            const Vigilante vigilante("Importar on a file that is no regular file");
            Pulsar("CmdAceptar");
        }
        EXPECT_EQ(Textos(), (QStringList{rutaIncorrecta, QStringLiteral("Error al abrir los ficheros")}));
        EXPECT_FALSE(Incidencias()->toPlainText().contains(QStringLiteral("COMENZANDO")));
        // Importar is enabled again and Cancelar is hidden, as in a window that never started a
        // run.
        EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
        EXPECT_FALSE(Boton("cmdCancelar")->isVisible());

        Dobles::Dialogos().Limpiar();
        {
            const Vigilante vigilante("Previsualizar on a file that is no regular file");
            Pulsar("cmdPreview");
        }
        EXPECT_EQ(Textos(), (QStringList{rutaIncorrecta, QStringLiteral("La ruta del Archivo Histórico no es correcta.\n"
                                                                        "No se puede mostrar el fichero.")}));
        EXPECT_EQ(Ventanas::Buscar("FrmDetalleHistorico"), nullptr);
        // Closed and flushed at the end of each mode, so the next Abrir builds a fresh window.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Checked after both modes: neither button stored anything.
    for (const char *t : {"Remesas", "Ordenes", "Beneficiarios", "Ordenantes", "LogImportaciones"})
        EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)).toLongLong(), 0)
            << t;
}

INSTANTIATE_TEST_SUITE_P(VentanaConMotores, VentanaNoRegular, ::testing::ValuesIn(NoRegulares::kCasos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// A database that cannot grow, as on a full disk: the window says in Spanish that the
// disk is full and nothing was stored, the incidents box ends saying the same, and the
// window is ready again.
TEST_F(VentanaConMotores, UnDiscoLlenoLoDiceEnEspanolYNadaSeGuarda)
{
    const Lineas l = Trescientas();
    // Applied after the lines are built and before Importar, so only the run's writes meet the
    // full database.
    SinEspacio();
    Importar(0, l);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("El disco está lleno: no se ha guardado nada de esta importación.\n"
                             "Libere espacio y vuelva a intentarlo."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Importación"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    const QStringList lineas = Incidencias()->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lineas.isEmpty());
    // The box still reports the remittance the run had created before it was undone; the closing
    // line says it was not kept.
    EXPECT_TRUE(lineas.contains(QStringLiteral("Se ha creado la remesa R del tipo Transferencias nacionales")));
    EXPECT_EQ(lineas.last(), QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las "
                                            "remesas, ordenantes, beneficiarios y documentos citados arriba no se han "
                                            "creado ni modificado."));
    for (const char *t : {"Remesas", "Ordenes", "Beneficiarios", "Ordenantes", "LogImportaciones"})
        EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)).toLongLong(), 0)
            << t;
    // No error file is left beside the input after the undone run.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("lote.err"))));
    EXPECT_TRUE(Boton("CmdAceptar")->isEnabled());
    EXPECT_FALSE(Boton("cmdCancelar")->isVisible());
}

} // namespace
