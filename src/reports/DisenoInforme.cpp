/*
 * Builds a report layout in memory. DisenoInforme::Agregar appends sections, the SeccionInforme
 * methods append controls, and each returns a reference for further settings. Seccion and Control
 * find items by name regardless of case and raise ErrorApp 438 when nothing matches. The returned
 * references point into QLists, so they hold only while that list is unchanged: finish a control's
 * settings before adding the next control to the same section.
 */
#include "reports/DisenoInforme.h"

#include "core/ErrorApp.h"

namespace Informes {
namespace {

ControlInforme &Nuevo(SeccionInforme &s, const QString &nombre, TipoControl tipo, Caja caja)
{
    ControlInforme c;
    c.nombre = nombre;
    c.tipo = tipo;
    c.caja = caja;
    s.controles.append(c);
    // Returns the stored element, not the local c, so settings made through the reference reach
    // the layout.
    return s.controles.last();
}

[[noreturn]] void NoExiste(const QString &nombre)
{
    throw ErrorApp(438, QStringLiteral("El objeto no admite esta propiedad o método (%1).").arg(nombre));
}

} // namespace

ControlInforme &SeccionInforme::Etiqueta(const QString &nombre, const QString &texto, Caja caja, Letra letra,
                                         Qt::Alignment alineacion)
{
    ControlInforme &c = Nuevo(*this, nombre, TipoControl::Etiqueta, caja);
    c.texto = texto;
    c.letra = letra;
    c.alineacion = alineacion;
    return c;
}

ControlInforme &SeccionInforme::Campo(const QString &nombre, const QString &columna, Caja caja, Letra letra,
                                      Qt::Alignment alineacion)
{
    ControlInforme &c = Nuevo(*this, nombre, TipoControl::Campo, caja);
    c.columna = columna;
    c.letra = letra;
    c.alineacion = alineacion;
    return c;
}

ControlInforme &SeccionInforme::Linea(const QString &nombre, int x1, int y1, int x2, int y2)
{
    // The end point is kept as width and height offsets: (100, 200) to (400, 200) gives the box
    // {100, 200, 300, 0}.
    return Nuevo(*this, nombre, TipoControl::Linea, {x1, y1, x2 - x1, y2 - y1});
}

ControlInforme &SeccionInforme::Rectangulo(const QString &nombre, Caja caja, const QColor &relleno)
{
    ControlInforme &c = Nuevo(*this, nombre, TipoControl::Rectangulo, caja);
    c.fondo = relleno;
    return c;
}

ControlInforme &SeccionInforme::Imagen(const QString &nombre, Caja caja, const QImage &imagen)
{
    ControlInforme &c = Nuevo(*this, nombre, TipoControl::Imagen, caja);
    c.imagen = imagen;
    return c;
}

SeccionInforme &DisenoInforme::Agregar(TipoSeccion tipo, const QString &nombre, int alto)
{
    SeccionInforme s;
    s.nombre = nombre;
    s.tipo = tipo;
    s.alto = alto;
    secciones.append(s);
    return secciones.last();
}

SeccionInforme &DisenoInforme::Seccion(const QString &nombre)
{
    // With duplicate names the first section in page order wins.
    for (SeccionInforme &s : secciones)
        if (s.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return s;
    // NoExiste throws and never returns, so the function needs no return after the loop.
    NoExiste(nombre);
}

ControlInforme &DisenoInforme::Control(const QString &nombre)
{
    // Searches across every section in page order and returns the first control with the name,
    // whichever section holds it.
    for (SeccionInforme &s : secciones)
        for (ControlInforme &c : s.controles)
            if (c.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
                return c;
    NoExiste(nombre);
}

// Returns the first section of the type in page order.
SeccionInforme *DisenoInforme::DeTipo(TipoSeccion tipo)
{
    for (SeccionInforme &s : secciones)
        if (s.tipo == tipo)
            return &s;
    return nullptr;
}

QList<SeccionInforme *> DisenoInforme::CabecerasGrupo()
{
    QList<SeccionInforme *> r;
    // The pointers stay valid only while secciones is not changed.
    for (SeccionInforme &s : secciones)
        if (s.tipo == TipoSeccion::CabeceraGrupo)
            r << &s;
    return r;
}

QImage ImagenLirvane()
{
    // Loaded from the resources on the first call only; later calls return the same shared image.
    static const QImage imagen(QStringLiteral(":/resources/lirvane.png"));
    return imagen;
}

} // namespace Informes
