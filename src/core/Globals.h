#pragma once
// The module-level settings of the running application, held in one object so that a
// test can reset them all at once (Globals::g = CGlobales{}).
#include <QString>
#include <QtGlobal>

struct sqlite3;

struct CGlobales {
    // Configuration read at every start-up of the logon window.
    QString gstrRutaExportacion;
    QString gstrRutaHistorico;
    QString gstrRutaBD;
    QString gstrRutaFicherosImportacion;
    QString gstrRutaCopiaBD;
    QString gstrFicheroFiltroCaracteres;
    QString gstrFicheroCuentasValidas;
    QString gstrCRCUsuarios;
    QString gstrCRCFavoritos;
    QString gstrCRCOficinasQX;
    QString gstrCRCPaises;
    QString gstrValorMaximoTransfronterizo;
    QString gstrValorMaximoNomina;
    QString gstrURL;
    QString gstrURLImportacion;
    QString gstrURLDirSwift;
    QString gstrURLCodigoEstadistico;
    QString gstrURLTransferencias;
    QString gstrURLNominas;
    QString gstrURLCheques;
    QString gstrFicheroUsuarios;
    QString gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
    QString gstrSeparadorFecha = QStringLiteral("/");

    // Session.
    int gintIdioma = 1;
    bool gblnAbortarInicio = false;
    long glngIdUsuario = 0;

    // Database.
    QString gstrPasswordBD;
    QString gstrRutaBDTemporal;

    // Inactivity close.
    long glngMinutosInactividad = 0;
    long glngContadorInactividad = 0; // -1: close now
    bool gblnActividad = false;

    // Grid sorting and searching.
    bool gblnOrdenDescendente = false;
    int gintColumnaBusqueda = 0;
    int gintFilaBusqueda = 0;

    // Character filter.
    bool gblnFiltroCaracteresCargado = false;

    // Long operations (export and imports): cleared by their Cancel button.
    bool gblnContinuar = true;
    // While a bank-file import runs, the IdOrden of the first order it inserted (0 the
    // rest of the time): the group rule then marks only the orders of that run.
    qint64 glngPrimeraOrdenImportada = 0;

    // The order entry window is open for a change of an existing order.
    bool gblnOrdenEnEdicion = false;
    // The remittance search has positioned the remittance grid: the main window's next
    // grid reload is skipped once, so the row found stays current.
    bool gblnRemesaEncontrada = false;
};

namespace Globals {
inline CGlobales g;
// The open database, or nullptr; owned by cConexion.
inline sqlite3 *gBaseDatos = nullptr;
} // namespace Globals
