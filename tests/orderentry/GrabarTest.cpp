// Aceptar on the order entry window: a failing check is told with its focus, the two
// notices are shown and the order is saved all the same, the save of a new order leaves
// the window ready for the next one, a changed order closes, and a refused or failed
// save leaves nothing in the database and the window as it was.
#include "ComunDatosOrdenes.h"

#include "core/Textos.h"

namespace {

class Grabar : public VentanaConDatos {
protected:
    void SetUp() override
    {
        VentanaConDatos::SetUp();
        // Both limits are set as text after the base set-up; 12500 is reached exactly by the
        // 12.500,00 amount used further down.
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    }
    // A new beneficiary typed in full on a national transfer, with a national account.
    void TransferenciaNacional(const QString &codigo, const char *importe = "150,25") const
    {
        Caja("txtCodBen")->setText(codigo);
        Caja("txtNombre")->setText(QStringLiteral("Ana Pérez"));
        Caja("txtPlaza")->setText(QStringLiteral("Mayor 1"));
        for (const auto &[caja, texto] : {std::pair{"txtEntidad", "2100"}, std::pair{"txtOficina", "0418"},
                                          std::pair{"txtDC", "45"}, std::pair{"txtCuenta", "0200051332"}})
            Caja(caja)->setText(QString::fromLatin1(texto));
        // The account is marked with optSi, unlike the accounts stored with "2", which come back
        // with optNo.
        FijarOpcion("optSi");
        // Amounts are typed with a decimal comma.
        Caja("txtImporte")->setText(QString::fromLatin1(importe));
    }
    // Counts every order in the database, whatever its remittance.
    static qint64 Ordenes() { return Contar(QStringLiteral("SELECT count(*) FROM Ordenes")); }
};

TEST_F(Grabar, UnaOrdenNuevaDosVecesSonDosOrdenesYLaVentanaQuedaLista)
{
    const qint64 remesa = Remesa("1");
    // An order id of 0 opens the window on a new order in the given remittance.
    Abrir(1, 0, remesa);
    TransferenciaNacional(QStringLiteral("B1"));
    Pulsar("CmdxAceptar");
    // The messages shown are joined into the failure report so that an unexpected dialog is
    // visible.
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(u'|').toStdString();
    EXPECT_EQ(Ordenes(), 1);
    // Cleared for the next order of the same remittance.
    EXPECT_TRUE(w->isVisible());
    for (const char *n : {"txtCodBen", "txtNombre", "txtEntidad", "txtCuenta", "txtImporte"})
        EXPECT_EQ(Texto(n), QString()) << n;
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("ES"));
    EXPECT_EQ(Texto("lblCodOrden"), QStringLiteral("0"));
    EXPECT_EQ(Texto("lblCodBen"), QStringLiteral("0"));
    EXPECT_EQ(Texto("LblRemesa"), QString::number(remesa));
    EXPECT_TRUE(Marcada("optNo"));
    EXPECT_TRUE(Marcada("optOrdenante"));
    EXPECT_EQ(Foco(), QStringLiteral("txtCodBen"));
    EXPECT_FALSE(Cambios());
    // Typing a beneficiary code will again look it up afresh for the next order.
    EXPECT_TRUE(w->mblnMostrarSelBeneficiario);
    // Nothing to accept in an empty window: Aceptar waits for the next order's first edit.
    EXPECT_FALSE(Hijo<QWidget>("CmdxAceptar")->isEnabled());

    TransferenciaNacional(QStringLiteral("B2"), "20,00");
    Pulsar("CmdxAceptar");
    EXPECT_EQ(Ordenes(), 2);
    // Both saves went to the same remittance, each with Estado 1.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE IdRemesa = ? AND Estado = 1"), {remesa}), 2);
    // Amounts are stored in cents: 150,25 + 20,00 = 15025 + 2000 = 17025.
    EXPECT_EQ(Contar(QStringLiteral("SELECT sum(Importe) FROM Ordenes")), 17025);
    // Nothing asks when the window closes now.
    w->close();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(Grabar, UnaOrdenCambiadaSeCierraSinPreguntarYQuedaActiva)
{
    const qint64 remesa = Remesa("5");
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    // An existing order of 1000 cents for B1, opened below by its id.
    const qint64 orden = Orden(remesa, b, 1000, 2);
    Abrir(5, orden, remesa);
    ASSERT_EQ(Texto("txtNombre"), QStringLiteral("Ana"));
    Caja("txtImporte")->clear();
    // Typed key by key so the window registers the edit, checked by Cambios() before pressing.
    Teclear("txtImporte", QStringLiteral("12,34"));
    ASSERT_TRUE(Cambios());
    Pulsar("CmdxAceptar");
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(u'|').toStdString();
    // w is tested before use because the window may be gone once it closes.
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_EQ(Ordenes(), 1);
    EXPECT_EQ(Contar(QStringLiteral("SELECT Estado FROM Ordenes WHERE IdOrden = ?"), {orden}), 1);
    // 12,34 is stored as 1234 cents, replacing the 1000 it had.
    EXPECT_EQ(Contar(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {orden}), 1234);
}

TEST_F(Grabar, UnChequeQueRompeSuGrupoNoGuardaNada)
{
    const qint64 remesa = Remesa("5");
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    // The remittance already holds a 500-cent order for B1.
    Orden(remesa, b, 500);
    Abrir(5, 0, remesa);
    Caja("txtCodBen")->setText(QStringLiteral("B1"));
    Caja("txtNombre")->setText(QStringLiteral("Ana Cambiada"));
    for (const auto &[caja, texto] : {std::pair{"txtPlaza", "Mayor 1"}, std::pair{"txtCP", "28004"},
                                      std::pair{"txtProvincia", "Madrid"}, std::pair{"txtLocalidad", "Madrid"},
                                      std::pair{"txtImporte", "-5,00"}})
        Caja(caja)->setText(QString::fromLatin1(texto));
    // -5,00 against the existing 5,00 would bring B1's group to 0, which is refused.
    Pulsar("CmdxAceptar");
    ASSERT_EQ(Mensajes(), QStringList{LoadResString(11253)});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Documento de Pago"));
    EXPECT_EQ(Ordenes(), 1);
    // The changed name is not written either: the stored beneficiary keeps "Ana".
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Nombre FROM Beneficiarios")).toString(), QStringLiteral("Ana"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Ana Cambiada"));
    EXPECT_EQ(Texto("txtImporte"), QStringLiteral("-5,00"));
    // The window keeps everything typed, still marked as changed, so the user can correct it.
    EXPECT_TRUE(Cambios());

    // A negative amount that keeps the group above zero is saved.
    Dobles::Dialogos().Limpiar();
    // 5,00 - 4,99 leaves 0,01, above zero, so this one is saved.
    Caja("txtImporte")->setText(QStringLiteral("-4,99"));
    Pulsar("CmdxAceptar");
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(Ordenes(), 2);
}

TEST_F(Grabar, UnFalloTrasElBeneficiarioNoDejaNadaYSeDice)
{
    const qint64 remesa = Remesa("1");
    // A temporary trigger makes every insert into Ordenes fail, after the beneficiary and account
    // have been written.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON Ordenes BEGIN "
                                       "SELECT RAISE(ABORT, 'orden rechazada por la prueba'); END"),
                        false);
    Abrir(1, 0, remesa);
    TransferenciaNacional(QStringLiteral("B1"));
    Pulsar("CmdxAceptar");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.contains(QStringLiteral("orden rechazada por la prueba")));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10057));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    // All three tables are empty, so the beneficiary and account written before the failure were
    // undone with it.
    for (const char *tabla : {"Beneficiarios", "Cuentas_Beneficiario", "Ordenes"})
        EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))), 0) << tabla;
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Texto("txtCodBen"), QStringLiteral("B1"));
    EXPECT_TRUE(Cambios());
}

TEST_F(Grabar, UnaComprobacionFallidaSeDiceConElFocoEnSuCaja)
{
    Abrir(3); // special transfer
    Caja("txtCodBen")->setText(QStringLiteral("B1"));
    Caja("txtNombre")->setText(QStringLiteral("Eva"));
    Caja("txtCodPais")->setText(QStringLiteral("FR"));
    Caja("txtDescCuenta")->setText(kCuentaFR);
    Caja("txtDirSwift")->setText(QStringLiteral("BNPAFRPP"));
    // The amount is typed with a thousands dot and a decimal comma.
    Caja("txtImporte")->setText(QStringLiteral("20.000,00"));
    Caja("txtCodEstadistico")->setText(QStringLiteral("12.34.5"));
    // Focus starts in another box so that the move to the failing box is visible.
    Hijo<QWidget>("txtNombre")->setFocus();
    Pulsar("CmdxAceptar");
    ASSERT_EQ(Mensajes(), QStringList{QStringLiteral("El Código Estadístico no es correcto.")});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Documento de Pago"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    // The box is being edited: without its dots.
    EXPECT_EQ(Foco(), QStringLiteral("txtCodEstadistico"));
    // The code is typed with dots and checked as wrong, and the box is left holding only its
    // digits while it has focus.
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("12345"));
    EXPECT_EQ(Ordenes(), 0);
}

TEST_F(Grabar, UnaCajaOcultaDejaElFocoDondeEstaba)
{
    // Accounts without direct credit need a province, hidden on a cross-border transfer.
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Eva"));
    // Clears the province of every stored beneficiary.
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Provincia = NULL"), false);
    Cuenta(b, kCuenta2, QStringLiteral("ES"), QStringLiteral("2"));
    Abrir(2);
    Caja("txtCodBen")->setText(QStringLiteral("B1"));
    Caja("txtNombre")->setText(QStringLiteral("Eva"));
    Caja("txtPlaza")->setText(QStringLiteral("Mayor 1"));
    Caja("txtCP")->setText(QStringLiteral("75001"));
    Caja("txtImporte")->setText(QStringLiteral("10,00"));
    // Focus was on txtImporte before the press; after it, focus is on the pressed button, since
    // txtProvincia is hidden and cannot take it.
    Hijo<QWidget>("txtImporte")->setFocus();
    Pulsar("CmdxAceptar");
    // The message uses "\r" as its line break.
    EXPECT_EQ(Mensajes(), QStringList{QStringLiteral("El campo Provincia del Beneficiario no puede estar en blanco "
                                                     "porque\rtiene asignadas Cuentas sin Orden de Abono Directo.")});
    EXPECT_FALSE(Visible("txtProvincia"));
    EXPECT_EQ(Foco(), QStringLiteral("CmdxAceptar"));
}

TEST_F(Grabar, LosAvisosSeMuestranYLaOrdenSeGuarda)
{
    // Only office 0001 is on file, so the office 0002 typed below brings up the notice.
    Oficina("0001");
    const qint64 remesa = Remesa("1");
    Abrir(1, 0, remesa);
    TransferenciaNacional(QStringLiteral("B1"));
    // Overrides the account boxes that TransferenciaNacional filled.
    for (const auto &[caja, texto] : {std::pair{"txtEntidad", "0999"}, std::pair{"txtOficina", "0002"},
                                      std::pair{"txtDC", "16"}, std::pair{"txtCuenta", "1234567890"}})
        Caja(caja)->setText(QString::fromLatin1(texto));
    Pulsar("CmdxAceptar");
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("AVISO INFORMATIVO:\r\rLa oficina ( 0002 ) no se encuentra disponible en el\rlistado por "
                             "defecto de Oficinas Morlanca.\r\rEl proceso del programa continuará normalmente."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    EXPECT_EQ(Ordenes(), 1);
    // The account is stored as one IBAN: ES, check digits 73, then 0999, 0002, 16 and 1234567890.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Cuenta FROM Cuentas_Beneficiario")).toString(),
              QStringLiteral("ES7309990002161234567890"));

    // A cross-border transfer to an inactive SWIFT address.
    Dobles::Dialogos().Limpiar();
    const qint64 otra = Remesa("2");
    Abrir(2, 0, otra);
    Caja("txtCodBen")->setText(QStringLiteral("E1"));
    Caja("txtNombre")->setText(QStringLiteral("Eva"));
    Caja("txtCodPais")->setText(QStringLiteral("FR"));
    Caja("txtDescCuenta")->setText(kCuentaFR);
    Caja("txtDirSwift")->setText(QStringLiteral("BNPAFRP1"));
    // 12.500,00 equals the cross-border limit set in SetUp, and the order is still saved.
    Caja("txtImporte")->setText(QStringLiteral("12.500,00"));
    Pulsar("CmdxAceptar");
    ASSERT_EQ(Mensajes(), QStringList{QStringLiteral("La Dirección Swift introducida no está activa.")});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Lirvane"));
    // Counted in the second remittance only, apart from the order saved above.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE IdRemesa = ?"), {otra}), 1);
}

TEST_F(Grabar, AltADespuesDeTeclearElCodigoLoBuscaAntesDeComprobar)
{
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    const qint64 cuenta = Cuenta(b, kCuenta1);
    const qint64 remesa = Remesa("1");
    Abrir(1, 0, remesa);
    Caja("txtImporte")->setText(QStringLiteral("30,00"));
    // The code is typed but focus never leaves its box, so no look-up has run yet.
    Teclear("txtCodBen", QStringLiteral("b1"));
    ASSERT_EQ(Foco(), QStringLiteral("txtCodBen"));
    // Sent to the window so that the Alt+A shortcut of the Aceptar button is handled.
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::AltModifier);
    QTest::qWait(300); // the button's animated click
    EXPECT_TRUE(Mensajes().isEmpty()) << Mensajes().join(u'|').toStdString();
    ASSERT_EQ(Ordenes(), 1);
    // The order uses the stored account's id, so the typed code was looked up before the checks
    // ran.
    EXPECT_EQ(Contar(QStringLiteral("SELECT IdCuenta FROM Ordenes")), cuenta);
    // One beneficiary row: the stored B1 was reused, not saved again as a new one.
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Beneficiarios")), 1);
}

} // namespace
