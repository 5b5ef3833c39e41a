// The history list of one remittance and the payment viewer: listing all entries or a
// date range, letting go of entries, viewing an archived file through the bank-file
// preview (a double fills the viewer as the preview does), and the preview's answer for
// a file that is missing or refused.
#include "ComunVentanasRemesas.h"

#include "bankimport/ImportacionGlobal.h"
#include "export/CExportImport.h"
#include "platform/vaSpread.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/FrmDetalleHistorico.h"
#include "remittances/FrmHistorico.h"
#include "support/Acciones.h"
#include "support/Capturas.h"
#include "support/LocaleEspanol.h"
#include "support/TextosEnteros.h"

#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// This is the title of the list window and of every warning these tests expect from it or from the
// preview.
const QString kTitulo = QStringLiteral("Relación de Históricos");
// The same text is expected both from the list window and from the preview's entry for every
// unreadable path.
const QString kNoSePuedeMostrar =
    QStringLiteral("La ruta del Archivo Histórico no es correcta.\nNo se puede mostrar el fichero.");

// One payment of a file as the preview writes it.
struct Pago {
    // clave goes to grid column 1 and nombre to column 2.
    const char *clave, *nombre;
    // The amount is written as a number into column 3.
    qint64 centimos;
    // The remittance code goes into column 4, which is hidden. The viewer shows a row under a node
    // only when this code equals the node's code.
    const char *remesa;
};

// Fills the viewer as the bank-file preview does: the ordering party, one node per
// remittance (key and text alike), one row per payment.
void LlenarVisor(QWidget *frm, const QStringList &remesas, const QList<Pago> &pagos)
{
    frm->findChild<QLabel *>(QStringLiteral("LblOrdenante"))->setText(QStringLiteral("A28015865000"));
    frm->findChild<QLabel *>(QStringLiteral("LblcccOrdenante"))->setText(QStringLiteral("0049·1500·05·0512345678"));
    frm->findChild<QLabel *>(QStringLiteral("LblFechaGeneracion"))->setText(QStringLiteral("20/05/2024"));
    auto *arbol = frm->findChild<QTreeWidget *>(QStringLiteral("trwRemesas"));
    for (const QString &r : remesas) {
        // A node's text and its UserRole data are both the remittance code.
        auto *nodo = new QTreeWidgetItem(arbol, {r});
        nodo->setData(0, Qt::UserRole, r);
    }
    auto *g = frm->findChild<vaSpread *>(QStringLiteral("sprOrdenes"));
    for (const Pago &p : pagos) {
        // Each payment gets a new row whose number AgregarFila returns. Rows start at 1, and row 0
        // holds the headers.
        const int f = g->AgregarFila();
        g->SetText(1, f, QString::fromUtf8(p.clave));
        g->SetText(2, f, QString::fromUtf8(p.nombre));
        g->SetNumero(3, f, p.centimos);
        g->SetText(4, f, QString::fromUtf8(p.remesa));
    }
}

// B3's code "rtn1" differs from the node "RTN1" only in case. The viewer test expects it under
// neither node: RTN1 shows B1 and B4, and RTT1 shows only B2.
const QList<Pago> kPagos = {{"B1", "Ana", 10000, "RTN1"},
                            {"B2", "Luis", 5000, "RTT1"},
                            {"B3", "Eva", 2500, "rtn1"},
                            {"B4", "Pío", 1250, "RTN1"}};

class HistoricoVentana : public PruebaVentanasRemesas {
protected:
    void SetUp() override
    {
        PruebaVentanasRemesas::SetUp();
        propia = Remesa(QStringLiteral("Propia"), "1");
        otra = Remesa(QStringLiteral("Otra"), "1");
        rutaA = Archivo(QStringLiteral("ACME_100324.txt"));
        rutaB = Archivo(QStringLiteral("ACME_200524.txt"));
        hA = Historico(rutaA, {propia}, QStringLiteral("2024-03-10"));
        hB = Historico(rutaB, {propia, otra}, QStringLiteral("2024-05-20"));
        // The installed reader stands in for the preview's own file reading. It records each path
        // in leidos and checks that prevBenef is false, so a test can tell whether the preview got
        // as far as reading.
        ImportacionGlobal::InstalarLectorPrevia(
            [this](const QString &fichero, const QString &, QWidget *frm, bool prevBenef) {
                leidos << fichero;
                EXPECT_FALSE(prevBenef);
                LlenarVisor(frm, {QStringLiteral("RTN1"), QStringLiteral("RTT1")}, kPagos);
            });
    }
    void TearDown() override
    {
        // Removing the reader here means a later test does not run this fixture's lambda, which
        // captures this.
        ImportacionGlobal::InstalarLectorPrevia({});
        PruebaVentanasRemesas::TearDown();
    }

    void Abrir(qint64 remesa)
    {
        w = Ventanas::Obtener<FrmHistorico>();
        // The remittance is set before show() because the tests expect its entries to be listed as
        // soon as Abrir returns.
        w->lngremesa = remesa;
        w->show();
        // ASSERT_TRUE inside a void helper only leaves Abrir. The calling test keeps running after
        // a failure.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    vaSpread *Rejilla() const { return Hijo<vaSpread>(w, "sprHistorico"); }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(w, n); }
    QDateEdit *Fecha(const char *n) const { return Hijo<QDateEdit>(w, n); }
    QRadioButton *Opcion(int indice) const
    {
        // The option buttons share the name OptCriterio and are told apart by their "Index"
        // property. The tests use 0 for all entries and 1 for a date range.
        for (QRadioButton *o : w->findChildren<QRadioButton *>(QStringLiteral("OptCriterio")))
            if (o->property("Index").toInt() == indice)
                return o;
        ADD_FAILURE() << "OptCriterio(" << indice << ")";
        return nullptr;
    }
    QStringList Filas() const
    {
        QStringList r;
        // Rows run from 1 to MaxRows. Only the file name of the path is kept, followed by the
        // date, for example "ACME_100324.txt|10/03/2024".
        for (int f = 1; f <= Rejilla()->MaxRows(); ++f)
            r << QFileInfo(Rejilla()->GetText(1, f)).fileName() + u'|' + Rejilla()->GetText(2, f);
        return r;
    }
    bool Botones() const
    {
        // The two buttons are expected to be enabled together, so one state stands for both.
        EXPECT_EQ(Boton("CmdAceptar")->isEnabled(), Boton("CmdEliminar")->isEnabled());
        return Boton("CmdAceptar")->isEnabled();
    }
    void Rango(const QDate &inicio, const QDate &fin)
    {
        QTest::mouseClick(Opcion(1), Qt::LeftButton);
        // In the order that never inverts the range on the way.
        if (inicio > Fecha("dtpFechaFin")->date()) {
            Fecha("dtpFechaFin")->setDate(fin);
            Fecha("dtpFechaIni")->setDate(inicio);
        } else {
            Fecha("dtpFechaIni")->setDate(inicio);
            Fecha("dtpFechaFin")->setDate(fin);
        }
        QTest::mouseClick(Boton("cmdActualizar"), Qt::LeftButton);
    }

    // hA is linked to propia only. hB is linked to both propia and otra.
    qint64 propia = 0, otra = 0, hA = 0, hB = 0;
    QString rutaA, rutaB;
    QStringList leidos;
    QPointer<FrmHistorico> w;
};

TEST_F(HistoricoVentana, SinHistoricosAceptarYEliminarQuedanDesactivados)
{
    Abrir(Remesa(QStringLiteral("Sin exportar"), "2"));
    EXPECT_EQ(w->windowTitle(), kTitulo);
    // The sizes are twips divided by 15 in integer arithmetic: 9765/15 = 651 and 4995/15 = 333.
    EXPECT_EQ(w->size(), QSize(9765 / 15, 4995 / 15));
    EXPECT_EQ(Rejilla()->MaxRows(), 0);
    EXPECT_FALSE(Botones());
    EXPECT_EQ(TextosCortados(w), QStringList());
    // Row 0 holds the headers. Column 3 is hidden.
    EXPECT_EQ(Rejilla()->GetText(1, 0), QStringLiteral("Archivo"));
    EXPECT_EQ(Rejilla()->GetText(2, 0), QStringLiteral("Fecha Generación"));
    EXPECT_TRUE(Rejilla()->ColHidden(3));
    EXPECT_TRUE(Opcion(0)->isChecked());
}

TEST_F(HistoricoVentana, ElCriterioCambiaLasFechasPeroSoloActualizarRecarga)
{
    Abrir(propia);
    EXPECT_EQ(Filas(), (QStringList{"ACME_100324.txt|10/03/2024", "ACME_200524.txt|20/05/2024"}));
    EXPECT_TRUE(Botones());
    for (const char *f : {"dtpFechaIni", "dtpFechaFin"}) {
        // Both pickers start on the fixed clock's day, 20/05/2024.
        EXPECT_EQ(Fecha(f)->date(), QDate(2024, 5, 20)) << f;
        EXPECT_EQ(Fecha(f)->displayFormat(), QStringLiteral("dd/MM/yyyy")) << f;
        EXPECT_FALSE(Fecha(f)->isEnabled()) << f;
    }

    QTest::mouseClick(Opcion(1), Qt::LeftButton);
    EXPECT_TRUE(Fecha("dtpFechaIni")->isEnabled());
    EXPECT_TRUE(Fecha("dtpFechaFin")->isEnabled());
    Fecha("dtpFechaIni")->setDate(QDate(2024, 1, 2));
    // This removes propia's link to hA behind the window's back. The grid shows the change only
    // after cmdActualizar is clicked.
    CHistoricosCtrl().DeleteHistoricoRemesa(hA, propia);

    QTest::mouseClick(Opcion(0), Qt::LeftButton);
    // Going back to "all entries" resets the start to today and disables both pickers, without
    // touching the grid.
    EXPECT_EQ(Fecha("dtpFechaIni")->date(), QDate(2024, 5, 20));
    EXPECT_FALSE(Fecha("dtpFechaIni")->isEnabled());
    EXPECT_FALSE(Fecha("dtpFechaFin")->isEnabled());
    EXPECT_EQ(Rejilla()->MaxRows(), 2); // not reloaded
    QTest::mouseClick(Boton("cmdActualizar"), Qt::LeftButton);
    EXPECT_EQ(Filas(), QStringList{"ACME_200524.txt|20/05/2024"});
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

struct CasoRango {
    const char *nombre;
    const char *cambiada;   // the picker the user changes
    QDate fecha;
    QDate inicio, fin;      // both pickers afterwards
};
// gtest calls this to print the parameter, so a failure names the case.
void PrintTo(const CasoRango &c, std::ostream *os) { *os << c.nombre; }

class RangoHistorico : public HistoricoVentana, public ::testing::WithParamInterface<CasoRango> {};

TEST_P(RangoHistorico, UnRangoInvertidoAvisaYTomaLaOtraFecha)
{
    Abrir(propia);
    QTest::mouseClick(Opcion(1), Qt::LeftButton);
    // A start of 10/05 against an end of 20/05 is still valid, so no warning is raised. Limpiar
    // then leaves only the dialog from the change under test.
    Fecha("dtpFechaIni")->setDate(QDate(2024, 5, 10));
    Dobles::Dialogos().Limpiar();
    Fecha(GetParam().cambiada)->setDate(GetParam().fecha);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Rango de fechas inválido."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, kTitulo);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Fecha("dtpFechaIni")->date(), GetParam().inicio);
    EXPECT_EQ(Fecha("dtpFechaFin")->date(), GetParam().fin);
}

// A first-case end of 01/05 falls before the start of 10/05, so it takes the start's date. A
// second-case start of 01/06 falls after the end of 20/05, so it takes the end's date.
const CasoRango kRangos[] = {
    {"FinAntesDelInicio", "dtpFechaFin", QDate(2024, 5, 1), QDate(2024, 5, 10), QDate(2024, 5, 10)},
    {"InicioDespuesDelFin", "dtpFechaIni", QDate(2024, 6, 1), QDate(2024, 5, 20), QDate(2024, 5, 20)},
};
// Each instance is named by its nombre field, for example
// RangoHistorico.UnRangoInvertidoAvisaYTomaLaOtraFecha/FinAntesDelInicio.
INSTANTIATE_TEST_SUITE_P(Remesas, RangoHistorico, ::testing::ValuesIn(kRangos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(HistoricoVentana, UnRangoDeUnDiaListaLoGeneradoEseDia)
{
    Abrir(propia);
    // The bounds are inclusive by day: 10/03–10/03 lists the entry of 10/03, while 11/03–19/05
    // leaves out both 10/03 and 20/05.
    Rango(QDate(2024, 3, 10), QDate(2024, 3, 10));
    EXPECT_EQ(Filas(), QStringList{"ACME_100324.txt|10/03/2024"});
    EXPECT_TRUE(Botones());
    Rango(QDate(2024, 3, 11), QDate(2024, 5, 19));
    EXPECT_EQ(Filas(), QStringList());
    EXPECT_FALSE(Botones());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(HistoricoVentana, EliminarDosEntradasGuardaLaCompartidaParaLaOtraRemesa)
{
    Abrir(propia);
    ClicCelda(Rejilla(), 1, 1);
    // Ctrl adds row 2 to the selection instead of replacing row 1.
    ClicCelda(Rejilla(), 1, 2, Qt::ControlModifier);
    ASSERT_EQ(Rejilla()->FilasMarcadas(), (QList<int>{1, 2}));
    // No answer is queued for the confirmation, and the checks below show that the deletion then
    // goes ahead.
    QTest::mouseClick(Boton("CmdEliminar"), Qt::LeftButton);

    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("¿Desea eliminar los registros seleccionados?"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNo);
    // The entry of this remittance alone goes with its file.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Historicos WHERE IdHistorico = ?"), {hA}), 0);
    EXPECT_FALSE(QFileInfo::exists(rutaA));
    // The shared one stays for the other remittance, with its file.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas_Historico WHERE IdHistorico = ? AND IdRemesa = ?"),
                     {hB, otra}),
              1);
    // hB is still linked to otra, so only propia's link to it is removed.
    EXPECT_TRUE(QFileInfo::exists(rutaB));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas_Historico WHERE IdRemesa = ?"), {propia}), 0);
    EXPECT_EQ(Filas(), QStringList());
    EXPECT_FALSE(Botones());
}

TEST_F(HistoricoVentana, NoAlBorrarNoCambiaNada)
{
    Abrir(propia);
    ClicCelda(Rejilla(), 1, 1);
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
    QTest::mouseClick(Boton("CmdEliminar"), Qt::LeftButton);
    // The three links are hA–propia, hB–propia and hB–otra.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas_Historico")), 3);
    EXPECT_TRUE(QFileInfo::exists(rutaA));
    EXPECT_EQ(Rejilla()->MaxRows(), 2);
}

TEST_F(HistoricoVentana, UnFalloAlBorrarSeMuestraYLaListaSeRecarga)
{
    Abrir(propia);
    // This SQLite trigger aborts every delete on the links table with the message 'enlaces
    // bloqueados'.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER NoEnlaces BEFORE DELETE ON Remesas_Historico"
                                       " BEGIN SELECT RAISE(ABORT, 'enlaces bloqueados'); END"));
    // The third entry is added after the grid loaded two rows, so seeing three rows afterwards
    // proves that the list was reloaded.
    Historico(Archivo(QStringLiteral("ACME_210524.txt")), {propia}, QStringLiteral("2024-05-21"));
    ClicCelda(Rejilla(), 1, 1);
    QTest::mouseClick(Boton("CmdEliminar"), Qt::LeftButton);
    // Two dialogs are shown: the confirmation, then the error.
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 2);
    const auto &error = Dobles::Dialogos().Ultimo();
    EXPECT_TRUE(error.texto.endsWith(QStringLiteral(" enlaces bloqueados"))) << error.texto.toStdString();
    EXPECT_FALSE(error.texto.startsWith(u'-'));
    EXPECT_EQ(error.titulo, kTitulo);
    EXPECT_EQ(error.icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Rejilla()->MaxRows(), 3); // reloaded
    EXPECT_TRUE(QFileInfo::exists(rutaA));
}

TEST_F(HistoricoVentana, UnArchivoQueFaltaAvisaYElVisorNoSeMuestra)
{
    Abrir(propia);
    // The file is removed after the list loaded, so its row is still there when it is chosen.
    QFile::remove(rutaA);
    ClicCelda(Rejilla(), 1, 1);
    QTest::mouseClick(Boton("CmdAceptar"), Qt::LeftButton);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, kNoSePuedeMostrar);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, kTitulo);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    // The missing file is caught before the preview reader is called.
    EXPECT_TRUE(leidos.isEmpty());
    auto *visor = Ventanas::Buscar("FrmDetalleHistorico");
    EXPECT_TRUE(!visor || !visor->isVisible());
    EXPECT_EQ(Rejilla()->MaxRows(), 2);
}

// A path is read whole, in its tooltip when it is longer than the list, which shows its end
// (the file's name) and the date without scrolling sideways; an entry whose file is gone
// (an export stopped between recording it and naming the file, a file deleted by hand)
// says so.
TEST_F(HistoricoVentana, LasRutasSeLeenEnterasYUnArchivoQueFaltaSeSenala)
{
    const QString larga =
        Archivo(QStringLiteral("histACME SOCIEDAD ANONIMA DE PAGOS Y TRANSFERENCIAS INTERNACIONALES_210524.txt"));
    // The entries are added before the window opens. The long path's row is then found by
    // searching, not assumed.
    Historico(larga, {propia}, QStringLiteral("2024-05-21"));
    QFile::remove(rutaA);
    Abrir(propia);
    ASSERT_EQ(Rejilla()->MaxRows(), 3);
    // An empty result means both columns fit without scrolling sideways.
    EXPECT_EQ(ColumnasFueraDeVista(Rejilla()), QStringList());
    EXPECT_EQ(Rejilla()->textElideMode(), Qt::ElideLeft);
    int filaLarga = 0;
    for (int f = 1; f <= 3 && !filaLarga; ++f)
        if (Rejilla()->GetText(1, f) == larga)
            filaLarga = f;
    ASSERT_NE(filaLarga, 0) << "no row shows the long path";
    // Grid rows start at 1 but model rows start at 0, hence filaLarga - 1.
    EXPECT_EQ(PistaDe(Rejilla(), Rejilla()->model()->index(filaLarga - 1, 0)), larga);
    // The path column is the only one allowed to be cut short.
    for (const QString &cortado : DatosCortados(Rejilla()))
        EXPECT_TRUE(cortado.contains(QStringLiteral(" col 1:"))) << cortado.toStdString();
    for (int f = 1; f <= 3; ++f) {
        const QString ruta = Rejilla()->GetText(1, f);
        // The note appears only on the row whose file was deleted.
        EXPECT_EQ(Rejilla()->NotaCelda(1, f), ruta == rutaA ? QStringLiteral("El fichero no existe.") : QString())
            << ruta.toStdString();
    }
    Capturas::Guardar(w, "Historico_RutasEnteras");
}

TEST_F(HistoricoVentana, IntroVeElArchivoDeLaFilaActiva)
{
    Abrir(propia);
    // The grid lists by date, so row 2 is the 20/05 entry, whose file is rutaB.
    ClicCelda(Rejilla(), 2, 2);
    QString mostrado;
    {
        // The viewer's path is captured inside the callback given to EsperaVentana, then checked
        // after the block.
        EsperaVentana espera(QStringLiteral("FrmDetalleHistorico"), [&](QWidget *v) {
            mostrado = Hijo<QLineEdit>(v, "txtArchivo")->text();
        });
        PulsarTecla(w, Qt::Key_Return);
    }
    EXPECT_EQ(mostrado, rutaB);
    EXPECT_EQ(leidos, QStringList{rutaB});
    EXPECT_TRUE(w->isVisible()); // the list stays beneath
}

TEST_F(HistoricoVentana, ElVisorAbreEnLaPrimeraRemesaYCadaNodoMuestraSusPagos)
{
    Abrir(propia);
    // This collects column-1 keys of the rows the viewer leaves visible after filtering by node.
    const auto visibles = [](vaSpread *g) {
        QStringList claves;
        for (int f = 1; f <= g->MaxRows(); ++f)
            if (!g->RowHidden(f))
                claves << g->GetText(1, f);
        return claves;
    };
    {
        EsperaVentana espera(QStringLiteral("FrmDetalleHistorico"), [&](QWidget *v) {
            EXPECT_EQ(v->windowTitle(), QStringLiteral("Visor de Pagos"));
            // The sizes in twips give 9570/15 = 638 and 6750/15 = 450.
            EXPECT_EQ(v->size(), QSize(9570 / 15, 6750 / 15));
            EXPECT_EQ(TextosCortados(v), QStringList());
            auto *arbol = Hijo<QTreeWidget>(v, "trwRemesas");
            auto *pagos = Hijo<vaSpread>(v, "sprOrdenes");
            EXPECT_TRUE(pagos->ColHidden(4));
            EXPECT_EQ(pagos->GetText(2, 0), QStringLiteral("Nombre Beneficiario"));
            ASSERT_EQ(arbol->topLevelItemCount(), 2);
            EXPECT_EQ(arbol->currentItem(), arbol->topLevelItem(0));
            EXPECT_EQ(visibles(pagos), (QStringList{"B1", "B4"}));

            QTreeWidgetItem *segundo = arbol->topLevelItem(1);
            // Clicking the centre of the second node's rectangle makes it current, and the grid is
            // then filtered to its payments.
            QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(segundo).center());
            EXPECT_EQ(arbol->currentItem(), segundo);
            EXPECT_EQ(visibles(pagos), QStringList{"B2"});
        });
        DobleClicCelda(Rejilla(), 1, 1);
    }
    EXPECT_EQ(leidos, QStringList{rutaA});
}

// A file the export wrote (its golden copy) through the real preview: its promissory
// notes, the negative one among them, and its ordering party.
TEST_F(HistoricoVentana, ElVisorMuestraUnFicheroDeLaExportacion)
{
    LocaleEspanol locale;
    // Without the fixture's reader, the real preview reads the file.
    ImportacionGlobal::InstalarLectorPrevia({});
    {
        // Leaving the block closes both files, so the window reads the full copy.
        QFile golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/export/golden/tipo8.txt"));
        ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
        QFile archivo(rutaA);
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
        archivo.write(golden.readAll());
    }
    Abrir(propia);
    QStringList nodos, filas, etiquetas;
    {
        EsperaVentana espera(QStringLiteral("FrmDetalleHistorico"), [&](QWidget *v) {
            auto *arbol = Hijo<QTreeWidget>(v, "trwRemesas");
            for (int i = 0; i < arbol->topLevelItemCount(); ++i)
                nodos << arbol->topLevelItem(i)->text(0);
            auto *pagos = Hijo<vaSpread>(v, "sprOrdenes");
            for (int f = 1; f <= pagos->MaxRows(); ++f)
                filas << pagos->GetText(1, f) + u'|' + pagos->GetText(2, f) + u'|' + pagos->GetText(3, f);
            for (const char *n : {"LblOrdenante", "LblcccOrdenante", "LblFechaGeneracion"})
                etiquetas << Hijo<QLabel>(v, n)->text();
        });
        DobleClicCelda(Rejilla(), 1, 1);
    }
    EXPECT_EQ(nodos, QStringList{"RP1"});
    // The expected amounts use comma decimals.
    EXPECT_EQ(filas, (QStringList{"12345678Z|ANA|-12,50", "12345678Z|ANA|100,00", "87654321X|SIN FECHAS|30,00"}));
    EXPECT_EQ(etiquetas, (QStringList{"B12345678", "0999·0001·12·1234567890", "25/06/2008"}));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

struct CasoTemporizador {
    const char *nombre;
    long minutos;
    bool activo;
    long contador;
};
void PrintTo(const CasoTemporizador &c, std::ostream *os) { *os << c.nombre; }

class TemporizadorVisor : public HistoricoVentana, public ::testing::WithParamInterface<CasoTemporizador> {};

TEST_P(TemporizadorVisor, ElVisorVuelveAContarLaInactividadSiHayLimite)
{
    // Obtener builds the viewer. With a limit of 5 minutes the timer restarts and the counter
    // drops from 3 to 0. With 0 the timer stays stopped and the counter keeps its 3.
    Globals::g.glngMinutosInactividad = GetParam().minutos;
    Globals::g.glngContadorInactividad = 3;
    principal.temporizador.stop();
    Ventanas::Obtener<FrmDetalleHistorico>();
    EXPECT_EQ(principal.temporizador.isActive(), GetParam().activo);
    EXPECT_EQ(Globals::g.glngContadorInactividad, GetParam().contador);
}

const CasoTemporizador kTemporizadores[] = {
    {"ConLimite", 5, true, 0},
    {"SinLimite", 0, false, 3},
};
INSTANTIATE_TEST_SUITE_P(Remesas, TemporizadorVisor, ::testing::ValuesIn(kTemporizadores),
                         [](const auto &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------- the preview's entry

struct CasoPrevia {
    const char *nombre;
    // The path is built from the test's own history folder because that folder changes with each
    // test.
    std::function<QString(const QString &carpeta)> ruta;
    QStringList mensajes;
};
void PrintTo(const CasoPrevia &c, std::ostream *os) { *os << c.nombre; }

class EntradaPrevia : public HistoricoVentana, public ::testing::WithParamInterface<CasoPrevia> {};

TEST_P(EntradaPrevia, UnaRutaQueNoSePuedeLeerSeExplicaYDaFalso)
{
    auto *visor = Ventanas::Obtener<FrmDetalleHistorico>();
    // An empty path and a 300-character name each add "Ruta de archivo Histórico incorrecta."
    // before the common message. A missing file or a folder gives only the common message. In
    // every case the result is false and the fixture's reader is never reached.
    EXPECT_FALSE(CExportImport().Importacion_global(GetParam().ruta(carpetaHistorico), QString(), visor, true, false));
    EXPECT_EQ(Textos(), GetParam().mensajes);
    for (const QString &t : Titulos())
        EXPECT_EQ(t, kTitulo);
    EXPECT_TRUE(leidos.isEmpty());
    EXPECT_EQ(visor->findChild<QTreeWidget *>(QStringLiteral("trwRemesas"))->topLevelItemCount(), 0);
}

const CasoPrevia kPrevias[] = {
    {"NoExiste", [](const QString &c) { return c + QStringLiteral("/no_esta.txt"); }, {kNoSePuedeMostrar}},
    {"UnaCarpeta", [](const QString &c) { return c; }, {kNoSePuedeMostrar}},
    {"NombreDemasiadoLargo", [](const QString &c) { return c + u'/' + QString(300, u'x'); },
     {QStringLiteral("Ruta de archivo Histórico incorrecta."), kNoSePuedeMostrar}},
    {"Vacia", [](const QString &) { return QString(); },
     {QStringLiteral("Ruta de archivo Histórico incorrecta."), kNoSePuedeMostrar}},
};
INSTANTIATE_TEST_SUITE_P(Remesas, EntradaPrevia, ::testing::ValuesIn(kPrevias),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(HistoricoVentana, FueraDeLaVistaPreviaEsUnaImportacion)
{
    // Outside the preview the call is an import run: it never reads through the preview
    // reader, and it answers true, also when its file cannot be opened.
    EXPECT_TRUE(CExportImport().Importacion_global(carpetaHistorico + QStringLiteral("/no_esta.txt"),
                                                   QStringLiteral("R"), nullptr, false, false));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error al abrir los ficheros"));
    EXPECT_TRUE(leidos.isEmpty());
}

TEST_F(HistoricoVentana, SinLectorPropioLeeElMotorYUnFicheroSinPagosAbreElVisorVacio)
{
    auto *visor = Ventanas::Obtener<FrmDetalleHistorico>();
    ImportacionGlobal::InstalarLectorPrevia({});
    // rutaA holds only the short content Archivo writes. The real reader finds no payments in it,
    // yet it returns true, shows no dialog and leaves the viewer empty.
    EXPECT_TRUE(CExportImport().Importacion_global(rutaA, QString(), visor, true, false));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(leidos.isEmpty());
    EXPECT_EQ(visor->findChild<QTreeWidget *>(QStringLiteral("trwRemesas"))->topLevelItemCount(), 0);
    EXPECT_EQ(visor->findChild<vaSpread *>(QStringLiteral("sprOrdenes"))->MaxRows(), 0);
}

} // namespace
