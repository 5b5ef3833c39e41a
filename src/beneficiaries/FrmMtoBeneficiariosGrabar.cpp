// FrmMtoBeneficiarios: the checks before a save, Aceptar's save with its questions and
// the refresh of the lists, and the two Baja buttons with their cascades.
#include "beneficiaries/FrmMtoBeneficiarios.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "beneficiaries/FrmMtoBeneficiariosReglas.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/GridHelpers.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/CPaisesDb.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace R = ReglasBeneficiarios;
using R::Resultado;

namespace {

// Title shared by the questions, notices and failure boxes below, read from resource 11202 on each
// call.
QString Lirvane() { return LoadResString(11202); }

// Yes/No question under the shared title; the callers treat any answer other than
// Dlg::Respuesta::Si as a refusal.
Dlg::Respuesta Pregunta(QWidget *ventana, const QString &texto)
{
    return Dlg::MsgBox(texto, Dlg::Botones::SiNo, Dlg::Icono::Pregunta, Lirvane(), ventana);
}

// OK-only notice under the shared title; the icon is informative unless the caller passes another,
// as Aplicar does for a valid result's warning.
void Aviso(QWidget *ventana, const QString &texto, Dlg::Icono icono = Dlg::Icono::Informacion)
{
    Dlg::MsgBox(texto, Dlg::Botones::Aceptar, icono, Lirvane(), ventana);
}

// "number description", exclamation, "Lirvane": how the save and the cascades report a
// failure of the database.
void FalloGrabacion(QWidget *ventana, const std::exception &e)
{
    // Only the detail and title are set; the icon stays as FormaError leaves it by default.
    VentanaBase::FormaError forma;
    forma.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion;
    forma.titulo = 11202;
    VentanaBase::MostrarError(ventana, e, forma);
}

// Trims, then reads a 64-bit integer; empty or non-numeric text gives 0 (" 42 " gives 42).
// DecidirCuenta takes 0 to mean no account.
qint64 Numero(const QString &texto) { return texto.trimmed().toLongLong(); }

// Shown when the beneficiary already holds the typed account text under a different account
// identifier.
const QString kDuplicada = QStringLiteral("La Cuenta introducida ya existe para el Beneficiario seleccionado.");

} // namespace

// ---------------------------------------------------------------- checks

R::Campos FrmMtoBeneficiarios::LeerCampos() const
{
    // Snapshot of the form handed to the rule functions, so ValidarBeneficiario and ValidarCuenta
    // work on plain values and never touch the widgets.
    R::Campos c;
    c.codBen = txtCodBen->text();
    c.nombre = txtNombre->text();
    c.plaza = txtPlaza->text();
    c.cp = txtCP->text();
    c.provincia = txtProvincia->text();
    c.localidad = txtLocalidad->text();
    c.email = txtEmail->text();
    c.codPaisBenef = txtCodPaisBenef->text();
    c.codPais = txtCodPais->text();
    c.entidad = txtEntidad->text();
    c.oficina = txtOficina->text();
    c.dc = txtDC->text();
    c.cuenta = txtCuenta->text();
    c.descCuenta = txtDescCuenta->text();
    c.dirSwift = txtDirSwift->text();
    c.lblIBAN = lblIBAN->text();
    c.optSi = optSi->isChecked();
    c.optNo = optNo->isChecked();
    // isVisibleTo(this) tells whether the control would show when the form shows, so the answer
    // does not depend on the window being on screen yet.
    c.optNoVisible = optNo->isVisibleTo(this);
    c.descCuentaVisible = txtDescCuenta->isVisibleTo(this);
    c.altaBeneficiario = mblnAltaBeneficiario;
    return c;
}

// Bundles the lookups the rules may call; each lambda builds a fresh CBeneficiariosCtrl per call,
// so nothing is queried until a rule asks.
R::Consultas FrmMtoBeneficiarios::ConsultasBD() const
{
    // A lookup that failed has shown its box; the check refuses without another.
    const auto respuesta = [](bool valor, bool fallo) { return fallo ? std::nullopt : std::optional<bool>(valor); };
    R::Consultas q;
    q.existeBeneficiario = [](const QString &k) { return CBeneficiariosCtrl().ExisteBeneficiario(k); };
    q.tieneCheques = [respuesta](const QString &k) {
        bool fallo = false;
        const bool r = CBeneficiariosCtrl().blnTieneCheques(k, &fallo);
        return respuesta(r, fallo);
    };
    q.tieneChequesTransEsp = [respuesta](const QString &k) {
        bool fallo = false;
        const bool r = CBeneficiariosCtrl().blnTieneChequesTransEsp(k, &fallo);
        return respuesta(r, fallo);
    };
    q.tieneCtasConOADaNo = [respuesta](const QString &k, const QString &cuenta) {
        bool fallo = false;
        const bool r = CBeneficiariosCtrl().blnTieneCtasConOADaNo(k, cuenta, &fallo);
        return respuesta(r, fallo);
    };
    // Converted to int, the form that PalabraTipoCuenta and CabeceraIBAN take.
    q.tipoCuenta = [](const QString &p) { return int(CBeneficiariosCtrl().ObtenerTipoCuenta(p)); };
    q.existePais = [](const QString &p) { return CPaisesDb().blnExistePais(p); };
    return q;
}

// Focus, caret and box of a check's answer.
bool FrmMtoBeneficiarios::Aplicar(const Resultado &r)
{
    // Valid: the save goes on, after an exclamation box if the rule left a warning.
    if (r.tipo == Resultado::Tipo::Valido) {
        if (!r.aviso.isEmpty())
            Aviso(this, r.aviso, Dlg::Icono::Exclamacion);
        return true;
    }
    // Silencioso refuses without a box, the case of a lookup that has already reported its own
    // failure.
    if (r.tipo == Resultado::Tipo::Silencioso)
        return false;
    // A field that cannot take the focus still gets its message.
    if (auto *campo = findChild<QWidget *>(r.foco)) {
        campo->setFocus();
        // The caret moves to the end only in a line edit, and only when the rule asks; any other
        // widget just takes the focus.
        if (auto *caja = qobject_cast<QLineEdit *>(campo); caja && r.cursorAlFinal)
            caja->end(false);
    }
    // The missing-beneficiary case uses the window's own title and an exclamation icon; every
    // other refusal is an informative notice under the shared title.
    if (r.tipo == Resultado::Tipo::FaltaBeneficiario)
        Dlg::MsgBox(r.mensaje, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, windowTitle(), this);
    else
        Aviso(this, r.mensaje);
    return false;
}

bool FrmMtoBeneficiarios::blnValidarBeneficiario()
{
    // Reads the form again on each call, so the check sees what is typed at the moment of Aceptar.
    return Validar([this] { return R::ValidarBeneficiario(LeerCampos(), ConsultasBD()); });
}

bool FrmMtoBeneficiarios::blnValidarCuenta()
{
    return Validar([this] { return R::ValidarCuenta(LeerCampos(), ConsultasBD()); });
}

// A check that cannot ask the database refuses the save after saying why.
bool FrmMtoBeneficiarios::Validar(const std::function<ReglasBeneficiarios::Resultado()> &regla)
{
    try {
        // The rule and Aplicar both run inside the try: an exception from a lookup is shown with
        // number and description and an informative icon, and it refuses the save.
        return Aplicar(regla());
    } catch (const std::exception &e) {
        VentanaBase::FormaError forma;
        forma.detalle = VentanaBase::FormaError::Detalle::NumeroYDescripcion;
        forma.icono = Dlg::Icono::Informacion;
        forma.titulo = 11202;
        VentanaBase::MostrarError(this, e, forma);
        return false;
    }
}

// ---------------------------------------------------------------- saving

bool FrmMtoBeneficiarios::ConstruirColBenef(Coleccion &col)
{
    try {
        // The typed code is upper-cased in the box itself, so the code that is saved, the code
        // GuardarConCuenta looks up and the code RefrescarTrasGrabar matches are the same text.
        txtCodBen->setText(txtCodBen->text().toUpper());
        // Reset, so a collection reused after a failed attempt carries none of its old keys.
        col = Coleccion();
        // The stored identifier is taken from the label as it stands, untrimmed. The typed code
        // goes under CifBeneficiario.
        col.Add(QStringLiteral("CodBeneficiario"), lblCodBen->text());
        col.Add(QStringLiteral("CifBeneficiario"), txtCodBen->text().trimmed());
        col.Add(QStringLiteral("Provincia"), txtProvincia->text().trimmed());
        col.Add(QStringLiteral("Nombre"), txtNombre->text().trimmed());
        col.Add(QStringLiteral("Plaza"), txtPlaza->text().trimmed());
        col.Add(QStringLiteral("CP"), txtCP->text().trimmed());
        col.Add(QStringLiteral("Telefono"), txtTelefono->text().trimmed());
        col.Add(QStringLiteral("Email"), txtEmail->text().trimmed());
        col.Add(QStringLiteral("Localidad"), txtLocalidad->text().trimmed());
        col.Add(QStringLiteral("Identificacion"), txtIdentificacion->text().trimmed());
        col.Add(QStringLiteral("Pais"), txtCodPaisBenef->text().trimmed());
        return true;
    } catch (const std::exception &) {
        // Any exception while filling is shown with resource 10131 under the window title and
        // turns into a refusal instead of propagating.
        Dlg::MsgBox(LoadResString(10131), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
        return false;
    }
}

// Whether the account may be written: asked, or refused when the beneficiary already
// holds the text under another account.
bool FrmMtoBeneficiarios::blnDecidirCuenta(bool conBeneficiario, const QString &strCuenta)
{
    // 0 means the account text is not held. Any other value is the identifier GetIdCuenta returned
    // for this beneficiary and text.
    qint64 retenida = 0;
    // A new beneficiary holds nothing yet, and has no identifier to ask with.
    if (!(conBeneficiario && mblnAltaBeneficiario)) {
        CBeneficiariosCtrl ctrl;
        if (ctrl.blnExisteCuenta(strCuenta))
            retenida = ctrl.GetIdCuenta(lblCodBen->text().trimmed(), strCuenta);
    }
    // Example for an edit: account 57 whose text is found under id 57 gives Preguntar; found under
    // id 60 it gives Duplicada; not found (0) it gives Preguntar.
    switch (R::DecidirCuenta(conBeneficiario, mblnAltaBeneficiario, mblnAltaCuenta, retenida,
                             Numero(lblCuenta->text()))) {
    case R::DecisionCuenta::Grabar:
        return true;
    case R::DecisionCuenta::Preguntar:
        return Pregunta(this, QStringLiteral("¿Desea modificar la Cuenta seleccionada?")) == Dlg::Respuesta::Si;
    case R::DecisionCuenta::Duplicada:
        Aviso(this, kDuplicada);
        return false;
    }
    // Reached only if DecidirCuenta returns a value outside its three cases.
    return false;
}

// The beneficiary and its account, together or not at all. A failure leaves the window
// as the user left it, so that Aceptar again takes the same way.
bool FrmMtoBeneficiarios::GuardarConCuenta(const QString &strCuenta)
{
    // Kept so that every way out before the commit can put back the identifier that a new
    // beneficiary's save replaced.
    const QString idAnterior = lblCodBen->text();
    try {
        if (!blnDecidirCuenta(true, strCuenta))
            return false;
        // Opened after the question, so no transaction is held while the box waits. Each return
        // before Confirmar leaves it unconfirmed.
        Transaccion t(gConexion());
        CBeneficiariosCtrl ctrl;
        Coleccion benef;
        if (!ConstruirColBenef(benef))
            return false;
        ctrl.UpdateBeneficiario(benef);
        // The account goes under the new beneficiary's identifier.
        if (mblnAltaBeneficiario)
            lblCodBen->setText(ctrl.strGetIdBeneficiario(txtCodBen->text()));
        Coleccion cuenta;
        if (!ConstruirColCta(cuenta)) {
            lblCodBen->setText(idAnterior);
            return false;
        }
        ctrl.UpdateCuenta(cuenta);
        t.Confirmar();
        return true;
    } catch (const std::exception &e) {
        lblCodBen->setText(idAnterior);
        FalloGrabacion(this, e);
        return false;
    }
}

void FrmMtoBeneficiarios::GuardarBeneficiario()
{
    try {
        // Account row to come back to, noted before anything changes. It is 0 when no beneficiary
        // is loaded or the account list is empty.
        const int filaNotada =
            !lblCodBen->text().isEmpty() && sprCuentas->MaxRows() >= 1 ? sprCuentas->ActiveRow() : 0;
        // Account key: for the national form it is the IBAN label plus the four parts; for other
        // forms it is the description text.
        const QString cuenta = R::ClaveCuenta(!txtEntidad->isHidden(), lblIBAN->text(), txtEntidad->text(),
                                              txtOficina->text(), txtDC->text(), txtCuenta->text(),
                                              txtDescCuenta->text());
        CBeneficiariosCtrl ctrl;
        // Four paths: beneficiary and account in one transaction; beneficiary alone, after asking
        // if its code exists; account alone; nothing changed, which returns without a refresh.
        if (mblnCambioBeneficiario) {
            if (!blnValidarBeneficiario())
                return;
            if (mblnCambioCuenta) {
                if (!blnValidarCuenta() || !GuardarConCuenta(cuenta))
                    return;
            } else {
                // An existing code means the save overwrites it, so the user is asked first; a new
                // code is saved without a question.
                if (ctrl.ExisteBeneficiario(txtCodBen->text().trimmed()) &&
                    Pregunta(this, R::PreguntaModificarBeneficiario(txtCodBen->text())) != Dlg::Respuesta::Si)
                    return;
                Coleccion benef;
                if (!ConstruirColBenef(benef))
                    return;
                ctrl.UpdateBeneficiario(benef);
            }
        } else if (mblnCambioCuenta) {
            if (!blnValidarCuenta())
                return;
            // A warning only: the office may simply be missing from the list.
            if (txtEntidad->text().trimmed() == u"0999" && !ctrl.blnExisteOficinaQX(txtOficina->text().trimmed()))
                Aviso(this, R::AvisoOficina(txtOficina->text()));
            // With conBeneficiario false the held-account lookup always runs, even while a
            // beneficiary Alta is open.
            if (!blnDecidirCuenta(false, cuenta))
                return;
            Coleccion col;
            if (!ConstruirColCta(col))
                return;
            ctrl.UpdateCuenta(col);
        } else {
            return;
        }
        // Aceptar is disabled only after a save that ran; each refusal returns earlier and leaves
        // it enabled.
        Habilitar(cmdAceptar, false);
        RefrescarTrasGrabar(filaNotada);
    } catch (const std::exception &e) {
        // A failure clears the Alta flags but not the change flags, and it skips the refresh.
        FalloGrabacion(this, e);
        mblnAltaBeneficiario = false;
        mblnAltaCuenta = false;
    }
}

// The saved beneficiary and account, selected in the refreshed lists.
void FrmMtoBeneficiarios::RefrescarTrasGrabar(int filaNotada)
{
    // A done save leaves no flag set: an Alta is closed too, so its buttons come back.
    mblnAltaBeneficiarioAbierta = false;
    mblnAltaCuentaAbierta = false;
    GestionaBotones(true);
    // Worked out before the lists reload, from the account list as it is on screen. Example: a new
    // account added to a list of 3 rows gives row 4.
    int filaCuenta = R::FilaCuentaTrasGrabar(mblnAltaBeneficiario, mblnAltaCuenta, mblnCambioCuenta,
                                             sprCuentas->MaxRows(), sprCuentas->ActiveRow(), filaNotada);
    // The beneficiary list is reloaded and sorted on column 1 only when the beneficiary itself was
    // changed or added.
    if (mblnCambioBeneficiario || mblnAltaBeneficiario) {
        CargaBeneficiarios();
        Globals::OrdenarSpread(sprBeneficiarios, 1, true);
    }
    // Codes are compared as the database compares them, without regard to case.
    const QString clave = txtCodBen->text().trimmed();
    // Stays 0 when the code is not found; the loop stops at the first match.
    int fila = 0;
    for (int r = 1; r <= sprBeneficiarios->MaxRows() && fila == 0; ++r)
        if (sprBeneficiarios->GetText(1, r).trimmed().compare(clave, Qt::CaseInsensitive) == 0)
            fila = r;
    Activar(sprBeneficiarios, 1, fila);
    // The click handler is called directly, so the row is handled as if the user had picked it.
    sprBeneficiarios_Click(1, fila);
    // The list of a new beneficiary's accounts is shorter than the one shown before.
    if (filaCuenta > sprCuentas->MaxRows() && sprCuentas->MaxRows() > 0)
        filaCuenta = sprCuentas->MaxRows();
    Activar(sprCuentas, 1, filaCuenta);
    sprCuentas_Click(1, filaCuenta);
    // Cleared last, after FilaCuentaTrasGrabar has read them.
    mblnAltaBeneficiario = false;
    mblnAltaCuenta = false;
    mblnCambioBeneficiario = false;
    mblnCambioCuenta = false;
}

// ---------------------------------------------------------------- deleting

void FrmMtoBeneficiarios::cmdBaja_Click()
{
    try {
        // Asked before the question, so that the question can warn that payment documents will go
        // too.
        const bool conOrdenes = CBeneficiariosCtrl().blnTieneOrdenesBen(lblCodBen->text());
        if (Pregunta(this, R::PreguntaBajaBeneficiario(conOrdenes)) != Dlg::Respuesta::Si)
            return;
        // The lists are reloaded and the fields cleared after the attempt, whatever
        // EliminarBeneficiario reports.
        EliminarBeneficiario();
        CargaBeneficiarios();
        LimpiarCampos();
        sprBeneficiarios_Click(1, 1);
        Habilitar(cmdAceptar, false);
        // Baja is disabled once no beneficiary rows remain.
        if (!blnHayFilas(sprBeneficiarios))
            Habilitar(cmdBaja, false);
    } catch (const std::exception &e) {
        // Exceptions from the order lookup and the refresh land here; the cascade reports its own
        // failures inside EliminarBeneficiario.
        MostrarFallo(e);
    }
}

// The import-log lines of its orders, its orders, every account, then the beneficiary:
// all or nothing.
bool FrmMtoBeneficiarios::EliminarBeneficiario()
{
    // The identifier looks up the orders and deletes the beneficiary row. The trimmed typed code
    // keys the log lines, the orders and the accounts.
    const QString id = lblCodBen->text();
    const QString clave = txtCodBen->text().trimmed();
    bool borrado = false;
    try {
        Transaccion t(gConexion());
        CBeneficiariosCtrl ctrl;
        bool hecho = false;
        // && stops at the first step that returns false, and then nothing is confirmed.
        if (ctrl.blnTieneOrdenesBen(id))
            hecho = ctrl.DeleteLogOrdenBenef(clave) && ctrl.blnDeleteOrdenes(clave) && ctrl.blnDeleteCuentas(clave) &&
                    ctrl.DeleteBeneficiario(id);
        else
            hecho = ctrl.blnDeleteCuentas(clave) && ctrl.DeleteBeneficiario(id);
        // A beneficiary no longer there is no deletion: nothing of the cascade stays.
        borrado = hecho && gConexion().FilasAfectadas() > 0;
        if (borrado)
            t.Confirmar();
    } catch (const std::exception &e) {
        FalloGrabacion(this, e);
        return false;
    }
    // After a confirmed deletion the last row of the list is selected. Otherwise a notice built
    // from resources 10129 and 10130 is shown under the title from 10675.
    if (borrado)
        sprBeneficiarios_Click(1, sprBeneficiarios->MaxRows());
    else
        Dlg::MsgBox(LoadResString(10129) + u'\r' + LoadResString(10130), Dlg::Botones::Aceptar,
                    Dlg::Icono::Informacion, LoadResString(10675), this);
    return borrado;
}

void FrmMtoBeneficiarios::cmdBajaCuenta_Click()
{
    try {
        if (Pregunta(this, R::PreguntaBajaCuenta()) != Dlg::Respuesta::Si)
            return;
        EliminarCuenta();
        LimpiarCampos();
        // The active beneficiary row is clicked again, so the same beneficiary stays selected
        // after its account is gone.
        sprBeneficiarios_Click(sprBeneficiarios->ActiveCol(), sprBeneficiarios->ActiveRow());
        Habilitar(cmdAceptar, false);
        if (!blnHayFilas(sprBeneficiarios))
            Habilitar(cmdBaja, false);
    } catch (const std::exception &e) {
        MostrarFallo(e);
    }
}

// The import-log lines of the account's orders, its orders, then the account: all or
// nothing.
bool FrmMtoBeneficiarios::EliminarCuenta()
{
    // Account identifier from column 2 of the active row, passed through a number so that blanks
    // are dropped; a non-numeric cell gives "0".
    const QString id = QString::number(Numero(sprCuentas->GetText(2, sprCuentas->ActiveRow())));
    QString fallo;
    try {
        Transaccion t(gConexion());
        CBeneficiariosCtrl ctrl;
        // The steps run in order; the first one that fails names the failure, and the later ones
        // are skipped.
        if (ctrl.blnTieneOrdenesCuenta(id)) {
            if (!ctrl.DeleteLogOrdenesCuenta(id))
                fallo = QStringLiteral("Error borrando log de Importaciones");
            else if (!ctrl.DeleteOrdenesCuenta(id))
                fallo = QStringLiteral("Error borrando órdenes");
            else if (!ctrl.DeleteCuenta(id) || gConexion().FilasAfectadas() == 0)
                fallo = QStringLiteral("Error en borrado de cuenta");
        } else if (!ctrl.DeleteCuenta(id) || gConexion().FilasAfectadas() == 0) {
            fallo = QStringLiteral("Error en borrado de cuenta.");
        }
        if (fallo.isEmpty())
            t.Confirmar();
    } catch (const std::exception &e) {
        FalloGrabacion(this, e);
        return false;
    }
    // The failure box is shown only after the transaction object has gone out of scope.
    if (!fallo.isEmpty())
        Dlg::MsgBox(fallo, Dlg::Botones::Aceptar, Dlg::Icono::Ninguno, Lirvane(), this);
    return true;
}
