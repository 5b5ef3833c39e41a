// The layout of the sequential import window: inside the frame "Remesas", the data file,
// the template and the remittance name with their choosers, the counters by kind, the
// incidents box and the progress bar; the buttons under the frame.
#include "seqimport/frmImportar.h"

#include "core/VentanaBase.h"
#include "seqimport/DisenoPlantilla.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace VentanaBase;
using DisenoPlantilla::P;

namespace {

constexpr int kAncho = 584;
constexpr int kAlto = 548;

// A chooser button beside its path box.
QPushButton *Elegir(QWidget *padre, const char *nombre, int y)
{
    QPushButton *b = Boton(padre, nombre, Fijo("..."), P(520, y - 1, 36, 26));
    b->setToolTip(QStringLiteral("Seleccionar Fichero"));
    return b;
}

} // namespace

void frmImportar::Disenar()
{
    Preparar(this, "frmImportar", "1264", kAncho * 15, kAlto * 15);
    auto *marco = Marco(this, "LblRemesas", Codigo("1052"), P(8, 6, kAncho - 16, 490));

    Etiqueta(marco, "LblFichero", Codigo("1053"), P(12, 22, 300, 20));
    TxtFichero = Caja(marco, "TxtFichero", P(12, 42, 502, 24));
    CmdBuscarFichero = Elegir(marco, "CmdBuscarFichero", 42);
    Etiqueta(marco, "Label2", Fijo("Plantilla a utilizar:"), P(12, 72, 300, 20));
    txtPlantilla = Caja(marco, "txtPlantilla", P(12, 92, 502, 24));
    cmdElegirPlantilla = Elegir(marco, "cmdElegirPlantilla", 92);
    Etiqueta(marco, "label55", Codigo("1054"), P(12, 122, 300, 20));
    txtRemesa = Caja(marco, "txtRemesa", P(12, 142, 544, 24), 50);

    // The counters: one row per kind, a column per outcome; the window's own values
    // start at "0" and only the engine changes them.
    auto *informe = Marco(marco, "fraInforme", Rotulo{}, P(12, 174, 544, 132));
    const struct {
        const char *nombre, *tag;
    } columnas[] = {{"Label3", "1055"}, {"Label4", "1056"}, {"Label5", "1057"}};
    for (int c = 0; c < 3; ++c)
        Etiqueta(informe, columnas[c].nombre, Codigo(columnas[c].tag), P(170 + c * 124, 10, 112, 20),
                 Qt::AlignRight | Qt::AlignVCenter);
    const struct {
        const char *nombre, *tag, *valores[3];
    } filas[] = {
        {"lblRemesa", "1058", {"lblRemesasImp", "lblRemesasRepe", "lblRemesasError"}},
        {"LblOrdenantes", "1059", {"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError"}},
        {"LblClientes", "1060", {"LblClientesImp", "LblClientesRepetidos", "LblClientesErroneos"}},
        {"LblTalones", "1061", {"LblOrdenesImp", "LblOrdenesRepe", "LblOrdenesErroneas"}},
    };
    for (int f = 0; f < 4; ++f) {
        const int y = 34 + f * 23;
        Etiqueta(informe, filas[f].nombre, Codigo(filas[f].tag), P(12, y, 150, 20));
        for (int c = 0; c < 3; ++c) {
            QLabel *valor = Etiqueta(informe, filas[f].valores[c], Fijo("0"), P(170 + c * 124, y, 112, 20),
                                     Qt::AlignRight | Qt::AlignVCenter);
            QPalette p = valor->palette();
            p.setColor(QPalette::WindowText, Qt::blue);
            valor->setPalette(p);
        }
    }

    txtIncidencias = Control<QPlainTextEdit>(marco, "txtIncidencias", nullptr, P(12, 314, 544, 132));
    txtIncidencias->setReadOnly(true);
    txtIncidencias->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    prbProgreso = Control<QProgressBar>(marco, "prbProgreso", nullptr, P(12, 454, 544, 20));
    prbProgreso->setRange(0, 1000);
    prbProgreso->setValue(0);
    prbProgreso->setTextVisible(false);

    cmdCancelar = Boton(this, "cmdCancelar", Fijo("&Cancelar"), P(180, 506, 124, 30));
    cmdCancelar->hide();
    cmdAceptar = Boton(this, "cmdAceptar", Codigo("0790"), P(312, 506, 124, 30));
    cmdAceptar->setEnabled(false);
    cmdSalir = Boton(this, "cmdSalir", Codigo("0509"), P(444, 506, 124, 30));

    // The character filter the engine passes the remittance names through.
    Combo(this, "cboCaracteres", {0, 0, 0, 0})->hide();
    Etiqueta(this, "lblConversion", Fijo("con Conversion"), {0, 0, 0, 0})->hide();
    Etiqueta(this, "lblInvalidos", Fijo("Invalidos"), {0, 0, 0, 0})->hide();
}
