// The sequential import's eight counters against the incident lines of one run: ordering
// parties imported and refused, the remittances created, beneficiaries stored and in
// error, documents stored and those stored erroneous (counted in both).
#include "ComunTuberia.h"

#include <gtest/gtest.h>

namespace {

using ContadoresSecuenciales = PruebaTuberia;

// The run holds two ordering-party lines, two remittance lines and six payments; only the second
// ordering party (DC 72) and documents 2, 4 and 6 should bring a refusal or mark, while 3 and 5
// bring only warnings.
TEST_F(ContadoresSecuenciales, TheLabelsAgreeWithTheIncidentLines)
{
    const QStringList lineas = Importar({
        Ordenante(),
        Ordenante({{"DC", "72"}}),
        Remesa(),
        Detalle(),
        Detalle({{"Nombre", ""}}),
        Detalle({{"Telefono", "91-555"}}),
        Detalle({{"Entidad", "123"}}),
        Remesa({{"IdTipoProducto", "CH"}}),
        Detalle(),
        Detalle({{"FechaTalon", "20062008"}, {"CodPostal", "28A01"}}),
    });
    // Documents are numbered across remittances, so the cheque remittance's first payment is nº 5;
    // ordering parties have their own count, and the second remittance is named Pagos1 after the
    // first's Pagos. The doubled blank after some dashes is part of the expected text.
    EXPECT_EQ(lineas, (QStringList{
                          "Error en el ordenante nº 2 - Cuenta Incorrecta",
                          "Se ha creado la remesa Pagos del tipo Transferencias nacionales",
                          "Error en el documento nº 2 - Falta el nombre del Beneficiario",
                          "Error en el documento nº 3 -  Telefono del Beneficiario incorrecto, no se actualizará este"
                          " campo ",
                          "Error en el documento nº 4 - La Cuenta del Beneficiario no es válida.",
                          "Se ha creado la remesa Pagos1 del tipo Cheques nacionales",
                          "Error en el documento nº 5 -  La fecha del pago es erronea, actualizada con la del día",
                          "Error en el documento nº 6 - El campo Código Postal del Beneficiario debe ser numerico.",
                      }));
    // Documents 2, 4 and 6 are marked; 3 and 5 only warned.
    const struct {
        const char *etiqueta;
        const char *valor;
    } etiquetas[] = {
        {"lblRemesasImp", "2"},       {"lblRemesasError", "0"},     {"LblOrdenanteImp", "1"},
        {"LblOrdenanteError", "1"},   {"LblClientesImp", "4"},      {"LblClientesErroneos", "2"},
        {"LblOrdenesImp", "6"},       {"LblOrdenesErroneas", "3"},  {"LblOrdenanteRepetido", "0"},
        {"LblClientesRepetidos", "0"}, {"lblRemesasRepe", "0"},     {"LblOrdenesRepe", "0"},
    };
    // Streaming the label's name after each check names the label whose value differs.
    for (const auto &e : etiquetas)
        EXPECT_EQ(ventana.Etiqueta(e.etiqueta), QString::fromLatin1(e.valor)) << e.etiqueta;
    // Three orders are in each state, matching the three marked documents and the three others.
    EXPECT_EQ(Filas("SELECT Estado, count(*) FROM Ordenes GROUP BY Estado"), (QStringList{"1|3", "3|3"}));
    // The refused ordering party stores no row, so only the first remains.
    EXPECT_EQ(Contar("Ordenantes"), 1);
    EXPECT_EQ(Contar("LogImportaciones"), 0);
}

} // namespace
