/*
 * Loads a character-filter file into three controls of a window and later uses those controls as
 * the filter's table. blnCargarFiltroCaracteres reads the file named in Globals: each code with a
 * replacement becomes a quoted item of cboCaracteres, holding the replacement's 1252 byte as item
 * data, and is added to lblConversion's caption; each code without one is added to lblInvalidos's
 * caption. strFiltrarCaracteres rebuilds lookup sets from those captions and items and rewrites a
 * text in place, choosing for each character by its OEM code. Both need the same window, loaded
 * first.
 */
#include "core/FiltroCaracteres.h"

#include "core/NumeroLocale.h"

#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "platform/CodePage.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QSet>
#include <QWidget>

#include <cmath>
#include <optional>

namespace {

// Matched anywhere in the uppercased first line.
const QString kCabecera = QStringLiteral("FILTRO CARACTERES");

struct Controles {
    QComboBox *cboCaracteres;
    QLabel *lblConversion;
    QLabel *lblInvalidos;
};

// Throws error 91 under the given source when the window is null or lacks any of the three named
// controls.
Controles BuscarControles(QWidget *ventana, const char *origen)
{
    Controles c{nullptr, nullptr, nullptr};
    if (ventana) {
        c.cboCaracteres = ventana->findChild<QComboBox *>(QStringLiteral("cboCaracteres"));
        c.lblConversion = ventana->findChild<QLabel *>(QStringLiteral("lblConversion"));
        c.lblInvalidos = ventana->findChild<QLabel *>(QStringLiteral("lblInvalidos"));
    }
    if (!c.cboCaracteres || !c.lblConversion || !c.lblInvalidos)
        throw ErrorApp(91, QStringLiteral("La ventana no tiene los controles del filtro de caracteres"),
                       QString::fromLatin1(origen));
    return c;
}

bool HayFichero()
{
    const QString &ruta = Globals::g.gstrFicheroFiltroCaracteres;
    return !ruta.isEmpty() && QFileInfo(ruta).isFile();
}

// Lines end at CR LF, at a lone CR, or at a lone LF (files written on this platform).
QStringList Lineas(const QString &texto)
{
    // abierta marks text after the last break, so a final line without an end is kept and a
    // trailing break adds no empty line. Example: "a\r\nb\n" gives ["a","b"]; "a\r\r" gives
    // ["a",""].
    QStringList lineas;
    QString actual;
    bool abierta = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\r' || c == u'\n') {
            lineas << actual;
            actual.clear();
            abierta = false;
            if (c == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n')
                ++i;
        } else {
            actual += c;
            abierta = true;
        }
    }
    if (abierta)
        lineas << actual;
    return lineas;
}

// The number at the start of a text: blanks ignored, "." the only decimal point, "&H" and
// "&O" prefixes for hexadecimal and octal; 0 when there is none. Written back as decimal.
QString CodigoComoTexto(const QString &t)
{
    // Spaces, tabs and LF are removed anywhere, so "1 65" reads as 165.
    QString s;
    for (const QChar c : t)
        if (c != u' ' && c != u'\t' && c != u'\n')
            s += c;
    double valor = 0;
    if (s.startsWith(u'&')) {
        // An "&" with neither H nor O reads octal, as "&O" does.
        int base = 8;
        qsizetype i = 1;
        if (i < s.size() && (s[i] == u'H' || s[i] == u'h')) {
            base = 16;
            ++i;
        } else if (i < s.size() && (s[i] == u'O' || s[i] == u'o')) {
            ++i;
        }
        for (; i < s.size(); ++i) {
            const QChar ch = s[i].toLower();
            // Any other character gets 99, which is at least every base, so reading stops at the
            // first non-digit.
            const int d = (ch >= u'0' && ch <= u'9') ? ch.unicode() - u'0'
                        : (ch >= u'a' && ch <= u'f') ? ch.unicode() - u'a' + 10 : 99;
            if (d >= base)
                break;
            valor = valor * base + d;
        }
    } else {
        qsizetype i = 0;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        if (i < s.size() && s[i] == u'.') {
            ++i;
            while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
                ++i;
        }
        bool ok = false;
        // The C locale fixes "." as the decimal point whatever the user's locale; an empty or
        // sign-only prefix fails and gives 0. Example: "-7.5x" reads "-7.5".
        valor = QLocale::c().toDouble(s.left(i), &ok);
        if (!ok)
            valor = 0;
    }
    // Whole values print without decimals: "&HA5" gives 165, written "165"; others keep up to 15
    // significant digits.
    if (valor == std::floor(valor) && std::abs(valor) < 1e15)
        return QString::number(qint64(valor));
    return QString::number(valor, 'g', 15);
}

// The codes listed in a caption "con Conversion /165/164/": the pieces between slashes.
QSet<QString> CodigosDe(const QString &caption)
{
    const QStringList piezas = caption.split(u'/');
    QSet<QString> codigos;
    // The pieces before the first slash and after the last are skipped: "con Conversion /165/164/"
    // gives {"165","164"}, and a caption with fewer than two slashes gives none.
    for (qsizetype i = 1; i + 1 < piezas.size(); ++i)
        codigos.insert(piezas[i]);
    return codigos;
}

// OEM code of each character, built once from the 256 codes of page 850.
unsigned char CodigoOEMDe(QChar c)
{
    static const QHash<QChar, unsigned char> tabla = [] {
        QHash<QChar, unsigned char> t;
        for (int codigo = 0; codigo < 256; ++codigo)
            t.insert(CodePage::DeCodigoOEM(static_cast<unsigned char>(codigo)), static_cast<unsigned char>(codigo));
        return t;
    }();
    // A character that no code of page 850 gives yields '?'; when two codes give the same
    // character, the higher code wins, since later inserts replace.
    return tabla.value(c, '?');
}

} // namespace

namespace Tools {

bool blnCargarFiltroCaracteres(QWidget *ventana)
{
    const Controles c = BuscarControles(ventana, "Tools.blnCargarFiltroCaracteres");
    // No file configured, or not a regular file: false, with the controls untouched.
    if (!HayFichero())
        return false;
    QFile f(Globals::g.gstrFicheroFiltroCaracteres);
    // The file cannot be opened: error 75.
    if (!f.open(QIODevice::ReadOnly))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o el archivo"),
                       QStringLiteral("Tools.blnCargarFiltroCaracteres"));
    const QStringList lineas = Lineas(CodePage::De1252(f.readAll()));
    // Without its header, or with nothing after it, the file would filter nothing while
    // the window believes the filter is on: neither counts as loaded.
    if (lineas.isEmpty() || !lineas.first().toUpper().contains(kCabecera))
        return false;

    int entradas = 0;
    // Entries run from the second line up to the first line starting with "[", or to the end.
    for (qsizetype n = 1; n < lineas.size() && !lineas[n].startsWith(u'['); ++n) {
        const QString &linea = lineas[n];
        const qsizetype igual = linea.indexOf(u'=');
        // Example: "165=Ñ" gives code "165" and replacement "Ñ"; a line without "=" gets code "0"
        // and the whole trimmed line as replacement.
        const QString reemplazo = NumeroLocale::RecortarEspacios(igual < 0 ? linea : linea.mid(igual + 1));
        const QString codigo = CodigoComoTexto(igual < 0 ? QString() : linea.left(igual));
        // Every entry counts, empty replacement included, so a file listing only invalid codes
        // still loads.
        ++entradas;
        if (!reemplazo.isEmpty()) {
            // The code in single quotes, the key strFiltrarCaracteres looks up.
            c.cboCaracteres->addItem(QLatin1Char('\'') + codigo + QLatin1Char('\''));
            // A bare caption (compared ignoring case) first gets " /", so it reads "con Conversion
            // /165/164/", the form CodigosDe splits.
            if (c.lblConversion->text().toUpper() == QLatin1String("CON CONVERSION"))
                c.lblConversion->setText(c.lblConversion->text() + QStringLiteral(" /"));
            c.lblConversion->setText(c.lblConversion->text() + codigo + QLatin1Char('/'));
            // Only the replacement's first character is kept, as its 1252 byte (0 to 255); a
            // character the page lacks gives '?'.
            const QByteArray ansi = CodePage::A1252(QString(reemplazo[0]));
            c.cboCaracteres->setItemData(c.cboCaracteres->count() - 1,
                                         int(static_cast<unsigned char>(ansi.isEmpty() ? '?' : ansi[0])));
        } else {
            if (c.lblInvalidos->text().toUpper() == QLatin1String("INVALIDOS"))
                c.lblInvalidos->setText(c.lblInvalidos->text() + QStringLiteral(" /"));
            c.lblInvalidos->setText(c.lblInvalidos->text() + codigo + QLatin1Char('/'));
        }
    }
    return entradas > 0;
}

QString strFiltrarCaracteres(QString &texto, QWidget *ventana)
{
    // Without the file the text comes back untouched and the window is not searched, so no error
    // is thrown.
    if (!HayFichero())
        return texto;
    const Controles c = BuscarControles(ventana, "Tools.strFiltrarCaracteres");
    const QSet<QString> conversion = CodigosDe(c.lblConversion->text());
    const QSet<QString> invalidos = CodigosDe(c.lblInvalidos->text());
    if (conversion.isEmpty() && invalidos.isEmpty())
        return texto;
    // The first item of a code wins when the file lists it more than once.
    QHash<QString, QChar> reemplazos;
    for (int i = 0; i < c.cboCaracteres->count(); ++i) {
        const QString item = c.cboCaracteres->itemText(i);
        // Items shorter than two characters are skipped.
        if (item.size() < 2 || reemplazos.contains(item))
            continue;
        const int ansi = c.cboCaracteres->itemData(i).toInt();
        // The stored byte is turned back into a character through page 1252.
        const QString r = CodePage::De1252(QByteArray(1, char(ansi)));
        reemplazos.insert(item, r.isEmpty() ? QChar(u'?') : r[0]);
    }
    // The caller's texto is changed in place and also returned.
    for (QChar &ch : texto) {
        // The code in decimal text, the form the captions hold: a character at OEM code 165 gives
        // "165".
        const QString k = QString::number(CodigoOEMDe(ch));
        // Conversion is checked first, so a code in both sets is converted rather than blanked; a
        // conversion code without an item leaves the character as it is.
        if (conversion.contains(k)) {
            const auto it = reemplazos.constFind(QLatin1Char('\'') + k + QLatin1Char('\''));
            if (it != reemplazos.constEnd())
                ch = it.value();
        } else if (invalidos.contains(k)) {
            ch = QChar(u' ');
        }
    }
    return texto;
}

} // namespace Tools
