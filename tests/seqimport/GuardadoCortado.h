#pragma once
// A save of a template over an older one, stopped by a kill in a child process right
// before the template takes its name: its new options already stand beside the old
// template, and its record is left for the next use of the template to finish.
#include "platform/Ficheros.h"
#include "seqimport/FicheroPlantilla.h"
#include "support/Matar.h"

#include <csignal>

inline Matar::Final GuardadoCortado(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones)
{
    return Matar::EnHijo([&](const Matar::Aviso &) {
        // Over a template the save gives four names, in this order: its record's, the
        // backup's, the options' and the template's.
        int renombres = 0;
        Ficheros::FijarAveria([&](Ficheros::Paso p) {
            if (p == Ficheros::Paso::Renombrar && ++renombres == 4)
                ::raise(SIGKILL);
            return 0;
        });
        FicheroPlantilla::Guardar(ruta, plantilla, opciones);
    });
}
