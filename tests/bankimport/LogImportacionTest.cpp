// Pending incidents written out as import-log rows (real database) and as lines of the
// import window's incidents box.
#include "ComunImportacion.h"

#include "core/ErrorApp.h"

#include <gtest/gtest.h>

namespace {

// The fixture seeds three log rows, each described 'anterior', so that Nuevas can leave them out.
// The runs 1 and 2 dated 2008-06-20 are the ones the next run of that date must follow. Run 7 of
// 2008-06-19 shows that another date's run numbers do not raise it: the tests expect 3, not 8.
class LogImportacionTest : public PruebaImportacion {
protected:
    // Runs 1 and 2 of today already in the log, and one of another day.
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        const struct {
            const char *fecha;
            int orden;
        } previas[] = {{"2008-06-20", 1}, {"2008-06-20", 2}, {"2008-06-19", 7}};
        for (const auto &p : previas)
            gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion,"
                                               " Descripcion) VALUES (?, ?, 0, 'anterior')"),
                                false, {QString::fromLatin1(p.fecha), p.orden});
    }
    // orden is the run number and orden_ is the IdOrden column. remesa and orden_ stay QVariant so
    // that a NULL can be told apart from a stored 0.
    struct Fila {
        QString fecha;
        int orden;
        long posicion;
        QVariant remesa;
        QVariant orden_;
        QString descripcion;
    };
    // Returns only the rows written by the test, in insertion order (rowid), skipping the seeded
    // 'anterior' ones.
    QList<Fila> Nuevas()
    {
        QList<Fila> r;
        for (const Coleccion &c : gConexion().Consultar(
                 QStringLiteral("SELECT FechaImportacion, Orden, Posicion, IdRemesa, IdOrden, Descripcion"
                                " FROM LogImportaciones WHERE Descripcion <> 'anterior' ORDER BY rowid")))
            r << Fila{c.Texto("FechaImportacion"), c.Item("Orden").toInt(), long(c.Item("Posicion").toLongLong()),
                      c.Item("IdRemesa"), c.Item("IdOrden"), c.Texto("Descripcion")};
        return r;
    }
};

TEST_F(LogImportacionTest, PendingIncidentsBecomeLinesOfTheNextRunOfTheDay)
{
    // Pending incidents are one string, each entry led by '~'. The empty pieces of "~~a~~b" must
    // give no row, so only a and b are expected.
    imp->Estado().mstrErrores = QStringLiteral("~~a~~b");
    // Remittance 5, order 0 and no message: only the pending incidents are written, each with
    // IdRemesa 5 and a NULL IdOrden.
    imp->GrabarLogImportacion(5, 0, QString());
    const QList<Fila> filas = Nuevas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].fecha, QStringLiteral("2008-06-20"));
    // The run takes the next number for today's date: after 1 and 2 comes 3. Both rows share it.
    EXPECT_EQ(filas[0].orden, 3);
    // Positions count from 0 within the run, one per incident.
    EXPECT_EQ(filas[0].posicion, 0);
    EXPECT_EQ(filas[0].remesa.toLongLong(), 5);
    EXPECT_TRUE(filas[0].orden_.isNull());
    EXPECT_EQ(filas[0].descripcion, QStringLiteral("a"));
    EXPECT_EQ(filas[1].orden, 3);
    EXPECT_EQ(filas[1].posicion, 1);
    EXPECT_EQ(filas[1].descripcion, QStringLiteral("b"));
    // Writing empties the pending list. The run number stays both in the state and in the window,
    // and the window's box gets one line per incident.
    EXPECT_TRUE(imp->Estado().mstrErrores.isEmpty());
    EXPECT_EQ(imp->Estado().mintOrdenLog, 3);
    EXPECT_EQ(ventana.OrdenLog(), 3);
    EXPECT_EQ(ventana.Lineas(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// A remittance or order id of 0 is stored as NULL. Only a nonzero id, such as 44, is written as a
// value.
TEST_F(LogImportacionTest, IdsOfZeroAreStoredNull)
{
    imp->GrabarLogImportacion(0, 0, QStringLiteral("x"));
    imp->GrabarLogImportacion(0, 44, QStringLiteral("y"));
    const QList<Fila> filas = Nuevas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_TRUE(filas[0].remesa.isNull());
    EXPECT_TRUE(filas[0].orden_.isNull());
    EXPECT_TRUE(filas[1].remesa.isNull());
    EXPECT_EQ(filas[1].orden_.toLongLong(), 44);
}

TEST_F(LogImportacionTest, ADirectMessageLeavesWhatIsPending)
{
    // Rellena_strErrores(55) leaves " Falta Linea de Totales " pending. The direct message that
    // follows is logged alone and does not consume it.
    imp->Rellena_strErrores(55);
    imp->GrabarLogImportacion(8, 0, QStringLiteral("Se ha creado la remesa Pagos del tipo Nóminas"));
    EXPECT_EQ(Pendientes(), QStringList{QStringLiteral(" Falta Linea de Totales ")});
    ASSERT_EQ(Nuevas().size(), 1);
    EXPECT_EQ(Nuevas()[0].descripcion, QStringLiteral("Se ha creado la remesa Pagos del tipo Nóminas"));
    // Nothing pending and no message: nothing written, no run number taken.
    CExportImport otro(&ventana);
    // A fresh object has nothing pending and gets no message. It writes no row and its run number
    // stays 0.
    otro.GrabarLogImportacion(0, 0, QString());
    EXPECT_EQ(otro.Estado().mintOrdenLog, 0);
    EXPECT_EQ(Nuevas().size(), 1);
}

TEST_F(LogImportacionTest, BlanksStayInTheBoxAndGoInTheLog)
{
    // In the log the description is trimmed and '|' becomes '/'. In the box each incident keeps
    // its blanks and '|' and ends with '\n'.
    imp->Rellena_strErrores(55);
    imp->Estado().mstrErrores += QStringLiteral("~a|b");
    imp->GrabarLogImportacion(0, 0, QString());
    const QList<Fila> filas = Nuevas();
    ASSERT_EQ(filas.size(), 2);
    EXPECT_EQ(filas[0].descripcion, QStringLiteral("Falta Linea de Totales"));
    EXPECT_EQ(filas[1].descripcion, QStringLiteral("a/b"));
    EXPECT_EQ(ventana.incidencias->toPlainText(), QStringLiteral(" Falta Linea de Totales \na|b\n"));
}

TEST_F(LogImportacionTest, PastMidnightTheRunGoesOnFromPositionZero)
{
    // The run number is taken once, before midnight. Rows written after 2008-06-21 00:00:01 carry
    // the new date but keep run 3, and their positions start again at 0.
    Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(23, 59, 59)));
    imp->GrabarLogImportacion(0, 0, QStringLiteral("antes"));
    imp->GrabarLogImportacion(0, 0, QStringLiteral("antes 2"));
    Reloj::Fijar(QDateTime(QDate(2008, 6, 21), QTime(0, 0, 1)));
    imp->GrabarLogImportacion(0, 0, QStringLiteral("después"));
    const QList<Fila> filas = Nuevas();
    ASSERT_EQ(filas.size(), 3);
    EXPECT_EQ(filas[2].fecha, QStringLiteral("2008-06-21"));
    EXPECT_EQ(filas[2].orden, 3);
    EXPECT_EQ(filas[2].posicion, 0);
    EXPECT_EQ(ventana.OrdenLog(), 3);
}

TEST_F(LogImportacionTest, AFailingInsertRaisesWithEveryIncidentStillPending)
{
    // The trigger aborts only the insert of 'segunda'. The row of 'primera' is already stored, the
    // call throws ErrorApp, and the pending string is left whole so nothing is lost.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON LogImportaciones"
                                       " WHEN NEW.Descripcion = 'segunda' BEGIN SELECT RAISE(ABORT, 'disco'); END"));
    imp->Estado().mstrErrores = QStringLiteral("~primera~segunda~tercera");
    EXPECT_THROW(imp->GrabarLogImportacion(0, 0, QString()), ErrorApp);
    EXPECT_EQ(imp->Estado().mstrErrores, QStringLiteral("~primera~segunda~tercera"));
    ASSERT_EQ(Nuevas().size(), 1);
    EXPECT_EQ(Nuevas()[0].descripcion, QStringLiteral("primera"));
}

TEST_F(LogImportacionTest, WithoutAWindowOnlyTheLogIsWritten)
{
    // Built without a window, the object still writes the log row; only the box is skipped.
    CExportImport sinVentana;
    sinVentana.GrabarLogImportacion(0, 0, QStringLiteral("x"));
    EXPECT_EQ(Nuevas().size(), 1);
}

} // namespace
