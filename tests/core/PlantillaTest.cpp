#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Instalacion.h"
#include "core/Mantenimiento.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "export/CambiosPendientes.h"
#include "platform/Registro.h"
#include "support/Dobles.h"
#include "users/Password.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// What these tests change is put back in TearDown, also when a test stops early.
class PlantillaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRegistroAnterior = Registro::Carpeta();
        Dobles::Reiniciar();
    }
    void TearDown() override
    {
        gConexion().closeConnection();
        Password::FijarCosteMinimo(false);
        Registro::FijarCarpeta(mRegistroAnterior);
        Globals::g = CGlobales{};
    }
    QTemporaryDir dir;

private:
    QString mRegistroAnterior;
};

TEST_F(PlantillaTest, HoldsEveryTableAndTheAdministrator)
{
    const QString ruta = dir.filePath(QStringLiteral("inicio.mcr"));
    PlantillaBD::Construir(ruta, QStringLiteral("qolv71mex58"));
    Globals::g.gstrPasswordBD = QStringLiteral("qolv71mex58");
    auto &cn = gConexion();
    cn.openConnection(ruta);
    for (const char *tabla : {"Usuarios", "Ordenantes", "Cuentas_Ordenantes", "Cuentas_Ordenantes_Usuarios", "Paises",
                              "OficinasQX", "Bancos"})
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                             {QString::fromLatin1(tabla)})
                      .toInt(),
                  1)
            << tabla;
    const auto admin = cn.Consultar(QStringLiteral("SELECT * FROM Usuarios"));
    ASSERT_EQ(admin.size(), 1);
    EXPECT_TRUE(admin[0].Texto(QStringLiteral("Permisos")).startsWith(QStringLiteral("11")));
    EXPECT_EQ(admin[0].Item(QStringLiteral("Activo")).toInt(), -1);
    EXPECT_GT(cn.Escalar(QStringLiteral("SELECT count(*) FROM Bancos")).toInt(), 0);
    cn.closeConnection();
}

TEST_F(PlantillaTest, FirstRunPlacesTheTemplateWithTheInitialPassword)
{
    Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
    Password::FijarCosteMinimo(true);
    QString informe, usuario;
    ASSERT_TRUE(Instalacion::Instalar(dir.filePath(QStringLiteral("datos")), informe));
    ASSERT_TRUE(Tools::blnCargarConfiguracion(usuario));
    const QString carpeta = Tools::strCarpetaDe(Globals::g.gstrRutaBD);
    ASSERT_TRUE(QFile::exists(carpeta + QStringLiteral("inicio.mcr")));
    ASSERT_FALSE(QFile::exists(Globals::g.gstrRutaBD));

    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    Tools::PrepararBDInicial();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(QFile::exists(Globals::g.gstrRutaBD));
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("inicio.mcr")));
    // Nothing temporary left, not even hidden.
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(Globals::g.gstrRutaBD).fileName()});

    auto &cn = gConexion();
    cn.openConnection(Globals::g.gstrRutaBD);
    const QString hash = cn.Escalar(QStringLiteral("SELECT Pasword FROM Usuarios WHERE Permisos LIKE '11%'")).toString();
    EXPECT_FALSE(hash.contains(QStringLiteral("Gestionarista")));
    EXPECT_TRUE(Password::blnVerificar(hash, QStringLiteral("Gestionarista")));
    EXPECT_FALSE(Password::blnVerificar(hash, QStringLiteral("gestionarista")));
    cn.closeConnection();

    // With the database in place a leftover template is removed and the data kept.
    QFile::copy(Globals::g.gstrRutaBD, carpeta + QStringLiteral("INICIO.MCR"));
    Tools::PrepararBDInicial();
    EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("INICIO.MCR")));
    EXPECT_TRUE(QFile::exists(Globals::g.gstrRutaBD));
}

TEST_F(PlantillaTest, MissingTemplateIsReported)
{
    Globals::g.gstrRutaBD = dir.filePath(QStringLiteral("nada.mcr"));
    Tools::PrepararBDInicial();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_FALSE(QFile::exists(Globals::g.gstrRutaBD));
}

// The objects a script creates, read from its text.
QStringList ObjetosDe(const QString &script, const QString &tipo)
{
    QStringList nombres;
    const QRegularExpression re(QStringLiteral(R"(CREATE\s+(UNIQUE\s+)?%1\s+IF\s+NOT\s+EXISTS\s+(\w+))").arg(tipo),
                                QRegularExpression::CaseInsensitiveOption);
    for (auto it = re.globalMatch(script); it.hasNext();)
        nombres << it.next().captured(2);
    return nombres;
}

QString LeerRecurso(const QString &ruta)
{
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    return QString::fromUtf8(f.readAll());
}

int Contar(const QString &sql, const QVariantList &p = {}) { return gConexion().Escalar(sql, p).toInt(); }

// Each database made from one template gets an identity of its own at its first open and
// keeps it; the template itself has none, so that no two databases share one.
TEST_F(PlantillaTest, EachDatabaseFromTheTemplateHasAnIdentityOfItsOwn)
{
    const QString plantilla = dir.filePath(QStringLiteral("inicio.mcr"));
    PlantillaBD::Construir(plantilla, QStringLiteral("qolv71mex58"));
    Globals::g.gstrPasswordBD = QStringLiteral("qolv71mex58");
    QStringList identidades;
    for (const char *nombre : {"una.mcr", "otra.mcr"}) {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        ASSERT_TRUE(QFile::copy(plantilla, ruta));
        gConexion().openConnection(ruta);
        identidades << CambiosPendientes::Identidad();
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM IdentidadBD")), 1) << nombre;
        gConexion().closeConnection();
        gConexion().openConnection(ruta);
        EXPECT_EQ(CambiosPendientes::Identidad(), identidades.last()) << nombre;
        gConexion().closeConnection();
    }
    const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    EXPECT_TRUE(hex.match(identidades[0]).hasMatch()) << identidades[0].toStdString();
    EXPECT_TRUE(hex.match(identidades[1]).hasMatch()) << identidades[1].toStdString();
    EXPECT_NE(identidades[0], identidades[1]);
    sqlite3 *db = cConexion::AbrirBD(plantilla, QStringLiteral("qolv71mex58"), false, "prueba");
    EXPECT_EQ(cConexion::EnteroBD(db, "SELECT count(*) FROM IdentidadBD", "prueba"), 0);
    cConexion::CerrarBD(db);
}

// Every packaged .sql runs, whatever folder it lies in, and each one can run again.
TEST(ScriptsEmpaquetados, EveryPackagedScriptRunsAndCreatesItsObjects)
{
    QStringList empaquetados;
    for (QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.sql")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();)
        empaquetados << it.next();
    const QStringList scripts = PlantillaBD::Scripts();
    EXPECT_EQ(QSet<QString>(scripts.begin(), scripts.end()), QSet<QString>(empaquetados.begin(), empaquetados.end()));
    ASSERT_GE(scripts.size(), 3);
    EXPECT_EQ(scripts[0], QStringLiteral(":/users/Usuarios.sql")); // users and reference come first
    EXPECT_TRUE(scripts[1].startsWith(QStringLiteral(":/reference/")));

    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("inicio.mcr"));
    PlantillaBD::Construir(ruta, QStringLiteral("qolv71mex58"));
    Globals::g.gstrPasswordBD = QStringLiteral("qolv71mex58");
    gConexion().openConnection(ruta);
    EXPECT_EQ(Contar(QStringLiteral("PRAGMA user_version")), PlantillaBD::kVersionEsquema);
    const QString existe = QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = ? AND name = ?");
    for (const QString &s : scripts) {
        const QString texto = LeerRecurso(s);
        // Written to run again on a database that has it (this is how an upgrade works).
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral(R"(CREATE\s+(UNIQUE\s+)?(TABLE|INDEX)\s+(?!IF))"),
                                                       QRegularExpression::CaseInsensitiveOption)))
            << s.toStdString();
        EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral(R"(INSERT\s+INTO)"),
                                                       QRegularExpression::CaseInsensitiveOption)))
            << s.toStdString();
        const QStringList tablas = ObjetosDe(texto, QStringLiteral("TABLE"));
        EXPECT_FALSE(tablas.isEmpty()) << s.toStdString();
        for (const QString &t : tablas)
            EXPECT_EQ(Contar(existe, {QStringLiteral("table"), t}), 1) << s.toStdString() << " " << t.toStdString();
        for (const QString &i : ObjetosDe(texto, QStringLiteral("INDEX")))
            EXPECT_EQ(Contar(existe, {QStringLiteral("index"), i}), 1) << s.toStdString() << " " << i.toStdString();
    }
    gConexion().closeConnection();
}

// A database made by the earlier template: the users and reference tables only, schema
// version 0, rows of its own.
class EsquemaAnterior : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString ruta = dir.filePath(QStringLiteral("antigua.mcr"));
    const QString clave = QStringLiteral("qolv71mex58");

    void SetUp() override
    {
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
        Globals::g.gstrPasswordBD = clave;
        sqlite3 *db = cConexion::AbrirBD(ruta, clave, true, "prueba");
        QString sql;
        for (const char *s : {":/users/Usuarios.sql", ":/reference/Bancos.sql", ":/reference/OficinasQX.sql",
                              ":/reference/Ordenantes.sql", ":/reference/Paises.sql"})
            sql += LeerRecurso(QString::fromLatin1(s));
        sql += QStringLiteral(
            "UPDATE Usuarios SET Pasword = 'hash' WHERE IdUsuario = 1;"
            "INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo) VALUES ('pepe', 'Pepe', '0011111111111111', -1);"
            "INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES ('ES', 'ESPAÑA', '011', -1);"
            "DELETE FROM Bancos WHERE Codigo = '0049';"
            "UPDATE Bancos SET Nombre = 'MI BANCO' WHERE Codigo = '0030';");
        cConexion::EjecutarScript(db, sql, "prueba");
        cConexion::CerrarBD(db);
    }
    QByteArray Bytes()
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(EsquemaAnterior, OpensUpgradedWithItsRowsKept)
{
    auto &cn = gConexion();
    ASSERT_TRUE(cn.openConnection(ruta));
    EXPECT_EQ(Contar(QStringLiteral("PRAGMA user_version")), PlantillaBD::kVersionEsquema);
    for (const char *t : {"Beneficiarios", "Cuentas_Beneficiario", "Provincias", "Remesas", "Ordenes", "LogImportaciones"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                         {QString::fromLatin1(t)}),
                  1)
            << t;
    EXPECT_GT(Contar(QStringLiteral("SELECT count(*) FROM Provincias")), 0); // seed rows of the new tables
    // The rows it had are untouched: one administrator with his password, its own rows,
    // a seed row it changed; only a missing seed row is added back.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Usuarios")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Usuarios WHERE Permisos LIKE '11%'")), 1);
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT Pasword FROM Usuarios WHERE IdUsuario = 1")).toString(),
              QStringLiteral("hash"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Paises")), 1);
    EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT Nombre FROM Bancos WHERE Codigo = '0030'")).toString(),
              QStringLiteral("MI BANCO"));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Bancos WHERE Codigo = '0049'")), 1);
    cn.closeConnection();

    // Opening again changes nothing more.
    const QByteArray despues = Bytes();
    ASSERT_TRUE(cn.openConnection(ruta));
    cn.closeConnection();
    EXPECT_EQ(Bytes(), despues);
}

// A database of the versions that kept the keys of stopped runs in a table for each kind
// of run: its keys move into the one table, in the upgrade's transaction, and the earlier
// tables go; so a run stopped under that version is still finished at the next start.
// Every upgrade gains the table of the runs' intentions, with the folder where each run's
// record lies and whether its files had their names; an intention of the versions before,
// which does not say them, is kept.
TEST_F(EsquemaAnterior, KeysOfTheEarlierPendingTablesMoveIntoOne)
{
    const struct {
        const char *caso;
        int version;
        const char *tablas; // the earlier tables with their keys
        const char *claves; // CambiosPendientes once opened, in order
        int intenciones = 0; // IntencionesPendientes once opened, none of them naming a folder nor
                             // whether its files had their names
    } casos[] = {
        {"error files only (version 3)", 3,
         "CREATE TABLE ErroresPendientes (Clave TEXT PRIMARY KEY);"
         "INSERT INTO ErroresPendientes VALUES ('e1'), ('e2');",
         "e1,e2"},
        {"both kinds (version 4)", 4,
         "CREATE TABLE ErroresPendientes (Clave TEXT PRIMARY KEY);"
         "CREATE TABLE ExportacionesPendientes (Clave TEXT PRIMARY KEY);"
         "INSERT INTO ErroresPendientes VALUES ('9f3ac01d77b2e845');"
         "INSERT INTO ExportacionesPendientes VALUES ('c4d2e0b19a8f7a61');",
         "9f3ac01d77b2e845,c4d2e0b19a8f7a61"},
        {"one key in both", 4,
         "CREATE TABLE ErroresPendientes (Clave TEXT PRIMARY KEY);"
         "CREATE TABLE ExportacionesPendientes (Clave TEXT PRIMARY KEY);"
         "INSERT INTO ErroresPendientes VALUES ('a'), ('b');"
         "INSERT INTO ExportacionesPendientes VALUES ('b'), ('c');",
         "a,b,c"},
        {"no key (version 4)", 4,
         "CREATE TABLE ErroresPendientes (Clave TEXT PRIMARY KEY);"
         "CREATE TABLE ExportacionesPendientes (Clave TEXT PRIMARY KEY);",
         ""},
        // The one table without the record's folder and the files, and the keys settled
        // as never stored in a table of their own.
        {"keys without their files (version 6)", 6,
         "CREATE TABLE CambiosPendientes (Clave TEXT PRIMARY KEY);"
         "CREATE TABLE CambiosDescartados (Clave TEXT PRIMARY KEY);"
         "INSERT INTO CambiosPendientes VALUES ('k6');"
         "INSERT INTO CambiosDescartados VALUES ('d6');",
         "k6"},
        // Keys without the table of the runs' intentions.
        {"keys without intentions (version 7)", 7,
         "CREATE TABLE CambiosPendientes (Clave TEXT PRIMARY KEY, Carpeta TEXT, Ficheros TEXT);"
         "INSERT INTO CambiosPendientes (Clave) VALUES ('k7');",
         "k7"},
        // Intentions that do not say where their record lies.
        {"intentions without their folder (version 8)", 8,
         "CREATE TABLE CambiosPendientes (Clave TEXT PRIMARY KEY, Carpeta TEXT, Ficheros TEXT);"
         "CREATE TABLE IntencionesPendientes (Clave TEXT PRIMARY KEY, Autor TEXT);"
         "INSERT INTO CambiosPendientes (Clave) VALUES ('k8');"
         "INSERT INTO IntencionesPendientes VALUES ('i8', 'autor');",
         "k8", 1},
        // Intentions that do not say whether their run's files had their names.
        {"intentions without whether their files were named (version 9)", 9,
         "CREATE TABLE CambiosPendientes (Clave TEXT PRIMARY KEY, Carpeta TEXT, Ficheros TEXT);"
         "CREATE TABLE IntencionesPendientes (Clave TEXT PRIMARY KEY, Autor TEXT, Carpeta TEXT);"
         "INSERT INTO CambiosPendientes (Clave) VALUES ('k9');"
         "INSERT INTO IntencionesPendientes (Clave, Autor) VALUES ('i9', 'autor');",
         "k9", 1},
    };
    const QByteArray original = Bytes();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(original);
        }
        sqlite3 *db = cConexion::AbrirBD(ruta, clave, false, "prueba");
        cConexion::EjecutarScript(
            db, QString::fromLatin1(c.tablas) + QStringLiteral("PRAGMA user_version = %1;").arg(c.version), "prueba");
        cConexion::CerrarBD(db);
        ASSERT_TRUE(gConexion().openConnection(ruta));
        EXPECT_EQ(Contar(QStringLiteral("PRAGMA user_version")), 10);
        QStringList claves;
        for (const Coleccion &f :
             gConexion().Consultar(QStringLiteral("SELECT Clave FROM CambiosPendientes ORDER BY Clave")))
            claves << f.Valor(0).toString();
        EXPECT_EQ(claves.join(u','), QString::fromLatin1(c.claves));
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                        "('ErroresPendientes', 'ExportacionesPendientes', 'CambiosDescartados')")),
                  0);
        // Earlier keys name no folder and no file: they are told, never taken as named.
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM CambiosPendientes WHERE Carpeta IS NULL AND "
                                        "Ficheros IS NULL")),
                  QString::fromLatin1(c.claves).split(u',', Qt::SkipEmptyParts).size());
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM IdentidadBD")), 1);
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")), c.intenciones);
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM IntencionesPendientes WHERE Carpeta IS NULL")),
                  c.intenciones);
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM IntencionesPendientes WHERE Nombrados IS NULL")),
                  c.intenciones);
        gConexion().closeConnection();
    }
}

TEST_F(EsquemaAnterior, RenamedAdministratorIsNotAddedAgain)
{
    sqlite3 *db = cConexion::AbrirBD(ruta, clave, false, "prueba");
    cConexion::EjecutarScript(db, QStringLiteral("UPDATE Usuarios SET CodUsuario = 'jefe' WHERE IdUsuario = 1;"), "prueba");
    cConexion::CerrarBD(db);
    gConexion().openConnection(ruta);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Usuarios WHERE Permisos LIKE '11%'")), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Usuarios WHERE CodUsuario = 'admin'")), 0);
    gConexion().closeConnection();
}

TEST_F(EsquemaAnterior, NewerOrTablelessFilesAreRefusedUnchanged)
{
    sqlite3 *db = cConexion::AbrirBD(ruta, clave, false, "prueba");
    cConexion::EjecutarScript(db, QStringLiteral("PRAGMA user_version = %1;").arg(PlantillaBD::kVersionEsquema + 1),
                              "prueba");
    cConexion::CerrarBD(db);
    const QString vacia = dir.filePath(QStringLiteral("vacia.mcr"));
    QFile(vacia).open(QIODevice::WriteOnly);
    const QString sinTablas = dir.filePath(QStringLiteral("sintablas.mcr"));
    db = cConexion::AbrirBD(sinTablas, clave, true, "prueba");
    cConexion::EjecutarScript(db, QStringLiteral("CREATE TABLE Otra (x);"), "prueba");
    cConexion::CerrarBD(db);

    struct Caso { QString ruta; const char *dice; } casos[] = {
        {ruta, "versión posterior"}, {vacia, "no es una base de datos de Lirvane"},
        {sinTablas, "no es una base de datos de Lirvane"}};
    for (const auto &c : casos) {
        QFile f(c.ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray antes = f.readAll();
        f.close();
        try {
            gConexion().openConnection(c.ruta);
            FAIL() << c.ruta.toStdString();
        } catch (const ErrorApp &e) {
            EXPECT_TRUE(e.descripcion.contains(QString::fromUtf8(c.dice))) << e.descripcion.toStdString();
            EXPECT_EQ(e.origen, QStringLiteral("CConexion.OpenConnection"));
        }
        EXPECT_FALSE(gConexion().Abierta());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), antes) << c.ruta.toStdString();
    }
}

// A failure in the middle of the upgrade leaves the older file as it was.
TEST_F(EsquemaAnterior, FailedUpgradeLeavesTheFileAsItWas)
{
    sqlite3 *db = cConexion::AbrirBD(ruta, clave, false, "prueba");
    // A view with the name of a table of a later script makes that script fail.
    cConexion::EjecutarScript(db, QStringLiteral("CREATE VIEW Ordenes AS SELECT 1 AS x;"), "prueba");
    cConexion::CerrarBD(db);
    const QByteArray antes = Bytes();
    EXPECT_THROW(gConexion().openConnection(ruta), ErrorApp);
    EXPECT_EQ(Bytes(), antes);
}

} // namespace
