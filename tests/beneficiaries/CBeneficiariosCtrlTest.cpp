// The account-type rule, the questions about one beneficiary and the forwarders of
// CBeneficiariosCtrl on the shared fixture.
#include "ComunBeneficiarios.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/ErrorApp.h"
#include "core/Ventanas.h"
#include "support/Dobles.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Base for the controller tests. Each test gets a new CBeneficiariosCtrl on the shared beneficiary
// data, plus helpers that read the message boxes recorded by the dialog double.
class BeneficiariosCtrl : public PruebaBeneficiarios {
protected:
    // Lists every box shown through the dialog double since it was last cleared, in the order
    // shown. Tests that expect no box check that this list is empty.
    static const QList<Dobles::MensajeMostrado> &Mostrados() { return Dobles::Dialogos().mostrados; }
    // Checks that exactly one box was shown, with the given text, the application title, an
    // exclamation icon and a single accept button. The ASSERT stops this helper before it indexes
    // an empty list.
    static void EsperarCaja(const QString &texto)
    {
        ASSERT_EQ(Mostrados().size(), 1);
        EXPECT_EQ(Mostrados()[0].texto, texto);
        EXPECT_EQ(Mostrados()[0].titulo, "Lirvane");
        EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Exclamacion);
        EXPECT_EQ(Mostrados()[0].botones, Dlg::Botones::Aceptar);
    }
    CBeneficiariosCtrl ctrl;
};

// ---------------------------------------------------------------- account type

TEST_F(BeneficiariosCtrl, TipoDeCuentaDeUnPais)
{
    // Each row gives a case name, whether Paises is emptied before the call, the code passed and
    // the type expected. For example, XX gives 0 while Paises is filled but 3 once it is empty,
    // and " ES" gives 3 with an empty table because the Spain check does not trim.
    const struct {
        const char *nombre;
        bool paisesVacia;
        const char *codigo;
        qint16 tipo;
    } casos[] = {
        {"EspanaMinusculas", false, "es", 1},
        {"EspanaConPaises", false, "ES", 1},
        {"EspanaSinPaises", true, "ES", 1},
        {"UE", false, "FR", 2},
        {"UEMinusculas", false, "fr", 2},
        {"UEConBlancoSeBuscaRecortado", false, " FR ", 2},
        {"ListadoNoUE", false, "US", 3},
        {"NoListado", false, "XX", 0},
        {"Vacio", false, "", 0},
        {"NoListadoSinPaises", true, "XX", 3},
        {"VacioSinPaises", true, "", 3},
        {"EspanaConBlancoSinPaises", true, " ES", 3},
    };
    for (const auto &c : casos) {
        // When a row empties Paises, the three countries are put back after the call, so each
        // later row sees the listed table again.
        if (c.paisesVacia)
            gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
        EXPECT_EQ(ctrl.ObtenerTipoCuenta(QString::fromLatin1(c.codigo)), c.tipo) << c.nombre;
        if (c.paisesVacia) {
            // The third argument is the EU flag the rule reads: FR with -1 gives type 2, and US
            // with 0 gives type 3.
            Pais("ES", "ESPAÑA", -1);
            Pais("FR", "FRANCIA", -1);
            Pais("US", "ESTADOS UNIDOS", 0);
        }
    }
    // No lookup may show a box, not even for unknown or blank codes.
    EXPECT_TRUE(Mostrados().isEmpty());
}

// The column is NOT NULL, but a Null read still counts as no EU flag.
TEST_F(BeneficiariosCtrl, UENuloCuentaComoNo)
{
    // Rebuilds Paises with a nullable UE column, so a NULL flag can be stored at all.
    gConexion().Execute(QStringLiteral("DROP TABLE Paises"));
    gConexion().Execute(QStringLiteral("CREATE TABLE Paises (PaisSwf TEXT PRIMARY KEY, Descripcion TEXT,"
                                       " PaisDGA TEXT, UE INTEGER)"));
    gConexion().Execute(QStringLiteral("INSERT INTO Paises VALUES ('CH', 'SUIZA', '036', NULL)"));
    EXPECT_FALSE(ctrl.blnPaisUE(QStringLiteral("CH")));
    // CH is listed but has no EU flag, so it falls into type 3.
    EXPECT_EQ(ctrl.ObtenerTipoCuenta(QStringLiteral("CH")), 3);
}

TEST_F(BeneficiariosCtrl, FalloDeLaReglaSeMuestraYDaCero)
{
    // Without Paises, any lookup that needs the table fails.
    gConexion().Execute(QStringLiteral("DROP TABLE Paises"));
    bool fallo = true;
    // ES is settled before any lookup, so the call succeeds and clears the flag that started true.
    EXPECT_EQ(ctrl.ObtenerTipoCuenta(QStringLiteral("ES"), &fallo), 1); // no lookup needed
    EXPECT_FALSE(fallo);
    EXPECT_TRUE(Mostrados().isEmpty());
    // FR needs the table, so the failure is shown in one box, the flag is set and the type is 0.
    EXPECT_EQ(ctrl.ObtenerTipoCuenta(QStringLiteral("FR"), &fallo), 0);
    EXPECT_TRUE(fallo);
    EsperarCaja(QStringLiteral("3001 no such table: Paises"));
    // blnPaisUE does not catch the error; it propagates as ErrorApp.
    EXPECT_THROW(ctrl.blnPaisUE(QStringLiteral("FR")), ErrorApp);
}

// ---------------------------------------------------------------- accounts of a kind

class TieneCuentas : public BeneficiariosCtrl {
protected:
    // Adds a visible orders window, registered by name, whose lblCuenta label is where
    // lngTieneCuentas writes the first matching account id.
    void SetUp() override
    {
        BeneficiariosCtrl::SetUp();
        ordenes = std::make_unique<QWidget>();
        ordenes->setObjectName(QStringLiteral("FrmMantenimientoOrdenes"));
        // The label is a child of the window, so resetting ordenes also deletes it; lblCuenta must
        // not be used after TearDown.
        lblCuenta = new QLabel(QStringLiteral("-"), ordenes.get());
        lblCuenta->setObjectName(QStringLiteral("lblCuenta"));
        // Without this registration there is no window to write to, and the rows that expect an id
        // in the label would see "-".
        Ventanas::Registrar("FrmMantenimientoOrdenes", ordenes.get());
        ordenes->show();
    }
    void TearDown() override
    {
        ordenes.reset();
        BeneficiariosCtrl::TearDown();
    }
    std::unique_ptr<QWidget> ordenes;
    QLabel *lblCuenta = nullptr;
};

TEST_F(TieneCuentas, CuentaYPrimeraCuentaDelTipoBuscado)
{
    // Each row gives the key, national only, all kinds, called from orders, window visibility, the
    // expected count and the expected label text.
    const struct {
        const char *nombre;
        const char *clave;
        bool nacionales, todas, desdeOrdenes, visible;
        long cuantas;
        QString enLblCuenta;
    } casos[] = {
        {"NacionalTrasUnaUE", "O'NEIL", true, false, true, true, 1, Ids(a2)},
        {"Extranjeras", "O'NEIL", false, false, true, true, 1, Ids(a1)},
        {"TodasEscribeLaPrimera", "o'neil", false, true, true, true, 2, Ids(a1)},
        {"VentanaOcultaNoRecibeNada", "O'NEIL", true, false, true, false, 1, "-"},
        {"NoDesdeOrdenesNoEscribe", "O'NEIL", true, false, false, true, 1, "-"},
        {"ClaveDesconocida", "NADIE", false, true, true, true, 0, "-"},
        {"OtroUSyES", "B2", false, false, true, true, 1, Ids(b1)},
    };
    // The label is reset to "-" before every row, so a row expecting "-" proves nothing was
    // written. A hidden window, desdeOrdenes false or an unknown key all leave it untouched, and
    // the key is matched ignoring case.
    for (const auto &c : casos) {
        lblCuenta->setText(QStringLiteral("-"));
        ordenes->setVisible(c.visible);
        EXPECT_EQ(ctrl.lngTieneCuentas(QString::fromLatin1(c.clave), c.nacionales, c.todas, c.desdeOrdenes), c.cuantas)
            << c.nombre;
        EXPECT_EQ(lblCuenta->text(), c.enLblCuenta) << c.nombre;
    }
}

TEST_F(TieneCuentas, PaisNuloEsOtroYPaisVacioNoEsNingunoConPaises)
{
    // Gives B2 one account with a Null country and one with an empty country.
    const qint64 nulo = Cuenta(idB, "SIN PAIS", QVariant(), "1", " ");
    Cuenta(idB, "PAIS VACIO", QStringLiteral(""), "1", " ");
    // b1 (US) and the Null country are foreign; the '' country is no type at all.
    EXPECT_EQ(ctrl.lngTieneCuentas(QStringLiteral("B2"), false, false), 2);
    EXPECT_EQ(ctrl.lngTieneCuentas(QStringLiteral("B2"), false, true), 3);
    // Once that account is gone, the Null-country account is the only foreign one left, so its id
    // is written to the label.
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Beneficiario WHERE IdCuenta = ?"), false, {b1});
    EXPECT_EQ(ctrl.lngTieneCuentas(QStringLiteral("B2"), false, false, true), 1);
    EXPECT_EQ(lblCuenta->text(), Ids(nulo));
    // With Paises empty, the '' account counts as foreign, just as a blank code gives type 3 in
    // the rule test. The Null account plus the '' account still make 2.
    gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
    EXPECT_EQ(ctrl.lngTieneCuentas(QStringLiteral("B2"), false, false), 2);
}

// ---------------------------------------------------------------- checks

TEST_F(BeneficiariosCtrl, ChequesYCuentasSinOrdenDeAbono)
{
    // Adds an order for B2 under a new remittance made from "6"; the TransfronterizoActivo row
    // relies on it.
    Orden(Remesa("6"), idB, 0, 1);
    const struct {
        const char *nombre;
        std::function<bool(bool *)> comprobar;
        bool respuesta;
    } casos[] = {
        {"ChequesSoloEstados3y0", [&](bool *f) { return ctrl.blnTieneCheques(QStringLiteral("O'NEIL"), f); }, false},
        {"PagareDesactivado", [&](bool *f) { return ctrl.blnTieneCheques(QStringLiteral("b2"), f); }, true},
        {"ChequesClaveDesconocida", [&](bool *f) { return ctrl.blnTieneCheques(QStringLiteral("NADIE"), f); }, false},
        {"TransfronterizoActivo", [&](bool *f) { return ctrl.blnTieneChequesTransEsp(QStringLiteral("B2"), f); }, true},
        {"SinTransfronterizos",
         [&](bool *f) { return ctrl.blnTieneChequesTransEsp(QStringLiteral("O'NEIL"), f); }, false},
        {"UnicaCuenta2EsLaEditada",
         [&](bool *f) { return ctrl.blnTieneCtasConOADaNo(QStringLiteral("B2"), QStringLiteral("123456789"), f); },
         false},
        {"SinCuentaEditada", [&](bool *f) { return ctrl.blnTieneCtasConOADaNo(QStringLiteral("B2"), QString(), f); },
         true},
        {"EditadaOtra",
         [&](bool *f) {
             return ctrl.blnTieneCtasConOADaNo(QStringLiteral("B2"), QStringLiteral("ES9100490075412110505591"), f);
         },
         true},
        {"EditadaNoGuardada",
         [&](bool *f) { return ctrl.blnTieneCtasConOADaNo(QStringLiteral("B2"), QStringLiteral("NUEVA"), f); }, true},
        {"SinCuentas2", [&](bool *f) { return ctrl.blnTieneCtasConOADaNo(QStringLiteral("O'NEIL"), QString(), f); },
         false},
    };
    // Each check runs twice. First with a flag that starts true and must be cleared on success,
    // then with nullptr, which must be accepted and give the same answer.
    for (const auto &c : casos) {
        bool fallo = true;
        EXPECT_EQ(c.comprobar(&fallo), c.respuesta) << c.nombre;
        EXPECT_FALSE(fallo) << c.nombre;
        EXPECT_EQ(c.comprobar(nullptr), c.respuesta) << c.nombre;
    }
    // None of these checks may show a box.
    EXPECT_TRUE(Mostrados().isEmpty());
}

TEST_F(BeneficiariosCtrl, FalloDeUnaComprobacionSeMuestraUnaVezYDaFalso)
{
    // Each row names the table moved aside to make its check fail, and the box text expected.
    const struct {
        const char *nombre;
        const char *tabla;
        std::function<bool(bool *)> comprobar;
        const char *caja;
    } casos[] = {
        {"Cheques", "Ordenes", [&](bool *f) { return ctrl.blnTieneCheques(QStringLiteral("B2"), f); },
         "3001 no such table: Ordenes"},
        {"TransEsp", "Remesas", [&](bool *f) { return ctrl.blnTieneChequesTransEsp(QStringLiteral("B2"), f); },
         "3001 no such table: Remesas"},
        {"CtasConOADaNo", "Cuentas_Beneficiario",
         [&](bool *f) { return ctrl.blnTieneCtasConOADaNo(QStringLiteral("B2"), QString(), f); },
         "3001 no such table: Cuentas_Beneficiario"},
    };
    for (const auto &c : casos) {
        // Renaming instead of dropping lets the table be restored, so the next row starts from the
        // full data.
        gConexion().Execute(QStringLiteral("ALTER TABLE %1 RENAME TO Apartada").arg(QString::fromLatin1(c.tabla)));
        // Clearing the recorded boxes makes EsperarCaja's single-box check apply to this call
        // alone.
        Dobles::Dialogos().Limpiar();
        // The flag starts false, so setting it is visible.
        bool fallo = false;
        EXPECT_FALSE(c.comprobar(&fallo)) << c.nombre;
        EXPECT_TRUE(fallo) << c.nombre;
        EsperarCaja(QString::fromLatin1(c.caja));
        gConexion().Execute(QStringLiteral("ALTER TABLE Apartada RENAME TO %1").arg(QString::fromLatin1(c.tabla)));
    }
}

// ---------------------------------------------------------------- forwarders

TEST_F(BeneficiariosCtrl, BorradoDeUnBeneficiarioPorSuClave)
{
    // Deletes in the order a caller removes one beneficiary: log, orders, accounts, then the
    // beneficiary row by the id strGetIdBeneficiario returns.
    EXPECT_FALSE(ctrl.lngTieneCuentas(QStringLiteral("O'NEIL"), false, true) == 0);
    EXPECT_TRUE(ctrl.blnTieneOrdenesBen(Ids(idA)));
    EXPECT_TRUE(ctrl.DeleteLogOrdenBenef(QStringLiteral("O'NEIL")));
    EXPECT_TRUE(ctrl.blnDeleteOrdenes(QStringLiteral("O'NEIL")));
    EXPECT_TRUE(ctrl.blnDeleteCuentas(QStringLiteral("O'NEIL")));
    EXPECT_TRUE(ctrl.DeleteBeneficiario(ctrl.strGetIdBeneficiario(QStringLiteral("O'NEIL"))));
    // What remains belongs to the other beneficiary: an empty log, one order and two accounts.
    EXPECT_EQ(Contar("SELECT count(*) FROM LogImportaciones"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Beneficiario"), 2);
    EXPECT_FALSE(ctrl.ExisteBeneficiario(QStringLiteral("O'NEIL")));
    // An unknown key is the id 0: nothing matches, and that is no failure.
    EXPECT_TRUE(ctrl.DeleteLogOrdenBenef(QStringLiteral("NADIE")));
    // An unknown key becomes id 0, so each delete matches nothing and still reports success. The
    // count of 1 shows nothing else was removed.
    EXPECT_TRUE(ctrl.blnDeleteOrdenes(QStringLiteral("NADIE")));
    EXPECT_TRUE(ctrl.blnDeleteCuentas(QStringLiteral("NADIE")));
    EXPECT_EQ(Contar("SELECT count(*) FROM Beneficiarios"), 1);
}

TEST_F(BeneficiariosCtrl, BorradoDeUnaCuenta)
{
    // Removes one account in the same order: its log rows, its orders, then the account.
    EXPECT_TRUE(ctrl.blnTieneOrdenesCuenta(Ids(a2)));
    EXPECT_TRUE(ctrl.DeleteLogOrdenesCuenta(Ids(a2)));
    EXPECT_TRUE(ctrl.DeleteOrdenesCuenta(Ids(a2)));
    EXPECT_TRUE(ctrl.DeleteCuenta(Ids(a2)));
    EXPECT_FALSE(ctrl.blnTieneOrdenesCuenta(Ids(a2)));
    // A deleted account is found as id 0.
    EXPECT_EQ(ctrl.GetIdCuenta(Ids(idA), QStringLiteral("ES0012345678901234567890")), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM LogImportaciones"), 2);
}

TEST_F(BeneficiariosCtrl, ConsultasYGuardadoDeLaVentana)
{
    EXPECT_TRUE(ctrl.blnExisteCuenta(QStringLiteral("123456789")));
    EXPECT_TRUE(ctrl.blnExisteCuentaBeneficiario(QStringLiteral("123456789"), QStringLiteral("B2")));
    // The second argument is the beneficiary key, not its id, so passing the id finds nothing.
    EXPECT_FALSE(ctrl.blnExisteCuentaBeneficiario(QStringLiteral("123456789"), Ids(idB))); // takes the key
    EXPECT_EQ(ctrl.GetPaisBeneficiario(Ids(idB)), "FR");
    // An unknown key gives the text "0", not an empty string.
    EXPECT_EQ(ctrl.strGetIdBeneficiario(QStringLiteral("NADIE")), "0");
    EXPECT_EQ(ctrl.strGetProvincia(QStringLiteral("28")), "Madrid");
    EXPECT_EQ(ctrl.strGetProvincia(QStringLiteral("99")), "");
    EXPECT_EQ(ctrl.strGetDescPais(QStringLiteral("fr")), "FRANCIA");
    EXPECT_EQ(ctrl.strGetDescPais(QStringLiteral("XX")), "");
    EXPECT_FALSE(ctrl.blnExisteOficinaQX(QStringLiteral("0001")));

    // An empty CodBeneficiario makes this a new row, which is then found by its key C3.
    EXPECT_EQ(ctrl.UpdateBeneficiario(Coleccion{{"CifBeneficiario", "C3"}, {"CodBeneficiario", ""}, {"Nombre", "C"},
                                                {"Plaza", "P"}, {"CP", ""}, {"Provincia", ""}, {"Localidad", ""},
                                                {"Telefono", ""}, {"Email", ""}, {"Identificacion", ""},
                                                {"Pais", "ES"}}),
              0);
    const QString id = ctrl.strGetIdBeneficiario(QStringLiteral("C3"));
    // An empty IdCuenta adds the account, which then counts as C3's one national account.
    ctrl.UpdateCuenta(Coleccion{{"IdCuenta", ""}, {"CodBeneficiario", id}, {"Cuenta", "ES0012345678901234567890"},
                                {"DirSwift", ""}, {"AbonoDirecto", "1"}, {"Pais", "ES"}});
    EXPECT_NE(ctrl.GetIdCuenta(id, QStringLiteral("ES0012345678901234567890")), 0);
    EXPECT_EQ(ctrl.lngTieneCuentas(QStringLiteral("C3"), true, false), 1);
}

} // namespace
