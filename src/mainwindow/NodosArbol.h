#pragma once
// The nodes of the product tree: which kinds and products a permission string shows,
// their keys, texts and pictures, and how a node keeps its key and picture in the tree
// control. A node is told by its key and level, never by its text: a remittance may be
// called "Nóminas" or "NACIONALES".
//
// Keys: kinds "N", "T", "E"; products "NT", "NN", "NC", "NP", "TT", "TC", "ET", "EC"
// (kind letter, then product letter); a remittance the product key and its IdRemesa.
// Nodes are numbered from 1 in the order they were added, which is the order in which the
// tree lists them top to bottom with every node expanded.
#include <QList>
#include <QString>
#include <QtGlobal>
#include <qnamespace.h>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

namespace NodosArbol {

// The roles of column 0 in which a node keeps its key and its picture's number.
inline constexpr int kRolClave = Qt::UserRole;
inline constexpr int kRolImagen = Qt::UserRole + 1;

// Pictures of ilsMoreIcons that mark the three levels.
inline constexpr int kImagenRemesa = 10;
inline constexpr int kImagenAmbito = 11;
inline constexpr int kImagenProducto = 12;

enum class Nivel { Ninguno = -1, Ambito = 0, Producto = 1, Remesa = 2 };

// A kind or product node as the permission string decides it.
struct Rama {
    QString clave;
    QString texto;
    int imagen = 0;
    QString clavePadre; // "" for a kind
    QString producto;   // product word; "" for a kind
    QString ambito;     // kind word
    bool operator==(const Rama &) const = default;
};

// The kind and product nodes of a permission string, in the order they are added: each
// kind (when one of its products is granted and one of its products' kind positions is
// on) followed by its products (grant and kind position both on).
QList<Rama> Ramas(const QString &strPermisos);

// Kind word ("NACIONALES", "TRANSFRONTERIZOS", "ESPECIALES") and product word
// ("Transferencias", "Nóminas", "Cheques", "Pagarés") of any node's key; "" when the key
// has none (a kind key has no product).
QString AmbitoDeClave(const QString &clave);
QString ProductoDeClave(const QString &clave);

// A remittance's key, and the IdRemesa taken back from one: the number from the third
// character on (0 when there is none).
QString ClaveRemesa(const QString &claveProducto, qint64 IdRemesa);
qint64 IdRemesaDeClave(const QString &clave);

// --- The tree control.
// Adds a node as the last root (padre nullptr) or the last child of padre.
QTreeWidgetItem *Agregar(QTreeWidget *arbol, QTreeWidgetItem *padre, const QString &clave, const QString &texto,
                         int imagen, const QIcon &icono);
QString Clave(const QTreeWidgetItem *nodo);
int Imagen(const QTreeWidgetItem *nodo);
// From the picture alone: no node -1, picture 11 a kind, 12 a product, any other a
// remittance.
Nivel NivelDe(const QTreeWidgetItem *nodo);
long Cuenta(const QTreeWidget *arbol);
// The node numbered `indice` (from 1); nullptr outside 1..Cuenta.
QTreeWidgetItem *NodoDeIndice(const QTreeWidget *arbol, long indice);
// The number of a node of the tree; 0 for none.
long IndiceDe(const QTreeWidget *arbol, const QTreeWidgetItem *nodo);
// The node with that key; nullptr when none has it.
QTreeWidgetItem *NodoDeClave(const QTreeWidget *arbol, const QString &clave);

} // namespace NodosArbol
