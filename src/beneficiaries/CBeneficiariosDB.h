#pragma once
// The only SQL over the beneficiaries (Beneficiarios), their accounts
// (Cuentas_Beneficiario) and the provinces (Provincias). Result sets come back as records
// keyed by the statement's aliases, by key where no order is asked. An instance holds no
// state; errors reach the caller with the connection's own source.
//
// Ids travel as decimal text (IdBeneficiario, IdCuenta); an empty or non-numeric id
// fails like the malformed statement it would have made. Codes, names, addresses,
// countries and account texts are looked up and stored trimmed with "|" as "/".
#include "core/Coleccion.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class CBeneficiariosDB {
public:
    // ---- Queries, counts, lookups and deletes.
    qint16 DeleteBeneficiario(const QString &idBeneficiario);
    // codbeneficiario, CifBeneficiario, strnombre, strPlaza of every beneficiary.
    QList<Coleccion> rsGetBeneficiariosLista();
    // CodBeneficiario, Provincia, CifBeneficiario, strnombre, strPlaza, CP, Tlf, strEmail,
    // strLocalidad, strIdentificacion, strPais of the code in item "CifBeneficiario";
    // no result set when that item is Null or empty.
    std::optional<QList<Coleccion>> rsGetBeneficiarios(const Coleccion &colbeneficiario);
    bool blnExisteBeneficiario(const QVariant &strBeneficiario);
    // lndIdBenef receives the first match's IdBeneficiario, -1 when none.
    bool blnExisteBeneficiarioPorNombreyDiryPais(const QString &strNombre, const QString &strDir, qint64 &lndIdBenef,
                                                 const QString &strPais);
    // The province of a two-digit postal prefix; "" when not listed.
    QString strGetProvincia(const QString &strCodProvincia);
    bool blnTieneOrdenesBen(const QString &strBeneficiario);
    // CodCuentaBeneficiario, CuentaBeneficiario, PaisCuentaBeneficiario; no result set for
    // an empty id.
    std::optional<QList<Coleccion>> rsGetCuentasBeneficiario(const QString &strCodBeneficiario);
    // CodCuentaBeneficiario, CuentaBeneficiario, DirSwift, AbonoDirecto,
    // PaisCuentaBeneficiario, CodBeneficiario of the IdCuenta in item "Cuenta".
    QList<Coleccion> rsGetDatosCuenta(const Coleccion &colCuenta);
    // The account text is stored under any beneficiary.
    bool blnExisteCuenta(const QString &strCuenta);
    // ... under the beneficiary of that code.
    bool blnExisteCuentaBeneficiario(const QString &strCuenta, const QString &strBeneficiario);
    // The IdCuenta of the beneficiary's account with that text (the last when repeated); 0.
    qint64 ObtieneIdCuenta(const QString &idBeneficiario, const QString &strCuenta);
    // The IdBeneficiario of a code in decimal; "0" when the code is not stored.
    QString ObtieneIdBeneficiario(const QString &strCifBeneficiario);
    bool blnTieneOrdenesCuenta(const QString &strCuenta);
    qint16 DeleteCuenta(const QString &strCuenta);
    qint16 DeleteOrdenesCuenta(const QString &strCuenta);
    qint16 DeleteLogOrdenesCuenta(const QString &strCuenta);
    // CifBeneficiario of an IdBeneficiario.
    QList<Coleccion> rsGetCifBeneficiario(const QString &strCodBeneficiario);
    // NumReg: the beneficiary's orders in national cheque and promissory-note remittances
    // whose state is neither 3 nor 0.
    QList<Coleccion> rsGetChequesPagaresBeneficiario(const QString &stridBeneficiario);
    // NumReg: the beneficiary's accounts with AbonoDirecto '2', but strIdCuenta.
    QList<Coleccion> rsGetCtasOADaNoBeneficiario(const QString &stridBeneficiario, const QString &strIdCuenta = {});
    bool blnDeleteCuentas(const QString &stridBeneficiario);
    bool blnDeleteOrdenes(const QString &stridBeneficiario);
    // NumReg: as rsGetChequesPagaresBeneficiario for cross-border and special cheques.
    QList<Coleccion> rsGetChequesTransEspBeneficiario(const QString &stridBeneficiario);
    // The beneficiary's Pais; "" when Null or not stored.
    QString ObtienePaisBeneficiario(const QString &stridBeneficiario);

    // ---- Writers.
    // Imports: completes the beneficiary of the record's code with the values it brings
    // (empty ones keep what is stored) or adds it; one without code gets its own id as
    // code. Returns its IdBeneficiario.
    qint64 UpdateBeneficiarioImport(const Coleccion &ColBenef);
    // Imports: the owner's account with that text gets the BIC and country when given,
    // or is added (AbonoDirecto '1' when none). Returns its IdCuenta; 0 and nothing
    // written when lngIdBenef is 0.
    qint64 UpdateCuentaImport(const Coleccion &ColCta, qint64 lngIdBenef);
    // Window and order save: rewrites every column of the code's beneficiary, or adds it.
    // An empty province is stored Null; other empty texts as ''.
    bool UpdateBeneficiario(const Coleccion &ColBenef, bool blnImport = false);
    // Favourites: found by name (cut to 36), address (cut to 72) and country, completed
    // with the values it brings, or added with its own id as code and TipoPersona 'O'.
    // Returns -1; the IdBeneficiario in lngIdBeneficiario.
    long UpdateBeneficiariodeFavorito(const Coleccion &ColBenef, qint64 &lngIdBeneficiario);
    // Window and order save: rewrites the account of item "IdCuenta", or adds one when it
    // is 0 or empty. Blank account text, BIC and direct-credit code are stored as ' '.
    qint16 UpdateCuenta(const Coleccion &ColCta);
    // The beneficiary's own id becomes its code.
    bool UpdateCifBeneficiario(qint64 lngIdBenef);
    // The code of the first beneficiary of that name (and address, when given); "".
    QString GetCIFBeneficiarioNombrePlaza(const QString &strNombreBeneficiario, const QString &strPlazaBeneficiario);
};
