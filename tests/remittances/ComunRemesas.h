/*
 * Gives each remittance test a fixture whose SetUp sets the two global limits and points the
 * global history path at a new folder inside the test's own directory, then offers static helpers
 * that insert rows through gConexion() and return the new row's id from UltimoId(). Archivo
 * depends on carpetaHistorico, so it works only after SetUp has run. Textos reads back what the
 * dialog double recorded.
 */
#pragma once
// What the remittance tests share: a fresh database with the two INI limits set, a
// history folder, and plain-SQL inserts of remittances, beneficiaries, orders, import-log
// lines and history entries (amounts in cents, dates 'yyyy-mm-dd').
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"

#include "core/Coleccion.h"
#include "core/Globals.h"
#include "core/cConexion.h"

#include <QDir>
#include <QFile>
#include <QVariantList>
#include <initializer_list>

// NULL or non-numeric results come back as 0, because QVariant::toLongLong gives 0 when it cannot
// convert.
inline qint64 Contar(const QString &sql, const QVariantList &p = {}) { return gConexion().Escalar(sql, p).toLongLong(); }

// The first row of a query, or an empty record.
inline Coleccion Fila(const QString &sql, const QVariantList &p = {})
{
    // Every row after the first is discarded.
    const QList<Coleccion> filas = gConexion().Consultar(sql, p);
    return filas.isEmpty() ? Coleccion{} : filas.first();
}

class PruebaRemesas : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("50000.00");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000.5");
        carpetaHistorico = dir.filePath(QStringLiteral("Historico"));
        QDir().mkpath(carpetaHistorico);
        // The global copy keeps a trailing slash that carpetaHistorico lacks, so appending a bare
        // file name to it gives a path inside the folder.
        Globals::g.gstrRutaHistorico = carpetaHistorico + u'/';
    }

    // A remittance; with id > 0 it gets that IdRemesa.
    static qint64 Remesa(const QString &desc, const QString &tipo, qint64 id = 0,
                         const QString &fecha = QStringLiteral("2024-01-15"))
    {
        // With an explicit id the row takes that IdRemesa. Otherwise the database assigns one.
        // Both branches return UltimoId() after the insert.
        if (id > 0)
            gConexion().Execute(QStringLiteral("INSERT INTO Remesas (IdRemesa, Descripcion, FEmision, IdTipoProducto,"
                                               " Referencia12, Referencia16) VALUES (?, ?, ?, ?, 'R12', 'R16')"),
                                false, {id, desc, fecha, tipo});
        else
            gConexion().Execute(QStringLiteral("INSERT INTO Remesas (Descripcion, FEmision, IdTipoProducto,"
                                               " Referencia12, Referencia16) VALUES (?, ?, ?, 'R12', 'R16')"),
                                false, {desc, fecha, tipo});
        return gConexion().UltimoId();
    }

    static qint64 Beneficiario(const QString &nombre)
    {
        // The same text fills both CifBeneficiario and Nombre, so two beneficiaries given the same
        // name also share a CIF.
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre) VALUES (?, ?)"), false,
                            {nombre, nombre});
        return gConexion().UltimoId();
    }

    static qint64 Orden(qint64 remesa, qint64 benef, qint64 centimos, int estado = 1,
                        const QVariant &vencimiento = {})
    {
        // Importe is in cents, so 12.50 is passed as 1250. A default-constructed vencimiento binds
        // NULL to FechaVto.
        gConexion().Execute(QStringLiteral("INSERT INTO Ordenes (IdRemesa, IdBeneficiario, Importe, Estado, FechaVto)"
                                           " VALUES (?, ?, ?, ?, ?)"),
                            false, {remesa, benef, centimos, estado, vencimiento});
        return gConexion().UltimoId();
    }

    static void LineaLog(qint64 remesa, const QVariant &orden = {})
    {
        // Only the remittance and the order vary. A default orden leaves IdOrden NULL.
        gConexion().Execute(QStringLiteral("INSERT INTO LogImportaciones (FechaImportacion, Orden, Posicion, IdRemesa,"
                                           " IdOrden, Descripcion) VALUES ('2024-01-15', 1, 0, ?, ?, 'x')"),
                            false, {remesa, orden});
    }

    // A history entry with its path and links.
    static qint64 Historico(const QString &ruta, std::initializer_list<qint64> remesas,
                            const QString &fecha = QStringLiteral("2024-03-10"))
    {
        // The file path is stored as the entry's Descripcion.
        gConexion().Execute(QStringLiteral("INSERT INTO Historicos (FechaGeneracion, Descripcion) VALUES (?, ?)"), false,
                            {fecha, ruta});
        const qint64 id = gConexion().UltimoId();
        // Each listed remittance gets one link row. An empty list leaves the entry unlinked, and a
        // repeated id is linked twice.
        for (const qint64 r : remesas)
            gConexion().Execute(QStringLiteral("INSERT INTO Remesas_Historico (IdRemesa, IdHistorico) VALUES (?, ?)"),
                                false, {r, id});
        return id;
    }

    // An archived copy: a file of that name in the history folder (or in another folder
    // of the test's own).
    QString Archivo(const QString &nombre, const QString &carpeta = {}) const
    {
        // A non-empty carpeta is taken relative to the test's directory, not to the history
        // folder.
        const QString c = carpeta.isEmpty() ? carpetaHistorico : dir.filePath(carpeta);
        QDir().mkpath(c);
        const QString ruta = c + u'/' + nombre;
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        // Every file gets the same short content. Tests that need a readable bank file overwrite
        // it afterwards.
        f.write("0356...\r\n");
        return ruta;
    }

    // The texts come back in the order the dialogs were shown.
    static QStringList Textos()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }

    QString carpetaHistorico;
};
