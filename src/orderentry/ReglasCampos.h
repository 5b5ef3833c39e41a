#pragma once
// The field rules of the order entry window as functions of plain values: what a key
// typed into one of its boxes becomes and what it does to the order, how the amount and
// the statistical code are shown, which account type a country code gives, what a change
// of account type empties, and the IBAN display of a national account. The window calls
// them from its events; the tests call them without a window.
#include "core/FiltrosTeclado.h"

#include <QLocale>
#include <QString>

#include <array>
#include <functional>

namespace ReglasCampos {

// What a key does to the order: nothing, only enables Aceptar, or marks the order as
// changed (which enables Aceptar too).
enum class Reaccion { Ninguna, Habilitar, Marcar };

// What the boxes' rules need to know of the window.
struct Contexto {
    int pantalla = 0;            // screen kind 1 to 7
    QString paisBeneficiario;    // text of txtCodPaisBenef
};

struct Tecla {
    int tecla = 0;               // the key the box takes (0: refused)
    Reaccion reaccion = Reaccion::Ninguna;
};

// The key rule of the box of that name; the text, caret and selection may be rewritten
// (the amount's sign keys). A box without a rule of its own takes every key and marks.
Tecla Filtrar(const QString &caja, FiltrosTeclado::EstadoTexto &estado, int tecla, const Contexto &ctx);

// The amount box's Delete key, after it has marked: true when the rule deleted text
// itself and the key is to be dropped.
bool SuprimirImporte(FiltrosTeclado::EstadoTexto &estado, int pantalla);

// Negative amounts are entered only on the national cheque and promissory note screens.
bool ImporteConSigno(int pantalla);

// The single key rules.
int Mayusculas(int tecla);          // A-Z in upper case, everything else as typed
int TextoCuenta(int tecla);         // Backspace, letters in upper case, digits
int CodigoPais(int tecla);          // codes 65 to 122, Enter and Backspace; upper case
int DigitosCuenta(FiltrosTeclado::EstadoTexto &estado, int tecla, int digitos);
int CodigoPostal(int tecla, const QString &paisBeneficiario);
int CodigoEstadistico(const QString &texto, int tecla);

// The amount as edited ("#0.#0": no grouping, two decimals) and as shown otherwise
// ("#,##0.00"), both in the locale; an unreadable amount counts as zero. The edit form
// of an empty box stays empty.
QString ImporteAlEntrar(const QString &texto, const QLocale &locale = QLocale());
QString ImporteAlSalir(const QString &texto, const QLocale &locale = QLocale());

// The statistical code without its dots, and with a dot after the 2nd and the 4th
// character whatever its length ("1234" gives "12.34.").
QString SinPuntos(const QString &texto);
QString ConPuntos(const QString &texto);

// Account type of the window's country box: an empty code is national on screen kind 1
// and other on the rest; a code the countries table lacks is other, "ES" included;
// otherwise the account-type rule of its first two characters.
int TipoCuenta(const QString &txtCodPais, int pantalla, const std::function<bool(const QString &)> &existePais,
               const std::function<int(const QString &)> &tipoRegla);

// The type texts of lblTipoCuenta, by type 1 to 3.
QString TextoTipo(int tipo);

// What a change of account type from the caption O to the type T does to the account.
struct CambioTipo {
    bool vaciar = false;          // empty the account boxes
    bool prerrellenar = false;    // write the country code into the IBAN box
    bool operator==(const CambioTipo &) const = default;
};
CambioTipo DecidirCambioTipo(const QString &anterior, const QString &nuevo, const QString &txtDescCuenta,
                             const QString &txtCodPais);

// The IBAN display from the four national boxes as they stand: the head waits for a
// complete account (4, 4, 2 and 10 characters after trimming) and is "ES" with its check
// digits when the country is national, else the head of a valid IBAN in txtDescCuenta;
// the five groups always follow the texts, partial ones included.
struct DatosIBAN {
    QString iban;
    std::array<QString, 5> grupos;
};
DatosIBAN CalcularDatosIBAN(const QString &entidad, const QString &oficina, const QString &dc,
                            const QString &cuenta, const QString &txtDescCuenta,
                            const std::function<bool()> &paisNacional);

} // namespace ReglasCampos
