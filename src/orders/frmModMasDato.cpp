/*
 * Builds the value window of the mass change for amounts or due dates and applies the typed value
 * to the main window's order grid. mintCampo selects the label texts in Cargar, the key filter and
 * paste rule set up in the constructor, and the checks made on acceptance. Cargar reads it on
 * showing, so it must hold the field by then. Aceptar runs blnComprobarFecha and then
 * ActualizarDatos, which normalises the value and hands it to COrdenesCtrl with sprGrid(1) and
 * IdRemesaSeleccionada, reloads the grid and closes.
 */
#include "orders/frmModMasDato.h"

#include "core/FiltroCaja.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "mainwindow/frmKesmo.h"
#include "orders/COrdenesCtrl.h"
#include "orders/ValorMasivo.h"
#include "platform/Reloj.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace VentanaBase;

frmModMasDato::frmModMasDato(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "frmModMasDato", "0780", 6240, 2865);
    setModal(true);

    // The labels start without text; Cargar picks their codes through the "Tag" property.
    mlblTitulo = Etiqueta(this, "lblTitulo", {}, {240, 150, 5760, 345});
    QFont negrita = mlblTitulo->font();
    negrita.setBold(true);
    mlblTitulo->setFont(negrita);
    mlblExplicacion = Etiqueta(this, "lblExplicacion", {}, {240, 555, 5760, 840}, Qt::AlignLeft | Qt::AlignTop);
    mlblExplicacion->setWordWrap(true);
    mlblCampo = Etiqueta(this, "lblCampo", {}, {240, 1545, 1335, 315});
    mtxtValor = Caja(this, "txtValor", {1620, 1515, 2175, 345});
    mCmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {3330, 2205, 1275, 405});
    mCmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {4725, 2205, 1275, 405});

    auto *filtro = FiltrosTeclado::Instalar(mtxtValor, [this](FiltrosTeclado::EstadoTexto &e, int tecla) {
        // mintCampo is read at each key, so the filter follows the field current when typing.
        return ValorMasivo::Tecla(e, tecla, mintCampo);
    });
    // "+1.234" copied from elsewhere means a thousand and more, not 1,234.
    filtro->FijarPegado([this](const QString &pegado) {
        return mintCampo == ValorMasivo::kImportes ? FiltrosTeclado::SinSeparadorMiles(pegado) : pegado;
    });
    connect(mtxtValor, &QLineEdit::returnPressed, this, &frmModMasDato::Aceptar);
    connect(mCmdAceptar, &QPushButton::clicked, this, &frmModMasDato::Aceptar);
    connect(mCmdCancelar, &QPushButton::clicked, this, &frmModMasDato::close);

    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void frmModMasDato::Cargar()
{
    const bool fechas = mintCampo == ValorMasivo::kFechas;
    // Any field other than dates gets the amount texts. The tags are set before
    // CargarTextosFormulario in the same call.
    mlblTitulo->setProperty("Tag", fechas ? QStringLiteral("0607") : QStringLiteral("0605"));
    mlblExplicacion->setProperty("Tag", fechas ? QStringLiteral("0608") : QStringLiteral("0606"));
    mlblCampo->setProperty("Tag", fechas ? QStringLiteral("0609") : QStringLiteral("0590"));
    Globals::CentrarFormulario(this);
    Globals::CargarTextosFormulario(this);
    mtxtValor->clear();
    mtxtValor->setFocus();
}

void frmModMasDato::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

void frmModMasDato::Avisar(const QString &texto, const QString &titulo)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo, this);
}

void frmModMasDato::Aceptar()
{
    // Enter in the box and the button both come here, and the update runs only after the date
    // check passes.
    if (blnComprobarFecha())
        ActualizarDatos();
}

// Amounts pass at once. A due date must be "dd/mm/aaaa" and not before today; a day
// beyond its month carries into the next here and is refused by ActualizarDatos.
bool frmModMasDato::blnComprobarFecha()
{
    if (mintCampo != ValorMasivo::kFechas)
        return true;
    const QString texto = mtxtValor->text();
    const QString formato = QStringLiteral("Formato de Fecha incorrecta.");
    const auto incorrecta = [&] {
        Avisar(formato, windowTitle());
        mtxtValor->setFocus();
        return false;
    };
    // Length is checked first, so a short text gets a single warning and nothing more.
    if (texto.size() != 10)
        return incorrecta();
    bool correcto = true;
    // A wrong separator warns and marks the text wrong, but the date is still composed. When
    // composing then fails, no second warning is shown.
    if (texto.at(2) != u'/' || texto.at(5) != u'/') {
        incorrecta();
        correcto = false;
    }
    // Example: "30/13/2030" composes to 30 January 2031 here.
    const auto fecha = ValorMasivo::ComponerFecha(texto);
    if (!fecha)
        return correcto ? incorrecta() : false;
    // Today itself is accepted.
    if (*fecha < Reloj::Hoy()) {
        Avisar(LoadResString(11247), windowTitle());
        mtxtValor->setFocus();
        return false;
    }
    return correcto;
}

void frmModMasDato::ActualizarDatos()
{
    const QString texto = mtxtValor->text();
    QString valor;
    if (mintCampo == ValorMasivo::kImportes) {
        // Read with the user's locale, then rewritten in ATexto's form, which COrdenesDB reads
        // back with the C locale.
        if (const auto cambio = ValorMasivo::LeerCambio(texto))
            valor = ValorMasivo::ATexto(*cambio);
    } else if (!texto.trimmed().isEmpty() && ValorMasivo::EsFechaValida(texto)) {
        // A date is passed on exactly as typed, as dd/mm/yyyy.
        valor = texto;
    }
    // An empty value means the text could not be read. The window stays open for correction.
    if (valor.isEmpty()) {
        Avisar(LoadResString(10796), LoadResString(10780));
        return;
    }

    auto *principal = qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo"));
    // Without the main window nothing is done, and the window stays open.
    if (!principal)
        return;
    QPointer<frmModMasDato> yo(this);
    try {
        COrdenesCtrl().UpdateCampoOrden(mintCampo, valor, principal->sprGrid(1), principal->IdRemesaSeleccionada());
        principal->Carga_Spr_ordenes();
    } catch (const std::exception &e) {
        if (yo)
            MostrarError(this, e);
        // After an error the window stays open with its text; only success closes it.
        return;
    }
    if (yo)
        close();
}
