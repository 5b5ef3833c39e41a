// Build-time maker of what the reference-file import ships:
//   lirvane-generar-referencia paises <iso_3166-1.json> <iso_3166-1.mo> <PaisesPropios.txt> <output>
//       the countries file of a new installation: one LF-ended 42-byte Windows-1252
//       record per country, by code: the code (1-2), the Spanish name in upper case
//       padded to 36 (3-38), three blanks (39-41) where the bank's file gives the
//       customs code, which no public list gives us, "1" for an EU member, else "0"
//       (42);
//   lirvane-generar-referencia gif <output>
//       the animation of the import progress window.
// Any doubt about the data (a name too long or outside the code page, an unknown code)
// stops the build rather than ship a wrong file.
//
// It links nothing of the application: the application's resources are made from its
// output.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace {

[[noreturn]] void Fallar(const QString &motivo)
{
    std::fprintf(stderr, "lirvane-generar-referencia: %s\n", motivo.toUtf8().constData());
    std::exit(1);
}

QByteArray Leer(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        Fallar(QStringLiteral("cannot read %1").arg(ruta));
    return f.readAll();
}

void Escribir(const QString &ruta, const QByteArray &datos)
{
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        Fallar(QStringLiteral("cannot write %1").arg(ruta));
}

// A gettext catalogue: original text to translation (contexts and plural forms dropped).
QHash<QString, QString> Catalogo(const QByteArray &mo)
{
    const auto palabra = [&mo](qsizetype pos, bool inverso) -> quint32 {
        if (pos < 0 || pos + 4 > mo.size())
            Fallar(QStringLiteral("truncated catalogue"));
        const auto *b = reinterpret_cast<const unsigned char *>(mo.constData() + pos);
        return inverso ? (quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3])
                       : (quint32(b[3]) << 24 | quint32(b[2]) << 16 | quint32(b[1]) << 8 | b[0]);
    };
    bool inverso = false;
    if (palabra(0, false) != 0x950412deu) {
        inverso = true;
        if (palabra(0, true) != 0x950412deu)
            Fallar(QStringLiteral("not a gettext catalogue"));
    }
    const quint32 n = palabra(8, inverso);
    const quint32 originales = palabra(12, inverso);
    const quint32 traducciones = palabra(16, inverso);
    const auto cadena = [&](quint32 tabla, quint32 i) {
        const quint32 largo = palabra(qsizetype(tabla) + 8 * qsizetype(i), inverso);
        const quint32 pos = palabra(qsizetype(tabla) + 8 * qsizetype(i) + 4, inverso);
        if (qsizetype(pos) + qsizetype(largo) > mo.size())
            Fallar(QStringLiteral("truncated catalogue"));
        QByteArray s = mo.mid(pos, largo);
        s.truncate(s.indexOf('\0') < 0 ? s.size() : s.indexOf('\0'));
        return QString::fromUtf8(s);
    };
    QHash<QString, QString> c;
    for (quint32 i = 0; i < n; ++i) {
        QString original = cadena(originales, i);
        const qsizetype contexto = original.indexOf(QChar(4));
        if (contexto >= 0)
            original = original.mid(contexto + 1);
        c.insert(original, cadena(traducciones, i));
    }
    return c;
}

// Windows-1252 bytes of a name; the build stops on a character the file cannot hold.
QByteArray A1252(const QString &texto, const QString &codigo)
{
    QByteArray b;
    for (const QChar c : texto) {
        // 0x80-0x9F hold other characters in 1252 than in Latin-1: none of them is wanted.
        if (c.unicode() >= 0x100 || (c.unicode() >= 0x80 && c.unicode() < 0xA0) || c.unicode() < 0x20)
            Fallar(QStringLiteral("the name of %1 (%2) holds a character outside Windows-1252").arg(codigo, texto));
        b.append(char(c.unicode()));
    }
    return b;
}

int Paises(const QStringList &args)
{
    const QJsonObject raiz = QJsonDocument::fromJson(Leer(args.at(0))).object();
    const QJsonArray lista = raiz.value(QStringLiteral("3166-1")).toArray();
    if (lista.isEmpty())
        Fallar(QStringLiteral("no countries in %1").arg(args.at(0)));
    const QHash<QString, QString> espanol = Catalogo(Leer(args.at(1)));

    QSet<QString> ue;
    QHash<QString, QString> nombresPropios;
    const QString propios = QString::fromUtf8(Leer(args.at(2)));
    for (const QString &linea : propios.split(u'\n')) {
        if (linea.trimmed().isEmpty() || linea.startsWith(u'#'))
            continue;
        const qsizetype tab = linea.indexOf(u'\t');
        if (tab < 0)
            Fallar(QStringLiteral("no tab in \"%1\"").arg(linea));
        const QString clave = linea.left(tab);
        const QString valor = linea.mid(tab + 1).trimmed();
        if (clave == u"UE") {
            for (const QString &c : valor.split(u' ', Qt::SkipEmptyParts))
                ue.insert(c);
        } else {
            nombresPropios.insert(clave, valor);
        }
    }

    QMap<QString, QByteArray> registros; // by code
    for (const QJsonValue &v : lista) {
        const QJsonObject pais = v.toObject();
        const QString codigo = pais.value(QStringLiteral("alpha_2")).toString();
        const QString ingles = pais.value(QStringLiteral("name")).toString();
        if (codigo.size() != 2 || registros.contains(codigo))
            Fallar(QStringLiteral("unexpected entry %1").arg(codigo));
        const QString nombre = nombresPropios.value(codigo, espanol.value(ingles, ingles)).toUpper();
        if (nombre.isEmpty() || nombre.size() > 36)
            Fallar(QStringLiteral("the name of %1 (%2) does not fit 36 characters").arg(codigo, nombre));
        const QByteArray nombre36 = A1252(nombre, codigo).leftJustified(36, ' ');
        const char marcaUE = ue.contains(codigo) ? '1' : '0';
        const QByteArray r = codigo.toLatin1() + nombre36 + "   " + marcaUE;
        if (r.size() != 42)
            Fallar(QStringLiteral("record of %1 is not 42 bytes").arg(codigo));
        registros.insert(codigo, r + '\n');
    }
    for (const QString &c : ue)
        if (!registros.contains(c))
            Fallar(QStringLiteral("EU member %1 is not in the catalogue").arg(c));
    for (auto it = nombresPropios.cbegin(); it != nombresPropios.cend(); ++it)
        if (!registros.contains(it.key()))
            Fallar(QStringLiteral("named country %1 is not in the catalogue").arg(it.key()));

    QByteArray fichero;
    for (const QByteArray &r : std::as_const(registros))
        fichero += r;
    Escribir(args.at(3), fichero);
    return 0;
}

// An animated GIF of a row of blocks with a bright pair running along it. Four colours;
// the picture data is stored without compression (a clear code before every two pixels
// keeps every code three bits wide), which every GIF reader accepts.
int Gif(const QString &salida)
{
    constexpr int kAncho = 272, kAlto = 44, kBloques = 12, kAnchoBloque = 18, kHueco = 4;
    constexpr int kX0 = (kAncho - (kBloques * kAnchoBloque + (kBloques - 1) * kHueco)) / 2;
    QByteArray g("GIF89a");
    const auto palabra = [&g](int v) { g.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    palabra(kAncho);
    palabra(kAlto);
    g.append(char(0xF1)).append('\0').append('\0'); // global table of 4 colours
    const unsigned char colores[] = {0xF0, 0xF0, 0xF0,  // background
                                     0x80, 0x80, 0x80,  // border
                                     0xB0, 0xC4, 0xDE,  // block at rest
                                     0x1F, 0x3B, 0x73}; // lit block
    g.append(reinterpret_cast<const char *>(colores), sizeof colores);
    g.append("\x21\xFF\x0B" "NETSCAPE2.0" "\x03\x01\x00\x00\x00", 19); // loops for ever
    for (int cuadro = 0; cuadro < kBloques; ++cuadro) {
        g.append("\x21\xF9\x04\x00\x0A\x00\x00\x00", 8); // a tenth of a second each
        g.append('\x2C');
        palabra(0);
        palabra(0);
        palabra(kAncho);
        palabra(kAlto);
        g.append('\0').append('\x02');
        const auto color = [&](int x, int y) {
            if (x == 0 || y == 0 || x == kAncho - 1 || y == kAlto - 1)
                return 1;
            if (y < 10 || y >= kAlto - 10 || x < kX0)
                return 0;
            const int b = (x - kX0) / (kAnchoBloque + kHueco);
            if (b >= kBloques || (x - kX0) % (kAnchoBloque + kHueco) >= kAnchoBloque)
                return 0;
            return b == cuadro || b == (cuadro + kBloques - 1) % kBloques ? 3 : 2;
        };
        QByteArray datos;
        quint32 acumulado = 0;
        int bits = 0;
        const auto codigo = [&](int c) {
            acumulado |= quint32(c) << bits;
            for (bits += 3; bits >= 8; bits -= 8, acumulado >>= 8)
                datos.append(char(acumulado & 0xFF));
        };
        int n = 0;
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; ++x, ++n) {
                if (n % 2 == 0)
                    codigo(4); // clear
                codigo(color(x, y));
            }
        codigo(5); // end of information
        if (bits > 0)
            datos.append(char(acumulado & 0xFF));
        for (qsizetype i = 0; i < datos.size(); i += 255) {
            const QByteArray trozo = datos.mid(i, 255);
            g.append(char(trozo.size())).append(trozo);
        }
        g.append('\0');
    }
    g.append('\x3B');
    Escribir(salida, g);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 5 && args.first() == u"paises")
        return Paises(args.mid(1));
    if (args.size() == 2 && args.first() == u"gif")
        return Gif(args.at(1));
    std::fprintf(stderr, "usage: lirvane-generar-referencia paises <json> <mo> <propios> <output> | gif <output>\n");
    return 2;
}
