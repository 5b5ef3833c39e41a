#pragma once
// The template editor's line table (mstrLineas): rows found by the line's description,
// each with the line's role and how many of its fields are tied to columns of each group
// of tables. Tying and untying fields keep it; the template file's line entries take
// their role part from it.
//
// Groups, by the name of the column's table as stored: Ordenantes and
// Cuentas_Ordenantes make a line a "Cabecera" (ordering party), Remesas a "Remesas"
// line, every other table (Ordenes, Beneficiarios, Cuentas_Beneficiario) a "Linea"
// (one payment). Cabecera ranks above Remesas, Remesas above Linea, and any other role
// ("Nula" read from a file, the empty role of a row that lost its ties) below Linea.
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace TablaLineas {

// Description, role, and the counts of ties to ordering-party, line and remittance
// tables as decimal texts ("" counting as 0).
using Fila = std::array<QString, 5>;
enum Columna { kDescripcion = 0, kRol = 1, kOrdenantes = 2, kLineas = 3, kRemesas = 4 };

enum class Grupo { Ordenante, Remesa, Linea };
Grupo GrupoDeTabla(const QString &tabla);
// The table name an association reference "[4-Ordenantes].IdOrdenante" names
// ("Ordenantes"); "" when it has no "[...]." part.
QString TablaDeReferencia(const QString &referencia);

// A tie of one of the line's fields: every row of that description counts it and takes
// the group's role when it ranks higher; a line without a row gets one.
void Asociar(QList<Fila> &filas, const QString &descripcion, Grupo grupo);
// An untie: the first row of that description counts one tie less (never below 0) and
// takes the role of the highest group it still counts, or an empty role and counts when
// none is left. No row: nothing changes.
void Desasociar(QList<Fila> &filas, const QString &descripcion, Grupo grupo);

// What a line's entry in the template file carries after its "/": the role and the three
// counts, "Cabecera<1>0(0". From the first row of the description that has a role; a line
// without one is counted from the association references of its tied fields, and is
// "Nula<0>0(0" when it has none.
QString ParteRol(const QList<Fila> &filas, const QString &descripcion, const QStringList &referencias);

// A count's text read as a whole number: its leading digits, 0 when it has none.
long Numero(const QString &texto);

} // namespace TablaLineas
