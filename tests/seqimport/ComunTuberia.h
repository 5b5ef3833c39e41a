#pragma once
// What the tests of the sequential import's savers into the database share: the clock at
// 20/06/2008, a small countries table (Spain, two EU countries, one outside, with their
// customs codes), the bank's office 0001, the bank's account type 123, a template of three
// kinds of line (ordering party 01, remittance 02, payment 03) with nearly every column,
// its options, and complete lines of each kind that a case changes.
#include "ComunSecuencial.h"
#include "EscritorSecuencial.h"

#include "bankimport/EleccionRemesa.h"
#include "platform/Reloj.h"
#include "seqimport/OpcionesPlantilla.h"
#include "seqimport/TuberiaSecuencialBD.h"

#include <QQueue>

using Valores = QHash<QString, QString>;

// The options of the fixture's files: charges O/B/C, direct credit S/N, product codes TR
// (national transfer), NO with concept NOM (payroll), CH, PG, TT and TC with concept CHQ
// (cross-border), ET and EC with concept CHQ (special), goods M/X, decimal comma.
inline OpcionesPlantilla::Opciones OpcionesFixture()
{
    return {",", "", "B", "C", "O", "N", "S", "NOM", "OTR", "CH", "NO", "PG", "TR", "-", "+",
            "TT", "TC", "TRA", "CHQ", "ET", "EC", "TRA", "CHQ", "M", "X"};
}

inline EscritorSecuencial EscritorFixture()
{
    using C = EscritorSecuencial::Campo;
    EscritorSecuencial e;
    e.lineas = {
        {"Ordenante", "01", "Cabecera",
         {C{"[4-Ordenantes].IdOrdenante", 9}, C{"[4-Ordenantes].Nombre", 20}, C{"[4-Ordenantes].Plaza", 20},
          C{"[4-Ordenantes].Localidad", 15}, C{"[4-Ordenantes].Sufijo", 3},
          // Wider than an entity: what a template may cut.
          C{"[5-Cuentas_Ordenantes].Entidad", 5}, C{"[5-Cuentas_Ordenantes].Oficina", 4},
          C{"[5-Cuentas_Ordenantes].DC", 2}, C{"[5-Cuentas_Ordenantes].Cuenta", 10}}},
        {"Remesa", "02", "Remesas",
         {C{"[2-Remesas].IdTipoProducto", 2}, C{"[2-Remesas].Descripcion", 10},
          C{"[2-Remesas].FEmision", 8, "FECHA_DDMMAAAA"}}},
        {"Detalle", "03", "Linea",
         {C{"[0-Beneficiarios].CifBeneficiario", 12}, C{"[0-Beneficiarios].Nombre", 20},
          C{"[0-Beneficiarios].Plaza", 20}, C{"[0-Beneficiarios].CodPostal", 5}, C{"[0-Beneficiarios].Localidad", 15},
          C{"[0-Beneficiarios].Provincia", 15}, C{"[0-Beneficiarios].Descripcion_Pais", 15},
          C{"[0-Beneficiarios].Telefono", 10}, C{"[0-Beneficiarios].Email", 30},
          C{"[1-Cuentas_Beneficiario].Entidad", 4}, C{"[1-Cuentas_Beneficiario].Oficina", 4},
          C{"[1-Cuentas_Beneficiario].DC", 2}, C{"[1-Cuentas_Beneficiario].Cuenta", 10},
          C{"[1-Cuentas_Beneficiario].IBAN", 4}, C{"[1-Cuentas_Beneficiario].BBAN", 30},
          C{"[1-Cuentas_Beneficiario].Swift", 11}, C{"[1-Cuentas_Beneficiario].AbonoDirecto", 1},
          C{"[1-Cuentas_Beneficiario].ISO", 2}, C{"[1-Cuentas_Beneficiario].DGA", 3},
          C{"[3-Ordenes].Importe", 18, "NUMERICO"}, C{"[3-Ordenes].Signo_Importe", 1},
          C{"[3-Ordenes].Concepto_Orden", 3}, C{"[3-Ordenes].Gastos", 1},
          C{"[3-Ordenes].FechaVto", 8, "FECHA_DDMMAAAA"}, C{"[3-Ordenes].FechaTalon", 8, "FECHA_DDMMAAAA"},
          C{"[3-Ordenes].Referencia12", 12}, C{"[3-Ordenes].Referencia16", 16}, C{"[3-Ordenes].Observaciones", 20},
          C{"[3-Ordenes].IndicadorEstado", 1}, C{"[3-Ordenes].CodigoEstadistico", 8},
          C{"[3-Ordenes].PaisMercancia", 2}, C{"[3-Ordenes].ConceptoPagoExterior", 20},
          C{"[3-Ordenes].DGA_Mercancia", 3}}},
    };
    return e;
}

// The ordering party B12345674 with the bank's account 0999 0001 71 1230000001.
inline Valores OrdenanteFixture()
{
    return {{"IdOrdenante", "B12345674"}, {"Nombre", "ACME SA"},  {"Plaza", "CALLE MAYOR"},
            {"Localidad", "MADRID"},      {"Sufijo", "000"},      {"Entidad", "0999"},
            {"Oficina", "0001"},          {"DC", "71"},           {"Cuenta", "1230000001"}};
}

// A national transfer's remittance, issued 20/06/2008, without a name of its own.
inline Valores RemesaFixture()
{
    return {{"IdTipoProducto", "TR"}, {"FEmision", "20062008"}};
}

// A national transfer of 100,00 to Ana Pérez's account 1234 5678 08 0000012345 with
// direct credit, charges borne by the ordering party.
inline Valores DetalleFixture()
{
    return {{"CifBeneficiario", "12345678Z"}, {"Nombre", "ANA PEREZ"},  {"Plaza", "MAYOR 1"},
            {"CodPostal", "28001"},           {"Localidad", "MADRID"},   {"Provincia", "MADRID"},
            {"Entidad", "1234"},              {"Oficina", "5678"},       {"DC", "08"},
            {"Cuenta", "0000012345"},         {"AbonoDirecto", "S"},     {"Importe", "100,00"},
            {"Concepto_Orden", "OTR"},        {"Gastos", "O"}};
}

// Values with some changed; an empty text leaves the field blank.
inline Valores Con(Valores v, const Valores &cambios)
{
    for (auto it = cambios.cbegin(); it != cambios.cend(); ++it)
        v.insert(it.key(), it.value());
    return v;
}

// A cross-border or special transfer's beneficiary in France, its account as an IBAN.
inline Valores Extranjero(const Valores &cambios = {})
{
    return Con({{"Descripcion_Pais", "FRANCIA"},
                {"Entidad", ""},
                {"Oficina", ""},
                {"DC", ""},
                {"Cuenta", ""},
                {"IBAN", "FR76"},
                {"BBAN", "30006000011234567890189"},
                {"ISO", "FR"},
                {"Concepto_Orden", "TRA"}},
               cambios);
}

class PruebaTuberia : public PruebaSecuencial {
protected:
    void SetUp() override
    {
        PruebaSecuencial::SetUp();
        Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(10, 0)));
        Globals::g.gstrFicheroCuentasValidas =
            Fixturas::Escribir(dir.path(), QStringLiteral("cuentas.ini"), "[Cuentas]\r\nCuenta=123\r\n");
        for (const char *t : {"Paises", "OficinasQX"})
            gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES"
                                           " ('ES', 'ESPAÑA', '011', 0), ('FR', 'FRANCIA', '001', -1),"
                                           " ('DE', 'ALEMANIA', '004', -1), ('US', 'ESTADOS UNIDOS', '400', 0)"));
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
        EleccionRemesa::Instalar([this](const QString &remesa) {
            preguntas << remesa;
            return respuestas.isEmpty() ? QString() : respuestas.dequeue();
        });
        opciones = OpcionesFixture();
        escritor = EscritorFixture();
    }
    void TearDown() override
    {
        EleccionRemesa::Instalar({});
        Reloj::Fijar({});
        PruebaSecuencial::TearDown();
    }

    // Back to the fixture's database and window, between the cases of one test: the
    // imported rows gone and the ids counted from 1 again.
    void Limpiar()
    {
        Transaccion transaccion(gConexion());
        for (const char *t : {"Ordenes", "Remesas", "Cuentas_Beneficiario", "Beneficiarios", "Cuentas_Ordenantes_Usuarios",
                              "Cuentas_Ordenantes", "Ordenantes", "LogImportaciones", "Remesas_Historico", "Historicos"})
            gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        gConexion().Execute(QStringLiteral("DELETE FROM sqlite_sequence"));
        transaccion.Confirmar();
        Dobles::Dialogos().Limpiar();
        preguntas.clear();
        respuestas.clear();
    }

    // A data line of the kind.
    QString Linea(const QString &nombre, const Valores &v) const { return escritor.Dato(nombre, v); }
    QString Ordenante(const Valores &cambios = {}) const { return Linea("Ordenante", Con(OrdenanteFixture(), cambios)); }
    QString Remesa(const Valores &cambios = {}) const { return Linea("Remesa", Con(RemesaFixture(), cambios)); }
    QString Detalle(const Valores &cambios = {}) const { return Linea("Detalle", Con(DetalleFixture(), cambios)); }

    // Imports the lines with the fixture's template and options through the database
    // savers; the incidents the run wrote after the window's opening line.
    QStringList Importar(const QStringList &datos)
    {
        mPlantilla = Fichero(QStringLiteral("p.sec"), plantilla.isEmpty() ? escritor.Plantilla() : plantilla);
        Opciones(OpcionesPlantilla::Contenido(opciones));
        const int antes = int(ventana.Lineas().size());
        cImportSecuencial motor(&ventana, bd);
        motor.ImportacionSecuencial(mPlantilla, Fichero(QStringLiteral("pagos.txt"), Texto(datos)), mOpciones);
        fin = motor.ComoTermino();
        QStringList l = ventana.Lineas().mid(antes);
        // Not the note of the error file that every run ends with.
        if (!l.isEmpty() && l.last().startsWith(QStringLiteral("Consulte el fichero de log: ")))
            l.removeLast();
        return l;
    }
    // One payment of a national transfer remittance without ordering party.
    QStringList ImportarDetalle(const Valores &cambios, const Valores &remesa = {})
    {
        return Importar({Remesa(remesa), Detalle(cambios)});
    }

    static Coleccion Fila(const QString &sql, const QVariantList &p = {})
    {
        const QList<Coleccion> filas = gConexion().Consultar(sql, p);
        return filas.isEmpty() ? Coleccion{} : filas.first();
    }
    // The values of a query's rows, "|" between columns, NULL for Null.
    static QStringList Filas(const QString &sql)
    {
        QStringList l;
        for (const Coleccion &f : gConexion().Consultar(sql)) {
            QStringList v;
            for (int i = 0; i < f.Count(); ++i)
                v << (f.Valor(i).isNull() ? QStringLiteral("NULL") : f.Valor(i).toString());
            l << v.join(u'|');
        }
        return l;
    }

    TuberiaSecuencialBD bd;
    EscritorSecuencial escritor;
    // The template file's text when not the writer's.
    QByteArray plantilla;
    OpcionesPlantilla::Opciones opciones;
    QQueue<QString> respuestas;
    QStringList preguntas;
};
