/*
 * Reads one field at a time by name from the current row, which is either a record (Coleccion) or
 * the current row of a cursor (CRecordset), and converts it to text, integer, date or cents. Each
 * call to Fila makes a new row current and restarts the turn counter. Every read then passes
 * through Posicion, which first tries the position cached for that turn in mPedidas and then the
 * position cached for that name in mPosiciones, and only searches the names when both miss. Both
 * caches compare keys by pointer, so a hit needs the same `const char *` (for instance the same
 * literal) on every row.
 */
#include "export/LectorFila.h"

#include "core/ErrorApp.h"
#include "core/Importe.h"
#include "core/cConexion.h"

#include <QLocale>

#include <optional>

namespace {

// Marked [[noreturn]] so that Buscar may end on a call to it without returning a value.
[[noreturn]] void NoEsta(const char *clave)
{
    throw ErrorApp(3265, QStringLiteral("No se encontró el elemento en esta colección (%1).").arg(QLatin1String(clave)));
}

bool MismoNombre(const QString &a, const char *b)
{
    const QLatin1String l(b);
    // The sizes are compared first, so names of different length are rejected before the
    // case-insensitive compare; the key is taken as Latin-1.
    return a.size() == l.size() && a.compare(l, Qt::CaseInsensitive) == 0;
}

// "-1234.56": the form the order store gives its amounts; nullopt for anything else.
std::optional<qint64> CentimosDeTextoSQL(const QString &t)
{
    // Example: "-1234.56" has n=8, desde=1 and 7 characters after the sign, with t[5]=='.'. The
    // digits 123456 give -123456. At most 17 digits pass the width check, which keeps v within
    // qint64, and at least one digit must precede the point.
    const qsizetype n = t.size();
    const bool negativo = n > 0 && t[0] == u'-';
    const qsizetype desde = negativo ? 1 : 0;
    if (n - desde < 4 || n - desde > 18 || t[n - 3] != u'.')
        return std::nullopt;
    qint64 v = 0;
    for (qsizetype i = desde; i < n; ++i) {
        // The point must be exactly third from the end, so only texts with two decimals pass.
        if (i == n - 3)
            continue;
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c - u'0');
    }
    return negativo ? -v : v;
}

} // namespace

void LectorFila::Fila(const Coleccion &fila)
{
    // Column positions belong to the cursor, so the caches are dropped when switching to records.
    // From one record to the next they are kept, because Buscar and PosicionPorNombre recheck them
    // against each record.
    if (mCursor) {
        mCursor = nullptr;
        mPosiciones.clear();
        mPedidas.clear();
    }
    mFila = &fila;
    mSiguiente = 0;
}

void LectorFila::Fila(const CRecordset &rs)
{
    // The names are reread only for another cursor or a different column count. Otherwise the
    // caches stay, and Posicion trusts mPedidas without comparing names.
    if (&rs != mCursor || rs.FieldCount() != mNombresCursor.size()) {
        mNombresCursor.clear();
        for (int i = 0; i < rs.FieldCount(); ++i)
            mNombresCursor << rs.FieldName(i);
        mPosiciones.clear();
        mPedidas.clear();
    }
    mCursor = &rs;
    mFila = nullptr;
    mSiguiente = 0;
}

int LectorFila::PosicionPorNombre(int turno, const char *clave)
{
    const auto t = std::size_t(turno);
    if (!mCursor && t < mPedidas.size() && mPedidas[t].clave == clave) {
        // A record's keys are checked on each record.
        const int i = mPedidas[t].posicion;
        if (i < mFila->Count() && MismoNombre(mFila->Clave(i), clave))
            return i;
    }
    const int i = Buscar(clave);
    // Turns only ever grow by one from 0, so a new turn is always at the end and is appended. A
    // different key at a known turn overwrites that entry.
    if (t < mPedidas.size())
        mPedidas[t] = {clave, i};
    else if (t == mPedidas.size())
        mPedidas.push_back({clave, i});
    return i;
}

int LectorFila::Buscar(const char *clave)
{
    const auto it = mPosiciones.constFind(clave);
    // For a cursor, a cached position is returned unchecked, because the column names were fixed
    // in Fila.
    if (mCursor) {
        if (it != mPosiciones.constEnd())
            return it.value();
        for (int i = 0; i < mNombresCursor.size(); ++i)
            if (MismoNombre(mNombresCursor[i], clave)) {
                mPosiciones.insert(clave, i);
                return i;
            }
        NoEsta(clave);
    }
    // Records of one query share their order; the position is checked on each.
    if (it != mPosiciones.constEnd() && it.value() < mFila->Count() && MismoNombre(mFila->Clave(it.value()), clave))
        return it.value();
    for (int i = 0; i < mFila->Count(); ++i)
        if (MismoNombre(mFila->Clave(i), clave)) {
            mPosiciones.insert(clave, i);
            return i;
        }
    NoEsta(clave);
}

QVariant LectorFila::Valor(const char *clave)
{
    const int i = Posicion(clave);
    return mCursor ? mCursor->Field(i) : mFila->Valor(i);
}

bool LectorFila::Nulo(const char *clave)
{
    const QVariant v = Valor(clave);
    // An invalid variant and a null one are both a Null.
    return !v.isValid() || v.isNull();
}

QString LectorFila::Texto(const char *clave)
{
    QString t;
    Texto(clave, t);
    return t;
}

bool LectorFila::Texto(const char *clave, QString &destino)
{
    bool conValor = false;
    bool soloAscii = false;
    // The cursor writes into destino itself and reports whether the text is pure ASCII, which lets
    // the surrogate scan below be skipped.
    if (mCursor) {
        conValor = mCursor->Texto(Posicion(clave), destino, &soloAscii);
    } else {
        const QVariant v = Valor(clave);
        conValor = v.isValid() && !v.isNull();
        if (conValor)
            destino = v.toString();
    }
    if (!conValor) {
        // A Null leaves an empty but non-null string; resize(0) keeps the storage for the next
        // row.
        if (destino.isNull())
            destino = QStringLiteral("");
        else if (!destino.isEmpty())
            destino.resize(0);
        return false;
    }
    if (soloAscii)
        return true; // no surrogate to replace
    for (qsizetype i = 0; i < destino.size(); ++i) {
        if (!destino.at(i).isSurrogate())
            continue;
        // A valid high/low pair becomes a single U+FFFD, so the text shrinks by one and the loop
        // resumes after it. A lone surrogate is replaced one for one.
        const qsizetype n =
            (destino.at(i).isHighSurrogate() && i + 1 < destino.size() && destino.at(i + 1).isLowSurrogate()) ? 2 : 1;
        destino.replace(i, n, QChar(QChar::ReplacementCharacter));
    }
    return true;
}

qint64 LectorFila::Entero(const char *clave)
{
    const QVariant v = Valor(clave);
    return (!v.isValid() || v.isNull()) ? 0 : v.toLongLong();
}

QDate LectorFila::Fecha(const char *clave)
{
    const QVariant v = Valor(clave);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate();
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().date();
    // Any other value is read as text: trimmed, its first 10 characters parsed as an ISO date. A
    // text that does not parse gives the null date.
    return QDate::fromString(v.toString().trimmed().left(10), Qt::ISODate);
}

qint64 LectorFila::Centimos(const char *clave)
{
    qint64 c = 0;
    Centimos(clave, c);
    return c;
}

bool LectorFila::Centimos(const char *clave, qint64 &destino)
{
    const QVariant v = Valor(clave);
    if (!v.isValid() || v.isNull())
        return false;
    destino = CentimosDe(v);
    return true;
}

qint64 LectorFila::CentimosDe(const QVariant &v)
{
    // Integer types are taken as already in cents, and Double goes through Importe::DeDouble. UInt
    // and ULongLong are read through toLongLong.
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
    const QString t = v.toString();
    // The order store's own form is tried first. Anything else goes to Importe::DeTexto with "."
    // as the point and the C locale, and a failure throws with the text.
    if (const auto c = CentimosDeTextoSQL(t))
        return *c;
    qint64 c = 0;
    if (!Importe::DeTexto(t, QStringLiteral("."), c, QLocale::c()))
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos (%1)").arg(t));
    return c;
}
