#pragma once
// The template editor in a test: a small stand-in catalogue, the working copy "tmp.opc"
// in the test's folder, the editor shown, a sample opened through the scripted file
// chooser, and the line and field dialogs worked while they are open.
#include "core/CatalogoBD.h"
#include "core/Controles.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "platform/ArbolClaves.h"
#include "platform/Ficheros.h"
#include "platform/vaSpread.h"
#include "seqimport/OpcionesTrabajo.h"
#include "seqimport/frmCampo.h"
#include "seqimport/frmCrearPlantilla.h"
#include "seqimport/frmLineas.h"
#include "seqimport/frmOpcImport.h"
#include "support/Acciones.h"
#include "support/Dobles.h"

#include "Fixturas.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

// Tables as a test needs them; type codes of the original engine (4 long, 7 double, 8
// date, 10 text).
class CatalogoPrueba : public CatalogoBD::ICatalogo {
public:
    CatalogoBD::Tablas tablas;
    CatalogoBD::Tablas Leer() override { return tablas; }
};

// Beneficiarios 0, Cuentas_Beneficiario 1, a table not offered 2, Ordenes 3, Ordenantes 4.
inline CatalogoBD::Tablas TablasPequenas()
{
    using C = CatalogoBD::Campo;
    return {
        {QStringLiteral("Beneficiarios"), {C{"IdBeneficiario", 4, 4}, C{"CifBeneficiario", 10, 12}, C{"Nombre", 10, 36}}},
        {QStringLiteral("Cuentas_Beneficiario"), {C{"IdCuenta", 4, 4}, C{"Cuenta", 10, 34}}},
        {QStringLiteral("Historicos"), {C{"Descripcion", 10, 255}}},
        {QStringLiteral("Ordenes"),
         {C{"IdOrden", 4, 4}, C{"Importe", 7, 8}, C{"Observaciones", 10, 72}, C{"Referencia12", 10, 12}}},
        {QStringLiteral("Ordenantes"), {C{"IdOrdenante", 10, 9}, C{"Nombre", 10, 36}, C{"Domicilio", 10, 40}}},
    };
}

class EditorPlantilla : public ::testing::Test {
protected:
    void SetUp() override
    {
        Globals::g = CGlobales{};
        Dobles::Reiniciar();
        ASSERT_TRUE(dir.isValid());
        OpcionesTrabajo::FijarCarpeta(dir.path());
        catalogo.tablas = TablasPequenas();
        CatalogoBD::Instalar(&catalogo);
    }
    void TearDown() override
    {
        Ficheros::FijarAveria({});
        if (editor) {
            Ventanas::MarcarCierrePorCodigo(editor);
            editor->close();
            delete editor;
        }
        Ventanas::Descargar<frmLineas>();
        Ventanas::Descargar<frmCampo>();
        Ventanas::Descargar<frmOpcImport>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogoBD::Instalar(nullptr);
        OpcionesTrabajo::FijarCarpeta(QString());
        Globals::g = CGlobales{};
    }

    void Abrir()
    {
        editor = new frmCrearPlantilla;
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
        Dobles::Dialogos().Limpiar();
    }

    // The sample as bytes, chosen in the file chooser.
    void AbrirMuestra(const QByteArray &bytes, const QString &nombre = QStringLiteral("muestra.txt"))
    {
        Dobles::Dialogos().ficheros.enqueue(Fixturas::Escribir(dir.path(), nombre, bytes));
        Pulsar("cmdAbrirFichero");
    }

    template <class T = QWidget>
    T *Hijo(const char *nombre) const
    {
        return ::Hijo<T>(editor, nombre);
    }
    QPushButton *Boton(const char *nombre) const { return Hijo<QPushButton>(nombre); }
    void Pulsar(const char *nombre) { QTest::mouseClick(Boton(nombre), Qt::LeftButton); }
    vaSpread *Rejilla() const { return Hijo<vaSpread>("sprDocumento"); }
    ArbolClaves *Lineas() const { return editor->trwLineas(); }
    ArbolClaves *Campos() const { return editor->trwCampos(); }
    // A label of the editor (Datos frame, size and type of a column).
    QString Dato(const char *nombre) const { return Controles(editor).Texto(QString::fromUtf8(nombre)); }
    void FijarDato(const char *nombre, const QString &texto) const
    {
        Controles(editor).FijarTexto(QString::fromUtf8(nombre), texto);
    }
    // The row, start and length a grid selection would leave in Datos.
    void Marcar(const QString &linea, const QString &desde, const QString &tamano) const
    {
        FijarDato("lblLinea", linea);
        FijarDato("lbldesde", desde);
        FijarDato("lblTamanoLinea", tamano);
    }

    // Presses the editor's button and works the dialog it shows.
    template <class D>
    void ConDialogo(const char *boton, const char *ventana, std::function<void(D *)> accion)
    {
        EsperaVentana espera(QString::fromLatin1(ventana), [&](QWidget *w) { accion(static_cast<D *>(w)); });
        Pulsar(boton);
    }
    static void Escribir(QWidget *dialogo, const char *caja, const QString &texto)
    {
        Controles(dialogo).FijarTexto(QString::fromUtf8(caja), texto);
    }
    static void Aceptar(QWidget *dialogo) { QTest::mouseClick(::Hijo<QPushButton>(dialogo, "cmdAceptar"), Qt::LeftButton); }

    // Adds a line through the line dialog.
    void NuevaLinea(const QString &descripcion, const QString &valor, const QString &desde, const QString &tamano,
                    const QString &valor2 = {}, const QString &desde2 = {}, const QString &tamano2 = {})
    {
        ConDialogo<frmLineas>("cmdNuevaLinea", "frmLineas", [&](frmLineas *d) {
            Escribir(d, "txtDescripcion", descripcion);
            Escribir(d, "txtValor", valor);
            Escribir(d, "txtDesde", desde);
            Escribir(d, "txtTamaño", tamano);
            Escribir(d, "txtValor2", valor2);
            Escribir(d, "txtDesde2", desde2);
            Escribir(d, "txtTamaño2", tamano2);
            Aceptar(d);
        });
    }
    // Adds a field to the selected line through the field dialog, on the row Datos shows.
    void AltaCampo(const QString &descripcion, const QString &desde, const QString &tamano, const QString &tipo)
    {
        ConDialogo<frmCampo>("cmdAltaCampo", "frmCampo", [&](frmCampo *d) {
            Escribir(d, "txtDescripcion", descripcion);
            Escribir(d, "txtDesde", desde);
            Escribir(d, "txtTamaño", tamano);
            Escribir(d, "cmbTipo", tipo);
            Aceptar(d);
        });
    }
    void Clic(ArbolClaves *arbol, QTreeWidgetItem *nodo)
    {
        for (QTreeWidgetItem *p = nodo->parent(); p; p = p->parent())
            p->setExpanded(true);
        arbol->scrollToItem(nodo);
        QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(nodo).center());
    }
    // The database-field node of that key.
    QTreeWidgetItem *Columna(const char *clave) const
    {
        QTreeWidgetItem *n = Campos()->NodoDeClave(QString::fromLatin1(clave));
        EXPECT_NE(n, nullptr) << clave;
        return n;
    }
    // Ties a field to a column as the user does: a click on the column, one on the field
    // (a click on a column that holds fields selects the first of them), then ">:<".
    void Asociar(QTreeWidgetItem *campo, const char *columna)
    {
        Clic(Campos(), Columna(columna));
        Clic(Lineas(), campo);
        Pulsar("cmdAsociar");
    }
    // Unties a field: a click on it (which selects its column), then "<:>". The buttons
    // follow a column clicked since the window was activated: the user clicks the column
    // the field showed, then the field again.
    void Desasociar(QTreeWidgetItem *campo)
    {
        Clic(Lineas(), campo);
        if (!Boton("cmdDesasociar")->isEnabled() && Campos()->Seleccionado()) {
            Clic(Campos(), Campos()->Seleccionado());
            Clic(Lineas(), campo);
        }
        Pulsar("cmdDesasociar");
    }
    // The worked example of the template file built as a user builds it: a sample, the
    // lines Cabecera, Detalle (with a second key) and Pie, four fields, three of them tied
    // (Ordenantes.IdOrdenante, Beneficiarios.Nombre, Ordenes.Importe of the small
    // catalogue).
    void ConstruirEjemplo()
    {
        AbrirMuestra("01B12345678\r\n"
                     "02JUAN ESPA\xD1OL GARCIA                 T000000012345FACTURA 1\r\n"
                     "99000001\r\n");
        Marcar(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"));
        NuevaLinea(QStringLiteral("Cabecera"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("2"));
        NuevaLinea(QStringLiteral("Detalle"), QStringLiteral("02"), QStringLiteral("1"), QStringLiteral("2"),
                   QStringLiteral("T"), QStringLiteral("40"), QStringLiteral("1"));
        NuevaLinea(QStringLiteral("Pie"), QStringLiteral("99"), QStringLiteral("1"), QStringLiteral("2"));
        Clic(Lineas(), Lineas()->Nodo(1));
        Marcar(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("9"));
        AltaCampo(QStringLiteral("Ordenante"), QStringLiteral("3"), QStringLiteral("9"), QStringLiteral("ALFANUMERICO"));
        Clic(Lineas(), Lineas()->Nodo(2));
        Marcar(QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("36"));
        AltaCampo(QStringLiteral("Nombre"), QStringLiteral("3"), QStringLiteral("36"), QStringLiteral("ALFANUMERICO"));
        AltaCampo(QStringLiteral("Importe"), QStringLiteral("41"), QStringLiteral("12"), QStringLiteral("NUMERICO"));
        AltaCampo(QStringLiteral("Referencia"), QStringLiteral("53"), QStringLiteral("10"),
                  QStringLiteral("ALFANUMERICO"));
        Asociar(Lineas()->NodoDeClave(QStringLiteral("Cabecera|1/Ordenante=3,9,ALFANUMERICO")),
                "4-Ordenantes/0*IdOrdenante");
        Asociar(Lineas()->NodoDeClave(QStringLiteral("Detalle|2/Nombre=3,36,ALFANUMERICO")), "0-Beneficiarios/2*Nombre");
        Asociar(Lineas()->NodoDeClave(QStringLiteral("Detalle|2/Importe=41,12,NUMERICO")), "3-Ordenes/1*Importe");
    }
    QStringList ClavesLineas() const
    {
        QStringList claves;
        for (long i = 1; i <= Lineas()->Cuenta(); ++i)
            claves << ArbolClaves::Clave(Lineas()->Nodo(i));
        return claves;
    }
    static const QList<Dobles::MensajeMostrado> &Mostrados() { return Dobles::Dialogos().mostrados; }
    // The messages shown, as "title|text".
    static QStringList Textos()
    {
        QStringList t;
        for (const auto &m : Mostrados())
            t << m.titulo + u'|' + m.texto;
        return t;
    }

    QTemporaryDir dir;
    CatalogoPrueba catalogo;
    QPointer<frmCrearPlantilla> editor;
};
