// The beneficiary and account writers of CBeneficiariosDB: window and order save,
// bank-file and sequential imports, favourites.
#include "ComunBeneficiarios.h"

#include "beneficiaries/CBeneficiariosDB.h"
#include "core/ErrorApp.h"

#include <gtest/gtest.h>

namespace {

// What the window and the order save pass: every box, trimmed.
Coleccion BenefVentana(const QString &cif)
{
    // Every key the window writer reads is present; removing one makes the writer throw before
    // anything is written.
    return Coleccion{{"CifBeneficiario", cif}, {"CodBeneficiario", ""}, {"Nombre", "NUEVO NOMBRE"},
                     {"Plaza", "PLAZA NUEVA 3"}, {"CP", "28001"}, {"Provincia", "Madrid"}, {"Localidad", "MADRID"},
                     {"Telefono", "915550000"}, {"Email", "a@b.es"}, {"Identificacion", "ID"}, {"Pais", "ES"}};
}

// What the importers pass.
Coleccion BenefImport(const QVariant &cif)
{
    // Email and Identificacion are null and TipoPersona is 'C'; the tests expect TipoPersona to
    // reach only newly inserted rows.
    return Coleccion{{"CifBeneficiario", cif}, {"Nombre", "IMPORTADO"}, {"Plaza", "CALLE 1"},
                     {"CP", "08001"}, {"Provincia", "Barcelona"}, {"Localidad", "BARCELONA"},
                     {"Telefono", "930000000"}, {"Email", QVariant()}, {"Identificacion", QVariant()},
                     {"Pais", "ES"}, {"TipoPersona", "C"}};
}

Coleccion CtaImport(const QVariant &cuenta, const QVariant &swift, const QVariant &abono, const QVariant &iso)
{
    // Iso is the country written to Pais: a null Iso leaves Pais NULL on a new account and
    // untouched on an existing one.
    return Coleccion{{"Cuenta", cuenta}, {"Swift", swift}, {"AbonoDirecto", abono}, {"Iso", iso}};
}

Coleccion Favorito(const QString &nombre, const QString &pais, const QString &cp = QStringLiteral("28001"))
{
    // The postcode defaults to 28001, so a later call with an empty postcode can show that the
    // stored value is kept.
    return Coleccion{{"Nombre", nombre}, {"Plaza", "AVDA. FAVORITA 10"}, {"CodPostal", cp},
                     {"Provincia", "Madrid"}, {"Localidad", "MADRID"}, {"PaisBeneficiario", pais}};
}

void ForzarFalloAlFijarCodigo()
{
    // A permanent trigger that aborts any change of CifBeneficiario, so a writer that inserts a
    // row and then sets its code fails on that second step.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER FalloCodigo BEFORE UPDATE OF CifBeneficiario ON Beneficiarios"
                                       " BEGIN SELECT RAISE(ABORT, 'fallo forzado'); END"));
}

class Escritores : public PruebaBeneficiarios {
protected:
    // Reads O'NEIL's row afresh after each write, so the checks see what was stored and not what
    // was passed.
    Coleccion BenefA() const { return Fila("SELECT * FROM Beneficiarios WHERE IdBeneficiario = ?", {idA}); }
    Coleccion CuentaPorId(qint64 id) const { return Fila("SELECT * FROM Cuentas_Beneficiario WHERE IdCuenta = ?", {id}); }
    CBeneficiariosDB db;
};

// ---------------------------------------------------------------- window and order save

TEST_F(Escritores, VentanaReescribeTodoConVaciosComoTextoYProvinciaNula)
{
    // O'NEIL gets a phone, a province and a TipoPersona so the test can tell what the window
    // rewrites: the phone becomes empty text, the province NULL, and TipoPersona stays 'C'.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Telefono = '911', Provincia = 'Madrid',"
                                       " TipoPersona = 'C' WHERE IdBeneficiario = ?"),
                        false, {idA});
    // A lower-case code still updates O'NEIL: the count stays at 2, and the stored code keeps its
    // original case.
    Coleccion c = BenefVentana(QStringLiteral("o'neil"));
    // Empty boxes: Telefono and CP are stored as empty text while Provincia becomes NULL.
    for (const char *k : {"Provincia", "Telefono", "CP", "Email"})
        c.Add(QString::fromLatin1(k), QString());
    EXPECT_TRUE(db.UpdateBeneficiario(c));
    const Coleccion b = BenefA();
    EXPECT_EQ(b.Item("Telefono"), QVariant(QStringLiteral("")));
    EXPECT_TRUE(b.Item("Provincia").isNull());
    EXPECT_EQ(b.Texto("CodPostal"), "");
    EXPECT_EQ(b.Texto("Nombre"), "NUEVO NOMBRE");
    EXPECT_EQ(b.Texto("CifBeneficiario"), "O'NEIL"); // the code itself never changes
    EXPECT_EQ(b.Texto("TipoPersona"), "C");
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 2);
}

TEST_F(Escritores, VentanaAnadeUnBeneficiarioNuevoSinTipoPersona)
{
    // A '|' in the code or the name is stored as '/', and the name is trimmed, so '  CON | BARRA
    // ' becomes 'CON / BARRA'.
    Coleccion c = BenefVentana(QStringLiteral("NUEVO|1"));
    c.Add(QStringLiteral("Nombre"), QStringLiteral("  CON | BARRA  "));
    c.Add(QStringLiteral("Provincia"), QStringLiteral(""));
    EXPECT_TRUE(db.UpdateBeneficiario(c));
    const Coleccion b = Fila("SELECT * FROM Beneficiarios WHERE CifBeneficiario = 'NUEVO/1'");
    EXPECT_EQ(b.Texto("Nombre"), "CON / BARRA");
    EXPECT_TRUE(b.Item("Provincia").isNull());
    EXPECT_TRUE(b.Item("TipoPersona").isNull());
    EXPECT_EQ(b.Texto("Telefono"), "915550000");
    EXPECT_EQ(b.Texto("Pais"), "ES");
}

TEST_F(Escritores, RegistroSinUnaClaveNoEscribeNada)
{
    Coleccion c = BenefVentana(QStringLiteral("NUEVO"));
    // With Email missing, the writer throws ErrorApp number 5 and the count stays at 2, so the
    // keys are checked before any row is written.
    c.Remove(QStringLiteral("Email"));
    try {
        db.UpdateBeneficiario(c);
        // Reached only if no exception was thrown.
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 5);
    }
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 2);
}

// ---------------------------------------------------------------- imports

TEST_F(Escritores, ImportacionSoloCompletaConLoQueTrae)
{
    // The old phone and e-mail show which inputs overwrite. A null or empty name, a blank phone
    // and a null Plaza keep the stored values. A non-empty Email replaces the old one, and
    // Localidad, unset before, takes the imported value.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Telefono = '911', Email = 'viejo@x.es'"
                                       " WHERE IdBeneficiario = ?"),
                        false, {idA});
    Coleccion c = BenefImport(QStringLiteral("O'NEIL"));
    c.Add(QStringLiteral("Nombre"), QString());
    c.Add(QStringLiteral("Telefono"), QStringLiteral("  "));
    c.Add(QStringLiteral("Plaza"), QVariant());
    c.Add(QStringLiteral("Email"), QStringLiteral("nuevo@x.es"));
    // The import returns the id of the row it found or created; here it finds O'NEIL by its code.
    EXPECT_EQ(db.UpdateBeneficiarioImport(c), idA);
    const Coleccion b = BenefA();
    EXPECT_EQ(b.Texto("Nombre"), "ANA O'NEIL");
    EXPECT_EQ(b.Texto("Plaza"), "C/ MAYOR 1");
    EXPECT_EQ(b.Texto("Telefono"), "911");
    EXPECT_EQ(b.Texto("Email"), "nuevo@x.es");
    EXPECT_EQ(b.Texto("Localidad"), "BARCELONA");
    EXPECT_TRUE(b.Item("TipoPersona").isNull()); // only a new row takes it
}

TEST_F(Escritores, ImportacionSinCodigoTomaSuPropioIdComoCodigo)
{
    // An empty code, a blank-only code and a null code each insert a new row whose code is then
    // set to the row's own id.
    for (const QVariant &sinCodigo : {QVariant(QStringLiteral("")), QVariant(QStringLiteral("  ")), QVariant()}) {
        const qint64 id = db.UpdateBeneficiarioImport(BenefImport(sinCodigo));
        const Coleccion b = Fila("SELECT * FROM Beneficiarios WHERE IdBeneficiario = ?", {id});
        EXPECT_EQ(b.Texto("CifBeneficiario"), Ids(id));
        EXPECT_EQ(b.Texto("TipoPersona"), "C");
        EXPECT_TRUE(b.Item("Email").isNull());
    }
    // No row may end up with a code of two quote characters, of '-1' or of empty text.
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios WHERE CifBeneficiario IN ('''''', '-1', '')"), 0);
}

TEST_F(Escritores, ImportacionConCodigoNuevoLoGuardaRecortado)
{
    // ' X9 ' is stored trimmed as 'X9', so the lookup by 'X9' finds it and a second import of the
    // same record returns the same id instead of adding a row.
    Coleccion c = BenefImport(QStringLiteral(" X9 "));
    c.Add(QStringLiteral("Nombre"), QStringLiteral("  CON BLANCOS  "));
    const qint64 id = db.UpdateBeneficiarioImport(c);
    EXPECT_EQ(db.ObtieneIdBeneficiario(QStringLiteral("X9")), Ids(id));
    EXPECT_EQ(Fila("SELECT Nombre FROM Beneficiarios WHERE IdBeneficiario = ?", {id}).Texto("Nombre"), "CON BLANCOS");
    EXPECT_EQ(db.UpdateBeneficiarioImport(c), id); // found again
}

TEST_F(Escritores, FalloEntreLosDosPasosNoDejaFila)
{
    // Both two-step writers fail on the trigger. No row is left, and the favourite writer leaves
    // its out-parameter at -1.
    ForzarFalloAlFijarCodigo();
    EXPECT_THROW(db.UpdateBeneficiarioImport(BenefImport(QString())), ErrorApp);
    qint64 id = 0;
    EXPECT_THROW(db.UpdateBeneficiariodeFavorito(Favorito(QStringLiteral("FAVORITO"), QStringLiteral("ES")), id),
                 ErrorApp);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 2);
}

TEST_F(Escritores, CuentaImportadaSegundaVezSoloCambiaLoQueTrae)
{
    // The text matches a2's Cuenta under idA, so both imports find a2 and return its id; the count
    // of 4 shows that nothing is inserted.
    const QString texto = QStringLiteral("ES0012345678901234567890");
    // Nothing given: BIC, country and direct-credit code stay.
    EXPECT_EQ(db.UpdateCuentaImport(CtaImport(texto, QStringLiteral(" "), QStringLiteral("2"), QVariant()), idA), a2);
    Coleccion c = CuentaPorId(a2);
    EXPECT_EQ(c.Texto("Swift"), " ");
    EXPECT_EQ(c.Texto("Pais"), "ES");
    EXPECT_EQ(c.Texto("AbonoDirecto"), "1");
    // Given: BIC and country change, the direct-credit code never.
    EXPECT_EQ(db.UpdateCuentaImport(CtaImport(texto, QStringLiteral("CAIXESBBXXX"), QStringLiteral("2"),
                                              QStringLiteral("es")),
                                    idA),
              a2);
    c = CuentaPorId(a2);
    EXPECT_EQ(c.Texto("Swift"), "CAIXESBBXXX");
    // Pais takes the Iso exactly as given, lower case included.
    EXPECT_EQ(c.Texto("Pais"), "es");
    EXPECT_EQ(c.Texto("AbonoDirecto"), "1");
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 4);
}

TEST_F(Escritores, CuentaImportadaNueva)
{
    // Each case gives the four import fields, then the Cuenta, Swift, AbonoDirecto and Pais
    // expected on B2's new account.
    const struct {
        const char *nombre;
        QVariant cuenta, swift, abono, iso;
        const char *enCuenta;
        QVariant enSwift, enAbono, enPais;
    } casos[] = {
        {"SinAbonoNiBic", QStringLiteral("NUEVA1"), QVariant(), QVariant(), QStringLiteral("US"), "NUEVA1", QVariant(),
         QStringLiteral("1"), QStringLiteral("US")},
        {"AbonoVacioYSinPais", QStringLiteral(" NUEVA2 "), QStringLiteral(" BIC "), QStringLiteral(""), QVariant(),
         "NUEVA2", QStringLiteral("BIC"), QStringLiteral("1"), QVariant()},
        {"ConAbono", QStringLiteral("NUEVA3"), QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("FR"), "NUEVA3",
         QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("FR")},
        {"SinTexto", QVariant(), QVariant(), QVariant(), QVariant(), " ", QVariant(), QStringLiteral("1"), QVariant()},
    };
    // A null or empty direct-credit code is stored as '1' and text is trimmed. A null Cuenta is
    // stored as one blank, while a null BIC or Iso stays NULL.
    for (const auto &k : casos) {
        const qint64 id = db.UpdateCuentaImport(CtaImport(k.cuenta, k.swift, k.abono, k.iso), idB);
        const Coleccion c = CuentaPorId(id);
        EXPECT_EQ(c.Texto("Cuenta"), k.enCuenta) << k.nombre;
        EXPECT_EQ(c.Item("Swift"), k.enSwift) << k.nombre;
        EXPECT_EQ(c.Item("AbonoDirecto"), k.enAbono) << k.nombre;
        EXPECT_EQ(c.Item("Pais"), k.enPais) << k.nombre;
        EXPECT_EQ(c.Item("IdBeneficiario").toLongLong(), idB) << k.nombre;
    }
}

TEST_F(Escritores, CuentaImportadaSinBeneficiarioNoEscribe)
{
    // A beneficiary id of 0 makes the import return 0 without inserting anything.
    EXPECT_EQ(db.UpdateCuentaImport(CtaImport(QStringLiteral("X"), QVariant(), QVariant(), QVariant()), 0), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 4);
}

TEST_F(Escritores, IdDeCuentaMayorQue32767VuelveExacto)
{
    // Moving the filler account to id 40000 and raising the table's sqlite_sequence entry makes
    // the next insert get 40001, above 32767. Both the insert and the import that finds the row
    // again must return 40001 exactly.
    Cuenta(idB, "RELLENO", "US", "1", " ");
    gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET IdCuenta = 40000 WHERE Cuenta = 'RELLENO'"));
    gConexion().Execute(QStringLiteral("UPDATE sqlite_sequence SET seq = 40000 WHERE name = 'Cuentas_Beneficiario'"));
    const Coleccion c = CtaImport(QStringLiteral("GRANDE"), QVariant(), QVariant(), QStringLiteral("US"));
    EXPECT_EQ(db.UpdateCuentaImport(c, idB), 40001);
    EXPECT_EQ(db.UpdateCuentaImport(c, idB), 40001);
    EXPECT_EQ(db.ObtieneIdCuenta(Ids(idB), QStringLiteral("GRANDE")), 40001);
}

// ---------------------------------------------------------------- favourites

TEST_F(Escritores, FavoritoCortadoSeEncuentraOtraVez)
{
    // A 40-letter name is stored cut to 36 characters; the new favourite gets its own id as code
    // and TipoPersona 'O'.
    const QString nombre = QStringLiteral("FAVORITO CON NOMBRE DE CUARENTA LETRAS X");
    ASSERT_EQ(nombre.size(), 40);
    qint64 id = 0;
    // The call returns -1, and the new id comes back through the reference argument.
    EXPECT_EQ(db.UpdateBeneficiariodeFavorito(Favorito(nombre, QStringLiteral("ES")), id), -1);
    const Coleccion b = Fila("SELECT * FROM Beneficiarios WHERE IdBeneficiario = ?", {id});
    EXPECT_EQ(b.Texto("Nombre"), nombre.left(36));
    EXPECT_EQ(b.Texto("CifBeneficiario"), Ids(id));
    EXPECT_EQ(b.Texto("TipoPersona"), "O");

    qint64 otraVez = 0;
    // Same name and country with an empty postcode: the same row is found and its stored 28001 is
    // kept.
    db.UpdateBeneficiariodeFavorito(Favorito(nombre, QStringLiteral("ES"), QString()), otraVez);
    EXPECT_EQ(otraVez, id);
    EXPECT_EQ(Fila("SELECT CodPostal FROM Beneficiarios WHERE IdBeneficiario = ?", {id}).Texto("CodPostal"), "28001");

    qint64 otroPais = 0;
    // The same name with country PT makes a new row, so the country is part of the match; 2
    // fixture rows plus 2 favourites make 4.
    db.UpdateBeneficiariodeFavorito(Favorito(nombre, QStringLiteral("PT")), otroPais);
    EXPECT_NE(otroPais, id);
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 4);
}

TEST_F(Escritores, FavoritoConBlancoAlCortarSeEncuentraOtraVez)
{
    // The 36th character is a blank: the cut name must still match its own lookup.
    const QString nombre = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678 TAIL");
    // Cut at 36 characters, the name ends in a blank, yet the second call must find the first row,
    // leaving 3 beneficiaries.
    qint64 id = 0, otraVez = 0;
    db.UpdateBeneficiariodeFavorito(Favorito(nombre, QStringLiteral("ES")), id);
    db.UpdateBeneficiariodeFavorito(Favorito(nombre, QStringLiteral("ES")), otraVez);
    EXPECT_EQ(otraVez, id);
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 3);
}

// ---------------------------------------------------------------- window account writer

TEST_F(Escritores, CuentaDeVentanaSinIdSeAnadeConBlancosComoUnBlanco)
{
    // An empty, a '0' and a blank-only IdCuenta each add a new account. Blank Cuenta, DirSwift and
    // AbonoDirecto are stored as one blank, while an empty Pais is stored as empty text.
    for (const char *sinId : {"", "0", "  "}) {
        db.UpdateCuenta(Coleccion{{"IdCuenta", QString::fromLatin1(sinId)}, {"CodBeneficiario", Ids(idB)},
                                  {"Cuenta", "  "}, {"DirSwift", ""}, {"AbonoDirecto", ""}, {"Pais", ""}});
        // The new row's id is read from UltimoId because UpdateCuenta's return is not used here.
        const Coleccion c = CuentaPorId(gConexion().UltimoId());
        EXPECT_EQ(c.Texto("Cuenta"), " ") << sinId;
        EXPECT_EQ(c.Texto("Swift"), " ") << sinId;
        EXPECT_EQ(c.Texto("AbonoDirecto"), " ") << sinId;
        EXPECT_EQ(c.Item("Pais"), QVariant(QStringLiteral(""))) << sinId;
        EXPECT_EQ(c.Item("IdBeneficiario").toLongLong(), idB) << sinId;
    }
    // 4 fixture accounts plus the 3 added make 7.
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 7);
}

TEST_F(Escritores, CuentaDeVentanaConIdSeReescribe)
{
    // With an existing IdCuenta, the call returns -1 and rewrites b1 in place. '|' becomes '/',
    // Cuenta and Pais are trimmed, and the CodBeneficiario of idA is ignored.
    EXPECT_EQ(db.UpdateCuenta(Coleccion{{"IdCuenta", Ids(b1)}, {"CodBeneficiario", Ids(idA)},
                                        {"Cuenta", " 987|654 "}, {"DirSwift", " "}, {"AbonoDirecto", ""},
                                        {"Pais", " FR "}}),
              -1);
    const Coleccion c = CuentaPorId(b1);
    EXPECT_EQ(c.Texto("Cuenta"), "987/654");
    EXPECT_EQ(c.Texto("Swift"), " ");
    EXPECT_EQ(c.Texto("AbonoDirecto"), " ");
    EXPECT_EQ(c.Texto("Pais"), "FR");
    EXPECT_EQ(c.Item("IdBeneficiario").toLongLong(), idB); // the owner never changes
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 4);
}

TEST_F(Escritores, CuentaNuevaSinPropietarioEsUnError)
{
    // A new account with an empty CodBeneficiario throws ErrorApp and leaves the count at 4.
    EXPECT_THROW(db.UpdateCuenta(Coleccion{{"IdCuenta", ""}, {"CodBeneficiario", ""}, {"Cuenta", "X"},
                                           {"DirSwift", ""}, {"AbonoDirecto", ""}, {"Pais", ""}}),
                 ErrorApp);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 4);
}

} // namespace
