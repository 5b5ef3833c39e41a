#include "support/ParadaImportacion.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "platform/Ficheros.h"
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
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace ParadaImportacion {
namespace {

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
}

void Poner(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
}

qint64 Contar(const char *sql) { return gConexion().Escalar(QString::fromLatin1(sql)).toLongLong(); }

// The database as it was on entry, closed meanwhile, put back before each run and at the end.
class BaseGuardada {
public:
    explicit BaseGuardada(const QString &bd) : mBd(bd), mCopia(mDir.filePath(QStringLiteral("antes.mcr")))
    {
        gConexion().closeConnection();
        mValida = mDir.isValid() && QFile::copy(bd, mCopia);
    }
    bool Valida() const { return mValida; }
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
    const QString otro = QDir(imp.carpeta).filePath(QStringLiteral("otro.txt"));
    int guardadas = 0;
    bool entera = false;
    for (int paso = 1; !entera && paso < 200; ++paso) {
        SCOPED_TRACE(paso);
        ASSERT_TRUE(reponer());
        Poner(imp.err, "anterior\r\n");
        if (imp.antes)
            imp.antes();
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
        entera = !final.Matado();
        ASSERT_TRUE(entera ? final.Salio(0) : true) << final.estado;
        // Another write in the folder cleans it up; then the next start.
        ASSERT_TRUE(Ficheros::EscribirAtomico(otro, "otro"));
        gConexion().openConnection(imp.bd);
        CExportImport::TerminarInterrumpidas();
        const bool guardado = Contar("SELECT count(*) FROM Ordenes") > 0;
        guardadas += guardado;
        EXPECT_EQ(Leer(imp.err), guardado ? imp.nuevo : QByteArray("anterior\r\n"));
        EXPECT_EQ(QDir(imp.carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System), imp.ficheros);
        EXPECT_EQ(QDir(QFileInfo(imp.bd).absolutePath())
                      .entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
        EXPECT_EQ(Contar("SELECT count(*) FROM CambiosPendientes"), 0);
        gConexion().closeConnection();
        QFile::remove(otro);
    }
    EXPECT_TRUE(entera) << "the run never ended by itself";
    EXPECT_GE(guardadas, 3);
    ASSERT_TRUE(reponer());
    gConexion().openConnection(imp.bd);
}

Diario::Fin FinDeOtroEquipo(const Diario::Registro &r, Pausa::Hijo &hijo)
{
    std::thread seguir([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        hijo.Seguir();
    });
    try {
        const Diario::Fin fin = Cambio::Finalizar(
            r, [](const Diario::Registro &r) { return CambiosPendientes::Decidir(r.datos.value("clave")); },
            [](const Diario::Registro &r) { CambiosPendientes::Quitar(r.datos.value("clave")); });
        seguir.join();
        return fin;
    } catch (...) {
        seguir.join();
        throw;
    }
}

void OtroEquipoLaDaPorParada(const Importacion &imp)
{
    const BaseGuardada guardada(imp.bd);
    ASSERT_TRUE(guardada.Valida());
    const struct {
        const char *paso;
        bool guardado;
    } casos[] = {
        {"errores anotado", false},
        {"errores reclamado", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paso);
        ASSERT_TRUE(guardada.Reponer());
        Poner(imp.err, "anterior\r\n");
        if (imp.antes)
            imp.antes();
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            gConexion().openConnection(imp.bd);
            CExportImport::FijarObservador([&](const char *p) {
                if (std::strcmp(p, c.paso) == 0)
                    h.Parar();
            });
            try {
                imp.correr();
            } catch (const ErrorApp &e) {
                ::_exit(e.descripcion.contains(QStringLiteral("dio la importación por abandonada")) ? 7 : 8);
            }
            ::_exit(0);
        });
        ASSERT_TRUE(hijo.Parado());
        gConexion().openConnection(imp.bd);
        const QList<Diario::Registro> r = Diario::Registros(QFileInfo(imp.bd).absolutePath());
        ASSERT_EQ(r.size(), 1);
        Diario::Fin fin;
        try {
            fin = FinDeOtroEquipo(r.first(), hijo);
        } catch (const ErrorApp &e) {
            ADD_FAILURE() << qPrintable(e.descripcion);
        }
        EXPECT_EQ(fin.deshecho, !c.guardado);
        EXPECT_EQ(fin.nombrados, c.guardado);
        EXPECT_EQ(fin.error, 0);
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

} // namespace ParadaImportacion
