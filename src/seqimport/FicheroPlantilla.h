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

// Saves a template and its options. The new template is written whole under a temporary
// name first; then the options replace the options file (through a temporary file and a
// rename), an existing template becomes the backup (an older backup goes) and the new
// one takes its name. ErrorApp 75 when a step fails; the steps before it stay done.
void Guardar(const QString &ruta, const QByteArray &plantilla, const QByteArray &opciones);

} // namespace FicheroPlantilla
