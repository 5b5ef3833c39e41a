// FrmMtoBeneficiarios: the account panel laid out by account type, the live IBAN display,
// the account record for the save, and what follows a change of the country, postal-code
// and entity boxes.
#include "beneficiaries/FrmMtoBeneficiarios.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "beneficiaries/FrmMtoBeneficiariosReglas.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "platform/Dialogos.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace R = ReglasBeneficiarios;
using VentanaBase::Px;

namespace {

// Shows or hides every control in the list alike, so a whole group of the account panel switches
// in one call.
void Ver(std::initializer_list<QWidget *> controles, bool visible)
{
    for (QWidget *w : controles)
        w->setVisible(visible);
}

// The SWIFT row's tops (twips) of the label, the box and the button.
void FilaSwift(QWidget *etiqueta, QWidget *caja, QWidget *boton, int top1, int top2, int top3)
{
    // Only the tops move; each control keeps its x, and Px turns the design twips into pixels.
    etiqueta->move(etiqueta->x(), Px(top1));
    caja->move(caja->x(), Px(top2));
    boton->move(boton->x(), Px(top3));
}

// The first two characters of the trimmed text, so "ES123" gives "ES" and an empty box gives an
// empty string.
QString Pais2(const QLineEdit *caja) { return caja->text().trimmed().left(2); }

} // namespace

void FrmMtoBeneficiarios::ConfiguraPantallaCuenta()
{
    // An empty country box is taken as type 3 without asking CBeneficiariosCtrl; any other text is
    // asked by its first two characters.
    const int tipo = txtCodPais->text().trimmed().isEmpty() ? 3 : CBeneficiariosCtrl().ObtenerTipoCuenta(Pais2(txtCodPais));
    const QString palabra = R::PalabraTipoCuenta(tipo);
    // Types 1 and 2 call CambiaTipoCuenta alone; every other type saves the free account text and
    // the SWIFT address around the call and writes them back after it.
    if (tipo == 1 || tipo == 2) {
        CambiaTipoCuenta(palabra);
    } else {
        // A switch into the other-country layout never loses a typed account or address.
        const QString cuenta = txtDescCuenta->text();
        const QString swift = txtDirSwift->text();
        CambiaTipoCuenta(palabra);
        txtDescCuenta->setText(cuenta);
        txtDirSwift->setText(swift);
    }

    const bool nacional = tipo == 1;
    // Type 1 titles the row "Entidad", type 2 "IBAN", and every other type "Cuenta".
    lblEntidad->setText(nacional ? QStringLiteral("Entidad") : tipo == 2 ? QStringLiteral("IBAN") : QStringLiteral("Cuenta"));
    lblEntidad->setVisible(true);
    // The four national boxes, their titles and the entity picker show for type 1 only.
    Ver({lblOficina, lblDC, lblNumeroCuenta, txtEntidad, txtOficina, txtDC, txtCuenta, cmdSelEntidad}, nacional);
    // The office picker shows for the bank's own entity only (txtEntidad's change).
    cmdSelOficina->setVisible(false);
    txtDescCuenta->setVisible(!nacional);
    // Outside type 1 the single account box takes the entity box's place, 3735 twips wide.
    if (!nacional)
        txtDescCuenta->setGeometry(txtEntidad->x(), txtEntidad->y(), Px(3735), txtDescCuenta->height());
    // The IBAN head, the five groups and their separators show for type 1 only.
    Ver({lblIBANEtq, lblIBAN, lblDatosIBAN[0], lblDatosIBAN[1], lblDatosIBAN[2], lblDatosIBAN[3], lblDatosIBAN[4],
             lblSep[0], lblSep[1], lblSep[2], lblSep[3], lblSep[4]},
            nacional);
    Ver({lblDirSwift, txtDirSwift, cmdDirSwift}, true);
    // Type 1 puts the SWIFT row below the IBAN row; types other than 1 and 2 move it up where the
    // IBAN row would be; type 2 leaves it where it stands.
    if (nacional)
        FilaSwift(lblDirSwift, txtDirSwift, cmdDirSwift, 2030, 2270, 2300);
    else if (tipo != 2)
        FilaSwift(lblDirSwift, txtDirSwift, cmdDirSwift, 1725, 1965, 1985);
    // Each layout into type 1 resets the direct-credit choice to No.
    Ver({fraOrdenAD, optSi, optNo, cmdAyudaOAD[0]}, nacional);
    if (nacional)
        optNo->setChecked(true);
}

void FrmMtoBeneficiarios::MostrarIBAN()
{
    const QString entidad = txtEntidad->text(), oficina = txtOficina->text(), dc = txtDC->text(),
                  cuenta = txtCuenta->text();
    // The head waits for all twenty digits; the control digits are judged at saving.
    if (R::CuentaCompleta(entidad, oficina, dc, cuenta)) {
        // The type is asked afresh from the country box at each change of a digit box.
        const int tipo = CBeneficiariosCtrl().ObtenerTipoCuenta(Pais2(txtCodPais));
        lblIBAN->setText(R::CabeceraIBAN(tipo, entidad, oficina, dc, cuenta, txtDescCuenta->text()));
    } else {
        lblIBAN->clear();
    }
    // The groups are rewritten even for an incomplete account; GruposIBAN is read at indexes 0 to
    // 4, so it has to return at least five strings.
    const QStringList grupos = R::GruposIBAN(entidad, oficina, dc, cuenta);
    for (int i = 0; i < 5; ++i)
        lblDatosIBAN[i]->setText(grupos.at(i));
}

bool FrmMtoBeneficiarios::ConstruirColCta(Coleccion &col)
{
    try {
        // The collection starts empty at each call, so nothing from an earlier build is carried
        // over.
        col = Coleccion();
        const int tipo = CBeneficiariosCtrl().ObtenerTipoCuenta(Pais2(txtCodPais));
        QString cuenta;
        // Type 1 builds the key from the IBAN head and the four boxes; types 2 and 3 take the free
        // text; any other type leaves the account empty.
        if (tipo == 1)
            cuenta = R::ClaveCuenta(true, lblIBAN->text(), txtEntidad->text(), txtOficina->text(), txtDC->text(),
                                    txtCuenta->text(), QString());
        else if (tipo == 2 || tipo == 3)
            cuenta = txtDescCuenta->text().trimmed();
        col.Add(QStringLiteral("IdCuenta"), lblCuenta->text().trimmed());
        col.Add(QStringLiteral("CodBeneficiario"), lblCodBen->text());
        col.Add(QStringLiteral("Cuenta"), R::SinBlancos(cuenta));
        col.Add(QStringLiteral("DirSwift"), txtDirSwift->text().trimmed());
        // AbonoDirecto is "1" for Si, "2" for No and empty with neither checked; types 2 and 3
        // store it empty, and other types add no AbonoDirecto entry at all.
        if (tipo == 1)
            col.Add(QStringLiteral("AbonoDirecto"), optSi->isChecked()   ? QStringLiteral("1")
                                                    : optNo->isChecked() ? QStringLiteral("2")
                                                                         : QString());
        else if (tipo == 2 || tipo == 3)
            col.Add(QStringLiteral("AbonoDirecto"), QString());
        // The second trim strips a blank left inside the two characters: "E S" gives "E " and then
        // "E".
        col.Add(QStringLiteral("Pais"), Pais2(txtCodPais).trimmed());
        return true;
    } catch (const std::exception &) {
        // Any std::exception raised while building ends in message 10131 and a false return.
        Dlg::MsgBox(LoadResString(10131), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, windowTitle(), this);
        return false;
    }
}

void FrmMtoBeneficiarios::txtCodPais_Change()
{
    lblDescPais->setText(CBeneficiariosCtrl().strGetDescPais(txtCodPais->text().trimmed()));
    // A stored account being written is laid out by its own country once, unless an Alta
    // is open.
    if (!mblnCargandoDatos || mblnAltaBeneficiarioAbierta || mblnAltaCuentaAbierta)
        ConfiguraPantallaCuenta();
}

void FrmMtoBeneficiarios::txtCodPaisBenef_Change()
{
    lblDescPaisBenef->setText(CBeneficiariosCtrl().strGetDescPais(txtCodPaisBenef->text().trimmed()));
    // The province rule depends on the beneficiary's country as well as the postal code, so a
    // country change re-runs it.
    RefrescarProvincia();
}

void FrmMtoBeneficiarios::txtEntidad_Change()
{
    // The entity is one of the four parts of the IBAN head and groups, so they are redrawn.
    MostrarIBAN();
    // The bank's own entity: its offices can be picked.
    cmdSelOficina->setVisible(txtEntidad->text().trimmed() == u"0999");
}

void FrmMtoBeneficiarios::RefrescarProvincia()
{
    // The rule decides from the postal code and the beneficiary's country whether the province is
    // looked up, cleared or left as typed.
    switch (R::RefrescoProvincia(txtCP->text(), txtCodPaisBenef->text())) {
    case R::Provincia::Cargar:
        CargarProvincia();
        break;
    case R::Provincia::Vaciar:
        txtProvincia->clear();
        break;
    case R::Provincia::SinCambio:
        break;
    }
}

void FrmMtoBeneficiarios::CargarProvincia()
{
    Atrapar([this] {
        const QString cp = txtCP->text();
        // The province is looked up by the code's first two characters, so "28001" is looked up as
        // "28"; a code shorter than two characters clears it. An error from the lookup is shown by
        // Atrapar.
        if (cp.size() < 2)
            txtProvincia->clear();
        else
            txtProvincia->setText(CBeneficiariosCtrl().strGetProvincia(cp.left(2)));
    });
}
