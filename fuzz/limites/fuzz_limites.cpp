// The amount limits of the second INI file ("Valor Maximo Transfronterizo", "Valor Maximo
// Nomina") on any file: read through the INI reader, a limit is a whole number of cents
// that reads back the same from its own text, or error 13 naming its key; nothing else.
#include "comun/Comun.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Importe.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const bool conCabecera = fdp.ConsumeBool();
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    QByteArray contenido(resto.data(), qsizetype(resto.size()));
    if (conCabecera)
        contenido.prepend("[Datos Kesmo]\r\nValor Maximo Transfronterizo=");
    const QString ini = Fuzz::Fichero("LirvaneConfig.ini", contenido);
    for (const char *clave : {"Valor Maximo Transfronterizo", "Valor Maximo Nomina"}) {
        const QString valor = Tools::strLeerINI(ini, Tools::kSeccionINI, QString::fromLatin1(clave));
        try {
            const qint64 centimos = Importe::DeLimiteINI(valor, clave);
            FUZZ_EXIGE(Importe::DeLimiteINI(Importe::ASQL(centimos), clave) == centimos);
        } catch (const ErrorApp &e) {
            FUZZ_EXIGE(e.numero == 13);
            FUZZ_EXIGE(e.descripcion.contains(QString::fromLatin1(clave)));
        }
    }
    return 0;
}
