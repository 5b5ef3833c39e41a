/*
 * Checks, builds and saves an imported ordering party from the policy's buffer. Comprobar strips
 * dashes from the identifier in the buffer itself, so the record Registro builds afterwards
 * carries the stripped id. The office warning reaches the policy even when the party is refused,
 * and the suffix is judged only for a party that passed. Guardar writes the party, then adds its
 * account or, when the account already exists, associates it with the importing user.
 */
#include "bankimport/TuberiaOrdenante.h"

#include "bankimport/PoliticaImportacion.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Globals.h"
#include "export/TablaFiltro.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/COrdenantesDB.h"

namespace TuberiaOrdenante {

bool Comprobar(PoliticaImportacion &p)
{
    TipoOrdenante &o = p.BuferOrdenante();
    // E.g. "B-1234" becomes "B1234" before any check sees it.
    o.strIdOrdenante.remove(u'-');
    const ReglasOrdenante::Resultado r =
        ReglasOrdenante::Comprobar(o, p.CuentasValidas(), [](const QString &oficina) {
            return CBeneficiariosCtrl().blnExisteOficinaQX(oficina);
        });
    if (r.avisoOficina)
        p.AvisoOficinaOrdenante();
    if (r.fallo != ReglasOrdenante::Fallo::Ninguno) {
        p.OrdenanteRechazado(r.fallo);
        return false;
    }
    // Only the verdict reaches the policy; the buffer's suffix is left as read.
    p.SufijoOrdenante(ReglasOrdenante::SufijoValido(o.strSufijo));
    return true;
}

Coleccion Registro(PoliticaImportacion &p)
{
    const TipoOrdenante &o = p.BuferOrdenante();
    const TablaFiltro &f = p.FiltroTextos();
    // The export writes ".." for an empty street or town.
    const auto direccion = [&f](const QString &s) {
        const QString t = s.trimmed();
        return t == QLatin1String("..") ? QVariant() : QVariant(f.Aplicar(t));
    };
    return Coleccion{
        {QStringLiteral("strIdOrdenante"), f.Aplicar(o.strIdOrdenante)},
        {QStringLiteral("strTipoPersona"), ReglasOrdenante::TipoPersona(o.strIdOrdenante)},
        {QStringLiteral("strCuenta"),
         o.strEntidad.trimmed() + o.strOficina.trimmed() + o.strDC.trimmed() + o.strCuenta.trimmed()},
        {QStringLiteral("strNombre"), f.Aplicar(o.strNombre.trimmed())},
        {QStringLiteral("strPlaza"), direccion(o.strPlaza)},
        {QStringLiteral("strLocalidad"), direccion(o.strLocalidad)},
        {QStringLiteral("strAliasCuenta"), f.Aplicar(o.strAliasCuenta.trimmed())},
        {QStringLiteral("strNombreRepresentante"), f.Aplicar(o.strNombreRepresentante.trimmed())},
        {QStringLiteral("strDomicilioRepresentante"), f.Aplicar(o.strDomicilioRepresentante.trimmed())},
        {QStringLiteral("strNumero"), o.strNumero.trimmed()},
        {QStringLiteral("strSufijo"), o.strSufijo.trimmed()},
        {QStringLiteral("intImportada"), QStringLiteral("1")},
        {QStringLiteral("strDescCuenta"), f.Aplicar(o.strDescCuenta.trimmed())},
        {QStringLiteral("strIdDivisa"), QStringLiteral("001")},
    };
}

bool Guardar(const Coleccion &registro)
{
    // Works on a copy, so the caller's record stays as passed; account and id are read from the
    // copy after the update.
    Coleccion r = registro;
    COrdenantesDB db;
    const bool resultado = db.UpdateOrdenante(r, true);
    const QString cuenta = r.Texto(QStringLiteral("strCuenta"));
    const QString id = r.Texto(QStringLiteral("strIdOrdenante"));
    // The importing user may use every ordering account the file names; an existing
    // account's alias and description stay as they are.
    if (!db.Existe_Cuenta_Ordenante(cuenta, id)) {
        db.blninsertarCuenta(r, QString());
    } else {
        const QString idCuenta = COrdenantesCtrl().GetIdCuentaOrdenante(cuenta, id);
        // An empty id from the lookup skips the association.
        if (!idCuenta.isEmpty())
            db.UpdateAsociacion(Globals::g.glngIdUsuario, id, idCuenta);
    }
    // The answer is the party update's alone; the account steps never change it.
    return resultado;
}

} // namespace TuberiaOrdenante
