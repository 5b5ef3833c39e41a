// The template file on any bytes, and any data line against what it defined: reading it
// raises nothing but the template's own errors, the line table always has a row, roles are
// the four words, and a recognised line is cut by its section without a fault.
#include "comun/Comun.h"

#include "core/ErrorApp.h"
#include "seqimport/PlantillaSecuencial.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    using namespace PlantillaSecuencial;
    FuzzedDataProvider fdp(datos, tamano);
    const std::string linea = fdp.ConsumeRandomLengthString(200);
    const std::string resto = fdp.ConsumeRemainingBytesAsString();

    // The template's bytes as the import takes them from the pair it read.
    Plantilla p(Lineas(QByteArray(resto.data(), qsizetype(resto.size()))));
    try {
        p.LeerPlantilla();
    } catch (const ErrorApp &e) {
        FUZZ_EXIGE(e.numero == 5);
        return 0;
    }
    FUZZ_EXIGE(!p.mastrLineas().isEmpty());
    long roles = 0;
    for (const LineaPlantilla &f : p.mastrLineas()) {
        FUZZ_EXIGE(f.rol.isEmpty() || f.rol == kCabecera || f.rol == kRemesas || f.rol == kLinea || f.rol == kNula);
        roles += f.rol == kCabecera || f.rol == kRemesas || f.rol == kLinea;
    }
    FUZZ_EXIGE(roles == p.mlngPlantillaCabecera() + p.mlngPlantillaLinea() + p.mlngPlantillaRemesas());

    const QString dato = QString::fromLatin1(linea.data(), qsizetype(linea.size()));
    try {
        const int fila = p.ReconocerLinea(dato);
        FUZZ_EXIGE(fila >= -1 && fila < p.mastrLineas().size());
        if (fila < 0)
            return 0;
        for (const CampoPlantilla &c : p.Campos(p.mastrLineas().at(fila).nombre)) {
            const QString pieza = Corte(dato, c.inicio, c.largo, c.numLinea, c.texto, "fuzz");
            FUZZ_EXIGE(pieza.size() <= dato.size());
        }
    } catch (const ErrorApp &e) {
        FUZZ_EXIGE(e.numero == 5 || e.numero == 6 || e.numero == 13);
    }
    return 0;
}
