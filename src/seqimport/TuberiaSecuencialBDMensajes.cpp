// The sequential import's incidents: no codes and no import log, each a line written at
// once into the incidents box, numbered by the document or the ordering party in hand,
// worded as the bank's staff know them (typos and blanks included); and the counters each
// one raises.
#include "seqimport/TuberiaSecuencialBD.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Globals.h"
#include "core/Importe.h"
#include "core/Textos.h"
#include "seqimport/cImportSecuencial.h"

#include <QStringBuilder>

namespace {

// Appended to each cheque-only blank-field text in TextoBeneficiario; the leading CR LF puts the
// reason on a line of its own.
const QString kCheque = QStringLiteral("\r\nporque el Pago es del tipo Cheque/Pagaré.");
// Completes the four address-field texts of TextoCuenta, whose prefixes end with the field's name
// and no blank, since this text starts with one.
const QString kSinAbono = QStringLiteral(" del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin "
                                         "Orden de Abono Directo.");
// Shared by the payroll and the transfer expense failures, which both give the same wording.
const QString kGastosOrdenante =
    QStringLiteral("El valor de Gasto es erróneo, se ha modificado por 'a cuenta del ordenante'.");

// The limit text is turned into an amount using the given key name, then written back as amount
// text for the message.
QString Maximo(const QString &limite, const char *clave) { return Importe::ATexto(Importe::DeLimiteINI(limite, clave)); }

// Ninguno leaves the switch and yields an empty text, as does any value outside the listed cases.
QString TextoOrdenante(ReglasOrdenante::Fallo fallo)
{
    using F = ReglasOrdenante::Fallo;
    switch (fallo) {
    case F::Ninguno:
        break;
    case F::Cuenta:
        return QStringLiteral("Cuenta Incorrecta");
    case F::TipoCuenta:
        return QStringLiteral("El Tipo de cuenta no es un tipo válido.");
    case F::Id:
        return QStringLiteral("Falta el IdOrdenante ");
    case F::Nombre:
        return QStringLiteral("Falta el Nombre de Ordenante");
    case F::Domicilio:
        return QStringLiteral("Falta el Domicilio del ordenante");
    case F::Localidad:
        return QStringLiteral("Falta la Localidad del ordenante");
    case F::Nif:
        return QStringLiteral("La Clave del ordenante debe ser un NIF/CIF/NIE");
    }
    return {};
}

// Concepto, and any value outside the listed cases, yields an empty text.
QString TextoOrden(TuberiaOrden::Fallo fallo)
{
    using F = TuberiaOrden::Fallo;
    // The cross-border maximum and the special-payment minimum are both built from this one limit
    // and key.
    const QString &trans = Globals::g.gstrValorMaximoTransfronterizo;
    switch (fallo) {
    case F::FechaVtoVacia:
        return QStringLiteral("La fecha Vto. es incorrecta, actualizada con la del día");
    case F::FechaVtoPasada:
        return QStringLiteral("La fecha Vto. es menor a la fecha de hoy");
    case F::FechaTalon:
        return QStringLiteral(" La fecha del pago es erronea, actualizada con la del día");
    case F::ImporteGrande:
        return QStringLiteral("El importe es demasiado grande, actualizado a 10 enteros y 2 decimales.");
    case F::ImporteCero:
        return QStringLiteral("El importe debe ser numérico y distinto de 0 ");
    case F::MaximoNomina:
        return QStringLiteral("El importe del pago es superior al permitido para Nóminas ( ") +
               Maximo(Globals::g.gstrValorMaximoNomina, "Valor Maximo Nomina") + QStringLiteral(" € ).");
    case F::GastosNomina:
    case F::GastosTransferencia:
        return kGastosOrdenante;
    case F::Concepto:
        break; // the concept is what tells payroll from transfers here
    case F::Negativo:
        return QStringLiteral("El importe del pago no puede ser negativo.");
    case F::MaximoTransfronterizo:
        return QStringLiteral("El importe del pago es superior al permitido para pagos Transfronterizos( ") +
               Maximo(trans, "Valor Maximo Transfronterizo") + QStringLiteral(" € ).");
    case F::MinimoEspecial:
        return QStringLiteral("El importe del pago debe ser superior a ( ") +
               Maximo(trans, "Valor Maximo Transfronterizo") + QStringLiteral(" € ).");
    case F::ConceptoExterior:
        return QStringLiteral("Falta especificar el concepto de Pago Exterior.");
    case F::CodigoEstadistico:
        return QStringLiteral("El Código Estadístico no es correcto.");
    case F::PaisMercanciaFalta:
        return QStringLiteral("Falta especificar el País del Pago Exterior.");
    case F::PaisMercanciaDesconocido:
        return QStringLiteral("El código de País del País del Pago Exterior no es válido.");
    case F::IndicadorFalta:
        return QStringLiteral("Falta especificar el Indicador de Estado del Pago.");
    case F::IndicadorInvalido:
        return QStringLiteral("El Indicador de Estado del Pago no es válido.");
    case F::GastosExterior:
        return QStringLiteral("El valor de Gasto es erróneo, se ha modificado por 'Gastos Compartidos'.");
    }
    return {};
}

// Clave yields an empty text; Nombre takes its wording from the shared texts through
// Globals::Texto.
QString TextoBeneficiario(ReglasBeneficiario::Fallo fallo)
{
    using F = ReglasBeneficiario::Fallo;
    switch (fallo) {
    case F::Clave:
        break; // a blank key is looked up by name and address instead
    case F::Nombre:
        return Globals::Texto(111);
    case F::DomicilioCheque:
        return QStringLiteral("El campo Domicilio del Beneficiario no puede estar en blanco") + kCheque;
    case F::LocalidadCheque:
        return QStringLiteral("El campo Localidad del Beneficiario no puede estar en blanco") + kCheque;
    case F::CodPostalCheque:
        return QStringLiteral("El campo Código Postal del Beneficiario no puede estar en blanco") + kCheque;
    case F::CodPostalNumero:
        return QStringLiteral("El campo Código Postal del Beneficiario debe ser numerico.");
    case F::ProvinciaCheque:
        return QStringLiteral("El campo Provincia del Beneficiario no puede estar en blanco") + kCheque;
    case F::PaisCheque:
        return QStringLiteral("El campo País del Beneficiario no puede estar en blanco\r\n"
                              "porque la orden es del tipo Cheque Transfronterizo/Especial.");
    case F::PaisDesconocido:
        return QStringLiteral("El campo País del Beneficiario no existe en la Base de datos.");
    case F::CodPostal:
        return QStringLiteral("El Código Postal del Beneficiario, si el país es España, es obligatorio, debe ser "
                              "numérico y tener una longitud de 5 caracteres.");
    case F::CambioPais:
        return QStringLiteral("El País del Beneficiario no se modificará por que el código postal actual del "
                              "Beneficiario es erróneo si el país es España.");
    case F::Email:
        return QStringLiteral(" Email del Beneficiario incorrecto, no se actualizará este campo ");
    case F::Telefono:
        return QStringLiteral(" Telefono del Beneficiario incorrecto, no se actualizará este campo ");
    }
    return {};
}

// The beneficiary buffer is read only for the office shown in the two office failures.
QString TextoCuenta(ReglasCuentaBeneficiario::Fallo fallo, qint16 tipoCuenta, const TipoBenef &b)
{
    using F = ReglasCuentaBeneficiario::Fallo;
    switch (fallo) {
    case F::SinPais:
        return QStringLiteral("Falta especificar el País de la cuenta del Beneficiario, se importará sin valor en el "
                              "campo País.");
    case F::SinDatos:
        return QStringLiteral("Faltan los datos de la cuenta del Beneficiario.");
    case F::PaisDesconocido:
        return QStringLiteral("El código de País de la cuenta del Beneficiario no es válido, se importará sin valor "
                              "en el campo País.");
    case F::Cuenta:
        return QStringLiteral("La Cuenta del Beneficiario no es válida.");
    case F::Iban:
        return QStringLiteral("El Código IBAN de la cuenta del Beneficiario no es correcto.");
    case F::SinSwift:
        return QStringLiteral("Falta especificar Dirección Swift de la cuenta del Beneficiario.");
    case F::SwiftCorto:
        return QStringLiteral("La Dirección Swift de la cuenta del Beneficiario deben tener una longitud de 8 "
                              "caracteres.");
    case F::SwiftPais: {
        const QString texto = QStringLiteral("Los caracteres 5 y 6 de Dirección Swift de la cuenta del Beneficiario "
                                             "deben coincidir con la Iso del país.");
        // Every account type except TipoCuenta::NoUE gets the text with a leading blank.
        return tipoCuenta == TipoCuenta::NoUE ? texto : u' ' + texto;
    }
    case F::SwiftInactivo:
        return QStringLiteral("La Direccion swift de la cuenta del Beneficiario está inactiva por tener un 1 en la "
                              "posición 8.");
    case F::SinAbono:
        return QStringLiteral("Falta especificar Orden de Abono Directo para la cuenta del Beneficiario.");
    case F::AbonoErroneo:
        return QStringLiteral(" Abono Directo de la cuenta del Beneficiario erróneo.");
    case F::Domicilio:
        return QStringLiteral("El campo Domicilio") + kSinAbono;
    case F::CodPostal:
        return QStringLiteral("El campo Código Postal") + kSinAbono;
    case F::Provincia:
        return QStringLiteral("El campo Provincia") + kSinAbono;
    case F::Localidad:
        return QStringLiteral("El campo Localidad") + kSinAbono;
    case F::OficinaNacional:
    case F::OficinaExtranjera: {
        // A domestic account shows its office field. A foreign one shows characters 5 to 8 of the
        // trimmed BBAN, so "AAAABBBBCC" gives "BBBB".
        const QString oficina = fallo == F::OficinaNacional ? b.strOficinaCta.trimmed()
                                                            : b.strBbanCta.trimmed().mid(4, 4).trimmed();
        return QStringLiteral("La oficina ") + oficina +
               QStringLiteral(" no se encuentra disponible en el listado por defecto de Oficinas Morlanca.");
    }
    }
    return {};
}

} // namespace

// The document in hand is the one after those counted so far. With mlngDocumentos at 4, the line
// reads "Error en el documento nº 5 - " followed by the text. A true aviso switches to the warning
// wording.
void TuberiaSecuencialBD::Documento(const QString &texto, bool aviso)
{
    M().Incidencia((aviso ? QStringLiteral("Aviso en el documento nº ") : QStringLiteral("Error en el documento nº ")) +
                   QString::number(E().mlngDocumentos + 1) + QStringLiteral(" - ") + texto);
}

void TuberiaSecuencialBD::Ordenante(const QString &texto, bool aviso)
{
    // The party in hand among those counted so far. Built at once: a wrong file gives one
    // of these a line.
    const EstadoSecuencial &e = E();
    // The number is the imported count plus the refused count, so callers raise a counter before
    // calling. Example: 2 imported plus 1 refused gives "nº 3".
    M().Incidencia((aviso ? QStringLiteral("Aviso en el ordenante nº ") : QStringLiteral("Error en el ordenante nº ")) %
                   QString::number(e.mlngOrdenanteImp + e.mlngOrdenanteError) % u" - " % texto);
}

// ---- Ordering parties.

void TuberiaSecuencialBD::OrdenanteRechazado(ReglasOrdenante::Fallo fallo)
{
    // Counted before the line, so the line's number includes this party.
    ++E().mlngOrdenanteError;
    Ordenante(TextoOrdenante(fallo));
}

void TuberiaSecuencialBD::AvisoOficinaOrdenante()
{
    // Numbered as if refused, counting nothing.
    ++E().mlngOrdenanteError;
    // The leading blank belongs to the message as written.
    Ordenante(QStringLiteral(" La oficina ") + E().tOrdenante.strOficina.trimmed() +
                  QStringLiteral(" de la cuenta de ordenante no se encuentra disponible en el listado por defecto de "
                                 "Oficinas Morlanca."),
              true);
    // Undone after the line, so the notice leaves the refused count as it was.
    --E().mlngOrdenanteError;
}

void TuberiaSecuencialBD::SufijoOrdenante(bool valido)
{
    // bComprobarSufijo never refuses: the party is imported, a wrong suffix becomes "000".
    // One that held something else than up to three digits counts it refused as well.
    EstadoSecuencial &e = E();
    TipoOrdenante &o = e.tOrdenante;
    // Counted imported whatever the suffix, and before any line, so a suffix line carries this
    // party's number.
    ++e.mlngOrdenanteImp;
    // The identifier is upper-cased even when the suffix is valid.
    o.strIdOrdenante = o.strIdOrdenante.toUpper();
    if (valido)
        return;
    // Read before the suffix is overwritten. A blank suffix is replaced and reported but adds no
    // refusal. A suffix such as "12A" also raises mlngOrdenanteError, so that party is counted in
    // both counters.
    const bool vacio = o.strSufijo.trimmed().isEmpty();
    o.strSufijo = QStringLiteral("000");
    Ordenante(QStringLiteral("El sufijo del Ordenante no es correcto, sustituido por '000'"));
    if (!vacio)
        ++e.mlngOrdenanteError;
}

// ---- Orders.

void TuberiaSecuencialBD::IncidenciaOrden(TuberiaOrden::Fallo fallo, bool erronea)
{
    // Kept so that ComprobarTypeOrden can repeat the last failed check's text when the checks
    // throw a non-database ErrorApp. It clears this text before the checks run.
    mUltimoFalloOrden = TextoOrden(fallo);
    Documento(mUltimoFalloOrden);
    // Only a failure the caller marks erroneous sets the document's error flag; the others leave
    // only the line.
    if (erronea)
        E().blnErrorOrden = true;
}

// ---- Beneficiaries.

void TuberiaSecuencialBD::IncidenciaBeneficiario(ReglasBeneficiario::Fallo fallo)
{
    // Always worded as an error; no counter or flag is changed here.
    Documento(TextoBeneficiario(fallo));
}

void TuberiaSecuencialBD::BeneficiarioGuardado(qint64 lngIdBen)
{
    // Neither given nor found by name and address: the store gave it its id as key.
    if (E().tBenef.strClaveBen.isEmpty())
        Documento(QStringLiteral("Cif de Beneficiario incorrecto, sustituido por : ") + QString::number(lngIdBen));
}

void TuberiaSecuencialBD::IncidenciaCuenta(ReglasCuentaBeneficiario::Fallo fallo, qint16 tipoCuenta)
{
    using F = ReglasCuentaBeneficiario::Fallo;
    // Only the two office failures are written as warnings; every other account failure is written
    // as an error.
    Documento(TextoCuenta(fallo, tipoCuenta, E().tBenef), fallo == F::OficinaNacional || fallo == F::OficinaExtranjera);
}
