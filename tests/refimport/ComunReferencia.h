#pragma once
// What the importer tests share: a fresh database, a settings store and a main INI file
// of their own, a valid-accounts file and a character filter (Ñ and ñ become N, Í becomes
// I), and a stand-in of the progress window holding the controls the importers use.
#include "RegistrosReferencia.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/FiltroCaracteres.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "platform/CodePage.h"
#include "platform/PerfilIni.h"
#include "platform/Registro.h"
#include "refimport/CImportacionOrdenantes.h"
#include "refimport/CajaIncidencias.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace Referencia {

class PruebaReferencia : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        mRegistroAnterior = Registro::Carpeta();
        Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
        ini = dir.filePath(QStringLiteral("Lirvane.ini"));
        Escribir(ini, "[Datos Kesmo]\r\nFicheros Importacion=x\r\nCRC Paises=antiguo\r\n[Otra]\r\nClave=1\r\n");
        ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"), ini);
        Globals::g.gstrFicheroCuentasValidas = dir.filePath(QStringLiteral("CuentasValidas.ini"));
        Escribir(Globals::g.gstrFicheroCuentasValidas, "[Cuentas Validas]\r\nTipo1=012\r\n");
        Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("Filtro.txt"));
        Escribir(Globals::g.gstrFicheroFiltroCaracteres, "FILTRO CARACTERES\r\n164=N\r\n165=N\r\n214=I\r\n");

        ventana = std::make_unique<QWidget>();
        caja = new CajaIncidencias(ventana.get());
        caja->setObjectName(QStringLiteral("txtIncidencias"));
        (new QComboBox(ventana.get()))->setObjectName(QStringLiteral("cboCaracteres"));
        (new QLabel(QStringLiteral("con Conversion"), ventana.get()))->setObjectName(QStringLiteral("lblConversion"));
        (new QLabel(QStringLiteral("Invalidos"), ventana.get()))->setObjectName(QStringLiteral("lblInvalidos"));
        ASSERT_TRUE(Tools::blnCargarFiltroCaracteres(ventana.get()));
    }
    void TearDown() override
    {
        ventana.reset();
        Registro::FijarCarpeta(mRegistroAnterior);
        PruebaConBD::TearDown();
    }

    static void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    // A file of that name in the test's folder; its path.
    QString Fichero(const char *nombre, const QByteArray &datos)
    {
        const QString ruta = dir.filePath(QString::fromLatin1(nombre));
        Escribir(ruta, datos);
        return ruta;
    }
    // Records each ended by LF.
    static QByteArray Lineas(std::initializer_list<QByteArray> registros)
    {
        QByteArray b;
        for (const QByteArray &r : registros)
            b += r + '\n';
        return b;
    }

    CImportacionOrdenantes Importador() { return CImportacionOrdenantes(ventana.get()); }
    // A new, empty incidents box in place of the stand-in's.
    void VaciarIncidencias()
    {
        delete caja;
        caja = new CajaIncidencias(ventana.get());
        caja->setObjectName(QStringLiteral("txtIncidencias"));
    }
    QString Incidencias() const { return caja->Texto(); }
    QString CRC(const char *clave) const
    {
        return PerfilIni::Leer(ini, QStringLiteral("Datos Kesmo"), QString::fromLatin1(clave), QStringLiteral("<ninguno>"));
    }
    static qint64 Contar(const QString &sql, const QVariantList &p = {})
    {
        return gConexion().Escalar(sql, p).toLongLong();
    }
    // Every statement that inserts into the table fails with the engine's error once its
    // n-th row is reached.
    static void FallarAlInsertar(const char *tabla, int n)
    {
        gConexion().Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS Cuenta_%1 (n INTEGER)").arg(QLatin1String(tabla)));
        gConexion().Execute(
            QStringLiteral("CREATE TEMP TRIGGER Fallo_%1 BEFORE INSERT ON main.%1 BEGIN"
                           " INSERT INTO Cuenta_%1 VALUES (1);"
                           " SELECT RAISE(ABORT, 'disco lleno') WHERE (SELECT count(*) FROM Cuenta_%1) >= %2; END")
                .arg(QLatin1String(tabla))
                .arg(n));
    }

    QString ini;
    std::unique_ptr<QWidget> ventana;
    CajaIncidencias *caja = nullptr;

private:
    QString mRegistroAnterior;
};

} // namespace Referencia
