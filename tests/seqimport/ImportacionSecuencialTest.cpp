// The run around the lines: missing and empty files, the error file beside the data,
// cancelling, and the closing group check of the remittances the run stored.
#include "ComunSecuencial.h"

#include "platform/Eventos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Fixture for runs over a small template: line kinds are told apart by their two-character prefix
// (01, 02, 05, 03), and each field is a 1-based start and a length, so in "03Uno       00000100TR"
// the Detalle fields read "Uno       " from 3 for 10, "00000100" from 13 for 8 and "TR" from 21
// for 2.
class ImportacionSecuencial : public PruebaSecuencial {
protected:
    void SetUp() override
    {
        PruebaSecuencial::SetUp();
        Plantilla({"[LINEAS]", "Ordenante=01,1,2/Cabecera<1>0(0\\", "Remesa=02,1,2/Remesas<0>0(2\\",
                   "Nota=05,1,2/Nula<0>0(0\\", "Detalle=03,1,2/Linea<0>2(0\\", "[CAMPOS]", "[Ordenante]",
                   "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante", "[Remesa]",
                   "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto",
                   "Nombre=5,10,ALFANUMERICO,[2-Remesas].Descripcion", "[Detalle]",
                   "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre", "Importe=13,8,NUMERICO,[3-Ordenes].Importe",
                   "Tipo=21,2,ALFANUMERICO,[2-Remesas].IdTipoProducto"});
    }
    void TearDown() override
    {
        // Clears any yield hook a test installed before the base teardown runs, so a hook that
        // stops the run cannot reach later tests.
        Eventos::FijarCeder({});
        PruebaSecuencial::TearDown();
    }
    // The run's error file for pagos.txt is pagos.err in the same folder.
    QString Err() const { return dir.filePath(QStringLiteral("pagos.err")); }
    // An order's Estado by id; a missing row gives an invalid value, which converts to 0.
    static qint64 Estado(qint64 idOrden)
    {
        return gConexion()
            .Escalar(QStringLiteral("SELECT Estado FROM Ordenes WHERE IdOrden = ?"), {idOrden})
            .toLongLong();
    }
    // Seeds a row the run must leave alone and returns its new id for later checks.
    static qint64 Insertar(const QString &sql, const QVariantList &valores)
    {
        gConexion().Execute(sql, false, valores);
        return gConexion().UltimoId();
    }
};

TEST_F(ImportacionSecuencial, MissingDataFileOrTemplate)
{
    // Each pass sets mPlantilla itself, so the passes do not depend on their order.
    const QString plantilla = mPlantilla;
    // First pass: the data file is absent and the template is real. Second pass: the data is valid
    // and the template path names no file.
    for (const bool faltaDatos : {true, false}) {
        Dobles::Dialogos().Limpiar();
        // The "7" label and the preset box text let the pass show that a failed open resets no
        // counter and still writes the box's opening line out.
        ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
        ventana.findChild<QLabel *>(QStringLiteral("LblOrdenesImp"))->setText(QStringLiteral("7"));
        // Removing the error file makes each pass check only what it wrote.
        QFile::remove(Err());
        QString datos = dir.filePath(QStringLiteral("pagos.txt"));
        if (faltaDatos) {
            QFile::remove(datos);
            mPlantilla = plantilla;
        } else {
            datos = Fichero(QStringLiteral("pagos.txt"), "03Uno       00000100TR\r\n");
            mPlantilla = dir.filePath(QStringLiteral("no.sec"));
        }
        ImportarFichero(datos);
        // The assert stops the pass before Ultimo() could touch an empty list; the streamed flag
        // names the failing pass.
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1) << faltaDatos;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error al abrir los ficheros"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Error"));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
        EXPECT_EQ(ventana.progreso->value(), 1000);
        EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("7")); // untouched
        // The window's opening line still goes to the error file.
        EXPECT_EQ(Fixturas::Leer(Err()), QByteArray("\r\nLeyendo el fichero...\r\n"));
        EXPECT_EQ(ventana.Lineas().last(), QStringLiteral("Consulte el fichero de log: ") + Err());
        // SinLectura tells an open failure apart from a completed or cancelled read, and the empty
        // call list shows that nothing reached the store.
        EXPECT_EQ(fin, cImportSecuencial::Fin::SinLectura);
        EXPECT_TRUE(tuberia.llamadas.isEmpty());
    }
}

TEST_F(ImportacionSecuencial, EmptyFile)
{
    // A zero-byte file opens fine, so unlike a missing file the run ends Completa, with every
    // counter at 0 and one message given as title|text.
    ImportarFichero(Fichero(QStringLiteral("pagos.txt"), {}));
    for (const char *l : {"lblRemesasImp", "lblRemesasError", "LblOrdenanteImp", "LblOrdenanteError",
                          "LblClientesImp", "LblClientesErroneos", "LblOrdenesImp", "LblOrdenesErroneas"})
        EXPECT_EQ(ventana.Etiqueta(l), QStringLiteral("0")) << l;
    EXPECT_EQ(Mensajes(), QStringList{"Importación Secuencial|El fichero contiene demasiados datos erróneos o un "
                                      "formato incorrecto."});
    EXPECT_EQ(Fixturas::Leer(Err()), QByteArray("\r\nLeyendo el fichero...\r\n"));
    EXPECT_EQ(ventana.progreso->value(), 1000);
    EXPECT_EQ(fin, cImportSecuencial::Fin::Completa);
}

TEST_F(ImportacionSecuencial, NoValidAccountsListReadsNothing)
{
    // An accounts file with a section header and no entries: the run stores nothing and shows no
    // message.
    Globals::g.gstrFicheroCuentasValidas = Fichero(QStringLiteral("cuentas.ini"), "[Cuentas]\r\n");
    Importar({"02TRRem1", "03Uno       00000100TR"});
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(ventana.progreso->value(), 1000);
    EXPECT_EQ(Fixturas::Leer(Err()), QByteArray("\r\nLeyendo el fichero...\r\n"));
}

TEST_F(ImportacionSecuencial, ErrorFileBesideTheData)
{
    // Rem1 holds Uno 100 and Dos -200; Dos's group totals -200, which is at or below zero, so the
    // box gets the group warning.
    Importar({"02TRRem1", "03Uno       00000100TR", "03Dos       -0000200TR"});
    // The box as it was, then the note pointing at the file.
    const QStringList lineas = ventana.Lineas();
    ASSERT_GE(lineas.size(), 3);
    EXPECT_EQ(lineas.last(), QStringLiteral("Consulte el fichero de log: ") + Err());
    // The error file holds every box line except the trailing log note, joined with CRLF and
    // ending in CRLF, and is compared as Latin-1 bytes.
    const QString escrito = lineas.mid(0, lineas.size() - 1).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    EXPECT_EQ(Fixturas::Leer(Err()), escrito.toLatin1());
    EXPECT_EQ(lineas.at(2), QStringLiteral(" Existen grupos cuyo importe es menor o igual a 0 "));

    // A data file named like an error file is never written over.
    ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
    // The same data under the name pagos.err: its error file becomes pagos.err.err, and the data
    // bytes are left as they were.
    const QByteArray datos = PruebaSecuencial::Texto({"02TRRem1", "03Uno       00000100TR"});
    const QString errComoDatos = Fichero(QStringLiteral("pagos.err"), datos);
    ImportarFichero(errComoDatos);
    EXPECT_EQ(Fixturas::Leer(errComoDatos), datos);
    EXPECT_EQ(Fixturas::Leer(errComoDatos + QStringLiteral(".err")), QByteArray("\r\nLeyendo el fichero...\r\n"));

    // An error file that cannot be written: nothing written, no note, and the user told.
    ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
    // A directory named otro.err stands where otro.txt's error file would go, so the write must
    // fail.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("otro.err")));
    // Clearing the dialogs leaves only this run's message to check.
    Dobles::Dialogos().Limpiar();
    ImportarFichero(Fichero(QStringLiteral("otro.txt"), datos));
    EXPECT_FALSE(ventana.incidencias->toPlainText().contains(QStringLiteral("Consulte el fichero de log")));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("otro.err"))).isDir());
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("Importación Secuencial|No se ha podido escribir el fichero de "
                                                     "errores:\n") +
                                      dir.filePath(QStringLiteral("otro.err")) +
                                      QStringLiteral("\n(no es un fichero normal)")});
}

TEST_F(ImportacionSecuencial, CancelKeepsWhatWasRead)
{
    // The user presses Cancelar while the third line is being read.
    ventana.alProgreso = [](int veces) {
        // The third progress callback clears the continue flag, so the fourth line, Dos, is never
        // stored.
        if (veces == 3)
            Globals::g.gblnContinuar = false;
    };
    Importar({"01A12345678", "05", "03Uno       00000100TR", "03Dos       00000200TR"});
    // The run still closes the document, the remittance and the ordering party it had open, in
    // that order.
    EXPECT_EQ(tuberia.llamadas,
              (QStringList{"Documento fin Uno 100", "Remesa fin Pagos tipo 1", "Ordenante fin A12345678"}));
    const QStringList lineas = ventana.Lineas();
    // Two opening lines, the cancel note and the log note.
    ASSERT_EQ(lineas.size(), 4);
    EXPECT_EQ(lineas[2], QStringLiteral(" Importación Secuencial interrumpida por el usuario "));
    EXPECT_EQ(lineas[3], QStringLiteral("Consulte el fichero de log: ") + Err());
    // The error file ends with the same cancel note in Latin-1 bytes and CRLF.
    EXPECT_TRUE(Fixturas::Leer(Err()).endsWith(" Importaci\xf3n Secuencial interrumpida por el usuario \r\n"));
    EXPECT_EQ(fin, cImportSecuencial::Fin::Cancelada);
    // The order read before cancelling stays in the database, and its counter shows it.
    EXPECT_EQ(Contar("Ordenes"), 1); // committed
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("1"));
}

// The run yields to the event loop once after every line; Cancelar served at a yield
// stops the reading before the next line.
TEST_F(ImportacionSecuencial, TheRunYieldsAfterEveryLine)
{
    int cedidas = 0;
    // Counting yields: stopping at the third yield matches stopping at the third progress call in
    // the test above, with the same calls closed.
    Eventos::FijarCeder([&cedidas] {
        if (++cedidas == 3)
            Globals::g.gblnContinuar = false;
    });
    Importar({"01A12345678", "05", "03Uno       00000100TR", "03Dos       00000200TR"});
    EXPECT_EQ(cedidas, 3);
    EXPECT_EQ(tuberia.llamadas,
              (QStringList{"Documento fin Uno 100", "Remesa fin Pagos tipo 1", "Ordenante fin A12345678"}));
    EXPECT_EQ(fin, cImportSecuencial::Fin::Cancelada);
}

TEST_F(ImportacionSecuencial, GroupCheckOfTheRunsOwnRemittances)
{
    // An older remittance with the window's name and a group at or below zero keeps its
    // states: the run checks the remittances it stored, not the names.
    const qint64 vieja = Insertar(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto) VALUES (?, ?)"),
                                  {QStringLiteral("Pagos"), QStringLiteral("1")});
    // The seeded order is -500 in a remittance named Pagos, which would fail the group check if
    // the run picked remittances by name.
    const qint64 ordenVieja = Insertar(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado)"
                                                      " VALUES (?, 99, -500, 1)"),
                                       {vieja});
    // Otra holds Uno 100 and Dos -300, and Tercera holds Dos -100.
    Importar({"02TROtra", "03Uno       00000100TR", "03Dos       -0000300TR", "02TRTercera",
              "03Dos       -0000100TR"});
    EXPECT_EQ(Estado(ordenVieja), 1);
    // The run's own groups at or below zero are marked, and told once.
    const auto estados = gConexion().Consultar(
        QStringLiteral("SELECT o.Estado FROM Ordenes o JOIN Beneficiarios b ON b.IdBeneficiario = o.IdBeneficiario"
                       " ORDER BY o.IdOrden"));
    // The join keeps only orders with a beneficiary row, which leaves out the seeded order on
    // beneficiary 99.
    ASSERT_EQ(estados.size(), 3);
    // Uno's 100 stays at state 1 while Dos's -300 and -100 become 3, so a group is a beneficiary
    // within a remittance, not a whole remittance.
    EXPECT_EQ(estados[0].Item(QStringLiteral("Estado")).toLongLong(), 1);
    EXPECT_EQ(estados[1].Item(QStringLiteral("Estado")).toLongLong(), 3);
    EXPECT_EQ(estados[2].Item(QStringLiteral("Estado")).toLongLong(), 3);
    // Two failing groups still give one warning line.
    EXPECT_EQ(ventana.Lineas().count(QStringLiteral(" Existen grupos cuyo importe es menor o igual a 0 ")), 1);
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, 0);
}

TEST_F(ImportacionSecuencial, GroupCheckMarksOnlyThisRunsOrders)
{
    // The run adds to an existing remittance where the beneficiary already has an order.
    const qint64 existente = Insertar(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto) VALUES (?, ?)"),
                                      {QStringLiteral("Vieja"), QStringLiteral("1")});
    const qint64 benef = Insertar(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES (?, ?)"),
                                  {QStringLiteral("Uno"), QStringLiteral("Uno")});
    const qint64 anterior = Insertar(
        QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado) VALUES (?, ?, 50, 1)"),
        {existente, benef});
    // The test pipeline hands back the seeded remittance's id, so the run adds its order to Vieja
    // instead of creating a remittance.
    tuberia.idExistente = existente;
    Importar({"02TRVieja", "03Uno       -0000100TR"});
    // Uno's group in Vieja is 50 + -100 = -50, yet the older order keeps state 1, because only
    // orders this run stored are marked.
    EXPECT_EQ(Estado(anterior), 1);
    // The run's order is the last one inserted, so it has the highest id.
    const qint64 nueva = gConexion().Escalar(QStringLiteral("SELECT max(IdOrden) FROM Ordenes")).toLongLong();
    EXPECT_NE(nueva, anterior);
    EXPECT_EQ(Estado(nueva), 3);
    EXPECT_EQ(ventana.Lineas().count(QStringLiteral(" Existen grupos cuyo importe es menor o igual a 0 ")), 1);
}

} // namespace
