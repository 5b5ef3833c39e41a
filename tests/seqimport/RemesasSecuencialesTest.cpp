// Remittances stored by the sequential import: the question when one of that name and
// product exists and what each answer does, the notice written at once, the run's count
// in the names, the issue date, a new order concept opening a remittance, and a
// remittance refused for want of a product type.
#include "ComunTuberia.h"
#include "support/RemesaExistente.h"

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class RemesasSecuenciales : public PruebaTuberia {
protected:
    void SetUp() override
    {
        PruebaTuberia::SetUp();
        historico = dir.filePath(QStringLiteral("Historico"));
        QDir().mkpath(historico);
        Globals::g.gstrRutaHistorico = historico + u'/';
    }

    static qint64 Guardada(const QString &desc, const QString &tipo) { return RemesaExistente::Insertar(desc, tipo); }
    // The stored national transfer remittance "Pagos" with an order, a log line and an
    // archived file.
    void PagosConTodo()
    {
        const RemesaExistente::ConTodo r = RemesaExistente::PagosConTodo(historico, 700);
        pagos = r.id;
        archivo = r.archivo;
    }

    QString historico;
    QString archivo;
    qint64 pagos = 0;
};

TEST_F(RemesasSecuenciales, AnExistingNameIsAskedAboutAndEachAnswerDoesAsForABankFile)
{
    EXPECT_EQ(EleccionRemesa::Mensaje(QStringLiteral("Pagos")), QStringLiteral("La remesa Pagos ya existe."));
    const struct {
        const char *respuesta;
        const char *aviso;
        qint64 remesasPagos;
        // The amounts of the existing remittance's orders afterwards, and its issue date.
        QStringList importes;
        const char *fecha;
        bool archivoQueda;
    } casos[] = {
        {"1", "Se ha sobreescrito la remesa Pagos del tipo Transferencias nacionales", 1, {"10000"}, "2008-06-20",
         false},
        {"2", "Se van a añadir ordenes a la remesa Pagos del tipo Transferencias nacionales", 1, {"700", "10000"},
         "2008-06-20", true},
        // Closed without a choice: the orders are added, and the notice says so.
        {"", "Se van a añadir ordenes a la remesa Pagos del tipo Transferencias nacionales", 1, {"700", "10000"},
         "2008-06-20", true},
        {"3", "Se ha creado la remesa Pagos del tipo Transferencias nacionales", 2, {"700"}, "2001-01-01", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        Limpiar();
        PagosConTodo();
        respuestas.enqueue(QString::fromLatin1(c.respuesta));
        EXPECT_EQ(ImportarDetalle({}), QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(preguntas, QStringList{"Pagos"});
        EXPECT_EQ(Contar("Remesas WHERE Descripcion = 'Pagos' AND IdTipoProducto = '1'"), c.remesasPagos);
        EXPECT_EQ(Filas(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdRemesa = %1 ORDER BY IdOrden").arg(pagos)),
                  c.importes);
        EXPECT_EQ(Fila(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {pagos}).Texto("FEmision"),
                  QString::fromLatin1(c.fecha));
        // The sequential import writes no import-log rows; an overwrite takes the old ones.
        EXPECT_EQ(Contar("LogImportaciones"), c.archivoQueda ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(archivo), c.archivoQueda);
        EXPECT_EQ(Contar("Remesas_Historico"), c.archivoQueda ? 1 : 0);
    }
}

TEST_F(RemesasSecuenciales, AnOverwriteUndoneWithTheRunKeepsTheArchivedFile)
{
    PagosConTodo();
    respuestas.enqueue(QStringLiteral("1"));
    // A field of the payment line that is not cut by a number: the run ends after the
    // remittance was overwritten, at that line.
    plantilla = escritor.Plantilla().replace("C0=3,12,", "C0=X,12,");
    EXPECT_THROW(ImportarDetalle({}), ErrorApp);
    EXPECT_EQ(preguntas, QStringList{"Pagos"});
    EXPECT_TRUE(QFileInfo::exists(archivo));
    EXPECT_EQ(Contar("Remesas_Historico"), 1);
    EXPECT_EQ(Filas(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdRemesa = %1").arg(pagos)), QStringList{"700"});
}

TEST_F(RemesasSecuenciales, TheNoticeIsWrittenAtOnceAndTheNextRemittanceTakesTheRunCount)
{
    // Only other products have these names: nothing is asked.
    Guardada(QStringLiteral("Pagos"), QStringLiteral("5"));
    Guardada(QStringLiteral("Pagos1"), QStringLiteral("1"));
    const QStringList lineas = Importar({Remesa(), Detalle({{"Telefono", "91-555"}}), Remesa({{"IdTipoProducto", "CH"}}),
                                         Detalle({{"FechaTalon", "20062008"}})});
    EXPECT_EQ(lineas, (QStringList{"Se ha creado la remesa Pagos del tipo Transferencias nacionales",
                                   "Error en el documento nº 1 -  Telefono del Beneficiario incorrecto, no se actualizará"
                                   " este campo ",
                                   "Se ha creado la remesa Pagos1 del tipo Cheques nacionales"}));
    EXPECT_TRUE(preguntas.isEmpty());
    EXPECT_EQ(Filas("SELECT r.Descripcion, r.IdTipoProducto, count(o.IdOrden) FROM Remesas r JOIN Ordenes o"
                    " ON o.IdRemesa = r.IdRemesa GROUP BY r.IdRemesa ORDER BY r.IdRemesa"),
              (QStringList{"Pagos|1|1", "Pagos1|5|1"}));
    EXPECT_EQ(Contar("LogImportaciones"), 0);
    EXPECT_EQ(ventana.Etiqueta("lblRemesasImp"), QStringLiteral("2"));
}

TEST_F(RemesasSecuenciales, AFileNameOrTheWindowsAndTheIssueDateOrToday)
{
    const struct {
        const char *nombre;
        bool campoFecha; // the template cuts an issue date
        Valores remesa;
        const char *guardada;
        const char *fecha;
    } casos[] = {
        {"the window's name and the file's date", true, {}, "Pagos", "2008-06-20"},
        // No incident for a remittance without date.
        {"no date", false, {}, "Pagos", "2008-06-20"},
        {"the file's own name", true, {{"Descripcion", "ENERO"}, {"FEmision", "01062008"}}, "ENERO", "2008-06-01"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        escritor = EscritorFixture();
        if (!c.campoFecha)
            escritor.lineas[1].campos.removeLast();
        const QString aviso =
            QStringLiteral("Se ha creado la remesa %1 del tipo Transferencias nacionales").arg(c.guardada);
        EXPECT_EQ(ImportarDetalle({}, c.remesa), QStringList{aviso});
        EXPECT_EQ(Filas("SELECT Descripcion, FEmision FROM Remesas"),
                  QStringList{QStringLiteral("%1|%2").arg(c.guardada, c.fecha)});
    }
}

TEST_F(RemesasSecuenciales, ANewOrderConceptOpensARemittance)
{
    Importar({Remesa(), Detalle({{"Concepto_Orden", "OTR"}}), Detalle({{"Concepto_Orden", "OTR"}}),
              Detalle({{"Concepto_Orden", "ABC"}}), Detalle({{"Concepto_Orden", "ABC"}})});
    EXPECT_EQ(Filas("SELECT r.Descripcion, count(o.IdOrden) FROM Remesas r JOIN Ordenes o ON o.IdRemesa = r.IdRemesa"
                    " GROUP BY r.IdRemesa ORDER BY r.IdRemesa"),
              (QStringList{"Pagos|2", "Pagos1|2"}));
}

// The line of a payment whose concept gives its remittance's code no product type.
QString SinTipoPorConcepto(int documento)
{
    return QStringLiteral("Error en el documento nº ") + QString::number(documento) +
           QStringLiteral(" - El concepto del pago no da un tipo de producto con el código de su remesa, no se "
                          "importará.");
}

// A payroll (or foreign cheque) code gives its type only with the order's concept, which
// the file may carry on its payment lines: the remittance waits for its orders, and only
// when none of them gives it a type is it told not imported. What is told is what is
// stored.
TEST_F(RemesasSecuenciales, AProductCodeThatTheOrdersConceptDecides)
{
    const QString kSinTipo = QStringLiteral("Error en la remesa Nº 2 No se importará ni la remesa ni sus Documentos por "
                                            "no tener definido un tipo de producto");
    const Valores nominas{{"IdTipoProducto", "NO"}, {"Descripcion", "NOMINAS"}};
    const Valores luis{{"Concepto_Orden", "NOM"}, {"CifBeneficiario", "87654321X"}, {"Nombre", "LUIS GIL"}};
    const struct {
        const char *nombre;
        QStringList lineas;
        QStringList incidencias;
        QStringList remesas; // name|type|orders
    } casos[] = {
        {"the concept on the payment lines",
         {Remesa(nominas), Detalle({{"Concepto_Orden", "NOM"}}), Detalle(luis)},
         {"Se ha creado la remesa NOMINAS del tipo Nóminas nacionales"},
         {"NOMINAS|4|2"}},
        // Stored when its lines end, as any other.
        {"a second payroll remittance takes the concept in hand",
         {Remesa(nominas), Detalle({{"Concepto_Orden", "NOM"}}), Remesa({{"IdTipoProducto", "NO"}}), Detalle(luis)},
         {"Se ha creado la remesa NOMINAS del tipo Nóminas nacionales",
          "Se ha creado la remesa Pagos1 del tipo Nóminas nacionales"},
         {"NOMINAS|4|1", "Pagos1|4|1"}},
        // Each payment is told as it is dropped, its remittance when its lines end.
        {"no order gives the payroll concept",
         {Remesa(nominas), Detalle({{"Concepto_Orden", "OTR"}}), Detalle(Con(luis, {{"Concepto_Orden", "OTR"}}))},
         {SinTipoPorConcepto(1), SinTipoPorConcepto(2), kSinTipo, ""},
         {}},
        // Told when the next remittance begins, which keeps its own name.
        {"nor before the next remittance",
         {Remesa(nominas), Detalle({{"Concepto_Orden", "OTR"}}), Remesa({{"Descripcion", "TRANSF"}}), Detalle()},
         {SinTipoPorConcepto(1), kSinTipo, "", "Se ha creado la remesa TRANSF del tipo Transferencias nacionales"},
         {"TRANSF|1|1"}},
        // A code that no concept makes a product is told when its remittance closes.
        {"a code of no product",
         {Remesa({{"IdTipoProducto", "ZZ"}}), Detalle({{"Concepto_Orden", "NOM"}}), Detalle(luis)},
         {kSinTipo, ""},
         {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
        EXPECT_EQ(Importar(c.lineas), c.incidencias);
        EXPECT_EQ(Filas("SELECT r.Descripcion, r.IdTipoProducto, count(o.IdOrden) FROM Remesas r"
                        " JOIN Ordenes o ON o.IdRemesa = r.IdRemesa GROUP BY r.IdRemesa ORDER BY r.IdRemesa"),
                  c.remesas);
        EXPECT_EQ(Contar("Remesas"), c.remesas.size());
    }
}

// A payment whose concept gives its remittance's payroll or foreign cheque code no type is
// not stored, and says so under its own number; the counters stay those of a payment not
// stored (counted among the documents, not among the orders).
TEST_F(RemesasSecuenciales, APaymentThatItsConceptGivesNoTypeIsToldAndNotStored)
{
    const QString kSinTipo = QStringLiteral("Error en la remesa Nº 2 No se importará ni la remesa ni sus Documentos por "
                                            "no tener definido un tipo de producto");
    const Valores luis{{"Concepto_Orden", "OTR"}, {"CifBeneficiario", "87654321X"}, {"Nombre", "LUIS GIL"}};
    const Valores eva{{"CifBeneficiario", "11111111H"}, {"Nombre", "EVA RUIZ"}, {"Telefono", "91-555"}};
    const struct {
        const char *nombre;
        QStringList lineas;
        QStringList incidencias;
        QStringList ordenes; // beneficiary|remittance|type
        const char *importadas;
    } casos[] = {
        // The third payment's line shows that the dropped one kept its number; its
        // concept, another again, opens a remittance of its own.
        {"payroll: a payment of another concept amid those of the payroll one",
         {Remesa({{"IdTipoProducto", "NO"}, {"Descripcion", "NOMINAS"}}), Detalle({{"Concepto_Orden", "NOM"}}),
          Detalle(luis), Detalle(Con(eva, {{"Concepto_Orden", "NOM"}}))},
         {"Se ha creado la remesa NOMINAS del tipo Nóminas nacionales", SinTipoPorConcepto(2),
          "Error en el documento nº 3 -  Telefono del Beneficiario incorrecto, no se actualizará este campo ",
          "Se ha creado la remesa Pagos1 del tipo Nóminas nacionales"},
         {"ANA PEREZ|NOMINAS|4", "EVA RUIZ|Pagos1|4"},
         "2"},
        {"cross-border cheque: no payment of the cheque concept",
         {Remesa({{"IdTipoProducto", "TC"}}), Detalle(Extranjero({{"Concepto_Orden", "TRA"}}))},
         {SinTipoPorConcepto(1), kSinTipo, ""},
         {},
         "0"},
        {"special cheque: no payment of the cheque concept",
         {Remesa({{"IdTipoProducto", "EC"}}), Detalle(luis), Detalle(Con(luis, {{"Nombre", "LUIS GIL 2"}}))},
         {SinTipoPorConcepto(1), SinTipoPorConcepto(2), kSinTipo, ""},
         {},
         "0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
        EXPECT_EQ(Importar(c.lineas), c.incidencias);
        EXPECT_EQ(Filas("SELECT b.Nombre, r.Descripcion, r.IdTipoProducto FROM Ordenes o JOIN Beneficiarios b"
                        " ON b.IdBeneficiario = o.IdBeneficiario JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
                        " ORDER BY o.IdOrden"),
                  c.ordenes);
        EXPECT_EQ(Contar("Ordenes"), c.ordenes.size());
        EXPECT_EQ(Contar("Beneficiarios WHERE Nombre LIKE 'LUIS%'"), 0);
        EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QString::fromLatin1(c.importadas));
        EXPECT_EQ(ventana.Etiqueta("LblOrdenesErroneas"), QStringLiteral("0"));
        EXPECT_EQ(ventana.Etiqueta("LblClientesImp"), QString::fromLatin1(c.importadas));
        EXPECT_EQ(ventana.Etiqueta("LblClientesErroneos"), QStringLiteral("0"));
    }
}

// A whole remittance dropped is the run's own news: past the bound of the incidents it
// still shows, after those shown and before the line counting the rest, as a remittance
// created does; the error file has it after every incident.
TEST_F(RemesasSecuenciales, ARefusedRemittanceShowsPastTheBound)
{
    const QString kSinTipo = QStringLiteral("Error en la remesa Nº 2 No se importará ni la remesa ni sus Documentos por "
                                            "no tener definido un tipo de producto");
    QStringList lineas{Remesa({{"IdTipoProducto", "NO"}, {"Descripcion", "NOMINAS"}})};
    for (int i = 0; i < 1200; ++i)
        lineas << Detalle({{"Concepto_Orden", "OTR"}});
    const QString err = dir.filePath(QStringLiteral("pagos.err"));
    ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));

    const QStringList caja = Importar(lineas);
    ASSERT_EQ(caja.size(), 1003);
    EXPECT_EQ(caja.first(), SinTipoPorConcepto(1));
    EXPECT_EQ(caja.at(999), SinTipoPorConcepto(1000));
    EXPECT_EQ(caja.mid(1000),
              (QStringList{kSinTipo, "",
                           QStringLiteral("… y 200 incidencias más (1.200 registros rechazados en total): véanse todas "
                                          "en ") + err}));

    QFile f(err);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> fichero = f.readAll().split('\n');
    const qsizetype ultima = fichero.indexOf(CodePage::A1252(SinTipoPorConcepto(1200)) + '\r');
    ASSERT_GE(ultima, 0);
    EXPECT_EQ(fichero.mid(ultima + 1, 2), (QList<QByteArray>{CodePage::A1252(kSinTipo) + '\r', "\r"}));
    EXPECT_EQ(fichero.count(CodePage::A1252(kSinTipo) + '\r'), 1);
}

} // namespace
