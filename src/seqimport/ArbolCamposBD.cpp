/*
 * Builds the nodes of the database-field tree from the catalogue and answers the size, type and
 * association questions about their keys. Nodos walks the catalogue in order and filters tables
 * with TablaOfrecida and columns with ColumnaOfrecida. It turns each account column into part
 * nodes through AnadeCuenta and captions the other columns through Rotulo and Marcado. TamanoYTipo
 * reads the numbers back out of a key with Digitos to find the column, account part or added value
 * the key stands for. PartesReferencia and Nombra match an association reference against node
 * keys.
 */
#include "seqimport/ArbolCamposBD.h"

#include <QHash>

namespace ArbolCamposBD {
namespace {

using CatalogoBD::Campo;
using CatalogoBD::Tabla;

// Takes the table name already uppercased, and the match is exact.
bool TablaOfrecida(const QString &mayusculas)
{
    static const QStringList ofrecidas = {
        QStringLiteral("BENEFICIARIOS"), QStringLiteral("ORDENANTES"),        QStringLiteral("ORDENES"),
        QStringLiteral("REMESAS"),       QStringLiteral("CUENTAS_ORDENANTES"), QStringLiteral("CUENTAS_BENEFICIARIO"),
    };
    return ofrecidas.contains(mayusculas);
}

// Keys and links the import fills itself, and the columns it takes from elsewhere.
bool ColumnaOfrecida(const QString &tabla, const Campo &campo)
{
    // Columns of the long type are left out, whatever their name.
    if (campo.tipo == CatalogoBD::kLargo)
        return false;
    // These names are refused in every table.
    static const QStringList nunca = {
        QStringLiteral("IDORDEN"),  QStringLiteral("IMPORTADA"),      QStringLiteral("ESTADO"),
        QStringLiteral("IDCUENTA"), QStringLiteral("IDREMESA"),       QStringLiteral("IDBENEFICIARIO"),
        QStringLiteral("TIPOPERSONA"),
    };
    const QString nombre = campo.nombre.toUpper();
    if (nunca.contains(nombre))
        return false;
    static const QStringList pares = {
        QStringLiteral("CUENTAS_ORDENANTES.IDORDENANTE"),    QStringLiteral("CUENTAS_ORDENANTES.IDCUENTA"),
        QStringLiteral("CUENTAS_BENEFICIARIO.IDBENEFICIARIO"), QStringLiteral("ORDENES.IDCUENTA"),
        QStringLiteral("ORDENES.IDREMESA"),                  QStringLiteral("ORDENES.IDBENEFICIARIO"),
        QStringLiteral("CUENTAS_BENEFICIARIO.PAIS"),         QStringLiteral("BENEFICIARIOS.OFICINA"),
        QStringLiteral("REMESAS.FEMISION"),
    };
    // These are refused only in their own table: an "Oficina" column is refused in Beneficiarios
    // but still offered in any other table.
    return !pares.contains(tabla.toUpper() + u'.' + nombre);
}

// A national account column, split into its parts.
bool EsCuenta(const Campo &campo)
{
    // The name test is case-sensitive. A text column "NumCuenta" of size 20 or 34 qualifies,
    // "NUMCUENTA" does not, and "NumCuenta" of size 24 does not either.
    return campo.nombre.contains(QStringLiteral("Cuenta"), Qt::CaseSensitive) && campo.tipo == CatalogoBD::kTexto &&
           (campo.tamano == 20 || campo.tamano == 34);
}

QString Rotulo(const QString &columna)
{
    static const QHash<QString, QString> rotulos = {
        {QStringLiteral("CIFBENEFICIARIO"), QStringLiteral("Clave Beneficiario")},
        {QStringLiteral("DESCCUENTA"), QStringLiteral("Descripción Cuenta")},
        {QStringLiteral("ALIASCUENTA"), QStringLiteral("Alias Cuenta")},
        {QStringLiteral("IDORDENANTE"), QStringLiteral("Clave Ordenante")},
        {QStringLiteral("NOMBREREPRESENTANTE"), QStringLiteral("Nombre Representante")},
        {QStringLiteral("DOMICILIOREPRESENTANTE"), QStringLiteral("Domicilio Representante")},
        {QStringLiteral("FECHAVTO"), QStringLiteral("Fecha Vencimiento")},
        {QStringLiteral("FECHATALON"), QStringLiteral("Fecha Orden")},
        {QStringLiteral("FEMISION"), QStringLiteral("Fecha Emisión")},
        {QStringLiteral("IDTIPOPRODUCTO"), QStringLiteral("Tipo Producto")},
        {QStringLiteral("REFERENCIA12"), QStringLiteral("Referencia 12")},
        {QStringLiteral("REFERENCIA16"), QStringLiteral("Referencia 16")},
        {QStringLiteral("TELEFONO"), QStringLiteral("Teléfono")},
        {QStringLiteral("MOVIL"), QStringLiteral("Móvil")},
        {QStringLiteral("NUMERO"), QStringLiteral("Número")},
        {QStringLiteral("DESCRIPCION"), QStringLiteral("Descripción")},
        {QStringLiteral("CODPOSTAL"), QStringLiteral("Código Postal")},
        {QStringLiteral("INDICADORESTADO"), QStringLiteral("Ind. Estado")},
        {QStringLiteral("CODIGOESTADISTICO"), QStringLiteral("Código Estadistico")},
        {QStringLiteral("PAISMERCANCIA"), QStringLiteral("Pais Mercancia")},
        {QStringLiteral("CONCEPTOPAGOEXTERIOR"), QStringLiteral("Cóncepto pago ext.")},
        {QStringLiteral("PAIS"), QStringLiteral("Iso Pais")},
    };
    // Looks up by the uppercased name. A column without an entry keeps its own name, as written,
    // as its caption.
    return rotulos.value(columna.toUpper(), columna);
}

// The columns a template is expected to associate carry a mark.
QString Marcado(const QString &tabla, const QString &rotulo)
{
    const QString mayusculas = rotulo.toUpper();
    // The test runs on the caption, so IDTIPOPRODUCTO, captioned "Tipo Producto", becomes "* TIPO
    // PRODUCTO". NOMBRE is marked only in Beneficiarios.
    const bool obligatorio = (mayusculas == u"NOMBRE" && tabla.toUpper() == u"BENEFICIARIOS") ||
                             mayusculas == u"IMPORTE" || mayusculas == u"TIPO PRODUCTO";
    return obligatorio ? QStringLiteral("* ") + mayusculas : rotulo;
}

// One added node: the table it goes under, the name used in its key, and its caption.
struct Anadido {
    const char *tabla;
    const char *etiqueta;
    const char *texto;
};

// Values a file may carry that are no column of their table.
constexpr Anadido kAnadidos[] = {
    {"ORDENES", "Signo_Importe", "Signo_Importe"},
    {"ORDENES", "Concepto_Orden", "Concepto_Orden"},
    {"ORDENES", "DGA_Mercancia", "DGA Mercancia"},
    {"BENEFICIARIOS", "Descripcion_Pais", "Descripción Pais"},
    {"BENEFICIARIOS", "DGA_Pais", "DGA Pais"},
    {"CUENTAS_BENEFICIARIO", "DGA", "DGA"},
    {"CUENTAS_BENEFICIARIO", "Iso", "Iso Pais"},
};

// One account part: its name, and the size and type text that GetTamanoyTipo returns for it.
struct ParteCuenta {
    const char *parte;
    int tamano;
    const char *tipo;
};

// The parts of an account in key order; an ordering party's account has the first four.
constexpr ParteCuenta kPartes[] = {
    {"Entidad", 4, "Numerico"}, {"Oficina", 4, "Numerico"}, {"DC", 2, "Numerico"},
    {"Cuenta", 10, "Numerico"}, {"IBAN", 4, "Alfanumerico"}, {"BBAN", 30, "Alfanumerico"},
};
// The key numbers of each first part: ordering-party parts use 20 to 23 and beneficiary parts use
// 24 to 29.
constexpr int kPrimeraOrdenante = 20;
constexpr int kPrimeraBeneficiario = 24;

// AñadeCuenta: the first account met is the beneficiary's, every later one an ordering
// party's (a walk in order of table name meets Cuentas_Beneficiario first).
void AnadeCuenta(QList<Nodo> &nodos, const QString &claveTabla, int contador)
{
    // With table key "3-Cuentas_Beneficiario" and contador 1, this gives keys ".../24*Entidad" to
    // ".../29*BBAN", captioned "Entidad_Beneficiario" and so on. Contador 2 gives ".../20*Entidad"
    // to ".../23*Cuenta", captioned with "_Ordenante".
    const bool beneficiario = contador == 1;
    const int primera = beneficiario ? kPrimeraBeneficiario : kPrimeraOrdenante;
    const QString sufijo = beneficiario ? QStringLiteral("_Beneficiario") : QStringLiteral("_Ordenante");
    const int partes = beneficiario ? 6 : 4;
    for (int i = 0; i < partes; ++i) {
        const QString parte = QString::fromLatin1(kPartes[i].parte);
        nodos << Nodo{claveTabla + u'/' + QString::number(primera + i) + u'*' + parte, parte + sufijo, claveTabla,
                      kImagenCampo};
    }
}

// The size of an added node, from its key.
int TamanoAnadido(const QString &clave)
{
    // The tests run in order on the whole key, uppercased, and the first match decides. "DGA_Pais"
    // gives 3, "Iso" gives 2, and "Signo_Importe" matches none and gives 1.
    const QString k = clave.toUpper();
    if (k.contains(QStringLiteral("DGA")))
        return 3;
    if (k.contains(QStringLiteral("ISO")))
        return 2;
    if (k.contains(QStringLiteral("DESCRIPCION_PAIS")))
        return 36;
    if (k.contains(QStringLiteral("CONCEPTO_ORDEN")))
        return 14;
    return 1;
}

// The leading digits of a text as a number (0 when there are none).
int Digitos(const QString &texto)
{
    // "24*Entidad" gives 24 and "*x" gives 0. Growth stops once n passes 99999, so a long run of
    // digits cannot overflow the int.
    int n = 0;
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - '0');
        if (n > 99999)
            break;
    }
    return n;
}

} // namespace

QList<Nodo> Nodos(const CatalogoBD::Tablas &tablas)
{
    QList<Nodo> nodos;
    // Shared by all tables, so only the first account column met in the whole walk counts as the
    // beneficiary's.
    int contador = 1;
    for (qsizetype i = 0; i < tablas.size(); ++i) {
        const Tabla &t = tablas.at(i);
        const QString mayusculas = t.nombre.toUpper();
        if (!TablaOfrecida(mayusculas))
            continue;
        // The key uses the catalogue position i, skipped tables included, so TamanoYTipo can index
        // the catalogue with it.
        const QString claveTabla = QString::number(i) + u'-' + t.nombre;
        nodos << Nodo{claveTabla, t.nombre, QString(), kImagenTabla};
        // Added nodes carry the table's column count as their number, which is one past its last
        // column position.
        const QString cuantos = QString::number(t.campos.size());
        for (const Anadido &a : kAnadidos)
            if (mayusculas == QLatin1String(a.tabla))
                nodos << Nodo{claveTabla + u'/' + cuantos + u'*' + QString::fromLatin1(a.etiqueta),
                              QString::fromUtf8(a.texto), claveTabla, kImagenCampo};
        for (qsizetype g = 0; g < t.campos.size(); ++g) {
            const Campo &c = t.campos.at(g);
            if (!ColumnaOfrecida(t.nombre, c))
                continue;
            if (EsCuenta(c)) {
                // An account column gets no node of its own, only its parts.
                AnadeCuenta(nodos, claveTabla, contador++);
                continue;
            }
            // The key carries the position g and the column name as written, while the caption is
            // the marked label.
            nodos << Nodo{claveTabla + u'/' + QString::number(g) + u'*' + c.nombre, Marcado(t.nombre, Rotulo(c.nombre)),
                          claveTabla, kImagenCampo};
        }
    }
    return nodos;
}

QString BuscaTipos(int tipo)
{
    switch (tipo) {
    case CatalogoBD::kByte:
    case CatalogoBD::kEntero:
    case CatalogoBD::kLargo:
    case CatalogoBD::kDoble: return QStringLiteral("NUMERICO");
    case CatalogoBD::kFecha: return QStringLiteral("FECHA");
    case CatalogoBD::kTexto: return QStringLiteral("ALFANUMERICO");
    case CatalogoBD::kBooleano:
    case CatalogoBD::kMoneda:
    case CatalogoBD::kSimple:
    // These types have no type text and give an empty string. Codes not listed give "Desconocido".
    case CatalogoBD::kBinario: return QString();
    default: return QStringLiteral("Desconocido");
    }
}

std::optional<TamanoTipo> GetTamanoyTipo(int numero)
{
    // Only 20 to 29 are account parts. 22 gives part 2 of the ordering party ("2", "Numerico"),
    // and 26 gives part 2 of the beneficiary, the same DC.
    if (numero < kPrimeraOrdenante || numero > kPrimeraBeneficiario + 5)
        return std::nullopt;
    const int parte = numero < kPrimeraBeneficiario ? numero - kPrimeraOrdenante : numero - kPrimeraBeneficiario;
    return TamanoTipo{QString::number(kPartes[parte].tamano), QString::fromLatin1(kPartes[parte].tipo)};
}

std::optional<TamanoTipo> TamanoYTipo(const CatalogoBD::Tablas &tablas, const QString &claveNodo, Muestra muestra)
{
    // For "3-Ordenes/5*Importe", posicion is 3 from the table key and numero is 5 from after the
    // "/". A key without "/" reads as number 0.
    const int posicion = Digitos(claveNodo);
    const qsizetype barra = claveNodo.indexOf(u'/');
    const int numero = barra < 0 ? 0 : Digitos(claveNodo.mid(barra + 1));
    // A position past the catalogue gives no columns, so the number is then read as an account
    // part or an added node.
    const qsizetype columnas = posicion < tablas.size() ? tablas.at(posicion).campos.size() : 0;
    if (numero < columnas) {
        const Campo &c = tablas.at(posicion).campos.at(numero);
        QString tamano = QString::number(c.tamano);
        // The double's size is shown as the digits an amount may have.
        if (c.tipo == CatalogoBD::kDoble)
            tamano = muestra == Muestra::Clic ? QStringLiteral("13") : QStringLiteral("12");
        return TamanoTipo{tamano, BuscaTipos(c.tipo)};
    }
    // Numbers from 20 go to the account parts, and past 29 give nothing. Smaller numbers that name
    // no column are sized as added nodes from the key.
    if (numero > 19)
        return GetTamanoyTipo(numero);
    return TamanoTipo{QString::number(TamanoAnadido(claveNodo)), QStringLiteral("ALFANUMERICO")};
}

std::optional<Referencia> PartesReferencia(const QString &referencia)
{
    // For "[3-Ordenes].Importe", the dot is at 11 and the text between the brackets is
    // "3-Ordenes". Its part from the "-" on is "-Ordenes", and the column is "Importe".
    const qsizetype punto = referencia.indexOf(u'.');
    // A dot at position 0 or 1 leaves no room for a bracketed table key.
    if (punto < 2)
        return std::nullopt;
    // Between "[" and "]".
    const QString claveTabla = referencia.mid(1, punto - 2);
    const qsizetype guion = claveTabla.indexOf(u'-');
    if (guion < 0)
        return std::nullopt;
    return Referencia{claveTabla.mid(guion), referencia.mid(punto + 1)};
}

bool Nombra(const Referencia &referencia, const QString &claveNodo)
{
    const qsizetype asterisco = claveNodo.indexOf(u'*');
    const QString nombre = asterisco < 0 ? claveNodo : claveNodo.mid(asterisco + 1);
    // Both tests are case-sensitive. "3-Ordenes/5*Importe" is named by "-Ordenes" and "Importe",
    // and so would be a key with any other table position.
    return claveNodo.contains(referencia.tabla, Qt::CaseSensitive) && nombre == referencia.nombre;
}

} // namespace ArbolCamposBD
