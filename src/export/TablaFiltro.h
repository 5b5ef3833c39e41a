#pragma once
// The character filter of a window taken once as a table, so that writing a payment file
// does not reread the window's filter controls for every field. Applying it gives what
// Tools::strFiltrarCaracteres gives with that window at the moment the table was taken:
// one character for each, the length never changes.
#include <QString>

#include <vector>

class QWidget;

class TablaFiltro {
public:
    // The identity: every character stays.
    TablaFiltro() = default;
    // The window's filter (identity when no filter file is in place).
    static TablaFiltro DeVentana(QWidget *ventana);

    QString Aplicar(const QString &texto) const;
    QChar Aplicar(QChar c) const { return mTabla.empty() ? c : QChar(mTabla[c.unicode()]); }
    // The table by character code (0x10000 entries), or nullptr for the identity.
    const char16_t *Tabla() const { return mTabla.empty() ? nullptr : mTabla.data(); }

private:
    std::vector<char16_t> mTabla; // empty: identity
};
