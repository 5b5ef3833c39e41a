// Countries, bank offices and banks tables, on a fresh template database.
#include "support/BaseDatosPrueba.h"
#include "ComunOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "reference/CBancosDB.h"
#include "reference/COficinasQXDB.h"
#include "reference/CPaisesDb.h"

#include <gtest/gtest.h>

namespace {

// Builds a country record with the keys blnInsert_Paises reads; the tests pass UE as 0 or -1.
Coleccion Pais(const QString &swf, const QString &desc, const QString &dga, int ue)
{
    return Coleccion{{"PaisDGA", dga}, {"Descripcion", desc}, {"PaisSwf", swf}, {"UE", ue}};
}

// Provincia is always MADRID, so any row of a listing can be checked for it, and the default
// domicilio lets two records differ only in plaza under one key.
Coleccion Oficina(const QString &clave, const QString &plaza, const QString &domicilio = QStringLiteral("C/ Real 1"))
{
    return Coleccion{{"ClaveOficina", clave}, {"Domicilio", domicilio}, {"Plaza", plaza}, {"Provincia", "MADRID"}};
}

using Paises = PruebaConBD;

// On an empty table every lookup answers 0, false or an empty string instead of failing.
TEST_F(Paises, TablaVaciaNoEncuentraNada)
{
    CPaisesDb db;
    EXPECT_EQ(db.lngCount_Paises(), 0);
    EXPECT_FALSE(db.blnExistePais(QStringLiteral("ES")));
    EXPECT_EQ(db.GetISOPais(QStringLiteral("011")), "");
    EXPECT_EQ(db.strGetIsoPais(QStringLiteral("ESPAÑA")), "");
}

// Saving the same country twice must leave a single row holding the second save's UE, -1.
TEST_F(Paises, GuardarPaisIgualActualizaSuUE)
{
    CPaisesDb db;
    ASSERT_TRUE(db.blnInsert_Paises(Pais("ES", "ESPAÑA", "011", 0)));
    ASSERT_TRUE(db.blnInsert_Paises(Pais("ES", "ESPAÑA", "011", -1)));
    EXPECT_EQ(db.lngCount_Paises(), 1);
    // The key is padded with spaces, so the lookup is expected to ignore surrounding blanks.
    const QList<Coleccion> f = db.GetPais(QStringLiteral(" ES "));
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].Item("UE").toLongLong(), -1);
    // Still true with UE 0 after the row was changed to -1, so UE takes no part in the existence
    // match.
    EXPECT_TRUE(db.blnExiste_Paises(Pais("ES", "ESPAÑA", "011", 0)));
}

// The code identifies the country: a new name or numeric code rewrites its row.
TEST_F(Paises, PaisRenombradoActualizaSuFilaSinDuplicarla)
{
    CPaisesDb db;
    db.blnInsert_Paises(Pais("DE", "ALEMANIA", "004", -1));
    ASSERT_TRUE(db.blnInsert_Paises(Pais("DE", "ALEMANIA (REP. FED.)", "005", -1)));
    EXPECT_EQ(db.lngCount_Paises(), 1);
    const QList<Coleccion> f = db.GetPais(QStringLiteral("DE"));
    ASSERT_EQ(f.size(), 1);
    // Rows are read back under other field names (DescPais, CodPais) than the ones written.
    EXPECT_EQ(f[0].Texto("DescPais"), "ALEMANIA (REP. FED.)");
    EXPECT_EQ(f[0].Texto("CodPais"), "005");
}

TEST_F(Paises, TraduccionesDeCodigoYNombre)
{
    CPaisesDb db;
    db.blnInsert_Paises(Pais("CI", "COSTA D'IVOIRE", "272", 0));
    db.blnInsert_Paises(Pais("FR", "FRANCIA", "001", -1));
    // A name with an apostrophe checks that the lookup by name survives a quote character.
    EXPECT_EQ(db.strGetIsoPais(QStringLiteral("COSTA D'IVOIRE")), "CI");
    EXPECT_EQ(db.GetISOPais(QStringLiteral("001")), "FR");
    // Lower case "fr" must match the stored "FR": the existence check ignores case.
    EXPECT_TRUE(db.blnExistePais(QStringLiteral("fr")));
    const QList<Coleccion> todos = db.GetPaisesExistentes();
    ASSERT_EQ(todos.size(), 2);
    EXPECT_EQ(todos[0].Texto("PaisSwf"), "CI");
    EXPECT_EQ(todos[1].Texto("PaisDescripcion"), "FRANCIA");
}

TEST_F(Paises, RegistroSinClaveFallaConSuOrigen)
{
    CPaisesDb db;
    Coleccion c = Pais("ES", "ESPAÑA", "011", 0);
    // Without UE the record lacks a field the insert needs, which must raise ErrorApp.
    c.Remove("UE");
    try {
        db.blnInsert_Paises(c);
        // Reached only if the insert returned instead of throwing.
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 5);
        EXPECT_EQ(e.origen, "CPaisesDB.blnInsert_Paises");
    }
    // The failed insert leaves nothing behind.
    EXPECT_EQ(db.lngCount_Paises(), 0);
}

using Oficinas = PruebaConBD;

// An existing key is refused: the second insert returns false and the stored row keeps its first
// plaza, MADRID.
TEST_F(Oficinas, NumeroYaListadoNoSeGuardaNiCambia)
{
    COficinasQXDB db;
    EXPECT_EQ(db.lngCount_OficinasQX(), 0);
    ASSERT_TRUE(db.blnInsert_OficinasQX(Oficina("0001", "MADRID")));
    EXPECT_FALSE(db.blnInsert_OficinasQX(Oficina("0001", "TOLEDO", "Otra")));
    EXPECT_EQ(db.lngCount_OficinasQX(), 1);
    EXPECT_TRUE(db.blnExiste_OficinasQX(Oficina("0001", "MADRID")));
    // A padded key is expected to be found too.
    EXPECT_TRUE(db.blnExisteOficinaQX(QStringLiteral(" 0001 ")));
    EXPECT_FALSE(db.blnExisteOficinaQX(QStringLiteral("0002")));
}

// Listed by plaza: AVILA (0002), BURGOS (0001), ZAMORA (0003), whatever the insert order.
TEST_F(Oficinas, ListaPorLocalidad)
{
    COficinasQXDB db;
    db.blnInsert_OficinasQX(Oficina("0003", "ZAMORA"));
    db.blnInsert_OficinasQX(Oficina("0001", "BURGOS"));
    db.blnInsert_OficinasQX(Oficina("0002", "AVILA"));
    const QList<Coleccion> f = db.GetOficinasQXExistentes();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].Texto("ClaveOfi"), "0002");
    EXPECT_EQ(f[1].Texto("PlazaOfi"), "BURGOS");
    EXPECT_EQ(f[2].Texto("ProvinciaOfi"), "MADRID");
}

TEST_F(Oficinas, RellenarEsTodoONada)
{
    COficinasQXDB db;
    db.blnInsert_OficinasQX(Oficina("0009", "LEON"));
    Coleccion rota = Oficina("0003", "SORIA");
    rota.Remove("Provincia");
    // The third record lacks Provincia, so the whole batch throws and the two good records before
    // it are not kept either.
    EXPECT_THROW(db.lngRellenar_OficinasQX({Oficina("0001", "MADRID"), Oficina("0002", "TOLEDO"), rota}), ErrorApp);
    EXPECT_EQ(db.lngCount_OficinasQX(), 1);
    EXPECT_TRUE(db.blnExisteOficinaQX(QStringLiteral("0009")));

    // A batch that succeeds replaces the table: 0009 goes, the repeated key 0001 is stored once
    // and the count returned is 2.
    EXPECT_EQ(db.lngRellenar_OficinasQX({Oficina("0001", "MADRID"), Oficina("0001", "BIS"), Oficina("0002", "TOLEDO")}), 2);
    EXPECT_EQ(db.lngCount_OficinasQX(), 2);
    EXPECT_FALSE(db.blnExisteOficinaQX(QStringLiteral("0009")));
}

TEST_F(Oficinas, VaciarLaTabla)
{
    COficinasQXDB db;
    db.blnInsert_OficinasQX(Oficina("0001", "MADRID"));
    EXPECT_TRUE(db.blnDelete_All_OficinasQX());
    // Counted with raw SQL, so the check does not depend on the class under test.
    EXPECT_EQ(Contar("SELECT count(*) FROM OficinasQX"), 0);
}

using Bancos = PruebaConBD;

// The template database ships with at least two banks; codes must rise strictly, so they are
// unique and sorted, and the first has a description.
TEST_F(Bancos, LaPlantillaTraeBancosPorCodigo)
{
    const QList<Coleccion> f = CBancosDB().GetBancosExistentes();
    ASSERT_GE(f.size(), 2);
    for (int i = 1; i < f.size(); ++i)
        EXPECT_LT(f[i - 1].Texto("CodBanco"), f[i].Texto("CodBanco"));
    EXPECT_FALSE(f[0].Texto("DescBanco").isEmpty());
}

} // namespace
