// The mass change's value reader on any text and locale, and its key rule on any box: a
// change read is written back and read again unchanged, applying it never overflows
// silently, the key rule keeps the box within its length, and a composed date is a real
// date that a valid text names exactly (a year below 100 by the two-digit rule).
#include "comun/Comun.h"

#include "orders/ValorMasivo.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLocale>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    static const QLocale locales[] = {QLocale(QLocale::Spanish, QLocale::Spain),
                                      QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Switzerland), QLocale::c()};
    FuzzedDataProvider fdp(datos, tamano);
    const QLocale &locale = locales[fdp.ConsumeIntegralInRange<size_t>(0, std::size(locales) - 1)];
    const qint64 actual = fdp.ConsumeIntegral<qint64>();
    const int campo = fdp.ConsumeBool() ? ValorMasivo::kImportes : ValorMasivo::kFechas;
    const int tecla = fdp.ConsumeIntegralInRange<int>(0, 0x10FFFF);
    const QString texto = QString::fromUtf8(fdp.ConsumeRemainingBytesAsString());

    if (const auto cambio = ValorMasivo::LeerCambio(texto, locale)) {
        const auto otra = ValorMasivo::LeerCambio(ValorMasivo::ATexto(*cambio), QLocale::c());
        FUZZ_EXIGE(otra.has_value());
        FUZZ_EXIGE(otra->tipo == cambio->tipo);
        FUZZ_EXIGE(ValorMasivo::ATexto(*otra) == ValorMasivo::ATexto(*cambio));
        qint64 nuevo = 0;
        if (ValorMasivo::Aplicar(*cambio, actual, nuevo) && cambio->tipo == ValorMasivo::CambioImporte::Tipo::Fijar)
            FUZZ_EXIGE(nuevo == cambio->centimos);
    }

    FiltrosTeclado::EstadoTexto estado;
    estado.texto = texto.left(20);
    estado.selStart = int(std::min<qsizetype>(estado.texto.size(), qsizetype(tecla % 21)));
    estado.selLength = 0;
    ValorMasivo::Tecla(estado, tecla, campo, locale.decimalPoint().isEmpty() ? QChar(u',') : locale.decimalPoint()[0]);
    FUZZ_EXIGE(estado.selStart >= 0 && estado.selStart <= estado.texto.size());

    const auto fecha = ValorMasivo::ComponerFecha(texto);
    if (fecha)
        FUZZ_EXIGE(fecha->isValid());
    if (ValorMasivo::EsFechaValida(texto)) {
        FUZZ_EXIGE(fecha.has_value());
        // The day and month written, and the year written; one below 100 is a two-digit
        // year (up to 29 this century).
        FUZZ_EXIGE(fecha->toString(QStringLiteral("dd/MM/")) == texto.left(6));
        const int escrito = texto.mid(6).toInt();
        FUZZ_EXIGE(fecha->year() == (escrito >= 100 ? escrito : escrito + (escrito <= 29 ? 2000 : 1900)));
    }
    return 0;
}
