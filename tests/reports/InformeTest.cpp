// The report engine on a small layout of its own: events in order, group breaks on a
// column's change with their counts, page breaks after a group footer and when a page is
// full, the page header and page numbers on every page, hidden controls, long texts that
// wrap and make their section grow, and a group header kept with what follows it.
#include "core/cConexion.h"
#include "platform/PaginasInforme.h"
#include "reports/Informe.h"
#include "support/BaseDatosPrueba.h"
#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace Informes;

struct Fila {
    const char *grupo;
    const char *texto;
    qint64 importe;
};

// SELECT ... UNION ALL ... of the rows, in their order.
QString Consulta(const QList<Fila> &filas)
{
    QStringList partes;
    for (int i = 0; i < filas.size(); ++i)
        partes << QStringLiteral("SELECT %1 AS n, '%2' AS grupo, '%3' AS texto, %4 AS importe")
                      .arg(i)
                      .arg(QString::fromUtf8(filas[i].grupo), QString::fromUtf8(filas[i].texto))
                      .arg(filas[i].importe);
    return QStringLiteral("SELECT * FROM (") + partes.join(QStringLiteral(" UNION ALL ")) +
           QStringLiteral(") ORDER BY n");
}

DisenoInforme DisenoPrueba(bool saltoTrasGrupo)
{
    DisenoInforme d;
    SeccionInforme &cab = d.Agregar(TipoSeccion::CabeceraPagina, QStringLiteral("PageHeader"), 600);
    cab.Etiqueta(QStringLiteral("lblTitulo"), QStringLiteral("Prueba"), {0, 0, 3000, 283});
    cab.Campo(QStringLiteral("fldPag"), QString(), {4000, 0, 500, 283}).resumen = Resumen::NumeroPagina;
    cab.Campo(QStringLiteral("fldTot"), QString(), {4600, 0, 500, 283}).resumen = Resumen::TotalPaginas;
    cab.Etiqueta(QStringLiteral("lblOculta"), QStringLiteral("no se ve"), {6000, 0, 2000, 283}).visible = false;
    SeccionInforme &grupo = d.Agregar(TipoSeccion::CabeceraGrupo, QStringLiteral("GroupHeader1"), 400);
    grupo.ruptura = QStringLiteral("grupo");
    grupo.Campo(QStringLiteral("fldGrupo"), QStringLiteral("grupo"), {0, 0, 2000, 283});
    SeccionInforme &detalle = d.Agregar(TipoSeccion::Detalle, QStringLiteral("Detail"), 300);
    detalle.Campo(QStringLiteral("fldTexto"), QStringLiteral("texto"), {0, 0, 2000, 283});
    detalle.Campo(QStringLiteral("fldImporte"), QStringLiteral("importe"), {3000, 0, 1500, 283}, {}, Qt::AlignRight)
        .formato = QStringLiteral("#,##0.00");
    SeccionInforme &pie = d.Agregar(TipoSeccion::PieGrupo, QStringLiteral("GroupFooter1"), 300);
    pie.grupo = QStringLiteral("GroupHeader1");
    pie.saltoDespues = saltoTrasGrupo;
    ControlInforme &cuenta = pie.Campo(QStringLiteral("fldCuenta"), QStringLiteral("texto"), {0, 0, 1000, 283});
    cuenta.resumen = Resumen::Cuenta;
    cuenta.grupoCuenta = QStringLiteral("GroupHeader1");
    d.Agregar(TipoSeccion::PiePagina, QStringLiteral("PageFooter"), 300)
        .Etiqueta(QStringLiteral("lblPie"), QStringLiteral("pie"), {0, 0, 1000, 283});
    return d;
}

// Records its events; its fetch writes the row's text in capitals.
class InformePrueba : public Informe {
public:
    explicit InformePrueba(bool salto) : Informe(DisenoPrueba(salto)) {}
    QStringList eventos;

protected:
    void Initialize() override { eventos << QStringLiteral("Initialize"); }
    void DataInitialize() override { eventos << QStringLiteral("DataInitialize"); }
    void FetchData(bool eof) override
    {
        if (eof) {
            eventos << QStringLiteral("Fetch eof");
            return;
        }
        eventos << QStringLiteral("Fetch ") + Campo(QStringLiteral("texto")).toString();
        FijarCampo(QStringLiteral("texto"), Campo(QStringLiteral("texto")).toString().toUpper());
    }
    void Format(SeccionInforme &s) override
    {
        if (s.tipo != TipoSeccion::CabeceraPagina && s.tipo != TipoSeccion::PiePagina)
            eventos << QStringLiteral("Format ") + s.nombre;
    }
    void AfterPrint(SeccionInforme &s) override
    {
        if (s.tipo == TipoSeccion::PieGrupo)
            eventos << QStringLiteral("AfterPrint ") + s.nombre;
    }
};

class MotorInformes : public PruebaConBD {
protected:
    InformeMaquetado Ejecutar(InformePrueba &informe, const QList<Fila> &filas)
    {
        informe.FijarOrigen(Consulta(filas));
        return informe.Ejecutar();
    }
    // The texts of a page's items of that control, in page order.
    static QStringList Textos(const PaginaInforme &p, const QString &control)
    {
        QStringList r;
        for (const ElementoInforme &e : p.elementos)
            if (e.control == control)
                r << e.texto;
        return r;
    }
    // "section:control=text" of a page's items below the page header, in page order.
    static QStringList Cuerpo(const PaginaInforme &p)
    {
        QStringList r;
        for (const ElementoInforme &e : p.elementos)
            if (e.seccion != u"PageHeader" && e.seccion != u"PageFooter")
                r << e.control + u'=' + e.texto;
        return r;
    }
    LocaleEspanol espanol;
};

TEST_F(MotorInformes, EventsComeInOrderAndTheFetchEndsWithItsEndCall)
{
    InformePrueba informe(false);
    Ejecutar(informe, {{"A", "uno", 100}, {"B", "dos", 200}});
    EXPECT_EQ(informe.eventos, (QStringList{
                                   "Initialize", "DataInitialize",
                                   "Fetch uno", "Format GroupHeader1", "Format Detail",
                                   // The group ends when the next row has been read.
                                   "Fetch dos", "Format GroupFooter1", "AfterPrint GroupFooter1",
                                   "Format GroupHeader1", "Format Detail",
                                   "Fetch eof", "Format GroupFooter1", "AfterPrint GroupFooter1",
                               }));
}

TEST_F(MotorInformes, GroupsBreakWhereTheirColumnChangesAndCountTheirLines)
{
    InformePrueba informe(false);
    const InformeMaquetado m =
        Ejecutar(informe, {{"A", "uno", 123456}, {"A", "dos", 1}, {"B", "tres", -50}, {"A", "cuatro", 0}});
    ASSERT_EQ(m.paginas.size(), 1);
    // Bound fields show the row as the fetch left it; cents print as amounts.
    EXPECT_EQ(Cuerpo(m.paginas[0]),
              (QStringList{"fldGrupo=A", "fldTexto=UNO", "fldImporte=1.234,56", "fldTexto=DOS", "fldImporte=0,01",
                           "fldCuenta=2", "fldGrupo=B", "fldTexto=TRES", "fldImporte=-0,50", "fldCuenta=1",
                           "fldGrupo=A", "fldTexto=CUATRO", "fldImporte=0,00", "fldCuenta=1"}));
}

TEST_F(MotorInformes, AGroupFooterAskingForItStartsANewPageWithItsHeaderAndNumbers)
{
    InformePrueba informe(true);
    const InformeMaquetado m = Ejecutar(informe, {{"A", "uno", 1}, {"B", "dos", 2}, {"C", "tres", 3}});
    ASSERT_EQ(m.paginas.size(), 3);
    const char *grupos[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        const PaginaInforme &p = m.paginas[i];
        EXPECT_EQ(Textos(p, QStringLiteral("lblTitulo")), QStringList{"Prueba"}) << i;
        EXPECT_EQ(Textos(p, QStringLiteral("fldPag")), QStringList{QString::number(i + 1)}) << i;
        EXPECT_EQ(Textos(p, QStringLiteral("fldTot")), QStringList{"3"}) << i;
        EXPECT_EQ(Textos(p, QStringLiteral("fldGrupo")), QStringList{QString::fromLatin1(grupos[i])}) << i;
        EXPECT_EQ(Textos(p, QStringLiteral("lblPie")), QStringList{"pie"}) << i;
        // The hidden label prints nothing.
        EXPECT_EQ(Textos(p, QStringLiteral("lblOculta")), QStringList{}) << i;
    }
}

TEST_F(MotorInformes, AFullPageGoesOnToTheNextUnderItsPageHeader)
{
    // A4 landscape is 11906 twips high: 500 margin, 600 header, 300 footer and 500 margin
    // leave 10006 for the body, a 400 group header and 32 lines of 300 on the first page.
    QList<Fila> filas;
    for (int i = 1; i <= 40; ++i)
        filas.append({"A", "linea", i});
    InformePrueba informe(false);
    const InformeMaquetado m = Ejecutar(informe, filas);
    ASSERT_EQ(m.paginas.size(), 2);
    EXPECT_EQ(Textos(m.paginas[0], QStringLiteral("fldTexto")).size(), 32);
    EXPECT_EQ(Textos(m.paginas[1], QStringLiteral("fldTexto")).size(), 8);
    EXPECT_EQ(Textos(m.paginas[1], QStringLiteral("fldPag")), QStringList{"2"});
    EXPECT_EQ(Textos(m.paginas[1], QStringLiteral("fldTot")), QStringList{"2"});
    // Page 2 begins under its header: the first line right below it.
    for (const ElementoInforme &e : m.paginas[1].elementos)
        if (e.control == u"fldTexto") {
            EXPECT_EQ(e.rect.top(), 1100);
            break;
        }
    for (const PaginaInforme &p : m.paginas)
        for (const ElementoInforme &e : p.elementos) {
            EXPECT_GE(e.rect.top(), 500) << e.control.toStdString();
            EXPECT_LE(e.rect.bottom(), 11906 - 500) << e.control.toStdString();
        }
}

TEST_F(MotorInformes, AGroupHeaderNeverStandsAloneAtThePageFoot)
{
    // 29 lines of group A and its footer leave 606 twips of the page: room for the
    // 400-twip header of group B, not for it and its first line.
    QList<Fila> filas;
    for (int i = 0; i < 29; ++i)
        filas.append({"A", "a", i});
    filas.append({"B", "b", 1});
    InformePrueba informe(false);
    const InformeMaquetado m = Ejecutar(informe, filas);
    ASSERT_EQ(m.paginas.size(), 2);
    EXPECT_EQ(Textos(m.paginas[0], QStringLiteral("fldGrupo")), QStringList{"A"});
    EXPECT_EQ(Textos(m.paginas[1], QStringLiteral("fldGrupo")), QStringList{"B"});
    EXPECT_EQ(Textos(m.paginas[1], QStringLiteral("fldTexto")), QStringList{"B"});
}

TEST_F(MotorInformes, ALongTextWrapsAndItsSectionGrows)
{
    const char *largo = "una descripción larga que no cabe en la caja de su campo y sigue en las líneas de debajo";
    InformePrueba informe(false);
    const InformeMaquetado m = Ejecutar(informe, {{"A", largo, 1}, {"A", "corto", 2}});
    QList<ElementoInforme> lineas;
    for (const ElementoInforme &e : m.paginas[0].elementos)
        if (e.control == u"fldTexto")
            lineas << e;
    ASSERT_EQ(lineas.size(), 2);
    const QStringList partes = lineas[0].texto.split(u'\n');
    EXPECT_GE(partes.size(), 3);
    EXPECT_EQ(partes.join(u' '), QString::fromUtf8(largo).toUpper());
    const QFontMetricsF fm(PaginasInforme::Letra(QStringLiteral("Arial"), 8, false));
    for (const QString &p : partes)
        EXPECT_LE(fm.horizontalAdvance(p), 2000) << p.toStdString();
    EXPECT_GT(lineas[0].rect.height(), 283);
    // The next line starts below the grown one.
    EXPECT_GE(lineas[1].rect.top(), lineas[0].rect.bottom());
}

} // namespace
