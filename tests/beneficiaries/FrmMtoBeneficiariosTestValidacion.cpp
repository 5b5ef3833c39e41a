// The beneficiary window's two save checks as functions of the values typed and of the
// database's answers: one table per check, each row the message, the field focused and
// whether the caret goes to its end.
#include "beneficiaries/FrmMtoBeneficiariosValidacion.h"

#include "support/ImprimirQt.h"

#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

using namespace ReglasBeneficiarios;
using Tipo = Resultado::Tipo;

namespace {

// The database as the checks see it: a few countries, and the answers a case sets.
struct Base {
    bool existe = false;
    std::optional<bool> cheques = false, transEsp = false, ctasNo = false;
    // The four lookups that take the beneficiary key each add a line here before answering.
    // tipoCuenta and existePais add nothing, so OrdenYArgumentos compares only the key-based
    // lookups.
    QStringList preguntas;  // the lookups asked, in order, with their arguments

    // The lambdas capture this and read each answer field only when called. The returned Consultas
    // must therefore not outlive its Base.
    Consultas Consultar()
    {
        Consultas q;
        q.existeBeneficiario = [this](const QString &k) { preguntas << QStringLiteral("existe ") + k; return existe; };
        q.tieneCheques = [this](const QString &k) { preguntas << QStringLiteral("cheques ") + k; return cheques; };
        q.tieneChequesTransEsp = [this](const QString &k) { preguntas << QStringLiteral("transesp ") + k; return transEsp; };
        q.tieneCtasConOADaNo = [this](const QString &k, const QString &c) {
            preguntas << QStringLiteral("ctasno ") + k + u' ' + c;
            return ctasNo;
        };
        // Classifies a country case-insensitively: "ES" gives 1, "FR" and "DE" give 2, "US" gives
        // 3 and anything else gives 0. The account rows pair ES with the four-box account, FR and
        // DE with an IBAN in descCuenta, and US with a free-text account that needs a Swift.
        q.tipoCuenta = [](const QString &p) {
            const QString u = p.toUpper();
            if (u == u"ES")
                return 1;
            if (u == u"FR" || u == u"DE")
                return 2;
            return u == u"US" ? 3 : 0;
        };
        // Only these four codes exist, in any case. This lets "XX" act as an unknown country,
        // which gets a different message from the one-letter codes.
        q.existePais = [](const QString &p) {
            return QStringList{"ES", "FR", "DE", "US"}.contains(p.toUpper());
        };
        return q;
    }
};

// A Spanish beneficiary with its whole address, and no account in the panel.
Campos Completo()
{
    // Every row starts from this record and changes only what it names. A rejection can then be
    // traced to that single change.
    Campos c;
    c.codBen = "B80000001";
    c.nombre = "Ana Gil";
    c.plaza = "Calle Mayor 1";
    c.cp = "28001";
    c.provincia = "Madrid";
    c.localidad = "Madrid";
    c.codPaisBenef = "ES";
    return c;
}

// A complete national account of 2100 0418 45 0200051332 (IBAN head ES91), "Si" chosen.
void Nacional(Campos &c)
{
    // The IBAN head plus the four boxes join to ES9121000418450200051332, the argument
    // OrdenYArgumentos expects for the ctasno lookup. ControlErroneo swaps dc 45 for 54 and is
    // rejected, so 45 is the control pair the check accepts for these digits. optNoVisible marks
    // the No option as shown.
    c.codPais = "ES";
    c.lblIBAN = "ES91";
    c.entidad = "2100";
    c.oficina = "0418";
    c.dc = "45";
    c.cuenta = "0200051332";
    c.optSi = true;
    c.optNoVisible = true;
}

// preparar edits the baseline fields and the database answers. The other fields are the expected
// Resultado, field by field. aviso can be non-empty even on a Valido result, as in SwiftPasivo.
struct Caso {
    const char *nombre;
    std::function<void(Campos &, Base &)> preparar;
    Tipo tipo;
    const char *mensaje;
    const char *foco;
    bool cursorAlFinal;
    const char *aviso;
};
// Makes gtest print only the row's name when a case fails, since the std::function member cannot
// be printed.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

// Every field is compared, so an empty expected string requires an empty result. Messages are read
// as UTF-8 because they carry accents, while focus names are plain object names.
void Comprobar(const Resultado &r, const Caso &c)
{
    EXPECT_EQ(r.tipo, c.tipo);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(r.foco, QString::fromLatin1(c.foco));
    EXPECT_EQ(r.cursorAlFinal, c.cursorAlFinal);
    EXPECT_EQ(r.aviso, QString::fromUtf8(c.aviso));
}

// This one message is shared by every rejection of a national account's boxes; only the focused
// box differs.
const char *const kInvalida = "La cuenta bancaria introducida no es una cuenta válida.";

// ---------------------------------------------------------------- the beneficiary

const Caso kBeneficiario[] = {
    {"CompletoSinOrdenes", [](Campos &, Base &) {}, Tipo::Valido, "", "", false, ""},
    {"SinClave", [](Campos &c, Base &) { c.codBen = "   "; }, Tipo::Rechazo,
     "Falta especificar el Código del Beneficiario.", "txtCodBen", false, ""},
    {"AltaDeClaveExistente", [](Campos &c, Base &b) { c.altaBeneficiario = true; b.existe = true; }, Tipo::Rechazo,
     "El Beneficiario especificado ya existe.", "txtCodBen", false, ""},
    {"EdicionNoPreguntaSiExiste", [](Campos &, Base &b) { b.existe = true; }, Tipo::Valido, "", "", false, ""},
    {"SinNombre", [](Campos &c, Base &) { c.nombre = ""; }, Tipo::Rechazo, "Falta el nombre del Beneficiario",
     "txtNombre", false, ""},
    {"PagaresSinProvincia", [](Campos &c, Base &b) { b.cheques = true; c.provincia = " "; }, Tipo::Rechazo,
     "El campo Provincia del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo Cheques/Pagarés "
     "nacionales asignados.",
     "txtProvincia", false, ""},
    {"ChequesSinDomicilio", [](Campos &c, Base &b) { b.cheques = true; c.plaza = ""; }, Tipo::Rechazo,
     "El campo Domicilio del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo Cheques/Pagarés "
     "nacionales asignados.",
     "txtPlaza", false, ""},
    {"ChequesSinCodigoPostal", [](Campos &c, Base &b) { b.cheques = true; c.cp = ""; }, Tipo::Rechazo,
     "El campo Código Postal del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo "
     "Cheques/Pagarés nacionales asignados.",
     "txtCP", false, ""},
    {"ChequesConPaisDeUnaLetra", [](Campos &c, Base &b) { b.cheques = true; c.codPaisBenef = "E"; c.cp = "2800"; },
     Tipo::Rechazo, "El campo País del Beneficiario no es válido.", "txtCodPaisBenef", false, ""},
    {"TransfronterizosExtranjeroSinProvincia",
     [](Campos &c, Base &b) {
         // A French beneficiary with cross-border cheques passes with no postal code or province.
         // That rule asks for the country and the address only.
         b.transEsp = true;
         c.codPaisBenef = "FR";
         c.cp = "";
         c.provincia = "";
     },
     Tipo::Valido, "", "", false, ""},
    {"TransfronterizosSinPais", [](Campos &c, Base &b) { b.transEsp = true; c.codPaisBenef = ""; c.provincia = ""; },
     Tipo::Rechazo,
     "El campo País del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo Cheques "
     "Transfronterizos/Especiales asignados.",
     "txtCodPaisBenef", false, ""},
    {"TransfronterizosPaisDesconocido", [](Campos &c, Base &b) { b.transEsp = true; c.codPaisBenef = "XX"; },
     Tipo::Rechazo, "El campo País del Beneficiario especificado no es válido.", "txtCodPaisBenef", false, ""},
    {"TransfronterizosSinDireccion", [](Campos &c, Base &b) { b.transEsp = true; c.plaza = ""; }, Tipo::Rechazo,
     "El campo Dirección del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo Cheques "
     "Transfronterizos/Especiales asignados.",
     "txtPlaza", false, ""},
    {"OtrasCuentasSinAbonoSinLocalidad", [](Campos &c, Base &b) { b.ctasNo = true; c.localidad = ""; },
     Tipo::Rechazo,
     "El campo Localidad del Beneficiario no puede estar en blanco porque\rtiene asignadas Cuentas sin Orden de "
     "Abono Directo.",
     "txtLocalidad", false, ""},
    {"CuentaNacionalConNoSinDomicilio",
     [](Campos &c, Base &) {
         // The lowercase "es" still counts as national because tipoCuenta upper-cases it. With No
         // chosen, a blank domicile is then refused.
         Nacional(c);
         c.codPais = "es";
         c.optSi = false;
         c.optNo = true;
         c.plaza = "";
     },
     Tipo::Rechazo,
     "El campo Domicilio del Beneficiario no puede estar en blanco porque\rse le va a asignar una Cuenta sin Orden "
     "de Abono Directo.",
     "txtPlaza", false, ""},
    {"NoVisibleSinPaisDeCuenta",
     [](Campos &c, Base &) {
         // There is no account country here, but the visible No option alone demands a province.
         // Compare NoOcultoNoExigeDireccion, where the hidden option lets the same blank province
         // pass.
         c.optNo = true;
         c.optNoVisible = true;
         c.provincia = "";
     },
     Tipo::Rechazo,
     "El campo Provincia del Beneficiario no puede estar en blanco\rsi le va a asignar una Cuenta sin Orden de Abono "
     "Directo.",
     "txtProvincia", false, ""},
    {"NoOcultoNoExigeDireccion",
     [](Campos &c, Base &) {
         // optNoVisible stays false, so the checked No option is ignored.
         c.optNo = true;
         c.provincia = "";
     },
     Tipo::Valido, "", "", false, ""},
    {"EspanolConCuatroDigitos", [](Campos &c, Base &) { c.cp = "2800"; }, Tipo::Rechazo,
     "El Código Postal del Beneficiario debe ser numérico y tener una longitud de 5 caracteres.", "txtCP", false, ""},
    {"EspanolConLetra", [](Campos &c, Base &) { c.cp = "28O01"; }, Tipo::Rechazo,
     "El Código Postal del Beneficiario debe ser numérico y tener una longitud de 5 caracteres.", "txtCP", false, ""},
    {"FrancesConCuatroCaracteres", [](Campos &c, Base &) { c.codPaisBenef = "FR"; c.cp = "75A1"; }, Tipo::Valido, "",
     "", false, ""},
    {"EspanolSinCodigoPostal", [](Campos &c, Base &) { c.cp = ""; }, Tipo::Valido, "", "", false, ""},
    {"CorreoSinPunto", [](Campos &c, Base &) { c.email = "ana@correo"; }, Tipo::Rechazo,
     "La dirección de Correo Electrónico no es correcta.", "txtEmail", false, ""},
    {"CorreoVacio", [](Campos &c, Base &) { c.email = "  "; }, Tipo::Valido, "", "", false, ""},
    {"PaisDeUnaLetra", [](Campos &c, Base &) { c.codPaisBenef = "F"; }, Tipo::Rechazo,
     "El campo País del Beneficiario no es válido.", "txtCodPaisBenef", false, ""},
    {"PaisDesconocido", [](Campos &c, Base &) { c.codPaisBenef = "XX"; }, Tipo::Rechazo,
     "El País del Beneficiario especificado no es válido.", "txtCodPaisBenef", false, ""},
    {"PaisVacio", [](Campos &c, Base &) { c.codPaisBenef = ""; c.cp = "123"; }, Tipo::Valido, "", "", false, ""},
    {"FalloDeChequesRechazaSinMensaje", [](Campos &, Base &b) { b.cheques = std::nullopt; }, Tipo::Silencioso, "", "",
     false, ""},
    {"FalloDeTransfronterizos", [](Campos &, Base &b) { b.transEsp = std::nullopt; }, Tipo::Silencioso, "", "", false,
     ""},
    {"FalloDeCuentasSinAbono", [](Campos &, Base &b) { b.ctasNo = std::nullopt; }, Tipo::Silencioso, "", "", false,
     ""},
};

// Runs one instance per kBeneficiario row. Each row expects a single result, so a row that breaks
// two fields shows which rule is checked first. For example, PaisVacio's "123" postal code passes
// because a blank country skips the Spanish five-digit rule.
class ValidarBeneficiarioTabla : public ::testing::TestWithParam<Caso> {};

TEST_P(ValidarBeneficiarioTabla, PrimeraReglaQueFalla)
{
    // A fresh copy per row, so no edit leaks into the next case.
    Campos c = Completo();
    Base b;
    GetParam().preparar(c, b);
    Comprobar(ValidarBeneficiario(c, b.Consultar()), GetParam());
}
// The row name becomes the test name, so names must stay unique and made only of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, ValidarBeneficiarioTabla, ::testing::ValuesIn(kBeneficiario),
                         [](const auto &i) { return std::string(i.param.nombre); });

// The facts are asked once, in order, by the trimmed key; the national account shown in
// the panel is left out of the "other accounts" count; a failed fact stops the asking.
TEST(ValidarBeneficiarioConsultas, OrdenYArgumentos)
{
    Campos c = Completo();
    // The padded key shows that every lookup below receives it trimmed.
    c.codBen = " B80000001 ";
    Nacional(c);
    Base b;
    // This is an edit, not a new entry, so existeBeneficiario is never asked. The national account
    // goes to ctasno as its joined IBAN.
    ValidarBeneficiario(c, b.Consultar());
    EXPECT_EQ(b.preguntas, (QStringList{"cheques B80000001", "transesp B80000001",
                                        "ctasno B80000001 ES9121000418450200051332"}));

    // Switching to FR makes the panel account non-national with an empty descCuenta. The ctasno
    // argument is then empty, which leaves only the separating blank. The new entry also puts the
    // existence lookup first.
    c.codPais = "FR";
    c.altaBeneficiario = true;
    b.preguntas.clear();
    ValidarBeneficiario(c, b.Consultar());
    EXPECT_EQ(b.preguntas, (QStringList{"existe B80000001", "cheques B80000001", "transesp B80000001",
                                        "ctasno B80000001 "}));

    // Once the cheques lookup fails, neither transesp nor ctasno is asked.
    b.cheques = std::nullopt;
    b.preguntas.clear();
    ValidarBeneficiario(c, b.Consultar());
    EXPECT_EQ(b.preguntas, (QStringList{"existe B80000001", "cheques B80000001"}));
}

// ---------------------------------------------------------------- the account

const Caso kCuenta[] = {
    {"NacionalCompleta", [](Campos &c, Base &) { Nacional(c); }, Tipo::Valido, "", "", false, ""},
    {"SinClaveNiNombre",
     [](Campos &c, Base &) {
         // A blank key and an empty name together give FaltaBeneficiario instead of a plain
         // rejection.
         Nacional(c);
         c.codBen = " ";
         c.nombre = "";
     },
     Tipo::FaltaBeneficiario, "Faltan información de Beneficiario.", "txtCodBen", false, ""},
    {"SoloNombreBasta",
     [](Campos &c, Base &) {
         // A name with no key is accepted by the account check.
         Nacional(c);
         c.codBen = "";
     },
     Tipo::Valido, "", "", false, ""},
    {"SinPais", [](Campos &c, Base &) { Nacional(c); c.codPais = " "; }, Tipo::Rechazo, "Falta especificar el País.",
     "txtCodPais", false, ""},
    {"PaisNoListado", [](Campos &c, Base &) { c.codPais = "XX"; }, Tipo::Rechazo, "El código de País no es válido.",
     "txtCodPais", false, ""},
    {"NacionalVacia",
     [](Campos &c, Base &) {
         // With all four boxes empty, focus goes to the first box with the caret at its end.
         Nacional(c);
         c.entidad = c.oficina = c.dc = c.cuenta = "";
     },
     Tipo::Rechazo, kInvalida, "txtEntidad", true, ""},
    {"EntidadCorta", [](Campos &c, Base &) { Nacional(c); c.entidad = "210"; }, Tipo::Rechazo, kInvalida,
     "txtEntidad", true, ""},
    {"OficinaCorta", [](Campos &c, Base &) { Nacional(c); c.oficina = "418"; }, Tipo::Rechazo, kInvalida,
     "txtOficina", true, ""},
    {"NumeroAntesQueControl",
     [](Campos &c, Base &) {
         // A 9-digit number and a 1-digit control both fail, and the number's box gets focus. So
         // the number's length is checked before the control's length.
         Nacional(c);
         c.cuenta = "020005133";
         c.dc = "4";
     },
     Tipo::Rechazo, kInvalida, "txtCuenta", true, ""},
    {"ControlCorto", [](Campos &c, Base &) { Nacional(c); c.dc = "4"; }, Tipo::Rechazo, kInvalida, "txtDC", true, ""},
    {"ControlErroneo", [](Campos &c, Base &) { Nacional(c); c.dc = "54"; }, Tipo::Rechazo, kInvalida, "txtEntidad",
     true, ""},
    {"SinOrdenAbono", [](Campos &c, Base &) { Nacional(c); c.optSi = false; }, Tipo::Rechazo,
     "Falta especificar Orden de Abono Directo.", "optSi", false, ""},
    {"NoSinProvincia",
     [](Campos &c, Base &) {
         // A national account with No chosen requires the province.
         Nacional(c);
         c.optSi = false;
         c.optNo = true;
         c.provincia = "";
     },
     Tipo::Rechazo,
     "El campo Provincia del Beneficiario no puede estar en blanco\rsi le va a asignar una Cuenta sin Orden de Abono "
     "Directo.",
     "txtProvincia", false, ""},
    {"NoSinProbarCodigoPostal",
     [](Campos &c, Base &) {
         // A two-digit postal code passes, so the account check does not test the postal-code
         // format.
         Nacional(c);
         c.optSi = false;
         c.optNo = true;
         c.cp = "28";
     },
     Tipo::Valido, "", "", false, ""},
    {"SwiftDeSeisLetras", [](Campos &c, Base &) { Nacional(c); c.dirSwift = "CAIXES"; }, Tipo::Rechazo,
     "La Dirección Swift no es correcta.", "txtDirSwift", false, ""},
    {"SwiftDeOtroPais", [](Campos &c, Base &) { Nacional(c); c.dirSwift = "BNPAFRPP"; }, Tipo::Rechazo,
     "La Dirección Swift no es correcta.", "txtDirSwift", false, ""},
    {"SwiftDeOchoDelPais", [](Campos &c, Base &) { Nacional(c); c.dirSwift = "caixesbb"; }, Tipo::Valido, "", "",
     false, ""},
    {"SwiftPasivo", [](Campos &c, Base &) { Nacional(c); c.dirSwift = "CAIXESB1XXX"; }, Tipo::Valido, "", "", false,
     "La Dirección Swift introducida no está activa."},
    {"UEVacia",
     [](Campos &c, Base &) {
         // A blank account text in an EU country gets the general message, not the IBAN one, but
         // the caret still goes to the end.
         c.codPais = "FR";
         c.descCuenta = "   ";
     },
     Tipo::Rechazo, "La Cuenta no es correcta.", "txtDescCuenta", true, ""},
    {"UEValidaSinSwift",
     [](Campos &c, Base &) {
         // A valid IBAN needs no Swift.
         c.codPais = "FR";
         c.descCuenta = "FR1420041010050500013M02606";
     },
     Tipo::Valido, "", "", false, ""},
    {"UEEnMinusculas",
     [](Campos &c, Base &) {
         // The IBAN is not upper-cased before checking, so lowercase letters fail.
         c.codPais = "FR";
         c.descCuenta = "fr1420041010050500013m02606";
     },
     Tipo::Rechazo, "El Código IBAN no es correcto.", "txtDescCuenta", true, ""},
    {"UEConControlErroneo",
     [](Campos &c, Base &) {
         // Differs from the valid German IBAN in UESwiftDelPais only in the check digits, 88
         // against 89.
         c.codPais = "DE";
         c.descCuenta = "DE88370400440532013000";
     },
     Tipo::Rechazo, "El Código IBAN no es correcto.", "txtDescCuenta", true, ""},
    {"UESwiftDelPais",
     [](Campos &c, Base &) {
         // The Swift's fifth and sixth letters match the account's country. SwiftDeOtroPais is
         // refused with a different country there, while the lowercase eight-letter code is
         // accepted.
         c.codPais = "DE";
         c.descCuenta = "DE89370400440532013000";
         c.dirSwift = "COBADEFFXXX";
     },
     Tipo::Valido, "", "", false, ""},
    {"OtraSinCuentaVisible",
     [](Campos &c, Base &) {
         // A visible free-text box takes focus. In OtraSinCuentaOculta, where it is hidden, focus
         // falls on txtEntidad instead.
         c.codPais = "US";
         c.descCuentaVisible = true;
     },
     Tipo::Rechazo, "La Cuenta no es correcta.", "txtDescCuenta", false, ""},
    {"OtraSinCuentaOculta", [](Campos &c, Base &) { c.codPais = "US"; }, Tipo::Rechazo, "La Cuenta no es correcta.",
     "txtEntidad", false, ""},
    {"OtraSinSwift",
     [](Campos &c, Base &) {
         // A country outside the national and EU groups needs a Swift once the account text is
         // present.
         c.codPais = "US";
         c.descCuenta = "123456789";
     },
     Tipo::Rechazo, "Falta especificar Dirección Swift.", "txtDirSwift", false, ""},
    {"OtraCompleta",
     [](Campos &c, Base &) {
         c.codPais = "US";
         c.descCuenta = "123456789";
         c.dirSwift = "CHASUS33";
     },
     Tipo::Valido, "", "", false, ""},
};

// Same scheme as the beneficiary table, run against ValidarCuenta.
class ValidarCuentaTabla : public ::testing::TestWithParam<Caso> {};

TEST_P(ValidarCuentaTabla, PrimeraReglaQueFalla)
{
    Campos c = Completo();
    Base b;
    GetParam().preparar(c, b);
    Comprobar(ValidarCuenta(c, b.Consultar()), GetParam());
}
INSTANTIATE_TEST_SUITE_P(Casos, ValidarCuentaTabla, ::testing::ValuesIn(kCuenta),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
