#pragma once
// Puts a key filter on a line edit. Characters, Backspace and Enter typed into the box go
// through the filter; Tab, Esc, the arrows and shortcuts do not. A refused key does
// nothing in the box and goes on to the window (so Enter and Esc keep working there).
//
// Pasted text (Ctrl+V, Shift+Insert, the context menu, the middle button) passes the
// same filter one character at a time, after the selection it replaces is removed; when
// the filter drops any character the paste is refused whole and the box stays as it was,
// since half an amount or account taken silently is worse than none. Dropping text on
// the box is not allowed.
#include "core/FiltrosTeclado.h"

#include <QLocale>
#include <QObject>

#include <functional>

class QEvent;
class QLineEdit;

class FiltroCaja : public QObject {
    Q_OBJECT
public:
    // Returns the key the box should take (0: refused); may rewrite the state.
    using Filtro = std::function<int(FiltrosTeclado::EstadoTexto &estado, int tecla)>;
    // The Delete key: true when the function deleted itself and the key is to be dropped.
    using Suprimir = std::function<bool(FiltrosTeclado::EstadoTexto &estado)>;
    // Rewrites a pasted text as a whole before it passes the filter key by key.
    using Pegado = std::function<QString(const QString &pegado)>;

    // Owned by the box; a second filter on the same box replaces the first.
    FiltroCaja(QLineEdit *caja, Filtro filtro, Suprimir suprimir = {});

    // The paste rule on a state, without a widget: true and the new state when every
    // character was taken, false and the state untouched otherwise. A trailing line end
    // of the pasted text is ignored.
    static bool blnPegar(FiltrosTeclado::EstadoTexto &estado, const QString &pegado,
                         const Filtro &filtro);

    // A box whose pasted text means something as a whole (an amount copied with its
    // thousands separators) reads it first; typed keys are not affected.
    void FijarPegado(Pegado pegado) { mPegado = std::move(pegado); }

Q_SIGNALS:
    // After each filtered key: the key typed and what the filter left (0: refused).
    void teclaFiltrada(int tecla, int resultado);
    // After pasted text was taken (every character passed the filter).
    void textoPegado();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool Teclear(QEvent *evento, int tecla);
    void Pegar(const QString &texto);

    QLineEdit *mCaja;
    Filtro mFiltro;
    Suprimir mSuprimir;
    Pegado mPegado;
};

namespace FiltrosTeclado {

enum class Tipo { Numerica, Letra, Texto, Decimal, Importe };

struct Opciones {
    // Texto
    bool sinNumeros = false;
    bool sinApostrofe = false;
    bool sinAsterisco = false;
    // Importe: integer digits, decimals, sign keys, Delete handled by the filter.
    int enteros = 10;
    int decimales = 2;
    bool signo = false;
    bool suprimir = false;
};

// The filters of this module on a line edit: ValidarTeclaNumerica, ValidarTeclaLetra,
// ValidarTeclaTexto, ValidarTeclaDecimal (with the box's text) or blnValidarTeclaImporte.
FiltroCaja *Instalar(QLineEdit *caja, Tipo tipo, const Opciones &opciones = {});
// Any other rule, for windows whose boxes add their own steps around these filters.
FiltroCaja *Instalar(QLineEdit *caja, FiltroCaja::Filtro filtro, FiltroCaja::Suprimir suprimir = {});

// A pasted amount written with the locale's thousands separators, without them
// ("+1.234" gives "+1234" under es_ES); any other text unchanged. For FijarPegado.
QString SinSeparadorMiles(const QString &pegado, const QLocale &locale = QLocale());

} // namespace FiltrosTeclado
