// FrmExportacion: the controls, their places (design twips) and the wiring of the events.
#include "export/FrmExportacion.h"

#include "core/FiltroCaja.h"
#include "core/FiltrosTeclado.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "platform/vaSpread.h"
#include "remittances/NombreComun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

using namespace VentanaBase;

namespace {

// Design size of the window in twips. The choice panel is built at exactly this size, so it covers
// the whole window.
constexpr int kAncho = 12000;
constexpr int kAlto = 7800;
// The left column's width as designed.
constexpr int kAnchoLista = 6600;
constexpr int kAltoBoton = 375;
// How far the three frames of the right column move down for the office panel.
constexpr int kAltoOficina = 870;

// A locked box the window fills: the user reads it, never types in it.
QLineEdit *CajaBloqueada(QWidget *padre, const char *nombre, Twips pos, int maximo = 0)
{
    // Read-only, but still a normal box, so the user can select and copy what the window put in
    // it.
    QLineEdit *c = Caja(padre, nombre, pos, maximo);
    c->setReadOnly(true);
    return c;
}

} // namespace

// A fixed-size dialog with a title bar and a close button only. The only way the size changes is
// the setFixedWidth in EnsancharLista.
FrmExportacion::FrmExportacion(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmExportacion", "1265", kAncho, kAlto);
    setModal(true);
    // Conectar needs every widget pointer that Construir assigns, so these two calls must stay in
    // this order.
    Construir();
    Conectar();
}

void FrmExportacion::Construir()
{
    ConstruirRemesas();
    ConstruirOpciones();
    ConstruirCuenta();
    ConstruirResultado();
    ConstruirPanelOrdenantes();
    // This must come after every other control exists. It moves or widens the direct children
    // already placed, including the choice panel, and does nothing to controls created later.
    EnsancharLista();

    // The character filter of the payment file lives in three hidden controls.
    auto *filtro = Combo(this, "cboCaracteres", {0, 0, 0, 0});
    filtro->hide();
    Etiqueta(this, "lblConversion", Fijo("con Conversion"), {0, 0, 0, 0})->hide();
    Etiqueta(this, "lblInvalidos", Fijo("Invalidos"), {0, 0, 0, 0})->hide();
}

// Left column: operation type, the remittances and their search.
void FrmExportacion::ConstruirRemesas()
{
    Frame2 = Marco(this, "Frame2", Codigo("0032"), {120, 60, 6600, 645});
    optTransferencia = Opcion(Frame2, "optTransferencia", Fijo("Transferencias"), {150, 285, 1830, 285});
    optNomina = Opcion(Frame2, "optNomina", Fijo("Nóminas"), {2100, 285, 1350, 285});
    optCheque = Opcion(Frame2, "optCheque", Codigo("0033"), {3570, 285, 1350, 285});
    optPagare = Opcion(Frame2, "optPagare", Codigo("1232"), {5040, 285, 1350, 285});

    // Generar reads the kind from column 1 and the remittance key from column 4. Column 4 has
    // width 0 and is hidden, so the key is carried in the grid but never shown.
    SprRemesas = Rejilla(this, "SprRemesas", {120, 795, kAnchoLista, 3195}, 4);
    const char *const cabeceras[] = {"Tipo", "0116", "0556", "IdRemesa"};
    const int anchos[] = {2100, 2700, 1350, 0};
    for (int c = 1; c <= 4; ++c) {
        SprRemesas->SetText(c, 0, QString::fromLatin1(cabeceras[c - 1]));
        SprRemesas->SetColWidthTwips(c, anchos[c - 1]);
    }
    SprRemesas->SetColHidden(4, true);
    SprRemesas->SetLock(-1, -1, true);
    // If the last section stretched, a column could grow past its set width. EnsancharLista relies
    // on ColWidthTwips being the width actually drawn.
    SprRemesas->horizontalHeader()->setStretchLastSection(false);

    txtBuscar = Caja(this, "txtBuscar", {120, 4110, 5340, kAltoCaja});
    CmdBuscar = Boton(this, "CmdBuscar", Codigo("0124"), {5580, 4080, 1140, kAltoBoton});
}

// The list shows whole, in view beside its scroll bar, the kinds, a common remittance
// name and the largest amount a payment file carries (twelve digits of cents), in
// whatever font the desktop gives: where its designed width is short of that, the left
// column and the window widen by the difference and the right column moves along.
void FrmExportacion::EnsancharLista()
{
    const int tipo = SprRemesas->AnchoParaTexto(QStringLiteral("TRANSFRONTERIZOS"));
    const int nombre = SprRemesas->AnchoParaTexto(QString::fromUtf8(NombresRemesas::kNombreComun));
    const int importe = SprRemesas->AnchoParaTexto(vaSpread::FormatearNumero(999999999999, 2, true));
    const int columnas[] = {tipo, nombre, importe};
    // The room the grid takes besides its columns: a frame on each side, a row header wide enough
    // for "999", and a vertical scroll bar. For example, a frame of 1, a header of 24 and a bar of
    // 17 pixels give 43.
    int necesita = 2 * SprRemesas->frameWidth() + SprRemesas->AnchoParaTexto(QStringLiteral("999")) +
                   SprRemesas->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, SprRemesas);
    for (int c = 1; c <= 3; ++c) {
        // A column only ever widens to fit its sample text, never narrows. The code divides by 15,
        // so it counts 15 twips per pixel. The designed 2100, 2700 and 1350 twips are 140, 180 and
        // 90 pixels.
        const int ancho = qMax(SprRemesas->ColWidthTwips(c) / 15, columnas[c - 1]);
        SprRemesas->SetColWidthTwips(c, ancho * 15);
        necesita += SprRemesas->ColWidthTwips(c) / 15;
    }
    // Continuing the example, 43 + 410 = 453 pixels are needed. A list 440 pixels wide gives an
    // extra of 13, so everything to its right moves 13 pixels and the window grows by 13.
    const int extra = necesita - SprRemesas->width();
    if (extra <= 0)
        return;
    const int borde = SprRemesas->geometry().right();
    // Only direct children are checked, because controls inside a frame move with the frame.
    // Widgets right of the list move. CmdBuscar also moves: its right edge equals the list's, so
    // the third test would otherwise widen it. txtBuscar, the full-window panel and every control
    // aligned to the list's right edge widen instead.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->x() > borde || w == CmdBuscar)
            w->move(w->x() + extra, w->y());
        else if (w == SSTabOrdenantes || w == txtBuscar || w->geometry().right() == borde)
            w->resize(w->width() + extra, w->height());
    }
    setFixedWidth(width() + extra);
}

// Right column: the paths, the office panel (hidden), the charge detail, the date and
// the ordering account. The last three frames move down when the office panel shows.
void FrmExportacion::ConstruirOpciones()
{
    lblRutaExport = TituloCampo(this, "lblRutaExport", Fijo("Ruta Exportación:"), 6870, 60, 5010);
    // The export file name can only be changed through CmdBuscarFichero, which Conectar wires to
    // ElegirFichero.
    TxtRutaExport = CajaBloqueada(this, "TxtRutaExport", {6870, 315, 4530, kAltoCaja});
    CmdBuscarFichero = Boton(this, "CmdBuscarFichero", Fijo("..."), {11460, 300, 420, 345});
    CmdBuscarFichero->setToolTip(QStringLiteral("Seleccionar Fichero"));
    lblRutaHist = TituloCampo(this, "lblRutaHist", Fijo("Ruta Histórico:"), 6870, 690, 5010);
    TxtRutaHist = CajaBloqueada(this, "TxtRutaHist", {6870, 945, 5010, kAltoCaja});

    // The office frame is built at the charge frame's y while it is hidden. At 780 twips high, it
    // ends 90 twips above where the charge frame moves to (1380 + 870 = 2250).
    fraoficinaQx = Marco(this, "fraoficinaQx", Rotulo{}, {6870, 1380, 5010, 780});
    chkOficina = Casilla(fraoficinaQx, "chkOficina", Fijo("Recoger en una oficina Morlanca"), {150, 285, 3420, 285});
    txtOficinaQx = Caja(fraoficinaQx, "txtOficinaQx", {3630, 270, 720, kAltoCaja}, 4);
    txtOficinaQx->setReadOnly(true);
    FiltrosTeclado::Instalar(txtOficinaQx, FiltrosTeclado::Tipo::Numerica);
    cmdSelOficina = Boton(fraoficinaQx, "cmdSelOficina", Fijo("..."), {4410, 255, 420, 345});
    cmdSelOficina->setEnabled(false);
    fraoficinaQx->hide();

    // The designed y of each movable frame is stored here. MostrarPanelOficina places the frames
    // from these values.
    mYFraCargo = 1380;
    FraCargo = Marco(this, "FraCargo", Codigo("0044"), {6870, mYFraCargo, 5010, 900});
    // Both buttons share one object name. The "Index" property, 0 or 1, is what tells them apart.
    OptDetalleCargo[0] = Opcion(FraCargo, "OptDetalleCargo", Codigo("1204"), {150, 270, 4380, 285});
    OptDetalleCargo[1] = Opcion(FraCargo, "OptDetalleCargo", Codigo("1205"), {150, 570, 4380, 285});
    for (int i = 0; i < 2; ++i)
        OptDetalleCargo[i]->setProperty("Index", i);
    OptDetalleCargo[0]->setChecked(true);
    // This hidden label holds the charge detail that Generar sends as detCargo: "0" for the first
    // option, "1" for the second. Its initial "0" matches the first option being checked.
    lblDetCargo = Etiqueta(this, "lblDetCargo", Fijo("0"), {0, 0, 0, 0});
    lblDetCargo->hide();

    mYFechaProc = 2370;
    frmFechaProc = Marco(this, "frmFechaProc", Rotulo{}, {6870, mYFechaProc, 5010, 660});
    Etiqueta(frmFechaProc, "lblFecha", Fijo("Fecha Proceso"), {150, 195, 1560, kAltoCaja});
    // Generar refuses a date earlier than today, comparing the day only.
    dtpFecha = Control<QDateEdit>(frmFechaProc, "dtpFecha", nullptr, {1800, 195, 1800, kAltoCaja});
    dtpFecha->setCalendarPopup(true);
}

void FrmExportacion::ConstruirCuenta()
{
    mYFraCuenta = 3120;
    fraCuenta = Marco(this, "fraCuenta", Codigo("0037"), {6870, mYFraCuenta, 5010, 1395});
    CmdSelOrdenante = Boton(fraCuenta, "CmdSelOrdenante", Fijo("..."), {150, 270, 420, 345});
    CmdSelOrdenante->setToolTip(QStringLiteral("Empresas"));
    txtOrdenante = CajaBloqueada(fraCuenta, "txtOrdenante", {630, 285, 4230, kAltoCaja});

    struct Parte {
        const char *etiqueta;
        Rotulo rotulo;
        const char *caja;
        int x, ancho, maximo;
    };
    // The account shown in five parts: label text, box name, x, width and maximum length. The
    // labels share y 690 and the boxes y 945.
    const Parte partes[] = {
        {"lblIban", Fijo("IBAN"), "txtIban", 150, 840, 4},
        {"lblEntidad", Codigo("0012"), "txtEntidad", 1050, 840, 4},
        {"lblOficina", Codigo("0013"), "txtOficina", 1950, 840, 4},
        {"lblDC", Codigo("0014"), "txtDC", 2850, 540, 2},
        {"lblCuenta", Codigo("0015"), "txtCuenta", 3450, 1410, 10},
    };
    // These are pointers to the member pointers, so the loop can assign txtIban through txtCuenta
    // in the same order as partes.
    QLineEdit **cajas[] = {&txtIban, &txtEntidad, &txtOficina, &txtDC, &txtCuenta};
    for (int i = 0; i < 5; ++i) {
        const Parte &p = partes[i];
        TituloCampo(fraCuenta, p.etiqueta, p.rotulo, p.x, 690, p.ancho);
        *cajas[i] = CajaBloqueada(fraCuenta, p.caja, {p.x, 945, p.ancho, kAltoCaja}, p.maximo);
        (*cajas[i])->setEnabled(false);
    }
    // The ordering party and the account boxes are display-only and disabled. They show what the
    // choice panel picked.
    txtOrdenante->setEnabled(false);
}

// Under the remittances: the last run's counts, incidents and progress; the buttons.
void FrmExportacion::ConstruirResultado()
{
    TituloCampo(this, "lblOrdenes", Codigo("0725"), 120, 4530, 3180);
    TxtOrdenes = CajaBloqueada(this, "TxtOrdenes", {120, 4785, 3180, kAltoCaja});
    TituloCampo(this, "lblImporteActivos", Codigo("0726"), 3540, 4530, 3180);
    TxtImporteActivos = CajaBloqueada(this, "TxtImporteActivos", {3540, 4785, 3180, kAltoCaja});
    for (QLineEdit *c : {TxtOrdenes, TxtImporteActivos})
        c->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Generar looks in this text for the completion line with the export path to decide whether to
    // offer sending. No wrapping keeps each line whole.
    txtIncidencias = Control<QPlainTextEdit>(this, "txtIncidencias", nullptr, {120, 5220, 6600, 1935});
    txtIncidencias->setReadOnly(true);
    txtIncidencias->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtIncidencias->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtIncidencias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    ProgressBar1 = Control<QProgressBar>(this, "ProgressBar1", nullptr, {120, 7260, 6600, 315});
    // Generar resets the bar to 0 at the start of every run.
    ProgressBar1->setRange(0, 1000);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    CmdGenera = Boton(this, "CmdGenera", Codigo("0730"), {8100, 7215, 1215, kAltoBoton});
    CmdGenera->setEnabled(false);
    // Hidden until EstadoEjecucion(true) shows it for the length of a run.
    cmdCancelar = Boton(this, "cmdCancelar", Fijo("&Cancelar"), {9375, 7215, 1215, kAltoBoton});
    cmdCancelar->hide();
    CmdSalir = Boton(this, "CmdSalir", Codigo("0509"), {10650, 7215, 1215, kAltoBoton});
}

// The choice panel covers the whole window while it is shown.
void FrmExportacion::ConstruirPanelOrdenantes()
{
    // Created after every other control, so as a later sibling it is drawn on top of them when
    // shown.
    SSTabOrdenantes = Control<QTabWidget>(this, "SSTabOrdenantes", nullptr, {0, 0, kAncho, kAlto});
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("SSTabOrdenantesEmpresas"));
    SSTabOrdenantes->addTab(pagina, QStringLiteral("Empresas"));

    sprOrdenantes = Rejilla(pagina, "sprOrdenantes", {120, 120, 11640, 3390}, 3);
    const char *const cabeceras[] = {"0083", "0074", "0017"};
    const int anchos[] = {3300, 4200, 3600};
    for (int c = 1; c <= 3; ++c) {
        sprOrdenantes->SetText(c, 0, QString::fromLatin1(cabeceras[c - 1]));
        sprOrdenantes->SetColWidthTwips(c, anchos[c - 1]);
    }
    sprCuenta = Rejilla(pagina, "sprCuenta", {120, 3630, 5400, 2700}, 2);
    sprCuenta->SetText(1, 0, QStringLiteral("0015"));
    sprCuenta->SetText(2, 0, QStringLiteral("IdCuenta"));
    sprCuenta->SetColWidthTwips(1, 4200);
    sprCuenta->SetColHidden(2, true);
    // Both grids hide the row-number column, allow one selected row at a time and have every cell
    // locked against editing.
    for (vaSpread *grid : {sprOrdenantes, sprCuenta}) {
        grid->SetColHidden(0, true);
        grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);
        grid->SetLock(-1, -1, true);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    CommandButtonX1 = Boton(pagina, "CommandButtonX1", Fijo("Ordenantes"), {120, 6510, 1440, kAltoBoton});
    cmdxAceptarEleccion = Boton(pagina, "cmdxAceptarEleccion", Codigo("0001"), {9180, 6510, 1215, kAltoBoton});
    cmdxCancelarEleccion = Boton(pagina, "cmdxCancelarEleccion", Codigo("0002"), {10530, 6510, 1215, kAltoBoton});
    // Nothing of the window shows through around the tab.
    SSTabOrdenantes->setAutoFillBackground(true);
    SSTabOrdenantes->hide();
}

void FrmExportacion::Conectar()
{
    // toggled fires for the button being unchecked as well as the one being checked. Testing
    // marcada means each change of type calls ElegirTipoOperacion once.
    for (QRadioButton *o : {optTransferencia, optNomina, optCheque, optPagare})
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                ElegirTipoOperacion();
        });
    for (QRadioButton *o : OptDetalleCargo)
        connect(o, &QRadioButton::toggled, this,
                [this] { lblDetCargo->setText(OptDetalleCargo[0]->isChecked() ? QStringLiteral("0") : QStringLiteral("1")); });

    connect(SprRemesas, &vaSpread::Click, this, &FrmExportacion::SprRemesas_Click);
    // A key release with Shift, Ctrl or Alt held, as in extending a selection, does not re-check
    // the selection.
    connect(SprRemesas, &vaSpread::KeyUp, this, [this](int, Qt::KeyboardModifiers m) {
        if (!(m & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
            ComprobarSeleccion();
    });
    // The button searches with the text as typed and checks the cursor. F3 trims the text and does
    // not check it.
    connect(CmdBuscar, &QPushButton::clicked, this, [this] { Buscar(txtBuscar->text(), true); });
    connect(CmdBuscarFichero, &QPushButton::clicked, this, &FrmExportacion::ElegirFichero);

    connect(chkOficina, &QCheckBox::toggled, this, &FrmExportacion::MarcarOficina);
    connect(cmdSelOficina, &QPushButton::clicked, this, &FrmExportacion::SeleccionarOficina);

    connect(CmdSelOrdenante, &QPushButton::clicked, this, &FrmExportacion::CmdSelOrdenante_Click);
    connect(CommandButtonX1, &QPushButton::clicked, this, &FrmExportacion::MantenimientoOrdenantes);
    connect(cmdxAceptarEleccion, &QPushButton::clicked, this, &FrmExportacion::AceptarEleccion);
    connect(cmdxCancelarEleccion, &QPushButton::clicked, this, &FrmExportacion::CancelarEleccion);
    connect(sprOrdenantes, &vaSpread::Click, this, &FrmExportacion::SprOrdenantes_Click);
    // Moving to another row with the keyboard acts like clicking that row's column 1. Row 0 or
    // below is the header or no row and is ignored.
    connect(sprOrdenantes, &vaSpread::LeaveRow, this, [this](int, int nueva) {
        if (nueva > 0)
            SprOrdenantes_Click(1, nueva);
    });
    connect(sprCuenta, &vaSpread::Click, this, &FrmExportacion::SprCuenta_Click);
    connect(sprCuenta, &vaSpread::DblClick, this, [this](int, int fila) {
        if (fila > 0)
            AceptarEleccion();
    });

    connect(CmdGenera, &QPushButton::clicked, this, &FrmExportacion::CmdGenera_Click);
    // This clears the same global flag that closeEvent clears to stop a run.
    connect(cmdCancelar, &QPushButton::clicked, this, [] { Globals::g.gblnContinuar = false; });
    // Closing goes through closeEvent, which postpones the close while a file is being generated.
    connect(CmdSalir, &QPushButton::clicked, this, &FrmExportacion::close);

    VistaPreviaTeclas(this, [this](QKeyEvent *e) { return TeclaVentana(e->key()); });
}

// The window sees every key of its controls first: Esc closes the choice panel while it
// is shown, otherwise the window; F3 finds the next remittance.
bool FrmExportacion::TeclaVentana(int tecla)
{
    // Returning true keeps the key from reaching the focused control.
    if (tecla == Qt::Key_Escape && SSTabOrdenantes->isVisible()) {
        CancelarEleccion();
        return true;
    }
    // Every key that gets past the panel check is passed to TeclaFormulario first. Esc is then
    // consumed whatever that call did.
    Globals::TeclaFormulario(tecla, this);
    if (tecla == Qt::Key_Escape)
        return true;
    // EstadoEjecucion disables CmdBuscar during a run or when the list is empty, so F3 does
    // nothing in those states.
    if (tecla == Qt::Key_F3 && !SSTabOrdenantes->isVisible() && CmdBuscar->isEnabled()) {
        Buscar(txtBuscar->text().trimmed(), false);
        return true;
    }
    return false;
}

// The office panel takes the place of the charge frame; the three frames below it move
// down to make room and come back when it hides, which also clears the office.
void FrmExportacion::MostrarPanelOficina(bool mostrar)
{
    // With the panel shown, the frames sit 870 twips lower. FraCargo moves to 2250, frmFechaProc
    // to 3240 and fraCuenta to 3990.
    const int desplazamiento = mostrar ? kAltoOficina : 0;
    const struct {
        QWidget *marco;
        int y;
    } marcos[] = {{FraCargo, mYFraCargo}, {frmFechaProc, mYFechaProc}, {fraCuenta, mYFraCuenta}};
    for (const auto &m : marcos)
        m.marco->move(m.marco->x(), Px(m.y + desplazamiento));
    fraoficinaQx->setVisible(mostrar);
    // Unchecking emits toggled, which runs MarcarOficina as for a click.
    if (!mostrar)
        chkOficina->setChecked(false);
}
