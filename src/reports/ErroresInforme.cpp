/*
 * Mostrar turns a report error into one message: for an ErrorApp, its number, description and
 * optionally its source; for any other exception, -1 and what(). CargarVentana localises a report
 * window and sends a failure to VentanaBase::MostrarError.
 */
#include "reports/ErroresInforme.h"

#include "core/ErrorApp.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "platform/Dialogos.h"

#include <QWidget>

namespace ErroresInforme {

void Mostrar(QWidget *ventana, const std::exception &e, bool conOrigen)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    QString texto = LoadResString(10728) + QStringLiteral("\nNº: ") + QString::number(app ? app->numero : -1) +
                    QStringLiteral(". ") + (app ? app->descripcion : QString::fromLocal8Bit(e.what()));
    if (conOrigen)
        texto += QStringLiteral(". ") + (app ? app->origen : QString());
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Critico, ventana ? ventana->windowTitle() : QString(),
                ventana);
}

bool CargarVentana(QWidget *ventana)
{
    // Centring happens outside the try, so the window is centred even when its texts fail to load.
    Globals::CentrarFormulario(ventana);
    try {
        Globals::CargarTextosFormulario(ventana);
        return true;
    } catch (const std::exception &e) {
        VentanaBase::MostrarError(ventana, e, kErrorVentana);
        return false;
    }
}

} // namespace ErroresInforme
