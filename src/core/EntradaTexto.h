#pragma once
// What a user may put into a text box, for every text box of the application: only
// characters that code page 1252 holds, as the original ANSI boxes took, typed, pasted,
// dropped or composed. A character the page lacks ("Ł", "ź", an emoji) is refused
// without a word; the rest of what was typed or pasted goes in. Text written by code
// (data loaded from the database) is never touched: the payment file's writer keeps its
// "?" rule for what is already stored.
//
// One filter on the application does it, so a window gets it by existing: every
// QLineEdit (editable drop-downs, date boxes and grid cell editors included), QTextEdit
// and QPlainTextEdit that is not read-only. It is installed at start-up and by the first
// window built (VentanaBase::Preparar); Instalar may be called any number of times.
//
// A box of several lines that stands for a one-line field (the remarks) is marked with
// UnaLinea: Enter types nothing into it, and a line break pasted or dropped becomes one
// blank, any other control character a blank. A one-line box always pastes that way.
#include <QString>

class QWidget;

namespace EntradaTexto {

void Instalar();

// What a box takes of typed or composed text.
QString Tecleado(const QString &texto);
// What a box takes of pasted or dropped text; unaLinea for one-line fields.
QString Pegado(const QString &texto, bool unaLinea);

void UnaLinea(QWidget *caja);
bool EsUnaLinea(const QWidget *caja);
// A box that filters its own pastes and drops (through its insertFromMimeData) with
// Pegado: the application's filter then leaves them to it.
void FiltroPropio(QWidget *caja);

} // namespace EntradaTexto
