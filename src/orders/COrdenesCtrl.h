#pragma once
// Controller of the payment orders: saving the order entry window into a beneficiary,
// an account and an order, loading a stored order back into it, the main window's order
// grid and order commands, the mass change of marked orders, and the fillers of the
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

    // The main window's order grid (seven columns: state picture 7 active, 8 deactivated,
    // 9 erroneous; beneficiary; address; account in groups of four; amount; due date;
    // IdOrden) refilled with the remittance's orders. strTipo is the product word of the
    // remittance's product node: "Cheques" and "Pagarés" show the address instead of the
    // account, "Pagarés" also the due date. Row 1 is left current and marked. Returns 0,
    // or the number of the error that stopped the load (the rows written so far stay);
    // nothing is shown.
    long LoadSprOrdenes(vaSpread *ListaOrdenes, qint64 IdRemesa, const QString &strTipo);
    // Deletes the order's import-log lines and the order, in one transaction; an error
    // leaves both and is raised under "COrdenesCtrl.DeleteOrden".
    void DeleteOrden(qint64 lngOrden);
    // Sets the order's state (0 stores 3). True when the order's row was written; false
    // when there is no such order or the database refused (the error is not raised).
    bool UpdateEstadoOrden(int IntEstado, qint64 lngCodOrden);
    // Stores an amount edited in the grid, in cents, when the remittance lngremesa keeps
    // its amount rules afterwards; otherwise undoes it and says why (text 10780 as title).
    // Returns whether the amount was written, true also when it was then undone; false
    // for 0, which writes nothing. An error undoes the change and is raised.
    bool SaveImporteOrdenes(qint64 centimos, qint64 lngOrden, qint64 lngremesa);
    // The stored amount in cents; 0 when there is no such order.
    qint64 GetImporteOrdenes(qint64 lngOrden);
    // Applies one field (1 amounts, 2 due dates, 3 remarks) to every marked row of the
    // order grid (IdOrden in column 7), in grid order, in one transaction. strValor: for
    // amounts a change as ValorMasivo::ATexto writes it, for due dates "dd/mm/yyyy",
    // remarks as typed. An order whose amount can no longer be exported, and for amounts
    // and due dates a remittance that breaks its amount rules (lngremesa), undo every
    // change and are told in a box titled text 10780. An error undoes everything and is
    // raised with its own number, source and description. Always false.
    bool UpdateCampoOrden(int intCampo, const QString &strValor, vaSpread *sprSpread, qint64 lngremesa);

private:
    // The remittance's amount-rule code after a change (CRemesasDB::Comprobar_Remesa_Update_Importe):
    // 1 the rules hold; 2 to 6 the rule that fails.
    int Comprobar_cambios(qint64 lngremesa);
    // The records of the save, read from the order entry window's controls by name.
    Coleccion ConstruirColBeneficiario(QWidget *frm);
    Coleccion ConstruirColCuenta(QWidget *frm);
    Coleccion ContruirColOrden(QWidget *frm);
};
