// The checks of an imported beneficiary and of its account on any buffer and product
// type, with lookups that answer from the input: they never fail, and what they change
// in the buffer and the order's state keeps its shape.
#include "comun/Comun.h"

#include "bankimport/ReglasBeneficiario.h"
#include "bankimport/ReglasCuentaBeneficiario.h"

#include <fuzzer/FuzzedDataProvider.h>

// libFuzzer calls this once before any input and passes it the command line; Fuzz::Iniciar
// receives it, and 0 reports success.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

namespace {

// Reads up to max bytes, or fewer when the input runs out, and decodes them as UTF-8, so any bytes
// still give a string.
QString Texto(FuzzedDataProvider &fdp, size_t max) { return QString::fromUtf8(fdp.ConsumeRandomLengthString(max)); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const QString tipo = Texto(fdp, 3);
    // Each bit fixes one lookup's answer. Bits 0 to 4 feed the beneficiary rules and bit 5 the
    // office lookup. For example, 5 (binary 101) makes the country exist and the beneficiary have
    // cheques, and every other lookup answers false.
    const unsigned respuestas = fdp.ConsumeIntegral<unsigned>();
    const qint16 tipoCuenta = fdp.ConsumeIntegralInRange<qint16>(0, 3);
    const QString iso = Texto(fdp, 4);
    TipoBenef b;
    // Every text field gets up to 24 bytes in this fixed order, so the same input always fills the
    // same fields.
    for (QString *campo : {&b.strClaveBen, &b.strProvinciaBen, &b.strNombreBen, &b.strDomicilioBen,
                           &b.strCodPostalBen, &b.strTelefonoBen, &b.strEmailBen, &b.strLocalidadBen,
                           &b.strPaisBen, &b.strIsoPaisBen, &b.strEntidadCta, &b.strOficinaCta, &b.strDCCta,
                           &b.strNumeroCta, &b.strBbanCta, &b.strAbonoDirectoCta, &b.strSwiftCta, &b.strIbanCta,
                           &b.strIsoCta})
        *campo = Texto(fdp, 24);
    // Comprobar takes the beneficiary by reference; this copy is what the checks below compare
    // against.
    const TipoBenef leido = b;

    ReglasBeneficiario::Consultas c;
    c.isoDePais = [&](const QString &) { return iso; };
    c.existePais = [&](const QString &) { return (respuestas & 1u) != 0; };
    c.cambioPaisPermitido = [&](const QString &) { return (respuestas & 2u) != 0; };
    c.tieneCheques = [&](const QString &) { return (respuestas & 4u) != 0; };
    c.tieneCuentasSinAbono = [&](const QString &) { return (respuestas & 8u) != 0; };
    c.tieneChequesExterior = [&](const QString &) { return (respuestas & 16u) != 0; };
    // Seven is neither 0 nor 1, so the check that follows holds only if Comprobar writes one of
    // those two states.
    qint16 estado = 7;
    const ReglasBeneficiario::Resultado r = ReglasBeneficiario::Comprobar(b, tipo, estado, c);
    FUZZ_EXIGE(estado == 0 || estado == 1);
    FUZZ_EXIGE(!r.guardar || (!b.strClaveBen.trimmed().isEmpty() && !b.strNombreBen.trimmed().isEmpty()));
    // A repaired field is dropped, never rewritten.
    FUZZ_EXIGE(b.strCodPostalBen == leido.strCodPostalBen || b.strCodPostalBen.isEmpty());
    FUZZ_EXIGE(b.strEmailBen == leido.strEmailBen || b.strEmailBen.isEmpty());
    FUZZ_EXIGE(b.strTelefonoBen == leido.strTelefonoBen || b.strTelefonoBen.isEmpty());
    // The key is at most trimmed and upper-cased.
    FUZZ_EXIGE(leido.strClaveBen.toUpper().contains(b.strClaveBen.toUpper()));

    ReglasCuentaBeneficiario::Consultas k;
    k.tipoCuenta = [&](const QString &) { return tipoCuenta; };
    k.existeOficina = [&](const QString &) { return (respuestas & 32u) != 0; };
    // The account check starts from state 1, so a result that neither saves nor drops the state to
    // 0 is caught below.
    estado = 1;
    // Snapshot taken after the beneficiary rules, so only the account rules' own changes are
    // compared.
    const TipoBenef antes = b;
    const ReglasCuentaBeneficiario::Resultado rc = ReglasCuentaBeneficiario::Comprobar(b, tipo, estado, k);
    FUZZ_EXIGE(estado == 0 || estado == 1);
    FUZZ_EXIGE(rc.guardar || estado == 0);
    FUZZ_EXIGE(rc.guardar || !rc.fallos.isEmpty());
    FUZZ_EXIGE(b.strSwiftCta == antes.strSwiftCta || b.strSwiftCta.isEmpty());
    FUZZ_EXIGE(b.strAbonoDirectoCta == antes.strAbonoDirectoCta || b.strAbonoDirectoCta.isEmpty() ||
               b.strAbonoDirectoCta == QLatin1String("1"));
    // Returning 0 tells libFuzzer the input was processed.
    return 0;
}
