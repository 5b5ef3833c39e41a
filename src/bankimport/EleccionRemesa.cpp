/*
 * Holds who answers the existing-remittance question in one static: Instalar replaces it, and
 * Preguntar calls it or raises ErrorApp 5 when nobody answers.
 */
#include "bankimport/EleccionRemesa.h"

#include "core/ErrorApp.h"

namespace EleccionRemesa {
namespace {

Pregunta &Actual()
{
    static Pregunta pregunta;
    return pregunta;
}

} // namespace

void Instalar(Pregunta pregunta) { Actual() = std::move(pregunta); }

QString Preguntar(const QString &strRemesa)
{
    // An empty std::function tests false, so installing an empty one also leads here.
    if (!Actual())
        throw ErrorApp(5, QStringLiteral("Esta función no está disponible todavía."),
                       QStringLiteral("EleccionRemesa.Preguntar"));
    return Actual()(strRemesa);
}

QString Mensaje(const QString &strRemesa)
{
    return QStringLiteral("La remesa ") + strRemesa + QStringLiteral(" ya existe.");
}

} // namespace EleccionRemesa
