/*
 * Reads and writes the countries table Paises through the shared connection. Each method except
 * GetPaisesExistentes runs its SQL inside ConOrigen under the method's own name. Values go in as ?
 * parameters: text through Citado, and UE through NumeroUE as a number. blnInsert_Paises first
 * checks whether the code already has a row, then updates or inserts with the same parameter list.
 */
#include "reference/CPaisesDb.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "core/ValoresSQL.h"

using ValoresSQL::Campo;
using ValoresSQL::Citado;
using ValoresSQL::EsNulo;

namespace {

// UE travels as the number of a Yes/No value (-1 or 0), or as a Boolean.
qint64 NumeroUE(const QVariant &v)
{
    if (!EsNulo(v) && v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    // ok is set only by the parse, so any value that is not a Boolean and does not parse ends in
    // the error below.
    bool ok = false;
    const qint64 n = EsNulo(v) ? 0 : v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorApp(13, QStringLiteral("No coinciden los tipos"));
    return n;
}

} // namespace

long CPaisesDb::lngCount_Paises()
{
    return ConOrigen("CPaisesDB.lngCount_Paises", [&] {
        cConexion &cn = gConexion();
        return long(cn.Escalar(QStringLiteral("SELECT count(*) AS Pais FROM Paises")).toLongLong());
    });
}

bool CPaisesDb::blnExistePais(const QString &strIdPais)
{
    return ConOrigen("CPaisesDB.blnExistePais", [&] {
        return !gConexion()
                    .Consultar(QStringLiteral("SELECT P.PaisSwf FROM Paises P WHERE P.PaisSwf = ?"), {Citado(strIdPais)})
                    .isEmpty();
    });
}

bool CPaisesDb::blnExiste_Paises(const Coleccion &c)
{
    return ConOrigen("CPaisesDB.blnExiste_Paises", [&] {
        cConexion &cn = gConexion();
        return cn.Escalar(QStringLiteral("SELECT count(PaisSwf) AS Cuenta FROM Paises"
                                         " WHERE PaisDGA = ? AND Descripcion = ? AND PaisSwf = ?"),
                          {Citado(Campo(c, QStringLiteral("PaisDGA"))), Citado(Campo(c, QStringLiteral("Descripcion"))),
                           Citado(Campo(c, QStringLiteral("PaisSwf")))})
                   .toLongLong() > 0;
    });
}

bool CPaisesDb::blnInsert_Paises(const Coleccion &c)
{
    return ConOrigen("CPaisesDB.blnInsert_Paises", [&] {
        // The order is PaisDGA, Descripcion, UE, PaisSwf. It matches both the three SET columns
        // followed by WHERE PaisSwf and the INSERT column list, so one list serves both
        // statements, and valores[3] is the code.
        const QVariantList valores{Citado(Campo(c, QStringLiteral("PaisDGA"))),
                                   Citado(Campo(c, QStringLiteral("Descripcion"))),
                                   NumeroUE(Campo(c, QStringLiteral("UE"))),
                                   Citado(Campo(c, QStringLiteral("PaisSwf")))};
        cConexion &cn = gConexion();
        // Held means a row for the code: a country renamed in a new countries file
        // rewrites its row instead of adding a second one for the same code.
        const bool held = cn.Escalar(QStringLiteral("SELECT count(PaisSwf) FROM Paises WHERE PaisSwf = ?"),
                                     {valores[3]})
                              .toLongLong() > 0;
        if (held)
            return cn.Execute(QStringLiteral("UPDATE Paises SET PaisDGA = ?, Descripcion = ?, UE = ? WHERE PaisSwf = ?"),
                              false, valores);
        return cn.Execute(QStringLiteral("INSERT INTO Paises (PaisDGA, Descripcion, UE, PaisSwf) VALUES (?, ?, ?, ?)"),
                          false, valores);
    });
}

QList<Coleccion> CPaisesDb::GetPaisesExistentes()
{
    // Runs outside ConOrigen, so errors carry no origin name from this class.
    return gConexion().Consultar(
        QStringLiteral("SELECT P.PaisSwf AS PaisSwf, P.PaisDGA AS PaisDGA, P.Descripcion AS PaisDescripcion, P.UE AS UE"
                       " FROM Paises P ORDER BY P.PaisSwf"));
}

QList<Coleccion> CPaisesDb::GetPais(const QString &strIdPais)
{
    return ConOrigen("CPaisesDB.GetPais", [&] {
        return gConexion().Consultar(
            QStringLiteral("SELECT P.PaisDGA AS CodPais, P.PaisSwf AS PaisSwf, P.Descripcion AS DescPais, P.UE AS UE"
                           " FROM Paises P WHERE P.PaisSwf = ?"),
            {Citado(strIdPais)});
    });
}

QString CPaisesDb::GetISOPais(const QString &strDGA)
{
    return ConOrigen("CPaisesDB.GetISOPais", [&] {
        // The <> '' test keeps a blank code from matching a row whose PaisDGA is blank.
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT P.PaisSwf AS ISO FROM Paises P WHERE P.PaisDGA = ? AND P.PaisDGA <> ''"),
            {Citado(strDGA)});
        // No matching row comes back as a null value and is returned as an empty string.
        return EsNulo(v) ? QString() : v.toString();
    });
}

QString CPaisesDb::strGetIsoPais(const QString &strDescPais)
{
    return ConOrigen("CPaisesDB.strGetIsoPais", [&] {
        // Matches the whole description exactly, with no trimming or partial match.
        const QVariant v = gConexion().Escalar(
            QStringLiteral("SELECT P.PaisSwf FROM Paises P WHERE P.Descripcion = ?"), {Citado(strDescPais)});
        return EsNulo(v) ? QString() : v.toString();
    });
}
