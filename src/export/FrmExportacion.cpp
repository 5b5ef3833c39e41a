// FrmExportacion: the load, the operation types, the remittance grid and its search, the
// file-name choice, the collecting office and the choice panel of ordering party and
// account.
#include "export/FrmExportacion.h"

#include "core/Configuracion.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/TextoSQL.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/Proceso.h"
#include "platform/Reloj.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/FrmBusquedas.h"
#include "reference/frmMantenimientoOrdenantes.h"
#include "remittances/CRemesasCtrl.h"
#include "users/CUsuariosCtrl.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using ReglasExportacion::TipoOperacion;

namespace {

// Index i here must name the same type as index i of the option buttons in
// HabilitarTiposOperacion, which enables each button by this array.
constexpr TipoOperacion kTipos[] = {TipoOperacion::Transferencias, TipoOperacion::Nominas, TipoOperacion::Cheques,
                                    TipoOperacion::Pagares};

// Read again on each call, for the user logged in at that moment.
QString Permisos() { return CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario); }

// Makes the row the active row and its only selected one.
void ActivarFila(vaSpread *grid, int fila)
{
    // Rows count from 1. An empty grid (MaxRows 0) or a row out of range is ignored.
    if (fila < 1 || fila > grid->MaxRows())
        return;
    grid->SetActiveCell(1, fila);
    grid->SetSelection(-1, fila, -1, fila);
}

} // namespace

void FrmExportacion::Mostrar()
{
    // descargar unloads only while the registered window is still this one. That way a window that
    // replaced it, for example after a close and reopen during the load, is never unloaded here.
    QPointer<FrmExportacion> w = Ventanas::Obtener<FrmExportacion>();
    const auto descargar = [&w] {
        if (w && Ventanas::Buscar(staticMetaObject.className()) == w)
            Ventanas::Descargar<FrmExportacion>();
    };
    bool cargada = false;
    try {
        // A load that throws shows its error and leaves cargada false, so the window is never
        // executed, only unloaded.
        cargada = w->Cargar();
    } catch (const std::exception &e) {
        if (w)
            w->MostrarError(e);
    }
    // The load may have shown the ordering-party window, and the application may have
    // closed meanwhile.
    if (cargada && w && !Proceso::Terminado() && Ventanas::Buscar(staticMetaObject.className()) == w)
        w->exec();
    // Reached on every path: loaded and closed, refused, or failed.
    descargar();
}

bool FrmExportacion::Cargar()
{
    auto &g = Globals::g;
    // The search starts again from row 1, column 1.
    g.gintFilaBusqueda = 1;
    g.gintColumnaBusqueda = 1;
    // The choice panel is hidden, which also shows CmdSalir again.
    MostrarEleccion(false);
    HabilitarTiposOperacion();
    CargarRemesasExport();
    TxtRutaExport->setText(g.gstrRutaExportacion + strTipoOperacion());
    TxtRutaHist->setText(g.gstrRutaHistorico + strTipoOperacion());
    lblDetCargo->setText(QStringLiteral("0"));
    dtpFecha->setDate(Reloj::Hoy());
    Globals::CargarTextosFormulario(this);
    Globals::CentrarFormulario(this);

    // The last account exported from, when this user may still use it, else his first.
    QPointer<FrmExportacion> yo(this);
    QString idOrdenante, idCuenta;
    // txtOrdenante is read after the load, which was given this form to fill.
    if (COrdenantesCtrl().LoadOrdenanteExport(this, Tools::strLeerOrdenanteRegistro(), idOrdenante, idCuenta)) {
        mColOrdenante = Coleccion{{"IdOrdenante", idOrdenante},
                                  {"NbOrdenante", txtOrdenante->text()},
                                  {"IdCuenta", idCuenta}};
    } else {
        // With no account usable by this user, the maintenance window is shown. The load goes on
        // afterwards with mColOrdenante not set, unless the form is gone.
        frmMantenimientoOrdenantes::Mostrar();
        if (!yo)
            return false;
    }

    // A failed character-filter load refuses the whole window: Mostrar then never executes it.
    if (!Tools::blnCargarFiltroCaracteres(this))
        return false;
    QString formato = g.gstrFormatoFecha;
    // The configured format uses m for the month, while Qt reads m as minutes and M as month. A
    // copy is changed, so "dd/mm/yyyy" shows as "dd/MM/yyyy" and the global setting stays as it
    // is.
    dtpFecha->setDisplayFormat(formato.replace(u'm', u'M'));
    txtIncidencias->clear();
    const QPalette p = palette();
    for (vaSpread *grid : {SprRemesas, sprOrdenantes, sprCuenta})
        grid->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
    // Clicking the first remittance sets the active row, the search position and Generar's state
    // as a user click would.
    if (SprRemesas->MaxRows() > 0) {
        SprRemesas_Click(2, 1);
        ActivarFila(SprRemesas, 1);
    }
    return true;
}

void FrmExportacion::MostrarError(const std::exception &e)
{
    VentanaBase::MostrarError(this, e,
                              {.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion,
                               .tituloDe = VentanaBase::FormaError::TituloDe::Ventana});
}

void FrmExportacion::ErrorCarga(const std::exception &e)
{
    VentanaBase::MostrarError(this, e,
                              {.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion,
                               .icono = Dlg::Icono::Critico,
                               .tituloDe = VentanaBase::FormaError::TituloDe::Ventana});
}

// ---------------------------------------------------------------- operation types

void FrmExportacion::HabilitarTiposOperacion()
{
    const QString permisos = Permisos();
    QRadioButton *opciones[] = {optTransferencia, optNomina, optCheque, optPagare};
    for (int i = 0; i < 4; ++i)
        opciones[i]->setEnabled(ReglasExportacion::blnTipoHabilitado(permisos, kTipos[i]));
    // Selecting an option that was not selected runs its handler.
    opciones[static_cast<int>(ReglasExportacion::TipoInicial(permisos))]->setChecked(true);
}

TipoOperacion FrmExportacion::TipoSeleccionado() const
{
    // None of these three checked, including no option checked at all, reads as Transferencias.
    if (optNomina->isChecked())
        return TipoOperacion::Nominas;
    if (optCheque->isChecked())
        return TipoOperacion::Cheques;
    if (optPagare->isChecked())
        return TipoOperacion::Pagares;
    return TipoOperacion::Transferencias;
}

QString FrmExportacion::strTipoOperacion() const { return ReglasExportacion::Datos(TipoSeleccionado()).carpeta; }

void FrmExportacion::CargarRemesasExport()
{
    try {
        // A failed load is shown as critical. The search controls below are still set from
        // whatever rows the grid then holds.
        const QStringList tipos = ReglasExportacion::TiposProductoListados(Permisos(), TipoSeleccionado());
        // A type the user may not export lists nothing.
        if (tipos.isEmpty())
            SprRemesas->SetMaxRows(0);
        else
            CRemesasCtrl().LoadSpreadRemesasOrdenesInf(this, SprRemesas, tipos);
    } catch (const std::exception &e) {
        ErrorCarga(e);
    }
    txtBuscar->clear();
    const bool hayFilas = SprRemesas->MaxRows() > 0;
    txtBuscar->setEnabled(hayFilas);
    CmdBuscar->setEnabled(hayFilas);
}

void FrmExportacion::ElegirTipoOperacion()
{
    const auto &g = Globals::g;
    CargarRemesasExport();
    // A file name the user chose stays; the history always follows the type.
    if (!mblnCambiarNb)
        TxtRutaExport->setText(g.gstrRutaExportacion + strTipoOperacion());
    TxtRutaHist->setText(g.gstrRutaHistorico + strTipoOperacion());
    // Any earlier run's progress is cleared when the type changes.
    ProgressBar1->setValue(0);
    if (SprRemesas->MaxRows() > 0) {
        SprRemesas_Click(2, 1);
        ActivarFila(SprRemesas, 1);
    }
    ComprobarSeleccion();
}

// ---------------------------------------------------------------- remittance grid

void FrmExportacion::SprRemesas_Click(int Col, int Row)
{
    // Row above 0 is a data row. Row 0 is the header: it sorts by Col and clicks row 1. For
    // example, a header click on column 3 ends with the search set to row 1, column 3, because the
    // outer call overwrites what the inner click set.
    if (Row > 0) {
        SprRemesas->SetRow(Row);
        ActivarGenerar();
    } else if (Row == 0) {
        Globals::OrdenarSpread(SprRemesas, Col, false);
        SprRemesas->SetColores(Qt::white, Qt::black);
        SprRemesas_Click(1, 1);
    }
    ProgressBar1->setValue(0);
    // The next search starts from the row after the clicked one.
    Globals::g.gintFilaBusqueda = Row + 1;
    Globals::g.gintColumnaBusqueda = Col;
    ComprobarSeleccion();
}

// Generar needs the whole ordering account.
void FrmExportacion::ActivarGenerar()
{
    bool completa = true;
    for (const QLineEdit *c : {txtOrdenante, txtEntidad, txtOficina, txtDC, txtCuenta})
        completa = completa && !c->text().trimmed().isEmpty();
    CmdGenera->setEnabled(completa);
}

// The collecting office is asked only for foreign cheques.
void FrmExportacion::ComprobarSeleccion()
{
    bool extranjero = false;
    // Only cheques count. Any marked row whose column 1 is not exactly "NACIONALES" shows the
    // office panel, and no marked rows hides it.
    if (optCheque->isChecked())
        for (const int fila : SprRemesas->FilasMarcadas())
            extranjero = extranjero || SprRemesas->GetText(1, fila) != QLatin1String("NACIONALES");
    MostrarPanelOficina(extranjero);
}

void FrmExportacion::Buscar(const QString &texto, bool comprobarCursor)
{
    auto &g = Globals::g;
    // With comprobarCursor, a search position still at 0 means nothing was clicked yet, and the
    // search is skipped silently.
    if (comprobarCursor && (g.gintFilaBusqueda == 0 || g.gintColumnaBusqueda == 0))
        return;
    if (texto.trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    Globals::BuscarSiguienteSpread(SprRemesas, texto, g.gintColumnaBusqueda, g.gintFilaBusqueda);
    // Clicking the found cell moves the search position past it, so the next Buscar continues from
    // there.
    SprRemesas_Click(SprRemesas->ActiveCol(), SprRemesas->ActiveRow());
}

// ---------------------------------------------------------------- file name

void FrmExportacion::ElegirFichero()
{
    const auto &g = Globals::g;
    Dlg::PeticionFichero peticion;
    peticion.guardar = true;
    peticion.filtro = QStringLiteral("TXT (*.txt)|*.txt|");
    const QString carpeta = TxtRutaExport->text().trimmed();
    // An empty field starts the dialog in the application's folder.
    peticion.carpetaInicial = carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta;
    peticion.clase = Dlg::ClaseFichero::Pago;
    const QList<int> marcadas = SprRemesas->FilasMarcadas();
    // With no marked remittance, "*.txt" is proposed; otherwise the first marked row's column 2,
    // made valid as a file name.
    QString propuesto = QStringLiteral("*");
    if (!marcadas.isEmpty()) {
        propuesto = SprRemesas->GetText(2, marcadas.first());
        Globals::strNombreFicheroValido(propuesto);
    }
    peticion.nombreInicial = propuesto + QStringLiteral(".txt");

    const QString elegido = Dlg::ElegirFichero(peticion, this);
    // The dialog gives the proposed pattern back with its folder when it is accepted as it
    // is: no payment file may be named "*.txt".
    const bool patron = QFileInfo(elegido).fileName() == QLatin1String("*.txt");
    // The name is kept only when it is non-empty, differs from the proposal and is not the
    // pattern. Otherwise the default path comes back and type changes rewrite it again.
    if (!elegido.isEmpty() && elegido != peticion.nombreInicial && !patron) {
        TxtRutaExport->setText(elegido);
        mblnCambiarNb = true;
    } else {
        // Cancelling forgets a name chosen earlier.
        TxtRutaExport->setText(g.gstrRutaExportacion + strTipoOperacion());
        mblnCambiarNb = false;
    }
    ProgressBar1->setValue(0);
}

// ---------------------------------------------------------------- collecting office

void FrmExportacion::MarcarOficina(bool marcada)
{
    // Unmarking empties the office; marking makes it editable and enables its search button.
    if (!marcada)
        txtOficinaQx->clear();
    txtOficinaQx->setReadOnly(!marcada);
    cmdSelOficina->setEnabled(marcada);
}

void FrmExportacion::SeleccionarOficina()
{
    try {
        QPointer<FrmExportacion> yo(this);
        QPointer<FrmBusquedas> lista = Ventanas::Obtener<FrmBusquedas>();
        lista->FijarBusqueda(2);
        lista->exec();
        // The application may have closed while the list was open.
        if (!yo || !lista)
            return;
        // An empty selection keeps the office already typed.
        if (!lista->strValorSel().isEmpty())
            txtOficinaQx->setText(lista->strValorSel());
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

// ---------------------------------------------------------------- choice panel

// The window's S&alir, covered by the panel, goes while the panel shows: its Alt+A would
// share the key with the panel's &Aceptar, and a shared key clicks neither.
void FrmExportacion::MostrarEleccion(bool mostrar)
{
    // Raised before it shows, so that it lies over the controls it covers.
    if (mostrar)
        SSTabOrdenantes->raise();
    SSTabOrdenantes->setVisible(mostrar);
    CmdSalir->setVisible(!mostrar);
}

void FrmExportacion::CmdSelOrdenante_Click()
{
    try {
        MostrarEleccion(true);
        // The accounts stay empty until a party is clicked. The first party after sorting by
        // column 1 is clicked, which loads its accounts.
        COrdenantesCtrl().LoadSpreadOrdenantesUsuario(sprOrdenantes, true);
        sprCuenta->SetMaxRows(0);
        if (sprOrdenantes->MaxRows() > 0) {
            Globals::OrdenarSpread(sprOrdenantes, 1, true);
            SprOrdenantes_Click(1, 1);
        }
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void FrmExportacion::SprOrdenantes_Click(int Col, int Row)
{
    try {
        if (Row > 0 && Row <= sprOrdenantes->MaxRows()) {
            // The clicked party's accounts load by its id in column 1.
            COrdenantesCtrl().LoadsprCuentas(sprCuenta, sprOrdenantes->GetText(1, Row), true);
            if (sprOrdenantes->ActiveRow() != Row)
                ActivarFila(sprOrdenantes, Row);
            else
                sprOrdenantes->SetSelection(-1, Row, -1, Row);
            // The first account becomes the one that AceptarEleccion takes unless another is
            // clicked.
            ActivarFila(sprCuenta, 1);
        } else if (Row == 0) {
            // Re-clicking row 1 after the sort reloads the accounts of the party now first.
            Globals::OrdenarSpread(sprOrdenantes, Col, false);
            sprOrdenantes->SetColores(Qt::white, Qt::black);
            if (sprOrdenantes->MaxRows() > 0)
                SprOrdenantes_Click(1, 1);
        }
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void FrmExportacion::SprCuenta_Click(int Col, int Row)
{
    // Only header clicks are handled; a click on a data row leaves the grid's own selection.
    if (Row != 0)
        return;
    Globals::OrdenarSpread(sprCuenta, Col, false);
    sprCuenta->SetColores(Qt::white, Qt::black);
    ActivarFila(sprCuenta, 1);
}

// The party and its account are taken by their keys: names and account texts may repeat.
void FrmExportacion::AceptarEleccion()
{
    try {
        // With no active row, row 1 is taken.
        const int filaCuenta = sprCuenta->ActiveRow() > 0 ? sprCuenta->ActiveRow() : 1;
        const int filaOrdenante = sprOrdenantes->ActiveRow() > 0 ? sprOrdenantes->ActiveRow() : 1;
        const QString visible = sprCuenta->GetText(1, filaCuenta);
        const QString idOrdenante = sprOrdenantes->GetText(1, filaOrdenante);
        // The list shows any account with dots after its 4th, 8th and 10th characters, an
        // IBAN-form one too: the stored text is the shown one without its dots.
        const QString cuenta =
            visible.size() == 23 ? COrdenantesCtrl::UnirCuenta(visible) : QString(visible).remove(QChar(0x00B7));
        // Loaded before anything is stored: if it throws, mColOrdenante stays as it was and the
        // panel stays open.
        COrdenantesCtrl().LoadOrdenanteExportacion(cuenta, idOrdenante, this);
        mColOrdenante = Coleccion{{"IdOrdenante", idOrdenante},
                                  {"NbOrdenante", sprOrdenantes->GetText(2, filaOrdenante)},
                                  {"IdCuenta", sprCuenta->GetText(2, filaCuenta)}};
        txtOrdenante->setText(sprOrdenantes->GetText(2, filaOrdenante));
        MostrarEleccion(false);
        // Enabled here on remittance rows and a non-blank party id, without ActivarGenerar's check
        // of each account field.
        if (SprRemesas->MaxRows() > 0 && !idOrdenante.trimmed().isEmpty())
            CmdGenera->setEnabled(true);
        ProgressBar1->setValue(0);
    } catch (const std::exception &e) {
        MostrarError(e);
    }
}

void FrmExportacion::CancelarEleccion() { MostrarEleccion(false); }

// The ordering-party window admits every account here: it gets no valid-accounts list.
void FrmExportacion::MantenimientoOrdenantes()
{
    QPointer<FrmExportacion> yo(this);
    frmMantenimientoOrdenantes::Mostrar();
    // The lists are reloaded, since the maintenance window may have changed them, unless the form
    // is gone or the application is ending.
    if (yo && !Proceso::Terminado())
        CmdSelOrdenante_Click();
}
