// The import log's writer: today's date from the clock, positions within a run, links
// of 0 as Null and the description as the quoting rule stores it.
#include "core/Coleccion.h"
#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "platform/Reloj.h"
#include "reports/CLogDb.h"
#include "support/BaseDatosPrueba.h"

#include <gtest/gtest.h>

namespace {

class LogImportaciones : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Reloj::Fijar(QDateTime(QDate(2001, 12, 14), QTime(23, 59)));
    }
    void TearDown() override
    {
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }
    static Coleccion Linea(int orden, QVariant remesa, QVariant ordenId, const QString &texto)
    {
        // The keys as the bank-file import spells them.
        return Coleccion{{"idOrden", ordenId}, {"Orden", orden}, {"idRemesa", remesa}, {"Descripcion", texto}};
    }
    QList<Coleccion> Filas()
    {
        return gConexion().Consultar(QStringLiteral("SELECT FechaImportacion, Orden, Posicion, IdRemesa, IdOrden,"
                                                    " Descripcion FROM LogImportaciones ORDER BY rowid"));
    }
    CLogDb log;
};

TEST_F(LogImportaciones, InsertLogNumbersPositionsAndStoresAsQuoted)
{
    const int run = log.GetUltimoOrden(Reloj::Hoy());
    EXPECT_EQ(run, 1);
    EXPECT_TRUE(log.InsertLog(Linea(run, 0, 0, QStringLiteral(" Falta Linea de Totales "))));
    EXPECT_TRUE(log.InsertLog(Linea(run, qint64(7), qint64(12), QStringLiteral(" a|b'c "))));
    // Past midnight the same run goes on under the new day, from position 0.
    Reloj::Fijar(QDateTime(QDate(2001, 12, 15), QTime(0, 1)));
    EXPECT_TRUE(log.InsertLog(Linea(run, QVariant(), QVariant(), QStringLiteral("x"))));

    const QList<Coleccion> filas = Filas();
    ASSERT_EQ(filas.size(), 3);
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
    EXPECT_EQ(log.GetUltimoOrden(QDate(2001, 12, 14)), 2);
}

TEST_F(LogImportaciones, InsertLogWithoutAKeyWritesNothing)
{
    Coleccion sinTexto{{"Orden", 1}, {"IdRemesa", 0}, {"IdOrden", 0}};
    try {
        log.InsertLog(sinTexto);
        FAIL() << "a record without Descripcion was written";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, QStringLiteral("CLogDb.InsertLog"));
    }
    EXPECT_TRUE(Filas().isEmpty());
}

} // namespace
