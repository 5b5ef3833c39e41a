/*
 * Gives every database test its own working copy of one template database, which is built only on
 * first use. SetUp resets the globals and the doubles, copies the template into the test's
 * temporary folder, sets the password and opens the copy as the global connection. TearDown closes
 * it and resets the globals again. The static helpers all act on that open connection: they seed
 * users, count rows, fingerprint every table, read the change counter or stop the file from
 * growing.
 */
#include "support/BaseDatosPrueba.h"

#include "support/Dobles.h"

#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/PlantillaBD.h"
#include "core/cConexion.h"

#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <algorithm>

namespace {

// Building the encrypted template costs a key derivation or two; do it once and hand
// each test a copy.
const QString &Plantilla()
{
    // Static, so the folder and the template in it last until the program exits and outlive every
    // test that copies them.
    static QTemporaryDir carpeta;
    // The lambda runs only on the first call, which builds the template once for the whole test
    // program.
    static const QString ruta = [] {
        const QString r = carpeta.filePath(QStringLiteral("inicio.mcr"));
        PlantillaBD::Construir(r, Tools::strClaveBD());
        return r;
    }();
    return ruta;
}

} // namespace

void PruebaConBD::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // Globals are cleared before anything else, so nothing a previous test set leaks into this
    // one.
    Globals::g = CGlobales{};
    Dobles::Reiniciar();
    mRuta = dir.filePath(QStringLiteral("prueba.mcr"));
    ASSERT_TRUE(QFile::copy(Plantilla(), mRuta));
    // Makes the copy readable and writable by its owner, whatever permissions it came with.
    QFile(mRuta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The password is set before the open, and it must be the key the template was built with.
    Globals::g.gstrPasswordBD = Tools::strClaveBD();
    gConexion().openConnection(mRuta);
}

void PruebaConBD::TearDown()
{
    gConexion().closeConnection();
    Globals::g = CGlobales{};
}

long PruebaConBD::InsertarUsuario(const QString &codigo, const QString &permisos, bool activo)
{
    gConexion().Execute(QStringLiteral("INSERT INTO Usuarios (CodUsuario, Pasword, Nombre, Permisos, Activo)"
                                       " VALUES (?, NULL, ?, ?, ?)"),
                        false, {codigo, codigo, permisos, activo ? -1 : 0});
    return long(gConexion().UltimoId());
}

QString PruebaConBD::Recuento()
{
    QStringList n;
    for (const char *t : {"Remesas", "Ordenes", "Beneficiarios", "Cuentas_Beneficiario", "Ordenantes",
                          "Cuentas_Ordenantes", "Cuentas_Ordenantes_Usuarios", "LogImportaciones"})
        n << QString::fromLatin1(t) + u'=' +
                 gConexion().Escalar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(t)).toString();
    return n.join(u' ');
}

QString PruebaConBD::Contenido()
{
    sqlite3 *db = Globals::gBaseDatos;
    QStringList tablas;
    for (const Coleccion &f :
         gConexion().Consultar(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")))
        tablas << f.Texto(QStringLiteral("name"));
    QStringList lineas;
    for (const QString &t : tablas) {
        // Quoted as an identifier with inner double quotes doubled, so any table name makes valid
        // SQL.
        const QByteArray sql = "SELECT * FROM \"" + QString(t).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot read " << t.toStdString() << ": " << sqlite3_errmsg(db);
            // On a failed prepare, st stays null, and finalizing a null statement does nothing.
            sqlite3_finalize(st);
            continue;
        }
        // Each value with its type and length, so that NULL, '' and 0 differ; the rows
        // sorted, as a scan need not give them in one order.
        QList<QByteArray> filas;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QByteArray fila;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const int tipo = sqlite3_column_type(st, c);
                // Each value begins with its type as a digit (SQLite codes: 1 integer, 2 float, 3
                // text, 4 blob, 5 null). So 7 gives "17|", the text "ab" gives "32:ab|", an empty
                // text gives "30:|" and NULL gives "5|".
                fila += char('0' + tipo);
                if (tipo == SQLITE_INTEGER) {
                    fila += QByteArray::number(sqlite3_column_int64(st, c));
                } else if (tipo == SQLITE_FLOAT) {
                    // Seventeen significant digits keep every double exact, so two values that
                    // differ in the last bit give different text.
                    fila += QByteArray::number(sqlite3_column_double(st, c), 'g', 17);
                } else if (tipo != SQLITE_NULL) {
                    const char *v = static_cast<const char *>(sqlite3_column_blob(st, c));
                    const int n = sqlite3_column_bytes(st, c);
                    fila += QByteArray::number(n) + ':' + QByteArray(v, n);
                }
                fila += '|';
            }
            filas << fila;
        }
        // A step error is reported, but the rows read before it are still counted and hashed.
        if (rc != SQLITE_DONE)
            ADD_FAILURE() << "cannot read " << t.toStdString() << ": " << sqlite3_errmsg(db);
        sqlite3_finalize(st);
        std::sort(filas.begin(), filas.end());
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QByteArray &f : filas) {
            // Each row is prefixed with its length, so rows ["ab","c"] and ["a","bc"] never give
            // the same digest.
            h.addData(QByteArray::number(f.size()) + ':');
            h.addData(f);
        }
        // One line per table, such as "Ordenes 5 " followed by the first sixteen hex digits of the
        // SHA-256 of its sorted rows.
        lineas << t + u' ' + QString::number(filas.size()) + u' ' + QString::fromLatin1(h.result().toHex().left(16));
    }
    return lineas.join(u'\n');
}

// SQLite's count of rows inserted, changed or deleted on this connection since it opened,
// including changes that were rolled back.
qint64 PruebaConBD::CambiosTotales() { return sqlite3_total_changes(Globals::gBaseDatos); }

void PruebaConBD::SinEspacio()
{
    // Caps the page count at the current size, so any write that needs one more page fails as on a
    // full disk.
    gConexion().Execute(QStringLiteral("PRAGMA max_page_count = ") +
                        gConexion().Escalar(QStringLiteral("PRAGMA page_count")).toString());
}
