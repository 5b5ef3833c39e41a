/*
 * Holds a fixed table of import error codes, each with a form, a leading text, the kind of value
 * it shows, a trailing text and an optional numbered text from Globals::Texto. Buscar finds an
 * entry by number. Componer joins its texts and prefixes them, according to the form, with the
 * document, beneficiary or ordering-party number. DelRun and Totales recognise the run's own
 * messages by composing them once and comparing whole strings. The composed messages are what
 * CExportImport joins with '~' into its pending errors and later writes out one by one.
 */
#include "bankimport/CodigosError.h"

#include "core/Textos.h"

#include <QStringBuilder>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <iterator>

namespace CodigosError {
namespace {

using F = Forma;
using D = Dato;

// Texts letter for letter as the bank's staff know them: typos, missing accents and the
// blanks at either end included.
const Codigo kCodigos[] = {
    {1, F::D, u" - La fecha Vto. es incorrecta, actualizada con la del día", D::Ninguno, u"", 0},
    {2, F::D, u" - La fecha Vto. es menor a la fecha de hoy", D::Ninguno, u"", 0},
    {3, F::D, u" - El importe es 0", D::Ninguno, u"", 0},
    {4, F::D, u" - El importe del pago es superior al permitido para Nóminas ( ", D::MaximoNomina, u" € ).", 0},
    {5, F::D, u" - El importe del pago no puede ser negativo.", D::Ninguno, u"", 0},
    {6, F::D, u" - Falta especificar el concepto de Pago Exterior.", D::Ninguno, u"", 0},
    {7, F::D, u" - El Código Estadístico no es correcto.", D::Ninguno, u"", 0},
    {8, F::D, u" - Falta especificar el País del Pago Exterior.", D::Ninguno, u"", 0},
    {9, F::D, u" - Falta especificar el Indicador de Estado del Pago Exterior.", D::Ninguno, u"", 0},
    {10, F::DB, u" - Falta especificar el País de la cuenta del Beneficiario.", D::Ninguno, u"", 0},
    {11, F::D, u" - El código de País de la cuenta del Beneficiario no es válido.", D::Ninguno, u"", 0},
    {12, F::DB, u" - La Cuenta del Beneficiario no es válida.", D::Ninguno, u"", 0},
    {13, F::DB, u" - Falta especificar Orden de Abono Directo para la cuenta del Beneficiario.", D::Ninguno, u"", 0},
    {14, F::DB, u" - El campo Domicilio del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo.", D::Ninguno, u"", 0},
    {15, F::DB, u" - El campo Código Postal del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo.", D::Ninguno, u"", 0},
    {16, F::DB, u" - El campo Provincia del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo.", D::Ninguno, u"", 0},
    {17, F::DB, u" - El campo Localidad del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo.", D::Ninguno, u"", 0},
    {18, F::DB, u" - El Código IBAN de la cuenta del Beneficiario no es correcto.", D::Ninguno, u"", 0},
    {19, F::DB, u" - Falta especificar Dirección Swift de la cuenta del Beneficiario.", D::Ninguno, u"", 0},
    {20, F::DB, u" - Cif de Beneficiario incorrecto ", D::Ninguno, u"", 0},
    {21, F::DB, u" - ", D::Ninguno, u"", 111},
    {22, F::DB, u" - El campo Domicilio del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré.", D::Ninguno, u"", 0},
    {23, F::DB, u" - El campo Código Postal del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré.", D::Ninguno, u"", 0},
    {24, F::DB, u" - El campo Provincia del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré.", D::Ninguno, u"", 0},
    {25, F::DB, u" - El campo Localidad del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré.", D::Ninguno, u"", 0},
    {30, F::Simple, u"", D::Ninguno, u"", 740},
    {31, F::Simple, u"Falta la cabecera, Se grabará la remesa con valores por defecto ", D::Ninguno, u"", 0},
    {32, F::Simple, u"", D::Ninguno, u"", 742},
    {33, F::Simple, u"La linea ", D::Linea, u" es una linea en blanco", 0},
    {34, F::Simple, u"Error en Linea Nº : ", D::Linea, u" ", 1335},
    {35, F::Simple, u"Error en secuencia en la linea Nº : ", D::Linea, u"", 0},
    {36, F::Simple, u"El Pago ", D::Pago, u" no se importará porque el usuario no tiene permisos", 0},
    {37, F::Simple, u"La fecha de Proceso es incorrecta.", D::Ninguno, u"", 0},
    {38, F::O, u" La Clave del ordenante debe ser un NIF/CIF", D::Ninguno, u"", 0},
    {39, F::O, u" Falta la Localidad del ordenante", D::Ninguno, u"", 0},
    {40, F::O, u" Falta el Domicilio del ordenante", D::Ninguno, u"", 0},
    {41, F::O, u" Falta el Nombre de Ordenante", D::Ninguno, u"", 0},
    {42, F::O, u" Falta el IdOrdenante ", D::Ninguno, u"", 0},
    {43, F::O, u" Cuenta Incorrecta", D::Ninguno, u"", 0},
    {44, F::DB, u" - El Código Postal del Beneficiario, si el país es España, es obligatorio, debe ser numérico y tener una longitud de 5 caracteres.", D::Ninguno, u"", 0},
    {45, F::DB, u" - Telefono del Beneficiario incorrecto, no se actualizará este campo ", D::Ninguno, u"", 0},
    {46, F::DB, u" - Email del Beneficiario incorrecto, no se actualizará este campo ", D::Ninguno, u"", 0},
    {47, F::DB, u" - La Dirección Swift de la cuenta del Beneficiario deben tener una longitud de 8 caracteres.", D::Ninguno, u"", 0},
    {48, F::DB, u" - Los caracteres 5 y 6 de Dirección Swift de la cuenta del Beneficiario deben coincidir con la Iso del pais.", D::Ninguno, u"", 0},
    {50, F::D, u" - La fecha del pago es erronea, actualizada con la del día", D::Ninguno, u"", 0},
    {51, F::O, u" El Sufijo del Ordenante debe ser un numero entre 000 y 999 ", D::Ninguno, u"", 0},
    {52, F::D, u" - Abono Directo de la cuenta del Beneficiario erróneo.", D::Ninguno, u"", 0},
    {53, F::D, u" - El concepto del pago es erróneo, se ha generado el pago como Transferencia.", D::Ninguno, u"", 0},
    {54, F::DB, u" - La Direccion swift de la cuenta del Beneficiario está inactiva por tener un 1 en la posición 8.", D::Ninguno, u"", 0},
    {55, F::Simple, u" Falta Linea de Totales ", D::Ninguno, u"", 0},
    {56, F::Simple, u" Existen grupos cuyo importe es menor o igual a 0 ", D::Ninguno, u"", 0},
    {57, F::D, u" - El importe del pago es superior al permitido para Pagos Transfronterizos( ", D::MaximoTransfronterizo, u" € ).", 0},
    {58, F::D, u" - El importe del pago debe ser superior a  ", D::MaximoTransfronterizo, u" € .", 0},
    {59, F::D, u" - El código de País del País del Pago Exterior no es válido.", D::Ninguno, u"", 0},
    {60, F::D, u" - El Indicador de Estado del Pago Exterior no es válido.", D::Ninguno, u"", 0},
    {61, F::D, u" - El valor de Gasto es erróneo, se ha modificado por 'a cuenta del ordenante'.", D::Ninguno, u"", 0},
    {62, F::D, u" - El valor de Gasto es erróneo, se ha modificado por 'Gastos Compartidos'.", D::Ninguno, u"", 0},
    {63, F::Simple, u"La importación ha sido interrumpida por el usuario", D::Ninguno, u"", 0},
    {64, F::DB, u" - El campo País del Beneficiario no puede estar en blanco porque la orden es del tipo Cheque Transfronterizo/Especial.", D::Ninguno, u"", 0},
    {65, F::DB, u" - El País del Beneficiario no existe en la Base de datos.", D::Ninguno, u"", 0},
    {66, F::ADAB, u" - La oficina ", D::OficinaCuenta, u" no se encuentra disponible en el listado por defecto de Oficinas Morlanca.", 0},
    {67, F::AD, u" - La oficina ", D::OficinaBban, u" no se encuentra disponible en el listado por defecto de Oficinas Morlanca.", 0},
    {69, F::DB, u" - El País del Beneficiario no se modificará por que el código postal actual del Beneficiario es erróneo si el país es España.", D::Ninguno, u"", 0},
    {70, F::AO, u" La oficina ", D::OficinaOrdenante, u" de la cuenta de ordenante no se encuentra disponible en el listado por defecto de Oficinas Morlanca.", 0},
    {71, F::AO, u" El Tipo de cuenta no es un tipo válido.", D::Ninguno, u"", 0},
};

} // namespace

const Codigo *Buscar(int numero)
{
    // Linear search that returns the first entry with that number; numbers absent from the table,
    // such as 0, 26 to 29, 49 or 68, give nullptr, and Rellena_strErrores then queues nothing.
    const auto it = std::find_if(std::begin(kCodigos), std::end(kCodigos),
                                 [numero](const Codigo &c) { return c.numero == numero; });
    return it == std::end(kCodigos) ? nullptr : &*it;
}

QString Componer(const Codigo &c, bool blnBenefImp, const Numeros &n, const QString &valor)
{
    // Each text is put together at once, with only the number it shows: a wrong file
    // gives one of these on each of its lines.
    const QString t = QStringView(c.texto) % (c.dato != Dato::Ninguno ? QStringView(valor) : QStringView()) %
                      QStringView(c.tras) % (c.textoNumerado != 0 ? Globals::Texto(c.textoNumerado) : QString());
    // The prefix carries the number chosen by the form: D and AD give the document, O and AO the
    // ordering party, and DB and ADAB the beneficiary only when blnBenefImp is set. Code 3 for
    // document 5 gives "Error en el documento nº 5 - El importe es 0".
    switch (c.forma) {
    case Forma::D:
        return u"Error en el documento nº " % QString::number(n.documento) % t;
    case Forma::DB:
        // Numbered among beneficiaries only in a beneficiaries-only run; otherwise the same entry
        // names the order's document.
        if (blnBenefImp)
            return u"Error en el Beneficiario nº " % QString::number(n.beneficiario) % t;
        return u"Error en el documento nº " % QString::number(n.documento) % t;
    case Forma::O:
        // O and AO texts have no dash of their own, so " - " is added here. Because those texts
        // begin with a blank, code 41 for party 2 reads "Error en el ordenante nº 2 -  Falta el
        // Nombre de Ordenante", with two spaces.
        return u"Error en el ordenante nº " % QString::number(n.ordenante) % u" - " % t;
    case Forma::AO:
        return u"Aviso en el ordenante nº " % QString::number(n.ordenante) % u" - " % t;
    case Forma::ADAB:
        if (blnBenefImp)
            return u"Aviso en el Beneficiario nº " % QString::number(n.beneficiario) % t;
        return u"Aviso en el documento nº " % QString::number(n.documento) % t;
    case Forma::AD:
        return u"Aviso en el documento nº " % QString::number(n.documento) % t;
    case Forma::Simple:
        break;
    }
    // Simple, and any form outside the cases, returns the bare text with no number.
    return t;
}

bool DelRun(const QString &mensaje)
{
    // Composed once: the texts are the program's own and never change while it runs.
    static const QStringList kMensajes = [] {
        QStringList m;
        for (const int numero : {30, 56, 63})
            m << Componer(*Buscar(numero), false, {}, {});
        return m;
    }();
    // Whole-string comparison: a piece split from the pending errors matches only if it is exactly
    // one of the three texts.
    return kMensajes.contains(mensaje);
}

bool Totales(const QString &mensaje)
{
    // Only the message of code 30, built the same way as in DelRun; GrabarLogImportacion uses it
    // to keep these lines under a bound of their own.
    static const QString kTotales = Componer(*Buscar(30), false, {}, {});
    return mensaje == kTotales;
}

} // namespace CodigosError
