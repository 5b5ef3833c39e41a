/*
 * Key filters written as pure functions on an EstadoTexto (text, selection start, selection
 * length), so they can run without a widget. LeerEstado and EscribirEstado connect them to a
 * QLineEdit: a wrapper reads the state, runs a filter that may rewrite the state and change the
 * key, and then writes the state back. AplicarTecla does what the box itself would do with the key
 * that is left. The Globals validators accept a key or refuse it with 0. blnValidarTeclaImporte
 * enforces the layout of an amount, and AutoCompletarCombo runs AutoCompletar on a combo's items.
 */
#include "core/FiltrosTeclado.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

// Kept as ints so they compare directly with key codes.
constexpr int kComa = u',';
constexpr int kPunto = u'.';
constexpr int kMenos = u'-';
constexpr int kMas = u'+';

bool EsDigito(int tecla) { return tecla >= u'0' && tecla <= u'9'; }

} // namespace

namespace FiltrosTeclado {

EstadoTexto LeerEstado(const QLineEdit *caja)
{
    EstadoTexto e;
    e.texto = caja->text();
    if (caja->hasSelectedText()) {
        e.selStart = caja->selectionStart();
        e.selLength = int(caja->selectedText().size());
    } else {
        // Without a selection selLength stays 0, so selStart is the caret.
        e.selStart = caja->cursorPosition();
    }
    return e;
}

void EscribirEstado(QLineEdit *caja, const EstadoTexto &estado)
{
    if (caja->text() != estado.texto)
        caja->setText(estado.texto);
    // The caret stays where the selection begins, as the filters count it.
    caja->setCursorPosition(estado.selStart + estado.selLength);
    if (estado.selLength > 0)
        caja->cursorBackward(true, estado.selLength);
}

bool EsCaracter(const QKeyEvent *k)
{
    const QString t = k->text();
    if (t.isEmpty())
        return false;
    // Keypad digits count like any other character.
    const auto m = k->modifiers() & ~Qt::KeypadModifier;
    if (m == Qt::ControlModifier || m == (Qt::ShiftModifier | Qt::ControlModifier)
        || (m & Qt::MetaModifier))
        return false;
    // isPrint is false for a surrogate, so a high surrogate counts only when its pair follows it.
    return t[0].isPrint() || (t[0].isHighSurrogate() && t.size() > 1);
}

bool EsAccionEstandar(const QAction *accion, QKeySequence::StandardKey clave)
{
    const QString texto = accion->text();
    // The key text follows the last tab; with no tab only the action's own shortcut can match.
    const qsizetype tab = texto.lastIndexOf(u'\t');
    const QString tecla = tab < 0 ? QString() : texto.mid(tab + 1);
    for (const QKeySequence &k : QKeySequence::keyBindings(clave))
        if (accion->shortcut() == k || (!tecla.isEmpty() && tecla == k.toString(QKeySequence::NativeText)))
            return true;
    return false;
}

QChar SeparadorDecimal()
{
    const QString s = QLocale().decimalPoint();
    // Falls back to "," when the locale gives no symbol.
    return s.isEmpty() ? QChar(u',') : s[0];
}

void AplicarTecla(EstadoTexto &e, int tecla)
{
    if (tecla == 0 || tecla == kIntro)
        return;
    if (tecla == kRetroceso) {
        if (e.selLength > 0) {
            e.texto.remove(e.selStart, e.selLength);
        } else if (e.selStart > 0) {
            // Backspace at caret 0 with no selection changes nothing.
            e.texto.remove(e.selStart - 1, 1);
            --e.selStart;
        }
        e.selLength = 0;
        return;
    }
    // The selection, or the empty span at the caret, becomes the one character. Example: "abc"
    // with selStart 1 and selLength 1, key "x" gives "axc" with the caret at 2.
    e.texto.replace(e.selStart, e.selLength, QString(QChar(char16_t(tecla))));
    ++e.selStart;
    e.selLength = 0;
}

int AutoCompletar(const QStringList &lista, EstadoTexto &estado, int tecla)
{
    if (!((tecla >= 32 && tecla <= 127) || tecla == 241 || tecla == 209))
        return -1;
    // A selection is the untyped rest from an earlier match, so only the text before it counts.
    // Example: "Madrid" with selStart 2 and selLength 4, key "d", gives the prefix "Mad"; against
    // {"Bilbao","Madrid"} it returns 1 with selStart 3 and selLength 3.
    const QString base = estado.selLength > 0 ? estado.texto.left(estado.selStart) : estado.texto;
    const QString prefijo = base + QChar(char16_t(tecla));
    for (int i = 0; i < lista.size(); ++i) {
        if (lista[i].startsWith(prefijo, Qt::CaseInsensitive)) {
            // The item's own text replaces what was typed, so the case shown is the item's.
            estado.texto = lista[i];
            estado.selStart = int(prefijo.size());
            estado.selLength = int(lista[i].size() - prefijo.size());
            return i;
        }
    }
    // With no match the state is left as it was.
    return -1;
}

} // namespace FiltrosTeclado

namespace Globals {

using FiltrosTeclado::EstadoTexto;
using FiltrosTeclado::kIntro;
using FiltrosTeclado::kRetroceso;

int ValidarTeclaNumerica(int tecla)
{
    // The whole condition picks between tecla and 0; 0 refuses the key.
    return EsDigito(tecla) || tecla == kIntro || tecla == kRetroceso ? tecla : 0;
}

int ValidarTeclaLetra(int tecla)
{
    return (tecla >= 65 && tecla <= 122) || tecla == kIntro || tecla == kRetroceso ? tecla : 0;
}

int ValidarTeclaTexto(int tecla, bool blnSinNumeros, bool blnSinApostrofe, bool blnSinAsterisco)
{
    // Enter and Backspace always pass, like any other code not refused here.
    if ((blnSinApostrofe && tecla == u'\'') || (blnSinAsterisco && tecla == u'*')
        || (blnSinNumeros && EsDigito(tecla)))
        return 0;
    return tecla;
}

int ValidarTeclaDecimal(int tecla, const QString &strTexto, QChar separador)
{
    if (tecla == kPunto || tecla == kComa)
        tecla = separador.unicode();
    if (EsDigito(tecla) || tecla == kIntro || tecla == kRetroceso)
        return tecla;
    // Example with ",": in "12,5" a typed "." becomes "," and is refused because the text already
    // holds one.
    if (tecla == separador.unicode() && !strTexto.contains(separador))
        return tecla;
    return 0;
}

bool blnValidarTeclaImporte(EstadoTexto &caja, int &tecla, int intEnteros, int intDecimales,
                            bool blnSigno, bool blnSuprimir, QChar separador)
{
    const int sep = separador.unicode();
    bool resultado = false;
    QString &texto = caja.texto;
    // Rewriting the text puts the caret at its start, where a pending key then goes.
    const auto reemplazar = [&caja](const QString &nuevo) {
        caja.texto = nuevo;
        caja.selStart = 0;
        caja.selLength = 0;
    };

    // A selection over the separator takes everything from its start to the end away.
    if (caja.selLength > 0) {
        const QString sel = caja.Seleccion();
        // Checks the literal "," as well as the locale separator.
        if (sel.contains(u',') || sel.contains(separador)) {
            texto.truncate(caja.selStart);
            caja.selLength = 0;
            if (blnSuprimir)
                resultado = true;
        }
    }

    if (blnSigno && tecla == kMenos) {
        // Example: "12" becomes "-12" and "-12" becomes "12"; either way the key is used up.
        reemplazar(texto.startsWith(u'-') ? texto.mid(1) : QStringLiteral("-") + texto);
        tecla = 0;
        return resultado;
    }
    if (blnSigno && tecla == kMas) {
        if (texto.startsWith(u'-'))
            reemplazar(texto.mid(1));
        tecla = 0;
        return resultado;
    }

    // From here on "," stands for the decimal key, whichever way it was typed.
    if (tecla == kPunto || tecla == sep)
        tecla = kComa;
    // Whole-number fields refuse the decimal key.
    if (intDecimales == 0 && tecla == kComa) {
        tecla = 0;
        return resultado;
    }
    // Enter is refused here as well.
    if (!EsDigito(tecla) && tecla != kRetroceso && tecla != kComa) {
        tecla = 0;
        return resultado;
    }

    // A leading "-" counts as one more integer character.
    const int enteros = intEnteros + (texto.startsWith(u'-') ? 1 : 0);
    // The decimal key cannot go past the room for integer digits.
    if (tecla == kComa && caja.selStart > enteros) {
        tecla = 0;
        return resultado;
    }

    // 1-based position of the separator, 0 when there is none. Example: "12,50" gives 3.
    int pos = int(texto.indexOf(u',')) + 1;
    if (pos == 0)
        pos = int(texto.indexOf(separador)) + 1;
    // A second separator is refused.
    if (tecla == kComa && pos != 0)
        tecla = 0;

    // The whole text is counted, whatever is selected.
    if (pos == 0) {
        // Example with intEnteros 3: in "123" a digit is refused, but the decimal key still
        // passes.
        if (tecla != kComa && tecla != kRetroceso && texto.size() >= enteros)
            tecla = 0;
    } else if (tecla != kRetroceso && texto.size() >= enteros + intDecimales + 1) {
        tecla = 0;
    }

    // Deleting the separator takes the decimals with it.
    if (tecla == kRetroceso && pos != 0) {
        // Example: "12,50" with the caret at 3 becomes "12" with the caret at 0, where the
        // Backspace still left in tecla deletes nothing when applied by AplicarTecla.
        if (!blnSuprimir && caja.selStart == pos) {
            reemplazar(texto.left(pos - 1));
            return resultado;
        }
        // With Delete passed as 8 and the caret just before the separator, the true result tells
        // the caller the deletion is done.
        if (blnSuprimir && caja.selStart == pos - 1) {
            reemplazar(texto.left(pos - 1));
            return true;
        }
    }

    QString parteEntera, parteDecimal;
    // Left empty for Backspace or when there is no separator, so the two checks below do not hold
    // the key back.
    if (tecla != kRetroceso && pos != 0) {
        parteEntera = texto.left(pos - 1);
        parteDecimal = texto.mid(pos);
    }

    // Example with intDecimales 2: in "12345" with the caret at 2, three characters would follow
    // the separator, so the key is refused.
    if (tecla == kComa && pos == 0 && texto.size() - (caja.selStart + caja.selLength) > intDecimales)
        tecla = 0;
    // The integer part is full and the caret is inside it.
    if (pos != 0 && parteEntera.size() == enteros && caja.selStart <= pos - 1)
        tecla = 0;
    // The decimals are full and the caret is among them.
    if (intDecimales > 0 && pos != 0 && parteDecimal.size() == intDecimales && caja.selStart > pos - 1)
        tecla = 0;

    if (tecla == kComa && caja.selStart == 0) {
        // Example: "50" with the caret at 0 becomes "0,50" with the caret at 2. With a selection
        // starting at 0, the whole text becomes "0,".
        texto = QStringLiteral("0") + separador + (caja.selLength == 0 ? texto : QString());
        caja.selStart = 2;
        caja.selLength = 0;
        tecla = 0;
    }
    // What the box then types is the user's own separator.
    if (tecla == kComa)
        tecla = sep;

    // Typing goes after a leading sign.
    if (tecla != kRetroceso && texto.contains(u'-') && caja.selStart == 0) {
        caja.selStart = 1;
        caja.selLength = 0;
    }
    return resultado;
}

bool blnValidarTeclaImporte(QLineEdit *caja, int &tecla, int intEnteros, int intDecimales,
                            bool blnSigno, bool blnSuprimir)
{
    const EstadoTexto antes = FiltrosTeclado::LeerEstado(caja);
    EstadoTexto estado = antes;
    const bool r = blnValidarTeclaImporte(estado, tecla, intEnteros, intDecimales, blnSigno, blnSuprimir);
    // Writes back only when the filter changed something.
    if (!(estado == antes))
        FiltrosTeclado::EscribirEstado(caja, estado);
    return r;
}

int AutoCompletarCombo(QComboBox *cbo, int &tecla)
{
    QStringList lista;
    for (int i = 0; i < cbo->count(); ++i)
        lista << cbo->itemText(i);
    QLineEdit *edicion = cbo->lineEdit();
    EstadoTexto estado;
    if (edicion) {
        estado = FiltrosTeclado::LeerEstado(edicion);
    } else {
        // With no line edit the whole current text is the search base, because the caret is put at
        // its end.
        estado.texto = cbo->currentText();
        estado.selStart = int(estado.texto.size());
    }
    const int indice = FiltrosTeclado::AutoCompletar(lista, estado, tecla);
    if (indice >= 0) {
        cbo->setCurrentIndex(indice);
        if (edicion)
            FiltrosTeclado::EscribirEstado(edicion, estado);
    }
    // The key is always dropped, whether or not an item was found.
    tecla = 0;
    return 0;
}

} // namespace Globals

namespace Tools {

bool blnEsDigito(int tecla) { return EsDigito(tecla); }

} // namespace Tools
