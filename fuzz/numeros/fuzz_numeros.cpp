// The number readers on any text, under a few locales: exact decimals stay normalised, an
// amount read in cents reads back the same from its own SQL text, and the helpers built
// on them only ever raise their own errors.
#include "comun/Comun.h"

#include "core/ErrorApp.h"
#include "core/Importe.h"
#include "core/NumeroLocale.h"
#include "core/TextoSQL.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLocale>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    static const QLocale locales[] = {QLocale(QLocale::Spanish, QLocale::Spain), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Switzerland), QLocale(QLocale::French, QLocale::France),
                                      QLocale::c()};
    FuzzedDataProvider fdp(datos, tamano);
    const QLocale &locale = locales[fdp.ConsumeIntegralInRange<size_t>(0, std::size(locales) - 1)];
    const QString separador = fdp.ConsumeBool() ? QStringLiteral(",") : QStringLiteral(".");
    const QString texto = QString::fromUtf8(fdp.ConsumeRemainingBytesAsString());

    if (const auto d = NumeroLocale::Leer(texto, locale)) {
        FUZZ_EXIGE(!d->digitos.startsWith('0') && !d->digitos.endsWith('0'));
        FUZZ_EXIGE(!d->EsCero() || (!d->negativo && d->exp == 0));
        qint64 centimos = 0;
        NumeroLocale::ACentimos(*d, centimos);
        try {
            NumeroLocale::ADouble(*d);
        } catch (const ErrorApp &) {
        }
    }
    try {
        Tools::dblValorNumerico(texto, separador, locale);
        Tools::dblParteEntera(texto, separador, locale);
    } catch (const ErrorApp &) {
    }
    qint64 centimos = 0;
    if (Importe::DeTexto(texto, separador, centimos, locale)) {
        qint64 otra = 0;
        FUZZ_EXIGE(Importe::DeTexto(Importe::ASQL(centimos), QStringLiteral("."), otra, QLocale::c()));
        FUZZ_EXIGE(otra == centimos);
        Importe::ATexto(centimos, locale);
    }
    Globals::strComaAPunto(texto);
    Globals::strDecimalAPunto(texto, locale);
    return 0;
}
