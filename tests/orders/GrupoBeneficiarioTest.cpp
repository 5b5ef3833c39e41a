// The beneficiary-group rule: the remittance-wide check, the check of one state change,
// and the marking of broken groups after an import with its log lines.
#include "ComunOrdenes.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "orders/COrdenesDB.h"
#include "platform/Reloj.h"

#include <gtest/gtest.h>

namespace {

// One order to create: its cents, its state (1 by default), and an optional due date as yyyy-MM-dd
// text, with nullptr leaving it null.
struct Importe_ {
    qint64 centimos;
    int estado = 1;
    const char *vto = nullptr;
};

class GrupoBeneficiario : public PruebaOrdenes {
protected:
    void SetUp() override
    {
        PruebaOrdenes::SetUp();
        ana = Beneficiario(QStringLiteral("A1"));
        luis = Beneficiario(QStringLiteral("L2"));
    }
    // A remittance of the type holding Ana's orders; returns their ids.
    QList<qint64> Ordenes(qint64 rem, std::initializer_list<Importe_> importes, qint64 benef = 0)
    {
        QList<qint64> ids;
        for (const Importe_ &i : importes)
            ids << Orden(rem, benef ? benef : ana, i.centimos, i.estado,
                         i.vto ? QVariant(QString::fromLatin1(i.vto)) : QVariant());
        return ids;
    }
    COrdenesDB db;
    qint64 ana = 0, luis = 0;
};

TEST_F(GrupoBeneficiario, ComprobarGrupoErr)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        std::initializer_list<Importe_> importes;
        bool correcto;
    };
    // A group passes only when its active total is above 0, so an exact 0 fails (10 + 20 - 30).
    // For type 8 each due date is a separate group, so -2000 alone fails; type 5 adds both orders
    // to 3000. States 2 and 3 are left out of the total.
    const Caso casos[] = {
        {"suma cero", "5", {{10000}, {-10000}}, false},
        {"céntimos que suman cero exacto", "5", {{10}, {20}, {-30}}, false},
        {"un céntimo por encima", "5", {{10000}, {-9999}}, true},
        {"pagaré: dos vencimientos son dos grupos", "8", {{5000, 1, "2024-04-01"}, {-2000, 1, "2024-05-01"}}, false},
        {"cheque: los vencimientos no separan", "5", {{5000, 1, "2024-04-01"}, {-2000, 1, "2024-05-01"}}, true},
        {"las desactivadas y erróneas no suman", "5", {{100}, {-500, 2}, {-500, 3}}, true},
        {"una activa negativa sola", "5", {{100, 2}, {-1}}, false},
        {"sin órdenes activas no hay grupos", "5", {{-100, 2}}, true},
    };
    for (const Caso &c : casos) {
        const qint64 rem = Remesa(QString::fromLatin1(c.tipo));
        Ordenes(rem, c.importes);
        EXPECT_EQ(db.ComprobarGrupoErr(QString::number(rem)), c.correcto) << c.nombre;
    }
}

TEST_F(GrupoBeneficiario, ComprobarGrupoErrSinBeneficiarioNiRemesa)
{
    const qint64 rem = Remesa(QStringLiteral("5"));
    // Orders whose beneficiary has no row, and orders with a null beneficiary, belong to no group.
    // Only the +100 counts, so the remittance passes.
    Orden(rem, 4242, -100); // no row in Beneficiarios: ignored
    Orden(rem, {}, -100);
    Ordenes(rem, {{100}});
    EXPECT_TRUE(db.ComprobarGrupoErr(QString::number(rem)));
    // A remittance id with no row gives false, while a remittance with no orders gives true.
    EXPECT_FALSE(db.ComprobarGrupoErr(QStringLiteral("9999")));
    EXPECT_TRUE(db.ComprobarGrupoErr(QString::number(Remesa(QStringLiteral("5"))))); // empty remittance
}

TEST_F(GrupoBeneficiario, ComprobarImporteGrupo)
{
    struct Caso {
        const char *nombre;
        const char *tipo;
        std::initializer_list<Importe_> otras; // Ana's other orders
        qint64 importe;
        int estado;
        const char *vto;
        bool correcto;
    };
    // The check is the order's beneficiary group after the order takes the given state. With state
    // 1 its amount joins the others: -3000 + 3000 = 0 fails, and 3001 passes. With state 2 it
    // leaves, and the others must stay above 0 or be absent. The amount passed when deactivating
    // does not matter (-500 and 500). The due date can be given as dd/MM/yyyy or yyyy-MM-dd.
    const Caso casos[] = {
        {"activar 30 cuando las otras suman -30", "5", {{-3000}}, 3000, 1, "", false},
        {"activar 30,01 cuando las otras suman -30", "5", {{-3000}}, 3001, 1, "", true},
        {"activar 0,01 sola", "5", {}, 1, 1, "", true},
        {"activar 0 sola", "5", {}, 0, 1, "", false},
        {"desactivar la única activa (-5)", "5", {{100, 2}}, -500, 2, "", true},
        {"desactivar cuando otras dos suman 0", "5", {{100}, {-100}}, 500, 2, "", false},
        {"desactivar cuando las otras suman más de 0", "5", {{100}}, 500, 2, "", true},
        {"pagaré: el otro vencimiento no rescata", "8", {{10000, 1, "2024-04-01"}, {-100, 1, "2024-05-01"}}, 50, 1, "", false},
        {"pagaré: con su vencimiento sólo cuenta ese", "8", {{10000, 1, "2024-04-01"}, {-100, 1, "2024-05-01"}}, 50, 1,
         "01/04/2024", true},
        {"pagaré: vencimiento guardado también vale", "8", {{-100, 1, "2024-05-01"}}, 50, 1, "2024-05-01", false},
    };
    for (const Caso &c : casos) {
        const qint64 rem = Remesa(QString::fromLatin1(c.tipo));
        Ordenes(rem, c.otras);
        // The order is stored in the opposite state, so each call describes a real change.
        const qint64 id = Orden(rem, ana, c.importe, c.estado == 1 ? 2 : 1);
        // Luis's -1000,00 would sink any shared total, so the passing cases show that groups are
        // per beneficiary.
        Ordenes(rem, {{-100000}}, luis); // another beneficiary's group does not count
        EXPECT_EQ(db.comprobar_Importe_Grupo(rem, id, c.importe, c.estado, QString::fromLatin1(c.vto)), c.correcto)
            << c.nombre;
    }
}

TEST_F(GrupoBeneficiario, ComprobarImporteGrupoSinRemesaOConFechaQueNoLoEs)
{
    const qint64 rem = Remesa(QStringLiteral("8"));
    const qint64 id = Orden(rem, ana, 100, 2);
    // A remittance with no row gives false. A due date that is not a date throws ErrorApp.
    EXPECT_FALSE(db.comprobar_Importe_Grupo(9999, id, 100, 1, {}));
    EXPECT_THROW(db.comprobar_Importe_Grupo(rem, id, 100, 1, QStringLiteral("mañana")), ErrorApp);
    // An order without a beneficiary row has no group: its own amount decides.
    const qint64 huerfana = Orden(rem, 4242, -100, 2);
    EXPECT_FALSE(db.comprobar_Importe_Grupo(rem, huerfana, -100, 1, {}));
    EXPECT_TRUE(db.comprobar_Importe_Grupo(rem, huerfana, -100, 2, {}));
}

class MarcadoGrupos : public GrupoBeneficiario {
protected:
    void SetUp() override
    {
        GrupoBeneficiario::SetUp();
        // The clock is fixed so "today" is 2024-06-10. Today's highest run is 4, so new runs start
        // at 5; the run 9 from the day before is ignored.
        Reloj::Fijar(QDateTime(QDate(2024, 6, 10), QTime(9, 0)));
        // Today's highest run is 4; another day's lines do not count.
        gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, Descripcion) VALUES"
                                           " ('2024-06-10', 4, 0, 'x'), ('2024-06-10', 4, 1, 'x'), ('2024-06-09', 9, 0, 'x')"));
        rem = Remesa(QStringLiteral("5"));
        // Ana's active -5,00 outweighs her deactivated 2,00, and Luis's -1,00 stands alone: both
        // groups are broken. S3's +1,00 is healthy.
        anaIds = Ordenes(rem, {{-500}, {200, 2}});
        luisIds = Ordenes(rem, {{-100}}, luis);
        sano = Ordenes(rem, {{100}}, Beneficiario(QStringLiteral("S3")));
    }
    void TearDown() override
    {
        // Clears the fixed clock so later tests see the real time.
        Reloj::Fijar({});
        PruebaOrdenes::TearDown();
    }
    QList<Coleccion> Lineas()
    {
        // Only today's runs above 4, which are the lines the call under test wrote.
        return gConexion().Consultar(QStringLiteral("SELECT Orden, Posicion, IdRemesa, IdOrden, Descripcion FROM LogImportaciones"
                                                    " WHERE FechaImportacion = '2024-06-10' AND Orden > 4"
                                                    " ORDER BY Orden, Posicion"));
    }
    qint64 rem = 0;
    QList<qint64> anaIds, luisIds, sano;
};

TEST_F(MarcadoGrupos, CadaGrupoRotoVaAErroneoConSuPropiaTanda)
{
    // Returns false when any group is broken. Every order of a broken group goes to state 3. Each
    // broken group gets its own run number (5 for Ana, 6 for Luis), with positions counted from 0
    // inside the run.
    EXPECT_FALSE(db.ComprobarGrupoImp(0, QString::number(rem)));
    for (qint64 id : anaIds + luisIds)
        EXPECT_EQ(Estado(id), 3) << id; // the deactivated one too
    EXPECT_EQ(Estado(sano[0]), 1);

    const QList<Coleccion> l = Lineas();
    ASSERT_EQ(l.size(), 3);
    const qint64 esperado[][3] = {{5, 0, anaIds[0]}, {5, 1, anaIds[1]}, {6, 0, luisIds[0]}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l[i].Item("Orden").toLongLong(), esperado[i][0]);
        EXPECT_EQ(l[i].Item("Posicion").toLongLong(), esperado[i][1]);
        EXPECT_EQ(l[i].Item("IdOrden").toLongLong(), esperado[i][2]);
        EXPECT_EQ(l[i].Item("IdRemesa").toLongLong(), rem);
        EXPECT_EQ(l[i].Texto("Descripcion"), "Importe del Grupo < 0");
    }
}

TEST_F(MarcadoGrupos, ConTandaDelLlamadorNoEscribeLineas)
{
    // With a nonzero first argument the orders are still marked, but no log lines are written.
    EXPECT_FALSE(db.ComprobarGrupoImp(1, QString::number(rem)));
    EXPECT_EQ(Estado(anaIds[0]), 3);
    EXPECT_EQ(Estado(luisIds[0]), 3);
    EXPECT_TRUE(Lineas().isEmpty());
}

TEST_F(MarcadoGrupos, DuranteUnaImportacionSoloMarcaLasOrdenesNuevas)
{
    // Ana's older active order (+3,00) still counts in the total of the group.
    const qint64 vieja = Orden(rem, ana, 300);
    // The only order marked is the one recorded as the first imported. The older orders keep state
    // 1 although Ana's total is -5 + 3 - 4 = -6.
    Globals::g.glngPrimeraOrdenImportada = Orden(rem, ana, -400);
    EXPECT_FALSE(db.ComprobarGrupoImp(1, QString::number(rem)));
    EXPECT_EQ(Estado(vieja), 1);
    EXPECT_EQ(Estado(anaIds[0]), 1);
    EXPECT_EQ(Estado(Globals::g.glngPrimeraOrdenImportada), 3);
    EXPECT_EQ(Estado(luisIds[0]), 1); // broken, but nothing of this run
}

TEST_F(MarcadoGrupos, UnFalloEnElSegundoGrupoNoDejaNadaMarcado)
{
    // The trigger aborts only the update of Luis's order, which is the second group. The exception
    // must also undo Ana's marking and leave no log lines.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER falla BEFORE UPDATE ON Ordenes WHEN OLD.IdOrden = %1"
                                       " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                            .arg(luisIds[0]));
    EXPECT_THROW(db.ComprobarGrupoImp(0, QString::number(rem)), ErrorApp);
    EXPECT_EQ(Estado(anaIds[0]), 1);
    EXPECT_EQ(Estado(anaIds[1]), 2);
    EXPECT_TRUE(Lineas().isEmpty());
}

TEST_F(MarcadoGrupos, RemesaInexistenteOSinGruposRotos)
{
    // A remittance with no row gives false. A healthy remittance and an empty one give true, and
    // neither writes lines.
    EXPECT_FALSE(db.ComprobarGrupoImp(0, QStringLiteral("9999")));
    const qint64 buena = Remesa(QStringLiteral("5"));
    Ordenes(buena, {{100}});
    EXPECT_TRUE(db.ComprobarGrupoImp(0, QString::number(buena)));
    EXPECT_TRUE(db.ComprobarGrupoImp(0, QString::number(Remesa(QStringLiteral("5")))));
    EXPECT_TRUE(Lineas().isEmpty());
}

TEST_F(MarcadoGrupos, PagaresMarcanSoloSuVencimiento)
{
    const qint64 pag = Remesa(QStringLiteral("8"));
    const QList<qint64> ids = Ordenes(pag, {{-100, 1, "2024-04-01"}, {500, 1, "2024-05-01"}, {-100}, {500, 1, "2024-04-01"},
                                            {-200, 1, "2024-07-01"}});
    // 04-01 totals 4,00; 05-01 5,00; no date -1,00; 07-01 -2,00.
    EXPECT_FALSE(db.ComprobarGrupoImp(1, QString::number(pag)));
    // Only the orders of the two negative due dates, the undated -1,00 and the 07-01 -2,00, go to
    // state 3.
    const int esperado[] = {1, 1, 3, 1, 3};
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(Estado(ids[i]), esperado[i]) << i;
}

TEST_F(MarcadoGrupos, UpdateEstadoGrupoConVencimiento)
{
    const qint64 pag = Remesa(QStringLiteral("8"));
    const QList<qint64> ids = Ordenes(pag, {{100, 1, "2024-04-01"}, {100, 2, "2024-05-01"}});
    // Returns 0 here. With a due date, only Ana's orders of that date go to state 3, and the 05-01
    // order keeps state 2.
    EXPECT_EQ(db.UpdateEstadoGrupo(0, QString::number(pag), QString::number(ana), 7, QStringLiteral("01/04/2024")), 0);
    EXPECT_EQ(Estado(ids[0]), 3);
    EXPECT_EQ(Estado(ids[1]), 2);
    // Without a date every due date of the beneficiary matches.
    db.UpdateEstadoGrupo(1, QString::number(pag), QString::number(ana), 7);
    EXPECT_EQ(Estado(ids[0]), 1);
    EXPECT_EQ(Estado(ids[1]), 1);
}

TEST_F(GrupoBeneficiario, GetBenefOrden)
{
    const qint64 rem = Remesa(QStringLiteral("5"));
    // Returns the beneficiary id as text, or an empty string for a null beneficiary or a missing
    // order.
    EXPECT_EQ(db.GetBenefOrden(Orden(rem, ana, 1)), QString::number(ana));
    EXPECT_EQ(db.GetBenefOrden(Orden(rem, {}, 1)), "");
    EXPECT_EQ(db.GetBenefOrden(9999), "");
}

} // namespace
