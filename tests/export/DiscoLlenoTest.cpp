// A payment file that the disk has no room for fails with the disk-full number, which the
// export window words as such; any other refused write stays an I/O error.
#include "core/ErrorApp.h"
#include "export/CExportImport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <cerrno>

namespace {

TEST(DiscoLleno, EscribirEnUnDiscoLlenoEsElError61)
{
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
    CExportImport e;
    ASSERT_TRUE(e.Abrir_Fichero_log(QStringLiteral("/dev/full")));
    e.Rellenar_Pie_Global(0);
    try {
        e.CerrarFichero();
        ADD_FAILURE() << "the write did not fail";
    } catch (const ErrorApp &x) {
        EXPECT_EQ(x.numero, 61) << x.descripcion.toStdString();
        EXPECT_EQ(x.origen, "CExportImport");
    }
}

TEST(DiscoLleno, OtroFalloDeEscrituraEsErrorDeEntradaSalida)
{
    errno = EIO;
    EXPECT_EQ(CExportImport::ErrorEscritura(QStringLiteral("x")).numero, 57);
    errno = ENOSPC;
    EXPECT_EQ(CExportImport::ErrorEscritura(QStringLiteral("x")).numero, 61);
    errno = EDQUOT;
    EXPECT_EQ(CExportImport::ErrorEscritura(QStringLiteral("x")).numero, 61);
}

} // namespace
