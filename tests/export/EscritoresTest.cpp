// The engine's buffers loaded from query rows, its record writers and counters, and the
// bytes they put in the file: code page 1252, 72 bytes, CR LF; the window's filter.
#include "VentanaExportacionDoble.h"
#include "support/Dobles.h"

#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "export/CExportImport.h"
#include "export/TablaFiltro.h"
#include "platform/Reloj.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <random>

namespace {

// Builds the string from UTF-16 code units, so characters such as Ł, €, Ω or an emoji (a surrogate
// pair) reach the code exactly as written, whatever the source file's encoding.
QString Q(const char16_t *s) { return QString::fromUtf16(s); }

// A row as the ordering-party query returns it: account id 3, a 20-digit national account, a
// lower-case NIF, suffix "7", and Null representative and alias columns. Tests copy it and Add a
// column again to replace its value, as the IBAN case below relies on.
Coleccion FilaOrdenante()
{
    return {{"strIdCuenta", 3},
            {"strCuenta", "00491500051234567891"},
            {"strIdOrdenante", "12345678z"},
            {"strTipoPersona", "F"},
            {"strNombre", "ACME SA"},
            {"strPlaza", "CALLE MAYOR"},
            {"strNumero", "12"},
            {"strSufijo", "7"},
            {"strNombreRepresentante", QVariant()},
            {"strDomicilioRepresentante", QVariant()},
            {"strDescCuenta", QVariant()},
            {"strAliasCuenta", QVariant()},
            {"intImportada", 0},
            {"strLocalidad", "MADRID"}};
}

// The description "Remesa junio" is the name the overflow message below quotes; tipo fills the
// product type column.
Coleccion FilaRemesa(const char *tipo)
{
    return {{"strDescripcion", "Remesa junio"},
            {"fecFEmision", QVariant()},
            {"strTipoProducto", tipo},
            {"strReferencia12", QVariant()},
            {"strReferencia16", QVariant()}};
}

// A row of the export query with every column, Null unless given.
Coleccion FilaOrden(std::initializer_list<QPair<QString, QVariant>> valores)
{
    // Every column the export query reads is present as Null first, so a test names only the
    // columns it cares about.
    Coleccion c;
    for (const char *k : {"importe", "strCifBenef", "strCuenta", "strIdCuenta", "strIso", "strGastos", "strAbonoDirecto",
                          "strFVto", "strNBBenef", "strDirBenef", "strCPBenef", "strPlazaBenef", "strFechaTalon",
                          "strObservaciones", "strRef12", "strRef16", "strTlf", "strEmail", "strSwift", "strPais",
                          "codOrden", "Remesa", "intIdBenef", "Estado", "strProvincia", "strCodEstad", "strTipoPersona",
                          "strConceptoPagoExterior", "strIdentificador", "strIndicadorEstado", "strPaisMercancia"})
        c.Add(QString::fromLatin1(k), QVariant());
    // These values come after the Nulls and replace them.
    for (const auto &v : valores)
        c.Add(v.first, v.second);
    return c;
}

// Each test starts from default globals, fresh doubles and a clock fixed at 20 June 2008 09:00, so
// any date the engine takes from the clock is the same on every run.
class Escritores : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
        Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(9, 0)));
        ruta = dir.filePath(QStringLiteral("pago.txt"));
    }
    void TearDown() override
    {
        // An empty date-time releases the fixed clock, and the globals are reset again so a filter
        // path set by a test does not reach the next one.
        Reloj::Fijar({});
        Globals::g = CGlobales{};
    }
    QByteArray Leer() const
    {
        QFile f(ruta);
        // An unopenable file reads as empty, so a content check fails instead of throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString ruta;
    // The window double collects incident lines (Lineas) and can be given a character filter; each
    // engine is built on it.
    VentanaExportacionDoble ventana;
};

// The three fills reuse one engine, so the last case also shows that a fill clears account fields
// left by the one before.
TEST_F(Escritores, OrdenanteConSufijoClaveYCuentaNormalizados)
{
    CExportImport e(&ventana);
    e.Rellena_Type_Ordenante(FilaOrdenante());
    // "12345678z" is a valid NIF and comes out upper-cased; "x1234" below is not one and stays as
    // given.
    EXPECT_EQ(e.Ordenante().strIdOrdenante, QStringLiteral("12345678Z")) << "a valid NIF in upper case";
    EXPECT_EQ(e.Ordenante().strSufijo, QStringLiteral("007"));
    EXPECT_EQ(e.Ordenante().lngIdCuenta, 3);
    EXPECT_EQ(e.Ordenante().strEntidad + u'|' + e.Ordenante().strOficina + u'|' + e.Ordenante().strDC + u'|' +
                  e.Ordenante().strCuenta,
              QStringLiteral("0049|1500|05|1234567891"));

    // A 24-character IBAN: its last 20 characters, "09990001121234567890", split 4|4|2|10 into
    // entity, office, check digits and account.
    Coleccion iban = FilaOrdenante();
    iban.Add(QStringLiteral("strCuenta"), QStringLiteral("ES0709990001121234567890"));
    iban.Add(QStringLiteral("strSufijo"), QVariant());
    iban.Add(QStringLiteral("strIdOrdenante"), QStringLiteral("x1234"));
    e.Rellena_Type_Ordenante(iban);
    EXPECT_EQ(e.Ordenante().strEntidad + u'|' + e.Ordenante().strOficina + u'|' + e.Ordenante().strDC + u'|' +
                  e.Ordenante().strCuenta,
              QStringLiteral("0999|0001|12|1234567890"))
        << "an IBAN gives its last 20 characters";
    EXPECT_EQ(e.Ordenante().strSufijo, QStringLiteral("000"));
    EXPECT_EQ(e.Ordenante().strIdOrdenante, QStringLiteral("x1234"));

    Coleccion sinCuenta = FilaOrdenante();
    // A Null account id leaves the entity empty and the id 0, even though the previous fill had
    // set them.
    sinCuenta.Add(QStringLiteral("strIdCuenta"), QVariant());
    e.Rellena_Type_Ordenante(sinCuenta);
    EXPECT_TRUE(e.Ordenante().strEntidad.isEmpty());
    EXPECT_EQ(e.Ordenante().lngIdCuenta, 0);
}

TEST_F(Escritores, OrdenConSignoCuentaYClave)
{
    CExportImport e(&ventana);
    bool vto = false;
    // Text "-12.50" becomes 1250 cents with the sign kept apart; the running sum is signed, so it
    // starts at -1250.
    e.Rellenar_TypeOrden_Remesa_Export(FilaOrden({{"importe", "-12.50"},
                                                  {"strCifBenef", "12345678z"},
                                                  {"strCuenta", "ES9100491500051234567891"},
                                                  {"strFVto", "2008-07-30"},
                                                  {"codOrden", 9}}),
                                       vto, QStringLiteral("20/06/2008"), 8);
    EXPECT_EQ(e.Orden().curImporte, 1250);
    EXPECT_EQ(e.Orden().strSigno, QStringLiteral("-"));
    EXPECT_EQ(e.Orden().strConcepto, QStringLiteral("9"));
    EXPECT_EQ(e.Orden().datFechaVto, QDate(2008, 7, 30));
    EXPECT_EQ(e.Benef().strClaveBen, QStringLiteral("12345678Z"));
    EXPECT_EQ(e.Benef().strEntidadCta + e.Benef().strOficinaCta + e.Benef().strDCCta + e.Benef().strNumeroCta,
              QStringLiteral("00491500051234567891"));
    EXPECT_EQ(e.SumaImportesExp(), -1250);
    // The row's due date 2008-07-30 is never checked against the process date here; the flag stays
    // false.
    EXPECT_FALSE(vto) << "the due-date test is the run's";

    // A numeric importe is taken as cents already: 100000 stays 100000, and the sum becomes -1250
    // + 100000 = 98750. The account is a foreign IBAN, so it splits into its first four characters
    // and the rest.
    e.Rellenar_TypeOrden_Remesa_Export(FilaOrden({{"importe", 100000}, {"strCifBenef", "x1"},
                                                  {"strCuenta", "DE89370400440532013000"}}),
                                       vto, {}, 2);
    EXPECT_EQ(e.Orden().curImporte, 100000) << "stored cents";
    EXPECT_EQ(e.Orden().strSigno, QStringLiteral("+"));
    // With no codOrden the concept comes from the last argument (2 gives "7", 4 below gives "1");
    // the first call's codOrden 9 set it to "9".
    EXPECT_EQ(e.Orden().strConcepto, QStringLiteral("7"));
    EXPECT_EQ(e.Benef().strIbanCta, QStringLiteral("DE89"));
    EXPECT_EQ(e.Benef().strBbanCta, QStringLiteral("370400440532013000"));
    EXPECT_EQ(e.Benef().strClaveBen, QStringLiteral("x1"));
    EXPECT_TRUE(e.Orden().datFechaVto.isNull());
    EXPECT_EQ(e.SumaImportesExp(), 98750);

    // The emoji is one surrogate pair and becomes a single U+FFFD, so the name keeps one file byte
    // per character.
    e.Rellenar_TypeOrden_Remesa_Export(FilaOrden({{"strNBBenef", Q(u"a😀b")}}), vto, {}, 4);
    EXPECT_TRUE(e.Orden().strSigno.isEmpty()) << "no amount, no sign";
    EXPECT_EQ(e.Orden().strConcepto, QStringLiteral("1"));
    EXPECT_EQ(e.Benef().strNombreBen, Q(u"a\uFFFDb")) << "one character of the file per character";
    EXPECT_EQ(e.SumaImportesExp(), 98750);

    EXPECT_THROW(e.Rellenar_TypeOrden_Remesa_Export(Coleccion{{"importe", 1}}, vto, {}, 1), ErrorApp)
        << "a column the row lacks";
}

// The whole sequence a run uses: open, ordering party and its header, remittance and type header,
// orders and details, footer, global footer, close. The bytes are read only after CerrarFichero.
TEST_F(Escritores, FicheroEn1252Con72BytesYCRLFYSusCuentas)
{
    CExportImport e(&ventana);
    ASSERT_TRUE(e.Abrir_Fichero_log(ruta));
    Coleccion o = FilaOrdenante();
    o.Add(QStringLiteral("strNombre"), Q(u"PEÑA €ł"));
    e.Rellena_Type_Ordenante(o);
    e.Rellena_Cabecera_Ordenante(QStringLiteral("25/06/2008"), QStringLiteral("0"));
    e.Rellena_Type_Remesa(FilaRemesa("1"));
    e.RellenaCabeceraTipo(QStringLiteral("NACIONALES"));
    bool vto = false;
    e.Rellenar_TypeOrden_Remesa_Export(FilaOrden({{"importe", "10.00"}, {"strCifBenef", "X1"}, {"strNBBenef", "ANA"},
                                                  {"strDirBenef", "CALLE"}, {"codOrden", 1}}),
                                       vto, {}, 1);
    e.rellenar_Detalle(QStringLiteral("NACIONALES"));
    EXPECT_EQ(e.RegistrosGrupo(), 4) << "04 and three 06";
    e.Rellenar_Pie(e.SumaImportesExp(), QStringLiteral("NACIONALES"));
    e.Rellenar_Pie_Global(1000);
    e.CerrarFichero();

    // Ñ is 0xD1 and € is 0x80 in code page 1252, while ł has no byte there and is written as '?'.
    // The 08 counts its group's 5 records (04, three 06, the 08), and the 09 counts all 10 records
    // in the file.
    const QByteArray esperado =
        "036212345678Z007            001200608250608004915000512345678910        \r\n"
        "036212345678Z007            002PE\xD1" "A \x80?                                  \r\n"
        "036212345678Z007            003CALLE MAYOR                    12        \r\n"
        "036212345678Z007            004MADRID                                   \r\n"
        "045612345678Z007                                                        \r\n"
        "065612345678Z007X1          010000000001000                     9       \r\n"
        "065612345678Z007X1          011ANA                                      \r\n"
        "065612345678Z007X1          012CALLE                                    \r\n"
        "085612345678Z007               000000001000000000000000000005           \r\n"
        "096212345678Z007               000000001000000000000000000010           \r\n";
    EXPECT_EQ(Leer(), esperado);
}

TEST_F(Escritores, FiltroDeLaVentanaEnLosTextos)
{
    // The filter file maps two character codes: in the record below Ñ becomes N and º becomes a
    // blank.
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n167=\r\n")));
    CExportImport e(&ventana);
    ASSERT_TRUE(e.Abrir_Fichero_log(ruta));
    Coleccion o = FilaOrdenante();
    o.Add(QStringLiteral("strNombre"), Q(u"PEÑA Nº 1"));
    e.Rellena_Type_Ordenante(o);
    // An empty date is accepted for the header, since only the name record is checked.
    e.Rellena_Cabecera_Ordenante({}, QStringLiteral("1"));
    e.CerrarFichero();
    EXPECT_TRUE(Leer().contains("002PENA N  1                                \r\n")) << Leer().toStdString();
}

TEST_F(Escritores, LaTablaFiltraComoElFiltroDeLaVentana)
{
    // '?' (63) becomes '_': so does every character outside the OEM page.
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n164=n\r\n166=\r\n167=\r\n63=_\r\n")));
    // The table built from the window's filter has to match Tools::strFiltrarCaracteres character
    // for character. The fixed seed 17 repeats the same 300 strings of up to 19 characters on
    // every run, and a third of their characters are random codes from 32 to 431.
    const TablaFiltro t = TablaFiltro::DeVentana(&ventana);
    std::mt19937 azar(17);
    const QString letras = Q(u"aZ09 ÑñªºÇ€日?ł¿¡'\"Ü");
    for (int i = 0; i < 300; ++i) {
        QString s;
        const int n = int(azar() % 20);
        for (int k = 0; k < n; ++k)
            s += (azar() % 3 == 0) ? QChar(char16_t(32 + azar() % 400)) : letras[qsizetype(azar() % letras.size())];
        QString esperado = s;
        Tools::strFiltrarCaracteres(esperado, &ventana);
        EXPECT_EQ(t.Aplicar(s), esperado) << s.toStdString();
    }
    // With no filter file the table leaves every character unchanged, Ñ and º included.
    Globals::g.gstrFicheroFiltroCaracteres.clear();
    EXPECT_EQ(TablaFiltro::DeVentana(&ventana).Aplicar(Q(u"ÑAº")), Q(u"ÑAº")) << "no filter file: unchanged";
}

TEST_F(Escritores, ImportesQueNoCabenAvisanYFallan)
{
    CExportImport e(&ventana);
    ASSERT_TRUE(e.Abrir_Fichero_log(ruta));
    e.Rellena_Type_Ordenante(FilaOrdenante());
    e.Rellena_Type_Remesa(FilaRemesa("5"));
    try {
        // 10^12 cents needs 13 digits and does not fit the footer: a remittance's overflow writes
        // only an incident line (note its double blank) and shows no dialog.
        e.Rellenar_Pie(1000000000000, QStringLiteral("NACIONALES"));
        FAIL() << "no error";
    } catch (const ErrorApp &err) {
        EXPECT_EQ(err.numero, CExportImport::kErrorDatoAEB);
    }
    EXPECT_EQ(ventana.Lineas(), QStringList{"El importe total de la remesa Remesa junio supera el  tamaño establecido "
                                            "para dicho valor en el formato AEB."});
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // The global footer's overflow shows an information dialog titled Exportación as well as
    // writing the line.
    EXPECT_THROW(e.Rellenar_Pie_Global(1000000000000), ErrorApp);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, QStringLiteral("El importe total de las remesas supera el tamaño establecido para dicho valor en "
                                      "el formato AEB."));
    EXPECT_EQ(m.titulo, QStringLiteral("Exportación"));
    EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    EXPECT_EQ(ventana.Lineas().last(), QStringLiteral("El importe total de las remesas supera el  tamaño establecido "
                                                      "para dicho valor en el formato AEB."));
}

TEST_F(Escritores, SinFicheroAbiertoFallaConElError52)
{
    CExportImport e(&ventana);
    e.Rellena_Type_Ordenante(FilaOrdenante());
    try {
        // Writing with no file open fails with number 52 rather than writing nowhere.
        e.Rellena_Cabecera_Ordenante({}, QStringLiteral("0"));
        FAIL() << "no error";
    } catch (const ErrorApp &err) {
        EXPECT_EQ(err.numero, 52);
    }
    // A folder that does not exist makes Abrir_Fichero_log return false instead of throwing.
    EXPECT_FALSE(e.Abrir_Fichero_log(dir.filePath(QStringLiteral("no/existe.txt"))));
}

} // namespace
