// The file chooser: the folder each request starts in, the dialog's own question before
// replacing a file, and its texts, sizes and dates in Spanish.
#include "core/Localizacion.h"
#include "platform/DialogoFichero.h"
#include "platform/Dialogos.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using Dlg::ClaseFichero;

class CarpetasDialogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dobles::Reiniciar();
        for (const char *c : {"Documentos", "Importacion", "Exp", "Plantillas", "Informes"})
            QDir(dir.path()).mkpath(QString::fromLatin1(c));
        documentos = Dlg::CarpetaDocumentos();
        Dlg::FijarCarpetaDocumentos(Ruta("Documentos"));
    }
    void TearDown() override
    {
        Dlg::FijarCarpetaDocumentos(documentos);
        Dobles::Reiniciar();
    }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromUtf8(nombre)); }
    // The folder the dialog is asked to start in, for a request answered with `eleccion`.
    static QString Inicio(ClaseFichero clase, const QString &carpeta = {}, const QString &eleccion = {})
    {
        Dlg::PeticionFichero p;
        p.clase = clase;
        p.carpetaInicial = carpeta;
        Dobles::Dialogos().ficheros.enqueue(eleccion);
        Dlg::ElegirFichero(p);
        return Dobles::Dialogos().peticionesFichero.last().carpetaInicial;
    }

    QTemporaryDir dir;
    QString documentos;
};

TEST_F(CarpetasDialogo, LaCarpetaNombradaLaQueLaContieneOLosDocumentos)
{
    const struct {
        const char *caso;
        QString nombrada;
        QString inicio;
    } casos[] = {
        {"a folder, as named", Ruta("Importacion") + u'/', Ruta("Importacion") + u'/'},
        {"a file: its folder", Ruta("Exp/pagos.txt"), Ruta("Exp")},
        {"a folder not made yet: the one above", Ruta("Exp/Transferencias"), Ruta("Exp")},
        {"nothing above it either", Ruta("Falta/Transferencias"), Ruta("Documentos")},
        {"relative, never the working folder", QStringLiteral("Transferencias"), Ruta("Documentos")},
        {"none", QString(), Ruta("Documentos")},
    };
    for (const auto &c : casos)
        EXPECT_EQ(Inicio(ClaseFichero::Banco, c.nombrada), c.inicio) << c.caso;
}

TEST_F(CarpetasDialogo, CadaClaseVuelveALaUltimaCarpetaUsada)
{
    EXPECT_EQ(Inicio(ClaseFichero::Plantilla, {}, Ruta("Plantillas/nominas.sec")), Ruta("Documentos"));
    EXPECT_EQ(Inicio(ClaseFichero::Pdf, {}, Ruta("Informes/log.pdf")), Ruta("Documentos"));
    EXPECT_EQ(Inicio(ClaseFichero::Plantilla), Ruta("Plantillas"));
    EXPECT_EQ(Inicio(ClaseFichero::Pdf), Ruta("Informes"));
    EXPECT_EQ(Inicio(ClaseFichero::Datos), Ruta("Documentos"));
    // A folder named by the caller comes first; a cancelled dialog remembers nothing.
    EXPECT_EQ(Inicio(ClaseFichero::Plantilla, Ruta("Importacion")), Ruta("Importacion"));
    EXPECT_EQ(Inicio(ClaseFichero::Plantilla), Ruta("Plantillas"));
    // Requests of no kind remember nothing; a patron answer ("*.sec") is no folder.
    EXPECT_EQ(Inicio(ClaseFichero::Otra, {}, Ruta("Plantillas/x.sec")), Ruta("Documentos"));
    EXPECT_EQ(Inicio(ClaseFichero::Otra), Ruta("Documentos"));
    EXPECT_EQ(Inicio(ClaseFichero::Datos, {}, QStringLiteral("*.*")), Ruta("Documentos"));
    EXPECT_EQ(Inicio(ClaseFichero::Datos), Ruta("Documentos"));
    // A remembered folder that has gone since.
    QDir(Ruta("Informes")).removeRecursively();
    EXPECT_EQ(Inicio(ClaseFichero::Pdf), Ruta("Documentos"));
}

// Message boxes that the dialog shows while accepting, answered No and counted.
class PreguntasDelDialogo {
public:
    PreguntasDelDialogo()
    {
        QObject::connect(&mReloj, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *caja = qobject_cast<QMessageBox *>(w); caja && caja->isVisible()) {
                    textos << caja->text();
                    caja->done(QMessageBox::No);
                }
        });
        mReloj.start(20);
    }
    QStringList textos;

private:
    QTimer mReloj;
};

TEST_F(CarpetasDialogo, ElDialogoSoloPreguntaAntesDeSustituirCuandoSeLePide)
{
    QFile f(Ruta("Plantillas/P.sec"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const bool confirmar : {false, true}) {
        Dlg::PeticionFichero p;
        p.guardar = true;
        p.filtro = QStringLiteral("SEC (*.sec)|*.sec|");
        p.carpetaInicial = Ruta("Plantillas");
        p.nombreInicial = QStringLiteral("P.sec");
        p.confirmarSobrescritura = confirmar;
        const std::unique_ptr<QFileDialog> d = Dlg::CrearDialogoFichero(nullptr, p);
        EXPECT_EQ(d->testOption(QFileDialog::DontConfirmOverwrite), !confirmar);
        EXPECT_TRUE(d->testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(d->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(QDir(d->directory()), QDir(Ruta("Plantillas")));
        d->open();
        PreguntasDelDialogo preguntas;
        static_cast<QDialog *>(d.get())->accept(); // as its Save button does
        EXPECT_EQ(preguntas.textos.size(), confirmar ? 1 : 0) << preguntas.textos.join(u'|').toStdString();
        EXPECT_EQ(d->result(), confirmar ? QDialog::Rejected : QDialog::Accepted);
    }
}

// Qt's own list of files: the type of a folder, the sizes and the dates as the program
// shows them (Spanish formats when the system has no regional settings).
TEST_F(CarpetasDialogo, ElDialogoHablaEspanol)
{
    const LocaleEspanol espanol;
    ASSERT_TRUE(Globals::CargarTraduccionesQt());
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Carpeta"));
    QDir(dir.path()).mkpath(QStringLiteral("Lista/Facturas"));
    QFile f(Ruta("Lista/pagos.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.write(QByteArray(2000, 'x'));
    f.flush();
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7)), QFileDevice::FileModificationTime));
    f.close();

    Dlg::PeticionFichero p;
    p.carpetaInicial = Ruta("Lista");
    const std::unique_ptr<QFileDialog> d = Dlg::CrearDialogoFichero(nullptr, p);
    d->setViewMode(QFileDialog::Detail);
    d->show();
    auto *vista = d->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_NE(vista, nullptr);
    const auto filas = [&] {
        QStringList r;
        const QAbstractItemModel *m = vista->model();
        for (int i = 0; i < m->rowCount(vista->rootIndex()); ++i) {
            QStringList celdas;
            for (int c = 0; c < 4; ++c)
                celdas << m->index(i, c, vista->rootIndex()).data().toString();
            r << celdas.join(u'|');
        }
        r.sort();
        return r;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return filas().size() == 2 && !filas().first().endsWith(u'|'); }, 5000));
    const QStringList vistas = filas();
    ASSERT_EQ(vistas.size(), 2);
    EXPECT_TRUE(vistas[0].startsWith(QStringLiteral("Facturas||Carpeta|"))) << vistas[0].toStdString();
    EXPECT_TRUE(vistas[1].startsWith(QStringLiteral("pagos.txt|1,95 KiB|"))) << vistas[1].toStdString();
    EXPECT_TRUE(vistas[1].endsWith(QStringLiteral("|5/3/24 14:07"))) << vistas[1].toStdString();
}

} // namespace
