// A template whose save a stop cut between the renames of its options and of the
// template itself, then imported: the run first finishes that save, so it reads the
// options beside the template they were saved with; a save that cannot be finished
// stops the run before it stores anything, and the pair waits for a later use.
#include "CancelarEspera.h"
#include "ComunSecuencial.h"
#include "GuardadoCortado.h"

#include "platform/Ficheros.h"
#include "seqimport/FicheroPlantilla.h"
#include "support/Pausa.h"

#include <cerrno>
#include <optional>

namespace {

// The old pair reads the amount at 13 as eight digits with two implied decimals; the new
// one as nine characters with a decimal comma. The new options beside the old template
// would read "000123,4" of the line below, 123,40.
const QStringList kDatos = {"02TRRem1", "03Uno       000123,45"};

class GuardadoCortadoSecuencial : public PruebaSecuencial {
protected:
    void SetUp() override
    {
        PruebaSecuencial::SetUp();
        Plantilla(kPlantillaTres);
        Opciones(Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
        vieja = Fixturas::Leer(mPlantilla);
        viejas = Fixturas::Leer(mOpciones);
        QStringList lineas = kPlantillaTres;
        lineas.last() = QStringLiteral("Importe=13,9,NUMERICO,[3-Ordenes].Importe");
        nueva = Texto(lineas);
        nuevas = QByteArray(viejas).replace("Separador Decimal =  \r\n", "Separador Decimal = ,\r\n");
        ASSERT_NE(nuevas, viejas);

        const Matar::Final final = GuardadoCortado(mPlantilla, nueva, nuevas);
        ASSERT_TRUE(final.Matado()) << final.estado;
        // The stop parted the options from their template.
        ASSERT_EQ(Fixturas::Leer(mPlantilla), vieja);
        ASSERT_EQ(Fixturas::Leer(mOpciones), nuevas);
    }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        PruebaSecuencial::TearDown();
    }

    QByteArray vieja, viejas, nueva, nuevas;
};

TEST_F(GuardadoCortadoSecuencial, TheImportFinishesTheSaveAndReadsTheOptionsSavedWithTheTemplate)
{
    Importar(kDatos);
    EXPECT_EQ(tuberia.llamadas, (QStringList{"Remesa 2 Rem1 tipo 1", "Documento fin Uno 12345"}));
    EXPECT_EQ(Importes(), QStringList{"12345"});
    EXPECT_EQ(Fixturas::Leer(mPlantilla), nueva);
    EXPECT_EQ(Fixturas::Leer(mOpciones), nuevas);
    EXPECT_EQ(Fixturas::Leer(dir.filePath(QStringLiteral("p.bak"))), vieja);
}

// The template cannot take its name now (a folder it may not write to, say): the run
// says so, stores nothing, and leaves the pair for a use that can finish the save.
TEST_F(GuardadoCortadoSecuencial, ASaveThatCannotBeFinishedStopsTheImportBeforeItStoresAnything)
{
    Ficheros::FijarAveria([](Ficheros::Paso p) { return p == Ficheros::Paso::Renombrar ? EACCES : 0; });
    try {
        Importar(kDatos);
        ADD_FAILURE() << "imported";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.numero, 75);
        EXPECT_EQ(e.descripcion, QStringLiteral("La plantilla %1/p.sec y sus opciones %1/p.opc quedaron a medio "
                                                "guardar y no se pudo terminar de guardarlas: permiso denegado. No "
                                                "se usarán hasta que se pueda.")
                                     .arg(dir.path()));
    }
    EXPECT_TRUE(tuberia.llamadas.isEmpty());
    EXPECT_EQ(Contar("Remesas"), 0);
    EXPECT_EQ(Contar("Beneficiarios"), 0);
    EXPECT_EQ(Contar("Ordenes"), 0);
    EXPECT_EQ(Fixturas::Leer(mPlantilla), vieja);
    EXPECT_EQ(Fixturas::Leer(mOpciones), nuevas);

    Ficheros::FijarAveria({});
    Importar(kDatos);
    EXPECT_EQ(Importes(), QStringList{"12345"});
    EXPECT_EQ(Fixturas::Leer(mPlantilla), nueva);
}

// Another process saves the template again and is held between the options' rename and
// the template's: the run waits for it a bounded time, or until the user stops waiting in
// the dialog that shows after a moment, then refuses, stores nothing and leaves the pair
// to that save.
TEST_F(GuardadoCortadoSecuencial, ASaveInProgressElsewhereStopsTheImportWhenItDoesNotEndInTime)
{
    const struct {
        const char *nombre;
        std::chrono::milliseconds espera;
        bool cancelar; // Cancelar pressed in the wait's dialog
        const char *motivo;
    } casos[] = {
        {"the wait runs out", std::chrono::milliseconds(200), false, "no terminó a tiempo"},
        {"the user stops waiting", std::chrono::seconds(60), true, "se dejó de esperar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        Pausa::Hijo hijo([&](Pausa::Hijo &h) {
            // A save that a stop left is finished first (the template's rename), then this
            // save's record, backup, options and template.
            int renombres = 0;
            Ficheros::FijarAveria([&](Ficheros::Paso p) {
                if (p == Ficheros::Paso::Renombrar && ++renombres == 5)
                    h.Parar();
                return 0;
            });
            FicheroPlantilla::Guardar(mPlantilla, vieja, viejas);
        });
        ASSERT_TRUE(hijo.Parado());
        ASSERT_EQ(Fixturas::Leer(mOpciones), viejas);
        ASSERT_EQ(Fixturas::Leer(mPlantilla), nueva);
        FicheroPlantilla::FijarEsperaGuardado(c.espera);
        std::optional<CancelarEspera> cancelar;
        if (c.cancelar)
            cancelar.emplace();
        try {
            Importar(kDatos);
            ADD_FAILURE() << "imported";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 75);
            EXPECT_EQ(e.descripcion, QStringLiteral("La plantilla %1/p.sec se está guardando en otro proceso y %2. "
                                                    "No se ha usado; inténtelo de nuevo en unos momentos.")
                                         .arg(dir.path(), QString::fromUtf8(c.motivo)));
        }
        FicheroPlantilla::FijarEsperaGuardado(FicheroPlantilla::kEsperaGuardado);
        if (cancelar) {
            EXPECT_EQ(cancelar->texto,
                      QStringLiteral("Esperando a que termine de guardarse la plantilla %1 en otro proceso…")
                          .arg(mPlantilla));
        }
        EXPECT_FALSE(CancelarEspera::Abierto());
        EXPECT_TRUE(tuberia.llamadas.isEmpty());
        EXPECT_EQ(Contar("Remesas"), 0);
        EXPECT_EQ(Contar("Ordenes"), 0);
        hijo.Seguir();
        EXPECT_EQ(hijo.Final(), 0);
        EXPECT_EQ(Fixturas::Leer(mPlantilla), vieja);
        EXPECT_EQ(Fixturas::Leer(mOpciones), viejas);
        // The next row starts as this one did.
        ASSERT_TRUE(GuardadoCortado(mPlantilla, nueva, nuevas).Matado());
    }
}

} // namespace
