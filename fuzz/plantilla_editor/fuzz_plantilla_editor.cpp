// The template editor's readers on any content: node keys split into their parts (a key
// built from parts free of separators reads back the same parts), association references
// and node keys of the database-field tree never fail, and the options dialog loads any
// working copy "tmp.opc".
#include "comun/Comun.h"

#include "seqimport/ArbolCamposBD.h"
#include "seqimport/ClavesPlantilla.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/frmOpcImport.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Reads up to largo bytes and decodes them as Latin-1, so each byte becomes exactly one character
// and any byte value can appear in a key part; once the input is used up, the part is empty.
QString Texto(FuzzedDataProvider &fdp, size_t largo)
{
    const std::string s = fdp.ConsumeRandomLengthString(largo);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    // Points the working folder at the fuzz folder, the same place where each input later writes
    // "tmp.opc" before the dialog loads its options.
    OpcionesTrabajo::FijarCarpeta(Fuzz::Carpeta());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    using namespace ClavesPlantilla;

    const QString clave = Texto(fdp, 80);
    // These readers are only required not to crash on an arbitrary key; their results are
    // discarded.
    PartesLinea(clave);
    PartesCampo(clave);
    ConseguircampoAsociado(clave);
    QuitaCampo(clave);
    ConsigueCampo(clave);
    if (const auto ref = ArbolCamposBD::PartesReferencia(clave))
        ArbolCamposBD::Nombra(*ref, Texto(fdp, 40));
    // A catalogue of one table with one field, so TamanoYTipo has a table to search whatever key
    // it is given.
    const CatalogoBD::Tablas tablas = {{QStringLiteral("Ordenes"), {{QStringLiteral("Importe"), 7, 8}}}};
    ArbolCamposBD::TamanoYTipo(tablas, clave, ArbolCamposBD::Muestra::Clic);

    Campo campo;
    for (QString *parte : {&campo.linea, &campo.fila, &campo.descripcion, &campo.desde, &campo.tamano, &campo.tipo})
        *parte = Texto(fdp, 12);
    // The row part is checked only for '|' and '/', while every other part goes through
    // TieneSeparadores; only a key built from such parts must read back the same.
    bool limpio = !campo.fila.contains(u'|') && !campo.fila.contains(u'/');
    for (const QString *parte : {&campo.linea, &campo.descripcion, &campo.desde, &campo.tamano, &campo.tipo})
        limpio = limpio && !TieneSeparadores(*parte, true);
    if (limpio)
        FUZZ_EXIGE(PartesCampo(ClaveCampo(campo)) == campo);

    Linea linea;
    for (QString *parte : {&linea.descripcion, &linea.valor, &linea.desde, &linea.tamano, &linea.valor2, &linea.desde2,
                           &linea.tamano2})
        *parte = Texto(fdp, 8);
    limpio = true;
    for (const QString *parte : {&linea.descripcion, &linea.valor, &linea.desde, &linea.tamano, &linea.valor2,
                                 &linea.desde2, &linea.tamano2})
        limpio = limpio && !TieneSeparadores(*parte, false);
    // A modified-line key is checked for a round trip only when its second value is non-empty.
    if (limpio && !linea.valor2.isEmpty())
        FUZZ_EXIGE(PartesLinea(ClaveLineaModificada(linea)) == linea);

    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    Fuzz::Fichero("tmp.opc", QByteArray(resto.data(), qsizetype(resto.size())));
    // The dialog is created once and kept across inputs, so each input only reloads the options
    // into the same window.
    static frmOpcImport *dialogo = new frmOpcImport;
    dialogo->LeerOpciones();
    return 0;
}
