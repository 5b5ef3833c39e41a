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

using VentanaBase::Control;

FrmConfiguracion::FrmConfiguracion(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    VentanaBase::Preparar(this, "FrmConfiguracion", "0136", 7305, 6450);

    auto *cabecera = Control<QFrame>(this, "fraCabecera", nullptr, 0, 0, 7305, 900);
    cabecera->setFrameShape(QFrame::StyledPanel);
    cabecera->setAutoFillBackground(true);
    auto *titulo = Control<QLabel>(cabecera, "LblConfiguracion", "0539", 900, 120, 6000, 300);
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    Control<QLabel>(cabecera, "Texto", "0126", 900, 480, 6200, 300);

    struct Fila { const char *titulo, *tag, *diseno, *valor; const QString *ruta; };
    const auto &g = Globals::g;
    const Fila filas[] = {
        {"LblExport", "0127", nullptr, "lblRutaExport", &g.gstrRutaExportacion},
        {"LblHist", "0128", nullptr, "lblRutaHist", &g.gstrRutaHistorico},
        {"LblBackup", "1129", nullptr, "LblDirBackup", &g.gstrRutaCopiaBD},
        {"LblFileImport", nullptr, "Directorio de ubicación de Ficheros a importar", "LblDirFileImport",
         &g.gstrRutaFicherosImportacion},
        {"Label4", nullptr, "Fichero de Cuentas válidas", "LblFileCuentasValidas", &g.gstrFicheroCuentasValidas},
    };
    int y = 1050;
    for (const auto &f : filas) {
        auto *t = Control<QLabel>(this, f.titulo, f.tag, 300, y, 6700, 280);
        t->setFont(negrita);
        if (f.diseno)
            t->setText(QString::fromUtf8(f.diseno));
        auto *v = Control<QLabel>(this, f.valor, nullptr, 500, y + 300, 6500, 280);
        v->setText(*f.ruta);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        y += 700;
    }
    auto *linea1 = Control<QFrame>(this, "Line1", nullptr, 150, y, 7000, 30);
    linea1->setFrameShape(QFrame::HLine);
    Control<QLabel>(this, "Label1", nullptr, 300, y + 250, 2200, 300)->setText(QStringLiteral("Control de Inactividad"));
    mTxtInactividad = Control<QLineEdit>(this, "txtInactividad", nullptr, 2600, y + 220, 700, 330);
    mTxtInactividad->setMaxLength(3);
    Control<QLabel>(this, "Label2", nullptr, 3400, y + 250, 1200, 300)->setText(QStringLiteral("Minutos"));
    auto *linea2 = Control<QFrame>(this, "Line2", nullptr, 150, y + 700, 7000, 30);
    linea2->setFrameShape(QFrame::HLine);

    auto *pie = Control<QFrame>(this, "fraBotones", nullptr, 0, 5700, 7305, 750);
    auto *aceptar = Control<QPushButton>(pie, "cmdAceptar", "0001", 5700, 150, 1300, 420);
    aceptar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, &FrmConfiguracion::Aceptar);

    Globals::CargarTextosFormulario(this);
    mTxtInactividad->setText(QString::number(g.glngMinutosInactividad));

    // Only digits, Enter and Backspace pass; every key typed there counts as a change.
    auto *filtro = FiltrosTeclado::Instalar(mTxtInactividad, FiltrosTeclado::Tipo::Numerica);
    connect(filtro, &FiltroCaja::teclaFiltrada, this, [this] { mblnHayCambios = true; });
    VentanaBase::VistaPreviaTeclas(this, [this](QKeyEvent *e) {
        Globals::TeclaFormulario(e->key(), this);
        return e->key() == Qt::Key_Escape;
    });
}

void FrmConfiguracion::Aceptar()
{
    auto &g = Globals::g;
    bool numerico = false;
    const long valor = mTxtInactividad->text().trimmed().toLong(&numerico);
    if (!numerico) {
        Dlg::MsgBox(QStringLiteral("El valor del control de inactividad debe ser numerico"), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, QStringLiteral("Error"));
        return;
    }
    if (valor != g.glngMinutosInactividad) {
        // The new limit applies to this run either way; the user learns it will not last.
        if (!ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("InactivityTimer"),
                                            mTxtInactividad->text()))
            Dlg::MsgBox(QStringLiteral("No se pudo guardar el control de inactividad en %1: el nuevo valor solo se "
                                       "aplicará hasta que se cierre la aplicación.")
                            .arg(Registro::Fichero()),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, windowTitle(), this);
        g.glngMinutosInactividad = valor;
        g.glngContadorInactividad = 0;
    }
    mblnHayCambios = false;
    close();
}

void FrmConfiguracion::closeEvent(QCloseEvent *e)
{
    if (mblnHayCambios && Globals::g.glngContadorInactividad != -1 && !Ventanas::CierrePorCodigo(this)) {
        const auto r = Dlg::MsgBox(LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, windowTitle(), this);
        if (r == Dlg::Respuesta::No) {
            e->ignore();
            return;
        }
    }
    // Accepting hides the dialog, which ends its modal loop.
    e->accept();
}
