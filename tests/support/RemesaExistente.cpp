/*
 * Seeds the test database with remittances that already exist before an import runs. Insertar adds
 * a bare Remesas row and returns its id from the connection. PagosConTodo builds on Insertar: it
 * adds one order, one import-log line and an archived file written to disk. It then records that
 * file's path as a history entry linked to the remittance.
 */
#include "support/RemesaExistente.h"

#include "core/cConexion.h"

#include <QFile>

#include <gtest/gtest.h>

namespace RemesaExistente {

qint64 Insertar(const QString &descripcion, const QString &tipo)
{
    gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto, Referencia12,"
                                       " Referencia16) VALUES (?, '2001-01-01', ?, 'VIEJA12', 'VIEJA16')"),
                        false, {descripcion, tipo});
    // Read straight after the INSERT, before any other statement runs, so that the id is this
    // remittance's.
    return gConexion().UltimoId();
}

ConTodo PagosConTodo(const QString &historico, qint64 importe)
{
    ConTodo r;
    r.id = Insertar(QStringLiteral("Pagos"), QStringLiteral("1"));
    gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, Importe, Estado) VALUES (?, ?, 1)"), false,
                        {r.id, importe});
    gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa,"
                                       " Descripcion) VALUES ('2008-06-01', 1, 0, ?, 'x')"),
                        false, {r.id});
    // The archived file lives in the folder the caller gives, and its full path is both the file
    // written and the Descripcion stored in Historicos.
    r.archivo = historico + QStringLiteral("/B12_01062008.txt");
    QFile f(r.archivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0356...\r\n");
    f.close();
    gConexion().Execute(QStringLiteral("INSERT INTO Historicos (FechaGeneracion, Descripcion) VALUES ('2008-06-01', ?)"),
                        false, {r.archivo});
    // UltimoId here gives the Historicos row just inserted; it is read before the link row is
    // written.
    gConexion().Execute(QStringLiteral("INSERT INTO Remesas_Historico (IdRemesa, IdHistorico) VALUES (?, ?)"), false,
                        {r.id, gConexion().UltimoId()});
    return r;
}

} // namespace RemesaExistente
