#include "platform/Eventos.h"

#include <QCoreApplication>

namespace {
std::function<void()> &Sustituto()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void Eventos::Ceder()
{
    if (const auto &f = Sustituto())
        f();
    else
        QCoreApplication::processEvents();
}

void Eventos::FijarCeder(std::function<void()> ceder) { Sustituto() = std::move(ceder); }
