// The import run around the reader: a file that cannot be opened, the error file beside
// the imported one, a run that cannot write it, a database failure in the middle, a
// process killed in the middle, a cancel, and the closing group check.
#include "FicheroBanco.h"

#include "support/GeneradorRemesas.h"
#include "support/Matar.h"

#include "core/ErrorApp.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace Banco;

const char *const kEtiquetas[] = {"LblOrdenanteImp",         "LblOrdenanteRepetido",     "LblOrdenanteError",
                                  "LblBeneficiariosImp",     "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos",
                                  "LblOrdenesImp",           "LblOrdenesErroneas"};

TEST_F(PruebaLector, AFileThatCannotBeOpenedShowsItsMessageAndZeroCounters)
{
    for (const char *e : kEtiquetas)
        ventana.findChild<QLabel *>(QString::fromLatin1(e))->setText(QStringLiteral("7"));
    const QString noEsta = QDir(carpeta).filePath(QStringLiteral("no_esta.txt"));
    EXPECT_TRUE(imp->Importacion_global(noEsta, QStringLiteral("R"), &ventana, false, false));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error al abrir los ficheros"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Error"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
    for (const char *e : kEtiquetas)
        EXPECT_EQ(Etiqueta(e), QStringLiteral("0")) << e;
    EXPECT_TRUE(ventana.incidencias->toPlainText().isEmpty());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{});
}

// Without a valid-accounts list nothing is read: no text, no error file, counters 0.
TEST_F(PruebaLector, WithoutValidAccountsNothingIsRead)
{
    Escribir(Globals::g.gstrFicheroCuentasValidas, "[Cuentas]\r\n");
    EXPECT_TRUE(Importar(Base()));
    EXPECT_TRUE(ventana.incidencias->toPlainText().isEmpty());
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{QStringLiteral("lote.txt")});
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 0);
    EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("0"));
}

TEST_F(PruebaLector, TheErrorFileStandsBesideTheImportedFileAndNeverOverIt)
{
    const struct {
        const char *importado;
        const char *errores;
    } casos[] = {{"lote.txt", "lote.err"}, {"abcd", "aerr"}, {"lote.err", "lote.err.err"}, {"LOTE.ERR", "LOTE.err.err"}};
    for (const auto &c : casos) {
        imp = std::make_unique<CExportImport>(&ventana);
        respuestas.enqueue(QStringLiteral("1"));
        const QByteArray datos = Unir(Base());
        ASSERT_TRUE(Importar(datos, QString::fromLatin1(c.importado)));
        EXPECT_EQ(Leer(ruta), datos) << c.importado;
        const QByteArray err = Leer(QDir(carpeta).filePath(QString::fromLatin1(c.errores)));
        EXPECT_TRUE(err.startsWith("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\n")) << c.importado;
        EXPECT_TRUE(err.endsWith("\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n")) << c.importado;
    }
    // A second run replaces the file: its notice now reads "sobreescrito".
    imp = std::make_unique<CExportImport>(&ventana);
    respuestas.enqueue(QStringLiteral("1"));
    ASSERT_TRUE(Importar(Unir(Base())));
    EXPECT_EQ(Leer(QDir(carpeta).filePath(QStringLiteral("lote.err"))),
              QByteArray("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\n"
                         "Se ha sobreescrito la remesa R del tipo Transferencias nacionales\r\n"
                         "\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n"));
}

// A folder the run may not write into, or a name taken by a folder: the run ends as usual,
// what it read stays stored, and the user is told that there is no error file and why.
TEST_F(PruebaLector, AnErrorFileThatCannotBeWrittenIsLeftOut)
{
    const QString err = QDir(carpeta).filePath(QStringLiteral("lote.err"));
    // The name of the error file is a folder.
    QDir().mkpath(err);
    EXPECT_TRUE(Importar(Base()));
    EXPECT_TRUE(QFileInfo(err).isDir());
    EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("2"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("No se ha podido escribir el fichero de errores:\n") + err +
                  QStringLiteral("\n(no es un fichero normal)"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Importación"));
    QDir(err).removeRecursively();
    Dobles::Dialogos().Limpiar();

    // A read-only folder. For the superuser, whom permissions do not stop, the folder is
    // made immutable as well.
    gConexion().Execute(QStringLiteral("DELETE FROM Ordenes"));
    gConexion().Execute(QStringLiteral("DELETE FROM Remesas"));
    imp = std::make_unique<CExportImport>(&ventana);
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(Base()));
    ASSERT_TRUE(QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    int inmutable = -1;
    if (::geteuid() == 0) {
        inmutable = ::open(QFile::encodeName(carpeta).constData(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        if (inmutable < 0 || ::ioctl(inmutable, FS_IOC_GETFLAGS, &flags) != 0 ||
            (flags |= FS_IMMUTABLE_FL, ::ioctl(inmutable, FS_IOC_SETFLAGS, &flags)) != 0) {
            QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "no way to make a folder read-only for the superuser here";
        }
    }
    const bool resultado = imp->Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false);
    if (inmutable >= 0) {
        int flags = 0;
        ::ioctl(inmutable, FS_IOC_GETFLAGS, &flags);
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(inmutable, FS_IOC_SETFLAGS, &flags);
        ::close(inmutable);
    }
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(resultado);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("lote.txt")});
    EXPECT_EQ(Etiqueta("LblOrdenesImp"), QStringLiteral("2"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto,
              QStringLiteral("No se ha podido escribir el fichero de errores:\n") + err +
                  QStringLiteral("\n(permiso denegado)"));
}

// A database failure at the third order: the run's rows go, the error reaches the caller
// and no error file is written.
TEST_F(PruebaLector, ADatabaseFailureLeavesEveryTableAsBefore)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Nacional("87654321X", "000000002550", "00491500040000000003", "ANA LOPEZ");
    l << Nacional("12345678Z", "000000000700", "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000013250", "00000003", "0000000014");
    l << Total("0962", "000000013250", "00000003", "0000000019");
    const QString antes = Recuento();
    const QString contenido = Contenido();
    const QVariant cache = gConexion().Escalar(QStringLiteral("PRAGMA cache_size"));
    gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER tercera BEFORE INSERT ON Ordenes"
                                       " WHEN (SELECT count(*) FROM Ordenes) >= 2"
                                       " BEGIN SELECT RAISE(ABORT, 'tercera orden'); END"));
    EXPECT_THROW(Importar(l), ErrorApp);
    gConexion().Execute(QStringLiteral("DROP TRIGGER tercera"));
    EXPECT_EQ(Recuento(), antes);
    EXPECT_EQ(Contenido(), contenido);
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, 0);
    // The run's larger page cache went with it.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA cache_size")), cache);
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{QStringLiteral("lote.txt")});
    // The file was closed: it can be imported again at once.
    imp = std::make_unique<CExportImport>(&ventana);
    EXPECT_TRUE(imp->Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM Ordenes")), 3);
}

// The process killed in the middle of a run, in a child process: the database opens as
// it was before the run, and after the next start without the intention the run had
// committed before it began.
TEST_F(PruebaLector, AProcessKilledInTheMiddleLeavesTheDatabaseAsBefore)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    for (int i = 0; i < 30; ++i)
        l << Nacional("12345678Z", "000000000100", "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000003000", "00000030", "0000000122");
    l << Total("0962", "000000003000", "00000030", "0000000127");
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(l));
    const QString antes = Recuento();
    const QString contenido = Contenido();
    gConexion().closeConnection();

    const Matar::Final final = Matar::EnHijo(
        [&](const Matar::Aviso &aviso) {
            gConexion().openConnection(RutaBD());
            // At line 90, with some 20 orders written and not committed, the parent is told
            // and this process waits for its end.
            int lineas = 0;
            Eventos::FijarCeder([&] {
                if (++lineas == 90) {
                    aviso.Dar('k');
                    for (;;)
                        ::pause();
                }
            });
            CExportImport motor(&ventana);
            motor.Importacion_global(ruta, QStringLiteral("R"), &ventana, false, false);
        },
        Matar::AlAviso());
    ASSERT_EQ(final.avisos, QByteArray("k")) << "the child never reached line 90";
    ASSERT_TRUE(final.Matado()) << final.estado;

    gConexion().openConnection(RutaBD());
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(Recuento(), antes);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM IntencionesPendientes")), 1);
    CExportImport::TerminarInterrumpidas();
    EXPECT_EQ(Contenido(), contenido);
}

// Cancelar at line 11: what was read before is kept and committed, the group check runs,
// and the error file ends with the cancel's line and the closing one.
TEST_F(PruebaLector, ACancelKeepsWhatWasReadAndStillChecksTheGroups)
{
    Lineas l = Cabecera();
    l << Operacion("58");
    l << Pagare("12345678Z", "000000000500", '-', "150708", "JUAN PEREZ");
    l << Pagare("87654321X", "000000001000", ' ', "150708", "ANA LOPEZ");
    l << Total("0858", "000000000500", "00000002", "0000000012");
    l << Total("0962", "000000000500", "00000002", "0000000017");
    int lineas = 0;
    // The user presses Cancelar while the reader yields after line 11, the second note's 010.
    Eventos::FijarCeder([&] {
        if (++lineas == 11)
            Globals::g.gblnContinuar = false;
    });
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(lineas, 11);
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Ordenes(), QStringList{"R -500 3 12345678Z"});
    EXPECT_EQ(Incidencias(), (QStringList{"Se ha creado la remesa R del tipo Pagarés nacionales",
                                          " Existen grupos cuyo importe es menor o igual a 0 ",
                                          "La importación ha sido interrumpida por el usuario"}));
    EXPECT_TRUE(Leer(QDir(carpeta).filePath(QStringLiteral("lote.err")))
                    .endsWith("La importaci\xf3n ha sido interrumpida por el usuario\r\n\r\n\r\n"
                              "** IMPORTACI\xd3N FINALIZADA **\r\n\r\n"));
    EXPECT_EQ(ventana.progreso->value(), 1000);
}

// A run does not write again a beneficiary or account it stored with the same values;
// the next run on the same engine writes them again, whatever happened in between.
TEST_F(PruebaLector, ASecondRunWritesAgainWhatTheFirstStored)
{
    ASSERT_TRUE(Importar(Base()));
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Nombre = 'CAMBIADO'"));
    gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET Pais = 'FR'"));
    respuestas.enqueue(QStringLiteral("2"));
    ASSERT_TRUE(Importar(Base()));
    const auto columna = [](const QString &sql) {
        QStringList r;
        for (const Coleccion &f : gConexion().Consultar(sql))
            r << f.Valor(0).toString();
        return r;
    };
    EXPECT_EQ(columna(QStringLiteral("SELECT Nombre FROM Beneficiarios ORDER BY IdBeneficiario")),
              (QStringList{"JUAN PEREZ", "ANA LOPEZ"}));
    EXPECT_EQ(columna(QStringLiteral("SELECT Pais FROM Cuentas_Beneficiario ORDER BY IdCuenta")),
              (QStringList{"ES", "ES"}));
}

// The closing group check: the run's orders of a group at or below 0 become erroneous,
// an older order of a remittance the run added to stays as it was, the incident comes
// once, and no line of a run of its own is logged.
TEST_F(PruebaLector, TheClosingGroupCheckMarksOnlyTheRunsOrders)
{
    Generador::Remesa previa;
    previa.descripcion = QStringLiteral("R");
    previa.tipo = QStringLiteral("8");
    Generador::Orden antigua;
    antigua.centimos = 100;
    antigua.fechaVto = QStringLiteral("2008-07-15");
    antigua.fechaTalon = QStringLiteral("2008-07-15");
    antigua.beneficiario.cif = QStringLiteral("12345678Z");
    antigua.beneficiario.nombre = QStringLiteral("JUAN PEREZ");
    previa.ordenes << antigua;
    Generador::InsertarRemesa(previa);
    respuestas.enqueue(QStringLiteral("2"));

    Lineas l = Cabecera();
    l << Operacion("58");
    l << Pagare("12345678Z", "000000000500", '-', "150708", "JUAN PEREZ");
    l << Pagare("12345678Z", "000000000300", ' ', "150708", "JUAN PEREZ");
    l << Pagare("87654321X", "000000001000", ' ', "150708", "ANA LOPEZ");
    l << Total("0858", "000000000800", "00000003", "0000000017");
    l << Operacion("58");
    l << Pagare("87654321X", "000000000200", '-', "150808", "ANA LOPEZ");
    l << Pagare("11111111H", "000000000500", ' ', "150708", "EVA GIL");
    l << Total("0858", "000000000300", "00000002", "0000000012");
    l << Total("0962", "000000001100", "00000005", "0000000034");
    ASSERT_TRUE(Importar(l));
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("R")});
    EXPECT_EQ(Ordenes(), (QStringList{"R 100 1 12345678Z", "R -500 3 12345678Z", "R 300 3 12345678Z",
                                      "R 1000 1 87654321X", "R1 -200 3 87654321X", "R1 500 1 11111111H"}));
    EXPECT_EQ(Incidencias(), (QStringList{"Se van a añadir ordenes a la remesa R del tipo Pagarés nacionales",
                                          "Se ha creado la remesa R1 del tipo Pagarés nacionales",
                                          " Existen grupos cuyo importe es menor o igual a 0 "}));
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(*) FROM LogImportaciones WHERE Descripcion = ?"),
                     {QStringLiteral("Importe del Grupo < 0")}),
              0);
    EXPECT_EQ(Contar(QStringLiteral("SELECT count(DISTINCT Orden) FROM LogImportaciones")), 1);
    EXPECT_EQ(Globals::g.glngPrimeraOrdenImportada, 0);
    EXPECT_EQ(ventana.progreso->value(), 1000);
    EXPECT_EQ(ventana.OrdenLog(), 1);
}

// Log lines name the order they concern and that order's own remittance, which need not
// be the one stored last; the ordering party's lines name none.
TEST_F(PruebaLector, LogLinesCarryTheirOwnOrdersIds)
{
    gConexion().Execute(QStringLiteral("DELETE FROM OficinasQX"));
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Nacional("87654321X", "000000150000", "00491500040000000003", "ANA LOPEZ", "1", "2");
    l << Nacional("12345678Z", "000000002550", "21000001050000000001", "JUAN PEREZ", "7");
    l << Total("0856", "000000162550", "00000003", "0000000014");
    l << Total("0962", "000000162550", "00000003", "0000000019");
    ASSERT_TRUE(Importar(l));
    QStringList filas;
    for (const Coleccion &f : gConexion().Consultar(
             QStringLiteral("SELECT ifnull(IdRemesa, '-') || ' ' || ifnull(IdOrden, '-') || ' ' || Descripcion AS t"
                            " FROM LogImportaciones ORDER BY Posicion")))
        filas << f.Texto(QStringLiteral("t"));
    EXPECT_EQ(filas, (QStringList{
                         "- - Aviso en el ordenante nº 1 -  La oficina 0001 de la cuenta de ordenante no se encuentra "
                         "disponible en el listado por defecto de Oficinas Morlanca.",
                         "1 - Se ha creado la remesa R del tipo Transferencias nacionales",
                         "2 - Se ha creado la remesa R1 del tipo Nóminas nacionales",
                         "2 2 Error en el documento nº 2 - El valor de Gasto es erróneo, se ha modificado por 'a "
                         "cuenta del ordenante'.",
                         "1 3 Error en el documento nº 3 - El concepto del pago es erróneo, se ha generado el pago "
                         "como Transferencia.",
                     }));
}

} // namespace
