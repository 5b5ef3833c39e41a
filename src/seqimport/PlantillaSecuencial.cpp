/*
 * Parses a sequential-import template into the line table and field sections the import uses.
 * LeerPlantilla turns each definition before "[CAMPOS]" into a row through LeerDefinicion and
 * RellenaStrLinea, then reads each row's key positions once into Posicion objects. ReconocerLinea
 * tests data lines against those rows in order, and Campos reads a field section on first request
 * and caches it. A Posicion keeps any error from its numbers instead of raising it, so a bad start
 * or length stops the run only when a data line needs that piece.
 */
#include "seqimport/PlantillaSecuencial.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "platform/CodePage.h"

#include <limits>

namespace PlantillaSecuencial {
namespace {

[[noreturn]] void DefinicionNoValida(int numLinea, const QString &linea)
{
    ErrorPlantilla(5, QStringLiteral("no es una definición de línea válida"), numLinea, linea,
                   "cImportSecuencial.LeerPlantilla");
}

bool EsEntero(const QString &t)
{
    // Empty text, a lone sign or any non-digit is refused: "+12" passes, while "+" and "1.5" do
    // not.
    qsizetype i = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

} // namespace

void ErrorPlantilla(long numero, const QString &motivo, int numLinea, const QString &linea, const char *origen)
{
    throw ErrorApp(numero, QStringLiteral("La línea %1 de la plantilla %2: %3").arg(numLinea).arg(motivo, linea),
                   QString::fromLatin1(origen));
}

void RellenaStrLinea(const QString &strLineaPlantilla, LineaPlantilla &fila)
{
    const QString &l = strLineaPlantilla;
    if (l.isEmpty())
        return;
    // Every piece below is found by the first separator of its kind; one that is missing
    // leaves no way to split the definition.
    const auto falla = [&] { DefinicionNoValida(fila.numLinea, l); };
    const qsizetype igual = l.indexOf(u'=');
    if (igual < 0 || igual + 1 >= l.size())
        falla();
    fila.nombre = l.left(igual);
    // The closing "\" is dropped.
    QString r = l.mid(igual + 1).chopped(1);

    // Worked example: "Pago=01,1,2/Linea<n>n(n\" gives the name "Pago" and r "01,1,2/Linea<n>n(n".
    // The steps below then give the key "01", the start "1" and the length "2", cut before the
    // first "/".
    const qsizetype c1 = r.indexOf(u',');
    if (c1 < 0)
        falla();
    fila.valor = r.left(c1);
    r = r.mid(c1 + 1);
    const qsizetype c2 = r.indexOf(u',');
    if (c2 < 0)
        falla();
    fila.inicio = r.left(c2);
    r = r.mid(c2 + 1);

    QString clave2;
    const qsizetype arroba = r.indexOf(u'@');
    const qsizetype almohadilla = r.indexOf(u'#');
    // The first "#" must follow the first "@", and clave2 is the text between them. In
    // "2@A,5,1#/Linea<n>n(n" it is "A,5,1".
    if (arroba >= 0) {
        if (almohadilla < arroba)
            falla();
        clave2 = r.mid(arroba + 1, almohadilla - arroba - 1);
    }
    if (r.contains(u'/')) {
        // A second key is cut out before the "/" is sought, so a "/" inside it cannot end the
        // length: "2@A,5,1#/Linea..." becomes "2/Linea..." and the length is "2".
        if (!clave2.isEmpty())
            r = r.left(arroba) + r.mid(almohadilla + 1);
        const qsizetype barra = r.indexOf(u'/');
        if (barra < 0) // the only "/" stood inside the second key
            falla();
        fila.largo = r.left(barra);
    } else {
        fila.largo = clave2.isEmpty() ? r : r.left(arroba);
    }

    // These are cleared first so that a reused row keeps no second key from an earlier definition.
    fila.valor2.clear();
    fila.inicio2.clear();
    fila.largo2.clear();
    if (!clave2.isEmpty()) {
        const qsizetype k1 = clave2.indexOf(u',');
        const qsizetype k2 = k1 < 0 ? -1 : clave2.indexOf(u',', k1 + 1);
        // k2 exists only when k1 does, so a second key with fewer than two commas fails. "A,5,1"
        // gives the value "A", the start "5" and the length "1".
        if (k2 < 0)
            falla();
        fila.valor2 = clave2.left(k1);
        fila.inicio2 = clave2.mid(k1 + 1, k2 - k1 - 1);
        fila.largo2 = clave2.mid(k2 + 1);
    }
}

LineaPlantilla LeerDefinicion(const QString &linea, int numLinea)
{
    LineaPlantilla fila;
    fila.numLinea = numLinea;
    fila.texto = linea;
    const qsizetype barra = linea.indexOf(u'/');
    const qsizetype menor = linea.indexOf(u'<');
    // The test menor < barra also catches a missing "<" (index -1) and a "<" that stands before
    // the first "/".
    if (barra < 0 || menor < barra)
        DefinicionNoValida(numLinea, linea);
    const QString rol = linea.mid(barra + 1, menor - barra - 1);
    fila.rol = (rol == kLinea || rol == kCabecera || rol == kRemesas) ? rol : kNula;
    RellenaStrLinea(linea, fila);
    return fila;
}

int Numero(const QString &texto, int numLinea, const QString &lineaPlantilla, const char *origen)
{
    // Example: " 12 " reads as 12 and "1.5" raises 13. A digit string beyond the int range raises
    // 6, including one that toLongLong cannot read.
    const QString t = LectorLineasTexto::RecortarBlancos(texto);
    if (!EsEntero(t))
        ErrorPlantilla(13, QStringLiteral("tiene una posición o una longitud que no es un número"), numLinea,
                       lineaPlantilla, origen);
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        ErrorPlantilla(6, QStringLiteral("tiene una posición o una longitud demasiado grande"), numLinea,
                       lineaPlantilla, origen);
    return int(n);
}

QString Corte(const QString &linea, const QString &inicio, const QString &largo, int numLinea,
              const QString &lineaPlantilla, const char *origen)
{
    return Posicion(inicio, largo, numLinea, lineaPlantilla).Pieza(linea, origen);
}

Posicion::Posicion(const QString &inicio, const QString &largo, int numLinea, const QString &lineaPlantilla)
{
    try {
        // The origin is left empty here; Pieza and Vista raise the stored error with the caller's
        // origin. A bad start stops the reading before the length is read.
        mDesde = Numero(inicio, numLinea, lineaPlantilla, "");
        mCuantos = Numero(largo, numLinea, lineaPlantilla, "");
        if (mDesde < 1 || mCuantos < 0)
            ErrorPlantilla(5, QStringLiteral("tiene una posición menor que 1 o una longitud negativa"), numLinea,
                           lineaPlantilla, "");
    } catch (const ErrorApp &e) {
        mError = e.numero;
        mDescripcion = e.descripcion;
    }
}

QString Posicion::Pieza(const QString &linea, const char *origen) const
{
    if (mError != 0)
        throw ErrorApp(mError, mDescripcion, QString::fromLatin1(origen));
    // A start past the end gives an empty piece; otherwise mid stops at the line's end, so start 3
    // and length 4 on "ABCDE" give "CDE".
    if (mDesde > linea.size())
        return {};
    return linea.mid(mDesde - 1, mCuantos);
}

QStringView Posicion::Vista(const QString &linea, const char *origen) const
{
    if (mError != 0)
        throw ErrorApp(mError, mDescripcion, QString::fromLatin1(origen));
    if (mDesde > linea.size())
        return {};
    return QStringView(linea).mid(mDesde - 1, mCuantos);
}

QStringList Lineas(const QByteArray &datos)
{
    QStringList lineas;
    LectorLineasTexto::Recorrido recorrido(datos);
    QByteArray linea;
    while (recorrido.Siguiente(linea))
        lineas.append(CodePage::De1252(linea));
    return lineas;
}

void Plantilla::LeerPlantilla()
{
    mFilas = {LineaPlantilla{}};
    mCabecera = mLinea = mRemesas = 0;
    qsizetype fila = 0;
    for (qsizetype i = 0; i < mLineas.size(); ++i) {
        const QString &l = mLineas.at(i);
        // A definition on the file's very last line is never read.
        if (l == QLatin1String("[CAMPOS]") || i == mLineas.size() - 1)
            break;
        while (mFilas.size() <= fila)
            mFilas.append(LineaPlantilla{});
        // fila advances only after a definition, so the row that records a "[LINEAS]" line is
        // overwritten by the next definition.
        if (l == QLatin1String("[LINEAS]")) {
            mFilas[fila].numLinea = int(i + 1);
            mFilas[fila].texto = l;
            continue;
        }
        mFilas[fila] = LeerDefinicion(l, int(i + 1));
        if (mFilas[fila].rol == kLinea)
            ++mLinea;
        else if (mFilas[fila].rol == kCabecera)
            ++mCabecera;
        else if (mFilas[fila].rol == kRemesas)
            ++mRemesas;
        ++fila;
    }
    mClaves.clear();
    // Every row gets positions, the empty row included. An empty start keeps error 13, which is
    // raised only if ReconocerLinea reaches that row.
    for (const LineaPlantilla &f : std::as_const(mFilas))
        mClaves.append({Posicion(f.inicio, f.largo, f.numLinea, f.texto),
                        Posicion(f.inicio2, f.largo2, f.numLinea, f.texto)});
}

int Plantilla::ReconocerLinea(const QString &linea) const
{
    static const char *origen = "cImportSecuencial.ReconocerLinea";
    // Every line of the data is tested against the rows: the keys are compared where they
    // stand in it, and the positions read once are not copied for each.
    const auto es = [&](const LineaPlantilla &f, const Posicion &clave, const Posicion &clave2) {
        if (clave.Vista(linea, origen) != f.valor)
            return false;
        return f.valor2.isEmpty() || clave2.Vista(linea, origen) == f.valor2;
    };
    // Rows are tried in table order and the first match wins, so definition order decides between
    // rows whose keys overlap. A position holding an error throws here with this origin.
    for (qsizetype i = 0; i < mFilas.size(); ++i) {
        const LineaPlantilla &f = mFilas.at(i);
        // Before LeerPlantilla the only row is read where it stands.
        const bool reconocida = i < mClaves.size()
                                    ? es(f, mClaves.at(i).first, mClaves.at(i).second)
                                    : es(f, Posicion(f.inicio, f.largo, f.numLinea, f.texto),
                                         Posicion(f.inicio2, f.largo2, f.numLinea, f.texto));
        if (reconocida)
            return int(i);
    }
    return -1;
}

QList<CampoPlantilla> Plantilla::Campos(const QString &nombre) const
{
    // Every result is cached, an empty one included, so a missing section is searched only once;
    // mCampos is mutable for this.
    const auto hecho = mCampos.constFind(nombre);
    if (hecho != mCampos.cend())
        return hecho.value();
    QList<CampoPlantilla> campos;
    const QString cabecera = u'[' + nombre + u']';
    const qsizetype inicio = mLineas.indexOf(cabecera);
    if (inicio >= 0) {
        for (qsizetype i = inicio + 1; i < mLineas.size() && !mLineas.at(i).startsWith(u'['); ++i) {
            const QString &l = mLineas.at(i);
            if (!l.contains(u'.'))
                continue;
            // A line without "=" is taken whole, as the text after its first "=" always was.
            const QStringList partes = l.mid(l.indexOf(u'=') + 1).split(u',');
            // Example: "Importe=10,12,IMPORTE,[Pagos].Importe" gives the start "10", the length
            // "12", the type "IMPORTE" and the association "[Pagos].Importe". Any fifth part is
            // ignored.
            if (partes.size() < 4)
                continue;
            campos.append({partes.at(0), partes.at(1), partes.at(2), partes.at(3), int(i + 1), l,
                           Posicion(partes.at(0), partes.at(1), int(i + 1), l)});
        }
    }
    mCampos.insert(nombre, campos);
    return campos;
}

} // namespace PlantillaSecuencial
