// The commands of the main window's toolbar and menus: the toolbar's dispatch by key, new
// remittances and orders, deletion, changes, activation, the history, the searches, the
// imports and the windows of later subsystems reached through FabricasVentanas.
#include "mainwindow/frmKesmo.h"

#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "core/TipoProducto.h"
#include "core/Ventanas.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/FrmBusquedaRemesas.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/TemporizadorInactividad.h"
#include "orderentry/FrmMantenimientoOrdenes.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/CPaisesDb.h"
#include "remittances/FrmHistorico.h"
#include "remittances/FrmMantenimientoRemesas.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

using namespace NodosArbol;

namespace {

QString T(long id) { return LoadResString(id); }

} // namespace

void frmKesmo::ConectarOrden(QAction *accion, std::function<void()> orden)
{
    // Every menu item, shortcut and toolbar button comes through here: none acts while an
    // edit shown in a grid is not stored, and none acts when its commit is refused.
    connect(accion, &QAction::triggered, this, [this, orden = std::move(orden)] {
        if (ConfirmarEdicionPendiente())
            orden();
    });
}

void frmKesmo::ConectarComandos()
{
    for (auto it = mBotones.cbegin(); it != mBotones.cend(); ++it) {
        const QString clave = it.key();
        ConectarOrden(it.value(), [this, clave] { ButtonClick(clave); });
    }
    const auto al = [this](const char *nombre, std::function<void()> orden) {
        ConectarOrden(mAcciones.value(QString::fromLatin1(nombre)), std::move(orden));
    };
    al("mnuArchivo_Importar_CSB", [this] { ImportacionBanco(0); });
    al("mnuArchivo_Importar_BeneCSB", [this] { ImportacionBanco(1); });
    al("mnuArchivo_ImportarDatos", [this] { ImportacionSecuencial(); });
    al("mnuArchivo_Plantilla", [this] { AbrirRegistrada(FabricasVentanas::kFrmCrearPlantilla); });
    al("mnuEdicion_Alta", [this] { Alta(); });
    al("mnuEdicion_Baja", [this] { Baja(); });
    al("mnuEdicion_Modificacion", [this] { Modificaciones(); });
    al("mnuEdicion_Activar", [this] { Activar(); });
    al("mnuEdicion_Desactivar", [this] { Desactivar(); });
    al("mnuEdicion_Buscar", [this] { Buscar(); });
    al("mnuEdicion_BuscarSig", [this] { BuscarSiguiente(); });
    al("mnuHerram_Informes_Ordenes", [this] { AbrirRegistrada(FabricasVentanas::kFrmInfOrdenes); });
    al("mnuHerram_Informes_Benef", [this] { AbrirRegistrada(FabricasVentanas::kFrmInfBeneficiarios); });
    al("mnuHerram_ConsultaLog", [this] { AbrirRegistrada(FabricasVentanas::kFrmConsultaLog); });
    al("mnuHerram_Historicos", [this] { Historicos(); });
    for (const char *orden : {FabricasVentanas::kImpUsuarios, FabricasVentanas::kImpPaises,
                              FabricasVentanas::kImpOficinasQX, FabricasVentanas::kImpFavoritos})
        al(orden, [this, orden] { ImportacionReferencia(orden); });
    al("mnuIdioma_Esp", [this] { IdiomaEspanol(); });
}

void frmKesmo::ButtonClick(const QString &clave)
{
    // A pending in-cell edit is committed first (and a refusal stops the command), for
    // every key, not only for the four the grid edits are nearest to.
    if (!ConfirmarEdicionPendiente())
        return;
    if (clave == u"EXPORTAR") {
        Exportar();
    } else if (clave == u"IMPORTAR") {
        ImportacionBanco(0);
    } else if (clave == u"NUEVO") {
        Alta();
    } else if (clave == u"BORRAR") {
        Baja();
    } else if (clave == u"EDITAR") {
        Modificaciones();
    } else if (clave == u"EDITAR_M") {
        ModificacionesMasivas();
    } else if (clave == u"BENEFICIARIOS") {
        MantenimientoBeneficiarios();
    } else if (clave == u"ORDENANTES") {
        MantenimientoOrdenantes();
    } else if (clave == u"ON") {
        Activar();
    } else if (clave == u"OFF") {
        Desactivar();
    } else if (clave == u"INFORMES") {
        AbrirRegistrada(FabricasVentanas::kFrmElegirInforme);
    } else if (clave == u"HISTORICOS") {
        Historicos();
    } else if (clave == u"BUSCAR") {
        Buscar();
    } else if (clave == u"AYUDA") {
        Ayuda();
    } else if (clave == u"USUARIO") {
        CambioUsuario();
    } else if (clave == u"SALIR") {
        Salir();
    }
    // "ALTAS_M", "CAMBIO_MONEDA", "EUROCALCULADORA": nothing.
}

bool frmKesmo::VistaRemesas() const
{
    return mLblMemo->text() == SetlblMemo(QStringLiteral("0116"));
}

QString frmKesmo::CodigoProductoSeleccion() const
{
    const QString clave = Clave(NodoDeIndice(mTvwDatos, mlngNodeSeleccionado));
    return Tools::strTipoProducto(ProductoDeClave(clave), AmbitoDeClave(clave));
}

bool frmKesmo::HayPaises(int codigo, const QString &ultimaLinea)
{
    // Cheques and promissory notes need no country; transfers and payroll do.
    if (codigo == 5 || codigo == 8 || CPaisesDb().lngCount_Paises() != 0)
        return true;
    Dlg::MsgBox(QStringLiteral("No existe ningún país definido en la Base de Datos, no se pueden\r"
                               "generar Pagos de tipo Transferencia o Nómina.\r")
                    + ultimaLinea,
                Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
    return false;
}

void frmKesmo::Alta()
{
    try {
        if (VistaOrdenes()) {
            const int codigo = mlngNodeSeleccionado == 0 ? 0 : TipoProductoSeleccionado().toInt();
            if (!HayPaises(codigo, QStringLiteral("Importe el fichero de países.")))
                return;
            const qint64 remesa = mlngIdRemesaSel;
            const QString nodo = ClaveRemesaSeleccionada();
            // The window stays open for the next order and reloads the list itself.
            MostrarModal([=] { FrmMantenimientoOrdenes::Mostrar(codigo, remesa, 0, nodo); });
            return;
        }
        if (!VistaRemesas())
            return;
        if (mlngNodeSeleccionado == 0) {
            Dlg::MsgBox(QStringLiteral("No puede dar de alta remesas por no tener ningún Tipo de Remesa seleccionado "
                                       "en el arbol"),
                        Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
            return;
        }
        mstrDescNewRemesa.clear();
        mlngIdNewRemesa = 0;
        const QString producto = Clave(NodoDeIndice(mTvwDatos, mlngNodeSeleccionado));
        const QString codigo = CodigoProductoSeleccion();
        if (!MostrarModal([codigo] { FrmMantenimientoRemesas::Mostrar(0, codigo); }))
            return;
        // The new remittance's node is found by its id: descriptions may repeat, and the
        // stored one is trimmed with "|" as "/".
        if (mlngIdNewRemesa == 0)
            return;
        QTreeWidgetItem *nodo = NodoDeClave(mTvwDatos, ClaveRemesa(producto, mlngIdNewRemesa));
        if (!nodo)
            return;
        tvwDatos_NodeClick(nodo);
        mlngNodeSeleccionado = IndiceDe(mTvwDatos, nodo);
        // Its first order at once; only from the order view, so Alta never loops.
        if (VistaOrdenes())
            Alta();
    } catch (const std::exception &e) {
        Avisar(e);
    }
}

void frmKesmo::Baja()
{
    // The question comes first; which rows are marked is the deletion's business.
    if (VistaRemesas()) {
        if (mGrid[0]->MaxRows() == 0)
            return;
        if (Dlg::MsgBox(T(10050) + QStringLiteral("\r\n") + T(10051), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, T(10047),
                        this) == Dlg::Respuesta::Si)
            EliminaRemesas();
    } else if (VistaOrdenes()) {
        if (mGrid[1]->MaxRows() == 0)
            return;
        if (Dlg::MsgBox(T(10633) + QStringLiteral("\r\n") + T(10051), Dlg::Botones::SiNo, Dlg::Icono::Pregunta, T(10057),
                        this) == Dlg::Respuesta::Si)
            EliminaOrdenes();
    }
}

void frmKesmo::Modificaciones()
{
    try {
        if (VistaRemesas())
            BuscaSeleccionadoRemesa();
        else if (VistaOrdenes())
            BuscaSeleccionadoOrden();
    } catch (const std::exception &e) {
        Avisar(e);
    }
}

bool frmKesmo::ModificaRemesa(qint64 codRemesa)
{
    mlngRowSelRem = mGrid[0]->ActiveRow();
    const QString codigo = mlngNodeSeleccionado != 0 ? CodigoProductoSeleccion() : QString();
    return MostrarModal([=] { FrmMantenimientoRemesas::Mostrar(codRemesa, codigo); });
}

bool frmKesmo::ModificaOrden(qint64 IdOrden)
{
    mlngRowSelOrd = mGrid[1]->ActiveRow();
    const int codigo = TipoProductoSeleccionado().toInt();
    try {
        if (!HayPaises(codigo, QStringLiteral("Importe el fichero de paises.")))
            return true;
    } catch (const std::exception &e) {
        Avisar(e);
        return true;
    }
    const qint64 remesa = mlngIdRemesaSel;
    const QString nodo = ClaveRemesaSeleccionada();
    return MostrarModal([=] {
        // Only while this window is on screen: the inactivity close then leaves the main
        // window loaded.
        Globals::g.gblnOrdenEnEdicion = true;
        FrmMantenimientoOrdenes::Mostrar(codigo, remesa, IdOrden, nodo);
        Globals::g.gblnOrdenEnEdicion = false;
    });
}

void frmKesmo::Activar()
{
    try {
        CambiaEstado(1);
    } catch (const std::exception &e) {
        Avisar(e);
    }
    RellenaTotales();
}

void frmKesmo::Desactivar()
{
    try {
        CambiaEstado(2);
    } catch (const std::exception &e) {
        Avisar(e);
    }
    RellenaTotales();
}

void frmKesmo::Historicos()
{
    // No marked remittance lists nothing (remittance 0).
    const qint64 remesa = BuscaPrimerSeleccionado().toLongLong();
    MostrarModal([remesa] { FrmHistorico::Mostrar(remesa); });
}

void frmKesmo::Buscar()
{
    if (VistaRemesas()) {
        bool encontrada = false;
        // The activation that follows clears the find's flag: it is read before.
        const bool abierta = MostrarModal([&encontrada] {
            Ventanas::Obtener<FrmBusquedaRemesas>()->exec();
            encontrada = Globals::g.gblnRemesaEncontrada;
        });
        if (abierta && encontrada)
            EnfocarRemesaEncontrada(int(mlngRowSelRem));
        return;
    }
    BuscarOrdenes();
}

void frmKesmo::BuscarSiguiente()
{
    if (mstrBusqueda.isEmpty() || mColElegida == 0)
        return;
    if (VistaRemesas()) {
        // After the last match the cursor is 0, so the next press starts from row 1.
        mlngRowSelRem = Globals::lngBuscarEnSpread(mGrid[0], mstrBusqueda, mColElegida, int(mlngRowSelRem + 1));
        if (mlngRowSelRem > 0)
            EnfocarRemesaEncontrada(int(mlngRowSelRem));
        return;
    }
    BuscarSiguienteOrden();
}

void frmKesmo::EnfocarRemesaEncontrada(int fila)
{
    vaSpread *remesas = mGrid[0];
    if (fila < 1 || fila > remesas->MaxRows())
        return;
    MarcarFila(remesas, fila);
    remesas->SetRow(fila);
    qint64 id = 0;
    remesas->GetNumero(6, fila, id);
    mlngIdRemesaSel = id;
    CargaDisponibles(ComandosDisponibles::RemesasConFilas(remesas->GetImagen(1, fila) == 1));
    RellenaTotalesRemesa();
}

bool frmKesmo::AbrirRegistrada(const char *nombre, const std::function<void(QDialog *)> &preparar)
{
    return MostrarModal([&] {
        QPointer<QDialog> ventana = FabricasVentanas::Crear(QString::fromLatin1(nombre), this);
        if (!ventana)
            return;
        if (preparar)
            preparar(ventana);
        ventana->exec();
    });
}

void frmKesmo::ImportacionBanco(int opcion)
{
    // The window's mode is its option-button array optImportacion: the one of that Index.
    const auto modo = [opcion](QDialog *ventana) {
        for (QRadioButton *b : ventana->findChildren<QRadioButton *>(QStringLiteral("optImportacion")))
            if (b->property("Index").toInt() == opcion)
                b->setChecked(true);
    };
    // The window rebuilds the tree; the selected node is found again by its key.
    if (!AbrirRegistrada(FabricasVentanas::kFrmImportacion, modo))
        return;
    if (opcion == 0)
        RecargaTrasImportar();
}

void frmKesmo::ImportacionSecuencial()
{
    if (AbrirRegistrada(FabricasVentanas::kFrmImportar))
        RecargaTrasImportar();
}

void frmKesmo::RecargaTrasImportar()
{
    try {
        const QTreeWidgetItem *nodo = NodoDeIndice(mTvwDatos, mlngNodeSeleccionado);
        if (!nodo)
            return;
        if (!mGrid[0]->isHidden()) {
            const QString producto = ProductoDeClave(Clave(nodo));
            if (nodo->parent() && NivelDe(nodo) == Nivel::Producto && !producto.isEmpty())
                Carga_Spr_remesas(producto, AmbitoDeClave(Clave(nodo)));
        } else {
            Carga_Spr_ordenes();
        }
    } catch (const std::exception &e) {
        Avisar(e);
    }
}

void frmKesmo::ImportacionReferencia(const char *orden)
{
    // A long operation: the inactivity close waits until it has ended.
    const TemporizadorInactividad::Pausa pausa;
    FabricasVentanas::Ejecutar(QString::fromLatin1(orden), this);
}

void frmKesmo::IdiomaEspanol()
{
    QAction *espanol = Accion(QStringLiteral("mnuIdioma_Esp"));
    if (espanol->isChecked())
        return;
    for (const char *otro : {"mnuIdioma_Cat", "mnuIdioma_Ing"}) {
        QAction *a = Accion(QString::fromLatin1(otro));
        if (a->isChecked()) {
            a->setChecked(false);
            break;
        }
    }
    espanol->setChecked(true);
    Globals::g.gintIdioma = 1;
    try {
        CargaTextos();
    } catch (const std::exception &e) {
        Avisar(e);
    }
}

void frmKesmo::RefrescaNodoSeleccionado()
{
    // The order list shows beneficiaries' names and accounts as they now are.
    QTreeWidgetItem *nodo = mTvwDatos->currentItem();
    if (mlngIdRemesaSel == 0 || NivelDe(nodo) != Nivel::Remesa)
        return;
    try {
        tvwDatos_NodeClick(nodo);
    } catch (const std::exception &e) {
        Avisar(e);
    }
}
