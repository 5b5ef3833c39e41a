/*
 * Reads, writes and checks a template's options file. LeerOpciones splits each of the first 25
 * lines with getValor and keeps the values by position. It then refuses, through
 * DecimalesRechazados, a blank separator whose decimal count DecimalesImplicitos cannot read.
 * Contenido writes the lines back through Linea, and a value holding no "=" reads back unchanged.
 * IndiceClave and getCampo serve the dialog, which finds options by key, while ComprobarDecimales
 * is a later check made once the widest amount field is known.
 */
#include "seqimport/OpcionesPlantilla.h"

#include "core/ErrorApp.h"
#include "core/LectorLineas.h"
#include "core/NumeroLocale.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"
#include "seqimport/FicheroPlantilla.h"

namespace OpcionesPlantilla {

const QStringList &Claves()
{
    // The order is the file order and must match the Opcion enum, since values are read by
    // position and Claves().at(i) names option i.
    static const QStringList claves = {
        QStringLiteral("Separador Decimal"),
        QStringLiteral("Numero de decimales"),
        QStringLiteral("Gastos Beneficiario"),
        QStringLiteral("Gastos Compartidos"),
        QStringLiteral("Gastos Ordenante"),
        QStringLiteral("Nacional Abono Directo No"),
        QStringLiteral("Nacional Abono Directo Si"),
        QStringLiteral("Nacional Concepto Orden Nomina"),
        QStringLiteral("Nacional Concepto Orden Otros"),
        QStringLiteral("Nacional Tipo Cheque"),
        QStringLiteral("Nacional Tipo Nomina"),
        QStringLiteral("Nacional Tipo Pagare"),
        QStringLiteral("Nacional Tipo Transferencia"),
        QStringLiteral("Nacional Signo Negativo"),
        QStringLiteral("Nacional Signo Positivo"),
        QStringLiteral("Transfronterizo Tipo Transferencia"),
        QStringLiteral("Transfronterizo Tipo Cheque"),
        QStringLiteral("Transfronterizo Concepto Orden Transferencia"),
        QStringLiteral("Transfronterizo Concepto Orden Cheque"),
        QStringLiteral("Especial Tipo Transferencia"),
        QStringLiteral("Especial Tipo Cheque"),
        QStringLiteral("Especial Concepto Orden Transferencia"),
        QStringLiteral("Especial Concepto Orden Cheque"),
        QStringLiteral("Especial Indicador Mercancia"),
        QStringLiteral("Especial Indicador No Mercancia"),
    };
    return claves;
}

int IndiceClave(const QString &clave)
{
    // The keys hold no accented letter, so their capitals are the dialog's key texts.
    const QString mayusculas = clave.toUpper();
    for (int i = 0; i < kNumOpciones; ++i)
        if (Claves().at(i).toUpper() == mayusculas)
            return i;
    return -1;
}

// Positions below are counted from 1 as the file's readers always did; 0 means none.
QString getCampo(const QString &strLineaOpciones)
{
    const QString &l = strLineaOpciones;
    if (l.trimmed().isEmpty())
        return {};
    // p and q are 1-based positions, 0 when no "=" is found. Example: "Separador Decimal = ," has
    // its "=" at 19, so s is 19 and left(17) gives "Separador Decimal" without the blank.
    const qsizetype p = l.indexOf(u'=') + 1;
    if (p == 0)
        return {};
    const qsizetype q = l.indexOf(u'=', p) + 1;
    const qsizetype s = q > 0 ? q : p;
    // One character before the splitting "=" is dropped; a line beginning with it has
    // no key at all.
    return s - 2 > 0 ? l.left(s - 2) : QString();
}

QString getValor(const QString &strLineaOpciones)
{
    const QString &l = strLineaOpciones;
    const qsizetype largo = l.size();
    const qsizetype p1 = l.indexOf(u'=') + 1;
    // p1 + 1 is the 0-based index two characters past the "=", which skips the blank of " = ". In
    // "Separador Decimal = ," (21 characters, p1 19) one character is left, so the value is ",".
    if (largo - (p1 + 1) <= 0)
        return {};
    // With a second "=" the value starts two characters after that one instead. In "K = a=b"
    // nothing is left and the value is empty.
    const qsizetype p2 = l.indexOf(u'=', p1) + 1;
    if (p2 == 0)
        return l.mid(p1 + 1);
    if (largo - (p2 + 1) <= 0)
        return {};
    return l.mid(p2 + 1);
}

QString Linea(int indice, const QString &valor) { return Claves().at(indice) + QStringLiteral(" = ") + valor; }

QByteArray Contenido(const Opciones &valores)
{
    QString texto;
    for (int i = 0; i < kNumOpciones; ++i)
        texto += Linea(i, valores[size_t(i)]) + QStringLiteral("\r\n");
    return CodePage::A1252(texto);
}

Opciones LeerOpciones(const QByteArray &datos, const QString &strFicheroOpciones)
{
    Opciones opciones;
    LectorLineasTexto::Recorrido lineas(datos);
    QByteArray linea;
    // A file with fewer lines leaves the remaining values empty. Keys are never compared here,
    // only positions.
    for (int i = 0; i < kNumOpciones && lineas.Siguiente(linea); ++i)
        opciones[size_t(i)] = getValor(CodePage::De1252(linea));
    if (const auto motivo = DecimalesRechazados(opciones, strFicheroOpciones))
        throw ErrorApp(13, *motivo, QStringLiteral("OpcionesPlantilla.LeerOpciones"));
    return opciones;
}

Opciones LeerOpciones(const FicheroPlantilla::Leido &leido, const QString &strFicheroOpciones)
{
    switch (leido.estado) {
    case FicheroPlantilla::Leido::Estado::Leido:
        return LeerOpciones(leido.datos, strFicheroOpciones);
    case FicheroPlantilla::Leido::Estado::NoExiste:
        return {};
    case FicheroPlantilla::Leido::Estado::NoRegular:
    case FicheroPlantilla::Leido::Estado::Fallido:
        break;
    }
    Dlg::MsgBox(QStringLiteral("Error de acceso a la ruta o el archivo"));
    return {};
}

std::optional<QString> DecimalesRechazados(const Opciones &opciones, const QString &strFicheroOpciones)
{
    const QString &decimales = opciones[NumeroDecimales];
    // Only a separator of exactly one blank uses implied decimals. With any other separator the
    // count is not used for amounts, so it is never refused.
    if (opciones[SeparadorDecimal] != u" " || DecimalesImplicitos(decimales))
        return std::nullopt;
    return QStringLiteral("El valor \"%1\" de las opciones %2 no es un número de decimales válido: \"%3\".")
        .arg(Claves().at(NumeroDecimales), strFicheroOpciones, decimales);
}

std::optional<int> DecimalesImplicitos(const QString &valor)
{
    const QString cifras = NumeroLocale::RecortarEspacios(valor);
    if (cifras.isEmpty())
        return std::nullopt;
    int n = 0;
    for (const QChar c : cifras) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Clamping at each digit keeps n from overflowing however long the text is: "0123" gives
        // 123 and "99999" gives 400.
        n = qMin(400, n * 10 + (c.unicode() - u'0'));
    }
    return n;
}

// Example: width 3 allows 5, because 999 with 5 decimals is 0,00999, which rounds to one cent.
// With 6 decimals it would be 0,000999 and round to 0.
int MaximoDecimales(int anchoImporte)
{
    // A count is never read beyond 400, so neither need the width be.
    return qMin(anchoImporte, 400) + 2;
}

void ComprobarDecimales(const Opciones &opciones, const QString &strFicheroOpciones, int anchoImporte)
{
    if (opciones[SeparadorDecimal] != u" " || anchoImporte <= 0)
        return;
    const QString &decimales = opciones[NumeroDecimales];
    const int maximo = MaximoDecimales(anchoImporte);
    // An unreadable count becomes 0 and passes this check; LeerOpciones and DecimalesRechazados
    // refuse it instead.
    if (DecimalesImplicitos(decimales).value_or(0) <= maximo)
        return;
    throw ErrorApp(13,
                   QStringLiteral("El valor \"%1\" de las opciones %2 deja a 0 cualquier importe de %3 posiciones "
                                  "(como máximo %4): \"%5\".")
                       .arg(Claves().at(NumeroDecimales), strFicheroOpciones, QString::number(anchoImporte),
                            QString::number(maximo), decimales),
                   QStringLiteral("OpcionesPlantilla.ComprobarDecimales"));
}

} // namespace OpcionesPlantilla
