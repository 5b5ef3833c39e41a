// The whole bank-file import of 100,000 national transfers (ten operation groups, 2,000
// beneficiaries) into an empty encrypted database, against reading the file's lines plus
// a bare prepared insert of as many order rows in one transaction into another empty one.
// One run of each: an import into an empty database cannot be repeated on the same one.
#include "BenchComun.h"

#include "core/Globals.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

#include <cstdio>

namespace {

constexpr int kGrupos = 10;
constexpr int kOrdenesPorGrupo = 10000;
constexpr int kBeneficiarios = 2000;

// The controls the run writes and reads, as the import window has them.
class Ventana : public QWidget {
public:
    Ventana()
    {
        setProperty("intOrdenLog", 0);
        (new QLineEdit(QStringLiteral("Lote"), this))->setObjectName(QStringLiteral("txtRemesa"));
        (new QPlainTextEdit(this))->setObjectName(QStringLiteral("txtIncidencias"));
        auto *p = new QProgressBar(this);
        p->setObjectName(QStringLiteral("prbProgreso"));
        p->setRange(0, 1000);
        for (const char *n : {"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError", "LblBeneficiariosImp",
                              "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos", "LblOrdenesImp",
                              "LblOrdenesErroneas"})
            (new QLabel(QStringLiteral("0"), this))->setObjectName(QString::fromLatin1(n));
        (new QComboBox(this))->setObjectName(QStringLiteral("cboCaracteres"));
        (new QLabel(QStringLiteral("con Conversion"), this))->setObjectName(QStringLiteral("lblConversion"));
        (new QLabel(QStringLiteral("Invalidos"), this))->setObjectName(QStringLiteral("lblInvalidos"));
    }
};

// Standard Spanish control digits of entity+office and number.
QString DigitosControl(const QString &entidadOficina, const QString &numero)
{
    const auto digito = [](const QString &s, const int *pesos) {
        int suma = 0;
        for (int i = 0; i < s.size(); ++i)
            suma += (s[i].unicode() - u'0') * pesos[i];
        const int d = 11 - suma % 11;
        return d == 10 ? 1 : d == 11 ? 0 : d;
    };
    static const int primeros[] = {4, 8, 5, 10, 9, 7, 3, 6};
    static const int segundos[] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    return QString::number(digito(entidadOficina, primeros)) + QString::number(digito(numero, segundos));
}

QByteArray Registro(const char *codigo, const QString &clave, const char *dato, const QString &resto)
{
    QString l = QString::fromLatin1(codigo) + QStringLiteral("B12345674000") + clave.leftJustified(12, u' ') +
                QString::fromLatin1(dato) + resto;
    return l.leftJustified(72, u' ', true).toLatin1() + "\r\n";
}

QByteArray Fichero()
{
    QByteArray f;
    f.reserve(qsizetype(kGrupos) * kOrdenesPorGrupo * 5 * 74 + 74 * 32);
    f += Registro("0362", {}, "001", QStringLiteral("200608200608099900017112300000011"));
    f += Registro("0362", {}, "002", QStringLiteral("ACME SA"));
    f += Registro("0362", {}, "003", QStringLiteral("CALLE MAYOR").leftJustified(31, u' ') + QStringLiteral("12"));
    f += Registro("0362", {}, "004", QStringLiteral("MADRID"));
    qint64 total = 0;
    qint64 lineas = 4;
    for (int g = 0; g < kGrupos; ++g) {
        f += Registro("0456", {}, "", QStringLiteral("REF12       REFERENCIA16"));
        qint64 suma = 0;
        for (int o = 0; o < kOrdenesPorGrupo; ++o) {
            const int b = 1 + (o * 7 + g) % kBeneficiarios;
            const QString clave = QStringLiteral("X%1").arg(b, 8, 10, QLatin1Char('0'));
            const QString numero = QStringLiteral("%1").arg(b, 10, 10, QLatin1Char('0'));
            const qint64 centimos = 1000 + o;
            suma += centimos;
            f += Registro("0656", clave, "010",
                          QStringLiteral("%1").arg(centimos, 12, 10, QLatin1Char('0')) + QStringLiteral("21000001") +
                              DigitosControl(QStringLiteral("21000001"), numero) + numero + QStringLiteral("191"));
            f += Registro("0656", clave, "011", QStringLiteral("BENEFICIARIO %1").arg(b));
            f += Registro("0656", clave, "012", QStringLiteral("CALLE DEL BENEFICIARIO %1").arg(b));
            f += Registro("0656", clave, "014", QStringLiteral("28013LOCALIDAD %1").arg(b));
            f += Registro("0656", clave, "016", QStringLiteral("FACTURA %1").arg(o));
        }
        const qint64 registros = 2 + 5 * qint64(kOrdenesPorGrupo);
        f += Registro("0856", {}, "",
                      QStringLiteral("%1%2%3")
                          .arg(suma, 12, 10, QLatin1Char('0'))
                          .arg(kOrdenesPorGrupo, 8, 10, QLatin1Char('0'))
                          .arg(registros, 10, 10, QLatin1Char('0')));
        total += suma;
        lineas += registros;
    }
    f += Registro("0962", {}, "",
                  QStringLiteral("%1%2%3")
                      .arg(total, 12, 10, QLatin1Char('0'))
                      .arg(qint64(kGrupos) * kOrdenesPorGrupo, 8, 10, QLatin1Char('0'))
                      .arg(lineas + 1, 10, 10, QLatin1Char('0')));
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    double importacion = 0;
    double base = 0;
    {
        Bench::Entorno entorno;
        const QString ruta = entorno.Carpeta() + QStringLiteral("/lote.txt");
        Bench::EscribirFichero(ruta, Fichero());
        base = Bench::Medir([&] { Bench::BaseImportacion(ruta, kGrupos, kOrdenesPorGrupo, kBeneficiarios); });
    }
    {
        Bench::Entorno entorno;
        const QString ruta = entorno.Carpeta() + QStringLiteral("/lote.txt");
        Bench::EscribirFichero(ruta, Fichero());
        Bench::EscribirFichero(entorno.Carpeta() + QStringLiteral("/cuentas.ini"), "[Cuentas]\r\nCuenta=123\r\n");
        Globals::g.gstrFicheroCuentasValidas = entorno.Carpeta() + QStringLiteral("/cuentas.ini");
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
        gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                           " VALUES ('ana', 'ana', '0011111111111111', -1)"));
        Globals::g.glngIdUsuario = long(gConexion().UltimoId());
        Ventana ventana;
        importacion = Bench::Medir([&] {
            CExportImport motor(&ventana);
            motor.Importacion_global(ruta, QStringLiteral("Lote"), &ventana, false, false);
        });
        const qint64 ordenes = gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Ordenes")).toLongLong();
        if (ordenes != qint64(kGrupos) * kOrdenesPorGrupo)
            std::fprintf(stderr, "import incomplete: %lld orders\n", static_cast<long long>(ordenes));
    }
    Bench::Informar("import", "import", importacion, "baseline", base);
    return 0;
}
