// A sequential run stopped at any instant of its end: its error file is that of what was
// stored, as for the bank-file run.
#include "ComunTuberia.h"
#include "export/CExportImport.h"
#include "platform/Ficheros.h"
#include "support/Matar.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <csignal>

namespace {

class ParadaSecuencial : public PruebaTuberia {
protected:
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        PruebaTuberia::TearDown();
    }
    static QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
    }
};

// Killed at each write step of its end (the error file, its mark and record, the commit,
// the name and the folder's sync after it), then another write in that folder and the
// next start: the error file is the earlier one while the run was not stored and the
// stored run's once it was, and nothing of the program's is left beside it or beside
// the database.
TEST_F(ParadaSecuencial, ElFicheroDeErroresEsElDeLoQueSeGuardo)
{
    const QString carpeta = dir.filePath(QStringLiteral("in"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString plantillaSec = Fichero(QStringLiteral("p.sec"), escritor.Plantilla());
    const QString opc = Fichero(QStringLiteral("p.opc"), OpcionesPlantilla::Contenido(opciones));
    const QString datos = Fixturas::Escribir(carpeta, QStringLiteral("pagos.txt"), Texto({Remesa(), Detalle()}));
    const QString err = QDir(carpeta).filePath(QStringLiteral("pagos.err"));
    const QString bd = RutaBD();
    const QString guardada = dir.filePath(QStringLiteral("antes.mcr"));
    gConexion().closeConnection();
    ASSERT_TRUE(QFile::copy(bd, guardada));
    int guardadas = 0;
    bool entera = false;
    for (int paso = 1; !entera && paso < 200; ++paso) {
        SCOPED_TRACE(paso);
        QFile::remove(bd);
        ASSERT_TRUE(QFile::copy(guardada, bd));
        Fixturas::Escribir(carpeta, QStringLiteral("pagos.err"), "anterior\r\n");
        ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
        const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
            gConexion().openConnection(bd);
            int pasos = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso) {
                if (++pasos == paso)
                    ::raise(SIGKILL);
                return 0;
            });
            cImportSecuencial motor(&ventana, this->bd);
            motor.ImportacionSecuencial(plantillaSec, datos, opc);
        });
        entera = !final.Matado();
        ASSERT_TRUE(entera ? final.Salio(0) : true) << final.estado;
        ASSERT_TRUE(Ficheros::EscribirAtomico(QDir(carpeta).filePath(QStringLiteral("otro.txt")), "otro"));
        gConexion().openConnection(bd);
        CExportImport::TerminarInterrumpidas();
        const bool guardado = gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Ordenes")).toLongLong() > 0;
        guardadas += guardado;
        const QByteArray ahora = Leer(err);
        if (guardado)
            EXPECT_TRUE(ahora.startsWith("\r\nLeyendo el fichero...\r\n")) << ahora.constData();
        else
            EXPECT_EQ(ahora, QByteArray("anterior\r\n"));
        EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System),
                  (QStringList{"otro.txt", "pagos.err", "pagos.txt"}));
        EXPECT_EQ(QDir(QFileInfo(bd).absolutePath())
                      .entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden | QDir::System),
                  QStringList());
        EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ErroresPendientes")).toLongLong(), 0);
        gConexion().closeConnection();
        QFile::remove(QDir(carpeta).filePath(QStringLiteral("otro.txt")));
    }
    EXPECT_TRUE(entera) << "the run never ended by itself";
    // Killed at the name and at the folder's sync after the commit, and the whole run.
    EXPECT_GE(guardadas, 3);
    gConexion().openConnection(bd);
}

} // namespace
