// The whole bank-file import of 100,000 national transfers (ten remittances, 2,000
// beneficiaries) into an empty encrypted database, against reading the file's lines plus
// a bare prepared insert of as many order rows in one transaction into another empty one.
// The file is the one the program's own export writes for those payments. One run of
// each: an import into an empty database cannot be repeated on the same one.
#include "BenchComun.h"
#include "support/VentanaImportadores.h"

#include "core/Globals.h"
#include "core/Validaciones.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kGrupos = 10;
constexpr int kOrdenesPorGrupo = 10000;
constexpr int kBeneficiarios = 2000;

// The payments to import, stored as a clerk would have entered them: one ordering party,
// kBeneficiarios beneficiaries with national accounts, kGrupos national-transfer
// remittances of kOrdenesPorGrupo active orders. Returns the export's ordering account and
// remittance list.
Coleccion Remesas(QString &lista)
{
    cConexion &cn = gConexion();
    Transaccion t(cn);
    cn.Execute(QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, TipoPersona, Nombre, Plaza, Numero, Localidad,"
                              " Importada, Sufijo)"
                              " VALUES ('B12345674', 'J', 'ACME SA', 'CALLE MAYOR', '12', 'MADRID', 0, '000')"));
    cn.Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes (IdOrdenante, Cuenta) VALUES ('B12345674', ?)"), false,
               {QStringLiteral("09990001711230000001")});
    const qint64 idCuenta = cn.UltimoId();
    for (int b = 1; b <= kBeneficiarios; ++b) {
        cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Localidad, Pais,"
                                  " TipoPersona) VALUES (?, ?, ?, '28013', ?, 'ES', 'F')"),
                   false,
                   {QStringLiteral("X%1").arg(b, 8, 10, QLatin1Char('0')), QStringLiteral("BENEFICIARIO %1").arg(b),
                    QStringLiteral("CALLE DEL BENEFICIARIO %1").arg(b), QStringLiteral("LOCALIDAD %1").arg(b)});
        const QString numero = QStringLiteral("%1").arg(b, 10, 10, QLatin1Char('0'));
        const QString ccc =
            QStringLiteral("21000001") + Globals::strCalcularDC(QStringLiteral("21000001"), numero) + numero;
        cn.Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, AbonoDirecto, Pais)"
                                  " VALUES (?, ?, '1', 'ES')"),
                   false, {b, Globals::strIBAN(ccc, -1) + ccc});
    }
    for (int g = 1; g <= kGrupos; ++g) {
        cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto, Referencia12, Referencia16)"
                                  " VALUES (?, '1', 'REF12', 'REFERENCIA16')"),
                   false, {QStringLiteral("Lote %1").arg(g)});
        const qint64 id = cn.UltimoId();
        lista += QString::number(id) + u'~';
        for (int o = 0; o < kOrdenesPorGrupo; ++o) {
            const int b = 1 + (o * 7 + g) % kBeneficiarios;
            cn.Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Gastos,"
                                      " Observaciones, Estado) VALUES (?, ?, ?, ?, '1', ?, 1)"),
                       false, {id, b, b, 1000 + o, QStringLiteral("FACTURA %1").arg(o)});
        }
    }
    t.Confirmar();
    return Coleccion{{"NbOrdenante", "ACME SA"}, {"IdOrdenante", "B12345674"}, {"IdCuenta", QString::number(idCuenta)}};
}

// The bank file of those payments, written by the program's own export: a valid file,
// whose import must store every order with no incident. Empty if the export failed.
QByteArray Fichero()
{
    Bench::Entorno entorno;
    const QString carpeta = entorno.Carpeta();
    QDir(carpeta).mkpath(QStringLiteral("Exp"));
    QDir(carpeta).mkpath(QStringLiteral("Hist"));
    Globals::g.gstrRutaExportacion = carpeta + QStringLiteral("/Exp/");
    Globals::g.gstrRutaHistorico = carpeta + QStringLiteral("/Hist/");
    QString lista;
    const Coleccion ordenante = Remesas(lista);
    Bench::VentanaExportacion ventana;
    CExportImport e(&ventana);
    bool cambiar = false;
    const auto r = e.Exportacion_global(ordenante, lista, QStringLiteral("25/06/2008"), QStringLiteral("0"),
                                        QStringLiteral("Transferencias"), {}, cambiar,
                                        long(kGrupos) * kOrdenesPorGrupo, {});
    if (!r || r->Item(QStringLiteral("Ordenes")).toLongLong() != qint64(kGrupos) * kOrdenesPorGrupo) {
        std::fprintf(stderr, "export incomplete\n");
        return {};
    }
    QFile f(e.FicheroExportacion());
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "export file unreadable\n");
        return {};
    }
    return f.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QByteArray fichero = Fichero();
    if (fichero.isEmpty())
        return 1;
    double importacion = 0;
    double base = 0;
    bool completa = true;
    {
        Bench::Entorno entorno;
        const QString ruta = entorno.Carpeta() + QStringLiteral("/lote.txt");
        Bench::EscribirFichero(ruta, fichero);
        base = Bench::Medir(
            [&] { completa = Bench::BaseImportacion(ruta, kGrupos, kOrdenesPorGrupo, kBeneficiarios); });
    }
    if (!completa)
        return 1;
    {
        Bench::Entorno entorno;
        const QString ruta = entorno.Carpeta() + QStringLiteral("/lote.txt");
        Bench::EscribirFichero(ruta, fichero);
        Bench::EscribirFichero(entorno.Carpeta() + QStringLiteral("/cuentas.ini"), "[Cuentas]\r\nCuenta=123\r\n");
        Globals::g.gstrFicheroCuentasValidas = entorno.Carpeta() + QStringLiteral("/cuentas.ini");
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
        gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                           " VALUES ('ana', 'ana', '0011111111111111', -1)"));
        Globals::g.glngIdUsuario = long(gConexion().UltimoId());
        VentanaImportadores ventana(false);
        importacion = Bench::Medir([&] {
            CExportImport motor(&ventana);
            motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
        });
        // A valid file: every order stored, and no line but the run's banners and the new
        // remittances'.
        const qint64 ordenes = gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Ordenes")).toLongLong();
        if (ordenes != qint64(kGrupos) * kOrdenesPorGrupo) {
            std::fprintf(stderr, "import incomplete: %lld orders\n", static_cast<long long>(ordenes));
            completa = false;
        }
        for (const QString &l : ventana.Lineas())
            if (!l.isEmpty() && !l.startsWith(QStringLiteral("Se ha creado la remesa ")) &&
                !l.startsWith(QStringLiteral("** "))) {
                std::fprintf(stderr, "import incident: %s\n", qUtf8Printable(l));
                completa = false;
            }
    }
    // A run that did not store the whole file measured something else: no ratio.
    if (!completa)
        return 1;
    Bench::Informar("import", "import", importacion, "baseline", base);
    return 0;
}
