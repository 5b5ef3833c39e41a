/*
 * Routes the remittance code's calls to the main window through one swappable IPrincipal. The
 * default Kesmo finds the loaded frmKesmo on every call and forwards to it, doing nothing or
 * returning nullptr while that window is absent. Instalar swaps the implementation and Actual
 * hands out whichever is current.
 */
#include "remittances/PrincipalRemesas.h"

#include "core/Ventanas.h"
#include "mainwindow/frmKesmo.h"
#include "remittances/CRemesasCtrl.h"

namespace PrincipalRemesas {
namespace {

class Kesmo : public IPrincipal {
public:
    void NuevaRemesa(qint64 lngIdNewRemesa, const QString &strDescNewRemesa) override
    {
        if (frmKesmo *k = Principal()) {
            k->FijarIdNewRemesa(lngIdNewRemesa);
            k->FijarDescNewRemesa(strDescNewRemesa);
        }
    }
    void CompExpand() override
    {
        if (frmKesmo *k = Principal())
            k->CompExpand();
    }
    QTreeWidget *tvwDatos() override
    {
        frmKesmo *k = Principal();
        return k ? k->tvwDatos() : nullptr;
    }
    void LoadArbolRemesas(QTreeWidget *arbol) override
    {
        // Needs no main window: a fresh CRemesasCtrl fills the given tree, and a null tree is
        // ignored.
        if (arbol)
            CRemesasCtrl().LoadArbolRemesas(arbol);
    }
    void ActivarExpand() override
    {
        if (frmKesmo *k = Principal())
            k->ActivarExpand();
    }
    QTimer *TmrInactividad() override
    {
        frmKesmo *k = Principal();
        return k ? k->TmrInactividad() : nullptr;
    }

private:
    // Searched by name on each call, not kept, so the answer follows whether the window is open
    // now; qobject_cast turns a missing window into nullptr.
    static frmKesmo *Principal() { return qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo")); }
};

Kesmo gKesmo;
IPrincipal *gActual = &gKesmo;

} // namespace

// A null argument falls back to gKesmo, so gActual is never null and Actual can dereference it
// unchecked.
void Instalar(IPrincipal *impl) { gActual = impl ? impl : &gKesmo; }

IPrincipal &Actual() { return *gActual; }

} // namespace PrincipalRemesas
