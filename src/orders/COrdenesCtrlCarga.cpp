// Loading a stored order into the open order entry window.
#include "orders/COrdenesCtrl.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "beneficiaries/CBeneficiariosDB.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Importe.h"
#include "core/NumeroLocale.h"
#include "core/ValoresSQL.h"
#include "core/Ventanas.h"
#include "orders/COrdenesDB.h"
#include "orders/FechasOrden.h"

#include <QDateTimeEdit>

namespace {

// A stored value as the window shows it: trimmed, Null as the empty text.
QString Valor(const QVariant &v)
{
    // The Null test comes before any conversion, so a stored Null always shows as the empty text
    // and never as its string form; any other value is trimmed by NumeroLocale::RecortarEspacios.
    return ValoresSQL::EsNulo(v) ? QString() : NumeroLocale::RecortarEspacios(v.toString());
}

// The screens that carry a beneficiary account.
bool EsTransferencia(int pantalla) { return pantalla == 1 || pantalla == 4 || pantalla == 6; }

// The statistical code with a dot after its 2nd and 4th characters: 123456 is 12.34.56.
QString CodigoConPuntos(const QString &codigo)
{
    // A dot follows the characters at positions 1 and 3, whatever the length: "12" gives "12.",
    // "1234" gives "12.34.", and an empty code gives an empty text. ContruirColOrden removes the
    // dots again on saving.
    QString r;
    for (qsizetype i = 0; i < codigo.size(); ++i) {
        r += codigo[i];
        if (i == 1 || i == 3)
            r += u'.';
    }
    return r;
}

QDate FechaVentana(const QString &guardada)
{
    // An order without a date still gives the date picker a valid date, 1 January 1990.
    if (guardada.isEmpty())
        return QDate(1990, 1, 1);
    const QDate d = FechasOrden::DeTexto(guardada);
    // This runs in the reading phase, so a stored date that FechasOrden::DeTexto cannot read
    // raises error 13 before any control has been written.
    if (!d.isValid())
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos"));
    return d;
}

// The beneficiary of the working record's "CodBeneficiario": its key and nine values.
void LeerBeneficiario(Coleccion &r, CBeneficiariosDB &db)
{
    // Each pair holds the working record's key first and the beneficiary row's column second.
    static const std::pair<const char *, const char *> campos[] = {
        {"NombreBeneficiario", "strnombre"},      {"PlazaBeneficiario", "strPlaza"},
        {"CPBeneficiario", "CP"},                 {"ProvinciaBeneficiario", "Provincia"},
        {"LocalidadBeneficiario", "strLocalidad"}, {"TelefonoBeneficiario", "Tlf"},
        {"EMailBeneficiario", "strEmail"},        {"IdentificacionBeneficiario", "strIdentificacion"},
        {"PaisBeneficiario", "strPais"}};
    const QString codigo = r.Texto(QStringLiteral("CodBeneficiario"));
    // Without a code, the key and the nine values are still added, as empty texts, so that every
    // later read of the record finds them.
    if (codigo.isEmpty()) {
        // An order without beneficiary shows empty boxes.
        r.Add(QStringLiteral("CifBeneficiario"), QString());
        for (const auto &[clave, columna] : campos)
            r.Add(QString::fromLatin1(clave), QString());
        return;
    }
    // The key comes from the first row of rsGetCifBeneficiario. It is added to r before
    // rsGetBeneficiarios reads r, so this order of steps must stay.
    const QList<Coleccion> cif = db.rsGetCifBeneficiario(codigo);
    const QString clave = cif.isEmpty() ? QString() : Valor(cif.first().Item(QStringLiteral("CifBeneficiario")));
    r.Add(QStringLiteral("CifBeneficiario"), clave);
    const auto filas = db.rsGetBeneficiarios(r);
    // Error 3021 is raised either when no key was found or when no beneficiary row came back.
    if (clave.isEmpty() || !filas || filas->isEmpty())
        throw ErrorApp(3021, QStringLiteral("La orden no tiene un beneficiario válido."));
    for (const auto &[claveRegistro, columna] : campos)
        r.Add(QString::fromLatin1(claveRegistro), Valor(filas->first().Item(QString::fromLatin1(columna))));
}

} // namespace

// The work runs in two phases. First every stored value goes into the working record r, and every
// lookup and conversion that can fail runs there. Only then are the controls written. Any error is
// raised under the source name given to ConOrigen.
bool COrdenesCtrl::GetOrden(qint64 lngIdOrden)
{
    return ConOrigen("COrdenesCtrl.GetOrden", [&] {
        // The window is looked up by its registry name, so it must be open. Both screen numbers
        // are read from its members.
        const Controles c(Ventanas::Buscar("FrmMantenimientoOrdenes"));
        const int pantalla = c.Miembro("mintPantalla").toInt();
        const int tipo = c.Miembro("mintTipoPantalla").toInt();

        const QList<Coleccion> ordenes = COrdenesDB().GetOrden(lngIdOrden);
        // With no stored order, the method returns before r is built, so nothing is looked up or
        // written.
        if (ordenes.isEmpty())
            return false;
        const Coleccion &o = ordenes.first();
        CBeneficiariosDB beneficiarios;

        // ---- Everything is read before the first control is written.
        Coleccion r;
        // The amount is kept as a QVariant so that a Null amount can later give an empty box
        // instead of 0.
        const QVariant importe = o.Item(QStringLiteral("importe"));
        r.Add(QStringLiteral("Referencia12Orden"), Valor(o.Item(QStringLiteral("Referencia12"))));
        r.Add(QStringLiteral("Referencia16Orden"), Valor(o.Item(QStringLiteral("Referencia16"))));
        r.Add(QStringLiteral("FechaOrden"), Valor(o.Item(QStringLiteral("FechaTalon"))));
        r.Add(QStringLiteral("FechaVtoOrden"), Valor(o.Item(QStringLiteral("FechaVto"))));
        r.Add(QStringLiteral("ObservacionesOrden"), Valor(o.Item(QStringLiteral("observaciones"))));
        const bool especial = pantalla == 6 || pantalla == 7;
        // The charges key is added only for screens other than 2 and 3, and it is read under the
        // same condition further down.
        const bool conGastos = pantalla != 2 && pantalla != 3;
        if (conGastos)
            r.Add(QStringLiteral("GastosOrden"), Valor(o.Item(QStringLiteral("gastos"))));
        const std::pair<const char *, const char *> indicadores[] = {{"IndicadorEstadoOrden", "IndEstado"},
                                                                     {"CodigoEstadisticoOrden", "CodEstadistico"},
                                                                     {"PaisIndicadorEstadoOrden", "PaisIndEstado"},
                                                                     {"ConceptoIndicadorEstadoOrden", "ConceptoPagoExterior"}};
        // On screens other than 6 and 7 the four indicator keys are added as empty texts, so the
        // boxes written later get empty texts.
        for (const auto &[clave, columna] : indicadores)
            r.Add(QString::fromLatin1(clave), especial ? Valor(o.Item(QString::fromLatin1(columna))) : QString());

        QList<Coleccion> cuenta;
        if (EsTransferencia(pantalla)) {
            const QString idCuenta = Valor(o.Item(QStringLiteral("IdCuenta")));
            // An order without an account looks up account "0". The key must be in r before
            // rsGetDatosCuenta reads r.
            r.Add(QStringLiteral("Cuenta"), idCuenta.isEmpty() ? QStringLiteral("0") : idCuenta);
            cuenta = beneficiarios.rsGetDatosCuenta(r);
        }
        // A transfer shows the beneficiary of its account, whatever the order holds.
        r.Add(QStringLiteral("CodBeneficiario"), cuenta.isEmpty() ? Valor(o.Item(QStringLiteral("CodBeneficiario")))
                                                                   : Valor(cuenta.first().Item(QStringLiteral("CodBeneficiario"))));
        // This may raise 3021, and it still runs in the reading phase, before any write.
        LeerBeneficiario(r, beneficiarios);
        const std::pair<const char *, const char *> datosCuenta[] = {{"PaisCuenta", "PaisCuentaBeneficiario"},
                                                                     {"NumeroCuenta", "CuentaBeneficiario"},
                                                                     {"DirSwiftCuenta", "DirSwift"},
                                                                     {"AbonoDirectoCuenta", "AbonoDirecto"}};
        // Without an account row (screens without an account, or no row found), the four account
        // keys are empty.
        for (const auto &[clave, columna] : datosCuenta)
            r.Add(QString::fromLatin1(clave),
                  cuenta.isEmpty() ? QString() : Valor(cuenta.first().Item(QString::fromLatin1(columna))));
        // Both dates are converted now so that a bad date stops the load before the first write.
        const QDate fechaPago = FechaVentana(r.Texto(QStringLiteral("FechaOrden")));
        const QDate fechaVto = FechaVentana(r.Texto(QStringLiteral("FechaVtoOrden")));

        // ---- The writes, in the window's order; each runs the window's reaction to it.
        const auto fijar = [&](const char *control, const QString &texto) {
            c.FijarTexto(QString::fromLatin1(control), texto);
        };
        const auto de = [&](const char *clave) { return r.Texto(QString::fromLatin1(clave)); };
        const QString clave = de("CifBeneficiario");
        fijar("txtCodBen", clave);
        // With an empty key the label gets "0". Otherwise it gets the beneficiary id looked up by
        // that key.
        fijar("lblCodBen", clave.isEmpty() ? QStringLiteral("0") : beneficiarios.ObtieneIdBeneficiario(clave));
        const std::pair<const char *, const char *> cajas[] = {
            {"txtNombre", "NombreBeneficiario"},     {"txtPlaza", "PlazaBeneficiario"},
            {"txtCP", "CPBeneficiario"},             {"txtProvincia", "ProvinciaBeneficiario"},
            {"txtLocalidad", "LocalidadBeneficiario"}, {"txtTelefono", "TelefonoBeneficiario"},
            {"txtEmail", "EMailBeneficiario"},       {"txtIdentificacion", "IdentificacionBeneficiario"},
            {"txtCodPaisBenef", "PaisBeneficiario"}, {"txtCodPais", "PaisCuenta"}};
        // The pairs are written in this order, so the account country in txtCodPais comes last;
        // the account section depends on its reaction.
        for (const auto &[control, claveRegistro] : cajas)
            fijar(control, de(claveRegistro));

        if (EsTransferencia(pantalla)) {
            // The country's reaction has laid the section out; the account goes in after it.
            const QString pais = c.Texto(QStringLiteral("txtCodPais")).trimmed();
            // An empty country means a national account on screen 1 and a non-EU account on
            // screens 4 and 6. Otherwise the first two characters of the country choose the type.
            const qint16 tipoCuenta = pais.isEmpty() ? (pantalla == 1 ? TipoCuenta::Nacional : TipoCuenta::NoUE)
                                                     : CBeneficiariosCtrl().ObtenerTipoCuenta(pais.left(2));
            const QString numero = de("NumeroCuenta");
            if (tipoCuenta == TipoCuenta::Nacional) {
                if (!numero.isEmpty()) {
                    if (pantalla == 6) {
                        fijar("lblTipoCuenta", QStringLiteral("NACIONAL"));
                        fijar("txtCodPais", de("PaisCuenta"));
                    }
                    // The stored IBAN form: its head is not shown, the window derives it.
                    fijar("txtEntidad", numero.mid(4, 4));
                    fijar("txtOficina", numero.mid(8, 4));
                    fijar("txtCuenta", numero.mid(14));
                    fijar("txtDC", numero.mid(12, 2));
                } else {
                    // An empty number clears the four boxes. On screen 6 it also clears the
                    // country.
                    if (pantalla == 6)
                        fijar("txtCodPais", QString());
                    for (const char *n : {"txtEntidad", "txtOficina", "txtDC", "txtCuenta"})
                        fijar(n, QString());
                }
                fijar("txtDirSwift", de("DirSwiftCuenta"));
                // Only "1" and "2" mark an option. Any other stored value leaves both options as
                // the window had them.
                if (de("AbonoDirectoCuenta") == QLatin1String("1"))
                    c.Marcar(QStringLiteral("optSi"), true);
                else if (de("AbonoDirectoCuenta") == QLatin1String("2"))
                    c.Marcar(QStringLiteral("optNo"), true);
            } else if (tipoCuenta == TipoCuenta::UE || tipoCuenta == TipoCuenta::NoUE) {
                // The type label is set only when there is a number, while txtDescCuenta always
                // takes the whole stored text. Account types other than these three write no
                // account field.
                if (!numero.isEmpty())
                    fijar("lblTipoCuenta", tipoCuenta == TipoCuenta::UE ? QStringLiteral("UE") : QStringLiteral("NOUE"));
                fijar("txtDescCuenta", numero);
                fijar("txtDirSwift", de("DirSwiftCuenta"));
            }
        }

        c.Como<QDateTimeEdit>(QStringLiteral("dtpFechaPago"))->setDate(fechaPago);
        c.Como<QDateTimeEdit>(QStringLiteral("dtpFechaVtoFactura"))->setDate(fechaVto);
        // The stored amount is in cents, and Importe::ATexto shows it in the user's format. A Null
        // amount leaves the box empty.
        fijar("txtImporte", ValoresSQL::EsNulo(importe) ? QString() : Importe::ATexto(importe.toLongLong()));
        fijar("txtReferencia12", de("Referencia12Orden"));
        fijar("txtReferencia16", de("Referencia16Orden"));

        if (conGastos) {
            const QString gastos = de("GastosOrden");
            if (gastos == QLatin1String("2")) {
                c.Marcar(QStringLiteral("optBeneficiario"), true);
            } else if (gastos == QLatin1String("3")) {
                c.Marcar(QStringLiteral("optComxOrdeBene"), true);
            } else {
                // "1", and any other value, the empty one included: the ordering party pays.
                c.Marcar(QStringLiteral("optOrdenante"), true);
                // Only for a value other than "1" are the other two options cleared as well. With
                // "1", only optOrdenante is marked.
                if (gastos != QLatin1String("1")) {
                    c.Marcar(QStringLiteral("optBeneficiario"), false);
                    c.Marcar(QStringLiteral("optComxOrdeBene"), false);
                }
            }
        }

        // This tests mintTipoPantalla, but the indicator values were read only on screens 6 and 7.
        // On a type-7 window on any other screen, the three boxes are written empty.
        if (pantalla == 6 || tipo == 7) {
            if (de("IndicadorEstadoOrden") == QLatin1String("01"))
                c.Marcar(QStringLiteral("optMercancias"), true);
            else if (de("IndicadorEstadoOrden") == QLatin1String("02"))
                c.Marcar(QStringLiteral("optNoMercancias"), true);
            fijar("txtCodEstadistico", CodigoConPuntos(de("CodigoEstadisticoOrden")));
            fijar("txtPaisIE", de("PaisIndicadorEstadoOrden"));
            fijar("txtConceptoIE", de("ConceptoIndicadorEstadoOrden"));
        }
        fijar("txtObservaciones", de("ObservacionesOrden"));
        return false;
    });
}
