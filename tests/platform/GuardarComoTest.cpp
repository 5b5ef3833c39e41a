// "Guardar como PDF": the name typed without ".pdf" is the name asked about before a file
// is replaced, whether the real dialog adds the extension or the program does.
#include "platform/DialogoFichero.h"
#include "platform/Dialogos.h"
#include "platform/VistaPrevia.h"
#include "support/Acciones.h"
#include "support/Dobles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kViejo = "informe anterior";

class GuardarComoPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        Dobles::Reiniciar();
        ASSERT_TRUE(dir.isValid());
        Dlg::RecordarCarpeta(Dlg::ClaseFichero::Pdf, dir.filePath(QStringLiteral("Informe.pdf")));
        QFile f(Ruta("Informe.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kViejo);
        informe.titulo = QStringLiteral("Informe de prueba");
        informe.paginas << PaginaInforme{};
    }
    void TearDown() override { Dobles::Reiniciar(); }
    QString Ruta(const char *nombre) const { return dir.filePath(QString::fromUtf8(nombre)); }
    QByteArray Leer(const char *nombre) const
    {
        QFile f(Ruta(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
    }

    QTemporaryDir dir;
    InformeMaquetado informe;
};

// The real file dialog: the name typed without its extension, then Guardar.
TEST_F(GuardarComoPdf, TheRealDialogAsksBeforeANameWithoutExtensionReplacesItsPdf)
{
    const struct {
        const char *caso;
        const char *escrito;
        QMessageBox::ButtonRole respuesta; // to the question, when one comes
        bool pregunta;
        bool guardado;
        QByteArray informe; // Informe.pdf's first bytes afterwards
    } casos[] = {
        {"replacing, answered No", "Informe", QMessageBox::NoRole, true, false, kViejo},
        {"replacing, answered Yes", "Informe", QMessageBox::YesRole, true, true, "%PDF"},
        {"a new name", "Resumen", QMessageBox::NoRole, false, true, kViejo},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(Ruta("Informe.pdf"));
        QFile::remove(Ruta("Resumen.pdf"));
        QFile f(Ruta("Informe.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kViejo);
        f.close();

        const DialogosReales reales;
        QList<QByteArray> mientras; // Informe.pdf while the question is open
        RespuestasReales preguntas(c.respuesta, [&] { mientras << Leer("Informe.pdf"); });
        bool guardado = false;
        {
            EsperaVentana dialogo(QStringLiteral("QFileDialog"), [&](QWidget *ventana) {
                auto *d = static_cast<QFileDialog *>(ventana);
                EXPECT_EQ(QDir(d->directory()), QDir(dir.path()));
                EscribirYAceptar(d, QString::fromUtf8(c.escrito));
            });
            guardado = VistaPrevia::GuardarPDF(informe, nullptr);
        }
        if (c.pregunta) {
            ASSERT_EQ(preguntas.textos.size(), 1);
            EXPECT_TRUE(preguntas.textos[0].contains(QStringLiteral("Informe.pdf"))) << preguntas.textos[0].toStdString();
            // Asked before anything was written.
            EXPECT_EQ(mientras.value(0), kViejo);
        } else {
            EXPECT_EQ(preguntas.textos.join(u'|').toStdString(), "");
        }
        EXPECT_EQ(guardado, c.guardado);
        EXPECT_TRUE(Leer("Informe.pdf").startsWith(c.informe)) << Leer("Informe.pdf").left(20).toStdString();
        if (!c.pregunta) {
            EXPECT_TRUE(Leer("Resumen.pdf").startsWith("%PDF"));
        }
    }
}

// A chooser that gives back the name without the extension (as typed): the program asks
// its own question about the name it writes.
TEST_F(GuardarComoPdf, TheProgramAsksWhenItAddsTheExtensionToAnExistingFile)
{
    const QString pregunta = QStringLiteral("El archivo ") + QDir::toNativeSeparators(Ruta("Informe.pdf")) +
                             QStringLiteral("  ya existe.\r\n¿Desea sobreescribirlo?");
    const struct {
        const char *caso;
        Dlg::Respuesta respuesta;
        bool guardado;
        QByteArray informe;
    } casos[] = {
        {"No", Dlg::Respuesta::No, false, kViejo},
        {"Yes", Dlg::Respuesta::Si, true, "%PDF"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Dobles::Dialogos().Limpiar();
        Dobles::Dialogos().ficheros.enqueue(Ruta("Informe"));
        Dobles::Dialogos().respuestas.enqueue(c.respuesta);
        QByteArray mientras;
        Dobles::Dialogos().alMostrar = [&](const Dobles::MensajeMostrado &) { mientras = Leer("Informe.pdf"); };
        EXPECT_EQ(VistaPrevia::GuardarPDF(informe, nullptr), c.guardado);
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().mostrados[0].texto, pregunta);
        EXPECT_EQ(Dobles::Dialogos().mostrados[0].titulo, QStringLiteral("Creacion de fichero"));
        EXPECT_EQ(Dobles::Dialogos().mostrados[0].botones, Dlg::Botones::SiNo);
        EXPECT_EQ(Dobles::Dialogos().mostrados[0].icono, Dlg::Icono::Pregunta);
        EXPECT_EQ(mientras, kViejo);
        EXPECT_TRUE(Leer("Informe.pdf").startsWith(c.informe));
        // The dialog was asked to add the extension and to ask itself.
        ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
        EXPECT_TRUE(Dobles::Dialogos().peticionesFichero[0].anadirExtension);
        EXPECT_TRUE(Dobles::Dialogos().peticionesFichero[0].confirmarSobrescritura);
    }
    // A name the dialog completed was asked about there: nothing more is asked.
    Dobles::Dialogos().Limpiar();
    Dobles::Dialogos().ficheros.enqueue(Ruta("Informe.pdf"));
    EXPECT_TRUE(VistaPrevia::GuardarPDF(informe, nullptr));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// A name typed with its dot but not its extension ("Informe.") is written with the
// extension after that dot, and asked about under that name: not "Informe..pdf".
TEST_F(GuardarComoPdf, ANameEndingInADotTakesTheExtensionAfterIt)
{
    const struct {
        const char *caso;
        const char *elegido;
    } casos[] = {
        {"no dot", "Informe"},
        {"one dot", "Informe."},
        {"two dots", "Informe.."},
    };
    const QString pregunta = QStringLiteral("El archivo ") + QDir::toNativeSeparators(Ruta("Informe.pdf")) +
                             QStringLiteral("  ya existe.\r\n¿Desea sobreescribirlo?");
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        Dobles::Dialogos().Limpiar();
        Dobles::Dialogos().ficheros.enqueue(Ruta(c.elegido));
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        EXPECT_TRUE(VistaPrevia::GuardarPDF(informe, nullptr));
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().mostrados[0].texto, pregunta);
        EXPECT_TRUE(Leer("Informe.pdf").startsWith("%PDF"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Informe.pdf")});
    }
}

// The one overwrite question, in its two forms: the payment file's export and the
// documents (a template, a report).
TEST(PreguntaSobrescritura, OneQuestionInTheFormOfWhatIsReplaced)
{
    const struct {
        const char *caso;
        Dlg::FormaSobrescritura forma;
        const char *texto;
    } casos[] = {
        {"export", Dlg::FormaSobrescritura::Exportacion, "El archivo /d/pagos.txt ya existe.\n¿Desea sobreescribirlo?"},
        {"document", Dlg::FormaSobrescritura::Documento,
         "El archivo /d/pagos.txt  ya existe.\r\n¿Desea sobreescribirlo?"},
    };
    for (const auto &c : casos) {
        Dobles::Reiniciar();
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        EXPECT_FALSE(Dlg::ConfirmarSobrescritura(QStringLiteral("/d/pagos.txt"), c.forma)) << c.caso;
        EXPECT_TRUE(Dlg::ConfirmarSobrescritura(QStringLiteral("/d/pagos.txt"), c.forma)) << c.caso;
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 2) << c.caso;
        for (const auto &m : Dobles::Dialogos().mostrados) {
            EXPECT_EQ(m.texto, QString::fromUtf8(c.texto)) << c.caso;
            EXPECT_EQ(m.titulo, QStringLiteral("Creacion de fichero")) << c.caso;
            EXPECT_EQ(m.botones, Dlg::Botones::SiNo) << c.caso;
            EXPECT_EQ(m.icono, Dlg::Icono::Pregunta) << c.caso;
        }
        EXPECT_EQ(Dlg::TextoSobrescritura(QStringLiteral("/d/pagos.txt"), c.forma), QString::fromUtf8(c.texto))
            << c.caso;
    }
    Dobles::Reiniciar();
}

// The save dialogs whose extension the program adds take it from the filter; the others
// give back the name as typed.
TEST(ExtensionDelDialogo, OnlyTheDialogsWhoseExtensionTheProgramAddsAddIt)
{
    const struct {
        const char *caso;
        bool guardar;
        bool anadir;
        const char *filtro;
        const char *sufijo;
    } casos[] = {
        {"report as PDF", true, true, "Documentos PDF (*.pdf)|*.pdf", "pdf"},
        {"template", true, true, "SEC (*.sec)|*.sec|", "sec"},
        {"payment file: saved as named", true, false, "TXT (*.txt)|*.txt|", ""},
        {"an open dialog", false, true, "SEC (*.sec)|*.sec|", ""},
        {"a filter of any file", true, true, "Todos los Archivos (*.*)|*.*", ""},
        {"no filter", true, true, "", ""},
    };
    for (const auto &c : casos) {
        Dlg::PeticionFichero p;
        p.guardar = c.guardar;
        p.anadirExtension = c.anadir;
        p.filtro = QString::fromUtf8(c.filtro);
        EXPECT_EQ(Dlg::CrearDialogoFichero(nullptr, p)->defaultSuffix(), QString::fromUtf8(c.sufijo)) << c.caso;
    }
}

} // namespace
