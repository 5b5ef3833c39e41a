// The layout of the template editor: the sample's path and open button across the top,
// the sample grid under them; below it the Datos frame with the node buttons, the
// template tree, the association buttons and the database-field frame; the template's
// path and buttons across the bottom. The controls lie on a sheet in a scroll area.
#include "seqimport/frmCrearPlantilla.h"

#include "core/VentanaBase.h"
#include "platform/ArbolClaves.h"
#include "platform/vaSpread.h"
#include "seqimport/DisenoPlantilla.h"

#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

using namespace VentanaBase;
using DisenoPlantilla::P;

namespace {

// This matches the 150 columns that the editor's load heads with their positions and that the
// sample's lines are cut to.
constexpr int kColumnas = 150;

// A bordered read-only value beside its caption.
QLabel *Valor(QWidget *marco, const char *rotulo, const char *tag, const char *nombre, int x, int y, int anchoValor)
{
    // The caption text comes from the tag's localisation code; the value label starts empty, 76
    // units to the right.
    Etiqueta(marco, rotulo, Codigo(tag), P(x, y, 74, 24));
    auto *valor = Etiqueta(marco, nombre, Rotulo{}, P(x + 76, y, anchoValor, 24));
    valor->setFrameShape(QFrame::Panel);
    valor->setFrameShadow(QFrame::Sunken);
    return valor;
}

ArbolClaves *Arbol(QWidget *padre, const char *nombre, Twips pos)
{
    // Every tree is given the node icons, so the picture numbers set on nodes (1, 2, 3, 5) show as
    // icons.
    auto *arbol = Control<ArbolClaves>(padre, nombre, nullptr, pos);
    arbol->FijarImagenes(&DisenoPlantilla::IconoNodo);
    return arbol;
}

} // namespace

void frmCrearPlantilla::Disenar()
{
    // The form is prepared with code page 1252, the same one the sample's bytes are decoded with.
    Preparar(this, "frmCrearPlantilla", "1252", 0, 0);
    // The design is larger than what a 1024x768 screen leaves free: there the window shows
    // part of it and scrolls (AjustarAPantalla, at the load).
    QWidget *hoja = Hoja(this, 1100 * 15, 716 * 15);

    // Once a sample is chosen, this text is replaced by "Archivo : " and the path.
    mlblPath = Etiqueta(hoja, "lblPath", Codigo("1001"), P(12, 12, 840, 24));
    auto *abrirFichero = Boton(hoja, "cmdAbrirFichero", Codigo("1019"), P(880, 8, 208, 30));
    connect(abrirFichero, &QPushButton::clicked, this, &frmCrearPlantilla::cmdAbrirFichero_Click);

    // One narrow column per character, numbered by position as the rows are by line.
    msprDocumento = Rejilla(hoja, "sprDocumento", P(12, 44, 1076, 320), kColumnas);
    // The typewriter hint lets Qt fall back to a fixed-pitch font when no "Monospace" family
    // exists, so characters line up column by column.
    QFont celdas(QStringLiteral("Monospace"));
    celdas.setStyleHint(QFont::TypeWriter);
    msprDocumento->setFont(celdas);
    QFont cabecera = msprDocumento->horizontalHeader()->font();
    // Both headers get the same font at 0.8 of the horizontal header's size, which shows the
    // column positions up to 150 and the row numbers.
    cabecera.setPointSizeF(cabecera.pointSizeF() * 0.8);
    msprDocumento->horizontalHeader()->setFont(cabecera);
    msprDocumento->verticalHeader()->setFont(cabecera);
    for (int c = 1; c <= kColumnas; ++c) {
        msprDocumento->SetAjusteCabecera(c, false);
        // Each of the 150 columns is 24 * 15 twips wide, which is 24 pixels at 15 twips per pixel;
        // the sheet is sized the same way.
        msprDocumento->SetColWidthTwips(c, 24 * 15);
    }
    msprDocumento->verticalHeader()->setDefaultSectionSize(20);

    // Frame1 groups the Datos frame and the four node buttons; the positions inside it are
    // relative to its corner.
    auto *izquierda = Panel(hoja, "Frame1", P(12, 372, 420, 262));
    auto *datos = Marco(izquierda, "Frame2", Codigo("1002"), P(0, 0, 420, 160));
    mlblDescripcion = Valor(datos, "Label5", "1007", "lblDescripcion", 8, 24, 328);
    mlblLinea = Valor(datos, "Label1", "1003", "lblLinea", 8, 56, 54);
    mlbldesde = Valor(datos, "Label2", "1004", "lbldesde", 144, 56, 54);
    mlblTamanoLinea = Valor(datos, "Label4", "1006", "lblTamanoLinea", 280, 56, 54);
    mlblValor = Valor(datos, "Label3", "1005", "lblValor", 8, 88, 54);
    mlblTipoLinea = Valor(datos, "Label6", "1008", "lblTipoLinea", 144, 88, 190);
    mlblValor2 = Valor(datos, "Label7", "1009", "lblValor2", 8, 120, 54);
    mlblDesde2 = Valor(datos, "Label8", "1010", "lblDesde2", 144, 120, 54);
    mlblTamano2 = DisenoPlantilla::Nombrar(Valor(datos, "Label9", "1011", "lblTamano2", 280, 120, 54), "lblTamaño2");

    // The load disables Borrar, Modificar and Alta campo through EditarNodos(false); Nueva línea
    // stays off until a sample opens.
    mcmdBorrar = Boton(izquierda, "cmdBorrar", Codigo("1012"), P(0, 168, 205, 30));
    mcmdModificar = Boton(izquierda, "cmdModificar", Codigo("1013"), P(215, 168, 205, 30));
    mcmdNuevaLinea = Boton(izquierda, "cmdNuevaLinea", Codigo("1014"), P(0, 204, 205, 30));
    // This caption is set as written, unlike the Codigo ones, which the localisation fills.
    mcmdAltaCampo = Boton(izquierda, "cmdAltaCampo", Fijo("A&lta campo"), P(215, 204, 205, 30));
    connect(mcmdBorrar, &QPushButton::clicked, this, &frmCrearPlantilla::cmdBorrar_Click);
    connect(mcmdModificar, &QPushButton::clicked, this, &frmCrearPlantilla::cmdModificar_Click);
    connect(mcmdNuevaLinea, &QPushButton::clicked, this, &frmCrearPlantilla::cmdNuevaLinea_Click);
    connect(mcmdAltaCampo, &QPushButton::clicked, this, &frmCrearPlantilla::cmdAltaCampo_Click);

    mLineas = Arbol(hoja, "trwLineas", P(440, 372, 300, 262));
    connect(mLineas, &ArbolClaves::NodeClick, this, &frmCrearPlantilla::trwLineas_NodeClick);
    connect(mLineas, &ArbolClaves::Collapse, this, &frmCrearPlantilla::trwLineas_Collapse);

    // Both arrows start disabled by Asociacion(false, false) at the load; cmdAsociar_Click and
    // cmdDesasociar_Click then switch them over to each other.
    mcmdAsociar = Boton(hoja, "cmdAsociar", Fijo(">:<"), P(748, 452, 44, 30));
    mcmdDesasociar = Boton(hoja, "cmdDesasociar", Fijo("<:>"), P(748, 492, 44, 30));
    connect(mcmdAsociar, &QPushButton::clicked, this, &frmCrearPlantilla::cmdAsociar_Click);
    connect(mcmdDesasociar, &QPushButton::clicked, this, &frmCrearPlantilla::cmdDesasociar_Click);

    // The database-field tree sits in Frame4, with the size and type labels under it that clicks
    // on columns fill.
    auto *campos = Marco(hoja, "Frame4", Codigo("1020"), P(800, 364, 288, 270));
    mCampos = Arbol(campos, "trwCampos", P(8, 22, 272, 206));
    connect(mCampos, &ArbolClaves::NodeClick, this, &frmCrearPlantilla::trwCampos_NodeClick);
    connect(mCampos, &ArbolClaves::Collapse, this, &frmCrearPlantilla::trwCampos_Collapse);
    Etiqueta(campos, "Label10", Fijo("Tamaño:"), P(8, 236, 58, 24));
    mlblTamano = Etiqueta(campos, "lblTamano", Rotulo{}, P(68, 236, 56, 24));
    Etiqueta(campos, "Label11", Fijo("Tipo:"), P(134, 236, 38, 24));
    mlblTipo = Etiqueta(campos, "lblTipo", Rotulo{}, P(174, 236, 106, 24));
    for (QLabel *l : {mlblTamano, mlblTipo}) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }

    // This label names the template opened or saved last; its fixed caption shows only until then.
    mlblPlantilla = Etiqueta(hoja, "lblPlantilla", Fijo("Plantilla :"), P(12, 642, 1076, 24));
    // The load disables these three buttons, and they are enabled once a sample file is read into
    // the grid.
    mcmdAbrirPlantilla = Boton(hoja, "cmdAbrirPlantilla", Codigo("1016"), P(12, 674, 180, 32));
    mcmdOpcionesPlantilla = Boton(hoja, "cmdOpcionesPlantilla", Codigo("1017"), P(200, 674, 180, 32));
    mcmdGuardarPlantilla = Boton(hoja, "cmdGuardarPlantilla", Codigo("1018"), P(388, 674, 180, 32));
    connect(mcmdAbrirPlantilla, &QPushButton::clicked, this, &frmCrearPlantilla::cmdAbrirPlantilla_Click);
    connect(mcmdOpcionesPlantilla, &QPushButton::clicked, this, &frmCrearPlantilla::cmdOpcionesPlantilla_Click);
    connect(mcmdGuardarPlantilla, &QPushButton::clicked, this, &frmCrearPlantilla::cmdGuardarPlantilla_Click);
    auto *cerrar = Boton(hoja, "cmdCerrar", Codigo("1021"), P(908, 674, 180, 32));
    // Closing goes through closeEvent, which asks before discarding unsaved changes.
    connect(cerrar, &QPushButton::clicked, this, &QWidget::close);
}
