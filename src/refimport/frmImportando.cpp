#include "refimport/frmImportando.h"

#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/CarpetaAplicacion.h"
#include "platform/Dialogos.h"
#include "refimport/CajaIncidencias.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMovie>
#include <QPushButton>

using namespace VentanaBase;

namespace {

QFont Negrita(const QWidget *w, qreal puntos)
{
    QFont f = w->font();
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Sans Serif")});
    f.setPointSizeF(puntos);
    f.setBold(true);
    return f;
}

} // namespace

frmImportando::frmImportando(QWidget *padre)
    : QDialog(padre, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmImportando", nullptr, 5940, 4785);
    setWindowTitle(QStringLiteral("Importación de ficheros"));
    Globals::CentrarFormulario(this);

    mFraImportando = Marco(this, "fraImportando", {}, {720, 45, 4575, 1695});
    mLabel1 = Etiqueta(mFraImportando, "Label1", Fijo("Importando Datos ..."), {120, 240, 4215, 975},
                       Qt::AlignLeft | Qt::AlignTop);
    mLabel1->setWordWrap(true);
    mLabel1->setFont(Negrita(mLabel1, 12));
    mAnimacion = Etiqueta(mFraImportando, "Gif89a1", {}, {120, 840, 4080, 660}, Qt::AlignCenter);
    // Our own animation beside the program; without it the place stays empty.
    const QString gif = CarpetaAplicacion::Ruta() + QStringLiteral("/Importando.gif");
    if (QFileInfo(gif).isFile()) {
        auto *pelicula = new QMovie(gif, QByteArray(), mAnimacion);
        mAnimacion->setMovie(pelicula);
        pelicula->start();
    }

    mFraImpFinalizada = Marco(this, "fraImpFinalizada", {}, {720, 45, 4575, 1695});
    // Across the frame and centred: the platform's bold font is wider than the design's.
    mLabel2 = Etiqueta(mFraImpFinalizada, "Label2", Fijo("Importación finalizada "), {120, 720, 4335, 615},
                       Qt::AlignCenter);
    mLabel2->setFont(Negrita(mLabel2, 13.5));
    mFraImpFinalizada->hide();

    mIncidencias = new CajaIncidencias(this);
    mIncidencias->setObjectName(QStringLiteral("txtIncidencias"));
    Colocar(mIncidencias, {120, 1920, 5745, 2325});

    mAceptar = Boton(this, "cmdAceptar", Fijo("&Aceptar"), {4680, 4320, 1215, 360});
    connect(mAceptar, &QPushButton::clicked, this, &QDialog::close);

    // The character filter of the imports lives in these invisible controls.
    Control<QComboBox>(this, "cboCaracteres")->hide();
    Etiqueta(this, "lblConversion", Fijo("con Conversion"), {})->hide();
    Etiqueta(this, "lblInvalidos", Fijo("Invalidos"), {})->hide();

    // Every key marks activity and Esc closes the window; the space bar presses no button
    // but after a failed run; Enter presses "&Aceptar" once the import has finished.
    VistaPreviaTeclas(this, [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Space && !Interrumpida())
            return true;
        Globals::TeclaFormulario(e->key(), this);
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && Finalizada()) {
            mAceptar->click();
            return true;
        }
        return e->key() == Qt::Key_Escape;
    });
    // Closing it in any way unloads it.
    Ventanas::DescargarAlTerminar(this);

    Globals::g.gblnFiltroCaracteresCargado = false;
    Globals::g.gblnFiltroCaracteresCargado = Tools::blnCargarFiltroCaracteres(this);
    if (!Globals::g.gblnFiltroCaracteresCargado)
        Dlg::MsgBox(QStringLiteral("No se ha encontrado el fichero de filtro de caracteres, no se aplicará dicho filtro"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle());
}

void frmImportando::FijarRotulo(const QString &texto) { mLabel1->setText(texto); }

QString frmImportando::Rotulo() const { return mLabel1->text(); }

void frmImportando::Anadir(const QString &texto) { mIncidencias->Anadir(texto); }

QString frmImportando::Incidencias() const { return mIncidencias->Texto(); }

void frmImportando::Finalizar()
{
    mFraImportando->hide();
    mFraImpFinalizada->show();
    DetenerAnimacion();
    mAceptar->setDefault(true);
}

bool frmImportando::Finalizada() const { return !mFraImpFinalizada->isHidden(); }

void frmImportando::Interrumpir()
{
    // Nothing more is imported: the caption and the bar of a run in progress would say
    // otherwise.
    mLabel2->setText(QStringLiteral("Importación interrumpida"));
    mInterrumpida = true;
    Finalizar();
}

bool frmImportando::Interrumpida() const { return mInterrumpida; }

void frmImportando::DetenerAnimacion()
{
    if (QMovie *pelicula = mAnimacion->movie())
        pelicula->stop();
}
