#include "mainwindow/ReglasRejilla.h"

#include "core/Importe.h"
#include "core/NumeroLocale.h"
#include "core/ValoresSQL.h"

namespace {

constexpr int kMenos = u'-';
constexpr int kMas = u'+';

// Ten whole digits, the separator and two decimals; a leading minus counts one more.
constexpr int kLargoMaximo = 13;

// Puts a minus in front of the text or takes the first character away, keeping the caret
// on the same character (a caret sent to the start would put the next digit before the
// minus).
void PonerMenos(FiltrosTeclado::EstadoTexto &c)
{
    c.texto.prepend(u'-');
    ++c.selStart;
}

void QuitarPrimero(FiltrosTeclado::EstadoTexto &c)
{
    c.texto.remove(0, 1);
    if (c.selStart > 0) {
        --c.selStart;
    } else if (c.selLength > 0) {
        --c.selLength;
    }
}

} // namespace

namespace ReglasRejilla {

bool TeclaPasaEnSeleccion(int teclaQt)
{
    switch (teclaQt) {
    case Qt::Key_Control:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

int LongitudFormato(const QString &texto, const QLocale &locale)
{
    const std::optional<NumeroLocale::Decimal> d = NumeroLocale::Leer(texto, locale);
    if (!d)
        return int(texto.size());
    qint64 centimos = 0;
    if (!NumeroLocale::ACentimos(*d, centimos)) {
        // Far beyond any amount: its whole digits alone are too many.
        return int(d->digitos.size()) + d->exp + 3 + (d->negativo ? 1 : 0);
    }
    const qint64 magnitud = centimos < 0 ? -centimos : centimos;
    const qint64 entera = magnitud / 100;
    // "#" writes no digit for a whole part of 0.
    const int enteros = entera == 0 ? 0 : int(QString::number(entera).size());
    return (centimos < 0 ? 1 : 0) + enteros + 3;
}

int TeclaImporte(FiltrosTeclado::EstadoTexto &celda, int caracter, QChar separador, const QLocale &locale)
{
    using FiltrosTeclado::kIntro;
    using FiltrosTeclado::kRetroceso;
    int a = caracter;
    // What stays of the text once the key replaces the selection.
    const QString resto = QString(celda.texto).remove(celda.selStart, celda.selLength);

    if (a != kIntro && a != kRetroceso) {
        const int largo = LongitudFormato(resto, locale);
        if (celda.texto.startsWith(u'-')) {
            if (a == kMas) {
                QuitarPrimero(celda);
                a = 0;
            } else if (largo >= kLargoMaximo + 1) {
                a = 0;
            }
        } else if (a == kMenos) {
            PonerMenos(celda);
            a = 0;
        } else if (largo >= kLargoMaximo) {
            a = 0;
        }
    }

    if (a == u'.' || a == u',' || a == separador.unicode()) {
        const qsizetype donde = celda.texto.indexOf(separador);
        const bool seleccionado = donde >= celda.selStart && donde < celda.selStart + celda.selLength;
        if (donde >= 0 && !seleccionado) {
            celda.selStart = int(donde) + 1;
            celda.selLength = 0;
            return 0;
        }
        // No separator stays: this one is typed where the caret is (sending the caret to
        // the start would put the decimals in front of the whole part).
        return Globals::ValidarTeclaDecimal(separador.unicode(), resto, separador);
    }
    if (a == kMenos) {
        if (!celda.texto.contains(u'-'))
            PonerMenos(celda);
        return 0;
    }
    if (a == kMas) {
        if (celda.texto.contains(u'-'))
            QuitarPrimero(celda);
        return 0;
    }
    return Globals::ValidarTeclaDecimal(a, celda.texto, separador);
}

QString DescripcionAGuardar(const QString &texto)
{
    return ValoresSQL::Citado(texto);
}

bool SignoPermitido(qint64 centimos, const QString &producto, const QString &clase)
{
    if (centimos > 0)
        return true;
    return clase == u"NACIONALES" && producto != QStringLiteral("Nóminas") && producto != u"Transferencias";
}

QString MensajeNegativo()
{
    return QStringLiteral("Los cambios no se realizarán porque el importe no puede ser negativo.");
}

QString MensajeGrupoRoto(const QString &producto, const QString &clase)
{
    if ((clase == u"NACIONALES" && producto == QStringLiteral("Pagarés")) || producto == u"Cheques")
        return QStringLiteral("Los cambios no se realizarán porque se generarían grupos\r"
                              "con importe inferior o igual a 0 €.");
    return MensajeNegativo();
}

QString TextoBusquedaImporte(const QString &texto, const QLocale &locale)
{
    const std::optional<NumeroLocale::Decimal> d = NumeroLocale::Leer(texto, locale);
    qint64 centimos = 0;
    if (!d || !NumeroLocale::ACentimos(*d, centimos))
        return QStringLiteral("0");
    return Importe::ATexto(centimos, locale);
}

} // namespace ReglasRejilla
