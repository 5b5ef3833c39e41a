/*
 * Writes a change record in the program's own journal format by hand, and tells record file names
 * apart. Registro builds the whole text in memory (a header naming this process as writer, one D
 * line per entry of datos, one N line per rename, then FIN) and only then creates the file, under
 * the first numbered name not yet taken in the folder. EsRegistro's pattern also matches those
 * numbered names.
 */
#include "support/Anotar.h"

#include "platform/Escritor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Anotar {

bool EsRegistro(const QString &nombre)
{
    // Built once and shared by every call; only the six characters between the fixed prefix and
    // suffix vary.
    static const QRegularExpression patron(QStringLiteral("^\\.~lirvane-[A-Za-z0-9]{6}\\.diario$"));
    return patron.match(nombre).hasMatch();
}

QString Registro(const QString &carpeta, const QList<Diario::Nombre> &nombres, const QMap<QString, QString> &datos)
{
    // Each text goes through the file-system encoding and then percent-encoding, so spaces and
    // line breaks in a name cannot split a field or a line.
    const auto texto = [](const QString &t) { return QFile::encodeName(t).toPercentEncoding(); };
    QByteArray b = "LIRVANE DIARIO 1\nE " + Escritor::Texto(Escritor::Propio()) + '\n';
    for (auto it = datos.cbegin(); it != datos.cend(); ++it)
        b += "D " + texto(it.key()) + ' ' + texto(it.value()) + '\n';
    // Named as the program names them: as the kernel resolves their folder, and by their
    // bare names in the record's own folder.
    const QString propia = QFileInfo(Diario::Canonica(QDir(carpeta).filePath(QStringLiteral("x")))).path();
    for (const Diario::Nombre &n : nombres) {
        QString temporal = Diario::Canonica(n.temporal);
        const QString suya = QFileInfo(temporal).path();
        // The destination keeps only its file name and is placed in the temporary's resolved
        // folder, whatever folder n.destino named.
        QString destino = suya + u'/' + QFileInfo(n.destino).fileName();
        if (suya == propia) {
            temporal = QFileInfo(temporal).fileName();
            destino = QFileInfo(destino).fileName();
        }
        // The flag comes first with the s suffix joined to it, so a replacing, chained rename
        // reads as "N 1s temp dest".
        b += "N " + QByteArray(n.reemplazar ? "1" : "0") + (n.siguiente ? "s " : " ") + texto(temporal) + ' ' +
             texto(destino) + (n.reemplaza.isEmpty() ? QByteArray() : ' ' + texto(n.reemplaza)) + '\n';
    }
    b += "FIN\n";
    for (int i = 0; i < 1000; ++i) {
        // For example, i = 3 gives ".~lirvane-r00003.diario": an r and five digits fill the
        // pattern's six characters.
        const QString ruta = QDir(carpeta).filePath(QStringLiteral(".~lirvane-r%1.diario").arg(i, 5, 10, QChar(u'0')));
        QFile f(ruta);
        if (f.exists())
            continue;
        // NewOnly refuses a file that already exists, and a failed open or a short write gives an
        // empty path rather than trying the next number.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly) || f.write(b) != b.size())
            return {};
        return ruta;
    }
    return {};
}

} // namespace Anotar
