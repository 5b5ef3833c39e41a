#pragma once
// Which commands of the main window's menus and toolbar can be used: the eighteen flags
// of CargaMenus and CargaBotones, by name. The window only ever applies one of the four
// sets below, chosen by what it shows.
struct ComandosDisponibles {
    bool blnExportar = false;
    bool blnImportar = false;
    bool blnAlta = false;
    bool blnBaja = false;
    bool blnModificacion = false;
    bool blnModifMasiva = false;
    bool blnCambioMoneda = false;  // the menu item (hidden whatever its flag)
    bool blnCambiamoneda = false;  // the toolbar position (never shown)
    bool blnBeneficiarios = false;
    bool blnOrdenantes = false;
    bool blnMarcar = false;
    bool blnDesmarcar = false;
    bool blnInformes = false;
    bool blnEurocalc = false;
    bool blnHistoricos = false;
    bool blnBuscar = false;
    bool blnAyuda = false;
    bool blnUsuario = false;
    bool blnSalir = false;

    // A: nothing selected yet (the load, a changed tree).
    static ComandosDisponibles NadaSeleccionado();
    // B: a product without remittances, or a remittance without orders.
    static ComandosDisponibles ListaVacia();
    // C: a product's remittances; the history command follows the remittance in view.
    static ComandosDisponibles RemesasConFilas(bool historicos);
    // D: a remittance's orders.
    static ComandosDisponibles OrdenesConFilas();

    bool operator==(const ComandosDisponibles &) const = default;
};
