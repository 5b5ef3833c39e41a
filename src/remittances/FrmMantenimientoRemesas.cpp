/*
 * Runs the window that creates or edits one remittance. Mostrar sets PIdRemesa and the product
 * code on the single instance, and exec shows it. The load at show time (Cargar) either clears the
 * window for a new remittance or has CRemesasCtrl fill it, and each activation recomputes the
 * caption and whether the references frame is shown. mblnHayCambios records edits to the
 * description and decides whether closing asks first. Aceptar validates, confirms, stores through
 * CRemesasCtrl, passes a new id to the main window, closes, and then has the main window rebuild
 * its tree.
 */
#include "remittances/FrmMantenimientoRemesas.h"

#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/TextoSQL.h"
#include "core/Textos.h"
#include "core/ValoresSQL.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/Reloj.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/NombresRemesas.h"
#include "remittances/PrincipalRemesas.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>

using namespace VentanaBase;
namespace Nombres = NombresRemesas;

namespace {

using Detalle = FormaError::Detalle;
using TituloDe = FormaError::TituloDe;

// An error while loading the remittance: its number and description under text 10047.
const FormaError kErrorCarga{.detalle = Detalle::NumeroYDescripcion, .titulo = 10047};
// Any other error of the window, under its caption; the checks and the captions' load
// with the critical icon.
const FormaError kError{.detalle = Detalle::NumeroYDescripcion, .tituloDe = TituloDe::Ventana};
const FormaError kErrorCritico{.detalle = Detalle::NumeroYDescripcion, .icono = Dlg::Icono::Critico,
                               .tituloDe = TituloDe::Ventana};

// An information box for texto, captioned with text 10047.
void Aviso(QWidget *ventana, long texto)
{
    Dlg::MsgBox(LoadResString(texto), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10047), ventana);
}

} // namespace

FrmMantenimientoRemesas::FrmMantenimientoRemesas(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // No caption code here; Activar sets the title each time the window is shown or activated.
    Preparar(this, "FrmMantenimientoRemesas", nullptr, 7185, 2700);
    setModal(true);

    LblDescRemesa = Etiqueta(this, "LblDescRemesa", Codigo("0042"), {150, 120, 1335, 285});
    TxtDescRemesa = Caja(this, Nombres::TxtDescRemesa, {120, 420, 6885, 315}, 50);

    fraUnApunte = Panel(this, Nombres::fraUnApunte, {3240, 840, 3855, 1215});
    Etiqueta(fraUnApunte, "Label42", Fijo("Referencia 12"), {120, 165, 1575, 225});
    txtReferencia12 = Caja(fraUnApunte, Nombres::txtReferencia12, {2040, 120, 1695, 315}, 12);
    Etiqueta(fraUnApunte, "lblFactura", Fijo("Referencia 16"), {120, 720, 1815, 225});
    txtReferencia16 = Caja(fraUnApunte, Nombres::txtReferencia16, {2040, 675, 1695, 315}, 16);

    cmdXAceptar = Boton(this, "cmdXAceptar", Codigo("0001"), {3975, 2160, 1395, 420});
    cmdXCancelar = Boton(this, "cmdXCancelar", Codigo("0002"), {5625, 2175, 1395, 405});

    // What the window keeps out of sight: the keys, the product and the stored date.
    lblIdRemesa = Etiqueta(this, Nombres::lblIdRemesa, {}, {1710, 75, 525, 315});
    lblIdOperacion = Etiqueta(this, Nombres::lblIdOperacion, {}, {1080, 2160, 1215, 375});
    dtpFEmision = Control<QDateEdit>(this, Nombres::dtpFEmision, nullptr, {5520, 420, 1455, 330});
    lblFEmision = Etiqueta(this, "lblFEmision", Fijo("Fecha de Proceso"), {5520, 90, 1575, 255});
    // Hidden, yet they hold values CRemesasCtrl fills and reads by control name.
    for (QWidget *oculto : std::initializer_list<QWidget *>{lblIdRemesa, lblIdOperacion, dtpFEmision, lblFEmision})
        oculto->setVisible(false);

    // The filter counts keystrokes in the description as changes.
    TxtDescRemesa->installEventFilter(this);
    // A paste or a cut with the mouse changes the description as typing does.
    connect(TxtDescRemesa, &QLineEdit::textEdited, this, [this] { mblnHayCambios = true; });
    connect(cmdXAceptar, &QPushButton::clicked, this, &FrmMantenimientoRemesas::Aceptar);
    connect(cmdXCancelar, &QPushButton::clicked, this, &FrmMantenimientoRemesas::close);
    CargarAlMostrar(this, [this] { Cargar(); });
}

void FrmMantenimientoRemesas::Mostrar(qint64 PIdRemesa, const QString &strIdOperacion)
{
    QPointer<FrmMantenimientoRemesas> w = Ventanas::Obtener<FrmMantenimientoRemesas>();
    w->PIdRemesa = PIdRemesa;
    // An empty code leaves the label as it was, which on a freshly loaded instance is empty.
    if (!strIdOperacion.isEmpty())
        w->lblIdOperacion->setText(strIdOperacion);
    w->exec();
    // Closing unloads the window; the application may have unloaded it already.
    if (w && Ventanas::Buscar(staticMetaObject.className()) == w)
        Ventanas::Descargar<FrmMantenimientoRemesas>();
}

// Only a single digit from 1 to 8 maps, code c to entry c - 1: "4" gives "Nomina", while "0", "9"
// and "12" give an empty string.
QString FrmMantenimientoRemesas::strDescOperacion(const QString &strCodigo)
{
    static const char *const kNombres[] = {"Transferencia Nacional", "Transferencia Transfronteriza",
                                           "Transferencia Especial", "Nomina", "Cheque Nacional",
                                           "Cheque Transfronterizo", "Cheque Especial", "Pagaré"};
    bool ok = false;
    const int codigo = strCodigo.toInt(&ok);
    if (!ok || strCodigo.size() != 1 || codigo < 1 || codigo > 8)
        return {};
    return QString::fromUtf8(kNombres[codigo - 1]);
}

// ---------------------------------------------------------------- load

void FrmMantenimientoRemesas::Cargar()
{
    Globals::CentrarFormulario(this);
    // The remittance is loaded before the texts. The change flag is cleared afterwards, so values
    // set by code never count as the user's changes.
    CargaRemesa();
    try {
        Globals::CargarTextosFormulario(this);
    } catch (const std::exception &e) {
        MostrarError(this, e, kErrorCritico);
    }
    mblnHayCambios = false;
    QString formato = Globals::g.gstrFormatoFecha;
    // QDateEdit reads 'm' as minutes, so each lowercase m becomes the month letter M.
    dtpFEmision->setDisplayFormat(formato.replace(u'm', u'M'));
}

void FrmMantenimientoRemesas::CargaRemesa()
{
    try {
        // A new remittance: the fields are cleared, the id label reads "0" (which Aceptar takes as
        // new) and the date is today.
        if (PIdRemesa == 0) {
            Globals::LimpiarFormulario(this);
            lblIdRemesa->setText(QStringLiteral("0"));
            dtpFEmision->setDate(Reloj::Hoy());
        } else if (!CRemesasCtrl().GetRemesa(PIdRemesa, this)) {
            // Closed once the showing is over, not from inside it.
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        }
    } catch (const std::exception &e) {
        MostrarError(this, e, kErrorCarga);
    }
}

void FrmMantenimientoRemesas::showEvent(QShowEvent *e)
{
    // The caption and frame are set on every showing and, below, whenever the window becomes
    // active.
    QDialog::showEvent(e);
    Activar();
}

void FrmMantenimientoRemesas::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Activar();
}

// With code "5" the title becomes text 10047, then " - Cheque Nacional". With no code it is text
// 10047 alone, and the frame is shown.
void FrmMantenimientoRemesas::Activar()
{
    const QString codigo = lblIdOperacion->text();
    QString titulo = LoadResString(10047);
    if (!codigo.isEmpty())
        titulo += QStringLiteral(" - ") + strDescOperacion(codigo);
    setWindowTitle(titulo);
    // Cross-border and special products carry no references.
    static const QStringList kSinReferencias = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6"),
                                                QStringLiteral("7")};
    // Codes 2, 3, 6 and 7 hide the frame. Any other code, including an empty one, shows it.
    fraUnApunte->setVisible(!kSinReferencias.contains(codigo));
}

// ---------------------------------------------------------------- keys and closing

bool FrmMantenimientoRemesas::eventFilter(QObject *objeto, QEvent *e)
{
    // Any character typed into the description, Backspace and Delete mark it as changed.
    if (objeto == TxtDescRemesa && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if ((!k->text().isEmpty() && k->text().at(0).isPrint()) || k->key() == Qt::Key_Delete ||
            k->key() == Qt::Key_Backspace)
            mblnHayCambios = true;
    }
    // The key still reaches the description box.
    return QDialog::eventFilter(objeto, e);
}

void FrmMantenimientoRemesas::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

void FrmMantenimientoRemesas::closeEvent(QCloseEvent *e)
{
    const auto &g = Globals::g;
    // An inactivity close is one with the counter at -1 while a limit is set.
    const bool cierreInactividad = g.glngContadorInactividad == -1 && g.glngMinutosInactividad > 0;
    // The question is asked only when the close is neither an inactivity close nor one made by
    // code, the description was edited and it is not blank. Any answer but Yes keeps the window
    // open.
    if (!cierreInactividad && !Ventanas::CierrePorCodigo(this) && mblnHayCambios &&
        !TxtDescRemesa->text().trimmed().isEmpty() &&
        Dlg::MsgBox(LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, LoadResString(11202), this) !=
            Dlg::Respuesta::Si) {
        e->ignore();
        return;
    }
    e->accept();
}

// ---------------------------------------------------------------- saving

bool FrmMantenimientoRemesas::blnValidaDatos()
{
    const QString texto = TxtDescRemesa->text();
    // A description of only spaces is warned of, cleared and given the focus.
    if (texto.trimmed().isEmpty()) {
        Aviso(this, 10052);
        TxtDescRemesa->clear();
        TxtDescRemesa->setFocus();
        return false;
    }
    // Counted as the description once made safe for SQL text: each apostrophe twice.
    if (texto.size() + texto.count(u'\'') > 50) {
        Aviso(this, 10091);
        TxtDescRemesa->setFocus();
        return false;
    }
    return true;
}

void FrmMantenimientoRemesas::Aceptar()
{
    try {
        if (!blnValidaDatos())
            return;
    } catch (const std::exception &e) {
        MostrarError(this, e, kErrorCritico);
        return;
    }
    // Nothing is saved unless the user answers Yes.
    if (Dlg::MsgBox(LoadResString(10092) + u'\n' + LoadResString(10051), Dlg::Botones::SiNo, Dlg::Icono::Pregunta,
                    LoadResString(10047), this) != Dlg::Respuesta::Si)
        return;

    PrincipalRemesas::IPrincipal &principal = PrincipalRemesas::Actual();
    try {
        // An id label whose integer part is 0, as CargaRemesa sets for a new remittance, marks the
        // save as new.
        const bool nueva = Tools::dblParteEntera(lblIdRemesa->text(), QLocale().decimalPoint()) == 0;
        const qint64 id = CRemesasCtrl().UpdateRemesa(this);
        // The main window finds the new remittance by its id; the description as stored.
        if (nueva)
            principal.NuevaRemesa(id, ValoresSQL::Citado(TxtDescRemesa->text()));
    } catch (const std::exception &e) {
        MostrarError(this, e, kError);
        return;
    }
    // Cleared so that the close below asks nothing.
    mblnHayCambios = false;
    // yo becomes null if closing destroys the window, and the error box below then gets no parent.
    QPointer<FrmMantenimientoRemesas> yo(this);
    close();

    // The tree shows the new remittance or the new description, expanded as before.
    QCoreApplication::processEvents();
    try {
        // The expanded state is taken before the tree is reloaded and restored after it.
        principal.CompExpand();
        principal.LoadArbolRemesas(principal.tvwDatos());
        principal.ActivarExpand();
    } catch (const std::exception &e) {
        MostrarError(yo, e, kError);
    }
}
