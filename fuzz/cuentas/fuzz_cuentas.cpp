// The valid-accounts file on any content: the list is made of three-character types each
// followed by "~", and the allowed-account rule answers for any account against it.
#include "comun/Comun.h"

#include "core/Globals.h"
#include "reference/COrdenantesCtrl.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const QString numero = QString::fromUtf8(fdp.ConsumeRandomLengthString(12));
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    Globals::g.gstrFicheroCuentasValidas = Fuzz::Fichero("cuentas.ini", QByteArray(resto.data(), qsizetype(resto.size())));

    COrdenantesCtrl ctrl;
    const QString lista = ctrl.Rellenar_strcuentas();
    FUZZ_EXIGE(lista.size() % 4 == 0);
    for (qsizetype i = 3; i < lista.size(); i += 4)
        FUZZ_EXIGE(lista[i] == u'~');
    // Other entities are never limited; the bank's own accounts are, by the list.
    FUZZ_EXIGE(ctrl.Comprobar_cuenta_morlanca(QStringLiteral("2100"), numero, lista));
    if (lista.isEmpty())
        FUZZ_EXIGE(ctrl.Comprobar_cuenta_morlanca(QStringLiteral("0999"), numero, lista));
    else if (lista.startsWith(numero.left(3)) && numero.size() >= 3)
        FUZZ_EXIGE(ctrl.Comprobar_cuenta_morlanca(QStringLiteral("0999"), numero, lista));
    return 0;
}
