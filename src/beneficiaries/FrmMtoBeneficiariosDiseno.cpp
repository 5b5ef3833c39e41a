// FrmMtoBeneficiarios: the controls, their places (design twips), the key rules of the
// boxes and the wiring of the events.
#include "beneficiaries/FrmMtoBeneficiarios.h"

#include "beneficiaries/FrmMtoBeneficiariosReglas.h"
#include "core/FiltroCaja.h"
#include "core/FiltrosTeclado.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/vaSpread.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace VentanaBase;
namespace R = ReglasBeneficiarios;

namespace {

// Button sizes in design twips: the height of the action buttons and the width of the Alta and
// Baja buttons.
constexpr int kAltoBoton = 375;
constexpr int kAnchoBoton = 1095;
// The width of each "..." picker button; its height is the box height.
constexpr int kBoton3Puntos = 360;
// Help topic given to both help buttons as their HelpContextID property.
constexpr int kTemaAyuda = 3010;

// A "..." picker button at the given design position, as tall as a box.
QPushButton *Puntos(QWidget *padre, const char *nombre, int x, int y)
{
    return Boton(padre, nombre, Fijo("..."), {x, y, kBoton3Puntos, kAltoCaja});
}

// A hidden zero-size label; lblCodBen, lblCifBenef, lblCuenta and lblTipoCuenta are built this
// way, and the window's methods read and write their text.
QLabel *Oculta(QWidget *padre, const char *nombre)
{
    QLabel *l = Etiqueta(padre, nombre, {}, {0, 0, 0, 0});
    l->setVisible(false);
    return l;
}

// Accepts every key unchanged: the filter of the free-text boxes, which still report each key so
// that typing marks the record.
int Libre(int tecla) { return tecla; }

} // namespace

FrmMtoBeneficiarios::FrmMtoBeneficiarios(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    // The window's name, code and design size (10845 by 8325 twips) are set before any control is
    // built.
    Preparar(this, "FrmMtoBeneficiarios", "0005", 10845, 8325);
    setModal(true);
    Construir();
    // InstalarTeclas reads the boxes' pointers, so it must follow Construir; Conectar comes after
    // both, so that its key preview sees each key before the boxes' own rules.
    InstalarTeclas();
    Conectar();
    // Cargar runs when the window is shown, not here, so the constructor does no database work.
    CargarAlMostrar(this, [this] { Cargar(); });
    // Closing releases the single instance: the next opening loads afresh.
    Ventanas::DescargarAlTerminar(this);
}

void FrmMtoBeneficiarios::Construir()
{
    ConstruirListas();
    ConstruirBeneficiario();
    ConstruirCuenta();
    // Aceptar is wired to GuardarBeneficiario in Conectar.
    cmdAceptar = Boton(this, "cmdAceptar", Fijo("&Aceptar"), {8160, 7785, 1215, kAltoBoton});
    cmdCancelar = Boton(this, "cmdCancelar", Codigo("0002"), {9480, 7785, 1215, kAltoBoton});
}

void FrmMtoBeneficiarios::ConstruirListas()
{
    SSPanel1 = Panel(this, "SSPanel1", {60, 60, 5100, 4620});
    SSPanel1->setFrameShape(QFrame::StyledPanel);
    cmdAlta = Boton(SSPanel1, "cmdAlta", Fijo("A&lta"), {105, 90, kAnchoBoton, kAltoBoton});
    cmdBaja = Boton(SSPanel1, "cmdBaja", Fijo("&Baja"), {1305, 90, kAnchoBoton, kAltoBoton});

    // Four columns; IdBeneficiario has width 0, so it is hidden while each row still carries the
    // value.
    sprBeneficiarios = Rejilla(SSPanel1, "sprBeneficiarios", {105, 555, 4890, 3480}, 4);
    const char *const cabeceras[] = {"Clave", "0016", "0017", "IdBeneficiario"};
    const int anchos[] = {1200, 1900, 1500, 0};
    // Columns count from 1 and row 0 is the header, while the arrays count from 0, hence c - 1.
    for (int c = 1; c <= 4; ++c) {
        sprBeneficiarios->SetText(c, 0, QString::fromLatin1(cabeceras[c - 1]));
        sprBeneficiarios->SetColWidthTwips(c, anchos[c - 1]);
    }
    // Codes, names and addresses are read whole (the list scrolls sideways).
    for (int c = 1; c <= 3; ++c)
        sprBeneficiarios->SetAjusteDatos(c, true);

    txtBuscar = Caja(SSPanel1, "txtBuscar", {105, 4170, 3705, kAltoCaja});
    CmdBuscar = Boton(SSPanel1, "CmdBuscar", Codigo("0124"), {3900, 4140, kAnchoBoton, kAltoBoton});

    cmdAltaCuenta = Boton(this, "cmdAltaCuenta", Fijo("Al&ta"), {165, 4770, kAnchoBoton, kAltoBoton});
    cmdBajaCuenta = Boton(this, "cmdBajaCuenta", Fijo("Ba&ja"), {1365, 4770, kAnchoBoton, kAltoBoton});
    // Two columns; the IdCuenta column has width 0, so it is hidden while each row keeps the
    // value.
    sprCuentas = Rejilla(this, "sprCuentas", {60, 5250, 5100, 2910}, 2);
    sprCuentas->SetText(1, 0, QStringLiteral("1271"));
    sprCuentas->SetText(2, 0, QStringLiteral("IdCuenta"));
    sprCuentas->SetColWidthTwips(1, 4650);
    sprCuentas->SetAjusteDatos(1, true);
    sprCuentas->SetColWidthTwips(2, 0);

    // Both grids take one row at a time as the selection.
    for (vaSpread *grid : {sprBeneficiarios, sprCuentas}) {
        grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);
        grid->SetLock(-1, -1, true);
    }
}

void FrmMtoBeneficiarios::ConstruirBeneficiario()
{
    fraBeneficiario = Marco(this, "fraBeneficiario", Fijo("Beneficiario"), {5280, 60, 5445, 4020});
    QGroupBox *f = fraBeneficiario;

    TituloCampo(f, "lblClave", Codigo("0010"), 120, 240, 1900);
    txtCodBen = CajaCampo(f, "txtCodBen", 12, 120, 480, 1900);
    TituloCampo(f, "lblIdentificacion", Fijo("Identificación"), 2160, 240, 2400);
    txtIdentificacion = CajaCampo(f, "txtIdentificacion", 18, 2160, 480, 2745);
    // This help button is index 1 in the beneficiary frame; index 0 sits in the direct-credit
    // frame. Both carry the same object name and differ by their Index property.
    cmdAyudaOAD[1] = Boton(f, "cmdAyudaOAD", Fijo("?"), {4965, 480, kBoton3Puntos, kAltoCaja});

    TituloCampo(f, "lblNombre", Codigo("0016"), 120, 840, 3000);
    txtNombre = CajaCampo(f, "txtNombre", 36, 120, 1080, 5205);
    TituloCampo(f, "lblPlaza", Codigo("0017"), 120, 1440, 3000);
    txtPlaza = CajaCampo(f, "txtPlaza", 72, 120, 1680, 5205);

    TituloCampo(f, "lblCP", Codigo("0019"), 120, 2040, 1100);
    txtCP = CajaCampo(f, "txtCP", 5, 120, 2280, 1000);
    TituloCampo(f, "lblProvincia", Codigo("0020"), 1260, 2040, 2000);
    txtProvincia = CajaCampo(f, "txtProvincia", 36, 1260, 2280, 2000);
    TituloCampo(f, "lblLocalidad", Codigo("0021"), 3390, 2040, 1935);
    txtLocalidad = CajaCampo(f, "txtLocalidad", 31, 3390, 2280, 1935);

    TituloCampo(f, "lblTelefono", Codigo("0023"), 120, 2640, 1500);
    txtTelefono = CajaCampo(f, "txtTelefono", 10, 120, 2880, 1500);
    TituloCampo(f, "lblEmail", Codigo("1203"), 1740, 2640, 1500);
    txtEmail = CajaCampo(f, "txtEmail", 62, 1740, 2880, 3585);

    TituloCampo(f, "lblPaisBenef", Fijo("Pais"), 120, 3240, 900);
    txtCodPaisBenef = CajaCampo(f, "txtCodPaisBenef", 2, 120, 3480, 450);
    cmdSelPaisBenef = Puntos(f, "cmdSelPaisBenef", 615, 3480);
    lblDescPaisBenef = Etiqueta(f, "lblDescPaisBenef", {}, {1080, 3480, 4245, kAltoCaja});

    lblCodBen = Oculta(f, "lblCodBen");
    lblCifBenef = Oculta(f, "lblCifBenef");
    lblCuenta = Oculta(f, "lblCuenta");
}

void FrmMtoBeneficiarios::ConstruirCuenta()
{
    // The title from code "0015" is replaced at once by "Datos Cuenta".
    fraCuenta = Marco(this, "fraCuenta", Codigo("0015"), {5280, 4140, 5445, 2850});
    fraCuenta->setTitle(QStringLiteral("Datos Cuenta"));
    QGroupBox *f = fraCuenta;

    TituloCampo(f, "lblPais", Fijo("Pais"), 120, 240, 900);
    txtCodPais = CajaCampo(f, "txtCodPais", 2, 120, 480, 450);
    cmdSelPais = Puntos(f, "cmdSelPais", 615, 480);
    lblDescPais = Etiqueta(f, "lblDescPais", {}, {1080, 480, 4245, kAltoCaja});
    lblTipoCuenta = Oculta(f, "lblTipoCuenta");

    lblEntidad = TituloCampo(f, "lblEntidad", Codigo("0012"), 120, 840, 900);
    txtEntidad = CajaCampo(f, "txtEntidad", 4, 120, 1080, 630);
    cmdSelEntidad = Puntos(f, "cmdSelEntidad", 765, 1080);
    lblOficina = TituloCampo(f, "lblOficina", Codigo("0013"), 1230, 840, 900);
    txtOficina = CajaCampo(f, "txtOficina", 4, 1230, 1080, 630);
    cmdSelOficina = Puntos(f, "cmdSelOficina", 1875, 1080);
    lblDC = TituloCampo(f, "lblDC", Codigo("0014"), 2340, 840, 450);
    txtDC = CajaCampo(f, "txtDC", 2, 2340, 1080, 420);
    lblNumeroCuenta = TituloCampo(f, "lblNumeroCuenta", Codigo("0015"), 2865, 840, 1500);
    txtCuenta = CajaCampo(f, "txtCuenta", 10, 2865, 1080, 1410);
    // The free account box sits where txtEntidad sits; ConfiguraPantallaCuenta shows one or the
    // other, never both.
    txtDescCuenta = CajaCampo(f, "txtDescCuenta", 34, 120, 1080, 3735);

    // The Spanish IBAN in six groups of four, "-" between them.
    lblIBANEtq = Etiqueta(f, "lblIBANEtq", Fijo("IBAN"), {120, 1500, 525, 255});
    QFont subrayada = lblIBANEtq->font();
    subrayada.setUnderline(true);
    lblIBANEtq->setFont(subrayada);
    const char *const grupos[] = {"lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5"};
    const char *const separadores[] = {"lblSep1", "lblSep2", "lblSep3", "lblSep4", "lblSep5"};
    // The labels go side by side: lblIBAN at 660, the first separator at 1155, the first group at
    // 1245, then 585 twips each; the last group starts at 3585 and ends at 4080.
    int x = 660;
    lblIBAN = Etiqueta(f, "lblIBAN", {}, {x, 1500, 495, 255}, Qt::AlignCenter);
    for (int i = 0; i < 5; ++i) {
        x += 495;
        lblSep[i] = Etiqueta(f, separadores[i], Fijo("-"), {x, 1500, 90, 255}, Qt::AlignCenter);
        x += 90;
        lblDatosIBAN[i] = Etiqueta(f, grupos[i], {}, {x, 1500, 495, 255}, Qt::AlignCenter);
    }

    lblDirSwift = TituloCampo(f, "lblDirSwift", Fijo("Dirección Swift"), 120, 2025, 1800);
    txtDirSwift = CajaCampo(f, "txtDirSwift", 11, 120, 2265, 1650);
    cmdDirSwift = Boton(f, "cmdDirSwift", Fijo("..."), {1815, 2280, kBoton3Puntos, 285});

    fraOrdenAD = Marco(f, "fraOrdenAD", Fijo("Orden Abono Directo"), {2400, 1890, 2925, 795});
    optSi = Opcion(fraOrdenAD, "optSi", Fijo("Si"), {180, 345, 900, 300});
    optNo = Opcion(fraOrdenAD, "optNo", Fijo("No"), {1200, 345, 900, 300});
    // No is the starting choice, as ConfiguraPantallaCuenta sets again for each national layout.
    optNo->setChecked(true);
    cmdAyudaOAD[0] = Boton(fraOrdenAD, "cmdAyudaOAD", Fijo("?"), {2400, 330, kBoton3Puntos, kAltoCaja});

    // At design time only the country row shows, with the empty IBAN labels.
    for (QWidget *w : std::initializer_list<QWidget *>{lblEntidad, lblOficina, lblDC, lblNumeroCuenta, txtEntidad,
                                                       cmdSelEntidad, txtOficina, cmdSelOficina, txtDC, txtCuenta,
                                                       txtDescCuenta, lblDirSwift, txtDirSwift, cmdDirSwift,
                                                       fraOrdenAD})
        w->setVisible(false);

    // Clicks reach cmdAyudaOAD_Click with the button itself, and the Index property tells the two
    // apart.
    for (int i = 0; i < 2; ++i) {
        cmdAyudaOAD[i]->setProperty("Index", i);
        cmdAyudaOAD[i]->setProperty("HelpContextID", kTemaAyuda);
    }
}

// The key rule of each box: the filter, the record a key marks as edited, and whether a
// refused key marks it too.
void FrmMtoBeneficiarios::InstalarTeclas()
{
    using FiltrosTeclado::EstadoTexto;
    // Wraps a key function that looks at the key alone, ignoring the box's text state.
    const auto simple = [](int (*f)(int)) {
        return FiltroCaja::Filtro([f](EstadoTexto &, int k) { return f(k); });
    };
    // A digit filter with a limit of n characters, given the box's text state for
    // R::FiltroDigitos.
    const auto digitos = [](int n) {
        return FiltroCaja::Filtro([n](EstadoTexto &e, int k) { return R::FiltroDigitos(e, k, n); });
    };
    // Reads the beneficiary's country at each key, so the postal-code rule follows the country as
    // it now stands.
    const FiltroCaja::Filtro codigoPostal = [this](EstadoTexto &, int k) {
        return R::FiltroCodigoPostal(k, txtCodPaisBenef->text());
    };
    const struct {
        QLineEdit *caja;
        FiltroCaja::Filtro filtro;
        Grupo grupo;
        bool siempre;    // a refused key marks too
        bool retroceso;  // Backspace marks, as Delete does
    } campos[] = {
        {txtCodBen, simple(R::FiltroClave), Grupo::Beneficiario, true, false},
        {txtNombre, simple(R::FiltroNombre), Grupo::Beneficiario, true, false},
        {txtLocalidad, simple(R::FiltroNombre), Grupo::Beneficiario, true, false},
        {txtProvincia, simple(R::FiltroProvincia), Grupo::Beneficiario, true, false},
        {txtPlaza, simple(Libre), Grupo::Beneficiario, true, false},
        {txtCP, codigoPostal, Grupo::Beneficiario, false, false},
        {txtTelefono, simple(Globals::ValidarTeclaNumerica), Grupo::Beneficiario, false, false},
        {txtEmail, simple(Libre), Grupo::Beneficiario, false, false},
        {txtIdentificacion, simple(Libre), Grupo::Beneficiario, false, false},
        {txtCodPaisBenef, simple(R::FiltroPais), Grupo::Beneficiario, false, false},
        {txtCodPais, simple(R::FiltroPais), Grupo::Cuenta, false, false},
        {txtEntidad, digitos(4), Grupo::Cuenta, false, true},
        {txtOficina, digitos(4), Grupo::Cuenta, false, true},
        {txtDC, digitos(2), Grupo::Cuenta, false, true},
        {txtCuenta, digitos(10), Grupo::Cuenta, false, true},
        {txtDescCuenta, simple(R::FiltroCuentaTexto), Grupo::Cuenta, false, true},
        {txtDirSwift, simple(R::FiltroSwift), Grupo::Cuenta, false, false},
    };
    // Each row of the table: mCajas keeps the boxes in table order, mGrupos and mRetrocesoMarca
    // take the group and the Backspace rule, and the filter goes onto the box.
    for (const auto &c : campos) {
        mCajas << c.caja;
        mGrupos.insert(c.caja, c.grupo);
        mRetrocesoMarca.insert(c.caja, c.retroceso);
        FiltroCaja *filtro = FiltrosTeclado::Instalar(c.caja, c.filtro);
        // A result above zero marks the group; a result of zero or less marks it only for boxes
        // whose siempre is set.
        connect(filtro, &FiltroCaja::teclaFiltrada, this, [this, g = c.grupo, s = c.siempre](int, int resultado) {
            if (s || resultado > 0)
                Marcar(g);
        });
        // Pasted text is typed text: taken whole, it is an edit.
        connect(filtro, &FiltroCaja::textoPegado, this, [this, g = c.grupo] { Marcar(g); });
        // The window's own event filter sees the box's keys for the Delete and Backspace rule.
        c.caja->installEventFilter(this);
    }
    // The grids report their focus through eventFilter, which runs their GotFocus handlers.
    for (vaSpread *grid : {sprBeneficiarios, sprCuentas})
        grid->installEventFilter(this);
    // Mouse presses land on the grid's viewport, not on the grid widget, so the viewport is
    // filtered too.
    sprCuentas->viewport()->installEventFilter(this);
}

// Dispatches to the beneficiary or the account handler; an error from either is shown by Atrapar.
void FrmMtoBeneficiarios::Marcar(Grupo grupo)
{
    Atrapar([&] {
        if (grupo == Grupo::Beneficiario)
            GestionaBotonesEdicionProv();
        else
            GestionaBotonesEdicionCtas();
    });
}

bool FrmMtoBeneficiarios::eventFilter(QObject *objeto, QEvent *e)
{
    // Returning false lets the grid take the focus as usual; only the GotFocus handler is added.
    if (e->type() == QEvent::FocusIn && (objeto == sprBeneficiarios || objeto == sprCuentas)) {
        // The window coming back to the front (after a message box) is no move of the user.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(e)->reason();
        if (razon != Qt::ActiveWindowFocusReason && razon != Qt::PopupFocusReason) {
            if (objeto == sprBeneficiarios)
                sprBeneficiarios_GotFocus();
            else
                sprCuentas_GotFocus();
        }
        return false;
    }
    // A double click counts as a press too, so a second click's LeaveRow is not taken as a
    // keyboard move.
    if (objeto == sprCuentas->viewport()) {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)
            mPulsandoCuentas = true;
        else if (e->type() == QEvent::MouseButtonRelease)
            mPulsandoCuentas = false;
        return false;
    }
    // Delete marks for every box; Backspace only where mRetrocesoMarca is true. Shift does not
    // stop the mark, Ctrl, Alt and Meta do; the key itself still reaches the box.
    if (e->type() == QEvent::KeyPress && mGrupos.contains(objeto)) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const bool sinModificadores = !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (sinModificadores &&
            (k->key() == Qt::Key_Delete || (k->key() == Qt::Key_Backspace && mRetrocesoMarca.value(objeto))))
            Marcar(mGrupos.value(objeto));
    }
    return QDialog::eventFilter(objeto, e);
}

void FrmMtoBeneficiarios::Conectar()
{
    connect(sprBeneficiarios, &vaSpread::Click, this, &FrmMtoBeneficiarios::sprBeneficiarios_Click);
    // The account grid's row change is not wired here but through LeaveRow below, which skips
    // mouse moves.
    connect(sprCuentas, &vaSpread::Click, this, &FrmMtoBeneficiarios::sprCuentas_Click);
    connect(sprBeneficiarios, &vaSpread::KeyUp, this,
            [this](int tecla, Qt::KeyboardModifiers) { sprBeneficiarios_KeyUp(tecla); });
    // The keyboard moving to another account selects it; a click selects through Click.
    connect(sprCuentas, &vaSpread::LeaveRow, this, [this](int, int nueva) {
        if (!mMoviendoCursor && !mPulsandoCuentas)
            sprCuentas_Click(1, nueva);
    });

    connect(cmdAlta, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdAlta_Click);
    connect(cmdBaja, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdBaja_Click);
    connect(cmdAltaCuenta, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdAltaCuenta_Click);
    connect(cmdBajaCuenta, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdBajaCuenta_Click);
    connect(CmdBuscar, &QPushButton::clicked, this, &FrmMtoBeneficiarios::CmdBuscar_Click);
    connect(cmdAceptar, &QPushButton::clicked, this, &FrmMtoBeneficiarios::GuardarBeneficiario);
    // Cancel goes through close(), so closeEvent's rule decides whether the window closes; an
    // error is shown by Atrapar.
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Atrapar([this] { close(); }); });
    connect(cmdSelPaisBenef, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdSelPaisBenef_Click);
    connect(cmdSelPais, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdSelPais_Click);
    // A bank or an office picked alone is no edit.
    connect(cmdSelEntidad, &QPushButton::clicked, this, [this] { Elegir(5, txtEntidad); });
    connect(cmdSelOficina, &QPushButton::clicked, this, [this] { Elegir(2, txtOficina); });
    connect(cmdDirSwift, &QPushButton::clicked, this, &FrmMtoBeneficiarios::cmdDirSwift_Click);
    for (QPushButton *ayuda : cmdAyudaOAD)
        connect(ayuda, &QPushButton::clicked, this, [this, ayuda] { cmdAyudaOAD_Click(ayuda); });
    // Set by code or by the user alike, as a click on the option.
    for (QRadioButton *o : {optSi, optNo})
        connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
            if (marcada)
                Opcion_Click();
        });

    // Code and typing alike: what depends on a box follows every change of its text.
    connect(txtCodPais, &QLineEdit::textChanged, this, [this] { Atrapar([this] { txtCodPais_Change(); }); });
    connect(txtCodPaisBenef, &QLineEdit::textChanged, this,
            [this] { Atrapar([this] { txtCodPaisBenef_Change(); }); });
    connect(txtCP, &QLineEdit::textChanged, this, [this] { Atrapar([this] { RefrescarProvincia(); }); });
    connect(txtEntidad, &QLineEdit::textChanged, this, [this] { Atrapar([this] { txtEntidad_Change(); }); });
    // Office, control digits and number feed only the IBAN display.
    for (QLineEdit *caja : {txtOficina, txtDC, txtCuenta})
        connect(caja, &QLineEdit::textChanged, this, [this] { Atrapar([this] { MostrarIBAN(); }); });

    // Key preview, last so that it sees each key before the boxes' own rules: activity,
    // Esc through the close rule (once, whatever box has the focus), and F3 to search on.
    VistaPreviaTeclas(this, [this](QKeyEvent *k) {
        // Every key reaches Globals::TeclaFormulario first, also the Esc and F3 that are consumed
        // after it.
        Globals::TeclaFormulario(k->key(), this);
        if (k->key() == Qt::Key_Escape)
            return true;
        // With the search button disabled, F3 passes on to the focused control.
        if (k->key() == Qt::Key_F3 && CmdBuscar->isEnabled()) {
            BuscarF3();
            return true;
        }
        return false;
    });
}
