/*
 * Keeps each line's tie counts as decimal texts inside five-string rows and derives the row's role
 * from those counts. Asociar and Desasociar map a group to its column and role through ColumnaDe
 * and RolDe, compare roles by Rango, and read counts back through Numero. ParteRol formats an
 * existing row with a role. For a description without one, it builds a private row from the
 * references, each reference going through TablaDeReferencia and then GrupoDeTabla.
 */
#include "seqimport/TablaLineas.h"

namespace TablaLineas {
namespace {

const QString kRolCabecera = QStringLiteral("Cabecera");
const QString kRolRemesas = QStringLiteral("Remesas");
const QString kRolLinea = QStringLiteral("Linea");

// Any other role, the empty text included, ranks 0, so any group's role replaces it in Asociar.
int Rango(const QString &rol)
{
    if (rol == kRolCabecera)
        return 3;
    if (rol == kRolRemesas)
        return 2;
    if (rol == kRolLinea)
        return 1;
    return 0;
}

// Returns a reference to one of the file's constants, so callers may keep it. Linea, and any value
// outside the cases, reaches the final return.
const QString &RolDe(Grupo g)
{
    switch (g) {
    case Grupo::Ordenante: return kRolCabecera;
    case Grupo::Remesa: return kRolRemesas;
    case Grupo::Linea: break;
    }
    return kRolLinea;
}

int ColumnaDe(Grupo g)
{
    switch (g) {
    case Grupo::Ordenante: return kOrdenantes;
    case Grupo::Remesa: return kRemesas;
    case Grupo::Linea: break;
    }
    return kLineas;
}

} // namespace

Grupo GrupoDeTabla(const QString &tabla)
{
    // Names are matched exactly and case-sensitively. Any other name, including the empty one
    // TablaDeReferencia gives for a malformed reference, counts as a line table.
    if (tabla == u"Ordenantes" || tabla == u"Cuentas_Ordenantes")
        return Grupo::Ordenante;
    if (tabla == u"Remesas")
        return Grupo::Remesa;
    return Grupo::Linea;
}

QString TablaDeReferencia(const QString &referencia)
{
    // Example: for "[4-Ordenantes].IdOrdenante", abre is 0 and cierra is 13, so clave is
    // "4-Ordenantes" and the text after its first '-' is "Ordenantes". Bracketed text without a
    // '-' is returned whole.
    const qsizetype abre = referencia.indexOf(u'[');
    const qsizetype cierra = referencia.indexOf(QStringLiteral("]."));
    if (abre < 0 || cierra < abre)
        return {};
    const QString clave = referencia.mid(abre + 1, cierra - abre - 1);
    const qsizetype guion = clave.indexOf(u'-');
    return guion < 0 ? clave : clave.mid(guion + 1);
}

long Numero(const QString &texto)
{
    const QString t = texto.trimmed();
    qsizetype n = 0;
    // Stops at the first non-digit; the ASCII test keeps digits of other scripts, which isDigit
    // accepts, out of toLong. " 12abc" gives 12; an empty or too-long digit run fails toLong and
    // gives 0.
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    bool ok = false;
    const long valor = t.left(n).toLong(&ok);
    return ok ? valor : 0;
}

void Asociar(QList<Fila> &filas, const QString &descripcion, Grupo grupo)
{
    const int columna = ColumnaDe(grupo);
    bool hallada = false;
    for (Fila &f : filas) {
        // Every row with this description is updated, not just the first; a new row is added only
        // when none matched.
        if (f[kDescripcion] != descripcion)
            continue;
        hallada = true;
        // An empty count reads as 0, so the first tie writes "1".
        f[columna] = QString::number(Numero(f[columna]) + 1);
        // The role only ever rises here: a Remesas row given a line tie keeps Remesas.
        if (Rango(RolDe(grupo)) > Rango(f[kRol]))
            f[kRol] = RolDe(grupo);
    }
    if (hallada)
        return;
    // The new row starts with its role and "1" in the group's column, the other two counts empty.
    Fila nueva{descripcion, RolDe(grupo), {}, {}, {}};
    nueva[columna] = QStringLiteral("1");
    filas.append(nueva);
}

void Desasociar(QList<Fila> &filas, const QString &descripcion, Grupo grupo)
{
    for (Fila &f : filas) {
        if (f[kDescripcion] != descripcion)
            continue;
        const int columna = ColumnaDe(grupo);
        f[columna] = QString::number(qMax(0L, Numero(f[columna]) - 1));
        // Any ordering-party tie left keeps the row's role unchanged. Example: with counts 0, 2
        // and 1 for parties, lines and remittances, untying the remittance leaves lines at 2 and
        // the role becomes Linea.
        if (Numero(f[kOrdenantes]) > 0)
            return;
        if (Numero(f[kRemesas]) > 0) {
            f[kRol] = kRolRemesas;
        } else if (Numero(f[kLineas]) > 0) {
            f[kRol] = kRolLinea;
        } else {
            // Only the description remains, so ParteRol skips this row and recounts the line from
            // its references.
            for (int c : {int(kRol), int(kOrdenantes), int(kLineas), int(kRemesas)})
                f[c].clear();
        }
        return;
    }
}

QString ParteRol(const QList<Fila> &filas, const QString &descripcion, const QStringList &referencias)
{
    const auto parte = [](const QString &rol, long ordenantes, long lineas, long remesas) {
        return QStringLiteral("%1<%2>%3(%4").arg(rol).arg(ordenantes).arg(lineas).arg(remesas);
    };
    for (const Fila &f : filas)
        if (f[kDescripcion] == descripcion && !f[kRol].isEmpty())
            return parte(f[kRol], Numero(f[kOrdenantes]), Numero(f[kLineas]), Numero(f[kRemesas]));
    // A line renamed after its fields were tied has no row under its new name: its ties
    // still decide what it carries.
    QList<Fila> propias;
    // The first reference appends the private row and later ones raise its counts, so the role is
    // the highest group among the references.
    for (const QString &r : referencias)
        Asociar(propias, descripcion, GrupoDeTabla(TablaDeReferencia(r)));
    if (propias.isEmpty())
        return parte(QStringLiteral("Nula"), 0, 0, 0);
    const Fila &f = propias.first();
    return parte(f[kRol], Numero(f[kOrdenantes]), Numero(f[kLineas]), Numero(f[kRemesas]));
}

} // namespace TablaLineas
