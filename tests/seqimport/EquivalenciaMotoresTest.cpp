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
#include "core/Validaciones.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

bool Cheque(const QString &t) { return t == "5" || t == "8"; }

// A text the bank file splits at `corte` comes back joined without the blanks around the
// cut: none there.
QString SinBlancoEnCorte(QString s, int corte)
{
    for (int i : {corte - 1, corte})
        if (i >= 0 && i < s.size() && s[i] == u' ')
            s[i] = u'X';
    return s;
}

// The generator's national payments brought within the checks and within what a bank
// file carries of each product type.
void DentroDeLasComprobaciones(Generador::Remesa &r)
{
    const QString &t = r.tipo;
    for (Generador::Orden &o : r.ordenes) {
        Generador::Beneficiario &b = o.beneficiario;
        if (b.nombre.isEmpty())
            b.nombre = QStringLiteral("SIN NOMBRE");
        b.plaza = SinBlancoEnCorte(b.plaza, 36);
        if (Cheque(t) && b.plaza.isEmpty())
            b.plaza = QStringLiteral("CALLE MAYOR 1");
        if (Cheque(t) && b.localidad.isEmpty())
            b.localidad = QStringLiteral("MADRID");
        if (Cheque(t) && b.codPostal.isEmpty())
            b.codPostal = QStringLiteral("28001");
        if (Cheque(t) && b.provincia.isEmpty())
            b.provincia = QStringLiteral("MADRID");
        b.email = b.email.isEmpty() ? QString() : QStringLiteral("correo%1@ejemplo.es").arg(b.cif.size());
        b.pais.clear();
        if (o.cuenta) {
            Generador::Cuenta &c = *o.cuenta;
            const QString d = c.cuenta.right(20);
            const QString veinte = d.left(8) + Globals::strCalcularDC(d.left(8), d.right(10)) + d.right(10);
            c.cuenta = Globals::strIBAN(veinte, -1) + veinte;
            c.swift.clear();
            c.pais.clear();
            const bool direccion =
                !b.plaza.isEmpty() && !b.codPostal.isEmpty() && !b.provincia.isEmpty() && !b.localidad.isEmpty();
            c.abonoDirecto = c.abonoDirecto == "2" && direccion ? QStringLiteral("2") : QStringLiteral("1");
        }
        if (t == "4")
            o.centimos = 1 + o.centimos % 299999;
        if (t == "1" && o.gastos != "1" && o.gastos != "2")
            o.gastos = QStringLiteral("1");
        if (Cheque(t))
            o.gastos = QStringLiteral("1");
        o.observaciones = SinBlancoEnCorte(o.observaciones, 36);
    }
}

// The fixed-width file's kinds of line: the ordering party (01), a remittance (02) and a
// payment (03), with every column a national payment carries.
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
          C{"[0-Beneficiarios].Identificacion", 20}, C{"[1-Cuentas_Beneficiario].Entidad", 4},
          C{"[1-Cuentas_Beneficiario].Oficina", 4}, C{"[1-Cuentas_Beneficiario].DC", 2},
          C{"[1-Cuentas_Beneficiario].Cuenta", 10}, C{"[1-Cuentas_Beneficiario].AbonoDirecto", 1},
          C{"[3-Ordenes].Importe", 18, "NUMERICO"}, C{"[3-Ordenes].Signo_Importe", 1},
          C{"[3-Ordenes].Concepto_Orden", 3}, C{"[3-Ordenes].Gastos", 1},
          C{"[3-Ordenes].FechaVto", 8, "FECHA_DDMMAAAA"}, C{"[3-Ordenes].FechaTalon", 8, "FECHA_DDMMAAAA"},
          C{"[3-Ordenes].Referencia12", 12}, C{"[3-Ordenes].Referencia16", 16},
          C{"[3-Ordenes].Observaciones", 80}}},
    };
    return e;
}

// The product codes of the fixture's options.
QString CodigoProducto(const QString &tipo)
{
    static const QHash<QString, QString> codigos{{"1", "TR"}, {"4", "NO"}, {"5", "CH"}, {"8", "PG"}};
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
                      {"Observaciones", ord.observaciones}};
            if (ord.cuenta) {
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

    // Every table the two imports fill, ids left out: a referenced row by its key or text.
    static QStringList Tablas()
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
        tabla("Remesas",
              QStringLiteral("SELECT IdTipoProducto, FEmision, nullif(rtrim(Referencia12), ''),"
                             " nullif(rtrim(Referencia16), ''), IdDivisa FROM Remesas"));
        return t;
    }
};

// The national products. Two rules of the sequential engine show in the rows and are
// compared aside: a field of the template left blank is read as blanks, which an order
// stores as an empty text where the bank file leaves Null, and a remittance keeps its
// references as read, padded to the field's width.
TEST_P(EquivalenciaMotores, ABankFileAndAFixedWidthFileOfTheSamePaymentsGiveTheSameRows)
{
    const QString bancaria = Copia(QStringLiteral("banco.mcr"));
    const QString secuencial = Copia(QStringLiteral("secuencial.mcr"));

    Generador::Ordenante acme = Generador::Acme();
    acme.idOrdenante = QStringLiteral("B12345674");
    acme.cuenta = QStringLiteral("09990001711230000001");
    const qint64 idCuenta = Generador::InsertarOrdenante(acme);
    QList<Generador::Remesa> remesas;
    for (const char *t : {"1", "4", "5", "8"})
        remesas << Generador::Aleatorias(GetParam() * 10 + quint32(QByteArray(t).toInt()), 2, {QString::fromLatin1(t)});
    QString lista;
    for (Generador::Remesa &r : remesas) {
        DentroDeLasComprobaciones(r);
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
    const QStringList banco = Tablas();
    ASSERT_EQ(gConexion()
                  .Escalar(QStringLiteral("SELECT group_concat(t) FROM (SELECT DISTINCT r.IdTipoProducto AS t"
                                          " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa ORDER BY 1)"))
                  .toString(),
              QStringLiteral("1,4,5,8"));

    gConexion().openConnection(secuencial);
    escritor = Escritor();
    const QStringList incidencias = Importar(LineasSecuenciales(escritor, acme, remesas));
    EXPECT_EQ(fin, cImportSecuencial::Fin::Completa) << incidencias.join(u'\n').toStdString();
    const QStringList sec = Tablas();

    EXPECT_EQ(sec.join(u'\n').toStdString(), banco.join(u'\n').toStdString());
    // Nothing to tell but the remittances created.
    for (const QString &i : incidencias)
        EXPECT_TRUE(i.startsWith(QStringLiteral("Se ha creado la remesa Pagos"))) << i.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Semillas, EquivalenciaMotores, ::testing::Values(1u, 2u, 3u));

} // namespace
