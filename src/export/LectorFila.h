#pragma once
// Reads the fields of query rows by name, the way the engine loads its buffers: a Null
// gives the empty value of the target, a name the row lacks fails (error 3265). Rows of
// one query share their columns, so a name's position is remembered from row to row.
#include "core/Coleccion.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

class LectorFila {
public:
    LectorFila() = default;
    explicit LectorFila(const Coleccion &fila) : mFila(&fila) {}
    void Fila(const Coleccion &fila) { mFila = &fila; }

    const QVariant &Valor(const char *clave);
    bool Nulo(const char *clave);
    // The text; characters outside the basic plane become one "?" each, so that every
    // character of a text is one character of the file.
    QString Texto(const char *clave);
    qint64 Entero(const char *clave);
    // A date kept as 'yyyy-mm-dd' (a time may follow); the null date when there is none.
    QDate Fecha(const char *clave);
    // An amount in cents: stored cents, or a decimal text with "." as decimal point.
    qint64 Centimos(const char *clave);

private:
    const Coleccion *mFila = nullptr;
    QHash<const char *, int> mPosiciones;
};
