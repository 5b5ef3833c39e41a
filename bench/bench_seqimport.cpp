// The sequential import of the 100,000 national transfers of bench import (ten
// remittances, 2,000 beneficiaries) as a fixed-width file with its template and options,
// into an empty encrypted database, against reading the file's lines plus a bare prepared
// insert of as many order rows in one transaction into another empty one. One run of each:
// an import into an empty database cannot be repeated on the same one.
#include "BenchComun.h"
#include "support/VentanaImportadores.h"

#include "core/Globals.h"
#include "core/Validaciones.h"
#include "core/cConexion.h"
#include "seqimport/OpcionesPlantilla.h"
#include "seqimport/TuberiaSecuencialBD.h"
#include "seqimport/cImportSecuencial.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

// Times a sequential import of 100,000 fixed-width transfer lines against a baseline insert of as
// many orders, each run in its own empty database. Fichero builds the file: one ordering-party
// line, then ten remittance lines, each followed by 10,000 detail lines. kPlantilla maps each
// field's start and width to a table column, and Opciones supplies the options file. main runs the
// baseline first, then writes the file, template, options and accounts list into a fresh database,
// prepares globals, an office and a user, and times only the import itself. If either run comes up
// short, the program returns 1 and prints no report.
constexpr int kGrupos = 10;
constexpr int kOrdenesPorGrupo = 10000;
constexpr int kBeneficiarios = 2000;

// An ordering party (01), a remittance (02) per group and a line per payment (03), with
// the bank file's own codes as the template's options.
const char kPlantilla[] = "[LINEAS]\r\n"
                          "Ordenante=01,1,2/Cabecera<1>0(0\\\r\n"
                          "Remesa=02,1,2/Remesas<0>0(1\\\r\n"
                          "Detalle=03,1,2/Linea<0>1(0\\\r\n"
                          "[CAMPOS]\r\n"
                          "[Ordenante]\r\n"
                          "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n"
                          "Nombre=12,20,ALFANUMERICO,[4-Ordenantes].Nombre\r\n"
                          "Plaza=32,20,ALFANUMERICO,[4-Ordenantes].Plaza\r\n"
                          "Numero=52,5,ALFANUMERICO,[4-Ordenantes].Numero\r\n"
                          "Localidad=57,15,ALFANUMERICO,[4-Ordenantes].Localidad\r\n"
                          "Sufijo=72,3,ALFANUMERICO,[4-Ordenantes].Sufijo\r\n"
                          "Entidad=75,4,ALFANUMERICO,[5-Cuentas_Ordenantes].Entidad\r\n"
                          "Oficina=79,4,ALFANUMERICO,[5-Cuentas_Ordenantes].Oficina\r\n"
                          "DC=83,2,ALFANUMERICO,[5-Cuentas_Ordenantes].DC\r\n"
                          "Cuenta=85,10,ALFANUMERICO,[5-Cuentas_Ordenantes].Cuenta\r\n"
                          "[Remesa]\r\n"
                          "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto\r\n"
                          "Fecha=5,8,FECHA_DDMMAAAA,[2-Remesas].FEmision\r\n"
                          "Ref12=13,12,ALFANUMERICO,[2-Remesas].Referencia12\r\n"
                          "[Detalle]\r\n"
                          "Clave=3,12,ALFANUMERICO,[0-Beneficiarios].CifBeneficiario\r\n"
                          "Nombre=15,36,ALFANUMERICO,[0-Beneficiarios].Nombre\r\n"
                          "Plaza=51,36,ALFANUMERICO,[0-Beneficiarios].Plaza\r\n"
                          "CP=87,5,ALFANUMERICO,[0-Beneficiarios].CodPostal\r\n"
                          "Localidad=92,31,ALFANUMERICO,[0-Beneficiarios].Localidad\r\n"
                          "Entidad=123,4,ALFANUMERICO,[1-Cuentas_Beneficiario].Entidad\r\n"
                          "Oficina=127,4,ALFANUMERICO,[1-Cuentas_Beneficiario].Oficina\r\n"
                          "DC=131,2,ALFANUMERICO,[1-Cuentas_Beneficiario].DC\r\n"
                          "Cuenta=133,10,ALFANUMERICO,[1-Cuentas_Beneficiario].Cuenta\r\n"
                          "Abono=143,1,ALFANUMERICO,[1-Cuentas_Beneficiario].AbonoDirecto\r\n"
                          "Importe=144,12,NUMERICO,[3-Ordenes].Importe\r\n"
                          "Concepto=156,1,ALFANUMERICO,[3-Ordenes].Concepto_Orden\r\n"
                          "Gastos=157,1,ALFANUMERICO,[3-Ordenes].Gastos\r\n"
                          "Ref16=158,16,ALFANUMERICO,[3-Ordenes].Referencia16\r\n"
                          "Obs=174,36,ALFANUMERICO,[3-Ordenes].Observaciones\r\n";

// Passed through OpcionesPlantilla::Contenido to become lote.opc, the options file the import
// receives beside the template.
OpcionesPlantilla::Opciones Opciones()
{
    // Amounts in cents, as the bank file writes them.
    return {" ", "2", "2", "3", "1", "2", "1", "1", "", "5", "4", "8", "TR", "-", "+",
            "TT", "TC", "", "", "ET", "EC", "", "", "01", "02"};
}

// Pads s with spaces on the right to exactly n characters and cuts a longer string, e.g.
// Ancho("12", 5) gives "12" followed by three spaces.
QString Ancho(const QString &s, int n) { return s.leftJustified(n, u' ', true); }

QByteArray Fichero()
{
    QByteArray f;
    // Reserves room for 100,000 lines of up to 212 bytes plus the header lines, so the buffer need
    // not grow while lines are appended.
    f.reserve(qsizetype(kGrupos) * kOrdenesPorGrupo * 212 + 1000);
    // Every line is converted to Latin-1 and ended with CR LF.
    const auto linea = [&f](const QString &l) { f += l.toLatin1() + "\r\n"; };
    // The ordering-party line's pieces follow the [Ordenante] positions: the id from 3 for 9, the
    // name from 12 for 20, and so on up to the account from 85 for 10.
    linea(QStringLiteral("01B12345674") + Ancho(QStringLiteral("ACME SA"), 20) +
          Ancho(QStringLiteral("CALLE MAYOR"), 20) + Ancho(QStringLiteral("12"), 5) + Ancho(QStringLiteral("MADRID"), 15) +
          QStringLiteral("000") + QStringLiteral("0999") + QStringLiteral("0001") + QStringLiteral("71") +
          QStringLiteral("1230000001"));
    for (int g = 0; g < kGrupos; ++g) {
        // One remittance line per group, carrying the type, the date and a 12-character reference
        // at columns 3, 5 and 13.
        linea(QStringLiteral("02TR20062008") + Ancho(QStringLiteral("REF12"), 12));
        for (int o = 0; o < kOrdenesPorGrupo; ++o) {
            // The beneficiary is b = 1 + (7·o + g) mod 2000, e.g. group 0, order 1 gets 8, so the
            // same beneficiaries recur across lines and groups.
            const int b = 1 + (o * 7 + g) % kBeneficiarios;
            const QString numero = QStringLiteral("%1").arg(b, 10, 10, QLatin1Char('0'));
            // The fields are laid end to end to match the [Detalle] starts: key 3, name 15,
            // address 51, postcode 87, town 92, bank and office 123, check digits 131, account
            // 133, Abono 143, amount 144, the two one-character codes 156 and 157, reference 158
            // and remarks 174 to 209. The amount is 1000 + o zero-padded to 12 characters, e.g.
            // 000000001000 for o = 0.
            linea(QStringLiteral("03") + Ancho(QStringLiteral("X%1").arg(b, 8, 10, QLatin1Char('0')), 12) +
                  Ancho(QStringLiteral("BENEFICIARIO %1").arg(b), 36) +
                  Ancho(QStringLiteral("CALLE DEL BENEFICIARIO %1").arg(b), 36) + QStringLiteral("28013") +
                  Ancho(QStringLiteral("LOCALIDAD %1").arg(b), 31) + QStringLiteral("21000001") +
                  Globals::strCalcularDC(QStringLiteral("21000001"), numero) + numero + QStringLiteral("1") +
                  QStringLiteral("%1").arg(1000 + o, 12, 10, QLatin1Char('0')) + QStringLiteral("91") +
                  Ancho(QStringLiteral("REFERENCIA16"), 16) +
                  Ancho(QStringLiteral("FACTURA %1").arg(o), 36));
        }
    }
    return f;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    double importacion = 0;
    double base = 0;
    bool completa = true;
    {
        Bench::Entorno entorno;
        const QString ruta = entorno.Carpeta() + QStringLiteral("/lote.txt");
        Bench::EscribirFichero(ruta, Fichero());
        base = Bench::Medir(
            [&] { completa = Bench::BaseImportacion(ruta, kGrupos, kOrdenesPorGrupo, kBeneficiarios); });
    }
    // A short baseline ends the run before the import is even tried.
    if (!completa)
        return 1;
    {
        Bench::Entorno entorno;
        const QString carpeta = entorno.Carpeta();
        const QString ruta = carpeta + QStringLiteral("/lote.txt");
        Bench::EscribirFichero(ruta, Fichero());
        // The template, options and accounts files sit beside the data file, and the globals that
        // follow are set before the import starts.
        Bench::EscribirFichero(carpeta + QStringLiteral("/lote.sec"), kPlantilla);
        Bench::EscribirFichero(carpeta + QStringLiteral("/lote.opc"), OpcionesPlantilla::Contenido(Opciones()));
        Bench::EscribirFichero(carpeta + QStringLiteral("/cuentas.ini"), "[Cuentas]\r\nCuenta=123\r\n");
        Globals::g.gstrFicheroCuentasValidas = carpeta + QStringLiteral("/cuentas.ini");
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
        // An office and a user are stored before timing starts, and the user's id becomes the
        // current user.
        gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
        gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                           " VALUES ('ana', 'ana', '0011111111111111', -1)"));
        Globals::g.glngIdUsuario = long(gConexion().UltimoId());
        VentanaImportadores ventana(false);
        // Only the construction of the pipeline and engine and the import itself are timed; the
        // file writing and setup above are not.
        importacion = Bench::Medir([&] {
            TuberiaSecuencialBD tuberia;
            cImportSecuencial motor(&ventana, tuberia);
            motor.ImportacionSecuencial(carpeta + QStringLiteral("/lote.sec"), ruta,
                                        carpeta + QStringLiteral("/lote.opc"));
        });
        // Every detail line should leave one order with Estado 1, so 10 × 10,000 = 100,000 are
        // expected.
        const qint64 ordenes =
            gConexion().Escalar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE Estado = 1")).toLongLong();
        if (ordenes != qint64(kGrupos) * kOrdenesPorGrupo) {
            std::fprintf(stderr, "import incomplete: %lld active orders\n", static_cast<long long>(ordenes));
            completa = false;
        }
    }
    // A run that did not store the whole file measured something else: no ratio.
    if (!completa)
        return 1;
    // Reached only when both runs stored everything.
    Bench::Informar("seqimport", "import", importacion, "baseline", base);
    return 0;
}
