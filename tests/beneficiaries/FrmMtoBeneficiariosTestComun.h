#pragma once
// The beneficiary window opened on the beneficiary tests' fixture (ComunBeneficiarios.h),
// with what a test does to it: typing, clicking, reading its controls and flags.
#include "ComunBeneficiarios.h"

#include "beneficiaries/FrmMtoBeneficiarios.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "platform/vaSpread.h"
#include "reference/FrmBusquedas.h"
#include "support/Acciones.h"
#include "support/Dobles.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

class VentanaBeneficiarios : public PruebaBeneficiarios {
protected:
    void TearDown() override
    {
        Ventanas::Descargar<FrmBusquedas>();
        Ventanas::Descargar<FrmMtoBeneficiarios>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaBeneficiarios::TearDown();
    }

    // Shown as the main window shows it (the load runs at the first showing), without
    // waiting in exec().
    void Abrir()
    {
        w = Ventanas::Obtener<FrmMtoBeneficiarios>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // Focus moves into the grids as the user's clicks move it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QCoreApplication::processEvents();
    }
    // No beneficiary at all; with or without countries.
    static void SinBeneficiarios(bool sinPaises)
    {
        for (const char *t : {"LogImportaciones", "Ordenes", "Cuentas_Beneficiario", "Beneficiarios"})
            gConexion().Execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        if (sinPaises)
            gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
    }

    template <class T>
    T *Hijo(const char *nombre) const
    {
        return ::Hijo<T>(w, nombre);
    }
    QLineEdit *Caja(const char *n) const { return Hijo<QLineEdit>(n); }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(n); }
    QLabel *Etiqueta(const char *n) const { return Hijo<QLabel>(n); }
    vaSpread *Rejilla(const char *n) const { return Hijo<vaSpread>(n); }
    QRadioButton *Opcion(const char *n) const { return Hijo<QRadioButton>(n); }
    QString Texto(const char *n) const { return Caja(n)->text(); }
    QString Rotulo(const char *n) const { return Etiqueta(n)->text(); }
    bool Habilitado(const char *n) const { return Hijo<QWidget>(n)->isEnabled(); }
    bool Visible(const char *n) const { return Hijo<QWidget>(n)->isVisibleTo(w); }
    bool Flag(const char *n) const { return w->property(n).toBool(); }
    void Pulsar(const char *n) const { QTest::mouseClick(Boton(n), Qt::LeftButton); }
    // Typed key by key into the box, which gets the focus first.
    void Teclear(const char *n, const QString &texto) const
    {
        Caja(n)->setFocus();
        for (const QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(Caja(n), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, Caja(n), Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
    void Tecla(const char *n, Qt::Key tecla) const { QTest::keyClick(Caja(n), tecla); }
    void Clic(const char *grid, int col, int row) const { ClicCelda(Rejilla(grid), col, row); }
    QStringList Columna(const char *grid, int col) const
    {
        QStringList l;
        for (int r = 1; r <= Rejilla(grid)->MaxRows(); ++r)
            l << Rejilla(grid)->GetText(col, r);
        return l;
    }
    // The row of the beneficiary list that shows that key.
    int FilaDe(const QString &clave) const
    {
        const QStringList claves = Columna("sprBeneficiarios", 1);
        return int(claves.indexOf(clave)) + 1;
    }
    // The four Alta and Baja buttons, as "1010" (cmdAlta, cmdBaja, cmdAltaCuenta, cmdBajaCuenta).
    QString Botones() const
    {
        QString s;
        for (const char *n : {"cmdAlta", "cmdBaja", "cmdAltaCuenta", "cmdBajaCuenta"})
            s += Habilitado(n) ? u'1' : u'0';
        return s;
    }
    QStringList IBAN() const
    {
        QStringList l{Rotulo("lblIBAN")};
        for (const char *n : {"lblDatosIBAN1", "lblDatosIBAN2", "lblDatosIBAN3", "lblDatosIBAN4", "lblDatosIBAN5"})
            l << Rotulo(n);
        return l;
    }
    const QList<Dobles::MensajeMostrado> &Mostrados() const { return Dobles::Dialogos().mostrados; }
    QStringList TextosMostrados() const
    {
        QStringList l;
        for (const auto &m : Mostrados())
            l << m.texto;
        return l;
    }
    void Responder(std::initializer_list<Dlg::Respuesta> respuestas) const
    {
        for (Dlg::Respuesta r : respuestas)
            Dobles::Dialogos().respuestas.enqueue(r);
    }

    FrmMtoBeneficiarios *w = nullptr;
};
