#pragma once
// An imported order's checks and record, shared by both importers: the checks are one
// table of steps run in their fixed order; a failed step never turns the order away, it is
// reported and either marks the order erroneous or only warns, some repairing a value
// first. Which steps apply is the order's kind, told by the engine's policy.
#include "core/Coleccion.h"

class PoliticaImportacion;

namespace TuberiaOrden {

// The kinds of order the steps tell apart. An order may be of more than one (a file's
// code that serves payroll and national transfers alike).
enum Clase : unsigned {
    Pagare = 1u << 0,
    ChequeNacional = 1u << 1,
    Nomina = 1u << 2,
    TransferenciaNacional = 1u << 3,
    Transfronterizo = 1u << 4,     // cross-border transfers and cheques
    Especial = 1u << 5,            // special transfers and cheques
    TransferenciaExterior = 1u << 6, // cross-border and special transfers: their charges
    ConceptoNacional = 1u << 7,    // the bank file's national transfers and payroll: their concept
    ImporteAcotado = 1u << 8,      // the sequential import: at most 10 whole digits
    Todas = 1u << 9,               // every order: the amount must not be 0
};

// Each failure a step reports.
enum class Fallo {
    FechaVtoVacia,        // a promissory note without due date: today
    FechaVtoPasada,       // ... due before today
    FechaTalon,           // a cheque or note without a valid cheque date: today (warning)
    ImporteGrande,        // more than 10 whole digits: the last 10 kept
    ImporteCero,
    MaximoNomina,         // payroll at or above "Valor Maximo Nomina"
    GastosNomina,         // payroll charges not the ordering party's: set so (warning)
    Concepto,             // a national concept other than "1", "8" or "9"
    Negativo,             // a cross-border or special amount below 0
    MaximoTransfronterizo, // a cross-border amount above "Valor Maximo Transfronterizo"
    MinimoEspecial,       // a special amount at or below it
    ConceptoExterior,     // no foreign-payment concept
    CodigoEstadistico,    // not six digits once without its dots
    PaisMercanciaFalta,
    PaisMercanciaDesconocido,
    IndicadorFalta,
    IndicadorInvalido,
    GastosTransferencia,  // national transfer charges neither the party's nor the beneficiary's
    GastosExterior,       // cross-border or special transfer charges none of the three
};

// The charges an order may carry, in the engine's own codes.
enum class Gastos { Ordenante, Beneficiario, Compartidos };

// The checks of the policy's order buffer; every failure goes to the policy, and the
// erroneous ones set intEstado to 0. Lookups that fail raise.
void Comprobar(PoliticaImportacion &p);

// The order record strCOrden of the policy's order buffer.
Coleccion Registro(PoliticaImportacion &p);

} // namespace TuberiaOrden
