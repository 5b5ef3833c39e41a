#include "mainwindow/frmKesmo.h"

#include "core/Globals.h"
#include "core/Inactividad.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "platform/Temporizadores.h"
#include "platform/vaSpread.h"
#include "users/CUsuariosCtrl.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using VentanaBase::Control;

namespace {

// A clickable picture: the bank's logo opens the bank's page.
class Logo : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> alPulsar;

protected:
    void mouseReleaseEvent(QMouseEvent *) override
    {
        if (alPulsar)
            alPulsar();
    }
};

} // namespace

frmKesmo::frmKesmo(QWidget *padre) : QMainWindow(padre)
{
    VentanaBase::Preparar(this, "frmKesmo", "1244", 0, 0);
    resize(VentanaBase::Px(11880), VentanaBase::Px(8310));
    ConstruirMenus();
    ConstruirBarra();
    ConstruirPaneles();
    DisenoRejillaOrdenes();
    ConectarComandosOrdenes();

    mTmrInactividad = new QTimer(this);
    mTmrInactividad->setObjectName(QStringLiteral("TmrInactividad"));
    mTmrInactividad->setInterval(Temporizadores::Intervalo(50000));
    connect(mTmrInactividad, &QTimer::timeout, this, &frmKesmo::TickInactividad);

    // Every key marks activity; Esc asks the closing question of the close box.
    VentanaBase::VistaPreviaTeclas(this);
}

// The activity filter is removed when the window closes, not when it is destroyed: by then
// a change of user may have installed it again for the logon window.
frmKesmo::~frmKesmo() = default;

void frmKesmo::ConstruirPaneles()
{
    auto *central = new QWidget(this);
    auto *todo = new QHBoxLayout(central);
    todo->setContentsMargins(0, VentanaBase::Px(105), 0, 0);
    mSeparador = new QSplitter(Qt::Horizontal, central);
    mSeparador->setObjectName(QStringLiteral("fraResize"));
    mSeparador->setHandleWidth(VentanaBase::Px(135));
    todo->addWidget(mSeparador);

    auto *izquierda = new QWidget(mSeparador);
    auto *colIzq = new QVBoxLayout(izquierda);
    colIzq->setContentsMargins(0, 0, 0, 0);
    colIzq->setSpacing(VentanaBase::Px(75));
    mTvwDatos = Control<QTreeWidget>(izquierda, "tvwDatos");
    mTvwDatos->setHeaderHidden(true);
    colIzq->addWidget(mTvwDatos, 1);
    auto *logo = Control<Logo>(izquierda, "imgLogo");
    logo->setFrameShape(QFrame::Box);
    logo->setFixedHeight(VentanaBase::Px(1005));
    logo->setAlignment(Qt::AlignCenter);
    logo->setText(QStringLiteral("Lirvane"));
    logo->setCursor(Qt::PointingHandCursor);
    logo->alPulsar = [this] { PaginaBanco(); };
    mImgLogo = logo;
    colIzq->addWidget(logo);

    auto *panel = Control<QFrame>(mSeparador, "picVarios");
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("#picVarios { background: #808080; }"));
    auto *colDer = new QVBoxLayout(panel);
    colDer->setContentsMargins(0, 0, 0, 0);
    mLblRemSel = Control<QLabel>(panel, "lblRemSel");
    mLblRemSel->setText(QStringLiteral("Remesas "));
    QFont titulo = mLblRemSel->font();
    titulo.setPointSize(12);
    titulo.setBold(true);
    mLblRemSel->setFont(titulo);
    mLblRemSel->setStyleSheet(QStringLiteral("color: white; padding: 8px;"));
    colDer->addWidget(mLblRemSel);
    mLblMemo = Control<QLabel>(panel, "lblMemo");
    mLblMemo->hide();
    for (int i = 0; i < 2; ++i) {
        mGrid[i] = Control<vaSpread>(panel, "sprGrid");
        mGrid[i]->setProperty("Index", i);
        mGrid[i]->horizontalHeader()->setFixedHeight(VentanaBase::Px(280));
        colDer->addWidget(mGrid[i], 1);
    }
    mGrid[1]->hide();

    // Totals on a grey band along the bottom of the pane.
    auto *banda = Control<QFrame>(panel, "Shape1");
    banda->setStyleSheet(QStringLiteral("#Shape1 { background: #C0C0C0; }"));
    auto *filaBanda = new QHBoxLayout(banda);
    filaBanda->addStretch();
    auto *totales = Control<QFrame>(banda, "fraTotales");
    totales->setStyleSheet(QStringLiteral("#fraTotales { background: #C0C0C0; }"));
    auto *rejilla = new QGridLayout(totales);
    struct Total { const char *campo, *tag, *valor; int columna; } totalesDef[] = {
        {"lblCampo4", "0555", "lblNumOrdenes", 0},   {"lblCampo0", "0556", "lblImporteTotal", 1},
        {"lblCampo1", "0557", "lblTotalAct", 2},     {"lblCampo2", "0558", "lblimporteTotalActivadas", 3},
        {"lblCampo3", "0559", "lblTotalDesac", 4},
    };
    for (const auto &t : totalesDef) {
        auto *campo = Control<QLabel>(totales, t.campo, t.tag);
        campo->setProperty("Index", QString::fromLatin1(t.campo).right(1).toInt());
        auto *valor = Control<QLabel>(totales, t.valor);
        valor->setFrameShape(QFrame::Panel);
        valor->setFrameShadow(QFrame::Sunken);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(VentanaBase::Px(1400));
        valor->setStyleSheet(QStringLiteral("background: white;"));
        rejilla->addWidget(campo, 0, t.columna);
        rejilla->addWidget(valor, 1, t.columna);
    }
    filaBanda->addWidget(totales);
    colDer->addWidget(banda);

    mSeparador->addWidget(izquierda);
    mSeparador->addWidget(panel);
    mSeparador->setStretchFactor(1, 1);
    mSeparador->setSizes({VentanaBase::Px(3090), VentanaBase::Px(8775)});
    setCentralWidget(central);

    mStbCobros = new QStatusBar(this);
    mStbCobros->setObjectName(QStringLiteral("stbCobros"));
    mPanel1 = new QLabel(QStringLiteral("Elemento Seleccionado :"), mStbCobros);
    mPanel2 = new QLabel(QStringLiteral("texto del nodo seleccionado"), mStbCobros);
    mPanel2->setObjectName(QStringLiteral("stbCobrosPanel2"));
    mStbCobros->addWidget(mPanel1);
    mStbCobros->addWidget(mPanel2, 1);
    setStatusBar(mStbCobros);
}

void frmKesmo::Cargar()
{
    const auto &g = Globals::g;
    if (g.glngMinutosInactividad >= 1)
        mTmrInactividad->start();
    else
        mTmrInactividad->stop();
    mLblMemo->setText(LoadResString(10116));

    // Tooltips of the toolbar positions from their codes.
    for (QAction *b : std::as_const(mBotones)) {
        const QString tag = b->property("TagBoton").toString();
        if (!tag.isEmpty())
            b->setToolTip(Globals::Texto(tag.toInt()));
    }
    Globals::CargarTextosFormulario(this);

    CargaDisponibles(ComandosDisponibles::NadaSeleccionado());

    QString nombre;
    try {
        nombre = CUsuariosCtrl().strGetNombre(g.glngIdUsuario);
    } catch (...) {
    }
    setWindowTitle(LoadResString(11244) + QStringLiteral(" - ") + nombre);
    for (vaSpread *grid : mGrid) {
        QPalette p = grid->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
        grid->setPalette(p);
    }
}

void frmKesmo::TickInactividad()
{
    if (Inactividad::Tick(mTmrInactividad, Inactividad::Ventana::Principal))
        CerrarPorInactividad();
}
