// The customs country codes that the bank's formats carry, as a sequential template gives
// them: known only once the bank's own countries file has been imported. The countries
// file that a new installation ships leaves them blank.
#include "seqimport/ComunTuberia.h"

#include "RegistrosReferencia.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "platform/Registro.h"
#include "reference/CPaisesDb.h"
#include "refimport/CImportacionOrdenantes.h"
#include "refimport/CajaIncidencias.h"
#include "refimport/PaisesPorDefecto.h"

#include <gtest/gtest.h>

namespace {

using Referencia::Pais;

class Aduanas : public PruebaTuberia {
protected:
    void SetUp() override
    {
        PruebaTuberia::SetUp();
        mRegistroAnterior = Registro::Carpeta();
        Registro::FijarCarpeta(dir.filePath(QStringLiteral("registro")));
        ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI"),
                                       Fichero(QStringLiteral("Lirvane.ini"), "[Datos Kesmo]\r\n"));
        // A stand-in of the reference imports' progress window.
        auto *caja = new CajaIncidencias(&progreso);
        caja->setObjectName(QStringLiteral("txtIncidencias"));
        gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
    }
    void TearDown() override
    {
        Registro::FijarCarpeta(mRegistroAnterior);
        PruebaTuberia::TearDown();
    }
    void ImportarPaises(const QByteArray &datos)
    {
        CImportacionOrdenantes(&progreso).Importacion_Paises(Fichero(QStringLiteral("Paises.ini"), datos));
    }
    // A cross-border transfer whose account's country is given only as a customs code;
    // the run's lines about the document, and the account stored.
    QStringList Transferencia(const QString &dga)
    {
        Limpiar();
        QStringList lineas;
        for (const QString &l : ImportarDetalle(Extranjero({{"ISO", ""}, {"DGA", dga}, {"IBAN", "DE89"},
                                                            {"BBAN", "370400440532013000"}}),
                                                {{"IdTipoProducto", "TT"}}))
            if (l.contains(QStringLiteral(" en el documento nº ")))
                lineas << l;
        return lineas + Filas("SELECT Cuenta, ifnull(Pais, '') FROM Cuentas_Beneficiario");
    }

    QWidget progreso;

private:
    QString mRegistroAnterior;
};

TEST_F(Aduanas, TheShippedCountriesKnowNoCustomsCodeTheBanksFileDoes)
{
    ImportarPaises(PaisesPorDefecto::Datos());
    ASSERT_GT(Contar("Paises"), 200);
    EXPECT_EQ(gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Paises WHERE PaisDGA <> ''")).toLongLong(), 0);
    CPaisesDb paises;
    // Germany's customs code, the Netherlands', the United States': as ISO numeric codes
    // they would be Afghanistan, the Netherlands and Jordan.
    for (const char *dga : {"004", "528", "400", "", "   "})
        EXPECT_EQ(paises.GetISOPais(QString::fromLatin1(dga)), QString()) << dga;

    // "004" is told as any unknown code is, and the account is kept without a country.
    const QStringList desconocido{
        "Error en el documento nº 1 - Falta especificar el País de la cuenta del Beneficiario, se importará sin valor en"
        " el campo País.",
        "DE89370400440532013000|"};
    EXPECT_EQ(Transferencia(QStringLiteral("999")), desconocido);
    EXPECT_EQ(Transferencia(QStringLiteral("004")), desconocido);

    // The bank's countries file gives the codes; the countries it does not name keep none.
    ImportarPaises(Pais("DE", "ALEMANIA", "004", "1") + '\n' + Pais("NL", "PAISES BAJOS", "003", "1") + '\n' +
                   Pais("US", "ESTADOS UNIDOS", "400", "0") + '\n');
    EXPECT_EQ(paises.GetISOPais(QStringLiteral("004")), QStringLiteral("DE"));
    EXPECT_EQ(paises.GetISOPais(QStringLiteral("400")), QStringLiteral("US"));
    EXPECT_EQ(paises.GetISOPais(QStringLiteral("528")), QString());
    EXPECT_EQ(paises.GetISOPais(QString()), QString());
    EXPECT_EQ(Transferencia(QStringLiteral("004")), (QStringList{"DE89370400440532013000|DE"}));
}

} // namespace
