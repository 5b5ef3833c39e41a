#pragma once
// Base fixture for tests that need the database: every test gets a fresh copy of the
// template database (built once per test program), opened as the working connection,
// with the module-level settings and the dialog doubles reset.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

class PruebaConBD : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user straight into Usuarios and returns its IdUsuario.
    static long InsertarUsuario(const QString &codigo, const QString &permisos = QStringLiteral("0011111111111111"),
                                bool activo = true);

    // The working database may grow no more, as on a full disk.
    static void SinEspacio();
    // The rows of every table an import writes, in one text ("Remesas=2 Ordenes=5 ...").
    static QString Recuento();
    // Every table of the database with its rows and a digest of their values, one line
    // each: the same text before and after a run that left nothing behind, whatever it
    // wrote and took back.
    static QString Contenido();
    // The rows the working connection has inserted, changed or deleted since it was
    // opened, taken back or not: unchanged by a run that writes nothing at all.
    static qint64 CambiosTotales();

    // Path of the working database of this test.
    QString RutaBD() const { return mRuta; }
    QTemporaryDir dir;

private:
    QString mRuta;
};
