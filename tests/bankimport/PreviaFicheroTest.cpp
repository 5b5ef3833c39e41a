// The preview of a bank file in the payment viewer: one node per operation group and
// product type, one row per payment, the ordering party's labels; nothing stored.
#include "bankimport/ImportacionGlobal.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "platform/CodePage.h"
#include "platform/vaSpread.h"
#include "remittances/FrmDetalleHistorico.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One record of 72 characters: the codes at 1, the data number at 29, the beneficiary key
// at 17, then fields at their 1-based positions; blanks elsewhere.
class Rec {
public:
    // Starts from 72 blanks and writes in a fixed order: the codes at 1, the text B12345678000
    // over columns 5-16, the key at 17 and the data number at 29. A key longer than 12 characters
    // would run into column 29 and lose its tail to the data number written after it.
    Rec(const char *codigos, const char *dato = "", const char *clave = "") : mTexto(72, u' ')
    {
        En(1, codigos).En(5, "B12345678000").En(17, clave).En(29, dato);
    }
    // Overwrites exactly as many characters as the text has, starting at the 1-based column, so
    // fields outside that span are kept. It returns the record so that calls can be chained.
    Rec &En(int pos, const char *texto)
    {
        const QString t = QString::fromUtf8(texto);
        mTexto.replace(pos - 1, t.size(), t);
        // Text that runs past column 72 is cut here, so every record stays 72 characters long.
        mTexto.truncate(72);
        return *this;
    }
    // The file holds the bytes that CodePage::A1252 gives for the text. The Ñ rows below rely on
    // the importer reading those bytes back the same way.
    QByteArray Bytes() const { return CodePage::A1252(mTexto); }

private:
    QString mTexto;
};

// The ordering party's 001 record of the file: id at 5, date 20/06/08 at 38, account
// 1234 5678 08 0000012345 at 44.
Rec Ordenante(const char *id = "B12345678")
{
    // The 33 characters written at 32 fill columns 32 to 64: 200608 twice (32-37 and 38-43), the
    // 20 digits 12345678080000012345 at 44-63, and a 1 at 64. The id written at 5 overwrites only
    // its own length of B12345678000, so a 9-character id leaves 000 at 14-16.
    return Rec("0362", "001").En(5, id).En(32, "200608200608123456780800000123451");
}
// ref12 lands at column 32. The cases pass CHEQUES or TRANSFERENC there to pick between the two
// product types of a 0460 or 0461 group.
Rec Operacion(const char *op, const char *ref12 = "") { return Rec(op).En(32, ref12); }
// A national first record: operation code, key, 12 digits of amount, concept at 65 and the
// sign at 66.
Rec Primero(const char *op, const char *clave, const char *importe, const char *concepto = "9",
            const char *signo = " ")
{
    // The amount fills columns 32-43 and the 20-digit account 44-63, followed by a 1 at 64 and
    // then the concept and the sign, so the record has content up to column 66. For example,
    // 000000010000 is 10000 cents and is shown as 100,00.
    return Rec(op, "010", clave).En(32, importe).En(44, "21000418450200051332").En(64, "1").En(65, concepto).En(66, signo);
}
// The name starts at column 32. A key is given, but the cases show that the row keeps the key of
// the 010 record before it.
Rec Nombre(const char *op, const char *clave, const char *nombre) { return Rec(op, "011", clave).En(32, nombre); }
// Thirty zeros over columns 32-61.
Rec Total(const char *op) { return Rec(op).En(32, "000000000000000000000000000000"); }

class PreviaFichero : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        // Day comes first, so the generation date label reads 20/06/2008 unless a test changes the
        // format.
        Globals::g.gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
        visor = Ventanas::Obtener<FrmDetalleHistorico>();
    }
    void TearDown() override
    {
        Ventanas::Descargar("FrmDetalleHistorico");
        // Pending deferred deletes are flushed here. Any window scheduled with deleteLater is then
        // destroyed before the database fixture is torn down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaConBD::TearDown();
    }

    // Every record, the last one included, is followed by the line ending fin. Truncate makes each
    // call replace pagos.txt, so a test that writes twice never reads records from the earlier
    // call.
    QString Fichero(const QList<Rec> &registros, const QByteArray &fin = "\r\n")
    {
        QByteArray datos;
        for (const Rec &r : registros)
            datos += r.Bytes() + fin;
        const QString ruta = dir.filePath(QStringLiteral("pagos.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
        return ruta;
    }
    // Writes the records to pagos.txt, loads that file into this fixture's viewer, and returns the
    // import's result.
    bool Ver(const QList<Rec> &registros) { return CExportImport().Importacion_global(Fichero(registros), QString(), visor, true, false); }

    QStringList Nodos() const
    {
        QStringList l;
        // Each top-level node is reported as text=key, with the key read from Qt::UserRole. For
        // example, RTN1=RTN1.
        auto *arbol = visor->findChild<QTreeWidget *>(QStringLiteral("trwRemesas"));
        for (int i = 0; i < arbol->topLevelItemCount(); ++i)
            l << arbol->topLevelItem(i)->text(0) + u'=' + arbol->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return l;
    }
    // Every row: key|name|amount as shown|node.
    QStringList Filas() const
    {
        QStringList l;
        auto *g = visor->findChild<vaSpread *>(QStringLiteral("sprOrdenes"));
        // Rows are counted from 1 to MaxRows, and hidden rows are listed too. Rows of every node
        // therefore appear, in file order.
        for (int f = 1; f <= g->MaxRows(); ++f)
            l << QStringList{g->GetText(1, f), g->GetText(2, f), g->GetText(3, f), g->GetText(4, f)}.join(u'|');
        return l;
    }
    QString Etiqueta(const char *n) const { return visor->findChild<QLabel *>(QString::fromLatin1(n))->text(); }

    // Expected amounts such as 12.345.678,90 use comma decimals and dot thousands. That is the
    // format the tests expect while this member is alive.
    LocaleEspanol locale;
    FrmDetalleHistorico *visor = nullptr;
};

struct CasoPrevia {
    const char *nombre;
    QList<Rec> registros;
    QStringList nodos; // texts; every key equals its text
    QStringList filas;
};
// Gives gtest the case name to print instead of a dump of the struct.
void PrintTo(const CasoPrevia &c, std::ostream *os) { *os << c.nombre; }

// Amounts are cents: 000000010000 shows as 100,00 and 000000002550 as 25,50. Concept 1 on an 0656
// payment moves it to an RNN node. Sign - on 0657, or 1 on 0658, makes the amount negative, but 1
// on 0656 does not. A letter in the amount gives 0,00, while leading blanks do not, so 1234567890
// shows as 12.345.678,90. The 36-letter name written at 32 shows only its first 35 letters. Each
// operation record starts a new numbered group, hence RTN1 then RTN2.
const CasoPrevia kCasos[] = {
    {"DosGruposDeTransferenciasSonDosNodos",
     {Ordenante(), Operacion("0456"), Primero("0656", "K1", "000000010000"), Nombre("0656", "K1", "ANA"),
      Total("0856"), Operacion("0456"), Primero("0656", "K2", "000000002550"), Nombre("0656", "K2", "LUIS"),
      Total("0856"), Total("0962")},
     {"RTN1", "RTN2"},
     {"K1|ANA|100,00|RTN1", "K2|LUIS|25,50|RTN2"}},
    {"TransferenciasYNominasDeUnGrupo",
     {Operacion("0456"), Primero("0656", "K1", "000000010000"), Primero("0656", "K2", "000000020000", "1"),
      Primero("0656", "K3", "000000030000"), Total("0856")},
     {"RTN1", "RNN1"},
     {"K1||100,00|RTN1", "K2||200,00|RNN1", "K3||300,00|RTN1"}},
    {"ChequesTransfronterizos",
     {Operacion("0460", "CHEQUES"), Rec("0660", "033", "X1").En(32, "FR76").En(36, "30006000011234567890189"),
      Rec("0660", "034").En(32, "000000080000").En(45, "FR"), Rec("0660", "035").En(32, "PIERRE DUPONT"), Total("0860")},
     {"RCT1"},
     {"X1|PIERRE DUPONT|800,00|RCT1"}},
    {"ChequeNacionalConSignoMenos",
     {Operacion("0457"), Primero("0657", "K1", "000000012345", "9", "-"), Nombre("0657", "K1", "ANA"), Total("0857")},
     {"RCN1"},
     {"K1|ANA|-123,45|RCN1"}},
    {"PagareConUnoEnElSignoYTransferenciaQueLoIgnora",
     {Operacion("0458"), Primero("0658", "K1", "000000012345", "9", "1"), Operacion("0456"),
      Primero("0656", "K2", "000000012345", "9", "1"), Total("0856")},
     {"RP1", "RTN1"},
     {"K1||-123,45|RP1", "K2||123,45|RTN1"}},
    {"ImporteQueNoEsNumeroEsCero",
     {Operacion("0456"), Primero("0656", "K1", "00000A012345"), Primero("0656", "K2", "  1234567890"), Total("0856")},
     {"RTN1"},
     {"K1||0,00|RTN1", "K2||12.345.678,90|RTN1"}},
    {"Dos010SonDosFilas",
     {Operacion("0456"), Primero("0656", "K1", "000000000100"), Primero("0656", "K2", "000000000200"), Total("0856")},
     {"RTN1"},
     {"K1||1,00|RTN1", "K2||2,00|RTN1"}},
    {"Un010Y011SonUnaFilaConLaClaveDel010",
     {Operacion("0456"), Primero("0656", "K1", "000000000100"), Nombre("0656", "OTRA", "ANA"), Total("0856")},
     {"RTN1"},
     {"K1|ANA|1,00|RTN1"}},
    // The second 011 ends the cheque; the payment it begins has no type and is not shown.
    {"Un011RepetidoCierraElPago",
     {Operacion("0457"), Primero("0657", "K1", "000000000100"), Nombre("0657", "K1", "UNO DE TREINTA Y CINCO LETRAS XXXXXZ"),
      Nombre("0657", "K2", "DOS"), Total("0857")},
     {"RCN1"},
     {"K1|UNO DE TREINTA Y CINCO LETRAS XXXXX|1,00|RCN1"}},
    {"ElUltimoPagoSinTotalesSeMuestra",
     {Operacion("0456"), Primero("0656", "K1", "000000000100"), Nombre("0656", "K1", "ANA")},
     {"RTN1"},
     {"K1|ANA|1,00|RTN1"}},
    {"Un010DeOtraOperacionSinTipoNoSeMuestra",
     {Operacion("0456"), Primero("0660", "K1", "000000000100"), Nombre("0660", "K1", "ANA"), Total("0856")},
     {},
     {}},
    {"LosOchoTiposConSusPrefijos",
     {Operacion("0456"), Primero("0656", "A", "000000000100"), Primero("0656", "B", "000000000100", "1"),
      Operacion("0457"), Primero("0657", "C", "000000000100"), Operacion("0458"), Primero("0658", "D", "000000000100"),
      Operacion("0460", "TRANSFERENC"), Rec("0660", "033", "E"), Rec("0660", "034").En(32, "000000000100"),
      Operacion("0460", "CHEQUES"), Rec("0660", "033", "F"), Operacion("0461", "TRANSFERENC"), Rec("0661", "043", "G"),
      Rec("0661", "044").En(32, "000000000100"), Operacion("0461", "CHEQUES"), Rec("0661", "043", "H"),
      Rec("0661", "045").En(32, "HANS"), Total("0861")},
     {"RTN1", "RNN1", "RCN1", "RP1", "RTT1", "RCT1", "RTE1", "RCE1"},
     {"A||1,00|RTN1", "B||1,00|RNN1", "C||1,00|RCN1", "D||1,00|RP1", "E||1,00|RTT1", "F||0,00|RCT1", "G||1,00|RTE1",
      "H|HANS|0,00|RCE1"}},
    {"OtrasLineasSeIgnoran",
     {Rec("0362", "002").En(32, "ACME"), Rec("0656"), Rec("0656", "012", "Z").En(32, "CALLE"), Rec("0756", "010", "Z"),
      Rec("9999"), Rec("06"), Operacion("0456"), Primero("0656", "K1", "000000000100"), Total("0856")},
     {"RTN1"},
     {"K1||1,00|RTN1"}},
};

class CasosPrevia : public PreviaFichero, public ::testing::WithParamInterface<CasoPrevia> {};

TEST_P(CasosPrevia, NodosYFilas)
{
    ASSERT_TRUE(Ver(GetParam().registros));
    QStringList nodos;
    // The expected node texts are written once in each case and are doubled here into text=key,
    // the form that Nodos reports.
    for (const QString &n : GetParam().nodos)
        nodos << n + u'=' + n;
    EXPECT_EQ(Nodos(), nodos);
    EXPECT_EQ(Filas(), GetParam().filas);
    // The preview must finish without showing any dialog, even for files that lack an
    // ordering-party record or totals.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Previa, CasosPrevia, ::testing::ValuesIn(kCasos),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(PreviaFichero, LasEtiquetasDelOrdenanteYLaFechaEnElOrdenDelUsuario)
{
    // The account digits 12345678080000012345 are expected split 4, 4, 2 and 10 with middle dots.
    // The id label expects only B12345678, without the 000 that follows it in columns 14-16.
    ASSERT_TRUE(Ver({Ordenante(), Operacion("0456"), Primero("0656", "K1", "000000000100"), Total("0856")}));
    EXPECT_EQ(Etiqueta("LblOrdenante"), QStringLiteral("B12345678"));
    EXPECT_EQ(Etiqueta("LblcccOrdenante"), QStringLiteral("1234·5678·08·0000012345"));
    EXPECT_EQ(Etiqueta("LblFechaGeneracion"), QStringLiteral("20/06/2008"));

    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    // Only the date format changed, so the same 200608 now reads 06/20/2008. The hyphen of
    // B-1234567 is expected not to reach the label. This file has no payment at all.
    ASSERT_TRUE(Ver({Ordenante("B-1234567"), Operacion("0456")}));
    EXPECT_EQ(Etiqueta("LblOrdenante"), QStringLiteral("B1234567"));
    EXPECT_EQ(Etiqueta("LblFechaGeneracion"), QStringLiteral("06/20/2008"));
}

TEST_F(PreviaFichero, UnaFechaNoValidaDejaLaEtiquetaVacia)
{
    // 310208 would be 31 February and 2006AB has letters. Both must leave the date label empty
    // while the ordering party still fills its own label.
    for (const char *fecha : {"310208", "2006AB"}) {
        Rec r = Ordenante();
        r.En(38, fecha);
        ASSERT_TRUE(Ver({r, Operacion("0456")})) << fecha;
        EXPECT_EQ(Etiqueta("LblFechaGeneracion"), QString()) << fecha;
        EXPECT_EQ(Etiqueta("LblOrdenante"), QStringLiteral("B12345678")) << fecha;
    }
}

TEST_F(PreviaFichero, ElVisorAbreEnElPrimerNodoConSusPagos)
{
    // Concept 1 puts K2 in RNN1. With RTN1 current, only rows 1 and 3 stay visible.
    ASSERT_TRUE(Ver({Operacion("0456"), Primero("0656", "K1", "000000000100"), Primero("0656", "K2", "000000000100", "1"),
                     Primero("0656", "K3", "000000000100"), Total("0856")}));
    auto *arbol = visor->findChild<QTreeWidget *>(QStringLiteral("trwRemesas"));
    auto *g = visor->findChild<vaSpread *>(QStringLiteral("sprOrdenes"));
    EXPECT_EQ(arbol->currentItem(), arbol->topLevelItem(0));
    EXPECT_FALSE(g->RowHidden(1));
    EXPECT_TRUE(g->RowHidden(2));
    EXPECT_FALSE(g->RowHidden(3));
    EXPECT_FALSE(arbol->topLevelItem(0)->icon(0).isNull());
}

TEST_F(PreviaFichero, NoGuardaNadaNiPreguntaPermisos)
{
    // A user without any grant still sees every payment; a beneficiary the file names with
    // other data stays as stored.
    Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("nadie"), QStringLiteral("0000000000000000"));
    gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, TipoPersona)"
                                       " VALUES ('K1', 'ANA ANTIGUA', 'F')"));
    const QString antes = Recuento();
    const QString contenido = Contenido();
    const qint64 cambios = CambiosTotales();
    ASSERT_TRUE(Ver({Ordenante(), Operacion("0456"), Primero("0656", "K1", "000000000100"), Nombre("0656", "K1", "ANA"),
                     Operacion("0458"), Primero("0658", "K2", "000000000200"), Total("0856"), Total("0962")}));
    // The row shows ANA from the file, while the stored beneficiary keeps ANA ANTIGUA. The 0658
    // payment lands in RP1 with 2,00.
    EXPECT_EQ(Filas(), (QStringList{"K1|ANA|1,00|RTN1", "K2||2,00|RP1"}));
    EXPECT_EQ(Recuento(), antes);
    // Not a row written, not even one taken back.
    EXPECT_EQ(CambiosTotales(), cambios);
    EXPECT_EQ(Contenido(), contenido);
}

TEST_F(PreviaFichero, FinesDeLineaDeCualquierFormaYBytesRaros)
{
    // The 011 record has a blank key, so the row keeps ÑX1 from the 010 before it. Both Ñ
    // characters must come through with every line ending.
    const QList<Rec> r = {Operacion("0456"), Primero("0656", "ÑX1", "000000000100"), Nombre("0656", "", "MUÑOZ"),
                          Total("0856")};
    for (const QByteArray &fin : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        ASSERT_TRUE(CExportImport().Importacion_global(Fichero(r, fin), QString(), visor, true, false));
        EXPECT_EQ(Filas(), QStringList{"ÑX1|MUÑOZ|1,00|RTN1"});
        // Each line ending gets a fresh viewer, so rows left from the previous run are not counted
        // again.
        Ventanas::Descargar("FrmDetalleHistorico");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        visor = Ventanas::Obtener<FrmDetalleHistorico>();
    }
    // NUL, 0x1A and 0xFF inside fields are data.
    QByteArray raro = Primero("0656", "K1", "000000000100").Bytes();
    // Byte 20 is column 21, inside the key. Byte 40 is column 41, inside the amount. Byte 50 is
    // column 51, inside the account.
    raro[20] = '\0';
    raro[40] = '\x1a';
    raro[50] = '\xff';
    const QString ruta = dir.filePath(QStringLiteral("raro.txt"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The last record has no line ending, so the file ends in the middle of a line.
    f.write(Operacion("0456").Bytes() + "\r\n" + raro + "\r\n" + Total("0856").Bytes());
    f.close();
    ASSERT_TRUE(CExportImport().Importacion_global(ruta, QString(), visor, true, false));
    // Only the row count is checked: the odd bytes must neither split the payment record nor drop
    // it.
    EXPECT_EQ(Filas().size(), 1);
}

} // namespace
