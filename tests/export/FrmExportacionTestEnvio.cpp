// Sending the generated file: the send dialog's answer and the bank's upload page.
#include "FrmExportacionTestComun.h"

#include "platform/Red.h"

#include <gtest/gtest.h>

namespace {

// Fixture: the user's ordering party and its account are linked to her, and an upload address is
// set for each of the three file families, two of them already carrying a query string.
class Envio : public PruebaVentanaExportacion {
protected:
    void SetUp() override
    {
        PruebaVentanaExportacion::SetUp();
        OrdenanteDelUsuario();
        Globals::g.gstrURLTransferencias = QStringLiteral("https://bank.invalid/up?a=1");
        Globals::g.gstrURLNominas = QStringLiteral("https://bank.invalid/nominas");
        Globals::g.gstrURLCheques = QStringLiteral("https://bank.invalid/cheques?x=2");
    }
    // Looks among the send dialog's radio buttons named OptAccion for the one whose Index property
    // equals i. It returns null when none matches, so callers that dereference it take for granted
    // that the dialog has that index.
    static QRadioButton *OptAccion(QWidget *v, int i)
    {
        for (QRadioButton *o : v->findChildren<QRadioButton *>(QStringLiteral("OptAccion")))
            if (o->property("Index").toInt() == i)
                return o;
        return nullptr;
    }
};

// One row of the send table: the code passed to EnviarFicheroBanco, the transfer address for that
// case, the network state handed to Red::Fijar, and either the page expected to open or the
// informational message and title expected instead.
struct CasoEnvio {
    const char *nombre;
    const char *codigo;
    const char *transferencias; // the configured address of "T"
    int red;                    // 1 connected, 0 not
    const char *abierta;        // the page opened, or nothing
    const char *mensaje;
    const char *titulo;
};
// Makes gtest print a case by its name rather than by its raw bytes.
void PrintTo(const CasoEnvio &c, std::ostream *os) { *os << c.nombre; }

// An expected page is the family's address, then "&ruta=", then the export path with slash, space
// and dot percent-encoded, so /exp/a b.txt becomes %2Fexp%2Fa%20b%2Etxt. The Nominas row shows "&"
// is used even when the address has no query. Blank, non-web or unknown-code rows expect the INI
// message; a valid address with no network expects the no-connection message.
const CasoEnvio kEnvios[] = {
    {"RutaCodificada", "T", "https://bank.invalid/up?a=1", 1,
     "https://bank.invalid/up?a=1&ruta=%2Fexp%2Fa%20b%2Etxt", nullptr, nullptr},
    {"ChequesYPagares", "C", "https://bank.invalid/up?a=1", 1,
     "https://bank.invalid/cheques?x=2&ruta=%2Fexp%2Fa%20b%2Etxt", nullptr, nullptr},
    {"Nominas", "N", "https://bank.invalid/up?a=1", 1, "https://bank.invalid/nominas&ruta=%2Fexp%2Fa%20b%2Etxt",
     nullptr, nullptr},
    // No address: the INI message, and the connection is not even tested.
    {"DireccionVacia", "T", "", 0, nullptr, "Falta información, revise el fichero INI.", "Generar ficheros de envío"},
    {"DireccionEnBlanco", "T", "   ", 0, nullptr, "Falta información, revise el fichero INI.",
     "Generar ficheros de envío"},
    {"DireccionQueNoEsWeb", "T", "file:///x", 0, nullptr, "Falta información, revise el fichero INI.",
     "Generar ficheros de envío"},
    {"CodigoDesconocido", "X", "https://bank.invalid/up?a=1", 1, nullptr, "Falta información, revise el fichero INI.",
     "Generar ficheros de envío"},
    {"SinConexion", "T", "https://bank.invalid/up?a=1", 0, nullptr, "No se ha podido mostrar la página.",
     "Sin conexión"},
};

class EnvioPagina : public Envio, public ::testing::WithParamInterface<CasoEnvio> {};

// EnviarFicheroBanco is called directly after the path box is filled, so Generar plays no part.
// Each row must open exactly its page or none, and show one dialog only in the rows that give a
// message.
TEST_P(EnvioPagina, AbreLaPaginaDelCodigoONoAbreNada)
{
    const CasoEnvio &c = GetParam();
    Globals::g.gstrURLTransferencias = QString::fromLatin1(c.transferencias);
    Red::Fijar(c.red);
    Abrir();
    Caja("TxtRutaExport")->setText(QStringLiteral("/exp/a b.txt"));
    w->EnviarFicheroBanco(QString::fromLatin1(c.codigo));
    // A row with no page demands that the shell double recorded no URL at all.
    EXPECT_EQ(Dobles::ShellDoble().urls, c.abierta ? QStringList{QString::fromLatin1(c.abierta)} : QStringList{});
    if (c.mensaje) {
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    } else {
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    }
}

// The name generator turns each row's name into its test name, so names must stay unique and be
// valid identifiers.
INSTANTIATE_TEST_SUITE_P(Envio, EnvioPagina, ::testing::ValuesIn(kEnvios),
                         [](const auto &info) { return std::string(info.param.nombre); });

// A promissory-note file goes to the cheques page; the close box sends with the first
// option, which is the one selected.
TEST_F(Envio, PagareGeneradoYCerradoConLaPrimeraOpcionAbreLaPaginaDeCheques)
{
    // Cheque and due dates that lie after the processing date let the promissory-note file be
    // generated and the send dialog be offered.
    Generador::Orden o = Orden(5000);
    o.fechaTalon = QStringLiteral("2008-06-01");
    o.fechaVto = QStringLiteral("2008-07-24");
    Remesa("8", {o}, "Pagarés de julio");
    {
        // The watcher exists only inside this block, which covers Abrir and CmdGenera, so it is
        // there while the dialog is up.
        EsperaVentana envio("frmEnvioBanco", [](QWidget *v) {
            EXPECT_TRUE(OptAccion(v, 0)->isChecked());
            EXPECT_EQ(OptAccion(v, 0)->text(), "Deseo realizar ahora el envío a Morlanca.");
            EXPECT_EQ(OptAccion(v, 1)->text(), "Realizaré el envío mas tarde.");
            // Esc does nothing here.
            QTest::keyClick(v, Qt::Key_Escape);
            EXPECT_TRUE(v->isVisible());
            // Closing by the close box sends with the preselected option 0; that is why one URL is
            // opened and strEleccion ends as "0".
            v->close();
        });
        Abrir();
        Opcion("optPagare")->click();
        Pulsar("CmdGenera");
    }
    const QString fichero = Globals::g.gstrRutaExportacion + "Pagares/ACME SA_200608.txt";
    EXPECT_EQ(Texto("TxtRutaExport"), fichero);
    ASSERT_EQ(Dobles::ShellDoble().urls.size(), 1);
    // Only the start and end of the URL are checked, because the encoded middle holds
    // gstrRutaExportacion.
    EXPECT_TRUE(Dobles::ShellDoble().urls.first().startsWith("https://bank.invalid/cheques?x=2&ruta=%2F"));
    EXPECT_TRUE(Dobles::ShellDoble().urls.first().endsWith("%2FPagares%2FACME%20SA%5F200608%2Etxt"));
    EXPECT_EQ(w->property("strEleccion").toString(), "0");
}

TEST_F(Envio, AceptarConLaSegundaOpcionNoEnvia)
{
    Generador::Orden o = Orden(5000);
    // The order gets a 20-digit account, so this transfer remittance can be exported.
    o.cuenta = Generador::Cuenta{QStringLiteral("21000418450200051332"), {}, QStringLiteral("1"), QStringLiteral("ES")};
    Remesa("1", {o}, "Junio");
    {
        EsperaVentana envio("frmEnvioBanco", [](QWidget *v) {
            // Option 1 followed by Aceptar opens no page, yet the generated file stays on disk.
            OptAccion(v, 1)->click();
            QTest::mouseClick(v->findChild<QPushButton *>(QStringLiteral("CmdAceptar")), Qt::LeftButton);
        });
        Abrir();
        Pulsar("CmdGenera");
    }
    EXPECT_TRUE(Dobles::ShellDoble().urls.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(Texto("TxtRutaExport")));
}

} // namespace
