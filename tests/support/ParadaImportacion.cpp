/*
 * Runs an importer's run, given as an Importacion, through kills or holds at chosen moments and
 * checks what the next start leaves behind. Each scenario first saves the database aside with
 * BaseGuardada, which closes the shared connection. For each case it puts the database and error
 * file back and runs the import in a forked child, where a Ficheros fault hook or a CExportImport
 * observer kills or holds it. Afterwards the test reopens the database, calls
 * CExportImport::TerminarInterrumpidas, and compares the error file, folder listings, dialogs
 * shown and pending tables. Each scenario ends by restoring the saved database and leaving it
 * open.
 */
#include "support/ParadaImportacion.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"
#include "support/Dobles.h"
#include "support/Matar.h"
#include "support/Pausa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace ParadaImportacion {
namespace {

// Returns "-" when the file cannot be opened, so a missing file fails a comparison with expected
// contents instead of matching an empty one.
QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
}

// A failed open ends only this helper with a fatal gtest failure; the caller goes on.
void Poner(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

// Needs the shared connection open; used here only for row counts.
qint64 Contar(const char *sql) { return gConexion().Escalar(QString::fromLatin1(sql)).toLongLong(); }

// The database as it was on entry, closed meanwhile, put back before each run and at the end.
class BaseGuardada {
public:
    // Members initialise in declaration order, so mDir exists before mCopia takes a path in it.
    // The shared connection is closed first, and callers reopen it themselves after Reponer.
    // Valida is false when the temporary folder or the copy failed.
    explicit BaseGuardada(const QString &bd) : mBd(bd), mCopia(mDir.filePath(QStringLiteral("antes.mcr")))
    {
        gConexion().closeConnection();
        mValida = mDir.isValid() && QFile::copy(bd, mCopia);
    }
    bool Valida() const { return mValida; }
    const QString &Ruta() const { return mCopia; }
    // QFile::copy does not overwrite an existing file, hence the removal first. The result is true
    // only when the copy back succeeded.
    bool Reponer() const
    {
        QFile::remove(mBd);
        return QFile::copy(mCopia, mBd);
    }

private:
    QTemporaryDir mDir;
    QString mBd;
    QString mCopia;
    bool mValida = false;
};

} // namespace

void MatarEnCadaPaso(const Importacion &imp)
{
    const BaseGuardada guardada(imp.bd);
    ASSERT_TRUE(guardada.Valida());
    const auto reponer = [&] { return guardada.Reponer(); };
    // otro.txt must appear in imp.ficheros and is removed after each iteration's checks.
    const QString otro = QDir(imp.carpeta).filePath(QStringLiteral("otro.txt"));
    int guardadas = 0;
    bool entera = false;
    // Step paso kills the child at its paso-th Ficheros step, so paso 1, 2, 3 and on walk every
    // file step until a run finishes without meeting its kill. If the cap of 199 is reached first,
    // entera stays false and the expectation after the loop fails.
    for (int paso = 1; !entera && paso < 200; ++paso) {
        SCOPED_TRACE(paso);
        ASSERT_TRUE(reponer());
        Poner(imp.err, "anterior\r\n");
        if (imp.antes)
            imp.antes();
        // The hook counts every Ficheros step in the child and returns 0 for each except the
        // paso-th, where the child kills itself. Each fork counts from zero again.
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(imp.bd);
            int pasos = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso) {
                if (++pasos == paso)
                    ::raise(SIGKILL);
                return 0;
            });
            imp.correr();
        });
        // A child that was not killed must have exited with code 0; a killed one has nothing more
        // to check.
        entera = !final.Matado();
        ASSERT_TRUE(entera ? final.Salio(0) : true) << final.estado;
        // Another write in the folder cleans it up (a mark whose record went before it);
        // then the next start, which says nothing: a stored run is never told lost.
        ASSERT_TRUE(Ficheros::EscribirAtomico(otro, "otro"));
        gConexion().openConnection(imp.bd);
        Dobles::Dialogos().Limpiar();
        CExportImport::TerminarInterrumpidas();
        QStringList dicho;
        for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
            dicho << m.texto;
        EXPECT_EQ(dicho, QStringList());
        // The run counts as stored when Ordenes has any row after the start. The next expectation
        // makes storage monotonic over paso: if a kill at step 7 left it stored but the kill at
        // step 8 did not, step 8 fails.
        const bool guardado = Contar("SELECT count(*) FROM Ordenes") > 0;
        // Every kill after the commit leaves the run stored.
        EXPECT_TRUE(guardado || guardadas == 0);
        guardadas += guardado;
        // The error file must match the outcome: the run's new content exactly when it was stored,
        // the earlier text otherwise.
        EXPECT_EQ(Leer(imp.err), guardado ? imp.nuevo : QByteArray("anterior\r\n"));
        EXPECT_EQ(QDir(imp.carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System), imp.ficheros);
        // No .~lirvane-* file may remain beside the database, and both pending tables must be
        // empty.
        EXPECT_EQ(QDir(QFileInfo(imp.bd).absolutePath())
                      .entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
        EXPECT_EQ(Contar("SELECT count(*) FROM CambiosPendientes"), 0);
        EXPECT_EQ(Contar("SELECT count(*) FROM IntencionesPendientes"), 0);
        // Closed before the next iteration because Reponer removes and replaces the database file.
        gConexion().closeConnection();
        QFile::remove(otro);
    }
    // At least three stored runs match the header's count of kills that fall after the commit.
    EXPECT_TRUE(entera) << "the run never ended by itself";
    EXPECT_GE(guardadas, 3);
    // The database goes back to its state on entry and is left open for the caller.
    ASSERT_TRUE(reponer());
    gConexion().openConnection(imp.bd);
}

// A helper thread lets the held child go on after 300 ms, by which time this thread is inside
// Finalizar and may be waiting on the run's commit. The decision names the run's file when
// QuePuede allows Terminar and undoes it otherwise. The thread is joined on both paths, because
// destroying a joinable std::thread calls std::terminate.
Diario::Fin FinDeOtroEquipo(const Diario::Registro &r, Pausa::Hijo &hijo)
{
    std::thread seguir([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        hijo.Seguir();
    });
    try {
        const Diario::Fin fin = CambiosPendientes::Clave::Finalizar(r, [](const Diario::Registro &r) {
            return CambiosPendientes::QuePuede(r.datos, true) == CambiosPendientes::Potestad::Terminar
                       ? Cambio::Decision::Nombrar
                       : Cambio::Decision::Deshacer;
        });
        seguir.join();
        return fin;
    } catch (...) {
        seguir.join();
        throw;
    }
}

QStringList ArranqueMientrasEspera(const QString &bd, Pausa::Hijo &hijo)
{
    QStringList dicho;
    // The immediately invoked lambda lets an ASSERT failure return from it alone, so hijo.Seguir
    // below still runs and the child is not left held.
    [&] {
        const QList<Diario::Registro> r = Diario::Registros(QFileInfo(bd).absolutePath());
        ASSERT_EQ(r.size(), 1);
        // The run's writer as that computer reads it: another computer's.
        QByteArray texto = Leer(r.first().ruta);
        // The writer line follows a newline and begins "E ". Everything from its "E" up to the
        // next newline is replaced, so the record names a different writer.
        const qsizetype a = texto.indexOf("\nE ");
        ASSERT_GT(a, 0);
        texto.replace(a + 1, texto.indexOf('\n', a + 1) - a - 1, "E otro-equipo otro-arranque 4242 1");
        Poner(r.first().ruta, texto);
        // Its probes of flock are granted whatever this one holds.
        Escritor::FijarFlock([](int, int) { return 0; });
        Dobles::Dialogos().Limpiar();
        // The one queued answer, Si, is what the start's question receives.
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        CExportImport::TerminarInterrumpidas();
        // Cleared straight after, so later starts in this process use the real flock again.
        Escritor::FijarFlock({});
        for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
            dicho << m.texto;
        Dobles::Dialogos().Limpiar();
    }();
    hijo.Seguir();
    return dicho;
}

void OtroEquipoLaDaPorParada(const Importacion &imp)
{
    const BaseGuardada guardada(imp.bd);
    ASSERT_TRUE(guardada.Valida());
    // Each case gives the observer step where the child holds, whether the run must end stored,
    // and whether the other computer's start is tried instead of its finish.
    const struct {
        const char *paso;
        bool guardado;
        bool espera; // held past the database's busy wait while that computer's start is answered
    } casos[] = {
        {"errores anotado", false, false},
        {"errores reclamado", true, false},
        // That start cannot decide and says so; the run, stored, names its own file.
        {"errores reclamado", true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.paso << (c.espera ? ", past the busy wait" : ""));
        ASSERT_TRUE(guardada.Reponer());
        Poner(imp.err, "anterior\r\n");
        if (imp.antes)
            imp.antes();
        // The child's exit code reports how the run ended: 7 for the abandonment error, 8 for any
        // other ErrorApp, 9 when a held case showed a message about another computer, 3 for other
        // exceptions, 0 otherwise. The test expects 0 for a stored run and 7 for an undone one.
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            gConexion().openConnection(imp.bd);
            CExportImport::FijarObservador([&](const char *p) {
                if (std::strcmp(p, c.paso) == 0)
                    h.Parar();
            });
            Dobles::Dialogos().Limpiar();
            try {
                imp.correr();
            } catch (const ErrorApp &e) {
                ::_exit(e.descripcion.contains(QStringLiteral("dio la importación por abandonada")) ? 7 : 8);
            }
            // Its user is never told of another computer's work that nobody did.
            for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
                if (c.espera && m.texto.contains(QStringLiteral("otro equipo")))
                    ::_exit(9);
            ::_exit(0);
        });
        // The test opens its own connection only once the child is held at its step.
        ASSERT_TRUE(hijo.Parado());
        gConexion().openConnection(imp.bd);
        if (c.espera) {
            const QStringList dicho = ArranqueMientrasEspera(imp.bd, hijo);
            EXPECT_EQ(dicho.size(), 2);
            EXPECT_TRUE(dicho.value(1).startsWith(QStringLiteral("El fichero de errores %1 de una importación no se ha "
                                                               "podido terminar aquí: el equipo otro-equipo, desde el ")
                                                    .arg(imp.err)))
                << dicho.join(u'\n').toStdString();
            EXPECT_TRUE(dicho.value(1).endsWith(
                QStringLiteral(" sigue trabajando con ello (la base de datos está ocupada).\nNo se ha tocado nada: se "
                               "volverá a mirar en el próximo arranque y antes de la próxima importación.")));
        } else {
            const QList<Diario::Registro> r = Diario::Registros(QFileInfo(imp.bd).absolutePath());
            ASSERT_EQ(r.size(), 1);
            // If Finalizar throws, fin stays default-constructed, and the expectations below then
            // compare its defaults after the failure is recorded.
            Diario::Fin fin;
            try {
                fin = FinDeOtroEquipo(r.first(), hijo);
            } catch (const ErrorApp &e) {
                ADD_FAILURE() << qPrintable(e.descripcion);
            }
            EXPECT_EQ(fin.deshecho, !c.guardado);
            EXPECT_EQ(fin.nombrados, c.guardado);
            EXPECT_EQ(fin.error, 0);
        }
        // Reaps the child, which by now has been let go on by Seguir.
        const int final = hijo.Final();
        EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == (c.guardado ? 0 : 7)) << final;
        EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes") > 0, c.guardado);
        EXPECT_EQ(Leer(imp.err), c.guardado ? imp.nuevo : QByteArray("anterior\r\n"));
        EXPECT_EQ(Contar("SELECT count(*) FROM CambiosPendientes"), 0);
        EXPECT_EQ(QDir(QFileInfo(imp.bd).absolutePath())
                      .entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
        gConexion().closeConnection();
    }
    ASSERT_TRUE(guardada.Reponer());
    gConexion().openConnection(imp.bd);
}

// The child kills itself when the observer reports "terminada", so Matado() on the result tells
// whether the start reached that step.
Matar::Final ArranqueParadoTrasLaClave(const QString &bd)
{
    return Matar::EnHijo([&](const Matar::Aviso &) {
        gConexion().openConnection(bd);
        CExportImport::FijarObservador([](const char *p) {
            if (std::strcmp(p, "terminada") == 0)
                ::raise(SIGKILL);
        });
        CExportImport::TerminarInterrumpidas();
    });
}

void UnaCopiaAnteriorEnSuSitio(const Importacion &imp)
{
    const BaseGuardada guardada(imp.bd);
    ASSERT_TRUE(guardada.Valida());
    const QString carpetaBD = QFileInfo(imp.bd).absolutePath();
    // The kept copy sits in the database's own folder, the folder whose records Diario::Registros
    // lists.
    const QString guardadaAparte = carpetaBD + QStringLiteral("/parada.mcr");
    // ocupada defaults to 0, so the first two cases have no other process holding the database.
    const struct {
        const char *caso;
        bool guardado; // killed after its commit, before its file's name
        // Another process holds the database's write lock as the run opens its error file
        // (a colleague's export writing): for a while within the database's wait (ms), or
        // until the run ends (-1).
        int ocupada = 0;
    } casos[] = {
        {"stopped before its commit", false},
        {"stopped after its commit", true},
        {"stopped after its commit, its intention waited for a busy database", true, 1000},
        {"refused, the database busy past its wait", true, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        ASSERT_TRUE(guardada.Reponer());
        Poner(imp.err, "anterior\r\n");
        if (imp.antes)
            imp.antes();
        std::optional<Pausa::Hijo> ocupa;
        std::thread soltar;
        if (c.ocupada != 0) {
            // A second process opens its own SQLite connection and takes the write lock with BEGIN
            // IMMEDIATE before it stops. After Seguir it rolls back, closes and exits 0.
            ocupa.emplace([&](Pausa::Hijo &h) {
                sqlite3 *otra = cConexion::AbrirBD(imp.bd, Globals::g.gstrPasswordBD, false, "prueba");
                cConexion::EjecutarScript(otra, QStringLiteral("BEGIN IMMEDIATE;"), "prueba");
                h.Parar();
                cConexion::EjecutarScript(otra, QStringLiteral("ROLLBACK;"), "prueba");
                cConexion::CerrarBD(otra);
            });
            ASSERT_TRUE(ocupa->Parado());
            // With a positive value, a thread releases the holder that many milliseconds after the
            // run starts. With -1, the holder is released only after the run has ended.
            if (c.ocupada > 0)
                soltar = std::thread([&] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(c.ocupada));
                    ocupa->Seguir();
                });
        }
        // Before the commit, the kill comes at the observer step "errores reclamado"; after it, at
        // the third Renombrar. An ErrorApp exits 5 for kErrorBDEnUso and 6 for anything else.
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(imp.bd);
            CExportImport::FijarObservador([&](const char *p) {
                if (!c.guardado && std::strcmp(p, "errores reclamado") == 0)
                    ::raise(SIGKILL);
            });
            // The names given: its mark's, its record's, then its own after the commit.
            int nombres = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (c.guardado && p == Ficheros::Paso::Renombrar && ++nombres == 3)
                    ::raise(SIGKILL);
                return 0;
            });
            try {
                imp.correr();
            } catch (const ErrorApp &e) {
                ::_exit(e.numero == kErrorBDEnUso ? 5 : 6);
            }
        });
        // soltar is joined before ocupa is used again or destroyed, since its lambda calls Seguir
        // on it.
        if (soltar.joinable())
            soltar.join();
        if (ocupa) {
            if (c.ocupada < 0)
                ocupa->Seguir();
            // A waitpid status of 0 means the holder exited normally with code 0.
            EXPECT_EQ(ocupa->Final(), 0);
        }
        if (c.ocupada < 0) {
            // Refused with the busy text before anything was written: never a record without
            // its intention.
            EXPECT_TRUE(final.Salio(5)) << final.estado;
            EXPECT_EQ(Leer(imp.err), QByteArray("anterior\r\n"));
            EXPECT_TRUE(Diario::Registros(carpetaBD).isEmpty());
            gConexion().openConnection(imp.bd);
            EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 0);
            EXPECT_EQ(Contar("SELECT count(*) FROM IntencionesPendientes"), 0);
            gConexion().closeConnection();
            continue;
        }
        ASSERT_TRUE(final.Matado()) << final.estado;
        // Opened once, so that a commit the kill cut short is rolled back in the file
        // itself; then its bytes kept aside and the earlier database's written over it
        // (its path, device and inode stay).
        gConexion().openConnection(imp.bd);
        gConexion().closeConnection();
        // QFile::copy does not overwrite, so any parada.mcr left from before is removed first.
        QFile::remove(guardadaAparte);
        ASSERT_TRUE(QFile::copy(imp.bd, guardadaAparte));
        Poner(imp.bd, Leer(guardada.Ruta()));

        // The start on the earlier database must leave the error file and the single record
        // untouched, and show exactly one dialog naming the database's canonical path.
        Dobles::Dialogos().Limpiar();
        gConexion().openConnection(imp.bd);
        CExportImport::TerminarInterrumpidas();
        EXPECT_EQ(Leer(imp.err), QByteArray("anterior\r\n"));
        EXPECT_EQ(Diario::Registros(carpetaBD).size(), 1);
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(
            QStringLiteral("la empezó el fichero de esta base de datos que estaba entonces en %1")
                .arg(QFileInfo(imp.bd).canonicalFilePath())))
            << Dobles::Dialogos().Ultimo().texto.toStdString();
        gConexion().closeConnection();

        // The start on the kept copy settles the record: the new error file if the run was stored,
        // the earlier one if not. It leaves no record, no pending rows and no dialog.
        Dobles::Dialogos().Limpiar();
        gConexion().openConnection(guardadaAparte);
        CExportImport::TerminarInterrumpidas();
        EXPECT_EQ(Leer(imp.err), c.guardado ? imp.nuevo : QByteArray("anterior\r\n"));
        EXPECT_TRUE(Diario::Registros(carpetaBD).isEmpty());
        EXPECT_EQ(Contar("SELECT count(*) FROM CambiosPendientes"), 0);
        EXPECT_EQ(Contar("SELECT count(*) FROM IntencionesPendientes"), 0);
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        gConexion().closeConnection();
        // The removal must succeed so the next case's copy starts from nothing.
        ASSERT_TRUE(QFile::remove(guardadaAparte));
    }
    ASSERT_TRUE(guardada.Reponer());
    gConexion().openConnection(imp.bd);
}

} // namespace ParadaImportacion
