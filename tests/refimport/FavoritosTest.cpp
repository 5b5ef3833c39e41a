// The favourites file import.
#include "ComunReferencia.h"

#include "core/ErrorApp.h"
#include "reference/COficinasQXDB.h"
#include "reference/CPaisesDb.h"

namespace {

using namespace Referencia;

const QString kNombre = QStringLiteral("JUAN PEREZ");
// Suffix closing most rejection lines; kCuenta and kBic are line-1 rejections with it.
const QString kNoSeImporta = QStringLiteral("\r\n  El registro de Favoritos no se importará.\r\n");
const QString kCuenta = QStringLiteral("Error en la línea1 : Cuenta Beneficario errónea.") + kNoSeImporta;
const QString kBic = QStringLiteral("Error en la línea1 : Dirección Swift de cuenta Beneficario errónea.") + kNoSeImporta;
// No "not imported" suffix: an account whose country is not in the table is still stored.
const QString kSinPais =
    QStringLiteral("Error en la línea1 : País de Cuenta Beneficario errónea. Revise las cuentas de Beneficiarios.\r\n");

// Favourites import tests: SetUp seeds countries and one office that the account checks look up.
class Favoritos : public PruebaReferencia {
protected:
    void SetUp() override
    {
        PruebaReferencia::SetUp();
        CPaisesDb paises;
        // ES and DE get -1 in the UE column, CH and AD get 0; all share PaisDGA "001" and use
        // their code as description.
        for (const auto &[swf, ue] : {std::pair{"ES", -1}, {"DE", -1}, {"CH", 0}, {"AD", 0}})
            paises.blnInsert_Paises(
                Coleccion{{"PaisDGA", "001"}, {"Descripcion", QString::fromLatin1(swf)}, {"PaisSwf", swf}, {"UE", ue}});
        // Office 1234 is the only one listed, so a Spanish IBAN through office 0001 gets a notice
        // but is still stored, while one through 1234 gets none.
        COficinasQXDB().blnInsert_OficinasQX(
            Coleccion{{"ClaveOficina", "1234"}, {"Domicilio", ""}, {"Plaza", ""}, {"Provincia", ""}});
    }
    // Each beneficiary with its accounts: name, address, country, postal code, province,
    // town | account, BIC, country, direct credit.
    QStringList Beneficiarios() const
    {
        QStringList b;
        // The LEFT JOIN keeps beneficiaries with no account, whose account fields come out empty
        // with the country as "<null>", as in the cheque rows; rows follow id and then account
        // order.
        for (const Coleccion &f : gConexion().Consultar(QStringLiteral(
                 "SELECT B.Nombre, B.Plaza, B.Pais, B.CodPostal, B.Provincia, B.Localidad, B.TipoPersona,"
                 " B.CifBeneficiario = CAST(B.IdBeneficiario AS TEXT) AS CifPropio,"
                 " C.Cuenta, C.Swift, coalesce(C.Pais, '<null>') AS PaisCuenta, C.AbonoDirecto"
                 " FROM Beneficiarios B LEFT JOIN Cuentas_Beneficiario C ON C.IdBeneficiario = B.IdBeneficiario"
                 " ORDER BY B.IdBeneficiario, C.IdCuenta")))
            b << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8 > %9|%10|%11|%12")
                     .arg(f.Texto("Nombre"), f.Texto("Plaza"), f.Texto("Pais"), f.Texto("CodPostal"), f.Texto("Provincia"),
                          f.Texto("Localidad"), f.Texto("TipoPersona"), f.Texto("CifPropio"), f.Texto("Cuenta"))
                     .arg(f.Texto("Swift"), f.Texto("PaisCuenta"), f.Texto("AbonoDirecto"));
        return b;
    }
    void Importar(std::initializer_list<QByteArray> registros)
    {
        // Each call rewrites Favoritos.ini with LF-ended records and imports it.
        Importador().Importacion_Favoritos(Fichero("Favoritos.ini", Lineas(registros)));
    }
};

struct CasoFavorito {
    const char *nombre;
    QByteArray registro;
    QString incidencias;
    // The expected row after the fixed beneficiary part; empty means no beneficiary is written.
    QString guardado; // the account as stored ("cuenta|BIC|country"), or empty: not written
};

TEST_F(Favoritos, TransferChecksOfAccountAndBIC)
{
    const CasoFavorito casos[] = {
        {"EU IBAN", Transferencia("COBADEFFXXX", "DE89370400440532013000"), {}, "DE89370400440532013000|COBADEFFXXX|DE"},
        {"account of 2", Transferencia("COBADEFFXXX", "DE"), kCuenta, {}},
        {"EU account of 4", Transferencia("COBADEFFXXX", "DE89"), kCuenta, {}},
        {"EU account failing the IBAN check", Transferencia("COBADEFFXXX", "DE88370400440532013000"), kCuenta, {}},
        {"Spanish IBAN at an office off the list", Transferencia("BBVAESMMXXX", "ES2109990001710123456789"),
         QStringLiteral("Aviso en el favorito nº 1 - La oficina 0001 no se encuentra disponible en el listado por "
                        "defecto de Oficinas Morlanca.\r\n"),
         "ES2109990001710123456789|BBVAESMMXXX|ES"},
        {"Spanish IBAN at a listed office", Transferencia("BBVAESMMXXX", "ES2509991234110123456789"), {},
         "ES2509991234110123456789|BBVAESMMXXX|ES"},
        {"Spanish IBAN with wrong control digits", Transferencia("CAIXESBBXXX", "ES6821000418000200051332"), kCuenta, {}},
        {"country not in the table", Transferencia("ABCDZZ22XXX", "123456"), kSinPais, "123456|ABCDZZ22XXX|<null>"},
        {"known country outside the EU, BIC in upper case", Transferencia("ubswchzh80a", "123"), {},
         "123|UBSWCHZH80A|ch"},
        {"BIC of 7", Transferencia("COBADEF", "DE89370400440532013000"), kBic, {}},
        {"BIC of another country", Transferencia(" COBADEFFXX", "12345"), kBic, {}},
        {"inactive BIC", Transferencia("COBADEF1XXX", "DE89370400440532013000"),
         QStringLiteral("Pago: 1 : Dirección Swift inactiva.\r\n"), "DE89370400440532013000|COBADEF1XXX|DE"},
        {"both currencies", Transferencia("COBADEFFXXX", "DE89370400440532013000", kNombre, "TRF", "978", "002"),
         QStringLiteral("Error en la línea1 : Divisa de Pagos no es Euro ") + kNoSeImporta +
             QStringLiteral("Error en la línea1 : La divisa de cargo debe de ser Euro") + kNoSeImporta,
         {}},
        {"field 310 not numeric", Transferencia("COBADEFFXXX", "DE89370400440532013000", kNombre, "TRF", "001", "001", "1A"),
         {}, {}},
        {"field 310 numeric", Transferencia("COBADEFFXXX", "DE89370400440532013000", kNombre, "TRF", "001", "001", "123"),
         {}, "DE89370400440532013000|COBADEFFXXX|DE"},
        {"kind in lower case", Transferencia("COBADEFFXXX", "DE89370400440532013000", kNombre, "trf"), {},
         "DE89370400440532013000|COBADEFFXXX|DE"},
        {"other kind", Transferencia("COBADEFFXXX", "DE", kNombre, "XYZ", "978"),
         QStringLiteral("Error en la línea1 : Fala Tipo producto") + kNoSeImporta, {}},
        {"blank kind", Transferencia("COBADEFFXXX", "DE", kNombre, ""),
         QStringLiteral("Error en la línea1 : Fala Tipo producto") + kNoSeImporta, {}},
        {"311 bytes", Transferencia("COBADEFFXXX", "DE89370400440532013000", kNombre, "TRF", "001", "001", {}, 311),
         QStringLiteral("Error en la línea1 : es demasiado corta.\r\n"
                        "  El registro de Favoritos no se importará. Faltan datos obligatorios.\r\n"),
         {}},
    };
    for (const CasoFavorito &c : casos) {
        // Accounts and beneficiaries are cleared, and the incidents box replaced, so each case's
        // text and rows stand alone.
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Beneficiario"));
        gConexion().Execute(QStringLiteral("DELETE FROM Beneficiarios"));
        VaciarIncidencias();
        Importar({c.registro});
        EXPECT_EQ(Incidencias(), c.incidencias) << c.nombre;
        const QStringList b = Beneficiarios();
        if (c.guardado.isEmpty()) {
            EXPECT_TRUE(b.isEmpty()) << c.nombre;
            continue;
        }
        // Fixed part: name, address "C/ SOL 3", blank country, postal code, province and town,
        // kind "O", own CIF 1, then the account and direct credit 1.
        EXPECT_EQ(b, QStringList{QStringLiteral("JUAN PEREZ|C/ SOL 3|||||O|1 > ") + c.guardado + QStringLiteral("|1")})
            << c.nombre;
    }
}

TEST_F(Favoritos, ChequesTakeTheirAddressAndTheProvinceOfTheirPostalCode)
{
    Importar({Cheque("ANA", "28001"), Cheque("LUIS", "28"), Cheque("EVA", "", "12A4"), Cheque("PACO", "08001", "0001")});
    EXPECT_EQ(Incidencias(), QStringLiteral("Error en la línea3 : La clave  de la Oficina  debe de ser numérica.\r\n"
                                            "  El registro de Favoritos no se importará.\r\n"));
    // A postal code of two characters gives no province, also after one that gave one.
    EXPECT_EQ(Beneficiarios(), (QStringList{"ANA|C/ PENA 2|ES|28001|Madrid|ALCALA|O|1 > ||<null>|",
                                            "LUIS|C/ PENA 2|ES|28||ALCALA|O|1 > ||<null>|",
                                            "PACO|C/ PENA 2|ES|08001|Barcelona|ALCALA|O|1 > ||<null>|"}));
}

TEST_F(Favoritos, TheSameFavouriteIsUpdatedEvenWithANameOverThirtySixCharacters)
{
    // Stored as 35 characters, "COMPANIA ... DEL", with Ñ turned into N by the filter; the second
    // import updates that row rather than adding one.
    const QString largo = QStringLiteral("COMPAÑIA DE SERVICIOS GENERALES DEL NORTE SA"); // 44 characters
    Importar({Transferencia("COBADEFFXXX", "DE89370400440532013000", largo)});
    Importar({Transferencia("COBADEFFXXX", "DE89370400440532013000", largo)});
    EXPECT_EQ(Beneficiarios(),
              QStringList{"COMPANIA DE SERVICIOS GENERALES DEL|C/ SOL 3|||||O|1 > DE89370400440532013000|COBADEFFXXX|DE|1"});
}

TEST_F(Favoritos, AccountsWithoutCountryAreReportedInOneBoxAtTheEnd)
{
    // Both countries are missing from the table: each line is reported, both are stored, and one
    // box at the end covers them.
    Importar({Transferencia("ABCDZZ22XXX", "123456", "UNO"), Transferencia("ABCDYY22XXX", "654321", "DOS")});
    EXPECT_EQ(Incidencias(), kSinPais + QString(kSinPais).replace(QStringLiteral("línea1"), QStringLiteral("línea2")));
    EXPECT_EQ(Beneficiarios().size(), 2);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("Se han importado Cuentas de Beneficiario sin País. Revise las cuentas de Beneficiarios."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Favoritos"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(CRC("CRC Favoritos"), QStringLiteral("ac8b8e42"));
}

TEST_F(Favoritos, ADatabaseErrorKeepsNothingAndShowsNoBox)
{
    // The second insert into Beneficiarios aborts, and the first record is not kept either.
    FallarAlInsertar("Beneficiarios", 2);
    try {
        Importar({Transferencia("ABCDZZ22XXX", "123456", "UNO"), Transferencia("ABCDYY22XXX", "654321", "DOS")});
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        // The error names the importer method as its origin.
        EXPECT_EQ(e.origen, QStringLiteral("CImportacionOrdenantes.Importacion_Favoritos"));
    }
    EXPECT_TRUE(Beneficiarios().isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    // No CRC key is written, so the default "<ninguno>" is read back.
    EXPECT_EQ(CRC("CRC Favoritos"), QStringLiteral("<ninguno>"));
}

TEST_F(Favoritos, AMissingFileSaysSoOnOneLine)
{
    // The file is never written, so the import reports a missing file on one line and stores no
    // CRC.
    Importador().Importacion_Favoritos(dir.filePath(QStringLiteral("Favoritos.ini")));
    EXPECT_EQ(Incidencias(), QStringLiteral("El fichero elegido no existe. No se realizará la importación.\r\n"));
    EXPECT_EQ(CRC("CRC Favoritos"), QStringLiteral("<ninguno>"));
}

} // namespace
