// Any data file through a fixed template that feeds all four buffers and every date type,
// under options the input picks, saved by the database savers into a temporary database
// (emptied after each run): the run ends normally (no error escapes a valid template), the
// bar reaches 1000, the counters agree with one another and with the rows stored, every
// stored order has its remittance, no amount keeps more than 10 whole digits.
#include "comun/Comun.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "bankimport/EleccionRemesa.h"
#include "seqimport/TuberiaSecuencialBD.h"
#include "seqimport/cImportSecuencial.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

namespace {

// The template that every run reads, written once to p.sec. The LINEAS entries give five line
// kinds keyed by the codes 01 to 05. Each field under CAMPOS gives two numbers, a format and a
// target of the form [n-Table].Column. The Nota field has no target. Among the formats are
// NUMERICO, ALFANUMERICO and four date orders.
const char kPlantilla[] =
    "[LINEAS]\r\n"
    "Ordenante=01,1,2/Cabecera<3>0(0\\\r\n"
    "Remesa=02,1,2/Remesas<0>0(3\\\r\n"
    "Nota=05,1,2/Nula<0>0(0\\\r\n"
    "Detalle=03,1,2@T,3,1#/Linea<0>9(0\\\r\n"
    "Cuenta=04,1,2/Linea<0>4(0\\\r\n"
    "[CAMPOS]\r\n"
    "[Ordenante]\r\n"
    "Id=3,9,ALFANUMERICO,[4-Ordenantes].IdOrdenante\r\n"
    "Nombre=12,20,ALFANUMERICO,[4-Ordenantes].Nombre\r\n"
    "Entidad=32,4,NUMERICO,[5-Cuentas_Ordenantes].Entidad\r\n"
    "Oficina=36,4,NUMERICO,[5-Cuentas_Ordenantes].Oficina\r\n"
    "DC=40,2,NUMERICO,[5-Cuentas_Ordenantes].DC\r\n"
    "Cuenta=42,10,NUMERICO,[5-Cuentas_Ordenantes].Cuenta\r\n"
    "Plaza=52,10,ALFANUMERICO,[4-Ordenantes].Plaza\r\n"
    "Localidad=62,10,ALFANUMERICO,[4-Ordenantes].Localidad\r\n"
    "Sufijo=72,3,ALFANUMERICO,[4-Ordenantes].Sufijo\r\n"
    "[Remesa]\r\n"
    "Tipo=3,2,ALFANUMERICO,[2-Remesas].IdTipoProducto\r\n"
    "Nombre=5,10,ALFANUMERICO,[2-Remesas].Descripcion\r\n"
    "Fecha=15,6,FECHA_DDMMAA,[2-Remesas].FEmision\r\n"
    "[Nota]\r\n"
    "Texto=3,10,ALFANUMERICO\r\n"
    "[Detalle]\r\n"
    "Nombre=4,10,ALFANUMERICO,[0-Beneficiarios].Nombre\r\n"
    "Importe=14,8,NUMERICO,[3-Ordenes].Importe\r\n"
    "Vto=22,8,FECHA_AAAAMMDD,[3-Ordenes].FechaVto\r\n"
    "Concepto=30,3,ALFANUMERICO,[3-Ordenes].Concepto_Orden\r\n"
    "Gastos=33,1,ALFANUMERICO,[3-Ordenes].Gastos\r\n"
    "Obs=34,10,ALFANUMERICO,[3-Ordenes].Observaciones\r\n"
    "Pais=44,3,ALFANUMERICO,[3-Ordenes].PaisMercancia\r\n"
    "Email=47,10,ALFANUMERICO,[0-Beneficiarios].Email\r\n"
    "Talon=57,6,FECHA_MMDDAA,[3-Ordenes].FechaTalon\r\n"
    "Alta=63,8,FECHA_DDMMAAAA,[0-Beneficiarios].FAlta\r\n"
    "Clave=71,12,ALFANUMERICO,[0-Beneficiarios].CifBeneficiario\r\n"
    "Plaza=83,10,ALFANUMERICO,[0-Beneficiarios].Plaza\r\n"
    "CP=93,5,ALFANUMERICO,[0-Beneficiarios].CodPostal\r\n"
    "Localidad=98,10,ALFANUMERICO,[0-Beneficiarios].Localidad\r\n"
    "Provincia=108,10,ALFANUMERICO,[0-Beneficiarios].Provincia\r\n"
    "PaisBen=118,10,ALFANUMERICO,[0-Beneficiarios].Descripcion_Pais\r\n"
    "Signo=128,1,ALFANUMERICO,[3-Ordenes].Signo_Importe\r\n"
    "Indicador=129,1,ALFANUMERICO,[3-Ordenes].IndicadorEstado\r\n"
    "Estadistico=130,6,ALFANUMERICO,[3-Ordenes].CodigoEstadistico\r\n"
    "Exterior=136,10,ALFANUMERICO,[3-Ordenes].ConceptoPagoExterior\r\n"
    "DgaMercancia=146,3,ALFANUMERICO,[3-Ordenes].DGA_Mercancia\r\n"
    "Telefono=149,9,ALFANUMERICO,[0-Beneficiarios].Telefono\r\n"
    "[Cuenta]\r\n"
    "Entidad=3,4,NUMERICO,[1-Cuentas_Beneficiario].Entidad\r\n"
    "Iban=7,4,ALFANUMERICO,[1-Cuentas_Beneficiario].IBAN\r\n"
    "Swift=11,11,ALFANUMERICO,[1-Cuentas_Beneficiario].SWIFT\r\n"
    "Dga=22,3,ALFANUMERICO,[1-Cuentas_Beneficiario].DGA\r\n"
    "Oficina=25,4,ALFANUMERICO,[1-Cuentas_Beneficiario].Oficina\r\n"
    "DC=29,2,ALFANUMERICO,[1-Cuentas_Beneficiario].DC\r\n"
    "Numero=31,10,ALFANUMERICO,[1-Cuentas_Beneficiario].Cuenta\r\n"
    "Bban=41,24,ALFANUMERICO,[1-Cuentas_Beneficiario].BBAN\r\n"
    "Abono=65,1,ALFANUMERICO,[1-Cuentas_Beneficiario].AbonoDirecto\r\n"
    "Iso=66,2,ALFANUMERICO,[1-Cuentas_Beneficiario].ISO\r\n";

// Options the input chooses among: implied decimals, each separator, one code shared by
// cross-border and special transfers, and none at all.
QByteArray Opciones(int variante)
{
    // Indexed by variante. For example, variante 1 writes "Separador Decimal = ,". Variante 3
    // writes ".", and variante 2 writes an empty separator. Entries 0 and 4 are both a space, but
    // variante 4 never uses its text.
    static const char *separadores[] = {" ", ",", ".", "", " "};
    QByteArray o = QByteArray("Separador Decimal = ") + separadores[variante] + "\r\nNumero de decimales = 2\r\n"
                   "Gastos Beneficiario = B\r\nGastos Compartidos = C\r\nGastos Ordenante = O\r\n"
                   "Nacional Abono Directo No = N\r\nNacional Abono Directo Si = S\r\n"
                   "Nacional Concepto Orden Nomina = NOM\r\nNacional Concepto Orden Otros = OTR\r\n"
                   "Nacional Tipo Cheque = CH\r\nNacional Tipo Nomina = NO\r\nNacional Tipo Pagare = PG\r\n"
                   "Nacional Tipo Transferencia = TR\r\nNacional Signo Negativo = -\r\nNacional Signo Positivo = +\r\n";
    // Checked after the common lines are built but before the product codes, so variante 4 gives
    // an empty options file.
    if (variante == 4)
        return {};
    o += variante == 3 ? "Transfronterizo Tipo Transferencia = X\r\nTransfronterizo Tipo Cheque = X\r\n"
                         "Transfronterizo Concepto Orden Transferencia = \r\nTransfronterizo Concepto Orden Cheque = CHQ\r\n"
                         "Especial Tipo Transferencia = X\r\n"
                       : "Transfronterizo Tipo Transferencia = TT\r\nTransfronterizo Tipo Cheque = TC\r\n"
                         "Transfronterizo Concepto Orden Transferencia = \r\nTransfronterizo Concepto Orden Cheque = CHQ\r\n"
                         "Especial Tipo Transferencia = ET\r\n";
    // These special-transfer lines go into every file except variante 4's, whichever branch came
    // before.
    o += "Especial Tipo Cheque = EC\r\nEspecial Concepto Orden Transferencia = \r\n"
         "Especial Concepto Orden Cheque = CHQ\r\nEspecial Indicador Mercancia = M\r\n"
         "Especial Indicador No Mercancia = X\r\n";
    return o;
}

// Both are set once in LLVMFuzzerInitialize and read by every run.
QWidget *gVentana = nullptr;
QString gPlantilla;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    const QString bd = Fuzz::Carpeta() + QStringLiteral("/datos.mcr");
    PlantillaBD::Construir(bd, Tools::strClaveBD());
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    gConexion().openConnection(bd);
    // Each run commits; nothing here needs to survive a power cut.
    gConexion().Execute(QStringLiteral("PRAGMA synchronous = OFF"));
    // The only user row. Its id becomes the global user for every run.
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                       " VALUES ('f', 'f', '0011111111111111', -1)"));
    Globals::g.glngIdUsuario = long(gConexion().UltimoId());
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
    // A valid-accounts file with a single entry.
    Globals::g.gstrFicheroCuentasValidas = Fuzz::Fichero("cuentas.ini", "[Cuentas]\r\n1=100\r\n");
    // Clears the template's countries so that only ES, FR and US exist, each with its DGA code and
    // EU flag.
    gConexion().Execute(QStringLiteral("DELETE FROM Paises"));
    gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, PaisDGA, UE) VALUES"
                                       " ('ES', 'ESPAÑA', '011', 0), ('FR', 'FRANCIA', '001', -1),"
                                       " ('US', 'EEUU', '400', 0)"));
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
    // Written once. Each run passes this same path to the import.
    gPlantilla = Fuzz::Fichero("p.sec", kPlantilla);

    // The counter labels the sequential import writes into, created once and shared by every run.
    gVentana = Fuzz::VentanaImportacion({"lblRemesasImp", "lblRemesasError", "LblOrdenanteImp", "LblOrdenanteError",
                                         "LblClientesImp", "LblClientesErroneos", "LblOrdenesImp", "LblOrdenesErroneas"});
    // Parented to gVentana so the import finds it by name. It offers "Pagos" as the remittance
    // name.
    auto *remesa = new QLineEdit(QStringLiteral("Pagos"), gVentana);
    remesa->setObjectName(QStringLiteral("txtRemesa"));
    return 0;
}

namespace {

// Runs a one-value query as a 64-bit count. A value that does not convert reads as 0.
qint64 Contar(const char *sql) { return gConexion().Escalar(QString::fromLatin1(sql)).toLongLong(); }

// The next run starts from an empty database again.
void Vaciar()
{
    // Children are deleted before the rows they point to. Orders go before remittances, accounts
    // before their beneficiaries, and user links before ordering-party accounts and parties.
    // Everything commits together at Confirmar. Usuarios, Paises and OficinasQX are not touched,
    // so the setup rows survive.
    Transaccion t(gConexion());
    for (const char *tabla : {"Ordenes", "Remesas", "Cuentas_Beneficiario", "Beneficiarios",
                              "Cuentas_Ordenantes_Usuarios", "Cuentas_Ordenantes", "Ordenantes"})
        gConexion().Execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabla)));
    t.Confirmar();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    // The two ranged choices take their bytes from the input's end. Whatever is left becomes the
    // data file.
    FuzzedDataProvider fdp(datos, tamano);
    const int variante = fdp.ConsumeIntegralInRange<int>(0, 4);
    // The answer to a remittance of the same name and product met again within the run.
    const QString respuesta = QString::number(fdp.ConsumeIntegralInRange<int>(0, 3));
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    const QString opciones = Fuzz::Fichero("p.opc", Opciones(variante));
    const QString fichero = Fuzz::Fichero("datos.txt", QByteArray(resto.data(), qsizetype(resto.size())));
    // Captures respuesta by reference. The chooser is valid only during this call, which is why it
    // is uninstalled before returning.
    EleccionRemesa::Instalar([&](const QString &) { return respuesta; });

    // Reset each run, so the incidents text does not pile up across inputs.
    gVentana->findChild<QPlainTextEdit *>(QStringLiteral("txtIncidencias"))->setPlainText(QStringLiteral("\r\nLeyendo"));
    // The database savers. The engine holds them, and both end with this call.
    TuberiaSecuencialBD tuberia;
    cImportSecuencial motor(gVentana, tuberia);
    // With a valid template, any ErrorApp is a finding: its description is printed and the run
    // aborts.
    try {
        motor.ImportacionSecuencial(gPlantilla, fichero, opciones);
    } catch (const ErrorApp &e) {
        std::fprintf(stderr, "%s\n", e.descripcion.toUtf8().constData());
        FUZZ_EXIGE(false);
    }
    // Any early stop counts as a finding, even when no error was raised.
    FUZZ_EXIGE(motor.ComoTermino() == cImportSecuencial::Fin::Completa);
    FUZZ_EXIGE(gVentana->findChild<QProgressBar *>(QStringLiteral("prbProgreso"))->value() == 1000);
    FUZZ_EXIGE(!gConexion().EnTransaccion());
    const EstadoSecuencial &e = motor.Estado();
    // Every erroneous order is among those imported, and every imported order is among the
    // documents read. For example, 5 documents can give at most 5 imported orders, of which at
    // most 5 are erroneous.
    FUZZ_EXIGE(e.mlngOrdenesErroneas <= e.mlngOrdenesImp && e.mlngOrdenesImp <= e.mlngDocumentos);
    FUZZ_EXIGE(e.mlngNumRemesa >= 0);
    // These counters are upper bounds on the rows because Vaciar empties the tables after each
    // run. The rows counted therefore belong to this input alone.
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenes") <= e.mlngOrdenesImp);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Remesas") <= e.mlngNumRemesa);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenantes") <= e.mlngOrdenanteImp);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Beneficiarios") <= e.mlngBeneficiariosImp + e.mlngBeneficiariosErroneos);
    // Each beneficiary counted, whether imported or erroneous, comes from an imported order.
    FUZZ_EXIGE(e.mlngBeneficiariosImp + e.mlngBeneficiariosErroneos <= e.mlngOrdenesImp);
    // Every order in a remittance of its run, with its beneficiary and account when it
    // has them, in a state the store knows.
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenes WHERE IdRemesa NOT IN (SELECT IdRemesa FROM Remesas)") == 0);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenes WHERE IdBeneficiario IS NOT NULL AND IdBeneficiario NOT IN"
                      " (SELECT IdBeneficiario FROM Beneficiarios)") == 0);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenes WHERE IdCuenta IS NOT NULL AND IdCuenta NOT IN"
                      " (SELECT IdCuenta FROM Cuentas_Beneficiario)") == 0);
    // Only states 1 and 3 may be stored.
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenes WHERE Estado NOT IN (1, 3)") == 0);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Ordenes WHERE abs(Importe) >= 1000000000000") == 0);
    // Every account saved belongs to a stored beneficiary.
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Cuentas_Beneficiario WHERE IdBeneficiario NOT IN"
                      " (SELECT IdBeneficiario FROM Beneficiarios)") == 0);
    // Removes the chooser that refers to this call's local respuesta.
    EleccionRemesa::Instalar({});
    // Reached only when every check passed, since a failed check aborts before this.
    Vaciar();
    return 0;
}
