#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/Instalacion.h"
#include "core/Mantenimiento.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "platform/Registro.h"
#include "support/Dobles.h"
#include "users/Password.h"

#include <QDir>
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
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files).size(), 1); // nothing temporary left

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

} // namespace
