#include "core/TextoImportado.h"

#include "core/LectorLineas.h"

namespace TextoImportado {
namespace {

// Bytes that decode to a control character, or to a character that may be one: the C0
// range, DEL, and 0x80-0x9F (where page 1252 leaves a few bytes undefined). Any other
// byte decodes to a printable character, so a field without these is taken as it is.
bool Limpio(const QByteArray &linea, qsizetype pos, qsizetype largo)
{
    if (pos < 1 || largo <= 0 || pos > linea.size())
        return true;
    const qsizetype hasta = qMin(linea.size(), pos - 1 + largo);
    for (qsizetype i = pos - 1; i < hasta; ++i)
        if (EsControl(static_cast<unsigned char>(linea.at(i))))
            return false;
    return true;
}

} // namespace

QString SinControles(QString texto)
{
    // Most texts hold none: they are given back without a copy.
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && !EsControl(texto.at(i).unicode()))
        ++i;
    if (i == n)
        return texto;
    QChar *d = texto.data();
    for (; i < n; ++i)
        if (EsControl(d[i].unicode()))
            d[i] = u' ';
    return texto;
}

QString Campo(const QByteArray &linea, qsizetype pos, qsizetype largo)
{
    if (Limpio(linea, pos, largo))
        return LectorLineasTexto::Campo(linea, pos, largo);
    return SinControles(LectorLineasTexto::Campo(linea, pos, largo));
}

QString CampoRecortado(const QByteArray &linea, qsizetype pos, qsizetype largo)
{
    if (Limpio(linea, pos, largo))
        return LectorLineasTexto::CampoRecortado(linea, pos, largo);
    return LectorLineasTexto::RecortarBlancos(Campo(linea, pos, largo));
}

} // namespace TextoImportado
