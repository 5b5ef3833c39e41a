/*
 * Runs a report design over a query and lays it out into pages. Ejecutar opens the recordset from
 * FijarOrigen's SQL and walks it row by row. On each row it compares every group header's break
 * column with the value it stored, closes the footers of the groups that ended, opens new headers,
 * counts, and lays out the detail. Maquetar turns a section into a Bloque: it fills fields from
 * the current row, lets Format change them, then wraps the text and grows or clips each box.
 * Paginacion places each Bloque and calls back for page headers and footers, and the Initialize,
 * DataInitialize, FetchData, Format and AfterPrint hooks fire along this flow.
 */
#include "reports/Informe.h"

#include "core/Importe.h"
#include "core/cConexion.h"
#include "reports/Paginacion.h"

#include <QTextLayout>

#include <cmath>

namespace Informes {
namespace {

inline const QString kArial = QStringLiteral("Arial");

// An invalid variant and a null one both count as Null, so a missing column and a database Null
// behave alike.
bool Nulo(const QVariant &v) { return !v.isValid() || v.isNull(); }

// Two values of a break column name the same group: both Null, or the same text.
bool MismoGrupo(const QVariant &a, const QVariant &b)
{
    // Null matches only Null, so a Null and an empty string start different groups.
    if (Nulo(a) || Nulo(b))
        return Nulo(a) && Nulo(b);
    return a.toString() == b.toString();
}

bool EsEntero(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString SinBlancosFinales(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

} // namespace

QString TextoValor(const QVariant &valor, const QString &formato)
{
    if (Nulo(valor))
        return QString();
    // Only integer values with the money format go through Importe::ATexto. A double with
    // "#,##0.00", or an integer with any other format, prints through toString.
    if (formato == u"#,##0.00" && EsEntero(valor))
        return Importe::ATexto(valor.toLongLong());
    return valor.toString();
}

Informe::Informe(DisenoInforme diseno) : mDiseno(std::move(diseno)) {}

Informe::~Informe() = default;

void Informe::FijarTextos(std::initializer_list<std::pair<const char *, QString>> textos)
{
    for (const auto &[control, texto] : textos)
        Control(QString::fromLatin1(control)).texto = texto;
}

void Informe::FijarOrigen(const QString &sql, const QVariantList &parametros)
{
    mSql = sql;
    mParametros = parametros;
}

QFontMetricsF Informe::Medidas(const Letra &letra)
{
    // Metrics are cached by point size and boldness only; the family is always Arial.
    const QString clave = QStringLiteral("%1|%2").arg(letra.puntos).arg(letra.negrita);
    auto it = mMedidas.find(clave);
    if (it == mMedidas.end())
        it = mMedidas.insert(clave, QFontMetricsF(PaginasInforme::Letra(kArial, letra.puntos, letra.negrita)));
    return *it;
}

QStringList Informe::Lineas(const QString &texto, const Letra &letra, int ancho)
{
    const QFontMetricsF fm = Medidas(letra);
    QStringList lineas;
    // Splitting on newlines keeps the text's own line breaks, and an empty paragraph yields an
    // empty line.
    for (const QString &parrafo : texto.split(u'\n')) {
        // A paragraph that fits is kept whole. Wider ones go through QTextLayout, which breaks at
        // word boundaries, or anywhere when a single word is wider than the box.
        if (fm.horizontalAdvance(parrafo) <= ancho) {
            lineas << parrafo;
            continue;
        }
        QTextLayout disposicion(parrafo, PaginasInforme::Letra(kArial, letra.puntos, letra.negrita));
        QTextOption opcion;
        opcion.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        disposicion.setTextOption(opcion);
        disposicion.beginLayout();
        for (QTextLine l = disposicion.createLine(); l.isValid(); l = disposicion.createLine()) {
            l.setLineWidth(ancho);
            // The blanks where a line breaks stay at the end of that line, so they are trimmed
            // off.
            lineas << SinBlancosFinales(parrafo.mid(l.textStart(), l.textLength()));
        }
        disposicion.endLayout();
    }
    return lineas;
}

QString Informe::TextoDe(const ControlInforme &c) const
{
    // Count controls print the running count, which is 0 before anything has been counted.
    if (c.resumen == Resumen::Cuenta)
        return QString::number(mCuentas.value(c.nombre));
    return TextoValor(Campo(c.columna), c.formato);
}

Bloque Informe::Maquetar(SeccionInforme &seccion)
{
    // Fields take the row's values first; Format may still change them.
    for (ControlInforme &c : seccion.controles)
        if (c.tipo == TipoControl::Campo && (c.resumen == Resumen::Cuenta || (c.resumen == Resumen::Ninguno &&
                                                                                 !c.columna.isEmpty())))
            c.texto = TextoDe(c);
    // Format runs after the values are filled in, so it can override them or hide controls.
    // Visibility is read only after it runs.
    Format(seccion);

    Bloque b;
    b.seccion = &seccion;
    b.salto = seccion.saltoDespues;
    // A hidden section still returns a block, marked as omitted, that keeps its page-break flag.
    if (!seccion.visible) {
        b.omitida = true;
        return b;
    }
    int alto = seccion.alto;
    for (const ControlInforme &c : seccion.controles) {
        if (!c.visible)
            continue;
        ElementoInforme e;
        e.control = c.nombre;
        e.seccion = seccion.nombre;
        e.rect = QRect(c.caja.izq, c.caja.arriba, c.caja.ancho, c.caja.alto);
        e.fondo = c.fondo;
        switch (c.tipo) {
        case TipoControl::Linea:
            e.tipo = ElementoInforme::Tipo::Linea;
            break;
        case TipoControl::Rectangulo:
            e.tipo = ElementoInforme::Tipo::Rectangulo;
            break;
        case TipoControl::Imagen:
            e.tipo = ElementoInforme::Tipo::Imagen;
            e.imagen = c.imagen;
            break;
        case TipoControl::Etiqueta:
        case TipoControl::Campo: {
            // A box without width or height prints nothing.
            if (c.caja.ancho <= 0 || c.caja.alto <= 0)
                continue;
            e.tipo = ElementoInforme::Tipo::Texto;
            e.fuente = kArial;
            e.puntos = c.letra.puntos;
            e.negrita = c.letra.negrita;
            e.alineacion = c.alineacion;
            if (c.tipo == TipoControl::Campo &&
                (c.resumen == Resumen::NumeroPagina || c.resumen == Resumen::TotalPaginas)) {
                // Page-number fields get no text here. Their element index is recorded so the
                // number can be written in later.
                b.marcas.append({int(b.elementos.size()), c.resumen});
                break;
            }
            QStringList lineas = Lineas(c.texto, c.letra, c.caja.ancho);
            const double interlinea = Medidas(c.letra).lineSpacing();
            if (c.crece) {
                // Example: 3 lines at a spacing of 14.5 need ceil(43.5) = 44, so the box grows to
                // 44 unless it is already taller.
                e.rect.setHeight(qMax(c.caja.alto, int(std::ceil(lineas.size() * interlinea))));
            } else {
                // Example: a box 30 high at a spacing of 14.5 keeps 2 lines. A box shorter than
                // one line still keeps 1.
                const int caben = qMax(1, int(c.caja.alto / interlinea));
                lineas = lineas.mid(0, caben);
            }
            e.texto = lineas.join(u'\n');
            break;
        }
        }
        // Lines don't stretch the section. Every other element raises its height to that element's
        // bottom edge plus 1.
        if (e.tipo != ElementoInforme::Tipo::Linea)
            alto = qMax(alto, e.rect.bottom() + 1);
        b.elementos.append(std::move(e));
    }
    b.alto = alto;
    return b;
}

void Informe::Contar()
{
    for (const SeccionInforme &s : mDiseno.secciones)
        for (const ControlInforme &c : s.controles)
            if (c.resumen == Resumen::Cuenta) {
                const QVariant v = Campo(c.columna);
                // Only non-null, non-empty values are counted.
                if (!Nulo(v) && !v.toString().isEmpty())
                    ++mCuentas[c.nombre];
            }
}

void Informe::ReiniciarCuentas(const QString &cabecera)
{
    for (const SeccionInforme &s : mDiseno.secciones)
        for (const ControlInforme &c : s.controles)
            if (c.resumen == Resumen::Cuenta && c.grupoCuenta.compare(cabecera, Qt::CaseInsensitive) == 0)
                mCuentas[c.nombre] = 0;
}

InformeMaquetado Informe::Ejecutar()
{
    Initialize();
    Recordset rs;
    gConexion().openrecordset(rs, mSql, mParametros);
    DataInitialize();

    QList<SeccionInforme *> cabeceras = mDiseno.CabecerasGrupo();
    QList<SeccionInforme *> pies;
    // A header's footer is the group footer whose grupo names it, and the last match wins. A
    // header without one gets a null slot, so pies stays aligned with cabeceras by index.
    for (const SeccionInforme *c : cabeceras) {
        SeccionInforme *pie = nullptr;
        for (SeccionInforme &s : mDiseno.secciones)
            if (s.tipo == TipoSeccion::PieGrupo && s.grupo.compare(c->nombre, Qt::CaseInsensitive) == 0)
                pie = &s;
        pies << pie;
    }
    SeccionInforme *detalle = mDiseno.DeTipo(TipoSeccion::Detalle);
    SeccionInforme *cabeceraPagina = mDiseno.DeTipo(TipoSeccion::CabeceraPagina);
    SeccionInforme *piePagina = mDiseno.DeTipo(TipoSeccion::PiePagina);

    InformeMaquetado informe;
    informe.titulo = tag;
    informe.margen = mDiseno.margen;
    informe.orientacion = mDiseno.apaisado ? QPageLayout::Landscape : QPageLayout::Portrait;

    Paginacion::Secciones secciones;
    if (cabeceraPagina)
        secciones.cabeceraPagina = [this, cabeceraPagina] { return Maquetar(*cabeceraPagina); };
    if (piePagina) {
        secciones.piePagina = [this, piePagina] { return Maquetar(*piePagina); };
        // An invisible footer reserves no height.
        secciones.altoPie = piePagina->visible ? piePagina->alto : 0;
    }
    secciones.impresa = [this](SeccionInforme &s) { AfterPrint(s); };
    Paginacion paginas(PaginasInforme::Papel(informe), mDiseno.margen, std::move(secciones));
    if (SeccionInforme *s = mDiseno.DeTipo(TipoSeccion::CabeceraInforme))
        paginas.CabeceraInforme(Maquetar(*s));

    const qsizetype n = cabeceras.size();
    QVariantList anteriores(n);
    Coleccion anterior;
    bool primero = true;
    for (;;) {
        if (rs->Eof()) {
            // At the end of the data, FetchData is told so once and the loop stops.
            FetchData(true);
            break;
        }
        mRegistro = rs->Registro();
        // The row is copied before moving on, so Campo reads it from mRegistro while the cursor is
        // already past it.
        rs->MoveNext();
        FetchData(false);

        // The first row opens every header. After that, nivel is the outermost header whose value
        // changed, or n when none did. Example: with headers A and B, if only B changes then nivel
        // is 1, so B's footer closes and B reopens while A stays open.
        qsizetype nivel = primero ? 0 : n;
        for (qsizetype k = 0; k < n && !primero; ++k)
            if (!MismoGrupo(Campo(cabeceras[k]->ruptura), anteriores[k])) {
                nivel = k;
                break;
            }
        if (!primero && nivel < n) {
            // The footers of the groups that end show the row they ended with.
            std::swap(mRegistro, anterior);
            // Footers close innermost first.
            for (qsizetype k = n - 1; k >= nivel; --k)
                if (pies[k])
                    paginas.Colocar(Maquetar(*pies[k]));
            std::swap(mRegistro, anterior);
        }
        for (qsizetype k = nivel; k < n; ++k) {
            // Counts are reset before the header is laid out, so a count shown in the header
            // starts at 0.
            ReiniciarCuentas(cabeceras[k]->nombre);
            anteriores[k] = Campo(cabeceras[k]->ruptura);
            paginas.Colocar(Maquetar(*cabeceras[k]));
        }
        // Counting comes after the headers, so the detail and the later footers include this row.
        Contar();
        if (detalle)
            paginas.Colocar(Maquetar(*detalle));
        anterior = mRegistro;
        primero = false;
    }
    // After the last row, every group closes, innermost first, with that row. An empty recordset
    // prints no group sections at all.
    if (!primero) {
        mRegistro = anterior;
        for (qsizetype k = n - 1; k >= 0; --k)
            if (pies[k])
                paginas.Colocar(Maquetar(*pies[k]));
    }
    if (SeccionInforme *s = mDiseno.DeTipo(TipoSeccion::PieInforme))
        paginas.Colocar(Maquetar(*s));
    informe.paginas = paginas.Terminar();
    return informe;
}

} // namespace Informes
