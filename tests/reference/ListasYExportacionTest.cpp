// The ordering-party lists, the user-account links and the export window's loaders.
#include "support/BaseDatosPrueba.h"
#include "ComunOrdenantes.h"
#include "VentanasDoble.h"

#include "core/ClassRegistry.h"
#include "core/Configuracion.h"
#include "core/Globals.h"
#include "core/Validaciones.h"
#include "core/cConexion.h"
#include "platform/vaSpread.h"
#include "reference/COrdenantesCtrl.h"
#include "reference/COrdenantesDB.h"

#include <gtest/gtest.h>

namespace {

// Accounts whose control digits are right; their IBAN heads are ES70, ES91 and ES97.
const QString kA = QStringLiteral("00491500010512345678");
const QString kB = QStringLiteral("21000418450200051332");
const QString kC = QStringLiteral("00810200210000123456");

// Fixture with the party controller and a bare grid; yo and otro are user ids from the base
// fixture, and the current user is changed through Globals::g.glngIdUsuario.
class Listas : public PruebaOrdenantes {
protected:
    void SetUp() override
    {
        PruebaOrdenantes::SetUp();
        // The loaders write two columns and lock a third, so the grid needs three.
        grid.SetMaxCols(3);
    }
    void Ordenante(const QString &id, const QString &nombre)
    {
        // UpdateOrdenante with a fresh id stores a new party; type "C" and suffix "000" are fixed
        // here.
        Coleccion r{{"strIdOrdenante", id}, {"strNombre", nombre}, {"strTipoPersona", "C"}, {"strSufijo", "000"}};
        COrdenantesDB().UpdateOrdenante(r);
    }
    // Inserts the account linked to the given user and returns the id the database gave it, looked
    // up by number and party.
    QString Cuenta(const QString &id, const QString &cuenta, long usuario)
    {
        COrdenantesDB().blninsertarCuenta(
            {{"strCuenta", cuenta}, {"strIdOrdenante", id}, {"strAliasCuenta", ""}, {"strDescCuenta", ""}},
            QString::number(usuario));
        return ctrl.GetIdCuentaOrdenante(cuenta, id);
    }
    QStringList Columna(int col) const
    {
        QStringList l;
        for (int r = 1; r <= grid.MaxRows(); ++r)
            l << grid.GetText(col, r);
        return l;
    }

    COrdenantesCtrl ctrl;
    vaSpread grid;
};

// ---------------------------------------------------------------- lists

TEST_F(Listas, OrdenantesDelUsuarioOTodosPorIdentidad)
{
    Ordenante("B2", "SEGUNDA");
    Ordenante("B1", "PRIMERA");
    Ordenante("B3", "AJENA");
    Cuenta("B2", kA, yo);
    Cuenta("B2", kB, yo);
    Cuenta("B1", kC, yo);
    // true keeps only parties with an account linked to the current user. B3 has none and is left
    // out; B2 has two accounts but appears once. Rows are ordered by id, not by insertion order.
    ctrl.LoadSpreadOrdenantesUsuario(&grid, true);
    EXPECT_EQ(Columna(1), (QStringList{"B1", "B2"}));
    EXPECT_EQ(Columna(2), (QStringList{"PRIMERA", "SEGUNDA"}));
    // The loader locks the cells and leaves the cursor at column 1, row 1.
    EXPECT_TRUE(grid.Lock(3, 2));
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 1);
    ctrl.LoadSpreadOrdenantesUsuario(&grid, false);
    EXPECT_EQ(Columna(1), (QStringList{"B1", "B2", "B3"}));
    Globals::g.glngIdUsuario = otro;
    // otro has no links, so the filtered list is empty.
    ctrl.LoadSpreadOrdenantesUsuario(&grid, true);
    EXPECT_EQ(grid.MaxRows(), 0);
}

TEST_F(Listas, CuentasVisiblesConSuIdAsociadasOTodas)
{
    Ordenante("B1", "PRIMERA");
    Ordenante("B2", "SEGUNDA");
    const QString a = Cuenta("B1", kA, yo);
    const QString b = Cuenta("B1", kB, otro);
    const QString c = Cuenta("B2", kC, yo);
    // Column 1 holds the account in its display form and column 2 its id. With true, B1 shows only
    // a, since b is linked to otro.
    ctrl.LoadsprCuentas(&grid, "B1", true);
    EXPECT_EQ(Columna(1), QStringList{ctrl.CuentaVisible(kA)});
    EXPECT_EQ(Columna(2), QStringList{a});
    ctrl.LoadsprCuentas(&grid, "B1", false);
    EXPECT_EQ(Columna(2), (QStringList{a, b}));
    EXPECT_TRUE(grid.Lock(1, 2));
    // An empty party id lists the accounts of every party; true still keeps only yo's links, here
    // a and c.
    ctrl.LoadsprCuentas(&grid, QString(), true);
    EXPECT_EQ(Columna(2), (QStringList{a, c}));
    ctrl.LoadsprCuentas(&grid, QString(), false);
    EXPECT_EQ(Columna(2), (QStringList{a, b, c}));
    // UnirCuenta turns the display form in row 2 back into the 20-digit number of b.
    EXPECT_EQ(ctrl.UnirCuenta(grid.GetText(1, 2)), kB);
}

// ---------------------------------------------------------------- links and lookups

TEST_F(Listas, AsociarTodasAnadeSoloLasQueFaltan)
{
    Ordenante("B1", "PRIMERA");
    const QString a = Cuenta("B1", kA, yo);
    Cuenta("B1", kB, otro);
    Cuenta("B1", kC, otro);
    // With no account given, yo is linked to each account of B1. yo already had a, so b and c are
    // added: 3 links for yo, 5 in all with otro's two.
    EXPECT_TRUE(ctrl.UpdateAsociacion(yo, "B1"));
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios WHERE IdUsuario = " + QString::number(yo)), 3);
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 5);
    // Linking an account already linked adds no row; the total stays 5.
    EXPECT_TRUE(ctrl.UpdateAsociacion(yo, "B1", a));
    EXPECT_EQ(Contar("SELECT count(*) FROM Cuentas_Ordenantes_Usuarios"), 5);
    Ordenante("B2", "SIN CUENTAS");
    // A party with no accounts has nothing to link, and false comes back.
    EXPECT_FALSE(ctrl.UpdateAsociacion(yo, "B2"));
}

TEST_F(Listas, DesasociarNoTocaAOtrosUsuarios)
{
    Ordenante("B1", "PRIMERA");
    const QString a = Cuenta("B1", kA, yo);
    ctrl.UpdateAsociacion(otro, "B1", a);
    // Without an account, every link of yo to B1 goes; otro's link to the same account stays.
    EXPECT_TRUE(ctrl.DeleteAsociacion(yo, "B1"));
    EXPECT_FALSE(ctrl.ExisteAsociacionUsuarioCuenta(yo, "B1", a));
    EXPECT_TRUE(ctrl.ExisteAsociacionUsuarioCuenta(otro, "B1", a));
    // Deleting a link that is already gone still reports success.
    EXPECT_TRUE(ctrl.DeleteAsociacion(yo, "B1", a)); // nothing left to remove
    EXPECT_FALSE(ctrl.ExisteAsociacionUsuarioCuenta(yo, "B1", QString()));
}

TEST_F(Listas, BusquedasDeCuentaYDeOrdenante)
{
    Ordenante("B1", "PRIMERA");
    Ordenante("B2", "SEGUNDA");
    const QString a = Cuenta("B1", kA, yo);
    EXPECT_EQ(ctrl.GetIdCuentaOrdenante(kA, "B1"), a);
    EXPECT_EQ(ctrl.GetIdCuentaOrdenante(kA, "B2"), "");
    // The name is matched after trimming the blanks around it; an unknown name gives an empty id.
    EXPECT_EQ(ctrl.GetIdOrdenante(" SEGUNDA "), "B2");
    EXPECT_EQ(ctrl.GetIdOrdenante("NADIE"), "");
}

// ---------------------------------------------------------------- export window

class Exportacion : public Listas {
protected:
    // Export window double; its boxes hold "antes" until a loader writes them. idOrdenante
    // receives the party the loader showed.
    VentanaExportacionDoble f;
    QString idOrdenante;
};

TEST_F(Exportacion, CuentaGuardadaYAsociadaSeMuestraConSuIBAN)
{
    Ordenante("B1", "ALFA");
    Ordenante("B2", "BETA");
    Cuenta("B1", kA, yo);
    const QString b = Cuenta("B2", kB, yo);
    // The stored id of b is linked to yo, so kB is split into ES91 / 2100 / 0418 / 45 / 0200051332
    // and the party B2 is reported.
    ASSERT_TRUE(ctrl.LoadOrdenanteExport(&f, b, idOrdenante));
    EXPECT_EQ(idOrdenante, "B2");
    EXPECT_EQ(f.Texto("txtOrdenante"), "BETA");
    EXPECT_EQ(f.Texto("txtIban"), "ES91");
    EXPECT_EQ(f.Texto("txtEntidad"), "2100");
    EXPECT_EQ(f.Texto("txtOficina"), "0418");
    EXPECT_EQ(f.Texto("txtDC"), "45");
    EXPECT_EQ(f.Texto("txtCuenta"), "0200051332");
}

TEST_F(Exportacion, SinAsociacionOSinValorLaPrimeraPorNombreDeOrdenante)
{
    Ordenante("B1", "ZETA");
    Ordenante("B2", "ALFA");
    Cuenta("B1", kA, yo);
    Cuenta("B2", kB, yo);
    const QString ajena = Cuenta("B1", kC, otro);
    // Each value is either empty, not linked to yo, or not a plain number. In every case the
    // loader falls back to yo's first account by party name: ALFA (B2) before ZETA, so kB.
    for (const QString &valor : {QString(), ajena, QStringLiteral("abc"), QStringLiteral("1 OR 1=1")}) {
        idOrdenante.clear();
        ASSERT_TRUE(ctrl.LoadOrdenanteExport(&f, valor, idOrdenante)) << valor.toStdString();
        EXPECT_EQ(f.Texto("txtOrdenante"), "ALFA");
        EXPECT_EQ(f.Texto("txtCuenta"), kB.mid(10));
        EXPECT_EQ(idOrdenante, "B2");
    }
}

// Two parties may share a name; the loader tells the window which one it showed.
TEST_F(Exportacion, OrdenanteIdentificadoPorSuIdentidadNoPorSuNombre)
{
    Ordenante("B1", "MISMO");
    Ordenante("B2", "MISMO");
    Cuenta("B1", kA, otro);
    const QString b = Cuenta("B2", kB, yo);
    // B1's only account is linked to otro, so B2's account is used, and the id says which of the
    // two "MISMO" parties was shown.
    ASSERT_TRUE(ctrl.LoadOrdenanteExport(&f, b, idOrdenante));
    EXPECT_EQ(idOrdenante, "B2");
}

TEST_F(Exportacion, ValorDelRegistroQueNoEsNumeroCuentaComoVacio)
{
    Ordenante("B1", "ALFA");
    Cuenta("B1", kA, yo);
    ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Ordenante"), QStringLiteral("7; x"));
    // The registry value is read back through Tools::strLeerOrdenanteRegistro. The loader treats
    // what comes back as no value and shows yo's only account, kA.
    EXPECT_TRUE(ctrl.LoadOrdenanteExport(&f, Tools::strLeerOrdenanteRegistro(), idOrdenante));
    EXPECT_EQ(f.Texto("txtCuenta"), kA.mid(10));
}

TEST_F(Exportacion, UsuarioSinCuentasNoCambiaNada)
{
    Ordenante("B1", "ALFA");
    Cuenta("B1", kA, otro);
    // yo has no account of his own, so false comes back and no box or output is touched.
    EXPECT_FALSE(ctrl.LoadOrdenanteExport(&f, QString(), idOrdenante));
    for (const char *caja : {"txtOrdenante", "txtIban", "txtEntidad", "txtOficina", "txtDC", "txtCuenta"})
        EXPECT_EQ(f.Texto(caja), "antes") << caja;
    EXPECT_TRUE(idOrdenante.isEmpty());
}

TEST_F(Exportacion, CuentaEnFormaIBANSeReparteTalCual)
{
    Ordenante("B1", "ALFA");
    // A 24-character IBAN: the first four go to the IBAN box and the rest is split like a 20-digit
    // account.
    const QString iban = QStringLiteral("ES91") + kB;
    Cuenta("B1", iban, yo);
    ASSERT_TRUE(ctrl.LoadOrdenanteExport(&f, QString(), idOrdenante));
    EXPECT_EQ(f.Texto("txtIban"), "ES91");
    EXPECT_EQ(f.Texto("txtEntidad"), kB.left(4));
    EXPECT_EQ(f.Texto("txtCuenta"), kB.mid(10));
}

TEST_F(Exportacion, EleccionDelPanelSoloConCuentaDelOrdenante)
{
    Ordenante("B1", "ALFA");
    Ordenante("B2", "BETA");
    Cuenta("B1", kA, yo);
    Cuenta("B2", kB, yo);
    // kB belongs to B2, not B1, so nothing is filled. kA with B1 fills ALFA, ES70 and DC 01 (kA's
    // characters 8 and 9).
    ctrl.LoadOrdenanteExportacion(kB, "B1", &f);
    EXPECT_EQ(f.Texto("txtOrdenante"), "antes");
    EXPECT_EQ(f.Texto("txtCuenta"), "antes");
    ctrl.LoadOrdenanteExportacion(kA, "B1", &f);
    EXPECT_EQ(f.Texto("txtOrdenante"), "ALFA");
    EXPECT_EQ(f.Texto("txtIban"), "ES70");
    EXPECT_EQ(f.Texto("txtDC"), "01");
}

} // namespace
