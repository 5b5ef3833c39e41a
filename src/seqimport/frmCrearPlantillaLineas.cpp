// The template tree of the editor: what a click on a line or field shows in Datos, the
// commands Nueva línea, Alta campo, Modificar and Borrar, the operations the line and
// field dialogs call to add and change nodes, and the rule of the association buttons.
#include "seqimport/frmCrearPlantilla.h"

#include "core/Controles.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "platform/ArbolClaves.h"
#include "platform/Dialogos.h"
#include "seqimport/ArbolCamposBD.h"
#include "seqimport/ClavesPlantilla.h"
#include "seqimport/frmCampo.h"
#include "seqimport/frmLineas.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr long kTitulo = 11000; // "Importación Secuencial"

// The control name holds a non-ASCII letter, so it is built from UTF-8; the size box of both the
// line and the field dialogs is found by this name.
const QString kTamano = QString::fromUtf8("txtTamaño");
const QString kTamano2 = QString::fromUtf8("txtTamaño2");

void Informar(QWidget *ventana, const QString &texto)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(kTitulo), ventana);
}

// Returns true only when the answer is Sí; any other answer counts as no.
bool Preguntar(QWidget *ventana, const QString &texto)
{
    return Dlg::MsgBox(texto, Dlg::Botones::SiNo, Dlg::Icono::Pregunta, LoadResString(kTitulo), ventana) ==
           Dlg::Respuesta::Si;
}

// Both refusals are shown when a built key already belongs to a node of the tree, whether that
// node is a line or a field.
const QString kLineaRepetida =
    QStringLiteral("La línea no se puede añadir, porque ya existe una línea con el mismo nombre");
const QString kCampoRepetido =
    QStringLiteral("El Campo no se puede añadir, porque ya existe un campo con el mismo nombre");

} // namespace

// The level is read from the node's image, not from its depth: the three field images give 1, any
// other image (a line's included) gives 0, and a null node gives -1. A field whose image were
// changed to a line image would count as a line everywhere below.
int frmCrearPlantilla::intGet_Nivel_Nodo(const QTreeWidgetItem *nodo)
{
    if (!nodo)
        return -1;
    switch (ArbolClaves::Imagen(nodo)) {
    case ArbolCamposBD::kImagenCampo:
    case ArbolCamposBD::kImagenAsociado:
    case ArbolCamposBD::kImagenAsociadoImpar: return 1;
    default: return 0;
    }
}

// A selected field gives its parent line, a selected line is returned as is, and no selection
// gives null because level -1 falls through to the node itself.
QTreeWidgetItem *frmCrearPlantilla::LineaSeleccionada() const
{
    QTreeWidgetItem *nodo = mLineas->Seleccionado();
    return intGet_Nivel_Nodo(nodo) == 1 ? nodo->parent() : nodo;
}

// ------------------------------------------------------------------------------ showing a node

void frmCrearPlantilla::trwLineas_NodeClick(QTreeWidgetItem *nodo)
{
    // The level is kept in the member so the editing commands and the other tree's handlers see
    // what was clicked last.
    intNivelLineas = intGet_Nivel_Nodo(nodo);
    if (intNivelLineas != 1) {
        Asociacion(false, false);
        EditarNodos(true);
        ConseguirDatosLinea(nodo);
        return;
    }
    // The labels are cleared and then filled from the field's key; Valor is shown disabled because
    // a field has none.
    ConseguirDatoscampo(nodo);
    // An associated field selects its column, which shows the column's size and type.
    if (ArbolClaves::Imagen(nodo) == kImagenAsociado) {
        // An empty text only selects the column in the fields tree; the button rule then runs with
        // the column that selection left.
        MarcaCampoAsociado(ClavesPlantilla::ConseguircampoAsociado(ArbolClaves::Clave(nodo)), QString());
        if (QTreeWidgetItem *columna = mCampos->Seleccionado())
            ActivaBoton(nodo, columna);
    }
    // When the fields tree holds a column (level 1) the association buttons follow that column;
    // otherwise both are off and the nodes can be edited.
    if (intNivelCampos == 1) {
        if (QTreeWidgetItem *columna = mCampos->Seleccionado())
            ActivaBoton(nodo, columna);
    } else {
        Asociacion(false, false);
        EditarNodos(true);
    }
}

// Only a collapse that leaves a line selected turns the association buttons off.
void frmCrearPlantilla::trwLineas_Collapse(QTreeWidgetItem *)
{
    if (intGet_Nivel_Nodo(mLineas->Seleccionado()) == 0)
        Asociacion(false, false);
}

// A node with an empty key leaves the labels as the last click left them, but the type label is
// always cleared because a line has no type.
void frmCrearPlantilla::ConseguirDatosLinea(const QTreeWidgetItem *nodo)
{
    const QString clave = ArbolClaves::Clave(nodo);
    if (!clave.isEmpty()) {
        const ClavesPlantilla::Linea l = ClavesPlantilla::PartesLinea(clave);
        mlblDescripcion->setText(l.descripcion);
        mlblValor->setText(l.valor);
        mlblValor->setEnabled(true);
        mlbldesde->setText(l.desde);
        mlblTamanoLinea->setText(l.tamano);
        mlblValor2->setText(l.valor2);
        mlblDesde2->setText(l.desde2);
        mlblTamano2->setText(l.tamano2);
    }
    mlblTipoLinea->clear();
}

void frmCrearPlantilla::ConseguirDatoscampo(const QTreeWidgetItem *nodo)
{
    // All nine labels are cleared first, so nothing of a line shown before remains for a field
    // whose key is empty.
    for (QLabel *l : {mlblLinea, mlbldesde, mlblValor, mlblTamanoLinea, mlblDescripcion, mlblTipoLinea, mlblValor2,
                      mlblDesde2, mlblTamano2})
        l->clear();
    const QString clave = ArbolClaves::Clave(nodo);
    if (clave.isEmpty())
        return;
    const ClavesPlantilla::Campo c = ClavesPlantilla::PartesCampo(clave);
    mlblDescripcion->setText(c.descripcion);
    mlblValor->setText(QStringLiteral("0"));
    mlblValor->setEnabled(false);
    mlbldesde->setText(c.desde);
    mlblTamanoLinea->setText(c.tamano);
    mlblTipoLinea->setText(c.tipo);
}

// ------------------------------------------------------------------------------ commands

void frmCrearPlantilla::cmdNuevaLinea_Click()
{
    // exec runs its own event loop, in which this window may be destroyed; the guard keeps the
    // change flag from being written to a window that is gone.
    QPointer<frmCrearPlantilla> yo(this);
    auto *dialogo = Ventanas::Obtener<frmLineas>();
    // Mode 1 is the one both Nueva línea and Alta campo open their dialog in; Modificar uses 2. It
    // is set before Cargar.
    dialogo->intModo = 1;
    dialogo->Cargar(this);
    dialogo->exec();
    // Changed even when the dialog was left with Cancelar.
    if (yo)
        mblnCambios = true;
}

void frmCrearPlantilla::cmdAltaCampo_Click()
{
    // With no lines nothing opens; a selected field gives its line, so the new field always goes
    // under the line of the selected node.
    QTreeWidgetItem *linea = mLineas->Cuenta() > 0 ? LineaSeleccionada() : nullptr;
    if (!linea)
        return;
    QPointer<frmCrearPlantilla> yo(this);
    auto *dialogo = Ventanas::Obtener<frmCampo>();
    const Controles c(dialogo);
    // The dialog learns which line it adds to only through these two labels, filled before Cargar
    // and exec.
    c.FijarTexto(QStringLiteral("lblClaveLinea"), ArbolClaves::Clave(linea));
    c.FijarTexto(QStringLiteral("lblLinea"), ArbolClaves::Texto(linea));
    dialogo->intModo = 1;
    dialogo->Cargar(this);
    dialogo->exec();
    if (yo)
        mblnCambios = true;
}

void frmCrearPlantilla::cmdModificar_Click()
{
    QTreeWidgetItem *nodo = mLineas->Cuenta() > 0 ? mLineas->Seleccionado() : nullptr;
    if (!nodo)
        return;
    QPointer<frmCrearPlantilla> yo(this);
    intNivelLineas = intGet_Nivel_Nodo(nodo);
    // The selected node decides the dialog: a field opens the field dialog in mode 2 with its
    // parent line's key and name, anything else opens the line dialog.
    if (intNivelLineas == 1) {
        auto *dialogo = Ventanas::Obtener<frmCampo>();
        dialogo->intModo = 2;
        dialogo->Cargar(this);
        const Controles c(dialogo);
        c.FijarTexto(QStringLiteral("lblClaveLinea"), ArbolClaves::Clave(nodo->parent()));
        c.FijarTexto(QStringLiteral("lblLinea"), ArbolClaves::Texto(nodo->parent()));
        // Filled after Cargar so the dialog's own load does not overwrite the node's values.
        EnviaDatosCampo(dialogo, nodo);
        dialogo->exec();
    } else {
        auto *dialogo = Ventanas::Obtener<frmLineas>();
        dialogo->intModo = 2;
        dialogo->Cargar(this);
        EnviaDatoslinea(dialogo, nodo);
        dialogo->exec();
    }
    if (yo)
        mblnCambios = true;
}

void frmCrearPlantilla::EnviaDatoslinea(frmLineas *dialogo, const QTreeWidgetItem *linea)
{
    const QString clave = ArbolClaves::Clave(linea);
    // A blank key leaves the boxes as Cargar left them.
    if (clave.trimmed().isEmpty())
        return;
    const ClavesPlantilla::Linea l = ClavesPlantilla::PartesLinea(clave);
    const Controles c(dialogo);
    c.FijarTexto(QStringLiteral("txtDescripcion"), l.descripcion);
    c.FijarTexto(QStringLiteral("txtValor"), l.valor);
    c.FijarTexto(QStringLiteral("txtDesde"), l.desde);
    c.FijarTexto(kTamano, l.tamano);
    c.FijarTexto(QStringLiteral("txtValor2"), l.valor2);
    c.FijarTexto(QStringLiteral("txtDesde2"), l.desde2);
    c.FijarTexto(kTamano2, l.tamano2);
}

void frmCrearPlantilla::EnviaDatosCampo(frmCampo *dialogo, const QTreeWidgetItem *campo)
{
    const Controles c(dialogo);
    // The line key is set before the check for a blank key, so even a keyless field leaves its
    // line known to the dialog.
    c.FijarTexto(QStringLiteral("lblClaveLinea"), ArbolClaves::Clave(campo->parent()));
    const QString clave = ArbolClaves::Clave(campo);
    if (clave.trimmed().isEmpty())
        return;
    const ClavesPlantilla::Campo partes = ClavesPlantilla::PartesCampo(clave);
    c.FijarTexto(QStringLiteral("lblLinea"), partes.linea);
    c.FijarTexto(QStringLiteral("txtDescripcion"), partes.descripcion);
    c.FijarTexto(QStringLiteral("txtDesde"), partes.desde);
    c.FijarTexto(kTamano, partes.tamano);
    c.FijarTexto(QStringLiteral("cmbTipo"), partes.tipo);
    // Only an association that contains '[' is shown and undone; any other value leaves the field
    // as it is.
    if (!partes.asociado.contains(u'['))
        return;
    // The field is untied while it changes; the dialog ties it again when it closes.
    c.FijarTexto(QStringLiteral("lblAsociado"), partes.asociado);
    // cmdDesasociar_Click acts on the selection, which cmdModificar_Click leaves on this field.
    if (!partes.asociado.trimmed().isEmpty())
        cmdDesasociar_Click();
}

void frmCrearPlantilla::cmdBorrar_Click()
{
    QTreeWidgetItem *nodo = mLineas->Cuenta() > 0 ? mLineas->Seleccionado() : nullptr;
    if (!nodo)
        return;
    intNivelLineas = intGet_Nivel_Nodo(nodo);
    if (intNivelLineas == 1) {
        bool borrar = false;
        // A tied field gets its own question and is untied before removal, so its column does not
        // keep a mark for a field that no longer exists.
        if (ArbolClaves::Imagen(nodo) == kImagenAsociado) {
            borrar = Preguntar(this, QStringLiteral("Este campo está asociado a un campo de la tabla") + u'\n' +
                                         QStringLiteral("¿Desea eliminarlo de todas formas?"));
            if (borrar)
                cmdDesasociar_Click();
        } else {
            borrar = Preguntar(this, LoadResString(11076));
        }
        if (borrar)
            mLineas->Quitar(nodo);
    } else if (Preguntar(this, LoadResString(11078))) {
        BorrarLinea(nodo);
    }
    // An emptied tree leaves nothing to edit or tie, so both button groups go off.
    if (mLineas->Cuenta() == 0) {
        EditarNodos(false);
        Asociacion(false, false);
    }
    // The change flag is set even when the question was answered no.
    mblnCambios = true;
}

// Each associated field of the line is untied first, so its column loses its mark.
void frmCrearPlantilla::BorrarLinea(QTreeWidgetItem *linea)
{
    // The nodes are listed before anything is untied, so the loop walks a fixed list of the tree
    // as it stood.
    const QString clave = ArbolClaves::Clave(linea);
    QList<QTreeWidgetItem *> nodos;
    for (long i = 1; i <= mLineas->Cuenta(); ++i)
        nodos << mLineas->Nodo(i);
    for (QTreeWidgetItem *n : std::as_const(nodos)) {
        if (intGet_Nivel_Nodo(n) == 1 && ArbolClaves::Clave(n->parent()) == clave &&
            ArbolClaves::Imagen(n) == kImagenAsociado) {
            // Selecting and clicking the field first makes the selection and the column it shows
            // belong to this field, which is what cmdDesasociar_Click acts on.
            mLineas->Seleccionar(n);
            trwLineas_NodeClick(n);
            cmdDesasociar_Click();
        }
    }
    mLineas->Seleccionar(linea);
    mLineas->Quitar(linea);
    // After the removal the node the tree selects next is shown in Datos, as a click would show
    // it.
    if (QTreeWidgetItem *otro = mLineas->Cuenta() > 0 ? mLineas->Seleccionado() : nullptr)
        trwLineas_NodeClick(otro);
}

// ------------------------------------------------------------------------------ node operations

bool frmCrearPlantilla::AnadirLineaArbol(const QString &strDescripcion, const QString &strValor,
                                         const QString &strDesde, const QString &strTamano, const QString &strValor2,
                                         const QString &strDesde2, const QString &strTamano2)
{
    // The key is built from all seven parts; a line differing from another in any part gets a
    // different key and is accepted.
    const QString clave = ClavesPlantilla::ClaveLineaNueva(
        {strDescripcion, strValor, strDesde, strTamano, strValor2, strDesde2, strTamano2});
    // The check covers the whole tree, so a field whose key equals the new line's also refuses it.
    if (mLineas->NodoDeClave(clave)) {
        Informar(this, kLineaRepetida);
        return false;
    }
    mLineas->Agregar(nullptr, clave, strDescripcion, kImagenLinea);
    return true;
}

bool frmCrearPlantilla::ModificarLineaArbol(const QString &strDescripcion, const QString &strValor,
                                            const QString &strDesde, const QString &strTamano,
                                            const QString &strValor2, const QString &strDesde2,
                                            const QString &strTamano2)
{
    // The line dialog changes the selected node, so it must be opened with the line still
    // selected.
    QTreeWidgetItem *linea = mLineas->Seleccionado();
    if (!linea)
        return false;
    const QString clave = ClavesPlantilla::ClaveLineaModificada(
        {strDescripcion, strValor, strDesde, strTamano, strValor2, strDesde2, strTamano2});
    // FijarClave reports false when the key is already taken; the caption is then left unchanged.
    if (!mLineas->FijarClave(linea, clave)) {
        Informar(this, kLineaRepetida);
        return false;
    }
    mLineas->FijarTexto(linea, strDescripcion);
    return true;
}

bool frmCrearPlantilla::AnadirCampoArbol(const QString &strClaveLinea, const QString &strNbLinea,
                                         const QString &strDescripcion, const QString &strLinea,
                                         const QString &strDesde, const QString &strTamano,
                                         const QString &strTipoDato)
{
    // A new field has no association yet, so its key carries an empty one and it gets the plain
    // field image.
    const QString clave =
        ClavesPlantilla::ClaveCampo({strNbLinea, strLinea, strDescripcion, strDesde, strTamano, strTipoDato, {}});
    if (mLineas->NodoDeClave(clave)) {
        Informar(this, kCampoRepetido);
        return false;
    }
    // The duplicate check runs first; an unknown line key then refuses without a message.
    QTreeWidgetItem *linea = mLineas->NodoDeClave(strClaveLinea);
    if (!linea)
        return false;
    mLineas->Agregar(linea, clave, strDescripcion, kImagenCampo);
    return true;
}

bool frmCrearPlantilla::ModificarCampoArbol(const QString &, const QString &strNbLinea,
                                            const QString &strDescripcion, const QString &strLinea,
                                            const QString &strDesde, const QString &strTamano,
                                            const QString &strTipoDato, const QString &strAsociado, long lngNodo)
{
    // 0 means the selected node; any other number is the 1-based position in the tree, as
    // RefrescaDatosCampo passes it.
    QTreeWidgetItem *campo = lngNodo == 0 ? mLineas->Seleccionado() : mLineas->Nodo(lngNodo);
    if (!campo)
        return false;
    const QString clave = ClavesPlantilla::ClaveCampo(
        {strNbLinea, strLinea, strDescripcion, strDesde, strTamano, strTipoDato, strAsociado});
    if (!mLineas->FijarClave(campo, clave)) {
        Informar(this, kCampoRepetido);
        return false;
    }
    mLineas->FijarTexto(campo, strDescripcion);
    return true;
}

void frmCrearPlantilla::RefrescaDatosCampo(const QString &strClaveLinea, const QString &strDescLinea)
{
    for (long i = 1; i <= mLineas->Cuenta(); ++i) {
        QTreeWidgetItem *n = mLineas->Nodo(i);
        const QString clave = ArbolClaves::Clave(n);
        if (intGet_Nivel_Nodo(n) != 1 || ArbolClaves::Clave(n->parent()) != strClaveLinea || clave.trimmed().isEmpty())
            continue;
        // Each field of the line has its key rebuilt with the new line description and its own
        // parts kept, its association included; the line part comes from the Línea label, and
        // passing i changes that node rather than the selection.
        const ClavesPlantilla::Campo c = ClavesPlantilla::PartesCampo(clave);
        ModificarCampoArbol(strClaveLinea, strDescLinea, c.descripcion, mlblLinea->text(), c.desde, c.tamano, c.tipo,
                            c.asociado, i);
    }
}

// The association names of a column are what its caption holds after "name : ".
void frmCrearPlantilla::ActivaBoton(QTreeWidgetItem *nodLineas, QTreeWidgetItem *nodCampos)
{
    if (!nodLineas || !nodCampos)
        return;
    // A field that is not tied can be tied to the selected column and not untied.
    if (ArbolClaves::Imagen(nodLineas) != kImagenAsociado) {
        Asociacion(true, false);
        return;
    }
    const QString rotulo = ArbolClaves::Texto(nodCampos);
    // The position of ':' plus two skips the colon and the space after it: for the caption "NOMBRE
    // : Titular" the names are "Titular".
    const QString nombres = rotulo.mid(rotulo.indexOf(u':') + 2);
    const QString campo = ArbolClaves::Texto(nodLineas).trimmed();
    switch (ArbolClaves::Imagen(nodCampos)) {
    case ArbolCamposBD::kImagenAsociado:
        // With a size over 36 the names may hold two entries split by a second ':'; for "A : B"
        // the field "B" matches the part after it once trimmed, and only a whole match enables
        // untying.
        if (mlblTamano->text().trimmed().toInt() > 36) {
            // A long column's mark alternates with each field; it is untied by a whole name.
            const qsizetype dosPuntos = nombres.indexOf(u':');
            const QString antes = dosPuntos < 0 ? nombres : nombres.left(dosPuntos);
            const QString despues = dosPuntos < 0 ? QString() : nombres.mid(dosPuntos + 1);
            if (campo == antes.trimmed() || campo == despues.trimmed())
                Asociacion(false, true);
        } else {
            // For a short column the test is whether the trimmed names contain the field's trimmed
            // caption anywhere.
            Asociacion(false, nombres.trimmed().contains(campo));
        }
        break;
    // A column with the odd mark always lets the field be untied.
    case ArbolCamposBD::kImagenAsociadoImpar: Asociacion(false, true); break;
    default: Asociacion(false, false); break;
    }
}
