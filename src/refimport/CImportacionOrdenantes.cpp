// What the four importers share: the incidents box, the filtered fields, the CRC-32 of a
// file and its key in the main INI file.
#include "refimport/CImportacionOrdenantes.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/FiltroCaracteres.h"
#include "core/LectorLineas.h"
#include "core/TextoImportado.h"
#include "core/Textos.h"
#include "core/modCRC.h"
#include "platform/Ficheros.h"
#include "refimport/CajaIncidencias.h"

#include <QFileInfo>

#include <algorithm>

CImportacionOrdenantes::CImportacionOrdenantes(QWidget *frmImportando) : mVentana(frmImportando) {}

QString CImportacionOrdenantes::Comprobar_CRC(const QString &StrFicheroImpUsu)
{
    return ConOrigen("CImportacionOrdenantes.Comprobar_CRC", [&] { return modCRC::strCRCFichero(StrFicheroImpUsu); });
}

bool CImportacionOrdenantes::EsNumerico(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool CImportacionOrdenantes::Leer(const QString &ruta, QByteArray &datos, const QString &siFalta) const
{
    if (!QFileInfo(ruta).isFile()) {
        Anadir(siFalta);
        return false;
    }
    // Only a regular file is read: a device or a pipe would never end.
    if (!Ficheros::LeerRegular(ruta, datos))
        throw ErrorApp(75, QStringLiteral("Error de acceso a la ruta o al archivo"));
    return true;
}

bool CImportacionOrdenantes::Registros::Siguiente(QByteArray &registro)
{
    if (!mLineas.Siguiente(registro))
        return false;
    // What an editor or a copy leaves after the last line end (blanks, the end-of-file
    // mark 0x1A) is no record: taken for one, it would be a short one.
    return !mLineas.SinFin() ||
           !std::all_of(registro.cbegin(), registro.cend(), [](char c) { return c == ' ' || c == '\x1A'; });
}

void CImportacionOrdenantes::Anadir(const QString &texto) const
{
    if (mMostradas.Cabe())
        AnadirDelRun(texto);
}

void CImportacionOrdenantes::AnadirDelRun(const QString &texto) const { CajaIncidencias::De(mVentana)->Anadir(texto); }

CImportacionOrdenantes::Ejecucion::Ejecucion(CImportacionOrdenantes &importador) : m(importador)
{
    m.mMostradas.Reiniciar();
    m.mRechazados = 0;
}

CImportacionOrdenantes::Ejecucion::~Ejecucion()
{
    const qint64 omitidas = m.mMostradas.Omitidas();
    if (omitidas == 0)
        return;
    // No error file keeps what the box left out: the line only counts it. A box that
    // cannot take it has failed the run already.
    try {
        CajaIncidencias::De(m.mVentana)->Anadir(
            TopeIncidencias::LineaResto(omitidas, TopeIncidencias::LineasRechazadas(m.mRechazados), {}) +
            QStringLiteral("\r\n"));
    } catch (...) {
    }
}

QString CImportacionOrdenantes::Linea(long n) { return LoadResString(11335) + QString::number(n); }

QString CImportacionOrdenantes::Filtrado(const QByteArray &registro, qsizetype pos, qsizetype largo) const
{
    QString texto = TextoImportado::CampoRecortado(registro, pos, largo);
    return Tools::strFiltrarCaracteres(texto, mVentana);
}

void CImportacionOrdenantes::GuardarCRC(const QByteArray &datos, const QString &clave)
{
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    // The bytes imported, not the file as it is now: one replaced during the run is new
    // to the next start-up.
    const QString crc = modCRC::strCRCDatos(datos);
    // A failed write reports itself; the import is done either way.
    Tools::blnEscribirINI(ini, clave, crc);
}
