/*
 * Builds and runs the history list of one remittance. Mostrar sets lngremesa on the single
 * instance before exec, and the load at show time (Cargar) reads it through CargaHistorico.
 * CargaHistorico asks CHistoricosCtrl for every entry or, under the second criterion, only those
 * between the two pickers' dates. Changing the criterion or a date does not reload; the list
 * reloads on cmdActualizar and after a delete. Viewing a row hands its path to CExportImport,
 * which fills the payment viewer before it is shown, and deleting sends each marked row's hidden
 * id with lngremesa to CHistoricosCtrl.
 */
#include "remittances/FrmHistorico.h"

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "export/CExportImport.h"
#include "platform/Dialogos.h"
#include "platform/Reloj.h"
#include "platform/vaSpread.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/FechasRemesas.h"
#include "remittances/FrmDetalleHistorico.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace VentanaBase;

namespace {

using Detalle = FormaError::Detalle;

// An error of the list's steps: its number and description under "Relación de Históricos".
const FormaError kError{.detalle = Detalle::NumeroYDescripcion, .titulo = 10561};
// A reload that failed: "Error actualizando datos." first.
const FormaError kErrorCarga{.cabecera = 10770, .detalle = Detalle::NumeroYDescripcion, .titulo = 10561};

// QDateEdit reads 'm' as minutes and 'M' as month, so each lowercase m becomes M: "dd/mm/yyyy"
// gives "dd/MM/yyyy".
QString FormatoFecha()
{
    // A copy, because replace changes the string in place.
    QString f = Globals::g.gstrFormatoFecha;
    return f.replace(u'm', u'M');
}

} // namespace

FrmHistorico::FrmHistorico(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmHistorico", "0561", 9765, 4995);
    setModal(true);

    // Three data columns: the file's path, its date and the entry id in hidden column 3 that
    // Eliminar reads.
    sprHistorico = Rejilla(this, "sprHistorico", {120, 120, 5295, 4665}, 3);
    sprHistorico->SetText(1, 0, QStringLiteral("0562"));
    sprHistorico->SetText(2, 0, QStringLiteral("0563"));
    sprHistorico->SetText(3, 0, QStringLiteral("IdHistorico"));
    sprHistorico->SetColWidthTwips(2, 1500);
    sprHistorico->SetColHidden(3, true);
    sprHistorico->SetColHidden(0, true);
    sprHistorico->SetAjusteDatos(2, true);
    // A path longer than its column shows its end, the folder and the file's name.
    sprHistorico->setTextElideMode(Qt::ElideLeft);
    // Extended selection lets Eliminar act on several marked rows at once.
    sprHistorico->SetOperationMode(vaSpread::ModoOperacion::SeleccionExtendida);

    FraParam = Marco(this, "FraParam", Codigo("0564"), {5535, 60, 4110, 2475});
    OptCriterio[0] = Opcion(FraParam, "OptCriterio", Codigo("0565"), {180, 330, 3780, 285});
    OptCriterio[1] = Opcion(FraParam, "OptCriterio", Codigo("0566"), {180, 705, 3780, 285});
    // Both options share one object name, and the Index property tells them apart.
    for (int i = 0; i < 2; ++i)
        OptCriterio[i]->setProperty("Index", i);
    // The first criterion lists every entry.
    OptCriterio[0]->setChecked(true);
    dtpFechaIni = Control<QDateEdit>(FraParam, "dtpFechaIni", nullptr, {300, 1140, 1620, 330});
    LblAnd = Etiqueta(FraParam, "LblAnd", Codigo("0567"), {1920, 1140, 270, 330}, Qt::AlignCenter);
    dtpFechaFin = Control<QDateEdit>(FraParam, "dtpFechaFin", nullptr, {2190, 1140, 1620, 330});
    cmdActualizar = Boton(FraParam, "cmdActualizar", Fijo("Actualizar &datos..."), {300, 1740, 2400, 420});
    cmdActualizar->setFlat(true);
    // The filter switches the flat look as the pointer enters and leaves.
    cmdActualizar->installEventFilter(this);

    CmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {5535, 4365, 1275, 420});
    CmdEliminar = Boton(this, "CmdEliminar", Fijo("&Eliminar"), {6945, 4365, 1275, 420});
    cmdCancelar = Boton(this, "cmdCancelar", Codigo("0002"), {8355, 4365, 1275, 420});
    // Both stay disabled until a load finds rows.
    CmdAceptar->setEnabled(false);
    CmdEliminar->setEnabled(false);

    connect(OptCriterio[0], &QRadioButton::clicked, this, [this] { Criterio(0); });
    connect(OptCriterio[1], &QRadioButton::clicked, this, [this] { Criterio(1); });
    connect(dtpFechaIni, &QDateEdit::dateChanged, this, &FrmHistorico::FechaIniCambiada);
    connect(dtpFechaFin, &QDateEdit::dateChanged, this, &FrmHistorico::FechaFinCambiada);
    connect(cmdActualizar, &QPushButton::clicked, this, &FrmHistorico::Actualizar);
    connect(CmdEliminar, &QPushButton::clicked, this, &FrmHistorico::Eliminar);
    // Ver turns down a row of 0 or less, so having no active row does nothing.
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { Ver(sprHistorico->ActiveRow()); });
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmHistorico::close);
    connect(sprHistorico, &vaSpread::Click, this, &FrmHistorico::ClickRejilla);
    connect(sprHistorico, &vaSpread::DblClick, this, [this](int, int row) { Ver(row); });
    // The key is passed by reference so that TeclaRejilla can clear it.
    connect(sprHistorico, &vaSpread::KeyDown, this,
            [this](int &tecla, Qt::KeyboardModifiers) { TeclaRejilla(tecla); });

    CargarAlMostrar(this, [this] { Cargar(); });
    // Unloading releases the single instance.
    Ventanas::DescargarAlTerminar(this);
}

void FrmHistorico::Mostrar(qint64 lngremesa)
{
    // lngremesa is set before exec because the load that runs at show time reads it.
    QPointer<FrmHistorico> w = Ventanas::Obtener<FrmHistorico>();
    w->lngremesa = lngremesa;
    w->exec();
}

void FrmHistorico::Cargar()
{
    Globals::CentrarFormulario(this);
    try {
        // A failure loading the texts is reported and the load goes on.
        Globals::CargarTextosFormulario(this);
    } catch (const std::exception &e) {
        MostrarError(this, e, kError);
    }
    // The path and the date are read without scrolling sideways: with the date's header
    // localised, the path takes the rest of the list, room for a scroll bar kept. A longer
    // path is read whole in its tooltip.
    sprHistorico->SetColWidthTwips(1, sprHistorico->AnchoRestante({2}) * 15);
    const QPalette p = palette();
    sprHistorico->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
    // The flag keeps the dateChanged handlers from checking the range here. Without it, setting
    // the start to today while the end still holds QDateEdit's earlier default date would raise
    // the invalid-range message.
    mblnFijandoFechas = true;
    dtpFechaIni->setDate(Reloj::Hoy());
    dtpFechaFin->setDate(Reloj::Hoy());
    mblnFijandoFechas = false;
    // The pickers follow the criterion, "all" at first.
    dtpFechaIni->setEnabled(false);
    dtpFechaFin->setEnabled(false);
    sprHistorico->SetMaxRows(0);
    // With the first option checked this lists every entry.
    CargaHistorico();
    dtpFechaIni->setDisplayFormat(FormatoFecha());
    dtpFechaFin->setDisplayFormat(FormatoFecha());
}

// Under the first criterion the grid is emptied and refilled with empty date texts. Under the
// second, the dates go in the user's display form. If the start is after the end, the message is
// shown and the grid keeps its earlier rows, yet the buttons are re-read and true is returned.
bool FrmHistorico::CargaHistorico()
{
    RelojArena reloj;
    try {
        CHistoricosCtrl ctrl;
        if (!OptCriterio[1]->isChecked()) {
            sprHistorico->SetMaxRows(0);
            ctrl.LoadSpreadHistorico(sprHistorico, lngremesa, QString(), QString());
        } else if (blnValidaFechas()) {
            sprHistorico->SetMaxRows(0);
            ctrl.LoadSpreadHistorico(sprHistorico, lngremesa, FechasRemesas::Mostrar(dtpFechaIni->date()),
                                     FechasRemesas::Mostrar(dtpFechaFin->date()));
        }
    } catch (const std::exception &e) {
        // The reloj is taken away before the error box appears.
        reloj.Quitar();
        MostrarError(this, e, kErrorCarga);
        return false;
    }
    // The list is read-only.
    sprHistorico->SetLock(-1, -1, true);
    const bool hayFilas = sprHistorico->MaxRows() > 0;
    // The active row when rows exist and one is active, otherwise -1: rows loaded with no active
    // row give -1.
    mFilaCarga = hayFilas && sprHistorico->ActiveRow() > 0 ? sprHistorico->ActiveRow() : -1;
    CmdAceptar->setEnabled(hayFilas);
    CmdEliminar->setEnabled(hayFilas);
    return true;
}

// ---------------------------------------------------------------- criteria and dates

void FrmHistorico::Criterio(int indice)
{
    if (indice == 0) {
        mblnFijandoFechas = true;
        dtpFechaIni->setDate(Reloj::Hoy());
        dtpFechaFin->setDate(Reloj::Hoy());
        mblnFijandoFechas = false;
    }
    // The list changes only with cmdActualizar.
    dtpFechaIni->setEnabled(indice == 1);
    dtpFechaFin->setEnabled(indice == 1);
}

// A start later than the end is warned of and pulled back to the end: start on the 10th, end on
// the 5th gives a start on the 5th. The setDate fires dateChanged again, but the dates are then
// equal and the check returns.
void FrmHistorico::FechaIniCambiada()
{
    if (mblnFijandoFechas || dtpFechaIni->date() <= dtpFechaFin->date())
        return;
    Dlg::MsgBox(QStringLiteral("Rango de fechas inválido."), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                windowTitle(), this);
    dtpFechaIni->setDate(dtpFechaFin->date());
}

// The same rule for the end: an end before the start is set to the start.
void FrmHistorico::FechaFinCambiada()
{
    if (mblnFijandoFechas || dtpFechaFin->date() >= dtpFechaIni->date())
        return;
    Dlg::MsgBox(QStringLiteral("Rango de fechas inválido."), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                windowTitle(), this);
    dtpFechaFin->setDate(dtpFechaIni->date());
}

bool FrmHistorico::blnValidaFechas()
{
    // Equal dates pass; the range includes a single day.
    if (dtpFechaIni->date() <= dtpFechaFin->date())
        return true;
    Dlg::MsgBox(LoadResString(10769), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, LoadResString(10561), this);
    return false;
}

// ---------------------------------------------------------------- grid

void FrmHistorico::ClickRejilla(int col, int row)
{
    // A click on the header row sorts the list by the clicked column.
    if (row == 0) {
        Globals::OrdenarSpread(sprHistorico, col, false);
        return;
    }
    // Accept is enabled by a data-row click only when the last load left an active row.
    CmdAceptar->setEnabled(mFilaCarga != -1);
}

void FrmHistorico::TeclaRejilla(int &tecla)
{
    // Return or Enter on a row opens it, and the key is cleared to 0 once used.
    if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && sprHistorico->ActiveRow() > 0) {
        tecla = 0;
        Ver(sprHistorico->ActiveRow());
    }
}

void FrmHistorico::Ver(int fila)
{
    // Nothing happens for an empty grid, the header row, a row past the end or a blank path.
    if (sprHistorico->MaxRows() == 0 || fila <= 0 || fila > sprHistorico->MaxRows())
        return;
    const QString ruta = sprHistorico->GetText(1, fila);
    if (ruta.trimmed().isEmpty())
        return;

    RelojArena reloj;
    // A viewer an earlier failed preview left loaded and hidden starts afresh.
    if (auto *anterior = qobject_cast<QWidget *>(Ventanas::Buscar("FrmDetalleHistorico"));
        anterior && !anterior->isVisible())
        Ventanas::Descargar<FrmDetalleHistorico>();
    QPointer<FrmDetalleHistorico> visor = Ventanas::Obtener<FrmDetalleHistorico>();
    visor->FijarArchivo(ruta);
    bool mostrar = false;
    try {
        // The import fills the viewer; only a true result shows it.
        mostrar = CExportImport().Importacion_global(ruta.trimmed(), QString(), visor, true, false);
    } catch (const std::exception &e) {
        reloj.Quitar();
        MostrarError(this, e, kError);
        return;
    }
    reloj.Quitar();
    // The QPointer becomes null if the viewer was destroyed during the import, so exec is never
    // called on a deleted one.
    if (mostrar && visor)
        visor->exec();
}

// ---------------------------------------------------------------- deleting

void FrmHistorico::Eliminar()
{
    // The question comes first, and then no marked rows, or an empty grid, ends it with nothing
    // deleted.
    if (Dlg::MsgBox(QStringLiteral("¿Desea eliminar los registros seleccionados?"), Dlg::Botones::SiNo,
                    Dlg::Icono::Pregunta, LoadResString(11202), this) != Dlg::Respuesta::Si)
        return;
    const QList<int> filas = sprHistorico->FilasMarcadas();
    if (filas.isEmpty() || sprHistorico->MaxRows() == 0)
        return;
    // The entries are read before any of them goes.
    QList<qint64> entradas;
    for (const int fila : filas)
        entradas << sprHistorico->GetText(3, fila).trimmed().toLongLong();
    try {
        CHistoricosCtrl ctrl;
        // A failure stops the remaining deletes, and the list is still reloaded so that it shows
        // what was actually removed.
        for (const qint64 id : entradas)
            ctrl.DeleteHistoricoRemesa(id, lngremesa);
    } catch (const std::exception &e) {
        MostrarError(this, e, kError);
    }
    CargaHistorico();
}

void FrmHistorico::Actualizar()
{
    // The grid gets the focus before the reload.
    sprHistorico->setFocus();
    CargaHistorico();
}

// ---------------------------------------------------------------- keys and the flat button

void FrmHistorico::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

bool FrmHistorico::eventFilter(QObject *objeto, QEvent *e)
{
    // The flat button shows its border while the pointer is over it.
    if (objeto == cmdActualizar && (e->type() == QEvent::Enter || e->type() == QEvent::Leave))
        cmdActualizar->setFlat(e->type() == QEvent::Leave);
    // Every event still goes on to the dialog's own handling.
    return QDialog::eventFilter(objeto, e);
}
