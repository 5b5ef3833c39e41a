// The four sets of available commands, and how the main window applies them to its menus
// and toolbar.
#include "core/Ventanas.h"
#include "mainwindow/ComandosDisponibles.h"
#include "mainwindow/frmKesmo.h"
#include "support/Instalado.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

using C = ComandosDisponibles;

// The comparison in HoldTheirFlags checks every flag of the set, so any flag left out of esperado
// is compared at its default value.
struct CasoConjunto {
    const char *nombre;
    C conjunto;
    C esperado;
};

// Import, the two maintenance windows, the euro calculator, help, change of user and exit
// are on in every set.
const CasoConjunto kConjuntos[] = {
    {"A_NadaSeleccionado", C::NadaSeleccionado(),
     {.blnImportar = true, .blnBeneficiarios = true, .blnOrdenantes = true, .blnEurocalc = true, .blnAyuda = true,
      .blnUsuario = true, .blnSalir = true}},
    {"B_ListaVacia", C::ListaVacia(),
     {.blnImportar = true, .blnAlta = true, .blnBeneficiarios = true, .blnOrdenantes = true, .blnEurocalc = true,
      .blnAyuda = true, .blnUsuario = true, .blnSalir = true}},
    {"C_RemesasSinHistorico", C::RemesasConFilas(false),
     {.blnExportar = true, .blnImportar = true, .blnAlta = true, .blnBaja = true, .blnModificacion = true,
      .blnCambiamoneda = true, .blnBeneficiarios = true, .blnOrdenantes = true, .blnInformes = true,
      .blnEurocalc = true, .blnBuscar = true, .blnAyuda = true, .blnUsuario = true, .blnSalir = true}},
    {"C_RemesaConHistorico", C::RemesasConFilas(true),
     {.blnExportar = true, .blnImportar = true, .blnAlta = true, .blnBaja = true, .blnModificacion = true,
      .blnCambiamoneda = true, .blnBeneficiarios = true, .blnOrdenantes = true, .blnInformes = true,
      .blnEurocalc = true, .blnHistoricos = true, .blnBuscar = true, .blnAyuda = true, .blnUsuario = true,
      .blnSalir = true}},
    {"D_OrdenesConFilas", C::OrdenesConFilas(),
     {.blnExportar = true, .blnImportar = true, .blnAlta = true, .blnBaja = true, .blnModificacion = true,
      .blnModifMasiva = true, .blnBeneficiarios = true, .blnOrdenantes = true, .blnMarcar = true,
      .blnDesmarcar = true, .blnInformes = true, .blnEurocalc = true, .blnBuscar = true, .blnAyuda = true,
      .blnUsuario = true, .blnSalir = true}},
};

class Conjuntos : public ::testing::TestWithParam<CasoConjunto> {};

// The whole set is compared at once, so a flag that is on but not expected fails the case just as
// a missing one does.
TEST_P(Conjuntos, HoldTheirFlags) { EXPECT_TRUE(GetParam().conjunto == GetParam().esperado); }

INSTANTIATE_TEST_SUITE_P(Sets, Conjuntos, ::testing::ValuesIn(kConjuntos),
                         [](const auto &i) { return std::string(i.param.nombre); });

// Each flag reaches its menu items and its toolbar position.
class Aplicar : public PruebaInstalada, public ::testing::WithParamInterface<CasoConjunto> {
protected:
    // The base fixture's setup runs first, and the main window is opened only after it.
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        // A null window is a fatal failure in SetUp, so GoogleTest skips the test body instead of
        // dereferencing it.
        ASSERT_NE(principal, nullptr);
    }
    frmKesmo *principal = nullptr;
};

TEST_P(Aplicar, EnablesTheMenuItemsAndToolbarPositionsOfTheSet)
{
    // Only NadaSeleccionado has blnAlta off, so that set is preceded by OrdenesConFilas and every
    // other set by NadaSeleccionado.
    const C &c = GetParam().conjunto;
    // From the opposite state, so that every flag has to be written.
    principal->CargaDisponibles(c.blnAlta ? C::NadaSeleccionado() : C::OrdenesConFilas());
    principal->CargaDisponibles(c);
    // Each entry names a menu action and its toolbar button, or nullptr when the menu item has no
    // button. Import and search each drive two menu items with one flag.
    const struct {
        const char *menu;
        const char *boton;
        bool bandera;
    } destinos[] = {
        {"mnuArchivo_Generar_Fich_Envio", "EXPORTAR", c.blnExportar},
        {"mnuArchivo_Importar_CSB", "IMPORTAR", c.blnImportar},
        {"mnuArchivo_Importar_BeneCSB", nullptr, c.blnImportar},
        {"mnuEdicion_Alta", "NUEVO", c.blnAlta},
        {"mnuEdicion_Baja", "BORRAR", c.blnBaja},
        {"mnuEdicion_Modificacion", "EDITAR", c.blnModificacion},
        {"mnuEdicion_ModiMasivas", "EDITAR_M", c.blnModifMasiva},
        {"mnuHerram_Mante_Beneficiarios", "BENEFICIARIOS", c.blnBeneficiarios},
        {"mnuHerram_Mante_Ordenantes", "ORDENANTES", c.blnOrdenantes},
        {"mnuEdicion_Activar", "ON", c.blnMarcar},
        {"mnuEdicion_Desactivar", "OFF", c.blnDesmarcar},
        {"mnuHerram_Informes", "INFORMES", c.blnInformes},
        {"mnuHerram_Historicos", "HISTORICOS", c.blnHistoricos},
        {"mnuEdicion_Buscar", "BUSCAR", c.blnBuscar},
        {"mnuEdicion_BuscarSig", nullptr, c.blnBuscar},
        {"mnuAyuda_Ayuda", "AYUDA", c.blnAyuda},
        {"mnuArchivo_Cambio_Usuario", "USUARIO", c.blnUsuario},
        {"mnuArchivo_Salir", "SALIR", c.blnSalir},
    };
    // Both the menu action and, where one exists, the toolbar button must match the set's flag.
    for (const auto &d : destinos) {
        EXPECT_EQ(principal->Accion(QString::fromLatin1(d.menu))->isEnabled(), d.bandera) << d.menu;
        if (d.boton) {
            EXPECT_EQ(principal->Boton(QString::fromLatin1(d.boton))->isEnabled(), d.bandera) << d.boton;
        }
    }
    // The currency change, the euro calculator and their positions are never shown.
    for (const char *m : {"mnu_Cambio_Moneda", "mnuHerram_Eurocalc"})
        EXPECT_FALSE(principal->Accion(QString::fromLatin1(m))->isVisible()) << m;
    // Visibility is checked regardless of the flags: blnEurocalc is on in every set and
    // blnCambiamoneda in the C sets, yet the test expects both to stay hidden.
    for (const char *b : {"CAMBIO_MONEDA", "EUROCALCULADORA"})
        EXPECT_FALSE(principal->Boton(QString::fromLatin1(b))->isVisible()) << b;
}

// The same five sets are reused with the main window, so each set is checked both as flags and as
// applied to the menus and toolbar.
INSTANTIATE_TEST_SUITE_P(Principal, Aplicar, ::testing::ValuesIn(kConjuntos),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
