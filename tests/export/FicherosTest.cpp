// Names of the payment file and its history copy: automatic and chosen names, the
// overwrite question, missing folders; both are temporary files until the run ends.
#include "VentanaExportacionDoble.h"
#include "support/Dobles.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "export/CExportImport.h"
#include "platform/Ficheros.h"
#include "platform/Reloj.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <cerrno>
#include <vector>

namespace {

// Each test starts from fresh globals, reset doubles and a fixed clock, with the roots Exp and
// Hist in a temporary folder. The automatic names expected below carry 200608, which matches the
// fixed date 20 June 2008 as day, month and two-digit year.
class Ficheros : public ::testing::Test {
protected:
    // Globals are reset before the doubles so that no path, queued answer or shown dialog from an
    // earlier test reaches this one.
    void SetUp() override
    {
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
        Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(10, 0)));
        // Only the roots are made here. The type subfolders, such as Transferencias, are left for
        // the engine to create, and CarpetaQueNoSePuedeCrearDiceSuMotivo counts on that.
        QDir(dir.path()).mkpath(QStringLiteral("Exp"));
        QDir(dir.path()).mkpath(QStringLiteral("Hist"));
        // The roots end in a slash; the engine puts the type folder right after them, giving
        // Exp/Transferencias/.
        Globals::g.gstrRutaExportacion = Ruta("Exp/");
        Globals::g.gstrRutaHistorico = Ruta("Hist/");
    }
    // The clock is released and the globals are cleared so that later tests do not inherit this
    // folder's paths, since it is gone after the test.
    void TearDown() override
    {
        Reloj::Fijar({});
        Globals::g = CGlobales{};
    }
    // Turns a path relative to the temporary folder into the absolute form the engine reports, so
    // expected names compare as whole strings.
    QString Ruta(const char *relativa) const { return dir.filePath(QString::fromLatin1(relativa)); }
    // Writes a known line so that NombreElegidoYSuCopiaSinHist and
    // ElegidoQueExisteSeSobrescribeOSeNombraSolo can later check the old content is untouched. The
    // ASSERT only leaves this helper, not the test.
    void Crear(const char *relativa) const
    {
        QFile f(Ruta(relativa));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antes\r\n");
    }
    // Every file below the temporary folder, relative to it; with ocultos, hidden ones too.
    QStringList Ficheros_(bool ocultos = true) const
    {
        // Without QDir::Hidden, the engine's dot-prefixed temporary files are not listed, and that
        // is how the test sees what a user would see.
        const QDir::Filters filtro = ocultos ? QDir::Files | QDir::Hidden : QDir::Files;
        QStringList l;
        // Only these three roots are scanned, each to one level of subfolders, which is as deep as
        // the engine places files in these tests.
        for (const QString &c : {QStringLiteral("Exp"), QStringLiteral("Hist"), QStringLiteral("Elegida")}) {
            QDir d(Ruta(c.toLatin1().constData()));
            for (const QString &sub : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                for (const QString &f : QDir(d.filePath(sub)).entryList(filtro))
                    l << c + u'/' + sub + u'/' + f;
            for (const QString &f : d.entryList(filtro))
                l << c + u'/' + f;
        }
        // The list is sorted so that comparisons do not depend on directory listing order.
        l.sort();
        return l;
    }

    // Removed with all its contents when the fixture is destroyed, after each engine has been
    // released.
    QTemporaryDir dir;
    // One window double is shared by every engine in a test; dialogs go through Dobles, not
    // through it.
    VentanaExportacionDoble ventana;
};

// Two runs at once in one folder: each reserves its names when it chooses them, so the
// second takes the next ones; a typed name that a run is still to give is not taken
// either, and the user is told.
TEST_F(Ficheros, LosNombresSeReservanAlElegirlos)
{
    // Three engines are alive at once; none is destroyed before the others choose, so their
    // reservations overlap.
    CExportImport primera(&ventana), segunda(&ventana), tercera(&ventana);
    bool cambiar = false;
    // An empty chosen name asks for the automatic name, and cambiar stays false.
    ASSERT_TRUE(primera.bBuscarArchivos(QStringLiteral("Transferencias"), QStringLiteral("ACME SA"), {}, cambiar));
    ASSERT_TRUE(segunda.bBuscarArchivos(QStringLiteral("Transferencias"), QStringLiteral("ACME SA"), {}, cambiar));
    EXPECT_EQ(primera.FicheroExportacion(), Ruta("Exp/Transferencias/ACME SA_200608.txt"));
    // The base name is already reserved by the first engine, so the second appends 1 after the
    // date: 200608 becomes 2006081.
    EXPECT_EQ(segunda.FicheroExportacion(), Ruta("Exp/Transferencias/ACME SA_2006081.txt"));
    EXPECT_EQ(segunda.FicheroHistorico(), Ruta("Hist/Transferencias/histACME SA_2006081.txt"));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());

    // escrito set to true means the user typed a name; the engine clears it because that name is
    // reserved.
    bool escrito = true;
    ASSERT_TRUE(tercera.bBuscarArchivos(QStringLiteral("Transferencias"), QStringLiteral("ACME SA"),
                                        Ruta("Exp/Transferencias/ACME SA_200608.txt"), escrito));
    EXPECT_FALSE(escrito);
    // Both 200608 and 2006081 are held by live engines, so the next free suffix is 2.
    EXPECT_EQ(tercera.FicheroExportacion(), Ruta("Exp/Transferencias/ACME SA_2006082.txt"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("El nombre %1 lo tiene reservado una exportación que aún no ha terminado.\n"
                             "El fichero se generará con un nombre automático.")
                  .arg(Ruta("Exp/Transferencias/ACME SA_200608.txt")));
}

TEST_F(Ficheros, NombreAutomaticoNumeradoEnCadaCarpeta)
{
    {
        CExportImport e(&ventana);
        bool cambiar = false;
        ASSERT_TRUE(e.bBuscarArchivos(QStringLiteral("Transferencias"), QStringLiteral("ACME SA"), {}, cambiar));
        EXPECT_EQ(e.FicheroExportacion(), Ruta("Exp/Transferencias/ACME SA_200608.txt"));
        EXPECT_EQ(e.FicheroHistorico(), Ruta("Hist/Transferencias/histACME SA_200608.txt"));
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
        // Until the run publishes them the user sees no file in either folder: what stands
        // there, the run's files and what reserves their names, is the program's, hidden.
        EXPECT_EQ(Ficheros_(false), QStringList());
        QStringList carpetas;
        for (const QString &f : Ficheros_()) {
            // Every file the engine made, shown with hidden ones included, carries the program's
            // prefix.
            EXPECT_TRUE(QFileInfo(f).fileName().startsWith(QStringLiteral(".~lirvane-"))) << f.toStdString();
            if (!carpetas.contains(QFileInfo(f).path()))
                carpetas << QFileInfo(f).path();
        }
        // Distinct folders are collected, so this shows the engine created both type subfolders
        // and put files in each.
        EXPECT_EQ(carpetas, (QStringList{"Exp/Transferencias", "Hist/Transferencias"}));
    }
    EXPECT_TRUE(Ficheros_().isEmpty()) << "an engine that did not publish leaves nothing";

    // Each file takes the first number free in its own folder, whatever the other's folder
    // holds.
    const struct {
        std::vector<const char *> existentes;
        const char *fichero, *historico;
    } casos[] = {
        {{"Exp/Transferencias/ACME SA_200608.txt", "Exp/Transferencias/ACME SA_2006081.txt",
          "Hist/Transferencias/histACME SA_200608.txt"},
         "Exp/Transferencias/ACME SA_2006082.txt",
         "Hist/Transferencias/histACME SA_2006081.txt"},
        {{"Hist/Transferencias/histACME SA_200608.txt"},
         "Exp/Transferencias/ACME SA_200608.txt",
         "Hist/Transferencias/histACME SA_2006081.txt"},
        {{"Exp/Transferencias/ACME SA_200608.txt"},
         "Exp/Transferencias/ACME SA_2006081.txt",
         "Hist/Transferencias/histACME SA_200608.txt"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fichero);
        for (const char *f : c.existentes)
            Crear(f);
        {
            CExportImport e(&ventana);
            bool cambiar = false;
            ASSERT_TRUE(e.bBuscarArchivos(QStringLiteral("Transferencias"), QStringLiteral("ACME SA"), {}, cambiar));
            EXPECT_EQ(e.FicheroExportacion(), Ruta(c.fichero));
            EXPECT_EQ(e.FicheroHistorico(), Ruta(c.historico));
        }
        // Each case starts from empty type folders.
        for (const char *f : c.existentes)
            ASSERT_TRUE(QFile::remove(Ruta(f)));
    }
}

// The ordenante ends up in the file name. Traced from the cases: separators, dots and the
// characters :*?"<>| are dropped, so "../x" becomes x, and "/.." leaves an empty base, so the name
// starts with the underscore.
TEST_F(Ficheros, ElNombreDelOrdenanteNoSaleDeSuCarpeta)
{
    struct Caso {
        const char *ordenante, *fichero, *historico;
    };
    const Caso casos[] = {
        {"../x", "Exp/Nominas/x_200608.txt", "Hist/Nominas/histx_200608.txt"},
        {"..\\..\\y", "Exp/Nominas/y_200608.txt", "Hist/Nominas/histy_200608.txt"},
        {"A/B:C*D?\"<>|", "Exp/Nominas/ABCD_200608.txt", "Hist/Nominas/histABCD_200608.txt"},
        {"/..", "Exp/Nominas/_200608.txt", "Hist/Nominas/hist_200608.txt"},
    };
    // A fresh engine per case, so no reservation from the previous case shifts the suffix.
    for (const Caso &c : casos) {
        CExportImport e(&ventana);
        bool cambiar = false;
        ASSERT_TRUE(e.bBuscarArchivos(QStringLiteral("Nominas"), QString::fromLatin1(c.ordenante), {}, cambiar));
        EXPECT_EQ(e.FicheroExportacion(), Ruta(c.fichero)) << c.ordenante;
        EXPECT_EQ(e.FicheroHistorico(), Ruta(c.historico)) << c.ordenante;
    }
}

// A chosen file outside Exp: its history copy still goes to Hist/type, under the chosen file's
// base name.
TEST_F(Ficheros, NombreElegidoYSuCopiaSinHist)
{
    QDir(dir.path()).mkpath(QStringLiteral("Elegida"));
    QDir(dir.path()).mkpath(QStringLiteral("Hist/Cheques"));
    Crear("Hist/Cheques/pago.txt");
    CExportImport e(&ventana);
    bool cambiar = true;
    ASSERT_TRUE(e.bBuscarArchivos(QStringLiteral("Cheques"), QStringLiteral("ACME SA"), Ruta("Elegida/pago.txt"), cambiar));
    // The chosen file does not exist, so no question is asked and the flag keeps the caller's
    // true.
    EXPECT_TRUE(cambiar);
    EXPECT_EQ(e.FicheroExportacion(), Ruta("Elegida/pago.txt"));
    // Hist/Cheques already holds pago.txt, so the copy takes pago1.txt.
    EXPECT_EQ(e.FicheroHistorico(), Ruta("Hist/Cheques/pago1.txt")) << "an existing copy is never replaced";
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(Ficheros, ElegidoQueExisteSeSobrescribeOSeNombraSolo)
{
    QDir(dir.path()).mkpath(QStringLiteral("Elegida"));
    Crear("Elegida/pago.txt");
    const QString elegido = Ruta("Elegida/pago.txt");
    {
        // The answer is queued before the engine runs; the dialog double takes it when the
        // overwrite question is asked.
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
        CExportImport e(&ventana);
        bool cambiar = true;
        ASSERT_TRUE(e.bBuscarArchivos(QStringLiteral("Pagares"), QStringLiteral("ACME SA"), elegido, cambiar));
        EXPECT_TRUE(cambiar);
        EXPECT_EQ(e.FicheroExportacion(), elegido);
        // The copy uses the chosen base name unnumbered, because Hist/Pagares is empty when the
        // engine makes it.
        EXPECT_EQ(e.FicheroHistorico(), Ruta("Hist/Pagares/pago.txt"));
        const auto &m = Dobles::Dialogos().Ultimo();
        EXPECT_EQ(m.texto, QStringLiteral("El archivo ") + elegido + QStringLiteral(" ya existe.\n¿Desea sobreescribirlo?"));
        EXPECT_EQ(m.titulo, QStringLiteral("Creacion de fichero"));
        EXPECT_EQ(m.icono, Dlg::Icono::Pregunta);
        EXPECT_EQ(m.botones, Dlg::Botones::SiNo);
    }
    // The engine has been destroyed at this point; answering Si alone must not have replaced the
    // file.
    QFile f(elegido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antes\r\n")) << "the old file stays until a run replaces it";

    // With No, the chosen name is dropped and automatic names in Exp and Hist are used instead.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    CExportImport e(&ventana);
    bool cambiar = true;
    ASSERT_TRUE(e.bBuscarArchivos(QStringLiteral("Pagares"), QStringLiteral("ACME SA"), elegido, cambiar));
    EXPECT_FALSE(cambiar) << "the caller's flag is cleared";
    EXPECT_EQ(e.FicheroExportacion(), Ruta("Exp/Pagares/ACME SA_200608.txt"));
    EXPECT_EQ(e.FicheroHistorico(), Ruta("Hist/Pagares/histACME SA_200608.txt"));
}

// A chosen path in a folder that does not exist fails first. Then, with the chosen folder present,
// a missing history root fails.
TEST_F(Ficheros, CarpetaElegidaODeHistoricoQueNoExiste)
{
    bool cambiar = true;
    {
        CExportImport e(&ventana);
        // The call returns false rather than throwing; the reason is shown as a dialog.
        EXPECT_FALSE(e.bBuscarArchivos(QStringLiteral("Cheques"), QStringLiteral("ACME SA"), Ruta("NoHay/pago.txt"), cambiar));
        const auto &m = Dobles::Dialogos().Ultimo();
        EXPECT_EQ(m.texto, QStringLiteral("No existe el directorio de Exportación"));
        EXPECT_EQ(m.titulo, QStringLiteral("Lirvane"));
        EXPECT_EQ(m.icono, Dlg::Icono::Exclamacion);
    }
    QDir(dir.path()).mkpath(QStringLiteral("Elegida"));
    Globals::g.gstrRutaHistorico = Ruta("NoHay/");
    {
        CExportImport e(&ventana);
        EXPECT_FALSE(e.bBuscarArchivos(QStringLiteral("Cheques"), QStringLiteral("ACME SA"), Ruta("Elegida/pago.txt"), cambiar));
        EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("No existe el directorio de Histórico"));
    }
    // A failed search leaves the caller's flag as it was.
    EXPECT_TRUE(cambiar);
    // Neither failure may leave a temporary file or a reservation.
    EXPECT_TRUE(Ficheros_().isEmpty()) << Ficheros_().join(u' ').toStdString();
}

// The first export of a type makes its folder under the history and the payment folders:
// one that cannot be made says its real reason, and no name is reserved.
TEST_F(Ficheros, CarpetaQueNoSePuedeCrearDiceSuMotivo)
{
    const struct {
        const char *nombre;
        const char *tipo;
        int vez; // the folder whose making fails: 1, the copy's; 2, the payment file's; 0, none forced
        int error;
        // "@" stands for the test's folder followed by a slash
        const char *texto;
    } casos[] = {
        {"copia: disco de solo lectura", "Transferencias", 1, EROFS,
         "No se puede crear la carpeta @Hist/Transferencias: el disco es de solo lectura."},
        {"pago: disco lleno", "Nominas", 2, ENOSPC, "No se puede crear la carpeta @Exp/Nominas: el disco está lleno."},
        {"copia: sin permiso", "Cheques", 1, EACCES, "No se puede crear la carpeta @Hist/Cheques: permiso denegado."},
        {"pago: un fichero en su lugar", "Pagares", 0, 0,
         "No se puede crear la carpeta @Exp/Pagares: ya existe otro fichero con ese nombre."},
    };
    // A plain file standing where Exp/Pagares should go makes folder creation fail with no forced
    // error, which is the last case.
    Crear("Exp/Pagares");
    for (const auto &c : casos) {
        // The fixture is named Ficheros, so the namespace is reached as ::Ficheros. The counter
        // counts folder creations within one case: the copy's folder is made first (1), then the
        // payment file's (2).
        int vez = 0;
        ::Ficheros::FijarAveria(
            [&](::Ficheros::Paso p) { return p == ::Ficheros::Paso::CrearCarpeta && ++vez == c.vez ? c.error : 0; });
        CExportImport e(&ventana);
        bool cambiar = false;
        try {
            e.bBuscarArchivos(QString::fromLatin1(c.tipo), QStringLiteral("ACME SA"), {}, cambiar);
            ADD_FAILURE() << c.nombre << ": no error";
        } catch (const ErrorApp &err) {
            EXPECT_EQ(err.numero, 75) << c.nombre;
            // "@" in the expected text becomes the temporary folder plus a slash.
            EXPECT_EQ(err.descripcion, QString::fromUtf8(c.texto).replace(u'@', dir.path() + u'/')) << c.nombre;
        }
        ::Ficheros::FijarAveria({});
    }
    // After all four failures, only the blocking file remains; no temporary or reserving file is
    // left.
    EXPECT_EQ(Ficheros_(), QStringList{QStringLiteral("Exp/Pagares")});
}

TEST_F(Ficheros, SinCarpetasConfiguradasVaALaDeLaAplicacion)
{
    // A path of only spaces counts as undefined, as does a history root that does not exist.
    Globals::g.gstrRutaExportacion = QStringLiteral("  ");
    Globals::g.gstrRutaHistorico = Ruta("NoHay/");
    // An operation folder of its own, removed afterwards, in the application's folder.
    const QString tipo = QStringLiteral("prueba-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString raiz = QCoreApplication::applicationDirPath() + u'/';
    {
        CExportImport e(&ventana);
        bool cambiar = false;
        ASSERT_TRUE(e.bBuscarArchivos(tipo, QStringLiteral("ACME SA"), {}, cambiar));
        EXPECT_EQ(e.FicheroExportacion(), raiz + tipo + QStringLiteral("/ACME SA_200608.txt"));
        EXPECT_EQ(e.FicheroHistorico(), raiz + tipo + QStringLiteral("/histACME SA_200608.txt"));
    }
    // Removed before the checks below so that a failed expectation does not leave it behind.
    QDir(raiz + tipo).removeRecursively();
    // Both globals are rewritten to the application directory, ending in a slash.
    EXPECT_EQ(Globals::g.gstrRutaExportacion, raiz);
    EXPECT_EQ(Globals::g.gstrRutaHistorico, raiz);
    const auto &m = Dobles::Dialogos().mostrados;
    // One informational dialog per fallback, the export path's first and then the history's.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].texto, QStringLiteral("No se ha definido una ruta valida para la Exportación en el INI.\n"
                                         "El fichero de exportación se generará en el directorio raiz de su aplicación.\n\n"
                                         "Si desea modificar el directorio de destino de estos ficheros\n"
                                         "consulte con su administrador o reinstale la aplicación."));
    EXPECT_EQ(m[1].texto, QStringLiteral("No se ha definido una ruta valida para el Historico en el INI.\n"
                                         "El fichero de historico se generará en el directorio raiz de su aplicación.\n\n"
                                         "Si desea modificar el directorio de destino de estos ficheros\n"
                                         "consulte con su administrador o reinstale la aplicación."));
    EXPECT_EQ(m[0].titulo, QStringLiteral("Lirvane"));
    EXPECT_EQ(m[0].icono, Dlg::Icono::Informacion);
}

} // namespace
