// The reader's loop, the header records 03 and 04, the totals 08 and 09, and the
// closing steps of a run.
#include "bankimport/LectorBanco.h"

#include "bankimport/RegistrosBanco.h"
#include "core/Globals.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/TextoSQL.h"
#include "export/CExportImport.h"
#include "platform/Eventos.h"

#include <QProgressBar>
#include <QWidget>

using namespace RegistrosBanco;
using TextoImportado::CampoRecortado;

namespace {

// A field taken only when the line reaches its first position; otherwise the buffer
// keeps what it holds.
void Tomar(QString &destino, const QByteArray &linea, int pos, int largo)
{
    if (linea.size() >= pos)
        destino = CampoRecortado(linea, pos, largo);
}

} // namespace

LectorBanco::LectorBanco(CExportImport &motor, const QString &strRemesa)
    : m(motor), mImp(motor.Estado()), mRemesa(strRemesa), mUltimo(kNinguno)
{
    if (QWidget *v = m.Ventana())
        mBarra = v->findChild<QProgressBar *>(QStringLiteral("prbProgreso"));
}

void LectorBanco::Leer(LectorLineas &fichero)
{
    Globals::g.gblnContinuar = true;
    mImp.mlngRegistrosGrupo = 0;
    QByteArray linea;
    // Cancelar is served while the reader yields; the flag is read before every line.
    while (Globals::g.gblnContinuar && fichero.Siguiente(linea)) {
        Progreso(fichero.Progreso());
        // Every line counts, blank and rejected ones too: incidents name the line of the file.
        ++mImp.mlngRegistrosGrupo;
        Linea(linea);
        Eventos::Ceder();
    }
    Cierre();
}

void LectorBanco::Linea(const QByteArray &linea)
{
    if (linea.isEmpty()) {
        ++mImp.mlngLineasRechazadas;
        Escribir(33);
        return;
    }
    const int minimo = LongitudMinima(linea);
    if (minimo < 0) {
        ++mImp.mlngLineasRechazadas;
        Escribir(34);
        return;
    }
    // Too short: reported, counted among the lines refused, and read with whatever
    // fields it reaches.
    if (linea.size() < minimo) {
        ++mImp.mlngLineasRechazadas;
        m.Rellena_strErrores(32);
    }
    const QByteArrayView codigo = Trozo(linea, 1, 2);
    const int dato = Dato(linea);
    if (codigo == "03")
        CabeceraOrdenante(dato, linea);
    else if (codigo == "04")
        CabeceraOperacion(linea);
    else if (codigo == "06")
        Detalle(dato, linea);
    else if (codigo == "08")
        Total(linea, false);
    else if (codigo == "09")
        Total(linea, true);
}

void LectorBanco::CabeceraOrdenante(int dato, const QByteArray &linea)
{
    if (dato != 1 && dato != 2 && dato != 3 && dato != 4 && dato != 7 && dato != 8)
        return; // a detail data number under a 03 code: counted only
    if (!SigueA(dato, mUltimo, mTipo))
        m.Rellena_strErrores(35);
    mUltimo = dato;

    TipoOrdenante &o = m.Ordenante();
    switch (dato) {
    case 1: {
        Tomar(o.strIdOrdenante, linea, 5, 9);
        Tomar(o.strSufijo, linea, 14, 3);
        Tomar(o.strEntidad, linea, 44, 4);
        Tomar(o.strOficina, linea, 48, 4);
        Tomar(o.strDC, linea, 52, 2);
        Tomar(o.strCuenta, linea, 54, 10);
        m.Remesa().datFEmision = linea.size() < 43 ? QDate() : FechaDDMMAA(Trozo(linea, 38, 6));
        if (m.Buscar_Ordenante(o.strIdOrdenante))
            ++mImp.mlngOrdenanteRepetido;
        else
            mImp.mastrOrdenantes.Agregar(o.strIdOrdenante);
        break;
    }
    case 2:
        Tomar(o.strNombre, linea, 32, 36);
        break;
    case 3: {
        // The street number stands at 63-67 when it is one; else the address runs to 67.
        const QString numero = CampoRecortado(linea, 63, 5);
        const bool conNumero = linea.size() > 62 && !numero.isEmpty() && Tools::blnSoloDigitos(numero);
        if (conNumero) {
            Tomar(o.strPlaza, linea, 32, 31);
            o.strNumero = numero;
        } else {
            Tomar(o.strPlaza, linea, 32, 36);
        }
        break;
    }
    case 4:
        Tomar(o.strLocalidad, linea, 32, 36);
        break;
    case 7:
        Tomar(o.strNombreRepresentante, linea, 32, 36);
        break;
    case 8:
        Tomar(o.strDomicilioRepresentante, linea, 32, 36);
        break;
    default:
        break;
    }
}

void LectorBanco::CabeceraOperacion(const QByteArray &linea)
{
    if (!SigueA(k04, mUltimo, mTipo))
        m.Rellena_strErrores(35);
    mUltimo = k04;
    // Cross-border and special operations carry "TRANSFERENCIAS" or "CHEQUES" here; the
    // first twelve characters tell their orders apart.
    Tomar(m.Remesa().strReferencia12, linea, 32, 12);
    Tomar(m.Remesa().strReferencia16, linea, 44, 16);
    // The 04 line is the first line of the new group.
    mImp.mlngRegistrosTotal += mImp.mlngRegistrosGrupo - 1;
    mImp.mlngRegistrosGrupo = 1;
    m.VaciaTypeRemesaTipo();
}

void LectorBanco::Total(const QByteArray &linea, bool delFichero)
{
    qint64 registros = 0;
    qint64 ordenes = 0;
    qint64 suma = 0;
    if (!delFichero) {
        mUltimo = k08;
        Entregar();
        mImp.mlngOrdenesTotal += mImp.mlngOrdenesGrupo;
        mSumaTotal += mSumaGrupo;
        mImp.mlngRegistrosTotal += mImp.mlngRegistrosGrupo;
        registros = mImp.mlngRegistrosGrupo;
        ordenes = mImp.mlngOrdenesGrupo;
        suma = mSumaGrupo;
    } else {
        mUltimo = k09;
        mImp.mlngRegistrosTotal += mImp.mlngRegistrosGrupo;
        Entregar();
        registros = mImp.mlngRegistrosTotal;
        ordenes = mImp.mlngOrdenesTotal;
        suma = mSumaTotal;
    }
    // Lines, orders and amount, all exact: the amount in cents.
    if (Cuenta(Trozo(linea, 52, 10)) != registros || Cuenta(Trozo(linea, 44, 8)) != ordenes ||
        Centimos(Trozo(linea, 32, 12)) != suma)
        m.Rellena_strErrores(30);
    mSumaGrupo = 0;
    mImp.mlngRegistrosGrupo = 0;
    mImp.mlngOrdenesGrupo = 0;
}

void LectorBanco::Entregar()
{
    m.GrabarGrupoImportacion(mRemesa, mTipo);
    mDatosOrden.clear();
}

void LectorBanco::Escribir(int codigo)
{
    m.Rellena_strErrores(codigo);
    Pendientes();
}

void LectorBanco::Pendientes() { m.GrabarLogImportacion(0, 0, {}); }

void LectorBanco::Cierre()
{
    const bool cancelado = !Globals::g.gblnContinuar;
    if (!cancelado && mUltimo != k09) {
        Entregar();
        Escribir(55);
    }
    m.ComprobarGruposImportados();
    if (cancelado)
        Escribir(63);
    // An incident still pending (the totals of a last 09 record) is written, not lost.
    Pendientes();
    Globals::g.glngPrimeraOrdenImportada = 0;
    Progreso(1000);
}

void LectorBanco::Progreso(int valor)
{
    if (!mBarra || valor == mProgreso)
        return;
    mProgreso = valor;
    mBarra->setValue(valor);
}
