// The main window's order grid: Carga_Spr_ordenes over one remittance of 50,000 orders
// (query, grid fill with pictures, sort, totals, commands), against the bare way to the
// same picture: the same rows read with a plain cursor and a bare QTableWidget filled with
// the same texts, in the same run. Going to the last row and a header sort are measured
// beside their bare counterparts.
#include "BenchComun.h"

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/frmKesmo.h"
#include "platform/vaSpread.h"

#include <QApplication>
#include <QLocale>
#include <QTableWidget>

#include <cstdio>

namespace {

// Times the main window's order grid against a bare QTableWidget over the same 50,000 orders.
// CrearRemesa stores one remittance with its user and beneficiaries. main then opens the main
// window, clicks that remittance's tree node, and checks that the grid holds every row before any
// timing starts. Three Bench::Alternar pairs compare reloading, jumping to the last row and
// sorting one column, each against its bare counterpart on the table that llenar fills. The six
// times are printed on one line together with the load ratio.
constexpr int kOrdenes = 50000;

qint64 CrearRemesa()
{
    cConexion &cn = gConexion();
    // All the inserts below run inside this transaction and are committed only by Confirmar at the
    // end.
    Transaccion t(cn);
    cn.Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo) VALUES ('b', 'B', ?, -1)"),
               false, {QStringLiteral("0011111111111111")});
    // The new user's id becomes the current user before the window opens.
    Globals::g.glngIdUsuario = long(cn.UltimoId());
    cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto) VALUES ('Grande', "
                              "'2026-03-02', '1')"));
    const qint64 remesa = cn.UltimoId();
    // 1,000 beneficiaries with an account each; the orders go round them.
    QList<std::pair<qint64, qint64>> beneficiarios;
    for (int b = 0; b < 1000; ++b) {
        cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza) VALUES (?, ?, ?)"), false,
                   {QStringLiteral("B%1").arg(b, 8, 10, QLatin1Char('0')), QStringLiteral("BENEFICIARIO %1").arg(b),
                    QStringLiteral("CALLE %1").arg(b)});
        const qint64 id = cn.UltimoId();
        cn.Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Pais) VALUES (?, ?, 'ES')"),
                   false, {id, QStringLiteral("ES91210004184502%1").arg(b, 8, 10, QLatin1Char('0'))});
        // Each pair keeps the beneficiary id and the account id, which UltimoId returns right
        // after the account insert.
        beneficiarios << std::pair{id, cn.UltimoId()};
    }
    for (int i = 0; i < kOrdenes; ++i) {
        // Order i goes to beneficiary i mod 1000, so each beneficiary gets 50 orders. The amount
        // is 100 plus i·7919 mod 1,000,000 cents, e.g. 8,019 for i = 1, and Estado cycles through
        // 1, 2, 3.
        const auto &[ben, cuenta] = beneficiarios[i % beneficiarios.size()];
        cn.Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, Importe, Estado)"
                                  " VALUES (?, ?, ?, ?, ?)"),
                   false, {remesa, ben, cuenta, qint64(100 + (i * 7919) % 1000000), 1 + i % 3});
    }
    t.Confirmar();
    return remesa;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    Bench::Entorno entorno;
    const qint64 remesa = CrearRemesa();

    auto *principal = Ventanas::Obtener<frmKesmo>();
    principal->resize(1200, 800);
    principal->Cargar();
    principal->show();
    // Lets the window lay out and paint before the node click fills the grid.
    QCoreApplication::processEvents();
    principal->tvwDatos_NodeClick(
        NodosArbol::NodoDeClave(principal->tvwDatos(), NodosArbol::ClaveRemesa(QStringLiteral("NT"), remesa)));
    vaSpread *grid = principal->sprGrid(1);
    // A grid short of rows would time a smaller load, so the run stops with an error instead.
    if (grid->MaxRows() != kOrdenes) {
        std::fprintf(stderr, "order grid incomplete: %d rows\n", grid->MaxRows());
        return 1;
    }

    // The bare way to the same picture: the orders read with a plain cursor and their
    // texts, formatted as the grid shows them, written into a bare table of the same
    // size in the same place.
    QTableWidget desnuda(0, 7);
    desnuda.resize(grid->size());
    desnuda.show();
    const auto llenar = [&] {
        // Painting is held off while items are added and turned back on at the end.
        desnuda.setUpdatesEnabled(false);
        // Emptying the table first drops the previous round's items, so each round builds all
        // 350,000 cells anew.
        desnuda.setRowCount(0);
        desnuda.setRowCount(kOrdenes);
        Recordset rs;
        gConexion().openrecordset(
            rs,
            QStringLiteral("SELECT O.Estado, B.Nombre, B.Plaza, C.Cuenta, O.Importe, O.FechaVto, O.IdOrden"
                           " FROM (Ordenes O LEFT JOIN Beneficiarios B ON O.IdBeneficiario = B.IdBeneficiario)"
                           " LEFT JOIN Cuentas_Beneficiario C ON O.IdCuenta = C.IdCuenta"
                           " WHERE O.IdRemesa = ? ORDER BY O.IdOrden"),
            {remesa});
        const QLocale locale;
        for (int r = 0; !rs->Eof(); rs->MoveNext(), ++r) {
            QString cuenta = rs->Field(3).toString();
            // Groups the account in fours, starting at the end of its last full group. A
            // 24-character account gets dots at 20, 16, 12, 8 and 4, inserted from the right so
            // the earlier positions stay valid; the i < size test skips an insert at the very end.
            for (qsizetype i = cuenta.size() - cuenta.size() % 4; i > 0; i -= 4)
                if (i < cuenta.size())
                    cuenta.insert(i, u'·');
            // Amounts are stored in cents and shown with two decimals in the default locale, e.g.
            // 8019 becomes 80.19 with the locale's separators.
            const QString textos[] = {rs->Field(0).toString(), rs->Field(1).toString(), rs->Field(2).toString(), cuenta,
                                      locale.toString(rs->Field(4).toLongLong() / 100.0, 'f', 2),
                                      rs->Field(5).toString(), rs->Field(6).toString()};
            for (int c = 0; c < 7; ++c)
                desnuda.setItem(r, c, new QTableWidgetItem(textos[c]));
        }
        desnuda.setUpdatesEnabled(true);
    };

    double carga = 0, base = 0;
    // Each Alternar call runs the grid work and its bare counterpart five times and leaves their
    // times in the two variables after them, which the final printf reports in milliseconds.
    Bench::Alternar(
        5,
        [&] {
            principal->Carga_Spr_ordenes();
            QCoreApplication::processEvents();
        },
        [&] {
            llenar();
            QCoreApplication::processEvents();
        },
        carga, base);
    // Reloading must still leave every order in the grid, otherwise the load time is not
    // comparable.
    if (grid->MaxRows() != kOrdenes) {
        std::fprintf(stderr, "order grid incomplete after reloading: %d rows\n", grid->MaxRows());
        return 1;
    }

    double ultima = 0, ultimaBase = 0;
    Bench::Alternar(
        5,
        [&] {
            // Starting from the first row makes every round travel the full height. Grid cells are
            // given column first and counted from 1, while the table takes the row first and
            // counts from 0, so both sides use the same column.
            grid->SetActiveCell(2, 1);
            grid->SetActiveCell(2, kOrdenes);
            grid->ShowCell(2, kOrdenes);
            QCoreApplication::processEvents();
        },
        [&] {
            desnuda.setCurrentCell(0, 1);
            desnuda.setCurrentCell(kOrdenes - 1, 1);
            desnuda.scrollToItem(desnuda.item(kOrdenes - 1, 1));
            QCoreApplication::processEvents();
        },
        ultima, ultimaBase);

    double orden = 0, ordenBase = 0;
    Bench::Alternar(
        5,
        [&] {
            // Both sides sort the same column: the grid's column 2 is the table's column 1.
            Globals::OrdenarSpread(grid, 2, false);
            QCoreApplication::processEvents();
        },
        [&] {
            desnuda.sortItems(1);
            QCoreApplication::processEvents();
        },
        orden, ordenBase);

    // With a zero baseline the ratio is printed as 0 rather than dividing by zero.
    std::printf("bench order-grid: ratio %.2f (grid %.1f ms, bare %.1f ms; last row %.1f ms, bare %.1f ms;"
                " header sort %.1f ms, bare %.1f ms)\n",
                base > 0 ? carga / base : 0.0, carga, base, ultima, ultimaBase, orden, ordenBase);
    std::fflush(stdout);
    // Unloads the main window before the application object goes out of scope.
    Ventanas::Descargar<frmKesmo>();
    return 0;
}
