#pragma once
// What the files of the change share, and nobody else: temporary files and their names
// (Temporales.cpp), records and marks with their claims (Diario.cpp), and the evidence a
// finisher goes by with the names it gives (Evidencia.cpp). Cambio.cpp holds the object.
// Ficheros.cpp reads it too, for the whole-file writer and the failures a test forces.
#include "platform/Cambio.h"

#include <QDir>
#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

namespace CambioInterno {

using Diario::Nombre;
using Diario::Registro;

// ---- Temporary files (Temporales.cpp)

// ".~lirvane-" + six letters or digits: hidden, and no user names a file so.
inline const QString kPrefijo = QStringLiteral(".~lirvane-");
inline const QString kFinTemporal = QStringLiteral(".tmp");
inline const QString kFinRegistro = QStringLiteral(".diario");

// The names of temporary files, those of earlier versions included (see Temporales.cpp).
extern const QRegularExpression kPatronTemporal;

// The failure a test forces at step p (Ficheros::FijarAveria, in Ficheros.cpp), or 0.
int Averia(Ficheros::Paso p);
QByteArray Nativa(const QString &ruta);
// A descriptor to read ruta through, not followed, never blocking: -1 with errno.
int AbrirLectura(const QString &ruta);
// A free name of the pattern in dir ending in fin; a temporary file's carries its writer.
QString Libre(const QDir &dir, const QString &fin);
// The files this process holds locked, from their lock until their descriptor is closed:
// its own probes and clean-ups never open them, since a close of any descriptor of a file
// drops a POSIX lock on it.
void Retener(int fd);
// Closes a held file's descriptor, and its lock goes with it.
void Liberar(int fd);
// A writer whose change the user said was left: its bare temporary files are leftovers.
void Dejado(const Escritor::Autor &a);

// A temporary file of the whole-file writers' pattern, locked where the file system
// allows it through one descriptor that stays open until the file has its name or is
// dropped (a POSIX lock goes with the close of any descriptor of the file), and held by
// this process (Retener). Removed when it goes out of scope without a name.
struct Temporal {
    QString ruta;
    int fd = -1;
    bool escribiendo = false;
    Ficheros::Digestor digestor; // of the bytes written so far
    qint64 escritos = 0;         // how many bytes that digest covers
    int fallo = 0;               // a write that failed part-way: the digest no longer tells the bytes

    ~Temporal();

    // Removed, and no longer held.
    void Descartar();
    // Creates it in carpeta, locked where it can be, and held: 0 or the error number,
    // with no name kept that this call did not create.
    int Crear(const QString &carpeta, Ficheros::Para para);
    // The permissions of the regular file at de, when there is one.
    void CopiarPermisos(const QString &de) const;
    // Writes every byte, going on after a short write or an interrupted one; what was
    // written goes into its digest. After a failure every later write and the close fail
    // alike: part of the bytes are on the disk, and no digest says which.
    int Escribir(const QByteArray &datos);
    // The same bytes, already written to gemelo, which held the same bytes as this file
    // so far: they are not digested again, the digest is gemelo's.
    int EscribirComo(const QByteArray &datos, const Temporal &gemelo);
    // Syncs the bytes to the disk: the writing is over (a write error of a network folder
    // shows here), and the file holds exactly the bytes its digest covers (EIO otherwise).
    // The descriptor and its lock stay until the file takes its name.
    int Cerrar();
    // The digest of the bytes written through Escribir (see Ficheros::Digestor).
    QString Digesto() const { return digestor.Resultado(); }
    // Neither removed nor held any longer. The one descriptor goes only now.
    void Soltar();
};

// Removes from carpeta what killed writers left (see Ficheros::BorrarTemporalesPropios).
void BorrarSobrantes(const QString &carpeta);

// Gives the file temporal the name destino: replacing what has it with reemplazar,
// otherwise never (EEXIST); a name that is already that very file counts as given. The
// folder is not synced.
int Mover(const QString &temporal, const QString &destino, bool reemplazar);

// ---- Records and marks (Diario.cpp)

// Keys of the program's own in a record's data, apart from its writer's.
inline const QString kTipo = QStringLiteral("tipo");
inline const QString kMarca = QStringLiteral("marca");
inline const QString kClave = QStringLiteral("diario.marcas");
inline const QString kComun = QStringLiteral("diario.comun");
inline const QString kComunId = QStringLiteral("diario.comun.id"); // that folder's device and inode
// The folder a record or mark was written into, as its writer reached it: the same tree
// reached at another path (another mount point, a renamed parent) finds the change's
// other folders where they stand relative to it.
inline const QString kPropia = QStringLiteral("diario.propia");

// "device:inode" of the folder at ruta (followed); empty when there is none.
QString IdCarpeta(const QString &ruta);
// A folder as the kernel resolves it, absolute and clean where it is not there.
QString CarpetaCanonica(const QString &carpeta);
// The name of the account uid.
QString Propietario(uint uid);
// Lets go of a held record and its marks without removing them.
void Soltar(const Registro &r);
// Writes the record r into carpeta, synced before its name and its folder after: 0 with
// r naming it, held; with sobre, it takes the place of that record in one rename.
int EscribirUno(const QString &carpeta, Registro &r, const QString &sobre = {});
// Whether propia is the common folder, whose records may name files anywhere.
bool EsComun(const QString &propia);
// Every record file of a folder as the kernel resolves it that can be followed; the
// others go to ilegibles, when given.
QList<Registro> Leidos(const QString &propia, bool comun, QList<Diario::Ilegible> *ilegibles);
// Claims a record: 0 with r naming it anew, held; ENOENT when another process claimed it
// first.
int Reclamar(Registro &r);
// The record and then its marks go, and this process's hold on them.
void Quitar(const Registro &r);
// What the records that may name files of a folder name: their temporary files, or the
// names they are still to give there. False when a record there cannot be followed.
bool NombresAnotados(const QString &propia, QSet<QString> &r, bool temporales, const QStringList &excepto = {});
// The marks in the folder whose record is known to be gone.
QList<Registro> Huerfanas(const QString &propia);

// ---- Evidence, names and the drop (Evidencia.cpp)

// A folder as written in a record: absolute, clean, and with no link on its way.
bool CarpetaReal(const QString &carpeta);
// A folder of a record that is not there at all.
bool Ausente(const QString &carpeta);
// Whether carpeta is the change's folder, by what stands in it.
bool SuCarpeta(const Registro &r, const QString &carpeta);
// Whether the temporary file is the record's to move or remove: 0, ENOENT when it is
// gone, EINVAL or EPERM otherwise.
int DelRegistro(const Registro &r, const QString &temporal);
// Whether the file at ruta is another account's in a folder with the sticky bit, which
// this process may neither move nor replace there (it owns neither the file nor the
// folder, and is no administrator); the account in *cuenta.
bool Fijo(const QString &ruta, uint *cuenta = nullptr);
// Gives one file its name by the rule of n (dado: the name it took); the folder is not
// synced.
int Dar(const Nombre &n, QString &dado);
// Gives a claimed change its names, then syncs their folders; the record stays.
Diario::Fin Nombrar(const Registro &r);
// The folders of a change's files that are not found: not at their path, or not the
// change's there (no mark or file of it stands in them).
QStringList NoEncontradas(const Registro &r);
// Claims and drops a change; false when it cannot be claimed (another process claimed
// it first, or its record cannot take another name now): nothing is removed then.
// lejos: the folders whose temporary files could not be reached (see NoEncontradas),
// which stay where they are.
bool Deshacer(Registro r, QStringList *lejos = nullptr);

} // namespace CambioInterno
