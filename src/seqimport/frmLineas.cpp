/*
 * Builds and runs the template editor's line dialog. The constructor lays out the description, the
 * first key (value, start, length) and a second key in its own frame, with numeric filters on the
 * start and length boxes. Cargar must be called with the editor before the dialog is shown: it
 * seeds Desde and Tamaño from the editor's labels and keeps a guarded pointer to it. Aceptar reads
 * every box, rejects separator characters, adds or changes a line in the editor's tree according
 * to intModo, and copies four of the values back into the editor's labels before closing.
 */
#include "seqimport/frmLineas.h"

#include "core/Controles.h"
#include "core/FiltroCaja.h"
#include "core/Localizacion.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/ArbolClaves.h"
#include "seqimport/DisenoPlantilla.h"
#include "seqimport/TeclasPlantilla.h"
#include "seqimport/frmCrearPlantilla.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace VentanaBase;
using DisenoPlantilla::Nombrar;
using DisenoPlantilla::P;

namespace {
// The size boxes' names contain "ñ", so they are built from UTF-8. These constants must match the
// tamano names given to the two size boxes below, or Cargar and Aceptar will not find them.
const QString kTamano = QString::fromUtf8("txtTamaño");
const QString kTamano2 = QString::fromUtf8("txtTamaño2");
} // namespace

frmLineas::frmLineas(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    Preparar(this, "frmLineas", nullptr, 424 * 15, 286 * 15);
    setWindowTitle(QString::fromUtf8("línea"));
    setModal(true);

    Etiqueta(this, "Label1", Codigo("1033"), P(12, 10, 400, 20));
    Etiqueta(this, "Label2", Codigo("1024"), P(12, 38, 90, 22));
    Caja(this, "txtDescripcion", P(106, 38, 306, 22));
    Etiqueta(this, "Label3", Codigo("1034"), P(12, 66, 400, 38))->setWordWrap(true);

    // The key value and where it stands; the second key the same way in its frame, in
    // the same columns as the first (the frame starts at x 12).
    const auto clave = [](QWidget *padre, int x0, int y, const char *valor, const char *desde, const char *tamano,
                          const char *sufijo) {
        // Off the frame's border; the boxes stay in line with the first key's.
        const int xValor = qMax(8, x0 + 12);
        Etiqueta(padre, (QByteArray("lblValor") + sufijo).constData(), Codigo("1005"), P(xValor, y, x0 + 64 - xValor, 22));
        Caja(padre, valor, P(x0 + 66, y, 110, 22));
        Etiqueta(padre, (QByteArray("lblDesde") + sufijo).constData(), Codigo("1027"), P(x0 + 186, y, 52, 22));
        // Start and length take digits only; the value box takes any text, so separators are
        // checked on Aceptar instead.
        FiltrosTeclado::Instalar(Caja(padre, desde, P(x0 + 240, y, 50, 22)), FiltrosTeclado::Tipo::Numerica);
        Etiqueta(padre, (QByteArray("lblTamano") + sufijo).constData(), Codigo("1028"), P(x0 + 300, y, 56, 22));
        // Each size box is created under a plain name and then renamed to the tamano argument.
        FiltrosTeclado::Instalar(Nombrar(Caja(padre, "txtTamano", P(x0 + 358, y, 42, 22)), tamano),
                                 FiltrosTeclado::Tipo::Numerica);
    };
    clave(this, 0, 112, "txtValor", "txtDesde", "txtTamaño", "");
    auto *segunda = Marco(this, "Frame1", Codigo("1035"), P(12, 144, 400, 62));
    clave(segunda, -12, 26, "txtValor2", "txtDesde2", "txtTamaño2", "2");
    Etiqueta(this, "Label7", Codigo("1031"), P(12, 214, 400, 20));

    auto *aceptar = Boton(this, "cmdAceptar", Codigo("0001"), P(200, 244, 100, 30));
    auto *cancelar = Boton(this, "cmdCancelar", Codigo("0002"), P(312, 244, 100, 30));
    connect(aceptar, &QPushButton::clicked, this, &frmLineas::Aceptar);
    // Cancelar closes without touching the editor.
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    TeclasPlantilla::VistaPrevia(this);
    Ventanas::DescargarAlTerminar(this);
}

void frmLineas::Cargar(frmCrearPlantilla *editor)
{
    mEditor = editor;
    const Controles datos(editor);
    const Controles c(this);
    // Only Desde and Tamaño are seeded; the description, the values and the second key start
    // empty.
    c.FijarTexto(QStringLiteral("txtDesde"), datos.Texto(QStringLiteral("lbldesde")));
    c.FijarTexto(kTamano, datos.Texto(QStringLiteral("lblTamanoLinea")));
    Globals::CentrarFormulario(this);
    Globals::CargarTextosFormulario(this);
}

void frmLineas::Aceptar()
{
    const Controles c(this);
    const QString descripcion = c.Texto(QStringLiteral("txtDescripcion"));
    const QString valor = c.Texto(QStringLiteral("txtValor"));
    const QString desde = c.Texto(QStringLiteral("txtDesde"));
    const QString tamano = c.Texto(kTamano);
    const QString valor2 = c.Texto(QStringLiteral("txtValor2"));
    const QString desde2 = c.Texto(QStringLiteral("txtDesde2"));
    const QString tamano2 = c.Texto(kTamano2);
    // These characters split the line's key and its line of the template file.
    if (DisenoPlantilla::RechazaSeparadores(this, {"txtDescripcion", "txtValor", "txtValor2"}, false))
        return;
    // The guarded pointer is null when Cargar was never called or the editor has been destroyed;
    // the dialog then just closes.
    if (!mEditor) {
        close();
        return;
    }
    if (intModo == 1) {
        mEditor->AnadirLineaArbol(descripcion, valor, desde, tamano, valor2, desde2, tamano2);
    } else if (mEditor->ModificarLineaArbol(descripcion, valor, desde, tamano, valor2, desde2, tamano2)) {
        QTreeWidgetItem *linea = mEditor->trwLineas()->Seleccionado();
        mEditor->RefrescaDatosCampo(ArbolClaves::Clave(linea), ArbolClaves::Texto(linea));
    }
    // The editor's labels get the first key's values whether or not the add or change took effect;
    // the second key is never copied back.
    const Controles datos(mEditor);
    datos.FijarTexto(QStringLiteral("lblDescripcion"), descripcion);
    datos.FijarTexto(QStringLiteral("lblValor"), valor);
    datos.FijarTexto(QStringLiteral("lbldesde"), desde);
    datos.FijarTexto(QStringLiteral("lblTamanoLinea"), tamano);
    close();
}
