#pragma once
// The yield of the long runs (export, imports) to the event loop, once per record: the
// window repaints and its Cancelar button is served (the events themselves at most every
// few milliseconds). Tests put their own in its place, to press Cancelar at a chosen
// record or to stop a run where they want it.
#include <functional>

namespace Eventos {
void Ceder();
// Replaces what Ceder does; an empty function restores the event loop.
void FijarCeder(std::function<void()> ceder);
} // namespace Eventos
