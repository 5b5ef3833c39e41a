#pragma once
// A remittance already stored before an import runs into it, shared by the tests of both
// import engines: the question when one of that name and product exists, and what each
// answer does to its orders, log lines and archived files.
#include <QString>

namespace RemesaExistente {

// Inserts a remittance of that name and product, issued on 2001-01-01 with the references
// "VIEJA12" and "VIEJA16"; its IdRemesa.
qint64 Insertar(const QString &descripcion, const QString &tipo);

// The national transfer remittance "Pagos" with what an overwrite must take with it: one
// active order of `importe` cents, one import-log line and one archived file (written in
// the folder `historico`) with its history entry.
struct ConTodo {
    qint64 id = 0;
    QString archivo;
};
ConTodo PagosConTodo(const QString &historico, qint64 importe);

} // namespace RemesaExistente
