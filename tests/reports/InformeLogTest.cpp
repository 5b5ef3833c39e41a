// The import-log report, read from the laid-out pages that reach the preview: one
// heading line per block of an order's lines, "-" for lines without an order, the page
// header's texts and numbering, landscape pages with every item inside the margins; and
// the same report written as a PDF file, in which the database key never appears.
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "platform/PaginasInforme.h"
#include "platform/Reloj.h"
#include "reports/CInformes.h"
#include "reports/CLogDb.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/GeneradorRemesas.h"
#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>

namespace {

// Day of the log lines and of every report request. SetUp fixes the clock on it at 10:00.
const QDate kDia(2001, 12, 14);

class InformeLog : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Reloj::Fijar(QDateTime(kDia, QTime(10, 0)));
    }
    void TearDown() override
    {
        // An empty QDateTime clears the fixed time so it does not reach later tests.
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }
    static Generador::Orden Orden(const char *nombre, qint64 centimos)
    {
        Generador::Orden o;
        o.centimos = centimos;
        // Key and name are both the given text, so a beneficiary prints under the name passed
        // here.
        o.beneficiario.cif = QString::fromUtf8(nombre);
        o.beneficiario.nombre = QString::fromUtf8(nombre);
        return o;
    }
    static qint64 Remesa(Generador::Remesa &r, const char *descripcion, const char *tipo,
                         const QList<Generador::Orden> &ordenes)
    {
        r.descripcion = QString::fromUtf8(descripcion);
        r.tipo = QString::fromLatin1(tipo);
        r.ordenes = ordenes;
        // InsertarRemesa writes the new keys back into r, both idRemesa and each order's idOrden,
        // which the tests then read.
        Generador::InsertarRemesa(r);
        return r.idRemesa;
    }
    // Writes the lines under run `run` of today: remittance, order (0 none), text.
    static void Lineas(int run, const QList<std::tuple<qint64, qint64, QString>> &lineas)
    {
        CLogDb log;
        for (const auto &[remesa, orden, texto] : lineas)
            log.InsertLog(Coleccion{{"Orden", run}, {"IdRemesa", remesa}, {"IdOrden", orden}, {"Descripcion", texto}});
    }
    InformeMaquetado Informe(int run)
    {
        // Clearing first makes the count check below see only this request.
        Dobles::VistaPreviaDoble().mostrados.clear();
        CInformes().InfLogImportaciones(kDia, run);
        EXPECT_EQ(Dobles::VistaPreviaDoble().mostrados.size(), 1);
        // value(0) yields an empty model when nothing reached the preview, after the EXPECT has
        // already recorded the failure.
        return Dobles::VistaPreviaDoble().mostrados.value(0);
    }
    // The body of every page: "remittance|product|beneficiary|amount" for a heading line,
    // "  text" for an incident line.
    static QStringList Cuerpo(const InformeMaquetado &m)
    {
        QStringList r;
        for (const PaginaInforme &p : m.paginas)
            for (const ElementoInforme &e : p.elementos) {
                // A heading starts at fldDescRemesa, and the next three fields are appended to it.
                // This relies on fldDescRemesa coming before its siblings in each page's element
                // list.
                if (e.control == u"fldDescRemesa")
                    r << e.texto;
                else if (e.control == u"Field2" || e.control == u"fldBeneficiario" || e.control == u"fldImporte")
                    r.last() += u'|' + e.texto;
                else if (e.control == u"fldDescError")
                    r << QStringLiteral("  ") + e.texto;
            }
        return r;
    }
    // A control's text on the page, its lines joined by blanks (the title wraps).
    static QString Texto(const PaginaInforme &p, const char *control)
    {
        QStringList t;
        for (const ElementoInforme &e : p.elementos)
            if (e.control == QLatin1String(control))
                t << QString(e.texto).replace(u'\n', u' ');
        // Each header control must appear exactly once on every page. On any other count the first
        // match, or an empty string, is returned.
        EXPECT_EQ(t.size(), 1) << control;
        return t.value(0);
    }
    // Held for the fixture's lifetime so amounts print Spanish style, e.g. 123456 cents as
    // "1.234,56".
    LocaleEspanol espanol;
};

TEST_F(InformeLog, OneHeadingPerBlockOfAnOrdersLinesAndDashesForLinesWithoutOrder)
{
    Generador::Remesa enero, sinNombre;
    Remesa(enero, "Enero", "1", {Orden("ANA", 123456), Orden("LUIS", 200), Orden("EVA", 300)});
    // An empty description prints "-" in the remittance column, while the product still shows, as
    // in "-|Cheques nacionales|PEPE|0,01".
    Remesa(sinNombre, "", "5", {Orden("PEPE", 1)});
    const qint64 e = enero.idRemesa;
    const qint64 o1 = enero.ordenes[0].idOrden, o2 = enero.ordenes[1].idOrden, o3 = enero.ordenes[2].idOrden;
    // A heading is printed whenever the order changes between consecutive lines. So o1 returning
    // after o2 and o3 gets a second heading, and the two lines with order 0 share one.
    Lineas(2, {{e, o1, "a1"},
               {e, o1, "a2"},
               {e, o2, "b1"},
               {e, o3, "c1"},
               {e, o1, "a3"},
               {e, 0, "r1"},
               {e, 0, "r2"},
               {0, 0, "n1"},
               {sinNombre.idRemesa, sinNombre.ordenes[0].idOrden, "p1"}});
    // Lines of run 3 on the same day must not leak into the report of run 2.
    Lineas(3, {{e, o1, "another run"}});

    const InformeMaquetado m = Informe(2);
    EXPECT_EQ(Cuerpo(m), (QStringList{
                             "Enero|Transferencias nacionales|ANA|1.234,56", "  a1", "  a2",
                             "Enero|Transferencias nacionales|LUIS|2,00", "  b1",
                             "Enero|Transferencias nacionales|EVA|3,00", "  c1",
                             // The same order again after others: a heading of its own.
                             "Enero|Transferencias nacionales|ANA|1.234,56", "  a3",
                             // Lines without an order share one heading.
                             "Enero|Transferencias nacionales|-|-", "  r1", "  r2",
                             // Without remittance: no description, no product.
                             "||-|-", "  n1",
                             "-|Cheques nacionales|PEPE|0,01", "  p1",
                         }));
}

TEST_F(InformeLog, ThePageHeaderNamesTheRunAndEveryPageCountsItself)
{
    // The remittance is made on the 20th, the log lines on kDia, and the report printed on the
    // 20th. This way lblFecha (log day, 14/12/2001) and lblFechaImpresion (printing day,
    // 20/12/2001) can be told apart.
    Reloj::Fijar(QDateTime(QDate(2001, 12, 20), QTime(9, 0)));
    Generador::Remesa r;
    Remesa(r, "Enero", "1", {Orden("ANA", 100)});
    QList<std::tuple<qint64, qint64, QString>> lineas;
    // Sixty incident lines under one order give 61 body lines (one heading plus 60), which the
    // model lays over three pages.
    for (int i = 0; i < 60; ++i)
        lineas.append({r.idRemesa, r.ordenes[0].idOrden, QStringLiteral("incidencia %1").arg(i)});
    Reloj::Fijar(QDateTime(kDia, QTime(9, 0)));
    Lineas(2, lineas);
    Reloj::Fijar(QDateTime(QDate(2001, 12, 20), QTime(9, 0)));

    const InformeMaquetado m = Informe(2);
    EXPECT_EQ(m.titulo, QStringLiteral("Lirvane : Informe de Log de Importaciones"));
    EXPECT_EQ(m.orientacion, QPageLayout::Landscape);
    ASSERT_EQ(m.paginas.size(), 3);
    // Inner rectangle leaving 500 units on every side of the paper.
    const QRect dentro(500, 500, PaginasInforme::Papel(m).width() - 1000, PaginasInforme::Papel(m).height() - 1000);
    EXPECT_EQ(PaginasInforme::Papel(m), QSize(16838, 11906));
    for (int i = 0; i < 3; ++i) {
        const PaginaInforme &p = m.paginas[i];
        const std::pair<const char *, QString> esperados[] = {
            {"lblCaptionInforme", QStringLiteral("Lirvane : Informe de Log de Importaciones")},
            {"lblCaptionFecha", QStringLiteral("Fecha Log:")},
            {"lblFecha", QStringLiteral("14/12/2001")},
            {"lblCaptionOrdenImp", QStringLiteral("Orden de Importación:")},
            {"lblOrden", QStringLiteral("2")},
            {"lblCaptionRemesa", QStringLiteral("Remesa")},
            {"Label1", QStringLiteral("Tipo")},
            {"lblCaptionOrden", QStringLiteral("Documento")},
            {"lblCaptionImporte", QStringLiteral("Importe")},
            {"lblCaptionDescripcion", QStringLiteral("Descripción del Error")},
            {"lblFechaImpresion", QStringLiteral("20/12/2001")},
            {"lblPagina", QStringLiteral("Página:")},
            {"fldPagina", QString::number(i + 1)},
            {"lblDe", QStringLiteral("de")},
            {"fldTotal", QStringLiteral("3")},
        };
        for (const auto &[control, texto] : esperados)
            EXPECT_EQ(Texto(p, control), texto) << control << " page " << i + 1;
        for (const ElementoInforme &e : p.elementos) {
            // A line is a rectangle without height: its two ends must be inside.
            const QRect r = e.rect.normalized();
            // The far corner is topLeft plus width and height, not QRect::bottomRight, which is
            // one unit short. This keeps a zero-height line's end inside the check.
            EXPECT_TRUE(dentro.contains(r.topLeft()) && dentro.contains(r.topLeft() + QPoint(r.width(), r.height())))
                << e.control.toStdString() << " page " << i + 1;
        }
    }
    EXPECT_EQ(Cuerpo(m).size(), 61);
}

// Every statement the database runs, its bound values written in.
int Traza(unsigned, void *ctx, void *p, void *)
{
    // For SQLITE_TRACE_STMT the third argument is the statement. sqlite3_expanded_sql returns
    // memory owned by the caller that must go back through sqlite3_free. A null result is recorded
    // as an empty string.
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    static_cast<QStringList *>(ctx)->append(QString::fromUtf8(sql ? sql : ""));
    sqlite3_free(sql);
    return 0;
}

TEST_F(InformeLog, WrittenAsPdfItHasThePagesOfTheModelAndNeverTheDatabaseKey)
{
    const QString clave = Tools::strClaveBD();
    // Makes sure the key searched for below is the one the open database actually uses.
    ASSERT_EQ(Globals::g.gstrPasswordBD, clave);
    Generador::Remesa r;
    Remesa(r, "Enero", "1", {Orden("ANA", 100)});
    QList<std::tuple<qint64, qint64, QString>> lineas;
    for (int i = 0; i < 30; ++i)
        lineas.append({r.idRemesa, r.ordenes[0].idOrden, QStringLiteral("incidencia %1").arg(i)});
    Lineas(2, lineas);

    QStringList sentencias;
    // Tracing covers only the report request and is switched off right after, while sentencias is
    // still alive for the callback.
    sqlite3_trace_v2(Globals::gBaseDatos, SQLITE_TRACE_STMT, Traza, &sentencias);
    const InformeMaquetado m = Informe(2);
    sqlite3_trace_v2(Globals::gBaseDatos, 0, nullptr, nullptr);
    ASSERT_EQ(m.paginas.size(), 2);
    // A non-empty list proves the trace ran, so the search for the key below does check something.
    EXPECT_FALSE(sentencias.isEmpty());
    for (const QString &s : sentencias)
        EXPECT_FALSE(s.contains(clave)) << s.toStdString();
    EXPECT_FALSE(m.titulo.contains(clave));
    for (const PaginaInforme &p : m.paginas)
        for (const ElementoInforme &e : p.elementos)
            EXPECT_FALSE(e.texto.contains(clave)) << e.control.toStdString();

    const QString ruta = dir.filePath(QStringLiteral("log.pdf"));
    ASSERT_TRUE(PaginasInforme::EscribirPDF(m, ruta));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // Counts page objects only, since the negative lookahead skips the /Pages tree node. The two
    // matches equal the model's two pages.
    EXPECT_EQ(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))), 2);
    EXPECT_FALSE(pdf.contains(clave.toLatin1()));
    // A folder that does not exist cannot take the file.
    EXPECT_FALSE(PaginasInforme::EscribirPDF(m, dir.filePath(QStringLiteral("no/existe/log.pdf"))));
}

TEST_F(InformeLog, AFailureComesUnderTheReportsOwnSourceAndShowsNothing)
{
    // With the log table renamed, the report fails before anything is laid out. The error carries
    // SQLite's own message and no preview is shown.
    gConexion().Execute(QStringLiteral("ALTER TABLE LogImportaciones RENAME TO Fuera"));
    try {
        CInformes().InfLogImportaciones(kDia, 1);
        FAIL() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral(" CInformes.InfLogImportaciones "));
        EXPECT_EQ(e.descripcion, QStringLiteral("no such table: LogImportaciones"));
    }
    EXPECT_TRUE(Dobles::VistaPreviaDoble().mostrados.isEmpty());
}

} // namespace
