#include "bankimport/FicheroErrores.h"

#include "core/Configuracion.h"
#include "core/ErrorApp.h"
#include "core/cConexion.h"
#include "export/CExportImport.h"
#include "export/CambiosPendientes.h"
#include "platform/Cambio.h"
#include "platform/CodePage.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <utility>

namespace FicheroErrores {

namespace {
// Bytes gathered before each write to the temporary file.
constexpr qsizetype kBloque = 1 << 16;
} // namespace

QString Ruta(const QString &rutaImportado)
{
    const QFileInfo info(rutaImportado);
    const QString nombre = info.fileName();
    // The name loses its last three characters even without an extension; the folder
    // is never touched, so the error file stays beside the data.
    const QString base = rutaImportado.left(rutaImportado.size() - nombre.size());
    QString ruta = base + nombre.left(qMax<qsizetype>(0, nombre.size() - 3)) + QStringLiteral("err");
    if (ruta.compare(rutaImportado, Qt::CaseInsensitive) == 0)
        ruta += QStringLiteral(".err");
    return ruta;
}

void Flujo::Abrir(const QString &ruta, bool pendiente)
{
    // A file an earlier run of this writer named stays; one it left pending goes.
    Descartar();
    // Before the run's transaction opens: its intention, committed before any record, lets
    // this database (and only a file of it that holds it) drop the file after a stop. A
    // database busy past its wait refuses the run here, as the export does: no record is
    // ever written without it.
    if (pendiente)
        mIntencion.Tomar();
    mRuta = ruta;
    mMotivo.clear();
    mConTexto = false;
    // A link named like the error file may point at anything, the database included.
    mMotivo = Tools::strMotivoDestinoProhibido(ruta);
    if (!mMotivo.isEmpty())
        return;
    const QString carpeta = QFileInfo(ruta).absolutePath();
    Ficheros::BorrarTemporalesPropios(carpeta);
    // A file of a change of one: named at once, or once its run is stored.
    mCambio = std::make_unique<Cambio>();
    // An earlier error file it may not replace (another account's in a folder with the
    // sticky bit) leaves it the next free name, which the user is told.
    if (const int error = mCambio->Anadir(ruta, Cambio::Regla::Sustituir, Ficheros::Para::Personas, ruta)) {
        Fallo(error);
        return;
    }
    mBloque.reserve(kBloque * 2);
    mAbierto = true;
}

void Flujo::Escribir(const QString &texto)
{
    if (!mAbierto) {
        // Nothing is written, but whether there was text still tells whether the file
        // was due (and its failure to be told).
        if (!mConTexto)
            mConTexto = std::any_of(texto.cbegin(), texto.cend(),
                                    [](QChar c) { return c != u' ' && c.unicode() != 0x00a0; });
        return;
    }
    // Each text is taken as the box takes it: a CR LF, a CR or a LF is one line end, and
    // the line and paragraph separators end lines too. Bytes of page 1252; what the page
    // lacks is "?", a character beyond the basic plane one "?" for both its halves.
    const auto &tabla = CodePage::Tabla1252();
    const qsizetype antes = mBloque.size();
    // At most two bytes a character (a line end), written in place.
    mBloque.resize(antes + 2 * texto.size());
    char *d = mBloque.data() + antes;
    const QChar *c = texto.constData();
    const QChar *fin = c + texto.size();
    for (; c < fin; ++c) {
        const char16_t u = c->unicode();
        switch (u) {
        case u'\r':
            if (c + 1 < fin && c[1] == u'\n')
                ++c;
            [[fallthrough]];
        case u'\n':
        case 0x2028:
        case 0x2029:
        case 0xfdd0:
        case 0xfdd1:
            *d++ = '\r';
            *d++ = '\n';
            mConTexto = true;
            break;
        case 0x00a0:
        case u' ':
            *d++ = ' ';
            break;
        default:
            if (QChar::isHighSurrogate(u) && c + 1 < fin && c[1].isLowSurrogate())
                ++c;
            *d++ = char(tabla[u]);
            mConTexto = true;
            break;
        }
    }
    mBloque.truncate(d - mBloque.constData());
    if (mBloque.size() >= kBloque)
        Volcar();
}

void Flujo::Volcar()
{
    if (mAbierto && !mBloque.isEmpty())
        if (const int error = mCambio->Escribir(0, mBloque))
            Fallo(error);
    // Emptied, keeping its room for the next block.
    mBloque.resize(0);
}

void Flujo::Fallo(int error)
{
    mMotivo = Ficheros::DescripcionError(error);
    mAbierto = false;
    mBloque.clear();
    mCambio.reset();
}

const QString Flujo::kTipoRegistro = QStringLiteral("errores");

QString Flujo::TextoDescartado() const
{
    return QStringLiteral("Mientras se generaba el fichero de errores %1, otro equipo o proceso dio la importación por "
                          "abandonada (en aquel equipo se respondió que este había dejado de trabajar) y descartó el "
                          "fichero. No se ha guardado la importación.")
        .arg(QDir::toNativeSeparators(mRuta));
}

// What the user is told when the file replaced the earlier one but its folder could not
// be synced after that.
QString Flujo::SinVolcar(int error) const
{
    return Ficheros::TextoSinVolcar(QFileInfo(mRuta).absolutePath(), error,
                                    QStringLiteral("El fichero de errores %1 queda con su contenido nuevo").arg(mRuta));
}

// What the user is told when the file took the next free name instead of its own; empty
// when it took its own. Read right after the name, while the holder stands.
QString Flujo::OtroNombre() const
{
    const QString dado = mCambio->Destino(0);
    if (dado == mRuta)
        return {};
    return QStringLiteral("El fichero de errores no ha podido tomar su nombre: %1. Queda generado como %2.")
        .arg(Diario::PorQueOtroNombre(mRuta), QDir::toNativeSeparators(dado));
}

// The file takes its name now. False, with the failure kept, when it could not; when only
// its folder's sync failed, or it took another name, *aviso says so.
bool Flujo::DarNombre(QString *aviso)
{
    const int error = mCambio->Dar(0);
    if (error != 0 && !mCambio->Dado(0)) {
        Fallo(error);
        return false;
    }
    QStringList avisos{OtroNombre()};
    mCambio->Terminar();
    mCambio.reset();
    if (error != 0)
        avisos << SinVolcar(error);
    avisos.removeAll(QString());
    if (aviso)
        *aviso = avisos.join(u'\n');
    return true;
}

bool Flujo::Terminar(QString *motivo, QString *aviso, bool pendiente)
{
    if (aviso)
        aviso->clear();
    if (mAbierto) {
        mBloque += "\r\n";
        Volcar();
    }
    // The name is checked again: it may have become a link or a folder during the run.
    if (mAbierto)
        if (const QString porque = Tools::strMotivoDestinoProhibido(mRuta); !porque.isEmpty()) {
            mMotivo = porque;
            mAbierto = false;
            mCambio.reset();
        }
    if (mAbierto)
        if (const int error = mCambio->Cerrar())
            Fallo(error);
    if (mAbierto && pendiente) {
        mPendiente = true;
        // The record first, then the key in the run's transaction: a stop before the
        // commit leaves a record whose key the database does not hold.
        // Taken at Abrir; here, inside the run's transaction, it cannot be, and the run fails.
        if (!mIntencion.Tomada())
            mIntencion.Tomar();
        const QString carpetaBD = CambiosPendientes::CarpetaRegistros();
        QMap<QString, QString> datos = CambiosPendientes::Datos();
        datos.insert(QStringLiteral("tipo"), kTipoRegistro);
        mIntencion.Anotar(datos);
        if (const int e = mCambio->Anotar(carpetaBD, datos)) {
            // Without a record (a folder that cannot be synced, say) the file waits all
            // the same and takes its name right after the commit: a stored run gets its
            // own file unless it stops in between. Nothing names it after a stop, so the
            // next clean-up removes it and the earlier file stays.
            mSinRegistro = e;
            mCarpetaSinRegistro = mCambio->CarpetaFallida();
        } else {
            CExportImport::Avisar("errores anotado");
            // A failure here fails the run's transaction too: the run is then undone.
            mGuardado = mIntencion.Guardar(*mCambio);
            mGuardada = true;
            // Claimed before the commit, after the key: another process that claims it
            // now decides under the database's lock, so it waits for this commit and
            // names the file. Confirmar claims it again before the name is given.
            if (const int e = mCambio->Reclamar())
                throw ErrorApp(57,
                               e == ENOENT ? TextoDescartado()
                                           : QStringLiteral("No se pudo tomar el control del fichero de errores %1 "
                                                            "en la carpeta %2: %3. No se ha guardado la importación.")
                                                 .arg(QDir::toNativeSeparators(mRuta),
                                                      QDir::toNativeSeparators(carpetaBD),
                                                      Ficheros::DescripcionError(e)),
                               QStringLiteral("FicheroErrores"));
            CExportImport::Avisar("errores reclamado");
        }
    } else if (mAbierto) {
        DarNombre(aviso);
    }
    const bool escrito = mAbierto;
    mAbierto = false;
    if (!escrito && motivo)
        *motivo = mMotivo;
    return escrito;
}

void Flujo::Descartar()
{
    mAbierto = false;
    mPendiente = false;
    mGuardada = false;
    mSinRegistro = 0;
    mCarpetaSinRegistro.clear();
    mBloque.clear();
    // The drop is claimed too: a record another process claimed is that one's to end. The
    // intention goes after the record, and only when no record is left to need it.
    mCambio.reset();
    mIntencion.Olvidar();
}

QString Flujo::TextoRetomada(const QString &clave)
{
    // Found again by its key beside the database and named here; the user is told only
    // what was seen.
    using Estado = CambiosPendientes::Tomada::Estado;
    const CambiosPendientes::Tomada t = CambiosPendientes::Retomar(clave, mGuardado);
    if (t.estado == Estado::Nombrada)
        return t.fin.error != 0 ? SinVolcar(t.fin.error) : QString();
    if (t.estado == Estado::VistaNombrada)
        return QStringLiteral("Mientras se terminaba la importación, otro equipo o proceso se hizo cargo de su fichero "
                              "de errores %1 (en aquel equipo se respondió que este había dejado de trabajar) y le dio "
                              "su nombre.")
            .arg(mRuta);
    const QString porque =
        t.estado == Estado::Ocupada ? QStringLiteral("otro equipo o proceso se está ocupando de él ahora")
        : t.estado == Estado::Pendiente
            ? t.porque
            : QStringLiteral("otro equipo o proceso se hizo cargo de él (en aquel equipo se respondió que este había "
                             "dejado de trabajar) y aún no se ve con su nombre");
    return QStringLiteral("La importación queda guardada, pero no se ha podido comprobar que su fichero de errores %1 "
                          "tenga ya su nombre: %2. ")
               .arg(mRuta, porque) +
           (t.estado == Estado::Pendiente ? QStringLiteral("Lo tendrá en el próximo arranque.")
                                          : QStringLiteral("Compruébelo allí."));
}

bool Flujo::Confirmar(QString *motivo, QString *aviso)
{
    if (!std::exchange(mPendiente, false))
        return Sano();
    // Stored with its record: the intention became the run's key.
    const bool guardada = std::exchange(mGuardada, false);
    const QString clave = mIntencion.Valor();
    const int sinRegistro = std::exchange(mSinRegistro, 0);
    const QString carpetaSinRegistro = std::exchange(mCarpetaSinRegistro, QString());
    // Another process that claimed the record (its user answered that this one had
    // stopped) may not name the file soon: this run, stored, names it itself.
    if (guardada)
        if (const int e = mCambio->Reclamar()) {
            // Let go: nothing is named or removed here.
            mCambio.reset();
            mIntencion = {};
            const QString texto = e == ENOENT ? TextoRetomada(clave)
                                              : QStringLiteral("No se pudo tomar el control del fichero de errores %1: "
                                                               "%2. Lo tendrá en el próximo arranque.")
                                                    .arg(mRuta, Ficheros::DescripcionError(e));
            if (aviso)
                *aviso = texto;
            return true;
        }
    const int error = mCambio->Dar(0);
    if (error != 0 && !mCambio->Dado(0)) {
        if (!guardada) {
            // Nothing would give it its name later: not written, the earlier file stays.
            Fallo(error);
            mIntencion.Olvidar();
            if (motivo)
                *motivo = mMotivo;
            return false;
        }
        // The run is stored: its file waits under its record for the next start.
        mCambio->Conservar();
        mCambio.reset();
        mIntencion = {};
        if (aviso)
            *aviso = QStringLiteral("No se pudo dar su nombre al fichero de errores %1: %2. Queda registrado y lo "
                                    "tendrá en el próximo arranque.")
                         .arg(mRuta, Ficheros::DescripcionError(error));
        return true;
    }
    QStringList avisos;
    if (const QString otro = OtroNombre(); !otro.isEmpty())
        avisos << otro;
    if (error != 0)
        avisos << SinVolcar(error);
    // The folder where the record could not be written, unless that is the file's own
    // folder and its failure was told already.
    if (sinRegistro != 0 && (error == 0 || carpetaSinRegistro != QFileInfo(Diario::Canonica(mRuta)).path()))
        avisos << QStringLiteral("No se pudo guardar en la carpeta %1 el registro del fichero de errores: %2. El "
                                 "fichero de errores %3 queda con su contenido nuevo.")
                      .arg(carpetaSinRegistro, Ficheros::DescripcionError(sinRegistro), mRuta);
    if (aviso && !avisos.isEmpty())
        *aviso = avisos.join(u'\n');
    // The key before the record, its intention back until the record goes: a stop between
    // them leaves a record whose key is gone, which the next start drops with nothing left
    // to drop, and never a key for good. A key that cannot go now goes at the next start,
    // with the record. Without a record, the intention goes as the file has its name.
    if (guardada) {
        mIntencion.Terminar(*mCambio);
    } else {
        mCambio->Terminar();
        mIntencion.Olvidar();
    }
    mCambio.reset();
    return true;
}

Flujo::~Flujo()
{
    // A pending file is never named without its run confirmed; an intention left goes.
    if (mPendiente || mIntencion.Tomada())
        Descartar();
}

bool Escribir(const QString &ruta, const QString &texto, QString *motivo, QString *aviso)
{
    Flujo f;
    f.Abrir(ruta);
    f.Escribir(texto);
    return f.Terminar(motivo, aviso);
}

void AvisarNoEscrito(const QString &ruta, const QString &motivo, QWidget *ventana, const QString &titulo)
{
    Dlg::MsgBox(QStringLiteral("No se ha podido escribir el fichero de errores:\n%1\n(%2)")
                    .arg(QDir::toNativeSeparators(ruta), motivo),
                Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, titulo, ventana);
}

void AvisarSinVolcar(const QString &aviso, QWidget *ventana, const QString &titulo)
{
    if (!aviso.isEmpty())
        Dlg::MsgBox(aviso, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, titulo, ventana);
}

} // namespace FicheroErrores
