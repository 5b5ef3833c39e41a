// The countries file a new installation ships, and its first start-up.
#include "ComunInstalada.h"

#include "support/Capturas.h"

#include "beneficiaries/CBeneficiariosCtrl.h"
#include "core/Instalacion.h"
#include "refimport/PaisesPorDefecto.h"

#include <QSet>

namespace {

using namespace Referencia;

TEST(PaisesPorDefecto, OneFortyTwoByteRecordACountryByCodeWithTheEUMembersMarked)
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
        for (const char c : r.mid(38, 3))
            EXPECT_TRUE(c >= '0' && c <= '9') << r.constData();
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
        "CHSUIZA                               7560",
        "DEALEMANIA                            2761",
        "DZARGELIA                             0120",
        "ESESPAÑA                              7241",
        "GSGEORGIAS DEL SUR Y SANDWICH DEL SUR 2390",
        "IOTERRITORIO BRITÁNICO OCÉANO ÍNDICO  0860",
        "TRTURQUÍA                             7920",
        "UMISLAS ULTRAMARINAS MENORES DE EE.UU.5810",
        "VACIUDAD DEL VATICANO                 3360",
    };
    for (const QString &e : esperados)
        EXPECT_TRUE(registros.contains(CodePage::A1252(e))) << e.toStdString();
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
    EXPECT_EQ(es[0].Texto("PaisDGA"), QStringLiteral("724"));
    EXPECT_EQ(es[0].Item("UE").toLongLong(), -1);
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

} // namespace
