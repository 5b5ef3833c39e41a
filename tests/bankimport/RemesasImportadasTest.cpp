// Imported remittances: the name of each remittance of a run, the question when one of
// that name and product exists and what each answer does, the notice, the process date.
#include "ComunImportacion.h"
#include "support/RemesaExistente.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Fixture for storing imported remittances: `respuestas` queues the answers given to the
// existing-name question, and `preguntas` collects the names that were asked about.
class RemesasImportadasTest : public PruebaImportacion {
protected:
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        historico = dir.filePath(QStringLiteral("Historico"));
        QDir().mkpath(historico);
        // The global history path gets the fixture's Historico folder with a trailing '/'.
        Globals::g.gstrRutaHistorico = historico + u'/';
        // The window's remittance name, used when the buffer carries no description.
        ventana.remesa->setText(QStringLiteral("Pagos"));
    }

    // Inserts a stored remittance of this description and product type and returns its id.
    static qint64 Remesa(const QString &desc, const QString &tipo) { return RemesaExistente::Insertar(desc, tipo); }
    // The stored "Pagos" of type 1 with an order, a log line and an archived file.
    void PagosConTodo()
    {
        // Keeps the id and the archived file's path so the tests can check what an overwrite
        // removes.
        const RemesaExistente::ConTodo r = RemesaExistente::PagosConTodo(historico, 100);
        pagos = r.id;
        archivo = r.archivo;
    }
    // What the reader leaves before a remittance is created for a product.
    void Buffer(const QString &tipo, const QDate &fecha = QDate(2008, 6, 1))
    {
        // The date and both references are set on the buffer first, then
        // `Rellena_tRemesa_Generales` fills in the name and product type.
        imp->Remesa().datFEmision = fecha;
        imp->Remesa().strReferencia12 = QStringLiteral("NUEVA12");
        imp->Remesa().strReferencia16 = QStringLiteral("NUEVA16");
        imp->Rellena_tRemesa_Generales(QStringLiteral("Pagos"), tipo);
    }
    // `FEmision` comes back as ISO text, e.g. "2008-06-01".
    Coleccion Guardada(qint64 id)
    {
        return Fila(QStringLiteral("SELECT Descripcion, FEmision, IdTipoProducto, Referencia12, Referencia16"
                                   " FROM Remesas WHERE IdRemesa = ?"),
                    {id});
    }

    QString historico;
    QString archivo;
    qint64 pagos = 0;
};

// Answer "2" reuses the stored "Pagos" and returns its id. The next product type in the same run
// then gets a fresh, suffixed name.
TEST_F(RemesasImportadasTest, AnExistingNameIsAskedAboutAndTheNextRemittanceTakesTheCount)
{
    PagosConTodo();
    respuestas << QStringLiteral("2");
    Buffer(QStringLiteral("1"));
    EXPECT_EQ(imp->GrabarRemesa(), pagos);
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("Pagos")});
    // The question's text is built from the remittance name alone.
    EXPECT_EQ(EleccionRemesa::Mensaje(preguntas.first()), QStringLiteral("La remesa Pagos ya existe."));

    // Type "4" has no stored "Pagos", so no question is asked, and the run names this remittance
    // "Pagos1".
    Buffer(QStringLiteral("4"));
    const qint64 segunda = imp->GrabarRemesa();
    EXPECT_NE(segunda, 0);
    EXPECT_EQ(preguntas.size(), 1);
    EXPECT_EQ(Guardada(segunda).Texto("Descripcion"), QStringLiteral("Pagos1"));
    // Not asked about: a new one, whatever the previous answer was.
    EXPECT_EQ(imp->Estado().strAvisoRem, QStringLiteral("Se ha creado la remesa Pagos1 del tipo Nóminas nacionales"));
    // The run counter, the current remittance id and the order's remittance id all move to the new
    // row.
    EXPECT_EQ(imp->Estado().mlngNumRemesa, 1);
    EXPECT_EQ(imp->Estado().mlngIdRemesa, segunda);
    EXPECT_EQ(imp->Orden().lngIdRemesa, segunda);
}

// Answer "1" keeps the same row id but removes its orders, log lines and history rows, and
// rewrites its date and references.
TEST_F(RemesasImportadasTest, OverwriteKeepsTheRowAndDropsWhatHangsFromIt)
{
    PagosConTodo();
    respuestas << QStringLiteral("1");
    Buffer(QStringLiteral("1"));
    EXPECT_EQ(imp->GrabarRemesa(), pagos);
    EXPECT_EQ(imp->Estado().strAvisoRem,
              QStringLiteral("Se ha sobreescrito la remesa Pagos del tipo Transferencias nacionales"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas_Historico")), 0);
    const Coleccion r = Guardada(pagos);
    EXPECT_EQ(r.Texto("FEmision"), QStringLiteral("2008-06-01"));
    EXPECT_EQ(r.Texto("Referencia12"), QStringLiteral("NUEVA12"));
    EXPECT_EQ(r.Texto("Referencia16"), QStringLiteral("NUEVA16"));
    // The archived copy goes only once the run has committed.
    EXPECT_TRUE(QFileInfo::exists(archivo));
    // The archived file is only queued here; `BorrarArchivosPendientes` deletes it and empties the
    // queue.
    EXPECT_EQ(imp->Estado().marchivosPendientes, QStringList{archivo});
    imp->BorrarArchivosPendientes();
    EXPECT_FALSE(QFileInfo::exists(archivo));
    EXPECT_TRUE(imp->Estado().marchivosPendientes.isEmpty());
}

TEST_F(RemesasImportadasTest, AddingOrClosingWithoutAChoiceRewritesTheExistingOne)
{
    // "2" is the add answer and "" is closing the question without a choice; both must behave the
    // same.
    for (const char *respuesta : {"2", ""}) {
        pagos = Remesa(QStringLiteral("Pagos"), QStringLiteral("1"));
        // One order hangs from the remittance, so the test can prove that adding keeps it.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, Importe, Estado) VALUES (?, 100, 1)"), false,
                            {pagos});
        // A fresh importer per answer, so no choice from the earlier pass carries over.
        CExportImport e(&ventana);
        respuestas << QString::fromLatin1(respuesta);
        e.Remesa().datFEmision = QDate(2008, 6, 1);
        e.Remesa().strReferencia12 = QStringLiteral("NUEVA12");
        e.Rellena_tRemesa_Generales(QStringLiteral("Pagos"), QStringLiteral("1"));
        EXPECT_EQ(e.GrabarRemesa(), pagos) << respuesta;
        EXPECT_EQ(e.Estado().strAvisoRem,
                  QStringLiteral("Se van a añadir ordenes a la remesa Pagos del tipo Transferencias nacionales"))
            << respuesta;
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE IdRemesa = ?"), {pagos}), 1) << respuesta;
        const Coleccion r = Guardada(pagos);
        EXPECT_EQ(r.Texto("FEmision"), QStringLiteral("2008-06-01")) << respuesta;
        EXPECT_EQ(r.Texto("Referencia12"), QStringLiteral("NUEVA12")) << respuesta;
        // Referencia16 was never set in this buffer, so the stored one is rewritten to empty.
        EXPECT_EQ(r.Texto("Referencia16"), QString()) << respuesta;
        // The stored choice is cleared once the remittance has been stored.
        EXPECT_TRUE(e.Estado().mintOpcRemImport.isEmpty()) << respuesta;
        // Both tables are emptied so the next answer starts from no stored remittance.
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
    }
}

// Answer "3" inserts a second "Pagos" of type 1 beside the first instead of reusing it.
TEST_F(RemesasImportadasTest, ANewOneWithTheSameNameLeavesTwoRows)
{
    pagos = Remesa(QStringLiteral("Pagos"), QStringLiteral("1"));
    respuestas << QStringLiteral("3");
    Buffer(QStringLiteral("1"));
    const qint64 nueva = imp->GrabarRemesa();
    EXPECT_NE(nueva, pagos);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas WHERE Descripcion = 'Pagos'"
                                    " AND IdTipoProducto = '1'")),
              2);
    EXPECT_EQ(imp->Estado().strAvisoRem, QStringLiteral("Se ha creado la remesa Pagos del tipo Transferencias nacionales"));
    // A later import of the name finds the first of them.
    CExportImport otra(&ventana);
    respuestas << QStringLiteral("2");
    // When two rows share the name and type, answering "2" returns the one inserted first
    // (`pagos`).
    otra.Rellena_tRemesa_Generales(QStringLiteral("Pagos"), QStringLiteral("1"));
    otra.Remesa().datFEmision = QDate(2008, 6, 2);
    EXPECT_EQ(otra.GrabarRemesa(), pagos);
}

TEST_F(RemesasImportadasTest, TheSameNameOfAnotherProductIsNotAskedAbout)
{
    // Stored under type "4", so a type "1" import of the same name is a different remittance.
    pagos = Remesa(QStringLiteral("Pagos"), QStringLiteral("4"));
    Buffer(QStringLiteral("1"));
    const qint64 nueva = imp->GrabarRemesa();
    EXPECT_NE(nueva, pagos);
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(imp->Estado().strAvisoRem, QStringLiteral("Se ha creado la remesa Pagos del tipo Transferencias nacionales"));
    EXPECT_EQ(Guardada(nueva).Texto("IdTipoProducto"), QStringLiteral("1"));
}

TEST_F(RemesasImportadasTest, WithoutAProcessDateEachRemittanceIsReportedAndDatedToday)
{
    // An empty date makes each store report a bad process date and fall back to a stored date.
    Buffer(QStringLiteral("1"), QDate());
    const qint64 r1 = imp->GrabarRemesa();
    // The empty date survives the first store, so the second remittance reports it too and, being
    // second in the run, becomes "Pagos1".
    imp->Rellena_tRemesa_Generales(QStringLiteral("Pagos"), QStringLiteral("5"));
    const qint64 r2 = imp->GrabarRemesa();
    EXPECT_EQ(Pendientes(), (QStringList{QStringLiteral("La fecha de Proceso es incorrecta."),
                                         QStringLiteral("La fecha de Proceso es incorrecta.")}));
    // Both rows get 2008-06-20 in place of the missing date.
    EXPECT_EQ(Guardada(r1).Texto("FEmision"), QStringLiteral("2008-06-20"));
    EXPECT_EQ(Guardada(r2).Texto("FEmision"), QStringLiteral("2008-06-20"));
    EXPECT_EQ(Guardada(r2).Texto("Descripcion"), QStringLiteral("Pagos1"));
}

TEST_F(RemesasImportadasTest, WhatTheBufferKeepsAfterTheStore)
{
    Buffer(QStringLiteral("6"));
    // Overriding the reference after the fill shows the stored value is the buffer's value at
    // store time.
    imp->Remesa().strReferencia12 = QStringLiteral("CHEQUES");
    const qint64 id = imp->GrabarRemesa();
    ASSERT_NE(id, 0);
    EXPECT_EQ(Guardada(id).Texto("Referencia12"), QStringLiteral("CHEQUES"));
    // Date, currency and the 04 record's word serve the next remittance of the group.
    const TipoRemesa &r = imp->Remesa();
    EXPECT_EQ(r.datFEmision, QDate(2008, 6, 1));
    EXPECT_EQ(r.strIdDivisa, QStringLiteral("001"));
    EXPECT_EQ(r.strReferencia12, QStringLiteral("CHEQUES"));
    // Description, Referencia16 and product type are cleared, so the next remittance must fill
    // them again.
    EXPECT_TRUE(r.strDescripcion.isEmpty());
    EXPECT_TRUE(r.strReferencia16.isEmpty());
    EXPECT_TRUE(r.strTipoProducto.isEmpty());
}

TEST_F(RemesasImportadasTest, ADescriptionMissingComesFromTheWindowThroughTheFilter)
{
    // OEM 165 is Ñ.
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n")));
    // With no description in the buffer, the window's text goes through the character filter, so
    // "Ñ" is stored as "N".
    ventana.remesa->setText(QStringLiteral("PAGOS ESPAÑA"));
    imp->Remesa().datFEmision = QDate(2008, 6, 1);
    // Only the product type is set; no `Rellena_tRemesa_Generales` call supplies a name.
    imp->Remesa().strTipoProducto = QStringLiteral("1");
    const qint64 id = imp->GrabarRemesa();
    EXPECT_EQ(Guardada(id).Texto("Descripcion"), QStringLiteral("PAGOS ESPANA"));
    EXPECT_EQ(imp->Estado().strAvisoRem,
              QStringLiteral("Se ha creado la remesa PAGOS ESPANA del tipo Transferencias nacionales"));
}

TEST_F(RemesasImportadasTest, AFullNameWithTheRunSuffixIsStoredWhole)
{
    // A 50-character name.
    const QString cincuenta = QString(50, u'R');
    imp->Estado().mlngNumRemesa = 11; // the next is the twelfth of the run
    imp->Rellena_tRemesa_Generales(cincuenta, QStringLiteral("1"));
    imp->Remesa().datFEmision = QDate(2008, 6, 1);
    // The suffix "12" is appended without cutting the name, so 52 characters are stored.
    const qint64 id = imp->GrabarRemesa();
    EXPECT_EQ(Guardada(id).Texto("Descripcion"), cincuenta + QStringLiteral("12"));
}

TEST_F(RemesasImportadasTest, TheRecordInItsOrder)
{
    Buffer(QStringLiteral("2"));
    // With a run count of 0 the description has no suffix.
    imp->Estado().mlngNumRemesa = 0;
    // `FEmision` follows this format: 2008-06-01 becomes "01/06/2008".
    Globals::g.gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
    // `IdRemesa` is 0 because the record is built before any store, and `IdDivisa` is the buffer's
    // default "001".
    const Coleccion r = imp->ConstruirColRemesa();
    MismoRegistro(r, Coleccion{{"IdRemesa", qint64(0)},
                               {"Descripcion", "Pagos"},
                               {"IdDivisa", "001"},
                               {"FEmision", "01/06/2008"},
                               {"TipoProducto", "2"},
                               {"Referencia12", "NUEVA12"},
                               {"Referencia16", "NUEVA16"}});
}

} // namespace
