#include "export/RegistrosAEB.h"

#include "core/ErrorApp.h"

namespace RegistrosAEB {
namespace {

const QString kNacionales = QStringLiteral("NACIONALES");
const QString kTransfronterizos = QStringLiteral("TRANSFRONTERIZOS");

QString Blancos(int n) { return QString(n, u' '); }

// Left-aligned and blank-filled; a longer value fails.
QString Campo(const QString &valor, int ancho, const Contexto &ctx, const QString &campo)
{
    if (valor.size() > ancho)
        NoCabe(ctx, campo,
               QStringLiteral("%1 caracteres, el formato admite %2 («%3»)").arg(valor.size()).arg(ancho).arg(valor));
    return valor.leftJustified(ancho, u' ');
}

// A count or amount in digits, zero-filled on the left; a wider one fails.
QString Numero(qint64 n, int ancho, const Contexto &ctx, const QString &campo)
{
    if (n < 0)
        NoCabe(ctx, campo, QStringLiteral("el valor %1 es negativo y el formato no lleva signo").arg(n));
    const QString d = QString::number(n);
    if (d.size() > ancho)
        NoCabe(ctx, campo, QStringLiteral("%1 cifras, el formato admite %2 (%3)").arg(d.size()).arg(ancho).arg(d));
    return d.rightJustified(ancho, u'0');
}

QString Fecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : Blancos(6); }

// Every record is its fields filled with blanks to 72 characters.
QString Completar(const QString &r)
{
    if (r.size() > kLongitud)
        throw ErrorApp(kErrorDatoAEB, QStringLiteral("Registro de %1 caracteres: «%2».").arg(r.size()).arg(r),
                       QStringLiteral("CExportImport"));
    return r.leftJustified(kLongitud, u' ');
}

// Positions 1-16: record code, operation code, the party's identifier and suffix.
QString Cabeza(const QString &registro, const QString &operacion, const TipoOrdenante &o, const TablaFiltro &f,
               const Contexto &ctx)
{
    return registro + operacion + f.Aplicar(o.strIdOrdenante.left(9)).leftJustified(9, u' ') +
           Campo(f.Aplicar(o.strSufijo), 3, ctx, QStringLiteral("Sufijo"));
}

// Right-aligned, blank-filled on the left, not filtered.
QString Telefono(const QString &t, const Contexto &ctx)
{
    Campo(t, 10, ctx, QStringLiteral("Telefono"));
    return t.rightJustified(10, u' ');
}

bool Vacio(const QString &s) { return s.trimmed().isEmpty(); }

// Characters from position desde (1-based) on, or the empty text.
QString Desde(const QString &s, int desde) { return s.size() >= desde ? s.mid(desde - 1) : QString(); }

} // namespace

void NoCabe(const Contexto &ctx, const QString &campo, const QString &detalle)
{
    QString donde;
    if (ctx.remesa.isNull())
        donde = QStringLiteral("Ordenante");
    else if (ctx.idOrden == 0)
        donde = QStringLiteral("Remesa «%1»").arg(ctx.remesa);
    else
        donde = QStringLiteral("Remesa «%1», orden %2").arg(ctx.remesa).arg(ctx.idOrden);
    throw ErrorApp(kErrorDatoAEB,
                   QStringLiteral("%1: el campo %2 no cabe en el formato AEB: %3.").arg(donde, campo, detalle),
                   QStringLiteral("CExportImport"));
}

QString Cifras(qint64 centimos) { return QString::number(centimos < 0 ? -centimos : centimos); }

QString CodigoOperacion(const QString &strTipo)
{
    if (strTipo == kNacionales)
        return QStringLiteral("56");
    if (strTipo == kTransfronterizos)
        return QStringLiteral("60");
    return QStringLiteral("61");
}

QStringList Cabecera(const TipoOrdenante &o, const QDate &hoy, const QDate &proceso, const QString &strdetcargo,
                     const TablaFiltro &f)
{
    const Contexto ctx;
    const QString cabeza = Cabeza(QStringLiteral("03"), QStringLiteral("62"), o, f, ctx) + Blancos(12);
    const auto texto = [&](const QString &v, int ancho, const char *campo) {
        return Campo(f.Aplicar(v), ancho, ctx, QString::fromLatin1(campo));
    };
    QStringList r;
    // The account's parts come from the stored account as they are: no filter.
    r << Completar(cabeza + QStringLiteral("001") + Fecha(hoy) + Fecha(proceso.isValid() ? proceso : hoy) +
                   o.strEntidad.leftJustified(4, u' ', true) + o.strOficina.leftJustified(4, u' ', true) +
                   o.strDC.leftJustified(2, u' ', true) + o.strCuenta.leftJustified(10, u' ', true) +
                   (strdetcargo == QLatin1String("1") ? u'1' : u'0'));
    r << Completar(cabeza + QStringLiteral("002") + texto(o.strNombre, 36, "Nombre"));

    const bool calle = !Vacio(o.strPlaza);
    const bool numero = !o.strNumero.isEmpty();
    QString direccion;
    if (calle && numero)
        direccion = f.Aplicar(o.strPlaza.left(31)).leftJustified(31, u' ') + f.Aplicar(o.strNumero.left(5)).leftJustified(5, u' ');
    else if (calle)
        direccion = texto(o.strPlaza, 36, "Plaza");
    else if (numero)
        direccion = QStringLiteral("..").leftJustified(31, u' ') + f.Aplicar(o.strNumero.left(5)).leftJustified(5, u' ');
    else
        direccion = QStringLiteral("..");
    r << Completar(cabeza + QStringLiteral("003") + direccion);

    r << Completar(cabeza + QStringLiteral("004") +
                   (Vacio(o.strLocalidad) ? QStringLiteral("..") : texto(o.strLocalidad, 36, "Localidad")));
    if (!Vacio(o.strNombreRepresentante))
        r << Completar(cabeza + QStringLiteral("007") + texto(o.strNombreRepresentante, 36, "NombreRepresentante"));
    if (!Vacio(o.strDomicilioRepresentante))
        r << Completar(cabeza + QStringLiteral("008") +
                       texto(o.strDomicilioRepresentante, 36, "DomicilioRepresentante"));
    return r;
}

QString CabeceraTipo(const TipoOrdenante &o, const TipoRemesa &r, const QString &strTipo, const QString &strOficina,
                     const TablaFiltro &f, const Contexto &ctx)
{
    const QString cabeza = Cabeza(QStringLiteral("04"), CodigoOperacion(strTipo), o, f, ctx) + Blancos(15);
    if (strTipo == kNacionales)
        return Completar(cabeza + Campo(f.Aplicar(r.strReferencia12), 12, ctx, QStringLiteral("Referencia12")) +
                         Campo(f.Aplicar(r.strReferencia16), 16, ctx, QStringLiteral("Referencia16")));
    QString producto;
    if (r.strTipoProducto == QLatin1String("2") || r.strTipoProducto == QLatin1String("3"))
        producto = QStringLiteral("TRANSFERENCIAS");
    else if (r.strTipoProducto == QLatin1String("6") || r.strTipoProducto == QLatin1String("7"))
        producto = QStringLiteral("CHEQUES");
    return Completar(cabeza + producto.leftJustified(14, u' ') + Campo(strOficina, 4, ctx, QStringLiteral("Oficina")));
}

QString Pie(const TipoOrdenante &o, const QString &strTipo, qint64 centimos, qint64 ordenes, qint64 registros,
            const TablaFiltro &f, const Contexto &ctx)
{
    return Completar(Cabeza(QStringLiteral("08"), CodigoOperacion(strTipo), o, f, ctx) + Blancos(15) +
                     Numero(centimos, 12, ctx, QStringLiteral("Importe")) +
                     Numero(ordenes, 8, ctx, QStringLiteral("Ordenes")) +
                     Numero(registros, 10, ctx, QStringLiteral("Registros")));
}

QString PieGlobal(const TipoOrdenante &o, qint64 centimos, qint64 ordenes, qint64 registros, const TablaFiltro &f)
{
    const Contexto ctx{QStringLiteral("(total del fichero)"), 0};
    return Completar(Cabeza(QStringLiteral("09"), QStringLiteral("62"), o, f, ctx) + Blancos(15) +
                     Numero(centimos, 12, ctx, QStringLiteral("Importe")) +
                     Numero(ordenes, 8, ctx, QStringLiteral("Ordenes")) +
                     Numero(registros, 10, ctx, QStringLiteral("Registros")));
}

QStringList Detalle(const TipoOrdenante &o, const TipoRemesa &r, const TipoOrden &orden, const TipoBenef &b,
                    const QString &strTipo, const QString &descPais, const TablaFiltro &f, const Contexto &ctx)
{
    const QString &tipo = r.strTipoProducto;
    const bool nacional = strTipo == kNacionales;
    const bool transfronterizo = strTipo == kTransfronterizos;
    const bool conSigno = nacional && (tipo == QLatin1String("5") || tipo == QLatin1String("8"));
    const bool cheque = tipo == QLatin1String("6") || tipo == QLatin1String("7");

    // Only cheques and promissory notes carry a sign; elsewhere a negative amount would
    // reach the bank as a positive one.
    if (orden.strSigno == QLatin1String("-") && !conSigno)
        NoCabe(ctx, QStringLiteral("Importe"),
               QStringLiteral("el importe es negativo (-%1 céntimos) y este tipo de orden no lleva signo")
                   .arg(orden.curImporte));

    QString operacion;
    if (nacional)
        operacion = tipo == QLatin1String("5") ? QStringLiteral("57")
                  : tipo == QLatin1String("8") ? QStringLiteral("58") : QStringLiteral("56");
    else
        operacion = CodigoOperacion(strTipo);
    const QString concepto = !nacional ? QStringLiteral("7") : tipo == QLatin1String("4") ? QStringLiteral("1")
                                                                                           : QStringLiteral("9");
    // The beneficiary key is written as stored (trimmed), without the filter.
    const QString cabeza = Cabeza(QStringLiteral("06"), operacion, o, f, ctx) +
                           Campo(b.strClaveBen.trimmed(), 12, ctx, QStringLiteral("CifBeneficiario"));

    const auto texto = [&](const QString &v, int ancho, const char *campo) {
        return Campo(f.Aplicar(v), ancho, ctx, QString::fromLatin1(campo));
    };
    const auto importe = [&] { return Numero(orden.curImporte, 12, ctx, QStringLiteral("Importe")); };
    // Data numbers of the three kinds, by the step of the national layout.
    const auto dato = [&](const char *nac, const char *tra, const char *esp) {
        return QString::fromLatin1(nacional ? nac : transfronterizo ? tra : esp);
    };
    QStringList l;
    const auto escribir = [&](const QString &numero, const QString &campos) { l << Completar(cabeza + numero + campos); };

    if (nacional) {
        const QString gastos = conSigno ? QStringLiteral("1") : Campo(orden.strGastos, 1, ctx, QStringLiteral("Gastos"));
        const QString indicador = conSigno ? Campo(orden.strSigno, 1, ctx, QStringLiteral("Signo"))
                                           : Campo(b.strAbonoDirectoCta, 1, ctx, QStringLiteral("AbonoDirecto"));
        escribir(QStringLiteral("010"), importe() + b.strEntidadCta.leftJustified(4, u' ', true) +
                                            b.strOficinaCta.leftJustified(4, u' ', true) +
                                            b.strDCCta.leftJustified(2, u' ', true) +
                                            b.strNumeroCta.leftJustified(10, u' ', true) + gastos + concepto + indicador +
                                            (tipo == QLatin1String("8") ? Fecha(orden.datFechaVto) : Blancos(6)));
    } else {
        // The account: its IBAN head and the rest; cheques have none.
        QString cuenta = Blancos(34);
        if (!cheque)
            cuenta = b.strIbanCta.left(2).leftJustified(2, u' ') + b.strIbanCta.mid(2, 2).leftJustified(2, u' ') +
                     Campo(b.strBbanCta, 30, ctx, QStringLiteral("Cuenta"));
        escribir(dato("", "033", "043"), cuenta + concepto);
        const QString pais = cheque ? b.strPaisBen.left(2) : b.strIsoCta.left(2);
        escribir(dato("", "034", "044"), importe() + Campo(orden.strGastos, 1, ctx, QStringLiteral("Gastos")) +
                                             pais.leftJustified(2, u' ') + Blancos(6) +
                                             Campo(b.strSwiftCta, 11, ctx, QStringLiteral("Swift")));
    }

    if (conSigno)
        escribir(QStringLiteral("011"),
                 f.Aplicar(b.strNombreBen.left(35).trimmed()).leftJustified(35, u' ') + Fecha(orden.datFechaTalon));
    else
        escribir(dato("011", "035", "045"), texto(b.strNombreBen, 36, "Nombre"));

    if (!b.strDomicilioBen.isEmpty()) {
        escribir(dato("012", "036", "046"), f.Aplicar(b.strDomicilioBen.left(36)));
        if (b.strDomicilioBen.size() > 36)
            escribir(dato("013", "037", "047"), texto(Desde(b.strDomicilioBen, 37), 36, "Direccion"));
    }
    if (!b.strCodPostalBen.isEmpty() || !b.strLocalidadBen.isEmpty())
        escribir(dato("014", "038", "048"), Campo(b.strCodPostalBen, 5, ctx, QStringLiteral("CodPostal")) +
                                                f.Aplicar(b.strLocalidadBen.left(31)));
    if (nacional) {
        if (!Vacio(b.strProvinciaBen))
            escribir(QStringLiteral("015"), f.Aplicar(b.strProvinciaBen.left(36)));
    } else if (!b.strPaisBen.isEmpty()) {
        escribir(dato("", "039", "049"), texto(descPais, 41, "Pais"));
    }
    if (!Vacio(orden.strObservaciones)) {
        escribir(dato("016", "040", "050"), f.Aplicar(orden.strObservaciones.left(36)));
        if (orden.strObservaciones.size() > 36)
            escribir(dato("017", "041", "051"), texto(Desde(orden.strObservaciones, 37), 36, "Observaciones"));
    }
    if (nacional) {
        const QString ref16 = orden.strReferencia16.trimmed();
        if (!Vacio(b.strIdentificacionBen) || (!ref16.isEmpty() && ref16.size() <= 13))
            escribir(QStringLiteral("018"),
                     Blancos(9) +
                         (orden.strReferencia16.size() > 13 ? Blancos(13) : texto(orden.strReferencia16, 13, "Referencia16")) +
                         texto(b.strIdentificacionBen, 18, "Identificacion"));
    } else if (strTipo != kTransfronterizos) {
        const QString &c = orden.strConceptoPagoExterior;
        escribir(QStringLiteral("053"), f.Aplicar(c.left(35)));
        escribir(QStringLiteral("054"), c.size() < 27 ? QStringLiteral(".") : texto(Desde(c, 36), 36, "ConceptoPagoExterior"));
        escribir(QStringLiteral("055"), texto(orden.strIndicadorEstado, 2, "IndicadorEstado") +
                                            texto(orden.strCodigoEstadistico, 6, "CodigoEstadistico") +
                                            f.Aplicar(orden.strPaisMercancia.left(2)));
    }

    // Telephone and e-mail records only for an ordering account of the bank's own entity.
    if (o.strEntidad == QLatin1String("0999")) {
        if (nacional && (!Vacio(orden.strReferencia12) || !Vacio(orden.strReferencia16)))
            escribir(QStringLiteral("019"), texto(orden.strReferencia12, 12, "Referencia12") +
                                                texto(orden.strReferencia16, 16, "Referencia16"));
        if (!Vacio(b.strTelefonoBen) || !Vacio(b.strEmailBen)) {
            const int primera = nacional ? 26 : 36;
            if (nacional)
                escribir(QStringLiteral("020"), Telefono(b.strTelefonoBen, ctx) + f.Aplicar(b.strEmailBen.left(26)));
            else
                escribir(QStringLiteral("020"), f.Aplicar(b.strEmailBen.left(36)));
            if (b.strEmailBen.size() > primera)
                escribir(QStringLiteral("021"), texto(Desde(b.strEmailBen, primera + 1), 36, "Email"));
        }
    }
    return l;
}

} // namespace RegistrosAEB
