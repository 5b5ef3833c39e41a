// The beneficiaries report, from the laid-out pages that reach the preview: one line per
// account with key, name and address on the first only, "-" without account, the address
// forms, both orderings, and beneficiaries that share a key.
#include "ComunInformes.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "reports/CInformes.h"

namespace {

class InformeBeneficiarios : public PruebaInformes {
protected:
    // A beneficiary with these accounts; returns its IdBeneficiario.
    static qint64 Beneficiario(const QString &cif, const QString &nombre, const QVariant &plaza, const QVariant &pais,
                               const QStringList &cuentas)
    {
        // An empty QVariant binds NULL, which is how the tests leave out a plaza or a country.
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, Pais)"
                                           " VALUES (?, ?, ?, ?)"),
                            false, {cif, nombre, plaza, pais});
        // Read straight after the insert, UltimoId gives the new beneficiary's key, which the
        // account rows reference.
        const qint64 id = gConexion().UltimoId();
        for (const QString &c : cuentas)
            gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta) VALUES (?, ?)"),
                                false, {id, c});
        return id;
    }
    InformeMaquetado Informe(int orden)
    {
        // A return of 0 marks success. Mostrado then hands back the report that reached the
        // preview double.
        EXPECT_EQ(CInformes().InfBeneficiariosActRpt(orden), 0);
        return Mostrado();
    }
    // "key|name|address|account" of every line.
    static QStringList Lineas(const InformeMaquetado &m)
    {
        // The key column sets the line count. The other columns use value(i), so a shorter list
        // yields empty strings instead of going out of range.
        const QStringList claves = Textos(m, "Field11"), nombres = Textos(m, "Field10"),
                          direcciones = Textos(m, "Field12"), cuentas = Textos(m, "Field13");
        QStringList r;
        for (int i = 0; i < claves.size(); ++i)
            r << QStringList{claves[i], nombres.value(i), direcciones.value(i), cuentas.value(i)}.join(u'|');
        return r;
    }
    void SetUp() override
    {
        PruebaInformes::SetUp();
        // Registers FR so its name can be printed. ZZ is never inserted, which is why B4 prints no
        // country.
        Generador::InsertarPais(QStringLiteral("FR"), QStringLiteral("Francia"), true);
    }
};

TEST_F(InformeBeneficiarios, OneLinePerAccountWithKeyNameAndAddressOnTheFirstOnly)
{
    Beneficiario(QStringLiteral("B1"), QStringLiteral("ANA"), QStringLiteral("Madrid"), QStringLiteral("FR"),
                 {QStringLiteral("ES9121000418450200051332"), QStringLiteral("FR7630006000011234567890189"),
                  QStringLiteral("00491500050512345678")});
    Beneficiario(QStringLiteral("B2"), QStringLiteral("LUIS"), QStringLiteral("Madrid"), QVariant(), {});
    Beneficiario(QStringLiteral("B3"), QStringLiteral("EVA"), QVariant(), QStringLiteral("FR"), {});
    // A country code the table does not know prints no country.
    Beneficiario(QStringLiteral("B4"), QStringLiteral("PIO"), QStringLiteral("Lugo"), QStringLiteral("ZZ"), {});
    const InformeMaquetado m = Informe(0);
    // Accounts print in groups of four joined by "·": the 20-character one becomes five groups and
    // the 27-character one ends in a group of three. The address is "plaza - country", so a
    // missing country leaves "Madrid " and a missing plaza leaves " - Francia".
    EXPECT_EQ(Lineas(m), (QStringList{
                             "B1|ANA|Madrid - Francia|ES91·2100·0418·4502·0005·1332",
                             "|||FR76·3000·6000·0112·3456·7890·189",
                             "|||0049·1500·0505·1234·5678",
                             "B2|LUIS|Madrid |-",
                             "B3|EVA| - Francia|-",
                             "B4|PIO|Lugo |-",
                         }));
    EXPECT_EQ(m.titulo, QStringLiteral("Lirvane: Informe de Beneficiarios"));
    EXPECT_EQ(Textos(m, "lblFenwa"), QStringList{"Lirvane: Informe de Beneficiarios"});
    EXPECT_EQ(Textos(m, "lblIdBeneficiario"), QStringList{"Clave/C.I.F"});
    EXPECT_EQ(Textos(m, "lblNombre"), QStringList{"Nombre Beneficiario"});
    EXPECT_EQ(Textos(m, "lblDireccion"), QStringList{"Domicilio"});
    EXPECT_EQ(Textos(m, "lblProvincia"), QStringList{"Cuenta"});
    EXPECT_EQ(Textos(m, "lblDate"), QStringList{"14/12/2001"});
    EXPECT_EQ(Textos(m, "lblde"), QStringList{"de"});
    EXPECT_EQ(Textos(m, "fldPagX"), QStringList{"1"});
    EXPECT_EQ(Textos(m, "fldPagY"), QStringList{"1"});
}

TEST_F(InformeBeneficiarios, ByKeyOrByNameTheSameNameGoingByKeyAndEachRequestAfresh)
{
    Beneficiario(QStringLiteral("C3"), QStringLiteral("BEA"), QStringLiteral("Vigo"), QVariant(),
                 {QStringLiteral("1111"), QStringLiteral("2222")});
    Beneficiario(QStringLiteral("A1"), QStringLiteral("ZOE"), QStringLiteral("Lugo"), QVariant(), {});
    Beneficiario(QStringLiteral("B2"), QStringLiteral("BEA"), QStringLiteral("Soria"), QVariant(), {});
    // By key the order is A1, B2, C3. By name the two BEA come first, B2 before C3 by key, then
    // ZOE. C3's second account stays a continuation line in both.
    const QStringList porClave = {"A1|ZOE|Lugo |-", "B2|BEA|Soria |-", "C3|BEA|Vigo |1111", "|||2222"};
    const QStringList porNombre = {"B2|BEA|Soria |-", "C3|BEA|Vigo |1111", "|||2222", "A1|ZOE|Lugo |-"};
    EXPECT_EQ(Lineas(Informe(0)), porClave);
    EXPECT_EQ(Lineas(Informe(1)), porNombre);
    // A third request by key matches the first, so the by-name ordering does not stick to the
    // report.
    EXPECT_EQ(Lineas(Informe(0)), porClave);
}

TEST_F(InformeBeneficiarios, BeneficiariesSharingAKeyOrWithoutOneEachPrintTheirOwnFirstLine)
{
    Beneficiario(QStringLiteral("X1"), QStringLiteral("ANA"), QStringLiteral("Vigo"), QVariant(),
                 {QStringLiteral("1111")});
    Beneficiario(QStringLiteral("X1"), QStringLiteral("ANA"), QStringLiteral("Lugo"), QVariant(),
                 {QStringLiteral("2222")});
    Beneficiario(QString(), QStringLiteral("LUIS"), QStringLiteral("Soria"), QVariant(), {QStringLiteral("3333")});
    Beneficiario(QString(), QStringLiteral("LUIS"), QStringLiteral("Teruel"), QVariant(), {QStringLiteral("4444")});
    // Two X1 beneficiaries and two keyless LUIS are not merged: each prints its own first line
    // with name and address, and the keyless ones show an empty key.
    EXPECT_EQ(Lineas(Informe(1)), (QStringList{"X1|ANA|Vigo |1111", "X1|ANA|Lugo |2222", "|LUIS|Soria |3333",
                                               "|LUIS|Teruel |4444"}));
}

TEST_F(InformeBeneficiarios, AFailureComesUnderTheReportsSource)
{
    // Renaming Paises breaks the report's query. The error comes out with the method name between
    // blanks as its origin, and nothing is shown.
    gConexion().Execute(QStringLiteral("ALTER TABLE Paises RENAME TO Fuera"));
    try {
        CInformes().InfBeneficiariosActRpt(0);
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral(" CInformes.InfBeneficiariosActRpt "));
    }
    EXPECT_TRUE(Dobles::VistaPreviaDoble().mostrados.isEmpty());
}

} // namespace
