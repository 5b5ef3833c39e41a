#pragma once
// The field dialog of the template editor: a field of a line, its description, the sample
// row it was marked on, its start column, length and type. The editor sets intModo (1
// adds, any other value changes the selected field), the hidden lblClaveLinea and lblLinea
// (key and name of the field's line) and, for a field it has just untied from its column,
// lblAsociado (the association reference); then it shows the dialog modally.
//
// Aceptar refuses a row other than the editor's, hands the field to the editor, writes
// Datos and, when the field was tied, ties it again to the column selected. Cancelar, Esc
// and the close box only tie such a field again.
#include <QDialog>
#include <QPointer>

class frmCrearPlantilla;

class frmCampo : public QDialog {
    Q_OBJECT
public:
    explicit frmCampo(QWidget *padre = nullptr);

    int intModo = 1;
    // The load: the type list, and Línea, Desde and Tamaño from the editor's Datos frame.
    void Cargar(frmCrearPlantilla *editor);
    // The eight field types, the first one shown.
    void RellenaCombo();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void Aceptar();
    void Cancelar();
    // Ties the field again when lblAsociado holds a reference.
    void AsociarDeNuevo();

    QPointer<frmCrearPlantilla> mEditor;
    bool mTerminado = false;
};
