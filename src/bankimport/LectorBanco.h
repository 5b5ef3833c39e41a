#pragma once
// The bank-file record reader: every line of the open file in turn, recognised by its
// record code and data number, checked for length and order, read into the engine's
// buffers, with the totals of every operation group and of the file checked in cents;
// every order that ends is handed to the engine's group saver. After the last line (or a
// cancel) it performs the run's closing steps. It works on the engine's public interface
// and keeps only what one reading needs.
#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QtGlobal>

class CExportImport;
class LectorLineas;
class QProgressBar;
struct EstadoImportacion;

class LectorBanco {
public:
    LectorBanco(CExportImport &motor, const QString &strRemesa);

    // Reads until the end of the file or until gblnContinuar is cleared (checked before
    // every line), yielding to the event loop once per line; then the closing steps.
    void Leer(LectorLineas &fichero);

private:
    void Linea(const QByteArray &linea);
    // Records 03, 04, 08 and 09.
    void CabeceraOrdenante(int dato, const QByteArray &linea);
    void CabeceraOperacion(const QByteArray &linea);
    void Total(const QByteArray &linea, bool delFichero);
    // Records 06 (LectorBancoDetalle.cpp).
    void Detalle(int dato, const QByteArray &linea);
    void Primero(int dato, const QByteArray &linea);
    void Siguiente(int dato, const QByteArray &linea);
    void Campos(int dato, const QByteArray &linea, bool permiso);
    void ClaveBeneficiario(const QByteArray &linea);
    // The amount of 010, 034 and 044 into the group's sum, and into the order with
    // permission.
    void Importe(int dato, const QByteArray &linea, bool permiso);
    bool TipoEn(const char *tipos) const;

    // Error 35 (after 31 for a first record) unless the record follows the last one.
    bool Sigue(int dato) const;
    // The order in hand to the group saver; the list of its records starts again.
    void Entregar();
    // An error code written at once, with what else is pending.
    void Escribir(int codigo);
    void Pendientes();
    void Cierre();
    void Progreso(int valor);

    CExportImport &m;
    EstadoImportacion &mImp;
    const QString mRemesa;

    // What the sequence rules last recorded (RegistrosBanco::kNinguno, a data number,
    // k04, k08 or k09), the data numbers of the order in hand ("010~011~"), and its
    // product type.
    int mUltimo;
    QString mDatosOrden;
    QString mTipo;
    // The amounts of the open operation group and of the closed ones, in cents.
    qint64 mSumaGrupo = 0;
    qint64 mSumaTotal = 0;

    QPointer<QProgressBar> mBarra;
    int mProgreso = -1;
};
