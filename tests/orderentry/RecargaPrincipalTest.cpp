// Each save of the order entry window reloads the main window's order grid once, so the
// list behind the window shows every order as soon as it is stored.
#include "orders/ComunVentanasOrdenes.h"

#include "core/Ventanas.h"
#include "orderentry/FrmMantenimientoOrdenes.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The window is held through a QPointer, so the pointer reads null once the window has been
// deleted.
class RecargaPrincipal : public PruebaVentanasOrdenes {
protected:
    // Unloads the entry window, then delivers pending deferred deletions so objects queued with
    // deleteLater are destroyed before the base fixture tears down what they may depend on.
    void TearDown() override
    {
        Ventanas::Descargar<FrmMantenimientoOrdenes>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaVentanasOrdenes::TearDown();
    }
    // The name must match a QLineEdit inside w.
    void Fijar(const char *caja, const QString &texto) const
    {
        w->findChild<QLineEdit *>(QString::fromLatin1(caja))->setText(texto);
    }
    // Fills one national order (name, entity, office, control digits, account, optSi, amount
    // 10,00) and clicks Aceptar. Only the beneficiary code changes between calls.
    void Grabar(const QString &codigo) const
    {
        Fijar("txtCodBen", codigo);
        Fijar("txtNombre", QStringLiteral("Ana Pérez"));
        Fijar("txtEntidad", QStringLiteral("2100"));
        Fijar("txtOficina", QStringLiteral("0418"));
        Fijar("txtDC", QStringLiteral("45"));
        Fijar("txtCuenta", QStringLiteral("0200051332"));
        w->findChild<QRadioButton *>(QStringLiteral("optSi"))->setChecked(true);
        Fijar("txtImporte", QStringLiteral("10,00"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("CmdxAceptar")), Qt::LeftButton);
    }
    QPointer<FrmMantenimientoOrdenes> w;
};

TEST_F(RecargaPrincipal, CadaGrabacionRecargaUnaVezLaRejillaDeOrdenes)
{
    // Adds Spain to Paises before the window opens.
    gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES ('ES', 'España', '', -1)"),
                        false);
    // A remittance with no orders yet; the main grid must start with no rows.
    const qint64 remesa = Remesa(QStringLiteral("1"));
    Transferencias(remesa);
    ASSERT_EQ(Rejilla()->MaxRows(), 0);
    // Rows inserted, however many each insertion brings.
    int filas = 0;
    // Context object for the connection: the connection is dropped when contador is destroyed at
    // the end of the test, before filas goes out of scope.
    QObject contador;
    // Adds the size of each insertion, e.g. rows 0 to 1 add 2, so a reload that inserts in several
    // steps still counts every row.
    QObject::connect(Rejilla()->model(), &QAbstractItemModel::rowsInserted, &contador,
                     [&filas](const QModelIndex &, int primera, int ultima) { filas += ultima - primera + 1; });

    // The entry window is obtained through Ventanas as a new order (IdOrden 0) on screen kind 1
    // for this remittance.
    w = Ventanas::Obtener<FrmMantenimientoOrdenes>();
    w->mintTipoPantalla = 1;
    w->IdRemesa = remesa;
    w->IdOrden = 0;
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

    Grabar(QStringLiteral("B1"));
    // No message may have been shown during the save; on failure the shown texts are printed
    // joined by '|'.
    EXPECT_TRUE(Mostrados().isEmpty()) << Mostrados().join(u'|').toStdString();
    EXPECT_EQ(Rejilla()->MaxRows(), 1);
    EXPECT_EQ(filas, 1);
    Grabar(QStringLiteral("B2"));
    EXPECT_EQ(Rejilla()->MaxRows(), 2);
    // One row written by the first reload, two by the second.
    EXPECT_EQ(filas, 3);
    // Saving leaves the entry window open for the next order.
    EXPECT_TRUE(w->isVisible());
}

} // namespace
