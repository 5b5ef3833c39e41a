#pragma once
// A tree whose nodes are told by a unique key, as the template editor's two trees use
// them: each node has a key, a caption (column 0's text), a picture number and a parent;
// nodes are added at the root or as the last child of a node and are numbered from 1 in
// the order they were added (removing a node renumbers the ones after it). The key and
// the picture number live in the same roles as the main window's tree nodes.
//
// NodeClick is raised when the user clicks a node or moves to one with the keyboard, not
// when code selects one; Collapse when a node is collapsed, after the selection has moved
// up to it from a node it hid.
#include <QTreeWidget>

#include <functional>

class ArbolClaves : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kRolClave = Qt::UserRole;
    static constexpr int kRolImagen = Qt::UserRole + 1;

    explicit ArbolClaves(QWidget *padre = nullptr);

    // The icon shown for each picture number (none by default).
    void FijarImagenes(std::function<QIcon(int)> imagenes) { mImagenes = std::move(imagenes); }

    // Adds a node as the last root (padre nullptr) or the last child of padre; nullptr,
    // and nothing added, when a node already has that key.
    QTreeWidgetItem *Agregar(QTreeWidgetItem *padre, const QString &clave, const QString &texto, int imagen);
    // Removes the node with all its descendants.
    void Quitar(QTreeWidgetItem *nodo);
    void Limpiar();

    static QString Clave(const QTreeWidgetItem *nodo);
    static QString Texto(const QTreeWidgetItem *nodo);
    static int Imagen(const QTreeWidgetItem *nodo);
    // False, and the key unchanged, when another node has that key.
    bool FijarClave(QTreeWidgetItem *nodo, const QString &clave);
    void FijarTexto(QTreeWidgetItem *nodo, const QString &texto);
    void FijarImagen(QTreeWidgetItem *nodo, int imagen);

    long Cuenta() const { return long(mOrden.size()); }
    // The node numbered indice (from 1); nullptr outside 1..Cuenta.
    QTreeWidgetItem *Nodo(long indice) const;
    // The number of a node of this tree; 0 for none.
    long Indice(const QTreeWidgetItem *nodo) const;
    QTreeWidgetItem *NodoDeClave(const QString &clave) const;

    // The selected node (nullptr for none), and selecting one by code.
    QTreeWidgetItem *Seleccionado() const { return currentItem(); }
    void Seleccionar(QTreeWidgetItem *nodo);

Q_SIGNALS:
    void NodeClick(QTreeWidgetItem *nodo);
    void Collapse(QTreeWidgetItem *nodo);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Removing and clearing go through Quitar and Limpiar, which keep the numbering.
    using QTreeWidget::clear;
    using QTreeWidget::takeTopLevelItem;
    using QTreeWidget::addTopLevelItem;
    using QTreeWidget::insertTopLevelItem;
    using QTreeWidget::addTopLevelItems;
    using QTreeWidget::insertTopLevelItems;

    void Olvidar(const QTreeWidgetItem *nodo);

    QList<QTreeWidgetItem *> mOrden;
    std::function<QIcon(int)> mImagenes;
};
