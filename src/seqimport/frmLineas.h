#pragma once
// The line dialog of the template editor: a kind of line of the user's file, its
// description and the key value that identifies it at a start column and length, and an
// optional second key. Set intModo (1 adds, any other value changes the selected line)
// and load it over the editor, then show it modally: Aceptar hands the boxes to the
// editor, writes Descripción, Valor, Desde and Tamaño into its Datos frame and closes.
#include <QDialog>
#include <QPointer>

class frmCrearPlantilla;

class frmLineas : public QDialog {
    Q_OBJECT
public:
    explicit frmLineas(QWidget *padre = nullptr);

    int intModo = 1;
    // The load: Desde and Tamaño start with the editor's (its last grid selection).
    void Cargar(frmCrearPlantilla *editor);

private:
    void Aceptar();

    QPointer<frmCrearPlantilla> mEditor;
};
