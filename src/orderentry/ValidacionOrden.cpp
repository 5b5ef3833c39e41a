/*
 * Reads the order entry window into a ValoresOrden and runs one Comprobador per attempt. Its steps
 * are chained per screen kind with ||, so the first failing check leaves its number, message and
 * focus box in the result and no later step runs. Hechos asks the database three facts about the
 * beneficiary and keeps them in members that BloquesTransferencia and DireccionChequeExtranjero
 * read later, so it must run before them. The office and SWIFT notices are separate functions that
 * only report what to tell.
 */
#include "orderentry/ValidacionOrden.h"

#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/TextoSQL.h"
#include "core/Validaciones.h"
#include "platform/Reloj.h"

ValoresOrden ValoresOrden::DeVentana(QWidget *frm)
{
    const Controles c(frm);
    const auto t = [&c](const char *nombre) { return c.Texto(QString::fromLatin1(nombre)); };
    const auto m = [&c](const char *nombre) { return c.Marcado(QString::fromLatin1(nombre)); };
    ValoresOrden v;
    // A pantalla outside 1..7 makes Ejecutar run no step at all and return a FalloOrden with
    // number 0, that is, a valid order.
    v.pantalla = c.Miembro("mintPantalla").toInt();
    v.transNom = c.Miembro("mstrTransNom").toString();
    v.codBen = t("txtCodBen");
    v.nombre = t("txtNombre");
    v.plaza = t("txtPlaza");
    v.cp = t("txtCP");
    v.provincia = t("txtProvincia");
    v.localidad = t("txtLocalidad");
    v.email = t("txtEmail");
    v.codPaisBenef = t("txtCodPaisBenef");
    v.entidad = t("txtEntidad");
    v.oficina = t("txtOficina");
    v.dc = t("txtDC");
    v.cuenta = t("txtCuenta");
    // The label holds the head of the national IBAN, which Hechos joins to the four account parts
    // on screen 1.
    v.iban = t("lblIBAN");
    v.abonoSi = m("optSi");
    v.abonoNo = m("optNo");
    v.codPais = t("txtCodPais");
    v.descCuenta = t("txtDescCuenta");
    v.dirSwift = t("txtDirSwift");
    v.fechaVto = c.Fecha(QStringLiteral("dtpFechaVtoFactura"));
    v.importe = t("txtImporte");
    v.mercancias = m("optMercancias");
    v.noMercancias = m("optNoMercancias");
    v.codEstadistico = t("txtCodEstadistico");
    v.paisIE = t("txtPaisIE");
    v.conceptoIE = t("txtConceptoIE");
    return v;
}

ContextoValidacion ContextoValidacion::Actual()
{
    // The braces fill the fields in declaration order: hoy, locale, limiteNomina,
    // limiteTransfronterizo.
    return {Reloj::Hoy(), QLocale(), Globals::g.gstrValorMaximoNomina, Globals::g.gstrValorMaximoTransfronterizo};
}

namespace {

// Only whitespace counts as blank here, so "   " is blank. Checks that use isEmpty instead treat
// such a box as filled.
bool Blanco(const QString &t) { return t.trimmed().isEmpty(); }

// The account country's first two characters after trimming, for example " FRA " gives "FR". This
// is the key passed to ObtenerTipoCuenta.
QString Cuenta2(const ValoresOrden &v) { return v.codPais.trimmed().left(2); }

const QString kCuentaIncorrecta = QStringLiteral("La Cuenta especificada no es correcta.");
const QString kPaisBenefFalta = QStringLiteral("Falta especificar el País del Beneficiario.");
const QString kPaisBenefInvalido = QStringLiteral("El País del Beneficiario especificado no es válido.");
const QString kLocalidadFalta = QStringLiteral("Falta especificar la Localidad del Beneficiario.");
const QString kCPFalta = QStringLiteral("Falta especificar el Código Postal del Beneficiario.");
const QString kSwiftFalta = QStringLiteral("Falta especificar la Dirección Swift.");

// One attempt. Each step answers true when a check failed (the failure is then in r), so
// the steps chain with || and the chain stops at the first failure.
class Comprobador {
public:
    // Only references are kept, so v, q and ctx must outlive the object. Comprobar keeps them
    // alive by making a temporary for a single call.
    Comprobador(const ValoresOrden &v, ConsultasOrden &q, const ContextoValidacion &ctx) : v(v), q(q), ctx(ctx) {}

    // r starts with number 0. A step returns true only after Falla has written r, so r is non-zero
    // exactly when a step failed. Hechos always answers false, so it only gathers facts and never
    // ends the chain. On screen 2, for example, the steps run as Identidad, Hechos,
    // DireccionCheque, Vencimiento, ImporteOrden.
    FalloOrden Ejecutar()
    {
        switch (v.pantalla) {
        case 1:
            (void)(Identidad() || Hechos() || BloquesTransferencia() || Cuenta1() || ImporteOrden());
            break;
        case 2:
        case 3:
            (void)(Identidad() || Hechos() || DireccionCheque() || Vencimiento() || ImporteOrden());
            break;
        case 4:
        case 6:
            (void)(Identidad() || Hechos() || BloquesTransferencia() || CuentaExtranjera() || ImporteOrden() ||
                   PagoExterior());
            break;
        case 5:
        case 7:
            (void)(Identidad() || Hechos() || DireccionChequeExtranjero() || ImporteOrden() || PagoExterior());
            break;
        default:
            break;
        }
        return r;
    }

private:
    // Overwrites r and answers true, so a step can end with return Falla(...) and the || chain
    // stops there.
    bool Falla(int n, const QString &mensaje, const char *foco)
    {
        r = {n, mensaje, QString::fromLatin1(foco)};
        return true;
    }

    bool Identidad()
    {
        if (Blanco(v.codBen))
            return Falla(1, QStringLiteral("Falta especificar el Código del Beneficiario."), "txtCodBen");
        if (Blanco(v.nombre))
            return Falla(2, QStringLiteral("Falta especificar el Nombre del Beneficiario."), "txtNombre");
        return false;
    }

    // Asked on every attempt and every screen kind, in this order, after the identity.
    bool Hechos()
    {
        const QString codigo = v.codBen.trimmed();
        // Every step after this one reads the three facts, so they must be set before the address
        // and account steps run.
        cheques = q.blnTieneCheques(codigo);
        chequesExt = q.blnTieneChequesTransEsp(codigo);
        // On screen 1 the account being entered, as it will be stored, does not count.
        const QString cuenta = v.pantalla == 1 ? v.iban.trimmed() + v.entidad.trimmed() + v.oficina.trimmed() +
                                                     v.dc.trimmed() + v.cuenta.trimmed()
                                               : QString();
        // On screen 1 a complete account is the 4-character head, then 4, 4, 2 and 10 digits,
        // joined without separators into 24 characters. On other screens an empty text is passed.
        sinAbono = q.blnTieneCtasConOADaNo(codigo, cuenta);
        return false;
    }

    // Rule P: a Spanish beneficiary's postal code is five digits.
    bool ReglaP(int n)
    {
        // The country is compared after trimming and upper-casing, so " es" applies the rule. Any
        // other country, or none, passes.
        if (v.codPaisBenef.trimmed().toUpper() != QLatin1String("ES"))
            return false;
        if (v.cp.size() < 5 || !Tools::blnSoloDigitos(v.cp.trimmed()))
            return Falla(n,
                         QStringLiteral("El Código Postal del Beneficiario debe ser numérico y tener una longitud de 5 "
                                        "caracteres."),
                         "txtCP");
        return false;
    }

    // Rule E: an e-mail address, when there is one, has a valid form.
    bool ReglaE(int n)
    {
        // A blank address passes; only a non-blank one is checked for form.
        if (!Blanco(v.email) && !Globals::blnValidarEmail(v.email))
            return Falla(n, QStringLiteral("La dirección de Correo Electrónico no es correcta."), "txtEmail");
        return false;
    }

    // Rule N, first half: entity, office and number typed.
    bool ReglaN1(int n)
    {
        // This uses isEmpty, so a part made of a space counts as typed here. ReglaN2 then refuses
        // it, because every part must be all digits of an exact length.
        if (v.entidad.isEmpty() || v.oficina.isEmpty() || v.cuenta.isEmpty())
            return Falla(n, kCuentaIncorrecta, "txtEntidad");
        return false;
    }

    // Rule N, second half: the control digits match; and the four parts are whole, since
    // a short part would be stored without its IBAN head and split wrongly later.
    bool ReglaN2(int n)
    {
        // The check digits are computed from entity and office joined, plus the account number.
        // They are compared with the trimmed DC box, so a blank or mismatched DC fails with the
        // same message as a short part.
        if (Blanco(v.dc) || v.dc.trimmed() != Globals::strCalcularDC(v.entidad + v.oficina, v.cuenta))
            return Falla(n, kCuentaIncorrecta, "txtEntidad");
        const auto entero = [](const QString &t, int largo) { return t.size() == largo && Tools::blnSoloDigitos(t); };
        // The lengths are taken on the boxes as they stand, so an entity of "210" or " 2100"
        // fails.
        if (!entero(v.entidad, 4) || !entero(v.oficina, 4) || !entero(v.dc, 2) || !entero(v.cuenta, 10))
            return Falla(n, kCuentaIncorrecta, "txtEntidad");
        return false;
    }

    // Rule S: at least 8 characters, the 5th and 6th the account's country.
    bool ReglaS(int n)
    {
        // For "ABCDFRPP" the 5th and 6th characters are "FR". The SWIFT part is upper-cased, but
        // the account country is compared as typed after trimming.
        const QString s = v.dirSwift.trimmed();
        if (s.size() < 8 || s.mid(4, 2).toUpper() != v.codPais.trimmed())
            return Falla(n, QStringLiteral("La Dirección Swift no es correcta."), "txtDirSwift");
        return false;
    }

    // The four address fields a block may require, each failing when blank.
    enum Campo { Domicilio, CodigoPostal, Provincia, Localidad, Email };

    // Walks the fields in the order given, and the first failure is reported under the block's
    // number n. The message joins the blank field's name, " porque" when porque is set, a carriage
    // return and segunda. The postal code also applies rule P with the same n. Email never fails
    // on blank; it only checks the form of a typed address.
    bool Bloque(int n, std::initializer_list<Campo> campos, const QString &segunda, bool porque)
    {
        const QString cierre = porque ? QStringLiteral(" porque") : QString();
        const auto falta = [&](const char *nombre, const char *foco) {
            return Falla(n,
                         QStringLiteral("El campo %1 del Beneficiario no puede estar en blanco").arg(QString::fromUtf8(nombre)) +
                             cierre + u'\r' + segunda,
                         foco);
        };
        for (const Campo campo : campos) {
            switch (campo) {
            case Domicilio:
                if (Blanco(v.plaza))
                    return falta("Domicilio", "txtPlaza");
                break;
            case CodigoPostal:
                if (Blanco(v.cp))
                    return falta("Código Postal", "txtCP");
                if (ReglaP(n))
                    return true;
                break;
            case Provincia:
                if (Blanco(v.provincia))
                    return falta("Provincia", "txtProvincia");
                break;
            case Localidad:
                if (Blanco(v.localidad))
                    return falta("Localidad", "txtLocalidad");
                break;
            case Email:
                if (ReglaE(n))
                    return true;
                break;
            }
        }
        return false;
    }

    // Blocks 3 to 7 of screens 1, 4 and 6. The province is required by block 3 also on
    // screens 4 and 6, where its box is hidden.
    bool BloquesTransferencia()
    {
        // Blocks 3 to 5 apply only when the matching fact from Hechos holds. Block 6 applies only
        // on screen 1 when the "No" direct-credit option is marked, and its message has no "
        // porque". If no block fails, rule E still runs as check 7.
        if (sinAbono && Bloque(3, {Domicilio, CodigoPostal, Provincia, Localidad},
                               QStringLiteral("tiene asignadas Cuentas sin Orden de Abono Directo."), true))
            return true;
        if (cheques && Bloque(4, {Domicilio, CodigoPostal, Localidad, Email},
                              QStringLiteral("tiene Pagos del tipo Cheques/Pagarés nacionales asignados."), true))
            return true;
        if (chequesExt &&
            Bloque(5, {Domicilio, CodigoPostal, Localidad, Email},
                   QStringLiteral("tiene Pagos del tipo Cheques Transfronterizos/Especiales asignados."), true))
            return true;
        if (v.pantalla == 1 && v.abonoNo &&
            Bloque(6, {Domicilio, CodigoPostal, Provincia, Localidad},
                   QStringLiteral("si le va a asignar una Cuenta sin Orden de Abono Directo."), false))
            return true;
        return ReglaE(7);
    }

    // Checks 8 to 12: national cheques and promissory notes always need the address.
    bool DireccionCheque()
    {
        if (Blanco(v.plaza))
            return Falla(8, QStringLiteral("Falta especificar el Domicilio del Beneficiario."), "txtPlaza");
        // The postal code is tested with isEmpty. Rule P then demands five digits only for a
        // Spanish beneficiary.
        if (v.cp.isEmpty())
            return Falla(9, kCPFalta, "txtCP");
        if (ReglaP(9))
            return true;
        if (Blanco(v.provincia))
            return Falla(10, QStringLiteral("Falta especificar la Provincia del Beneficiario."), "txtProvincia");
        if (Blanco(v.localidad))
            return Falla(11, kLocalidadFalta, "txtLocalidad");
        return ReglaE(12);
    }

    // Checks 13 to 21: the beneficiary's country decides, and its own error comes after
    // the town and the e-mail of the same branch.
    bool DireccionChequeExtranjero()
    {
        // With accounts lacking direct credit, checks 14 to 17 run first. An empty or unknown
        // country already fails 17 there, so branches 18 and 20 are reached only without such
        // accounts. The beneficiary's country then picks the branch: empty 18, "ES" 19, unknown
        // 20, known 21. For example, a known "FR" with a blank town fails 21.
        if (Blanco(v.plaza))
            return Falla(13, QStringLiteral("Falta especificar el Domicilio del Beneficiario."), "txtPlaza");
        const QString pais = v.codPaisBenef.trimmed();
        if (sinAbono) {
            const QString segunda = QStringLiteral("\rtiene asignadas Cuentas sin Orden de Abono Directo.");
            if (Blanco(v.cp))
                return Falla(14,
                             QStringLiteral("El campo Código Postal del Beneficiario no puede estar en blanco porque") +
                                 segunda,
                             "txtCP");
            if (ReglaP(14))
                return true;
            if (Blanco(v.localidad))
                return Falla(15,
                             QStringLiteral("El campo Localidad del Beneficiario no puede estar en blanco porque") +
                                 segunda,
                             "txtLocalidad");
            if (ReglaE(16))
                return true;
            if (pais.isEmpty())
                return Falla(17, kPaisBenefFalta, "txtCodPaisBenef");
            // A one-character code fails without asking the database.
            if (pais.size() < 2 || !q.blnExistePais(pais))
                return Falla(17, kPaisBenefInvalido, "txtCodPaisBenef");
        }
        if (pais.isEmpty()) {
            if (v.cp.isEmpty())
                return Falla(18, kCPFalta, "txtCP");
            if (Blanco(v.localidad))
                return Falla(18, kLocalidadFalta, "txtLocalidad");
            if (ReglaE(18))
                return true;
            return Falla(18, kPaisBenefFalta, "txtCodPaisBenef");
        }
        if (pais.toUpper() == QLatin1String("ES")) {
            if (v.cp.isEmpty())
                return Falla(19,
                             QStringLiteral("El Código Postal del Beneficiario es obligatorio, debe ser numérico y "
                                            "tener una longitud de 5 caracteres."),
                             "txtCP");
            if (ReglaP(19))
                return true;
            if (Blanco(v.localidad))
                return Falla(19, kLocalidadFalta, "txtLocalidad");
            return ReglaE(19);
        }
        if (!q.blnExistePais(pais)) {
            if (Blanco(v.localidad))
                return Falla(20, kLocalidadFalta, "txtLocalidad");
            if (ReglaE(20))
                return true;
            return Falla(20, kPaisBenefInvalido, "txtCodPaisBenef");
        }
        if (Blanco(v.localidad))
            return Falla(21, kLocalidadFalta, "txtLocalidad");
        return ReglaE(21);
    }

    // Checks 22 to 24: the national account of screen 1; the direct-credit choice sits
    // between the two halves of rule N.
    bool Cuenta1()
    {
        if (ReglaN1(22))
            return true;
        // Neither option is marked. The empty focus leaves the focus where it is.
        if (!v.abonoSi && !v.abonoNo)
            return Falla(23, QStringLiteral("Falta especificar Orden de Abono Directo de la Cuenta."), "");
        return ReglaN2(24);
    }

    // Checks 25 to 32: the account of a transfer abroad, by the type of its country.
    bool CuentaExtranjera()
    {
        if (Blanco(v.codPais))
            return Falla(25, QStringLiteral("Falta especificar el País de la Cuenta."), "txtCodPais");
        // Type 1 applies both halves of rule N as 27 and checks a typed SWIFT as 31. Type 2 needs
        // an IBAN whose first four characters equal those Globals::strIBAN computes from it. Type
        // 3 needs the account and a SWIFT as 32. Any other value, including the 0 the interface
        // answers on failure, fails 26.
        const qint16 tipo = q.ObtenerTipoCuenta(Cuenta2(v));
        switch (tipo) {
        case 1:
            if (ReglaN1(27) || ReglaN2(27))
                return true;
            return !Blanco(v.dirSwift) && ReglaS(31);
        case 2: {
            if (v.descCuenta.isEmpty())
                return Falla(28, kCuentaIncorrecta, "txtDescCuenta");
            const QString iban = v.descCuenta.trimmed();
            if (Globals::strIBAN(iban, 0) != iban.left(4))
                return Falla(29, QStringLiteral("La Cuenta no es correcta."), "txtDescCuenta");
            return !Blanco(v.dirSwift) && ReglaS(31);
        }
        case 3: {
            if (v.descCuenta.isEmpty())
                return Falla(30, kCuentaIncorrecta, "txtDescCuenta");
            // On screen 4 a SWIFT made of spaces counts as present and then fails rule S, since
            // its trimmed length is below 8. On screen 6 it counts as missing. Either way the
            // result is check 32.
            const bool falta = v.pantalla == 4 ? v.dirSwift.isEmpty() : Blanco(v.dirSwift);
            if (falta)
                return Falla(32, kSwiftFalta, "txtDirSwift");
            return ReglaS(32);
        }
        default:
            return Falla(26, QStringLiteral("El código de País no es válido."), "txtCodPais");
        }
    }

    // Check 33: a promissory note is not due before today.
    bool Vencimiento()
    {
        // Screens 2 and 3 share this step, but only screen 3 is checked. A due date equal to today
        // passes; only an earlier date fails.
        if (v.pantalla == 3 && ctx.hoy > v.fechaVto)
            return Falla(33, QStringLiteral("La fecha de vencimiento ha de ser mayor o igual al día actual."),
                         "dtpFechaVtoFactura");
        return false;
    }

    // Checks 34 to 38, in cents. A box that does not read as an amount counts as 0.
    bool ImporteOrden()
    {
        qint64 importe = 0;
        Importe::DeTexto(v.importe, ctx.locale.decimalPoint(), importe, ctx.locale);
        // Zero fails on every screen. Screens 2 and 3 stop right after, so their negative amounts
        // are accepted, which matches ImporteConSigno.
        if (importe == 0)
            return Falla(34, QStringLiteral("Falta especificar el importe del pago."), "txtImporte");
        if (v.pantalla == 2 || v.pantalla == 3)
            return false;
        if (importe < 0)
            return Falla(35, QStringLiteral("El importe del pago no puede ser negativo."), "txtImporte");
        const auto superior = [&](int n, qint64 limite) {
            return Falla(n,
                         QStringLiteral("El importe del pago es superior al permitido ( ") +
                             Importe::ATexto(limite, ctx.locale) + QStringLiteral(" € )."),
                         "txtImporte");
        };
        // With a limit L, an amount of exactly L fails 36 on payroll and 38 on screens 6 and 7,
        // but passes 37 on screens 4 and 5. Screen 1 orders that are not payroll have no upper
        // limit.
        if (v.pantalla == 1 && v.transNom == QLatin1String("N")) {
            // Kept as the bank set it: a payroll payment equal to the limit is refused too.
            const qint64 limite = Importe::DeLimiteINI(ctx.limiteNomina, "Valor Maximo Nomina");
            if (importe >= limite)
                return superior(36, limite);
        } else if (v.pantalla == 4 || v.pantalla == 5) {
            const qint64 limite = Importe::DeLimiteINI(ctx.limiteTransfronterizo, "Valor Maximo Transfronterizo");
            if (importe > limite)
                return superior(37, limite);
        } else if (v.pantalla == 6 || v.pantalla == 7) {
            const qint64 limite = Importe::DeLimiteINI(ctx.limiteTransfronterizo, "Valor Maximo Transfronterizo");
            if (importe <= limite)
                return Falla(38,
                             QStringLiteral("El importe del pago debe ser superior a  ") +
                                 Importe::ATexto(limite, ctx.locale) + QStringLiteral(" € ."),
                             "txtImporte");
        }
        return false;
    }

    // Checks 39 to 44: the data of a special payment abroad.
    bool PagoExterior()
    {
        // Screens 4 and 5 also call this step, but it passes at once for them.
        if (v.pantalla != 6 && v.pantalla != 7)
            return false;
        if (!v.mercancias && !v.noMercancias)
            return Falla(39, QStringLiteral("Falta especificar el tipo de Pago Exterior."), "");
        // Dots are dropped before counting, so "12.34.56" gives six characters and passes 41,
        // while "12.34.5" gives five and fails.
        const QString codigo = QString(v.codEstadistico).remove(u'.');
        if (codigo.isEmpty())
            return Falla(40, QStringLiteral("Falta especificar el Código Estadístico."), "txtCodEstadistico");
        if (codigo.size() != 6)
            return Falla(41, QStringLiteral("El Código Estadístico no es correcto."), "txtCodEstadistico");
        if (Blanco(v.paisIE))
            return Falla(42, QStringLiteral("Falta especificar el País del Pago Exterior."), "txtPaisIE");
        // With an empty countries table any code passes.
        if (q.lngCount_Paises() > 0 && !q.blnExistePais(v.paisIE.trimmed()))
            return Falla(43, QStringLiteral("El código de País Pago Exterior no es válido."), "txtPaisIE");
        if (Blanco(v.conceptoIE))
            return Falla(44, QStringLiteral("Falta especificar el Concepto del Pago Exterior."), "txtConceptoIE");
        return false;
    }

    const ValoresOrden &v;
    ConsultasOrden &q;
    const ContextoValidacion &ctx;
    FalloOrden r;
    bool cheques = false, chequesExt = false, sinAbono = false;
};

} // namespace

namespace ValidacionOrden {

// A new Comprobador is built per call, so the three facts are asked again on every attempt.
FalloOrden Comprobar(const ValoresOrden &v, ConsultasOrden &consultas, const ContextoValidacion &ctx)
{
    return Comprobador(v, consultas, ctx).Ejecutar();
}

QString AvisoOficina(const ValoresOrden &v, ConsultasOrden &consultas)
{
    // Screen 1 always counts as national. Screens 4 and 6 count only when the account country's
    // type is 1. The entity is compared after trimming, so any entity other than "0999" gets no
    // notice.
    const bool nacional =
        v.pantalla == 1 || ((v.pantalla == 4 || v.pantalla == 6) && consultas.ObtenerTipoCuenta(Cuenta2(v)) == 1);
    if (!nacional || v.entidad.trimmed() != QLatin1String("0999"))
        return {};
    const QString oficina = v.oficina.trimmed();
    if (consultas.blnExisteOficinaQX(oficina))
        return {};
    return QStringLiteral("AVISO INFORMATIVO:\r\rLa oficina ( ") + oficina +
           QStringLiteral(" ) no se encuentra disponible en el\rlistado por defecto de Oficinas Morlanca.\r\rEl proceso "
                          "del programa continuará normalmente.");
}

bool AvisoSwift(const ValoresOrden &v, ConsultasOrden &consultas)
{
    // On screen 4, type 1 applies only with a typed SWIFT, while types 2 and 3 always apply.
    // Screen 6 always applies, and every other screen never does.
    bool aplica = false;
    if (v.pantalla == 4) {
        const qint16 tipo = consultas.ObtenerTipoCuenta(Cuenta2(v));
        aplica = (tipo == 1 && !Blanco(v.dirSwift)) || tipo == 2 || tipo == 3;
    } else if (v.pantalla == 6) {
        aplica = true;
    }
    // The 8th character of the trimmed address: "ABCDFRP1" gives "1" and raises the notice. An
    // address shorter than 8 characters gives "" and no notice.
    return aplica && v.dirSwift.trimmed().mid(7, 1) == QLatin1String("1");
}

} // namespace ValidacionOrden
