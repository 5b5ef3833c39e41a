// The checks of an imported order, one row per step: what each reports, whether the
// order stays active, and what it repairs. Limits: payroll 3000, cross-border 12500;
// today is 20/06/2008.
#include "ComunImportacion.h"

#include "core/ErrorApp.h"

#include <gtest/gtest.h>

#include <QMap>

#include <functional>

namespace {

// The fixture adds two countries, ES and FR. The goods-country check looks codes up in this table,
// so "XX" raises code 59.
class ComprobarOrdenTest : public PruebaImportacion {
protected:
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES"
                                           " ('ES', 'ESPAÑA', '011', -1), ('FR', 'FRANCIA', '001', -1)"));
    }

    // An order of the type that passes every check.
    static TipoOrden Valida(char tipo)
    {
        // Amounts are in cents: 10000 is 100,00 €. Types 3 and 7 use 1250001, one cent above
        // 12.500,00 €, which passes the minimum of code 58.
        TipoOrden o;
        o.intEstado = 1;
        o.curImporte = 10000;
        // Per the case names: 1 is a national transfer, 2 cross-border, 3 special, 4 payroll, 5 a
        // national cheque, 6 a cross-border cheque, 7 a special cheque and 8 a promissory note.
        switch (tipo) {
        case '1':
            o.strGastos = QStringLiteral("1");
            o.strConcepto = QStringLiteral("9");
            break;
        case '4':
            o.strGastos = QStringLiteral("1");
            o.strConcepto = QStringLiteral("1");
            break;
        case '2':
            o.strGastos = QStringLiteral("3");
            break;
        case '3':
        case '7':
            o.curImporte = 1250001;
            // The special cheque (7) is left without charges. Cheques are not subject to the
            // charges check.
            o.strGastos = tipo == '3' ? QStringLiteral("3") : QString();
            o.strConceptoPagoExterior = QStringLiteral("FACTURA 7");
            o.strCodigoEstadistico = QStringLiteral("123456");
            o.strPaisMercancia = QStringLiteral("FR");
            o.strIndicadorEstado = QStringLiteral("01");
            break;
        case '8':
            // The due date falls five days after today, and the cheque date is today, so neither
            // date check fires.
            o.datFechaVto = QDate(2008, 6, 25);
            o.datFechaTalon = QDate(2008, 6, 20);
            break;
        case '5':
            o.datFechaTalon = QDate(2008, 6, 20);
            break;
        default:
            break;
        }
        return o;
    }

    // The messages of the codes the checks raise, for the first document of a run.
    static QString Mensaje(int codigo)
    {
        // Built once and shared by every call. Each message is then prefixed with the header for
        // the first document.
        static const QMap<int, const char16_t *> textos{
            {1, u" - La fecha Vto. es incorrecta, actualizada con la del día"},
            {2, u" - La fecha Vto. es menor a la fecha de hoy"},
            {3, u" - El importe es 0"},
            {4, u" - El importe del pago es superior al permitido para Nóminas ( 3.000,00 € )."},
            {5, u" - El importe del pago no puede ser negativo."},
            {6, u" - Falta especificar el concepto de Pago Exterior."},
            {7, u" - El Código Estadístico no es correcto."},
            {8, u" - Falta especificar el País del Pago Exterior."},
            {9, u" - Falta especificar el Indicador de Estado del Pago Exterior."},
            {50, u" - La fecha del pago es erronea, actualizada con la del día"},
            {53, u" - El concepto del pago es erróneo, se ha generado el pago como Transferencia."},
            {57, u" - El importe del pago es superior al permitido para Pagos Transfronterizos( 12.500,00 € )."},
            {58, u" - El importe del pago debe ser superior a  12.500,00 € ."},
            {59, u" - El código de País del País del Pago Exterior no es válido."},
            {60, u" - El Indicador de Estado del Pago Exterior no es válido."},
            {61, u" - El valor de Gasto es erróneo, se ha modificado por 'a cuenta del ordenante'."},
            {62, u" - El valor de Gasto es erróneo, se ha modificado por 'Gastos Compartidos'."},
        };
        return QStringLiteral("Error en el documento nº 1") + QString::fromUtf16(textos.value(codigo));
    }
};

TEST_F(ComprobarOrdenTest, EveryStep)
{
    // Used by the due-date cases and by the repairs that set a missing date to today.
    const QDate hoy(2008, 6, 20);
    // Worked limits, in cents. Payroll: 299999 passes and 300000 raises code 4. Cross-border:
    // 1250000 passes and 1250001 raises 57. Special: 1250000 raises 58 and 1250001 passes.
    const struct {
        const char *nombre;
        char tipo;
        std::function<void(TipoOrden &)> cambio;
        QList<int> codigos;
        qint16 estado;
        std::function<bool(const TipoOrden &)> reparado; // what must hold afterwards
    } casos[] = {
        {"every type passes as it is", '1', [](TipoOrden &) {}, {}, 1, nullptr},
        {"payroll below its limit by a cent", '4', [](TipoOrden &o) { o.curImporte = 299999; }, {}, 1, nullptr},
        {"payroll at its limit", '4', [](TipoOrden &o) { o.curImporte = 300000; }, {4}, 0, nullptr},
        {"cross-border at the limit", '2', [](TipoOrden &o) { o.curImporte = 1250000; }, {}, 1, nullptr},
        {"cross-border a cent above", '2', [](TipoOrden &o) { o.curImporte = 1250001; }, {57}, 0, nullptr},
        {"cross-border cheque a cent above", '6', [](TipoOrden &o) { o.curImporte = 1250001; }, {57}, 0, nullptr},
        {"special at the limit", '3', [](TipoOrden &o) { o.curImporte = 1250000; }, {58}, 0, nullptr},
        {"special a cent above", '3', [](TipoOrden &o) { o.curImporte = 1250001; }, {}, 1, nullptr},
        {"special of 0", '3', [](TipoOrden &o) { o.curImporte = 0; }, {3, 58}, 0, nullptr},
        {"special cheque below 0", '7', [](TipoOrden &o) { o.curImporte = -1; }, {5, 58}, 0, nullptr},
        {"cross-border of -0,01", '2', [](TipoOrden &o) { o.curImporte = -1; }, {5}, 0, nullptr},
        {"national transfer of 0", '1', [](TipoOrden &o) { o.curImporte = 0; }, {3}, 0, nullptr},
        {"national cheque below 0 is no check's business", '5', [](TipoOrden &o) { o.curImporte = -500; }, {}, 1,
         nullptr},
        {"promissory note due today", '8', [&](TipoOrden &o) { o.datFechaVto = hoy; }, {}, 1, nullptr},
        {"promissory note due yesterday", '8', [&](TipoOrden &o) { o.datFechaVto = hoy.addDays(-1); }, {2}, 0,
         nullptr},
        {"promissory note without due date", '8', [](TipoOrden &o) { o.datFechaVto = QDate(); }, {1}, 0,
         [&](const TipoOrden &o) { return o.datFechaVto == hoy; }},
        {"promissory note without either date", '8',
         [](TipoOrden &o) {
             // With both dates missing, two messages come out, 1 and then 50, and both dates are
             // set to today.
             o.datFechaVto = QDate();
             o.datFechaTalon = QDate();
         },
         {1, 50}, 0, [&](const TipoOrden &o) { return o.datFechaVto == hoy && o.datFechaTalon == hoy; }},
        {"national cheque without cheque date", '5', [](TipoOrden &o) { o.datFechaTalon = QDate(); }, {50}, 1,
         [&](const TipoOrden &o) { return o.datFechaTalon == hoy; }},
        {"payroll charged to the beneficiary", '4', [](TipoOrden &o) { o.strGastos = QStringLiteral("2"); }, {61}, 1,
         [](const TipoOrden &o) { return o.strGastos == QLatin1String("1"); }},
        {"national transfer with shared charges", '1', [](TipoOrden &o) { o.strGastos = QStringLiteral("3"); }, {61},
         0, [](const TipoOrden &o) { return o.strGastos == QLatin1String("1"); }},
        {"national transfer charged to the beneficiary", '1', [](TipoOrden &o) { o.strGastos = QStringLiteral("2"); },
         {}, 1, nullptr},
        {"charges compared untrimmed", '1', [](TipoOrden &o) { o.strGastos = QStringLiteral("1 "); }, {61}, 0,
         nullptr},
        {"cross-border transfer without charges", '2', [](TipoOrden &o) { o.strGastos.clear(); }, {62}, 0,
         [](const TipoOrden &o) { return o.strGastos == QLatin1String("3"); }},
        {"special transfer with charges X", '3', [](TipoOrden &o) { o.strGastos = QStringLiteral("X"); }, {62}, 0,
         [](const TipoOrden &o) { return o.strGastos == QLatin1String("3"); }},
        {"cheques have no charges check", '6', [](TipoOrden &o) { o.strGastos = QStringLiteral("X"); }, {}, 1,
         nullptr},
        {"national transfer with concept 7", '1', [](TipoOrden &o) { o.strConcepto = QStringLiteral("7"); }, {53}, 0,
         nullptr},
        {"payroll with concept 8", '4', [](TipoOrden &o) { o.strConcepto = QStringLiteral("8"); }, {}, 1, nullptr},
        {"statistical code with dots", '3', [](TipoOrden &o) { o.strCodigoEstadistico = QStringLiteral("12.34.56"); },
         {}, 1, nullptr},
        {"statistical code of five digits", '3',
         [](TipoOrden &o) { o.strCodigoEstadistico = QStringLiteral("12345"); }, {7}, 0, nullptr},
        {"statistical code of seven digits", '3',
         [](TipoOrden &o) { o.strCodigoEstadistico = QStringLiteral("1234567"); }, {7}, 0, nullptr},
        {"statistical code of letters", '3', [](TipoOrden &o) { o.strCodigoEstadistico = QStringLiteral("ABCDEF"); },
         {7}, 0, nullptr},
        {"no statistical code", '7', [](TipoOrden &o) { o.strCodigoEstadistico.clear(); }, {7}, 0, nullptr},
        {"no foreign concept", '3', [](TipoOrden &o) { o.strConceptoPagoExterior.clear(); }, {6}, 0, nullptr},
        {"a foreign concept of blanks", '3', [](TipoOrden &o) { o.strConceptoPagoExterior = QStringLiteral(" "); }, {},
         1, nullptr},
        {"no goods country", '3', [](TipoOrden &o) { o.strPaisMercancia = QStringLiteral(" "); }, {8}, 0, nullptr},
        {"unknown goods country", '3', [](TipoOrden &o) { o.strPaisMercancia = QStringLiteral("XX"); }, {59}, 0,
         nullptr},
        {"no goods indicator", '3', [](TipoOrden &o) { o.strIndicadorEstado.clear(); }, {9}, 0, nullptr},
        {"goods indicator 03", '3', [](TipoOrden &o) { o.strIndicadorEstado = QStringLiteral("03"); }, {60}, 0,
         nullptr},
        {"goods indicator with blanks", '7', [](TipoOrden &o) { o.strIndicadorEstado = QStringLiteral(" 02 "); }, {},
         1, nullptr},
        {"special with everything wrong", '3',
         [](TipoOrden &o) {
             // Starting from an empty order leaves every foreign-payment field missing. The
             // messages come in the order amount, minimum, concept, statistical code, country,
             // indicator, charges. Code 3 is not raised because -1 is not 0.
             o = TipoOrden{};
             o.intEstado = 1;
             o.curImporte = -1;
             o.strGastos = QStringLiteral("9");
         },
         {5, 58, 6, 7, 8, 9, 62}, 0, nullptr},
    };
    for (const auto &c : casos) {
        CExportImport e(&ventana);
        TipoOrden &o = e.Orden();
        o = Valida(c.tipo);
        c.cambio(o);
        // The product type is a one-character string built from the case's char.
        e.Remesa().strTipoProducto = QString(QChar::fromLatin1(c.tipo));
        // ComprobarTypeOrden returns true even when checks fail. Failures show only as messages
        // and as intEstado, while mintError stays 0.
        EXPECT_TRUE(e.ComprobarTypeOrden()) << c.nombre;
        QStringList esperado;
        for (const int codigo : c.codigos)
            esperado << Mensaje(codigo);
        EXPECT_EQ(e.Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts), esperado) << c.nombre;
        // Some repairs keep the order active (payroll with charges "2", a cheque without a date).
        // Others deactivate it (a national transfer with charges "3"), so intEstado is checked per
        // case.
        EXPECT_EQ(o.intEstado, c.estado) << c.nombre;
        EXPECT_EQ(e.Estado().mintError, 0) << c.nombre;
        if (c.reparado) {
            // Checked only for cases that repair something, such as a date set to today or the
            // charges rewritten to "1" or "3".
            EXPECT_TRUE(c.reparado(o)) << c.nombre;
        }
    }
}

TEST_F(ComprobarOrdenTest, EveryValidOrderPasses)
{
    // Each type, built by Valida alone, must pass with no message and stay active.
    for (const char tipo : {'1', '2', '3', '4', '5', '6', '7', '8'}) {
        CExportImport e(&ventana);
        e.Orden() = Valida(tipo);
        e.Remesa().strTipoProducto = QString(QChar::fromLatin1(tipo));
        EXPECT_TRUE(e.ComprobarTypeOrden()) << tipo;
        EXPECT_TRUE(e.Estado().mstrErrores.isEmpty()) << tipo << " " << e.Estado().mstrErrores.toStdString();
        EXPECT_EQ(e.Orden().intEstado, 1) << tipo;
    }
}

TEST_F(ComprobarOrdenTest, ACountriesTableThatCannotBeReadEndsTheRun)
{
    // Renaming the countries table makes the special transfer's country lookup fail. The call
    // throws ErrorApp after showing one dialog with the database error.
    gConexion().Execute(QStringLiteral("ALTER TABLE Paises RENAME TO Apartada"));
    imp->Orden() = Valida('3');
    imp->Remesa().strTipoProducto = QStringLiteral("3");
    EXPECT_THROW(imp->ComprobarTypeOrden(), ErrorApp);
    // The rule has told the user once.
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("3001 no such table: Paises"));
}

TEST_F(ComprobarOrdenTest, ALimitThatDoesNotReadIsNoComparison)
{
    // A limit text with a thousands dot and a decimal comma. The payroll check cannot compare
    // against it and throws ErrorApp.
    Globals::g.gstrValorMaximoNomina = QStringLiteral("3.000,00");
    imp->Orden() = Valida('4');
    imp->Remesa().strTipoProducto = QStringLiteral("4");
    EXPECT_THROW(imp->ComprobarTypeOrden(), ErrorApp);
    // Other products do not need it.
    CExportImport e(&ventana);
    e.Orden() = Valida('1');
    e.Remesa().strTipoProducto = QStringLiteral("1");
    // A national transfer does not use the payroll limit, so the same setting lets it pass.
    EXPECT_TRUE(e.ComprobarTypeOrden());
}

} // namespace
