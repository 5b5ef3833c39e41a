#pragma once
// What tells the two importers apart where they share the pipelines of ordering parties,
// remittances, orders and beneficiaries (TuberiaOrdenante, TuberiaRemesa, TuberiaOrden,
// TuberiaBeneficiario): whose buffers and filter, how an incident is written (the bank
// file's error codes and import log, or the sequential import's own lines written at
// once), how the product is told (the bank file's type "1" to "8", or the file's own code
// read through the template's options), where a remittance without name takes one, and
// which counters rise. CExportImport is the bank file's policy, TuberiaSecuencialBD the
// sequential import's.
#include "bankimport/ReglasBeneficiario.h"
#include "bankimport/ReglasCuentaBeneficiario.h"
#include "bankimport/ReglasOrdenante.h"
#include "bankimport/TuberiaOrden.h"
#include "core/Coleccion.h"
#include "export/TiposAEB.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <optional>

class TablaFiltro;

class PoliticaImportacion {
public:
    virtual ~PoliticaImportacion() = default;

    // The engine's class, for the source of the errors the pipelines raise.
    virtual const char *Motor() const = 0;

    // ---- The engine's buffers and the character filter of its texts.
    virtual TipoRemesa &BuferRemesa() = 0;
    virtual TipoOrdenante &BuferOrdenante() = 0;
    virtual TipoOrden &BuferOrden() = 0;
    virtual TipoBenef &BuferBenef() = 0;
    virtual const TablaFiltro &FiltroTextos() = 0;

    // ---- Ordering parties.
    // The bank's own account types allowed for entity 0999, taken once per run.
    virtual QString CuentasValidas() = 0;
    // A party the checks refuse: counted refused and reported.
    virtual void OrdenanteRechazado(ReglasOrdenante::Fallo fallo) = 0;
    // The bank's entity at an office its list lacks: told with the party's number, as if it
    // were counted refused, and counting nothing.
    virtual void AvisoOficinaOrdenante() = 0;
    // The party passed its checks but the suffix (valid or not, ReglasOrdenante::
    // SufijoValido): the party is counted and a wrong suffix repaired and told.
    virtual void SufijoOrdenante(bool valido) = 0;

    // ---- Remittances.
    // The name the window gives a remittance without a description, through its filter.
    virtual QString NombreRemesaVentana() = 0;
    // A remittance without process date (it is dated today).
    virtual void SinFechaEmision() = 0;
    // The product type "1" to "8" of the remittance being stored.
    virtual QString TipoProductoRemesa() = 0;
    // Remittances the run stored minus one: the suffix of the next one's name.
    virtual qint64 NumRemesa() = 0;
    // The answer to the existing-remittance question ("" when none was asked).
    virtual QString &OpcionRemesa() = 0;
    // Archived payment files of overwritten remittances, deleted once the run commits.
    virtual QStringList &ArchivosPendientes() = 0;
    // The record also carries the currency (the store ignores it).
    virtual bool RemesaConDivisa() = 0;
    // "Se ha creado la remesa ..." and its kin, for the remittance just stored.
    virtual void AvisoRemesa(const QString &aviso) = 0;

    // ---- Orders.
    // The order's kinds (TuberiaOrden::Clase bits).
    virtual unsigned ClaseOrden() = 0;
    // A charges code as the engine writes it, and the order's charges as it compares them.
    virtual QString CodigoGastos(TuberiaOrden::Gastos gastos) = 0;
    virtual QString GastosComparados(const QString &strGastos) = 0;
    // The goods indicator: missing, and one of the engine's two codes.
    virtual bool IndicadorFalta(const QString &strIndicador) = 0;
    virtual bool IndicadorValido(const QString &strIndicador) = 0;
    // A failed order check; erronea: it marks the order (a warning otherwise).
    virtual void IncidenciaOrden(TuberiaOrden::Fallo fallo, bool erronea) = 0;
    // The record's values where the engines differ: the amount in cents, the charges and
    // goods indicator, the account id.
    virtual qint64 ImporteRegistro() = 0;
    virtual QVariant GastosRegistro() = 0;
    virtual QVariant IndicadorRegistro() = 0;
    virtual QVariant IdCuentaRegistro() = 0;

    // ---- Beneficiaries and their accounts.
    virtual ReglasBeneficiario::Producto ProductoBeneficiario() = 0;
    virtual ReglasBeneficiario::Variante VarianteBeneficiario() = 0;
    // The standard lookups, which the engine may replace or complete.
    virtual void AjustarConsultas(ReglasBeneficiario::Consultas &consultas) = 0;
    virtual void IncidenciaBeneficiario(ReglasBeneficiario::Fallo fallo) = 0;
    // The stores of a beneficiary and of its account (CBeneficiariosDB); their ids.
    virtual qint64 GuardarBeneficiario(const Coleccion &registro) = 0;
    virtual qint64 GuardarCuenta(const Coleccion &registro, qint64 lngIdBen) = 0;
    // The beneficiary just stored under the id; a blank key has become that id.
    virtual void BeneficiarioGuardado(qint64 lngIdBen) = 0;
    // A beneficiary counted stored, or erroneous.
    virtual void BeneficiarioContado(bool erroneo) = 0;
    // Cheques and promissory notes: no account is stored.
    virtual bool ProductoSinCuenta() = 0;
    // The account part of the record: the country ("Iso"; none: no such key) and the
    // account text. refresco: after the account checks, which may have changed the
    // buffer; the engine may bring buffer fields in line here.
    struct CuentaRegistro {
        std::optional<QString> iso;
        QString cuenta;
    };
    virtual CuentaRegistro CuentaDelRegistro(bool refresco) = 0;
    // The account checks' product and ways; what the engine does before them.
    virtual ReglasCuentaBeneficiario::Opciones OpcionesCuenta() = 0;
    virtual void PrepararCuenta() = 0;
    // tipoCuenta: the account's type by its country (0 before it is known).
    virtual void IncidenciaCuenta(ReglasCuentaBeneficiario::Fallo fallo, qint16 tipoCuenta) = 0;
    // "AbonoDirecto" of the account record (Null: a new account gets "1").
    virtual QVariant AbonoDirectoRegistro() = 0;
};
