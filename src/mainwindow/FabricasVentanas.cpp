/*
 * Keeps two registries keyed by name, one for window factories and one for commands. Each is a
 * function-local static, so it exists before any subsystem registers. A lookup that finds nothing
 * shows the not-available notice.
 */
#include "mainwindow/FabricasVentanas.h"

#include "platform/Dialogos.h"

#include <QDialog>
#include <QHash>
#include <QWidget>

namespace {

QHash<QString, FabricasVentanas::Fabrica> &Fabricas()
{
    static QHash<QString, FabricasVentanas::Fabrica> mapa;
    return mapa;
}

QHash<QString, FabricasVentanas::Orden> &Ordenes()
{
    static QHash<QString, FabricasVentanas::Orden> mapa;
    return mapa;
}

} // namespace

namespace FabricasVentanas {

void Registrar(const QString &nombre, Fabrica fabrica)
{
    if (fabrica)
        Fabricas().insert(nombre, std::move(fabrica));
    else
        Fabricas().remove(nombre);
}

void RegistrarOrden(const QString &nombre, Orden orden)
{
    if (orden)
        Ordenes().insert(nombre, std::move(orden));
    else
        Ordenes().remove(nombre);
}

bool Registrada(const QString &nombre)
{
    // A name counts as registered if either map holds it.
    return Fabricas().contains(nombre) || Ordenes().contains(nombre);
}

void NoDisponible(QWidget *ventana)
{
    Dlg::MsgBox(QStringLiteral("Esta función no está disponible todavía."), Dlg::Botones::Aceptar,
                Dlg::Icono::Informacion, ventana ? ventana->windowTitle() : QString(), ventana);
}

QDialog *Crear(const QString &nombre, QWidget *ventana)
{
    // A copy: the factory may register or remove others while it runs.
    const Fabrica fabrica = Fabricas().value(nombre);
    if (!fabrica) {
        NoDisponible(ventana);
        return nullptr;
    }
    return fabrica();
}

bool Ejecutar(const QString &nombre, QWidget *ventana)
{
    // A copy for the same reason as in Crear: the command may change the registry while it runs.
    const Orden orden = Ordenes().value(nombre);
    if (!orden) {
        NoDisponible(ventana);
        return false;
    }
    // true only tells that a command ran, not how it went.
    orden(ventana);
    return true;
}

} // namespace FabricasVentanas
