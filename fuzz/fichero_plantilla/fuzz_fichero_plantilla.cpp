// The template editor's reader of template files on any content: it loads a template
// whole or not at all (a malformed line entry or a repeated key stops it with its error,
// the editor as it was), marks the columns its fields name, and writes back whatever it
// holds.
#include "comun/Comun.h"

#include "core/CatalogoBD.h"
#include "core/ErrorApp.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/frmCrearPlantilla.h"

namespace {

class Catalogo : public CatalogoBD::ICatalogo {
public:
    CatalogoBD::Tablas Leer() override
    {
        using C = CatalogoBD::Campo;
        return {{QStringLiteral("Beneficiarios"), {C{"Nombre", 10, 36}}},
                {QStringLiteral("Ordenes"), {C{"Importe", 7, 8}, C{"Observaciones", 10, 72}}},
                {QStringLiteral("Ordenantes"), {C{"IdOrdenante", 10, 9}}}};
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    OpcionesTrabajo::FijarCarpeta(Fuzz::Carpeta());
    static Catalogo catalogo;
    CatalogoBD::Instalar(&catalogo);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QString ruta = Fuzz::Fichero("p.sec", QByteArray(reinterpret_cast<const char *>(datos), qsizetype(tamano)));
    static frmCrearPlantilla *editor = new frmCrearPlantilla;
    editor->LimpiaArboles();
    editor->mstrLineas = {frmCrearPlantilla::FilaLineas{}};
    try {
        editor->AbrirPlantilla(ruta);
    } catch (const ErrorApp &e) {
        FUZZ_EXIGE(e.numero == 5 || e.numero == 35602);
    }
    // One row of the line table for each line entry read, or the one it had.
    FUZZ_EXIGE(!editor->mstrLineas.isEmpty());
    const QByteArray escrito = editor->RellenarFichero();
    FUZZ_EXIGE(escrito.startsWith("[LINEAS]\r\n"));
    return 0;
}
