// frmMantenimientoOrdenantes: the controls, their places (design twips), the key rules
// of the fields and the wiring of the events.
#include "reference/frmMantenimientoOrdenantes.h"

#include "core/FiltroCaja.h"
#include "core/FiltrosTeclado.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "platform/vaSpread.h"
#include "reference/NombresOrdenantes.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace VentanaBase;
namespace N = NombresOrdenantes;

namespace {

// Height and width in design twips shared by the Alta, Baja, Aceptar and Cancelar buttons, so they
// all come out the same size.
constexpr int kAltoBoton = 375;
constexpr int kAnchoBoton = 1095;

// Places a radio option at the fixed row of a two-choice frame (y 285, 270 twips high) and sets
// its starting state. Both frames put the first option at x 180 (2400 wide) and the second at 2640
// (900 wide), checking only the first.
QRadioButton *OpcionLista(QWidget *padre, const char *nombre, Rotulo rotulo, int x, int ancho, bool marcada)
{
    auto *o = Opcion(padre, nombre, rotulo, {x, 285, ancho, 270});
    o->setChecked(marcada);
    return o;
}

// A bold frame caption; what the frame holds keeps the window's font.
void TituloNegrita(QGroupBox *marco)
{
    QFont negrita = marco->font();
    negrita.setBold(true);
    marco->setFont(negrita);
    // Set, not inherited, so the bold caption stays the frame's own.
    for (QWidget *hijo : marco->findChildren<QWidget *>()) {
        // findChildren searches recursively, so controls nested deeper inside the frame are also
        // reset to non-bold.
        QFont f = hijo->font();
        f.setBold(false);
        hijo->setFont(f);
    }
}

// Digitos hands the key to Globals::ValidarTeclaNumerica. Libre returns every key unchanged, so
// any nonzero key typed in a free-text field marks its group.
int Digitos(int tecla) { return Globals::ValidarTeclaNumerica(tecla); }
int Libre(int tecla) { return tecla; }

// The party's key: no "-", apostrophe or asterisk; lower-case a to z typed as capitals.
int ClaveOrdenante(int tecla)
{
    // A 0 return means the key is discarded. The key rules in InstalarTeclas and eventFilter mark
    // the group only on a nonzero result.
    if (tecla == '-')
        return 0;
    // Only ASCII a to z are raised after ValidarTeclaTexto. For example, 'b' (98) becomes 98 - 32
    // = 66, which is 'B'; other characters pass through as the validator returned them.
    tecla = Globals::ValidarTeclaTexto(tecla, false, true, true);
    if (tecla >= 'a' && tecla <= 'z')
        tecla -= 'a' - 'A';
    return tecla;
}

} // namespace

// CustomizeWindowHint with only a title and close button gives a fixed-size dialog without
// minimize or maximize buttons.
frmMantenimientoOrdenantes::frmMantenimientoOrdenantes(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmMantenimientoOrdenantes", "0578", 11280, 7995);
    setModal(true);
    // Order matters: Construir creates the boxes and grids that InstalarTeclas registers and
    // Conectar wires. Running either before it would use unset pointers.
    Construir();
    InstalarTeclas();
    Conectar();
    // The load runs once, when the opener has set strAuxCuentas and shows the window.
    CargarAlMostrar(this, [this] { Cargar(); });
}

void frmMantenimientoOrdenantes::Construir()
{
    ConstruirListas();

    // The right-hand frame starts at x 6765, just past the 6600-twip lists at x 75. It holds the
    // data panel, the account frame and Aceptar/Cancelar.
    fraOrdenante = Marco(this, "fraOrdenante", {}, {6765, 60, 4455, 7875});
    fradatosOrd = Panel(fraOrdenante, "fradatosOrd", {105, 300, 4245, 3900});
    ConstruirDatos(fradatosOrd);

    // The account frame begins at 4380, below the data panel, which ends at 300 + 3900 = 4200.
    FraContrato = Marco(fraOrdenante, N::FraContrato, Codigo("0015"), {105, 4380, 4245, 2595});
    ConstruirCuenta(FraContrato);
    // Called after ConstruirCuenta so that the account controls already exist and are reset to
    // non-bold by the loop.
    TituloNegrita(FraContrato);

    // Placed at the foot of fraOrdenante: 7305 + 375 = 7680 twips, inside its height of 7875.
    cmdAceptar = Boton(fraOrdenante, "cmdAceptar", Fijo("Ace&ptar"), {1995, 7305, kAnchoBoton, kAltoBoton});
    cmdCancelar = Boton(fraOrdenante, "cmdCancelar", Codigo("0002"), {3210, 7305, kAnchoBoton, kAltoBoton});
}

void frmMantenimientoOrdenantes::ConstruirListas()
{
    // A banner the width of the lists, drawn in the palette's highlight colours.
    // autoFillBackground is needed for the Window colour to be painted at all.
    lblUsuario = Etiqueta(this, "lblUsuario", {}, {75, 120, 6600, 285}, Qt::AlignCenter);
    lblUsuario->setAutoFillBackground(true);
    QPalette p = lblUsuario->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
    lblUsuario->setPalette(p);
    QFont negrita = lblUsuario->font();
    negrita.setBold(true);
    lblUsuario->setFont(negrita);

    FraOrdenantes = Marco(this, "FraOrdenantes", Codigo("0075"), {75, 480, 3645, 630});
    OptOrdAsoc = OpcionLista(FraOrdenantes, "OptOrdAsoc", Codigo("0071"), 180, 2400, true);
    OptOrdTodos = OpcionLista(FraOrdenantes, "OptOrdTodos", Codigo("0072"), 2640, 900, false);
    TituloNegrita(FraOrdenantes);
    cmdAltaOrdenante = Boton(this, N::cmdAltaOrdenante, Fijo("&Alta"), {4425, 690, kAnchoBoton, kAltoBoton});
    cmdBajaOrdenante = Boton(this, "cmdBajaOrdenante", Codigo("0004"), {5580, 690, kAnchoBoton, kAltoBoton});

    // The key's header is long and carries the sort mark: the name column gives way.
    sprOrdenantes = Rejilla(this, "sprOrdenantes", {75, 1200, 6600, 2415}, 3);
    // These header codes are the same ones that caption the id, name and plaza fields in
    // ConstruirDatos. The widths total 2400 + 1650 + 1300 = 5350 of the list's 6600 twips.
    const char *const cabOrdenantes[] = {"0083", "0074", "0017"};
    const int anchosOrdenantes[] = {2400, 1650, 1300};
    // Data columns are numbered from 1; column 0 is the row header, hidden below.
    for (int c = 1; c <= 3; ++c) {
        sprOrdenantes->SetText(c, 0, QString::fromLatin1(cabOrdenantes[c - 1]));
        sprOrdenantes->SetColWidthTwips(c, anchosOrdenantes[c - 1]);
    }
    // The name takes what the key leaves of the list (AjustarNombre); the address is read
    // whole, the list scrolling sideways for it.
    sprOrdenantes->SetAjusteDatos(3, true);

    Frame1 = Marco(this, "Frame1", Codigo("1271"), {75, 3720, 3645, 630});
    OptCUeAsoc = OpcionLista(Frame1, "OptCUeAsoc", Codigo("0071"), 180, 2400, true);
    OptCueTodos = OpcionLista(Frame1, "OptCueTodos", Codigo("0072"), 2640, 900, false);
    TituloNegrita(Frame1);
    cmdAltaCuentas = Boton(this, "cmdAltaCuentas", Fijo("Al&ta"), {4425, 3915, kAnchoBoton, kAltoBoton});
    cmdBajaCuentas = Boton(this, "cmdBajaCuentas", Fijo("Ba&ja"), {5580, 3915, kAnchoBoton, kAltoBoton});

    // Two columns: the account text at 3600 twips and "IdCuenta" at width 0. The id travels with
    // each row without taking visible room.
    sprCuenta = Rejilla(this, N::sprCuenta, {75, 4440, 6600, 2535}, 2);
    sprCuenta->SetText(1, 0, QStringLiteral("0015"));
    sprCuenta->SetText(2, 0, QStringLiteral("IdCuenta"));
    sprCuenta->SetColWidthTwips(1, 3600);
    sprCuenta->SetColWidthTwips(2, 0);

    // Both grids get the same setup: the row-header column is hidden, selection is single, cells
    // are locked against editing, and the last section stretches to the grid's width.
    for (vaSpread *grid : {sprOrdenantes, sprCuenta}) {
        grid->SetColHidden(0, true);
        grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);
        grid->SetLock(-1, -1, true);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }

    // The association buttons share the width of the lists, each as wide as its text asks.
    const int y = 7365;
    // Widths 1200, 1500, 1680 and 1980 with 80-twip gaps. 75 + 1200 + 80 = 1355, then 2935, then
    // 4695, and 4695 + 1980 = 6675, the lists' right edge (75 + 6600).
    cmdAsociar = Boton(this, "cmdAsociar", Codigo("0070"), {75, y, 1200, kAltoBoton});
    cmdDesasociar = Boton(this, "cmdDesasociar", Codigo("0569"), {1355, y, 1500, kAltoBoton});
    cmdAsocTodos = Boton(this, "cmdAsocTodos", Fijo("Asociar T&odas"), {2935, y, 1680, kAltoBoton});
    cmdDesasocTodos = Boton(this, "cmdDesasocTodos", Fijo("D&esasociar Todas"), {4695, y, 1980, kAltoBoton});
}

// Labels above their boxes, six rows of 660 twips.
void frmMantenimientoOrdenantes::ConstruirDatos(QWidget *panel)
{
    // Row n's caption sits at n × 660 and its box one caption height (caja) below. Row 5's caption
    // is therefore at 3300, within the panel's 3900.
    const auto fila = [](int n) { return n * 660; };
    const int ancho = 4245, caja = kAltoEtiqueta;

    TituloCampo(panel, "lblIdOrdenante", Codigo("0083"), 0, fila(0), 3000);
    txtIdOrdenante = CajaCampo(panel, N::txtIdOrdenante, 9, 0, fila(0) + caja, 1500);
    // The id box is locked. Its rule in InstalarTeclas has marcaBloqueado false, so in eventFilter
    // only Delete marks its group.
    txtIdOrdenante->setReadOnly(true);
    // A borderless panel beside the id box in row 0 holds the imported check box and its caption,
    // offset 30 twips to sit level with the box text.
    fraImportado = Panel(panel, "fraImportado", {1650, fila(0) + caja, 1500, kAltoCaja});
    ChkImportado = Casilla(fraImportado, N::ChkImportado, {}, {0, 30, 255, 255});
    Etiqueta(fraImportado, "lblImportado", Codigo("0078"), {285, 30, 1200, kAltoEtiqueta});
    TituloCampo(panel, "lblSufijo", Fijo("Sufijo"), 3345, fila(0), 900);
    TxtSufijo = CajaCampo(panel, N::TxtSufijo, 3, 3345, fila(0) + caja, 900);

    TituloCampo(panel, "lblNombre", Codigo("0074"), 0, fila(1), ancho);
    txtNombre = CajaCampo(panel, N::txtNombre, 36, 0, fila(1) + caja, ancho);

    TituloCampo(panel, "lblPlaza", Codigo("0017"), 0, fila(2), 3000);
    txtPlaza = CajaCampo(panel, N::txtPlaza, 31, 0, fila(2) + caja, 3225);
    TituloCampo(panel, "lblNumero", Fijo("Num"), 3345, fila(2), 900);
    txtNumero = CajaCampo(panel, N::txtNumero, 5, 3345, fila(2) + caja, 900);

    TituloCampo(panel, "lblLocalidad", Fijo("Localidad"), 0, fila(3), ancho);
    txtLocalidad = CajaCampo(panel, N::txtLocalidad, 36, 0, fila(3) + caja, ancho);

    TituloCampo(panel, "lblRepresentante", Codigo("0081"), 0, fila(4), ancho);
    txtRepresentante = CajaCampo(panel, N::txtRepresentante, 36, 0, fila(4) + caja, ancho);

    TituloCampo(panel, "lblDomicilio", Codigo("0082"), 0, fila(5), ancho);
    txtDomicilio = CajaCampo(panel, N::txtDomicilio, 36, 0, fila(5) + caja, ancho);
}

void frmMantenimientoOrdenantes::ConstruirCuenta(QWidget *panel)
{
    // Captions at y 300 and boxes at 540. Each "..." button starts 15 twips after its box: 120 +
    // 600 + 15 = 735, and 1140 + 600 + 15 = 1755.
    const int etiqueta = 300, caja = 540;
    TituloCampo(panel, "lblEntidad", Codigo("0012"), 120, etiqueta, 900);
    txtEntidad = CajaCampo(panel, N::txtEntidad, 4, 120, caja, 600);
    cmdSelEntidad = Boton(panel, "cmdSelEntidad", Fijo("..."), {735, caja, 315, kAltoCaja});
    TituloCampo(panel, "lblOficina", Codigo("0013"), 1140, etiqueta, 900);
    txtOficina = CajaCampo(panel, N::txtOficina, 4, 1140, caja, 600);
    cmdSelOficina = Boton(panel, "cmdSelOficina", Fijo("..."), {1755, caja, 315, kAltoCaja});
    // Hidden at the start. The textChanged handler in Conectar shows it only while the trimmed
    // entity text equals "0999".
    cmdSelOficina->setVisible(false);
    TituloCampo(panel, "lblDC", Codigo("0014"), 2160, etiqueta, 450);
    txtDC = CajaCampo(panel, N::txtDC, 2, 2160, caja, 420);
    TituloCampo(panel, "lblCuenta", Codigo("0015"), 2670, etiqueta, 1455);
    txtCuenta = CajaCampo(panel, N::txtCuenta, 10, 2670, caja, 1455);

    // The account as an IBAN, in groups of four.
    const int y = 975, alto = 255, grupo = 525, separador = 75;
    auto *etq = Etiqueta(panel, "lblIBANEtq", Fijo("IBAN"), {120, y, 450, alto});
    QFont subrayada = etq->font();
    subrayada.setUnderline(true);
    etq->setFont(subrayada);
    // x starts at 585 and each centrada call advances it by its width. lblIBAN spans 585 to 1110,
    // then five separator/group pairs of 75 + 525 end the row at 1110 + 5 × 600 = 4110.
    int x = 585;
    // Captures x by reference, so each label is placed where the previous one ended. The call
    // order below fixes the left-to-right order of the row.
    const auto centrada = [&](const char *nombre, Rotulo rotulo, int ancho) {
        QLabel *l = Etiqueta(panel, nombre, rotulo, {x, y, ancho, alto}, Qt::AlignCenter);
        x += ancho;
        return l;
    };
    lblIBAN = centrada("lblIBAN", {}, grupo);
    const char *const datos[] = {"lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5"};
    const char *const separadores[] = {"lblSep1", "lblSep2", "lblSep3", "lblSep4", "lblSep5"};
    for (int i = 0; i < 5; ++i) {
        centrada(separadores[i], Fijo("-"), separador);
        lblDatosIBAN[i] = centrada(datos[i], {}, grupo);
    }

    TituloCampo(panel, "lblAlias", Codigo("0080"), 120, 1290, 4005);
    txtalias = CajaCampo(panel, N::txtalias, 30, 120, 1530, 4005);
    TituloCampo(panel, "lblDescCta", Codigo("0659"), 120, 1935, 4005);
    txtDescCta = CajaCampo(panel, N::txtDescCta, 30, 120, 2175, 4005);
}

// The key rule of each field: a kept key marks the field's group as changed. A filter
// does not run in a locked box, so a key there is judged in eventFilter.
void frmMantenimientoOrdenantes::InstalarTeclas()
{
    // One row per registered field: its key filter, the group a kept key marks, and whether keys
    // in the box still mark while it is locked. Only the id row has that last flag false.
    const struct {
        QLineEdit *caja;
        int (*filtro)(int);
        Grupo grupo;
        bool marcaBloqueado;
    } campos[] = {
        {txtIdOrdenante, ClaveOrdenante, Grupo::Ordenante, false},
        {TxtSufijo, Digitos, Grupo::Ordenante, true},
        {txtNumero, Digitos, Grupo::Ordenante, true},
        {txtNombre, Libre, Grupo::Ordenante, true},
        {txtPlaza, Libre, Grupo::Ordenante, true},
        {txtLocalidad, Libre, Grupo::Ordenante, true},
        {txtRepresentante, Libre, Grupo::Ordenante, true},
        {txtDomicilio, Libre, Grupo::Ordenante, true},
        {txtEntidad, Digitos, Grupo::Cuenta, true},
        {txtOficina, Digitos, Grupo::Cuenta, true},
        {txtDC, Digitos, Grupo::Cuenta, true},
        {txtCuenta, Digitos, Grupo::Cuenta, true},
        {txtalias, Libre, Grupo::Cuenta, true},
        {txtDescCta, Libre, Grupo::Cuenta, true},
    };
    for (const auto &c : campos) {
        // mReglas is keyed by the box and is read back by eventFilter for Delete and for locked
        // boxes.
        mReglas.insert(c.caja, ReglaCampo{c.filtro, c.grupo, c.marcaBloqueado});
        // The filter ignores the text state and judges the key with the field's plain function
        // alone.
        auto *filtro = FiltrosTeclado::Instalar(c.caja, [f = c.filtro](FiltrosTeclado::EstadoTexto &, int k) { return f(k); });
        // A zero result is a discarded key, so only kept keys mark the field's group.
        connect(filtro, &FiltroCaja::teclaFiltrada, this, [this, g = c.grupo](int, int resultado) {
            if (resultado != 0)
                Marcar(g);
        });
        // The form also watches the box's events. This covers Delete and keys in a locked box,
        // where the installed filter does not run.
        c.caja->installEventFilter(this);
    }
}

bool frmMantenimientoOrdenantes::eventFilter(QObject *objeto, QEvent *e)
{
    // Only key presses in registered boxes are handled here; everything else goes to QDialog.
    if (e->type() != QEvent::KeyPress || !mReglas.contains(objeto))
        return QDialog::eventFilter(objeto, e);
    const auto *k = static_cast<QKeyEvent *>(e);
    const ReglaCampo &regla = mReglas[objeto];
    // Shift is left out of the checked modifiers, so Shift+Delete and Shift+Backspace count as the
    // plain keys.
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Delete marks the field's group, locked or not.
    if (k->key() == Qt::Key_Delete && !mods) {
        Marcar(regla.grupo);
        // Returning false lets the box still receive the key. The form only marks the group, and
        // never consumes the event.
        return false;
    }
    // Editable boxes are already judged by their FiltroCaja. A locked box whose rule has
    // marcaBloqueado false stops here.
    if (!static_cast<QLineEdit *>(objeto)->isReadOnly() || !regla.marcaBloqueado)
        return false;
    int tecla = 0;
    // Backspace and Enter map to the filter's own codes, and a printable key maps to its first
    // UTF-16 unit. Any other key leaves tecla 0 and marks nothing.
    if (k->key() == Qt::Key_Backspace && !mods)
        tecla = FiltrosTeclado::kRetroceso;
    else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !mods)
        tecla = FiltrosTeclado::kIntro;
    else if (FiltrosTeclado::EsCaracter(k))
        tecla = k->text().at(0).unicode();
    // The key is only judged, not inserted: the event continues, and the read-only box ignores it.
    if (tecla != 0 && regla.filtro(tecla) != 0)
        Marcar(regla.grupo);
    return false;
}

void frmMantenimientoOrdenantes::Conectar()
{
    connect(sprOrdenantes, &vaSpread::Click, this, &frmMantenimientoOrdenantes::sprOrdenantes_Click);
    connect(sprCuenta, &vaSpread::Click, this, &frmMantenimientoOrdenantes::sprCuenta_Click);
    connect(sprOrdenantes, &vaSpread::KeyUp, this,
            [this](int tecla, Qt::KeyboardModifiers) { TeclaRejilla(sprOrdenantes, tecla); });
    connect(sprCuenta, &vaSpread::KeyUp, this,
            [this](int tecla, Qt::KeyboardModifiers) { TeclaRejilla(sprCuenta, tecla); });

    // Each option passes whether the associated choice now holds. After a click, OptOrdAsoc passes
    // true and OptOrdTodos passes false; the account option's current state goes along too.
    connect(OptOrdAsoc, &QRadioButton::clicked, this,
            [this] { CargarOrdenantes(OptOrdAsoc->isChecked(), OptCUeAsoc->isChecked()); });
    connect(OptOrdTodos, &QRadioButton::clicked, this,
            [this] { CargarOrdenantes(!OptOrdTodos->isChecked(), OptCUeAsoc->isChecked()); });
    // Same pattern for the account list: the associated option passes true, and "all" passes the
    // negation of its own checked state.
    connect(OptCUeAsoc, &QRadioButton::clicked, this, [this] { CargarCuentas(OptCUeAsoc->isChecked()); });
    connect(OptCueTodos, &QRadioButton::clicked, this, [this] { CargarCuentas(!OptCueTodos->isChecked()); });

    connect(cmdAltaOrdenante, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::cmdAltaOrdenante_Click);
    connect(cmdAltaCuentas, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::AltaCuentas);
    connect(cmdBajaOrdenante, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::BajaOrdenante);
    connect(cmdBajaCuentas, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::BajaCuenta);
    // The first argument chooses associate or dissociate; the second chooses the selected row or
    // all rows.
    connect(cmdAsociar, &QPushButton::clicked, this, [this] { CambiarAsociacion(true, false); });
    connect(cmdAsocTodos, &QPushButton::clicked, this, [this] { CambiarAsociacion(true, true); });
    connect(cmdDesasociar, &QPushButton::clicked, this, [this] { CambiarAsociacion(false, false); });
    connect(cmdDesasocTodos, &QPushButton::clicked, this, [this] { CambiarAsociacion(false, true); });
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::Aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::close);
    connect(cmdSelEntidad, &QPushButton::clicked, this, [this] { Elegir(5, txtEntidad); });
    connect(cmdSelOficina, &QPushButton::clicked, this, [this] { Elegir(2, txtOficina); });

    // Code and typing alike: the office picker and the IBAN follow every change.
    connect(txtEntidad, &QLineEdit::textChanged, this,
            [this] { cmdSelOficina->setVisible(txtEntidad->text().trimmed() == QLatin1String("0999")); });
    // Connected to textChanged rather than textEdited, so the IBAN is redrawn whether the user or
    // the code changes any of the four parts.
    for (QLineEdit *caja : {txtEntidad, txtOficina, txtDC, txtCuenta})
        connect(caja, &QLineEdit::textChanged, this, &frmMantenimientoOrdenantes::MostrarIBAN);

    // Key preview: every key marks activity; Esc closes through the close rule.
    VistaPreviaTeclas(this);
}
