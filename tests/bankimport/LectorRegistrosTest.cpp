// The bank-file reader on the records of small files: the remittance of each product type
// and operation group, the type an operation code and header give, signed amounts,
// orders that end early, payments nobody may import, and repeated keys.
#include "FicheroBanco.h"

#include <gtest/gtest.h>

namespace {

using namespace Banco;

const QString kAviso = QStringLiteral("Se ha creado la remesa R del tipo Transferencias nacionales");

TEST_F(PruebaLector, EachTypeOfEachGroupHasItsRemittanceNamedInTheOrderItsFirstOrderEnded)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Nacional("87654321X", "000000150000", "00491500040000000003", "ANA LOPEZ", "1");
    l << Nacional("12345678Z", "000000002550", "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000162550", "00000003", "0000000014");
    l << Operacion("56");
    l << Nacional("87654321X", "000000100000", "00491500040000000003", "ANA LOPEZ", "1");
    l << Nacional("12345678Z", "000000000700", "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000100700", "00000002", "0000000010");
    l << Total("0962", "000000263250", "00000005", "0000000029");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Remesas(), (QStringList{"R 1", "R1 4", "R2 4", "R3 1"}));
    EXPECT_EQ(Ordenes(), (QStringList{"R 10000 1 12345678Z", "R1 150000 1 87654321X", "R 2550 1 12345678Z",
                                      "R2 100000 1 87654321X", "R3 700 1 12345678Z"}));
    EXPECT_EQ(Incidencias(), (QStringList{kAviso, "Se ha creado la remesa R1 del tipo Nóminas nacionales",
                                          "Se ha creado la remesa R2 del tipo Nóminas nacionales",
                                          "Se ha creado la remesa R3 del tipo Transferencias nacionales"}));
}

// The 04 record's first reference tells cross-border cheques from transfers; the reader
// keeps its first twelve characters ("TRANSFERENCI").
TEST_F(PruebaLector, TheOperationHeaderMakesCrossBorderOrdersChequesOrTransfers)
{
    const struct {
        const char *referencia;
        const char *remesas;
    } casos[] = {{"CHEQUES", "R 6"}, {"TRANSFERENCIAS", "R 2"}};
    for (const auto &c : casos) {
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
        imp = std::make_unique<CExportImport>(&ventana);
        Lineas l = Cabecera();
        l << Operacion("60", QString::fromLatin1(c.referencia), QStringLiteral("0001"));
        l << Registro("0660", "033", "B98765432").En(32, QStringLiteral("FR76300060000112345678901897"));
        l << Registro("0660", "034", "B98765432").En(32, QStringLiteral("0000000500003FR      BNPAFRPP"));
        l << Registro("0660", "035", "B98765432").En(32, QStringLiteral("DUPONT SARL"));
        l << Total("0860", "000000050000", "00000001", "0000000005");
        l << Total("0962", "000000050000", "00000001", "0000000010");
        ASSERT_TRUE(Importar(l));
        EXPECT_EQ(Remesas(), QStringList{QString::fromLatin1(c.remesas)}) << c.referencia;
        EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Referencia12 FROM Remesas")).toString(),
                  QString::fromLatin1(c.referencia).left(12))
            << c.referencia;
    }
}

// A promissory note with "-" at 66 is negative, in the order and in the group's sum.
TEST_F(PruebaLector, SignedPromissoryNotes)
{
    Lineas l = Cabecera();
    l << Operacion("58");
    l << Pagare("12345678Z", "000000000500", '-', "150708", "JUAN PEREZ");
    l << Pagare("12345678Z", "000000001000", ' ', "150708", "JUAN PEREZ");
    l << Total("0858", "000000000500", "00000002", "0000000012");
    l << Total("0962", "000000000500", "00000002", "0000000017");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Ordenes(), (QStringList{"R -500 1 12345678Z", "R 1000 1 12345678Z"}));
    EXPECT_EQ(Incidencias(), QStringList{"Se ha creado la remesa R del tipo Pagarés nacionales"});
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT group_concat(FechaVto || ' ' || FechaTalon) FROM Ordenes")),
              QStringLiteral("2008-07-15 2008-07-15,2008-07-15 2008-07-15"));
}

// A second 011 after one 010 ends the order and begins one that has no first record, so
// no amount, account, concept or charges; its sequence is wrong.
TEST_F(PruebaLector, ARepeatedRecordBeginsAnOrderWithoutAmount)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Registro("0656", "010", "12345678Z").En(32, QStringLiteral("000000010000210000010500000000011" "91"));
    l << Registro("0656", "011", "12345678Z").En(32, QStringLiteral("JUAN PEREZ"));
    l << Registro("0656", "011", "87654321X").En(32, QStringLiteral("ANA LOPEZ"));
    l << Total("0856", "000000010000", "00000001", "0000000005");
    l << Total("0962", "000000010000", "00000001", "0000000010");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Ordenes(), (QStringList{"R 10000 1 12345678Z", "R 0 3 87654321X"}));
    EXPECT_EQ(Incidencias(),
              (QStringList{kAviso, "Error en secuencia en la linea Nº : 8",
                           "Error en el documento nº 2 - Falta especificar el País de la cuenta del Beneficiario.",
                           "Error en el documento nº 2 - El importe es 0",
                           "Error en el documento nº 2 - El concepto del pago es erróneo, se ha generado el pago como "
                           "Transferencia.",
                           "Error en el documento nº 2 - El valor de Gasto es erróneo, se ha modificado por 'a cuenta "
                           "del ordenante'."}));
}

// A 010 whose operation code is not national has no product type: nothing of it is read
// or stored, nothing is reported, and its amount still counts in the group's total.
TEST_F(PruebaLector, AnOrderWithoutProductTypeIsDroppedInSilence)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Registro("0660", "010", "87654321X").En(32, QStringLiteral("000000002550004915000400000000031" "91"));
    l << Registro("0660", "011", "87654321X").En(32, QStringLiteral("ANA LOPEZ"));
    l << Total("0856", "000000012550", "00000002", "0000000008");
    l << Total("0962", "000000012550", "00000002", "0000000013");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Ordenes(), QStringList{"R 10000 1 12345678Z"});
    EXPECT_EQ(Incidencias(), QStringList{kAviso});
}

TEST_F(PruebaLector, ThreeOrdersOfOneKeyAreTwoRepeats)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    for (const char *importe : {"000000000100", "000000000200", "000000000300"})
        l << Nacional("12345678Z", importe, "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000000600", "00000003", "0000000014");
    l << Total("0962", "000000000600", "00000003", "0000000019");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Etiqueta("LblBeneficiariosRepetidos"), QStringLiteral("2"));
    EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("3"));
    EXPECT_EQ(Etiqueta("LblOrdenanteImp"), QStringLiteral("1"));
    EXPECT_EQ(Etiqueta("LblOrdenanteRepetido"), QStringLiteral("0"));
}

// A blank key is taken again at every record read, and the empty key always counts as met.
TEST_F(PruebaLector, ABlankKeyCountsAsMetAtEveryRecord)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("", "000000000100", "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000000100", "00000001", "0000000006");
    l << Total("0962", "000000000100", "00000001", "0000000011");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Etiqueta("LblBeneficiariosRepetidos"), QStringLiteral("4"));
}

// Without the payroll right each payroll order is reported by its number in the file and
// dropped; its amount still counts, so the totals hold.
TEST_F(PruebaLector, PaymentsTheUserMayNotImportAreReportedAndDropped)
{
    gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Permisos = '0011110000111111' WHERE IdUsuario = ?"), false,
                        {qint64(usuario)});
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Nacional("87654321X", "000000002550", "00491500040000000003", "ANA LOPEZ");
    l << Nacional("87654321X", "000000150000", "00491500040000000003", "ANA LOPEZ", "1");
    l << Nacional("12345678Z", "000000100000", "21000001050000000001", "JUAN PEREZ", "1");
    l << Total("0856", "000000262550", "00000004", "0000000018");
    l << Total("0962", "000000262550", "00000004", "0000000023");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Remesas(), QStringList{"R 1"});
    EXPECT_EQ(Ordenes(), (QStringList{"R 10000 1 12345678Z", "R 2550 1 87654321X"}));
    EXPECT_EQ(Incidencias(), (QStringList{kAviso, "El Pago 3 no se importará porque el usuario no tiene permisos",
                                          "El Pago 4 no se importará porque el usuario no tiene permisos"}));
}

} // namespace
