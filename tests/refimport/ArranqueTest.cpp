// The start-up check of the reference files, run by the logon window's load.
#include "ComunInstalada.h"

#include "mainwindow/GifPrueba.h"

#include "core/Configuracion.h"
#include "core/Textos.h"
#include "platform/CarpetaAplicacion.h"

#include <QComboBox>
#include <QTemporaryDir>

namespace {

using namespace Referencia;

// Fixture for these tests: adds nothing to PruebaArranque, whose setup each test below starts
// from.
class Arranque : public PruebaArranque {};

// Company identifier shared by every Usuario line these tests write, so each users file names the
// same company.
const QString kCif = QStringLiteral("B12345674");

// Text and title of one yes/no question shown during a start-up.
struct Pregunta {
    QString texto, titulo;
};

// Keeps, in the order shown, only the dialogs with Sí/No buttons and the question icon, so
// information boxes such as the closing error message are not counted; it reads whatever Dobles
// has recorded since its last reset.
QList<Pregunta> Preguntas()
{
    QList<Pregunta> p;
    for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
        if (m.botones == Dlg::Botones::SiNo && m.icono == Dlg::Icono::Pregunta)
            p.append({m.texto, m.titulo});
    return p;
}

// No answers are queued, yet all four files are imported, so each question here ends up accepted.
TEST_F(Arranque, TheFourFilesAreOfferedInTurnAndImported)
{
    Poner("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), Pais("CH", "SUIZA", "756", "0")}));
    Poner("usuarios_empresa.ini", Lineas({Usuario("pepe", kCif, "EMPRESA", "2100")}));
    Poner("Oficinas-QX.ini", Lineas({Oficina("0001")}));
    Poner("Favoritos.ini", Lineas({Cheque("ANA", "28001")}));
    frmLogon *logon = nullptr;
    // Vistas runs the start-up and returns one record per progress window seen; logon is captured
    // to look into its user list afterwards.
    const QList<VistaImportando> vistas = Vistas([&] { logon = Arrancar(); });

    const QList<Pregunta> preguntas = Preguntas();
    // Asserted rather than expected so that the indexing below never runs past the list.
    ASSERT_EQ(preguntas.size(), 4);
    const QString procesar = QStringLiteral("\n¿Desea procesarlo en este momento?");
    EXPECT_EQ(preguntas[0].texto, QStringLiteral("Se ha encontrado un nuevo fichero de Países.") + procesar);
    EXPECT_EQ(preguntas[0].titulo, QStringLiteral("Importación de Países."));
    EXPECT_EQ(preguntas[1].texto, QStringLiteral("Se ha encontrado un nuevo fichero de Cuentas.") + procesar);
    EXPECT_EQ(preguntas[1].titulo, QStringLiteral("Importación de Cuentas."));
    EXPECT_EQ(preguntas[2].texto, QStringLiteral("Se ha encontrado un nuevo fichero de Oficinas QX") + procesar);
    EXPECT_EQ(preguntas[2].titulo, QStringLiteral("Importación de Oficinas QX."));
    EXPECT_EQ(preguntas[3].texto, QStringLiteral("Se ha encontrado un nuevo fichero de Favoritos") + procesar);
    EXPECT_EQ(preguntas[3].titulo, QStringLiteral("Importación de Favoritos."));

    // A single window serves all four imports, and its log joins their sections in the same order
    // the questions were asked.
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("Importando Países...\r\n\r\n\r\nImportación de Países Finalizada\r\n\r\n"
                             "Importando Usuarios y Cuentas Ordenante ...\r\n\r\n\r\n"
                             "Importación de Usuarios y Cuentas Ordenante Finalizada\r\n\r\n"
                             "Importando Oficinas QX...\r\n\r\n\r\nImportación de Oficinas QX Finalizada\r\n\r\n"
                             "Importando Favoritos...\r\n\r\n\r\nImportación de Favoritos Finalizada\r\n\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);
    EXPECT_FALSE(vistas[0].relojArena);
    EXPECT_EQ(Contar("Paises"), 2);
    EXPECT_EQ(Contar("Ordenantes"), 1);
    EXPECT_EQ(Contar("OficinasQX"), 1);
    EXPECT_EQ(Contar("Beneficiarios"), 1);
    // The user just imported can log on... once the administrator gives him a password.
    auto *usuarios = logon->findChild<QComboBox *>(QStringLiteral("cboUsuario"));
    // Index 1, not 0: another entry precedes the imported user in the list.
    EXPECT_EQ(usuarios->findText(QStringLiteral("pepe")), 1);

    // Every table filled and every CRC kept: nothing to ask, the window loaded (the
    // filter with it) and unloaded unseen.
    Dobles::Reiniciar();
    // Cleared beforehand so that seeing it set again proves this second start-up loaded the filter
    // itself.
    Globals::g.gblnFiltroCaracteresCargado = false;
    EXPECT_TRUE(Vistas([&] { Arrancar(); }).isEmpty());
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_TRUE(Globals::g.gblnFiltroCaracteresCargado);
    EXPECT_FALSE(Ventanas::Cargada<frmImportando>());
}

// Two questions are asked, one for the countries file placed by the fixture and one for the
// offices file.
TEST_F(Arranque, NoLeavesTheFileForTheNextStartUp)
{
    Poner("Oficinas-QX.ini", Lineas({Oficina("0001")}));
    // Queued answers are used in order, one per question.
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No << Dlg::Respuesta::No;
    EXPECT_TRUE(Vistas([&] { Arrancar(); }).isEmpty());
    EXPECT_EQ(Preguntas().size(), 2);
    EXPECT_EQ(Contar("Paises"), 0);
    EXPECT_EQ(Contar("OficinasQX"), 0);
    // With no CRC kept for the countries file, nothing marks it as handled, which is why the
    // second start-up below asks the same two questions again.
    EXPECT_EQ(CRC("CRC Paises"), QString());
    EXPECT_FALSE(Ventanas::Cargada<frmImportando>());

    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No << Dlg::Respuesta::No;
    Arrancar();
    EXPECT_EQ(Preguntas().size(), 2);
}

// Only the offices file is offered; the log names the missing countries file by its full path
// before the offices section.
TEST_F(Arranque, AMissingCountriesFileWithAnEmptyTableIsReportedAndTheDownloadOffered)
{
    // Asserting the removal also confirms the fixture had placed the file.
    ASSERT_TRUE(QFile::remove(Importacion(QStringLiteral("Paises.ini"))));
    Poner("Oficinas-QX.ini", Lineas({Oficina("0001")}));
    frmLogon *logon = nullptr;
    const QList<VistaImportando> vistas = Vistas([&] { logon = Arrancar(); });
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("No existen Países en la base de datos y no se ha encontrado el fichero:\r\n") +
                  Importacion(QStringLiteral("Paises.ini")) +
                  QStringLiteral("\r\nImportando Oficinas QX...\r\n\r\n\r\nImportación de Oficinas QX Finalizada\r\n\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);

    // Reset so the one dialog counted is the one activation shows, the download offer, answered
    // No.
    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
    logon->Activar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith(LoadResString(11341)));
}

TEST_F(Arranque, AnImporterErrorStopsTheCheckAndShowsTheWindowInterrupted)
{
    // The progress window's animation beside the program.
    QTemporaryDir aplicacion;
    // Points the application folder at the temporary one so the progress window can find the
    // animation; it is reset right after the start-up, before any ASSERT could leave the test
    // early.
    CarpetaAplicacion::Fijar(aplicacion.path());
    {
        QFile gif(aplicacion.filePath(QStringLiteral("Importando.gif")));
        ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
        gif.write(GifPrueba::Imagen(272, 44));
    }
    // The second line's UE mark is a blank, which the importer rejects; the first, valid line is
    // not kept either, as the zero count below shows.
    Poner("Paises.ini", Lineas({Pais("ES", "ESPAÑA", "724", "1"), Pais("FR", "FRANCIA", "250", " ")}));
    // Never examined: its missing file is not reported.
    QList<VistaImportando> vistas;
    frmLogon *logon = nullptr;
    vistas = Vistas([&] { logon = Arrancar(); });
    CarpetaAplicacion::Fijar(QString());
    ASSERT_EQ(vistas.size(), 1);
    // The line is named, and nothing of the file is kept: the error's own description
    // would add nothing.
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("Importando Países...\r\n\r\nError en la línea2 : La marca UE debe de ser numérica.\r\n"
                             "  No se ha importado ningún País.\r\n"));
    EXPECT_TRUE(vistas[0].finalizada);
    // Both finished and interrupted: the window reaches its end state, but through the error, with
    // the animation stopped and no hourglass.
    EXPECT_TRUE(vistas[0].interrumpida);
    EXPECT_FALSE(vistas[0].animada);
    EXPECT_FALSE(vistas[0].relojArena);
    // After the error an information box, not a question, is the last dialog shown.
    const Dobles::MensajeMostrado &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.texto, QStringLiteral("Error en la importación de ficheros."));
    EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    EXPECT_EQ(m.titulo, QStringLiteral("Lirvane")); // the application's title
    EXPECT_EQ(Contar("Paises"), 0);
    EXPECT_EQ(CRC("CRC Paises"), QString());
    // The logon window's start-up goes on; no download is offered.
    EXPECT_TRUE(gConexion().Abierta());
    Dobles::Reiniciar();
    // Unlike the missing-file case, the empty countries table brings no download offer here.
    logon->Activar();
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

// The users file exists only in the application folder, under an upper-case name; with the other
// reference files in place, it alone is asked about.
TEST_F(Arranque, TheUsersFileIsAlsoSoughtInTheApplicationFolder)
{
    PonerFicherosReferencia();
    QTemporaryDir aplicacion;
    CarpetaAplicacion::Fijar(aplicacion.path());
    const QByteArray usuarios = Lineas({Usuario("pepe", kCif, "EMPRESA", "2100")});
    {
        QFile f(aplicacion.filePath(QStringLiteral("USUARIOS_EMPRESA.INI")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(usuarios);
    }
    const QList<VistaImportando> vistas = Vistas([&] { Arrancar(); });
    // Reset before the ASSERT, as in the error test, so an early return cannot leave the folder
    // set.
    CarpetaAplicacion::Fijar(QString());
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(Preguntas().size(), 1);
    EXPECT_EQ(Contar("Ordenantes"), 1);
    // The CRC kept under the "CRC" key is the checksum of the users file just imported.
    EXPECT_EQ(CRC("CRC"), Crc32(usuarios));
}

// The administrator alone counts as no users: with an ordering party there, the file is
// still offered whatever its CRC.
TEST_F(Arranque, TheUsersFileIsOfferedWhileOnlyTheAdministratorIsThere)
{
    PonerFicherosReferencia();
    // The row is written straight into the database file and the file is closed before Arrancar
    // opens it.
    sqlite3 *db = cConexion::AbrirBD(QDir(CarpetaDatos()).filePath(QStringLiteral("BD/inicio.mcr")), Tools::strClaveBD(),
                                     false, "prueba");
    cConexion::EjecutarScript(db,
                              QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, TipoPersona, Nombre, Importada, Sufijo)"
                                             " VALUES ('A58818501', 'C', 'OTRA', 1, '000');"),
                              "prueba");
    cConexion::CerrarBD(db);
    const QByteArray usuarios = Lineas({Usuario("pepe", kCif, "EMPRESA", "2100")});
    Poner("usuarios_empresa.ini", usuarios);
    // Stores the users file's own CRC, so the checksum alone would mark the file as already
    // handled.
    ASSERT_TRUE(PerfilIni::Escribir(QDir(CarpetaDatos()).filePath(QStringLiteral("Lirvane.ini")),
                                    QStringLiteral("Datos Kesmo"), QStringLiteral("CRC"), Crc32(usuarios)));
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
    Arrancar();
    ASSERT_EQ(Preguntas().size(), 1);
    EXPECT_EQ(Preguntas()[0].titulo, QStringLiteral("Importación de Cuentas."));
    // Still one: only the row inserted above, since the No answer kept the users file from being
    // imported.
    EXPECT_EQ(Contar("Ordenantes"), 1);
}

} // namespace
