#pragma once
// Key filters of the text and combo boxes, as functions of the box's text, caret and
// selection and of the key: a filter returns the key the box should take (possibly
// changed, 0 to refuse it) and may rewrite the text or the caret itself. FiltroCaja and
// FiltroCombo put them on the widgets.
//
// Key codes are those of a key press: the character's code (the same as code page 1252
// for letters such as ñ 241 and Ñ 209), 8 Backspace, 13 Enter.
#include <QChar>
#include <QKeySequence>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace FiltrosTeclado {

constexpr int kRetroceso = 8;
constexpr int kIntro = 13;

// What a key sees of a box. selStart is the caret when nothing is selected, else the
// start of the selection (counted from 0).
struct EstadoTexto {
    QString texto;
    int selStart = 0;
    int selLength = 0;

    QString Seleccion() const { return texto.mid(selStart, selLength); }
    bool operator==(const EstadoTexto &) const = default;
};

// A line edit's state, and writing one back (the text only when it changed, so that an
// untouched box keeps its undo history and fires no change).
EstadoTexto LeerEstado(const QLineEdit *caja);
void EscribirEstado(QLineEdit *caja, const EstadoTexto &estado);

// A key event the box would type as text: printable, and not a Ctrl shortcut (Ctrl+Alt
// is AltGr on some keyboards and types).
bool EsCaracter(const QKeyEvent *evento);

// An entry of a line edit's standard context menu doing the standard key's action (the
// entries carry their key only in their text: "&Paste\tCtrl+V").
bool EsAccionEstandar(const QAction *accion, QKeySequence::StandardKey clave);

// The user's decimal symbol ("," under Spanish settings).
QChar SeparadorDecimal();

// What the box itself does with a key its filter let through: Backspace deletes the
// selection or the character before the caret, Enter and 0 change nothing, any other
// code replaces the selection and leaves the caret after it.
void AplicarTecla(EstadoTexto &estado, int tecla);

// Incremental search of a list: the text before the selection (the whole text when
// nothing is selected) plus the typed character is looked up, without regard to case, as
// the start of an item; the first such item becomes the text with its untyped rest
// selected. Only codes 32 to 127, ñ and Ñ search. Returns the item's index, or -1 when
// the state was left as it was. The key itself is always dropped.
int AutoCompletar(const QStringList &lista, EstadoTexto &estado, int tecla);

} // namespace FiltrosTeclado

namespace Globals {

// Digits, Enter and Backspace.
int ValidarTeclaNumerica(int tecla);
// Enter, Backspace and the codes 65 ("A") to 122 ("z"), which include "[", "_" and the
// others between the two alphabets; ñ, Ñ and accented letters are refused.
int ValidarTeclaLetra(int tecla);
// Everything but the digits, the apostrophe and the asterisk when each is asked to be
// refused.
int ValidarTeclaTexto(int tecla, bool blnSinNumeros, bool blnSinApostrofe = false,
                      bool blnSinAsterisco = false);
// Digits, Enter, Backspace and one decimal separator: "." and "," become the user's
// separator, which passes only while strTexto holds none.
int ValidarTeclaDecimal(int tecla, const QString &strTexto,
                        QChar separador = FiltrosTeclado::SeparadorDecimal());

// The amount box: at most intEnteros integer digits (one more for a leading "-") and
// intDecimales decimals (0: whole numbers, the account fields), one separator, the sign
// keys "-" (toggles) and "+" (removes) when blnSigno. Rewrites caja where the rules say
// so and leaves in tecla what the box should still take. With blnSuprimir the caller
// passes 8 for the Delete key and drops that key when the result is true (the filter
// did the deleting itself); otherwise the result is false.
bool blnValidarTeclaImporte(FiltrosTeclado::EstadoTexto &caja, int &tecla, int intEnteros,
                            int intDecimales, bool blnSigno, bool blnSuprimir,
                            QChar separador = FiltrosTeclado::SeparadorDecimal());
// The same on a line edit: its text, caret and selection are read and written back.
bool blnValidarTeclaImporte(QLineEdit *caja, int &tecla, int intEnteros, int intDecimales,
                            bool blnSigno, bool blnSuprimir);

// The incremental search on a combo box (made editable by FiltroCombo): selects the item
// found and highlights its untyped rest. The key is always set to 0; returns 0.
int AutoCompletarCombo(QComboBox *cbo, int &tecla);

} // namespace Globals

namespace Tools {
// Codes 48 to 57.
bool blnEsDigito(int tecla);
} // namespace Tools
