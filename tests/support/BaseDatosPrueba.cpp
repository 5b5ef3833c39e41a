#include "support/BaseDatosPrueba.h"

#include "support/Dobles.h"

#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"

#include <QFile>
#include <QStringList>

namespace {

// Building the encrypted template costs a key derivation or two; do it once and hand
// each test a copy.
const QString &Plantilla()
{
    static QTemporaryDir carpeta;
    static const QString ruta = [] {
        const QString r = carpeta.filePath(QStringLiteral("inicio.mcr"));
        PlantillaBD::Construir(r, Tools::strClaveBD());
        return r;
    }();
    return ruta;
}

} // namespace

void PruebaConBD::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    Globals::g = CGlobales{};
    Dobles::Reiniciar();
    mRuta = dir.filePath(QStringLiteral("prueba.mcr"));
    ASSERT_TRUE(QFile::copy(Plantilla(), mRuta));
    QFile(mRuta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    gConexion().openConnection(mRuta);
}

void PruebaConBD::TearDown()
{
    gConexion().closeConnection();
    Globals::g = CGlobales{};
}

long PruebaConBD::InsertarUsuario(const QString &codigo, const QString &permisos, bool activo)
{
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Pasword, Nombre, Permisos, Activo)"
                                       " VALUES (?, NULL, ?, ?, ?)"),
                        false, {codigo, codigo, permisos, activo ? -1 : 0});
    return long(gConexion().UltimoId());
}

QString PruebaConBD::Recuento()
{
    QStringList n;
    for (const char *t : {"Remesas", "Ordenes", "Beneficiarios", "Cuentas_Beneficiario", "Ordenantes",
                          "Cuentas_Ordenantes", "Cuentas_Ordenantes_Usuarios", "LogImportaciones"})
        n << QString::fromLatin1(t) + u'=' +
                 gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)).toString();
    return n.join(u' ');
}

void PruebaConBD::SinEspacio()
{
    gConexion().Execute(QStringLiteral("PRAGMA max_page_count = ") +
                        gConexion().Escalar(QStringLiteral("PRAGMA page_count")).toString());
}
