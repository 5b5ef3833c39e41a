// Imported ordering parties: each check with its incident, what is stored and counted,
// the record, and the account with the current user's link to it.
#include "ComunImportacion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// SetUp lists 123 and 456 as the valid account types. It also registers office 0001, so the
// header's own office raises no warning.
class OrdenantesImportadosTest : public PruebaImportacion {
protected:
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        imp->Estado().mstrCuentasValidas = QStringLiteral("123~456~");
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
    }
    // A complete header of the bank's own account 0999 0001 71 1230000001.
    static void Cabecera(TipoOrdenante &o)
    {
        // Cabecera holds a complete party that passes every check: a valid CIF, name, street,
        // town, a three-digit suffix, and an account whose control digits 71 match.
        o.strIdOrdenante = QStringLiteral("B12345674");
        o.strNombre = QStringLiteral("ACME SA");
        o.strPlaza = QStringLiteral("MAYOR");
        o.strNumero = QStringLiteral("1");
        o.strLocalidad = QStringLiteral("SORIA");
        o.strSufijo = QStringLiteral("000");
        o.strEntidad = QStringLiteral("0999");
        o.strOficina = QStringLiteral("0001");
        o.strDC = QStringLiteral("71");
        // The account begins with 123, one of the types listed in SetUp. The cases that change it
        // to 999... at entity 0999 are the ones that get the type warning.
        o.strCuenta = QStringLiteral("1230000001");
    }
    // Partes and Cuentas count every row of their table. Each test starts from the tables its
    // fixture leaves, and the table test clears both before each case.
    static qint64 Partes() { return Contar(QStringLiteral("SELECT count(*) FROM Ordenantes")); }
    static qint64 Cuentas() { return Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes")); }
};

TEST_F(OrdenantesImportadosTest, EachCheckWithWhatIsStoredAndCounted)
{
    const QString cuentaIncorrecta = QStringLiteral("Error en el ordenante nº 1 -  Cuenta Incorrecta");
    const QString sufijo =
        QStringLiteral("Error en el ordenante nº 1 -  El Sufijo del Ordenante debe ser un numero entre 000 y 999 ");
    const QString oficina = QStringLiteral("Aviso en el ordenante nº 1 -  La oficina 1234 de la cuenta de ordenante no"
                                           " se encuentra disponible en el listado por defecto de Oficinas Morlanca.");
    // guardado empty means neither a party nor an account may be stored. A null tipoPersona means
    // the stored TipoPersona must be NULL, as with a NIE. importados and erroneos are the two
    // counters expected after the one call.
    const struct {
        const char *nombre;
        std::function<void(TipoOrdenante &)> cambio;
        bool resultado;
        QStringList incidencias;
        const char *guardado; // IdOrdenante stored, "" when none
        const char *sufijoGuardado;
        QVariant tipoPersona;
        qint64 importados;
        qint64 erroneos;
    } casos[] = {
        {"valid CIF", [](TipoOrdenante &) {}, true, {}, "B12345674", "000", "C", 1, 0},
        {"wrong control digits", [](TipoOrdenante &o) { o.strDC = QStringLiteral("70"); }, false, {cuentaIncorrecta},
         "", "", {}, 0, 1},
        {"no entity", [](TipoOrdenante &o) { o.strEntidad = QStringLiteral(" "); }, false, {cuentaIncorrecta}, "", "",
         {}, 0, 1},
        {"no control digits", [](TipoOrdenante &o) { o.strDC.clear(); }, false, {cuentaIncorrecta}, "", "", {}, 0, 1},
        {"bank's account of a type not listed",
         [](TipoOrdenante &o) {
             // The digits 78 are right for 0999 0001 9990000001. Only the type check fails: the
             // party is refused with a warning and nothing is stored.
             o.strDC = QStringLiteral("78");
             o.strCuenta = QStringLiteral("9990000001");
         },
         false, {QStringLiteral("Aviso en el ordenante nº 1 -  El Tipo de cuenta no es un tipo válido.")}, "", "", {}, 0,
         1},
        {"that type at another entity",
         [](TipoOrdenante &o) {
             // The same account number at entity 2100, with its own digits 08, is not checked
             // against the list of types, so it is stored.
             o.strEntidad = QStringLiteral("2100");
             o.strDC = QStringLiteral("08");
             o.strCuenta = QStringLiteral("9990000001");
         },
         true, {}, "B12345674", "000", "C", 1, 0},
        {"bank's office not in its list",
         [](TipoOrdenante &o) {
             // Office 1234 is not in OficinasQX, which only brings a warning. The digits 11 keep
             // the account itself valid, so the party is still stored.
             o.strOficina = QStringLiteral("1234");
             o.strDC = QStringLiteral("11");
         },
         true, {oficina}, "B12345674", "000", "C", 1, 0},
        {"office warning, then no identifier",
         [](TipoOrdenante &o) {
             o.strOficina = QStringLiteral("1234");
             o.strDC = QStringLiteral("11");
             // The office warning is raised before the missing identifier refuses the party, so
             // both incidents appear in that order.
             o.strIdOrdenante.clear();
         },
         false, {oficina, QStringLiteral("Error en el ordenante nº 1 -  Falta el IdOrdenante ")}, "", "", {}, 0, 1},
        {"no name", [](TipoOrdenante &o) { o.strNombre = QStringLiteral("  "); }, false,
         {QStringLiteral("Error en el ordenante nº 1 -  Falta el Nombre de Ordenante")}, "", "", {}, 0, 1},
        {"no street", [](TipoOrdenante &o) { o.strPlaza.clear(); }, false,
         {QStringLiteral("Error en el ordenante nº 1 -  Falta el Domicilio del ordenante")}, "", "", {}, 0, 1},
        {"no town", [](TipoOrdenante &o) { o.strLocalidad.clear(); }, false,
         {QStringLiteral("Error en el ordenante nº 1 -  Falta la Localidad del ordenante")}, "", "", {}, 0, 1},
        {"no NIF, CIF or NIE", [](TipoOrdenante &o) { o.strIdOrdenante = QStringLiteral("B1234567"); }, false,
         {QStringLiteral("Error en el ordenante nº 1 -  La Clave del ordenante debe ser un NIF/CIF")}, "", "", {}, 0,
         1},
        {"suffix with a letter", [](TipoOrdenante &o) { o.strSufijo = QStringLiteral("0A1"); }, true, {sufijo},
         "B12345674", "000", "C", 0, 1},
        {"suffix of four digits", [](TipoOrdenante &o) { o.strSufijo = QStringLiteral("1234"); }, true, {sufijo},
         "B12345674", "000", "C", 0, 1},
        {"no suffix", [](TipoOrdenante &o) { o.strSufijo.clear(); }, true, {sufijo}, "B12345674", "000", "C", 0, 1},
        {"short suffix", [](TipoOrdenante &o) { o.strSufijo = QStringLiteral("7"); }, true, {}, "B12345674", "007",
         "C", 1, 0},
        {"NIE", [](TipoOrdenante &o) { o.strIdOrdenante = QStringLiteral("x12345678z"); }, true, {}, "X12345678Z",
         "000", {}, 1, 0},
        {"NIF in lower case", [](TipoOrdenante &o) { o.strIdOrdenante = QStringLiteral("12345678z"); }, true, {},
         "12345678Z", "000", "N", 1, 0},
        {"identifier with dashes", [](TipoOrdenante &o) { o.strIdOrdenante = QStringLiteral("B-1234567-4"); }, true,
         {}, "B12345674", "000", "C", 1, 0},
    };
    // Each case starts from empty tables and a new CExportImport, so its counters and incidents
    // hold only that case. The valid types are set again because e does not share the fixture's
    // state.
    for (const auto &c : casos) {
        gConexion().Execute(QStringLiteral("DELETE FROM Ordenantes"));
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes"));
        CExportImport e(&ventana);
        e.Estado().mstrCuentasValidas = QStringLiteral("123~456~");
        Cabecera(e.Ordenante());
        c.cambio(e.Ordenante());
        EXPECT_EQ(e.UpdateOrdenante(), c.resultado) << c.nombre;
        // The pending string begins with '~', so SkipEmptyParts is needed to compare it with a
        // plain list.
        EXPECT_EQ(e.Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts), c.incidencias) << c.nombre;
        EXPECT_EQ(e.Estado().mlngOrdenanteImp, c.importados) << c.nombre;
        EXPECT_EQ(e.Estado().mlngOrdenanteError, c.erroneos) << c.nombre;
        const QString guardado = QString::fromLatin1(c.guardado);
        // Party and account are stored together or not at all. Even a bad suffix stores both rows
        // with "000", yet counts the party as erroneous, not imported.
        EXPECT_EQ(Partes(), guardado.isEmpty() ? 0 : 1) << c.nombre;
        EXPECT_EQ(Cuentas(), guardado.isEmpty() ? 0 : 1) << c.nombre;
        if (guardado.isEmpty())
            continue;
        const Coleccion fila = Fila(QStringLiteral("SELECT IdOrdenante, Sufijo, TipoPersona, Importada FROM Ordenantes"));
        EXPECT_EQ(fila.Texto("IdOrdenante"), guardado) << c.nombre;
        EXPECT_EQ(fila.Texto("Sufijo"), QString::fromLatin1(c.sufijoGuardado)) << c.nombre;
        // Null-ness and text are compared apart, since a NULL column and an empty string both read
        // as "".
        EXPECT_EQ(fila.Item("TipoPersona").isNull(), c.tipoPersona.isNull()) << c.nombre;
        EXPECT_EQ(fila.Texto("TipoPersona"), c.tipoPersona.toString()) << c.nombre;
        EXPECT_EQ(fila.Item("Importada").toInt(), 1) << c.nombre;
    }
}

TEST_F(OrdenantesImportadosTest, TheRecordInItsOrder)
{
    // The filter maps byte 165 (Ñ in Latin-1) to N, which turns " PEÑA SA " into "PENA SA".
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n")));
    TipoOrdenante &o = imp->Ordenante();
    Cabecera(o);
    o.strNombre = QStringLiteral(" PEÑA SA ");
    // Fields are trimmed first. An address of dots, with or without blanks around it, is stored as
    // no value.
    o.strPlaza = QStringLiteral(" .. ");
    o.strLocalidad = QStringLiteral("..");
    o.strNombreRepresentante = QStringLiteral(" JUAN ");
    o.strDomicilioRepresentante = QStringLiteral(" CALLE ");
    o.strNumero = QStringLiteral(" 12 ");
    // The account is entity, office, digits and number joined: 0999+0001+71+1230000001 gives the
    // 20 digits expected. The record always carries Importada 1 and currency 001.
    const Coleccion r = imp->ConstruirColOrdenante();
    MismoRegistro(r, Coleccion{{"strIdOrdenante", "B12345674"},
                               {"strTipoPersona", "C"},
                               {"strCuenta", "09990001711230000001"},
                               {"strNombre", "PENA SA"},
                               {"strPlaza", QVariant()},
                               {"strLocalidad", QVariant()},
                               {"strAliasCuenta", ""},
                               {"strNombreRepresentante", "JUAN"},
                               {"strDomicilioRepresentante", "CALLE"},
                               {"strNumero", "12"},
                               {"strSufijo", "000"},
                               {"intImportada", "1"},
                               {"strDescCuenta", ""},
                               {"strIdDivisa", "001"}});
}

// VaciaTypeOrdenante empties the header between the two calls. The second call with the same key
// updates the existing row instead of adding one, and still counts as imported.
TEST_F(OrdenantesImportadosTest, TheSameHeaderTwiceUpdatesTheRowAndCountsTwice)
{
    Cabecera(imp->Ordenante());
    EXPECT_TRUE(imp->UpdateOrdenante());
    imp->VaciaTypeOrdenante();
    Cabecera(imp->Ordenante());
    imp->Ordenante().strNombre = QStringLiteral("ACME SEGUNDA");
    imp->Ordenante().strPlaza = QStringLiteral("..");
    EXPECT_TRUE(imp->UpdateOrdenante());
    EXPECT_EQ(imp->Estado().mlngOrdenanteImp, 2);
    EXPECT_EQ(Partes(), 1);
    EXPECT_EQ(Cuentas(), 1);
    const Coleccion fila = Fila(QStringLiteral("SELECT Nombre, Plaza FROM Ordenantes"));
    EXPECT_EQ(fila.Texto("Nombre"), QStringLiteral("ACME SEGUNDA"));
    // An address exported as ".." comes back as no value.
    EXPECT_TRUE(fila.Item("Plaza").isNull());
}

// The incident numbers the party by how many headers have been taken. The second header is nº 2
// even though the first was stored without fault.
TEST_F(OrdenantesImportadosTest, AnIncidentNumbersThePartyInHand)
{
    Cabecera(imp->Ordenante());
    EXPECT_TRUE(imp->UpdateOrdenante());
    imp->VaciaTypeOrdenante();
    Cabecera(imp->Ordenante());
    imp->Ordenante().strDC = QStringLiteral("00");
    EXPECT_FALSE(imp->UpdateOrdenante());
    EXPECT_EQ(Pendientes(), QStringList{QStringLiteral("Error en el ordenante nº 2 -  Cuenta Incorrecta")});
}

// The party and its account exist already and are linked to user luis. Importing them adds only
// the current user's link, and keeps the account's alias, description and the party's Importada 0.
TEST_F(OrdenantesImportadosTest, TheUserIsLinkedToANewAccountAndToAKnownOne)
{
    const long otro = InsertarUsuario(QStringLiteral("luis"));
    // B12345674 already has the account 0999 0001 71 1230000001, linked to another user.
    gConexion().Execute(QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, Nombre, Importada) VALUES"
                                       " ('B12345674', 'ACME', 0)"));
    gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes (IdOrdenante, Cuenta, AliasCuenta, DescCuenta)"
                                       " VALUES ('B12345674', '09990001711230000001', 'Alias', 'Desc')"));
    // This account's id is the one both links must point at.
    const qint64 conocida = gConexion().UltimoId();
    gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, ?)"),
                        false, {qint64(otro), conocida});

    Cabecera(imp->Ordenante());
    EXPECT_TRUE(imp->UpdateOrdenante());
    EXPECT_EQ(Cuentas(), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?"), {conocida}),
              2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?"
                                    " AND IdUsuario = ?"),
                     {conocida, qint64(usuario)}),
              1);
    const Coleccion cuenta = Fila(QStringLiteral("SELECT AliasCuenta, DescCuenta FROM Cuentas_Ordenantes"));
    EXPECT_EQ(cuenta.Texto("AliasCuenta"), QStringLiteral("Alias"));
    EXPECT_EQ(cuenta.Texto("DescCuenta"), QStringLiteral("Desc"));
    // Imported again: the existing party keeps its mark.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Importada FROM Ordenantes")), 0);

    // A new account of the same party is added and given to the user alone.
    imp->VaciaTypeOrdenante();
    Cabecera(imp->Ordenante());
    // Entity 2100 with digits 08 makes a new account of the same party. It is added as a second
    // row, linked only to the current user.
    imp->Ordenante().strEntidad = QStringLiteral("2100");
    imp->Ordenante().strDC = QStringLiteral("08");
    imp->Ordenante().strCuenta = QStringLiteral("9990000001");
    EXPECT_TRUE(imp->UpdateOrdenante());
    EXPECT_EQ(Cuentas(), 2);
    const qint64 nueva =
        Contar(QStringLiteral("SELECT IdCuenta FROM Cuentas_Ordenantes WHERE Cuenta = '21000001089990000001'"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT IdUsuario FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?"), {nueva}),
              usuario);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?"), {nueva}),
              1);
}

// With an empty list of valid types, account 999... at the bank's entity passes with no incident.
TEST_F(OrdenantesImportadosTest, WithoutAValidAccountsListEveryTypePasses)
{
    imp->Estado().mstrCuentasValidas.clear();
    Cabecera(imp->Ordenante());
    imp->Ordenante().strDC = QStringLiteral("78");
    imp->Ordenante().strCuenta = QStringLiteral("9990000001");
    EXPECT_TRUE(imp->UpdateOrdenante());
    EXPECT_TRUE(Pendientes().isEmpty());
}

} // namespace
