#pragma once
// Rules of the beneficiaries: the account type of a country, the questions that the
// order entry window, the beneficiary window and the importers ask about one
// beneficiary, thin forwarders to the data class, and the fillers that show
// beneficiaries and accounts in any window offering the named controls (txtCodBen,
// txtNombre, ..., lblCuenta, sprBeneficiarios, sprCuentas). An instance holds no state.
//
// References travel as text: a key is the CifBeneficiario the user types, an identifier
// the IdBeneficiario or IdCuenta in decimal. Each operation says which it takes.
#include "core/Coleccion.h"

#include <QString>
#include <QtGlobal>

class QWidget;
class vaSpread;

// Account types, as ObtenerTipoCuenta answers them.
namespace TipoCuenta {
constexpr qint16 Ninguna = 0;   // the country is not in a non-empty Paises, or the rule failed
constexpr qint16 Nacional = 1;  // "ES"
constexpr qint16 UE = 2;        // flagged as EU in Paises
constexpr qint16 NoUE = 3;      // listed without the flag, or any country while Paises is empty
} // namespace TipoCuenta

class CBeneficiariosCtrl {
public:
    // ---- Forwarders; errors reach the caller unchanged.
    bool ExisteBeneficiario(const QString &strBeneficiario);            // key
    // Window save: rewrites or adds the beneficiary of the record's code. Returns 0.
    long UpdateBeneficiario(const Coleccion &colbeneficiario);
    bool blnTieneOrdenesBen(const QString &strBeneficiario);            // identifier
    bool DeleteBeneficiario(const QString &strBeneficiario);            // identifier
    // The import-log lines of every order of the beneficiary.
    bool DeleteLogOrdenBenef(const QString &strBeneficiario);           // key
    bool blnExisteCuenta(const QString &strCuenta);                     // account text
    bool blnExisteCuentaBeneficiario(const QString &strCuenta, const QString &stridBeneficiario); // text, key
    qint64 GetIdCuenta(const QString &strBeneficiario, const QString &strCuenta); // identifier, text
    void UpdateCuenta(const Coleccion &colCuenta);
    bool blnTieneOrdenesCuenta(const QString &strCuenta);               // IdCuenta
    bool DeleteCuenta(const QString &strCuenta);                        // IdCuenta
    bool DeleteLogOrdenesCuenta(const QString &strCuenta);              // IdCuenta
    bool DeleteOrdenesCuenta(const QString &strCuenta);                 // IdCuenta
    QString strGetIdBeneficiario(const QString &strCifBeneficiario);    // key -> identifier, "0"
    bool blnDeleteCuentas(const QString &strBeneficiario);              // key
    bool blnDeleteOrdenes(const QString &strBeneficiario);              // key
    bool blnExisteOficinaQX(const QString &strClaveOficina);
    // The beneficiary's Pais; "" when Null or not stored.
    QString GetPaisBeneficiario(const QString &stridBeneficiario);     // identifier

    // ---- Rules.
    // The country's EU flag (Null counts as no).
    bool blnPaisUE(const QString &strCodPais);
    // TipoCuenta of a country code. A failure is shown in a box and answers Ninguna;
    // blnFallo, when given, tells the caller that the answer comes from a failure.
    qint16 ObtenerTipoCuenta(const QString &strCodPaisCta, bool *blnFallo = nullptr);
    // Whether an account of that type is wanted: all kinds with blnTodas, otherwise
    // national ones only or foreign ones only.
    static bool blnCuentaBuscada(qint16 intTipo, bool blnNacionales, bool blnTodas);
    // The beneficiary's accounts of the wanted kind (key). From the order entry window
    // (blnDesdeMtoOrdenes) its lblCuenta receives the IdCuenta of the first such account
    // while the window is shown.
    long lngTieneCuentas(const QString &strBeneficiario, bool blnNacionales = false, bool blnTodas = false,
                         bool blnDesdeMtoOrdenes = false);
    // The checks below show their own failure in a box and answer false; blnFallo, when
    // given, tells the caller that the answer comes from a failure.
    // Orders in national cheque or promissory-note remittances, in a state other than 3/0.
    bool blnTieneCheques(const QString &strBeneficiario, bool *blnFallo = nullptr);          // key
    // The same for cross-border and special cheques.
    bool blnTieneChequesTransEsp(const QString &strBeneficiario, bool *blnFallo = nullptr);  // key
    // Another account than strCuenta (an account text) without direct-credit order.
    bool blnTieneCtasConOADaNo(const QString &strBeneficiario, const QString &strCuenta = {},
                               bool *blnFallo = nullptr);                                    // key

    // ---- Screen fillers and name lookups; errors reach the caller unchanged.
    // Every beneficiary: 1 key, 2 name, 3 address, 4 IdBeneficiario.
    void GetBeneficiarios(vaSpread *Lista, bool blnCifNif = false);
    // The beneficiary boxes of the key in lblCifBenef (nothing when lblCodBen is blank
    // or the key is not stored).
    void GetDatosBeneficiarioElegido(QWidget *frm);
    QString strGetProvincia(const QString &strCodProvincia);
    // The accounts of the wanted kind: 1 the account in groups of four, 2 IdCuenta. An
    // empty identifier leaves the grid as it was.
    void GetCuentasBeneficiario(vaSpread *Lista, const QString &strCodBeneficiario, bool blnNacionales = false,
                                bool blnTodas = false);
    // The account boxes of the IdCuenta in lblCuenta. In FrmMtoBeneficiarios a national
    // account with orders also locks its country (txtCodPais, cmdSelPais).
    void GetDatosCuentaElegida(QWidget *frm);
    // The country's Descripcion; "" when not listed or Null.
    QString strGetDescPais(const QString &strCodPais);
};
