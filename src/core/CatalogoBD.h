#pragma once
// The catalogue of the open database as the template editor asks it: the tables in
// ascending order of name, ignoring case (the engine's own tables left out), each with its
// columns in declared order, and for every column the type code and size of the original
// database engine (4 a 32-bit number, 7 a double such as Importe, 8 a date, 10 a text with
// its length). The stored columns keep amounts in cents and dates as texts, so the codes
// come from the tables' definitions, not from the stored declarations.
//
// Tests install a stand-in with the tables they need.
#include <QList>
#include <QString>

namespace CatalogoBD {

// Type codes of the original engine's fields.
enum Tipo : int {
    kBooleano = 1,
    kByte = 2,
    kEntero = 3,
    kLargo = 4,
    kMoneda = 5,
    kSimple = 6,
    kDoble = 7,
    kFecha = 8,
    kBinario = 9,
    kTexto = 10,
    kObjetoOLE = 11,
    kMemo = 12,
};

struct Campo {
    QString nombre;
    int tipo = kTexto;
    int tamano = 0;
    bool operator==(const Campo &) const = default;
};

struct Tabla {
    QString nombre;
    QList<Campo> campos;
    bool operator==(const Tabla &) const = default;
};

using Tablas = QList<Tabla>;

class ICatalogo {
public:
    virtual ~ICatalogo() = default;
    virtual Tablas Leer() = 0;
};

// Installs the catalogue used from now on (nullptr restores the one of the open database).
void Instalar(ICatalogo *impl);

// The tables of the catalogue in use. The open database's raises ErrorApp when the
// database cannot be read (none open included).
Tablas Leer();

// A stored column as the original engine described it: the type and size its table's
// definition gives it; a column no definition names takes them from its declared type
// (INTEGER a 32-bit number, REAL a double, TEXT a text of 255, BLOB binary data of an
// OLE object, anything else a memo).
Campo Original(const QString &tabla, const QString &columna, const QString &tipoDeclarado);

} // namespace CatalogoBD
