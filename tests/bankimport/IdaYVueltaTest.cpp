// Round trip: remittances of all eight product types from the seeded generator, kept
// within what the import checks and a payment file carry, exported by our own export
// and imported into an empty database. The active orders, their beneficiaries with
// accounts and the ordering party come back; ids, remittance names, the person type (the
// import takes it from the key) and the 04 texts of foreign operations may differ. The
// only incidents are the notices of the remittances created.
#include "FicheroBanco.h"

#include "export/VentanaExportacionDoble.h"
#include "support/GeneradorRemesas.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Reads column t of each row, then sorts and joins the lines with newlines, so two databases
// compare equal whatever their row order and ids.
QString Filas(const QString &sql)
{
    QStringList l;
    for (const Coleccion &f : gConexion().Consultar(sql))
        l << f.Texto(QStringLiteral("t"));
    l.sort();
    return l.join(u'\n');
}

// One line per active order (state 1) with product type, amount and texts, plus the beneficiary's
// key and account number in place of ids, since ids differ between databases. The LEFT JOIN and
// ifnull turn an order without an account into an empty field.
const QString kOrdenes = QStringLiteral(
    "SELECT r.IdTipoProducto || '|' || o.Importe || '|' || ifnull(o.Gastos, '') || '|' || ifnull(o.FechaVto, '')"
    " || '|' || ifnull(o.FechaTalon, '') || '|' || ifnull(o.Referencia12, '') || '|' || ifnull(o.Referencia16, '')"
    " || '|' || ifnull(o.Observaciones, '') || '|' || ifnull(o.IndicadorEstado, '') || '|'"
    " || ifnull(o.CodigoEstadistico, '') || '|' || ifnull(o.PaisMercancia, '') || '|'"
    " || ifnull(o.ConceptoPagoExterior, '') || '|' || b.CifBeneficiario || '|' || ifnull(c.Cuenta, '') AS t"
    " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
    " JOIN Beneficiarios b ON b.IdBeneficiario = o.IdBeneficiario"
    " LEFT JOIN Cuentas_Beneficiario c ON c.IdCuenta = o.IdCuenta WHERE o.Estado = 1");
// Only beneficiaries of active orders are compared, because inactive orders are not expected back.
const QString kBeneficiarios = QStringLiteral(
    "SELECT CifBeneficiario || '|' || ifnull(Nombre, '') || '|' || ifnull(Plaza, '') || '|' || ifnull(CodPostal, '')"
    " || '|' || ifnull(Localidad, '') || '|' || ifnull(Provincia, '') || '|' || ifnull(Telefono, '') || '|'"
    " || ifnull(Email, '') || '|' || ifnull(Identificacion, '') || '|' || ifnull(Pais, '') AS t FROM Beneficiarios"
    " WHERE IdBeneficiario IN (SELECT IdBeneficiario FROM Ordenes WHERE Estado = 1)");
// DISTINCT because several active orders can share one account.
const QString kCuentas = QStringLiteral(
    "SELECT DISTINCT b.CifBeneficiario || '|' || c.Cuenta || '|' || ifnull(c.Swift, '') || '|'"
    " || ifnull(c.AbonoDirecto, '') || '|' || ifnull(c.Pais, '') AS t FROM Cuentas_Beneficiario c"
    " JOIN Beneficiarios b ON b.IdBeneficiario = c.IdBeneficiario"
    " WHERE c.IdCuenta IN (SELECT IdCuenta FROM Ordenes WHERE Estado = 1)");

// The parameter is the seed base for the generator.
class IdaYVuelta : public PruebaLector, public ::testing::WithParamInterface<quint32> {};

TEST_P(IdaYVuelta, OurExportImportedIntoAnEmptyDatabaseGivesTheSameOrders)
{
    // The countries go in before the copy, so the empty database holds them too.
    for (const auto &[codigo, nombre, ue] : {std::tuple{"FR", "FRANCIA", true}, {"DE", "ALEMANIA", true},
                                             {"IT", "ITALIA", true}, {"GB", "REINO UNIDO", false},
                                             {"US", "ESTADOS UNIDOS", false}})
        Generador::InsertarPais(QString::fromLatin1(codigo), QString::fromLatin1(nombre), ue);
    // The empty database the file is imported into: the user, countries and offices only.
    const QString vacia = dir.filePath(QStringLiteral("vacia.mcr"));
    // The copy is taken while no connection is open on the file; the connection is then reopened
    // on the original.
    gConexion().closeConnection();
    ASSERT_TRUE(QFile::copy(RutaBD(), vacia));
    gConexion().openConnection(RutaBD());

    Generador::Ordenante acme;
    acme.idOrdenante = QStringLiteral("B12345674");
    acme.nombre = QStringLiteral("ACME SA");
    acme.plaza = QStringLiteral("CALLE MAYOR");
    acme.numero = QStringLiteral("12");
    acme.localidad = QStringLiteral("MADRID");
    acme.sufijo = QStringLiteral("000");
    acme.cuenta = QStringLiteral("09990001711230000001");
    // The id returned is the ordering party's account, and the export below receives it as
    // IdCuenta.
    const qint64 idCuenta = Generador::InsertarOrdenante(acme);
    // Two remittances of every product type, each from its own seed.
    QList<Generador::Remesa> remesas;
    for (int t = 1; t <= 8; ++t)
        remesas << Generador::Aleatorias(GetParam() * 10 + quint32(t), 2, {QString::number(t)});
    QString lista;
    int conOrdenes = 0;
    for (Generador::Remesa &r : remesas) {
        Generador::DentroDelFicheroBanco(r);
        Generador::InsertarRemesa(r);
        // The ids are joined with '~' into the list the export takes. conOrdenes counts only the
        // remittances that have an active order, since only those are expected to be recreated.
        lista += QString::number(r.idRemesa) + u'~';
        conOrdenes += Generador::ActivasDe(r) > 0 ? 1 : 0;
    }
    QDir(dir.path()).mkpath(QStringLiteral("Exp"));
    QDir(dir.path()).mkpath(QStringLiteral("Hist"));
    Globals::g.gstrRutaExportacion = dir.filePath(QStringLiteral("Exp/"));
    Globals::g.gstrRutaHistorico = dir.filePath(QStringLiteral("Hist/"));
    VentanaExportacionDoble exportacion;
    bool cambiar = false;
    CExportImport exportador(&exportacion);
    // The issue date 25/06/2008 given here comes back as FEmision '2008-06-25' on every imported
    // remittance.
    ASSERT_TRUE(exportador.Exportacion_global(
        Coleccion{{"NbOrdenante", acme.nombre}, {"IdOrdenante", acme.idOrdenante}, {"IdCuenta", QString::number(idCuenta)}},
        lista, QStringLiteral("25/06/2008"), QStringLiteral("0"), QStringLiteral("Transferencias"), {}, cambiar, 0, {}));
    // The file and the expected rows are captured before the connection moves to the empty
    // database.
    const QByteArray fichero = Leer(exportador.FicheroExportacion());
    const QString ordenes = Filas(kOrdenes);
    const QString beneficiarios = Filas(kBeneficiarios);
    const QString cuentas = Filas(kCuentas);
    // This holds only if every one of the eight product types has at least one active order, so
    // each type is exercised.
    ASSERT_EQ(gConexion()
                  .Escalar(QStringLiteral("SELECT group_concat(t) FROM (SELECT DISTINCT r.IdTipoProducto AS t"
                                          " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
                                          " WHERE o.Estado = 1 ORDER BY 1)"))
                  .toString(),
              QStringLiteral("1,2,3,4,5,6,7,8"));

    // From here on, every query runs against the copy.
    gConexion().openConnection(vacia);
    ASSERT_TRUE(Importar(fichero));
    EXPECT_EQ(Filas(kOrdenes), ordenes);
    EXPECT_EQ(Filas(kBeneficiarios), beneficiarios);
    EXPECT_EQ(Filas(kCuentas), cuentas);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE Estado <> 1")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas")), conOrdenes);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas WHERE FEmision = '2008-06-25'")), conOrdenes);

    const QStringList incidencias = Incidencias();
    // Exactly one notice is expected per remittance created, and nothing else.
    EXPECT_EQ(incidencias.size(), conOrdenes) << incidencias.join(u'\n').toStdString();
    for (const QString &i : incidencias)
        EXPECT_TRUE(i.startsWith(QStringLiteral("Se ha creado la remesa R"))) << i.toStdString();

    // The ordering party is recreated from the file and marked Importada = 1.
    EXPECT_EQ(Filas(QStringLiteral("SELECT IdOrdenante || '|' || Nombre || '|' || Plaza || '|' || Numero || '|'"
                                     " || Localidad || '|' || Sufijo || '|' || Importada AS t FROM Ordenantes")),
              QStringLiteral("B12345674|ACME SA|CALLE MAYOR|12|MADRID|000|1"));
    // The imported account is linked to the fixture's user.
    EXPECT_EQ(Filas(QStringLiteral("SELECT c.IdOrdenante || '|' || c.Cuenta || '|' || u.IdUsuario AS t"
                                     " FROM Cuentas_Ordenantes c JOIN Cuentas_Ordenantes_Usuarios u"
                                     " ON u.IdCuenta = c.IdCuenta")),
              QStringLiteral("B12345674|09990001711230000001|%1").arg(usuario));
}

// Three seeds give three independent sets of generated remittances.
INSTANTIATE_TEST_SUITE_P(Semillas, IdaYVuelta, ::testing::Values(1u, 2u, 3u));

} // namespace
