// The payment file's record writers on any stored texts, dates and amounts: every record
// is 72 printable characters of code page 1252 (a control character stored in a text goes
// as a blank), or the run stops with the bank-format error naming what does not fit.
#include "comun/Comun.h"

#include "core/ErrorApp.h"
#include "export/RegistrosAEB.h"
#include "platform/CodePage.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringList>

namespace {

// A stored text: any UTF-8, or any bytes as Latin-1 (control characters included).
QString Texto(FuzzedDataProvider &fdp)
{
    // Takes up to 90 bytes, and a further bool chooses the decoding: UTF-8 for arbitrary text, or
    // Latin-1 so that every byte, control bytes included, becomes one character.
    const std::string s = fdp.ConsumeRandomLengthString(90);
    return fdp.ConsumeBool() ? QString::fromUtf8(s.data(), qsizetype(s.size()))
                             : QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QDate Fecha(FuzzedDataProvider &fdp)
{
    // One input in two yields a null QDate, which exercises the writers on a date that was never
    // stored.
    if (fdp.ConsumeBool())
        return {};
    return QDate::fromJulianDay(fdp.ConsumeIntegralInRange<qint64>(2415021, 2488069)); // 1900-2100
}

void Registro(const QString &r)
{
    // Every record must be exactly kLongitud characters, whatever the lengths of the texts that
    // went into it.
    FUZZ_EXIGE(r.size() == RegistrosAEB::kLongitud);
    for (const QChar c : r) {
        // The character is mapped through the 1252 table and its byte must be printable, neither
        // below 0x20 nor 0x7F. The second check also rejects the character's own code if it is a
        // C0 control, DEL or in the C1 range 0x80 to 0x9F.
        const unsigned char b = CodePage::Tabla1252()[c.unicode()];
        FUZZ_EXIGE(b >= 0x20 && b != 0x7F);
        FUZZ_EXIGE(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F));
    }
}

// Runs one writer: its records are whole, or it refused with the bank-format error.
template <class F>
void Escribir(F &&f)
{
    try {
        // If the writer throws, no record is checked; records it has already returned are each
        // checked whole.
        for (const QString &r : f())
            Registro(r);
    } catch (const ErrorApp &e) {
        // Only the bank-format error is caught, so any other exception leaves the input uncaught
        // and the fuzzer reports it.
        FUZZ_EXIGE(e.numero == RegistrosAEB::kErrorDatoAEB);
        FUZZ_EXIGE(!e.descripcion.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    static const char *const kTipos[] = {"NACIONALES", "TRANSFRONTERIZOS", "ESPECIALES"};
    FuzzedDataProvider fdp(datos, tamano);
    TipoOrdenante o;
    for (QString *t : {&o.strIdOrdenante, &o.strNombre, &o.strPlaza, &o.strNumero, &o.strLocalidad,
                       &o.strNombreRepresentante, &o.strDomicilioRepresentante, &o.strSufijo, &o.strEntidad,
                       &o.strOficina, &o.strDC, &o.strCuenta})
        *t = Texto(fdp);
    TipoRemesa r;
    r.strDescripcion = Texto(fdp);
    r.strTipoProducto = QString::number(fdp.ConsumeIntegralInRange<int>(0, 9));
    r.strReferencia12 = Texto(fdp);
    r.strReferencia16 = Texto(fdp);
    TipoOrden orden;
    // The amount is any 64-bit value, negative and extreme ones included, while the sign is stored
    // on its own, so an amount that does not fit the record has to end in the bank-format error.
    orden.curImporte = fdp.ConsumeIntegral<qint64>();
    orden.strSigno = fdp.ConsumeBool() ? QStringLiteral("-") : QStringLiteral("+");
    orden.datFechaVto = Fecha(fdp);
    orden.datFechaTalon = Fecha(fdp);
    for (QString *t : {&orden.strReferencia12, &orden.strReferencia16, &orden.strGastos, &orden.strObservaciones,
                       &orden.strConcepto, &orden.strIndicadorEstado, &orden.strCodigoEstadistico,
                       &orden.strPaisMercancia, &orden.strConceptoPagoExterior})
        *t = Texto(fdp);
    TipoBenef b;
    for (QString *t : {&b.strClaveBen, &b.strProvinciaBen, &b.strTipoPersonaBen, &b.strNombreBen, &b.strDomicilioBen,
                       &b.strCodPostalBen, &b.strTelefonoBen, &b.strEmailBen, &b.strLocalidadBen,
                       &b.strIdentificacionBen, &b.strPaisBen, &b.strIsoPaisBen, &b.strEntidadCta, &b.strOficinaCta,
                       &b.strDCCta, &b.strNumeroCta})
        *t = Texto(fdp);
    const QString tipo = QString::fromLatin1(kTipos[fdp.ConsumeIntegralInRange<int>(0, 2)]);
    const QString oficina = Texto(fdp);
    const QString pais = Texto(fdp);
    // The totals and counts are unconstrained as well, so the footer writers meet values of any
    // size.
    const qint64 suma = fdp.ConsumeIntegral<qint64>();
    const qint64 ordenes = fdp.ConsumeIntegral<qint64>();
    const qint64 registros = fdp.ConsumeIntegral<qint64>();
    const QDate hoy = Fecha(fdp);
    const QDate proceso = Fecha(fdp);
    const QString cargo = Texto(fdp);
    const RegistrosAEB::Contexto ctx{r.strDescripcion, fdp.ConsumeIntegral<qint64>()};
    const TablaFiltro filtro;

    // A null today is replaced by a fixed valid date, so only the process date can reach the
    // header writer null.
    Escribir([&] { return RegistrosAEB::Cabecera(o, hoy.isValid() ? hoy : QDate(2008, 6, 20), proceso, cargo, filtro); });
    // Writers that return a single record are wrapped in a one-element list, so Escribir checks
    // them the same way as Detalle, which returns several.
    Escribir([&] { return QStringList{RegistrosAEB::CabeceraTipo(o, r, tipo, oficina, filtro, ctx)}; });
    Escribir([&] { return RegistrosAEB::Detalle(o, r, orden, b, tipo, pais, filtro, ctx); });
    Escribir([&] { return QStringList{RegistrosAEB::Pie(o, tipo, suma, ordenes, registros, filtro, ctx)}; });
    Escribir([&] { return QStringList{RegistrosAEB::PieGlobal(o, suma, ordenes, registros, filtro)}; });
    return 0;
}
