// The two Baja buttons of the beneficiary window: their questions, the cascades with
// everything that hangs from a beneficiary or an account, and a cascade that fails
// leaving nothing half deleted.
#include "FrmMtoBeneficiariosTestComun.h"

#include <QRegularExpression>

namespace {

// The beneficiary question depends on whether it has orders, while the account question is the
// same for every account; '\r' breaks the lines.
const QString kPreguntaConOrdenes = QString::fromUtf8(
    "El Beneficiario seleccionado tiene Documentos de Pago\rasociados que serán eliminados.\r\r"
    "¿Desea borrar este Beneficiario y sus Cuentas?");
const QString kPreguntaSinOrdenes = QString::fromUtf8("¿Desea borrar este Beneficiario y sus Cuentas?");
const QString kPreguntaCuenta = QString::fromUtf8(
    "Al borrar una Cuenta también se borraran sus respectivos\rDocumentos de Pago asociados.\r\r"
    "¿Desea borrar este Cuenta?");

class Baja : public VentanaBeneficiarios {
protected:
    // What hangs from O'NEIL, and what must stay of B2 and of the remittances.
    struct Recuento {
        // Snapshots taken before and after a deletion are compared as a whole through the
        // defaulted ==.
        qint64 beneficiarios, cuentasA, ordenesA, logA, cuentasB, ordenesB, remesas;
        bool operator==(const Recuento &) const = default;
    };
    Recuento Contar() const
    {
        // Wraps the file-level Contar, which this member of the same name hides.
        const auto n = [](const char *sql, const QVariantList &p = {}) { return ::Contar(QString::fromLatin1(sql), p); };
        return {n("SELECT COUNT(*) FROM Beneficiarios"),
                n("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?", {idA}),
                n("SELECT COUNT(*) FROM Ordenes WHERE IdBeneficiario = ?", {idA}),
                n("SELECT COUNT(*) FROM LogImportaciones WHERE IdOrden IN (?, ?, ?)", {oA1, oA5, oA8}),
                n("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?", {idB}),
                n("SELECT COUNT(*) FROM Ordenes WHERE IdBeneficiario = ?", {idB}),
                n("SELECT COUNT(*) FROM Remesas")};
    }
    // Creates a temporary trigger named disparador that raises the given action before each delete
    // on the table. ABORT fails the statement, while IGNORE skips the row without an error.
    static void Disparador(const char *tabla, const char *accion)
    {
        gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER disparador BEFORE DELETE ON %1 BEGIN SELECT RAISE(%2); END")
                                .arg(QLatin1String(tabla), QLatin1String(accion)));
    }
};

TEST_F(Baja, BeneficiarioConOrdenesSeLlevaTodoLoSuyo)
{
    // An account of a country no longer listed: the window does not show it, it goes too.
    Cuenta(idA, "ZZ123", "ZZ", QStringLiteral("1"), " ");
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBaja");
    EXPECT_EQ(TextosMostrados(), QStringList{kPreguntaConOrdenes});
    EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
    EXPECT_EQ(Mostrados().first().icono, Dlg::Icono::Pregunta);
    EXPECT_EQ(Mostrados().first().botones, Dlg::Botones::SiNo);
    // After deleting O'NEIL: 1 beneficiary is left, none of A's accounts, orders or log lines
    // remain, and B2's 2 accounts, its 1 order and all 3 remittances are kept.
    EXPECT_EQ(Contar(), (Recuento{1, 0, 0, 0, 2, 1, 3}));
    // The list is reloaded and its first beneficiary shown.
    EXPECT_EQ(Columna("sprBeneficiarios", 1), QStringList{"B2"});
    EXPECT_EQ(Texto("txtCodBen"), "B2");
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    EXPECT_TRUE(Habilitado("cmdBaja"));
}

TEST_F(Baja, SinOrdenesPreguntaCortaYNoNoCambiaNada)
{
    // C3 has no orders, so the short question is shown, and answering No changes no count.
    const qint64 c3 = Beneficiario("C3", "CARLOS", "C/ SOL", "ES");
    Cuenta(c3, "ZZ123", "ZZ", QStringLiteral("1"), " ");
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("C3"));
    const Recuento antes = Contar();
    Responder({Dlg::Respuesta::No});
    Pulsar("cmdBaja");
    EXPECT_EQ(TextosMostrados(), QStringList{kPreguntaSinOrdenes});
    EXPECT_EQ(Contar(), antes);
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?"), {c3}), 1);

    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBaja");
    // After Yes, C3 and its account are gone, while the fixture counts stay: 2 beneficiaries, A's
    // 2 accounts, 3 orders and 3 log lines, B2's 2 accounts and 1 order, and 3 remittances.
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Beneficiarios WHERE IdBeneficiario = ?"), {c3}), 0);
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario = ?"), {c3}), 0);
    // The others untouched.
    EXPECT_EQ(Contar(), (Recuento{2, 2, 3, 3, 2, 1, 3}));
}

TEST_F(Baja, ElUnicoBeneficiarioDejaLasListasVacias)
{
    // With C3 as the only beneficiary, deleting it empties both grids and disables the buttons and
    // the account frame.
    SinBeneficiarios(false);
    const qint64 c3 = Beneficiario("C3", "CARLOS", "C/ SOL", "ES");
    Cuenta(c3, "123", "US", QStringLiteral("2"), "CHASUS33");
    Abrir();
    ASSERT_EQ(Rejilla("sprCuentas")->MaxRows(), 1);
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBaja");
    EXPECT_EQ(Rejilla("sprBeneficiarios")->MaxRows(), 0);
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 0);
    EXPECT_TRUE(Texto("txtCodBen").isEmpty());
    EXPECT_TRUE(Texto("txtNombre").isEmpty());
    EXPECT_FALSE(Habilitado("cmdAceptar"));
    EXPECT_FALSE(Habilitado("cmdBaja"));
    EXPECT_FALSE(Habilitado("fraCuenta"));
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario")), 0);
}

TEST_F(Baja, CuentaConOrdenesSeLlevaSusOrdenesYSuLog)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    // Row 2 of the accounts grid is a2, confirmed through lblCuenta before deleting.
    Clic("sprCuentas", 1, 2);
    ASSERT_EQ(Rotulo("lblCuenta"), Ids(a2));
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBajaCuenta");
    EXPECT_EQ(TextosMostrados(), QStringList{kPreguntaCuenta});
    EXPECT_EQ(Mostrados().first().titulo, "Lirvane");
    // Deleting a2 takes oA1, the only order pointing at it, and the log line filed under oA1.
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdCuenta = ?"), {a2}), 0);
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Ordenes WHERE IdOrden = ?"), {oA1}), 0);
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM LogImportaciones WHERE IdOrden = ?"), {oA1}), 0);
    // The beneficiary's other account, its orders without account and their log lines stay.
    EXPECT_EQ(Contar(), (Recuento{2, 1, 2, 2, 2, 1, 3}));
    EXPECT_EQ(Texto("txtCodBen"), "O'NEIL");
    EXPECT_EQ(Columna("sprCuentas", 2), QStringList{Ids(a1)});
    EXPECT_FALSE(Habilitado("cmdAceptar"));
}

TEST_F(Baja, LaUltimaCuentaSeVaYElBeneficiarioQueda)
{
    const qint64 c3 = Beneficiario("C3", "CARLOS", "C/ SOL", "ES");
    const qint64 cc = Cuenta(c3, "123", "US", QStringLiteral("2"), "CHASUS33");
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("C3"));
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBajaCuenta");
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Cuentas_Beneficiario WHERE IdCuenta = ?"), {cc}), 0);
    EXPECT_EQ(::Contar(QStringLiteral("SELECT COUNT(*) FROM Beneficiarios WHERE IdBeneficiario = ?"), {c3}), 1);
    EXPECT_EQ(Texto("txtCodBen"), "C3");
    EXPECT_EQ(Rejilla("sprCuentas")->MaxRows(), 0);
    EXPECT_FALSE(Habilitado("cmdBajaCuenta"));
    EXPECT_TRUE(Habilitado("cmdAltaCuenta"));
}

// An error in the middle of a cascade: nothing of it stays done.
TEST_F(Baja, ErrorEnMedioNoBorraNada)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    const Recuento antes = Contar();
    // ABORT on account deletes fails the beneficiary cascade after the question. The second dialog
    // must start with an error number followed by the trigger's message, and every count stays as
    // before.
    Disparador("Cuentas_Beneficiario", "ABORT, 'borrado forzado'");
    Responder({Dlg::Respuesta::Si, Dlg::Respuesta::Si});
    Pulsar("cmdBaja");
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_TRUE(Mostrados().at(1).texto.contains(QRegularExpression(QStringLiteral("^-?\\d+ .*borrado forzado"))))
        << Mostrados().at(1).texto.toStdString();
    EXPECT_EQ(Mostrados().at(1).icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(Mostrados().at(1).titulo, "Lirvane");
    EXPECT_EQ(Contar(), antes);

    // The same for an account with orders.
    Dobles::Dialogos().Limpiar();
    // With the dialog record cleared, the account cascade is tried under the same trigger and
    // again gives a question plus one error.
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    Clic("sprCuentas", 1, 2);
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBajaCuenta");
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_EQ(Contar(), antes);
}

// The last delete of a cascade that removes no row: the cascade is undone and said.
TEST_F(Baja, BeneficiarioQueNoSeBorraDeshaceLaCascada)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    const Recuento antes = Contar();
    // IGNORE makes the final beneficiary delete remove no row without raising an error. The window
    // treats that as a failure, undoes the cascade and shows an information message.
    Disparador("Beneficiarios", "IGNORE");
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBaja");
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_EQ(Mostrados().at(1).texto, QString::fromUtf8("No se ha podido eliminar el Beneficiario.\rAsegurese que las "
                                                         "cuentas no están asignadas a ningún documento"));
    EXPECT_EQ(Mostrados().at(1).icono, Dlg::Icono::Informacion);
    EXPECT_EQ(Mostrados().at(1).titulo, "Lirvane");
    EXPECT_EQ(Contar(), antes);
}

// What the deletion answers: false for a cascade undone, true for a beneficiary deleted.
TEST_F(Baja, EliminarBeneficiarioDiceSiBorro)
{
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    const Recuento antes = Contar();
    Disparador("Beneficiarios", "IGNORE");
    // Called directly, the deletion returns false while the trigger exists; once the trigger is
    // dropped, the same selection is deleted and the call returns true.
    EXPECT_FALSE(w->EliminarBeneficiario());
    EXPECT_EQ(Contar(), antes);
    gConexion().Execute(QStringLiteral("DROP TRIGGER disparador"));
    EXPECT_TRUE(w->EliminarBeneficiario());
    EXPECT_NE(Contar(), antes);
}

struct CasoCuentaNoBorrada {
    const char *nombre;
    bool conOrdenes;
    const char *mensaje;
};
// Names each case in the test output by its nombre.
void PrintTo(const CasoCuentaNoBorrada &c, std::ostream *os) { *os << c.nombre; }

// The two messages differ only by a final full stop: the cascade with orders reports without it,
// and the plain delete with it.
const CasoCuentaNoBorrada kNoBorradas[] = {
    {"ConOrdenes", true, "Error en borrado de cuenta"},
    {"SinOrdenes", false, "Error en borrado de cuenta."},
};

class CuentaNoBorrada : public Baja, public ::testing::WithParamInterface<CasoCuentaNoBorrada> {};

TEST_P(CuentaNoBorrada, DeshaceYLoDice)
{
    const CasoCuentaNoBorrada &c = GetParam();
    Abrir();
    Clic("sprBeneficiarios", 1, FilaDe("O'NEIL"));
    // Row 2 is a2, which has order oA1; row 1 is a1, which has none.
    Clic("sprCuentas", 1, c.conOrdenes ? 2 : 1);
    const Recuento antes = Contar();
    Disparador("Cuentas_Beneficiario", "IGNORE");
    Responder({Dlg::Respuesta::Si});
    Pulsar("cmdBajaCuenta");
    ASSERT_EQ(Mostrados().size(), 2);
    EXPECT_EQ(Mostrados().at(1).texto, QString::fromLatin1(c.mensaje));
    // Both failures show a plain box with only an Aceptar button.
    EXPECT_EQ(Mostrados().at(1).icono, Dlg::Icono::Ninguno);
    EXPECT_EQ(Mostrados().at(1).botones, Dlg::Botones::Aceptar);
    EXPECT_EQ(Contar(), antes);
}
INSTANTIATE_TEST_SUITE_P(Casos, CuentaNoBorrada, ::testing::ValuesIn(kNoBorradas),
                         [](const auto &i) { return std::string(i.param.nombre); });

} // namespace
