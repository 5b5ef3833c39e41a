// The valid-accounts list, the allowed-account rule and the account display and joins.
#include "support/Dobles.h"

#include "core/Globals.h"
#include "platform/CodePage.h"
#include "reference/COrdenantesCtrl.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

// Resets the globals and the test doubles before each test, and the globals after it. It also
// writes the accounts file into a private temporary directory.
class ListaCuentasValidas : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the globals keeps a file path set by an earlier test from leaking into this
        // one.
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
    }
    void TearDown() override { Globals::g = CGlobales{}; }
    // Writes the raw bytes unchanged. Each call reuses the same name, and WriteOnly truncates, so
    // the previous content is replaced.
    QString Fichero(const QByteArray &contenido)
    {
        const QString ruta = dir.filePath(QStringLiteral("cuentas.ini"));
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(contenido);
        return ruta;
    }
    QTemporaryDir dir;
};

struct CasoFichero {
    const char *nombre;
    const char *contenido;
    // The expected result: three-character types, each followed by "~".
    const char *lista;
};

// Every line with an '=' gives the text after the first '=', trimmed and zero-padded to three
// characters: "Tipo1=63" gives "063~". An empty value gives "000", values longer than three are
// dropped, and sections and duplicates make no difference.
const CasoFichero kFicheros[] = {
    {"EjemploConSeccion", "[Cuentas]\r\nTipo1=63\r\nTipo2 = 100\r\n\r\n", "063~100~"},
    {"ValorVacioEsTresCeros", "Tipo=\r\n", "000~"},
    {"SoloCuentaElPrimerIgual", "a=b=c\r\n", "b=c~"},
    {"EspaciosAlrededor", "x = 7\r\n", "007~"},
    {"RepetidosYTodasLasSecciones", "[A]\r\nt=100\r\n[B]\r\nu=100\r\n", "100~100~"},
    {"SinLineasConIgual", "[Cuentas]\r\n\r\n; nada\r\n", ""},
    {"ValorDeMasDeTresNoEsTipo", "t=1234\r\nu=12\r\n", "012~"},
    {"UltimaLineaSinSalto", "t=5", "005~"},
};

class FicherosCuentas : public ListaCuentasValidas, public ::testing::WithParamInterface<CasoFichero> {};

TEST_P(FicherosCuentas, DaLaListaSinMensaje)
{
    Globals::g.gstrFicheroCuentasValidas = Fichero(GetParam().contenido);
    EXPECT_EQ(COrdenantesCtrl().Rellenar_strcuentas(), QString::fromLatin1(GetParam().lista));
    // A file that exists never shows a message.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lineas, FicherosCuentas, ::testing::ValuesIn(kFicheros),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(ListaCuentasValidas, FicheroQueNoExisteOSinRutaAvisaCadaVez)
{
    for (const QString &ruta : {dir.filePath(QStringLiteral("no.ini")), QStringLiteral("   ")}) {
        // Resetting inside the loop makes each path show exactly one message of its own.
        Dobles::Reiniciar();
        Globals::g.gstrFicheroCuentasValidas = ruta;
        // A missing file and a blank path both give an empty list.
        EXPECT_EQ(COrdenantesCtrl().Rellenar_strcuentas(), "");
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        const auto &m = Dobles::Dialogos().Ultimo();
        EXPECT_EQ(m.texto, QString::fromUtf8("No se ha definido un ini para la comprobación de cuentas Validas"));
        EXPECT_EQ(m.titulo, QString::fromUtf8("Validación de cuenta"));
        EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    }
}

struct CasoRegla {
    const char *nombre;
    const char *entidad;
    const char *numero;
    const char *lista;
    bool permitida;
};

// Only the entity text "0999", exactly, is checked. Then the number's first three digits must be
// listed: "0631234567" gives "063", which is allowed. An empty list allows everything. "999" and "
// 0999" count as other entities because the text is compared without padding or trimming.
const CasoRegla kReglas[] = {
    {"PropiaConTipoListado", "0999", "0631234567", "063~100~", true},
    {"PropiaConTipoNoListado", "0999", "2001234567", "063~100~", false},
    {"OtraEntidadSiempre", "0049", "2001234567", "063~100~", true},
    {"NumeroCortoNoCoincide", "0999", "06", "063~100~", false},
    {"NumeroVacioCoincideConElUltimo", "0999", "", "063~100~", true},
    {"ListaVaciaPermiteTodo", "0999", "2001234567", "", true},
    {"EntidadSinCeroEsOtra", "999", "2001234567", "063~", true},
    {"EntidadConEspacioEsOtra", " 0999", "2001234567", "063~", true},
};

class ReglaCuentaPropia : public ::testing::TestWithParam<CasoRegla> {};

TEST_P(ReglaCuentaPropia, PermiteSoloLosTiposListados)
{
    const CasoRegla &c = GetParam();
    EXPECT_EQ(COrdenantesCtrl().Comprobar_cuenta_morlanca(QString::fromLatin1(c.entidad), QString::fromLatin1(c.numero),
                                                           QString::fromLatin1(c.lista)),
              c.permitida);
}

INSTANTIATE_TEST_SUITE_P(Casos, ReglaCuentaPropia, ::testing::ValuesIn(kReglas),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST(VistaDeCuenta, GruposSeparadosPorPuntoYVuelta)
{
    // Grouped 4·4·2·10 with middle dots, so 20 characters plus 3 separators give 23.
    const QString visible = COrdenantesCtrl::CuentaVisible(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    EXPECT_EQ(visible, QString::fromUtf8("ABCD·EFGH·IJ·KLMNOPQRST"));
    EXPECT_EQ(visible.size(), 23);
    // UnirCuenta removes the separators again. UnirCuentaIban does the same for a 24-character
    // IBAN.
    EXPECT_EQ(COrdenantesCtrl::UnirCuenta(visible), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(COrdenantesCtrl::UnirCuentaIban(QString::fromUtf8("ES91·2100·0418·45·0200051332")),
              "ES9121000418450200051332");
    EXPECT_EQ(COrdenantesCtrl::UnirCuenta(QString()), "");
    EXPECT_EQ(COrdenantesCtrl::UnirCuentaIban(QString()), "");
    // Text with no separators, or empty text, comes back unchanged.
    EXPECT_EQ(COrdenantesCtrl::UnirCuenta(QStringLiteral("ABC")), "ABC");
}

} // namespace

namespace {

// Whatever bytes the file holds, the list is made of three-character entries, each
// followed by "~", and reading it shows nothing.
TEST_F(ListaCuentasValidas, ArbitraryFilesGiveWellFormedLists)
{
    // The fixed seed makes every run build the same 200 files, so a failure can be reproduced.
    std::mt19937 azar(999);
    const QByteArray piezas[] = {"Tipo", "=", "1", "63", "100", "1234", " ", "\r\n", "\n", "[", "]", "~", "\xf1", "\x00"};
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        QByteArray contenido;
        // Between 0 and 24 pieces per file.
        const int n = int(azar() % 25);
        for (int i = 0; i < n; ++i)
            contenido += (azar() % 5 == 0) ? QByteArray(1, char(azar() % 256)) : piezas[azar() % std::size(piezas)];
        Globals::g.gstrFicheroCuentasValidas = Fichero(contenido);
        const QString lista = COrdenantesCtrl().Rellenar_strcuentas();
        // Printing the content in hex on failure makes the offending file reproducible.
        ASSERT_EQ(lista.size() % 4, 0) << contenido.toHex().toStdString();
        // Every fourth character, starting at index 3, must be "~".
        for (qsizetype i = 3; i < lista.size(); i += 4)
            EXPECT_EQ(lista[i], u'~') << contenido.toHex().toStdString();
    }
    // The file always exists, so no run shows the missing-file message.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

} // namespace
