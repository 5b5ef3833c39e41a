// FrmMantenimientoOrdenes: the controls of the one design, and the layout that turns it
// into the screen of one kind (hidden, moved, shortened, captioned, preset), applied once
// per opening on the design positions.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "orderentry/CajaVarias.h"
#include "orderentry/DisenoOrdenes.h"
#include "orderentry/PantallasOrdenes.h"
#include "platform/DTPicker.h"
#include "platform/vaSpread.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

using namespace VentanaBase;
using DisenoOrdenes::Tipo;

namespace {

QFont ConNegrita(QFont f, bool negrita)
{
    f.setBold(negrita);
    return f;
}

// Captions are drawn at the top of their labels, as the design's labels draw them.
QLabel *EtiquetaDiseno(QWidget *padre, const DisenoOrdenes::Control &d)
{
    Qt::Alignment alineacion = Qt::AlignTop | Qt::AlignLeft;
    if (d.marcas & DisenoOrdenes::Centrado)
        alineacion = Qt::AlignTop | Qt::AlignHCenter;
    if (d.marcas & DisenoOrdenes::Borde)
        alineacion = Qt::AlignVCenter | Qt::AlignLeft;
    QLabel *l = Etiqueta(padre, d.nombre, {d.tag, d.texto}, {d.x, d.y, d.ancho, d.alto}, alineacion);
    if (d.marcas & DisenoOrdenes::Borde)
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (d.marcas & DisenoOrdenes::Subrayado) {
        QFont f = l->font();
        f.setUnderline(true);
        l->setFont(f);
    }
    if (d.marcas & DisenoOrdenes::Resaltado) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::Highlight));
        l->setPalette(p);
    }
    return l;
}

QTabWidget *Pestanas(QWidget *padre, const DisenoOrdenes::Control &d)
{
    auto *t = Control<QTabWidget>(padre, d.nombre, d.tag, {d.x, d.y, d.ancho, d.alto});
    t->addTab(new QWidget(t), QString());
    // Drawn behind the controls; neither the strip nor its tab is reached with Tab.
    t->setFocusPolicy(Qt::NoFocus);
    t->tabBar()->setFocusPolicy(Qt::NoFocus);
    return t;
}

} // namespace

FrmMantenimientoOrdenes::FrmMantenimientoOrdenes(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmMantenimientoOrdenes", nullptr, PantallasOrdenes::kAnchoVentana,
             PantallasOrdenes::kAltoVentana);
    setWindowTitle(QStringLiteral("Documento de Pago"));
    setModal(true);
    Construir();
    InstalarReglas();
    Conectar();
    // The load runs once, when the opener has set the members and shows the window.
    CargarAlMostrar(this, [this] { Cargar(); });
    // Each opening starts afresh from its load.
    Ventanas::DescargarAlTerminar(this);
    VistaPreviaTeclas(this, [this](QKeyEvent *k) { return TeclaVentana(k); });
}

void FrmMantenimientoOrdenes::Construir()
{
    for (const DisenoOrdenes::Control &d : DisenoOrdenes::Controles()) {
        QWidget *padre = d.padre ? mControles.value(QString::fromLatin1(d.padre)) : this;
        const Twips pos{d.x, d.y, d.ancho, d.alto};
        QWidget *w = nullptr;
        switch (d.tipo) {
        case Tipo::Panel:
            w = VentanaBase::Panel(padre, d.nombre, pos);
            break;
        case Tipo::Pestanas:
            w = Pestanas(padre, d);
            break;
        case Tipo::Marco:
            w = VentanaBase::Marco(padre, d.nombre, {d.tag, d.texto}, pos);
            break;
        case Tipo::Etiqueta:
            w = EtiquetaDiseno(padre, d);
            break;
        case Tipo::Caja: {
            QLineEdit *e = VentanaBase::Caja(padre, d.nombre, pos, d.longitud);
            if (d.marcas & DisenoOrdenes::Derecha)
                e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = e;
            break;
        }
        case Tipo::CajaVarias: {
            auto *c = VentanaBase::Control<CajaVarias>(padre, d.nombre, d.tag, pos);
            c->setMaxLength(d.longitud);
            w = c;
            break;
        }
        case Tipo::Boton:
            w = VentanaBase::Boton(padre, d.nombre, {d.tag, d.texto}, pos);
            break;
        case Tipo::BotonImagen: {
            QPushButton *b = VentanaBase::Boton(padre, d.nombre, {}, pos);
            b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
            b->setToolTip(QString::fromUtf8(d.texto));
            w = b;
            break;
        }
        case Tipo::Opcion:
            w = VentanaBase::Opcion(padre, d.nombre, {d.tag, d.texto}, pos);
            break;
        case Tipo::Fecha:
            w = VentanaBase::Control<DTPicker>(padre, d.nombre, d.tag, pos);
            break;
        case Tipo::Rejilla:
            w = VentanaBase::Rejilla(padre, d.nombre, pos, 1);
            break;
        }
        if (d.marcas & DisenoOrdenes::Negrita) {
            w->setFont(ConNegrita(w->font(), true));
            // What a bold frame holds keeps the window's font.
            for (QWidget *hijo : w->findChildren<QWidget *>())
                hijo->setFont(ConNegrita(hijo->font(), false));
        }
        if (d.marcas & DisenoOrdenes::Oculto)
            w->hide();
        mControles.insert(QString::fromLatin1(d.nombre), w);
    }
    // Children of the bold frames made after the frames themselves.
    for (const char *marco : {"fraBeneficiario", "fraOrden"})
        for (QWidget *hijo : C(marco)->findChildren<QWidget *>())
            hijo->setFont(ConNegrita(hijo->font(), false));

    // The chooser's lists: code, name, address and the hidden id of each beneficiary;
    // the account as the list shows it and its hidden id.
    auto *beneficiarios = static_cast<vaSpread *>(C("sprBeneficiarios"));
    beneficiarios->SetMaxCols(4);
    const char *const cabeceras[] = {"0010", "0016", "0017"};
    const double anchos[] = {12.62, 20.5, 25.12};
    for (int c = 1; c <= 3; ++c) {
        beneficiarios->SetText(c, 0, QString::fromLatin1(cabeceras[c - 1]));
        beneficiarios->SetColWidth(c, anchos[c - 1]);
    }
    beneficiarios->SetColHidden(4, true);
    // Codes, names and addresses are read whole (the list scrolls sideways).
    for (int c = 1; c <= 3; ++c)
        beneficiarios->SetAjusteDatos(c, true);
    auto *cuentas = static_cast<vaSpread *>(C("sprCuentas"));
    cuentas->SetMaxCols(2);
    cuentas->SetText(1, 0, QStringLiteral("Cuentas"));
    cuentas->SetColWidth(1, 27.62);
    cuentas->SetText(2, 0, QStringLiteral("Id Cuenta"));
    cuentas->SetColHidden(2, true);
    cuentas->SetAjusteDatos(1, true);
    for (vaSpread *g : {beneficiarios, cuentas}) {
        g->SetColHidden(0, true);
        g->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);
        g->SetLock(-1, -1, true);
    }
}

// ---------------------------------------------------------------- layout

void FrmMantenimientoOrdenes::ConfiguraPantalla(int pantalla)
{
    using PantallasOrdenes::Accion;
    for (const PantallasOrdenes::Paso &p : PantallasOrdenes::Pasos(pantalla, mstrTransNom)) {
        const bool ventana = qstrcmp(p.control, PantallasOrdenes::kVentana) == 0;
        QWidget *w = ventana ? this : C(p.control);
        const int px = Px(int(p.valor));
        switch (p.accion) {
        case Accion::Ocultar:
            w->hide();
            break;
        case Accion::Mostrar:
            w->setVisible(true);
            break;
        case Accion::Izquierda:
            w->move(px, w->y());
            break;
        case Accion::Arriba:
            w->move(w->x(), px);
            break;
        case Accion::Alto:
            if (ventana)
                setFixedSize(width(), px);
            else
                w->resize(w->width(), px);
            break;
        case Accion::Ancho:
            w->resize(px, w->height());
            break;
        case Accion::Texto: {
            const QString texto = QString::fromUtf8(p.texto);
            if (auto *t = qobject_cast<QTabWidget *>(w))
                t->setTabText(0, texto);
            else if (auto *e = qobject_cast<QLineEdit *>(w))
                e->setText(texto);
            else
                static_cast<QLabel *>(w)->setText(texto);
            break;
        }
        case Accion::Longitud:
            static_cast<QLineEdit *>(w)->setMaxLength(int(p.valor));
            break;
        case Accion::Seleccionar:
            FijarOpcion(p.control, true);
            break;
        case Accion::SinTabulador:
            w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
            break;
        case Accion::Desbloquear:
            static_cast<QLineEdit *>(w)->setReadOnly(false);
            break;
        case Accion::Habilitar:
            w->setEnabled(true);
            break;
        case Accion::AnchoColumna:
            static_cast<vaSpread *>(w)->SetColWidth(p.columna, p.valor);
            break;
        }
    }
    OrdenTabulacion(pantalla);
}

// The kind's tab positions first, then every other control in design order.
void FrmMantenimientoOrdenes::OrdenTabulacion(int pantalla)
{
    QList<QWidget *> orden;
    for (const char *n : PantallasOrdenes::OrdenTabulacion(pantalla))
        orden.append(C(n));
    for (const DisenoOrdenes::Control &d : DisenoOrdenes::Controles()) {
        QWidget *w = C(d.nombre);
        if (w->focusPolicy() != Qt::NoFocus && !orden.contains(w))
            orden.append(w);
    }
    for (qsizetype i = 1; i < orden.size(); ++i)
        setTabOrder(orden[i - 1], orden[i]);
}

void FrmMantenimientoOrdenes::AjustarTextos()
{
    for (QWidget *w : findChildren<QWidget *>())
        Ajustar(w);
    // The bold "(*)" marks lie over the plain "(*)" of their captions, as the design
    // draws them.
    for (const auto &[rotulo, marca] : {std::pair{"lblReferencia12", "Label7"}, std::pair{"lblReferencia16", "Label8"},
                                        std::pair{"lblAclaracion", "Label6"}}) {
        QLabel *r = Etiqueta(rotulo), *m = Etiqueta(marca);
        const qsizetype donde = r->text().indexOf(u"(*)");
        if (donde < 0)
            continue;
        m->setAutoFillBackground(true);
        m->setGeometry(r->x() + r->fontMetrics().horizontalAdvance(r->text().left(donde)), r->y(),
                       m->sizeHint().width(), qMax(r->height(), m->sizeHint().height()));
        m->raise();
    }
}

// A caption that its control would cut: the control grows (a taller caption upward,
// where the design leaves room above the box it names, never above its container's top);
// a label moves left when it would leave its container. A button or an option keeps its
// place in its row, and its text is made smaller when the container ends too soon.
void FrmMantenimientoOrdenes::Ajustar(QWidget *w)
{
    const auto necesita = [w]() -> QSize {
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text().isEmpty() ? QSize() : l->sizeHint();
        if (auto *b = qobject_cast<QPushButton *>(w)) {
            if (b->text().isEmpty())
                return {};
            const QFontMetrics fm = b->fontMetrics();
            return {fm.horizontalAdvance(QString(b->text()).remove(u'&')) + 8, fm.height() + 4};
        }
        if (qobject_cast<QRadioButton *>(w) || qobject_cast<QDateEdit *>(w))
            return w->sizeHint();
        return {};
    };
    QSize n = necesita();
    if (n.isEmpty() || !w->parentWidget())
        return;
    // Inside the container's border: a frame's line must not cross a caption's last letter.
    const QRect dentro = w->parentWidget()->contentsRect();
    const int anchoPadre = dentro.right() + 1;
    const int cabe = qobject_cast<QLabel *>(w) ? anchoPadre - dentro.left() : anchoPadre - w->x();
    while (n.width() > cabe && w->font().pointSizeF() > 6) {
        QFont f = w->font();
        f.setPointSizeF(f.pointSizeF() - 0.5);
        w->setFont(f);
        n = necesita();
    }
    const int ancho = qMax(w->width(), n.width()), alto = qMax(w->height(), n.height());
    if (ancho == w->width() && alto == w->height())
        return;
    const int x = w->x() + ancho > anchoPadre ? qMax(dentro.left(), anchoPadre - ancho) : w->x();
    const int y = qMax(0, w->y() - (alto - w->height()));
    w->setGeometry(x, y, ancho, alto);
}

// ---------------------------------------------------------------- controls by name

QWidget *FrmMantenimientoOrdenes::C(const char *nombre) const
{
    QWidget *w = mControles.value(QString::fromLatin1(nombre));
    Q_ASSERT_X(w, "FrmMantenimientoOrdenes", nombre);
    return w;
}

QLineEdit *FrmMantenimientoOrdenes::Caja(const char *nombre) const { return static_cast<QLineEdit *>(C(nombre)); }

QLabel *FrmMantenimientoOrdenes::Etiqueta(const char *nombre) const { return static_cast<QLabel *>(C(nombre)); }

QRadioButton *FrmMantenimientoOrdenes::Opcion(const char *nombre) const
{
    return static_cast<QRadioButton *>(C(nombre));
}

vaSpread *FrmMantenimientoOrdenes::Rejilla(const char *nombre) const { return static_cast<vaSpread *>(C(nombre)); }

QString FrmMantenimientoOrdenes::TextoCaja(const char *nombre) const { return Caja(nombre)->text(); }

void FrmMantenimientoOrdenes::FijarOpcion(const char *nombre, bool marcada)
{
    QRadioButton *o = Opcion(nombre);
    if (marcada) {
        o->setChecked(true);
        return;
    }
    o->setAutoExclusive(false);
    o->setChecked(false);
    o->setAutoExclusive(true);
}
