#pragma once
// Small helpers the data classes share for the values they bind: the value a
// quoted SQL text would carry (trimmed, "|" as "/", Null as the empty text), the
// record field that must be there, and account numbers that must be numbers.
#include "core/Coleccion.h"
#include "core/ErrorApp.h"
#include "core/TextoSQL.h"

#include <QString>
#include <QVariant>

namespace ValoresSQL {

inline bool EsNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// What strFormatoSQL would put between the quotes, as a bound value; never NULL, since
// the quoted text of Null is ''.
inline QString Citado(const QVariant &v)
{
    const QString t = Globals::strValorSQL(v);
    return t.isNull() ? QStringLiteral("") : t;
}

// A field the statement needs; a record without it fails like a collection asked for a
// missing key.
inline QVariant Campo(const Coleccion &registro, const QString &clave)
{
    const QVariant *valor = registro.Buscar(clave);
    if (!valor)
        throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida."));
    return *valor;
}

// An IDCuenta (or IdUsuario) passed as decimal text. Anything else would have made the
// statement malformed, so it fails the same way instead of reaching the table; the
// message quotes the expression as the statement had it ("idUsuario =" and the text).
inline qint64 Id(const QVariant &v, const QString &expresion = {})
{
    bool ok = false;
    const qint64 n = EsNulo(v) ? 0 : v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorApp(3075, QStringLiteral("Error de sintaxis (falta operador) en la expresión de consulta '%1%2'.")
                                 .arg(expresion, EsNulo(v) ? QString() : v.toString()));
    return n;
}

} // namespace ValoresSQL
