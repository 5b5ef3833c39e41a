#pragma once
// Watches every mouse event of the application and marks user activity, for the
// inactivity close.
#include <QObject>

#include <functional>

class FiltroActividad : public QObject {
    Q_OBJECT
public:
    // Installs the filter on the application (once), calling alActividad on every mouse
    // event; later calls only replace the callback.
    static void Poner(std::function<void()> alActividad);
    static void Quitar();
    static bool Puesto();

protected:
    std::function<void()> mAlActividad;
    bool eventFilter(QObject *obj, QEvent *ev) override;
};
