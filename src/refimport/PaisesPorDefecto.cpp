/*
 * Provides the countries file built into the resources and recognises it, both as this version
 * ships it and as an earlier version did. It writes that file into an empty import folder. It also
 * runs an upgrade step that blanks the customs codes left by the earlier file. Datos reads the
 * resource only once and is shared by every check. EsElEnviado on a path compares the file's size
 * before reading it. Instalar and QuitarCodigosAnteriores both look up "CRC Paises" in the main
 * INI file to decide whether to act.
 */
#include "refimport/PaisesPorDefecto.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "core/modCRC.h"
#include "platform/Ficheros.h"
#include "platform/PerfilIni.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PaisesPorDefecto {

namespace {

// An unreadable resource gives empty bytes: no file then matches it, and Instalar reports that it
// could not write.
QByteArray Recurso(const QString &nombre)
{
    QFile f(nombre);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each country of the earlier file with the code it gave it: two letters, then the ISO
// numeric code it put where the customs code goes.
constexpr char kCodigosAnteriores[] =
    "AD020 AE784 AF004 AG028 AI660 AL008 AM051 AO024 AQ010 AR032 AS016 AT040 "
    "AU036 AW533 AX248 AZ031 BA070 BB052 BD050 BE056 BF854 BG100 BH048 BI108 "
    "BJ204 BL652 BM060 BN096 BO068 BQ535 BR076 BS044 BT064 BV074 BW072 BY112 "
    "BZ084 CA124 CC166 CD180 CF140 CG178 CH756 CI384 CK184 CL152 CM120 CN156 "
    "CO170 CR188 CU192 CV132 CW531 CX162 CY196 CZ203 DE276 DJ262 DK208 DM212 "
    "DO214 DZ012 EC218 EE233 EG818 EH732 ER232 ES724 ET231 FI246 FJ242 FK238 "
    "FM583 FO234 FR250 GA266 GB826 GD308 GE268 GF254 GG831 GH288 GI292 GL304 "
    "GM270 GN324 GP312 GQ226 GR300 GS239 GT320 GU316 GW624 GY328 HK344 HM334 "
    "HN340 HR191 HT332 HU348 ID360 IE372 IL376 IM833 IN356 IO086 IQ368 IR364 "
    "IS352 IT380 JE832 JM388 JO400 JP392 KE404 KG417 KH116 KI296 KM174 KN659 "
    "KP408 KR410 KW414 KY136 KZ398 LA418 LB422 LC662 LI438 LK144 LR430 LS426 "
    "LT440 LU442 LV428 LY434 MA504 MC492 MD498 ME499 MF663 MG450 MH584 MK807 "
    "ML466 MM104 MN496 MO446 MP580 MQ474 MR478 MS500 MT470 MU480 MV462 MW454 "
    "MX484 MY458 MZ508 NA516 NC540 NE562 NF574 NG566 NI558 NL528 NO578 NP524 "
    "NR520 NU570 NZ554 OM512 PA591 PE604 PF258 PG598 PH608 PK586 PL616 PM666 "
    "PN612 PR630 PS275 PT620 PW585 PY600 QA634 RE638 RO642 RS688 RU643 RW646 "
    "SA682 SB090 SC690 SD729 SE752 SG702 SH654 SI705 SJ744 SK703 SL694 SM674 "
    "SN686 SO706 SR740 SS728 ST678 SV222 SX534 SY760 SZ748 TC796 TD148 TF260 "
    "TG768 TH764 TJ762 TK772 TL626 TM795 TN788 TO776 TR792 TT780 TV798 TW158 "
    "TZ834 UA804 UG800 UM581 US840 UY858 UZ860 VA336 VC670 VE862 VG092 VI850 "
    "VN704 VU548 WF876 WS882 YE887 YT175 ZA710 ZM894 ZW716";

// Frees a statement however the step ends.
struct Sentencia {
    // sqlite3_finalize on a null pointer does nothing, so a failed prepare is covered too.
    sqlite3_stmt *st = nullptr;
    ~Sentencia() { sqlite3_finalize(st); }
};

} // namespace

QByteArray Datos()
{
    // A function-local static: the resource is read on the first call and then reused for the
    // whole process.
    static const QByteArray datos = Recurso(QStringLiteral(":/refimport/Paises.ini"));
    return datos;
}

bool EsElEnviado(const QByteArray &datos)
{
    // Empty bytes never match, even if Datos() is empty too.
    if (datos.isEmpty())
        return false;
    // The earlier file is known only by its length and CRC. The length is checked first, so the
    // CRC is computed only for data of that size.
    if (datos.size() == kLargoAnterior && modCRC::strCRCDatos(datos) == QLatin1String(kCRCAnterior))
        return true;
    return datos == Datos();
}

bool EsElEnviado(const QString &ruta)
{
    const QFileInfo info(ruta);
    // Another length is not ours, unread.
    if (!info.isFile() || (info.size() != Datos().size() && info.size() != kLargoAnterior))
        return false;
    QByteArray datos;
    // A file that cannot be read counts as not ours.
    return Ficheros::LeerRegular(ruta, datos) && EsElEnviado(datos);
}

void Instalar(const QString &ini, QString &informe)
{
    if (!PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("CRC Paises")).trimmed().isEmpty())
        return;
    const QString carpeta = PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("Ficheros Importacion")).trimmed();
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return;
    const QString nombre = QStringLiteral("Paises.ini");
    if (!Tools::strBuscarFichero(carpeta, nombre).isEmpty())
        return;
    // A new file gets exactly this name.
    const QString ruta = QDir(carpeta).filePath(nombre);
    const QByteArray datos = Datos();
    // A write failure is only reported in informe, so start-up goes on without the file.
    if (datos.isEmpty() || !Ficheros::EscribirAtomico(ruta, datos)) {
        informe += QStringLiteral("No se pudo escribir %1\n").arg(ruta);
        return;
    }
    informe += QStringLiteral("Creado %1\n").arg(ruta);
}

void QuitarCodigosAnteriores(sqlite3 *db, const char *origen)
{
    // With no INI path in the registry there is nothing to compare, and the step leaves the
    // database unchanged.
    const QString ini = ClassRegistry().QueryKey(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("PathINI")).toString();
    if (ini.isEmpty())
        return;
    // Read as it is on the disk now: the step runs once, so a value it could not read
    // would be lost for good.
    QString motivo;
    // Error 75 carries the reason the file cannot be read, and origen says where it happened.
    if (!PerfilIni::Legible(ini, &motivo))
        throw ErrorApp(75, motivo, QString::fromLatin1(origen));
    if (PerfilIni::Leer(ini, Tools::kSeccionINI, QStringLiteral("CRC Paises")).trimmed() != QLatin1String(kCRCAnterior))
        return;
    Sentencia s;
    // Both conditions together: a country whose customs code was changed after the import keeps
    // that code.
    int rc = sqlite3_prepare_v2(db, "UPDATE Paises SET PaisDGA = '' WHERE PaisSwf = ? AND PaisDGA = ?", -1, &s.st,
                                nullptr);
    if (rc != SQLITE_OK)
        cConexion::Lanzar(db, rc, origen);
    // Each space-separated entry is five bytes: the first two are bound as PaisSwf and the next
    // three as PaisDGA. Because the lengths are given explicitly, no terminator is needed inside
    // the shared buffer.
    for (const QByteArray &par : QByteArray(kCodigosAnteriores).split(' ')) {
        sqlite3_bind_text(s.st, 1, par.constData(), 2, SQLITE_TRANSIENT);
        sqlite3_bind_text(s.st, 2, par.constData() + 2, 3, SQLITE_TRANSIENT);
        // An UPDATE ends with SQLITE_DONE even when no row matched, so a country missing from the
        // table is no error.
        rc = sqlite3_step(s.st);
        if (rc != SQLITE_DONE)
            cConexion::Lanzar(db, rc, origen);
        // Reset makes the one prepared statement ready for the next pair; the next binds replace
        // both values.
        sqlite3_reset(s.st);
    }
}

} // namespace PaisesPorDefecto
