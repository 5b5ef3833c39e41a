// The chooser of beneficiary and account, the look-up of a typed beneficiary code, and
// the helper buttons of the order entry window (help, web pages, pick lists).
#include "ComunDatosOrdenes.h"

#include "core/AyudaF1.h"
#include "core/Textos.h"
#include "platform/Red.h"
#include "reference/FrmBusquedas.h"

#include <QHeaderView>

namespace {

class Eleccion : public VentanaConDatos {
protected:
    // Closes any FrmBusquedas window before the base fixture's own teardown, so a pick list opened
    // by one test cannot outlive it.
    void TearDown() override
    {
        Ventanas::Descargar<FrmBusquedas>();
        VentanaConDatos::TearDown();
    }
    // The chooser counts as open exactly while the tab tabListaBeneficiario is visible; the order
    // tab tabOrden is hidden meanwhile.
    bool Eligiendo() const { return Visible("tabListaBeneficiario"); }
    // Scans rows 1 to MaxRows of the named grid for an exact match in column col (1 by default)
    // and returns the first matching row; rows start at 1, so 0 means no match or an empty grid.
    int Fila(const char *grid, const QString &texto, int col = 1) const
    {
        for (int r = 1; r <= Rejilla(grid)->MaxRows(); ++r)
            if (Rejilla(grid)->GetText(col, r) == texto)
                return r;
        return 0;
    }
};

// With no beneficiary stored, the chooser still opens, but only its Cancel button is usable.
TEST_F(Eleccion, ListaVaciaSoloDejaCancelar)
{
    Abrir(1);
    Pulsar("cmdSelBeneficiario");
    EXPECT_TRUE(Eligiendo());
    EXPECT_FALSE(Visible("tabOrden"));
    EXPECT_EQ(Rejilla("sprBeneficiarios")->MaxRows(), 0);
    // The name is streamed into each failure so the report says which of the three controls was
    // still enabled.
    for (const char *n : {"txtBuscar", "CmdBuscar", "cmdxAceptarEleccion"})
        EXPECT_FALSE(Hijo<QWidget>(n)->isEnabled()) << n;
    EXPECT_TRUE(Caja("txtBuscar")->isReadOnly());
    EXPECT_EQ(Foco(), QStringLiteral("cmdxCancelarEleccion"));
    // Leaving Cancel with the search box disabled comes back to it.
    QTest::keyClick(Hijo<QWidget>("cmdxCancelarEleccion"), Qt::Key_Tab);
    // Lets the focus change caused by the Tab key settle before it is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(Foco(), QStringLiteral("cmdxCancelarEleccion"));
    Pulsar("cmdxCancelarEleccion");
    EXPECT_FALSE(Eligiendo());
    EXPECT_TRUE(Visible("tabOrden"));
}

// The three beneficiaries are stored out of order (CCC, Bx1, AAA), so the list must sort them by
// code itself: AAA, Bx1, CCC.
TEST_F(Eleccion, AbreOrdenadoYPreseleccionaElCodigoEnMayusculas)
{
    Beneficiario(QStringLiteral("CCC"), QStringLiteral("Carmen"));
    Beneficiario(QStringLiteral("Bx1"), QStringLiteral("Berta"));
    Beneficiario(QStringLiteral("AAA"), QStringLiteral("Ana"));
    Abrir(5);
    // The typed " BX1 " has blanks round it and a different case from the stored "Bx1", yet it
    // preselects row 2, so the match ignores both.
    Caja("txtCodBen")->setText(QStringLiteral(" BX1 "));
    Pulsar("cmdSelBeneficiario");
    vaSpread *lista = Rejilla("sprBeneficiarios");
    // Fatal, so that the cell reads below never run against a shorter list.
    ASSERT_EQ(lista->MaxRows(), 3);
    EXPECT_EQ(lista->GetText(1, 1), QStringLiteral("AAA"));
    // Row 0 is the header row; the sorted column's caption carries the " - ASC" or " - DESC" mark.
    EXPECT_TRUE(lista->GetText(1, 0).endsWith(QStringLiteral(" - ASC")));
    EXPECT_EQ(lista->ActiveRow(), 2);
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("Bx1"));
    // Column 4 of the chosen row holds the value shown in lblCodBen.
    EXPECT_EQ(Texto("lblCodBen"), lista->GetText(4, 2));
    EXPECT_EQ(Foco(), QStringLiteral("txtBuscar"));
    // The cheque screen lists no accounts, in a wider list.
    EXPECT_FALSE(Visible("Frame9"));
    EXPECT_EQ(Texto("lblNumeroCuentaSel"), QString());

    // Header clicks sort each way in turn.
    ClicCabecera(lista, 2);
    EXPECT_TRUE(lista->GetText(2, 0).endsWith(QStringLiteral(" - ASC")));
    EXPECT_EQ(lista->GetText(2, 1), QStringLiteral("Ana"));
    ClicCabecera(lista, 2);
    EXPECT_TRUE(lista->GetText(2, 0).endsWith(QStringLiteral(" - DESC")));
    EXPECT_EQ(lista->GetText(2, 1), QStringLiteral("Carmen"));
    EXPECT_FALSE(lista->GetText(1, 0).contains(QStringLiteral(" - ")));

    // An unmatched code leaves the first row chosen.
    PulsarTecla(w, Qt::Key_Escape);
    Caja("txtCodBen")->setText(QStringLiteral("ZZZ"));
    Pulsar("cmdSelBeneficiario");
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("AAA"));
}

// Of the three accounts, the French one is left out of the list on this screen, and the account
// typed into the boxes must be found again among the other two.
TEST_F(Eleccion, LaCuentaDeLaOrdenSeEligeDeNuevoEnSuFormaConPuntos)
{
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    Cuenta(b, kCuenta1);
    const qint64 segunda = Cuenta(b, kCuenta2);
    Cuenta(b, QStringLiteral("FR1420041010050500013M02606"), QStringLiteral("FR"));
    Abrir(1);
    Caja("txtCodBen")->setText(QStringLiteral("B1"));
    for (const auto &[caja, texto] : {std::pair{"txtEntidad", "2100"}, std::pair{"txtOficina", "0418"},
                                      std::pair{"txtDC", "46"}, std::pair{"txtCuenta", "1234567890"}})
        Caja(caja)->setText(QString::fromLatin1(texto));
    // The IBAN prefix is already worked out from the boxes before the chooser opens, and the
    // chosen account is shown in that IBAN form.
    ASSERT_EQ(Texto("lblIBAN"), QStringLiteral("ES12"));
    Pulsar("cmdSelBeneficiario");
    // National accounts only on screen 1.
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 2);
    // ES12 followed by 2100, 0418, 46 and 1234567890, regrouped in fours with middle dots:
    // ES12·2100·0418·4612·3456·7890.
    EXPECT_EQ(Texto("lblNumeroCuentaSel"), QStringLiteral("ES12·2100·0418·4612·3456·7890"));
    // The boxes match the account stored second, so its id, not the first account's, is the one
    // chosen.
    EXPECT_EQ(Texto("lblCuenta"), QString::number(segunda));

    // A click on the accounts' header chooses nothing.
    ClicCabecera(Rejilla("sprCuentas"), 1);
    EXPECT_EQ(Texto("lblCuenta"), QString::number(segunda));
}

TEST_F(Eleccion, DobleClicEnBeneficiarioSoloAceptaEnChequesYPagares)
{
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    Cuenta(b, kCuenta1);
    // Screens 5 and 8 list no accounts, so the beneficiary is enough there; screens 1 and 2 need
    // an account as well.
    for (const int tipo : {5, 8, 1, 2}) {
        SCOPED_TRACE(tipo);
        Abrir(tipo);
        Pulsar("cmdSelBeneficiario");
        // Double click on column 2 of row 1, the only beneficiary.
        DobleClicCelda(Rejilla("sprBeneficiarios"), 2, 1);
        const bool acepta = tipo == 5 || tipo == 8;
        EXPECT_EQ(Eligiendo(), !acepta);
        EXPECT_EQ(Texto("txtNombre"), acepta ? QStringLiteral("Ana") : QString());
        if (!acepta) {
            // On the account screens a double click on an account accepts.
            DobleClicCelda(Rejilla("sprCuentas"), 1, 1);
            EXPECT_FALSE(Eligiendo());
            EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Ana"));
            // 0200051332 is the account-number part of kCuenta1, copied into the order on
            // acceptance.
            EXPECT_EQ(Texto("txtCuenta"), QStringLiteral("0200051332"));
        }
        // Aceptar() must succeed on every screen type, whichever way the choice was accepted.
        EXPECT_TRUE(Aceptar());
    }
}

TEST_F(Eleccion, AceptarCopiaBeneficiarioYCuentaCancelarSoloVaciaLblCodBen)
{
    const qint64 b = Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    // The account is stored with the extra "2", and the beneficiary comes back with optNo checked.
    const qint64 c = Cuenta(b, kCuenta1, QStringLiteral("ES"), QStringLiteral("2"));
    Beneficiario(QStringLiteral("B2"), QStringLiteral("Berta"));
    Abrir(1);
    Pulsar("cmdSelBeneficiario");
    // Rows are sorted by code, so row 1 is B1 and row 2 is B2.
    ClicCelda(Rejilla("sprBeneficiarios"), 1, 1);
    Pulsar("cmdxAceptarEleccion");
    EXPECT_FALSE(Eligiendo());
    EXPECT_EQ(Texto("lblCifBenef"), QStringLiteral("B1"));
    EXPECT_EQ(Texto("txtCodBen"), QStringLiteral("B1"));
    // The province is the one stored with the beneficiary by the fixture; txtDC "45" and lblIBAN
    // "ES91" come from kCuenta1.
    EXPECT_EQ(Texto("txtProvincia"), QStringLiteral("Madrid"));
    EXPECT_EQ(Texto("txtDC"), QStringLiteral("45"));
    EXPECT_EQ(Texto("lblIBAN"), QStringLiteral("ES91"));
    EXPECT_TRUE(Marcada("optNo"));
    EXPECT_EQ(Texto("lblCuenta"), QString::number(c));

    // Choosing the other beneficiary, then cancelling: only lblCodBen is emptied.
    Pulsar("cmdSelBeneficiario");
    // Clicking a row updates the chooser's own labels at once; B2 has no account, so no account is
    // shown as selected.
    ClicCelda(Rejilla("sprBeneficiarios"), 1, 2);
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("B2"));
    EXPECT_EQ(Texto("lblNumeroCuentaSel"), QString());
    // The order panel keeps B1 and its account, while the chooser's labels keep B2; only lblCodBen
    // is touched.
    Pulsar("cmdxCancelarEleccion");
    EXPECT_EQ(Texto("lblCodBen"), QString());
    EXPECT_EQ(Texto("lblCifBenef"), QStringLiteral("B1"));
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("B2"));
    EXPECT_EQ(Texto("lblCuenta"), QString::number(c));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Ana"));
    EXPECT_EQ(Texto("txtCuenta"), QStringLiteral("0200051332"));
}

TEST_F(Eleccion, BuscarConBotonYEnterGuardaBlancosF3Recorta)
{
    Beneficiario(QStringLiteral("A1"), QStringLiteral("LUIS GIL"));
    Beneficiario(QStringLiteral("A2"), QStringLiteral("ANA PEREZ"));
    Beneficiario(QStringLiteral("A3"), QStringLiteral("EVA GILA"));
    Abrir(2);
    // F3 before the chooser was ever opened does nothing.
    PulsarTecla(w, Qt::Key_F3);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    Pulsar("cmdSelBeneficiario");
    vaSpread *lista = Rejilla("sprBeneficiarios");
    // The blank search asks for a text.
    Caja("txtBuscar")->setText(QStringLiteral("  "));
    Pulsar("CmdBuscar");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Indique texto a buscar."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Documento de Pago"));

    // "GIL " with its blank: only "LUIS GIL " would hold it, so nothing is found.
    Dobles::Dialogos().Limpiar();
    Caja("txtBuscar")->setText(QStringLiteral("GIL "));
    Pulsar("CmdBuscar");
    // Fatal, so that the title check below reads the dialog actually shown.
    ASSERT_EQ(Mensajes(), QStringList{LoadResString(10836)});
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10752));
    Dobles::Dialogos().Limpiar();
    // Focus goes to the search box first so that the Return key below reaches it rather than the
    // list.
    Caja("txtBuscar")->setFocus();
    QTest::keyClick(Caja("txtBuscar"), Qt::Key_Return);
    EXPECT_EQ(Mensajes(), QStringList{LoadResString(10836)});
    EXPECT_TRUE(Eligiendo()); // Enter in the search box searches, it does not accept

    // F3 trims: "GIL" is found below the cursor, then wraps round to the row above.
    Dobles::Dialogos().Limpiar();
    // Rows sorted by code are A1 LUIS GIL, A2 ANA PEREZ, A3 EVA GILA with the cursor on row 1: row
    // 2 does not hold "GIL", row 3 does as part of "GILA", so A3 is chosen.
    PulsarTecla(w, Qt::Key_F3);
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("A3"));
    EXPECT_EQ(lista->ActiveRow(), 3);
    // Nothing lies below row 3, so the search starts again from the top and stops at row 1, LUIS
    // GIL.
    PulsarTecla(w, Qt::Key_F3);
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("A1"));

    // Enter anywhere else in the chooser accepts.
    lista->setFocus();
    PulsarTecla(w, Qt::Key_Return);
    EXPECT_FALSE(Eligiendo());
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("LUIS GIL"));
    // Once opened, F3 searches the list also from the order panel.
    Caja("txtBuscar")->setText(QStringLiteral("PEREZ"));
    PulsarTecla(w, Qt::Key_F3);
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("A2"));
    EXPECT_FALSE(Eligiendo());
}

TEST_F(Eleccion, EscCierraSoloElElegidorYDespuesPregunta)
{
    Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    Abrir(3);
    // Typing into the name leaves the order changed, which is what makes the second Escape ask
    // before closing.
    Teclear("txtNombre", QStringLiteral("x"));
    Pulsar("cmdSelBeneficiario");
    ASSERT_TRUE(Eligiendo());
    PulsarTecla(w, Qt::Key_Escape);
    EXPECT_FALSE(Eligiendo());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // The queued No is consumed by the next dialog shown, so the window stays open after the
    // question.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    PulsarTecla(w, Qt::Key_Escape);
    EXPECT_EQ(Mensajes(), QStringList{LoadResString(11142)});
    EXPECT_TRUE(w->isVisible());
}

// ---------------------------------------------------------------- the typed code

TEST_F(Eleccion, UnCodigoDesconocidoDejaLoTecleado)
{
    Beneficiario(QStringLiteral("B1"), QStringLiteral("Ana"));
    Abrir(1);
    Teclear("txtNombre", QStringLiteral("Nuevo"));
    // The code is typed in lower case and stored upper case in both the box and lblCifBenef.
    TeclearCodigo(QStringLiteral("nn9"));
    EXPECT_EQ(Texto("txtCodBen"), QStringLiteral("NN9"));
    EXPECT_EQ(Texto("lblCifBenef"), QStringLiteral("NN9"));
    // lblCodBen "0" means no stored beneficiary was found, and the name already typed is kept.
    EXPECT_EQ(Texto("lblCodBen"), QStringLiteral("0"));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Nuevo"));
    EXPECT_FALSE(w->mblnMostrarSelBeneficiario);
    EXPECT_TRUE(Mensajes().isEmpty());
}

TEST_F(Eleccion, UnExtranjeroTecleadoSeRechazaEnLasPantallasNacionales)
{
    // F1 is stored with country "fr"; S1 is stored with a null country.
    const qint64 fr = Beneficiario(QStringLiteral("F1"), QStringLiteral("Pierre"), QStringLiteral("fr"));
    Beneficiario(QStringLiteral("S1"), QStringLiteral("Sin País"), QVariant());
    for (const int tipo : {1, 5, 8}) {
        SCOPED_TRACE(tipo);
        Abrir(tipo);
        // Emptied on each pass so that Mensajes() holds only that pass's dialog.
        Dobles::Dialogos().Limpiar();
        TeclearCodigo(QStringLiteral("f1"));
        // Runs queued events before the dialog list and focus are read.
        QCoreApplication::processEvents();
        ASSERT_EQ(Mensajes(), QStringList{QStringLiteral("El Beneficiario seleccionado no es nacional.")});
        EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, LoadResString(10057));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
        EXPECT_EQ(Texto("txtCodBen"), QString());
        EXPECT_EQ(Foco(), QStringLiteral("txtCodBen"));
        EXPECT_EQ(Texto("txtNombre"), QString());
        // The rejected beneficiary's id stays in lblCodBen even though its code and name are
        // cleared.
        EXPECT_EQ(Texto("lblCodBen"), QString::number(fr));
        EXPECT_TRUE(w->mblnMostrarSelBeneficiario);
        // Without a country a beneficiary is taken.
        TeclearCodigo(QStringLiteral("s1"));
        EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Sin País"));
    }
    // A cross-border transfer takes the foreign beneficiary.
    Abrir(2);
    Dobles::Dialogos().Limpiar();
    TeclearCodigo(QStringLiteral("F1"));
    EXPECT_TRUE(Mensajes().isEmpty());
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Pierre"));
    // The country is copied as stored, lower case included.
    EXPECT_EQ(Texto("txtCodPaisBenef"), QStringLiteral("fr"));
}

TEST_F(Eleccion, CeroUnaODosCuentas)
{
    Beneficiario(QStringLiteral("C0"), QStringLiteral("Sin cuentas"));
    const qint64 uno = Beneficiario(QStringLiteral("C1"), QStringLiteral("Una cuenta"));
    const qint64 c1 = Cuenta(uno, kCuenta1, QStringLiteral("ES"), QStringLiteral("2"));
    // The FR account is ignored on screen 1, so C1 has one account and it is filled in without the
    // chooser.
    Cuenta(uno, kCuentaFR, QStringLiteral("FR")); // not national: not counted on screen 1
    const qint64 dos = Beneficiario(QStringLiteral("C2"), QStringLiteral("Dos cuentas"));
    const qint64 d1 = Cuenta(dos, kCuenta1);
    Cuenta(dos, kCuenta2);

    Abrir(1);
    TeclearCodigo(QStringLiteral("C0"));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Sin cuentas"));
    EXPECT_EQ(Texto("txtCuenta"), QString());
    EXPECT_FALSE(Eligiendo());

    TeclearCodigo(QStringLiteral("C1"));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Una cuenta"));
    EXPECT_EQ(Texto("txtCuenta"), QStringLiteral("0200051332"));
    EXPECT_EQ(Texto("lblCuenta"), QString::number(c1));
    // optNo follows the "2" stored with C1's account.
    EXPECT_TRUE(Marcada("optNo"));
    EXPECT_FALSE(Eligiendo());

    // Two accounts, no whole account in the boxes: the chooser opens on that beneficiary.
    Caja("txtCuenta")->clear();
    TeclearCodigo(QStringLiteral("C2"));
    EXPECT_TRUE(Eligiendo());
    EXPECT_EQ(Texto("lblCifBeneficiario"), QStringLiteral("C2"));
    EXPECT_EQ(Texto("txtNombre"), QStringLiteral("Dos cuentas"));
    // Closes the chooser without choosing, before the next case.
    Pulsar("cmdxCancelarEleccion");

    // Two accounts, one of them already entered in full: it stays, and lblCuenta holds
    // the first account counted.
    Caja("txtCuenta")->setText(QStringLiteral("1234567890"));
    Caja("txtDC")->setText(QStringLiteral("46"));
    TeclearCodigo(QStringLiteral("C2"));
    EXPECT_FALSE(Eligiendo());
    EXPECT_EQ(Texto("txtCuenta"), QStringLiteral("1234567890"));
    EXPECT_EQ(Texto("lblCuenta"), QString::number(d1));
}

TEST_F(Eleccion, EnTransferenciasAlExtranjeroCuentanTodasLasCuentas)
{
    // A French beneficiary whose only account is French and carries the SWIFT address BNPAFRPP.
    const qint64 b = Beneficiario(QStringLiteral("E1"), QStringLiteral("Eva"), QStringLiteral("FR"));
    Cuenta(b, kCuentaFR, QStringLiteral("FR"), QString(), QStringLiteral("BNPAFRPP"));
    Abrir(2);
    TeclearCodigo(QStringLiteral("E1"));
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("FR"));
    // On screen 2 the whole account goes into txtDescCuenta, with its SWIFT address in
    // txtDirSwift.
    EXPECT_EQ(Texto("txtDescCuenta"), kCuentaFR);
    EXPECT_EQ(Texto("txtDirSwift"), QStringLiteral("BNPAFRPP"));
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("UE"));
}

// ---------------------------------------------------------------- helper buttons

TEST_F(Eleccion, AyudaTema3010)
{
    // Both help buttons open topic 3010 of the installed help file, recorded by the shell double
    // as file#topic.
    AyudaF1::Instalar(QStringLiteral("Lirvane.chm"));
    Abrir(1);
    Pulsar("cmdAyudaIdentificacionBeneficiario");
    Pulsar("cmdAyudaOAD");
    EXPECT_EQ(Dobles::ShellDoble().ayudas,
              (QStringList{QStringLiteral("Lirvane.chm#3010"), QStringLiteral("Lirvane.chm#3010")}));
    // Puts back an empty help file; EXPECT_EQ does not abort, so this always runs.
    AyudaF1::Instalar(QString());
}

TEST_F(Eleccion, PaginasWeb)
{
    struct Caso {
        const char *url;
        int conexion;
        const char *mensaje; // nullptr: opened
        const char *titulo;
    };
    // A blank URL and a file URL are both refused with the same message, a missing connection gets
    // its own message and title, and only a web URL with a connection is opened.
    const Caso casos[] = {
        {"  ", 1, "Falta información, revise el fichero INI.", "Documento de Pago"},
        {"file:///etc/passwd", 1, "Falta información, revise el fichero INI.", "Documento de Pago"},
        {"https://banco.example/swift", 0, "No se ha podido mostrar la página.", "Sin conexión"},
        {"https://banco.example/swift", 1, nullptr, nullptr},
    };
    Abrir(3); // special transfer: both buttons shown
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.url);
        // Clears the recorded dialogs and URLs so that each case counts from zero.
        Dobles::Reiniciar();
        // 0 is the case that shows the "Sin conexión" title, 1 the others.
        Red::Fijar(c.conexion);
        Globals::g.gstrURLDirSwift = QString::fromLatin1(c.url);
        Globals::g.gstrURLCodigoEstadistico = QString::fromLatin1(c.url);
        Pulsar("cmdDirSwift");
        Pulsar("cmdCodEstad");
        if (c.mensaje) {
            EXPECT_TRUE(Dobles::ShellDoble().urls.isEmpty());
            // Two dialogs, one for each button pressed.
            ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 2);
            EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QString::fromUtf8(c.titulo));
            EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
        } else {
            EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
            EXPECT_EQ(Dobles::ShellDoble().urls, QStringList(2, QStringLiteral("https://banco.example/swift")));
        }
    }
}

TEST_F(Eleccion, ListaDePaisesCerradaSinElegirNoCambiaNada)
{
    Abrir(7); // special cheque
    Caja("txtPaisIE")->setText(QStringLiteral("DE"));
    // The waiter is set up before the press that opens the pick list, and its callback closes the
    // list with nothing chosen.
    EsperaVentana lista("FrmBusquedas", [](QWidget *l) { static_cast<FrmBusquedas *>(l)->close(); });
    Pulsar("cmdPais");
    EXPECT_EQ(Texto("txtPaisIE"), QStringLiteral("DE"));
    // The description of the country already typed stays as well.
    EXPECT_EQ(Texto("lblDescPaisIE"), QStringLiteral("Alemania"));
}

TEST_F(Eleccion, ElegirPaisDeLaUEEmpiezaElIBAN)
{
    Abrir(2);
    ASSERT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NOUE"));
    // Builds a callback that makes the row whose column 2 equals the code the active cell and then
    // clicks Accept; with no matching row Accept is still clicked on the current row.
    const auto elegir = [](const char *codigo) {
        return [codigo](QWidget *l) {
            auto *b = static_cast<FrmBusquedas *>(l);
            for (int r = 1; r <= b->sprBusqueda()->MaxRows(); ++r)
                if (b->sprBusqueda()->GetText(2, r) == QLatin1String(codigo))
                    b->sprBusqueda()->SetActiveCell(2, r);
            QTest::mouseClick(b->cmdAceptar(), Qt::LeftButton);
        };
    };
    {
        EsperaVentana lista("FrmBusquedas", elegir("FR"));
        Pulsar("cmdSelPais");
    }
    EXPECT_EQ(Texto("txtCodPais"), QStringLiteral("FR"));
    EXPECT_EQ(Texto("lblDescPaisBeneficiario"), QStringLiteral("Francia"));
    // An EU country starts the account box with its own code as the beginning of an IBAN and
    // labels the entity as IBAN.
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("FR"));
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("UE"));
    EXPECT_EQ(Texto("lblEntidad"), QStringLiteral("IBAN"));

    // Another EU country over an IBAN of the first: emptied and started anew.
    Caja("txtDescCuenta")->setText(kCuentaFR);
    {
        EsperaVentana lista("FrmBusquedas", elegir("DE"));
        Pulsar("cmdSelPais");
    }
    // The whole French IBAN is replaced by just "DE".
    EXPECT_EQ(Texto("txtDescCuenta"), QStringLiteral("DE"));
    // A country outside the EU.
    {
        EsperaVentana lista("FrmBusquedas", elegir("US"));
        Pulsar("cmdSelPais");
    }
    // A country outside the EU empties the account, and the labels go back to a plain account.
    EXPECT_EQ(Texto("txtDescCuenta"), QString());
    EXPECT_EQ(Texto("lblTipoCuenta"), QStringLiteral("NOUE"));
    EXPECT_EQ(Texto("lblEntidad"), QStringLiteral("Cuenta"));
}

} // namespace
