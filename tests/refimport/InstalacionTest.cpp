// The countries file a new installation ships, and its first start-up.
#include "ComunInstalada.h"
#include "PaisesAnteriores.h"

#include "support/Capturas.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/ErrorApp.h"
#include "core/Instalacion.h"
#include "core/PlantillaBD.h"
#include "reference/CPaisesDb.h"
#include "refimport/CImportacionOrdenantes.h"
#include "refimport/PaisesPorDefecto.h"

#include <QSet>
#include <QTemporaryDir>

namespace {

using namespace Referencia;

TEST(PaisesPorDefecto, OneFortyTwoByteRecordACountryByCodeWithTheEUMembersMarkedAndNoCustomsCode)
{
    const QByteArray datos = PaisesPorDefecto::Datos();
    ASSERT_FALSE(datos.isEmpty());
    ASSERT_TRUE(datos.endsWith('\n'));
    const QList<QByteArray> registros = datos.chopped(1).split('\n');
    EXPECT_GT(registros.size(), 200);
    QStringList codigos, ue;
    for (const QByteArray &r : registros) {
        ASSERT_EQ(r.size(), 42) << r.constData();
        const QString codigo = QString::fromLatin1(r.left(2));
        codigos << codigo;
        // No public list gives the customs codes of the bank's formats.
        EXPECT_EQ(r.mid(38, 3), QByteArray("   ")) << r.constData();
        EXPECT_TRUE(r.at(41) == '0' || r.at(41) == '1') << r.constData();
        EXPECT_NE(r.mid(2, 36).trimmed(), QByteArray()) << r.constData();
        if (r.at(41) == '1')
            ue << codigo;
    }
    EXPECT_EQ(QSet<QString>(codigos.cbegin(), codigos.cend()).size(), codigos.size());
    QStringList ordenados = codigos;
    ordenados.sort();
    EXPECT_EQ(codigos, ordenados);
    EXPECT_EQ(ue, (QStringList{"AT", "BE", "BG", "CY", "CZ", "DE", "DK", "EE", "ES", "FI", "FR", "GR", "HR", "HU",
                               "IE", "IT", "LT", "LU", "LV", "MT", "NL", "PL", "PT", "RO", "SE", "SI", "SK"}));
    // Spanish names in upper case, in the file's code page; the project's own where the
    // catalogue's do not serve.
    const QStringList esperados = {
        "CHSUIZA                                  0",
        "DEALEMANIA                               1",
        "DZARGELIA                                0",
        "ESESPAÑA                                 1",
        "GSGEORGIAS DEL SUR Y SANDWICH DEL SUR    0",
        "IOTERRITORIO BRITÁNICO OCÉANO ÍNDICO     0",
        "TRTURQUÍA                                0",
        "UMISLAS ULTRAMARINAS MENORES DE EE.UU.   0",
        "VACIUDAD DEL VATICANO                    0",
    };
    for (const QString &e : esperados)
        EXPECT_TRUE(registros.contains(CodePage::A1252(e))) << e.toStdString();
}

// What earlier versions shipped, with the ISO numeric code where the customs code goes,
// is known by the CRC-32 and length it had, whatever this build makes of iso-codes.
TEST(PaisesPorDefecto, TheEarlierFileIsKnownByItsCRCAndLength)
{
    const QByteArray anterior = PaisesAnteriores();
    ASSERT_EQ(anterior.size(), 10707);
    ASSERT_EQ(Crc32(anterior), QStringLiteral("f7256940"));
    EXPECT_STREQ(PaisesPorDefecto::kCRCAnterior, "f7256940");
    EXPECT_EQ(PaisesPorDefecto::kLargoAnterior, 10707);

    EXPECT_TRUE(PaisesPorDefecto::EsElEnviado(PaisesPorDefecto::Datos()));
    EXPECT_TRUE(PaisesPorDefecto::EsElEnviado(anterior));
    EXPECT_FALSE(PaisesPorDefecto::EsElEnviado(QByteArray()));
    // One code changed: the same length, another CRC-32.
    QByteArray otro = anterior;
    otro[anterior.indexOf("DEALEMANIA") + 38] = '9';
    EXPECT_FALSE(PaisesPorDefecto::EsElEnviado(otro));
    QByteArray otroActual = PaisesPorDefecto::Datos();
    otroActual[otroActual.indexOf("DEALEMANIA") + 41] = '0';
    EXPECT_FALSE(PaisesPorDefecto::EsElEnviado(otroActual));
}

class Instalada : public PruebaArranque {};

TEST_F(Instalada, TheInstallerShipsTheCountriesFileButNeverOverTheBanks)
{
    const QString paises = Importacion(QStringLiteral("Paises.ini"));
    QFile f(paises);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), PaisesPorDefecto::Datos());
    f.close();
    EXPECT_EQ(QFile::permissions(paises), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                              QFileDevice::WriteUser);

    // The bank's file, under any letter case, stays the only one.
    ASSERT_TRUE(QFile::remove(paises));
    Poner("PAISES.INI", "del banco\n");
    QString informe;
    ASSERT_TRUE(Instalacion::Instalar(CarpetaDatos(), informe)) << informe.toStdString();
    ASSERT_TRUE(Instalacion::AsegurarPorDefecto(informe)) << informe.toStdString();
    const QStringList ini{QStringLiteral("*.ini"), QStringLiteral("*.INI")};
    EXPECT_EQ(QDir(Importacion(QString())).entryList(ini, QDir::Files), QStringList{"PAISES.INI"});

    // An installation without its countries file gets it back while none was imported...
    ASSERT_TRUE(QFile::remove(Importacion(QStringLiteral("PAISES.INI"))));
    ASSERT_TRUE(Instalacion::AsegurarPorDefecto(informe)) << informe.toStdString();
    EXPECT_TRUE(QFile::exists(paises));
    // ... and never once one was: the bank's customs codes are not to be overwritten.
    ASSERT_TRUE(QFile::remove(paises));
    ASSERT_TRUE(PerfilIni::Escribir(QDir(CarpetaDatos()).filePath(QStringLiteral("Lirvane.ini")),
                                    QStringLiteral("Datos Kesmo"), QStringLiteral("CRC Paises"), QStringLiteral("1234abcd")));
    ASSERT_TRUE(Instalacion::AsegurarPorDefecto(informe)) << informe.toStdString();
    ASSERT_TRUE(Instalacion::Instalar(CarpetaDatos(), informe)) << informe.toStdString();
    EXPECT_EQ(QDir(Importacion(QString())).entryList(ini, QDir::Files), QStringList());
}

TEST_F(Instalada, ItsFirstStartUpOffersTheShippedCountriesAndTheNextOneDoesNot)
{
    const QByteArray enviado = PaisesPorDefecto::Datos();
    frmLogon *logon = nullptr;
    QList<VistaImportando> vistas;
    {
        // The finished window as the user sees it.
        QTimer captura;
        QObject::connect(&captura, &QTimer::timeout, [&captura] {
            if (auto *v = qobject_cast<frmImportando *>(Ventanas::Buscar("frmImportando")); v && v->isModal()) {
                Capturas::Guardar(v, "importando_finalizada");
                captura.stop();
            }
        });
        captura.start(5);
        vistas = Vistas([&] { logon = Arrancar(); });
    }
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().mostrados.first().titulo, QStringLiteral("Importación de Países."));
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_TRUE(vistas[0].incidencias.startsWith(
        QStringLiteral("Importando Países...\r\n\r\n\r\nImportación de Países Finalizada\r\n\r\n")));
    EXPECT_TRUE(vistas[0].finalizada);

    const QList<Coleccion> es =
        gConexion().Consultar(QStringLiteral("SELECT PaisSwf, Descripcion, PaisDGA, UE FROM Paises WHERE PaisSwf = 'ES'"));
    ASSERT_EQ(es.size(), 1);
    EXPECT_EQ(es[0].Texto("Descripcion"), QStringLiteral("ESPANA")); // through the installed filter
    EXPECT_EQ(es[0].Texto("PaisDGA"), QString());
    EXPECT_EQ(es[0].Item("UE").toLongLong(), -1);
    // No customs code until the bank's countries file gives them: none finds a country.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Paises WHERE PaisDGA <> ''")).toLongLong(), 0);
    for (const char *dga : {"004", "528", "400", "724", ""})
        EXPECT_EQ(CPaisesDb().GetISOPais(QString::fromLatin1(dga)), QString()) << dga;
    EXPECT_EQ(vistas[0].incidencias.count(QStringLiteral("Error en la línea")), 0);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT UE FROM Paises WHERE PaisSwf = 'CH'")).toLongLong(), 0);
    EXPECT_EQ(Contar("Paises"), enviado.count('\n'));
    EXPECT_EQ(CRC("CRC Paises"), Crc32(enviado));
    EXPECT_EQ(CBeneficiariosCtrl().ObtenerTipoCuenta(QStringLiteral("DE")), 2);
    EXPECT_EQ(CBeneficiariosCtrl().ObtenerTipoCuenta(QStringLiteral("ES")), 1);
    EXPECT_EQ(CBeneficiariosCtrl().ObtenerTipoCuenta(QStringLiteral("CH")), 3);

    // The offices are still missing: reported, and the download offered.
    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
    logon->Activar();
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);

    Dobles::Reiniciar();
    vistas = Vistas([&] { Arrancar(); });
    for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
        EXPECT_NE(m.titulo, QStringLiteral("Importación de Países.")) << m.texto.toStdString();
    ASSERT_EQ(vistas.size(), 1);
    EXPECT_EQ(vistas[0].incidencias,
              QStringLiteral("No existen Oficinas QX en la base de datos y no se ha encontrado el fichero:\r\n") +
                  Importacion(QStringLiteral("Oficinas-QX.ini")) + QStringLiteral("\r\n"));
}

// Once the countries table holds another countries file's rows, the file the installer
// wrote would put our names in place of the bank's: it is no longer offered. A file put
// into the import folder is, when its CRC-32 is new.
TEST_F(Instalada, OnceAnotherCountriesFileIsImportedTheShippedOneIsNoLongerOffered)
{
    Vistas([&] { Arrancar(); }); // the shipped countries imported
    ASSERT_GT(Contar("Paises"), 200);
    QTemporaryDir banco;
    const QString ruta = banco.filePath(QStringLiteral("Paises.ini"));
    const QByteArray bancario =
        Lineas({Pais("DE", "ALEMANIA (RFA)", "004", "1"), Pais("US", "ESTADOS UNIDOS", "400", "0")});
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bancario);
    }
    CImportacionOrdenantes(Ventanas::Obtener<frmImportando>()).Importacion_Paises(ruta);
    Ventanas::Descargar<frmImportando>();
    ASSERT_EQ(CRC("CRC Paises"), Crc32(bancario));

    for (int vez = 1; vez <= 2; ++vez) {
        Dobles::Reiniciar();
        Vistas([&] { Arrancar(); });
        for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
            EXPECT_NE(m.titulo, QStringLiteral("Importación de Países.")) << vez;
    }
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT Descripcion FROM Paises WHERE PaisSwf = 'DE'")).toString(),
              QStringLiteral("ALEMANIA (RFA)"));
    EXPECT_EQ(CPaisesDb().GetISOPais(QStringLiteral("004")), QStringLiteral("DE"));
    EXPECT_EQ(CPaisesDb().GetISOPais(QStringLiteral("400")), QStringLiteral("US"));
    // The countries the bank's file does not name keep no code.
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT PaisDGA FROM Paises WHERE PaisSwf = 'AF'")).toString(), QString());

    Poner("Paises.ini", Lineas({Pais("DE", "ALEMANIA", "004", "1")}));
    Dobles::Reiniciar();
    Dobles::Dialogos().respuestas << Dlg::Respuesta::No;
    Vistas([&] { Arrancar(); });
    ASSERT_FALSE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(Dobles::Dialogos().mostrados.first().titulo, QStringLiteral("Importación de Países."));
}

class Anterior : public PruebaArranque {
protected:
    // A database as an earlier version left it after importing the countries file it
    // shipped: at the schema version before the clean-up, the ISO numeric codes stored as
    // customs codes, and that file in the import folder. Besides, a code no ISO one (DE)
    // and a country the file does not name (XK).
    void SetUp() override
    {
        PruebaArranque::SetUp();
        Vistas([&] { Arrancar(); });
        Transaccion t(gConexion());
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
        for (const QByteArray &r : PaisesAnteriores().chopped(1).split('\n'))
            gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES (?, ?, ?, ?)"),
                                false,
                                {QString::fromLatin1(r.left(2)), CodePage::De1252(r.mid(2, 36)).trimmed(),
                                 QString::fromLatin1(r.mid(38, 3)), r.at(41) == '1' ? -1 : 0});
        gConexion().Execute(QStringLiteral("UPDATE Paises SET PaisDGA = '004' WHERE PaisSwf = 'DE'"));
        gConexion().Execute(
            QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES ('XK', 'KOSOVO', '999', 0)"));
        t.Confirmar();
        FijarVersion(1);
        Poner("Paises.ini", PaisesAnteriores());
        ASSERT_EQ(Codigo("AF"), QStringLiteral("004"));
        ASSERT_EQ(ConCodigo(), 250);
    }
    void FijarCRC(const QString &crc)
    {
        ASSERT_TRUE(PerfilIni::Escribir(QDir(CarpetaDatos()).filePath(QStringLiteral("Lirvane.ini")),
                                        QStringLiteral("Datos Kesmo"), QStringLiteral("CRC Paises"), crc));
    }
    static void FijarVersion(int version)
    {
        gConexion().Execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
    }
    static qint64 Version() { return gConexion().Escalar(QStringLiteral("PRAGMA user_version")).toLongLong(); }
    static QString Codigo(const char *swf)
    {
        return gConexion()
            .Escalar(QStringLiteral("SELECT PaisDGA FROM Paises WHERE PaisSwf = ?"), {QString::fromLatin1(swf)})
            .toString();
    }
    static qint64 ConCodigo()
    {
        return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Paises WHERE PaisDGA <> ''")).toLongLong();
    }
    void ArrancarSinPreguntaDePaises()
    {
        Dobles::Reiniciar();
        Vistas([&] { Arrancar(); });
        for (const Dobles::MensajeMostrado &m : Dobles::Dialogos().mostrados)
            EXPECT_NE(m.titulo, QStringLiteral("Importación de Países."));
    }
};

// The last countries file imported was that one (its CRC-32 is kept): the upgrade of the
// database gives a blank code to every country that still holds the code that file gave
// it. It is done once: a code given again afterwards stays at every later start-up.
TEST_F(Anterior, ItsISOCodesAreBlankedOnceWhenItWasTheLastCountriesFileImported)
{
    FijarCRC(QStringLiteral("f7256940"));
    ArrancarSinPreguntaDePaises();
    EXPECT_EQ(Version(), 10);
    EXPECT_EQ(ConCodigo(), 2);
    EXPECT_EQ(Codigo("AF"), QString());
    EXPECT_EQ(Codigo("NL"), QString());
    EXPECT_EQ(Codigo("ZW"), QString());
    EXPECT_EQ(Codigo("DE"), QStringLiteral("004"));
    EXPECT_EQ(Codigo("XK"), QStringLiteral("999"));
    EXPECT_EQ(CPaisesDb().GetISOPais(QStringLiteral("004")), QStringLiteral("DE"));
    EXPECT_EQ(CPaisesDb().GetISOPais(QStringLiteral("400")), QString());

    // The user gives Afghanistan that code himself: no later start-up takes it away.
    gConexion().Execute(QStringLiteral("UPDATE Paises SET PaisDGA = '004' WHERE PaisSwf = 'AF'"));
    for (int vez = 1; vez <= 2; ++vez) {
        ArrancarSinPreguntaDePaises();
        EXPECT_EQ(Codigo("AF"), QStringLiteral("004")) << vez;
        EXPECT_EQ(ConCodigo(), 3) << vez;
    }
}

// Another countries file was imported after it: nothing tells its codes from those the
// bank's file gave, and no code is touched; nor later, once the database is upgraded,
// whatever the INI file says then.
TEST_F(Anterior, ItsCodesStayWhenAnotherCountriesFileWasImportedAfterIt)
{
    for (const char *crc : {"1234abcd", ""}) {
        SCOPED_TRACE(crc);
        FijarVersion(1);
        FijarCRC(QString::fromLatin1(crc));
        ArrancarSinPreguntaDePaises();
        EXPECT_EQ(Version(), 10);
        EXPECT_EQ(ConCodigo(), 250);
        EXPECT_EQ(Codigo("AF"), QStringLiteral("004"));
        EXPECT_EQ(Codigo("DE"), QStringLiteral("004"));
    }
    FijarCRC(QStringLiteral("f7256940"));
    ArrancarSinPreguntaDePaises();
    EXPECT_EQ(ConCodigo(), 250);
}

// A database made by this version (from its template) is already at the schema's version:
// the clean-up never runs on it, whatever the INI file says.
TEST_F(Anterior, ADatabaseOfThisVersionIsNeverCleaned)
{
    FijarVersion(PlantillaBD::kVersionEsquema);
    FijarCRC(QStringLiteral("f7256940"));
    ArrancarSinPreguntaDePaises();
    EXPECT_EQ(ConCodigo(), 250);
    EXPECT_EQ(Codigo("AF"), QStringLiteral("004"));
}

// The upgrade reads the kept CRC-32 from the main INI file as it is on the disk: one that
// cannot be read undoes the whole upgrade, and the database stays as it was, to be
// upgraded at a later opening.
TEST_F(Anterior, AnUnreadableINIFileUndoesTheUpgrade)
{
    const QString ruta = Globals::g.gstrRutaBD;
    gConexion().closeConnection();
    const QString ini = QDir(CarpetaDatos()).filePath(QStringLiteral("Lirvane.ini"));
    const QString guardado = QDir(CarpetaDatos()).filePath(QStringLiteral("Lirvane.ini.guardado"));
    ASSERT_TRUE(QFile::rename(ini, guardado));
    ASSERT_TRUE(QDir().mkdir(ini));
    sqlite3 *db = cConexion::AbrirBD(ruta, Globals::g.gstrPasswordBD, false, "prueba");
    EXPECT_THROW(PlantillaBD::AsegurarEsquema(db, ruta, "prueba"), ErrorApp);
    EXPECT_EQ(cConexion::EnteroBD(db, "PRAGMA user_version", "prueba"), 1);
    EXPECT_EQ(cConexion::EnteroBD(db, "SELECT count(*) FROM Paises WHERE PaisDGA <> ''", "prueba"), 250);
    cConexion::CerrarBD(db);

    ASSERT_TRUE(QDir().rmdir(ini));
    ASSERT_TRUE(QFile::rename(guardado, ini));
    FijarCRC(QStringLiteral("f7256940"));
    ArrancarSinPreguntaDePaises();
    EXPECT_EQ(Version(), 10);
    EXPECT_EQ(ConCodigo(), 2);
}

} // namespace
