#pragma once
// The options dialog of the template editor: the 25 codes with which the user's file
// writes its decimal separator, charges, product types, concepts, signs, direct credit
// and goods indicator. It shows the working copy "tmp.opc" when it opens and writes it,
// after its checks and the user's Yes, on Aceptar; Cancelar, Esc and the close box write
// nothing. Each opening starts afresh from the working copy.
#include "seqimport/OpcionesPlantilla.h"

#include <QDialog>

class QComboBox;

class frmOpcImport : public QDialog {
    Q_OBJECT
public:
    explicit frmOpcImport(QWidget *padre = nullptr);

    // Shows the dialog modally from its single instance, which is unloaded on closing.
    static void Mostrar();

    // The key and value parts of an options line (the engine's split).
    static QString getCampo(const QString &strLineaOpciones) { return OpcionesPlantilla::getCampo(strLineaOpciones); }
    static QString getValor(const QString &strLineaOpciones) { return OpcionesPlantilla::getValor(strLineaOpciones); }

    // ".", "," and one blank, in this order.
    void CargarSeparadores();
    // Fills the boxes from "tmp.opc" by key (later lines win); nothing when it is missing.
    // One that cannot be read: its error in a message box, the boxes left empty.
    void LeerOpciones();
    // Runs the checks and writes the 25 lines to vntFichero, through a temporary file and
    // a rename; false (its message shown, the focus on the box named) when a check fails
    // or the file cannot be written.
    bool blnGrabarOpciones(const QString &vntFichero);

    // The boxes' texts in file order, and filling them.
    OpcionesPlantilla::Opciones Valores() const;
    void FijarValores(const OpcionesPlantilla::Opciones &valores);

    // The control of each option, in file order.
    static const char *NombreControl(int opcion);

private:
    void Disenar();
    void Cargar();
    void Aceptar();
    void SeparadorCambiado(const QString &texto);

    QComboBox *mSeparador = nullptr;
};
