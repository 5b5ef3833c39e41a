// Random remittances of every product type from fixed seeds: whatever the data, every
// record is 72 bytes and CR LF, each 08 holds its remittance's signed sum, orders and
// records, and the 09 the file's.
#include "ComunExportacion.h"

#include <gtest/gtest.h>

namespace {

// Fixture run once per seed: the seed drives the random remittances, whether the payer keeps
// entity 0999, and whether a representative is written.
class Propiedad : public PruebaExportacion, public ::testing::WithParamInterface<quint32> {};

// Reads a numeric field by the 1-based start and width the bank format uses, so Numero(l, 32, 12)
// reads characters 32 to 43, which are indices 31 to 42.
qint64 Numero(const QByteArray &linea, int desde, int ancho) { return linea.mid(desde - 1, ancho).toLongLong(); }

// Gives the pass in which a product type's remittances appear in the file: types 1, 4, 5 and 8
// come first, 2 and 6 second, and any other type last.
int Pasada(const QString &tipo)
{
    if (tipo == "1" || tipo == "4" || tipo == "5" || tipo == "8")
        return 0;
    return tipo == "2" || tipo == "6" ? 1 : 2;
}

TEST_P(Propiedad, RegistrosYTotalesDeCualquierRemesa)
{
    const quint32 semilla = GetParam();
    // Seeds divisible by 3 move the payer to an account starting 0049, so those runs build
    // remittances for another entity.
    const bool entidad0999 = semilla % 3 != 0;
    Generador::Ordenante p = Acme();
    if (!entidad0999)
        p.cuenta = QStringLiteral("00491500051234567891");
    // Even seeds add the 007 and 008 representative records, which is why the header below has 6
    // records instead of 4.
    if (semilla % 2 == 0) {
        p.nombreRepresentante = QStringLiteral("REPRESENTANTE");
        p.domicilioRepresentante = QStringLiteral("SU DOMICILIO");
    }
    Ordenante(p);
    Generador::InsertarPais(QStringLiteral("FR"), QStringLiteral("FRANCIA"), true);
    Generador::InsertarPais(QStringLiteral("DE"), QStringLiteral("ALEMANIA"), true);
    QList<Generador::Remesa> remesas =
        Generador::Aleatorias(semilla, 8, {"1", "2", "3", "4", "5", "6", "7", "8"}, entidad0999);
    QList<qint64> ids;
    for (Generador::Remesa &r : remesas) {
        Generador::InsertarRemesa(r);
        ids << r.idRemesa;
    }
    const auto res = Exportar(ids);
    ASSERT_TRUE(res);

    const QByteArray contenido = Leer(fichero);
    // Each record plus its CR LF is 74 bytes, so the length must divide by 74 before the per-line
    // checks make sense.
    ASSERT_EQ(contenido.size() % 74, 0);
    const QList<QByteArray> lineas = Registros(contenido);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        ASSERT_EQ(contenido.mid(i * 74 + 72, 2), QByteArray("\r\n")) << "line " << i + 1;
        ASSERT_EQ(lineas[i].size(), 72);
        ASSERT_FALSE(lineas[i].contains('\r') || lineas[i].contains('\n'));
    }

    // The remittances in the order the file must hold them: by kind, then as listed.
    QList<const Generador::Remesa *> orden;
    // Three stable passes keep the listed order within each kind, which is the order the file must
    // follow.
    for (int pasada = 0; pasada < 3; ++pasada)
        for (const Generador::Remesa &r : remesas)
            if (Pasada(r.tipo) == pasada)
                orden << &r;

    const int cabecera = semilla % 2 == 0 ? 6 : 4;
    for (int i = 0; i < cabecera; ++i)
        EXPECT_TRUE(lineas[i].startsWith("0362")) << i;
    qsizetype i = cabecera;
    qint64 total = 0, ordenes = 0;
    for (const Generador::Remesa *r : orden) {
        ASSERT_LT(i, lineas.size());
        const char *op = Pasada(r->tipo) == 0 ? "56" : Pasada(r->tipo) == 1 ? "60" : "61";
        EXPECT_EQ(lineas[i].left(4), QByteArray("04") + op) << r->descripcion.toStdString();
        const qsizetype inicio = i;
        // Skips the 06 detail records up to this remittance's 08 footer.
        while (i < lineas.size() && !lineas[i].startsWith("08"))
            ++i;
        ASSERT_LT(i, lineas.size());
        const QByteArray &pie = lineas[i];
        EXPECT_EQ(pie.left(4), QByteArray("08") + op);
        EXPECT_EQ(Numero(pie, 32, 12), Generador::SumaActivas(*r)) << r->descripcion.toStdString();
        EXPECT_EQ(Numero(pie, 44, 8), Generador::ActivasDe(*r)) << r->descripcion.toStdString();
        // The count covers the 04 header, the details and the 08 itself; a header at 4 with its
        // footer at 9 gives 6.
        EXPECT_EQ(Numero(pie, 52, 10), i - inicio + 1) << r->descripcion.toStdString();
        for (qsizetype k = inicio + 1; k < i; ++k)
            EXPECT_TRUE(lineas[k].startsWith("06")) << k;
        total += Generador::SumaActivas(*r);
        ordenes += Generador::ActivasDe(*r);
        ++i;
    }
    // Once the last footer is consumed, only the closing 09 may remain.
    ASSERT_EQ(i, lineas.size() - 1);
    const QByteArray &fin = lineas.last();
    EXPECT_TRUE(fin.startsWith("0962"));
    EXPECT_EQ(Numero(fin, 32, 12), total);
    EXPECT_EQ(Numero(fin, 44, 8), ordenes);
    // The 09's count is the whole file, including the 03 headers and the 09 itself.
    EXPECT_EQ(Numero(fin, 52, 10), lineas.size());
    // The figures returned by the export must match the totals written in the file.
    EXPECT_EQ(res->Item(QStringLiteral("Ordenes")).toLongLong(), ordenes);
    EXPECT_EQ(res->Item(QStringLiteral("Importe")).toLongLong(), total);
}

INSTANTIATE_TEST_SUITE_P(Semillas, Propiedad, ::testing::Range<quint32>(1, 13));

} // namespace
