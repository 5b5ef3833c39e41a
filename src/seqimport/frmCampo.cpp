/*
 * A modal dialog that edits one field of a template line for the template editor
 * (frmCrearPlantilla). Cargar must be called first: it keeps the editor, fills the type list and
 * copies the editor's start, size and line labels into the boxes. Aceptar checks the line number
 * and the description's separators, then adds or modifies the field in the editor's tree according
 * to intModo and writes the values back onto the editor's labels. Every way out (Aceptar,
 * Cancelar, Esc or the close box) runs the editor's association again once, when lblAsociado holds
 * one; mTerminado keeps it to one.
 */
#include "seqimport/frmCampo.h"

#include "core/Controles.h"
#include "core/FiltroCaja.h"
#include "core/FiltroCombo.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "seqimport/ClavesPlantilla.h"
#include "seqimport/DisenoPlantilla.h"
#include "seqimport/TeclasPlantilla.h"
#include "seqimport/frmCrearPlantilla.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;
using DisenoPlantilla::Nombrar;
using DisenoPlantilla::P;

namespace {
// The size box is created as txtTamano and renamed to this name by Nombrar; Cargar and Aceptar
// reach it only through this constant, so the two names must agree.
const QString kTamano = QString::fromUtf8("txtTamaño");
} // namespace

frmCampo::frmCampo(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "frmCampo", "1022", 424 * 15, 278 * 15);
    setWindowTitle(QStringLiteral("Campo"));
    setModal(true);

    Etiqueta(this, "Label1", Codigo("1023"), P(12, 10, 400, 20));
    Etiqueta(this, "Label2", Codigo("1024"), P(12, 38, 90, 22));
    Caja(this, "txtDescripcion", P(106, 38, 306, 22));
    Etiqueta(this, "Label3", Codigo("1025"), P(12, 66, 400, 38))->setWordWrap(true);
    Etiqueta(this, "Label4", Codigo("1026"), P(12, 112, 50, 22));
    // The line, start and size boxes take digits only, through the numeric keyboard filter.
    FiltrosTeclado::Instalar(Caja(this, "txtLinea", P(64, 112, 50, 22)), FiltrosTeclado::Tipo::Numerica);
    Etiqueta(this, "Label5", Codigo("1027"), P(126, 112, 52, 22));
    FiltrosTeclado::Instalar(Caja(this, "txtDesde", P(180, 112, 50, 22)), FiltrosTeclado::Tipo::Numerica);
    Etiqueta(this, "Label6", Codigo("1028"), P(242, 112, 56, 22));
    FiltrosTeclado::Instalar(Nombrar(Caja(this, "txtTamano", P(300, 112, 50, 22)), "txtTamaño"),
                             FiltrosTeclado::Tipo::Numerica);
    Etiqueta(this, "Label9", Codigo("1029"), P(12, 146, 400, 20));
    Etiqueta(this, "Label8", Codigo("1030"), P(12, 172, 104, 22));
    FiltrosTeclado::Instalar(Combo(this, "cmbTipo", P(118, 171, 190, 24), true));
    Etiqueta(this, "Label7", Codigo("1031"), P(12, 206, 400, 20));

    // What the editor tells the dialog: the field's line and its association.
    Etiqueta(this, "lblClaveLinea", Rotulo{}, P(12, 240, 60, 20))->setVisible(false);
    Etiqueta(this, "lblLinea", Rotulo{}, P(80, 240, 60, 20))->setVisible(false);
    // Its fixed starting text has no '[', so AsociarDeNuevo does nothing unless the editor has
    // written an association here.
    Etiqueta(this, "lblAsociado", Fijo("Campo Asociado"), P(12, 256, 120, 20))->setVisible(false);

    auto *aceptar = Boton(this, "cmdAceptar", Codigo("0001"), P(200, 236, 100, 30));
    auto *cancelar = Boton(this, "cmdCancelar", Codigo("0002"), P(312, 236, 100, 30));
    connect(aceptar, &QPushButton::clicked, this, &frmCampo::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, &frmCampo::Cancelar);
    TeclasPlantilla::VistaPrevia(this);
    Ventanas::DescargarAlTerminar(this);
}

void frmCampo::RellenaCombo()
{
    auto *tipo = findChild<QComboBox *>(QStringLiteral("cmbTipo"));
    tipo->clear();
    tipo->addItems(ClavesPlantilla::TiposCampo());
    // Index 0 is chosen on every load, so the type shown is the list's first, not the field's own
    // type.
    tipo->setCurrentIndex(0);
}

void frmCampo::Cargar(frmCrearPlantilla *editor)
{
    // Without an editor, Aceptar only closes and AsociarDeNuevo does nothing.
    mEditor = editor;
    RellenaCombo();
    const Controles datos(editor);
    const Controles c(this);
    c.FijarTexto(QStringLiteral("txtDesde"), datos.Texto(QStringLiteral("lbldesde")));
    c.FijarTexto(kTamano, datos.Texto(QStringLiteral("lblTamanoLinea")));
    c.FijarTexto(QStringLiteral("txtLinea"), datos.Texto(QStringLiteral("lblLinea")));
    Globals::CentrarFormulario(this);
    Globals::CargarTextosFormulario(this);
}

void frmCampo::Aceptar()
{
    const Controles c(this);
    const QString fila = c.Texto(QStringLiteral("txtLinea"));
    const QString descripcion = c.Texto(QStringLiteral("txtDescripcion"));
    // Every field of a line is marked on the row the Datos frame shows.
    if (mEditor && fila != Controles(mEditor).Texto(QStringLiteral("lblLinea"))) {
        // The dialog stays open for correction and nothing reaches the editor.
        Dlg::MsgBox(LoadResString(11071), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11000), this);
        return;
    }
    // These characters split the field's key and its line of the template file.
    if (DisenoPlantilla::RechazaSeparadores(this, {"txtDescripcion"}, true))
        return;
    // Set before close so that closeEvent does not run the association a second time; it is set
    // even when there is no editor.
    mTerminado = true;
    if (!mEditor) {
        close();
        return;
    }
    const QString claveLinea = c.Texto(QStringLiteral("lblClaveLinea"));
    const QString nombreLinea = c.Texto(QStringLiteral("lblLinea"));
    const QString desde = c.Texto(QStringLiteral("txtDesde"));
    const QString tamano = c.Texto(kTamano);
    const QString tipo = c.Texto(QStringLiteral("cmbTipo"));
    // Mode 1 adds a new field to the editor's tree; any other mode modifies the field given by the
    // hidden key and line labels.
    if (intModo == 1)
        mEditor->AnadirCampoArbol(claveLinea, nombreLinea, descripcion, fila, desde, tamano, tipo);
    else
        mEditor->ModificarCampoArbol(claveLinea, nombreLinea, descripcion, fila, desde, tamano, tipo, QString(), 0);
    // The editor's Datos labels are then overwritten with the accepted values, so they show the
    // field as saved.
    const Controles datos(mEditor);
    datos.FijarTexto(QStringLiteral("lblDescripcion"), descripcion);
    datos.FijarTexto(QStringLiteral("lblLinea"), fila);
    datos.FijarTexto(QStringLiteral("lbldesde"), desde);
    datos.FijarTexto(QStringLiteral("lblTamanoLinea"), tamano);
    datos.FijarTexto(QStringLiteral("lblTipoLinea"), tipo);
    AsociarDeNuevo();
    close();
}

void frmCampo::Cancelar()
{
    mTerminado = true;
    AsociarDeNuevo();
    close();
}

void frmCampo::AsociarDeNuevo()
{
    // Only a text holding '[' counts as an association; the editor's Asociar handler is then run
    // again.
    if (mEditor && Controles(this).Texto(QStringLiteral("lblAsociado")).contains(u'['))
        mEditor->cmdAsociar_Click();
}

// Esc and the close box leave as Cancelar does, so a field untied for the change is tied
// again; an unload by the application leaves without it.
void frmCampo::closeEvent(QCloseEvent *e)
{
    // mTerminado is already set after Aceptar or Cancelar, so this branch runs only for Esc or the
    // close box.
    if (!mTerminado && !Ventanas::CierrePorCodigo(this)) {
        mTerminado = true;
        AsociarDeNuevo();
    }
    QDialog::closeEvent(e);
}
