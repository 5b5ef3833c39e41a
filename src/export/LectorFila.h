#pragma once
// Reads the fields of query rows by name, the way the engine loads its buffers: a Null
// gives the empty value of the target, a name the row lacks fails (error 3265). Rows come
// as records or as the current row of a cursor; rows of one query share their columns,
// so a name's position is found once.
#include "core/Coleccion.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class CRecordset;

class LectorFila {
public:
    LectorFila() = default;
    explicit LectorFila(const Coleccion &fila) { Fila(fila); }

    void Fila(const Coleccion &fila);
    // The cursor's current row; its column names are read when the cursor changes.
    void Fila(const CRecordset &rs);

    QVariant Valor(const char *clave);
    bool Nulo(const char *clave);
    // The text; characters outside the basic plane become one U+FFFD each, so that every
    // character of a text is one character of the file (page 1252 lacks U+FFFD: the file
    // gets "?" and the run counts it).
    QString Texto(const char *clave);
    // The same into destino, whose storage is reused from row to row; false for a Null.
    bool Texto(const char *clave, QString &destino);
    qint64 Entero(const char *clave);
    // A date kept as 'yyyy-mm-dd' (a time may follow); the null date when there is none.
    QDate Fecha(const char *clave);
    // An amount in cents: stored cents, or a decimal text with "." as decimal point.
    qint64 Centimos(const char *clave);
    // The same into destino, the field read once; false for a Null (destino unchanged).
    bool Centimos(const char *clave, qint64 &destino);

private:
    // A caller that reads the same fields in the same order on every row of a cursor
    // finds each one by its turn, without comparing names.
    int Posicion(const char *clave)
    {
        const int turno = mSiguiente++;
        if (mCursor && std::size_t(turno) < mPedidas.size() && mPedidas[turno].clave == clave)
            return mPedidas[turno].posicion;
        return PosicionPorNombre(turno, clave);
    }
    int PosicionPorNombre(int turno, const char *clave);
    int Buscar(const char *clave);
    static qint64 CentimosDe(const QVariant &v);

    const Coleccion *mFila = nullptr;
    const CRecordset *mCursor = nullptr;
    QStringList mNombresCursor;
    QHash<const char *, int> mPosiciones;
    // The positions in the order a caller asks for them row after row.
    struct Pedida {
        const char *clave;
        int posicion;
    };
    std::vector<Pedida> mPedidas;
    int mSiguiente = 0;
};
