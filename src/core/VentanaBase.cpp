/*
 * Builds every window from the same parts: each control goes through Control (name, "Tag"
 * property, place by Px), and the captioned kinds then set their fixed text. Two helper objects
 * are children of the window and die with it. FiltroTeclas watches the window and each of its
 * widgets, later ones included, to preview keys. CargaAlMostrar waits for the first Show, runs the
 * load and deletes itself. Errors become a text and a title by FormaError for Dlg::MsgBox, and the
 * closing rule asks that box only when neither code nor the process end started the close.
 */
#include "core/VentanaBase.h"

#include "core/EntradaTexto.h"
#include "core/ErrorApp.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "platform/Proceso.h"
#include "platform/vaSpread.h"

#include <QApplication>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace VentanaBase {
namespace {

// The key filter of one window, whose parent is that window. As the event filter of the window and
// of every widget in it, it sees each KeyPress before the widget handles it. mEvento and mReceptor
// remember the last key let through, so the copies passed up to parents can be told apart.
class FiltroTeclas : public QObject {
public:
    FiltroTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> m)
        : QObject(ventana), mVentana(ventana), mManejador(std::move(m))
    {
        Vigilar(ventana);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        switch (ev->type()) {
        case QEvent::ChildAdded:
            // ChildAdded reaches the filter because it watches the parent; the new widget and its
            // children get the filter too, so a control built after VistaPreviaTeclas still has
            // its keys previewed.
            if (auto *w = qobject_cast<QWidget *>(static_cast<QChildEvent *>(ev)->child()))
                Vigilar(w);
            break;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
            // A new key is on its way: whatever KeyPress comes next is a new one, even
            // if it reuses the memory of the last.
            if (DeLaVentana(obj))
                mEvento = nullptr;
            break;
        case QEvent::KeyPress: {
            if (!DeLaVentana(obj) || QApplication::activePopupWidget())
                break;
            if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != mVentana)
                break;
            // A key that a control ignored travels up to its parents as the same event:
            // the handler sees it once, at the control that received it first.
            auto *w = static_cast<QWidget *>(obj);
            // Example: Enter in a box that ignores it comes first with obj = box, so the handler
            // runs and leaves mEvento = ev, mReceptor = box. Qt then sends the same ev to the
            // box's frame, an ancestor of the box, so propagado is true and the handler is not
            // called again.
            const bool propagado = ev == mEvento && mReceptor && mReceptor != w && w->isAncestorOf(mReceptor);
            mEvento = ev;
            mReceptor = w;
            if (!propagado)
                return mManejador(static_cast<QKeyEvent *>(ev));
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // The object is one of the window's own controls (or the window), not a part of
    // another window such as a message box or the list of a drop-down.
    bool DeLaVentana(QObject *obj) const
    {
        auto *w = qobject_cast<QWidget *>(obj);
        return w && w->window() == mVentana;
    }
    void Vigilar(QWidget *w)
    {
        w->installEventFilter(this);
        for (QWidget *hijo : w->findChildren<QWidget *>())
            hijo->installEventFilter(this);
    }

    QWidget *mVentana;
    std::function<bool(QKeyEvent *)> mManejador;
    const QEvent *mEvento = nullptr;
    // A guarded pointer: a receiver destroyed since reads as null, and the next key is never
    // counted as its copy.
    QPointer<QWidget> mReceptor;
};

// Runs the load at the first Show event, then leaves.
class CargaAlMostrar : public QObject {
public:
    // If the window is destroyed before it is ever shown, this child goes with it and the load
    // never runs.
    CargaAlMostrar(QWidget *ventana, std::function<void()> carga) : QObject(ventana), mCarga(std::move(carga))
    {
        ventana->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        // The filter comes off and the load moves to a local before it runs, so a second Show
        // raised during the load finds nothing to run. deleteLater, not delete, because this
        // object is still inside its own eventFilter.
        if (ev->type() == QEvent::Show && obj == parent()) {
            obj->removeEventFilter(this);
            const auto carga = std::move(mCarga);
            deleteLater();
            carga();
        }
        return false;
    }

private:
    std::function<void()> mCarga;
};

template <class W>
W *ConRotulo(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos)
{
    W *w = Control<W>(padre, nombre, rotulo.tag, pos);
    if (rotulo.texto)
        w->setText(QString::fromUtf8(rotulo.texto));
    return w;
}

// Example: an ErrorApp numbered 3022 with description "X" gives "3022 X" under NumeroYDescripcion.
// A plain std::exception gives "-1 " and its what() there, and a leading space before its text
// under OrigenYDescripcion.
QString Detalle(const std::exception &e, FormaError::Detalle detalle)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    const QString descripcion = app ? app->descripcion : QString::fromLocal8Bit(e.what());
    switch (detalle) {
    case FormaError::Detalle::NumeroYDescripcion:
        return QString::number(app ? app->numero : -1) + u' ' + descripcion;
    case FormaError::Detalle::OrigenYDescripcion:
        return (app ? app->origen : QString()) + u' ' + descripcion;
    case FormaError::Detalle::Descripcion:
        break;
    }
    return descripcion;
}

} // namespace

// Example: 4800 by 3600 twips gives a fixed 320 by 240 pixels; a zero or negative dimension leaves
// the size as it is.
void Preparar(QWidget *ventana, const char *nombre, const char *tag, int anchoTwips, int altoTwips)
{
    // Wherever the window is built (the program, a test, a benchmark), its text boxes take
    // only what code page 1252 holds.
    EntradaTexto::Instalar();
    ventana->setObjectName(QString::fromLatin1(nombre));
    if (tag)
        ventana->setProperty("Tag", QString::fromLatin1(tag));
    if (anchoTwips > 0 && altoTwips > 0)
        ventana->setFixedSize(Px(anchoTwips), Px(altoTwips));
}

// AjustarAPantalla finds the scroll area again by its name "areaHoja" as a direct child of the
// window. The sheet belongs to the area, and the window starts at the sheet's size until
// AjustarAPantalla sets it.
QWidget *Hoja(QWidget *ventana, int anchoTwips, int altoTwips)
{
    auto *area = new QScrollArea(ventana);
    area->setObjectName(QStringLiteral("areaHoja"));
    area->setFrameShape(QFrame::NoFrame);
    // Only the controls take the focus, in their own order; a control that gets it is
    // scrolled into view.
    area->setFocusPolicy(Qt::NoFocus);
    auto *hoja = new QWidget;
    hoja->setFixedSize(Px(anchoTwips), Px(altoTwips));
    area->setWidget(hoja);
    auto *marco = new QVBoxLayout(ventana);
    marco->setContentsMargins(0, 0, 0, 0);
    marco->addWidget(area);
    ventana->setFixedSize(hoja->size());
    return hoja;
}

QSize TamanoEnPantalla(QSize diseno, QSize libre, QSize marco)
{
    // Example: with a design of 1024x768, a free area of 1280x700 and a frame of 10x40, the room
    // is 1270x660 and the result 1024x660, so only the height scrolls. expandedTo keeps at least
    // 1x1 when the frame is larger than the free area.
    return diseno.boundedTo((libre - marco).expandedTo(QSize(1, 1)));
}

void AjustarAPantalla(QWidget *ventana)
{
    const auto *area = ventana->findChild<QScrollArea *>(QStringLiteral("areaHoja"), Qt::FindDirectChildrenOnly);
    const QScreen *pantalla = ventana->screen() ? ventana->screen() : QApplication::primaryScreen();
    if (!area || !area->widget() || !pantalla)
        return;
    // The frame is known once a window has shown; before that, that of the window over
    // which it opens, or the usual title bar and borders.
    QSize marco(10, 40);
    // The frame is the frame geometry less the client size, which differ only once the window has
    // been decorated. The window itself is tried first, then the top window of its parent.
    for (const QWidget *w : {ventana, ventana->parentWidget() ? ventana->parentWidget()->window() : nullptr})
        if (w && w->isVisible() && w->frameGeometry().size() != w->size()) {
            marco = w->frameGeometry().size() - w->size();
            break;
        }
    ventana->setFixedSize(TamanoEnPantalla(area->widget()->size(), pantalla->availableGeometry().size(), marco));
}

void Colocar(QWidget *control, Twips pos) { control->setGeometry(Px(pos.x), Px(pos.y), Px(pos.ancho), Px(pos.alto)); }

QPushButton *Boton(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos)
{
    auto *b = ConRotulo<QPushButton>(padre, nombre, rotulo, pos);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLabel *Etiqueta(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos, Qt::Alignment alineacion)
{
    auto *l = ConRotulo<QLabel>(padre, nombre, rotulo, pos);
    l->setAlignment(alineacion);
    return l;
}

QLineEdit *Caja(QWidget *padre, const char *nombre, Twips pos, int longitudMaxima)
{
    auto *e = Control<QLineEdit>(padre, nombre, nullptr, pos);
    if (longitudMaxima > 0)
        e->setMaxLength(longitudMaxima);
    return e;
}

QLineEdit *CajaCampo(QWidget *padre, const char *nombre, int longitudMaxima, int x, int y, int ancho)
{
    return Caja(padre, nombre, {x, y, ancho, kAltoCaja}, longitudMaxima);
}

QLabel *TituloCampo(QWidget *padre, const char *nombre, Rotulo rotulo, int x, int y, int ancho)
{
    // The caption's 240 twips give 16 pixels, and bottom alignment keeps its text next to the box
    // under it.
    return Etiqueta(padre, nombre, rotulo, {x, y, ancho, kAltoEtiqueta}, Qt::AlignLeft | Qt::AlignBottom);
}

QLineEdit *CajaClave(QWidget *padre, const char *nombre, Twips pos, int longitudMaxima)
{
    QLineEdit *e = Caja(padre, nombre, pos, longitudMaxima);
    e->setEchoMode(QLineEdit::Password);
    MascaraAsterisco(e);
    return e;
}

void MascaraAsterisco(QLineEdit *caja)
{
    // The property takes the character's code, 42 being "*"; this style sheet replaces any the box
    // had before.
    caja->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

QCheckBox *Casilla(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos)
{
    return ConRotulo<QCheckBox>(padre, nombre, rotulo, pos);
}

QRadioButton *Opcion(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos)
{
    return ConRotulo<QRadioButton>(padre, nombre, rotulo, pos);
}

QComboBox *Combo(QWidget *padre, const char *nombre, Twips pos, bool editable)
{
    auto *c = Control<QComboBox>(padre, nombre, nullptr, pos);
    c->setEditable(editable);
    return c;
}

QGroupBox *Marco(QWidget *padre, const char *nombre, Rotulo rotulo, Twips pos)
{
    auto *g = Control<QGroupBox>(padre, nombre, rotulo.tag, pos);
    if (rotulo.texto)
        g->setTitle(QString::fromUtf8(rotulo.texto));
    return g;
}

QFrame *Panel(QWidget *padre, const char *nombre, Twips pos)
{
    auto *f = Control<QFrame>(padre, nombre, nullptr, pos);
    f->setFrameShape(QFrame::NoFrame);
    return f;
}

QFrame *Linea(QWidget *padre, const char *nombre, Twips pos)
{
    auto *f = Control<QFrame>(padre, nombre, nullptr, pos);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

vaSpread *Rejilla(QWidget *padre, const char *nombre, Twips pos, int columnas)
{
    auto *g = Control<vaSpread>(padre, nombre, nullptr, pos);
    g->SetMaxCols(columnas);
    g->SetMaxRows(0);
    return g;
}

void VistaPreviaTeclas(QWidget *ventana, std::function<bool(QKeyEvent *)> manejador)
{
    // The filter is a child of the window and goes with it. A second call adds a second filter,
    // and Qt runs the one installed last first.
    new FiltroTeclas(ventana, std::move(manejador));
}

void VistaPreviaTeclas(QWidget *ventana)
{
    // The window is captured as a raw pointer because the lambda lives in the filter, the window's
    // child. Only Esc returns true and is swallowed; every other key reaches its control after
    // TeclaFormulario.
    VistaPreviaTeclas(ventana, [ventana](QKeyEvent *e) {
        Globals::TeclaFormulario(e->key(), ventana);
        return e->key() == Qt::Key_Escape;
    });
}

void CargarAlMostrar(QWidget *ventana, std::function<void()> carga)
{
    new CargaAlMostrar(ventana, std::move(carga));
}

void MostrarError(QWidget *ventana, const std::exception &e, const FormaError &forma)
{
    QString texto = Detalle(e, forma.detalle);
    if (forma.cabecera)
        texto = LoadResString(forma.cabecera) + u'\n' + texto;
    QString titulo;
    // A numbered title wins, then tituloDe decides. Aplicacion, Ventana without a window, or
    // Origen with an error other than ErrorApp leaves the title empty.
    if (forma.titulo) {
        titulo = LoadResString(forma.titulo);
    } else if (forma.tituloDe == FormaError::TituloDe::Origen) {
        const auto *app = dynamic_cast<const ErrorApp *>(&e);
        titulo = app ? app->origen : QString();
    } else if (forma.tituloDe == FormaError::TituloDe::Ventana && ventana) {
        titulo = ventana->windowTitle();
    }
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, forma.icono, titulo, ventana);
}

bool ConfirmarSalida(QWidget *ventana, long titulo)
{
    return Dlg::MsgBox(LoadResString(10676), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, LoadResString(titulo), ventana) ==
           Dlg::Respuesta::Si;
}

Cierre ReglaCierre(QWidget *ventana, bool saliendo, long titulo)
{
    if (saliendo || Ventanas::CierrePorCodigo(ventana) || Proceso::Terminado())
        return Cierre::SinPregunta;
    return ConfirmarSalida(ventana, titulo) ? Cierre::Confirmado : Cierre::Rechazado;
}

} // namespace VentanaBase
