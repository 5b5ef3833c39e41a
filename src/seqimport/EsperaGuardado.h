#pragma once
// The wait for a save of a template that another process is making, within a bound. In a
// program with windows it does not freeze them: they keep being painted while it waits,
// and once it has lasted a moment a modal dialog says what is awaited, with a Cancelar
// button that stops waiting. Before that dialog, what the user types or clicks waits in
// the queue: no command of the window runs in the middle of the one that waits. Without
// windows (or in a forked child, which shares its parent's event loop) it only sleeps.
#include <QPointer>
#include <QString>

#include <chrono>

class QProgressDialog;

class EsperaGuardado {
public:
    // ruta: the template awaited. limite: the bound of the time spent in Esperar, so that
    // what the caller does between its steps (a save's own writes) is not counted.
    EsperaGuardado(QString ruta, std::chrono::milliseconds limite);
    ~EsperaGuardado();
    EsperaGuardado(const EsperaGuardado &) = delete;
    EsperaGuardado &operator=(const EsperaGuardado &) = delete;

    enum class Resultado { Sigue, Agotada, Cancelada };
    // Waits about duracion. Agotada once the bound has passed, Cancelada once the user has
    // stopped the wait: the caller gives up then.
    Resultado Esperar(std::chrono::milliseconds duracion);

    // How long it waits before its dialog shows.
    static constexpr std::chrono::milliseconds kRetrasoDialogo{400};
    // The dialog's text: "Esperando a que termine de guardarse la plantilla <ruta> en otro
    // proceso…".
    static QString Texto(const QString &ruta);

private:
    bool ConVentanas() const;
    void Mostrar();

    QString mRuta;
    std::chrono::milliseconds mLimite;
    qint64 mEsperado = 0; // ms spent in Esperar
    QPointer<QProgressDialog> mDialogo;
    bool mMostrado = false;
    bool mCancelada = false;
    bool mCursor = false;
};
