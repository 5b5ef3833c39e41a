/*
 * Installs a key filter on the window through VentanaBase::VistaPreviaTeclas. A space while a push
 * button has focus only sets the activity flag and answers true. Any other key goes to
 * Globals::TeclaFormulario with the window, and the filter answers true for Esc alone.
 */
#include "seqimport/TeclasPlantilla.h"

#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace TeclasPlantilla {

void VistaPrevia(QWidget *ventana)
{
    VentanaBase::VistaPreviaTeclas(ventana, [ventana](QKeyEvent *e) {
        if (e->key() == Qt::Key_Space && qobject_cast<QPushButton *>(QApplication::focusWidget())) {
            Globals::g.gblnActividad = true;
            return true;
        }
        Globals::TeclaFormulario(e->key(), ventana);
        return e->key() == Qt::Key_Escape;
    });
}

} // namespace TeclasPlantilla
