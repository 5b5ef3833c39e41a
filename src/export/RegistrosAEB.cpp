/*
 * Lays out the fixed-width records of an AEB transfer file: the ordering party's header records
 * (code 03), a header per order type (04), the detail records of each order (06), a footer per
 * type (08) and the file footer (09). Every record is written by a Linea into a buffer of
 * kLongitud positions, and Cabeza fills the 16 positions all records share. A field that does not
 * fit throws through NoCabe, which names the party, remittance or order from the Contexto. Headers
 * and footers come back as strings through Fin. Detalle hands each detail record to a Salida once
 * it is complete and returns their count; its list overload collects them.
 */
#include "export/RegistrosAEB.h"

#include "core/ErrorApp.h"
#include "core/NumeroLocale.h"
#include "core/TextoImportado.h"

#include <algorithm>
#include <cstring>

namespace RegistrosAEB {
namespace {

// strTipo is compared by exact text; any value other than these two is treated as the third kind.
const QString kNacionales = QStringLiteral("NACIONALES");
const QString kTransfronterizos = QStringLiteral("TRANSFRONTERIZOS");

// Nothing left after removing blanks.
bool Vacio(const QString &s)
{
    // Only the blank counts as empty space: a tab or another character makes the text non-empty,
    // and an empty string is Vacio.
    for (const QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// Every character of a record: a control character of a stored text (a line break
// typed into the remarks, a tab, a NUL) would break the record's 72 printable bytes, so
// it goes as a blank.
constexpr char16_t Limpio(char16_t u) { return TextoImportado::EsControl(u) ? u' ' : u; }

// One record being laid out, field after field, into its 72 positions. Fields the layout
// does not cut fail when they do not fit; the record is filled with blanks at the end.
// A field takes its whole width at once: a record is laid out a million times in a large
// file, so no step is paid per character that can be paid per field.
class Linea {
public:
    // mFiltro maps each UTF-16 code unit through the table; a null table turns filtering off.
    Linea(const Contexto &ctx, const TablaFiltro &filtro) : mCtx(&ctx), mFiltro(filtro.Tabla()) {}

    // Codes and fixed words, as they are.
    Linea &Fijo(const char *s)
    {
        const qsizetype n = qsizetype(std::strlen(s));
        QChar *p = Sitio(n);
        for (qsizetype i = 0; i < n; ++i)
            p[i] = QChar(Limpio(uchar(s[i])));
        return *this;
    }
    Linea &Blancos(int n)
    {
        if (n <= 0)
            return *this;
        QChar *p = Sitio(n);
        std::fill(p, p + n, QChar(u' '));
        return *this;
    }
    // A value left-aligned in its width; longer fails.
    Linea &Campo(QStringView v, int ancho, const char *campo, bool filtrar = false)
    {
        // The width is counted in UTF-16 units; the message gives the length, the width and the
        // value.
        if (v.size() > ancho)
            NoCabe(*mCtx, QString::fromLatin1(campo),
                   QStringLiteral("%1 caracteres, el formato admite %2 («%3»)").arg(v.size()).arg(ancho).arg(v));
        return Corte(v, 0, ancho, ancho, filtrar);
    }
    // At most n characters of v from desde (0-based), left-aligned in its width: a cut
    // the layout itself makes.
    Linea &Corte(QStringView v, qsizetype desde, qsizetype n, int ancho, bool filtrar)
    {
        // Example: v of 11 characters, desde 0, n 9, ancho 9 gives hasta 9 and 9 characters put. v
        // of 3 characters, desde 2, n 2 gives hasta min(3,4)=3, one character and one blank. A
        // desde past the end leaves the whole width blank.
        const qsizetype hasta = std::min(v.size(), desde + std::min<qsizetype>(n, ancho));
        const qsizetype puestos = std::max<qsizetype>(0, hasta - desde);
        QChar *p = Sitio(ancho);
        if (puestos > 0) {
            const char16_t *s = v.utf16() + desde;
            // The filter is applied before Limpio, so a control character the filter produces
            // still becomes a blank.
            if (filtrar && mFiltro) {
                for (qsizetype i = 0; i < puestos; ++i)
                    p[i] = QChar(Limpio(mFiltro[s[i]]));
            } else {
                for (qsizetype i = 0; i < puestos; ++i)
                    p[i] = QChar(Limpio(s[i]));
            }
        }
        std::fill(p + puestos, p + ancho, QChar(u' '));
        return *this;
    }
    // Right-aligned, blank-filled on the left; longer fails.
    Linea &Derecha(const QString &v, int ancho, const char *campo)
    {
        if (v.size() > ancho)
            NoCabe(*mCtx, QString::fromLatin1(campo),
                   QStringLiteral("%1 caracteres, el formato admite %2 («%3»)").arg(v.size()).arg(ancho).arg(v));
        const qsizetype blancos = ancho - v.size();
        QChar *p = Sitio(ancho);
        std::fill(p, p + blancos, QChar(u' '));
        for (qsizetype i = 0; i < v.size(); ++i)
            p[blancos + i] = QChar(Limpio(v[i].unicode()));
        return *this;
    }
    // A count or amount in digits, zero-filled on the left; negative or wider fails.
    Linea &Numero(qint64 n, int ancho, const char *campo)
    {
        if (n < 0)
            NoCabe(*mCtx, QString::fromLatin1(campo),
                   QStringLiteral("el valor %1 es negativo y el formato no lleva signo").arg(n));
        // Digits are stored least significant first; 24 places hold the 19 digits of any
        // non-negative qint64.
        char d[24];
        int k = 0;
        do {
            d[k++] = char('0' + n % 10);
            n /= 10;
        } while (n > 0);
        // Example: n=1234 with ancho 12 gives k=4, eight zeros and then "1234"; n=0 gives k=1 and
        // twelve zeros.
        if (k > ancho)
            NoCabe(*mCtx, QString::fromLatin1(campo),
                   QStringLiteral("%1 cifras, el formato admite %2 (%3)").arg(k).arg(ancho).arg(Invertido(d, k)));
        QChar *p = Sitio(ancho);
        std::fill(p, p + (ancho - k), QChar(u'0'));
        for (int i = ancho - k; i < ancho; ++i)
            p[i] = QChar(uchar(d[--k]));
        return *this;
    }
    // "ddmmyy", or six blanks for no date.
    Linea &Fecha(const QDate &f)
    {
        if (!f.isValid())
            return Blancos(6);
        QChar *p = Sitio(6);
        // The year goes out as its last two digits.
        for (const int v : {f.day(), f.month(), f.year() % 100}) {
            *p++ = QChar(u'0' + v / 10);
            *p++ = QChar(u'0' + v % 10);
        }
        return *this;
    }
    QString Fin() const
    {
        // Fin pads a fresh copy and leaves the Linea as it is, which is why a partly laid-out
        // Linea such as cabeza can be copied and extended for several records.
        QString r(kLongitud, u' ');
        std::copy(mBuf, mBuf + mPos, r.data());
        return r;
    }
    void Entregar(Salida &s)
    {
        std::fill(mBuf + mPos, mBuf + kLongitud, QChar(u' '));
        // The pointer is into this Linea's buffer, so a Salida that keeps the record copies it, as
        // Lista does.
        s.Registro(mBuf);
    }

private:
    static QString Invertido(const char *d, int k)
    {
        QString s;
        for (int i = k - 1; i >= 0; --i)
            s += QChar(uchar(d[i]));
        return s;
    }
    // The next n positions of the record; a record never grows past its 72.
    QChar *Sitio(qsizetype n)
    {
        // Overflow throws directly with kErrorDatoAEB rather than through NoCabe, so the message
        // names no party or order.
        if (n > kLongitud - mPos)
            throw ErrorApp(kErrorDatoAEB, QStringLiteral("Registro de más de %1 caracteres.").arg(kLongitud),
                           QStringLiteral("CExportImport"));
        QChar *p = mBuf + mPos;
        mPos += int(n);
        return p;
    }

    const Contexto *mCtx;
    const char16_t *mFiltro; // nullptr: every character stays
    QChar mBuf[kLongitud];
    int mPos = 0;
};

// Positions 1-16: record code, operation code, the party's identifier and suffix.
Linea Cabeza(const char *registro, const char *operacion, const TipoOrdenante &o, const TablaFiltro &f,
             const Contexto &ctx)
{
    Linea l(ctx, f);
    // 2 + 2 + 9 + 3 = 16 positions: the identifier is cut to 9, and the suffix must fit in 3.
    l.Fijo(registro).Fijo(operacion).Corte(o.strIdOrdenante, 0, 9, 9, true).Campo(o.strSufijo, 3, "Sufijo", true);
    return l;
}

const char *Operacion(const QString &strTipo)
{
    // The operation codes are 56 for national orders, 60 for cross-border ones and 61 for the
    // rest.
    if (strTipo == kNacionales)
        return "56";
    return strTipo == kTransfronterizos ? "60" : "61";
}

} // namespace

void NoCabe(const Contexto &ctx, const QString &campo, const QString &detalle)
{
    QString donde;
    // A null remittance names the party; an order id of 0 names only the remittance.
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

// The digits of the absolute value; the sign is dropped.
QString Cifras(qint64 centimos) { return QString::number(centimos < 0 ? -centimos : centimos); }

QString CodigoOperacion(const QString &strTipo) { return QString::fromLatin1(Operacion(strTipo)); }

QStringList Cabecera(const TipoOrdenante &o, const QDate &hoy, const QDate &proceso, const QString &strdetcargo,
                     const TablaFiltro &f)
{
    const Contexto ctx;
    // cabeza holds 16 + 12 blank = 28 positions, copied as the start of every 03 record.
    Linea cabeza = Cabeza("03", "62", o, f, ctx);
    cabeza.Blancos(12);
    // Record 001: 28 + 3 + 6 + 6 + 4 + 4 + 2 + 10 + 1 = 64, padded to 72. An invalid process date
    // falls back to today, and any strdetcargo other than "1" gives "0".
    QStringList r;
    // The account's parts come from the stored account as they are: no filter.
    r << Linea(cabeza)
             .Fijo("001")
             .Fecha(hoy)
             .Fecha(proceso.isValid() ? proceso : hoy)
             .Corte(o.strEntidad, 0, 4, 4, false)
             .Corte(o.strOficina, 0, 4, 4, false)
             .Corte(o.strDC, 0, 2, 2, false)
             .Corte(o.strCuenta, 0, 10, 10, false)
             .Fijo(strdetcargo == QLatin1String("1") ? "1" : "0")
             .Fin();
    r << Linea(cabeza).Fijo("002").Campo(o.strNombre, 36, "Nombre", true).Fin();

    Linea direccion = Linea(cabeza).Fijo("003");
    // The street is tested with Vacio and the number with isEmpty. With a number but no street,
    // ".." plus 29 blanks puts the number where it goes after a 31-wide street (28+3+2+29 = 62 =
    // 28+3+31).
    const bool calle = !Vacio(o.strPlaza);
    const bool numero = !o.strNumero.isEmpty();
    if (calle && numero)
        direccion.Corte(o.strPlaza, 0, 31, 31, true).Corte(o.strNumero, 0, 5, 5, true);
    else if (calle)
        direccion.Campo(o.strPlaza, 36, "Plaza", true);
    else if (numero)
        direccion.Fijo("..").Blancos(29).Corte(o.strNumero, 0, 5, 5, true);
    else
        direccion.Fijo("..");
    r << direccion.Fin();

    Linea localidad = Linea(cabeza).Fijo("004");
    // A blank locality is written as "..".
    if (Vacio(o.strLocalidad))
        localidad.Fijo("..");
    else
        localidad.Campo(o.strLocalidad, 36, "Localidad", true);
    r << localidad.Fin();
    // Records 007 and 008 go out only for a non-blank representative name or address.
    if (!Vacio(o.strNombreRepresentante))
        r << Linea(cabeza).Fijo("007").Campo(o.strNombreRepresentante, 36, "NombreRepresentante", true).Fin();
    if (!Vacio(o.strDomicilioRepresentante))
        r << Linea(cabeza).Fijo("008").Campo(o.strDomicilioRepresentante, 36, "DomicilioRepresentante", true).Fin();
    return r;
}

QString CabeceraTipo(const TipoOrdenante &o, const TipoRemesa &r, const QString &strTipo, const QString &strOficina,
                     const TablaFiltro &f, const Contexto &ctx)
{
    Linea l = Cabeza("04", Operacion(strTipo), o, f, ctx);
    l.Blancos(15);
    // National: the two references, 31 + 12 + 16 = 59 positions.
    if (strTipo == kNacionales)
        return l.Campo(r.strReferencia12, 12, "Referencia12", true).Campo(r.strReferencia16, 16, "Referencia16", true).Fin();
    const QString &t = r.strTipoProducto;
    // Product types 2 and 3 write TRANSFERENCIAS, and 6 and 7 write CHEQUES padded to the same 14.
    // Any other type gets 14 blanks, followed by the 4-wide office.
    if (t == QLatin1String("2") || t == QLatin1String("3"))
        l.Fijo("TRANSFERENCIAS");
    else if (t == QLatin1String("6") || t == QLatin1String("7"))
        l.Fijo("CHEQUES       ");
    else
        l.Blancos(14);
    return l.Campo(strOficina, 4, "Oficina").Fin();
}

QString Pie(const TipoOrdenante &o, const QString &strTipo, qint64 centimos, qint64 ordenes, qint64 registros,
            const TablaFiltro &f, const Contexto &ctx)
{
    Linea l = Cabeza("08", Operacion(strTipo), o, f, ctx);
    // 16 + 15 + 12 + 8 + 10 = 61 positions. Numero rejects a negative total or one too wide for
    // its field.
    return l.Blancos(15).Numero(centimos, 12, "Importe").Numero(ordenes, 8, "Ordenes").Numero(registros, 10, "Registros").Fin();
}

QString PieGlobal(const TipoOrdenante &o, qint64 centimos, qint64 ordenes, qint64 registros, const TablaFiltro &f)
{
    // File-level errors are reported against this label; record 09 uses operation 62, like the
    // header.
    const Contexto ctx{QStringLiteral("(total del fichero)"), 0};
    Linea l = Cabeza("09", "62", o, f, ctx);
    return l.Blancos(15).Numero(centimos, 12, "Importe").Numero(ordenes, 8, "Ordenes").Numero(registros, 10, "Registros").Fin();
}

QStringList Detalle(const TipoOrdenante &o, const TipoRemesa &r, const TipoOrden &orden, const TipoBenef &b,
                    const QString &strTipo, const QString &descPais, const TablaFiltro &f, const Contexto &ctx)
{
    struct Lista : Salida {
        QStringList registros;
        void Registro(const QChar *c) override { registros << QString(c, kLongitud); }
    } lista;
    Detalle(o, r, orden, b, strTipo, descPais, f, ctx, lista);
    return lista.registros;
}

int Detalle(const TipoOrdenante &o, const TipoRemesa &r, const TipoOrden &orden, const TipoBenef &b,
            const QString &strTipo, const QString &descPais, const TablaFiltro &f, const Contexto &ctx, Salida &salida)
{
    const QString &tipo = r.strTipoProducto;
    const bool nacional = strTipo == kNacionales;
    const bool transfronterizo = strTipo == kTransfronterizos;
    // Only national orders of product 5 or 8 carry a sign.
    const bool conSigno = nacional && (tipo == QLatin1String("5") || tipo == QLatin1String("8"));
    const bool cheque = tipo == QLatin1String("6") || tipo == QLatin1String("7");

    // Only cheques and promissory notes carry a sign; elsewhere a negative amount would
    // reach the bank as a positive one.
    if (orden.strSigno == QLatin1String("-") && !conSigno)
        NoCabe(ctx, QStringLiteral("Importe"),
               QStringLiteral("el importe es negativo (-%1 céntimos) y este tipo de orden no lleva signo")
                   .arg(orden.curImporte));

    // National product 5 gives 57, product 8 gives 58, and any other gives 56; other kinds use
    // Operacion. The concept is 7 outside national orders, and 1 or 9 within them.
    const char *operacion = !nacional ? Operacion(strTipo)
                          : tipo == QLatin1String("5") ? "57"
                          : tipo == QLatin1String("8") ? "58" : "56";
    const char *concepto = !nacional ? "7" : tipo == QLatin1String("4") ? "1" : "9";
    // The beneficiary key is written as stored (trimmed), without the filter.
    Linea cabeza = Cabeza("06", operacion, o, f, ctx);
    cabeza.Campo(NumeroLocale::RecortarEspacios(b.strClaveBen), 12, "CifBeneficiario");

    // Data numbers of the three kinds, by the step of the national layout.
    const auto dato = [&](const char *nac, const char *tra, const char *esp) {
        // dato is only called with "" for a kind that its branch excludes, so each record starts
        // with a three-character code.
        return Linea(cabeza).Fijo(nacional ? nac : transfronterizo ? tra : esp);
    };
    // Each record goes out as soon as it is complete.
    int n = 0;
    // n counts the records handed to salida and is what Detalle returns.
    const auto escribir = [&](Linea &linea) {
        linea.Entregar(salida);
        ++n;
    };

    if (nacional) {
        Linea r010 = dato("010", "", "");
        // Record 010 is 28 + 3 + 12 + 4 + 4 + 2 + 10 = 63, then three one-character fields make
        // 66; the due date for product 8 fills it to 72.
        r010.Numero(orden.curImporte, 12, "Importe")
            .Corte(b.strEntidadCta, 0, 4, 4, false)
            .Corte(b.strOficinaCta, 0, 4, 4, false)
            .Corte(b.strDCCta, 0, 2, 2, false)
            .Corte(b.strNumeroCta, 0, 10, 10, false);
        if (conSigno)
            r010.Fijo("1").Fijo(concepto).Campo(orden.strSigno, 1, "Signo");
        else
            r010.Campo(orden.strGastos, 1, "Gastos").Fijo(concepto).Campo(b.strAbonoDirectoCta, 1, "AbonoDirecto");
        if (tipo == QLatin1String("8"))
            r010.Fecha(orden.datFechaVto);
        escribir(r010);
    } else {
        // The account: its IBAN head and the rest; cheques have none.
        Linea cuenta = dato("", "033", "043");
        // 34 positions either way: 2 country letters, 2 check digits and an account of up to 30,
        // or blanks for a cheque.
        if (cheque)
            cuenta.Blancos(34);
        else
            cuenta.Corte(b.strIbanCta, 0, 2, 2, false).Corte(b.strIbanCta, 2, 2, 2, false).Campo(b.strBbanCta, 30, "Cuenta");
        escribir(cuenta.Fijo(concepto));
        // Record 034 is 28 + 3 + 12 + 1 + 2 + 6 + 11 = 63. A cheque takes the beneficiary's
        // country, and any other order takes the account's.
        escribir(dato("", "034", "044")
                     .Numero(orden.curImporte, 12, "Importe")
                     .Campo(orden.strGastos, 1, "Gastos")
                     .Corte(cheque ? b.strPaisBen : b.strIsoCta, 0, 2, 2, false)
                     .Blancos(6)
                     .Campo(b.strSwiftCta, 11, "Swift"));
    }

    if (conSigno) {
        // The name is cut to 35 before trimming so that the date fits: 28 + 3 + 35 + 6 = 72.
        const QString nombre = NumeroLocale::RecortarEspacios(b.strNombreBen.left(35));
        escribir(dato("011", "", "").Corte(nombre, 0, 35, 35, true).Fecha(orden.datFechaTalon));
    } else {
        escribir(dato("011", "035", "045").Campo(b.strNombreBen, 36, "Nombre", true));
    }

    if (!b.strDomicilioBen.isEmpty()) {
        // The address is split at 36: the rest must fit the second record, so more than 72
        // characters fail. Example: 50 characters give 36 and 14.
        escribir(dato("012", "036", "046").Corte(b.strDomicilioBen, 0, 36, 36, true));
        if (b.strDomicilioBen.size() > 36)
            escribir(dato("013", "037", "047").Campo(QStringView(b.strDomicilioBen).mid(36), 36, "Direccion", true));
    }
    // The postcode must fit 5; the locality is cut to 31.
    if (!b.strCodPostalBen.isEmpty() || !b.strLocalidadBen.isEmpty())
        escribir(dato("014", "038", "048")
                     .Campo(b.strCodPostalBen, 5, "CodPostal")
                     .Corte(b.strLocalidadBen, 0, 31, 31, true));
    if (nacional) {
        if (!Vacio(b.strProvinciaBen))
            escribir(dato("015", "", "").Corte(b.strProvinciaBen, 0, 36, 36, true));
    } else if (!b.strPaisBen.isEmpty()) {
        // The country description takes the full remaining 41 positions (28 + 3 + 41 = 72).
        escribir(dato("", "039", "049").Campo(descPais, 41, "Pais", true));
    }
    // The same 36/36 split as the address, but a blank-only text writes nothing.
    if (!Vacio(orden.strObservaciones)) {
        escribir(dato("016", "040", "050").Corte(orden.strObservaciones, 0, 36, 36, true));
        if (orden.strObservaciones.size() > 36)
            escribir(dato("017", "041", "051").Campo(QStringView(orden.strObservaciones).mid(36), 36, "Observaciones", true));
    }
    if (nacional) {
        const QString ref16 = NumeroLocale::RecortarEspacios(orden.strReferencia16);
        // Record 018 goes out for a non-blank identification, or for a trimmed Referencia16 of 1
        // to 13 characters. An untrimmed Referencia16 over 13 characters leaves its 13 positions
        // blank.
        if (!Vacio(b.strIdentificacionBen) || (!ref16.isEmpty() && ref16.size() <= 13)) {
            Linea r018 = dato("018", "", "");
            r018.Blancos(9);
            if (orden.strReferencia16.size() > 13)
                r018.Blancos(13);
            else
                r018.Campo(orden.strReferencia16, 13, "Referencia16", true);
            escribir(r018.Campo(b.strIdentificacionBen, 18, "Identificacion", true));
        }
    } else if (!transfronterizo) {
        const QString &c = orden.strConceptoPagoExterior;
        // Record 053 carries the first 35 characters of the concept.
        escribir(dato("", "", "053").Corte(c, 0, 35, 35, true));
        Linea r054 = dato("", "", "054");
        if (c.size() < 27)
            r054.Fijo(".");
        else
            r054.Campo(QStringView(c).mid(35), 36, "ConceptoPagoExterior", true);
        escribir(r054);
        // Three fixed-width statistical fields of 2, 6 and 2 positions, the last one cut to 2.
        escribir(dato("", "", "055")
                     .Campo(orden.strIndicadorEstado, 2, "IndicadorEstado", true)
                     .Campo(orden.strCodigoEstadistico, 6, "CodigoEstadistico", true)
                     .Corte(orden.strPaisMercancia, 0, 2, 2, true));
    }

    // Telephone and e-mail records only for an ordering account of the bank's own entity.
    if (o.strEntidad == QLatin1String("0999")) {
        // Record 019 carries both references, 12 and 16 wide, when either is non-blank.
        if (nacional && (!Vacio(orden.strReferencia12) || !Vacio(orden.strReferencia16)))
            escribir(dato("019", "", "")
                         .Campo(orden.strReferencia12, 12, "Referencia12", true)
                         .Campo(orden.strReferencia16, 16, "Referencia16", true));
        if (!Vacio(b.strTelefonoBen) || !Vacio(b.strEmailBen)) {
            // A national record puts a 10-wide phone number before 26 characters of e-mail; other
            // kinds give the e-mail 36. The rest goes to 021, which must fit 36. Example: a
            // 40-character e-mail on a national order gives 26 and 14.
            const int primera = nacional ? 26 : 36;
            Linea r020 = dato("020", "020", "020");
            if (nacional)
                r020.Derecha(b.strTelefonoBen, 10, "Telefono");
            escribir(r020.Corte(b.strEmailBen, 0, primera, primera, true));
            if (b.strEmailBen.size() > primera)
                escribir(dato("021", "021", "021").Campo(QStringView(b.strEmailBen).mid(primera), 36, "Email", true));
        }
    }
    return n;
}

} // namespace RegistrosAEB
