/*
 * Derives the kind and product nodes from a permission string using a fixed table of kinds and
 * their products. It turns keys back into kind words, product words and remittance ids. It stores
 * each node's key and picture number in item roles, so the rest of the window works with keys and
 * levels. The numbering helpers walk the whole tree in QTreeWidgetItemIterator order from the
 * first node on every call, so their cost grows with the tree.
 */
#include "mainwindow/NodosArbol.h"

#include "users/Permisos.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

struct Producto {
    char letra;
    const QString *palabra;
};
struct Ambito {
    char letra;
    const QString *palabra;
    QList<Producto> productos; // in the order they are added under the kind
};

const QList<Ambito> &Ambitos()
{
    using namespace Permisos;
    // Product letters repeat between kinds ('T', 'C'), so a product is only identified together
    // with its kind letter; the kind letters are distinct, so AmbitoDeLetra's first match is the
    // only one.
    static const QList<Ambito> ambitos = {
        {'N', &kNacionales, {{'T', &kTransferencias}, {'N', &kNominas}, {'C', &kCheques}, {'P', &kPagares}}},
        {'T', &kTransfronterizos, {{'T', &kTransferencias}, {'C', &kCheques}}},
        {'E', &kEspeciales, {{'T', &kTransferencias}, {'C', &kCheques}}},
    };
    return ambitos;
}

const Ambito *AmbitoDeLetra(QChar letra)
{
    for (const Ambito &a : Ambitos())
        if (letra == QLatin1Char(a.letra))
            return &a;
    return nullptr;
}

} // namespace

namespace NodosArbol {

QList<Rama> Ramas(const QString &strPermisos)
{
    QList<Rama> ramas;
    for (const Ambito &a : Ambitos()) {
        // The two halves are independent: one product granted and another product's kind
        // position on are enough for the kind node, which then stands without products.
        bool concedido = false, ambitoActivo = false;
        for (const Producto &p : a.productos) {
            // The grant test passes no kind word and true, while the kind test passes the kind
            // word and false. Under NACIONALES, a granted Cheques with its kind position off plus
            // a Transferencias kind position on without its grant pass the kind but add no product
            // node.
            concedido = concedido || Tools::blnTienePermiso(strPermisos, *p.palabra, QString(), true);
            ambitoActivo = ambitoActivo || Tools::blnTienePermiso(strPermisos, *p.palabra, *a.palabra, false);
        }
        if (!concedido || !ambitoActivo)
            continue;
        const QString claveAmbito(QLatin1Char(a.letra));
        ramas << Rama{claveAmbito, *a.palabra, kImagenAmbito, QString(), QString(), *a.palabra};
        for (const Producto &p : a.productos) {
            if (Tools::blnTienePermiso(strPermisos, *p.palabra, QString(), true)
                && Tools::blnTienePermiso(strPermisos, *p.palabra, *a.palabra, false))
                ramas << Rama{claveAmbito + QLatin1Char(p.letra), *p.palabra, kImagenProducto, claveAmbito,
                              *p.palabra, *a.palabra};
        }
    }
    return ramas;
}

QString AmbitoDeClave(const QString &clave)
{
    const Ambito *a = clave.isEmpty() ? nullptr : AmbitoDeLetra(clave.at(0));
    return a ? *a->palabra : QString();
}

QString ProductoDeClave(const QString &clave)
{
    // Both letters are needed: "TN" finds TRANSFRONTERIZOS but no product N under it and gives "",
    // while "NN" gives Nóminas.
    const Ambito *a = clave.size() < 2 ? nullptr : AmbitoDeLetra(clave.at(0));
    if (!a)
        return {};
    for (const Producto &p : a->productos)
        if (clave.at(1) == QLatin1Char(p.letra))
            return *p.palabra;
    return {};
}

QString ClaveRemesa(const QString &claveProducto, qint64 IdRemesa)
{
    return claveProducto + QString::number(IdRemesa);
}

qint64 IdRemesaDeClave(const QString &clave)
{
    // The digits that follow the two letters; anything after them is not read.
    qint64 id = 0;
    // The cap at 2^58 stops reading before id * 10 + 9 could pass the range of qint64. "NT123"
    // gives 123, "NT12x4" gives 12, and "NT" gives 0.
    for (qsizetype i = 2; i < clave.size() && clave.at(i).isDigit() && id < (Q_INT64_C(1) << 58); ++i)
        id = id * 10 + clave.at(i).digitValue();
    return id;
}

QTreeWidgetItem *Agregar(QTreeWidget *arbol, QTreeWidgetItem *padre, const QString &clave, const QString &texto,
                         int imagen, const QIcon &icono)
{
    auto *nodo = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(arbol);
    nodo->setText(0, texto);
    nodo->setIcon(0, icono);
    nodo->setData(0, kRolClave, clave);
    nodo->setData(0, kRolImagen, imagen);
    return nodo;
}

QString Clave(const QTreeWidgetItem *nodo)
{
    return nodo ? nodo->data(0, kRolClave).toString() : QString();
}

int Imagen(const QTreeWidgetItem *nodo)
{
    return nodo ? nodo->data(0, kRolImagen).toInt() : 0;
}

Nivel NivelDe(const QTreeWidgetItem *nodo)
{
    if (!nodo)
        return Nivel::Ninguno;
    switch (Imagen(nodo)) {
    case kImagenAmbito: return Nivel::Ambito;
    case kImagenProducto: return Nivel::Producto;
    default: return Nivel::Remesa;
    }
}

long Cuenta(const QTreeWidget *arbol)
{
    long n = 0;
    // The const_cast is there only because the iterator takes a non-const tree; the tree is only
    // read.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(arbol)); *it; ++it)
        ++n;
    return n;
}

QTreeWidgetItem *NodoDeIndice(const QTreeWidget *arbol, long indice)
{
    if (indice < 1)
        return nullptr;
    long n = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(arbol)); *it; ++it)
        if (++n == indice)
            return *it;
    return nullptr;
}

long IndiceDe(const QTreeWidget *arbol, const QTreeWidgetItem *nodo)
{
    if (!nodo)
        return 0;
    long n = 0;
    // Counting starts at 1 on the first node visited, so the number matches NodoDeIndice's; a node
    // that is not in this tree is never met and gives 0.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(arbol)); *it; ++it) {
        ++n;
        if (*it == nodo)
            return n;
    }
    return 0;
}

QTreeWidgetItem *NodoDeClave(const QTreeWidget *arbol, const QString &clave)
{
    if (clave.isEmpty())
        return nullptr;
    // The first node in walk order that carries the key is returned.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(arbol)); *it; ++it)
        if (Clave(*it) == clave)
            return *it;
    return nullptr;
}

} // namespace NodosArbol
