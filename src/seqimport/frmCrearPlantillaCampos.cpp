// The database-field tree of the editor: built from the catalogue, a click or collapse on
// a node, the size and type of a node, and the lookup of the column an association
// reference names.
#include "seqimport/frmCrearPlantilla.h"

#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "platform/ArbolClaves.h"
#include "platform/Dialogos.h"
#include "seqimport/ArbolCamposBD.h"

#include <QLabel>

// Clears the tree, then builds it from the catalogue node by node; a node with an empty parent key
// goes at the root, and any other node goes under the node that already holds its parent key. A
// key that Agregar refuses is raised as error 35602, which is caught below and shown.
void frmCrearPlantilla::RellenatrwCampos()
{
    mCampos->Limpiar();
    // Whatever was added before an error stays.
    try {
        // mTablas is replaced before any node is added, so the size and type lookups use this
        // catalogue even when adding stops partway. If Leer itself throws, mTablas keeps the
        // previous catalogue while the tree stays empty.
        mTablas = CatalogoBD::Leer();
        for (const ArbolCamposBD::Nodo &n : ArbolCamposBD::Nodos(mTablas)) {
            QTreeWidgetItem *padre = n.clavePadre.isEmpty() ? nullptr : mCampos->NodoDeClave(n.clavePadre);
            if (!mCampos->Agregar(padre, n.clave, n.texto, n.imagen))
                throw ErrorApp(35602, QStringLiteral("La clave no es única en la colección: %1").arg(n.clave));
        }
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11000), this);
    }
}

void frmCrearPlantilla::GetTamanoyTipo(int numero)
{
    // The labels change only when the number yields a size and type; otherwise they keep what they
    // showed.
    if (const auto mostrado = ArbolCamposBD::GetTamanoyTipo(numero)) {
        mlblTamano->setText(mostrado->tamano);
        mlblTipo->setText(mostrado->tipo);
    }
}

void frmCrearPlantilla::MostrarTamanoYTipo(const QTreeWidgetItem *nodo, bool porClic)
{
    // A click shows the node in the Clic manner; MarcaCampoAsociado passes false and gets the
    // Busqueda manner.
    const auto muestra = porClic ? ArbolCamposBD::Muestra::Clic : ArbolCamposBD::Muestra::Busqueda;
    if (const auto mostrado = ArbolCamposBD::TamanoYTipo(mTablas, ArbolClaves::Clave(nodo), muestra)) {
        mlblTamano->setText(mostrado->tamano);
        mlblTipo->setText(mostrado->tipo);
    }
}

void frmCrearPlantilla::trwCampos_NodeClick(QTreeWidgetItem *nodo)
{
    intNivelCampos = intGet_Nivel_Nodo(nodo);
    // A table node, or no node (level -1), disables both association buttons and clears the size
    // and type.
    if (intNivelCampos != 1) {
        Asociacion(false, false);
        mlblTamano->clear();
        mlblTipo->clear();
        return;
    }
    MostrarTamanoYTipo(nodo, true);
    const int imagen = ArbolClaves::Imagen(nodo);
    // For a caption "Col : F1 : F2" this takes "F1 : F2", then cuts it at the next ":" to "F1 ".
    // SeleccionaCampoPlantilla trims it before comparing.
    if (imagen == ArbolCamposBD::kImagenAsociado || imagen == ArbolCamposBD::kImagenAsociadoImpar) {
        // The first template field its caption names after "name : ".
        const QString rotulo = ArbolClaves::Texto(nodo);
        QString campo = rotulo.mid(rotulo.indexOf(u':') + 2);
        if (campo.contains(u':'))
            campo = campo.left(campo.indexOf(u':'));
        SeleccionaCampoPlantilla(campo);
        if (QTreeWidgetItem *seleccionado = mLineas->Seleccionado())
            ActivaBoton(seleccionado, nodo);
    }
    // changeEvent resets intNivelLineas to 0 on each activation, so after the window is
    // reactivated both buttons stay off until a template field is clicked again.
    if (intNivelLineas == 1) {
        if (QTreeWidgetItem *seleccionado = mLineas->Seleccionado())
            ActivaBoton(seleccionado, nodo);
    } else {
        Asociacion(false, false);
    }
}

void frmCrearPlantilla::trwCampos_Collapse(QTreeWidgetItem *)
{
    // Only a selected table node (level 0) turns the buttons off; a selected column keeps them as
    // they were.
    QTreeWidgetItem *seleccionado = mCampos->Seleccionado();
    if (seleccionado && intGet_Nivel_Nodo(seleccionado) == 0)
        Asociacion(false, false);
}

// Every node the reference names is treated in turn; the last one stays selected.
void frmCrearPlantilla::MarcaCampoAsociado(const QString &strReferencia, const QString &strCaption)
{
    const auto referencia = ArbolCamposBD::PartesReferencia(strReferencia);
    // A reference that PartesReferencia cannot split leaves the tree and the labels untouched.
    if (!referencia)
        return;
    const long cuantos = mCampos->Cuenta();
    for (long i = 1; i <= cuantos; ++i) {
        QTreeWidgetItem *nodo = mCampos->Nodo(i);
        if (!ArbolCamposBD::Nombra(*referencia, ArbolClaves::Clave(nodo)))
            continue;
        mCampos->Seleccionar(nodo);
        if (!strCaption.isEmpty())
            mCampos->FijarTexto(nodo, ArbolClaves::Texto(nodo) + QStringLiteral(" : ") + strCaption);
        MostrarTamanoYTipo(nodo, false);
        // This must follow MostrarTamanoYTipo, because it reads the size that call just wrote. For
        // example, a 40-character column showing kImagenAsociado becomes kImagenAsociadoImpar, and
        // one showing kImagenAsociadoImpar goes back to kImagenAsociado.
        if (!strCaption.isEmpty()) {
            // A long column's mark alternates with each field it holds.
            const bool impar = ArbolClaves::Imagen(nodo) != ArbolCamposBD::kImagenAsociadoImpar &&
                               mlblTamano->text().trimmed().toInt() > 36;
            mCampos->FijarImagen(nodo, impar ? ArbolCamposBD::kImagenAsociadoImpar : ArbolCamposBD::kImagenAsociado);
        }
    }
}

void frmCrearPlantilla::SeleccionaCampoPlantilla(const QString &strCaption)
{
    const QString buscado = strCaption.trimmed();
    // Nodes are scanned in order from 1; the first with the trimmed caption and picture 3 wins.
    // When no node matches, the selection and Datos keep what they had.
    for (long i = 1; i <= mLineas->Cuenta(); ++i) {
        QTreeWidgetItem *nodo = mLineas->Nodo(i);
        if (ArbolClaves::Texto(nodo).trimmed() == buscado && ArbolClaves::Imagen(nodo) == kImagenAsociado) {
            mLineas->Seleccionar(nodo);
            ConseguirDatoscampo(nodo);
            return;
        }
    }
}
