// The export window before Generar: what it offers and lists for a user's permissions,
// the ordering account it starts with, the choice panel, the collecting office, the
// search and the file-name choice.
#include "FrmExportacionTestComun.h"

#include "core/Textos.h"
#include "support/Capturas.h"
#include "support/TextosEnteros.h"

#include <QHeaderView>
#include <gtest/gtest.h>

namespace {

// Fixture for the opening tests. SetUp leaves the user with the ACME SA ordering account and eight
// remittances, one of each type from "1" to "8", which every case here starts from.
class Apertura : public PruebaVentanaExportacion {
protected:
    void SetUp() override
    {
        PruebaVentanaExportacion::SetUp();
        // Gives the user the ACME SA account whose parts (ES22, 0999, 0001, 12, 1234567890) the
        // opening checks expect in the account boxes.
        OrdenanteDelUsuario();
        // Each remittance is 10000, which the list shows as "100,00", and is named "Remesa tipo
        // N". The permission cases list types 1–3, 5–7 or 8 out of these.
        for (const char *tipo : {"1", "2", "3", "4", "5", "6", "7", "8"})
            RemesaSimple(tipo, 10000, (QByteArray("Remesa tipo ") + tipo).constData());
    }
    // Overwrites the fixture user's permission string. The window reads the permissions when it
    // opens, so every test calls this before Abrir.
    void Permisos(const char *p)
    {
        gConexion().Execute(QStringLiteral("UPDATE Usuarios SET Permisos = ? WHERE IdUsuario = ?"), false,
                            {QString::fromLatin1(p), qint64(usuario)});
    }
};

// ---------------------------------------------------------------- permissions

struct CasoPermisos {
    // Used as the test-name suffix and by PrintTo.
    const char *nombre;
    const char *permisos;
    // Expected enabled state, in the order of the opciones array in the test: optTransferencia,
    // optNomina, optCheque, optPagare.
    bool habilitados[4];
    // Object name of the option that must be checked once the window opens.
    const char *elegida;
    // Expected list rows as "kind|name|amount". When this is empty, the search box and its button
    // must be disabled.
    QStringList filas;
};
// Lets GoogleTest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const CasoPermisos &c, std::ostream *os) { *os << c.nombre; }

const CasoPermisos kPermisos[] = {
    {"TodoMenosNominas", "0011110000111111", {true, false, true, true}, "optTransferencia",
     {"NACIONALES|Remesa tipo 1|100,00", "TRANSFRONTERIZOS|Remesa tipo 2|100,00", "ESPECIALES|Remesa tipo 3|100,00"}},
    {"ChequesNacionales", "0000000000110000", {false, false, true, false}, "optCheque",
     {"NACIONALES|Remesa tipo 5|100,00", "TRANSFRONTERIZOS|Remesa tipo 6|100,00", "ESPECIALES|Remesa tipo 7|100,00"}},
    // The national promissory-note switch alone was never granted: nothing is listed.
    {"SoloAmbitoPagares", "0000000000000001", {false, false, false, false}, "optPagare", {}},
};

// Reuses Apertura's setup, so each permission case runs against the same eight remittances.
class PermisosVentana : public Apertura, public ::testing::WithParamInterface<CasoPermisos> {};

TEST_P(PermisosVentana, HabilitaEligeYListaLosTiposConcedidos)
{
    const CasoPermisos &c = GetParam();
    // The permissions must be written before Abrir so the window reads them when it opens.
    Permisos(c.permisos);
    Abrir();
    const char *opciones[] = {"optTransferencia", "optNomina", "optCheque", "optPagare"};
    // Checks the four options one by one; the option name is streamed so a failure shows which
    // one.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Opcion(opciones[i])->isEnabled(), c.habilitados[i]) << opciones[i];
    EXPECT_TRUE(Opcion(c.elegida)->isChecked());
    EXPECT_EQ(Filas(), c.filas);
    // The search box and the search button follow the list: with no rows, as in SoloAmbitoPagares,
    // both are disabled.
    EXPECT_EQ(Caja("txtBuscar")->isEnabled(), !c.filas.isEmpty());
    EXPECT_EQ(Boton("CmdBuscar")->isEnabled(), !c.filas.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ventana, PermisosVentana, ::testing::ValuesIn(kPermisos),
                         [](const auto &info) { return std::string(info.param.nombre); });

TEST_F(Apertura, AbreConElPrimerTipoSusRutasYLaPrimeraFilaElegida)
{
    Abrir();
    EXPECT_EQ(w->windowTitle(), "Generar ficheros de envío");
    // With the default permissions the first type is Transferencias, so both paths end in that
    // folder.
    EXPECT_EQ(Texto("TxtRutaExport"), Globals::g.gstrRutaExportacion + "Transferencias");
    EXPECT_EQ(Texto("TxtRutaHist"), Globals::g.gstrRutaHistorico + "Transferencias");
    EXPECT_EQ(Hijo<QDateEdit>("dtpFecha")->date(), QDate(2008, 6, 20));
    EXPECT_EQ(Hijo<QDateEdit>("dtpFecha")->displayFormat(), "dd/MM/yyyy");
    // Index 0 of the OptDetalleCargo group is chosen at opening, and lblDetCargo mirrors the
    // chosen index as text.
    EXPECT_TRUE(Opcion("OptDetalleCargo", 0)->isChecked());
    EXPECT_EQ(Hijo<QLabel>("lblDetCargo")->text(), "0");
    // Rows are 1-based, so {1} means the first remittance is marked at opening.
    EXPECT_EQ(Rejilla("SprRemesas")->FilasMarcadas(), QList<int>{1});
    EXPECT_TRUE(Boton("CmdGenera")->isEnabled());
    EXPECT_FALSE(Visible("cmdCancelar"));
    EXPECT_FALSE(Visible("SSTabOrdenantes"));
    EXPECT_FALSE(Visible("fraoficinaQx"));
    // The account is split across five boxes: IBAN prefix, entity, office, check digits and
    // account number.
    EXPECT_EQ(Texto("txtOrdenante"), "ACME SA");
    EXPECT_EQ(Texto("txtIban"), "ES22");
    EXPECT_EQ(Texto("txtEntidad"), "0999");
    EXPECT_EQ(Texto("txtOficina"), "0001");
    EXPECT_EQ(Texto("txtDC"), "12");
    EXPECT_EQ(Texto("txtCuenta"), "1234567890");

    // Another type lists its own remittances and moves both paths to its folder.
    Opcion("optPagare")->click();
    EXPECT_EQ(Filas(), QStringList{"NACIONALES|Remesa tipo 8|100,00"});
    EXPECT_EQ(Texto("TxtRutaExport"), Globals::g.gstrRutaExportacion + "Pagares");
    EXPECT_EQ(Texto("TxtRutaHist"), Globals::g.gstrRutaHistorico + "Pagares");

    // Choosing index 1 and then index 0 shows that the label follows each change, not just the
    // state at opening.
    Opcion("OptDetalleCargo", 1)->click();
    EXPECT_EQ(Hijo<QLabel>("lblDetCargo")->text(), "1");
    Opcion("OptDetalleCargo", 0)->click();
    EXPECT_EQ(Hijo<QLabel>("lblDetCargo")->text(), "0");
}

// A large amount is read whole in the list.
TEST_F(Apertura, LaListaMuestraEnterosLosImportesGrandes)
{
    Generador::Orden grande = Orden(999999999999);
    grande.cuenta = CuentaNacional();
    Remesa("1", {grande}, "Atrasos");
    // Twelve more rows make the list long enough to scroll, so the width check below includes the
    // vertical scroll bar.
    for (int i = 0; i < 12; ++i) // a list long enough to scroll
        RemesaSimple("1", 100 + i);
    Abrir();
    const vaSpread *g = Rejilla("SprRemesas");
    // An empty list from DatosCortados means no cell's text is cut short.
    EXPECT_EQ(DatosCortados(g), QStringList());
    // And in view: the three columns fit the list.
    int ancho = 0;
    // vaSpread columns are 1-based while header sections are 0-based, hence the c - 1.
    for (int c = 1; c <= 3; ++c)
        ancho += g->horizontalHeader()->sectionSize(c - 1);
    EXPECT_LE(ancho, g->viewport()->width());
    bool vista = false;
    // Scans every row's third column, the amount, for the large value's text.
    for (int f = 1; f <= g->MaxRows(); ++f)
        vista = vista || g->GetText(3, f) == QStringLiteral("9.999.999.999,99");
    EXPECT_TRUE(vista);
    Capturas::Guardar(w, "Exportacion_ImporteEntero");
}

// The kinds and common remittance names are read whole in the list, beside the
// amounts and a scroll bar; a longer name shows whole as its tooltip.
TEST_F(Apertura, LaListaMuestraEnterosLosTiposYLosNombresComunes)
{
    // Four names under each of three types adds 12 rows. With the long name and type 1–3's setup
    // rows, the list exceeds the 13 the assert requires.
    const char *const nombres[] = {"Pagos secuenciales", "Pagos secuenciales 2", "Proveedores diciembre 2024",
                                   "Proveedores diciembre 2025"};
    for (const char *tipo : {"1", "2", "3"})
        for (const char *n : nombres)
            RemesaSimple(tipo, 999999999999, n);
    const char *larga = "Proveedores nacionales de la segunda quincena 2025";
    RemesaSimple("2", 100, larga);
    Abrir();
    vaSpread *g = Rejilla("SprRemesas");
    ASSERT_GE(g->MaxRows(), 13);
    const QStringList cortados = DatosCortados(g);
    // Exactly one cell may be cut, and it must be the long name's. The join prints every cut cell
    // if this fails.
    ASSERT_EQ(cortados.size(), 1) << cortados.join(u'\n').toStdString();
    EXPECT_TRUE(cortados.first().contains(QString::fromUtf8(larga))) << cortados.first().toStdString();
    EXPECT_EQ(ColumnasFueraDeVista(g), QStringList());
    int filaLarga = 0;
    // Finds the 1-based row whose second column holds the long name; the loop stops at the first
    // match.
    for (int f = 1; f <= g->MaxRows() && !filaLarga; ++f)
        if (g->GetText(2, f) == QString::fromUtf8(larga))
            filaLarga = f;
    ASSERT_NE(filaLarga, 0) << "no row shows the long name";
    // The model index is 0-based, so row filaLarga - 1 and column 1 address the name cell. Its
    // tooltip must carry the full name.
    EXPECT_EQ(PistaDe(g, g->model()->index(filaLarga - 1, 1)), QString::fromUtf8(larga));
    // Beyond the list, no text anywhere in the window may be cut.
    EXPECT_EQ(TextosCortados(w), QStringList());
    Capturas::Guardar(w, "Exportacion_Nombres");
}

TEST_F(Apertura, SinFiltroDeCaracteresNoSeMuestra)
{
    // Points the character-filter file at a path that does not exist. Cargar must then return
    // false, so the window is never shown.
    Globals::g.gstrFicheroFiltroCaracteres = dir.filePath(QStringLiteral("no-existe.txt"));
    w = Ventanas::Obtener<FrmExportacion>();
    EXPECT_FALSE(w->Cargar());
}

TEST_F(Apertura, ElMenuPrincipalLaAbreModalYLaDescargaAlCerrar)
{
    frmKesmo *principal = Ventanas::Obtener<frmKesmo>();
    bool modal = false;
    {
        // The callback runs once the export window appears. It records whether the window is modal
        // and closes it through CmdSalir, which lets Exportar return.
        EsperaVentana espera("FrmExportacion", [&](QWidget *v) {
            modal = v->isModal();
            QTest::mouseClick(v->findChild<QPushButton *>(QStringLiteral("CmdSalir")), Qt::LeftButton);
        });
        principal->Exportar();
    }
    EXPECT_TRUE(modal);
    // After closing, the window must no longer be loaded.
    EXPECT_FALSE(Ventanas::Cargada<FrmExportacion>());
}

// ---------------------------------------------------------------- the account at opening

TEST_F(Apertura, LaCuentaDelRegistroSiSigueAsociadaSiNoLaPrimeraPorNombre)
{
    Generador::Ordenante beta = Acme();
    beta.idOrdenante = QStringLiteral("B87654321");
    beta.nombre = QStringLiteral("BETA SL");
    // This IBAN-form account splits into ES79, 2100, 0418, 45 and 0200051332, the parts checked
    // below.
    beta.cuenta = QStringLiteral("ES7921000418450200051332");
    const qint64 idAcme = mIdCuenta;
    const qint64 idBeta = Generador::InsertarOrdenante(beta);
    Asociar(idBeta);

    // Stores BETA's account id under the Ordenante value. The window prefers this account while it
    // is still associated with the user.
    ClassRegistry().CreateKeyValue(HKEY_LOCAL_MACHINE, kClaveKesmo, QStringLiteral("Ordenante"), QString::number(idBeta));
    Abrir();
    EXPECT_EQ(Texto("txtOrdenante"), "BETA SL");
    EXPECT_EQ(Texto("txtIban"), "ES79");
    EXPECT_EQ(Texto("txtEntidad"), "2100");
    EXPECT_EQ(Texto("txtCuenta"), "0200051332");
    Ventanas::Descargar<FrmExportacion>();

    // Another user's account is never shown.
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta = ?"), false, {idBeta});
    Abrir();
    EXPECT_EQ(Texto("txtOrdenante"), "ACME SA");
    EXPECT_EQ(Texto("txtCuenta"), "1234567890");
    // The ids must differ, or the fallback checks above would prove nothing.
    EXPECT_NE(idAcme, idBeta);
}

TEST_F(Apertura, UsuarioSinCuentasVaAntesALaVentanaDeOrdenantes)
{
    // With every association gone, Cargar first opens frmMantenimientoOrdenantes and still returns
    // true.
    gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios"));
    QString lista = QStringLiteral("sin mirar");
    {
        EsperaVentana espera("frmMantenimientoOrdenantes",
                             [&](QWidget *v) { lista = v->property("strAuxCuentas").toString(); });
        w = Ventanas::Obtener<FrmExportacion>();
        EXPECT_TRUE(w->Cargar());
    }
    w->show();
    // Even after that window, no account is filled in and CmdGenera stays disabled.
    EXPECT_EQ(Texto("txtOrdenante"), "");
    EXPECT_FALSE(Boton("CmdGenera")->isEnabled());
}

// ---------------------------------------------------------------- choice panel

class Eleccion : public Apertura {
protected:
    // Gives BETA two associated accounts, a national-form one and an IBAN-form one, so the panel
    // has two accounts to choose between.
    void SetUp() override
    {
        Apertura::SetUp();
        Generador::Ordenante beta = Acme();
        beta.idOrdenante = QStringLiteral("A00000000");
        beta.nombre = QStringLiteral("BETA SL");
        beta.cuenta = QStringLiteral("21000418450200051332");
        idBeta = Generador::InsertarOrdenante(beta);
        Asociar(idBeta);
        // The IBAN account is inserted directly into Cuentas_Ordenantes under BETA's key.
        gConexion().Execute(QStringLiteral("INSERT INTO Cuentas_Ordenantes (IdOrdenante, Cuenta) VALUES (?, ?)"), false,
                            {QStringLiteral("A00000000"), QStringLiteral("ES6000491500051234567892")});
        // UltimoId reads the id of the insert just run, so it must follow that insert with no
        // statement in between.
        idBetaIban = gConexion().UltimoId();
        Asociar(idBetaIban);
    }
    // Kept so tests can remove these associations later.
    qint64 idBeta = 0, idBetaIban = 0;
};

TEST_F(Eleccion, ElPanelListaLosOrdenantesDelUsuarioYAceptaLaCuentaElegida)
{
    Abrir();
    Pulsar("CmdSelOrdenante");
    ASSERT_TRUE(Visible("SSTabOrdenantes"));
    EXPECT_EQ(Hijo<QTabWidget>("SSTabOrdenantes")->tabText(0), "Empresas");
    // Sorted by the party's key: BETA (A0...) before ACME (B1...); its accounts listed.
    EXPECT_EQ(Filas("sprOrdenantes"), (QStringList{"A00000000|BETA SL|CALLE MAYOR", "B12345678|ACME SA|CALLE MAYOR"}));
    EXPECT_EQ(Rejilla("sprCuenta")->MaxRows(), 2);

    // The IBAN-form account, shown with the same dots as a national one.
    vaSpread *cuentas = Rejilla("sprCuenta");
    // A national account is shown grouped 4·4·2·10.
    EXPECT_EQ(cuentas->GetText(1, 1), "2100·0418·45·0200051332");
    const int filaIban = 2;
    // The IBAN form is shown as ES60·0049·15·00051234567892. Once accepted, it splits into ES60,
    // 0049, 1500, 05 and 1234567892, the values checked below.
    EXPECT_EQ(cuentas->GetText(1, filaIban), "ES60·0049·15·00051234567892");
    ClicCelda(cuentas, 1, filaIban);
    Pulsar("cmdxAceptarEleccion");
    EXPECT_FALSE(Visible("SSTabOrdenantes"));
    EXPECT_EQ(Texto("txtOrdenante"), "BETA SL");
    EXPECT_EQ(Texto("txtIban"), "ES60");
    EXPECT_EQ(Texto("txtEntidad"), "0049");
    EXPECT_EQ(Texto("txtOficina"), "1500");
    EXPECT_EQ(Texto("txtDC"), "05");
    EXPECT_EQ(Texto("txtCuenta"), "1234567892");
    EXPECT_TRUE(Boton("CmdGenera")->isEnabled());

    // A double click on the other party's national account accepts it.
    Pulsar("CmdSelOrdenante");
    // Choosing ACME's row reloads the account list with its single account.
    ClicCelda(Rejilla("sprOrdenantes"), 2, 2);
    ASSERT_EQ(Rejilla("sprCuenta")->MaxRows(), 1);
    EXPECT_EQ(Rejilla("sprCuenta")->GetText(1, 1), "0999·0001·12·1234567890");
    DobleClicCelda(Rejilla("sprCuenta"), 1, 1);
    EXPECT_FALSE(Visible("SSTabOrdenantes"));
    EXPECT_EQ(Texto("txtOrdenante"), "ACME SA");
    EXPECT_EQ(Texto("txtIban"), "ES22");
    EXPECT_EQ(Texto("txtEntidad"), "0999");
}

TEST_F(Eleccion, EscYCancelarCierranSoloElPanel)
{
    Abrir();
    Pulsar("CmdSelOrdenante");
    ClicCelda(Rejilla("sprOrdenantes"), 2, 1);
    // Esc closes only the panel while it shows. The BETA row picked just before is not applied, so
    // the account stays ACME SA.
    PulsarTecla(w, Qt::Key_Escape);
    EXPECT_FALSE(Visible("SSTabOrdenantes"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Texto("txtOrdenante"), "ACME SA");

    Pulsar("CmdSelOrdenante");
    ClicCelda(Rejilla("sprOrdenantes"), 2, 1);
    // Cancelling likewise discards the picked row.
    Pulsar("cmdxCancelarEleccion");
    EXPECT_FALSE(Visible("SSTabOrdenantes"));
    EXPECT_EQ(Texto("txtOrdenante"), "ACME SA");

    // Without the panel Esc closes the window.
    PulsarTecla(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

// The window's S&alir lies under the panel: Alt+A is the panel's &Aceptar while it shows,
// and S&alir's again once it hides.
TEST_F(Eleccion, AltAAceptaLaEleccionYSinPanelSale)
{
    Abrir();
    Pulsar("CmdSelOrdenante");
    ClicCelda(Rejilla("sprOrdenantes"), 2, 1);
    Capturas::Guardar(w, "Exportacion_EleccionOrdenante");
    // The key goes through the window's handle so the Alt+A shortcut is resolved as a real key
    // press would be. The panel must hide within 2000 ms.
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Visible("SSTabOrdenantes"); }, 2000));
    EXPECT_EQ(Texto("txtOrdenante"), "BETA SL");
    EXPECT_TRUE(w->isVisible());
    Capturas::Guardar(w, "Exportacion_TrasEleccion");

    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w->isVisible(); }, 2000));
}

TEST_F(Eleccion, OrdenantesAbreSuVentanaYRecargaLaLista)
{
    Abrir();
    Pulsar("CmdSelOrdenante");
    {
        // The empty callback only lets the maintenance window open and close. The associations are
        // deleted before the button is pressed, so the reload that follows sees only ACME.
        EsperaVentana espera("frmMantenimientoOrdenantes", [](QWidget *) {});
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Ordenantes_Usuarios WHERE IdCuenta IN (?, ?)"), false,
                            {idBeta, idBetaIban});
        Pulsar("CommandButtonX1");
    }
    EXPECT_TRUE(Visible("SSTabOrdenantes"));
    EXPECT_EQ(Filas("sprOrdenantes"), QStringList{"B12345678|ACME SA|CALLE MAYOR"});
}

// ---------------------------------------------------------------- collecting office

TEST_F(Apertura, PanelDeOficinaSoloConChequesExtranjerosElegidos)
{
    Abrir();
    Opcion("optCheque")->click();
    auto *cargo = Hijo<QGroupBox>("FraCargo");
    // FraCargo's starting height is kept to check that it moves down when the office panel appears
    // and back up when it hides.
    const int yCargo = cargo->y();
    EXPECT_FALSE(Visible("fraoficinaQx"));

    // Row 2 is type 6, a cross-border cheque, which shows the office panel.
    Seleccionar({2}); // TRANSFRONTERIZOS, type 6
    ASSERT_TRUE(Visible("fraoficinaQx"));
    EXPECT_GT(cargo->y(), yCargo);
    EXPECT_GE(cargo->y(), Hijo<QGroupBox>("fraoficinaQx")->geometry().bottom());
    // The office box stays read-only and its button disabled until chkOficina is ticked.
    EXPECT_TRUE(Caja("txtOficinaQx")->isReadOnly());
    EXPECT_FALSE(Boton("cmdSelOficina")->isEnabled());
    Hijo<QCheckBox>("chkOficina")->click();
    EXPECT_FALSE(Caja("txtOficinaQx")->isReadOnly());
    EXPECT_TRUE(Boton("cmdSelOficina")->isEnabled());
    // Non-digits are dropped as they are typed: "12a34" becomes "1234".
    QTest::keyClicks(Caja("txtOficinaQx"), "12a34");
    EXPECT_EQ(Texto("txtOficinaQx"), "1234");

    // Deselected: hidden, unticked and cleared; the frames back in place.
    Seleccionar({1});
    EXPECT_FALSE(Visible("fraoficinaQx"));
    EXPECT_EQ(cargo->y(), yCargo);
    EXPECT_FALSE(Hijo<QCheckBox>("chkOficina")->isChecked());
    EXPECT_EQ(Texto("txtOficinaQx"), "");

    // Another type hides it as well.
    Seleccionar({1, 3});
    EXPECT_TRUE(Visible("fraoficinaQx"));
    Opcion("optTransferencia")->click();
    Seleccionar({2});
    EXPECT_FALSE(Visible("fraoficinaQx"));
}

TEST_F(Apertura, OficinaElegidaEnLaListaDelBanco)
{
    // The office table gets one office, "0042", which the search dialog lists in its first row.
    gConexion().Execute(QStringLiteral("INSERT INTO OficinasQX (ClaveOficina, Plaza, Domicilio) VALUES ('0042', 'SORIA', 'MAYOR 1')"));
    Abrir();
    Opcion("optCheque")->click();
    Seleccionar({2});
    Hijo<QCheckBox>("chkOficina")->click();
    {
        EsperaVentana espera("FrmBusquedas", [](QWidget *v) {
            EXPECT_EQ(v->windowTitle(), "Consulta de Oficinas");
            auto *lista = v->findChild<vaSpread *>(QStringLiteral("sprBusqueda"));
            ASSERT_NE(lista, nullptr);
            // A double click on row 1, column 2 of the dialog's list returns that office's key to
            // the export window.
            DobleClicCelda(lista, 2, 1);
        });
        Pulsar("cmdSelOficina");
    }
    EXPECT_EQ(Texto("txtOficinaQx"), "0042");
}

// ---------------------------------------------------------------- search and sorting

TEST_F(Apertura, BuscarYF3EncuentranLaSiguienteRemesa)
{
    // Adds one order of 500 to a national account, under a name the search can find.
    Remesa("1", {[] { auto o = Orden(500); o.cuenta = CuentaNacional(); return o; }()}, "Nóminas de julio");
    Abrir();
    // Four rows: type 1–3's setup remittances plus this one.
    ASSERT_EQ(Rejilla("SprRemesas")->MaxRows(), 4);
    Pulsar("CmdBuscar");
    // Searching with an empty box shows this message through the dialog double, under the window's
    // title.
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, "Indique texto a buscar.");
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, "Generar ficheros de envío");

    // The uppercase "JULIO" still finds "Nóminas de julio".
    QTest::keyClicks(Caja("txtBuscar"), "JULIO");
    Pulsar("CmdBuscar");
    vaSpread *g = Rejilla("SprRemesas");
    ASSERT_EQ(g->FilasMarcadas().size(), 1);
    EXPECT_EQ(g->GetText(2, g->FilasMarcadas().first()), "Nóminas de julio");

    // F3 searches again from the row after it: "tipo" is found from the top.
    Caja("txtBuscar")->setText(QStringLiteral(" tipo "));
    PulsarTecla(w, Qt::Key_F3);
    ASSERT_EQ(g->FilasMarcadas().size(), 1);
    EXPECT_TRUE(g->GetText(2, g->FilasMarcadas().first()).startsWith("Remesa tipo"));
}

TEST_F(Apertura, CabeceraOrdenaAlternandoSentido)
{
    Abrir();
    vaSpread *g = Rejilla("SprRemesas");
    // Header clicks alternate between ascending and descending order; row 0 holds the header text
    // with its " - ASC" or " - DESC" suffix.
    ClicCabecera(g, 1);
    EXPECT_EQ(g->GetText(1, 1), "ESPECIALES");
    EXPECT_TRUE(g->GetText(1, 0).endsWith(" - ASC"));
    ClicCabecera(g, 1);
    EXPECT_EQ(g->GetText(1, 1), "TRANSFRONTERIZOS");
    EXPECT_TRUE(g->GetText(1, 0).endsWith(" - DESC"));
    // After sorting, the search position is at row 1, column 1.
    EXPECT_EQ(Globals::g.gintFilaBusqueda, 1);
    EXPECT_EQ(Globals::g.gintColumnaBusqueda, 1);
}

// ---------------------------------------------------------------- file name

// With no remittance marked the dialog proposes the pattern "*.txt"; accepted as it is,
// the dialog gives it back with its folder, and it names no file.
TEST_F(Apertura, ElPatronPropuestoAceptadoTalCualNoNombraNingunFichero)
{
    Abrir();
    // With no row marked, the dialog proposes "*.txt" instead of a remittance's name.
    Rejilla("SprRemesas")->ClearSelection();
    // The queued path is what the dialog double returns on its next request.
    Dobles::Dialogos().ficheros.enqueue(dir.filePath(QStringLiteral("Exp/*.txt")));
    Pulsar("CmdBuscarFichero");
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.first().nombreInicial, "*.txt");
    EXPECT_EQ(Texto("TxtRutaExport"), Globals::g.gstrRutaExportacion + "Transferencias");
}

TEST_F(Apertura, NombreElegidoSeQuedaAlCambiarDeTipoYCancelarLoOlvida)
{
    Abrir();
    const QString elegido = dir.filePath(QStringLiteral("Exp/mi fichero.txt"));
    Dobles::Dialogos().ficheros.enqueue(elegido);
    Pulsar("CmdBuscarFichero");
    ASSERT_EQ(Dobles::Dialogos().peticionesFichero.size(), 1);
    const Dlg::PeticionFichero &p = Dobles::Dialogos().peticionesFichero.first();
    EXPECT_TRUE(p.guardar);
    EXPECT_EQ(p.filtro, "TXT (*.txt)|*.txt|");
    // The proposed name comes from the marked remittance's name plus ".txt".
    EXPECT_EQ(p.nombreInicial, "Remesa tipo 1.txt");
    // The type's folder is made by the first export: till then the dialog starts in the
    // export folder, never in the program's working folder.
    EXPECT_EQ(p.carpetaInicial, dir.filePath(QStringLiteral("Exp")));
    EXPECT_EQ(Texto("TxtRutaExport"), elegido);

    Opcion("optCheque")->click();
    // A name chosen in the dialog survives a type change, while the history path moves to the new
    // type's folder.
    EXPECT_EQ(Texto("TxtRutaExport"), elegido);
    EXPECT_EQ(Texto("TxtRutaHist"), Globals::g.gstrRutaHistorico + "Cheques");

    // No answer is queued, so the dialog is cancelled. The export path then goes back to the
    // current type's folder.
    Pulsar("CmdBuscarFichero"); // cancelled
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.last().carpetaInicial, dir.filePath(QStringLiteral("Exp")));
    EXPECT_EQ(Texto("TxtRutaExport"), Globals::g.gstrRutaExportacion + "Cheques");

    // Once made, in the type's folder.
    QDir(dir.path()).mkpath(QStringLiteral("Exp/Cheques"));
    Pulsar("CmdBuscarFichero");
    EXPECT_EQ(Dobles::Dialogos().peticionesFichero.last().carpetaInicial, Globals::g.gstrRutaExportacion + "Cheques");
}

} // namespace
