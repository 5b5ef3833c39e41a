// Beneficiaries and accounts stored by the sequential import: a blank key found by name
// and address or replaced by the new beneficiary's id, the checks by the file's product
// code with their lines, the direct-credit codes, and the account checks where they
// differ from a bank file's.
#include "ComunTuberia.h"

#include <gtest/gtest.h>

namespace {

// A national cheque, dated.
Valores Cheque(const Valores &cambios = {}) { return Con({{"FechaTalon", "20062008"}}, cambios); }

// Prefix of every error line about the only document of these imports.
const QString kDoc = QStringLiteral("Error en el documento nº 1 - ");

// Fixture over the sequential pipeline. Documento imports one detail line and keeps only the
// output about its document. Esperadas builds the same list from bare expected texts, so each case
// compares just its own lines.
class BeneficiariosSecuenciales : public PruebaTuberia {
protected:
    // One document of the product code: its own lines (those of the remittance aside).
    QStringList Documento(const char *codigo, const Valores &detalle)
    {
        // The flag is set before the copy. So a line containing " en el documento nº " is kept,
        // and so is each line after it, until a line starting with Se ha creado or Error en la
        // remesa, or an empty one, which is dropped. For "Se ha creado…", "Error en el documento
        // nº 1 - X", "porque…", "" it returns the second and third.
        QStringList propias;
        bool documento = false;
        // A message of two lines goes on in the line after it.
        for (const QString &l : ImportarDetalle(detalle, {{"IdTipoProducto", codigo}})) {
            if (l.contains(QStringLiteral(" en el documento nº ")))
                documento = true;
            else if (l.startsWith(QStringLiteral("Se ha creado")) || l.startsWith(QStringLiteral("Error en la remesa")) ||
                     l.isEmpty())
                documento = false;
            if (documento)
                propias << l;
        }
        return propias;
    }
    // Adds kDoc to each expected text, except continuation lines starting with porque and warnings
    // starting with Aviso, which carry their own document prefix. For example, "porque el Pago es
    // del tipo Cheque/Pagaré." is kept as written.
    static QStringList Esperadas(const QStringList &textos)
    {
        QStringList l;
        for (const QString &t : textos)
            l << (t.startsWith(QStringLiteral("Aviso")) || t.startsWith(QStringLiteral("porque")) ? t : kDoc + t);
        return l;
    }
};

// Per case: the lines about the document, the stored beneficiary as
// CifBeneficiario|CodPostal|Pais, and the order's state. The beneficiary is stored in each case,
// even when the order gets state 3. Some refused values are stored blank, such as a Spanish postal
// code of 4 digits, while others stay, such as 28A01 outside Spain. A bad e-mail or telephone, or
// the Spanish postal code rule in a transfer, gives lines but leaves state 1.
TEST_F(BeneficiariosSecuenciales, TheChecksByProductWithTheirLines)
{
    const struct {
        const char *nombre;
        const char *codigo;
        Valores detalle;
        QStringList lineas;
        // CifBeneficiario|CodPostal|Pais of the stored beneficiary; the order's state.
        const char *beneficiario;
        int estado;
    } casos[] = {
        {"complete", "TR", {}, {}, "12345678Z|28001|", 1},
        {"a NIF in lower case", "TR", {{"CifBeneficiario", "12345678z"}}, {}, "12345678Z|28001|", 1},
        {"the country by its customs code", "TR", {{"Descripcion_Pais", "001"}}, {}, "12345678Z|28001|FR", 1},
        // Neither e-mail nor telephone marks the order.
        {"a wrong e-mail and telephone", "TR", {{"Email", "ana.example.es"}, {"Telefono", "91-555"}},
         {" Email del Beneficiario incorrecto, no se actualizará este campo ",
          " Telefono del Beneficiario incorrecto, no se actualizará este campo "},
         "12345678Z|28001|", 1},
        {"a Spanish transfer, postal code of 4", "TR", {{"Descripcion_Pais", "ESPAÑA"}, {"CodPostal", "2801"}},
         {"El Código Postal del Beneficiario, si el país es España, es obligatorio, debe ser numérico y tener una"
          " longitud de 5 caracteres."},
         "12345678Z||ES", 1},
        // A cheque needs its address: the town right after the street.
        {"a national cheque without address", "CH",
         Cheque({{"Plaza", ""}, {"Localidad", ""}, {"CodPostal", ""}, {"Provincia", ""}}),
         {"El campo Domicilio del Beneficiario no puede estar en blanco",
          "porque el Pago es del tipo Cheque/Pagaré.",
          "El campo Localidad del Beneficiario no puede estar en blanco",
          "porque el Pago es del tipo Cheque/Pagaré.",
          "El campo Código Postal del Beneficiario no puede estar en blanco",
          "porque el Pago es del tipo Cheque/Pagaré.",
          "El campo Provincia del Beneficiario no puede estar en blanco",
          "porque el Pago es del tipo Cheque/Pagaré."},
         "12345678Z||", 3},
        // The cheque's postal code that is not digits stays.
        {"a national cheque, postal code 28A01", "CH", Cheque({{"CodPostal", "28A01"}}),
         {"El campo Código Postal del Beneficiario debe ser numerico."}, "12345678Z|28A01|", 3},
        // ... unless the country is Spain: then the Spanish rule empties it too.
        {"the same in Spain", "CH", Cheque({{"CodPostal", "28A01"}, {"Descripcion_Pais", "ESPAÑA"}}),
         {"El campo Código Postal del Beneficiario debe ser numerico.",
          "El Código Postal del Beneficiario, si el país es España, es obligatorio, debe ser numérico y tener una"
          " longitud de 5 caracteres."},
         "12345678Z||ES", 3},
        {"a cross-border cheque to Germany by name", "TC",
         Extranjero({{"Concepto_Orden", "CHQ"}, {"Descripcion_Pais", "ALEMANIA"}}), {}, "12345678Z|28001|DE", 1},
        {"... by customs code", "TC", Extranjero({{"Concepto_Orden", "CHQ"}, {"Descripcion_Pais", "004"}}), {},
         "12345678Z|28001|DE", 1},
        {"... to a country not listed", "TC", Extranjero({{"Concepto_Orden", "CHQ"}, {"Descripcion_Pais", "ZZZ"}}),
         {"El campo País del Beneficiario no existe en la Base de datos."}, "12345678Z|28001|", 3},
        {"... without country", "TC", Extranjero({{"Concepto_Orden", "CHQ"}, {"Descripcion_Pais", ""}}),
         {"El campo País del Beneficiario no puede estar en blanco",
          "porque la orden es del tipo Cheque Transfronterizo/Especial."},
         // The blank country as it was cut from the line.
         "12345678Z|28001|               ", 3},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Limpiar resets the store between cases, so each query below sees one row of this case.
        Limpiar();
        EXPECT_EQ(Documento(c.codigo, c.detalle), Esperadas(c.lineas));
        EXPECT_EQ(Filas("SELECT CifBeneficiario, CodPostal, Pais FROM Beneficiarios"), QStringList{c.beneficiario});
        EXPECT_EQ(Filas("SELECT Estado FROM Ordenes"), QStringList{QString::number(c.estado)});
        // The erroneous-orders label reads 1 exactly when the order was stored with state 3. The
        // imported-clients label is 1 in every case.
        EXPECT_EQ(ventana.Etiqueta("LblOrdenesErroneas"), c.estado == 3 ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(ventana.Etiqueta("LblClientesImp"), QStringLiteral("1"));
    }
}

// A beneficiary B99, LUIS GIL at MAYOR 1, is stored without a postal code before each import of a
// detail with a blank key. A matching name and address updates B99 with the file's postal code
// 28001 and writes no line. Any other case stores a new beneficiary whose key is its new id, 2,
// reports it in one line and leaves B99 untouched. The order is valid in each case.
TEST_F(BeneficiariosSecuenciales, ABlankKeyIsLookedUpByNameAndAddressOrBecomesTheNewId)
{
    const struct {
        const char *nombre;
        Valores detalle;
        QStringList lineas;
        QStringList beneficiarios; // CifBeneficiario|Nombre|CodPostal, by id
    } casos[] = {
        // Found: updated with what the file brings, and no line.
        {"a stored name and address", {{"CifBeneficiario", ""}, {"Nombre", "LUIS GIL"}}, {}, {"B99|LUIS GIL|28001"}},
        {"a name stored with another address", {{"CifBeneficiario", ""}, {"Nombre", "LUIS GIL"}, {"Plaza", "OTRA"}},
         {"Cif de Beneficiario incorrecto, sustituido por : 2"}, {"B99|LUIS GIL|NULL", "2|LUIS GIL|28001"}},
        {"nobody of that name", {{"CifBeneficiario", ""}},
         {"Cif de Beneficiario incorrecto, sustituido por : 2"}, {"B99|LUIS GIL|NULL", "2|ANA PEREZ|28001"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, TipoPersona)"
                                           " VALUES ('B99', 'LUIS GIL', 'MAYOR 1', 'O')"));
        EXPECT_EQ(Documento("TR", c.detalle), Esperadas(c.lineas));
        EXPECT_EQ(Filas("SELECT CifBeneficiario, Nombre, CodPostal FROM Beneficiarios ORDER BY IdBeneficiario"),
                  c.beneficiarios);
        // The order must join the last beneficiary listed: section(u'|', 0, 0) takes its key, e.g.
        // 2 from 2|ANA PEREZ|28001, or B99 when found.
        EXPECT_EQ(Filas("SELECT o.Estado, b.CifBeneficiario FROM Ordenes o JOIN Beneficiarios b"
                        " ON b.IdBeneficiario = o.IdBeneficiario"),
                  QStringList{"1|" + c.beneficiarios.last().section(u'|', 0, 0)});
    }
}

// The telephone as the beneficiary is stored: digits, with or without the leading "+" of
// the international form; anything else dropped with its line, the order still valid.
TEST_F(BeneficiariosSecuenciales, TheTelephoneKeepsTheInternationalForm)
{
    const struct {
        const char *telefono;
        QStringList lineas;
        // The query's text for the stored telephone, NULL when none was kept.
        const char *guardado;
    } casos[] = {
        {"915550000", {}, "915550000"},
        {"+341234567", {}, "+341234567"},
        {"+", {" Telefono del Beneficiario incorrecto, no se actualizará este campo "}, "NULL"},
        {"34+1234567", {" Telefono del Beneficiario incorrecto, no se actualizará este campo "}, "NULL"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.telefono);
        Limpiar();
        EXPECT_EQ(Documento("TR", {{"Telefono", c.telefono}}), Esperadas(c.lineas));
        // nullif(rtrim(...), '') reads a blank or padded telephone as NULL, so a dropped one is
        // expected as NULL either way.
        EXPECT_EQ(Filas("SELECT nullif(rtrim(Telefono), '') FROM Beneficiarios"), QStringList{c.guardado});
        EXPECT_EQ(Filas("SELECT Estado FROM Ordenes"), QStringList{"1"});
    }
}

// Every beneficiary and account field is removed from the fixture's detail, so the line carries no
// name. The order is still stored with state 3, without beneficiary or account. It counts as both
// imported and erroneous, while the client counts only as erroneous.
TEST_F(BeneficiariosSecuenciales, ADocumentWithoutBeneficiaryIsStoredErroneousWithoutOne)
{
    Valores sinBeneficiario = DetalleFixture();
    // Removing Entidad, Oficina, DC, Cuenta and AbonoDirecto as well means no account can be
    // stored either.
    for (const char *c : {"CifBeneficiario", "Nombre", "Plaza", "CodPostal", "Localidad", "Provincia", "Entidad",
                          "Oficina", "DC", "Cuenta", "AbonoDirecto"})
        sinBeneficiario.remove(QString::fromLatin1(c));
    EXPECT_EQ(Importar({Remesa(), Linea("Detalle", sinBeneficiario)}),
              (QStringList{"Se ha creado la remesa Pagos del tipo Transferencias nacionales",
                           kDoc + "Falta el nombre del Beneficiario"}));
    EXPECT_EQ(Contar("Beneficiarios"), 0);
    EXPECT_EQ(Filas("SELECT Estado, IdBeneficiario, IdCuenta, Importe FROM Ordenes"), QStringList{"3|NULL|NULL|10000"});
    EXPECT_EQ(ventana.Etiqueta("LblClientesImp"), QStringLiteral("0"));
    EXPECT_EQ(ventana.Etiqueta("LblClientesErroneos"), QStringLiteral("1"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("1"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesErroneas"), QStringLiteral("1"));
}

// Per case: the lines, the stored account as Cuenta|Swift|AbonoDirecto|Pais or none, the order's
// state and, when sinCampo is set, a template field dropped from the line. A refused account
// leaves IdCuenta NULL and counts an erroneous client. A stored account may still come with state
// 3, e.g. with a blank direct-credit code or a country not listed.
TEST_F(BeneficiariosSecuenciales, TheAccountsChecksWithTheirLinesAndWhatIsStored)
{
    const struct {
        const char *nombre;
        const char *codigo;
        Valores detalle;
        QStringList lineas;
        // Cuenta|Swift|AbonoDirecto|Pais of the stored account, none when refused.
        const char *cuenta;
        // The state the order is stored with: 1 valid, 3 erroneous.
        int estado;
        // A field the template does not cut, by its column.
        const char *sinCampo = nullptr;
    } casos[] = {
        {"a national transfer's account", "TR", {}, {}, "ES7212345678080000012345||1|ES", 1},
        {"without direct credit", "TR", {{"AbonoDirecto", "N"}}, {}, "ES7212345678080000012345||2|ES", 1},
        // Told, not marked: a new account gets the store's "1".
        {"no direct-credit code", "TR", {},
         {"Falta especificar Orden de Abono Directo para la cuenta del Beneficiario."},
         "ES7212345678080000012345||1|ES", 1, "AbonoDirecto"},
        // A blank cut from the line is a code, of none.
        {"a blank direct-credit code", "TR", {{"AbonoDirecto", ""}},
         {" Abono Directo de la cuenta del Beneficiario erróneo."}, "ES7212345678080000012345||1|ES", 3},
        {"a direct-credit code of none", "TR", {{"AbonoDirecto", "Q"}},
         {" Abono Directo de la cuenta del Beneficiario erróneo."}, "ES7212345678080000012345||1|ES", 3},
        {"without direct credit and without province nor town", "TR",
         {{"AbonoDirecto", "N"}, {"Provincia", ""}, {"Localidad", ""}},
         {"El campo Provincia del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de"
          " Abono Directo.",
          "El campo Localidad del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de"
          " Abono Directo."},
         "ES7212345678080000012345||1|ES", 3},
        // The first wrong part only.
        {"a bad entity and bad control digits", "TR", {{"Entidad", "123"}, {"DC", "99"}},
         {"La Cuenta del Beneficiario no es válida."}, nullptr, 3},
        {"the bank's office not listed", "TR", {{"Entidad", "0999"}, {"Oficina", "1234"}, {"DC", "18"}},
         {"Aviso en el documento nº 1 - La oficina 1234 no se encuentra disponible en el listado por defecto de"
          " Oficinas Morlanca."},
         "ES3909991234180000012345||1|ES", 1},
        {"a cross-border transfer to France", "TT", Extranjero(), {}, "FR7630006000011234567890189||1|FR", 1},
        {"... without direct credit", "TT", Extranjero({{"AbonoDirecto", "N"}}), {},
         "FR7630006000011234567890189||2|FR", 1},
        // A special transfer never says: a new account gets "1".
        {"a special transfer without direct credit", "ET",
         Extranjero({{"AbonoDirecto", "N"}, {"Importe", "20.000,00"}, {"ConceptoPagoExterior", "SERVICIOS"},
                     {"CodigoEstadistico", "123456"}, {"PaisMercancia", "FR"}, {"IndicadorEstado", "M"}}),
         {}, "FR7630006000011234567890189||1|FR", 1},
        {"account data without country", "TT", Extranjero({{"ISO", ""}}),
         {"Falta especificar el País de la cuenta del Beneficiario, se importará sin valor en el campo País."},
         "FR7630006000011234567890189||1|", 3},
        {"the account's country as a customs code", "TT",
         Extranjero({{"ISO", ""}, {"DGA", "004"}, {"IBAN", "DE89"}, {"BBAN", "370400440532013000"}}), {},
         "DE89370400440532013000||1|DE", 1},
        // A foreign transfer without account text takes the national parts as a Spanish
        // account: none given, none valid.
        {"no account and no country", "TT", Extranjero({{"ISO", ""}, {"IBAN", ""}, {"BBAN", ""}}),
         {"La Cuenta del Beneficiario no es válida."}, nullptr, 3},
        {"a country not listed", "TT", Extranjero({{"ISO", "ZZ"}}),
         {"El código de País de la cuenta del Beneficiario no es válido, se importará sin valor en el campo País."},
         "FR7630006000011234567890189||1|", 3},
        {"a wrong IBAN", "TT", Extranjero({{"IBAN", "FR00"}}),
         {"El Código IBAN de la cuenta del Beneficiario no es correcto."}, nullptr, 3},
        // A Spanish account of 19 digits: one line, the control digits are not compared.
        {"a Spanish account too short", "TT", Extranjero({{"ISO", "ES"}, {"IBAN", "ES72"}, {"BBAN", "1234567808000001234"}}),
         {"La Cuenta del Beneficiario no es válida."}, nullptr, 3},
        {"a short BIC", "TT", Extranjero({{"Swift", "BNPA"}}),
         {"La Dirección Swift de la cuenta del Beneficiario deben tener una longitud de 8 caracteres."}, nullptr, 3},
        {"a BIC of another country", "TT", Extranjero({{"Swift", "BNPADEPPXXX"}}),
         {" Los caracteres 5 y 6 de Dirección Swift de la cuenta del Beneficiario deben coincidir con la Iso del país."},
         nullptr, 3},
        {"... outside the EU", "TT", Extranjero({{"ISO", "US"}, {"IBAN", ""}, {"BBAN", "123456789"}, {"Swift", "CHASFRUS"}}),
         {"Los caracteres 5 y 6 de Dirección Swift de la cuenta del Beneficiario deben coincidir con la Iso del país."},
         nullptr, 3},
        {"outside the EU without BIC", "TT", Extranjero({{"ISO", "US"}, {"IBAN", ""}, {"BBAN", "123456789"}}),
         {"Falta especificar Dirección Swift de la cuenta del Beneficiario."}, nullptr, 3},
        {"an inactive BIC", "TT", Extranjero({{"Swift", "BNPAFRP1XXX"}}),
         {"La Direccion swift de la cuenta del Beneficiario está inactiva por tener un 1 en la posición 8."},
         "FR7630006000011234567890189|BNPAFRP1XXX|1|FR", 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        // The writer is rebuilt for each case; otherwise a field removed by one case would stay
        // removed for the following ones.
        escritor = EscritorFixture();
        if (c.sinCampo) {
            // Drops the field whose association ends with the column from the writer's line at
            // index 2. The file line then has no such field at all, unlike a case that cuts a
            // blank value: the missing AbonoDirecto leaves state 1, while a blank one gives 3.
            QList<EscritorSecuencial::Campo> &campos = escritor.lineas[2].campos;
            campos.removeIf([&](const EscritorSecuencial::Campo &k) { return k.asociacion.endsWith(c.sinCampo); });
        }
        EXPECT_EQ(Documento(c.codigo, c.detalle), Esperadas(c.lineas));
        // ifnull turns a missing Swift or Pais into an empty part so rows compare as text. When no
        // account is expected, the list is empty.
        EXPECT_EQ(Filas("SELECT Cuenta, ifnull(Swift, ''), AbonoDirecto, ifnull(Pais, '') FROM Cuentas_Beneficiario"),
                  c.cuenta ? QStringList{c.cuenta} : QStringList{});
        EXPECT_EQ(Filas("SELECT Estado, IdCuenta IS NULL FROM Ordenes"),
                  QStringList{QStringLiteral("%1|%2").arg(c.estado).arg(c.cuenta ? 0 : 1)});
        EXPECT_EQ(ventana.Etiqueta("LblClientesErroneos"), c.cuenta ? QStringLiteral("0") : QStringLiteral("1"));
    }
}

TEST_F(BeneficiariosSecuenciales, AnAccountWithoutCountryNorDataIsRefused)
{
    // A run never gets here: the record has made a foreign transfer's missing account a
    // Spanish one by then. The check on its own refuses it.
    cImportSecuencial motor(&ventana, bd);
    // State 1 is set first, so the drop to 0 below shows that the check wrote it.
    motor.Estado().tOrden.intEstado = 1;
    // Counts the window's lines already present, so mid(antes) compares only the lines this call
    // adds.
    const int antes = int(ventana.Lineas().size());
    EXPECT_FALSE(bd.ComprobarTypeCuentaBenef(motor));
    EXPECT_EQ(ventana.Lineas().mid(antes), QStringList{kDoc + "Faltan los datos de la cuenta del Beneficiario."});
    // The check leaves the state at 0, not 3; the order's error is carried by blnErrorOrden.
    EXPECT_EQ(motor.Estado().tOrden.intEstado, 0);
    EXPECT_TRUE(motor.Estado().blnErrorOrden);
}

} // namespace
