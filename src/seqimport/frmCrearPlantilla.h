#pragma once
// The template editor: the user opens a sample of his fixed-position file (one character
// per cell of sprDocumento), marks positions in it, defines the kinds of lines of the file
// and their fields in the template tree trwLineas, and sees the database columns a field
// may be tied to in the database-field tree trwCampos with their sizes and types.
//
// Node keys are those of ClavesPlantilla; the database-field tree's nodes those of
// ArbolCamposBD. Pictures in both trees: 1 a line or table, 2 a field or column without
// association, 3 (and 5, in trwCampos) an associated one. A node's level
// (intGet_Nivel_Nodo) is -1 for no node, 1 for pictures 2, 3 and 5, and 0 otherwise.
//
// Keys stay unique: adding or changing a line or field into a key another node has is
// refused with the adding message, and the dialogs refuse descriptions and values holding
// the characters that split keys and the template file.
#include "core/CatalogoBD.h"
#include "seqimport/TablaLineas.h"

#include <QDialog>
#include <QList>
#include <QString>

class ArbolClaves;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class vaSpread;

class frmCrearPlantilla : public QDialog {
    Q_OBJECT
public:
    // A row of the line table: description, role, and the counts of the line's fields tied
    // to ordering-party, line and remittance tables (decimal texts, "" counting as 0).
    using FilaLineas = TablaLineas::Fila;

    // Pictures of the template tree's nodes.
    static constexpr int kImagenLinea = 1;
    static constexpr int kImagenCampo = 2;
    static constexpr int kImagenAsociado = 3;

    explicit frmCrearPlantilla(QWidget *padre = nullptr);

    // --- State.
    // The file last opened in the window: the sample (or the template).
    QString mstrFichero;
    // The level of the template node last clicked (or examined by Modificar and Borrar)
    // and of the database-field node last clicked.
    int intNivelLineas = 0;
    int intNivelCampos = 0;
    // The line table, one row per line with associations; created with one empty row.
    QList<FilaLineas> mstrLineas;
    // Changes not saved: closing asks.
    bool mblnCambios = false;

    ArbolClaves *trwLineas() const { return mLineas; }
    ArbolClaves *trwCampos() const { return mCampos; }

    // --- Template tree (the line and field dialogs call these). The adding and changing
    // operations return false, after the adding message, when the key is taken.
    bool AnadirLineaArbol(const QString &strDescripcion, const QString &strValor, const QString &strDesde,
                          const QString &strTamano, const QString &strValor2, const QString &strDesde2,
                          const QString &strTamano2);
    bool ModificarLineaArbol(const QString &strDescripcion, const QString &strValor, const QString &strDesde,
                             const QString &strTamano, const QString &strValor2, const QString &strDesde2,
                             const QString &strTamano2);
    bool AnadirCampoArbol(const QString &strClaveLinea, const QString &strNbLinea, const QString &strDescripcion,
                          const QString &strLinea, const QString &strDesde, const QString &strTamano,
                          const QString &strTipoDato);
    // lngNodo: the node's number, 0 for the selected node.
    bool ModificarCampoArbol(const QString &strClaveLinea, const QString &strNbLinea, const QString &strDescripcion,
                             const QString &strLinea, const QString &strDesde, const QString &strTamano,
                             const QString &strTipoDato, const QString &strAsociado, long lngNodo);
    // The fields of a changed line take its new name and the row shown in Datos.
    void RefrescaDatosCampo(const QString &strClaveLinea, const QString &strDescLinea);
    // The rule of the association buttons for a template field and a database-field node.
    void ActivaBoton(QTreeWidgetItem *nodLineas, QTreeWidgetItem *nodCampos);
    // Línea, Desde and Tamaño of Datos "1", Valor, Descripción and Tipo empty.
    void LimpiaDatosLinea();

    // --- Database-field tree.
    void RellenatrwCampos();
    static int intGet_Nivel_Nodo(const QTreeWidgetItem *nodo);
    // Size and type of the account part numbered 20 to 29 into lblTamano and lblTipo.
    void GetTamanoyTipo(int numero);
    // Selects the column an association reference names and shows its size and type; with
    // a caption, also marks it as holding that field. No column named: nothing changes.
    void MarcaCampoAsociado(const QString &strReferencia, const QString &strCaption);

    // --- Associations. Both act on the selected template field; the column side is the
    // selected column when tying, and the column the field's reference names when
    // untying. Without a field, or without a column to tie to, they do nothing.
    void cmdAsociar_Click();
    void cmdDesasociar_Click();
    // Selects the first associated template field of that caption (both trimmed) and
    // shows it in Datos.
    void SeleccionaCampoPlantilla(const QString &strCaption);

    // --- Template file.
    // Writes the template (and its options, from the working copy) to the path, after the
    // overwrite question when a file is there; false when the user answered No. ErrorApp
    // when a file cannot be written.
    bool CrearFichero(const QString &strNbFichero);
    // Both sections of the template file as the tree and the line table hold them.
    QByteArray RellenarFichero() const;
    // The field entry of a field key: everything after its first "/".
    static QString PreparaClaveCampo(const QString &strClaveCampo);
    // Both trees emptied (the database-field tree rebuilt), Datos reset, the association
    // buttons disabled.
    void LimpiaArboles();

    // Opens the template: it and its options read as one pair, the options made the
    // working copy, then the window shows it. ErrorApp when it cannot be read whole or its
    // options cannot be copied: the window, the template it names and the working copy
    // are then as they were. A window closed while the reading waits for a save in
    // another process opens nothing.
    void AbrirPlantilla(const QString &ruta);

protected:
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    // Template file commands (frmCrearPlantillaFichero.cpp).
    void cmdAbrirPlantilla_Click();
    void cmdGuardarPlantilla_Click();
    void cmdOpcionesPlantilla_Click();
    void AvisosSinAsociar();
    // The bytes of the template file ruta read and checked whole, before the window shows
    // them: a line it cannot take (ErrorApp 5 for a malformed line entry, 35602 for a key
    // another line or field has) is raised naming it, with nothing of the window changed.
    struct Carga;
    static Carga LeerCarga(const QByteArray &datos, const QString &ruta);
    // The trees and the line table, emptied first, filled from it.
    void MostrarCarga(const Carga &carga);
    void ErrorFichero(const class ErrorApp &e);
    // lblPlantilla names the template opened or saved last, which Guardar proposes.
    void MostrarPlantilla(const QString &ruta);

    void Disenar();
    void Cargar();

    // Sample grid.
    void cmdAbrirFichero_Click();
    void RellenaSpreadDocumento();
    void sprDocumento_Click(int col, int row);
    void sprDocumento_SelChange(int col, int row, int col2, int row2, int curCol, int curRow);

    // Template tree.
    void trwLineas_NodeClick(QTreeWidgetItem *nodo);
    void trwLineas_Collapse(QTreeWidgetItem *nodo);
    void ConseguirDatosLinea(const QTreeWidgetItem *nodo);
    void ConseguirDatoscampo(const QTreeWidgetItem *nodo);
    void cmdNuevaLinea_Click();
    void cmdAltaCampo_Click();
    void cmdModificar_Click();
    void cmdBorrar_Click();
    void BorrarLinea(QTreeWidgetItem *linea);
    // Fill a dialog from the selected line or field (a tied field is untied for the change).
    void EnviaDatoslinea(class frmLineas *dialogo, const QTreeWidgetItem *linea);
    void EnviaDatosCampo(class frmCampo *dialogo, const QTreeWidgetItem *campo);
    // The template tree's selected line (the parent of a selected field).
    QTreeWidgetItem *LineaSeleccionada() const;
    void EditarNodos(bool habilitar);
    void Asociacion(bool asociar, bool desasociar);

    // Database-field tree.
    void trwCampos_NodeClick(QTreeWidgetItem *nodo);
    void trwCampos_Collapse(QTreeWidgetItem *nodo);
    // Shows the size and type of a column node in lblTamano and lblTipo; a node whose
    // number names nothing leaves them as they were.
    void MostrarTamanoYTipo(const QTreeWidgetItem *nodo, bool porClic);

    vaSpread *msprDocumento = nullptr;
    ArbolClaves *mLineas = nullptr;
    ArbolClaves *mCampos = nullptr;
    QLabel *mlblPath = nullptr;
    QLabel *mlblLinea = nullptr;
    QLabel *mlbldesde = nullptr;
    QLabel *mlblValor = nullptr;
    QLabel *mlblTamanoLinea = nullptr;
    QLabel *mlblDescripcion = nullptr;
    QLabel *mlblTipoLinea = nullptr;
    QLabel *mlblValor2 = nullptr;
    QLabel *mlblDesde2 = nullptr;
    QLabel *mlblTamano2 = nullptr;
    QLabel *mlblTamano = nullptr;
    QLabel *mlblTipo = nullptr;
    QPushButton *mcmdBorrar = nullptr;
    QPushButton *mcmdModificar = nullptr;
    QPushButton *mcmdNuevaLinea = nullptr;
    QPushButton *mcmdAltaCampo = nullptr;
    QPushButton *mcmdAsociar = nullptr;
    QPushButton *mcmdDesasociar = nullptr;
    QPushButton *mcmdAbrirPlantilla = nullptr;
    QPushButton *mcmdOpcionesPlantilla = nullptr;
    QPushButton *mcmdGuardarPlantilla = nullptr;
    QLabel *mlblPlantilla = nullptr;
    QString mstrPlantilla; // the template lblPlantilla names; empty for a new one
    // The catalogue the database-field tree was last built from.
    CatalogoBD::Tablas mTablas;
};
