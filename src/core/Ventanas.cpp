/*
 * Keeps one window per class name in a static table of guarded pointers, so a window destroyed
 * elsewhere reads as not loaded. Descargar drops the entry, marks the window as closed by code,
 * closes it and deletes it later. DescargarAlTerminar sends a dialog's finished signal down that
 * same path.
 */
#include "core/Ventanas.h"

#include <QDialog>
#include <QHash>

namespace Ventanas {
namespace {
QHash<QByteArray, QPointer<QWidget>> &Registro()
{
    static QHash<QByteArray, QPointer<QWidget>> r;
    return r;
}
} // namespace

QWidget *Buscar(const char *nombre) { return Registro().value(QByteArray(nombre)).data(); }

void Registrar(const char *nombre, QWidget *ventana)
{
    ventana->setAttribute(Qt::WA_DeleteOnClose, false);
    Registro().insert(QByteArray(nombre), ventana);
}

void Descargar(const char *nombre)
{
    QPointer<QWidget> w = Registro().take(QByteArray(nombre));
    if (!w)
        return;
    MarcarCierrePorCodigo(w);
    w->close();
    // Closing may already have destroyed the window, so the guarded pointer is checked again
    // before deleteLater.
    if (w)
        w->deleteLater();
}

void DescargarAlTerminar(QDialog *dialogo)
{
    QObject::connect(dialogo, &QDialog::finished, dialogo, [dialogo] {
        const QByteArray nombre = dialogo->metaObject()->className();
        if (Buscar(nombre.constData()) == dialogo)
            Descargar(nombre.constData());
    });
}

bool CierrePorCodigo(const QWidget *ventana) { return ventana->property("CierrePorCodigo").toBool(); }
void MarcarCierrePorCodigo(QWidget *ventana) { ventana->setProperty("CierrePorCodigo", true); }

} // namespace Ventanas
