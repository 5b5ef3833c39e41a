// The screen fillers of CBeneficiariosCtrl on a small window that offers the named
// controls and records every write of its boxes, in order.
#include "ComunBeneficiarios.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/ErrorApp.h"
#include "platform/vaSpread.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The window's object name is the one the controller tests. Its lowercase variant is still
// recognised, as the lock test shows.
class VentanaPrueba : public QWidget {
public:
    explicit VentanaPrueba(const char *nombre)
    {
        setObjectName(QString::fromLatin1(nombre));
        for (const char *n : {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad",
                              "txtTelefono", "txtEmail", "txtIdentificacion", "txtCodPaisBenef", "txtCodPais",
                              "txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDescCuenta", "txtDirSwift"}) {
            // Each box starts as "?", so any write, even of an empty string, changes the text and
            // is recorded.
            auto *caja = new QLineEdit(QStringLiteral("?"), this);
            caja->setObjectName(QString::fromLatin1(n));
            const QString nombreCaja = caja->objectName();
            // The box name is captured by value because the loop variable does not outlive the
            // constructor.
            connect(caja, &QLineEdit::textChanged, this,
                    [this, nombreCaja](const QString &t) { escrituras << nombreCaja + u'=' + t; });
        }
        // These labels hold the chosen beneficiary key, identifier and account id that the
        // controller reads. They start empty.
        for (const char *n : {"lblCodBen", "lblCifBenef", "lblCuenta"})
            Etiqueta(n, QString());
        // The pointer is kept because the tests check whether the controller changes this caption
        // to "Cuenta".
        lblEntidad = Etiqueta("lblEntidad", QStringLiteral("Entidad"));
        optSi = new QRadioButton(this);
        optSi->setObjectName(QStringLiteral("optSi"));
        optNo = new QRadioButton(this);
        optNo->setObjectName(QStringLiteral("optNo"));
        cmdSelPais = new QPushButton(this);
        cmdSelPais->setObjectName(QStringLiteral("cmdSelPais"));
        sprBeneficiarios = new vaSpread(this);
        sprBeneficiarios->setObjectName(QStringLiteral("sprBeneficiarios"));
        // Four columns for key, name, address and id; the accounts grid has two, for the formatted
        // account and its id.
        sprBeneficiarios->SetMaxCols(4);
        sprCuentas = new vaSpread(this);
        sprCuentas->setObjectName(QStringLiteral("sprCuentas"));
        sprCuentas->SetMaxCols(2);
    }

    void Fijar(const char *etiqueta, const QString &texto)
    {
        // findChild gives null for a name the constructor did not create, so only those label
        // names may be passed.
        findChild<QLabel *>(QString::fromLatin1(etiqueta))->setText(texto);
    }
    QLineEdit *Caja(const char *nombre) const { return findChild<QLineEdit *>(QString::fromLatin1(nombre)); }

    // Rows of a grid as "col1|col2|...".
    static QStringList Filas(const vaSpread *g)
    {
        QStringList filas;
        // Rows and columns are 1-based and read up to the grid's current size. A grid emptied by
        // the controller therefore gives an empty list.
        for (int r = 1; r <= g->MaxRows(); ++r) {
            QStringList celdas;
            for (int c = 1; c <= g->MaxCols(); ++c)
                celdas << g->GetText(c, r);
            filas << celdas.join(u'|');
        }
        return filas;
    }

    QStringList escrituras;
    QLabel *lblEntidad;
    QRadioButton *optSi, *optNo;
    QPushButton *cmdSelPais;
    vaSpread *sprBeneficiarios, *sprCuentas;

private:
    QLabel *Etiqueta(const char *nombre, const QString &texto)
    {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    }
};

class Rellenos : public PruebaBeneficiarios {
protected:
    CBeneficiariosCtrl ctrl;
};

// ---------------------------------------------------------------- beneficiary

TEST_F(Rellenos, ListaDeBeneficiarios)
{
    VentanaPrueba v("FrmMtoBeneficiarios");
    // The grid is given five rows but the result has three, so the fill sets the row count itself.
    v.sprBeneficiarios->SetMaxRows(5);
    Beneficiario("12345678Z", QStringLiteral("NIF"), QString(), "ES");
    // A NULL address comes back as an empty cell.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Plaza = NULL WHERE CifBeneficiario = 'B2'"));
    ctrl.GetBeneficiarios(v.sprBeneficiarios);
    EXPECT_EQ(VentanaPrueba::Filas(v.sprBeneficiarios),
              QStringList({"O'NEIL|ANA O'NEIL|C/ MAYOR 1|" + Ids(idA), "B2|BETA SARL||" + Ids(idB),
                           "12345678Z|NIF||" + Ids(idB + 1)}));
    // With the second argument true, only the 12345678Z row remains.
    ctrl.GetBeneficiarios(v.sprBeneficiarios, true);
    EXPECT_EQ(VentanaPrueba::Filas(v.sprBeneficiarios), QStringList({"12345678Z|NIF||" + Ids(idB + 1)}));
}

TEST_F(Rellenos, BeneficiarioElegidoEnOrdenConVaciosYTelefonoRecortado)
{
    // The padded phone is written trimmed to "912 34". The one-blank locality is written
    // unchanged.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Telefono = ' 912 34 ', CodPostal = '28001',"
                                       " Localidad = ' ', Identificacion = 'X1' WHERE IdBeneficiario = ?"),
                        false, {idA});
    VentanaPrueba v("FrmMantenimientoOrdenes");
    v.Fijar("lblCodBen", Ids(idA));
    // The lowercase key still selects O'NEIL, so the lookup ignores case and the apostrophe does
    // not break it. The expected list also fixes the order of the writes.
    v.Fijar("lblCifBenef", QStringLiteral("o'neil"));
    ctrl.GetDatosBeneficiarioElegido(&v);
    EXPECT_EQ(v.escrituras, QStringList({"txtCodBen=O'NEIL", "txtNombre=ANA O'NEIL", "txtPlaza=C/ MAYOR 1",
                                         "txtCP=28001", "txtProvincia=", "txtLocalidad= ", "txtTelefono=912 34",
                                         "txtEmail=", "txtIdentificacion=X1", "txtCodPaisBenef=ES"}));
}

TEST_F(Rellenos, ProvinciaDeUnBlancoSeEscribeVacia)
{
    // Unlike the locality, a province of one blank is written as empty.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Provincia = ' ' WHERE IdBeneficiario = ?"), false,
                        {idB});
    VentanaPrueba v("FrmMtoBeneficiarios");
    v.Fijar("lblCodBen", Ids(idB));
    v.Fijar("lblCifBenef", QStringLiteral("B2"));
    ctrl.GetDatosBeneficiarioElegido(&v);
    EXPECT_TRUE(v.escrituras.contains(QStringLiteral("txtProvincia=")));
    EXPECT_EQ(v.Caja("txtProvincia")->text(), "");
}

TEST_F(Rellenos, BeneficiarioSinElegirODesconocidoNoEscribeNada)
{
    const struct {
        const char *nombre;
        QString codBen, cif;
    } casos[] = {{"CodBenEnBlanco", QStringLiteral("  "), QStringLiteral("B2")},
                 {"ClaveVacia", Ids(idB), QString()},
                 {"ClaveNoGuardada", Ids(idB), QStringLiteral("NUEVO")}};
    // Blank code, empty key and unknown key each leave every box as "?".
    for (const auto &c : casos) {
        VentanaPrueba v("FrmMantenimientoOrdenes");
        v.Fijar("lblCodBen", c.codBen);
        v.Fijar("lblCifBenef", c.cif);
        ctrl.GetDatosBeneficiarioElegido(&v);
        EXPECT_TRUE(v.escrituras.isEmpty()) << c.nombre;
    }
}

// ---------------------------------------------------------------- account list

TEST_F(Rellenos, CuentasDelTipoBuscado)
{
    // Adds to idB an account with a blank country and one with an unlisted country.
    Cuenta(idB, "EN BLANCO", QStringLiteral(" "), "1", " ");
    Cuenta(idB, "NO LISTADO", QStringLiteral("XX"), "1", " ");
    const struct {
        const char *nombre;
        qint64 benef;
        bool nacionales, todas;
        QStringList filas;
    } casos[] = {
        {"Todas", idA, false, true,
         {"FR76·3000·6000·0112·3456·7890·189|" + Ids(a1), "ES00·1234·5678·9012·3456·7890|" + Ids(a2)}},
        {"Nacionales", idA, true, false, {"ES00·1234·5678·9012·3456·7890|" + Ids(a2)}},
        {"PaisEnBlancoEsOtro", idB, false, false,
         {"1234·5678·9|" + Ids(b1), "EN B·LANC·O|" + Ids(b2 + 1)}},
        {"NacionalesSinPaisEnBlanco", idB, true, false, {"ES91·0049·0075·4121·1050·5591|" + Ids(b2)}},
        {"SinCuentas", 999, false, true, {}},
    };
    for (const auto &c : casos) {
        VentanaPrueba v("FrmMtoBeneficiarios");
        v.sprCuentas->SetMaxRows(3);
        ctrl.GetCuentasBeneficiario(v.sprCuentas, Ids(c.benef), c.nacionales, c.todas);
        EXPECT_EQ(VentanaPrueba::Filas(v.sprCuentas), c.filas) << c.nombre;
    }
}

TEST_F(Rellenos, IdVacioDejaLaListaComoEstaba)
{
    VentanaPrueba v("FrmMtoBeneficiarios");
    v.sprCuentas->SetMaxRows(1);
    v.sprCuentas->SetText(1, 1, QStringLiteral("ANTES"));
    // An empty id leaves the grid's earlier contents in place.
    ctrl.GetCuentasBeneficiario(v.sprCuentas, QString(), false, true);
    EXPECT_EQ(VentanaPrueba::Filas(v.sprCuentas), QStringList({"ANTES|"}));
}

// ---------------------------------------------------------------- chosen account

TEST_F(Rellenos, CuentaNacionalSeParteEnSusCajas)
{
    VentanaPrueba v("FrmMantenimientoOrdenes");
    v.Fijar("lblCodBen", Ids(idA));
    v.Fijar("lblCuenta", Ids(a2));
    ctrl.GetDatosCuentaElegida(&v);
    // ES00 1234 5678 9012 3456 7890 splits into entity 1234, office 5678, control 90 and number
    // 1234567890. The number is written before the control.
    EXPECT_EQ(v.escrituras, QStringList({"txtCodPais=ES", "txtEntidad=1234", "txtOficina=5678",
                                         "txtCuenta=1234567890", "txtDC=90", "txtDirSwift= "}));
    EXPECT_TRUE(v.optSi->isChecked());
    EXPECT_FALSE(v.optNo->isChecked());
    // The account has orders, but only the beneficiary window locks its country.
    EXPECT_TRUE(v.Caja("txtCodPais")->isEnabled());
    EXPECT_TRUE(v.cmdSelPais->isEnabled());
    EXPECT_EQ(v.lblEntidad->text(), "Entidad");
}

TEST_F(Rellenos, PaisBloqueadoSoloParaUnaCuentaNacionalConOrdenesEnLaVentanaDeBeneficiarios)
{
    // Gives the EU account orders too, so UEConOrdenes shows that orders alone do not lock the
    // country.
    Orden(r1, idA, a1, 1);
    const struct {
        const char *nombre;
        const char *ventana;
        qint64 cuenta;
        bool bloqueado;
    } casos[] = {{"NacionalConOrdenes", "FrmMtoBeneficiarios", a2, true},
                 {"NacionalConOrdenesNombreEnMinusculas", "frmMtoBeneficiarios", a2, true},
                 {"UEConOrdenes", "FrmMtoBeneficiarios", a1, false},
                 {"NacionalSinOrdenes", "FrmMtoBeneficiarios", b2 + 1, false},
                 {"NacionalEnLaVentanaDeOrdenes", "FrmMantenimientoOrdenes", a2, false}};
    Cuenta(idA, "ES7700001111222233334444", "ES", "2", " ");
    for (const auto &c : casos) {
        VentanaPrueba v(c.ventana);
        v.Fijar("lblCodBen", Ids(idA));
        v.Fijar("lblCuenta", Ids(c.cuenta));
        ctrl.GetDatosCuentaElegida(&v);
        EXPECT_EQ(v.Caja("txtCodPais")->isEnabled(), !c.bloqueado) << c.nombre;
        EXPECT_EQ(v.cmdSelPais->isEnabled(), !c.bloqueado) << c.nombre;
    }
}

TEST_F(Rellenos, CuentasExtranjerasYSinTipo)
{
    // A NULL country and Swift are written empty, and the account counts as foreign, so the
    // caption becomes "Cuenta".
    const qint64 nula = Cuenta(idB, "SIN PAIS", QVariant(), "1", QVariant());
    const qint64 xx = Cuenta(idB, "NO LISTADO", QStringLiteral("XX"), "1", " ");
    // The FR account with NULL text writes empty text. The expected writes leave txtCodPais
    // untouched.
    const qint64 sinTexto = Cuenta(idA, "", "FR", "1", "B");
    gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET Cuenta = NULL WHERE IdCuenta = ?"), false,
                        {sinTexto});
    const struct {
        const char *nombre;
        qint64 cuenta;
        QStringList escrituras;
        const char *lblEntidad;
    } casos[] = {
        {"OtroPais", b1, {"txtCodPais=US", "txtDescCuenta=123456789", "txtDirSwift=CHASUS33"}, "Cuenta"},
        {"UE", a1, {"txtCodPais=FR", "txtDescCuenta=FR7630006000011234567890189", "txtDirSwift=BNPAFRPP"}, "Entidad"},
        {"PaisNuloEsOtro", nula, {"txtCodPais=", "txtDescCuenta=SIN PAIS", "txtDirSwift="}, "Cuenta"},
        {"UESinTexto", sinTexto, {"txtDescCuenta=", "txtDirSwift=B"}, "Entidad"},
        {"PaisNoListadoNoEscribe", xx, {}, "Entidad"},
        {"IdDesconocido", 999, {}, "Entidad"},
    };
    for (const auto &c : casos) {
        VentanaPrueba v("FrmMtoBeneficiarios");
        v.Fijar("lblCodBen", Ids(idB));
        v.Fijar("lblCuenta", Ids(c.cuenta));
        ctrl.GetDatosCuentaElegida(&v);
        EXPECT_EQ(v.escrituras, c.escrituras) << c.nombre;
        EXPECT_EQ(v.lblEntidad->text(), c.lblEntidad) << c.nombre;
        EXPECT_FALSE(v.optSi->isChecked() || v.optNo->isChecked()) << c.nombre; // options are national only
    }
}

TEST_F(Rellenos, CuentaNacionalSinTextoOCorta)
{
    const qint64 nula = Cuenta(idA, "", "ES", "2", " ");
    gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET Cuenta = NULL WHERE IdCuenta = ?"), false,
                        {nula});
    VentanaPrueba v("FrmMantenimientoOrdenes");
    v.Fijar("lblCuenta", Ids(nula));
    ctrl.GetDatosCuentaElegida(&v);
    // A national account with NULL text empties its four boxes and checks No.
    EXPECT_EQ(v.escrituras,
              QStringList({"txtEntidad=", "txtOficina=", "txtDC=", "txtCuenta=", "txtDirSwift= "}));
    EXPECT_TRUE(v.optNo->isChecked());

    const qint64 corta = Cuenta(idA, "ES", "ES", "1", " ");
    VentanaPrueba w("FrmMantenimientoOrdenes");
    // The id is padded with blanks and still found. The two-character text cannot be split, so
    // ErrorApp 5 is raised before any box is written.
    w.Fijar("lblCuenta", QStringLiteral(" %1 ").arg(corta));
    try {
        ctrl.GetDatosCuentaElegida(&w);
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 5);
    }
    EXPECT_TRUE(w.escrituras.isEmpty());
}

TEST_F(Rellenos, SinCuentaElegidaNoEscribeNada)
{
    VentanaPrueba v("FrmMtoBeneficiarios");
    // A blank account id writes nothing.
    v.Fijar("lblCuenta", QStringLiteral("  "));
    ctrl.GetDatosCuentaElegida(&v);
    EXPECT_TRUE(v.escrituras.isEmpty());
}

// A window that lacks a control of the contract fails as a late-bound call would.
TEST_F(Rellenos, VentanaSinElControlEsUnError)
{
    // A bare QWidget offers none of the named controls.
    QWidget v;
    try {
        ctrl.GetDatosCuentaElegida(&v);
        FAIL();
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 438);
    }
}

} // namespace
