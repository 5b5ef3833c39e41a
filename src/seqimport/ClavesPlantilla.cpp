/*
 * Builds and takes apart the editor's tree keys for template lines and fields, and turns database
 * node keys into field references. PartesLinea and PartesCampo read a key's parts in order through
 * Cortar, which eats the text it is given from the front, so each call returns the next part. The
 * key builders join the parts with the same separators the parsers cut at. TieneSeparadores
 * rejects those separators in typed text so that a built key parses back into the same parts.
 */
#include "seqimport/ClavesPlantilla.h"

#include <QStringList>

namespace ClavesPlantilla {
namespace {

// The text before the first sep, and the rest after it (the whole text and "" when sep is
// not there).
QString Cortar(QString &resto, QChar sep)
{
    // Only the first sep counts; later ones stay in resto for the next call.
    const qsizetype p = resto.indexOf(sep);
    QString parte;
    if (p < 0) {
        parte = resto;
        resto.clear();
    } else {
        parte = resto.left(p);
        resto = resto.mid(p + 1);
    }
    return parte;
}

QString Primera(const Linea &l)
{
    return l.descripcion + u'=' + l.valor + u',' + l.desde + u',' + l.tamano;
}

QString Segunda(const Linea &l) { return u'@' + l.valor2 + u',' + l.desde2 + u',' + l.tamano2 + u'#'; }

} // namespace

const QStringList &TiposCampo()
{
    // Built on the first call and returned by reference afterwards.
    static const QStringList tipos = {
        QStringLiteral("ALFANUMERICO"),   QStringLiteral("NUMERICO"),     QStringLiteral("FECHA_DDMMAA"),
        QStringLiteral("FECHA_DDMMAAAA"), QStringLiteral("FECHA_MMDDAA"), QStringLiteral("FECHA_MMDDAAAA"),
        QStringLiteral("FECHA_AAAAMMDD"), QStringLiteral("FECHA_AAMMDD"),
    };
    return tipos;
}

QString ClaveLineaNueva(const Linea &l)
{
    // Blank-only parts count as missing here, unlike ClaveLineaModificada, which adds "@,,#" when
    // only valor2 is typed.
    const bool segunda = !l.valor2.trimmed().isEmpty() && !l.desde2.trimmed().isEmpty() &&
                         !l.tamano2.trimmed().isEmpty();
    return segunda ? Primera(l) + Segunda(l) : Primera(l);
}

QString ClaveLineaModificada(const Linea &l) { return l.valor2.isEmpty() ? Primera(l) : Primera(l) + Segunda(l); }

Linea PartesLinea(const QString &clave)
{
    Linea l;
    QString resto = clave;
    // Example: "A=1,0,2@B,3,4#" gives "A", "1" and "0", leaving "2@B,3,4#"; then tamano "2", and
    // "B,3,4" after the "#" is cut, giving "B", "3" and "4".
    l.descripcion = Cortar(resto, u'=');
    l.valor = Cortar(resto, u',');
    l.desde = Cortar(resto, u',');
    const qsizetype arroba = resto.indexOf(u'@');
    // Without "@", the whole remainder is the length, commas included.
    if (arroba < 0) {
        l.tamano = resto;
        return l;
    }
    l.tamano = resto.left(arroba);
    QString segunda = resto.mid(arroba + 1);
    const qsizetype almohadilla = segunda.indexOf(u'#');
    if (almohadilla >= 0)
        segunda.truncate(almohadilla);
    l.valor2 = Cortar(segunda, u',');
    l.desde2 = Cortar(segunda, u',');
    l.tamano2 = segunda;
    return l;
}

QString ClaveCampo(const Campo &c)
{
    QString clave = c.linea + u'|' + c.fila + u'/' + c.descripcion + u'=' + c.desde + u',' + c.tamano + u',' + c.tipo;
    if (!c.asociado.isEmpty())
        clave += u',' + c.asociado;
    return clave;
}

Campo PartesCampo(const QString &clave)
{
    Campo c;
    // Without "/", only linea and fila are filled; every other part stays empty.
    const qsizetype barra = clave.indexOf(u'/');
    QString cabeza = barra < 0 ? clave : clave.left(barra);
    QString resto = barra < 0 ? QString() : clave.mid(barra + 1);
    c.linea = Cortar(cabeza, u'|');
    c.fila = cabeza;
    c.descripcion = Cortar(resto, u'=');
    c.desde = Cortar(resto, u',');
    c.tamano = Cortar(resto, u',');
    // The association is everything after the comma that ends the type, so commas inside it stay.
    c.tipo = Cortar(resto, u',');
    c.asociado = resto;
    return c;
}

QString ConseguircampoAsociado(const QString &strClaveCampo)
{
    // Commas are counted from the start of the whole key, so "L|3/Imp=5,10,NUMERICO,[x].y" gives
    // "[x].y".
    const qsizetype p1 = strClaveCampo.indexOf(u',');
    const qsizetype p2 = p1 < 0 ? -1 : strClaveCampo.indexOf(u',', p1 + 1);
    const qsizetype p3 = p2 < 0 ? -1 : strClaveCampo.indexOf(u',', p2 + 1);
    return p3 < 0 ? QString() : strClaveCampo.mid(p3 + 1);
}

QString ConsigueCampo(const QString &strCampo)
{
    const qsizetype barra = strCampo.indexOf(u'/');
    // Without "*", the column name is the whole key, table part included.
    const qsizetype asterisco = strCampo.indexOf(u'*');
    const QString tabla = barra < 0 ? strCampo : strCampo.left(barra);
    const QString nombre = asterisco < 0 ? strCampo : strCampo.mid(asterisco + 1);
    return u'[' + tabla + QStringLiteral("].") + nombre;
}

QString QuitaCampo(const QString &strClave)
{
    const qsizetype corchete = strClave.indexOf(u'[');
    if (corchete < 0)
        return {};
    // The comma before the reference goes too.
    return strClave.left(qMax<qsizetype>(0, corchete - 1));
}

void CuentaDosPuntos(const QString &strTexto, int &intDosPuntos) { intDosPuntos = int(strTexto.count(u':')); }

bool TieneSeparadores(const QString &texto, bool descripcionCampo)
{
    static const QString separadores = QStringLiteral("=,/\\@#|[");
    // A line's "<" would come before the "/" of its role in the template file, where the
    // import looks for the role's first "<"; a field's "." marks it as associated.
    const QChar propio = descripcionCampo ? u'.' : u'<';
    for (const QChar c : texto)
        if (separadores.contains(c) || c == propio)
            return true;
    return false;
}

QString MensajeSeparadores()
{
    return QStringLiteral("La descripción y los valores no pueden contener los caracteres = , / \\ @ # | [ < .");
}

} // namespace ClavesPlantilla
