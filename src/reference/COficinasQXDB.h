#pragma once
// The bank's own offices (OficinasQX): emptied and refilled by the offices file import,
// asked by the checks of accounts at the bank's own entity, listed by the pick list.
#include "core/Coleccion.h"

#include <QList>
#include <QString>

class COficinasQXDB {
public:
    long lngCount_OficinasQX();
    // Stores the office (ClaveOficina, Domicilio, Plaza, Provincia) unless its number is
    // already listed; false when it was.
    bool blnInsert_OficinasQX(const Coleccion &colOficinasQX);
    bool blnDelete_All_OficinasQX();
    bool blnExiste_OficinasQX(const Coleccion &colOficinasQX);
    bool blnExisteOficinaQX(const QString &strClaveOficina);
    // ClaveOfi, DomicilioOfi, PlazaOfi, ProvinciaOfi; by town.
    QList<Coleccion> GetOficinasQXExistentes();

    // The refill of the offices import in one transaction: the table is emptied and
    // the offices stored in order (a repeated number skipped); on any error the table
    // keeps its previous rows. Returns the number of offices stored.
    long lngRellenar_OficinasQX(const QList<Coleccion> &oficinas);
};
