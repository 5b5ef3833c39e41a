// The bank-offices file: the table of the bank's own offices is replaced by the valid
// records of the file, emptied just before the first of them.
#include "refimport/CImportacionOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "reference/COficinasQXDB.h"


namespace {
constexpr qsizetype kLargoMinimo = 82;
const QString kSalto = QStringLiteral("\r\n");
QString T(long id) { return LoadResString(id); }
} // namespace

void CImportacionOrdenantes::Importacion_OficinasQX(const QString &StrFicheroImp)
{
    mFalloExplicado = false;
    ConOrigen("CImportacionOrdenantes.Importacion_OficinasQX", [&] {
        const Ejecucion ejecucion(*this);
        QByteArray datos;
        if (!Leer(StrFicheroImp, datos, T(11165) + kSalto + T(11166) + kSalto))
            return;

        COficinasQXDB oficinas;
        const auto noSeImporta = [] { return kSalto + QStringLiteral("  ") + T(11184) + kSalto; };
        Transaccion t(gConexion());
        // A file without one valid record leaves the stored offices as they are.
        bool vaciada = false;
        Registros registros(datos);
        QByteArray r;
        for (long n = 1; registros.Siguiente(r); ++n) {
            if (r.size() < kLargoMinimo) {
                Anadir([n] {
                    return Linea(n) + QStringLiteral(" : ") + T(11149) + u' ' + T(11150) + kSalto +
                           QStringLiteral("  ") + T(11184) + u' ' + T(11153) + kSalto;
                });
                ++mRechazados;
                continue;
            }
            const QString clave = TextoImportado::CampoRecortado(r, 1, 4);
            // These lines put a blank before the record number; the short-record line does not.
            const auto linea = [n] { return T(11335) + u' ' + QString::number(n) + QStringLiteral(" : "); };
            bool valida = true;
            if (clave.isEmpty()) {
                Anadir([&] { return linea() + T(11185) + noSeImporta(); });
                valida = false;
            }
            if (!clave.isEmpty() && !EsNumerico(clave)) {
                Anadir([&] { return linea() + T(11326) + u' ' + T(11329) + noSeImporta(); });
                valida = false;
            }
            if (clave.size() != 4) {
                Anadir([&] {
                    return linea() + QStringLiteral("La clave de la Oficina debe ser de 4 dígitos.") + noSeImporta();
                });
                valida = false;
            }
            if (!valida) {
                ++mRechazados;
                continue;
            }
            if (!vaciada) {
                oficinas.blnDelete_All_OficinasQX();
                vaciada = true;
            }
            // A key already stored keeps its first office.
            oficinas.blnInsert_OficinasQX(Coleccion{{QStringLiteral("ClaveOficina"), Filtrado(r, 1, 4)},
                                                    {QStringLiteral("Domicilio"), Filtrado(r, 43, 40)},
                                                    {QStringLiteral("Plaza"), Filtrado(r, 16, 27)},
                                                    {QStringLiteral("Provincia"), Filtrado(r, 5, 11)}});
        }
        t.Confirmar();
        GuardarCRC(datos, QStringLiteral("CRC OficinasQX"));
    });
}
