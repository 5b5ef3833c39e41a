// The bank-file reader on damaged files, one small file per row: the incident each
// damage brings, where it stands among the others, and what is stored all the same.
#include "FicheroBanco.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Banco;

const QString kAviso = QStringLiteral("Se ha creado la remesa R del tipo Transferencias nacionales");
const QString kTotales = QStringLiteral("Los datos validación de totales son incorrectos");
const QStringList kDosOrdenes{QStringLiteral("R 10000 1 12345678Z"), QStringLiteral("R 2550 1 87654321X")};

struct CasoDano {
    const char *nombre;
    std::function<void(Lineas &)> dano;
    QStringList incidencias;
    QStringList ordenes;
};
void PrintTo(const CasoDano &c, std::ostream *os) { *os << c.nombre; }

class Danos : public PruebaLector, public ::testing::WithParamInterface<CasoDano> {};

TEST_P(Danos, IncidentAndWhatIsStored)
{
    Lineas l = Base();
    GetParam().dano(l);
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Incidencias(), GetParam().incidencias);
    EXPECT_EQ(Ordenes(), GetParam().ordenes);
}

const CasoDano kDanos[] = {
    {"Intact", [](Lineas &) {}, {kAviso}, kDosOrdenes},
    {"BlankLineInTheGroup",
     [](Lineas &l) {
         l.insert(5, QByteArray());
         l.last() = Total("0962", "000000012550", "00000002", "0000000016");
     },
     {QStringLiteral("La linea 6 es una linea en blanco"), kAviso, kTotales}, kDosOrdenes},
    {"LineOfBlanksIsOfUnknownKind",
     [](Lineas &l) {
         l.insert(5, QByteArray(72, ' '));
         l[14] = Total("0856", "000000012550", "00000002", "0000000011");
         l.last() = Total("0962", "000000012550", "00000002", "0000000016");
     },
     {QStringLiteral("Error en Linea Nº : 6 Error en la línea"), kAviso}, kDosOrdenes},
    {"DataNumber022",
     [](Lineas &l) {
         l.insert(6, Registro("0656", "022", "12345678Z").En(32, QStringLiteral("000000099999")));
         l[14] = Total("0856", "000000012550", "00000002", "0000000011");
         l.last() = Total("0962", "000000012550", "00000002", "0000000016");
     },
     {QStringLiteral("Error en Linea Nº : 7 Error en la línea"), kAviso}, kDosOrdenes},
    // The account number, charges, concept and indicator are cut off: the account and
    // order checks report them.
    {"ShortFirstRecord",
     [](Lineas &l) { l[5].truncate(60); },
     {QStringLiteral("La longitud del registro es incorrecta"), kAviso,
      QStringLiteral("Error en el documento nº 1 - La Cuenta del Beneficiario no es válida."),
      QStringLiteral("Error en el documento nº 1 - La Cuenta del Beneficiario no es válida."),
      QStringLiteral("Error en el documento nº 1 - Falta especificar Orden de Abono Directo para la cuenta del "
                     "Beneficiario."),
      QStringLiteral("Error en el documento nº 1 - El concepto del pago es erróneo, se ha generado el pago como "
                     "Transferencia."),
      QStringLiteral("Error en el documento nº 1 - El valor de Gasto es erróneo, se ha modificado por 'a cuenta del "
                     "ordenante'.")},
     {QStringLiteral("R 10000 3 12345678Z"), QStringLiteral("R 2550 1 87654321X")}},
    // The party is refused for its name only: its address was read.
    {"HeaderWithout002",
     [](Lineas &l) {
         l.removeAt(1);
         l.last() = Total("0962", "000000012550", "00000002", "0000000014");
     },
     {QStringLiteral("Error en secuencia en la linea Nº : 2"),
      QStringLiteral("Error en el ordenante nº 1 -  Falta el Nombre de Ordenante"), kAviso},
     kDosOrdenes},
    {"FileTotalCountOffByOne",
     [](Lineas &l) { l.last() = Total("0962", "000000012550", "00000002", "0000000014"); }, {kAviso, kTotales},
     kDosOrdenes},
    {"GroupAmountOffByOneCent",
     [](Lineas &l) { l[13] = Total("0856", "000000012551", "00000002", "0000000010"); }, {kAviso, kTotales},
     kDosOrdenes},
    {"NoFileTotal", [](Lineas &l) { l.removeLast(); }, {kAviso, QStringLiteral(" Falta Linea de Totales ")},
     kDosOrdenes},
    // The first order still pending at the end of the file: saved, then the missing total.
    {"NoTotalsAtAll",
     [](Lineas &l) {
         l.removeLast();
         l.removeLast();
     },
     {kAviso, QStringLiteral(" Falta Linea de Totales ")}, kDosOrdenes},
};
INSTANTIATE_TEST_SUITE_P(Lector, Danos, ::testing::ValuesIn(kDanos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// A group without its 08: its last order stays pending over the next 04 and goes to a
// remittance of the next group.
TEST_F(PruebaLector, GroupWithoutTotalGivesItsLastOrderToTheNextGroup)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Nacional("87654321X", "000000002550", "00491500040000000003", "ANA LOPEZ");
    l << Operacion("56");
    l << Nacional("12345678Z", "000000000700", "21000001050000000001", "JUAN PEREZ");
    // The second group counts its own lines; its orders and sum still hold the first group's.
    l << Total("0856", "000000013250", "00000003", "0000000006");
    l << Total("0962", "000000013250", "00000003", "0000000020");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(Incidencias(), (QStringList{kAviso, QStringLiteral("Se ha creado la remesa R1 del tipo Transferencias nacionales"),
                                          QStringLiteral("Error en secuencia en la linea Nº : 14")}));
    EXPECT_EQ(Ordenes(), (QStringList{QStringLiteral("R 10000 1 12345678Z"), QStringLiteral("R1 2550 1 87654321X"),
                                      QStringLiteral("R1 700 1 12345678Z")}));
}

// Line ends: CR LF, LF alone and CR alone read the same file; the last line needs none.
TEST_F(PruebaLector, AnyLineEndReadsTheSameFile)
{
    for (const QByteArray &fin : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n")}) {
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
        QByteArray datos = Unir(Base(), fin);
        datos.chop(fin.size());
        imp = std::make_unique<CExportImport>(&ventana);
        ASSERT_TRUE(Importar(datos));
        EXPECT_EQ(Incidencias(), QStringList{kAviso}) << fin.toHex().toStdString();
        EXPECT_EQ(Ordenes(), kDosOrdenes) << fin.toHex().toStdString();
        // The error file has CR LF whatever the imported file had.
        EXPECT_TRUE(Leer(dir.filePath(QStringLiteral("in/lote.err"))).contains("FINALIZADA **\r\n\r\n"));
    }
}

// A control byte read from the file (NUL, TAB, DEL, SUB, ...) is stored as a blank, in
// every text a run stores, by the full import and by the beneficiaries-only one; at either
// end of a field it is trimmed with the blanks.
TEST_F(PruebaLector, ControlBytesAreStoredAsBlanks)
{
    // Byte b at position pos (from 1) of line n of the base file.
    struct Byte {
        int linea;
        int pos;
        char b;
    };
    const struct {
        const char *nombre;
        QList<Byte> bytes;
        const char *consulta;
        QStringList guardado;
        bool tambienBeneficiarios; // the beneficiaries-only import stores it too
    } casos[] = {
        // JUAN PEREZ stands at 32-41 of the 011 of line 7.
        {"a tab inside a name", {{7, 36, '\t'}}, "SELECT Nombre FROM Beneficiarios WHERE CifBeneficiario = '12345678Z'",
         {"JUAN PEREZ"}, true},
        {"a NUL after a name", {{7, 42, '\0'}}, "SELECT Nombre FROM Beneficiarios WHERE CifBeneficiario = '12345678Z'",
         {"JUAN PEREZ"}, true},
        // CALLE SOL 1 at 32-42 of the 012 of line 8.
        {"DEL and SUB inside an address", {{8, 37, '\x7f'}, {8, 41, '\x1a'}},
         "SELECT Plaza FROM Beneficiarios WHERE CifBeneficiario = '12345678Z'", {"CALLE SOL 1"}, true},
        // The key 12345678Z at 17-25 of the 010 of line 6.
        {"a tab after the key", {{6, 26, '\t'}}, "SELECT CifBeneficiario, TipoPersona FROM Beneficiarios ORDER BY 1",
         {"12345678Z|N", "87654321X|N"}, true},
        // ACME SA at 32-38 of the 002 of line 2.
        {"an escape in the ordering party's name", {{2, 36, '\x1b'}}, "SELECT Nombre FROM Ordenantes", {"ACME SA"},
         false},
        // REF12 at 32-36 of the 04 of line 5.
        {"a unit separator in a remittance's reference", {{5, 34, '\x1f'}},
         "SELECT rtrim(Referencia12) FROM Remesas", {"RE 12"}, false},
    };
    for (const auto &c : casos) {
        for (const bool beneficiarios : {false, true}) {
            if (beneficiarios && !c.tambienBeneficiarios)
                continue;
            SCOPED_TRACE(std::string(c.nombre) + (beneficiarios ? " (beneficiaries only)" : ""));
            for (const char *t : {"Ordenes", "Remesas", "Cuentas_Beneficiario", "Beneficiarios",
                                  "Cuentas_Ordenantes_Usuarios", "Cuentas_Ordenantes", "Ordenantes", "LogImportaciones"})
                gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
            Lineas l = Base();
            for (const Byte &b : c.bytes)
                l[b.linea - 1][b.pos - 1] = b.b;
            imp = std::make_unique<CExportImport>(&ventana);
            if (beneficiarios) {
                ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
                Escribir(ruta, Unir(l));
                imp->Importacion_Benef(ruta, &ventana);
            } else {
                ASSERT_TRUE(Importar(l));
            }
            QStringList filas;
            for (const Coleccion &f : gConexion().Consultar(QString::fromLatin1(c.consulta))) {
                QStringList v;
                for (int i = 0; i < f.Count(); ++i)
                    v << f.Valor(i).toString();
                filas << v.join(u'|');
            }
            EXPECT_EQ(filas, c.guardado);
        }
    }
}

} // namespace
