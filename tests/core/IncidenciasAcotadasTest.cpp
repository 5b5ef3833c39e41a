// A file of garbage lines, the kind a clerk picks by mistake, through every importer:
// the window shows the first incidents and one line counting the rest (and the lines or
// records refused), the error file keeps every incident, and the import log of the run
// keeps its first rows and one counting the rest.
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/ImprimirQt.h"
#include "support/VentanaImportadores.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "platform/Ficheros.h"
#include "platform/Registro.h"
#include "refimport/CImportacionOrdenantes.h"
#include "seqimport/OpcionesPlantilla.h"
#include "seqimport/TuberiaSecuencialBD.h"
#include "seqimport/cImportSecuencial.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

namespace {

constexpr int kLineas = 50000;

// The import windows' stand-in; the incidents box is the reference imports' own kind for
// every importer.
using Ventana = VentanaImportadores;

class MuchasLineas : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        mRegistroAnterior = Registro::Carpeta();
        Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
        ini = dir.filePath(QStringLiteral("Lirvane.ini"));
        Escribir(ini, "[Datos Kesmo]\r\nFicheros Importacion=x\r\n");
        ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"), ini);
        Globals::g.gstrFicheroCuentasValidas = dir.filePath(QStringLiteral("CuentasValidas.ini"));
        Escribir(Globals::g.gstrFicheroCuentasValidas, "[Cuentas Validas]\r\nTipo1=012\r\n");
        Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("Filtro.txt"));
        Escribir(Globals::g.gstrFicheroFiltroCaracteres, "FILTRO CARACTERES\r\n164=N\r\n");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("ana"));
        ASSERT_TRUE(Tools::blnCargarFiltroCaracteres(&ventana));
        QDir().mkpath(dir.filePath(QStringLiteral("in")));
        ruta = dir.filePath(QStringLiteral("in/lote.txt"));
        Escribir(ruta, QByteArray("0123456789\r\n").repeated(kLineas));
    }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        Registro::FijarCarpeta(mRegistroAnterior);
        PruebaConBD::TearDown();
    }
    static void Escribir(const QString &r, const QByteArray &datos)
    {
        QFile f(r);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    static QByteArray Leer(const QString &r)
    {
        QFile f(r);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    Ventana ventana;
    QString ini;
    QString ruta;

private:
    QString mRegistroAnterior;
};

// One importer, and what a file of garbage lines gives through it.
struct CasoImportador {
    const char *nombre;
    std::function<void(Ventana &, const QString &ruta, const QString &carpeta)> importar;
    // How every incident line of the box begins.
    const char *incidencia;
    // The first incident, whole.
    const char *primera;
    // The line counting the rest; %1 stands for the error file's path.
    const char *resto;
    // Incident lines the error file holds (-1: the importer writes none), and the last.
    qint64 lineasFichero;
    const char *ultimaDelFichero;
    // Rows of the import log.
    qint64 filasLog;
};

void PrintTo(const CasoImportador &c, std::ostream *os) { *os << c.nombre; }

void Referencia(void (CImportacionOrdenantes::*importar)(const QString &), Ventana &v, const QString &ruta)
{
    CImportacionOrdenantes importador(&v);
    (importador.*importar)(ruta);
}

// An ordering party a line ("01" at 1-2, its id at 3-11): every garbage line is one,
// refused for its account.
const char kPlantilla[] = "[LINEAS]\r\n"
                          "Ordenante=01,1,2/Cabecera<1>0(0\\\r\n"
                          "[CAMPOS]\r\n"
                          "[Ordenante]\r\n"
                          "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n";

const CasoImportador kCasos[] = {
    {"offices",
     [](Ventana &v, const QString &r, const QString &) {
         Referencia(&CImportacionOrdenantes::Importacion_OficinasQX, v, r);
     },
     "Error en la línea", "Error en la línea1 : La Línea es demasiado corta.",
     "… y 49.000 incidencias más (50.000 líneas rechazadas en total).", -1, "", 0},
    {"countries",
     [](Ventana &v, const QString &r, const QString &) {
         Referencia(&CImportacionOrdenantes::Importacion_Paises, v, r);
     },
     "Error en la línea", "Error en la línea1 : La Línea es demasiado corta.",
     "… y 49.000 incidencias más (50.000 líneas rechazadas en total).", -1, "", 0},
    {"favourites",
     [](Ventana &v, const QString &r, const QString &) {
         Referencia(&CImportacionOrdenantes::Importacion_Favoritos, v, r);
     },
     "Error en la línea", "Error en la línea1 : es demasiado corta.",
     "… y 49.000 incidencias más (50.000 líneas rechazadas en total).", -1, "", 0},
    {"bank file",
     [](Ventana &v, const QString &r, const QString &) {
         CExportImport motor(&v);
         motor.Importacion_global(r, QStringLiteral("Lote"), &v, false, false);
     },
     "Error en Linea Nº : ", "Error en Linea Nº : 1 Error en la línea",
     "… y 49.001 incidencias más (50.000 líneas rechazadas en total): véanse todas en %1", 50000,
     "Error en Linea Nº : 50000 Error en la línea", 1001},
    {"sequential",
     [](Ventana &v, const QString &r, const QString &carpeta) {
         const QString sec = QDir(carpeta).filePath(QStringLiteral("lote.sec"));
         const QString opc = QDir(carpeta).filePath(QStringLiteral("lote.opc"));
         QFile s(sec);
         ASSERT_TRUE(s.open(QIODevice::WriteOnly));
         s.write(kPlantilla);
         s.close();
         QFile o(opc);
         ASSERT_TRUE(o.open(QIODevice::WriteOnly));
         o.write(OpcionesPlantilla::Contenido({" ", "2", "2", "3", "1", "2", "1", "1", "", "5", "4", "8", "TR", "-",
                                               "+", "TT", "TC", "", "", "ET", "EC", "", "", "01", "02"}));
         o.close();
         TuberiaSecuencialBD tuberia;
         cImportSecuencial motor(&v, tuberia);
         motor.ImportacionSecuencial(sec, r, opc);
     },
     "Error en el ordenante nº ", "Error en el ordenante nº 1 - Cuenta Incorrecta",
     "… y 49.000 incidencias más (50.000 registros rechazados en total): véanse todas en %1", 50000,
     "Error en el ordenante nº 50000 - Cuenta Incorrecta", 0},
};

class ImportadorConBasura : public MuchasLineas, public ::testing::WithParamInterface<CasoImportador> {};

TEST_P(ImportadorConBasura, ShowsTheFirstIncidentsAndCountsTheRestWhichTheErrorFileKeeps)
{
    const CasoImportador &c = GetParam();
    c.importar(ventana, ruta, dir.path());
    const QString err = dir.filePath(QStringLiteral("in/lote.err"));

    // The box: the first thousand incidents, then the line counting the others.
    const QStringList lineas = ventana.Lineas();
    qsizetype incidencias = 0;
    qsizetype primera = -1;
    qsizetype resto = -1;
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].startsWith(QString::fromUtf8(c.incidencia))) {
            if (primera < 0)
                primera = i;
            ++incidencias;
        }
        if (lineas[i].startsWith(QStringLiteral("… y ")))
            resto = i;
    }
    EXPECT_EQ(incidencias, 1000);
    ASSERT_GE(primera, 0);
    EXPECT_EQ(lineas[primera], QString::fromUtf8(c.primera));
    ASSERT_GE(resto, 0);
    const QString lineaResto = QString::fromUtf8(c.resto).replace(QStringLiteral("%1"), err);
    EXPECT_EQ(lineas[resto], lineaResto);
    for (qsizetype i = resto + 1; i < lineas.size(); ++i)
        EXPECT_FALSE(lineas[i].startsWith(QString::fromUtf8(c.incidencia))) << "after the count: " << i;

    // The error file: every incident, in order.
    if (c.lineasFichero < 0) {
        EXPECT_FALSE(QFile::exists(err));
    } else {
        const QList<QByteArray> fichero = Leer(err).split('\n');
        const QByteArray inicio = QString::fromUtf8(c.incidencia).toLatin1();
        qint64 enFichero = 0;
        QByteArray ultima;
        for (const QByteArray &l : fichero)
            if (l.startsWith(inicio)) {
                ++enFichero;
                ultima = l;
            }
        EXPECT_EQ(enFichero, c.lineasFichero);
        EXPECT_EQ(ultima, QString::fromUtf8(c.ultimaDelFichero).toLatin1() + '\r');
    }

    // The import log: the run's first thousand rows and one counting the rest.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM LogImportaciones")).toLongLong(), c.filasLog);
    if (c.filasLog > 0) {
        EXPECT_EQ(gConexion()
                      .Escalar(QStringLiteral("SELECT Descripcion FROM LogImportaciones ORDER BY Posicion DESC LIMIT 1"))
                      .toString(),
                  lineaResto);
    }
}

INSTANTIATE_TEST_SUITE_P(MuchasLineas, ImportadorConBasura, ::testing::ValuesIn(kCasos), [](const auto &i) {
    std::string n = i.param.nombre;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

// Up to the bound every incident is shown and nothing is counted; one more, and the
// last line counts it.
TEST_F(MuchasLineas, TheBoundShowsEveryIncidentUpToItAndCountsTheFirstOneBeyond)
{
    const struct {
        const char *caso;
        int lineas;
        const char *ultima; // the box's last line but the empty one after its CR LF
    } casos[] = {
        {"a thousand", 1000, "  La Oficina QX no se importará. Faltan datos obligatorios."},
        {"a thousand and one", 1001, "… y 1 incidencia más (1.001 líneas rechazadas en total)."},
    };
    for (const auto &c : casos) {
        ventana.NuevaCaja();
        Escribir(ruta, QByteArray("0123456789\n").repeated(c.lineas));
        CImportacionOrdenantes(&ventana).Importacion_OficinasQX(ruta);
        const QStringList lineas = ventana.Lineas();
        ASSERT_GE(lineas.size(), 2) << c.caso;
        EXPECT_EQ(lineas.at(lineas.size() - 2), QString::fromUtf8(c.ultima)) << c.caso;
        EXPECT_EQ(lineas.filter(QStringLiteral("Error en la línea")).size(), 1000) << c.caso;
    }
}

// A run that fails after the bound was passed (here the log's counting row cannot be
// stored) stores nothing and writes no error file: the counting line names none, and the
// box still ends with the line that nothing was stored.
TEST_F(MuchasLineas, ARolledBackRunCountsTheRestWithoutAnErrorFile)
{
    Escribir(ruta, QByteArray("0123456789\r\n").repeated(1500));
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER Lleno BEFORE INSERT ON main.LogImportaciones"
                                       " WHEN NEW.Posicion >= 1000 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    CExportImport motor(&ventana);
    EXPECT_ANY_THROW(motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false));
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM LogImportaciones")).toLongLong(), 0);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("in"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("lote.txt")});
    const QStringList lineas = ventana.Lineas();
    ASSERT_GE(lineas.size(), 4);
    EXPECT_EQ(lineas.filter(QStringLiteral("Error en Linea Nº : ")).size(), 1000);
    EXPECT_EQ(lineas.at(lineas.size() - 5),
              QStringLiteral("… y 501 incidencias más (1.500 líneas rechazadas en total)."));
    EXPECT_EQ(lineas.at(lineas.size() - 2),
              QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las remesas, ordenantes, "
                             "beneficiarios y documentos citados arriba no se han creado ni modificado."));
}

// The disk fills while a long run writes its error file: the run's data stays, the
// earlier error file stays as it was, the user is told, and the box's counting line
// names no file.
TEST_F(MuchasLineas, AFullDiskHalfWayKeepsTheEarlierErrorFile)
{
    const QString err = dir.filePath(QStringLiteral("in/lote.err"));
    Escribir(err, "anterior\r\n");
    int bloques = 0;
    Ficheros::FijarAveria(
        [&bloques](Ficheros::Paso p) { return p == Ficheros::Paso::Escribir && ++bloques == 3 ? ENOSPC : 0; });
    CExportImport motor(&ventana);
    motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
    Ficheros::FijarAveria({});
    EXPECT_EQ(Leer(err), QByteArray("anterior\r\n"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("in"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("lote.err"), QStringLiteral("lote.txt")}));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("No se ha podido escribir el fichero de errores:\n") + err +
                  QStringLiteral("\n(el disco está lleno)"));
    const QString resto = QStringLiteral("… y 49.001 incidencias más (50.000 líneas rechazadas en total).");
    EXPECT_TRUE(ventana.Lineas().contains(resto));
    EXPECT_EQ(gConexion()
                  .Escalar(QStringLiteral("SELECT Descripcion FROM LogImportaciones ORDER BY Posicion DESC LIMIT 1"))
                  .toString(),
              resto);
}

} // namespace
