/*
 * Runs the import-log and beneficiaries reports. Each method builds a fresh report object on its
 * layout, binds the query, sets the run-time captions, runs it and passes the result to the modal
 * preview. All of this happens inside ConOrigen under the method's source name. The return values
 * are fixed: false for the log, 0 for the beneficiaries.
 */
#include "reports/CInformes.h"

#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "platform/Reloj.h"
#include "platform/VistaPrevia.h"
#include "remittances/FechasRemesas.h"
#include "reports/ActRptBeneficiarios.h"
#include "reports/ActiveReport1.h"
#include "reports/CLogDb.h"

bool CInformes::InfLogImportaciones(const QDate &strFecha, int intOrden)
{
    return ConOrigen(" CInformes.InfLogImportaciones ", [&] {
        ActiveReport1 informe;
        // The log lines' query and its parameters come from CLogDb for the chosen run date and
        // order.
        informe.FijarOrigen(CLogDb::ConsultaLineas(true), CLogDb::ParametrosLineas(strFecha, intOrden));
        informe.tag = LoadResString(11240);
        // The date and order captions get a trailing colon here. The run's date and today's date
        // are both shown through FechasRemesas::Mostrar.
        informe.FijarTextos({
            {"lblCaptionFecha", LoadResString(10757) + u':'},
            {"lblCaptionOrdenImp", LoadResString(10758) + u':'},
            {"lblFecha", FechasRemesas::Mostrar(strFecha)},
            {"lblOrden", QString::number(intOrden)},
            {"lblCaptionInforme", LoadResString(11240)},
            {"lblCaptionRemesa", LoadResString(10640)},
            {"lblCaptionOrden", LoadResString(11241)},
            {"lblCaptionImporte", LoadResString(10590)},
            {"lblCaptionDescripcion", LoadResString(10806)},
            {"lblDe", LoadResString(10819)},
            {"lblPagina", LoadResString(10663)},
            {"lblFechaImpresion", FechasRemesas::Mostrar(Reloj::Hoy())},
        });
        VistaPrevia::Mostrar(informe.Ejecutar());
        // False is returned whatever the report held, once the preview is closed.
        return false;
    });
}

int CInformes::InfBeneficiariosActRpt(int strOrden)
{
    return ConOrigen(" CInformes.InfBeneficiariosActRpt ", [&] {
        ActRptBeneficiarios informe;
        // IdBeneficiario last: the lines of one beneficiary stay together, and two that
        // share a key (or have none) stay apart.
        const QString orden = strOrden == 0 ? QStringLiteral(" ORDER BY Beneficiarios.CifBeneficiario,"
                                                             " Beneficiarios.Nombre, Beneficiarios.IdBeneficiario")
                                            : QStringLiteral(" ORDER BY Beneficiarios.Nombre,"
                                                             " Beneficiarios.CifBeneficiario, Beneficiarios.IdBeneficiario");
        // The LEFT JOINs keep beneficiaries with no account, whose null Cuenta prints "-", and
        // those with no known country, printed without it. Cuentas_Beneficiario.IdCuenta, added
        // last, fixes the order of one beneficiary's accounts.
        informe.FijarOrigen(QStringLiteral("SELECT Beneficiarios.IdBeneficiario AS IdBeneficiario,"
                                           " Beneficiarios.CifBeneficiario AS CifBeneficiario,"
                                           " Beneficiarios.Nombre AS Nombre, Beneficiarios.Plaza AS Plaza,"
                                           " Beneficiarios.Provincia AS Provincia,"
                                           " Cuentas_Beneficiario.Cuenta AS Cuenta, Paises.Descripcion AS Descripcion"
                                           " FROM Beneficiarios"
                                           " LEFT JOIN Cuentas_Beneficiario"
                                           " ON Cuentas_Beneficiario.IdBeneficiario = Beneficiarios.IdBeneficiario"
                                           " LEFT JOIN Paises ON Beneficiarios.Pais = Paises.PaisSwf") +
                            orden + QStringLiteral(", Cuentas_Beneficiario.IdCuenta"));
        // One title serves both as the heading lblFenwa and as the report's tag.
        const QString titulo = LoadResString(10631);
        informe.tag = titulo;
        // lblNombre is rebuilt from two resource strings joined by a space, replacing the designed
        // "Nombre Beneficiario".
        informe.FijarTextos({
            {"lblFenwa", titulo},
            {"lblIdBeneficiario", LoadResString(10632)},
            {"lblNombre", LoadResString(10074) + u' ' + LoadResString(10038)},
            {"lblDireccion", LoadResString(10017)},
            {"lblProvincia", QStringLiteral("Cuenta")},
            {"lblFecha", LoadResString(10662)},
            {"lblPagina", LoadResString(10663)},
            {"lblde", LoadResString(10819)},
        });
        VistaPrevia::Mostrar(informe.Ejecutar());
        return 0;
    });
}
