#pragma once
// The checks an order passes before it is saved, over plain values: what the order entry
// window shows, the database questions behind an interface, today and the two amount
// limits. The checks run in a fixed order per screen kind and stop at the first failure;
// the two notices only inform and let the save go on.
#include <QDate>
#include <QLocale>
#include <QString>
#include <QtGlobal>

class QWidget;

// What the checks read of the window, as the boxes hold it (untrimmed).
struct ValoresOrden {
    int pantalla = 0;       // mintPantalla 1..7
    QString transNom;       // mstrTransNom: "N" payroll on screen 1
    QString codBen, nombre, plaza, cp, provincia, localidad, email, codPaisBenef;
    QString entidad, oficina, dc, cuenta;
    QString iban;           // lblIBAN: "ES" and the check digits of a complete national account
    bool abonoSi = false, abonoNo = false;
    QString codPais, descCuenta, dirSwift;
    QDate fechaVto;
    QString importe;        // in the user's format, grouping included
    bool mercancias = false, noMercancias = false;
    QString codEstadistico, paisIE, conceptoIE;

    // Read from the order entry window by control name.
    static ValoresOrden DeVentana(QWidget *frm);
};

// Today, the user's number format and the two INI limits ("." decimal texts).
struct ContextoValidacion {
    QDate hoy;
    QLocale locale;
    QString limiteNomina;
    QString limiteTransfronterizo;

    // The clock seam, the user's locale and the loaded settings.
    static ContextoValidacion Actual();
};

// The database questions of the checks. The three facts and the account type show their
// own failure and answer false or 0; the others raise.
class ConsultasOrden {
public:
    virtual ~ConsultasOrden() = default;
    virtual bool blnTieneCheques(const QString &strCodigo) = 0;
    virtual bool blnTieneChequesTransEsp(const QString &strCodigo) = 0;
    virtual bool blnTieneCtasConOADaNo(const QString &strCodigo, const QString &strCuenta) = 0;
    virtual qint16 ObtenerTipoCuenta(const QString &strPais) = 0;
    virtual bool blnExistePais(const QString &strPais) = 0;
    virtual long lngCount_Paises() = 0;
    virtual bool blnExisteOficinaQX(const QString &strOficina) = 0;
};

// The first failing check: its number (1..44), its message and the box that gets the
// focus ("" when the focus stays). Number 0: every check passed.
struct FalloOrden {
    int comprobacion = 0;
    QString mensaje;
    QString foco;

    bool Valida() const { return comprobacion == 0; }
};

namespace ValidacionOrden {

// Checks 1 to 44 in the screen kind's order. A limit that does not read as an amount
// raises ErrorApp 13, as do the database failures of the country and office questions.
FalloOrden Comprobar(const ValoresOrden &v, ConsultasOrden &consultas, const ContextoValidacion &ctx);

// Notice 45: the text of the information box when the bank's own entity comes with an
// office missing from its list (screen 1, and screens 4 and 6 with a national account);
// "" when there is nothing to tell.
QString AvisoOficina(const ValoresOrden &v, ConsultasOrden &consultas);

// Notice 46: the SWIFT address of a transfer abroad is marked inactive (8th character "1").
bool AvisoSwift(const ValoresOrden &v, ConsultasOrden &consultas);

} // namespace ValidacionOrden
