// The countries file import.
#include "ComunReferencia.h"
#include "PaisesAnteriores.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/ErrorApp.h"
#include "reference/CPaisesDb.h"
#include "refimport/PaisesPorDefecto.h"

namespace {

using namespace Referencia;

// Fixture for the countries import. Filas reads every country, ordered by PaisSwf.
class Paises : public PruebaReferencia {
protected:
    QList<Coleccion> Filas() const
    {
        return gConexion().Consultar(
            QStringLiteral("SELECT PaisSwf, Descripcion, PaisDGA, UE FROM Paises ORDER BY PaisSwf"));
    }
};

struct CasoPais {
    const char *nombre;
    QByteArray registro;
    QString incidencias; // of record 2
    bool guardado;
};

// Record 1 (ES) is always valid, and record 2 is the case under test. Checks run in the order
// PaisDGA, description, PaisSwf, and each failure adds its own block. For example, the "all blank"
// case yields three blocks in that order and stores only ES.
TEST_F(Paises, EachFieldCheckHasItsLineAndLaterChecksStillRun)
{
    const QString e = QStringLiteral("Error en la línea2 : ");
    const QString no = QStringLiteral("\r\n  El País no se importará.\r\n");
    const CasoPais casos[] = {
        {"42 bytes", Pais("FR", "FRANCIA", "250", "1"), {}, true},
        {"41 bytes", Pais("FR", "FRANCIA", "250", "1").left(41),
         e + QStringLiteral("La Línea es demasiado corta.\r\n  El País no se importará. Faltan datos obligatorios.\r\n"),
         false},
        {"PaisDGA blank", Pais("FR", "FRANCIA", "", "1"), e + QStringLiteral("Falta el código PaisDGA") + no, false},
        {"PaisDGA and PaisSwf blank", Pais("", "FRANCIA", "", "1"),
         e + QStringLiteral("Falta el código PaisDGA") + no + e + QStringLiteral("Falta el código PaisSwf.") + no, false},
        {"PaisDGA of letters", Pais("FR", "FRANCIA", "ABC", "1"),
         e + QStringLiteral("el código de PaisDGA debe de ser numérico.") + no, false},
        {"PaisDGA with a sign", Pais("FR", "FRANCIA", "-25", "1"),
         e + QStringLiteral("el código de PaisDGA debe de ser numérico.") + no, false},
        {"name blank", Pais("FR", "", "250", "1"), e + QStringLiteral("Falta la descripción del País.") + no, false},
        {"all blank", Pais("", "", "", "0"),
         e + QStringLiteral("Falta el código PaisDGA") + no + e + QStringLiteral("Falta la descripción del País.") + no +
             e + QStringLiteral("Falta el código PaisSwf.") + no,
         false},
    };
    for (const CasoPais &c : casos) {
        // The table is emptied before each case. The import does not empty it itself (a country is
        // rewritten by its code instead), so without this step the row count would carry over from
        // case to case.
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
        VaciarIncidencias();
        // A valid record is exactly 42 bytes. Cutting it to 41 bytes gives the "too short"
        // incident instead of the field checks.
        Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), c.registro})));
        EXPECT_EQ(Incidencias(), c.incidencias) << c.nombre;
        EXPECT_EQ(Filas().size(), c.guardado ? 2 : 1) << c.nombre;
    }
}

// The line number is the record's 1-based position in the file. Only the fourth record has a
// non-numeric PaisDGA, so the incident names "línea4".
TEST_F(Paises, TheLineNumberFollowsTheRecord)
{
    Importador().Importacion_Paises(Fichero(
        "Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), Pais("FR", "FRANCIA", "250", "1"),
                              Pais("DE", "ALEMANIA", "276", "1"), Pais("XX", "PRUEBA", "ABC", "0")})));
    EXPECT_EQ(Incidencias(), QStringLiteral("Error en la línea4 : el código de PaisDGA debe de ser numérico.\r\n"
                                            "  El País no se importará.\r\n"));
}

// A UE mark of "1" is stored as -1. Both "0" and "7" are stored as 0, so only the digit one marks
// an EU country. Rows come back sorted as CH, ES, US.
TEST_F(Paises, TheEUMarkIsTheDigitOne)
{
    Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"),
                                                                  Pais("CH", "SUIZA", "756", "0"),
                                                                  Pais("US", "ESTADOS UNIDOS", "840", "7")})));
    const QList<Coleccion> f = Filas();
    ASSERT_EQ(f.size(), 3);
    EXPECT_EQ(f[0].Texto("PaisSwf"), QStringLiteral("CH"));
    EXPECT_EQ(f[0].Item("UE").toLongLong(), 0);
    EXPECT_EQ(f[1].Texto("PaisSwf"), QStringLiteral("ES"));
    EXPECT_EQ(f[1].Texto("Descripcion"), QStringLiteral("ESPANA")); // through the character filter
    EXPECT_EQ(f[1].Texto("PaisDGA"), QStringLiteral("724"));
    EXPECT_EQ(f[1].Item("UE").toLongLong(), -1);
    EXPECT_EQ(f[2].Item("UE").toLongLong(), 0);
    // The beneficiaries control reads the imported table: CH, stored with UE 0, yields account
    // type 3.
    EXPECT_EQ(CBeneficiariosCtrl().ObtenerTipoCuenta(QStringLiteral("CH")), 3);
}

// A blank or a letter as the UE mark is not a per-record incident. It raises ErrorApp number 13.
// ES, stored before the bad line, is rolled back, the CRC keeps the value "antiguo" it had before
// the run, and no transaction stays open.
TEST_F(Paises, ABlankOrALetterAsEUMarkEndsTheImportAndKeepsNothing)
{
    for (const char *marca : {" ", "S"}) {
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
        VaciarIncidencias();
        try {
            Importador().Importacion_Paises(Fichero(
                "Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), Pais("FR", "FRANCIA", "250", QString::fromLatin1(marca)),
                                      Pais("DE", "ALEMANIA", "276", "1")})));
            FAIL() << "no error for " << marca;
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 13);
            EXPECT_EQ(e.origen, QStringLiteral("CImportacionOrdenantes.Importacion_Paises"));
        }
        // The line is named, and the user told that the run stored nothing.
        EXPECT_EQ(Incidencias(), QStringLiteral("Error en la línea2 : La marca UE debe de ser numérica.\r\n"
                                                "  No se ha importado ningún País.\r\n"))
            << marca;
        EXPECT_TRUE(Filas().isEmpty()) << marca;
        EXPECT_EQ(CRC("CRC Paises"), QStringLiteral("antiguo"));
        EXPECT_FALSE(gConexion().EnTransaccion());
    }
}

// A second import of the same PaisSwf replaces the description, PaisDGA and UE, and still leaves a
// single row. "004" keeps its leading zeros.
TEST_F(Paises, ACountryIsRewrittenByItsCode)
{
    Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("DE", "ALEMANIA", "276", "0")})));
    Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("DE", "ALEMANIA (RFA)", "004", "1")})));
    const QList<Coleccion> f = Filas();
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].Texto("Descripcion"), QStringLiteral("ALEMANIA (RFA)"));
    EXPECT_EQ(f[0].Texto("PaisDGA"), QStringLiteral("004"));
    EXPECT_EQ(f[0].Item("UE").toLongLong(), -1);
}

// Our own countries file, as this version or an earlier one shipped it, gives no customs
// code: its countries are stored without one, and a code a bank's file gave stays.
TEST_F(Paises, OurOwnCountriesFileStoresNoCustomsCodeAndKeepsTheBanks)
{
    // Each pass first stores DE with customs code 004 and UE 0, as if a bank's file had given
    // them. It then imports our own file, which brings more than 200 countries.
    for (const QByteArray &nuestro : {PaisesPorDefecto::Datos(), PaisesAnteriores()}) {
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
        VaciarIncidencias();
        Importador().Importacion_Paises(Fichero("Paises.ini", Lineas({Pais("DE", "ALEMANIA (RFA)", "004", "0")})));
        Importador().Importacion_Paises(Fichero("Paises.ini", nuestro));
        EXPECT_EQ(Incidencias(), QString());
        EXPECT_GT(Filas().size(), 200);
        // Only one row has a non-empty PaisDGA, and that row is DE, which kept its 004. DE's
        // description and its UE -1 come from our file.
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Paises WHERE PaisDGA <> ''")), 1);
        EXPECT_EQ(CPaisesDb().GetISOPais(QStringLiteral("004")), QStringLiteral("DE"));
        const QList<Coleccion> de =
            gConexion().Consultar(QStringLiteral("SELECT Descripcion, PaisDGA, UE FROM Paises WHERE PaisSwf = 'DE'"));
        ASSERT_EQ(de.size(), 1);
        EXPECT_EQ(de[0].Texto("Descripcion"), QStringLiteral("ALEMANIA"));
        EXPECT_EQ(de[0].Texto("PaisDGA"), QStringLiteral("004"));
        EXPECT_EQ(de[0].Item("UE").toLongLong(), -1);
        // The stored CRC equals the CRC-32 of the exact bytes imported.
        EXPECT_EQ(CRC("CRC Paises"), Crc32(nuestro));
    }
}

// A blank code is no code: not even a country without one answers it.
TEST_F(Paises, ABlankCustomsCodeFindsNoCountry)
{
    // After our own file is loaded, no country has a customs code. A blank or all-space code
    // therefore matches none of the countries stored with an empty code, and "004" matches nothing
    // either.
    Importador().Importacion_Paises(Fichero("Paises.ini", PaisesPorDefecto::Datos()));
    for (const char *dga : {"", "   ", "004"})
        EXPECT_EQ(CPaisesDb().GetISOPais(QString::fromLatin1(dga)), QString()) << dga;
}

} // namespace
