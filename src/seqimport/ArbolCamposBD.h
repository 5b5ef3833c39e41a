#pragma once
// The rules of the template editor's database-field tree, apart from the tree control:
// which tables and columns of the catalogue a sequential import can write, the nodes that
// stand for them (keys, captions, pictures), the size and type shown for a node, and how
// an association reference names a node.
//
// Keys: a table "i-Name" (i its position in the catalogue); below it "i-Name/n*Name",
// where n is the column's position, the table's column count for the values that are no
// column of the table (the added nodes), or 20 to 29 for the parts of an account.
// Pictures: 1 a table, 2 a column without association, 3 and 5 an associated one.
#include "core/CatalogoBD.h"

#include <QList>
#include <QString>

#include <optional>

namespace ArbolCamposBD {

inline constexpr int kImagenTabla = 1;
inline constexpr int kImagenCampo = 2;
inline constexpr int kImagenAsociado = 3;
inline constexpr int kImagenAsociadoImpar = 5;

struct Nodo {
    QString clave;
    QString texto;
    QString clavePadre; // "" for a table
    int imagen = kImagenCampo;
    bool operator==(const Nodo &) const = default;
};

// RellenatrwCampos: the nodes of the tables and columns offered, in the order they are
// added.
QList<Nodo> Nodos(const CatalogoBD::Tablas &tablas);

// BuscaTipos: the type text of a type code ("NUMERICO", "FECHA", "ALFANUMERICO", "" or
// "Desconocido").
QString BuscaTipos(int tipo);

struct TamanoTipo {
    QString tamano;
    QString tipo;
    bool operator==(const TamanoTipo &) const = default;
};

// GetTamañoyTipo: size and type of the account part numbered 20 to 29; nothing for any
// other number.
std::optional<TamanoTipo> GetTamanoyTipo(int numero);

// The size and type shown for a column node: a column's own (a double shows "13" after a
// click and "12" after a lookup), an account part's, or an added node's. Nothing when the
// node's number names none of them.
enum class Muestra { Clic, Busqueda };
std::optional<TamanoTipo> TamanoYTipo(const CatalogoBD::Tablas &tablas, const QString &claveNodo, Muestra muestra);

// The table and column an association reference "[3-Ordenes].Importe" names: the table
// part from the table key's "-" on ("-Ordenes"), since the position may differ between
// databases, and the column name. Nothing for a reference without "." or without "-" in
// its table key.
struct Referencia {
    QString tabla;
    QString nombre;
};
std::optional<Referencia> PartesReferencia(const QString &referencia);
// A node the reference names: its key holds the table part and its name (the key after
// its first "*", the whole key when it has none) is the column name, both as written.
bool Nombra(const Referencia &referencia, const QString &claveNodo);

} // namespace ArbolCamposBD
