#include "platform/Cambio.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

struct Cambio::Fichero {
    Ficheros::Temporal temporal;
    Diario::Nombre nombre;
    Ficheros::Para para = Ficheros::Para::Programa;
    bool porCrear = false; // named by Reservar, not made yet
    QString dado;     // the name it took
    bool retirado = false; // back under its temporary name, no longer held
};

Cambio::Cambio() = default;

// Finished or kept, it holds nothing more: the undo then has nothing to do.
Cambio::~Cambio() { Deshacer(); }

int Cambio::Anadir(const QString &destino, Regla regla, Ficheros::Para para, const QString &permisos)
{
    auto f = std::make_unique<Fichero>();
    if (const int e = f->temporal.Crear(QFileInfo(destino).absolutePath(), para))
        return e;
    if (!permisos.isEmpty())
        f->temporal.CopiarPermisos(permisos);
    f->nombre = {f->temporal.Ruta(), destino, regla == Regla::Reemplazar, {}, regla == Regla::Siguiente};
    mFicheros.push_back(std::move(f));
    return 0;
}

void Cambio::Reservar(const QString &destino, Regla regla, Ficheros::Para para)
{
    auto f = std::make_unique<Fichero>();
    f->nombre = {Ficheros::NombreTemporal(QFileInfo(destino).absolutePath()), destino, regla == Regla::Reemplazar, {},
                 regla == Regla::Siguiente};
    f->para = para;
    f->porCrear = true;
    mFicheros.push_back(std::move(f));
}

int Cambio::Crear(int *cual)
{
    for (size_t i = 0; i < mFicheros.size(); ++i) {
        Fichero &f = *mFicheros[i];
        if (!f.porCrear)
            continue;
        if (const int e = f.temporal.CrearEn(f.nombre.temporal, f.para)) {
            if (cual)
                *cual = int(i);
            return e;
        }
        f.porCrear = false;
        if (!f.nombre.reemplaza.isEmpty())
            f.temporal.CopiarPermisos(f.nombre.destino);
    }
    // A process that claimed the record before the files were made has dropped it without
    // them (no key is stored yet): they go, as nothing names them any more.
    if (mAnotacion && !QFileInfo::exists(mAnotacion->Ruta())) {
        for (const auto &f : mFicheros)
            f->temporal.Descartar();
        return ENOENT;
    }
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

int Cambio::Descriptor(int i) const { return mFicheros.at(size_t(i))->temporal.Descriptor(); }

int Cambio::Escribir(int i, const QByteArray &datos) { return mFicheros.at(size_t(i))->temporal.Escribir(datos); }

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

int Cambio::Volcar(int i) { return mFicheros.at(size_t(i))->temporal.Cerrar(); }

int Cambio::Anotar(const QString &carpeta, const QMap<QString, QString> &datos)
{
    mFallida.clear();
    QList<Diario::Nombre> nombres;
    for (const auto &f : mFicheros)
        nombres.append(f->nombre);
    auto nueva = std::make_unique<Diario::Anotacion>();
    if (const int e = nueva->Escribir(carpeta, nombres, datos)) {
        mFallida = nueva->CarpetaFallida();
        return e;
    }
    // The earlier record, if any, goes only now.
    mAnotacion = std::move(nueva);
    return 0;
}

QStringList Cambio::Registros() const { return mAnotacion ? mAnotacion->Rutas() : QStringList(); }

int Cambio::Reclamar()
{
    if (!mAnotacion)
        return 0;
    const int e = mAnotacion->Reclamar();
    if (e == ENOENT)
        Conservar();
    return e;
}

int Cambio::Dar(int i, Ficheros::Carpeta carpeta)
{
    Fichero &f = *mFicheros.at(size_t(i));
    if (const int e = f.temporal.Cerrar())
        return e;
    QString dado;
    if (const int e = Diario::Dar(f.nombre, dado))
        return e;
    // Under its name: the temporary one, its identity and its lock go.
    Ficheros::QuitarIdentidad(f.nombre.temporal);
    f.temporal.Conservar();
    f.dado = dado;
    return carpeta == Ficheros::Carpeta::Volcar ? Ficheros::VolcarCarpeta(QFileInfo(dado).absolutePath()) : 0;
}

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
    if (std::rename(QFile::encodeName(f.dado).constData(), QFile::encodeName(f.nombre.temporal).constData()) != 0)
        return errno;
    f.dado.clear();
    f.retirado = true;
    return 0;
}

void Cambio::Terminar()
{
    if (mAnotacion)
        mAnotacion->Borrar();
    mAnotacion.reset();
    mFicheros.clear();
}

void Cambio::Conservar()
{
    for (const auto &f : mFicheros)
        f->temporal.Conservar();
    if (mAnotacion)
        mAnotacion->Conservar();
    mAnotacion.reset();
    mFicheros.clear();
}

bool Cambio::Deshacer()
{
    if (mAnotacion && mAnotacion->Reclamar() == ENOENT) {
        Conservar();
        return false;
    }
    for (const auto &f : mFicheros) {
        if (f->retirado)
            ::remove(QFile::encodeName(f->nombre.temporal).constData());
        f->temporal.Descartar();
    }
    mFicheros.clear();
    if (mAnotacion)
        mAnotacion->Borrar();
    mAnotacion.reset();
    return true;
}

Diario::Fin Cambio::Finalizar(Diario::Registro r, const std::function<bool(const Diario::Registro &)> &guardado,
                              const std::function<void(const Diario::Registro &)> &hecho)
{
    Diario::Fin fin;
    if (const int e = Diario::Reclamar(r)) {
        fin.error = e;
        fin.fichero = r.ruta;
        fin.ajeno = e == ENOENT;
        return fin;
    }
    try {
        if (guardado && !guardado(r)) {
            Diario::Deshacer(r);
            fin.deshecho = true;
            return fin;
        }
        fin = Diario::Nombrar(r);
        // The key before the record: a stop between them leaves a record with nothing
        // left to name, which the next finish drops, and never the key for good.
        if (fin.nombrados && hecho)
            hecho(r);
    } catch (...) {
        Diario::Soltar(r);
        throw;
    }
    if (fin.nombrados && (fin.error == 0 || hecho))
        Diario::Quitar(r);
    else
        Diario::Soltar(r);
    return fin;
}
