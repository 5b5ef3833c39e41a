// Orders inserted by the importers, the country-change question they ask, and the
// import-log members the group rule numbers its lines with.
#include "ComunOrdenes.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "orders/COrdenesDB.h"
#include "reports/CLogDb.h"

#include <gtest/gtest.h>

namespace {

// Each test starts from one remittance of type "6", whose id is filled into the imported records.
class OrdenesImportadas : public PruebaOrdenes {
protected:
    void SetUp() override
    {
        PruebaOrdenes::SetUp();
        rem = Remesa(QStringLiteral("6"));
    }
    // The seventeen keys as an importer adds them.
    Coleccion Registro() const
    {
        return Coleccion{{"CodOrden", "0"},
                         {"CodRemesa", QString::number(rem)},
                         {"IdBenef", QVariant()},
                         {"Fecha", QVariant()},
                         {"Importe", qint64(2550)},
                         {"MotivoPago", "Factura 7"},
                         {"Gastos", "3"},
                         {"Observaciones", QVariant()},
                         {"FechaTalon", QVariant()},
                         {"Estado", 1},
                         {"Referencia12", QVariant()},
                         {"Referencia16", QVariant()},
                         {"IndicadorEstado", QVariant()},
                         {"CodigoEstadistico", QVariant()},
                         {"PaisMercancia", QVariant()},
                         {"ConceptoPagoExterior", QVariant()},
                         {"IdCuenta", QVariant()}};
    }
    // Every column of the stored order, read by the id the import answered.
    Coleccion Guardada(qint64 id) { return Fila(QStringLiteral("SELECT * FROM Ordenes WHERE IdOrden = ?"), {id}); }
    COrdenesDB db;
    qint64 rem = 0;
};

// Each case puts one key's value over the base record and checks one stored column. A state of 0,
// as text or as a number, is stored as 3. The empty date mask and the empty beneficiary are stored
// as Null. The euro text "-12.5" becomes -1250 cents. Remarks are kept exactly as given, blanks
// and pipe included.
TEST_F(OrdenesImportadas, CadaClaveSeGuardaComoDice)
{
    struct Caso {
        const char *nombre;
        const char *clave;
        QVariant valor;
        const char *columna;
        QVariant guardado; // Null: stored Null
    };
    const Caso casos[] = {
        {"estado texto 0 es erróneo", "Estado", "0", "Estado", qint64(3)},
        {"estado número 0 es erróneo", "Estado", 0, "Estado", qint64(3)},
        {"estado 1", "Estado", "1", "Estado", qint64(1)},
        {"máscara de fecha vacía", "Fecha", "__/__/____", "FechaVto", {}},
        {"fecha ISO", "Fecha", "2024-03-31", "FechaVto", "2024-03-31"},
        {"fecha del cheque ISO", "FechaTalon", "2024-03-31", "FechaTalon", "2024-03-31"},
        {"fecha como fecha", "Fecha", QDate(2024, 2, 29), "FechaVto", "2024-02-29"},
        {"remesa con blancos", "CodRemesa", " %1 ", "IdRemesa", "%1"},
        {"beneficiario vacío", "IdBenef", "", "IdBeneficiario", {}},
        {"beneficiario", "IdBenef", "12", "IdBeneficiario", qint64(12)},
        {"importe en texto de euros", "Importe", "-12.5", "Importe", qint64(-1250)},
        {"importe en céntimos", "Importe", qint64(123456), "Importe", qint64(123456)},
        {"texto sin tocar", "Observaciones", " a|b ", "Observaciones", " a|b "},
        {"cuenta", "IdCuenta", qint64(40000), "IdCuenta", qint64(40000)},
    };
    for (const Caso &c : casos) {
        Coleccion r = Registro();
        QVariant valor = c.valor;
        QVariant guardado = c.guardado;
        // The remittance id is only known at run time, so a "%1" in the case text is filled in
        // both the value and the expected result.
        if (valor.typeId() == QMetaType::QString && valor.toString().contains(QLatin1String("%1"))) {
            valor = valor.toString().arg(rem);
            guardado = guardado.toString().arg(rem);
        }
        r.Add(QString::fromLatin1(c.clave), valor);
        const qint64 id = db.UpdateOrdenImport(r);
        const QVariant v = Guardada(id).Item(QString::fromLatin1(c.columna));
        // Integers and texts are compared as text, so one check serves every column type.
        if (guardado.isNull())
            EXPECT_TRUE(v.isNull()) << c.nombre;
        else
            EXPECT_EQ(v.toString(), guardado.toString()) << c.nombre;
    }
}

// An ISO date must be stored the same under either day-month order the user may have set.
TEST_F(OrdenesImportadas, LaFechaISOValeConCualquierFormatoDelUsuario)
{
    for (const char *formato : {"dd/mm/yyyy", "mm/dd/yyyy"}) {
        Globals::g.gstrFormatoFecha = QString::fromLatin1(formato);
        Coleccion r = Registro();
        r.Add("Fecha", "2024-03-31");
        EXPECT_EQ(Guardada(db.UpdateOrdenImport(r)).Texto("FechaVto"), "2024-03-31") << formato;
    }
}

TEST_F(OrdenesImportadas, DevuelveIdsCrecientesYElMotivoNoSeGuarda)
{
    // Two imports of the same record must give two rows, with the second id above the first.
    const qint64 a = db.UpdateOrdenImport(Registro());
    const qint64 b = db.UpdateOrdenImport(Registro());
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    const Coleccion f = Guardada(a);
    EXPECT_EQ(f.Item("Importe").toLongLong(), 2550);
    EXPECT_EQ(f.Texto("Gastos"), "3");
    EXPECT_TRUE(f.Item("Observaciones").isNull());
}

// Each case must throw an error whose origin is the import itself. A Null amount typed as a string
// and the double 12.5 are refused, although the text "-12.5" is accepted. The final count shows
// that no failed import leaves a row behind.
TEST_F(OrdenesImportadas, RegistroQueNoSePuedeGuardarNoDejaFila)
{
    struct Caso {
        const char *nombre;
        const char *clave;
        QVariant valor; // invalid: key removed
        bool quitar;
    };
    const Caso casos[] = {
        {"importe nulo", "Importe", QVariant(QMetaType(QMetaType::QString)), false},
        {"importe en coma flotante", "Importe", 12.5, false},
        {"sin MotivoPago", "MotivoPago", {}, true},
        {"sin IdCuenta", "IdCuenta", {}, true},
        {"remesa que no es número", "CodRemesa", "doce", false},
        {"fecha que no lo es", "Fecha", "31/02/2024", false},
    };
    for (const Caso &c : casos) {
        Coleccion r = Registro();
        if (c.quitar)
            r.Remove(QString::fromLatin1(c.clave));
        else
            r.Add(QString::fromLatin1(c.clave), c.valor);
        try {
            db.UpdateOrdenImport(r);
            ADD_FAILURE() << c.nombre << ": se esperaba un error";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.origen, "COrdenesDB.UpdateOrdenImport") << c.nombre;
        }
    }
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 0);
}

TEST_F(OrdenesImportadas, ImporteNuloDiceQueFaltaElImporte)
{
    Coleccion r = Registro();
    // Adding Null under an existing key replaces the amount, and the error text must mention the
    // amount.
    r.Add("Importe", QVariant());
    try {
        db.UpdateOrdenImport(r);
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_TRUE(e.descripcion.contains(QLatin1String("importe"))) << e.descripcion.toStdString();
    }
}

// The unknown key NADIE answers true. The lower-case, blank-padded "desact " answers false, and so
// does SINCP, whose postcode is Null.
TEST_F(OrdenesImportadas, CambioDePais)
{
    const qint64 cheque7 = Remesa(QStringLiteral("7"));
    const qint64 cheque5 = Remesa(QStringLiteral("5"));
    const qint64 bueno = Beneficiario(QStringLiteral("BUENO"), QStringLiteral("28004"));
    const qint64 desactivada = Beneficiario(QStringLiteral("DESACT"), QStringLiteral("2800"));
    const qint64 erronea = Beneficiario(QStringLiteral("ERRONEA"), QStringLiteral("2800"));
    const qint64 nacional = Beneficiario(QStringLiteral("NACIONAL"), QStringLiteral(" 280A4"));
    const qint64 sinCp = Beneficiario(QStringLiteral("SINCP"), QVariant());
    Orden(cheque7, bueno, 100, 2);
    Orden(cheque7, desactivada, 100, 2);
    Orden(cheque7, erronea, 100, 3);
    Orden(rem, erronea, 100, 0);
    Orden(cheque5, nacional, 100, 1);
    Orden(rem, sinCp, 100, 1);

    const std::pair<const char *, bool> casos[] = {
        {"NADIE", true}, {"BUENO", true}, {"desact ", false}, {"ERRONEA", true}, {"NACIONAL", true}, {"SINCP", false},
    };
    for (const auto &[clave, respuesta] : casos)
        EXPECT_EQ(db.blnComprobarCambioPais(QString::fromLatin1(clave)), respuesta) << clave;
}

using LogImportacionesOrdenes = PruebaOrdenes;

// On an empty log, the first lot is 1 and the first position is 0. After the inserts, each answer
// is the highest stored value for that date, plus one when there is one. Lot 2 on the 10th has 0
// and 3, so the next position is 4. Lot 1 has 7, giving 8. Lot 3 has none, giving 0. The 11th
// holds lot 8, giving 9.
TEST_F(LogImportacionesOrdenes, NumerosDeTandaYPosicion)
{
    CLogDb log;
    const QDate hoy(2024, 6, 10);
    EXPECT_EQ(log.GetUltimoOrden(hoy), 1);
    EXPECT_EQ(log.GetUltimaPosicion(hoy, 1), 0);
    gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdOrden, Descripcion) VALUES"
                                       " ('2024-06-10', 2, 0, 5, 'a'), ('2024-06-10', 2, 3, 6, 'b'),"
                                       " ('2024-06-10', 1, 7, 5, 'c'), ('2024-06-11', 8, 9, 7, 'd')"));
    EXPECT_EQ(log.GetUltimoOrden(hoy), 3);
    EXPECT_EQ(log.GetUltimoOrden(hoy), 3); // asking writes nothing
    EXPECT_EQ(log.GetUltimaPosicion(hoy, 2), 4);
    EXPECT_EQ(log.GetUltimaPosicion(hoy, 1), 8);
    EXPECT_EQ(log.GetUltimaPosicion(hoy, 3), 0);
    EXPECT_EQ(log.GetUltimoOrden(QDate(2024, 6, 11)), 9);

    // This removes both rows of order 5, across two lots, and leaves 2 of the 4. A second call
    // with nothing left to delete still answers true.
    EXPECT_TRUE(log.DeleteLogOrden(5));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones")), 2);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones WHERE IdOrden = 5")), 0);
    EXPECT_TRUE(log.DeleteLogOrden(5));
}

} // namespace
