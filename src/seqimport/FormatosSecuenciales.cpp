/*
 * Turns a template's product codes and concepts into product type codes, and reads the amounts and
 * dates of imported fields under that template's options and the user's locale. TipoProducto
 * chains the steps: GetTipoProd picks a type from the options, and when both transfer options hold
 * one code, AplicaReparto lets the amount choose through Reparto against the cross-border limit.
 * LeerImporte and CambiaFormato read one field each.
 */
#include "seqimport/FormatosSecuenciales.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/LectorLineas.h"
#include "core/NumeroLocale.h"
#include "core/Validaciones.h"
#include "remittances/FechasRemesas.h"

namespace FormatosSecuenciales {
namespace {

using LectorLineasTexto::RecortarBlancos;
using namespace OpcionesPlantilla;

const QString &Op(const Opciones &o, Opcion i) { return o[size_t(i)]; }

bool SoloDigitos(const QString &t)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Option 1 as a whole number of implied decimals; the options reader has refused one that
// is no count.
int Decimales(const Opciones &o) { return OpcionesPlantilla::DecimalesImplicitos(Op(o, NumeroDecimales)).value_or(0); }

} // namespace

// Starts at "1" for the national transfer code. Otherwise the first option equal to the code
// chooses the type, and a concept-decided type whose trimmed concept option differs from
// strConcepto gives "". Codes are compared untrimmed; a code that matches no option gives "".
QString GetTipoProd(const Opciones &o, const QString &strtipoProd, const QString &strConcepto)
{
    const QString &c = strtipoProd;
    const auto concepto = [&](Opcion i) { return RecortarBlancos(Op(o, i)) == strConcepto; };
    QString r = QStringLiteral("1");
    if (Op(o, NacTipoTransferencia) != c) {
        if (Op(o, NacTipoCheque) == c)
            r = QStringLiteral("5");
        else if (Op(o, NacTipoPagare) == c)
            r = QStringLiteral("8");
        else if (Op(o, NacTipoNomina) == c)
            r = concepto(NacConceptoNomina) ? QStringLiteral("4") : QString();
        else if (Op(o, TransTipoTransferencia) == c)
            r = QStringLiteral("2");
        else if (Op(o, TransTipoCheque) == c)
            r = concepto(TransConceptoCheque) ? QStringLiteral("6") : QString();
        else if (Op(o, EspTipoTransferencia) == c)
            r = QStringLiteral("3");
        else if (Op(o, EspTipoCheque) == c)
            r = concepto(EspConceptoCheque) ? QStringLiteral("7") : QString();
        else
            r.clear();
    }
    // One code may serve two products, the concept deciding; these win in this order.
    if (Op(o, NacTipoNomina) == c && concepto(NacConceptoNomina))
        r = QStringLiteral("4");
    if (Op(o, TransTipoCheque) == c && concepto(TransConceptoCheque))
        r = QStringLiteral("6");
    if (Op(o, EspTipoCheque) == c && concepto(EspConceptoCheque))
        r = QStringLiteral("7");
    return r;
}

// True for a code that any of the three concept-decided options holds, compared untrimmed; the
// concept itself is not looked at.
bool TipoPorConcepto(const Opciones &o, const QString &strtipoProd)
{
    return Op(o, NacTipoNomina) == strtipoProd || Op(o, TransTipoCheque) == strtipoProd ||
           Op(o, EspTipoCheque) == strtipoProd;
}

// The amount chooses between cross-border and special only when both transfer options hold the
// same code after trimming; that code and either trimmed cheque code are then split by Reparto.
bool AplicaReparto(const Opciones &o, const QString &strtipoProd)
{
    const QString trans = RecortarBlancos(Op(o, TransTipoTransferencia));
    const QString esp = RecortarBlancos(Op(o, EspTipoTransferencia));
    if (trans != esp)
        return false;
    return strtipoProd == trans || strtipoProd == esp || strtipoProd == RecortarBlancos(Op(o, TransTipoCheque)) ||
           strtipoProd == RecortarBlancos(Op(o, EspTipoCheque));
}

// Amounts up to and including the limit are cross-border (2, or 6 when the concept reads "CHEQUES"
// in any case and padding), larger ones special (3 or 7). With a limit of 100000, 100000 gives 2
// and 100001 gives 3.
QString Reparto(qint64 centimos, const QString &strConcepto, qint64 limiteTransfronterizo)
{
    const bool cheque = RecortarBlancos(strConcepto).toUpper() == QLatin1String("CHEQUES");
    if (centimos <= limiteTransfronterizo)
        return cheque ? QStringLiteral("6") : QStringLiteral("2");
    return cheque ? QStringLiteral("7") : QStringLiteral("3");
}

QString TipoProducto(const Opciones &o, const QString &strtipoProd, const QString &strConcepto, qint64 centimos)
{
    const QString tipo = GetTipoProd(o, strtipoProd, strConcepto);
    // An empty type is returned as it is, so a code that no option holds is not given a type by
    // its amount.
    if (RecortarBlancos(tipo).isEmpty() || !AplicaReparto(o, strtipoProd))
        return tipo;
    return Reparto(centimos, strConcepto,
                   Importe::DeLimiteINI(Globals::g.gstrValorMaximoTransfronterizo, "Valor Maximo Transfronterizo"));
}

qint64 LeerImporte(const Opciones &o, const QString &texto, const QLocale &locale)
{
    const QString &opcion = Op(o, SeparadorDecimal);
    // A separator option of one blank means the digits carry option 1's implied decimals. That
    // option and an empty one both read with the locale's decimal point.
    const bool implicitos = opcion == QLatin1String(" ");
    const QString separador = (implicitos || opcion.isEmpty()) ? locale.decimalPoint() : opcion;
    try {
        std::optional<NumeroLocale::Decimal> d = NumeroLocale::ValorNumerico(texto, separador, locale);
        if (!d)
            return 0;
        // With 2 implied decimals, "12345" becomes 123.45. Zero needs no scaling.
        if (implicitos && !d->EsCero())
            d->exp -= Decimales(o);
        qint64 centimos = 0;
        // A value that does not read, or does not fit in centimos, gives 0.
        return NumeroLocale::ACentimos(*d, centimos) ? centimos : 0;
    } catch (const ErrorApp &) {
        return 0; // a piece that does not read under the locale
    }
}

bool EsFecha(const QString &valor) { return FechasRemesas::LeerUsuario(valor).isValid(); }

QString TextoFecha(const QDate &fecha) { return FechasRemesas::Mostrar(fecha); }

FechaLeida CambiaFormato(const QString &strTipo, const QString &strValor, const QLocale &locale)
{
    FechaLeida r;
    const QString v = RecortarBlancos(strValor);
    // The value must read as a date or as a number under the locale, or r comes back as
    // constructed.
    if (!EsFecha(v) && !NumeroLocale::Leer(v, locale))
        return r;
    // Positions from 1 as the type's letters give them; a letter missing or too early
    // leaves no position to cut at.
    const qsizetype dia = strTipo.indexOf(u'D') + 1 - 6;
    const qsizetype mes = strTipo.indexOf(u'M') + 1 - 6;
    const qsizetype anio = strTipo.indexOf(u'A', 5) + 1 - 6;
    if (dia < 1 || mes < 1 || anio < 1) {
        r.resultado = FechaLeida::Error;
        return r;
    }
    // A 14-character type with D, M and A at indexes 6, 8 and 10 cuts "31122024" into 31, 12 and
    // 2024. A type of any other length takes a two-digit year.
    const QString d = v.mid(dia - 1, 2);
    const QString m = v.mid(mes - 1, 2);
    const QString a = v.mid(anio - 1, strTipo.size() == 14 ? 4 : 2);
    // The pieces are checked as DDMMAA before the date is built; a one-digit year is padded with
    // 0.
    if (!SoloDigitos(d) || !SoloDigitos(m) || !SoloDigitos(a) ||
        !Globals::blnValidarFechaDDMMAA(d + m + a.right(2).rightJustified(2, u'0')))
        return r;
    int y = a.toInt();
    // Two-digit years below 30 fall in the 2000s: 29 gives 2029, 30 gives 1930.
    if (a.size() <= 2)
        y += y < 30 ? 2000 : 1900;
    const QDate f(y, m.toInt(), d.toInt());
    if (!f.isValid())
        return r;
    r.resultado = FechaLeida::Valida;
    r.fecha = f;
    return r;
}

} // namespace FormatosSecuenciales
