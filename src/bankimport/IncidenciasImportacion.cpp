/*
 * Routes each text of an import run to the window's "txtIncidencias" box, to the error file, or to
 * both. Incidents reach the box only while the shown-incidents counter has room; run texts always
 * do; AlFichero texts never do. Without a window the error file is never opened and the run starts
 * out discarded, so Guardar returns false and RutaNombrada is empty. The closing line that counts
 * omitted incidents is put on the box at most once, with its line break placed according to
 * Saltos.
 */
#include "bankimport/IncidenciasImportacion.h"

#include "core/Controles.h"

#include <utility>

namespace {
const QString kCaja = QStringLiteral("txtIncidencias");
}

IncidenciasImportacion::IncidenciasImportacion(QWidget *ventana, const QString &rutaErrores, Saltos saltos)
    : mVentana(ventana), mRuta(rutaErrores), mSaltos(saltos)
{
    // Its runs store it pending (Guardar's pendiente), from a transaction opened after this.
    if (mVentana)
        mFichero.Abrir(mRuta, true);
    else
        mDescartado = true;
}

void IncidenciasImportacion::Empezar(const QString &texto)
{
    if (mVentana)
        Controles(mVentana).FijarTexto(kCaja, texto);
    mFichero.Escribir(texto);
}

void IncidenciasImportacion::EmpezarConCaja()
{
    if (mVentana)
        mFichero.Escribir(Controles(mVentana).Texto(kCaja));
}

void IncidenciasImportacion::Incidencia(const QString &texto)
{
    if (mMostradas.Cabe())
        Caja(texto);
    mFichero.Escribir(texto);
}

void IncidenciasImportacion::Texto(const QString &texto)
{
    Caja(texto);
    mFichero.Escribir(texto);
}

void IncidenciasImportacion::AlFichero(const QString &texto) { mFichero.Escribir(texto); }

void IncidenciasImportacion::Caja(const QString &texto) const
{
    if (mVentana)
        Controles(mVentana).AnadirTexto(kCaja, texto);
}

QString IncidenciasImportacion::RutaNombrada() const
{
    // A path is named only when the run was not discarded and the file reports itself sound; any
    // failed write empties it.
    return !mDescartado && mFichero.Sano() ? mRuta : QString();
}

QString IncidenciasImportacion::RutaSegura() const
{
    // Also empty when the file has no record yet, even if RutaNombrada would name it.
    return mFichero.SinRegistro() ? QString() : RutaNombrada();
}

QString IncidenciasImportacion::LineaResto(const QString &rechazados) const
{
    const qint64 omitidas = Omitidas();
    return omitidas == 0 ? QString() : TopeIncidencias::LineaResto(omitidas, rechazados, RutaNombrada());
}

void IncidenciasImportacion::CerrarIncidencias(const QString &rechazados)
{
    const QString linea = LineaResto(rechazados);
    // An empty line returns before std::exchange runs, so mCerrada stays false and a later call
    // can still close. Once the line is written, std::exchange makes every further call return
    // here.
    if (linea.isEmpty() || std::exchange(mCerrada, true))
        return;
    const QString salto = QStringLiteral("\r\n");
    // Despues gives line + "\r\n" and Antes gives "\r\n" + line, matching where the engine puts
    // its own line ends.
    Caja(mSaltos == Saltos::Despues ? linea + salto : salto + linea);
}

void IncidenciasImportacion::Anular(const QString &rechazados)
{
    // Discarding first sets mDescartado, so the closing line built next names no file.
    Descartar();
    CerrarIncidencias(rechazados);
}

bool IncidenciasImportacion::Guardar(QString *motivo, QString *aviso, bool pendiente)
{
    // The warning is cleared even on the discarded path, so callers never read a stale one.
    if (aviso)
        aviso->clear();
    if (mDescartado)
        return false;
    return mFichero.Terminar(motivo, aviso, pendiente);
}

bool IncidenciasImportacion::Confirmar(QString *motivo, QString *aviso)
{
    return mFichero.Confirmar(motivo, aviso);
}

void IncidenciasImportacion::Descartar()
{
    mDescartado = true;
    mFichero.Descartar();
}
