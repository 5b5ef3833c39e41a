// The sequential import from the main window's menu, on an installed environment with
// its own database: Archivo › Importación secuencial runs a file through a template and
// the main window shows the remittance; Elaborar Plantilla opens the editor.
#include "EscritorSecuencial.h"
#include "Fixturas.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/Instalado.h"

#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "mainwindow/FabricasVentanas.h"
#include "mainwindow/NodosArbol.h"
#include "mainwindow/Subsistemas.h"
#include "mainwindow/frmKesmo.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/frmCrearPlantilla.h"
#include "seqimport/frmImportar.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Fixture for the main window on an installed environment; the sequential import folder points at
// the test directory.
class MenuSecuencial : public PruebaInstalada {
protected:
    void SetUp() override
    {
        PruebaInstalada::SetUp();
        principal = AbrirPrincipal();
        ASSERT_NE(principal, nullptr);
        OpcionesTrabajo::FijarCarpeta(dir.path());
        // Registers the import subsystem so the Archivo menu actions open its windows.
        Subsistemas::RegistrarImportacionSecuencial();
    }
    void TearDown() override
    {
        // Unregisters both window factories and unloads the forms, so no window outlives the test.
        for (const char *n : {FabricasVentanas::kFrmImportar, FabricasVentanas::kFrmCrearPlantilla})
            FabricasVentanas::Registrar(QString::fromLatin1(n), nullptr);
        Ventanas::Descargar<frmImportar>();
        Ventanas::Descargar<frmCrearPlantilla>();
        // Deletes the widgets queued with deleteLater before the environment under them is torn
        // down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpcionesTrabajo::FijarCarpeta(QString());
        PruebaInstalada::TearDown();
    }
    // Writes the bytes to the named file in the test directory and returns its path.
    QString Poner(const char *nombre, const QByteArray &datos) const
    {
        return Fixturas::Escribir(dir.path(), QString::fromLatin1(nombre), datos);
    }
    // Row count of the named table in the installed database.
    static qint64 Contar(const char *tabla)
    {
        return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla)).toLongLong();
    }
    // The node of the main window's tree with that key, or nullptr.
    QTreeWidgetItem *NodoArbol(const QString &clave) const
    {
        // Walks the whole tree depth-first and returns the first node whose key matches.
        for (QTreeWidgetItemIterator it(principal->tvwDatos()); *it; ++it)
            if (NodosArbol::Clave(*it) == clave)
                return *it;
        return nullptr;
    }

    frmKesmo *principal = nullptr;
};

// A national transfers' remittance line and a payment line with what a valid transfer needs.
EscritorSecuencial EscritorTransferencias()
{
    using C = EscritorSecuencial::Campo;
    // Remittance lines start with 02 and carry a 2-character product type; payment lines start
    // with 03 and carry fixed-width beneficiary, account and order fields, with a 12-character
    // numeric amount.
    EscritorSecuencial e;
    e.lineas = {
        {"Remesa", "02", "Remesas", {C{"[2-Remesas].IdTipoProducto", 2}}},
        {"Pago", "03", "Linea",
         {C{"[0-Beneficiarios].CifBeneficiario", 9}, C{"[0-Beneficiarios].Nombre", 20},
          C{"[0-Beneficiarios].Plaza", 20}, C{"[0-Beneficiarios].CodPostal", 5},
          C{"[0-Beneficiarios].Localidad", 15}, C{"[1-Cuentas_Beneficiario].Entidad", 4},
          C{"[1-Cuentas_Beneficiario].Oficina", 4}, C{"[1-Cuentas_Beneficiario].DC", 2},
          C{"[1-Cuentas_Beneficiario].Cuenta", 10}, C{"[1-Cuentas_Beneficiario].AbonoDirecto", 1},
          C{"[3-Ordenes].Importe", 12, "NUMERICO"}, C{"[3-Ordenes].Concepto_Orden", 3},
          C{"[3-Ordenes].Gastos", 1}}},
    };
    return e;
}

// Builds one payment line in which only the NIF, name, account and amount vary; the address,
// direct credit S, concept OTR and expenses O are fixed.
QString Pago(const EscritorSecuencial &e, const char *nif, const char *nombre, const char *entidad, const char *oficina,
             const char *dc, const char *cuenta, const char *importe)
{
    return e.Dato(QStringLiteral("Pago"), {{"CifBeneficiario", nif},
                                           {"Nombre", nombre},
                                           {"Plaza", "CALLE MAYOR 1"},
                                           {"CodPostal", "28001"},
                                           {"Localidad", "MADRID"},
                                           {"Entidad", entidad},
                                           {"Oficina", oficina},
                                           {"DC", dc},
                                           {"Cuenta", cuenta},
                                           {"AbonoDirecto", "S"},
                                           {"Importe", importe},
                                           {"Concepto_Orden", "OTR"},
                                           {"Gastos", "O"}});
}

TEST_F(MenuSecuencial, ImportacionSecuencialStoresThreeTransfersAndTheTreeShowsTheirRemittance)
{
    const EscritorSecuencial escritor = EscritorTransferencias();
    const QString plantilla = Poner("transferencias.sec", escritor.Plantilla());
    // The options file sits beside the template under the same base name, copied from the sample
    // fixture.
    Poner("transferencias.opc", Fixturas::Leer(Fixturas::Ruta("ejemplo.opc")));
    QByteArray texto = escritor.Dato(QStringLiteral("Remesa"), {{"IdTipoProducto", "TR"}}).toLatin1() + "\r\n";
    for (const QString &l :
         {Pago(escritor, "12345678Z", "ANA PEREZ", "1234", "5678", "08", "0000012345", "000000010000"),
          Pago(escritor, "87654321X", "LUIS GIL", "2100", "0418", "45", "0200051332", "000000025050"),
          Pago(escritor, "11111111H", "EVA RUIZ", "0049", "1500", "01", "0000123456", "000000000199")})
        texto += l.toLatin1() + "\r\n";
    const QString datos = Poner("pagos.txt", texto);

    // Two ways out of the window, each with its own remittance name, so the second pass creates a
    // second remittance and the Remesas count rises to 2.
    const struct {
        const char *salida;
        QString remesa;
        std::function<void(frmImportar *)> salir;
    } casos[] = {
        {"Salir", QStringLiteral("Pagos junio"),
         [](frmImportar *w) { QTest::mouseClick(w->findChild<QPushButton *>("cmdSalir"), Qt::LeftButton); }},
        {"the close box", QStringLiteral("Pagos julio"), [](frmImportar *w) { w->close(); }},
    };
    qint64 remesas = 0;
    for (const auto &c : casos) {
        QStringList contadores;
        QStringList incidencias;
        bool enArbolAntes = true;
        // Runs when frmImportar shows: it fills the fields, presses Aceptar, then records the
        // counters, the box and whether the tree already has the remittance, all before the window
        // is left.
        EsperaVentana espera(
            QStringLiteral("frmImportar"),
            [&](QWidget *v) {
                auto *w = static_cast<frmImportar *>(v);
                w->findChild<QLineEdit *>("TxtFichero")->setText(datos);
                w->findChild<QLineEdit *>("txtPlantilla")->setText(plantilla);
                w->findChild<QLineEdit *>("txtRemesa")->setText(c.remesa);
                QTest::mouseClick(w->findChild<QPushButton *>("cmdAceptar"), Qt::LeftButton);
                for (const char *l : {"lblRemesasImp", "lblRemesasRepe", "lblRemesasError", "LblOrdenanteImp",
                                      "LblOrdenanteRepetido", "LblOrdenanteError", "LblClientesImp",
                                      "LblClientesRepetidos", "LblClientesErroneos", "LblOrdenesImp", "LblOrdenesRepe",
                                      "LblOrdenesErroneas"})
                    contadores << w->findChild<QLabel *>(l)->text();
                incidencias = w->findChild<QPlainTextEdit *>("txtIncidencias")->toPlainText().split(u'\n');
                // Finds the new remittance's id by name to look for its NT node while the window
                // is still open.
                const qint64 id = gConexion()
                                      .Escalar(QStringLiteral("SELECT IdRemesa FROM Remesas WHERE Descripcion = ?"),
                                               {c.remesa})
                                      .toLongLong();
                enArbolAntes = NodoArbol(QStringLiteral("NT") + QString::number(id)) != nullptr;
                c.salir(w);
            },
            1, EsperaVentana::Tras::Dejar);
        // The menu action opens the window, so the callback above runs during this call.
        principal->Accion(QStringLiteral("mnuArchivo_ImportarDatos"))->trigger();
        ASSERT_EQ(espera.Vistas(), 1) << c.salida;
        ++remesas;

        // Remittances, companies, beneficiaries and documents: imported, repeated, erroneous.
        EXPECT_EQ(contadores, (QStringList{"1", "0", "0", "0", "0", "0", "3", "0", "0", "3", "0", "0"})) << c.salida;
        const QString err = dir.filePath(QStringLiteral("pagos.err"));
        EXPECT_EQ(incidencias,
                  (QStringList{"Leyendo el fichero...", "",
                               "Se ha creado la remesa " + c.remesa + " del tipo Transferencias nacionales",
                               "Consulte el fichero de log: " + err, "Lectura de datos completada.", ""}))
            << c.salida;
        EXPECT_TRUE(QFileInfo(err).isFile()) << c.salida;
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << c.salida;

        const QList<Coleccion> filas = gConexion().Consultar(
            QStringLiteral("SELECT IdRemesa, IdTipoProducto FROM Remesas WHERE Descripcion = ?"), {c.remesa});
        ASSERT_EQ(filas.size(), 1) << c.salida;
        const qint64 id = filas.first().Valor(0).toLongLong();
        // The file's TR is stored as product type "1", named Transferencias nacionales in the box.
        EXPECT_EQ(filas.first().Valor(1).toString(), QStringLiteral("1")) << c.salida;
        // The amounts in file order: 000000010000, 000000025050 and 000000000199 are stored as
        // 10000, 25050 and 199.
        EXPECT_EQ(gConexion()
                      .Escalar(QStringLiteral("SELECT group_concat(Importe, ' ') FROM (SELECT Importe FROM Ordenes"
                                              " WHERE IdRemesa = ? ORDER BY IdOrden)"),
                               {id})
                      .toString(),
                  QStringLiteral("10000 25050 199"))
            << c.salida;
        EXPECT_EQ(Contar("Remesas"), remesas) << c.salida;
        // The count stays at 3 after the second pass too, so the same three NIFs add no further
        // beneficiary rows.
        EXPECT_EQ(Contar("Beneficiarios"), 3) << c.salida;

        // The window rebuilt the tree as it closed: the new remittance is there.
        EXPECT_FALSE(enArbolAntes) << c.salida;
        const QTreeWidgetItem *nodo = NodoArbol(QStringLiteral("NT") + QString::number(id));
        ASSERT_NE(nodo, nullptr) << c.salida;
        EXPECT_EQ(nodo->text(0), c.remesa) << c.salida;
        // Clearing the dialogs keeps the second pass's empty-dialog check independent of the
        // first.
        Dobles::Dialogos().Limpiar();
    }
}

TEST_F(MenuSecuencial, ElaborarPlantillaOpensTheEditor)
{
    bool abierta = false;
    EsperaVentana espera(QStringLiteral("frmCrearPlantilla"), [&](QWidget *w) {
        // Passes only when the editor opens modal with its expected title; the callback closes it
        // so trigger() returns.
        abierta = w->isModal() && w->windowTitle() == u"Definir Plantilla de Importación Secuencial";
        w->close();
    });
    principal->Accion(QStringLiteral("mnuArchivo_Plantilla"))->trigger();
    EXPECT_TRUE(abierta);
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

} // namespace
