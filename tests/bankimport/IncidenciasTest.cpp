// Every error code of the bank-file import turned into its incident text, with the
// numbers of the run and the values a text shows.
#include "ComunImportacion.h"

#include <gtest/gtest.h>

namespace {

// Fixture that loads the import state with fixed counters and account fields, so that each
// incident text built by Rellena_strErrores has known numbers to check against.
class IncidenciasTest : public PruebaImportacion {
protected:
    // There are two counter sets. The expected texts match them as follows. With Run, documents
    // are nº 5 (four imported orders plus one) and the ordering party is nº 1. With SoloBenef,
    // documents are nº 1 and beneficiaries are nº 3 (one imported plus one erroneous, plus one).
    enum class Contadores {
        Run,       // four orders stored, one party refused, line 12, payment 7
        SoloBenef, // beneficiaries only: no order, one beneficiary imported, one erroneous
    };
    // Fijar is called before every case, because one engine and its state are reused across the
    // whole table of cases.
    void Fijar(Contadores c)
    {
        EstadoImportacion &e = imp->Estado();
        // Iniciar comes first so that counters from the previous case do not carry over. For
        // example, a SoloBenef case must not keep the Run's four imported orders, since its
        // expected document number is 1.
        e.Iniciar();
        // Both sets share these four values. The expected "linea 12" matches 10 + 2 and "Pago 7"
        // matches 5 + 2.
        e.mlngRegistrosTotal = 10;
        e.mlngRegistrosGrupo = 2;
        e.mlngOrdenesTotal = 5;
        e.mlngOrdenesGrupo = 2;
        if (c == Contadores::Run) {
            e.mlngOrdenesImp = 4;
            e.mlngOrdenanteError = 1;
        } else {
            e.mlngBeneficiariosImp = 1;
            e.mlngBeneficiariosErroneos = 1;
        }
        // Code 66 shows this office as "1234", so the surrounding spaces are trimmed when the text
        // is built.
        imp->Benef().strOficinaCta = QStringLiteral(" 1234 ");
        // Code 67 takes its office from the fifth to eighth characters of this BBAN. After "0999"
        // come "2345", which is what the text shows.
        imp->Benef().strBbanCta = QStringLiteral("09992345061234567890");
        // Code 70 shows this ordering-party office as "4321", without the leading space.
        imp->Ordenante().strOficina = QStringLiteral(" 4321");
    }
};

// One row per assigned code, each with its benefImp flag and counter set, checks the exact text
// that is added. In SoloBenef mode, codes 11, 52 and 67 still say "documento", while 20, 21, 65
// and 66 switch to "Beneficiario".
TEST_F(IncidenciasTest, EveryCodeComposesItsText)
{
    const struct {
        int codigo;
        bool benefImp;
        Contadores contadores;
        // UTF-16 literals keep characters such as ñ, é and € exact when they are turned into
        // QString for the comparison.
        const char16_t *esperado;
    } casos[] = {
        {1, false, Contadores::Run, u"Error en el documento nº 5 - La fecha Vto. es incorrecta, actualizada con la del día"},
        {2, false, Contadores::Run, u"Error en el documento nº 5 - La fecha Vto. es menor a la fecha de hoy"},
        {3, false, Contadores::Run, u"Error en el documento nº 5 - El importe es 0"},
        {4, false, Contadores::Run, u"Error en el documento nº 5 - El importe del pago es superior al permitido para Nóminas ( 3.000,00 € )."},
        {5, false, Contadores::Run, u"Error en el documento nº 5 - El importe del pago no puede ser negativo."},
        {6, false, Contadores::Run, u"Error en el documento nº 5 - Falta especificar el concepto de Pago Exterior."},
        {7, false, Contadores::Run, u"Error en el documento nº 5 - El Código Estadístico no es correcto."},
        {8, false, Contadores::Run, u"Error en el documento nº 5 - Falta especificar el País del Pago Exterior."},
        {9, false, Contadores::Run, u"Error en el documento nº 5 - Falta especificar el Indicador de Estado del Pago Exterior."},
        {10, false, Contadores::Run, u"Error en el documento nº 5 - Falta especificar el País de la cuenta del Beneficiario."},
        {11, false, Contadores::Run, u"Error en el documento nº 5 - El código de País de la cuenta del Beneficiario no es válido."},
        {12, false, Contadores::Run, u"Error en el documento nº 5 - La Cuenta del Beneficiario no es válida."},
        {13, false, Contadores::Run, u"Error en el documento nº 5 - Falta especificar Orden de Abono Directo para la cuenta del Beneficiario."},
        {14, false, Contadores::Run, u"Error en el documento nº 5 - El campo Domicilio del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo."},
        {15, false, Contadores::Run, u"Error en el documento nº 5 - El campo Código Postal del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo."},
        {16, false, Contadores::Run, u"Error en el documento nº 5 - El campo Provincia del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo."},
        {17, false, Contadores::Run, u"Error en el documento nº 5 - El campo Localidad del Beneficiario no puede estar en blanco si le va a asignar una Cuenta sin Orden de Abono Directo."},
        {18, false, Contadores::Run, u"Error en el documento nº 5 - El Código IBAN de la cuenta del Beneficiario no es correcto."},
        {19, false, Contadores::Run, u"Error en el documento nº 5 - Falta especificar Dirección Swift de la cuenta del Beneficiario."},
        {20, false, Contadores::Run, u"Error en el documento nº 5 - Cif de Beneficiario incorrecto "},
        {21, false, Contadores::Run, u"Error en el documento nº 5 - Falta el nombre del Beneficiario"},
        {22, false, Contadores::Run, u"Error en el documento nº 5 - El campo Domicilio del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré."},
        {23, false, Contadores::Run, u"Error en el documento nº 5 - El campo Código Postal del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré."},
        {24, false, Contadores::Run, u"Error en el documento nº 5 - El campo Provincia del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré."},
        {25, false, Contadores::Run, u"Error en el documento nº 5 - El campo Localidad del Beneficiario no puede estar en blanco porque el Pago es del tipo Cheque/Pagaré."},
        {30, false, Contadores::Run, u"Los datos validación de totales son incorrectos"},
        {31, false, Contadores::Run, u"Falta la cabecera, Se grabará la remesa con valores por defecto "},
        {32, false, Contadores::Run, u"La longitud del registro es incorrecta"},
        {33, false, Contadores::Run, u"La linea 12 es una linea en blanco"},
        {34, false, Contadores::Run, u"Error en Linea Nº : 12 Error en la línea"},
        {35, false, Contadores::Run, u"Error en secuencia en la linea Nº : 12"},
        {36, false, Contadores::Run, u"El Pago 7 no se importará porque el usuario no tiene permisos"},
        {37, false, Contadores::Run, u"La fecha de Proceso es incorrecta."},
        {38, false, Contadores::Run, u"Error en el ordenante nº 1 -  La Clave del ordenante debe ser un NIF/CIF"},
        {39, false, Contadores::Run, u"Error en el ordenante nº 1 -  Falta la Localidad del ordenante"},
        {40, false, Contadores::Run, u"Error en el ordenante nº 1 -  Falta el Domicilio del ordenante"},
        {41, false, Contadores::Run, u"Error en el ordenante nº 1 -  Falta el Nombre de Ordenante"},
        {42, false, Contadores::Run, u"Error en el ordenante nº 1 -  Falta el IdOrdenante "},
        {43, false, Contadores::Run, u"Error en el ordenante nº 1 -  Cuenta Incorrecta"},
        {44, false, Contadores::Run, u"Error en el documento nº 5 - El Código Postal del Beneficiario, si el país es España, es obligatorio, debe ser numérico y tener una longitud de 5 caracteres."},
        {45, false, Contadores::Run, u"Error en el documento nº 5 - Telefono del Beneficiario incorrecto, no se actualizará este campo "},
        {46, false, Contadores::Run, u"Error en el documento nº 5 - Email del Beneficiario incorrecto, no se actualizará este campo "},
        {47, false, Contadores::Run, u"Error en el documento nº 5 - La Dirección Swift de la cuenta del Beneficiario deben tener una longitud de 8 caracteres."},
        {48, false, Contadores::Run, u"Error en el documento nº 5 - Los caracteres 5 y 6 de Dirección Swift de la cuenta del Beneficiario deben coincidir con la Iso del pais."},
        {50, false, Contadores::Run, u"Error en el documento nº 5 - La fecha del pago es erronea, actualizada con la del día"},
        {51, false, Contadores::Run, u"Error en el ordenante nº 1 -  El Sufijo del Ordenante debe ser un numero entre 000 y 999 "},
        {52, false, Contadores::Run, u"Error en el documento nº 5 - Abono Directo de la cuenta del Beneficiario erróneo."},
        {53, false, Contadores::Run, u"Error en el documento nº 5 - El concepto del pago es erróneo, se ha generado el pago como Transferencia."},
        {54, false, Contadores::Run, u"Error en el documento nº 5 - La Direccion swift de la cuenta del Beneficiario está inactiva por tener un 1 en la posición 8."},
        {55, false, Contadores::Run, u" Falta Linea de Totales "},
        {56, false, Contadores::Run, u" Existen grupos cuyo importe es menor o igual a 0 "},
        {57, false, Contadores::Run, u"Error en el documento nº 5 - El importe del pago es superior al permitido para Pagos Transfronterizos( 12.500,00 € )."},
        {58, false, Contadores::Run, u"Error en el documento nº 5 - El importe del pago debe ser superior a  12.500,00 € ."},
        {59, false, Contadores::Run, u"Error en el documento nº 5 - El código de País del País del Pago Exterior no es válido."},
        {60, false, Contadores::Run, u"Error en el documento nº 5 - El Indicador de Estado del Pago Exterior no es válido."},
        {61, false, Contadores::Run, u"Error en el documento nº 5 - El valor de Gasto es erróneo, se ha modificado por 'a cuenta del ordenante'."},
        {62, false, Contadores::Run, u"Error en el documento nº 5 - El valor de Gasto es erróneo, se ha modificado por 'Gastos Compartidos'."},
        {63, false, Contadores::Run, u"La importación ha sido interrumpida por el usuario"},
        {64, false, Contadores::Run, u"Error en el documento nº 5 - El campo País del Beneficiario no puede estar en blanco porque la orden es del tipo Cheque Transfronterizo/Especial."},
        {65, false, Contadores::Run, u"Error en el documento nº 5 - El País del Beneficiario no existe en la Base de datos."},
        {66, false, Contadores::Run, u"Aviso en el documento nº 5 - La oficina 1234 no se encuentra disponible en el listado por defecto de Oficinas Morlanca."},
        {67, false, Contadores::Run, u"Aviso en el documento nº 5 - La oficina 2345 no se encuentra disponible en el listado por defecto de Oficinas Morlanca."},
        {69, false, Contadores::Run, u"Error en el documento nº 5 - El País del Beneficiario no se modificará por que el código postal actual del Beneficiario es erróneo si el país es España."},
        {70, false, Contadores::Run, u"Aviso en el ordenante nº 1 -  La oficina 4321 de la cuenta de ordenante no se encuentra disponible en el listado por defecto de Oficinas Morlanca."},
        {71, false, Contadores::Run, u"Aviso en el ordenante nº 1 -  El Tipo de cuenta no es un tipo válido."},
        // The beneficiaries-only import numbers beneficiaries, except in the forms that
        // always speak of the document.
        {11, true, Contadores::SoloBenef, u"Error en el documento nº 1 - El código de País de la cuenta del Beneficiario no es válido."},
        {52, true, Contadores::SoloBenef, u"Error en el documento nº 1 - Abono Directo de la cuenta del Beneficiario erróneo."},
        {67, true, Contadores::SoloBenef, u"Aviso en el documento nº 1 - La oficina 2345 no se encuentra disponible en el listado por defecto de Oficinas Morlanca."},
        {66, true, Contadores::SoloBenef, u"Aviso en el Beneficiario nº 3 - La oficina 1234 no se encuentra disponible en el listado por defecto de Oficinas Morlanca."},
        {65, true, Contadores::SoloBenef, u"Error en el Beneficiario nº 3 - El País del Beneficiario no existe en la Base de datos."},
        {20, true, Contadores::SoloBenef, u"Error en el Beneficiario nº 3 - Cif de Beneficiario incorrecto "},
        {21, true, Contadores::SoloBenef, u"Error en el Beneficiario nº 3 - Falta el nombre del Beneficiario"},
        {43, true, Contadores::SoloBenef, u"Error en el ordenante nº 0 -  Cuenta Incorrecta"},
        {33, true, Contadores::SoloBenef, u"La linea 12 es una linea en blanco"},
    };
    // Each case rebuilds the counters and the buffer, so the cases do not depend on each other's
    // order.
    for (const auto &c : casos) {
        Fijar(c.contadores);
        // Seeding "~antes" shows that the new text is appended after a '~' separator and does not
        // replace what the buffer already held.
        imp->Estado().mstrErrores = QStringLiteral("~antes");
        // mintError is set to the code here and checked afterwards to be 0, which shows that
        // composing the text also clears the pending error code.
        imp->Estado().mintError = c.codigo;
        imp->Rellena_strErrores(c.codigo, c.benefImp);
        // The failure message carries the code and the mode, so a failing row can be found among
        // the many cases.
        EXPECT_EQ(imp->Estado().mstrErrores, QStringLiteral("~antes~") + QString::fromUtf16(c.esperado))
            << c.codigo << (c.benefImp ? " benef" : "");
        EXPECT_EQ(imp->Estado().mintError, 0) << c.codigo;
    }
}

// Codes with no text leave the buffer exactly as it was, in both modes. These are 0, the gaps
// 26–29, 49 and 68, the values past the table (72 and 1000) and a negative value. mintError is
// still reset to 0 for them.
TEST_F(IncidenciasTest, UnassignedNumbersAddNothing)
{
    for (const int codigo : {0, 26, 27, 28, 29, 49, 68, 72, 1000, -1}) {
        // Both modes are tried, so no mode-specific branch adds text for an unassigned code.
        for (const bool benef : {false, true}) {
            imp->Estado().mstrErrores = QStringLiteral("~x");
            imp->Estado().mintError = codigo;
            imp->Rellena_strErrores(codigo, benef);
            EXPECT_EQ(imp->Estado().mstrErrores, QStringLiteral("~x")) << codigo;
            EXPECT_EQ(imp->Estado().mintError, 0) << codigo;
        }
    }
}

// The limits come from the global maximums and appear with dots for thousands, a comma for
// decimals and two decimals. For example, "1234567.5" becomes "1.234.567,50 €" and "0.05" becomes
// "0,05 €".
TEST_F(IncidenciasTest, LimitsShownInTheUsersFormat)
{
    const struct {
        const char *nomina;
        const char *transfronterizo;
        int codigo;
        const char16_t *esperado;
    } casos[] = {
        {"3000", "12500", 4, u"Error en el documento nº 1 - El importe del pago es superior al permitido para Nóminas ( 3.000,00 € )."},
        {"1234567.5", "12500", 4, u"Error en el documento nº 1 - El importe del pago es superior al permitido para Nóminas ( 1.234.567,50 € )."},
        {"3000", "12500", 58, u"Error en el documento nº 1 - El importe del pago debe ser superior a  12.500,00 € ."},
        {"3000", "0.05", 57, u"Error en el documento nº 1 - El importe del pago es superior al permitido para Pagos Transfronterizos( 0,05 € )."},
    };
    for (const auto &c : casos) {
        // The globals are set before each call, so the text reads the limit current at that call.
        Globals::g.gstrValorMaximoNomina = QString::fromLatin1(c.nomina);
        Globals::g.gstrValorMaximoTransfronterizo = QString::fromLatin1(c.transfronterizo);
        // Even an empty buffer gets a leading '~' before the first text, hence the '~' prefix in
        // the expected value.
        imp->Estado().mstrErrores.clear();
        // The one-argument call produces the order-import form, giving "documento nº 1" while no
        // order has been imported.
        imp->Rellena_strErrores(c.codigo);
        EXPECT_EQ(imp->Estado().mstrErrores, u'~' + QString::fromUtf16(c.esperado)) << c.nomina << " " << c.codigo;
    }
}

// Successive calls queue their texts in call order, each after its own '~'. Code 0 in the middle
// adds nothing.
TEST_F(IncidenciasTest, MessagesQueueInOrder)
{
    // With one imported order, the next document is numbered 2.
    imp->Estado().mlngOrdenesImp = 1;
    imp->Rellena_strErrores(3);
    imp->Rellena_strErrores(55);
    imp->Rellena_strErrores(0);
    EXPECT_EQ(imp->Estado().mstrErrores, QStringLiteral("~Error en el documento nº 2 - El importe es 0~ Falta Linea de Totales "));
}

} // namespace
