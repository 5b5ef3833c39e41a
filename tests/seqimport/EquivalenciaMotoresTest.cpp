// The two importers agree: the seeded generator's remittances, written by our export as a
// bank file and by the test writer as a fixed-width file with its template and options,
// each imported into an empty database, give the same ordering parties, beneficiaries,
// accounts and orders row by row (ids and remittance names aside) and the same
// remittances by product type.
#include "ComunTuberia.h"

#include "bankimport/VentanaImportacionDoble.h"
#include "export/CExportImport.h"
#include "export/VentanaExportacionDoble.h"
#include "support/GeneradorRemesas.h"

#include "core/Importe.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

bool Nacional(const QString &t) { return t == "1" || t == "4" || t == "5" || t == "8"; }

// The countries of foreign beneficiaries and their accounts, by the description the
// fixed-width file gives.
const QHash<QString, QString> kPaises{
    {"FR", "FRANCIA"}, {"DE", "ALEMANIA"}, {"IT", "ITALIA"}, {"GB", "REINO UNIDO"}, {"US", "ESTADOS UNIDOS"}};

// The fixed-width file's kinds of line: the ordering party (01), a remittance (02) and a
// payment (03), with every column a payment carries.
EscritorSecuencial Escritor()
{
    using C = EscritorSecuencial::Campo;
    EscritorSecuencial e;
    e.lineas = {
        {"Ordenante", "01", "Cabecera",
         {C{"[4-Ordenantes].IdOrdenante", 9}, C{"[4-Ordenantes].Nombre", 40}, C{"[4-Ordenantes].Plaza", 40},
          C{"[4-Ordenantes].Numero", 5}, C{"[4-Ordenantes].Localidad", 40}, C{"[4-Ordenantes].Sufijo", 3},
          C{"[5-Cuentas_Ordenantes].Entidad", 4}, C{"[5-Cuentas_Ordenantes].Oficina", 4},
          C{"[5-Cuentas_Ordenantes].DC", 2}, C{"[5-Cuentas_Ordenantes].Cuenta", 10}}},
        {"Remesa", "02", "Remesas",
         {C{"[2-Remesas].IdTipoProducto", 2}, C{"[2-Remesas].FEmision", 8, "FECHA_DDMMAAAA"},
          C{"[2-Remesas].Referencia12", 12}, C{"[2-Remesas].Referencia16", 16}}},
        {"Detalle", "03", "Linea",
         {C{"[0-Beneficiarios].CifBeneficiario", 12}, C{"[0-Beneficiarios].Nombre", 80},
          C{"[0-Beneficiarios].Plaza", 80}, C{"[0-Beneficiarios].CodPostal", 10},
          C{"[0-Beneficiarios].Localidad", 40}, C{"[0-Beneficiarios].Provincia", 40},
          C{"[0-Beneficiarios].Telefono", 20}, C{"[0-Beneficiarios].Email", 80},
          C{"[0-Beneficiarios].Identificacion", 20}, C{"[0-Beneficiarios].Descripcion_Pais", 20},
          C{"[1-Cuentas_Beneficiario].Entidad", 4},
          C{"[1-Cuentas_Beneficiario].Oficina", 4}, C{"[1-Cuentas_Beneficiario].DC", 2},
          C{"[1-Cuentas_Beneficiario].Cuenta", 10}, C{"[1-Cuentas_Beneficiario].IBAN", 4},
          C{"[1-Cuentas_Beneficiario].BBAN", 30}, C{"[1-Cuentas_Beneficiario].Swift", 11},
          C{"[1-Cuentas_Beneficiario].ISO", 2}, C{"[1-Cuentas_Beneficiario].AbonoDirecto", 1},
          C{"[3-Ordenes].Importe", 18, "NUMERICO"}, C{"[3-Ordenes].Signo_Importe", 1},
          C{"[3-Ordenes].Concepto_Orden", 3}, C{"[3-Ordenes].Gastos", 1},
          C{"[3-Ordenes].FechaVto", 8, "FECHA_DDMMAAAA"}, C{"[3-Ordenes].FechaTalon", 8, "FECHA_DDMMAAAA"},
          C{"[3-Ordenes].Referencia12", 12}, C{"[3-Ordenes].Referencia16", 16},
          C{"[3-Ordenes].Observaciones", 80}, C{"[3-Ordenes].IndicadorEstado", 1},
          C{"[3-Ordenes].CodigoEstadistico", 8}, C{"[3-Ordenes].PaisMercancia", 2},
          C{"[3-Ordenes].ConceptoPagoExterior", 80}}},
    };
    return e;
}

// The product codes of the fixture's options.
QString CodigoProducto(const QString &tipo)
{
    static const QHash<QString, QString> codigos{{"1", "TR"}, {"2", "TT"}, {"3", "ET"}, {"4", "NO"},
                                                  {"5", "CH"}, {"6", "TC"}, {"7", "EC"}, {"8", "PG"}};
    return codigos.value(tipo);
}

QString Fecha(const QString &iso)
{
    return iso.isEmpty() ? QString() : QDate::fromString(iso, Qt::ISODate).toString(QStringLiteral("ddMMyyyy"));
}

// The lines of the fixed-width file: the party, then each remittance with its active
// payments.
QStringList LineasSecuenciales(const EscritorSecuencial &e, const Generador::Ordenante &o,
                               const QList<Generador::Remesa> &remesas)
{
    QStringList l{e.Dato("Ordenante", {{"IdOrdenante", o.idOrdenante},
                                       {"Nombre", o.nombre},
                                       {"Plaza", o.plaza},
                                       {"Numero", o.numero},
                                       {"Localidad", o.localidad},
                                       {"Sufijo", o.sufijo},
                                       {"Entidad", o.cuenta.mid(0, 4)},
                                       {"Oficina", o.cuenta.mid(4, 4)},
                                       {"DC", o.cuenta.mid(8, 2)},
                                       {"Cuenta", o.cuenta.mid(10, 10)}})};
    static const QHash<QString, QString> gastos{{"1", "O"}, {"2", "B"}, {"3", "C"}};
    for (const Generador::Remesa &r : remesas) {
        if (Generador::ActivasDe(r) == 0)
            continue;
        l << e.Dato("Remesa", {{"IdTipoProducto", CodigoProducto(r.tipo)},
                               {"FEmision", QStringLiteral("25062008")},
                               {"Referencia12", r.referencia12},
                               {"Referencia16", r.referencia16}});
        for (const Generador::Orden &ord : r.ordenes) {
            if (ord.estado != 1)
                continue;
            const Generador::Beneficiario &b = ord.beneficiario;
            Valores v{{"CifBeneficiario", b.cif},
                      {"Nombre", b.nombre},
                      {"Plaza", b.plaza},
                      {"CodPostal", b.codPostal},
                      {"Localidad", b.localidad},
                      {"Provincia", b.provincia},
                      {"Telefono", b.telefono},
                      {"Email", b.email},
                      {"Identificacion", b.identificacion},
                      {"Importe", Importe::ASQL(qAbs(ord.centimos)).replace(u'.', u',')},
                      {"Signo_Importe", ord.centimos < 0 ? QStringLiteral("-") : QString()},
                      // One concept for every payment: another one would open another remittance,
                      // and the payroll code needs the payroll concept.
                      {"Concepto_Orden", QStringLiteral("NOM")},
                      {"Gastos", gastos.value(ord.gastos)},
                      {"FechaVto", Fecha(ord.fechaVto)},
                      {"FechaTalon", Fecha(ord.fechaTalon)},
                      {"Referencia12", ord.referencia12},
                      {"Referencia16", ord.referencia16},
                      {"Observaciones", ord.observaciones},
                      {"Descripcion_Pais", kPaises.value(b.pais)},
                      {"IndicadorEstado", ord.indicadorEstado == "01"   ? QStringLiteral("M")
                                          : ord.indicadorEstado == "02" ? QStringLiteral("X")
                                                                        : QString()},
                      {"CodigoEstadistico", ord.codigoEstadistico},
                      {"PaisMercancia", ord.paisMercancia},
                      {"ConceptoPagoExterior", ord.conceptoPagoExterior}};
            if (ord.cuenta && !Nacional(r.tipo)) {
                v.insert("IBAN", ord.cuenta->cuenta.left(4));
                v.insert("BBAN", ord.cuenta->cuenta.mid(4));
                v.insert("ISO", ord.cuenta->pais);
                v.insert("Swift", ord.cuenta->swift);
                v.insert("AbonoDirecto", QStringLiteral("S"));
            } else if (ord.cuenta) {
                const QString veinte = ord.cuenta->cuenta.right(20);
                v.insert("Entidad", veinte.mid(0, 4));
                v.insert("Oficina", veinte.mid(4, 4));
                v.insert("DC", veinte.mid(8, 2));
                v.insert("Cuenta", veinte.mid(10, 10));
                v.insert("AbonoDirecto", ord.cuenta->abonoDirecto == "2" ? QStringLiteral("N") : QStringLiteral("S"));
            }
            l << e.Dato("Detalle", v);
        }
    }
    return l;
}

class EquivalenciaMotores : public PruebaTuberia, public ::testing::WithParamInterface<quint32> {
protected:
    // A copy of the database as it stands, to import into later.
    QString Copia(const QString &nombre)
    {
        const QString ruta = dir.filePath(nombre);
        gConexion().closeConnection();
        EXPECT_TRUE(QFile::copy(RutaBD(), ruta));
        gConexion().openConnection(RutaBD());
        return ruta;
    }

    // The generator's remittances of the types (two of each, from the parameter's seeds)
    // through both engines, each into an empty copy of the fixture's database.
    void Comparar(const QStringList &tipos, bool referencias)
    {
        Generador::InsertarPais(QStringLiteral("IT"), QStringLiteral("ITALIA"), true);
        Generador::InsertarPais(QStringLiteral("GB"), QStringLiteral("REINO UNIDO"), false);
        const QString bancaria = Copia(QStringLiteral("banco.mcr"));
        const QString secuencial = Copia(QStringLiteral("secuencial.mcr"));

        Generador::Ordenante acme = Generador::Acme();
        acme.idOrdenante = QStringLiteral("B12345674");
        acme.cuenta = QStringLiteral("09990001711230000001");
        const qint64 idCuenta = Generador::InsertarOrdenante(acme);
        QList<Generador::Remesa> remesas;
        for (const QString &t : tipos)
            remesas << Generador::Aleatorias(GetParam() * 10 + quint32(t.toInt()), 2, {t});
        QString lista;
        for (Generador::Remesa &r : remesas) {
            Generador::DentroDelFicheroBanco(r);
            Generador::InsertarRemesa(r);
            lista += QString::number(r.idRemesa) + u'~';
        }

        // The bank file, from our export.
        QDir(dir.path()).mkpath(QStringLiteral("Exp"));
        QDir(dir.path()).mkpath(QStringLiteral("Hist"));
        Globals::g.gstrRutaExportacion = dir.filePath(QStringLiteral("Exp/"));
        Globals::g.gstrRutaHistorico = dir.filePath(QStringLiteral("Hist/"));
        VentanaExportacionDoble exportacion;
        bool cambiar = false;
        QString fichero;
        {
            CExportImport exportador(&exportacion);
            ASSERT_TRUE(exportador.Exportacion_global(Coleccion{{"NbOrdenante", acme.nombre},
                                                                {"IdOrdenante", acme.idOrdenante},
                                                                {"IdCuenta", QString::number(idCuenta)}},
                                                      lista, QStringLiteral("25/06/2008"), QStringLiteral("0"),
                                                      QStringLiteral("Transferencias"), {}, cambiar, 0, {}));
            fichero = exportador.FicheroExportacion();
        }
        ASSERT_TRUE(QFile::exists(fichero));

        gConexion().openConnection(bancaria);
        VentanaImportacionDoble ventanaBanco;
        ventanaBanco.remesa->setText(QStringLiteral("R"));
        {
            CExportImport importador(&ventanaBanco);
            ASSERT_TRUE(importador.Importacion_global(fichero, ventanaBanco.remesa->text(), &ventanaBanco, false, false));
        }
        const QStringList banco = Tablas(referencias);
        ASSERT_EQ(gConexion()
                      .Escalar(QStringLiteral("SELECT group_concat(t) FROM (SELECT DISTINCT r.IdTipoProducto AS t"
                                              " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa ORDER BY 1)"))
                      .toString(),
                  tipos.join(u',')); // every type has active orders

        gConexion().openConnection(secuencial);
        escritor = Escritor();
        // One concept for every payment (another would open another remittance), the one that
        // tells payroll and both foreign cheques by their codes.
        for (const int o : {OpcionesPlantilla::NacConceptoNomina, OpcionesPlantilla::TransConceptoCheque,
                            OpcionesPlantilla::EspConceptoCheque})
            opciones[std::size_t(o)] = QStringLiteral("NOM");
        const QStringList incidencias = Importar(LineasSecuenciales(escritor, acme, remesas));
        EXPECT_EQ(fin, cImportSecuencial::Fin::Completa) << incidencias.join(u'\n').toStdString();
        const QStringList sec = Tablas(referencias);

        EXPECT_EQ(sec.join(u'\n').toStdString(), banco.join(u'\n').toStdString());
        // Nothing to tell but the remittances created.
        for (const QString &i : incidencias)
            EXPECT_TRUE(i.startsWith(QStringLiteral("Se ha creado la remesa Pagos"))) << i.toStdString();
    }

    // Every table the two imports fill, ids left out: a referenced row by its key or text.
    // referencias: with the remittances' references.
    static QStringList Tablas(bool referencias)
    {
        QStringList t;
        const auto tabla = [&t](const char *nombre, const QString &sql) {
            QStringList filas = Filas(sql);
            filas.sort();
            t << QString::fromLatin1(nombre) << filas;
        };
        tabla("Ordenantes", QStringLiteral("SELECT * FROM Ordenantes"));
        tabla("Cuentas_Ordenantes", QStringLiteral("SELECT IdOrdenante, Cuenta, AliasCuenta, DescCuenta FROM Cuentas_Ordenantes"));
        tabla("Beneficiarios",
              QStringLiteral("SELECT CifBeneficiario, Nombre, Plaza, CodPostal, Provincia, Localidad, Telefono, Email,"
                             " Identificacion, Pais, TipoPersona FROM Beneficiarios"));
        tabla("Cuentas_Beneficiario",
              QStringLiteral("SELECT b.CifBeneficiario, c.Cuenta, c.Swift, c.AbonoDirecto, c.Pais FROM Cuentas_Beneficiario c"
                             " LEFT JOIN Beneficiarios b ON b.IdBeneficiario = c.IdBeneficiario"));
        tabla("Ordenes",
              QStringLiteral("SELECT r.IdTipoProducto, b.CifBeneficiario, c.Cuenta, o.FechaTalon, o.FechaVto, o.Importe,"
                             " nullif(o.Referencia12, ''), nullif(o.Referencia16, ''), o.Gastos, o.IndicadorEstado,"
                             " nullif(o.CodigoEstadistico, ''), nullif(o.PaisMercancia, ''),"
                             " nullif(o.ConceptoPagoExterior, ''), nullif(o.Observaciones, ''), o.Estado FROM Ordenes o"
                             " JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
                             " LEFT JOIN Beneficiarios b ON b.IdBeneficiario = o.IdBeneficiario"
                             " LEFT JOIN Cuentas_Beneficiario c ON c.IdCuenta = o.IdCuenta"));
        tabla("Remesas", referencias ? QStringLiteral("SELECT IdTipoProducto, FEmision, nullif(rtrim(Referencia12), ''),"
                                                     " nullif(rtrim(Referencia16), ''), IdDivisa FROM Remesas")
                                     : QStringLiteral("SELECT IdTipoProducto, FEmision, IdDivisa FROM Remesas"));
        return t;
    }
};

// The national products. Two rules of the sequential engine show in the rows and are
// compared aside: a field of the template left blank is read as blanks, which an order
// stores as an empty text where the bank file leaves Null, and a remittance keeps its
// references as read, padded to the field's width.
TEST_P(EquivalenciaMotores, ABankFileAndAFixedWidthFileOfTheSameNationalPaymentsGiveTheSameRows)
{
    Comparar({"1", "4", "5", "8"}, true);
}

// The foreign products likewise; their remittances without references, which a bank
// file does not carry for foreign operations (its header holds the operation's word).
TEST_P(EquivalenciaMotores, ABankFileAndAFixedWidthFileOfTheSameForeignPaymentsGiveTheSameRows)
{
    Comparar({"2", "3", "6", "7"}, false);
}

INSTANTIATE_TEST_SUITE_P(Semillas, EquivalenciaMotores, ::testing::Values(1u, 2u, 3u));

} // namespace
