#include "platform/Eventos.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
std::function<void()> &Sustituto()
{
    static std::function<void()> f;
    return f;
}

// Every record yields, but the events are served at most this often: a run over
// hundreds of thousands of lines still repaints and answers Cancelar at once, without
// spending its time polling an idle event loop.
constexpr qint64 kIntervaloMs = 15;
} // namespace

void Eventos::Ceder()
{
    if (const auto &f = Sustituto()) {
        f();
        return;
    }
    static QElapsedTimer reloj;
    if (reloj.isValid() && reloj.elapsed() < kIntervaloMs)
        return;
    QCoreApplication::processEvents();
    reloj.start();
}

void Eventos::FijarCeder(std::function<void()> ceder) { Sustituto() = std::move(ceder); }
