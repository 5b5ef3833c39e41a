#pragma once
// The About window: product name, version and the system-information button.
#include <QDialog>

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *padre = nullptr);
};

namespace Tools {
// The system-information tool is not run on this platform: the unavailable message.
void MostrarInfoSistema();
} // namespace Tools

namespace Globals {
bool blnConexionInternet();
} // namespace Globals
