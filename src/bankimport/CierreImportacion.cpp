/*
 * Helpers that close an import run. The group check goes through COrdenesDB for each remittance
 * the run stored. The fixed texts and error-number tests are used when a run ends rolled back or
 * is stopped by the disk.
 */
#include "bankimport/CierreImportacion.h"

#include "orders/COrdenesDB.h"

namespace CierreImportacion {

bool GruposNoPositivos(const QList<qint64> &remesas, int intOrdenLog)
{
    COrdenesDB ordenes;
    bool alguno = false;
    // There is no early exit: a remittance after a failing one is still checked, so its groups are
    // marked too.
    for (const qint64 id : remesas)
        if (!ordenes.ComprobarGrupoImp(intOrdenLog, QString::number(id)))
            alguno = true;
    return alguno;
}

QString TextoAnulada()
{
    return QStringLiteral("Importación anulada: no se ha guardado nada de esta importación. Las remesas, ordenantes, "
                          "beneficiarios y documentos citados arriba no se han creado ni modificado.");
}

bool DiscoLleno(long numero) { return numero == 3026 || numero == 61; }

QString MensajeDiscoLleno()
{
    return QStringLiteral("El disco está lleno: no se ha guardado nada de esta importación.\n"
                          "Libere espacio y vuelva a intentarlo.");
}

bool ErrorDeDisco(long numero) { return numero == 3010; }

QString TextoErrorDeDisco() { return QStringLiteral("Error de entrada/salida en el disco de la base de datos"); }

QString MensajeErrorDeDisco()
{
    return TextoErrorDeDisco() +
           QStringLiteral(": no se ha guardado nada de esta importación.\nCompruebe el disco y vuelva a intentarlo.");
}

} // namespace CierreImportacion
