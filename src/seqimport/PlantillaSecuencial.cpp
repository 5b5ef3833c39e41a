#include "seqimport/PlantillaSecuencial.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "platform/CodePage.h"

#include <QFileInfo>

#include <limits>

namespace PlantillaSecuencial {
namespace {

[[noreturn]] void DefinicionNoValida(int numLinea, const QString &linea)
{
    throw ErrorApp(5, QStringLiteral("La línea %1 de la plantilla no es una definición de línea válida: %2")
                          .arg(numLinea)
                          .arg(linea),
                   QStringLiteral("cImportSecuencial.LeerPlantilla"));
}

bool EsEntero(const QString &t)
{
    qsizetype i = (t.startsWith(u'+') || t.startsWith(u'-')) ? 1 : 0;
    if (i >= t.size())
        return false;
    for (; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9')
            return false;
    return true;
}

} // namespace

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
    if (arroba >= 0) {
        if (almohadilla < arroba)
            falla();
        clave2 = r.mid(arroba + 1, almohadilla - arroba - 1);
    }
    if (r.contains(u'/')) {
        if (!clave2.isEmpty())
            r = r.left(arroba) + r.mid(almohadilla + 1);
        const qsizetype barra = r.indexOf(u'/');
        if (barra < 0) // the only "/" stood inside the second key
            falla();
        fila.largo = r.left(barra);
    } else {
        fila.largo = clave2.isEmpty() ? r : r.left(arroba);
    }

    fila.valor2.clear();
    fila.inicio2.clear();
    fila.largo2.clear();
    if (!clave2.isEmpty()) {
        const qsizetype k1 = clave2.indexOf(u',');
        const qsizetype k2 = k1 < 0 ? -1 : clave2.indexOf(u',', k1 + 1);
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
    if (barra < 0 || menor < barra)
        DefinicionNoValida(numLinea, linea);
    const QString rol = linea.mid(barra + 1, menor - barra - 1);
    fila.rol = (rol == kLinea || rol == kCabecera || rol == kRemesas) ? rol : kNula;
    RellenaStrLinea(linea, fila);
    return fila;
}

int Numero(const QString &texto, int numLinea, const QString &lineaPlantilla, const char *origen)
{
    const QString t = LectorLineasTexto::RecortarBlancos(texto);
    if (!EsEntero(t))
        throw ErrorApp(13,
                       QStringLiteral("La línea %1 de la plantilla tiene una posición o una longitud que no es un "
                                      "número: %2")
                           .arg(numLinea)
                           .arg(lineaPlantilla),
                       QString::fromLatin1(origen));
    bool ok = false;
    const qlonglong n = t.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw ErrorApp(6,
                       QStringLiteral("La línea %1 de la plantilla tiene una posición o una longitud demasiado "
                                      "grande: %2")
                           .arg(numLinea)
                           .arg(lineaPlantilla),
                       QString::fromLatin1(origen));
    return int(n);
}

QString Corte(const QString &linea, const QString &inicio, const QString &largo, int numLinea,
              const QString &lineaPlantilla, const char *origen)
{
    const int desde = Numero(inicio, numLinea, lineaPlantilla, origen);
    const int cuantos = Numero(largo, numLinea, lineaPlantilla, origen);
    if (desde < 1 || cuantos < 0)
        throw ErrorApp(5,
                       QStringLiteral("La línea %1 de la plantilla tiene una posición menor que 1 o una longitud "
                                      "negativa: %2")
                           .arg(numLinea)
                           .arg(lineaPlantilla),
                       QString::fromLatin1(origen));
    if (desde > linea.size())
        return {};
    return linea.mid(desde - 1, cuantos);
}

bool Plantilla::Abrir(const QString &ruta)
{
    mLineas.clear();
    mCampos.clear();
    LectorLineas lector;
    if (!QFileInfo(ruta).isFile() || !lector.Abrir(ruta))
        return false;
    QByteArray linea;
    while (lector.Siguiente(linea))
        mLineas.append(CodePage::De1252(linea));
    return true;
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
}

int Plantilla::ReconocerLinea(const QString &linea) const
{
    static const char *origen = "cImportSecuencial.ReconocerLinea";
    for (qsizetype i = 0; i < mFilas.size(); ++i) {
        const LineaPlantilla &f = mFilas.at(i);
        if (Corte(linea, f.inicio, f.largo, f.numLinea, f.texto, origen) != f.valor)
            continue;
        if (!f.valor2.isEmpty() && Corte(linea, f.inicio2, f.largo2, f.numLinea, f.texto, origen) != f.valor2)
            continue;
        return int(i);
    }
    return -1;
}

QList<CampoPlantilla> Plantilla::Campos(const QString &nombre) const
{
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
            if (partes.size() < 4)
                continue;
            campos.append({partes.at(0), partes.at(1), partes.at(2), partes.at(3), int(i + 1), l});
        }
    }
    mCampos.insert(nombre, campos);
    return campos;
}

} // namespace PlantillaSecuencial
