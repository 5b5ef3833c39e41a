// Any bytes as a bank file through the preview into the payment viewer: the preview
// answers true for a file that exists, every node is keyed by its own text with a known
// prefix, every node has payments and every payment names a node, and the viewer opens
// on the first node.
#include "comun/Comun.h"

#include "core/Ventanas.h"
#include "export/CExportImport.h"
#include "platform/vaSpread.h"
#include "remittances/FrmDetalleHistorico.h"

#include <QRegularExpression>
#include <QSet>
#include <QTreeWidget>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QString fichero =
        Fuzz::Fichero("pagos.txt", QByteArray(reinterpret_cast<const char *>(datos), qsizetype(tamano)));
    auto *visor = Ventanas::Obtener<FrmDetalleHistorico>();
    FUZZ_EXIGE(CExportImport().Importacion_global(fichero, QString(), visor, true, false));

    static const QRegularExpression kClave(QStringLiteral("^(RTN|RTT|RTE|RNN|RCN|RCT|RCE|RP)[1-9][0-9]*$"));
    auto *arbol = visor->findChild<QTreeWidget *>(QStringLiteral("trwRemesas"));
    auto *pagos = visor->findChild<vaSpread *>(QStringLiteral("sprOrdenes"));
    QSet<QString> nodos;
    for (int i = 0; i < arbol->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *n = arbol->topLevelItem(i);
        FUZZ_EXIGE(kClave.match(n->text(0)).hasMatch());
        FUZZ_EXIGE(n->data(0, Qt::UserRole).toString() == n->text(0));
        FUZZ_EXIGE(!nodos.contains(n->text(0)));
        nodos.insert(n->text(0));
    }
    QSet<QString> conPagos;
    for (int f = 1; f <= pagos->MaxRows(); ++f) {
        FUZZ_EXIGE(nodos.contains(pagos->GetText(4, f)));
        conPagos.insert(pagos->GetText(4, f));
    }
    FUZZ_EXIGE(conPagos == nodos);
    FUZZ_EXIGE(nodos.isEmpty() || arbol->currentItem() == arbol->topLevelItem(0));
    // The next input gets a fresh viewer, as every preview does.
    Ventanas::Descargar<FrmDetalleHistorico>();
    delete visor;
    return 0;
}
