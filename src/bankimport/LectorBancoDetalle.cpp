// The payment detail records (06): which record begins an order and which ends the one in
// hand, the order's product type, the permission per record, the beneficiary key, the
// amounts and the fields.
#include "bankimport/LectorBanco.h"

#include "bankimport/EstadoImportacion.h"
#include "bankimport/RegistrosBanco.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "export/CExportImport.h"

#include <cstring>

using namespace RegistrosBanco;
using TextoImportado::Campo;
using TextoImportado::CampoRecortado;

namespace {

// The entry of a data number in the order's list: its three digits and "~".
QString Entrada(int dato) { return RegistrosBanco::Numero(dato) + u'~'; }

QString SinBlancos(const QString &texto)
{
    QString t = texto;
    t.remove(u' ');
    return t;
}

} // namespace

void LectorBanco::Detalle(int dato, const QByteArray &linea)
{
    if (FamiliaDe(dato) == Familia::Ninguna)
        return; // a header data number under a 06 code: counted only
    if (EsPrimero(dato))
        Primero(dato, linea);
    else
        Siguiente(dato, linea);
}

bool LectorBanco::Sigue(int dato) const { return SigueA(dato, mUltimo, mTipo); }

void LectorBanco::Primero(int dato, const QByteArray &linea)
{
    // Raised before the hand-over: logged with the order that ends here.
    if (!Sigue(dato)) {
        if (mImp.mlngRegistrosGrupo == 1)
            m.Rellena_strErrores(31);
        m.Rellena_strErrores(35);
    }
    mUltimo = dato;
    Entregar();
    ++mImp.mlngOrdenesGrupo;

    TipoOrden &o = m.Orden();
    const int posConcepto = dato == 10 ? 65 : 66;
    if (linea.size() >= posConcepto)
        o.strConcepto = CampoRecortado(linea, posConcepto, 1);
    // A 010 takes its type from its code or has none; a 033 or 043 whose code is not its
    // family's keeps the type of the order before it.
    const QString tipo =
        TipoDeOperacion(FamiliaDe(dato), Trozo(linea, 3, 2), o.strConcepto, m.Remesa().strReferencia12);
    if (dato == 10 || !tipo.isEmpty())
        mTipo = tipo;

    const bool permiso = m.PermisoTipo(mTipo);
    if (permiso) {
        m.Remesa().strTipoProducto = mTipo;
        ClaveBeneficiario(linea);
        if (dato == 10)
            m.Benef().strIsoCta = QStringLiteral("ES");
    }
    Campos(dato, linea, permiso);
    mDatosOrden += Entrada(dato);
}

void LectorBanco::Siguiente(int dato, const QByteArray &linea)
{
    const QByteArrayView operacion = Trozo(linea, 3, 2);
    if (TerminaOrden(dato, mDatosOrden, operacion))
        Entregar(); // the record begins an order of its own, without a first record

    // The type comes again from the code while the order has none yet (after a hand-over).
    const auto derivar = [&] {
        TipoRemesa &r = m.Remesa();
        if (!r.strTipoProducto.isEmpty())
            return;
        const QString tipo = TipoDeOperacion(FamiliaDe(dato), operacion, m.Orden().strConcepto, r.strReferencia12);
        if (!tipo.isEmpty())
            mTipo = tipo;
        r.strTipoProducto = mTipo;
    };
    // A 044 asks for permission with the type held before it.
    if (dato != 44)
        derivar();
    const bool permiso = m.PermisoTipo(mTipo);
    if (dato == 44)
        derivar();

    if (permiso || SecuenciaSiempre(dato)) {
        if (!Sigue(dato))
            m.Rellena_strErrores(35);
        mUltimo = dato;
    }
    // A blank key is taken, and counted as met, again at every record.
    if (permiso && m.Benef().strClaveBen.isEmpty())
        ClaveBeneficiario(linea);
    Campos(dato, linea, permiso);
    mDatosOrden += Entrada(dato);
}

void LectorBanco::ClaveBeneficiario(const QByteArray &linea)
{
    if (linea.size() < 17)
        return;
    const QString clave = CampoRecortado(linea, 17, 12);
    m.Benef().strClaveBen = clave;
    // Counts the orders whose beneficiary had one earlier in the run.
    if (m.Buscar_Beneficiario(clave))
        ++mImp.mlngBeneficiariosRepetidos;
    else
        mImp.mastrBeneficiarios.Agregar(clave);
}

bool LectorBanco::TipoEn(const char *tipos) const
{
    return !tipos || (mTipo.size() == 1 && mTipo.at(0).unicode() < 128 && mTipo.at(0) != u'\0' &&
                      std::strchr(tipos, char(mTipo.at(0).unicode())) != nullptr);
}

void LectorBanco::Importe(int dato, const QByteArray &linea, bool permiso)
{
    if (linea.size() < 32)
        return;
    qint64 centimos = Centimos(Trozo(linea, 32, 12));
    // National cheques and promissory notes carry their sign at 66.
    if (dato == 10 && TipoEn("58") && linea.size() >= 66 && (linea.at(65) == '-' || linea.at(65) == '1'))
        centimos = -centimos;
    // The group's total counts every payment of the file, also those the user may not
    // import.
    mSumaGrupo += centimos;
    if (permiso)
        m.Orden().curImporte = centimos;
}

void LectorBanco::Campos(int dato, const QByteArray &linea, bool permiso)
{
    if (dato == 10 || dato == 34 || dato == 44)
        Importe(dato, linea, permiso);
    if (!permiso)
        return;

    TipoOrden &o = m.Orden();
    TipoBenef &b = m.Benef();
    for (const CampoDetalle &c : CamposDe(dato)) {
        if (!TipoEn(c.tipos) || linea.size() < c.pos)
            continue;
        QString &destino = c.benef ? b.*(c.benef) : o.*(c.orden);
        switch (c.modo) {
        case Modo::Fijar:
            destino = CampoRecortado(linea, c.pos, c.largo);
            break;
        case Modo::Anadir:
            destino += CampoRecortado(linea, c.pos, c.largo);
            break;
        case Modo::SinBlancos:
            destino = SinBlancos(Campo(linea, c.pos, c.largo));
            break;
        case Modo::SinBlancosMayus:
            destino = SinBlancos(Campo(linea, c.pos, c.largo)).toUpper();
            break;
        case Modo::Literal:
            destino = Campo(linea, c.pos, c.largo);
            break;
        }
    }

    // Charges, and the dates of promissory notes and cheques.
    if (dato == 10 && linea.size() >= 64)
        o.strGastos = linea.at(63) == '1' ? QStringLiteral("1") : QStringLiteral("2");
    if ((dato == 34 || dato == 44) && linea.size() >= 44) {
        const char g = linea.at(43);
        o.strGastos = g == '1' ? QStringLiteral("1") : g == '2' ? QStringLiteral("2") : QStringLiteral("3");
    }
    if (dato == 10 && TipoEn("8") && linea.size() > 70)
        o.datFechaVto = FechaDDMMAA(Trozo(linea, 67, 6));
    if (dato == 11 && TipoEn("58") && linea.size() > 70)
        o.datFechaTalon = FechaDDMMAA(Trozo(linea, 67, 6));
}
