#pragma once
// The one window of the reference imports. While a file is imported it shows what is
// being imported and its animation; the importers append their incidents to its box;
// once finished it shows everything written until the user closes it, which unloads it
// (the next reference starts afresh). Its load loads the character filter into its
// hidden controls, where the importers read it, and records whether that worked.
#include <QDialog>

class CajaIncidencias;
class QGroupBox;
class QLabel;
class QPushButton;

class frmImportando : public QDialog {
    Q_OBJECT
public:
    // The load. ErrorApp when the filter file is there but cannot be read.
    explicit frmImportando(QWidget *padre = nullptr);

    // What is being imported (Label1).
    void FijarRotulo(const QString &texto);
    QString Rotulo() const;
    void Anadir(const QString &texto);
    // Everything appended so far.
    QString Incidencias() const;
    CajaIncidencias *txtIncidencias() const { return mIncidencias; }

    // The finished state: the finished frame in place of the progress frame, the
    // animation stopped and "&Aceptar" the default button, which Enter presses.
    void Finalizar();
    bool Finalizada() const;
    // The finished state of a run that failed: its frame says the import was
    // interrupted, and the space bar presses "&Aceptar" too.
    void Interrumpir();
    bool Interrumpida() const;
    // Nothing is imported any more (the run ended, or failed): the animation stops.
    void DetenerAnimacion();

private:
    QGroupBox *mFraImportando;
    QGroupBox *mFraImpFinalizada;
    QLabel *mLabel1;
    QLabel *mLabel2;
    QLabel *mAnimacion;
    QPushButton *mAceptar;
    bool mInterrumpida = false;
    CajaIncidencias *mIncidencias;
};
