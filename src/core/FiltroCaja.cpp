/*
 * Puts a per-box key filter on a QLineEdit and routes each way text enters the box through it.
 * eventFilter turns typed characters, composed text, Backspace and Enter into calls to Teclear,
 * which reads the box state with LeerEstado, lets the Filtro rewrite it, writes it back and acts
 * on the key returned. Pastes from the keyboard, the context menu and the middle button go to
 * Pegar, which applies blnPegar's all-or-nothing rule. The FiltrosTeclado::Instalar overloads
 * build the Filtro and Suprimir functions from the Globals validators and the Opciones.
 */
#include "core/FiltroCaja.h"

#include "core/EntradaTexto.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>

using FiltrosTeclado::EstadoTexto;
using FiltrosTeclado::kIntro;
using FiltrosTeclado::kRetroceso;

namespace {

// Shift is not counted, so Shift+Backspace still goes through the filter as Backspace.
bool SinModificadores(const QKeyEvent *k)
{
    return (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

} // namespace

FiltroCaja::FiltroCaja(QLineEdit *caja, Filtro filtro, Suprimir suprimir)
    : QObject(caja), mCaja(caja), mFiltro(std::move(filtro)), mSuprimir(std::move(suprimir))
{
    // An earlier FiltroCaja child of the box is deleted, so only the newest filter acts.
    for (FiltroCaja *otro : caja->findChildren<FiltroCaja *>(Qt::FindDirectChildrenOnly))
        if (otro != this)
            delete otro;
    // Drops are refused at the widget, so no dropped text can bypass the filter.
    caja->setAcceptDrops(false);
    caja->installEventFilter(this);
    // Its pastes follow the box's own rule (below), after the application's.
    EntradaTexto::FiltroPropio(caja);
}

bool FiltroCaja::blnPegar(EstadoTexto &estado, const QString &pegado, const Filtro &filtro)
{
    // Only trailing CR and LF are stripped: "123\r\n" becomes "123", while line ends inside the
    // text reach the filter like any other character.
    QString texto = pegado;
    while (texto.endsWith(u'\n') || texto.endsWith(u'\r'))
        texto.chop(1);
    // Works on a copy, so a refused paste leaves estado exactly as it was.
    EstadoTexto e = estado;
    e.texto.remove(e.selStart, e.selLength);
    e.selLength = 0;
    for (const QChar c : texto) {
        const EstadoTexto antes = e;
        // A 0 after the filter changed the state counts as taken (the filter did the work itself);
        // only a 0 that leaves the state equal refuses the paste.
        const int r = filtro(e, c.unicode());
        // Dropped without any effect: the character was refused, and so is the paste.
        if (r == 0 && e == antes)
            return false;
        FiltrosTeclado::AplicarTecla(e, r);
    }
    estado = e;
    return true;
}

bool FiltroCaja::eventFilter(QObject *objeto, QEvent *evento)
{
    // Events for other objects, and every event while the box is read-only, pass untouched.
    if (objeto != mCaja || mCaja->isReadOnly())
        return false;
    switch (evento->type()) {
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        // Paste is checked before any other key, so the shortcut never reaches the box's own
        // paste.
        if (k->matches(QKeySequence::Paste)) {
            Pegar(QGuiApplication::clipboard()->text());
            return true;
        }
        // Any state change made by Suprimir is written first; when it returns false the box still
        // handles Delete itself.
        if (k->key() == Qt::Key_Delete && mSuprimir && SinModificadores(k)) {
            const EstadoTexto antes = FiltrosTeclado::LeerEstado(mCaja);
            EstadoTexto e = antes;
            const bool borrado = mSuprimir(e);
            if (!(e == antes))
                FiltrosTeclado::EscribirEstado(mCaja, e);
            return borrado;
        }
        if (k->key() == Qt::Key_Backspace && SinModificadores(k))
            return Teclear(evento, kRetroceso);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && SinModificadores(k))
            return Teclear(evento, kIntro);
        // Keys without a character, such as Tab and the arrows, return false and reach the box
        // unchanged.
        if (!FiltrosTeclado::EsCaracter(k))
            return false;
        const QString t = k->text();
        if (t.size() == 1)
            return Teclear(evento, t[0].unicode());
        // A key carrying several characters is fed one at a time without the event, so Teclear
        // inserts each accepted one itself and the event is swallowed.
        for (const QChar c : t)
            Teclear(nullptr, c.unicode());
        return true;
    }
    case QEvent::ContextMenu: {
        // The standard menu, with its Paste going through the filter.
        auto *cm = static_cast<QContextMenuEvent *>(evento);
        // exec blocks until the menu closes; the QPointer keeps the delete from touching a menu
        // already destroyed meanwhile.
        QMenu *menu = mCaja->createStandardContextMenu();
        for (QAction *a : menu->actions()) {
            if (FiltrosTeclado::EsAccionEstandar(a, QKeySequence::Paste)) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                connect(a, &QAction::triggered, this, [this] { Pegar(QGuiApplication::clipboard()->text()); });
            }
        }
        QPointer<QMenu> guardia(menu);
        menu->exec(cm->globalPos());
        delete guardia;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(evento);
        QClipboard *portapapeles = QGuiApplication::clipboard();
        // Any selection is cleared first so the pasted text is inserted at the cursor instead of
        // replacing it.
        if (m->button() == Qt::MiddleButton && portapapeles->supportsSelection()) {
            mCaja->deselect();
            Pegar(portapapeles->text(QClipboard::Selection));
            return true;
        }
        return false;
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(evento);
        // An event with no committed text, pure pre-edit, goes to the box as it is.
        if (im->commitString().isEmpty())
            return false;
        // Composed characters are typed keys like any other.
        const QString confirmado = im->commitString();
        QInputMethodEvent resto(im->preeditString(), im->attributes());
        // Handlers of teclaFiltrada may delete the box; the QPointer stops further work when that
        // happens.
        QPointer<QLineEdit> caja(mCaja);
        for (const QChar c : confirmado)
            if (caja)
                Teclear(nullptr, c.unicode());
        // The pre-edit part is sent only after the committed characters were typed, and only when
        // there is something in it.
        if (caja && (!resto.preeditString().isEmpty() || !resto.attributes().isEmpty()))
            QCoreApplication::sendEvent(caja, &resto);
        return true;
    }
    default:
        return false;
    }
}

// Returns whether the event is consumed. Example with a filter that returns 'A' for 'a': the
// result differs from the key, so 'A' is inserted by hand and the 'a' event is swallowed; had it
// returned 'a', the event would go on and the box would type it itself.
bool FiltroCaja::Teclear(QEvent *evento, int tecla)
{
    QPointer<QLineEdit> caja(mCaja);
    const EstadoTexto antes = FiltrosTeclado::LeerEstado(mCaja);
    EstadoTexto e = antes;
    const int resultado = mFiltro(e, tecla);
    // The state is written back only when it changed, so cursor and selection are otherwise left
    // alone.
    if (!(e == antes))
        FiltrosTeclado::EscribirEstado(mCaja, e);
    // Emitted before the key takes effect, for refused keys too.
    Q_EMIT teclaFiltrada(tecla, resultado);
    if (!caja)
        return true;
    if (resultado == 0) {
        // Nothing happens in the box; the window still sees the key.
        if (evento)
            evento->ignore();
        return true;
    }
    // Without an event (several characters, pasted or composed), even an unchanged key must be
    // inserted here.
    if (evento && resultado == tecla)
        return false;
    // kIntro inserts nothing: whatever the filter did with it is already in the written state.
    if (resultado == kRetroceso)
        caja->backspace();
    else if (resultado != kIntro)
        caja->insert(QString(QChar(char16_t(resultado))));
    return true;
}

void FiltroCaja::Pegar(const QString &pegado)
{
    // What code page 1252 lacks is dropped first, as from every text box.
    const QString texto = EntradaTexto::Tecleado(pegado);
    EstadoTexto e = FiltrosTeclado::LeerEstado(mCaja);
    // mPegado, when set, receives text already cleaned to 1252, and textoPegado comes only when
    // the whole paste was taken.
    if (blnPegar(e, mPegado ? mPegado(texto) : texto, mFiltro)) {
        FiltrosTeclado::EscribirEstado(mCaja, e);
        Q_EMIT textoPegado();
    }
}

namespace FiltrosTeclado {

FiltroCaja *Instalar(QLineEdit *caja, Tipo tipo, const Opciones &o)
{
    switch (tipo) {
    case Tipo::Numerica:
        // Numerica, Letra and Texto decide from the key alone; Decimal also passes the box's
        // current text.
        return Instalar(caja, [](EstadoTexto &, int k) { return Globals::ValidarTeclaNumerica(k); });
    case Tipo::Letra:
        return Instalar(caja, [](EstadoTexto &, int k) { return Globals::ValidarTeclaLetra(k); });
    case Tipo::Texto:
        return Instalar(caja, [o](EstadoTexto &, int k) {
            return Globals::ValidarTeclaTexto(k, o.sinNumeros, o.sinApostrofe, o.sinAsterisco);
        });
    case Tipo::Decimal:
        return Instalar(caja, [](EstadoTexto &e, int k) { return Globals::ValidarTeclaDecimal(k, e.texto); });
    case Tipo::Importe: {
        FiltroCaja::Suprimir suprimir;
        if (o.suprimir)
            suprimir = [o](EstadoTexto &e) {
                int k = kRetroceso;
                return Globals::blnValidarTeclaImporte(e, k, o.enteros, o.decimales, o.signo, true);
            };
        // blnValidarTeclaImporte may change k through its reference; its boolean result is not
        // used and the possibly changed k is the key the box takes.
        return Instalar(caja, [o](EstadoTexto &e, int k) {
            Globals::blnValidarTeclaImporte(e, k, o.enteros, o.decimales, o.signo, false);
            return k;
        }, suprimir);
    }
    }
    // Reached only for a value outside the enum; no filter is installed then.
    return nullptr;
}

FiltroCaja *Instalar(QLineEdit *caja, FiltroCaja::Filtro filtro, FiltroCaja::Suprimir suprimir)
{
    return new FiltroCaja(caja, std::move(filtro), std::move(suprimir));
}

QString SinSeparadorMiles(const QString &pegado, const QLocale &locale)
{
    const QString miles = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    // With no separator, or one equal to the decimal point, grouping cannot be told apart, so the
    // text passes unchanged.
    if (miles.isEmpty() || miles == decimal)
        return pegado;
    // Only a well-formed grouping ("1.234", "-12.345.678,5", "+1.234%"): "1.5" stays as
    // it is, and its "." is then taken as the decimal separator like a typed one.
    const QRegularExpression agrupado(
        QStringLiteral(R"(^\s*[+-]?\d{1,3}(?:%1\d{3})+(?:%2\d*)?%?\s*$)")
            .arg(QRegularExpression::escape(miles), QRegularExpression::escape(decimal)));
    if (!agrupado.match(pegado).hasMatch())
        return pegado;
    // Example under es_ES: " -12.345.678,5 " matches, is trimmed to "-12.345.678,5" and loses its
    // separators, giving "-12345678,5".
    QString limpio = pegado.trimmed();
    limpio.remove(miles);
    return limpio;
}

} // namespace FiltrosTeclado
