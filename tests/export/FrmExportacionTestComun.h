#pragma once
// What the export window's tests share: a user "ana" with the given permissions, the
// export folders and the ordering party ACME SA of the export-run tests with its account
// linked to her, a character-filter file, Spanish number formats, and the window opened
// as the main window opens it (loaded, then shown; here without exec()).
#include "ComunExportacion.h"

#include "core/ClassRegistry.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "export/FrmExportacion.h"
#include "export/frmEnvioBanco.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Registro.h"
#include "platform/vaSpread.h"
#include "reference/FrmBusquedas.h"
#include "reference/frmMantenimientoOrdenantes.h"
#include "support/Acciones.h"
#include "support/LocaleEspanol.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

class PruebaVentanaExportacion : public PruebaExportacion {
protected:
    // Transfers, cheques and promissory notes with every kind; no payroll.
    static constexpr const char *kPermisos = "0011110000111111";

    void SetUp() override
    {
        PruebaExportacion::SetUp();
        Globals::g.gstrFormatoFecha = QStringLiteral("dd/mm/yyyy");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("50000.00");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("10000.00");
        usuario = InsertarUsuario(QStringLiteral("ana"), QString::fromLatin1(kPermisos));
        Globals::g.glngIdUsuario = usuario;
        const QString filtro = dir.filePath(QStringLiteral("filtro.txt"));
        QFile f(filtro);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[FILTRO CARACTERES]\r\n165=N\r\n");
        f.close();
        Globals::g.gstrFicheroFiltroCaracteres = filtro;
        Globals::g.gblnFiltroCaracteresCargado = true;
        // The settings store outlives each test: no account is remembered yet.
        Registro::BorrarValor(ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo), QStringLiteral("Ordenante"));
    }
    void TearDown() override
    {
        FrmExportacion::FijarEjecucion({});
        for (const char *v : {"frmEnvioBanco", "FrmBusquedas", "frmMantenimientoOrdenantes", "FrmExportacion", "frmKesmo"})
            Ventanas::Descargar(v);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaExportacion::TearDown();
    }

    // ACME SA with its account, linked to the user.
    void OrdenanteDelUsuario(const Generador::Ordenante &o = Acme())
    {
        Ordenante(o);
        Asociar(mIdCuenta);
    }
    void Asociar(qint64 idCuenta, long idUsuario = 0)
    {
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes_Usuarios (IdUsuario, IdCuenta) VALUES (?, ?)"),
                            false, {qint64(idUsuario ? idUsuario : usuario), idCuenta});
    }
    // A remittance of one active order of that amount to a national account.
    qint64 RemesaSimple(const char *tipo, qint64 centimos, const char *descripcion = nullptr)
    {
        Generador::Orden o = Orden(centimos);
        if (QByteArray("1234").contains(tipo))
            o.cuenta = CuentaNacional();
        return Remesa(tipo, {o}, descripcion);
    }

    FrmExportacion *Abrir()
    {
        w = Ventanas::Obtener<FrmExportacion>();
        EXPECT_TRUE(w->Cargar());
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    template <class T>
    T *Hijo(const char *nombre, int indice = -1) const
    {
        return ::Hijo<T>(w, nombre, indice);
    }
    QLineEdit *Caja(const char *n) const { return Hijo<QLineEdit>(n); }
    QPushButton *Boton(const char *n) const { return Hijo<QPushButton>(n); }
    QRadioButton *Opcion(const char *n, int i = -1) const { return Hijo<QRadioButton>(n, i); }
    vaSpread *Rejilla(const char *n) const { return Hijo<vaSpread>(n); }
    QString Texto(const char *n) const { return Caja(n)->text(); }
    QString Incidencias() const { return Hijo<QPlainTextEdit>("txtIncidencias")->toPlainText(); }
    bool Visible(const char *n) const { return Hijo<QWidget>(n)->isVisibleTo(w); }
    void Pulsar(const char *n) const { QTest::mouseClick(Boton(n), Qt::LeftButton); }
    // The user selects these rows of the remittance grid, the first by a click, the others
    // adding to it with Ctrl.
    void Seleccionar(std::initializer_list<int> filas) const
    {
        bool primera = true;
        for (const int f : filas) {
            ClicCelda(Rejilla("SprRemesas"), 2, f, primera ? Qt::NoModifier : Qt::ControlModifier);
            primera = false;
        }
    }
    // The grid's rows as "kind|description|amount".
    QStringList Filas(const char *grid = "SprRemesas") const
    {
        vaSpread *g = Rejilla(grid);
        QStringList l;
        for (int r = 1; r <= g->MaxRows(); ++r) {
            QStringList celdas;
            for (int c = 1; c <= qMin(3, g->MaxCols()); ++c)
                celdas << g->GetText(c, r);
            l << celdas.join(u'|');
        }
        return l;
    }
    // The idle state: Cancelar hidden, the three buttons usable.
    void EsperarReposo() const
    {
        EXPECT_FALSE(Visible("cmdCancelar"));
        for (const char *b : {"CmdGenera", "CmdSalir", "CmdSelOrdenante"})
            EXPECT_TRUE(Boton(b)->isEnabled()) << b;
    }
    QString Registrado() const
    {
        return ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Ordenante")).toString();
    }
    QStringList Mensajes() const
    {
        QStringList l;
        for (const auto &m : Dobles::Dialogos().mostrados)
            l << m.texto;
        return l;
    }

    long usuario = 0;
    QPointer<FrmExportacion> w;

private:
    LocaleEspanol mLocale;
};

// Counts the showings of a window that must not appear, closing each at once.
class VentanaProhibida {
public:
    explicit VentanaProhibida(const char *nombre) : mNombre(QString::fromLatin1(nombre))
    {
        QObject::connect(&mReloj, &QTimer::timeout, [this] {
            for (QWidget *v : QApplication::topLevelWidgets())
                if (v->isVisible() && v->objectName() == mNombre) {
                    ++vistas;
                    Ventanas::MarcarCierrePorCodigo(v);
                    v->close();
                }
        });
        mReloj.start(10);
    }
    int vistas = 0;

private:
    QString mNombre;
    QTimer mReloj;
};
