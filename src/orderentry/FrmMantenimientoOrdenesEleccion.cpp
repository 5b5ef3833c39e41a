// FrmMantenimientoOrdenes: the chooser of beneficiary and account (shown in place of the
// order panel), the look-up of a beneficiary code typed into txtCodBen, and the helper
// buttons beside the boxes: help, the two web pages and the pick lists.
//
// Nothing is written to the database here: the order's save stores what was chosen.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "core/frmAbout.h"
#include "platform/Dialogos.h"
#include "platform/Shell.h"
#include "platform/vaSpread.h"
#include "reference/FrmBusquedas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>


using VentanaBase::FormaError;

namespace {

// The help topic of both "?" buttons.
constexpr int kTemaAyuda = 3010;

const FormaError kErrorVentana{.icono = Dlg::Icono::Exclamacion, .titulo = 10057};

} // namespace

void FrmMantenimientoOrdenes::ConectarEleccion()
{
    const auto boton = [this](const char *nombre) { return static_cast<QPushButton *>(C(nombre)); };
    // The grid events and buttons report their own failures; the window goes on.
    const auto protegido = [this](auto f) {
        // The return type makes the wrapper take exactly what f takes, so a signal's
        // connection drops the arguments f does not want (a button's clicked(bool)).
        return [this, f](auto... args) -> decltype(f(args...), void()) {
            try {
                f(args...);
            } catch (const std::exception &e) {
                VentanaBase::MostrarError(this, e, kErrorVentana);
            }
        };
    };

    // The account list shows a whole Spanish IBAN in its groups of four.
    vaSpread *listaCuentas = Rejilla("sprCuentas");
    const int ancho = listaCuentas->fontMetrics().horizontalAdvance(QStringLiteral("ES00·0000·0000·0000·0000·0000")) + 12;
    listaCuentas->SetColWidthTwips(1, qMax(listaCuentas->ColWidthTwips(1), ancho * 15));

    connect(boton("cmdSelBeneficiario"), &QPushButton::clicked, this, protegido([this] { AbrirEleccion(); }));

    vaSpread *beneficiarios = Rejilla("sprBeneficiarios");
    connect(beneficiarios, &vaSpread::Click, this, protegido([this](int col, int row) { ClickBeneficiario(col, row); }));
    connect(beneficiarios, &vaSpread::DblClick, this, protegido([this](int, int row) {
                // Only the screens without an account accept with a double click.
                const QString pestana = static_cast<QTabWidget *>(C("TabStrip1"))->tabText(0).toUpper();
                if (row >= 1 && (pestana.contains(u"CHEQUE") || pestana.contains(QStringLiteral("PAGARÉ"))))
                    AceptarEleccion();
            }));
    connect(beneficiarios, &vaSpread::LeaveCell, this, [this](int col, int, int newCol, int newRow, bool &) {
        // The new row, in the column that was left; nothing when the cursor leaves the grid.
        if (mblnMoviendo || newRow < 1 || newCol < 1)
            return;
        try {
            ClickBeneficiario(col, newRow);
        } catch (const std::exception &e) {
            VentanaBase::MostrarError(this, e, kErrorVentana);
        }
    });
    connect(beneficiarios, &vaSpread::LeaveRow, this, protegido([this](int, int newRow) {
                if (!mblnMoviendo && newRow >= 1)
                    ClickBeneficiario(1, newRow);
            }));

    vaSpread *cuentas = Rejilla("sprCuentas");
    connect(cuentas, &vaSpread::Click, this, [this](int col, int row) { ClickCuenta(col, row); });
    connect(cuentas, &vaSpread::DblClick, this, [this](int, int row) {
        if (row >= 1)
            AceptarEleccion();
    });
    connect(cuentas, &vaSpread::LeaveRow, this, [this](int, int newRow) {
        if (!mblnMoviendo && newRow >= 1)
            ClickCuenta(1, newRow);
    });

    connect(boton("CmdBuscar"), &QPushButton::clicked, this, protegido([this] { Buscar(TextoCaja("txtBuscar")); }));
    connect(Caja("txtBuscar"), &QLineEdit::returnPressed, this, protegido([this] {
                if (C("CmdBuscar")->isEnabled())
                    Buscar(TextoCaja("txtBuscar"));
            }));
    connect(boton("cmdxAceptarEleccion"), &QPushButton::clicked, this, [this] { AceptarEleccion(); });
    connect(boton("cmdxCancelarEleccion"), &QPushButton::clicked, this, [this] { CancelarEleccion(); });
    C("cmdxCancelarEleccion")->installEventFilter(this);

    for (const char *n : {"cmdAyudaIdentificacionBeneficiario", "cmdAyudaOAD"}) {
        QPushButton *b = boton(n);
        b->setProperty("HelpContextID", kTemaAyuda);
        connect(b, &QPushButton::clicked, this, [b] { Tools::MostrarAyuda(b); });
    }
    connect(boton("cmdCodEstad"), &QPushButton::clicked, this,
            protegido([this] { PaginaWeb(Globals::g.gstrURLCodigoEstadistico); }));
    connect(boton("cmdDirSwift"), &QPushButton::clicked, this,
            protegido([this] { PaginaWeb(Globals::g.gstrURLDirSwift); }));

    connect(boton("cmdSelPais"), &QPushButton::clicked, this, protegido([this] { ElegirPaisCuenta(); }));
    connect(boton("cmdSelPaisBenef"), &QPushButton::clicked, this, protegido([this] {
                const QString pais = Elegir(1, "txtCodPaisBenef");
                if (!pais.isEmpty())
                    Etiqueta("lblDescPaisBenef")->setText(CBeneficiariosCtrl().strGetDescPais(pais.trimmed()));
            }));
    connect(boton("cmdPais"), &QPushButton::clicked, this, protegido([this] {
                const QString pais = Elegir(1, "txtPaisIE");
                if (!pais.isEmpty())
                    Etiqueta("lblDescPaisIE")->setText(CBeneficiariosCtrl().strGetDescPais(pais.trimmed()));
            }));
    connect(boton("cmdSelEntidad"), &QPushButton::clicked, this, protegido([this] { Elegir(5, "txtEntidad"); }));
    connect(boton("cmdSelOficina"), &QPushButton::clicked, this, protegido([this] { Elegir(2, "txtOficina"); }));

    connect(boton("CmdxAceptar"), &QPushButton::clicked, this, [this] { AceptarOrden(); });
}

// ---------------------------------------------------------------- the chooser

void FrmMantenimientoOrdenes::CargaBeneficiarios()
{
    vaSpread *lista = Rejilla("sprBeneficiarios");
    // Every stored beneficiary, whatever its country and the screen.
    CBeneficiariosCtrl().GetBeneficiarios(lista, false);
    Caja("txtBuscar")->clear();
    const bool hay = lista->MaxRows() > 0;
    Caja("txtBuscar")->setReadOnly(!hay);
    C("CmdBuscar")->setEnabled(hay);
}

bool FrmMantenimientoOrdenes::EleccionAbierta() const { return !C("TabStrip3")->isHidden(); }

void FrmMantenimientoOrdenes::AbrirEleccion()
{
    vaSpread *lista = Rejilla("sprBeneficiarios");
    Globals::g.gintFilaBusqueda = 1;
    Globals::g.gintColumnaBusqueda = 1;
    try {
        CargaBeneficiarios();
    } catch (const std::exception &e) {
        // The panel opens all the same, with what was loaded.
        VentanaBase::MostrarError(this, e, kErrorVentana);
    }
    Globals::OrdenarSpread(lista, 1, true);
    Etiqueta("lblCifBeneficiario")->clear();
    Etiqueta("lblNumeroCuentaSel")->clear();

    QWidget *panel = C("tabListaBeneficiario");
    C("tabOrden")->hide();
    C("TabStrip3")->setVisible(true);
    // Centred a little above the middle; the window's height here is its client area, so
    // the panel never starts above it.
    panel->move(panel->x(), qMax(0, (height() - panel->height()) / 2 - VentanaBase::Px(150)));
    panel->show();
    // The chosen beneficiary and account start after the wider of their captions.
    int x = C("lblCifBeneficiario")->x();
    for (const char *rotulo : {"label2", "lblCuentaSelEtq"})
        if (!C(rotulo)->isHidden())
            x = qMax(x, C(rotulo)->x() + Etiqueta(rotulo)->sizeHint().width() + 6);
    for (const char *elegido : {"lblCifBeneficiario", "lblNumeroCuentaSel"})
        C(elegido)->move(x, C(elegido)->y());

    // The typed code's row, compared in upper case; else the first row.
    int fila = 1;
    const QString codigo = TextoCaja("txtCodBen").trimmed().toUpper();
    if (!codigo.isEmpty()) {
        for (int r = 1; r <= lista->MaxRows(); ++r) {
            if (lista->GetText(1, r).toUpper() == codigo) {
                fila = r;
                break;
            }
        }
    }
    if (lista->MaxRows() > 0) {
        const QScopedValueRollback<bool> moviendo(mblnMoviendo, true);
        lista->SetActiveCell(1, fila);
    }
    ClickBeneficiario(1, fila);

    const bool hay = lista->MaxRows() > 0;
    for (const char *n : {"cmdxAceptarEleccion", "txtBuscar", "CmdBuscar"})
        C(n)->setEnabled(hay);
    Caja("txtBuscar")->clear();
    C(hay ? "txtBuscar" : "cmdxCancelarEleccion")->setFocus(Qt::OtherFocusReason);
}

void FrmMantenimientoOrdenes::ClickBeneficiario(int col, int row)
{
    vaSpread *lista = Rejilla("sprBeneficiarios");
    if (row == 0) {
        // Ascending and descending in turn on each header click.
        Globals::OrdenarSpread(lista, col, false);
        return;
    }
    const QString id = lista->GetText(4, row);
    Etiqueta("lblCodBen")->setText(id);
    Etiqueta("lblCifBeneficiario")->setText(lista->GetText(1, row));

    vaSpread *cuentas = Rejilla("sprCuentas");
    // National accounts on screen 1; every kind on the transfers abroad; none elsewhere.
    if (mintPantalla == 1 || mintPantalla == 4 || mintPantalla == 6)
        CBeneficiariosCtrl().GetCuentasBeneficiario(cuentas, id, true, mintPantalla != 1);
    if (cuentas->MaxRows() == 0) {
        Etiqueta("lblNumeroCuentaSel")->clear();
    } else {
        // The account already entered in the order stays the chosen one.
        int elegida = 1;
        if (!TextoCaja("txtCodBen").isEmpty()) {
            // The national boxes are the account's while the one account box is not laid
            // over them.
            const QString entrada =
                C("txtDescCuenta")->isHidden()
                    ? Etiqueta("lblIBAN")->text() + TextoCaja("txtEntidad") + TextoCaja("txtOficina") +
                          TextoCaja("txtDC") + TextoCaja("txtCuenta")
                    : QString(TextoCaja("txtDescCuenta")).remove(u' ');
            const QString mostrada = Globals::FormatoIBAN(entrada);
            for (int r = 1; r <= cuentas->MaxRows(); ++r) {
                if (cuentas->GetText(1, r) == mostrada) {
                    elegida = r;
                    break;
                }
            }
        }
        {
            const QScopedValueRollback<bool> moviendo(mblnMoviendo, true);
            cuentas->SetActiveCell(1, elegida);
        }
        ClickCuenta(1, elegida);
    }
    Globals::g.gintFilaBusqueda = row + 1;
    Globals::g.gintColumnaBusqueda = col;
}

void FrmMantenimientoOrdenes::ClickCuenta(int, int row)
{
    if (row < 1)
        return;
    vaSpread *cuentas = Rejilla("sprCuentas");
    Etiqueta("lblNumeroCuentaSel")->setText(cuentas->GetText(1, row));
    Etiqueta("lblCuenta")->setText(cuentas->GetText(2, row));
}

void FrmMantenimientoOrdenes::Buscar(const QString &texto)
{
    if (texto.trimmed().isEmpty()) {
        Dlg::MsgBox(QStringLiteral("Indique texto a buscar."), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                    windowTitle(), this);
        return;
    }
    vaSpread *lista = Rejilla("sprBeneficiarios");
    {
        const QScopedValueRollback<bool> moviendo(mblnMoviendo, true);
        Globals::BuscarSiguienteSpread(lista, texto, Globals::g.gintColumnaBusqueda, Globals::g.gintFilaBusqueda);
    }
    // Found or not, the active row is the chosen beneficiary.
    if (lista->ActiveRow() >= 1)
        ClickBeneficiario(qMax(1, lista->ActiveCol()), lista->ActiveRow());
}

void FrmMantenimientoOrdenes::AceptarEleccion()
{
    Etiqueta("lblCifBenef")->setText(Etiqueta("lblCifBeneficiario")->text().trimmed());
    // A failed copy is told and the rest goes on: the order panel comes back.
    try {
        RellenaBeneficiario();
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(this, e, kErrorVentana);
    }
    if (!Etiqueta("lblNumeroCuentaSel")->text().trimmed().isEmpty()) {
        try {
            RellenaCuenta();
        } catch (const std::exception &e) {
            VentanaBase::MostrarError(this, e);
        }
    }
    C("tabListaBeneficiario")->hide();
    C("tabOrden")->show();
    HabilitarAceptar();
}

void FrmMantenimientoOrdenes::CancelarEleccion()
{
    Etiqueta("lblCodBen")->clear();
    C("tabListaBeneficiario")->hide();
    C("tabOrden")->show();
}

void FrmMantenimientoOrdenes::RellenaBeneficiario() { CBeneficiariosCtrl().GetDatosBeneficiarioElegido(this); }

void FrmMantenimientoOrdenes::RellenaCuenta() { CBeneficiariosCtrl().GetDatosCuentaElegida(this); }

// ---------------------------------------------------------------- the typed code

void FrmMantenimientoOrdenes::BuscarCodigoTecleado()
{
    const QString codigo = TextoCaja("txtCodBen").trimmed();
    if (!mblnMostrarSelBeneficiario || codigo.isEmpty()) {
        mblnMostrarSelBeneficiario = false;
        return;
    }
    try {
        CBeneficiariosCtrl ctrl;
        Etiqueta("lblCifBenef")->setText(codigo);
        Etiqueta("lblCodBen")->setText(ctrl.strGetIdBeneficiario(codigo));
        const QString pais = ctrl.GetPaisBeneficiario(Etiqueta("lblCodBen")->text().trimmed()).trimmed().toUpper();
        // The national screens take no foreign beneficiary by its code.
        if (mintPantalla >= 1 && mintPantalla <= 3 && !pais.isEmpty() && pais != u"ES") {
            Dlg::MsgBox(QStringLiteral("El Beneficiario seleccionado no es nacional."), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, LoadResString(10057), this);
            Caja("txtCodBen")->clear();
            // Back once the focus has gone where it was going.
            QMetaObject::invokeMethod(
                this, [this] { C("txtCodBen")->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
            return;
        }
        const bool conCuenta = mintPantalla == 1 || mintPantalla == 4 || mintPantalla == 6;
        const long cuentas = conCuenta ? ctrl.lngTieneCuentas(codigo, true, mintPantalla != 1, true) : 0;
        if (cuentas == 1) {
            RellenaBeneficiario();
            RellenaCuenta();
        } else {
            // Several accounts: the one entered in full stays, else the user chooses.
            if (cuentas >= 2 && !CuentaCompletaDe(codigo))
                AbrirEleccion();
            RellenaBeneficiario();
        }
        mblnMostrarSelBeneficiario = false;
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(this, e, kErrorVentana);
    }
}

bool FrmMantenimientoOrdenes::CuentaCompletaDe(const QString &codigo) const
{
    CBeneficiariosCtrl ctrl;
    if (mintPantalla == 1) {
        const QString e = TextoCaja("txtEntidad"), o = TextoCaja("txtOficina"), d = TextoCaja("txtDC"),
                      n = TextoCaja("txtCuenta");
        return e.size() == 4 && o.size() == 4 && d.size() == 2 && n.size() == 10 &&
               ctrl.blnExisteCuentaBeneficiario(Etiqueta("lblIBAN")->text() + e + o + d + n, codigo);
    }
    const QString cuenta = TextoCaja("txtDescCuenta");
    return !cuenta.isEmpty() && ctrl.blnExisteCuentaBeneficiario(cuenta, codigo);
}

// ---------------------------------------------------------------- helper buttons

void FrmMantenimientoOrdenes::PaginaWeb(const QString &url)
{
    const QString direccion = url.trimmed();
    // Only a web address is ever opened; anything else counts as missing.
    if (direccion.isEmpty() || !Shell::EsURLWeb(direccion)) {
        Dlg::MsgBox(QStringLiteral("Falta información, revise el fichero INI."), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, windowTitle(), this);
    } else if (Globals::blnConexionInternet()) {
        Shell::AbrirURL(direccion);
    } else {
        Dlg::MsgBox(QStringLiteral("No se ha podido mostrar la página."), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, LoadResString(11344), this);
    }
}

QString FrmMantenimientoOrdenes::Elegir(int ibusqueda, const char *caja)
{
    QPointer<FrmMantenimientoOrdenes> yo(this);
    QPointer<FrmBusquedas> lista = Ventanas::Obtener<FrmBusquedas>();
    lista->FijarBusqueda(ibusqueda);
    lista->exec();
    // The application may have closed while the list was open.
    if (!yo || !lista)
        return {};
    const QString valor = lista->strValorSel();
    if (!valor.isEmpty())
        Caja(caja)->setText(valor);
    return valor;
}

// The country of the account: its change lays the account section out; an EU country
// then starts the IBAN with its code.
void FrmMantenimientoOrdenes::ElegirPaisCuenta()
{
    if (Elegir(1, "txtCodPais").isEmpty() || TextoCaja("txtCodPais").isEmpty())
        return;
    const QString codigo = TextoCaja("txtCodPais").trimmed();
    Etiqueta("lblDescPaisBeneficiario")->setText(CBeneficiariosCtrl().strGetDescPais(codigo));
    QLabel *tipoCuenta = Etiqueta("lblTipoCuenta");
    switch (CBeneficiariosCtrl().ObtenerTipoCuenta(codigo.left(2))) {
    case TipoCuenta::UE: {
        const QString cuenta = TextoCaja("txtDescCuenta");
        const bool ue = tipoCuenta->text() == u"UE";
        if ((ue && (cuenta.trimmed().isEmpty() || !cuenta.startsWith(codigo))) || tipoCuenta->text() == u"NOUE")
            Caja("txtDescCuenta")->setText(codigo);
        tipoCuenta->setText(QStringLiteral("UE"));
        break;
    }
    case TipoCuenta::NoUE:
        tipoCuenta->setText(QStringLiteral("NOUE"));
        break;
    case TipoCuenta::Nacional:
        tipoCuenta->setText(QStringLiteral("NACIONAL"));
        break;
    default:
        break;
    }
}
