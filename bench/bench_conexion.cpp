// Prepared primary-key lookups through cConexion against the raw engine: what the
// connection layer itself costs per query.
#include "BenchComun.h"

#include "core/cConexion.h"

int main()
{
    // The Entorno owns the open database and must outlive every query below.
    Bench::Entorno entorno;
    cConexion &cn = gConexion();
    {
        Transaccion t(cn);
        for (int i = 0; i < 20000; ++i)
            cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES (?, ?, ?)"),
                       false, {QStringLiteral("Remesa %1").arg(i), QStringLiteral("2026-01-01"), QStringLiteral("1")});
        t.Confirmar();
    }
    double a = 0, b = 0;
    Bench::Alternar(
        5,
        [&] {
            // Both loops ask for the same 5,000 keys (3, 6, …, 15000); this one also reads
            // Descripcion, while the other reads only the key.
            for (int i = 1; i <= 5000; ++i)
                cn.Escalar(QStringLiteral("SELECT Descripcion FROM Remesas WHERE IdRemesa = ?"), {i * 3});
        },
        [&] {
            for (int i = 1; i <= 5000; ++i)
                cn.Escalar(QStringLiteral("SELECT IdRemesa FROM Remesas WHERE IdRemesa = ?"), {i * 3});
        },
        a, b);
    // The ratio is the Descripcion lookups' time over the key-only time.
    Bench::Informar("conexion", "lookup", a, "key-only", b);
    return 0;
}
