#include "export/LectorFila.h"

#include "core/ErrorApp.h"
#include "core/Importe.h"

#include <QLocale>

const QVariant &LectorFila::Valor(const char *clave)
{
    const auto it = mPosiciones.constFind(clave);
    if (it != mPosiciones.constEnd() && it.value() < mFila->Count() &&
        mFila->Clave(it.value()).compare(QLatin1String(clave), Qt::CaseInsensitive) == 0)
        return mFila->Valor(it.value());
    for (int i = 0; i < mFila->Count(); ++i)
        if (mFila->Clave(i).compare(QLatin1String(clave), Qt::CaseInsensitive) == 0) {
            mPosiciones.insert(clave, i);
            return mFila->Valor(i);
        }
    throw ErrorApp(3265, QStringLiteral("No se encontró el elemento en esta colección (%1).").arg(QLatin1String(clave)));
}

bool LectorFila::Nulo(const char *clave)
{
    const QVariant &v = Valor(clave);
    return !v.isValid() || v.isNull();
}

QString LectorFila::Texto(const char *clave)
{
    const QVariant &v = Valor(clave);
    if (!v.isValid() || v.isNull())
        return QStringLiteral("");
    QString t = v.toString();
    for (qsizetype i = 0; i < t.size(); ++i) {
        if (!t[i].isSurrogate())
            continue;
        const qsizetype n = (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) ? 2 : 1;
        t.replace(i, n, QStringLiteral("?"));
    }
    return t;
}

qint64 LectorFila::Entero(const char *clave)
{
    const QVariant &v = Valor(clave);
    return (!v.isValid() || v.isNull()) ? 0 : v.toLongLong();
}

QDate LectorFila::Fecha(const char *clave)
{
    const QVariant &v = Valor(clave);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

qint64 LectorFila::Centimos(const char *clave)
{
    const QVariant &v = Valor(clave);
    if (!v.isValid() || v.isNull())
        return 0;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return v.toLongLong();
    case QMetaType::Double:
        return Importe::DeDouble(v.toDouble());
    default:
        break;
    }
    qint64 c = 0;
    if (!Importe::DeTexto(v.toString(), QStringLiteral("."), c, QLocale::c()))
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos (%1)").arg(v.toString()));
    return c;
}
