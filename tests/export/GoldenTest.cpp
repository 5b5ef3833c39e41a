// Whole payment files of each product type against golden files laid out by hand from
// the bank format (tests/export/golden): every data number a type can write, both
// account forms, each address case of the header, the window's character filter, and an
// ordering account of another entity.
#include "ComunExportacion.h"

#include <gtest/gtest.h>

namespace {

// Fixture that compares each export's payment file with a hand-made golden file and requires the
// history copy to hold the very same bytes, so every test below only builds a remittance, exports
// it and names its golden file.
class FicheroDeOro : public PruebaExportacion {
protected:
    // Compares line by line first, so that a difference shows where it is.
    void Igual(const char *nombre)
    {
        // Stops at once when the golden file gives no bytes, so a missing golden is reported by
        // its name instead of as a run of size and byte mismatches.
        const QByteArray esperado = PruebaExportacion::Golden(nombre);
        ASSERT_FALSE(esperado.isEmpty()) << nombre;
        const QByteArray obtenido = Leer(fichero);
        const QList<QByteArray> e = Registros(esperado);
        const QList<QByteArray> o = Registros(obtenido);
        // Only the records both sides have are compared here; a record too many or too few is
        // caught by the count check that follows, and the message counts lines from 1.
        for (qsizetype i = 0; i < std::min(e.size(), o.size()); ++i)
            EXPECT_EQ(o[i].toStdString(), e[i].toStdString()) << nombre << " line " << i + 1;
        EXPECT_EQ(o.size(), e.size()) << nombre;
        // The whole bytes are compared last, so the file must match as a whole even where every
        // record already did.
        EXPECT_EQ(obtenido, esperado) << nombre << ": bytes";
        EXPECT_TRUE(obtenido.endsWith("\r\n"));
        // The history copy must equal the payment file byte for byte.
        EXPECT_EQ(Leer(historico), obtenido);
    }
    // Takes the order by value, lets f change that copy and returns it, so an order can be built
    // with Orden and adjusted inline while it is appended to r.ordenes.
    static Generador::Orden Con(Generador::Orden o, const std::function<void(Generador::Orden &)> &f)
    {
        f(o);
        return o;
    }
};

// Type 1 with a representative and every optional beneficiary field filled, plus both account
// forms: the 24-character IBAN form and the 20-digit form.
TEST_F(FicheroDeOro, Tipo1TransferenciasNacionales)
{
    Generador::Ordenante p = Acme();
    p.idOrdenante = QStringLiteral("b12345674");
    p.sufijo = QStringLiteral("1");
    p.nombreRepresentante = QStringLiteral("JUAN PEREZ");
    p.domicilioRepresentante = QStringLiteral("CALLE MENOR 3");
    p.cuenta = QStringLiteral("ES0709990001121234567890");
    Ordenante(p);
    Generador::Remesa r;
    r.tipo = QStringLiteral("1");
    r.descripcion = QStringLiteral("Transferencias junio");
    r.referencia12 = QStringLiteral("REM-001");
    r.referencia16 = QStringLiteral("JUNIO-2008");
    // The first order fills every beneficiary field with long values (street, email,
    // observations), so the golden file fixes how each is cut or split across records.
    r.ordenes << Con(Orden(123456, "12345678z", "JUAN PEREZ GARCIA"), [](Generador::Orden &o) {
        o.cuenta = CuentaNacional("ES9100491500051234567891", "1");
        o.gastos = QStringLiteral("3");
        o.referencia12 = QStringLiteral("REF-A");
        o.referencia16 = QStringLiteral("FRA-2008-1");
        o.observaciones = QStringLiteral("FACTURAS DE MAYO Y JUNIO DEL AÑO 2008, PAGO");
        auto &b = o.beneficiario;
        b.plaza = QStringLiteral("CALLE DE LOS PEREGRINOS DE SANTIAGO 7B");
        b.codPostal = QStringLiteral("28013");
        b.localidad = QStringLiteral("MADRID");
        b.provincia = QStringLiteral("Madrid");
        b.telefono = QStringLiteral("612345678");
        b.email = QStringLiteral("juan.perez.garcia@ejemplo.com.es");
        b.identificacion = QStringLiteral("PASAPORTE X123");
        b.pais = QStringLiteral("ES");
    });
    r.ordenes << Con(Orden(10000, "87654321X", "LUIS"), [](Generador::Orden &o) {
        // The 20-digit account form, with a blank second argument in place of the "1" above.
        o.cuenta = CuentaNacional("21000418450200051332", " ");
        o.referencia16 = QStringLiteral("FACTURA-2008-001");
    });
    // An order in state 2: the total checked at the end is 123456 + 10000 = 133456, so its 999
    // cents are not counted.
    r.ordenes << Con(Orden(999, "11111111H", "DESACTIVADA"), [](Generador::Orden &o) { o.estado = 2; });
    Generador::InsertarRemesa(r);
    Opciones op;
    // The detCargo option is set only here; its effect is whatever tipo1.txt records.
    op.detCargo = QStringLiteral("1");
    const auto res = Exportar({r.idRemesa}, op);
    ASSERT_TRUE(res);
    Igual("tipo1.txt");
    EXPECT_EQ(res->Item(QStringLiteral("Importe")).toLongLong(), 133456);
}

// Payroll, with the header's street filling the field alone because the number is cleared.
TEST_F(FicheroDeOro, Tipo4Nominas)
{
    Generador::Ordenante p = Acme();
    p.numero.clear(); // the street alone over 36 positions
    p.plaza = QStringLiteral("POLIGONO INDUSTRIAL LAS ARENAS NAVE");
    Ordenante(p);
    Generador::Remesa r;
    r.tipo = QStringLiteral("4");
    r.descripcion = QStringLiteral("Nóminas junio");
    r.ordenes << Con(Orden(200000, "12345678Z", "ANA LOPEZ"), [](Generador::Orden &o) {
        // An account given as 20 digits with "2", and below one of 22 digits with an empty second
        // argument: both are laid out as tipo4.txt fixes.
        o.cuenta = CuentaNacional("09990001121234567890", "2");
        o.gastos = QStringLiteral("1");
        o.referencia16 = QStringLiteral("NOMINA-06");
        o.beneficiario.identificacion = QStringLiteral("DNI 1234");
        o.beneficiario.email = QStringLiteral("ana.lopez@empresas-ejem.es");
    });
    r.ordenes << Con(Orden(150000, "87654321X", "LUIS"), [](Generador::Orden &o) {
        o.cuenta = CuentaNacional("0049150005123456789112", "");
        o.referencia16 = QStringLiteral("NOM-B"); // a short reference alone gives its 018
    });
    Generador::InsertarRemesa(r);
    Opciones op;
    op.tipo = QStringLiteral("Nominas");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo4.txt");
}

// Cheques with a street of three spaces and a number, a header address case of its own.
TEST_F(FicheroDeOro, Tipo5ChequesNacionales)
{
    Generador::Ordenante p = Acme();
    p.plaza = QStringLiteral("   ");
    p.numero = QStringLiteral("5B");
    Ordenante(p);
    Generador::Remesa r;
    r.tipo = QStringLiteral("5");
    r.descripcion = QStringLiteral("Cheques junio");
    // A name of 43 characters, so the golden file shows how it is cut.
    r.ordenes << Con(Orden(10000, "12345678Z", "NOMBRE LARGO DE UN BENEFICIARIO QUE NO CABE"), [](Generador::Orden &o) {
        o.gastos = QStringLiteral("2");
        o.fechaTalon = QStringLiteral("2008-07-15");
        o.observaciones = QStringLiteral("PAGO A CUENTA");
    });
    // The same beneficiary and date with a negative amount of -2000 cents; the last order has no
    // cheque date at all.
    r.ordenes << Con(Orden(-2000, "12345678Z", "NOMBRE LARGO DE UN BENEFICIARIO QUE NO CABE"),
                     [](Generador::Orden &o) { o.fechaTalon = QStringLiteral("2008-07-15"); });
    r.ordenes << Orden(5000, "87654321X", "SIN FECHA");
    Generador::InsertarRemesa(r);
    Opciones op;
    op.tipo = QStringLiteral("Cheques");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo5.txt");
}

// Promissory notes with street, number and locality all cleared, the header with no address.
TEST_F(FicheroDeOro, Tipo8Pagares)
{
    Generador::Ordenante p = Acme();
    p.plaza.clear();
    p.numero.clear();
    p.localidad.clear();
    Ordenante(p);
    Generador::Remesa r;
    r.tipo = QStringLiteral("8");
    r.descripcion = QStringLiteral("Pagarés julio");
    // A negative amount first, then a positive one with the same dates, then one with no dates.
    r.ordenes << Con(Orden(-1250, "12345678Z", "ANA"), [](Generador::Orden &o) {
        o.fechaTalon = QStringLiteral("2008-06-20");
        o.fechaVto = QStringLiteral("2008-07-30");
    });
    r.ordenes << Con(Orden(10000, "12345678Z", "ANA"), [](Generador::Orden &o) {
        o.fechaTalon = QStringLiteral("2008-06-20");
        o.fechaVto = QStringLiteral("2008-07-30");
    });
    r.ordenes << Orden(3000, "87654321X", "SIN FECHAS");
    Generador::InsertarRemesa(r);
    Opciones op;
    op.tipo = QStringLiteral("Pagares");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo8.txt");
    // Neither the negative amount nor the order without dates may bring up a dialog.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// Cross-border transfers to a country inserted as DE; the second order has no BIC, a beneficiary
// country QQ that was never inserted, and a three-digit phone.
TEST_F(FicheroDeOro, Tipo2TransferenciasTransfronterizas)
{
    Ordenante();
    Generador::InsertarPais(QStringLiteral("DE"), QStringLiteral("ALEMANIA"), true);
    Generador::Remesa r;
    r.tipo = QStringLiteral("2");
    r.descripcion = QStringLiteral("Transfronterizas");
    r.ordenes << Con(Orden(50000, "X1234567", "HANS MULLER"), [](Generador::Orden &o) {
        o.cuenta = Generador::Cuenta{QStringLiteral("DE89370400440532013000"), QStringLiteral("COBADEFFXXX"), {},
                                     QStringLiteral("DE")};
        o.gastos = QStringLiteral("3");
        o.observaciones = QStringLiteral("INVOICE 2008-0613 AND 2008-0614 OF JUNE");
        auto &b = o.beneficiario;
        b.plaza = QStringLiteral("FRIEDRICHSTRASSE 123, HINTERHAUS 2. STOCK");
        b.codPostal = QStringLiteral("10117");
        b.localidad = QStringLiteral("BERLIN");
        b.pais = QStringLiteral("DE");
        b.telefono = QStringLiteral("301234567");
        b.email = QStringLiteral("hans.mueller@beispiel-unternehmen.com.de");
    });
    r.ordenes << Con(Orden(7500, "X7654321", "JOHN SMITH"), [](Generador::Orden &o) {
        o.cuenta = Generador::Cuenta{QStringLiteral("GB29NWBK60161331926819"), {}, {}, QStringLiteral("GB")};
        o.beneficiario.pais = QStringLiteral("QQ");
        o.beneficiario.telefono = QStringLiteral("123");
    });
    Generador::InsertarRemesa(r);
    Opciones op;
    // An office code is given only for the cross-border types here; what it changes is fixed by
    // the golden file.
    op.oficina = QStringLiteral("0123");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo2.txt");
}

TEST_F(FicheroDeOro, Tipo6ChequesTransfronterizos)
{
    Ordenante();
    Generador::InsertarPais(QStringLiteral("FR"), QStringLiteral("FRANCIA"), true);
    Generador::Remesa r;
    r.tipo = QStringLiteral("6");
    r.descripcion = QStringLiteral("Cheques Francia");
    r.ordenes << Con(Orden(80000, "X1234567", "PIERRE DUPONT"), [](Generador::Orden &o) {
        o.gastos = QStringLiteral("2");
        o.beneficiario.pais = QStringLiteral("FR");
        o.beneficiario.codPostal = QStringLiteral("75001");
    });
    Generador::InsertarRemesa(r);
    Opciones op;
    op.tipo = QStringLiteral("Cheques");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo6.txt");
}

// Four special transfers whose concepts are 26, 27, 35 and 50 characters long, so the golden file
// fixes the layout at each length.
TEST_F(FicheroDeOro, Tipo3TransferenciasEspeciales)
{
    Ordenante();
    Generador::InsertarPais(QStringLiteral("FR"), QStringLiteral("FRANCIA"), true);
    Generador::Remesa r;
    r.tipo = QStringLiteral("3");
    r.descripcion = QStringLiteral("Especiales");
    const char *conceptos[] = {"PAGO DE SERVICIOS DE JUNIO", "PAGO DE SERVICIOS DE JUNIOX",
                               "PAGO DE SERVICIOS DE JUNIO DE 2008X", "PAGO DE SERVICIOS DE JUNIO DE 2008X. FACTURA 12345"};
    int n = 0;
    for (const char *c : conceptos) {
        // n is raised before use, so the identifiers run X000001 to X000004 and the amounts 700001
        // to 700004, telling the four orders apart.
        const QByteArray cif = "X00000" + QByteArray::number(++n);
        // The lambda captures c by reference; Con calls it at once, while c still refers to the
        // current concept.
        r.ordenes << Con(Orden(700000 + n, cif.constData(), "SOCIETE GENERALE"), [&](Generador::Orden &o) {
            o.cuenta = Generador::Cuenta{QStringLiteral("FR7630006000011234567890189"), QStringLiteral("BNPAFRPPXXX"), {},
                                         QStringLiteral("FR")};
            o.gastos = QStringLiteral("1");
            o.conceptoPagoExterior = QString::fromLatin1(c);
            o.indicadorEstado = QStringLiteral("01");
            o.codigoEstadistico = QStringLiteral("123456");
            o.paisMercancia = QStringLiteral("FR");
            o.beneficiario.pais = QStringLiteral("FR");
        });
    }
    // Only the last order carries an email, so a single email record is expected.
    r.ordenes.last().beneficiario.email = QStringLiteral("compta@societe.fr");
    Generador::InsertarRemesa(r);
    Opciones op;
    op.oficina = QStringLiteral("0001");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo3.txt");
}

// A special cheque to the US with foreign-payment concept, state indicator, statistical code and
// goods country all set.
TEST_F(FicheroDeOro, Tipo7ChequesEspeciales)
{
    Ordenante();
    Generador::Remesa r;
    r.tipo = QStringLiteral("7");
    r.descripcion = QStringLiteral("Cheques especiales");
    r.ordenes << Con(Orden(1500000, "X9", "EMPRESA USA INC"), [](Generador::Orden &o) {
        o.gastos = QStringLiteral("1");
        o.observaciones = QStringLiteral("LICENCIAS DE SOFTWARE DEL SEGUNDO TRIMESTRE");
        o.conceptoPagoExterior = QStringLiteral("ROYALTIES");
        o.indicadorEstado = QStringLiteral("02");
        o.codigoEstadistico = QStringLiteral("654321");
        o.paisMercancia = QStringLiteral("US");
        o.beneficiario.pais = QStringLiteral("US");
    });
    Generador::InsertarRemesa(r);
    Opciones op;
    op.tipo = QStringLiteral("Cheques");
    ASSERT_TRUE(Exportar({r.idRemesa}, op));
    Igual("tipo7.txt");
}

// The window is given a filter file with two character entries, one mapped to N and one to
// nothing; the ordering party's name and street and the beneficiary's data below carry non-ASCII
// letters, and filtro.txt records what the filter makes of them.
TEST_F(FicheroDeOro, FiltroDeCaracteresDeLaVentana)
{
    ASSERT_TRUE(ventana.Filtro(dir.filePath(QStringLiteral("filtro.txt")),
                               QStringLiteral("[FILTRO CARACTERES]\r\n165=N\r\n167=\r\n")));
    Generador::Ordenante p = Acme();
    p.nombre = QStringLiteral("PEÑA Nº 1 SA");
    p.plaza = QStringLiteral("Cº DEL OLMO");
    Ordenante(p);
    // The beneficiary's identifier itself starts with a non-ASCII letter, so the filter also
    // reaches identifiers.
    Generador::Orden o = Orden(4200, "ÑX1", "MUÑOZ");
    o.cuenta = CuentaNacional();
    o.beneficiario.plaza = QStringLiteral("AVDA. ESPAÑA Nº 5");
    const qint64 id = Remesa("1", {o});
    ASSERT_TRUE(Exportar({id}));
    Igual("filtro.txt");
}

// A 20-digit ordering account of another entity, with a phone and email on the beneficiary so that
// the notice below has something to leave out.
TEST_F(FicheroDeOro, OrdenanteDeOtraEntidad)
{
    Generador::Ordenante p = Acme();
    p.cuenta = QStringLiteral("00491500051234567891");
    Ordenante(p);
    Generador::Orden o = Orden(1000);
    o.cuenta = CuentaNacional();
    o.referencia12 = QStringLiteral("REF-A");
    o.beneficiario.telefono = QStringLiteral("612345678");
    o.beneficiario.email = QStringLiteral("ana@ejemplo.es");
    const qint64 id = Remesa("1", {o});
    ASSERT_TRUE(Exportar({id}));
    Igual("otra_entidad.txt");
    // The window's first line must say the mobile phone and email records are not exported, and
    // the window must hold four lines in all.
    EXPECT_EQ(ventana.Lineas().first(), QStringLiteral("No se van a exportar los registros de teléfono móvil y e-mail "
                                                       "por no ser las remesas para Morlanca"));
    EXPECT_EQ(ventana.Lineas().size(), 4);
}

} // namespace
