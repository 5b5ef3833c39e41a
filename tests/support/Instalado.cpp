/*
 * Sets up and tears down a full installation for window tests. SetUp points the settings store
 * into the fixture's temporary folder, resets globals, doubles and process state, then installs
 * into the data folder. TearDown closes windows and the database before the settings folder is
 * restored. AbrirPrincipal needs its order: reference files first, then the logon load, which
 * opens the database, then the user insert and the main window.
 */
#include "support/Instalado.h"

#include "support/Dobles.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/Instalacion.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmLogon.h"
#include "core/modCRC.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Proceso.h"
#include "platform/Registro.h"
#include "users/Password.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

void PruebaInstalada::SetUp()
{
    // Kept so TearDown can put the previous settings folder back.
    mRegistroAnterior = Registro::Carpeta();
    Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
    Globals::g = CGlobales{};
    Dobles::Reiniciar();
    Proceso::Reiniciar();
    Password::FijarCosteMinimo(true);
    QString informe;
    // A failed installation stops the test here, with the installer's report as its message.
    ASSERT_TRUE(Instalacion::Instalar(CarpetaDatos(), informe)) << informe.toStdString();
}

void PruebaInstalada::TearDown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Windows are marked as closed by code before closing, and the named ones are unloaded,
        // before the connection is closed.
        Ventanas::MarcarCierrePorCodigo(w);
        w->close();
    }
    for (const char *v : {"frmLogon", "frmKesmo", "frmUsuarios", "frmMantUsuarios", "frmImportando", "FrmCerrarApp",
                          "FrmConfiguracion", "frmAbout"})
        Ventanas::Descargar(v);
    QApplication::processEvents();
    gConexion().closeConnection();
    Password::FijarCosteMinimo(false);
    Registro::FijarCarpeta(mRegistroAnterior);
    Proceso::Reiniciar();
}

long PruebaInstalada::AnadirUsuario(const QString &codigo, const QString &password, const QString &nombre,
                                    const QString &permisos, bool activo)
{
    auto &cn = gConexion();
    cn.Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Pasword, Nombre, Permisos, Activo) VALUES (?, ?, ?, ?, ?)"),
               false,
               {codigo, password.isEmpty() ? QVariant() : QVariant(Password::strHash(password)), nombre, permisos,
                activo});
    return long(cn.UltimoId());
}

frmKesmo *PruebaInstalada::AbrirPrincipal()
{
    PonerFicherosReferencia();
    // The user is added only after the logon load, because the insert needs the open database.
    if (!Ventanas::Obtener<frmLogon>()->Cargar())
        return nullptr;
    Globals::g.glngIdUsuario = AnadirUsuario(QStringLiteral("pepe"), QStringLiteral("x"), QStringLiteral("Pepe"));
    Ventanas::Descargar<frmLogon>();
    auto *principal = Ventanas::Obtener<frmKesmo>();
    principal->Cargar();
    principal->show();
    Dobles::Reiniciar();
    return principal;
}

void PruebaInstalada::PonerFicherosReferencia()
{
    // As after the reference files were imported: the countries and offices files in
    // place, their CRC-32 kept in the main INI file and a row in each table of the
    // template database, so that the start-up check has nothing to offer or report.
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    // Each file is written empty, and the CRC-32 of that empty file is stored under its key in the
    // INI file named by PathINI.
    for (const auto &[nombre, clave] : {std::pair{"Paises.ini", "CRC Paises"}, std::pair{"Oficinas-QX.ini", "CRC OficinasQX"}}) {
        const QString ruta = QDir(CarpetaDatos()).filePath(QStringLiteral("Importacion/") + QString::fromLatin1(nombre));
        QFile fichero(ruta);
        // On failure, ASSERT_TRUE returns from this void function, leaving the later steps undone.
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.close();
        ASSERT_TRUE(Tools::blnEscribirINI(ini, QString::fromLatin1(clave), modCRC::strCRCFichero(ruta)));
    }
    const QString plantilla = QDir(CarpetaDatos()).filePath(QStringLiteral("BD/inicio.mcr"));
    if (!QFileInfo::exists(plantilla))
        return; // the working database is already in place
    sqlite3 *db = cConexion::AbrirBD(plantilla, Tools::strClaveBD(), false, "PonerFicherosReferencia");
    // INSERT OR IGNORE skips rows that break a table constraint instead of failing the script.
    cConexion::EjecutarScript(db,
                              QStringLiteral("INSERT OR IGNORE INTO Paises (PaisSwf, Descripcion, PaisDGA, UE)"
                                             " VALUES ('XX', 'PRUEBA', '999', 0);"
                                             "INSERT OR IGNORE INTO OficinasQX (ClaveOficina, Provincia, Plaza, Domicilio)"
                                             " VALUES ('9999', '', '', '');"),
                              "PonerFicherosReferencia");
    cConexion::CerrarBD(db);
}

void PruebaInstalada::QuitarPaises() { gConexion().Execute(QStringLiteral("DELETE FROM Paises")); }
