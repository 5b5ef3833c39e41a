// The file chooser: the folder each request starts in, the dialog's own question before
// replacing a file, its texts, sizes and dates in Spanish, its columns shown whole, its
// order, and no hidden file listed.
#include "core/Localizacion.h"
#include "platform/DialogoFichero.h"
#include "platform/Dialogos.h"
#include "support/Capturas.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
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

// A heading clicked sorts as Qt's own list does (folders first, sizes as numbers), not by
// the texts the program shows.
TEST_F(CarpetasDialogo, LaListaOrdenaComoLaDeQt)
{
    QDir(dir.path()).mkpath(QStringLiteral("Orden/Zeta"));
    const struct {
        const char *nombre;
        int bytes;
    } ficheros[] = {{"a.txt", 10}, {"b.txt", 2000}, {"c.txt", 300}};
    for (const auto &f : ficheros) {
        QFile fichero(Ruta("Orden/") + QString::fromUtf8(f.nombre));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(QByteArray(f.bytes, 'x'));
    }
    Dlg::PeticionFichero p;
    p.carpetaInicial = Ruta("Orden");
    const std::unique_ptr<QFileDialog> d = Dlg::CrearDialogoFichero(nullptr, p);
    d->setViewMode(QFileDialog::Detail);
    d->show();
    auto *vista = d->findChild<QTreeView *>(QStringLiteral("treeView"));
    const auto nombres = [vista] {
        QStringList r;
        const QAbstractItemModel *m = vista->model();
        for (int i = 0; i < m->rowCount(vista->rootIndex()); ++i)
            r << m->index(i, 0, vista->rootIndex()).data().toString();
        return r;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return nombres().size() == 4; }, 5000));
    const struct {
        const char *caso;
        int columna;
        Qt::SortOrder orden;
        QStringList esperados;
    } casos[] = {
        {"size, ascending", 1, Qt::AscendingOrder, {"Zeta", "a.txt", "c.txt", "b.txt"}},
        {"size, descending", 1, Qt::DescendingOrder, {"b.txt", "c.txt", "a.txt", "Zeta"}},
        {"name", 0, Qt::AscendingOrder, {"Zeta", "a.txt", "b.txt", "c.txt"}},
    };
    for (const auto &c : casos) {
        vista->sortByColumn(c.columna, c.orden);
        EXPECT_TRUE(QTest::qWaitFor([&] { return nombres() == c.esperados; }, 2000))
            << c.caso << ": " << nombres().join(u' ').toStdString();
    }
}

// The requests of the program's dialogs, as their windows make them.
struct Peticion {
    const char *dialogo;
    bool guardar;
    const char *filtro;
    const char *nombre;
};
const Peticion kPeticiones[] = {
    {"Abrir fichero usuario (template editor's sample)", false, "Todos los Archivos (*.*)|*.*|TXT (*.txt)|*.txt|",
     "*.*"},
    {"bank file to import", false, "Ficheros (*.*)|*.*|TXT (*.txt)|*.txt|", "*.*"},
    {"users to import", false, "Todos los Archivos (*.*)|*.*|Archivos INI (*.ini)|*.ini", "usuarios_empresa.ini"},
    {"Abrir plantilla", false, "SEC (*.sec)|*.sec|", "*.sec"},
    {"Guardar plantilla", true, "SEC (*.sec)|*.sec|", "*.sec"},
    {"payment file's name", true, "TXT (*.txt)|*.txt|", "*.txt"},
    {"Guardar como PDF", true, "Documentos PDF (*.pdf)|*.pdf", "Informe.pdf"},
};

Dlg::PeticionFichero Pedir(const Peticion &p, const QString &carpeta)
{
    Dlg::PeticionFichero r;
    r.guardar = p.guardar;
    r.filtro = QString::fromUtf8(p.filtro);
    r.nombreInicial = QString::fromUtf8(p.nombre);
    r.carpetaInicial = carpeta;
    return r;
}

// The names the dialog lists, once it has read its folder.
QStringList Listados(QFileDialog &d, const QString &esperado)
{
    auto *vista = d.findChild<QTreeView *>(QStringLiteral("treeView"));
    const auto nombres = [vista] {
        QStringList r;
        const QAbstractItemModel *m = vista->model();
        for (int i = 0; i < m->rowCount(vista->rootIndex()); ++i)
            r << m->index(i, 0, vista->rootIndex()).data().toString();
        r.sort();
        return r;
    };
    // A name that never comes fails the caller's comparison, which shows what was listed.
    (void)QTest::qWaitFor([&] { return nombres().contains(esperado); }, 5000);
    QTest::qWait(50); // the rest of the folder's entries
    return nombres();
}

// A dialog that starts in a folder inside a hidden one (the default working folders are
// under the hidden data folder) shows that folder's files; gone up to the folder holding
// the hidden one, it lists no hidden file or folder, as when it starts there.
TEST_F(CarpetasDialogo, NingunDialogoListaFicherosOcultos)
{
    QDir(dir.path()).mkpath(QStringLiteral("Casa/.local/share/lirvane/Importacion"));
    QDir(dir.path()).mkpath(QStringLiteral("Casa/.config"));
    QDir(dir.path()).mkpath(QStringLiteral("Casa/Facturas"));
    for (const char *f : {"Casa/.oculto.txt", "Casa/.local/share/lirvane/Importacion/usuarios_empresa.ini"}) {
        QFile fichero(Ruta(f));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
    const QString importacion = Ruta("Casa/.local/share/lirvane/Importacion");
    for (const Peticion &p : kPeticiones) {
        SCOPED_TRACE(p.dialogo);
        {
            const std::unique_ptr<QFileDialog> d = Dlg::CrearDialogoFichero(nullptr, Pedir(p, importacion));
            d->setViewMode(QFileDialog::Detail);
            d->show();
            if (!p.guardar && QByteArray(p.filtro).contains("ini")) {
                EXPECT_EQ(Listados(*d, QStringLiteral("usuarios_empresa.ini")),
                          QStringList{QStringLiteral("usuarios_empresa.ini")});
            }
            for (int i = 0; i < 4; ++i)
                d->findChild<QToolButton *>(QStringLiteral("toParentButton"))->click();
            ASSERT_EQ(d->directory().absolutePath().toStdString(), Ruta("Casa").toStdString());
            EXPECT_EQ(Listados(*d, QStringLiteral("Facturas")), QStringList{QStringLiteral("Facturas")});
        }
        const std::unique_ptr<QFileDialog> d = Dlg::CrearDialogoFichero(nullptr, Pedir(p, Ruta("Casa")));
        d->setViewMode(QFileDialog::Detail);
        d->show();
        EXPECT_EQ(Listados(*d, QStringLiteral("Facturas")), QStringList{QStringLiteral("Facturas")});
    }
}

// At the size it opens with, the dialog shows its size, type and date columns whole (the
// Spanish "10,55 KiB" and "documento de texto sencillo" were cut), in view, and the name
// column a long name whole.
TEST_F(CarpetasDialogo, ElDialogoAbreConSusColumnasEnteras)
{
    const LocaleEspanol espanol;
    ASSERT_TRUE(Globals::CargarTraduccionesQt());
    QDir(dir.path()).mkpath(QStringLiteral("Lista/Transferencias"));
    const struct {
        const char *nombre;
        QByteArray datos;
    } ficheros[] = {
        {"pagos.txt", QByteArray(10800, 'x')},
        {"Transferencias_enero_2025.txt", "0156"},
        {"Informe.pdf", "%PDF-1.4\n"},
    };
    for (const auto &f : ficheros) {
        QFile fichero(Ruta("Lista/") + QString::fromUtf8(f.nombre));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(f.datos);
    }
    for (const Peticion &p : kPeticiones) {
        SCOPED_TRACE(p.dialogo);
        Dlg::PeticionFichero peticion = Pedir(p, Ruta("Lista"));
        // Every file listed, whatever the request's filter.
        peticion.filtro = QStringLiteral("Todos los Archivos (*.*)|*.*");
        const std::unique_ptr<QFileDialog> d = Dlg::CrearDialogoFichero(nullptr, peticion);
        d->setViewMode(QFileDialog::Detail);
        d->show();
        auto *vista = d->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(vista, nullptr);
        const QAbstractItemModel *m = vista->model();
        // Sizes and types come after the names.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                if (m->rowCount(vista->rootIndex()) != 4)
                    return false;
                for (int i = 0; i < 4; ++i)
                    if (m->index(i, 2, vista->rootIndex()).data().toString().isEmpty())
                        return false;
                return true;
            },
            5000));
        QTest::qWait(50);
        QStringList filas;
        for (int i = 0; i < 4; ++i) {
            QStringList celdas;
            for (int c = 0; c < 4; ++c)
                celdas << m->index(i, c, vista->rootIndex()).data().toString();
            filas << celdas.join(u'|');
        }
        EXPECT_TRUE(filas.join(u'\n').contains(QStringLiteral("pagos.txt|10,55 KiB|documento de texto sencillo|")))
            << filas.join(u'\n').toStdString();
        const QHeaderView *cabecera = vista->header();
        const auto *columnas = static_cast<const QAbstractItemView *>(vista);
        for (int c = 0; c < 4; ++c) {
            EXPECT_GE(cabecera->sectionSize(c), columnas->sizeHintForColumn(c)) << "column " << c;
            EXPECT_LE(cabecera->sectionViewportPosition(c) + cabecera->sectionSize(c), vista->viewport()->width())
                << "column " << c;
        }
        if (p.guardar && QByteArray(p.filtro).contains("pdf"))
            Capturas::Guardar(d.get(), "DialogoFichero");
    }
}

} // namespace
