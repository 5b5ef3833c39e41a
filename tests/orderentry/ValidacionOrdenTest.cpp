// The checks before an order is saved, over plain values: one row per check with the
// smallest form of its screen kind that fails it, the order in which they stop, the
// amount and date boundaries, and the two notices.
#include "core/ErrorApp.h"
#include "orderentry/ValidacionOrden.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include <functional>

namespace {

// Scripted answers of the database; every question is recorded.
class ConsultasPrueba : public ConsultasOrden {
public:
    // Scripted answers for the three per-beneficiary facts: national cheques, cross-border or
    // special cheques, and accounts without direct credit. Each starts false, so the base forms
    // never trigger the checks that depend on them, and a row turns one on through its change.
    bool cheques = false, chequesExt = false, sinAbono = false;
    // Country table that blnExistePais and lngCount_Paises read. Clearing it makes every code
    // unknown and the count zero. ObtenerTipoCuenta still answers 1 for ES and 2 for FR whatever
    // the table holds.
    QSet<QString> paises{QStringLiteral("ES"), QStringLiteral("FR"), QStringLiteral("US")};
    QSet<QString> oficinas{QStringLiteral("0001")};
    // Every database question, in the order asked. Tests compare this list exactly to prove which
    // questions are asked, in which order and with which key, and that the earliest checks ask
    // none.
    QStringList preguntas;

    bool blnTieneCheques(const QString &c) override { return Anotar(QStringLiteral("cheques ") + c, cheques); }
    bool blnTieneChequesTransEsp(const QString &c) override { return Anotar(QStringLiteral("chequesExt ") + c, chequesExt); }
    bool blnTieneCtasConOADaNo(const QString &c, const QString &cuenta) override
    {
        return Anotar(QStringLiteral("sinAbono %1 [%2]").arg(c, cuenta), sinAbono);
    }
    // Account-type answer: 'ES' in any letter case gives 1, 'FR' only when written exactly gives
    // 2, any other code in the table gives 3, and anything else gives 0. Rows use FR for the IBAN
    // path and US for the other-account path.
    qint16 ObtenerTipoCuenta(const QString &p) override
    {
        preguntas << QStringLiteral("tipo ") + p;
        if (p.toUpper() == QLatin1String("ES"))
            return 1;
        if (p == QLatin1String("FR"))
            return 2;
        return paises.contains(p) ? 3 : 0;
    }
    bool blnExistePais(const QString &p) override { return Anotar(QStringLiteral("pais ") + p, paises.contains(p)); }
    // Returns the table size, so clearing the table makes the count 0.
    long lngCount_Paises() override
    {
        preguntas << QStringLiteral("paises");
        return paises.size();
    }
    bool blnExisteOficinaQX(const QString &o) override { return Anotar(QStringLiteral("oficina ") + o, oficinas.contains(o)); }

private:
    // Logs the question before returning the scripted answer, so the question is recorded
    // whichever way it is answered.
    bool Anotar(const QString &p, bool r)
    {
        preguntas << p;
        return r;
    }
};

// A fixed 'today' keeps the due-date checks repeatable. Valida uses it as the due date because
// today is the boundary that passes and yesterday is the one that fails.
const QDate kHoy(2024, 5, 15);

ContextoValidacion Contexto()
{
    // Spanish locale, so amounts are typed with a comma for decimals and a dot for thousands, such
    // as '3.000,00'. The two limits are plain numbers without grouping. The rows expect them to
    // appear in messages as 3.000,00 € and 12.500,00 €.
    return {kHoy, QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("3000"), QStringLiteral("12500")};
}

// A form of each screen kind that passes every check; a row changes what it needs.
ValoresOrden Valida(int pantalla)
{
    // Fields shared by all seven screens. Each is non-blank, so a row that blanks one reaches
    // exactly the check it targets.
    ValoresOrden v;
    v.pantalla = pantalla;
    v.codBen = QStringLiteral("B1");
    v.nombre = QStringLiteral("Ana Pérez");
    v.plaza = QStringLiteral("Mayor 1");
    v.importe = QStringLiteral("100,00");
    v.fechaVto = kHoy;
    switch (pantalla) {
    // National account screen. 'T' keeps the payroll limit out of play, and abonoSi supplies the
    // direct-credit choice that check 23 expects.
    case 1:
        v.transNom = QStringLiteral("T");
        v.codPais = QStringLiteral("ES");
        v.entidad = QStringLiteral("2100");
        v.oficina = QStringLiteral("0418");
        v.dc = QStringLiteral("45");
        v.cuenta = QStringLiteral("0200051332");
        v.iban = QStringLiteral("ES91");
        v.abonoSi = true;
        break;
    // Cheque and promissory-note screens need a full postal address. The five-digit code also
    // satisfies the postal-code rule.
    case 2:
    case 3:
        v.cp = QStringLiteral("28001");
        v.provincia = QStringLiteral("Madrid");
        v.localidad = QStringLiteral("Madrid");
        break;
    // Foreign account screens. FR has account type 2, so descCuenta takes the IBAN path of checks
    // 28 and 29. A FR account also passes without Swift, as the Swift test shows.
    case 4:
    case 6:
        v.codPais = QStringLiteral("FR");
        v.descCuenta = QStringLiteral("FR7630006000011234567890189");
        v.dirSwift = QStringLiteral("BNPAFRPPXXX");
        break;
    // Foreign cheque screens carry the beneficiary country and locality but no postal code. The
    // postal-code test relies on that.
    case 5:
    case 7:
        v.codPaisBenef = QStringLiteral("FR");
        v.localidad = QStringLiteral("Paris");
        break;
    }
    // Screens 6 and 7 are the special payments. The rows expect their amount to exceed the
    // cross-border limit strictly, and they need all the foreign-payment fields.
    if (pantalla == 6 || pantalla == 7) {
        // 12.500,01 is the smallest amount in cents above the 12500 limit, and equal is rejected
        // by row c38.
        v.importe = QStringLiteral("12.500,01");
        v.noMercancias = true;
        v.codEstadistico = QStringLiteral("12.34.56");
        v.paisIE = QStringLiteral("FR");
        v.conceptoIE = QStringLiteral("Servicios");
    }
    return v;
}

using Cambio = std::function<void(ValoresOrden &, ConsultasPrueba &)>;

// One row of the check table. pantalla picks the base form and cambio edits the form or the
// scripted answers. comprobacion, mensaje and foco are the expected failure: the check number, its
// exact text and the control to focus, which is empty for checks tied to no control.
struct Caso {
    const char *nombre;
    int pantalla;
    Cambio cambio;
    int comprobacion;
    const char *mensaje;
    const char *foco;
};

// Uses the caller's ConsultasPrueba when one is given, so the test can read the recorded questions
// afterwards. Otherwise it uses a fresh local one that lives for the single call. A null cambio
// leaves the base form untouched.
FalloOrden Comprobar(const Caso &c, ConsultasPrueba *q = nullptr)
{
    ValoresOrden v = Valida(c.pantalla);
    ConsultasPrueba propio;
    ConsultasPrueba &consultas = q ? *q : propio;
    if (c.cambio)
        c.cambio(v, consultas);
    return ValidacionOrden::Comprobar(v, consultas, Contexto());
}

// Texts shared by several rows. Some checks report the same message, and only the check number
// tells them apart.
const char *const kCuenta = "La Cuenta especificada no es correcta.";
const char *const kEmail = "La dirección de Correo Electrónico no es correcta.";
const char *const kLocalidad = "Falta especificar la Localidad del Beneficiario.";
const char *const kPaisFalta = "Falta especificar el País del Beneficiario.";
const char *const kPaisInvalido = "El País del Beneficiario especificado no es válido.";
const char *const kReglaP = "El Código Postal del Beneficiario debe ser numérico y tener una longitud de 5 caracteres.";

// Each row is named cNN after the check it expects. Rows that share a number reach that check
// through another screen or value. Each change makes one field fail while keeping the earlier
// checks passing.
const Caso kCasos[] = {
    {"c01_codigo_en_blanco", 1, [](auto &v, auto &) { v.codBen = QStringLiteral("  "); }, 1,
     "Falta especificar el Código del Beneficiario.", "txtCodBen"},
    {"c02_nombre_vacio", 2, [](auto &v, auto &) { v.nombre.clear(); }, 2,
     "Falta especificar el Nombre del Beneficiario.", "txtNombre"},
    {"c03_cuentas_sin_abono_sin_provincia", 1,
     [](auto &v, auto &q) {
         // Postal code and locality are filled, leaving the province as the only blank field this
         // row expects to be reported.
         q.sinAbono = true;
         v.cp = QStringLiteral("28001");
         v.localidad = QStringLiteral("Madrid");
     },
     3, "El campo Provincia del Beneficiario no puede estar en blanco porque\rtiene asignadas Cuentas sin Orden de Abono Directo.",
     "txtProvincia"},
    {"c03_provincia_oculta_en_pantalla_4_tambien", 4,
     [](auto &v, auto &q) {
         // The base screen 4 form has no province either. The row expects the same province
         // requirement there once accounts without direct credit exist.
         q.sinAbono = true;
         v.cp = QStringLiteral("75001");
         v.localidad = QStringLiteral("Paris");
     },
     3, "El campo Provincia del Beneficiario no puede estar en blanco porque\rtiene asignadas Cuentas sin Orden de Abono Directo.",
     "txtProvincia"},
    {"c03_regla_p_del_codigo_postal", 6,
     [](auto &v, auto &q) {
         q.sinAbono = true;
         // Padded, lower-case country. The row still expects the Spanish postal-code rule on the
         // four-digit code, reported under check 3.
         v.codPaisBenef = QStringLiteral(" es ");
         v.cp = QStringLiteral("2800");
     },
     3, kReglaP, "txtCP"},
    {"c04_cheques_nacionales_sin_domicilio", 1,
     [](auto &v, auto &q) {
         q.cheques = true;
         // A single space counts as blank.
         v.plaza = QStringLiteral(" ");
     },
     4, "El campo Domicilio del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo Cheques/Pagarés nacionales asignados.",
     "txtPlaza"},
    {"c05_cheques_extranjeros_sin_localidad", 6,
     [](auto &v, auto &q) {
         q.chequesExt = true;
         // Base screen 6 has no locality. The postal code is filled so that the locality is the
         // field reported.
         v.cp = QStringLiteral("75001");
     },
     5, "El campo Localidad del Beneficiario no puede estar en blanco porque\rtiene Pagos del tipo Cheques Transfronterizos/Especiales asignados.",
     "txtLocalidad"},
    {"c06_abono_no_sin_codigo_postal", 1,
     [](auto &v, auto &) {
         v.abonoSi = false;
         // Choosing 'no direct credit' on the screen itself needs a postal code, which base screen
         // 1 lacks.
         v.abonoNo = true;
     },
     6, "El campo Código Postal del Beneficiario no puede estar en blanco\rsi le va a asignar una Cuenta sin Orden de Abono Directo.",
     "txtCP"},
    {"c07_email_sin_arroba", 4, [](auto &v, auto &) { v.email = QStringLiteral("ana.es"); }, 7, kEmail, "txtEmail"},
    {"c08_cheque_sin_domicilio", 2, [](auto &v, auto &) { v.plaza.clear(); }, 8,
     "Falta especificar el Domicilio del Beneficiario.", "txtPlaza"},
    {"c09_pagare_sin_codigo_postal", 3, [](auto &v, auto &) { v.cp.clear(); }, 9,
     "Falta especificar el Código Postal del Beneficiario.", "txtCP"},
    {"c09_codigo_postal_espanol_de_cuatro", 2,
     [](auto &v, auto &) {
         v.codPaisBenef = QStringLiteral("ES");
         // Here the postal-code rule is reported as check 9 rather than check 3, because no
         // account without direct credit exists.
         v.cp = QStringLiteral("2800");
     },
     9, kReglaP, "txtCP"},
    {"c10_cheque_sin_provincia", 2, [](auto &v, auto &) { v.provincia = QStringLiteral("  "); }, 10,
     "Falta especificar la Provincia del Beneficiario.", "txtProvincia"},
    {"c11_pagare_sin_localidad", 3, [](auto &v, auto &) { v.localidad = QStringLiteral(" "); }, 11, kLocalidad,
     "txtLocalidad"},
    {"c12_cheque_email_incorrecto", 2, [](auto &v, auto &) { v.email = QStringLiteral("a@b"); }, 12, kEmail,
     "txtEmail"},
    {"c13_cheque_extranjero_sin_domicilio", 5, [](auto &v, auto &) { v.plaza.clear(); }, 13,
     "Falta especificar el Domicilio del Beneficiario.", "txtPlaza"},
    {"c14_cuentas_sin_abono_sin_codigo_postal", 7, [](auto &, auto &q) { q.sinAbono = true; }, 14,
     "El campo Código Postal del Beneficiario no puede estar en blanco porque\rtiene asignadas Cuentas sin Orden de Abono Directo.",
     "txtCP"},
    {"c15_cuentas_sin_abono_sin_localidad", 5,
     [](auto &v, auto &q) {
         // Screen 5 has no postal code, so one is added to let check 15 be reached.
         q.sinAbono = true;
         v.cp = QStringLiteral("75001");
         v.localidad.clear();
     },
     15, "El campo Localidad del Beneficiario no puede estar en blanco porque\rtiene asignadas Cuentas sin Orden de Abono Directo.",
     "txtLocalidad"},
    {"c16_cuentas_sin_abono_email_incorrecto", 5,
     [](auto &v, auto &q) {
         q.sinAbono = true;
         v.cp = QStringLiteral("75001");
         v.email = QStringLiteral("@a.es");
     },
     16, kEmail, "txtEmail"},
    {"c17_cuentas_sin_abono_sin_pais", 7,
     [](auto &v, auto &q) {
         q.sinAbono = true;
         v.cp = QStringLiteral("75001");
         v.codPaisBenef = QStringLiteral(" ");
     },
     17, kPaisFalta, "txtCodPaisBenef"},
    {"c17_cuentas_sin_abono_pais_de_una_letra", 5,
     [](auto &v, auto &q) {
         q.sinAbono = true;
         v.cp = QStringLiteral("75001");
         // A one-letter code is reported as invalid, not as missing.
         v.codPaisBenef = QStringLiteral("F");
     },
     17, kPaisInvalido, "txtCodPaisBenef"},
    {"c18_sin_pais_la_localidad_antes", 5,
     [](auto &v, auto &) {
         // The three c18 rows fix the order inside check 18: locality first, then postal code,
         // then country. Here the postal code '1' is present, so the missing locality is reported.
         v.codPaisBenef.clear();
         v.cp = QStringLiteral("1");
         v.localidad.clear();
     },
     18, kLocalidad, "txtLocalidad"},
    {"c18_sin_pais_codigo_postal_vacio", 7, [](auto &v, auto &) { v.codPaisBenef.clear(); }, 18,
     "Falta especificar el Código Postal del Beneficiario.", "txtCP"},
    {"c18_sin_pais_lo_demas_completo", 7,
     [](auto &v, auto &) {
         v.codPaisBenef.clear();
         v.cp = QStringLiteral("75001");
     },
     18, kPaisFalta, "txtCodPaisBenef"},
    {"c19_espanol_sin_codigo_postal", 5, [](auto &v, auto &) { v.codPaisBenef = QStringLiteral("es"); }, 19,
     "El Código Postal del Beneficiario es obligatorio, debe ser numérico y tener una longitud de 5 caracteres.",
     "txtCP"},
    {"c19_espanol_codigo_postal_con_letra", 7,
     [](auto &v, auto &) {
         v.codPaisBenef = QStringLiteral("ES");
         v.cp = QStringLiteral("2800A");
     },
     19, kReglaP, "txtCP"},
    {"c20_pais_desconocido", 7, [](auto &v, auto &) { v.codPaisBenef = QStringLiteral("ZZ"); }, 20, kPaisInvalido,
     "txtCodPaisBenef"},
    {"c21_pais_conocido_sin_localidad", 5, [](auto &v, auto &) { v.localidad.clear(); }, 21, kLocalidad,
     "txtLocalidad"},
    {"c22_sin_numero_de_cuenta", 1, [](auto &v, auto &) { v.cuenta.clear(); }, 22, kCuenta, "txtEntidad"},
    {"c23_sin_abono_directo", 1,
     [](auto &v, auto &) {
         // Check 23 is expected even though the control digits no longer match the base '45'. So
         // the direct-credit check runs before the control-digit check 24.
         v.abonoSi = false;
         v.dc = QStringLiteral("00");
     },
     23, "Falta especificar Orden de Abono Directo de la Cuenta.", ""},
    {"c24_digitos_de_control_erroneos", 1, [](auto &v, auto &) { v.dc = QStringLiteral("46"); }, 24, kCuenta,
     "txtEntidad"},
    {"c24_entidad_de_dos_digitos_con_dc_coincidente", 1,
     [](auto &v, auto &) {
         // A two-digit entity is rejected under check 24 with these control digits.
         v.entidad = QStringLiteral("21");
         v.dc = QStringLiteral("05");
     },
     24, kCuenta, "txtEntidad"},
    {"c25_sin_pais_de_cuenta", 6, [](auto &v, auto &) { v.codPais = QStringLiteral(" "); }, 25,
     "Falta especificar el País de la Cuenta.", "txtCodPais"},
    {"c26_pais_de_cuenta_desconocido", 4, [](auto &v, auto &) { v.codPais = QStringLiteral("ZZ"); }, 26,
     "El código de País no es válido.", "txtCodPais"},
    {"c27_cuenta_nacional_erronea", 6,
     [](auto &v, auto &) {
         // ES gives account type 1 on screen 6, so the national account fields are checked, under
         // check 27 rather than 24.
         v.codPais = QStringLiteral("ES");
         v.entidad = QStringLiteral("2100");
         v.oficina = QStringLiteral("0418");
         v.dc = QStringLiteral("44");
         v.cuenta = QStringLiteral("0200051332");
     },
     27, kCuenta, "txtEntidad"},
    {"c27_cuenta_nacional_corta_con_dc_coincidente", 4,
     [](auto &v, auto &) {
         v.codPais = QStringLiteral("ES");
         v.entidad = QStringLiteral("21");
         v.oficina = QStringLiteral("0418");
         v.dc = QStringLiteral("05");
         v.cuenta = QStringLiteral("0200051332");
     },
     27, kCuenta, "txtEntidad"},
    {"c28_iban_vacio", 6, [](auto &v, auto &) { v.descCuenta.clear(); }, 28, kCuenta, "txtDescCuenta"},
    {"c29_iban_invalido", 4, [](auto &v, auto &) { v.descCuenta = QStringLiteral("FR7630006000011234567890180"); },
     29, "La Cuenta no es correcta.", "txtDescCuenta"},
    {"c30_otra_cuenta_vacia", 4,
     [](auto &v, auto &) {
         // US has type 3, so an empty descCuenta fails as check 30 instead of the IBAN check 28.
         v.codPais = QStringLiteral("US");
         v.descCuenta.clear();
         v.dirSwift = QStringLiteral("CHASUS33");
     },
     30, kCuenta, "txtDescCuenta"},
    {"c31_swift_de_siete", 4, [](auto &v, auto &) { v.dirSwift = QStringLiteral("BNPAFRP"); }, 31,
     "La Dirección Swift no es correcta.", "txtDirSwift"},
    {"c31_swift_de_ocho_con_otro_pais", 6, [](auto &v, auto &) { v.dirSwift = QStringLiteral("BNPADEPP"); }, 31,
     "La Dirección Swift no es correcta.", "txtDirSwift"},
    {"c32_otra_cuenta_sin_swift", 4,
     [](auto &v, auto &) {
         // A type-3 account needs a Swift address, while the FR account of the base form passes
         // without one.
         v.codPais = QStringLiteral("US");
         v.descCuenta = QStringLiteral("123456789");
         v.dirSwift.clear();
     },
     32, "Falta especificar la Dirección Swift.", "txtDirSwift"},
    {"c32_swift_en_blanco_pantalla_6_falta", 6,
     [](auto &v, auto &) {
         // Blank Swift is reported as missing on screen 6 but as incorrect on screen 4, which the
         // next row shows.
         v.codPais = QStringLiteral("US");
         v.descCuenta = QStringLiteral("123456789");
         v.dirSwift = QStringLiteral("   ");
     },
     32, "Falta especificar la Dirección Swift.", "txtDirSwift"},
    {"c32_swift_en_blanco_pantalla_4_incorrecto", 4,
     [](auto &v, auto &) {
         v.codPais = QStringLiteral("US");
         v.descCuenta = QStringLiteral("123456789");
         v.dirSwift = QStringLiteral("   ");
     },
     32, "La Dirección Swift no es correcta.", "txtDirSwift"},
    {"c33_vencido_ayer", 3, [](auto &v, auto &) { v.fechaVto = kHoy.addDays(-1); }, 33,
     "La fecha de vencimiento ha de ser mayor o igual al día actual.", "dtpFechaVtoFactura"},
    {"c34_importe_cero", 7, [](auto &v, auto &) { v.importe = QStringLiteral("0,00"); }, 34,
     "Falta especificar el importe del pago.", "txtImporte"},
    {"c34_importe_vacio", 2, [](auto &v, auto &) { v.importe.clear(); }, 34, "Falta especificar el importe del pago.",
     "txtImporte"},
    {"c35_importe_negativo", 5, [](auto &v, auto &) { v.importe = QStringLiteral("-10,00"); }, 35,
     "El importe del pago no puede ser negativo.", "txtImporte"},
    {"c36_nomina_igual_al_limite", 1,
     [](auto &v, auto &) {
         // The payroll limit is exclusive: an amount equal to 3000 is already rejected.
         v.transNom = QStringLiteral("N");
         v.importe = QStringLiteral("3.000,00");
     },
     36, "El importe del pago es superior al permitido ( 3.000,00 € ).", "txtImporte"},
    {"c37_transfronterizo_sobre_el_limite", 5, [](auto &v, auto &) { v.importe = QStringLiteral("12.500,01"); }, 37,
     "El importe del pago es superior al permitido ( 12.500,00 € ).", "txtImporte"},
    {"c38_especial_igual_al_limite", 6, [](auto &v, auto &) { v.importe = QStringLiteral("12.500,00"); }, 38,
     "El importe del pago debe ser superior a  12.500,00 € .", "txtImporte"},
    {"c39_sin_indicador_de_mercancias", 7, [](auto &v, auto &) { v.noMercancias = false; }, 39,
     "Falta especificar el tipo de Pago Exterior.", ""},
    {"c40_codigo_estadistico_solo_puntos", 6, [](auto &v, auto &) { v.codEstadistico = QStringLiteral(".."); }, 40,
     "Falta especificar el Código Estadístico.", "txtCodEstadistico"},
    {"c41_codigo_estadistico_de_cinco", 7, [](auto &v, auto &) { v.codEstadistico = QStringLiteral("12.34.5"); }, 41,
     "El Código Estadístico no es correcto.", "txtCodEstadistico"},
    {"c42_sin_pais_del_pago_exterior", 6, [](auto &v, auto &) { v.paisIE = QStringLiteral(" "); }, 42,
     "Falta especificar el País del Pago Exterior.", "txtPaisIE"},
    {"c43_pais_del_pago_exterior_desconocido", 7, [](auto &v, auto &) { v.paisIE = QStringLiteral("ZZ"); }, 43,
     "El código de País Pago Exterior no es válido.", "txtPaisIE"},
    {"c44_sin_concepto", 6, [](auto &v, auto &) { v.conceptoIE = QStringLiteral("\t "); }, 44,
     "Falta especificar el Concepto del Pago Exterior.", "txtConceptoIE"},

    // The order of the checks.
    {"orden_email_del_bloque_4_antes_que_provincia_del_6", 1,
     [](auto &v, auto &q) {
         // The bad email is reported as check 4 with the email text. So the block of check 4 also
         // checks the email before check 6 can complain about the postal code left blank by
         // abonoNo.
         q.cheques = true;
         v.cp = QStringLiteral("28001");
         v.localidad = QStringLiteral("Madrid");
         v.email = QStringLiteral("ana.es");
         v.abonoSi = false;
         v.abonoNo = true;
     },
     4, kEmail, "txtEmail"},
    {"orden_abono_directo_tras_la_primera_mitad", 1,
     [](auto &v, auto &) {
         // The account check 22, triggered by the missing office, comes before the direct-credit
         // check 23.
         v.abonoSi = false;
         v.oficina.clear();
     },
     22, kCuenta, "txtEntidad"},
    {"orden_vencimiento_antes_que_importe", 3,
     [](auto &v, auto &) {
         // Both the date and the amount fail. The date check 33 is expected first.
         v.fechaVto = kHoy.addDays(-1);
         v.importe.clear();
     },
     33, "La fecha de vencimiento ha de ser mayor o igual al día actual.", "dtpFechaVtoFactura"},
    {"orden_importe_antes_que_pago_exterior", 7,
     [](auto &v, auto &) {
         // The amount check 38 fires before the goods indicator check 39.
         v.noMercancias = false;
         v.importe = QStringLiteral("5,00");
     },
     38, "El importe del pago debe ser superior a  12.500,00 € .", "txtImporte"},
};

// Parameterised over kCasos, one test per row.
class PorComprobacion : public ::testing::TestWithParam<Caso> {};

TEST_P(PorComprobacion, MensajeYFoco)
{
    // All three parts of the failure must match. The texts are UTF-8 because they carry accented
    // letters and '\r' line breaks.
    const Caso &c = GetParam();
    const FalloOrden f = Comprobar(c);
    EXPECT_EQ(f.comprobacion, c.comprobacion);
    EXPECT_EQ(f.mensaje, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(f.foco, QString::fromUtf8(c.foco));
}

// The row name becomes the test name, so names must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Orden, PorComprobacion, ::testing::ValuesIn(kCasos),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(ValidacionOrden, LosFormulariosBaseDeCadaPantallaPasan)
{
    // Every base form must pass, so every row's failure comes from its change alone.
    for (int p = 1; p <= 7; ++p) {
        ConsultasPrueba q;
        const FalloOrden f = ValidacionOrden::Comprobar(Valida(p), q, Contexto());
        EXPECT_TRUE(f.Valida()) << "pantalla " << p << ": " << f.mensaje.toStdString();
    }
}

TEST(ValidacionOrden, CodigoONombreEnBlancoNoPreguntanNada)
{
    // A blank code or a name of spaces must fail before any database question is asked.
    for (const Cambio &cambio : {Cambio([](auto &v, auto &) { v.codBen.clear(); }),
                                 Cambio([](auto &v, auto &) { v.nombre = QStringLiteral("   "); })}) {
        ConsultasPrueba q;
        const FalloOrden f = Comprobar({"", 6, cambio, 0, "", ""}, &q);
        EXPECT_FALSE(f.Valida());
        // Joins the questions with '|' only to show them when the list is not empty.
        EXPECT_TRUE(q.preguntas.isEmpty()) << q.preguntas.join(u'|').toStdString();
    }
}

TEST(ValidacionOrden, LosTresHechosSePreguntanEnOrdenConLaClaveRecortada)
{
    ConsultasPrueba q;
    // The padded code ' B1 ' is trimmed in all three questions. On screen 1 the third question
    // carries the account built as IBAN prefix, entity, office, control digits and number:
    // 'ES91'+'2100'+'0418'+'45'+'0200051332'. mid keeps only these three, because later checks ask
    // more.
    Comprobar({"", 1, [](auto &v, auto &) { v.codBen = QStringLiteral(" B1 "); }, 0, "", ""}, &q);
    EXPECT_EQ(q.preguntas.mid(0, 3), (QStringList{QStringLiteral("cheques B1"), QStringLiteral("chequesExt B1"),
                                                  QStringLiteral("sinAbono B1 [ES9121000418450200051332]")}));
    // Elsewhere every account without direct credit counts.
    ConsultasPrueba q2;
    // Screen 2 asks exactly the three facts, with an empty account in the third.
    Comprobar({"", 2, nullptr, 0, "", ""}, &q2);
    EXPECT_EQ(q2.preguntas, (QStringList{QStringLiteral("cheques B1"), QStringLiteral("chequesExt B1"),
                                         QStringLiteral("sinAbono B1 []")}));
}

// One amount boundary row. The amount and the payroll-or-transfer flag replace those of the base
// form.
struct Limite {
    const char *nombre;
    int pantalla;
    const char *transNom;
    const char *importe;
    int comprobacion; // 0: passes
};

// Payroll rejects at 3000 and accepts 2999,99. Cross-border screens 4 and 5 accept 12500 and
// reject one cent more. Special screens 6 and 7 reject 12500 and accept one cent more. Negative
// amounts pass only on screens 2 and 3. Unreadable text counts as zero.
const Limite kLimites[] = {
    {"nomina_3000_rechazada", 1, "N", "3.000,00", 36},
    {"nomina_2999_99_aceptada", 1, "N", "2.999,99", 0},
    {"transferencia_nacional_sin_limite", 1, "T", "9.999.999,99", 0},
    {"transfronterizo_12500_aceptado", 4, "", "12.500,00", 0},
    {"transfronterizo_12500_01_rechazado", 4, "", "12.500,01", 37},
    {"cheque_transfronterizo_12500_01_rechazado", 5, "", "12.500,01", 37},
    {"especial_12500_rechazado", 6, "", "12.500,00", 38},
    {"especial_12500_01_aceptado", 6, "", "12.500,01", 0},
    {"cheque_especial_12500_01_aceptado", 7, "", "12.500,01", 0},
    {"menos_10_cheque_nacional", 2, "", "-10,00", 0},
    {"menos_10_pagare", 3, "", "-10,00", 0},
    {"menos_10_transferencia", 1, "T", "-10,00", 35},
    {"menos_10_nomina", 1, "N", "-10,00", 35},
    {"menos_10_transfronteriza", 4, "", "-10,00", 35},
    {"menos_10_cheque_transfronterizo", 5, "", "-10,00", 35},
    {"menos_10_especial", 6, "", "-10,00", 35},
    {"menos_10_cheque_especial", 7, "", "-10,00", 35},
    {"importe_ilegible_cuenta_como_cero", 2, "", "1,2,3", 34},
};

class PorLimite : public ::testing::TestWithParam<Limite> {};

TEST_P(PorLimite, Importe)
{
    const Limite &l = GetParam();
    ConsultasPrueba q;
    ValoresOrden v = Valida(l.pantalla);
    // The flag is set on every screen. The rows leave it empty except on screen 1.
    v.transNom = QString::fromLatin1(l.transNom);
    v.importe = QString::fromUtf8(l.importe);
    EXPECT_EQ(ValidacionOrden::Comprobar(v, q, Contexto()).comprobacion, l.comprobacion);
}

INSTANTIATE_TEST_SUITE_P(Importes, PorLimite, ::testing::ValuesIn(kLimites),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST(ValidacionOrden, ElLimiteSeLeeConPuntoDecimalYSeMuestraEnElFormatoDelUsuario)
{
    ConsultasPrueba q;
    ValoresOrden v = Valida(5);
    v.importe = QStringLiteral("1.234,57");
    ContextoValidacion ctx = Contexto();
    // The limit text uses a decimal point whatever the user's locale, and the message shows it in
    // the Spanish format. 1.234,57 is one cent over and is rejected; 1.234,56 is equal and passes.
    ctx.limiteTransfronterizo = QStringLiteral("1234.56");
    EXPECT_EQ(ValidacionOrden::Comprobar(v, q, ctx).mensaje,
              QStringLiteral("El importe del pago es superior al permitido ( 1.234,56 € )."));
    v.importe = QStringLiteral("1.234,56");
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, ctx).Valida());
}

TEST(ValidacionOrden, UnLimiteIlegibleDetieneElIntentoConSuClave)
{
    ConsultasPrueba q;
    ContextoValidacion ctx = Contexto();
    // An unreadable payroll limit throws ErrorApp number 13, whose description names the setting,
    // instead of returning a failure.
    ctx.limiteNomina = QStringLiteral("tres mil");
    ValoresOrden v = Valida(1);
    v.transNom = QStringLiteral("N");
    try {
        ValidacionOrden::Comprobar(v, q, ctx);
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 13);
        EXPECT_TRUE(e.descripcion.contains(QStringLiteral("Valor Maximo Nomina")));
    }
    // A transfer does not read the payroll limit.
    v.transNom = QStringLiteral("T");
    // With 'T' the same context passes, so the limit text is read only for payroll.
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, ctx).Valida());
}

TEST(ValidacionOrden, VencimientoHoyPasaAyerNo)
{
    ConsultasPrueba q;
    ValoresOrden v = Valida(3);
    // Today passes and yesterday fails as check 33 on screen 3. Yesterday still passes on screen
    // 2.
    v.fechaVto = kHoy;
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, Contexto()).Valida());
    v.fechaVto = kHoy.addDays(-1);
    EXPECT_EQ(ValidacionOrden::Comprobar(v, q, Contexto()).comprobacion, 33);
    // The due date matters only on the promissory-note screen.
    ValoresOrden cheque = Valida(2);
    cheque.fechaVto = kHoy.addDays(-1);
    EXPECT_TRUE(ValidacionOrden::Comprobar(cheque, q, Contexto()).Valida());
}

TEST(ValidacionOrden, PaisDelPagoExteriorLibreConLaTablaDePaisesVacia)
{
    ConsultasPrueba q;
    // With the table empty, blnExistePais answers false for every code, including the base FR. The
    // beneficiary is moved to Spain with a valid postal code, and the unknown IE country 'ZZ' is
    // then expected to pass.
    q.paises.clear();
    ValoresOrden v = Valida(7);
    v.codPaisBenef = QStringLiteral("ES");
    v.cp = QStringLiteral("28001");
    v.paisIE = QStringLiteral("ZZ");
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, Contexto()).Valida());
}

TEST(ValidacionOrden, ExtranjeroSinCuentasSinAbonoNoNecesitaCodigoPostal)
{
    ConsultasPrueba q;
    ValoresOrden v = Valida(5);
    // Guards the premise: base screen 5 really has no postal code.
    ASSERT_TRUE(v.cp.isEmpty());
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, Contexto()).Valida());
}

TEST(ValidacionOrden, CuentaUESinSwiftPasaOtraCuentaNo)
{
    ConsultasPrueba q;
    ValoresOrden v = Valida(4);
    v.dirSwift.clear();
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, Contexto()).Valida());
    v.codPais = QStringLiteral("US");
    v.descCuenta = QStringLiteral("123456789");
    EXPECT_EQ(ValidacionOrden::Comprobar(v, q, Contexto()).mensaje,
              QStringLiteral("Falta especificar la Dirección Swift."));
}

TEST(ValidacionOrden, AvisoDeOficinaDeLaEntidadPropia)
{
    ConsultasPrueba q;
    ValoresOrden v = Valida(1);
    // The account must pass Comprobar with office 0001, so that only AvisoOficina depends on the
    // office.
    v.entidad = QStringLiteral("0999");
    v.oficina = QStringLiteral("0002");
    v.dc = QStringLiteral("76");
    v.cuenta = QStringLiteral("1234567890");
    v.oficina = QStringLiteral("0001");
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, Contexto()).Valida());
    // An office in the scripted office list gives an empty notice.
    EXPECT_EQ(ValidacionOrden::AvisoOficina(v, q), QString()); // a known office
    v.oficina = QStringLiteral("0002");
    // An unknown office gives a notice that quotes the office number. It is only a notice:
    // Comprobar still passed.
    EXPECT_EQ(ValidacionOrden::AvisoOficina(v, q),
              QStringLiteral("AVISO INFORMATIVO:\r\rLa oficina ( 0002 ) no se encuentra disponible en el\rlistado por "
                             "defecto de Oficinas Morlanca.\r\rEl proceso del programa continuará normalmente."));

    // Screens 4 and 6 only with a national account; the cheque screens never.
    ValoresOrden t = v;
    // Screen 6 with the national ES account gives the notice. Switching to FR or to cheque screen
    // 2 gives none.
    t.pantalla = 6;
    EXPECT_FALSE(ValidacionOrden::AvisoOficina(t, q).isEmpty());
    t.codPais = QStringLiteral("FR");
    EXPECT_TRUE(ValidacionOrden::AvisoOficina(t, q).isEmpty());
    t.pantalla = 2;
    EXPECT_TRUE(ValidacionOrden::AvisoOficina(t, q).isEmpty());
}

TEST(ValidacionOrden, AvisoDeSwiftInactivo)
{
    ConsultasPrueba q;
    ValoresOrden v = Valida(4);
    // Both addresses pass Comprobar. AvisoSwift is expected to be true for the first and false for
    // the second.
    v.dirSwift = QStringLiteral("BNPAFRP1");
    EXPECT_TRUE(ValidacionOrden::Comprobar(v, q, Contexto()).Valida());
    EXPECT_TRUE(ValidacionOrden::AvisoSwift(v, q));
    v.dirSwift = QStringLiteral("BNPAFRPP");
    EXPECT_FALSE(ValidacionOrden::AvisoSwift(v, q));

    // Screen 4, national account: only with an address typed; screen 6 whatever the type.
    ValoresOrden n = Valida(4);
    n.codPais = QStringLiteral("ES");
    // The padded address still gives the notice on screen 4 with an ES account, and on screen 6
    // too. Screen 1 gives none, and an unknown account country gives none.
    n.dirSwift = QStringLiteral(" BSCHES11 ");
    EXPECT_TRUE(ValidacionOrden::AvisoSwift(n, q));
    n.pantalla = 6;
    EXPECT_TRUE(ValidacionOrden::AvisoSwift(n, q));
    n.pantalla = 1;
    EXPECT_FALSE(ValidacionOrden::AvisoSwift(n, q));
    n.pantalla = 4;
    n.codPais = QStringLiteral("ZZ");
    EXPECT_FALSE(ValidacionOrden::AvisoSwift(n, q));
}

} // namespace
