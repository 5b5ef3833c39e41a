// The checks before an export (CRemesasCtrl::Comprobar_Remesa_Export and the CRemesasDB
// checks it runs) and the amount re-checks after a change. Limits: cross-border 50000.00,
// payroll 3000.50.
#include "ComunRemesas.h"

#include "core/ErrorApp.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/CRemesasDB.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Dlg::Botones;
using Dlg::Icono;
using Dlg::Respuesta;

// Exact message texts, including the CRLFs and trailing spaces. %1 is the remittance description.
const char *const kGrupo = "La remesa : %1 no se puede exportar. \r\n"
                           "La suma del importe de al menos, uno de sus grupos detalles es menor o igual a 0. \r\n"
                           "Exportación cancelada. ";
const char *const kSinDocumentos = "La remesa : %1 no se puede exportar. \r\n"
                                   "No tiene ningún documento asociado. \r\n"
                                   "Exportación cancelada. ";
// The question templates are the only ones containing '¿', which the test uses to tell questions
// from notices.
const char *const kNomina = "La remesa : %1 Tiene pagos con importe superior al permitido para nóminas.\r\n"
                            " ¿Desea continuar con el proceso? ";
const char *const kTransfronterizo =
    "La remesa : %1 Tiene pagos con importe superior al permitido para pagos Transfronterizos.\r\n"
    " ¿Desea continuar con el proceso? ";
const char *const kEspecial =
    "La remesa : %1 Tiene pagos con importe inferior o igual al permitido para pagos Especiales.\r\n"
    " ¿Desea continuar con el proceso? ";

// One expected dialog. The default title carries a leading space.
struct Mensaje {
    const char *plantilla;
    const char *remesa;
    const char *titulo = " Exportación";
};

// One export check: its setup, the two '~'-terminated id lists, the answers given to questions in
// order, the expected result and the dialogs expected in order.
struct CasoExport {
    const char *nombre;
    // Remittances with explicit ids and their orders.
    void (*preparar)();
    const char *nacionales;
    const char *todas;
    std::vector<Respuesta> respuestas;
    bool esperado;
    std::vector<Mensaje> mensajes;
};

// Lets gtest print a case by its name.
void PrintTo(const CasoExport &c, std::ostream *os) { *os << c.nombre; }

class Exportar : public PruebaRemesas, public ::testing::WithParamInterface<CasoExport> {};

// Remittance id, description and product, with one beneficiary's orders (cents, state,
// due date).
struct O {
    qint64 centimos;
    // Orders default to state 1. State-2 orders do not count as documents, yet they still weigh in
    // the amount limits.
    int estado = 1;
    // Null leaves FechaVto NULL.
    const char *vto = nullptr;
};
// Each call adds a new beneficiary row, so orders of different remittances never fall in one
// beneficiary group.
void R(qint64 id, const char *desc, const char *tipo, std::initializer_list<O> ordenes)
{
    gConexion().Execute(QStringLiteral("INSERT INTO Remesas (IdRemesa, Descripcion, FEmision, IdTipoProducto)"
                                       " VALUES (?, ?, '2024-01-15', ?)"),
                        false, {id, QString::fromUtf8(desc), QString::fromUtf8(tipo)});
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES ('A1', 'Ana')"));
    // Read right after the beneficiary insert, before the order inserts change the last id.
    const qint64 ben = gConexion().UltimoId();
    for (const O &o : ordenes)
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado, FechaVto)"
                                           " VALUES (?, ?, ?, ?, ?)"),
                            false, {id, ben, o.centimos, o.estado, o.vto ? QVariant(QString::fromLatin1(o.vto)) : QVariant()});
}

TEST_P(Exportar, Caso)
{
    const CasoExport &c = GetParam();
    // Fills the database, and for one case a setting, before the answers are queued.
    c.preparar();
    // The question dialogs take the answers in order; a case lists one answer per question it
    // expects.
    for (const Respuesta r : c.respuestas)
        Dobles::Dialogos().respuestas.enqueue(r);

    EXPECT_EQ(CRemesasCtrl().Comprobar_Remesa_Export(QString::fromLatin1(c.nacionales), QStringLiteral("0049"),
                                                     QString::fromLatin1(c.todas)),
              c.esperado);

    const auto &vistos = Dobles::Dialogos().mostrados;
    // The dialog count must be exact, so an extra or missing message fails.
    ASSERT_EQ(vistos.size(), qsizetype(c.mensajes.size()));
    for (size_t i = 0; i < c.mensajes.size(); ++i) {
        SCOPED_TRACE(i);
        const QString plantilla = QString::fromUtf8(c.mensajes[i].plantilla);
        // Templates with %1 get the description. The configuration error text has no placeholder
        // and is compared as it is.
        EXPECT_EQ(vistos[i].texto, plantilla.contains(QStringLiteral("%1"))
                                       ? plantilla.arg(QString::fromUtf8(c.mensajes[i].remesa))
                                       : plantilla);
        EXPECT_EQ(vistos[i].titulo, QString::fromUtf8(c.mensajes[i].titulo));
        // Questions show the question icon with yes/no buttons; everything else shows the
        // information icon with a single accept button.
        const bool pregunta = plantilla.contains(u'¿');
        EXPECT_EQ(vistos[i].icono, pregunta ? Icono::Pregunta : Icono::Informacion);
        EXPECT_EQ(vistos[i].botones, pregunta ? Botones::SiNo : Botones::Aceptar);
    }
}

// Amounts are in cents, and a group is one beneficiary's orders. Product 8 splits groups by due
// date: 10000 on 1 April and −5000 on 1 May leave a −5000 group, which fails, while product 5 adds
// both to 5000. A total of exactly 0 (10 + 20 − 30) fails, and 1 cent passes. Payroll (4) passes
// at 300050 and asks at 300051. Cross-border (2, 6) passes at 5000000 and asks above it. Special
// (3, 7) asks at or below 5000000 and passes above it. Answering No returns false.
const CasoExport kCasosExport[] = {
    {"GrupoQueSumaCero", [] { R(1, "Pago O'Brien", "1", {{10000}, {-10000}}); }, "1~", "1~", {}, false,
     {{kGrupo, "Pago O'Brien"}}},
    {"DecimalesQueSumanCeroExacto", [] { R(1, "R1", "5", {{10}, {20}, {-30}}); }, "1~", "1~", {}, false,
     {{kGrupo, "R1"}}},
    {"GrupoPositivoPorUnCentimo", [] { R(1, "R1", "1", {{10000}, {-9999}}); }, "1~", "1~", {}, true, {}},
    {"PagaresAgrupanPorVencimiento",
     [] { R(1, "P", "8", {{10000, 1, "2024-04-01"}, {-5000, 1, "2024-05-01"}}); }, "1~", "1~", {}, false,
     {{kGrupo, "P"}}},
    {"ChequesNoAgrupanPorVencimiento",
     [] { R(1, "C", "5", {{10000, 1, "2024-04-01"}, {-5000, 1, "2024-05-01"}}); }, "1~", "1~", {}, true, {}},
    {"NacionalSoloDesactivadas", [] { R(1, "D", "1", {{100, 2}}); }, "1~", "1~", {}, false,
     {{kSinDocumentos, "D"}}},
    {"TransfronterizaSoloDesactivadas", [] { R(1, "T", "2", {{100, 2}}); }, "", "1~", {}, false,
     {{kSinDocumentos, "T"}}},
    {"NominaEnElLimite", [] { R(1, "N", "4", {{300050}}); }, "1~", "1~", {}, true, {}},
    {"NominaUnCentimoMasNo", [] { R(1, "N", "4", {{300051}}); }, "1~", "1~", {Respuesta::No}, false,
     {{kNomina, "N"}}},
    {"NominaUnCentimoMasSi", [] { R(1, "N", "4", {{300051}}); }, "1~", "1~", {Respuesta::Si}, true,
     {{kNomina, "N"}}},
    {"NominaDesactivadaPorEncimaPregunta", [] { R(1, "N", "4", {{100}, {900000, 2}}); }, "1~", "1~",
     {Respuesta::Si}, true, {{kNomina, "N"}}},
    {"TransfronterizaEnElLimite", [] { R(1, "T", "2", {{5000000}}); }, "", "1~", {}, true, {}},
    {"TransfronterizaPorEncimaNo", [] { R(1, "T", "6", {{5000001}}); }, "", "1~", {Respuesta::No}, false,
     {{kTransfronterizo, "T"}}},
    {"EspecialEnElLimitePregunta", [] { R(1, "E", "3", {{5000000}}); }, "", "1~", {Respuesta::Si}, true,
     {{kEspecial, "E"}}},
    {"EspecialPorEncimaPasa", [] { R(1, "E", "7", {{5000001}}); }, "", "1~", {}, true, {}},
    {"DesactivadaPorEncimaPregunta", [] { R(1, "T", "2", {{100}, {6000000, 2}}); }, "", "1~",
     {Respuesta::No}, false, {{kTransfronterizo, "T"}}},
    {"IdNacionalDentroDeOtro",
     [] {
         // "5~" also ends "15~5~" as text, yet 15 is not treated as national, so ids are compared
         // whole.
         R(5, "Nacional", "1", {{100}});
         // Over the cross-border limit, so the single question is about Trans.
         R(15, "Trans", "2", {{6000000}});
     },
     "5~", "15~5~", {Respuesta::Si}, true, {{kTransfronterizo, "Trans"}}},
    {"TresRemesasDosFallan",
     [] {
         // −1 alone makes a group below zero.
         R(1, "Uno", "1", {{-1}});
         R(2, "Dos", "1", {{100}});
         // Checking continues after Uno fails, so Tres still asks; the result is false.
         R(3, "Tres", "2", {{7000000}});
     },
     "1~2~", "1~2~3~", {Respuesta::No}, false, {{kGrupo, "Uno"}, {kTransfronterizo, "Tres"}}},
    {"RemesaQueNoExisteFallaSinMensaje", [] {}, "9~", "9~", {}, false, {}},
    {"AmbasListasVacias", [] { R(1, "R1", "1", {{100}}); }, "", "", {}, false, {}},
    {"LimiteQueNoEsImporte",
     [] {
         R(1, "N", "4", {{100}});
         // A limit that is not an amount shows the configuration error and fails the export.
         Globals::g.gstrValorMaximoNomina = QStringLiteral("abc");
     },
     "1~", "1~", {}, false,
     {{"El valor \"Valor Maximo Nomina\" de la configuración no es un importe válido: \"abc\".", "", "Error :"}}},
};

// Test names come from nombre, which therefore has to be a valid gtest name.
INSTANTIATE_TEST_SUITE_P(Remesas, Exportar, ::testing::ValuesIn(kCasosExport),
                         [](const auto &info) { return std::string(info.param.nombre); });

// The error box is not one of the export's messages: its own title and icon.
TEST_F(PruebaRemesas, ErrorDeUnaComprobacionSeMuestraConElTituloError)
{
    R(1, "T", "2", {{100}});
    // A setting in this grouped form is not read as an amount.
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("50.000,00");
    // Only the all-remittances list names the remittance.
    EXPECT_FALSE(CRemesasCtrl().Comprobar_Remesa_Export("", "", "1~"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, "El valor \"Valor Maximo Transfronterizo\" de la configuración no es un importe válido: "
                       "\"50.000,00\".");
    // The error box uses "Error :" as its title, not the export's title.
    EXPECT_EQ(m.titulo, "Error :");
    EXPECT_EQ(m.icono, Icono::Informacion);
}

// ---------------------------------------------------------------- re-check after a change

struct CasoCodigo {
    const char *nombre;
    void (*preparar)();
    // The code Comprobar_Remesa_Update_Importe must return.
    int codigo;
};

void PrintTo(const CasoCodigo &c, std::ostream *os) { *os << c.nombre; }

class Recomprobar : public PruebaRemesas, public ::testing::WithParamInterface<CasoCodigo> {};

TEST_P(Recomprobar, Codigo)
{
    GetParam().preparar();
    // The re-check reports only through its return code and never shows a dialog.
    EXPECT_EQ(CRemesasDB().Comprobar_Remesa_Update_Importe("1"), GetParam().codigo);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// The codes are: 1 passes; 2 for a missing remittance or any order at or below zero, including a
// negative state-2 order; 3 cross-border over the limit; 4 special at or below it; 5 a product 5
// or 8 group at or below zero; 6 payroll over the limit. Product 6 adds a beneficiary's orders
// first: 3000000 + 2000001 gives 3, and 5000000 gives 1. A zero order wins over a payroll excess.
// A product 7 group at zero gives 2, not 5. Product 5 counts only active orders.
const CasoCodigo kCasosCodigo[] = {
    {"TransferenciaNacionalPasa", [] { R(1, "R", "1", {{100}, {1}}); }, 1},
    {"RemesaQueNoExiste", [] {}, 2},
    {"OrdenACero", [] { R(1, "R", "1", {{100}, {0}}); }, 2},
    {"OrdenDesactivadaNegativaCuenta", [] { R(1, "R", "1", {{100}, {-5, 2}}); }, 2},
    {"TransfronterizaPorEncima", [] { R(1, "R", "2", {{5000001}}); }, 3},
    {"ChequeTransfronterizoAgrupaPorEncima", [] { R(1, "R", "6", {{3000000}, {2000001}}); }, 3},
    {"ChequeTransfronterizoEnElLimite", [] { R(1, "R", "6", {{3000000}, {2000000}}); }, 1},
    {"EspecialEnElLimite", [] { R(1, "R", "3", {{5000000}}); }, 4},
    {"ChequeEspecialGrupoNegativo", [] { R(1, "R", "7", {{6000000}, {-6000000}}); }, 2},
    {"NominaPorEncima", [] { R(1, "R", "4", {{300051}}); }, 6},
    {"NominaPrimeraACeroAunqueOtraExceda", [] { R(1, "R", "4", {{0}, {900000}}); }, 2},
    {"ChequeGrupoACero", [] { R(1, "R", "5", {{10000}, {-10000}}); }, 5},
    {"ChequeSoloCuentanActivas", [] { R(1, "R", "5", {{10000}, {-20000, 2}}); }, 1},
    {"PagareGrupoDeUnVencimiento", [] { R(1, "R", "8", {{10000, 1, "2024-04-01"}, {-5000, 1, "2024-05-01"}}); }, 5},
};

INSTANTIATE_TEST_SUITE_P(Remesas, Recomprobar, ::testing::ValuesIn(kCasosCodigo),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(PruebaRemesas, RecomprobarLeeUnLimiteSoloCuandoLoNecesita)
{
    // A bad cross-border limit does not affect a product 1 remittance.
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("abc");
    R(1, "R", "1", {{100}});
    // Returns 1 because this product never reads the limit.
    EXPECT_EQ(CRemesasDB().Comprobar_Remesa_Update_Importe("1"), 1);
    R(2, "T", "2", {{100}});
    try {
        // The cross-border remittance needs the limit, so the bad setting raises ErrorApp instead
        // of returning a code.
        CRemesasDB().Comprobar_Remesa_Update_Importe("2");
        FAIL() << "se esperaba un error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, "  CRemesasDB.Comprobar_Remesa_Update_Importe  ");
        EXPECT_TRUE(e.descripcion.contains("Valor Maximo Transfronterizo"));
    }
}

// ---------------------------------------------------------------- one amount edited in the grid

TEST_F(PruebaRemesas, CambioDeImporteDeUnaOrdenEnSuGrupo)
{
    // The third argument is the id that the orders below refer to.
    Remesa("Cheques", "5", 1);
    const qint64 ana = Beneficiario("Ana");
    const qint64 barra = Beneficiario("Pérez|Hijos");
    // Luis has only a state-2 order, so his group has no active order.
    const qint64 sinActivas = Beneficiario("Luis");
    Orden(1, ana, 10000);
    Orden(1, ana, -2000);
    Orden(1, barra, 10000);
    Orden(1, sinActivas, 500, 2);
    // Product 8 groups by due date.
    Remesa("Pagarés", "8", 2);
    Orden(2, ana, 10000, 1, "2024-04-01");
    Orden(2, ana, -5000, 1, "2024-05-01");

    // The method takes the beneficiary id as text.
    const QString a = QString::number(ana), b = QString::number(barra), l = QString::number(sinActivas);
    // The old and new amount of the edited order, its remittance, the beneficiary id and name, the
    // due date as dd/mm/yyyy, and whether the change is accepted.
    struct Caso {
        const char *nombre;
        qint64 anterior, nuevo;
        const char *remesa;
        QString ben;
        const char *nombreBen, *vto;
        bool esperado;
    } casos[] = {
        {"el grupo sigue positivo", 10000, 3000, "1", a, "Ana", "", true},
        {"el grupo queda en cero", 10000, 2000, "1", a, "Ana", "", false},
        {"importe anterior negativo", -2000, -9999, "1", a, "Ana", "", true},
        {"importe anterior negativo, grupo a cero", -2000, -10000, "1", a, "Ana", "", false},
        {"nombre con barra, recortado", 10000, 0, "1", b, " Pérez|Hijos ", "", false},
        {"sin activas: negativo", 500, -1, "1", l, "Luis", "", false},
        {"sin activas: cero", 500, 0, "1", l, "Luis", "", true},
        {"otro nombre no es el grupo", 10000, 0, "1", a, "Otra", "", true},
        {"por vencimiento: sigue negativo", -5000, -4000, "2", a, "Ana", "01/05/2024", false},
        {"por vencimiento: pasa a positivo", -5000, 10, "2", a, "Ana", "01/05/2024", true},
    };
    // Ana's active group in remittance 1 totals 10000 − 2000 = 8000, and the outcomes follow total
    // − old + new. So 8000 − 10000 + 3000 = 1000 passes, a new 2000 gives 0 and fails, and −2000
    // to −9999 leaves 1, which passes. The name is trimmed and may contain '|'. With no active
    // order in the group, −1 fails and 0 passes, whatever the old 500. The 1 May pagaré group
    // alone is −5000, so −4000 fails and 10 passes.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(CRemesasDB().Comprobar_Update_Importe_Mant(c.anterior, c.nuevo, QString::fromLatin1(c.remesa), c.ben,
                                                           QString::fromUtf8(c.nombreBen), QString::fromLatin1(c.vto)),
                  c.esperado);
    }
}

} // namespace
