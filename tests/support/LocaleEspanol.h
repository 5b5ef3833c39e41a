#pragma once
// Spanish regional settings ("," decimal symbol, "." thousands) for the life of the
// object, as the program's users have them; the previous default comes back after.
#include <QLocale>

class LocaleEspanol {
public:
    LocaleEspanol() : mAnterior(QLocale()) { QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain)); }
    ~LocaleEspanol() { QLocale::setDefault(mAnterior); }
    LocaleEspanol(const LocaleEspanol &) = delete;
    LocaleEspanol &operator=(const LocaleEspanol &) = delete;

private:
    QLocale mAnterior;
};
