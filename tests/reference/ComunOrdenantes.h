#pragma once
// What the ordering-party tests share: small queries, and a database with two users,
// the first of them logged on.
#include "support/BaseDatosPrueba.h"

#include "core/Coleccion.h"
#include "core/Globals.h"
#include "core/cConexion.h"

#include <QVariantList>

inline qint64 Contar(const QString &sql, const QVariantList &p = {}) { return gConexion().Escalar(sql, p).toLongLong(); }

// The first row of a query, or an empty record.
inline Coleccion Fila(const QString &sql, const QVariantList &p = {})
{
    const QList<Coleccion> filas = gConexion().Consultar(sql, p);
    return filas.isEmpty() ? Coleccion{} : filas.first();
}

class PruebaOrdenantes : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        yo = InsertarUsuario(QStringLiteral("yo"));
        otro = InsertarUsuario(QStringLiteral("otro"));
        Globals::g.glngIdUsuario = yo;
    }
    long yo = 0, otro = 0;
};
