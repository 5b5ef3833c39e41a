// The single-field updates of the mass change. An error keeps the failing call's source,
// which the value windows show as the title of their warning.
#include "orders/COrdenesDB.h"

#include "core/ErrorApp.h"
#include "core/ValoresSQL.h"
#include "core/cConexion.h"
#include "orders/FechasOrden.h"
#include "orders/ValorMasivo.h"

namespace {

// Always raises error 13 with a fixed message. Marked noreturn, so callers need no return after
// calling it.
[[noreturn]] void NoCoinciden(const char *origen)
{
    throw ErrorApp(13, QStringLiteral("No coinciden los tipos"), QString::fromLatin1(origen));
}

} // namespace

bool COrdenesDB::UpdateImporteOrden(const QString &strValor, qint64 lngCodOrden)
{
    // The text arrives in ATexto's locale-free form ("+1234.00", "-10.5%"), so it is read with the
    // C locale rather than the user's.
    const auto cambio = ValorMasivo::LeerCambio(strValor, QLocale::c());
    if (!cambio)
        NoCoinciden("COrdenesDB.UpdateImporteOrden");
    const QVariant actual =
        gConexion().Escalar(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {lngCodOrden});
    // An order with no amount is left untouched and still counts as done.
    if (ValoresSQL::EsNulo(actual))
        return true;
    qint64 nuevo = 0;
    // Aplicar returns false only when the sum or percentage overflows cents. Nothing is written
    // then.
    if (!ValorMasivo::Aplicar(*cambio, actual.toLongLong(), nuevo))
        return false;
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Importe = ? WHERE IdOrden = ?"), false, {nuevo, lngCodOrden});
    return true;
}

bool COrdenesDB::UpdateFechaOrden(const QString &strValor, qint64 lngCodOrden)
{
    // Day, month and year are taken by position. The date is stored through FechasOrden::ISO as
    // yyyy-mm-dd.
    const auto fecha = ValorMasivo::ComponerFecha(strValor);
    if (!fecha)
        NoCoinciden("COrdenesDB.UpdateFechaOrden");
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET FechaVto = ? WHERE IdOrden = ?"), false,
                        {FechasOrden::ISO(*fecha), lngCodOrden});
    return true;
}

bool COrdenesDB::UpdateObservacionesOrden(const QString &strValor, qint64 lngCodOrden)
{
    // The text is not checked here; any string is written, and the call returns true.
    gConexion().Execute(QStringLiteral("UPDATE Ordenes SET Observaciones = ? WHERE IdOrden = ?"), false,
                        {ValoresSQL::Citado(strValor), lngCodOrden});
    return true;
}
