// The beneficiaries and accounts a run has stored are not written again when the same
// record comes back; whatever the sequence of records, the rows end as the store alone
// would have left them.
#include "support/BaseDatosPrueba.h"

#include "bankimport/RegistrosGuardados.h"
#include "core/Coleccion.h"
#include "core/cConexion.h"

#include <QStringList>

#include <ostream>

#include <gtest/gtest.h>

namespace {

// A beneficiary record as the pipelines build it.
Coleccion Beneficiario(const QString &clave, const QString &nombre)
{
    return Coleccion{{QStringLiteral("CifBeneficiario"), clave},
                     {QStringLiteral("TipoPersona"), QStringLiteral("F")},
                     {QStringLiteral("Nombre"), nombre},
                     {QStringLiteral("Plaza"), QStringLiteral("CALLE MAYOR 1")},
                     {QStringLiteral("CP"), QStringLiteral("28013")},
                     {QStringLiteral("Telefono"), QString()},
                     {QStringLiteral("Localidad"), QStringLiteral("MADRID")},
                     {QStringLiteral("Iso"), QStringLiteral("ES")},
                     {QStringLiteral("Cuenta"), QStringLiteral("ES7621000001190000000001")},
                     {QStringLiteral("Email"), QString()},
                     {QStringLiteral("Pais"), QStringLiteral("ES")},
                     {QStringLiteral("Identificacion"), QString()},
                     {QStringLiteral("Provincia"), QString()},
                     {QStringLiteral("Swift"), QString()}};
}

Coleccion Cuenta(const QString &cuenta, const QString &swift)
{
    Coleccion c = Beneficiario(QStringLiteral("X00000001"), QStringLiteral("UNO"));
    c.Add(QStringLiteral("Cuenta"), cuenta);
    c.Add(QStringLiteral("Swift"), swift);
    c.Add(QStringLiteral("AbonoDirecto"), QStringLiteral("1"));
    return c;
}

QStringList Columna(const QString &sql)
{
    QStringList valores;
    for (const Coleccion &f : gConexion().Consultar(sql))
        valores << f.Valor(0).toString();
    return valores;
}

class RegistrosGuardadosTest : public PruebaConBD {};

struct CasoBeneficiarios {
    const char *nombre;
    // Stored in this order: key and name of each record.
    QList<QPair<QString, QString>> registros;
    // The names of the rows afterwards, by id.
    QStringList nombres;
};

void PrintTo(const CasoBeneficiarios &c, std::ostream *os) { *os << c.nombre; }

class BeneficiariosGuardados : public RegistrosGuardadosTest,
                               public ::testing::WithParamInterface<CasoBeneficiarios> {};

TEST_P(BeneficiariosGuardados, RowsEndAsTheStoreAloneLeavesThem)
{
    RegistrosGuardados guardados;
    for (const auto &[clave, nombre] : GetParam().registros)
        guardados.Beneficiario(Beneficiario(clave, nombre));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM Beneficiarios ORDER BY IdBeneficiario")), GetParam().nombres);
}

INSTANTIATE_TEST_SUITE_P(
    Secuencias, BeneficiariosGuardados,
    ::testing::Values(
        CasoBeneficiarios{"TheSameRecordTwiceIsOneRow", {{"X00000001", "UNO"}, {"X00000001", "UNO"}}, {"UNO"}},
        // The store finds the row of another case of the same key: the record met first
        // must be written again after it.
        CasoBeneficiarios{"AnotherCaseOfTheKeyChangesTheRowInBetween",
                          {{"X00000001", "UNO"}, {"x00000001", "OTRO"}, {"X00000001", "UNO"}},
                          {"UNO"}},
        // Final sigma and sigma are the same letter to the store's collation.
        CasoBeneficiarios{"AFinalSigmaIsTheSameKeyAsASigma",
                          {{QStringLiteral("BΣ1"), "UNO"}, {QStringLiteral("bς1"), "OTRO"}, {QStringLiteral("BΣ1"), "UNO"}},
                          {"UNO"}},
        CasoBeneficiarios{"BlanksAroundTheKeyFindTheSameRow",
                          {{"X00000001", "UNO"}, {" X00000001 ", "OTRO"}, {"X00000001", "UNO"}},
                          {"UNO"}},
        CasoBeneficiarios{"AKeyWithABarIsTheKeyWithASlash",
                          {{"X1/2", "UNO"}, {"X1|2", "OTRO"}, {"X1/2", "UNO"}},
                          {"UNO"}}),
    [](const ::testing::TestParamInfo<CasoBeneficiarios> &i) { return std::string(i.param.nombre); });

TEST_F(RegistrosGuardadosTest, ABeneficiaryWithoutKeyTakesItsIdAsKeyAndAKeyOfThatIdReachesItToo)
{
    RegistrosGuardados guardados;
    const qint64 primero = guardados.Beneficiario(Beneficiario(QStringLiteral("X00000001"), QStringLiteral("UNO")));
    // The next row's id, given as the key of a record stored before that row exists.
    const QString siguiente = QString::number(primero + 2);
    guardados.Beneficiario(Beneficiario(siguiente, QStringLiteral("DOS")));
    guardados.Beneficiario(Beneficiario(QString(), QStringLiteral("SIN CLAVE")));
    ASSERT_EQ(Columna(QStringLiteral("SELECT CifBeneficiario FROM Beneficiarios ORDER BY IdBeneficiario")),
              (QStringList{QStringLiteral("X00000001"), siguiente, siguiente}));
    // Both rows of that key are written, as the store writes every row of a key.
    guardados.Beneficiario(Beneficiario(siguiente, QStringLiteral("DOS")));
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM Beneficiarios ORDER BY IdBeneficiario")),
              (QStringList{"UNO", "DOS", "DOS"}));
}

TEST_F(RegistrosGuardadosTest, AnAccountOfAnotherCaseInBetweenIsWrittenAgain)
{
    RegistrosGuardados guardados;
    const qint64 id = guardados.Beneficiario(Beneficiario(QStringLiteral("X00000001"), QStringLiteral("UNO")));
    const qint64 cuenta = guardados.Cuenta(Cuenta(QStringLiteral("FR76ABCD"), QStringLiteral("AAAAFRPP")), id);
    EXPECT_EQ(guardados.Cuenta(Cuenta(QStringLiteral("fr76abcd"), QStringLiteral("BBBBFRPP")), id), cuenta);
    EXPECT_EQ(guardados.Cuenta(Cuenta(QStringLiteral("FR76ABCD"), QStringLiteral("AAAAFRPP")), id), cuenta);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Cuenta || ' ' || Swift FROM Cuentas_Beneficiario")),
              QStringList{"FR76ABCD AAAAFRPP"});
}

TEST_F(RegistrosGuardadosTest, ForgottenRecordsAreWrittenAgain)
{
    RegistrosGuardados guardados;
    const qint64 id = guardados.Beneficiario(Beneficiario(QStringLiteral("X00000001"), QStringLiteral("UNO")));
    guardados.Cuenta(Cuenta(QStringLiteral("FR76ABCD"), QStringLiteral("AAAAFRPP")), id);
    // As a savepoint rolled back would leave them.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Nombre = 'DESHECHO'"));
    gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET Swift = 'DESHECHO'"));
    guardados.Olvidar();
    guardados.Beneficiario(Beneficiario(QStringLiteral("X00000001"), QStringLiteral("UNO")));
    guardados.Cuenta(Cuenta(QStringLiteral("FR76ABCD"), QStringLiteral("AAAAFRPP")), id);
    EXPECT_EQ(Columna(QStringLiteral("SELECT Nombre FROM Beneficiarios")), QStringList{"UNO"});
    EXPECT_EQ(Columna(QStringLiteral("SELECT Swift FROM Cuentas_Beneficiario")), QStringList{"AAAAFRPP"});
}

} // namespace
