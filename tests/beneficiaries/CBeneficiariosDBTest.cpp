// Queries, lookups and deletes of CBeneficiariosDB on the shared fixture.
#include "ComunBeneficiarios.h"

#include "beneficiaries/CBeneficiariosDB.h"
#include "core/ErrorApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Base for the DB tests: a new CBeneficiariosDB per test on the shared beneficiary data.
class BeneficiariosDB : public PruebaBeneficiarios {
protected:
    CBeneficiariosDB db;
};

// ---------------------------------------------------------------- codes and lookups

struct CasoCodigo {
    // Used as the test-name suffix through the instantiation lambda.
    const char *nombre;
    QString guardado;  // the code as the window writer is given it
    QString enTabla;   // as stored
    QString buscado;   // as a caller looks it up
};

// Parameterised over CasoCodigo. Each case writes one beneficiary and then looks it up by another
// spelling.
class CodigosGuardadosYEncontrados : public PruebaBeneficiarios, public ::testing::WithParamInterface<CasoCodigo> {};

TEST_P(CodigosGuardadosYEncontrados, ElEscritorDeVentanaGuardaYLasConsultasEncuentran)
{
    const CasoCodigo &c = GetParam();
    CBeneficiariosDB db;
    // No CodBeneficiario is given, so the window writer inserts a new row.
    db.UpdateBeneficiario(Coleccion{{"CifBeneficiario", c.guardado}, {"Nombre", "N"}, {"Plaza", "P"},
                                    {"Provincia", ""}, {"CP", ""}, {"Localidad", ""}, {"Telefono", ""},
                                    {"Email", ""}, {"Identificacion", ""}, {"Pais", "ES"}});
    // The highest id is taken as the row just written.
    const qint64 id = Contar("SELECT max(IdBeneficiario) FROM Beneficiarios");
    // Checks the stored form first; then every lookup by the searched form must reach that same
    // row.
    EXPECT_EQ(Fila("SELECT CifBeneficiario FROM Beneficiarios WHERE IdBeneficiario = ?", {id}).Texto("CifBeneficiario"),
              c.enTabla);
    EXPECT_EQ(db.ObtieneIdBeneficiario(c.buscado), Ids(id));
    EXPECT_TRUE(db.blnExisteBeneficiario(c.buscado));
    const auto filas = db.rsGetBeneficiarios(Coleccion{{"CifBeneficiario", c.buscado}});
    ASSERT_TRUE(filas.has_value());
    ASSERT_EQ(filas->size(), 1);
    EXPECT_EQ(filas->first().Item("CodBeneficiario").toLongLong(), id);
    EXPECT_EQ(db.rsGetCifBeneficiario(Ids(id)).first().Texto("CifBeneficiario"), c.enTabla);
}

// Cases: "|" is stored as "/" and is found by either form; surrounding blanks are trimmed both on
// store and on lookup (" PAD" finds "PAD"); letter case is ignored even for ñ and ú.
INSTANTIATE_TEST_SUITE_P(
    Beneficiarios, CodigosGuardadosYEncontrados,
    ::testing::Values(CasoCodigo{"Apostrofo", "D'ARCY", "D'ARCY", "D'ARCY"},
                      CasoCodigo{"BarraComoBarraInclinada", "A|B", "A/B", "A|B"},
                      CasoCodigo{"BarraBuscadaPorSuSustituta", "C|D", "C/D", "C/D"},
                      CasoCodigo{"ConBlancosAlrededor", "  PAD  ", "PAD", " PAD"},
                      CasoCodigo{"MinusculasYMayusculas", "ñandú", "ñandú", "ÑANDÚ"}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(BeneficiariosDB, CodigoDesconocidoDaCeroYNoExiste)
{
    // An unknown code gives id "0" and a result that is present but empty.
    EXPECT_EQ(db.ObtieneIdBeneficiario(QStringLiteral("NADIE")), "0");
    EXPECT_FALSE(db.blnExisteBeneficiario(QStringLiteral("NADIE")));
    const auto filas = db.rsGetBeneficiarios(Coleccion{{"CifBeneficiario", "NADIE"}});
    ASSERT_TRUE(filas.has_value());
    EXPECT_TRUE(filas->isEmpty());
    EXPECT_EQ(db.ObtieneIdBeneficiario(QStringLiteral("o'neil")), Ids(idA));
}

TEST_F(BeneficiariosDB, CodigoNuloOVacioYIdVacioNoConsultanNada)
{
    // A Null or empty code, and an empty id for the accounts query, give no result at all, which
    // differs from the empty list above.
    EXPECT_FALSE(db.rsGetBeneficiarios(Coleccion{{"CifBeneficiario", QVariant()}}).has_value());
    EXPECT_FALSE(db.rsGetBeneficiarios(Coleccion{{"CifBeneficiario", ""}}).has_value());
    EXPECT_FALSE(db.rsGetCuentasBeneficiario(QString()).has_value());
    // The first row's id and the second row's account text and country fix the order the rows come
    // in.
    const auto cuentas = db.rsGetCuentasBeneficiario(Ids(idB));
    ASSERT_TRUE(cuentas.has_value());
    ASSERT_EQ(cuentas->size(), 2);
    EXPECT_EQ(cuentas->at(0).Item("CodCuentaBeneficiario").toLongLong(), b1);
    EXPECT_EQ(cuentas->at(1).Texto("CuentaBeneficiario"), "ES9100490075412110505591");
    EXPECT_EQ(cuentas->at(1).Texto("PaisCuentaBeneficiario"), "ES");
}

// Any other member given an empty or non-numeric id fails as the malformed statement
// would have, under the connection's source, and touches nothing.
TEST_F(BeneficiariosDB, IdVacioONoNumericoEsUnError)
{
    struct Caso {
        const char *nombre;
        std::function<void()> llamada;
        const char *origen;
    };
    // Both an empty id and an id with trailing SQL text must fail instead of running.
    const QString malos[] = {QString(), QStringLiteral("12 OR 1=1")};
    for (const QString &id : malos) {
        // For rsGetCtasOADaNoBeneficiario, the bad value is the excluded account "x", while the
        // beneficiary id is valid.
        const Caso casos[] = {
            {"DeleteBeneficiario", [&] { db.DeleteBeneficiario(id); }, "CConexion.Execute"},
            {"DeleteCuenta", [&] { db.DeleteCuenta(id); }, "CConexion.Execute"},
            {"blnDeleteOrdenes", [&] { db.blnDeleteOrdenes(id); }, "CConexion.Execute"},
            {"blnTieneOrdenesBen", [&] { db.blnTieneOrdenesBen(id); }, "CConexion.openrecordset"},
            {"rsGetDatosCuenta", [&] { db.rsGetDatosCuenta(Coleccion{{"Cuenta", id}}); }, "CConexion.openrecordset"},
            {"ObtieneIdCuenta", [&] { db.ObtieneIdCuenta(id, QStringLiteral("X")); }, "CConexion.openrecordset"},
            {"rsGetCtasOADaNo", [&] { db.rsGetCtasOADaNoBeneficiario(Ids(idB), QStringLiteral("x")); },
             "CConexion.openrecordset"},
        };
        // A call that returns fails the case. The ErrorApp must carry 3075 and name the connection
        // member that ran it: Execute for deletes, openrecordset for reads.
        for (const Caso &c : casos) {
            try {
                c.llamada();
                ADD_FAILURE() << c.nombre << " '" << id.toStdString() << "' did not fail";
            } catch (const ErrorApp &e) {
                EXPECT_EQ(e.numero, 3075) << c.nombre;
                EXPECT_EQ(e.origen, c.origen) << c.nombre;
            }
        }
    }
    // Unchanged counts show that no statement ran.
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 4);
}

TEST_F(BeneficiariosDB, ProvinciasPorPrefijoPostal)
{
    // The provinces table is expected to hold 52 rows.
    EXPECT_EQ(Contar("SELECT count(*) FROM Provincias"), 52);
    const struct {
        const char *prefijo;
        const char *provincia;
    } casos[] = {{"28", "Madrid"}, {"01", "Álava"}, {"52", "Melilla"}, {"99", ""}, {"", ""}, {" 28 ", "Madrid"}};
    // The prefix is trimmed before lookup (" 28 " finds Madrid); an unknown or empty prefix gives
    // "".
    for (const auto &c : casos)
        EXPECT_EQ(db.strGetProvincia(QString::fromUtf8(c.prefijo)), QString::fromUtf8(c.provincia)) << c.prefijo;
}

TEST_F(BeneficiariosDB, PorNombreDireccionYPais)
{
    qint64 id = 0;
    // The name is matched ignoring case and the trailing blank, and the country ignoring case. The
    // matching id is written through the out-parameter.
    EXPECT_TRUE(db.blnExisteBeneficiarioPorNombreyDiryPais(QStringLiteral("ana o'neil "), QStringLiteral("C/ MAYOR 1"),
                                                           id, QStringLiteral("es")));
    EXPECT_EQ(id, idA);
    EXPECT_FALSE(db.blnExisteBeneficiarioPorNombreyDiryPais(QStringLiteral("ANA O'NEIL"), QStringLiteral("C/ MAYOR 1"),
                                                            id, QStringLiteral("FR")));
    // No match writes -1 into id.
    EXPECT_EQ(id, -1);
    // An empty address matches by name alone; a wrong address gives "".
    EXPECT_EQ(db.GetCIFBeneficiarioNombrePlaza(QStringLiteral("BETA SARL"), QString()), "B2");
    EXPECT_EQ(db.GetCIFBeneficiarioNombrePlaza(QStringLiteral("BETA SARL"), QStringLiteral("RUE DU SOL 2")), "B2");
    EXPECT_EQ(db.GetCIFBeneficiarioNombrePlaza(QStringLiteral("BETA SARL"), QStringLiteral("OTRA")), "");
}

TEST_F(BeneficiariosDB, PaisDelBeneficiario)
{
    // A beneficiary with a Null country gives "", as does an unknown id.
    const qint64 sinPais = Beneficiario("C3", "SIN PAIS", "X", QVariant());
    EXPECT_EQ(db.ObtienePaisBeneficiario(Ids(idB)), "FR");
    EXPECT_EQ(db.ObtienePaisBeneficiario(Ids(sinPais)), "");
    EXPECT_EQ(db.ObtienePaisBeneficiario(QStringLiteral("999")), "");
}

// ---------------------------------------------------------------- accounts

TEST_F(BeneficiariosDB, CuentasPorTextoYBeneficiario)
{
    // Gives idA a second account with the same text; the lookup returns the later id.
    const qint64 repetida = Cuenta(idA, "ES0012345678901234567890", "ES", "1", " ");
    Cuenta(idB, "FR7630006000011234567890189", "FR", " ", " ");
    const struct {
        const char *nombre;
        qint64 benef;
        const char *cuenta;
        qint64 id;
    } casos[] = {{"RepetidaDaLaUltima", idA, "ES0012345678901234567890", repetida},
                 {"ConBlancosYMinusculas", idA, " fr7630006000011234567890189 ", a1},
                 {"DeOtroBeneficiario", idA, "123456789", 0},
                 {"BeneficiarioSinCuentas", 999, "123456789", 0}};
    // Account text is trimmed and matched ignoring case, and only within the given beneficiary.
    for (const auto &c : casos)
        EXPECT_EQ(db.ObtieneIdCuenta(Ids(c.benef), QString::fromUtf8(c.cuenta)), c.id) << c.nombre;

    // Without a key, an account is searched across all beneficiaries; with a key, only that
    // beneficiary's accounts count, and the key is matched ignoring case.
    EXPECT_TRUE(db.blnExisteCuenta(QStringLiteral("123456789")));
    EXPECT_FALSE(db.blnExisteCuentaBeneficiario(QStringLiteral("123456789"), QStringLiteral("O'NEIL")));
    EXPECT_TRUE(db.blnExisteCuentaBeneficiario(QStringLiteral("123456789"), QStringLiteral("b2")));
    EXPECT_FALSE(db.blnExisteCuentaBeneficiario(QStringLiteral("123456789"), QStringLiteral("NADIE")));
    EXPECT_FALSE(db.blnExisteCuenta(QStringLiteral("999")));

    // The "Cuenta" entry holds the account id, not its text.
    const QList<Coleccion> datos = db.rsGetDatosCuenta(Coleccion{{"Cuenta", Ids(b1)}});
    ASSERT_EQ(datos.size(), 1);
    EXPECT_EQ(datos[0].Texto("DirSwift"), "CHASUS33");
    EXPECT_EQ(datos[0].Texto("AbonoDirecto"), "2");
    EXPECT_EQ(datos[0].Texto("PaisCuentaBeneficiario"), "US");
    EXPECT_EQ(datos[0].Item("CodBeneficiario").toLongLong(), idB);
}

TEST_F(BeneficiariosDB, CuentasSinOrdenDeAbono)
{
    // Adds a second account flagged "2" for idB. Excluding one id lowers the count from 2 to 1.
    Cuenta(idB, "OTRA", "US", "2", " ");
    // These queries return a single row whose NumReg holds the count.
    const auto num = [](const QList<Coleccion> &f) { return f.first().Item("NumReg").toLongLong(); };
    EXPECT_EQ(num(db.rsGetCtasOADaNoBeneficiario(Ids(idB))), 2);
    EXPECT_EQ(num(db.rsGetCtasOADaNoBeneficiario(Ids(idB), Ids(b1))), 1);
    EXPECT_EQ(num(db.rsGetCtasOADaNoBeneficiario(Ids(idA))), 0); // ' ' and '1' never count
}

TEST_F(BeneficiariosDB, OrdenesDeChequesYPagares)
{
    const qint64 r6 = Remesa("6");
    const qint64 r7 = Remesa("7");
    Orden(r6, idA, 0, 1);
    Orden(r7, idA, 0, 3);
    const auto num = [](const QList<Coleccion> &f) { return f.first().Item("NumReg").toLongLong(); };
    EXPECT_EQ(num(db.rsGetChequesPagaresBeneficiario(Ids(idA))), 0); // states 3 and 0 only
    EXPECT_EQ(num(db.rsGetChequesPagaresBeneficiario(Ids(idB))), 1); // deactivated, product 8
    // The orders added under the two new remittances count toward idA here, while idB has none.
    EXPECT_EQ(num(db.rsGetChequesTransEspBeneficiario(Ids(idA))), 1);
    EXPECT_EQ(num(db.rsGetChequesTransEspBeneficiario(Ids(idB))), 0);
    EXPECT_TRUE(db.blnTieneOrdenesBen(Ids(idA)));
    EXPECT_FALSE(db.blnTieneOrdenesBen(QStringLiteral("999")));
    EXPECT_TRUE(db.blnTieneOrdenesCuenta(Ids(a2)));
    EXPECT_FALSE(db.blnTieneOrdenesCuenta(Ids(a1)));
}

// ---------------------------------------------------------------- deletes

TEST_F(BeneficiariosDB, BorradoDeUnaCuentaConSusOrdenesYSuRegistro)
{
    // Each delete returns 1 on success, even with no rows to remove.
    EXPECT_EQ(db.DeleteLogOrdenesCuenta(Ids(a2)), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM LogImportaciones WHERE IdOrden = ?", {oA1}), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM LogImportaciones"), 2);
    EXPECT_EQ(db.DeleteOrdenesCuenta(Ids(a2)), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 3);
    EXPECT_EQ(db.DeleteCuenta(Ids(a2)), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?", {idA}), 1);
}

TEST_F(BeneficiariosDB, BorradoDeUnBeneficiarioConSusCuentasYOrdenes)
{
    // Orders and accounts go before the beneficiary row that they refer to.
    EXPECT_TRUE(db.blnDeleteOrdenes(Ids(idA)));
    EXPECT_TRUE(db.blnDeleteCuentas(Ids(idA)));
    EXPECT_EQ(db.DeleteBeneficiario(Ids(idA)), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 2);
    EXPECT_EQ(db.ObtieneIdBeneficiario(QStringLiteral("O'NEIL")), "0");
    EXPECT_EQ(db.ObtieneIdBeneficiario(QStringLiteral("B2")), Ids(idB));
}

TEST_F(BeneficiariosDB, BorradosSinFilasTambienTienenExito)
{
    const QString nadie = QStringLiteral("999");
    // 1 even though nothing matched: the value reports success, not rows affected.
    EXPECT_EQ(db.DeleteBeneficiario(nadie), 1);
    EXPECT_EQ(db.DeleteCuenta(nadie), 1);
    EXPECT_EQ(db.DeleteOrdenesCuenta(nadie), 1);
    EXPECT_EQ(db.DeleteLogOrdenesCuenta(nadie), 1);
    EXPECT_TRUE(db.blnDeleteCuentas(nadie));
    EXPECT_TRUE(db.blnDeleteOrdenes(nadie));
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 4);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 4);
    EXPECT_EQ(Contar("SELECT count(*) FROM LogImportaciones"), 3);
}

TEST_F(BeneficiariosDB, ListaEnOrdenDeClave)
{
    // Rows are read by the aliases spelled here, codbeneficiario, strnombre and strPlaza; idA's
    // row comes first.
    const QList<Coleccion> lista = db.rsGetBeneficiariosLista();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_EQ(lista[0].Item("codbeneficiario").toLongLong(), idA);
    EXPECT_EQ(lista[0].Texto("CifBeneficiario"), "O'NEIL");
    EXPECT_EQ(lista[1].Texto("strnombre"), "BETA SARL");
    EXPECT_EQ(lista[1].Texto("strPlaza"), "RUE DU SOL 2");
}

} // namespace
