#include "core/Importe.h"

#include "core/ErrorApp.h"
#include "core/NumeroLocale.h"

#include <QRegularExpression>

#include <cmath>

namespace Importe {
namespace {

// Digits of the magnitude, at least three so there is always a units digit.
QString DigitosMagnitud(qint64 centimos)
{
    // Through the unsigned magnitude so that the most negative value works too.
    const quint64 m = centimos < 0 ? quint64(0) - quint64(centimos) : quint64(centimos);
    return QString::number(m).rightJustified(3, u'0');
}

} // namespace

bool DeTexto(const QString &texto, const QString &separadorDecimal, qint64 &centimos, const QLocale &locale)
{
    centimos = 0;
    try {
        const auto d = NumeroLocale::ValorNumerico(texto, separadorDecimal, locale);
        if (!d)
            return false;
        qint64 c = 0;
        if (!NumeroLocale::ACentimos(*d, c))
            return false;
        centimos = c;
        return true;
    } catch (const ErrorApp &) {
        return false;
    }
}

QString ATexto(qint64 centimos, const QLocale &locale)
{
    const QString digitos = DigitosMagnitud(centimos);
    const QString entera = digitos.left(digitos.size() - 2);
    QString r;
    for (qsizetype i = 0; i < entera.size(); ++i) {
        if (i > 0 && (entera.size() - i) % 3 == 0)
            r += locale.groupSeparator();
        r += entera[i];
    }
    r += locale.decimalPoint() + digitos.right(2);
    return centimos < 0 ? u'-' + r : r;
}

QString ASQL(qint64 centimos)
{
    const QString digitos = DigitosMagnitud(centimos);
    const QString r = digitos.left(digitos.size() - 2) + u'.' + digitos.right(2);
    return centimos < 0 ? u'-' + r : r;
}

qint64 DeDouble(double valor)
{
    if (std::isfinite(valor)) {
        const QString corto = QString::number(valor, 'g', QLocale::FloatingPointShortest);
        const auto d = NumeroLocale::Leer(corto, QLocale::c());
        qint64 c = 0;
        if (d && NumeroLocale::ACentimos(*d, c))
            return c;
    }
    throw ErrorApp(6, QStringLiteral("Desbordamiento"), QStringLiteral("Importe.DeDouble"));
}

qint64 DeLimiteINI(const QString &valor, const char *clave)
{
    // Digits with "." and at most two decimals, nothing else: "12,50" or "1.234" would
    // otherwise be read a hundred or a thousand times off, "3000.505" or "1e5" not as
    // written. A sign and a missing whole part (".5") read as the INI reader reads them.
    static const QRegularExpression re(QStringLiteral("^([+-]?)(\\d{0,15})(?:\\.(\\d{0,2})0*)?$"));
    const auto m = re.match(valor.trimmed());
    // At least one digit: "", "+" and "." are no amount.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        throw ErrorApp(13, QStringLiteral("El valor \"%1\" de la configuración no es un importe válido: \"%2\".")
                               .arg(QString::fromUtf8(clave), valor));
    const qint64 c = m.captured(2).toLongLong() * 100 + m.captured(3).leftJustified(2, u'0').toLongLong();
    return m.captured(1) == u"-" ? -c : c;
}

} // namespace Importe
