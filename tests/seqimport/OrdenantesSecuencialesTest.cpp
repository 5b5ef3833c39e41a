// Ordering parties stored by the sequential import: the checks with the sequential lines,
// the suffix that never refuses, the saver's repeated identifier test, the counters and
// the number each line gives the party.
#include "ComunTuberia.h"

#include <gtest/gtest.h>

namespace {

using OrdenantesSecuenciales = PruebaTuberia;

// Each case changes fields of one ordering-party line, imports it alone, and checks four things:
// the incident lines, the stored identifier and suffix, and the imported and rejected labels. The
// repeat label must stay 0, since a single line has nothing to repeat. A rejected case stores no
// row. A bad suffix is a repair and not a rejection: it still stores "000".
TEST_F(OrdenantesSecuenciales, EachCheckWithItsLineItsCountersAndWhatIsStored)
{
    const struct {
        const char *nombre;
        Valores cambios;
        QStringList lineas;
        // The stored party's suffix, or nothing stored.
        const char *sufijo;
        // importados and rechazados are the values expected in LblOrdenanteImp and
        // LblOrdenanteError. One party can count in both, as the letter-and-dot suffix does with 1
        // and 1. The empty suffix gets the same repair line but counts only as imported.
        qint64 importados;
        qint64 rechazados;
    } casos[] = {
        {"complete", {}, {}, "000", 1, 0},
        {"a short suffix, zero-filled", {{"Sufijo", "5"}}, {}, "005", 1, 0},
        {"the identifier in lower case", {{"IdOrdenante", "b12345674"}}, {}, "000", 1, 0},
        // The entity cut with a trailing blank is still the bank's.
        {"the bank's entity, an account type not listed",
         {{"Entidad", "0999 "}, {"DC", "70"}, {"Cuenta", "4560000001"}},
         {"Error en el ordenante nº 1 - El Tipo de cuenta no es un tipo válido."}, nullptr, 0, 1},
        {"another entity, any account type", {{"Entidad", "0049"}, {"DC", "50"}, {"Cuenta", "4560000001"}}, {}, "000", 1,
         0},
        {"the bank's office not listed",
         {{"Oficina", "1234"}, {"DC", "11"}},
         {"Aviso en el ordenante nº 1 -  La oficina 1234 de la cuenta de ordenante no se encuentra disponible en el"
          " listado por defecto de Oficinas Morlanca."},
         "000", 1, 0},
        {"a suffix with a letter and a dot",
         {{"Sufijo", "A."}},
         {"Error en el ordenante nº 1 - El sufijo del Ordenante no es correcto, sustituido por '000'"}, "000", 1, 1},
        {"no suffix",
         {{"Sufijo", ""}},
         {"Error en el ordenante nº 1 - El sufijo del Ordenante no es correcto, sustituido por '000'"}, "000", 1, 0},
        {"wrong control digits", {{"DC", "72"}}, {"Error en el ordenante nº 1 - Cuenta Incorrecta"}, nullptr, 0, 1},
        {"no account number", {{"Cuenta", ""}}, {"Error en el ordenante nº 1 - Cuenta Incorrecta"}, nullptr, 0, 1},
        {"no identifier", {{"IdOrdenante", ""}}, {"Error en el ordenante nº 1 - Falta el IdOrdenante "}, nullptr, 0, 1},
        {"no name", {{"Nombre", ""}}, {"Error en el ordenante nº 1 - Falta el Nombre de Ordenante"}, nullptr, 0, 1},
        {"no address", {{"Plaza", ""}}, {"Error en el ordenante nº 1 - Falta el Domicilio del ordenante"}, nullptr, 0, 1},
        {"no town", {{"Localidad", ""}}, {"Error en el ordenante nº 1 - Falta la Localidad del ordenante"}, nullptr, 0, 1},
        {"no NIF, CIF nor NIE",
         {{"IdOrdenante", "12345678A"}},
         {"Error en el ordenante nº 1 - La Clave del ordenante debe ser un NIF/CIF/NIE"}, nullptr, 0, 1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case starts from Limpiar, because the row and label checks below expect only this
        // case's party.
        Limpiar();
        EXPECT_EQ(Importar({Ordenante(c.cambios)}), c.lineas);
        EXPECT_EQ(Filas("SELECT IdOrdenante, Sufijo FROM Ordenantes"),
                  c.sufijo ? QStringList{QStringLiteral("B12345674|%1").arg(c.sufijo)} : QStringList{});
        EXPECT_EQ(ventana.Etiqueta("LblOrdenanteImp"), QString::number(c.importados));
        EXPECT_EQ(ventana.Etiqueta("LblOrdenanteError"), QString::number(c.rechazados));
        EXPECT_EQ(ventana.Etiqueta("LblOrdenanteRepetido"), QStringLiteral("0"));
    }
}

// A complete party stores three rows: its own, one 20-digit account, and the link of that account
// to the user whose id is in Globals::g.glngIdUsuario.
TEST_F(OrdenantesSecuenciales, TheStoredPartyWithItsAccountAndTheUsersLinkToIt)
{
    Importar({Ordenante()});
    EXPECT_EQ(Filas("SELECT IdOrdenante, TipoPersona, Nombre, Plaza, Localidad, Sufijo, Importada FROM Ordenantes"),
              QStringList{"B12345674|C|ACME SA|CALLE MAYOR|MADRID|000|1"});
    EXPECT_EQ(Filas(QStringLiteral("SELECT c.IdOrdenante, c.Cuenta, u.IdUsuario FROM Cuentas_Ordenantes c"
                                   " JOIN Cuentas_Ordenantes_Usuarios u ON u.IdCuenta = c.IdCuenta")),
              QStringList{QStringLiteral("B12345674|09990001711230000001|%1").arg(Globals::g.glngIdUsuario)});
}

TEST_F(OrdenantesSecuenciales, EveryLineNumbersItsPartyAmongThoseCounted)
{
    // The same party three times, each header saved when its name comes again: no repeat
    // is counted, each is checked and counted on its own.
    const QStringList lineas =
        Importar({Ordenante(), Ordenante({{"DC", "72"}}), Ordenante({{"Sufijo", "A."}}), Ordenante({{"Nombre", ""}})});
    EXPECT_EQ(lineas, (QStringList{"Error en el ordenante nº 2 - Cuenta Incorrecta",
                                   "Error en el ordenante nº 3 - El sufijo del Ordenante no es correcto, sustituido"
                                   " por '000'",
                                   "Error en el ordenante nº 5 - Falta el Nombre de Ordenante"}));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenanteImp"), QStringLiteral("2"));
    EXPECT_EQ(ventana.Etiqueta("LblOrdenanteError"), QStringLiteral("3"));
}

// Widening the first field of the first line to 12 makes the identifier arrive with trailing
// blanks. Both the NIF form and the NIE form pass the checks, yet the saver refuses them. The
// party still counts once imported and once rejected, and neither the party table nor the account
// table gets a row.
TEST_F(OrdenantesSecuenciales, AnIdentifierCutWiderThanANifIsRefusedByTheSaver)
{
    // The checks trim it and pass it; the saver tests it as cut and stores nothing.
    escritor.lineas[0].campos[0].largo = 12;
    for (const char *id : {"12345678Z", "X1234567L"}) {
        SCOPED_TRACE(id);
        Limpiar();
        EXPECT_EQ(Importar({Ordenante({{"IdOrdenante", id}})}),
                  QStringList{"Error en el ordenante nº 1 - El NIF/CIF/NIE introducido no es correcto."});
        EXPECT_EQ(Contar("Ordenantes"), 0);
        EXPECT_EQ(Contar("Cuentas_Ordenantes"), 0);
        EXPECT_EQ(ventana.Etiqueta("LblOrdenanteImp"), QStringLiteral("1"));
        EXPECT_EQ(ventana.Etiqueta("LblOrdenanteError"), QStringLiteral("1"));
    }
    // A CIF keeps its positions with blanks after it.
    Limpiar();
    // With the field still 12 wide, the default identifier imports with no incident and is stored
    // as B12345674. Only the two forms above are refused as cut.
    EXPECT_EQ(Importar({Ordenante()}), QStringList{});
    EXPECT_EQ(Filas("SELECT IdOrdenante FROM Ordenantes"), QStringList{"B12345674"});
}

} // namespace
