/*
 * Fills the country, QX office and bank pick lists from their database classes. Each Get method
 * fetches every record and passes it to Rellenar with the grid column of each field. Rellenar
 * clears the grid first, so a repeated call replaces the rows instead of appending.
 */
#include "orders/COrdenesCtrl.h"

#include "core/Coleccion.h"
#include "platform/vaSpread.h"
#include "reference/CBancosDB.h"
#include "reference/COficinasQXDB.h"
#include "reference/CPaisesDb.h"

#include <initializer_list>
#include <utility>

namespace {

// Empties the list and writes each record's fields into the given columns; a Null
// field is an empty cell.
void Rellenar(vaSpread *lista, const QList<Coleccion> &filas,
              std::initializer_list<std::pair<int, const char *>> columnas)
{
    lista->SetMaxRows(0);
    for (const Coleccion &f : filas) {
        // Each record gets a new row, and its fields are written from column 2 onward in the order
        // listed.
        const int r = lista->AgregarFila();
        for (const auto &[col, campo] : columnas)
            lista->SetText(col, r, f.Texto(QString::fromLatin1(campo)));
    }
}

} // namespace

void COrdenesCtrl::GetPaisesExistentes(vaSpread *sprLista)
{
    QList<Coleccion> paises = CPaisesDb().GetPaisesExistentes();
    for (Coleccion &p : paises)
        p.Add(QStringLiteral("UE"), p.Item(QStringLiteral("UE")).toLongLong() != 0 ? QStringLiteral("1")
                                                                                  : QStringLiteral("0"));
    Rellenar(sprLista, paises, {{2, "PaisSwf"}, {3, "PaisDescripcion"}, {4, "PaisDGA"}, {5, "UE"}});
}

void COrdenesCtrl::GetOficinasQXExistentes(vaSpread *sprLista)
{
    Rellenar(sprLista, COficinasQXDB().GetOficinasQXExistentes(), {{2, "ClaveOfi"}, {3, "DomicilioOfi"}, {4, "PlazaOfi"}});
}

void COrdenesCtrl::GetBancosExistentes(vaSpread *sprLista)
{
    Rellenar(sprLista, CBancosDB().GetBancosExistentes(), {{2, "CodBanco"}, {3, "DescBanco"}});
}
