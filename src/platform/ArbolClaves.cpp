/*
 * Keeps mOrden, a flat list of the nodes in the order they were added, beside the widget's own
 * hierarchy. Agregar appends to it, Quitar and Limpiar remove from it, and Nodo and Indice map
 * 1-based numbers onto it. Key lookups scan that list from the start, so Agregar, FijarClave and
 * NodeDeClave take time in proportion to the node count.
 */
#include "platform/ArbolClaves.h"

#include <QKeyEvent>

ArbolClaves::ArbolClaves(QWidget *padre) : QTreeWidget(padre)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setSortingEnabled(false);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *nodo) { Q_EMIT NodeClick(nodo); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *nodo) {
        // A selected node that the collapse hides gives the selection to the collapsed node.
        for (QTreeWidgetItem *n = currentItem(); n; n = n->parent())
            if (n->parent() == nodo) {
                // Suppose C is under B and B is under A, with C current, and A collapses: C's
                // parent is B, not A; B's parent is A, so the selection moves to A.
                setCurrentItem(nodo);
                break;
            }
        Q_EMIT Collapse(nodo);
    });
}

QTreeWidgetItem *ArbolClaves::Agregar(QTreeWidgetItem *padre, const QString &clave, const QString &texto, int imagen)
{
    // The duplicate is refused before any item exists, so nothing is attached to the tree.
    if (NodoDeClave(clave))
        return nullptr;
    // Either constructor appends the item: as the last child of padre, or as the last top-level
    // item.
    auto *nodo = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(this);
    nodo->setText(0, texto);
    nodo->setData(0, kRolClave, clave);
    FijarImagen(nodo, imagen);
    // Appended last, so its number equals Cuenta() after this call.
    mOrden.append(nodo);
    return nodo;
}

void ArbolClaves::Olvidar(const QTreeWidgetItem *nodo)
{
    // Descendants leave the numbering first, recursively; the delete in Quitar then frees them
    // along with the node, which would leave dangling entries otherwise.
    for (int i = 0; i < nodo->childCount(); ++i)
        Olvidar(nodo->child(i));
    mOrden.removeOne(nodo);
}

void ArbolClaves::Quitar(QTreeWidgetItem *nodo)
{
    // A node of another tree, or a detached one, has no entries in mOrden and is left alone.
    if (!nodo || nodo->treeWidget() != this)
        return;
    Olvidar(nodo);
    delete nodo;
}

void ArbolClaves::Limpiar()
{
    // Both lists are emptied together, so no pointer to a deleted item stays behind.
    mOrden.clear();
    QTreeWidget::clear();
}

QString ArbolClaves::Clave(const QTreeWidgetItem *nodo) { return nodo ? nodo->data(0, kRolClave).toString() : QString(); }

QString ArbolClaves::Texto(const QTreeWidgetItem *nodo) { return nodo ? nodo->text(0) : QString(); }

int ArbolClaves::Imagen(const QTreeWidgetItem *nodo) { return nodo ? nodo->data(0, kRolImagen).toInt() : 0; }

bool ArbolClaves::FijarClave(QTreeWidgetItem *nodo, const QString &clave)
{
    if (!nodo)
        return false;
    const QTreeWidgetItem *otro = NodoDeClave(clave);
    // A node may set its own key again; only a key held by a different node is refused.
    if (otro && otro != nodo)
        return false;
    nodo->setData(0, kRolClave, clave);
    return true;
}

void ArbolClaves::FijarTexto(QTreeWidgetItem *nodo, const QString &texto)
{
    if (nodo)
        nodo->setText(0, texto);
}

void ArbolClaves::FijarImagen(QTreeWidgetItem *nodo, int imagen)
{
    if (!nodo)
        return;
    nodo->setData(0, kRolImagen, imagen);
    // With no picture function set, the number is still stored but the icon is cleared.
    nodo->setIcon(0, mImagenes ? mImagenes(imagen) : QIcon());
}

QTreeWidgetItem *ArbolClaves::Nodo(long indice) const
{
    // With 3 nodes, Nodo(1) is the first one added and Nodo(3) the last; Nodo(0) and Nodo(4) give
    // nullptr.
    return indice >= 1 && indice <= Cuenta() ? mOrden.at(qsizetype(indice - 1)) : nullptr;
}

long ArbolClaves::Indice(const QTreeWidgetItem *nodo) const
{
    // indexOf gives -1 for a node not in mOrden, so the +1 turns it into 0.
    return nodo ? long(mOrden.indexOf(nodo) + 1) : 0;
}

QTreeWidgetItem *ArbolClaves::NodoDeClave(const QString &clave) const
{
    for (QTreeWidgetItem *n : mOrden)
        if (Clave(n) == clave)
            return n;
    return nullptr;
}

void ArbolClaves::Seleccionar(QTreeWidgetItem *nodo)
{
    if (nodo && nodo->treeWidget() == this)
        setCurrentItem(nodo);
}

void ArbolClaves::keyPressEvent(QKeyEvent *event)
{
    QTreeWidgetItem *antes = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Only a key that really moves the current node raises NodeClick; a key that leaves it in
    // place, or leaves no current node, raises nothing.
    if (currentItem() && currentItem() != antes)
        Q_EMIT NodeClick(currentItem());
}
