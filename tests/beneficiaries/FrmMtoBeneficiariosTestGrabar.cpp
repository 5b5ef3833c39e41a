// Aceptar in the beneficiary window: the save's question table for a beneficiary with its
// account (A1) and for an account alone (B), the warnings on the way, the checks as the
// window shows them, and the one transaction of a beneficiary with its account.
#include "FrmMtoBeneficiariosTestComun.h"

#include "core/Configuracion.h"
#include "support/CarpetaSinVolcado.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QRegularExpression>

#include <optional>

namespace {

const QString kIbanA1 = QStringLiteral("FR7630006000011234567890189");  // O'NEIL's EU account
// Two more texts for the table. kIbanNuevo is an IBAN that no account holds. kIbanDE becomes
// O'NEIL's second EU account at 749, so another account can be edited into it.
const QString kIbanNuevo = QStringLiteral("FR1420041010050500013M02606");
const QString kIbanDE = QStringLiteral("DE89370400440532013000");
// This is the question asked before an existing account is saved. Only Sí lets the write go on.
const QString kPreguntaCuenta = QString::fromUtf8("¿Desea modificar la Cuenta seleccionada?");
// This is the notice shown when the beneficiary already has an account with the entered text.
// Nothing is written when it appears.
const QString kDuplicada = QStringLiteral("La Cuenta introducida ya existe para el Beneficiario seleccionado.");

class Grabar : public VentanaBeneficiarios {
protected:
    // Every account row, to tell whether anything was written.
    static QStringList Cuentas()
    {
        // Each row's columns are joined with '|', ordered by IdCuenta. Two snapshots are equal
        // only if no account row was added, removed or changed in these columns.
        QStringList l;
        for (const Coleccion &c : gConexion().Consultar(QStringLiteral(
                 "SELECT IdCuenta, IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais FROM Cuentas_Beneficiario"
                 " ORDER BY IdCuenta")))
            l << QStringList{c.Texto("IdCuenta"), c.Texto("IdBeneficiario"), c.Texto("Cuenta"), c.Texto("Swift"),
                             c.Texto("AbonoDirecto"), c.Texto("Pais")}
                     .join(u'|');
        return l;
    }
    void Reemplazar(const char *caja, const QString &texto)
    {
        Caja(caja)->selectAll();
        Teclear(caja, texto);
    }
    // O'NEIL shown with its EU account.
    void CuentaUE()
    {
        // O'NEIL is selected, then the first account. The ASSERT stops the case if that row is not
        // the FR account the edits expect.
        Abrir();
        Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
        Clic("sprCuentas", 1, 1);
        ASSERT_EQ(Texto("txtDescCuenta"), kIbanA1);
    }
    void NuevaCuentaUE(const QString &iban)
    {
        Abrir();
        Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
        Pulsar("cmdAltaCuenta");
        // The country comes from the first two letters of the IBAN. An EU country seeds the text
        // box with that code, so Reemplazar selects all and overwrites it rather than adding to
        // "FR".
        Teclear("txtCodPais", iban.left(2));
        Reemplazar("txtDescCuenta", iban);
    }
};

// The rows of the question table, each for both branches: with the beneficiary edited
// too (A1) or the account alone (B).
enum class Paso { EditarSwift, EditarATextoNuevo, EditarATextoDeOtra, AltaNueva, AltaRetenida, AltaEnOtroBeneficiario };

// escrito says whether Cuentas_Beneficiario changes at all. The answer is queued even for cases
// that ask nothing, where it is simply left unused.
struct CasoTabla {
    const char *nombre;
    Paso paso;
    bool conBeneficiario;
    Dlg::Respuesta respuesta;  // to the question, when one is asked
    const char *mensaje;       // "" none; "Q" the question; "D" the duplicate notice
    bool escrito;
};
void PrintTo(const CasoTabla &c, std::ostream *os) { *os << c.nombre; }

// For an existing account the save asks first and writes only on Sí. For example,
// A1EditadaTextoNuevoNo answers No, so neither the account nor the telephone is written. A new
// account with a text the beneficiary lacks goes in without a question.
const CasoTabla kTabla[] = {
    {"A1EditadaMismoTextoSi", Paso::EditarSwift, true, Dlg::Respuesta::Si, "Q", true},
    {"BEditadaMismoTextoSi", Paso::EditarSwift, false, Dlg::Respuesta::Si, "Q", true},
    {"A1EditadaTextoNuevoNo", Paso::EditarATextoNuevo, true, Dlg::Respuesta::No, "Q", false},
    {"BEditadaTextoNuevoSi", Paso::EditarATextoNuevo, false, Dlg::Respuesta::Si, "Q", true},
    {"A1EditadaATextoDeOtra", Paso::EditarATextoDeOtra, true, Dlg::Respuesta::Si, "D", false},
    {"BEditadaATextoDeOtra", Paso::EditarATextoDeOtra, false, Dlg::Respuesta::Si, "D", false},
    {"A1NuevaSinPregunta", Paso::AltaNueva, true, Dlg::Respuesta::Si, "", true},
    {"BNuevaSinPregunta", Paso::AltaNueva, false, Dlg::Respuesta::Si, "", true},
    // A beneficiary never holds one account text twice, whatever else was edited.
    {"A1NuevaRetenida", Paso::AltaRetenida, true, Dlg::Respuesta::Si, "D", false},
    {"BNuevaRetenida", Paso::AltaRetenida, false, Dlg::Respuesta::Si, "D", false},
    // Held by another beneficiary only: no obstacle.
    {"BNuevaDeOtroBeneficiario", Paso::AltaEnOtroBeneficiario, false, Dlg::Respuesta::Si, "", true},
};

class TablaGrabar : public Grabar, public ::testing::WithParamInterface<CasoTabla> {};

TEST_P(TablaGrabar, PreguntaAvisaOGraba)
{
    const CasoTabla &c = GetParam();
    Pais("DE", "ALEMANIA", -1);
    // A second EU account of O'NEIL, whose text another account can be edited into.
    Cuenta(idA, kIbanDE, "DE", QStringLiteral(" "), " ");
    switch (c.paso) {
    case Paso::EditarSwift:
        CuentaUE();
        // Teclear adds to the stored Swift without selecting it first, so "BNPAFRPP" becomes
        // "BNPAFRPPXX" (see 821).
        Teclear("txtDirSwift", "XX");
        break;
    case Paso::EditarATextoNuevo:
        CuentaUE();
        Reemplazar("txtDescCuenta", kIbanNuevo);
        break;
    case Paso::EditarATextoDeOtra:
        CuentaUE();
        Reemplazar("txtDescCuenta", kIbanDE);
        break;
    case Paso::AltaNueva:
        NuevaCuentaUE(kIbanNuevo);
        break;
    case Paso::AltaRetenida:
        NuevaCuentaUE(kIbanA1);
        break;
    case Paso::AltaEnOtroBeneficiario:
        Abrir();
        Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
        Pulsar("cmdAltaCuenta");
        // US "123456789" with CHASUS33 is the same text and Swift as B2's first account. Here it
        // goes to O'NEIL, a different beneficiary.
        Teclear("txtCodPais", "US");
        Teclear("txtDescCuenta", "123456789");
        Teclear("txtDirSwift", "CHASUS33");
        break;
    }
    // Also editing the telephone sends the save down the branch that saves the beneficiary
    // together with the account.
    if (c.conBeneficiario)
        Teclear("txtTelefono", "600");
    const QStringList antes = Cuentas();
    const int filasAntes = Rejilla("sprCuentas")->MaxRows();
    // The answer is queued before the click, for the dialog double to hand out when the question
    // comes.
    Responder({c.respuesta});
    Pulsar("cmdAceptar");

    const QString esperado = QString::fromLatin1(c.mensaje) == u"Q"   ? kPreguntaCuenta
                             : QString::fromLatin1(c.mensaje) == u"D" ? kDuplicada
                                                                      : QString();
    EXPECT_EQ(TextosMostrados(), esperado.isEmpty() ? QStringList{} : QStringList{esperado});
    if (!esperado.isEmpty()) {
        EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
    }
    const QString telefono = Fila(QStringLiteral("SELECT Telefono FROM Beneficiarios WHERE IdBeneficiario = ?"),
                                  {idA}).Texto("Telefono");
    if (c.escrito) {
        EXPECT_NE(Cuentas(), antes);
        // The telephone is written only in the A1 rows. In the B rows the beneficiary is
        // untouched, and its telephone stays empty.
        EXPECT_EQ(telefono, c.conBeneficiario ? QStringLiteral("600") : QString());
        // Browsing again, on the saved account.
        EXPECT_FALSE(Habilitado("cmdAceptar"));
        EXPECT_FALSE(Flag("mblnCambioCuenta"));
        EXPECT_EQ(Botones(), "1111");
        // The two Alta cases that are written add a row and end on the last row. An edited account
        // stays on a1.
        const bool nueva = c.paso == Paso::AltaNueva || c.paso == Paso::AltaEnOtroBeneficiario;
        EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), filasAntes + (nueva ? 1 : 0));
        if (nueva) {
            EXPECT_EQ(Rejilla("sprCuentas")->ActiveRow(), Rejilla("sprCuentas")->MaxRows());
        } else {
            EXPECT_EQ(Rotulo("lblCuenta"), Ids(a1));
        }
    } else {
        EXPECT_EQ(Cuentas(), antes);
        // A refused save writes nothing, not even the beneficiary part that was edited beside the
        // account.
        EXPECT_TRUE(telefono.isEmpty());
        // Everything as the user left it, to put right and accept again.
        EXPECT_TRUE(Habilitado("cmdAceptar"));
        EXPECT_TRUE(Flag("mblnCambioCuenta"));
        EXPECT_EQ(Flag("mblnCambioBeneficiario"), c.conBeneficiario);
        // Only the retained Alta is still an Alta. The edit cases were never one.
        EXPECT_EQ(Flag("mblnAltaCuenta"), c.paso == Paso::AltaRetenida);
    }
}
INSTANTIATE_TEST_SUITE_P(Casos, TablaGrabar, ::testing::ValuesIn(kTabla),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(Grabar, EditadaCambiaSoloEsaCuenta)
{
    CuentaUE();
    Teclear("txtDirSwift", "XX");
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdAceptar");
    // Only the Swift changes; the account text and the direct-credit value keep what a1 had.
    EXPECT_EQ(Fila(QStringLiteral("SELECT Swift, Cuenta, AbonoDirecto FROM Cuentas_Beneficiario WHERE IdCuenta = ?"),
                   {a1}),
              (Coleccion{{"Swift", "BNPAFRPPXX"}, {"Cuenta", kIbanA1}, {"AbonoDirecto", " "}}));
}

TEST_F(Grabar, NuevoBeneficiarioConSuCuentaSinPreguntas)
{
    Abrir();
    Pulsar("cmdAlta");
    Teclear("txtCodBen", "nuevo1");
    // The key is turned to upper case as it is typed.
    EXPECT_EQ(Texto("txtCodBen"), "NUEVO1");
    Teclear("txtNombre", "Nuevo SL");
    Teclear("txtCodPais", "FR");
    Reemplazar("txtDescCuenta", kIbanNuevo);
    Pulsar("cmdAceptar");
    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    // The new id is read with Contar, since the query returns a single number.
    const qint64 id = Contar(QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios WHERE CifBeneficiario = 'NUEVO1'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ? AND Cuenta = ?"),
                     {id, kIbanNuevo}),
              1);
    // Shown and selected, with its account.
    EXPECT_EQ(Rotulo("lblCodBen"), Ids(id));
    EXPECT_EQ(Rejilla("sprBeneficiarios")->GetText(1, Rejilla("sprBeneficiarios")->ActiveRow()), "NUEVO1");
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 1);
    EXPECT_EQ(Texto("txtDescCuenta"), kIbanNuevo);
    EXPECT_TRUE(Caja("txtCodBen")->isReadOnly());
    EXPECT_FALSE(Flag("mblnAltaBeneficiario"));
}

// The account write fails: neither is stored, and the window keeps what was typed, so
// that the next Aceptar stores both.
TEST_F(Grabar, FalloDeLaCuentaNoDejaElBeneficiario)
{
    Abrir();
    Pulsar("cmdAlta");
    Teclear("txtCodBen", "NUEVO1");
    Teclear("txtNombre", "Nuevo SL");
    Teclear("txtCodPais", "FR");
    Reemplazar("txtDescCuenta", kIbanNuevo);
    // The temporary trigger makes every insert into Cuentas_Beneficiario fail. With the new
    // beneficiary also missing afterwards, both inserts were rolled back together.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE INSERT ON Cuentas_Beneficiario"
                                       " BEGIN SELECT RAISE(ABORT, 'cuenta forzada'); END"));
    Pulsar("cmdAceptar");
    ASSERT_EQ(Mostrados().size(), 1);
    // The message starts with a number, which may be negative, followed by the database's text
    // that includes the trigger's message.
    EXPECT_TRUE(Mostrados().first().texto.contains(QRegularExpression(QStringLiteral("^-?\\d+ .*cuenta forzada"))))
        << Mostrados().first().texto.toStdString();
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Beneficiarios WHERE CifBeneficiario = 'NUEVO1'")), 0);
    EXPECT_TRUE(Rotulo("lblCodBen").isEmpty());
    // The Alta and both change flags are still up, which is why the Aceptar at 885 tries the whole
    // save again.
    EXPECT_TRUE(Flag("mblnAltaBeneficiario"));
    EXPECT_TRUE(Flag("mblnCambioBeneficiario"));
    EXPECT_TRUE(Flag("mblnCambioCuenta"));
    EXPECT_TRUE(Habilitado("cmdAceptar"));
    EXPECT_EQ(Texto("txtNombre"), "Nuevo SL");

    gConexion().Execute(QStringLiteral("DROP TRIGGER falla"));
    // The recorded dialogs are cleared so that the second Aceptar is checked on its own dialogs.
    Dobles::Dialogos().Limpiar();
    Pulsar("cmdAceptar");
    EXPECT_TRUE(Mostrados().isEmpty()) << TextosMostrados().join(u'|').toStdString();
    const qint64 id = Contar(QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios WHERE CifBeneficiario = 'NUEVO1'"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?"), {id}), 1);
}

TEST_F(Grabar, PreguntaPorElBeneficiarioConSuClaveSinRecortar)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    // The key gets a space on each side. The question at 900 quotes it as it stands, so there are
    // two spaces after the colon.
    Caja("txtCodBen")->setText(QStringLiteral(" O'NEIL "));
    Teclear("txtNombre", "X");
    // Answering No leaves the row untouched and Aceptar enabled, ready for another try.
    Responder({Dlg::Respuesta::No});
    Pulsar("cmdAceptar");
    EXPECT_EQ(TextosMostrados(), QStringList{QString::fromUtf8("¿Desea modificar el Beneficiario:  O'NEIL ?")});
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mostrados().first().botones, Dlg::Botones::SiNo);
    EXPECT_EQ(Fila(QStringLiteral("SELECT Nombre FROM Beneficiarios WHERE IdBeneficiario = ?"), {idA}).Texto("Nombre"),
              "ANA O'NEIL");
    EXPECT_TRUE(Habilitado("cmdAceptar"));

    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdAceptar");
    EXPECT_EQ(Fila(QStringLiteral("SELECT Nombre FROM Beneficiarios WHERE IdBeneficiario = ?"), {idA}).Texto("Nombre"),
              "ANA O'NEILX");
    // After the save the key is shown without the spaces. The count at 912 shows that the spaced
    // key updated O'NEIL rather than adding a beneficiary.
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Beneficiarios")), 2);
}

// An office of the bank's own entity that is not in its list: a warning when the account
// is saved alone, and the save goes on; saved with the beneficiary, no warning.
TEST_F(Grabar, OficinaPropiaDesconocidaSoloAvisaEnLaCuentaSola)
{
    // Both runs use the same database, the account alone first and then with the beneficiary. The
    // stored text is "ES25", then 0999, 1234, 11 and 0123456789.
    for (bool conBeneficiario : {false, true}) {
        SCOPED_TRACE(conBeneficiario);
        Abrir();
        Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
        Pulsar("cmdAltaCuenta");
        Teclear("txtCodPais", "ES");
        Teclear("txtEntidad", "0999");
        Teclear("txtOficina", "1234");
        Teclear("txtDC", "11");
        Teclear("txtCuenta", "0123456789");
        Opcion("optSi")->click();
        if (conBeneficiario)
            Teclear("txtTelefono", "6");
        Dobles::Dialogos().Limpiar();
        Pulsar("cmdAceptar");
        const QString aviso = QString::fromUtf8(
            "AVISO INFORMATIVO:\r\rLa oficina ( 1234 ) no se encuentra disponible en el\rlistado por defecto de "
            "Oficinas Morlanca.\r\rEl proceso del programa continuará normalmente.");
        EXPECT_EQ(TextosMostrados(), conBeneficiario ? QStringList{} : QStringList{aviso});
        // In the second run the count is 2, because the first run's row is still stored (moved to
        // B2 at 943).
        EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE Cuenta = ?"),
                         {QStringLiteral("ES2509991234110123456789")}),
                  conBeneficiario ? 2 : 1);
        // The window is unloaded and its deletion handled, so the next run's Abrir loads it again.
        Ventanas::Descargar<FrmMtoBeneficiarios>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The first run's account moves to B2. Otherwise O'NEIL would already hold the text in the
        // second run and get the duplicate notice instead of a save.
        if (!conBeneficiario)
            gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET IdBeneficiario = ? WHERE Cuenta = ?"),
                                false, {idB, QStringLiteral("ES2509991234110123456789")});
    }
}

// The checks as the window shows them: the box, the field focused, the caret.
TEST_F(Grabar, ControlErroneoEnfocaLaEntidadConElCursorAlFinal)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Pulsar("cmdAltaCuenta");
    Teclear("txtCodPais", "ES");
    Teclear("txtEntidad", "1234");
    Teclear("txtOficina", "5678");
    Teclear("txtDC", "07");
    Teclear("txtCuenta", "1234567890");
    // Focus goes to another box and the caret to the start of txtEntidad, so the check shows that
    // it moves both. The caret ends after "1234", at 4.
    Caja("txtCuenta")->setFocus();
    Caja("txtEntidad")->setCursorPosition(0);
    const QStringList antes = Cuentas();
    Pulsar("cmdAceptar");
    EXPECT_EQ(TextosMostrados(), QStringList{QString::fromUtf8("La cuenta bancaria introducida no es una cuenta válida.")});
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Informacion);
    EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtEntidad"));
    EXPECT_EQ(Caja("txtEntidad")->cursorPosition(), 4);
    EXPECT_EQ(Cuentas(), antes);
}

TEST_F(Grabar, CuentaSinBeneficiarioUnaSolaCajaConElTituloDeLaVentana)
{
    Abrir();
    Pulsar("cmdAlta");
    Teclear("txtCodPais", "US");
    Teclear("txtDescCuenta", "55");
    Teclear("txtDirSwift", "CHASUS33");
    // Only account fields were typed after Alta, so the beneficiary counts as unedited. The save
    // stops at a single box titled with the window's own title.
    ASSERT_FALSE(Flag("mblnCambioBeneficiario"));
    Pulsar("cmdAceptar");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_EQ(Mostrados().first().texto, "Faltan información de Beneficiario.");
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Mostrados().first().titulo, "Mantenimiento de Beneficiarios");
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtCodBen"));
}

TEST_F(Grabar, IBANEnMinusculasRechazado)
{
    CuentaUE();
    Teclear("txtDirSwift", "X");
    Caja("txtDescCuenta")->setText(kIbanA1.toLower());
    Pulsar("cmdAceptar");
    EXPECT_EQ(TextosMostrados(), QStringList{QString::fromUtf8("El Código IBAN no es correcto.")});
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtDescCuenta"));
    // The caret ends at the end of the IBAN, which is 27 characters long.
    EXPECT_EQ(Caja("txtDescCuenta")->cursorPosition(), kIbanA1.size());
}

// A lookup the checks need fails: its own box, then the save is refused.
TEST_F(Grabar, FalloAlPreguntarPorChequesRechaza)
{
    Abrir();
    Teclear("txtNombre", "X");
    // With the Remesas table dropped, the lookup the checks run fails. B2, the beneficiary shown
    // at load, keeps its name.
    gConexion().Execute(QStringLiteral("DROP TABLE Remesas"));
    Pulsar("cmdAceptar");
    ASSERT_EQ(Mostrados().size(), 1);
    EXPECT_TRUE(Mostrados().first().texto.contains(QStringLiteral("Remesas"))) << Mostrados().first().texto.toStdString();
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Fila(QStringLiteral("SELECT Nombre FROM Beneficiarios WHERE IdBeneficiario = ?"), {idB}).Texto("Nombre"),
              "BETA SARL");
    EXPECT_TRUE(Habilitado("cmdAceptar"));
}

TEST_F(Grabar, ProvinciaVaciaConChequesNacionales)
{
    const qint64 r5 = Remesa("5");
    // The order ties B2 to remittance "5". With that order, a blank province is refused once the
    // postcode and locality are typed.
    Orden(r5, idB, 0, 1);
    Abrir();
    Teclear("txtCP", "75001");
    Teclear("txtLocalidad", "PARIS");
    Pulsar("cmdAceptar");
    EXPECT_EQ(TextosMostrados(),
              QStringList{QString::fromUtf8("El campo Provincia del Beneficiario no puede estar en blanco porque\r"
                                            "tiene Pagos del tipo Cheques/Pagarés nacionales asignados.")});
    EXPECT_EQ(QApplication::focusWidget(), Caja("txtProvincia"));
}

} // namespace

namespace {

// The telephone of O'NEIL typed and saved with Sí: the beneficiary's own save commits
// on its own.
class GrabarTelefono : public Grabar {
protected:
    void Guardar(const char *telefono)
    {
        Reemplazar("txtTelefono", QString::fromLatin1(telefono));
        // The earlier dialogs are cleared so that TextosMostrados holds only this save. Its first
        // entry is the question, which callers skip with mid(1).
        Dobles::Dialogos().Limpiar();
        Responder({Dlg::Respuesta::Si});
        Pulsar("cmdAceptar");
        // What the save leaves to tell once it has ended.
        QCoreApplication::processEvents();
    }
    static QString Telefono()
    {
        // The doubled quote is how SQL writes the apostrophe inside the key.
        return gConexion()
            .Escalar(QStringLiteral("SELECT Telefono FROM Beneficiarios WHERE CifBeneficiario = 'O''NEIL'"))
            .toString();
    }
};

} // namespace

// Stored before the disk could confirm it: told stored, with the warning after the save;
// refused by another process's write: nothing stored, said in Spanish, the edit kept.
TEST_F(GrabarTelefono, GuardadoSinConfirmarOBaseDeDatosOcupada)
{
    // The folder is held in an optional so it can be destroyed at 1088, after the connection that
    // uses it is closed.
    std::optional<CarpetaSinVolcado> carpeta;
    carpeta.emplace();
    gConexion().openConnection(RutaBD()); // through the failing folder
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    // The first save runs between the two Fallar calls. The second message in TextosMostrados is
    // the warning shown after the save.
    carpeta->Fallar(-1);
    Guardar("600111222");
    EXPECT_EQ(TextosMostrados().mid(1),
              QStringList{QStringLiteral("El cambio se ha guardado, pero el disco no pudo confirmar que quedara "
                                         "escrito: un corte de luz podría perderlo.")});
    EXPECT_EQ(Telefono(), QStringLiteral("600111222"));
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    carpeta->Fallar(0);

    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    // A second connection takes the write lock with BEGIN IMMEDIATE. A 50 ms busy timeout on the
    // window's connection makes its save give up quickly instead of waiting.
    sqlite3 *otra = cConexion::AbrirBD(RutaBD(), Tools::strClaveBD(), false, "prueba");
    cConexion::EjecutarScript(otra, QStringLiteral("BEGIN IMMEDIATE;"), "prueba");
    sqlite3_busy_timeout(Globals::gBaseDatos, 50);
    Guardar("600333444");
    // The lock is released and the other connection closed only after the refused save has
    // returned.
    cConexion::EjecutarScript(otra, QStringLiteral("ROLLBACK;"), "prueba");
    cConexion::CerrarBD(otra);
    EXPECT_EQ(TextosMostrados().mid(1),
              QStringList{QStringLiteral("3356 No se pudo realizar la operación.\nLa BBDD se encuentra abierta por otro "
                                         "usuario.")});
    // The database keeps the first save's number, while the box keeps the refused one and Aceptar
    // stays enabled.
    EXPECT_EQ(Telefono(), QStringLiteral("600111222"));
    EXPECT_TRUE(Habilitado("cmdAceptar"));
    EXPECT_EQ(Texto("txtTelefono"), QStringLiteral("600333444"));

    // The order matters: close the connection, drop the folder, then reopen at the plain path, so
    // later tests do not run through the failing folder.
    gConexion().closeConnection();
    carpeta.reset();
    gConexion().openConnection(RutaBD());
}
