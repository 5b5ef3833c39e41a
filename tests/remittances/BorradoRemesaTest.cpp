// Deleting a remittance with everything that hangs from it (CRemesasCtrl::DeleteRemesa):
// import-log lines, orders, history links, the entries no other remittance holds and
// their archived copies.
#include "ComunRemesas.h"

#include "core/ErrorApp.h"
#include "remittances/CHistoricosCtrl.h"
#include "remittances/CRemesasCtrl.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Both remittances share one beneficiary. r1 ends with two orders, one import-log line and two
// history links (eCompartida and ePropia). r2 has one of each, and its only link is eCompartida.
// Deleting r1 must therefore take ePropia and its copy, but keep eCompartida, which r2 still
// holds.
class BorrarRemesa : public PruebaRemesas {
protected:
    void SetUp() override
    {
        PruebaRemesas::SetUp();
        r1 = Remesa("Uno", "1");
        r2 = Remesa("Dos", "1");
        const qint64 ben = Beneficiario("Ana");
        LineaLog(r1, Orden(r1, ben, 100));
        Orden(r1, ben, 200, 2);
        LineaLog(r2, Orden(r2, ben, 300));
        compartido = Archivo("compartido.txt");
        propio = Archivo("propio.txt");
        eCompartida = Historico(compartido, {r1, r2});
        ePropia = Historico(propio, {r1});
    }
    // Only the id is bound. The table name goes into the SQL text because a placeholder cannot
    // stand for a table.
    static qint64 Filas(const char *tabla, qint64 remesa)
    {
        return Contar(QStringLiteral("SELECT count(*) FROM %1 WHERE IdRemesa = ?").arg(QString::fromLatin1(tabla)),
                      {remesa});
    }
    // True while the Historicos entry with that id still exists.
    static bool HayEntrada(qint64 id) { return Contar("SELECT count(*) FROM Historicos WHERE IdHistorico = ?", {id}) > 0; }

    // Zero until SetUp stores the ids the helpers return.
    qint64 r1 = 0, r2 = 0, eCompartida = 0, ePropia = 0;
    QString compartido, propio;
};

TEST_F(BorrarRemesa, SeLlevaLoSuyoYDejaLoQueOtraRemesaComparte)
{
    // An extra last-link entry whose copy is removed before the delete. Its entry must still go,
    // and no dialog may appear.
    const QString aMano = Archivo("borrado_a_mano.txt");
    const qint64 eAMano = Historico(aMano, {r1});
    QFile::remove(aMano);
    // Taken while the file still exists, since canonicalFilePath returns an empty string for a
    // missing file. The file double's list is compared against this canonical form.
    const QString propioReal = QFileInfo(propio).canonicalFilePath();

    // With false, the Remesas row itself is removed as well.
    CRemesasCtrl().DeleteRemesa(r1, false);

    for (const char *t : {"Remesas", "Ordenes", "LogImportaciones", "Remesas_Historico"})
        EXPECT_EQ(Filas(t, r1), 0) << t;
    // The other remittance keeps all of its own.
    for (const char *t : {"Remesas", "Ordenes", "LogImportaciones", "Remesas_Historico"})
        EXPECT_EQ(Filas(t, r2), 1) << t;
    // The shared entry, its file and r2's history link all survive.
    EXPECT_TRUE(HayEntrada(eCompartida));
    EXPECT_TRUE(QFileInfo::exists(compartido));
    EXPECT_TRUE(CHistoricosCtrl().TieneHistoricos(r2));
    // Last links: entry and copy go; a copy removed by hand is no error.
    EXPECT_FALSE(HayEntrada(ePropia));
    EXPECT_FALSE(QFileInfo::exists(propio));
    EXPECT_FALSE(HayEntrada(eAMano));
    // Only the own copy reaches the deletion. The shared copy and the one already gone are absent
    // from the list.
    EXPECT_EQ(Dobles::Archivos().borrados, QStringList{propioReal});
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// With true, the Remesas row stays with the values the fixture helper gave it, while everything
// under it is removed as in a full delete.
TEST_F(BorrarRemesa, SobreescribirDejaLaFilaConSusDatosYNadaDebajo)
{
    CRemesasCtrl().DeleteRemesa(r1, true);
    const Coleccion r = Fila("SELECT * FROM Remesas WHERE IdRemesa = ?", {r1});
    EXPECT_EQ(r.Texto("Descripcion"), "Uno");
    EXPECT_EQ(r.Texto("FEmision"), "2024-01-15");
    EXPECT_EQ(r.Texto("IdTipoProducto"), "1");
    EXPECT_EQ(r.Texto("Referencia12"), "R12");
    EXPECT_EQ(r.Texto("Referencia16"), "R16");
    // Remesas is left out here because its row is kept.
    for (const char *t : {"Ordenes", "LogImportaciones", "Remesas_Historico"})
        EXPECT_EQ(Filas(t, r1), 0) << t;
    EXPECT_FALSE(HayEntrada(ePropia));
    EXPECT_FALSE(QFileInfo::exists(propio));
}

TEST_F(BorrarRemesa, UnErrorDeLaBaseDeDatosDeshaceTodoYNoBorraNingunArchivo)
{
    // A temporary trigger on this connection makes any delete from Remesas abort with the message
    // 'forzado', which becomes the error's description.
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE DELETE ON Remesas"
                                       " BEGIN SELECT RAISE(ABORT, 'forzado'); END"));
    try {
        CRemesasCtrl().DeleteRemesa(r1, false);
        // FAIL is fatal and returns, so reaching it means no error was raised.
        FAIL() << "se esperaba un error";
    } catch (const ErrorApp &e) {
        EXPECT_EQ(e.origen, " CRemesasCtrl.DeleteRemesa ");
        EXPECT_EQ(e.descripcion, "forzado");
    }
    // Every count matches the fixture (1, 2, 1, 2): all dependent deletions are undone, not only
    // the failing one.
    EXPECT_EQ(Filas("Remesas", r1), 1);
    EXPECT_EQ(Filas("Ordenes", r1), 2);
    EXPECT_EQ(Filas("LogImportaciones", r1), 1);
    EXPECT_EQ(Filas("Remesas_Historico", r1), 2);
    EXPECT_TRUE(HayEntrada(ePropia));
    // The entry and the copy both stay, so no file is touched when the database work fails.
    EXPECT_TRUE(QFileInfo::exists(propio));
    // No transaction is left open after the error.
    EXPECT_FALSE(gConexion().EnTransaccion());
}

TEST_F(BorrarRemesa, ArchivoQueNoSePuedeBorrarSeQuedaYSeNombra)
{
    // The file double refuses to delete this path.
    Dobles::Archivos().imborrables << propio;
    CRemesasCtrl().DeleteRemesa(r1, false);
    // The database deletion stands even though the copy could not be removed.
    EXPECT_EQ(Filas("Remesas", r1), 0);
    EXPECT_FALSE(HayEntrada(ePropia));
    EXPECT_TRUE(QFileInfo::exists(propio));
    // Exactly one exclamation dialog appears, naming the file after a CRLF.
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, "No se ha podido eliminar del histórico el archivo:\r\n" + propio);
    EXPECT_EQ(m.icono, Dlg::Icono::Exclamacion);
    EXPECT_EQ(m.titulo, "Lirvane");
}

// Only a copy whose real path lies inside the history folder is ever deleted.
TEST_F(BorrarRemesa, SoloSeBorranCopiasDentroDeLaCarpetaDelHistorico)
{
    // Each case pairs a copy's path with whether the delete should remove it from disk.
    struct Caso {
        const char *nombre;
        QString ruta;
        bool borrada;
    } casos[] = {
        {"fuera de la carpeta", Archivo("fuera.txt", "otra"), false},
        {"sale con ..", carpetaHistorico + "/../otra/sale.txt", false},
        {"carpeta de nombre parecido", Archivo("parecida.txt", "Historico2"), false},
        {"dentro, escrita con \\", QString(Archivo("barras.txt")).replace(u'/', u'\\'), true},
    };
    // Creates the file the '..' path resolves to, so its survival shows it was refused rather than
    // missing.
    QFile(dir.filePath("otra/sale.txt")).open(QIODevice::WriteOnly);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh remittance per case makes its entry the last link, so only the folder rule
        // decides.
        const qint64 r = Remesa(c.nombre, "1");
        const qint64 e = Historico(c.ruta, {r});
        CRemesasCtrl().DeleteRemesa(r, false);
        // The entry goes in every case; only the file depends on the folder check.
        EXPECT_FALSE(HayEntrada(e));
        // A folder whose name merely resembles the history folder counts as outside, while a path
        // written with backslashes counts as inside. Slashes are restored before checking
        // existence.
        EXPECT_EQ(QFileInfo::exists(QString(c.ruta).replace(u'\\', u'/')), !c.borrada);
    }
    // Refused copies raise no dialog, unlike a failed deletion.
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // Without a configured history folder nothing is deleted.
    Globals::g.gstrRutaHistorico.clear();
    // The entry still goes; the copy stays.
    CRemesasCtrl().DeleteRemesa(r1, false);
    EXPECT_FALSE(HayEntrada(ePropia));
    EXPECT_TRUE(QFileInfo::exists(propio));
}

TEST_F(BorrarRemesa, UnaCopiaQueOtraEntradaNombraSeQueda)
{
    // A second entry naming the same path keeps the copy on disk even though ePropia goes.
    Historico(propio, {r2}); // an older export's entry for the same file name
    CRemesasCtrl().DeleteRemesa(r1, false);
    EXPECT_FALSE(HayEntrada(ePropia));
    EXPECT_TRUE(QFileInfo::exists(propio));
}

TEST_F(BorrarRemesa, DentroDeLaTransaccionDeQuienLlamaLasCopiasEsperanASuConfirmacion)
{
    QStringList pendientes;
    {
        Transaccion t(gConexion());
        // Given a list, the copies are appended to it instead of deleted, so nothing leaves the
        // disk before the caller commits.
        CRemesasCtrl().DeleteRemesa(r1, true, &pendientes);
        EXPECT_TRUE(QFileInfo::exists(propio));
        t.Confirmar();
    }
    // The list holds the path as stored, not its canonical form.
    EXPECT_EQ(pendientes, QStringList{propio});
    // The caller removes the copies once the commit has happened.
    CHistoricosCtrl().BorrarArchivos(pendientes);
    EXPECT_FALSE(QFileInfo::exists(propio));

    // Without the list, a caller's transaction keeps the copies (a rollback would bring
    // their rows back).
    const QString otro = Archivo("otro.txt");
    Historico(otro, {r2});
    {
        // Never confirmed, so the end of the scope rolls the deletion back, as the next checks
        // show.
        Transaccion t(gConexion());
        CRemesasCtrl().DeleteRemesa(r2, false);
    }
    EXPECT_EQ(Filas("Remesas", r2), 1);
    // The copy stays because its rows came back.
    EXPECT_TRUE(QFileInfo::exists(otro));
}

TEST_F(BorrarRemesa, RemesaSinNadaPierdeSoloSuFila)
{
    // Product "8", with no orders, log lines or entries.
    const qint64 sola = Remesa("Sola", "8");
    CRemesasCtrl().DeleteRemesa(sola, false);
    EXPECT_EQ(Filas("Remesas", sola), 0);
    // The two fixture remittances, their three orders and both entries are untouched.
    EXPECT_EQ(Contar("SELECT count(*) FROM Remesas"), 2);
    EXPECT_EQ(Contar("SELECT count(*) FROM Ordenes"), 3);
    EXPECT_EQ(Contar("SELECT count(*) FROM Historicos"), 2);
}

} // namespace
