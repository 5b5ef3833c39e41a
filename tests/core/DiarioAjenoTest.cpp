// A journal is played back only into the file it was written for. Journals laid out by the
// test as the engine writes them, beside a database: one that holds page 1 of a file with
// another salt, or that holds no page and would give the file another size, is refused
// with both files unchanged; one of this very file, or one that tells nothing, opens as
// before. The journal the engine uses is the one beside the file a symbolic link points to.
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "support/CopiaRestaurada.h"
#include "support/ImprimirQt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kClave = QStringLiteral("qolv71mex58");

using CopiaRestaurada::Leer;
using CopiaRestaurada::Poner;

QByteArray Entero32(quint32 v)
{
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
}

// One part of a journal: the count its header gives (0xffffffff: counted by the file's
// size) and the pages of its records.
struct Parte {
    quint32 registros;
    QList<quint32> paginas;
};

constexpr int kSector = 512;

// A journal as the engine lays it out: each part's header (magic, count, checksum seed 0,
// the file's size then, sector and page size) padded to the sector, its records (page
// number, page, checksum), the next part at the next multiple of the sector. Page 1 begins
// with sal; every page's checksum is wrong, so the engine plays none of them back.
QByteArray Diario(const QList<Parte> &partes, quint32 paginasAntes, int pagina, const QByteArray &sal)
{
    QByteArray d;
    for (const Parte &p : partes) {
        d.append(QByteArray((kSector - d.size() % kSector) % kSector, '\0'));
        QByteArray cabecera = QByteArray::fromHex("d9d505f920a163d7") + Entero32(p.registros) + Entero32(0) +
                              Entero32(paginasAntes) + Entero32(kSector) + Entero32(quint32(pagina));
        d.append(cabecera.leftJustified(kSector, '\0'));
        for (const quint32 n : p.paginas)
            d.append(Entero32(n) + (n == 1 ? sal : QByteArray()).leftJustified(pagina, 'x') + Entero32(0));
    }
    return d;
}

class DiarioAjeno : public ::testing::Test {
protected:
    QTemporaryDir dir;
    cConexion &cn = gConexion();

    void SetUp() override { Globals::g.gstrPasswordBD = kClave; }
    void TearDown() override { cn.closeConnection(); }

    // A database of the program at ruta, the same bytes each time (built once).
    static void Base(const QString &ruta)
    {
        static QTemporaryDir carpeta;
        static const QString modelo = [] {
            const QString r = carpeta.filePath(QStringLiteral("modelo.mcr"));
            PlantillaBD::Construir(r, kClave);
            // Opened once, as every database in use has been: an open then writes nothing.
            gConexion().openConnection(r);
            gConexion().closeConnection();
            return r;
        }();
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(modelo, ruta));
    }
    // The working connection opened at ruta: empty, or the refusal's number and text.
    QString Abrir(const QString &ruta)
    {
        try {
            cn.openConnection(ruta);
        } catch (const ErrorApp &e) {
            return QStringLiteral("%1 %2").arg(e.numero).arg(e.descripcion);
        }
        EXPECT_EQ(cn.Escalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(cn.Escalar(QStringLiteral("SELECT count(*) FROM Usuarios")).toInt(), 1);
        cn.closeConnection();
        return {};
    }
    static QString Rechazo(const QString &bd)
    {
        return QStringLiteral("3343 ") + CopiaRestaurada::TextoDiarioAjeno(bd);
    }
};

TEST_F(DiarioAjeno, AJournalOfAnotherFileIsRefusedAndOneOfThisFileOrThatTellsNothingOpens)
{
    const QString bd = dir.filePath(QStringLiteral("pagos.mcr"));
    const QString diario = bd + QStringLiteral("-journal");
    Base(bd);
    cn.openConnection(bd);
    const int pagina = cn.Escalar(QStringLiteral("PRAGMA page_size")).toInt();
    cn.closeConnection();
    const QByteArray original = Leer(bd);
    const QByteArray suya = original.left(16), otra = QByteArray(16, '\x5a');
    const quint32 paginas = quint32(original.size() / pagina);
    ASSERT_EQ(qint64(paginas) * pagina, original.size());

    enum class Fin { Rechaza, Abre };
    const struct {
        const char *caso;
        QList<Parte> partes;
        qint64 paginasAntes; // the file's size in pages as the journal gives it
        QByteArray sal;
        Fin fin;
        bool vacia = false; // the database an empty file
        bool sinMagia = false;
    } casos[] = {
        {"page 1 of another file", {{1, {1}}}, paginas, otra, Fin::Rechaza},
        {"page 1 of another file in the journal's second part", {{1, {2}}, {1, {1}}}, paginas, otra, Fin::Rechaza},
        {"page 1 of another file among records counted by the journal's size",
         {{0xffffffffu, {3, 1}}},
         paginas,
         otra,
         Fin::Rechaza},
        {"page 1 of another file beside an empty file", {{1, {1}}}, paginas, otra, Fin::Rechaza, true},
        {"no page, the file larger than the journal gives it", {{0, {}}}, paginas - 1, otra, Fin::Rechaza},
        {"no page, the file smaller than the journal gives it", {{0, {}}}, paginas + 2, otra, Fin::Rechaza},
        {"no page, this very file untouched", {{0, {}}}, paginas, otra, Fin::Abre},
        {"page 1 of this very file", {{2, {2, 1}}}, paginas, suya, Fin::Abre},
        {"pages other than page 1: nothing tells", {{2, {2, 3}}}, paginas, otra, Fin::Abre},
        {"page 1 of another file in a journal not synced yet (no magic)", {{1, {1}}}, paginas, otra, Fin::Abre,
         false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Base(bd);
        if (c.vacia) {
            ASSERT_TRUE(Poner(bd, {}));
        }
        QByteArray journal = Diario(c.partes, quint32(c.paginasAntes), pagina, c.sal);
        if (c.sinMagia)
            journal.replace(0, 8, QByteArray(8, '\0'));
        ASSERT_TRUE(Poner(diario, journal));
        const QByteArray antes = Leer(bd);
        if (c.fin == Fin::Rechaza) {
            EXPECT_EQ(Abrir(bd), Rechazo(bd));
            EXPECT_EQ(Leer(bd), antes);
            EXPECT_EQ(Leer(diario), journal);
            // The maintenance's own opens refuse too, and no refusal keeps its share of the
            // lock file: the database can be had alone.
            try {
                cConexion::CerrarBD(cConexion::AbrirBD(bd, kClave, false, "prueba"));
                ADD_FAILURE() << "opened";
            } catch (const ErrorApp &e) {
                EXPECT_EQ(e.numero, 3343);
                EXPECT_EQ(e.origen, QStringLiteral("prueba"));
            }
            EXPECT_NO_THROW(BDExclusiva sola(bd, "prueba"));
        } else {
            EXPECT_EQ(Abrir(bd), QString());
            EXPECT_EQ(Leer(bd), original);
        }
        QFile::remove(diario);
    }
}

// The engine follows a symbolic link at the database's name to its file and plays back
// the journal beside that file: that one is checked, and one beside the link is not the
// database's.
TEST_F(DiarioAjeno, TheJournalCheckedIsTheOneBesideTheFileALinkLeadsTo)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("real")) && QDir(dir.path()).mkpath(QStringLiteral("enlace")));
    const QString real = dir.filePath(QStringLiteral("real/pagos.mcr"));
    const QString enlace = dir.filePath(QStringLiteral("enlace/pagos.mcr"));
    Base(real);
    ASSERT_TRUE(QFile::link(real, enlace));
    cn.openConnection(enlace);
    const int pagina = cn.Escalar(QStringLiteral("PRAGMA page_size")).toInt();
    cn.closeConnection();
    const quint32 paginas = quint32(QFileInfo(real).size() / pagina);
    const QByteArray ajeno = Diario({{1, {1}}}, paginas, pagina, QByteArray(16, '\x5a'));

    ASSERT_TRUE(Poner(enlace + QStringLiteral("-journal"), ajeno));
    EXPECT_EQ(Abrir(enlace), QString());
    EXPECT_EQ(Leer(enlace + QStringLiteral("-journal")), ajeno);
    ASSERT_TRUE(QFile::remove(enlace + QStringLiteral("-journal")));

    ASSERT_TRUE(Poner(real + QStringLiteral("-journal"), ajeno));
    const QByteArray antes = Leer(real);
    EXPECT_EQ(Abrir(enlace), Rechazo(real));
    EXPECT_EQ(Leer(real), antes);
    EXPECT_EQ(Leer(real + QStringLiteral("-journal")), ajeno);
}

} // namespace
