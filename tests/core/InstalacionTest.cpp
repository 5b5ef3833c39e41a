// The installation makes only what is missing and never writes over the user's files.
#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/Instalacion.h"
#include "core/Mantenimiento.h"
#include "platform/Registro.h"
#include "support/Dobles.h"
#include "users/Password.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Bytes(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

void Poner(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << ruta.toStdString();
    f.write(datos);
}

unsigned Modo(const QString &ruta)
{
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(ruta).constData(), &st), 0) << ruta.toStdString();
    return st.st_mode & 0777;
}

// Every file under a folder with its bytes.
QMap<QString, QByteArray> Arbol(const QString &carpeta)
{
    QMap<QString, QByteArray> arbol;
    for (QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString f = it.next();
        arbol.insert(f, Bytes(f));
    }
    return arbol;
}

class InstalacionTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString anterior = Registro::Carpeta();
    QString datos = dir.filePath(QStringLiteral("datos"));
    QString ini = datos + QStringLiteral("/Lirvane.ini");
    QString configIni = datos + QStringLiteral("/LirvaneConfig.ini");

    void SetUp() override
    {
        Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
    }
    void TearDown() override { Registro::FijarCarpeta(anterior); }
    void Instalar()
    {
        QString informe;
        ASSERT_TRUE(Instalacion::Instalar(datos, informe)) << informe.toStdString();
    }
    // Runs the installer program with its own settings and data folders under base.
    static QString EjecutarInstalador(const QString &base, int &salida)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), base + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), base + QStringLiteral("/share"));
        env.insert(QStringLiteral("HOME"), base);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(LIRVANE_INSTALADOR), {});
        EXPECT_TRUE(p.waitForFinished(60000));
        salida = p.exitCode();
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }
};

// The default character filter gives every accented letter its plain letter of the same
// case: "ñ" (OEM 164) becomes "n", as "á" becomes "a".
TEST_F(InstalacionTest, DefaultFilterKeepsEachLettersCase)
{
    Instalar();
    QWidget ventana;
    (new QComboBox(&ventana))->setObjectName(QStringLiteral("cboCaracteres"));
    (new QLabel(QStringLiteral("con Conversion"), &ventana))->setObjectName(QStringLiteral("lblConversion"));
    (new QLabel(QStringLiteral("Invalidos"), &ventana))->setObjectName(QStringLiteral("lblInvalidos"));
    Globals::g.gstrFicheroFiltroCaracteres = datos + QStringLiteral("/FiltroCaracteres.txt");
    ASSERT_TRUE(Tools::blnCargarFiltroCaracteres(&ventana));
    const struct {
        const char16_t *texto;
        const char16_t *filtrado;
    } casos[] = {
        {u"ñÑ", u"nN"}, {u"áÁ", u"aA"}, {u"éÉ", u"eE"}, {u"çÇ", u"cC"}, {u"üÜ", u"uU"}, {u"ºª", u"  "},
    };
    for (const auto &c : casos) {
        QString t = QString::fromUtf16(c.texto);
        EXPECT_EQ(Tools::strFiltrarCaracteres(t, &ventana), QString::fromUtf16(c.filtrado));
    }
}

TEST_F(InstalacionTest, SecondRunKeepsEveryFileOfTheUser)
{
    Instalar();
    Poner(ini, Bytes(ini) + "Propia=del usuario\r\n");
    Poner(configIni, "[Datos Kesmo]\r\nValor Maximo Transfronterizo=1\r\nValor Maximo Nomina=2\r\n");
    Poner(datos + QStringLiteral("/FiltroCaracteres.txt"), "FILTRO CARACTERES\r\n165=N\r\n");
    Poner(datos + QStringLiteral("/CuentasValidas.ini"), "[Cuentas Validas]\r\nTipo1=777\r\n");
    Poner(datos + QStringLiteral("/BD/inicio.mcr"), "plantilla del usuario");
    const auto antes = Arbol(datos);

    Instalar();
    EXPECT_EQ(Arbol(datos), antes);

    // With the database in place no template is made beside it.
    QFile::remove(datos + QStringLiteral("/BD/inicio.mcr"));
    Poner(datos + QStringLiteral("/BD/Lirvane.mcr"), "base del usuario");
    Instalar();
    EXPECT_FALSE(QFile::exists(datos + QStringLiteral("/BD/inicio.mcr")));
    EXPECT_EQ(Bytes(datos + QStringLiteral("/BD/Lirvane.mcr")), QByteArray("base del usuario"));
}

TEST_F(InstalacionTest, MissingMainIniIsReportedAndNothingIsMade)
{
    Instalar();
    QFile::rename(ini, ini + QStringLiteral(".fuera")); // a folder not mounted yet, say
    const auto antes = Arbol(dir.path());
    QString informe;
    EXPECT_FALSE(Instalacion::AsegurarPorDefecto(informe));
    EXPECT_TRUE(informe.contains(ini)) << informe.toStdString();
    EXPECT_EQ(Arbol(dir.path()), antes);
}

TEST_F(InstalacionTest, FilesAndFoldersAreTheOwnersOnly)
{
    Instalar();
    for (const char *f : {"Lirvane.ini", "LirvaneConfig.ini", "FiltroCaracteres.txt", "CuentasValidas.ini", "BD/inicio.mcr"})
        EXPECT_EQ(Modo(datos + u'/' + QString::fromLatin1(f)), 0600u) << f;
    for (const char *c : {"", "/BD", "/Copia", "/Exportacion", "/Historico", "/Importacion"})
        EXPECT_EQ(Modo(datos + QString::fromLatin1(c)), 0700u) << c;
    EXPECT_EQ(Modo(Registro::Fichero()), 0600u);

    // The database placed from the template stays its owner's.
    Password::FijarCosteMinimo(true);
    QString usuario;
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    Tools::PrepararBDInicial();
    Password::FijarCosteMinimo(false);
    EXPECT_EQ(Modo(Globals::g.gstrRutaBD), 0600u);
}

// A first start under sudo keeping the user's HOME: what the installer makes in the user's
// folders is the user's (the folder's owner and group), never root's, whose owner-only
// files would shut the user out. (Root only: it gives the test's folder to another account.)
TEST_F(InstalacionTest, UnderRootWhatIsMadeInAnotherAccountsFolderIsThatAccounts)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to give the test's folder to another account";
    ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), 65534, 65534), 0);
    Instalar();
    QStringList hechos{Registro::Fichero()};
    for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         it.hasNext();)
        hechos << it.next();
    EXPECT_TRUE(hechos.contains(datos + QStringLiteral("/BD/inicio.mcr")));
    EXPECT_TRUE(hechos.contains(Registro::Carpeta()));
    for (const QString &h : std::as_const(hechos)) {
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(h).constData(), &st), 0) << h.toStdString();
        EXPECT_EQ(st.st_uid, 65534u) << h.toStdString();
        EXPECT_EQ(st.st_gid, 65534u) << h.toStdString();
    }
    // The modes stay the owner's only.
    EXPECT_EQ(Modo(ini), 0600u);
    EXPECT_EQ(Modo(datos + QStringLiteral("/BD")), 0700u);
}

// A data folder whose name the INI files' code page cannot hold would be written with
// "?" and the database never found: refused before anything is made.
TEST_F(InstalacionTest, FolderOutsideTheIniCodePageIsRefusedWithAMessage)
{
    const QString carpeta = dir.filePath(QStringLiteral("hŁukasz/lirvane"));
    QString informe;
    EXPECT_FALSE(Instalacion::Instalar(carpeta, informe));
    EXPECT_TRUE(informe.contains(QStringLiteral("Ł"))) << informe.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("hŁukasz"))));
    EXPECT_FALSE(QFileInfo::exists(Registro::Fichero()));

    // The installer program says so for a home folder of that name.
    const QString casa = dir.filePath(QStringLiteral("home/hŁukasz"));
    int salida = 0;
    const QString dice = EjecutarInstalador(casa, salida);
    EXPECT_NE(salida, 0);
    EXPECT_TRUE(dice.contains(QStringLiteral("Ł"))) << dice.toStdString();
    EXPECT_FALSE(QFileInfo::exists(casa + QStringLiteral("/share/lirvane/Lirvane.ini")));
}

// One syntax error in the settings store: the installer stops naming it, and neither the
// store nor the INI files it names change by a byte.
TEST_F(InstalacionTest, UnreadableStoreStopsTheInstallerAndNothingChanges)
{
    const QString base = dir.filePath(QStringLiteral("usuario"));
    int salida = 0;
    EjecutarInstalador(base, salida);
    ASSERT_EQ(salida, 0);
    const QString registro = base + QStringLiteral("/config/lirvane/registro.json");
    QByteArray texto = Bytes(registro);
    const qsizetype fin = texto.lastIndexOf('}');
    ASSERT_GT(fin, 0);
    texto.insert(fin, ",");
    Poner(registro, texto);
    const auto antes = Arbol(base);

    const QString dice = EjecutarInstalador(base, salida);
    EXPECT_NE(salida, 0);
    EXPECT_TRUE(dice.contains(registro)) << dice.toStdString();
    EXPECT_EQ(Arbol(base), antes);
}

} // namespace
