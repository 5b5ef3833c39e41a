// The import log's data class: run numbers per day and positions within a run, the
// writer (today's date from the clock, links of 0 as Null, the description as the
// quoting rule stores it), the lists of days and runs, one run's lines and the deletions.
#include "core/Coleccion.h"
#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "platform/Reloj.h"
#include "reports/CLogDb.h"
#include "support/BaseDatosPrueba.h"
#include "support/GeneradorRemesas.h"
#include "support/ImprimirQt.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Fixture for CLogDb: a fresh database from PruebaConBD plus a pinned clock, because InsertLog
// stamps each line with today's date taken from Reloj rather than from the record.
class LogImportaciones : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // One minute before midnight, so a test can move the clock a couple of minutes and see the
        // same run continue under the next day.
        Reloj::Fijar(QDateTime(QDate(2001, 12, 14), QTime(23, 59)));
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the clock is set back to an empty value before the
        // database goes.
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }
    // One record as InsertLog takes it; passing 0 for the remittance or order lets a test check
    // that a link of 0 is stored as Null.
    static Coleccion Linea(int orden, QVariant remesa, QVariant ordenId, const QString &texto)
    {
        // The keys as the bank-file import spells them.
        return Coleccion{{"idOrden", ordenId}, {"Orden", orden}, {"idRemesa", remesa}, {"Descripcion", texto}};
    }
    // Reads every stored column back in insertion order (rowid), so a test can index rows in the
    // order InsertLog wrote them.
    QList<Coleccion> Filas()
    {
        return gConexion().Consultar(QStringLiteral("SELECT FechaImportacion, Orden, Posicion, IdRemesa, IdOrden,"
                                                    " Descripcion FROM LogImportaciones ORDER BY rowid"));
    }
    // The object under test, shared by all of a test's calls.
    CLogDb log;
};

TEST_F(LogImportaciones, InsertLogNumbersPositionsAndStoresAsQuoted)
{
    // With no lines on the day, GetUltimoOrden answers 1, the next run number to use; all three
    // lines below go under that run.
    const int run = log.GetUltimoOrden(Reloj::Hoy());
    EXPECT_EQ(run, 1);
    // Both links of 0 come back as Null, and the blanks around the description are trimmed.
    EXPECT_TRUE(log.InsertLog(Linea(run, 0, 0, QStringLiteral(" Falta Linea de Totales "))));
    // The quoting rule keeps the apostrophe but stores the pipe as a slash.
    EXPECT_TRUE(log.InsertLog(Linea(run, qint64(7), qint64(12), QStringLiteral(" a|b'c "))));
    // Past midnight the same run goes on under the new day, from position 0.
    Reloj::Fijar(QDateTime(QDate(2001, 12, 15), QTime(0, 1)));
    // The line keeps run 1 but takes the new day's date, and its position restarts at 0 because
    // positions count lines of the same day and run.
    EXPECT_TRUE(log.InsertLog(Linea(run, QVariant(), QVariant(), QStringLiteral("x"))));

    const QList<Coleccion> filas = Filas();
    ASSERT_EQ(filas.size(), 3);
    // The day is stored as ISO text, not as a date-time.
    EXPECT_EQ(filas[0].Texto("FechaImportacion"), QStringLiteral("2001-12-14"));
    EXPECT_EQ(filas[0].Item("Posicion").toLongLong(), 0);
    EXPECT_TRUE(filas[0].Item("IdRemesa").isNull());
    EXPECT_TRUE(filas[0].Item("IdOrden").isNull());
    EXPECT_EQ(filas[0].Texto("Descripcion"), QStringLiteral("Falta Linea de Totales"));
    EXPECT_EQ(filas[1].Item("Posicion").toLongLong(), 1);
    EXPECT_EQ(filas[1].Item("IdRemesa").toLongLong(), 7);
    EXPECT_EQ(filas[1].Item("IdOrden").toLongLong(), 12);
    EXPECT_EQ(filas[1].Texto("Descripcion"), QStringLiteral("a/b'c"));
    EXPECT_EQ(filas[2].Texto("FechaImportacion"), QStringLiteral("2001-12-15"));
    EXPECT_EQ(filas[2].Item("Orden").toLongLong(), 1);
    EXPECT_EQ(filas[2].Item("Posicion").toLongLong(), 0);
    // Run 1 of the first day has lines, so the next number for that day is 2; the line written
    // after midnight counts only for the next day.
    EXPECT_EQ(log.GetUltimoOrden(QDate(2001, 12, 14)), 2);
}

// InsertLog throws an ErrorApp whose origin names it when Descripcion is absent, and no row is
// left behind.
TEST_F(LogImportaciones, InsertLogWithoutAKeyWritesNothing)
{
    // Every key but Descripcion.
    Coleccion sinTexto{{"Orden", 1}, {"IdRemesa", 0}, {"IdOrden", 0}};
    try {
        log.InsertLog(sinTexto);
        FAIL() << "a record without Descripcion was written";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CLogDb.InsertLog"));
    }
    // The failed call leaves the table empty.
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(LogImportaciones, RunNumbersFollowTheHighestRunOfTheDay)
{
    const QDate hoy = Reloj::Hoy();
    // GetUltimoOrden answers the day's highest stored run plus one, or 1 when the day has none.
    EXPECT_EQ(log.GetUltimoOrden(hoy), 1);
    // A run with no lines gives 0; with one line (checked below) it gives 1, so GetUltimaPosicion
    // answers the next free position, not the last one used.
    EXPECT_EQ(log.GetUltimaPosicion(hoy, 1), 0);
    // Asking twice without writing a line gives the same number twice.
    EXPECT_EQ(log.GetUltimoOrden(hoy), 1);
    // Each pass asks for the next number and writes one line under it, so runs 1, 2 and 3 get one
    // line each.
    for (int run = 1; run <= 3; ++run) {
        ASSERT_EQ(log.GetUltimoOrden(hoy), run);
        log.InsertLog(Linea(run, 0, 0, QStringLiteral("linea")));
    }
    EXPECT_EQ(log.GetUltimaPosicion(hoy, 2), 1);
    // Another day keeps its own numbering.
    EXPECT_EQ(log.GetUltimoOrden(hoy.addDays(-1)), 1);

    // Deleting the middle run leaves 3 as the highest, so the next number stays 4: the gap is not
    // reused.
    EXPECT_TRUE(log.DeleteLog(hoy, 2));
    EXPECT_EQ(log.GetUltimoOrden(hoy), 4);
    // With run 3 gone the highest is 1, so the next number drops to 2.
    EXPECT_TRUE(log.DeleteLog(hoy, 3));
    EXPECT_EQ(log.GetUltimoOrden(hoy), 2);
    EXPECT_EQ(log.GetDistintImportacionesOrden(hoy), QList<int>{1});
}

TEST_F(LogImportaciones, DaysAndRunsAreListedAscending)
{
    // Days and runs are written out of order to show that both lists come back sorted ascending,
    // each value once.
    const QDate dias[] = {QDate(2001, 12, 14), QDate(2001, 12, 2), QDate(2002, 1, 5)};
    for (const QDate &dia : dias) {
        // The day comes from the clock, since InsertLog takes no date from the record.
        Reloj::Fijar(QDateTime(dia, QTime(10, 0)));
        for (const int run : {3, 1, 2})
            log.InsertLog(Linea(run, 0, 0, QStringLiteral("x")));
    }
    EXPECT_EQ(log.GetDistintImportacionesFecha(),
              (QList<QDate>{QDate(2001, 12, 2), QDate(2001, 12, 14), QDate(2002, 1, 5)}));
    EXPECT_EQ(log.GetDistintImportacionesOrden(QDate(2001, 12, 14)), (QList<int>{1, 2, 3}));
    // A day without lines gives an empty list, not an error.
    EXPECT_EQ(log.GetDistintImportacionesOrden(QDate(2001, 12, 15)), QList<int>{});
}

TEST_F(LogImportaciones, EachDeletionTakesItsLinesAndAnswersTrueAlsoWhenNoneMatched)
{
    // One remittance with two orders whose beneficiaries differ, so that a deletion by beneficiary
    // can hit exactly one order's line.
    Generador::Remesa r;
    r.descripcion = QStringLiteral("Enero");
    r.tipo = QStringLiteral("1");
    Generador::Orden o;
    o.centimos = 100;
    o.beneficiario.cif = QStringLiteral("B1");
    r.ordenes = {o, o};
    r.ordenes[1].beneficiario.cif = QStringLiteral("B2");
    // InsertarRemesa fills in r.idRemesa and each order's idOrden, which are read next.
    Generador::InsertarRemesa(r);
    const qint64 orden1 = r.ordenes[0].idOrden, orden2 = r.ordenes[1].idOrden;
    // The second order's beneficiary id as the database holds it, the key that DeleteLogOrdenBenef
    // takes.
    const QString benef2 = gConexion()
                               .Escalar(QStringLiteral("SELECT IdBeneficiario FROM Ordenes WHERE IdOrden = ?"), {orden2})
                               .toString();
    // Rebuilds the same four lines from an empty table before each case: two order lines and one
    // remittance-only line in run 1, and one unlinked line in run 2.
    const auto escribir = [&] {
        gConexion().Execute(QStringLiteral("DELETE FROM LogImportaciones"));
        log.InsertLog(Linea(1, r.idRemesa, orden1, QStringLiteral("o1")));
        log.InsertLog(Linea(1, r.idRemesa, orden2, QStringLiteral("o2")));
        log.InsertLog(Linea(1, r.idRemesa, 0, QStringLiteral("remesa")));
        log.InsertLog(Linea(2, 0, 0, QStringLiteral("run 2")));
    };
    // The descriptions of the remaining rows, in insertion order.
    const auto textos = [this] {
        QStringList t;
        for (const Coleccion &f : Filas())
            t << f.Texto(QStringLiteral("Descripcion"));
        return t;
    };
    // Expected survivors: DeleteLogRemesa takes every line of the remittance, order lines
    // included; DeleteLogOrden and DeleteLogOrdenBenef take one order's line only; DeleteLog takes
    // all of run 1 on the day.
    const struct Caso {
        const char *nombre;
        std::function<bool()> borrar;
        QStringList quedan;
    } casos[] = {
        {"DeleteLogRemesa", [&] { return log.DeleteLogRemesa(r.idRemesa); }, {"run 2"}},
        {"DeleteLogOrden", [&] { return log.DeleteLogOrden(orden1); }, {"o2", "remesa", "run 2"}},
        {"DeleteLogOrdenBenef", [&] { return log.DeleteLogOrdenBenef(benef2); }, {"o1", "remesa", "run 2"}},
        {"DeleteLog", [&] { return log.DeleteLog(Reloj::Hoy(), 1); }, {"run 2"}},
    };
    for (const Caso &c : casos) {
        escribir();
        // The first call finds lines to delete and answers true.
        EXPECT_TRUE(c.borrar()) << c.nombre;
        EXPECT_EQ(textos(), c.quedan) << c.nombre;
        // Nothing left to match: still true.
        EXPECT_TRUE(c.borrar()) << c.nombre;
        EXPECT_EQ(textos(), c.quedan) << c.nombre;
    }
}

// One run's lines: which lines are listed and with what, by position.
class LineasDeUnRun : public LogImportaciones {
protected:
    // Adds one remittance with a single order, and a second remittance with no orders, used to
    // link that order to the wrong remittance.
    void SetUp() override
    {
        LogImportaciones::SetUp();
        const Generador::Remesa enero =
            Generador::InsertarConUnaOrden(QStringLiteral("Enero"), QStringLiteral("5"), 123456, QStringLiteral("ANA"));
        // Ids read from the generator after insertion.
        remesa = enero.idRemesa;
        orden = enero.ordenes[0].idOrden;
        Generador::Remesa otra;
        otra.descripcion = QStringLiteral("Otra");
        otra.tipo = QStringLiteral("1");
        Generador::InsertarRemesa(otra);
        otraRemesa = otra.idRemesa;
    }
    // remittance | product | name | date | amount | text, Null shown as "<null>".
    QStringList Lineas(const QDate &dia, int run)
    {
        QStringList r;
        // GetLog gives one record per line, with columns joined from the remittance, the order and
        // its beneficiary; Null is marked so that an absent join shows apart from an empty text.
        for (const Coleccion &f : log.GetLog(dia, run)) {
            QStringList c;
            for (const char *k : {"strDescripcionRem", "IdTipoProducto", "strNombreBen", "strFechaTalon",
                                  "dblImporteOrd", "strDescripcionLog"}) {
                const QVariant v = f.Item(QString::fromLatin1(k));
                c << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
            r << c.join(u'|');
        }
        return r;
    }
    // Filled in SetUp.
    qint64 remesa = 0, orden = 0, otraRemesa = 0;
};

TEST_F(LineasDeUnRun, ListsTheLinesThatNameAnOrderOfTheirRemittanceOrNoOrderAtAll)
{
    const QDate hoy = Reloj::Hoy();
    // Seven lines of run 2 covering every mix of the remittance link and the order link, including
    // ids that exist nowhere.
    log.InsertLog(Linea(2, remesa, orden, QStringLiteral("order of its remittance")));
    log.InsertLog(Linea(2, otraRemesa, orden, QStringLiteral("order moved to another remittance")));
    log.InsertLog(Linea(2, 0, orden, QStringLiteral("only the order")));
    log.InsertLog(Linea(2, 0, 0, QStringLiteral("neither")));
    log.InsertLog(Linea(2, remesa, 0, QStringLiteral("only the remittance")));
    log.InsertLog(Linea(2, remesa, 999, QStringLiteral("order gone")));
    log.InsertLog(Linea(2, 999, 0, QStringLiteral("remittance gone")));
    // The same run number on another day, and another run of the same day.
    Reloj::Fijar(QDateTime(hoy.addDays(-1), QTime(9, 0)));
    log.InsertLog(Linea(2, 0, 0, QStringLiteral("another day")));
    log.InsertLog(Linea(2, remesa, orden, QStringLiteral("another day's order")));
    Reloj::Fijar(QDateTime(hoy, QTime(9, 0)));
    log.InsertLog(Linea(3, 0, 0, QStringLiteral("another run")));

    // Lines that name an order outside their remittance, or an order that does not exist, are left
    // out; with remittance 0 the order is not joined at all. Unjoined lines get Null remittance
    // and product, empty name and date, and amount 0.
    EXPECT_EQ(Lineas(hoy, 2), (QStringList{
                                  "Enero|5|ANA|2001-12-20|123456|order of its remittance",
                                  "<null>|<null>|||0|only the order",
                                  "<null>|<null>|||0|neither",
                                  "Enero|5|||0|only the remittance",
                                  "<null>|<null>|||0|remittance gone",
                              }));
    // A run with no lines gives an empty list.
    EXPECT_EQ(Lineas(hoy, 4), QStringList{});
}

TEST_F(LineasDeUnRun, RowsComeByPositionAndAnOrderWithoutBeneficiaryRowHasNoName)
{
    // Beneficiaries are removed so that the order line's name join finds nothing.
    gConexion().Execute(QStringLiteral("DELETE FROM Beneficiarios"));
    // Twelve lines alternating unlinked and order-linked, so positions reach two digits: by number
    // L10 follows L9, where text order would put it after L1.
    for (int i = 0; i < 12; ++i)
        log.InsertLog(Linea(1, i % 2 ? remesa : qint64(0), i % 2 ? orden : qint64(0), QStringLiteral("L%1").arg(i)));
    QStringList textos, nombres;
    for (const Coleccion &f : log.GetLog(Reloj::Hoy(), 1)) {
        textos << f.Texto(QStringLiteral("strDescripcionLog"));
        if (f.Texto(QStringLiteral("strDescripcionLog")) == u"L1")
            nombres << (f.Item(QStringLiteral("strNombreBen")).isNull() ? QStringLiteral("<null>") : QStringLiteral("?"));
    }
    EXPECT_EQ(textos, (QStringList{"L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9", "L10", "L11"}));
    // The order's line is still listed when its beneficiary is gone, and its name is Null.
    EXPECT_EQ(nombres, QStringList{"<null>"});
}

} // namespace
