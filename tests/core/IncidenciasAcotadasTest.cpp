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
#include "platform/Eventos.h"
#include "platform/Ficheros.h"
#include "platform/Registro.h"
#include "refimport/CImportacionOrdenantes.h"
#include "seqimport/OpcionesPlantilla.h"
#include "seqimport/TuberiaSecuencialBD.h"
#include "seqimport/cImportSecuencial.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <initializer_list>
#include <utility>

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

// A sequential import of ruta through a template nombre.sec and its options nombre.opc,
// written into carpeta.
void ImportarSecuencial(Ventana &v, const QString &ruta, const QString &carpeta, const char *nombre,
                const QByteArray &plantilla, const OpcionesPlantilla::Opciones &opciones)
{
    const QString base = QDir(carpeta).filePath(QString::fromLatin1(nombre));
    const QString sec = base + QStringLiteral(".sec");
    const QString opc = base + QStringLiteral(".opc");
    QFile s(sec);
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(plantilla);
    s.close();
    QFile o(opc);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(OpcionesPlantilla::Contenido(opciones));
    o.close();
    TuberiaSecuencialBD tuberia;
    cImportSecuencial motor(&v, tuberia);
    motor.ImportacionSecuencial(sec, ruta, opc);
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
         ImportarSecuencial(v, r, carpeta, "lote", kPlantilla,
                    {" ", "2", "2", "3", "1", "2", "1", "1", "", "5", "4", "8", "TR", "-", "+", "TT", "TC", "", "",
                     "ET", "EC", "", "", "01", "02"});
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

// The error file takes its name before the run's last log row and its commit: when those
// fail, the earlier error file is put back as it was, and nothing else stays beside it.
TEST_F(MuchasLineas, ARolledBackRunPutsBackTheEarlierErrorFile)
{
    Escribir(ruta, QByteArray("0123456789\r\n").repeated(1500));
    const QString err = dir.filePath(QStringLiteral("in/lote.err"));
    Escribir(err, "de la importación de ayer\r\n");
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER Lleno BEFORE INSERT ON main.LogImportaciones"
                                       " WHEN NEW.Posicion >= 1000 BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    CExportImport motor(&ventana);
    EXPECT_ANY_THROW(motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false));
    EXPECT_EQ(Leer(err), QByteArray("de la importación de ayer\r\n"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("in"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("lote.err"), QStringLiteral("lote.txt")}));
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

namespace {

// ---------------------------------------------------------------- the run's own lines

// A record of the bank file: 72 characters, the texts at their 1-based positions, blanks
// elsewhere.
QByteArray Registro72(std::initializer_list<std::pair<int, const char *>> campos)
{
    QByteArray r(72, ' ');
    for (const auto &[pos, texto] : campos)
        r.replace(pos - 1, qsizetype(qstrlen(texto)), texto);
    return r.left(72);
}

QByteArray Lineas(const QList<QByteArray> &lineas)
{
    QByteArray b;
    for (const QByteArray &l : lineas)
        b += l + "\r\n";
    return b;
}

QByteArray Basura(int lineas) { return QByteArray("0123456789\r\n").repeated(lineas); }

// After the garbage, one operation group of a good bank file: ACME SA (B12345674, the
// bank's account 0999 0001 71 1230000001) and a transfer of 100,00 to 12345678Z, closed by
// totals that do not match it.
QByteArray GrupoBanco()
{
    const char nif[] = "B12345674000";
    return Lineas({Registro72({{1, "0362"}, {5, nif}, {29, "001"}, {32, "200608200608099900017112300000011"}}),
                   Registro72({{1, "0362"}, {5, nif}, {29, "002"}, {32, "ACME SA"}}),
                   Registro72({{1, "0362"}, {5, nif}, {29, "003"}, {32, "MAYOR"}, {63, "1"}}),
                   Registro72({{1, "0362"}, {5, nif}, {29, "004"}, {32, "SORIA"}}),
                   Registro72({{1, "0456"}, {5, nif}, {32, "REF12"}, {44, "REF16"}}),
                   Registro72({{1, "0656"}, {5, nif}, {17, "12345678Z"}, {29, "010"}, {32, "000000010000"},
                               {44, "21000001050000000001"}, {64, "191"}}),
                   Registro72({{1, "0656"}, {5, nif}, {17, "12345678Z"}, {29, "011"}, {32, "JUAN PEREZ"}}),
                   Registro72({{1, "0656"}, {5, nif}, {17, "12345678Z"}, {29, "012"}, {32, "CALLE SOL 1"}}),
                   Registro72({{1, "0656"}, {5, nif}, {17, "12345678Z"}, {29, "014"}, {32, "28001MADRID"}}),
                   Registro72({{1, "0856"}, {5, nif}, {32, "000000010000000000010000000099"}}),
                   Registro72({{1, "0962"}, {5, nif}, {32, "000000010000000000010000000099"}})});
}

// Payments of the beneficiaries-only import whose beneficiaries have no name: one
// incident each.
QByteArray SinNombre(int cuantos)
{
    QList<QByteArray> l{Registro72({{1, "0456"}})};
    for (int i = 0; i < cuantos; ++i)
        l << Registro72({{1, "0656"},
                         {17, QStringLiteral("B%1").arg(i, 8, 10, QChar(u'0')).toLatin1().constData()},
                         {29, "010"},
                         {44, "21000418450200051332"},
                         {64, "191"}});
    return Lineas(l);
}

// The sequential template of the garbage (every "01" line an ordering party, refused)
// with a remittance line "02" and a payment line "03".
const char kPlantillaRemesa[] = "[LINEAS]\r\n"
                                "Ordenante=01,1,2/Cabecera<1>0(0\\\r\n"
                                "Remesa=02,1,2/Remesas<0>0(0\\\r\n"
                                "Detalle=03,1,2/Linea<0>0(0\\\r\n"
                                "[CAMPOS]\r\n"
                                "[Ordenante]\r\n"
                                "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n"
                                "[Remesa]\r\n"
                                "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto\r\n"
                                "Fecha=5,8,FECHA_DDMMAAAA,[2-Remesas].FEmision\r\n"
                                "[Detalle]\r\n"
                                "Cif=3,12,ALFANUMERICO,[0-Beneficiarios].CifBeneficiario\r\n"
                                "Nombre=15,20,ALFANUMERICO,[0-Beneficiarios].Nombre\r\n"
                                "Plaza=35,20,ALFANUMERICO,[0-Beneficiarios].Plaza\r\n"
                                "CP=55,5,ALFANUMERICO,[0-Beneficiarios].CodPostal\r\n"
                                "Localidad=60,15,ALFANUMERICO,[0-Beneficiarios].Localidad\r\n"
                                "Provincia=75,15,ALFANUMERICO,[0-Beneficiarios].Provincia\r\n"
                                "Entidad=90,4,ALFANUMERICO,[1-Cuentas_Beneficiario].Entidad\r\n"
                                "Oficina=94,4,ALFANUMERICO,[1-Cuentas_Beneficiario].Oficina\r\n"
                                "DC=98,2,ALFANUMERICO,[1-Cuentas_Beneficiario].DC\r\n"
                                "Cuenta=100,10,ALFANUMERICO,[1-Cuentas_Beneficiario].Cuenta\r\n"
                                "AD=110,1,ALFANUMERICO,[1-Cuentas_Beneficiario].AbonoDirecto\r\n"
                                "Importe=111,18,NUMERICO,[3-Ordenes].Importe\r\n"
                                "Signo=129,1,ALFANUMERICO,[3-Ordenes].Signo_Importe\r\n"
                                "Concepto=130,3,ALFANUMERICO,[3-Ordenes].Concepto_Orden\r\n"
                                "Gastos=133,1,ALFANUMERICO,[3-Ordenes].Gastos\r\n"
                                "Talon=134,8,FECHA_DDMMAAAA,[3-Ordenes].FechaTalon\r\n";

// A remittance of national transfers (TR) or cheques (CH) and one payment to Ana Pérez of
// 100,00 (a cheque's signo "-": of -100,00, which leaves its group below 0).
QByteArray RemesaSecuencial(const char *tipo, const char *signo)
{
    const std::pair<const char *, int> campos[] = {
        {"12345678Z", 12}, {"ANA PEREZ", 20}, {"MAYOR 1", 20}, {"28001", 5}, {"MADRID", 15},
        {"MADRID", 15},    {"1234", 4},       {"5678", 4},     {"08", 2},    {"0000012345", 10},
        {"S", 1},          {"100,00", 18},    {signo, 1},      {"OTR", 3},   {"O", 1},
        {"20062008", 8}};
    QByteArray detalle = "03";
    for (const auto &[texto, largo] : campos)
        detalle += QByteArray(texto).leftJustified(largo, ' ', true);
    return "02" + QByteArray(tipo) + "20062008\r\n" + detalle + "\r\n";
}

void Secuencial(Ventana &v, const QString &r, const QString &carpeta)
{
    ImportarSecuencial(v, r, carpeta, "remesa", kPlantillaRemesa,
               {",", "", "B", "C", "O", "N", "S", "NOM", "OTR", "CH", "NO", "PG", "TR", "-", "+", "TT", "TC", "TRA",
                "CHQ", "ET", "EC", "TRA", "CHQ", "M", "X"});
}

// One engine's run past the bound, and the lines of the run itself that must still show.
struct CasoDelRun {
    const char *nombre;
    // Runs the engine; an error that ends the run is the case's to expect.
    std::function<void(Ventana &, const QString &ruta, const QString &carpeta)> importar;
    std::function<QByteArray()> datos;
    // The line after which the user presses Cancelar (0: never).
    int cancelarEn;
    // A trigger that fails the run when it stores an order.
    bool disparador;
    // The run ends with an error.
    bool error;
    // The run's own lines in the window, and in the import log.
    QStringList enVentana;
    QStringList enLog;
};

void PrintTo(const CasoDelRun &c, std::ostream *os) { *os << c.nombre; }

void Banco(Ventana &v, const QString &r, const QString &)
{
    CExportImport motor(&v);
    motor.Importacion_global(r, QStringLiteral("Lote"), &v, false, false);
}

void Beneficiarios(Ventana &v, const QString &r, const QString &)
{
    CExportImport motor(&v);
    motor.Importacion_Benef(r, &v);
}

void Paises(Ventana &v, const QString &r, const QString &)
{
    CImportacionOrdenantes importador(&v);
    importador.Importacion_Paises(r);
}

const QString kAnulada = QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las "
                                        "remesas, ordenantes, beneficiarios y documentos citados arriba no se han "
                                        "creado ni modificado.");
const QString kTotales = QStringLiteral("Los datos validación de totales son incorrectos");
const QString kCreada = QStringLiteral("Se ha creado la remesa Lote del tipo Transferencias nacionales");

const CasoDelRun kCasosDelRun[] = {
    {"bank file cancelled", Banco, [] { return Basura(1500); }, 1200, false, false,
     {QStringLiteral("La importación ha sido interrumpida por el usuario")},
     {QStringLiteral("La importación ha sido interrumpida por el usuario")}},
    {"bank file remittance created", Banco, [] { return Basura(1500) + GrupoBanco(); }, 0, false, false,
     {kCreada, kTotales}, {kCreada, kTotales}},
    {"bank file failed", Banco, [] { return Basura(1500) + GrupoBanco(); }, 0, true, true, {kCreada, kAnulada}, {}},
    {"beneficiaries only cancelled", Beneficiarios, [] { return SinNombre(1500); }, 1200, false, false,
     {QStringLiteral("Importación interrumpida por el usuario")}, {}},
    {"beneficiaries only totals", Beneficiarios,
     [] { return SinNombre(1500) + Lineas({Registro72({{1, "0856"}, {32, "000000000000000000010000000001"}})}); },
     0, false, false, {kTotales}, {}},
    {"sequential cancelled", Secuencial, [] { return Basura(1500); }, 1200, false, false,
     {QStringLiteral(" Importación Secuencial interrumpida por el usuario ")}, {}},
    {"sequential remittance created", Secuencial, [] { return Basura(1500) + RemesaSecuencial("TR", "+"); }, 0,
     false, false,
     {kCreada}, {}},
    {"sequential groups below 0", Secuencial, [] { return Basura(1500) + RemesaSecuencial("CH", "-"); }, 0, false,
     false,
     {QStringLiteral(" Existen grupos cuyo importe es menor o igual a 0 ")}, {}},
    {"sequential failed", Secuencial, [] { return Basura(1500) + RemesaSecuencial("TR", "+"); }, 0, true, true,
     {kCreada, kAnulada}, {}},
    {"countries failed", Paises,
     [] {
         return QByteArray("ES\r\n").repeated(1500) +
                QByteArray("FRFRANCIA                             001X\r\n");
     },
     0, false, true,
     {QStringLiteral("Error en la línea1501 : La marca UE debe de ser numérica."),
      QStringLiteral("  No se ha importado ningún País.")},
     {}},
};

class TextosDelRun : public MuchasLineas, public ::testing::WithParamInterface<CasoDelRun> {};

// Past the bound of the incidents the window (and the import log, where the engine keeps
// one) still shows the lines of the run itself: that it was cancelled and kept what it
// read, that it failed and stored nothing, the remittances it created, the totals and
// groups it found wrong. The bound was passed: the window counts what it left out.
TEST_P(TextosDelRun, ShowWhateverTheBound)
{
    const CasoDelRun &c = GetParam();
    // The bank's account type of ACME SA.
    Escribir(Globals::g.gstrFicheroCuentasValidas, "[Cuentas Validas]\r\nTipo1=012\r\nTipo2=123\r\n");
    Escribir(ruta, c.datos());
    int lineas = 0;
    if (c.cancelarEn > 0)
        Eventos::FijarCeder([&lineas, &c] {
            if (++lineas == c.cancelarEn)
                Globals::g.gblnContinuar = false;
        });
    if (c.disparador)
        gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER Falla BEFORE INSERT ON main.Ordenes"
                                           " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    try {
        c.importar(ventana, ruta, dir.path());
    } catch (const std::exception &) {
        EXPECT_TRUE(c.error) << "the run failed";
    }
    Eventos::FijarCeder({});

    const QStringList lineasVentana = ventana.Lineas();
    EXPECT_FALSE(lineasVentana.filter(QRegularExpression(QStringLiteral("^… y [0-9.]+ incidencias más"))).isEmpty())
        << "the bound was not passed";
    for (const QString &propia : c.enVentana)
        EXPECT_TRUE(lineasVentana.contains(propia)) << propia.toStdString();

    QStringList log;
    for (const Coleccion &f : gConexion().Consultar(QStringLiteral("SELECT Descripcion FROM LogImportaciones")))
        log << f.Texto(QStringLiteral("Descripcion"));
    for (const QString &propia : c.enLog)
        EXPECT_TRUE(log.contains(propia)) << propia.toStdString();
    // A failed run stores nothing, its log rows neither.
    if (c.error) {
        EXPECT_TRUE(log.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(MuchasLineas, TextosDelRun, ::testing::ValuesIn(kCasosDelRun), [](const auto &i) {
    std::string n = i.param.nombre;
    std::replace(n.begin(), n.end(), ' ', '_');
    return n;
});

// The countries run that fails past the bound said why in the window: no technical
// notice follows it.
TEST_F(MuchasLineas, TheCountriesRunThatFailsPastTheBoundHasExplainedItself)
{
    Escribir(ruta, QByteArray("ES\r\n").repeated(1500) + "FRFRANCIA                             001X\r\n");
    CImportacionOrdenantes importador(&ventana);
    EXPECT_ANY_THROW(importador.Importacion_Paises(ruta));
    EXPECT_TRUE(importador.FalloExplicado());
    EXPECT_TRUE(ventana.Lineas().contains(QStringLiteral("  No se ha importado ningún País.")));
}

// ---------------------------------------------------------------- lines refused

// Every kind of line the bank-file reader refuses is counted in the line that counts what
// the window left out: blank, of no kind it knows, and of a known kind but shorter than
// its minimum (a 04 needs 43 characters).
// A wrong file of nothing but totals records: their lines are the run's own only up to a
// bound of their own, then incidents like the rest, so that the window, the log and the
// time stay bounded.
TEST_F(MuchasLineas, TotalsLinesPastTheirOwnBoundAreCountedAsIncidents)
{
    QByteArray totales("0856B12345674000               000000001000000000000000000005");
    totales.resize(72, ' ');
    Escribir(ruta, (totales + "\r\n").repeated(2500));
    CExportImport motor(&ventana);
    motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
    // 1.000 as the run's own, 1.000 as incidents, 500 counted with the missing file
    // totals record; the log holds 2.000 rows and the one counting the rest.
    EXPECT_EQ(ventana.Lineas().filter(kTotales).size(), 2000);
    EXPECT_EQ(ventana.Lineas().filter(QStringLiteral("… y ")),
              QStringList{QStringLiteral("… y 501 incidencias más: véanse todas en %1")
                              .arg(dir.filePath(QStringLiteral("in/lote.err")))});
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM LogImportaciones")).toLongLong(), 2001);
}

TEST_F(MuchasLineas, TheCountOfLinesRefusedTakesEveryKind)
{
    const struct {
        const char *caso;
        QByteArray linea;
    } casos[] = {
        {"blank", ""},
        {"of no kind", "0123456789"},
        {"too short", "0456 B12345674000      REF"},
    };
    for (const auto &c : casos) {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones"));
        ventana.NuevaCaja();
        Escribir(ruta, (c.linea + "\r\n").repeated(1500));
        CExportImport motor(&ventana);
        motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
        const QStringList resto = ventana.Lineas().filter(QStringLiteral("… y "));
        ASSERT_EQ(resto.size(), 1) << c.caso;
        EXPECT_TRUE(resto[0].contains(QStringLiteral(" (1.500 líneas rechazadas en total): ")))
            << c.caso << ": " << resto[0].toStdString();
    }
}

// ---------------------------------------------------------------- the count names what was written

// The error file cannot be given its name at the run's end: the import log's row and the
// window's line that count what was left out name no file, and the user is told.
TEST_F(MuchasLineas, TheCountingRowNamesTheErrorFileOnlyWhenItWasWritten)
{
    const struct {
        const char *caso;
        Ficheros::Paso paso;
    } casos[] = {
        {"sync at the close", Ficheros::Paso::Cerrar},
        {"rename", Ficheros::Paso::Renombrar},
    };
    const QString err = dir.filePath(QStringLiteral("in/lote.err"));
    const QString resto = QStringLiteral("… y 501 incidencias más (1.500 líneas rechazadas en total).");
    for (const auto &c : casos) {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones"));
        Dobles::Dialogos().Limpiar();
        ventana.NuevaCaja();
        Escribir(ruta, Basura(1500));
        const Ficheros::Paso paso = c.paso;
        Ficheros::FijarAveria([paso](Ficheros::Paso p) { return p == paso ? EIO : 0; });
        CExportImport motor(&ventana);
        motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
        Ficheros::FijarAveria({});
        EXPECT_FALSE(QFile::exists(err)) << c.caso;
        EXPECT_EQ(gConexion()
                      .Escalar(QStringLiteral("SELECT Descripcion FROM LogImportaciones ORDER BY Posicion DESC LIMIT 1"))
                      .toString(),
                  resto)
            << c.caso;
        EXPECT_TRUE(ventana.Lineas().contains(resto)) << c.caso;
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1) << c.caso;
        EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith(
            QStringLiteral("No se ha podido escribir el fichero de errores:\n") + err))
            << c.caso;
    }
}

} // namespace
