// FrmMantenimientoOrdenes: what each box does with the keys typed into it, its change
// (the look-ups and the account section), its formats on entering and leaving, and the
// change tracking of boxes, options and date pickers.
//
// Writes by code raise the same change handlers as typing, at once and nested; while the
// window fills itself (mblnCargando) a change does not count as the user's.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/FiltroCaja.h"
#include "core/NumeroLocale.h"
#include "core/VentanaBase.h"
#include "orderentry/CajaVarias.h"
#include "platform/DTPicker.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using ReglasCampos::Reaccion;

namespace {

// The one-line boxes of the order screen, each with its key rule.
const char *const kCajas[] = {
    "txtCodBen",     "txtNombre",  "txtPlaza",  "txtCP",   "txtProvincia",   "txtLocalidad",    "txtTelefono",
    "txtEmail",      "txtIdentificacion",       "txtCodPaisBenef", "txtCodPais", "txtEntidad", "txtOficina",
    "txtDC",         "txtCuenta",  "txtDescCuenta",       "txtDirSwift",     "txtImporte",      "txtReferencia12",
    "txtReferencia16", "txtCodEstadistico",     "txtPaisIE",
};
const char *const kCajasVarias[] = {"txtObservaciones", "txtConceptoIE"};

// Boxes whose change only counts as the user's edit.
const char *const kCambioSimple[] = {
    "txtCodBen", "txtNombre",       "txtPlaza",        "txtProvincia",     "txtLocalidad",  "txtEmail",
    "txtIdentificacion", "txtDescCuenta", "txtDirSwift", "txtReferencia12", "txtReferencia16",
};

const char *const kOpciones[] = {"optOrdenante",  "optBeneficiario", "optComxOrdeBene", "optMercancias",
                                 "optNoMercancias", "optSi",         "optNo"};

// Boxes that react to entering and leaving them.
bool ConFoco(const QObject *o)
{
    const QString n = o->objectName();
    return n == u"txtCodBen" || n == u"txtImporte" || n == u"txtCodEstadistico";
}

// A key that types into a box: a character, Backspace or Enter.
bool Teclea(const QKeyEvent *k)
{
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!mods && (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
        return true;
    return FiltrosTeclado::EsCaracter(k);
}

// The user's own moves of the focus, not the window losing or regaining it (a message
// box, a popup, another window).
bool FocoPropio(const QFocusEvent *f)
{
    return f->reason() != Qt::ActiveWindowFocusReason && f->reason() != Qt::PopupFocusReason;
}

} // namespace

ReglasCampos::Contexto FrmMantenimientoOrdenes::Contexto() const
{
    return {mintPantalla, TextoCaja("txtCodPaisBenef")};
}

void FrmMantenimientoOrdenes::InstalarReglas()
{
    for (const char *nombre : kCajas) {
        QLineEdit *caja = Caja(nombre);
        const QString n = QString::fromLatin1(nombre);
        FiltroCaja::Suprimir suprimir;
        if (n == u"txtImporte")
            suprimir = [this](FiltrosTeclado::EstadoTexto &e) { return ReglasCampos::SuprimirImporte(e, mintPantalla); };
        auto *filtro = FiltrosTeclado::Instalar(
            caja,
            [this, n](FiltrosTeclado::EstadoTexto &e, int tecla) {
                const ReglasCampos::Tecla r = ReglasCampos::Filtrar(n, e, tecla, Contexto());
                mReaccion = r.reaccion;
                return r.tecla;
            },
            suprimir);
        // Only typed keys react; a paste runs the same rule but reacts through its change.
        connect(filtro, &FiltroCaja::teclaFiltrada, this, [this, n](int, int) {
            if (n == u"txtCodBen")
                mblnMostrarSelBeneficiario = true;
            Reaccionar(mReaccion);
            mReaccion = Reaccion::Ninguna;
        });
        // After the filter, so that this filter sees Delete first.
        caja->installEventFilter(this);
    }
    for (const char *nombre : kCajasVarias)
        C(nombre)->installEventFilter(this);
}

void FrmMantenimientoOrdenes::Conectar()
{
    const auto protegido = [this](auto f) {
        return [this, f] {
            // A look-up that fails is told here; the change goes on.
            try {
                f();
            } catch (const std::exception &e) {
                VentanaBase::MostrarError(this, e, {.titulo = 10057});
            }
        };
    };
    for (const char *n : kCambioSimple)
        connect(Caja(n), &QLineEdit::textChanged, this, [this] { Cambio(); });
    for (const char *n : kCajasVarias)
        connect(static_cast<CajaVarias *>(C(n)), &QTextEdit::textChanged, this, [this] { Cambio(); });

    connect(Caja("txtCP"), &QLineEdit::textChanged, this, protegido([this] {
                CambioPostal();
                Cambio();
            }));
    connect(Caja("txtTelefono"), &QLineEdit::textChanged, this, [this](const QString &t) {
        if (!mblnCargando && NumeroLocale::Leer(NumeroLocale::RecortarEspacios(t), QLocale()).has_value())
            Marcar();
    });
    connect(Caja("txtCodPaisBenef"), &QLineEdit::textChanged, this, protegido([this] {
                CambioPais("txtCodPaisBenef", "lblDescPaisBenef");
                Cambio();
            }));
    connect(Caja("txtCodPais"), &QLineEdit::textChanged, this, protegido([this] {
                CambioPais("txtCodPais", "lblDescPaisBeneficiario");
                ConfiguraPantallaCuenta();
                Cambio();
            }));
    connect(Caja("txtPaisIE"), &QLineEdit::textChanged, this, protegido([this] {
                CambioPais("txtPaisIE", "lblDescPaisIE");
                Cambio();
            }));
    connect(Caja("txtEntidad"), &QLineEdit::textChanged, this, protegido([this] {
                Cambio();
                RellenaDatosIBAN();
                // The office picker lists the bank's own offices only.
                C("cmdSelOficina")->setVisible(NumeroLocale::RecortarEspacios(TextoCaja("txtEntidad")) == u"0999");
            }));
    for (const char *n : {"txtOficina", "txtDC", "txtCuenta"})
        connect(Caja(n), &QLineEdit::textChanged, this, protegido([this] {
                    Cambio();
                    RellenaDatosIBAN();
                }));

    for (const char *n : kOpciones)
        connect(Opcion(n), &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                Cambio();
        });
    for (const char *n : {"dtpFechaPago", "dtpFechaVtoFactura"}) {
        auto *fecha = static_cast<DTPicker *>(C(n));
        connect(fecha, &DTPicker::Change, this, [this] { Cambio(); });
        connect(fecha, &DTPicker::KeyDown, this, [this](int tecla) {
            if (tecla == Qt::Key_Delete)
                Marcar();
        });
        connect(fecha, &DTPicker::KeyPress, this, [this] { Marcar(); });
    }

    connect(static_cast<QPushButton *>(C("cmdxCancelar")), &QPushButton::clicked, this, &QWidget::close);
    ConectarEleccion();
}

// ---------------------------------------------------------------- reactions

void FrmMantenimientoOrdenes::Cambio()
{
    if (!mblnCargando)
        Marcar();
}

void FrmMantenimientoOrdenes::Reaccionar(Reaccion r)
{
    if (r == Reaccion::Marcar)
        Marcar();
    else if (r == Reaccion::Habilitar)
        HabilitarAceptar();
}

void FrmMantenimientoOrdenes::CambioPais(const char *caja, const char *descripcion)
{
    Etiqueta(descripcion)->setText(CBeneficiariosCtrl().strGetDescPais(NumeroLocale::RecortarEspacios(TextoCaja(caja))));
}

// A Spanish postal code names its province by its first two digits.
void FrmMantenimientoOrdenes::CambioPostal()
{
    if (NumeroLocale::RecortarEspacios(TextoCaja("txtCodPaisBenef")) != u"ES")
        return;
    const QString cp = TextoCaja("txtCP");
    Caja("txtProvincia")->setText(cp.size() < 2 ? QString() : CBeneficiariosCtrl().strGetProvincia(cp.left(2)));
}

void FrmMantenimientoOrdenes::AlEntrar(QWidget *w)
{
    auto *caja = static_cast<QLineEdit *>(w);
    const QString n = caja->objectName();
    if (n == u"txtCodBen") {
        caja->deselect();
        caja->end(false);
    } else if (n == u"txtImporte") {
        if (!caja->text().isEmpty())
            caja->setText(ReglasCampos::ImporteAlEntrar(caja->text()));
    } else if (n == u"txtCodEstadistico") {
        caja->setText(ReglasCampos::SinPuntos(caja->text()));
    }
}

// Leaving txtCodBen looks the typed code up (the beneficiary chooser's work).
void FrmMantenimientoOrdenes::AlSalir(QWidget *w)
{
    auto *caja = static_cast<QLineEdit *>(w);
    const QString n = caja->objectName();
    if (n == u"txtCodBen")
        BuscarCodigoTecleado();
    else if (n == u"txtImporte")
        caja->setText(ReglasCampos::ImporteAlSalir(caja->text()));
    else if (n == u"txtCodEstadistico")
        caja->setText(ReglasCampos::ConPuntos(caja->text()));
}

bool FrmMantenimientoOrdenes::eventFilter(QObject *objeto, QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        const auto *k = static_cast<QKeyEvent *>(e);
        const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        // Delete marks the order in every box, empty or not, before the box acts.
        if (k->key() == Qt::Key_Delete && !mods)
            Marcar();
        // The boxes of several lines take every key and mark.
        else if (qobject_cast<CajaVarias *>(objeto) && Teclea(k))
            Marcar();
        break;
    }
    case QEvent::FocusIn:
        if (ConFoco(objeto) && FocoPropio(static_cast<QFocusEvent *>(e))) {
            // The box takes the focus its own way first (a Tab selects all), then the
            // window sets the caret and the edit form.
            objeto->event(e);
            AlEntrar(static_cast<QWidget *>(objeto));
            return true;
        }
        break;
    case QEvent::FocusOut:
        if (ConFoco(objeto) && FocoPropio(static_cast<QFocusEvent *>(e)))
            AlSalir(static_cast<QWidget *>(objeto));
        // Leaving the chooser's Cancel button goes to the search box, or back to the
        // button while the search box is disabled.
        if (objeto->objectName() == u"cmdxCancelarEleccion" && FocoPropio(static_cast<QFocusEvent *>(e)) &&
            EleccionAbierta() && C("tabListaBeneficiario")->isVisible())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (C("tabListaBeneficiario")->isVisible())
                        C(C("txtBuscar")->isEnabled() ? "txtBuscar" : "cmdxCancelarEleccion")->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objeto, e);
}
