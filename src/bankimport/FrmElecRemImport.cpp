/*
 * A modal question with three options about a remittance. Preguntar unloads any earlier instance,
 * takes a fresh one from the window registry, writes the remittance message into LblRemesa and
 * runs exec. Aceptar stores "1", "2" or "3" for the checked option in strEleccion and hides the
 * window, which ends exec. Preguntar then reads strEleccion and unloads the window if the registry
 * still holds it. An event filter on CmdAceptar lets Enter press it and keeps Space from pressing
 * it.
 */
#include "bankimport/FrmElecRemImport.h"

#include "bankimport/EleccionRemesa.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace VentanaBase;

FrmElecRemImport::FrmElecRemImport(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmElecRemImport", "1351", 5610, 3120);
    setModal(true);

    auto *marco = Marco(this, "Frame1", Rotulo{}, {120, 60, 5370, 930});
    auto *imagen = Etiqueta(marco, "Picture1", Rotulo{}, {120, 210, 540, 540}, Qt::AlignCenter);
    // The platform's question icon, drawn at 32×32 pixels and centred in its 540-twip square.
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    LblRemesa = Etiqueta(marco, "LblRemesa", Rotulo{}, {780, 150, 4470, 660});
    LblRemesa->setWordWrap(true);

    auto *eleccion = Marco(this, "FraEleccion", Rotulo{}, {120, 1080, 5370, 1350});
    const char *const tags[] = {"1348", "1349", "1350"};
    for (int i = 0; i < 3; ++i) {
        // The three options share the name "OptAccion" and differ only by their "Index" property
        // (0, 1, 2). Each sits 375 twips below the last, at y 210, 585 and 960.
        OptAccion[i] = Opcion(eleccion, "OptAccion", Codigo(tags[i]), {240, 210 + 375 * i, 4980, 300});
        OptAccion[i]->setProperty("Index", i);
    }
    // With the first option checked from the start, an Aceptar with no change answers "1".
    OptAccion[0]->setChecked(true);

    CmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {4275, 2580, 1215, 375});
    // The filter lets eventFilter see this button's key events before the button does.
    CmdAceptar->installEventFilter(this);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmElecRemImport::Aceptar);

    // The texts localised so far stay when one fails; the window opens all the same.
    try {
        Globals::CargarTextosFormulario(this);
    } catch (const std::exception &e) {
        MostrarError(this, e,
                     {.detalle = FormaError::Detalle::NumeroYDescripcion, .icono = Dlg::Icono::Critico,
                      .tituloDe = FormaError::TituloDe::Ventana});
    }
    Globals::CentrarFormulario(this);
}

QString FrmElecRemImport::Preguntar(const QString &strRemesa)
{
    // A window left by an earlier question never answers this one.
    Ventanas::Descargar<FrmElecRemImport>();
    // QPointer turns null if the window is deleted during exec, and the check after exec relies on
    // that.
    QPointer<FrmElecRemImport> w = Ventanas::Obtener<FrmElecRemImport>();
    w->LblRemesa->setText(EleccionRemesa::Mensaje(strRemesa));
    w->exec();
    if (!w)
        return {};
    const QString respuesta = w->strEleccion;
    // The window is unloaded only if the registry still holds this same window. A newer one
    // registered during exec is left alone.
    if (Ventanas::Buscar(staticMetaObject.className()) == w)
        Ventanas::Descargar<FrmElecRemImport>();
    return respuesta;
}

void FrmElecRemImport::Aceptar()
{
    // If no option were checked, strEleccion would keep its earlier value, which is empty on a
    // fresh window.
    if (OptAccion[0]->isChecked())
        strEleccion = QStringLiteral("1");
    else if (OptAccion[1]->isChecked())
        strEleccion = QStringLiteral("2");
    else if (OptAccion[2]->isChecked())
        strEleccion = QStringLiteral("3");
    // Hiding a dialog that is in exec ends its event loop, so Preguntar goes on from there.
    hide();
}

// Esc closes without an answer, as the close box does.
void FrmElecRemImport::keyPressEvent(QKeyEvent *e) { Globals::TeclaFormulario(e->key(), this); }

bool FrmElecRemImport::eventFilter(QObject *objeto, QEvent *evento)
{
    // Both press and release are filtered, so neither event of Space or Enter reaches the button
    // itself.
    if (objeto == CmdAceptar && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::KeyRelease)) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // The space bar does not press Aceptar; Enter on it does.
        if (tecla->key() == Qt::Key_Space)
            return true;
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            // The button clicks once per physical press: auto-repeat and the release are
            // swallowed.
            if (evento->type() == QEvent::KeyPress && !tecla->isAutoRepeat())
                CmdAceptar->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}
