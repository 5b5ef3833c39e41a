#pragma once
// What the tests of the remittance and history windows share: a fixed today, a double of
// the main window that records what the windows ask of it, and small accessors.
#include "ComunRemesas.h"

#include "core/Ventanas.h"
#include "platform/Reloj.h"
#include "remittances/PrincipalRemesas.h"

#include <QCoreApplication>
#include <QTest>
#include <QDateTime>
#include <QTimer>
#include <QTreeWidget>

// Stands in for the main window: records each call, and whether the remittance window
// was still shown at that moment.
class PrincipalDoble : public PrincipalRemesas::IPrincipal {
public:
    PrincipalDoble() { arbol.setObjectName(QStringLiteral("tvwDatos")); }

    void NuevaRemesa(qint64 lngIdNewRemesa, const QString &strDescNewRemesa) override
    {
        llamadas << QStringLiteral("NuevaRemesa");
        id = lngIdNewRemesa;
        descripcion = strDescNewRemesa;
    }
    void CompExpand() override { Anotar(QStringLiteral("CompExpand")); }
    QTreeWidget *tvwDatos() override { return &arbol; }
    void LoadArbolRemesas(QTreeWidget *t) override
    {
        Anotar(QStringLiteral("LoadArbolRemesas:") + (t ? t->objectName() : QStringLiteral("ninguno")));
    }
    void ActivarExpand() override { Anotar(QStringLiteral("ActivarExpand")); }
    QTimer *TmrInactividad() override { return &temporizador; }

    QStringList llamadas;
    // One per tree call: the remittance window was visible when it came.
    QList<bool> conVentanaVisible;
    qint64 id = -1;
    QString descripcion;
    QTreeWidget arbol;
    QTimer temporizador;

private:
    void Anotar(const QString &llamada)
    {
        llamadas << llamada;
        QWidget *w = Ventanas::Buscar("FrmMantenimientoRemesas");
        conVentanaVisible << (w && w->isVisible());
    }
};

class PruebaVentanasRemesas : public PruebaRemesas {
protected:
    void SetUp() override
    {
        PruebaRemesas::SetUp();
        Reloj::Fijar(QDateTime(QDate(2024, 5, 20), QTime(10, 30)));
        PrincipalRemesas::Instalar(&principal);
    }
    void TearDown() override
    {
        for (const char *v : {"FrmDetalleHistorico", "FrmHistorico", "FrmMantenimientoRemesas"})
            Ventanas::Descargar(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrincipalRemesas::Instalar(nullptr);
        PruebaRemesas::TearDown();
    }

    template <class T>
    static T *Hijo(QWidget *w, const char *nombre)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    // Typed key by key; letters beyond ASCII as the keyboard sends them.
    static void Teclear(QWidget *caja, const QString &texto)
    {
        for (const QChar c : texto) {
            if (c.unicode() < 128)
                QTest::keyClick(caja, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, caja, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        }
    }
    static QStringList Titulos()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.titulo;
        return t;
    }

    PrincipalDoble principal;
};
