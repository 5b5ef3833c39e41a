/*
 * Key and text rules for the order entry boxes. Filtrar picks a rule by box name and returns the
 * key to type (0 drops it) together with the Reaccion the window should take. A box with no rule
 * takes every key with Marcar. Amount and account-digit keys go through
 * Globals::blnValidarTeclaImporte, which works on the box's EstadoTexto. The remaining functions
 * convert amounts and statistical codes on entering and leaving a box, choose the account type and
 * what its change needs, and build the IBAN with its display groups.
 */
#include "orderentry/ReglasCampos.h"

#include "core/Importe.h"
#include "core/NumeroLocale.h"
#include "core/Validaciones.h"

using FiltrosTeclado::EstadoTexto;
using FiltrosTeclado::kIntro;
using FiltrosTeclado::kRetroceso;

namespace ReglasCampos {
namespace {

constexpr int kEspacio = u' ';
constexpr int kMenos = u'-';
constexpr int kEnterosImporte = 10;
constexpr int kDecimalesImporte = 2;

int MayusculaDe(int tecla)
{
    // Keys outside 1 to 0xFFFF, including a refused 0, are returned unchanged.
    if (tecla <= 0 || tecla > 0xFFFF)
        return tecla;
    return QChar(char16_t(tecla)).toUpper().unicode();
}

// A refused key (0) asks for no reaction.
Reaccion MarcaSiPasa(int tecla) { return tecla != 0 ? Reaccion::Marcar : Reaccion::Ninguna; }

// "#0.#0": the amount without grouping, two decimals, in the locale.
QString SinAgrupar(qint64 centimos, const QLocale &locale)
{
    QString texto = Importe::ATexto(centimos, locale);
    const QString grupo = locale.groupSeparator();
    // With "." as the group separator, "1.234,50" becomes "1234,50".
    if (!grupo.isEmpty())
        texto.remove(grupo);
    return texto;
}

qint64 Centimos(const QString &texto, const QLocale &locale)
{
    qint64 c = 0;
    // A text that does not parse counts as 0 cents.
    return Importe::DeTexto(texto, locale.decimalPoint(), c, locale) ? c : 0;
}

} // namespace

int Mayusculas(int tecla)
{
    const int mayuscula = MayusculaDe(tecla);
    // Only capitals from A to Z are taken. 'a' becomes 'A', while a letter whose capital lies
    // outside A to Z stays as typed.
    return mayuscula >= u'A' && mayuscula <= u'Z' ? mayuscula : tecla;
}

int TextoCuenta(int tecla)
{
    if (tecla == kRetroceso)
        return tecla;
    const int mayuscula = MayusculaDe(tecla);
    if (mayuscula >= u'A' && mayuscula <= u'Z')
        return mayuscula;
    // Every key that is not backspace, a letter or a digit is refused.
    return Tools::blnEsDigito(tecla) ? tecla : 0;
}

int CodigoPais(int tecla) { return MayusculaDe(Globals::ValidarTeclaLetra(tecla)); }

int DigitosCuenta(EstadoTexto &estado, int tecla, int digitos)
{
    // The rule's return value is ignored. What counts is the key the rule leaves in tecla, with
    // digitos whole digits and no decimals.
    Globals::blnValidarTeclaImporte(estado, tecla, digitos, 0, false, false);
    return tecla;
}

int CodigoPostal(int tecla, const QString &paisBeneficiario)
{
    // A space is always refused. For country "ES", in any case, only keys that pass
    // ValidarTeclaNumerica are kept.
    if (tecla == kEspacio)
        return 0;
    if (paisBeneficiario.toUpper() == u"ES")
        tecla = Globals::ValidarTeclaNumerica(tecla);
    return MayusculaDe(tecla);
}

int CodigoEstadistico(const QString &texto, int tecla)
{
    // A text longer than 6, such as the dotted "12.34.56", lets every key through. With "12345" a
    // digit is still accepted, but with "123456" it is refused.
    if (texto.size() > 6)
        return tecla;
    if (tecla == kIntro || tecla == kRetroceso)
        return tecla;
    return texto.size() < 6 && Tools::blnEsDigito(tecla) ? tecla : 0;
}

bool ImporteConSigno(int pantalla) { return pantalla == 2 || pantalla == 3; }

Tecla Filtrar(const QString &caja, EstadoTexto &estado, int tecla, const Contexto &ctx)
{
    if (caja == u"txtCodBen")
        return {Mayusculas(tecla), Reaccion::Marcar};
    if (caja == u"txtCP") {
        const int r = CodigoPostal(tecla, ctx.paisBeneficiario);
        return {r, MarcaSiPasa(r)};
    }
    if (caja == u"txtTelefono") {
        const int r = Globals::ValidarTeclaNumerica(tecla);
        return {r, MarcaSiPasa(r)};
    }
    if (caja == u"txtCodPaisBenef" || caja == u"txtPaisIE")
        return {CodigoPais(tecla), Reaccion::Marcar};
    if (caja == u"txtCodPais") {
        // A blank is refused before the rule and leaves the order unchanged.
        if (tecla == kEspacio)
            return {0, Reaccion::Ninguna};
        return {CodigoPais(tecla), Reaccion::Marcar};
    }
    if (caja == u"txtEntidad" || caja == u"txtOficina")
        return {DigitosCuenta(estado, tecla, 4), Reaccion::Marcar};
    // txtDC and txtCuenta ask for Habilitar even when the key is refused.
    if (caja == u"txtDC")
        return {DigitosCuenta(estado, tecla, 2), Reaccion::Habilitar};
    if (caja == u"txtCuenta")
        return {DigitosCuenta(estado, tecla, 10), Reaccion::Habilitar};
    if (caja == u"txtDescCuenta")
        return {TextoCuenta(tecla), Reaccion::Habilitar};
    if (caja == u"txtDirSwift") {
        if (tecla == kEspacio)
            return {0, Reaccion::Ninguna};
        return {Mayusculas(tecla), Reaccion::Habilitar};
    }
    if (caja == u"txtImporte") {
        const bool signo = ImporteConSigno(ctx.pantalla);
        // The sign keys rewrite the text themselves and are dropped: they enable Aceptar
        // without marking the order.
        const Reaccion previa = signo && tecla == kMenos ? Reaccion::Habilitar : Reaccion::Ninguna;
        Globals::blnValidarTeclaImporte(estado, tecla, kEnterosImporte, kDecimalesImporte, signo, false);
        // On kind 2, a '-' that the rule drops still gives Habilitar. On kind 1 a refused '-'
        // gives Ninguna.
        return {tecla, tecla != 0 ? Reaccion::Marcar : previa};
    }
    if (caja == u"txtCodEstadistico") {
        const int r = CodigoEstadistico(estado.texto, tecla);
        return {r, MarcaSiPasa(r)};
    }
    return {tecla, Reaccion::Marcar};
}

bool SuprimirImporte(EstadoTexto &estado, int pantalla)
{
    int tecla = kRetroceso;
    // The last flag set to true runs the rule as a deletion, and the rule's result is returned.
    return Globals::blnValidarTeclaImporte(estado, tecla, kEnterosImporte, kDecimalesImporte,
                                           ImporteConSigno(pantalla), true);
}

QString ImporteAlEntrar(const QString &texto, const QLocale &locale)
{
    if (texto.isEmpty())
        return texto;
    return SinAgrupar(Centimos(texto, locale), locale).trimmed();
}

QString ImporteAlSalir(const QString &texto, const QLocale &locale)
{
    // A text that does not parse is shown as the amount 0.
    return Importe::ATexto(Centimos(texto, locale), locale);
}

QString SinPuntos(const QString &texto)
{
    QString r = texto;
    return r.remove(u'.');
}

QString ConPuntos(const QString &texto)
{
    QString r;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        r += texto[i];
        // "123456" becomes "12.34.56", and SinPuntos turns it back.
        if (i == 1 || i == 3)
            r += u'.';
    }
    return r;
}

int TipoCuenta(const QString &txtCodPais, int pantalla, const std::function<bool(const QString &)> &existePais,
               const std::function<int(const QString &)> &tipoRegla)
{
    const QString c = NumeroLocale::RecortarEspacios(txtCodPais);
    // An empty code gives type 1 on kind 1 and type 3 on other kinds. An unknown country gives 3.
    if (c.isEmpty())
        return pantalla == 1 ? 1 : 3;
    if (!existePais(c))
        return 3;
    return tipoRegla(c.left(2));
}

QString TextoTipo(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("NACIONAL");
    case 2: return QStringLiteral("UE");
    case 3: return QStringLiteral("NOUE");
    default: return {};
    }
}

CambioTipo DecidirCambioTipo(const QString &anterior, const QString &nuevo, const QString &txtDescCuenta,
                             const QString &txtCodPais)
{
    // Compared exactly: neither side trimmed, case kept.
    const bool empiezaPorPais = txtDescCuenta.left(2) == txtCodPais;
    if (anterior == u"NACIONAL") {
        if (nuevo == u"NACIONAL")
            return {false, false};
        return {true, nuevo == u"UE"};
    }
    if (anterior == u"UE") {
        if (nuevo == u"UE")
            return {!empiezaPorPais, !empiezaPorPais};
        return {true, false};
    }
    if (anterior == u"NOUE") {
        if (nuevo == u"UE")
            return {!empiezaPorPais, false};
        if (nuevo == u"NOUE")
            return {false, false};
        return {true, false};
    }
    // A window that has not set a type yet.
    return {true, false};
}

DatosIBAN CalcularDatosIBAN(const QString &entidad, const QString &oficina, const QString &dc,
                            const QString &cuenta, const QString &txtDescCuenta,
                            const std::function<bool()> &paisNacional)
{
    using NumeroLocale::RecortarEspacios;
    DatosIBAN d;
    const QString e = RecortarEspacios(entidad), o = RecortarEspacios(oficina), c = RecortarEspacios(dc),
                  n = RecortarEspacios(cuenta);
    // The IBAN is built only when the trimmed parts have 4, 4, 2 and 10 characters. Otherwise it
    // is left as constructed.
    if (e.size() == 4 && o.size() == 4 && c.size() == 2 && n.size() == 10)
        d.iban = paisNacional() ? Globals::strIBAN(e + o + c + n, -1)
                                : Globals::strIBAN(RecortarEspacios(txtDescCuenta), 0);
    d.grupos[0] = entidad;
    d.grupos[1] = oficina;
    // The groups use the untrimmed texts: dc "12" with account "1234567890" gives "1212", "3456",
    // "7890".
    d.grupos[2] = dc + cuenta.left(2);
    if (!cuenta.isEmpty()) {
        d.grupos[3] = cuenta.mid(2, 4);
        d.grupos[4] = cuenta.mid(6, 4);
    }
    return d;
}

} // namespace ReglasCampos
