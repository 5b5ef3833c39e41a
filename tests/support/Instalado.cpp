#include "support/Instalado.h"

#include "support/Dobles.h"

#include "core/Globals.h"
#include "core/Instalacion.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "core/frmLogon.h"
#include "mainwindow/frmKesmo.h"
#include "platform/Proceso.h"
#include "platform/Registro.h"
#include "users/Password.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

void PruebaInstalada::SetUp()
{
    mRegistroAnterior = Registro::Carpeta();
    Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
    Globals::g = CGlobales{};
    Dobles::Reiniciar();
    Proceso::Reiniciar();
    Password::FijarCosteMinimo(true);
    QString informe;
    ASSERT_TRUE(Instalacion::Instalar(CarpetaDatos(), informe)) << informe.toStdString();
}

void PruebaInstalada::TearDown()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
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
    for (const char *f : {"Paises.ini", "Oficinas-QX.ini"}) {
        QFile fichero(QDir(CarpetaDatos()).filePath(QStringLiteral("Importacion/") + QString::fromLatin1(f)));
        ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    }
}
