/*
 * Builds the beneficiaries-report dialog: a header frame with an icon and a description, two
 * ordering options, and accept and cancel buttons. Aceptar asks CInformes for the report under an
 * hourglass, passing 0 when the first option is checked and 1 otherwise. A failure drops the
 * hourglass and goes to ErroresInforme. On showing, the window is loaded through
 * ErroresInforme::CargarVentana, and every key press goes to the shared form-key handler.
 */
#include "reports/FrmInfBeneficiarios.h"

#include "core/Localizacion.h"
#include "core/RelojArena.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "reports/CInformes.h"
#include "reports/ErroresInforme.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace VentanaBase;

FrmInfBeneficiarios::FrmInfBeneficiarios(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "FrmInfBeneficiarios", "0634", 4740, 2220);
    setModal(true);

    Frame1 = Marco(this, "Frame1", {}, {60, 0, 4620, 810});
    Picture1 = Etiqueta(Frame1, "Picture1", {}, {90, 180, 480, 480}, Qt::AlignCenter);
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(24, 24));
    LblBeneficiarios = Etiqueta(Frame1, "LblBeneficiarios", Codigo("0635"), {660, 90, 3900, 255});
    QFont negrita = LblBeneficiarios->font();
    negrita.setBold(true);
    LblBeneficiarios->setFont(negrita);
    LblDesc = Etiqueta(Frame1, "LblDesc", Codigo("0636"), {660, 345, 3900, 435}, Qt::AlignLeft | Qt::AlignTop);
    LblDesc->setWordWrap(true);

    FraParametros = Marco(this, "FraParametros", Codigo("0637"), {60, 870, 3000, 1260});
    OptOrdenacion[0] = Opcion(FraParametros, "OptOrdenacion", Codigo("0638"), {180, 330, 2700, 285});
    OptOrdenacion[1] = Opcion(FraParametros, "OptOrdenacion", Codigo("0639"), {180, 750, 2700, 285});
    // Each option carries its position in the array as the "Index" property, 0 and then 1.
    for (int i = 0; i < 2; ++i)
        OptOrdenacion[i]->setProperty("Index", i);
    // The first option starts checked, so Aceptar always has an ordering to send even if the user
    // touches nothing.
    OptOrdenacion[0]->setChecked(true);

    CmdAceptar = Boton(this, "CmdAceptar", Codigo("0001"), {3180, 960, 1500, 420});
    CmdCancelar = Boton(this, "CmdCancelar", Codigo("0002"), {3180, 1530, 1500, 420});

    connect(CmdAceptar, &QPushButton::clicked, this, &FrmInfBeneficiarios::Aceptar);
    connect(CmdCancelar, &QPushButton::clicked, this, &FrmInfBeneficiarios::close);

    CargarAlMostrar(this, [this] { ErroresInforme::CargarVentana(this); });
    Ventanas::DescargarAlTerminar(this);
}

void FrmInfBeneficiarios::Aceptar()
{
    RelojArena reloj;
    try {
        CInformes().InfBeneficiariosActRpt(OptOrdenacion[0]->isChecked() ? 0 : 1);
    } catch (const std::exception &e) {
        // The hourglass is removed before the error box, so the user doesn't read the message
        // under a busy cursor.
        reloj.Quitar();
        ErroresInforme::Mostrar(this, e, true);
    }
}

void FrmInfBeneficiarios::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}
