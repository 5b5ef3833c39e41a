// What the keyboard does in the beneficiary window: the boxes' filters and edit marks
// (typed and pasted), the province that follows the postal code, search with the button
// and F3, Esc and the close question, and the help and SWIFT-directory buttons.
#include "FrmMtoBeneficiariosTestComun.h"

#include "core/AyudaF1.h"
#include "platform/Red.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

namespace {

class Teclas : public VentanaBeneficiarios {
protected:
    // B2 shown, nothing pending.
    void AbrirSinCambios()
    {
        Abrir();
        ASSERT_FALSE(Habilitado("cmdAceptar"));
    }
    void Pegar(const char *caja, const QString &texto)
    {
        QApplication::clipboard()->setText(texto);
        Caja(caja)->setFocus();
        QTest::keyClick(Caja(caja), Qt::Key_V, Qt::ControlModifier);
    }
};

// ---------------------------------------------------------------- filters and marks

struct CasoTecla {
    const char *nombre;
    const char *caja;
    const char16_t *tecleado;
    const char16_t *queda;  // what the box adds to its text
    const char *marca;      // flag raised, "" none
};
void PrintTo(const CasoTecla &c, std::ostream *os) { *os << c.nombre; }

const CasoTecla kTeclas[] = {
    {"PaisBeneficiarioEnMayusculas", "txtCodPaisBenef", u"es", u"ES", "mblnCambioBeneficiario"},
    {"PaisBeneficiarioSinBlancoNiDigito", "txtCodPaisBenef", u" 4", u"", ""},
    {"PaisCuentaEnMayusculas", "txtCodPais", u"es", u"ES", "mblnCambioCuenta"},
    {"PaisCuentaSinBlanco", "txtCodPais", u" ", u"", ""},
    // A refused key still counts as an edit of the name, the town and the province...
    {"NombreAsteriscoMarca", "txtNombre", u"*", u"", "mblnCambioBeneficiario"},
    {"LocalidadAsteriscoMarca", "txtLocalidad", u"*", u"", "mblnCambioBeneficiario"},
    {"ProvinciaDigitoMarca", "txtProvincia", u"7'", u"", "mblnCambioBeneficiario"},
    // ... not of the telephone.
    {"TelefonoLetraNoMarca", "txtTelefono", u"a", u"", ""},
    {"TelefonoDigito", "txtTelefono", u"6", u"6", "mblnCambioBeneficiario"},
    {"CodigoPostalExtranjeroEnMayusculas", "txtCP", u"ab 1", u"AB1", "mblnCambioBeneficiario"},
    {"IdentificacionLibre", "txtIdentificacion", u"x-1", u"x-1", "mblnCambioBeneficiario"},
    {"CuentaTextoMayusculasSinBlancoNiAcento", "txtDescCuenta", u"ab é1", u"AB1", "mblnCambioCuenta"},
    {"SwiftMayusculasSinBlanco", "txtDirSwift", u"ab c", u"ABC", "mblnCambioCuenta"},
};

class FiltroTabla : public Teclas, public ::testing::WithParamInterface<CasoTecla> {};

TEST_P(FiltroTabla, QuedaYMarca)
{
    const CasoTecla &c = GetParam();
    AbrirSinCambios();
    Caja(c.caja)->clear();
    Teclear(c.caja, QString::fromUtf16(c.tecleado));
    EXPECT_EQ(Texto(c.caja), QString::fromUtf16(c.queda));
    const QString marca = QString::fromLatin1(c.marca);
    for (const char *f : {"mblnCambioBeneficiario", "mblnCambioCuenta"})
        EXPECT_EQ(Flag(f), marca == QLatin1String(f)) << f;
    EXPECT_EQ(Habilitado("cmdAceptar"), !marca.isEmpty());
}
INSTANTIATE_TEST_SUITE_P(Casos, FiltroTabla, ::testing::ValuesIn(kTeclas),
                         [](const auto &i) { return std::string(i.param.nombre); });

// The name box takes only what code page 1252 holds, typed or pasted, as the original's
// ANSI boxes did: "Ł", "ź" and the emoji are refused, "€" and "œ" are taken.
TEST_F(Teclas, ElNombreTomaSoloLoQueLa1252Tiene)
{
    const struct {
        const char *nombre;
        const char16_t *texto;
        const char16_t *queda;
    } casos[] = {
        {"letras de otras paginas y emoji", u"Łódź 😀", u"ód "},
        {"euro y oe", u"€ œ", u"€ œ"},
    };
    AbrirSinCambios();
    for (const auto &c : casos) {
        for (const bool pegado : {false, true}) {
            Caja("txtNombre")->clear();
            if (pegado)
                Pegar("txtNombre", QString::fromUtf16(c.texto));
            else
                Teclear("txtNombre", QString::fromUtf16(c.texto));
            EXPECT_EQ(Texto("txtNombre"), QString::fromUtf16(c.queda)) << c.nombre << (pegado ? ", pegado" : ", tecleado");
        }
    }
}

TEST_F(Teclas, ClaveNuevaSinApostrofeNiAsteriscoEnMayusculas)
{
    AbrirSinCambios();
    // A stored beneficiary's key takes nothing.
    Teclear("txtCodBen", "x");
    EXPECT_EQ(Texto("txtCodBen"), "B2");
    EXPECT_FALSE(Flag("mblnCambioBeneficiario"));
    Pulsar("cmdAlta");
    Teclear("txtCodBen", "a'b*1");
    EXPECT_EQ(Texto("txtCodBen"), "AB1");
}

TEST_F(Teclas, CodigoPostalEspanolSoloDigitosYProvincia)
{
    Beneficiario("C3", "CARLOS", "C/ SOL", "ES");
    AbrirSinCambios();
    Clic("sprBeneficiarios", 1, FilaDe("C3"));
    Teclear("txtProvincia", "Otra");
    Teclear("txtCP", "2");
    EXPECT_TRUE(Texto("txtProvincia").isEmpty());
    Teclear("txtCP", "8a ");
    EXPECT_EQ(Texto("txtCP"), "28");
    EXPECT_TRUE(Texto("txtProvincia").isEmpty());
    Teclear("txtCP", "0");
    EXPECT_EQ(Texto("txtProvincia"), "Madrid");
    Teclear("txtCP", "01");
    EXPECT_EQ(Texto("txtProvincia"), "Madrid");
    Tecla("txtCP", Qt::Key_Backspace);
    Tecla("txtCP", Qt::Key_Backspace);
    Tecla("txtCP", Qt::Key_Backspace);
    EXPECT_TRUE(Texto("txtProvincia").isEmpty());
    // Another country leaves the province as it is.
    Caja("txtCodPaisBenef")->selectAll();
    Teclear("txtCodPaisBenef", "FR");
    Teclear("txtProvincia", "Paris");
    Teclear("txtCP", "0");
    EXPECT_EQ(Texto("txtProvincia"), "Paris");
    // Back to Spain with a whole postal code: its province.
    Caja("txtCodPaisBenef")->selectAll();
    Teclear("txtCodPaisBenef", "ES");
    EXPECT_EQ(Texto("txtProvincia"), "Madrid");
}

// A stored Spanish beneficiary shows the province of its postal code, whatever was stored.
TEST_F(Teclas, SeleccionMuestraLaProvinciaDelCodigoPostal)
{
    const qint64 id = Beneficiario("C3", "CARLOS", "C/ SOL", "ES");
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET CodPostal = '08001', Provincia = 'OTRA'"
                                       " WHERE IdBeneficiario = ?"),
                        false, {id});
    AbrirSinCambios();
    Clic("sprBeneficiarios", 1, FilaDe("C3"));
    EXPECT_EQ(Texto("txtCP"), "08001");
    EXPECT_EQ(Texto("txtProvincia"), "Barcelona");
    EXPECT_FALSE(Habilitado("cmdAceptar"));
}

TEST_F(Teclas, CuentaNacionalSoloDigitosHastaSuLongitud)
{
    AbrirSinCambios();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Pulsar("cmdAltaCuenta");
    Teclear("txtCodPais", "ES");
    Teclear("txtOficina", "12a.,345");
    EXPECT_EQ(Texto("txtOficina"), "1234");
    // A digit over a selection of a full box is refused too.
    Caja("txtOficina")->setSelection(1, 2);
    Teclear("txtOficina", "9");
    EXPECT_EQ(Texto("txtOficina"), "1234");
    // Pasted text passes the same filter: a letter refuses the whole paste.
    Pegar("txtCuenta", QStringLiteral("01234x"));
    EXPECT_TRUE(Texto("txtCuenta").isEmpty());
    Pegar("txtCuenta", QStringLiteral("0123456789"));
    EXPECT_EQ(Texto("txtCuenta"), "0123456789");
}

TEST_F(Teclas, PegarEsEditar)
{
    AbrirSinCambios();
    Pegar("txtNombre", QStringLiteral(" Y CIA"));
    EXPECT_EQ(Texto("txtNombre"), "BETA SARL Y CIA");
    EXPECT_TRUE(Flag("mblnCambioBeneficiario"));
    EXPECT_TRUE(Habilitado("cmdAceptar"));
}

TEST_F(Teclas, SuprimirMarcaSinTeclearNada)
{
    AbrirSinCambios();
    Caja("txtNombre")->setFocus();
    Caja("txtNombre")->end(false);
    Tecla("txtNombre", Qt::Key_Delete);
    EXPECT_EQ(Texto("txtNombre"), "BETA SARL");
    EXPECT_TRUE(Flag("mblnCambioBeneficiario"));
    EXPECT_TRUE(Habilitado("cmdAceptar"));
    // Backspace marks the account in its text box, as Delete does.
    Clic("sprCuentas", 1, 1);
    Caja("txtDescCuenta")->setFocus();
    Caja("txtDescCuenta")->home(false);
    Tecla("txtDescCuenta", Qt::Key_Backspace);
    EXPECT_TRUE(Flag("mblnCambioCuenta"));
}

// ---------------------------------------------------------------- closing

struct CasoCierre {
    const char *nombre;
    int pendiente;  // 0 nothing, 1 a typed edit, 2 Alta with nothing typed
    bool inactividad;
    bool pregunta;
};
void PrintTo(const CasoCierre &c, std::ostream *os) { *os << c.nombre; }

const CasoCierre kCierres[] = {
    {"SinCambios", 0, false, false},
    {"ConCambios", 1, false, true},
    {"AltaVacia", 2, false, false},
    {"ConCambiosPorInactividad", 1, true, false},
};

class CierreTabla : public Teclas, public ::testing::WithParamInterface<CasoCierre> {};

TEST_P(CierreTabla, PreguntaSoloConDatosPendientes)
{
    const CasoCierre &c = GetParam();
    AbrirSinCambios();
    if (c.pendiente == 1)
        Teclear("txtTelefono", "6");
    else if (c.pendiente == 2)
        Pulsar("cmdAlta");
    if (c.inactividad)
        Globals::g.glngContadorInactividad = -1;
    Responder({Dlg::Respuesta::No});
    Pulsar("cmdCancelar");
    if (c.pregunta) {
        ASSERT_EQ(Mostrados().size(), 1);
        EXPECT_EQ(Mostrados().first().texto, QString::fromUtf8("Los datos han cambiado. ¿Desea salir sin grabar?"));
        EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
        EXPECT_EQ(Mostrados().first().botones, Dlg::Botones::SiNo);
        EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Pregunta);
        EXPECT_TRUE(w->isVisible());
        // Yes closes without saving; the instance is released.
        Responder({Dlg::Respuesta::Si});
        Pulsar("cmdCancelar");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } else {
        EXPECT_TRUE(Mostrados().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(Ventanas::Cargada<FrmMtoBeneficiarios>());
    EXPECT_EQ(Fila(QStringLiteral("SELECT Telefono FROM Beneficiarios WHERE IdBeneficiario = ?"), {idB}).Texto("Telefono"),
              QString());
}
INSTANTIATE_TEST_SUITE_P(Casos, CierreTabla, ::testing::ValuesIn(kCierres),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Esc in a box goes through the close rule once: one question, and No keeps the window.
TEST_F(Teclas, EscEnUnaCajaPreguntaUnaVez)
{
    AbrirSinCambios();
    Teclear("txtNombre", "X");
    Responder({Dlg::Respuesta::No, Dlg::Respuesta::No});
    Tecla("txtNombre", Qt::Key_Escape);
    EXPECT_EQ(Mostrados().size(), 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Texto("txtNombre"), "BETA SARLX");
}

// ---------------------------------------------------------------- search

TEST_F(Teclas, BuscarComoSeEscribeYF3Recortado)
{
    AbrirSinCambios();
    Teclear("txtBuscar", "neil");
    Pulsar("CmdBuscar");
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    EXPECT_EQ(Rejilla("sprBeneficiarios")->ActiveRow(), 2);

    // Blanks at the ends: the button looks for them, F3 does not.
    Caja("txtBuscar")->setText(QStringLiteral(" b2"));
    Pulsar("CmdBuscar");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados().first().titulo, "Buscador");
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    Dobles::Dialogos().Limpiar();
    QTest::keyClick(Caja("txtBuscar"), Qt::Key_F3);
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(Texto("txtCodBen"), "B2");
}

TEST_F(Teclas, BuscarSinTexto)
{
    AbrirSinCambios();
    Caja("txtBuscar")->setText(QStringLiteral("  "));
    Pulsar("CmdBuscar");
    QTest::keyClick(Caja("txtBuscar"), Qt::Key_F3);
    EXPECT_EQ(TextosMostrados(), (QStringList{"Indique texto a buscar.", "Indique texto a buscar."}));
    EXPECT_EQ(Mostrados().first().titulo, "Mantenimiento de Beneficiarios");
}

// A selection in the row-header column leaves the search cursor in column 0: the button
// does nothing until another cell is selected; F3 still searches.
TEST_F(Teclas, CursorEnLaColumnaCeroDetieneElBoton)
{
    AbrirSinCambios();
    vaSpread *g = Rejilla("sprBeneficiarios");
    QTest::mouseClick(g->verticalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->verticalHeader()->width() / 2, g->verticalHeader()->sectionViewportPosition(1) + 5));
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 0);
    Caja("txtBuscar")->setText(QStringLiteral("B2"));
    Pulsar("CmdBuscar");
    EXPECT_TRUE(Mostrados().isEmpty());
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    QTest::keyClick(Caja("txtBuscar"), Qt::Key_F3);
    EXPECT_EQ(Texto("txtCodBen"), "B2");
}

// ---------------------------------------------------------------- help and SWIFT

TEST_F(Teclas, AyudaEnElTema3010)
{
    AyudaF1::Instalar(QStringLiteral("/ayuda/Lirvane.chm"));
    AbrirSinCambios();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Clic("sprCuentas", 1, 2);
    for (QPushButton *b : w->findChildren<QPushButton *>(QStringLiteral("cmdAyudaOAD")))
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(Dobles::ShellDoble().ayudas,
              (QStringList{"/ayuda/Lirvane.chm#3010", "/ayuda/Lirvane.chm#3010"}));
}

struct CasoSwift {
    const char *nombre;
    const char *url;
    bool conexion;
    const char *mensaje, *titulo;  // "" nothing shown: the page is opened
};
void PrintTo(const CasoSwift &c, std::ostream *os) { *os << c.nombre; }

const CasoSwift kSwift[] = {
    {"Vacia", "  ", true, "Falta información, revise el fichero INI.", "Mantenimiento de Beneficiarios"},
    {"Fichero", "file:///etc/passwd", true, "Falta información, revise el fichero INI.",
     "Mantenimiento de Beneficiarios"},
    {"Programa", "calc.exe", true, "Falta información, revise el fichero INI.", "Mantenimiento de Beneficiarios"},
    {"SinConexion", "https://swift.example/directorio", false, "No se ha podido mostrar la página.", "Sin conexión"},
    {"Web", "https://swift.example/directorio", true, "", ""},
};

class SwiftTabla : public Teclas, public ::testing::WithParamInterface<CasoSwift> {};

TEST_P(SwiftTabla, SoloAbreDireccionesWeb)
{
    const CasoSwift &c = GetParam();
    Globals::g.gstrURLDirSwift = QString::fromLatin1(c.url);
    Red::Fijar(c.conexion ? 1 : 0);
    AbrirSinCambios();
    Pulsar("cmdDirSwift");
    if (*c.mensaje) {
        EXPECT_EQ(TextosMostrados(), QStringList{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Mostrados().first().titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Informacion);
        EXPECT_TRUE(Dobles::ShellDoble().urls.isEmpty());
    } else {
        EXPECT_TRUE(Mostrados().isEmpty());
        EXPECT_EQ(Dobles::ShellDoble().urls, QStringList{QString::fromLatin1(c.url)});
    }
}
INSTANTIATE_TEST_SUITE_P(Casos, SwiftTabla, ::testing::ValuesIn(kSwift),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
