// A template and its options read as one pair: a save of the template that ends, or is
// stopped between its renames, while the two files are read makes the reading start
// again, so that the pair read is the old one or the new one, never the template of one
// save beside the options of another. The import takes its template and options from
// such a pair, and says of options it cannot read what it always said.
#include "ComunSecuencial.h"
#include "GuardadoCortado.h"

#include "platform/Ficheros.h"
#include "seqimport/FicheroPlantilla.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kVieja = "[LINEAS]\r\nvieja\r\n";
const QByteArray kNueva = "[LINEAS]\r\nnueva\r\n";
const QByteArray kOpcionesViejas = "Separador Decimal =  \r\n";
const QByteArray kOpcionesNuevas = "Separador Decimal = ,\r\n";

class ParPlantilla : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        FicheroPlantilla::FijarTrasLeer({});
        Ficheros::FijarAveria({});
    }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromLatin1(nombre)); }
    void Poner(const char *nombre, const QByteArray &datos) const
    {
        Fixturas::Escribir(dir.path(), QString::fromLatin1(nombre), datos);
    }

    QTemporaryDir dir;
};

// The new pair is saved (whole, or stopped by a kill between the options' rename and the
// template's) right after the template, or the options, of the old pair were read.
TEST_F(ParPlantilla, ASaveWhileThePairIsReadGivesTheOldPairOrTheNewOne)
{
    enum class Guardado { Ninguno, Entero, Cortado };
    const struct {
        const char *nombre;
        Guardado guardado;
        const char *tras; // the file read just before the save
        QByteArray plantilla;
        QByteArray opciones;
    } casos[] = {
        {"no save", Guardado::Ninguno, "P.sec", kVieja, kOpcionesViejas},
        {"a save ended after the template was read", Guardado::Entero, "P.sec", kNueva, kOpcionesNuevas},
        {"a save ended after the options were read", Guardado::Entero, "P.opc", kNueva, kOpcionesNuevas},
        {"a save stopped between its renames after the template was read", Guardado::Cortado, "P.sec", kNueva,
         kOpcionesNuevas},
        {"a save stopped between its renames after the options were read", Guardado::Cortado, "P.opc", kNueva,
         kOpcionesNuevas},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (const char *n : {"P.sec", "P.opc", "P.bak"})
            QFile::remove(Ruta(n));
        Poner("P.sec", kVieja);
        Poner("P.opc", kOpcionesViejas);
        int lecturas = 0;
        FicheroPlantilla::FijarTrasLeer([&](const QString &ruta) {
            if (ruta != Ruta(c.tras) || ++lecturas > 1)
                return;
            if (c.guardado == Guardado::Entero) {
                FicheroPlantilla::Guardar(Ruta("P.sec"), kNueva, kOpcionesNuevas);
            } else if (c.guardado == Guardado::Cortado) {
                EXPECT_TRUE(GuardadoCortado(Ruta("P.sec"), kNueva, kOpcionesNuevas).Matado());
            }
        });
        const FicheroPlantilla::Par par = FicheroPlantilla::LeerPar(Ruta("P.sec"));
        EXPECT_TRUE(par.plantilla.Hay());
        EXPECT_TRUE(par.opciones.Hay());
        EXPECT_EQ(par.plantilla.datos, c.plantilla);
        EXPECT_EQ(par.opciones.datos, c.opciones);
        // After a stopped save the files under the names are the pair read.
        EXPECT_EQ(Fixturas::Leer(Ruta("P.sec")), c.plantilla);
        EXPECT_EQ(Fixturas::Leer(Ruta("P.opc")), c.opciones);
    }
}

// Files that are not there or cannot be read are said in the pair, not raised: the use
// decides what it tells the user.
TEST_F(ParPlantilla, WhatCannotBeReadIsSaidInThePair)
{
    using E = FicheroPlantilla::Leido::Estado;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("C.sec")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("D.opc")));
    Poner("D.sec", kVieja);
    Poner("E.opc", kOpcionesViejas);
    const struct {
        const char *plantilla;
        E estadoPlantilla;
        E estadoOpciones;
    } casos[] = {
        {"D.sec", E::Leido, E::NoRegular},
        {"C.sec", E::NoRegular, E::NoExiste},
        {"E.sec", E::NoExiste, E::Leido},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.plantilla);
        const FicheroPlantilla::Par par = FicheroPlantilla::LeerPar(Ruta(c.plantilla));
        EXPECT_EQ(par.plantilla.estado, c.estadoPlantilla);
        EXPECT_EQ(par.opciones.estado, c.estadoOpciones);
    }
}

// The import reads the amount at 13: the old pair as eight digits with two implied
// decimals, the new one as nine characters with a decimal comma; the new options beside
// the old template would read "000123,4", 123,40. A save of the new pair right after the
// import has read the template gives it the new pair whole.
class ParSecuencial : public PruebaSecuencial {
protected:
    void TearDown() override
    {
        FicheroPlantilla::FijarTrasLeer({});
        PruebaSecuencial::TearDown();
    }
};

TEST_F(ParSecuencial, ASaveEndedAfterTheTemplateWasReadGivesTheImportTheNewPair)
{
    Plantilla(kPlantillaTres);
    Opciones(Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    QStringList lineas = kPlantillaTres;
    lineas.last() = QStringLiteral("Importe=13,9,NUMERICO,[3-Ordenes].Importe");
    const QByteArray nueva = Texto(lineas);
    const QByteArray nuevas =
        Fixturas::Leer(mOpciones).replace("Separador Decimal =  \r\n", "Separador Decimal = ,\r\n");
    bool guardada = false;
    FicheroPlantilla::FijarTrasLeer([&](const QString &ruta) {
        if (ruta == mPlantilla && !guardada) {
            guardada = true;
            FicheroPlantilla::Guardar(mPlantilla, nueva, nuevas);
        }
    });
    Importar({"02TRRem1", "03Uno       000123,45"});
    EXPECT_TRUE(guardada);
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento fin Uno 12345"}));
    EXPECT_EQ(Importes(), QStringList{"12345"});
}

// Options that are not there leave every option empty, silently; options that are no
// file are said as before, and the import goes on without them.
TEST_F(ParSecuencial, OptionsThatCannotBeReadAreSaidAsBefore)
{
    Plantilla(kPlantillaTres);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta.opc")));
    const QString dicho = QStringLiteral("Lirvane|Error de acceso a la ruta o el archivo");
    const struct {
        const char *opciones;
        bool dicho;
    } casos[] = {
        {"no-esta.opc", false},
        {"carpeta.opc", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.opciones);
        Dobles::Dialogos().Limpiar();
        mOpciones = dir.filePath(QString::fromLatin1(c.opciones));
        Importar({"02TRRem1", "03Uno       00012345"});
        EXPECT_EQ(Mensajes().contains(dicho), c.dicho) << Mensajes().join(u'\n').toStdString();
        EXPECT_EQ(fin, cImportSecuencial::Fin::Completa);
    }
}

} // namespace
