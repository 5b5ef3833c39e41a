// Which archived copies lie inside the history folder: real paths, links followed.
#include "platform/ArchivosHistorico.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ArchivosHistorico, DentroDeLaCarpetaPorSuRutaReal)
{
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString hist = raiz.filePath(QStringLiteral("Historico"));
    const QString fuera = raiz.filePath(QStringLiteral("otra"));
    QDir().mkpath(hist + QStringLiteral("/sub"));
    QDir().mkpath(fuera);
    // "Historico2" starts with the same letters as "Historico", so a plain string-prefix test
    // would count d.txt as inside; the table expects false.
    QDir().mkpath(raiz.filePath(QStringLiteral("Historico2")));
    // Opening for writing creates each file empty. The files must exist, because a path that does
    // not exist ("no existe") is expected to be outside.
    for (const QString &f : {hist + "/a.txt", hist + "/sub/b.txt", fuera + "/c.txt",
                             raiz.filePath(QStringLiteral("Historico2/d.txt"))})
        QFile(f).open(QIODevice::WriteOnly);
    // One link inside the folder points out, and one outside points in. The table expects the
    // link's target, not where the link lies, to decide the answer.
    QFile::link(fuera + "/c.txt", hist + "/enlace_fuera.txt");
    QFile::link(hist + "/a.txt", fuera + "/enlace_dentro.txt");

    struct Caso {
        const char *nombre;
        QString ruta, carpeta;
        bool dentro;
    } casos[] = {
        {"en la carpeta", hist + "/a.txt", hist, true},
        {"carpeta con / final", hist + "/a.txt", hist + "/", true},
        {"en una subcarpeta", hist + "/sub/b.txt", hist, true},
        {"escrita con \\", QString(hist + "/a.txt").replace(u'/', u'\\'), QString(hist).replace(u'/', u'\\'), true},
        {"fuera", fuera + "/c.txt", hist, false},
        {"sale con ..", hist + "/../otra/c.txt", hist, false},
        {"carpeta de nombre parecido", raiz.filePath(QStringLiteral("Historico2/d.txt")), hist, false},
        {"la carpeta misma", hist, hist, false},
        {"enlace dentro que apunta fuera", hist + "/enlace_fuera.txt", hist, false},
        {"enlace fuera que apunta dentro", fuera + "/enlace_dentro.txt", hist, true},
        {"no existe", hist + "/nada.txt", hist, false},
        {"sin carpeta", hist + "/a.txt", QString(), false},
    };
    for (const Caso &c : casos) {
        // Every case shares the one EXPECT below, so the trace names the case that failed.
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(ArchivosHistorico::DentroDe(c.ruta, c.carpeta), c.dentro);
    }
    // The real path is what gets deleted: the linked copy inside, never the link outside.
    EXPECT_EQ(ArchivosHistorico::RutaReal(fuera + "/enlace_dentro.txt"), QDir(hist).canonicalPath() + "/a.txt");
}
