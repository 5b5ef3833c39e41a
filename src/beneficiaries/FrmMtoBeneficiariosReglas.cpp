/*
 * Holds the beneficiary form's rules as plain functions with no widgets: the word for an account
 * type, what a change of type clears, the IBAN groups and the account key. They also decide when a
 * save is written, asked about or refused, which account row to select after a save, and which
 * Alta/Baja buttons are enabled. The form reads its fields into values and passes them in, and
 * each function returns a decision, a row or a message text for the form to apply. The key filters
 * at the end take one key code and return the code to insert, or 0 to drop the key.
 */
#include "beneficiaries/FrmMtoBeneficiariosReglas.h"

#include "core/TextoSQL.h"
#include "core/Validaciones.h"

namespace ReglasBeneficiarios {
namespace {

// Type words that DecidirCambioTipo compares; PalabraTipoCuenta produces them.
const QString kNacional = QStringLiteral("NACIONAL");
const QString kUE = QStringLiteral("UE");
const QString kNoUE = QStringLiteral("NOUE");

// Full Unicode upper-case of a key code, so 'ñ' becomes 'Ñ'. A code of 0 or below passes
// unchanged, so a dropped key stays dropped.
int Mayuscula(int tecla) { return tecla > 0 ? int(QChar(char16_t(tecla)).toUpper().unicode()) : tecla; }

// Only a to z: accented and other small letters keep their code.
int MayusculaAZ(int tecla) { return tecla >= 'a' && tecla <= 'z' ? tecla - ('a' - 'A') : tecla; }

} // namespace

QString PalabraTipoCuenta(int tipo)
{
    // Any type other than 1 or 2 is NOUE.
    switch (tipo) {
    case 1: return kNacional;
    case 2: return kUE;
    default: return kNoUE;
    }
}

CambioTipo DecidirCambioTipo(const QString &actual, const QString &nuevo, const QString &descCuenta,
                             const QString &codPais)
{
    CambioTipo r;
    // The first two characters of the description are compared with the country code; a
    // description starting "FR76" under "ES" counts as another country.
    const bool otroPais = descCuenta.left(2) != codPais;
    // From NACIONAL or NOUE, any change of type clears the fields, and a move to UE also copies
    // the country.
    if (actual == kNacional || actual == kNoUE) {
        r.limpiar = nuevo != actual;
        r.copiarPais = nuevo == kUE;
    } else if (actual == kUE) {
        // An IBAN typed for another country is of no use under this one.
        r.limpiar = nuevo != kUE || otroPais;
        r.copiarPais = nuevo == kUE && otroPais;
    } else {
        // An unknown current type always clears.
        r.limpiar = true;
    }
    return r;
}

QStringList GruposIBAN(const QString &entidad, const QString &oficina, const QString &dc, const QString &cuenta)
{
    // Splits the 20-digit national account into five groups of four. Example: dc "45" and cuenta
    // "1234567890" give "4512", "3456" and "7890" after the entity and the office.
    return {entidad, oficina, dc + cuenta.left(2), cuenta.mid(2, 4), cuenta.mid(6, 4)};
}

bool CuentaCompleta(const QString &entidad, const QString &oficina, const QString &dc, const QString &cuenta)
{
    // Trimmed lengths must be exactly 4, 4, 2 and 10; anything shorter or longer is incomplete.
    return entidad.trimmed().size() == 4 && oficina.trimmed().size() == 4 && dc.trimmed().size() == 2 &&
           cuenta.trimmed().size() == 10;
}

QString CabeceraIBAN(int tipo, const QString &entidad, const QString &oficina, const QString &dc,
                     const QString &cuenta, const QString &descCuenta)
{
    // Incomplete parts give an empty header, even for a type that is not national.
    if (!CuentaCompleta(entidad, oficina, dc, cuenta))
        return {};
    // National: the header comes from the 20 joined digits, passed with -1. Any other type uses
    // the description, passed with 0.
    if (tipo == 1)
        return Globals::strIBAN(entidad.trimmed() + oficina.trimmed() + dc.trimmed() + cuenta.trimmed(), -1);
    return Globals::strIBAN(descCuenta.trimmed(), 0);
}

QString ClaveCuenta(bool nacional, const QString &lblIBAN, const QString &entidad, const QString &oficina,
                    const QString &dc, const QString &cuenta, const QString &descCuenta)
{
    // Example: "ES12", "2100", "0001", "00" and "1234567890" give "ES1221000001001234567890".
    if (nacional)
        return lblIBAN.trimmed() + entidad.trimmed() + oficina.trimmed() + dc.trimmed() + cuenta.trimmed();
    return descCuenta.trimmed();
}

QString SinBlancos(const QString &texto)
{
    // Removes only plain spaces; tabs and other blanks stay.
    QString r;
    for (const QChar c : texto)
        if (c != u' ')
            r += c;
    return r;
}

Provincia RefrescoProvincia(const QString &cp, const QString &paisBenef)
{
    const QString codigo = cp.trimmed();
    // The characters after the first two of the trimmed code: "28001" gives "001", which loads the
    // province, while "28" gives an empty rest, which clears it.
    const QString resto = codigo.size() > 2 ? codigo.mid(2) : QString();
    // For any country other than ES, the province is left as it is, whatever the code.
    if (paisBenef.toUpper() != u"ES")
        return Provincia::SinCambio;
    // Plain digits only: a sign, separator or blank in a pasted code is not a number.
    return !resto.isEmpty() && Tools::blnSoloDigitos(resto) ? Provincia::Cargar : Provincia::Vaciar;
}

bool DatosVacios(const QStringList &campos)
{
    // True for an empty list too; a field made only of blanks counts as empty.
    for (const QString &c : campos)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

BotonesAltaBaja GestionaBotones(bool habilitar, bool hayPaises, bool altaCuentaAbierta, int filasBeneficiarios,
                                int filasCuentas)
{
    BotonesAltaBaja b;
    // Disabled: the default-constructed set is returned untouched.
    if (!habilitar)
        return b;
    b.alta = true;
    b.baja = filasBeneficiarios > 0;
    // Adding an account needs countries, no account Alta already open and a row in either list.
    // Deleting an account also needs an account row.
    b.altaCuenta = hayPaises && !altaCuentaAbierta && (filasCuentas > 0 || filasBeneficiarios > 0);
    b.bajaCuenta = hayPaises && !altaCuentaAbierta && filasCuentas > 0;
    return b;
}

bool PreguntarAlCerrar(bool aceptarHabilitado, long contadorInactividad, bool datosVacios)
{
    // A counter of -1 skips the question.
    return aceptarHabilitado && contadorInactividad != -1 && !datosVacios;
}

DecisionCuenta DecidirCuenta(bool conBeneficiario, bool altaBeneficiario, bool altaCuenta, qint64 idRetenida,
                             qint64 idMostrada)
{
    // A new beneficiary's code has been checked to be new: it holds no account yet.
    if (conBeneficiario && altaBeneficiario)
        return DecisionCuenta::Grabar;
    // A beneficiary never holds one account text twice.
    if (altaCuenta)
        return idRetenida == 0 ? DecisionCuenta::Grabar : DecisionCuenta::Duplicada;
    // Editing: it asks when the text is free or is held by the very account shown; held by any
    // other account, it is Duplicada.
    return idRetenida == 0 || idRetenida == idMostrada ? DecisionCuenta::Preguntar : DecisionCuenta::Duplicada;
}

int FilaCuentaTrasGrabar(bool altaBeneficiario, bool altaCuenta, bool cambioCuenta, int filasCuentas,
                         int filaActiva, int filaNotada)
{
    // A new beneficiary with its account: row 1 if the account list was empty, otherwise the
    // active row.
    if (altaBeneficiario && cambioCuenta)
        return filasCuentas == 0 ? 1 : filaActiva;
    if (altaBeneficiario)
        return filaNotada;
    // A new account is appended, so its row is one past the old count.
    if (altaCuenta)
        return filasCuentas + 1;
    if (cambioCuenta)
        return filaActiva;
    return filaNotada;
}

QString PreguntaModificarBeneficiario(const QString &codBen)
{
    return QStringLiteral("¿Desea modificar el Beneficiario: ") + codBen + u'?';
}

QString AvisoOficina(const QString &oficina)
{
    // Lines are separated by '\r', as in every message text here.
    return QStringLiteral("AVISO INFORMATIVO:\r\rLa oficina ( ") + oficina.trimmed() +
           QStringLiteral(" ) no se encuentra disponible en el\rlistado por defecto de Oficinas Morlanca.\r\r"
                          "El proceso del programa continuará normalmente.");
}

QString PreguntaBajaBeneficiario(bool conOrdenes)
{
    const QString pregunta = QStringLiteral("¿Desea borrar este Beneficiario y sus Cuentas?");
    if (!conOrdenes)
        return pregunta;
    return QStringLiteral("El Beneficiario seleccionado tiene Documentos de Pago\rasociados que serán eliminados.\r\r") +
           pregunta;
}

QString PreguntaBajaCuenta()
{
    return QStringLiteral("Al borrar una Cuenta también se borraran sus respectivos\rDocumentos de Pago asociados."
                          "\r\r¿Desea borrar este Cuenta?");
}

QString AvisoSinPaises()
{
    return QStringLiteral("No existe ningún país definido en la Base de Datos, no se pueden\r"
                          "dar de alta ni modificar cuentas de Beneficiarios.\rImporte el fichero de paises.");
}

// The key is validated first and only then upper-cased, and only from a to z.
int FiltroClave(int tecla) { return MayusculaAZ(Globals::ValidarTeclaTexto(tecla, false, true, true)); }

int FiltroNombre(int tecla) { return Globals::ValidarTeclaTexto(tecla, false, false, true); }

int FiltroProvincia(int tecla) { return Globals::ValidarTeclaTexto(tecla, true, true, true); }

int FiltroCodigoPostal(int tecla, const QString &paisBenef)
{
    // Spaces are always dropped. For ES the key also goes through the numeric check, and every key
    // that remains is upper-cased.
    if (tecla == ' ')
        return 0;
    if (paisBenef.toUpper() == u"ES")
        tecla = Globals::ValidarTeclaNumerica(tecla);
    return Mayuscula(tecla);
}

int FiltroPais(int tecla)
{
    if (tecla == ' ')
        return 0;
    return Mayuscula(Globals::ValidarTeclaLetra(tecla));
}

int FiltroDigitos(FiltrosTeclado::EstadoTexto &estado, int tecla, int digitos)
{
    Globals::blnValidarTeclaImporte(estado, tecla, digitos, 0, false, false);
    return tecla;
}

int FiltroCuentaTexto(int tecla)
{
    // Backspace passes untouched. Letters come back upper-case and digits unchanged; anything
    // else, an accented letter such as 'é' included, is dropped.
    if (tecla == FiltrosTeclado::kRetroceso)
        return tecla;
    const int mayuscula = Mayuscula(tecla);
    if (mayuscula >= 'A' && mayuscula <= 'Z')
        return mayuscula;
    return Tools::blnEsDigito(tecla) ? tecla : 0;
}

// Spaces are dropped, a to z are upper-cased, and every other key is kept.
int FiltroSwift(int tecla) { return tecla == ' ' ? 0 : MayusculaAZ(tecla); }

} // namespace ReglasBeneficiarios
