#pragma once
// The sequential import engine: one object per run. It reads any fixed-position text file
// line by line through a template (which lines exist, how each is recognised, which
// positions feed which column) and its 25 options, fills the record buffers, decides when
// an ordering party, a remittance and a document (one payment) are saved, and hands each
// save to its pipeline (ITuberiaSecuencial). It writes its window's controls by name:
// txtIncidencias (lines appended after CR LF), prbProgreso (0 to 1000), the eight result
// labels, and reads txtRemesa and the window's character filter (cboCaracteres,
// lblConversion, lblInvalidos).
//
// A run writes in one transaction, committed at its end (also after Cancelar); a
// database error, a malformed template or any other error escaping the run rolls it all
// back, closes the files, ends the incidents box with the line that nothing was stored
// and reaches the caller. The error file beside the data is never written through a link
// or onto the program's own files; when it is not written the user is told why.
#include "export/TablaFiltro.h"
#include "core/LectorLineas.h"
#include "seqimport/BuferesSecuenciales.h"
#include "seqimport/EstadoSecuencial.h"
#include "seqimport/OpcionesPlantilla.h"
#include "seqimport/PlantillaSecuencial.h"
#include "seqimport/TuberiaSecuencial.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class IncidenciasImportacion;
namespace FicheroPlantilla {
struct Leido;
}
class QProgressBar;
class QWidget;

class cImportSecuencial {
public:
    // How the last run ended, for the window's closing line.
    enum class Fin {
        SinLectura, // no file read (missing file or template, no valid-accounts list)
        Cancelada,  // the user's Cancelar stopped the reading
        Completa,   // read to the end
    };

    cImportSecuencial(QWidget *frmImportar, ITuberiaSecuencial &tuberia);
    ~cImportSecuencial();
    cImportSecuencial(const cImportSecuencial &) = delete;
    cImportSecuencial &operator=(const cImportSecuencial &) = delete;

    // One run: strPlantilla the template (.sec), strFichero the data file, strFicheroOpciones
    // the options (.opc). Errors that end the run are raised again as ErrorApp.
    void ImportacionSecuencial(const QString &strPlantilla, const QString &strFichero,
                               const QString &strFicheroOpciones);
    Fin ComoTermino() const { return mFin; }

    // ---- What the pipelines use.
    EstadoSecuencial &Estado() { return mEstado; }
    const EstadoSecuencial &Estado() const { return mEstado; }
    const OpcionesPlantilla::Opciones &mstrOpciones() const { return mOpciones; }
    QWidget *Ventana() const { return mFrm; }
    // Appends CR LF and the text to the incidents box (within a run, to its bounded box
    // and to its error file).
    void Incidencia(const QString &texto);
    // As Incidencia, for a text of the run itself (a remittance stored or refused, the
    // groups at or below 0, the cancel): shown whatever the bound of the incidents.
    void TextoDelRun(const QString &texto);
    // Whether the box holds the text (within a run, only its first incidents are there).
    bool IncidenciasContienen(const QString &texto) const;
    // The window's character filter, taken at the start of the run.
    QString Filtrar(const QString &texto) const { return mFiltro.Aplicar(texto); }
    const TablaFiltro &Filtro() const { return mFiltro; }
    // The remittance name typed in the window, as typed.
    QString TxtRemesa() const;
    // The data line being treated (from 1); 0 outside the reading.
    qint64 LineaActual() const { return mLineaActual; }
    // Remittance groups the template's lines closed so far (numbering of their messages).
    qint64 RemesasLeidas() const { return mlngRemesasLeidas; }
    // The product type "1".."8" of the remittance's product code for the order in hand
    // (GetTipoProd, then the split by its amount); "" when the options give none.
    QString TipoProducto() const;
    // Whether the user may handle the product type (asked once per type and run).
    bool Permiso(const QString &tipo);
    // The remittance saver: stores the remittance in the buffer when it holds data, its
    // product code gives a type and the user may use it.
    void GrabarRemesas();

private:
    struct Instantanea;

    // The run (cImportSecuencial.cpp).
    void Ejecutar(const QString &strPlantilla, const QString &strFichero, const QString &strFicheroOpciones);
    void Reiniciar();
    // The run's reading, with the options of the pair read at its start.
    void Leer(const FicheroPlantilla::Leido &opciones, const QString &strFicheroOpciones);
    // The data file opened and the pair's template taken; false, with neither, when
    // either is missing or unreadable.
    bool AbrirFicheros(const FicheroPlantilla::Leido &plantilla, const QString &strFichero);
    void CerrarFicheros();
    void ComprobarGrupos();
    void RellenaDatosImportacion();
    // Gives the run's error file its name, unless the run's commit named it already;
    // tells the user when it could not be written.
    bool GuardarFicheroLog(const QString &strFicheroLog);
    // Ordering parties counted erroneous and documents not stored, for the line that
    // counts the incidents left out of the box.
    QString Rechazados() const;
    void Progreso(int valor);
    QString TextoIncidencias() const;

    // One data line (cImportSecuencialLineas.cpp).
    void TratarLinea(const QString &linea);
    void CompruebaUltimaLinea(const QString &strTipoLinea);
    // A template field as every data line uses it, read once per run: where its value
    // goes (the buffer its association's table feeds, or none; an association without
    // "[table]." fails each time a line reaches it) and whether its type is a date.
    struct CampoLeido {
        enum class Destino { Ninguno, Beneficiario, Ordenante, Ordenes, Remesas, Invalido };
        PlantillaSecuencial::CampoPlantilla campo;
        Destino destino = Destino::Ninguno;
        BuferesSecuenciales::Columna columna;
        bool fecha = false;
    };
    const QList<CampoLeido> &CamposLeidos(const QString &nombre);
    // The same, kept by the template's row fila (named nombre): every line of the file
    // asks for them, and hashing the name on each line was a large share of the run over
    // a wrong file.
    const QList<CampoLeido> &CamposDeFila(int fila, const QString &nombre);
    // The widest field that a line of the template cuts into the order's amount; 0 when
    // none does.
    int AnchoImporte();
    // The value of every field of the line, in the fields' order, in valores.
    void ConseguirDatos(const QList<CampoLeido> &campos, const QString &linea, QStringList &valores);
    QString ValorFecha(const QString &tipo, const QString &valor, const QString &asociacion);
    void GrabarDatos(const QList<CampoLeido> &campos, const QStringList &valores);

    // The savers (cImportSecuencialGrabar.cpp).
    void GrabarCabecera();
    void Grabarlinea();
    void GrabarDocumento();
    void GrabarOrden();
    void GrabarRemesa();
    // The remittance in the buffer has no product type: told (when it has an issue date)
    // under its number, and emptied.
    void RemesaSinTipo(qint64 numero);
    // Ends the remittance that waited for its orders' concept without getting a type.
    void TerminarRemesaPorConcepto();
    // A remittance the run stored or added orders to, for the closing group check.
    void Anotar(qint64 idRemesa);

    QWidget *mFrm;
    ITuberiaSecuencial &mTuberia;
    EstadoSecuencial mEstado;
    OpcionesPlantilla::Opciones mOpciones;
    PlantillaSecuencial::Plantilla mPlantilla;
    LectorLineas mDatos;
    TablaFiltro mFiltro;
    QPointer<QProgressBar> mProgreso;
    QHash<QString, bool> mPermisos;
    QHash<QString, QList<CampoLeido>> mCamposLeidos;
    QList<std::optional<QList<CampoLeido>>> mCamposFila;
    // The values of the line in hand, their list's room kept from line to line.
    QStringList mValores;
    QList<qint64> mRemesasRun;
    qint64 mLineaActual = 0;
    Fin mFin = Fin::SinLectura;
    // The run's transaction has been committed: what it stored stays.
    bool mConfirmada = false;
    // ... but the disk could not confirm it: the user is told at the run's end.
    bool mSinConfirmar = false;
    // The error file written whole and recorded before the commit, named after it (Leer):
    // whether it was, whether it could be written, and what the user is to be told.
    struct ErroresDelRun {
        bool guardado = false;
        bool escrito = false;
        QString motivo, aviso;
    } mErrores;
    // The run's incidents box and error file; none outside a run.
    std::unique_ptr<IncidenciasImportacion> mIncidencias;
    // Remittance numbers already told to have no product type.
    QSet<qint64> mRemesasSinTipo;

    // Group state of the line grouping: the roles of the last two recognised lines, the
    // names seen in each open group ("@"-prefixed), how many lines each took, the repeat
    // flags of the current line, and the remittance groups closed so far.
    QString mstrTipoLinea;
    QString mstrTipoLineaAnterior;
    QString mstrGrupoCabecera;
    QString mstrGrupoLinea;
    QString mstrGrupoRemesas;
    long mlngGrupoCabecera = 0;
    long mlngGrupoLinea = 0;
    long mlngGrupoRemesas = 0;
    bool mblnRepeCabecera = false;
    bool mblnRepeLinea = false;
    bool mblnRepeRemesas = false;
    qint64 mlngRemesasLeidas = 0;
};
