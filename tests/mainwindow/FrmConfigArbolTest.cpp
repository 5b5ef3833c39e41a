// The tree personalisation window: rows offered by the grants, switches, and what is
// stored; and the rules of its rows without the window.
#include "mainwindow/FilasConfigArbol.h"
#include "mainwindow/FrmConfigArbol.h"

#include "support/Capturas.h"
#include "core/Globals.h"
#include "core/Ventanas.h"
#include "core/cConexion.h"
#include "platform/vaSpread.h"
#include "support/Acciones.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/TextosEnteros.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

namespace Filas = FilasConfigArbol;

// ---------------------------------------------------------------- rules of the rows

TEST(FilasConfigArbol, RowsOfferedAndSwitchedOnByPermissions)
{
    // Each case gives the rows Visible offers and the rows Activa lights for one permission
    // string, checked over rows 1 to kFilas.
    const struct {
        const char *nombre;
        const char *permisos;
        QList<int> visibles;
        QList<int> activas;
    } casos[] = {
        {"SoloTransferencias", "0011110000000000", {1, 2, 6, 7, 9, 10}, {1, 2, 6, 7, 9, 10}},
        {"TransferenciasSoloNacional", "0011000000000000", {1, 2, 6, 7, 9, 10}, {1, 2}},
        {"TransferenciasSinAmbitos", "0010000000000000", {1, 2, 6, 7, 9, 10}, {}},
        // A kind row lights up for any product's kind, granted or not.
        {"NominasActivaSinConceder", "0010000100000000", {1, 2, 6, 7, 9, 10}, {1, 3}},
        {"SoloPagares", "0000000000000011", {1, 5}, {1, 5}},
        {"Todo", "0011111111111111", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"Vacio", "", {}, {}},
    };
    // "TransferenciasSinAmbitos" shows rows offered with none lit. "Vacio" shows that an empty
    // string offers and lights no row at all.
    for (const auto &c : casos) {
        QList<int> visibles, activas;
        for (int fila = 1; fila <= Filas::kFilas; ++fila) {
            if (Filas::Visible(fila, QString::fromLatin1(c.permisos)))
                visibles << fila;
            if (Filas::Activa(fila, QString::fromLatin1(c.permisos)))
                activas << fila;
        }
        EXPECT_EQ(visibles, c.visibles) << c.nombre;
        EXPECT_EQ(activas, c.activas) << c.nombre;
    }
}

TEST(FilasConfigArbol, StoresOnlyTheKindPositionsOfRowsWithAPicture)
{
    using I = std::array<int, Filas::kFilas>;
    const int on = Filas::kEncendida, off = Filas::kApagada;
    // Each case gives the stored string before, one picture per row with 0 for none, and the
    // string strPermisosConImagenes must return.
    const struct {
        const char *nombre;
        const char *antes;
        I imagenes;
        const char *despues;
    } casos[] = {
        // Kind rows are never stored; positions 1, 2, 3, 7, 9, 10, 11, 15 never change.
        {"TodoApagado", "1111111111111111", {off, off, off, off, off, off, off, off, off, off, off}, "1110001011100010"},
        {"TodoEncendido", "0000000000000000", {on, on, on, on, on, on, on, on, on, on, on}, "0001110100011101"},
        {"SinImagenNoCambia", "0011010100101101", {0, on, 0, 0, 0, 0, 0, 0, 0, 0, off}, "0011010100101001"},
        {"UnaFila", "0011111111111111", {on, on, on, on, on, on, off, on, on, on, on}, "0011011111111111"},
        {"CortaSeCompleta", "0011", {0, 0, 0, 0, 0, 0, on, 0, 0, 0, 0}, "0011100000000000"},
        {"CortaSinNadaQueEscribir", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
    };
    // In "UnaFila" only row 7 is off, and position 5 goes from 1 to 0. In "CortaSeCompleta" the
    // four-character string is padded with zeros to sixteen and position 5 is set to 1 for row 7
    // on. An empty string with no pictures stays empty.
    for (const auto &c : casos)
        EXPECT_EQ(Filas::strPermisosConImagenes(QString::fromLatin1(c.antes), c.imagenes), QString::fromLatin1(c.despues))
            << c.nombre;
}

// ---------------------------------------------------------------- the window

class VentanaConfigArbol : public PruebaConBD {
protected:
    // The window is unloaded and deferred deletes flushed before the database fixture tears down.
    void TearDown() override
    {
        Ventanas::Descargar<FrmConfigArbol>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PruebaConBD::TearDown();
    }

    // Opens the window for a user with these permissions, runs `accion` on it while it is
    // open modally; the window is closed as code closes it if the action left it open.
    void Abrir(const QString &permisos, const std::function<void(FrmConfigArbol *, vaSpread *)> &accion)
    {
        // The user is stored with the given permissions and made current, so the window reads that
        // user's string.
        Globals::g.glngIdUsuario = InsertarUsuario(QStringLiteral("pepe"), permisos);
        bool visto = false;
        {
            // visto records that the action ran on the window once it appeared. The check after
            // exec fails if it never did.
            EsperaVentana espera(QStringLiteral("FrmConfigArbol"), [&](QWidget *w) {
                visto = true;
                accion(static_cast<FrmConfigArbol *>(w), w->findChild<vaSpread *>(QStringLiteral("sprArbolConfig")));
            });
            // exec blocks until the window closes, so the checks after it see what was stored.
            Ventanas::Obtener<FrmConfigArbol>()->exec();
        }
        // Flushing deleteLater lets the registry report the instance released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(visto);
        // Closing released the single instance.
        EXPECT_FALSE(Ventanas::Cargada<FrmConfigArbol>());
    }
    static QString PermisosGuardados()
    {
        return gConexion()
            .Escalar(QStringLiteral("SELECT Permisos FROM Usuarios WHERE IdUsuario = ?"), {qint64(Globals::g.glngIdUsuario)})
            .toString();
    }
    static QList<int> Visibles(vaSpread *g)
    {
        QList<int> filas;
        for (int r = 1; r <= g->MaxRows(); ++r)
            if (!g->RowHidden(r))
                filas << r;
        return filas;
    }
    // One picture per row from column 1, hidden rows included.
    static QList<int> Imagenes(vaSpread *g)
    {
        QList<int> imagenes;
        for (int r = 1; r <= g->MaxRows(); ++r)
            imagenes << g->GetImagen(1, r);
        return imagenes;
    }
    static void Pulsar(QWidget *w, const char *boton)
    {
        QTest::mouseClick(w->findChild<QPushButton *>(QString::fromLatin1(boton)), Qt::LeftButton);
    }
};

TEST_F(VentanaConfigArbol, OffersTheGrantedProductsAndTheirKinds)
{
    // Transfers with national and special kinds on, cross-border off.
    Abrir(QStringLiteral("0011010000000000"), [](FrmConfigArbol *w, vaSpread *g) {
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Personalizar Arbol"));
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(Visibles(g), (QList<int>{1, 2, 6, 7, 9, 10}));
        // Hidden rows carry 0. The cross-border row 6 and row 7 beneath it show 2, while the rows
        // switched on show 1.
        EXPECT_EQ(Imagenes(g), (QList<int>{1, 1, 0, 0, 0, 2, 2, 0, 1, 1, 0}));
        EXPECT_EQ(g->GetText(2, 0), QStringLiteral("Productos"));
        EXPECT_EQ(g->GetText(2, 6), QStringLiteral("TRANSFRONTERIZOS"));
        EXPECT_EQ(g->GetText(2, 7).trimmed(), QStringLiteral("Transferencias"));
        EXPECT_TRUE(g->ColHidden(3));
        EXPECT_EQ(TextosCortados(w), QStringList());
        Capturas::Guardar(w, "FrmConfigArbol");
        // Esc closes without storing, so no dialog appears.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(VentanaConfigArbol, AKindRowSwitchesItsProductsHiddenOnesTooAndAcceptStoresThem)
{
    // Only transfers granted, every kind position on.
    Abrir(QStringLiteral("1011110111011101"), [](FrmConfigArbol *w, vaSpread *g) {
              // Rows 3, 4, 5, 8 and 11 are hidden.
              EXPECT_EQ(Visibles(g), (QList<int>{1, 2, 6, 7, 9, 10}));
              // Clicking the picture of row 1 sets rows 1 to 5 to 2, hidden rows included, and
              // leaves row 6 at 1.
              ClicCelda(g, 1, 1);
              EXPECT_EQ(Imagenes(g).mid(0, 6), (QList<int>{2, 2, 2, 2, 2, 1}));
              // A product row changes alone; its kind row is not worked out again.
              ClicCelda(g, 1, 7);
              EXPECT_EQ(g->GetImagen(1, 6), 1);
              EXPECT_EQ(g->GetImagen(1, 7), 2);
              // Clicks on the caption change nothing.
              ClicCelda(g, 2, 10);
              EXPECT_EQ(g->GetImagen(1, 10), 1);
              // Accept stores the string and reports success in one information dialog with the
              // window's title.
              Pulsar(w, "cmdAceptar");
          });
    // Positions 4, 8, 12, 16 and 5 switched off; 13 and 14 (hidden rows no click reached),
    // the grants and 1, 2, 9, 10 untouched.
    EXPECT_EQ(PermisosGuardados(), QStringLiteral("1010010011001100"));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Los datos se han atualizado correctamente"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Personalizar Arbol"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Informacion);
}

TEST_F(VentanaConfigArbol, CancelAndEscStoreNothing)
{
    // Two rows are switched, then the window is left by the Cancel button, by Esc, or by closing
    // it.
    for (const char *modo : {"cmdCancelar", "Esc", "Cierre"}) {
        Dobles::Reiniciar();
        // The previous round's user is removed so that Abrir inserts a fresh one each time.
        gConexion().Execute(QStringLiteral("DELETE FROM Usuarios WHERE CodUsuario = 'pepe'"));
        Abrir(QStringLiteral("0011111111111111"), [modo](FrmConfigArbol *w, vaSpread *g) {
            ClicCelda(g, 1, 1);
            ClicCelda(g, 1, 9);
            if (qstrcmp(modo, "Esc") == 0)
                PulsarTecla(w, Qt::Key_Escape);
            else if (qstrcmp(modo, "Cierre") == 0)
                w->close();
            else
                Pulsar(w, modo);
            EXPECT_FALSE(w->isVisible()) << modo;
        });
        // The stored string is unchanged and no dialog was shown.
        EXPECT_EQ(PermisosGuardados(), QStringLiteral("0011111111111111")) << modo;
        EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty()) << modo;
    }
}

TEST_F(VentanaConfigArbol, AStoreThatChangesNoRowSaysSoAndCloses)
{
    // With no user row left, the update changes nothing. The window reports the failure and still
    // closes.
    Abrir(QStringLiteral("0011111111111111"), [](FrmConfigArbol *w, vaSpread *) {
        // The user's row went meanwhile.
        gConexion().Execute(QStringLiteral("DELETE FROM Usuarios"));
        Pulsar(w, "cmdAceptar");
        EXPECT_FALSE(w->isVisible());
    });
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Los datos no han podido actualizarse correctamente"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Personalizar Arbol"));
}

TEST_F(VentanaConfigArbol, AFailingStoreKeepsTheWindowOpen)
{
    // Dropping the table makes the store fail outright. An exclamation dialog with a title appears
    // and the window stays open, left for Abrir's wait to close.
    Abrir(QStringLiteral("0011111111111111"), [](FrmConfigArbol *w, vaSpread *) {
        gConexion().Execute(QStringLiteral("DROP TABLE Usuarios"));
        Pulsar(w, "cmdAceptar");
        EXPECT_TRUE(w->isVisible());
        ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
        EXPECT_EQ(Dobles::Dialogos().Ultimo().icono, Dlg::Icono::Exclamacion);
        EXPECT_FALSE(Dobles::Dialogos().Ultimo().titulo.isEmpty());
    });
}

} // namespace
