#pragma once
// The one place through which a laid-out report is shown: the print preview, modal,
// from which the user prints it or saves it as a PDF file (the file chooser of Dlg).
// Tests install a double that records the report instead of showing it.
#include "platform/PaginasInforme.h"

class QWidget;

namespace VistaPrevia {

class IVistaPrevia {
public:
    virtual ~IVistaPrevia() = default;
    // Returns when the user has closed the preview.
    virtual void Mostrar(QWidget *padre, const InformeMaquetado &informe) = 0;
};

// Installs the implementation used from now on (nullptr restores the real preview).
void Instalar(IVistaPrevia *impl);
IVistaPrevia &Actual();

void Mostrar(const InformeMaquetado &informe, QWidget *padre = nullptr);

// Asks for a file name through the file chooser and writes the report there as a PDF;
// a failure is told in a message box. False when cancelled or failed. The preview's
// tool bar button runs it.
bool GuardarPDF(const InformeMaquetado &informe, QWidget *padre);
// The name a report is written under: the chosen one when it has an extension, else that
// name with ".pdf" (after the dots that ended it: "Informe." gives "Informe.pdf").
QString NombrePDF(const QString &elegida);

} // namespace VistaPrevia
