// The random remittances of the property tests repeat themselves from their seed in any
// process, so that a failure found from a seed is found again. Qt seeds its hashes at
// random in each process (with QT_HASH_SEED=0, at zero), so the generator runs in child
// processes of this program.
#include "support/GeneradorRemesas.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

const char kVariable[] = "LIRVANE_GENERADOR_HIJO";
const char kPrefijo[] = "remesa ";

// The child: the cheques and promissory notes of seed 7 (the types with negative orders),
// a line each: its type and the cents of its orders.
TEST(GeneradorRemesas, DISABLED_Hijo)
{
    ASSERT_FALSE(qEnvironmentVariable(kVariable).isEmpty());
    for (const Generador::Remesa &r : Generador::Aleatorias(7, 8, {"5", "8"})) {
        QByteArray linea = kPrefijo + r.tipo.toLatin1() + ':';
        for (const Generador::Orden &o : r.ordenes)
            linea += ' ' + QByteArray::number(o.centimos);
        std::printf("%s\n", linea.constData());
    }
    std::fflush(stdout);
}

TEST(GeneradorRemesas, TheSameSeedGivesTheSameAmountsInAnyProcess)
{
    const QByteArray esperado = "remesa 5: 717243 544272\n"
                                "remesa 5:\n"
                                "remesa 8: 682121 697225 247195 418829 723468 510532646\n"
                                "remesa 5: 413277 654419\n"
                                "remesa 5: 997848 391663 384072\n"
                                "remesa 5: 543691\n"
                                "remesa 5: 591537 693791 249337 980073 872032\n"
                                "remesa 8: 38163 763342 140418 767746 -79138 219101 411588\n";
    const struct {
        const char *caso;
        const char *semillaHash; // QT_HASH_SEED, or none
    } casos[] = {
        {"hashes seeded at zero", "0"},
        {"hashes seeded at random", nullptr},
        {"hashes seeded at random again", nullptr},
    };
    for (const auto &c : casos) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kVariable), QStringLiteral("1"));
        env.remove(QStringLiteral("QT_HASH_SEED"));
        if (c.semillaHash)
            env.insert(QStringLiteral("QT_HASH_SEED"), QString::fromLatin1(c.semillaHash));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=GeneradorRemesas.DISABLED_Hijo"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(p.waitForFinished(60000)) << c.caso;
        ASSERT_EQ(p.exitCode(), 0) << c.caso;
        QByteArray salida;
        for (const QByteArray &l : p.readAllStandardOutput().split('\n'))
            if (l.startsWith(kPrefijo))
                salida += l + '\n';
        EXPECT_EQ(salida, esperado) << c.caso;
    }
}

} // namespace
