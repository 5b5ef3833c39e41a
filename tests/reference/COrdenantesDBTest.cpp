// The ordering-party tables through COrdenantesDB, on a fresh template database.
#include "support/BaseDatosPrueba.h"
#include "ComunOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "reference/COrdenantesDB.h"

#include <gtest/gtest.h>

namespace {

// Builds the ten-key record that UpdateOrdenante accepts as a full save. `plaza` and `sufijo` are
// QVariant so a case can pass a null QVariant or empty text. `strSufijo` is deliberately the last
// key.
Coleccion RegistroCompleto(const QString &id, const QVariant &plaza = QStringLiteral("Mayor"),
                           const QVariant &sufijo = QStringLiteral("7"))
{
    return Coleccion{{"strIdOrdenante", id},
                     {"strTipoPersona", "C"},
                     {"strNombre", "ACME SA"},
                     {"strPlaza", plaza},
                     {"strNumero", "12"},
                     {"strNombreRepresentante", "Ana"},
                     {"strDomicilioRepresentante", "Sol 1"},
                     {"strLocalidad", "Soria"},
                     {"intImportada", "0"},
                     {"strSufijo", sufijo}};
}

// Gives each test a COrdenantesDB and the two users from PruebaOrdenantes, with `yo` as the
// current user.
class OrdenantesDB : public PruebaOrdenantes {
protected:
    // Only forwards to the base, which inserts `yo` and `otro` and makes `yo` the logged-on user.
    void SetUp() override
    {
        PruebaOrdenantes::SetUp();
    }
    // A party with an account linked to the current user; returns the IDCuenta.
    QString ConCuenta(const QString &id, const QString &cuenta)
    {
        // The party row is saved first, so the account is added for an existing party.
        Coleccion r = RegistroCompleto(id);
        db.UpdateOrdenante(r);
        Coleccion c{{"strCuenta", cuenta}, {"strIdOrdenante", id}, {"strAliasCuenta", "a"}, {"strDescCuenta", "d"}};
        // No user argument here, so the new account is linked to the current user, as
        // CuentaNuevaSeEnlazaConSuPropioId checks.
        db.blninsertarCuenta(c);
        // Starts empty on purpose: Existe_Cuenta_Ordenante writes the found id back only when it
        // is not handed "-1".
        QString idCuenta;
        db.Existe_Cuenta_Ordenante(cuenta, id, idCuenta);
        return idCuenta;
    }
    // A member, so it is constructed with the fixture object, before any SetUp runs.
    COrdenantesDB db;
};

// ---------------------------------------------------------------- saving a party

TEST_F(OrdenantesDB, SufijoSeGuardaConTresCifrasYVuelveAlRegistroDelLlamador)
{
    // The sufijo goes in as "7".
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"));
    ASSERT_TRUE(db.UpdateOrdenante(r));
    // UpdateOrdenante writes the padded value back into the caller's record, so `r` changes as
    // well as the table.
    EXPECT_EQ(r.Texto("strSufijo"), "007");
    EXPECT_EQ(r.Clave(r.Count() - 1), "strSufijo"); // re-added as the last item
    EXPECT_EQ(Fila("SELECT Sufijo FROM Ordenantes").Texto("Sufijo"), "007");
}

TEST_F(OrdenantesDB, SufijoDeMasDeTresCifrasNoEscribeNada)
{
    // A four-digit sufijo cannot be padded to three digits.
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"), QStringLiteral("Mayor"), QStringLiteral("1234"));
    try {
        db.UpdateOrdenante(r);
        FAIL() << "se esperaba un error";
    } catch (const ErrorApp &e) {
        // Error number 5, raised from UpdateOrdenante, identifies this rejection.
        EXPECT_EQ(e.numero, 5);
        EXPECT_EQ(e.origen, "COrdenantesDB.UpdateOrdenante");
    }
    // The count shows the rejection happens before any row is written.
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 0);
}

TEST_F(OrdenantesDB, RegistroSinUnaClaveNecesariaFallaSinEscribir)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"));
    // Without `strNumero` the record has nine keys, which matches neither the ten-key full form
    // nor the four-key import form.
    r.Remove("strNumero");
    EXPECT_THROW(db.UpdateOrdenante(r), ErrorApp);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 0);
}

// Insert keeps a Null as '' and turns the empty text into Null; the update turns both
// into Null.
struct CasoNulo {
    // Used as the test-name suffix by the generator in INSTANTIATE_TEST_SUITE_P.
    const char *nombre;
    // The Plaza value to save: an invalid QVariant or empty text.
    QVariant plaza;
    // Whether the freshly inserted Plaza column should read back as null.
    bool insertadoNulo;
};
class NulosOrdenante : public OrdenantesDB, public ::testing::WithParamInterface<CasoNulo> {};

TEST_P(NulosOrdenante, AlInsertarYAlActualizar)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"), GetParam().plaza);
    ASSERT_TRUE(db.UpdateOrdenante(r));
    const QVariant insertado = Fila("SELECT Plaza FROM Ordenantes").Item("Plaza");
    // A null column may come back either as an invalid QVariant or as a null one, so both count as
    // null here.
    EXPECT_EQ(!insertado.isValid() || insertado.isNull(), GetParam().insertadoNulo);
    if (!GetParam().insertadoNulo) {
        EXPECT_EQ(insertado.toString(), "");
    }

    // Saving "Otra" first makes the next save of the same party a real update, not an insert.
    Coleccion r2 = RegistroCompleto(QStringLiteral("B12345678"), QStringLiteral("Otra"));
    db.UpdateOrdenante(r2);
    Coleccion r3 = RegistroCompleto(QStringLiteral("B12345678"), GetParam().plaza);
    ASSERT_TRUE(db.UpdateOrdenante(r3));
    const QVariant actualizado = Fila("SELECT Plaza FROM Ordenantes").Item("Plaza");
    // On the update path both cases must read back as an invalid QVariant.
    EXPECT_FALSE(actualizado.isValid());
}

// "Nulo" passes an invalid QVariant and expects '' stored. "Vacio" passes "" and expects a null
// column.
INSTANTIATE_TEST_SUITE_P(Plaza, NulosOrdenante,
                         ::testing::Values(CasoNulo{"Nulo", QVariant(), false},
                                           CasoNulo{"Vacio", QStringLiteral(""), true}),
                         [](const auto &i) { return std::string(i.param.nombre); });

// The full update is called with `true` as its second argument.
TEST_F(OrdenantesDB, ActualizacionCompletaNoTocaImportada)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"));
    db.UpdateOrdenante(r);
    Coleccion banco = RegistroCompleto(QStringLiteral("B12345678"));
    banco.Add("intImportada", "1");
    banco.Add("strNombre", "  NUEVO | NOMBRE  ");
    ASSERT_TRUE(db.UpdateOrdenante(banco, true));
    const Coleccion f = Fila("SELECT Nombre, Importada FROM Ordenantes");
    EXPECT_EQ(f.Texto("Nombre"), "NUEVO / NOMBRE");
    EXPECT_EQ(f.Item("Importada").toLongLong(), 0);
}

TEST_F(OrdenantesDB, FormaDeImportacionSoloCambiaNombreImportadaYSufijo)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"));
    db.UpdateOrdenante(r);
    Coleccion imp{{"strIdOrdenante", "b12345678"}, {"strNombre", "REFRESCADA"}, {"strTipoPersona", "N"}, {"strSufijo", "5"}};
    ASSERT_TRUE(db.UpdateOrdenante(imp));
    EXPECT_EQ(imp.Texto("strSufijo"), "005");
    const Coleccion f = Fila("SELECT * FROM Ordenantes");
    EXPECT_EQ(f.Texto("Nombre"), "REFRESCADA");
    EXPECT_EQ(f.Item("Importada").toLongLong(), 1);
    EXPECT_EQ(f.Texto("Sufijo"), "005");
    // The import form ignores `strTipoPersona` "N" on an existing party, so "C" stays.
    EXPECT_EQ(f.Texto("TipoPersona"), "C");
    EXPECT_EQ(f.Texto("Plaza"), "Mayor");
    EXPECT_EQ(f.Texto("Numero"), "12");
    EXPECT_EQ(f.Texto("Localidad"), "Soria");
    EXPECT_EQ(f.Texto("NombreRepresentante"), "Ana");
    EXPECT_EQ(f.Texto("DomicilioRepresentante"), "Sol 1");
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 1);
}

TEST_F(OrdenantesDB, FormaDeImportacionInsertaMarcadaComoImportada)
{
    // With no saved party the import form inserts a row. Its Importada is set to 1, and
    // TipoPersona is taken from the record.
    Coleccion imp{{"strIdOrdenante", "B1"}, {"strNombre", "X"}, {"strTipoPersona", "C"}, {"strSufijo", "000"}};
    ASSERT_TRUE(db.UpdateOrdenante(imp));
    const Coleccion f = Fila("SELECT * FROM Ordenantes");
    EXPECT_EQ(f.Item("Importada").toLongLong(), 1);
    EXPECT_EQ(f.Texto("TipoPersona"), "C");
}

TEST_F(OrdenantesDB, RegistroDeTamanoSinSentenciaEsUnError)
{
    // Five keys fit neither the ten-key nor the four-key form, so the call must throw and write
    // nothing.
    Coleccion cinco{{"strIdOrdenante", "B1"}, {"strNombre", "X"}, {"strTipoPersona", "C"}, {"a", 1}, {"strSufijo", "1"}};
    EXPECT_THROW(db.UpdateOrdenante(cinco), ErrorApp);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 0);
}

// Existence comes from the party's own row, not from its accounts.
TEST_F(OrdenantesDB, OrdenanteSinCuentasExisteYSeActualiza)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"));
    ASSERT_TRUE(db.UpdateOrdenante(r));
    // ExisteOrdenante reports the party even though it has no accounts.
    EXPECT_TRUE(db.ExisteOrdenante(QStringLiteral("B12345678")));
    Coleccion r2 = RegistroCompleto(QStringLiteral("B12345678"));
    r2.Add("strNombre", "OTRO");
    ASSERT_TRUE(db.UpdateOrdenante(r2)); // no duplicate-key failure
    EXPECT_EQ(Fila("SELECT Nombre FROM Ordenantes").Texto("Nombre"), "OTRO");
}

TEST_F(OrdenantesDB, ActualizacionQueNoCambiaNingunaFilaNoEsExito)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B12345678"));
    db.UpdateOrdenante(r);
    // In SQLite, RAISE(IGNORE) skips the row without raising an error, so the UPDATE succeeds but
    // changes nothing. The test expects UpdateOrdenante to report that as false.
    gConexion().Execute("CREATE TRIGGER saltar BEFORE UPDATE ON Ordenantes BEGIN SELECT RAISE(IGNORE); END");
    Coleccion completa = RegistroCompleto(QStringLiteral("B12345678"));
    EXPECT_FALSE(db.UpdateOrdenante(completa));
    Coleccion imp{{"strIdOrdenante", "B12345678"}, {"strNombre", "X"}, {"strTipoPersona", "C"}, {"strSufijo", "1"}};
    // The import form gets the same zero-row check.
    EXPECT_FALSE(db.UpdateOrdenante(imp));
}

TEST_F(OrdenantesDB, CuentasSinFilaDeOrdenanteNoCuentanComoOrdenante)
{
    // Written straight to the table, bypassing COrdenantesDB, so B9 has an account but no row in
    // Ordenantes.
    gConexion().Execute("INSERT INTO Cuentas_Ordenantes (IdOrdenante, Cuenta) VALUES ('B9', '00491500051234567892')");
    EXPECT_FALSE(db.ExisteOrdenante(QStringLiteral("B9")));
    Coleccion r = RegistroCompleto(QStringLiteral("B9"));
    // The save must insert B9, not try an update on a party that only exists through its account.
    ASSERT_TRUE(db.UpdateOrdenante(r));
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes WHERE IdOrdenante = 'B9'"), 1);
}

// ---------------------------------------------------------------- accounts and links

TEST_F(OrdenantesDB, CuentaNuevaSeEnlazaConSuPropioId)
{
    const QString a = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    const QString b = ConCuenta(QStringLiteral("B2"), QStringLiteral("21000418450200051332"));
    // Each new account gets its own IdCuenta, and each is linked under that id.
    EXPECT_NE(a, b);
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(yo, a));
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(yo, b));
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 2);
}

TEST_F(OrdenantesDB, CuentaNuevaParaOtroUsuarioSeEnlazaConEse)
{
    // A null alias and a padded description check that the insert stores them unchanged.
    Coleccion c{{"strCuenta", "00491500051234567892"}, {"strIdOrdenante", "B1"}, {"strAliasCuenta", QVariant()},
                {"strDescCuenta", " d "}};
    // The target user is passed as decimal text, built with QString::number.
    ASSERT_TRUE(db.blninsertarCuenta(c, QString::number(otro)));
    const Coleccion f = Fila("SELECT * FROM Cuentas_Ordenantes");
    EXPECT_FALSE(f.Item("AliasCuenta").isValid()); // stored as given
    // The insert keeps the spaces. Compare blnModificarCuenta, which trims and swaps '|' for '/'.
    EXPECT_EQ(f.Texto("DescCuenta"), " d ");
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(otro, f.Texto("IdCuenta")));
    // Only the named user is linked, not the current one.
    EXPECT_FALSE(db.ExisteAsociacionUsuarioCuenta(yo, f.Texto("IdCuenta")));
}

TEST_F(OrdenantesDB, ExisteCuentaDevuelveElIdSoloSiNoSePideMenosUno)
{
    const QString id = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    QString menosUno = QStringLiteral("-1");
    // Found, but the "-1" sentinel must come back untouched.
    EXPECT_TRUE(db.Existe_Cuenta_Ordenante(QStringLiteral("00491500051234567892"), QStringLiteral("B1"), menosUno));
    EXPECT_EQ(menosUno, "-1");
    QString vacio;
    // The lower-case "b1" still matches B1, and the empty out-parameter receives the IdCuenta.
    EXPECT_TRUE(db.Existe_Cuenta_Ordenante(QStringLiteral("00491500051234567892"), QStringLiteral("b1"), vacio));
    EXPECT_EQ(vacio, id);
    QString sinCuenta;
    // Not found leaves the out-parameter empty.
    EXPECT_FALSE(db.Existe_Cuenta_Ordenante(QStringLiteral("00491500051234567892"), QStringLiteral("B2"), sinCuenta));
    EXPECT_TRUE(sinCuenta.isEmpty());
}

TEST_F(OrdenantesDB, ModificarCuentaReescribeYEnlaza)
{
    const QString id = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    gConexion().Execute("DELETE FROM Cuentas_Ordenantes_Usuarios");
    Coleccion c{{"strCuenta", "21000418450200051332"}, {"strIdOrdenante", "B1"}, {"strAliasCuenta", " nuevo "},
                {"strDescCuenta", "x|y"}, {"strIdCuenta", id}};
    // `strIdCuenta` selects the row that is rewritten.
    ASSERT_TRUE(db.blnModificarCuenta(c));
    const Coleccion f = Fila("SELECT * FROM Cuentas_Ordenantes");
    EXPECT_EQ(f.Texto("Cuenta"), "21000418450200051332");
    EXPECT_EQ(f.Texto("AliasCuenta"), "nuevo");
    EXPECT_EQ(f.Texto("DescCuenta"), "x/y");
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(yo, id));
}

TEST_F(OrdenantesDB, IdDeCuentaQueNoEsNumeroNoLlegaALaTabla)
{
    // An empty id and a non-numeric id must both be rejected before any link row is written.
    EXPECT_THROW(db.UpdateAsociacion(yo, QStringLiteral("B1"), QString()), ErrorApp);
    EXPECT_THROW(db.UpdateAsociacion(yo, QStringLiteral("B1"), QStringLiteral("1 OR 1=1")), ErrorApp);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 0);
    // The lookup answers false for an empty id instead of throwing.
    EXPECT_FALSE(db.ExisteAsociacionUsuarioCuenta(yo, QString()));
}

TEST_F(OrdenantesDB, AsociarDosVecesGuardaUnaFila)
{
    const QString id = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    // The account is already linked by ConCuenta, yet the call still returns true and adds no
    // second row.
    EXPECT_TRUE(db.UpdateAsociacion(yo, QStringLiteral("B1"), id));
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 1);
}

TEST_F(OrdenantesDB, BorrarOrdenanteQuitaEnlacesDeTodosCuentasYOrdenanteYNadaMas)
{
    // The setup leaves 3 accounts and 5 links: a1 is linked to yo and otro, B1's second account to
    // otro, and b1 to yo and otro.
    const QString a1 = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    Coleccion c{{"strCuenta", "21000418450200051332"}, {"strIdOrdenante", "B1"}, {"strAliasCuenta", ""}, {"strDescCuenta", ""}};
    db.blninsertarCuenta(c, QString::number(otro));
    db.UpdateAsociacion(otro, QStringLiteral("B1"), a1);
    const QString b1 = ConCuenta(QStringLiteral("B2"), QStringLiteral("00491500051234567893"));
    db.UpdateAsociacion(otro, QStringLiteral("B2"), b1);

    // Called with an empty first argument and party B1.
    ASSERT_TRUE(db.DeleteOrdenante(QString(), QStringLiteral("B1")));
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes WHERE IdOrdenante = 'B2'"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 2);
    // Afterwards 1 party, 1 account and 2 links remain, and both links belong to b1. Every link to
    // a B1 account went, whichever user held it.
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?", {b1.toLongLong()}), 2);
}

TEST_F(OrdenantesDB, BorrarOrdenanteQueFallaNoDejaNadaBorrado)
{
    ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    // The trigger makes the DELETE on Ordenantes fail with an SQLite abort.
    gConexion().Execute("CREATE TRIGGER no_borrar BEFORE DELETE ON Ordenantes BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
    try {
        db.DeleteOrdenante(QString(), QStringLiteral("B1"));
        FAIL() << "se esperaba un error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, "COrdenantesDB.DeleteOrdenante");
    }
    // The account and its link are still present after the failure, so nothing from the call is
    // kept.
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 1);
}

TEST_F(OrdenantesDB, BorrarCuentaQuitaSoloElEnlaceDelUsuarioYLaCuentaJuntos)
{
    const QString id = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    db.UpdateAsociacion(otro, QStringLiteral("B1"), id);
    // This trigger blocks deleting the account row after the user's link has been looked at.
    gConexion().Execute("CREATE TRIGGER no_borrar BEFORE DELETE ON Cuentas_Ordenantes BEGIN SELECT RAISE(ABORT, 'x'); END");
    EXPECT_THROW(db.blnDeleteCuenta(id, QStringLiteral("B1")), ErrorApp);
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(yo, id)); // rolled back with the account
    gConexion().Execute("DROP TRIGGER no_borrar");
    // With the trigger gone, the account and yo's link go together.
    ASSERT_TRUE(db.blnDeleteCuenta(id, QStringLiteral("B1")));
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes"), 0);
    EXPECT_FALSE(db.ExisteAsociacionUsuarioCuenta(yo, id));
    // otro's link is left alone, although its account no longer exists.
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(otro, id));
}

TEST_F(OrdenantesDB, DesasociarOrdenanteQuitaSoloLosEnlacesDelUsuarioConEse)
{
    const QString a = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    const QString b = ConCuenta(QStringLiteral("B2"), QStringLiteral("00491500051234567893"));
    db.UpdateAsociacion(otro, QStringLiteral("B1"), a);
    // Only yo's links to B1's accounts are removed. yo keeps B2, and otro keeps B1.
    ASSERT_TRUE(db.DeleteAsociacion(yo, QStringLiteral("B1")));
    EXPECT_FALSE(db.ExisteAsociacionUsuarioCuenta(yo, a));
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(yo, b));
    EXPECT_TRUE(db.ExisteAsociacionUsuarioCuenta(otro, a));
}

TEST_F(OrdenantesDB, CuentaAsociadaSoloCuentaOtrosUsuarios)
{
    const QString id = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    // With only the asking user linked, the account is not reported as shared.
    EXPECT_FALSE(db.blnCuentaAsociada(yo, id));
    db.UpdateAsociacion(otro, QStringLiteral("B1"), id);
    // A link held by another user is what makes it true.
    EXPECT_TRUE(db.blnCuentaAsociada(yo, id));
}

// ---------------------------------------------------------------- queries

TEST_F(OrdenantesDB, OrdenantesDelUsuarioUnaVezCadaUno)
{
    // B2 gets two accounts and B1 one, so B2 must still appear only once.
    ConCuenta(QStringLiteral("B2"), QStringLiteral("00491500051234567892"));
    ConCuenta(QStringLiteral("B2"), QStringLiteral("00491500051234567893"));
    ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567894"));
    // B3 is saved with no account, so it is linked to no user.
    Coleccion sinCuenta = RegistroCompleto(QStringLiteral("B3"));
    db.UpdateOrdenante(sinCuenta);
    const QList<Coleccion> suyos = db.GetOrdenantesUsuario(yo);
    ASSERT_EQ(suyos.size(), 2);
    // B1 comes first although it was saved after B2.
    EXPECT_EQ(suyos[0].Texto("strIdOrdenante"), "B1");
    // The party's Plaza comes back under the key `strDireccion`.
    EXPECT_EQ(suyos[1].Texto("strDireccion"), "Mayor");
    EXPECT_TRUE(db.GetOrdenantesUsuario(otro).isEmpty());
    // Both totals include B3, which has no accounts.
    EXPECT_EQ(db.GetOrdenantes().size(), 3);
    EXPECT_EQ(db.lngCount_Ordenantes(), 3);
}

TEST_F(OrdenantesDB, CuentasAsociadasDelUsuarioActual)
{
    const QString a = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    Coleccion c{{"strCuenta", "21000418450200051332"}, {"strIdOrdenante", "B1"}, {"strAliasCuenta", ""}, {"strDescCuenta", ""}};
    // B1's second account is linked only to otro.
    db.blninsertarCuenta(c, QString::number(otro));
    ConCuenta(QStringLiteral("B2"), QStringLiteral("00491500051234567893"));
    const QList<Coleccion> b1 = db.GetCuentasOrdenantesAsoc(QStringLiteral("B1"));
    ASSERT_EQ(b1.size(), 1);
    // Only yo's link counts, so the otro-only account is left out. The key here is spelled
    // `IDCuenta`.
    EXPECT_EQ(b1[0].Texto("IDCuenta"), a);
    EXPECT_EQ(db.GetCuentasOrdenantesAsoc().size(), 2);
    // GetCuentasOrdenantes ignores links: B1 has 2 accounts and there are 3 in all.
    EXPECT_EQ(db.GetCuentasOrdenantes(QStringLiteral("B1")).size(), 2);
    EXPECT_EQ(db.GetCuentasOrdenantes().size(), 3);
    EXPECT_EQ(db.Count_Cuentas_Ordenante(QStringLiteral("B1")), 2);
}

TEST_F(OrdenantesDB, OrdenanteConSuCuentaParaLaExportacion)
{
    const QString id = ConCuenta(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    // One row joining the party and the named account, carrying the fourteen keys checked below.
    const QList<Coleccion> f = db.GetOrdenante(QStringLiteral("B1"), QStringLiteral("00491500051234567892"));
    ASSERT_EQ(f.size(), 1);
    for (const char *campo : {"strIdOrdenante", "strNombre", "strPlaza", "strNumero", "strNombreRepresentante",
                              "strDomicilioRepresentante", "strLocalidad", "strSufijo", "strCuenta", "strIdCuenta",
                              "strAliasCuenta", "strDescCuenta", "strTipoPersona", "intImportada"})
        EXPECT_TRUE(f[0].Exists(campo)) << campo;
    EXPECT_EQ(f[0].Texto("strIdCuenta"), id);
    // An account number the party does not have gives no row.
    EXPECT_TRUE(db.GetOrdenante(QStringLiteral("B1"), QStringLiteral("21000418450200051332")).isEmpty());
    EXPECT_EQ(db.GetOrdenante(QStringLiteral("B1")).size(), 1);
}

TEST_F(OrdenantesDB, PrimeraCuentaDeExportacionPorNombreDeOrdenante)
{
    // A1 is named "ZETA" and gets an account linked to yo. B9 keeps "ACME SA".
    Coleccion z = RegistroCompleto(QStringLiteral("A1"));
    z.Add("strNombre", "ZETA");
    db.UpdateOrdenante(z);
    db.blninsertarCuenta({{"strCuenta", "00491500051234567892"}, {"strIdOrdenante", "A1"}, {"strAliasCuenta", ""},
                          {"strDescCuenta", ""}});
    const QString alfa = ConCuenta(QStringLiteral("B9"), QStringLiteral("21000418450200051332"));
    // Only one row comes back, and it is B9's. That matches picking by party name, since "ACME SA"
    // sorts before "ZETA".
    const QList<Coleccion> f = db.GetOrdenanteExport(QString());
    ASSERT_EQ(f.size(), 1);
    EXPECT_EQ(f[0].Texto("strIdCuenta"), alfa);
    EXPECT_EQ(f[0].Texto("strIdOrdenante"), "B9");
    // otro has no linked accounts, so the export finds nothing for that user.
    Globals::g.glngIdUsuario = otro;
    EXPECT_TRUE(db.GetOrdenanteExport(QString()).isEmpty());
}

TEST_F(OrdenantesDB, IdDeOrdenantePorNombre)
{
    Coleccion r = RegistroCompleto(QStringLiteral("B1"));
    db.UpdateOrdenante(r);
    // The name is matched after the surrounding spaces are trimmed.
    EXPECT_EQ(db.GetIdOrdenante(QStringLiteral("  ACME SA ")).size(), 1);
    EXPECT_TRUE(db.GetIdOrdenante(QStringLiteral("NADIE")).isEmpty());
    EXPECT_EQ(db.lngCount_Ordenantes(), 1);
}

// An empty Ordenantes table counts as 0.
TEST_F(OrdenantesDB, ContarOrdenantesEnTablaVacia) { EXPECT_EQ(db.lngCount_Ordenantes(), 0); }

} // namespace
