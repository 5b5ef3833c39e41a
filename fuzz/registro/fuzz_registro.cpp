// The settings store on any file: one that cannot be read is never written over; in one
// that can, a written value reads back and every other value reads as before.
#include "comun/Comun.h"

#include "platform/Registro.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QVariant>

namespace {
QString Normalizar(const QString &s) { return QString(s).replace(u'/', u'\\').trimmed().toLower(); }
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const QString clave = QString::fromUtf8(fdp.ConsumeRandomLengthString(32));
    const QString nombre = QString::fromUtf8(fdp.ConsumeRandomLengthString(32));
    const bool numero = fdp.ConsumeBool();
    const int entero = fdp.ConsumeIntegral<int>();
    const QString texto = QString::fromUtf8(fdp.ConsumeRandomLengthString(64));
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    const QByteArray antes(resto.data(), qsizetype(resto.size()));
    QDir().mkpath(Registro::Carpeta());
    const QString ruta = Registro::Fichero();
    {
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        f.write(antes);
    }

    const bool legible = Registro::Legible();
    // Every value the store holds, as read before the write.
    QList<QPair<QPair<QString, QString>, QVariant>> previos;
    if (legible) {
        const QJsonObject raiz = QJsonDocument::fromJson(antes).object();
        for (auto k = raiz.begin(); k != raiz.end(); ++k) {
            const QJsonObject valores = k.value().toObject();
            for (auto n = valores.begin(); n != valores.end(); ++n)
                previos.append({{k.key(), n.key()}, Registro::Leer(k.key(), n.key())});
        }
    }

    const QVariant valor = numero ? QVariant(entero) : QVariant(texto);
    const bool escrito = Registro::Escribir(clave, nombre, valor);
    // An empty or blank key is refused like an unreadable store: nothing is written.
    if (!legible || Normalizar(clave).isEmpty()) {
        FUZZ_EXIGE(!escrito);
        FUZZ_EXIGE(Fuzz::Leer(ruta) == antes);
        return 0;
    }
    FUZZ_EXIGE(escrito);
    FUZZ_EXIGE(Registro::Legible());
    const QVariant leido = Registro::Leer(clave, nombre);
    if (numero)
        FUZZ_EXIGE(leido.typeId() == QMetaType::Int && leido.toInt() == entero);
    else
        FUZZ_EXIGE(leido.typeId() == QMetaType::QString && leido.toString() == texto);
    for (const auto &[par, previo] : previos) {
        if (Normalizar(par.first) == Normalizar(clave) && Normalizar(par.second) == Normalizar(nombre))
            continue;
        FUZZ_EXIGE(Registro::Leer(par.first, par.second) == previo);
    }
    return 0;
}
