// The date readers on any text, in both day orders: a date read is a real date that reads
// back the same from its stored form, its record form and its shown form; anything else
// reads as no date; the six-digit check never fails.
#include "comun/Comun.h"

#include "core/Globals.h"
#include "core/Validaciones.h"
#include "orders/FechasOrden.h"
#include "remittances/FechasRemesas.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const bool mesPrimero = fdp.ConsumeBool();
    Globals::g.gstrFormatoFecha = mesPrimero ? QStringLiteral("mm/dd/yyyy") : QStringLiteral("dd/mm/yyyy");
    Globals::g.gstrSeparadorFecha = fdp.ConsumeBool() ? QStringLiteral("/") : QStringLiteral(".");
    const QString texto = QString::fromUtf8(fdp.ConsumeRemainingBytesAsString());

    for (const QDate &d : {FechasRemesas::Leer(texto, mesPrimero), FechasRemesas::LeerUsuario(texto),
                           FechasOrden::DeTexto(texto), FechasOrden::DeRegistro(texto)}) {
        // Four-digit years: the forms the program writes.
        if (!d.isValid() || d.year() < 1000 || d.year() > 9999)
            continue;
        FUZZ_EXIGE(FechasRemesas::Leer(FechasRemesas::ISO(d), mesPrimero) == d);
        FUZZ_EXIGE(FechasOrden::DeTexto(FechasOrden::ISO(d)) == d);
        FUZZ_EXIGE(FechasOrden::DeRegistro(FechasOrden::ARegistro(d)) == d);
        FUZZ_EXIGE(FechasRemesas::LeerUsuario(FechasRemesas::Mostrar(d)) == d);
    }
    FechasRemesas::Mostrar(texto);
    Globals::blnValidarFechaDDMMAA(texto);
    return 0;
}
