#include "bankimport/RegistrosGuardados.h"

#include "beneficiaries/CBeneficiariosDB.h"
#include "core/ValoresSQL.h"

namespace {

// A key or an account text as the store binds it (trimmed, "|" as "/"), folded as its
// collation compares it. Texts the store takes for the same row always give the same
// key; folding more than the store does only costs a write.
QString Clave(const QVariant &valor) { return ValoresSQL::Citado(valor).toCaseFolded(); }

} // namespace

qint64 RegistrosGuardados::Beneficiario(const Coleccion &registro)
{
    const QString clave = Clave(registro.Item(QStringLiteral("CifBeneficiario")));
    if (clave.isEmpty()) {
        // One without key becomes a new row each time, whose key is its own id: a later
        // record of that key reaches this row too.
        const qint64 id = CBeneficiariosDB().UpdateBeneficiarioImport(registro);
        mBeneficiarios.remove(Clave(QString::number(id)));
        return id;
    }
    const auto it = mBeneficiarios.constFind(clave);
    if (it != mBeneficiarios.cend() && it->registro == registro)
        return it->id;
    const qint64 id = CBeneficiariosDB().UpdateBeneficiarioImport(registro);
    mBeneficiarios.insert(clave, {registro, id});
    return id;
}

qint64 RegistrosGuardados::Cuenta(const Coleccion &registro, qint64 lngIdBen)
{
    if (lngIdBen == 0)
        return 0;
    const QString clave = QString::number(lngIdBen) + u'\n' + Clave(registro.Item(QStringLiteral("Cuenta")));
    const auto it = mCuentas.constFind(clave);
    if (it != mCuentas.cend() && it->registro == registro)
        return it->id;
    const qint64 id = CBeneficiariosDB().UpdateCuentaImport(registro, lngIdBen);
    mCuentas.insert(clave, {registro, id});
    return id;
}

void RegistrosGuardados::Olvidar()
{
    mBeneficiarios.clear();
    mCuentas.clear();
}
