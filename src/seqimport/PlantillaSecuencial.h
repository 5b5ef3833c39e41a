#pragma once
// The template file of a sequential import (".sec") as the import reads it, and the
// template editor writes it. Windows-1252 text:
//
//   [LINEAS]
//   name=value,start,length[@value2,start2,length2#]/role<n>n(n\     one per kind of line
//   [CAMPOS]
//   [name]                                                           one section per line
//   description=start,length,type[,[table].column]                   one per field
//
// Roles: "Cabecera" (ordering party), "Remesas" (remittance), "Linea" (one payment) and
// "Nula" (nothing to import). Starts count from 1. A malformed definition, a start or
// length that is no number, a start below 1, a negative length or an association without
// its "[table]." raise an ErrorApp naming the template line, when the step of the run that
// needs it reads it.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace PlantillaSecuencial {

inline const QString kCabecera = QStringLiteral("Cabecera");
inline const QString kRemesas = QStringLiteral("Remesas");
inline const QString kLinea = QStringLiteral("Linea");
inline const QString kNula = QStringLiteral("Nula");

// A row of the line table (mastrLineas): role, name, key value, start, length, and the
// second key's value, start and length (empty without a second key). Numbers stay texts
// until a data line is tested against them.
struct LineaPlantilla {
    QString rol;
    QString nombre;
    QString valor;
    QString inicio;
    QString largo;
    QString valor2;
    QString inicio2;
    QString largo2;
    // The template line the row came from (1-based) and its text, for error messages.
    int numLinea = 0;
    QString texto;
};

// A start and a length of the template read once: the piece of any data line they give,
// or the error they raise (as Corte below) each time one is asked of them.
class Posicion {
public:
    Posicion() = default;
    Posicion(const QString &inicio, const QString &largo, int numLinea, const QString &lineaPlantilla);
    QString Pieza(const QString &linea, const char *origen) const;
    // The same piece seen in place, for a comparison that needs no copy of it.
    QStringView Vista(const QString &linea, const char *origen) const;
    // The number of characters cut; nothing when the position raises an error.
    std::optional<int> Largo() const { return mError == 0 ? std::optional<int>(mCuantos) : std::nullopt; }

private:
    int mDesde = 1;
    int mCuantos = 0;
    long mError = 0;
    QString mDescripcion;
};

// A usable field of a field section: start, length, type and association as written.
struct CampoPlantilla {
    QString inicio;
    QString largo;
    QString tipo;
    QString asociacion;
    int numLinea = 0;
    QString texto;
    Posicion posicion;
};

// The error of a template line: "La línea <numLinea> de la plantilla <motivo>: <linea>".
[[noreturn]] void ErrorPlantilla(long numero, const QString &motivo, int numLinea, const QString &linea,
                                 const char *origen);

// Splits a line definition into the name and the keys of fila (not its role). Nothing for
// an empty text; ErrorApp 5 for a definition without "=", without the two commas of its
// first key, with "@" but no "#" after it, or a second key without its two commas.
void RellenaStrLinea(const QString &strLineaPlantilla, LineaPlantilla &fila);

// One row from a definition: its role (the text between the first "/" and the first "<";
// "Cabecera", "Remesas" and "Linea" as written, anything else "Nula") and its split.
// ErrorApp 5 naming the template line for a blank line, a missing "/" or "<", or what
// RellenaStrLinea refuses.
LineaPlantilla LeerDefinicion(const QString &linea, int numLinea);

// A start or length of the template read as a whole number (blanks around it allowed).
// ErrorApp 13 naming the template line when it is not one, 6 when it is out of range.
int Numero(const QString &texto, int numLinea, const QString &lineaPlantilla, const char *origen);

// The piece of a data line at 1-based start, largo characters long: shorter when the line
// ends earlier, empty beyond it. ErrorApp 5 naming the template line for a start below 1
// or a negative length.
QString Corte(const QString &linea, const QString &inicio, const QString &largo, int numLinea,
              const QString &lineaPlantilla, const char *origen);

// The lines of a template file's bytes (as LeerPar gives them), without their ends.
QStringList Lineas(const QByteArray &datos);

class Plantilla {
public:
    Plantilla() = default;
    // A template given as its lines (without their ends).
    explicit Plantilla(QStringList lineas) : mLineas(std::move(lineas)) {}

    const QStringList &LineasFichero() const { return mLineas; }

    // LeerPlantilla: the line table from the definitions before "[CAMPOS]" (the file's very
    // last line is never read as one; "[LINEAS]" lines are skipped, one after the last
    // definition leaves an empty last row) and the three role counts. The table always has
    // at least one row.
    void LeerPlantilla();
    const QList<LineaPlantilla> &mastrLineas() const { return mFilas; }
    long mlngPlantillaCabecera() const { return mCabecera; }
    long mlngPlantillaLinea() const { return mLinea; }
    long mlngPlantillaRemesas() const { return mRemesas; }

    // ReconocerLinea: the row of the first definition whose key (and second key, when it
    // has one) the data line holds at its position; -1 when none does.
    int ReconocerLinea(const QString &linea) const;

    // The usable fields of the section of the first line "[" + nombre + "]" of the file, up
    // to the next line beginning with "[": lines holding a "." and at least three commas
    // after their first "=". None when there is no such header or it is the last line.
    QList<CampoPlantilla> Campos(const QString &nombre) const;

private:
    QStringList mLineas;
    QList<LineaPlantilla> mFilas = {LineaPlantilla{}};
    // Each row's key positions, read once.
    QList<std::pair<Posicion, Posicion>> mClaves;
    long mCabecera = 0;
    long mLinea = 0;
    long mRemesas = 0;
    // Field sections are read once per name.
    mutable QHash<QString, QList<CampoPlantilla>> mCampos;
};

} // namespace PlantillaSecuencial
