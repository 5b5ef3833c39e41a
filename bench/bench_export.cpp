// The whole export run over 100,000 active orders with every optional field (ordering
// account of entity 0999) against a bare prepared SELECT of the same rows and columns
// plus writing as many bytes into the same folder and syncing them to the disk.
#include "BenchComun.h"

#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"

#include <sqlcipher/sqlite3.h>

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <unistd.h>

namespace {

// Ten remittances of 10,000 orders make 100,000 orders spread over 2,000 beneficiaries.
constexpr int kRemesas = 10;
constexpr int kOrdenesPorRemesa = 10000;
constexpr int kBeneficiarios = 2000;

QString Relleno(const char *base, int largo, int n)
{
    // The result is always exactly largo characters, padded with X or cut: Relleno("ID ", 6, 7)
    // gives "ID 7XX".
    return (QString::fromLatin1(base) + QString::number(n)).leftJustified(largo, u'X', true);
}

QString Datos()
{
    cConexion &cn = gConexion();
    // A single transaction covers every insert of the data set, and it is committed at the end.
    Transaccion t(cn);
    cn.Execute(QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, TipoPersona, Nombre, Plaza, Numero, Localidad,"
                              " NombreRepresentante, DomicilioRepresentante, Importada, Sufijo)"
                              " VALUES ('B12345674', 'J', 'ACME SA', 'CALLE MAYOR', '12', 'MADRID',"
                              " 'JUAN PEREZ', 'CALLE MENOR 3', 0, '000')"));
    cn.Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes (IdOrdenante, Cuenta) VALUES ('B12345674',"
                              " '09990001121234567890')"));
    // This is the ordering account's id; main passes it to the export as IdCuenta.
    const QString idCuenta = QString::number(cn.UltimoId());
    for (int b = 1; b <= kBeneficiarios; ++b) {
        cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Provincia,"
                                  " Localidad, Telefono, Email, Identificacion, Pais, TipoPersona)"
                                  " VALUES (?, ?, ?, '28013', ?, ?, '612345678', ?, ?, 'ES', 'F')"),
                   false,
                   {QStringLiteral("X%1").arg(b, 8, 10, QLatin1Char('0')), Relleno("BENEFICIARIO ", 36, b),
                    Relleno("CALLE DEL BENEFICIARIO ", 60, b), Relleno("PROVINCIA ", 20, b),
                    Relleno("LOCALIDAD ", 31, b), Relleno("correo", 50, b) + QStringLiteral("@ejemplo.es"),
                    Relleno("ID ", 18, b)});
        // Each beneficiary's account is inserted right after it, and the orders later bind b as
        // both IdBeneficiario and IdCuenta, so the code expects the account ids to follow the
        // beneficiary ids.
        cn.Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais)"
                                  " VALUES (?, ?, NULL, '1', 'ES')"),
                   false, {b, QStringLiteral("ES91004915000512%1").arg(b, 8, 10, QLatin1Char('0'))});
    }
    QString lista;
    for (int r = 1; r <= kRemesas; ++r) {
        cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto, Referencia12, Referencia16)"
                                  " VALUES (?, '1', 'REF12', 'REFERENCIA16')"),
                   false, {QStringLiteral("Remesa %1").arg(r)});
        const qint64 id = cn.UltimoId();
        // Each id is followed by a tilde, for example "1~2~…~10~", which is the remittance list
        // the export receives.
        lista += QString::number(id) + u'~';
        for (int o = 0; o < kOrdenesPorRemesa; ++o) {
            // This is the same spread as the import baseline: r 1 and o 0 give beneficiary 2.
            const int b = 1 + (o * 7 + r) % kBeneficiarios;
            cn.Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Referencia12,"
                                      " Referencia16, Gastos, Observaciones, Estado)"
                                      " VALUES (?, ?, ?, ?, 'REF-A', 'FRA-2008-1', '1', ?, 1)"),
                       false, {id, b, b, 1000 + o, Relleno("OBSERVACIONES DE LA ORDEN ", 60, o)});
        }
    }
    t.Confirmar();
    // The result is "idCuenta|lista"; main splits it at the bar.
    return idCuenta + u'|' + lista;
}

// The export query's rows, every column read as text: what the database costs.
qint64 LeerFilas()
{
    // The SELECT lists 31 columns, the bound of the column loop below.
    static const char *sql =
        "SELECT O.Importe, B.CifBeneficiario, C.Cuenta, C.IdCuenta, C.Pais, O.Gastos, C.AbonoDirecto, O.FechaVto,"
        " B.Nombre, B.Plaza, B.CodPostal, B.Localidad, O.FechaTalon, O.Observaciones, O.Referencia12,"
        " O.Referencia16, B.Telefono, B.Email, C.Swift, B.Pais, O.IdOrden, O.IdRemesa, O.IdBeneficiario,"
        " O.Estado, B.Provincia, O.CodigoEstadistico, B.TipoPersona, O.ConceptoPagoExterior, B.Identificacion,"
        " O.IndicadorEstado, O.PaisMercancia"
        " FROM (Ordenes O LEFT JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario)"
        " LEFT JOIN Cuentas_Beneficiario C ON O.IdCuenta = C.IdCuenta"
        " WHERE O.IdRemesa = ? ORDER BY O.IdBeneficiario, B.Nombre, O.IdOrden";
    sqlite3_stmt *st = nullptr;
    // The statement is prepared once and rebound to remittance ids 1 to kRemesas, with a reset
    // between them.
    sqlite3_prepare_v2(Globals::gBaseDatos, sql, -1, &st, nullptr);
    qint64 bytes = 0;
    for (int r = 1; r <= kRemesas; ++r) {
        sqlite3_bind_int64(st, 1, r);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < 31; ++c)
                if (sqlite3_column_text(st, c))
                    bytes += sqlite3_column_bytes(st, c);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    // A QApplication must exist before the export window's widgets are created.
    QApplication app(argc, argv);
    Bench::Entorno entorno;
    const QString carpeta = entorno.Carpeta();
    QDir(carpeta).mkpath(QStringLiteral("Exp"));
    QDir(carpeta).mkpath(QStringLiteral("Hist"));
    const QStringList datos = Datos().split(u'|');
    // The export and history paths end with a slash and point into the Exp and Hist folders
    // created above.
    Globals::g.gstrRutaExportacion = carpeta + QStringLiteral("/Exp/");
    Globals::g.gstrRutaHistorico = carpeta + QStringLiteral("/Hist/");
    const Coleccion ordenante{{"NbOrdenante", "ACME SA"}, {"IdOrdenante", "B12345674"}, {"IdCuenta", datos[0]}};

    Bench::VentanaExportacion ventana;
    qint64 tamano = 0;
    bool completa = true;
    double a = 0, b = 0;
    // In each round the export runs first, so tamano always holds the size of the file that the
    // following baseline must match.
    Bench::Alternar(
        5,
        [&] {
            // Each run gets a fresh CExportImport over the same window.
            CExportImport e(&ventana);
            bool cambiar = false;
            const auto r = e.Exportacion_global(ordenante, datos[1], QStringLiteral("25/06/2008"), QStringLiteral("0"),
                                                QStringLiteral("Transferencias"), {}, cambiar,
                                                kRemesas * kOrdenesPorRemesa, {});
            tamano = QFile(e.FicheroExportacion()).size();
            // A run counts as complete only with a result, exactly 100,000 orders reported and a
            // non-empty file.
            if (!r || r->Item(QStringLiteral("Ordenes")).toLongLong() != kRemesas * kOrdenesPorRemesa ||
                tamano == 0) {
                std::fprintf(stderr, "export incomplete\n");
                completa = false;
            }
        },
        [&] {
            LeerFilas();
            QFile f(carpeta + QStringLiteral("/Exp/base.txt"));
            f.open(QIODevice::WriteOnly);
            // The file is written in 64 KiB blocks with the last one cut short: a tamano of
            // 150,000 writes 65,536, 65,536 and 18,928 bytes.
            const QByteArray bloque(1 << 16, 'x');
            for (qint64 escrito = 0; escrito < tamano; escrito += bloque.size())
                f.write(bloque.constData(), std::min<qint64>(bloque.size(), tamano - escrito));
            // The export syncs its files before it records them: so does the baseline.
            f.flush();
            ::fsync(f.handle());
            f.close();
        },
        a, b);
    // A run that did not write every order measured something else: no ratio.
    if (!completa)
        return 1;
    // The ratio is the export's best time over the baseline's.
    Bench::Informar("export", "export", a, "baseline", b);
    return 0;
}
