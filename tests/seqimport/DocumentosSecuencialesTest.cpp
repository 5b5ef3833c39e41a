// What the sequential savers keep between documents: a beneficiary or account stored
// again with the same values is not written again, with other values it is; a document
// that may store a remittance keeps its savepoint, and when it fails nothing it stored
// stays, nor is it remembered.
#include "ComunTuberia.h"

#include <gtest/gtest.h>

namespace {

using DocumentosSecuenciales = PruebaTuberia;

const Valores kLuis{{"CifBeneficiario", "B2"}, {"Nombre", "LUIS GIL"}, {"Concepto_Orden", "ABC"}};

TEST_F(DocumentosSecuenciales, TheSameBeneficiaryAgainWithOtherValuesIsWrittenAgain)
{
    Importar({Remesa(), Detalle(), Detalle(), Detalle({{"CodPostal", "28080"}, {"Telefono", "915551234"}}), Detalle()});
    // The last document's values, which equal the first's but for what it leaves blank.
    EXPECT_EQ(Filas("SELECT CifBeneficiario, CodPostal, Telefono FROM Beneficiarios"),
              QStringList{"12345678Z|28001|915551234"});
    EXPECT_EQ(Filas("SELECT count(*), count(DISTINCT IdBeneficiario), count(DISTINCT IdCuenta) FROM Ordenes"),
              QStringList{"4|1|1"});
    EXPECT_EQ(Contar("Cuentas_Beneficiario"), 1);
}

TEST_F(DocumentosSecuenciales, ADocumentThatFailsStoringARemittanceTakesWhatItStoredAlong)
{
    // The second document's new concept opens Pagos1, which exists: the question fails the
    // first time, and then answers "add".
    gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto) VALUES ('Pagos1', '1')"));
    int preguntadas = 0;
    EleccionRemesa::Instalar([&](const QString &) -> QString {
        if (++preguntadas == 1)
            throw ErrorApp(5, QStringLiteral("Sin respuesta"), QStringLiteral("EleccionRemesa.Preguntar"));
        return QStringLiteral("2");
    });
    const QStringList lineas = Importar({Remesa(), Detalle(), Detalle(kLuis), Detalle(kLuis)});
    EXPECT_EQ(Mensajes(), QStringList{"Mantenimiento de Documentos|Sin respuesta"});
    EXPECT_EQ(lineas, (QStringList{"Se ha creado la remesa Pagos del tipo Transferencias nacionales",
                                   "Se van a añadir ordenes a la remesa Pagos1 del tipo Transferencias nacionales"}));
    // Luis stored once, by the third document: the second's row went with its savepoint,
    // and its id is not reused.
    EXPECT_EQ(Filas("SELECT b.CifBeneficiario, r.Descripcion FROM Ordenes o JOIN Beneficiarios b"
                    " ON b.IdBeneficiario = o.IdBeneficiario JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
                    " ORDER BY o.IdOrden"),
              (QStringList{"12345678Z|Pagos", "B2|Pagos1"}));
    EXPECT_EQ(Contar("Beneficiarios WHERE CifBeneficiario = 'B2'"), 1);
    EXPECT_EQ(Contar("Cuentas_Beneficiario"), 2);
    EXPECT_EQ(ventana.Etiqueta("LblOrdenesImp"), QStringLiteral("2"));
    EXPECT_EQ(ventana.Etiqueta("LblClientesImp"), QStringLiteral("2"));
}

// A control character read from the file (NUL, TAB, DEL, ...) is stored as a blank, in
// every text the run stores: the ordering party's, the remittance's, the beneficiary's
// and the order's. The values are read without the blanks that pad them in the file.
TEST_F(DocumentosSecuenciales, ControlCharactersAreStoredAsBlanks)
{
    const QString nul(QChar(0));
    const struct {
        const char *nombre;
        Valores ordenante, remesa, detalle;
        const char *consulta;
        QString guardado;
    } casos[] = {
        {"a tab inside a beneficiary's name", {}, {}, {{"Nombre", "ANA\tPEREZ"}},
         "SELECT rtrim(Nombre) FROM Beneficiarios", QStringLiteral("ANA PEREZ")},
        {"a NUL ending a beneficiary's address", {}, {}, {{"Plaza", "MAYOR 1" + nul}},
         "SELECT rtrim(Plaza) FROM Beneficiarios", QStringLiteral("MAYOR 1")},
        {"DEL and a unit separator in the town", {}, {}, {{"Localidad", "SAN\x7fJOSE\x1f"}},
         "SELECT rtrim(Localidad) FROM Beneficiarios", QStringLiteral("SAN JOSE")},
        {"a control byte in the order's remarks", {}, {}, {{"Observaciones", "FACTURA\x01" "12"}},
         "SELECT rtrim(Observaciones) FROM Ordenes", QStringLiteral("FACTURA 12")},
        {"a tab in the remittance's name", {}, {{"Descripcion", "ENE\tRO"}}, {},
         "SELECT rtrim(Descripcion) FROM Remesas", QStringLiteral("ENE RO")},
        {"an escape in the ordering party's name", {{"Nombre", "ACME\x1bSA"}}, {}, {},
         "SELECT rtrim(Nombre) FROM Ordenantes", QStringLiteral("ACME SA")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Limpiar();
        Importar({Ordenante(c.ordenante), Remesa(c.remesa), Detalle(c.detalle)});
        EXPECT_EQ(Filas(QString::fromLatin1(c.consulta)), QStringList{c.guardado});
    }
}

} // namespace
