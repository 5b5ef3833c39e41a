// Remittance names in the main window: the tree's default width and the list's
// description column show common names whole, so that two remittances are told apart; a
// longer name shows whole as the tooltip of its node or cell.
#include "ComunPrincipal.h"
#include "support/Capturas.h"
#include "support/TextosEnteros.h"

#include <QSplitter>
#include <QTimer>

namespace {

const char *const kComunes[] = {"Pagos secuenciales", "Pagos secuenciales 2", "Proveedores diciembre 2024",
                                "Proveedores diciembre 2025"};
// Fifty characters, the longest description a remittance can have.
const char *const kLarga = "Proveedores nacionales de la segunda quincena 2025";

class NombresPrincipal : public PruebaPrincipal {
protected:
    // Every remittance under national transfers, their product node opened, at a window
    // of that width.
    void Preparar(int ancho)
    {
        for (const char *n : kComunes)
            ids << Remesa(QString::fromUtf8(n), "1");
        ids << Remesa(QString::fromUtf8(kLarga), "1");
        Recargar();
        principal->resize(ancho, 720);
        // The splitter settles on the tick that follows the resize.
        QTest::qWait(3 * principal->findChild<QTimer *>(QStringLiteral("tmrResize"))->interval());
        Clic(Nodo("NT"));
        Nodo("NT")->setExpanded(true);
        QCoreApplication::processEvents();
    }
    QString PistaNodo(qint64 id) const
    {
        const QTreeWidgetItem *n = Nodo(QStringLiteral("NT%1").arg(id));
        return PistaDe(Arbol(), Arbol()->indexFromItem(n));
    }
    QStringList Pistas() const
    {
        QStringList r;
        for (const qint64 id : ids)
            r << PistaNodo(id);
        return r;
    }

    QList<qint64> ids;
};

TEST_F(NombresPrincipal, ElArbolMuestraEnterosLosNombresComunes)
{
    Preparar(1100);
    EXPECT_EQ(Pistas(), (QStringList{"", "", "", "", QString::fromUtf8(kLarga)}));
    // The list holds even the longest whole.
    EXPECT_EQ(DatosCortados(Rejilla(0)), QStringList());
    EXPECT_EQ(ColumnasFueraDeVista(Rejilla(0)), QStringList());
    EXPECT_EQ(TextosCortados(principal), QStringList());
    Capturas::Guardar(principal, "Principal_NombresArbol");
}

// The window's design size, which it keeps where nothing maximises it: the tree widens
// as far as the totals keep whole.
TEST_F(NombresPrincipal, EnLaVentanaDeDisenoLosTotalesSiguenEnteros)
{
    Preparar(11880 / 15);
    EXPECT_EQ(TextosCortados(principal), QStringList());
    EXPECT_EQ(Pistas(), (QStringList{"", "", "", "", QString::fromUtf8(kLarga)}));
    // The list: the common names whole, the longest one whole in its tooltip.
    const QStringList cortados = DatosCortados(Rejilla(0));
    ASSERT_EQ(cortados.size(), 1);
    EXPECT_TRUE(cortados.first().startsWith(QStringLiteral("sprGrid row 5 col 2:"))) << cortados.first().toStdString();
    EXPECT_EQ(PistaDe(Rejilla(0), Rejilla(0)->model()->index(4, 1)), QString::fromUtf8(kLarga));
    EXPECT_EQ(PistaDe(Rejilla(0), Rejilla(0)->model()->index(3, 1)), QString());
    Capturas::Guardar(principal, "Principal_NombresArbolDiseno");
}

// Once the user has moved the splitter, it stays where it was put.
TEST_F(NombresPrincipal, ElSeparadorMovidoSeQuedaDondeSePuso)
{
    Preparar(1100);
    auto *separador = principal->findChild<QSplitter *>(QStringLiteral("fraResize"));
    ASSERT_NE(separador, nullptr);
    const QPoint asa = separador->handle(1)->rect().center();
    QTest::mousePress(separador->handle(1), Qt::LeftButton, {}, asa);
    QTest::mouseMove(separador->handle(1), asa - QPoint(60, 0));
    QTest::mouseRelease(separador->handle(1), Qt::LeftButton, {}, asa - QPoint(60, 0));
    const int puesto = separador->sizes().value(0);
    principal->resize(1000, 700);
    QTest::qWait(3 * principal->findChild<QTimer *>(QStringLiteral("tmrResize"))->interval());
    EXPECT_EQ(separador->sizes().value(0), puesto);
    EXPECT_EQ(PistaNodo(ids[3]), QStringLiteral("Proveedores diciembre 2025"));
}

} // namespace
