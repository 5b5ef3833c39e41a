#pragma once
// Data class of the order table Ordenes: storing, reading, counting and deleting orders,
// the beneficiary-group rule and the orders the importers insert. An instance holds no
// state. Amounts are integer cents; dates come back as stored ("yyyy-mm-dd"). Reads
// return records keyed by the statement's field names (matched without regard to case).
#include "core/Coleccion.h"
#include "core/cConexion.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>

class COrdenesDB {
public:
    // Every order of the remittance, whatever its state, with its beneficiary and
    // account (left joins: Nulls when missing), by IdOrden. Fields: CodOrden, Remesa,
    // Fecha (FechaVto), importe (cents), gastos, observaciones, estado, FechaTalon, Ref16,
    // Ref12, IndEstado, CodEst, Pais (PaisMercancia), Beneficiario (Nombre), IdBenef,
    // Direccion (Plaza), Cuenta.
    QList<Coleccion> GetOrdenesRemesa(qint64 IdRemesa);
    // The same rows as an open cursor, for a single pass over a large remittance, with
    // the fields the order grid shows: CodOrden, Fecha, importe, estado, Beneficiario,
    // Direccion, Cuenta.
    Recordset rsGetOrdenesRemesa(qint64 IdRemesa);

    // Stores the order record of the entry window: "IdOrden" "0" inserts, any other id
    // rewrites all fifteen columns of that order. Keys (all sixteen required): IdOrden,
    // IdRemesa, IdBeneficiario, IdCuenta, FechaOrden and FechaVto ("mm-dd-yyyy"),
    // Importe ("."-decimal text, "-" when negative), Referencia12, Referencia16, Gastos,
    // IndEstado, CodEstadistico, PaisCodEstadistico, ConceptoPagoExterior, Observaciones,
    // Estado. An empty value stores Null; texts are stored trimmed with "|" as "/".
    // True once the statement ran (also when the order to update is gone).
    bool UpdateOrden(const Coleccion &colOrden);
    void DeleteOrden(qint64 IdOrden);
    // Deletes every order of the remittance; true once the statement ran.
    bool DeleteOrdenesRemesa(qint64 IdRemesa);
    // Sets the order's state; 0 stores 3 (erroneous).
    bool UpdateEstadoOrden(int IntEstado, qint64 lngCodOrden);
    // The one order (no row when none), from Ordenes alone. Fields: CodOrden, Remesa,
    // CodBeneficiario, Referencia16, FechaVto, importe (cents), Referencia12, gastos,
    // observaciones, estado, FechaTalon, IndEstado, CodEstadistico, PaisIndEstado,
    // ConceptoPagoExterior, IdCuenta.
    QList<Coleccion> GetOrden(qint64 IdOrden);
    // False when the whole part of the stored amount (taken downwards) written as text,
    // sign included, is longer than the payment file's 10 places; true for a missing order.
    bool ComprobarOverflowImporte(qint64 lngCodOrden);
    // One field of one order, as the mass change writes it. Amounts: strValor is a change
    // as ValorMasivo::ATexto writes it ("7.00", "+5.00", "-10%"), applied to the stored
    // amount exactly; false, writing nothing, when the new amount would not fit in cents.
    // Due dates: "dd/mm/yyyy" composed by calendar arithmetic (ValorMasivo::ComponerFecha).
    // Remarks: stored trimmed with "|" as "/". A value that cannot be read raises error 13.
    // True once the statement ran (also when the order is gone).
    bool UpdateImporteOrden(const QString &strValor, qint64 lngCodOrden);
    bool UpdateFechaOrden(const QString &strValor, qint64 lngCodOrden);
    bool UpdateObservacionesOrden(const QString &strValor, qint64 lngCodOrden);
    // Writes a new amount; false, writing nothing, for 0.
    bool SaveImporteOrdenes(qint64 centimos, qint64 lngOrden);
    // The stored amount in cents; nothing when there is no such order.
    std::optional<qint64> GetImporteOrdenes(qint64 lngOrden);
    // The export rows of one remittance, every state, by IdBeneficiario, then name, then
    // IdOrden. "importe" is text "1234.56" ("-0.50"); the other fields are named as the
    // detail records read them (strCifBenef ... strPaisMercancia).
    QList<Coleccion> GetOrdenesBenefRemesaExport(qint64 IdRemesa);
    // The same rows as an open forward-only cursor, "importe" in integer cents: the
    // export reads a large remittance in one pass without holding it.
    Recordset rsGetOrdenesBenefRemesaExport(qint64 IdRemesa);
    // Inserts an imported order and returns its IdOrden. Keys (all seventeen required):
    // CodOrden and MotivoPago (not stored), CodRemesa, IdBenef, Fecha (FechaVto),
    // Importe, Gastos, Observaciones, FechaTalon, Estado, Referencia12, Referencia16,
    // IndicadorEstado, CodigoEstadistico, PaisMercancia, ConceptoPagoExterior, IdCuenta.
    // Importe is cents as an integer, or euros as "."-decimal text; a Null amount fails
    // and stores nothing. Dates are a QDate, "yyyy-mm-dd" or the user's short date; Null
    // and "__/__/____" store none. Estado 0 stores 3. Texts are stored as given.
    qint64 UpdateOrdenImport(const Coleccion &strCOrden);
    // Orders of the remittance (only state 1 with blnActivas); 0 when none.
    long CountOrdenes_remesa(const QString &strIdRemesa, bool blnActivas);

    // The beneficiary-group rule: the active orders of one beneficiary in a remittance
    // (for promissory notes, type "8", also of one due date) must total more than 0.
    // Only orders whose beneficiary has a row in Beneficiarios take part.

    // Marks every broken group erroneous (UpdateEstadoGrupo), all groups or none: it runs
    // in one transaction (a savepoint inside the caller's). False when the remittance
    // does not exist or a group was marked.
    bool ComprobarGrupoImp(int intOrdenLog, const QString &strIdRemesa);
    // Sets the state (0 meaning 3) of the beneficiary's orders in the remittance (only
    // those from glngPrimeraOrdenImportada on while it is set; only those of the due date
    // when given, as a stored or user's short date), and with intOrdenLog 0 writes one
    // import-log line "Importe del Grupo < 0" per order under a new run of today. One
    // transaction. Always 0.
    int UpdateEstadoGrupo(int IntEstado, const QString &strIdRemesa, const QString &strCodBenef, int intOrdenLog = 0,
                          const QString &strFechaVto = {});
    // Whether activating (Estado 1) or deactivating (any other) the order keeps its group
    // above 0. centimos: the order's amount (ignored when deactivating); strFvto: the
    // order's due date (stored or user's short date), empty for none.
    bool comprobar_Importe_Grupo(qint64 lngremesa, qint64 lngCodOrden, qint64 centimos, int Estado,
                                 const QString &strFvto);
    // True when the remittance exists and no group totals 0 or less. Reads only, through
    // the shared connection, so inside a transaction it sees its uncommitted rows.
    bool ComprobarGrupoErr(const QString &strIdRemesa);
    // The order's IdBeneficiario as text; "" when no such order or no beneficiary.
    QString GetBenefOrden(qint64 IdOrden);

    // False only when the beneficiary's stored postal code is not 5 digits and it has live
    // orders (state other than 3 and 0) in remittances of type "6" or "7".
    bool blnComprobarCambioPais(const QString &strCIFBenef);
};
