/*
 * Reads a bank-format file for its beneficiaries only, one line at a time by its two-character
 * record code. A 04 starts an operation group, 06 detail records fill the engine's beneficiary
 * buffer, and 08 and 09 check the group and file line and payment counts. mDatosOrden holds the
 * data numbers of the order in hand (such as "010~011~"); Termina uses it to decide whether a
 * record starts a new beneficiary. Terminar stores the filled beneficiary, turns the pending
 * errors into incidents and empties the buffer. After the loop, a cancel is reported; otherwise a
 * beneficiary left without a totals line is dropped.
 */
#include "bankimport/LectorBeneficiarios.h"

#include "bankimport/RegistrosBanco.h"
#include "core/Globals.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/Textos.h"
#include "export/CExportImport.h"
#include "platform/Eventos.h"

#include <QProgressBar>
#include <QWidget>

using TextoImportado::CampoRecortado;
using LectorLineasTexto::Corte;

namespace {

// A field taken only when the line reaches its first position.
bool Alcanza(const QByteArray &linea, int pos) { return linea.size() >= pos; }

void Tomar(QString &destino, const QByteArray &linea, int pos, int largo)
{
    if (Alcanza(linea, pos))
        destino = CampoRecortado(linea, pos, largo);
}

// Appends rather than replaces, so a continuation record adds to the text the record before it
// set.
void Anadir(QString &destino, const QByteArray &linea, int pos, int largo)
{
    if (Alcanza(linea, pos))
        destino += CampoRecortado(linea, pos, largo);
}

void SinBlancos(QString &destino, const QByteArray &linea, int pos, int largo)
{
    if (Alcanza(linea, pos))
        destino = CampoRecortado(linea, pos, largo).remove(u' ');
}

// Three digits with leading zeros, for example 10 gives "010", matching the entries of
// mDatosOrden.
QString Numero(int dato) { return QStringLiteral("%1").arg(dato, 3, 10, QLatin1Char('0')); }

bool Entre(int dato, int desde, int hasta) { return dato >= desde && dato <= hasta; }

} // namespace

LectorBeneficiarios::LectorBeneficiarios(CExportImport &motor) : m(motor), mImp(motor.Estado())
{
    // With no window or no bar named "prbProgreso", mBarra stays null and Progreso does nothing.
    if (QWidget *v = m.Ventana())
        mBarra = v->findChild<QProgressBar *>(QStringLiteral("prbProgreso"));
}

void LectorBeneficiarios::Leer(LectorLineas &fichero)
{
    mImp.mlngRegistrosGrupo = 0;
    mDatosOrden.clear();
    Globals::g.gblnContinuar = true;
    QByteArray linea;
    // gblnContinuar is set just before the loop; a Cancel served while Ceder yields clears it, and
    // the loop stops before the next line.
    while (Globals::g.gblnContinuar && fichero.Siguiente(linea)) {
        // Every line counts, blank ones and those of other kinds too.
        ++mImp.mlngRegistrosGrupo;
        Progreso(fichero.Progreso());
        Linea(linea);
        Eventos::Ceder();
    }
    // A cancelled run skips SinTotales, so the beneficiary in hand is neither stored nor reported.
    if (!Globals::g.gblnContinuar)
        m.TextoDelRun(QStringLiteral("Importación interrumpida por el usuario"));
    else
        SinTotales();
    Progreso(1000);
}

void LectorBeneficiarios::Linea(const QByteArray &linea)
{
    // A line shorter than two bytes gives a shorter code that matches none of the branches; it is
    // counted and nothing more.
    const QByteArray codigo = linea.left(2);
    if (codigo == "04") {
        Tomar(m.Remesa().strReferencia12, linea, 32, 12);
        // The 04 line belongs to the new group. For example, after three 03 lines the group holds
        // 4 with this line, so 3 go to the total and the group restarts at 1. After an 08 the
        // group was reset to 0, so 0 is added.
        mImp.mlngRegistrosTotal += mImp.mlngRegistrosGrupo - 1;
        mImp.mlngRegistrosGrupo = 1;
    } else if (codigo == "06") {
        Detalle(RegistrosBanco::Dato(linea), linea);
    } else if (codigo == "08") {
        Total(linea, false);
    } else if (codigo == "09") {
        Total(linea, true);
    }
}

void LectorBeneficiarios::Detalle(int dato, const QByteArray &linea)
{
    // The records this import reads; the others (concept texts, references, the foreign
    // payment's data) take no part.
    const bool leido = Entre(dato, 10, 15) || dato == 18 || dato == 20 || dato == 21 || Entre(dato, 33, 39) ||
                       Entre(dato, 43, 49);
    if (!leido)
        return;
    // The test runs before this record's number joins mDatosOrden. Terminar(true) stores the
    // previous beneficiary and clears the list, so this record starts a fresh one.
    if (Termina(dato, linea))
        Terminar(true);
    if (RegistrosBanco::EsPrimero(dato))
        ++mImp.mlngOrdenesGrupo;
    Campos(dato, linea);
    mDatosOrden += Numero(dato) + u'~';
}

bool LectorBeneficiarios::Termina(int dato, const QByteArray &linea) const
{
    if (RegistrosBanco::EsPrimero(dato))
        return true;
    // A data number already in the list cannot repeat within one order, so it begins the next one.
    if (mDatosOrden.contains(Numero(dato) + u'~'))
        return true;
    const bool nacionales = CExportImport::blnHayDatosNacionales(mDatosOrden);
    const bool transfronterizos = CExportImport::blnHayDatosTransfronterizos(mDatosOrden);
    const bool especiales = CExportImport::blnHayDatosEspeciales(mDatosOrden);
    // A record of one family after data of another family ends the order in hand, for example an
    // 011 after a 034.
    if (Entre(dato, 11, 18))
        return transfronterizos || especiales;
    if (Entre(dato, 34, 39))
        return nacionales || especiales;
    if (Entre(dato, 44, 49))
        return nacionales || transfronterizos;
    // 020 and 021 go with the family of their operation code.
    const QByteArray operacion = Corte(linea, 3, 2);
    if (operacion == "56" || operacion == "57" || operacion == "58")
        return transfronterizos || especiales;
    if (operacion == "60" || operacion == "70")
        return nacionales || especiales;
    if (operacion == "61" || operacion == "71")
        return transfronterizos || nacionales;
    // Otherwise the record continues the order in hand.
    return false;
}

void LectorBeneficiarios::Campos(int dato, const QByteArray &linea)
{
    TipoBenef &b = m.Benef();
    QString &tipo = m.Remesa().strTipoProducto;
    const bool cheques = m.Remesa().strReferencia12 == QLatin1String("CHEQUES");
    const QByteArray operacion = Corte(linea, 3, 2);
    // The foreign records of the special family read as their cross-border pairs.
    const int d = Entre(dato, 43, 49) ? dato - 10 : dato;
    switch (d) {
    case 10: {
        QString &concepto = m.Orden().strConcepto;
        Tomar(concepto, linea, 65, 1);
        // The product type comes from the operation code: 56 gives "4" when the concept is "1" and
        // "1" otherwise; 57 gives "5"; 58 gives "8". Any other code leaves the type as it was.
        if (operacion == "56")
            tipo = concepto == QLatin1String("1") ? QStringLiteral("4") : QStringLiteral("1");
        else if (operacion == "57")
            tipo = QStringLiteral("5");
        else if (operacion == "58")
            tipo = QStringLiteral("8");
        // The direct-credit flag becomes "1" when position 66 holds '1' and "2" otherwise; it is
        // not set for types "5" and "8".
        if (tipo != QLatin1String("5") && tipo != QLatin1String("8") && Alcanza(linea, 66))
            b.strAbonoDirectoCta = Corte(linea, 66, 1) == "1" ? QStringLiteral("1") : QStringLiteral("2");
        // First records always take the key again; the other records take it only while it is
        // blank (see Clave).
        Clave(linea, true);
        b.strIsoCta = QStringLiteral("ES");
        Tomar(b.strEntidadCta, linea, 44, 4);
        Tomar(b.strOficinaCta, linea, 48, 4);
        Tomar(b.strDCCta, linea, 52, 2);
        Tomar(b.strNumeroCta, linea, 54, 10);
        break;
    }
    case 11:
        Clave(linea, false);
        // For types "5" and "8" the name field is 35 characters long; otherwise it is 36.
        Tomar(b.strNombreBen, linea, 32, tipo == QLatin1String("5") || tipo == QLatin1String("8") ? 35 : 36);
        break;
    case 12:
        Tomar(b.strDomicilioBen, linea, 32, 36);
        Clave(linea, false);
        break;
    case 13:
        Clave(linea, false);
        Anadir(b.strDomicilioBen, linea, 32, 36);
        break;
    case 14:
        Clave(linea, false);
        Tomar(b.strCodPostalBen, linea, 32, 5);
        Tomar(b.strLocalidadBen, linea, 37, 31);
        break;
    case 15:
        Tomar(b.strProvinciaBen, linea, 32, 36);
        Clave(linea, false);
        break;
    case 18:
        Tomar(b.strIdentificacionBen, linea, 54, 18);
        Clave(linea, false);
        break;
    case 20:
        // The layout of 020 depends on the operation code: for 56 to 58, a telephone at 32 and an
        // email at 42. For 60, 70, 61 and 71, an email from 32. Any other code fills nothing but
        // the key.
        if (operacion == "56" || operacion == "57" || operacion == "58") {
            Tomar(b.strTelefonoBen, linea, 32, 10);
            Tomar(b.strEmailBen, linea, 42, 26);
        } else if (operacion == "60" || operacion == "70" || operacion == "61" || operacion == "71") {
            Tomar(b.strEmailBen, linea, 32, 36);
        }
        Clave(linea, false);
        break;
    case 21:
        Anadir(b.strEmailBen, linea, 32, 36);
        Clave(linea, false);
        break;
    case 33:
        // The product type without a look at the operation code.
        if (dato == 33)
            tipo = cheques ? QStringLiteral("6") : QStringLiteral("2");
        else
            tipo = cheques ? QStringLiteral("7") : QStringLiteral("3");
        Clave(linea, true);
        SinBlancos(b.strIbanCta, linea, 32, 4);
        Tomar(b.strBbanCta, linea, 36, 30);
        break;
    case 34:
        Clave(linea, false);
        // Under "CHEQUES" the country code goes to the beneficiary's country; otherwise it goes to
        // the account's.
        SinBlancos(cheques ? b.strIsoPaisBen : b.strIsoCta, linea, 45, 2);
        SinBlancos(b.strSwiftCta, linea, 53, 11);
        break;
    case 35:
        Clave(linea, false);
        Tomar(b.strNombreBen, linea, 32, 36);
        break;
    case 36:
        Tomar(b.strDomicilioBen, linea, 32, 36);
        Clave(linea, false);
        break;
    case 37:
        Clave(linea, false);
        Anadir(b.strDomicilioBen, linea, 32, 36);
        break;
    case 38:
        Clave(linea, false);
        Tomar(b.strCodPostalBen, linea, 32, 5);
        Tomar(b.strLocalidadBen, linea, 37, 31);
        break;
    case 39:
        Clave(linea, false);
        Tomar(b.strPaisBen, linea, 32, 36);
        break;
    default:
        break;
    }
}

void LectorBeneficiarios::Clave(const QByteArray &linea, bool siempre)
{
    TipoBenef &b = m.Benef();
    // Every call that gets past this test counts its key, either as repeated or as newly added.
    if (!siempre && !b.strClaveBen.isEmpty())
        return;
    Tomar(b.strClaveBen, linea, 17, 12);
    if (m.Buscar_Beneficiario(b.strClaveBen))
        ++mImp.mlngBeneficiariosRepetidos;
    else
        mImp.mastrBeneficiarios.Agregar(b.strClaveBen);
}

void LectorBeneficiarios::Total(const QByteArray &linea, bool delFichero)
{
    qint64 registros = 0;
    qint64 ordenes = 0;
    if (!delFichero) {
        mImp.mlngOrdenesTotal += mImp.mlngOrdenesGrupo;
        mImp.mlngRegistrosTotal += mImp.mlngRegistrosGrupo;
        registros = mImp.mlngRegistrosGrupo;
        ordenes = mImp.mlngOrdenesGrupo;
    } else {
        mImp.mlngRegistrosTotal += mImp.mlngRegistrosGrupo;
        registros = mImp.mlngRegistrosTotal;
        ordenes = mImp.mlngOrdenesTotal;
    }
    // The beneficiary is stored before the counts are checked. With false, the order's data list
    // is kept.
    Terminar(false);
    // Lines and payments only; the amounts take no part in this import. A wrong file may
    // hold millions of totals records: past their own bound, as in the bank-file run,
    // their lines are incidents like any other.
    if (RegistrosBanco::Cuenta(Corte(linea, 52, 10)) != registros ||
        RegistrosBanco::Cuenta(Corte(linea, 44, 8)) != ordenes) {
        // While mTotalesDelRun has room, the mismatch is a run text and always shown; past that
        // bound it is an incident, subject to the box's own bound.
        if (mImp.mTotalesDelRun.Cabe())
            m.TextoDelRun(Globals::Texto(740));
        else
            m.Incidencia(Globals::Texto(740));
    }
    mImp.mlngRegistrosGrupo = 0;
    mImp.mlngOrdenesGrupo = 0;
}

void LectorBeneficiarios::Terminar(bool olvidarDatos)
{
    // Stores only a buffer that TypeBenefRellenoImportBenef reports as filled. The pending errors
    // are "~"-separated, and each non-empty piece becomes one incident.
    if (m.TypeBenefRellenoImportBenef())
        m.GrabarBeneficiario(true);
    for (const QString &pieza : mImp.mstrErrores.split(u'~', Qt::SkipEmptyParts))
        m.Incidencia(pieza);
    mImp.mstrErrores.clear();
    m.VaciaTypeBenef();
    if (olvidarDatos)
        mDatosOrden.clear();
}

void LectorBeneficiarios::SinTotales()
{
    // No 08 or 09 record after the last payment: the file may be cut short inside it, so
    // its beneficiary is not stored from what was read, and the user is told.
    if (!m.TypeBenefRelleno(true))
        return;
    // The number is the next one after those already imported or refused. For example, 7 imported
    // and 2 erroneous give nº 10.
    m.Incidencia(QStringLiteral("Error en el Beneficiario nº %1 - El fichero termina sin su línea de totales, no se "
                            "importará este Beneficiario")
                 .arg(mImp.mlngBeneficiariosImp + mImp.mlngBeneficiariosErroneos + 1));
    m.VaciaTypeBenef();
}

void LectorBeneficiarios::Progreso(int valor)
{
    // The bar is set only when the value changes; Leer's final 1000 sets it whatever the file
    // reported.
    if (!mBarra || valor == mProgreso)
        return;
    mProgreso = valor;
    mBarra->setValue(valor);
}
