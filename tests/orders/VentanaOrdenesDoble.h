/*
 * Builds a bare QWidget whose child controls carry the order entry window's object names, so code
 * that looks controls up by name finds them here. Every control is parented to the window, so
 * findChild reaches it and it is destroyed with the window. The accessors go through findChild
 * each time and keep no pointers. Labels win over line edits when names are looked up. Radio
 * buttons are grouped by their frame.
 */
#pragma once
// Stand-in for the order entry window FrmMantenimientoOrdenes: its named controls, its
// public members as properties, and the one reaction the load relies on (writing the
// account country lays the account section out again, emptying the account boxes).
#include "core/Ventanas.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

class VentanaOrdenesDoble : public QWidget {
public:
    // pantalla and tipoProducto are kept only as the dynamic properties mintPantalla and
    // mintTipoPantalla, so they are read by property name, not through a member.
    explicit VentanaOrdenesDoble(int pantalla, int tipoProducto = 0)
    {
        setWindowTitle(QStringLiteral("Documento de Pago"));
        setProperty("mintPantalla", pantalla);
        setProperty("mintTipoPantalla", tipoProducto);
        setProperty("mstrTransNom", QStringLiteral("T"));
        for (const char *n : {"lblCodOrden", "LblRemesa", "lblCodBen", "lblCuenta", "lblTipoCuenta", "lblIBAN"})
            (new QLabel(this))->setObjectName(QString::fromLatin1(n));
        for (const char *n : {"txtCodBen", "txtNombre", "txtPlaza", "txtCP", "txtProvincia", "txtLocalidad", "txtTelefono",
                              "txtEmail", "txtIdentificacion", "txtCodPaisBenef", "txtCodPais", "txtEntidad", "txtOficina",
                              "txtDC", "txtCuenta", "txtDescCuenta", "txtDirSwift", "txtImporte", "txtReferencia12",
                              "txtReferencia16", "txtCodEstadistico", "txtPaisIE", "txtConceptoIE", "txtObservaciones"})
            (new QLineEdit(this))->setObjectName(QString::fromLatin1(n));
        Grupo("fraOrdenAbonoDirecto", {"optSi", "optNo"});
        Grupo("fraGastosOrden", {"optOrdenante", "optBeneficiario", "optComxOrdeBene"});
        Grupo("fraIndicadorEstadoOrden", {"optMercancias", "optNoMercancias"});
        // Both date boxes start on the same fixed date, so reading a date the code under test
        // never wrote gives a known value.
        for (const char *n : {"dtpFechaPago", "dtpFechaVtoFactura"}) {
            auto *d = new QDateEdit(this);
            d->setObjectName(QString::fromLatin1(n));
            d->setDate(QDate(2024, 6, 10));
        }
        // Only these two labels get an initial "0"; every other label and box starts empty.
        Fijar("lblCodOrden", QStringLiteral("0"));
        Fijar("lblCodBen", QStringLiteral("0"));
        // The slot runs for programmatic writes as well as typing, because textChanged is emitted
        // for both. Clearing the account boxes here does not re-enter it, since only txtCodPais is
        // connected.
        connect(Caja("txtCodPais"), &QLineEdit::textChanged, this, [this] {
            ++reaccionesPais;
            for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta", "txtDescCuenta"})
                Caja(n)->clear();
        });
    }
    // Becomes the open order entry window of the registry (which forgets it when it is
    // destroyed).
    void Registrar() { Ventanas::Registrar("FrmMantenimientoOrdenes", this); }

    QLineEdit *Caja(const char *n) const { return findChild<QLineEdit *>(QString::fromLatin1(n)); }
    // A label with the name is read first. Otherwise the name must belong to a line edit, because
    // the result of Caja is used without a check.
    QString Texto(const char *n) const
    {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(n)))
            return l->text();
        return Caja(n)->text();
    }
    // Same lookup order as Texto: a label with that name is written, otherwise the line edit of
    // that name.
    void Fijar(const char *n, const QString &t)
    {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(n)))
            l->setText(t);
        else
            Caja(n)->setText(t);
    }
    QRadioButton *Opcion(const char *n) const { return findChild<QRadioButton *>(QString::fromLatin1(n)); }
    bool Marcada(const char *n) const { return Opcion(n)->isChecked(); }
    // The radio buttons of one frame share a parent and are auto-exclusive, so checking one
    // unchecks the others in that frame.
    void Marcar(const char *n) { Opcion(n)->setChecked(true); }
    QDate Fecha(const char *n) const { return findChild<QDateEdit *>(QString::fromLatin1(n))->date(); }
    void FijarFecha(const char *n, const QDate &d) { findChild<QDateEdit *>(QString::fromLatin1(n))->setDate(d); }
    // entity, office, control digits, number.
    void Cuenta(const QString &e, const QString &o, const QString &dc, const QString &n)
    {
        Fijar("txtEntidad", e);
        Fijar("txtOficina", o);
        Fijar("txtDC", dc);
        Fijar("txtCuenta", n);
    }

    // Starts at 0 and goes up once per country text change, so a test can tell how many times the
    // account section was emptied.
    int reaccionesPais = 0;

private:
    // The group box owns its radio buttons, which makes them one exclusive set. None is checked
    // after construction.
    void Grupo(const char *marco, std::initializer_list<const char *> opciones)
    {
        auto *g = new QGroupBox(this);
        g->setObjectName(QString::fromLatin1(marco));
        for (const char *n : opciones)
            (new QRadioButton(g))->setObjectName(QString::fromLatin1(n));
    }
};
