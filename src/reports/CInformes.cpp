#include "reports/CInformes.h"

#include "core/ErrorApp.h"
#include "core/Textos.h"
#include "platform/Reloj.h"
#include "platform/VistaPrevia.h"
#include "remittances/FechasRemesas.h"
#include "reports/ActiveReport1.h"
#include "reports/CLogDb.h"

bool CInformes::InfLogImportaciones(const QDate &strFecha, int intOrden)
{
    return ConOrigen(" CInformes.InfLogImportaciones ", [&] {
        ActiveReport1 informe;
        informe.FijarOrigen(CLogDb::ConsultaLineas(true), CLogDb::ParametrosLineas(strFecha, intOrden));
        informe.tag = LoadResString(11240);
        const auto rotulo = [&](const char *control, const QString &texto) {
            informe.Control(QString::fromLatin1(control)).texto = texto;
        };
        rotulo("lblCaptionFecha", LoadResString(10757) + u':');
        rotulo("lblCaptionOrdenImp", LoadResString(10758) + u':');
        rotulo("lblFecha", FechasRemesas::Mostrar(strFecha));
        rotulo("lblOrden", QString::number(intOrden));
        rotulo("lblCaptionInforme", LoadResString(11240));
        rotulo("lblCaptionRemesa", LoadResString(10640));
        rotulo("lblCaptionOrden", LoadResString(11241));
        rotulo("lblCaptionImporte", LoadResString(10590));
        rotulo("lblCaptionDescripcion", LoadResString(10806));
        rotulo("lblDe", LoadResString(10819));
        rotulo("lblPagina", LoadResString(10663));
        rotulo("lblFechaImpresion", FechasRemesas::Mostrar(Reloj::Hoy()));
        VistaPrevia::Mostrar(informe.Ejecutar());
        return false;
    });
}
