// The existing-remittance question as the importers ask it.
#include "bankimport/EleccionRemesa.h"

#include "core/ErrorApp.h"

#include <gtest/gtest.h>

namespace {

TEST(EleccionRemesa, AnsweredByWhoeverIsInstalled)
{
    QString preguntada;
    EleccionRemesa::Instalar([&](const QString &remesa) {
        preguntada = remesa;
        return QStringLiteral("3");
    });
    EXPECT_EQ(EleccionRemesa::Preguntar(QStringLiteral("Pagos1")), QStringLiteral("3"));
    EXPECT_EQ(preguntada, QStringLiteral("Pagos1"));
    EleccionRemesa::Instalar({});
    // Nobody to answer: no decision is taken on the user's behalf.
    EXPECT_THROW(EleccionRemesa::Preguntar(QStringLiteral("Pagos")), ErrorApp);
}

TEST(EleccionRemesa, TheMessageNamesTheRemittance)
{
    EXPECT_EQ(EleccionRemesa::Mensaje(QStringLiteral("Pagos")), QStringLiteral("La remesa Pagos ya existe."));
}

} // namespace
