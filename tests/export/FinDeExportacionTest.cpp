// The end of an export run and the files around it: the payment file takes its final name
// only after its history entry and the issue dates are committed; a cancel before any
// remittance is written leaves nothing; a file chosen for overwriting survives a failed
// commit; leftovers of a killed run go at the next run; the program's own files are never
// the payment file; the folders the run makes are their owner's only.
#include "ComunExportacion.h"

#include "core/ClassRegistry.h"
#include "core/ErrorApp.h"
#include "platform/Cambio.h"
#include "platform/Ficheros.h"
#include "platform/Registro.h"
#include "support/Pausa.h"

#include <sqlcipher/sqlite3.h>

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// What a second connection sees of the database: what a process started after a kill
// would find.
struct Estado {
    qint64 historicos = -1;
    qint64 enlaces = -1;
    qint64 fechas = -1; // remittances with an issue date
};

Estado EstadoGuardado(const QString &ruta)
{
    sqlite3 *db = cConexion::AbrirBD(ruta, Globals::g.gstrPasswordBD, false, "prueba");
    Estado e;
    e.historicos = cConexion::EnteroBD(db, "SELECT count(*) FROM Historicos", "prueba");
    e.enlaces = cConexion::EnteroBD(db, "SELECT count(*) FROM Remesas_Historico", "prueba");
    e.fechas = cConexion::EnteroBD(db, "SELECT count(*) FROM Remesas WHERE FEmision IS NOT NULL", "prueba");
    cConexion::CerrarBD(db);
    return e;
}

class FinDeExportacion : public PruebaExportacion {
protected:
    QStringList Sobrantes() const
    {
        QStringList l;
        for (const QString &f : Ficheros())
            if (Sobrante(QFileInfo(f).fileName()))
                l << f;
        return l;
    }
    QStringList Finales() const
    {
        QStringList l;
        // The records of the run in progress and their marks are no files of the user's.
        for (const QString &f : Ficheros())
            if (!Sobrante(QFileInfo(f).fileName()) && !Anotar::EsRegistro(QFileInfo(f).fileName()))
                l << f;
        return l;
    }
};

// At each step of the end of a run, what is on disk is consistent: the payment file has
// its final name only once the entry and the dates are committed.
TEST_F(FinDeExportacion, ElFicheroTomaSuNombreSoloTrasConfirmarElHistorico)
{
    Ordenante();
    const qint64 a = Remesa("1", {Orden(1000)});
    const qint64 b = Remesa("1", {Orden(2000, "87654321X", "LUIS")});
    struct Visto {
        std::string paso;
        Estado estado;
        QStringList finales;
        int sobrantes;
    };
    QList<Visto> vistos;
    CExportImport::FijarObservador([&](const char *paso) {
        vistos.append({paso, EstadoGuardado(RutaBD()), Finales(), int(Sobrantes().size())});
    });
    ASSERT_TRUE(Exportar({a, b}));
    const QString pago = QStringLiteral("Exp/Transferencias/ACME SA_200608.txt");
    const QString copia = QStringLiteral("Hist/Transferencias/histACME SA_200608.txt");
    const struct {
        const char *paso;
        qint64 historicos, enlaces, fechas;
        QStringList finales;
        int sobrantes;
    } esperados[] = {
        // The two temporary files, made as soon as their names are chosen.
        {"elegido", 0, 0, 0, {}, 2},
        {"anotado", 0, 0, 0, {}, 2},
        {"reservado", 0, 0, 0, {}, 2},
        {"escrito", 0, 0, 0, {}, 2},
        {"reclamado", 0, 0, 0, {}, 2},
        {"confirmado", 1, 2, 2, {}, 2},
        {"historico", 1, 2, 2, {copia}, 1},
        {"publicado", 1, 2, 2, {pago, copia}, 0},
    };
    ASSERT_EQ(vistos.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const auto &e = esperados[i];
        const Visto &v = vistos[i];
        EXPECT_EQ(v.paso, e.paso);
        EXPECT_EQ(v.estado.historicos, e.historicos) << e.paso;
        EXPECT_EQ(v.estado.enlaces, e.enlaces) << e.paso;
        EXPECT_EQ(v.estado.fechas, e.fechas) << e.paso;
        EXPECT_EQ(v.finales, e.finales) << e.paso;
        EXPECT_EQ(v.sobrantes, e.sobrantes) << e.paso;
    }
}

// Both files are synced and closed before the run is recorded, and each folder is synced
// once its file has its name: after a power loss no payment file stands short under its
// name while its remittances count as exported.
TEST_F(FinDeExportacion, LosFicherosLleganAlDiscoAntesDeRegistrarseYSusCarpetasTrasTomarNombre)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    QStringList pasos;
    Ficheros::FijarAveria([&](Ficheros::Paso p) {
        static const char *const kNombres[] = {"crear",     "escribir",       "volcar", "cerrar",
                                               "renombrar", "volcar carpeta", "borrar", "crear carpeta",
                                               "quitar"};
        pasos << QString::fromLatin1(kNombres[int(p)]);
        return 0;
    });
    CExportImport::FijarObservador([&](const char *paso) { pasos << QString::fromLatin1(paso); });
    const auto r = Exportar({id});
    Ficheros::FijarAveria({});
    ASSERT_TRUE(r);
    // The first export of its type makes the copy's and the payment file's folders. As
    // soon as the names are chosen, the two files are made, then the marks of the
    // record in the copy's and the payment file's folders and the record of the files and
    // their names are written whole and synced, each with its folder; the two files are
    // written (the payment file, then its copy) and synced before the commit. At the end
    // the record goes, then its two marks.
    EXPECT_EQ(pasos, (QStringList{"crear carpeta", "crear carpeta", "crear", "crear", "elegido",
                                  "crear", "escribir", "volcar", "cerrar", "renombrar", "volcar carpeta",
                                  "crear", "escribir", "volcar", "cerrar", "renombrar", "volcar carpeta",
                                  "crear", "escribir", "volcar", "cerrar", "renombrar", "volcar carpeta",
                                  "anotado", "reservado", "escribir", "escribir", "volcar", "cerrar", "volcar", "cerrar",
                                  "escrito", "reclamado",
                                  "confirmado",
                                  "renombrar", "volcar carpeta", "historico", "renombrar", "volcar carpeta",
                                  "publicado", "quitar", "quitar", "quitar", "quitar"}));
}

// A file that cannot be synced or closed (a full disk, a quota, a failing device or
// network folder) undoes the whole run: no entry, no date, no file, no temporary file.
// The message names the payment file or its history copy, never a hidden temporary name.
// So does a folder that cannot be synced: the database's, where the run is recorded, or
// the payment file's or the copy's, where its marks go, refuse the run before its commit;
// the copy's folder after its commit undoes it. The message names that folder and says
// that nothing was exported.
TEST_F(FinDeExportacion, UnFicheroQueNoSePuedeVolcarNiCerrarNoDejaNadaRegistrado)
{
    const struct {
        const char *nombre;
        Ficheros::Paso paso;
        // Files, after the record's and its two marks': 4, the history copy; 5, the payment
        // file. Folders: 1, the copy's mark; 2, the payment file's mark; 3, the record
        // beside the database; 4, the copy under its name.
        int vez;
        int error;
        long numero;
        // "@" stands for the test's folder followed by a slash, "#" for the database's folder
        const char *texto;
    } casos[] = {
        {"copia: disco lleno al volcar", Ficheros::Paso::Volcar, 4, ENOSPC, 61,
         "Disco lleno (@Hist/Transferencias/histACME SA_200608.txt)"},
        {"copia: cuota al cerrar", Ficheros::Paso::Cerrar, 4, EDQUOT, 61,
         "Disco lleno (@Hist/Transferencias/histACME SA_200608.txt)"},
        // Writes, after the record's and its marks': 4, the payment file; 5, its copy.
        {"pago: disco lleno al escribir", Ficheros::Paso::Escribir, 4, ENOSPC, 61,
         "Disco lleno (@Exp/Transferencias/ACME SA_200608.txt)"},
        {"copia: error de disco al escribir", Ficheros::Paso::Escribir, 5, EIO, 57,
         "Error de E/S de dispositivo (@Hist/Transferencias/histACME SA_200608.txt: error de entrada/salida del "
         "disco)"},
        {"pago: error de disco al volcar", Ficheros::Paso::Volcar, 5, EIO, 57,
         "Error de E/S de dispositivo (@Exp/Transferencias/ACME SA_200608.txt: error de entrada/salida del disco)"},
        {"pago: error de red al cerrar", Ficheros::Paso::Cerrar, 5, EIO, 57,
         "Error de E/S de dispositivo (@Exp/Transferencias/ACME SA_200608.txt: error de entrada/salida del disco)"},
        {"carpeta de la base de datos: error de disco", Ficheros::Paso::VolcarCarpeta, 3, EIO, 57,
         "No se pudo guardar en el disco la anotación de la exportación en la carpeta de la base de datos #: error "
         "de entrada/salida del disco.\nNo se ha exportado nada."},
        {"carpeta del pago: error de disco", Ficheros::Paso::VolcarCarpeta, 2, EIO, 57,
         "No se pudo guardar en el disco la anotación de la exportación en la carpeta del fichero de exportación "
         "@Exp/Transferencias: error de entrada/salida del disco.\nNo se ha exportado nada."},
        {"carpeta de la copia: error de disco", Ficheros::Paso::VolcarCarpeta, 1, EIO, 57,
         "No se pudo guardar en el disco la anotación de la exportación en la carpeta del histórico "
         "@Hist/Transferencias: error de entrada/salida del disco.\nNo se ha exportado nada."},
        {"carpeta de la copia tras confirmar: error de disco", Ficheros::Paso::VolcarCarpeta, 4, EIO, 57,
         "No se pudo volcar al disco la carpeta del histórico @Hist/Transferencias: error de entrada/salida del "
         "disco.\nNo se ha exportado nada."},
        // The first file made is the history copy's: its folder's real reason is said.
        {"copia: disco de solo lectura", Ficheros::Paso::Crear, 1, EROFS, 70,
         "No se puede escribir en la carpeta @Hist/Transferencias: el disco es de solo lectura."},
        {"copia: carpeta sin permiso", Ficheros::Paso::Crear, 1, EACCES, 70, "Permiso denegado (@Hist/Transferencias)"},
    };
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    for (const auto &c : casos) {
        int vez = 0;
        Ficheros::FijarAveria([&](Ficheros::Paso p) { return p == c.paso && ++vez == c.vez ? c.error : 0; });
        try {
            Exportar({id});
            ADD_FAILURE() << c.nombre << ": the run did not fail";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, c.numero) << c.nombre;
            EXPECT_EQ(e.descripcion,
                      QString::fromUtf8(c.texto).replace(u'@', dir.path() + u'/').replace(u'#', dir.path()))
                << c.nombre;
        }
        Ficheros::FijarAveria({});
        const Estado e = EstadoGuardado(RutaBD());
        EXPECT_EQ(e.historicos, 0) << c.nombre;
        EXPECT_EQ(e.enlaces, 0) << c.nombre;
        EXPECT_EQ(e.fechas, 0) << c.nombre;
        EXPECT_EQ(Ficheros(), QStringList()) << c.nombre;
        // Nor a record beside the database for the next start to finish.
        EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral(".~lirvane-*")}, QDir::Files | QDir::Hidden),
                  QStringList())
            << c.nombre;
    }
}

// Another run, of this program or of another account, writing into the same folder: its
// open temporary file is its own while it holds it. So it is for an export on a clone of
// this machine's image (its machine id, its own boot and host name) sharing the folder,
// whose locks cannot tell it.
TEST_F(FinDeExportacion, ElTemporalDeOtroEscritorVivoSobreviveALaLimpieza)
{
    Ordenante();
    QDir(dir.path()).mkpath(QStringLiteral("Exp/Transferencias"));
    QTemporaryDir otro;
    for (const bool clon : {false, true}) {
        SCOPED_TRACE(clon ? "an export on a clone" : "an export here");
        const qint64 id = Remesa("1", {Orden(1000)});
        // The clone is no child of the writer, which would have it take the writer's files
        // for its own.
        std::unique_ptr<Pausa::Hijo> otroEquipo;
        if (clon) {
            Pausa::Simular(Pausa::Cerrojos::SinCerrojos);
            otroEquipo = std::make_unique<Pausa::Hijo>([&](Pausa::Hijo &h) {
                if (!Pausa::OtroEquipo(otro.path(), {}, "otro-nombre"))
                    ::_exit(4);
                gConexion().openConnection(RutaBD());
                h.Parar();
                ::_exit(Exportar({id}) ? 0 : 5);
            });
            if (!otroEquipo->Parado()) {
                const int final = otroEquipo->Final();
                ASSERT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 4) << final;
                GTEST_SKIP() << "this system refuses namespaces of mounts and host names";
            }
        }
        Cambio ajeno;
        ASSERT_EQ(ajeno.Anadir(dir.filePath(QStringLiteral("Exp/Transferencias/otra.txt")), Cambio::Regla::Reemplazar),
                  0);
        ASSERT_EQ(ajeno.Escribir(0, "otra exportación a medias"), 0);
        QStringList temporales;
        for (const QString &f : Ficheros())
            if (Ficheros::EsTemporalPropio(QFileInfo(f).fileName()))
                temporales << dir.filePath(f);
        ASSERT_EQ(temporales.size(), 1);
        if (clon) {
            otroEquipo->Seguir();
            const int final = otroEquipo->Final();
            EXPECT_TRUE(WIFEXITED(final) && WEXITSTATUS(final) == 0) << final;
        } else {
            ASSERT_TRUE(Exportar({id}));
        }
        EXPECT_TRUE(QFileInfo::exists(temporales.first()));
        ASSERT_EQ(ajeno.Dar(0), 0);
        ajeno.Terminar();
        EXPECT_EQ(Leer(dir.filePath(QStringLiteral("Exp/Transferencias/otra.txt"))), "otra exportación a medias");
        Pausa::Simular(Pausa::Cerrojos::Local);
    }
}

// Cancelar before any remittance's header: no file, no copy, no entry, no date; the path
// boxes show what they showed before.
TEST_F(FinDeExportacion, CancelarAntesDeLaPrimeraRemesaNoDejaNada)
{
    Ordenante();
    // Pass 1 (national) passes over the cross-border remittance and yields: the click on
    // Cancelar comes then, before any record 04.
    const qint64 transfronteriza = Remesa("2", {Orden(1000)});
    const qint64 nacional = Remesa("1", {Orden(2000)});
    ventana.rutaExport->setText(QStringLiteral("antes export"));
    ventana.rutaHist->setText(QStringLiteral("antes hist"));
    QTimer::singleShot(0, [] { Globals::g.gblnContinuar = false; });
    const auto r = Exportar({transfronteriza, nacional});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Item(QStringLiteral("Ordenes")).toLongLong(), 0);
    EXPECT_EQ(r->Item(QStringLiteral("Importe")).toLongLong(), 0);
    EXPECT_EQ(Ficheros(), QStringList());
    const Estado e = EstadoGuardado(RutaBD());
    EXPECT_EQ(e.historicos, 0);
    EXPECT_EQ(e.fechas, 0);
    EXPECT_EQ(ventana.Lineas(), QStringList{"Exportación Interrumpida por el Usuario."});
    EXPECT_EQ(ventana.rutaExport->text(), QStringLiteral("antes export"));
    EXPECT_EQ(ventana.rutaHist->text(), QStringLiteral("antes hist"));
    EXPECT_EQ(ventana.valores.last(), 1000);
}

// The user chose an existing file and answered "overwrite"; the commit then fails (a
// deferred constraint checked only at COMMIT): the old file is still there, whole.
TEST_F(FinDeExportacion, ElFicheroASobrescribirSobreviveAUnaConfirmacionFallida)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    const QString elegido = FicheroElegido("el envio de ayer\r\n");
    gConexion().Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    gConexion().Execute(QStringLiteral("CREATE TABLE Nada (Id INTEGER PRIMARY KEY)"));
    gConexion().Execute(
        QStringLiteral("CREATE TABLE Trampa (IdNada INTEGER REFERENCES Nada(Id) DEFERRABLE INITIALLY DEFERRED)"));
    gConexion().Execute(
        QStringLiteral("CREATE TRIGGER trampa AFTER INSERT ON Historicos BEGIN INSERT INTO Trampa VALUES (99); END"));
    Opciones op;
    op.ruta = elegido;
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    EXPECT_THROW(Exportar({id}, op), ErrorApp);
    EXPECT_EQ(Leer(elegido), QByteArray("el envio de ayer\r\n"));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("Elegida"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("envio.txt")});
    EXPECT_EQ(Ficheros(), QStringList());
    gConexion().Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    const Estado e = EstadoGuardado(RutaBD());
    EXPECT_EQ(e.historicos, 0);
    EXPECT_EQ(e.fechas, 0);
}

// What a killed run left in the run's two folders goes; nothing else does, in those
// folders or elsewhere.
TEST_F(FinDeExportacion, LosSobrantesDeUnaExportacionMuertaSeBorranAlEmpezarLaSiguiente)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    QDir(dir.path()).mkpath(QStringLiteral("Exp/Transferencias"));
    QDir(dir.path()).mkpath(QStringLiteral("Hist/Transferencias"));
    QDir(dir.path()).mkpath(QStringLiteral("Exp/Nominas"));
    const char *sobrantes[] = {"Exp/Transferencias/.~lirvane-a1B2c3.tmp", "Hist/Transferencias/.~lirvane-ZZZZZZ.tmp"};
    const char *ajenos[] = {"Exp/Transferencias/.~lirvane-a1B2.tmp",  "Exp/Transferencias/~lirvane-a1B2c3.tmp",
                            "Exp/Transferencias/.~lirvane-a1B2c3.tmp.bak", "Exp/Transferencias/.~lirvane-a1B2c!.tmp",
                            "Exp/Transferencias/pagos.tmp",           "Exp/Nominas/.~lirvane-a1B2c3.tmp"};
    for (const char *n : sobrantes) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    for (const char *n : ajenos) {
        QFile f(dir.filePath(QString::fromLatin1(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("del usuario");
    }
    ASSERT_TRUE(Exportar({id}));
    for (const char *n : sobrantes)
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString::fromLatin1(n)))) << n;
    for (const char *n : ajenos)
        EXPECT_EQ(Leer(dir.filePath(QString::fromLatin1(n))), QByteArray("del usuario")) << n;
}

TEST_F(FinDeExportacion, LasCarpetasQueHaceSonSoloDelPropietario)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    ASSERT_TRUE(Exportar({id}));
    for (const char *carpeta : {"Exp/Transferencias", "Hist/Transferencias"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QString::fromLatin1(carpeta))).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << carpeta;
    }
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(fichero).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Each of the program's own files chosen as the export path is refused with a message,
// before any question, and stays byte for byte as it was.
TEST_F(FinDeExportacion, LosFicherosDelProgramaNuncaSonElFicheroDeExportacion)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    QDir raiz(dir.path());
    for (const char *c : {"BD", "Copia", "Config", "Otra"})
        raiz.mkpath(QString::fromLatin1(c));
    const auto crear = [&](const char *relativa) {
        const QString ruta = dir.filePath(QString::fromLatin1(relativa));
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("contenido de ") + relativa);
        return ruta;
    };
    // The program's files: the working database is this test's own, moved into BD.
    gConexion().closeConnection();
    const QString bd = dir.filePath(QStringLiteral("BD/Lirvane.mcr"));
    ASSERT_TRUE(QFile::rename(RutaBD(), bd));
    Globals::g.gstrRutaBD = bd;
    gConexion().openConnection(bd);
    crear("BD/inicio.mcr");
    Globals::g.gstrRutaCopiaBD = crear("Copia/copia.mdb");
    crear("Copia/copia.mcr");
    Globals::g.gstrFicheroFiltroCaracteres = crear("Config/filtro.txt");
    Globals::g.gstrFicheroCuentasValidas = crear("Config/cuentas.ini");
    const QString clave = ClassRegistry::RutaCompleta(HKEY_LOCAL_MACHINE, kClaveKesmo);
    ASSERT_TRUE(Registro::Escribir(clave, QStringLiteral("PathINI"), crear("Config/Lirvane.ini")));
    ASSERT_TRUE(Registro::Escribir(clave, QStringLiteral("PathConfigINI"), crear("Config/LirvaneConfig.ini")));
    ASSERT_TRUE(QFile::link(bd, dir.filePath(QStringLiteral("Otra/enlace.mcr"))));

    const struct {
        const char *nombre;
        QString ruta;
    } casos[] = {
        {"base de datos", bd},
        {"plantilla", dir.filePath(QStringLiteral("BD/inicio.mcr"))},
        {"nombre nuevo en la carpeta de la base", dir.filePath(QStringLiteral("BD/envio.txt"))},
        {"la base por otro camino", dir.filePath(QStringLiteral("Otra/../BD/Lirvane.mcr"))},
        {"enlace a la base", dir.filePath(QStringLiteral("Otra/enlace.mcr"))},
        {"copia .mdb", dir.filePath(QStringLiteral("Copia/copia.mdb"))},
        {"copia .mcr", dir.filePath(QStringLiteral("Copia/copia.mcr"))},
        {"INI", dir.filePath(QStringLiteral("Config/Lirvane.ini"))},
        {"INI de configuracion", dir.filePath(QStringLiteral("Config/LirvaneConfig.ini"))},
        {"filtro", dir.filePath(QStringLiteral("Config/filtro.txt"))},
        {"cuentas validas", dir.filePath(QStringLiteral("Config/cuentas.ini"))},
        {"almacen de ajustes", Registro::Fichero()},
    };
    for (const auto &c : casos) {
        const QString real = QFileInfo(c.ruta).canonicalFilePath();
        const QByteArray antes = Leer(real.isEmpty() ? c.ruta : real);
        Dobles::Reiniciar();
        Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si); // "overwrite?" must not be asked
        Opciones op;
        op.ruta = c.ruta;
        EXPECT_FALSE(Exportar({id}, op)) << c.nombre;
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1) << c.nombre;
        EXPECT_TRUE(Dobles::Dialogos().Ultimo().texto.startsWith(QStringLiteral("No se puede generar el fichero de "
                                                                                 "exportación en ")))
            << c.nombre;
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion) << c.nombre;
        EXPECT_EQ(Leer(real.isEmpty() ? c.ruta : real), antes) << c.nombre;
        EXPECT_EQ(Ficheros(), QStringList()) << c.nombre;
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("BD/envio.txt"))));
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 0);

    // A file of the user's elsewhere is still a fine choice.
    Opciones op;
    op.ruta = dir.filePath(QStringLiteral("Otra/envio.txt"));
    EXPECT_TRUE(Exportar({id}, op));
    EXPECT_TRUE(Leer(op.ruta).startsWith("0362"));
}

} // namespace
