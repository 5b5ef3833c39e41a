/*
 * Holds the bank file's record layout rules as tables, together with the small parsers the
 * importers share. A record's data number sits at 29-31. It decides the minimum line length, the
 * family (national 010-018, cross-border 033-042, special 043-055, closing 019-021) and the fields
 * kCampos copies into the beneficiary and order buffers. kSecuencias lists the records allowed
 * right before each record. Secuencias and CamposDe turn their tables into hashes once, on first
 * use. Callers keep the data numbers of the order in hand as a string such as "010~011~", which
 * TerminaOrden and the Hay functions search to tell where one order ends.
 */
#include "bankimport/RegistrosBanco.h"

#include "core/LectorLineas.h"
#include "core/Validaciones.h"

#include <QHash>
#include <QStringList>

#include <bitset>
#include <optional>

namespace RegistrosBanco {
namespace {

using Conjunto = std::bitset<128>;

// "04,011-021" as the set of what the sequence rules remember: two digits are a record
// code (04, 08, 09), three a data number, and a dash joins a range of data numbers.
Conjunto Leer(const char *texto)
{
    // Bits 0-99 are data numbers, and 100 plus the value marks a two-digit record code, so
    // "04,011-021" sets bit 104 and bits 11 to 21. A single three-digit piece is read as a range
    // whose two ends are equal.
    Conjunto c;
    for (const QString &pieza : QString::fromLatin1(texto).split(u',', Qt::SkipEmptyParts)) {
        const QStringList rango = pieza.split(u'-');
        if (pieza.size() == 2) {
            c.set(100 + pieza.toInt());
            continue;
        }
        const int desde = rango.first().toInt();
        const int hasta = rango.last().toInt();
        for (int n = desde; n <= hasta; ++n)
            c.set(n);
    }
    return c;
}

// tipos lists the product type characters a row serves, and each character becomes its own entry;
// antes names the records that may stand right before dato, in Leer's text form.
struct Secuencia {
    int dato;
    const char *tipos; // nullptr: whatever the type
    const char *antes;
};

// Which record may follow which. The closing records 019 to 021 follow the records of
// the order's own family, so their rows depend on its product type.
const Secuencia kSecuencias[] = {
    {2, nullptr, "001"},
    {3, nullptr, "002"},
    {4, nullptr, "003"},
    {7, nullptr, "004"},
    {8, nullptr, "004,007"},
    {k04, nullptr, "004,005,007,008,08"},
    {10, nullptr, "04,011-021"},
    {11, nullptr, "010"},
    {12, nullptr, "011"},
    {13, nullptr, "011-012"},
    {14, nullptr, "011-013"},
    {15, nullptr, "011-014"},
    {16, nullptr, "011-015"},
    {17, nullptr, "011-016"},
    {18, nullptr, "011-017"},
    {33, nullptr, "04,035-042,019-021"},
    {34, nullptr, "033"},
    {35, nullptr, "034"},
    {36, nullptr, "035"},
    {37, nullptr, "035-036"},
    {38, nullptr, "035-037"},
    {39, nullptr, "035-038"},
    {40, nullptr, "035-039"},
    {41, nullptr, "035-040"},
    {42, nullptr, "035-041"},
    {43, nullptr, "04,045-055,019-021"},
    {44, nullptr, "043"},
    {45, nullptr, "044"},
    {46, nullptr, "045"},
    {47, nullptr, "045-046"},
    {48, nullptr, "045-047"},
    {49, nullptr, "045-048"},
    {50, nullptr, "045-049"},
    {51, nullptr, "045-050"},
    {52, nullptr, "045-051"},
    {53, nullptr, "045-052"},
    {54, nullptr, "053"},
    {55, nullptr, "054"},
    {19, "1458", "011-018"},
    {19, "26", "035-042"},
    {19, "37", "054-055"},
    {20, "1458", "011-019"},
    {20, "26", "035-042,019"},
    {20, "37", "054-055,019"},
    {21, "1458", "011-020"},
    {21, "26", "035-042,019-020"},
    {21, "37", "054-055,019-020"},
};

struct Indice {
    // Predecessors by record, and by product type for the closing records.
    QHash<int, Conjunto> comun;
    QHash<int, QHash<QChar, Conjunto>> porTipo;
};

// Built on the first call and kept. A row without types goes to comun; a row with types goes to
// porTipo under each of its type characters. No two rows share a data number and a type.
const Indice &Secuencias()
{
    static const Indice indice = [] {
        Indice i;
        for (const Secuencia &s : kSecuencias) {
            if (!s.tipos) {
                i.comun.insert(s.dato, Leer(s.antes));
                continue;
            }
            for (const char *t = s.tipos; *t; ++t)
                i.porTipo[s.dato].insert(QChar::fromLatin1(*t), Leer(s.antes));
        }
        return i;
    }();
    return indice;
}

// The fewest bytes a record of this data number may have; -1 for numbers not listed, which
// LongitudMinima then settles by record code.
int Longitud(int dato)
{
    switch (dato) {
    case 1:
        return 64;
    case 10: case 33: case 43:
        return 66;
    case 18:
        return 54;
    case 34: case 44:
        return 53;
    case 19:
        return 44;
    case 20:
        return 42;
    case 42: case 52:
        return 41;
    case 55:
        return 40;
    case 14: case 38: case 48:
        return 37;
    case 2: case 3: case 4: case 7: case 8: case 11: case 12: case 13: case 15: case 16: case 17: case 21:
    case 35: case 36: case 37: case 39: case 40: case 41: case 45: case 46: case 47: case 49: case 50: case 51:
    case 53: case 54:
        return 32;
    default:
        return -1;
    }
}

// Zero-padded to three digits: Numeros(10, 12) gives "010", "011" and "012", the form the
// data-number strings hold.
QStringList Numeros(int desde, int hasta)
{
    QStringList l;
    for (int n = desde; n <= hasta; ++n)
        l << QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
    return l;
}

bool Contiene(const QString &strDatos, const QStringList &numeros)
{
    for (const QString &n : numeros)
        if (strDatos.contains(n))
            return true;
    return false;
}

// The value of the digits of a field trimmed of blanks; nothing when it is empty or holds
// anything else. At most 12 digits reach here, far within 64 bits.
std::optional<qint64> SoloCifras(QByteArrayView campo)
{
    qsizetype i = 0;
    qsizetype j = campo.size();
    // Only spaces are trimmed; a tab or any other blank makes the field non-numeric.
    while (i < j && campo[i] == ' ')
        ++i;
    while (j > i && campo[j - 1] == ' ')
        --j;
    // More than 18 digits is refused because 18 nines (999,999,999,999,999,999) is still below the
    // 64-bit limit of about 9.22e18, so the sum below cannot overflow.
    if (i == j || j - i > 18)
        return std::nullopt;
    qint64 n = 0;
    for (qsizetype k = i; k < j; ++k) {
        const char c = campo[k];
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

using B = TipoBenef;
using O = TipoOrden;

// One placement of kCampos: the data number, and a CampoDetalle giving the position, the length,
// the beneficiary or order member it writes, its Modo and the product types it serves. The 011
// rows show the split by type: 36 characters of name for types 1, 2, 3, 4, 6 and 7, and 35 for
// types 5 and 8.
struct Fila {
    int dato;
    CampoDetalle campo;
};

// Where each plain field of a detail record goes. The special family repeats the cross-
// border one from 045 to 052; the closing records 019 to 021 serve every family.
const Fila kCampos[] = {
    {10, {44, 4, &B::strEntidadCta, nullptr, Modo::Fijar, nullptr}},
    {10, {48, 4, &B::strOficinaCta, nullptr, Modo::Fijar, nullptr}},
    {10, {52, 2, &B::strDCCta, nullptr, Modo::Fijar, nullptr}},
    {10, {54, 10, &B::strNumeroCta, nullptr, Modo::Fijar, nullptr}},
    // Cheques and promissory notes carry their sign there instead.
    {10, {66, 1, &B::strAbonoDirectoCta, nullptr, Modo::Literal, "123467"}},
    {11, {32, 36, &B::strNombreBen, nullptr, Modo::Fijar, "123467"}},
    {11, {32, 35, &B::strNombreBen, nullptr, Modo::Fijar, "58"}},
    {12, {32, 36, &B::strDomicilioBen, nullptr, Modo::Fijar, nullptr}},
    {13, {32, 36, &B::strDomicilioBen, nullptr, Modo::Anadir, nullptr}},
    {14, {32, 5, &B::strCodPostalBen, nullptr, Modo::Fijar, nullptr}},
    {14, {37, 31, &B::strLocalidadBen, nullptr, Modo::Fijar, nullptr}},
    {15, {32, 36, &B::strProvinciaBen, nullptr, Modo::Fijar, nullptr}},
    {16, {32, 36, nullptr, &O::strObservaciones, Modo::Fijar, nullptr}},
    {17, {32, 36, nullptr, &O::strObservaciones, Modo::Anadir, nullptr}},
    {18, {41, 13, nullptr, &O::strReferencia16, Modo::Fijar, nullptr}},
    {18, {54, 18, &B::strIdentificacionBen, nullptr, Modo::Fijar, nullptr}},
    {33, {32, 4, &B::strIbanCta, nullptr, Modo::SinBlancos, nullptr}},
    {33, {36, 30, &B::strBbanCta, nullptr, Modo::Fijar, nullptr}},
    {34, {45, 2, &B::strIsoCta, nullptr, Modo::SinBlancos, "2"}},
    {34, {45, 2, &B::strIsoPaisBen, nullptr, Modo::SinBlancos, "1345678"}},
    {34, {53, 11, &B::strSwiftCta, nullptr, Modo::SinBlancosMayus, nullptr}},
    {35, {32, 36, &B::strNombreBen, nullptr, Modo::Fijar, nullptr}},
    {36, {32, 36, &B::strDomicilioBen, nullptr, Modo::Fijar, nullptr}},
    {37, {32, 36, &B::strDomicilioBen, nullptr, Modo::Anadir, nullptr}},
    {38, {32, 5, &B::strCodPostalBen, nullptr, Modo::Fijar, nullptr}},
    {38, {37, 31, &B::strLocalidadBen, nullptr, Modo::Fijar, nullptr}},
    {39, {32, 36, &B::strPaisBen, nullptr, Modo::Fijar, nullptr}},
    {40, {32, 36, nullptr, &O::strObservaciones, Modo::Fijar, nullptr}},
    {41, {32, 36, nullptr, &O::strObservaciones, Modo::Anadir, nullptr}},
    {42, {41, 13, nullptr, &O::strReferencia16, Modo::Fijar, nullptr}},
    {43, {32, 4, &B::strIbanCta, nullptr, Modo::SinBlancos, nullptr}},
    {43, {36, 30, &B::strBbanCta, nullptr, Modo::Fijar, nullptr}},
    {44, {45, 2, &B::strIsoCta, nullptr, Modo::SinBlancos, "3"}},
    {44, {45, 2, &B::strIsoPaisBen, nullptr, Modo::SinBlancos, "1245678"}},
    {44, {53, 11, &B::strSwiftCta, nullptr, Modo::SinBlancosMayus, nullptr}},
    {45, {32, 36, &B::strNombreBen, nullptr, Modo::Fijar, nullptr}},
    {46, {32, 36, &B::strDomicilioBen, nullptr, Modo::Fijar, nullptr}},
    {47, {32, 36, &B::strDomicilioBen, nullptr, Modo::Anadir, nullptr}},
    {48, {32, 5, &B::strCodPostalBen, nullptr, Modo::Fijar, nullptr}},
    {48, {37, 31, &B::strLocalidadBen, nullptr, Modo::Fijar, nullptr}},
    {49, {32, 36, &B::strPaisBen, nullptr, Modo::Fijar, nullptr}},
    {50, {32, 36, nullptr, &O::strObservaciones, Modo::Fijar, nullptr}},
    {51, {32, 36, nullptr, &O::strObservaciones, Modo::Anadir, nullptr}},
    {52, {41, 13, nullptr, &O::strReferencia16, Modo::Fijar, nullptr}},
    {53, {32, 35, nullptr, &O::strConceptoPagoExterior, Modo::Fijar, nullptr}},
    {54, {32, 35, nullptr, &O::strConceptoPagoExterior, Modo::Anadir, nullptr}},
    {55, {32, 2, nullptr, &O::strIndicadorEstado, Modo::Fijar, nullptr}},
    {55, {34, 6, nullptr, &O::strCodigoEstadistico, Modo::Fijar, nullptr}},
    {55, {40, 2, nullptr, &O::strPaisMercancia, Modo::SinBlancos, nullptr}},
    {19, {32, 12, nullptr, &O::strReferencia12, Modo::Fijar, nullptr}},
    {19, {44, 16, nullptr, &O::strReferencia16, Modo::Fijar, nullptr}},
    // National payments carry a telephone before the e-mail; foreign ones only the e-mail.
    {20, {32, 10, &B::strTelefonoBen, nullptr, Modo::Fijar, "1458"}},
    {20, {42, 26, &B::strEmailBen, nullptr, Modo::Fijar, "1458"}},
    {20, {32, 36, &B::strEmailBen, nullptr, Modo::Fijar, "2367"}},
    {21, {32, 36, &B::strEmailBen, nullptr, Modo::Anadir, nullptr}},
};

} // namespace

int Dato(const QByteArray &linea)
{
    // A line shorter than 31 bytes has no complete data number; indexes 28 to 30 are positions 29
    // to 31.
    if (linea.size() < 31)
        return -1;
    int n = 0;
    for (int i = 28; i < 31; ++i) {
        const char c = linea.at(i);
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

int LongitudMinima(const QByteArray &linea)
{
    // The data number decides first, whatever the record code: a 04 line that happens
    // to hold "001" there is measured as a 001.
    if (const int l = Longitud(Dato(linea)); l > 0)
        return l;
    // The record code decides only when the data number gave no length: 08 and 09 need 52 bytes,
    // 04 needs 43, and anything else gets -1.
    const QByteArrayView codigo = Trozo(linea, 1, 2);
    if (codigo == "08" || codigo == "09")
        return 52;
    if (codigo == "04")
        return 43;
    return -1;
}

bool SigueA(int dato, int ultimo, const QString &tipo)
{
    // A 001 is accepted after any record at all.
    if (dato == 1)
        return true;
    // The sets stop at bit 127, so a previous record outside 0 to 127 allows nothing. A two-digit
    // code matches as a predecessor only when it is passed as 100 plus its value, the way Leer
    // stored it.
    if (ultimo < 0 || ultimo >= 128)
        return false;
    const Indice &i = Secuencias();
    if (const auto it = i.comun.constFind(dato); it != i.comun.cend())
        return it->test(size_t(ultimo));
    // Records with per-type rows (019 to 021) need a one-character product type. Example:
    // "035-042,019" allows 020 after 019 for type "2", and "011-019" allows 020 after 018 for type
    // "1".
    const auto porTipo = i.porTipo.constFind(dato);
    if (porTipo == i.porTipo.cend() || tipo.size() != 1)
        return false;
    const auto t = porTipo->constFind(tipo.at(0));
    return t != porTipo->cend() && t->test(size_t(ultimo));
}

bool SecuenciaSiempre(int dato) { return dato == 10 || dato == 11 || dato == 33 || dato == 34 || dato == 43; }

Familia FamiliaDe(int dato)
{
    if (dato >= 10 && dato <= 18)
        return Familia::Nacional;
    if (dato >= 19 && dato <= 21)
        return Familia::Cierre;
    if (dato >= 33 && dato <= 42)
        return Familia::Transfronteriza;
    if (dato >= 43 && dato <= 55)
        return Familia::Especial;
    return Familia::Ninguna;
}

bool EsPrimero(int dato) { return dato == 10 || dato == 33 || dato == 43; }

bool HayNacionales(const QString &strDatos)
{
    // Built on the first call and kept; a string holding any of 010 to 018 counts as having
    // national records.
    static const QStringList numeros = Numeros(10, 18);
    return Contiene(strDatos, numeros);
}

bool HayTransfronterizos(const QString &strDatos)
{
    static const QStringList numeros = Numeros(33, 42);
    return Contiene(strDatos, numeros);
}

bool HayEspeciales(const QString &strDatos)
{
    static const QStringList numeros = Numeros(43, 55);
    return Contiene(strDatos, numeros);
}

const QString &Numero(int dato)
{
    // Values 0 to 127 give "000" to "127"; any other value gives the empty string, which
    // TerminaOrden treats as not already held.
    static const QStringList numeros = Numeros(0, 127);
    static const QString ninguno;
    return dato >= 0 && dato < numeros.size() ? numeros[dato] : ninguno;
}

bool TerminaOrden(int dato, const QString &strDatos, QByteArrayView operacion)
{
    // A data number already held means the record starts a new order: a second 011 after
    // "010~011~" ends the first order.
    if (const QString &n = Numero(dato); !n.isEmpty() && strDatos.contains(n))
        return true;
    // Otherwise a record ends the order when records of another family are already held. Example:
    // with "033~034~" held, a 012 ends the order because cross-border records are present.
    switch (FamiliaDe(dato)) {
    case Familia::Nacional:
        return HayTransfronterizos(strDatos) || HayEspeciales(strDatos);
    case Familia::Transfronteriza:
        return HayNacionales(strDatos) || HayEspeciales(strDatos);
    case Familia::Especial:
        return HayNacionales(strDatos) || HayTransfronterizos(strDatos);
    // Closing records serve every family, so the operation code tells which family the order
    // belongs to. With "033~034~" held, a 019 under "60" keeps the order open, while under "56" it
    // ends it. Any other code never ends the order.
    case Familia::Cierre:
        if (operacion == "56" || operacion == "57" || operacion == "58")
            return HayTransfronterizos(strDatos) || HayEspeciales(strDatos);
        if (operacion == "60" || operacion == "70")
            return HayNacionales(strDatos) || HayEspeciales(strDatos);
        if (operacion == "61" || operacion == "71")
            return HayNacionales(strDatos) || HayTransfronterizos(strDatos);
        return false;
    case Familia::Ninguna:
        break;
    }
    return false;
}

QString TipoDeOperacion(Familia familia, QByteArrayView operacion, const QString &concepto,
                        const QString &referencia12)
{
    // A closing record may belong to any family, so it turns on all three flags and only the
    // operation code picks the type.
    const bool nacional = familia == Familia::Nacional || familia == Familia::Cierre;
    const bool transfronteriza = familia == Familia::Transfronteriza || familia == Familia::Cierre;
    const bool especial = familia == Familia::Especial || familia == Familia::Cierre;
    const bool cheques = referencia12 == QLatin1String("CHEQUES");
    // Example: a closing record under "60" with referencia12 "CHEQUES" gives "6", and "56" with
    // concepto "1" gives "4". A code that fits no flag gives an empty type.
    if (nacional && operacion == "56")
        return concepto == QLatin1String("1") ? QStringLiteral("4") : QStringLiteral("1");
    if (nacional && operacion == "57")
        return QStringLiteral("5");
    if (nacional && operacion == "58")
        return QStringLiteral("8");
    if (transfronteriza && operacion == "60")
        return cheques ? QStringLiteral("6") : QStringLiteral("2");
    if (especial && operacion == "61")
        return cheques ? QStringLiteral("7") : QStringLiteral("3");
    return {};
}

QByteArrayView Trozo(const QByteArray &linea, int pos, int largo)
{
    // pos counts from 1, and the slice stops at the line's end: a 40-byte line asked for 6 bytes
    // at 38 gives 3. A position outside the line or a non-positive length gives an empty view.
    if (pos < 1 || largo <= 0 || pos > linea.size())
        return {};
    return QByteArrayView(linea).sliced(pos - 1, qMin<qsizetype>(largo, linea.size() - (pos - 1)));
}

// An empty, blank or non-numeric field counts as 0 cents, and so does a field of more than 18
// digits.
qint64 Centimos(QByteArrayView campo) { return SoloCifras(campo).value_or(0); }

qint64 Cuenta(QByteArrayView campo) { return SoloCifras(campo).value_or(0); }

QDate FechaDDMMAA(QByteArrayView campo)
{
    // Trozo may return a short slice, so anything but exactly six bytes is refused before any
    // digit is read.
    if (campo.size() != 6)
        return {};
    for (char c : campo)
        if (c < '0' || c > '9')
            return {};
    if (!Globals::blnValidarFechaDDMMAA(QString::fromLatin1(campo)))
        return {};
    // dos(i) reads the two digits at i: offset 0 is the day, 2 the month and 4 the year.
    const auto dos = [&campo](int i) { return (campo[i] - '0') * 10 + (campo[i + 1] - '0'); };
    const int aa = dos(4);
    return QDate(aa < 30 ? 2000 + aa : 1900 + aa, dos(2), dos(0));
}

const QList<CampoDetalle> &CamposDe(int dato)
{
    // Built once, with rows kept in table order within each data number, so 014's postcode row
    // comes before its town row. Unknown data numbers get the shared empty list, so the returned
    // reference is always valid.
    static const QHash<int, QList<CampoDetalle>> indice = [] {
        QHash<int, QList<CampoDetalle>> i;
        for (const Fila &f : kCampos)
            i[f.dato] << f.campo;
        return i;
    }();
    static const QList<CampoDetalle> ninguno;
    const auto it = indice.constFind(dato);
    return it == indice.cend() ? ninguno : *it;
}

} // namespace RegistrosBanco
