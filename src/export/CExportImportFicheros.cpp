// Names of the payment file and of its history copy, and their temporary files.
#include "export/CExportImport.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/TextoSQL.h"
#include "core/Textos.h"
#include "export/FicheroTemporal.h"
#include "platform/Diario.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"
#include "platform/Reloj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString kLirvane = QStringLiteral("Lirvane");

// A configured folder as a prefix: either separator, always ending in one.
QString Carpeta(const QString &ruta)
{
    QString r = ruta.trimmed();
    r.replace(u'\\', u'/');
    if (!r.endsWith(u'/'))
        r += u'/';
    return r;
}

bool EsCarpeta(const QString &ruta) { return !ruta.trimmed().isEmpty() && QFileInfo(ruta.trimmed()).isDir(); }

// The operation folders hold payment data: the ones made here are their owner's only.
void CrearCarpeta(const QString &ruta)
{
    if (!Ficheros::CrearCarpetaPrivada(ruta))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo (%1)").arg(QDir::toNativeSeparators(ruta)),
                       QStringLiteral("CExportImport"));
}

// A name from the database used as a file name: no separators or reserved characters,
// and no leading dots, so that it stays a plain file inside its folder.
QString NombreFichero(const QString &nombre)
{
    QString n = nombre;
    Globals::strNombreFicheroValido(n);
    while (n.startsWith(u'.'))
        n.remove(0, 1);
    return n;
}

// The names that records of runs in progress or stopped are still to give in a folder. A
// record there that cannot be followed may hold any name: the run stops and says whose.
QSet<QString> Reservados(const QString &carpeta)
{
    QSet<QString> reservados;
    if (!Diario::Reservados(carpeta, reservados)) {
        QList<Diario::Ilegible> ilegibles;
        Diario::Registros(carpeta, &ilegibles);
        const Diario::Ilegible i = ilegibles.value(0);
        throw ErrorApp(75,
                       QStringLiteral("No se puede exportar a la carpeta %1: en ella queda el registro %2 de una "
                                      "exportación a medio hacer de la cuenta %3, que esta cuenta no puede leer, y no "
                                      "se sabe qué nombres tiene reservados. Entre en el programa con la cuenta %3: "
                                      "al arrancar terminará esa exportación, y se podrá exportar de nuevo aquí.")
                           .arg(QDir::toNativeSeparators(carpeta), QDir::toNativeSeparators(i.ruta), i.propietario),
                       QStringLiteral("CExportImport"));
    }
    return reservados;
}

// The first name of the series that no file holds yet and no record of a run in progress
// or stopped is still to give.
QString Libre(const QString &carpeta, const std::function<QString(int)> &nombre)
{
    const QSet<QString> reservados = Reservados(carpeta);
    for (int n = 0;; ++n) {
        const QString ruta = carpeta + nombre(n);
        if (!QFileInfo::exists(ruta) && !reservados.contains(Diario::Canonica(ruta)))
            return ruta;
    }
}

// Without a usable configured folder the files go to the application's folder for the
// rest of the session.
void ComprobarCarpetasConfiguradas()
{
    const QString raiz = Carpeta(QCoreApplication::applicationDirPath());
    const QString resto = QStringLiteral("\n\nSi desea modificar el directorio de destino de estos ficheros\n"
                                         "consulte con su administrador o reinstale la aplicación.");
    if (!EsCarpeta(Globals::g.gstrRutaExportacion)) {
        Dlg::MsgBox(QStringLiteral("No se ha definido una ruta valida para la Exportación en el INI.\n"
                                   "El fichero de exportación se generará en el directorio raiz de su aplicación.") +
                        resto,
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kLirvane);
        Globals::g.gstrRutaExportacion = raiz;
    }
    if (!EsCarpeta(Globals::g.gstrRutaHistorico)) {
        Dlg::MsgBox(QStringLiteral("No se ha definido una ruta valida para el Historico en el INI.\n"
                                   "El fichero de historico se generará en el directorio raiz de su aplicación.") +
                        resto,
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kLirvane);
        Globals::g.gstrRutaHistorico = raiz;
    }
}

} // namespace

bool CExportImport::bBuscarArchivos(const QString &strTipo, const QString &str6Ordenante, const QString &strRutaExport,
                                    bool &blnCambiarNb)
{
    mstrFicheroExportacion.clear();
    mstrFicheroHistorico.clear();
    mstrReemplaza.clear();
    mTmpExportacion.reset();
    mTmpHistorico.reset();
    // A stopped run's files first take the names they were given, or go: this run must
    // neither take those names nor clean those files away.
    TerminarInterrumpidas(mFrm);

    QString carpeta;
    QString nombre;
    if (blnCambiarNb) {
        const qsizetype barra = std::max(strRutaExport.lastIndexOf(u'\\'), strRutaExport.lastIndexOf(u'/'));
        carpeta = strRutaExport.left(barra + 1);
        nombre = strRutaExport.mid(barra + 1);
        if (!QFileInfo(carpeta).isDir()) {
            Dlg::MsgBox(Globals::Texto(748), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, kLirvane, mFrm);
            return false;
        }
        if (!EsCarpeta(Globals::g.gstrRutaHistorico)) {
            Dlg::MsgBox(Globals::Texto(749), Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, kLirvane, mFrm);
            return false;
        }
        // The payment file never takes the place of the program's own files, whatever the
        // answer to the overwrite question would be.
        if (Tools::blnFicheroDelPrograma(strRutaExport)) {
            Dlg::MsgBox(QStringLiteral("No se puede generar el fichero de exportación en %1: es un fichero de la "
                                       "aplicación o está en la carpeta de su base de datos.\nElija otro nombre o "
                                       "carpeta.")
                            .arg(QDir::toNativeSeparators(strRutaExport)),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, kLirvane, mFrm);
            return false;
        }
    } else {
        ComprobarCarpetasConfiguradas();
    }

    const QString hoy = Reloj::Hoy().toString(QStringLiteral("ddMMyy"));
    if (blnCambiarNb) {
        mstrFicheroExportacion = carpeta + nombre;
        if (Reservados(carpeta).contains(Diario::Canonica(mstrFicheroExportacion))) {
            // Another run is still to give that very name: this one takes a name of its own.
            Dlg::MsgBox(QStringLiteral("El nombre %1 lo tiene reservado una exportación que aún no ha terminado.\n"
                                       "El fichero se generará con un nombre automático.")
                            .arg(QDir::toNativeSeparators(mstrFicheroExportacion)),
                        Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kLirvane, mFrm);
            nombre.clear();
            blnCambiarNb = false;
            ComprobarCarpetasConfiguradas();
        } else if (QFileInfo::exists(mstrFicheroExportacion)) {
            // The file the user is asked about, and no other, is the one agreed to.
            const QString identidad = Diario::Identidad(mstrFicheroExportacion);
            if (Dlg::ConfirmarSobrescritura(mstrFicheroExportacion, Dlg::FormaSobrescritura::Exportacion, mFrm)) {
                // Replaced only when the new file is complete, and only if that file still
                // holds the name then.
                mstrReemplaza = identidad;
            } else {
                nombre.clear();
                blnCambiarNb = false;
                ComprobarCarpetasConfiguradas();
            }
        }
    }
    const QString ordenante = NombreFichero(str6Ordenante);
    if (!blnCambiarNb) {
        const QString dir = Carpeta(Globals::g.gstrRutaExportacion) + strTipo;
        CrearCarpeta(dir);
        mstrFicheroExportacion = Libre(dir + u'/', [&](int n) {
            return ordenante + u'_' + hoy + (n ? QString::number(n) : QString()) + QStringLiteral(".txt");
        });
    }

    // The history copy never replaces an earlier one: it takes the next free name.
    const QString dirHist = Carpeta(Globals::g.gstrRutaHistorico) + strTipo;
    CrearCarpeta(dirHist);
    if (blnCambiarNb) {
        const QString elegido = NombreFichero(nombre);
        mstrFicheroHistorico = Libre(dirHist + u'/', [&](int n) { return Diario::Numerado(elegido, n); });
    } else {
        mstrFicheroHistorico = Libre(dirHist + u'/', [&](int n) {
            return QStringLiteral("hist") + ordenante + u'_' + hoy + (n ? QString::number(n) : QString()) +
                   QStringLiteral(".txt");
        });
    }

    // What a killed run left in these folders goes before this run writes its own.
    const QString dirExport = QFileInfo(mstrFicheroExportacion).absolutePath();
    FicheroTemporal::BorrarSobrantes(dirExport);
    FicheroTemporal::BorrarSobrantes(dirHist);
    // The payment file takes the next free name when another file holds its own by then;
    // the history copy's name is its entry's, so it waits until it is free.
    mTmpExportacion = std::make_unique<FicheroTemporal>(dirExport, mstrFicheroExportacion, mstrReemplaza, true);
    mTmpHistorico = std::make_unique<FicheroTemporal>(dirHist, mstrFicheroHistorico);
    // The names are reserved from now on, for any other run of any account.
    Anotar();
    return true;
}
