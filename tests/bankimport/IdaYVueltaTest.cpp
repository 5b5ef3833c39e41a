// Round trip: remittances of all eight product types from the seeded generator, kept
// within what the import checks and a payment file carry, exported by our own export
// and imported into an empty database. The active orders, their beneficiaries with
// accounts and the ordering party come back; ids, remittance names, the person type (the
// import takes it from the key) and the 04 texts of foreign operations may differ. The
// only incidents are the notices of the remittances created.
#include "FicheroBanco.h"

#include "export/VentanaExportacionDoble.h"
#include "support/GeneradorRemesas.h"

#include "core/Validaciones.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

bool Nacional(const QString &t) { return t == "1" || t == "4" || t == "5" || t == "8"; }
bool Cheque(const QString &t) { return t == "5" || t == "6" || t == "7" || t == "8"; }

// A text the file splits at `corte` comes back joined without the blanks around the cut.
QString SinBlancoEnCorte(QString s, int corte)
{
    for (int i : {corte - 1, corte})
        if (i >= 0 && i < s.size() && s[i] == u' ')
            s[i] = u'X';
    return s;
}

// The two IBAN check digits of a country and account text (ISO 13616).
QString DigitosIban(const QString &pais, const QString &resto)
{
    QString numero;
    for (const QChar c : resto + pais + QStringLiteral("00"))
        numero += c.isDigit() ? QString(c) : QString::number(c.unicode() - u'A' + 10);
    int r = 0;
    for (const QChar c : numero)
        r = (r * 10 + (c.unicode() - u'0')) % 97;
    return QStringLiteral("%1").arg(98 - r, 2, 10, QChar(u'0'));
}

// The generator's random data brought within the checks and within what the file
// carries for each product type.
void DentroDeLasComprobaciones(Generador::Remesa &r)
{
    const QString &t = r.tipo;
    const bool nacional = Nacional(t);
    for (Generador::Orden &o : r.ordenes) {
        Generador::Beneficiario &b = o.beneficiario;
        if (b.nombre.isEmpty())
            b.nombre = QStringLiteral("SIN NOMBRE");
        b.plaza = SinBlancoEnCorte(b.plaza, 36);
        if (Cheque(t) && b.plaza.isEmpty())
            b.plaza = QStringLiteral("CALLE MAYOR 1");
        if (Cheque(t) && b.localidad.isEmpty())
            b.localidad = QStringLiteral("MADRID");
        if ((t == "5" || t == "8") && b.codPostal.isEmpty())
            b.codPostal = QStringLiteral("28001");
        if ((t == "5" || t == "8") && b.provincia.isEmpty())
            b.provincia = QStringLiteral("MADRID");
        // A checked e-mail, of the length the file's records hold.
        b.email = b.email.isEmpty() ? QString() : QStringLiteral("correo%1@ejemplo.es").arg(b.cif.size());
        if (nacional) {
            b.pais.clear(); // national payments carry no country
        } else {
            b.provincia.clear();
            b.telefono.clear();
            b.identificacion.clear();
            const QStringList paises{"FR", "DE", "IT"};
            b.pais = paises[b.cif.size() % 3];
        }

        if (o.cuenta) {
            Generador::Cuenta &c = *o.cuenta;
            if (nacional) {
                const QString d = c.cuenta.right(20);
                const QString veinte = d.left(8) + Globals::strCalcularDC(d.left(8), d.right(10)) + d.right(10);
                c.cuenta = Globals::strIBAN(veinte, -1) + veinte;
                c.swift.clear();
                const bool direccion = !b.plaza.isEmpty() && !b.codPostal.isEmpty() && !b.provincia.isEmpty() &&
                                       !b.localidad.isEmpty();
                c.abonoDirecto = c.abonoDirecto == "2" && direccion ? QStringLiteral("2") : QStringLiteral("1");
            } else {
                const QString resto = c.cuenta.mid(4);
                c.cuenta = c.pais + DigitosIban(c.pais, resto) + resto;
                // A BIC of the account's country; other countries than the EU's need one.
                c.swift = c.pais == "GB" || !c.swift.isEmpty() ? QStringLiteral("BANK") + c.pais + QStringLiteral("PP")
                                                               : QString();
                c.abonoDirecto = QStringLiteral("1");
            }
        }

        if (t == "4")
            o.centimos = 1 + o.centimos % 299999;
        else if (t == "2" || t == "6")
            o.centimos = 1 + o.centimos % 1250000;
        else if (t == "3" || t == "7")
            o.centimos = 1250001 + o.centimos % 5000000;
        if (t == "1" && o.gastos != "1" && o.gastos != "2")
            o.gastos = QStringLiteral("1");
        if ((t == "2" || t == "3" || t == "6" || t == "7") && o.gastos.isEmpty())
            o.gastos = QStringLiteral("3");
        if (t == "5" || t == "8")
            o.gastos = QStringLiteral("1"); // the file always carries "1" there
        o.observaciones = SinBlancoEnCorte(o.observaciones, 36);
        if (t == "3" || t == "7")
            o.conceptoPagoExterior =
                SinBlancoEnCorte(o.conceptoPagoExterior.leftJustified(27, u'C'), 35);
        if (!nacional) {
            o.referencia12.clear(); // foreign records carry no references
            o.referencia16.clear();
        }
    }
}

QString Filas(const QString &sql)
{
    QStringList l;
    for (const Coleccion &f : gConexion().Consultar(sql))
        l << f.Texto(QStringLiteral("t"));
    l.sort();
    return l.join(u'\n');
}

const QString kOrdenes = QStringLiteral(
    "SELECT r.IdTipoProducto || '|' || o.Importe || '|' || ifnull(o.Gastos, '') || '|' || ifnull(o.FechaVto, '')"
    " || '|' || ifnull(o.FechaTalon, '') || '|' || ifnull(o.Referencia12, '') || '|' || ifnull(o.Referencia16, '')"
    " || '|' || ifnull(o.Observaciones, '') || '|' || ifnull(o.IndicadorEstado, '') || '|'"
    " || ifnull(o.CodigoEstadistico, '') || '|' || ifnull(o.PaisMercancia, '') || '|'"
    " || ifnull(o.ConceptoPagoExterior, '') || '|' || b.CifBeneficiario || '|' || ifnull(c.Cuenta, '') AS t"
    " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
    " JOIN Beneficiarios b ON b.IdBeneficiario = o.IdBeneficiario"
    " LEFT JOIN Cuentas_Beneficiario c ON c.IdCuenta = o.IdCuenta WHERE o.Estado = 1");
const QString kBeneficiarios = QStringLiteral(
    "SELECT CifBeneficiario || '|' || ifnull(Nombre, '') || '|' || ifnull(Plaza, '') || '|' || ifnull(CodPostal, '')"
    " || '|' || ifnull(Localidad, '') || '|' || ifnull(Provincia, '') || '|' || ifnull(Telefono, '') || '|'"
    " || ifnull(Email, '') || '|' || ifnull(Identificacion, '') || '|' || ifnull(Pais, '') AS t FROM Beneficiarios"
    " WHERE IdBeneficiario IN (SELECT IdBeneficiario FROM Ordenes WHERE Estado = 1)");
const QString kCuentas = QStringLiteral(
    "SELECT DISTINCT b.CifBeneficiario || '|' || c.Cuenta || '|' || ifnull(c.Swift, '') || '|'"
    " || ifnull(c.AbonoDirecto, '') || '|' || ifnull(c.Pais, '') AS t FROM Cuentas_Beneficiario c"
    " JOIN Beneficiarios b ON b.IdBeneficiario = c.IdBeneficiario"
    " WHERE c.IdCuenta IN (SELECT IdCuenta FROM Ordenes WHERE Estado = 1)");

class IdaYVuelta : public PruebaLector, public ::testing::WithParamInterface<quint32> {};

TEST_P(IdaYVuelta, OurExportImportedIntoAnEmptyDatabaseGivesTheSameOrders)
{
    for (const auto &[codigo, nombre, ue] : {std::tuple{"FR", "FRANCIA", true}, {"DE", "ALEMANIA", true},
                                             {"IT", "ITALIA", true}, {"GB", "REINO UNIDO", false},
                                             {"US", "ESTADOS UNIDOS", false}})
        Generador::InsertarPais(QString::fromLatin1(codigo), QString::fromLatin1(nombre), ue);
    // The empty database the file is imported into: the user, countries and offices only.
    const QString vacia = dir.filePath(QStringLiteral("vacia.mcr"));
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
    const qint64 idCuenta = Generador::InsertarOrdenante(acme);
    // Two remittances of every product type, each from its own seed.
    QList<Generador::Remesa> remesas;
    for (int t = 1; t <= 8; ++t)
        remesas << Generador::Aleatorias(GetParam() * 10 + quint32(t), 2, {QString::number(t)});
    QString lista;
    int conOrdenes = 0;
    for (Generador::Remesa &r : remesas) {
        DentroDeLasComprobaciones(r);
        Generador::InsertarRemesa(r);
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
    ASSERT_TRUE(exportador.Exportacion_global(
        Coleccion{{"NbOrdenante", acme.nombre}, {"IdOrdenante", acme.idOrdenante}, {"IdCuenta", QString::number(idCuenta)}},
        lista, QStringLiteral("25/06/2008"), QStringLiteral("0"), QStringLiteral("Transferencias"), {}, cambiar, 0, {}));
    const QByteArray fichero = Leer(exportador.FicheroExportacion());
    const QString ordenes = Filas(kOrdenes);
    const QString beneficiarios = Filas(kBeneficiarios);
    const QString cuentas = Filas(kCuentas);
    ASSERT_EQ(gConexion()
                  .Escalar(QStringLiteral("SELECT group_concat(t) FROM (SELECT DISTINCT r.IdTipoProducto AS t"
                                          " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
                                          " WHERE o.Estado = 1 ORDER BY 1)"))
                  .toString(),
              QStringLiteral("1,2,3,4,5,6,7,8"));

    gConexion().openConnection(vacia);
    ASSERT_TRUE(Importar(fichero));
    EXPECT_EQ(Filas(kOrdenes), ordenes);
    EXPECT_EQ(Filas(kBeneficiarios), beneficiarios);
    EXPECT_EQ(Filas(kCuentas), cuentas);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE Estado <> 1")), 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas")), conOrdenes);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Remesas WHERE FEmision = '2008-06-25'")), conOrdenes);

    const QStringList incidencias = Incidencias();
    EXPECT_EQ(incidencias.size(), conOrdenes) << incidencias.join(u'\n').toStdString();
    for (const QString &i : incidencias)
        EXPECT_TRUE(i.startsWith(QStringLiteral("Se ha creado la remesa R"))) << i.toStdString();

    EXPECT_EQ(Filas(QStringLiteral("SELECT IdOrdenante || '|' || Nombre || '|' || Plaza || '|' || Numero || '|'"
                                     " || Localidad || '|' || Sufijo || '|' || Importada AS t FROM Ordenantes")),
              QStringLiteral("B12345674|ACME SA|CALLE MAYOR|12|MADRID|000|1"));
    EXPECT_EQ(Filas(QStringLiteral("SELECT c.IdOrdenante || '|' || c.Cuenta || '|' || u.IdUsuario AS t"
                                     " FROM Cuentas_Ordenantes c JOIN Cuentas_Ordenantes_Usuarios u"
                                     " ON u.IdCuenta = c.IdCuenta")),
              QStringLiteral("B12345674|09990001711230000001|%1").arg(usuario));
}

INSTANTIATE_TEST_SUITE_P(Semillas, IdaYVuelta, ::testing::Values(1u, 2u, 3u));

} // namespace
