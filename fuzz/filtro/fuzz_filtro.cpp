// The character-filter file on any content: a readable file never makes the loader
// raise, and filtering any text through what it loaded keeps the text's length.
#include "comun/Comun.h"

#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const QString texto = QString::fromUtf8(fdp.ConsumeRandomLengthString(80));
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    Globals::g.gstrFicheroFiltroCaracteres = Fuzz::Fichero("filtro.txt", QByteArray(resto.data(), qsizetype(resto.size())));

    // A window of its own each time: the loader adds to the controls it finds.
    QWidget ventana;
    (new QComboBox(&ventana))->setObjectName(QStringLiteral("cboCaracteres"));
    auto *conversion = new QLabel(QStringLiteral("con Conversion"), &ventana);
    conversion->setObjectName(QStringLiteral("lblConversion"));
    auto *invalidos = new QLabel(QStringLiteral("Invalidos"), &ventana);
    invalidos->setObjectName(QStringLiteral("lblInvalidos"));
    try {
        Tools::blnCargarFiltroCaracteres(&ventana);
    } catch (const ErrorApp &) {
        FUZZ_EXIGE(false); // the file is there and readable
    }
    QString filtrado = texto;
    Tools::strFiltrarCaracteres(filtrado, &ventana);
    FUZZ_EXIGE(filtrado.size() == texto.size());
    return 0;
}
