/*
 * Fixture helpers that write beneficiaries, their accounts, remittances, orders and the bank's
 * offices straight into their tables with SQL. Each insert that returns a value returns
 * `UltimoId()`, the id of the row just written, so the next insert can refer to it. It also adds
 * shortcuts over the window: clicking a button, reaching a grid, naming the focused control,
 * collecting the texts of the dialogs shown and typing a beneficiary code as if followed by Tab.
 */
#pragma once
// The order entry window over stored data: beneficiaries, their accounts, remittances,
// orders and the bank's offices put straight into their tables, and the window's buttons
// and messages at hand.
#include "ComunVentanaOrdenes.h"

#include "platform/vaSpread.h"
#include "support/Acciones.h"

#include <QStringList>

// Accounts whose control digits are right, in their stored 24-character form.
inline const QString kCuenta1 = QStringLiteral("ES9121000418450200051332");  // 2100 0418 45 0200051332
// Same entity and office as `kCuenta1`; the control digits and the number differ.
inline const QString kCuenta2 = QStringLiteral("ES1221000418461234567890");  // 2100 0418 46 1234567890
// A 27-character French IBAN.
inline const QString kCuentaFR = QStringLiteral("FR7630006000011234567890189");

class VentanaConDatos : public VentanaOrdenes {
protected:
    static qint64 Remesa(const char *tipo)
    {
        // The product type is bound as text into `IdTipoProducto`.
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES ('R', '2024-05-01', ?)"),
                            false, {QString::fromLatin1(tipo)});
        return gConexion().UltimoId();
    }
    // `pais` is a `QVariant`, so a caller can also pass a null country.
    static qint64 Beneficiario(const QString &cif, const QString &nombre, const QVariant &pais = QStringLiteral("ES"),
                               const QString &plaza = QStringLiteral("Mayor 1"))
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Provincia,"
                                           " Localidad, Pais) VALUES (?, ?, ?, '28004', 'Madrid', 'Madrid', ?)"),
                            false, {cif, nombre, plaza, pais});
        return gConexion().UltimoId();
    }
    static qint64 Cuenta(qint64 benef, const QString &cuenta, const QString &pais = QStringLiteral("ES"),
                         const QString &abono = QStringLiteral("1"), const QString &swift = QString())
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais)"
                                           " VALUES (?, ?, ?, ?, ?)"),
                            false, {benef, cuenta, swift, abono, pais});
        return gConexion().UltimoId();
    }
    // `centimos` goes into `Importe`, which is in cents. No account id is written for the order.
    static qint64 Orden(qint64 remesa, qint64 benef, qint64 centimos, int estado = 1)
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado) VALUES (?, ?, ?, ?)"),
                            false, {remesa, benef, centimos, estado});
        return gConexion().UltimoId();
    }
    // Returns nothing: an office is found by its `ClaveOficina`.
    static void Oficina(const char *clave)
    {
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina, Provincia, Plaza, Domicilio)"
                                           " VALUES (?, 'Madrid', 'Madrid', 'Mayor 1')"),
                            false, {QString::fromLatin1(clave)});
    }
    static qint64 Contar(const QString &sql, const QVariantList &p = {})
    {
        return gConexion().Escalar(sql, p).toLongLong();
    }

    void Pulsar(const char *boton) const { QTest::mouseClick(Hijo<QPushButton>(boton), Qt::LeftButton); }
    vaSpread *Rejilla(const char *n) const { return Hijo<vaSpread>(n); }
    // Empty when no control has the focus.
    QString Foco() const { return w->focusWidget() ? w->focusWidget()->objectName() : QString(); }
    // The texts of the message boxes shown so far.
    static QStringList Mensajes()
    {
        QStringList r;
        for (const auto &m : Dobles::Dialogos().mostrados)
            r << m.texto;
        return r;
    }
    // Types the code into txtCodBen and leaves the box for the next one.
    void TeclearCodigo(const QString &codigo) const
    {
        // Cleared first so the code replaces the old one rather than adding to it. The focus then
        // moves with `Qt::TabFocusReason`, as a real Tab would move it.
        Caja("txtCodBen")->clear();
        Teclear("txtCodBen", codigo);
        Hijo<QWidget>("txtNombre")->setFocus(Qt::TabFocusReason);
    }
};
