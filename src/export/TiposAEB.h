#pragma once
// The record buffers of the bank-format engine (CExportImport): one remittance, one
// ordering party, one order and its beneficiary at a time. The payment-file writer fills
// them from stored rows and writes records from them; the bank-file import fills them
// from the records it reads. Empty values: the empty text, 0, the null date.
// Amounts are integer cents, never floating point.
#include <QDate>
#include <QString>
#include <QtGlobal>

struct TipoRemesa {
    qint64 lngIdRemesa = 0;
    QString strIdDivisa;
    QString strDescripcion;
    QDate datFEmision;
    QString strTipoProducto; // "1" to "8"
    QString strReferencia16;
    QString strReferencia12;

    bool operator==(const TipoRemesa &) const = default;
};

struct TipoOrdenante {
    QString strIdOrdenante;
    QString strNombre;
    QString strPlaza;  // street
    QString strNumero; // street number
    QString strLocalidad;
    QString strNombreRepresentante;
    QString strDomicilioRepresentante;
    bool blnImportada = false;
    QString strSufijo; // three digits
    qint64 lngIdCuenta = 0;
    // The ordering account's 20 digits in four parts.
    QString strEntidad;
    QString strOficina;
    QString strDC;
    QString strCuenta;
    QString strDescCuenta;
    QString strAliasCuenta;

    bool operator==(const TipoOrdenante &) const = default;
};

struct TipoOrden {
    qint64 lngIdRemesa = 0;
    qint64 lngIdBeneficiario = 0;
    QDate datFechaVto;
    // Cents. The export keeps a magnitude with its sign in strSigno; the bank-file import
    // the signed amount read, strSigno left empty.
    qint64 curImporte = 0;
    QString strReferencia12;
    QString strReferencia16;
    QString strGastos;
    QString strObservaciones;
    qint16 intEstado = 0;
    QString strConcepto;
    QDate datFechaTalon;
    QString strIndicadorEstado;
    QString strCodigoEstadistico;
    QString strPaisMercancia;
    QString strSigno; // "+", "-", or empty when the order has no amount
    QString strConceptoPagoExterior;
    qint64 lngIdCuenta = 0;

    bool operator==(const TipoOrden &) const = default;
};

struct TipoBenef {
    qint64 lngIdBen = 0;
    QString strClaveBen; // CifBeneficiario
    QString strProvinciaBen;
    QString strTipoPersonaBen;
    QString strNombreBen;
    QString strDomicilioBen; // the street address (column Plaza)
    QString strCodPostalBen;
    QString strTelefonoBen;
    QString strEmailBen;
    QString strLocalidadBen;
    QString strIdentificacionBen;
    QString strPaisBen; // the beneficiary's country code
    QString strIsoPaisBen;
    qint64 lngIdCta = 0;
    // National account in four parts.
    QString strEntidadCta;
    QString strOficinaCta;
    QString strDCCta;
    QString strNumeroCta;
    // Foreign account: the IBAN head (4 characters) and the rest.
    QString strBbanCta;
    QString strAbonoDirectoCta; // "1", "2" or empty
    QString strSwiftCta;
    QString strIbanCta;
    QString strIsoCta; // the account's country code

    bool operator==(const TipoBenef &) const = default;
};

// The sequential import's buffers (cImportSecuencial) are these with two more fields; it
// uses TipoRemesa and TipoOrdenante as they are, with strTipoProducto holding the file's own
// product code in upper case and no currency.
//
// Its order's curImporte is the file's amount in cents after the template's decimal
// convention, signed as written; strSigno is the file's sign text.
struct TipoOrdenSecuencial : TipoOrden {
    QString strPaisDGA; // the goods' country as a customs (DGA) code
};
// Its beneficiary never fills strIsoPaisBen.
struct TipoBenefSecuencial : TipoBenef {
    QString strDgaCta; // the account's country as a customs (DGA) code
};
