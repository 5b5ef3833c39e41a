/*
 * Builds and drives the orders-report dialog. The current user's permissions enable the operation
 * options, and choosing one reloads the remittance grid with the product types that operation
 * lists. The state check boxes and the selected rows then feed the report on Aceptar.
 * CodigosOperacion holds the shared rule: it maps an operation to its product types and keeps
 * those that Permisos::blnPermisoTipo grants, so an empty result both disables an option and
 * empties the grid. Loading waits for the window to show and for ErroresInforme::CargarVentana to
 * succeed. The "all" box and clicks on rows keep each other consistent.
 */
#include "reports/FrmInfOrdenes.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasCtrl.h"
#include "reports/CInformes.h"
#include "reports/ErroresInforme.h"
#include "users/CUsuariosCtrl.h"
#include "users/Permisos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace VentanaBase;

using ErroresInforme::kErrorVentana;

QStringList FrmInfOrdenes::CodigosOperacion(const QString &strPermisos, const QString &strOperacion)
{
    // Operation "1" lists types 1 to 3, "2" lists 4, "3" lists 5 to 7 and "4" lists 8. For
    // example, permissions that grant only types 1 and 3 give {"1","3"} for operation "1" and an
    // empty list for "2". An unknown operation gets an empty list from value().
    static const QHash<QString, QStringList> kTipos = {
        {QStringLiteral("1"), {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}},
        {QStringLiteral("2"), {QStringLiteral("4")}},
        {QStringLiteral("3"), {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")}},
        {QStringLiteral("4"), {QStringLiteral("8")}},
    };
    QStringList codigos;
    for (const QString &tipo : kTipos.value(strOperacion))
        if (Permisos::blnPermisoTipo(strPermisos, tipo))
            codigos << tipo;
    return codigos;
}

FrmInfOrdenes::FrmInfOrdenes(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmInfOrdenes", "0116", 6240, 8085);
    setModal(true);

    Frame1 = Marco(this, "Frame1", {}, {60, 0, 6120, 1455});
    Picture1 = Etiqueta(Frame1, "Picture1", {}, {120, 240, 480, 480}, Qt::AlignCenter);
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(24, 24));
    LblRemesas = Etiqueta(Frame1, "LblRemesas", Codigo("0641"), {720, 150, 5280, 255});
    QFont negrita = LblRemesas->font();
    negrita.setBold(true);
    LblRemesas->setFont(negrita);
    LblDesc = Etiqueta(Frame1, "LblDesc", Codigo("0642"), {720, 405, 5280, 1005}, Qt::AlignLeft | Qt::AlignTop);
    LblDesc->setWordWrap(true);

    Frame2 = Marco(this, "Frame2", Codigo("0032"), {60, 1515, 6120, 735});
    optTransferencia = Opcion(Frame2, "optTransferencia", Fijo("Transferencias"), {180, 330, 1800, 285});
    optNomina = Opcion(Frame2, "optNomina", Fijo("Nóminas"), {2100, 330, 1200, 285});
    optCheque = Opcion(Frame2, "optCheque", Codigo("0033"), {3420, 330, 1200, 285});
    optPagare = Opcion(Frame2, "optPagare", Codigo("1232"), {4740, 330, 1260, 285});
    optTransferencia->setChecked(true);

    // Column 4 holds the remittance id and is hidden, as is column 0. Extended selection lets
    // several rows go into one report.
    SprRemesas = Rejilla(this, "SprRemesas", {60, 2310, 6120, 3465}, 4);
    SprRemesas->SetText(1, 0, QStringLiteral("Tipo"));
    SprRemesas->SetText(2, 0, QStringLiteral("0116"));
    SprRemesas->SetText(3, 0, QStringLiteral("0556"));
    SprRemesas->SetText(4, 0, QStringLiteral("IdRemesa"));
    SprRemesas->SetColWidthTwips(1, 2100);
    SprRemesas->SetColWidthTwips(2, 2100);
    SprRemesas->SetColWidthTwips(3, 1500);
    SprRemesas->SetColHidden(4, true);
    SprRemesas->SetColHidden(0, true);
    SprRemesas->SetOperationMode(vaSpread::ModoOperacion::SeleccionExtendida);

    FraParametros = Marco(this, "FraParametros", Codigo("0637"), {60, 5835, 6120, 1515});
    ChkRemesas = Casilla(FraParametros, "ChkRemesas", Codigo("0643"), {180, 300, 2760, 285});
    ChkActivos = Casilla(FraParametros, "ChkActivos", Codigo("0644"), {3120, 300, 2880, 285});
    chkDesactivados = Casilla(FraParametros, "chkDesactivados", Codigo("0794"), {3120, 660, 2880, 285});
    chkErroneos = Casilla(FraParametros, "chkErroneos", Codigo("0795"), {3120, 1020, 2880, 285});
    ChkActivos->setChecked(true);

    CmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {3420, 7485, 1335, 420});
    CmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {4845, 7485, 1335, 420});

    // Only the option that becomes checked reloads. The option unchecked by the same change fires
    // with false and is ignored, so each change loads the grid once.
    for (QRadioButton *o : {optTransferencia, optNomina, optCheque, optPagare})
        connect(o, &QRadioButton::toggled, this, [this](bool elegida) {
            if (elegida)
                CargarRemesasInforme();
        });
    connect(ChkRemesas, &QCheckBox::toggled, this, &FrmInfOrdenes::TodasLasRemesas);
    connect(SprRemesas, &vaSpread::Click, this, &FrmInfOrdenes::ClickRejilla);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmInfOrdenes::Aceptar);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmInfOrdenes::close);

    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void FrmInfOrdenes::Cargar()
{
    // Nothing is set up when the window fails to load through ErroresInforme.
    if (!ErroresInforme::CargarVentana(this))
        return;
    try {
        const QPalette p = palette();
        SprRemesas->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
        // Enabling comes first because checking an option reloads the grid through its toggled
        // handler. The explicit reload covers the case where the transfers option stays checked
        // and so sends no signal.
        HabilitarTiposOperacion();
        CargarRemesasInforme();
    } catch (const std::exception &e) {
        MostrarError(this, e, kErrorVentana);
    }
}

void FrmInfOrdenes::HabilitarTiposOperacion()
{
    const QString permisos = CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario);
    const std::pair<QRadioButton *, const char *> opciones[] = {
        {optTransferencia, "1"}, {optNomina, "2"}, {optCheque, "3"}, {optPagare, "4"}};
    for (const auto &[opcion, operacion] : opciones)
        opcion->setEnabled(!CodigosOperacion(permisos, QString::fromLatin1(operacion)).isEmpty());
    // The first offered of the first three; promissory notes otherwise, offered or not.
    for (QRadioButton *o : {optTransferencia, optNomina, optCheque})
        if (o->isEnabled()) {
            o->setChecked(true);
            return;
        }
    optPagare->setChecked(true);
}

void FrmInfOrdenes::CargarRemesasInforme()
{
    try {
        // Unchecking the box first clears the old selection through TodasLasRemesas, and the new
        // list starts with nothing selected.
        ChkRemesas->setChecked(false);
        const QString permisos = CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario);
        const QStringList codigos = CodigosOperacion(permisos, Operacion());
        // Without the permissions there is nothing to list, and nothing to say.
        if (codigos.isEmpty()) {
            SprRemesas->SetMaxRows(0);
            return;
        }
        CRemesasCtrl().LoadSpreadRemesasOrdenesInf(this, SprRemesas, codigos);
    } catch (const std::exception &e) {
        MostrarError(this, e, kErrorVentana);
    }
}

QString FrmInfOrdenes::Operacion() const
{
    if (optTransferencia->isChecked())
        return QStringLiteral("1");
    if (optNomina->isChecked())
        return QStringLiteral("2");
    if (optCheque->isChecked())
        return QStringLiteral("3");
    return QStringLiteral("4");
}

void FrmInfOrdenes::TodasLasRemesas(bool marcada)
{
    try {
        // Checking the box selects rows 1 to MaxRows. On an empty grid it selects nothing, so
        // Aceptar still reports that no remittance is chosen.
        if (marcada && SprRemesas->MaxRows() > 0)
            SprRemesas->SetSelection(-1, 1, -1, SprRemesas->MaxRows());
        else if (!marcada)
            SprRemesas->ClearSelection();
    } catch (const std::exception &e) {
        MostrarError(this, e, kErrorVentana);
    }
}

void FrmInfOrdenes::ClickRejilla(int col, int row)
{
    // A header click sorts by that column. Column 0 is the hidden one and is skipped, and header
    // clicks leave the "all" box untouched.
    if (row == 0) {
        if (col > 0)
            Globals::OrdenarSpread(SprRemesas, col, false);
        return;
    }
    // Picking rows by hand ends "all of them".
    if (ChkRemesas->isChecked())
        ChkRemesas->setChecked(false);
}

void FrmInfOrdenes::Aceptar()
{
    // The report needs at least one selected row and at least one order state. Each missing
    // condition shows its own informational message and returns before anything runs.
    if (SprRemesas->MaxRows() == 0 || SprRemesas->SelModeSelCount() == 0) {
        Dlg::MsgBox(LoadResString(10653), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10116), this);
        return;
    }
    if (!ChkActivos->isChecked() && !chkDesactivados->isChecked() && !chkErroneos->isChecked()) {
        Dlg::MsgBox(LoadResString(10798), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(10116), this);
        return;
    }
    RelojArena reloj;
    try {
        CInformes().intGetInfOrdenesRemesasActRpt(ChkRemesas->isChecked(), ChkActivos->isChecked(),
                                                  chkDesactivados->isChecked(), chkErroneos->isChecked(), SprRemesas,
                                                  Operacion());
    } catch (const std::exception &e) {
        // The hourglass is removed before the error box is shown.
        reloj.Quitar();
        ErroresInforme::Mostrar(this, e, false);
    }
}

void FrmInfOrdenes::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}
