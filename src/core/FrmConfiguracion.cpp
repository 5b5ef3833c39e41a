/*
 * Builds the configuration dialog. It shows the configured paths from Globals::g as read-only
 * selectable labels and the inactivity limit in minutes in an editable box. A numeric key filter
 * on that box sets mblnHayCambios. Aceptar checks the value, saves it to the registry and to
 * Globals::g, clears the flag and closes. closeEvent asks before discarding a change unless the
 * close is an inactivity timeout or was made by code.
 */
#include "core/FrmConfiguracion.h"

#include "core/ClassRegistry.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/FiltroCaja.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/Registro.h"

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;

FrmConfiguracion::FrmConfiguracion(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    VentanaBase::Preparar(this, "FrmConfiguracion", "0136", 7305, 6450);

    auto *cabecera = Panel(this, "fraCabecera", {0, 0, 7305, 900});
    cabecera->setFrameShape(QFrame::StyledPanel);
    cabecera->setAutoFillBackground(true);
    auto *titulo = Etiqueta(cabecera, "LblConfiguracion", Codigo("0539"), {900, 120, 6000, 300});
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    Etiqueta(cabecera, "Texto", Codigo("0126"), {900, 480, 6200, 300});

    // Each row pairs a title label with a value label that gets the path text once, when the
    // dialog is built.
    struct Fila { const char *titulo; Rotulo rotulo; const char *valor; const QString *ruta; };
    const auto &g = Globals::g;
    const Fila filas[] = {
        {"LblExport", Codigo("0127"), "lblRutaExport", &g.gstrRutaExportacion},
        {"LblHist", Codigo("0128"), "lblRutaHist", &g.gstrRutaHistorico},
        {"LblBackup", Codigo("1129"), "LblDirBackup", &g.gstrRutaCopiaBD},
        {"LblFileImport", Fijo("Directorio de ubicación de Ficheros a importar"), "LblDirFileImport",
         &g.gstrRutaFicherosImportacion},
        {"Label4", Fijo("Fichero de Cuentas válidas"), "LblFileCuentasValidas", &g.gstrFicheroCuentasValidas},
    };
    // Rows are 700 apart: with the five rows, y ends at 4550, so the second line sits at 5250,
    // above the buttons panel at 5700.
    int y = 1050;
    for (const auto &f : filas) {
        Etiqueta(this, f.titulo, f.rotulo, {300, y, 6700, 280})->setFont(negrita);
        auto *v = Etiqueta(this, f.valor, {}, {500, y + 300, 6500, 280});
        v->setText(*f.ruta);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        y += 700;
    }
    Linea(this, "Line1", {150, y, 7000, 30});
    Etiqueta(this, "Label1", Fijo("Control de Inactividad"), {300, y + 250, 2200, 300});
    mTxtInactividad = Caja(this, "txtInactividad", {2600, y + 220, 700, 330}, 3);
    Etiqueta(this, "Label2", Fijo("Minutos"), {3400, y + 250, 1200, 300});
    Linea(this, "Line2", {150, y + 700, 7000, 30});

    auto *pie = Panel(this, "fraBotones", {0, 5700, 7305, 750});
    auto *aceptar = Boton(pie, "cmdAceptar", Codigo("0001"), {5700, 150, 1300, 420});
    connect(aceptar, &QPushButton::clicked, this, &FrmConfiguracion::Aceptar);

    Globals::CargarTextosFormulario(this);
    // Set before the filter is installed, so it does not count as a change.
    mTxtInactividad->setText(QString::number(g.glngMinutosInactividad));

    // Only digits, Enter and Backspace pass; every key typed there counts as a change.
    auto *filtro = FiltrosTeclado::Instalar(mTxtInactividad, FiltrosTeclado::Tipo::Numerica);
    connect(filtro, &FiltroCaja::teclaFiltrada, this, [this] { mblnHayCambios = true; });
    VistaPreviaTeclas(this);
}

void FrmConfiguracion::Aceptar()
{
    auto &g = Globals::g;
    bool numerico = false;
    // Spaces around the number are ignored; empty or non-digit text fails and keeps the dialog
    // open.
    const long valor = mTxtInactividad->text().trimmed().toLong(&numerico);
    if (!numerico) {
        Dlg::MsgBox(QStringLiteral("El valor del control de inactividad debe ser numerico"), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, QStringLiteral("Error"));
        return;
    }
    // An unchanged value writes nothing.
    if (valor != g.glngMinutosInactividad) {
        // The new limit applies to this run either way; the user learns it will not last.
        if (!ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("InactivityTimer"),
                                            mTxtInactividad->text()))
            Dlg::MsgBox(QStringLiteral("No se pudo guardar el control de inactividad en %1: el nuevo valor solo se "
                                       "aplicará hasta que se cierre la aplicación.")
                            .arg(Registro::Fichero()),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, windowTitle(), this);
        g.glngMinutosInactividad = valor;
        // The new limit counts from zero.
        g.glngContadorInactividad = 0;
    }
    // Cleared first so that close() does not ask about discarding.
    mblnHayCambios = false;
    close();
}

void FrmConfiguracion::closeEvent(QCloseEvent *e)
{
    // A counter of -1 means FrmCerrarApp timed out, and the dialog closes without asking.
    if (mblnHayCambios && Globals::g.glngContadorInactividad != -1 && !Ventanas::CierrePorCodigo(this)) {
        const auto r = Dlg::MsgBox(LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, windowTitle(), this);
        if (r == Dlg::Respuesta::No) {
            // Answering No keeps the dialog open with the edited value.
            e->ignore();
            return;
        }
    }
    // Accepting hides the dialog, which ends its modal loop.
    e->accept();
}
