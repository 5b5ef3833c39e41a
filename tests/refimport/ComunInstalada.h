#pragma once
// What the start-up and command tests share: an installed environment (settings store,
// INI files, template database and the countries file it ships, in a temporary folder),
// the reference files put into its import folder, and the progress window's content as
// the user sees it when it waits for him.
#include "RegistrosReferencia.h"
#include "support/Acciones.h"
#include "support/Dobles.h"
#include "support/Instalado.h"

#include "core/ClassRegistry.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmLogon.h"
#include "platform/PerfilIni.h"
#include "refimport/frmImportando.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMovie>
#include <QTimer>

#include <gtest/gtest.h>

namespace Referencia {

// The progress window as it waited for the user.
struct VistaImportando {
    QString incidencias;
    bool finalizada = false;
    bool relojArena = false;  // the hourglass was showing
    bool temporizador = false; // the inactivity timer given was running
    bool animada = false;      // its animation was playing
    bool interrumpida = false; // in the finished state of a failed run
};

class PruebaArranque : public PruebaInstalada {
protected:
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaInstalada::TearDown();
    }
    QString Importacion(const QString &nombre) const
    {
        return QDir(CarpetaDatos()).filePath(QStringLiteral("Importacion/") + nombre);
    }
    void Poner(const char *nombre, const QByteArray &datos)
    {
        QFile f(Importacion(QString::fromLatin1(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    static QByteArray Lineas(std::initializer_list<QByteArray> registros)
    {
        QByteArray b;
        for (const QByteArray &r : registros)
            b += r + '\n';
        return b;
    }
    QString CRC(const char *clave) const
    {
        return PerfilIni::Leer(QDir(CarpetaDatos()).filePath(QStringLiteral("Lirvane.ini")), QStringLiteral("Datos Kesmo"),
                               QString::fromLatin1(clave), QStringLiteral("<ninguno>"));
    }
    static qint64 Contar(const char *tabla)
    {
        return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(tabla))).toLongLong();
    }
    // Runs f and records each time the progress window waited for the user (shown
    // modally), closing it as the user would. Its showing while an import runs is no wait.
    static QList<VistaImportando> Vistas(const std::function<void()> &f, const QTimer *temporizador = nullptr)
    {
        QList<VistaImportando> vistas;
        QTimer reloj;
        QObject::connect(&reloj, &QTimer::timeout, [&vistas, temporizador] {
            auto *v = qobject_cast<frmImportando *>(Ventanas::Buscar("frmImportando"));
            if (!v || !v->isVisible() || !v->isModal())
                return;
            const QMovie *animacion = v->findChild<QLabel *>(QStringLiteral("Gif89a1"))->movie();
            vistas.append({v->Incidencias(), v->Finalizada(), QApplication::overrideCursor() != nullptr,
                           temporizador && temporizador->isActive(),
                           animacion && animacion->state() == QMovie::Running, v->Interrumpida()});
            v->close();
        });
        reloj.start(10);
        f();
        return vistas;
    }
    // The start-up of a new logon window.
    frmLogon *Arrancar()
    {
        Ventanas::Descargar<frmLogon>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *logon = Ventanas::Obtener<frmLogon>();
        EXPECT_TRUE(logon->Cargar());
        return logon;
    }
};

} // namespace Referencia
