#include "support/CopiaRestaurada.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/Mantenimiento.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "support/Matar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace CopiaRestaurada {

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("-");
}

bool Poner(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size() && f.flush();
}

namespace {

// The working database opened at bd whole: its integrity, and what the run left of itself.
void Integra(const QString &bd, const QString &rastro)
{
    gConexion().openConnection(bd);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(gConexion().Escalar(rastro).toLongLong(), 0);
}

} // namespace

QString TextoDiarioAjeno(const QString &bd)
{
    return QStringLiteral("Junto a la base de datos %1 hay un diario de un cambio a medio guardar (%1-journal) que no "
                          "es de este fichero: lo dejó el fichero que estaba en su lugar cuando el programa se detuvo "
                          "(por ejemplo, la base de datos que se detuvo, si después se ha puesto en su sitio una copia "
                          "de seguridad). No se ha abierto ni cambiado nada.\nSi conserva aquel fichero, vuelva a "
                          "ponerlo en %1 y abra el programa una vez: aplicará el diario a ese fichero; después, con el "
                          "programa cerrado, ponga la copia en su sitio. Si ya no lo conserva, mueva el diario "
                          "%1-journal a otra carpeta (no lo borre) y vuelva a abrir el programa.")
        .arg(bd);
}

void Probar(const Corrida &c)
{
    cConexion &cn = gConexion();
    const QString bd = Globals::g.gstrRutaBD;
    const QString diario = bd + QStringLiteral("-journal");
    QTemporaryDir aparte; // the clerk's other folder
    ASSERT_TRUE(aparte.isValid());
    // The rows of a database file, read from a copy of it.
    const auto contenido = [&](const QString &ruta) {
        const QString leida = aparte.filePath(QStringLiteral("leida.mcr"));
        QFile::remove(leida);
        if (!QFile::copy(ruta, leida))
            return QStringLiteral("-");
        cn.openConnection(leida);
        const QString t = c.contenido();
        cn.closeConnection();
        QFile::remove(leida);
        return t;
    };

    // A plain copy made while the program was closed; then the evening's backup from the
    // menu; then the next day's run, stopped at its commit. Nothing compacts the database
    // in between: the backup and the database it leaves in place are each files of their
    // own.
    cn.closeConnection();
    const QString antigua = aparte.filePath(QStringLiteral("antigua.mcr"));
    ASSERT_TRUE(QFile::copy(bd, antigua));
    cn.openConnection(bd);
    Tools::CopiaSeguridadBD();
    ASSERT_TRUE(cn.Abierta());
    const QString copia = Globals::g.gstrRutaCopiaBD;
    ASSERT_TRUE(QFileInfo(copia).isFile());
    cn.closeConnection();
    const Matar::Final final = Matar::EnHijo([&](const Matar::Aviso &) {
        bool confirmando = false;
        Matar::AlBorrarDiario([&] { return confirmando; });
        cn.openConnection(bd);
        CExportImport::FijarObservador([&](const char *p) {
            if (std::strcmp(p, c.paso) == 0)
                confirmando = true;
        });
        c.correr();
    });
    ASSERT_TRUE(final.Matado()) << final.estado;
    const QByteArray parada = Leer(bd), diarioParado = Leer(diario);
    ASSERT_TRUE(diarioParado.startsWith(QByteArray::fromHex("d9d505f920a163d7"))) << "no journal to play back";

    const struct {
        const char *caso;
        QString fuente;
        bool guardada; // the stopped database kept beside it under another name
    } casos[] = {
        {"the program's backup of the evening before, over the stopped database", copia, false},
        {"a plain copy made before that backup, over the stopped database", antigua, false},
        {"the program's backup, the stopped database kept under another name", copia, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QString suyo = contenido(caso.fuente);
        ASSERT_TRUE(Poner(bd, parada));
        ASSERT_TRUE(Poner(diario, diarioParado));
        const QString guardada = QFileInfo(bd).absolutePath() + QStringLiteral("/parada.mcr");
        if (caso.guardada) {
            ASSERT_TRUE(QFile::rename(bd, guardada));
        }
        const QByteArray puesta = Leer(caso.fuente);
        ASSERT_TRUE(Poner(bd, puesta));

        try {
            cn.openConnection(bd);
            ADD_FAILURE() << "opened";
            cn.closeConnection();
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, 3343);
            EXPECT_EQ(e.descripcion, TextoDiarioAjeno(bd));
        }
        EXPECT_EQ(Leer(bd), puesta);
        EXPECT_EQ(Leer(diario), diarioParado);

        if (caso.guardada) {
            // The stopped database back in its place and opened once: its journal undoes
            // its commit. Then, the program closed, the backup in its place.
            ASSERT_TRUE(QFile::remove(bd));
            ASSERT_TRUE(QFile::rename(guardada, bd));
            Integra(bd, c.rastro);
            EXPECT_FALSE(QFileInfo::exists(diario));
            cn.closeConnection();
            ASSERT_TRUE(Poner(bd, puesta));
        } else {
            ASSERT_TRUE(QFile::rename(diario, aparte.filePath(QFileInfo(diario).fileName())));
        }
        Integra(bd, c.rastro);
        EXPECT_EQ(c.contenido(), suyo);
        cn.closeConnection();
        QFile::remove(aparte.filePath(QFileInfo(diario).fileName()));
    }
    cn.openConnection(bd);
}

} // namespace CopiaRestaurada
