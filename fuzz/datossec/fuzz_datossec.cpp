// Any data file through a fixed template that feeds all four buffers and every date type,
// under options the input picks: the run ends normally (no error escapes a valid
// template), the bar reaches 1000, every save the pipeline is asked for has data, and the
// counters agree with one another.
#include "comun/Comun.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "seqimport/BuferesSecuenciales.h"
#include "seqimport/cImportSecuencial.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

namespace {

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
    "[Cuenta]\r\n"
    "Entidad=3,4,NUMERICO,[1-Cuentas_Beneficiario].Entidad\r\n"
    "Iban=7,4,ALFANUMERICO,[1-Cuentas_Beneficiario].IBAN\r\n"
    "Swift=11,11,ALFANUMERICO,[1-Cuentas_Beneficiario].SWIFT\r\n"
    "Dga=22,3,ALFANUMERICO,[1-Cuentas_Beneficiario].DGA\r\n";

// Options the input chooses among: implied decimals, each separator, one code shared by
// cross-border and special transfers, and none at all.
QByteArray Opciones(int variante)
{
    static const char *separadores[] = {" ", ",", ".", "", " "};
    QByteArray o = QByteArray("Separador Decimal = ") + separadores[variante] + "\r\nNumero de decimales = 2\r\n"
                   "Gastos Beneficiario = B\r\nGastos Compartidos = C\r\nGastos Ordenante = O\r\n"
                   "Nacional Abono Directo No = N\r\nNacional Abono Directo Si = S\r\n"
                   "Nacional Concepto Orden Nomina = NOM\r\nNacional Concepto Orden Otros = OTR\r\n"
                   "Nacional Tipo Cheque = CH\r\nNacional Tipo Nomina = NO\r\nNacional Tipo Pagare = PG\r\n"
                   "Nacional Tipo Transferencia = TR\r\nNacional Signo Negativo = -\r\nNacional Signo Positivo = +\r\n";
    if (variante == 4)
        return {};
    o += variante == 3 ? "Transfronterizo Tipo Transferencia = X\r\nTransfronterizo Tipo Cheque = X\r\n"
                         "Transfronterizo Concepto Orden Transferencia = \r\nTransfronterizo Concepto Orden Cheque = CHQ\r\n"
                         "Especial Tipo Transferencia = X\r\n"
                       : "Transfronterizo Tipo Transferencia = TT\r\nTransfronterizo Tipo Cheque = TC\r\n"
                         "Transfronterizo Concepto Orden Transferencia = \r\nTransfronterizo Concepto Orden Cheque = CHQ\r\n"
                         "Especial Tipo Transferencia = ET\r\n";
    return o;
}

// Records nothing: asks for data in every save and hands out no ids.
class TuberiaVacia : public ITuberiaSecuencial {
public:
    bool ComprobarTypeOrdenante(cImportSecuencial &m) override
    {
        FUZZ_EXIGE(BuferesSecuenciales::TypeOrdenanteRelleno(m.Estado().tOrdenante));
        ++m.Estado().mlngOrdenanteImp;
        return true;
    }
    void Grabarordenante(cImportSecuencial &) override {}
    bool ComprobarTypeRemesa(cImportSecuencial &m) override
    {
        FUZZ_EXIGE(BuferesSecuenciales::TypeRemesaRelleno(m.Estado().tRemesa));
        const QString &t = m.Estado().mstrTipoRemesa;
        FUZZ_EXIGE(t.size() == 1 && t[0] >= u'1' && t[0] <= u'8');
        return true;
    }
    qint64 GrabarRemesa(cImportSecuencial &) override { return 0; }
    void GrabarBeneficiario(cImportSecuencial &m) override
    {
        FUZZ_EXIGE(m.Estado().tOrden.intEstado == 1);
        if (m.Estado().tOrden.curImporte < 0)
            m.Estado().blnErrorOrden = true;
    }
    void ComprobarTypeOrden(cImportSecuencial &) override {}
    qint64 InsertarOrden(cImportSecuencial &) override { return 0; }
};

QWidget *gVentana = nullptr;
QString gPlantilla;

template <class T>
T *Nuevo(const char *nombre)
{
    auto *c = new T(gVentana);
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}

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
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                       " VALUES ('f', 'f', '0011111111111111', -1)"));
    Globals::g.glngIdUsuario = long(gConexion().UltimoId());
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
    Globals::g.gstrFicheroCuentasValidas = Fuzz::Fichero("cuentas.ini", "[Cuentas]\r\n1=100\r\n");
    gPlantilla = Fuzz::Fichero("p.sec", kPlantilla);

    gVentana = new QWidget;
    Nuevo<QPlainTextEdit>("txtIncidencias");
    Nuevo<QLineEdit>("txtRemesa")->setText(QStringLiteral("Pagos"));
    Nuevo<QProgressBar>("prbProgreso")->setRange(0, 1000);
    for (const char *l : {"lblRemesasImp", "lblRemesasError", "LblOrdenanteImp", "LblOrdenanteError", "LblClientesImp",
                          "LblClientesErroneos", "LblOrdenesImp", "LblOrdenesErroneas"})
        Nuevo<QLabel>(l);
    Nuevo<QComboBox>("cboCaracteres");
    Nuevo<QLabel>("lblConversion")->setText(QStringLiteral("con Conversion"));
    Nuevo<QLabel>("lblInvalidos")->setText(QStringLiteral("Invalidos"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    FuzzedDataProvider fdp(datos, tamano);
    const int variante = fdp.ConsumeIntegralInRange<int>(0, 4);
    const std::string resto = fdp.ConsumeRemainingBytesAsString();
    const QString opciones = Fuzz::Fichero("p.opc", Opciones(variante));
    const QString fichero = Fuzz::Fichero("datos.txt", QByteArray(resto.data(), qsizetype(resto.size())));

    gVentana->findChild<QPlainTextEdit *>(QStringLiteral("txtIncidencias"))->setPlainText(QStringLiteral("\r\nLeyendo"));
    TuberiaVacia tuberia;
    cImportSecuencial motor(gVentana, tuberia);
    try {
        motor.ImportacionSecuencial(gPlantilla, fichero, opciones);
    } catch (const ErrorApp &e) {
        std::fprintf(stderr, "%s\n", e.descripcion.toUtf8().constData());
        FUZZ_EXIGE(false);
    }
    FUZZ_EXIGE(motor.ComoTermino() == cImportSecuencial::Fin::Completa);
    FUZZ_EXIGE(gVentana->findChild<QProgressBar *>(QStringLiteral("prbProgreso"))->value() == 1000);
    const EstadoSecuencial &e = motor.Estado();
    FUZZ_EXIGE(e.mlngOrdenesErroneas <= e.mlngOrdenesImp && e.mlngOrdenesImp <= e.mlngDocumentos);
    FUZZ_EXIGE(e.mlngNumRemesa >= 0);
    FUZZ_EXIGE(!gConexion().EnTransaccion());
    return 0;
}
