// The layout of the options dialog: one frame "Datos Ordenes" holding the national
// section at the left and, at the right, the general options and the cross-border and
// special sections. Frame and label captions are the dialog's own, not numbered texts.
#include "seqimport/frmOpcImport.h"

#include "core/VentanaBase.h"
#include "seqimport/DisenoPlantilla.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;
using DisenoPlantilla::P;

namespace {

// Each caption and box is 22 high, while Columna places rows 28 apart, so consecutive rows are
// separated by a gap of 6.
constexpr int kAltoFila = 22;

// A caption and its value box on one row of a frame.
QLineEdit *Fila(QWidget *marco, const char *etiqueta, const char *rotulo, const char *caja, int y, int anchoRotulo,
                int anchoCaja)
{
    // The caption sits at x 10 and the box starts 4 to the right of the caption's end: with
    // anchoRotulo 150 the box starts at 164, and with a box width of 170 it ends at 334, inside
    // the 350-wide national frames.
    Etiqueta(marco, etiqueta, Fijo(rotulo), P(10, y, anchoRotulo, kAltoFila));
    return Caja(marco, caja, P(14 + anchoRotulo, y, anchoCaja, kAltoFila));
}

// Holds the object names of one row's caption and box, plus the caption text that Fila passes to
// Fijo.
struct Renglon {
    const char *etiqueta;
    const char *rotulo;
    const char *caja;
};

// A frame of rows one under the other.
QGroupBox *Columna(QWidget *padre, const char *nombre, const char *titulo, Twips pos, std::initializer_list<Renglon> filas,
                   int anchoRotulo, int anchoCaja)
{
    auto *marco = Marco(padre, nombre, Fijo(titulo), pos);
    // The first row starts at 24, under the frame's title; with four rows they sit at 24, 52, 80
    // and 108, so the last one ends at 130, inside a frame 140 high, and two rows end at 74,
    // inside a frame 86 high.
    int y = 24;
    for (const Renglon &f : filas) {
        Fila(marco, f.etiqueta, f.rotulo, f.caja, y, anchoRotulo, anchoCaja);
        y += 28;
    }
    // Only the frame is returned; the boxes Fila creates are not kept here.
    return marco;
}

} // namespace

void frmOpcImport::Disenar()
{
    // The size is given as 790 by 612 units, multiplied by 15, the same factor that turns this
    // layout's units into twips elsewhere in the dialog code.
    Preparar(this, "frmOpcImport", "1036", 790 * 15, 612 * 15);
    setWindowTitle(QStringLiteral("Opciones de Importación"));

    // The outer frame runs from x 8 to 782 and from y 6 to 558, which leaves the strip below y 558
    // for the two buttons at y 568.
    auto *datos = Marco(this, "fraDatosOrdenes", Fijo("Datos Ordenes"), P(8, 6, 774, 552));

    // The national frame covers x 10 to 380 of the outer frame, and every frame of the right-hand
    // side starts at x 390, a gap of 10.
    auto *nacional = Marco(datos, "fraNacionales", Fijo("Ordenes Nacionales"), P(10, 22, 370, 520));
    Columna(nacional, "fraNacTipo", "Tipo Producto (Clave 1)", P(10, 24, 350, 140),
            {{"lblNacTrans", "Transferencia", "txtNacTrans"},
             {"lblNacNom", "Nomina", "txtNacNom"},
             {"lblNacChe", "Cheque", "txtNacChe"},
             {"lblNacPag", "Pagaré", "txtNacPag"}},
            150, 170);
    Columna(nacional, "fraNacConcepto", "Concepto Orden", P(10, 176, 350, 86),
            {{"lblNacCONom", "Nomina", "txtNacCONom"}, {"lblNacCOOtr", "Otros", "txtNacCOOtr"}}, 150, 170);
    Columna(nacional, "fraNacSigno", "Signo Importe", P(10, 272, 350, 86),
            {{"lblNacPositivo", "Positivo", "txtNacPositivo"}, {"lblNacNeg", "Negativo", "txtNacNeg"}}, 150, 170);
    Columna(nacional, "fraNacAbono", "Abono Directo", P(10, 368, 350, 86),
            {{"lblNacADSi", "Si", "txtNacADSi"}, {"lblNacADNo", "No", "txtNacADNo"}}, 150, 170);

    // The three right-hand frames are stacked at y 22 to 218, 226 to 344 and 352 to 542, each 8
    // below the one above and all inside the outer frame's height of 552.
    auto *general = Marco(datos, "fraGenerales", Fijo("Generales para todas las ordenes"), P(390, 22, 374, 196));
    Columna(general, "fraGastos", "Gastos", P(10, 24, 354, 114),
            {{"lblGenGastosOrd", "Por cuenta de ordenante", "txtGenGastosOrd"},
             {"lblGenGastosBenef", "Por cuenta de beneficiario", "txtGenGastosBenef"},
             {"lblGenGastosComp", "Compartidos", "txtGenGastosComp"}},
            190, 140);
    // These two rows are placed by hand below the Gastos frame, which ends at 138, and their
    // captions start at x 20 instead of Fila's 10.
    Etiqueta(general, "lblSeparador", Fijo("Separador decimal:"), P(20, 144, 190, kAltoFila));
    // The separator combo is the only control of this layout that is kept in a member; every other
    // box is created without keeping its pointer.
    mSeparador = Combo(general, "cmbGenSeparador", P(214, 144, 80, 24), true);
    Etiqueta(general, "lblNumDec", Fijo("Nº digitos decimales"), P(20, 170, 190, kAltoFila));
    Caja(general, "txtGenNumDec", P(214, 170, 80, kAltoFila));

    auto *transfronteriza = Marco(datos, "fraTransfronterizas", Fijo("Ordenes Transfronterizas"), P(390, 226, 374, 118));
    // The two key frames sit side by side, 172 wide each, at x 10 to 182 and 192 to 364; a 90
    // caption puts each 60-wide box at 104 to 164.
    Columna(transfronteriza, "fraTransClave1", "Tipo Producto (Clave 1)", P(10, 24, 172, 84),
            {{"lblTransTrans", "Transferencia", "txtTransTrans"}, {"lblTransChe", "Cheque", "txtTransChe"}}, 90, 60);
    Columna(transfronteriza, "fraTransClave2", "Tipo Producto (Clave 2)", P(192, 24, 172, 84),
            {{"lblTransCOTrans", "Transferencia", "txtTransCOTrans"}, {"lblTransCOChe", "Cheque", "txtTransCOChe"}}, 90,
            60);

    auto *especial = Marco(datos, "fraEspeciales", Fijo("Ordenes Especiales"), P(390, 352, 374, 190));
    Columna(especial, "fraEspClave1", "Tipo Producto (Clave 1)", P(10, 24, 172, 84),
            {{"lblEspTrans", "Transferencia", "txtEspTrans"}, {"lblEspChe", "Cheque", "txtEspChe"}}, 90, 60);
    Columna(especial, "fraEspClave2", "Tipo Producto (Clave 2)", P(192, 24, 172, 84),
            {{"lblEspCOTrans", "Transferencia", "txtEspCOTrans"}, {"lblEspCOChe", "Cheque", "txtEspCOChe"}}, 90, 60);
    auto *indicador = Marco(especial, "fraEspIndicador", Fijo("Indicador Estado"), P(10, 116, 354, 62));
    // Fila always puts the caption at x 10, so the second caption and box on the same row have to
    // be positioned by hand, at 176 and 280.
    Fila(indicador, "lblEspIndEstMerc", "Mercancias", "txtEspIndEstMerc", 26, 80, 60);
    Etiqueta(indicador, "lblEspIndEstNoMerc", Fijo("No Mercancias"), P(176, 26, 100, kAltoFila));
    Caja(indicador, "txtEspIndEstNoMerc", P(280, 26, 60, kAltoFila));

    // Unlike the frame captions, the button captions come from numbered texts through Codigo; the
    // Cancel button ends at 676 + 106 = 782, aligned with the outer frame's right edge.
    auto *aceptar = Boton(this, "cmdAceptar", Codigo("0001"), P(560, 568, 106, 30));
    auto *cancelar = Boton(this, "cmdCancelar", Codigo("0002"), P(676, 568, 106, 30));
    connect(aceptar, &QPushButton::clicked, this, &frmOpcImport::Aceptar);
    // Cancel only closes the window, and only Accept reaches Aceptar.
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
}
