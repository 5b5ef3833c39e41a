// The export window's rules on plain values: the operation types a permission string
// offers and lists, the remittance lists, the result counts, the process date and the
// upload address.
#include "export/ReglasExportacion.h"

#include "core/Globals.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

using namespace ReglasExportacion;
using T = TipoOperacion;

// ---------------------------------------------------------------- operation types

struct CasoPermisos {
    // The case name labels the instantiated test and is all that PrintTo prints when a case fails.
    const char *nombre;
    QString permisos;
    // The four flags follow the order of the tipos array in the test body, so an entry here and an
    // entry there must always refer to the same operation type.
    bool habilitados[4]; // Transferencias, Nóminas, Cheques, Pagarés
    TipoOperacion inicial;
    // These are the product-type codes expected to be listed for each operation type, in the same
    // order as habilitados; kNada stands for a type that lists nothing.
    QStringList listados[4];
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of dumping
// the struct's bytes.
void PrintTo(const CasoPermisos &c, std::ostream *os) { *os << c.nombre; }

// This single empty list is shared by every case that expects no codes for a type.
const QStringList kNada;

// Each case pairs a permission string with the expected enabled flags, initial type and listed
// codes. For example, "0011110000111111" enables transfers, cheques and promissory notes but not
// payrolls, and lists 1 2 3, 5 6 7 and 8 for them. The short string "00101" still enables
// transfers, listing only "2".
const CasoPermisos kPermisos[] = {
    {"TodoMenosNominas", "0011110000111111", {true, false, true, true}, T::Transferencias,
     {{"1", "2", "3"}, kNada, {"5", "6", "7"}, {"8"}}},
    {"SoloChequesNacionales", "0000000000110000", {false, false, true, false}, T::Cheques,
     {kNada, kNada, {"5", "6", "7"}, kNada}},
    // Position 16 alone: the promissory notes were never granted.
    {"SoloAmbitoPagares", "0000000000000001", {false, false, false, false}, T::Pagares,
     {kNada, kNada, kNada, kNada}},
    {"TransferenciasSoloEspeciales", "0010010000000000", {true, false, false, false}, T::Transferencias,
     {{"3"}, kNada, kNada, kNada}},
    {"AmbitosSinConcesion", "0001111000011101", {false, false, false, false}, T::Pagares,
     {kNada, kNada, kNada, kNada}},
    {"Nominas", "0000001100000000", {false, true, false, false}, T::Nominas, {kNada, {"4"}, kNada, kNada}},
    // The cross-border and special cheque switches list nothing without the national one.
    {"ChequesSinNacionalYPagares", "0000000000101111", {false, false, false, true}, T::Pagares,
     {kNada, kNada, kNada, {"8"}}},
    {"ConcedidoSinAmbitos", "0010001000100010", {false, false, false, false}, T::Pagares,
     {kNada, kNada, kNada, kNada}},
    {"CadenaCorta", "00101", {true, false, false, false}, T::Transferencias, {{"2"}, kNada, kNada, kNada}},
    {"Vacia", "", {false, false, false, false}, T::Pagares, {kNada, kNada, kNada, kNada}},
};

// The fixture holds no state; each instantiation only supplies one CasoPermisos through GetParam.
class Permisos : public ::testing::TestWithParam<CasoPermisos> {};

TEST_P(Permisos, HabilitaSeleccionaYLista)
{
    const CasoPermisos &c = GetParam();
    // This order must match the order of habilitados and listados in CasoPermisos, or every
    // comparison shifts by one type.
    const TipoOperacion tipos[] = {T::Transferencias, T::Nominas, T::Cheques, T::Pagares};
    for (int i = 0; i < 4; ++i) {
        // The type's option text is streamed into any failure message, so a failure names which of
        // the four types disagreed.
        EXPECT_EQ(blnTipoHabilitado(c.permisos, tipos[i]), c.habilitados[i]) << Datos(tipos[i]).opcion;
        EXPECT_EQ(TiposProductoListados(c.permisos, tipos[i]), c.listados[i]) << Datos(tipos[i]).opcion;
    }
    // In these cases the expected initial type is the first enabled type in the order above, and
    // Pagares whenever none of the four is enabled, as in "Vacia" and "AmbitosSinConcesion".
    EXPECT_EQ(TipoInicial(c.permisos), c.inicial);
}

// Test names come from nombre, so each name must be unique and made only of letters, digits and
// underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Tipos, Permisos, ::testing::ValuesIn(kPermisos),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Cheques and promissory notes share the send code "C", so both resolve to the same upload address
// in strDireccionEnvio.
TEST(TiposOperacion, CarpetasYCodigosDeEnvio)
{
    EXPECT_EQ(Datos(T::Transferencias).carpeta, "Transferencias");
    EXPECT_EQ(Datos(T::Nominas).carpeta, "Nominas");
    EXPECT_EQ(Datos(T::Cheques).carpeta, "Cheques");
    EXPECT_EQ(Datos(T::Pagares).carpeta, "Pagares");
    EXPECT_EQ(Datos(T::Transferencias).codigoEnvio, "T");
    EXPECT_EQ(Datos(T::Nominas).codigoEnvio, "N");
    EXPECT_EQ(Datos(T::Cheques).codigoEnvio, "C");
    EXPECT_EQ(Datos(T::Pagares).codigoEnvio, "C");
}

TEST(TiposOperacion, ConcesionDelProductoDeUnaRemesa)
{
    // Grants of transfers and promissory notes only; every kind switch off.
    const QString permisos = QStringLiteral("0010000000000010");
    // With this string, codes 1, 2, 3 and 8 count as granted even though no kind switch is on.
    for (const char *tipo : {"1", "2", "3", "8"})
        EXPECT_TRUE(blnProductoConcedido(permisos, QString::fromLatin1(tipo))) << tipo;
    // Everything else is rejected: the unlisted codes 4 to 7, the empty string, "0", the
    // out-of-range "9" and "12", and the non-digit "a".
    for (const char *tipo : {"4", "5", "6", "7", "", "0", "9", "12", "a"})
        EXPECT_FALSE(blnProductoConcedido(permisos, QString::fromLatin1(tipo))) << tipo;
}

// ---------------------------------------------------------------- remittance lists

TEST(ListasRemesas, TodasEnOrdenDeFilaYLasNacionalesAparte)
{
    // ConstruirListas takes (kind, number) rows. todas ends every number with "~" in row order,
    // while nacionales keeps only the NACIONALES rows in that same format.
    const ListasRemesas l = ConstruirListas({{"NACIONALES", "12"}, {"NACIONALES", "15"}, {"TRANSFRONTERIZOS", "20"}});
    EXPECT_EQ(l.todas, "12~15~20~");
    EXPECT_EQ(l.nacionales, "12~15~");

    // Row order is kept rather than sorted: "7" comes first in todas because it is the first row.
    const ListasRemesas mezcla = ConstruirListas({{"ESPECIALES", "7"}, {"NACIONALES", "3"}, {"TRANSFRONTERIZOS", "5"}});
    EXPECT_EQ(mezcla.todas, "7~3~5~");
    EXPECT_EQ(mezcla.nacionales, "3~");

    // With no national rows, nacionales is empty rather than just a separator.
    const ListasRemesas soloFuera = ConstruirListas({{"TRANSFRONTERIZOS", "20"}});
    EXPECT_EQ(soloFuera.todas, "20~");
    EXPECT_EQ(soloFuera.nacionales, "");

    // Empty input gives two empty strings.
    const ListasRemesas vacia = ConstruirListas({});
    EXPECT_EQ(vacia.todas, "");
    EXPECT_EQ(vacia.nacionales, "");
}

// ---------------------------------------------------------------- result counts

TEST(Resultado, OrdenesEImporteComoLosMuestranLasCajas)
{
    // Each value serves both as an order count and as an amount in hundredths. Under Spanish
    // grouping, 175050 becomes "175.050" orders and "1.750,50". Zero shows as an empty count and
    // ",00", and amounts under one unit have no leading zero: -50 becomes "-,50".
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    const struct {
        qint64 valor;
        const char *ordenes;
        const char *importe;
    } casos[] = {
        {0, "", ",00"},
        {2, "2", ",02"},
        {50, "50", ",50"},
        {100, "100", "1,00"},
        {175050, "175.050", "1.750,50"},
        {123456789, "123.456.789", "1.234.567,89"},
        {-50, "-50", "-,50"},
        {-175050, "-175.050", "-1.750,50"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(strFormatoOrdenes(c.valor, es), QString::fromUtf8(c.ordenes)) << c.valor;
        EXPECT_EQ(strFormatoImporte(c.valor, es), QString::fromUtf8(c.importe)) << c.valor;
    }
    // The separators come from the locale passed in, not from a fixed format: the US locale gives
    // "1,234" and "1,234.50".
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(strFormatoOrdenes(1234, en), "1,234");
    EXPECT_EQ(strFormatoImporte(123450, en), "1,234.50");
}

// ---------------------------------------------------------------- dates and addresses

class ConGlobales : public ::testing::Test {
protected:
    // The fixture copies the whole global state before each test and restores it afterwards, so
    // the formats and addresses written below never reach other tests.
    void SetUp() override { mAntes = Globals::g; }
    void TearDown() override { Globals::g = mAntes; }

private:
    CGlobales mAntes;
};

TEST_F(ConGlobales, FechaDeProcesoEnElFormatoDelUsuarioConElAnoEntero)
{
    // Although the format uses lowercase "mm", it is read as the month: 5 March gives
    // "05/03/2025", and the year is always written with four digits.
    Globals::g.gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
    EXPECT_EQ(strFechaProceso(QDate(2025, 3, 5)), "05/03/2025");
    // Swapping the format to "mm/dd/yyyy" swaps the output to "03/05/2025", which shows the day
    // and month positions follow the user's format.
    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    EXPECT_EQ(strFechaProceso(QDate(2025, 3, 5)), "03/05/2025");
    EXPECT_EQ(strFechaProceso(QDate(1999, 12, 31)), "12/31/1999");
}

TEST_F(ConGlobales, DireccionDeCadaCodigoDeEnvio)
{
    // Each send code reads its own global address, so all three are set to distinct values to show
    // which one is chosen.
    Globals::g.gstrURLTransferencias = QStringLiteral("https://t.invalid/");
    Globals::g.gstrURLNominas = QStringLiteral("https://n.invalid/");
    Globals::g.gstrURLCheques = QStringLiteral("https://c.invalid/");
    EXPECT_EQ(strDireccionEnvio("T"), "https://t.invalid/");
    EXPECT_EQ(strDireccionEnvio("N"), "https://n.invalid/");
    EXPECT_EQ(strDireccionEnvio("C"), "https://c.invalid/");
    // Only the exact uppercase single codes match; lowercase, unknown, empty or combined codes
    // give an empty address.
    for (const char *otro : {"", "t", "P", "TN"})
        EXPECT_EQ(strDireccionEnvio(QString::fromLatin1(otro)), "") << otro;
}

// The path is appended to the address as "&ruta=" plus a percent-encoded path, even when the
// address already has a query. Every character that is not a letter or digit is encoded, so "."
// becomes %2E, "-" becomes %2D and "_" becomes %5F. An empty path still appends "&ruta=". Any
// address that is not http or https gives an empty page.
TEST(PaginaEnvio, LaRutaVaSiempreCodificada)
{
    const struct {
        const char *direccion;
        const char *ruta;
        const char *pagina;
    } casos[] = {
        {"https://bank.invalid/up?a=1", "/exp/a b.txt", "https://bank.invalid/up?a=1&ruta=%2Fexp%2Fa%20b%2Etxt"},
        {"http://bank.invalid/up?x", "C:\\Exp\\ACME SA_200608.txt",
         "http://bank.invalid/up?x&ruta=C%3A%5CExp%5CACME%20SA%5F200608%2Etxt"},
        // Accented letters as their Windows-1252 bytes.
        {"https://bank.invalid/up?a=1", "/exp/Año-é.txt", "https://bank.invalid/up?a=1&ruta=%2Fexp%2FA%F1o%2D%E9%2Etxt"},
        {"https://bank.invalid/up?a=1", "", "https://bank.invalid/up?a=1&ruta="},
        // Nothing is ever opened that is not a web page.
        {"", "/exp/a.txt", ""},
        {"   ", "/exp/a.txt", ""},
        {"file:///x", "/exp/a.txt", ""},
        {"ftp://bank.invalid/up", "/exp/a.txt", ""},
        {"javascript:alert(1)", "/exp/a.txt", ""},
        {"/usr/bin/x?", "/exp/a.txt", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(strPaginaEnvio(QString::fromUtf8(c.direccion), QString::fromUtf8(c.ruta)), QString::fromUtf8(c.pagina))
            << c.direccion << " " << c.ruta;
}

} // namespace
