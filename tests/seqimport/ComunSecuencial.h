#pragma once
// What the sequential engine's tests share: a stand-in for the sequential-import window
// with the controls the engine reads and writes by name, a pipeline that records every
// save (and, when asked, writes small rows), and a fixture with a fresh database, a user
// who may handle every product, a valid-accounts file and Spanish regional settings.
#include "Fixturas.h"
#include "seqimport/cImportSecuencial.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/LectorLineas.h"
#include "core/cConexion.h"

#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <functional>

// Ordenante (Cabecera, "01": its id at 3-11), Remesa (Remesas, "02": product code at 3-4,
// name at 5-14) and Detalle (Linea, "03": beneficiary's name at 3-12, amount at 13-20).
inline const QStringList kPlantillaTres = {
    "[LINEAS]",
    "Ordenante=01,1,2/Cabecera<1>0(0\\",
    "Remesa=02,1,2/Remesas<0>0(2\\",
    "Detalle=03,1,2/Linea<0>2(0\\",
    "[CAMPOS]",
    "[Ordenante]",
    "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante",
    "[Remesa]",
    "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto",
    "Nombre=5,10,ALFANUMERICO,[2-Remesas].Descripcion",
    "[Detalle]",
    "Nombre=3,10,ALFANUMERICO,[0-Beneficiarios].Nombre",
    "Importe=13,8,NUMERICO,[3-Ordenes].Importe",
};

class VentanaImportarDoble : public QWidget {
public:
    VentanaImportarDoble()
    {
        setObjectName(QStringLiteral("frmImportar"));
        incidencias = Nuevo<QPlainTextEdit>("txtIncidencias");
        incidencias->setReadOnly(true);
        remesa = Nuevo<QLineEdit>("txtRemesa");
        remesa->setMaxLength(50);
        progreso = Nuevo<QProgressBar>("prbProgreso");
        progreso->setRange(0, 1000);
        for (const char *l : {"lblRemesasImp", "lblRemesasError", "lblRemesasRepe", "LblOrdenanteImp",
                              "LblOrdenanteError", "LblOrdenanteRepetido", "LblClientesImp", "LblClientesErroneos",
                              "LblClientesRepetidos", "LblOrdenesImp", "LblOrdenesErroneas", "LblOrdenesRepe"})
            Nuevo<QLabel>(l)->setText(QStringLiteral("0"));
        Nuevo<QComboBox>("cboCaracteres");
        Nuevo<QLabel>("lblConversion")->setText(QStringLiteral("con Conversion"));
        Nuevo<QLabel>("lblInvalidos")->setText(QStringLiteral("Invalidos"));
        Nuevo<QPushButton>("cmdCancelar")->setText(QStringLiteral("&Cancelar"));
        // What the window writes before every run.
        incidencias->setPlainText(QStringLiteral("\r\nLeyendo el fichero..."));
        QObject::connect(progreso, &QProgressBar::valueChanged, this, [this](int v) {
            valores << v;
            if (alProgreso)
                alProgreso(int(valores.size()));
        });
    }
    QString Etiqueta(const char *nombre) const
    {
        return findChild<QLabel *>(QString::fromLatin1(nombre))->text();
    }
    // The incidents box's lines (the box keeps line ends as LF).
    QStringList Lineas() const { return incidencias->toPlainText().split(u'\n'); }

    QPlainTextEdit *incidencias;
    QLineEdit *remesa;
    QProgressBar *progreso;
    QList<int> valores;
    // Called with the count of values the bar took so far: the run sets it once per line.
    std::function<void(int)> alProgreso;

private:
    template <class T>
    T *Nuevo(const char *nombre)
    {
        auto *c = new T(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    }
};

// Records each save as "<what> <line>" ("fin" for the run's closing) with what it saved,
// and writes a small row for it: the remittance, the beneficiary (one per name), the order.
class TuberiaGrabadora : public ITuberiaSecuencial {
public:
    QStringList llamadas;
    QList<qint64> leidas; // the remittance groups closed when each remittance was stored
    // A remittance to add to instead of storing one.
    qint64 idExistente = 0;
    // Hooks, run at the start of the save they name.
    std::function<void(cImportSecuencial &)> alGrabarBeneficiario;
    std::function<void(cImportSecuencial &)> alInsertarOrden;
    std::function<void(cImportSecuencial &)> alGrabarRemesa;
    bool remesaCorrecta = true;

    static QString Donde(const cImportSecuencial &m)
    {
        return m.LineaActual() == 0 ? QStringLiteral("fin") : QString::number(m.LineaActual());
    }

    bool ComprobarTypeOrdenante(cImportSecuencial &m) override
    {
        ++m.Estado().mlngOrdenanteImp;
        return true;
    }
    void Grabarordenante(cImportSecuencial &m) override
    {
        llamadas << QStringLiteral("Ordenante %1 %2").arg(Donde(m), m.Estado().tOrdenante.strIdOrdenante.trimmed());
    }
    bool ComprobarTypeRemesa(cImportSecuencial &) override { return remesaCorrecta; }
    qint64 GrabarRemesa(cImportSecuencial &m) override
    {
        if (alGrabarRemesa)
            alGrabarRemesa(m);
        const EstadoSecuencial &e = m.Estado();
        llamadas << QStringLiteral("Remesa %1 %2 tipo %3").arg(Donde(m), e.tRemesa.strDescripcion.trimmed(),
                                                               e.mstrTipoRemesa);
        leidas << m.RemesasLeidas();
        if (idExistente)
            return idExistente;
        const QString nombre = e.tRemesa.strDescripcion.trimmed();
        gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, IdTipoProducto) VALUES (?, ?)"), false,
                            {nombre, e.mstrTipoRemesa});
        return gConexion().UltimoId();
    }
    void GrabarBeneficiario(cImportSecuencial &m) override
    {
        if (alGrabarBeneficiario)
            alGrabarBeneficiario(m);
        EstadoSecuencial &e = m.Estado();
        const QString nombre = e.tBenef.strNombreBen.trimmed();
        llamadas << QStringLiteral("Documento %1 %2 %3").arg(Donde(m), nombre).arg(e.tOrden.curImporte);
        // One row per name, so that a name's orders form one group.
        const QVariant id =
            gConexion().Escalar(QStringLiteral("SELECT IdBeneficiario FROM Beneficiarios WHERE Nombre = ?"), {nombre});
        if (id.isValid()) {
            e.tOrden.lngIdBeneficiario = id.toLongLong();
        } else {
            gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES (?, ?)"),
                                false, {nombre, nombre});
            e.tOrden.lngIdBeneficiario = gConexion().UltimoId();
        }
        ++e.mlngBeneficiariosImp;
    }
    void ComprobarTypeOrden(cImportSecuencial &) override {}
    qint64 InsertarOrden(cImportSecuencial &m) override
    {
        if (alInsertarOrden)
            alInsertarOrden(m);
        const EstadoSecuencial &e = m.Estado();
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado)"
                                           " VALUES (?, ?, ?, ?)"),
                            false,
                            {e.mlngIdRemesa, e.tOrden.lngIdBeneficiario, e.tOrden.curImporte,
                             e.tOrden.intEstado == 0 ? 3 : e.tOrden.intEstado});
        return gConexion().UltimoId();
    }
};

class PruebaSecuencial : public PruebaConBD {
protected:
    // The amounts of the orders stored, in their order.
    static QStringList Importes()
    {
        QStringList l;
        for (const Coleccion &f : gConexion().Consultar(QStringLiteral("SELECT Importe FROM Ordenes ORDER BY IdOrden")))
            l << f.Item(QStringLiteral("Importe")).toString();
        return l;
    }
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("pepe"));
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        Globals::g.gstrFicheroCuentasValidas =
            Fixturas::Escribir(dir.path(), QStringLiteral("cuentas.ini"), "[Cuentas]\r\n1=100\r\n");
        mOpciones = Fixturas::Ruta("ejemplo.opc");
        ventana.remesa->setText(QStringLiteral("Pagos"));
    }

    // Lines of a file, each ended by CR LF, in code page 1252.
    static QByteArray Texto(const QStringList &lineas)
    {
        QByteArray b;
        for (const QString &l : lineas)
            b += l.toLatin1() + "\r\n";
        return b;
    }
    void Plantilla(const QStringList &lineas) { mPlantilla = Fichero(QStringLiteral("p.sec"), Texto(lineas)); }
    QString Fichero(const QString &nombre, const QByteArray &datos) { return Fixturas::Escribir(dir.path(), nombre, datos); }
    void Opciones(const QByteArray &datos) { mOpciones = Fichero(QStringLiteral("p.opc"), datos); }

    // Runs an import of the lines (or of the given path) with the template and options set.
    void Importar(const QStringList &datos) { ImportarFichero(Fichero(QStringLiteral("pagos.txt"), Texto(datos))); }
    void ImportarFichero(const QString &ruta)
    {
        cImportSecuencial motor(&ventana, tuberia);
        motor.ImportacionSecuencial(mPlantilla, ruta, mOpciones);
        fin = motor.ComoTermino();
    }
    // The message boxes shown, as "title|text".
    static QStringList Mensajes()
    {
        QStringList l;
        for (const auto &m : Dobles::Dialogos().mostrados)
            l << m.titulo + u'|' + m.texto;
        return l;
    }
    static qint64 Contar(const char *tabla)
    {
        return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla)).toLongLong();
    }

    LocaleEspanol locale;
    VentanaImportarDoble ventana;
    TuberiaGrabadora tuberia;
    QString mPlantilla;
    QString mOpciones;
    cImportSecuencial::Fin fin = cImportSecuencial::Fin::SinLectura;
};
