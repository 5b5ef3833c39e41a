#include "platform/PerfilIni.h"

#include "platform/CodePage.h"
#include "platform/Ficheros.h"

#include <QFile>
#include <QList>
#include <QStringList>

#include <cerrno>

namespace PerfilIni {
namespace {

// One line of the file as it is stored: its bytes without the line end, and the end
// itself ("\r\n", "\n", or nothing for a last line without one).
struct Linea {
    QByteArray bytes;
    QByteArray fin;
    QString Texto() const { return CodePage::De1252(bytes); }
};

struct Fichero {
    QList<Linea> lineas;
    QByteArray finLinea = "\r\n"; // the end given to new lines
};

// The file as it stands. A missing file is an empty one; a file that exists but cannot
// be read, or that is not a regular file (a pipe would stop the program here), is an
// error, with the reason in Spanish in *motivo: it must never be taken as empty.
bool Cargar(const QString &ruta, Fichero &out, QString *motivo = nullptr)
{
    QByteArray datos;
    int error = 0;
    if (!Ficheros::LeerRegular(ruta, datos, &error)) {
        if (error == ENOENT)
            return true;
        if (motivo)
            *motivo = error == 0 ? QStringLiteral("no es un fichero normal") : Ficheros::DescripcionError(error);
        return false;
    }
    if (!datos.contains("\r\n") && datos.contains('\n'))
        out.finLinea = "\n";
    qsizetype inicio = 0;
    while (inicio < datos.size()) {
        const qsizetype salto = datos.indexOf('\n', inicio);
        if (salto < 0) {
            out.lineas.append({datos.mid(inicio), QByteArray()});
            break;
        }
        const bool cr = salto > inicio && datos[salto - 1] == '\r';
        const qsizetype fin = cr ? salto - 1 : salto;
        out.lineas.append({datos.mid(inicio, fin - inicio), cr ? QByteArray("\r\n") : QByteArray("\n")});
        inicio = salto + 1;
    }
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

bool Rechazar(QString *error, const QString &motivo)
{
    if (error)
        *error = motivo;
    return false;
}

// Puts a line at position i; the line before it gets a line end when it had none.
void Insertar(Fichero &f, qsizetype i, const QByteArray &bytes)
{
    QByteArray fin = f.finLinea;
    if (i > 0 && f.lineas[i - 1].fin.isEmpty()) {
        f.lineas[i - 1].fin = f.finLinea;
        fin.clear(); // it takes the place of the last line, which had no end
    }
    f.lineas.insert(i, {bytes, fin});
}

} // namespace

QString Leer(const QString &fichero, const QString &seccion, const QString &clave, const QString &porDefecto,
             int tamanoBuffer)
{
    Fichero f;
    QString resultado = porDefecto;
    if (Cargar(fichero, f)) {
        bool dentro = false;
        for (const Linea &l : std::as_const(f.lineas)) {
            const QString linea = l.Texto();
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

bool Escribir(const QString &fichero, const QString &seccion, const QString &clave, const QString &valor,
              QString *error)
{
    for (const QString *t : {&seccion, &clave, &valor})
        if (t->contains(u'\r') || t->contains(u'\n') || t->contains(QChar(0)))
            return Rechazar(error, QStringLiteral("El valor de \"%1\" no puede escribirse en %2: contiene un salto de línea.")
                                       .arg(clave.trimmed(), fichero));
    const QString texto = clave.trimmed() + u'=' + valor;
    const auto nueva = CodePage::A1252Exacto(texto);
    const auto cabecera = CodePage::A1252Exacto(u'[' + seccion.trimmed() + u']');
    if (!nueva || !cabecera)
        return Rechazar(error, QStringLiteral("El valor de \"%1\" no puede escribirse en %2: los caracteres \"%3\" no "
                                              "existen en el juego de caracteres del fichero (Windows-1252).")
                                   .arg(clave.trimmed(), fichero,
                                        CodePage::FueraDe1252(seccion + clave + valor)));

    Fichero f;
    // Writing the one key over a file that could not be read would lose all the others.
    if (QString motivo; !Cargar(fichero, f, &motivo))
        return Rechazar(error, QStringLiteral("No se pudo leer el fichero %1: %2. No se ha modificado.")
                                   .arg(fichero, motivo));
    qsizetype inicio = -1;
    for (qsizetype i = 0; i < f.lineas.size() && inicio < 0; ++i)
        if (MismaSeccion(f.lineas[i].Texto(), seccion))
            inicio = i;

    if (inicio < 0) {
        Insertar(f, f.lineas.size(), *cabecera);
        Insertar(f, f.lineas.size(), *nueva);
    } else {
        qsizetype ultimaClave = inicio;
        bool hecho = false;
        for (qsizetype i = inicio + 1; i < f.lineas.size(); ++i) {
            const QString linea = f.lineas[i].Texto();
            if (!NombreSeccion(linea).isNull())
                break;
            if (EsClave(linea, clave)) {
                f.lineas[i].bytes = *nueva; // its own line end stays
                hecho = true;
                break;
            }
            if (!linea.trimmed().isEmpty())
                ultimaClave = i;
        }
        if (!hecho)
            Insertar(f, ultimaClave + 1, *nueva);
    }

    QByteArray datos;
    for (const Linea &l : std::as_const(f.lineas))
        datos += l.bytes + l.fin;
    int fallo = 0;
    if (!Ficheros::EscribirAtomico(fichero, datos, &fallo))
        return Rechazar(error, QStringLiteral("No se pudo escribir el fichero %1: %2.")
                                   .arg(fichero, Ficheros::DescripcionError(fallo)));
    return true;
}

bool Legible(const QString &fichero, QString *motivo)
{
    Fichero f;
    return Cargar(fichero, f, motivo);
}

} // namespace PerfilIni
