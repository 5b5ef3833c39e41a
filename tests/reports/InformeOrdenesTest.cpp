// The orders report, from the laid-out pages that reach the preview: the state condition,
// one group per selected remittance on its own page with its count and exact total, the
// columns and titles of each operation, the cheque rule of products 6 and 7, and the page
// header of every page.
#include "ComunInformes.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "platform/vaSpread.h"
#include "support/Capturas.h"
#include "platform/VistaPrevia.h"
#include "reports/CInformes.h"
#include "support/Acciones.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

class InformeOrdenes : public PruebaInformes {
protected:
    // The orders report of these remittances, selected in a grid as the window leaves
    // them (IdRemesa in column 4), with the ticks given.
    InformeMaquetado Informe(const QList<qint64> &remesas, const char *operacion, int activos = 1,
                             int desactivados = 1, int erroneos = 1)
    {
        // Builds a grid the way the window leaves it: four columns, IdRemesa in column 4 of each
        // added row, and every row selected.
        vaSpread grid;
        grid.SetMaxCols(4);
        for (const qint64 id : remesas) {
            const int f = grid.AgregarFila();
            grid.SetText(4, f, QString::number(id));
        }
        grid.SetSelection(-1, 1, -1, grid.MaxRows());
        // Each tick is passed as 1 or 0, and the operation as its text.
        EXPECT_EQ(CInformes().intGetInfOrdenesRemesasActRpt(0, activos, desactivados, erroneos, &grid,
                                                             QString::fromLatin1(operacion)),
                  0);
        return Mostrado();
    }
};

TEST_F(InformeOrdenes, TheTicksChooseTheStatesPrinted)
{
    // Orders E0 to E3 are in states 0 to 3. The cases show the rules: activos prints state 1,
    // desactivados state 2, erroneos states 0 and 3, and no tick at all prints every state.
    const Generador::Remesa r = Remesa(QStringLiteral("Enero"), "1",
                                       {Orden("E0", 100, 0), Orden("E1", 100, 1), Orden("E2", 100, 2),
                                        Orden("E3", 100, 3)});
    const struct {
        int activos, desactivados, erroneos;
        QStringList impresas;
    } casos[] = {
        {1, 1, 1, {"E0", "E1", "E2", "E3"}}, {1, 1, 0, {"E1", "E2"}}, {1, 0, 1, {"E0", "E1", "E3"}},
        {1, 0, 0, {"E1"}},                   {0, 1, 1, {"E0", "E2", "E3"}}, {0, 1, 0, {"E2"}},
        {0, 0, 1, {"E0", "E3"}},             {0, 0, 0, {"E0", "E1", "E2", "E3"}},
    };
    for (const auto &c : casos) {
        const InformeMaquetado m = Informe({r.idRemesa}, "1", c.activos, c.desactivados, c.erroneos);
        EXPECT_EQ(Textos(m, "fldNombreBeneficiario"), c.impresas)
            << c.activos << c.desactivados << c.erroneos;
    }
}

TEST_F(InformeOrdenes, EachRemittanceIsAGroupOnItsOwnPageWithItsCountAndExactTotal)
{
    const qint64 a = Remesa(QStringLiteral("Alfa"), "1", {Orden("ANA", 123456), Orden("LUIS", 1)}).idRemesa;
    const qint64 b = Remesa(QStringLiteral("Beta"), "1", {Orden("EVA", 5000)}).idRemesa;
    const qint64 c = Remesa(QStringLiteral("Gamma"), "1", {Orden("PIO", -250), Orden("RAUL", 300), Orden("SARA", 1)})
                         .idRemesa;
    Remesa(QStringLiteral("Otra"), "1", {Orden("NO", 1)});
    // The grid lists Gamma, Alfa, Beta, yet the pages come out Alfa, Beta, Gamma. Otra is not
    // selected and never prints.
    const InformeMaquetado m = Informe({c, a, b}, "1");
    ASSERT_EQ(m.paginas.size(), 3);
    const QStringList remesas[] = {{"Alfa"}, {"Beta"}, {"Gamma"}};
    const QStringList cuentas[] = {{"2"}, {"1"}, {"3"}};
    // Totals are summed exactly in cents: 123456+1 gives "1.234,57", and -250+300+1 gives "0,51".
    const QStringList totales[] = {{"1.234,57"}, {"50,00"}, {"0,51"}};
    const QStringList importes[] = {{"1.234,56", "0,01"}, {"50,00"}, {"-2,50", "3,00", "0,01"}};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Textos(m, "fldRemesa", p), remesas[p]) << p;
        EXPECT_EQ(Textos(m, "fldNDocsPts", p), cuentas[p]) << p;
        EXPECT_EQ(Textos(m, "fldTotalImporteEuros", p), totales[p]) << p;
        EXPECT_EQ(Textos(m, "fldImporteEuros", p), importes[p]) << p;
        EXPECT_EQ(Textos(m, "strFormaPago", p), QStringList{"Transferencias nacionales"}) << p;
    }
}

TEST_F(InformeOrdenes, TwoRemittancesOfOneDescriptionAreTwoGroups)
{
    const qint64 a = Remesa(QStringLiteral("Enero"), "1", {Orden("ANA", 100), Orden("CARLOS", 300)}).idRemesa;
    const qint64 b = Remesa(QStringLiteral("Enero"), "1", {Orden("BEA", 200), Orden("DANI", 400)}).idRemesa;
    // Both remittances share the description "Enero", yet each gets its own page, count and total:
    // 100+300 is "4,00" and 200+400 is "6,00".
    const InformeMaquetado m = Informe({a, b}, "1");
    ASSERT_EQ(m.paginas.size(), 2);
    EXPECT_EQ(Textos(m, "fldNombreBeneficiario", 0), (QStringList{"ANA", "CARLOS"}));
    EXPECT_EQ(Textos(m, "fldNombreBeneficiario", 1), (QStringList{"BEA", "DANI"}));
    EXPECT_EQ(Textos(m, "fldNDocsPts"), (QStringList{"2", "2"}));
    EXPECT_EQ(Textos(m, "fldTotalImporteEuros"), (QStringList{"4,00", "6,00"}));
}

TEST_F(InformeOrdenes, TransfersPrintTheAccountInGroupsOfFourAndWhoBearsTheCharges)
{
    const auto cuenta = [](const char *c) {
        return Generador::Cuenta{QString::fromLatin1(c), {}, QStringLiteral("1"), QStringLiteral("ES")};
    };
    const auto gastos = [&](const char *nombre, const char *g) {
        return Con(Orden(QString::fromLatin1(nombre), 100), [&](Generador::Orden &o) {
            o.gastos = QString::fromLatin1(g);
            o.cuenta = cuenta("ES9121000418450200051332");
        });
    };
    const Generador::Remesa r = Remesa(QStringLiteral("Enero"), "1",
                                       {gastos("A1", "1"), gastos("A2", "2"), gastos("A3", "3"), gastos("A4", ""),
                                        gastos("A5", "1")});
    // The account row of the last order is gone.
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Beneficiario WHERE IdCuenta ="
                                       " (SELECT IdCuenta FROM Ordenes WHERE IdOrden = ?)"),
                        false, {r.ordenes[4].idOrden});
    const InformeMaquetado m = Informe({r.idRemesa}, "1");
    const QString iban = QStringLiteral("ES91·2100·0418·4502·0005·1332");
    EXPECT_EQ(Textos(m, "fldCuenta"), (QStringList{iban, iban, iban, iban, ""}));
    // Charges "1", "2" and "3" print Ordenante, Beneficiario and Compartido, and an empty value
    // prints "-".
    EXPECT_EQ(Textos(m, "fldGasto"), (QStringList{"Ordenante", "Beneficiario", "Compartido", "-", "Ordenante"}));
    EXPECT_EQ(Textos(m, "fldNDocsPts"), QStringList{"5"});
    EXPECT_EQ(Textos(m, "Label1"), QStringList{"Nº Cuenta"});
    EXPECT_EQ(Textos(m, "lblNFactura"), QStringList{"Gastos"});
    EXPECT_EQ(Textos(m, "lblObservacion"), QStringList{"Observaciones"});
    EXPECT_FALSE(Hay(m, "fldIdBenef"));
    EXPECT_FALSE(Hay(m, "fldNFactura"));
    EXPECT_FALSE(Hay(m, "fldIdOrden"));
}

TEST_F(InformeOrdenes, EachOperationHasItsTitleAndColumns)
{
    const auto orden = [](const char *nombre) {
        return Con(Orden(QString::fromLatin1(nombre), 100), [](Generador::Orden &o) {
            o.fechaVto = QStringLiteral("2001-12-14");
            o.referencia16 = QStringLiteral("F-16");
            o.cuenta = Generador::Cuenta{QStringLiteral("00491500050512345678"), {}, {}, QStringLiteral("ES")};
        });
    };
    const struct {
        const char *operacion, *tipo, *titulo, *clave, *referencia;
        bool vencimiento;
    } casos[] = {
        {"1", "1", "Lirvane : Informe de Transferencias", "Nº Cuenta", "Gastos", false},
        {"2", "4", "Informe de Nóminas", "Nº Cuenta", "Gastos", false},
        {"3", "5", "Lirvane : Informe de Cheques", "Clave Benef.", "Referencia", false},
        {"4", "8", "Lirvane : Informe de Pagarés", "Clave Benef.", "Referencia", true},
    };
    for (const auto &c : casos) {
        // Each case uses a new remittance of that operation's product type, named "R" plus the
        // type, holding one order with due date, reference and account.
        const qint64 r = Remesa(QStringLiteral("R%1").arg(QString::fromLatin1(c.tipo)), c.tipo, {orden("ANA")}).idRemesa;
        const InformeMaquetado m = Informe({r}, c.operacion);
        const QString titulo = QString::fromUtf8(c.titulo);
        EXPECT_EQ(m.titulo, titulo) << c.operacion;
        EXPECT_EQ(Textos(m, "lblTitulo"), QStringList{titulo}) << c.operacion;
        EXPECT_EQ(Textos(m, "Label1"), QStringList{QString::fromUtf8(c.clave)}) << c.operacion;
        EXPECT_EQ(Textos(m, "lblNFactura"), QStringList{QString::fromUtf8(c.referencia)}) << c.operacion;
        EXPECT_EQ(Hay(m, "lblFechaVto"), c.vencimiento) << c.operacion;
        EXPECT_EQ(Hay(m, "fldFechaVto"), c.vencimiento) << c.operacion;
        if (c.vencimiento) {
            EXPECT_EQ(Textos(m, "lblFechaVto"), QStringList{"Fecha Vto."});
            EXPECT_EQ(Textos(m, "fldFechaVto"), QStringList{"14/12/2001"});
        }
        // Only the transfer and payroll cases (types 1 and 4) print the account. The cheque and
        // promissory-note cases print the beneficiary key and the reference instead.
        const bool conCuenta = c.vencimiento == false && (c.tipo[0] == '1' || c.tipo[0] == '4');
        EXPECT_EQ(Hay(m, "fldCuenta"), conCuenta) << c.operacion;
        EXPECT_EQ(Hay(m, "fldIdBenef"), !conCuenta) << c.operacion;
        EXPECT_EQ(Hay(m, "fldNFactura"), !conCuenta) << c.operacion;
        if (!conCuenta) {
            EXPECT_EQ(Textos(m, "fldIdBenef"), QStringList{"BANA"}) << c.operacion;
            EXPECT_EQ(Textos(m, "fldNFactura"), QStringList{"F-16"}) << c.operacion;
        }
    }
}

TEST_F(InformeOrdenes, FromTheFirstForeignChequeOnReferenceAndChargesAreGoneAndTheNameWidens)
{
    const qint64 nacional = Remesa(QStringLiteral("Nacional"), "5", {Orden("ANA", 100)}).idRemesa;
    const qint64 foraneo = Remesa(QStringLiteral("Foráneo"), "6", {Orden("LUIS", 200)}).idRemesa;
    const qint64 especial = Remesa(QStringLiteral("Especial"), "7", {Orden("EVA", 300)}).idRemesa;

    // Types 5, 6 and 7 give one page each, in the order national, cross-border, special.
    InformeMaquetado m = Informe({nacional, foraneo, especial}, "3");
    ASSERT_EQ(m.paginas.size(), 3);
    EXPECT_EQ(Textos(m, "strFormaPago"),
              (QStringList{"Cheques nacionales", "Cheques transfronterizos", "Cheques especiales"}));
    EXPECT_EQ(Textos(m, "lblObservacion"),
              (QStringList{"Concepto (para le Beneficiario)", "Concepto (para le Beneficiario)",
                           "Concepto (para le Beneficiario)"}));
    EXPECT_EQ(Textos(m, "lblNFactura", 0), QStringList{"Referencia"});
    // From the type 6 page on, the reference heading is gone and the name column widens from 3402
    // to 5000. It stays that way on the type 7 page as well.
    EXPECT_EQ(Textos(m, "lblNFactura", 1), QStringList{});
    EXPECT_EQ(Textos(m, "lblNFactura", 2), QStringList{});
    QList<int> anchos;
    for (const PaginaInforme &p : m.paginas)
        for (const ElementoInforme &e : p.elementos)
            if (e.control == u"fldNombreBeneficiario")
                anchos << e.rect.width();
    EXPECT_EQ(anchos, (QList<int>{3402, 5000, 5000}));

    // The next request starts from the layout as designed.
    m = Informe({nacional}, "3");
    EXPECT_EQ(Textos(m, "lblNFactura"), QStringList{"Referencia"});
    EXPECT_EQ(Elemento(m, "fldNombreBeneficiario").rect.width(), 3402);
}

TEST_F(InformeOrdenes, EveryPageHeaderCarriesTitleDateAndPageOfPages)
{
    Reloj::Fijar(QDateTime(QDate(2001, 12, 20), QTime(9, 0)));
    QList<Generador::Orden> muchas;
    // The names are zero-padded N00 to N39, so the forty orders keep their numeric order as text.
    for (int i = 0; i < 40; ++i)
        muchas << Orden(QStringLiteral("N%1").arg(i, 2, 10, QChar(u'0')), 100);
    const qint64 a = Remesa(QStringLiteral("Alfa"), "1", muchas).idRemesa;
    const qint64 b = Remesa(QStringLiteral("Beta"), "1", {Orden("ANA", 100)}).idRemesa;
    const InformeMaquetado m = Informe({a, b}, "1");
    // The forty orders of Alfa span two pages and Beta takes a third, so every header reads "de
    // 3".
    ASSERT_EQ(m.paginas.size(), 3);
    EXPECT_EQ(m.orientacion, QPageLayout::Landscape);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(Textos(m, "lblTitulo", p), QStringList{"Lirvane : Informe de Transferencias"}) << p;
        EXPECT_EQ(Textos(m, "lblFecha", p), QStringList{"Fecha:"}) << p;
        EXPECT_EQ(Textos(m, "lblDate", p), QStringList{"20/12/2001"}) << p;
        EXPECT_EQ(Textos(m, "lblPagina", p), QStringList{"Página:"}) << p;
        EXPECT_EQ(Textos(m, "fldPagX", p), QStringList{QString::number(p + 1)}) << p;
        EXPECT_EQ(Textos(m, "Lblde", p), QStringList{"de"}) << p;
        EXPECT_EQ(Textos(m, "fldPagY", p), QStringList{"3"}) << p;
        EXPECT_EQ(Textos(m, "Image1", p).size(), 1) << p;
    }
    // The first remittance runs over two pages and is counted whole at its end.
    EXPECT_EQ(Textos(m, "fldNDocsPts", 1), QStringList{"40"});
    // The forty orders of 100 cents each total "40,00".
    EXPECT_EQ(Textos(m, "fldTotalImporteEuros", 1), QStringList{"40,00"});
    const QRect dentro(500, 500, 16838 - 1000, 11906 - 1000);
    for (const PaginaInforme &p : m.paginas)
        for (const ElementoInforme &e : p.elementos)
            EXPECT_TRUE(dentro.contains(e.rect.topLeft()) &&
                        dentro.contains(e.rect.topLeft() + QPoint(e.rect.width(), e.rect.height())))
                << e.control.toStdString();
}

TEST_F(InformeOrdenes, DatesFollowTheUsersDayMonthOrderAndSeparator)
{
    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    Globals::g.gstrSeparadorFecha = QStringLiteral("-");
    const qint64 r = Remesa(QStringLiteral("Enero"), "8", {Con(Orden("ANA", 100), [](Generador::Orden &o) {
                                o.fechaVto = QStringLiteral("2002-01-31");
                            })}).idRemesa;
    const InformeMaquetado m = Informe({r}, "4");
    // With "mm/dd/yyyy" and "-", the printing day 14 December 2001 reads "12-14-2001" and the due
    // date reads "01-31-2002".
    EXPECT_EQ(Textos(m, "lblDate"), QStringList{"12-14-2001"});
    EXPECT_EQ(Textos(m, "fldFechaVto"), QStringList{"01-31-2002"});
}

TEST_F(InformeOrdenes, ARequestThatCannotBeBuiltFailsUnderTheReportsSource)
{
    const qint64 r = Remesa(QStringLiteral("Enero"), "1", {Orden("ANA", 100)}).idRemesa;
    vaSpread grid;
    grid.SetMaxCols(4);
    grid.SetText(4, grid.AgregarFila(), QString::number(r));
    const struct {
        const char *caso, *operacion;
        bool seleccion;
    } casos[] = {{"no remittance selected", "1", false}, {"unknown operation", "9", true}};
    for (const auto &c : casos) {
        // The first case leaves the row unselected, and the second selects it but asks for an
        // operation that does not exist. Both must throw.
        if (c.seleccion)
            grid.SetSelection(-1, 1, -1, 1);
        else
            grid.ClearSelection();
        try {
            CInformes().intGetInfOrdenesRemesasActRpt(0, 1, 1, 1, &grid, QString::fromLatin1(c.operacion));
            // ADD_FAILURE rather than FAIL lets the loop go on to the next case.
            ADD_FAILURE() << c.caso;
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.origen, QStringLiteral(" CInforme.intGetInfOrdenesRemesasActRpt ")) << c.caso;
        }
    }
    EXPECT_TRUE(Dobles::VistaPreviaDoble().mostrados.isEmpty());
}

// The real preview of an orders report; its tool bar writes the report as PDF, one PDF
// page for each page of the model. With LIRVANE_CAPTURAS set, the preview's picture and
// the PDF file are left in that folder.
TEST_F(InformeOrdenes, ThePreviewShowsTheReportAndSavesItAsPdf)
{
    QList<Generador::Orden> ordenes;
    for (int i = 0; i < 30; ++i)
        ordenes << Con(Orden(QStringLiteral("BENEFICIARIO %1").arg(i), 123456 + i), [i](Generador::Orden &o) {
            // Charges cycle through "1", "2" and "3" across the thirty orders, so every charges
            // text appears in the picture.
            o.gastos = QString::number(i % 3 + 1);
            o.observaciones = QStringLiteral("Factura %1 de diciembre").arg(i);
            o.cuenta = Generador::Cuenta{QStringLiteral("ES9121000418450200051332"), {}, {}, QStringLiteral("ES")};
        });
    const qint64 a = Remesa(QStringLiteral("Proveedores diciembre"), "1", ordenes).idRemesa;
    // The second remittance, of type "2", reuses the first five orders.
    const qint64 b = Remesa(QStringLiteral("Transferencias al extranjero"), "2", ordenes.mid(0, 5)).idRemesa;
    const QString carpeta = qEnvironmentVariable("LIRVANE_CAPTURAS");
    const QString ruta = (carpeta.isEmpty() ? dir.path() : carpeta) + QStringLiteral("/InformeOrdenes.pdf");
    // Removing any earlier file means the open below proves this run wrote it.
    QFile::remove(ruta);
    // The file dialog double answers the preview's save request with this path.
    Dobles::Dialogos().ficheros.enqueue(ruta);
    // A null install puts the real preview in place. The double is reinstalled once the waiting
    // scope ends, so later tests get it back.
    VistaPrevia::Instalar(nullptr);
    {
        // EsperaVentana runs this when the VistaPrevia window appears: it takes the picture, then
        // triggers the GuardarPDF action, which writes to the queued path.
        EsperaVentana espera(QStringLiteral("VistaPrevia"), [](QWidget *vista) {
            EXPECT_TRUE(vista->isModal());
            QTest::qWait(200);
            Capturas::Guardar(vista, "VistaPreviaOrdenes");
            vista->findChild<QAction *>(QStringLiteral("GuardarPDF"))->trigger();
        });
        vaSpread grid;
        grid.SetMaxCols(4);
        for (const qint64 id : {a, b})
            grid.SetText(4, grid.AgregarFila(), QString::number(id));
        // Selects both rows, so the report covers both remittances.
        grid.SetSelection(-1, 1, -1, 2);
        CInformes().intGetInfOrdenesRemesasActRpt(0, 1, 1, 1, &grid, QStringLiteral("1"));
    }
    VistaPrevia::Instalar(&Dobles::VistaPreviaDoble());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The PDF must hold three page objects, as many as the model of these two remittances has.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 3);
}

} // namespace
