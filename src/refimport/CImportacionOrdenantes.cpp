// What the four importers share: the incidents box, the filtered fields, the CRC-32 of a
// file and its key in the main INI file.
#include "refimport/CImportacionOrdenantes.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/LectorLineas.h"
#include "core/Textos.h"
#include "core/modCRC.h"
#include "refimport/CajaIncidencias.h"

#include <QFileInfo>

CImportacionOrdenantes::CImportacionOrdenantes(QWidget *frmImportando) : mVentana(frmImportando) {}

QString CImportacionOrdenantes::Comprobar_CRC(const QString &StrFicheroImpUsu)
{
    return ConOrigen("CImportacionOrdenantes.Comprobar_CRC", [&] { return modCRC::strCRCFichero(StrFicheroImpUsu); });
}

bool CImportacionOrdenantes::EsNumerico(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool CImportacionOrdenantes::Abrir(const QString &ruta, LectorLineas &lector, const QString &siFalta) const
{
    if (!QFileInfo(ruta).isFile()) {
        Anadir(siFalta);
        return false;
    }
    if (!lector.Abrir(ruta))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o al archivo"));
    return true;
}

void CImportacionOrdenantes::Anadir(const QString &texto) const { CajaIncidencias::De(mVentana)->Anadir(texto); }

QString CImportacionOrdenantes::Linea(long n) { return LoadResString(11335) + QString::number(n); }

QString CImportacionOrdenantes::Filtrado(const QByteArray &registro, qsizetype pos, qsizetype largo) const
{
    QString texto = LectorLineasTexto::CampoRecortado(registro, pos, largo);
    return Tools::strFiltrarCaracteres(texto, mVentana);
}

void CImportacionOrdenantes::GuardarCRC(const QString &fichero, const QString &clave)
{
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    const QString crc = Comprobar_CRC(fichero);
    // A failed write reports itself; the import is done either way.
    Tools::blnEscribirINI(ini, clave, crc);
}
