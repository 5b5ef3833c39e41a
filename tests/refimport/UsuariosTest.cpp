// The users-and-companies file import.
#include "ComunReferencia.h"

#include "core/ErrorApp.h"

namespace {

using namespace Referencia;

// kCif passes the control check and serves as the usual company. kOtroCif is a second valid
// company, used where a test needs two.
const QString kCif = QStringLiteral("B12345674");
const QString kOtroCif = QStringLiteral("A58818501");

// Fixture helpers that render the affected tables as sorted strings, so each test compares whole
// tables at once.
class Usuarios : public PruebaReferencia {
protected:
    // One string per company: IdOrdenante (which holds the CIF), name, Importada, Sufijo and
    // TipoPersona. Companies are ordered by IdOrdenante, so A58818501 sorts before B12345674.
    QStringList Ordenantes() const
    {
        QStringList o;
        for (const Coleccion &f : gConexion().Consultar(
                 QStringLiteral("SELECT IdOrdenante, Nombre, Importada, Sufijo, TipoPersona FROM Ordenantes ORDER BY IdOrdenante")))
            o << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(f.Texto("IdOrdenante"), f.Texto("Nombre"), f.Texto("Importada"), f.Texto("Sufijo"),
                          f.Texto("TipoPersona"));
        return o;
    }
    // Every account with its party, alias and the users linked to it.
    QStringList Cuentas() const
    {
        QStringList c;
        // The subquery joins each account to the codes of its linked users with group_concat, so
        // an account several users may use lists all of them. Rows follow IdCuenta, which is their
        // insertion order.
        for (const Coleccion &f : gConexion().Consultar(QStringLiteral(
                 "SELECT C.Cuenta, C.IdOrdenante, C.AliasCuenta, C.DescCuenta,"
                 " (SELECT group_concat(U.CodUsuario) FROM Cuentas_Ordenantes_Usuarios L JOIN Usuarios U"
                 "  ON U.IdUsuario = L.IdUsuario WHERE L.IdCuenta = C.IdCuenta) AS Usuarios"
                 " FROM Cuentas_Ordenantes C ORDER BY C.IdCuenta")))
            c << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(f.Texto("Cuenta"), f.Texto("IdOrdenante"), f.Texto("AliasCuenta"), f.Texto("DescCuenta"),
                          f.Texto("Usuarios"));
        return c;
    }
    // The admin user is excluded. Fields are joined with '|' because a name may be blank. A NULL
    // name shows as "<null>", and SinClave is 1 when Pasword is NULL.
    QStringList Usuarios_() const
    {
        QStringList u;
        for (const Coleccion &f : gConexion().Consultar(QStringLiteral(
                 "SELECT CodUsuario, Nombre, Pasword IS NULL AS SinClave, Permisos, Activo FROM Usuarios"
                 " WHERE CodUsuario <> 'admin' ORDER BY IdUsuario")))
            u << QStringLiteral("%1|%2|%3|%4|%5")
                     .arg(f.Texto("CodUsuario"), f.Item("Nombre").isNull() ? QStringLiteral("<null>") : f.Texto("Nombre"),
                          f.Texto("SinClave"), f.Texto("Permisos"), f.Texto("Activo"));
        return u;
    }
};

// The account number is not copied whole. From entity 0049, office 0001 and the pieces "12" and
// "3456789", the import builds 0049 0001 51 0123456789. The "51" appears nowhere in the record,
// and the number is zero-padded to ten digits.
TEST_F(Usuarios, ARecordGivesAUserItsCompanyAndAnAccountTheUserMayUse)
{
    Importador().Importacion(Fichero("usuarios_empresa.ini", Lineas({Usuario("pepe", kCif, "EMPRESA UNO")})));
    EXPECT_EQ(Incidencias(), QString());
    EXPECT_EQ(Usuarios_(), QStringList{"pepe|Usuario|1|0011110000111111|-1"});
    EXPECT_EQ(Ordenantes(), QStringList{"B12345674 EMPRESA UNO 1 000 C"});
    EXPECT_EQ(Cuentas(), QStringList{"00490001510123456789 B12345674 ALIAS CUENTA PRINCIPAL pepe"});
    EXPECT_EQ(CRC("CRC"), QStringLiteral("55dec790"));
}

// Later records with the same user, company or account update the stored rows. pepe ends up named
// José, and his account takes the alias "OTRO ALIAS". ana's blank name is stored as NULL. The same
// account number under a second CIF becomes a separate account row.
TEST_F(Usuarios, RepeatedUsersCompaniesAndAccountsAreUpdated)
{
    Importador().Importacion(Fichero(
        "usuarios_empresa.ini",
        Lineas({Usuario("pepe", kCif, "EMPRESA UNO", "0049", "12", "Pepe"),
                Usuario("pepe", kCif, "EMPRESA RENOMBRADA", "0049", "12", "José", "OTRO ALIAS"),
                Usuario("ana", kCif, "EMPRESA UNO", "2100", "12", ""),
                Usuario("pepe", kOtroCif, "OTRA", "0049", "12", "José")})));
    EXPECT_EQ(Incidencias(), QString());
    EXPECT_EQ(Usuarios_(), (QStringList{"pepe|José|1|0011110000111111|-1", "ana|<null>|1|0011110000111111|-1"}));
    EXPECT_EQ(Ordenantes(), (QStringList{"A58818501 OTRA 1 000 C", "B12345674 EMPRESA UNO 1 000 C"}));
    // The derived digits depend on the entity: 2100 with office 0001 gives "01", whereas 0049 gave
    // "51".
    EXPECT_EQ(Cuentas(), (QStringList{"00490001510123456789 B12345674 OTRO ALIAS CUENTA PRINCIPAL pepe",
                                      "21000001010123456789 B12345674 ALIAS CUENTA PRINCIPAL ana",
                                      "00490001510123456789 A58818501 ALIAS CUENTA PRINCIPAL pepe"}));
}

// incidencia tells whether the "faltan datos" block is expected. ordenantes lists the companies
// expected afterwards, in Ordenantes() form.
struct CasoUsuario {
    const char *nombre;
    QByteArray registro;
    bool incidencia; // the "faltan datos" block
    QStringList ordenantes;
};

// A CIF is normalised ("b1234567-d" becomes B1234567D). A bad control digit, a blank CIF or a
// blank company name yields the incident and no company. An unlisted account type under entity
// 0999, or a non-numeric entity or account piece, makes the import skip the record silently.
TEST_F(Usuarios, CompanyAndAccountChecks)
{
    const CasoUsuario casos[] = {
        {"CIF with a dash, lower case", Usuario("u", "b1234567-d", "EMPRESA"), false, {"B1234567D EMPRESA 1 000 C"}},
        {"CIF with a wrong control", Usuario("u", "B12345670", "EMPRESA"), true, {}},
        {"CIF blank", Usuario("u", "", "EMPRESA"), true, {}},
        {"company name blank", Usuario("u", kCif, ""), true, {}},
        {"the bank's account of a listed type", Usuario("u", kCif, "EMPRESA", "0999", "12"), false,
         {"B12345674 EMPRESA 1 000 C"}},
        {"the bank's account of an unlisted type", Usuario("u", kCif, "EMPRESA", "0999", "99"), false, {}},
        {"unlisted type and no company: passed over", Usuario("u", kCif, "", "0999", "99"), false, {}},
        {"any other entity", Usuario("u", kCif, "EMPRESA", "2100", "99"), false, {"B12345674 EMPRESA 1 000 C"}},
        {"entity not numeric", Usuario("u", kCif, "EMPRESA", "21A0"), false, {}},
        {"account piece not numeric", Usuario("u", kCif, "EMPRESA", "0049", "1-"), false, {}},
    };
    for (const CasoUsuario &c : casos) {
        // Rows are deleted from the link table up to the companies, so no link is left pointing at
        // a deleted account. Users are kept, so code "u" is reused from case to case.
        for (const char *t : {"Cuentas_Ordenantes_Usuarios", "Cuentas_Ordenantes", "Ordenantes"})
            gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        VaciarIncidencias();
        Importador().Importacion(Fichero("usuarios_empresa.ini", Lineas({c.registro})));
        EXPECT_EQ(Incidencias(), c.incidencia ? QStringLiteral("Error en la línea1 :  faltan datos necesarios.\r\n"
                                                               " Los datos necesarios son : \r\n"
                                                               "CIF de empresa.\r\n"
                                                               "Divisa. Ordenante no importado.\r\n")
                                              : QString())
            << c.nombre;
        EXPECT_EQ(Ordenantes(), c.ordenantes) << c.nombre;
    }
}

// Record 3 is 168 bytes, one short of 169. The run stops there: users uno and dos stay stored,
// cuatro is never read, no CRC is written, and no transaction stays open.
TEST_F(Usuarios, AShortRecordStopsTheImportKeepingWhatCameBeforeAndWritesNoCRC)
{
    Importador().Importacion(Fichero("usuarios_empresa.ini",
                                     Lineas({Usuario("uno", kCif, "EMPRESA"), Usuario("dos", kCif, "EMPRESA"),
                                             Usuario("tres", kCif, "EMPRESA").left(168), Usuario("cuatro", kCif, "EMPRESA")})));
    EXPECT_EQ(Incidencias(), QStringLiteral("Error en la línea3 : Error en la importación. Se ha detectado un registro "
                                            "corrupto..Ordenante y usuario no importado."));
    EXPECT_EQ(Usuarios_(), (QStringList{"uno|Usuario|1|0011110000111111|-1", "dos|Usuario|1|0011110000111111|-1"}));
    EXPECT_EQ(CRC("CRC"), QStringLiteral("<ninguno>"));
    EXPECT_FALSE(gConexion().EnTransaccion());
}

// Wherever the first short record is, the run stops there with the same line, whatever
// follows it: a wrong file of many lines is not read past its first.
TEST_F(Usuarios, TheFirstShortRecordAnywhereStopsTheRunWithItsLine)
{
    const QByteArray basura = QByteArray("0123456789\r\n").repeated(50000);
    const QByteArray uno = Usuario("uno", kCif, "EMPRESA");
    const struct {
        const char *nombre;
        QByteArray datos;
        QString incidencias;
        QStringList usuarios;
    } casos[] = {
        {"a garbage file", basura,
         QStringLiteral("Error en la línea1 : Error en la importación. Se ha detectado un registro corrupto..Ordenante y "
                        "usuario no importado."),
         {}},
        {"a blank first line", "   \n" + uno + '\n',
         QStringLiteral("Error en la línea1 : Error en la importación. Se ha detectado un registro corrupto..Ordenante y "
                        "usuario no importado."),
         {}},
        {"an empty line between records", uno + "\n\n" + uno + '\n',
         QStringLiteral("Error en la línea2 : Error en la importación. Se ha detectado un registro corrupto..Ordenante y "
                        "usuario no importado."),
         {"uno|Usuario|1|0011110000111111|-1"}},
        {"a short last record without an end", uno + "\r\n" + uno + "\r\nUSUARIO",
         QStringLiteral("Error en la línea3 : Error en la importación. Se ha detectado un registro corrupto..Ordenante y "
                        "usuario no importado."),
         {"uno|Usuario|1|0011110000111111|-1"}},
        {"garbage after a record", uno + "\r\n" + basura,
         QStringLiteral("Error en la línea2 : Error en la importación. Se ha detectado un registro corrupto..Ordenante y "
                        "usuario no importado."),
         {"uno|Usuario|1|0011110000111111|-1"}},
    };
    for (const auto &c : casos) {
        for (const char *t : {"Cuentas_Ordenantes_Usuarios", "Cuentas_Ordenantes", "Ordenantes"})
            gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Users are cleared as well here (all but admin), because each case expects its own exact
        // user list.
        gConexion().Execute(QStringLiteral("DELETE FROM Usuarios WHERE CodUsuario <> 'admin'"));
        VaciarIncidencias();
        Importador().Importacion(Fichero("usuarios_empresa.ini", c.datos));
        EXPECT_EQ(Incidencias(), c.incidencias) << c.nombre;
        EXPECT_EQ(Usuarios_(), c.usuarios) << c.nombre;
        EXPECT_EQ(CRC("CRC"), QStringLiteral("<ninguno>")) << c.nombre;
        EXPECT_FALSE(gConexion().EnTransaccion()) << c.nombre;
    }
}

// With the file missing, the run writes only an incident and shows no dialog. With the
// valid-accounts file removed, it shows one dialog, imports nothing and writes no CRC.
TEST_F(Usuarios, MissingFileOrValidAccountsList)
{
    Importador().Importacion(dir.filePath(QStringLiteral("usuarios_empresa.ini")));
    EXPECT_EQ(Incidencias(), QStringLiteral("El fichero elegido no existe.\r\nNo se puede realizar la importación"));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    VaciarIncidencias();
    QFile::remove(Globals::g.gstrFicheroCuentasValidas);
    Importador().Importacion(Fichero("usuarios_empresa.ini", Lineas({Usuario("pepe", kCif, "EMPRESA")})));
    EXPECT_EQ(Incidencias(), QStringLiteral("No se puede realizar la importación"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("No se ha definido un ini para la comprobación de cuentas Validas"));
    EXPECT_TRUE(Usuarios_().isEmpty());
    EXPECT_EQ(CRC("CRC"), QStringLiteral("<ninguno>"));
}

TEST_F(Usuarios, ADatabaseErrorRollsTheWholeRunBack)
{
    // The second account insert fails while record 2 is being imported. Unlike a short record,
    // this undoes record 1's user and company as well.
    FallarAlInsertar("Cuentas_Ordenantes", 2);
    try {
        Importador().Importacion(Fichero("usuarios_empresa.ini",
                                         Lineas({Usuario("uno", kCif, "EMPRESA"), Usuario("dos", kOtroCif, "OTRA")})));
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CImportacionOrdenantes.Importacion"));
    }
    EXPECT_TRUE(Usuarios_().isEmpty());
    EXPECT_TRUE(Ordenantes().isEmpty());
    EXPECT_EQ(CRC("CRC"), QStringLiteral("<ninguno>"));
}

} // namespace
