#pragma once
// Small bank files for the reader's tests, record by record, and a fixture that imports
// them through the engine's run into the stand-in import window. The ordering party is
// ACME SA (B12345674) with the bank's own account 0999 0001 71 1230000001; its account
// type 123 is in the valid-accounts file and its office in the bank's offices.
#include "ComunImportacion.h"

#include "core/LectorLineas.h"
#include "platform/CodePage.h"
#include "platform/Eventos.h"

#include <QDir>
#include <QFile>
#include <QList>

// One 72-character record: record and operation code, the ordering party's NIF and
// suffix, the beneficiary key at 17 and the data number at 29, then fields at 1-based
// positions; blanks elsewhere.
class Registro {
public:
    Registro(const char *codigoOperacion, const char *dato, const char *clave = "")
        : mTexto(72, u' ')
    {
        En(1, QString::fromLatin1(codigoOperacion)).En(5, QStringLiteral("B12345674000")).En(29, QString::fromLatin1(dato));
        En(17, QString::fromUtf8(clave));
    }
    Registro &En(int pos, const QString &texto)
    {
        mTexto.replace(pos - 1, texto.size(), texto);
        mTexto.truncate(72);
        return *this;
    }
    operator QByteArray() const { return CodePage::A1252(mTexto); }

private:
    QString mTexto;
};

namespace Banco {

using Lineas = QList<QByteArray>;

// The four header records of ACME SA, process date 20/06/08.
inline Lineas Cabecera()
{
    return {Registro("0362", "001").En(32, QStringLiteral("200608200608099900017112300000011")),
            Registro("0362", "002").En(32, QStringLiteral("ACME SA")),
            Registro("0362", "003").En(32, QStringLiteral("MAYOR")).En(63, QStringLiteral("1")),
            Registro("0362", "004").En(32, QStringLiteral("SORIA"))};
}

// An operation header (04) of the operation code, with its two references.
inline QByteArray Operacion(const char *operacion, const QString &ref12 = QStringLiteral("REF12"),
                            const QString &ref16 = QStringLiteral("REF16"))
{
    return Registro(QByteArray("04").append(operacion).constData(), "").En(32, ref12).En(44, ref16);
}

// A national payment of operation 56 (transfer; concept "1" payroll): 010 with its
// account, 011 name, 012 address, 014 postal code and town.
inline Lineas Nacional(const char *clave, const char *importe12, const char *cuenta20, const char *nombre,
                       const char *concepto = "9", const char *gastos = "1")
{
    return {Registro("0656", "010", clave)
                .En(32, QString::fromLatin1(importe12))
                .En(44, QString::fromLatin1(cuenta20))
                .En(64, QString::fromLatin1(gastos) + QString::fromLatin1(concepto) + u'1'),
            Registro("0656", "011", clave).En(32, QString::fromUtf8(nombre)),
            Registro("0656", "012", clave).En(32, QStringLiteral("CALLE SOL 1")),
            Registro("0656", "014", clave).En(32, QStringLiteral("28001MADRID"))};
}

// A promissory note (58): 010 with its sign at 66 and due date, 011 name and cheque date,
// 012 address, 014 postal code and town, 015 province.
inline Lineas Pagare(const char *clave, const char *importe12, char signo, const char *vto, const char *nombre)
{
    return {Registro("0658", "010", clave)
                .En(32, QString::fromLatin1(importe12))
                .En(64, QStringLiteral("19") + QChar::fromLatin1(signo) + QString::fromLatin1(vto)),
            Registro("0658", "011", clave).En(32, QString::fromUtf8(nombre)).En(67, QString::fromLatin1(vto)),
            Registro("0658", "012", clave).En(32, QStringLiteral("CALLE SOL 1")),
            Registro("0658", "014", clave).En(32, QStringLiteral("28001MADRID")),
            Registro("0658", "015", clave).En(32, QStringLiteral("MADRID"))};
}

// Totals: 08 of a group and 09 of the file (amount in cents, orders, records).
inline QByteArray Total(const char *codigoOperacion, const char *importe12, const char *ordenes8,
                        const char *registros10)
{
    return Registro(codigoOperacion, "")
        .En(32, QString::fromLatin1(importe12) + QString::fromLatin1(ordenes8) + QString::fromLatin1(registros10));
}

// Two transfers of one group: 100,00 to 12345678Z and 25,50 to 87654321X; lines 1-15.
inline Lineas Base()
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Nacional("12345678Z", "000000010000", "21000001050000000001", "JUAN PEREZ");
    l << Nacional("87654321X", "000000002550", "00491500040000000003", "ANA LOPEZ", "9", "2");
    l << Total("0856", "000000012550", "00000002", "0000000010");
    l << Total("0962", "000000012550", "00000002", "0000000015");
    return l;
}

// Three hundred transfers of 1,00 to 12345678Z in one group: enough pages for a database
// that cannot grow to refuse them.
inline Lineas Trescientas()
{
    Lineas l = Cabecera();
    l << Operacion("56");
    for (int i = 0; i < 300; ++i)
        l << Nacional("12345678Z", "000000000100", "21000001050000000001", "JUAN PEREZ");
    l << Total("0856", "000000030000", "00000300", "0000001202");
    l << Total("0962", "000000030000", "00000300", "0000001207");
    return l;
}

inline QByteArray Unir(const Lineas &lineas, const QByteArray &fin = "\r\n")
{
    QByteArray b;
    for (const QByteArray &l : lineas)
        b += l + fin;
    return b;
}

} // namespace Banco

class PruebaLector : public PruebaImportacion {
protected:
    void SetUp() override
    {
        PruebaImportacion::SetUp();
        carpeta = dir.filePath(QStringLiteral("in"));
        QDir().mkpath(carpeta);
        Escribir(dir.filePath(QStringLiteral("cuentas.ini")), "[Cuentas]\r\nCuenta=123\r\n");
        Globals::g.gstrFicheroCuentasValidas = dir.filePath(QStringLiteral("cuentas.ini"));
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
        ventana.remesa->setText(QStringLiteral("R"));
    }
    void TearDown() override
    {
        Eventos::FijarCeder({});
        PruebaImportacion::TearDown();
    }

    static void Escribir(const QString &ruta, const QByteArray &datos)
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(datos);
    }
    static QByteArray Leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Writes the file into the input folder and imports it as the remittance "R".
    bool Importar(const QByteArray &datos, const QString &nombre = QStringLiteral("lote.txt"))
    {
        ruta = QDir(carpeta).filePath(nombre);
        Escribir(ruta, datos);
        return imp->Importacion_global(ruta, ventana.remesa->text(), &ventana, false, false);
    }
    bool Importar(const Banco::Lineas &lineas) { return Importar(Banco::Unir(lineas)); }

    // The incidents box between its opening and closing lines.
    QStringList Incidencias() const
    {
        QStringList l = ventana.Lineas();
        if (l.size() >= 5 && l.first() == QStringLiteral("** COMENZANDO LA IMPORTACIÓN **") &&
            l.last() == QStringLiteral("** IMPORTACIÓN FINALIZADA **"))
            return l.mid(2, l.size() - 5);
        return l;
    }
    // The stored orders in id order, one text each: remittance name, amount in cents,
    // state, beneficiary key.
    static QStringList Ordenes()
    {
        QStringList r;
        for (const Coleccion &f : gConexion().Consultar(
                 QStringLiteral("SELECT r.Descripcion AS d, o.Importe AS i, o.Estado AS e, b.CifBeneficiario AS c"
                                " FROM Ordenes o JOIN Remesas r ON r.IdRemesa = o.IdRemesa"
                                " LEFT JOIN Beneficiarios b ON b.IdBeneficiario = o.IdBeneficiario ORDER BY o.IdOrden")))
            r << QStringLiteral("%1 %2 %3 %4")
                     .arg(f.Texto(QStringLiteral("d")), f.Texto(QStringLiteral("i")), f.Texto(QStringLiteral("e")),
                          f.Texto(QStringLiteral("c")))
                     .trimmed();
        return r;
    }
    // The stored remittances in id order: name and product type.
    static QStringList Remesas()
    {
        QStringList r;
        for (const Coleccion &f : gConexion().Consultar(
                 QStringLiteral("SELECT Descripcion, IdTipoProducto FROM Remesas ORDER BY IdRemesa")))
            r << f.Texto(QStringLiteral("Descripcion")) + u' ' + f.Texto(QStringLiteral("IdTipoProducto"));
        return r;
    }
    QString Etiqueta(const char *nombre) const
    {
        return ventana.findChild<QLabel *>(QString::fromLatin1(nombre))->text();
    }

    QString carpeta;
    QString ruta;
};
