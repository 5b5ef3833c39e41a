#pragma once
// The one place through which the application asks the user: message boxes, input boxes
// and file choosers. Tests install a double that answers from a script and records what
// was shown, so nothing modal ever blocks.
#include <QString>
#include <QStringList>

class QWidget;

namespace Dlg {

// Button sets and answers keep the values of the original message-box constants.
enum class Botones { Aceptar = 0, AceptarCancelar = 1, AbortarReintentarIgnorar = 2,
                     SiNoCancelar = 3, SiNo = 4, ReintentarCancelar = 5,
                     // Yes and No with No as the default answer.
                     SiNoPorDefectoNo = 4 + 256 };
enum class Icono { Ninguno = 0, Critico = 16, Pregunta = 32, Exclamacion = 48, Informacion = 64 };
enum class Respuesta { Aceptar = 1, Cancelar = 2, Abortar = 3, Reintentar = 4, Ignorar = 5,
                       Si = 6, No = 7 };

// What is chosen, so that each kind of file has its own last folder.
enum class ClaseFichero { Otra, Plantilla, Datos, Banco, Referencia, Pago, Pdf };

struct PeticionFichero {
    bool guardar = false;        // save dialog instead of open
    QString titulo;
    QString filtro;              // "Description|*.ext|Description|*.ext"
    // The folder the caller names (the import or export folder), or none. ElegirFichero
    // replaces it by the folder the dialog really starts in before the request is shown,
    // so what the dialog records is where the user starts (see CarpetaInicial).
    QString carpetaInicial;
    QString nombreInicial;
    ClaseFichero clase = ClaseFichero::Otra;
    // The save dialog's own question before replacing a file. Off by default: where a
    // file is replaced the program asks its own question, and one question is enough.
    bool confirmarSobrescritura = false;
    // The program gives a name chosen without an extension the filter's first one
    // ("*.pdf"): the dialog then adds it itself, so that the name it returns, and asks
    // about before replacing a file, is the one written.
    bool anadirExtension = false;
};

class IDialogos {
public:
    virtual ~IDialogos() = default;
    virtual Respuesta MsgBox(QWidget *padre, const QString &texto, Botones botones, Icono icono,
                             const QString &titulo) = 0;
    // Returns false when the user cancelled.
    virtual bool InputBox(QWidget *padre, const QString &texto, const QString &titulo,
                          const QString &porDefecto, QString &respuesta) = 0;
    // Returns the chosen path, or an empty text when the dialog was cancelled.
    virtual QString ElegirFichero(QWidget *padre, const PeticionFichero &peticion) = 0;
};

// Installs the implementation used from now on (nullptr restores the real dialogs).
void Instalar(IDialogos *impl);
IDialogos &Actual();

// A message box; an empty title shows the application title "Lirvane".
Respuesta MsgBox(const QString &texto, Botones botones = Botones::Aceptar,
                 Icono icono = Icono::Ninguno, const QString &titulo = {}, QWidget *padre = nullptr);
bool InputBox(const QString &texto, const QString &titulo, const QString &porDefecto,
              QString &respuesta, QWidget *padre = nullptr);
// Shows the file chooser, starting in CarpetaInicial(peticion); a chosen file's folder
// becomes the last folder of its kind.
QString ElegirFichero(const PeticionFichero &peticion, QWidget *padre = nullptr);

// How the overwrite question joins its parts: the payment file's export puts " ya existe."
// right after the path and breaks the line with LF; the template and the report put one
// more blank between them and break it with CR LF.
enum class FormaSobrescritura { Exportacion, Documento };
// The question asked before a file of the user's is replaced: text 11082 "El archivo ",
// the path as given, text 11083 " ya existe.", a line break and text 11084 "¿Desea
// sobreescribirlo?"; title text 11085 "Creacion de fichero", question icon, Yes and No.
// True when the answer is Yes.
bool ConfirmarSobrescritura(const QString &ruta, FormaSobrescritura forma, QWidget *padre = nullptr);
// Its text alone.
QString TextoSobrescritura(const QString &ruta, FormaSobrescritura forma);

// Converts a "Description|*.a;*.b|..." filter into Qt's "Description (*.a *.b);;..." form.
QString FiltroQt(const QString &filtro);

} // namespace Dlg
