// The main window reaches the import window once the subsystem is registered: both
// menu commands and the tool bar's IMPORTAR open it modally, in its mode, instead of the
// "not available" notice.
#include "core/Ventanas.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/Subsistemas.h"
#include "mainwindow/frmKesmo.h"
#include "bankimport/EleccionRemesa.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/Instalado.h"

#include <QAction>
#include <QDialog>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

class RegistroImportacion : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // The subsystem is registered before the main window is built. The recorded dialogs are
        // cleared after it opens, so only what the commands themselves show is counted.
        Subsistemas::RegistrarImportacionBanco();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        Dobles::Reiniciar();
    }
    void TearDown() override
    {
        // Removing the factory and emptying EleccionRemesa leave the next test without the import
        // window.
        FabricasVentanas::Registrar(QString::fromLatin1(FabricasVentanas::kFrmImportacion), nullptr);
        EleccionRemesa::Instalar({});
        PruebaInstalada::TearDown();
    }
    frmKesmo *principal = nullptr;
};

TEST_F(RegistroImportacion, LosDosMenusYElBotonAbrenLaVentanaEnSuModo)
{
    const struct {
        const char *nombre;
        // Each case fires one command and gives the optImportacion Index it should leave checked.
        std::function<void()> orden;
        int modo;
    } casos[] = {
        {"mnuArchivo_Importar_CSB", [this] { principal->Accion(QStringLiteral("mnuArchivo_Importar_CSB"))->trigger(); }, 0},
        {"mnuArchivo_Importar_BeneCSB",
         [this] { principal->Accion(QStringLiteral("mnuArchivo_Importar_BeneCSB"))->trigger(); }, 1},
        {"IMPORTAR", [this] { principal->Boton(QStringLiteral("IMPORTAR"))->trigger(); }, 0},
    };
    for (const auto &c : casos) {
        bool modal = false;
        int modo = -1;
        bool remesaVisible = false;
        {
            // The callback reads the window's state and then closes it. If no optImportacion
            // button is checked, mode stays -1.
            EsperaVentana espera(QStringLiteral("FrmImportacion"), [&](QWidget *w) {
                modal = w->isModal();
                for (QRadioButton *o : w->findChildren<QRadioButton *>(QStringLiteral("optImportacion")))
                    if (o->isChecked())
                        modo = o->property("Index").toInt();
                remesaVisible = w->findChild<QWidget *>(QStringLiteral("FraRemesa"))->isVisible();
                static_cast<QDialog *>(w)->close();
            });
            c.orden();
        }
        EXPECT_TRUE(modal) << c.nombre;
        EXPECT_EQ(modo, c.modo) << c.nombre;
        // FraRemesa is expected to be shown only in mode 0, the mode of Importar_CSB and IMPORTAR.
        EXPECT_EQ(remesaVisible, c.modo == 0) << c.nombre;
        // Neither the notice nor the filter's message: the installation has its filter.
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.nombre;
        // After closing, Ventanas must no longer hold the window, so no import window is left over
        // between cases.
        EXPECT_EQ(Ventanas::Buscar("FrmImportacion"), nullptr) << c.nombre;
    }
}

} // namespace
