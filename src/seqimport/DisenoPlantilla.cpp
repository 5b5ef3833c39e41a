#include "seqimport/DisenoPlantilla.h"

#include "core/Controles.h"
#include "core/Textos.h"
#include "platform/Dialogos.h"
#include "seqimport/ClavesPlantilla.h"

#include <QApplication>
#include <QStyle>

namespace DisenoPlantilla {

// A linked sheet for a field tied to one column; a tick for a long column holding an odd
// number of fields.
QIcon IconoNodo(int imagen)
{
    QStyle *estilo = QApplication::style();
    switch (imagen) {
    case 1: return estilo->standardIcon(QStyle::SP_DirIcon);
    case 2: return estilo->standardIcon(QStyle::SP_FileIcon);
    case 3: return estilo->standardIcon(QStyle::SP_FileLinkIcon);
    case 5: return estilo->standardIcon(QStyle::SP_DialogApplyButton);
    default: return {};
    }
}

bool RechazaSeparadores(QWidget *dialogo, std::initializer_list<const char *> cajas, bool descripcionCampo)
{
    const Controles c(dialogo);
    for (const char *caja : cajas) {
        const QString nombre = QString::fromLatin1(caja);
        if (ClavesPlantilla::TieneSeparadores(c.Texto(nombre), descripcionCampo)) {
            Dlg::MsgBox(ClavesPlantilla::MensajeSeparadores(), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                        LoadResString(11000), dialogo);
            c.Foco(nombre);
            return true;
        }
    }
    return false;
}

} // namespace DisenoPlantilla
