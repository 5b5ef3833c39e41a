#pragma once
// The reader of the beneficiaries-only import: the bank file's payment records cut into
// beneficiaries as the full reader cuts them into orders, each beneficiary (with a
// transfer's or payroll payment's account) stored when the next one begins or a total
// record comes. One still open when the file ends is not stored (the file may be cut
// inside it) and is reported. Only the 04, 06, 08 and 09 records are looked at; the
// totals compare lines and payments, not amounts; their lines are the run's own up to
// their bound, as in the bank-file run. Incidents go to the run's box and error file, not
// to the import log. It works on the engine's public interface.
#include <QByteArray>
#include <QPointer>
#include <QString>

class CExportImport;
class LectorLineas;
class QProgressBar;
struct EstadoImportacion;

class LectorBeneficiarios {
public:
    explicit LectorBeneficiarios(CExportImport &motor);

    // Reads until the end of the file or until gblnContinuar is cleared (checked before
    // every line), yielding to the event loop once per line.
    void Leer(LectorLineas &fichero);

private:
    void Linea(const QByteArray &linea);
    void Detalle(int dato, const QByteArray &linea);
    // Whether the beneficiary in hand ends before record dato.
    bool Termina(int dato, const QByteArray &linea) const;
    void Campos(int dato, const QByteArray &linea);
    void Total(const QByteArray &linea, bool delFichero);
    // The file ended with a beneficiary in hand: dropped, and told.
    void SinTotales();
    // Ends the beneficiary in hand: stored when it has a key, its incidents written, the
    // buffer emptied; the list of its records forgotten unless a total record ends it.
    void Terminar(bool olvidarDatos);
    // The key at 17-28, taken always or only while the buffer has none; counted as
    // repeated when the run has met it before.
    void Clave(const QByteArray &linea, bool siempre);
    void Progreso(int valor);

    CExportImport &m;
    EstadoImportacion &mImp;
    // The data numbers of the beneficiary in hand ("010~011~").
    QString mDatosOrden;
    QPointer<QProgressBar> mBarra;
    int mProgreso = -1;
};
