// The bank format as data: kinds and minimum lengths of lines, the sequence and family
// rules, product types from operation codes, amounts, counts, dates and progress.
#include "bankimport/RegistrosBanco.h"
#include "core/LectorLineas.h"
#include "export/CExportImport.h"

#include <gtest/gtest.h>

namespace {

using namespace RegistrosBanco;

// code at 1-2, data number at 29-31, then padding to the length.
QByteArray Linea(const char *codigo, const char *dato, int largo)
{
    // Two code characters plus 26 blanks put the data number at columns 29-31. leftJustified then
    // pads or cuts the line to largo, so Linea("06", "010", 72) is 72 bytes long.
    QByteArray l = QByteArray(codigo) + QByteArray(26, ' ') + QByteArray(dato);
    l = l.leftJustified(largo, ' ', true);
    return l;
}

TEST(RegistrosBanco, KindAndMinimumLengthOfALine)
{
    const struct {
        const char *codigo;
        const char *dato;
        int minimo;
    } casos[] = {
        {"03", "001", 64}, {"06", "010", 66}, {"06", "033", 66}, {"06", "043", 66}, {"06", "018", 54},
        {"06", "034", 53}, {"06", "044", 53}, {"06", "019", 44}, {"06", "020", 42}, {"06", "042", 41},
        {"06", "052", 41}, {"06", "055", 40}, {"06", "014", 37}, {"06", "038", 37}, {"06", "048", 37},
        {"03", "002", 32}, {"06", "011", 32}, {"06", "054", 32}, {"06", "021", 32},
        // The data number decides first, whatever the record code.
        {"04", "001", 64}, {"08", "010", 66},
        {"04", "   ", 43}, {"08", "   ", 52}, {"09", "   ", 52}, {"09", "abc", 52},
        // Unknown: another data number under 03 or 06, or an unknown code.
        {"06", "022", -1}, {"03", "005", -1}, {"03", "009", -1}, {"07", "   ", -1}, {"  ", "   ", -1},
    };
    // Every line here is 72 bytes, so each result reflects the kind found rather than whether the
    // line is long enough. For example, an 03 line with 001 gives 64, and an unknown kind gives
    // -1.
    for (const auto &c : casos)
        EXPECT_EQ(LongitudMinima(Linea(c.codigo, c.dato, 72)), c.minimo) << c.codigo << " " << c.dato;
    // A line too short to hold a data number is measured by its code.
    EXPECT_EQ(LongitudMinima(QByteArray("0456")), 43);
    EXPECT_EQ(LongitudMinima(QByteArray("06")), -1);
    EXPECT_EQ(LongitudMinima(QByteArray(72, ' ')), -1);
}

TEST(RegistrosBanco, WhichRecordMayFollowWhich)
{
    const struct {
        int dato;
        int ultimo;
        const char *tipo;
        bool sigue;
    } casos[] = {
        {1, kNinguno, "", true},  {1, 55, "", true},      {2, 1, "", true},         {3, 1, "", false},
        {8, 4, "", true},         {8, 7, "", true},       {8, 3, "", false},        {k04, 4, "", true},
        {k04, 5, "", true},       {k04, k08, "", true},   {k04, k09, "", false},    {k04, 3, "", false},
        {10, k04, "", true},      {10, 21, "", true},     {10, 14, "", true},       {10, 10, "", false},
        {10, k08, "", false},     {10, kNinguno, "", false}, {11, 10, "1", true},   {11, 11, "1", false},
        {13, 11, "1", true},      {13, 12, "1", true},    {13, 14, "1", false},     {33, 42, "2", true},
        {33, 19, "2", true},      {33, 43, "2", false},   {43, 55, "3", true},      {43, 35, "3", false},
        {55, 54, "3", true},      {55, 53, "3", false},
        // The closing records follow the order's own family.
        {19, 18, "1", true},      {19, 18, "8", true},    {19, 35, "1", false},     {19, 42, "6", true},
        {19, 55, "7", true},      {19, 52, "7", false},   {20, 19, "2", true},      {20, 19, "4", true},
        {21, 20, "3", true},      {21, 20, "", false},    {21, 20, "9", false},
    };
    // SigueA takes the new data number, the last one accepted and the order's type. For example,
    // 10 may follow k04, 14 or 21, but not 10, k08 or kNinguno. 19 after 18 holds for types 1 and
    // 8, and 21 after 20 holds only for type 3.
    for (const auto &c : casos)
        EXPECT_EQ(SigueA(c.dato, c.ultimo, QString::fromLatin1(c.tipo)), c.sigue)
            << c.dato << " after " << c.ultimo << " type " << c.tipo;
}

TEST(RegistrosBanco, FamiliesInAListOfDataNumbers)
{
    const struct {
        const char *datos;
        bool nacionales, transfronterizos, especiales;
    } casos[] = {
        {"010~011~", true, false, false},
        {"", false, false, false},
        {"033~036~", false, true, false},
        {"043~055~", false, false, true},
        {"019~020~", false, false, false},
        {"018~042~055~", true, true, true},
    };
    // Each list holds data numbers, each closed by ~. 019~020~ counts in no family, 043~055~ only
    // as special, and 018~042~055~ sets all three.
    for (const auto &c : casos) {
        const QString d = QString::fromLatin1(c.datos);
        EXPECT_EQ(CExportImport::blnHayDatosNacionales(d), c.nacionales) << c.datos;
        EXPECT_EQ(CExportImport::blnHayDatosTransfronterizos(d), c.transfronterizos) << c.datos;
        EXPECT_EQ(CExportImport::blnHayDatosEspeciales(d), c.especiales) << c.datos;
    }
}

TEST(RegistrosBanco, RecordsThatEndTheOrderInHand)
{
    const struct {
        int dato;
        const char *datos;
        const char *operacion;
        bool termina;
    } casos[] = {
        {12, "010~011~", "56", false}, {12, "010~011~012~", "56", true}, {11, "033~034~", "56", true},
        {34, "010~", "60", true},      {34, "033~", "60", false},        {44, "033~034~", "61", true},
        {19, "010~011~", "56", false}, {19, "033~034~", "56", true},     {19, "010~011~", "60", true},
        {19, "010~011~", "70", true},  {19, "043~044~", "71", false},    {19, "033~034~", "61", true},
        {20, "033~034~", "62", false}, {20, "010~011~020~", "99", true},
    };
    // TerminaOrden sees the new data number, the list so far and the operation code. For example,
    // 012 ends an order only when 012 is already listed. 019 ends a 010~011~ order under code 60
    // or 70, but not under 56.
    for (const auto &c : casos)
        EXPECT_EQ(TerminaOrden(c.dato, QString::fromLatin1(c.datos), QByteArray(c.operacion)), c.termina)
            << c.dato << " after " << c.datos << " code " << c.operacion;
}

TEST(RegistrosBanco, ProductTypeFromTheOperationCode)
{
    const struct {
        Familia familia;
        const char *operacion;
        const char *concepto;
        const char *referencia12;
        const char *tipo;
    } casos[] = {
        {Familia::Nacional, "56", "9", "", "1"},         {Familia::Nacional, "56", "1", "", "4"},
        {Familia::Nacional, "57", "1", "", "5"},         {Familia::Nacional, "58", "", "", "8"},
        {Familia::Nacional, "60", "", "", ""},           {Familia::Transfronteriza, "60", "", "CHEQUES", "6"},
        {Familia::Transfronteriza, "60", "", "TRANSFERENCI", "2"}, {Familia::Transfronteriza, "60", "", "cheques", "2"},
        {Familia::Transfronteriza, "56", "", "", ""},    {Familia::Especial, "61", "", "CHEQUES", "7"},
        {Familia::Especial, "61", "", "", "3"},          {Familia::Especial, "60", "", "", ""},
        {Familia::Cierre, "57", "", "", "5"},            {Familia::Cierre, "61", "", "CHEQUES", "7"},
        {Familia::Cierre, "70", "", "", ""},
    };
    // The concept matters only for national 56, where 9 gives 1 and 1 gives 4. The reference must
    // be exactly CHEQUES, since lowercase cheques gives 2. A code outside the family gives an
    // empty type. Under Cierre, 57 and 61 give their own types and 70 gives none.
    for (const auto &c : casos)
        EXPECT_EQ(TipoDeOperacion(c.familia, QByteArray(c.operacion), QString::fromLatin1(c.concepto),
                                  QString::fromLatin1(c.referencia12)),
                  QString::fromLatin1(c.tipo))
            << c.operacion << " " << c.concepto << " " << c.referencia12;
}

TEST(RegistrosBanco, AmountsCountsAndDates)
{
    const struct {
        const char *campo;
        qint64 centimos;
    } importes[] = {
        {"000000012550", 12550}, {"999999999999", 999999999999}, {"  0000012550", 12550}, {"0000012550  ", 12550},
        {"", 0},                 {"            ", 0},           {"-00000012550", 0},    {"0000125.50 ", 0},
        {"00000\xff" "12550", 0}, {"000000", 0},
    };
    // Blanks on either side of the digits are dropped, but a sign, a decimal point or any other
    // non-digit gives 0. The value 999999999999 shows that the full 12-digit field is kept.
    for (const auto &c : importes)
        EXPECT_EQ(Centimos(QByteArray(c.campo)), c.centimos) << c.campo;
    // Cuenta also ignores surrounding blanks, so a 15 padded with blanks is 15, while x gives 0.
    EXPECT_EQ(Cuenta(QByteArray("0000000015")), 15);
    EXPECT_EQ(Cuenta(QByteArray("  15      ")), 15);
    EXPECT_EQ(Cuenta(QByteArray("x")), 0);

    const struct {
        const char *campo;
        QDate fecha;
    } fechas[] = {
        {"200608", QDate(2008, 6, 20)}, {"010100", QDate(2000, 1, 1)},  {"311229", QDate(2029, 12, 31)},
        {"010130", QDate(1930, 1, 1)},  {"311299", QDate(1999, 12, 31)}, {"290208", QDate(2008, 2, 29)},
        {"290207", QDate()},            {"310608", QDate()},             {"000608", QDate()},
        {"20068 ", QDate()},            {"2006", QDate()},               {"      ", QDate()},
    };
    // A two-digit year of 00-29 becomes 2000-2029 and one of 30-99 becomes 1930-1999. Impossible
    // days such as 29/02/07, 31/06 or day 00 give a null QDate, and so does any blank or short
    // field.
    for (const auto &c : fechas)
        EXPECT_EQ(FechaDDMMAA(QByteArray(c.campo)), c.fecha) << c.campo;
}

// Progress on 0-1000 in 64 bits: a file of 3,000,000,000 bytes does not overflow.
TEST(RegistrosBanco, ProgressOfLargeFiles)
{
    const struct {
        qint64 leidos, tamano;
        int progreso;
    } casos[] = {
        {0, 3000000000, 0},          {1500000000, 3000000000, 500}, {2999999999, 3000000000, 999},
        {3000000000, 3000000000, 1000}, {3000000074, 3000000000, 1000}, {0, 0, 1000}, {74, 148, 500},
    };
    // The division truncates, so 2999999999 of 3000000000 gives 999. Reading past the size stays
    // at 1000, and a size of 0 also gives 1000.
    for (const auto &c : casos)
        EXPECT_EQ(LectorLineas::Progreso(c.leidos, c.tamano), c.progreso) << c.leidos << "/" << c.tamano;
}

} // namespace
