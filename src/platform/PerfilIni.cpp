#include "platform/PerfilIni.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace PerfilIni {
namespace {

struct Lineas {
    QStringList lineas;
    QString finLinea = QStringLiteral("\r\n");
    bool finalConSalto = true;
};

bool CargarLineas(const QString &fichero, Lineas &out)
{
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QString texto = CodePage::De1252(f.readAll());
    if (!texto.contains(QStringLiteral("\r\n")) && texto.contains(u'\n'))
        out.finLinea = QStringLiteral("\n");
    out.finalConSalto = texto.isEmpty() || texto.endsWith(u'\n');
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.lineas = t.split(u'\n');
    if (out.finalConSalto && !out.lineas.isEmpty() && out.lineas.last().isEmpty())
        out.lineas.removeLast();
    return true;
}

// The section name of a "[name]" line, or a null text for any other line.
QString NombreSeccion(const QString &linea)
{
    const QString t = linea.trimmed();
    if (!t.startsWith(u'['))
        return {};
    const int fin = t.indexOf(u']');
    return (fin < 0 ? t.mid(1) : t.mid(1, fin - 1)).trimmed();
}

bool EsClave(const QString &linea, const QString &clave, QString *valor = nullptr)
{
    const QString t = linea.trimmed();
    if (t.startsWith(u';'))
        return false;
    const int igual = t.indexOf(u'=');
    if (igual < 0)
        return false;
    if (t.left(igual).trimmed().compare(clave.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (valor)
        *valor = t.mid(igual + 1).trimmed();
    return true;
}

bool MismaSeccion(const QString &linea, const QString &seccion)
{
    const QString n = NombreSeccion(linea);
    return !n.isNull() && n.compare(seccion.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString Leer(const QString &fichero, const QString &seccion, const QString &clave, const QString &porDefecto,
             int tamanoBuffer)
{
    Lineas l;
    QString resultado = porDefecto;
    if (CargarLineas(fichero, l)) {
        bool dentro = false;
        for (const QString &linea : std::as_const(l.lineas)) {
            if (!NombreSeccion(linea).isNull()) {
                dentro = MismaSeccion(linea, seccion);
                continue;
            }
            QString valor;
            if (dentro && EsClave(linea, clave, &valor)) {
                if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') &&
                    valor.back() == valor.front())
                    valor = valor.mid(1, valor.size() - 2);
                resultado = valor;
                break;
            }
        }
    }
    if (tamanoBuffer > 0 && resultado.size() > tamanoBuffer - 1)
        resultado.truncate(tamanoBuffer - 1);
    return resultado;
}

bool Escribir(const QString &fichero, const QString &seccion, const QString &clave, const QString &valor)
{
    Lineas l;
    CargarLineas(fichero, l);
    const QString nueva = clave.trimmed() + u'=' + valor;

    int inicio = -1;
    for (int i = 0; i < l.lineas.size() && inicio < 0; ++i)
        if (MismaSeccion(l.lineas[i], seccion))
            inicio = i;

    if (inicio < 0) {
        l.lineas << u'[' + seccion.trimmed() + u']' << nueva;
    } else {
        int ultimaClave = inicio;
        int i = inicio + 1;
        bool hecho = false;
        for (; i < l.lineas.size() && NombreSeccion(l.lineas[i]).isNull(); ++i) {
            if (EsClave(l.lineas[i], clave)) {
                l.lineas[i] = nueva;
                hecho = true;
                break;
            }
            if (!l.lineas[i].trimmed().isEmpty())
                ultimaClave = i;
        }
        if (!hecho)
            l.lineas.insert(ultimaClave + 1, nueva);
    }

    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QString texto = l.lineas.join(l.finLinea);
    if (l.finalConSalto)
        texto += l.finLinea;
    f.write(CodePage::A1252(texto));
    return f.commit();
}

} // namespace PerfilIni
