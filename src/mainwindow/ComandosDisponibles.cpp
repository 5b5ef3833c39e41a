#include "mainwindow/ComandosDisponibles.h"

namespace {

// What every set has on: import, the maintenance windows, the euro calculator (hidden),
// help, change of user and exit.
ComandosDisponibles Siempre()
{
    ComandosDisponibles c;
    c.blnImportar = true;
    c.blnBeneficiarios = true;
    c.blnOrdenantes = true;
    c.blnEurocalc = true;
    c.blnAyuda = true;
    c.blnUsuario = true;
    c.blnSalir = true;
    return c;
}

// A list with rows: export, delete, change, reports and search.
ComandosDisponibles ConFilas()
{
    ComandosDisponibles c = Siempre();
    c.blnExportar = true;
    c.blnAlta = true;
    c.blnBaja = true;
    c.blnModificacion = true;
    c.blnInformes = true;
    c.blnBuscar = true;
    return c;
}

} // namespace

ComandosDisponibles ComandosDisponibles::NadaSeleccionado() { return Siempre(); }

ComandosDisponibles ComandosDisponibles::ListaVacia()
{
    ComandosDisponibles c = Siempre();
    c.blnAlta = true;
    return c;
}

ComandosDisponibles ComandosDisponibles::RemesasConFilas(bool historicos)
{
    ComandosDisponibles c = ConFilas();
    c.blnCambiamoneda = true;
    c.blnHistoricos = historicos;
    return c;
}

ComandosDisponibles ComandosDisponibles::OrdenesConFilas()
{
    ComandosDisponibles c = ConFilas();
    c.blnModifMasiva = true;
    c.blnMarcar = true;
    c.blnDesmarcar = true;
    return c;
}
