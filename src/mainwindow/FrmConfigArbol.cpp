/*
 * Builds a three-column grid from the row table, with the code column hidden and the picture
 * column showing one of two tick boxes drawn by the style. Each showing reads the user's
 * permission string, hides the rows that are not granted and gives the others an on or off
 * picture. A click on the picture column toggles a row, and a kind row carries its products along.
 * Aceptar reads the pictures back, has the row table turn them into a new permission string,
 * stores it and tells the main window. Cancelar and Esc close without storing.
 */
#include "mainwindow/FrmConfigArbol.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "mainwindow/FilasConfigArbol.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "users/CUsuariosCtrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>

using namespace VentanaBase;
namespace Filas = FilasConfigArbol;

namespace {

// A tick box drawn by the desktop's style: ticked for a row switched on.
QIcon Casilla(bool marcada)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    QStyleOptionButton opcion;
    opcion.rect = QRect(1, 1, 14, 14);
    opcion.state = QStyle::State_Enabled | (marcada ? QStyle::State_On : QStyle::State_Off);
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcion, &pintor);
    return QIcon(p);
}

} // namespace

FrmConfigArbol::FrmConfigArbol(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    // The caption is the window's own, not a numbered text.
    Preparar(this, "FrmConfigArbol", nullptr, 3225, 5085);
    setWindowTitle(QStringLiteral("Personalizar Arbol"));
    setModal(true);
    // Index 0 holds the ticked box for kEncendida (1), and index 1 the empty box for kApagada (2);
    // Imagen maps between the two.
    mImageList1[0] = Casilla(true);
    mImageList1[1] = Casilla(false);

    // Eleven rows of the design: picture, caption, and the hidden one-letter code.
    msprArbolConfig = Rejilla(this, "sprArbolConfig", {285, 240, 2655, 4095}, 3);
    msprArbolConfig->SetOperationMode(vaSpread::ModoOperacion::SoloLectura);
    // A switch list: clicks change pictures, nothing is ever marked.
    msprArbolConfig->setSelectionMode(QAbstractItemView::NoSelection);
    msprArbolConfig->SetTipoColumna(1, vaSpread::TipoCelda::Imagen);
    msprArbolConfig->SetText(2, 0, QStringLiteral("Productos"));
    msprArbolConfig->SetColHidden(0, true);
    msprArbolConfig->SetColWidthTwips(1, 360);
    msprArbolConfig->SetAjusteCabecera(1, false);
    msprArbolConfig->SetColWidthTwips(2, 2160);
    // Column 3 holds the code that ClickRejilla reads; zero width keeps it out of sight.
    msprArbolConfig->SetColWidthTwips(3, 0);
    msprArbolConfig->SetLock(-1, -1, true);
    msprArbolConfig->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    msprArbolConfig->SetRowHeight(-1, 15);
    msprArbolConfig->SetMaxRows(Filas::kFilas);
    for (int fila = 1; fila <= Filas::kFilas; ++fila) {
        const Filas::Fila &f = Filas::Datos(fila);
        // Product captions stand indented under their kind.
        const QString texto = QString::fromUtf8(f.texto);
        msprArbolConfig->SetText(2, fila, Filas::EsAmbito(fila) ? texto : QStringLiteral("    ") + texto);
        // Codes stay upper case for kind rows and lower case for product rows, which is how
        // ClickRejilla tells them apart and finds the end of a kind's group.
        msprArbolConfig->SetText(3, fila, QString(QLatin1Char(f.codigo)));
    }
    connect(msprArbolConfig, &vaSpread::Click, this, &FrmConfigArbol::ClickRejilla);

    mcmdAceptar = Boton(this, "cmdAceptar", Fijo("&Aceptar"), {285, 4530, 1215, 375});
    mcmdCancelar = Boton(this, "cmdCancelar", Fijo("&Cancelar"), {1725, 4530, 1215, 375});
    connect(mcmdAceptar, &QPushButton::clicked, this, &FrmConfigArbol::Aceptar);
    connect(mcmdCancelar, &QPushButton::clicked, this, &FrmConfigArbol::close);

    CargarAlMostrar(this, [this] {
        CargaConfig();
        // With no rows there is nothing to store, so Aceptar is disabled.
        mcmdAceptar->setEnabled(msprArbolConfig->MaxRows() > 0);
        // Centred on the main window that opened it.
        if (QWidget *principal = Ventanas::Buscar("frmKesmo"); principal && principal->isVisible())
            move(principal->geometry().center() - rect().center());
        else
            Globals::CentrarFormulario(this);
    });
    Ventanas::DescargarAlTerminar(this);
}

QIcon FrmConfigArbol::Imagen(int indice) const
{
    return indice == Filas::kEncendida ? mImageList1[0] : indice == Filas::kApagada ? mImageList1[1] : QIcon();
}

void FrmConfigArbol::FijarImagen(int fila, int imagen)
{
    msprArbolConfig->SetImagen(1, fila, imagen, Imagen(imagen));
}

void FrmConfigArbol::CargaConfig()
{
    try {
        const QString permisos = CUsuariosCtrl().getPermisos(Globals::g.glngIdUsuario);
        for (int fila = 1; fila <= qMin(msprArbolConfig->MaxRows(), Filas::kFilas); ++fila) {
            const bool visible = Filas::Visible(fila, permisos);
            // A row that is not granted is hidden and receives no picture here; a granted row
            // starts ticked when any of its kind positions is on.
            msprArbolConfig->SetRowHidden(fila, !visible);
            if (visible)
                FijarImagen(fila, Filas::Activa(fila, permisos) ? Filas::kEncendida : Filas::kApagada);
        }
    } catch (const std::exception &e) {
        // The window still opens with the rows filled so far.
        MostrarError(this, e);
    }
}

void FrmConfigArbol::ClickRejilla(int col, int row)
{
    // Only clicks on data rows of the picture column toggle; a header click (row 0) or a click on
    // the caption does nothing.
    if (row < 1 || col != 1)
        return;
    const QString codigo = msprArbolConfig->GetText(3, row);
    // Anything not on, including a row with no picture yet, becomes on.
    const int nueva = msprArbolConfig->GetImagen(1, row) == Filas::kEncendida ? Filas::kApagada : Filas::kEncendida;
    FijarImagen(row, nueva);
    // A kind row switches its product rows with it, hidden ones too.
    if (codigo == u"N" || codigo == u"T" || codigo == u"E") {
        // The group ends at the first row whose code, raised to upper case, differs: clicking row
        // 1 "N" switches rows 2 to 5 ("n") and stops at row 6 "T".
        for (int fila = row + 1; fila <= msprArbolConfig->MaxRows(); ++fila) {
            if (msprArbolConfig->GetText(3, fila).toUpper() != codigo)
                break;
            FijarImagen(fila, nueva);
        }
    }
}

bool FrmConfigArbol::ActualizarConfig()
{
    CUsuariosCtrl usuarios;
    const QString permisos = usuarios.getPermisos(Globals::g.glngIdUsuario);
    std::array<int, Filas::kFilas> imagenes{};
    // Rows with no picture keep 0 in the zeroed array, and strPermisosConImagenes skips them, so
    // those positions keep their stored value.
    for (int fila = 1; fila <= qMin(msprArbolConfig->MaxRows(), Filas::kFilas); ++fila)
        imagenes[size_t(fila - 1)] = msprArbolConfig->GetImagen(1, fila);
    // The string is read again from the store instead of reusing the one CargaConfig read, and
    // only the product rows' positions are changed in it.
    return usuarios.UpdatePermisosCtrl(QString::number(Globals::g.glngIdUsuario),
                                       Filas::strPermisosConImagenes(permisos, imagenes));
}

void FrmConfigArbol::Aceptar()
{
    bool guardado = false;
    try {
        guardado = ActualizarConfig();
    } catch (const std::exception &e) {
        // The window stays open and nothing else happens.
        MostrarError(this, e);
        return;
    }
    // A false result still shows a message and closes the window; only a raised error keeps the
    // window open.
    if (guardado) {
        Dlg::MsgBox(QStringLiteral("Los datos se han atualizado correctamente"), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, windowTitle(), this);
        if (auto *principal = qobject_cast<frmKesmo *>(Ventanas::Buscar("frmKesmo")))
            principal->FijarCambiarPermisos(true);
    } else {
        Dlg::MsgBox(QStringLiteral("Los datos no han podido actualizarse correctamente"), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, windowTitle(), this);
    }
    close();
}

void FrmConfigArbol::keyPressEvent(QKeyEvent *e)
{
    // Marks activity; Esc closes, storing nothing.
    Globals::TeclaFormulario(e->key(), this);
    // Esc is not passed to QDialog, so the base class's own Esc handling does not run here; every
    // other key reaches the base class.
    if (e->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(e);
}
