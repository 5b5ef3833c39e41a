// The file history store: writing an entry with its links, the history list of one
// remittance, letting go of an entry from one remittance at a time.
#include "ComunRemesas.h"

#include "core/ErrorApp.h"
#include "platform/vaSpread.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/CHistoricosDB.h"
#include "remittances/CRemesasDB.h"

#include <QDateTime>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Three remittances of products 1, 2 and 4, which each test links to history entries as it needs.
class Historicos : public PruebaRemesas {
protected:
    void SetUp() override
    {
        PruebaRemesas::SetUp();
        r1 = Remesa("Uno", "1");
        r2 = Remesa("Dos", "2");
        r3 = Remesa("Tres", "4");
    }
    // The grid's first three columns of each row, joined by '|' and starting at row 1.
    static QStringList Filas(const vaSpread &g)
    {
        QStringList r;
        for (int f = 1; f <= g.MaxRows(); ++f)
            r << g.GetText(1, f) + u'|' + g.GetText(2, f) + u'|' + g.GetText(3, f);
        return r;
    }
    qint64 r1 = 0, r2 = 0, r3 = 0;
};

TEST_F(Historicos, UnaExportacionDeTresRemesasEsUnaEntradaConTresEnlaces)
{
    const QString ruta = Archivo("ACME_200608.txt");
    // The entry gets a date and time and a path. The key list names r1 twice.
    EXPECT_TRUE(CHistoricosDB().UpdateHistorico(
        {{"FechaGeneracion", QDateTime(QDate(2008, 6, 20), QTime(17, 5))}, {"Descripcion", ruta}},
        {QString::number(r1), QString::number(r2), QString::number(r3), QString::number(r1)}));
    const Coleccion e = Fila("SELECT * FROM Historicos");
    EXPECT_EQ(e.Texto("FechaGeneracion"), "2008-06-20"); // the day only
    EXPECT_EQ(e.Texto("Descripcion"), ruta);
    const qint64 id = e.Item("IdHistorico").toLongLong();
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas_Historico WHERE IdHistorico = ?", {id}), 3); // r1 once
    // GetRemesasHist agrees with the count of links stored for the entry.
    EXPECT_EQ(CRemesasDB().GetRemesasHist(id), 3);
    for (const qint64 r : {r1, r2, r3})
        EXPECT_TRUE(CHistoricosCtrl().TieneHistoricos(r));
    EXPECT_EQ(CHistoricosDB().GetArchivoHistorico(id), ruta);
}

TEST_F(Historicos, SinRemesasOConUnaClaveMalaNoSeGuardaNada)
{
    const Coleccion entrada{{"FechaGeneracion", QDate(2024, 3, 10)}, {"Descripcion", "x.txt"}};
    // An empty key list, and a list holding one empty string, both return false before anything is
    // stored.
    EXPECT_FALSE(CHistoricosDB().UpdateHistorico(entrada, {}));
    EXPECT_FALSE(CHistoricosDB().UpdateHistorico(entrada, {QString()})); // an empty key list split
    // A key that is not a number throws. The counts below show that neither the entry nor r1's
    // link was kept.
    EXPECT_THROW(CHistoricosDB().UpdateHistorico(entrada, {QString::number(r1), "x"}), ErrorApp);
    EXPECT_EQ(Contar("SELECT count(*) FROM Historicos"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas_Historico"), 0);
    EXPECT_FALSE(CHistoricosCtrl().TieneHistoricos(r1));
}

TEST_F(Historicos, LecturasDeEntradasQueNoEstan)
{
    // An id with no entry reads as an empty path.
    EXPECT_EQ(CHistoricosDB().GetArchivoHistorico(999), "");
    // An entry with no links counts 0 remittances.
    const qint64 huerfana = Historico("h.txt", {});
    EXPECT_EQ(CRemesasDB().GetRemesasHist(huerfana), 0);
    EXPECT_TRUE(CHistoricosDB().GetHistoricosRemesa(r1).isEmpty());
}

TEST_F(Historicos, ListaDeUnaRemesaConYSinRangoDeFechas)
{
    // Four entries linked to r1 over three days. The fifth is linked to r2 only and must never
    // appear in r1's list.
    const qint64 a = Historico("a.txt", {r1}, "2024-03-09");
    const qint64 b = Historico("b.txt", {r1, r2}, "2024-03-10");
    const qint64 c = Historico("c.txt", {r1}, "2024-03-10");
    const qint64 d = Historico("d.txt", {r1}, "2024-03-11");
    Historico("otra.txt", {r2}, "2024-03-10");
    auto fila = [](const char *ruta, const char *fecha, qint64 id) {
        return QString::fromLatin1(ruta) + u'|' + QString::fromLatin1(fecha) + u'|' + QString::number(id);
    };
    const QStringList todas{fila("a.txt", "09/03/2024", a), fila("b.txt", "10/03/2024", b),
                            fila("c.txt", "10/03/2024", c), fila("d.txt", "11/03/2024", d)};
    struct Caso {
        const char *nombre;
        const char *formato, *desde, *hasta;
        QStringList filas;
    } casos[] = {
        {"sin rango", "dd/mm/yyyy", "", "", todas},
        {"un mismo día", "dd/mm/yyyy", "10/03/2024", "10/03/2024", {todas[1], todas[2]}},
        {"sin fin", "dd/mm/yyyy", "10/03/2024", "", todas},
        {"ambos extremos incluidos", "dd/mm/yyyy", "09/03/2024", "11/03/2024", todas},
        {"mes primero", "mm/dd/yyyy", "03/10/2024", "03/11/2024",
         {fila("b.txt", "03/10/2024", b), fila("c.txt", "03/10/2024", c), fila("d.txt", "03/11/2024", d)}},
        {"ninguno", "dd/mm/yyyy", "12/03/2024", "31/12/2024", {}},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nombre);
        // The user's format decides how the range texts are read and how the list shows dates, as
        // the month-first case shows.
        Globals::g.gstrFormatoFecha = QString::fromLatin1(k.formato);
        vaSpread grid;
        grid.SetMaxCols(3);
        // Seven rows are set beforehand; the expected lists have fewer, so the load must replace
        // the rows, not add to them.
        grid.SetMaxRows(7); // a previous list is replaced
        // A successful load returns 0. An empty end leaves the range open, and both ends include
        // their own day.
        EXPECT_EQ(CHistoricosCtrl().LoadSpreadHistorico(&grid, r1, QString::fromLatin1(k.desde),
                                                        QString::fromLatin1(k.hasta)),
                  0);
        EXPECT_EQ(Filas(grid), k.filas);
    }
}

TEST_F(Historicos, UnRangoQueNoEsFechaLevantaErrorConSuOrigen)
{
    Historico("a.txt", {r1});
    vaSpread grid;
    grid.SetMaxCols(3);
    try {
        // An impossible day in the range is an error raised with the loader's origin, not an empty
        // list.
        CHistoricosCtrl().LoadSpreadHistorico(&grid, r1, "31/02/2024", "01/03/2024");
        FAIL() << "se esperaba un error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, "CHistoricosCtrl.LoadSpreadHistorico");
    }
}

// Each delete removes one remittance's link. The entry and its file stay while any other
// remittance still links to the entry.
TEST_F(Historicos, BorrarDesdeCadaRemesaSoloElUltimoSeLlevaLaEntradaYSuArchivo)
{
    const QString ruta = Archivo("tres.txt");
    const qint64 e = Historico(ruta, {r1, r2, r3});
    CHistoricosCtrl h;

    EXPECT_TRUE(h.DeleteHistoricoRemesa(e, r1));
    EXPECT_FALSE(h.TieneHistoricos(r1));
    EXPECT_TRUE(h.TieneHistoricos(r2));
    EXPECT_TRUE(h.TieneHistoricos(r3));
    EXPECT_TRUE(QFileInfo::exists(ruta));

    // With r1 and r2 gone, r3 still lists the entry.
    EXPECT_TRUE(h.DeleteHistoricoRemesa(e, r2));
    EXPECT_EQ(CHistoricosDB().GetHistoricosRemesa(r3).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(ruta));

    // Removing the last link deletes the entry and its file without showing any message.
    EXPECT_TRUE(h.DeleteHistoricoRemesa(e, r3));
    EXPECT_EQ(Contar("SELECT count(*) FROM Historicos"), 0);
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas_Historico"), 0);
    EXPECT_FALSE(QFileInfo::exists(ruta));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(Historicos, BorrarUnaEntradaCuyoArchivoFaltaONoSePuedeBorrar)
{
    const QString falta = Archivo("falta.txt");
    const qint64 e1 = Historico(falta, {r1});
    QFile::remove(falta);
    // A file that is already gone still lets the entry be deleted, and no message is shown.
    EXPECT_TRUE(CHistoricosCtrl().DeleteHistoricoRemesa(e1, r1));
    EXPECT_EQ(CHistoricosDB().GetArchivoHistorico(e1), "");
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    const QString fija = Archivo("fija.txt");
    const qint64 e2 = Historico(fija, {r1});
    // The files double refuses to delete this path.
    Dobles::Archivos().imborrables << fija;
    EXPECT_TRUE(CHistoricosCtrl().DeleteHistoricoRemesa(e2, r1));
    EXPECT_EQ(CHistoricosDB().GetArchivoHistorico(e2), "");
    EXPECT_TRUE(QFileInfo::exists(fija));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    // The entry is deleted anyway, and the message names the file after a CRLF.
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, "No se ha podido eliminar del histórico el archivo:\r\n" + fija);
}

// A stale list may name an entry this remittance no longer holds: the others keep it.
TEST_F(Historicos, BorrarUnEnlaceQueYaNoEstaNoTocaLaEntradaDeOtra)
{
    const QString ruta = Archivo("ajena.txt");
    const qint64 e = Historico(ruta, {r2});
    // The call still returns true, and r2's link, entry and file stay.
    EXPECT_TRUE(CHistoricosCtrl().DeleteHistoricoRemesa(e, r1));
    EXPECT_TRUE(CHistoricosCtrl().TieneHistoricos(r2));
    EXPECT_TRUE(QFileInfo::exists(ruta));
}

} // namespace
