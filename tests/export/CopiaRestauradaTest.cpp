// An export stopped at its commit leaves the database's journal beside the stopped file;
// a backup then put in the database's place is never opened with that journal played
// into it: the open refuses, changes neither file and says what to do, and done so, the
// backup opens whole with its own rows and without the export's entry.
#include "ComunExportacion.h"

#include "support/CopiaRestaurada.h"

#include <gtest/gtest.h>

namespace {

class CopiaRestauradaExportacion : public PruebaExportacion {};

TEST_F(CopiaRestauradaExportacion, ABackupPutOverAStoppedExportNeverTakesItsJournal)
{
    Globals::g.gstrRutaBD = RutaBD();
    QDir(dir.path()).mkpath(QStringLiteral("Copia"));
    Globals::g.gstrRutaCopiaBD = dir.filePath(QStringLiteral("Copia/copia.mcr"));
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    CopiaRestaurada::Probar({"reclamado",
                             [&] { Exportar({id}); },
                             QStringLiteral("SELECT count(*) FROM Historicos"),
                             [] { return Contenido(); }});
}

} // namespace
