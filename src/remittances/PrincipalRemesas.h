#pragma once
// The main window as the remittance window and the payment viewer reach it: where a new
// remittance's id and description go, the tree rebuilt after a save, and the inactivity
// timer the viewer switches on. The loaded frmKesmo answers (nothing happens while it is
// not loaded); tests install a double that records the calls.
#include <QString>
#include <QtGlobal>

class QTimer;
class QTreeWidget;

namespace PrincipalRemesas {

class IPrincipal {
public:
    virtual ~IPrincipal() = default;
    // A new remittance was stored: its IdRemesa and its description as stored.
    virtual void NuevaRemesa(qint64 lngIdNewRemesa, const QString &strDescNewRemesa) = 0;
    virtual void CompExpand() = 0;
    virtual QTreeWidget *tvwDatos() = 0;
    // CRemesasCtrl::LoadArbolRemesas on that tree.
    virtual void LoadArbolRemesas(QTreeWidget *tvwDatos) = 0;
    virtual void ActivarExpand() = 0;
    // nullptr while there is no main window.
    virtual QTimer *TmrInactividad() = 0;
};

void Instalar(IPrincipal *impl); // nullptr restores the main window
IPrincipal &Actual();

} // namespace PrincipalRemesas
