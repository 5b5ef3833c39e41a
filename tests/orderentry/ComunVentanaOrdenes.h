#pragma once
// What the order entry window's tests share: a fresh database with a few countries
// (Spain, France and Germany in the EU, the United States outside it), Spanish settings,
// a fixed today, and the window opened for a product type as the main window opens it
// (members set, then shown), with helpers to type into it and read it back.
#include "orderentry/FrmMantenimientoOrdenes.h"

#include "support/Acciones.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"

#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "platform/DTPicker.h"
#include "platform/Reloj.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

class VentanaOrdenes : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Globals::g.gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
        Reloj::Fijar(QDateTime(QDate(2024, 5, 20), QTime(10, 30)));
        for (const auto &[codigo, nombre, ue] : {std::tuple{"ES", "España", -1}, std::tuple{"FR", "Francia", -1},
                                                 std::tuple{"DE", "Alemania", -1},
                                                 std::tuple{"US", "Estados Unidos", 0}})
            gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES (?, ?, '', ?)"),
                                false, {QString::fromLatin1(codigo), QString::fromUtf8(nombre), ue});
    }
    void TearDown() override
    {
        Descargar();
        PruebaConBD::TearDown();
    }

    static void Descargar()
    {
        Ventanas::Descargar<FrmMantenimientoOrdenes>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Opens the window for that product type, as the main window does (a window still
    // open is unloaded first), and waits until it has the keyboard.
    void Abrir(int tipoProducto, qint64 idOrden = 0, qint64 idRemesa = 7)
    {
        Mostrar(tipoProducto, idOrden, idRemesa);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void Mostrar(int tipoProducto, qint64 idOrden = 0, qint64 idRemesa = 7)
    {
        Descargar();
        w = Ventanas::Obtener<FrmMantenimientoOrdenes>();
        w->mintTipoPantalla = tipoProducto;
        w->IdRemesa = idRemesa;
        w->IdOrden = idOrden;
        w->mNodoArbolSel = QStringLiteral("NT7");
        w->show();
    }

    template <class T>
    T *Hijo(const char *nombre) const
    {
        return ::Hijo<T>(w, nombre);
    }
    QLineEdit *Caja(const char *n) const { return Hijo<QLineEdit>(n); }
    QString Texto(const char *n) const
    {
        if (auto *l = w->findChild<QLabel *>(QString::fromLatin1(n)))
            return l->text();
        if (auto *t = w->findChild<QTextEdit *>(QString::fromLatin1(n)))
            return t->toPlainText();
        return Caja(n)->text();
    }
    bool Visible(const char *n) const { return Hijo<QWidget>(n)->isVisibleTo(w); }
    bool Marcada(const char *n) const { return Hijo<QRadioButton>(n)->isChecked(); }
    void FijarOpcion(const char *n) const { Hijo<QRadioButton>(n)->setChecked(true); }
    bool Aceptar() const { return Hijo<QPushButton>("CmdxAceptar")->isEnabled(); }
    bool Cambios() const { return w->property("mblnHayCambios").toBool(); }
    // A control's place in pixels, to compare with the design's twips as Px gives them.
    int Top(const char *n) const { return Hijo<QWidget>(n)->y(); }
    int Alto(const char *n) const { return Hijo<QWidget>(n)->height(); }
    int Ancho(const char *n) const { return Hijo<QWidget>(n)->width(); }
    static constexpr int Px(int twips) { return twips / 15; }

    // Typed key by key into the control, which gets the focus first.
    void Teclear(const char *n, const QString &texto) const
    {
        QWidget *c = Hijo<QWidget>(n);
        c->setFocus();
        for (const QChar ch : texto) {
            if (ch.unicode() < 128)
                QTest::keyClick(c, char(ch.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, c, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
        }
    }
    void Tecla(const char *n, Qt::Key tecla) const { QTest::keyClick(Hijo<QWidget>(n), tecla); }

    QPointer<FrmMantenimientoOrdenes> w;

private:
    LocaleEspanol mLocale;
};
