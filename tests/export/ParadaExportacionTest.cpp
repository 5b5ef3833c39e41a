// An export stopped at any step of its end is finished or undone before anything else
// reads its files: at the next start, or at the latest when the next export begins.
// Then every history entry has its own history copy and payment file, whole and equal,
// no temporary file or record is left, and no two entries name one file. Once the
// payment file has its name it is never removed; an overwritten one keeps its mode; the
// run writes only through its own temporary files.
#include "ComunExportacion.h"

#include "core/ErrorApp.h"
#include "core/PlantillaBD.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"
#include "support/Matar.h"
#include "support/ParadaImportacion.h"
#include "support/Pausa.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <utility>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

class ParadaExportacion : public PruebaExportacion {
protected:
    // The export of `ids` in a child process that kills itself at `paso`, with the
    // database opened at bd (the test's by default); with quitar, once past `paso`, at that
    // step of the removal of its record and marks (Ficheros::Paso::Quitar: 1 before the
    // record goes, 2 before its first mark, 4 once both marks are gone).
    void ExportarHastaMorir(const QList<qint64> &ids, const char *paso, const Opciones &op = {},
                            const QString &bd = {}, int quitar = 0)
    {
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            // The child's own connection: the parent's is idle, with no lock to share.
            gConexion().openConnection(bd.isEmpty() ? RutaBD() : bd);
            bool pasado = false;
            CExportImport::FijarObservador([paso, quitar, &pasado](const char *p) {
                if (std::strcmp(p, paso) != 0)
                    return;
                if (quitar == 0)
                    ::raise(SIGKILL);
                pasado = true;
            });
            int quitados = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (pasado && p == Ficheros::Paso::Quitar && ++quitados == quitar)
                    ::raise(SIGKILL);
                return 0;
            });
            Exportar(ids, op);
        });
        ASSERT_TRUE(final.Matado()) << paso << " " << quitar << ": " << final.estado;
    }

    // No entry and empty export and history folders, then two remittances to export,
    // each with a content of its own.
    std::pair<qint64, qint64> DosRemesasSinExportar()
    {
        gConexion().Execute(QStringLiteral("DELETE FROM Remesas_Historico"));
        gConexion().Execute(QStringLiteral("DELETE FROM Historicos"));
        for (const char *carpeta : {"Exp", "Hist"}) {
            QDir(dir.filePath(QString::fromLatin1(carpeta))).removeRecursively();
            QDir(dir.path()).mkpath(QString::fromLatin1(carpeta));
        }
        if (mIdCuenta == 0)
            Ordenante();
        return {Remesa("1", {Orden(1000)}), Remesa("1", {Orden(2000, "87654321X", "LUIS")})};
    }

    // What a user finds: the entries, the payment files and copies, and what should not
    // be there.
    struct Hallado {
        QStringList entradas;            // the history copies the entries name, relative
        QList<QByteArray> pagos, copias; // their contents, sorted
        QStringList nombresCopias;       // relative
        QStringList sobrantes;           // temporary files and records
    };
    Hallado Mirar() const
    {
        Hallado h;
        for (const Coleccion &c : gConexion().Consultar(
                 QStringLiteral("SELECT Descripcion FROM Historicos ORDER BY IdHistorico")))
            h.entradas << QDir(dir.path()).relativeFilePath(c.Valor(0).toString());
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString relativa = QDir(dir.path()).relativeFilePath(f);
            const QString nombre = QFileInfo(f).fileName();
            if (Sobrante(nombre) || Anotar::EsRegistro(nombre))
                h.sobrantes << relativa;
            else if (relativa.startsWith(QStringLiteral("Exp/")))
                h.pagos << Leer(f);
            else if (relativa.startsWith(QStringLiteral("Hist/"))) {
                h.copias << Leer(f);
                h.nombresCopias << relativa;
            }
        }
        std::sort(h.pagos.begin(), h.pagos.end());
        std::sort(h.copias.begin(), h.copias.end());
        h.nombresCopias.sort();
        return h;
    }
    // Every entry with its own copy and payment file, whole and equal to each other;
    // sobrantes temporary files that no record names (a run stopped before it wrote its
    // record leaves them to the next write in their folders), and marcas marks whose record
    // went before them (a stop between the two), left likewise; never a record.
    void Coherente(const Hallado &h, int entradas, int sobrantes = 0, int marcas = 0)
    {
        EXPECT_EQ(h.entradas.size(), entradas);
        QStringList nombradas = h.entradas;
        nombradas.sort();
        nombradas.removeDuplicates();
        EXPECT_EQ(nombradas.size(), h.entradas.size()) << "two entries name one file";
        EXPECT_EQ(nombradas, h.nombresCopias);
        EXPECT_EQ(h.pagos, h.copias);
        for (const QByteArray &p : h.pagos)
            EXPECT_TRUE(p.size() > 74 && p.mid(p.size() - 74, 4) == "0962") << "a whole file";
        int registros = 0;
        for (const QString &f : h.sobrantes)
            if (Anotar::EsRegistro(QFileInfo(f).fileName())) {
                ++registros;
                EXPECT_TRUE(f.startsWith(QStringLiteral("Exp/")) || f.startsWith(QStringLiteral("Hist/")))
                    << f.toStdString();
            }
        EXPECT_EQ(h.sobrantes.size() - registros, sobrantes) << h.sobrantes.join(u' ').toStdString();
        EXPECT_EQ(registros, marcas) << h.sobrantes.join(u' ').toStdString();
    }
};

// Stopped at each of its steps, then the next export (of another remittance, so that each
// file's content tells its run) or the next start, which says nothing: a stored run is
// never told lost, at whatever step of its end it stopped. No key or intention is left.
TEST_F(ParadaExportacion, UnaExportacionParadaSeTerminaOSeDeshaceAntesDeLaSiguiente)
{
    const struct {
        const char *paso;
        int entradasTrasArrancar; // the stopped run's entry, when it was committed
        int sobrantesTrasArrancar;
        int quitar = 0; // killed past paso at that step of its record's removal
        bool sinMarcas = false; // its marks gone before its record, as an earlier version's end left it
        int marcasTrasArrancar = 0; // marks whose record went first, left to the next write there
    } casos[] = {
        {"anotado", 0, 0},
        {"escrito", 0, 0},
        {"confirmado", 1, 0},
        {"historico", 1, 0},
        {"publicado", 1, 0},
        // Its files named and its key back as an intention that says so, before its record
        // went; then the same without its marks; between its record and its marks; after
        // both, before its intention went.
        {"publicado", 1, 0, 1},
        {"publicado", 1, 0, 1, true},
        {"publicado", 1, 0, 2, false, 2},
        {"publicado", 1, 0, 4},
    };
    for (const auto &c : casos) {
        for (const bool arrancar : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.paso << ", removal step " << c.quitar
                                            << (c.sinMarcas ? " without its marks" : "")
                                            << (arrancar ? ", then the next start" : ", then an export"));
            Dobles::Dialogos().Limpiar();
            const auto [primera, segunda] = DosRemesasSinExportar();
            ExportarHastaMorir({primera}, c.paso, {}, {}, c.quitar);
            if (HasFatalFailure())
                return;
            if (c.sinMarcas)
                for (const char *carpeta : {"Exp/Transferencias", "Hist/Transferencias"})
                    for (const QFileInfo &f : QDir(dir.filePath(QString::fromLatin1(carpeta)))
                                                  .entryInfoList(QDir::Files | QDir::Hidden)) {
                        if (Anotar::EsRegistro(f.fileName())) {
                            ASSERT_TRUE(QFile::remove(f.filePath()));
                        }
                    }
            if (arrancar) {
                CExportImport::TerminarInterrumpidas();
                Coherente(Mirar(), c.entradasTrasArrancar, c.sobrantesTrasArrancar, c.marcasTrasArrancar);
                if (c.marcasTrasArrancar > 0) {
                    // Their record known to be gone, they reserve no name, and the next write
                    // in their folders takes them.
                    for (const char *carpeta : {"Exp/Transferencias", "Hist/Transferencias"}) {
                        QSet<QString> reservados;
                        EXPECT_TRUE(Diario::Reservados(dir.filePath(QString::fromLatin1(carpeta)), reservados));
                        EXPECT_EQ(reservados, QSet<QString>()) << carpeta;
                        Ficheros::BorrarTemporalesPropios(dir.filePath(QString::fromLatin1(carpeta)));
                    }
                    Coherente(Mirar(), c.entradasTrasArrancar, c.sobrantesTrasArrancar);
                }
            } else {
                ASSERT_TRUE(Exportar({segunda}));
                Coherente(Mirar(), c.entradasTrasArrancar + 1);
            }
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt(), 0);
        }
    }
}

// The first run's record names files that a clean-up of their folders, by any writer,
// leaves alone until the run is finished.
TEST_F(ParadaExportacion, LosFicherosDeUnaExportacionParadaNoSonSobrantes)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    ExportarHastaMorir({id}, "confirmado");
    if (HasFatalFailure())
        return;
    for (const char *carpeta : {"Exp/Transferencias", "Hist/Transferencias"})
        Ficheros::BorrarTemporalesPropios(dir.filePath(QString::fromLatin1(carpeta)));
    CExportImport::TerminarInterrumpidas();
    EXPECT_EQ(Ficheros(), (QStringList{"Exp/Transferencias/ACME SA_200608.txt",
                                       "Hist/Transferencias/histACME SA_200608.txt"}));
    EXPECT_EQ(Leer(dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"))),
              Leer(dir.filePath(QStringLiteral("Hist/Transferencias/histACME SA_200608.txt"))));
}

// The user chose to overwrite a file; it is replaced, and then its folder cannot be
// synced. The new file stays (the old one is gone already) and so does the run; the user
// is told what could not be done.
TEST_F(ParadaExportacion, ElFicheroQueTomoSuNombreNoSeBorraSiFallaElVolcadoDeSuCarpeta)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    const QString elegido = FicheroElegido("el envio de ayer\r\n");
    // The folder syncs: the marks' in the copy's and the payment file's folders and the
    // record's, twice (the names are reserved before the question, and the record is
    // written again with the file the user agreed to replace), the copy's, then the
    // payment file's.
    int sincronias = 0;
    Ficheros::FijarAveria([&](Ficheros::Paso p) { return p == Ficheros::Paso::VolcarCarpeta && ++sincronias == 8 ? EIO : 0; });
    Opciones op;
    op.ruta = elegido;
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    const auto r = Exportar({id}, op);
    Ficheros::FijarAveria({});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Item(QStringLiteral("Ordenes")).toLongLong(), 1);
    EXPECT_TRUE(Leer(elegido).startsWith("0362"));
    EXPECT_EQ(Leer(elegido), Leer(dir.filePath(QStringLiteral("Hist/Transferencias/envio.txt"))));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 1);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Remesas WHERE FEmision IS NOT NULL")).toInt(), 1);
    const QString texto = QStringLiteral("No se pudo volcar al disco la carpeta %1: error de entrada/salida del disco. "
                                         "El fichero %2 queda generado y registrado, pero un corte de luz podría "
                                         "perderlo.")
                              .arg(dir.filePath(QStringLiteral("Elegida")), elegido);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 2); // the overwrite question, then this
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, texto);
    EXPECT_TRUE(ventana.Lineas().contains(texto));
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.diario")}, QDir::Files | QDir::Hidden), QStringList());
}

// A payment file written over the user's file keeps that file's mode, also when a stop
// left the run to be finished later.
TEST_F(ParadaExportacion, ElFicheroSobrescritoConservaSuModo)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    for (const bool parada : {false, true}) {
        SCOPED_TRACE(parada ? "finished at the next start" : "in one go");
        const QString elegido = FicheroElegido("el envio de ayer\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(elegido).constData(), 0664), 0);
        Opciones op;
        op.ruta = elegido;
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        if (parada) {
            const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
                gConexion().openConnection(RutaBD());
                CExportImport::FijarObservador([](const char *p) {
                    if (std::strcmp(p, "historico") == 0)
                        ::raise(SIGKILL);
                });
                Exportar({id}, op);
            });
            ASSERT_TRUE(final.Matado());
            EXPECT_EQ(Leer(elegido), QByteArray("el envio de ayer\r\n"));
            CExportImport::TerminarInterrumpidas();
        } else {
            ASSERT_TRUE(Exportar({id}, op));
        }
        EXPECT_TRUE(Leer(elegido).startsWith("0362"));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(elegido).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0664u);
    }
}

// The run writes its files through the descriptors it created them with: a temporary
// name swapped for a link meanwhile leads nowhere.
TEST_F(ParadaExportacion, EscribeEnSusPropiosTemporalesYNoEnLoQueLleveSuNombre)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    const QString victima = dir.filePath(QStringLiteral("victima.txt"));
    {
        QFile f(victima);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("de otro\r\n");
    }
    // The two temporary files are the run's first files: when the second is about to be
    // made, the first's name becomes a link to another file.
    int creados = 0;
    QStringList cambiados;
    Ficheros::FijarAveria([&](Ficheros::Paso p) {
        if (p == Ficheros::Paso::Crear && ++creados == 2)
            for (const QString &f : Ficheros()) {
                const QString ruta = dir.filePath(f);
                if (Ficheros::EsTemporalPropio(QFileInfo(f).fileName()) && QFile::remove(ruta) &&
                    QFile::link(victima, ruta))
                    cambiados << f;
            }
        return 0;
    });
    try {
        Exportar({id});
    } catch (const ErrorApp &) {
        // Whatever the run makes of a name that is no longer its file, it writes no byte
        // into another file.
    }
    Ficheros::FijarAveria({});
    ASSERT_EQ(cambiados.size(), 1);
    EXPECT_EQ(Leer(victima), QByteArray("de otro\r\n"));
}

// A stop at each write step of the record and its marks: the next start leaves nothing of
// the program's beside the database, the run is not recorded, and the next export
// clears the folders and records itself whole.
TEST_F(ParadaExportacion, UnaParadaMientrasSeEscribeElRegistroNoDejaNada)
{
    Ordenante();
    // The run's first writes: its two temporary files made, then three files of six steps
    // each, the two marks and the record.
    for (int paso = 1; paso <= 20; ++paso) {
        SCOPED_TRACE(paso);
        const qint64 id = Remesa("1", {Orden(1000 + paso)});
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(RutaBD());
            int creados = 0;
            int pasos = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                creados += p == Ficheros::Paso::Crear;
                if (creados >= 1 && ++pasos == paso)
                    ::raise(SIGKILL);
                return 0;
            });
            Exportar({id});
        });
        ASSERT_TRUE(final.Matado());
        CExportImport::TerminarInterrumpidas();
        EXPECT_EQ(QDir(QFileInfo(RutaBD()).absolutePath())
                      .entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
        ASSERT_TRUE(Exportar({id}));
        Coherente(Mirar(), paso);
    }
}

// A stop between the link that gives a file its name and the unlink of its temporary
// name, for either file: the next start counts the name as given and finishes the run.
TEST_F(ParadaExportacion, UnaParadaEntreElEnlaceYElBorradoSeTermina)
{
    Ordenante();
    for (const int cual : {0, 1}) {
        SCOPED_TRACE(cual == 0 ? "the history copy" : "the payment file");
        const qint64 id = Remesa("1", {Orden(1000 + cual)});
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(RutaBD());
            CExportImport::FijarObservador([cual](const char *p) {
                if (std::strcmp(p, "confirmado") != 0)
                    return;
                const QList<Diario::Registro> r = Diario::Registros(QFileInfo(gConexion().Ruta()).absolutePath());
                if (r.size() == 1)
                    for (int i = 0; i <= cual; ++i)
                        (void)!::link(QFile::encodeName(r[0].nombres[i].temporal).constData(),
                                      QFile::encodeName(r[0].nombres[i].destino).constData());
                ::raise(SIGKILL);
            });
            Exportar({id});
        });
        ASSERT_TRUE(final.Matado());
        CExportImport::TerminarInterrumpidas();
        Coherente(Mirar(), cual + 1);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    }
}

// The next start finds a stopped run's names given but a folder of them that cannot be
// synced: the run is finished (its key and record go) and the user is told that the
// file keeps its name but a power loss could lose it. A name that cannot be given keeps
// the run for a later start, and says so. The start after either leaves nothing to do.
TEST_F(ParadaExportacion, UnaExportacionParadaCuyaCarpetaNoSeVuelcaQuedaTerminada)
{
    const QString copias = dir.filePath(QStringLiteral("Hist/Transferencias"));
    const QString pago = dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"));
    const struct {
        const char *caso;
        Ficheros::Paso paso;
        int error;
        int pendientes; // keys and records left for the start after
        QString mensaje;
    } casos[] = {
        {"a folder not synced", Ficheros::Paso::VolcarCarpeta, EIO, 0,
         QStringLiteral("No se pudo volcar al disco la carpeta %1: error de entrada/salida del disco. El fichero %2 de "
                        "una exportación interrumpida queda con su nombre, pero un corte de luz podría perderlo.")
             .arg(copias, copias + QStringLiteral("/histACME SA_200608.txt"))},
        {"a name refused", Ficheros::Paso::Renombrar, EACCES, 1,
         QStringLiteral("No se pudo terminar la exportación interrumpida del fichero %1 (copia en el histórico %2): "
                        "permiso denegado.\nLa exportación está guardada: no vuelva a exportar la remesa \"Remesa "
                        "3\".\nSe "
                        "intentará de nuevo en el próximo arranque y en la próxima exportación.")
             .arg(pago, copias + QStringLiteral("/histACME SA_200608.txt"))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 primera = DosRemesasSinExportar().first;
        ExportarHastaMorir({primera}, "confirmado");
        if (HasFatalFailure())
            return;
        Dobles::Dialogos().Limpiar();
        Ficheros::FijarAveria([&c](Ficheros::Paso p) { return p == c.paso ? c.error : 0; });
        CExportImport::TerminarInterrumpidas();
        Ficheros::FijarAveria({});
        QStringList textos;
        for (const auto &m : Dobles::Dialogos().mostrados)
            textos << m.texto;
        EXPECT_EQ(textos, QStringList{c.mensaje});
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), c.pendientes);
        EXPECT_EQ(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).size(), c.pendientes);

        Dobles::Dialogos().Limpiar();
        CExportImport::TerminarInterrumpidas();
        Coherente(Mirar(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    }
}

// A run stopped past its commit, whose database is then reached by another path: its
// folder renamed, or moved under another folder (restored elsewhere). The run's record
// names its database by the identity the database holds, not by its path: the next start
// from the new path finishes the run. Another database opened from that folder leaves it
// alone.
TEST_F(ParadaExportacion, UnaExportacionParadaSeTerminaTrasMoverseLaCarpetaDeSuBaseDeDatos)
{
    const struct {
        const char *caso;
        const char *destino; // the database's folder afterwards, under the test's folder
        bool nuevaEnLaVieja;  // a new database made at the old path, which cleans the run's folders
    } casos[] = {
        {"its folder renamed", "BD2", false},
        {"its folder moved under another", "restaurada/BD", false},
        {"its folder moved, a new database at the old path", "BD3", true},
    };
    const QString pago = dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"));
    QString bd = RutaBD();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 primera = DosRemesasSinExportar().first;
        gConexion().closeConnection();
        const QString carpeta = dir.filePath(QStringLiteral("BD"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        ASSERT_TRUE(QFile::rename(bd, carpeta + QStringLiteral("/prueba.mcr")));
        bd = carpeta + QStringLiteral("/prueba.mcr");
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(bd);
            CExportImport::FijarObservador([](const char *p) {
                if (std::strcmp(p, "confirmado") == 0)
                    ::raise(SIGKILL);
            });
            Exportar({primera});
        });
        ASSERT_TRUE(final.Matado()) << final.estado;
        const QString destino = dir.filePath(QString::fromLatin1(c.destino));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(destino).absolutePath()));
        ASSERT_TRUE(QDir().rename(carpeta, destino));
        bd = destino + QStringLiteral("/prueba.mcr");
        if (c.nuevaEnLaVieja) {
            // Its start and any write in the payment and history folders know nothing of
            // the run: the marks there were written for the folder that moved.
            ASSERT_TRUE(QDir().mkpath(carpeta));
            const QString nueva = carpeta + QStringLiteral("/prueba.mcr");
            PlantillaBD::Construir(nueva, Globals::g.gstrPasswordBD);
            gConexion().openConnection(nueva);
            CExportImport::TerminarInterrumpidas();
            for (const char *f : {"Exp/Transferencias", "Hist/Transferencias"})
                Ficheros::BorrarTemporalesPropios(dir.filePath(QString::fromLatin1(f)));
            gConexion().closeConnection();
            EXPECT_TRUE(QDir(carpeta).removeRecursively());
        }

        const QString otra = destino + QStringLiteral("/otra.mcr");
        PlantillaBD::Construir(otra, Globals::g.gstrPasswordBD);
        gConexion().openConnection(otra);
        CExportImport::TerminarInterrumpidas();
        gConexion().closeConnection();
        ASSERT_TRUE(QFile::remove(otra));
        EXPECT_FALSE(QFileInfo::exists(pago));
        EXPECT_EQ(Diario::Registros(destino).size(), 1);

        gConexion().openConnection(bd);
        CExportImport::TerminarInterrumpidas();
        EXPECT_TRUE(QFileInfo::exists(pago));
        Coherente(Mirar(), 1);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
        EXPECT_TRUE(Diario::Registros(destino).isEmpty());
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    }
}

// A start stopped once it has given a stopped run's files their names and deleted its
// key, before the record goes: the key is never left, and the next start drops the
// record with every file under its name.
TEST_F(ParadaExportacion, UnArranqueParadoTrasBorrarLaClaveNoPierdeNada)
{
    const qint64 primera = DosRemesasSinExportar().first;
    ExportarHastaMorir({primera}, "confirmado");
    if (HasFatalFailure())
        return;
    const Matar::Final final = ParadaImportacion::ArranqueParadoTrasLaClave(RutaBD());
    ASSERT_TRUE(final.Matado()) << final.estado;
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
    EXPECT_EQ(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).size(), 1);
    CExportImport::TerminarInterrumpidas();
    Coherente(Mirar(), 1);
    EXPECT_TRUE(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// An export held after its commit in another process, on every file system: this
// process's start leaves it alone, and an export made meanwhile takes other names. Both
// end with their own files.
TEST_F(ParadaExportacion, UnaExportacionEnCursoEnOtroProcesoNoSeToca)
{
    for (const Pausa::Cerrojos c : {Pausa::Cerrojos::Local, Pausa::Cerrojos::Nfs, Pausa::Cerrojos::Posix,
                                     Pausa::Cerrojos::SinCerrojos}) {
        SCOPED_TRACE(Pausa::Nombre(c));
        const auto [primera, segunda] = DosRemesasSinExportar();
        Pausa::Simular(c);
        {
            Pausa::Hijo hijo([&](Pausa::Hijo &h) {
                gConexion().openConnection(RutaBD());
                CExportImport::FijarObservador([&h](const char *p) {
                    if (std::strcmp(p, "confirmado") == 0)
                        h.Parar();
                });
                if (!Exportar({primera}))
                    ::_exit(5);
            });
            ASSERT_TRUE(hijo.Parado());
            CExportImport::TerminarInterrumpidas();
            ASSERT_TRUE(Exportar({segunda}));
            hijo.Seguir();
            const int final = hijo.Final();
            EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
        }
        CExportImport::TerminarInterrumpidas();
        Coherente(Mirar(), 2);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        Pausa::Simular(Pausa::Cerrojos::Local);
    }
}

// Two accounts, each with its own database and history folder, share the payment folder
// (it and its product subfolder writable by all). The first's export is stopped after its
// commit; the second exports the same party on the same day; then the first starts
// again. Every entry of both has its own payment file, and nothing else is left there.
TEST_F(ParadaExportacion, DosCuentasCompartenLaCarpetaDePagos)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    constexpr uid_t kCuentas[] = {65534, 65533};
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    const QString pagos = dir.filePath(QStringLiteral("Exp/Transferencias"));
    ASSERT_TRUE(QDir().mkpath(pagos));
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("Exp"))).constData(), 0777);
    ::chmod(QFile::encodeName(pagos).constData(), 0777);
    QStringList propias;
    for (int i = 0; i < 2; ++i) {
        const QString propia = dir.filePath(QStringLiteral("cuenta%1").arg(i));
        ASSERT_TRUE(QDir().mkpath(propia + QStringLiteral("/Hist/Transferencias")));
        ASSERT_TRUE(QFile::copy(RutaBD(), propia + QStringLiteral("/Lirvane.mcr")));
        for (const QString &f : {propia, propia + QStringLiteral("/Hist"), propia + QStringLiteral("/Hist/Transferencias"),
                                 propia + QStringLiteral("/Lirvane.mcr")})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), kCuentas[i], kCuentas[i]), 0);
        ::chmod(QFile::encodeName(propia).constData(), 0700);
        propias << propia;
    }
    // A run of account i: its database and history folder, the shared payment folder.
    const auto enCuenta = [&](int i, const std::function<void()> &paso) {
        return Matar::EnHijo([&, i](const Matar::Aviso &) {
            if (!Pausa::Cuenta(kCuentas[i]))
                ::_exit(4);
            gConexion().openConnection(propias[i] + QStringLiteral("/Lirvane.mcr"));
            Globals::g.gstrRutaHistorico = propias[i] + QStringLiteral("/Hist/");
            paso();
        });
    };
    const Matar::Final primera = enCuenta(0, [&] {
        CExportImport::FijarObservador([](const char *p) {
            if (std::strcmp(p, "confirmado") == 0)
                ::raise(SIGKILL);
        });
        Exportar({id});
    });
    ASSERT_TRUE(primera.Matado()) << primera.estado;
    const Matar::Final segunda = enCuenta(1, [&] {
        if (!Exportar({id}))
            ::_exit(5);
    });
    EXPECT_TRUE(segunda.Salio(0)) << segunda.estado;
    const Matar::Final siguiente = enCuenta(0, [] { CExportImport::TerminarInterrumpidas(); });
    EXPECT_TRUE(siguiente.Salio(0)) << siguiente.estado;

    EXPECT_EQ(QDir(pagos).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"ACME SA_200608.txt", "ACME SA_2006081.txt"}));
    QList<QByteArray> copias;
    for (const QString &propia : std::as_const(propias)) {
        const QStringList h = QDir(propia + QStringLiteral("/Hist/Transferencias")).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(h.size(), 1) << h.join(u' ').toStdString();
        copias << Leer(propia + QStringLiteral("/Hist/Transferencias/") + h.first());
        EXPECT_EQ(QDir(propia).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden), QStringList());
    }
    QList<QByteArray> pagados{Leer(pagos + QStringLiteral("/ACME SA_200608.txt")),
                              Leer(pagos + QStringLiteral("/ACME SA_2006081.txt"))};
    EXPECT_EQ(copias, pagados);
}

// Two clerks of one group, each with its own database, share the payment and history
// folders. The first export of a type makes that type's folders: inside a shared folder
// they let in the same accounts as the folder (group writers, with or without its setgid
// bit, with its sticky bit; ACL entries with a default ACL), so that the other clerk
// exports there too, and never others; inside a private folder, or one that everybody may
// write, they are the owner's only. A type folder the owner made before the folder was
// shared is given the shared rights at the owner's next start or export; meanwhile the
// colleague's export says whose folder it is and what to do.
TEST_F(ParadaExportacion, LasCarpetasDeTipoDeCarpetasCompartidasSonDeQuienLasComparte)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    constexpr uid_t kDueno = 65534, kColega = 65533;
    constexpr gid_t kGrupo = 4321;
    // The access or default ACL (system.posix_acl_*) of the owner, the colleague named,
    // nothing to the groups and others.
    const auto acl = [](quint32 dueno, quint32 colega) {
        QByteArray b;
        const auto poner = [&](quint32 v, int bytes) {
            for (int i = 0; i < bytes; ++i)
                b.append(char((v >> (8 * i)) & 0xff));
        };
        poner(2, 4);
        // In the kernel's order: by tag, then by id.
        for (const std::array<quint32, 3> &e : {std::array<quint32, 3>{0x01, 7, 0xffffffff}, {0x02, 7, colega},
                                                {0x02, 7, dueno}, {0x04, 0, 0xffffffff}, {0x10, 7, 0xffffffff},
                                                {0x20, 0, 0xffffffff}}) {
            if (e[0] == 0x02 && e[2] == 0)
                continue;
            poner(e[0], 2);
            poner(e[1], 2);
            poner(e[2], 4);
        }
        return b;
    };
    // What the colleague meets: it exports there too, or is refused (the owner's folder),
    // or is refused until the owner, who made the type folders private beforehand, starts
    // the program or exports once.
    enum class Colega { Exporta, Rechazado, HastaQueArranca, HastaQueExporta, Nada };
    const struct {
        const char *nombre;
        mode_t padre;     // the payment and history folders' mode
        gid_t grupoPadre; // and group
        bool acl;         // with an ACL naming both, and a default ACL
        mode_t antes;     // the type folders the owner made before (0: none)
        Colega colega;
        mode_t modo; // of each type folder in the end
        gid_t grupo; // its group (with the ACL, its maker's: see below)
    } casos[] = {
        {"a 2770 group folder", 02770, kGrupo, false, 0, Colega::Exporta, 02770, kGrupo},
        {"a 0770 group folder", 0770, kGrupo, false, 0, Colega::Exporta, 0770, kGrupo},
        {"a 1770 group folder", 01770, kGrupo, false, 0, Colega::Exporta, 01770, kGrupo},
        {"an ACL naming both, with a default ACL", 0700, kDueno, true, 0, Colega::Exporta, 0770, 0},
        {"a private folder", 0700, kDueno, false, 0, Colega::Nada, 0700, kDueno},
        {"a 1777 folder, like /tmp", 01777, kDueno, false, 0, Colega::Rechazado, 0700, kDueno},
        {"a 3777 group folder", 03777, kGrupo, false, 0, Colega::Rechazado, 0700, kGrupo},
        {"the owner's own 0775 folder", 0775, kDueno, false, 0, Colega::Rechazado, 0770, kDueno},
        {"a 1777 folder whose type folders are open to all", 01777, kDueno, false, 0777, Colega::Rechazado, 0770,
         kDueno},
        {"a 2770 group folder whose type folders are private, the owner starts", 02770, kGrupo, false, 0700,
         Colega::HastaQueArranca, 02770, kGrupo},
        {"a 2770 group folder whose type folders are private, the owner exports", 02770, kGrupo, false, 0700,
         Colega::HastaQueExporta, 02770, kGrupo},
        {"an ACL naming both whose type folders are private, the owner starts", 0700, kDueno, true, 0700,
         Colega::HastaQueArranca, 0770, kDueno},
    };
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    QStringList propias;
    for (const uid_t cuenta : {kDueno, kColega}) {
        const QString propia = dir.filePath(QStringLiteral("cuenta%1").arg(cuenta));
        ASSERT_TRUE(QDir().mkpath(propia));
        ASSERT_TRUE(QFile::copy(RutaBD(), propia + QStringLiteral("/Lirvane.mcr")));
        for (const QString &f : {propia, propia + QStringLiteral("/Lirvane.mcr")})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), cuenta, cuenta), 0);
        ::chmod(QFile::encodeName(propia).constData(), 0700);
        propias << propia;
    }
    const QString hist = dir.filePath(QStringLiteral("Hist"));
    // The colleague is refused at the history folder, the first the export makes: told
    // whom to ask where the folder is shared with it, how to share it where not (a folder
    // that everybody may write is no shared one).
    const QString rechazo = QStringLiteral("No se puede exportar a la carpeta %1/Transferencias: es de la cuenta "
                                           "nobody, y esta cuenta no puede escribir en ella. ")
                                .arg(hist);
    const QString pedir = QStringLiteral("Pida a la cuenta nobody que abra el programa una vez: le dará los derechos de "
                                         "la carpeta compartida %1, y se podrá exportar aquí.")
                              .arg(hist);
    const QString compartir = QStringLiteral("La carpeta %1 no se comparte con esta cuenta: compártala con un grupo de "
                                             "las dos cuentas (una carpeta que cualquier cuenta puede escribir no "
                                             "sirve), o configure otra carpeta.")
                                  .arg(hist);
    // An export of the account's own database into the shared folders (or, arrancar, the
    // start's care of its type folders); refused, said with the text.
    const auto enCuenta = [&](int i, const std::function<void()> &paso) {
        return Matar::EnHijo([&, i](const Matar::Aviso &) {
            const uid_t cuenta = i == 0 ? kDueno : kColega;
            const gid_t grupos[] = {kGrupo};
            ::umask(022);
            if (::setgroups(1, grupos) != 0 || ::setgid(cuenta) != 0 || ::setuid(cuenta) != 0)
                ::_exit(4);
            gConexion().openConnection(propias[i] + QStringLiteral("/Lirvane.mcr"));
            paso();
        });
    };
    const auto exportar = [&](int i) {
        return enCuenta(i, [&] {
            if (!Exportar({id}))
                ::_exit(5);
        });
    };
    const auto rechazado = [&](const QString &texto) {
        return enCuenta(1, [&] {
            try {
                Exportar({id});
            } catch (const ErrorApp &e) {
                if (e.numero == 70 && e.descripcion == texto)
                    ::_exit(0);
                std::fprintf(stderr, "%ld %s\n", e.numero, e.descripcion.toUtf8().constData());
            }
            ::_exit(5);
        });
    };
    for (const auto &c : casos)
        for (const int primero : {1, 0}) {
            if (c.colega != Colega::Exporta && primero == 1)
                continue;
            SCOPED_TRACE(std::string(c.nombre) + (primero == 1 ? ", the colleague first" : ", the owner first"));
            QStringList tipos;
            for (const char *nombre : {"Exp", "Hist"}) {
                const QString carpeta = dir.filePath(QString::fromLatin1(nombre));
                QDir(carpeta).removeRecursively();
                ASSERT_TRUE(QDir().mkpath(carpeta));
                const QByteArray n = QFile::encodeName(carpeta);
                ASSERT_EQ(::chown(n.constData(), kDueno, c.grupoPadre), 0);
                ASSERT_EQ(::chmod(n.constData(), c.padre), 0);
                if (c.acl) {
                    const QByteArray acceso = acl(0, kColega), defecto = acl(kDueno, kColega);
                    if (::setxattr(n.constData(), "system.posix_acl_access", acceso.constData(), size_t(acceso.size()),
                                   0) != 0 ||
                        ::setxattr(n.constData(), "system.posix_acl_default", defecto.constData(),
                                   size_t(defecto.size()), 0) != 0) {
                        ASSERT_EQ(errno, ENOTSUP);
                        std::cout << "[  SKIPPED ] the temporary folder's file system keeps no ACL\n";
                        break;
                    }
                }
                tipos << carpeta + QStringLiteral("/Transferencias");
                // Made by the owner before: private, of the folder's group (moved in and
                // given the group), or open to all.
                if (c.antes) {
                    const QByteArray t = QFile::encodeName(tipos.last());
                    ASSERT_EQ(::mkdir(t.constData(), 0700), 0);
                    ASSERT_EQ(::chown(t.constData(), kDueno, c.grupoPadre), 0);
                    ASSERT_EQ(::chmod(t.constData(), c.antes), 0);
                }
            }
            if (tipos.size() < 2)
                continue;
            int exportadas = 2;
            switch (c.colega) {
            case Colega::Exporta: {
                const Matar::Final antes = exportar(primero);
                EXPECT_TRUE(antes.Salio(0)) << "the first export: " << antes.estado;
                const Matar::Final despues = exportar(1 - primero);
                EXPECT_TRUE(despues.Salio(0)) << "the second export: " << despues.estado;
                break;
            }
            case Colega::HastaQueArranca:
            case Colega::HastaQueExporta: {
                const Matar::Final cerrada = rechazado(rechazo + pedir);
                EXPECT_TRUE(cerrada.Salio(0)) << "the colleague before the owner: " << cerrada.estado;
                const Matar::Final duena = c.colega == Colega::HastaQueExporta
                                               ? exportar(0)
                                               : enCuenta(0, [] { CExportImport::CompartirCarpetasTipo(); });
                EXPECT_TRUE(duena.Salio(0)) << "the owner: " << duena.estado;
                const Matar::Final colega = exportar(1);
                EXPECT_TRUE(colega.Salio(0)) << "the colleague after the owner: " << colega.estado;
                exportadas = c.colega == Colega::HastaQueExporta ? 2 : 1;
                break;
            }
            case Colega::Rechazado:
            case Colega::Nada: {
                const Matar::Final duena = exportar(0);
                EXPECT_TRUE(duena.Salio(0)) << "the owner: " << duena.estado;
                if (c.colega == Colega::Rechazado) {
                    const Matar::Final colega = rechazado(rechazo + compartir);
                    EXPECT_TRUE(colega.Salio(0)) << "the colleague: " << colega.estado;
                }
                exportadas = 1;
                break;
            }
            }
            for (const QString &tipo : std::as_const(tipos)) {
                SCOPED_TRACE(tipo.toStdString());
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(tipo).constData(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, c.modo);
                // The maker's group where it is not of the folder's: only what the folder
                // shares with its group, here nothing.
                EXPECT_EQ(st.st_gid, c.acl && !c.antes ? (primero == 1 ? kColega : kDueno) : c.grupo);
                EXPECT_EQ(QDir(tipo).entryList(QDir::Files).size(), exportadas);
            }
        }
}

// A colleague's export stopped into folders of the colleague's own that this account
// cannot open, in a database both write. Stopped after its commit, this account's start
// says whose run it is and that the colleague's next start finishes it, once in the
// program's life and without advice to point its own folders at them; the colleague's
// next start does. Stopped at its very end (its files named, its key back as an intention,
// before its record went), this account's start ends it without a word. Stopped before
// its commit, this account's start drops it and says whose folders keep its hidden files:
// the colleague's next write there takes them.
TEST_F(ParadaExportacion, LaExportacionParadaDeOtraCuentaSeDejaASuCuenta)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs two accounts";
    constexpr uid_t kCuentas[] = {65534, 65533};
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)}, "Nóminas de junio");
    gConexion().closeConnection();
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    // The database and its records in a folder both accounts write.
    const QString compartida = dir.filePath(QStringLiteral("compartida"));
    const QString bd = compartida + QStringLiteral("/Lirvane.mcr");
    const QStringList propias{dir.filePath(QStringLiteral("cuenta0")), dir.filePath(QStringLiteral("cuenta1"))};
    const QString pago = propias[0] + QStringLiteral("/Exp/Transferencias/ACME SA_200608.txt");
    const QString copia = propias[0] + QStringLiteral("/Hist/Transferencias/histACME SA_200608.txt");
    const struct {
        const char *caso;
        const char *paso;
        int quitar;       // killed past paso at that step of its record's removal
        bool guardada;
        QString texto;    // what this account's first start says; nothing at the next
        int pendientes;   // keys and records left to the colleague
    } casos[] = {
        {"stopped after its commit", "confirmado", 0, true,
         QStringLiteral("La exportación interrumpida del fichero %1 (copia en el histórico %2) es de la cuenta nobody, y "
                        "sus carpetas no se pueden abrir desde esta cuenta: se terminará cuando la cuenta nobody "
                        "vuelva a abrir el programa.\nLa exportación está guardada: no vuelva a exportar la remesa "
                        "\"Nóminas de junio\".")
             .arg(pago, copia),
         1},
        {"stopped after its key went back, before its record", "publicado", 1, true, QString(), 0},
        {"stopped before its commit", "escrito", 0, false,
         QStringLiteral("La exportación interrumpida del fichero %1 no llegó a guardarse y se ha descartado, pero las "
                        "carpetas %2/Hist/Transferencias y %2/Exp/Transferencias, donde quedaron sus ficheros "
                        "temporales, son de la cuenta nobody y no se pueden abrir desde esta cuenta: quedan allí "
                        "ocultos (sus nombres empiezan por \".~lirvane-\"), y el programa de la cuenta nobody los "
                        "borrará la próxima vez que escriba en esas carpetas.")
             .arg(pago, propias[0]),
         0},
    };
    // A run of account i with its own folders.
    const auto enCuenta = [&](int i, const std::function<void()> &paso) {
        return Matar::EnHijo([&, i](const Matar::Aviso &) {
            if (!Pausa::Cuenta(kCuentas[i]))
                ::_exit(4);
            gConexion().openConnection(bd);
            Globals::g.gstrRutaExportacion = propias[i] + QStringLiteral("/Exp/");
            Globals::g.gstrRutaHistorico = propias[i] + QStringLiteral("/Hist/");
            paso();
        });
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const QString &d : QStringList{compartida} + propias)
            QDir(d).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(compartida));
        ASSERT_TRUE(QFile::copy(RutaBD(), bd));
        ::chmod(QFile::encodeName(compartida).constData(), 0777);
        ASSERT_EQ(::chown(QFile::encodeName(bd).constData(), kCuentas[0], kCuentas[0]), 0);
        ::chmod(QFile::encodeName(bd).constData(), 0666);
        for (int i = 0; i < 2; ++i) {
            for (const char *d : {"", "/Exp", "/Hist"}) {
                ASSERT_TRUE(QDir().mkpath(propias[i] + QLatin1String(d)));
                ASSERT_EQ(::chown(QFile::encodeName(propias[i] + QLatin1String(d)).constData(), kCuentas[i],
                                  kCuentas[i]),
                          0);
            }
            ::chmod(QFile::encodeName(propias[i]).constData(), 0700);
        }
        const Matar::Final parada = enCuenta(0, [&] {
            bool pasado = false;
            CExportImport::FijarObservador([&](const char *p) {
                if (std::strcmp(p, c.paso) != 0)
                    return;
                if (c.quitar == 0)
                    ::raise(SIGKILL);
                pasado = true;
            });
            int quitados = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (pasado && p == Ficheros::Paso::Quitar && ++quitados == c.quitar)
                    ::raise(SIGKILL);
                return 0;
            });
            Exportar({id});
        });
        ASSERT_TRUE(parada.Matado()) << parada.estado;
        const Matar::Final otra = enCuenta(1, [&] {
            for (int vez = 0; vez < 2; ++vez) {
                Dobles::Dialogos().Limpiar();
                CExportImport::TerminarInterrumpidas();
                QStringList dicho;
                for (const auto &d : Dobles::Dialogos().mostrados)
                    dicho << d.texto;
                if (dicho != (vez == 0 && !c.texto.isEmpty() ? QStringList{c.texto} : QStringList())) {
                    std::fprintf(stderr, "%s\n", dicho.join(u'\n').toUtf8().constData());
                    ::_exit(5 + vez);
                }
            }
            if (CambiosPendientes::Todos().size() != c.pendientes ||
                Diario::Registros(compartida).size() != c.pendientes)
                ::_exit(7);
        });
        EXPECT_TRUE(otra.Salio(0)) << otra.estado;
        // The colleague's start ends what is left, and its next write in its folders takes
        // whatever hidden file is left there.
        const Matar::Final suya = enCuenta(0, [&] {
            CExportImport::TerminarInterrumpidas();
            if (!Dobles::Dialogos().mostrados.isEmpty() || !CambiosPendientes::Todos().isEmpty() ||
                !Diario::Registros(compartida).isEmpty())
                ::_exit(5);
            if (Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt() != (c.guardada ? 1 : 0) ||
                Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt() != 0)
                ::_exit(6);
            for (const char *d : {"/Exp/Transferencias", "/Hist/Transferencias"})
                Ficheros::BorrarTemporalesPropios(propias[0] + QLatin1String(d));
        });
        EXPECT_TRUE(suya.Salio(0)) << suya.estado;
        QStringList ocultos;
        QDirIterator it(propias[0], {QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            ocultos << it.next();
        EXPECT_EQ(ocultos, QStringList());
        if (c.guardada) {
            const QByteArray bytes = Leer(pago);
            EXPECT_TRUE(bytes.size() > 74 && bytes.mid(bytes.size() - 74, 4) == "0962");
            EXPECT_EQ(Leer(copia), bytes);
        } else {
            EXPECT_FALSE(QFileInfo::exists(pago));
            EXPECT_FALSE(QFileInfo::exists(copia));
        }
    }
    gConexion().openConnection(RutaBD());
}

// The payment file cannot take its name after the commit, and the undo of the entry
// cannot be committed either (another connection holds the database): the record and
// the files stay with the entry, the user is told so, and the next start finishes the run.
TEST_F(ParadaExportacion, UnDeshacerQueNoSeConfirmaDejaLaExportacionParaElArranque)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    sqlite3 *otra = nullptr;
    bool fallar = false;
    CExportImport::FijarObservador([&](const char *p) {
        if (std::strcmp(p, "historico") != 0)
            return;
        otra = cConexion::AbrirBD(RutaBD(), Globals::g.gstrPasswordBD, false, "prueba");
        cConexion::EjecutarScript(otra, QStringLiteral("BEGIN IMMEDIATE;"), "prueba");
        fallar = true;
    });
    Ficheros::FijarAveria([&](Ficheros::Paso p) { return fallar && p == Ficheros::Paso::Renombrar ? EACCES : 0; });
    try {
        Exportar({id});
        ADD_FAILURE() << "no error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.descripcion,
                  QStringLiteral("No se pudo crear el archivo %1: permiso denegado\nLa exportación queda registrada y se "
                                 "terminará en el próximo arranque.")
                      .arg(dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"))));
    }
    Ficheros::FijarAveria({});
    ASSERT_NE(otra, nullptr);
    cConexion::EjecutarScript(otra, QStringLiteral("ROLLBACK;"), "prueba");
    cConexion::CerrarBD(otra);
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 1);
    CExportImport::TerminarInterrumpidas();
    Coherente(Mirar(), 1);
}

// The payment folder reached through a symbolic link (a share linked into the home
// folder): a whole-file write there through the link, after a run stopped past its
// commit, leaves that run's files to the next start, which names them.
TEST_F(ParadaExportacion, UnaCarpetaDePagosEnlazadaGuardaLosFicherosDeUnaExportacionParada)
{
    for (const char *paso : {"confirmado", "historico"}) {
        SCOPED_TRACE(paso);
        const auto ids = DosRemesasSinExportar();
        QFile::remove(dir.filePath(QStringLiteral("enlace")));
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Exp")), dir.filePath(QStringLiteral("enlace"))));
        Globals::g.gstrRutaExportacion = dir.filePath(QStringLiteral("enlace/"));
        ExportarHastaMorir({ids.first}, paso);
        if (HasFatalFailure())
            return;
        const QString otro = dir.filePath(QStringLiteral("enlace/Transferencias/otro.txt"));
        ASSERT_TRUE(Ficheros::EscribirAtomico(otro, "otro"));
        ASSERT_TRUE(QFile::remove(otro));
        CExportImport::TerminarInterrumpidas();
        Coherente(Mirar(), 1);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    }
    Globals::g.gstrRutaExportacion = dir.filePath(QStringLiteral("Exp/"));
}

// A run that was to replace a file the user agreed to replace, whether it ends live or,
// stopped past its commit, at the next start: it replaces that very file, and only it.
// When another file has taken the name meanwhile (another account's payment file), that
// file stays and the run's file takes the next free name, which the user is told. A
// second export to the same name while the first's question is open finds the name
// reserved: it is told so and takes an automatic name, and the first replaces the file.
// The run's intention comes only after the answer: a plain copy of the database made while
// the question is open holds nothing of the run, and a run stopped during the question
// leaves names reserved that the next start frees, the user's file as it was.
TEST_F(ParadaExportacion, UnaExportacionSoloReemplazaElFicheroQueSeAceptoReemplazar)
{
    const struct {
        const char *caso;
        bool parada, cambiado, segunda;
        bool copia = false;      // a plain copy of the database made during the question
        bool enPregunta = false; // stopped during the question
    } casos[] = {
        {"stopped, the agreed file is still there", true, false, false},
        {"stopped, another file took the name", true, true, false},
        {"live, the agreed file is still there", false, false, false},
        {"live, a second export to the name during the question", false, false, true},
        {"live, a copy of the database made during the question", false, false, false, true},
        {"stopped during the question", true, false, false, false, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto otras = DosRemesasSinExportar();
        const qint64 id = Remesa("1", {Orden(c.cambiado ? 3000 : 4000)});
        QDir(dir.filePath(QStringLiteral("Elegida"))).removeRecursively();
        const QString elegido = FicheroElegido("del usuario\r\n");
        const QString siguiente = dir.filePath(QStringLiteral("Elegida/envio1.txt"));
        const QString automatico = dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"));
        const QString reservado = QStringLiteral("El nombre %1 lo tiene reservado una exportación que aún no ha "
                                                 "terminado.\nEl fichero se generará con un nombre automático.")
                                      .arg(elegido);
        const QString aviso = QStringLiteral("La exportación%1 no ha podido dar al fichero de pagos el nombre %2, que "
                                             "ya tiene otro fichero: queda generado como %3.")
                                  .arg(c.parada ? QStringLiteral(" interrumpida") : QString(), elegido, siguiente);
        Dobles::Dialogos().Limpiar();
        Opciones op;
        op.ruta = elegido;
        QByteArray ajeno = "de otra cuenta\r\n";
        if (c.enPregunta) {
            gConexion().closeConnection();
            const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
                gConexion().openConnection(RutaBD());
                Dobles::Dialogos().alMostrar = [](const Dobles::MensajeMostrado &m) {
                    if (m.botones == Dlg::Botones::SiNo)
                        ::raise(SIGKILL);
                };
                Exportar({id}, op);
            });
            ASSERT_TRUE(final.Matado()) << final.estado;
            gConexion().openConnection(RutaBD());
            const QString carpetaBD = QFileInfo(RutaBD()).absolutePath();
            ASSERT_EQ(Diario::Registros(carpetaBD).size(), 1);
            EXPECT_FALSE(Diario::Registros(carpetaBD).first().datos.contains(CambiosPendientes::kIntencion));
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt(), 0);
            Dobles::Dialogos().Limpiar();
            CExportImport::TerminarInterrumpidas();
            EXPECT_TRUE(Diario::Registros(carpetaBD).isEmpty());
            EXPECT_EQ(Leer(elegido), QByteArray("del usuario\r\n"));
            EXPECT_EQ(QDir(QFileInfo(elegido).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QFileInfo(elegido).fileName()});
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            Coherente(Mirar(), 0);
            continue;
        }
        if (c.parada) {
            ExportarHastaMorir({id}, "confirmado", op);
            if (HasFatalFailure())
                return;
            if (c.cambiado) {
                ASSERT_TRUE(QFile::remove(elegido));
                FicheroElegido(ajeno);
            }
            Dobles::Dialogos().Limpiar();
            CExportImport::TerminarInterrumpidas();
        } else {
            // The second export is made while the first's question is still open.
            bool segunda = c.segunda;
            bool copia = c.copia;
            Dobles::Dialogos().alMostrar = [&](const Dobles::MensajeMostrado &m) {
                if (m.botones == Dlg::Botones::SiNo && std::exchange(copia, false)) {
                    const QString ruta = dir.filePath(QStringLiteral("copia.mcr"));
                    QFile::remove(ruta);
                    ASSERT_TRUE(QFile::copy(RutaBD(), ruta));
                    sqlite3 *db = cConexion::AbrirBD(ruta, Globals::g.gstrPasswordBD, false, "prueba");
                    EXPECT_EQ(cConexion::EnteroBD(db, "SELECT count(*) FROM IntencionesPendientes", "prueba"), 0);
                    cConexion::CerrarBD(db);
                    QFile::remove(ruta);
                }
                if (!std::exchange(segunda, false))
                    return;
                const Coleccion col{{"NbOrdenante", mOrdenante.nombre},
                                    {"IdOrdenante", mOrdenante.idOrdenante},
                                    {"IdCuenta", QString::number(mIdCuenta)}};
                bool escrito = true;
                CExportImport e(&ventana);
                EXPECT_TRUE(e.Exportacion_global(col, QString::number(otras.first) + u'~', op.fecha, op.detCargo,
                                                 op.tipo, elegido, escrito, 1, {}));
                EXPECT_EQ(e.FicheroExportacion(), automatico);
                EXPECT_EQ(Leer(elegido), QByteArray("del usuario\r\n"));
            };
            ASSERT_TRUE(Exportar({id}, op));
            Dobles::Dialogos().alMostrar = nullptr;
            EXPECT_FALSE(copia) << "no question was asked";
            EXPECT_EQ(fichero, c.cambiado ? siguiente : elegido);
            EXPECT_EQ(ventana.rutaExport->text(), fichero);
        }
        const QList<Coleccion> entradas =
            gConexion().Consultar(QStringLiteral("SELECT Descripcion FROM Historicos ORDER BY IdHistorico"));
        ASSERT_FALSE(entradas.isEmpty());
        // The run's own entry is the last: it names its history copy, equal to its payment file.
        const QByteArray copia = Leer(entradas.last().Valor(0).toString());
        EXPECT_GT(copia.size(), 74);
        QStringList dialogos;
        for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
            if (m.botones != Dlg::Botones::SiNo)
                dialogos << m.texto;
        if (c.cambiado) {
            EXPECT_EQ(Leer(elegido), ajeno) << "the other file stays";
            EXPECT_NE(Leer(elegido), copia);
            EXPECT_EQ(Leer(siguiente), copia);
            EXPECT_EQ(dialogos, QStringList{aviso});
        } else {
            EXPECT_EQ(Leer(elegido), copia);
            EXPECT_FALSE(QFileInfo::exists(siguiente));
            EXPECT_EQ(dialogos, c.segunda ? QStringList{reservado} : QStringList());
        }
        if (c.segunda) {
            // Each export's entry names the copy of its own payment file.
            EXPECT_EQ(entradas.size(), 2);
            EXPECT_EQ(Leer(entradas.first().Valor(0).toString()), Leer(automatico));
            EXPECT_GT(Leer(automatico).size(), 74);
        }
    }
}

// A run of another computer, stopped past its commit on a shared database folder, that
// nothing here can judge: the user is asked which computer, since when and which files;
// the default answer leaves it as it is, and a yes finishes it here. So is one of a clone
// of this machine's image (its machine id, its own boot and host name). Nor does a
// clean-up take its files, here or on such a clone whose database folder, in the same
// place, is its own.
TEST_F(ParadaExportacion, UnaExportacionDeOtroEquipoSePregunta)
{
    const struct {
        const char *caso;
        QByteArray escritor; // the record's writer
        const char *equipo;  // as the question names it
    } casos[] = {
        {"another computer of an earlier version", "otro-equipo otro-arranque 4242 1", "otro-equipo"},
        {"a clone of this machine",
         Escritor::Texto({QStringLiteral("otro-nombre"), QStringLiteral("otro-arranque"), 4242, 1,
                          Escritor::Propio().espacio, Escritor::Propio().equipo}),
         "otro-nombre"},
    };
    QTemporaryDir otro;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto ids = DosRemesasSinExportar();
        ExportarHastaMorir({ids.first}, "confirmado");
        if (HasFatalFailure())
            return;
        const QList<Diario::Registro> r = Diario::Registros(QFileInfo(RutaBD()).absolutePath());
        ASSERT_EQ(r.size(), 1);
        QByteArray texto = Leer(r.first().ruta);
        const qsizetype a = texto.indexOf("\nE ");
        ASSERT_GT(a, 0);
        texto.replace(a + 1, texto.indexOf('\n', a + 1) - a - 1, "E " + c.escritor);
        {
            QFile f(r.first().ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(texto);
        }
        Dobles::Dialogos().Limpiar();
        CExportImport::TerminarInterrumpidas();
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        const Dobles::MensajeMostrado m = Dobles::Dialogos().Ultimo();
        EXPECT_TRUE(m.texto.contains(QStringLiteral("el equipo %1, desde el ").arg(QLatin1String(c.equipo))))
            << m.texto.toStdString();
        EXPECT_TRUE(m.texto.contains(dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"))));
        EXPECT_EQ(m.botones, Dlg::Botones::SiNoPorDefectoNo);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"))));
        Ficheros::BorrarTemporalesPropios(dir.filePath(QStringLiteral("Exp/Transferencias")));
        const Matar::Final clon = Matar::EnHijo([&](const Matar::Aviso &) {
            if (!Pausa::OtroEquipo(otro.path(), {}, "otro-nombre"))
                ::_exit(4);
            // Its own database folder where this one's is, which holds none of its records,
            // and the export folders shared.
            const auto enlazar = [](const QString &desde, const QString &hasta) {
                return QDir().mkpath(hasta) && ::mount(QFile::encodeName(desde).constData(),
                                                       QFile::encodeName(hasta).constData(), nullptr, MS_BIND,
                                                       nullptr) == 0;
            };
            for (const QString &n : {QStringLiteral("Exp"), QStringLiteral("Hist")})
                if (!QDir(otro.path()).mkpath(QStringLiteral("bd/") + n) || !enlazar(dir.filePath(n), otro.filePath(n)))
                    ::_exit(4);
            if (!enlazar(otro.filePath(QStringLiteral("bd")), dir.path()))
                ::_exit(4);
            for (const QString &n : {QStringLiteral("Exp"), QStringLiteral("Hist")})
                if (!enlazar(otro.filePath(n), dir.filePath(n)))
                    ::_exit(4);
            if (!Diario::Registros(dir.path()).isEmpty())
                ::_exit(5);
            Ficheros::BorrarTemporalesPropios(dir.filePath(QStringLiteral("Exp/Transferencias")));
            Ficheros::BorrarTemporalesPropios(dir.filePath(QStringLiteral("Hist/Transferencias")));
        });
        EXPECT_TRUE(clon.Salio(0) || clon.Salio(4)) << clon.estado;
        Dobles::Dialogos().Limpiar();
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        CExportImport::TerminarInterrumpidas();
        Coherente(Mirar(), 1);
    }
}

} // namespace

namespace {

// Two exports choose their automatic names at the same moment, before either has
// reserved them: the one that finds the other's record, or its files, gives way and
// chooses again, so the two end with pairs of their own, and neither fails at its end.
TEST_F(ParadaExportacion, DosExportacionesQueEligenALaVezTomanNombresDistintos)
{
    const struct {
        const char *caso;
        bool otraTermina; // the other ends before this one writes its record
    } casos[] = {
        {"the other holds the names reserved", false},
        {"the other has ended with them", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [primera, segunda] = DosRemesasSinExportar();
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            gConexion().openConnection(RutaBD());
            CExportImport::FijarObservador([&h](const char *p) {
                if (std::strcmp(p, "elegido") == 0 || std::strcmp(p, "reservado") == 0)
                    h.Parar();
            });
            if (!Exportar({primera}))
                ::_exit(5);
            if (fichero != dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt")))
                ::_exit(6);
        });
        ASSERT_TRUE(hijo.Parado()); // the other chose its names
        bool soltado = false;
        CExportImport::FijarObservador([&](const char *p) {
            if (std::strcmp(p, "elegido") != 0 || std::exchange(soltado, true))
                return;
            // Both chose the same names; the other's record comes first.
            hijo.Seguir();
            EXPECT_TRUE(hijo.Parado());
            if (c.otraTermina) {
                hijo.Seguir();
                const int final = hijo.Final();
                EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
            }
        });
        ASSERT_TRUE(Exportar({segunda}));
        CExportImport::FijarObservador({});
        if (!c.otraTermina) {
            hijo.Seguir();
            const int final = hijo.Final();
            EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
        }
        EXPECT_EQ(fichero, dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_2006081.txt")));
        const Hallado h = Mirar();
        Coherente(h, 2);
        // Both folders held the other's names, so each pair has one number.
        EXPECT_EQ(h.nombresCopias, (QStringList{QStringLiteral("Hist/Transferencias/histACME SA_200608.txt"),
                                                QStringLiteral("Hist/Transferencias/histACME SA_2006081.txt")}));
    }
}

} // namespace

namespace {

// Another computer settles an export that is in fact still at work (its user answered
// that this one had stopped), by the finish's own rule: before the commit no key is
// stored and it drops the run; past the commit it names the files. The run, going on,
// finds its record claimed: it names and undoes nothing. Dropped, it stores nothing,
// leaves no file behind and says that nothing was exported; finished there, it tells its
// user that the export is stored and its files named there, never that it failed, which
// would have it exported twice. Held between its claim and its commit past the
// database's busy wait while that computer's start is answered, the start cannot decide
// and tells its user that this computer still works on it; the run then names its own
// files, as any run that ends.
TEST_F(ParadaExportacion, UnaExportacionQueOtroEquipoTerminaODescartaSeDejaAEse)
{
    const struct {
        const char *caso;
        const char *paso; // where the run is held while the other computer settles it
        bool guardada;
        bool espera = false; // held past the busy wait while that computer's start is answered
    } casos[] = {
        {"before its files are made", "anotado", false},
        {"while it writes them", "reservado", false},
        // That computer's finish waits for the run's lock, then finds its key.
        {"between its claim and its commit", "reclamado", true},
        {"past its commit", "confirmado", true},
        {"between its claim and its commit, past the busy wait", "reclamado", true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto ids = DosRemesasSinExportar();
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            gConexion().openConnection(RutaBD());
            CExportImport::FijarObservador([&](const char *p) {
                if (std::strcmp(p, c.paso) == 0)
                    h.Parar();
            });
            Dobles::Dialogos().Limpiar();
            try {
                if (!Exportar({ids.first}))
                    ::_exit(5);
            } catch (const ErrorApp &e) {
                ::_exit(e.descripcion.contains(QStringLiteral("la dio por abandonada")) &&
                                e.descripcion.endsWith(QStringLiteral("No se ha exportado nada."))
                            ? 7
                            : 8);
            }
            // Named here, the run ends as any other: nothing is said of another computer.
            const QList<Dobles::MensajeMostrado> &m = Dobles::Dialogos().mostrados;
            const bool dicho = c.espera ? m.isEmpty()
                                        : m.size() == 1 &&
                                              m.last().texto.startsWith(
                                                  QStringLiteral("Mientras se terminaba esta exportación, otro equipo "
                                                                 "o proceso se hizo cargo de ella")) &&
                                              m.last().texto.contains(QStringLiteral("queda guardada"));
            ::_exit(dicho ? 0 : 6);
        });
        ASSERT_TRUE(hijo.Parado());
        if (c.espera) {
            const QStringList dicho = ParadaImportacion::ArranqueMientrasEspera(RutaBD(), hijo);
            EXPECT_EQ(dicho.size(), 2);
            EXPECT_TRUE(dicho.value(1).startsWith(
                QStringLiteral("La exportación del fichero %1 (copia en el histórico %2) no se ha podido terminar "
                               "aquí: el equipo otro-equipo, desde el ")
                    .arg(dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt")),
                         dir.filePath(QStringLiteral("Hist/Transferencias/histACME SA_200608.txt")))))
                << dicho.join(u'\n').toStdString();
            EXPECT_TRUE(dicho.value(1).endsWith(
                QStringLiteral(" sigue trabajando con ello (la base de datos está ocupada).\nNo se ha tocado nada: se "
                               "volverá a mirar en el próximo arranque y antes de la próxima exportación.")));
        } else {
            const QList<Diario::Registro> r = Diario::Registros(QFileInfo(RutaBD()).absolutePath());
            ASSERT_EQ(r.size(), 1);
            // The other computer's finish: the run's files take their names when its key is
            // stored, and go when it is not, as decided under the database's lock. The run
            // goes on meanwhile.
            const Diario::Fin fin = ParadaImportacion::FinDeOtroEquipo(r.first(), hijo);
            EXPECT_EQ(fin.deshecho, !c.guardada);
            EXPECT_EQ(fin.nombrados, c.guardada);
            EXPECT_EQ(fin.error, 0);
        }
        const int final = hijo.Final();
        EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == (c.guardada ? 0 : 7)) << final;
        Coherente(Mirar(), c.guardada ? 1 : 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
    }
}

// The database opened through a symbolic link in another folder: the run's record lies
// beside the database file itself, is read there as the database's own, and the next
// start through the link finishes the stopped export. Stopped before its commit, it is
// dropped by the database that holds its intention, reached through the link, or through
// a hard link beside it by a writer that opened the file by its own name. Opened once in
// another folder before (through a hard link there, or moved there alone and back), the
// database keeps the run's intention, whose record lies beside the file that wrote it:
// back there, it drops the run without a word.
TEST_F(ParadaExportacion, UnaExportacionParadaConLaBaseDeDatosPorUnEnlaceSeTermina)
{
    const struct {
        const char *caso;
        const char *paso;
        bool duro;    // a hard link beside the file, which the start opens; the writer by its name
        int entradas; // the run's entry when it was stored
        const char *fuera = nullptr; // opened once in another folder first: "enlace" or "movida"
    } casos[] = {
        {"stored", "confirmado", false, 1},
        {"not stored", "escrito", false, 0},
        {"not stored, a hard link", "escrito", true, 0},
        {"not stored, opened once through a hard link in another folder", "escrito", false, 0, "enlace"},
        {"not stored, moved alone, opened in another folder and moved back", "escrito", false, 0, "movida"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const qint64 primera = DosRemesasSinExportar().first;
        const QString carpeta = dir.filePath(QStringLiteral("enlazada"));
        ASSERT_TRUE(QDir().mkpath(carpeta));
        if (c.fuera) {
            const QString carpetaBD = QFileInfo(RutaBD()).absolutePath();
            gConexion().closeConnection();
            ExportarHastaMorir({primera}, c.paso);
            if (HasFatalFailure())
                return;
            // Opened once where it stands, so that the run cut short is rolled back in the
            // file itself before the file alone goes elsewhere.
            gConexion().openConnection(RutaBD());
            gConexion().closeConnection();
            const QString fuera = carpeta + QStringLiteral("/empresa.mcr");
            QFile::remove(fuera);
            const bool enlace = std::strcmp(c.fuera, "enlace") == 0;
            if (enlace)
                ASSERT_EQ(::link(QFile::encodeName(RutaBD()).constData(), QFile::encodeName(fuera).constData()), 0);
            else
                ASSERT_TRUE(QFile::rename(RutaBD(), fuera));
            gConexion().openConnection(fuera);
            CExportImport::TerminarInterrumpidas();
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt(), 1);
            gConexion().closeConnection();
            ASSERT_TRUE(enlace ? QFile::remove(fuera) : QFile::rename(fuera, RutaBD()));
            gConexion().openConnection(RutaBD());
            EXPECT_EQ(Diario::Registros(carpetaBD).size(), 1);
            CExportImport::TerminarInterrumpidas();
            Coherente(Mirar(), 0);
            EXPECT_TRUE(Diario::Registros(carpetaBD).isEmpty());
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt(), 0);
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            continue;
        }
        const QString enlace = c.duro ? QFileInfo(RutaBD()).absolutePath() + QStringLiteral("/duro.mcr")
                                      : carpeta + QStringLiteral("/empresa.mcr");
        QFile::remove(enlace);
        if (c.duro)
            ASSERT_EQ(::link(QFile::encodeName(RutaBD()).constData(), QFile::encodeName(enlace).constData()), 0);
        else
            ASSERT_TRUE(QFile::link(RutaBD(), enlace));
        gConexion().closeConnection();
        ExportarHastaMorir({primera}, c.paso, {}, c.duro ? RutaBD() : enlace);
        if (HasFatalFailure())
            return;
        gConexion().openConnection(enlace);
        EXPECT_EQ(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).size(), 1);
        CExportImport::TerminarInterrumpidas();
        Coherente(Mirar(), c.entradas);
        EXPECT_TRUE(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt(), 0);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        gConexion().closeConnection();
        ASSERT_TRUE(QFile::remove(enlace));
        gConexion().openConnection(RutaBD());
    }
}

// A copy of the database beside the original carries its identity, not its runs. The
// program started on the copy neither finishes nor drops the original's stopped export
// (the copy holds neither the run's intention nor its key): it says which file may, and
// leaves it. The original then finishes it whole (or drops it, stopped before its
// commit), also renamed, or its bytes copied to a new name and inode (as another
// computer reaching it at another mount path sees it), and tells it while it is moved
// away from its record. A copy made after the stop holds the key: it finishes the run,
// and the original, whose record is then gone, settles its key once it sees the files
// under their names. So does the original of a database's folder copied after the stop,
// record and all, whose copy finished the run first: its own record names folders that
// no longer hold the run's marks, where its files stand whole. When the clerk has deleted
// or changed the payment file since, nothing here can end the run: the original asks at
// every start whether it is done, the default answer keeps it, and a yes forgets it for
// good without touching a file. A backup of the day before put in the stopped file's
// place (the stopped file renamed and kept, or its bytes kept aside and the backup's
// written over it, which keeps its path, device and inode) is that copy too.
TEST_F(ParadaExportacion, UnaCopiaDeLaBaseDeDatosJuntoALaOriginalNoTocaSusExportaciones)
{
    enum class Original { Igual, Renombrada, Movida, Copiada };
    enum class Copia {
        Junto,     // at its own path beside the original
        EnSuSitio, // the original renamed, the copy renamed to its path
        SobreElla, // the original's bytes kept under another name, the copy's written over it
    };
    enum class Luego { Nada, Borrado, Cambiado }; // what the clerk did to the payment file the copy named
    const struct {
        const char *caso;
        const char *paso;
        Original original;
        bool copiaTrasParar; // the copy made after the stop, with the run's key
        Copia copia = Copia::Junto;
        int entradas = 1; // after the original's start: the run's entry when it was stored
        bool carpetaCopiada = false; // the copy made in another folder, with the run's record
        Luego luego = Luego::Nada;
        bool perdida = false; // the original's bytes not kept (a backup restored over it): the clerk ends the run
    } casos[] = {
        {"at confirmado", "confirmado", Original::Igual, false},
        {"at historico", "historico", Original::Igual, false},
        {"at escrito", "escrito", Original::Igual, false, Copia::Junto, 0},
        {"at confirmado, the original renamed", "confirmado", Original::Renombrada, false},
        {"at historico, the original renamed", "historico", Original::Renombrada, false},
        {"at confirmado, the original moved", "confirmado", Original::Movida, false},
        {"at historico, the original moved", "historico", Original::Movida, false},
        {"at escrito, the original copied to another name", "escrito", Original::Copiada, false, Copia::Junto, 0},
        {"at confirmado, the original copied to another name", "confirmado", Original::Copiada, false},
        {"a copy made after the stop", "confirmado", Original::Igual, true},
        {"the database's folder copied after the stop", "confirmado", Original::Igual, true, Copia::Junto, 1, true},
        {"a copy made after the stop, its payment file then deleted", "confirmado", Original::Igual, true,
         Copia::Junto, 1, false, Luego::Borrado},
        {"a copy made after the stop, its payment file then changed", "confirmado", Original::Igual, true,
         Copia::Junto, 1, false, Luego::Cambiado},
        {"at escrito, a backup in its place", "escrito", Original::Renombrada, false, Copia::EnSuSitio, 0},
        {"at confirmado, a backup in its place", "confirmado", Original::Renombrada, false, Copia::EnSuSitio},
        {"at escrito, a backup over it", "escrito", Original::Copiada, false, Copia::SobreElla, 0},
        {"at confirmado, a backup over it", "confirmado", Original::Copiada, false, Copia::SobreElla},
        {"at escrito, a backup over it, the original lost", "escrito", Original::Copiada, false, Copia::SobreElla, 0,
         false, Luego::Nada, true},
        {"at confirmado, a backup over it, the original lost", "confirmado", Original::Copiada, false,
         Copia::SobreElla, 1, false, Luego::Nada, true},
    };
    const QString bd = RutaBD();
    const QString carpeta = QFileInfo(bd).absolutePath();
    const QString junto = carpeta + QStringLiteral("/pruebas.mcr");
    const QString copiada = dir.filePath(QStringLiteral("copiada"));
    const QString movida = dir.filePath(QStringLiteral("otra/empresa.mcr"));
    const QString pago = dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(movida).absolutePath()));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const QString copia = c.carpetaCopiada ? copiada + QStringLiteral("/prueba.mcr") : junto;
        const qint64 primera = DosRemesasSinExportar().first;
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET Descripcion = ? WHERE IdRemesa = ?"), false,
                            {QStringLiteral("Nóminas de junio"), primera});
        gConexion().closeConnection();
        QFile::remove(copia);
        if (!c.copiaTrasParar) {
            ASSERT_TRUE(QFile::copy(bd, copia));
        }
        gConexion().openConnection(bd);
        ExportarHastaMorir({primera}, c.paso);
        if (HasFatalFailure())
            return;
        const Hallado antes = Mirar();
        ASSERT_FALSE(antes.sobrantes.isEmpty());
        gConexion().closeConnection();
        if (c.copiaTrasParar && !c.carpetaCopiada) {
            ASSERT_TRUE(QFile::copy(bd, copia));
        }
        if (c.carpetaCopiada) {
            QDir(copiada).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(copiada));
            ASSERT_TRUE(QFile::copy(bd, copia));
            const QList<Diario::Registro> r = Diario::Registros(carpeta);
            ASSERT_EQ(r.size(), 1);
            ASSERT_TRUE(QFile::copy(r.first().ruta, copiada + u'/' + QFileInfo(r.first().ruta).fileName()));
        }
        QString original = bd;
        if (c.original == Original::Renombrada)
            original = carpeta + QStringLiteral("/empresa2026.mcr");
        if (c.original == Original::Movida)
            original = movida;
        if (c.original == Original::Copiada) {
            original = carpeta + QStringLiteral("/empresa2026.mcr");
            ASSERT_TRUE(QFile::copy(bd, original));
            if (c.copia == Copia::Junto) {
                ASSERT_TRUE(QFile::remove(bd));
            }
        } else if (original != bd) {
            ASSERT_TRUE(QFile::rename(bd, original));
        }
        QString abierta = copia; // where the copy is opened
        if (c.copia == Copia::EnSuSitio) {
            ASSERT_TRUE(QFile::rename(copia, bd));
            abierta = bd;
        }
        if (c.copia == Copia::SobreElla) {
            const QString identidad = Ficheros::DispositivoInodo(bd);
            QFile f(bd);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(Leer(copia)), QFileInfo(copia).size());
            f.close();
            ASSERT_TRUE(QFile::remove(copia));
            ASSERT_EQ(Ficheros::DispositivoInodo(bd), identidad);
            abierta = bd;
        }

        Dobles::Dialogos().Limpiar();
        gConexion().openConnection(abierta);
        CExportImport::TerminarInterrumpidas();
        if (c.carpetaCopiada) {
            // The copy holds the key: it names the files where its record says, and
            // takes their marks; the original's record stays beside the original.
            const Hallado h = Mirar();
            EXPECT_EQ(h.pagos.size(), 1);
            EXPECT_EQ(h.pagos, h.copias);
            const QStringList registros{QStringLiteral(".~lirvane-*.diario")};
            EXPECT_EQ(QDir(carpeta).entryList(registros, QDir::Files | QDir::Hidden).size(), 1);
            EXPECT_TRUE(QDir(copiada).entryList(registros, QDir::Files | QDir::Hidden).isEmpty());
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        } else if (c.copiaTrasParar) {
            // The copy holds the key: it names the files, which its entry then has.
            Coherente(Mirar(), 1);
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        } else {
            // Told; asked whether to drop it only where no file at the recorded path may
            // hold it, the default answer keeping it.
            const bool pregunta = c.copia != Copia::Junto || original != bd;
            const QString descarta = QStringLiteral(
                "\n\n¿Descarta esta exportación? Responda Sí si aquel fichero ya no existe (por ejemplo, si se copió "
                "encima una copia de seguridad): se borrarán sus ficheros temporales ocultos (");
            const QString fin = QStringLiteral(") y sus marcas, nunca un fichero con nombre, y no se volverá a avisar "
                                               "de ella. Si no lo sabe, responda No: se intentará de nuevo en el "
                                               "próximo arranque y en la próxima exportación.");
            const QString texto =
                c.copia == Copia::Junto
                    ? QStringLiteral("la empezó otro fichero de esta base de datos (%1), una copia o el original, y "
                                     "solo ese fichero puede terminarla o descartarla.\n")
                              .arg(bd) +
                          (pregunta ? QStringLiteral("Si conserva esa base de datos en otro sitio, responda No y abra "
                                                     "el programa una vez con ella.") +
                                          descarta
                                    : QStringLiteral("Abra el programa una vez con esa base de datos.\nSe intentará "
                                                     "de nuevo en el próximo arranque y en la próxima exportación."))
                    : QStringLiteral("la empezó el fichero de esta base de datos que estaba entonces en %1, y este "
                                     "no guarda ni su comienzo ni su final (es otro fichero puesto en su lugar, como "
                                     "una copia de seguridad anterior); solo aquel fichero puede terminarla o "
                                     "descartarla.\nSi conserva aquel fichero con otro nombre, responda No y abra el "
                                     "programa una vez con él.")
                              .arg(bd) +
                          descarta;
            QStringList ocultos; // the run's hidden files, never a record or mark
            for (const QString &f : antes.sobrantes)
                if (!Anotar::EsRegistro(QFileInfo(f).fileName()))
                    ocultos << dir.filePath(f);
            // Asked at every start, the first answered by default: a no keeps it, a yes
            // drops its hidden files and marks for good.
            const int veces = c.perdida ? 3 : 1;
            for (int vez = 0; vez < veces; ++vez) {
                if (vez > 0) {
                    Dobles::Dialogos().Limpiar();
                    Dobles::Dialogos().respuestas.enqueue(vez == 1 ? Dlg::Respuesta::No : Dlg::Respuesta::Si);
                    CExportImport::TerminarInterrumpidas();
                }
                ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
                const QString &mostrado = Dobles::Dialogos().Ultimo().texto;
                EXPECT_TRUE(mostrado.contains(texto)) << mostrado.toStdString();
                EXPECT_EQ(Dobles::Dialogos().Ultimo().botones,
                          pregunta ? Dlg::Botones::SiNoPorDefectoNo : Dlg::Botones::Aceptar);
                if (pregunta) {
                    EXPECT_TRUE(mostrado.endsWith(fin)) << mostrado.toStdString();
                    for (const QString &f : std::as_const(ocultos))
                        EXPECT_TRUE(mostrado.contains(f)) << f.toStdString();
                }
                if (vez < 2) {
                    EXPECT_EQ(Diario::Registros(carpeta).size(), 1);
                    EXPECT_EQ(Mirar().sobrantes, antes.sobrantes);
                    EXPECT_EQ(Mirar().copias, antes.copias);
                }
            }
        }
        if (c.perdida) {
            // Dropped for good: no record, mark or hidden file, nothing told, and the
            // remittance exported again takes its own names.
            const Hallado h = Mirar();
            EXPECT_TRUE(h.sobrantes.isEmpty()) << h.sobrantes.join(u' ').toStdString();
            EXPECT_EQ(h.copias, antes.copias);
            EXPECT_TRUE(Diario::Registros(carpeta).isEmpty());
            Dobles::Dialogos().Limpiar();
            CExportImport::TerminarInterrumpidas();
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            EXPECT_TRUE(Exportar({primera}).has_value());
            EXPECT_EQ(fichero, pago);
            Coherente(Mirar(), 1);
            gConexion().closeConnection();
            ASSERT_TRUE(QFile::remove(original));
            gConexion().openConnection(bd);
            continue;
        }
        gConexion().closeConnection();
        if (abierta == bd) {
            ASSERT_TRUE(QFile::remove(bd));
        }

        if (c.luego == Luego::Borrado) {
            ASSERT_TRUE(QFile::remove(pago));
        }
        if (c.luego == Luego::Cambiado) {
            QFile f(pago);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Append));
            f.write("cambiado\r\n");
        }
        const QByteArray pagoAntes = Leer(pago);

        Dobles::Dialogos().Limpiar();
        gConexion().openConnection(original);
        CExportImport::TerminarInterrumpidas();
        if (c.luego != Luego::Nada) {
            const QString pregunta =
                QStringLiteral("Esta base de datos guardó una exportación que quedó interrumpida antes de que sus "
                               "ficheros (%1/Hist/Transferencias/histACME SA_200608.txt, %2) tomaran su nombre, y su "
                               "anotación ya no está en la carpeta %3, donde quedó: la terminó otra copia de esta base "
                               "de datos, y sus ficheros ya no se ven con su nombre y su contenido (se han movido, "
                               "cambiado o borrado después).\nLa exportación está guardada: no vuelva a exportar la "
                               "remesa \"Nóminas de junio\".\n\n¿Da por terminada esta exportación? Responda Sí si sus "
                               "ficheros ya tomaron su nombre con otra copia de la base de datos, o si se han movido o "
                               "ya no hacen falta: no se volverá a avisar de ella, y no se toca ningún fichero. Si no lo "
                               "sabe, responda No: se volverá a avisar en el próximo arranque.")
                    .arg(dir.path(), pago, carpeta);
            // Asked at every start, the first answered by default: a no keeps it, a yes
            // forgets it for good.
            const auto preguntado = [&](int claves) {
                ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
                EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, pregunta);
                EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNoPorDefectoNo);
                EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), claves);
            };
            preguntado(1);
            for (const Dlg::Respuesta respuesta : {Dlg::Respuesta::No, Dlg::Respuesta::Si}) {
                Dobles::Dialogos().Limpiar();
                Dobles::Dialogos().respuestas.enqueue(respuesta);
                CExportImport::TerminarInterrumpidas();
                preguntado(respuesta == Dlg::Respuesta::Si ? 0 : 1);
            }
            Dobles::Dialogos().Limpiar();
            CExportImport::TerminarInterrumpidas();
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            // No file was touched.
            EXPECT_EQ(Leer(pago), pagoAntes);
            EXPECT_EQ(QFileInfo::exists(pago), c.luego == Luego::Cambiado);
            EXPECT_EQ(Mirar().copias.size(), 1);
            gConexion().closeConnection();
            gConexion().openConnection(bd);
            continue;
        }
        if (c.original == Original::Movida) {
            // Its record is beside its old place: told, nothing touched, until it is back.
            ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
            EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(
                QStringLiteral("su anotación no está junto a la base de datos: quedó en la carpeta %1.").arg(carpeta)))
                << Dobles::Dialogos().Ultimo().texto.toStdString();
            EXPECT_EQ(Mirar().sobrantes, antes.sobrantes);
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 1);
            gConexion().closeConnection();
            ASSERT_TRUE(QFile::rename(original, bd));
            original = bd;
            Dobles::Dialogos().Limpiar();
            gConexion().openConnection(bd);
            CExportImport::TerminarInterrumpidas();
        }
        Coherente(Mirar(), c.entradas);
        EXPECT_TRUE(Diario::Registros(carpeta).isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")).toInt(), 0);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        gConexion().closeConnection();
        if (original != bd) {
            ASSERT_TRUE(QFile::rename(original, bd));
        }
        gConexion().openConnection(bd);
    }
    QFile::remove(junto);
    QDir(copiada).removeRecursively();
}

// An export stopped after its commit whose payment and history folders are then reached
// at another path (a stick mounted again under another name). A folder at the old path
// that holds no mark of the run is another folder: made again by hand or by the next
// export, or another stick with a file of the same name. While the folders the program
// uses do not hold its files, the start names every folder they wait for (not found, or
// not the one that holds its files), its remittances and what the user can do, and
// leaves them, at every start until then; once they do, it finishes the export there. A
// later export of the same remittance at the old path writes the same bytes under the next
// name of the series: that is its own file, which never settles the stopped run.
TEST_F(ParadaExportacion, UnaExportacionParadaCuyasCarpetasCambianDeRutaSeTerminaDondeEstan)
{
    enum class Vieja { Nada, Vacia, Exportada, OtraMemoria, ReExportada };
    const QString ausentes = QStringLiteral("no se encuentran las carpetas %1/Hist/Transferencias y "
                                            "%1/Exp/Transferencias, donde esperan sus ficheros");
    const QString otras = QStringLiteral("las carpetas que hay en %1/Hist/Transferencias y %1/Exp/Transferencias no "
                                         "son las que guardan sus ficheros");
    const struct {
        const char *caso;
        Vieja vieja; // what stands at the old path after the rename
        QString porque;
        QString luego; // why, at the start after that
    } casos[] = {
        {"nothing at the old path", Vieja::Nada, ausentes, ausentes},
        {"the folders made again by hand", Vieja::Vacia, otras, otras},
        {"the folders made again by the next export", Vieja::Exportada, ausentes, ausentes},
        {"another stick with a file of that name", Vieja::OtraMemoria, otras, otras},
        {"the same remittance exported again into folders made at the old path", Vieja::ReExportada, ausentes, otras},
    };
    const QString memoria = dir.filePath(QStringLiteral("memoria"));
    const QString otra = dir.filePath(QStringLiteral("memoria2"));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [primera, segunda] = DosRemesasSinExportar();
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET Descripcion = ? WHERE IdRemesa = ?"), false,
                            {QStringLiteral("Nóminas de junio"), primera});
        QDir(memoria).removeRecursively();
        QDir(otra).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(memoria + QStringLiteral("/Exp")) &&
                    QDir().mkpath(memoria + QStringLiteral("/Hist")));
        Globals::g.gstrRutaExportacion = memoria + QStringLiteral("/Exp/");
        Globals::g.gstrRutaHistorico = memoria + QStringLiteral("/Hist/");
        ExportarHastaMorir({primera}, "confirmado");
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(QDir().rename(memoria, otra));
        const QString pagoAjeno = memoria + QStringLiteral("/Exp/Transferencias/ACME SA_200608.txt");
        if (c.vieja == Vieja::Vacia || c.vieja == Vieja::OtraMemoria) {
            ASSERT_TRUE(QDir().mkpath(memoria + QStringLiteral("/Exp/Transferencias")) &&
                        QDir().mkpath(memoria + QStringLiteral("/Hist/Transferencias")));
        }
        if (c.vieja == Vieja::ReExportada) {
            ASSERT_TRUE(QDir().mkpath(memoria + QStringLiteral("/Exp")) && QDir().mkpath(memoria + QStringLiteral("/Hist")));
        }
        if (c.vieja == Vieja::OtraMemoria) {
            QFile f(pagoAjeno);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("de otra memoria\n");
        }

        const QString reexportado = memoria + QStringLiteral("/Exp/Transferencias/ACME SA_2006081.txt");
        // Told, then at the next start again, the run kept.
        for (const QString &porque : {c.porque, c.luego}) {
            Dobles::Dialogos().Limpiar();
            if (c.vieja == Vieja::Exportada && porque == c.porque)
                ASSERT_TRUE(Exportar({segunda}));
            else if (c.vieja == Vieja::ReExportada && porque == c.porque)
                ASSERT_TRUE(Exportar({primera}));
            else
                CExportImport::TerminarInterrumpidas();
            ASSERT_GE(Dobles::Dialogos().mostrados.size(), 1);
            const QString texto = Dobles::Dialogos().mostrados.first().texto;
            EXPECT_TRUE(texto.startsWith(
                QStringLiteral("No se pudo terminar la exportación interrumpida del fichero %1/Exp/Transferencias/ACME "
                               "SA_200608.txt (copia en el histórico %1/Hist/Transferencias/histACME SA_200608.txt): "
                               "%2.\nSi las carpetas se han movido, o su unidad (una memoria USB, una carpeta de red) "
                               "se ha montado con otro nombre, vuelva a ponerlas en esas rutas, o indique dónde están "
                               "ahora en las claves \"Fichero Exportacion\" e \"Historico\" del fichero de "
                               "configuración ")
                    .arg(memoria, porque.arg(memoria))))
                << texto.toStdString();
            EXPECT_TRUE(texto.endsWith(QStringLiteral(" (la carpeta que contiene la del tipo de remesa) y vuelva a "
                                                      "abrir el programa.\nLa exportación está guardada: no vuelva a "
                                                      "exportar la remesa \"Nóminas de junio\".\nSe intentará de "
                                                      "nuevo en el próximo arranque y en la próxima exportación.")))
                << texto.toStdString();
            EXPECT_EQ(Dobles::Dialogos().mostrados.first().botones, Dlg::Botones::Aceptar);
            EXPECT_EQ(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).size(), 1);
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 1);
        }
        // The run's files and marks wait in the renamed folders, untouched.
        for (const char *carpeta : {"/Exp/Transferencias", "/Hist/Transferencias"})
            EXPECT_EQ(QDir(otra + QString::fromLatin1(carpeta)).entryList(QDir::Files | QDir::Hidden).size(), 2)
                << carpeta;
        if (c.vieja == Vieja::OtraMemoria) {
            EXPECT_EQ(Leer(pagoAjeno), QByteArray("de otra memoria\n"));
        }

        Dobles::Dialogos().Limpiar();
        Globals::g.gstrRutaExportacion = otra + QStringLiteral("/Exp/");
        Globals::g.gstrRutaHistorico = otra + QStringLiteral("/Hist/");
        CExportImport::TerminarInterrumpidas();
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        const QByteArray pago = Leer(otra + QStringLiteral("/Exp/Transferencias/ACME SA_200608.txt"));
        EXPECT_TRUE(pago.size() > 74 && pago.mid(pago.size() - 74, 4) == "0962");
        EXPECT_EQ(Leer(otra + QStringLiteral("/Hist/Transferencias/histACME SA_200608.txt")), pago);
        for (const char *carpeta : {"/Exp/Transferencias", "/Hist/Transferencias"})
            EXPECT_EQ(QDir(otra + QString::fromLatin1(carpeta)).entryList(QDir::Files | QDir::Hidden).size(), 1);
        EXPECT_TRUE(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).isEmpty());
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), 0);
        if (c.vieja == Vieja::OtraMemoria) {
            EXPECT_EQ(Leer(pagoAjeno), QByteArray("de otra memoria\n"));
        }
        if (c.vieja == Vieja::ReExportada) {
            // The same bytes under the next name: the later export's own file, left as it is.
            EXPECT_EQ(Leer(reexportado), pago);
            EXPECT_EQ(Leer(memoria + QStringLiteral("/Hist/Transferencias/histACME SA_2006081.txt")), pago);
        }
    }
}

// An export stopped after its commit whose payment or history folder the clerk then
// removes (its files are hidden: it looked empty). Told at every start, with one question
// whose default keeps the run; a yes names what still stands elsewhere and ends the run for
// good, removing nothing: the next export takes its names unnumbered.
TEST_F(ParadaExportacion, UnaExportacionParadaCuyaCarpetaSeBorraSeDaPorTerminadaConUnaRespuesta)
{
    const struct {
        const char *caso;
        const char *borrada;  // the folder removed
        const char *queda;    // the run's file that stands elsewhere, named by a yes
        const char *nombrado; // the name the next export gives in the removed folder
    } casos[] = {
        {"the payment folder", "Exp/Transferencias", "Hist/Transferencias/histACME SA_200608.txt",
         "Exp/Transferencias/ACME SA_200608.txt"},
        {"the history folder", "Hist/Transferencias", "Exp/Transferencias/ACME SA_200608.txt",
         "Hist/Transferencias/histACME SA_200608.txt"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        const auto [primera, segunda] = DosRemesasSinExportar();
        gConexion().Execute(QStringLiteral("UPDATE Remesas SET Descripcion = ? WHERE IdRemesa = ?"), false,
                            {QStringLiteral("Nóminas de junio"), primera});
        ExportarHastaMorir({primera}, "confirmado");
        if (HasFatalFailure())
            return;
        const QString borrada = dir.filePath(QString::fromLatin1(c.borrada));
        ASSERT_TRUE(QDir(borrada).removeRecursively());
        const QString queda = dir.filePath(QString::fromLatin1(c.queda));
        const QString pregunta =
            QStringLiteral("La exportación está guardada: no vuelva a exportar la remesa \"Nóminas de junio\".\n\n¿Se "
                           "ha borrado la carpeta %1? Responda Sí si es así: %2 tomará su nombre, no se volverá a "
                           "avisar de esta exportación, y no se borra ninguno de sus ficheros. Si no lo sabe, responda "
                           "No: se intentará de nuevo en el próximo arranque y en la próxima exportación.")
                .arg(borrada, queda);
        for (const Dlg::Respuesta respuesta : {Dlg::Respuesta::No, Dlg::Respuesta::No, Dlg::Respuesta::Si}) {
            Dobles::Dialogos().Limpiar();
            Dobles::Dialogos().respuestas.enqueue(respuesta);
            CExportImport::TerminarInterrumpidas();
            ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
            const QString &texto = Dobles::Dialogos().Ultimo().texto;
            EXPECT_TRUE(texto.contains(QStringLiteral("no se encuentra la carpeta %1, donde esperan sus ficheros.")
                                           .arg(borrada)))
                << texto.toStdString();
            EXPECT_TRUE(texto.endsWith(pregunta)) << texto.toStdString();
            EXPECT_EQ(Dobles::Dialogos().Ultimo().botones, Dlg::Botones::SiNoPorDefectoNo);
            const int queden = respuesta == Dlg::Respuesta::Si ? 0 : 1;
            EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM CambiosPendientes")).toInt(), queden);
            EXPECT_EQ(Diario::Registros(QFileInfo(RutaBD()).absolutePath()).size(), queden);
            EXPECT_EQ(QFileInfo::exists(queda), respuesta == Dlg::Respuesta::Si);
        }
        const QByteArray contenido = Leer(queda);
        EXPECT_TRUE(contenido.size() > 74 && contenido.mid(contenido.size() - 74, 4) == "0962");
        EXPECT_TRUE(Mirar().sobrantes.isEmpty()) << Mirar().sobrantes.join(u' ').toStdString();
        Dobles::Dialogos().Limpiar();
        CExportImport::TerminarInterrumpidas();
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        ASSERT_TRUE(Exportar({segunda}).has_value());
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(QString::fromLatin1(c.nombrado))));
        EXPECT_EQ(Leer(queda), contenido);
    }
}

} // namespace

// An export stopped before its commit, then the company folder (its database with the
// payment and history folders) renamed while the INI's export keys still name the old
// path. The start finds the run's folders where they stand relative to its record, by its
// marks, and drops the run whole: nothing hidden is left, and the next export, once the
// keys name the new path, takes its own name, not a numbered one. A folder the drop cannot
// reach (moved off the company folder) is said once; put back, its leftovers go at the
// next export there, which takes its own name all the same.
TEST_F(ParadaExportacion, UnaExportacionParadaEnUnaCarpetaRenombradaSeDescartaEntera)
{
    const QString raiz = dir.path();
    const QString renombrada = raiz + QStringLiteral("-2026");
    const QString fuera = raiz + QStringLiteral("-fuera");
    const QString pago = QStringLiteral("/Exp/Transferencias/ACME SA_200608.txt");
    for (const bool lejos : {false, true}) {
        SCOPED_TRACE(lejos ? "its payment folder moved off it" : "its folders inside it");
        const qint64 primera = DosRemesasSinExportar().first;
        ExportarHastaMorir({primera}, "escrito");
        gConexion().closeConnection();
        ASSERT_TRUE(QDir().rename(raiz, renombrada));
        if (lejos) {
            ASSERT_TRUE(QDir().rename(renombrada + QStringLiteral("/Exp"), fuera));
        }
        gConexion().openConnection(renombrada + QStringLiteral("/prueba.mcr"));
        for (int arranque = 0; arranque < 2; ++arranque) {
            Dobles::Dialogos().Limpiar();
            CExportImport::TerminarInterrumpidas();
            QStringList dicho;
            for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
                dicho << m.texto;
            EXPECT_EQ(dicho, arranque == 0 && lejos
                                 ? QStringList{QStringLiteral(
                                                   "La exportación interrumpida del fichero %1 no llegó a guardarse y "
                                                   "se ha descartado, pero no se encuentra la carpeta %2, donde "
                                                   "quedaron sus ficheros temporales: si se ha movido o está en una "
                                                   "unidad desconectada, quedan allí ocultos (sus nombres empiezan por "
                                                   "\".~lirvane-\"), y el programa los borrará la próxima vez que "
                                                   "escriba en esa carpeta.")
                                                   .arg(raiz + pago, raiz + QStringLiteral("/Exp/Transferencias"))}
                                 : QStringList());
        }
        const auto ocultos = [&] {
            QStringList r;
            QDirIterator it(renombrada, {QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext())
                r << it.next();
            return r;
        };
        EXPECT_EQ(ocultos(), QStringList());
        if (lejos) {
            ASSERT_TRUE(QDir().rename(fuera, renombrada + QStringLiteral("/Exp")));
            EXPECT_EQ(ocultos().size(), 2); // its payment file and the mark
        }
        Globals::g.gstrRutaExportacion = renombrada + QStringLiteral("/Exp/");
        Globals::g.gstrRutaHistorico = renombrada + QStringLiteral("/Hist/");
        Dobles::Dialogos().Limpiar();
        ASSERT_TRUE(Exportar({primera}));
        EXPECT_TRUE(QFileInfo::exists(renombrada + pago));
        EXPECT_EQ(QDir(renombrada + QStringLiteral("/Exp/Transferencias")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"ACME SA_200608.txt"});
        EXPECT_EQ(ocultos(), QStringList());
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        gConexion().closeConnection();
        ASSERT_TRUE(QDir().rename(renombrada, raiz));
        Globals::g.gstrRutaExportacion = raiz + QStringLiteral("/Exp/");
        Globals::g.gstrRutaHistorico = raiz + QStringLiteral("/Hist/");
        gConexion().openConnection(RutaBD());
    }
}
