// The account, IBAN, identity, e-mail and date checks on any text: they never fail and
// their results keep their shapes (two control digits, an IBAN prefix of four characters).
#include "comun/Comun.h"

#include "core/Validaciones.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    QString digitos;
    for (int i = 0; i < 18; ++i)
        digitos += QChar(u'0' + fdp.ConsumeIntegralInRange<int>(0, 9));
    const QString a = QString::fromUtf8(fdp.ConsumeRandomLengthString(40));
    const QString b = QString::fromUtf8(fdp.ConsumeRemainingBytesAsString());

    const QString dc = Globals::strCalcularDC(a, b);
    FUZZ_EXIGE(dc.size() == 2 && dc[0].isDigit() && dc[1].isDigit());
    const QString es = Globals::strIBAN(a, -1);
    FUZZ_EXIGE(es.size() == 4 && es.startsWith(QStringLiteral("ES")));
    const QString prefijo = Globals::strIBAN(b, 0);
    FUZZ_EXIGE(prefijo.isEmpty() || prefijo.size() == 4);
    // An account with the control digits computed for it, under the prefix computed for
    // it, is a valid IBAN with that prefix.
    const QString cuenta = digitos.left(8) + Globals::strCalcularDC(digitos.left(8), digitos.mid(8)) + digitos.mid(8);
    const QString iban = Globals::strIBAN(cuenta, -1);
    FUZZ_EXIGE(Globals::strIBAN(iban + cuenta, 0) == iban);
    Globals::FormatoIBAN(b);
    QString nif = b;
    Globals::blnValidarNIF(nif);
    Globals::blnValidarCIF(b);
    Globals::blnValidarEmail(b);
    Globals::blnValidarFechaDDMMAA(b);
    if (!b.isEmpty())
        Globals::strLetraANumero(b[0]);
    return 0;
}
