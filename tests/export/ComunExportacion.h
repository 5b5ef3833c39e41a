#pragma once
// What the export-run tests share: a database with one ordering party, export and history
// folders in a temporary folder, today fixed at 20 June 2008, the window double, and a
// run of Exportacion_global as the export window makes it.
#include "VentanaExportacionDoble.h"
#include "support/Anotar.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/GeneradorRemesas.h"

#include "core/Coleccion.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "platform/Ficheros.h"
#include "platform/Reloj.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

// A temporary file of the program, or the identity of its writer beside it.
inline bool Sobrante(const QString &nombre)
{
    static const QRegularExpression identidad(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.autor$"));
    return Ficheros::EsTemporalPropio(nombre) || identidad.match(nombre).hasMatch();
}

class PruebaExportacion : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(10, 0)));
        QDir(dir.path()).mkpath(QStringLiteral("Exp"));
        QDir(dir.path()).mkpath(QStringLiteral("Hist"));
        Globals::g.gstrRutaExportacion = dir.filePath(QStringLiteral("Exp/"));
        Globals::g.gstrRutaHistorico = dir.filePath(QStringLiteral("Hist/"));
    }
    void TearDown() override
    {
        // What a test forced on the run's end goes with it.
        CExportImport::FijarObservador({});
        Ficheros::FijarAveria({});
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }

    static Generador::Ordenante Acme() { return Generador::Acme(); }
    // The party the runs export for.
    void Ordenante(const Generador::Ordenante &o = Acme())
    {
        mIdCuenta = Generador::InsertarOrdenante(o);
        mOrdenante = o;
    }
    static Generador::Orden Orden(qint64 centimos, const char *cif = "12345678Z", const char *nombre = "ANA")
    {
        Generador::Orden o;
        o.centimos = centimos;
        o.beneficiario.cif = QString::fromUtf8(cif);
        o.beneficiario.nombre = QString::fromUtf8(nombre);
        return o;
    }
    static Generador::Cuenta CuentaNacional(const char *cuenta = "21000418450200051332", const char *abono = "1")
    {
        return {QString::fromLatin1(cuenta), {}, QString::fromLatin1(abono), QStringLiteral("ES")};
    }
    qint64 Remesa(const char *tipo, QList<Generador::Orden> ordenes, const char *descripcion = nullptr)
    {
        Generador::Remesa r;
        r.tipo = QString::fromLatin1(tipo);
        r.descripcion = descripcion ? QString::fromUtf8(descripcion)
                                    : QStringLiteral("Remesa %1").arg(++mRemesas);
        r.ordenes = std::move(ordenes);
        Generador::InsertarRemesa(r);
        return r.idRemesa;
    }

    struct Opciones {
        QString tipo = QStringLiteral("Transferencias");
        QString fecha = QStringLiteral("25/06/2008");
        QString detCargo = QStringLiteral("0");
        QString oficina;
        QString ruta;       // a chosen file
        long activas = -1;  // counted from the database when -1
    };
    std::optional<Coleccion> Exportar(const QList<qint64> &remesas, const Opciones &op)
    {
        QString lista;
        long activas = 0;
        for (const qint64 id : remesas) {
            lista += QString::number(id) + u'~';
            activas += long(gConexion()
                                .Escalar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE IdRemesa = ? AND Estado = 1"), {id})
                                .toLongLong());
        }
        const Coleccion col{{"NbOrdenante", mOrdenante.nombre}, {"IdOrdenante", mOrdenante.idOrdenante},
                            {"IdCuenta", QString::number(mIdCuenta)}};
        cambiar = !op.ruta.isEmpty();
        CExportImport e(&ventana);
        auto r = e.Exportacion_global(col, lista, op.fecha, op.detCargo, op.tipo, op.ruta, cambiar,
                                      op.activas >= 0 ? op.activas : activas, op.oficina);
        fichero = e.FicheroExportacion();
        historico = e.FicheroHistorico();
        return r;
    }
    std::optional<Coleccion> Exportar(const QList<qint64> &remesas) { return Exportar(remesas, Opciones{}); }

    // A file of the user's, Elegida/envio.txt, that an export may be told to overwrite.
    QString FicheroElegido(const QByteArray &contenido) const
    {
        QDir(dir.path()).mkpath(QStringLiteral("Elegida"));
        const QString ruta = dir.filePath(QStringLiteral("Elegida/envio.txt"));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
        return ruta;
    }
    static QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The file's records, without their CR LF.
    static QList<QByteArray> Registros(const QByteArray &contenido)
    {
        QList<QByteArray> l = contenido.split('\n');
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        for (QByteArray &r : l)
            r.chop(1);
        return l;
    }
    // Every file under the export and history folders (temporary ones too), relative.
    QStringList Ficheros() const
    {
        QStringList l;
        QDirIterator it(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = QDir(dir.path()).relativeFilePath(it.next());
            if (f.startsWith(QStringLiteral("Exp/")) || f.startsWith(QStringLiteral("Hist/")))
                l << f;
        }
        l.sort();
        return l;
    }
    // From the source tree, wherever the tests run: __FILE__ may be relative (a compiler
    // cache rewrites paths), so the test library's source folder is used.
    static QByteArray Golden(const char *nombre)
    {
        return Leer(QStringLiteral(QT_TESTCASE_SOURCEDIR "/export/golden/") + QString::fromLatin1(nombre));
    }
    static QVariant Valor(const QString &sql, const QVariantList &p = {}) { return gConexion().Escalar(sql, p); }

    VentanaExportacionDoble ventana;
    Generador::Ordenante mOrdenante;
    qint64 mIdCuenta = 0;
    int mRemesas = 0;
    bool cambiar = false;
    QString fichero, historico;
};
