// Screenshots of the existing-remittance question and of the payment viewer filled by
// the preview, for a person to look at (written only when LIRVANE_CAPTURAS names a
// folder).
#include "ComunVentanaImportacion.h"

#include "support/Capturas.h"

#include "bankimport/FrmElecRemImport.h"
#include "export/CExportImport.h"
#include "remittances/FrmDetalleHistorico.h"
#include "support/LocaleEspanol.h"

#include <QTreeWidget>

namespace {

// Fixture with nothing added. Opening the window, the text boxes and the button presses all come
// from PruebaVentanaImportacion.
class CapturasImportacion : public PruebaVentanaImportacion {};

TEST_F(CapturasImportacion, EleccionDeRemesa)
{
    // Starts as "-" so the check can tell an empty answer from a value that was never assigned.
    QString respuesta = QStringLiteral("-");
    {
        // The handler saves the dialog and closes it. The test then expects Preguntar to return an
        // empty string, meaning closing gives no remittance.
        EsperaVentana espera(QStringLiteral("FrmElecRemImport"), [](QWidget *v) {
            Capturas::Guardar(v, "eleccion_remesa");
            v->close();
        });
        respuesta = FrmElecRemImport::Preguntar(QStringLiteral("Pagos de proveedores de junio de 2008 (segunda)"));
    }
    EXPECT_EQ(respuesta, QString());
}

TEST_F(CapturasImportacion, VisorDeUnFicheroDeLaExportacion)
{
    LocaleEspanol locale;
    QFile golden(QStringLiteral(QT_TESTCASE_SOURCEDIR "/export/golden/tipo1.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    const QString ruta = Existente(QStringLiteral("ACME SA_250608.txt"), golden.readAll());
    Abrir(0);
    Caja("TxtFichero")->setText(ruta);
    Caja("txtRemesa")->setText(QStringLiteral("Junio"));
    // Stays -1 if the viewer never appears, which fails the check against 1.
    int filas = -1;
    {
        EsperaVentana espera(QStringLiteral("FrmDetalleHistorico"), [&](QWidget *v) {
            filas = Hijo<QTreeWidget>(v, "trwRemesas")->topLevelItemCount();
            Capturas::Guardar(v, "visor_pagos");
        });
        // The preview of the one-payment golden file must open the viewer with a single row.
        Pulsar("cmdPreview");
    }
    EXPECT_EQ(filas, 1);
}

} // namespace
