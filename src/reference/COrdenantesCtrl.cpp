/*
 * Serves the party and account windows. Most calls wrap a COrdenantesDB or COficinasQXDB read or
 * write in ConOrigen under a name of their own. An account moves between its 20-character stored
 * form and a shown form with a middle dot between its pieces, built by CuentaVisible and undone by
 * UnirCuenta, while the 24-character IBAN form has its own join. The grid loaders empty a
 * vaSpread, add one row per record, lock every loaded row and leave the code's current cell on row
 * 1, column 1. A valid-accounts list read from a configured file limits which account types of
 * entity 0999 pass Comprobar_cuenta_morlanca.
 */
#include "reference/COrdenantesCtrl.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Validaciones.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/COficinasQXDB.h"
#include "reference/COrdenantesDB.h"
#include "core/Controles.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A value counts as null when it was never set or when it holds a null.
bool EsNulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Entity, office, control digits and number of a 20-digit account, the IBAN head
// computed for it; of a 24-character IBAN-form account, each piece as written.
void EscribirCuentaExportacion(const Controles &f, const QString &cuenta)
{
    // For 20 characters, the entity is at 0-3, the office at 4-7 and the control digits at 8-9.
    // Otherwise the first 4 characters are the IBAN head and every piece shifts right by 4.
    if (cuenta.size() == 20) {
        f.FijarTexto(QStringLiteral("txtIban"), Globals::strIBAN(cuenta, -1));
        f.FijarTexto(QStringLiteral("txtEntidad"), cuenta.left(4));
        f.FijarTexto(QStringLiteral("txtOficina"), cuenta.mid(4, 4));
        f.FijarTexto(QStringLiteral("txtDC"), cuenta.mid(8, 2));
    } else {
        f.FijarTexto(QStringLiteral("txtIban"), cuenta.left(4));
        f.FijarTexto(QStringLiteral("txtEntidad"), cuenta.mid(4, 4));
        f.FijarTexto(QStringLiteral("txtOficina"), cuenta.mid(8, 4));
        f.FijarTexto(QStringLiteral("txtDC"), cuenta.mid(12, 2));
    }
    // The last 10 characters fit both lengths: characters 10-19 of 20, or 14-23 of 24.
    f.FijarTexto(QStringLiteral("txtCuenta"), cuenta.right(10));
}

// The registry value may have been edited by hand: only a number names an account.
QString IdCuentaNumerico(const QString &texto)
{
    bool ok = false;
    // The text is trimmed and read as a whole number: " 12 " gives "12", "0012" gives "12", and
    // "12a" gives "".
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

} // namespace

// ---------------------------------------------------------------- valid-accounts list

QString COrdenantesCtrl::Rellenar_strcuentas()
{
    // No path, or a path that is not a file, is reported to the user and returns an empty list.
    // Comprobar_cuenta_morlanca takes an empty list as no limit.
    const QString ruta = Globals::g.gstrFicheroCuentasValidas.trimmed();
    if (ruta.isEmpty() || !QFileInfo(ruta).isFile()) {
        Dlg::MsgBox(QStringLiteral("No se ha definido un ini para la comprobación de cuentas Validas"),
                    Dlg::Botones::Aceptar, Dlg::Icono::Informacion, QStringLiteral("Validación de cuenta"));
        return {};
    }
    QFile f(ruta);
    // A file that exists but cannot be opened is an error (75) rather than an empty list.
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo: %1").arg(ruta),
                       QStringLiteral("COrdenantesCtrl.Rellenar_strcuentas"));
    const QString texto = CodePage::De1252(f.readAll());
    QString lista;
    for (QString linea : texto.split(u'\n')) {
        // A trailing carriage return is dropped, so Windows line ends do not reach the value.
        if (linea.endsWith(u'\r'))
            linea.chop(1);
        // Lines with no "=", such as blank lines and section heads, are skipped. The value is
        // everything after the first "=".
        const int igual = linea.indexOf(u'=');
        if (igual < 0)
            continue;
        const QString tipo = linea.mid(igual + 1).trimmed();
        // An account type has three characters; a longer value is no type at all.
        if (tipo.size() > 3)
            continue;
        // Shorter values are padded with leading zeros: "=7" gives "007~", "=12" gives "012~", and
        // an empty value gives "000~".
        lista += tipo.rightJustified(3, u'0') + u'~';
    }
    return lista;
}

bool COrdenantesCtrl::Comprobar_cuenta_morlanca(const QString &strEntidad, const QString &strNumero,
                                                const QString &strAuxCuentas)
{
    // An empty list means nothing is configured, and every account passes.
    if (strAuxCuentas.isEmpty())
        return true;
    // Only the bank's own accounts are limited to the listed types.
    if (strEntidad != QLatin1String("0999"))
        return true;
    // The first three characters of the account number are its type: the number "0071234567" has
    // type "007".
    const QString tipo = strNumero.left(3);
    // The list ends with "~", so its last element is empty and matches an empty number.
    for (const QString &elemento : strAuxCuentas.split(u'~'))
        if (elemento.left(3) == tipo)
            return true;
    return false;
}

// ---------------------------------------------------------------- lists and display

QList<Coleccion> COrdenantesCtrl::GetOrdenantes()
{
    return ConOrigen("GetOrdenantes.COrdenantesCtrl", [&] { return COrdenantesDB().GetOrdenantes(); });
}

QList<Coleccion> COrdenantesCtrl::GetOrdenantesUsuario(long idUsuario)
{
    return ConOrigen("COrdenantesCtrl.GetOrdenantesUsuario",
                     [&] { return COrdenantesDB().GetOrdenantesUsuario(idUsuario); });
}

QList<Coleccion> COrdenantesCtrl::GetOrdenante(const QString &Idordenante, const QString &IdCuenta)
{
    return ConOrigen("COrdenantesCtrl.GetOrdenante", [&] { return COrdenantesDB().GetOrdenante(Idordenante, IdCuenta); });
}

QString COrdenantesCtrl::CuentaVisible(const QString &strCuenta)
{
    // U+00B7 is the middle dot. For example, "12345678901234567890" shows as
    // "1234·5678·90·1234567890".
    const QChar punto(0x00B7);
    return strCuenta.left(4) + punto + strCuenta.mid(4, 4) + punto + strCuenta.mid(8, 2) + punto + strCuenta.mid(10);
}

QString COrdenantesCtrl::UnirCuenta(const QString &vntDato)
{
    if (vntDato.isEmpty())
        return {};
    // Undoes CuentaVisible by position, skipping the one-character separators at 4, 9 and 12. Any
    // single separator character works, not only the middle dot.
    return vntDato.left(4) + vntDato.mid(5, 4) + vntDato.mid(10, 2) + vntDato.mid(13);
}

QString COrdenantesCtrl::UnirCuentaIban(const QString &vntDato)
{
    if (vntDato.isEmpty())
        return {};
    // The IBAN shown form has separators at 4, 9, 14 and 17, giving the head, entity, office and
    // control digits, and then the number from 18 on.
    return vntDato.left(4) + vntDato.mid(5, 4) + vntDato.mid(10, 4) + vntDato.mid(15, 2) + vntDato.mid(18);
}

void COrdenantesCtrl::LoadSpreadOrdenantesUsuario(vaSpread *Myspread, bool blnAsociado)
{
    ConOrigen("COrdenantesCtrl.LoadSpreadOrdenantesUsuario", [&] {
        // When associated, only the parties linked to the logged-in user are listed; otherwise
        // every party is listed.
        const QList<Coleccion> filas =
            blnAsociado ? GetOrdenantesUsuario(Globals::g.glngIdUsuario) : GetOrdenantes();
        // The grid is emptied first, so a reload replaces the rows. Redraw stays off while the
        // rows are added.
        Myspread->SetMaxRows(0);
        Myspread->SetReDraw(false);
        for (const Coleccion &o : filas) {
            // AgregarFila returns the new 1-based row. Column 1 holds the id, column 2 the name
            // and column 3 the address.
            const int r = Myspread->AgregarFila();
            Myspread->SetText(2, r, o.Texto(QStringLiteral("strNombre")));
            Myspread->SetText(1, r, o.Texto(QStringLiteral("strIdOrdenante")));
            Myspread->SetText(3, r, o.Texto(QStringLiteral("strDireccion")));
        }
        Myspread->SetReDraw(true);
        // Each loaded row is locked across all its columns. A row added to the grid later is not
        // covered, since the lock is per row rather than row -1.
        for (int r = 1; r <= Myspread->MaxRows(); ++r)
            Myspread->SetLock(-1, r, true);
        // This sets the code's current cell, not the user's cursor.
        Myspread->SetRow(1);
        Myspread->SetCol(1);
    });
}

void COrdenantesCtrl::LoadsprCuentas(vaSpread *sprCuenta, const QString &strIdOrdenante, bool blnAsoc)
{
    ConOrigen("CordenantesCtrl.LoadsprCuentas", [&] {
        COrdenantesDB db;
        const QList<Coleccion> filas =
            blnAsoc ? db.GetCuentasOrdenantesAsoc(strIdOrdenante) : db.GetCuentasOrdenantes(strIdOrdenante);
        sprCuenta->SetMaxRows(0);
        sprCuenta->SetReDraw(false);
        // Redraw is restored by this guard's destructor, so it comes back even when the null check
        // below throws.
        struct Redibujar {
            vaSpread *g;
            ~Redibujar() { g->SetReDraw(true); }
        } redibujar{sprCuenta};
        for (const Coleccion &c : filas) {
            const QVariant cuenta = c.Item(QStringLiteral("Cuenta"));
            // A null account stops the load with error 94. The rows already added stay in the
            // grid.
            if (!cuenta.isValid() || cuenta.isNull())
                throw ErrorApp(94, QStringLiteral("Uso no válido de Null"));
            const int r = sprCuenta->AgregarFila();
            // Column 1 shows the account with middle dots, and column 2 keeps the account's key.
            sprCuenta->SetText(1, r, CuentaVisible(cuenta.toString()));
            sprCuenta->SetText(2, r, c.Texto(QStringLiteral("IdCuenta")));
        }
        for (int r = 1; r <= sprCuenta->MaxRows(); ++r)
            sprCuenta->SetLock(-1, r, true);
        sprCuenta->SetRow(1);
        sprCuenta->SetCol(1);
    });
}

// ---------------------------------------------------------------- links and lookups

bool COrdenantesCtrl::DeleteAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta)
{
    return ConOrigen("COrdenantesCtrl.DeleteAsociacion",
                     [&] { return COrdenantesDB().DeleteAsociacion(idUsuario, Idordenante, IdCuenta); });
}

bool COrdenantesCtrl::UpdateAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta)
{
    return ConOrigen("CordenantesCtrl.UpdateAsociacion", [&] {
        COrdenantesDB db;
        // Given an account, only that account is linked; with none, each account of the party is
        // linked in turn.
        if (!IdCuenta.isEmpty())
            return db.UpdateAsociacion(idUsuario, Idordenante, IdCuenta);
        // Every account of the party; the links already there stay as they are.
        bool resultado = false;
        // resultado ends as the last account's result, and stays false when the party has no
        // account.
        for (const Coleccion &c : db.GetCuentasOrdenantes(Idordenante))
            resultado = db.UpdateAsociacion(idUsuario, Idordenante, c.Texto(QStringLiteral("IdCuenta")));
        return resultado;
    });
}

bool COrdenantesCtrl::ExisteAsociacionUsuarioCuenta(long idUsuario, const QString & /*Idordenante*/,
                                                    const QString &IdCuenta)
{
    return ConOrigen("CordenantesCtrl.ExisteAsociacionUsuarioCuenta",
                     [&] { return COrdenantesDB().ExisteAsociacionUsuarioCuenta(idUsuario, IdCuenta); });
}

QString COrdenantesCtrl::GetIdCuentaOrdenante(const QString &strCuenta, const QString &Idordenante)
{
    return ConOrigen("COrdenantesCtrl.GetIdCuentaOrdenante", [&] {
        const QList<Coleccion> filas = COrdenantesDB().GetCuentaOrdenante(strCuenta, Idordenante);
        // Returns the first row's IdCuenta, or an empty string when no account matches.
        return filas.isEmpty() ? QString() : filas.first().Texto(QStringLiteral("IdCuenta"));
    });
}

QString COrdenantesCtrl::GetIdOrdenante(const QString &strOrdenante)
{
    return ConOrigen("COrdenantesCtrl.GetIdOrdenante", [&] {
        const QList<Coleccion> filas = COrdenantesDB().GetIdOrdenante(strOrdenante);
        return filas.isEmpty() ? QString() : filas.first().Texto(QStringLiteral("IdOrdenante"));
    });
}

bool COrdenantesCtrl::blnExisteOficinaQX(const QString &strClaveOficina)
{
    // Passes the call straight on; COficinasQXDB wraps it in its own ConOrigen.
    return COficinasQXDB().blnExisteOficinaQX(strClaveOficina);
}

// ---------------------------------------------------------------- export window

bool COrdenantesCtrl::LoadOrdenanteExport(QWidget *frmExportacion, const QString &strIdCuenta,
                                          QString &strIdOrdenante)
{
    // For callers that need no account key: the loaded key is discarded.
    QString idCuenta;
    return LoadOrdenanteExport(frmExportacion, strIdCuenta, strIdOrdenante, idCuenta);
}

bool COrdenantesCtrl::LoadOrdenanteExport(QWidget *frmExportacion, const QString &strIdCuenta,
                                          QString &strIdOrdenante, QString &strIdCuentaCargada)
{
    return ConOrigen("COrdenantesCtrl.LoadOrdenanteExport", [&] {
        const Controles f(frmExportacion);
        COrdenantesDB db;
        // The id from the window is reduced to a whole number first, so a non-numeric id becomes
        // empty.
        const QString id = IdCuentaNumerico(strIdCuenta);
        const bool asociada = db.ExisteAsociacionUsuarioCuenta(Globals::g.glngIdUsuario, id);
        // Only an account linked to the logged-in user is passed to the query; otherwise the query
        // gets an empty id.
        const QList<Coleccion> filas = db.GetOrdenanteExport(asociada ? id : QString());
        // With no row, the window's fields and both out strings are left as they were.
        if (filas.isEmpty())
            return false;
        // When several rows come back, only the first is used.
        const Coleccion &fila = filas.first();
        f.FijarTexto(QStringLiteral("txtOrdenante"), fila.Texto(QStringLiteral("strNombre")));
        const QString cuenta = fila.Texto(QStringLiteral("strCuenta"));
        // The account fields are filled only for the 20- and 24-character forms. With another
        // length the name is still written but the account fields keep their text.
        if (cuenta.size() == 20 || cuenta.size() == 24)
            EscribirCuentaExportacion(f, cuenta);
        // The window keeps the party by its identity: names need not be unique.
        strIdOrdenante = fila.Texto(QStringLiteral("strIdOrdenante"));
        // And the account by its key: several parties may hold the same account text.
        strIdCuentaCargada = fila.Texto(QStringLiteral("strIdCuenta"));
        return true;
    });
}

void COrdenantesCtrl::LoadOrdenanteExportacion(const QString &strCuenta, const QString &strIdOrdenante,
                                               QWidget *frmForm)
{
    const Controles f(frmForm);
    // GetOrdenante takes the party first and the account second, the reverse of this function's
    // order.
    const QList<Coleccion> filas = GetOrdenante(strIdOrdenante, strCuenta);
    if (filas.isEmpty())
        return;
    const QVariant nombre = filas.first().Item(QStringLiteral("strNombre"));
    // A null name leaves txtOrdenante as it was.
    if (!EsNulo(nombre))
        f.FijarTexto(QStringLiteral("txtOrdenante"), nombre.toString());
    // The account passed in is split whatever its length, so anything other than 20 characters is
    // read as the IBAN form.
    EscribirCuentaExportacion(f, strCuenta);
}
