#include "core/LectorLineas.h"

#include "platform/CodePage.h"
#include "platform/Ficheros.h"

namespace {
constexpr qsizetype kBloque = 1 << 16;

// Length of the line at the start of datos and of its end (0, 1 or 2 bytes); -1 when no
// end is in datos yet. A CR as the last byte may be the first half of CR LF: it is
// reported as not found unless final says no more bytes come.
qsizetype FinDeLinea(const char *datos, qsizetype n, bool final, int &largoFin)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char c = datos[i];
        if (c == '\n') {
            largoFin = 1;
            return i;
        }
        if (c == '\r') {
            if (i + 1 < n) {
                largoFin = datos[i + 1] == '\n' ? 2 : 1;
                return i;
            }
            if (final) {
                largoFin = 1;
                return i;
            }
            return -1;
        }
    }
    largoFin = 0;
    return -1;
}
} // namespace

bool LectorLineas::Abrir(const QString &ruta)
{
    Cerrar();
    // A device, pipe or folder would read forever or block: only regular files are input.
    if (!Ficheros::AbrirRegular(mFichero, ruta))
        return false;
    mTamano = mFichero.size();
    return true;
}

void LectorLineas::Cerrar()
{
    if (mFichero.isOpen())
        mFichero.close();
    mBuffer.clear();
    mPos = 0;
    mBuscado = 0;
    mLeidos = 0;
    mTamano = 0;
    mFin = false;
}

void LectorLineas::Rellenar()
{
    if (mPos > 0) {
        mBuffer.remove(0, mPos);
        mPos = 0;
    }
    // A long line grows the buffer block by block; the search for its end goes on where
    // it stopped, so the line is scanned once. A CR at the end of the scanned part is
    // looked at again: it may be the first half of CR LF.
    const QByteArray mas = mFichero.read(kBloque);
    if (mas.isEmpty())
        mFin = true;
    else
        mBuffer.append(mas);
}

bool LectorLineas::Siguiente(QByteArray &linea)
{
    if (!mFichero.isOpen())
        return false;
    for (;;) {
        int largoFin = 0;
        const qsizetype desde = mPos + mBuscado;
        qsizetype fin = FinDeLinea(mBuffer.constData() + desde, mBuffer.size() - desde, mFin, largoFin);
        if (fin >= 0) {
            fin += mBuscado;
            linea = mBuffer.mid(mPos, fin);
            mPos += fin + largoFin;
            mLeidos += fin + largoFin;
            mBuscado = 0;
            return true;
        }
        mBuscado = qMax<qsizetype>(0, mBuffer.size() - mPos - 1);
        if (mFin) {
            // The last line, without an end of its own.
            const qsizetype queda = mBuffer.size() - mPos;
            if (queda == 0)
                return false;
            linea = mBuffer.mid(mPos);
            mPos = mBuffer.size();
            mBuscado = 0;
            mLeidos += queda;
            return true;
        }
        Rellenar();
    }
}

int LectorLineas::Progreso(qint64 leidos, qint64 tamano)
{
    if (tamano <= 0)
        return 1000;
    // Fits in 64 bits for any file below 9 exabytes / 1000.
    const qint64 p = qMax<qint64>(0, leidos) * 1000 / tamano;
    return int(qMin<qint64>(1000, p));
}

namespace LectorLineasTexto {

bool Recorrido::Siguiente(QByteArray &linea)
{
    const qsizetype n = mDatos.size();
    if (mPos >= n)
        return false;
    int largoFin = 0;
    qsizetype fin = FinDeLinea(mDatos.constData() + mPos, n - mPos, true, largoFin);
    mSinFin = fin < 0;
    if (mSinFin)
        fin = n - mPos;
    linea = QByteArray::fromRawData(mDatos.constData() + mPos, fin);
    mPos += fin + largoFin;
    return true;
}

namespace {
// The lines of datos, each made from the line that refers to them by hacer.
template <class Hacer>
QList<QByteArray> Partir(const QByteArray &datos, Hacer hacer)
{
    QList<QByteArray> lineas;
    // Room for every line at once (exact for LF and CR LF ends): a file of millions of
    // lines is not copied over and over as the list grows.
    lineas.reserve(datos.count('\n') + 1);
    Recorrido recorrido(datos);
    QByteArray linea;
    while (recorrido.Siguiente(linea))
        lineas.append(hacer(linea));
    return lineas;
}
} // namespace

QList<QByteArray> Lineas(const QByteArray &datos)
{
    // A deep copy: these lines outlive datos.
    return Partir(datos, [](const QByteArray &l) { return QByteArray(l.constData(), l.size()); });
}

QList<QByteArray> LineasEn(const QByteArray &datos)
{
    return Partir(datos, [](const QByteArray &l) { return l; });
}

QByteArray Corte(const QByteArray &linea, qsizetype pos, qsizetype largo)
{
    if (pos < 1 || largo <= 0 || pos > linea.size())
        return {};
    return linea.mid(pos - 1, qMin(largo, linea.size() - (pos - 1)));
}

QString Campo(const QByteArray &linea, qsizetype pos, qsizetype largo)
{
    return CodePage::De1252(Corte(linea, pos, largo));
}

QString CampoRecortado(const QByteArray &linea, qsizetype pos, qsizetype largo)
{
    // Byte 0x20 is the page's only blank: trimmed before decoding, so each field of a large
    // file is decoded once and copied once.
    if (pos < 1 || largo <= 0 || pos > linea.size())
        return {};
    qsizetype i = pos - 1;
    qsizetype j = qMin(linea.size(), i + largo);
    while (i < j && linea.at(i) == ' ')
        ++i;
    while (j > i && linea.at(j - 1) == ' ')
        --j;
    return CodePage::De1252(QByteArrayView(linea.constData() + i, j - i));
}

QString RecortarBlancos(const QString &texto)
{
    qsizetype i = 0;
    qsizetype j = texto.size();
    while (i < j && texto.at(i) == u' ')
        ++i;
    while (j > i && texto.at(j - 1) == u' ')
        --j;
    return texto.mid(i, j - i);
}

} // namespace LectorLineasTexto
