// The users-and-companies file: each record a user, the company (ordering party) the
// user acts for and one of its accounts, which the user may then use.
#include "refimport/CImportacionOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/cConexion.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/COrdenantesDB.h"
#include "users/CUsuariosDB.h"


using TextoImportado::CampoRecortado;

namespace {

// The alias, 30 characters from 140, ends at 169. That is the last field Cortar reads.
constexpr qsizetype kLargoMinimo = 169;
const QString kSalto = QStringLiteral("\r\n");

struct RegistroUsuario {
    QString codigo, nombre, cif, empresa, entidad, oficina, numero, desc, alias;
};

// Trims each fixed-position field. Every '-' is removed from the CIF, so "B-1234-5" becomes
// "B12345".
RegistroUsuario Cortar(const QByteArray &r)
{
    RegistroUsuario u;
    u.codigo = CampoRecortado(r, 1, 7);
    u.nombre = CampoRecortado(r, 20, 30);
    u.cif = CampoRecortado(r, 50, 10).remove(u'-');
    u.empresa = CampoRecortado(r, 60, 30);
    u.entidad = CampoRecortado(r, 90, 4);
    u.oficina = CampoRecortado(r, 94, 4);
    u.desc = CampoRecortado(r, 110, 30);
    u.alias = CampoRecortado(r, 140, 30);
    return u;
}

// Writes the user, the company and the account, and links the account to the user.
void Grabar(const RegistroUsuario &u, const QString &cuenta)
{
    // Each write depends on the one before. A user not written adds no company, and a company not
    // written adds no account.
    CUsuariosDB usuarios;
    const bool usuarioGrabado =
        usuarios.UpdateUsuario(Coleccion{{QStringLiteral("strCodUsuario"), u.codigo}, {QStringLiteral("strNombre"), u.nombre}});
    const long idUsuario = usuarios.getIdUsuario(u.codigo);
    if (!usuarioGrabado)
        return;
    COrdenantesDB ordenantes;
    // The company is keyed by the CIF, with person type "C" and suffix "000".
    Coleccion registro{{QStringLiteral("strIdOrdenante"), u.cif},
                       {QStringLiteral("strNombre"), u.empresa},
                       {QStringLiteral("strTipoPersona"), QStringLiteral("C")},
                       {QStringLiteral("strSufijo"), QStringLiteral("000")}};
    if (!ordenantes.UpdateOrdenante(registro, false))
        return;
    // The account is sent in the same collection as the company, so it carries the CIF and company
    // name alongside its own fields.
    registro.Add(QStringLiteral("strCuenta"), cuenta);
    registro.Add(QStringLiteral("strDescCuenta"), u.desc);
    registro.Add(QStringLiteral("strAliasCuenta"), u.alias);
    const QString usuario = QString::number(idUsuario);
    QString idCuenta;
    // An account already held for this CIF is modified through the id found. Otherwise it is
    // inserted. Both are linked to the user's numeric id, passed as text.
    if (ordenantes.Existe_Cuenta_Ordenante(cuenta, u.cif, idCuenta)) {
        registro.Add(QStringLiteral("strIdCuenta"), idCuenta);
        ordenantes.blnModificarCuenta(registro, usuario);
    } else {
        ordenantes.blninsertarCuenta(registro, usuario);
    }
}

} // namespace

void CImportacionOrdenantes::Importacion(const QString &StrFicheroImp)
{
    mFalloExplicado = false;
    ConOrigen("CImportacionOrdenantes.Importacion", [&] {
        const Ejecucion ejecucion(*this);
        QByteArray datos;
        if (!Leer(StrFicheroImp, datos, LoadResString(10850) + kSalto + LoadResString(10851)))
            return;
        // With no allowed-account list, no account could pass. The import stops with a line before
        // any transaction starts.
        const QString prefijos = COrdenantesCtrl().Rellenar_strcuentas();
        if (prefijos.isEmpty()) {
            Anadir(LoadResString(10851));
            return;
        }

        // Becomes false only on a short record. In that case the records before it are still
        // committed, but the file's CRC is not stored.
        bool completa = true;
        Transaccion t(gConexion());
        Registros registros(datos);
        QByteArray r;
        for (long n = 1; registros.Siguiente(r); ++n) {
            // A short record stops the whole import: what came before it stays.
            if (r.size() < kLargoMinimo) {
                Anadir(Linea(n) + QStringLiteral(" : ") + LoadResString(10776) +
                       QStringLiteral(".Ordenante y usuario no importado."));
                completa = false;
                ++mRechazados;
                break;
            }
            RegistroUsuario u = Cortar(r);
            const bool cifValido = Globals::blnValidarCIF(u.cif);
            // The CIF is upper-cased only once it has validated.
            if (cifValido)
                u.cif = u.cif.toUpper();
            const bool empresaValida = !u.empresa.isEmpty();

            const QString dos = CampoRecortado(r, 98, 2);
            const QString siete = CampoRecortado(r, 100, 7);
            bool permitida = false;
            QString cuenta;
            // The account is built only from four numeric fields: bank, office, check digits and
            // "0" plus 2 plus 7 digits, 20 characters in all. For example, bank 1234, office 5678,
            // "01" and "2345678" give number "0012345678" and account "12345678" + DC +
            // "0012345678".
            if (EsNumerico(u.oficina) && EsNumerico(u.entidad) && EsNumerico(dos) && EsNumerico(siete)) {
                const QString numero = QStringLiteral("0") + dos + siete;
                cuenta = u.entidad + u.oficina + Globals::strCalcularDC(u.entidad + u.oficina, numero) + numero;
                permitida = COrdenantesCtrl::Comprobar_cuenta_morlanca(u.entidad, numero, prefijos);
            }
            // An account the bank does not allow is passed over without a word.
            if (!permitida) {
                ++mRechazados;
                continue;
            }
            if (!cifValido || !empresaValida) {
                Anadir(Linea(n) + QStringLiteral(" : ") + QStringLiteral(" faltan datos necesarios.") + kSalto +
                       QStringLiteral(" Los datos necesarios son : ") + kSalto + QStringLiteral("CIF de empresa.") +
                       kSalto + QStringLiteral("Divisa. Ordenante no importado.") + kSalto);
                ++mRechazados;
                continue;
            }
            Grabar(u, cuenta);
        }
        t.Confirmar();
        if (completa)
            GuardarCRC(datos, QStringLiteral("CRC"));
    });
}
