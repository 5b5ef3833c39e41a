#pragma once
// Fixture for window tests that run the real start-up: a default installation in a
// temporary folder (settings store, INI files, template database), fast password
// hashing, and the process end recorded instead of performed.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

class PruebaInstalada : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user with a password (empty: none); returns its IdUsuario. Needs the
    // database open (after the logon window's load).
    static long AnadirUsuario(const QString &codigo, const QString &password, const QString &nombre,
                              const QString &permisos = QStringLiteral("0011111111111111"), bool activo = true);
    // Puts the countries and offices files in place as already imported, so that the
    // start-up has nothing to offer or report. Before the first start-up.
    void PonerFicherosReferencia();
    // Empties the countries table, as a new installation has it until its countries file
    // is imported. Needs the database open.
    static void QuitarPaises();
    QString CarpetaDatos() const { return dir.filePath(QStringLiteral("datos")); }
    // Runs the start-up, then opens the main window for a new user "pepe" ("Pepe"), as a
    // logon does; what was shown until then is forgotten.
    class frmKesmo *AbrirPrincipal();

    QTemporaryDir dir;

private:
    QString mRegistroAnterior;
};
