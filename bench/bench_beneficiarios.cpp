// Beneficiary code lookups (ObtieneIdBeneficiario, the lookup behind every controller
// question and the order save) on 50,000 beneficiaries, against primary-key lookups
// through cConexion on the same table. The code is compared without regard to case
// through its index, so it should stay within a small factor of the key lookup.
#include "BenchComun.h"

#include "beneficiaries/CBeneficiariosDB.h"
#include "core/cConexion.h"

#include <cstdio>

int main()
{
    Bench::Entorno entorno;
    cConexion &cn = gConexion();
    constexpr int kBeneficiarios = 50000;
    constexpr int kBusquedas = 10000;
    {
        Transaccion t(cn);
        for (int i = 0; i < kBeneficiarios; ++i)
            cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, Pais)"
                                      " VALUES (?, ?, ?, 'ES')"),
                       false,
                       {QStringLiteral("B%1").arg(i, 8, 10, QLatin1Char('0')), QStringLiteral("Beneficiario %1").arg(i),
                        QStringLiteral("Calle %1").arg(i)});
        t.Confirmar();
    }
    // Spread over the table; codes in lower case, as typed.
    QStringList codigos;
    for (int i = 0; i < kBusquedas; ++i)
        codigos << QStringLiteral("b%1").arg((i * 7919) % kBeneficiarios, 8, 10, QLatin1Char('0'));

    qint64 comprobacion = 0;
    CBeneficiariosDB db;
    double a = 0, b = 0;
    Bench::Alternar(
        5,
        [&] {
            for (const QString &c : codigos)
                comprobacion += db.ObtieneIdBeneficiario(c).toLongLong();
        },
        [&] {
            for (int i = 0; i < kBusquedas; ++i)
                comprobacion += cn.Escalar(QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios"
                                                          " WHERE IdBeneficiario = ?"),
                                           {(i * 7919) % kBeneficiarios + 1})
                                    .toLongLong();
        },
        a, b);
    if (comprobacion == 0) {
        std::fprintf(stderr, "lookups found nothing\n");
        return 1;
    }
    Bench::Informar("beneficiarios", "ObtieneIdBeneficiario", a, "key lookup", b);
    return 0;
}
