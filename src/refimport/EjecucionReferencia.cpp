/*
 * Runs one reference-file import in the progress window and shares the handling of a failed run.
 * Importar shows the window and calls the importer chosen by Fichero. When the importer has
 * already written what failed, its error is rethrown as ErrorExplicado, and Interrumpir checks for
 * that type to leave out the "Aviso: " line. EjecutarOrden keeps a fixed order: stop the timer,
 * load the window, import, finish, resume the timer, drop the hourglass, then wait modally. On an
 * error it resumes the timer, marks the window interrupted, reports the error and still waits
 * modally.
 */
#include "refimport/EjecucionReferencia.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/RelojArena.h"
#include "core/Ventanas.h"
#include "refimport/CImportacionOrdenantes.h"
#include "refimport/frmImportando.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace EjecucionReferencia {

namespace {

const QString kSalto = QStringLiteral("\r\n");

// The error of a run whose importer wrote in the box what failed and what became of it.
class ErrorExplicado : public ErrorApp {
public:
    // A copy of the error, so Error() still finds an ErrorApp with the same number and
    // description; the subclass only marks that the box already explains the failure.
    explicit ErrorExplicado(const ErrorApp &e) : ErrorApp(e) {}
};

} // namespace

void Importar(frmImportando *ventana, Fichero fichero, const QString &ruta, const QString &rotulo,
              const QString &cierre)
{
    ventana->FijarRotulo(rotulo);
    ventana->Anadir(rotulo + kSalto + kSalto);
    ventana->show();
    // Painted once before the run; what the user does meanwhile waits for its end.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    CImportacionOrdenantes importador(ventana);
    try {
        switch (fichero) {
        case Fichero::Usuarios: importador.Importacion(ruta); break;
        case Fichero::Paises: importador.Importacion_Paises(ruta); break;
        case Fichero::OficinasQX: importador.Importacion_OficinasQX(ruta); break;
        case Fichero::Favoritos: importador.Importacion_Favoritos(ruta); break;
        }
    } catch (const ErrorApp &e) {
        // A bare throw rethrows the original object with its own type, so only an explained
        // failure changes type.
        if (importador.FalloExplicado())
            throw ErrorExplicado(e);
        throw;
    }
    ventana->Anadir(kSalto + cierre + kSalto + kSalto);
}

void Interrumpir(frmImportando *ventana, const std::exception &e)
{
    // After the importer's own words the error's technical description adds nothing.
    if (!dynamic_cast<const ErrorExplicado *>(&e))
        ventana->Anadir(kSalto + QStringLiteral("Aviso: ") + Error(e).descripcion + kSalto);
    ventana->Interrumpir();
}

void MostrarModal(frmImportando *ventana)
{
    if (ventana->isVisible())
        ventana->hide();
    // It waits for the user: whatever was being imported has ended or failed.
    ventana->DetenerAnimacion();
    ventana->exec();
}

ErrorApp Error(const std::exception &e)
{
    // This also catches ErrorExplicado, which derives from ErrorApp.
    if (const auto *app = dynamic_cast<const ErrorApp *>(&e))
        return *app;
    return ErrorApp(-1, QString::fromLocal8Bit(e.what()));
}

Temporizador DeLogon(QTimer *temporizador)
{
    // The lambdas can outlive the timer; QPointer becomes null when the timer is deleted, and then
    // only the counter is reset.
    QPointer<QTimer> t(temporizador);
    return {[t] {
                if (t)
                    t->stop();
                Globals::g.glngContadorInactividad = 0;
            },
            [t] {
                // With no inactivity limit set, the timer stays stopped after the run.
                if (Globals::g.glngMinutosInactividad <= 0)
                    return;
                if (t)
                    t->start();
                Globals::g.glngContadorInactividad = 0;
            }};
}

void EjecutarOrden(Fichero fichero, const QString &ruta, const QString &rotulo, const QString &cierre,
                   const Temporizador &temporizador,
                   const std::function<void(const ErrorApp &error, bool conVentana)> &mostrarError)
{
    temporizador.parar();
    // Declared outside the try so the catch can tell whether the window ever loaded; it stays null
    // when Obtener throws.
    QPointer<frmImportando> ventana;
    try {
        RelojArena reloj;
        ventana = Ventanas::Obtener<frmImportando>();
        Importar(ventana, fichero, ruta, rotulo, cierre);
        ventana->Finalizar();
        ventana->hide();
        // Resumed before the modal wait, so inactivity counts again while the finished window
        // waits for the user.
        temporizador.reanudar();
        reloj.Quitar();
        MostrarModal(ventana);
    } catch (const std::exception &e) {
        const ErrorApp error = Error(e);
        temporizador.reanudar();
        if (ventana)
            Interrumpir(ventana, e);
        // conVentana false tells mostrarError that no window holds the run's lines.
        mostrarError(error, ventana != nullptr);
        if (ventana)
            MostrarModal(ventana);
    }
}

} // namespace EjecucionReferencia
