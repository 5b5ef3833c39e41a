/*
 * Walks a bank file line by line to fill the payment viewer without storing anything. The 001
 * record of a "0362" line loads the ordering party, 04 records start an operation group, 06 detail
 * records fill the engine's beneficiary, order and remittance buffers, and 08 or 09 records close
 * the group. MostrarPago shows a payment as a node and a grid row and then empties the buffers. It
 * runs whenever a record shows that the payment has ended: a new 001 or 04, an 08 or 09, or a
 * detail record already seen or of another family. mDatosOrden holds one bit per data number read
 * for the payment in hand, and mRemesaTipo and mNodoTipo keep the node numbering per product type
 * across the file.
 */
#include "bankimport/PreviaFichero.h"

#include "core/Controles.h"
#include "core/LectorLineas.h"
#include "core/Validaciones.h"
#include "export/CExportImport.h"
#include "platform/vaSpread.h"
#include "remittances/FechasRemesas.h"
#include "remittances/FrmDetalleHistorico.h"

#include <QTreeWidget>

using LectorLineasTexto::Corte;
using LectorLineasTexto::CampoRecortado;

namespace {

// The prefixes of the nodes, by product type "1" to "8".
const char *const kPrefijos[] = {"RTN", "RTT", "RTE", "RNN", "RCN", "RCT", "RCE", "RP"};

// The payment records the preview reads, and the records already read that end the
// payment in hand before them.
struct Registro {
    // dato is the detail record's data number. terminan lists the data numbers whose bit, if
    // already set in mDatosOrden, means this record starts a new payment: for example, a 010 after
    // any 010, cross-border or special record.
    int dato;
    std::initializer_list<int> terminan;
};
const Registro kRegistros[] = {
    {10, {10, 33, 34, 35, 43, 44, 45}}, {11, {11, 33, 34, 35, 43, 44, 45}}, {33, {10, 11, 33, 43, 44, 45}},
    {34, {10, 11, 34, 43, 44, 45}},     {35, {10, 11, 35, 43, 44, 45}},     {43, {10, 11, 33, 34, 35, 43}},
    {44, {10, 11, 33, 34, 35, 44}},     {45, {10, 11, 33, 34, 35, 45}},
};

// Every data number passed here comes from kRegistros (at most 45), so the shift stays inside the
// 64 bits of mDatosOrden.
quint64 Bit(int dato) { return quint64(1) << dato; }

// The data number at 29-31 when those are three digits; -1 otherwise.
int Dato(const QByteArray &linea)
{
    // A cut shorter than three bytes means the line ends before position 31, and the record counts
    // as having no data number.
    const QByteArray d = Corte(linea, 29, 3);
    if (d.size() != 3)
        return -1;
    int n = 0;
    for (const char c : d) {
        if (c < '0' || c > '9')
            return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The amount at 32-43 in cents: digits only once trimmed of blanks, else 0.
qint64 Centimos(const QByteArray &linea)
{
    const QByteArray campo = Corte(linea, 32, 12).trimmed();
    if (campo.isEmpty())
        return 0;
    for (const char c : campo)
        if (c < '0' || c > '9')
            return 0;
    return campo.toLongLong();
}

// The date "ddmmyy" at 38-43 of a 001 record; null when the line is shorter or the date
// is no date (00-29 are 20xx, 30-99 19xx).
QDate Fecha(const QByteArray &linea)
{
    if (linea.size() < 43)
        return {};
    const QByteArray campo = Corte(linea, 38, 6);
    for (const char c : campo)
        if (c < '0' || c > '9')
            return {};
    if (!Globals::blnValidarFechaDDMMAA(QString::fromLatin1(campo)))
        return {};
    const int aa = campo.mid(4, 2).toInt();
    return QDate(aa < 30 ? 2000 + aa : 1900 + aa, campo.mid(2, 2).toInt(), campo.left(2).toInt());
}

QString Texto(const QByteArray &linea, int pos, int largo) { return CampoRecortado(linea, pos, largo); }

} // namespace

PreviaFichero::PreviaFichero(CExportImport &motor, QWidget *frm) : m(motor), mFrm(frm) {}

void PreviaFichero::LeerImportacionPreview(LectorLineas &fichero)
{
    QByteArray linea;
    while (fichero.Siguiente(linea))
        Linea(linea);
    // The last payment of a file without totals is shown all the same.
    MostrarPago();
}

void PreviaFichero::Linea(const QByteArray &linea)
{
    const QByteArray codigo = linea.left(2);
    if (linea.startsWith("0362") && Dato(linea) == 1) {
        // The previous payment is shown first, because MostrarPago empties the ordering party and
        // remittance buffers that this line then fills.
        MostrarPago();
        TipoOrdenante &o = m.Ordenante();
        o.strIdOrdenante = Texto(linea, 5, 9);
        o.strEntidad = Texto(linea, 44, 4);
        o.strOficina = Texto(linea, 48, 4);
        o.strDC = Texto(linea, 52, 2);
        o.strCuenta = Texto(linea, 54, 10);
        m.Remesa().datFEmision = Fecha(linea);
        mDatosOrden = 0;
    } else if (codigo == "04") {
        MostrarPago();
        // strReferencia12 is read only when the line reaches past position 31; Detalle compares it
        // with "CHEQUES" to tell cheque products from transfers.
        if (linea.size() > 31)
            m.Remesa().strReferencia12 = Texto(linea, 32, 12);
        mDatosOrden = 0;
    } else if (codigo == "06") {
        Detalle(Dato(linea), linea);
    } else if (codigo == "08" || codigo == "09") {
        MostrarPago();
        // The next payment of any type gets a new node.
        mRemesaTipo.fill(false);
        mDatosOrden = 0;
    }
}

void PreviaFichero::Detalle(int dato, const QByteArray &linea)
{
    // Each data number has at most one row, so this finds its row or none; data numbers outside
    // kRegistros are ignored and leave no bit set.
    const Registro *r = nullptr;
    for (const Registro &c : kRegistros)
        if (c.dato == dato)
            r = &c;
    if (!r)
        return;
    // Example: with 010 and 011 read (bits 10 and 11), a 033 finds 10 in its list, so the national
    // payment is shown and the cross-border one starts on empty buffers.
    for (const int d : r->terminan) {
        if (mDatosOrden & Bit(d)) {
            MostrarPago();
            mDatosOrden = 0;
            break;
        }
    }

    TipoBenef &b = m.Benef();
    QString &tipo = m.Remesa().strTipoProducto;
    const QByteArray operacion = Corte(linea, 3, 2);
    const bool cheques = m.Remesa().strReferencia12 == QLatin1String("CHEQUES");
    // siVacia true keeps a key already taken from an earlier record of this payment; false
    // overwrites it with this record's key at 17-28.
    const auto clave = [&](bool siVacia) {
        if (!siVacia || b.strClaveBen.isEmpty())
            b.strClaveBen = Texto(linea, 17, 12);
    };
    switch (dato) {
    case 10: {
        clave(false);
        qint64 importe = Centimos(linea);
        // The operation code at 3-4 sets the type: "56" gives "4" with a "1" at 65 and "1"
        // otherwise, "57" gives "5", "58" gives "8"; any other code leaves the type as it was.
        if (operacion == "56")
            tipo = Corte(linea, 65, 1) == "1" ? QStringLiteral("4") : QStringLiteral("1");
        else if (operacion == "57")
            tipo = QStringLiteral("5");
        else if (operacion == "58")
            tipo = QStringLiteral("8");
        const QByteArray signo = Corte(linea, 66, 1);
        // Only types 5 and 8 read a sign at 66; a "1" or "-" there turns 12345 cents into -12345.
        if ((tipo == u"5" || tipo == u"8") && (signo == "1" || signo == "-"))
            importe = -importe;
        m.Orden().curImporte = importe;
        break;
    }
    case 11: {
        clave(true);
        // Relies on the type set by this payment's 010: types 5 and 8 take a 35-character name,
        // the others 36.
        const bool corto = tipo == u"5" || tipo == u"8";
        b.strNombreBen = Texto(linea, 32, corto ? 35 : 36);
        break;
    }
    case 33:
        clave(false);
        // A remittance whose 04 record is referenced "CHEQUES" turns operation 60 into type "6"
        // instead of "2"; operation 61 below gives "7" instead of "3" in the same way.
        if (operacion == "60")
            tipo = cheques ? QStringLiteral("6") : QStringLiteral("2");
        break;
    case 43:
        clave(false);
        if (operacion == "61")
            tipo = cheques ? QStringLiteral("7") : QStringLiteral("3");
        break;
    case 34:
    case 44:
        clave(true);
        m.Orden().curImporte = Centimos(linea);
        break;
    case 35:
    case 45:
        clave(true);
        b.strNombreBen = Texto(linea, 32, 36);
        break;
    default:
        break;
    }
    // Set after the fields are read, so the next detail record can check through kRegistros
    // whether this payment has ended.
    mDatosOrden |= Bit(dato);
}

void PreviaFichero::MostrarPago()
{
    // Filled before the buffers are emptied below, so the date read by the 001 record is still in
    // the remittance buffer; the labels are thus set at the first flush after each 001.
    if (m.TypeOrdenanteRelleno())
        Rellena_ordenante_preview();
    // Any value of the beneficiary counts here, a key or not.
    const QString tipo = m.Remesa().strTipoProducto;
    // A row needs some order or beneficiary value and a product type; a payment with no type gets
    // no row, but its buffers are emptied all the same.
    if ((m.TypeOrdenRelleno() || m.TypeBenefRelleno(true)) && !tipo.isEmpty())
        add_Orden_spr(add_Remesa_trw(tipo));
    m.VaciaTypeRemesa();
    m.VaciaTypeOrdenante();
    m.VaciaTypeBenef();
    m.VaciaTypeOrden();
}

QString PreviaFichero::add_Remesa_trw(const QString &strTipoRem)
{
    // Maps "1" to index 0 and "8" to index 7; a string that is not exactly one character gives -1
    // and an empty key.
    const int i = strTipoRem.size() == 1 ? strTipoRem.at(0).unicode() - u'1' : -1;
    if (i < 0 || i >= 8)
        return {};
    const QString prefijo = QString::fromLatin1(kPrefijos[i]);
    // Example: the first type "2" payment makes "RTT1" and later ones in the same group reuse it;
    // once an 08 or 09 clears mRemesaTipo, the next type "2" payment makes "RTT2".
    if (mRemesaTipo[i])
        return prefijo + QString::number(mNodoTipo[i]);
    const QString clave = prefijo + QString::number(++mNodoTipo[i]);
    auto *arbol = Controles(mFrm).Como<QTreeWidget>(QStringLiteral("trwRemesas"));
    auto *nodo = new QTreeWidgetItem(arbol, {clave});
    nodo->setData(0, Qt::UserRole, clave);
    if (auto *visor = qobject_cast<FrmDetalleHistorico *>(mFrm); visor && !visor->imlImagenes.isEmpty())
        nodo->setIcon(0, visor->imlImagenes.first());
    mRemesaTipo[i] = true;
    return clave;
}

void PreviaFichero::Rellena_ordenante_preview()
{
    const TipoOrdenante &o = m.Ordenante();
    const Controles c(mFrm);
    c.FijarTexto(QStringLiteral("LblOrdenante"), QString(o.strIdOrdenante).remove(u'-'));
    const QChar punto(0x00B7);
    c.FijarTexto(QStringLiteral("LblcccOrdenante"),
                 o.strEntidad + punto + o.strOficina + punto + o.strDC + punto + o.strCuenta);
    c.FijarTexto(QStringLiteral("LblFechaGeneracion"), FechasRemesas::Mostrar(m.Remesa().datFEmision));
}

void PreviaFichero::add_Orden_spr(const QString &strRemesaAct)
{
    auto *rejilla = Controles(mFrm).Como<vaSpread>(QStringLiteral("sprOrdenes"));
    const int fila = rejilla->AgregarFila();
    // Columns 1 to 4 hold the beneficiary key, the name, the amount, and the node key tying the
    // row to its tree node (empty when the type is outside "1" to "8").
    rejilla->SetText(1, fila, m.Benef().strClaveBen);
    rejilla->SetText(2, fila, m.Benef().strNombreBen);
    // Cents, shown in the user's separators with two decimals.
    rejilla->SetNumero(3, fila, m.Orden().curImporte);
    rejilla->SetText(4, fila, strRemesaAct);
}
