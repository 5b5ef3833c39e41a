// The change of a group of files: its files, its record, its claim, its names and its
// ends; the finisher of what a stop left.
#include "platform/CambioInterno.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using Diario::Nombre;
using Diario::Registro;
using Ficheros::Para;
using Ficheros::Paso;
using namespace CambioInterno;

namespace {

// Its writer undoes the change: a finish ends the undo and never names what is left.
const QString kDeshacer = QStringLiteral("diario.deshacer");

} // namespace

// ---- The change

struct Cambio::Fichero {
    Temporal temporal;
    Nombre nombre;
    QString dado;          // the name it took
    bool retirado = false; // back under its temporary name, no longer held

    // Its bytes go unless they took their name: the temporary file, held or given back.
    void Descartar()
    {
        if (retirado || !temporal.ruta.isEmpty())
            Averia(Paso::Borrar);
        if (retirado)
            ::remove(Nativa(nombre.temporal).constData());
        retirado = false;
        temporal.Descartar();
    }
};

Cambio::Cambio() = default;

// Finished or kept, it holds nothing more: the undo then has nothing to do.
Cambio::~Cambio() { Deshacer(); }

int Cambio::Anadir(const QString &destino, Regla regla, Para para, const QString &permisos)
{
    auto f = std::make_unique<Fichero>();
    if (const int e = f->temporal.Crear(QFileInfo(destino).absolutePath(), para))
        return e;
    if (!permisos.isEmpty())
        f->temporal.CopiarPermisos(permisos);
    f->nombre = {f->temporal.ruta, destino, regla == Regla::Reemplazar || regla == Regla::Sustituir, {},
                 regla == Regla::Siguiente || regla == Regla::Sustituir};
    mFicheros.push_back(std::move(f));
    return 0;
}

void Cambio::Reemplazar(int i, const QString &identidad)
{
    Fichero &f = *mFicheros.at(size_t(i));
    f.nombre.reemplazar = !identidad.isEmpty();
    f.nombre.reemplaza = identidad;
    // Given now, so that a change finished after a stop gives the file the same mode.
    f.temporal.CopiarPermisos(f.nombre.destino);
}

void Cambio::Adelantar(int i) const
{
#ifdef __linux__
    const Temporal &t = mFicheros.at(size_t(i))->temporal;
    if (t.escribiendo && t.fallo == 0)
        ::sync_file_range(t.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(i);
#endif
}

int Cambio::Escribir(int i, const QByteArray &datos) { return mFicheros.at(size_t(i))->temporal.Escribir(datos); }

int Cambio::EscribirAmbos(int i, int j, const QByteArray &datos, int *cual)
{
    Temporal &uno = mFicheros.at(size_t(i))->temporal;
    Temporal &otro = mFicheros.at(size_t(j))->temporal;
    // One digest serves both only while both hold the same bytes: two files that differ
    // already (or one file named twice) are refused before a byte is written.
    if (i == j || uno.escritos != otro.escritos || uno.Digesto() != otro.Digesto()) {
        if (cual)
            *cual = j;
        return EINVAL;
    }
    int e = uno.Escribir(datos);
    int fallido = i;
    if (e == 0) {
        e = otro.EscribirComo(datos, uno);
        fallido = j;
    }
    if (e != 0 && cual)
        *cual = fallido;
    return e;
}

int Cambio::Cerrar(int *cual)
{
    for (size_t i = 0; i < mFicheros.size(); ++i)
        if (const int e = mFicheros[i]->temporal.Cerrar()) {
            if (cual)
                *cual = int(i);
            return e;
        }
    return 0;
}

int Cambio::Anotar(const QString &carpeta, const QMap<QString, QString> &datos)
{
    mFallida.clear();
    const QString propia = CarpetaCanonica(carpeta);
    Registro nota;
    nota.datos = datos;
    QStringList otras; // the other folders, in the order of the names
    QStringList dadas; // each of those as the caller named it
    for (const auto &f : mFicheros) {
        Nombre real = f->nombre;
        real.temporal = Diario::Canonica(real.temporal);
        const QString c = QFileInfo(real.temporal).path();
        real.destino = c + u'/' + QFileInfo(real.destino).fileName();
        nota.nombres.append(real);
        if (c != propia && !otras.contains(c)) {
            otras << c;
            dadas << QFileInfo(f->nombre.temporal).absolutePath();
        }
    }
    // The marks first: a stop between them and the record leaves marks of a run that was
    // never recorded, which the next clean-up drops.
    const QString clave = QString::number(QRandomGenerator::system()->generate64(), 16);
    if (!otras.isEmpty())
        nota.datos.insert({{kClave, clave}, {kPropia, propia}});
    for (qsizetype i = 0; i < otras.size(); ++i) {
        Registro marca;
        marca.datos = {{kTipo, kMarca},       {kComun, propia},   {kComunId, IdCarpeta(propia)},
                       {kClave, clave},       {kPropia, otras[i]}};
        for (const Nombre &n : std::as_const(nota.nombres))
            if (QFileInfo(n.temporal).path() == otras[i])
                marca.nombres.append(n);
        if (const int e = EscribirUno(otras[i], marca)) {
            Quitar(nota);
            mFallida = dadas[i];
            return e;
        }
        nota.marcas << marca.ruta;
    }
    if (const int e = EscribirUno(propia, nota)) {
        Quitar(nota);
        mFallida = carpeta;
        return e;
    }
    // The earlier record, if any, goes only now.
    if (!mNota.ruta.isEmpty())
        Quitar(mNota);
    mNota = nota;
    return 0;
}

QStringList Cambio::Registros() const
{
    return mNota.ruta.isEmpty() ? QStringList() : mNota.marcas + QStringList{mNota.ruta};
}

std::optional<Diario::Fin> Cambio::Rematar(const QString &carpeta, const QString &dato, const QString &valor,
                                           int espera, const std::function<void(const Registro &)> &hecho,
                                           Registro *hallado)
{
    if (valor.isEmpty())
        return std::nullopt;
    // The other claimer may still be deciding, or naming once it decided: it is left the
    // record for espera, and while it holds its lock, rather than raced. A claim that finds
    // the record gone reads the folder again, where the record stands under that claimer's
    // name, or no more.
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        const QList<Registro> registros = Diario::Registros(carpeta);
        const auto r = std::find_if(registros.cbegin(), registros.cend(),
                                    [&](const Registro &r) { return r.datos.value(dato) == valor; });
        if (r == registros.cend())
            return std::nullopt;
        if (hallado)
            *hallado = *r;
        bool tomado = !reloj.hasExpired(espera);
        if (!tomado)
            if (const int fd = AbrirLectura(r->ruta); fd >= 0) {
                tomado = Escritor::Probar(fd) == Escritor::Cerrojo::Tomado;
                ::close(fd);
            }
        const Diario::Fin fin = tomado ? Diario::Fin{ENOENT, r->ruta, {}, false, true} : Finalizar(*r, {}, hecho);
        if (!fin.ajeno || reloj.hasExpired(espera + 10000))
            return fin;
        QThread::msleep(50);
    }
}

int Cambio::Reclamar()
{
    const int e = mNota.ruta.isEmpty() ? 0 : CambioInterno::Reclamar(mNota);
    // Another process claimed it first (the change is its, record and marks alike), or it
    // cannot be told who may end it now: nothing is undone on a guess.
    if (e != 0)
        Conservar();
    return e;
}

int Cambio::Dar(int i, Ficheros::Carpeta carpeta)
{
    Fichero &f = *mFicheros.at(size_t(i));
    if (const int e = f.temporal.Cerrar())
        return e;
    QString dado;
    if (const int e = CambioInterno::Dar(f.nombre, dado))
        return e;
    // Under its name: the temporary one and its lock go.
    f.temporal.Soltar();
    f.dado = dado;
    return carpeta == Ficheros::Carpeta::Volcar ? Ficheros::VolcarCarpeta(QFileInfo(dado).absolutePath()) : 0;
}

int Cambio::Cuantos() const { return int(mFicheros.size()); }

QString Cambio::Digesto(int i) const { return mFicheros.at(size_t(i))->temporal.Digesto(); }

QString Cambio::Destino(int i) const
{
    const Fichero &f = *mFicheros.at(size_t(i));
    return f.dado.isEmpty() ? f.nombre.destino : f.dado;
}

bool Cambio::Dado(int i) const { return !mFicheros.at(size_t(i))->dado.isEmpty(); }

int Cambio::Retirar(int i)
{
    Fichero &f = *mFicheros.at(size_t(i));
    if (f.dado.isEmpty())
        return 0;
    // A temporary name of its own, which nothing else takes.
    if (std::rename(Nativa(f.dado).constData(), Nativa(f.nombre.temporal).constData()) != 0)
        return errno;
    f.dado.clear();
    f.retirado = true;
    return 0;
}

void Cambio::Terminar()
{
    if (!mNota.ruta.isEmpty())
        Quitar(mNota);
    mNota = {};
    mFicheros.clear();
}

void Cambio::Conservar()
{
    for (const auto &f : mFicheros)
        f->temporal.Soltar();
    mFicheros.clear();
    Soltar(mNota);
    mNota = {};
}

namespace {

// Says in the claimed record, in one rename, that its change is undone before any of its
// files goes: a stop in the undo then leaves a record that the next finish undoes, never
// one that names what is left. 0 also when the rewrite lost the record (its folder could
// not be synced after it): nothing names the files then. Otherwise the error number,
// with the record as it stood.
int MarcarDeshecho(Registro &nota)
{
    Registro marcado = nota;
    marcado.datos.insert(kDeshacer, QStringLiteral("1"));
    const int e = EscribirUno(QFileInfo(nota.ruta).path(), marcado, nota.ruta);
    struct stat st {};
    if (e == 0)
        nota = marcado;
    else if (::lstat(Nativa(nota.ruta).constData(), &st) == 0 || errno != ENOENT)
        return e;
    return 0;
}

} // namespace

int Cambio::Deshacer()
{
    if (const int e = Reclamar())
        return e;
    // Said in the record first, where there is one and a file to go; a record that cannot
    // say it keeps the change whole, for a later finish to name.
    const bool quedan = std::any_of(mFicheros.cbegin(), mFicheros.cend(), [](const auto &f) {
        return f->retirado || !f->temporal.ruta.isEmpty();
    });
    if (!mNota.ruta.isEmpty() && quedan)
        if (const int e = MarcarDeshecho(mNota)) {
            Conservar();
            return e;
        }
    // The files before the record: a stop between leaves a record with nothing to name.
    for (const auto &f : mFicheros)
        f->Descartar();
    mFicheros.clear();
    Terminar();
    return 0;
}

int Cambio::Reponer(const QList<std::optional<QByteArray>> &antes, QMap<int, int> &fallidos, QSet<int> &puestos)
{
    if (const int e = Reclamar())
        return e;
    const size_t nuevos = mFicheros.size();
    // A put-back that cannot go on while the record names the new files leaves them to a
    // later finish, which rolls them forward; the old bytes, which nothing names, go.
    // Never some new files beside some old ones.
    const auto dejar = [&](int e) {
        while (mFicheros.size() > nuevos)
            mFicheros.pop_back();
        Conservar();
        return e;
    };
    // Its marks name the new files in other folders, which this record cannot name back.
    if (!mNota.marcas.isEmpty())
        return dejar(EINVAL);
    // A name that held nothing: its new file goes back to its temporary name, which this
    // record still names, so that a stop until the record below rolls the change forward.
    for (size_t i = 0; i < nuevos; ++i)
        if (Dado(int(i)) && !antes.value(qsizetype(i))) {
            if (const int e = Retirar(int(i)))
                return dejar(e);
            puestos.insert(int(i));
        }
    // The old bytes of every other name given, each in a temporary file of its own.
    QMap<int, int> copias; // the file given, and the one that holds its old bytes
    for (size_t i = 0; i < nuevos; ++i) {
        if (!Dado(int(i)) || !antes.value(qsizetype(i)))
            continue;
        const QString destino = mFicheros[i]->dado;
        int e = Anadir(destino, Regla::Reemplazar, Para::Programa, destino);
        if (e == 0)
            e = Escribir(int(mFicheros.size() - 1), *antes.value(qsizetype(i)));
        if (e == 0)
            e = mFicheros.back()->temporal.Cerrar();
        if (e != 0)
            return dejar(e);
        copias.insert(int(i), int(mFicheros.size() - 1));
    }
    bool reclamar = false; // a record written anew, claimed before its first name
    if (copias.isEmpty()) {
        // Nothing new stands under a name: the undo is said in the record before any file
        // goes; where it cannot be, the change is left whole.
        if (const int m = mNota.ruta.isEmpty() ? 0 : MarcarDeshecho(mNota))
            return dejar(m);
    } else {
        // The record becomes that of the old bytes in one rename: a stop from here on puts
        // them back, and the new files that took no name are nobody's.
        Registro nota = mNota;
        nota.nombres.clear();
        for (const int j : std::as_const(copias)) {
            Nombre n = mFicheros[size_t(j)]->nombre;
            n.temporal = Diario::Canonica(n.temporal);
            n.destino = QFileInfo(n.temporal).path() + u'/' + QFileInfo(n.destino).fileName();
            nota.nombres.append(n);
        }
        const QString carpeta = QFileInfo(mNota.ruta).path();
        struct stat st {};
        if (const int e = EscribirUno(carpeta, nota, mNota.ruta); e == 0) {
            mNota = nota;
        } else if (::lstat(Nativa(mNota.ruta).constData(), &st) == 0 || errno != ENOENT) {
            // The record of the new files stands: a later finish rolls them forward.
            return dejar(e);
        } else {
            // The rewrite lost the record (its folder could not be synced after it), and
            // nothing names the files: that of the old bytes is written anew, and claimed
            // again. Where even that cannot be, the old bytes go back with no record.
            mNota = {};
            if (EscribirUno(carpeta, nota) == 0) {
                mNota = nota;
                reclamar = true;
            }
        }
    }
    // What this change wrote and no name is to take goes: the new files not given, those
    // that went back to their temporary names.
    const QList<int> aNombrar = copias.values();
    for (size_t i = 0; i < mFicheros.size(); ++i)
        if (!aNombrar.contains(int(i)) && !Dado(int(i)))
            mFicheros[i]->Descartar();
    if (reclamar)
        if (const int e = Reclamar())
            return e;
    QString carpeta;
    for (auto it = copias.cbegin(); it != copias.cend(); ++it) {
        if (const int d = Dar(it.value(), Ficheros::Carpeta::SinVolcar)) {
            // The record of the old bytes stays for a later finish to give the rest.
            if (!mNota.ruta.isEmpty()) {
                Conservar();
                return d;
            }
            fallidos.insert(it.key(), d);
            continue;
        }
        puestos.insert(it.key());
        carpeta = QFileInfo(Destino(it.value())).absolutePath();
    }
    // Under their names again, though a power loss could still undo them.
    if (!carpeta.isEmpty())
        if (const int d = Ficheros::VolcarCarpeta(carpeta))
            for (auto it = copias.cbegin(); it != copias.cend(); ++it)
                if (!fallidos.contains(it.key()))
                    fallidos.insert(it.key(), d);
    Terminar();
    return 0;
}

Diario::Fin Cambio::Finalizar(Registro r, const std::function<Decision(const Registro &)> &decidir,
                              const std::function<void(const Registro &)> &hecho)
{
    if (const int e = CambioInterno::Reclamar(r))
        return {e, r.ruta, {}, false, e == ENOENT};
    Diario::Fin fin;
    try {
        // An undo its writer began is ended, whatever is stored.
        const Decision d = r.datos.contains(kDeshacer) ? Decision::Deshacer : decidir ? decidir(r) : Decision::Nombrar;
        if (d == Decision::Dejar) {
            Soltar(r);
            fin.dejado = true;
            return fin;
        }
        if (d == Decision::Deshacer) {
            CambioInterno::Deshacer(r, &fin.lejos);
            fin.deshecho = true;
            return fin;
        }
        fin = Nombrar(r);
        // The key before the record: a stop between them leaves a record with nothing
        // left to name, which the next finish drops, and never the key for good.
        if (fin.nombrados && hecho)
            hecho(r);
    } catch (...) {
        Soltar(r);
        throw;
    }
    if (fin.nombrados && (fin.error == 0 || hecho))
        Quitar(r);
    else
        Soltar(r);
    return fin;
}
