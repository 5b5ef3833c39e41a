// The ordering-party window's checks, saves, deletes and loads, against a window double
// and a fresh database.
#include "support/BaseDatosPrueba.h"
#include "ComunOrdenantes.h"
#include "support/Dobles.h"
#include "VentanasDoble.h"

#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/cConexion.h"
#include "reference/COficinasQXDB.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/COrdenantesDB.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

// 20-digit accounts with their right control digits.
const QString kA = QStringLiteral("00491500010512345678");
const QString kB = QStringLiteral("21000418450200051332");
// Accounts of the bank's own entity: type 200 at office 0001; type 063 at 0001 and 0002.
const QString kPropia200 = QStringLiteral("09990001762001234567");
// The last ten digits start with the account type: 063 here and 200 in kPropia200.
// kPropia063Oficina2 differs only in office (0002) and control digits.
const QString kPropia063 = QStringLiteral("09990001760631234567");
const QString kPropia063Oficina2 = QStringLiteral("09990002160631234567");
// A party id that the save path accepts, used wherever a test saves a party.
const QString kCif = QStringLiteral("B12345674");

class Mantenimiento : public PruebaOrdenantes {
protected:
    void SetUp() override
    {
        PruebaOrdenantes::SetUp();
    }
    // importada "1" marks the party as imported; the load test checks it through the check box and
    // blnImportado.
    void Ordenante(const QString &id, const QString &nombre = QStringLiteral("ACME SA"), const QString &importada = "0")
    {
        Coleccion r{{"strIdOrdenante", id},    {"strTipoPersona", "C"},         {"strNombre", nombre},
                    {"strPlaza", "Mayor"},     {"strNumero", "1"},              {"strNombreRepresentante", ""},
                    {"strDomicilioRepresentante", ""}, {"strLocalidad", "Soria"}, {"intImportada", importada},
                    {"strSufijo", "1"}};
        COrdenantesDB().UpdateOrdenante(r);
    }
    // With usuario 0 a null user string is passed to blninsertarCuenta; any other value is passed
    // as its decimal text.
    QString Cuenta(const QString &id, const QString &cuenta, long usuario = 0)
    {
        COrdenantesDB().blninsertarCuenta({{"strCuenta", cuenta}, {"strIdOrdenante", id}, {"strAliasCuenta", "alias"},
                                           {"strDescCuenta", "desc"}},
                                          usuario ? QString::number(usuario) : QString());
        return COrdenantesCtrl().GetIdCuentaOrdenante(cuenta, id);
    }
    // The party shown with its account grid loaded and row 1 active.
    void Mostrar(const QString &id, bool soloAsociadas = false)
    {
        w.Fijar("txtIdOrdenante", id);
        COrdenantesCtrl().LoadsprCuentas(w.cuentas, id, soloAsociadas);
        if (w.cuentas->MaxRows() > 0)
            w.cuentas->SetActiveCell(1, 1);
    }
    // Every dialog the doubles have shown, in order.
    const QList<Dobles::MensajeMostrado> &Mostrados() { return Dobles::Dialogos().mostrados; }

    VentanaOrdenantesDoble w;
    COrdenantesCtrl ctrl;
};

// ---------------------------------------------------------------- field checks

// The rule alone, over plain values: the first check that fails, its message and the box
// for the focus; the suffix it pads; whether the office must be looked up.
struct CasoCampos {
    // Names the instantiated case.
    const char *nombre;
    bool cambioOrdenante, cambioCuenta;
    const char *id, *nombreEmpresa, *sufijo, *entidad, *oficina, *dc, *numero;
    // Allowed account types separated by "~"; an empty list lets any type through.
    const char *lista;
    bool valido;
    const char *mensaje, *foco, *sufijoNuevo;
    // Whether the rule asks the caller to look up the office among the stored offices.
    bool comprobarOficina;
};

// Worked cases: the checks run in the order id, name, entity, office, number, DC; " 7" pads to
// "007", and an empty suffix pads to "000" even when the account check then fails; own-entity type
// 200 is refused against "063~100~", while 063 passes and asks for the office lookup; with nothing
// changed, the result is invalid with no message.
const CasoCampos kCampos[] = {
    {"NadaCambiadoNadaQueGuardar", false, false, "B1", "X", "", "", "", "", "", "", false, "", "", nullptr, false},
    {"FaltaId", true, true, " ", "X", "001", "0049", "1500", "", "0512345678", "", false,
     "Debe introducir  el Id de Empresa ", "txtIdOrdenante", nullptr, false},
    {"FaltaNombre", true, true, "B1", "  ", "001", "0049", "1500", "", "0512345678", "", false,
     "Debe introducir  el Nombre de Empresa", "txtNombre", nullptr, false},
    {"SoloOrdenanteRellenaElSufijo", true, false, "B1", "X", " 7", "", "", "", "", "", true, "", "", "007", false},
    {"SufijoRellenoAunqueFalleLaCuenta", true, true, "B1", "X", "", "", "", "", "", "", false,
     "Debe introducir  la Entidad", "txtEntidad", "000", false},
    {"OficinaAntesQueNumero", true, true, "B1", "X", "001", "0049", " ", "", "", "", false,
     "Debe introducir  la Oficina", "txtOficina", nullptr, false},
    {"NumeroAntesQueDC", true, true, "B1", "X", "001", "0049", "1500", "", "", "", false,
     "Debe introducir  la Cuenta", "txtCuenta", nullptr, false},
    {"FaltaDC", true, true, "B1", "X", "001", "0049", "1500", "", "0512345678", "", false,
     "Debe introducir  el DC", "txtDC", nullptr, false},
    {"DCErroneo", true, true, "B1", "X", "001", "0049", "1500", "99", "0512345678", "", false,
     "Error en la cuenta. el DC es erróneo", "txtDC", nullptr, false},
    {"CuentaBuena", true, true, "B1", "X", "001", "0049", "1500", "01", "0512345678", "", true, "", "", nullptr,
     false},
    {"CuentaSinCambioDeOrdenanteNoMiraElNombre", false, true, "B1", "", "", "0049", "1500", "01", "0512345678", "",
     true, "", "", nullptr, false},
    {"CuentaSinCambioDeOrdenanteNiId", false, true, "", "", "", "0049", "1500", "01", "0512345678", "", false,
     "Debe introducir  el Id de Empresa ", "txtIdOrdenante", nullptr, false},
    {"PropiaDeTipoNoListado", true, true, "B1", "X", "001", "0999", "0001", "76", "2001234567", "063~100~", false,
     "El Tipo de cuenta no es un tipo válido.", "txtCuenta", nullptr, false},
    {"PropiaDeTipoListadoBuscaLaOficina", true, true, "B1", "X", "001", "0999", "0001", "76", "0631234567",
     "063~100~", true, "", "", nullptr, true},
    {"SinListaTodoTipoPasa", true, true, "B1", "X", "001", "0999", "0001", "76", "2001234567", "", true, "", "",
     nullptr, true},
};

// Runs the static rule alone, with no window or database.
class ReglaCampos : public ::testing::TestWithParam<CasoCampos> {};

TEST_P(ReglaCampos, ParaEnElPrimerFalloConSuMensajeYFoco)
{
    const CasoCampos &c = GetParam();
    COrdenantesCtrl::CamposOrdenante campos;
    campos.cambioOrdenante = c.cambioOrdenante;
    campos.cambioCuenta = c.cambioCuenta;
    campos.id = QString::fromUtf8(c.id);
    campos.nombre = QString::fromUtf8(c.nombreEmpresa);
    campos.sufijo = QString::fromUtf8(c.sufijo);
    campos.entidad = QString::fromUtf8(c.entidad);
    campos.oficina = QString::fromUtf8(c.oficina);
    campos.dc = QString::fromUtf8(c.dc);
    campos.cuenta = QString::fromUtf8(c.numero);
    const auto r = COrdenantesCtrl::ComprobarCampos(campos, QString::fromLatin1(c.lista));
    EXPECT_EQ(r.valido, c.valido);
    EXPECT_EQ(r.mensaje, QString::fromUtf8(c.mensaje));
    EXPECT_EQ(r.control, QString::fromLatin1(c.foco));
    EXPECT_EQ(r.sufijo, c.sufijoNuevo ? QString::fromLatin1(c.sufijoNuevo) : QString());
    // Checked separately because QString() and an empty literal compare equal in Qt; a null suffix
    // means the rule wrote none.
    EXPECT_EQ(r.sufijo.isNull(), c.sufijoNuevo == nullptr);
    EXPECT_EQ(r.comprobarOficina, c.comprobarOficina);
}

INSTANTIATE_TEST_SUITE_P(Casos, ReglaCampos, ::testing::ValuesIn(kCampos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// The window part: it gathers the boxes, writes the padded suffix and places the focus.
TEST_F(Mantenimiento, ElFalloPoneElFocoEnSuCaja)
{
    w.Cambios(true, true);
    w.Fijar("txtIdOrdenante", "B1");
    w.Fijar("txtNombre", "X");
    w.Fijar("TxtSufijo", "4");
    // Control digits 99 in place of kA's 01. The suffix "4" is still padded to "004" before the DC
    // check fails and focus goes to txtDC.
    w.Cuenta(QStringLiteral("0049150099") + kA.mid(10));
    EXPECT_FALSE(ctrl.ValidaCamposObligatorios(&w, QString()));
    EXPECT_EQ(ctrl.mstrCampo, "Error en la cuenta. el DC es erróneo");
    ASSERT_NE(w.focusWidget(), nullptr);
    EXPECT_EQ(w.focusWidget()->objectName(), "txtDC");
    EXPECT_EQ(w.Texto("TxtSufijo"), "004");
}

TEST_F(Mantenimiento, MensajeDeFaltaLlevaDosBlancos)
{
    w.Cambios(true, false);
    // Only the party changed and the id is empty; the message keeps two blanks after "introducir".
    ctrl.ValidaCamposObligatorios(&w, QString());
    EXPECT_EQ(ctrl.mstrCampo, "Debe introducir  el Id de Empresa ");
}

TEST_F(Mantenimiento, SoloOrdenanteRellenaElSufijoSinMirarLaCuenta)
{
    for (const auto &[escrito, esperado] : {std::pair{"", "000"}, std::pair{"7", "007"}, std::pair{"123", "123"}}) {
        w.Cambios(true, true);
        // Hiding the account frame makes the check skip the account boxes even with an account
        // change flagged; only the suffix is padded: "" to "000", "7" to "007", "123" kept.
        w.fra->setVisible(false);
        w.Fijar("txtIdOrdenante", "B1");
        w.Fijar("txtNombre", "X");
        w.Fijar("TxtSufijo", escrito);
        EXPECT_TRUE(ctrl.ValidaCamposObligatorios(&w, QString()));
        EXPECT_TRUE(ctrl.mstrCampo.isEmpty());
        EXPECT_EQ(w.Texto("TxtSufijo"), esperado);
    }
}

TEST_F(Mantenimiento, CursoBSinCambioDeCuentaNoHayNadaQueGuardar)
{
    w.Cambios(false, false);
    w.Fijar("txtIdOrdenante", "B1");
    // With nothing changed the result is false, and a message left over from an earlier check is
    // cleared.
    ctrl.mstrCampo = QStringLiteral("anterior");
    EXPECT_FALSE(ctrl.ValidaCamposObligatorios(&w, QString()));
    EXPECT_TRUE(ctrl.mstrCampo.isEmpty());
}

TEST_F(Mantenimiento, CuentaPropiaDeTipoNoListadoSeRechaza)
{
    w.Cambios(true, true);
    w.Fijar("txtIdOrdenante", "B1");
    w.Fijar("txtNombre", "X");
    // An own-entity account of type 200, not in "063~100~", is refused with focus on the number
    // box.
    w.Cuenta(kPropia200);
    EXPECT_FALSE(ctrl.ValidaCamposObligatorios(&w, QStringLiteral("063~100~")));
    EXPECT_EQ(ctrl.mstrCampo, QString::fromUtf8("El Tipo de cuenta no es un tipo válido."));
    EXPECT_EQ(w.focusWidget()->objectName(), "txtCuenta");
}

TEST_F(Mantenimiento, CuentaPropiaConOficinaNoListadaPasaTrasElAviso)
{
    // Only office 0001 exists, so kPropia063 passes silently. kPropia063Oficina2 at office 0002
    // still passes, but first shows one informational notice titled "Empresas".
    COficinasQXDB().blnInsert_OficinasQX({{"ClaveOficina", "0001"}, {"Domicilio", ""}, {"Plaza", ""}, {"Provincia", ""}});
    w.Cambios(true, true);
    w.Fijar("txtIdOrdenante", "B1");
    w.Fijar("txtNombre", "X");
    w.Cuenta(kPropia063);
    EXPECT_TRUE(ctrl.ValidaCamposObligatorios(&w, QStringLiteral("063~100~")));
    EXPECT_TRUE(Mostrados().isEmpty());

    w.Cuenta(kPropia063Oficina2);
    EXPECT_TRUE(ctrl.ValidaCamposObligatorios(&w, QStringLiteral("063~100~")));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].titulo, "Empresas");
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Informacion);
    EXPECT_EQ(Mostrados()[0].texto,
              QString::fromUtf8("AVISO INFORMATIVO:\r\rLa oficina ( 0002 ) no se encuentra disponible en el\r"
                                "listado por defecto de Oficinas Morlanca.\r\rEl proceso del programa continuará "
                                "normalmente."));
}

// ---------------------------------------------------------------- saving

TEST_F(Mantenimiento, AltaConCuentaGuardaOrdenanteCuentaYEnlace)
{
    w.Cambios(true, true);
    w.Alta(true);
    // The id is typed in lower case and comes back upper case in the box; name and alias are
    // trimmed when stored; the new account is linked to yo.
    w.Fijar("txtIdOrdenante", kCif.toLower());
    w.Fijar("txtNombre", "  ACME SA ");
    w.Fijar("TxtSufijo", "007");
    w.Cuenta(kA);
    w.Fijar("txtalias", " principal ");
    ASSERT_TRUE(ctrl.UpdateOrdenante(&w, QString()));
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(w.Texto("txtIdOrdenante"), kCif);
    const QList<Coleccion> o = ctrl.GetOrdenante(kCif, kA);
    ASSERT_EQ(o.size(), 1);
    EXPECT_EQ(o[0].Texto("strNombre"), "ACME SA");
    EXPECT_EQ(o[0].Texto("strTipoPersona"), "C");
    EXPECT_EQ(o[0].Texto("strAliasCuenta"), "principal");
    EXPECT_EQ(o[0].Item("intImportada").toLongLong(), 0);
    EXPECT_TRUE(ctrl.ExisteAsociacionUsuarioCuenta(yo, kCif, o[0].Texto("strIdCuenta")));
}

TEST_F(Mantenimiento, ClaveNoValidaAvisaYNoGuarda)
{
    w.Cambios(true, false);
    // The id fails the identity check: one message built from resource texts 10629/10621, focus on
    // the id box, and no party row written.
    w.Fijar("txtIdOrdenante", "12345678A");
    w.Fijar("txtNombre", "X");
    EXPECT_FALSE(ctrl.UpdateOrdenante(&w, QString()));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, LoadResString(10629));
    EXPECT_EQ(Mostrados()[0].titulo, LoadResString(10621));
    EXPECT_EQ(w.focusWidget()->objectName(), "txtIdOrdenante");
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 0);
}

TEST_F(Mantenimiento, NIEEnMinusculasQuedaEnMayusculas)
{
    w.Cambios(true, false);
    w.Fijar("txtIdOrdenante", "x1234567l");
    w.Fijar("txtNombre", "X");
    ctrl.UpdateOrdenante(&w, QString());
    EXPECT_EQ(w.Texto("txtIdOrdenante"), "X1234567L");
}

TEST_F(Mantenimiento, SoloOrdenanteDevuelveElResultadoDeGuardarlo)
{
    w.Cambios(true, true);
    w.fra->setVisible(false);
    w.Fijar("txtIdOrdenante", kCif);
    w.Fijar("txtNombre", "SIN CUENTAS");
    EXPECT_TRUE(ctrl.UpdateOrdenante(&w, QString()));
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenantes"), 1);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes"), 0);
}

TEST_F(Mantenimiento, OrdenanteExistenteRechazadoAunAnadeLaCuentaNueva)
{
    Ordenante(kCif, QStringLiteral("ORIGINAL"));
    Cuenta(kCif, kA);
    w.Cambios(true, true);
    w.Alta(true);
    w.Fijar("txtIdOrdenante", kCif);
    w.Fijar("txtNombre", "CAMBIADO");
    w.Cuenta(kB);
    // The queued answer No declines updating the existing party, so its name stays ORIGINAL. The
    // new account kB is still added, giving 2 accounts, and the call returns true.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    EXPECT_TRUE(ctrl.UpdateOrdenante(&w, QString()));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, QString::fromUtf8("El ordenante ya existe. ¿Desea actualizarlo?"));
    EXPECT_EQ(Mostrados()[0].titulo, "Mantenimiento de Empresas");
    EXPECT_EQ(Mostrados()[0].icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(ctrl.GetOrdenante(kCif)[0].Texto("strNombre"), "ORIGINAL");
    EXPECT_EQ(COrdenantesDB().Count_Cuentas_Ordenante(kCif), 2);
}

TEST_F(Mantenimiento, RechazarModificarLaCuentaDevuelveFalsoAunqueGuardeElOrdenante)
{
    Ordenante(kCif, QStringLiteral("ORIGINAL"));
    Cuenta(kCif, kA);
    Mostrar(kCif);
    w.Cambios(true, true);
    w.Fijar("txtNombre", "CAMBIADO");
    w.Cuenta(kA);
    // Answers are taken in order: Yes to updating the party, No to modifying the account. The
    // party change is already saved when the call returns false.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    EXPECT_FALSE(ctrl.UpdateOrdenante(&w, QString()));
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_EQ(Mostrados()[1].texto,
              QString::fromUtf8("La cuenta ya existe para el ordenante seleccionado.\r\n¿Desea modificarla?"));
    EXPECT_EQ(ctrl.GetOrdenante(kCif)[0].Texto("strNombre"), "CAMBIADO");
}

TEST_F(Mantenimiento, NumeroNuevoConFilaElegidaCambiaEsaCuenta)
{
    Ordenante(kCif);
    const QString id = Cuenta(kCif, kA);
    Mostrar(kCif);
    // Only the account changed. With row 1 active, its number is replaced by kB under the same id,
    // and the count stays 1.
    w.Cambios(false, true);
    w.Cuenta(kB);
    EXPECT_TRUE(ctrl.UpdateOrdenante(&w, QString()));
    EXPECT_EQ(ctrl.GetIdCuentaOrdenante(kB, kCif), id);
    EXPECT_EQ(COrdenantesDB().Count_Cuentas_Ordenante(kCif), 1);
}

TEST_F(Mantenimiento, CuentaRepetidaDeOtraFilaNoSeCambia)
{
    Ordenante(kCif);
    Cuenta(kCif, kA);
    Cuenta(kCif, kB);
    // Typing kB over row 1 would duplicate row 2's account, so the change is refused with a
    // message.
    Mostrar(kCif); // row 1 (kA) active
    w.Cambios(false, true);
    w.Cuenta(kB);
    EXPECT_FALSE(ctrl.UpdateOrdenante(&w, QString()));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              QString::fromUtf8("Los cambios en la cuenta no se realizarán,\r\nporque generarian cuentas repetidas."));
}

// The account exists but the grid (associated accounts only) does not show it: Yes
// changes that account rather than adding a copy of it.
TEST_F(Mantenimiento, CuentaExistenteNoMostradaSeModificaSinDuplicarse)
{
    Ordenante(kCif);
    const QString id = Cuenta(kCif, kA, otro);
    // The grid is empty because the only account is linked to otro. Yes then updates that
    // account's alias in place, and yo becomes linked to its id.
    Mostrar(kCif, true);
    ASSERT_EQ(w.cuentas->MaxRows(), 0);
    w.Cambios(false, true);
    w.Cuenta(kA);
    w.Fijar("txtalias", "nuevo");
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    EXPECT_TRUE(ctrl.UpdateOrdenante(&w, QString()));
    EXPECT_EQ(COrdenantesDB().Count_Cuentas_Ordenante(kCif), 1);
    EXPECT_EQ(COrdenantesDB().GetCuentaOrdenante(kA, kCif)[0].Texto("alias"), "nuevo");
    EXPECT_TRUE(ctrl.ExisteAsociacionUsuarioCuenta(yo, kCif, id));
}

// ---------------------------------------------------------------- adding an account

struct CasoActua {
    const char *nombre;
    QString cuenta;
    const char *lista;
    // A resource id passed to LoadResString; 0 selects the literal.
    long texto; // 0: the literal below
    const char *literal;
};

class AnadirCuenta : public Mantenimiento, public ::testing::WithParamInterface<CasoActua> {};

TEST_P(AnadirCuenta, RechazaConSuMensaje)
{
    Ordenante(kCif);
    Cuenta(kCif, kA);
    w.Fijar("txtIdOrdenante", kCif);
    w.Cuenta(GetParam().cuenta);
    // Each rejected case shows one dialog titled from resource 10621, returns focus to the entity
    // box and leaves the account count at 1.
    EXPECT_FALSE(ctrl.ActuaCuenta(&w, QString::fromLatin1(GetParam().lista)));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto,
              GetParam().texto ? LoadResString(GetParam().texto) : QString::fromUtf8(GetParam().literal));
    EXPECT_EQ(Mostrados()[0].titulo, LoadResString(10621));
    EXPECT_EQ(w.focusWidget()->objectName(), "txtEntidad");
    EXPECT_EQ(COrdenantesDB().Count_Cuentas_Ordenante(kCif), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AnadirCuenta,
    ::testing::Values(CasoActua{"DCErroneo", kA.left(8) + "99" + kA.mid(10), "", 10108, ""},
                      CasoActua{"VeinteCeros", QString(20, u'0'), "", 10108, ""},
                      CasoActua{"TipoNoListado", kPropia200, "063~", 0,
                                "El Tipo de cuenta no es un tipo válido."},
                      CasoActua{"YaLaTiene", kA, "", 0, "La cuenta ya existe para el ordenante seleccionado"}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Mantenimiento, AnadirCuentaNuevaSeGuardaYEnlaza)
{
    Ordenante(kCif);
    w.Fijar("txtIdOrdenante", kCif);
    w.Cuenta(kB);
    // A valid new number is stored and linked to the current user.
    ASSERT_TRUE(ctrl.ActuaCuenta(&w, QString()));
    const QString id = ctrl.GetIdCuentaOrdenante(kB, kCif);
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(ctrl.ExisteAsociacionUsuarioCuenta(yo, kCif, id));
}

// ---------------------------------------------------------------- deleting an account

TEST_F(Mantenimiento, LaUnicaCuentaNoSeBorra)
{
    Ordenante(kCif);
    Cuenta(kCif, kA);
    Mostrar(kCif);
    w.Cuenta(kA);
    // Deleting a party's last account is refused with texts 11135 and 11224 joined by CRLF, under
    // title 11225.
    EXPECT_FALSE(ctrl.DeleteCuenta(&w));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, LoadResString(11135) + "\r\n" + LoadResString(11224));
    EXPECT_EQ(Mostrados()[0].titulo, LoadResString(11225));
    EXPECT_EQ(COrdenantesDB().Count_Cuentas_Ordenante(kCif), 1);
}

TEST_F(Mantenimiento, CuentaDeOtroUsuarioSoloPierdeElEnlacePropio)
{
    Ordenante(kCif);
    const QString a = Cuenta(kCif, kA);
    Cuenta(kCif, kB);
    // Linking otro as well means the delete only drops yo's link. Both accounts stay, a note about
    // the other user is shown, and true is returned.
    ctrl.UpdateAsociacion(otro, kCif, a);
    Mostrar(kCif);
    w.Cuenta(kA);
    EXPECT_TRUE(ctrl.DeleteCuenta(&w));
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados()[0].texto, LoadResString(11135) + QString::fromUtf8("\r\nLa cuenta está asociada a otro usuario."));
    EXPECT_EQ(COrdenantesDB().Count_Cuentas_Ordenante(kCif), 2);
    EXPECT_FALSE(ctrl.ExisteAsociacionUsuarioCuenta(yo, kCif, a));
    EXPECT_TRUE(ctrl.ExisteAsociacionUsuarioCuenta(otro, kCif, a));
}

TEST_F(Mantenimiento, CuentaSoloPropiaSeBorra)
{
    Ordenante(kCif);
    const QString a = Cuenta(kCif, kA);
    Cuenta(kCif, kB);
    Mostrar(kCif);
    w.Cuenta(kA);
    // No one else is linked to a, so the account itself goes with no dialog.
    EXPECT_TRUE(ctrl.DeleteCuenta(&w));
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(ctrl.GetIdCuentaOrdenante(kA, kCif), "");
    EXPECT_FALSE(ctrl.ExisteAsociacionUsuarioCuenta(yo, kCif, a));
}

// ---------------------------------------------------------------- loading and clearing

TEST_F(Mantenimiento, CargarOrdenanteConSufijoNuloDaTresCeros)
{
    Ordenante(kCif, QStringLiteral("ACME"), QStringLiteral("1"));
    // NULL columns load as blanks: the suffix shows "000" and the representative box loses its
    // earlier text.
    gConexion().Execute("UPDATE Ordenantes SET Sufijo = NULL, NombreRepresentante = NULL");
    w.Fijar("txtRepresentante", "antes");
    ctrl.LoadDatosOrdenante(&w, kCif);
    EXPECT_EQ(w.Texto("txtIdOrdenante"), kCif);
    EXPECT_EQ(w.Texto("txtNombre"), "ACME");
    EXPECT_EQ(w.Texto("txtLocalidad"), "Soria");
    EXPECT_EQ(w.Texto("txtRepresentante"), "");
    EXPECT_EQ(w.Texto("TxtSufijo"), "000");
    EXPECT_TRUE(w.chk->isChecked());
    EXPECT_TRUE(ctrl.blnImportado(QString(), kCif));

    // Clearing empties the suffix box, leaving no "000", and unchecks the imported box.
    ctrl.LimpiarDatos(&w);
    EXPECT_EQ(w.Texto("TxtSufijo"), "");
    EXPECT_EQ(w.Texto("txtNombre"), "");
    EXPECT_FALSE(w.chk->isChecked());
}

TEST_F(Mantenimiento, OrdenanteTecleadoNoEsImportado)
{
    Ordenante(kCif);
    EXPECT_FALSE(ctrl.blnImportado(QString(), kCif));
    // A party stored with importada "0" and an unknown id both report not imported.
    EXPECT_FALSE(ctrl.blnImportado(QString(), QStringLiteral("NADIE")));
}

TEST_F(Mantenimiento, CargarCuentaLaParteEnSusCajas)
{
    Ordenante(kCif);
    const QString id = Cuenta(kCif, kA);
    // The 20 digits split 4/4/2/10 into entity, office, DC and number; alias and description come
    // from the Cuenta helper's fixed values.
    ctrl.Load_datos_Cuenta(id, kCif, &w);
    EXPECT_EQ(w.Texto("txtEntidad"), kA.left(4));
    EXPECT_EQ(w.Texto("txtOficina"), kA.mid(4, 4));
    EXPECT_EQ(w.Texto("txtDC"), kA.mid(8, 2));
    EXPECT_EQ(w.Texto("txtCuenta"), kA.mid(10));
    EXPECT_EQ(w.Texto("txtalias"), "alias");
    EXPECT_EQ(w.Texto("txtDescCta"), "desc");
}

} // namespace
