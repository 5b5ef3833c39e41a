// The whole bank-file import run over any bytes, on a temporary database: it never fails,
// ends its reading with the closing steps, leaves the imported file as it was, writes the
// error file beside it, and every amount it stores is whole cents. Each input's rows are
// undone afterwards from a copy of the database as it was made, so every input meets an
// empty database. (The run commits on its own: it writes down its beginning apart from
// its transaction, which no outer transaction may hold.)
#include "comun/Comun.h"

#include "bankimport/EleccionRemesa.h"
#include "core/Coleccion.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"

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

QWidget *gVentana = nullptr;
long gUsuario = 0;
// The tables of our own schema, restored from the attached copy after each input.
QStringList gTablas;

void Restaurar()
{
    Transaccion t(gConexion());
    for (const QString &tabla : std::as_const(gTablas)) {
        gConexion().Execute(QStringLiteral("DELETE FROM main.\"%1\"").arg(tabla));
        gConexion().Execute(QStringLiteral("INSERT INTO main.\"%1\" SELECT * FROM limpia.\"%1\"").arg(tabla));
    }
    t.Confirmar();
}

QWidget *Ventana()
{
    auto *v = new QWidget;
    v->setProperty("intOrdenLog", 0);
    (new QLineEdit(QStringLiteral("R"), v))->setObjectName(QStringLiteral("txtRemesa"));
    (new QPlainTextEdit(v))->setObjectName(QStringLiteral("txtIncidencias"));
    auto *p = new QProgressBar(v);
    p->setObjectName(QStringLiteral("prbProgreso"));
    p->setRange(0, 1000);
    for (const char *n : {"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError", "LblBeneficiariosImp",
                          "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos", "LblOrdenesImp", "LblOrdenesErroneas"})
        (new QLabel(QStringLiteral("0"), v))->setObjectName(QString::fromLatin1(n));
    (new QComboBox(v))->setObjectName(QStringLiteral("cboCaracteres"));
    (new QLabel(QStringLiteral("con Conversion"), v))->setObjectName(QStringLiteral("lblConversion"));
    (new QLabel(QStringLiteral("Invalidos"), v))->setObjectName(QStringLiteral("lblInvalidos"));
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Iniciar(argc, argv);
    const QString bd = QDir(Fuzz::Carpeta()).filePath(QStringLiteral("fuzz.mcr"));
    PlantillaBD::Construir(bd, Tools::strClaveBD());
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    gConexion().openConnection(bd);
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Nombre, Permisos, Activo)"
                                       " VALUES ('ana', 'ana', '0011111111111111', -1)"));
    gUsuario = long(gConexion().UltimoId());
    Globals::g.gstrFicheroCuentasValidas = Fuzz::Fichero("cuentas.ini", "[Cuentas]\r\nCuenta=123\r\n");
    Globals::g.gstrValorMaximoNomina = QStringLiteral("3000");
    Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("12500");
    EleccionRemesa::Instalar([](const QString &) { return QStringLiteral("3"); });
    gVentana = Ventana();
    const QString limpia = QDir(Fuzz::Carpeta()).filePath(QStringLiteral("limpia.mcr"));
    QFile::remove(limpia);
    if (!QFile::copy(bd, limpia))
        std::abort();
    // Without a key of its own the copy is read with the database's.
    gConexion().Execute(QStringLiteral("ATTACH DATABASE ? AS limpia"), false, {limpia});
    for (const Coleccion &c : gConexion().Consultar(
             QStringLiteral("SELECT name FROM limpia.sqlite_master WHERE type = 'table' ORDER BY name")))
        gTablas << c.Valor(0).toString();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QByteArray bytes(reinterpret_cast<const char *>(datos), qsizetype(tamano));
    const QString ruta = Fuzz::Fichero("lote.txt", bytes);
    QFile::remove(QDir(Fuzz::Carpeta()).filePath(QStringLiteral("lote.err")));
    Globals::g.glngIdUsuario = gUsuario;

    try {
        CExportImport motor(gVentana);
        FUZZ_EXIGE(motor.Importacion_global(ruta, QStringLiteral("R"), gVentana, false, false));
    } catch (const ErrorApp &e) {
        std::fprintf(stderr, "run failed: %ld %s (%s)\n", e.numero, e.what(), e.origen.toUtf8().constData());
        std::abort();
    }
    FUZZ_EXIGE(!gConexion().EnTransaccion());
    FUZZ_EXIGE(Globals::g.glngPrimeraOrdenImportada == 0);
    FUZZ_EXIGE(gVentana->findChild<QProgressBar *>(QStringLiteral("prbProgreso"))->value() == 1000);
    const QString caja = gVentana->findChild<QPlainTextEdit *>(QStringLiteral("txtIncidencias"))->toPlainText();
    FUZZ_EXIGE(caja.startsWith(QStringLiteral("** COMENZANDO LA IMPORTACIÓN **\n\n")));
    FUZZ_EXIGE(caja.endsWith(QStringLiteral("\n\n** IMPORTACIÓN FINALIZADA **\n")));
    FUZZ_EXIGE(Fuzz::Leer(ruta) == bytes);
    FUZZ_EXIGE(Fuzz::Leer(QDir(Fuzz::Carpeta()).filePath(QStringLiteral("lote.err"))).endsWith("FINALIZADA **\r\n\r\n"));
    // Amounts are stored as integers, never as text or real numbers.
    FUZZ_EXIGE(gConexion()
                   .Escalar(QStringLiteral("SELECT count(*) FROM Ordenes WHERE typeof(Importe) <> 'integer'"))
                   .toLongLong() == 0);
    Restaurar();
    return 0;
}
