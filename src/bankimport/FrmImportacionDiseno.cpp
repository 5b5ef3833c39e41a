// FrmImportacion: the controls, their places (design twips) and the wiring of the events.
#include "bankimport/FrmImportacion.h"

#include "core/VentanaBase.h"
#include "core/Ventanas.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using namespace VentanaBase;

namespace {

// The window's size in design twips, given to Preparar.
constexpr int kAncho = 8010;
constexpr int kAlto = 6195;
// The height shared by the five buttons on the bottom panel.
constexpr int kAltoBoton = 375;

// Bolds a copy of the label's font and returns the label, so the call can wrap Etiqueta inline.
QLabel *Negrita(QLabel *l)
{
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A counter: right-aligned, in blue, "0" until a run writes it.
QLabel *Contador(QWidget *padre, const char *nombre, Twips pos)
{
    // Right alignment keeps the digits under the right-aligned column headers of ConstruirInforme.
    QLabel *l = Etiqueta(padre, nombre, Fijo("0"), pos, Qt::AlignRight | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(p);
    return l;
}

} // namespace

// The title bar has only a close box and the size is fixed. The texts and the character filter are
// loaded later, in Cargar, when the window is shown.
FrmImportacion::FrmImportacion(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmImportacion", "1263", kAncho, kAlto);
    setModal(true);
    // Construir must run first: Conectar connects the pointers it sets, and the AplicarModo call
    // at the end of Conectar reads them.
    Construir();
    Conectar();
}

void FrmImportacion::Construir()
{
    LblFichero = Etiqueta(this, "LblFichero", Codigo("0689"), {240, 270, 1815, 255});
    TxtFichero = Caja(this, "TxtFichero", {2100, 240, 5220, kAltoCaja});
    CmdBuscarFichero = Boton(this, "CmdBuscarFichero", Fijo("..."), {7380, 225, 420, 345});
    CmdBuscarFichero->setToolTip(QStringLiteral("Seleccionar Fichero"));

    // FraRemesa takes the same place as FraImportacion, which is hidden. AplicarModo hides
    // FraRemesa in beneficiaries mode, which leaves the space empty.
    FraRemesa = Panel(this, "FraRemesa", {120, 660, 7740, 405});
    LblRemesa = Etiqueta(FraRemesa, "LblRemesa", Codigo("0640"), {120, 45, 1815, 255});
    txtRemesa = Caja(FraRemesa, "txtRemesa", {1980, 15, 5220, kAltoCaja}, 50);

    // The mode buttons: set by the main window, never seen by the user.
    FraImportacion = Marco(this, "FraImportacion", Codigo("0690"), {120, 660, 4000, 405});
    const char *const modos[] = {"0691", "0692"};
    for (int i = 0; i < 2; ++i) {
        // Both mode buttons carry the name "optImportacion" and are told apart by "Index". They
        // sit at x 120 and 2020.
        optImportacion[i] = Opcion(FraImportacion, "optImportacion", Codigo(modos[i]), {120 + 1900 * i, 90, 1800, 255});
        optImportacion[i]->setProperty("Index", i);
    }
    // Global is the default, since ModoGlobal reads only index 0.
    optImportacion[0]->setChecked(true);
    FraImportacion->hide();

    // Read-only, with the scroll bar always shown. CambioEntrada and Importar clear or reset its
    // text.
    txtIncidencias = Control<QPlainTextEdit>(this, "txtIncidencias", nullptr, {240, 1140, 7560, 2280});
    txtIncidencias->setReadOnly(true);
    txtIncidencias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    prbProgreso = Control<QProgressBar>(this, "prbProgreso", nullptr, {240, 3510, 7560, 255});
    // The range is 0–1000, so a value of 500 shows half the bar. CambioEntrada puts it back to 0.
    prbProgreso->setRange(0, 1000);
    prbProgreso->setValue(0);
    prbProgreso->setTextVisible(false);

    ConstruirInforme();
    ConstruirBotones();

    // The character filter of the imported texts lives in three hidden controls.
    Combo(this, "cboCaracteres", {0, 0, 0, 0})->hide();
    // These three controls are kept in no member, so they can be reached only by their names.
    Etiqueta(this, "lblConversion", Fijo("con Conversion"), {0, 0, 0, 0})->hide();
    Etiqueta(this, "lblInvalidos", Fijo("Invalidos"), {0, 0, 0, 0})->hide();
}

// The counters: a row per kind, a column per outcome.
void FrmImportacion::ConstruirInforme()
{
    fraInforme = Marco(this, "fraInforme", Rotulo{}, {240, 3855, 7560, 1470});
    // Each column is 1440 twips wide. Column 0, for example, spans x 2520 to 3960, and its header
    // and its three counters share it.
    const int columnas[] = {2520, 4200, 5880};
    constexpr int kAnchoColumna = 1440;
    const Qt::Alignment derecha = Qt::AlignRight | Qt::AlignVCenter;
    // The headers are right-aligned like the counters below them.
    Negrita(Etiqueta(fraInforme, "LblImportados", Codigo("0693"), {columnas[0], 210, kAnchoColumna, 255}, derecha));
    Negrita(Etiqueta(fraInforme, "LblRepetidos", Codigo("0694"), {columnas[1], 210, kAnchoColumna, 255}, derecha));
    Negrita(Etiqueta(fraInforme, "Label1", Codigo("0695"), {columnas[2], 210, kAnchoColumna, 255}, derecha));

    // The rows are 300 twips apart. Rows 0 and 2 are the ones AplicarModo hides in beneficiaries
    // mode.
    const int filas[] = {540, 840, 1140};
    LblOrdenantes = Negrita(Etiqueta(fraInforme, "LblOrdenantes", Codigo("0696"), {150, filas[0], 2250, 255}));
    LblBeneficiarios = Negrita(Etiqueta(fraInforme, "LblBeneficiarios", Codigo("0697"), {150, filas[1], 2250, 255}));
    LblOrdenes = Negrita(Etiqueta(fraInforme, "LblOrdenes", Codigo("0117"), {150, filas[2], 2250, 255}));
    // The names count: the engines find the counters by name. The table's order must match
    // mContadores: row for kind, column for outcome.
    const char *const nombres[3][3] = {{"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError"},
                                       {"LblBeneficiariosImp", "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos"},
                                       {"LblOrdenesImp", "LblOrdenesRepe", "LblOrdenesErroneas"}};
    // For example, f = 2 and c = 1 gives mContadores[2][1], named "LblOrdenesRepe", placed at x
    // 4200 and y 1140.
    for (int f = 0; f < 3; ++f)
        for (int c = 0; c < 3; ++c)
            mContadores[f][c] = Contador(fraInforme, nombres[f][c], {columnas[c], filas[f], kAnchoColumna, 255});
}

void FrmImportacion::ConstruirBotones()
{
    // The styled panel that holds the five buttons, which all share y 120 inside it.
    LblRemesas = Panel(this, "LblRemesas", {120, 5430, 7740, 615});
    LblRemesas->setFrameShape(QFrame::StyledPanel);
    const int y = 120;
    CmdAceptar = Boton(LblRemesas, "CmdAceptar", Codigo("0790"), {120, y, 1365, kAltoBoton});
    cmdPreview = Boton(LblRemesas, "cmdPreview", Codigo("0698"), {1605, y, 1620, kAltoBoton});
    cmdPreview->setToolTip(QStringLiteral("Visualizar Contenido Fichero"));
    cmdLog = Boton(LblRemesas, "cmdLog", Fijo("Log importación"), {3345, y, 1620, kAltoBoton});
    cmdLog->setToolTip(QStringLiteral("Visualizar Log Importación"));
    cmdCancelar = Boton(LblRemesas, "cmdCancelar", Fijo("&Cancelar"), {5085, y, 1245, kAltoBoton});
    CmdSalir = Boton(LblRemesas, "CmdSalir", Codigo("0509"), {6450, y, 1170, kAltoBoton});
    // These stay off until CambioEntrada sees a path (and a name in Global mode). cmdLog comes on
    // only after a Global run.
    for (QPushButton *b : {CmdAceptar, cmdPreview, cmdLog})
        b->setEnabled(false);
    // Cancelar shows only while EstadoEjecucion(true) is in force.
    cmdCancelar->hide();
}

void FrmImportacion::Conectar()
{
    connect(CmdBuscarFichero, &QPushButton::clicked, this, &FrmImportacion::CmdBuscarFichero_Click);
    // Any edit of the path or the name recomputes the buttons and clears the last run's counters,
    // incidents and progress.
    connect(TxtFichero, &QLineEdit::textChanged, this, &FrmImportacion::CambioEntrada);
    connect(txtRemesa, &QLineEdit::textChanged, this, &FrmImportacion::CambioEntrada);
    for (QRadioButton *o : optImportacion)
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            // Toggled fires for the button going off and for the one coming on. Acting only on the
            // checked one runs AplicarModo once per switch.
            if (marcada)
                AplicarModo();
        });
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmImportacion::CmdAceptar_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &FrmImportacion::cmdPreview_Click);
    connect(cmdLog, &QPushButton::clicked, this, &FrmImportacion::cmdLog_Click);
    connect(cmdCancelar, &QPushButton::clicked, this, &FrmImportacion::cmdCancelar_Click);
    // Salir goes through closeEvent, so a running import is cancelled and the tree rebuild rules
    // apply.
    connect(CmdSalir, &QPushButton::clicked, this, &FrmImportacion::close);

    // Loaded at its showing: the main window has chosen the mode by then.
    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
    // Lays out the default Global mode at construction. A later switch made by the main window
    // reaches AplicarModo through toggled.
    AplicarModo();
}
