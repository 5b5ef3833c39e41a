#include "export/TablaFiltro.h"

#include "core/FiltroCaracteres.h"
#include "platform/CodePage.h"

TablaFiltro TablaFiltro::DeVentana(QWidget *ventana)
{
    // The filter decides by a character's OEM code, so the 256 characters of that page
    // and one character outside it (which the filter treats like any other such one)
    // show everything it can do.
    const QChar ajeno(u'\x4E00');
    QString muestra;
    for (int codigo = 0; codigo < 256; ++codigo)
        muestra += CodePage::DeCodigoOEM(static_cast<unsigned char>(codigo));
    muestra += ajeno;
    QString filtrada = muestra;
    Tools::strFiltrarCaracteres(filtrada, ventana);

    TablaFiltro t;
    if (filtrada == muestra)
        return t;
    t.mTabla.resize(0x10000);
    const char16_t otros = filtrada.back().unicode();
    for (std::size_t c = 0; c < t.mTabla.size(); ++c)
        t.mTabla[c] = otros == ajeno.unicode() ? char16_t(c) : otros;
    for (qsizetype i = 0; i + 1 < muestra.size(); ++i)
        t.mTabla[muestra[i].unicode()] = muestra[i].unicode();
    for (qsizetype i = 0; i + 1 < muestra.size(); ++i)
        if (filtrada[i] != muestra[i])
            t.mTabla[muestra[i].unicode()] = filtrada[i].unicode();
    return t;
}

QString TablaFiltro::Aplicar(const QString &texto) const
{
    if (mTabla.empty())
        return texto;
    QString r = texto;
    for (QChar &c : r)
        c = QChar(mTabla[c.unicode()]);
    return r;
}
