#pragma once
// The error file that both import engines write beside the file they imported: the
// whole text of the run's incidents box, Windows-1252, CR LF line ends.
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QWidget;

namespace FicheroErrores {

// The imported file's path with the last three characters of its name replaced by "err"
// (lote.txt gives lote.err, abcd gives aerr). When that would be the imported file
// itself (its name ends in "err", in any case) ".err" is appended, so the error file
// never replaces the data.
QString Ruta(const QString &rutaImportado);

// An error file written as a run goes, so that a run of millions of incidents never
// holds them in memory: the text in blocks into a temporary file beside ruta, which
// takes its name only when Terminar finds everything written. The name must be free or a
// regular file of the user: a link (the file it points to is never written), a folder,
// a device or one of the program's own files (its database folder, backups, INI, filter,
// valid-accounts and settings files) is left alone. A failure at any step is kept and
// stops the writing; an earlier file of that name then stays as it was.
class Flujo {
public:
    Flujo() = default;
    // Confirms: a file Terminar named stays.
    ~Flujo();
    Flujo(const Flujo &) = delete;
    Flujo &operator=(const Flujo &) = delete;

    // Checks the name and creates the temporary file (a new one follows the user's umask,
    // an existing error file lends it its permissions); leftovers of killed writers in
    // that folder go first.
    // With pendiente (a run that will call Terminar with pendiente, before it opens its
    // transaction) the run's intention is committed now, so that its record can say so:
    // ErrorApp when it cannot be (the database busy past its wait, or a transaction open),
    // and the run refuses; with no database open the key is the run's own, and no database
    // settles it. Without it no record is written, and the file needs no database.
    void Abrir(const QString &ruta, bool pendiente = false);
    // Appends texto with its line ends (CR LF, CR or LF) made CR LF and the no-break
    // blanks made blanks, as the incidents box gives its text back.
    void Escribir(const QString &texto);
    // Whether anything but blanks was given to it (written or not).
    bool ConTexto() const { return mConTexto; }
    // Whether nothing has failed so far.
    bool Sano() const { return mMotivo.isEmpty(); }
    // Whether a pending file waits without its record: it may still fail to take its name
    // after the commit, and nothing names it after a stop.
    bool SinRegistro() const { return mSinRegistro != 0; }
    // Ends the text with one more CR LF and gives the file its name. False when it could
    // not be written, with the reason in Spanish in *motivo. True once it has its name;
    // when its folder could not be synced after that, *aviso says so in Spanish (the file
    // stands, but a power loss could lose it), and is left empty otherwise.
    // With pendiente the run is yet to be committed, in a transaction of the working
    // database: the file is whole on the disk, but takes its name only at Confirmar,
    // after the commit. A record of it is synced beside the database first (and marked
    // in the file's folder), and the run's key is written into its transaction, so that
    // after a stop the next start (CExportImport::TerminarInterrumpidas) names the file
    // of a stored run and drops that of a run that was not: the earlier file stands
    // until the run is stored. Where the record cannot be written or synced, the file
    // waits without one, and still takes its name at Confirmar: only a stop between the
    // commit and that name keeps the earlier file (the next clean-up removes the new one).
    bool Terminar(QString *motivo = nullptr, QString *aviso = nullptr, bool pendiente = false);
    // No error file: the temporary file and its record go; an earlier file stays.
    void Descartar();
    // The run is stored: the file Terminar left pending takes its name. *aviso as
    // Terminar's, and also names the folder where its record could not be written (left
    // as it is for a file Terminar named). A name that cannot be taken now is left to the
    // record, for the next start, and *aviso says so; without a record the file is not
    // written: false, with the reason in *motivo, and the earlier file stays.
    bool Confirmar(QString *motivo = nullptr, QString *aviso = nullptr);

    // The records of error files still to take their names (tipo); the next start names
    // the file of a record of the working database when its run's key is in
    // CambiosPendientes, and drops it when not.
    static const QString kTipoRegistro;

private:
    void Volcar();
    void Fallo(int error);
    QString SinVolcar(int error) const;
    QString TextoDescartado() const;
    bool DarNombre(QString *aviso);
    QString OtroNombre() const;
    // The stored run's file whose record another process claimed: named here, found again
    // by its key clave. What the user is told of it; empty when named and synced.
    QString TextoRetomada(const QString &clave);

    QString mRuta;
    QString mMotivo;
    // The file's change: its temporary file, and its record once Terminar left it pending.
    std::unique_ptr<Cambio> mCambio;
    QByteArray mBloque;
    bool mAbierto = false;
    bool mConTexto = false;
    // Terminar left the whole file for Confirmar to name, under its record and the run's
    // key stored (mGuardada); neither when the record could not be written, with its error
    // and folder.
    bool mPendiente = false;
    bool mGuardada = false;
    // The run's key: committed as its intention at Abrir, stored with the run, then gone.
    CambiosPendientes::Clave mIntencion;
    // The file stored with the key, by its name and bytes.
    CambiosPendientes::Pendiente mGuardado;
    int mSinRegistro = 0;
    QString mCarpetaSinRegistro;
};

// The whole error file at once: the text, every line end made CR LF and one more CR LF
// after it, as Flujo writes it. False when nothing was written, with the reason in
// Spanish in *motivo; an earlier file then stays as it was. *aviso as Flujo::Terminar.
bool Escribir(const QString &ruta, const QString &texto, QString *motivo = nullptr, QString *aviso = nullptr);

// Tells the user over ventana, with that title, that the error file at ruta could not be
// written and why.
void AvisarNoEscrito(const QString &ruta, const QString &motivo, QWidget *ventana, const QString &titulo);

// Tells the user over ventana, with that title, what aviso says: that the error file was
// written but its folder could not be synced. Nothing when aviso is empty.
void AvisarSinVolcar(const QString &aviso, QWidget *ventana, const QString &titulo);

} // namespace FicheroErrores
