/*
 * Maps product and kind words to positions in the 16-character permission string, reads single
 * positions, and builds or edits the string. A read goes through blnTienePermiso, which picks the
 * grant position (PosicionProducto) or the kind position (PosicionAmbito, built on the grant
 * position plus an offset) and hands it to blnPosicion. blnPermisoTipo first turns a type digit
 * into its words with ProductoDeTipo, then asks for both positions. The writers pad a short string
 * with Completar before they index into it, but reads never pad and rely on blnPosicion's bounds
 * check instead.
 */
#include "users/Permisos.h"

namespace {

// Writers pad to this length; readers never pad.
constexpr int kLongitud = 16;

enum class Ambito { Ninguno, Nacionales, Transfronterizos, Especiales };

// "NACIONALES" must be the whole word; the other two may stand inside a longer text.
Ambito AmbitoDe(const QString &strAmbito)
{
    // The order decides mixed texts: a text containing both "TRANSFRONTERIZOS" and "ESPECIALES" is
    // Transfronterizos, and "NACIONALES X" is Ninguno.
    if (strAmbito == Permisos::kNacionales)
        return Ambito::Nacionales;
    if (strAmbito.contains(Permisos::kTransfronterizos))
        return Ambito::Transfronterizos;
    if (strAmbito.contains(Permisos::kEspeciales))
        return Ambito::Especiales;
    return Ambito::Ninguno;
}

QString Completar(const QString &strPermisos)
{
    // A longer string is returned whole, not cut; "11" becomes "11" followed by fourteen "0".
    return strPermisos.size() >= kLongitud ? strPermisos
                                           : strPermisos + QString(kLongitud - strPermisos.size(), u'0');
}

// Positions from 1 to ultima, both included.
void Fijar(QString &s, int primera, int ultima, QChar valor)
{
    // Callers must pass 1 <= primera and ultima <= s.size(), which Completar ensures for positions
    // up to 16.
    for (int p = primera; p <= ultima; ++p)
        s[p - 1] = valor;
}

} // namespace

namespace Permisos {

int PosicionProducto(const QString &strProducto)
{
    if (strProducto == kTransferencias)
        return 3;
    if (strProducto == kNominas)
        return 7;
    if (strProducto == kCheques)
        return 11;
    if (strProducto == kPagares)
        return 15;
    return 0;
}

int PosicionAmbito(const QString &strProducto, const QString &strAmbito)
{
    const Ambito a = AmbitoDe(strAmbito);
    if (a == Ambito::Ninguno)
        return 0;
    // Cheques with "TRANSFRONTERIZOS" gives 11 + 2 = 13; Nóminas with "ESPECIALES" gives 0; an
    // unknown product gives grant 0 and falls through to 0.
    const int grant = PosicionProducto(strProducto);
    // Nóminas and Pagarés only have the national kind.
    if (grant == 7 || grant == 15)
        return a == Ambito::Nacionales ? grant + 1 : 0;
    if (grant == 3 || grant == 11)
        return grant + (a == Ambito::Nacionales ? 1 : a == Ambito::Transfronterizos ? 2 : 3);
    return 0;
}

bool blnPosicion(const QString &strPermisos, int posicion)
{
    // Position 0, the unknown answer of both position functions, always gives false.
    return posicion >= 1 && posicion <= strPermisos.size() && strPermisos[posicion - 1] == u'1';
}

std::optional<ProductoAmbito> ProductoDeTipo(const QString &strTipoProducto)
{
    static const ProductoAmbito kTipos[] = {
        {kTransferencias, kNacionales}, {kTransferencias, kTransfronterizos},
        {kTransferencias, kEspeciales}, {kNominas, kNacionales},
        {kCheques, kNacionales},        {kCheques, kTransfronterizos},
        {kCheques, kEspeciales},        {kPagares, kNacionales},
    };
    // "01", " 1" and the empty text are all refused.
    if (strTipoProducto.size() != 1 || strTipoProducto[0] < u'1' || strTipoProducto[0] > u'8')
        return std::nullopt;
    // "6" is index 5, Cheques with TRANSFRONTERIZOS.
    return kTipos[strTipoProducto[0].unicode() - u'1'];
}

bool blnPermisoTipo(const QString &strPermisos, const QString &strTipoProducto)
{
    // An unknown type is refused rather than allowed: nothing may pass that no
    // permission covers.
    const std::optional<ProductoAmbito> tipo = ProductoDeTipo(strTipoProducto);
    if (!tipo)
        return false;
    // Type "4" needs positions 7 and 8 both "1".
    return Tools::blnTienePermiso(strPermisos, tipo->producto, QString(), true)
        && Tools::blnTienePermiso(strPermisos, tipo->producto, tipo->ambito, false);
}

QString strPermisosNuevoUsuario(const Productos &p)
{
    const auto grupo = [](bool marcado, int longitud) { return QString(longitud, marcado ? u'1' : u'0'); };
    // 2 + 4 + 4 + 4 + 2 = 16 characters, and positions 1 and 2 are always "0". Transferencias and
    // Pagarés ticked give "0011110000000011".
    return QStringLiteral("00") + grupo(p.transferencias, 4) + grupo(p.nominas, 4)
        + grupo(p.cheques, 4) + grupo(p.pagares, 2);
}

QString strPermisosUsuarioExistente(const QString &strPermisos, const Productos &p)
{
    // Returned without padding.
    if (strPermisos.startsWith(QStringLiteral("11")))
        return strPermisos;
    QString s = Completar(strPermisos);
    struct Grupo {
        bool marcado;
        int primera;
        int ultima;
    };
    // The ranges follow the layout strPermisosNuevoUsuario writes.
    const Grupo grupos[] = {
        {p.transferencias, 3, 6}, {p.nominas, 7, 10}, {p.cheques, 11, 14}, {p.pagares, 15, 16}};
    for (const Grupo &g : grupos) {
        // With s = "0001110000000000" and Cheques ticked, s[10] is "0", so positions 11 to 14
        // become "1111"; with Cheques unticked, only position 11 is set to "0".
        if (!g.marcado)
            Fijar(s, g.primera, g.primera, u'0');
        else if (s[g.primera - 1] != u'1')
            Fijar(s, g.primera, g.ultima, u'1');
    }
    return s;
}

QString strFijarAmbito(const QString &strPermisos, const QString &strProducto,
                       const QString &strAmbito, bool blnMostrar)
{
    const int posicion = PosicionAmbito(strProducto, strAmbito);
    // An unknown pair returns the string unpadded.
    if (posicion == 0)
        return strPermisos;
    QString s = Completar(strPermisos);
    // The grant is left alone, so showing a kind of an ungranted product still fails
    // blnPermisoTipo.
    s[posicion - 1] = blnMostrar ? u'1' : u'0';
    return s;
}

} // namespace Permisos

namespace Tools {

bool blnTienePermiso(const QString &strPermisos, const QString &strProducto,
                     const QString &strAmbito, bool blnSoloProducto)
{
    const int posicion = blnSoloProducto ? Permisos::PosicionProducto(strProducto)
                                         : Permisos::PosicionAmbito(strProducto, strAmbito);
    return Permisos::blnPosicion(strPermisos, posicion);
}

} // namespace Tools
