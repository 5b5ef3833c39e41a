#pragma once
// Rules of the export window that need no window: which operation types a user's
// permission string offers and which remittance product types each lists, the
// remittance lists handed to the checks and the run, the counts shown after a run, the
// process date handed to the run and the bank's upload address.
#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace ReglasExportacion {

enum class TipoOperacion { Transferencias, Nominas, Cheques, Pagares };

struct DatosTipo {
    const char *opcion;  // the option button's name
    QString producto;    // product word of the permission string ("Nóminas")
    QString carpeta;     // sub-folder of the export and history folders ("Nominas")
    QString codigoEnvio; // which upload page: "T", "N" or "C"
};
const DatosTipo &Datos(TipoOperacion tipo);

// The type is offered when its product is granted and at least one of its kinds is
// switched on (Transferencias any of its three; the others their national kind).
bool blnTipoHabilitado(const QString &permisos, TipoOperacion tipo);
// The type selected at opening: the first offered of Transferencias, Nóminas, Cheques;
// Pagarés when none of them is, offered or not.
TipoOperacion TipoInicial(const QString &permisos);
// Product types ("1" to "8") the type lists, in order: none when the product is not
// granted; otherwise those whose kind switch is on. The three cheque types all hang on
// the national cheque switch.
QStringList TiposProductoListados(const QString &permisos, TipoOperacion tipo);
// The administrator's grant of a remittance's product type; false for any other text.
bool blnProductoConcedido(const QString &permisos, const QString &tipoProducto);

// A selected row of the remittance grid: its kind (column 1) and IdRemesa (column 4).
struct FilaRemesa {
    QString ambito;
    QString idRemesa;
};
// Each id followed by "~", in row order: every row, and the national rows alone.
struct ListasRemesas {
    QString todas;
    QString nacionales;
};
ListasRemesas ConstruirListas(const QList<FilaRemesa> &filas);

// The counts of a run as the result boxes show them: orders "###,###" (0 shows "") and
// the amount in cents "###,###.00" (0,50 shows ",50").
QString strFormatoOrdenes(qint64 ordenes, const QLocale &locale = QLocale());
QString strFormatoImporte(qint64 centimos, const QLocale &locale = QLocale());

// The process date as the run reads it: the user's date format, four-digit year.
QString strFechaProceso(const QDate &fecha);

// The configured upload address of a send code ("T", "N", "C"); "" for any other code.
QString strDireccionEnvio(const QString &codigo);
// The address, "&ruta=" and the path percent-encoded; "" when the address is blank or
// is not an http or https address (nothing else is ever opened).
QString strPaginaEnvio(const QString &direccion, const QString &ruta);

} // namespace ReglasExportacion
