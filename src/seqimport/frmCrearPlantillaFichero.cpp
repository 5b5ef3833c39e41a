// The template file in the editor: writing it from the tree and the line table, reading
// it back into them (marking the tied columns), and the commands Abrir plantilla,
// Guardar plantilla and Opciones plantilla with the options' working copy.
#include "seqimport/frmCrearPlantilla.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "core/Textos.h"
#include "platform/ArbolClaves.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "seqimport/ArbolCamposBD.h"
#include "seqimport/ClavesPlantilla.h"
#include "seqimport/FicheroPlantilla.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/frmOpcImport.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>

namespace {

const QString kFiltro = QStringLiteral("SEC (*.sec)|*.sec|");
const QString kPatron = QStringLiteral("*.sec");
const QString kPlantilla = QStringLiteral("Plantilla : ");

void Informar(QWidget *ventana, const QString &texto)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11000), ventana);
}

} // namespace

void frmCrearPlantilla::ErrorFichero(const ErrorApp &e)
{
    Informar(this, LoadResString(11066) + QString::number(e.numero) + u' ' + LoadResString(11007) + u' ' + e.descripcion);
}

// ------------------------------------------------------------------------------ writing

QString frmCrearPlantilla::PreparaClaveCampo(const QString &strClaveCampo)
{
    return strClaveCampo.mid(strClaveCampo.indexOf(u'/') + 1);
}

QByteArray frmCrearPlantilla::RellenarFichero() const
{
    QList<FicheroPlantilla::LineaEscrita> lineas;
    for (long i = 1; i <= mLineas->Cuenta(); ++i) {
        const QTreeWidgetItem *linea = mLineas->Nodo(i);
        if (intGet_Nivel_Nodo(linea) != 0)
            continue;
        FicheroPlantilla::LineaEscrita escrita{ArbolClaves::Clave(linea), {}, {}};
        QStringList referencias;
        for (long j = 1; j <= mLineas->Cuenta(); ++j) {
            const QTreeWidgetItem *campo = mLineas->Nodo(j);
            if (intGet_Nivel_Nodo(campo) != 1 || ArbolClaves::Clave(campo->parent()) != escrita.clave)
                continue;
            escrita.campos << PreparaClaveCampo(ArbolClaves::Clave(campo));
            if (ArbolClaves::Imagen(campo) == kImagenAsociado)
                referencias << ClavesPlantilla::ConseguircampoAsociado(ArbolClaves::Clave(campo));
        }
        escrita.parteRol = TablaLineas::ParteRol(mstrLineas, ArbolClaves::Texto(linea), referencias);
        lineas << escrita;
    }
    return FicheroPlantilla::Contenido(lineas);
}

bool frmCrearPlantilla::CrearFichero(const QString &strNbFichero)
{
    // A name that may not be written is said before anything is asked.
    FicheroPlantilla::ComprobarDestinos(strNbFichero);
    if (QFileInfo(strNbFichero).isFile() &&
        !Dlg::ConfirmarSobrescritura(strNbFichero, Dlg::FormaSobrescritura::Documento, this))
        return false;
    FicheroPlantilla::Guardar(strNbFichero, RellenarFichero(), FicheroPlantilla::LeerEntero(OpcionesTrabajo::Ruta()));
    return true;
}

// ------------------------------------------------------------------------------ reading

void frmCrearPlantilla::LimpiaArboles()
{
    RellenatrwCampos();
    mLineas->Limpiar();
    LimpiaDatosLinea();
    Asociacion(false, false);
}

// One node of the template tree as the file gives it, in the order the tree takes them:
// a line (no claveLinea) or a field of the line of that key, tied when asociado names a
// column.
struct frmCrearPlantilla::Carga {
    struct Nodo {
        QString clave;
        QString texto;
        QString claveLinea;
        QString asociado;
    };
    QList<FilaLineas> filas;
    QList<Nodo> nodos;
};

frmCrearPlantilla::Carga frmCrearPlantilla::LeerCarga(const QByteArray &datos, const QString &ruta)
{
    Carga carga;
    // Keys are unique in the tree, lines' and fields' together.
    QSet<QString> claves;
    LectorLineasTexto::Recorrido recorrido(datos);
    QByteArray bytes;
    bool campos = false;
    int numLinea = 0;
    QString descripcion;
    QString claveLinea;
    while (recorrido.Siguiente(bytes)) {
        ++numLinea;
        const QString linea = CodePage::De1252(bytes);
        if (linea == u"[CAMPOS]") {
            campos = true;
            continue;
        }
        if (!campos) {
            if (linea == u"[LINEAS]")
                continue;
            FicheroPlantilla::EntradaLinea entrada;
            try {
                entrada = FicheroPlantilla::LeerEntradaLinea(linea);
            } catch (const ErrorApp &e) {
                FicheroPlantilla::ErrorDeLinea(e.numero, FicheroPlantilla::kDefinicionNoValida, numLinea, ruta, linea);
            }
            carga.filas.append(entrada.fila);
            if (claves.contains(entrada.clave))
                FicheroPlantilla::ErrorDeLinea(35602, QStringLiteral("repite la clave de otra línea"), numLinea, ruta,
                                               linea);
            claves.insert(entrada.clave);
            const qsizetype igual = entrada.clave.indexOf(u'=');
            carga.nodos.append({entrada.clave, igual < 0 ? entrada.clave : entrada.clave.left(igual), {}, {}});
        } else if (linea.startsWith(u'[') && linea.endsWith(u']')) {
            descripcion = linea.mid(1, linea.size() - 2);
            // Fields go under the first line of that description; a header that names no
            // line drops its fields.
            claveLinea.clear();
            for (const Carga::Nodo &n : std::as_const(carga.nodos))
                if (n.claveLinea.isEmpty() && n.texto == descripcion) {
                    claveLinea = n.clave;
                    break;
                }
        } else {
            const QString clave = descripcion + QStringLiteral("|/") + linea;
            const qsizetype barra = clave.indexOf(u'/');
            const qsizetype igual = clave.indexOf(u'=');
            if (claveLinea.isEmpty() || igual <= barra)
                continue;
            if (claves.contains(clave))
                FicheroPlantilla::ErrorDeLinea(35602, QStringLiteral("repite la clave de otro campo"), numLinea, ruta,
                                               linea);
            claves.insert(clave);
            carga.nodos.append({clave, clave.mid(barra + 1, igual - barra - 1), claveLinea,
                                ClavesPlantilla::ConseguircampoAsociado(clave)});
        }
    }
    return carga;
}

void frmCrearPlantilla::MostrarCarga(const Carga &carga)
{
    LimpiaArboles();
    mstrLineas = carga.filas.isEmpty() ? QList<FilaLineas>{FilaLineas{}} : carga.filas;
    for (const Carga::Nodo &n : carga.nodos) {
        if (n.claveLinea.isEmpty()) {
            mLineas->Agregar(nullptr, n.clave, n.texto, kImagenLinea);
            continue;
        }
        int imagen = kImagenCampo;
        if (!n.asociado.trimmed().isEmpty()) {
            // The column is marked as holding the field, found or not the field shows it tied.
            MarcaCampoAsociado(n.asociado, n.texto.isEmpty() ? QStringLiteral(" ") : n.texto);
            imagen = kImagenAsociado;
        }
        mLineas->Agregar(mLineas->NodoDeClave(n.claveLinea), n.clave, n.texto, imagen);
    }
}

// ------------------------------------------------------------------------------ commands

void frmCrearPlantilla::AbrirPlantilla(const QString &ruta)
{
    // Nothing of the window changes until both files are read and the template checked
    // whole: a refused open must leave no name on screen that a save would write over.
    // The wait for a save in another process serves the event loop, which may close the
    // window: then nothing is opened, the working copy of the options included.
    const QPointer<frmCrearPlantilla> yo(this);
    const FicheroPlantilla::Par par = FicheroPlantilla::LeerPar(ruta);
    if (!yo)
        return;
    const Carga carga = LeerCarga(FicheroPlantilla::Exigir(par.plantilla, ruta), ruta);
    // Options that are no file are not copied: the working copy stays.
    if (par.opciones.estado == FicheroPlantilla::Leido::Estado::Leido ||
        par.opciones.estado == FicheroPlantilla::Leido::Estado::Fallido) {
        const QString fallo = FicheroPlantilla::EscribirOpciones(
            OpcionesTrabajo::Ruta(), FicheroPlantilla::Exigir(par.opciones, FicheroPlantilla::RutaOpciones(ruta)));
        if (!fallo.isEmpty())
            throw ErrorApp(75, fallo, QStringLiteral("frmCrearPlantilla"));
    }
    MostrarPlantilla(ruta);
    mstrFichero = ruta;
    MostrarCarga(carga);
}

void frmCrearPlantilla::cmdAbrirPlantilla_Click()
{
    Dlg::PeticionFichero peticion;
    peticion.filtro = kFiltro;
    peticion.nombreInicial = kPatron;
    peticion.clase = Dlg::ClaseFichero::Plantilla;
    const QString ruta = Dlg::ElegirFichero(peticion, this);
    if (!ruta.isEmpty() && ruta != kPatron) {
        // The wait for a save in another process serves the event loop.
        QPointer<frmCrearPlantilla> yo(this);
        try {
            AbrirPlantilla(ruta);
        } catch (const ErrorApp &e) {
            if (yo)
                ErrorFichero(e);
        }
        if (!yo)
            return;
    }
    // A click on a node enables them again.
    EditarNodos(false);
    Asociacion(false, false);
}

void frmCrearPlantilla::AvisosSinAsociar()
{
    const struct {
        const char *tabla;
        const char *columna;
        QString mensaje;
    } requeridas[] = {
        {"ORDENES", "* IMPORTE", QStringLiteral("Es necesario asociar el campo Importe de Talones.")},
        {"REMESAS", "* TIPO PRODUCTO", QStringLiteral("Es necesario asociar el campo Tipo de Producto.")},
        // The beneficiary's name column, whatever the text says.
        {"BENEFICIARIOS", "* NOMBRE", LoadResString(11089)},
    };
    for (long i = 1; i <= mCampos->Cuenta(); ++i) {
        const QTreeWidgetItem *n = mCampos->Nodo(i);
        if (intGet_Nivel_Nodo(n) != 1 || !n->parent() || ArbolClaves::Imagen(n) == ArbolCamposBD::kImagenAsociado)
            continue;
        for (const auto &r : requeridas)
            if (ArbolClaves::Texto(n->parent()).toUpper() == QLatin1String(r.tabla) &&
                ArbolClaves::Texto(n) == QLatin1String(r.columna))
                Informar(this, r.mensaje);
    }
}

void frmCrearPlantilla::cmdGuardarPlantilla_Click()
{
    if (!QFileInfo(OpcionesTrabajo::Ruta()).isFile()) {
        Informar(this, LoadResString(11088));
        return;
    }
    QPointer<frmCrearPlantilla> yo(this);
    AvisosSinAsociar();
    if (!yo)
        return;
    Dlg::PeticionFichero peticion;
    peticion.guardar = true;
    peticion.filtro = kFiltro;
    peticion.nombreInicial = kPatron;
    peticion.clase = Dlg::ClaseFichero::Plantilla;
    // The template open is proposed, in its folder.
    if (!mstrPlantilla.isEmpty()) {
        peticion.carpetaInicial = mstrPlantilla;
        peticion.nombreInicial = QFileInfo(mstrPlantilla).fileName();
    }
    // The dialog adds ".sec" as the save does, and asks nothing: the save's own question
    // is about the name written.
    peticion.anadirExtension = true;
    const QString elegida = Dlg::ElegirFichero(peticion, this);
    // The dialog gives the pattern back in its folder ("…/*.sec") when it is left as it was.
    if (elegida.isEmpty() || QFileInfo(elegida).fileName() == kPatron) {
        Dlg::MsgBox(LoadResString(11080) + QStringLiteral("\r\n") + LoadResString(11081), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, QString(), this);
        return;
    }
    const QString ruta = FicheroPlantilla::NombreElegido(elegida);
    // The wait for a save in another process serves the event loop.
    try {
        if (!CrearFichero(ruta))
            return;
    } catch (const ErrorApp &e) {
        if (yo)
            ErrorFichero(e);
        return;
    }
    if (!yo)
        return;
    mblnCambios = false;
    MostrarPlantilla(ruta);
}

void frmCrearPlantilla::MostrarPlantilla(const QString &ruta)
{
    mlblPlantilla->setText(kPlantilla + ruta);
    mstrPlantilla = ruta;
}

void frmCrearPlantilla::cmdOpcionesPlantilla_Click()
{
    QPointer<frmCrearPlantilla> yo(this);
    frmOpcImport::Mostrar();
    // Changed whether the options were accepted or not.
    if (yo)
        mblnCambios = true;
}
