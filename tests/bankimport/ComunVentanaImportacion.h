#pragma once
// What the tests of the import window share: a fresh database with a user of every
// right, a character-filter file, a stand-in main window (its tree calls recorded, its
// inactivity timer), the window opened in a mode, and its controls by name.
#include "bankimport/FrmImportacion.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "remittances/PrincipalRemesas.h"
#include "support/Acciones.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

// The main window as the import window reaches it: each rebuild of the tree is counted.
class PrincipalImportacion : public PrincipalRemesas::IPrincipal {
public:
    PrincipalImportacion() { arbol.setObjectName(QStringLiteral("tvwDatos")); }
    void NuevaRemesa(qint64, const QString &) override {}
    void CompExpand() override {}
    QTreeWidget *tvwDatos() override { return &arbol; }
    void LoadArbolRemesas(QTreeWidget *t) override { arboles << (t ? t->objectName() : QString()); }
    void ActivarExpand() override {}
    QTimer *TmrInactividad() override { return nullptr; }

    QTreeWidget arbol;
    QStringList arboles;
};

class PruebaVentanaImportacion : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("ana"));
        filtro = dir.filePath(QStringLiteral("filtro.txt"));
        Escribir(filtro, "[FILTRO CARACTERES]\r\n165=N\r\n167=\r\n");
        Globals::g.gstrFicheroFiltroCaracteres = filtro;
        PrincipalRemesas::Instalar(&principal);
        // The main window's inactivity timer, where the long operations find it.
        kesmo = new QWidget;
        temporizador = new QTimer(kesmo);
        temporizador->setObjectName(QStringLiteral("TmrInactividad"));
        temporizador->setInterval(50000);
        Ventanas::Registrar("frmKesmo", kesmo);
    }
    void TearDown() override
    {
        FrmImportacion::FijarEjecucion({});
        for (const char *v : {"FrmImportacion", "FrmDetalleHistorico", "frmKesmo"})
            Ventanas::Descargar(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrincipalRemesas::Instalar(nullptr);
        PruebaConBD::TearDown();
    }

    static void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    // A file that exists, to be imported or previewed.
    QString Existente(const QString &nombre = QStringLiteral("lote.txt"), const QByteArray &datos = "0456\r\n")
    {
        const QString ruta = dir.filePath(nombre);
        Escribir(ruta, datos);
        return ruta;
    }

    // Opens the window in mode 0 (Global) or 1 (Beneficiarios), as the main window does.
    void Abrir(int modo = 0)
    {
        w = Ventanas::Obtener<FrmImportacion>();
        Hijo<QRadioButton>(w, "optImportacion", modo)->setChecked(true);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(w, n); }
    QLineEdit *Caja(const char *n) const { return Hijo<QLineEdit>(w, n); }
    QLabel *Etiqueta(const char *n) const { return Hijo<QLabel>(w, n); }
    QPlainTextEdit *Incidencias() const { return Hijo<QPlainTextEdit>(w, "txtIncidencias"); }
    QProgressBar *Progreso() const { return Hijo<QProgressBar>(w, "prbProgreso"); }
    void Pulsar(const char *n) const { QTest::mouseClick(Boton(n), Qt::LeftButton); }

    static constexpr const char *kContadores[9] = {
        "LblOrdenanteImp",   "LblOrdenanteRepetido",      "LblOrdenanteError",
        "LblBeneficiariosImp", "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos",
        "LblOrdenesImp",     "LblOrdenesRepe",            "LblOrdenesErroneas"};
    QStringList Contadores() const
    {
        QStringList l;
        for (const char *n : kContadores)
            l << Etiqueta(n)->text();
        return l;
    }
    static QStringList Textos()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }
    // The controls the user can use now, in a fixed order.
    QStringList Vivos() const
    {
        QStringList l;
        for (const char *n : {"TxtFichero", "txtRemesa"})
            if (Caja(n)->isEnabled())
                l << QString::fromLatin1(n);
        for (const char *n : {"CmdBuscarFichero", "CmdAceptar", "cmdPreview", "cmdLog", "CmdSalir", "cmdCancelar"})
            if (Boton(n)->isEnabled() && Boton(n)->isVisibleTo(w))
                l << QString::fromLatin1(n);
        return l;
    }

    PrincipalImportacion principal;
    QWidget *kesmo = nullptr;
    QTimer *temporizador = nullptr;
    QString filtro;
    QPointer<FrmImportacion> w;
};
