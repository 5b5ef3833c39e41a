#pragma once
// The beneficiary window's decisions as functions of plain values: the account panel's
// layout word and what a change of it clears, the IBAN display, the key filters of the
// boxes, the province refresh, the enabling of the Alta and Baja buttons, the save's
// question table and the texts it builds. The window gathers the values and applies the
// answer.
#include "core/FiltrosTeclado.h"

#include <QString>
#include <QStringList>

namespace ReglasBeneficiarios {

// --- Account panel.

// The layout word of an account type: "NACIONAL" (1), "UE" (2), "NOUE" (anything else:
// an unlisted country is laid out like another country and refused at saving).
QString PalabraTipoCuenta(int tipo);

// What CambiaTipoCuenta does when the panel's word changes from `actual` to `nuevo`:
// whether it clears the account boxes, and whether it then starts the IBAN box with the
// country code.
struct CambioTipo {
    bool limpiar = false;
    bool copiarPais = false;
};
CambioTipo DecidirCambioTipo(const QString &actual, const QString &nuevo, const QString &descCuenta,
                             const QString &codPais);

// The IBAN display's groups 2 to 6 (lblDatosIBAN1..5), from the boxes as typed.
QStringList GruposIBAN(const QString &entidad, const QString &oficina, const QString &dc, const QString &cuenta);
// The four national boxes hold the twenty digits (4, 4, 2 and 10 once trimmed).
bool CuentaCompleta(const QString &entidad, const QString &oficina, const QString &dc, const QString &cuenta);
// The first group (lblIBAN): filled only once the twenty digits are in. A national
// account gets "ES" and its check digits; any other type the head of a valid IBAN in the
// account box.
QString CabeceraIBAN(int tipo, const QString &entidad, const QString &oficina, const QString &dc,
                     const QString &cuenta, const QString &descCuenta);

// The account text the save compares with the stored ones: with the national boxes shown,
// the IBAN head and the four boxes; otherwise the account box; each piece trimmed.
QString ClaveCuenta(bool nacional, const QString &lblIBAN, const QString &entidad, const QString &oficina,
                    const QString &dc, const QString &cuenta, const QString &descCuenta);
// The account text as recorded: every blank removed.
QString SinBlancos(const QString &texto);

// --- Beneficiary fields.

// What a change of the postal code or of the beneficiary's country does to the province.
enum class Provincia { SinCambio, Cargar, Vaciar };
Provincia RefrescoProvincia(const QString &cp, const QString &paisBenef);

// True when the eight main beneficiary fields are all blank.
bool DatosVacios(const QStringList &campos);

// --- Buttons and closing.

struct BotonesAltaBaja {
    bool alta = false, baja = false, altaCuenta = false, bajaCuenta = false;
};
BotonesAltaBaja GestionaBotones(bool habilitar, bool hayPaises, bool altaCuentaAbierta, int filasBeneficiarios,
                                int filasCuentas);

// The close question is asked only with input pending, never while the application closes
// for inactivity.
bool PreguntarAlCerrar(bool aceptarHabilitado, long contadorInactividad, bool datosVacios);

// --- Saving.

// What the save does with the account: write it, ask before overwriting, or refuse a text
// the beneficiary already holds under another account. idRetenida is the IdCuenta under
// which the beneficiary holds the typed text (0: none), idMostrada the account shown.
enum class DecisionCuenta { Grabar, Preguntar, Duplicada };
DecisionCuenta DecidirCuenta(bool conBeneficiario, bool altaBeneficiario, bool altaCuenta, qint64 idRetenida,
                             qint64 idMostrada);

// The account row selected after a save.
int FilaCuentaTrasGrabar(bool altaBeneficiario, bool altaCuenta, bool cambioCuenta, int filasCuentas,
                         int filaActiva, int filaNotada);

// --- Texts built from pieces (a line break is a carriage return alone).
QString PreguntaModificarBeneficiario(const QString &codBen);
QString AvisoOficina(const QString &oficina);
QString PreguntaBajaBeneficiario(bool conOrdenes);
QString PreguntaBajaCuenta();
QString AvisoSinPaises();

// --- Key filters: the code the box takes (0: refused).
int FiltroClave(int tecla);                                  // txtCodBen
int FiltroNombre(int tecla);                                 // txtNombre, txtLocalidad
int FiltroProvincia(int tecla);                              // txtProvincia
int FiltroCodigoPostal(int tecla, const QString &paisBenef);  // txtCP
int FiltroPais(int tecla);                                   // txtCodPaisBenef, txtCodPais
int FiltroDigitos(FiltrosTeclado::EstadoTexto &estado, int tecla, int digitos);  // the national boxes
int FiltroCuentaTexto(int tecla);                            // txtDescCuenta
int FiltroSwift(int tecla);                                  // txtDirSwift

} // namespace ReglasBeneficiarios
