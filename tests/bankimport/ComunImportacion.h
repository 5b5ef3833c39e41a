#pragma once
// What the bank-file import engine's tests share: a fresh database, Spanish regional
// settings, the clock at 20/06/2008, the two INI limits (payroll 3000, cross-border
// 12500), a logged-on user, the stand-in import window and an engine writing into it,
// and scripted answers to the existing-remittance question.
#include "VentanaImportacionDoble.h"

#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"

#include "bankimport/EleccionRemesa.h"
#include "core/Coleccion.h"
#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "platform/Reloj.h"

#include <QQueue>
#include <QStringList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

class PruebaImportacion : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Reloj::Fijar(QDateTime(QDate(2008, 6, 20), QTime(10, 0)));
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
        usuario = InsertarUsuario(QStringLiteral("ana"));
        Globals::g.glngIdUsuario = usuario;
        EleccionRemesa::Instalar([this](const QString &remesa) {
            preguntas << remesa;
            return respuestas.isEmpty() ? QString() : respuestas.dequeue();
        });
        imp = std::make_unique<CExportImport>(&ventana);
    }
    void TearDown() override
    {
        imp.reset();
        EleccionRemesa::Instalar({});
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }

    // The engine's pending incidents, one per piece.
    QStringList Pendientes() const { return imp->Estado().mstrErrores.split(u'~', Qt::SkipEmptyParts); }

    static qint64 Contar(const QString &sql, const QVariantList &p = {})
    {
        return gConexion().Escalar(sql, p).toLongLong();
    }
    // The first row of a query, or an empty record.
    static Coleccion Fila(const QString &sql, const QVariantList &p = {})
    {
        const QList<Coleccion> filas = gConexion().Consultar(sql, p);
        return filas.isEmpty() ? Coleccion{} : filas.first();
    }

    // The record has the expected keys in their order, each Null or the expected text.
    static void MismoRegistro(const Coleccion &r, const Coleccion &esperado)
    {
        ASSERT_EQ(r.Count(), esperado.Count());
        for (int i = 0; i < r.Count(); ++i) {
            EXPECT_EQ(r.Clave(i), esperado.Clave(i));
            EXPECT_EQ(r.Valor(i).isNull(), esperado.Valor(i).isNull()) << esperado.Clave(i).toStdString();
            EXPECT_EQ(r.Valor(i).toString(), esperado.Valor(i).toString()) << esperado.Clave(i).toStdString();
        }
    }

    LocaleEspanol locale;
    VentanaImportacionDoble ventana;
    std::unique_ptr<CExportImport> imp;
    long usuario = 0;
    // Answers to the existing-remittance question, in order ("" once they run out), and
    // the remittance names it was asked about.
    QQueue<QString> respuestas;
    QStringList preguntas;
};
