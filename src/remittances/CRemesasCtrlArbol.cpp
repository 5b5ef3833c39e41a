// CRemesasCtrl: the main window's tree of kinds, products and remittances.
#include "remittances/CRemesasCtrl.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/TextoSQL.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/frmKesmo.h"
#include "remittances/CRemesasDB.h"
#include "users/CUsuariosCtrl.h"

#include <QTreeWidget>

namespace {

// Picture indices are 1-based; an index of 0 or beyond the list gives an empty icon.
QIcon Imagen(int indice)
{
    const QList<QIcon> &lista = frmKesmo::ilsMoreIcons();
    return indice >= 1 && indice <= lista.size() ? lista.at(indice - 1) : QIcon();
}

// The kind whose key is `letra`, when the permission string shows it, with its products
// and their remittances.
void CargarRama(QTreeWidget *arbol, const QString &strPermisos, QChar letra)
{
    using namespace NodosArbol;
    // Product nodes hang from the last kind node met in Ramas's order.
    QTreeWidgetItem *ambito = nullptr;
    for (const Rama &r : Ramas(strPermisos)) {
        // Only the branches whose key starts with the given letter are built.
        if (r.clave.at(0) != letra)
            continue;
        // A branch without a parent key is the kind node itself.
        if (r.clavePadre.isEmpty()) {
            ambito = Agregar(arbol, nullptr, r.clave, r.texto, r.imagen, Imagen(r.imagen));
            continue;
        }
        // The remittances are read before the product node is added, so a failed read adds no
        // empty product.
        const QList<Coleccion> remesas = CRemesasDB().GetRemesasTipo(r.producto, r.ambito);
        QTreeWidgetItem *producto = Agregar(arbol, ambito, r.clave, r.texto, r.imagen, Imagen(r.imagen));
        for (const Coleccion &remesa : remesas)
            Agregar(arbol, producto, ClaveRemesa(r.clave, remesa.Item(QStringLiteral("IdRemesa")).toLongLong()),
                    Globals::strQuitarEscape(remesa.Texto(QStringLiteral("Descripcion"))), kImagenRemesa,
                    Imagen(kImagenRemesa));
    }
}

} // namespace

void CRemesasCtrl::LoadArbolRemesas(QTreeWidget *tvwDatos)
{
    ConOrigen(" CRemesasCtrl.LoadArbolRemesas ", [&] {
        // The tree is cleared first; if a step fails, the nodes added so far stay in the tree.
        tvwDatos->clear();
        // The permissions are read once and shared by the three branches, which appear in the
        // order national, cross-border, special.
        const QString permisos = CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario);
        LoadArbolNacionales(tvwDatos, permisos);
        LoadArbolTransfronterizos(tvwDatos, permisos);
        LoadArbolEspeciales(tvwDatos, permisos);
    });
}

void CRemesasCtrl::LoadArbolNacionales(QTreeWidget *TreeRemesas, const QString &strPermisos)
{
    CargarRama(TreeRemesas, strPermisos, u'N');
}

void CRemesasCtrl::LoadArbolTransfronterizos(QTreeWidget *TreeRemesas, const QString &strPermisos)
{
    CargarRama(TreeRemesas, strPermisos, u'T');
}

void CRemesasCtrl::LoadArbolEspeciales(QTreeWidget *TreeRemesas, const QString &strPermisos)
{
    CargarRama(TreeRemesas, strPermisos, u'E');
}
