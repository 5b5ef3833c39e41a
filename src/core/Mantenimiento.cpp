#include "core/Mantenimiento.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"

#include <QFile>
#include <QFileInfo>

namespace Tools {

void PrepararBDInicial()
{
    try {
        const QString ruta = Globals::g.gstrRutaBD;
        const QString mcr = strRutaMcr(ruta);
        const QString carpeta = strCarpetaDe(ruta);
        if (!QFileInfo(ruta).isFile() && !QFileInfo(mcr).isFile()) {
            const QString plantilla = strBuscarFichero(carpeta, QStringLiteral("inicio.mcr"));
            if (plantilla.isEmpty())
                throw ErrorApp(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            // The administrator's password goes in before the file takes the database's name,
            // so a half-placed database never exists under that name.
            const QString preparada = mcr + QStringLiteral(".nueva");
            QFile::remove(preparada);
            if (!QFile::copy(plantilla, preparada))
                throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            try {
                cConexion cn;
                cn.openConnection(preparada);
                PlantillaBD::FijarPasswordAdministrador(strPasswordAdministradorInicial());
                cn.closeConnection();
            } catch (...) {
                gConexion().closeConnection();
                QFile::remove(preparada);
                throw;
            }
            if (!QFile::rename(preparada, mcr)) {
                QFile::remove(preparada);
                throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"), QStringLiteral("Tools.PrepararBDInicial"));
            }
        }
        const QString sobrante = strBuscarFichero(carpeta, QStringLiteral("inicio.mcr"));
        if (!sobrante.isEmpty())
            QFile::remove(sobrante);
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(e.descripcion);
    }
}

} // namespace Tools
