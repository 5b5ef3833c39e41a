// The bank-offices file import.
#include "ComunReferencia.h"

#include "core/ErrorApp.h"
#include "reference/COficinasQXDB.h"

namespace {

using namespace Referencia;

// Fixture for the office import: every test starts with office 0500 already in OficinasQX. Finding
// "0500" afterwards shows that a run left the table alone, and its absence shows the table was
// emptied.
class Oficinas : public PruebaReferencia {
protected:
    void SetUp() override
    {
        PruebaReferencia::SetUp();
        // The base setup runs first, and only then is office 0500 stored through the table's own
        // insert class, so it counts as existing data that an import either keeps or wipes.
        COficinasQXDB().blnInsert_OficinasQX(Coleccion{
            {"ClaveOficina", "0500"}, {"Domicilio", "ANTIGUA"}, {"Plaza", "ANTIGUA"}, {"Provincia", "ANTIGUA"}});
    }
    // Returns every ClaveOficina in key order, so a test can compare the whole table against one
    // expected list.
    QStringList Claves() const
    {
        QStringList c;
        for (const Coleccion &f :
             gConexion().Consultar(QStringLiteral("SELECT ClaveOficina FROM OficinasQX ORDER BY ClaveOficina")))
            c << f.Texto(QStringLiteral("ClaveOficina"));
        return c;
    }
};

struct CasoOficina {
    const char *nombre;
    QByteArray registro;
    QString incidencias; // of record 2
};

// Record 2 is a bad case that follows a valid 0001. The checks do not stop at the first failure: a
// blank key also fails the four-digit rule, and "12A" fails both the numeric rule and the
// four-digit rule.
TEST_F(Oficinas, EachKeyCheckHasItsLine)
{
    const QString no = QStringLiteral("\r\n  La Oficina QX no se importará.\r\n");
    const QString e = QStringLiteral("Error en la línea 2 : ");
    const QString cuatro = e + QStringLiteral("La clave de la Oficina debe ser de 4 dígitos.") + no;
    const QString numerica = e + QStringLiteral("La clave  de la Oficina debe de ser numérica.") + no;
    const CasoOficina casos[] = {
        {"81 bytes", Oficina("0002").left(81),
         QStringLiteral("Error en la línea2 : La Línea es demasiado corta.\r\n"
                        "  La Oficina QX no se importará. Faltan datos obligatorios.\r\n")},
        {"key blank", Oficina(""), e + QStringLiteral("Falta la clave de la Oficina.") + no + cuatro},
        {"three digits", Oficina("123"), cuatro},
        {"a letter among four", Oficina("12A4"), numerica},
        {"a letter among three", Oficina("12A"), numerica + cuatro},
        {"a sign", Oficina("-123"), numerica},
    };
    for (const CasoOficina &c : casos) {
        // Only the incidents are cleared between cases. The table needs no clearing, because the
        // valid record 1 empties it on every run.
        VaciarIncidencias();
        Importador().Importacion_OficinasQX(Fichero("Oficinas-QX.ini", Lineas({Oficina("0001"), c.registro})));
        EXPECT_EQ(Incidencias(), c.incidencias) << c.nombre;
        // In every case only 0001 remains. The seeded 0500 is gone, so the bad record 2 never
        // stops record 1 from replacing the table.
        EXPECT_EQ(Claves(), QStringList{"0001"}) << c.nombre;
    }
}

// Record 1 ("12A") is rejected, so record 2 is the first valid one and empties the table. Record 3
// repeats key 0001 and does not overwrite record 2. Record 4 has every text field blank.
TEST_F(Oficinas, TheFirstValidRecordEmptiesTheTableAndTheFirstOfAKeyWins)
{
    Importador().Importacion_OficinasQX(Fichero(
        "Oficinas-QX.ini", Lineas({Oficina("12A"), Oficina("0001", "MADRID", "PEÑARANDA", "C/ MAYOR 1"),
                                   Oficina("0001", "TOLEDO", "TOLEDO", "OTRA"), Oficina("0002", "", "", "")})));
    EXPECT_EQ(Claves(), (QStringList{"0001", "0002"}));
    const QList<Coleccion> f = gConexion().Consultar(
        QStringLiteral("SELECT Provincia, Plaza, Domicilio FROM OficinasQX ORDER BY ClaveOficina"));
    // The Ñ of PEÑARANDA is stored as N.
    EXPECT_EQ(f[0].Texto("Plaza"), QStringLiteral("PENARANDA"));
    EXPECT_EQ(f[0].Texto("Domicilio"), QStringLiteral("C/ MAYOR 1"));
    EXPECT_EQ(f[0].Texto("Provincia"), QStringLiteral("MADRID"));
    for (const char *campo : {"Provincia", "Plaza", "Domicilio"}) {
        // Blank fields are stored as empty strings, not as NULL.
        EXPECT_FALSE(f[1].Item(QString::fromLatin1(campo)).isNull()) << campo;
        EXPECT_EQ(f[1].Texto(QString::fromLatin1(campo)), QString()) << campo;
    }
    EXPECT_EQ(CRC("CRC OficinasQX"), QStringLiteral("b41c90ab"));
}

TEST_F(Oficinas, AFileWithoutAValidRecordKeepsTheTableAndStoresItsCRC)
{
    // Neither record passes the checks: "12" is too short and "ABCD" is not numeric. Nothing
    // empties the table, so 0500 stays, yet the file's CRC is still stored.
    Importador().Importacion_OficinasQX(Fichero("Oficinas-QX.ini", Lineas({Oficina("12"), Oficina("ABCD")})));
    EXPECT_EQ(Claves(), QStringList{"0500"});
    EXPECT_NE(CRC("CRC OficinasQX"), QStringLiteral("<ninguno>"));
}

TEST_F(Oficinas, AnErrorAtTheSecondInsertLeavesTheOldOfficesAndNoCRC)
{
    // Makes the second insert into OficinasQX fail, so record 1 is already written when the error
    // is raised.
    FallarAlInsertar("OficinasQX", 2);
    try {
        Importador().Importacion_OficinasQX(Fichero("Oficinas-QX.ini", Lineas({Oficina("0001"), Oficina("0002")})));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CImportacionOrdenantes.Importacion_OficinasQX"));
        EXPECT_TRUE(e.descripcion.contains(QStringLiteral("disco lleno"))) << e.descripcion.toStdString();
    }
    // Everything the run did is undone: 0500 is back, no CRC was written, and no transaction is
    // left open.
    EXPECT_EQ(Claves(), QStringList{"0500"});
    EXPECT_EQ(CRC("CRC OficinasQX"), QStringLiteral("<ninguno>"));
    EXPECT_FALSE(gConexion().EnTransaccion());
}

TEST_F(Oficinas, AMissingFileChangesNothing)
{
    // The file path is inside the temporary folder, but no file was ever written there.
    Importador().Importacion_OficinasQX(dir.filePath(QStringLiteral("Oficinas-QX.ini")));
    EXPECT_EQ(Incidencias(), QStringLiteral("El fichero elegido no existe.\r\nNo se realizará la importación.\r\n"));
    EXPECT_EQ(Claves(), QStringList{"0500"});
    EXPECT_EQ(CRC("CRC OficinasQX"), QStringLiteral("<ninguno>"));
}

} // namespace
