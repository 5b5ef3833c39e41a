/*
 * Loads, shows and saves the template's import options through the 25 boxes named in kControles.
 * Their order is the options' file order, so one index ties together a key, a control and a value.
 * Loading is deferred to the first showing: the separator list is filled, then the working options
 * file is read line by line and each known key fills its box. Aceptar asks for confirmation, then
 * blnGrabarOpciones collects the boxes with Valores, runs the general checks and the decimals
 * check, and writes the file, keeping the dialog open on any failure. The separator choice shows
 * or hides the decimals box.
 */
#include "seqimport/frmOpcImport.h"

#include "core/Controles.h"
#include "core/LectorLineas.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "seqimport/ComprobacionOpciones.h"
#include "seqimport/FicheroPlantilla.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/TeclasPlantilla.h"

#include <QComboBox>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr long kTitulo = 11036; // "Opciones de Plantilla"

// The index into this array is the option's position in the file and in
// OpcionesPlantilla::Opciones; reordering it changes which box each key fills.
constexpr const char *kControles[OpcionesPlantilla::kNumOpciones] = {
    "cmbGenSeparador",  "txtGenNumDec",    "txtGenGastosBenef", "txtGenGastosComp", "txtGenGastosOrd",
    "txtNacADNo",       "txtNacADSi",      "txtNacCONom",       "txtNacCOOtr",      "txtNacChe",
    "txtNacNom",        "txtNacPag",       "txtNacTrans",       "txtNacNeg",        "txtNacPositivo",
    "txtTransTrans",    "txtTransChe",     "txtTransCOTrans",   "txtTransCOChe",    "txtEspTrans",
    "txtEspChe",        "txtEspCOTrans",   "txtEspCOChe",       "txtEspIndEstMerc", "txtEspIndEstNoMerc",
};

// The description of a file that could not be read or written.
const QString kErrorAcceso = QStringLiteral("Error de acceso a la ruta o el archivo");

void Informar(QWidget *ventana, const QString &texto)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(kTitulo), ventana);
}

} // namespace

frmOpcImport::frmOpcImport(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);
    Disenar();
    connect(mSeparador, &QComboBox::currentTextChanged, this, &frmOpcImport::SeparadorCambiado);
    // The signal is connected only now, so this call sets the decimals box's first visibility by
    // hand.
    SeparadorCambiado(mSeparador->currentText());
    TeclasPlantilla::VistaPrevia(this);
    VentanaBase::CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void frmOpcImport::Mostrar()
{
    QPointer<frmOpcImport> w = Ventanas::Obtener<frmOpcImport>();
    w->exec();
}

const char *frmOpcImport::NombreControl(int opcion) { return kControles[opcion]; }

void frmOpcImport::Cargar()
{
    // The list is filled before the options are read, so its clear does not wipe a separator that
    // LeerOpciones has just set.
    CargarSeparadores();
    Globals::CentrarFormulario(this);
    LeerOpciones();
    Globals::CargarTextosFormulario(this);
}

void frmOpcImport::CargarSeparadores()
{
    mSeparador->clear();
    mSeparador->addItems({QStringLiteral("."), QStringLiteral(","), QStringLiteral(" ")});
    // The list offers the separators; the text starts empty until the options say one.
    mSeparador->setCurrentIndex(-1);
    mSeparador->setEditText(QString());
}

void frmOpcImport::LeerOpciones()
{
    const QString ruta = OpcionesTrabajo::Ruta();
    // A missing file is no error: the boxes keep whatever they hold.
    if (!QFileInfo::exists(ruta))
        return;
    LectorLineas lector;
    // A path that exists but is not a regular file, or one that cannot be opened, is reported with
    // the access message.
    if (!QFileInfo(ruta).isFile() || !lector.Abrir(ruta)) {
        Informar(this, kErrorAcceso);
        return;
    }
    const Controles c(this);
    QByteArray linea;
    while (lector.Siguiente(linea)) {
        const QString texto = CodePage::De1252(linea);
        const int i = OpcionesPlantilla::IndiceClave(getCampo(texto));
        // Lines with an unknown key are skipped; a repeated key overwrites, so the last one wins.
        if (i >= 0)
            c.FijarTexto(QString::fromLatin1(kControles[i]), getValor(texto));
    }
}

OpcionesPlantilla::Opciones frmOpcImport::Valores() const
{
    OpcionesPlantilla::Opciones v;
    // Controles needs a non-const window, although only texts are read here.
    const Controles c(const_cast<frmOpcImport *>(this));
    for (int i = 0; i < OpcionesPlantilla::kNumOpciones; ++i)
        v[size_t(i)] = c.Texto(QString::fromLatin1(kControles[i]));
    return v;
}

void frmOpcImport::FijarValores(const OpcionesPlantilla::Opciones &valores)
{
    const Controles c(this);
    for (int i = 0; i < OpcionesPlantilla::kNumOpciones; ++i)
        c.FijarTexto(QString::fromLatin1(kControles[i]), valores[size_t(i)]);
}

bool frmOpcImport::blnGrabarOpciones(const QString &vntFichero)
{
    const OpcionesPlantilla::Opciones valores = Valores();
    // The general checks run first; only options that pass them reach the decimals check against
    // the target file.
    if (const auto fallo = ComprobacionOpciones::Comprobar(valores)) {
        Informar(this, fallo->mensaje);
        Controles(this).Foco(QString::fromLatin1(kControles[fallo->foco]));
        return false;
    }
    // A count the import would refuse is refused here, with the import's own words.
    if (const auto motivo = OpcionesPlantilla::DecimalesRechazados(valores, vntFichero)) {
        Informar(this, *motivo);
        Controles(this).Foco(QString::fromLatin1(kControles[OpcionesPlantilla::NumeroDecimales]));
        return false;
    }
    // The old file stays whole until the new one is complete.
    const QString fallo = FicheroPlantilla::EscribirOpciones(vntFichero, OpcionesPlantilla::Contenido(valores));
    // An empty string from the writer means the file was written; any other text is its error
    // message.
    if (!fallo.isEmpty()) {
        Informar(this, fallo);
        return false;
    }
    return true;
}

void frmOpcImport::Aceptar()
{
    // Anything but Yes leaves the dialog open without writing.
    if (Dlg::MsgBox(LoadResString(11086), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, LoadResString(kTitulo), this) !=
        Dlg::Respuesta::Si)
        return;
    // On a failed save the dialog stays open, with focus on the box that failed.
    if (blnGrabarOpciones(OpcionesTrabajo::Ruta()))
        close();
}

void frmOpcImport::SeparadorCambiado(const QString &texto)
{
    // The number of decimals matters only when amounts carry no separator.
    const bool implicitos = texto == u" ";
    const Controles c(this);
    c.FijarVisible(QStringLiteral("lblNumDec"), implicitos);
    c.FijarVisible(QStringLiteral("txtGenNumDec"), implicitos);
}
