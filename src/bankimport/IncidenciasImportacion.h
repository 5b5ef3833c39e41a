#pragma once
// The incidents of one import run (the bank file's, the beneficiaries-only, the
// sequential), as its window's box "txtIncidencias" and its error file take them. Every
// text goes to the error file as it comes, written in blocks, never held whole. The box
// takes the run's own texts (its opening and closing lines, a remittance stored or
// refused, the totals, the cancel), whatever the bound, and its first
// TopeIncidencias::kVentana incidents; those after are only counted, and one line after
// the last incident says how many were left out and where they all are. That line is
// written once the run is stored and the error file has its name, so that it names the
// file only when it stands. Below the bound the box and the file read as they always
// did: the file is what the box would hold at the end of the run.
#include "bankimport/FicheroErrores.h"
#include "core/TopeIncidencias.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class IncidenciasImportacion {
public:
    // Where an engine puts the line end of each line it appends: after it (the bank-file
    // engine) or before it (the sequential engine).
    enum class Saltos { Despues, Antes };

    // The box of ventana (none: no box and no error file) and the error file at
    // rutaErrores, begun at once.
    IncidenciasImportacion(QWidget *ventana, const QString &rutaErrores, Saltos saltos = Saltos::Despues);
    IncidenciasImportacion(const IncidenciasImportacion &) = delete;
    IncidenciasImportacion &operator=(const IncidenciasImportacion &) = delete;

    // The box's text becomes texto, and so does the error file's start.
    void Empezar(const QString &texto);
    // The error file starts with the text the box holds now.
    void EmpezarConCaja();
    // An incident: into the error file, and onto the box's end while the bound allows.
    void Incidencia(const QString &texto);
    // A text of the run itself (a heading, its closing line, a remittance stored, the
    // cancel): into both, always.
    void Texto(const QString &texto);
    // A text for the error file alone: the closing line, written there before the file
    // takes its name and onto the box after the line that counts what it left out.
    void AlFichero(const QString &texto);

    // Incidents left out of the box so far.
    qint64 Omitidas() const { return mMostradas.Omitidas(); }
    // The line that follows the run's last incident when some were left out of the box
    // (empty when none were), with rechazados ("2.000.000 líneas rechazadas") when not
    // empty. It names the error file while that is being written without a fault.
    QString LineaResto(const QString &rechazados) const;
    // The error file as that line names it: its path, or none.
    QString RutaNombrada() const;
    // The error file as a row stored with the run may name it: only one whose name the
    // run's record makes sure of (a file waiting without a record may never get it).
    QString RutaSegura() const;
    // After the run's last incident, once the run is stored and the error file was given
    // its name (or could not be): that line onto the box, when incidents were left out.
    // Once a run.
    void CerrarIncidencias(const QString &rechazados);
    // A run that stores nothing (rolled back): no error file (the one already named
    // goes too), and the box's line counting what was left out names none.
    void Anular(const QString &rechazados);
    // A text for the box alone.
    void Caja(const QString &texto) const;

    // Whether anything but blanks was given to the error file (also when it could not be
    // written): the sequential run writes its file only then.
    bool ConTexto() const { return mFichero.ConTexto(); }
    // Gives the error file its name. False, with the reason, when it could not be
    // written; an earlier file then stays as it was. *aviso as FicheroErrores::Flujo::Terminar.
    // With pendiente the run is yet to be committed: the file takes its name at
    // Confirmar, once it is, and Anular drops it.
    bool Guardar(QString *motivo, QString *aviso = nullptr, bool pendiente = false);
    // The run is stored: the pending error file takes its name (*aviso as Guardar's).
    // False, with the reason, when it could not be written after all.
    bool Confirmar(QString *motivo, QString *aviso);
    // No error file: what was written of it goes.
    void Descartar();

private:
    QPointer<QWidget> mVentana;
    QString mRuta;
    Saltos mSaltos;
    FicheroErrores::Flujo mFichero;
    TopeIncidencias::Contador mMostradas{TopeIncidencias::kVentana};
    bool mDescartado = false;
    bool mCerrada = false;
};
