#pragma once
// Entry of the application: one instance, then the logon window, whose load runs the
// start-up.
class QApplication;

namespace Globals {
int Main(QApplication &app);
} // namespace Globals
