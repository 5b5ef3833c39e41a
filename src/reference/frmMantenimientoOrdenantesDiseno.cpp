// frmMantenimientoOrdenantes: the controls, their places (design twips), the key rules
// of the fields and the wiring of the events.
#include "reference/frmMantenimientoOrdenantes.h"

#include "core/FiltroCaja.h"
#include "core/FiltrosTeclado.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "platform/vaSpread.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using VentanaBase::Control;

namespace {

constexpr int kAltoCaja = 315;
constexpr int kAltoEtiqueta = 240;
constexpr int kAltoBoton = 375;
constexpr int kAnchoBoton = 1095;

QLabel *Etiqueta(QWidget *padre, const char *nombre, const char *tag, const char *texto, int x, int y, int ancho)
{
    auto *l = Control<QLabel>(padre, nombre, tag, x, y, ancho, kAltoEtiqueta);
    if (texto)
        l->setText(QString::fromUtf8(texto));
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return l;
}

QLineEdit *Caja(QWidget *padre, const char *nombre, int maximo, int x, int y, int ancho)
{
    auto *e = Control<QLineEdit>(padre, nombre, nullptr, x, y, ancho, kAltoCaja);
    e->setMaxLength(maximo);
    return e;
}

QPushButton *Boton(QWidget *padre, const char *nombre, const char *tag, const char *texto, int x, int y,
                   int ancho = kAnchoBoton, int alto = kAltoBoton)
{
    auto *b = Control<QPushButton>(padre, nombre, tag, x, y, ancho, alto);
    if (texto)
        b->setText(QString::fromUtf8(texto));
    // Enter never presses a button of this window.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QRadioButton *Opcion(QWidget *padre, const char *nombre, const char *tag, int x, int ancho, bool marcada)
{
    auto *o = Control<QRadioButton>(padre, nombre, tag, x, 285, ancho, 270);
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
        QFont f = hijo->font();
        f.setBold(false);
        hijo->setFont(f);
    }
}

int Digitos(int tecla) { return Globals::ValidarTeclaNumerica(tecla); }
int Libre(int tecla) { return tecla; }

// The party's key: no "-", apostrophe or asterisk; lower-case a to z typed as capitals.
int ClaveOrdenante(int tecla)
{
    if (tecla == '-')
        return 0;
    tecla = Globals::ValidarTeclaTexto(tecla, false, true, true);
    if (tecla >= 'a' && tecla <= 'z')
        tecla -= 'a' - 'A';
    return tecla;
}

} // namespace

frmMantenimientoOrdenantes::frmMantenimientoOrdenantes(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmMantenimientoOrdenantes", "0578", 11280, 7995);
    setModal(true);
    Construir();
    InstalarTeclas();
    Conectar();
}

void frmMantenimientoOrdenantes::Construir()
{
    ConstruirListas();

    fraOrdenante = Control<QGroupBox>(this, "fraOrdenante", nullptr, 6765, 60, 4455, 7875);
    fradatosOrd = Control<QFrame>(fraOrdenante, "fradatosOrd", nullptr, 105, 300, 4245, 3900);
    fradatosOrd->setFrameShape(QFrame::NoFrame);
    ConstruirDatos(fradatosOrd);

    FraContrato = Control<QGroupBox>(fraOrdenante, "FraContrato", "0015", 105, 4380, 4245, 2595);
    ConstruirCuenta(FraContrato);
    TituloNegrita(FraContrato);

    cmdAceptar = Boton(fraOrdenante, "cmdAceptar", nullptr, "Ace&ptar", 1995, 7305);
    cmdCancelar = Boton(fraOrdenante, "cmdCancelar", "0002", nullptr, 3210, 7305);
}

void frmMantenimientoOrdenantes::ConstruirListas()
{
    lblUsuario = Control<QLabel>(this, "lblUsuario", nullptr, 75, 120, 6600, 285);
    lblUsuario->setAlignment(Qt::AlignCenter);
    lblUsuario->setAutoFillBackground(true);
    QPalette p = lblUsuario->palette();
    p.setColor(QPalette::Window, p.color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
    lblUsuario->setPalette(p);
    QFont negrita = lblUsuario->font();
    negrita.setBold(true);
    lblUsuario->setFont(negrita);

    FraOrdenantes = Control<QGroupBox>(this, "FraOrdenantes", "0075", 75, 480, 3645, 630);
    OptOrdAsoc = Opcion(FraOrdenantes, "OptOrdAsoc", "0071", 180, 2400, true);
    OptOrdTodos = Opcion(FraOrdenantes, "OptOrdTodos", "0072", 2640, 900, false);
    TituloNegrita(FraOrdenantes);
    cmdAltaOrdenante = Boton(this, "cmdAltaOrdenante", nullptr, "&Alta", 4425, 690);
    cmdBajaOrdenante = Boton(this, "cmdBajaOrdenante", "0004", nullptr, 5580, 690);

    sprOrdenantes = Control<vaSpread>(this, "sprOrdenantes", nullptr, 75, 1200, 6600, 2415);
    sprOrdenantes->SetMaxCols(3);
    sprOrdenantes->SetMaxRows(0);
    const char *const cabOrdenantes[] = {"0083", "0074", "0017"};
    const int anchosOrdenantes[] = {2400, 2550, 1300};
    for (int c = 1; c <= 3; ++c) {
        sprOrdenantes->SetText(c, 0, QString::fromLatin1(cabOrdenantes[c - 1]));
        sprOrdenantes->SetColWidthTwips(c, anchosOrdenantes[c - 1]);
    }

    Frame1 = Control<QGroupBox>(this, "Frame1", "1271", 75, 3720, 3645, 630);
    OptCUeAsoc = Opcion(Frame1, "OptCUeAsoc", "0071", 180, 2400, true);
    OptCueTodos = Opcion(Frame1, "OptCueTodos", "0072", 2640, 900, false);
    TituloNegrita(Frame1);
    cmdAltaCuentas = Boton(this, "cmdAltaCuentas", nullptr, "Al&ta", 4425, 3915);
    cmdBajaCuentas = Boton(this, "cmdBajaCuentas", nullptr, "Ba&ja", 5580, 3915);

    sprCuenta = Control<vaSpread>(this, "sprCuenta", nullptr, 75, 4440, 6600, 2535);
    sprCuenta->SetMaxCols(2);
    sprCuenta->SetMaxRows(0);
    sprCuenta->SetText(1, 0, QStringLiteral("0015"));
    sprCuenta->SetText(2, 0, QStringLiteral("IdCuenta"));
    sprCuenta->SetColWidthTwips(1, 3600);
    sprCuenta->SetColWidthTwips(2, 0);

    for (vaSpread *grid : {sprOrdenantes, sprCuenta}) {
        grid->SetColHidden(0, true);
        grid->SetOperationMode(vaSpread::ModoOperacion::SeleccionSimple);
        grid->SetLock(-1, -1, true);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    }

    // The association buttons share the width of the lists.
    cmdAsociar = Boton(this, "cmdAsociar", "0070", nullptr, 75, 7365, 1560);
    cmdDesasociar = Boton(this, "cmdDesasociar", "0569", nullptr, 1755, 7365, 1560);
    cmdAsocTodos = Boton(this, "cmdAsocTodos", nullptr, "Asociar T&odas", 3435, 7365, 1560);
    cmdDesasocTodos = Boton(this, "cmdDesasocTodos", nullptr, "D&esasociar Todas", 5115, 7365, 1560);
}

// Labels above their boxes, six rows of 660 twips.
void frmMantenimientoOrdenantes::ConstruirDatos(QWidget *panel)
{
    const auto fila = [](int n) { return n * 660; };
    const int ancho = 4245, caja = kAltoEtiqueta;

    Etiqueta(panel, "lblIdOrdenante", "0083", nullptr, 0, fila(0), 3000);
    txtIdOrdenante = Caja(panel, "txtIdOrdenante", 9, 0, fila(0) + caja, 1500);
    txtIdOrdenante->setReadOnly(true);
    fraImportado = Control<QFrame>(panel, "fraImportado", nullptr, 1650, fila(0) + caja, 1500, kAltoCaja);
    fraImportado->setFrameShape(QFrame::NoFrame);
    ChkImportado = Control<QCheckBox>(fraImportado, "ChkImportado", nullptr, 0, 30, 255, 255);
    Etiqueta(fraImportado, "lblImportado", "0078", nullptr, 285, 30, 1200)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Etiqueta(panel, "lblSufijo", nullptr, "Sufijo", 3345, fila(0), 900);
    TxtSufijo = Caja(panel, "TxtSufijo", 3, 3345, fila(0) + caja, 900);

    Etiqueta(panel, "lblNombre", "0074", nullptr, 0, fila(1), ancho);
    txtNombre = Caja(panel, "txtNombre", 36, 0, fila(1) + caja, ancho);

    Etiqueta(panel, "lblPlaza", "0017", nullptr, 0, fila(2), 3000);
    txtPlaza = Caja(panel, "txtPlaza", 31, 0, fila(2) + caja, 3225);
    Etiqueta(panel, "lblNumero", nullptr, "Num", 3345, fila(2), 900);
    txtNumero = Caja(panel, "txtNumero", 5, 3345, fila(2) + caja, 900);

    Etiqueta(panel, "lblLocalidad", nullptr, "Localidad", 0, fila(3), ancho);
    txtLocalidad = Caja(panel, "txtLocalidad", 36, 0, fila(3) + caja, ancho);

    Etiqueta(panel, "lblRepresentante", "0081", nullptr, 0, fila(4), ancho);
    txtRepresentante = Caja(panel, "txtRepresentante", 36, 0, fila(4) + caja, ancho);

    Etiqueta(panel, "lblDomicilio", "0082", nullptr, 0, fila(5), ancho);
    txtDomicilio = Caja(panel, "txtDomicilio", 36, 0, fila(5) + caja, ancho);
}

void frmMantenimientoOrdenantes::ConstruirCuenta(QWidget *panel)
{
    const int etiqueta = 300, caja = 540;
    Etiqueta(panel, "lblEntidad", "0012", nullptr, 120, etiqueta, 900);
    txtEntidad = Caja(panel, "txtEntidad", 4, 120, caja, 600);
    cmdSelEntidad = Boton(panel, "cmdSelEntidad", nullptr, "...", 735, caja, 315, kAltoCaja);
    Etiqueta(panel, "lblOficina", "0013", nullptr, 1140, etiqueta, 900);
    txtOficina = Caja(panel, "txtOficina", 4, 1140, caja, 600);
    cmdSelOficina = Boton(panel, "cmdSelOficina", nullptr, "...", 1755, caja, 315, kAltoCaja);
    cmdSelOficina->setVisible(false);
    Etiqueta(panel, "lblDC", "0014", nullptr, 2160, etiqueta, 450);
    txtDC = Caja(panel, "txtDC", 2, 2160, caja, 420);
    Etiqueta(panel, "lblCuenta", "0015", nullptr, 2670, etiqueta, 1455);
    txtCuenta = Caja(panel, "txtCuenta", 10, 2670, caja, 1455);

    // The account as an IBAN, in groups of four.
    const int y = 975, alto = 255, grupo = 525, separador = 75;
    auto *etq = Control<QLabel>(panel, "lblIBANEtq", nullptr, 120, y, 450, alto);
    etq->setText(QStringLiteral("IBAN"));
    QFont subrayada = etq->font();
    subrayada.setUnderline(true);
    etq->setFont(subrayada);
    int x = 585;
    const auto centrada = [&](const char *nombre, int ancho) {
        auto *l = Control<QLabel>(panel, nombre, nullptr, x, y, ancho, alto);
        l->setAlignment(Qt::AlignCenter);
        x += ancho;
        return l;
    };
    lblIBAN = centrada("lblIBAN", grupo);
    const char *const datos[] = {"lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5"};
    const char *const separadores[] = {"lblSep1", "lblSep2", "lblSep3", "lblSep4", "lblSep5"};
    for (int i = 0; i < 5; ++i) {
        centrada(separadores[i], separador)->setText(QStringLiteral("-"));
        lblDatosIBAN[i] = centrada(datos[i], grupo);
    }

    Etiqueta(panel, "lblAlias", "0080", nullptr, 120, 1290, 4005);
    txtalias = Caja(panel, "txtalias", 30, 120, 1530, 4005);
    Etiqueta(panel, "lblDescCta", "0659", nullptr, 120, 1935, 4005);
    txtDescCta = Caja(panel, "txtDescCta", 30, 120, 2175, 4005);
}

// The key rule of each field: a kept key marks the field's group as changed. A filter
// does not run in a locked box, so a key there is judged in eventFilter.
void frmMantenimientoOrdenantes::InstalarTeclas()
{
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
        mReglas.insert(c.caja, ReglaCampo{c.filtro, c.grupo, c.marcaBloqueado});
        auto *filtro = FiltrosTeclado::Instalar(c.caja, [f = c.filtro](FiltrosTeclado::EstadoTexto &, int k) { return f(k); });
        connect(filtro, &FiltroCaja::teclaFiltrada, this, [this, g = c.grupo](int, int resultado) {
            if (resultado != 0)
                Marcar(g);
        });
        c.caja->installEventFilter(this);
    }
}

bool frmMantenimientoOrdenantes::eventFilter(QObject *objeto, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || !mReglas.contains(objeto))
        return QDialog::eventFilter(objeto, e);
    const auto *k = static_cast<QKeyEvent *>(e);
    const ReglaCampo &regla = mReglas[objeto];
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Delete marks the field's group, locked or not.
    if (k->key() == Qt::Key_Delete && !mods) {
        Marcar(regla.grupo);
        return false;
    }
    if (!static_cast<QLineEdit *>(objeto)->isReadOnly() || !regla.marcaBloqueado)
        return false;
    int tecla = 0;
    if (k->key() == Qt::Key_Backspace && !mods)
        tecla = FiltrosTeclado::kRetroceso;
    else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !mods)
        tecla = FiltrosTeclado::kIntro;
    else if (FiltrosTeclado::EsCaracter(k))
        tecla = k->text().at(0).unicode();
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

    connect(OptOrdAsoc, &QRadioButton::clicked, this,
            [this] { CargarOrdenantes(OptOrdAsoc->isChecked(), OptCUeAsoc->isChecked()); });
    connect(OptOrdTodos, &QRadioButton::clicked, this,
            [this] { CargarOrdenantes(!OptOrdTodos->isChecked(), OptCUeAsoc->isChecked()); });
    connect(OptCUeAsoc, &QRadioButton::clicked, this, [this] { CargarCuentas(OptCUeAsoc->isChecked()); });
    connect(OptCueTodos, &QRadioButton::clicked, this, [this] { CargarCuentas(!OptCueTodos->isChecked()); });

    connect(cmdAltaOrdenante, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::cmdAltaOrdenante_Click);
    connect(cmdAltaCuentas, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::AltaCuentas);
    connect(cmdBajaOrdenante, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::BajaOrdenante);
    connect(cmdBajaCuentas, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::BajaCuenta);
    connect(cmdAsociar, &QPushButton::clicked, this, [this] { Asociar(false); });
    connect(cmdAsocTodos, &QPushButton::clicked, this, [this] { Asociar(true); });
    connect(cmdDesasociar, &QPushButton::clicked, this, [this] { Desasociar(false); });
    connect(cmdDesasocTodos, &QPushButton::clicked, this, [this] { Desasociar(true); });
    connect(cmdAceptar, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::Aceptar);
    connect(cmdCancelar, &QPushButton::clicked, this, &frmMantenimientoOrdenantes::close);
    connect(cmdSelEntidad, &QPushButton::clicked, this, [this] { Elegir(5, txtEntidad); });
    connect(cmdSelOficina, &QPushButton::clicked, this, [this] { Elegir(2, txtOficina); });

    // Code and typing alike: the office picker and the IBAN follow every change.
    connect(txtEntidad, &QLineEdit::textChanged, this,
            [this] { cmdSelOficina->setVisible(txtEntidad->text().trimmed() == QLatin1String("0999")); });
    for (QLineEdit *caja : {txtEntidad, txtOficina, txtDC, txtCuenta})
        connect(caja, &QLineEdit::textChanged, this, &frmMantenimientoOrdenantes::MostrarIBAN);

    // Key preview: every key marks activity; Esc closes through the close rule.
    VentanaBase::VistaPreviaTeclas(this, [this](QKeyEvent *k) {
        Globals::TeclaFormulario(k->key(), this);
        return k->key() == Qt::Key_Escape;
    });
}
