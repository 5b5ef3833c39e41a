// Imported ordering parties: the checks with their error codes, the record, and the
// store of the party, its account and the current user's link to that account.
#include "export/CExportImport.h"

#include "bankimport/ReglasOrdenante.h"
#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Globals.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/COrdenantesDB.h"

namespace {

int CodigoDe(ReglasOrdenante::Fallo fallo)
{
    using F = ReglasOrdenante::Fallo;
    switch (fallo) {
    case F::Ninguno:
        break;
    case F::Cuenta:
        return 43;
    case F::TipoCuenta:
        return 71; // refuses, although its text reads "Aviso"
    case F::Id:
        return 42;
    case F::Nombre:
        return 41;
    case F::Domicilio:
        return 40;
    case F::Localidad:
        return 39;
    case F::Nif:
        return 38;
    }
    return 0;
}

} // namespace

bool CExportImport::ComprobarTypeOrdenante()
{
    TipoOrdenante &o = tOrdenante;
    o.strIdOrdenante.remove(u'-');
    const ReglasOrdenante::Resultado r =
        ReglasOrdenante::Comprobar(o, mImp.mstrCuentasValidas, [](const QString &oficina) {
            return CBeneficiariosCtrl().blnExisteOficinaQX(oficina);
        });
    // The messages number the party in hand among those counted, so each counter rises
    // before its message; the office warning counts nothing in the end.
    if (r.avisoOficina) {
        ++mImp.mlngOrdenanteError;
        Rellena_strErrores(70);
        --mImp.mlngOrdenanteError;
    }
    if (r.fallo != ReglasOrdenante::Fallo::Ninguno) {
        ++mImp.mlngOrdenanteError;
        Rellena_strErrores(CodigoDe(r.fallo));
        return false;
    }
    if (bComprobarSufijo(o.strSufijo)) {
        o.strIdOrdenante = o.strIdOrdenante.toUpper();
        ++mImp.mlngOrdenanteImp;
        return true;
    }
    // Stored all the same, with suffix "000", and counted as refused.
    ++mImp.mlngOrdenanteError;
    Rellena_strErrores(51);
    o.strSufijo.clear();
    return true;
}

bool CExportImport::blnComprobarIdOrdenante()
{
    if (!ReglasOrdenante::IdentificadorValido(tOrdenante.strIdOrdenante))
        return false;
    tOrdenante.strIdOrdenante = tOrdenante.strIdOrdenante.toUpper();
    return true;
}

bool CExportImport::bComprobarSufijo(const QString &strsufijo) { return ReglasOrdenante::SufijoValido(strsufijo); }

Coleccion CExportImport::ConstruirColOrdenante()
{
    const TipoOrdenante &o = tOrdenante;
    const TablaFiltro &f = Filtro();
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

bool CExportImport::UpdateOrdenante()
{
    if (!ComprobarTypeOrdenante())
        return false;
    if (!blnComprobarIdOrdenante())
        return false;
    Coleccion registro = ConstruirColOrdenante();
    COrdenantesDB db;
    const bool resultado = db.UpdateOrdenante(registro, true);
    const QString cuenta = registro.Texto(QStringLiteral("strCuenta"));
    const QString id = registro.Texto(QStringLiteral("strIdOrdenante"));
    // The importing user may use every ordering account the file names; an existing
    // account's alias and description stay as they are.
    if (!db.Existe_Cuenta_Ordenante(cuenta, id)) {
        db.blninsertarCuenta(registro, QString());
    } else {
        const QString idCuenta = COrdenantesCtrl().GetIdCuentaOrdenante(cuenta, id);
        if (!idCuenta.isEmpty())
            db.UpdateAsociacion(Globals::g.glngIdUsuario, id, idCuenta);
    }
    return resultado;
}
