// The sequential import from the main window's menu, on an installed environment with
// its own database: Archivo › Importación secuencial runs a file through a template and
// the main window shows the remittance; Elaborar Plantilla opens the editor.
#include "Fixturas.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/Instalado.h"

#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/Subsistemas.h"
#include "mainwindow/frmKesmo.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/frmCrearPlantilla.h"
#include "seqimport/frmImportar.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

class MenuSecuencial : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        OpcionesTrabajo::FijarCarpeta(dir.path());
        Subsistemas::RegistrarImportacionSecuencial();
    }
    void TearDown() override
    {
        for (const char *n : {FabricasVentanas::kFrmImportar, FabricasVentanas::kFrmCrearPlantilla})
            FabricasVentanas::Registrar(QString::fromLatin1(n), nullptr);
        Ventanas::Descargar<frmImportar>();
        Ventanas::Descargar<frmCrearPlantilla>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpcionesTrabajo::FijarCarpeta(QString());
        PruebaInstalada::TearDown();
    }
    QString Poner(const char *nombre, const QByteArray &datos) const
    {
        return Fixturas::Escribir(dir.path(), QString::fromLatin1(nombre), datos);
    }
    static qint64 Contar(const char *tabla)
    {
        return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla)).toLongLong();
    }
    // The node of the main window's tree with that key, or nullptr.
    QTreeWidgetItem *NodoArbol(const QString &clave) const
    {
        for (QTreeWidgetItemIterator it(principal->tvwDatos()); *it; ++it)
            if (NodosArbol::Clave(*it) == clave)
                return *it;
        return nullptr;
    }

    frmKesmo *principal = nullptr;
};

TEST_F(MenuSecuencial, ElaborarPlantillaOpensTheEditor)
{
    bool abierta = false;
    EsperaVentana espera(QStringLiteral("frmCrearPlantilla"), [&](QWidget *w) {
        abierta = w->isModal() && w->windowTitle() == u"Definir Plantilla de Importación Secuencial";
        w->close();
    });
    principal->Accion(QStringLiteral("mnuArchivo_Plantilla"))->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

} // namespace
