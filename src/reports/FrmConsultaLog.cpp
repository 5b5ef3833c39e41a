#include "reports/FrmConsultaLog.h"

#include "core/ErrorApp.h"
#include "core/GridHelpers.h"
#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/TextoSQL.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/Reloj.h"
#include "platform/vaSpread.h"
#include "remittances/FechasRemesas.h"
#include "reports/CInformes.h"
#include "reports/CLogCtrl.h"
#include "reports/CLogDb.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <initializer_list>

using namespace VentanaBase;

int FrmConsultaLog::intOrdenLog = 0;

namespace {

// The run text as the whole number before the user's decimal sign.
int Run(const QString &texto) { return int(Tools::dblParteEntera(texto.trimmed(), QLocale().decimalPoint())); }

// Selects an entry as the user would: the list's own handler runs even when the entry
// was already the selected one.
void Elegir(QComboBox *lista, int indice, const std::function<void()> &alElegir)
{
    {
        const QSignalBlocker bloqueo(lista);
        lista->setCurrentIndex(indice);
    }
    alElegir();
}

} // namespace

FrmConsultaLog::FrmConsultaLog(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmConsultaLog", "0761", 11880, 7575);
    setModal(true);

    Frame1 = Marco(this, "Frame1", {}, {60, -15, 11745, 2115});
    lblFecha = Etiqueta(Frame1, "lblFecha", Codigo("0757"), {540, 945, 840, 240});
    cboFecha = Combo(Frame1, "cboFecha", {1380, 885, 1335, 315});
    lblOrden = Etiqueta(Frame1, "lblOrden", Codigo("0758"), {2985, 945, 1590, 240});
    cboOrden = Combo(Frame1, "cboOrden", {4575, 885, 735, 315});
    CmdEliminar = Boton(Frame1, "CmdEliminar", Codigo("0759"), {10050, 210, 1575, 495});
    cmdImprimir = Boton(Frame1, "cmdImprimir", Codigo("0760"), {10050, 840, 1575, 495});
    CmdSalir = Boton(Frame1, "CmdSalir", Codigo("0509"), {10035, 1485, 1575, 495});
    CmdEliminar->setEnabled(false);
    cmdImprimir->setEnabled(false);

    sprImporLog = Rejilla(this, "sprImporLog", {60, 2205, 11745, 5295}, 7);
    const char *cabeceras[] = {"0754", "Tipo", "0809", "0810", "1229", "0590", "0812"};
    // Widths in characters; the columns are fitted to the grid once the headers are
    // localised (AjustarColumnas).
    const double anchos[] = {15, 13, 0, 18.12, 15, 11.62, 57.25};
    for (int c = 1; c <= 7; ++c) {
        sprImporLog->SetText(c, 0, QString::fromLatin1(cabeceras[c - 1]));
        sprImporLog->SetColWidth(c, anchos[c - 1]);
    }
    sprImporLog->SetColHidden(0, true);
    sprImporLog->SetColHidden(3, true);
    sprImporLog->SetTipoColumna(6, vaSpread::TipoCelda::Numero, 2, true);
    sprImporLog->SetOperationMode(vaSpread::ModoOperacion::SoloLectura);

    connect(cboFecha, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            CboFecha_Click();
    });
    connect(cboOrden, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            CboOrden_Click();
    });
    connect(sprImporLog, &vaSpread::Click, this, &FrmConsultaLog::ClickRejilla);
    connect(CmdEliminar, &QPushButton::clicked, this, &FrmConsultaLog::Eliminar);
    connect(cmdImprimir, &QPushButton::clicked, this, &FrmConsultaLog::ImprimirLog);
    connect(CmdSalir, &QPushButton::clicked, this, &FrmConsultaLog::close);

    CargarAlMostrar(this, [this] { Cargar(); });
    Ventanas::DescargarAlTerminar(this);
}

void FrmConsultaLog::Avisar(long texto, const std::exception &e)
{
    const auto *app = dynamic_cast<const ErrorApp *>(&e);
    const QString detalle = QString::number(app ? app->numero : -1) + u' ' +
                            (app ? app->descripcion : QString::fromLocal8Bit(e.what()));
    Dlg::MsgBox(LoadResString(texto) + detalle, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                LoadResString(10761), this);
}

void FrmConsultaLog::Cargar()
{
    Globals::CentrarFormulario(this);
    try {
        Globals::CargarTextosFormulario(this);
        AjustarEtiquetas();
        AjustarColumnas();
        const QPalette p = palette();
        sprImporLog->SetColoresSeleccion(p.color(QPalette::Highlight), p.color(QPalette::HighlightedText));
        sprImporLog->SetMaxRows(0);
        CLogCtrl().LoadComboFechaImp(cboFecha);
    } catch (const std::exception &e) {
        Avisar(10767, e);
    }
}

void FrmConsultaLog::AjustarEtiquetas()
{
    // The two labels take the width of their texts; a list never covers its label.
    const auto despues = [](QWidget *antes, QWidget *control, int separacion) {
        control->move(qMax(control->x(), antes->geometry().right() + separacion), control->y());
    };
    lblFecha->adjustSize();
    despues(lblFecha, cboFecha, 4);
    // A day is read whole: ten characters beside the list's arrow.
    cboFecha->setMinimumContentsLength(10);
    cboFecha->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboFecha->resize(qMax(cboFecha->width(), cboFecha->sizeHint().width()), cboFecha->height());
    despues(cboFecha, lblOrden, 12);
    lblOrden->adjustSize();
    despues(lblOrden, cboOrden, 4);
}

void FrmConsultaLog::AjustarColumnas()
{
    // The error's description shows a typical incident whole, the payment date a date.
    const int error = sprImporLog->AnchoParaTexto(
        QStringLiteral("Error en el documento nº 2 - Falta el nombre del Beneficiario"));
    sprImporLog->SetColWidthTwips(5, sprImporLog->AnchoParaTexto(FechasRemesas::Mostrar(QDate(2001, 12, 28))) * 15);

    // The others give way, each keeping its heading whole. What is left goes first to the
    // amount, up to the largest of a payment file (twelve digits of cents), then to the
    // remittance, product and name in proportion, up to their widths (the product's the
    // longest product text). A cut text shows whole as the cell's tooltip.
    struct Cede {
        int columna;
        int deseado;
        int ancho = 0;
    };
    int producto = 0;
    for (int codigo = 1; codigo <= 8; ++codigo)
        producto = qMax(producto, sprImporLog->AnchoParaTexto(Tools::strDescripcionTipoProducto(QString::number(codigo))));
    const int caracter = sprImporLog->fontMetrics().averageCharWidth();
    Cede importe{6, sprImporLog->AnchoParaTexto(vaSpread::FormatearNumero(999999999999, 2, true))};
    Cede remesa{1, 15 * caracter};
    Cede tipo{2, producto};
    Cede nombre{4, qRound(18.12 * caracter)};
    int libre = sprImporLog->AnchoRestante({5}) - error;
    for (Cede *c : {&importe, &remesa, &tipo, &nombre}) {
        c->ancho = sprImporLog->horizontalHeader()->sectionSizeHint(c->columna - 1);
        c->deseado = qMax(c->deseado, c->ancho);
        libre -= c->ancho;
    }
    const auto repartir = [&libre](std::initializer_list<Cede *> cedidas) {
        qint64 falta = 0;
        for (const Cede *c : cedidas)
            falta += c->deseado - c->ancho;
        const qint64 dado = qBound(qint64(0), qint64(libre), falta);
        for (Cede *c : cedidas)
            if (falta > 0)
                c->ancho += int((c->deseado - c->ancho) * dado / falta);
        libre -= int(dado);
    };
    repartir({&importe});
    repartir({&remesa, &tipo, &nombre});
    for (const Cede *c : {&importe, &remesa, &tipo, &nombre})
        sprImporLog->SetColWidthTwips(c->columna, c->ancho * 15);
    // The error's description takes the rest of the grid's width, room for a vertical
    // scroll bar kept, so that it is read without scrolling sideways; a longer one shows
    // whole as the cell's tooltip.
    sprImporLog->SetColWidthTwips(7, qMax(1, sprImporLog->AnchoRestante({1, 2, 3, 4, 5, 6})) * 15);
}

void FrmConsultaLog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void FrmConsultaLog::Form_Activate()
{
    if (intOrdenLog <= 0)
        return;
    const QDate hoy = Reloj::Hoy();
    const int dia = cboFecha->findText(FechasRemesas::Mostrar(hoy));
    if (dia < 0)
        return;
    // A run deleted meanwhile leaves the lists as they are.
    bool existe = false;
    try {
        existe = CLogDb().GetDistintImportacionesOrden(hoy).contains(intOrdenLog);
    } catch (const ErrorApp &) {
        existe = false;
    }
    if (!existe)
        return;
    Elegir(cboFecha, dia, [this] { CboFecha_Click(); });
    const int run = cboOrden->findText(QString::number(intOrdenLog));
    if (run >= 0)
        Elegir(cboOrden, run, [this] { CboOrden_Click(); });
}

QDate FrmConsultaLog::DiaElegido() const
{
    return cboFecha->currentIndex() < 0 ? QDate() : FechasRemesas::LeerUsuario(cboFecha->currentText());
}

void FrmConsultaLog::CboFecha_Click()
{
    if (cboFecha->currentIndex() < 0)
        return;
    RelojArena reloj;
    try {
        sprImporLog->SetMaxRows(0);
        {
            // The run list is refilled whole before its first entry is chosen.
            const QSignalBlocker bloqueo(cboOrden);
            cboOrden->clear();
            CLogCtrl().LoadComboOrdenImp(cboOrden, DiaElegido());
        }
        if (cboOrden->count() > 0)
            Elegir(cboOrden, 0, [this] { CboOrden_Click(); });
    } catch (const std::exception &e) {
        reloj.Quitar();
        Avisar(10762, e);
    }
}

void FrmConsultaLog::CboOrden_Click()
{
    if (cboOrden->currentIndex() < 0)
        return;
    RelojArena reloj;
    try {
        sprImporLog->SetLock(-1, -1, false);
        CLogCtrl().LoadLineasImp(sprImporLog, DiaElegido(), Run(cboOrden->currentText()));
        sprImporLog->SetLock(-1, -1, true);
        if (sprImporLog->MaxRows() > 0) {
            CmdEliminar->setEnabled(true);
            cmdImprimir->setEnabled(true);
        }
    } catch (const std::exception &e) {
        reloj.Quitar();
        Avisar(10763, e);
    }
}

void FrmConsultaLog::ClickRejilla(int col, int row)
{
    if (row == 0 && col > 0)
        Globals::OrdenarSpread(sprImporLog, col, false);
}

void FrmConsultaLog::Eliminar()
{
    const QString dia = cboFecha->currentText();
    const QString run = cboOrden->currentText();
    if (Dlg::MsgBox(LoadResString(10764) + dia + LoadResString(10765) + run + u'?', Dlg::Botones::SiNo,
                    Dlg::Icono::Pregunta, LoadResString(10761), this) != Dlg::Respuesta::Si)
        return;
    try {
        if (!CLogCtrl().DeleteLog(DiaElegido(), Run(run)))
            return;
        CLogCtrl().LoadComboFechaImp(cboFecha);
        sprImporLog->SetMaxRows(0);
        CmdEliminar->setEnabled(false);
        cmdImprimir->setEnabled(false);
    } catch (const std::exception &e) {
        Avisar(10766, e);
    }
}

void FrmConsultaLog::ImprimirLog()
{
    if (cboFecha->currentText().trimmed().isEmpty() || cboOrden->currentText().trimmed().isEmpty())
        return;
    const QPointer<FrmConsultaLog> yo(this);
    {
        RelojArena reloj;
        try {
            CInformes().InfLogImportaciones(DiaElegido(), Run(cboOrden->currentText()));
        } catch (const std::exception &e) {
            reloj.Quitar();
            Avisar(10768, e);
            return;
        }
    }
    // Closing the preview gives the window back: it selects today's run again. The
    // application may have closed meanwhile.
    if (yo && isVisible())
        Form_Activate();
}

void FrmConsultaLog::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}
