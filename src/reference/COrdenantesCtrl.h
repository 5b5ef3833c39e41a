#pragma once
// Rules of the ordering parties and their accounts: the valid-accounts list of the
// bank's own account types, the field checks and saves of the ordering-party window,
// the lists and the account display, the user-account links and the export window's
// loaders. Windows are read and written by control name; a new instance serves each
// command.
#include "core/Coleccion.h"

#include <QList>
#include <QString>

class QWidget;
class vaSpread;

class COrdenantesCtrl {
public:
    // The message of the field check that failed in the last ValidaCamposObligatorios.
    QString mstrCampo;

    // Valid-accounts list: each allowed type of the bank's own accounts followed by "~";
    // "" when there is no list (the missing file has then been reported).
    QString Rellenar_strcuentas();
    static bool Comprobar_cuenta_morlanca(const QString &strEntidad, const QString &strNumero,
                                          const QString &strAuxCuentas);

    // Field checks of the ordering-party window, stopping at the first failure (message
    // in mstrCampo, focus on the failing box). False without a message when nothing was
    // changed.
    bool ValidaCamposObligatorios(QWidget *Myform, const QString &strAuxCuentas);

    // The values those checks read: the two change flags (the account's only while its
    // panel is shown) and the fields as typed.
    struct CamposOrdenante {
        bool cambioOrdenante = false;
        bool cambioCuenta = false;
        QString id, nombre, sufijo, entidad, oficina, dc, cuenta;
    };
    struct ResultadoCampos {
        bool valido = false;
        QString mensaje;          // the first failed check's message; "" when none failed
        QString control;          // the box that then gets the focus
        QString sufijo;           // the suffix padded to 3 digits; null when left as typed
        bool comprobarOficina = false; // valid, entity 0999: look the office up (a warning)
    };
    // The rule of the checks, over plain values.
    static ResultadoCampos ComprobarCampos(const CamposOrdenante &campos, const QString &strAuxCuentas);
    // The party exists and was created by an import.
    bool blnImportado(const QString &strCuenta, const QString &strOrdenante);

    // Saves and deletes from the ordering-party window. The window exposes the
    // properties mblnHayCambioOrdenante and mblnHayCambioCuenta.
    bool UpdateOrdenante(QWidget *Myform, const QString &strAuxCuentas);
    bool ActuaCuenta(QWidget *Myform, const QString &strauxCuenta);
    bool DeleteOrdenante(const QString &strIdCuenta, const QString &strIdOrdenante);
    bool DeleteCuenta(QWidget *Myform);
    void LimpiarDatos(QWidget *Myform);
    void LoadDatosOrdenante(QWidget *Myform, const QString &Idordenante);
    // strCuenta is the account's IDCuenta.
    void Load_datos_Cuenta(const QString &strCuenta, const QString &strIdOrdenante, QWidget *myfrm);

    // Lists. The party grid: 1 IdOrdenante, 2 name, 3 street; the account grid:
    // 1 the account as EEEE·OOOO·DD·NNNNNNNNNN, 2 its IDCuenta.
    void LoadSpreadOrdenantesUsuario(vaSpread *Myspread, bool blnAsociado);
    void LoadsprCuentas(vaSpread *sprCuenta, const QString &strIdOrdenante, bool blnAsoc);
    QList<Coleccion> GetOrdenantes();
    QList<Coleccion> GetOrdenantesUsuario(long idUsuario);
    QList<Coleccion> GetOrdenante(const QString &Idordenante, const QString &IdCuenta = {});
    // A displayed account back to the stored text (the display's separators dropped).
    static QString UnirCuenta(const QString &vntDato);
    static QString UnirCuentaIban(const QString &vntDato);
    // The stored account as the lists show it.
    static QString CuentaVisible(const QString &strCuenta);

    // User-account links and lookups.
    bool DeleteAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta = {});
    bool UpdateAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta = {});
    bool ExisteAsociacionUsuarioCuenta(long idUsuario, const QString &Idordenante, const QString &IdCuenta);
    QString GetIdCuentaOrdenante(const QString &strCuenta, const QString &Idordenante);
    QString GetIdOrdenante(const QString &strOrdenante);
    bool blnExisteOficinaQX(const QString &strClaveOficina);

    // Export window: shows in frmExportacion the account strIdCuenta (the registry value
    // Ordenante; anything but a number counts as none) when the current user may still
    // use it, else the user's first account by party name. strIdOrdenante receives the
    // identity of the party shown and strIdCuentaCargada the IDCuenta of the account
    // shown. False when the user has no account.
    bool LoadOrdenanteExport(QWidget *frmExportacion, const QString &strIdCuenta, QString &strIdOrdenante,
                             QString &strIdCuentaCargada);
    bool LoadOrdenanteExport(QWidget *frmExportacion, const QString &strIdCuenta, QString &strIdOrdenante);
    // Shows the party's account chosen in the export window's panel.
    void LoadOrdenanteExportacion(const QString &strCuenta, const QString &strIdOrdenante, QWidget *frmForm);

private:
    bool ValidaIdOrdenante(QWidget *Myform);
    void SepararCuenta(const QString &strCuenta);

    QString mstrEntidad;
    QString mstrOficina;
    QString mstrDC;
    QString mstrNumero;
};
