// One data line: which kind of line it is, whether it closes the ordering party, the
// remittance or the document being collected, and its fields cut into the buffers.
#include "seqimport/cImportSecuencial.h"

#include "core/TextoImportado.h"
#include "platform/Reloj.h"
#include "seqimport/BuferesSecuenciales.h"
#include "seqimport/FormatosSecuenciales.h"

using PlantillaSecuencial::kCabecera;
using PlantillaSecuencial::kLinea;
using PlantillaSecuencial::kRemesas;

void cImportSecuencial::TratarLinea(const QString &linea)
{
    const int fila = mPlantilla.ReconocerLinea(linea);
    if (fila < 0)
        return;
    const PlantillaSecuencial::LineaPlantilla &definicion = mPlantilla.mastrLineas().at(fila);
    mstrTipoLinea = definicion.rol;
    const QString &nombre = definicion.nombre;
    if (LectorLineasTexto::RecortarBlancos(nombre).isEmpty())
        return;

    QString *lista = &mstrGrupoRemesas; // Remesas and Nula lines share the remittance's group
    bool *repetida = &mblnRepeRemesas;
    if (mstrTipoLinea == kLinea) {
        lista = &mstrGrupoLinea;
        repetida = &mblnRepeLinea;
    } else if (mstrTipoLinea == kCabecera) {
        lista = &mstrGrupoCabecera;
        repetida = &mblnRepeCabecera;
    }
    mblnRepeCabecera = mblnRepeLinea = mblnRepeRemesas = false;
    // A name seen anywhere in the group's list, as a piece of it ("Detalle" within
    // "@Detalle2"), means the group starts again. The lists keep their room: a wrong file
    // starts a group on each of its lines.
    if (lista->contains(nombre)) {
        *repetida = true;
        CompruebaUltimaLinea(mstrTipoLinea);
        lista->resize(0);
    } else {
        CompruebaUltimaLinea(mstrTipoLinea);
    }
    lista->append(u'@').append(nombre);
    mblnRepeCabecera = mblnRepeLinea = mblnRepeRemesas = false;

    // A remittance's lines begin the next remittance: the one that waited for its orders'
    // concept has had all its orders.
    if (mstrTipoLinea == kRemesas)
        TerminarRemesaPorConcepto();
    const QList<CampoLeido> &campos = CamposDeFila(fila, nombre);
    if (!campos.isEmpty()) {
        ConseguirDatos(campos, linea, mValores);
        GrabarDatos(campos, mValores);
    }
}

void cImportSecuencial::CompruebaUltimaLinea(const QString &strTipoLinea)
{
    // A closed group's list is emptied keeping its room.
    const auto cerrarDocumento = [this] {
        Grabarlinea();
        mlngGrupoLinea = 0;
        mstrGrupoLinea.resize(0);
    };
    const auto cerrarOrdenante = [this] {
        GrabarCabecera();
        mlngGrupoCabecera = 0;
        mstrGrupoCabecera.resize(0);
    };
    // A remittance closed by one of its own lines also saves the document in hand, whose
    // group stays open.
    const auto cerrarRemesa = [this](bool conDocumento) {
        ++mlngRemesasLeidas;
        if (conDocumento)
            Grabarlinea();
        GrabarRemesas();
        mlngGrupoRemesas = 0;
        mstrGrupoRemesas.resize(0);
    };

    if (strTipoLinea == kCabecera) {
        if (mblnRepeCabecera || mlngGrupoCabecera == mPlantilla.mlngPlantillaCabecera()) {
            cerrarOrdenante();
            mblnRepeCabecera = false;
        } else {
            ++mlngGrupoCabecera;
        }
        if (mlngGrupoCabecera > mPlantilla.mlngPlantillaCabecera())
            cerrarOrdenante();
        if (mstrTipoLineaAnterior == kLinea)
            cerrarDocumento();
        if (mstrTipoLineaAnterior == kRemesas)
            cerrarRemesa(false);
    } else if (strTipoLinea == kLinea) {
        if (mblnRepeLinea || mlngGrupoLinea == mPlantilla.mlngPlantillaLinea())
            cerrarDocumento();
        else
            ++mlngGrupoLinea;
        if (mstrTipoLineaAnterior == kCabecera)
            cerrarOrdenante();
        if (mstrTipoLineaAnterior == kRemesas)
            cerrarRemesa(false);
    } else if (strTipoLinea == kRemesas) {
        if (mblnRepeRemesas || mlngGrupoRemesas == mPlantilla.mlngPlantillaRemesas()) {
            cerrarRemesa(true);
            mblnRepeRemesas = false;
        } else {
            ++mlngGrupoRemesas;
        }
        if (mlngGrupoRemesas > mPlantilla.mlngPlantillaRemesas())
            cerrarRemesa(true);
        if (mstrTipoLineaAnterior == kLinea)
            cerrarDocumento();
        if (mstrTipoLineaAnterior == kCabecera)
            cerrarOrdenante();
    }
    mstrTipoLineaAnterior = strTipoLinea;
}

const QList<cImportSecuencial::CampoLeido> &cImportSecuencial::CamposDeFila(int fila, const QString &nombre)
{
    if (fila >= mCamposFila.size())
        mCamposFila.resize(fila + 1);
    std::optional<QList<CampoLeido>> &campos = mCamposFila[fila];
    if (!campos)
        campos = CamposLeidos(nombre);
    return *campos;
}

const QList<cImportSecuencial::CampoLeido> &cImportSecuencial::CamposLeidos(const QString &nombre)
{
    auto it = mCamposLeidos.constFind(nombre);
    if (it != mCamposLeidos.cend())
        return it.value();
    QList<CampoLeido> leidos;
    for (const PlantillaSecuencial::CampoPlantilla &c : mPlantilla.Campos(nombre)) {
        CampoLeido l;
        l.campo = c;
        l.fecha = c.tipo.size() > 5 && c.tipo.left(5).toUpper() == QLatin1String("FECHA");
        // "[3-Ordenes].Importe": the table's text inside the brackets, the column after ".".
        const qsizetype punto = c.asociacion.indexOf(u'.');
        if (punto < 2) {
            l.destino = CampoLeido::Destino::Invalido;
        } else {
            const QString tabla = c.asociacion.mid(1, punto - 2).toUpper();
            l.columna = BuferesSecuenciales::Columna(c.asociacion.mid(punto + 1));
            using D = CampoLeido::Destino;
            if (tabla.contains(QLatin1String("CUENTAS_BENEFICIARIO")) || tabla.contains(QLatin1String("BENEFICIARIOS")))
                l.destino = D::Beneficiario;
            else if (tabla.contains(QLatin1String("CUENTAS_ORDENANTES")) || tabla.contains(QLatin1String("ORDENANTES")))
                l.destino = D::Ordenante;
            else if (tabla.contains(QLatin1String("ORDENES")))
                l.destino = D::Ordenes;
            else if (tabla.contains(QLatin1String("REMESAS")))
                l.destino = D::Remesas;
        }
        leidos.append(l);
    }
    return mCamposLeidos.insert(nombre, leidos).value();
}

int cImportSecuencial::AnchoImporte()
{
    int ancho = 0;
    for (const PlantillaSecuencial::LineaPlantilla &definicion : mPlantilla.mastrLineas()) {
        // A line without a name is never cut.
        if (LectorLineasTexto::RecortarBlancos(definicion.nombre).isEmpty())
            continue;
        for (const CampoLeido &l : CamposLeidos(definicion.nombre))
            if (l.destino == CampoLeido::Destino::Ordenes && l.columna.Mayusculas() == QLatin1String("IMPORTE"))
                ancho = qMax(ancho, l.campo.posicion.Largo().value_or(0));
    }
    return ancho;
}

void cImportSecuencial::ConseguirDatos(const QList<CampoLeido> &campos, const QString &linea, QStringList &valores)
{
    static const char *origen = "cImportSecuencial.ConseguirDatos";
    valores.clear();
    valores.reserve(campos.size());
    for (const CampoLeido &l : campos) {
        const PlantillaSecuencial::CampoPlantilla &c = l.campo;
        // A control character of the file is read as a blank, as the bank file reads it.
        QString valor = TextoImportado::SinControles(c.posicion.Pieza(linea, origen));
        if (l.fecha && !FormatosSecuenciales::EsFecha(valor))
            valor = ValorFecha(c.tipo, valor, c.asociacion);
        valores.append(valor);
    }
}

QString cImportSecuencial::ValorFecha(const QString &tipo, const QString &valor, const QString &asociacion)
{
    const FormatosSecuenciales::FechaLeida f = FormatosSecuenciales::CambiaFormato(tipo, valor);
    switch (f.resultado) {
    case FormatosSecuenciales::FechaLeida::Valida:
        return FormatosSecuenciales::TextoFecha(f.fecha);
    case FormatosSecuenciales::FechaLeida::Error:
        return FormatosSecuenciales::TextoFecha(Reloj::Hoy());
    case FormatosSecuenciales::FechaLeida::Invalida:
        break;
    }
    // An unreadable date of the remittance's issue or of a registration becomes today,
    // told; any other becomes no date, silently.
    const QString columna = asociacion.toUpper();
    QString motivo;
    if (columna.contains(QLatin1String("FALTA")))
        motivo = QStringLiteral("Fecha de Alta erronea, actualizada con la del día");
    else if (columna.contains(QLatin1String("FEMISION")))
        motivo = QStringLiteral("Fecha de Emisión erronea, actualizada con la del día");
    else
        return {};
    Incidencia(QStringLiteral("Error en la remesa nº %1 - %2").arg(mEstado.mlngNumRemesa + 1).arg(motivo));
    return FormatosSecuenciales::TextoFecha(Reloj::Hoy());
}

void cImportSecuencial::GrabarDatos(const QList<CampoLeido> &campos, const QStringList &valores)
{
    using D = CampoLeido::Destino;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        const CampoLeido &l = campos.at(i);
        const QString &valor = valores.at(i);
        switch (l.destino) {
        case D::Invalido:
            PlantillaSecuencial::ErrorPlantilla(5, QStringLiteral("tiene una asociación no válida"), l.campo.numLinea,
                                                l.campo.texto, "cImportSecuencial.GrabarDatos");
        case D::Beneficiario:
            BuferesSecuenciales::AnadirDatoBeneficiario(mEstado.tBenef, l.columna, valor);
            break;
        case D::Ordenante:
            BuferesSecuenciales::AnadirDatoordenante(mEstado.tOrdenante, l.columna, valor);
            break;
        case D::Ordenes:
            BuferesSecuenciales::AnadirDatoOrdenes(mEstado, mOpciones, l.columna, valor);
            break;
        case D::Remesas:
            BuferesSecuenciales::AnadirDatoRemesas(mEstado, l.columna, valor);
            break;
        case D::Ninguno:
            break;
        }
    }
}
