#pragma once
// Whole files written under a temporary name and renamed into place only once they are on
// the disk, temporary names that can never be a working file, a backup or another file of
// the user, and readers that take regular files only.
#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

namespace Ficheros {

// Temporary names come in two patterns, each with its own writers:
// - ruta + ".tmp-" + eight hex digits, beside the file it will become: the database's
//   compaction, backup copy and first placement, which hand the name to the database
//   engine or copy a whole file into it. Only names of this shape are ever removed as
//   that file's leftovers (the template save also removes those of earlier versions).
// - ".~lirvane-XXXXXX-<writer>.tmp" (hidden, X a letter or digit) in the final file's
//   folder: every whole-file writer (EscribirAtomico and Cambio). The name says its
//   writer (computer, boot, pid namespace, process and its start), who locks the file
//   where it can: a clean-up of any account or computer removes it only once that writer
//   is known to be gone (see Escritor::Juzgar).
QString RutaTemporal(const QString &ruta);
// Removes the temporary files of ruta left by an interrupted run.
void BorrarTemporalesDe(const QString &ruta);

// Whether a name is of the whole-file writers' pattern.
bool EsTemporalPropio(const QString &nombre);
// Removes from the folder the temporary files that killed runs left: names of that
// pattern whose writer is known to be gone and that no record names, never a link or any
// other file, nor a file of this process at work; marks whose record is known to be gone
// go first, with their files. Every one stays in a folder with a record that cannot be
// followed.
void BorrarTemporalesPropios(const QString &carpeta);

// Who will read a new file. An existing file keeps its permissions whatever this says.
enum class Para {
    Programa, // settings, INI files, the database and backups, tmp.opc: the owner only (0600)
    Personas, // report PDFs, error files, templates with their options and copy: as the umask says
};

// The steps of a write, for tests that force a failure where a full disk or a failing
// device would make it. (Locks are set apart, through Escritor::FijarFlock.) Borrar is a
// file of a change dropped by its undo or put-back: seen only, it never fails.
// CrearCarpeta is each folder that CrearCarpetaPrivada or CrearCarpetaComoSuPadre makes
// (a read-only disk, say). Quitar is the removal of a record that has marks in other
// folders: before the record goes, before each mark, and once all are gone, so that a test
// may stop it anywhere; seen only, it never fails.
enum class Paso { Crear, Escribir, Volcar, Cerrar, Renombrar, VolcarCarpeta, Borrar, CrearCarpeta, Quitar };
// While set, called before each step of every write (EscribirAtomico, Cambio); a
// non-zero result is the error number that step fails with. An empty function removes
// it.
void FijarAveria(std::function<int(Paso)> averia);

// Whether a new name is synced to the disk as soon as it is given.
enum class Carpeta { Volcar, SinVolcar };

// Syncs the folder, so that the names given in it survive a crash. 0 as well when the
// folder cannot be opened or its file system cannot sync a folder (EINVAL, EROFS);
// otherwise the system's error number: the names may not outlive a power loss.
int VolcarCarpeta(const QString &carpeta);

// Writes the whole file under a temporary name in its folder, makes sure every byte
// reached the disk (written, synced, closed), then renames it over ruta and syncs the
// folder. Any failure before the rename leaves an existing ruta byte-identical, removes
// the temporary file and returns false, with the system's error number in *error. A new
// file's permissions follow para; an existing one keeps its own. Leftover temporary
// files of killed writers in that folder are removed first. The rename replaces a link
// itself, never the file it points to.
bool EscribirAtomico(const QString &ruta, const QByteArray &datos, int *error = nullptr,
                     Para para = Para::Programa);

// A short Spanish description of a system error number, for messages: the full disk
// named as such.
QString DescripcionError(int error);
// "device:inode" of the file or folder at ruta, followed; empty when there is none.
QString DispositivoInodo(const QString &ruta);
// The digest by which the key of a stored run knows its files' bytes: "xxh3:" and the 32
// hex digits of their XXH3-128, taken as the bytes are written, never by reading a file
// back (it keeps up with the disk). Keys of earlier versions hold a bare SHA-256 in hex.
class Digestor {
public:
    Digestor();
    void Anadir(const char *datos, qsizetype n);
    // The digest of the bytes added so far; more may be added after.
    QString Resultado() const;

private:
    alignas(64) unsigned char mEstado[640]; // the library's state, kept out of this header
};
// The digest of the bytes of the regular file at ruta (not followed), of the kind of como
// (a Digestor's, or an earlier version's SHA-256); empty when it cannot be read whole.
QString DigestoDe(const QString &ruta, const QString &como);

// What the user is told when the folder of a file that took its name could not be synced:
// "No se pudo volcar al disco la carpeta <carpeta>: <motivo>. <queda>, pero un corte de
// luz podría perderlo.", queda saying which file stands with what.
QString TextoSinVolcar(const QString &carpeta, int error, const QString &queda);

// Whether a whole file may be written under that name: nothing of that name exists, or
// it is a regular file and not a symbolic link. Anything else (a link, a folder, a
// device, a pipe) must be left alone.
bool DestinoRegular(const QString &ruta);

// Opens ruta for reading only when it is a regular file (a link to one is followed); a
// device, pipe, folder or socket is refused without blocking or reading. False, with
// f closed, when it cannot.
bool AbrirRegular(QFile &f, const QString &ruta);
// The whole of a regular file, opened as AbrirRegular opens it. False when it cannot be
// opened or read, with the system's error number in *error (0 for a file that is not
// regular, EIO for a failed read).
bool LeerRegular(const QString &ruta, QByteArray &datos, int *error = nullptr);

// Creates the folder and its missing parents; the folders it creates are its owner's only
// (under root, in a folder of another account, that account's: DarDuenoDeCarpeta). False
// when it cannot, with the system's error number in *error (EEXIST when something other
// than a folder holds the name).
bool CrearCarpetaPrivada(const QString &ruta, int *error = nullptr);
// The same for a folder that other accounts may work in (the export's type folders):
// each folder it makes inside a folder that other accounts may write (its group may write,
// it has the setgid bit, or a default ACL) and that not everybody may write takes that
// folder's group and lets in whoever that folder shares it with (its owner, its group, its
// ACL's entries; its default ACL, where it has one), with its setgid and sticky bits, and
// never others; inside any other folder it is the owner's only, as CrearCarpetaPrivada
// makes it. The folder ruta, when it stands and is this account's, is given the same (it
// was made before its parent was shared, say) and gives others no right. Files made in it
// keep their own rules.
bool CrearCarpetaComoSuPadre(const QString &ruta, int *error = nullptr);
// Whether what CrearCarpetaComoSuPadre makes in carpeta is shared with other accounts.
bool Compartida(const QString &carpeta);
// Under root (sudo keeping the user's HOME), what the program makes in a folder of another
// account would be root's, and closed to that account: a file or folder that root owns
// there takes the folder's owner and group. Nothing changes for any other process, in a
// folder of root's, or for a link or a file with a second name.
void DarDuenoDeCarpeta(const QString &ruta);
// Makes a file readable and writable by its owner only.
bool HacerPrivado(const QString &fichero);

} // namespace Ficheros
