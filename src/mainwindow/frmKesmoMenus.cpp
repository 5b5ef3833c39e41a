// Menus and toolbar of the main window, and which of their commands can be used.
#include "mainwindow/frmKesmo.h"

#include "core/Mantenimiento.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

namespace {

// One row per menu entry. ConstruirMenus reads them in array order and finds a parent only among
// submenus already built, so a submenu must come before every entry that names it as padre. A
// submenu with padre nullptr goes on the menu bar; any other entry needs a parent that has already
// been built.
struct Entrada {
    const char *nombre;
    int codigo;           // text code of the caption; 0 keeps the design caption
    const char *diseno;   // design caption ("-" separator)
    const char *padre;    // menu or submenu it belongs to; nullptr: the menu bar
    // True builds a QMenu whose nombre later rows can use as padre; false builds either a
    // separator or a plain action.
    bool submenu;
    // Hidden entries are still built and stored in mAcciones, so CargaMenus can enable them and
    // code can look them up by name.
    bool oculta;
    // Key into Icono's map; nullptr or a key not in the map leaves the entry without a picture.
    const char *icono;
};

// The menus in order, each item under the menu above it or the submenu it names.
const Entrada kMenus[] = {
    {"mnuArchivo", 500, "0500", nullptr, true, false, nullptr},
    {"mnuArchivo_Generar_Fich_Envio", 501, "0501", "mnuArchivo", false, false, "EXPORTAR"},
    {"mnuArchivo_Importar_CSB", 502, "0502", "mnuArchivo", false, false, "IMPORTAR"},
    {"mnuArchivo_Importar_BeneCSB", 503, "0503", "mnuArchivo", false, false, "IMPORTAR"},
    {"mnuArchivo_ImpSec", 504, "0504", "mnuArchivo", true, false, "IMPORTAR"},
    {"mnuArchivo_ImportarDatos", 504, "0504", "mnuArchivo_ImpSec", false, false, nullptr},
    {"mnuArchivo_Plantilla", 1104, "1104", "mnuArchivo_ImpSec", false, false, nullptr},
    {"mnuArchivo_Raya2", 0, "-", "mnuArchivo", false, false, nullptr},
    {"mnuArchivo_Cambio_Usuario", 508, "0508", "mnuArchivo", false, false, "USUARIO"},
    {"mnuArchivo_Raya3", 0, "-", "mnuArchivo", false, false, nullptr},
    {"mnuArchivo_Salir", 509, "0509", "mnuArchivo", false, false, "SALIR"},
    {"mnuEdicion", 510, "0510", nullptr, true, false, nullptr},
    {"mnuEdicion_Alta", 511, "0511", "mnuEdicion", false, false, "NUEVO"},
    {"mnuEdicion_Baja", 512, "0512", "mnuEdicion", false, false, "BORRAR"},
    {"mnuEdicion_Modificacion", 513, "0513", "mnuEdicion", false, false, "EDITAR"},
    {"mnuEdicion_Raya1", 0, "-", "mnuEdicion", false, false, nullptr},
    {"mnuEdicion_AMasivas", 0, "A&ltas masivas", "mnuEdicion", false, true, nullptr},
    {"mnuEdicion_ModiMasivas", 514, "0514", "mnuEdicion", false, false, "MASIVO"},
    {"mnu_Cambio_Moneda", 830, "0830", "mnuEdicion", false, true, nullptr},
    {"mnu_NuevaRaya", 0, "-", "mnuEdicion", false, false, nullptr},
    {"mnuEdicion_Activar", 515, "0515", "mnuEdicion", false, false, "ON"},
    {"mnuEdicion_Desactivar", 516, "0516", "mnuEdicion", false, false, "OFF"},
    {"mnuEdicion_Raya3", 0, "-", "mnuEdicion", false, false, nullptr},
    {"mnuEdicion_Buscar", 517, "0517", "mnuEdicion", false, false, "BUSCAR"},
    {"mnuEdicion_BuscarSig", 518, "0518", "mnuEdicion", false, false, nullptr},
    {"mnuHerram", 530, "0530", nullptr, true, false, nullptr},
    {"mnuHerram_Informes", 531, "0531", "mnuHerram", true, false, "INFORME"},
    {"mnuHerram_Informes_Ordenes", 532, "0532", "mnuHerram_Informes", false, false, "INFORME"},
    {"mnuHerram_Informes_Benef", 533, "0533", "mnuHerram_Informes", false, false, "INFORME"},
    {"mnuHerram_Raya1", 0, "-", "mnuHerram", false, false, nullptr},
    {"mnuHerram_Mante_Beneficiarios", 534, "0534", "mnuHerram", false, false, "BENEFICIARIOS"},
    {"mnuHerram_Mante_Ordenantes", 535, "0535", "mnuHerram", false, false, "ORDENANTES"},
    {"mnuHerram_Raya2", 0, "-", "mnuHerram", false, true, nullptr},
    {"mnuHerram_Eurocalc", 536, "0536", "mnuHerram", false, true, nullptr},
    {"mnuHerram_Historicos", 537, "0537", "mnuHerram", false, false, "HISTORICO"},
    {"mnuHerram_ConsultaLog", 538, "0538", "mnuHerram", false, false, nullptr},
    {"mnuHerram_Raya3", 0, "-", "mnuHerram", false, false, nullptr},
    {"mnuHerram_Config", 539, "0539", "mnuHerram", false, false, nullptr},
    {"mnuHerram_Raya4", 0, "-", "mnuHerram", false, false, nullptr},
    {"mnuHerram_ImpFile", 0, "Importación de &Ficheros", "mnuHerram", true, false, nullptr},
    {"mnuHerram_ImpUser", 0, "de &Usuarios", "mnuHerram_ImpFile", false, false, nullptr},
    {"mnuHerram_ImpPaises", 0, "de &Países", "mnuHerram_ImpFile", false, false, nullptr},
    {"mnuHerram_ImpOficinasQX", 0, "de &Oficinas QX", "mnuHerram_ImpFile", false, false, nullptr},
    {"mnuHerram_ImpFavoritos", 0, "de &Favoritos", "mnuHerram_ImpFile", false, false, nullptr},
    {"mnuHerram_Raya6", 0, "-", "mnuHerram", false, false, nullptr},
    {"Mnu_ConfigArbol", 0, "Configurar Árbol Productos", "mnuHerram", false, false, nullptr},
    {"mnuHerram_Raya7", 0, "-", "mnuHerram", false, false, nullptr},
    {"mnuHerram_HerramBD", 1254, "1254", "mnuHerram", true, false, nullptr},
    {"mnuHerram_Compact", 1255, "1255", "mnuHerram_HerramBD", false, false, nullptr},
    {"mnuHerram_Reparar", 1256, "1256", "mnuHerram_HerramBD", false, false, nullptr},
    {"mnuHerram_Raya5", 0, "-", "mnuHerram_HerramBD", false, false, nullptr},
    {"mnuHerram_CopiaSegur", 1257, "1257", "mnuHerram_HerramBD", false, false, nullptr},
    {"mnuIdioma", 540, "0540", "mnuHerram", false, true, nullptr},
    {"mnuIdioma_Esp", 541, "0541", "mnuHerram", false, true, nullptr},
    {"mnuIdioma_Ing", 542, "0542", "mnuHerram", false, true, nullptr},
    {"mnuIdioma_Cat", 543, "0543", "mnuHerram", false, true, nullptr},
    {"mnuAyuda", 550, "0550", nullptr, true, false, nullptr},
    {"mnuAyuda_Ayuda", 551, "0551", "mnuAyuda", false, false, "AYUDA"},
    {"mnuAyuda_Primera_Ejec", 552, "0552", "mnuAyuda", false, true, nullptr},
    {"mnuAyuda_Sep", 0, "-", "mnuAyuda", false, false, nullptr},
    {"mnuAyuda_AcercaDe", 553, "0553", "mnuAyuda", false, false, nullptr},
};

// One toolbar slot; ConstruirBarra stores its 1-based place in the array as the "Posicion"
// property.
struct Posicion {
    const char *clave;    // nullptr: separator
    // Stored as the string property "TagBoton"; where it is nullptr (only ALTAS_M) the button gets
    // a fixed tooltip instead.
    const char *tag;
    const char *icono;
    // Invisible slots are still built and, if they have a key, stored in mBotones, so CargaBotones
    // can enable them.
    bool visible;
};

// Separators count as positions, so adding or moving a row shifts the Posicion of every slot after
// it: EXPORTAR is 1, IMPORTAR 2, the first separator 3 and NUEVO 4.
const Posicion kBarra[] = {
    {"EXPORTAR", "0571", "EXPORTAR", true},   {"IMPORTAR", "0572", "IMPORTAR", true},
    {nullptr, nullptr, nullptr, true},        {"NUEVO", "0573", "NUEVO", true},
    {"BORRAR", "0574", "BORRAR", true},       {"EDITAR", "0575", "EDITAR", true},
    {"ALTAS_M", nullptr, "AMASIVO", false},   {"EDITAR_M", "0780", "MASIVO", true},
    {"CAMBIO_MONEDA", "0830", "CAMBIOMONEDA", false},
    {nullptr, nullptr, nullptr, true},        {"BENEFICIARIOS", "0577", "BENEFICIARIOS", true},
    {"ORDENANTES", "0578", "ORDENANTES", true},
    {nullptr, nullptr, nullptr, true},        {"ON", "0579", "ON", true},
    {"OFF", "0580", "OFF", true},             {nullptr, nullptr, nullptr, true},
    {"INFORMES", "0581", "INFORME", true},    {nullptr, nullptr, nullptr, true},
    {"EUROCALCULADORA", "0118", "EUROCALC", false},
    {nullptr, nullptr, nullptr, false},       {"HISTORICOS", "0582", "HISTORICO", true},
    {"BUSCAR", "0583", "BUSCAR", true},       {"AYUDA", "0584", "AYUDA", true},
    {nullptr, nullptr, nullptr, true},        {"USUARIO", "0585", "USUARIO", true},
    {"SALIR", "0586", "SALIR", true},
};

// Pictures of the commands, from the desktop's standard set.
QIcon Icono(const char *clave)
{
    // Separators and entries without a picture pass nullptr and get an empty icon.
    if (!clave)
        return {};
    // Built once, on the first call; its keys are the icono strings used by both kMenus and
    // kBarra.
    static const QMap<QString, QStyle::StandardPixmap> mapa = {
        {QStringLiteral("EXPORTAR"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("IMPORTAR"), QStyle::SP_DialogOpenButton},
        {QStringLiteral("NUEVO"), QStyle::SP_FileIcon},
        {QStringLiteral("BORRAR"), QStyle::SP_TrashIcon},
        {QStringLiteral("EDITAR"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("MASIVO"), QStyle::SP_FileDialogListView},
        {QStringLiteral("AMASIVO"), QStyle::SP_FileDialogNewFolder},
        {QStringLiteral("BENEFICIARIOS"), QStyle::SP_DirHomeIcon},
        {QStringLiteral("ORDENANTES"), QStyle::SP_ComputerIcon},
        {QStringLiteral("ON"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("OFF"), QStyle::SP_DialogCancelButton},
        {QStringLiteral("INFORME"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("HISTORICO"), QStyle::SP_BrowserReload},
        {QStringLiteral("BUSCAR"), QStyle::SP_FileDialogInfoView},
        {QStringLiteral("AYUDA"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("USUARIO"), QStyle::SP_DialogResetButton},
        {QStringLiteral("SALIR"), QStyle::SP_DialogCloseButton},
        {QStringLiteral("CAMBIOMONEDA"), QStyle::SP_ArrowRight},
        {QStringLiteral("EUROCALC"), QStyle::SP_DesktopIcon},
    };
    // A key that is not in the map gives an empty QIcon rather than an error, so a misspelt key
    // shows up only as a missing picture.
    const auto it = mapa.find(QString::fromLatin1(clave));
    // The picture comes from the application's current style, so it follows the desktop theme; a
    // QApplication must exist before this runs.
    return it == mapa.end() ? QIcon() : QApplication::style()->standardIcon(*it);
}

} // namespace

// Walks kMenus once, building the menus and actions and storing each action under its nombre in
// mAcciones, then sets the shortcut and the Spanish check and connects the handlers. Accion,
// CargaMenus and CargaDisponibles all read mAcciones, so this must run before them.
void frmKesmo::ConstruirMenus()
{
    // Holds only the submenus built so far, by name, to resolve each later entry's padre.
    QMap<QString, QMenu *> menus;
    for (const auto &e : kMenus) {
        const QString nombre = QString::fromLatin1(e.nombre);
        // nullptr when the entry has no padre; only submenus handle that case, by going on the
        // menu bar.
        QMenu *padre = e.padre ? menus.value(QString::fromLatin1(e.padre)) : nullptr;
        QAction *accion = nullptr;
        if (e.submenu) {
            // Captions are read as UTF-8 because some design captions carry accented letters, such
            // as "de &Países".
            QMenu *m = padre ? padre->addMenu(QString::fromUtf8(e.diseno)) : menuBar()->addMenu(QString::fromUtf8(e.diseno));
            m->setObjectName(nombre);
            menus.insert(nombre, m);
            // The submenu's own action is the one stored, so a whole submenu such as
            // mnuHerram_Informes can be enabled, disabled or hidden like a single item.
            accion = m->menuAction();
        } else if (qstrcmp(e.diseno, "-") == 0) {
            // A design caption of "-" marks a separator; it still gets a name and is stored like
            // any other entry.
            accion = padre->addSeparator();
        } else {
            accion = padre->addAction(QString::fromUtf8(e.diseno));
        }
        // The submenu's action gets the same object name as the menu itself (set above), so both
        // lookups by name agree.
        accion->setObjectName(nombre);
        // Only entries with a code above 0 carry the integer "Tag" property; entries with 0 keep
        // their design caption and have no Tag.
        if (e.codigo > 0)
            accion->setProperty("Tag", e.codigo);
        // Hidden entries are built anyway, as kMenus marks them.
        accion->setVisible(!e.oculta);
        accion->setIcon(Icono(e.icono));
        // QMap::insert replaces the value for an existing key, so two rows with the same nombre
        // would leave only the later action reachable.
        mAcciones.insert(nombre, accion);
    }
    // F3 runs the find-next entry.
    mAcciones.value(QStringLiteral("mnuEdicion_BuscarSig"))->setShortcut(Qt::Key_F3);
    // The Spanish entry is made checkable and checked, even though kMenus keeps it hidden.
    mAcciones.value(QStringLiteral("mnuIdioma_Esp"))->setCheckable(true);
    mAcciones.value(QStringLiteral("mnuIdioma_Esp"))->setChecked(true);

    // Looks up the action by name and connects it through ConectarOrden to a lambda that calls the
    // given member on this window; the name must exist in kMenus, or a null action is passed.
    const auto al = [this](const char *nombre, void (frmKesmo::*metodo)()) {
        ConectarOrden(mAcciones.value(QString::fromLatin1(nombre)), [this, metodo] { (this->*metodo)(); });
    };
    al("mnuArchivo_Generar_Fich_Envio", &frmKesmo::Exportar);
    al("mnuArchivo_Cambio_Usuario", &frmKesmo::CambioUsuario);
    al("mnuArchivo_Salir", &frmKesmo::Salir);
    al("mnuHerram_Mante_Beneficiarios", &frmKesmo::MantenimientoBeneficiarios);
    al("mnuHerram_Mante_Ordenantes", &frmKesmo::MantenimientoOrdenantes);
    al("mnuHerram_Config", &frmKesmo::Configuracion);
    al("Mnu_ConfigArbol", &frmKesmo::ConfigArbol);
    al("mnuAyuda_Ayuda", &frmKesmo::Ayuda);
    al("mnuAyuda_AcercaDe", &frmKesmo::AcercaDe);
    // Compacting and repairing both call CompactarBD and differ only in the argument: an empty
    // string for compacting, "R" for repairing.
    ConectarOrden(mAcciones.value(QStringLiteral("mnuHerram_Compact")), [] { Tools::CompactarBD(QString()); });
    ConectarOrden(mAcciones.value(QStringLiteral("mnuHerram_Reparar")), [] { Tools::CompactarBD(QStringLiteral("R")); });
    ConectarOrden(mAcciones.value(QStringLiteral("mnuHerram_CopiaSegur")), [] { Tools::CopiaSeguridadBD(); });
}

// Builds a fixed toolbar with 24-pixel icons from kBarra, one slot per row in order, and stores
// each button that has a key in mBotones.
void frmKesmo::ConstruirBarra()
{
    // Laid out with the banner in the window's top row (ConstruirPaneles).
    mTbrBarra = new QToolBar(this);
    mTbrBarra->setObjectName(QStringLiteral("tbrBarra"));
    mTbrBarra->setMovable(false);
    mTbrBarra->setIconSize(QSize(24, 24));
    // A 1-based counter that is incremented before use, so the first slot gets 1.
    int posicion = 0;
    for (const auto &p : kBarra) {
        ++posicion;
        // Buttons are created with an empty caption and show only their icon; separators take the
        // same path for the properties that follow.
        QAction *a = p.clave ? mTbrBarra->addAction(Icono(p.icono), QString()) : mTbrBarra->addSeparator();
        // Separators get a Posicion too, which keeps the numbering matched to the array.
        a->setProperty("Posicion", posicion);
        a->setVisible(p.visible);
        // Separators stop here: they get no name or tag and are not stored in mBotones, so Boton
        // cannot find them.
        if (!p.clave)
            continue;
        a->setObjectName(QString::fromLatin1(p.clave));
        // The toolbar tag is a string property, unlike the integer "Tag" on menu actions.
        if (p.tag)
            a->setProperty("TagBoton", QString::fromLatin1(p.tag));
        else
            a->setToolTip(QStringLiteral("Altas Masivas"));
        mBotones.insert(QString::fromLatin1(p.clave), a);
    }
    // A click runs ButtonClick with the position's key (ConectarComandos).
}

// Both return nullptr for an unknown name, since QMap::value gives a default-constructed pointer.
QAction *frmKesmo::Accion(const QString &nombre) const { return mAcciones.value(nombre); }
QAction *frmKesmo::Boton(const QString &clave) const { return mBotones.value(clave); }

// Enables or disables each listed action from the flags in c. Both import entries follow
// blnImportar, and both find entries follow blnBuscar.
void frmKesmo::CargaMenus(const ComandosDisponibles &c)
{
    const QList<QPair<const char *, bool>> estados = {
        {"mnuArchivo_Generar_Fich_Envio", c.blnExportar}, {"mnuArchivo_Importar_BeneCSB", c.blnImportar},
        {"mnuArchivo_Importar_CSB", c.blnImportar},       {"mnuEdicion_Alta", c.blnAlta},
        {"mnuEdicion_Baja", c.blnBaja},                   {"mnuEdicion_Modificacion", c.blnModificacion},
        {"mnuEdicion_ModiMasivas", c.blnModifMasiva},     {"mnuHerram_Mante_Beneficiarios", c.blnBeneficiarios},
        {"mnuHerram_Mante_Ordenantes", c.blnOrdenantes},  {"mnuEdicion_Activar", c.blnMarcar},
        {"mnuEdicion_Desactivar", c.blnDesmarcar},        {"mnuHerram_Informes", c.blnInformes},
        {"mnuHerram_Eurocalc", c.blnEurocalc},            {"mnuHerram_Historicos", c.blnHistoricos},
        {"mnuEdicion_Buscar", c.blnBuscar},               {"mnuEdicion_BuscarSig", c.blnBuscar},
        {"mnuAyuda_Ayuda", c.blnAyuda},                   {"mnuArchivo_Cambio_Usuario", c.blnUsuario},
        {"mnuArchivo_Salir", c.blnSalir},                 {"mnu_Cambio_Moneda", c.blnCambioMoneda},
    };
    // Every name in the list must have been built by ConstruirMenus; an unknown name gives
    // nullptr, which is then dereferenced.
    for (const auto &[nombre, activo] : estados)
        mAcciones.value(QString::fromLatin1(nombre))->setEnabled(activo);
    // Hidden after its enabled state is set, so this entry stays invisible whatever
    // blnCambioMoneda holds.
    mAcciones.value(QStringLiteral("mnu_Cambio_Moneda"))->setVisible(false);
}

// Same as CargaMenus but for the toolbar buttons, keyed by clave. ALTAS_M is not listed, so its
// enabled state is left as it was, and CAMBIO_MONEDA reads c.blnCambiamoneda.
void frmKesmo::CargaBotones(const ComandosDisponibles &c)
{
    const QList<QPair<const char *, bool>> estados = {
        {"EXPORTAR", c.blnExportar},          {"IMPORTAR", c.blnImportar},         {"NUEVO", c.blnAlta},
        {"BORRAR", c.blnBaja},                {"EDITAR", c.blnModificacion},       {"EDITAR_M", c.blnModifMasiva},
        {"CAMBIO_MONEDA", c.blnCambiamoneda}, {"BENEFICIARIOS", c.blnBeneficiarios}, {"ORDENANTES", c.blnOrdenantes},
        {"ON", c.blnMarcar},                  {"OFF", c.blnDesmarcar},             {"INFORMES", c.blnInformes},
        {"EUROCALCULADORA", c.blnEurocalc},   {"HISTORICOS", c.blnHistoricos},     {"BUSCAR", c.blnBuscar},
        {"AYUDA", c.blnAyuda},                {"USUARIO", c.blnUsuario},           {"SALIR", c.blnSalir},
    };
    // Each key must be in mBotones, which ConstruirBarra fills only for slots that have a key.
    for (const auto &[clave, activo] : estados)
        mBotones.value(QString::fromLatin1(clave))->setEnabled(activo);
}

// Applies one set of available commands to both the toolbar and the menus, so ConstruirBarra and
// ConstruirMenus must both have run first.
void frmKesmo::CargaDisponibles(const ComandosDisponibles &c)
{
    CargaBotones(c);
    CargaMenus(c);
}
