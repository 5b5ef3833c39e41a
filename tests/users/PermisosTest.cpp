// The permission string: which position each test reads, the product types, and how
// the user dialog and the tree personalisation rewrite it.
#include "users/Permisos.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>
#include <tuple>

namespace {

using namespace Permisos;

// A string with "1" at the given position (from 1) only, and its opposite.
QString Solo(int posicion)
{
    // Permission strings are sixteen characters long and positions count from 1, hence posicion -
    // 1.
    QString s(16, u'0');
    s[posicion - 1] = u'1';
    return s;
}
QString TodoMenos(int posicion)
{
    QString s(16, u'1');
    s[posicion - 1] = u'0';
    return s;
}

// ---------------------------------------------------------------------------
// blnTienePermiso reads exactly one position
// ---------------------------------------------------------------------------

struct CasoPosicion {
    const char *nombre;
    QString producto;
    QString ambito;
    // When true, only the product's grant position is read and the ambito is ignored, as
    // ConcedidoIgnoraElAmbito shows.
    bool soloProducto;
    int posicion;
};
void PrintTo(const CasoPosicion &c, std::ostream *os) { *os << c.nombre; }

// The layout these cases fix: Transferencias has its grant at 3 and scopes at 4 to 6, Nominas 7
// and 8, Cheques 11 and 12 to 14, Pagares 15 and 16. Transfronterizos and Especiales are also
// recognised inside a longer uppercase text.
const CasoPosicion kPosiciones[] = {
    {"TransferenciasConcedido", kTransferencias, QString(), true, 3},
    {"TransferenciasNacionales", kTransferencias, kNacionales, false, 4},
    {"TransferenciasTransfronterizos", kTransferencias, kTransfronterizos, false, 5},
    {"TransferenciasEspeciales", kTransferencias, kEspeciales, false, 6},
    {"NominasConcedido", kNominas, QString(), true, 7},
    {"NominasNacionales", kNominas, kNacionales, false, 8},
    {"ChequesConcedido", kCheques, QString(), true, 11},
    {"ChequesNacionales", kCheques, kNacionales, false, 12},
    {"ChequesTransfronterizos", kCheques, kTransfronterizos, false, 13},
    {"ChequesEspeciales", kCheques, kEspeciales, false, 14},
    {"PagaresConcedido", kPagares, QString(), true, 15},
    {"PagaresNacionales", kPagares, kNacionales, false, 16},
    {"ConcedidoIgnoraElAmbito", kCheques, kEspeciales, true, 11},
    {"TransfronterizosDentroDeOtroTexto", kCheques, QStringLiteral("CHEQUES TRANSFRONTERIZOS"), false, 13},
    {"EspecialesDentroDeOtroTexto", kTransferencias, QStringLiteral("ESPECIALES (SEPA)"), false, 6},
};

class TienePermiso : public ::testing::TestWithParam<CasoPosicion> {};

TEST_P(TienePermiso, LeeSoloSuPosicion)
{
    const CasoPosicion &c = GetParam();
    // Setting only that position is enough and clearing only that position is enough, so exactly
    // one position decides the answer.
    EXPECT_TRUE(Tools::blnTienePermiso(Solo(c.posicion), c.producto, c.ambito, c.soloProducto));
    EXPECT_FALSE(Tools::blnTienePermiso(TodoMenos(c.posicion), c.producto, c.ambito, c.soloProducto));
}
INSTANTIATE_TEST_SUITE_P(Casos, TienePermiso, ::testing::ValuesIn(kPosiciones),
                         [](const auto &i) { return std::string(i.param.nombre); });

struct CasoNunca {
    const char *nombre;
    QString producto;
    QString ambito;
    bool soloProducto;
};
void PrintTo(const CasoNunca &c, std::ostream *os) { *os << c.nombre; }

// With every position set, these still fail. Nominas and Pagares have no cross-border or special
// scope, the ambito is compared with case and NACIONALES must not be embedded in other text, and
// product names must match exactly, accent and case included.
const CasoNunca kNunca[] = {
    {"NominasTransfronterizos", kNominas, kTransfronterizos, false},
    {"NominasEspeciales", kNominas, kEspeciales, false},
    {"PagaresTransfronterizos", kPagares, kTransfronterizos, false},
    {"PagaresEspeciales", kPagares, kEspeciales, false},
    {"AmbitoEnMinusculas", kTransferencias, QStringLiteral("especiales"), false},
    {"NacionalesNoBastaContenerlo", kCheques, QStringLiteral("CHEQUES NACIONALES"), false},
    {"AmbitoDesconocido", kCheques, QStringLiteral("OTROS"), false},
    {"ProductoSinAcento", QStringLiteral("Nominas"), QString(), true},
    {"ProductoEnMayusculas", QStringLiteral("CHEQUES"), QString(), true},
    {"ProductoDesconocidoAmbito", QStringLiteral("Recibos"), kNacionales, false},
};

class SinPermiso : public ::testing::TestWithParam<CasoNunca> {};

TEST_P(SinPermiso, AunqueTodoSeaUno)
{
    const CasoNunca &c = GetParam();
    EXPECT_FALSE(Tools::blnTienePermiso(QString(16, u'1'), c.producto, c.ambito, c.soloProducto));
}
INSTANTIATE_TEST_SUITE_P(Casos, SinPermiso, ::testing::ValuesIn(kNunca),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(TienePermiso, CadenaCortaNoTieneLoQueFalta)
{
    // Positions past the end of a short string count as not granted: "001" grants Transferencias
    // at position 3 but has no position 4, and an empty string grants nothing.
    EXPECT_TRUE(Tools::blnTienePermiso(QStringLiteral("001"), kTransferencias, QString(), true));
    EXPECT_FALSE(Tools::blnTienePermiso(QStringLiteral("001"), kTransferencias, kNacionales, false));
    EXPECT_FALSE(Tools::blnTienePermiso(QString(), kTransferencias, QString(), true));
}

// ---------------------------------------------------------------------------
// Product types
// ---------------------------------------------------------------------------

struct CasoTipo {
    const char *nombre;
    QString permisos;
    // A type passes only when both its product's grant position and its scope position are "1".
    const char *permitidos; // the types "1" to "8" that pass
};
void PrintTo(const CasoTipo &c, std::ostream *os) { *os << c.nombre; }

// Worked example for Importacion "0011110000111111": positions 3 to 6 give types 1, 2 and 3;
// positions 7 and 8 are clear, so type 4 fails; 11 to 14 give 5, 6 and 7; 15 and 16 give 8.
// SinConcederTransferencias has scopes 4 to 6 set but no grant at 3, so none pass.
const CasoTipo kTipos[] = {
    {"Importacion", kPermisosImportacion, "1235678"},
    {"Todo", QString(16, u'1'), "12345678"},
    {"Nada", QString(16, u'0'), ""},
    {"Vacia", QString(), ""},
    {"SinConcederTransferencias", QStringLiteral("0001110000000000"), ""},
    {"SoloNominas", QStringLiteral("0000001100000000"), "4"},
    {"ChequesSinEspeciales", QStringLiteral("0000000000111000"), "56"},
    {"PagaresSinAmbito", QStringLiteral("0000000000000010"), ""},
    {"TransferenciasTransfronterizos", QStringLiteral("0010100000000000"), "2"},
};

class PermisoTipo : public ::testing::TestWithParam<CasoTipo> {};

TEST_P(PermisoTipo, NecesitaConcesionYAmbito)
{
    const CasoTipo &c = GetParam();
    // Each type from "1" to "8" is expected to pass exactly when its digit appears in permitidos.
    for (char t = '1'; t <= '8'; ++t)
        EXPECT_EQ(blnPermisoTipo(c.permisos, QString(QChar::fromLatin1(t))), std::strchr(c.permitidos, t) != nullptr)
            << "type " << t;
}
INSTANTIATE_TEST_SUITE_P(Casos, PermisoTipo, ::testing::ValuesIn(kTipos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(PermisoTipo, TipoVacioODesconocidoSeRechaza)
{
    // Type text is not trimmed or parsed as a number: "1 " and "10" are refused like "9" or "a".
    const QString todo(16, u'1');
    EXPECT_FALSE(blnPermisoTipo(todo, QString()));
    // Refused although the string allows everything: no permission covers a type "9".
    for (const char *t : {"9", "0", "10", "1 ", "a"})
        EXPECT_FALSE(blnPermisoTipo(todo, QString::fromLatin1(t))) << t;
}

TEST(PermisoTipo, CadaTipoSuProductoYAmbito)
{
    // The fixed table mapping each type to its product and scope; "9" has no entry.
    const std::pair<const char *, ProductoAmbito> esperados[] = {
        {"1", {kTransferencias, kNacionales}}, {"2", {kTransferencias, kTransfronterizos}},
        {"3", {kTransferencias, kEspeciales}}, {"4", {kNominas, kNacionales}},
        {"5", {kCheques, kNacionales}},        {"6", {kCheques, kTransfronterizos}},
        {"7", {kCheques, kEspeciales}},        {"8", {kPagares, kNacionales}},
    };
    for (const auto &[tipo, pa] : esperados) {
        const auto r = ProductoDeTipo(QString::fromLatin1(tipo));
        ASSERT_TRUE(r.has_value()) << tipo;
        EXPECT_EQ(r->producto, pa.producto) << tipo;
        EXPECT_EQ(r->ambito, pa.ambito) << tipo;
    }
    EXPECT_FALSE(ProductoDeTipo(QStringLiteral("9")).has_value());
}

// ---------------------------------------------------------------------------
// Writers
// ---------------------------------------------------------------------------

struct CasoNuevo {
    const char *nombre;
    // Flags in the order Transferencias, Nominas, Cheques, Pagares, as kNuevos shows.
    Productos productos;
    const char *esperado;
};
void PrintTo(const CasoNuevo &c, std::ostream *os) { *os << c.nombre; }

// A new user gets whole groups: Transferencias sets positions 3 to 6, Nominas 7 to 10, Cheques 11
// to 14 and Pagares 15 and 16. Positions 1 and 2 stay "0".
const CasoNuevo kNuevos[] = {
    {"MarcasInicialesDelDialogo", {true, false, true, true}, "0011110000111111"},
    {"Todos", {true, true, true, true}, "0011111111111111"},
    {"Ninguno", {false, false, false, false}, "0000000000000000"},
    {"SoloNominas", {false, true, false, false}, "0000001111000000"},
    {"SoloPagares", {false, false, false, true}, "0000000000000011"},
};

class PermisosNuevoUsuario : public ::testing::TestWithParam<CasoNuevo> {};

TEST_P(PermisosNuevoUsuario, GruposEnteros)
{
    EXPECT_EQ(strPermisosNuevoUsuario(GetParam().productos), QString::fromLatin1(GetParam().esperado));
}
INSTANTIATE_TEST_SUITE_P(Casos, PermisosNuevoUsuario, ::testing::ValuesIn(kNuevos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(PermisosImportacion, EsLaDeLasMarcasIniciales)
{
    // The import permissions are exactly those of the dialog's initial marks: Transferencias,
    // Cheques and Pagares on, Nominas off.
    EXPECT_EQ(kPermisosImportacion, QStringLiteral("0011110000111111"));
    EXPECT_EQ(kPermisosImportacion, strPermisosNuevoUsuario({true, false, true, true}));
}

struct CasoExistente {
    const char *nombre;
    const char *antes;
    Productos productos;
    const char *despues;
};
void PrintTo(const CasoExistente &c, std::ostream *os) { *os << c.nombre; }

const Productos kTodos{true, true, true, true};

// Removing a product clears only its grant position (Cheques: 11) and keeps its scopes. Granting a
// product whose grant was "0" sets its whole group again; a product already granted keeps its
// scopes. A string starting "11" is left unchanged, while one starting "10" is rewritten with
// position 1 kept. A short string is padded to sixteen characters.
const CasoExistente kExistentes[] = {
    {"NadaCambia", "0011111111111111", kTodos, "0011111111111111"},
    {"QuitarChequesSoloSuConcesion", "0011111111111111", {true, true, false, true}, "0011111111011111"},
    {"VolverAConcederRestauraTodo", "0011111111010111", kTodos, "0011111111111111"},
    {"ConcedidoConservaAmbitos", "0011111111110111", kTodos, "0011111111110111"},
    {"ConcederNominasPone7a10", "0011110000111111", kTodos, "0011111111111111"},
    {"QuitarTodoConservaAmbitos", "0011111111111111", {false, false, false, false}, "0001110111011101"},
    {"ConcederPagares", "0011110000111100", kTodos, "0011111111111111"},
    {"AdministradorNoSeToca", "1100000000000000", kTodos, "1100000000000000"},
    {"AdminDePosicion1SiSeEscribe", "1000000000000000", {true, false, false, false}, "1011110000000000"},
    {"CadenaCortaSeCompleta", "", {true, false, false, false}, "0011110000000000"},
};

class PermisosUsuarioExistente : public ::testing::TestWithParam<CasoExistente> {};

TEST_P(PermisosUsuarioExistente, ProductoAProducto)
{
    const CasoExistente &c = GetParam();
    EXPECT_EQ(strPermisosUsuarioExistente(QString::fromLatin1(c.antes), c.productos),
              QString::fromLatin1(c.despues));
}
INSTANTIATE_TEST_SUITE_P(Casos, PermisosUsuarioExistente, ::testing::ValuesIn(kExistentes),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(PermisosUsuarioExistente, QuitarYVolverADarCheques)
{
    // Removing Cheques clears position 11; hiding its cross-border scope clears 13, giving
    // "0011111111010111". Granting Cheques again sets both back to "1".
    QString p = QStringLiteral("0011111111111111");
    p = strPermisosUsuarioExistente(p, {true, true, false, true});
    EXPECT_EQ(p, QStringLiteral("0011111111011111"));
    p = strPermisosUsuarioExistente(p, kTodos);
    EXPECT_EQ(p, QStringLiteral("0011111111111111"));
    // Meanwhile the user hid the cross-border cheques: a new grant shows them again.
    p = strPermisosUsuarioExistente(p, {true, true, false, true});
    p = strFijarAmbito(p, kCheques, kTransfronterizos, false);
    EXPECT_EQ(p, QStringLiteral("0011111111010111"));
    p = strPermisosUsuarioExistente(p, kTodos);
    EXPECT_EQ(p, QStringLiteral("0011111111111111"));
}

TEST(FijarAmbito, SoloLasOchoPosicionesDeAmbito)
{
    const QString cero(16, u'0');
    const std::tuple<QString, QString, int> casos[] = {
        {kTransferencias, kNacionales, 4}, {kTransferencias, kTransfronterizos, 5},
        {kTransferencias, kEspeciales, 6}, {kNominas, kNacionales, 8},
        {kCheques, kNacionales, 12},       {kCheques, kTransfronterizos, 13},
        {kCheques, kEspeciales, 14},       {kPagares, kNacionales, 16},
    };
    for (const auto &[producto, ambito, posicion] : casos) {
        // Only the eight scope positions (4, 5, 6, 8, 12, 13, 14 and 16) can be set or cleared
        // this way, and each call changes just the one position it targets.
        EXPECT_EQ(strFijarAmbito(cero, producto, ambito, true), Solo(posicion)) << posicion;
        EXPECT_EQ(strFijarAmbito(QString(16, u'1'), producto, ambito, false), TodoMenos(posicion)) << posicion;
    }
    // A kind the product does not have changes nothing.
    EXPECT_EQ(strFijarAmbito(cero, kNominas, kTransfronterizos, true), cero);
    // An unknown product, like a scope the product does not have, leaves the string unchanged.
    EXPECT_EQ(strFijarAmbito(cero, QStringLiteral("Recibos"), kNacionales, true), cero);
}

} // namespace
