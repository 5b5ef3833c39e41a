#include "export/CambiosPendientes.h"

#include "core/Coleccion.h"
#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "platform/Cambio.h"
#include "platform/Escritor.h"
#include "platform/Ficheros.h"

#include <sqlcipher/sqlite3.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CambiosPendientes {

QString CarpetaRegistros() { return QFileInfo(gConexion().Ruta()).absolutePath(); }

std::optional<Diario::Registro> RegistroDe(const QList<Diario::Registro> &registros, const QString &clave)
{
    for (const Diario::Registro &r : registros)
        if (r.datos.value(QStringLiteral("clave")) == clave)
            return r;
    return std::nullopt;
}

namespace {

// What this database holds of a run as an intention: none, one of a run not stored, or the
// key of a stored run handed back once its files had their names.
enum class Intencion { Ninguna, Pendiente, Nombrada };
Intencion DeIntencion(const QString &clave)
{
    const QList<Coleccion> filas = gConexion().Consultar(
        QStringLiteral("SELECT Nombrados FROM IntencionesPendientes WHERE Clave = ?"), {clave});
    if (filas.isEmpty())
        return Intencion::Ninguna;
    return filas.first().Valor(0).toLongLong() == -1 ? Intencion::Nombrada : Intencion::Pendiente;
}

// Whether a record in carpeta still names the key; true too when carpeta is not found or
// holds a record that cannot be read (it may be that key's): nothing is concluded from
// absence.
bool RegistroEn(const QString &carpeta, const QString &clave)
{
    if (carpeta.isEmpty() || !QFileInfo(carpeta).isDir())
        return true;
    QList<Diario::Ilegible> ilegibles;
    const QList<Diario::Registro> registros = Diario::Registros(carpeta, &ilegibles);
    return !ilegibles.isEmpty() || RegistroDe(registros, clave);
}

QString Autor() { return QString::fromUtf8(Escritor::Texto(Escritor::Propio())); }

// An intention goes once no record in carpeta, where its record lay, names it.
void OlvidarSiIdo(const QString &carpeta, const QString &clave)
{
    if (clave.isEmpty() || RegistroEn(carpeta, clave))
        return;
    try {
        gConexion().Execute(QStringLiteral("DELETE FROM IntencionesPendientes WHERE Clave = ?"), false, {clave});
    } catch (const ErrorApp &) {
        // left: the start removes it once its record is seen gone
    }
}

} // namespace

void LimpiarIntenciones()
{
    // Judged first, the records read after: a writer already gone writes no record, so a
    // key none of them holds then is no record's. Each is looked for where its record was
    // to lie; an intention of an earlier version, which does not say where, stays.
    QList<QPair<QString, QString>> idas;
    for (const Coleccion &c : gConexion().Consultar(
             QStringLiteral("SELECT Clave, Autor, Carpeta FROM IntencionesPendientes ORDER BY Clave"))) {
        const std::optional<Escritor::Autor> autor = Escritor::Leer(c.Valor(1).toString().toUtf8());
        if (autor && Escritor::Juzgar(autor, Escritor::Cerrojo::Incierto) == Escritor::Estado::Ido)
            idas.append({c.Valor(0).toString(), c.Valor(2).toString()});
    }
    for (const auto &[clave, carpeta] : std::as_const(idas))
        if (!RegistroEn(carpeta, clave))
            gConexion().Execute(QStringLiteral("DELETE FROM IntencionesPendientes WHERE Clave = ?"), false, {clave});
}

void Clave::Tomar()
{
    const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
    // Without a database nothing is stored, and no database settles the run: its record
    // names none (Datos), and the key is the run's own.
    if (!gConexion().Abierta()) {
        mValor = clave;
        mIntencion = false;
        return;
    }
    if (gConexion().EnTransaccion())
        throw ErrorApp(3021,
                       QStringLiteral("No se puede anotar el comienzo de la operación en la base de datos: hay otra "
                                      "operación en curso."),
                       QStringLiteral("CambiosPendientes"));
    Transaccion t(gConexion());
    gConexion().Execute(
        QStringLiteral("INSERT INTO IntencionesPendientes (Clave, Autor, Carpeta, Nombrados) VALUES (?, ?, ?, 0)"),
        false, {clave, Autor(), CarpetaRegistros()});
    // Stored, even when the disk could not confirm it: the run's own commit tells that.
    t.Confirmar();
    mValor = clave;
    mIntencion = true;
}

void Clave::Anotar(QMap<QString, QString> &datos) const
{
    datos.insert(QStringLiteral("clave"), mValor);
    if (mIntencion)
        datos.insert(kIntencion, QStringLiteral("1"));
}

Pendiente Clave::Guardar(const Cambio &cambio)
{
    const QStringList registros = cambio.Registros();
    Pendiente p{mValor, registros.isEmpty() ? QString() : QFileInfo(registros.last()).path(), {}};
    QStringList ficheros;
    for (int i = 0; i < cambio.Cuantos(); ++i) {
        p.ficheros.append({cambio.Destino(i), cambio.Digesto(i)});
        ficheros << QString::fromLatin1(p.ficheros.last().destino.toUtf8().toPercentEncoding()) + u' ' +
                        p.ficheros.last().digesto;
    }
    gConexion().Execute(QStringLiteral("INSERT INTO CambiosPendientes (Clave, Carpeta, Ficheros) VALUES (?, ?, ?)"),
                        false, {mValor, p.carpeta, ficheros.join(u'\n')});
    gConexion().Execute(QStringLiteral("DELETE FROM IntencionesPendientes WHERE Clave = ?"), false, {mValor});
    return p;
}

void Clave::Devolver(bool nombrados) const
{
    // The intention first, saying where the stored run's record lies and whether its files
    // have their names: a stop between the two leaves both, and the run finished forward,
    // with nothing left to name.
    Transaccion t(gConexion());
    gConexion().Execute(QStringLiteral("INSERT OR IGNORE INTO IntencionesPendientes (Clave, Autor, Carpeta, Nombrados) "
                                       "VALUES (?, ?, (SELECT Carpeta FROM CambiosPendientes WHERE Clave = ?), ?)"),
                        false, {mValor, Autor(), mValor, nombrados ? -1 : 0});
    Quitar(mValor);
    t.Confirmar();
}

void Clave::Olvidar()
{
    const QString clave = std::exchange(*this, Clave()).mValor;
    if (clave.isEmpty() || !gConexion().Abierta())
        return;
    try {
        const QString carpeta =
            gConexion().Escalar(QStringLiteral("SELECT Carpeta FROM IntencionesPendientes WHERE Clave = ?"), {clave})
                .toString();
        OlvidarSiIdo(carpeta, clave);
    } catch (const ErrorApp &) {
        // left: no other run has its key
    }
}

void Clave::Terminar(Cambio &cambio)
{
    // The key before the record: a stop between them leaves a record whose files have
    // their names, which the next start ends without a word (its intention, back until the
    // record goes, says so).
    try {
        Devolver(true);
    } catch (const ErrorApp &) {
        cambio.Conservar(); // the next start ends it, with nothing left to name
        *this = Clave();
        return;
    }
    cambio.Terminar();
    Olvidar();
}

Diario::Fin Clave::Finalizar(const Diario::Registro &r, const std::function<Cambio::Decision(const Diario::Registro &)> &decidir,
                             const std::function<void()> &hecho)
{
    const Clave clave(r.datos.value(QStringLiteral("clave")));
    const Diario::Fin fin = Cambio::Finalizar(r, decidir, [&](const Diario::Registro &) {
        if (clave.Tomada())
            clave.Devolver(true);
        if (hecho)
            hecho();
    });
    // Looked for where the record lay, whatever path reaches the database now.
    if (fin.nombrados || fin.deshecho)
        OlvidarSiIdo(QFileInfo(r.ruta).path(), clave.Valor());
    return fin;
}

bool Contiene(const QString &clave)
{
    return gConexion().Escalar(QStringLiteral("SELECT count(*) FROM CambiosPendientes WHERE Clave = ?"), {clave})
               .toLongLong() > 0;
}

void Quitar(const QString &clave)
{
    gConexion().Execute(QStringLiteral("DELETE FROM CambiosPendientes WHERE Clave = ?"), false, {clave});
}

Tomada Retomar(const QString &clave, const Pendiente &guardada)
{
    Tomada t;
    Diario::Registro r;
    std::optional<Diario::Fin> fin;
    try {
        fin = Cambio::Rematar(CarpetaRegistros(), QStringLiteral("clave"), clave, kEsperaFinalizador,
                              [](const Diario::Registro &r) {
                                  Clave(r.datos.value(QStringLiteral("clave"))).Devolver(true);
                              },
                              &r);
    } catch (const ErrorApp &e) {
        // The record stays, with its key, for the next start.
        t.estado = Tomada::Estado::Pendiente;
        t.porque = e.descripcion;
        return t;
    }
    if (!fin) {
        t.estado = VistosPorSusBytes(guardada) ? Tomada::Estado::VistaNombrada : Tomada::Estado::SinVer;
    } else if (fin->nombrados) {
        t.estado = Tomada::Estado::Nombrada;
        t.fin = *fin;
        OlvidarSiIdo(QFileInfo(r.ruta).path(), clave);
    } else if (fin->ajeno) {
        t.estado = Tomada::Estado::Ocupada;
    } else {
        t.estado = Tomada::Estado::Pendiente;
        t.fin = *fin;
        t.porque = Diario::TextoFin(r, *fin);
    }
    return t;
}

QList<Pendiente> Todos()
{
    QList<Pendiente> r;
    for (const Coleccion &c : gConexion().Consultar(
             QStringLiteral("SELECT Clave, Carpeta, Ficheros FROM CambiosPendientes ORDER BY Clave"))) {
        Pendiente p{c.Valor(0).toString(), c.Valor(1).toString(), {}};
        for (const QString &linea : c.Valor(2).toString().split(u'\n', Qt::SkipEmptyParts)) {
            const QString destino = QString::fromUtf8(QByteArray::fromPercentEncoding(linea.section(u' ', 0, 0).toLatin1()));
            p.ficheros.append({destino, linea.section(u' ', 1, 1)});
        }
        r.append(p);
    }
    return r;
}

bool VistosPorSusBytes(const Pendiente &p)
{
    if (p.ficheros.isEmpty())
        return false;
    return std::all_of(p.ficheros.cbegin(), p.ficheros.cend(), [](const Fichero &f) {
        return !f.digesto.isEmpty() && Ficheros::DigestoDe(f.destino, f.digesto) == f.digesto;
    });
}

QString Identidad()
{
    if (!gConexion().Abierta())
        return {};
    const QString id = gConexion().Escalar(QStringLiteral("SELECT Id FROM IdentidadBD ORDER BY rowid LIMIT 1")).toString();
    if (id.isEmpty())
        throw ErrorApp(3021, QStringLiteral("La base de datos no tiene identidad."), QStringLiteral("CambiosPendientes"));
    return id;
}

QMap<QString, QString> Datos()
{
    const QString ruta = gConexion().RutaCanonica();
    return {{QStringLiteral("bd"), Identidad()}, {QStringLiteral("bdruta"), ruta}, {QStringLiteral("bdfichero"), Ficheros::DispositivoInodo(ruta)}};
}

namespace {

// Whether a record names the open database by its identity; false when that cannot be
// told now.
bool DeEsta(const QMap<QString, QString> &datos)
{
    const QString bd = datos.value(QStringLiteral("bd"));
    try {
        return !bd.isEmpty() && bd == Identidad();
    } catch (const ErrorApp &) {
        return false;
    }
}

// Which database a record of an earlier version (without kIntencion) names, as the open
// one sees it: by its identity, then by the file's path or device and inode.
enum class Pertenencia { Otra, Propia, Copia };
Pertenencia DeQuien(const QMap<QString, QString> &datos)
{
    const QString bd = datos.value(QStringLiteral("bd"));
    if (bd.isEmpty())
        return Pertenencia::Otra;
    const QString propia = gConexion().RutaCanonica();
    // Records of the earliest versions named their database by its path.
    if (bd == propia)
        return Pertenencia::Propia;
    if (!DeEsta(datos))
        return Pertenencia::Otra;
    const QString ruta = datos.value(QStringLiteral("bdruta"));
    if (ruta.isEmpty())
        return Pertenencia::Propia;
    const QString fichero = Ficheros::DispositivoInodo(propia);
    // The file at the recorded path is this one (that path, a hard link or another mount
    // of it), or this one has the recorded device and inode (renamed or moved within its
    // disk). Nothing is concluded from a path that holds no file.
    if (ruta == propia || (!fichero.isEmpty() && (Ficheros::DispositivoInodo(ruta) == fichero ||
                                                  datos.value(QStringLiteral("bdfichero")) == fichero)))
        return Pertenencia::Propia;
    return Pertenencia::Copia;
}

// Whether the run a record names was stored: its key is here (an export's record of the
// earliest versions, without a key, by its history entry).
bool Guardada(const QMap<QString, QString> &datos)
{
    if (datos.contains(QStringLiteral("clave")))
        return Contiene(datos.value(QStringLiteral("clave")));
    if (!datos.contains(QStringLiteral("historico")))
        return false;
    return gConexion()
               .Escalar(QStringLiteral("SELECT count(*) FROM Historicos WHERE IdHistorico = ? AND Descripcion = ?"),
                        {datos.value(QStringLiteral("id")).toLongLong(), datos.value(QStringLiteral("historico"))})
               .toLongLong() > 0;
}

Potestad Juzgar(const QMap<QString, QString> &datos)
{
    // Names reserved before a question, nothing stored: its database drops them.
    if (datos.contains(kReserva))
        return DeEsta(datos) ? Potestad::Descartar : Potestad::Ajena;
    const QString clave = datos.value(QStringLiteral("clave"));
    if (!datos.contains(kIntencion)) {
        const Pertenencia de = DeQuien(datos);
        if (de == Pertenencia::Otra)
            return Potestad::Ajena;
        if (Guardada(datos))
            return Potestad::Terminar;
        // Its key, stored by this file, went back once its files had their names.
        if (!clave.isEmpty() && DeIntencion(clave) == Intencion::Nombrada)
            return Potestad::Terminada;
        return de == Pertenencia::Propia ? Potestad::Descartar : Potestad::Ninguna;
    }
    // Only what this file holds of the run counts: a restored backup takes the path, and
    // a new file a freed inode number.
    if (!DeEsta(datos))
        return Potestad::Ajena;
    if (Contiene(clave))
        return Potestad::Terminar;
    switch (DeIntencion(clave)) {
    case Intencion::Nombrada: return Potestad::Terminada;
    case Intencion::Pendiente: return Potestad::Descartar;
    case Intencion::Ninguna: break;
    }
    return Potestad::Ninguna;
}

} // namespace

Potestad QuePuede(const QMap<QString, QString> &datos, bool decidir)
{
    if (!decidir)
        return Juzgar(datos);
    // The transaction begins with the write lock: a run between its key and its commit
    // holds it, and is waited for.
    Transaccion t(gConexion());
    const Potestad p = Juzgar(datos);
    t.Confirmar();
    return p;
}

void AsegurarIdentidad(sqlite3 *db, const char *origen)
{
    // Read first: an open of a database that has one writes nothing.
    if (cConexion::EnteroBD(db, "SELECT count(*) FROM IdentidadBD", origen) > 0)
        return;
    // From the system's source, not the engine's generator, whose state a forked process
    // shares with its parent.
    std::array<quint32, 4> bits;
    QRandomGenerator::system()->fillRange(bits.data(), qsizetype(bits.size()));
    const QByteArray id = QByteArray(reinterpret_cast<const char *>(bits.data()), sizeof(bits)).toHex();
    // One statement: of two processes opening a new database at once, one gives it.
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO IdentidadBD (Id) SELECT ? WHERE NOT EXISTS (SELECT 1 FROM IdentidadBD)",
                                -1, &st, nullptr);
    if (rc != SQLITE_OK)
        cConexion::Lanzar(db, rc, origen);
    sqlite3_bind_text(st, 1, id.constData(), int(id.size()), SQLITE_TRANSIENT);
    rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        cConexion::Lanzar(db, rc, origen);
}

void UnirTablasAnteriores(sqlite3 *db, const char *origen)
{
    for (const char *tabla : {"ExportacionesPendientes", "ErroresPendientes"}) {
        const QByteArray existe =
            QByteArray("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = '") + tabla + "'";
        if (cConexion::EnteroBD(db, existe.constData(), origen) == 0)
            continue;
        cConexion::EjecutarScript(db,
                                  QStringLiteral("INSERT OR IGNORE INTO CambiosPendientes (Clave) SELECT Clave FROM %1 "
                                                 "WHERE Clave IS NOT NULL; DROP TABLE %1;")
                                      .arg(QLatin1String(tabla)),
                                  origen);
    }
}

namespace {

// A column of that type added to one of our tables, unless it has it already (a table
// made by this version's script does).
void AnadirColumna(sqlite3 *db, const char *tabla, const char *columna, const char *origen, const char *tipo = "TEXT")
{
    const QByteArray consulta = QByteArray("SELECT ") + columna + " FROM " + tabla;
    sqlite3_stmt *st = nullptr;
    const bool existe = sqlite3_prepare_v2(db, consulta.constData(), -1, &st, nullptr) == SQLITE_OK;
    sqlite3_finalize(st);
    if (!existe)
        cConexion::EjecutarScript(db,
                                  QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3;")
                                      .arg(QLatin1String(tabla), QLatin1String(columna), QLatin1String(tipo)),
                                  origen);
}

} // namespace

void AnotarFicheros(sqlite3 *db, const char *origen)
{
    for (const char *columna : {"Carpeta", "Ficheros"})
        AnadirColumna(db, "CambiosPendientes", columna, origen);
    cConexion::EjecutarScript(db, QStringLiteral("DROP TABLE IF EXISTS CambiosDescartados;"), origen);
}

void AnotarCarpetaIntenciones(sqlite3 *db, const char *origen)
{
    AnadirColumna(db, "IntencionesPendientes", "Carpeta", origen);
}

void AnotarIntencionesNombradas(sqlite3 *db, const char *origen)
{
    AnadirColumna(db, "IntencionesPendientes", "Nombrados", origen, "INTEGER");
}

} // namespace CambiosPendientes
