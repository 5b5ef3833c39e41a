// The import-log viewer: its lists of days and runs, the grid of a run's lines, sorting by
// a heading, deleting a run after the question, printing it, the run the bank-file import
// asks to preselect, and the messages of a failed step.
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "support/Capturas.h"
#include "platform/DialogoFichero.h"
#include "platform/Reloj.h"
#include "platform/VistaPrevia.h"
#include "platform/vaSpread.h"
#include "reports/CLogDb.h"
#include "reports/FrmConsultaLog.h"
#include "support/Acciones.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/GeneradorRemesas.h"
#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"
#include "support/TextosEnteros.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The title expected on the window and on each of its message boxes.
const QString kTitulo = QStringLiteral("Consulta Log Importaciones");
// The day the clock is pinned to; the fixtures write their lines relative to it.
const QDate kHoy(2001, 12, 14);

// Opens FrmConsultaLog over a fresh database with Spanish settings; w is a QPointer, so it turns
// null if the window deletes itself on closing.
class VisorLog : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // The run the window preselects when it opens; it is reset here and in TearDown so that
        // one test's value never reaches the next.
        FrmConsultaLog::intOrdenLog = 0;
        Reloj::Fijar(QDateTime(kHoy, QTime(10, 0)));
    }
    void TearDown() override
    {
        // The window is unloaded only if it still exists; a closed window may already be deleted.
        if (w)
            Ventanas::Descargar<FrmConsultaLog>();
        FrmConsultaLog::intOrdenLog = 0;
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }
    // Lines written on a day under a run: remittance, order (0 none), text.
    static void Escribir(const QDate &dia, int run, const QList<std::tuple<qint64, qint64, QString>> &lineas)
    {
        // InsertLog dates its lines by the clock, so the clock is moved to the wanted day and then
        // back to the fixture's time.
        Reloj::Fijar(QDateTime(dia, QTime(9, 0)));
        CLogDb log;
        for (const auto &[remesa, orden, texto] : lineas)
            log.InsertLog(Coleccion{{"Orden", run}, {"IdRemesa", remesa}, {"IdOrden", orden}, {"Descripcion", texto}});
        Reloj::Fijar(QDateTime(kHoy, QTime(10, 0)));
    }
    // Yesterday's run 1; today's runs 1 and 2, run 2 with an order's line and a bare one.
    void Fixture()
    {
        // A remittance of product type "1" with one order of 123456 cents, shown in the grid as
        // 1.234,56.
        const Generador::Remesa r =
            Generador::InsertarConUnaOrden(QStringLiteral("Enero"), QStringLiteral("1"), 123456, QStringLiteral("ANA"));
        Escribir(kHoy.addDays(-1), 1, {{0, 0, QStringLiteral("ayer")}});
        Escribir(kHoy, 1, {{0, 0, QStringLiteral("primera")}, {0, 0, QStringLiteral("segunda")}});
        Escribir(kHoy, 2, {{r.idRemesa, r.ordenes[0].idOrden, QStringLiteral("con orden")},
                           {0, 0, QStringLiteral("sin nada")}});
    }
    void Abrir()
    {
        // Obtener gives the form; waiting until it is exposed makes the size and layout checks see
        // its final geometry.
        w = Ventanas::Obtener<FrmConsultaLog>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QComboBox *Lista(const char *n) const { return Hijo<QComboBox>(w, n); }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(w, n); }
    vaSpread *Rejilla() const { return Hijo<vaSpread>(w, "sprImporLog"); }
    static QStringList Items(QComboBox *c)
    {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    }
    // Columns 1 to 7 of each row, "|" between.
    QStringList Filas() const
    {
        QStringList r;
        // Grid rows are counted from 1; row 0 holds the headings.
        for (int f = 1; f <= Rejilla()->MaxRows(); ++f) {
            QStringList c;
            // Hidden column 3 is included, which is the empty field in each expected row.
            for (int col = 1; col <= 7; ++col)
                c << Rejilla()->GetText(col, f);
            r << c.join(u'|');
        }
        return r;
    }
    // Delete and print are always enabled together; the check fails if they differ, and their
    // shared state is returned.
    bool Botones() const
    {
        EXPECT_EQ(Boton("CmdEliminar")->isEnabled(), Boton("cmdImprimir")->isEnabled());
        return Boton("CmdEliminar")->isEnabled();
    }
    // Message boxes the dialog double recorded since the last reset.
    QList<Dobles::MensajeMostrado> Mensajes() const { return Dobles::Dialogos().mostrados; }

    LocaleEspanol espanol;
    QPointer<FrmConsultaLog> w;
};

TEST_F(VisorLog, AnEmptyLogLeavesBothListsEmptyAndTheButtonsDisabled)
{
    Abrir();
    EXPECT_EQ(w->windowTitle(), kTitulo);
    EXPECT_EQ(w->size(), QSize(11880 / 15, 7575 / 15));
    EXPECT_EQ(Items(Lista("cboFecha")), QStringList{});
    EXPECT_EQ(Items(Lista("cboOrden")), QStringList{});
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    EXPECT_FALSE(Botones());
    EXPECT_TRUE(Mensajes().isEmpty());
    // An empty list means every label and heading on the window shows its text whole.
    EXPECT_EQ(TextosCortados(w), QStringList());
    const QStringList cabeceras = {"Remesa", "Tipo", "Nombre Beneficiario", "Fecha Pago", "Importe",
                                   "Descripción error"};
    QStringList vistas;
    // Column 3 is skipped because it is hidden, as checked next.
    for (int c : {1, 2, 4, 5, 6, 7})
        vistas << Rejilla()->GetText(c, 0);
    EXPECT_EQ(vistas, cabeceras);
    EXPECT_TRUE(Rejilla()->ColHidden(3));
}

TEST_F(VisorLog, ChoosingADayLoadsItsFirstRunAndARunShowsItsLines)
{
    Fixture();
    Abrir();
    EXPECT_EQ(Items(Lista("cboFecha")), (QStringList{"13/12/2001", "14/12/2001"}));
    // At first no day is selected, so the run list stays empty and the buttons stay off.
    EXPECT_EQ(Lista("cboFecha")->currentIndex(), -1);
    EXPECT_FALSE(Botones());

    // Choosing a day fills its runs in ascending order and selects the first, which loads that
    // run's lines.
    Lista("cboFecha")->setCurrentIndex(1);
    EXPECT_EQ(Items(Lista("cboOrden")), (QStringList{"1", "2"}));
    EXPECT_EQ(Lista("cboOrden")->currentText(), QStringLiteral("1"));
    // Unlinked lines show an empty remittance, product, name and date, and an amount of 0,00 in
    // Spanish format.
    EXPECT_EQ(Filas(), (QStringList{"|||||0,00|primera", "|||||0,00|segunda"}));
    EXPECT_TRUE(Botones());

    Lista("cboOrden")->setCurrentIndex(1);
    // The product appears by its name, and the amount is cents with a dot between thousands and a
    // decimal comma.
    EXPECT_EQ(Filas(), (QStringList{"Enero|Transferencias nacionales||ANA|20/12/2001|1.234,56|con orden",
                                    "|||||0,00|sin nada"}));
    Capturas::Guardar(w, "FrmConsultaLog");
    EXPECT_TRUE(Mensajes().isEmpty());
}

// At the window's size the error's description shows a typical incident whole, read
// without scrolling sideways even beside a vertical scroll bar, and the date whole; the
// other columns give way, keeping their headings whole, and a cut text (a longer
// description too) shows whole as its tooltip.
TEST_F(VisorLog, TheErrorColumnShowsATypicalIncidentWholeAndTheOthersGiveWay)
{
    // The widest values: a long remittance description, 99999999999 cents (999.999.999,99) and a
    // long beneficiary name.
    const Generador::Remesa r = Generador::InsertarConUnaOrden(QStringLiteral("Proveedores diciembre 2025"),
                                                               QStringLiteral("2"), 99999999999,
                                                               QStringLiteral("CONSTRUCCIONES GARCIA SL"));
    const QString tipica = QStringLiteral("Error en el documento nº 2 - Falta el nombre del Beneficiario");
    const QString larga = QStringLiteral("La cuenta del beneficiario no es válida para una transferencia "
                                         "transfronteriza: falta el código BIC");
    QList<std::tuple<qint64, qint64, QString>> lineas;
    // Thirty lines bring a vertical scroll bar; the first row holds the typical text, the second
    // the longer one, the rest a short one.
    for (int i = 0; i < 30; ++i)
        lineas << std::tuple<qint64, qint64, QString>{r.idRemesa, r.ordenes[0].idOrden,
                                                      i == 0 ? tipica : i == 1 ? larga : QStringLiteral("Sin BIC")};
    Escribir(kHoy, 1, lineas);
    Abrir();
    Lista("cboFecha")->setCurrentIndex(0);
    ASSERT_EQ(Rejilla()->MaxRows(), 30);
    EXPECT_EQ(w->size(), QSize(11880 / 15, 7575 / 15));
    EXPECT_EQ(Rejilla()->GetText(7, 1), tipica);
    // No column lies outside the visible area, so the grid needs no sideways scrolling.
    EXPECT_EQ(ColumnasFueraDeVista(Rejilla()), QStringList());
    EXPECT_EQ(TextosCortados(w), QStringList());
    // Only the remittance, product, name and amount are cut, and the longer description.
    for (const QString &cortado : DatosCortados(Rejilla()))
        EXPECT_TRUE(cortado.contains(QStringLiteral(" col 1:")) || cortado.contains(QStringLiteral(" col 2:")) ||
                    cortado.contains(QStringLiteral(" col 4:")) || cortado.contains(QStringLiteral(" col 6:")) ||
                    cortado.startsWith(QStringLiteral("sprImporLog row 2 col 7:")))
            << cortado.toStdString();
    // A cell keeps its full text even when the screen cuts it.
    EXPECT_EQ(Rejilla()->GetText(2, 1), QStringLiteral("Transferencias transfronterizos"));
    EXPECT_EQ(Rejilla()->GetText(6, 1), QStringLiteral("999.999.999,99"));
    // Each case names a cell by model row and column, counted from 0 (column 6 is grid column 7),
    // with the tooltip expected; an empty tooltip means the text already shows whole.
    const struct {
        const char *caso;
        int fila;
        int columna;
        QString pista;
    } pistas[] = {
        {"remittance", 0, 0, QStringLiteral("Proveedores diciembre 2025")},
        {"product", 0, 1, QStringLiteral("Transferencias transfronterizos")},
        {"name", 0, 3, QStringLiteral("CONSTRUCCIONES GARCIA SL")},
        {"amount", 0, 5, QStringLiteral("999.999.999,99")},
        {"typical incident, whole", 0, 6, QString()},
        {"longer description", 1, 6, larga},
        {"date, whole", 0, 4, QString()},
    };
    for (const auto &p : pistas)
        EXPECT_EQ(PistaDe(Rejilla(), Rejilla()->model()->index(p.fila, p.columna)), p.pista) << p.caso;
    Capturas::Guardar(w, "FrmConsultaLog_Columnas");
}

TEST_F(VisorLog, AHeadingClickSortsAscendingThenDescending)
{
    Fixture();
    Abrir();
    Lista("cboFecha")->setCurrentIndex(1);
    Lista("cboOrden")->setCurrentIndex(1);
    // The first click sorts ascending and marks the heading with "- ASC"; "con orden" sorts before
    // "sin nada".
    ClicCabecera(Rejilla(), 7);
    EXPECT_EQ(Rejilla()->GetText(7, 0), QStringLiteral("Descripción error - ASC"));
    EXPECT_EQ(Rejilla()->GetText(7, 1), QStringLiteral("con orden"));
    // A second click on the same heading reverses the order and marks it "- DESC".
    ClicCabecera(Rejilla(), 7);
    EXPECT_EQ(Rejilla()->GetText(7, 0), QStringLiteral("Descripción error - DESC"));
    EXPECT_EQ(Rejilla()->GetText(7, 1), QStringLiteral("sin nada"));
    // Clicks on a line do nothing.
    ClicCelda(Rejilla(), 7, 1);
    EXPECT_EQ(Rejilla()->GetText(7, 0), QStringLiteral("Descripción error - DESC"));
}

TEST_F(VisorLog, DeletingARunAsksFirstAndTakesTheDayWithItsLastRun)
{
    Fixture();
    Abrir();
    Lista("cboFecha")->setCurrentIndex(1);
    Lista("cboOrden")->setCurrentIndex(1);

    // The dialog double returns this queued answer to the confirmation question.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    QTest::mouseClick(Boton("CmdEliminar"), Qt::LeftButton);
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes()[0].texto,
              QStringLiteral("¿Estás seguro de querer eliminar el Log con fecha 14/12/2001 y orden de importación 2?"));
    EXPECT_EQ(Mensajes()[0].botones, Dlg::Botones::SiNo);
    EXPECT_EQ(Mensajes()[0].icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mensajes()[0].titulo, kTitulo);
    // After No, both the grid and the stored runs are unchanged.
    EXPECT_EQ(Filas().size(), 2);
    EXPECT_EQ(CLogDb().GetDistintImportacionesOrden(kHoy), (QList<int>{1, 2}));

    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    // After Yes, run 2 is deleted; the day stays listed because run 1 remains, but the selection,
    // run list and grid are cleared and the buttons go off.
    QTest::mouseClick(Boton("CmdEliminar"), Qt::LeftButton);
    EXPECT_EQ(CLogDb().GetDistintImportacionesOrden(kHoy), QList<int>{1});
    EXPECT_EQ(Items(Lista("cboFecha")), (QStringList{"13/12/2001", "14/12/2001"}));
    EXPECT_EQ(Lista("cboFecha")->currentIndex(), -1);
    EXPECT_EQ(Items(Lista("cboOrden")), QStringList{});
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    EXPECT_FALSE(Botones());

    // Yesterday's only run takes its day with it.
    Lista("cboFecha")->setCurrentIndex(0);
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    QTest::mouseClick(Boton("CmdEliminar"), Qt::LeftButton);
    EXPECT_EQ(Mensajes().last().texto,
              QStringLiteral("¿Estás seguro de querer eliminar el Log con fecha 13/12/2001 y orden de importación 1?"));
    // Deleting the previous day's only run removes that day from the list.
    EXPECT_EQ(Items(Lista("cboFecha")), QStringList{"14/12/2001"});
    EXPECT_FALSE(Botones());
}

TEST_F(VisorLog, TheRunOfTheImportIsPreselectedAgainWhenThePreviewCloses)
{
    Fixture();
    // Set before opening, as the bank-file import does; on opening, the window selects today's day
    // and that run.
    FrmConsultaLog::intOrdenLog = 2;
    Abrir();
    EXPECT_EQ(Lista("cboFecha")->currentText(), QStringLiteral("14/12/2001"));
    EXPECT_EQ(Lista("cboOrden")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(Filas().size(), 2);

    // While the preview is open the lists change; closing it selects today's run 2 again.
    int vistas = 0;
    // The preview double calls this while the report is shown; changing the day here stands for
    // the user using the lists during the preview.
    Dobles::VistaPreviaDoble().alMostrar = [&](const InformeMaquetado &m) {
        ++vistas;
        EXPECT_EQ(m.titulo, QStringLiteral("Lirvane : Informe de Log de Importaciones"));
        Lista("cboFecha")->setCurrentIndex(0);
    };
    QTest::mouseClick(Boton("cmdImprimir"), Qt::LeftButton);
    EXPECT_EQ(vistas, 1);
    // Once the preview returns, today and run 2 are selected again, with their lines loaded.
    EXPECT_EQ(Lista("cboFecha")->currentText(), QStringLiteral("14/12/2001"));
    EXPECT_EQ(Lista("cboOrden")->currentText(), QStringLiteral("2"));
    EXPECT_EQ(Filas().size(), 2);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(VisorLog, ARunNoLongerThereIsNotPreselectedAndNothingFails)
{
    Fixture();
    // Run 2 no longer exists when the window opens.
    CLogDb().DeleteLog(kHoy, 2);
    const struct {
        const char *caso;
        int run;
        QDate hoy;
    } casos[] = {{"deleted run", 2, kHoy}, {"past midnight", 1, kHoy.addDays(1)}};
    for (const auto &c : casos) {
        FrmConsultaLog::intOrdenLog = c.run;
        Reloj::Fijar(QDateTime(c.hoy, QTime(0, 5)));
        Abrir();
        EXPECT_EQ(Lista("cboFecha")->currentIndex(), -1) << c.caso;
        EXPECT_EQ(Items(Lista("cboOrden")), QStringList{}) << c.caso;
        EXPECT_EQ(Rejilla()->MaxRows(), 0) << c.caso;
        EXPECT_TRUE(Mensajes().isEmpty()) << c.caso;
        // The window is closed so that the next case opens it again with its own run and clock.
        w->close();
    }
}

TEST_F(VisorLog, AFailedStepShowsItsTextDirectlyFollowedByTheError)
{
    Fixture();
    Abrir();
    Lista("cboFecha")->setCurrentIndex(1);
    // Once the day list is loaded, renaming the table makes the query for a run's lines fail.
    gConexion().Execute(QStringLiteral("ALTER TABLE Ordenes RENAME TO OrdenesFuera"));
    Lista("cboOrden")->setCurrentIndex(1);
    ASSERT_EQ(Mensajes().size(), 1);
    // The step's text is followed directly by the error number and the database text, with no
    // separator.
    EXPECT_EQ(Mensajes()[0].texto, QStringLiteral("Error cargando líneas.3001 no such table: Ordenes"));
    EXPECT_EQ(Mensajes()[0].icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Mensajes()[0].titulo, kTitulo);

    // The recorded messages are cleared, and the clock is pinned again before the print attempt.
    Dobles::Reiniciar();
    Reloj::Fijar(QDateTime(kHoy, QTime(10, 0)));
    QTest::mouseClick(Boton("cmdImprimir"), Qt::LeftButton);
    ASSERT_EQ(Mensajes().size(), 1);
    EXPECT_EQ(Mensajes()[0].texto, QStringLiteral("Error de impresión.3001 no such table: Ordenes"));
    // A failed print shows no preview.
    EXPECT_TRUE(Dobles::VistaPreviaDoble().mostrados.isEmpty());
}

TEST_F(VisorLog, EscAndSalirCloseTheWindow)
{
    Abrir();
    PulsarTecla(w, Qt::Key_Escape);
    // Pending deferred deletions are delivered, so a window closed through deleteLater is gone
    // before the check; a deleted window and a hidden one both pass.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    Abrir();
    QTest::mouseClick(Boton("CmdSalir"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// The real preview: it shows the report and its tool bar saves it as a PDF file through
// the file chooser.
class VistaPreviaReal : public VisorLog {
protected:
    // The real preview replaces the double for this fixture only; TearDown puts the double back
    // before the base cleanup.
    void SetUp() override
    {
        VisorLog::SetUp();
        VistaPrevia::Instalar(nullptr);
    }
    void TearDown() override
    {
        VistaPrevia::Instalar(&Dobles::VistaPreviaDoble());
        VisorLog::TearDown();
    }
};

TEST_F(VistaPreviaReal, ItsToolBarSavesTheReportAsPdf)
{
    Fixture();
    FrmConsultaLog::intOrdenLog = 2;
    Abrir();
    // A path without an extension; the saved file is expected under the same path with ".pdf"
    // added.
    const QString ruta = dir.filePath(QStringLiteral("informe"));
    // The current documents folder is kept so that it can be restored after the test points it
    // into the temporary directory.
    const QString documentos = Dlg::CarpetaDocumentos();
    QDir(dir.path()).mkpath(QStringLiteral("Documentos"));
    Dlg::FijarCarpetaDocumentos(dir.filePath(QStringLiteral("Documentos")));
    // Only one answer is queued, so the second save request finds none and counts as cancelled.
    Dobles::Dialogos().ficheros.enqueue(ruta);
    bool guardado = false;
    {
        // EsperaVentana runs the lambda when the window named VistaPrevia appears, which happens
        // while the print click below is being handled.
        EsperaVentana espera(QStringLiteral("VistaPrevia"), [&](QWidget *vista) {
            EXPECT_EQ(vista->windowTitle(), QStringLiteral("Lirvane : Informe de Log de Importaciones"));
            EXPECT_TRUE(vista->isModal());
            // A short wait lets the preview paint before the screenshot.
            QTest::qWait(200);
            Capturas::Guardar(vista, "VistaPreviaLog");
            QAction *pdf = vista->findChild<QAction *>(QStringLiteral("GuardarPDF"));
            ASSERT_NE(pdf, nullptr);
            pdf->trigger();
            guardado = QFile::exists(ruta + QStringLiteral(".pdf"));
            // Cancelled: nothing more is written.
            pdf->trigger();
        });
        QTest::mouseClick(Boton("cmdImprimir"), Qt::LeftButton);
    }
    EXPECT_TRUE(guardado);
    // Two file requests: the save and the cancelled one.
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 2);
    EXPECT_TRUE(Dobles::Dialogos().peticionesFichero[0].guardar);
    // The first in the user's documents, the next where the last report went; the
    // dialog itself asks before replacing a file, as nothing else does.
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero[0].carpetaInicial, dir.filePath(QStringLiteral("Documentos")));
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero[1].carpetaInicial, dir.path());
    EXPECT_TRUE(Dobles::Dialogos().peticionesFichero[0].confirmarSobrescritura);
    Dlg::FijarCarpetaDocumentos(documentos);
    QFile f(ruta + QStringLiteral(".pdf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A PDF file begins with the "%PDF" header.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
    EXPECT_TRUE(Mensajes().isEmpty());
    // Back from the preview, today's run 2 is selected again.
    EXPECT_EQ(Lista("cboOrden")->currentText(), QStringLiteral("2"));
}

} // namespace
