#pragma once
// Controller of the payment orders: saving the order entry window into a beneficiary,
// an account and an order, loading a stored order back into it, and the fillers of the
// pick-list window's three lists (countries, the bank's offices, banks).
#include "core/Coleccion.h"

#include <QtGlobal>

class QWidget;
class vaSpread;

class COrdenesCtrl {
public:
    // Fills the open order entry window (FrmMantenimientoOrdenes of the window registry)
    // with the stored order: beneficiary, account section, order fields, by control name.
    // Every row is read before the first control is written; an order whose beneficiary
    // id names no beneficiary, or one without key, fails then. No such order: nothing is
    // written. Always false; a failure is raised.
    bool GetOrden(qint64 lngIdOrden);
    // Columns 2 code, 3 name, 4 numeric code, 5 "1"/"0" for the EU; by code.
    void GetPaisesExistentes(vaSpread *sprLista);
    // Columns 2 office key, 3 street, 4 town; by town.
    void GetOficinasQXExistentes(vaSpread *sprLista);
    // Columns 2 entity code, 3 name; by code.
    void GetBancosExistentes(vaSpread *sprLista);
    // Stores the order entry window frm (its mintPantalla, labels and boxes, by name):
    // the beneficiary by its code, on screens 1, 4 and 6 its account by its text, then the
    // order, active. Writes the ids found into lblCodBen and lblCuenta; lblCodOrden is left
    // as it was ("0" for a new order). One transaction: on screens 2 and 3 a beneficiary
    // group at or below 0 undoes everything, shows text 11253 and answers false; any error
    // undoes everything and is raised under "COrdenesCtrl.GrabarOrden".
    bool GrabarOrden(QWidget *frm);

private:
    // The records of the save, read from the order entry window's controls by name.
    Coleccion ConstruirColBeneficiario(QWidget *frm);
    Coleccion ConstruirColCuenta(QWidget *frm);
    Coleccion ContruirColOrden(QWidget *frm);
};
