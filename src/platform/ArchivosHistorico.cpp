/*
 * Existe and Borrar go through a replaceable IArchivos pointer that starts at the real file
 * system. The path helpers always look at the real disk.
 */
#include "platform/ArchivosHistorico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ArchivosHistorico {
namespace {

class ArchivosReales : public IArchivos {
public:
    bool Existe(const QString &ruta) override { return QFileInfo(Normalizar(ruta)).isFile(); }
    bool Borrar(const QString &ruta) override
    {
        const QString r = Normalizar(ruta);
        // A deletion counts only if remove succeeded and nothing is left at the path afterwards.
        return QFile::remove(r) && !QFileInfo::exists(r);
    }
};

ArchivosReales gReales;
IArchivos *gActual = &gReales;

} // namespace

void Instalar(IArchivos *impl) { gActual = impl ? impl : &gReales; }
IArchivos &Actual() { return *gActual; }

QString Normalizar(const QString &ruta) { return QString(ruta).replace(u'\\', u'/'); }

QString RutaReal(const QString &ruta)
{
    const QString r = Normalizar(ruta);
    return r.isEmpty() ? QString() : QFileInfo(r).canonicalFilePath();
}

bool DentroDe(const QString &ruta, const QString &carpeta)
{
    const QString fichero = RutaReal(ruta);
    const QString c = Normalizar(carpeta);
    if (fichero.isEmpty() || c.isEmpty())
        return false;
    const QString dir = QDir(c).canonicalPath();
    if (dir.isEmpty())
        return false;
    // Both sides are canonical, so links and ".." cannot make an outside file look inside. The
    // trailing slash keeps "/data/a2/x" out of "/data/a".
    const QString prefijo = dir.endsWith(u'/') ? dir : dir + u'/';
    return fichero.startsWith(prefijo) && fichero.size() > prefijo.size();
}

bool Existe(const QString &ruta) { return gActual->Existe(ruta); }
bool Borrar(const QString &ruta) { return gActual->Borrar(ruta); }

} // namespace ArchivosHistorico
