/*
 * Builds bare widget trees whose children carry the object names that code reads and writes by
 * name, so tests can set and read text boxes without the real windows. The account boxes sit
 * inside the FraContrato frame, next to an import checkbox, the new-party button whose Tag marks
 * new-party mode and a two-column grid; both change flags start false as dynamic properties. The
 * export window's boxes all start as "antes", so a test can tell which ones were overwritten.
 */
#pragma once
// Stand-ins for the windows the controller fills by control name: the ordering-party
// window's boxes, flags and account grid, and the export window's ordering-party boxes.
#include "platform/vaSpread.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

class VentanaOrdenantesDoble : public QWidget {
public:
    VentanaOrdenantesDoble()
    {
        setWindowTitle(QStringLiteral("Mantenimiento de Empresas"));
        for (const char *n : {"txtIdOrdenante", "txtNombre", "txtPlaza", "txtNumero", "txtLocalidad", "txtRepresentante",
                              "txtDomicilio", "TxtSufijo"})
            Caja(this, n);
        fra = new QFrame(this);
        fra->setObjectName(QStringLiteral("FraContrato"));
        for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtalias", "txtDescCta"})
            Caja(fra, n);
        chk = new QCheckBox(this);
        chk->setObjectName(QStringLiteral("ChkImportado"));
        alta = new QPushButton(this);
        alta->setObjectName(QStringLiteral("cmdAltaOrdenante"));
        cuentas = new vaSpread(this);
        cuentas->setObjectName(QStringLiteral("sprCuenta"));
        cuentas->SetMaxCols(2);
        setProperty("mblnHayCambioOrdenante", false);
        setProperty("mblnHayCambioCuenta", false);
    }

    // findChild searches all descendants, so boxes inside the frame are reached too; the name must
    // exist, since Texto and Fijar use the result at once.
    QLineEdit *Caja(const char *nombre) const { return findChild<QLineEdit *>(QString::fromLatin1(nombre)); }
    QString Texto(const char *nombre) const { return Caja(nombre)->text(); }
    void Fijar(const char *nombre, const QString &texto) { Caja(nombre)->setText(texto); }
    void Cambios(bool ordenante, bool cuenta)
    {
        setProperty("mblnHayCambioOrdenante", ordenante);
        setProperty("mblnHayCambioCuenta", cuenta);
    }
    // Tag reads "Alta" in new-party mode and is empty otherwise.
    void Alta(bool enAlta) { alta->setProperty("Tag", enAlta ? QStringLiteral("Alta") : QString()); }
    // entity, office, control digits, number.
    void Cuenta(const QString &c)
    {
        // The account is split at 4, 4, 2 and the rest; a short string leaves the later boxes
        // empty, because mid past the end returns an empty string.
        Fijar("txtEntidad", c.left(4));
        Fijar("txtOficina", c.mid(4, 4));
        Fijar("txtDC", c.mid(8, 2));
        Fijar("txtCuenta", c.mid(10));
    }

    QFrame *fra;
    QCheckBox *chk;
    QPushButton *alta;
    vaSpread *cuentas;

private:
    // Each box is parented on creation, so Qt deletes it with the window.
    static void Caja(QWidget *padre, const char *nombre)
    {
        auto *e = new QLineEdit(padre);
        e->setObjectName(QString::fromLatin1(nombre));
    }
};

class VentanaExportacionDoble : public QWidget {
public:
    VentanaExportacionDoble()
    {
        for (const char *n : {"txtOrdenante", "txtIban", "txtEntidad", "txtOficina", "txtDC", "txtCuenta"}) {
            auto *e = new QLineEdit(this);
            e->setObjectName(QString::fromLatin1(n));
            e->setText(QStringLiteral("antes"));
        }
    }
    QString Texto(const char *nombre) const { return findChild<QLineEdit *>(QString::fromLatin1(nombre))->text(); }
};
