/*
 * Builds on the import fixture: SetUp runs the base setup and then Tablas, which empties the
 * order, remittance, account, beneficiary, country and office tables and reseeds only countries
 * and one office, so each test starts from the same lookups. Completo fills an engine's
 * beneficiary, and SinPartes or a test's own changes then alter it. Incidencias produces the exact
 * lines the engine is expected to leave among its pending errors. Guardado, Orden and
 * CuentaGuardada insert stored rows, and SinTabla hides a table so that a lookup fails.
 */
#pragma once
// What the tests of imported beneficiaries share: a small countries table (Spain, two EU
// countries, one outside), the bank's office 0001, a complete beneficiary of a national
// transfer, stored beneficiaries with orders and accounts, and the incident texts of the
// codes the checks raise, as document 1 shows them.
#include "ComunImportacion.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

// No national account: its four parts empty.
inline void SinPartes(TipoBenef &b)
{
    b.strEntidadCta.clear();
    b.strOficinaCta.clear();
    b.strDCCta.clear();
    b.strNumeroCta.clear();
}

class PruebaBeneficiarios : public PruebaImportacion {
protected:
    // The base setup runs first: it gives the fresh database, clock, limits and engine that Tablas
    // and the tests rely on.
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        Tablas();
    }

    // Countries and offices as the fixture has them, and nothing else stored.
    static void Tablas()
    {
        // Referring rows go before the rows they refer to: Ordenes before Remesas, and account
        // rows before Beneficiarios.
        for (const char *t : {"Ordenes", "Remesas", "Cuentas_Beneficiario", "Beneficiarios", "Paises", "OficinasQX"})
            gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // UE holds -1 for France and Germany and 0 for Spain and the United States; the tests
        // treat DE and FR accounts as EU ones and US accounts as outside the EU.
        gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES"
                                           " ('ES', 'España', '011', 0), ('FR', 'Francia', '001', -1),"
                                           " ('DE', 'Alemania', '004', -1), ('US', 'Estados Unidos', '400', 0)"));
        // 0001 is the only listed office, so an account at the bank's entity with any other office
        // draws warning 66 or 67.
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
    }

    // A national transfer's beneficiary with its account 1234 5678 08 0000012345. Like a
    // national record it carries no country.
    static void Completo(TipoBenef &b)
    {
        // Resetting to a default TipoBenef first clears whatever a previous case set, such as an
        // IBAN, BIC or country, before the national fields are filled.
        b = TipoBenef{};
        b.strClaveBen = QStringLiteral("12345678Z");
        b.strNombreBen = QStringLiteral("ANA PEREZ");
        b.strDomicilioBen = QStringLiteral("MAYOR 1");
        b.strCodPostalBen = QStringLiteral("28001");
        b.strProvinciaBen = QStringLiteral("MADRID");
        b.strLocalidadBen = QStringLiteral("MADRID");
        b.strTelefonoBen = QStringLiteral("915550000");
        b.strEmailBen = QStringLiteral("ana@example.es");
        // Together the parts give 1234 5678 08 0000012345; the tests treat 08 as the matching
        // control digits, and 09 instead raises 12.
        b.strEntidadCta = QStringLiteral("1234");
        b.strOficinaCta = QStringLiteral("5678");
        b.strDCCta = QStringLiteral("08");
        b.strNumeroCta = QStringLiteral("0000012345");
        // Indicator 1 is direct credit, which needs no address; with 2, each missing address field
        // raises one of 14 to 17.
        b.strAbonoDirectoCta = QStringLiteral("1");
        // A Spanish account ISO makes the four-part rules apply, and no BIC is required.
        b.strIsoCta = QStringLiteral("ES");
    }

    // Runs checks while a table is missing: they must end the run with an error, never
    // answer. caja: the lookup shows its failure in a box first, and the error is 3146.
    static void SinTabla(const char *tabla, bool caja, const std::function<void()> &comprobar, const char *nombre)
    {
        // Clearing first means the count checked at the end holds only what the failing lookup
        // showed.
        Dobles::Dialogos().Limpiar();
        const QString t = QString::fromLatin1(tabla);
        // Renaming rather than dropping keeps the rows, so renaming it back restores the fixture
        // for the next case.
        gConexion().Execute(QStringLiteral("ALTER TABLE %1 RENAME TO Apartada").arg(t));
        try {
            comprobar();
            // Reached only if the checks returned, which counts as a failure whatever they
            // answered.
            ADD_FAILURE() << nombre << ": no error";
        } catch (const ErrorApp &err) {
            if (caja) {
                // Without a box, the error's number is not checked, only that an ErrorApp was
                // thrown.
                EXPECT_EQ(err.numero, 3146) << nombre;
            }
        }
        gConexion().Execute(QStringLiteral("ALTER TABLE Apartada RENAME TO %1").arg(t));
        EXPECT_EQ(Dobles::Dialogos().mostrados.size(), caja ? 1 : 0) << nombre;
    }

    // A stored beneficiary; its IdBeneficiario.
    static qint64 Guardado(const QString &clave, const QString &codPostal,
                           const QString &tipoPersona = QStringLiteral("N"))
    {
        // Only the key, name, postal code and person type are stored; the name is always GUARDADO,
        // which keeps the stored row apart from imported data.
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, CodPostal, TipoPersona)"
                                           " VALUES (?, 'GUARDADO', ?, ?)"),
                            false, {clave, codPostal, tipoPersona});
        // UltimoId is read straight after the insert, before another statement can change it.
        return gConexion().UltimoId();
    }
    // An order of the beneficiary in a new remittance of that product type.
    static void Orden(qint64 idBeneficiario, const QString &tipo, int estado)
    {
        // Each call makes its own remittance dated 20/06/2008, the day the fixture's clock is set
        // to, with the product type passed in.
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto)"
                                           " VALUES ('R', '2008-06-20', ?)"),
                            false, {tipo});
        // The parameter list is built before this insert runs, so UltimoId still gives the
        // remittance just inserted; the amount is always 100.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado)"
                                           " VALUES (?, ?, 100, ?)"),
                            false, {gConexion().UltimoId(), idBeneficiario, estado});
    }
    static void CuentaGuardada(qint64 idBeneficiario, const QString &cuenta, const QString &abono)
    {
        // The stored account is always Spanish, and abono is the direct-credit indicator as text.
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, AbonoDirecto,"
                                           " Pais) VALUES (?, ?, ?, 'ES')"),
                            false, {idBeneficiario, cuenta, abono});
    }

    // The incidents of these codes for document 1; 66 and 67 name the office given.
    static QStringList Incidencias(std::initializer_list<int> codigos, const QString &oficina = {})
    {
        // The texts are keyed by code, and each begins with " - " so that it follows the prefix
        // directly. A code missing here becomes "?", so a mistyped code shows up as a mismatched
        // line.
        static const QHash<int, QString> textos{
            {10, QStringLiteral(" - Falta especificar el País de la cuenta del Beneficiario.")},
            {11, QStringLiteral(" - El código de País de la cuenta del Beneficiario no es válido.")},
            {12, QStringLiteral(" - La Cuenta del Beneficiario no es válida.")},
            {13, QStringLiteral(" - Falta especificar Orden de Abono Directo para la cuenta del Beneficiario.")},
            {14, QStringLiteral(" - El campo Domicilio del Beneficiario no puede estar en blanco si le va a asignar"
                                " una Cuenta sin Orden de Abono Directo.")},
            {15, QStringLiteral(" - El campo Código Postal del Beneficiario no puede estar en blanco si le va a"
                                " asignar una Cuenta sin Orden de Abono Directo.")},
            {16, QStringLiteral(" - El campo Provincia del Beneficiario no puede estar en blanco si le va a asignar"
                                " una Cuenta sin Orden de Abono Directo.")},
            {17, QStringLiteral(" - El campo Localidad del Beneficiario no puede estar en blanco si le va a asignar"
                                " una Cuenta sin Orden de Abono Directo.")},
            {18, QStringLiteral(" - El Código IBAN de la cuenta del Beneficiario no es correcto.")},
            {19, QStringLiteral(" - Falta especificar Dirección Swift de la cuenta del Beneficiario.")},
            {20, QStringLiteral(" - Cif de Beneficiario incorrecto ")},
            {21, QStringLiteral(" - Falta el nombre del Beneficiario")},
            {22, QStringLiteral(" - El campo Domicilio del Beneficiario no puede estar en blanco porque el Pago es del"
                                " tipo Cheque/Pagaré.")},
            {23, QStringLiteral(" - El campo Código Postal del Beneficiario no puede estar en blanco porque el Pago es"
                                " del tipo Cheque/Pagaré.")},
            {24, QStringLiteral(" - El campo Provincia del Beneficiario no puede estar en blanco porque el Pago es del"
                                " tipo Cheque/Pagaré.")},
            {25, QStringLiteral(" - El campo Localidad del Beneficiario no puede estar en blanco porque el Pago es del"
                                " tipo Cheque/Pagaré.")},
            {44, QStringLiteral(" - El Código Postal del Beneficiario, si el país es España, es obligatorio, debe ser"
                                " numérico y tener una longitud de 5 caracteres.")},
            {45, QStringLiteral(" - Telefono del Beneficiario incorrecto, no se actualizará este campo ")},
            {46, QStringLiteral(" - Email del Beneficiario incorrecto, no se actualizará este campo ")},
            {47, QStringLiteral(" - La Dirección Swift de la cuenta del Beneficiario deben tener una longitud de 8"
                                " caracteres.")},
            {48, QStringLiteral(" - Los caracteres 5 y 6 de Dirección Swift de la cuenta del Beneficiario deben"
                                " coincidir con la Iso del pais.")},
            {52, QStringLiteral(" - Abono Directo de la cuenta del Beneficiario erróneo.")},
            {54, QStringLiteral(" - La Direccion swift de la cuenta del Beneficiario está inactiva por tener un 1 en la"
                                " posición 8.")},
            {64, QStringLiteral(" - El campo País del Beneficiario no puede estar en blanco porque la orden es del tipo"
                                " Cheque Transfronterizo/Especial.")},
            {65, QStringLiteral(" - El País del Beneficiario no existe en la Base de datos.")},
            {69, QStringLiteral(" - El País del Beneficiario no se modificará por que el código postal actual del"
                                " Beneficiario es erróneo si el país es España.")},
        };
        QStringList l;
        // One line is made per code, in the given order and with duplicates kept: {12, 12} gives
        // two identical lines, one for each failing part.
        for (const int c : codigos) {
            // 66 and 67 are warnings, not errors, and they embed the office: Incidencias({66},
            // "1234") gives one line starting "Aviso en el documento nº 1 - La oficina 1234".
            if (c == 66 || c == 67)
                l << QStringLiteral("Aviso en el documento nº 1 - La oficina ") + oficina +
                         QStringLiteral(" no se encuentra disponible en el listado por defecto de Oficinas Morlanca.");
            else
                l << QStringLiteral("Error en el documento nº 1") + textos.value(c, QStringLiteral("?"));
        }
        return l;
    }
};
