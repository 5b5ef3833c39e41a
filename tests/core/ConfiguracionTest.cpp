/*
 * Tests how start-up configuration is loaded and how the INI files and the settings store are read
 * and written, each against a fresh default installation in a temporary folder. The fixture points
 * the settings store at that folder, resets the globals and the test doubles, installs a default
 * data set and keeps the two INI paths the installation registered. Each case then changes one
 * stored value or INI key, calls a Tools reader or writer, and checks the fields of Globals::g and
 * the dialogs the doubles recorded. Looping tests call TearDown and SetUp again for each case, so
 * cases share no files and no dialogs. The two format tests use no fixture and only rewrite the
 * date fields of Globals::g.
 */
#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "platform/CeldaSpread.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/Instalacion.h"
#include "core/Textos.h"
#include "platform/PerfilIni.h"
#include "platform/Registro.h"
#include "support/Dobles.h"
#include "support/NoRegulares.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A fresh default installation in a temporary folder, with its own settings store.
class ConfiguracionTest : public ::testing::Test {
public:
    // Holds the installation under "datos" and the settings store under "registro"; both go when
    // the fixture is destroyed.
    QTemporaryDir dir;
    // Captured once, when the fixture is built and before any SetUp redirects the store, so every
    // TearDown, including those the loops call, restores the same original folder.
    QString anterior = Registro::Carpeta();
    // The main INI (PathINI) and the second INI (PathConfigINI), read back from the store after
    // each installation rather than built by hand.
    QString ini, configIni;

    // The store folder must be set before Instalar runs, so the installation writes its keys into
    // this case's store and not into the one from the last case.
    void SetUp() override
    {
        // Each case starts from a fresh installation: nothing of the last one is kept.
        QDir(dir.filePath(QStringLiteral("datos"))).removeRecursively();
        // Clearing both folders is needed because the loops call SetUp again on the same temporary
        // dir, and Instalar would otherwise find the previous case's files.
        QDir(dir.filePath(QStringLiteral("registro"))).removeRecursively();
        Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
        // Values left in the globals by the last load would otherwise pass checks that this case's
        // load never made.
        Globals::g = CGlobales{};
        // Clears the recorded dialogs, so a count of 1 later on means exactly one dialog from this
        // case.
        Dobles::Reiniciar();
        QString informe;
        // A failed installation aborts the case, and its report is printed with the failure.
        ASSERT_TRUE(Instalacion::Instalar(dir.filePath(QStringLiteral("datos")), informe)) << informe.toStdString();
        ini = Valor(QStringLiteral("PathINI"));
        configIni = Valor(QStringLiteral("PathConfigINI"));
    }
    void TearDown() override { Registro::FijarCarpeta(anterior); }

    // Reads a value under kClaveKesmo as text; a value that is absent converts to an empty string.
    static QString Valor(const QString &nombre)
    {
        return ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, nombre).toString();
    }
    // The write's result is ignored here; the test that breaks the store calls CreateKeyValue
    // itself to check the refusal.
    static void FijarValor(const QString &nombre, const QString &valor)
    {
        ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, nombre, valor);
    }
    // ASSERT_TRUE inside a void helper only returns from the helper, so the calling test runs on
    // after a failed write.
    void FijarINI(const QString &fichero, const QString &clave, const QString &valor)
    {
        ASSERT_TRUE(PerfilIni::Escribir(fichero, Tools::kSeccionINI, clave, valor));
    }
};

// Overrides three values and expects the load to succeed with no dialog: " 5 " is trimmed to 5
// minutes, "1500,50" is kept as "1500.50", and the payroll limit not set here keeps the
// installation's "30000".
TEST_F(ConfiguracionTest, DefaultInstallationLoads)
{
    FijarValor(QStringLiteral("Usuario"), QStringLiteral("pepe"));
    FijarValor(QStringLiteral("InactivityTimer"), QStringLiteral(" 5 "));
    FijarINI(configIni, QStringLiteral("Valor Maximo Transfronterizo"), QStringLiteral("1500,50"));
    QString usuario;
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    const auto &g = Globals::g;
    EXPECT_EQ(usuario, QStringLiteral("pepe"));
    EXPECT_EQ(g.glngMinutosInactividad, 5);
    EXPECT_EQ(g.gstrValorMaximoTransfronterizo, QStringLiteral("1500.50"));
    EXPECT_EQ(g.gstrValorMaximoNomina, QStringLiteral("30000"));
    EXPECT_TRUE(g.gstrRutaBD.endsWith(QStringLiteral("/BD/Lirvane.mcr")));
    EXPECT_TRUE(g.gstrRutaFicherosImportacion.endsWith(u'/'));
    EXPECT_TRUE(g.gstrRutaCopiaBD.endsWith(QStringLiteral(".mdb")));
    EXPECT_FALSE(g.gstrFicheroFiltroCaracteres.isEmpty());
    EXPECT_FALSE(g.gstrFicheroCuentasValidas.isEmpty());
    EXPECT_TRUE(g.gstrURLTransferencias.startsWith(QStringLiteral("https://")));
    EXPECT_EQ(g.gstrFicheroUsuarios, QStringLiteral("usuarios_empresa.ini"));
}

// Each case breaks one thing the load needs, and each must stop the load with exactly one
// exclamation dialog titled Lirvane that carries that case's text.
TEST_F(ConfiguracionTest, EachStopShowsItsMessage)
{
    struct Caso {
        const char *nombre;
        std::function<void(ConfiguracionTest &)> preparar;
        QString mensaje;
    };
    // Both the empty PathINI and the PathINI that points to no file expect the same two resource
    // strings joined by a newline.
    const QString t11266 = LoadResString(11266) + u'\n' + LoadResString(11267);
    // The lambdas take the fixture so they can use the ini and configIni that the SetUp run just
    // before them has set; deleting the second INI expects the same message as a bad cross-border
    // limit.
    const std::vector<Caso> casos = {
        {"sin PathINI", [](ConfiguracionTest &) { FijarValor(QStringLiteral("PathINI"), QString()); }, t11266},
        {"PathINI inexistente",
         [](ConfiguracionTest &t) { FijarValor(QStringLiteral("PathINI"), t.dir.filePath(QStringLiteral("no.ini"))); }, t11266},
        {"BBDD en blanco", [](ConfiguracionTest &t) { t.FijarINI(t.ini, QStringLiteral("BBDD"), QStringLiteral("   ")); },
         LoadResString(11268)},
        {"ni base ni plantilla",
         [](ConfiguracionTest &t) { t.FijarINI(t.ini, QStringLiteral("BBDD"), t.dir.filePath(QStringLiteral("x/b.mcr"))); },
         LoadResString(11269)},
        {"transfronterizo negativo",
         [](ConfiguracionTest &t) { t.FijarINI(t.configIni, QStringLiteral("Valor Maximo Transfronterizo"), QStringLiteral("-5")); },
         LoadResString(11354)},
        {"transfronterizo no numerico",
         [](ConfiguracionTest &t) { t.FijarINI(t.configIni, QStringLiteral("Valor Maximo Transfronterizo"), QStringLiteral("abc")); },
         LoadResString(11354)},
        {"transfronterizo vacio",
         [](ConfiguracionTest &t) { t.FijarINI(t.configIni, QStringLiteral("Valor Maximo Transfronterizo"), QString()); },
         LoadResString(11354)},
        {"sin segundo INI",
         [](ConfiguracionTest &t) { QFile::remove(t.configIni); }, LoadResString(11354)},
        {"nomina cero",
         [](ConfiguracionTest &t) { t.FijarINI(t.configIni, QStringLiteral("Valor Maximo Nomina"), QStringLiteral("0,00")); },
         LoadResString(11355)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // TearDown then SetUp reinstall from scratch for each case; on the first pass this
        // replaces the installation gtest has already set up.
        TearDown();
        SetUp();
        c.preparar(*this);
        QString usuario;
        EXPECT_FALSE(Tools::blnCargarConfiguracion(usuario));
        // ASSERT, not EXPECT, so that Ultimo is never read when no dialog was recorded.
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        const auto &m = Dobles::Dialogos().Ultimo();
        EXPECT_EQ(m.texto, c.mensaje);
        EXPECT_EQ(m.titulo, QStringLiteral("Lirvane"));
        EXPECT_EQ(m.icono, Dlg::Icono::Exclamacion);
    }
}

// Something that is no regular file in the place of the main INI is no missing INI: the
// start-up stops naming it, as it does for the second INI, without blocking on a pipe.
TEST_F(ConfiguracionTest, AMainIniThatIsNoRegularFileStopsNamingIt)
{
    // Two kinds come from NoRegulares; the folder is made inline with mkdir at the INI's path.
    const NoRegulares::Caso casos[] = {
        {"tuberia", NoRegulares::Tuberia},
        {"enlace a /dev/zero", NoRegulares::EnlaceACeros},
        {"carpeta", [](const QString &ruta) { return QDir().mkdir(ruta); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        TearDown();
        SetUp();
        // The installed INI is removed first, so the non-regular entry takes over its exact path.
        ASSERT_TRUE(QFile::remove(ini));
        ASSERT_TRUE(c.crear(ini));
        QString usuario;
        {
            // The scope limits the Vigilante, labelled with what it watches, to the load call
            // alone.
            Vigilante vigilante("the start-up's reading of the main INI");
            EXPECT_FALSE(Tools::blnCargarConfiguracion(usuario));
        }
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        // The message names the INI's full path through arg(ini).
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
                  QStringLiteral("No se pudo leer el fichero %1: no es un fichero normal.\nConsulte con el "
                                 "administrador.")
                      .arg(ini));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    }
}

// The limits are read at start as every later check reads them: a value those checks
// would refuse stops the start naming its key, and every value they read still starts.
TEST_F(ConfiguracionTest, AmountLimitsAreCheckedAtStartAsTheChecksReadThem)
{
    // Compared by address later on: casos stores these same pointers, so c.clave == kTrans picks
    // the cross-border global.
    const char *kTrans = "Valor Maximo Transfronterizo";
    const char *kNomina = "Valor Maximo Nomina";
    // Traced cases: "3000.505" and "0.001" are refused for their third decimal; "3000,505" is
    // refused and quoted as "3000.505" after the comma becomes a point; "3000.500" starts, is kept
    // as written and still reads as 300050 cents; ".5" reads as 50 cents; "+3000" keeps its sign.
    const struct {
        const char *clave;
        const char *escrito;
        const char *mensaje; // nullptr: the start goes on
        const char *guardado;
        qint64 centimos;
    } casos[] = {
        {kTrans, "3000.505", "El valor \"Valor Maximo Transfronterizo\" de la configuración no es un importe válido: "
                             "\"3000.505\".\nConsulte con el administrador.", nullptr, 0},
        {kNomina, "1e5", "El valor \"Valor Maximo Nomina\" de la configuración no es un importe válido: \"1e5\".\n"
                         "Consulte con el administrador.", nullptr, 0},
        {kNomina, "3000,505", "El valor \"Valor Maximo Nomina\" de la configuración no es un importe válido: "
                              "\"3000.505\".\nConsulte con el administrador.", nullptr, 0},
        {kTrans, "0.001", "El valor \"Valor Maximo Transfronterizo\" de la configuración no es un importe válido: "
                          "\"0.001\".\nConsulte con el administrador.", nullptr, 0},
        {kTrans, "3000", nullptr, "3000", 300000},
        {kTrans, "3000.5", nullptr, "3000.5", 300050},
        {kNomina, "3000,50", nullptr, "3000.50", 300050},
        {kNomina, "+3000", nullptr, "+3000", 300000},
        {kNomina, ".5", nullptr, ".5", 50},
        {kTrans, "3000.500", nullptr, "3000.500", 300050},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.escrito);
        TearDown();
        SetUp();
        // Written to the second INI, which is where both limits are read from.
        FijarINI(configIni, QString::fromUtf8(c.clave), QString::fromUtf8(c.escrito));
        QString usuario;
        const bool arranca = Tools::blnCargarConfiguracion(usuario);
        if (c.mensaje) {
            EXPECT_FALSE(arranca);
            ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
            EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
            // A refused value leaves nothing to check in the globals.
            continue;
        }
        EXPECT_TRUE(arranca);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        // The text kept is the one the load stored, for example "3000.50" for "3000,50".
        const QString &guardado = c.clave == kTrans ? Globals::g.gstrValorMaximoTransfronterizo
                                                    : Globals::g.gstrValorMaximoNomina;
        EXPECT_EQ(guardado, QString::fromUtf8(c.guardado));
        // DeLimiteINI reads the kept text as the later checks do, so start-up and checks agree:
        // "3000.5" gives 300050 cents.
        EXPECT_EQ(Importe::DeLimiteINI(guardado, c.clave), c.centimos);
    }
}

// A blank timer reads as 0 minutes, while text that is not a number stops the load with a message
// naming the value and the store file.
TEST_F(ConfiguracionTest, InactivityLimitBlankIsZeroAndTextStopsNamingValueAndFile)
{
    QString usuario;
    FijarValor(QStringLiteral("InactivityTimer"), QStringLiteral("   "));
    // Set to 9 first, so the 0 proves the blank was read as zero and not simply left alone.
    Globals::g.glngMinutosInactividad = 9;
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    EXPECT_EQ(Globals::g.glngMinutosInactividad, 0);

    FijarValor(QStringLiteral("InactivityTimer"), QStringLiteral("diez"));
    // No SetUp runs in between; the count of 1 holds because the first load showed no dialog.
    EXPECT_FALSE(Tools::blnCargarConfiguracion(usuario));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("El valor InactivityTimer de ") + Registro::Fichero() +
                  QStringLiteral(" no es un número: \"diez\".\nConsulte con el administrador."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
}

TEST_F(ConfiguracionTest, UnreadableStoreStopsNamingItAndIsNeverOverwritten)
{
    // Truncates the store file the installation wrote, so the broken text below is all it holds.
    QFile f(Registro::Fichero());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // One syntax error (a trailing comma) in a store that otherwise holds the paths.
    const QByteArray roto = "{\"HKEY_LOCAL_MACHINE\\\\SOFTWARE\\\\Kesmo\": {\"PathINI\": \"" + ini.toUtf8() + "\",}}";
    f.write(roto);
    f.close();
    QString usuario;
    EXPECT_FALSE(Tools::blnCargarConfiguracion(usuario));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    // The message must name the store file so the user can find it.
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(Registro::Fichero()));
    // Writes are refused rather than replacing the whole file with one value.
    EXPECT_FALSE(ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Usuario"),
                                                QStringLiteral("pepe")));
    // Reopens the same QFile to prove the refused write left the file's bytes as they were.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), roto);
}

// The BBDD entry may name an .mdb; the load accepts it if a template sits in its folder, under any
// letter case, or if an .mcr file of the same name exists there.
TEST_F(ConfiguracionTest, DatabaseFoundUnderItsMcrNameOrThroughTheTemplate)
{
    // The trailing slash lets plain concatenation build file paths below.
    const QString bd = dir.filePath(QStringLiteral("otra/"));
    QDir().mkpath(bd);
    // The folder holds neither a template nor pagos.mcr yet, so the first load fails.
    FijarINI(ini, QStringLiteral("BBDD"), bd + QStringLiteral("pagos.mdb"));
    QString usuario;
    EXPECT_FALSE(Tools::blnCargarConfiguracion(usuario));

    // A template in another letter case counts.
    QFile(bd + QStringLiteral("INICIO.MCR")).open(QIODevice::WriteOnly);
    // Clears the dialog from the failed load, so the last check can require that none were shown.
    Dobles::Reiniciar();
    EXPECT_TRUE(Tools::blnCargarConfiguracion(usuario));
    // The template is removed so the next success rests on the .mcr twin alone.
    QFile::remove(bd + QStringLiteral("INICIO.MCR"));

    // The .mcr twin of an .mdb path counts without a template.
    QFile(bd + QStringLiteral("pagos.mcr")).open(QIODevice::WriteOnly);
    EXPECT_TRUE(Tools::blnCargarConfiguracion(usuario));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// Shows that strLeerINI ignores the letter case of keys, trims values, turns commas into points
// for the amount limits but not for the URL, reads an unusable limit as "0" and cuts a value to
// 254 characters.
TEST_F(ConfiguracionTest, IniReaderRules)
{
    struct Caso { const char *clave; QString valor; const char *esperado; } casos[] = {
        {"Valor Maximo Transfronterizo", QStringLiteral("1500,50"), "1500.50"},
        {"valor maximo nomina", QStringLiteral(" 2.000,5 "), "0"}, // two points after the comma change: not a number
        {"Valor Maximo Nomina", QStringLiteral("-5"), "0"},
        {"Valor Maximo Nomina", QStringLiteral("abc"), "0"},
        {"Valor Maximo Nomina", QString(), "0"},
        {"Valor Maximo Nomina", QStringLiteral("12"), "12"},
        {"URL", QStringLiteral("  https://x.example/a,b  "), "https://x.example/a,b"},
        {"URL", QString(300, u'u'), nullptr},
    };
    for (const auto &c : casos) {
        // All cases share one installation; each write replaces the last value written under the
        // same key.
        FijarINI(configIni, QString::fromUtf8(c.clave), c.valor);
        const QString leido = Tools::strLeerINI(configIni, Tools::kSeccionINI, QString::fromUtf8(c.clave));
        if (c.esperado)
            EXPECT_EQ(leido, QString::fromUtf8(c.esperado)) << c.clave;
        else
            EXPECT_EQ(leido, QString(254, u'u'));
    }
}

// Writing one key must keep every other key: the new CRC value reads back and loads, and BBDD
// still gives a database path.
TEST_F(ConfiguracionTest, WritingAKeyKeepsTheRestOfTheFile)
{
    ASSERT_TRUE(Tools::blnEscribirINI(ini, QStringLiteral("CRC Paises"), QStringLiteral("352441c2")));
    // The lower-case key finds the key written in mixed case.
    EXPECT_EQ(Tools::strLeerINI(ini, Tools::kSeccionINI, QStringLiteral("crc paises")), QStringLiteral("352441c2"));
    QString usuario;
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    EXPECT_EQ(Globals::g.gstrCRCPaises, QStringLiteral("352441c2"));
    EXPECT_FALSE(Globals::g.gstrRutaBD.isEmpty());
    // A file in a folder that does not exist cannot be written: the write fails with one critical
    // dialog titled with a resource string.
    EXPECT_FALSE(Tools::blnEscribirINI(dir.filePath(QStringLiteral("no/hay/x.ini")), QStringLiteral("CRC"), QStringLiteral("1")));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(11067));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Critico);
}

// A value that cannot be stored as written, either for a character outside the file's code page or
// for a line break that would start a new line such as a BBDD key or a section, is refused with a
// message quoting the cause and leaves the INI's bytes unchanged.
TEST_F(ConfiguracionTest, ValuesTheIniCannotHoldAreRefusedWithAMessage)
{
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    struct Caso { const char *nombre; QString valor; const char *dice; } casos[] = {
        {"fuera de la pagina", QStringLiteral("/home/hŁukasz/datos"), "Ł"},
        {"salto de linea", QStringLiteral("x\r\nBBDD=/tmp/otra.mcr"), "salto de línea"},
        {"solo LF", QStringLiteral("x\n[Otra]"), "salto de línea"},
    };
    for (const auto &c : casos) {
        // Reset for each case, so the count of 1 refers to this case's refusal alone.
        Dobles::Reiniciar();
        EXPECT_FALSE(Tools::blnEscribirINI(ini, QStringLiteral("Ficheros Importacion"), c.valor)) << c.nombre;
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1) << c.nombre;
        EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(QString::fromUtf8(c.dice))) << c.nombre;
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes) << c.nombre;
        f.close();
    }
}

// The reader gives an empty string when Ordenante is unset, and blnLeerValorRegistro clears its
// out value whenever it fails, whether the key or only the value is missing.
TEST_F(ConfiguracionTest, OrderingAccountAndRegistryReader)
{
    EXPECT_EQ(Tools::strLeerOrdenanteRegistro(), QString());
    FijarValor(QStringLiteral("Ordenante"), QStringLiteral("17"));
    EXPECT_EQ(Tools::strLeerOrdenanteRegistro(), QStringLiteral("17"));
    QString v = QStringLiteral("previo");
    EXPECT_TRUE(Tools::blnLeerValorRegistro(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Ordenante"), v));
    EXPECT_EQ(v, QStringLiteral("17"));
    // The key under HKEY_LOCAL_MACHINE does not exist, so the read fails and v is cleared even
    // though it held "17".
    EXPECT_FALSE(Tools::blnLeerValorRegistro(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Otra"), QStringLiteral("X"), v));
    EXPECT_EQ(v, QString());
    // A missing value under a key that exists is a failed read too.
    v = QStringLiteral("previo");
    EXPECT_FALSE(Tools::blnLeerValorRegistro(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("NoExiste"), v));
    EXPECT_EQ(v, QString());
}

// On a fresh installation each reader gives its expected default, and a value stored in the
// settings replaces it.
TEST_F(ConfiguracionTest, DatabaseKeyAndAdministratorPasswordAreSettings)
{
    EXPECT_EQ(Tools::strClaveBD(), QStringLiteral("qolv71mex58"));
    EXPECT_EQ(Tools::strPasswordAdministradorInicial(), QStringLiteral("Gestionarista"));
    FijarValor(QStringLiteral("ClaveBD"), QStringLiteral("otra-clave"));
    EXPECT_EQ(Tools::strClaveBD(), QStringLiteral("otra-clave"));
    // A blank password would leave no administrator able to log on: it counts as unset.
    Registro::Escribir(ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo), QStringLiteral("PasswordAdministrador"),
                       QStringLiteral("   "));
    EXPECT_EQ(Tools::strPasswordAdministradorInicial(), QStringLiteral("Gestionarista"));
    FijarValor(QStringLiteral("PasswordAdministrador"), QStringLiteral("Otra Clave"));
    EXPECT_EQ(Tools::strPasswordAdministradorInicial(), QStringLiteral("Otra Clave"));
}

// A file written beside one the user chose never goes through a link, never replaces
// anything but a regular file and never lands on the program's own files.
TEST_F(ConfiguracionTest, WhereAFileBesideTheUsersMayBeWritten)
{
    QString usuario;
    // Loads first, because the link and the program's own files below are built from gstrRutaBD.
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    const QDir trabajo(dir.filePath(QStringLiteral("trabajo")));
    ASSERT_TRUE(trabajo.mkpath(QStringLiteral(".")));
    QFile f(trabajo.filePath(QStringLiteral("lote.err")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // A link to the database, refused as a link before where it leads is weighed.
    ASSERT_TRUE(QFile::link(Globals::g.gstrRutaBD, trabajo.filePath(QStringLiteral("enlace.err"))));
    // A link to a harmless regular file is refused too: any link counts.
    ASSERT_TRUE(QFile::link(trabajo.filePath(QStringLiteral("lote.err")), trabajo.filePath(QStringLiteral("otro.err"))));
    ASSERT_TRUE(trabajo.mkdir(QStringLiteral("carpeta.err")));
    // A name that does not exist yet in the database's folder still counts as one of the program's
    // own files.
    const QString carpetaBD = QFileInfo(Globals::g.gstrRutaBD).absolutePath();
    const struct {
        const char *nombre;
        QString ruta;
        QString motivo;
    } casos[] = {
        {"fichero normal", trabajo.filePath(QStringLiteral("lote.err")), QString()},
        {"nombre nuevo", trabajo.filePath(QStringLiteral("nuevo.err")), QString()},
        {"enlace a la base", trabajo.filePath(QStringLiteral("enlace.err")), QStringLiteral("es un enlace simbólico")},
        {"enlace a un fichero normal", trabajo.filePath(QStringLiteral("otro.err")),
         QStringLiteral("es un enlace simbólico")},
        {"carpeta", trabajo.filePath(QStringLiteral("carpeta.err")), QStringLiteral("no es un fichero normal")},
        {"la base", Globals::g.gstrRutaBD, QStringLiteral("es un fichero del propio programa")},
        {"nuevo en la carpeta de la base", carpetaBD + QStringLiteral("/Lirvane.err"),
         QStringLiteral("es un fichero del propio programa")},
        {"INI", ini, QStringLiteral("es un fichero del propio programa")},
        {"ajustes", Registro::Fichero(), QStringLiteral("es un fichero del propio programa")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Tools::strMotivoDestinoProhibido(c.ruta), c.motivo) << c.nombre;
}

// DetectarFormatoFecha writes its result into Globals::g; the US order is month first, and Germany
// keeps Spain's order but uses a point as separator.
TEST(FormatoFechaTest, DetectedFromTheLocale)
{
    struct Caso { QLocale::Language idioma; QLocale::Territory pais; const char *formato, *separador; } casos[] = {
        {QLocale::Spanish, QLocale::Spain, "dd/mm/yyyy", "/"},
        {QLocale::English, QLocale::UnitedStates, "mm/dd/yyyy", "/"},
        {QLocale::German, QLocale::Germany, "dd/mm/yyyy", "."},
    };
    for (const auto &c : casos) {
        Tools::DetectarFormatoFecha(QLocale(c.idioma, c.pais));
        EXPECT_EQ(Globals::g.gstrFormatoFecha, QString::fromUtf8(c.formato));
        EXPECT_EQ(Globals::g.gstrSeparadorFecha, QString::fromUtf8(c.separador));
    }
}

// Formats follow the user's regional settings; a bare system's C or POSIX locale has none,
// and the program then writes amounts and dates as in Spain.
TEST(FormatoFechaTest, WithoutRegionalSettingsTheFormatsAreSpanish)
{
    // The same 123456 with two decimals reads "1.234,56" under the C, POSIX and German locales and
    // "1,234.56" under the US one.
    const struct {
        const char *nombre;
        QLocale sistema;
        const char *importe;
        const char *formato;
    } casos[] = {
        {"C", QLocale::c(), "1.234,56", "dd/mm/yyyy"},
        {"POSIX", QLocale(QStringLiteral("POSIX")), "1.234,56", "dd/mm/yyyy"},
        {"Estados Unidos", QLocale(QLocale::English, QLocale::UnitedStates), "1,234.56", "mm/dd/yyyy"},
        {"Alemania", QLocale(QLocale::German, QLocale::Germany), "1.234,56", "dd/mm/yyyy"},
    };
    for (const auto &c : casos) {
        // LocaleDeFormatos picks the locale the program formats with; the C and POSIX locales give
        // Spanish formats.
        const QLocale l = Tools::LocaleDeFormatos(c.sistema);
        EXPECT_EQ(CeldaSpread::Formatear(123456, 2, true, l), QString::fromUtf8(c.importe)) << c.nombre;
        Tools::DetectarFormatoFecha(l);
        EXPECT_EQ(Globals::g.gstrFormatoFecha, QString::fromUtf8(c.formato)) << c.nombre;
    }
    // The fallback is exactly Spanish as used in Spain, not merely a locale that formats the same
    // way.
    EXPECT_EQ(Tools::LocaleDeFormatos(QLocale::c()), QLocale(QLocale::Spanish, QLocale::Spain));
}

} // namespace
