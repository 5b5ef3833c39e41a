#include "core/Instalacion.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/PlantillaBD.h"
#include "platform/CodePage.h"
#include "platform/PerfilIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace Instalacion {
namespace {

bool EscribirTexto(const QString &ruta, const QString &texto)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(CodePage::A1252(texto));
    return f.commit();
}

// Accented letters of bank files become their plain letters; ª and º become blanks.
// Keys are code page 850 character codes.
const char *kFiltro =
    "FILTRO CARACTERES\r\n"
    "128=C\r\n129=u\r\n130=e\r\n131=a\r\n132=a\r\n133=a\r\n135=c\r\n136=e\r\n137=e\r\n138=e\r\n"
    "139=i\r\n140=i\r\n141=i\r\n142=A\r\n144=E\r\n147=o\r\n148=o\r\n149=o\r\n150=u\r\n151=u\r\n"
    "153=O\r\n154=U\r\n160=a\r\n161=i\r\n162=o\r\n163=u\r\n164=N\r\n165=N\r\n166=\r\n167=\r\n"
    "181=A\r\n182=A\r\n183=A\r\n210=E\r\n211=E\r\n212=E\r\n214=I\r\n215=I\r\n216=I\r\n"
    "224=O\r\n226=O\r\n227=O\r\n233=U\r\n234=U\r\n235=U\r\n";

const char *kCuentasValidas =
    "[Cuentas Validas]\r\n"
    "Tipo1=100\r\n"
    "Tipo2=200\r\n"
    "Tipo3=300\r\n";

} // namespace

QString CarpetaDatosPorDefecto()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lirvane");
}

bool Instalar(const QString &carpetaDatos, QString &informe)
{
    const QDir raiz(carpetaDatos);
    const QString exportacion = raiz.filePath(QStringLiteral("Exportacion")) + u'/';
    const QString historico = raiz.filePath(QStringLiteral("Historico")) + u'/';
    const QString bd = raiz.filePath(QStringLiteral("BD")) + u'/';
    const QString importacion = raiz.filePath(QStringLiteral("Importacion")) + u'/';
    const QString copia = raiz.filePath(QStringLiteral("Copia")) + u'/';
    for (const QString &c : {exportacion, historico, bd, importacion, copia}) {
        if (!QDir().mkpath(c)) {
            informe += QStringLiteral("No se pudo crear la carpeta %1\n").arg(c);
            return false;
        }
    }

    const QString ini = raiz.filePath(QStringLiteral("Lirvane.ini"));
    const QString configIni = raiz.filePath(QStringLiteral("LirvaneConfig.ini"));
    const QString filtro = raiz.filePath(QStringLiteral("FiltroCaracteres.txt"));
    const QString cuentas = raiz.filePath(QStringLiteral("CuentasValidas.ini"));
    const QString rutaBD = bd + QStringLiteral("Lirvane.mcr");

    QFile::remove(ini);
    QFile::remove(configIni);
    const QList<QPair<QString, QString>> claves = {
        {QStringLiteral("Fichero Exportacion"), exportacion},
        {QStringLiteral("Historico"), historico},
        {QStringLiteral("BBDD"), rutaBD},
        {QStringLiteral("Ficheros Importacion"), importacion},
        {QStringLiteral("Copia BBDD"), copia + QStringLiteral("Lirvane.mdb")},
        {QStringLiteral("Fichero Filtro Caracteres"), filtro},
        {QStringLiteral("Fichero Cuentas validas"), cuentas},
        {QStringLiteral("CRC"), QString()},
        {QStringLiteral("CRC Favoritos"), QString()},
        {QStringLiteral("CRC OficinasQX"), QString()},
        {QStringLiteral("CRC Paises"), QString()},
    };
    bool ok = true;
    for (const auto &[k, v] : claves)
        ok = ok && PerfilIni::Escribir(ini, Tools::kSeccionINI, k, v);
    const QList<QPair<QString, QString>> config = {
        {QStringLiteral("Valor Maximo Transfronterizo"), QStringLiteral("50000")},
        {QStringLiteral("Valor Maximo Nomina"), QStringLiteral("30000")},
        {QStringLiteral("URL"), QStringLiteral("https://www.example.com/")},
        {QStringLiteral("URLImportacion"), QStringLiteral("https://www.example.com/descargas")},
        {QStringLiteral("URLDirSwift"), QStringLiteral("https://www.example.com/swift")},
        {QStringLiteral("URLCodigoEstadistico"), QStringLiteral("https://www.example.com/codigos")},
        {QStringLiteral("URLTransferencias"), QStringLiteral("https://www.example.com/envio?tipo=transferencias")},
        {QStringLiteral("URLNominas"), QStringLiteral("https://www.example.com/envio?tipo=nominas")},
        {QStringLiteral("URLCheques"), QStringLiteral("https://www.example.com/envio?tipo=cheques")},
    };
    for (const auto &[k, v] : config)
        ok = ok && PerfilIni::Escribir(configIni, Tools::kSeccionINI, k, v);
    ok = ok && EscribirTexto(filtro, QString::fromLatin1(kFiltro)) &&
         EscribirTexto(cuentas, QString::fromLatin1(kCuentasValidas));
    if (!ok) {
        informe += QStringLiteral("No se pudieron escribir los ficheros de configuración en %1\n").arg(carpetaDatos);
        return false;
    }

    // The template goes beside the database only while there is no database yet.
    if (!QFileInfo(rutaBD).isFile()) {
        try {
            PlantillaBD::Construir(bd + QStringLiteral("inicio.mcr"), Tools::strClaveBD());
        } catch (const ErrorApp &e) {
            informe += QStringLiteral("No se pudo crear la base de datos inicial: %1\n").arg(e.descripcion);
            return false;
        }
    }

    const ClassRegistry reg;
    if (!reg.CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"), ini) ||
        !reg.CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathConfigINI"), configIni)) {
        informe += QStringLiteral("No se pudo escribir la configuración del usuario\n");
        return false;
    }
    informe += QStringLiteral("Instalación por defecto creada en %1\n").arg(carpetaDatos);
    return true;
}

bool AsegurarPorDefecto(QString &informe)
{
    const QString ini =
        ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    if (!ini.isEmpty() && QFileInfo(ini).isFile())
        return true;
    return Instalar(CarpetaDatosPorDefecto(), informe);
}

} // namespace Instalacion
