// The four reference-file importers on any content: the first byte picks the importer
// (users, offices, countries, favourites), the rest is the file. No input crashes or
// hangs an importer; an importer either ends or raises the application's error, never
// leaves a transaction open, and each input is rolled back so the next starts from the
// same database.
#include "comun/Comun.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "refimport/CImportacionOrdenantes.h"
#include "refimport/CajaIncidencias.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QWidget>

namespace {

const char *const kTablas[] = {"Usuarios", "Ordenantes", "Cuentas_Ordenantes", "Cuentas_Ordenantes_Usuarios",
                               "OficinasQX", "Paises", "Beneficiarios", "Cuentas_Beneficiario"};

qint64 Filas()
{
    qint64 n = 0;
    for (const char *t : kTablas)
        n += gConexion().Escalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(t))).toLongLong();
    return n;
}

qint64 gFilasIniciales = 0;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    const QDir carpeta(Fuzz::Carpeta());
    Globals::g.gstrPasswordBD = QStringLiteral("qolv71mex58");
    const QString bd = carpeta.filePath(QStringLiteral("referencia.mcr"));
    PlantillaBD::Construir(bd, Globals::g.gstrPasswordBD);
    gConexion().openConnection(bd);
    // Speed only: nothing of this database has to survive a crash.
    gConexion().Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    gConexion().Execute(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    // A few rows the checks look up: an EU and a non-EU country, a listed office.
    gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES"
                                       " ('ES', 'ESPANA', '724', -1), ('CH', 'SUIZA', '756', 0)"));
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina, Provincia, Plaza, Domicilio)"
                                       " VALUES ('0001', '', '', '')"));
    gFilasIniciales = Filas();

    // The CRC is written nowhere: each write would sync a file to disk, and the tests
    // cover it; here only its computation over the input runs.
    ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"),
                                   carpeta.filePath(QStringLiteral("no-existe/Lirvane.ini")));
    Globals::g.gstrFicheroCuentasValidas = Fuzz::Fichero("CuentasValidas.ini", "[Cuentas Validas]\r\nTipo1=012\r\n");
    Globals::g.gstrFicheroFiltroCaracteres = Fuzz::Fichero("Filtro.txt", "FILTRO CARACTERES\r\n164=N\r\n165=N\r\n166=\r\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    if (tamano == 0)
        return 0;
    const QString fichero =
        Fuzz::Fichero("referencia.ini", QByteArray(reinterpret_cast<const char *>(datos) + 1, qsizetype(tamano - 1)));

    // A stand-in of the progress window, afresh each time: its box only grows.
    QWidget ventana;
    (new CajaIncidencias(&ventana))->setObjectName(QStringLiteral("txtIncidencias"));
    (new QComboBox(&ventana))->setObjectName(QStringLiteral("cboCaracteres"));
    (new QLabel(QStringLiteral("con Conversion"), &ventana))->setObjectName(QStringLiteral("lblConversion"));
    (new QLabel(QStringLiteral("Invalidos"), &ventana))->setObjectName(QStringLiteral("lblInvalidos"));
    Tools::blnCargarFiltroCaracteres(&ventana);

    CImportacionOrdenantes importador(&ventana);
    {
        Transaccion entrada(gConexion()); // never confirmed: the input leaves nothing
        try {
            switch (datos[0] % 4) {
            case 0: importador.Importacion(fichero); break;
            case 1: importador.Importacion_OficinasQX(fichero); break;
            case 2: importador.Importacion_Paises(fichero); break;
            default: importador.Importacion_Favoritos(fichero); break;
            }
        } catch (const ErrorApp &) {
            // A record the importer refuses as a whole (the countries' EU mark): allowed.
        }
        FUZZ_EXIGE(gConexion().EnTransaccion());
    }
    FUZZ_EXIGE(!gConexion().EnTransaccion());
    FUZZ_EXIGE(Filas() == gFilasIniciales);
    return 0;
}
