/*
 * Answers the export window's questions from the permission string alone through two checks on the
 * product word from Datos: Concedido calls Tools::blnTienePermiso with no scope and true, and
 * Ambito with a kind scope and false. The offered types, the initial type and the listed product
 * types all build on these. It also makes the "~"-terminated remittance lists, formats a run's
 * counts, and writes the process date and the upload page address from Globals::g.
 */
#include "export/ReglasExportacion.h"

#include "core/Globals.h"
#include "core/TextoSQL.h"
#include "platform/Shell.h"
#include "users/Permisos.h"

namespace ReglasExportacion {
namespace {

bool Concedido(const QString &permisos, TipoOperacion tipo)
{
    return Tools::blnTienePermiso(permisos, Datos(tipo).producto, QString(), true);
}

bool Ambito(const QString &permisos, TipoOperacion tipo, const QString &ambito)
{
    return Tools::blnTienePermiso(permisos, Datos(tipo).producto, ambito, false);
}

// Digits of a non-negative number in groups of three with the locale's separator.
QString Agrupado(qint64 n, const QLocale &locale)
{
    // Separators are inserted from the right so earlier positions stay valid: 1234567 gets one at
    // 4, then one at 1, giving "1,234,567" with a comma separator. The loop stops before 0, so
    // "123456" gets no leading separator.
    QString digitos = QString::number(n);
    const QString sep = locale.groupSeparator();
    for (int i = digitos.size() - 3; i > 0; i -= 3)
        digitos.insert(i, sep);
    return digitos;
}

} // namespace

const DatosTipo &Datos(TipoOperacion tipo)
{
    static const DatosTipo kDatos[] = {
        {"optTransferencia", Permisos::kTransferencias, QStringLiteral("Transferencias"), QStringLiteral("T")},
        {"optNomina", Permisos::kNominas, QStringLiteral("Nominas"), QStringLiteral("N")},
        {"optCheque", Permisos::kCheques, QStringLiteral("Cheques"), QStringLiteral("C")},
        {"optPagare", Permisos::kPagares, QStringLiteral("Pagares"), QStringLiteral("C")},
    };
    // The table is indexed by the enum's value, so its rows must stay in the enum's declaration
    // order; Cheques and Pagares share the upload code "C".
    return kDatos[static_cast<int>(tipo)];
}

bool blnTipoHabilitado(const QString &permisos, TipoOperacion tipo)
{
    if (!Concedido(permisos, tipo))
        return false;
    // Transferencias is offered with any of its three kind switches, and every other type only
    // with the national one.
    if (tipo == TipoOperacion::Transferencias)
        return Ambito(permisos, tipo, Permisos::kNacionales) || Ambito(permisos, tipo, Permisos::kTransfronterizos)
            || Ambito(permisos, tipo, Permisos::kEspeciales);
    return Ambito(permisos, tipo, Permisos::kNacionales);
}

TipoOperacion TipoInicial(const QString &permisos)
{
    for (TipoOperacion t : {TipoOperacion::Transferencias, TipoOperacion::Nominas, TipoOperacion::Cheques})
        if (blnTipoHabilitado(permisos, t))
            return t;
    return TipoOperacion::Pagares;
}

QStringList TiposProductoListados(const QString &permisos, TipoOperacion tipo)
{
    // The grant comes first: a kind switch the user set in his tree personalisation
    // never lists a product the administrator did not grant.
    if (!Concedido(permisos, tipo))
        return {};
    const bool nacional = Ambito(permisos, tipo, Permisos::kNacionales);
    switch (tipo) {
    case TipoOperacion::Transferencias: {
        QStringList tipos;
        if (nacional)
            tipos << QStringLiteral("1");
        if (Ambito(permisos, tipo, Permisos::kTransfronterizos))
            tipos << QStringLiteral("2");
        if (Ambito(permisos, tipo, Permisos::kEspeciales))
            tipos << QStringLiteral("3");
        return tipos;
    }
    case TipoOperacion::Nominas:
        return nacional ? QStringList{QStringLiteral("4")} : QStringList{};
    case TipoOperacion::Cheques:
        return nacional ? QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")} : QStringList{};
    case TipoOperacion::Pagares:
        return nacional ? QStringList{QStringLiteral("8")} : QStringList{};
    }
    // Reached only by a value outside the four enumerators.
    return {};
}

bool blnProductoConcedido(const QString &permisos, const QString &tipoProducto)
{
    const std::optional<Permisos::ProductoAmbito> tipo = Permisos::ProductoDeTipo(tipoProducto);
    // Only the grant is checked, not a kind switch; a text that names no product type gives an
    // empty optional and so false.
    return tipo && Tools::blnTienePermiso(permisos, tipo->producto, QString(), true);
}

ListasRemesas ConstruirListas(const QList<FilaRemesa> &filas)
{
    ListasRemesas listas;
    for (const FilaRemesa &f : filas) {
        // Every id gets its own trailing "~", so rows 12 and 15 give "12~15~"; no rows leave both
        // lists empty.
        listas.todas += f.idRemesa + u'~';
        if (f.ambito == Permisos::kNacionales)
            listas.nacionales += f.idRemesa + u'~';
    }
    return listas;
}

QString strFormatoOrdenes(qint64 ordenes, const QLocale &locale)
{
    if (ordenes == 0)
        return {};
    const QString signo = ordenes < 0 ? QStringLiteral("-") : QString();
    // The sign is written apart from the grouped magnitude, so -1234 gives "-1,234" with a comma
    // separator.
    return signo + Agrupado(ordenes < 0 ? -ordenes : ordenes, locale);
}

QString strFormatoImporte(qint64 centimos, const QLocale &locale)
{
    const qint64 absoluto = centimos < 0 ? -centimos : centimos;
    // Unlike the order count, 0 still shows ",00"; -5 cents gives "-,05" and 123456 gives
    // "1.234,56" in a locale that groups with a dot and uses a comma for decimals.
    const qint64 enteros = absoluto / 100;
    // "###,###.00" writes no leading zero: 0,50 is ",50".
    return (centimos < 0 ? QStringLiteral("-") : QString()) + (enteros == 0 ? QString() : Agrupado(enteros, locale))
        + locale.decimalPoint() + QStringLiteral("%1").arg(absoluto % 100, 2, 10, QLatin1Char('0'));
}

QString strFechaProceso(const QDate &fecha)
{
    // The user's pattern names months "mm"; a date text must never carry a two-digit
    // year, whatever the system's short format.
    QString patron = Globals::g.gstrFormatoFecha;
    // Every lowercase m becomes M, so "dd/mm/yyyy" becomes "dd/MM/yyyy", which QDate::toString
    // reads as the month.
    patron.replace(u'm', u'M');
    return fecha.toString(patron);
}

QString strDireccionEnvio(const QString &codigo)
{
    const CGlobales &g = Globals::g;
    // Codes are compared case-sensitively; the "C" of Pagares reaches the cheques address.
    if (codigo == u"T")
        return g.gstrURLTransferencias;
    if (codigo == u"N")
        return g.gstrURLNominas;
    if (codigo == u"C")
        return g.gstrURLCheques;
    return {};
}

QString strPaginaEnvio(const QString &direccion, const QString &ruta)
{
    // An address of only whitespace counts as blank; both cases give "", so the caller has nothing
    // to open.
    if (direccion.trimmed().isEmpty() || !Shell::EsURLWeb(direccion))
        return {};
    return direccion + QStringLiteral("&ruta=") + Globals::strCodificarURL(ruta);
}

} // namespace ReglasExportacion
