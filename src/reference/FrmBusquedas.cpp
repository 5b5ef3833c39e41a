#include "reference/FrmBusquedas.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "orders/COrdenesCtrl.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using VentanaBase::Control;

QPushButton *Boton(QWidget *padre, const char *nombre, const char *tag, int x, int y)
{
    auto *b = Control<QPushButton>(padre, nombre, tag, x, y, 1215, 375);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

FrmBusquedas::FrmBusquedas(QWidget *parent) : QDialog(parent)
{
    VentanaBase::Preparar(this, "FrmBusquedas", nullptr, 7230, 5055);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);

    txtBuscar = Control<QLineEdit>(this, "txtBuscar", nullptr, 120, 120, 5520, 315);
    txtBuscar->setMaxLength(36);
    CmdBuscar = Boton(this, "CmdBuscar", "0124", 5760, 90);

    sprBusqueda = Control<vaSpread>(this, "sprBusqueda", nullptr, 120, 570, 6975, 3810);
    sprBusqueda->SetMaxCols(5);
    sprBusqueda->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);

    cmdAceptar = Boton(this, "cmdAceptar", "0001", 4560, 4530);
    cmdCancelar = Boton(this, "cmdCancelar", "0002", 5880, 4530);
    CmdBuscar->setText(QStringLiteral("&Buscar"));
    cmdAceptar->setText(QStringLiteral("&Aceptar"));
    cmdCancelar->setText(QStringLiteral("&Cancelar"));

    connect(cmdAceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { close(); });
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { Buscar(txtBuscar->text(), true); });
    connect(txtBuscar, &QLineEdit::returnPressed, this, [this] {
        if (CmdBuscar->isEnabled())
            CmdBuscar->click();
    });
    connect(sprBusqueda, &vaSpread::DblClick, this, [this](int, int row) {
        if (row >= 1)
            Aceptar();
    });
    connect(sprBusqueda, &vaSpread::KeyDown, this, [this](int &tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            tecla = 0;
            Aceptar();
        }
    });
    connect(sprBusqueda, &vaSpread::Click, this, [this](int col, int row) { ClickRejilla(col, row); });
    VentanaBase::VistaPreviaTeclas(this, [this](QKeyEvent *e) { return TeclaVentana(e); });
}

int FrmBusquedas::exec()
{
    Cargar();
    mCargada = true;
    return QDialog::exec();
}

void FrmBusquedas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (mCargada) {
        mCargada = false;
        return;
    }
    // Shown without exec(): an error cannot reach anyone, so it is shown and the window goes.
    try {
        Cargar();
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, e.origen, this);
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

// Each showing starts afresh: nothing accepted yet, the search box empty and usable.
void FrmBusquedas::Cargar()
{
    strValorSel.clear();
    Globals::g.gintColumnaBusqueda = 1;
    Globals::g.gintFilaBusqueda = 1;
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);
    txtBuscar->clear();
    txtBuscar->setReadOnly(false);
    txtBuscar->setEnabled(true);
    CmdBuscar->setEnabled(true);
    sprBusqueda->SetColoresSeleccion(palette().color(QPalette::Highlight), palette().color(QPalette::HighlightedText));
    sprBusqueda->SetRowHeight(0, 14);

    switch (ibusqueda) {
    case 1:
        setWindowTitle(QStringLiteral("Consulta de Paises"));
        ColocarColumnas({{QString::fromUtf8("Código ISO - ASC"), 15}, {QString::fromUtf8("Descripción"), 25},
                         {QString::fromUtf8("Código DGA"), 15}, {QStringLiteral("UME"), 4}});
        CargarPaises();
        break;
    case 2:
        setWindowTitle(QStringLiteral("Consulta de Oficinas"));
        ColocarColumnas({{QStringLiteral("Clave Oficina"), 15}, {QStringLiteral("Domicilio"), 25},
                         {QStringLiteral("Localidad - ASC"), 20}});
        CargarOficinasQX();
        break;
    case 5:
        setWindowTitle(QStringLiteral("Consulta de Bancos"));
        ColocarColumnas({{QStringLiteral("Clave Entidad - ASC"), 15}, {QString::fromUtf8("Descripción"), 40}});
        CargarBancos();
        break;
    default:
        sprBusqueda->SetMaxRows(0);
        break;
    }
    if (sprBusqueda->MaxRows() == 0) {
        txtBuscar->setReadOnly(true);
        CmdBuscar->setEnabled(false);
    }
}

// Column 1 is always hidden; the kind's columns from 2 on, the rest hidden.
void FrmBusquedas::ColocarColumnas(const QList<QPair<QString, double>> &visibles)
{
    sprBusqueda->SetColHidden(1, true);
    for (int c = 2; c <= 5; ++c) {
        const int i = c - 2;
        const bool visible = i < visibles.size();
        sprBusqueda->SetColHidden(c, !visible);
        sprBusqueda->SetText(c, 0, visible ? visibles[i].first : QString());
        if (visible)
            sprBusqueda->SetColWidth(c, visibles[i].second);
    }
}

void FrmBusquedas::CargarPaises()
{
    COrdenesCtrl().GetPaisesExistentes(sprBusqueda);
    TrasRellenar();
}

void FrmBusquedas::CargarOficinasQX()
{
    COrdenesCtrl().GetOficinasQXExistentes(sprBusqueda);
    TrasRellenar();
    const bool hay = sprBusqueda->MaxRows() > 0;
    txtBuscar->clear();
    txtBuscar->setEnabled(hay);
    CmdBuscar->setEnabled(hay);
}

void FrmBusquedas::CargarBancos()
{
    COrdenesCtrl().GetBancosExistentes(sprBusqueda);
    TrasRellenar();
}

void FrmBusquedas::TrasRellenar()
{
    const bool hay = sprBusqueda->MaxRows() > 0;
    if (hay) {
        sprBusqueda->SetActiveCell(2, 1);
        sprBusqueda->SetRow(1);
        sprBusqueda->SetSelModeSelected(1, true);
    }
    cmdAceptar->setEnabled(hay);
}

void FrmBusquedas::Aceptar()
{
    strValorSel.clear();
    if (ibusqueda == 1 || ibusqueda == 2 || ibusqueda == 5) {
        // An empty list has no active row: row 0 would be the header.
        const int fila = sprBusqueda->ActiveRow();
        if (fila >= 1)
            strValorSel = sprBusqueda->GetText(2, fila).trimmed();
    }
    close();
}

void FrmBusquedas::Buscar(const QString &texto, bool comprobarInicio)
{
    CGlobales &g = Globals::g;
    if (comprobarInicio && (g.gintColumnaBusqueda == 0 || g.gintFilaBusqueda == 0))
        return;
    if (texto.trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    Globals::BuscarSiguienteSpread(sprBusqueda, texto, g.gintColumnaBusqueda, g.gintFilaBusqueda);
}

void FrmBusquedas::ClickRejilla(int col, int row)
{
    try {
        if (row == 0) {
            if (col >= 1)
                Globals::OrdenarSpread(sprBusqueda, col, false);
        } else {
            // The next find starts at the clicked cell.
            Globals::g.gintColumnaBusqueda = col;
            Globals::g.gintFilaBusqueda = row;
        }
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, e.origen, this);
    }
}

bool FrmBusquedas::TeclaVentana(QKeyEvent *event)
{
    Globals::TeclaFormulario(event->key(), this);
    if (event->key() == Qt::Key_Escape)
        return true;
    if (event->key() == Qt::Key_F3 && CmdBuscar->isEnabled()) {
        Buscar(txtBuscar->text().trimmed(), false);
        return true;
    }
    return false;
}
