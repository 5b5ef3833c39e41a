#pragma once
// The windows and commands that the main window's menus and toolbar reach in subsystems
// built after it: the bank-file and sequential imports, the template editor, the report
// chooser and reports, the import log, and the four reference-file imports of the tools
// menu. Each subsystem registers its window's factory (or its command) here under the
// window's (or menu item's) name; the main window's command sets the window up, shows it
// modally and goes on with its own steps. While nothing is registered under a name the
// command says "Esta función no está disponible todavía." (information icon, the main
// window's caption as title) and still runs its other steps.
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace FabricasVentanas {

// Names of the windows.
inline constexpr char kFrmImportacion[] = "FrmImportacion";
inline constexpr char kFrmImportar[] = "frmImportar";
inline constexpr char kFrmCrearPlantilla[] = "frmCrearPlantilla";
inline constexpr char kFrmElegirInforme[] = "frmElegirInforme";
inline constexpr char kFrmInfOrdenes[] = "FrmInfOrdenes";
inline constexpr char kFrmInfBeneficiarios[] = "FrmInfBeneficiarios";
inline constexpr char kFrmConsultaLog[] = "FrmConsultaLog";
// Names of the reference-file import commands (their menu items).
inline constexpr char kImpUsuarios[] = "mnuHerram_ImpUser";
inline constexpr char kImpPaises[] = "mnuHerram_ImpPaises";
inline constexpr char kImpOficinasQX[] = "mnuHerram_ImpOficinasQX";
inline constexpr char kImpFavoritos[] = "mnuHerram_ImpFavoritos";

// Makes the window, or hands out its single instance, ready to be set up and shown
// modally; the window unloads itself when it closes, as every dialog does.
using Fabrica = std::function<QDialog *()>;
// Runs a command of its own subsystem over the main window given.
using Orden = std::function<void(QWidget *principal)>;

// Registers (or replaces; an empty function removes) the factory or command of a name.
void Registrar(const QString &nombre, Fabrica fabrica);
void RegistrarOrden(const QString &nombre, Orden orden);
bool Registrada(const QString &nombre);

// The window the factory of that name makes; nullptr, after the "not available yet"
// message over `ventana`, when none is registered.
QDialog *Crear(const QString &nombre, QWidget *ventana);
// Runs the command of that name; false, after the same message, when none is registered.
bool Ejecutar(const QString &nombre, QWidget *ventana);

// The notice of a function not built yet, over `ventana` (its caption as title).
void NoDisponible(QWidget *ventana);

} // namespace FabricasVentanas
