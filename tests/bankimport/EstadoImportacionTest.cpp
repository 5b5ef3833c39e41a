// The import engine's run state and its record buffers: what a fresh engine holds, the
// filled tests and the empty operations.
#include "ComunImportacion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using EstadoImportacionTest = PruebaImportacion;

// The fixture's engine is checked before any run: the remittance number starts at -1, the other
// ids and the log order at 0, the error text and messages empty, and none of the three record
// buffers reports itself filled.
TEST_F(EstadoImportacionTest, AFreshEngineIsReadyForARun)
{
    const EstadoImportacion &e = imp->Estado();
    EXPECT_EQ(e.mlngNumRemesa, -1);
    EXPECT_EQ(e.mintOrdenLog, 0);
    EXPECT_EQ(e.mlngIdRemesa, 0);
    EXPECT_EQ(e.mlngIdOrden, 0);
    EXPECT_TRUE(e.mstrErrores.isEmpty());
    EXPECT_TRUE(e.mintOpcRemImport.isEmpty());
    EXPECT_TRUE(e.strAvisoRem.isEmpty());
    EXPECT_FALSE(imp->TypeRemesaRelleno());
    EXPECT_FALSE(imp->TypeOrdenanteRelleno());
    EXPECT_FALSE(imp->TypeOrdenRelleno());
}

TEST_F(EstadoImportacionTest, IniciarSetsTheRunUpAgain)
{
    EstadoImportacion &e = imp->Estado();
    // Every counter is set to a nonzero value, so a field that Iniciar failed to reset would show
    // up in the loop below.
    e.mlngOrdenanteImp = e.mlngOrdenanteRepetido = e.mlngOrdenanteError = 3;
    e.mlngBeneficiariosImp = e.mlngBeneficiariosRepetidos = e.mlngBeneficiariosErroneos = 4;
    e.mlngOrdenesImp = e.mlngOrdenesErroneas = 5;
    e.mlngNumRemesa = 2;
    e.mintOrdenLog = 7;
    // One key goes into each list, so the Buscar calls afterwards show that Iniciar emptied both
    // lists.
    e.mastrOrdenantes.Agregar(QStringLiteral("B12"));
    e.mastrBeneficiarios.Agregar(QStringLiteral("X1"));
    e.Iniciar();
    // The eight counters are copied into an initializer list, so this one loop checks that each
    // was reset to zero.
    for (const qint64 c : {e.mlngOrdenanteImp, e.mlngOrdenanteRepetido, e.mlngOrdenanteError, e.mlngBeneficiariosImp,
                           e.mlngBeneficiariosRepetidos, e.mlngBeneficiariosErroneos, e.mlngOrdenesImp,
                           e.mlngOrdenesErroneas})
        EXPECT_EQ(c, 0);
    EXPECT_EQ(e.mlngNumRemesa, -1);
    EXPECT_EQ(e.mintOrdenLog, 0);
    EXPECT_FALSE(imp->Buscar_Ordenante(QStringLiteral("B12")));
    EXPECT_FALSE(imp->Buscar_Beneficiario(QStringLiteral("X1")));
    // With the lists emptied, an empty key is still reported as met, just as on a fresh engine.
    EXPECT_TRUE(imp->Buscar_Ordenante(QString()));
    EXPECT_TRUE(imp->Buscar_Beneficiario(QString()));
}

TEST_F(EstadoImportacionTest, KeysMetCompareExactly)
{
    EstadoImportacion &e = imp->Estado();
    // Empty is met before anything was added, in every run.
    EXPECT_TRUE(imp->Buscar_Ordenante(QString()));
    // A null QString and an empty literal are both met, so the lookup treats null and empty the
    // same way.
    EXPECT_TRUE(imp->Buscar_Ordenante(QStringLiteral("")));
    EXPECT_TRUE(imp->Buscar_Beneficiario(QStringLiteral("")));
    e.mastrOrdenantes.Agregar(QStringLiteral("B12"));
    e.mastrBeneficiarios.Agregar(QStringLiteral("12345678Z"));
    // Each key is looked up in both lists. A key is met only if it is the same text: case and
    // leading or trailing blanks count. A key added to one list is not met in the other, so the
    // lists are kept apart.
    const struct {
        const char *clave;
        bool ordenante;
        bool beneficiario;
    } casos[] = {
        {"B12", true, false},
        {"b12", false, false},
        {"B12 ", false, false},
        {" B12", false, false},
        {"12345678Z", false, true},
        {"12345678z", false, false},
    };
    for (const auto &c : casos) {
        // The case's key is streamed into each failure message, so the message shows which row
        // failed.
        EXPECT_EQ(imp->Buscar_Ordenante(QString::fromLatin1(c.clave)), c.ordenante) << c.clave;
        EXPECT_EQ(imp->Buscar_Beneficiario(QString::fromLatin1(c.clave)), c.beneficiario) << c.clave;
    }
}

TEST_F(EstadoImportacionTest, RemittanceBufferFilledByAnyFieldButTheShortReference)
{
    // Each row sets a single field on an otherwise default remittance and gives the expected
    // TypeRemesaRelleno result. The 12-character reference is the only field that does not make
    // the buffer count as filled.
    const struct {
        const char *nombre;
        std::function<void(TipoRemesa &)> fijar;
        bool relleno;
    } casos[] = {
        {"nothing", [](TipoRemesa &) {}, false},
        {"12-character reference only", [](TipoRemesa &r) { r.strReferencia12 = QStringLiteral("CHEQUES"); }, false},
        {"id", [](TipoRemesa &r) { r.lngIdRemesa = 1; }, true},
        {"currency", [](TipoRemesa &r) { r.strIdDivisa = QStringLiteral("001"); }, true},
        {"description", [](TipoRemesa &r) { r.strDescripcion = QStringLiteral("Pagos"); }, true},
        {"process date", [](TipoRemesa &r) { r.datFEmision = QDate(2008, 6, 1); }, true},
        {"product type", [](TipoRemesa &r) { r.strTipoProducto = QStringLiteral("1"); }, true},
        {"16-character reference", [](TipoRemesa &r) { r.strReferencia16 = QStringLiteral("R16"); }, true},
    };
    for (const auto &c : casos) {
        // A fresh engine is built on the fixture's window for each row, so no field set by an
        // earlier row carries over.
        CExportImport e(&ventana);
        c.fijar(e.Remesa());
        EXPECT_EQ(e.TypeRemesaRelleno(), c.relleno) << c.nombre;
    }
}

TEST_F(EstadoImportacionTest, EmptyingTheRemittanceKeepsDateCurrencyAndShortReference)
{
    TipoRemesa &r = imp->Remesa();
    r.lngIdRemesa = 9;
    r.strIdDivisa = QStringLiteral("001");
    r.strDescripcion = QStringLiteral("Pagos");
    r.datFEmision = QDate(2008, 6, 1);
    r.strTipoProducto = QStringLiteral("6");
    r.strReferencia16 = QStringLiteral("OFICINA 0001");
    r.strReferencia12 = QStringLiteral("CHEQUES");
    // After emptying, the id, description, product type and 16-character reference are cleared.
    // Currency, date and the 12-character reference are kept, as the checks below show.
    imp->VaciaTypeRemesa();
    EXPECT_EQ(r.lngIdRemesa, 0);
    EXPECT_TRUE(r.strDescripcion.isEmpty());
    EXPECT_TRUE(r.strTipoProducto.isEmpty());
    EXPECT_TRUE(r.strReferencia16.isEmpty());
    EXPECT_EQ(r.strIdDivisa, QStringLiteral("001"));
    EXPECT_EQ(r.datFEmision, QDate(2008, 6, 1));
    EXPECT_EQ(r.strReferencia12, QStringLiteral("CHEQUES"));
    // The kept date and currency still count as data.
    EXPECT_TRUE(imp->TypeRemesaRelleno());
    // Without a date or currency, the word the 04 record left asks for nothing.
    r.datFEmision = QDate();
    r.strIdDivisa.clear();
    // Only the 12-character reference remains here, and that alone does not count as filled, which
    // matches the "12-character reference only" row above.
    EXPECT_FALSE(imp->TypeRemesaRelleno());
}

TEST_F(EstadoImportacionTest, OrderingPartyBufferFilledByAnyOfItsSixteenFields)
{
    // There are sixteen rows, one per field. The same engine is reused for every row, so
    // VaciaTypeOrdenante must clear the field each row set, or that row's second check fails.
    const struct {
        const char *nombre;
        std::function<void(TipoOrdenante &)> fijar;
    } casos[] = {
        {"id", [](TipoOrdenante &o) { o.strIdOrdenante = QStringLiteral("B12"); }},
        {"name", [](TipoOrdenante &o) { o.strNombre = QStringLiteral("ACME"); }},
        {"street", [](TipoOrdenante &o) { o.strPlaza = QStringLiteral("MAYOR"); }},
        {"number", [](TipoOrdenante &o) { o.strNumero = QStringLiteral("1"); }},
        {"town", [](TipoOrdenante &o) { o.strLocalidad = QStringLiteral("SORIA"); }},
        {"representative", [](TipoOrdenante &o) { o.strNombreRepresentante = QStringLiteral("R"); }},
        {"representative's address", [](TipoOrdenante &o) { o.strDomicilioRepresentante = QStringLiteral("D"); }},
        {"imported", [](TipoOrdenante &o) { o.blnImportada = true; }},
        {"suffix", [](TipoOrdenante &o) { o.strSufijo = QStringLiteral("000"); }},
        {"account id", [](TipoOrdenante &o) { o.lngIdCuenta = 4; }},
        {"entity", [](TipoOrdenante &o) { o.strEntidad = QStringLiteral("0999"); }},
        {"office", [](TipoOrdenante &o) { o.strOficina = QStringLiteral("0001"); }},
        {"control digits", [](TipoOrdenante &o) { o.strDC = QStringLiteral("00"); }},
        {"number of account", [](TipoOrdenante &o) { o.strCuenta = QStringLiteral("1"); }},
        {"description", [](TipoOrdenante &o) { o.strDescCuenta = QStringLiteral("x"); }},
        {"alias", [](TipoOrdenante &o) { o.strAliasCuenta = QStringLiteral("x"); }},
    };
    for (const auto &c : casos) {
        c.fijar(imp->Ordenante());
        EXPECT_TRUE(imp->TypeOrdenanteRelleno()) << c.nombre;
        imp->VaciaTypeOrdenante();
        // Setting blnImportada to true counts as filled, so a false flag is what counts as empty
        // for that field.
        EXPECT_FALSE(imp->TypeOrdenanteRelleno()) << c.nombre;
    }
}

TEST_F(EstadoImportacionTest, OrderBufferFilledByAnyField)
{
    // Some rows use edge values. An amount of -1 shows that a negative amount counts as filled. A
    // single blank in the remarks counts too, so the filled check does not trim blanks.
    const struct {
        const char *nombre;
        std::function<void(TipoOrden &)> fijar;
    } casos[] = {
        {"remittance", [](TipoOrden &o) { o.lngIdRemesa = 1; }},
        {"beneficiary", [](TipoOrden &o) { o.lngIdBeneficiario = 1; }},
        {"due date", [](TipoOrden &o) { o.datFechaVto = QDate(2008, 6, 20); }},
        {"amount", [](TipoOrden &o) { o.curImporte = -1; }},
        {"reference 12", [](TipoOrden &o) { o.strReferencia12 = QStringLiteral("a"); }},
        {"reference 16", [](TipoOrden &o) { o.strReferencia16 = QStringLiteral("a"); }},
        {"charges", [](TipoOrden &o) { o.strGastos = QStringLiteral("1"); }},
        {"remarks", [](TipoOrden &o) { o.strObservaciones = QStringLiteral(" "); }},
        {"state", [](TipoOrden &o) { o.intEstado = 1; }},
        {"concept", [](TipoOrden &o) { o.strConcepto = QStringLiteral("9"); }},
        {"cheque date", [](TipoOrden &o) { o.datFechaTalon = QDate(2008, 6, 20); }},
        {"goods indicator", [](TipoOrden &o) { o.strIndicadorEstado = QStringLiteral("01"); }},
        {"statistical code", [](TipoOrden &o) { o.strCodigoEstadistico = QStringLiteral("1"); }},
        {"goods country", [](TipoOrden &o) { o.strPaisMercancia = QStringLiteral("FR"); }},
        {"sign", [](TipoOrden &o) { o.strSigno = QStringLiteral("-"); }},
        {"foreign concept", [](TipoOrden &o) { o.strConceptoPagoExterior = QStringLiteral("a"); }},
        {"account", [](TipoOrden &o) { o.lngIdCuenta = 1; }},
    };
    // The same round trip as for the ordering party: set one field, check that the buffer is
    // filled, empty it, check that it is empty.
    for (const auto &c : casos) {
        c.fijar(imp->Orden());
        EXPECT_TRUE(imp->TypeOrdenRelleno()) << c.nombre;
        imp->VaciaTypeOrden();
        EXPECT_FALSE(imp->TypeOrdenRelleno()) << c.nombre;
    }
}

TEST_F(EstadoImportacionTest, ABeneficiarySaveAloneMakesTheOrderBufferFilled)
{
    // What a beneficiary save leaves when no order line was read: a failed one only the
    // state 0 (nothing), a saved one the ids and the state.
    imp->Orden().lngIdBeneficiario = 0;
    // A zero beneficiary id and a state of 0 are both treated as unset, so this buffer still reads
    // as empty.
    imp->Orden().intEstado = 0;
    EXPECT_FALSE(imp->TypeOrdenRelleno());
    imp->Orden().intEstado = 1;
    EXPECT_TRUE(imp->TypeOrdenRelleno());
    // The buffer is emptied here so the state of 1 is cleared. The check that follows then rests
    // only on the beneficiary id of 7.
    imp->VaciaTypeOrden();
    imp->Orden().lngIdBeneficiario = 7;
    EXPECT_TRUE(imp->TypeOrdenRelleno());
}

TEST_F(EstadoImportacionTest, EmptyingTheBeneficiaryLeavesNothing)
{
    TipoBenef &b = imp->Benef();
    b.lngIdBen = 3;
    b.strClaveBen = QStringLiteral("X");
    b.strIsoCta = QStringLiteral("ES");
    b.lngIdCta = 4;
    imp->VaciaTypeBenef();
    // The buffer is compared with a default-built TipoBenef, so every field must return to its
    // default, not only the four set above.
    EXPECT_TRUE(b == TipoBenef{});
}

} // namespace
