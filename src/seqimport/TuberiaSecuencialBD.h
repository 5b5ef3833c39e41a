#pragma once
// The sequential import's savers into the database: the bank-file import's pipelines of
// ordering parties, remittances, orders and beneficiaries (bankimport/Tuberia*.h) with
// this import's policy. Incidents are lines written at once into the engine's incidents
// box, without codes and without import-log rows; the product is the file's own code read
// through the template's options; a remittance without name takes the sequential
// window's; the engine's own counters rise, and the document's error flag with every
// failure that marks its order.
//
// One object may serve several runs; every call works on the engine it is given.
#include "bankimport/PoliticaImportacion.h"
#include "bankimport/RegistrosGuardados.h"
#include "core/Coleccion.h"
#include "seqimport/TuberiaSecuencial.h"

#include <QHash>
#include <QString>
#include <QStringList>

struct EstadoSecuencial;

class TuberiaSecuencialBD : public ITuberiaSecuencial, private PoliticaImportacion {
public:
    void AlEmpezar(cImportSecuencial &motor) override;
    void AlConfirmar(cImportSecuencial &motor) override;
    void DocumentoDeshecho(cImportSecuencial &motor) override;
    // Once this import's savers have written part of a document, only the store of a
    // remittance can still fail but for the database (the existing-remittance question):
    // only a document that may store one needs its savepoint.
    bool PuntoGuardadoDocumento(cImportSecuencial &motor) override;

    // Ordering parties. The checks count the party imported or refused; the suffix never
    // refuses it. Grabarordenante repeats the control digits and the identifier test on
    // the untrimmed identifier before the store.
    bool ComprobarTypeOrdenante(cImportSecuencial &motor) override;
    void Grabarordenante(cImportSecuencial &motor) override;
    Coleccion ConstruirColOrdenante(cImportSecuencial &motor);

    // Remittances: the window's name for one without description, no date check; the
    // record of its derived product type; the notice written at once.
    bool ComprobarTypeRemesa(cImportSecuencial &motor) override;
    qint64 GrabarRemesa(cImportSecuencial &motor) override;
    Coleccion ConstruirColRemesa(cImportSecuencial &motor);

    // Beneficiaries and their accounts.
    void GrabarBeneficiario(cImportSecuencial &motor) override;
    bool ComprobarTypeBenef(cImportSecuencial &motor);
    bool ComprobarTypeCuentaBenef(cImportSecuencial &motor);
    Coleccion ConstruirColBeneficiario(cImportSecuencial &motor);
    Coleccion &ModificarColBeneficiarioCuenta(cImportSecuencial &motor, Coleccion &colbeneficiario);

    // Orders. An unexpected failure of the checks marks the order (it is still stored)
    // with the last failed check's message; a database error ends the run. An order that
    // found no remittance is not stored: its line says so and it counts as erroneous.
    void ComprobarTypeOrden(cImportSecuencial &motor) override;
    qint64 InsertarOrden(cImportSecuencial &motor) override;
    Coleccion ConstruirColOrden(cImportSecuencial &motor);

private:
    // The engine of the call in hand.
    cImportSecuencial &M() const { return *mMotor; }
    EstadoSecuencial &E() const;
    void Usar(cImportSecuencial &motor) { mMotor = &motor; }
    // A line of the incidents box: "Error en el documento nº N - texto" and its kin.
    void Documento(const QString &texto, bool aviso = false);
    void Ordenante(const QString &texto, bool aviso = false);
    // The option's value as read, and trimmed.
    const QString &Op(int opcion) const;
    QString OpRecortada(int opcion) const;
    // The file's product code equals the option (as read, or trimmed).
    bool Codigo(int opcion) const;
    bool CodigoRecortado(int opcion) const;
    bool Nacional() const;            // any of the four national product codes
    bool TransferenciaExterior() const; // the cross-border or special transfer code

    // ---- The policy (TuberiaSecuencialBDPolitica.cpp, TuberiaSecuencialBDMensajes.cpp).
    const char *Motor() const override;
    TipoRemesa &BuferRemesa() override;
    TipoOrdenante &BuferOrdenante() override;
    TipoOrden &BuferOrden() override;
    TipoBenef &BuferBenef() override;
    const TablaFiltro &FiltroTextos() override;
    QString CuentasValidas() override;
    void OrdenanteRechazado(ReglasOrdenante::Fallo fallo) override;
    void AvisoOficinaOrdenante() override;
    void SufijoOrdenante(bool valido) override;
    QString NombreRemesaVentana() override;
    void SinFechaEmision() override {}
    QString TipoProductoRemesa() override;
    qint64 NumRemesa() override;
    QString &OpcionRemesa() override { return mOpcionRemesa; }
    QStringList &ArchivosPendientes() override { return mArchivosPendientes; }
    bool RemesaConDivisa() override { return false; }
    void AvisoRemesa(const QString &aviso) override;
    unsigned ClaseOrden() override { return mClaseOrden; }
    QString CodigoGastos(TuberiaOrden::Gastos gastos) override;
    QString GastosComparados(const QString &strGastos) override;
    bool IndicadorFalta(const QString &strIndicador) override { return strIndicador.isEmpty(); }
    bool IndicadorValido(const QString &strIndicador) override;
    void IncidenciaOrden(TuberiaOrden::Fallo fallo, bool erronea) override;
    qint64 ImporteRegistro() override;
    QVariant GastosRegistro() override;
    QVariant IndicadorRegistro() override;
    QVariant IdCuentaRegistro() override;
    ReglasBeneficiario::Producto ProductoBeneficiario() override;
    ReglasBeneficiario::Variante VarianteBeneficiario() override;
    void AjustarConsultas(ReglasBeneficiario::Consultas &consultas) override;
    void IncidenciaBeneficiario(ReglasBeneficiario::Fallo fallo) override;
    qint64 GuardarBeneficiario(const Coleccion &registro) override;
    qint64 GuardarCuenta(const Coleccion &registro, qint64 lngIdBen) override;
    void BeneficiarioGuardado(qint64 lngIdBen) override;
    void BeneficiarioContado(bool erroneo) override;
    bool ProductoSinCuenta() override;
    CuentaRegistro CuentaDelRegistro(bool refresco) override;
    ReglasCuentaBeneficiario::Opciones OpcionesCuenta() override;
    void PrepararCuenta() override;
    void IncidenciaCuenta(ReglasCuentaBeneficiario::Fallo fallo, qint16 tipoCuenta) override;
    QVariant AbonoDirectoRegistro() override;

    // The order's kinds: the product code against the options, the split of a code shared
    // by cross-border and special transfers by the order's amount.
    unsigned Clase() const;
    // A cross-border or special order whose remittance in hand is of the other kind: it
    // opens a remittance of its own.
    bool OtraRemesa(unsigned clase) const;

    // The beneficiaries and accounts this run stored; forgotten when a document is undone.
    RegistrosGuardados mGuardados;
    // The ISO code of each country as a file writes it; the countries do not change
    // during a run.
    QHash<QString, QString> mIsoPaises;

    cImportSecuencial *mMotor = nullptr;
    QString mOpcionRemesa;
    QStringList mArchivosPendientes;
    unsigned mClaseOrden = 0;
    // The message of the order's last failed check.
    QString mUltimoFalloOrden;
};
