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

// A 20-digit account with its right control digits.
const QString kA = CuentaValida(QStringLiteral("0049"), QStringLiteral("1500"), QStringLiteral("0512345678"));
const QString kB = CuentaValida(QStringLiteral("2100"), QStringLiteral("0418"), QStringLiteral("0200051332"));
const QString kCif = QStringLiteral("B12345674");

class Mantenimiento : public PruebaOrdenantes {
protected:
    void SetUp() override
    {
        PruebaOrdenantes::SetUp();
    }
    void Ordenante(const QString &id, const QString &nombre = QStringLiteral("ACME SA"), const QString &importada = "0")
    {
        Coleccion r{{"strIdOrdenante", id},    {"strTipoPersona", "C"},         {"strNombre", nombre},
                    {"strPlaza", "Mayor"},     {"strNumero", "1"},              {"strNombreRepresentante", ""},
                    {"strDomicilioRepresentante", ""}, {"strLocalidad", "Soria"}, {"intImportada", importada},
                    {"strSufijo", "1"}};
        COrdenantesDB().UpdateOrdenante(r);
    }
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
    const QList<Dobles::MensajeMostrado> &Mostrados() { return Dobles::Dialogos().mostrados; }

    VentanaOrdenantesDoble w;
    COrdenantesCtrl ctrl;
};

// ---------------------------------------------------------------- field checks

struct CasoCampos {
    const char *nombre;
    bool cambioOrdenante;
    const char *id, *nombreEmpresa, *entidad, *oficina, *dc, *numero;
    const char *mensaje; // after text 10630 when it starts with a blank
    const char *foco;
};

const CasoCampos kCampos[] = {
    {"FaltaId", true, " ", "X", "0049", "1500", "", "0512345678", " el Id de Empresa ", "txtIdOrdenante"},
    {"FaltaNombre", true, "B1", "  ", "0049", "1500", "", "0512345678", " el Nombre de Empresa", "txtNombre"},
    {"FaltaEntidad", true, "B1", "X", "", "", "", "", " la Entidad", "txtEntidad"},
    {"OficinaAntesQueNumero", true, "B1", "X", "0049", " ", "", "", " la Oficina", "txtOficina"},
    {"NumeroAntesQueDC", true, "B1", "X", "0049", "1500", "", "", " la Cuenta", "txtCuenta"},
    {"FaltaDC", true, "B1", "X", "0049", "1500", "", "0512345678", " el DC", "txtDC"},
    {"DCErroneo", true, "B1", "X", "0049", "1500", "99", "0512345678", "Error en la cuenta. el DC es erróneo", "txtDC"},
    {"CursoBSinIdConCuenta", false, "", "", "0049", "1500", "", "0512345678", " el Id de Empresa ", "txtIdOrdenante"},
    {"CursoBNoMiraElNombre", false, "B1", "", "", "", "", "", " la Entidad", "txtEntidad"},
};

class CamposObligatorios : public Mantenimiento, public ::testing::WithParamInterface<CasoCampos> {};

TEST_P(CamposObligatorios, ParaEnElPrimerFalloConSuMensajeYFoco)
{
    const CasoCampos &c = GetParam();
    w.Cambios(c.cambioOrdenante, true);
    w.Fijar("txtIdOrdenante", QString::fromUtf8(c.id));
    w.Fijar("txtNombre", QString::fromUtf8(c.nombreEmpresa));
    w.Fijar("txtEntidad", QString::fromUtf8(c.entidad));
    w.Fijar("txtOficina", QString::fromUtf8(c.oficina));
    w.Fijar("txtDC", QString::fromUtf8(c.dc));
    w.Fijar("txtCuenta", QString::fromUtf8(c.numero));
    EXPECT_FALSE(ctrl.ValidaCamposObligatorios(&w, QString()));
    const QString mensaje = QString::fromUtf8(c.mensaje);
    EXPECT_EQ(ctrl.mstrCampo, mensaje.startsWith(u' ') ? LoadResString(10630) + mensaje : mensaje);
    ASSERT_NE(w.focusWidget(), nullptr);
    EXPECT_EQ(w.focusWidget()->objectName(), QString::fromLatin1(c.foco));
}

INSTANTIATE_TEST_SUITE_P(Casos, CamposObligatorios, ::testing::ValuesIn(kCampos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Mantenimiento, MensajeDeFaltaLlevaDosBlancos)
{
    w.Cambios(true, false);
    ctrl.ValidaCamposObligatorios(&w, QString());
    EXPECT_EQ(ctrl.mstrCampo, "Debe introducir  el Id de Empresa ");
}

TEST_F(Mantenimiento, SoloOrdenanteRellenaElSufijoSinMirarLaCuenta)
{
    for (const auto &[escrito, esperado] : {std::pair{"", "000"}, std::pair{"7", "007"}, std::pair{"123", "123"}}) {
        w.Cambios(true, true);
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
    ctrl.mstrCampo = QStringLiteral("anterior");
    EXPECT_FALSE(ctrl.ValidaCamposObligatorios(&w, QString()));
    EXPECT_TRUE(ctrl.mstrCampo.isEmpty());
}

TEST_F(Mantenimiento, CuentaPropiaDeTipoNoListadoSeRechaza)
{
    w.Cambios(true, true);
    w.Fijar("txtIdOrdenante", "B1");
    w.Fijar("txtNombre", "X");
    w.Cuenta(CuentaValida("0999", "0001", "2001234567"));
    EXPECT_FALSE(ctrl.ValidaCamposObligatorios(&w, QStringLiteral("063~100~")));
    EXPECT_EQ(ctrl.mstrCampo, QString::fromUtf8("El Tipo de cuenta no es un tipo válido."));
    EXPECT_EQ(w.focusWidget()->objectName(), "txtCuenta");
}

TEST_F(Mantenimiento, CuentaPropiaConOficinaNoListadaPasaTrasElAviso)
{
    COficinasQXDB().blnInsert_OficinasQX({{"ClaveOficina", "0001"}, {"Domicilio", ""}, {"Plaza", ""}, {"Provincia", ""}});
    w.Cambios(true, true);
    w.Fijar("txtIdOrdenante", "B1");
    w.Fijar("txtNombre", "X");
    w.Cuenta(CuentaValida("0999", "0001", "0631234567"));
    EXPECT_TRUE(ctrl.ValidaCamposObligatorios(&w, QStringLiteral("063~100~")));
    EXPECT_TRUE(Mostrados().isEmpty());

    w.Cuenta(CuentaValida("0999", "0002", "0631234567"));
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
                      CasoActua{"TipoNoListado", CuentaValida("0999", "0001", "2001234567"), "063~", 0,
                                "El Tipo de cuenta no es un tipo válido."},
                      CasoActua{"YaLaTiene", kA, "", 0, "La cuenta ya existe para el ordenante seleccionado"}),
    [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Mantenimiento, AnadirCuentaNuevaSeGuardaYEnlaza)
{
    Ordenante(kCif);
    w.Fijar("txtIdOrdenante", kCif);
    w.Cuenta(kB);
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
    EXPECT_TRUE(ctrl.DeleteCuenta(&w));
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(ctrl.GetIdCuentaOrdenante(kA, kCif), "");
    EXPECT_FALSE(ctrl.ExisteAsociacionUsuarioCuenta(yo, kCif, a));
}

// ---------------------------------------------------------------- loading and clearing

TEST_F(Mantenimiento, CargarOrdenanteConSufijoNuloDaTresCeros)
{
    Ordenante(kCif, QStringLiteral("ACME"), QStringLiteral("1"));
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

    ctrl.LimpiarDatos(&w);
    EXPECT_EQ(w.Texto("TxtSufijo"), "");
    EXPECT_EQ(w.Texto("txtNombre"), "");
    EXPECT_FALSE(w.chk->isChecked());
}

TEST_F(Mantenimiento, OrdenanteTecleadoNoEsImportado)
{
    Ordenante(kCif);
    EXPECT_FALSE(ctrl.blnImportado(QString(), kCif));
    EXPECT_FALSE(ctrl.blnImportado(QString(), QStringLiteral("NADIE")));
}

TEST_F(Mantenimiento, CargarCuentaLaParteEnSusCajas)
{
    Ordenante(kCif);
    const QString id = Cuenta(kCif, kA);
    ctrl.Load_datos_Cuenta(id, kCif, &w);
    EXPECT_EQ(w.Texto("txtEntidad"), kA.left(4));
    EXPECT_EQ(w.Texto("txtOficina"), kA.mid(4, 4));
    EXPECT_EQ(w.Texto("txtDC"), kA.mid(8, 2));
    EXPECT_EQ(w.Texto("txtCuenta"), kA.mid(10));
    EXPECT_EQ(w.Texto("txtalias"), "alias");
    EXPECT_EQ(w.Texto("txtDescCta"), "desc");
}

} // namespace
