#include "core/CatalogoBD.h"

#include "core/ErrorApp.h"
#include "core/cConexion.h"

#include <QHash>

#include <algorithm>

namespace CatalogoBD {
namespace {

// The columns as the tables' definitions give them: a text's length is the longest value
// the windows, imports and the bank formats put in; 255 where a text has no stated length.
// IdTipoProducto stores one digit but is offered as 10, since a file's own product codes
// are wider.
struct Definicion {
    const char *tabla;
    const char *columna;
    // tipo is one of the kind constants; tamano is the byte width for numbers, dates and booleans,
    // and the character length for texts.
    int tipo;
    int tamano;
};

// These short aliases keep each definition on one line.
constexpr int L = kLargo, T = kTexto, F = kFecha, D = kDoble, B = kBooleano, E = kEntero;

// Keys are upper-cased when the map is built, so a lookup ignores the case of both table and
// column names.
constexpr Definicion kDefiniciones[] = {
    {"Bancos", "Codigo", T, 4},
    {"Bancos", "Nombre", T, 255},
    {"Beneficiarios", "IdBeneficiario", L, 4},
    {"Beneficiarios", "CifBeneficiario", T, 12},
    {"Beneficiarios", "Nombre", T, 36},
    {"Beneficiarios", "Plaza", T, 72},
    {"Beneficiarios", "CodPostal", T, 5},
    {"Beneficiarios", "Provincia", T, 36},
    {"Beneficiarios", "Localidad", T, 31},
    {"Beneficiarios", "Telefono", T, 10},
    {"Beneficiarios", "Email", T, 72},
    {"Beneficiarios", "Identificacion", T, 18},
    {"Beneficiarios", "Pais", T, 2},
    {"Beneficiarios", "TipoPersona", T, 1},
    {"Cuentas_Beneficiario", "IdCuenta", L, 4},
    {"Cuentas_Beneficiario", "IdBeneficiario", L, 4},
    {"Cuentas_Beneficiario", "Cuenta", T, 34},
    {"Cuentas_Beneficiario", "Swift", T, 11},
    {"Cuentas_Beneficiario", "AbonoDirecto", T, 1},
    {"Cuentas_Beneficiario", "Pais", T, 2},
    {"Cuentas_Ordenantes", "IdCuenta", L, 4},
    {"Cuentas_Ordenantes", "IdOrdenante", T, 255},
    {"Cuentas_Ordenantes", "Cuenta", T, 20},
    {"Cuentas_Ordenantes", "AliasCuenta", T, 30},
    {"Cuentas_Ordenantes", "DescCuenta", T, 30},
    {"Cuentas_Ordenantes_Usuarios", "IdUsuario", L, 4},
    {"Cuentas_Ordenantes_Usuarios", "IdCuenta", L, 4},
    {"Historicos", "IdHistorico", L, 4},
    {"Historicos", "FechaGeneracion", F, 8},
    {"Historicos", "Descripcion", T, 255},
    {"LogImportaciones", "FechaImportacion", F, 8},
    {"LogImportaciones", "Orden", E, 2},
    {"LogImportaciones", "Posicion", L, 4},
    {"LogImportaciones", "IdRemesa", L, 4},
    {"LogImportaciones", "IdOrden", L, 4},
    {"LogImportaciones", "Descripcion", T, 255},
    {"OficinasQX", "ClaveOficina", T, 4},
    {"OficinasQX", "Provincia", T, 11},
    {"OficinasQX", "Plaza", T, 27},
    {"OficinasQX", "Domicilio", T, 40},
    {"Ordenantes", "IdOrdenante", T, 9},
    {"Ordenantes", "TipoPersona", T, 1},
    {"Ordenantes", "Nombre", T, 36},
    {"Ordenantes", "Plaza", T, 31},
    {"Ordenantes", "Numero", T, 5},
    {"Ordenantes", "Localidad", T, 36},
    {"Ordenantes", "NombreRepresentante", T, 36},
    {"Ordenantes", "DomicilioRepresentante", T, 36},
    {"Ordenantes", "Importada", L, 4},
    {"Ordenantes", "Sufijo", T, 3},
    {"Ordenes", "IdOrden", L, 4},
    {"Ordenes", "IdRemesa", L, 4},
    {"Ordenes", "IdBeneficiario", L, 4},
    {"Ordenes", "IdCuenta", L, 4},
    {"Ordenes", "FechaTalon", F, 8},
    {"Ordenes", "FechaVto", F, 8},
    {"Ordenes", "Importe", D, 8},
    {"Ordenes", "Referencia12", T, 12},
    {"Ordenes", "Referencia16", T, 16},
    {"Ordenes", "Gastos", T, 255},
    {"Ordenes", "IndicadorEstado", T, 255},
    {"Ordenes", "CodigoEstadistico", T, 255},
    {"Ordenes", "PaisMercancia", T, 2},
    {"Ordenes", "ConceptoPagoExterior", T, 70},
    {"Ordenes", "Observaciones", T, 72},
    {"Ordenes", "Estado", L, 4},
    {"Paises", "PaisSwf", T, 2},
    {"Paises", "Descripcion", T, 36},
    {"Paises", "PaisDGA", T, 3},
    {"Paises", "UE", B, 1},
    {"Provincias", "IdProvincia", T, 2},
    {"Provincias", "Provincia", T, 255},
    {"Remesas", "IdRemesa", L, 4},
    {"Remesas", "Descripcion", T, 50},
    {"Remesas", "FEmision", F, 8},
    {"Remesas", "IdTipoProducto", T, 10},
    {"Remesas", "Referencia12", T, 12},
    {"Remesas", "Referencia16", T, 16},
    {"Remesas", "IdDivisa", T, 255},
    {"Remesas_Historico", "IdRemesa", L, 4},
    {"Remesas_Historico", "IdHistorico", L, 4},
    {"Usuarios", "IdUsuario", L, 4},
    {"Usuarios", "CodUsuario", T, 20},
    {"Usuarios", "Pasword", T, 20},
    {"Usuarios", "Nombre", T, 30},
    {"Usuarios", "Permisos", T, 16},
    {"Usuarios", "Activo", B, 1},
};

// For example, ("Ordenes", "Importe") gives "ORDENES.IMPORTE".
QString ClaveDefinicion(const QString &tabla, const QString &columna)
{
    return tabla.toUpper() + u'.' + columna.toUpper();
}

const QHash<QString, const Definicion *> &Definiciones()
{
    // The map is built once, on first use. Its pointers refer into the constant array, so they
    // stay valid for the whole run.
    static const QHash<QString, const Definicion *> mapa = [] {
        QHash<QString, const Definicion *> m;
        for (const Definicion &d : kDefiniciones)
            m.insert(ClaveDefinicion(QString::fromLatin1(d.tabla), QString::fromLatin1(d.columna)), &d);
        return m;
    }();
    return mapa;
}

// An identifier as SQL quotes it: the engine's table names go into the PRAGMA, which
// takes no bound parameter.
QString Identificador(const QString &nombre)
{
    // Doubling each quote keeps the name one identifier: a"b becomes "a""b".
    QString n = nombre;
    n.replace(u'"', QStringLiteral("\"\""));
    return u'"' + n + u'"';
}

class CatalogoAbierto : public ICatalogo {
public:
    Tablas Leer() override
    {
        return ConOrigen("CatalogoBD.Leer", [] {
            cConexion &cn = gConexion();
            QStringList nombres;
            // The substr test skips the engine's own tables, whose names start with "sqlite_".
            for (const Coleccion &fila :
                 cn.Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                             "substr(name, 1, 7) <> 'sqlite_'")))
                nombres << fila.Texto(QStringLiteral("name"));
            // Names sort ignoring case, and names that differ only in case fall back to code-unit
            // order, so "Ordenes" comes before "ordenes".
            std::stable_sort(nombres.begin(), nombres.end(), [](const QString &a, const QString &b) {
                const int c = a.compare(b, Qt::CaseInsensitive);
                return c != 0 ? c < 0 : a < b;
            });
            Tablas tablas;
            // std::as_const keeps the range loop from detaching the shared list.
            for (const QString &nombre : std::as_const(nombres)) {
                Tabla t{nombre, {}};
                // table_info lists the columns in declared order.
                for (const Coleccion &col :
                     cn.Consultar(QStringLiteral("PRAGMA table_info(%1)").arg(Identificador(nombre))))
                    t.campos << Original(nombre, col.Texto(QStringLiteral("name")), col.Texto(QStringLiteral("type")));
                tablas << t;
            }
            return tablas;
        });
    }
};

CatalogoAbierto gAbierto;
// gActual is never null: it points at the built-in reader until Instalar replaces it.
ICatalogo *gActual = &gAbierto;

} // namespace

// The catalogue is stored as a raw pointer and never deleted, so the caller must keep it alive
// while it is installed.
void Instalar(ICatalogo *impl) { gActual = impl ? impl : &gAbierto; }

Tablas Leer() { return gActual->Leer(); }

Campo Original(const QString &tabla, const QString &columna, const QString &tipoDeclarado)
{
    // A known table and column keep their listed kind and size whatever type they were declared
    // with.
    if (const Definicion *d = Definiciones().value(ClaveDefinicion(tabla, columna)))
        return {columna, d->tipo, d->tamano};
    // Unlisted columns are matched by substring in this order: "INTEGER" gives long 4, "FLOAT"
    // double 8, "VARCHAR(50)" text 255 (its stated length is ignored), "BLOB" OLE object 0.
    const QString tipo = tipoDeclarado.trimmed().toUpper();
    if (tipo.contains(QStringLiteral("INT")))
        return {columna, kLargo, 4};
    if (tipo.contains(QStringLiteral("REAL")) || tipo.contains(QStringLiteral("FLOA")) ||
        tipo.contains(QStringLiteral("DOUB")))
        return {columna, kDoble, 8};
    if (tipo.contains(QStringLiteral("CHAR")) || tipo.contains(QStringLiteral("TEXT")) ||
        tipo.contains(QStringLiteral("CLOB")))
        return {columna, kTexto, 255};
    if (tipo.contains(QStringLiteral("BLOB")))
        return {columna, kObjetoOLE, 0};
    // Any other declared type, including an empty one, becomes memo with size 0.
    return {columna, kMemo, 0};
}

} // namespace CatalogoBD
