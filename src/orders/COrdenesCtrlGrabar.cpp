// Saving the order entry window: the records built from its controls, and the save of
// beneficiary, account and order.
#include "orders/COrdenesCtrl.h"

#include "beneficiaries/CBeneficiariosDB.h"
#include "core/Controles.h"
#include "core/ErrorApp.h"
#include "core/Importe.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "orders/COrdenesDB.h"
#include "orders/FechasOrden.h"
#include "platform/Dialogos.h"

#include <QDateTimeEdit>
#include <QLocale>

namespace {

// The screen number is read from the window's mintPantalla member.
int Pantalla(const Controles &c) { return c.Miembro("mintPantalla").toInt(); }

QString Recortado(const Controles &c, const char *nombre) { return c.Texto(QString::fromLatin1(nombre)).trimmed(); }

QDate Fecha(const Controles &c, const char *nombre)
{
    // The named control must be a QDateTimeEdit.
    return c.Como<QDateTimeEdit>(QString::fromLatin1(nombre))->date();
}

// The amount box shows the user's format with grouping (1.234,56); the record carries
// "." as decimal point and no grouping. A box that does not read as a number gives 0.
QString ImporteRegistro(const Controles &c)
{
    qint64 centimos = 0;
    // The box is read with the decimal point of the user's locale. With a comma locale, "1.234,56"
    // gives 123456 cents, which Importe::ASQL then writes in "." form.
    Importe::DeTexto(c.Texto(QStringLiteral("txtImporte")), QLocale().decimalPoint(), centimos);
    return Importe::ASQL(centimos);
}

// The national account as stored: the IBAN head the window computed, then the four boxes.
QString CuentaNacional(const Controles &c)
{
    // The parts are joined with no separators, in the order IBAN head, entity, office, check
    // digits, account. GetOrden splits a stored number along the same offsets.
    QString t;
    for (const char *n : {"lblIBAN", "txtEntidad", "txtOficina", "txtDC", "txtCuenta"})
        t += c.Texto(QString::fromLatin1(n));
    return t;
}

} // namespace

// The record has ten keys, each trimmed. Its key CifBeneficiario is taken from txtCodBen, the box
// by which GrabarOrden then looks up the beneficiary id.
Coleccion COrdenesCtrl::ConstruirColBeneficiario(QWidget *frm)
{
    return ConOrigen("COrdenesCtrl.ConstruirColBeneficiario", [&] {
        const Controles c(frm);
        Coleccion r;
        const std::pair<const char *, const char *> campos[] = {
            {"CifBeneficiario", "txtCodBen"}, {"Nombre", "txtNombre"},       {"Plaza", "txtPlaza"},
            {"CP", "txtCP"},                  {"Provincia", "txtProvincia"}, {"Localidad", "txtLocalidad"},
            {"Telefono", "txtTelefono"},      {"Email", "txtEmail"},         {"Identificacion", "txtIdentificacion"},
            {"Pais", "txtCodPaisBenef"}};
        for (const auto &[clave, control] : campos)
            r.Add(QString::fromLatin1(clave), Recortado(c, control));
        return r;
    });
}

Coleccion COrdenesCtrl::ConstruirColCuenta(QWidget *frm)
{
    return ConOrigen("COrdenesCtrl.ConstruirColCuenta", [&] {
        const Controles c(frm);
        const int pantalla = Pantalla(c);
        QString cuenta;
        // Screen 1 always stores the national form. Screens 4 and 6 use it only when the country
        // reads "ES" in any case (the text is not trimmed first); any other country stores
        // txtDescCuenta. All other screens store an empty account.
        if (pantalla == 1)
            cuenta = CuentaNacional(c);
        else if (pantalla == 4 || pantalla == 6)
            cuenta = c.Texto(QStringLiteral("txtCodPais")).toUpper() == QLatin1String("ES")
                         ? CuentaNacional(c)
                         : c.Texto(QStringLiteral("txtDescCuenta"));
        // The direct credit option is stored as "1" for yes, "2" for no, and empty when neither
        // option is marked.
        const QString abono = c.Marcado(QStringLiteral("optSi"))   ? QStringLiteral("1")
                              : c.Marcado(QStringLiteral("optNo")) ? QStringLiteral("2")
                                                                   : QStringLiteral("");
        // CodBeneficiario is read from lblCodBen, so GrabarOrden must set that label before it
        // builds this record.
        return Coleccion{{"CodBeneficiario", Recortado(c, "lblCodBen")},
                         {"Cuenta", cuenta},
                         {"DirSwift", Recortado(c, "txtDirSwift")},
                         {"AbonoDirecto", abono},
                         {"Pais", Recortado(c, "txtCodPais")}};
    });
}

Coleccion COrdenesCtrl::ContruirColOrden(QWidget *frm)
{
    return ConOrigen("COrdenesCtrl.ContruirColOrden", [&] {
        const Controles c(frm);
        const int pantalla = Pantalla(c);
        const bool cheque = pantalla == 2 || pantalla == 3;
        const bool especial = pantalla == 6 || pantalla == 7;
        const QString vacio = QStringLiteral("");

        Coleccion r;
        // The four ids are copied from the labels untrimmed. GrabarOrden has just written
        // lblCodBen and, on account screens, lblCuenta.
        r.Add(QStringLiteral("IdOrden"), c.Texto(QStringLiteral("lblCodOrden")));
        r.Add(QStringLiteral("IdRemesa"), c.Texto(QStringLiteral("LblRemesa")));
        r.Add(QStringLiteral("IdBeneficiario"), c.Texto(QStringLiteral("lblCodBen")));
        r.Add(QStringLiteral("IdCuenta"), c.Texto(QStringLiteral("lblCuenta")));
        r.Add(QStringLiteral("Referencia12"), Recortado(c, "txtReferencia12"));
        r.Add(QStringLiteral("Referencia16"), Recortado(c, "txtReferencia16"));
        // The payment date is stored only on screens 2 and 3, and the due date only on screen 3.
        // Every other screen stores empty texts.
        r.Add(QStringLiteral("FechaOrden"), cheque ? FechasOrden::ARegistro(Fecha(c, "dtpFechaPago")) : vacio);
        r.Add(QStringLiteral("FechaVto"), pantalla == 3 ? FechasOrden::ARegistro(Fecha(c, "dtpFechaVtoFactura")) : vacio);
        r.Add(QStringLiteral("Importe"), ImporteRegistro(c));
        // With no option of a group set the key is left out, and the store refuses the record.
        if (cheque)
            r.Add(QStringLiteral("Gastos"), vacio);
        else if (c.Marcado(QStringLiteral("optOrdenante")))
            r.Add(QStringLiteral("Gastos"), QStringLiteral("1"));
        else if (c.Marcado(QStringLiteral("optBeneficiario")))
            r.Add(QStringLiteral("Gastos"), QStringLiteral("2"));
        else if (c.Marcado(QStringLiteral("optComxOrdeBene")))
            r.Add(QStringLiteral("Gastos"), QStringLiteral("3"));
        // On screens 6 and 7 with neither option marked, the IndEstado key is left out of the
        // record.
        if (!especial)
            r.Add(QStringLiteral("IndEstado"), vacio);
        else if (c.Marcado(QStringLiteral("optMercancias")))
            r.Add(QStringLiteral("IndEstado"), QStringLiteral("01"));
        else if (c.Marcado(QStringLiteral("optNoMercancias")))
            r.Add(QStringLiteral("IndEstado"), QStringLiteral("02"));
        // The dots that GetOrden adds are removed, so "12.34.56" is stored as "123456".
        r.Add(QStringLiteral("CodEstadistico"),
              especial ? c.Texto(QStringLiteral("txtCodEstadistico")).remove(u'.').trimmed() : vacio);
        r.Add(QStringLiteral("PaisCodEstadistico"), especial ? Recortado(c, "txtPaisIE") : vacio);
        r.Add(QStringLiteral("ConceptoPagoExterior"), especial ? Recortado(c, "txtConceptoIE") : vacio);
        r.Add(QStringLiteral("Observaciones"), Recortado(c, "txtObservaciones"));
        // Every save stores the order as active, state 1, which the grid shows as picture 7.
        r.Add(QStringLiteral("Estado"), QStringLiteral("1"));
        return r;
    });
}

bool COrdenesCtrl::GrabarOrden(QWidget *frm)
{
    return ConOrigen("COrdenesCtrl.GrabarOrden", [&] {
        const Controles c(frm);
        const int pantalla = Pantalla(c);
        bool correcto = true;
        {
            // One transaction on every screen: a failed step leaves no beneficiary or
            // account behind without its order.
            Transaccion t(gConexion());
            CBeneficiariosDB beneficiarios;
            // The beneficiary is written first, and its id is then looked up by the trimmed key.
            // The account and order records both read that id from lblCodBen.
            beneficiarios.UpdateBeneficiario(ConstruirColBeneficiario(frm), false);
            c.FijarTexto(QStringLiteral("lblCodBen"), beneficiarios.ObtieneIdBeneficiario(Recortado(c, "txtCodBen")));

            // These are the same screens that GetOrden treats as carrying an account.
            if (pantalla == 1 || pantalla == 4 || pantalla == 6) {
                Coleccion cuenta = ConstruirColCuenta(frm);
                // The account is found by its beneficiary and its text, never by an id the
                // window held: a changed text becomes a new account.
                const auto buscarCuenta = [&] {
                    const qint64 id = beneficiarios.ObtieneIdCuenta(c.Texto(QStringLiteral("lblCodBen")),
                                                                    cuenta.Texto(QStringLiteral("Cuenta")));
                    c.FijarTexto(QStringLiteral("lblCuenta"), QString::number(id));
                };
                // The first lookup gives UpdateCuenta the id of an account that may already exist.
                buscarCuenta();
                if (!Recortado(c, "lblCuenta").isEmpty())
                    cuenta.Add(QStringLiteral("IdCuenta"), Recortado(c, "lblCuenta"));
                beneficiarios.UpdateCuenta(cuenta);
                // The second lookup leaves in lblCuenta the id of the account as now stored, and
                // ContruirColOrden reads that label.
                buscarCuenta();
            }

            COrdenesDB ordenes;
            // The order record is built only now, after both labels hold the ids found.
            ordenes.UpdateOrden(ContruirColOrden(frm));
            // National cheques and promissory notes may carry negative amounts.
            if (pantalla == 2 || pantalla == 3)
                correcto = ordenes.ComprobarGrupoErr(c.Texto(QStringLiteral("LblRemesa")));
            // When the group check fails, the block ends without Confirmar, and the beneficiary,
            // account and order writes are undone together.
            if (correcto)
                t.Confirmar();
        }
        // The message is shown only after the transaction has ended, with the window's title and
        // the window as parent.
        if (!correcto)
            Dlg::MsgBox(Globals::Texto(1253), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, frm->windowTitle(), frm);
        return correcto;
    });
}
