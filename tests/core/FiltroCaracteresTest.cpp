// The character filter: loading the file into a window's three hidden controls and
// filtering texts through them by OEM code, never changing a text's length.
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <random>

namespace {

// Builds QStrings from UTF-16 literals, so rows can hold Ñ and ª.
QString Q(const char16_t *s) { return QString::fromUtf16(s); }

// The filter's table lives in each window's three hidden controls, so every test works on its own
// new window.
class FiltroCaracteres : public ::testing::Test {
protected:
    // A window as designed: the three hidden controls with their design-time captions.
    static std::unique_ptr<QWidget> NuevaVentana()
    {
        auto v = std::make_unique<QWidget>();
        (new QComboBox(v.get()))->setObjectName(QStringLiteral("cboCaracteres"));
        (new QLabel(QStringLiteral("con Conversion"), v.get()))->setObjectName(QStringLiteral("lblConversion"));
        (new QLabel(QStringLiteral("Invalidos"), v.get()))->setObjectName(QStringLiteral("lblInvalidos"));
        return v;
    }
    void SetUp() override
    {
        // The global holds the filter file's path; it is reset before and after each test so that
        // no path carries over.
        Globals::g = CGlobales{};
        ventana = NuevaVentana();
        cbo = ventana->findChild<QComboBox *>(QStringLiteral("cboCaracteres"));
        lblConversion = ventana->findChild<QLabel *>(QStringLiteral("lblConversion"));
        lblInvalidos = ventana->findChild<QLabel *>(QStringLiteral("lblInvalidos"));
        // The path lies inside a temporary directory that is removed with the fixture; the file is
        // written only by Escribir.
        ruta = dir.filePath(QStringLiteral("filtro.txt"));
    }
    void TearDown() override { Globals::g = CGlobales{}; }

    // Writes the file as the bank's tools do: code page 1252, CR LF.
    void Escribir(const QString &contenido)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // CodePage::A1252 turns the text into code page 1252 bytes, as the filter file is read.
        f.write(CodePage::A1252(contenido));
        f.close();
        Globals::g.gstrFicheroFiltroCaracteres = ruta;
    }
    bool Cargar(const QString &contenido)
    {
        Escribir(contenido);
        return Tools::blnCargarFiltroCaracteres(ventana.get());
    }
    QString Filtrar(const QString &texto)
    {
        // strFiltrarCaracteres takes the text by reference and also returns it. The copy lets each
        // call check both that the variable holds the result and that the length is unchanged.
        QString t = texto;
        const QString r = Tools::strFiltrarCaracteres(t, ventana.get());
        EXPECT_EQ(r, t) << "the caller's variable holds the result";
        EXPECT_EQ(r.size(), texto.size());
        return r;
    }

    QTemporaryDir dir;
    QString ruta;
    std::unique_ptr<QWidget> ventana;
    QComboBox *cbo = nullptr;
    QLabel *lblConversion = nullptr;
    QLabel *lblInvalidos = nullptr;
};

// OEM code page 850: 165 is Ñ, 166 is ª.
const QString kEjemplo = QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n166=\r\n");

TEST_F(FiltroCaracteres, CargaLosTresControles)
{
    ASSERT_TRUE(Cargar(QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n164=n\r\n166=\r\n")));
    // Each label gets its codes appended in file order. Only conversions go into the combo: its
    // text is the quoted code and its data is the replacement character's code, which is why the
    // invalid 166 shows only in its label.
    EXPECT_EQ(lblConversion->text(), QStringLiteral("con Conversion /165/164/"));
    EXPECT_EQ(lblInvalidos->text(), QStringLiteral("Invalidos /166/"));
    ASSERT_EQ(cbo->count(), 2);
    EXPECT_EQ(cbo->itemText(0), QStringLiteral("'165'"));
    EXPECT_EQ(cbo->itemData(0).toInt(), int('N'));
    EXPECT_EQ(cbo->itemText(1), QStringLiteral("'164'"));
}

TEST_F(FiltroCaracteres, ConvierteYBlanqueaPorCodigoOEM)
{
    ASSERT_TRUE(Cargar(kEjemplo));
    // Ñ is OEM 165, so it becomes N. ª is 166, which is invalid, so it becomes a blank. ñ has no
    // line in the file and is kept.
    EXPECT_EQ(Filtrar(Q(u"AÑO")), QStringLiteral("ANO"));
    EXPECT_EQ(Filtrar(Q(u"1ª Avda. ñu")), Q(u"1  Avda. ñu"));
}

TEST_F(FiltroCaracteres, NuncaCambiaLaLongitud)
{
    ASSERT_TRUE(Cargar(QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n166=\r\n63=\r\n128=C\r\n")));
    const QString textos[] = {
        QString(), Q(u"ÑÑÑ"), Q(u"ÇAÑO€"), Q(u"ª?ª"), Q(u"日本"), Q(u"a😀b"), QString(300, u'Ñ'),
    };
    for (const QString &t : textos)
        Filtrar(t);
    // 63 is "?", the code of every character code page 850 cannot hold.
    EXPECT_EQ(Filtrar(Q(u"a€b")), QStringLiteral("a b"));
    // Ç is code 128 in page 850, so "128=C" turns it into C.
    EXPECT_EQ(Filtrar(Q(u"Ç")), QStringLiteral("C"));
}

TEST_F(FiltroCaracteres, CodigosSonLosDeLaPagina850)
{
    // Every code from 128 on made invalid: exactly the characters whose 850 code is
    // that high become spaces.
    QString contenido = QStringLiteral("FILTRO CARACTERES\r\n");
    for (int codigo = 128; codigo < 256; ++codigo)
        contenido += QString::number(codigo) + QStringLiteral("=\r\n");
    ASSERT_TRUE(Cargar(contenido));
    QString todos, esperado;
    for (char16_t u = 0x20; u <= 0xFF; ++u) {
        // Code points 0x7F to 0x9F are skipped. The expected text is built with
        // CodePage::CodigoOEM, so only characters whose 850 code is 128 or higher become spaces.
        if (u >= 0x7F && u < 0xA0)
            continue;
        todos += QChar(u);
        esperado += CodePage::CodigoOEM(QChar(u)) >= 128 ? QChar(u' ') : QChar(u);
    }
    EXPECT_EQ(Filtrar(todos), esperado);
}

struct CasoFichero {
    const char *nombre;
    const char16_t *contenido;
    const char16_t *entrada;
    const char16_t *salida;
};
// Gives gtest a readable row name in failure messages.
void PrintTo(const CasoFichero &c, std::ostream *os) { *os << c.nombre; }

// Rows: only the value's first character is used; on duplicates the first line wins, but a
// conversion beats an earlier invalid line; "&HA5" is read as hex; a "[" line ends the section;
// the last line needs no line end; lone CR or lone LF also end lines.
const CasoFichero kFicheros[] = {
    {"CabeceraEnCualquierCasoYSitio", u"Tabla filtro caracteres v1\r\n165=N\r\n", u"AÑO", u"ANO"},
    {"EspaciosAlrededor", u"[FILTRO CARACTERES]\r\n 165 = N \r\n", u"AÑO", u"ANO"},
    {"SoloPrimerCaracter", u"[FILTRO CARACTERES]\r\n165=NY\r\n", u"AÑO", u"ANO"},
    {"GanaLaPrimera", u"[FILTRO CARACTERES]\r\n165=N\r\n165=X\r\n", u"AÑO", u"ANO"},
    {"ConversionGanaAInvalido", u"[FILTRO CARACTERES]\r\n165=\r\n165=N\r\n", u"AÑO", u"ANO"},
    {"CeroDelanteSeQuita", u"[FILTRO CARACTERES]\r\n0165=N\r\n", u"AÑO", u"ANO"},
    {"CodigoHexadecimal", u"[FILTRO CARACTERES]\r\n&HA5=N\r\n", u"AÑO", u"ANO"},
    {"TrasCorcheteNoSeLee", u"[FILTRO CARACTERES]\r\n165=N\r\n[OTRA]\r\n166=\r\n", u"ÑªÑ", u"NªN"},
    {"SinCorcheteHastaElFinal", u"[FILTRO CARACTERES]\r\n165=N\r\n166=", u"ÑªÑ", u"N N"},
    {"RetornoDeCarroSolo", u"[FILTRO CARACTERES]\r165=N\r166=\r", u"ÑªÑ", u"N N"},
    {"SaltoDeLineaSolo", u"[FILTRO CARACTERES]\n165=N\n166=\n", u"ÑªÑ", u"N N"},
    {"ReemplazoEn1252", u"[FILTRO CARACTERES]\r\n165=É\r\n", u"AÑO", u"AÉO"},
};

class FicheroFiltro : public FiltroCaracteres, public ::testing::WithParamInterface<CasoFichero> {};

TEST_P(FicheroFiltro, Filtra)
{
    const CasoFichero &c = GetParam();
    ASSERT_TRUE(Cargar(Q(c.contenido)));
    EXPECT_EQ(Filtrar(Q(c.entrada)), Q(c.salida));
}
INSTANTIATE_TEST_SUITE_P(Casos, FicheroFiltro, ::testing::ValuesIn(kFicheros),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(FiltroCaracteres, LineaSinIgualConvierteElCodigo0)
{
    // A line without "=" is read as code 0 with the line's first character as its replacement: NUL
    // becomes X.
    ASSERT_TRUE(Cargar(QStringLiteral("[FILTRO CARACTERES]\r\nXY\r\n")));
    EXPECT_EQ(cbo->itemText(0), QStringLiteral("'0'"));
    EXPECT_EQ(Filtrar(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b")), QStringLiteral("aXb"));
}

TEST_F(FiltroCaracteres, LineaVaciaHaceInvalidoElCodigo0)
{
    ASSERT_TRUE(Cargar(QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n\r\n")));
    // An empty line makes code 0 invalid, so NUL becomes a blank.
    EXPECT_EQ(lblInvalidos->text(), QStringLiteral("Invalidos /0/"));
    EXPECT_EQ(Filtrar(QString(QChar(u'\0')) + Q(u"Ñ")), QStringLiteral(" N"));
}

// A file that would filter nothing does not count as loaded: the export window closes
// and the importers warn, instead of writing unfiltered bank files.
struct CasoNoCargado {
    const char *nombre;
    const char16_t *contenido;
};
void PrintTo(const CasoNoCargado &c, std::ostream *os) { *os << c.nombre; }

const CasoNoCargado kNoCargados[] = {
    {"SinCabecera", u"165=N\r\n166=\r\n"},
    {"Vacio", u""},
    {"SoloCabecera", u"[FILTRO CARACTERES]\r\n"},
    {"CabeceraYCorchete", u"[FILTRO CARACTERES]\r\n[FIN]\r\n165=N\r\n"},
};

class FicheroNoCargado : public FiltroCaracteres, public ::testing::WithParamInterface<CasoNoCargado> {};

TEST_P(FicheroNoCargado, NoCuentaComoCargadoYNoFiltra)
{
    EXPECT_FALSE(Cargar(Q(GetParam().contenido)));
    // After a failed load the combo is empty and every text passes through unchanged.
    EXPECT_EQ(cbo->count(), 0);
    EXPECT_EQ(Filtrar(Q(u"AÑO")), Q(u"AÑO"));
}
INSTANTIATE_TEST_SUITE_P(Casos, FicheroNoCargado, ::testing::ValuesIn(kNoCargados),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(FiltroCaracteres, SinRutaOSinFicheroNoCargaNadaNiFiltra)
{
    Globals::g.gstrFicheroFiltroCaracteres.clear();
    EXPECT_FALSE(Tools::blnCargarFiltroCaracteres(ventana.get()));
    Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("no-existe.txt"));
    EXPECT_FALSE(Tools::blnCargarFiltroCaracteres(ventana.get()));
    // The labels keep their design captions, so a failed load appends nothing to them.
    EXPECT_EQ(lblConversion->text(), QStringLiteral("con Conversion"));
    EXPECT_EQ(lblInvalidos->text(), QStringLiteral("Invalidos"));
    EXPECT_EQ(cbo->count(), 0);
}

TEST_F(FiltroCaracteres, FicheroBorradoTrasCargarDejaDeFiltrar)
{
    ASSERT_TRUE(Cargar(kEjemplo));
    EXPECT_EQ(Filtrar(Q(u"AÑO")), QStringLiteral("ANO"));
    ASSERT_TRUE(QFile::remove(ruta));
    // Once the file is removed, filtering leaves the text unchanged even though the table was
    // loaded.
    EXPECT_EQ(Filtrar(Q(u"AÑO")), Q(u"AÑO"));
}

TEST_F(FiltroCaracteres, CadaVentanaTieneSuTabla)
{
    ASSERT_TRUE(Cargar(kEjemplo));
    const auto otra = NuevaVentana();
    QString t = Q(u"AÑO");
    // The other window never loaded: its table is empty.
    EXPECT_EQ(Tools::strFiltrarCaracteres(t, otra.get()), Q(u"AÑO"));
    EXPECT_EQ(Filtrar(Q(u"AÑO")), QStringLiteral("ANO"));
}

TEST_F(FiltroCaracteres, VentanaSinControlesEsErrorDelLlamador)
{
    Escribir(kEjemplo);
    QWidget sinControles;
    // A window without the three controls is refused with ErrorApp on both load and filter.
    EXPECT_THROW(Tools::blnCargarFiltroCaracteres(&sinControles), ErrorApp);
    QString t = QStringLiteral("x");
    EXPECT_THROW(Tools::strFiltrarCaracteres(t, &sinControles), ErrorApp);
}

} // namespace

namespace {

// Arbitrary bytes in the filter file never crash the loader, and whatever it loads still
// keeps every text's length.
TEST_F(FiltroCaracteres, ArbitraryFilesNeverBreakTheFilter)
{
    // The fixed seed makes every run write the same 200 files. Each file has 0 to 29 pieces; about
    // one piece in four is a random byte and the rest come from the list.
    std::mt19937 azar(850);
    const QByteArray piezas[] = {"FILTRO CARACTERES\r\n", "=", "165", "=N", "\r\n", "\n", "[", "abc", "999999999999",
                                 "-1", "0=", " = ", "\xa5", "\x00", "256=x", "\r"};
    const QString muestra = Q(u"AÑO ª€ señor \u4e2d x");
    for (int vuelta = 0; vuelta < 200; ++vuelta) {
        QByteArray contenido;
        const int n = int(azar() % 30);
        for (int i = 0; i < n; ++i)
            contenido += (azar() % 4 == 0) ? QByteArray(1, char(azar() % 256)) : piezas[azar() % std::size(piezas)];
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        Globals::g.gstrFicheroFiltroCaracteres = ruta;
        // A new window each round keeps tables from piling up; assigning it destroys the previous
        // window.
        ventana = NuevaVentana();
        try {
            // The result is ignored: any load outcome is acceptable here.
            Tools::blnCargarFiltroCaracteres(ventana.get());
        } catch (const ErrorApp &) {
            // A reported failure is fine; a crash is not.
        }
        // Filtrar checks that the length is kept whatever table was loaded.
        Filtrar(muestra);
    }
}

} // namespace
