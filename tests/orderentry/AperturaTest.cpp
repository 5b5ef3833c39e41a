// Opening the order entry window for each product type, a new order's state, loading a
// stored order, the closing question and the date pickers' format and marking.
#include "ComunVentanaOrdenes.h"

#include "core/Configuracion.h"
#include "core/Controles.h"
#include "support/Acciones.h"

namespace {

// Fixture for opening the window: it adds a builder for one stored order and a check on whether
// the window is still registered.
class Apertura : public VentanaOrdenes {
protected:
    // A stored national transfer: its beneficiary, its national account and the order.
    qint64 OrdenGuardada(const QString &tipo = QStringLiteral("1"))
    {
        // Each insert is followed by `UltimoId()` so the next row can point at the one just
        // written. The remittance's product type is bound from `tipo`, which defaults to "1".
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES ('R', '2024-03-01', ?)"),
                            false, {tipo});
        const qint64 remesa = gConexion().UltimoId();
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Provincia,"
                                           " Localidad, Pais) VALUES ('B1', 'ANA PEREZ', 'Mayor 1', '28004', 'Madrid',"
                                           " 'Madrid', 'ES')"));
        const qint64 ana = gConexion().UltimoId();
        // The account belongs to the beneficiary through its id. The loading test expects `optSi`
        // checked for this row, whose `AbonoDirecto` is '1'.
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais)"
                                           " VALUES (?, 'ES9121000418450200051332', '', '1', 'ES')"),
                            false, {ana});
        const qint64 cuenta = gConexion().UltimoId();
        // `Importe` is in cents, so 123450 must show as 1.234,50 once loaded. For `Gastos` '2` the
        // loading test expects `optBeneficiario` checked.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Gastos,"
                                           " Referencia12, Estado) VALUES (?, ?, ?, 123450, '2', 'REF1', 1)"),
                            false, {remesa, ana, cuenta});
        // The order's id, for `Abrir` to load.
        return gConexion().UltimoId();
    }
    // Looks the window up by class name. Tests call it after closing, to tell a window that was
    // unloaded from one that is only hidden.
    static bool Cargada() { return Ventanas::Buscar("FrmMantenimientoOrdenes") != nullptr; }
};

TEST_F(Apertura, CadaProductoSuPestanaSuPantallaYSuEstadoDeOrdenNueva)
{
    // One row per product type: the first tab's title, the expected `mintPantalla`, `mstrTransNom`
    // and `lblTipoCuenta`. Types 1 and 4 share screen 1 and differ only by "T" against "N". Types
    // 2 and 3 start with NOUE.
    const struct {
        int tipo;
        const char *pestana;
        int pantalla;
        const char *transNom;
        const char *tipoCuenta;
    } casos[] = {
        {1, "Transferencia Nacional", 1, "T", ""},       {2, "Transferencia Transfronteriza", 4, "", "NOUE"},
        {3, "Transferencia Especial", 6, "", "NOUE"},    {4, "Nómina Nacional", 1, "N", ""},
        {5, "Cheque Nacional", 2, "", ""},               {6, "Cheque Transfronterizo", 5, "", ""},
        {7, "Cheque Especial", 7, "", ""},               {8, "Pagaré Nacional", 3, "", ""},
    };
    for (const auto &c : casos) {
        // Tags any failure with its product type. `Abrir` unloads the previous window, so each
        // case starts from a fresh one.
        SCOPED_TRACE(c.tipo);
        Abrir(c.tipo);
        const Controles controles(w);
        EXPECT_EQ(Hijo<QTabWidget>("TabStrip1")->tabText(0), QString::fromUtf8(c.pestana));
        EXPECT_EQ(controles.Miembro("mintPantalla").toInt(), c.pantalla);
        EXPECT_EQ(controles.Miembro("mstrTransNom").toString(), QString::fromLatin1(c.transNom));
        EXPECT_EQ(controles.Miembro("mintTipoPantalla").toInt(), c.tipo);
        // A new order has code 0. The remittance label shows the `IdRemesa` that `Abrir` passes by
        // default, 7.
        EXPECT_EQ(Texto("lblCodOrden"), QStringLiteral("0"));
        EXPECT_EQ(Texto("LblRemesa"), QStringLiteral("7"));
        EXPECT_EQ(Texto("lblTipoCuenta"), QString::fromLatin1(c.tipoCuenta));
        // Both pickers start on the clock fixed in `SetUp`: 20 May 2024.
        EXPECT_EQ(Hijo<DTPicker>("dtpFechaPago")->date(), QDate(2024, 5, 20));
        EXPECT_EQ(Hijo<DTPicker>("dtpFechaVtoFactura")->date(), QDate(2024, 5, 20));
        // A fresh window has nothing to save: the writes made while opening neither enable Aceptar
        // nor set the change flag.
        EXPECT_FALSE(Aceptar());
        EXPECT_FALSE(Cambios());
        EXPECT_FALSE(w->property("mblnCargando").toBool());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Documento de Pago"));
        // Opening shows no message box for any product.
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    }
}

TEST_F(Apertura, UnaOrdenGuardadaSeCargaYSeCierraSinPreguntar)
{
    // The stored national transfer with type "1", opened as product 1.
    Abrir(1, OrdenGuardada());
    EXPECT_EQ(Texto("txtCodBen"), QStringLiteral("B1"));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("ANA PEREZ"));
    // The stored 24-character account is split into its parts: entity 2100, account number
    // 0200051332, and the first four characters ES91 as the IBAN head.
    EXPECT_EQ(Texto("txtEntidad"), QStringLiteral("2100"));
    EXPECT_EQ(Texto("txtCuenta"), QStringLiteral("0200051332"));
    EXPECT_EQ(Texto("lblIBAN"), QStringLiteral("ES91"));
    EXPECT_TRUE(Marcada("optSi"));
    EXPECT_TRUE(Marcada("optBeneficiario"));
    // 123450 cents appear as 1.234,50 under the Spanish settings.
    EXPECT_EQ(Texto("txtImporte"), QStringLiteral("1.234,50"));
    EXPECT_EQ(Texto("txtReferencia12"), QStringLiteral("REF1"));
    // The load's own writes are no changes.
    EXPECT_FALSE(Cambios());
    EXPECT_FALSE(Aceptar());

    // With no changes, closing asks nothing. The window is not only hidden but also removed from
    // the registry.
    w->close();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Cargada()) << "closing unloads the window";
}

TEST_F(Apertura, UnaEspecialGuardadaConCuentaDeLaUE)
{
    // This beneficiary has only a CIF, a name and the country FR.
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Pais) VALUES ('F1', 'JEAN', 'FR')"));
    const qint64 jean = gConexion().UltimoId();
    gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais)"
                                       " VALUES (?, 'FR7630006000011234567890189', 'BNPAFRPP', '', 'FR')"),
                        false, {jean});
    const qint64 cuenta = gConexion().UltimoId();
    // The order points at remittance 7 directly. 5000000 cents must show as 50.000,00.
    // `CodigoEstadistico` '123456' must show as 12.34.56. `PaisMercancia` FR is named through the
    // `Paises` rows from `SetUp`.
    gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Gastos, IndicadorEstado,"
                                       " CodigoEstadistico, PaisMercancia, Estado) VALUES (7, ?, ?, 5000000, '3', '01', '123456',"
                                       " 'FR', 1)"),
                        false, {jean, cuenta});
    Abrir(3, gConexion().UltimoId());
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("FR"));
    EXPECT_EQ(Texto("lblDescPaisBeneficiario"), QStringLiteral("Francia"));
    // FR has `UE` -1 in `Paises`, so the section takes the IBAN layout: the entity label reads
    // IBAN and the whole stored account goes into the single `txtDescCuenta`.
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("UE"));
    EXPECT_EQ(Texto("lblEntidad"), QStringLiteral("IBAN"));
    EXPECT_TRUE(Visible("txtDescCuenta"));
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("FR7630006000011234567890189"));
    EXPECT_EQ(Texto("txtDirSwift"), QStringLiteral("BNPAFRPP"));
    EXPECT_EQ(Texto("txtImporte"), QStringLiteral("50.000,00"));
    EXPECT_TRUE(Marcada("optComxOrdeBene"));
    // With this stored row the goods option is on and the no-goods option is off.
    EXPECT_TRUE(Marcada("optMercancias"));
    EXPECT_FALSE(Marcada("optNoMercancias"));
    EXPECT_EQ(Texto("txtCodEstadistico"), QStringLiteral("12.34.56"));
    EXPECT_EQ(Texto("lblDescPaisIE"), QStringLiteral("Francia"));
    EXPECT_FALSE(Cambios());
    EXPECT_FALSE(Aceptar());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(Apertura, UnCambioYEscPreguntanNoLoDejaSiCierraSinGrabar)
{
    Abrir(1, OrdenGuardada());
    // One letter is appended to the loaded name, giving ANA PEREZX. That alone sets the change
    // flag and enables Aceptar.
    Teclear("txtNombre", QStringLiteral("X"));
    ASSERT_TRUE(Cambios());
    ASSERT_TRUE(Aceptar());

    // The dialog double answers from a queue, so the answer is queued before the key that asks.
    // "No" keeps the window open.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    PulsarTecla(w, Qt::Key_Escape);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &pregunta = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(pregunta.texto, QStringLiteral("Los datos han cambiado. ¿Desea salir sin grabar?"));
    EXPECT_EQ(pregunta.titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(pregunta.botones, Dlg::Botones::SiNo);
    EXPECT_EQ(pregunta.icono, Dlg::Icono::Pregunta);
    // After No, the window keeps the typed text, the change flag and the tree node that `Mostrar`
    // set.
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("ANA PEREZX"));
    EXPECT_TRUE(Cambios());
    EXPECT_EQ(w->mNodoArbolSel, QStringLiteral("NT7"));

    // Cancelar asks the same, and Sí closes without saving.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    // Cancelar asks the same question, which makes two in all. The queued Sí lets the window
    // close.
    QTest::mouseClick(Hijo<QPushButton>("cmdxCancelar"), Qt::LeftButton);
    EXPECT_EQ(Dobles::Dialogos().mostrados.size(), 2);
    // The window is deleted later. Delivering the posted `DeferredDelete` events lets the
    // `QPointer` `w` become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(Cargada());
    // The stored name is unchanged, so closing without saving wrote nothing.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Nombre FROM Beneficiarios")).toString(), QStringLiteral("ANA PEREZ"));
}

TEST_F(Apertura, DuranteElCierrePorInactividadNoPregunta)
{
    Abrir(5);
    Teclear("txtNombre", QStringLiteral("Ana"));
    ASSERT_TRUE(Cambios());
    // With the inactivity counter at -1, closing goes ahead without the question even though there
    // are unsaved changes.
    Globals::g.glngContadorInactividad = -1;
    w->close();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_FALSE(Cargada());
}

TEST_F(Apertura, UnaCargaFallidaAvisaYCierraSinPregunta)
{
    // An order whose beneficiary id names no beneficiary cannot be shown whole.
    gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado) VALUES (7, 999, 100, 1)"));
    const qint64 id = gConexion().UltimoId();
    // `Mostrar` is used instead of `Abrir`, which waits for the window to be exposed and active;
    // this window closes itself after the warning.
    Mostrar(5, id);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &aviso = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(aviso.texto, QStringLiteral("La orden no tiene un beneficiario válido."));
    EXPECT_EQ(aviso.titulo, QStringLiteral("Mantenimiento de Documentos"));
    EXPECT_EQ(aviso.icono, Dlg::Icono::Exclamacion);
    // Polls the event loop, since the close may happen after `Mostrar` returns.
    QTRY_VERIFY(w.isNull() || !w->isVisible());
    // Only the warning appears: the failed load's writes do not lead to the closing question.
    EXPECT_EQ(Dobles::Dialogos().mostrados.size(), 1) << "no closing question";
    EXPECT_FALSE(Cargada());
}

TEST_F(Apertura, MostrarAbreLaVentanaDelRegistroYLaDescargaAlCerrar)
{
    // Counts how many times the callback runs, to check after the block that it ran once.
    int vistas = 0;
    {
        EsperaVentana espera("FrmMantenimientoOrdenes", [&](QWidget *v) {
            ++vistas;
            // The window handed to the callback is the one registered under the class name.
            EXPECT_EQ(Ventanas::Buscar("FrmMantenimientoOrdenes"), v);
            // Product 8 gives the tab title Pagaré Nacional. The remittance argument, 42, shows in
            // `LblRemesa`.
            EXPECT_EQ(static_cast<QTabWidget *>(v->findChild<QTabWidget *>(QStringLiteral("TabStrip1")))->tabText(0),
                      QStringLiteral("Pagaré Nacional"));
            EXPECT_EQ(v->findChild<QLabel *>(QStringLiteral("LblRemesa"))->text(), QStringLiteral("42"));
            v->close();
        });
        FrmMantenimientoOrdenes::Mostrar(8, 42, 0, QStringLiteral("NP42"));
    }
    EXPECT_EQ(vistas, 1);
    EXPECT_FALSE(Cargada());

    // A second opening runs the whole load again, for its own product.
    {
        EsperaVentana espera("FrmMantenimientoOrdenes", [&](QWidget *v) {
            // Type 2 gives screen 4, as in the table above. Coming after type 8, whose screen is
            // 3, this shows the state is built again and not carried over.
            EXPECT_EQ(v->property("mintPantalla").toInt(), 4);
            v->close();
        });
        FrmMantenimientoOrdenes::Mostrar(2, 42, 0);
    }
    EXPECT_FALSE(Cargada());
}

TEST_F(Apertura, LasFechasSeVenEnElOrdenDelUsuarioYSusTeclasMarcan)
{
    // The date order is taken from the locale: Spanish gives dd/MM/yyyy in both pickers.
    Tools::DetectarFormatoFecha(QLocale(QLocale::Spanish, QLocale::Spain));
    Abrir(8);
    for (const char *n : {"dtpFechaPago", "dtpFechaVtoFactura"}) {
        EXPECT_EQ(Hijo<DTPicker>(n)->displayFormat(), QStringLiteral("dd/MM/yyyy"));
        EXPECT_EQ(Hijo<DTPicker>(n)->text(), QStringLiteral("20/05/2024"));
    }
    // Delete marks even when the date stays.
    Tecla("dtpFechaPago", Qt::Key_Delete);
    EXPECT_TRUE(Cambios());
    EXPECT_TRUE(Aceptar());

    // The US locale gives MM/dd/yyyy. `Abrir` unloads the old window first, so the new one picks
    // up the new format.
    Tools::DetectarFormatoFecha(QLocale(QLocale::English, QLocale::UnitedStates));
    Abrir(8);
    EXPECT_EQ(Hijo<DTPicker>("dtpFechaVtoFactura")->displayFormat(), QStringLiteral("MM/dd/yyyy"));
    EXPECT_EQ(Hijo<DTPicker>("dtpFechaVtoFactura")->text(), QStringLiteral("05/20/2024"));
    // Unmarked before the key, so the mark below comes from the letter alone.
    ASSERT_FALSE(Cambios());
    Tecla("dtpFechaVtoFactura", Qt::Key_A);
    EXPECT_TRUE(Cambios()) << "any key marks";
}

} // namespace
