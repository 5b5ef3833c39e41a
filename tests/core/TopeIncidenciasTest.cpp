// The bound on a run's shown incidents and log rows: the count against it and the line
// that tells what was left out.
#include "core/TopeIncidencias.h"

#include <gtest/gtest.h>

namespace {

// A counter with a bound of 3: each call to Cabe counts one incident and says whether it is still
// within the bound.
TEST(TopeIncidencias, CountsPastTheBoundWhatItLeavesOut)
{
    // The first three calls to Cabe return true and every later one false, while Total keeps
    // counting. Five calls therefore leave Total at 5 and Omitidas at 5 - 3 = 2.
    TopeIncidencias::Contador c(3);
    EXPECT_TRUE(c.Cabe());
    EXPECT_TRUE(c.Cabe());
    EXPECT_TRUE(c.Cabe());
    EXPECT_EQ(c.Omitidas(), 0);
    EXPECT_FALSE(c.Cabe());
    EXPECT_FALSE(c.Cabe());
    EXPECT_EQ(c.Total(), 5);
    EXPECT_EQ(c.Omitidas(), 2);
    // Reiniciar sets the count back to zero, so the bound applies again in full, as in a new run.
    c.Reiniciar();
    EXPECT_EQ(c.Total(), 0);
    EXPECT_TRUE(c.Cabe());
}

TEST(TopeIncidencias, ThousandsAreSeparatedByDots)
{
    const struct {
        qint64 n;
        const char *texto;
    } casos[] = {{0, "0"},       {7, "7"},          {999, "999"},           {1000, "1.000"},
                 {49001, "49.001"}, {1999000, "1.999.000"}, {-1234567, "-1.234.567"}};
    // Miles puts a dot before every group of three digits counted from the right and keeps a minus
    // sign ahead of the groups. So 1999000 becomes 1.999.000, and -1234567 becomes -1.234.567.
    for (const auto &c : casos)
        EXPECT_EQ(TopeIncidencias::Miles(c.n), QString::fromUtf8(c.texto)) << c.n;
}

TEST(TopeIncidencias, TheLineCountsTheRestAndNamesTheErrorFile)
{
    const struct {
        const char *caso;
        qint64 omitidas;
        QString rechazados;
        QString ruta;
        const char *linea;
    } casos[] = {
        {"with the error file", 1999000, TopeIncidencias::LineasRechazadas(2000000), QStringLiteral("/datos/lote.err"),
         "… y 1.999.000 incidencias más (2.000.000 líneas rechazadas en total): véanse todas en /datos/lote.err"},
        {"without an error file", 49000, TopeIncidencias::LineasRechazadas(50000), {},
         "… y 49.000 incidencias más (50.000 líneas rechazadas en total)."},
        {"one of each", 1, TopeIncidencias::LineasRechazadas(1), {},
         "… y 1 incidencia más (1 línea rechazada en total)."},
        {"records", 12, TopeIncidencias::RegistrosRechazados(1), QStringLiteral("/d/a.err"),
         "… y 12 incidencias más (1 registro rechazado en total): véanse todas en /d/a.err"},
        {"nothing refused", 3, TopeIncidencias::RegistrosRechazados(0), QStringLiteral("/d/a.err"),
         "… y 3 incidencias más: véanse todas en /d/a.err"},
    };
    // LineaResto uses the singular "incidencia" for one omitted incident. It adds the refused
    // total in parentheses, which is left out when nothing was refused. It ends with the error
    // file's path after a colon, or with a full stop when the path is empty.
    for (const auto &c : casos)
        EXPECT_EQ(TopeIncidencias::LineaResto(c.omitidas, c.rechazados, c.ruta), QString::fromUtf8(c.linea)) << c.caso;
}

} // namespace
