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
    // Columns 2 code, 3 name, 4 numeric code, 5 "1"/"0" for the EU; by code.
    void GetPaisesExistentes(vaSpread *sprLista);
    // Columns 2 office key, 3 street, 4 town; by town.
    void GetOficinasQXExistentes(vaSpread *sprLista);
    // Columns 2 entity code, 3 name; by code.
    void GetBancosExistentes(vaSpread *sprLista);

private:
    // The records of the save, read from the order entry window's controls by name.
    Coleccion ConstruirColBeneficiario(QWidget *frm);
    Coleccion ConstruirColCuenta(QWidget *frm);
    Coleccion ContruirColOrden(QWidget *frm);
};
