#pragma once
// The tree personalisation: the logged-on user switches, for each product granted to
// him, the kinds that the product tree shows. Only his own kind positions of the
// permission string are written; the grants are read to decide which rows are offered.
// Modal; closing it releases its single instance, so each opening reads the permission
// string afresh. After a stored change it sets the main window's blnCambiarPermisos.
#include <QDialog>
#include <QIcon>

class QKeyEvent;
class QPushButton;
class vaSpread;

class FrmConfigArbol : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfigArbol(QWidget *padre = nullptr);

    // Writes the kind positions of the rows into the user's permission string and stores
    // it; true when the store changed a row. Errors are raised.
    bool ActualizarConfig();
    // Picture 1 (on) or 2 (off) of ImageList1.
    QIcon Imagen(int indice) const;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    void CargaConfig();
    void ClickRejilla(int col, int row);
    void Aceptar();
    void FijarImagen(int fila, int imagen);

    vaSpread *msprArbolConfig;
    QPushButton *mcmdAceptar;
    QPushButton *mcmdCancelar;
    QIcon mImageList1[2];
};
