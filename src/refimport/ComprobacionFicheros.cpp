#include "refimport/ComprobacionFicheros.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/RelojArena.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "platform/CarpetaAplicacion.h"
#include "platform/Dialogos.h"
#include "reference/COficinasQXDB.h"
#include "reference/COrdenantesDB.h"
#include "reference/CPaisesDb.h"
#include "refimport/CImportacionOrdenantes.h"
#include "refimport/EjecucionReferencia.h"
#include "refimport/PaisesPorDefecto.h"
#include "refimport/frmImportando.h"
#include "users/CUsuariosDB.h"

#include <QDir>
#include <QPointer>

#include <functional>

namespace ComprobacionFicheros {

using EjecucionReferencia::Fichero;

namespace {

const QString kSalto = QStringLiteral("\r\n");
QString T(long id) { return LoadResString(id); }

struct Paso {
    Fichero fichero;
    const char *nombre;
    bool tambienEnAplicacion;       // looked for in the application folder too
    std::function<bool()> vacia;     // the table test; none: offered by its CRC alone
    QString crc;                     // as loaded at start-up
    long pregunta, titulo;
    QString rotuloVacia, rotuloCRC, cierre;
    long falta;                      // the incidence of a missing file; 0: passed over
};

QList<Paso> Pasos()
{
    const auto &g = Globals::g;
    return {
        {Fichero::Paises, "Paises.ini", false, [] { return CPaisesDb().lngCount_Paises() < 1; }, g.gstrCRCPaises, 11159,
         11158, QStringLiteral("Importando Países..."), QStringLiteral("Importando Paises..."),
         QStringLiteral("Importación de Países Finalizada"), 11162},
        // Compared with 2: the built-in administrator is always there.
        {Fichero::Usuarios, "usuarios_empresa.ini", true,
         [] { return COrdenantesDB().lngCount_Ordenantes() < 1 || CUsuariosDB().lngCount_Usuarios() < 2; },
         g.gstrCRCUsuarios, 11161, 11160, QStringLiteral("Importando Usuarios y Cuentas Ordenante ..."),
         QStringLiteral("Importando Usuarios y Cuentas Ordenante ..."),
         QStringLiteral("Importación de Usuarios y Cuentas Ordenante Finalizada"), 0},
        {Fichero::OficinasQX, "Oficinas-QX.ini", false, [] { return COficinasQXDB().lngCount_OficinasQX() < 1; },
         g.gstrCRCOficinasQX, 11189, 11183, QStringLiteral("Importando Oficinas QX..."),
         QStringLiteral("Importando Oficinas QX..."), QStringLiteral("Importación de Oficinas QX Finalizada"), 11190},
        {Fichero::Favoritos, "Favoritos.ini", false, nullptr, g.gstrCRCFavoritos, 11195, 11196,
         QStringLiteral("Importando Favoritos..."), QStringLiteral("Importando Favoritos..."),
         QStringLiteral("Importación de Favoritos Finalizada"), 0},
    };
}

// The path that was looked for: the folder and the name joined.
QString RutaBuscada(const QString &carpeta, const QString &nombre)
{
    return QDir(carpeta.isEmpty() ? QStringLiteral(".") : QDir::fromNativeSeparators(carpeta)).filePath(nombre);
}

} // namespace

bool Comprobar(QTimer *temporizador)
{
    const EjecucionReferencia::Temporizador reloj = EjecucionReferencia::DeLogon(temporizador);
    const QString carpeta = Globals::g.gstrRutaFicherosImportacion;
    bool faltan = false;
    // Loaded at its first reference: its load also loads the character filter.
    QPointer<frmImportando> ventana;
    const auto Ventana = [&ventana] {
        if (!ventana)
            ventana = Ventanas::Obtener<frmImportando>();
        return ventana.data();
    };
    try {
        for (const Paso &p : Pasos()) {
            const QString nombre = QString::fromLatin1(p.nombre);
            QString ruta = Tools::strBuscarFichero(carpeta, nombre);
            if (ruta.isEmpty() && p.tambienEnAplicacion)
                ruta = Tools::strBuscarFichero(CarpetaAplicacion::Ruta(), nombre);
            if (ruta.isEmpty()) {
                if (p.falta != 0 && p.vacia()) {
                    Ventana()->Anadir(T(p.falta) + kSalto + RutaBuscada(carpeta, nombre) + kSalto);
                    faltan = true;
                }
                continue;
            }
            const bool vacia = p.vacia && p.vacia();
            // The countries file that the installer wrote only fills an empty table: over
            // another countries file's rows it would put our names in place of the bank's.
            if (!vacia && p.fichero == Fichero::Paises && PaisesPorDefecto::EsElEnviado(ruta))
                continue;
            if (!vacia && CImportacionOrdenantes(nullptr).Comprobar_CRC(ruta) == p.crc)
                continue;
            if (Dlg::MsgBox(T(p.pregunta) + u'\n' + T(11155), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, T(p.titulo)) !=
                Dlg::Respuesta::Si)
                continue;
            reloj.parar();
            RelojArena arena;
            EjecucionReferencia::Importar(Ventana(), p.fichero, ruta, vacia ? p.rotuloVacia : p.rotuloCRC, p.cierre);
            Ventana()->hide();
            arena.Quitar();
            reloj.reanudar();
        }
        frmImportando *v = Ventana();
        if (v->Incidencias().trimmed().isEmpty()) {
            Ventanas::Descargar<frmImportando>();
        } else {
            v->Finalizar();
            EjecucionReferencia::MostrarModal(v);
        }
    } catch (const std::exception &e) {
        const ErrorApp error = EjecucionReferencia::Error(e);
        reloj.reanudar();
        QString mensaje = QStringLiteral("Error en la importación de ficheros.");
        if (ventana) {
            EjecucionReferencia::Interrumpir(ventana, e);
        } else {
            // The window itself failed to load (an unreadable filter file): no filter is
            // loaded, and the message is the only place left for the "Aviso: " line.
            Globals::g.gblnFiltroCaracteresCargado = false;
            mensaje += QStringLiteral("\nAviso: ") + error.descripcion;
        }
        Dlg::MsgBox(mensaje, Dlg::Botones::Aceptar, Dlg::Icono::Informacion);
        if (ventana)
            EjecucionReferencia::MostrarModal(ventana);
    }
    return faltan;
}

} // namespace ComprobacionFicheros
