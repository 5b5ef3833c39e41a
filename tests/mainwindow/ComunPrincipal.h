#pragma once
// What the tests of the main window's tree, grids and totals share: the main window of a
// user "Pepe" under Spanish settings, loaded afresh for the permissions and data a test
// has written, and helpers to write remittances and orders and to read the tree.
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/frmKesmo.h"
#include "platform/CarpetaAplicacion.h"
#include "platform/vaSpread.h"
#include "support/Dobles.h"
#include "support/GeneradorRemesas.h"
#include "support/Instalado.h"
#include "support/LocaleEspanol.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

class PruebaPrincipal : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        // An application folder without the banner picture.
        CarpetaAplicacion::Fijar(dir.filePath(QStringLiteral("aplicacion")));
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
    }
    void TearDown() override
    {
        CarpetaAplicacion::Fijar(QString());
        PruebaInstalada::TearDown();
    }

    // The main window of Pepe with these permissions, loaded afresh as a logon does.
    void Recargar(const QString &permisos = QStringLiteral("0011111111111111"))
    {
        gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Permisos = ? WHERE IdUsuario = ?"), false,
                            {permisos, qint64(Globals::g.glngIdUsuario)});
        Ventanas::Descargar<frmKesmo>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        principal = Ventanas::Obtener<frmKesmo>();
        principal->resize(1100, 720);
        principal->Cargar();
        principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principal));
        QCoreApplication::processEvents();
        Dobles::Reiniciar();
    }

    // A remittance of product type `tipo` with the given orders; returns its IdRemesa.
    static qint64 Remesa(const QString &descripcion, const char *tipo, QList<Generador::Orden> ordenes = {})
    {
        Generador::Remesa r;
        r.descripcion = descripcion;
        r.tipo = QString::fromLatin1(tipo);
        r.fEmision = QStringLiteral("2026-03-02");
        r.ordenes = std::move(ordenes);
        Generador::InsertarRemesa(r);
        return r.idRemesa;
    }
    // An order of `centimos` in that state to a beneficiary of that name; transfers and
    // payroll carry an account, promissory notes a due date.
    static Generador::Orden Orden(qint64 centimos, int estado = 1, const QString &nombre = QStringLiteral("ANA"),
                                  bool conCuenta = true)
    {
        Generador::Orden o;
        o.centimos = centimos;
        o.estado = estado;
        o.fechaVto = QStringLiteral("2026-05-31");
        o.beneficiario.cif = QStringLiteral("B") + nombre;
        o.beneficiario.nombre = nombre;
        o.beneficiario.plaza = QStringLiteral("Calle Mayor 1");
        if (conCuenta)
            o.cuenta = Generador::Cuenta{QStringLiteral("ES9121000418450200051332"), {}, QStringLiteral("1"),
                                         QStringLiteral("ES")};
        return o;
    }
    // A history entry linked to the remittance.
    static void ConHistorico(qint64 remesa)
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Historicos (FechaGeneracion, Descripcion) VALUES (?, ?)"),
                            false, {QStringLiteral("2026-03-02"), QStringLiteral("/h/f.txt")});
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas_Historico (IdRemesa, IdHistorico) VALUES (?, ?)"),
                            false, {remesa, gConexion().UltimoId()});
    }

    QTreeWidget *Arbol() const { return principal->tvwDatos(); }
    QStringList Claves() const
    {
        QStringList claves;
        for (QTreeWidgetItemIterator it(Arbol()); *it; ++it)
            claves << NodosArbol::Clave(*it);
        return claves;
    }
    QTreeWidgetItem *Nodo(const QString &clave) const { return NodosArbol::NodoDeClave(Arbol(), clave); }
    QTreeWidgetItem *Nodo(const char *clave) const { return Nodo(QString::fromLatin1(clave)); }
    // A user's click on a node.
    void Clic(QTreeWidgetItem *nodo)
    {
        ASSERT_NE(nodo, nullptr);
        Arbol()->scrollToItem(nodo);
        QTest::mouseClick(Arbol()->viewport(), Qt::LeftButton, {}, Arbol()->visualItemRect(nodo).center());
    }
    QString Texto(const char *control) const
    {
        return principal->findChild<QLabel *>(QString::fromLatin1(control))->text();
    }
    // The five totals in the order of the frame.
    QStringList Totales() const
    {
        QStringList t;
        for (const char *l : {"lblNumOrdenes", "lblImporteTotal", "lblTotalAct", "lblimporteTotalActivadas",
                              "lblTotalDesac"})
            t << Texto(l);
        return t;
    }
    vaSpread *Rejilla(int i) const { return principal->sprGrid(i); }
    bool Activo(const char *menu) const { return principal->Accion(QString::fromLatin1(menu))->isEnabled(); }

    frmKesmo *principal = nullptr;

private:
    LocaleEspanol mLocale;
};
