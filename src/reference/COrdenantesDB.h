#pragma once
// The only SQL over the company's ordering parties (Ordenantes), their accounts
// (Cuentas_Ordenantes) and which user may use which account
// (Cuentas_Ordenantes_Usuarios). Result sets come back as records keyed by the
// statement's field names. An instance holds no state.
#include "core/Coleccion.h"

#include <QList>
#include <QString>

class COrdenantesDB {
public:
    // strIdOrdenante, strNombre, strDireccion; by IdOrdenante.
    QList<Coleccion> GetOrdenantes();
    // The current user's accounts (IdOrdenante, Cuenta, IDCuenta), of one party when given.
    QList<Coleccion> GetCuentasOrdenantesAsoc(const QString &strIdOrdenante = {});
    // The parties that have an account linked to the user; each once.
    QList<Coleccion> GetOrdenantesUsuario(long idUsuario);
    // One party; with IdCuenta (the 20-digit account text) joined with that account.
    QList<Coleccion> GetOrdenante(const QString &Idordenante, const QString &IdCuenta = {});

    // Inserts or updates one party. The record is the full form (6 items or more) or
    // the import form (exactly 4); its suffix comes back normalised to three digits.
    bool UpdateOrdenante(Coleccion &strCOrdenante, bool blnImport = false);
    // The party has a row in Ordenantes.
    bool ExisteOrdenante(const QString &Idordenante);
    // Every user's links to the party's accounts, the accounts and the party, together.
    bool DeleteOrdenante(const QString &IdCuenta, const QString &Idordenante);

    // IdCuenta, Cuenta, alias, descripcion.
    QList<Coleccion> GetCuentaOrdenante(const QString &strCuenta, const QString &strIdOrdenante);
    QList<Coleccion> GetCuentaOrdenantebyID(const QString &strIdCuenta, const QString &strIdOrdenante);
    // IdOrdenante, Cuenta, IdCuenta of one party (or of all); by IdCuenta.
    QList<Coleccion> GetCuentasOrdenantes(const QString &strIdOrdenante = {});
    // IdOrdenante of the parties with exactly that name.
    QList<Coleccion> GetIdOrdenante(const QString &strOrdenante);

    // Adds an account and links it to strUsuario (an IdUsuario as text), or to the
    // current user when it is empty.
    bool blninsertarCuenta(const Coleccion &strCCuenta, const QString &strUsuario = {});
    // The current user's link, then the account.
    bool blnDeleteCuenta(const QString &strIdCuenta, const QString &strIdOrdenante);
    // Tests a 20-digit account of a party; unless strIdCuenta holds "-1" it receives the
    // account's IDCuenta when found.
    bool Existe_Cuenta_Ordenante(const QString &IdCuenta, const QString &Idordenante);
    bool Existe_Cuenta_Ordenante(const QString &IdCuenta, const QString &Idordenante, QString &strIdCuenta);
    bool blnModificarCuenta(const Coleccion &strCCuenta, const QString &strUsuario = {});
    long Count_Cuentas_Ordenante(const QString &Idordenante);

    bool ExisteAsociacionUsuarioCuenta(long idUsuario, const QString &IdCuenta);
    bool UpdateAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta = {});
    // One link of the user, or the user's links to every account of the party.
    bool DeleteAsociacion(long idUsuario, const QString &Idordenante, const QString &IdCuenta = {});
    // strIdCuenta, strCuenta, strNombre, strIdOrdenante of an account (once per linked
    // user), or with an empty IdCuenta the current user's first account by party name.
    QList<Coleccion> GetOrdenanteExport(const QString &IdCuenta);
    long lngCount_Ordenantes();
    // Another user than the given one is linked to the account.
    bool blnCuentaAsociada(long idUsuario, const QString &IdCuenta);
};
