// How the chooser and a filled order look: every text whole. With LIRVANE_CAPTURAS set
// to a folder, the window is also saved there as a picture to be looked at.
#include "ComunDatosOrdenes.h"

#include "support/TextosEnteros.h"

#include <QDir>
#include <QPixmap>

namespace {

// Adds Capturar to the data fixture; the beneficiaries, accounts and window helpers come from
// VentanaConDatos.
class Aspecto : public VentanaConDatos {
protected:
    // Fails if any text is cut. Only when LIRVANE_CAPTURAS names a folder does it also save w's
    // rendering there as nombre.png, and a failed save fails the test.
    void Capturar(const char *nombre) const
    {
        // Runs pending events first so the layout and text changes from earlier steps are applied
        // before anything is measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(TextosCortados(w).join(u'\n').toStdString(), "") << nombre;
        // An unset or empty variable writes no file, so normal runs only do the cut-text check.
        const QString carpeta = qEnvironmentVariable("LIRVANE_CAPTURAS");
        if (!carpeta.isEmpty()) {
            const QString fichero = QDir(carpeta).filePath(QString::fromLatin1(nombre) + QStringLiteral(".png"));
            EXPECT_TRUE(w->grab().save(fichero));
        }
    }
};

TEST_F(Aspecto, ElegidorConCuentasYSinEllas)
{
    // Two beneficiaries: the first with two accounts, the second with none.
    const qint64 ana = Beneficiario(QStringLiteral("B12345678"), QStringLiteral("ANA PÉREZ GARCÍA"),
                                    QStringLiteral("ES"), QStringLiteral("Calle Mayor 1, 3º izquierda"));
    Cuenta(ana, kCuenta1);
    Cuenta(ana, kCuenta2);
    Beneficiario(QStringLiteral("A87654321"), QStringLiteral("MUEBLES DEL NORTE SL"), QStringLiteral("ES"),
                 QStringLiteral("Polígono Industrial Las Arenas, nave 7"));
    Abrir(1);
    // The code of the beneficiary with accounts is typed before the chooser opens; the account
    // grid must then be visible with exactly those two accounts as rows.
    Caja("txtCodBen")->setText(QStringLiteral("B12345678"));
    Pulsar("cmdSelBeneficiario");
    ASSERT_TRUE(Visible("sprCuentas"));
    ASSERT_EQ(Rejilla("sprCuentas")->MaxRows(), 2);
    Capturar("eleccion-pantalla1");

    // Product type 5 opens a screen whose chooser has no accounts part, so Frame9 must stay
    // hidden.
    Abrir(5);
    Pulsar("cmdSelBeneficiario");
    ASSERT_FALSE(Visible("Frame9"));
    Capturar("eleccion-pantalla2");
}

// Names and addresses as long as their fields are read whole in the chooser's list (it
// scrolls sideways).
TEST_F(Aspecto, ElegidorConNombresYDomiciliosLargos)
{
    // 36 'W' and 72 'M' characters, wide letters filling the name and address; DatosCortados must
    // report no cell cut in the beneficiary grid.
    const qint64 largo = Beneficiario(QStringLiteral("B12345678"), QString(36, u'W'), QStringLiteral("ES"),
                                      QString(72, u'M'));
    Cuenta(largo, kCuenta1);
    Abrir(1);
    Pulsar("cmdSelBeneficiario");
    ASSERT_TRUE(Visible("sprBeneficiarios"));
    EXPECT_EQ(DatosCortados(Rejilla("sprBeneficiarios")), QStringList());
    Capturar("eleccion-largos");
}

TEST_F(Aspecto, TransferenciaEspecialRellena)
{
    // Product type 3 brings the statistical fields, which are filled here along with the
    // beneficiary, account and amount.
    Abrir(3);
    Caja("txtCodBen")->setText(QStringLiteral("X1234567"));
    Caja("txtNombre")->setText(QStringLiteral("SOCIÉTÉ GÉNÉRALE DES EAUX"));
    Caja("txtPlaza")->setText(QStringLiteral("12 Rue de Rivoli"));
    Caja("txtCP")->setText(QStringLiteral("75001"));
    Caja("txtLocalidad")->setText(QStringLiteral("Paris"));
    Caja("txtEmail")->setText(QStringLiteral("compta@eaux.example.fr"));
    Caja("txtCodPais")->setText(QStringLiteral("FR"));
    Caja("txtDescCuenta")->setText(kCuentaFR);
    Caja("txtDirSwift")->setText(QStringLiteral("BNPAFRPPXXX"));
    Caja("txtImporte")->setText(QStringLiteral("25.000,00"));
    Caja("txtCodEstadistico")->setText(QStringLiteral("12.34.56"));
    Caja("txtPaisIE")->setText(QStringLiteral("FR"));
    // These two boxes take their text through setPlainText, as text edits rather than line edits.
    static_cast<QTextEdit *>(Hijo<QWidget>("txtConceptoIE"))->setPlainText(QStringLiteral("Servicios de agua"));
    static_cast<QTextEdit *>(Hijo<QWidget>("txtObservaciones"))->setPlainText(QStringLiteral("Factura 2024/118"));
    Capturar("transferencia-especial");
}

} // namespace
