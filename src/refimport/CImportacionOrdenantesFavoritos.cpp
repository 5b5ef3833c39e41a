// The favourites file: cheque beneficiaries ("CHE") with their postal address and
// transfer beneficiaries ("TRF") with their bank's BIC and their account. Every check of
// a record runs, so one record may give several lines; a record that fails one is not
// written.
#include "refimport/CImportacionOrdenantes.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "beneficiaries/CBeneficiariosDB.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/Textos.h"
#include "core/Validaciones.h"
#include "core/cConexion.h"
#include "platform/Dialogos.h"


using TextoImportado::CampoRecortado;

namespace {
// Records shorter than this are rejected before any field is read. Fields are taken by position
// counted from 1 and by length, so the last one read (3 characters from 310) ends at 312.
constexpr qsizetype kLargoMinimo = 312;
const QString kSalto = QStringLiteral("\r\n");
// The code that both the payment currency at 80 and the charge currency at 61 must carry; the
// rejection lines for both call it euro.
const QString kEuro = QStringLiteral("001");
QString T(long id) { return LoadResString(id); }
} // namespace

// Checks one record and writes it as a beneficiary only when every check passes. A rejected record
// adds one to mRechazados. avisarSinPais is only ever set here, never cleared, so the caller can
// show a single message for the whole file.
void CImportacionOrdenantes::LeerFavorito(const QByteArray &r, long n, bool &avisarSinPais)
{
    const auto linea = [n] { return Linea(n) + QStringLiteral(" : "); };
    const auto noSeImporta = [] { return kSalto + QStringLiteral("  ") + T(11194) + kSalto; };
    // A short record gets one combined line and no other check.
    if (r.size() < kLargoMinimo) {
        Anadir([&] {
            return linea() + T(11150) + kSalto + QStringLiteral("  ") + T(11194) + u' ' + T(11153) + kSalto;
        });
        ++mRechazados;
        return;
    }
    // The type is upper-cased before comparing, so "che" and "trf" are accepted as well.
    const QString tipo = CampoRecortado(r, 1, 3).toUpper();
    const bool cheque = tipo == u"CHE";
    if (!cheque && tipo != u"TRF") {
        Anadir([&] { return linea() + QStringLiteral("Fala Tipo producto") + noSeImporta(); });
        ++mRechazados;
        return;
    }

    // The checks do not stop at the first failure, so each one adds its own line; valido decides
    // at the end whether anything is written.
    bool valido = true;
    if (CampoRecortado(r, 80, 3) != kEuro) {
        Anadir([&] { return linea() + QStringLiteral("Divisa de Pagos no es Euro ") + noSeImporta(); });
        valido = false;
    }
    // A blank field at 310 passes. A non-numeric one drops the record.
    if (const QString campo = CampoRecortado(r, 310, 3); !campo.isEmpty() && !EsNumerico(campo))
        valido = false; // dropped without a line

    CBeneficiariosCtrl beneficiarios;
    QString pais; // the account's country (a transfer's), cleared when unknown
    QString bic;
    // For a cheque, only the office at 134 is checked, and only when it is present.
    if (cheque) {
        if (const QString oficina = CampoRecortado(r, 134, 4); !oficina.isEmpty() && !EsNumerico(oficina)) {
            Anadir([&] { return linea() + T(11326) + QStringLiteral("  ") + T(11329) + noSeImporta(); });
            valido = false;
        }
    } else {
        const QString cuenta = CampoRecortado(r, 144, 34);
        const auto cuentaErronea = [&] {
            return linea() + QStringLiteral("Cuenta Beneficario errónea.") + noSeImporta();
        };
        pais = CampoRecortado(r, 137, 2);
        // The country is cleared here so the BIC check below does not compare against it.
        if (cuenta.size() <= 2) {
            Anadir(cuentaErronea);
            pais.clear();
            valido = false;
        } else if (beneficiarios.blnPaisUE(pais)) {
            // An EU account must be longer than 4 characters, and its first four must equal what
            // Globals::strIBAN returns for it.
            if (cuenta.size() <= 4 || Globals::strIBAN(cuenta, 0) != cuenta.left(4)) {
                Anadir(cuentaErronea);
                valido = false;
            } else if (pais == u"ES") {
                // In a Spanish account, 4–11 (0-based) hold the bank and office codes, 12–13 the
                // check digits and 14 onward the number. Bank "0999" with an office that is not
                // listed only warns; the record stays valid.
                const QString oficina = cuenta.mid(8, 4);
                if (cuenta.mid(4, 4).trimmed() == u"0999" && !beneficiarios.blnExisteOficinaQX(oficina))
                    Anadir([&] {
                        return QStringLiteral("Aviso en el favorito nº ") + QString::number(n) +
                               QStringLiteral(" - La oficina ") + oficina +
                               QStringLiteral(" no se encuentra disponible en el listado por defecto de Oficinas "
                                              "Morlanca.") +
                               kSalto;
                    });
                // For example, with "0999" and office "1234" at 4–11, the two characters at 12
                // must equal strCalcularDC("09991234", the rest from 14).
                if (cuenta.mid(12, 2) != Globals::strCalcularDC(cuenta.mid(4, 8), cuenta.mid(14, 20))) {
                    Anadir(cuentaErronea);
                    valido = false;
                }
            }
        } else if (beneficiarios.strGetDescPais(pais).isEmpty()) {
            // Kept, without a country; the user is told once at the end.
            Anadir([&] {
                return linea() +
                       QStringLiteral("País de Cuenta Beneficario errónea. Revise las cuentas de Beneficiarios.") +
                       kSalto;
            });
            // This branch is reached only for a non-EU country. Clearing the country means the BIC
            // country is not compared and a null Iso is stored.
            pais.clear();
            avisarSinPais = true;
        }

        bic = CampoRecortado(r, 133, 11).toUpper();
        const auto bicErroneo = [&] {
            return linea() + QStringLiteral("Dirección Swift de cuenta Beneficario errónea.") + noSeImporta();
        };
        // Under 8 characters rejects the record. Otherwise a known country must match BIC
        // characters 4–5. Otherwise an eighth character "1" only adds a notice, and the BIC is
        // kept.
        if (bic.size() < 8) {
            Anadir(bicErroneo);
            valido = false;
        } else if (!pais.isEmpty() && pais.toUpper() != bic.mid(4, 2)) {
            Anadir(bicErroneo);
            valido = false;
        } else if (bic.mid(7, 1) == u"1") {
            // This notice is labelled "Pago:" and the number, not with the record's line label.
            Anadir([n] {
                return QStringLiteral("Pago: ") + QString::number(n) + QStringLiteral(" : Dirección Swift inactiva.") +
                       kSalto;
            });
        }
    }
    // Checked for both types after the type-specific checks, so its line comes last for the
    // record.
    if (CampoRecortado(r, 61, 3) != kEuro) {
        Anadir([&] { return linea() + QStringLiteral("La divisa de cargo debe de ser Euro") + noSeImporta(); });
        valido = false;
    }
    if (!valido) {
        ++mRechazados;
        return;
    }

    Coleccion benef;
    // Stored values come from Filtrado at the same positions, not from the trimmed texts that were
    // checked.
    benef.Add(QStringLiteral("Nombre"), Filtrado(r, 83, 50));
    CBeneficiariosDB datos;
    if (cheque) {
        const QString codPostal = Filtrado(r, 238, 5);
        benef.Add(QStringLiteral("Plaza"), Filtrado(r, 138, 50));
        benef.Add(QStringLiteral("Localidad"), Filtrado(r, 188, 50));
        benef.Add(QStringLiteral("CodPostal"), codPostal);
        // The province comes from the first two characters of the postal code when it has at least
        // 3. For "28001" that is strGetProvincia("28"); for a shorter code it is empty.
        benef.Add(QStringLiteral("Provincia"),
                  codPostal.size() >= 3 ? datos.strGetProvincia(codPostal.left(2)) : QString());
        benef.Add(QStringLiteral("PaisBeneficiario"), Filtrado(r, 243, 2));
    } else {
        benef.Add(QStringLiteral("Plaza"), Filtrado(r, 194, 50));
        // For a transfer, these address keys are present but empty.
        for (const char *vacio : {"Localidad", "CodPostal", "Provincia", "PaisBeneficiario"})
            benef.Add(QString::fromLatin1(vacio), QString());
        benef.Add(QStringLiteral("Swift"), Tools::strFiltrarCaracteres(bic, mVentana));
        benef.Add(QStringLiteral("Cuenta"), Filtrado(r, 144, 34));
        // A cleared or unknown country is stored as a null value, not as empty text.
        benef.Add(QStringLiteral("Iso"), pais.isEmpty() ? QVariant() : QVariant(pais));
    }
    qint64 id = 0;
    // A non-zero result counts as saved, and id then names the beneficiary. Only a transfer goes
    // on to write its account, marked AbonoDirecto "1".
    const bool grabado = datos.UpdateBeneficiariodeFavorito(benef, id) != 0;
    if (grabado && !cheque) {
        benef.Add(QStringLiteral("AbonoDirecto"), QStringLiteral("1"));
        datos.UpdateCuentaImport(benef, id);
    }
}

// The whole file runs in one transaction, with records numbered from 1. The transaction is
// confirmed after the last record, and the CRC is stored after that. The no-country message is
// shown at most once.
void CImportacionOrdenantes::Importacion_Favoritos(const QString &StrFicheroImp)
{
    mFalloExplicado = false;
    ConOrigen("CImportacionOrdenantes.Importacion_Favoritos", [&] {
        const Ejecucion ejecucion(*this);
        QByteArray datos;
        if (!Leer(StrFicheroImp, datos, T(11165) + u' ' + T(11166) + kSalto))
            return;
        bool avisarSinPais = false;
        Transaccion t(gConexion());
        Registros registros(datos);
        QByteArray r;
        for (long n = 1; registros.Siguiente(r); ++n)
            LeerFavorito(r, n, avisarSinPais);
        t.Confirmar();
        GuardarCRC(datos, QStringLiteral("CRC Favoritos"));
        if (avisarSinPais)
            Dlg::MsgBox(QStringLiteral("Se han importado Cuentas de Beneficiario sin País. Revise las cuentas de "
                                       "Beneficiarios."),
                        Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, QStringLiteral("Favoritos"), mVentana);
    });
}
