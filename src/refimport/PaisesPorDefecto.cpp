#include "refimport/PaisesPorDefecto.h"

#include "core/Configuracion.h"
#include "core/LectorLineas.h"
#include "core/cConexion.h"
#include "core/modCRC.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"
#include "reference/CPaisesDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace PaisesPorDefecto {

namespace {

QByteArray Recurso(const QString &nombre)
{
    QFile f(nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

QByteArray Datos()
{
    static const QByteArray datos = Recurso(QStringLiteral(":/refimport/Paises.ini"));
    return datos;
}

QByteArray DatosAnteriores()
{
    static const QByteArray datos = Recurso(QStringLiteral(":/refimport/PaisesAnterior.ini"));
    return datos;
}

bool EsElEnviado(const QByteArray &datos)
{
    return !datos.isEmpty() && (datos == Datos() || datos == DatosAnteriores());
}

bool EsElEnviado(const QString &ruta)
{
    const QFileInfo info(ruta);
    // Both versions are the same length: another length is not ours, unread.
    if (!info.isFile() || info.size() != Datos().size())
        return false;
    QByteArray datos;
    return Ficheros::LeerRegular(ruta, datos) && EsElEnviado(datos);
}

void Instalar(const QString &ini, QString &informe)
{
    if (!PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("CRC Paises")).trimmed().isEmpty())
        return;
    const QString carpeta = PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("Ficheros Importacion")).trimmed();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return;
    const QString nombre = QStringLiteral("Paises.ini");
    if (!Tools::strBuscarFichero(carpeta, nombre).isEmpty())
        return;
    const QString ruta = QDir(carpeta).filePath(nombre);
    const QByteArray datos = Datos();
    if (datos.isEmpty() || !Ficheros::EscribirAtomico(ruta, datos)) {
        informe += QStringLiteral("No se pudo escribir %1\n").arg(ruta);
        return;
    }
    informe += QStringLiteral("Creado %1\n").arg(ruta);
}

long QuitarCodigosAnteriores(const QString &crcPaises)
{
    const QByteArray anterior = DatosAnteriores();
    if (anterior.isEmpty() || crcPaises.trimmed() != modCRC::strCRCDatos(anterior))
        return 0;
    QHash<QString, QString> codigos; // the earlier file's code of each country
    for (const QByteArray &r : LectorLineasTexto::Lineas(anterior))
        codigos.insert(LectorLineasTexto::CampoRecortado(r, 1, 2), LectorLineasTexto::CampoRecortado(r, 39, 3));
    CPaisesDb paises;
    QStringList aVaciar;
    for (const Coleccion &f : paises.GetPaisesExistentes()) {
        const QString codigo = f.Texto(QStringLiteral("PaisSwf"));
        const auto it = codigos.constFind(codigo);
        if (it != codigos.cend() && !it.value().isEmpty() && f.Texto(QStringLiteral("PaisDGA")) == it.value())
            aVaciar << codigo;
    }
    if (aVaciar.isEmpty())
        return 0;
    Transaccion t(gConexion());
    for (const QString &codigo : std::as_const(aVaciar))
        paises.blnVaciarPaisDGA(codigo, codigos.value(codigo));
    t.Confirmar();
    return long(aVaciar.size());
}

} // namespace PaisesPorDefecto
