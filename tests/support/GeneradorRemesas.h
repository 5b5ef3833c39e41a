#pragma once
// Remittances with their orders, beneficiaries and accounts, written straight into the
// tables: by hand for exact cases, or at random from a seed for property tests (the
// payment-file export, and the bank-file import reading those files back). Random data
// stays within what a payment file carries whole: field widths, beneficiary groups above
// zero, amounts whose totals fit the file's 12 digits.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Generador {

struct Beneficiario {
    QString cif, nombre, plaza, codPostal, provincia, localidad, telefono, email, identificacion, pais;
    QString tipoPersona = QStringLiteral("F");
};

struct Cuenta {
    QString cuenta, swift, abonoDirecto, pais;
};

struct Orden {
    qint64 centimos = 0;
    int estado = 1;
    // 'yyyy-mm-dd' or empty.
    QString fechaTalon, fechaVto;
    QString referencia12, referencia16, gastos, indicadorEstado, codigoEstadistico, paisMercancia,
        conceptoPagoExterior, observaciones;
    Beneficiario beneficiario;
    std::optional<Cuenta> cuenta; // transfers and payroll
    qint64 idOrden = 0;           // set when inserted
};

struct Remesa {
    QString descripcion;
    QString tipo; // "1" to "8"
    QString referencia12, referencia16;
    QString fEmision; // 'yyyy-mm-dd' or empty
    QList<Orden> ordenes;
    qint64 idRemesa = 0; // set when inserted
};

struct Ordenante {
    QString idOrdenante, nombre, plaza, numero, localidad, nombreRepresentante, domicilioRepresentante, sufijo;
    QString tipoPersona = QStringLiteral("J");
    QString cuenta; // 20 digits or a 24-character IBAN
};

// ACME SA (B12345678), CALLE MAYOR 12, MADRID, suffix 000, with an account at the bank's
// own entity 0999.
Ordenante Acme();
// Inserts the party and its account; returns the account's IdCuenta.
qint64 InsertarOrdenante(const Ordenante &o);
// Inserts the remittance, then each order with its beneficiary (one row per distinct
// key) and account; sets the ids.
void InsertarRemesa(Remesa &r);
// Inserts a remittance of one order of the given cents to beneficiary B1 of that name,
// cheque dated 20/12/2001.
Remesa InsertarConUnaOrden(const QString &descripcion, const QString &tipo, qint64 centimos, const QString &nombre);
// Adds a country to Paises.
void InsertarPais(const QString &codigo, const QString &descripcion, bool ue);

// n remittances of the given product types, at random from the seed. entidad0999: the
// ordering account is the bank's own, so e-mails of national orders keep to 62
// characters. Not inserted.
QList<Remesa> Aleatorias(quint32 semilla, int n, const QStringList &tipos, bool entidad0999 = true);

// The random data brought within the import checks and within what a bank file carries
// whole of each product type: a name, addresses of cheques, checked e-mails, no country
// on national payments and FR, DE or IT on foreign ones, valid account numbers with their
// check digits, amounts within each product's limits, the charges the file writes, texts
// with no blank where the file splits them, no references on foreign orders.
void DentroDelFicheroBanco(Remesa &r);

// The signed sum and count of a remittance's active orders.
qint64 SumaActivas(const Remesa &r);
int ActivasDe(const Remesa &r);

} // namespace Generador
