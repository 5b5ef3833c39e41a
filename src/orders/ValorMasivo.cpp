/*
 * Implements the mass-change rules over plain values. Tecla filters the value box's keys and
 * writes the signs and "%" into the text itself. LeerCambio turns the box's text into a
 * CambioImporte. ATexto writes that change in a locale-free form that LeerCambio with the C locale
 * reads back. Aplicar computes the new amount with 128-bit intermediates, so overflow is detected
 * before narrowing to qint64. ComponerFecha and EsFechaValida read a dd/mm/yyyy text by position:
 * the first carries parts out of range, the second refuses them.
 */
#include "orders/ValorMasivo.h"

#include "core/Importe.h"

#include <QRegularExpression>

#include <limits>

using FiltrosTeclado::EstadoTexto;
using FiltrosTeclado::kIntro;
using FiltrosTeclado::kRetroceso;

namespace ValorMasivo {
namespace {

// GCC/Clang 128-bit integer; __extension__ keeps pedantic builds quiet. A qint64 amount times an
// 18-digit percentage (below 9.3e36) fits in it.
__extension__ typedef __int128 Entero128;

constexpr int kMaxImporte = 14;
constexpr int kMaxFecha = 10;
// More significant digits than a percentage typed into the box can ever have; beyond it
// the exact product below could overflow.
constexpr int kMaxDigitosPorcentaje = 18;

// "+" or "-" on an amount: sets the sign when the text holds none of that kind yet,
// swapping the other one. True when the text changed.
bool PonerSigno(EstadoTexto &e, QChar signo, QChar otro)
{
    // Any occurrence counts, not only a leading one. Example: "-5" with "+" becomes "+5", while
    // "5" becomes "+5".
    if (e.texto.contains(signo))
        return false;
    if (e.texto.startsWith(otro))
        e.texto[0] = signo;
    else
        e.texto.prepend(signo);
    return true;
}

void Caret(EstadoTexto &e, int posicion)
{
    e.selStart = posicion;
    e.selLength = 0;
}

bool EmpiezaConSigno(const QString &t, const QLocale &locale)
{
    // Empty locale signs are skipped because startsWith of an empty string is always true.
    return t.startsWith(u'+') || t.startsWith(u'-')
           || (!locale.negativeSign().isEmpty() && t.startsWith(locale.negativeSign()))
           || (!locale.positiveSign().isEmpty() && t.startsWith(locale.positiveSign()));
}

// The magnitude of a decimal as plain text with "." ("0.05", "1234", "10.5").
QString TextoMagnitud(const NumeroLocale::Decimal &d)
{
    // Example: digitos "5", exp -2 gives decimales 2 and padding to "005", then "0.05". Digitos
    // "105", exp -1 gives "10.5". Digitos "1234", exp 0 gives "1234".
    if (d.EsCero())
        return QStringLiteral("0");
    QString digitos = QString::fromLatin1(d.digitos);
    if (d.exp >= 0)
        return digitos + QString(d.exp, u'0');
    const int decimales = -d.exp;
    if (digitos.size() <= decimales)
        digitos = QString(decimales - digitos.size() + 1, u'0') + digitos;
    return digitos.left(digitos.size() - decimales) + u'.' + digitos.right(decimales);
}

bool CabeEnCentimos(Entero128 v)
{
    return v >= std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max();
}

// amount * N / 100 rounded to the cent, halves away from zero; false on overflow.
bool PorcentajeDe(const NumeroLocale::Decimal &n, qint64 importe, Entero128 &delta)
{
    delta = 0;
    if (n.EsCero() || importe == 0)
        return true;
    // LeerCambio admits at most 18 digits, and those fit in a qint64.
    qint64 digitos = 0;
    for (const char c : n.digitos)
        digitos = digitos * 10 + (c - '0');
    Entero128 producto = Entero128(importe) * digitos;
    // The result is negative when exactly one of amount and percentage is.
    const bool negativo = (producto < 0) != n.negativo;
    Entero128 magnitud = producto < 0 ? -producto : producto;
    // The delta is importe × digits × 10^exp / 100, so exp − 2 is the power of ten left to apply.
    // Example: 10.5% of 1000 cents gives 105 × 1000, scale -3, so 105 cents.
    const int escala = n.exp - 2;
    if (escala >= 0) {
        for (int i = 0; i < escala; ++i) {
            // Checked before each multiplication. A magnitude within qint64 times 10 still fits in
            // 128 bits, and one beyond qint64 is already too large.
            if (!CabeEnCentimos(magnitud))
                return false;
            magnitud *= 10;
        }
    } else if (-escala > 38) {
        magnitud = 0; // far below half a cent
    } else {
        Entero128 divisor = 1;
        for (int i = 0; i < -escala; ++i)
            divisor *= 10;
        const Entero128 resto = magnitud % divisor;
        magnitud /= divisor;
        // Tests resto ≥ divisor/2 without halving. Example: 1% of 150 cents gives 150 / 100 = 1
        // with resto 50, and 50 ≥ 50, so 2 cents.
        if (resto >= divisor - resto)
            ++magnitud;
    }
    if (!CabeEnCentimos(magnitud))
        return false;
    delta = negativo ? -magnitud : magnitud;
    return true;
}

} // namespace

int Tecla(EstadoTexto &e, int tecla, int intCampo, QChar separador)
{
    // Enter passes unchanged for every field.
    if (tecla == kIntro)
        return kIntro;
    if (intCampo == kImportes) {
        bool signoPuesto = false;
        if (tecla == u'+') {
            signoPuesto = PonerSigno(e, u'+', u'-');
            // Zero means the box does not insert the key, because the text was already rewritten
            // here.
            tecla = 0;
        } else if (tecla == u'-') {
            signoPuesto = PonerSigno(e, u'-', u'+');
            tecla = 0;
        } else if (tecla == u'%') {
            // "%" always goes at the end, whatever the caret, and the caret is put before it so
            // further digits land ahead of it.
            if (!e.texto.contains(u'%')) {
                e.texto.append(u'%');
                Caret(e, int(e.texto.size()) - 1);
            }
            tecla = 0;
        } else {
            tecla = Globals::ValidarTeclaDecimal(tecla, e.texto, separador);
        }
        if (signoPuesto) {
            const qsizetype porcentaje = e.texto.indexOf(u'%');
            // After a sign change, the caret goes before "%" when there is one, else to the end.
            Caret(e, int(porcentaje >= 0 ? porcentaje : e.texto.size()));
        }
        // Backspace always passes, so a full box can still be shortened.
        if (tecla != kRetroceso && e.texto.size() >= kMaxImporte)
            tecla = 0;
    } else if (intCampo == kFechas) {
        if (tecla != kRetroceso && e.texto.size() >= kMaxFecha)
            tecla = 0;
    }
    // A key typed in front of a minus sign lands after it.
    if (e.texto.contains(u'-') && e.selStart == 0)
        Caret(e, 1);
    return tecla;
}

std::optional<CambioImporte> LeerCambio(const QString &texto, const QLocale &locale)
{
    QString t = NumeroLocale::RecortarEspacios(texto);
    const bool porcentaje = t.endsWith(u'%');
    if (porcentaje)
        t.chop(1);
    // A lone "%", or blanks only, leave nothing to read.
    if (t.isEmpty())
        return std::nullopt;
    const auto n = NumeroLocale::Leer(t, locale);
    if (!n)
        return std::nullopt;
    // The sign leads or there is none: one behind a grouping separator (",-333") is no
    // change the user can have meant.
    if (n->negativo && !EmpiezaConSigno(t, locale))
        return std::nullopt;
    qint64 centimos = 0;
    // Percentages go through this check too, so one whose value is beyond the cents range is
    // refused even though only the Decimal is kept.
    if (!NumeroLocale::ACentimos(*n, centimos))
        return std::nullopt;

    CambioImporte c;
    if (porcentaje) {
        // The 18-digit limit keeps PorcentajeDe's digit accumulation within qint64.
        if (n->digitos.size() > kMaxDigitosPorcentaje)
            return std::nullopt;
        c.tipo = CambioImporte::Tipo::Porcentaje;
        c.porcentaje = *n;
    } else {
        // "+5" and "-5" add or take off, while "5" replaces the amount.
        c.tipo = EmpiezaConSigno(t, locale) ? CambioImporte::Tipo::Sumar : CambioImporte::Tipo::Fijar;
        c.centimos = centimos;
    }
    return c;
}

QString ATexto(const CambioImporte &c)
{
    switch (c.tipo) {
    case CambioImporte::Tipo::Fijar:
        return Importe::ASQL(c.centimos);
    case CambioImporte::Tipo::Sumar:
        // Only a non-negative addition gets a "+" prefix; a negative one is Importe::ASQL's text
        // alone.
        return (c.centimos < 0 ? QString() : QStringLiteral("+")) + Importe::ASQL(c.centimos);
    case CambioImporte::Tipo::Porcentaje:
        // A sign is always written, so a typed "10.5%" comes back as "+10.5%", which still reads
        // as Porcentaje.
        return (c.porcentaje.negativo ? u'-' : u'+') + TextoMagnitud(c.porcentaje) + u'%';
    }
    return {};
}

bool Aplicar(const CambioImporte &c, qint64 actual, qint64 &nuevo)
{
    // Sums are done in 128 bits, so adding to an amount near the qint64 limit is caught instead of
    // wrapping.
    Entero128 resultado = 0;
    switch (c.tipo) {
    case CambioImporte::Tipo::Fijar:
        resultado = c.centimos;
        break;
    case CambioImporte::Tipo::Sumar:
        resultado = Entero128(actual) + c.centimos;
        break;
    case CambioImporte::Tipo::Porcentaje: {
        Entero128 delta = 0;
        if (!PorcentajeDe(c.porcentaje, actual, delta))
            return false;
        resultado = Entero128(actual) + delta;
        break;
    }
    }
    if (!CabeEnCentimos(resultado))
        return false;
    nuevo = qint64(resultado);
    return true;
}

std::optional<QDate> ComponerFecha(const QString &texto)
{
    bool okDia = false, okMes = false, okAno = false;
    // Positions are fixed and the separators are not examined. Each part is trimmed, so "
    // 5/03/2030" gives day 5.
    const int dia = texto.mid(0, 2).trimmed().toInt(&okDia);
    const int mes = texto.mid(3, 2).trimmed().toInt(&okMes);
    int ano = texto.mid(6, 4).trimmed().toInt(&okAno);
    if (!okDia || !okMes || !okAno)
        return std::nullopt;
    // Year 24 becomes 2024 and 75 becomes 1975.
    if (ano >= 0 && ano <= 99)
        ano += ano <= 29 ? 2000 : 1900;
    // Months carry into years, then days into months.
    const int meses = ano * 12 + (mes - 1);
    // Floor division for negative totals, since C++ division truncates toward zero. Example: month
    // 13 of 2024 gives meses 24300, so January 2025.
    const int anoFinal = meses >= 0 ? meses / 12 : (meses - 11) / 12;
    const int mesFinal = meses - anoFinal * 12 + 1;
    const QDate primero(anoFinal, mesFinal, 1);
    if (!primero.isValid())
        return std::nullopt;
    // Day 0 gives the last day of the previous month, and 32/01/2025 gives 1 February 2025.
    const QDate fecha = primero.addDays(dia - 1);
    if (!fecha.isValid() || fecha.year() < 100 || fecha.year() > 9999)
        return std::nullopt;
    return fecha;
}

bool EsFechaValida(const QString &texto)
{
    static const QRegularExpression re(QStringLiteral("^(\\d\\d)/(\\d\\d)/(\\d{4})$"));
    // Untrimmed, as ComponerFecha reads it: a text it accepts is one the update composes.
    const auto m = re.match(texto);
    // "31/02/2024" matches the pattern but fails isValid, so it is refused.
    return m.hasMatch() && QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid();
}

} // namespace ValorMasivo
