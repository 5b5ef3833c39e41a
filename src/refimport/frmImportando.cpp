#include "refimport/frmImportando.h"

#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/VentanaBase.h"
#include "platform/Dialogos.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace VentanaBase;

frmImportando::frmImportando(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    VentanaBase::Preparar(this, "frmImportando", nullptr, 7200, 4800);
    setWindowTitle(QStringLiteral("Importación de ficheros"));
    Etiqueta(this, "lblProceso", {}, {150, 150, 6900, 300});
    Control<QProgressBar>(this, "prbProgreso", nullptr, {150, 500, 6900, 300})->setValue(0);
    mIncidencias = Control<QPlainTextEdit>(this, "txtIncidencias", nullptr, {150, 950, 6900, 3100});
    mIncidencias->setReadOnly(true);
    auto *cerrar = Boton(this, "cmdCerrar", Fijo("&Cerrar"), {5700, 4200, 1350, 420});
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);

    // The character filter of the reference imports lives in these invisible controls.
    Control<QComboBox>(this, "cboCaracteres")->hide();
    Etiqueta(this, "lblConversion", Fijo("con Conversion"), {})->hide();
    Etiqueta(this, "lblInvalidos", Fijo("Invalidos"), {})->hide();
    Globals::g.gblnFiltroCaracteresCargado = Tools::blnCargarFiltroCaracteres(this);
    if (!Globals::g.gblnFiltroCaracteresCargado)
        Dlg::MsgBox(QStringLiteral("No se ha encontrado el fichero de filtro de caracteres, no se aplicará dicho filtro"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle());
}

void frmImportando::AnadirIncidencia(const QString &linea) { mIncidencias->appendPlainText(linea); }
