// The options file on any bytes, and the split of any options line: reading its bytes
// keeps at most 25 values, each the value part of its line, and fails only with
// error 13 naming "Numero de decimales" when a blank separator has no count of decimals;
// a line written from a key and a value without "=" splits back into them.
#include "comun/Comun.h"

#include "core/ErrorApp.h"
#include "platform/CodePage.h"
#include "seqimport/OpcionesPlantilla.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    using namespace OpcionesPlantilla;
    FuzzedDataProvider fdp(datos, tamano);
    const int indice = fdp.ConsumeIntegralInRange<int>(0, kNumOpciones - 1);
    const std::string valor = fdp.ConsumeRandomLengthString(60);
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    const QByteArray bytes(resto.data(), qsizetype(resto.size()));

    Opciones o;
    bool rechazado = false;
    try {
        o = LeerOpciones(bytes, QStringLiteral("p.opc"));
    } catch (const ErrorApp &e) {
        FUZZ_EXIGE(e.numero == 13 && e.descripcion.contains(QStringLiteral("\"Numero de decimales\"")));
        rechazado = true;
    }
    // Each value is what getValor gives for its line; values after the lines stay empty.
    QList<QByteArray> lineas;
    QByteArray actual;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n' || c == '\r') {
            lineas << actual;
            actual.clear();
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty())
        lineas << actual;
    Opciones esperadas;
    for (int i = 0; i < kNumOpciones; ++i)
        esperadas[size_t(i)] = i < lineas.size() ? getValor(CodePage::De1252(lineas[i])) : QString();
    const bool sinCuenta = esperadas[SeparadorDecimal] == QStringLiteral(" ") &&
                           !DecimalesImplicitos(esperadas[NumeroDecimales]);
    FUZZ_EXIGE(rechazado == sinCuenta);
    if (!rechazado)
        FUZZ_EXIGE(o == esperadas);

    const QString v = CodePage::De1252(QByteArray(valor.data(), qsizetype(valor.size())));
    getCampo(v);
    getValor(v);
    if (!v.contains(u'=')) {
        FUZZ_EXIGE(getValor(Linea(indice, v)) == v);
        FUZZ_EXIGE(getCampo(Linea(indice, v)) == Claves().at(indice));
    }
    return 0;
}
