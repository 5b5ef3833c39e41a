// Imported beneficiaries: whether the buffer holds one, the record, and the store of the
// beneficiary by its key and of its account by its text, with the ids handed to the
// order and the counters.
#include "ComunBeneficiarios.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture for the beneficiary step of an import. It reads back the record, the order, the counters
// and the two tables that GrabarBeneficiario and ConstruirColBeneficiario leave behind.
class BeneficiariosImportadosTest : public PruebaBeneficiarios {
protected:
    // Gathers the keys of a Coleccion by index, from 0 to Count()-1, so a test can compare the
    // whole key sequence in one check. An empty collection gives an empty list.
    static QStringList Claves(const Coleccion &c)
    {
        QStringList l;
        for (int i = 0; i < c.Count(); ++i)
            l << c.Clave(i);
        return l;
    }
    // Counts the rows in the beneficiaries table. Tests use it to tell whether a second store
    // updated a row or inserted a new one.
    static qint64 Beneficiarios() { return Contar(QStringLiteral("SELECT count(*) FROM Beneficiarios")); }
    // Counts the rows in the beneficiary accounts table. Cheques, notes and failed checks must
    // leave this count at 0.
    static qint64 Cuentas() { return Contar(QStringLiteral("SELECT count(*) FROM Cuentas_Beneficiario")); }
    // Stores the buffer as a payment of that product type would.
    void Grabar(const char *tipo, const std::function<void(TipoBenef &)> &cambio = {})
    {
        // The buffer is filled first and altered afterwards, so each test only states what differs
        // from the complete beneficiary. The product type is set just before storing, because the
        // stored account and person type depend on it.
        Completo(imp->Benef());
        // An empty std::function means no change is made. Calling an empty std::function would
        // throw std::bad_function_call, which is why it is tested first.
        if (cambio)
            cambio(imp->Benef());
        imp->Remesa().strTipoProducto = QString::fromLatin1(tipo);
        imp->GrabarBeneficiario();
    }
};

TEST_F(BeneficiariosImportadosTest, TheRecordHoldsItsFourteenKeysInOrder)
{
    // Writes a filter file with a single rule before the record is built. The expected values
    // below rely on it: the name and town lose their Ñ, while the province keeps it.
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n")));
    // A fresh CExportImport on the fixture's window, so this record starts from its own untouched
    // buffer rather than from imp's.
    CExportImport e(&ventana);
    Completo(e.Benef());
    TipoBenef &b = e.Benef();
    b.strClaveBen = QStringLiteral("12345678z");
    b.strNombreBen = QStringLiteral("PEÑA");
    b.strProvinciaBen = QStringLiteral("LA CORUÑA");
    b.strLocalidadBen = QStringLiteral("CORUÑA");
    b.strPaisBen = QStringLiteral("ES");
    b.strIdentificacionBen = QStringLiteral("ID1");
    b.strSwiftCta = QStringLiteral("bnkaesmm");
    e.Remesa().strTipoProducto = QStringLiteral("1");
    // The record always holds fourteen keys in this fixed order, whatever the product. Person
    // type, Iso and Cuenta are among them.
    const Coleccion c = e.ConstruirColBeneficiario();
    EXPECT_EQ(Claves(c), QStringList({"CifBeneficiario", "TipoPersona", "Nombre", "Plaza", "CP", "Telefono",
                                      "Localidad", "Iso", "Cuenta", "Email", "Pais", "Identificacion", "Provincia",
                                      "Swift"}));
    // Expected values in key order. Cuenta is the full 24-character text: "ES72" followed by the
    // 20-digit national account.
    const QStringList valores{"12345678Z", "N",     "PENA",  "MAYOR 1", "28001", "915550000", "CORUNA",
                              "ES",        "ES7212345678080000012345", "ana@example.es",   "ES",  "ID1",
                              "LA CORUÑA", "BNKAESMM"};
    // Index i pairs each value with the key at the same position. The key is streamed into the
    // failure message, so a mismatch names its field.
    for (int i = 0; i < c.Count(); ++i)
        EXPECT_EQ(c.Valor(i).toString(), valores[i]) << c.Clave(i).toStdString();
    EXPECT_EQ(b.strClaveBen, QStringLiteral("12345678Z"));
    // After the record is built, the buffer's IBAN field holds only the country and check digits,
    // not the full account text.
    EXPECT_EQ(b.strIbanCta, QStringLiteral("ES72"));
}

TEST_F(BeneficiariosImportadosTest, TheRecordsAccountAndPersonTypeByProduct)
{
    // Each case gives a product type, a change to the complete buffer, and the expected person
    // type, Iso and Cuenta. The person type follows the key's form: a key like "12345678Z" gives
    // N, "B12345674" gives C, and "X-99" gives O.
    const struct {
        const char *nombre;
        const char *tipo;
        std::function<void(TipoBenef &)> cambio;
        const char *tipoPersona;
        const char *iso;
        const char *cuenta;
    } casos[] = {
        {"national account", "4", [](TipoBenef &) {}, "N", "ES", "ES7212345678080000012345"},
        {"empty national account", "1",
         SinPartes,
         "N", "ES", "ES82"},
        {"national cheque: an account of empty parts", "5",
         [](TipoBenef &b) {
             // On top of emptying the account parts, the country is cleared too. The national
             // cheque (type 5) is still expected to get Iso "ES" and Cuenta "ES82".
             SinPartes(b);
             b.strIsoCta.clear();
         },
         "N", "ES", "ES82"},
        {"foreign account", "2",
         [](TipoBenef &b) {
             // A foreign account sets the key, the country, the IBAN prefix and the BBAN together.
             // Cuenta is then "DE21" followed by the 18-digit BBAN, 22 characters in all.
             b.strClaveBen = QStringLiteral("B12345674");
             b.strIsoCta = QStringLiteral("DE");
             b.strIbanCta = QStringLiteral("DE21");
             b.strBbanCta = QStringLiteral("123456780000012345");
         },
         "C", "DE", "DE21123456780000012345"},
        {"foreign cheque", "7", [](TipoBenef &b) { b.strClaveBen = QStringLiteral("X-99"); }, "O", "ES", ""},
    };
    for (const auto &c : casos) {
        // A new object per case keeps one case's buffer and order from leaking into the next.
        CExportImport e(&ventana);
        Completo(e.Benef());
        c.cambio(e.Benef());
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        const Coleccion r = e.ConstruirColBeneficiario();
        // The case name is streamed into each failure so the failing row of the table can be
        // found.
        EXPECT_EQ(r.Texto(QStringLiteral("TipoPersona")), QString::fromLatin1(c.tipoPersona)) << c.nombre;
        EXPECT_EQ(r.Texto(QStringLiteral("Iso")), QString::fromLatin1(c.iso)) << c.nombre;
        EXPECT_EQ(r.Texto(QStringLiteral("Cuenta")), QString::fromLatin1(c.cuenta)) << c.nombre;
    }
}

TEST_F(BeneficiariosImportadosTest, TheRecordFollowsWhatTheAccountChecksChanged)
{
    Completo(imp->Benef());
    TipoBenef &b = imp->Benef();
    // The account is given only as an IBAN prefix plus a BBAN, with the national parts emptied.
    // The product is cross-border (type 2), with a French BIC on a Spanish account.
    SinPartes(b);
    b.strIbanCta = QStringLiteral("ES72");
    b.strBbanCta = QStringLiteral("12345678080000012345");
    b.strSwiftCta = QStringLiteral("BNKAFRPP");
    imp->Remesa().strTipoProducto = QStringLiteral("2");
    Coleccion c = imp->ConstruirColBeneficiario();
    // The record is built before the check, so it still holds the BIC that the check then removes
    // from the buffer.
    ASSERT_TRUE(imp->ComprobarTypeCuentaBenef(false)); // 48: the BIC goes, the account stays
    // The province is changed straight in the buffer after the record was built. The update must
    // carry this value into the record too.
    b.strProvinciaBen = QStringLiteral("TOLEDO");
    imp->ModificarColBeneficiarioCuenta(c);
    // What changed goes to the end; the rest keeps its place.
    EXPECT_EQ(Claves(c), QStringList({"CifBeneficiario", "TipoPersona", "Nombre", "Plaza", "CP", "Telefono",
                                      "Localidad", "Iso", "Cuenta", "Email", "Pais", "Identificacion", "Provincia",
                                      "Swift"}));
    // The BIC the check dropped shows as an empty Swift value. The account text keeps the full 24
    // characters.
    EXPECT_EQ(c.Texto(QStringLiteral("Swift")), QString());
    EXPECT_EQ(c.Texto(QStringLiteral("Provincia")), QStringLiteral("TOLEDO"));
    EXPECT_EQ(c.Texto(QStringLiteral("Cuenta")), QStringLiteral("ES7212345678080000012345"));

    // A national account whose country was read in lower case: "ES" again, at the end.
    Completo(b);
    // The buffer is re-filled and given a lower-case country on a national product (type 1).
    b.strIsoCta = QStringLiteral("es");
    imp->Remesa().strTipoProducto = QStringLiteral("1");
    Coleccion n = imp->ConstruirColBeneficiario();
    imp->ModificarColBeneficiarioCuenta(n);
    // Iso is rewritten as "ES" and moves from eighth place to last. The keys after it each move up
    // one place, and their relative order stays the same.
    EXPECT_EQ(Claves(n), QStringList({"CifBeneficiario", "TipoPersona", "Nombre", "Plaza", "CP", "Telefono",
                                      "Localidad", "Cuenta", "Email", "Pais", "Identificacion", "Provincia", "Swift",
                                      "Iso"}));
    EXPECT_EQ(n.Texto(QStringLiteral("Iso")), QStringLiteral("ES"));
}

TEST_F(BeneficiariosImportadosTest, TheKeyGivesANewBeneficiaryItsPersonType)
{
    // leida is the key as read into the buffer. guardada is its upper-cased stored form, used
    // below to find the row.
    const struct {
        const char *leida;
        const char *guardada;
        const char *tipoPersona;
    } casos[] = {
        {"12345678z", "12345678Z", "N"},
        {"b12345674", "B12345674", "C"},
        {"X-99", "X-99", "O"},
    };
    for (const auto &c : casos) {
        // Type 5 is a national cheque, so no account is stored and only the beneficiary row
        // matters.
        Grabar("5", [&](TipoBenef &b) { b.strClaveBen = QString::fromLatin1(c.leida); });
        const Coleccion fila = Fila(QStringLiteral("SELECT IdBeneficiario, TipoPersona FROM Beneficiarios"
                                                   " WHERE CifBeneficiario = ?"),
                                    {QString::fromLatin1(c.guardada)});
        EXPECT_EQ(fila.Texto(QStringLiteral("TipoPersona")), QString::fromLatin1(c.tipoPersona)) << c.leida;
        // Both the order and the buffer must receive the new row's IdBeneficiario.
        EXPECT_EQ(imp->Orden().lngIdBeneficiario, fila.Item(QStringLiteral("IdBeneficiario")).toLongLong()) << c.leida;
        EXPECT_EQ(imp->Benef().lngIdBen, imp->Orden().lngIdBeneficiario) << c.leida;
    }
    // Three different keys give three counted imports and no errors. The counters accumulate on
    // imp across the loop.
    EXPECT_EQ(imp->Estado().mlngBeneficiariosImp, 3);
    EXPECT_EQ(imp->Estado().mlngBeneficiariosErroneos, 0);
}

TEST_F(BeneficiariosImportadosTest, OneKeyTwiceInARunUpdatesOneRow)
{
    Grabar("1");
    // Both ids are kept so the test can show that the second store reuses the beneficiary row and
    // its account.
    const qint64 id = imp->Benef().lngIdBen;
    const qint64 cuenta = imp->Benef().lngIdCta;
    // The second pass blanks or spoils some fields. Non-empty values (the name, the town)
    // overwrite the row, while the empty phone, the dropped email and the blank postal code leave
    // the stored values as they were.
    Grabar("1", [](TipoBenef &b) {
        b.strNombreBen = QStringLiteral("ANA PEREZ GARCIA");
        b.strTelefonoBen.clear();
        b.strEmailBen = QStringLiteral("ana@example"); // not an address: dropped
        // A postal code of a single blank counts as empty, so the stored "28001" stays.
        b.strCodPostalBen = QStringLiteral(" ");
        b.strLocalidadBen = QStringLiteral("GETAFE");
    });
    EXPECT_EQ(imp->Benef().lngIdBen, id);
    EXPECT_EQ(imp->Benef().lngIdCta, cuenta);
    // Still one row: the second store updated the first instead of inserting a new one.
    EXPECT_EQ(Beneficiarios(), 1);
    const Coleccion fila =
        Fila(QStringLiteral("SELECT Nombre, Telefono, Email, CodPostal, Localidad, TipoPersona FROM Beneficiarios"));
    EXPECT_EQ(fila.Texto(QStringLiteral("Nombre")), QStringLiteral("ANA PEREZ GARCIA"));
    EXPECT_EQ(fila.Texto(QStringLiteral("Telefono")), QStringLiteral("915550000"));
    EXPECT_EQ(fila.Texto(QStringLiteral("Email")), QStringLiteral("ana@example.es"));
    EXPECT_EQ(fila.Texto(QStringLiteral("CodPostal")), QStringLiteral("28001"));
    EXPECT_EQ(fila.Texto(QStringLiteral("Localidad")), QStringLiteral("GETAFE"));
    // Each store counts as an imported beneficiary, even one that only updates a row, so the count
    // is 2.
    EXPECT_EQ(imp->Estado().mlngBeneficiariosImp, 2);
    EXPECT_EQ(imp->Estado().mlngBeneficiariosErroneos, 0);
}

TEST_F(BeneficiariosImportadosTest, AStoredBeneficiaryKeepsItsPersonType)
{
    // The row exists before the run, with person type "O". For a new beneficiary, this key would
    // give "N". The id returned here is the one the order must receive.
    const qint64 id = Guardado(QStringLiteral("12345678Z"), QStringLiteral("28001"), QStringLiteral("O"));
    Grabar("1");
    EXPECT_EQ(imp->Orden().lngIdBeneficiario, id);
    // The name is taken from the buffer, but the stored person type is left untouched.
    const Coleccion fila = Fila(QStringLiteral("SELECT Nombre, TipoPersona FROM Beneficiarios"));
    EXPECT_EQ(fila.Texto(QStringLiteral("Nombre")), QStringLiteral("ANA PEREZ"));
    EXPECT_EQ(fila.Texto(QStringLiteral("TipoPersona")), QStringLiteral("O"));
}

TEST_F(BeneficiariosImportadosTest, TheAccountIsFoundByItsText)
{
    // Without direct credit first: a later payment does not change the indicator.
    Grabar("1", [](TipoBenef &b) { b.strAbonoDirectoCta = QStringLiteral("2"); });
    // The account row must exist, and its id goes to both the order and the buffer.
    const qint64 id = imp->Orden().lngIdCuenta;
    ASSERT_GT(id, 0);
    EXPECT_EQ(imp->Benef().lngIdCta, id);
    const QString sql =
        QStringLiteral("SELECT Cuenta, Swift, AbonoDirecto, Pais FROM Cuentas_Beneficiario WHERE IdCuenta = ?");
    EXPECT_EQ(Fila(sql, {id}).Texto(QStringLiteral("Cuenta")), QStringLiteral("ES7212345678080000012345"));
    EXPECT_EQ(Fila(sql, {id}).Texto(QStringLiteral("Pais")), QStringLiteral("ES"));

    // The same account text with a lower-case BIC finds the same row. Swift is updated
    // upper-cased, while AbonoDirecto keeps the "2" from the first store.
    Grabar("1", [](TipoBenef &b) { b.strSwiftCta = QStringLiteral("bnkaesmm"); });
    EXPECT_EQ(imp->Orden().lngIdCuenta, id);
    EXPECT_EQ(Fila(sql, {id}).Texto(QStringLiteral("Swift")), QStringLiteral("BNKAESMM"));
    EXPECT_EQ(Fila(sql, {id}).Texto(QStringLiteral("AbonoDirecto")), QStringLiteral("2"));

    // A payroll payment (type 4) to the same account finds the same row again. The table still has
    // a single account.
    Grabar("4");
    EXPECT_EQ(imp->Orden().lngIdCuenta, id);
    EXPECT_EQ(Fila(sql, {id}).Texto(QStringLiteral("Swift")), QStringLiteral("BNKAESMM")) << "no BIC given: kept";
    EXPECT_EQ(Cuentas(), 1);

    // Changing the entity, office and DC changes the account text to "ES3509990001780000012345".
    // Since accounts are found by their text, a second row is created for the same beneficiary.
    Grabar("1", [](TipoBenef &b) {
        b.strEntidadCta = QStringLiteral("0999");
        b.strOficinaCta = QStringLiteral("0001");
        b.strDCCta = QStringLiteral("78");
    });
    // The new row's id is checked against the first one's, so the test can tell it is a different
    // account.
    EXPECT_GT(imp->Orden().lngIdCuenta, id);
    EXPECT_EQ(Fila(sql, {imp->Orden().lngIdCuenta}).Texto(QStringLiteral("Cuenta")),
              QStringLiteral("ES3509990001780000012345"));
    EXPECT_EQ(Cuentas(), 2);
    EXPECT_EQ(Beneficiarios(), 1);
    // Four stores give four counted imports, yet only one beneficiary row.
    EXPECT_EQ(imp->Estado().mlngBeneficiariosImp, 4);
}

TEST_F(BeneficiariosImportadosTest, ANewAccountsDirectCreditByProduct)
{
    // German account fields, shared by the two EU cases below.
    const auto alemana = [](TipoBenef &b) {
        b.strIsoCta = QStringLiteral("DE");
        b.strIbanCta = QStringLiteral("DE21");
        b.strBbanCta = QStringLiteral("123456780000012345");
    };
    const struct {
        const char *nombre;
        const char *tipo;
        std::function<void(TipoBenef &)> cambio;
        // abono is the AbonoDirecto stored for the new account. A "2" is kept only for a national
        // transfer with a town and for a cross-border transfer to a non-Spanish account; every
        // other case stores "1".
        const char *abono;
    } casos[] = {
        {"national transfer without indicator (13)", "1", [](TipoBenef &b) { b.strAbonoDirectoCta.clear(); }, "1"},
        {"payroll with an unknown indicator (52)", "4",
         [](TipoBenef &b) { b.strAbonoDirectoCta = QStringLiteral(" "); },
         "1"},
        {"national transfer without direct credit", "1",
         [](TipoBenef &b) { b.strAbonoDirectoCta = QStringLiteral("2"); }, "2"},
        {"national transfer without direct credit nor town (17)", "1",
         [](TipoBenef &b) {
             // Without a town, the "2" asked for is not kept, and the stored value is "1".
             b.strAbonoDirectoCta = QStringLiteral("2");
             b.strLocalidadBen.clear();
         },
         "1"},
        {"cross-border transfer to the EU without direct credit", "2",
         [&](TipoBenef &b) {
             // Capturing by reference lets this lambda call alemana, a local of the test.
             alemana(b);
             b.strAbonoDirectoCta = QStringLiteral("2");
         },
         "2"},
        {"special transfer to the EU without direct credit", "3",
         [&](TipoBenef &b) {
             // The same German account as the cross-border case, but the special product (type 3)
             // stores "1".
             alemana(b);
             b.strAbonoDirectoCta = QStringLiteral("2");
         },
         "1"},
        {"cross-border transfer to Spain", "2",
         [](TipoBenef &b) {
             // A Spanish account on the cross-border product stores "1" even though "2" was asked
             // for.
             b.strIbanCta = QStringLiteral("ES72");
             b.strBbanCta = QStringLiteral("12345678080000012345");
             b.strAbonoDirectoCta = QStringLiteral("2");
         },
         "1"},
    };
    for (const auto &c : casos) {
        Tablas();
        CExportImport e(&ventana);
        Completo(e.Benef());
        c.cambio(e.Benef());
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        e.GrabarBeneficiario();
        // The counter belongs to e, a new object each case, so it reads 1.
        EXPECT_EQ(e.Estado().mlngBeneficiariosImp, 1) << c.nombre;
        EXPECT_EQ(Fila(QStringLiteral("SELECT AbonoDirecto FROM Cuentas_Beneficiario WHERE IdCuenta = ?"),
                       {e.Orden().lngIdCuenta})
                      .Texto(QStringLiteral("AbonoDirecto")),
                  QString::fromLatin1(c.abono))
            << c.nombre;
    }
}

TEST_F(BeneficiariosImportadosTest, ChequesAndNotesStoreNoAccount)
{
    // Product types 5 to 8 are the cheques and notes. Each stores the beneficiary but no account.
    for (const char *tipo : {"5", "6", "7", "8"}) {
        Tablas();
        CExportImport e(&ventana);
        Completo(e.Benef());
        // A foreign country is set on the beneficiary. Even so, no account row appears.
        e.Benef().strIsoPaisBen = QStringLiteral("FR");
        e.Remesa().strTipoProducto = QString::fromLatin1(tipo);
        e.GrabarBeneficiario();
        // The beneficiary gets a positive id, while the account id stays 0 in both the order and
        // the buffer. The order remains active (intEstado 1).
        EXPECT_GT(e.Orden().lngIdBeneficiario, 0) << tipo;
        EXPECT_EQ(e.Orden().lngIdCuenta, 0) << tipo;
        EXPECT_EQ(e.Benef().lngIdCta, 0) << tipo;
        EXPECT_EQ(e.Orden().intEstado, 1) << tipo;
        EXPECT_EQ(e.Estado().mlngBeneficiariosImp, 1) << tipo;
        EXPECT_EQ(Cuentas(), 0) << tipo;
    }
}

TEST_F(BeneficiariosImportadosTest, WhatIsStoredAndCountedWhenAChecksFails)
{
    const struct {
        const char *nombre;
        const char *tipo;
        std::function<void(TipoBenef &)> cambio;
        // The codes expected in the error text, in order. Incidencias turns them into messages.
        std::initializer_list<int> codigos;
        qint64 beneficiarios; // rows stored
        bool conId;           // the order gets the beneficiary's id
        qint64 idCuenta;      // the order's account id after (99 before)
        qint64 importados;
        qint64 erroneos;
        // The order's intEstado afterwards. Every case expects 0.
        qint16 estado;
    } casos[] = {
        {"empty account: the beneficiary stays", "1",
         SinPartes,
         {12}, 1, true, 0, 0, 1, 0},
        {"cross-border cheque, unknown country", "6", [](TipoBenef &b) { b.strPaisBen = QStringLiteral("Narnia"); },
         {65}, 1, true, 99, 1, 0, 0},
        {"no name", "1", [](TipoBenef &b) { b.strNombreBen = QStringLiteral(" "); }, {21}, 0, false, 99, 0, 1, 0},
        {"blank key", "5", [](TipoBenef &b) { b.strClaveBen = QStringLiteral(" "); }, {20}, 0, false, 99, 0, 1, 0},
    };
    for (const auto &c : casos) {
        Tablas();
        CExportImport e(&ventana);
        Completo(e.Benef());
        c.cambio(e.Benef());
        e.Remesa().strTipoProducto = QString::fromLatin1(c.tipo);
        // Both ids start at 99, so the test can tell which ones the store rewrote or reset.
        e.Orden().lngIdBeneficiario = 99;
        e.Orden().lngIdCuenta = 99;
        e.GrabarBeneficiario();
        // Errors are joined with '~'. SkipEmptyParts drops empty pieces, so an empty error text
        // gives an empty list.
        EXPECT_EQ(e.Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts), Incidencias(c.codigos)) << c.nombre;
        EXPECT_EQ(Beneficiarios(), c.beneficiarios) << c.nombre;
        EXPECT_EQ(Cuentas(), 0) << c.nombre;
        if (c.conId) {
            // With exactly one row stored, the order must hold that row's IdBeneficiario.
            EXPECT_EQ(e.Orden().lngIdBeneficiario,
                      Contar(QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios")))
                << c.nombre;
        } else {
            EXPECT_EQ(e.Orden().lngIdBeneficiario, 0) << c.nombre;
        }
        EXPECT_EQ(e.Orden().lngIdCuenta, c.idCuenta) << c.nombre;
        EXPECT_EQ(e.Estado().mlngBeneficiariosImp, c.importados) << c.nombre;
        EXPECT_EQ(e.Estado().mlngBeneficiariosErroneos, c.erroneos) << c.nombre;
        EXPECT_EQ(e.Orden().intEstado, c.estado) << c.nombre;
    }
}

TEST_F(BeneficiariosImportadosTest, WhetherTheBufferHoldsABeneficiary)
{
    const struct {
        const char *nombre;
        std::function<void(TipoBenef &)> cambio;
        bool relleno;       // TypeBenefRelleno
        bool vistaPrevia;   // TypeBenefRelleno in a preview
        bool soloBenef;     // TypeBenefRellenoImportBenef
        bool sinClave;      // reported, counted and emptied outside a preview
    } casos[] = {
        {"nothing", [](TipoBenef &) {}, false, false, false, false},
        {"only the account's country", [](TipoBenef &b) { b.strIsoCta = QStringLiteral("ES"); }, false, false, false,
         false},
        {"only the cheque's country",
         [](TipoBenef &b) {
             b.strIsoPaisBen = QStringLiteral("FR");
             b.strIsoCta = QStringLiteral("FR");
         },
         false, false, false, false},
        {"a key", [](TipoBenef &b) { b.strClaveBen = QStringLiteral("X1"); }, true, true, true, false},
        {"a blank key", [](TipoBenef &b) { b.strClaveBen = QStringLiteral(" "); }, true, true, true, false},
        {"a name without key", [](TipoBenef &b) { b.strNombreBen = QStringLiteral("ANA"); }, false, true, false, true},
        {"a blank postal code without key", [](TipoBenef &b) { b.strCodPostalBen = QStringLiteral(" "); }, false, true,
         false, true},
        {"an id without key", [](TipoBenef &b) { b.lngIdCta = 3; }, false, true, false, true},
    };
    for (const auto &c : casos) {
        // modo 0 calls TypeBenefRelleno(), modo 1 calls it in preview, and modo 2 calls
        // TypeBenefRellenoImportBenef().
        for (int modo = 0; modo < 3; ++modo) {
            CExportImport e(&ventana);
            c.cambio(e.Benef());
            // A copy taken before the call, to show the buffer is left as it was when nothing is
            // reported.
            const TipoBenef antes = e.Benef();
            e.Remesa().strTipoProducto = QStringLiteral("1");
            // 99 marks the order's id, so a report shows up as the id reset to 0.
            e.Orden().lngIdBeneficiario = 99;
            const bool respuesta = modo == 0   ? e.TypeBenefRelleno()
                                   : modo == 1 ? e.TypeBenefRelleno(true)
                                               : e.TypeBenefRellenoImportBenef();
            EXPECT_EQ(respuesta, modo == 0 ? c.relleno : modo == 1 ? c.vistaPrevia : c.soloBenef)
                << c.nombre << " " << modo;
            // A buffer with data but no key is reported only outside preview. It counts one error,
            // sets the order's id to 0 and resets the buffer to an empty TipoBenef. In preview it
            // answers true and changes nothing. A buffer holding only countries answers false in
            // every mode and is never reported, while a blank key still counts as a key.
            const bool informado = c.sinClave && modo != 1;
            EXPECT_EQ(e.Estado().mlngBeneficiariosErroneos, informado ? 1 : 0) << c.nombre << " " << modo;
            EXPECT_EQ(e.Orden().lngIdBeneficiario, informado ? 0 : 99) << c.nombre << " " << modo;
            EXPECT_TRUE(informado ? e.Benef() == TipoBenef{} : e.Benef() == antes) << c.nombre << " " << modo;
            if (!informado) {
                EXPECT_TRUE(e.Estado().mstrErrores.isEmpty()) << c.nombre << " " << modo;
            } else {
                // The message header depends on the method: "Beneficiario" for
                // TypeBenefRellenoImportBenef, "documento" for TypeBenefRelleno.
                const QString forma = modo == 2 ? QStringLiteral("Error en el Beneficiario nº 1")
                                                : QStringLiteral("Error en el documento nº 1");
                const QStringList l = e.Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts);
                // ASSERT ends the whole test here, because first() must not be called on an empty
                // list.
                ASSERT_FALSE(l.isEmpty()) << c.nombre;
                EXPECT_EQ(l.first(), forma + QStringLiteral(" - Cif de Beneficiario incorrecto ")) << c.nombre;
            }
        }
    }
}

} // namespace
