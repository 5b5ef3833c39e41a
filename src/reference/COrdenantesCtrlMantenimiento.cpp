// COrdenantesCtrl: the operations of the ordering-party window (field checks, saving,
// deleting and loading), kept apart from the lists, links and export loaders.
#include "reference/COrdenantesCtrl.h"

#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesDB.h"
#include "reference/NombresOrdenantes.h"

namespace {

namespace N = NombresOrdenantes;
// The control names as QStrings, built once from the Latin-1 names in NombresOrdenantes, for the
// calls that take a QString name.
const QString kEntidad = QString::fromLatin1(N::txtEntidad);
const QString kOficina = QString::fromLatin1(N::txtOficina);
const QString kDC = QString::fromLatin1(N::txtDC);
const QString kCuenta = QString::fromLatin1(N::txtCuenta);
const QString kId = QString::fromLatin1(N::txtIdOrdenante);

// Box text without surrounding blanks; stored and compared values use it, so " 0049" and "0049"
// match.
QString Recortado(const Controles &f, const QString &nombre) { return f.Texto(nombre).trimmed(); }

// An invalid or Null field gives a null QString, so a box is emptied instead of showing a
// converted Null.
QString TextoONada(const QVariant &v) { return (!v.isValid() || v.isNull()) ? QString() : v.toString(); }

void Informar(const QString &texto, const QString &titulo)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, Dlg::Icono::Informacion, titulo);
}

} // namespace

// ---------------------------------------------------------------- checks

COrdenantesCtrl::ResultadoCampos COrdenantesCtrl::ComprobarCampos(const CamposOrdenante &c,
                                                                  const QString &strAuxCuentas)
{
    // r starts as invalid, with an empty message and a null sufijo. Returning it untouched
    // therefore means "nothing to store, no message".
    ResultadoCampos r;
    const QString debe = Globals::Texto(630);
    // The lambda writes the failure into the shared r and returns a copy. A suffix padded before
    // the failure is still in that copy.
    const auto fallo = [&r](const QString &mensaje, const char *control) {
        r.mensaje = mensaje;
        r.control = QString::fromLatin1(control);
        return r;
    };
    // Example: party changed, account unchanged, id "B12", name "X", suffix "7". The result is
    // valido with sufijo "007", and no account check runs.
    if (c.cambioOrdenante) {
        if (c.id.trimmed().isEmpty())
            return fallo(debe + QStringLiteral(" el Id de Empresa "), N::txtIdOrdenante);
        if (c.nombre.trimmed().isEmpty())
            return fallo(debe + QStringLiteral(" el Nombre de Empresa"), N::txtNombre);
        const QString sufijo = c.sufijo.trimmed();
        // An empty suffix becomes "000". A 3-character suffix leaves r.sufijo null, so the box is
        // not rewritten. A longer one comes back unchanged, since rightJustified does not cut.
        if (sufijo.size() != 3)
            r.sufijo = sufijo.rightJustified(3, u'0');
        if (!c.cambioCuenta) {
            r.valido = true; // only the party is stored
            return r;
        }
    } else {
        if (!c.cambioCuenta)
            return r; // nothing to store
        if (c.id.trimmed().isEmpty())
            return fallo(debe + QStringLiteral(" el Id de Empresa "), N::txtIdOrdenante);
    }

    // The account, in this fixed order.
    const QString entidad = c.entidad.trimmed(), oficina = c.oficina.trimmed(), dc = c.dc.trimmed(),
                  cuenta = c.cuenta.trimmed();
    // This order decides which box gets the focus when several are empty: entity, office, account
    // number, then DC.
    if (entidad.isEmpty())
        return fallo(debe + QStringLiteral(" la Entidad"), N::txtEntidad);
    if (oficina.isEmpty())
        return fallo(debe + QStringLiteral(" la Oficina"), N::txtOficina);
    if (cuenta.isEmpty())
        return fallo(debe + QStringLiteral(" la Cuenta"), N::txtCuenta);
    if (dc.isEmpty())
        return fallo(debe + QStringLiteral(" el DC"), N::txtDC);
    // The DC is computed from the 8 digits of entity and office plus the 10-digit number. It is
    // then compared with the trimmed DC that was typed.
    if (Globals::strCalcularDC(entidad + oficina, cuenta) != dc)
        return fallo(QStringLiteral("Error en la cuenta. el DC es erróneo"), N::txtDC);
    // The account type must appear in strAuxCuentas, the "~"-separated list built by
    // Rellenar_strcuentas.
    if (!Comprobar_cuenta_morlanca(c.entidad, c.cuenta, strAuxCuentas))
        return fallo(QStringLiteral("El Tipo de cuenta no es un tipo válido."), N::txtCuenta);
    r.valido = true;
    // The office lookup needs the database, so it is only flagged here and left to
    // ValidaCamposObligatorios.
    r.comprobarOficina = c.entidad == QLatin1String("0999");
    return r;
}

bool COrdenantesCtrl::ValidaCamposObligatorios(QWidget *Myform, const QString &strAuxCuentas)
{
    mstrCampo.clear();
    const Controles f(Myform);
    CamposOrdenante c;
    c.cambioOrdenante = f.Miembro(N::mblnHayCambioOrdenante).toBool();
    // While the account panel is hidden, account changes are ignored.
    c.cambioCuenta = f.Visible(N::FraContrato) && f.Miembro(N::mblnHayCambioCuenta).toBool();
    c.id = f.Texto(N::txtIdOrdenante);
    c.nombre = f.Texto(N::txtNombre);
    c.sufijo = f.Texto(N::TxtSufijo);
    c.entidad = f.Texto(N::txtEntidad);
    c.oficina = f.Texto(N::txtOficina);
    c.dc = f.Texto(N::txtDC);
    c.cuenta = f.Texto(N::txtCuenta);

    const ResultadoCampos r = ComprobarCampos(c, strAuxCuentas);
    // The padded suffix is written back even when a later account check fails, because
    // ComprobarCampos pads before checking the account.
    if (!r.sufijo.isNull())
        f.FijarTexto(N::TxtSufijo, r.sufijo);
    if (!r.mensaje.isEmpty()) {
        mstrCampo = r.mensaje;
        f.Foco(r.control);
    }
    // Only a warning: the office list of the bank may lag behind its new offices.
    if (r.comprobarOficina && !blnExisteOficinaQX(c.oficina))
        Informar(QStringLiteral("AVISO INFORMATIVO:\r\rLa oficina ( ") + c.oficina +
                     QStringLiteral(" ) no se encuentra disponible en el\rlistado por defecto de Oficinas "
                                    "Morlanca.\r\rEl proceso del programa continuará normalmente."),
                 QStringLiteral("Empresas"));
    return r.valido;
}

// The id is accepted as a NIF, a CIF, or an NIE. In the first two cases the box is rewritten in
// upper case. An id starting with "X" is also rewritten before its NIF part is checked, so it
// stays upper case even when that check fails.
bool COrdenantesCtrl::ValidaIdOrdenante(QWidget *Myform)
{
    const Controles f(Myform);
    QString clave = Recortado(f, kId);
    const QString mayusculas = f.Texto(kId).toUpper();
    QString nif = clave;
    if (Globals::blnValidarNIF(nif) || Globals::blnValidarCIF(clave)) {
        f.FijarTexto(kId, mayusculas);
        return true;
    }
    // An NIE: "X" and the NIF that follows it.
    if (clave.left(1).toUpper() == QLatin1String("X")) {
        f.FijarTexto(kId, mayusculas);
        QString resto = clave.toUpper().mid(1);
        return Globals::blnValidarNIF(resto);
    }
    return false;
}

// The stored 20-character account is split 4+4+2+10 into the member fields that Load_datos_Cuenta
// puts in the boxes. With a shorter string, right(10) can overlap the other parts.
void COrdenantesCtrl::SepararCuenta(const QString &strCuenta)
{
    mstrEntidad = strCuenta.left(4);
    mstrOficina = strCuenta.mid(4, 4);
    mstrDC = strCuenta.mid(8, 2);
    mstrNumero = strCuenta.right(10);
}

bool COrdenantesCtrl::blnImportado(const QString &strCuenta, const QString &strOrdenante)
{
    try {
        const QList<Coleccion> filas = GetOrdenante(strOrdenante, strCuenta);
        // The result is true only when a row is found and its intImportada is 1; an ErrorApp from
        // the lookup counts as false.
        return !filas.isEmpty() && filas.first().Item(QStringLiteral("intImportada")).toLongLong() == 1;
    } catch (const ErrorApp &) {
        return false;
    }
}

// ---------------------------------------------------------------- adding and deleting

// ---------------------------------------------------------------- saving

bool COrdenantesCtrl::UpdateOrdenante(QWidget *Myform, const QString & /*strAuxCuentas*/)
{
    // The party is saved first when it changed, then the account when its panel is shown and
    // changed. alta is the window's new-party mode (the Tag "Alta" on cmdAltaOrdenante). The
    // unused strAuxCuentas suggests ValidaCamposObligatorios has already been run.
    return ConOrigen("COrdenantesCtrl.Updateordenante", [&] {
        const Controles f(Myform);
        COrdenantesDB db;
        const bool cursoA = f.Miembro(N::mblnHayCambioOrdenante).toBool();
        const bool alta = cursoA && f.Tag(N::cmdAltaOrdenante) == QLatin1String("Alta");
        const bool hayCuenta = f.Visible(N::FraContrato) && f.Miembro(N::mblnHayCambioCuenta).toBool();
        auto *grid = f.Como<vaSpread>(N::sprCuenta);
        bool r = false;
        Coleccion registro;

        if (cursoA) {
            if (!ValidaIdOrdenante(Myform)) {
                Informar(Globals::Texto(629), Globals::Texto(621));
                f.Foco(kId);
                return false;
            }
            const QString id = f.Texto(kId);
            bool si = true;
            if (db.ExisteOrdenante(id))
                si = Dlg::MsgBox(QStringLiteral("El ordenante ya existe. ¿Desea actualizarlo?"), Dlg::Botones::SiNo,
                                 Dlg::Icono::Pregunta, Myform->windowTitle()) == Dlg::Respuesta::Si;
            if (si) {
                QString nif = id;
                // The type is "C" only for an id that fails as a NIF and passes as a CIF; every
                // other id is stored as "N".
                const QString tipo = Globals::blnValidarNIF(nif)  ? QStringLiteral("N")
                                     : Globals::blnValidarCIF(id) ? QStringLiteral("C")
                                                                  : QStringLiteral("N");
                registro.Add(QStringLiteral("strTipoPersona"), tipo);
                registro.Add(QStringLiteral("strIdOrdenante"), id);
                registro.Add(QStringLiteral("strNombre"), Recortado(f, N::txtNombre));
                registro.Add(QStringLiteral("strPlaza"), Recortado(f, N::txtPlaza));
                registro.Add(QStringLiteral("strLocalidad"), Recortado(f, N::txtLocalidad));
                registro.Add(QStringLiteral("strNombreRepresentante"), Recortado(f, N::txtRepresentante));
                registro.Add(QStringLiteral("strDomicilioRepresentante"), Recortado(f, N::txtDomicilio));
                registro.Add(QStringLiteral("strNumero"), Recortado(f, N::txtNumero));
                // With these 10 fields the database takes its full-record branch. On update that
                // branch leaves Importada as stored.
                registro.Add(QStringLiteral("intImportada"), QStringLiteral("0"));
                registro.Add(QStringLiteral("strSufijo"), Recortado(f, N::TxtSufijo));
                const bool guardado = db.UpdateOrdenante(registro, false);
                // When an account follows, the party save's result is dropped and the account step
                // decides.
                r = hayCuenta ? false : guardado;
            } else {
                // When the user declines, only the id is kept, so the account part still knows its
                // party.
                registro.Add(QStringLiteral("strIdOrdenante"), id);
            }
            if (!hayCuenta)
                return r;
        } else {
            // With neither change there is nothing to save, and the result is false.
            if (!hayCuenta)
                return false;
            registro.Add(QStringLiteral("strIdOrdenante"), f.Texto(kId));
        }

        // The account part. A is the account typed, from the trimmed boxes.
        const QString cuenta = Recortado(f, kEntidad) + Recortado(f, kOficina) + Recortado(f, kDC) + Recortado(f, kCuenta);
        QString idExistente;
        // idExistente starts empty, not "-1", so it receives the IdCuenta of the matching row.
        const bool existe = db.Existe_Cuenta_Ordenante(cuenta, registro.Texto(QStringLiteral("strIdOrdenante")), idExistente);
        bool si = false;            // the user agreed to change an account the party has
        bool sinFilas = false;      // ... that the account grid did not show
        if (existe) {
            auto preguntar = [&] {
                si = Dlg::MsgBox(QStringLiteral("La cuenta ya existe para el ordenante seleccionado.\r\n¿Desea modificarla?"),
                                 Dlg::Botones::SiNo, Dlg::Icono::Informacion, Globals::Texto(621)) == Dlg::Respuesta::Si;
                return si;
            };
            // With an empty grid there is no row to compare, so the user is asked straight away
            // about the existing account.
            if (grid->MaxRows() <= 0) {
                sinFilas = true;
                if (!preguntar())
                    return r;
            } else {
                grid->SetRow(grid->ActiveRow());
                // In new-party mode, or when the selected row already shows this account, the
                // change is offered. Otherwise the selected account would become one the party
                // already has, so the change is refused.
                if (alta || UnirCuenta(grid->GetText(1, grid->ActiveRow())) == cuenta) {
                    if (!preguntar())
                        return r;
                } else {
                    Informar(QStringLiteral("Los cambios en la cuenta no se realizarán,\r\nporque generarian cuentas "
                                            "repetidas."),
                             Globals::Texto(621));
                    return r;
                }
            }
        }

        QString idCuenta;
        // The IdCuenta comes from the account asked about, from a lookup in new-party mode, or
        // from column 2 of the selected grid row.
        if (sinFilas)
            idCuenta = idExistente; // the account the question was about, never a second copy of it
        else if (alta)
            idCuenta = GetIdCuentaOrdenante(cuenta, f.Texto(kId));
        else
            idCuenta = grid->GetText(2, grid->ActiveRow());
        registro.Add(QStringLiteral("strAliasCuenta"), Recortado(f, N::txtalias));
        registro.Add(QStringLiteral("strCuenta"), cuenta);
        registro.Add(QStringLiteral("strIdCuenta"), idCuenta);
        registro.Add(QStringLiteral("strDescCuenta"), Recortado(f, N::txtDescCta));
        // With a row selected in an existing party, a new number changes that account.
        const bool modificar = (cursoA && si) || sinFilas || (!alta && grid->ActiveRow() > 0);
        const bool hecho = modificar ? db.blnModificarCuenta(registro, QString()) : db.blninsertarCuenta(registro, QString());
        // On this path r is always false, since an account part followed, so hecho decides the
        // result.
        return r || hecho;
    });
}

// Adds the typed account to the party. Each failure shows a message and puts the focus on the
// entity box; the checks run in order: DC, type, all zeros, duplicate.
bool COrdenantesCtrl::ActuaCuenta(QWidget *Myform, const QString &strauxCuenta)
{
    return ConOrigen("CordenantesCtrl.ActuaCuenta", [&] {
        const Controles f(Myform);
        const QString titulo = Globals::Texto(621);
        auto fallo = [&](const QString &mensaje) {
            Informar(mensaje, titulo);
            f.Foco(kEntidad);
            return false;
        };
        const QString entidad = f.Texto(kEntidad), oficina = f.Texto(kOficina), numero = f.Texto(kCuenta);
        const QString cuenta = entidad + oficina + f.Texto(kDC) + numero;
        if (Globals::strCalcularDC(entidad + oficina, numero) != Recortado(f, kDC))
            return fallo(Globals::Texto(108));
        if (!Comprobar_cuenta_morlanca(entidad, numero, strauxCuenta))
            return fallo(QStringLiteral("El Tipo de cuenta no es un tipo válido."));
        // "00000000000000000000" is rejected with the same message as a wrong DC.
        if (cuenta == QString(20, u'0'))
            return fallo(Globals::Texto(108));
        COrdenantesDB db;
        if (db.Existe_Cuenta_Ordenante(cuenta, f.Texto(kId)))
            return fallo(QStringLiteral("La cuenta ya existe para el ordenante seleccionado"));
        const Coleccion registro{{QStringLiteral("strCuenta"), cuenta},
                                 {QStringLiteral("strIdOrdenante"), f.Texto(kId)},
                                 {QStringLiteral("strAliasCuenta"), f.Texto(N::txtalias)},
                                 {QStringLiteral("strDescCuenta"), f.Texto(N::txtDescCta)}};
        // The insert's result is not checked. blninsertarCuenta also links the new account to a
        // user.
        db.blninsertarCuenta(registro);
        return true;
    });
}

bool COrdenantesCtrl::DeleteOrdenante(const QString &strIdCuenta, const QString &strIdOrdenante)
{
    return ConOrigen("COrdenantesCtrl.DeleteOrdenante",
                     [&] { return COrdenantesDB().DeleteOrdenante(strIdCuenta, strIdOrdenante); });
}

bool COrdenantesCtrl::DeleteCuenta(QWidget *Myform)
{
    return ConOrigen("CordenantesCtrl.DeleteCuenta", [&] {
        const Controles f(Myform);
        COrdenantesDB db;
        const QString id = f.Texto(kId);
        const QString cuenta = f.Texto(kEntidad) + f.Texto(kOficina) + f.Texto(kDC) + f.Texto(kCuenta);
        // The typed account only gates the delete: the row removed is the IdCuenta in column 2 of
        // the grid's active row.
        if (!db.Existe_Cuenta_Ordenante(cuenta, id))
            return false;
        // A party keeps at least one account.
        if (db.Count_Cuentas_Ordenante(id) < 2) {
            Informar(Globals::Texto(1135) + QStringLiteral("\r\n") + Globals::Texto(1224), Globals::Texto(1225));
            return false;
        }
        auto *grid = f.Como<vaSpread>(N::sprCuenta);
        const QString idCuenta = grid->GetText(2, grid->ActiveRow());
        const long usuario = Globals::g.glngIdUsuario;
        // Another user still has a link to the account, so only the current user's link is removed
        // and the account row stays. The method still returns true.
        if (db.blnCuentaAsociada(usuario, idCuenta)) {
            // Another user works with it: only this user's link goes.
            db.DeleteAsociacion(usuario, id, idCuenta);
            Informar(Globals::Texto(1135) + QStringLiteral("\r\nLa cuenta está asociada a otro usuario."),
                     Globals::Texto(1225));
            return true;
        }
        // No other user uses the account, so both the current user's link and the account row are
        // removed, in one transaction.
        db.blnDeleteCuenta(idCuenta, id);
        return true;
    });
}

// ---------------------------------------------------------------- loading the boxes

void COrdenantesCtrl::LimpiarDatos(QWidget *Myform)
{
    const Controles f(Myform);
    // Every listed box is emptied and the import mark is unticked; there is no database access.
    for (const char *nombre : {N::txtIdOrdenante, N::txtEntidad, N::txtOficina, N::txtDC, N::txtCuenta, N::txtDescCta,
                               N::txtNombre, N::txtLocalidad, N::txtPlaza, N::txtNumero, N::txtalias,
                               N::txtRepresentante, N::txtDomicilio, N::TxtSufijo})
        f.FijarTexto(QString::fromLatin1(nombre), QString());
    f.Marcar(N::ChkImportado, false);
}

void COrdenantesCtrl::LoadDatosOrdenante(QWidget *Myform, const QString &Idordenante)
{
    ConOrigen("COrdenantesCtrl.LoadDatosOrdenante", [&] {
        const Controles f(Myform);
        const QList<Coleccion> filas = GetOrdenante(Idordenante, QString());
        // With no row the boxes keep what they held.
        if (filas.isEmpty())
            return;
        const Coleccion &o = filas.first();
        auto campo = [&](const char *clave) { return TextoONada(o.Item(QString::fromLatin1(clave))); };
        f.FijarTexto(kId, campo("strIdOrdenante"));
        f.FijarTexto(N::txtNombre, campo("strNombre"));
        f.Marcar(N::ChkImportado, o.Item(QStringLiteral("intImportada")).toLongLong() == 1);
        f.FijarTexto(N::txtPlaza, campo("strPlaza"));
        f.FijarTexto(N::txtLocalidad, campo("strLocalidad"));
        f.FijarTexto(N::txtNumero, campo("strNumero"));
        f.FijarTexto(N::txtRepresentante, campo("strNombreRepresentante"));
        f.FijarTexto(N::txtDomicilio, campo("strDomicilioRepresentante"));
        const QString sufijo = campo("strSufijo");
        // A blank stored suffix is shown as "000", the same value the database writes for a
        // missing suffix.
        f.FijarTexto(N::TxtSufijo, sufijo.trimmed().isEmpty() ? QStringLiteral("000") : sufijo);
    });
}

void COrdenantesCtrl::Load_datos_Cuenta(const QString &strCuenta, const QString &strIdOrdenante, QWidget *myfrm)
{
    ConOrigen("CordenantesCtrl.rellenar_cuenta", [&] {
        const Controles f(myfrm);
        // strCuenta is an IdCuenta here, so the lookup is made by id, not by account text.
        const QList<Coleccion> filas = COrdenantesDB().GetCuentaOrdenantebyID(strCuenta, strIdOrdenante);
        if (filas.isEmpty())
            return;
        const Coleccion &c = filas.first();
        // The stored account is split into four parts, one for each box below.
        SepararCuenta(TextoONada(c.Item(QStringLiteral("Cuenta"))));
        f.FijarTexto(kEntidad, mstrEntidad);
        f.FijarTexto(kOficina, mstrOficina);
        f.FijarTexto(kDC, mstrDC);
        f.FijarTexto(kCuenta, mstrNumero);
        f.FijarTexto(N::txtalias, TextoONada(c.Item(QStringLiteral("Alias"))));
        f.FijarTexto(N::txtDescCta, TextoONada(c.Item(QStringLiteral("Descripcion"))));
    });
}
