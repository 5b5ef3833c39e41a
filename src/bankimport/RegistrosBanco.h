#pragma once
// The bank format as the bank-file reader sees it, as data: what a line is (its data
// number, its minimum length), which record may follow which, which records end the
// order in hand, the product type an operation code gives, and where each field of a
// payment detail record goes. Lines are Windows-1252 bytes; positions are 1-based byte
// positions, and a field beyond the end of a short line gives what the line has.
#include "export/TiposAEB.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace RegistrosBanco {

// What the sequence rules remember of the last record: its data number (1 to 55), or one
// of these for the records without one.
constexpr int kNinguno = 0; // nothing yet
constexpr int k04 = 104;
constexpr int k08 = 108;
constexpr int k09 = 109;

// The data number at 29-31 when those are three digits; -1 otherwise.
int Dato(const QByteArray &linea);
// The least length a line of its kind must have: by its data number when that is one of
// the format's, else by its record code ("04" 43, "08" and "09" 52); -1 for a line of
// unknown kind.
int LongitudMinima(const QByteArray &linea);

// Whether a record may follow the one remembered in ultimo. dato: the record's data
// number, or k04. tipo: the order's product type (the closing records 019 to 021 depend
// on it).
bool SigueA(int dato, int ultimo, const QString &tipo);
// Detail records whose sequence is checked (and remembered) whatever the user's
// permission: 010, 011, 033, 034, 043. The others only with permission.
bool SecuenciaSiempre(int dato);

enum class Familia { Ninguna, Nacional, Transfronteriza, Especial, Cierre };
// 010-018 national, 033-042 cross-border, 043-055 special, 019-021 closing records.
Familia FamiliaDe(int dato);
// The records that begin an order: 010, 033, 043.
bool EsPrimero(int dato);

// A data number as its three digits ("010"); empty outside 0-127.
const QString &Numero(int dato);

// Whether a list of data numbers read ("010~011~") holds one of each family.
bool HayNacionales(const QString &strDatos);
bool HayTransfronterizos(const QString &strDatos);
bool HayEspeciales(const QString &strDatos);
// Whether the order in hand (its data numbers read) ends before record dato: the record
// is already in the list, or the list holds a family the record does not go with.
// operacion: the record's operation code (positions 3-4), which decides for 019-021.
bool TerminaOrden(int dato, const QString &strDatos, QByteArrayView operacion);

// The product type an operation code gives a record of that family: "56" payroll ("4")
// with concept "1", else national transfer ("1"); "57" "5"; "58" "8"; "60" "6" when the
// operation header's reference is "CHEQUES", else "2"; "61" "7" or "3" the same way.
// Empty when the code gives the family no type (a 033 with "56", a 010 with "60").
QString TipoDeOperacion(Familia familia, QByteArrayView operacion, const QString &concepto,
                        const QString &referencia12);

// The bytes at 1-based position pos, largo long, or as many as the line has there.
QByteArrayView Trozo(const QByteArray &linea, int pos, int largo);
// Amount fields: the characters as cents when, trimmed of blanks, they are digits only;
// 0 otherwise (an empty field, a sign, a decimal point).
qint64 Centimos(QByteArrayView campo);
// A count of a total record: digits only once trimmed, else 0.
qint64 Cuenta(QByteArrayView campo);
// A date "ddmmyy" (years 00-29 are 20xx, 30-99 19xx); null when it is not a valid date.
QDate FechaDDMMAA(QByteArrayView campo);

// How a detail field is stored.
enum class Modo {
    Fijar,            // trimmed
    Anadir,           // trimmed, appended to what the field holds
    SinBlancos,       // every blank removed
    SinBlancosMayus,  // every blank removed, in upper case
    Literal,          // as it stands
};

// One field of a detail record: into a beneficiary field or an order field.
struct CampoDetalle {
    int pos;
    int largo;
    QString TipoBenef::*benef;
    QString TipoOrden::*orden;
    Modo modo;
    const char *tipos; // the product types it is read for; nullptr: every type
};
// The plain fields of a detail record; the amount, charges, concept, dates and the
// national account's country are the reader's own.
const QList<CampoDetalle> &CamposDe(int dato);

} // namespace RegistrosBanco
