/*
 * Builds remittance test data and writes it into the database through gConexion(). Aleatorias
 * draws every value from one Mersenne Twister seeded by the caller, so the same seed and arguments
 * give the same remittances. Each helper takes draws from the shared Azar in a fixed order, and
 * changing that order changes every value drawn after it. DentroDelFicheroBanco rewrites a
 * generated remittance in place. InsertarRemesa stores it in one transaction and writes the new
 * row ids back into the structs.
 */
#include "support/GeneradorRemesas.h"

#include "core/Validaciones.h"
#include "core/cConexion.h"

#include <QDate>
#include <QHash>
#include <QMap>
#include <QVariant>

#include <random>

namespace Generador {
namespace {

// Empty texts are bound as SQL NULL, not as empty strings.
QVariant NuloSiVacio(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

class Azar {
public:
    explicit Azar(quint32 semilla) : mMotor(semilla) {}
    int Entre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(mMotor); }
    qint64 Entre64(qint64 a, qint64 b) { return std::uniform_int_distribution<qint64>(a, b)(mMotor); }
    // A draw from 1 to 100 compared with the chance in percent, so 0 is never true and 100 always
    // is.
    bool Moneda(int porCiento) { return Entre(1, 100) <= porCiento; }
    QString Digitos(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + Entre(0, 9));
        return s;
    }
    QString Letras(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'A' + Entre(0, 25));
        return s;
    }
    // Words of the given alphabet separated by single blanks, at most max characters,
    // without blanks at either end; empty with the given chance.
    QString Texto(int max, int vacioPorCiento = 20, const QString &alfabeto = kAlfabeto, bool blancos = true)
    {
        // With max <= 0 nothing is drawn; otherwise the empty chance is always drawn first.
        if (max <= 0 || Moneda(vacioPorCiento))
            return {};
        const int largo = Entre(1, max);
        QString s;
        while (s.size() < largo) {
            // A blank goes in only after a non-blank and while at least one more character must
            // follow, so the text neither starts nor ends with one and has no two in a row.
            if (blancos && !s.isEmpty() && s.size() < largo - 1 && Moneda(15) && s.back() != u' ')
                s += u' ';
            else
                s += alfabeto[Entre(0, int(alfabeto.size()) - 1)];
        }
        return s;
    }
    QString Elegir(const QStringList &l) { return l[Entre(0, int(l.size()) - 1)]; }

    static inline const QString kAlfabeto = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÑÁÉÍÓÚÜÇ0123456789.,-/");

private:
    std::mt19937 mMotor;
};

// Eight digits, then the table letter at their value modulo 23; for example 12345678 % 23 = 14
// picks index 14.
QString NifValido(Azar &a)
{
    const QString numero = a.Digitos(8);
    return numero + QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE")[numero.toInt() % 23];
}

// Nacional picks the types whose accounts and countries are drawn as Spanish; ConCuenta picks the
// only types whose orders get an account.
bool Nacional(const QString &tipo) { return tipo == "1" || tipo == "4" || tipo == "5" || tipo == "8"; }
bool Cheque(const QString &tipo) { return tipo == "5" || tipo == "6" || tipo == "7" || tipo == "8"; }
bool ConCuenta(const QString &tipo) { return tipo == "1" || tipo == "2" || tipo == "3" || tipo == "4"; }

Beneficiario BeneficiarioAleatorio(Azar &a, const QString &tipo, bool entidad0999)
{
    Beneficiario b;
    // The other 40% are "X" plus 1 to 11 characters; a zero empty chance keeps the key non-empty.
    b.cif = a.Moneda(60) ? NifValido(a) : QStringLiteral("X") + a.Texto(11, 0, QStringLiteral("ABC0123456789"), false);
    const bool cheque = tipo == "5" || tipo == "8";
    b.nombre = a.Texto(cheque ? 35 : 36, 5);
    b.plaza = a.Texto(72, 20);
    b.codPostal = a.Moneda(70) ? a.Digitos(5) : QString();
    b.provincia = a.Texto(36, 30);
    b.localidad = a.Texto(31, 30);
    b.telefono = a.Moneda(50) ? a.Digitos(a.Entre(6, 10)) : QString();
    b.email = a.Texto(Nacional(tipo) && entidad0999 ? 62 : 72, 40, QStringLiteral("abcdefghij.-_@0123456789"), false);
    b.identificacion = a.Texto(18, 50);
    b.pais = Nacional(tipo) ? QStringLiteral("ES") : a.Elegir({"FR", "DE", "IT", "QQ", ""});
    b.tipoPersona = a.Elegir({"F", "J", "O"});
    return b;
}

Cuenta CuentaAleatoria(Azar &a, const QString &tipo)
{
    Cuenta c;
    if (Nacional(tipo)) {
        // Either 20 digits or "ES" plus 22; DentroDelFicheroBanco later keeps only the last 20 of
        // either.
        c.cuenta = a.Moneda(50) ? a.Digitos(20) : QStringLiteral("ES") + a.Digitos(22);
        c.abonoDirecto = a.Elegir({"1", "2", " ", ""});
        c.pais = QStringLiteral("ES");
    } else {
        c.pais = a.Elegir({"FR", "DE", "IT", "GB"});
        c.cuenta = c.pais + a.Digitos(2) + a.Texto(30, 0, QStringLiteral("0123456789ABCDEF"), false);
    }
    // 80% get six letters plus 1 to 2 or 1 to 5 characters, so 7 to 8 or 7 to 11 characters in
    // all.
    c.swift = a.Moneda(80) ? a.Letras(6) + a.Texto(a.Moneda(50) ? 2 : 5, 0, QStringLiteral("ABC123"), false) : QString();
    return c;
}

// Makes some orders of a cheque or promissory-note group negative while its active total
// stays above zero. The groups are walked in the order of their keys: a hash walks them in
// another order in each process, which would draw other amounts for the same seed.
void AlgunasNegativas(Azar &a, Remesa &r)
{
    // Type 8 adds the due date to the key, so each due date of a beneficiary is its own group;
    // only active orders (estado 1) are grouped.
    QMap<QString, QList<int>> grupos;
    for (int i = 0; i < r.ordenes.size(); ++i) {
        const Orden &o = r.ordenes[i];
        if (o.estado == 1)
            grupos[o.beneficiario.cif + u'|' + (r.tipo == "8" ? o.fechaVto : QString())] << i;
    }
    for (const QList<int> &g : grupos) {
        // The chance is drawn only for groups of two or more.
        if (g.size() < 2 || !a.Moneda(60))
            continue;
        qint64 resto = 0;
        for (int k = 1; k < g.size(); ++k)
            resto += r.ordenes[g[k]].centimos;
        // The first order's amount becomes minus a value from 1 to resto - 1, so the group total
        // stays at least 1. For example, with the others at 300 and 200, resto is 500, and the
        // first becomes -1 to -499, leaving 1 to 499. A resto under 2 leaves the group unchanged.
        if (resto >= 2)
            r.ordenes[g[0]].centimos = -a.Entre64(1, resto - 1);
    }
}

// A text the file splits at `corte` comes back joined without the blanks around the cut.
QString SinBlancoEnCorte(QString s, int corte)
{
    // Only the characters at corte - 1 and corte are checked; for corte 36 those are indexes 35
    // and 36. s is taken by value.
    for (int i : {corte - 1, corte})
        if (i >= 0 && i < s.size() && s[i] == u' ')
            s[i] = u'X';
    return s;
}

// The two IBAN check digits of a country and account text (ISO 13616).
QString DigitosIban(const QString &pais, const QString &resto)
{
    QString numero;
    // The country and "00" go after the account text, and each letter becomes a number from A = 10
    // to Z = 35, so only digits and capital letters give a proper result.
    for (const QChar c : resto + pais + QStringLiteral("00"))
        numero += c.isDigit() ? QString(c) : QString::number(c.unicode() - u'A' + 10);
    int r = 0;
    // The remainder is taken digit by digit, so the long number never has to fit an integer.
    for (const QChar c : numero)
        r = (r * 10 + (c.unicode() - u'0')) % 97;
    // 98 minus the remainder, padded to two digits: a remainder of 96 gives "02".
    return QStringLiteral("%1").arg(98 - r, 2, 10, QChar(u'0'));
}

} // namespace

Ordenante Acme()
{
    Ordenante o;
    o.idOrdenante = QStringLiteral("B12345678");
    o.nombre = QStringLiteral("ACME SA");
    o.plaza = QStringLiteral("CALLE MAYOR");
    o.numero = QStringLiteral("12");
    o.localidad = QStringLiteral("MADRID");
    o.sufijo = QStringLiteral("000");
    o.cuenta = QStringLiteral("09990001121234567890");
    return o;
}

// UltimoId is read after the account insert, which is why the result is the account's id.
// Importada is always 0.
qint64 InsertarOrdenante(const Ordenante &o)
{
    cConexion &cn = gConexion();
    cn.Execute(QStringLiteral("INSERT INTO Ordenantes (IdOrdenante, TipoPersona, Nombre, Plaza, Numero, Localidad,"
                              " NombreRepresentante, DomicilioRepresentante, Importada, Sufijo)"
                              " VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
               false,
               {o.idOrdenante, o.tipoPersona, NuloSiVacio(o.nombre), NuloSiVacio(o.plaza), NuloSiVacio(o.numero),
                NuloSiVacio(o.localidad), NuloSiVacio(o.nombreRepresentante), NuloSiVacio(o.domicilioRepresentante),
                NuloSiVacio(o.sufijo)});
    cn.Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes (IdOrdenante, Cuenta, AliasCuenta, DescCuenta)"
                              " VALUES (?, ?, NULL, NULL)"),
               false, {o.idOrdenante, o.cuenta});
    return cn.UltimoId();
}

void InsertarPais(const QString &codigo, const QString &descripcion, bool ue)
{
    // ue is stored as -1 or 0; PaisDGA is left NULL.
    gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES (?, ?, NULL, ?)"),
                        false, {codigo, descripcion, ue ? -1 : 0});
}

void InsertarRemesa(Remesa &r)
{
    cConexion &cn = gConexion();
    // Every row of the remittance is written under one Transaccion and confirmed only after the
    // last order.
    Transaccion t(cn);
    cn.Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto, Referencia12, Referencia16)"
                              " VALUES (?, ?, ?, ?, ?)"),
               false,
               {r.descripcion, NuloSiVacio(r.fEmision), r.tipo, NuloSiVacio(r.referencia12),
                NuloSiVacio(r.referencia16)});
    r.idRemesa = cn.UltimoId();
    QHash<QString, qint64> beneficiarios;
    for (Orden &o : r.ordenes) {
        const Beneficiario &b = o.beneficiario;
        // value() gives 0 for an unseen key, which starts an insert. Later orders with the same
        // cif reuse that first row even if their other beneficiary fields differ.
        qint64 idBen = beneficiarios.value(b.cif);
        if (idBen == 0) {
            cn.Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, Plaza, CodPostal, Provincia,"
                                      " Localidad, Telefono, Email, Identificacion, Pais, TipoPersona)"
                                      " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       false,
                       {b.cif, NuloSiVacio(b.nombre), NuloSiVacio(b.plaza), NuloSiVacio(b.codPostal),
                        NuloSiVacio(b.provincia), NuloSiVacio(b.localidad), NuloSiVacio(b.telefono),
                        NuloSiVacio(b.email), NuloSiVacio(b.identificacion), NuloSiVacio(b.pais),
                        NuloSiVacio(b.tipoPersona)});
            idBen = cn.UltimoId();
            beneficiarios.insert(b.cif, idBen);
        }
        // IdCuenta stays NULL without an account. Each order with one inserts its own
        // Cuentas_Beneficiario row, even when two orders carry the same account.
        QVariant idCuenta;
        if (o.cuenta) {
            cn.Execute(QStringLiteral("INSERT INTO Cuentas_Beneficiario (IdBeneficiario, Cuenta, Swift, AbonoDirecto, Pais)"
                                      " VALUES (?, ?, ?, ?, ?)"),
                       false,
                       {idBen, o.cuenta->cuenta, NuloSiVacio(o.cuenta->swift), NuloSiVacio(o.cuenta->abonoDirecto),
                        NuloSiVacio(o.cuenta->pais)});
            idCuenta = cn.UltimoId();
        }
        cn.Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, IdCuenta, FechaTalon, FechaVto, Importe,"
                                  " Referencia12, Referencia16, Gastos, IndicadorEstado, CodigoEstadistico,"
                                  " PaisMercancia, ConceptoPagoExterior, Observaciones, Estado)"
                                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   false,
                   {r.idRemesa, idBen, idCuenta, NuloSiVacio(o.fechaTalon), NuloSiVacio(o.fechaVto), o.centimos,
                    NuloSiVacio(o.referencia12), NuloSiVacio(o.referencia16), NuloSiVacio(o.gastos),
                    NuloSiVacio(o.indicadorEstado), NuloSiVacio(o.codigoEstadistico), NuloSiVacio(o.paisMercancia),
                    NuloSiVacio(o.conceptoPagoExterior), NuloSiVacio(o.observaciones), o.estado});
        o.idOrden = cn.UltimoId();
    }
    t.Confirmar();
}

Remesa InsertarConUnaOrden(const QString &descripcion, const QString &tipo, qint64 centimos, const QString &nombre)
{
    Remesa r;
    r.descripcion = descripcion;
    r.tipo = tipo;
    Orden o;
    o.centimos = centimos;
    o.fechaTalon = QStringLiteral("2001-12-20");
    o.beneficiario.cif = QStringLiteral("B1");
    o.beneficiario.nombre = nombre;
    r.ordenes = {o};
    InsertarRemesa(r);
    return r;
}

QList<Remesa> Aleatorias(quint32 semilla, int n, const QStringList &tipos, bool entidad0999)
{
    // Per remittance, the draws run in this order: type, references, 1 to 4 beneficiaries, then 0
    // to 12 orders, each picking one of them. Several orders can share a beneficiary, and a
    // remittance may have no orders.
    Azar a(semilla);
    QList<Remesa> remesas;
    for (int i = 0; i < n; ++i) {
        Remesa r;
        r.tipo = a.Elegir(tipos);
        r.descripcion = QStringLiteral("Remesa %1-%2").arg(semilla).arg(i + 1);
        r.referencia12 = a.Texto(12, 50);
        r.referencia16 = a.Texto(16, 50);
        QList<Beneficiario> beneficiarios;
        const int nb = a.Entre(1, 4);
        for (int k = 0; k < nb; ++k)
            beneficiarios << BeneficiarioAleatorio(a, r.tipo, entidad0999);
        const int no = a.Entre(0, 12);
        for (int k = 0; k < no; ++k) {
            Orden o;
            o.beneficiario = beneficiarios[a.Entre(0, nb - 1)];
            // Up to 9,999,999.99: the totals of up to 80 remittances still fit their 12 digits.
            o.centimos = a.Moneda(10) ? a.Entre64(1, 999999999) : a.Entre64(1, 1000000);
            o.estado = a.Moneda(80) ? 1 : a.Elegir({"2", "3"}).toInt();
            if (ConCuenta(r.tipo))
                o.cuenta = CuentaAleatoria(a, r.tipo);
            // Cheque dates run from 2008-07-01 to 60 days later. Type 8 due dates fall on that day
            // or 30, 60 or 90 days after it.
            if (r.tipo == "5" || r.tipo == "8")
                o.fechaTalon = QDate(2008, 7, 1).addDays(a.Entre(0, 60)).toString(Qt::ISODate);
            if (r.tipo == "8")
                o.fechaVto = QDate(2008, 7, 1).addDays(a.Entre(0, 3) * 30).toString(Qt::ISODate);
            o.referencia12 = a.Texto(12, 40);
            o.referencia16 = a.Texto(16, 40);
            o.gastos = r.tipo == "4" ? QStringLiteral("1")
                     : (r.tipo == "5" || r.tipo == "8") ? QString() : a.Elegir({"1", "2", "3", ""});
            o.observaciones = a.Texto(72, 40);
            if (r.tipo == "3" || r.tipo == "7") {
                o.indicadorEstado = a.Elegir({"01", "02"});
                o.codigoEstadistico = a.Digitos(6);
                o.paisMercancia = a.Elegir({"FR", "DE", "US"});
                o.conceptoPagoExterior = a.Texto(70, 10);
            }
            r.ordenes << o;
        }
        // Negatives come only after every order is drawn, since each group's total needs all of
        // them.
        if (r.tipo == "5" || r.tipo == "8")
            AlgunasNegativas(a, r);
        remesas << r;
    }
    return remesas;
}

// Inactive orders are left out; negative amounts lower the sum.
qint64 SumaActivas(const Remesa &r)
{
    qint64 s = 0;
    for (const Orden &o : r.ordenes)
        if (o.estado == 1)
            s += o.centimos;
    return s;
}

int ActivasDe(const Remesa &r)
{
    int n = 0;
    for (const Orden &o : r.ordenes)
        n += o.estado == 1 ? 1 : 0;
    return n;
}

void DentroDelFicheroBanco(Remesa &r)
{
    const QString &t = r.tipo;
    const bool nacional = Nacional(t);
    for (Orden &o : r.ordenes) {
        Beneficiario &b = o.beneficiario;
        if (b.nombre.isEmpty())
            b.nombre = QStringLiteral("SIN NOMBRE");
        b.plaza = SinBlancoEnCorte(b.plaza, 36);
        // Types 5 to 8 get a street and town, and types 5 and 8 also a postal code and province.
        // Each is filled with a fixed value only when empty.
        if (Cheque(t) && b.plaza.isEmpty())
            b.plaza = QStringLiteral("CALLE MAYOR 1");
        if (Cheque(t) && b.localidad.isEmpty())
            b.localidad = QStringLiteral("MADRID");
        if ((t == "5" || t == "8") && b.codPostal.isEmpty())
            b.codPostal = QStringLiteral("28001");
        if ((t == "5" || t == "8") && b.provincia.isEmpty())
            b.provincia = QStringLiteral("MADRID");
        // A checked e-mail, of the length the file's records hold.
        b.email = b.email.isEmpty() ? QString() : QStringLiteral("correo%1@ejemplo.es").arg(b.cif.size());
        // Like the mail above, whose number is the cif length, the foreign country is chosen by
        // cif length modulo 3 (9 gives FR). Orders sharing a beneficiary key thus get identical
        // values.
        if (nacional) {
            b.pais.clear(); // national payments carry no country
        } else {
            b.provincia.clear();
            b.telefono.clear();
            b.identificacion.clear();
            const QStringList paises{"FR", "DE", "IT"};
            b.pais = paises[b.cif.size() % 3];
        }

        if (o.cuenta) {
            Cuenta &c = *o.cuenta;
            if (nacional) {
                // right(20) drops "ES" and its two digits from the 24-character form. Digits 9 and
                // 10 are then replaced with what strCalcularDC gives for the first 8 and last 10.
                const QString d = c.cuenta.right(20);
                const QString veinte = d.left(8) + Globals::strCalcularDC(d.left(8), d.right(10)) + d.right(10);
                c.cuenta = Globals::strIBAN(veinte, -1) + veinte;
                c.swift.clear();
                const bool direccion = !b.plaza.isEmpty() && !b.codPostal.isEmpty() && !b.provincia.isEmpty() &&
                                       !b.localidad.isEmpty();
                // "2" survives only with street, postal code, province and town all set; any other
                // value becomes "1".
                c.abonoDirecto = c.abonoDirecto == "2" && direccion ? QStringLiteral("2") : QStringLiteral("1");
            } else {
                // mid(4) drops the country and the two drawn digits, which DigitosIban recomputes.
                const QString resto = c.cuenta.mid(4);
                c.cuenta = c.pais + DigitosIban(c.pais, resto) + resto;
                // A BIC of the account's country; other countries than the EU's need one.
                c.swift = c.pais == "GB" || !c.swift.isEmpty() ? QStringLiteral("BANK") + c.pais + QStringLiteral("PP")
                                                               : QString();
                c.abonoDirecto = QStringLiteral("1");
            }
        }

        // Types 1, 5 and 8 keep their amounts. Type 4 folds into 1 to 299999, types 2 and 6 into 1
        // to 1250000, and types 3 and 7 into 1250001 to 6250000. For example, type 4 turns 1000000
        // into 1000000 % 299999 + 1 = 100004.
        if (t == "4")
            o.centimos = 1 + o.centimos % 299999;
        else if (t == "2" || t == "6")
            o.centimos = 1 + o.centimos % 1250000;
        else if (t == "3" || t == "7")
            o.centimos = 1250001 + o.centimos % 5000000;
        // Type 1 keeps "1" or "2", and anything else becomes "1". Types 2, 3, 6 and 7 only fill an
        // empty value.
        if (t == "1" && o.gastos != "1" && o.gastos != "2")
            o.gastos = QStringLiteral("1");
        if ((t == "2" || t == "3" || t == "6" || t == "7") && o.gastos.isEmpty())
            o.gastos = QStringLiteral("3");
        if (t == "5" || t == "8")
            o.gastos = QStringLiteral("1"); // the file always carries "1" there
        o.observaciones = SinBlancoEnCorte(o.observaciones, 36);
        // The concept is padded with C to at least 27 characters before the blanks at 34 and 35
        // are replaced.
        if (t == "3" || t == "7")
            o.conceptoPagoExterior =
                SinBlancoEnCorte(o.conceptoPagoExterior.leftJustified(27, u'C'), 35);
        if (!nacional) {
            o.referencia12.clear(); // foreign records carry no references
            o.referencia16.clear();
        }
    }
}


} // namespace Generador
