// Names of the payment file and of its history copy, and their temporary files.
#include "export/CExportImport.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/ListaAcceso.h"
#include "core/TextoSQL.h"
#include "core/Textos.h"
#include "export/ReglasExportacion.h"
#include "platform/Cambio.h"
#include "platform/Dialogos.h"
#include "platform/Ficheros.h"
#include "platform/Reloj.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The operation folders hold payment data: the ones made here are their owner's only,
// unless the folder above is shared, where the colleagues must export into them too. A
// folder that cannot be made says why (a read-only or full disk, a refused permission).
// A type folder of this account made before its folder was shared is given the shared
// rights here; one of another account that this one may not write in says whose it is.
void CrearCarpeta(const QString &ruta)
{
    const QString nativa = QDir::toNativeSeparators(QDir::cleanPath(ruta));
    if (int e = 0; !Ficheros::CrearCarpetaComoSuPadre(ruta, &e))
        throw ErrorApp(75, QStringLiteral("No se puede crear la carpeta %1: %2.").arg(nativa, Ficheros::DescripcionError(e)),
                       QStringLiteral("CExportImport"));
    struct stat st {};
    const QByteArray n = QFile::encodeName(ruta);
    if (::stat(n.constData(), &st) != 0 || st.st_uid == ::geteuid() ||
        ::faccessat(AT_FDCWD, n.constData(), W_OK | X_OK, AT_EACCESS) == 0)
        return;
    const QString padre = QFileInfo(QDir::cleanPath(ruta)).path();
    const QString cuenta = ListaAcceso::NombreCuenta(st.st_uid);
    throw ErrorApp(70,
                   QStringLiteral("No se puede exportar a la carpeta %1: es de la cuenta %2, y esta cuenta no puede "
                                  "escribir en ella. ")
                           .arg(nativa, cuenta) +
                       (Ficheros::Compartida(padre) &&
                                ::faccessat(AT_FDCWD, QFile::encodeName(padre).constData(), W_OK | X_OK, AT_EACCESS) == 0
                            ? QStringLiteral("Pida a la cuenta %1 que abra el programa una vez: le dará los derechos "
                                             "de la carpeta compartida %2, y se podrá exportar aquí.")
                                  .arg(cuenta, QDir::toNativeSeparators(padre))
                            : QStringLiteral("La carpeta %1 no se comparte con esta cuenta: compártala con un grupo de "
                                             "las dos cuentas (una carpeta que cualquier cuenta puede escribir no "
                                             "sirve), o configure otra carpeta.")
                                  .arg(QDir::toNativeSeparators(padre))),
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
QSet<QString> Reservados(const QString &carpeta, const QStringList &propias = {})
{
    QSet<QString> reservados;
    if (!Diario::Reservados(carpeta, reservados, propias)) {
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

// Whether a name is free: no file holds it, and no record of another run in progress or
// stopped is still to give it.
bool Libre(const QString &ruta, const QSet<QString> &reservados)
{
    return !QFileInfo::exists(ruta) && !reservados.contains(Diario::Canonica(ruta));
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

void CExportImport::CompartirCarpetasTipo()
{
    using ReglasExportacion::TipoOperacion;
    for (const QString &raiz : {Globals::g.gstrRutaExportacion, Globals::g.gstrRutaHistorico})
        if (EsCarpeta(raiz))
            for (const TipoOperacion t :
                 {TipoOperacion::Transferencias, TipoOperacion::Nominas, TipoOperacion::Cheques, TipoOperacion::Pagares})
                if (const QString tipo = Carpeta(raiz) + ReglasExportacion::Datos(t).carpeta; QFileInfo(tipo).isDir())
                    Ficheros::CrearCarpetaComoSuPadre(tipo);
}

bool CExportImport::bBuscarArchivos(const QString &strTipo, const QString &str6Ordenante, const QString &strRutaExport,
                                    bool &blnCambiarNb)
{
    mstrFicheroExportacion.clear();
    mstrFicheroHistorico.clear();
    mstrReemplaza.clear();
    mCambio.reset();
    mClave.Olvidar();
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
    const QString ordenante = NombreFichero(str6Ordenante);
    const QString elegido = NombreFichero(nombre);
    bool preguntado = false;
    for (;;) {
        // The history copy never replaces an earlier one: it takes the next free name. In an
        // automatic pair each file takes the first number free in its own folder, so the
        // payment file and its copy may differ in number.
        const QString dirHist = Carpeta(Globals::g.gstrRutaHistorico) + strTipo;
        CrearCarpeta(dirHist);
        const QSet<QString> reservadosHist = Reservados(dirHist);
        QString dirExport;
        if (blnCambiarNb) {
            dirExport = carpeta;
            mstrFicheroExportacion = carpeta + nombre;
            for (int n = 0;; ++n)
                if (Libre(mstrFicheroHistorico = dirHist + u'/' + Diario::Numerado(elegido, n), reservadosHist))
                    break;
        } else {
            dirExport = Carpeta(Globals::g.gstrRutaExportacion) + strTipo;
            CrearCarpeta(dirExport);
            const QSet<QString> reservados = Reservados(dirExport);
            const auto primeroLibre = [&](const QString &prefijo, const QSet<QString> &ocupados) {
                for (int n = 0;; ++n) {
                    const QString ruta = prefijo + ordenante + u'_' + hoy + (n ? QString::number(n) : QString()) +
                                         QStringLiteral(".txt");
                    if (Libre(ruta, ocupados))
                        return ruta;
                }
            };
            mstrFicheroExportacion = primeroLibre(dirExport + u'/', reservados);
            mstrFicheroHistorico = primeroLibre(dirHist + QStringLiteral("/hist"), reservadosHist);
        }

        // What a killed run left in these folders goes before this run writes its own.
        dirExport = QFileInfo(mstrFicheroExportacion).absolutePath();
        Ficheros::BorrarTemporalesPropios(dirExport);
        Ficheros::BorrarTemporalesPropios(dirHist);
        // The payment file takes the next free name when another file holds its own by then;
        // the history copy's name is its entry's, so it waits until it is free.
        mCambio = std::make_unique<Cambio>();
        for (const auto &[ruta, regla] : {std::pair{mstrFicheroHistorico, Cambio::Regla::Nuevo},
                                          std::pair{mstrFicheroExportacion, Cambio::Regla::Siguiente}})
            if (const int e = mCambio->Anadir(ruta, regla); e != 0) {
                mCambio.reset();
                const QString carpetaFichero = QDir::toNativeSeparators(QFileInfo(ruta).absolutePath());
                // The real reason: a read-only disk is not a refused permission.
                throw ErrorApp(70,
                               e == EACCES || e == EPERM
                                   ? QStringLiteral("Permiso denegado (%1)").arg(carpetaFichero)
                                   : QStringLiteral("No se puede escribir en la carpeta %1: %2.")
                                         .arg(carpetaFichero, Ficheros::DescripcionError(e)),
                               QStringLiteral("CExportImport"));
            }
        // The names are reserved as soon as they are chosen, before any question, for any
        // other run of any account. Another run that chose one of them at the same time
        // finds this record, or this run finds its: whichever finds the other gives way,
        // and chooses again after a pause of its own length.
        Avisar("elegido");
        // A typed name that a file holds is asked about: its record reserves the names while
        // the question is open with no intention of the run yet, so that a copy of the
        // database made meanwhile holds nothing of it. The intention comes after the answer.
        Anotar(blnCambiarNb && !preguntado && QFileInfo::exists(mstrFicheroExportacion));
        // Free still but for this run's own record: a name the user typed may be a file
        // that the overwrite question is about.
        const QStringList propias = mCambio->Registros();
        const QSet<QString> otrosPago = Reservados(dirExport, propias);
        const bool pagoTomado = blnCambiarNb ? otrosPago.contains(Diario::Canonica(mstrFicheroExportacion))
                                             : !Libre(mstrFicheroExportacion, otrosPago);
        const bool copiaTomada = !Libre(mstrFicheroHistorico, Reservados(dirHist, propias));
        if (pagoTomado || copiaTomada) {
            Abandonar();
            if (blnCambiarNb && pagoTomado) {
                // Another run is to give that very name: this one takes a name of its own.
                Dlg::MsgBox(QStringLiteral("El nombre %1 lo tiene reservado una exportación que aún no ha terminado.\n"
                                           "El fichero se generará con un nombre automático.")
                                .arg(QDir::toNativeSeparators(carpeta + nombre)),
                            Dlg::Botones::Aceptar, Dlg::Icono::Informacion, kLirvane, mFrm);
                blnCambiarNb = false;
                ComprobarCarpetasConfiguradas();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(QRandomGenerator::global()->bounded(10, 60)));
            continue;
        }
        if (blnCambiarNb && !preguntado && QFileInfo::exists(mstrFicheroExportacion)) {
            preguntado = true;
            // The file the user is asked about, and no other, is the one agreed to; the name
            // stays reserved while the question is open.
            const QString identidad = Diario::Identidad(mstrFicheroExportacion);
            if (Dlg::ConfirmarSobrescritura(mstrFicheroExportacion, Dlg::FormaSobrescritura::Exportacion, mFrm)) {
                // Replaced only when the new file is complete, and only if that file still
                // holds the name then: the record says so before the old one goes.
                mstrReemplaza = identidad;
                mCambio->Reemplazar(kPago, identidad);
                Anotar();
            } else {
                Abandonar();
                blnCambiarNb = false;
                ComprobarCarpetasConfiguradas();
                continue;
            }
        }
        // Reserved only (the file asked about went before the question): the intention now.
        if (!mClave.Tomada())
            Anotar();
        Avisar("reservado");
        return true;
    }
}
