#pragma once
// Progress window of the reference-file imports: their incidents box and the
// character-filter controls of the imports.
#include <QDialog>

class QPlainTextEdit;

class frmImportando : public QDialog {
    Q_OBJECT
public:
    explicit frmImportando(QWidget *padre = nullptr);
    QPlainTextEdit *txtIncidencias() const { return mIncidencias; }
    void AnadirIncidencia(const QString &linea);

private:
    QPlainTextEdit *mIncidencias;
};
