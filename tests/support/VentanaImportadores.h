#pragma once
// A stand-in for the import windows, for running any importer without its own window:
// the controls every importer writes and reads (the incidents box, the progress bar, the
// counters, the remittance name, the run number of the log and the character filter).
// Shared by the tests and the benchmark programs, so it needs nothing of GoogleTest.
#include <QString>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

class VentanaImportadores : public QWidget {
public:
    // cajaReferencia: the incidents box of the reference imports; otherwise a plain box,
    // as the bank-file and sequential windows have.
    explicit VentanaImportadores(bool cajaReferencia = true);

    // The box's text: as appended to the reference imports' box, as shown by a plain one.
    QString Incidencias() const;
    // The box as lines (the box gives its line ends back as LF).
    QStringList Lineas() const;
    // An empty box of the same kind in place of the old one.
    void NuevaCaja();

private:
    bool mReferencia;
    QPlainTextEdit *mCaja = nullptr;
};
