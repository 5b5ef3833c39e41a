/*
 * Checks an imported ordering party's buffer in a fixed order and answers only the first failure:
 * the four account parts and their control digits, the bank's account type for entity 0999, then
 * identifier, name, street, town and whether the identifier is a NIF, CIF or NIE. The office
 * warning is settled between the account checks and the rest, so it still reaches the caller when
 * a later check fails. The identifier helpers also give the record's person type.
 */
#include "bankimport/ReglasOrdenante.h"

#include "core/TextoSQL.h"
#include "core/Validaciones.h"
#include "reference/COrdenantesCtrl.h"

namespace ReglasOrdenante {
namespace {

bool EsNif(const QString &id)
{
    QString copia = id; // the check trims its argument in place
    return Globals::blnValidarNIF(copia);
}

} // namespace

Resultado Comprobar(const TipoOrdenante &o, const QString &cuentasValidas,
                    const std::function<bool(const QString &)> &existeOficina)
{
    Resultado r;
    const QString entidad = o.strEntidad.trimmed();
    const QString oficina = o.strOficina.trimmed();
    const QString dc = o.strDC.trimmed();
    const QString numero = o.strCuenta.trimmed();
    if (entidad.isEmpty() || oficina.isEmpty() || numero.isEmpty() || dc.isEmpty() ||
        Globals::strCalcularDC(entidad + oficina, numero) != dc) {
        r.fallo = Fallo::Cuenta;
        return r;
    }
    // The entity is compared trimmed, so a wider field holding "0999" is still the bank's.
    if (!COrdenantesCtrl::Comprobar_cuenta_morlanca(entidad, o.strCuenta, cuentasValidas)) {
        r.fallo = Fallo::TipoCuenta;
        return r;
    }
    // Because && stops early, existeOficina is asked only for entity 0999.
    r.avisoOficina = entidad == QLatin1String("0999") && !existeOficina(oficina);

    const QString id = o.strIdOrdenante.trimmed();
    if (id.isEmpty())
        r.fallo = Fallo::Id;
    else if (o.strNombre.trimmed().isEmpty())
        r.fallo = Fallo::Nombre;
    else if (o.strPlaza.trimmed().isEmpty())
        r.fallo = Fallo::Domicilio;
    else if (o.strLocalidad.trimmed().isEmpty())
        r.fallo = Fallo::Localidad;
    else if (!IdentificadorValido(id))
        r.fallo = Fallo::Nif;
    return r;
}

bool IdentificadorValido(const QString &id)
{
    const QString t = id.trimmed();
    // The NIE branch drops only the first character, so "x1234567L" is tested as the NIF text
    // "1234567L".
    return EsNif(t) || Globals::blnValidarCIF(t) || (t.left(1).toUpper() == QLatin1String("X") && EsNif(t.mid(1)));
}

QString TipoPersona(const QString &id)
{
    // Tested on the text as given, without trimming; EsNif works on its own copy.
    if (EsNif(id))
        return QStringLiteral("N");
    if (Globals::blnValidarCIF(id))
        return QStringLiteral("C");
    return QString();
}

bool SufijoValido(const QString &sufijo)
{
    const QString t = sufijo.trimmed();
    return !t.isEmpty() && t.size() <= 3 && Tools::blnSoloDigitos(t);
}

} // namespace ReglasOrdenante
