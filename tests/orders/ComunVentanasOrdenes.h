/*
 * Opens the main window of an installed setup, sets the two INI limits and fixes the clock in
 * SetUp, and releases the clock in TearDown. Static helpers insert remittances, beneficiaries and
 * orders with SQL. Seleccionar then builds a tree around one remittance and loads its grid, so it
 * must come after the inserts. The grid, menu and dialog helpers all go through principal.
 */
#pragma once
// What the tests of the order windows share: the main window of a logged-on user under
// Spanish settings, with the tree standing in for the real one (a kind, a product and a
// remittance node) and the order grid loaded through Carga_Spr_ordenes.
#include "ComunOrdenes.h"

#include "core/Globals.h"
#include "core/cConexion.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Reloj.h"
#include "platform/vaSpread.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/Instalado.h"
#include "support/LocaleEspanol.h"

#include <QAction>
#include <QLocale>
#include <QTreeWidget>

class PruebaVentanasOrdenes : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        // Stops only this SetUp, which is why derived fixtures check HasFatalFailure before going
        // on.
        ASSERT_NE(principal, nullptr);
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("50000.00");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000.00");
        // Fixed clock, later than the remittances' issue date of 2030-03-01.
        Reloj::Fijar(QDateTime(QDate(2030, 3, 10), QTime(9, 0)));
    }
    void TearDown() override
    {
        // Counterpart of the Fijar in SetUp, done before the base teardown.
        Reloj::Fijar({});
        PruebaInstalada::TearDown();
    }

    // Hides the base Remesa with a fixed description and a 2030 issue date.
    static qint64 Remesa(const QString &tipo)
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto)"
                                           " VALUES ('Remesa de prueba', '2030-03-01', ?)"),
                            false, {tipo});
        return gConexion().UltimoId();
    }
    static qint64 Beneficiario(const QString &nombre, const QString &plaza = QStringLiteral("Mayor 1"))
    {
        // The name is stored as both CIF and Nombre.
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza) VALUES (?, ?, ?)"),
                            false, {nombre, nombre, plaza});
        return gConexion().UltimoId();
    }
    static qint64 Orden(qint64 remesa, qint64 benef, qint64 centimos, const QVariant &vencimiento = {})
    {
        // Every order starts in state 1 with no account.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado, FechaVto)"
                                           " VALUES (?, ?, ?, 1, ?)"),
                            false, {remesa, benef, centimos, vencimiento});
        return gConexion().UltimoId();
    }
    static qint64 ImporteDe(qint64 orden)
    {
        return Contar(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {orden});
    }
    static QString Campo(qint64 orden, const char *columna)
    {
        // The column name is formatted into the SQL, since only values can be bound, then read
        // back under the same name.
        return Fila(QStringLiteral("SELECT %1 FROM Ordenes WHERE IdOrden = ?").arg(QString::fromLatin1(columna)), {orden})
            .Texto(QString::fromLatin1(columna));
    }

    // The tree of one kind, one product and the remittance, the remittance selected, and
    // its orders loaded.
    void Seleccionar(qint64 remesa, const QString &ambito, const QString &claveAmbito, const QString &producto,
                     const QString &claveProducto)
    {
        QTreeWidget *arbol = principal->tvwDatos();
        // Clearing first leaves one remittance in the tree however often this is called.
        arbol->clear();
        auto *kind = new QTreeWidgetItem(arbol, {ambito});
        kind->setData(0, frmKesmo::kRolClave, claveAmbito);
        auto *prod = new QTreeWidgetItem(kind, {producto});
        prod->setData(0, frmKesmo::kRolClave, claveProducto);
        auto *rem = new QTreeWidgetItem(prod, {QStringLiteral("Remesa de prueba")});
        // The remittance key is the product key followed by the id, e.g. "NT" and 12 give "NT12".
        rem->setData(0, frmKesmo::kRolClave, claveProducto + QString::number(remesa));
        arbol->setCurrentItem(rem);
        // Runs last, after the remittance node is current.
        principal->Carga_Spr_ordenes();
    }
    void Transferencias(qint64 remesa)
    {
        Seleccionar(remesa, QStringLiteral("NACIONALES"), QStringLiteral("N"), QStringLiteral("Transferencias"),
                    QStringLiteral("NT"));
    }
    // The main window's order grid, index 1.
    vaSpread *Rejilla() const { return principal->sprGrid(1); }
    void Marcar(std::initializer_list<int> filas)
    {
        // Unmarks every row, then marks only the given ones.
        for (int f = 1; f <= Rejilla()->MaxRows(); ++f)
            Rejilla()->SetSelModeSelected(f, false);
        for (const int f : filas)
            Rejilla()->SetSelModeSelected(f, true);
    }
    QAction *Menu(const char *nombre) const { return principal->Accion(QString::fromLatin1(nombre)); }
    static QStringList Mostrados()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }

    // Null until SetUp opens the main window.
    frmKesmo *principal = nullptr;

private:
    LocaleEspanol mLocale;
};
