#pragma once
// The template file as the editor writes and reads it (the engine reads it through
// PlantillaSecuencial), and the names of the files that stand beside it: its options
// ".opc" and the backup ".bak" of the template it replaced.
//
//   [LINEAS]
//   Detalle=02,1,2@T,40,1#/Linea<0>2(0\      a line node's key, "/", role and counts, "\"
//   [CAMPOS]
//   [Detalle]                                 a header per line, by its description
//   Importe=41,12,NUMERICO,[3-Ordenes].Importe   a field key after its first "/"
//
// Windows-1252 text, every line ended by CR LF.
#include "seqimport/TablaLineas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace FicheroPlantilla {

// A chosen name that does not end in ".sec" (in any case) gets ".sec".
QString NombreElegido(const QString &ruta);
// The options and backup files of a template: its final ".sec" (in any case) replaced by
// ".opc" and ".bak", or those appended to a name without it. Never the template itself.
QString RutaOpciones(const QString &plantilla);
QString RutaCopia(const QString &plantilla);

// GetTipoLinea: the role part of a line entry (between its first "/" and its first "\"),
// taken out of the entry with both separators. An entry without "/" gives "" and stays.
QString GetTipoLinea(QString &strLinea);

// A line entry read back: the line node's key (the entry less its role part), its
// description and the line table's row it fills.
struct EntradaLinea {
    QString clave;
    QString descripcion;
    TablaLineas::Fila fila;
};
// ErrorApp 5 for an entry without "/", without "\" after it, a role part without "<",
// ">" and "(" in this order, or a key without "=".
EntradaLinea LeerEntradaLinea(const QString &linea);

// One line of the template as the tree holds it: its node key, its role part and the
// entries of its fields in node order.
struct LineaEscrita {
    QString clave;
    QString parteRol;
    QStringList campos;
};
// RellenarFichero: both sections. A line's header names the description of its key; two
// lines of one description written one after the other share a header.
QByteArray Contenido(const QList<LineaEscrita> &lineas);

// What the user is told when a file of templates or options cannot be written:
// "No se pudo escribir el fichero <ruta>: <motivo>.".
QString TextoNoEscrito(const QString &ruta, const QString &motivo);
// Writes an options file whole (the working copy "tmp.opc" too; its owner's only when
// new), making its folder when it is missing: "" when written, otherwise that text, the
// full disk named as such. The old file keeps its bytes when the writing fails.
QString EscribirOpciones(const QString &ruta, const QByteArray &datos);

// Reading a file whole: ErrorApp 53 naming a file that is not there, 75 naming one that
// cannot be read and why (a folder, a device, no permission).
QByteArray LeerEntero(const QString &ruta);

// The error of a line of the template file that cannot be read, worded as the import
// engine words it, with the template's path: "La línea 4 de la plantilla /d/p.sec no es
// una definición de línea válida: Pie=99,1,2". The line is shown short and without
// control characters.
[[noreturn]] void ErrorDeLinea(long numero, const QString &motivo, int numLinea, const QString &ruta,
                               const QString &linea);
inline const QString kDefinicionNoValida = QStringLiteral("no es una definición de línea válida");

// ErrorApp 75 naming the first of the template, its options and (over an existing
// template) its backup that may not be written: a symbolic link, anything but a regular
// file, or a file of the program's own. Nothing is written then.
void ComprobarDestinos(const QString &ruta);

// Saves a template and its options. The new options, the backup (a copy of the template
// it replaces) and the new template are first written whole and synced under temporary
// names, and a record of the names they are to take is synced beside them; then the
// backup takes its name, and the options and the template take theirs in two renames
// one right after the other. So the old or the new template stands under its name at
// every moment, and a stop between those last two renames is finished by the next use
// of the template (TerminarGuardados). New files follow the user's umask (a new backup
// takes the old template's permissions); existing ones keep theirs. ErrorApp 75 naming
// the file and the reason (the full disk named as such) when a name may not be written
// or a step fails: the files already replaced then get their old content back, and the
// error also names every one that could not go back, and the options that no longer
// match their template. The folder is synced once, after the last rename; when that
// sync fails the new files stay and ErrorApp 75 names the folder, the reason and that a
// power loss could undo them. Saves of one template exclude each other: a save whose
// record finds another save of the same template drops its record before any rename,
// waits for that save as a use does and starts again from the files it left, after a
// short pause of random length, so that two saves that found each other do not start
// again together. The wait is bounded as TerminarGuardados's; one given up says that the
// changes were not saved.
void Guardar(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones);

// Finishes the saves of this template that a stop left between their renames, so that a
// template is never read beside options of another save. A save does it first, and so
// does LeerPar. A save of it that another process is making is waited for,
// kEsperaGuardado at most; in a program with windows the wait keeps them painted and,
// after a moment, shows a dialog that names the template and lets the user stop waiting.
// ErrorApp 75 naming the template when a save cannot be finished now (and the files it
// names), the wait runs out or the user stops it: the pair is then not to be used. Saves
// of other templates are left to them.
void TerminarGuardados(const QString &ruta);
inline constexpr std::chrono::milliseconds kEsperaGuardado{5000};
// For tests: another bound of that wait.
void FijarEsperaGuardado(std::chrono::milliseconds espera);

// One file of a pair as it was read: its bytes, or why there are none.
struct Leido {
    enum class Estado {
        Leido,
        NoExiste,  // nothing of that name (a broken link included)
        NoRegular, // a folder, a pipe, a device
        Fallido,   // a regular file that could not be opened or read: error
    };
    Estado estado = Estado::NoExiste;
    int error = 0;
    QByteArray datos;
    bool Hay() const { return estado == Estado::Leido; }
};
// Its bytes; ErrorApp 53 or 75 naming ruta, as LeerEntero raises them, when it was not read.
QByteArray Exigir(const Leido &leido, const QString &ruta);

// A template and its options read as one pair: both of the same save.
struct Par {
    Leido plantilla;
    Leido opciones;
};
// Reads the template and the options file (RutaOpciones of it unless another is given)
// as one pair: the saves of the template are finished or waited for as TerminarGuardados
// does, and the reading starts again when a save of it was under way or either file was
// replaced or written (device, inode, type and permissions, size or modification time)
// while they were read. Files that are
// not there or cannot be read are said in the pair, not raised. ErrorApp 75 as
// TerminarGuardados; the same bound holds for the whole reading.
Par LeerPar(const QString &ruta);
Par LeerPar(const QString &ruta, const QString &opciones);
// For tests: called after each file of a pair is read, with its path.
void FijarTrasLeer(std::function<void(const QString &ruta)> trasLeer);

} // namespace FicheroPlantilla
