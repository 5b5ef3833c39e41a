// The template editor as a whole: its load, activation and closing, and the sample grid
// (opening a sample, and the row, start and length a click or a dragged block marks).
#include "seqimport/frmCrearPlantilla.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/LectorLineas.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/ArbolClaves.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "seqimport/TeclasPlantilla.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

constexpr int kFilasMuestra = 49;
constexpr int kColumnasMuestra = 150;

} // namespace

frmCrearPlantilla::frmCrearPlantilla(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setModal(true);
    Disenar();
    // Cells are read, never typed into, and marked in blocks; a row header marks a row
    // without selecting it.
    msprDocumento->SetOperationMode(vaSpread::ModoOperacion::Normal);
    msprDocumento->SetLock(-1, -1, true);
    disconnect(msprDocumento->verticalHeader(), SIGNAL(sectionPressed(int)), msprDocumento, nullptr);
    disconnect(msprDocumento->verticalHeader(), SIGNAL(sectionEntered(int)), msprDocumento, nullptr);
    connect(msprDocumento, &vaSpread::KeyPress, this, [](int &caracter) { caracter = 0; });
    connect(msprDocumento, &vaSpread::Click, this, &frmCrearPlantilla::sprDocumento_Click);
    connect(msprDocumento, &vaSpread::SelChange, this, &frmCrearPlantilla::sprDocumento_SelChange);
    TeclasPlantilla::VistaPrevia(this);
    VentanaBase::CargarAlMostrar(this, [this] { Cargar(); });
    // Unloading releases the single instance, so the next opening starts afresh.
    Ventanas::DescargarAlTerminar(this);
}

void frmCrearPlantilla::Cargar()
{
    RellenatrwCampos();
    VentanaBase::AjustarAPantalla(this);
    Globals::CentrarFormulario(this);
    LimpiaDatosLinea();
    mstrLineas = {FilaLineas{}};
    Globals::CargarTextosFormulario(this);
    // Each column is headed by its position (numbers that the localisation would have
    // taken for text codes).
    for (int c = 1; c <= kColumnasMuestra; ++c)
        msprDocumento->SetText(c, 0, QString::number(c));
    for (QPushButton *b : {mcmdNuevaLinea, mcmdAbrirPlantilla, mcmdOpcionesPlantilla, mcmdGuardarPlantilla})
        b->setEnabled(false);
    EditarNodos(false);
    Asociacion(false, false);
}

void frmCrearPlantilla::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        intNivelLineas = 0;
        intNivelCampos = 0;
    }
    QDialog::changeEvent(e);
}

void frmCrearPlantilla::closeEvent(QCloseEvent *e)
{
    // Nothing is asked while the program closes itself for inactivity or unloads the window.
    if (mblnCambios && Globals::g.glngContadorInactividad != -1 && !Ventanas::CierrePorCodigo(this) &&
        Dlg::MsgBox(LoadResString(11142), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, LoadResString(11202), this) ==
            Dlg::Respuesta::No) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmCrearPlantilla::LimpiaDatosLinea()
{
    mlblLinea->setText(QStringLiteral("1"));
    mlbldesde->setText(QStringLiteral("1"));
    mlblTamanoLinea->setText(QStringLiteral("1"));
    mlblValor->clear();
    mlblDescripcion->clear();
    mlblTipoLinea->clear();
}

void frmCrearPlantilla::EditarNodos(bool habilitar)
{
    for (QPushButton *b : {mcmdBorrar, mcmdModificar, mcmdAltaCampo})
        b->setEnabled(habilitar);
}

void frmCrearPlantilla::Asociacion(bool asociar, bool desasociar)
{
    mcmdAsociar->setEnabled(asociar);
    mcmdDesasociar->setEnabled(desasociar);
}

// ------------------------------------------------------------------------------ sample grid

void frmCrearPlantilla::cmdAbrirFichero_Click()
{
    Dlg::PeticionFichero peticion;
    peticion.filtro = QStringLiteral("Todos los Archivos (*.*)|*.*|TXT (*.txt)|*.txt|");
    peticion.nombreInicial = QStringLiteral("*.*");
    peticion.clase = Dlg::ClaseFichero::Datos;
    const QString ruta = Dlg::ElegirFichero(peticion, this);
    if (ruta.isEmpty() || ruta == u"*.*" || ruta == u"*.txt")
        return;
    mlblPath->setText(QStringLiteral("Archivo : ") + ruta);
    mstrFichero = ruta;
    try {
        msprDocumento->SetMaxRows(0);
        msprDocumento->SetMaxRows(kFilasMuestra);
        RellenaSpreadDocumento();
        for (QPushButton *b : {mcmdNuevaLinea, mcmdAbrirPlantilla, mcmdGuardarPlantilla, mcmdOpcionesPlantilla})
            b->setEnabled(true);
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(LoadResString(11066) + QString::number(e.numero) + u' ' + LoadResString(11007) + u' ' +
                        e.descripcion,
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, LoadResString(11000), this);
    }
}

// The sample's lines end as the import reads them (CR LF, LF or CR); one byte of code page
// 1252 per cell, so a cell's column is the byte's position in the line.
void frmCrearPlantilla::RellenaSpreadDocumento()
{
    LectorLineas lector;
    if (!QFileInfo::exists(mstrFichero))
        throw ErrorApp(53, QStringLiteral("No se encontró el archivo"), QStringLiteral("RellenaSpreadDocumento"));
    if (!QFileInfo(mstrFichero).isFile() || !lector.Abrir(mstrFichero))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"),
                       QStringLiteral("RellenaSpreadDocumento"));
    msprDocumento->SetReDraw(false);
    QByteArray linea;
    for (int fila = 1; fila <= kFilasMuestra && lector.Siguiente(linea); ++fila) {
        const QString texto = CodePage::De1252(linea.left(kColumnasMuestra));
        for (int col = 1; col <= texto.size(); ++col)
            msprDocumento->SetText(col, fila, QString(texto.at(col - 1)));
    }
    msprDocumento->SetReDraw(true);
}

void frmCrearPlantilla::sprDocumento_Click(int col, int row)
{
    mlblLinea->setText(QString::number(row));
    mlbldesde->setText(QString::number(col));
    mlblTamanoLinea->setText(QStringLiteral("1"));
}

void frmCrearPlantilla::sprDocumento_SelChange(int col, int row, int col2, int row2, int curCol, int curRow)
{
    // A block dragged either way starts at its leftmost column.
    const int desde = qMin(curCol, col);
    if (desde != -1)
        mlbldesde->setText(QString::number(desde));
    mlblTamanoLinea->setText(QString::number(col2 - col + 1));
    // A drag ends without a click: the row is the block's, as a click on it would mark,
    // so that a field dialog offers the row the user marked. Within the block the active
    // cell's row counts; a block set by code may lie away from it.
    if (row >= 1)
        mlblLinea->setText(QString::number(curRow >= row && curRow <= row2 ? curRow : row));
}
