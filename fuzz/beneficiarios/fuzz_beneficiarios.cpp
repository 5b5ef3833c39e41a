// Any bytes as a bank file through the beneficiaries-only import on a temporary
// database: the run ends normally with its opening and closing lines, the progress at
// 1000, its error file beside the file, no transaction left open, and counters that
// agree with what was stored.
#include "comun/Comun.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"

#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWidget>

namespace {

QWidget *gVentana = nullptr;

qint64 Contar(const char *sql) { return gConexion().Escalar(QString::fromLatin1(sql)).toLongLong(); }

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
    gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, UE) VALUES ('FR', 'FRANCIA', -1)"));
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina) VALUES ('0001')"));

    gVentana = Fuzz::VentanaImportacion({"LblBeneficiariosImp", "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *datos, size_t tamano)
{
    const QString fichero =
        Fuzz::Fichero("lote.txt", QByteArray(reinterpret_cast<const char *>(datos), qsizetype(tamano)));
    const QString errores = Fuzz::Carpeta() + QStringLiteral("/lote.err");
    QFile::remove(errores);
    auto *barra = gVentana->findChild<QProgressBar *>(QStringLiteral("prbProgreso"));
    barra->setValue(0);
    const qint64 antes = Contar("SELECT count(*) FROM Beneficiarios");

    CExportImport motor(gVentana);
    try {
        FUZZ_EXIGE(!motor.Importacion_Benef(fichero, gVentana));
    } catch (const ErrorApp &e) {
        std::fprintf(stderr, "%s\n", e.descripcion.toUtf8().constData());
        FUZZ_EXIGE(false);
    }
    const QString texto = gVentana->findChild<QPlainTextEdit *>(QStringLiteral("txtIncidencias"))->toPlainText();
    FUZZ_EXIGE(texto.startsWith(QStringLiteral("** COMENZANDO LA IMPORTACIÓN **")));
    FUZZ_EXIGE(texto.trimmed().endsWith(QStringLiteral("** IMPORTACIÓN FINALIZADA **")));
    FUZZ_EXIGE(barra->value() == 1000);
    FUZZ_EXIGE(QFileInfo::exists(errores));
    FUZZ_EXIGE(!gConexion().EnTransaccion());
    const EstadoImportacion &e = motor.Estado();
    // A stored beneficiary was counted, imported or (its account refused) erroneous.
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Beneficiarios") - antes <= e.mlngBeneficiariosImp + e.mlngBeneficiariosErroneos);
    FUZZ_EXIGE(e.mlngBeneficiariosImp >= 0 && e.mlngBeneficiariosErroneos >= 0 && e.mlngBeneficiariosRepetidos >= 0);
    FUZZ_EXIGE(Contar("SELECT count(*) FROM Remesas") == 0 && Contar("SELECT count(*) FROM Ordenes") == 0 &&
               Contar("SELECT count(*) FROM LogImportaciones") == 0);
    const auto etiqueta = [](const char *n) { return gVentana->findChild<QLabel *>(QString::fromLatin1(n))->text(); };
    FUZZ_EXIGE(etiqueta("LblBeneficiariosImp") == QString::number(e.mlngBeneficiariosImp));
    FUZZ_EXIGE(etiqueta("LblBeneficiariosErroneos") == QString::number(e.mlngBeneficiariosErroneos));
    FUZZ_EXIGE(etiqueta("LblBeneficiariosRepetidos") == QString::number(e.mlngBeneficiariosRepetidos));
    return 0;
}
