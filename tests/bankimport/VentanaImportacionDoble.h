#pragma once
// Stand-in for the bank-file import window FrmImportacion: every control of the window
// by its name (the mode buttons as optImportacion with "Index" 0 and 1), its public
// member intOrdenLog, and the character filter's three hidden carriers. The engine finds
// them by name, as it finds the real window's.
#include "support/FiltroVentana.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QWidget>

class VentanaImportacionDoble : public QWidget {
public:
    VentanaImportacionDoble()
    {
        setObjectName(QStringLiteral("FrmImportacion"));
        setProperty("intOrdenLog", 0);
        Nuevo<QLabel>("LblFichero");
        fichero = Nuevo<QLineEdit>("TxtFichero");
        Nuevo<QPushButton>("CmdBuscarFichero");
        Nuevo<QFrame>("FraRemesa");
        Nuevo<QLabel>("LblRemesa");
        remesa = Nuevo<QLineEdit>("txtRemesa");
        remesa->setMaxLength(50);
        Nuevo<QGroupBox>("FraImportacion")->setVisible(false);
        for (int i = 0; i < 2; ++i) {
            auto *opt = Nuevo<QRadioButton>("optImportacion");
            opt->setProperty("Index", i);
            opt->setChecked(i == 0);
        }
        incidencias = Nuevo<QPlainTextEdit>("txtIncidencias");
        incidencias->setReadOnly(true);
        progreso = Nuevo<QProgressBar>("prbProgreso");
        progreso->setRange(0, 1000);
        Nuevo<QFrame>("fraInforme");
        for (const char *n : {"LblImportados", "LblRepetidos", "Label1", "LblOrdenantes", "LblBeneficiarios",
                              "LblOrdenes"})
            Nuevo<QLabel>(n);
        for (const char *n : {"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError", "LblBeneficiariosImp",
                              "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos", "LblOrdenesImp",
                              "LblOrdenesRepe", "LblOrdenesErroneas"})
            Nuevo<QLabel>(n)->setText(QStringLiteral("0"));
        Nuevo<QGroupBox>("LblRemesas");
        for (const char *n : {"CmdAceptar", "cmdPreview", "cmdLog", "CmdSalir", "cmdCancelar"})
            Nuevo<QPushButton>(n);
        Nuevo<QComboBox>("cboCaracteres");
        Nuevo<QLabel>("lblConversion")->setText(QStringLiteral("con Conversion"));
        Nuevo<QLabel>("lblInvalidos")->setText(QStringLiteral("Invalidos"));
    }

    // Writes a character-filter file at ruta and loads it into the window.
    bool Filtro(const QString &ruta, const QString &contenido) { return CargarFiltroVentana(this, ruta, contenido); }
    // The incidents box as lines.
    QStringList Lineas() const { return LineasCaja(incidencias); }

    int OrdenLog() const { return property("intOrdenLog").toInt(); }

    QLineEdit *fichero;
    QLineEdit *remesa;
    QPlainTextEdit *incidencias;
    QProgressBar *progreso;

private:
    template <class T>
    T *Nuevo(const char *nombre)
    {
        auto *c = new T(this);
        c->setObjectName(QString::fromLatin1(nombre));
        return c;
    }
};
