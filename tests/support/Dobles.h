#pragma once
// Test doubles of the platform seams: scripted answers, recorded requests.
#include "platform/ArchivosHistorico.h"
#include "platform/Dialogos.h"
#include "platform/Shell.h"
#include "platform/VistaPrevia.h"
#include "support/ImprimirQt.h"

#include <QList>
#include <QQueue>
#include <functional>
#include <QString>

namespace Dobles {

struct MensajeMostrado {
    QString texto;
    QString titulo;
    Dlg::Botones botones;
    Dlg::Icono icono;
    Dlg::Respuesta respuesta;
};

class DialogosPrueba : public Dlg::IDialogos {
public:
    // Answers given in order; when none is queued, the default button of the set is taken.
    QQueue<Dlg::Respuesta> respuestas;
    QQueue<QString> entradas;          // InputBox answers; a null text means Cancel
    QQueue<QString> ficheros;          // file chooser answers; empty means Cancel
    QList<MensajeMostrado> mostrados;
    QList<Dlg::PeticionFichero> peticionesFichero;
    // Called when a message box would be shown, after it was recorded (e.g. to act on
    // the window while it is "open").
    std::function<void(const MensajeMostrado &)> alMostrar;

    Dlg::Respuesta MsgBox(QWidget *, const QString &texto, Dlg::Botones botones, Dlg::Icono icono,
                          const QString &titulo) override;
    bool InputBox(QWidget *, const QString &texto, const QString &titulo, const QString &porDefecto,
                  QString &respuesta) override;
    QString ElegirFichero(QWidget *, const Dlg::PeticionFichero &peticion) override;

    void Limpiar();
    const MensajeMostrado &Ultimo() const { return mostrados.last(); }
};

class ShellPrueba : public Shell::IShell {
public:
    QStringList urls;
    QStringList ayudas;
    bool AbrirURL(const QString &url) override { urls << url; return true; }
    bool AbrirAyuda(const QString &fichero, int tema) override
    {
        ayudas << QStringLiteral("%1#%2").arg(fichero).arg(tema);
        return true;
    }
};

// The real file system, except that the files named in imborrables cannot be deleted
// (they stay); every file actually deleted is recorded.
class ArchivosPrueba : public ArchivosHistorico::IArchivos {
public:
    QStringList imborrables;
    QStringList borrados;
    bool Existe(const QString &ruta) override;
    bool Borrar(const QString &ruta) override;
};

// Records each report the code asks to preview, laid out, instead of showing it.
class VistaPreviaPrueba : public VistaPrevia::IVistaPrevia {
public:
    QList<InformeMaquetado> mostrados;
    // Called while the preview would be open (e.g. to check what the caller shows then).
    std::function<void(const InformeMaquetado &)> alMostrar;
    void Mostrar(QWidget *, const InformeMaquetado &informe) override
    {
        mostrados.append(informe);
        if (alMostrar)
            alMostrar(informe);
    }
};

DialogosPrueba &Dialogos();
VistaPreviaPrueba &VistaPreviaDoble();
ArchivosPrueba &Archivos();
ShellPrueba &ShellDoble();
void Instalar();
void Quitar();
// Clears what was recorded and scripted, and resets the clock, network, timers and the
// file dialogs' last folders.
void Reiniciar();

} // namespace Dobles
