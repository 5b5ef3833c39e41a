#pragma once
// The countries table Paises: codes checked by the beneficiary and order windows,
// translations used by the imports, the pick list of countries, and the countries file
// import that fills it one line at a time.
#include "core/Coleccion.h"

#include <QList>
#include <QString>

class CPaisesDb {
public:
    long lngCount_Paises();
    bool blnExistePais(const QString &strIdPais);
    // Stores one country (PaisDGA, Descripcion, PaisSwf, UE): the row of its code is
    // rewritten when there is one, otherwise a row is added.
    bool blnInsert_Paises(const Coleccion &colPaises);
    // A row equal in PaisDGA, Descripcion and PaisSwf exists.
    bool blnExiste_Paises(const Coleccion &colPaises);
    // PaisSwf, PaisDGA, PaisDescripcion, UE; by PaisSwf.
    QList<Coleccion> GetPaisesExistentes();
    // CodPais, PaisSwf, DescPais, UE.
    QList<Coleccion> GetPais(const QString &strIdPais);
    // The two-letter code of a numeric code, or of a name; "" when none matches. A blank
    // code is no code: it finds no country, not even one whose code is blank.
    QString GetISOPais(const QString &strDGA);
    QString strGetIsoPais(const QString &strDescPais);
};
