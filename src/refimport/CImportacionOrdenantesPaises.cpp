// The countries file: one country a record, stored or rewritten by its two-letter code.
#include "refimport/CImportacionOrdenantes.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/Textos.h"
#include "core/cConexion.h"
#include "reference/CPaisesDb.h"
#include "refimport/PaisesPorDefecto.h"


namespace {
constexpr qsizetype kLargoMinimo = 42;
const QString kSalto = QStringLiteral("\r\n");
QString T(long id) { return LoadResString(id); }
} // namespace

void CImportacionOrdenantes::Importacion_Paises(const QString &StrFicheroImp)
{
    mFalloExplicado = false;
    ConOrigen("CImportacionOrdenantes.Importacion_Paises", [&] {
        const Ejecucion ejecucion(*this);
        QByteArray datos;
        if (!Leer(StrFicheroImp, datos, T(11165) + kSalto + T(11166) + kSalto))
            return;

        // The countries file we ship, as this version or an earlier one wrote it, gives no
        // customs code: blank in this one, the ISO numeric code (another numbering) in
        // the earlier one. Its countries are stored with a blank code.
        const bool nuestro = PaisesPorDefecto::EsElEnviado(datos);
        CPaisesDb paises;
        const auto noSeImporta = [] { return kSalto + QStringLiteral("  ") + T(11163) + kSalto; };
        Transaccion t(gConexion());
        Registros registros(datos);
        QByteArray r;
        for (long n = 1; registros.Siguiente(r); ++n) {
            const auto linea = [n] { return Linea(n) + QStringLiteral(" : "); };
            if (r.size() < kLargoMinimo) {
                Anadir([&] {
                    return linea() + T(11149) + u' ' + T(11150) + kSalto + QStringLiteral("  ") + T(11163) + u' ' +
                           T(11153) + kSalto;
                });
                ++mRechazados;
                continue;
            }
            const QString swf = TextoImportado::CampoRecortado(r, 1, 2);
            const QString descripcion = TextoImportado::CampoRecortado(r, 3, 36);
            const QString dga = TextoImportado::CampoRecortado(r, 39, 3);
            // The EU mark is compared as a number with 1: a blank or a letter cannot be, and
            // ends the whole import (nothing of it is kept).
            const QString ue = TextoImportado::CampoRecortado(r, 42, 1);
            if (!EsNumerico(ue)) {
                // What ends the run is said whatever the bound; the caller adds no
                // technical notice once it is.
                AnadirDelRun(linea() + QStringLiteral("La marca UE debe de ser numérica.") + kSalto +
                             QStringLiteral("  ") + QStringLiteral("No se ha importado ningún País.") + kSalto);
                mFalloExplicado = true;
                throw ErrorApp(13, QStringLiteral("No coinciden los tipos"));
            }

            bool valido = true;
            if (dga.isEmpty() && !nuestro) {
                Anadir([&] { return linea() + T(11167) + noSeImporta(); });
                valido = false;
            }
            if (!dga.isEmpty() && !EsNumerico(dga) && !nuestro) {
                Anadir([&] { return linea() + T(11324) + u' ' + T(11323) + noSeImporta(); });
                valido = false;
            }
            if (descripcion.isEmpty()) {
                Anadir([&] { return linea() + T(11168) + noSeImporta(); });
                valido = false;
            }
            if (swf.isEmpty()) {
                Anadir([&] { return linea() + T(11169) + noSeImporta(); });
                valido = false;
            }
            if (!valido) {
                ++mRechazados;
                continue;
            }
            const QString codigo = Filtrado(r, 1, 2);
            QString aduanas;
            if (!nuestro) {
                aduanas = Filtrado(r, 39, 3);
            } else if (const QList<Coleccion> fila = paises.GetPais(codigo); !fila.isEmpty()) {
                // Our file knows no customs code: the one a bank's file gave stays.
                aduanas = fila.first().Texto(QStringLiteral("CodPais"));
            }
            paises.blnInsert_Paises(Coleccion{{QStringLiteral("PaisDGA"), aduanas},
                                              {QStringLiteral("Descripcion"), Filtrado(r, 3, 36)},
                                              {QStringLiteral("PaisSwf"), codigo},
                                              {QStringLiteral("UE"), ue == u"1"}});
        }
        t.Confirmar();
        GuardarCRC(datos, QStringLiteral("CRC Paises"));
    });
}
