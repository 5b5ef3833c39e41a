/*
 * Loads the numbered texts once from a resource of "id<TAB>text" lines into a static map.
 * LoadResString, ExisteTexto and IdsTextos all read that map. Globals::Texto builds an id from the
 * current language and a code.
 */
#include "core/Textos.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"

#include <QFile>
#include <QMap>

namespace {

// "\n" and "\t" become newline and tab, and any other escaped character stands for itself, so "\\"
// gives one backslash. A lone backslash at the end is kept.
QString Desescapar(QStringView s)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar c = s[++i];
            r += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
        } else {
            r += s[i];
        }
    }
    return r;
}

const QMap<long, QString> &Tabla()
{
    // Built on first use only. A missing resource leaves the map empty, so every LoadResString
    // then throws.
    static const QMap<long, QString> tabla = [] {
        QMap<long, QString> t;
        QFile f(QStringLiteral(":/resources/textos.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return t;
        const QString todo = QString::fromUtf8(f.readAll());
        for (QStringView linea : QStringView(todo).split(u'\n')) {
            // Accepts CRLF line ends.
            if (linea.endsWith(u'\r'))
                linea.chop(1);
            const qsizetype tab = linea.indexOf(u'\t');
            // Lines with no tab, or a tab first, are skipped, as are ids that do not parse. A
            // repeated id keeps its last text.
            if (tab <= 0)
                continue;
            bool ok = false;
            const long id = linea.left(tab).toLong(&ok);
            if (ok)
                t.insert(id, Desescapar(linea.mid(tab + 1)));
        }
        return t;
    }();
    return tabla;
}

} // namespace

QString LoadResString(long id)
{
    const auto &t = Tabla();
    auto it = t.constFind(id);
    if (it == t.constEnd())
        throw ErrorApp(326, QStringLiteral("No se encontró el recurso con el identificador '%1'.").arg(id),
                       QStringLiteral("LoadResString"));
    return *it;
}

bool ExisteTexto(long id) { return Tabla().contains(id); }

QList<long> IdsTextos() { return Tabla().keys(); }

QString Globals::Texto(int codigo)
{
    // The language digit followed by the four digits of the code, counted rather than
    // written and read back: the importers compose a text for every incident.
    if (g.gintIdioma >= 0 && codigo >= 0 && codigo <= 9999)
        return LoadResString(long(g.gintIdioma) * 10000 + codigo);
    // Any other code is built as text: the language, then the code padded to four digits. Language
    // 1 and code 12345 give "112345".
    return LoadResString(QString::number(g.gintIdioma).append(QStringLiteral("%1").arg(codigo, 4, 10, QChar(u'0'))).toLong());
}
