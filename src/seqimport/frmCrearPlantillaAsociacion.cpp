// Tying a template field to a database column and untying it: the size and type checks,
// the line table's counts and roles, the field's key and picture, and the column's
// caption and picture, which list the fields it holds after " : ".
#include "seqimport/frmCrearPlantilla.h"

#include "core/Textos.h"
#include "platform/ArbolClaves.h"
#include "platform/Dialogos.h"
#include "seqimport/ArbolCamposBD.h"
#include "seqimport/ClavesPlantilla.h"

#include <QLabel>

namespace {

constexpr int kLargoImpar = 36; // a longer column marks an odd number of fields apart

const QString kSeparador = QStringLiteral(" : ");

bool EsColumna(const QTreeWidgetItem *nodo) { return frmCrearPlantilla::intGet_Nivel_Nodo(nodo) == 1 && nodo->parent(); }

// Where the item equal to the field's caption starts in a column's caption ("Col : IMP2 :
// IMP" holds IMP at 13, not inside IMP2); -1 when no item is.
qsizetype PosicionCampo(const QString &rotulo, const QString &campo)
{
    const qsizetype desde = rotulo.indexOf(u':');
    if (desde < 0 || campo.isEmpty())
        return -1;
    for (qsizetype p = rotulo.indexOf(campo, desde); p >= 0; p = rotulo.indexOf(campo, p + 1)) {
        const QString antes = rotulo.left(p);
        const QString despues = rotulo.mid(p + campo.size());
        const bool inicio = antes.endsWith(kSeparador) || antes.trimmed().endsWith(u':');
        const bool fin = despues.trimmed().isEmpty() || despues.trimmed().startsWith(u':');
        if (inicio && fin)
            return p;
    }
    return -1;
}

} // namespace

void frmCrearPlantilla::cmdAsociar_Click()
{
    QTreeWidgetItem *campo = mLineas->Seleccionado();
    QTreeWidgetItem *columna = mCampos->Seleccionado();
    if (!EsColumna(campo) || !EsColumna(columna) || ArbolClaves::Imagen(campo) == kImagenAsociado)
        return;
    // The field's own size and type: the Datos frame shows whatever the grid marked last.
    const ClavesPlantilla::Campo partes = ClavesPlantilla::PartesCampo(ArbolClaves::Clave(campo));
    const long tamanoColumna = TablaLineas::Numero(mlblTamano->text());
    const long tamanoCampo = TablaLineas::Numero(partes.tamano);
    const QString rotulo = ArbolClaves::Texto(columna);
    const auto rechazar = [this](long texto) {
        Dlg::MsgBox(LoadResString(11072) + QStringLiteral("\r\n") + LoadResString(texto), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, LoadResString(11074), this);
    };
    // The ordering party's key column takes a field one character longer than itself.
    if (tamanoColumna < tamanoCampo &&
        !(tamanoColumna + 1 >= tamanoCampo && rotulo.contains(QStringLiteral("Clave Ordenante")))) {
        rechazar(11075);
        return;
    }
    if (partes.tipo.left(5) != mlblTipo->text().toUpper().left(5)) {
        rechazar(11073);
        return;
    }
    if (!mLineas->FijarClave(campo, ArbolClaves::Clave(campo) + u',' +
                                        ClavesPlantilla::ConsigueCampo(ArbolClaves::Clave(columna)))) {
        Dlg::MsgBox(QStringLiteral("El Campo no se puede añadir, porque ya existe un campo con el mismo nombre"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11000), this);
        return;
    }
    TablaLineas::Asociar(mstrLineas, ArbolClaves::Texto(campo->parent()),
                         TablaLineas::GrupoDeTabla(ArbolClaves::Texto(columna->parent())));
    mLineas->FijarImagen(campo, kImagenAsociado);
    const bool impar = ArbolClaves::Imagen(columna) != ArbolCamposBD::kImagenAsociadoImpar && tamanoColumna > kLargoImpar;
    mCampos->FijarImagen(columna, impar ? ArbolCamposBD::kImagenAsociadoImpar : ArbolCamposBD::kImagenAsociado);
    mCampos->FijarTexto(columna, rotulo + kSeparador + ArbolClaves::Texto(campo));
    Asociacion(false, true);
    mblnCambios = true;
}

void frmCrearPlantilla::cmdDesasociar_Click()
{
    QTreeWidgetItem *campo = mLineas->Seleccionado();
    if (!EsColumna(campo))
        return;
    const QString clave = ArbolClaves::Clave(campo);
    const QString referencia = ClavesPlantilla::ConseguircampoAsociado(clave);
    if (referencia.isEmpty() && ArbolClaves::Imagen(campo) != kImagenAsociado)
        return;
    // The column untied is the one the field names, whichever column was clicked last.
    if (!referencia.trimmed().isEmpty())
        MarcaCampoAsociado(referencia, QString());
    QTreeWidgetItem *columna = mCampos->Seleccionado();
    const QString rotulo = EsColumna(columna) ? ArbolClaves::Texto(columna) : QString();
    const QString nombreCampo = ArbolClaves::Texto(campo);
    const bool enColumna = EsColumna(columna) && PosicionCampo(rotulo, nombreCampo) >= 0;

    const QString sinReferencia = referencia.isEmpty() ? clave : clave.left(clave.size() - referencia.size() - 1);
    if (!mLineas->FijarClave(campo, sinReferencia)) {
        Dlg::MsgBox(QStringLiteral("El Campo no se puede añadir, porque ya existe un campo con el mismo nombre"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11000), this);
        return;
    }
    const QString tabla = enColumna ? ArbolClaves::Texto(columna->parent()) : TablaLineas::TablaDeReferencia(referencia);
    TablaLineas::Desasociar(mstrLineas, ArbolClaves::Texto(campo->parent()), TablaLineas::GrupoDeTabla(tabla));
    mLineas->FijarImagen(campo, kImagenCampo);

    if (enColumna) {
        int dosPuntos = 0;
        ClavesPlantilla::CuentaDosPuntos(rotulo, dosPuntos);
        if (dosPuntos == 1) {
            mCampos->FijarImagen(columna, ArbolCamposBD::kImagenCampo);
            // Back to the column's own caption, before " : ".
            mCampos->FijarTexto(columna, rotulo.left(qMax<qsizetype>(0, rotulo.indexOf(u':') - 1)));
        } else {
            const long tamano = TablaLineas::Numero(mlblTamano->text());
            const bool impar = tamano > kLargoImpar && dosPuntos % 2 == 0;
            mCampos->FijarImagen(columna, impar ? ArbolCamposBD::kImagenAsociadoImpar : ArbolCamposBD::kImagenAsociado);
            // ": " and the field's caption go, what followed them is kept trimmed: the
            // first of two leaves "Name : F2", the second "Name : F1 ".
            const qsizetype p = PosicionCampo(rotulo, nombreCampo);
            mCampos->FijarTexto(columna, rotulo.left(qMax<qsizetype>(0, p - 2)) +
                                             rotulo.mid(p + nombreCampo.size()).trimmed());
        }
    }
    Asociacion(true, false);
    mblnCambios = true;
}
