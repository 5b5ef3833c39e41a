// The INI reader and writer on any file: the reader never fails and returns at most 254
// characters; a write the file can hold reads back and leaves every other line byte for
// byte; a write it cannot hold (line breaks, characters outside page 1252) changes nothing.
#include "comun/Comun.h"

#include "platform/CodePage.h"
#include "platform/PerfilIni.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QList>

namespace {

struct Linea {
    QByteArray bytes, fin;
    bool operator==(const Linea &o) const { return bytes == o.bytes && fin == o.fin; }
};

// The lines of a file with their own ends (an independent reading of the same layout).
QList<Linea> Lineas(const QByteArray &d)
{
    QList<Linea> l;
    qsizetype i = 0;
    while (i < d.size()) {
        const qsizetype n = d.indexOf('\n', i);
        if (n < 0) {
            l.append({d.mid(i), {}});
            break;
        }
        const bool cr = n > i && d[n - 1] == '\r';
        l.append({d.mid(i, (cr ? n - 1 : n) - i), cr ? QByteArray("\r\n") : QByteArray("\n")});
        i = n + 1;
    }
    return l;
}

// True when despues is antes with one line replaced by nueva (its end kept), one line
// nueva inserted, or a section header and nueva appended; a last line without an end
// may have gained one.
bool SoloCambiaLaLinea(const QByteArray &antes, const QByteArray &despues, const QByteArray &nueva)
{
    const QList<Linea> a = Lineas(antes), d = Lineas(despues);
    // A last line without an end keeps its bytes and gains "\n" or "\r\n" (a line that
    // ended in "\r" then reads as one with a "\r\n" end).
    const auto iguales = [](const Linea &x, const Linea &y, bool ultima) {
        if (x == y)
            return true;
        const QByteArray ahora = y.bytes + y.fin;
        return ultima && x.fin.isEmpty() && (ahora == x.bytes + "\n" || ahora == x.bytes + "\r\n");
    };
    if (d.size() == a.size()) {
        int distintas = 0;
        for (qsizetype i = 0; i < a.size(); ++i) {
            if (a[i] == d[i])
                continue;
            if (d[i].bytes != nueva || d[i].fin != a[i].fin)
                return false;
            ++distintas;
        }
        return distintas <= 1; // none when the same value was written again
    }
    if (d.size() == a.size() + 1) {
        for (qsizetype i = 0; i < d.size(); ++i) {
            if (d[i].bytes != nueva)
                continue;
            QList<Linea> sin = d;
            sin.removeAt(i);
            bool ok = true;
            for (qsizetype j = 0; j < a.size() && ok; ++j)
                ok = iguales(a[j], sin[j], j == a.size() - 1);
            if (ok)
                return true;
        }
        return false;
    }
    if (d.size() == a.size() + 2 && d.last().bytes == nueva) {
        for (qsizetype j = 0; j < a.size(); ++j)
            if (!iguales(a[j], d[j], j == a.size() - 1))
                return false;
        return true;
    }
    return false;
}

bool SinSaltos(const QString &t) { return !t.contains(u'\r') && !t.contains(u'\n') && !t.contains(QChar(0)); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const QString seccion = QString::fromUtf8(fdp.ConsumeRandomLengthString(24));
    const QString clave = QString::fromUtf8(fdp.ConsumeRandomLengthString(24));
    const QString valor = QString::fromUtf8(fdp.ConsumeRandomLengthString(300));
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    const QByteArray antes(resto.data(), qsizetype(resto.size()));
    const QString ruta = Fuzz::Fichero("prueba.ini", antes);

    FUZZ_EXIGE(PerfilIni::Leer(ruta, seccion, clave).size() <= 254);

    QString error;
    const bool escrito = PerfilIni::Escribir(ruta, seccion, clave, valor, &error);
    const QByteArray despues = Fuzz::Leer(ruta);
    const QString linea = clave.trimmed() + u'=' + valor;
    const auto bytes = CodePage::A1252Exacto(linea);
    const bool admisible = SinSaltos(seccion) && SinSaltos(clave) && SinSaltos(valor) && bytes &&
                           CodePage::A1252Exacto(seccion);
    if (!admisible) {
        FUZZ_EXIGE(!escrito && !error.isEmpty());
        FUZZ_EXIGE(despues == antes);
        return 0;
    }
    FUZZ_EXIGE(escrito);
    FUZZ_EXIGE(SoloCambiaLaLinea(antes, despues, *bytes));

    // A plain key in a plain section reads back as written (trimmed, one pair of
    // enclosing quotes dropped, at most 254 characters).
    const QString k = clave.trimmed(), s = seccion.trimmed();
    if (!k.isEmpty() && !k.contains(u'=') && !k.startsWith(u';') && !k.startsWith(u'[') && !s.contains(u']')) {
        QString esperado = valor.trimmed();
        if (esperado.size() >= 2 && (esperado.front() == u'"' || esperado.front() == u'\'') &&
            esperado.back() == esperado.front())
            esperado = esperado.mid(1, esperado.size() - 2);
        esperado.truncate(254);
        FUZZ_EXIGE(PerfilIni::Leer(ruta, seccion, clave) == esperado);
    }
    return 0;
}
