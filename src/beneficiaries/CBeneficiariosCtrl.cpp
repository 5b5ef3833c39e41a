/*
 * Implements the beneficiary rules on top of CBeneficiariosDB, COficinasQXDB, CPaisesDb and
 * CLogDb, creating a fresh data object for each call. Most operations forward to the data class;
 * where the data call wants the identifier, the caller's key is first turned into an
 * IdBeneficiario with ObtieneIdBeneficiario. ObtenerTipoCuenta classifies a country code as
 * national, EU, non-EU or none, and blnCuentaBuscada turns that type and the caller's two flags
 * into a yes or no; both the account counter and the account grid filler go through this pair. The
 * fillers read rows and write them either into a vaSpread grid or, through Controles, into named
 * controls of a window. GetDatosCuentaElegida reads lblCuenta, which lngTieneCuentas may have
 * written.
 */
#include "beneficiaries/CBeneficiariosCtrl.h"

#include "beneficiaries/CBeneficiariosDB.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/NumeroLocale.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/ValoresSQL.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "platform/vaSpread.h"
#include "reference/COficinasQXDB.h"
#include "reference/CPaisesDb.h"
#include "reports/CLogDb.h"

#include <QWidget>

using ValoresSQL::EsNulo;

namespace {

// A Null column reads as an empty string, so a Null value writes an empty box.
QString Texto(const QVariant &v) { return EsNulo(v) ? QString() : v.toString(); }

// Null counts as blank, and so does text that is empty once RecortarEspacios has removed its
// blanks.
bool EnBlanco(const QVariant &v) { return EsNulo(v) || NumeroLocale::RecortarEspacios(v.toString()).isEmpty(); }

// The rules that answer for themselves show the error as "number description".
void MostrarFallo(const ErrorApp &e)
{
    // The number and description are joined by one space: error 5 with description "X" shows "5
    // X". The box's title is resource string 11202.
    Dlg::MsgBox(QString::number(e.numero) + u' ' + e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion,
                LoadResString(11202));
}

// A check that answers false after showing its own failure; blnFallo tells the caller.
template <class F>
bool Comprobar(bool *blnFallo, F &&f)
{
    // The flag is reset before the check runs, so a caller that reuses it sees false after a check
    // that succeeds.
    if (blnFallo)
        *blnFallo = false;
    try {
        // Only ErrorApp is caught and shown. Any other exception passes the box and reaches the
        // caller.
        return f();
    } catch (const ErrorApp &e) {
        MostrarFallo(e);
        if (blnFallo)
            *blnFallo = true;
        return false;
    }
}

qint64 NumReg(const QList<Coleccion> &filas)
{
    // The count(*) queries name their result NumReg. With no row at all the count is 0.
    return filas.isEmpty() ? 0 : filas.first().Item(QStringLiteral("NumReg")).toLongLong();
}

} // namespace

// ---------------------------------------------------------------- forwarders

bool CBeneficiariosCtrl::ExisteBeneficiario(const QString &strBeneficiario)
{
    return CBeneficiariosDB().blnExisteBeneficiario(strBeneficiario);
}

long CBeneficiariosCtrl::UpdateBeneficiario(const Coleccion &colbeneficiario)
{
    // The data writer is called in window mode (false): an existing beneficiary has every column
    // rewritten, and a blank province becomes NULL. Its result is dropped.
    CBeneficiariosDB().UpdateBeneficiario(colbeneficiario, false);
    return 0;
}

bool CBeneficiariosCtrl::blnTieneOrdenesBen(const QString &strBeneficiario)
{
    return CBeneficiariosDB().blnTieneOrdenesBen(strBeneficiario);
}

bool CBeneficiariosCtrl::DeleteBeneficiario(const QString &strBeneficiario)
{
    // The data class answers 1 once the statement has run, so this is true unless the delete
    // raises.
    return CBeneficiariosDB().DeleteBeneficiario(strBeneficiario) != 0;
}

bool CBeneficiariosCtrl::DeleteLogOrdenBenef(const QString &strBeneficiario)
{
    // The key is turned into the identifier first, so an unknown key passes "0" to the log delete.
    return CLogDb().DeleteLogOrdenBenef(CBeneficiariosDB().ObtieneIdBeneficiario(strBeneficiario));
}

bool CBeneficiariosCtrl::blnExisteCuenta(const QString &strCuenta) { return CBeneficiariosDB().blnExisteCuenta(strCuenta); }

bool CBeneficiariosCtrl::blnExisteCuentaBeneficiario(const QString &strCuenta, const QString &stridBeneficiario)
{
    return CBeneficiariosDB().blnExisteCuentaBeneficiario(strCuenta, stridBeneficiario);
}

qint64 CBeneficiariosCtrl::GetIdCuenta(const QString &strBeneficiario, const QString &strCuenta)
{
    return CBeneficiariosDB().ObtieneIdCuenta(strBeneficiario, strCuenta);
}

void CBeneficiariosCtrl::UpdateCuenta(const Coleccion &colCuenta) { CBeneficiariosDB().UpdateCuenta(colCuenta); }

bool CBeneficiariosCtrl::blnTieneOrdenesCuenta(const QString &strCuenta)
{
    return CBeneficiariosDB().blnTieneOrdenesCuenta(strCuenta);
}

bool CBeneficiariosCtrl::DeleteCuenta(const QString &strCuenta) { return CBeneficiariosDB().DeleteCuenta(strCuenta) != 0; }

bool CBeneficiariosCtrl::DeleteLogOrdenesCuenta(const QString &strCuenta)
{
    return CBeneficiariosDB().DeleteLogOrdenesCuenta(strCuenta) != 0;
}

bool CBeneficiariosCtrl::DeleteOrdenesCuenta(const QString &strCuenta)
{
    return CBeneficiariosDB().DeleteOrdenesCuenta(strCuenta) != 0;
}

QString CBeneficiariosCtrl::strGetIdBeneficiario(const QString &strCifBeneficiario)
{
    return CBeneficiariosDB().ObtieneIdBeneficiario(strCifBeneficiario);
}

bool CBeneficiariosCtrl::blnDeleteCuentas(const QString &strBeneficiario)
{
    CBeneficiariosDB db;
    // The key is turned into the identifier first, so an unknown key deletes by IdBeneficiario 0.
    return db.blnDeleteCuentas(db.ObtieneIdBeneficiario(strBeneficiario));
}

bool CBeneficiariosCtrl::blnDeleteOrdenes(const QString &strBeneficiario)
{
    CBeneficiariosDB db;
    return db.blnDeleteOrdenes(db.ObtieneIdBeneficiario(strBeneficiario));
}

bool CBeneficiariosCtrl::blnExisteOficinaQX(const QString &strClaveOficina)
{
    return COficinasQXDB().blnExisteOficinaQX(strClaveOficina);
}

QString CBeneficiariosCtrl::GetPaisBeneficiario(const QString &stridBeneficiario)
{
    return CBeneficiariosDB().ObtienePaisBeneficiario(stridBeneficiario);
}

// ---------------------------------------------------------------- rules

bool CBeneficiariosCtrl::blnPaisUE(const QString &strCodPais)
{
    // Only the first row of the lookup is read, and an unknown code counts as not EU.
    const QList<Coleccion> filas = CPaisesDb().GetPais(strCodPais);
    if (filas.isEmpty())
        return false;
    const QVariant ue = filas.first().Item(QStringLiteral("UE"));
    // A non-zero UE value means EU; Null or 0 means no.
    return !EsNulo(ue) && ue.toLongLong() != 0;
}

qint16 CBeneficiariosCtrl::ObtenerTipoCuenta(const QString &strCodPaisCta, bool *blnFallo)
{
    if (blnFallo)
        *blnFallo = false;
    try {
        // Untrimmed on purpose: the callers pass trimmed codes, and the lookups below trim.
        if (strCodPaisCta.toUpper() == QLatin1String("ES"))
            return TipoCuenta::Nacional;
        // The order of the checks matters: "ES" (in any letter case) is national before the EU
        // flag is looked at, so it never comes out as UE.
        if (blnPaisUE(strCodPaisCta))
            return TipoCuenta::UE;
        CPaisesDb paises;
        // Without a countries table every foreign country is "other".
        if (paises.lngCount_Paises() <= 0)
            return TipoCuenta::NoUE;
        // With a non-empty table, a code that is not listed is Ninguna, and blnCuentaBuscada
        // always refuses that type. For example, "XX" is Ninguna when Paises holds only ES and FR.
        return paises.blnExistePais(strCodPaisCta) ? TipoCuenta::NoUE : TipoCuenta::Ninguna;
    } catch (const ErrorApp &e) {
        MostrarFallo(e);
        if (blnFallo)
            *blnFallo = true;
        // A failure also answers Ninguna, so only blnFallo tells it apart from an unlisted
        // country.
        return TipoCuenta::Ninguna;
    }
}

bool CBeneficiariosCtrl::blnCuentaBuscada(qint16 intTipo, bool blnNacionales, bool blnTodas)
{
    if (intTipo == TipoCuenta::Ninguna)
        return false;
    if (blnTodas)
        return true;
    // Worked case: type UE with blnNacionales false and blnTodas false is wanted; with
    // blnNacionales true it is not. Nacional is wanted only by blnNacionales or blnTodas.
    return blnNacionales ? intTipo == TipoCuenta::Nacional : intTipo != TipoCuenta::Nacional;
}

long CBeneficiariosCtrl::lngTieneCuentas(const QString &strBeneficiario, bool blnNacionales, bool blnTodas,
                                         bool blnDesdeMtoOrdenes)
{
    CBeneficiariosDB db;
    // The beneficiary's key is turned into the identifier, and its accounts come back ordered by
    // IdCuenta.
    const auto cuentas = db.rsGetCuentasBeneficiario(db.ObtieneIdBeneficiario(strBeneficiario));
    long n = 0;
    bool escrita = false;
    if (!cuentas)
        return 0;
    for (const Coleccion &c : *cuentas) {
        // A missing country counts as "other"; an empty one goes through the rule.
        const QVariant pais = c.Item(QStringLiteral("PaisCuentaBeneficiario"));
        const qint16 tipo = EsNulo(pais) ? TipoCuenta::NoUE : ObtenerTipoCuenta(pais.toString());
        if (blnCuentaBuscada(tipo, blnNacionales, blnTodas))
            ++n;
        // The order entry window fills the one account of the wanted kind from its
        // lblCuenta: it receives the first such account, once, while it is shown.
        if (blnDesdeMtoOrdenes && n == 1 && !escrita) {
            QWidget *ordenes = Ventanas::Buscar("FrmMantenimientoOrdenes");
            // Nothing is written when the window is closed or hidden, and the count does not
            // depend on the window.
            if (ordenes && ordenes->isVisible()) {
                Controles(ordenes).FijarTexto(QStringLiteral("lblCuenta"),
                                              Texto(c.Item(QStringLiteral("CodCuentaBeneficiario"))));
                escrita = true;
            }
        }
    }
    // Worked case: a beneficiary has accounts in ES, FR (flagged EU) and US (listed without the
    // flag). With blnNacionales false and blnTodas false, FR and US count and the answer is 2.
    // With blnNacionales true the answer is 1; with blnTodas it is 3.
    return n;
}

bool CBeneficiariosCtrl::blnTieneCheques(const QString &strBeneficiario, bool *blnFallo)
{
    // The key is turned into the identifier inside the guarded check, so a lookup error is also
    // shown in the box and answered as false.
    return Comprobar(blnFallo, [&] {
        CBeneficiariosDB db;
        return NumReg(db.rsGetChequesPagaresBeneficiario(db.ObtieneIdBeneficiario(strBeneficiario))) > 0;
    });
}

bool CBeneficiariosCtrl::blnTieneChequesTransEsp(const QString &strBeneficiario, bool *blnFallo)
{
    return Comprobar(blnFallo, [&] {
        CBeneficiariosDB db;
        // Same as blnTieneCheques, but the data query counts orders of the other two product
        // types.
        return NumReg(db.rsGetChequesTransEspBeneficiario(db.ObtieneIdBeneficiario(strBeneficiario))) > 0;
    });
}

bool CBeneficiariosCtrl::blnTieneCtasConOADaNo(const QString &strBeneficiario, const QString &strCuenta,
                                               bool *blnFallo)
{
    return Comprobar(blnFallo, [&] {
        CBeneficiariosDB db;
        const QString id = db.ObtieneIdBeneficiario(strBeneficiario);
        // The account being edited does not count against itself.
        if (strCuenta.isEmpty())
            return NumReg(db.rsGetCtasOADaNoBeneficiario(id)) > 0;
        // The account text is turned into the IdCuenta it has for this beneficiary. A text that is
        // not stored gives IdCuenta 0, which is then the one excluded.
        const QString idCuenta = QString::number(db.ObtieneIdCuenta(id, strCuenta));
        return NumReg(db.rsGetCtasOADaNoBeneficiario(id, idCuenta)) > 0;
    });
}

// ---------------------------------------------------------------- fillers and names

void CBeneficiariosCtrl::GetBeneficiarios(vaSpread *Lista, bool blnCifNif)
{
    const QList<Coleccion> filas = CBeneficiariosDB().rsGetBeneficiariosLista();
    // The rows are read before the grid is emptied, so a failing query leaves the old rows in
    // place; a successful one replaces them all.
    Lista->SetMaxRows(0);
    for (const Coleccion &b : filas) {
        QString cif = Texto(b.Item(QStringLiteral("CifBeneficiario")));
        // With blnCifNif, only rows whose code passes the CIF check or the NIF check are shown.
        // The others are skipped.
        if (blnCifNif && !Globals::blnValidarCIF(cif) && !Globals::blnValidarNIF(cif))
            continue;
        const int r = Lista->AgregarFila();
        // All four cells go on the row that AgregarFila returned. Column 4 holds the
        // IdBeneficiario, and columns 1 to 3 hold the visible data.
        Lista->SetText(4, r, Texto(b.Item(QStringLiteral("codbeneficiario"))));
        Lista->SetText(1, r, Texto(b.Item(QStringLiteral("CifBeneficiario"))));
        Lista->SetText(2, r, Texto(b.Item(QStringLiteral("strnombre"))));
        Lista->SetText(3, r, Texto(b.Item(QStringLiteral("strPlaza"))));
    }
}

void CBeneficiariosCtrl::GetDatosBeneficiarioElegido(QWidget *frm)
{
    const Controles f(frm);
    // lblCodBen only decides whether to fill at all; the lookup itself uses the code in
    // lblCifBenef.
    if (NumeroLocale::RecortarEspacios(f.Texto(QStringLiteral("lblCodBen"))).isEmpty())
        return;
    // An empty lblCifBenef makes the data class return no result without querying, so nothing is
    // written.
    const auto filas =
        CBeneficiariosDB().rsGetBeneficiarios(Coleccion{{QStringLiteral("CifBeneficiario"),
                                                         f.Texto(QStringLiteral("lblCifBenef"))}});
    // A key that is not stored leaves what the boxes show (a new beneficiary being typed).
    if (!filas || filas->isEmpty())
        return;
    // When a code is repeated, only the first row by IdBeneficiario is shown.
    const Coleccion &b = filas->first();
    // Each write raises the box's change handling in the window before the next one, so
    // the order is part of the contract: the province written here replaces what the
    // window looks up from the postal code.
    f.FijarTexto(QStringLiteral("txtCodBen"), Texto(b.Item(QStringLiteral("CifBeneficiario"))));
    f.FijarTexto(QStringLiteral("txtNombre"), Texto(b.Item(QStringLiteral("strnombre"))));
    f.FijarTexto(QStringLiteral("txtPlaza"), Texto(b.Item(QStringLiteral("strPlaza"))));
    f.FijarTexto(QStringLiteral("txtCP"), Texto(b.Item(QStringLiteral("CP"))));
    const QVariant provincia = b.Item(QStringLiteral("Provincia"));
    // A blank province writes an empty box rather than its blanks. This write comes after txtCP on
    // purpose.
    f.FijarTexto(QStringLiteral("txtProvincia"), EnBlanco(provincia) ? QString() : provincia.toString());
    f.FijarTexto(QStringLiteral("txtLocalidad"), Texto(b.Item(QStringLiteral("strLocalidad"))));
    // The phone number is written with its blanks removed.
    f.FijarTexto(QStringLiteral("txtTelefono"), NumeroLocale::RecortarEspacios(Texto(b.Item(QStringLiteral("Tlf")))));
    f.FijarTexto(QStringLiteral("txtEmail"), Texto(b.Item(QStringLiteral("strEmail"))));
    f.FijarTexto(QStringLiteral("txtIdentificacion"), Texto(b.Item(QStringLiteral("strIdentificacion"))));
    f.FijarTexto(QStringLiteral("txtCodPaisBenef"), Texto(b.Item(QStringLiteral("strPais"))));
}

QString CBeneficiariosCtrl::strGetProvincia(const QString &strCodProvincia)
{
    return CBeneficiariosDB().strGetProvincia(strCodProvincia);
}

void CBeneficiariosCtrl::GetCuentasBeneficiario(vaSpread *Lista, const QString &strCodBeneficiario, bool blnNacionales,
                                                bool blnTodas)
{
    const auto cuentas = CBeneficiariosDB().rsGetCuentasBeneficiario(strCodBeneficiario);
    // The grid is cleared only after the data class has returned a result.
    if (!cuentas)
        return;
    Lista->SetMaxRows(0);
    for (const Coleccion &c : *cuentas) {
        // Here a blank country counts as "other", unlike in lngTieneCuentas.
        const QVariant pais = c.Item(QStringLiteral("PaisCuentaBeneficiario"));
        const qint16 tipo = EnBlanco(pais) ? TipoCuenta::NoUE : ObtenerTipoCuenta(pais.toString());
        if (!blnCuentaBuscada(tipo, blnNacionales, blnTodas))
            continue;
        const int r = Lista->AgregarFila();
        Lista->SetText(2, r, Texto(c.Item(QStringLiteral("CodCuentaBeneficiario"))));
        // Column 1 shows the account text through FormatoIBAN, and column 2 keeps its IdCuenta.
        Lista->SetText(1, r, Texto(Globals::FormatoIBAN(c.Item(QStringLiteral("CuentaBeneficiario")))));
    }
}

void CBeneficiariosCtrl::GetDatosCuentaElegida(QWidget *frm)
{
    const Controles f(frm);
    const QString idCuenta = f.Texto(QStringLiteral("lblCuenta"));
    // A blank lblCuenta, or an IdCuenta that is not stored, writes nothing at all.
    if (NumeroLocale::RecortarEspacios(idCuenta).isEmpty())
        return;
    const QList<Coleccion> filas = CBeneficiariosDB().rsGetDatosCuenta(Coleccion{{QStringLiteral("Cuenta"), idCuenta}});
    if (filas.isEmpty())
        return;
    const Coleccion &c = filas.first();
    const QVariant pais = c.Item(QStringLiteral("PaisCuentaBeneficiario"));
    const QVariant cuenta = c.Item(QStringLiteral("CuentaBeneficiario"));
    const QString swift = Texto(c.Item(QStringLiteral("DirSwift")));
    // The same blank-as-other rule as GetCuentasBeneficiario, so the boxes filled here match the
    // kind the grid listed.
    const qint16 tipo = EnBlanco(pais) ? TipoCuenta::NoUE : ObtenerTipoCuenta(pais.toString());

    switch (tipo) {
    case TipoCuenta::Nacional: {
        if (EsNulo(cuenta)) {
            // A national account without account text clears the four national boxes but leaves
            // txtCodPais as it was.
            for (const char *caja : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta"})
                f.FijarTexto(QString::fromLatin1(caja), QString());
        } else {
            const QString s = cuenta.toString();
            // The stored text is the IBAN form: its head is not shown, the window computes
            // its own. Too short a text cannot be split, and nothing is written then.
            if (s.size() < 4)
                throw ErrorApp(5, QStringLiteral("Argumento o llamada a procedimiento no válida."),
                               QStringLiteral("CBeneficiariosCtrl.GetDatosCuentaElegida"));
            // Worked split: after the 4-character head, a rest of "21000418450200051332" gives
            // entity 2100, office 0418, DC 45 and account 0200051332. A short rest gives empty or
            // partial boxes.
            const QString r = s.mid(4);
            f.FijarTexto(QStringLiteral("txtCodPais"), pais.toString());
            f.FijarTexto(QStringLiteral("txtEntidad"), r.left(4));
            f.FijarTexto(QStringLiteral("txtOficina"), r.mid(4, 4));
            const QString dc = r.mid(8, 2);
            f.FijarTexto(QStringLiteral("txtCuenta"), r.mid(10));
            f.FijarTexto(QStringLiteral("txtDC"), dc);
        }
        f.FijarTexto(QStringLiteral("txtDirSwift"), swift);
        const QString abono = Texto(c.Item(QStringLiteral("AbonoDirecto")));
        // Code "1" checks optSi and "2" checks optNo. Any other value leaves both options as they
        // were.
        if (abono == QLatin1String("1"))
            f.Marcar(QStringLiteral("optSi"), true);
        else if (abono == QLatin1String("2"))
            f.Marcar(QStringLiteral("optNo"), true);
        // The country of a national account that has orders stays as it is, in the
        // beneficiary window only.
        if (frm->objectName().toUpper() == QLatin1String("FRMMTOBENEFICIARIOS")) {
            // The IdCuenta is looked up again from lblCodBen and the account text. It is 0 when
            // that pair is not stored, and the order check then runs for IdCuenta "0".
            const qint64 id = GetIdCuenta(f.Texto(QStringLiteral("lblCodBen")), Texto(cuenta));
            if (blnTieneOrdenesCuenta(QString::number(id))) {
                // These controls are only disabled here; nothing in this method enables them
                // again.
                f.Control(QStringLiteral("txtCodPais"))->setEnabled(false);
                f.Control(QStringLiteral("cmdSelPais"))->setEnabled(false);
            }
        }
        break;
    }
    case TipoCuenta::UE:
    case TipoCuenta::NoUE:
        // UE and non-UE accounts show their whole account text in txtDescCuenta, without any
        // split.
        if (EsNulo(cuenta)) {
            f.FijarTexto(QStringLiteral("txtDescCuenta"), QString());
        } else {
            // The country is written only together with an account text.
            f.FijarTexto(QStringLiteral("txtCodPais"), Texto(pais));
            f.FijarTexto(QStringLiteral("txtDescCuenta"), cuenta.toString());
        }
        f.FijarTexto(QStringLiteral("txtDirSwift"), swift);
        // Only the non-EU case relabels lblEntidad; an EU account leaves the label as it was.
        if (tipo == TipoCuenta::NoUE)
            f.FijarTexto(QStringLiteral("lblEntidad"), QStringLiteral("Cuenta"));
        break;
    default:
        break; // a country no longer listed: nothing to show
    }
}

QString CBeneficiariosCtrl::strGetDescPais(const QString &strCodPais)
{
    const QList<Coleccion> filas = CPaisesDb().GetPais(strCodPais);
    // Only the first row is read, and the text comes from its DescPais column.
    return filas.isEmpty() ? QString() : Texto(filas.first().Item(QStringLiteral("DescPais")));
}
