#pragma once
// The sequential engine's four buffers: whether each holds data, how each is emptied, and
// how a value cut from a template field reaches its field (the column name of the field's
// association, compared in upper case; unknown names are ignored). These differ from the
// bank-file engine's operations of the same names in which fields they look at.
#include "seqimport/EstadoSecuencial.h"
#include "seqimport/OpcionesPlantilla.h"

#include <QLocale>
#include <QString>

namespace BuferesSecuenciales {

// Id, description and both references (not the date nor the product code).
bool TypeRemesaRelleno(const TipoRemesa &r);
// Empties those four; the date and the product code stay for the next remittance.
void VaciaTypeRemesa(TipoRemesa &r);
// Any of the sixteen fields.
bool TypeOrdenanteRelleno(const TipoOrdenante &o);
void VaciaTypeOrdenante(TipoOrdenante &o);
// Any field but the concept and the goods' customs country.
bool TypeOrdenRelleno(const TipoOrdenSecuencial &o);
// Every field but the concept and the goods' customs country, which carry to the next
// order until the file gives another value.
void VaciaTypeOrdenes(TipoOrdenSecuencial &o);
// Any field but the account's ISO and customs country codes.
bool TypeBenefRelleno(const TipoBenefSecuencial &b);
void VaciaTypeBenef(TipoBenefSecuencial &b);

// A column name as the buffers compare it, in upper case: a run makes it once per
// template field, not once per value.
class Columna {
public:
    Columna() = default;
    explicit Columna(const QString &nombre) : mMayusculas(nombre.toUpper()) {}
    const QString &Mayusculas() const { return mMayusculas; }

private:
    QString mMayusculas;
};

// A remittance value. Every recognised name also sets the current remittance id to 0 (a
// new remittance for the next order), except a product code equal to the current one.
void AnadirDatoRemesas(EstadoSecuencial &e, const QString &strCampo, const QString &strValor);
void AnadirDatoRemesas(EstadoSecuencial &e, const Columna &campo, const QString &strValor);
// An ordering-party or ordering-account value: the first value of a field wins.
void AnadirDatoordenante(TipoOrdenante &o, const QString &strCampo, const QString &strValor);
void AnadirDatoordenante(TipoOrdenante &o, const Columna &campo, const QString &strValor);
// An order value. The amount is read in cents by the options' decimal convention; a
// changed order concept sets the current remittance id to 0.
void AnadirDatoOrdenes(EstadoSecuencial &e, const OpcionesPlantilla::Opciones &opciones, const QString &strCampo,
                       const QString &strValor, const QLocale &locale = QLocale());
void AnadirDatoOrdenes(EstadoSecuencial &e, const OpcionesPlantilla::Opciones &opciones, const Columna &campo,
                       const QString &strValor, const QLocale &locale = QLocale());
// A beneficiary or beneficiary-account value.
void AnadirDatoBeneficiario(TipoBenefSecuencial &b, const QString &strCampo, const QString &strValor);
void AnadirDatoBeneficiario(TipoBenefSecuencial &b, const Columna &campo, const QString &strValor);

} // namespace BuferesSecuenciales
