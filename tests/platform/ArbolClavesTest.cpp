// The keyed tree of the template editor: nodes numbered in the order they were added,
// unique keys, removal with descendants, and the click and collapse events.
#include "platform/ArbolClaves.h"

#include "mainwindow/NodosArbol.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Node indices run from 1 to Cuenta, so the loop lists keys in the order the nodes were added.
QStringList ClavesEnOrden(const ArbolClaves &a)
{
    QStringList claves;
    for (long i = 1; i <= a.Cuenta(); ++i)
        claves << ArbolClaves::Clave(a.Nodo(i));
    return claves;
}

TEST(ArbolClaves, KeepsKeyAndPictureInTheMainTreesRoles)
{
    // The key and picture roles are the same as the main tree's, so the NodosArbol helpers read
    // nodes of this tree.
    EXPECT_EQ(ArbolClaves::kRolClave, NodosArbol::kRolClave);
    EXPECT_EQ(ArbolClaves::kRolImagen, NodosArbol::kRolImagen);
    ArbolClaves a;
    QTreeWidgetItem *n = a.Agregar(nullptr, QStringLiteral("L=1,1,1"), QStringLiteral("L"), 1);
    EXPECT_EQ(NodosArbol::Clave(n), QStringLiteral("L=1,1,1"));
    EXPECT_EQ(NodosArbol::Imagen(n), 1);
    EXPECT_EQ(ArbolClaves::Texto(n), QStringLiteral("L"));
}

TEST(ArbolClaves, NumbersNodesInTheOrderAddedNotAsListed)
{
    ArbolClaves a;
    QTreeWidgetItem *uno = a.Agregar(nullptr, QStringLiteral("A"), QStringLiteral("A"), 1);
    a.Agregar(nullptr, QStringLiteral("B"), QStringLiteral("B"), 1);
    QTreeWidgetItem *campo = a.Agregar(uno, QStringLiteral("A|/x"), QStringLiteral("x"), 2);
    // The child "A|/x" sits under A, before B in the displayed tree, yet it is numbered 3 because
    // it was added third.
    EXPECT_EQ(ClavesEnOrden(a), (QStringList{"A", "B", "A|/x"}));
    EXPECT_EQ(a.Indice(campo), 3);
    EXPECT_EQ(campo->parent(), uno);
    // Index 0, an index past Cuenta and a null node fall outside the numbering and give nullptr or
    // 0.
    EXPECT_EQ(a.Nodo(0), nullptr);
    EXPECT_EQ(a.Nodo(4), nullptr);
    EXPECT_EQ(a.Indice(nullptr), 0);
}

TEST(ArbolClaves, RefusesAKeyAnotherNodeHas)
{
    ArbolClaves a;
    QTreeWidgetItem *uno = a.Agregar(nullptr, QStringLiteral("A"), QStringLiteral("A"), 1);
    QTreeWidgetItem *dos = a.Agregar(nullptr, QStringLiteral("B"), QStringLiteral("B"), 1);
    // A duplicate key is refused with nullptr even under another parent, and Cuenta stays 2.
    EXPECT_EQ(a.Agregar(uno, QStringLiteral("B"), QStringLiteral("otro"), 2), nullptr);
    EXPECT_EQ(a.Cuenta(), 2);
    // Renaming to a key another node holds fails and keeps the old key. Once renamed, the old key
    // "B" no longer finds any node.
    EXPECT_FALSE(a.FijarClave(dos, QStringLiteral("A")));
    EXPECT_EQ(ArbolClaves::Clave(dos), QStringLiteral("B"));
    EXPECT_TRUE(a.FijarClave(dos, QStringLiteral("B"))); // its own key again
    EXPECT_TRUE(a.FijarClave(dos, QStringLiteral("C")));
    EXPECT_EQ(a.NodoDeClave(QStringLiteral("C")), dos);
    EXPECT_EQ(a.NodoDeClave(QStringLiteral("B")), nullptr);
}

TEST(ArbolClaves, RemovingANodeTakesItsChildrenAndRenumbers)
{
    ArbolClaves a;
    QTreeWidgetItem *uno = a.Agregar(nullptr, QStringLiteral("A"), QStringLiteral("A"), 1);
    a.Agregar(nullptr, QStringLiteral("B"), QStringLiteral("B"), 1);
    a.Agregar(uno, QStringLiteral("A|/x"), QStringLiteral("x"), 2);
    a.Agregar(nullptr, QStringLiteral("C"), QStringLiteral("C"), 1);
    // Removing A also removes its child "A|/x", and the remaining nodes are numbered again from 1.
    a.Quitar(uno);
    EXPECT_EQ(ClavesEnOrden(a), (QStringList{"B", "C"}));
    EXPECT_EQ(a.topLevelItemCount(), 2);
    // A removed key may be used again.
    EXPECT_NE(a.Agregar(nullptr, QStringLiteral("A"), QStringLiteral("A"), 1), nullptr);
    // Limpiar empties both the numbering and the widget.
    a.Limpiar();
    EXPECT_EQ(a.Cuenta(), 0);
    EXPECT_EQ(a.topLevelItemCount(), 0);
}

TEST(ArbolClaves, ClickAndKeysRaiseNodeClickCodeDoesNot)
{
    ArbolClaves a;
    a.resize(200, 200);
    QTreeWidgetItem *uno = a.Agregar(nullptr, QStringLiteral("A"), QStringLiteral("A"), 1);
    QTreeWidgetItem *dos = a.Agregar(nullptr, QStringLiteral("B"), QStringLiteral("B"), 1);
    a.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&a));
    QList<QTreeWidgetItem *> clics;
    QObject::connect(&a, &ArbolClaves::NodeClick, [&](QTreeWidgetItem *n) { clics << n; });
    // Selecting from code raises no NodeClick. A mouse click and an arrow key each raise one, in
    // the order they happened.
    a.Seleccionar(uno);
    EXPECT_TRUE(clics.isEmpty());
    QTest::mouseClick(a.viewport(), Qt::LeftButton, {}, a.visualItemRect(dos).center());
    QTest::keyClick(&a, Qt::Key_Up);
    EXPECT_EQ(clics, (QList<QTreeWidgetItem *>{dos, uno}));
    EXPECT_EQ(a.Seleccionado(), uno);
}

TEST(ArbolClaves, CollapsingHandsTheSelectionToTheCollapsedNode)
{
    ArbolClaves a;
    QTreeWidgetItem *linea = a.Agregar(nullptr, QStringLiteral("A"), QStringLiteral("A"), 1);
    QTreeWidgetItem *campo = a.Agregar(linea, QStringLiteral("A|/x"), QStringLiteral("x"), 2);
    a.expandAll();
    a.Seleccionar(campo);
    QTreeWidgetItem *plegado = nullptr;
    QTreeWidgetItem *seleccionado = nullptr;
    // The selection is read inside the handler to show it has already moved to the collapsed node
    // by the time Collapse is raised.
    QObject::connect(&a, &ArbolClaves::Collapse, [&](QTreeWidgetItem *n) {
        plegado = n;
        seleccionado = a.Seleccionado();
    });
    // The selected child is hidden by the collapse, so the collapsed node itself becomes the
    // selection.
    a.collapseItem(linea);
    EXPECT_EQ(plegado, linea);
    EXPECT_EQ(seleccionado, linea);
}

} // namespace
