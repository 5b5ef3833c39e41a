#pragma once
// The 72-character records of the payment file, built from the record buffers: the
// ordering-party header (03), the operation header (04), the detail records of one order
// (06), the remittance total (08) and the file total (09). Texts marked filtered pass the
// character filter; nothing is cut where the layout does not cut it: a value that does
// not fit its field, or a negative amount where the record carries no sign, raises
// ErrorApp kErrorDatoAEB naming the remittance, the order and the field.
#include "export/TablaFiltro.h"
#include "export/TiposAEB.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace RegistrosAEB {

// The one error number of a value the bank format cannot hold.
constexpr long kErrorDatoAEB = 32007;
constexpr int kLongitud = 72;

// Where a value comes from, for the error's description.
struct Contexto {
    QString remesa;     // the remittance's description; null while writing the header
    qint64 idOrden = 0; // 0 outside an order
};

// Operation code of records 04 and 08 for a kind: "56", "60", "61".
QString CodigoOperacion(const QString &strTipo);

// Records 03: "001" to "004", then "007" and "008" when present. The process date is
// the chosen one, or today when it is null.
QStringList Cabecera(const TipoOrdenante &o, const QDate &hoy, const QDate &proceso, const QString &strdetcargo,
                     const TablaFiltro &filtro);

// Record 04 of the remittance for its kind; strOficina is the collecting office of
// cross-border and special remittances.
QString CabeceraTipo(const TipoOrdenante &o, const TipoRemesa &r, const QString &strTipo, const QString &strOficina,
                     const TablaFiltro &filtro, const Contexto &ctx);

// Where records go as they are laid out: kLongitud characters each.
class Salida {
public:
    virtual ~Salida() = default;
    virtual void Registro(const QChar *caracteres) = 0;
};

// Records 06 of one order of a remittance of the kind strTipo. descPais is the
// description of the beneficiary's country (records 039 and 049).
QStringList Detalle(const TipoOrdenante &o, const TipoRemesa &r, const TipoOrden &orden, const TipoBenef &b,
                    const QString &strTipo, const QString &descPais, const TablaFiltro &filtro, const Contexto &ctx);
// The same records handed to a sink as they are made; returns how many.
int Detalle(const TipoOrdenante &o, const TipoRemesa &r, const TipoOrden &orden, const TipoBenef &b,
            const QString &strTipo, const QString &descPais, const TablaFiltro &filtro, const Contexto &ctx,
            Salida &salida);

// Record 08: the remittance's signed sum in cents, its orders and its records.
QString Pie(const TipoOrdenante &o, const QString &strTipo, qint64 centimos, qint64 ordenes, qint64 registros,
            const TablaFiltro &filtro, const Contexto &ctx);
// Record 09: the file's total in cents, its orders and its records.
QString PieGlobal(const TipoOrdenante &o, qint64 centimos, qint64 ordenes, qint64 registros, const TablaFiltro &filtro);

// Cents as the decimal digits of the amount fields, without sign ("" for 0).
QString Cifras(qint64 centimos);

// Raises kErrorDatoAEB for a value that does not fit.
[[noreturn]] void NoCabe(const Contexto &ctx, const QString &campo, const QString &detalle);

} // namespace RegistrosAEB
