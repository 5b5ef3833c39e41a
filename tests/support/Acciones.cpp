/*
 * Drives widgets as a user would: 1-based grid cells and headers become viewport points for QTest
 * mouse and key events. Three guards act while they live. DialogosReales swaps the scripted dialog
 * doubles out and back in. RespuestasReales polls every 20 ms for visible message boxes and clicks
 * their button of one role. EsperaVentana sees windows shown, through an application-wide event
 * filter and a 10 ms poll, then runs an action on each from the event loop and closes it
 * afterwards. Polling from timers lets them act while the code under test sits inside a modal
 * exec().
 */
#include "support/Acciones.h"

#include "core/Ventanas.h"
#include "support/Dobles.h"
#include "platform/vaSpread.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

QPoint CentroCelda(vaSpread *grid, int col, int row)
{
    // The grid counts from 1 and the model from 0, so cell (1,1) is index (0,0). Scrolling first
    // keeps the rectangle inside the viewport, so the click lands on the cell.
    const QModelIndex i = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(i);
    return grid->visualRect(i).center();
}

QPoint CentroCabecera(vaSpread *grid, int col)
{
    QHeaderView *h = grid->horizontalHeader();
    // sectionViewportPosition already allows for horizontal scrolling: a section at 100 that is 80
    // wide gives x 140.
    return QPoint(h->sectionViewportPosition(col - 1) + h->sectionSize(col - 1) / 2, h->height() / 2);
}

void ClicCelda(vaSpread *grid, int col, int row, Qt::KeyboardModifiers modificadores)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, modificadores, CentroCelda(grid, col, row));
}

void DobleClicCelda(vaSpread *grid, int col, int row) { DobleClic(grid->viewport(), CentroCelda(grid, col, row)); }

void ClicCabecera(vaSpread *grid, int col)
{
    QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {}, CentroCabecera(grid, col));
}

void DobleClicCabecera(vaSpread *grid, int col)
{
    DobleClic(grid->horizontalHeader()->viewport(), CentroCabecera(grid, col));
}

void DobleClic(QWidget *w, QPoint p)
{
    QTest::mousePress(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
    QTest::mouseRelease(w, Qt::LeftButton, {}, p);
}

void PulsarTecla(QWidget *ventana, Qt::Key tecla)
{
    QWidget *foco = ventana->focusWidget();
    // The focus widget is used only when it belongs to this same window; otherwise the key goes to
    // the window itself.
    QTest::keyClick(foco && foco->window() == ventana ? foco : ventana, tecla);
}

RespuestasReales::RespuestasReales(QMessageBox::ButtonRole rol, std::function<void()> antes)
    : mReloj(std::make_unique<QTimer>())
{
    // Every tick scans all top-level widgets, so any box open at that moment is answered,
    // including one shown inside another's exec().
    QObject::connect(mReloj.get(), &QTimer::timeout, [this, rol, antes] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *caja = qobject_cast<QMessageBox *>(w);
            if (!caja || !caja->isVisible())
                continue;
            textos << caja->text();
            if (antes)
                antes();
            QAbstractButton *boton = nullptr;
            // The first button with the role is chosen. Without one the expectation fails and the
            // box is rejected, so the test does not hang.
            for (QAbstractButton *b : caja->buttons())
                if (!boton && caja->buttonRole(b) == rol)
                    boton = b;
            EXPECT_NE(boton, nullptr) << "no button of role " << rol << " in " << caja->text().toStdString();
            if (boton)
                boton->click();
            else
                caja->reject();
        }
    });
    mReloj->start(20);
}

RespuestasReales::~RespuestasReales() = default;

void EscribirYAceptar(QFileDialog *dialogo, const QString &nombre)
{
    // Waiting for activation lets the name box take the real focus, as it would for typed input.
    dialogo->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
    auto *caja = dialogo->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(caja, nullptr);
    caja->setFocus();
    caja->setText(nombre);
    auto *botones = dialogo->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_NE(botones, nullptr);
    // A save dialog has Save and an open dialog has Open; whichever exists is pressed.
    QPushButton *aceptar = botones->button(QDialogButtonBox::Save);
    if (!aceptar)
        aceptar = botones->button(QDialogButtonBox::Open);
    ASSERT_NE(aceptar, nullptr);
    aceptar->click();
}

DialogosReales::DialogosReales() { Dlg::Instalar(nullptr); }

DialogosReales::~DialogosReales() { Dlg::Instalar(&Dobles::Dialogos()); }

// Sees every window as it is shown, so that the action comes before the window's first
// timer tick.
class EsperaVentana::Filtro : public QObject {
public:
    explicit Filtro(EsperaVentana *espera) : mEspera(espera) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *obj, QEvent *e) override
    {
        if (e->type() == QEvent::Show && obj->isWidgetType() && static_cast<QWidget *>(obj)->isWindow())
            mEspera->Aparecida(static_cast<QWidget *>(obj));
        // Returning false lets the Show event still reach the window.
        return false;
    }

private:
    EsperaVentana *mEspera;
};

EsperaVentana::EsperaVentana(QString ventana, std::function<void(QWidget *)> accion, int veces, Tras tras)
    : mVentana(std::move(ventana)), mAccion(std::move(accion)), mVeces(veces), mTras(tras),
      mReloj(std::make_unique<QTimer>()), mFiltro(std::make_unique<Filtro>(this))
{
    // A window already open counts too.
    QObject::connect(mReloj.get(), &QTimer::timeout, [this] { Mirar(); });
    // The filter sees only new Show events, so this poll catches windows already visible when the
    // wait began.
    mReloj->start(10);
}

EsperaVentana::~EsperaVentana()
{
    // The filter goes first so that no appearance is recorded while the wait is ending.
    mFiltro.reset();
    mReloj->stop();
    if (mVistas == 0)
        ADD_FAILURE() << "the window " << mVentana.toStdString() << " never appeared";
}

void EsperaVentana::Mirar()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            Aparecida(w);
}

void EsperaVentana::Aparecida(QWidget *w)
{
    // Windows closed or deleted are dropped, so one shown again counts anew. The contains check
    // stops the filter and the poll from counting one showing twice.
    mAbiertas.removeIf([](const QPointer<QWidget> &v) { return !v || !v->isVisible(); });
    if (mAbiertas.contains(w))
        return;
    // A window matches either by its objectName or by a class it inherits.
    if (w->objectName() != mVentana && !w->inherits(mVentana.toLatin1().constData()))
        return;
    QPointer<QWidget> vista(w);
    mAbiertas << vista;
    // Every appearance is counted, but only the first mVeces act. With veces 1, the second
    // appearance gives 2, does not act, and is closed at once.
    const bool actuar = ++mVistas <= mVeces && mAccion;
    // Not from inside the showing: the action may open windows this wait must see.
    QTimer::singleShot(0, mReloj.get(), [this, vista, actuar] {
        if (vista && actuar)
            mAccion(vista);
        if (vista && vista->isVisible() && (mTras == Tras::Cerrar || !actuar))
            Cerrar(vista);
    });
}

void EsperaVentana::Cerrar(QWidget *w)
{
    // close() may delete the widget, so the QPointer is checked before it is used again.
    QPointer<QWidget> v(w);
    Ventanas::MarcarCierrePorCodigo(w);
    v->close();
    // A dialog that refused to close still ends its exec() when hidden.
    if (v && v->isVisible())
        v->hide();
}
