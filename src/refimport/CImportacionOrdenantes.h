#pragma once
// The importers of the bank's four reference files: users with their companies and
// accounts ("usuarios_empresa.ini"), the bank's offices ("Oficinas-QX.ini"), countries
// ("Paises.ini") and favourite beneficiaries ("Favoritos.ini").
//
// Each file's bytes are read once, as Windows-1252, one record a line (LF, CR LF or CR;
// a last line without an end is a record, no empty one is added, and blanks or
// end-of-file marks 0x1A after the last line end are no record); fields are cut by byte
// position and length, then decoded, every control byte (NUL, tab, DEL...) read as a
// blank, and trimmed of blanks. Incidents are appended to
// the box "txtIncidencias" (a CajaIncidencias) of the window given, whose hidden
// controls also hold the character filter (the progress window, or a stand-in). A run
// shows its first TopeIncidencias::kVentana incidents; when there were more, its last
// line (also when it fails) counts them and the records it refused, since no error file
// keeps them. What ends a run (the countries file's EU mark) is shown whatever the bound.
//
// A run writes in one transaction, committed when its loop ends; the CRC-32 of the
// bytes it imported goes into the main INI file after the commit, whatever became of
// the file meanwhile. An error rolls the run back and reaches the caller under the
// importer's source, with no CRC written. An instance keeps nothing between calls but
// whether its last run's error was explained (FalloExplicado).
#include "core/LectorLineas.h"
#include "core/TopeIncidencias.h"

#include <QByteArray>
#include <QString>

#include <concepts>

class QWidget;

class CImportacionOrdenantes {
public:
    explicit CImportacionOrdenantes(QWidget *frmImportando);

    // Users, their companies (ordering parties) and accounts; CRC under "CRC".
    void Importacion(const QString &StrFicheroImp);
    // The CRC-32 of the whole file as eight lower-case hex digits ("00000000" when empty).
    QString Comprobar_CRC(const QString &StrFicheroImpUsu);
    // The bank's offices, replacing the table; CRC under "CRC OficinasQX".
    void Importacion_OficinasQX(const QString &StrFicheroImp);
    // Countries; CRC under "CRC Paises".
    void Importacion_Paises(const QString &StrFicheroImp);
    // Favourite beneficiaries and their accounts; CRC under "CRC Favoritos".
    void Importacion_Favoritos(const QString &StrFicheroImp);

    // Plain digits 0-9, at least one.
    static bool EsNumerico(const QString &texto);

    // The last run ended with an error after its own lines had said in the box what
    // failed and what became of the run: the caller need add no line of its own.
    bool FalloExplicado() const { return mFalloExplicado; }

private:
    // One run: its incidents counted from 0 at its start, and at its end, however it
    // ends, the line counting those the box left out.
    class Ejecucion {
    public:
        explicit Ejecucion(CImportacionOrdenantes &importador);
        ~Ejecucion();
        Ejecucion(const Ejecucion &) = delete;
        Ejecucion &operator=(const Ejecucion &) = delete;

    private:
        CImportacionOrdenantes &m;
    };

    // The file's bytes; false, after appending siFalta, when there is no such file.
    // ErrorApp 75 when it is there but does not read.
    bool Leer(const QString &ruta, QByteArray &datos, const QString &siFalta) const;
    // The records of the bytes read one at a time, referring to them (datos outlives
    // them): a run that stops at a record has cut none after it.
    class Registros {
    public:
        explicit Registros(const QByteArray &datos) : mLineas(datos) {}
        bool Siguiente(QByteArray &registro);

    private:
        LectorLineasTexto::Recorrido mLineas;
    };
    // An incident of the run: onto the box while the bound allows.
    void Anadir(const QString &texto) const;
    // The same for the text that hacer makes, made only when the box takes it: past the
    // bound an incident is only counted (no error file keeps it), and a wrong file of
    // millions of lines then costs no text of theirs.
    template <std::invocable F>
    void Anadir(F &&hacer) const
    {
        if (mMostradas.Cabe())
            AnadirDelRun(hacer());
    }
    // A text of the run itself (what ended it and what became of it), and an incident
    // the bound lets through: onto the box's end, whatever the bound.
    void AnadirDelRun(const QString &texto) const;
    // "Error en la línea" followed by the record number.
    static QString Linea(long n);
    // The trimmed field through the window's character filter.
    QString Filtrado(const QByteArray &registro, qsizetype pos, qsizetype largo) const;
    // Writes the CRC-32 of the bytes imported under the key of the main INI file named
    // by PathINI.
    void GuardarCRC(const QByteArray &datos, const QString &clave);

    void LeerFavorito(const QByteArray &r, long n, bool &avisarSinPais);

    QWidget *mVentana;
    bool mFalloExplicado = false;
    // The run's incidents against the box's bound, and the records it refused.
    mutable TopeIncidencias::Contador mMostradas{TopeIncidencias::kVentana};
    qint64 mRechazados = 0;
};
