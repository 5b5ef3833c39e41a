// The history mark of the remittance grid: CHistoricosCtrl::TieneHistoricos, one query
// per row, against 20,000 links, measured beside primary-key lookups of Remesas through
// cConexion in the same run.
#include "BenchComun.h"

#include "core/cConexion.h"
#include "remittances/CHistoricosCtrl.h"

#include <cstdio>

int main()
{
    Bench::Entorno entorno;
    cConexion &cn = gConexion();
    {
        Transaccion t(cn);
        for (int i = 1; i <= 20000; ++i)
            cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES (?, ?, ?)"),
                       false, {QStringLiteral("Remesa %1").arg(i), QStringLiteral("2026-01-01"), QStringLiteral("1")});
        // 10,000 entries, each linked to two of the first 10,000 remittances: the other
        // half of the remittances has no history.
        for (int h = 1; h <= 10000; ++h) {
            cn.Execute(QStringLiteral("INSERT INTO Historicos (FechaGeneracion, Descripcion) VALUES (?, ?)"), false,
                       {QStringLiteral("2026-01-01"), QStringLiteral("/hist/f%1.txt").arg(h)});
            cn.Execute(QStringLiteral("INSERT INTO Remesas_Historico (IdRemesa, IdHistorico) VALUES (?, ?)"), false,
                       {h, h});
            cn.Execute(QStringLiteral("INSERT INTO Remesas_Historico (IdRemesa, IdHistorico) VALUES (?, ?)"), false,
                       {(h % 10000) + 1, h});
        }
        t.Confirmar();
    }
    CHistoricosCtrl ctrl;
    int marcadas = 0;
    double a = 0, b = 0;
    Bench::Alternar(
        5,
        [&] {
            marcadas = 0;
            for (int i = 1; i <= 5000; ++i)
                marcadas += ctrl.TieneHistoricos(i * 4) ? 1 : 0;
        },
        [&] {
            for (int i = 1; i <= 5000; ++i)
                cn.Escalar(QStringLiteral("SELECT Descripcion FROM Remesas WHERE IdRemesa = ?"), {i * 4});
        },
        a, b);
    if (marcadas != 2500) {
        std::fprintf(stderr, "TieneHistoricos marked %d remittances, not 2500\n", marcadas);
        return 1;
    }
    Bench::Informar("historicos", "TieneHistoricos", a, "lookup", b);
    return 0;
}
