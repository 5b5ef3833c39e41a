/*
 * Turns the users table into what the logon, administration and user-edit windows show, and turns
 * the user dialog's contents back into a record to save. The reads return records keyed by the SQL
 * aliases of CUsuariosDB, and many calls are wrapped in ConOrigen with a label of their own. The
 * permission string links the methods: CargarFormulario reads the product flags out of it,
 * UpdateUsuario rebuilds it through Permisos, and blnAdministrador tests its first two characters.
 * Dialog controls are reached through a Controles wrapper, by the names in NombresMantUsuarios.
 */
#include "users/CUsuariosCtrl.h"

#include "core/Controles.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "users/CUsuariosDB.h"
#include "users/NombresMantUsuarios.h"
#include "users/Permisos.h"
#include "users/frmUsuarios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>

// The user dialog's controls.
namespace Dialogo = NombresMantUsuarios;

bool CUsuariosCtrl::blnLogonCtrl(const QString &strUsuario, const QString &strContrasena)
{
    return ConOrigen("CusuariosCtrl.blnLogonCtrl", [&] { return CUsuariosDB().blnLogonDB(strUsuario, strContrasena); });
}

QList<Coleccion> CUsuariosCtrl::GetUsuarios()
{
    return ConOrigen("CUsuarioCtrl.GetUsuarios", [&] { return CUsuariosDB().GetUsuarios(); });
}

bool CUsuariosCtrl::EliminarUsuario(long idUsuario) { return CUsuariosDB().DeleteUsuario(idUsuario); }

QList<Coleccion> CUsuariosCtrl::GetUsuario(long idUsuario)
{
    return ConOrigen("CUsuarioCtrl.GetUsuario", [&] { return CUsuariosDB().GetUsuario(idUsuario); });
}

void CUsuariosCtrl::loadSpreadUsuarios(vaSpread *Myspread)
{
    // The users are loaded before the grid is touched, so a failing query leaves the grid as it
    // was.
    const QList<Coleccion> filas = GetUsuarios();
    // The state icons of the administration window that holds the grid.
    auto *ventana = qobject_cast<frmUsuarios *>(Myspread->window());
    // The icons come from the grid's own top window and, failing that, from a frmUsuarios found by
    // name; when neither exists the index is still stored, but with an empty icon.
    if (!ventana)
        ventana = qobject_cast<frmUsuarios *>(Ventanas::Buscar("frmUsuarios"));
    const auto imagen = [ventana](int indice) { return ventana ? ventana->Imagen(indice) : QIcon(); };

    // Setting zero rows drops any earlier contents, and the grid then grows by one row per user,
    // so the final row count equals the number of users.
    Myspread->SetMaxRows(0);
    // Column 1 is switched to images only when it is not already an image column.
    if (Myspread->TipoColumna(1) != vaSpread::TipoCelda::Imagen)
        Myspread->SetTipoColumna(1, vaSpread::TipoCelda::Imagen);
    int fila = 0;
    for (const Coleccion &u : filas) {
        Myspread->SetMaxRows(++fila);
        const bool activo = u.Item(QStringLiteral("strActivo")).toBool();
        // An active user gets index 2 and an inactive one index 1, and the same number picks the
        // icon.
        Myspread->SetImagen(1, fila, activo ? 2 : 1, imagen(activo ? 2 : 1));
        Myspread->SetText(2, fila, u.Texto(QStringLiteral("strCodUsuario")));
        Myspread->SetText(3, fila, u.Texto(QStringLiteral("strNombre")));
        // The id is read under intIdUsuario, the alias GetUsuarios uses; GetUsuario returns it as
        // lngIdUsuario instead.
        Myspread->SetText(4, fila, u.Texto(QStringLiteral("intIdUsuario")));
        // Column 5 stays empty: no password ever reaches the grid.
        Myspread->SetText(6, fila, u.Texto(QStringLiteral("strPermisos")));
        // Column 7 holds -1 or 0 as text, the same encoding the table uses for Activo.
        Myspread->SetText(7, fila, activo ? QStringLiteral("-1") : QStringLiteral("0"));
    }
    // The query returns users ordered by Nombre, but the grid is sorted again on column 2, the
    // code.
    Globals::OrdenarSpread(Myspread, 2, true);
    Myspread->SetLock(-1, -1, true);
}

QString CUsuariosCtrl::getPermisos(long idUsuario)
{
    const QList<Coleccion> filas = CUsuariosDB().GetUsuario(idUsuario);
    // Only the first row is used, and an id with no user gives the empty text.
    return filas.isEmpty() ? QString() : filas.first().Texto(QStringLiteral("strPermisos"));
}

void CUsuariosCtrl::CargarFormulario(QWidget *Myform, long idUsuario)
{
    const QList<Coleccion> filas = CUsuariosDB().GetUsuario(idUsuario);
    // An id with no user leaves every control of the form untouched.
    if (filas.isEmpty())
        return;
    const Coleccion &u = filas.first();
    const Controles f(Myform);
    f.FijarTexto(Dialogo::txtUsuario, u.Texto(QStringLiteral("strCodUsuario")));
    // A stored password is never shown: empty boxes keep it when the dialog is saved.
    f.FijarTexto(Dialogo::txtPassword, QString());
    f.FijarTexto(Dialogo::txtConfirmar, QString());
    f.FijarTexto(Dialogo::txtDescripcion, u.Texto(QStringLiteral("strNombre")));
    auto *activo = f.Como<QCheckBox>(Dialogo::chkActivo);
    activo->setChecked(u.Item(QStringLiteral("strActivo")).toBool());

    auto *productos = f.Como<QGroupBox>(Dialogo::FraProductos);
    // blnAdministrador queries the same user again, this time for the permission string alone.
    if (blnAdministrador(idUsuario)) {
        // The built-in administrator is always active and his permissions never change.
        activo->setEnabled(false);
        productos->setEnabled(false);
        return;
    }
    // The group is enabled explicitly, so it does not depend on how it was left before.
    productos->setEnabled(true);
    const QVariant permisos = u.Item(QStringLiteral("strPermisos"));
    // When the permissions are Null the four product boxes keep whatever state they already had.
    if (permisos.isNull())
        return;
    const QString p = permisos.toString();
    // Each product is read from its own position of the string, 3, 7, 11 and 15, four apart.
    f.Marcar(Dialogo::chkTransferencias, Permisos::blnPosicion(p, 3));
    f.Marcar(Dialogo::chkNominas, Permisos::blnPosicion(p, 7));
    f.Marcar(Dialogo::chkCheques, Permisos::blnPosicion(p, 11));
    f.Marcar(Dialogo::chkPagares, Permisos::blnPosicion(p, 15));
}

long CUsuariosCtrl::getIdUsuario(const QString &strCodigo) { return CUsuariosDB().getIdUsuario(strCodigo); }

bool CUsuariosCtrl::UpdateUsuario(QWidget *Myform)
{
    return ConOrigen("CUsuariosCtrl.Updateusuario", [&] {
        const QString titulo = Globals::Texto(618);
        const Controles f(Myform);
        const QString password = f.Texto(Dialogo::txtPassword).trimmed();
        // Both boxes are trimmed before the comparison, so "abc " and "abc" count as a match.
        if (password != f.Texto(Dialogo::txtConfirmar).trimmed()) {
            Dlg::MsgBox(Globals::Texto(620), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo, Myform);
            return false;
        }
        // This check runs after the match check, so a mismatch is reported first and a '|' only
        // when both boxes agree.
        if (password.contains(u'|')) {
            Dlg::MsgBox(QStringLiteral("Caracter '|' Inválido. Indique la password de nuevo"), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, titulo, Myform);
            return false;
        }

        // A new user carries 0 here, and blnAdministrador(0) finds no permission string and so
        // returns false.
        const long id = long(Myform->property(Dialogo::mlngUsuario).toLongLong());
        const QString codigo = f.Texto(Dialogo::txtUsuario).trimmed();
        const Permisos::Productos productos{f.Marcado(Dialogo::chkTransferencias), f.Marcado(Dialogo::chkNominas),
                                            f.Marcado(Dialogo::chkCheques), f.Marcado(Dialogo::chkPagares)};
        CUsuariosDB db;
        QString permisos;
        // The administrator gets the fixed string whatever boxes are ticked. For an existing user,
        // the ticked products are merged into the stored string; for a new user, the string is
        // built from the boxes alone. Existence is decided by the typed code, not by the id.
        if (blnAdministrador(id))
            permisos = Permisos::kPermisosAdministrador;
        else if (db.ExisteUsuario(codigo))
            permisos = Permisos::strPermisosUsuarioExistente(db.getPermisos(codigo), productos);
        else
            permisos = Permisos::strPermisosNuevoUsuario(productos);

        // The data class stores only the hash of the typed password; empty means none.
        const Coleccion registro{{QStringLiteral("IdUsuario"), qlonglong(id)},
                                 {QStringLiteral("strCodUsuario"), codigo},
                                 {QStringLiteral("strPassword"), password},
                                 {QStringLiteral("strNombre"), f.Texto(Dialogo::txtDescripcion).trimmed()},
                                 {QStringLiteral("strPermisos"), permisos.trimmed()},
                                 {QStringLiteral("strActivo"), f.Marcado(Dialogo::chkActivo) ? QStringLiteral("True")
                                                                                           : QStringLiteral("False")}};
        // The record has six items, so CUsuariosDB treats it as the full form and not as the
        // two-item import form.
        return db.UpdateUsuario(registro);
    });
}

bool CUsuariosCtrl::blnActivo(long idUsuario)
{
    const QList<Coleccion> filas = CUsuariosDB().GetUsuario(idUsuario);
    return !filas.isEmpty() && filas.first().Item(QStringLiteral("strActivo")).toBool();
}

bool CUsuariosCtrl::blnAdministrador(long idUsuario)
{
    // An empty or missing string gives false; note that Count_Admin counts every string beginning
    // with "1", a wider set than this test.
    return getPermisos(idUsuario).startsWith(QStringLiteral("11"));
}

void CUsuariosCtrl::CargarCombo(QComboBox *Mycombo)
{
    Mycombo->clear();
    // The codes appear in the Nombre order of GetUsuarios.
    for (const Coleccion &u : CUsuariosDB().GetUsuarios())
        Mycombo->addItem(u.Texto(QStringLiteral("strCodUsuario")));
    // An empty combo gets no selection.
    if (Mycombo->count() > 0)
        Mycombo->setCurrentIndex(0);
}

bool CUsuariosCtrl::CambiaEstado(long idUsuario, bool blnEstado)
{
    return CUsuariosDB().CambiaEstado(idUsuario, blnEstado);
}

QString CUsuariosCtrl::strGetNombre(long idUsuario)
{
    const QList<Coleccion> filas = CUsuariosDB().GetUsuario(idUsuario);
    // An imported user may have no description: he gets the empty text, not an error.
    return filas.isEmpty() ? QString() : filas.first().Texto(QStringLiteral("strNombre"));
}

bool CUsuariosCtrl::ExisteUsuario(const QString &strCodigo)
{
    return ConOrigen("CUsuarioCtrl.ExisteUsuario", [&] { return CUsuariosDB().ExisteUsuario(strCodigo); });
}

long CUsuariosCtrl::Count_Admin()
{
    const QList<Coleccion> filas = CUsuariosDB().Count_Admin();
    // With no record the count is 0.
    return filas.isEmpty() ? 0 : long(filas.first().Item(QStringLiteral("Cuenta")).toLongLong());
}

bool CUsuariosCtrl::UpdatePermisosCtrl(const QString &strUsuario, const QString &strPermisos)
{
    // The text is passed on unchanged, and the data class reads it as the numeric id.
    return ConOrigen("CusuariosCtrl.UpdatePermisosCtrl",
                     [&] { return CUsuariosDB().UpdatePermisosDB(strUsuario, strPermisos); });
}

namespace Globals {

bool blnPermisoTipoProducto(const QString &strTipoProducto)
{
    // The empty type is refused before any query is made.
    if (strTipoProducto.isEmpty())
        return false;
    // Read every time: a change made in the tree personalisation applies at once.
    return Permisos::blnPermisoTipo(CUsuariosCtrl().getPermisos(g.glngIdUsuario), strTipoProducto);
}

} // namespace Globals
