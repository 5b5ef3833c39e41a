// A sequential run stopped at any instant of its end: its error file is that of what was
// stored, as for the bank-file run.
#include "ComunTuberia.h"
#include "platform/Ficheros.h"
#include "support/ParadaImportacion.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class ParadaSecuencial : public PruebaTuberia {
protected:
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        PruebaTuberia::TearDown();
    }
};

// Killed at each write step of its end, settled by another computer while it is held
// before its commit, and its database replaced in place by an earlier one
// (ParadaImportacion).
TEST_F(ParadaSecuencial, ElFicheroDeErroresEsElDeLoQueSeGuardo)
{
    const QString carpeta = dir.filePath(QStringLiteral("in"));
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString plantillaSec = Fichero(QStringLiteral("p.sec"), escritor.Plantilla());
    const QString opc = Fichero(QStringLiteral("p.opc"), OpcionesPlantilla::Contenido(opciones));
    const QString datos = Fixturas::Escribir(carpeta, QStringLiteral("pagos.txt"), Texto({Remesa(), Detalle()}));
    const ParadaImportacion::Importacion importacion{
        RutaBD(),
        carpeta,
        QDir(carpeta).filePath(QStringLiteral("pagos.err")),
        "\r\nLeyendo el fichero...\r\nSe ha creado la remesa Pagos del tipo Transferencias nacionales\r\n",
        {"otro.txt", "pagos.err", "pagos.txt"},
        [&] { ventana.incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero...")); },
        [&] {
            cImportSecuencial motor(&ventana, bd);
            motor.ImportacionSecuencial(plantillaSec, datos, opc);
        },
    };
    ParadaImportacion::MatarEnCadaPaso(importacion);
    ParadaImportacion::OtroEquipoLaDaPorParada(importacion);
    ParadaImportacion::UnaCopiaAnteriorEnSuSitio(importacion);
}

} // namespace
