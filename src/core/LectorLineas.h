#pragma once
// The one reader of the line files the importers take in (bank files, fixed-position
// files, templates, options and reference files): Windows-1252 bytes, a line ending at
// CR, CR LF or LF, the last line read without an end of its own. Fields are cut by byte
// position, then decoded, so a field never splits a character and no byte (NUL, 0x1A,
// 0xFF) stops the reading.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

class LectorLineas {
public:
    LectorLineas() = default;
    explicit LectorLineas(const QString &ruta) { Abrir(ruta); }
    LectorLineas(const LectorLineas &) = delete;
    LectorLineas &operator=(const LectorLineas &) = delete;

    // Opens the file for reading; false when it does not exist, does not open or is not a
    // regular file (a link to one is followed).
    bool Abrir(const QString &ruta);
    bool Abierto() const { return mFichero.isOpen(); }
    void Cerrar();

    // The next line without its end; false at the end of the file. An empty file, or
    // one that ends with its last line end, gives no extra empty line.
    bool Siguiente(QByteArray &linea);

    // Bytes taken from the file so far, line ends included, and the file's length when
    // it was opened: the progress of a run is their ratio.
    qint64 BytesLeidos() const { return mLeidos; }
    qint64 Tamano() const { return mTamano; }
    // Progress on the 0-1000 scale of the runs, without overflow for any length.
    int Progreso() const { return Progreso(mLeidos, mTamano); }
    // min(1000, leidos * 1000 / tamano) in 64 bits; 1000 for an empty file.
    static int Progreso(qint64 leidos, qint64 tamano);

private:
    void Rellenar();

    QFile mFichero;
    QByteArray mBuffer;
    qsizetype mPos = 0;
    // Bytes after mPos already searched for a line end.
    qsizetype mBuscado = 0;
    qint64 mLeidos = 0;
    qint64 mTamano = 0;
    bool mFin = false;
};

namespace LectorLineasTexto {
// The lines of bytes already in memory one at a time, by the same rule as LectorLineas,
// each referring to datos, which must outlive them unchanged: a run that stops at a line
// has cut none after it.
class Recorrido {
public:
    explicit Recorrido(const QByteArray &datos) : mDatos(datos) {}
    Recorrido(const Recorrido &) = delete;
    Recorrido &operator=(const Recorrido &) = delete;

    // The next line without its end; false after the last.
    bool Siguiente(QByteArray &linea);
    // The last line given was the file's last and had no end of its own.
    bool SinFin() const { return mSinFin; }

private:
    const QByteArray &mDatos;
    qsizetype mPos = 0;
    bool mSinFin = false;
};
// The lines of bytes already in memory, by the same rule as LectorLineas.
QList<QByteArray> Lineas(const QByteArray &datos);
// The same lines without a copy of their bytes: each refers to datos, which must outlive
// them unchanged. A file of millions of short lines then takes no memory per line but
// the list's.
QList<QByteArray> LineasEn(const QByteArray &datos);
// The bytes at 1-based position pos, largo long, or as many as the line has there;
// empty beyond its end or for a position below 1 or a negative length.
QByteArray Corte(const QByteArray &linea, qsizetype pos, qsizetype largo);
// Corte decoded from Windows-1252.
QString Campo(const QByteArray &linea, qsizetype pos, qsizetype largo);
// Corte decoded, without its blanks at both ends (only blanks: a tab or a control
// byte inside a field is data).
QString CampoRecortado(const QByteArray &linea, qsizetype pos, qsizetype largo);
QString RecortarBlancos(const QString &texto);
} // namespace LectorLineasTexto
