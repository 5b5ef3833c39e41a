#include "mainwindow/frmKesmo.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Inactividad.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "mainwindow/NodosArbol.h"
#include "platform/CarpetaAplicacion.h"
#include "platform/Dialogos.h"
#include "platform/Temporizadores.h"
#include "platform/TextoCortado.h"
#include "platform/vaSpread.h"
#include "remittances/CRemesasCtrl.h"
#include "remittances/NombreComun.h"
#include "users/CUsuariosCtrl.h"

#include <QAction>
#include <QFileInfo>
#include <QMovie>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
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

// The width a tree needs for a common remittance name under its product (two levels in),
// with room for a scroll bar beside a long list of remittances.
int AnchoArbol(const QTreeWidget *arbol)
{
    const QStyle *estilo = arbol->style();
    QStyleOptionViewItem opcion;
    opcion.initFrom(arbol);
    opcion.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    opcion.text = QString::fromUtf8(NombresRemesas::kNombreComun);
    const int icono = estilo->pixelMetric(QStyle::PM_SmallIconSize, nullptr, arbol);
    opcion.decorationSize = arbol->iconSize().isValid() ? arbol->iconSize() : QSize(icono, icono);
    const int elemento = estilo->sizeFromContents(QStyle::CT_ItemViewItem, &opcion, QSize(), arbol).width();
    return 2 * arbol->frameWidth() + 3 * arbol->indentation() + elemento +
           estilo->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, arbol);
}

} // namespace

frmKesmo::frmKesmo(QWidget *padre) : QMainWindow(padre)
{
    VentanaBase::Preparar(this, "frmKesmo", "1244", 0, 0);
    resize(VentanaBase::Px(11880), VentanaBase::Px(8310));
    ConstruirMenus();
    ConstruirBarra();
    ConstruirPaneles();
    ConectarComandosOrdenes();
    ConectarArbol();
    ConectarRejillas();
    ConectarComandos();

    mTmrInactividad = new QTimer(this);
    mTmrInactividad->setObjectName(QStringLiteral("TmrInactividad"));
    mTmrInactividad->setInterval(Temporizadores::Intervalo(50000));
    connect(mTmrInactividad, &QTimer::timeout, this, &frmKesmo::TickInactividad);
    // One tick 100 ms after each start lays the columns out again; it runs from the start.
    mTmrResize = new QTimer(this);
    mTmrResize->setObjectName(QStringLiteral("tmrResize"));
    mTmrResize->setInterval(Temporizadores::Intervalo(100));
    connect(mTmrResize, &QTimer::timeout, this, &frmKesmo::TickResize);
    mTmrResize->start();

    // Every key marks activity; Esc asks the closing question of the close box.
    VentanaBase::VistaPreviaTeclas(this);
}

// The activity filter is removed when the window closes, not when it is destroyed: by then
// a change of user may have installed it again for the logon window.
frmKesmo::~frmKesmo() = default;

void frmKesmo::ConstruirPaneles()
{
    auto *central = new QWidget(this);
    auto *todo = new QVBoxLayout(central);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);

    // The toolbar, and the banner at the top right where the pane ends.
    auto *arriba = new QHBoxLayout;
    arriba->setContentsMargins(0, 0, 0, 0);
    arriba->addWidget(mTbrBarra, 1);
    mGif89 = Control<QLabel>(central, "Gif89");
    mGif89->setFixedSize(VentanaBase::Px(615), VentanaBase::Px(600));
    mGif89->setScaledContents(true);
    mGif89->hide();
    arriba->addWidget(mGif89);
    todo->addLayout(arriba);
    todo->addSpacing(VentanaBase::Px(105));

    mSeparador = new QSplitter(Qt::Horizontal, central);
    mSeparador->setObjectName(QStringLiteral("fraResize"));
    mSeparador->setHandleWidth(VentanaBase::Px(135));
    todo->addWidget(mSeparador, 1);

    auto *izquierda = new QWidget(mSeparador);
    auto *colIzq = new QVBoxLayout(izquierda);
    colIzq->setContentsMargins(0, 0, 0, 0);
    colIzq->setSpacing(VentanaBase::Px(75));
    mTvwDatos = Control<QTreeWidget>(izquierda, "tvwDatos");
    mTvwDatos->setHeaderHidden(true);
    mTvwDatos->setItemDelegate(new DelegadoTextoCortado(mTvwDatos));
    colIzq->addWidget(mTvwDatos, 1);
    auto *logo = Control<Logo>(izquierda, "imgLogo");
    logo->setFrameShape(QFrame::Box);
    logo->setFixedHeight(VentanaBase::Px(1005));
    logo->setAlignment(Qt::AlignCenter);
    logo->setText(QStringLiteral("Lirvane"));
    logo->setCursor(Qt::PointingHandCursor);
    logo->alPulsar = [this] {
        if (ConfirmarEdicionPendiente())
            PaginaBanco();
    };
    mImgLogo = logo;
    colIzq->addWidget(logo);

    auto *panel = Control<QFrame>(mSeparador, "picVarios");
    mPicVarios = panel;
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("#picVarios { background: #808080; }"));
    // The pane keeps at least 1000 twips; the window cannot be made narrower around it.
    panel->setMinimumWidth(VentanaBase::Px(1000));
    panel->installEventFilter(this);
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
    mLblMoneda = Control<QLabel>(panel, "lblMoneda");
    mLblMoneda->hide();
    for (int i = 0; i < 2; ++i) {
        mGrid[i] = Control<vaSpread>(panel, "sprGrid");
        mGrid[i]->setProperty("Index", i);
        mGrid[i]->horizontalHeader()->setFixedHeight(VentanaBase::Px(280));
        colDer->addWidget(mGrid[i], 1);
    }
    mGrid[1]->hide();
    DisenarRejillas();

    // Totals on a grey band along the bottom of the pane.
    auto *banda = Control<QFrame>(panel, "Shape1");
    banda->setStyleSheet(QStringLiteral("#Shape1 { background: #C0C0C0; }"));
    auto *filaBanda = new QHBoxLayout(banda);
    filaBanda->addStretch();
    auto *totales = Control<QFrame>(banda, "fraTotales");
    totales->setStyleSheet(QStringLiteral("#fraTotales { background: #C0C0C0; }"));
    auto *rejilla = new QGridLayout(totales);
    // Narrow side margins: the width the totals need is taken from the tree.
    for (QLayout *l : std::initializer_list<QLayout *>{filaBanda, rejilla}) {
        const QMargins m = l->contentsMargins();
        const int lado = l == filaBanda ? VentanaBase::Px(60) : 0;
        l->setContentsMargins(lado, m.top(), lado, m.bottom());
    }
    struct Total { const char *campo, *tag, *valor, *diseno; int columna; } totalesDef[] = {
        {"lblCampo4", "0555", "lblNumOrdenes", "0", 0},
        {"lblCampo0", "0556", "lblImporteTotal", "0,00", 1},
        {"lblCampo1", "0557", "lblTotalAct", "0", 2},
        {"lblCampo2", "0558", "lblimporteTotalActivadas", "0,00", 3},
        {"lblCampo3", "0559", "lblTotalDesac", "0", 4},
    };
    for (const auto &t : totalesDef) {
        auto *campo = Control<QLabel>(totales, t.campo, t.tag);
        campo->setProperty("Index", QString::fromLatin1(t.campo).right(1).toInt());
        auto *valor = Control<QLabel>(totales, t.valor);
        valor->setText(QString::fromLatin1(t.diseno));
        valor->setFrameShape(QFrame::Panel);
        valor->setFrameShadow(QFrame::Sunken);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        valor->setMinimumWidth(VentanaBase::Px(1400));
        valor->setStyleSheet(QStringLiteral("background: white; color: blue;"));
        rejilla->addWidget(campo, 0, t.columna);
        rejilla->addWidget(valor, 1, t.columna);
    }
    filaBanda->addWidget(totales);
    colDer->addWidget(banda);

    mSeparador->addWidget(izquierda);
    mSeparador->addWidget(panel);
    mSeparador->setStretchFactor(1, 1);
    mSeparador->setCollapsible(1, false);
    mSeparador->setSizes({VentanaBase::Px(3090), VentanaBase::Px(8775)});
    // Only the user's drag fixes the splitter; until then the tree keeps its default width.
    connect(mSeparador, &QSplitter::splitterMoved, this, [this] { mSeparadorMovido = true; });

    // A thin rule above the status bar.
    mStatusBar2 = new QStatusBar(central);
    mStatusBar2->setObjectName(QStringLiteral("StatusBar2"));
    mStatusBar2->setSizeGripEnabled(false);
    mStatusBar2->setFixedHeight(qMax(1, VentanaBase::Px(30)));
    todo->addWidget(mStatusBar2);
    setCentralWidget(central);

    mStbCobros = new QStatusBar(this);
    mStbCobros->setObjectName(QStringLiteral("stbCobros"));
    mPanel1 = new QLabel(QStringLiteral("Elemento Seleccionado :"), mStbCobros);
    // Panel 2: the selected node's picture and text.
    mPanel2Imagen = new QLabel(mStbCobros);
    mPanel2Imagen->setObjectName(QStringLiteral("stbCobrosPanel2Imagen"));
    mPanel2 = new QLabel(QStringLiteral("texto del nodo seleccionado"), mStbCobros);
    mPanel2->setObjectName(QStringLiteral("stbCobrosPanel2"));
    mStbCobros->addWidget(mPanel1);
    mStbCobros->addWidget(mPanel2Imagen);
    mStbCobros->addWidget(mPanel2, 1);
    setStatusBar(mStbCobros);
}

void frmKesmo::Cargar()
{
    const auto &g = Globals::g;
    try {
        if (g.glngMinutosInactividad >= 1)
            mTmrInactividad->start();
        else
            mTmrInactividad->stop();
        mLblMemo->setText(SetlblMemo(QStringLiteral("0116")));
        CargaTextos();
        CargarBanner();
        mSeparadorMovido = false;
        ColocarSeparador();
        CargaDisponibles(ComandosDisponibles::NadaSeleccionado());
        if (NodosArbol::Cuenta(mTvwDatos) > 0) {
            // The first product's remittances, sorted afresh by description.
            tvwDatos_NodeClick(NodosArbol::NodoDeIndice(mTvwDatos, 1));
            Globals::OrdenarSpread(mGrid[0], 2, true);
            CargaAnchosColumnas();
            if (mGrid[0]->MaxRows() > 0) {
                // Row 1 after the sort is the remittance in focus, marked and totalled.
                MarcarFila(mGrid[0], 1);
                qint64 id = 0;
                mGrid[0]->GetNumero(6, 1, id);
                mlngIdRemesaSel = id;
                mGrid[0]->SetRow(1);
                RellenaTotalesRemesa();
            }
        }
        setWindowTitle(LoadResString(11244) + QStringLiteral(" - ") + CUsuariosCtrl().strGetNombre(g.glngIdUsuario));
        for (vaSpread *grid : mGrid) {
            const QPalette p = grid->palette();
            grid->SetColoresSeleccion(p.color(QPalette::Active, QPalette::Highlight),
                                      p.color(QPalette::Active, QPalette::HighlightedText));
        }
    } catch (const std::exception &e) {
        // The rest of the load is skipped; the window opens as far as it was prepared.
        const auto *app = dynamic_cast<const ErrorApp *>(&e);
        Dlg::MsgBox(app ? app->descripcion : QString::fromLocal8Bit(e.what()), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, QString(), this);
    }
}

void frmKesmo::CargaTextos()
{
    // Tooltips of the toolbar positions from their codes.
    for (QAction *b : std::as_const(mBotones)) {
        const QString tag = b->property("TagBoton").toString();
        if (!tag.isEmpty())
            b->setToolTip(Globals::Texto(tag.toInt()));
    }
    Globals::CargarTextosFormulario(this);
    CRemesasCtrl().LoadArbolRemesas(mTvwDatos);
}

void frmKesmo::CargarBanner()
{
    const QString ruta = CarpetaAplicacion::Ruta() + QStringLiteral("/qxend.gif");
    if (!QFileInfo::exists(ruta)) {
        mGif89->hide();
        return;
    }
    auto *pelicula = new QMovie(ruta, QByteArray(), mGif89);
    mGif89->setMovie(pelicula);
    pelicula->start();
    mGif89->show();
}

void frmKesmo::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    mTmrResize->start();
}

bool frmKesmo::eventFilter(QObject *objeto, QEvent *e)
{
    if ((objeto == mTvwDatos || objeto == mTvwDatos->viewport()) && FiltroArbol(objeto, e))
        return true;
    // The pane changes size with the window and with each move of the splitter: the
    // columns follow at once and once more a moment later.
    if (objeto == mPicVarios && e->type() == QEvent::Resize) {
        AjustaColumnas();
        mTmrResize->start();
    }
    return QMainWindow::eventFilter(objeto, e);
}

void frmKesmo::TickResize()
{
    // The tree's width settles first; the pane's re-layout it causes is this tick's.
    ColocarSeparador();
    mTmrResize->stop();
    AjustaColumnas();
}

void frmKesmo::ColocarSeparador()
{
    if (mSeparadorMovido)
        return;
    centralWidget()->layout()->activate();
    const int total = mSeparador->width() - mSeparador->handleWidth();
    // The design's width at least; wider as far as the pane keeps its totals whole.
    const int panel = mPicVarios->layout()->minimumSize().width();
    const int arbol = qMax(VentanaBase::Px(3090), qMin(AnchoArbol(mTvwDatos), total - panel));
    if (total > arbol && mSeparador->sizes().value(0) != arbol)
        mSeparador->setSizes({arbol, total - arbol});
}

void frmKesmo::TickInactividad()
{
    if (Inactividad::Tick(mTmrInactividad, Inactividad::Ventana::Principal))
        CerrarPorInactividad();
}
