// The beneficiaries-only import: which records end a beneficiary and which fields it
// takes, the accounts of transfers and payroll payments, the repeated keys, the totals
// of lines and payments, the end of the file, a cancel, and that nothing but
// beneficiaries and their accounts is stored.
#include "FicheroBanco.h"

#include "core/ErrorApp.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace Banco;

class SoloBeneficiarios : public PruebaLector {
protected:
    void SetUp() override
    {
        PruebaLector::SetUp();
        gConexion().Execute(QStringLiteral("INSERT INTO Paises (PaisSwf, Descripcion, UE) VALUES ('FR', 'FRANCIA', -1)"));
    }
    void ImportarBenef(const Lineas &lineas)
    {
        ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
        Escribir(ruta, Unir(lineas));
        EXPECT_FALSE(imp->Importacion_Benef(ruta, &ventana));
    }
    static QStringList Filas(const QString &sql)
    {
        QStringList r;
        for (const Coleccion &f : gConexion().Consultar(sql)) {
            QStringList v;
            for (int i = 0; i < f.Count(); ++i)
                v << f.Valor(i).toString();
            r << v.join(u'|');
        }
        return r;
    }
    // The stored beneficiaries in id order: key, name, address, postal code, town,
    // province, country.
    static QStringList Beneficiarios()
    {
        return Filas(QStringLiteral("SELECT CifBeneficiario, Nombre, Plaza, CodPostal, Localidad, Provincia, Pais"
                                    " FROM Beneficiarios ORDER BY IdBeneficiario"));
    }
    // The stored accounts: their beneficiary's key, account text, BIC, country, direct credit.
    static QStringList Cuentas()
    {
        return Filas(QStringLiteral("SELECT b.CifBeneficiario, c.Cuenta, c.Swift, c.Pais, c.AbonoDirecto"
                                    " FROM Cuentas_Beneficiario c JOIN Beneficiarios b"
                                    " ON b.IdBeneficiario = c.IdBeneficiario ORDER BY c.IdCuenta"));
    }
    // Imported, repeated, erroneous.
    QStringList Contadores() const
    {
        return {Etiqueta("LblBeneficiariosImp"), Etiqueta("LblBeneficiariosRepetidos"),
                Etiqueta("LblBeneficiariosErroneos")};
    }
    static qint64 Cuantos(const char *tabla)
    {
        return Contar(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(tabla));
    }
};

// A national transfer of operation 56 to key k: 010 with its account (direct credit
// "1" at 66), 011 name, 012 address, 014 postal code and town.
Lineas Transferencia(const char *clave, const char *cuenta20, const char *nombre)
{
    return Nacional(clave, "000000010000", cuenta20, nombre);
}

// A cross-border or special operation: its 04 with the word at 32, then 033/043 with the
// IBAN head and account, 034/044 with the country at 45 and the BIC at 53 (a blank
// inside), 035/045 name.
Lineas Extranjero(const char *op, const char *palabra, const char *clave, const char *nombre)
{
    const bool especial = QByteArray(op) == "61";
    const QByteArray codigo = QByteArray("06") + op;
    return {Operacion(op, QString::fromLatin1(palabra)),
            Registro(codigo.constData(), especial ? "043" : "033", clave)
                .En(32, QStringLiteral("FR76"))
                .En(36, QStringLiteral("30006000011234567890189")),
            Registro(codigo.constData(), especial ? "044" : "034", clave)
                .En(32, QStringLiteral("000000080000"))
                .En(44, QStringLiteral("2FR"))
                .En(53, QStringLiteral("BNPA FRPP")),
            Registro(codigo.constData(), especial ? "045" : "035", clave).En(32, QString::fromLatin1(nombre))};
}

TEST_F(SoloBeneficiarios, TresTransferenciasSeGuardanAlEmpezarLaSiguienteYLaUltimaEnEl08)
{
    Lineas l = Cabecera();
    l << Operacion("56");
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    l << Transferencia("87654321X", "00491500040000000003", "ANA LOPEZ");
    l << Transferencia("B12345674", "21000001050000000001", "ACME SL");
    l << Total("0856", "000000030000", "00000003", "0000000014");
    l << Total("0962", "000000030000", "00000003", "0000000019");
    QList<qint64> guardados;
    Eventos::FijarCeder([&] { guardados << Cuantos("Beneficiarios"); });
    ImportarBenef(l);
    // After each line: the 010s at lines 10 and 14 store the payment before them, the 08
    // at line 18 the last one.
    EXPECT_EQ(guardados, (QList<qint64>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3}));
    EXPECT_EQ(Contadores(), (QStringList{"3", "0", "0"}));
    EXPECT_EQ(Beneficiarios(), (QStringList{"12345678Z|JUAN PEREZ|CALLE SOL 1|28001|MADRID||",
                                            "87654321X|ANA LOPEZ|CALLE SOL 1|28001|MADRID||",
                                            "B12345674|ACME SL|CALLE SOL 1|28001|MADRID||"}));
    EXPECT_EQ(Cuentas(), (QStringList{"12345678Z|ES9121000418450200051332||ES|1",
                                      "87654321X|ES5200491500040000000003||ES|1",
                                      "B12345674|ES2121000001050000000001||ES|1"}));
    EXPECT_EQ(Incidencias(), QStringList{});
    // Nothing else of the file is stored, and nothing goes to the import log.
    for (const char *t : {"Remesas", "Ordenes", "Ordenantes", "Cuentas_Ordenantes", "LogImportaciones"})
        EXPECT_EQ(Cuantos(t), 0) << t;
    EXPECT_EQ(ventana.progreso->value(), 1000);
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Leer(QDir(carpeta).filePath(QStringLiteral("lote.err"))),
              QByteArray("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\n\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n"));
}

TEST_F(SoloBeneficiarios, LaMismaClaveDosVecesSeGuardaDosVecesYCuentaUnaRepetida)
{
    Lineas l = {Operacion("56")};
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    l << Transferencia("12345678Z", "00491500040000000003", "JUAN PEREZ GARCIA");
    l << Total("0856", "000000020000", "00000002", "0000000010");
    ImportarBenef(l);
    EXPECT_EQ(Contadores(), (QStringList{"2", "1", "0"}));
    EXPECT_EQ(Beneficiarios(), QStringList{"12345678Z|JUAN PEREZ GARCIA|CALLE SOL 1|28001|MADRID||"});
    EXPECT_EQ(Cuentas(), (QStringList{"12345678Z|ES9121000418450200051332||ES|1",
                                      "12345678Z|ES5200491500040000000003||ES|1"}));
}

TEST_F(SoloBeneficiarios, UnaSegundaImportacionVuelveAGuardarLoQueGuardoLaPrimera)
{
    Lineas l = {Operacion("56")};
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    l << Total("0856", "000000010000", "00000001", "0000000006");
    ImportarBenef(l);
    gConexion().Execute(QStringLiteral("UPDATE Beneficiarios SET Nombre = 'CAMBIADO'"));
    gConexion().Execute(QStringLiteral("UPDATE Cuentas_Beneficiario SET Pais = 'FR'"));
    ImportarBenef(l);
    EXPECT_EQ(Beneficiarios(), QStringList{"12345678Z|JUAN PEREZ|CALLE SOL 1|28001|MADRID||"});
    EXPECT_EQ(Cuentas(), QStringList{"12345678Z|ES9121000418450200051332||ES|1"});
}

// What each line leaves in the beneficiary in hand, for the tests that look inside.
struct Paso {
    QString clave, iso, isoPais, datos;
};

struct CasoCorte {
    const char *nombre;
    Lineas lineas;
    QStringList beneficiarios; // stored, in id order: key|name
    QStringList contadores;
};
void PrintTo(const CasoCorte &c, std::ostream *os) { *os << c.nombre; }

const CasoCorte kCortes[] = {
    // The 011 ends the cross-border beneficiary (saved) and begins one keyed by itself.
    {"Un011TrasUn034",
     [] {
         Lineas l = Extranjero("60", "TRANSFERENC", "X1", "PIERRE DUPONT");
         l << Registro("0660", "011", "K2").En(32, QStringLiteral("LUIS"));
         l << Total("0860", "000000080000", "00000001", "0000000006");
         return l;
     }(),
     {"X1|PIERRE DUPONT", "K2|LUIS"},
     {"1", "0", "1"}},
    // A second 012 stores what was read and begins another beneficiary, keyed by it.
    {"Un012Repetido",
     {Operacion("56"), Registro("0656", "010", "12345678Z").En(32, QStringLiteral("000000010000")).En(44, QStringLiteral("21000418450200051332")).En(64, QStringLiteral("191")),
      Registro("0656", "011", "12345678Z").En(32, QStringLiteral("JUAN")),
      Registro("0656", "012", "12345678Z").En(32, QStringLiteral("CALLE UNO")),
      Registro("0656", "012", "87654321X").En(32, QStringLiteral("CALLE DOS")),
      Registro("0656", "011", "87654321X").En(32, QStringLiteral("ANA")),
      Total("0856", "000000010000", "00000001", "0000000007")},
     // The second has no account: stored, and erroneous.
     {"12345678Z|JUAN", "87654321X|ANA"},
     {"1", "0", "1"}},
    // Concept texts, references and the foreign payment's data neither end nor fill one.
    {"LosRegistrosQueNoCuentan",
     {Operacion("56"), Registro("0656", "010", "12345678Z").En(44, QStringLiteral("21000418450200051332")).En(64, QStringLiteral("191")),
      Registro("0656", "016", "99999999R").En(32, QStringLiteral("CONCEPTO")),
      Registro("0656", "011", "12345678Z").En(32, QStringLiteral("JUAN")),
      Registro("0656", "016", "99999999R"), Registro("0656", "017", "99999999R"), Registro("0656", "019", "99999999R"),
      Registro("0660", "040", "99999999R"), Registro("0661", "055", "99999999R"),
      Registro("0656", "022", "99999999R"), Registro("0356", "001", "99999999R"),
      Total("0856", "000000000000", "00000001", "0000000012")},
     {"12345678Z|JUAN"},
     {"1", "0", "0"}},
};

class Cortes : public SoloBeneficiarios, public ::testing::WithParamInterface<CasoCorte> {};

TEST_P(Cortes, QueRegistrosTerminanUnBeneficiario)
{
    ImportarBenef(GetParam().lineas);
    EXPECT_EQ(Filas(QStringLiteral("SELECT CifBeneficiario, Nombre FROM Beneficiarios ORDER BY IdBeneficiario")),
              GetParam().beneficiarios);
    EXPECT_EQ(Contadores(), GetParam().contadores);
}

INSTANTIATE_TEST_SUITE_P(SoloBeneficiarios, Cortes, ::testing::ValuesIn(kCortes),
                         [](const auto &i) { return std::string(i.param.nombre); });

TEST_F(SoloBeneficiarios, CamposNacionales)
{
    Lineas l = {Operacion("56"),
                Registro("0656", "010", "12345678Z")
                    .En(32, QStringLiteral("000000010000"))
                    .En(44, QStringLiteral("21000418450200051332"))
                    .En(64, QStringLiteral("192")),
                Registro("0656", "011", "12345678Z").En(32, QStringLiteral("JUAN PEREZ")),
                Registro("0656", "012", "12345678Z").En(32, QStringLiteral("CALLE DE LOS PEREGRINOS")),
                Registro("0656", "013", "12345678Z").En(32, QStringLiteral(" 7B")),
                Registro("0656", "014", "12345678Z").En(32, QStringLiteral("28013MADRID")),
                Registro("0656", "015", "12345678Z").En(32, QStringLiteral("Madrid")),
                Registro("0656", "018", "12345678Z").En(41, QStringLiteral("FRA-1")).En(54, QStringLiteral("PASAPORTE X123")),
                Registro("0656", "020", "12345678Z").En(32, QStringLiteral("612345678 juan@ejemplo.")),
                Registro("0656", "021", "12345678Z").En(32, QStringLiteral("es")),
                Total("0856", "000000010000", "00000001", "0000000011")};
    ImportarBenef(l);
    EXPECT_EQ(Filas(QStringLiteral("SELECT Nombre, Plaza, CodPostal, Localidad, Provincia, Identificacion, Telefono,"
                                   " Email FROM Beneficiarios")),
              QStringList{"JUAN PEREZ|CALLE DE LOS PEREGRINOS7B|28013|MADRID|Madrid|PASAPORTE X123|612345678|"
                          "juan@ejemplo.es"});
    // Anything but "1" at 66 is no direct credit.
    EXPECT_EQ(Cuentas(), QStringList{"12345678Z|ES9121000418450200051332||ES|2"});
    EXPECT_EQ(Contadores(), (QStringList{"1", "0", "0"}));
}

TEST_F(SoloBeneficiarios, NominaConCuentaYChequeSinCuenta)
{
    Lineas l = {Operacion("56")};
    l << Nacional("12345678Z", "000000010000", "21000418450200051332", "JUAN PEREZ", "1");
    l << Total("0856", "000000010000", "00000001", "0000000006");
    l << Operacion("57");
    l << Registro("0657", "010", "87654321X").En(32, QStringLiteral("000000005000")).En(64, QStringLiteral("19"));
    l << Registro("0657", "011", "87654321X").En(32, QStringLiteral("ANA LOPEZ"));
    l << Registro("0657", "012", "87654321X").En(32, QStringLiteral("CALLE SOL 1"));
    l << Registro("0657", "014", "87654321X").En(32, QStringLiteral("28001MADRID"));
    l << Registro("0657", "015", "87654321X").En(32, QStringLiteral("MADRID"));
    l << Total("0857", "000000005000", "00000001", "0000000007");
    ImportarBenef(l);
    EXPECT_EQ(Contadores(), (QStringList{"2", "0", "0"}));
    EXPECT_EQ(Cuentas(), QStringList{"12345678Z|ES9121000418450200051332||ES|1"});
    EXPECT_EQ(Cuantos("Beneficiarios"), 2);
}

// Under "CHEQUES" the country of 034 is the beneficiary's; otherwise the account's.
TEST_F(SoloBeneficiarios, ElPaisDel034SegunElTextoDel04)
{
    QStringList vistos;
    Eventos::FijarCeder([&] {
        const TipoBenef &b = imp->Benef();
        if (!b.strIsoCta.isEmpty() || !b.strIsoPaisBen.isEmpty())
            vistos << b.strClaveBen + u'|' + b.strIsoCta + u'|' + b.strIsoPaisBen + u'|' + b.strSwiftCta;
    });
    Lineas l = Extranjero("60", "CHEQUES", "X1", "PIERRE DUPONT");
    l << Total("0860", "000000080000", "00000001", "0000000005");
    l << Extranjero("61", "TRANSFERENC", "X2", "HANS MEIER");
    l << Total("0861", "000000080000", "00000001", "0000000005");
    ImportarBenef(l);
    EXPECT_EQ(vistos, (QStringList{"X1||FR|BNPAFRPP", "X1||FR|BNPAFRPP", "X2|FR||BNPAFRPP",
                                   "X2|FR||BNPAFRPP"}));
    // The cheque's beneficiary takes the country; the transfer's account does.
    EXPECT_EQ(Filas(QStringLiteral("SELECT CifBeneficiario, Pais FROM Beneficiarios ORDER BY IdBeneficiario")),
              (QStringList{"X1|FR", "X2|"}));
    EXPECT_EQ(Cuentas(), QStringList{"X2|FR7630006000011234567890189|BNPAFRPP|FR|1"});
}

TEST_F(SoloBeneficiarios, TotalesQueNoCuadranSeDicenUnaVez)
{
    Lineas l = {Operacion("56")};
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    // Lines and payments both wrong; the amount is never looked at.
    l << Total("0856", "999999999999", "00000009", "0000000099");
    l << Total("0962", "000000000000", "00000001", "0000000007");
    ImportarBenef(l);
    EXPECT_EQ(Incidencias(), QStringList{"Los datos validación de totales son incorrectos"});
    EXPECT_EQ(Contadores(), (QStringList{"1", "0", "0"}));
}

// A file without its totals may be cut inside its last payment: the beneficiary still in
// hand at the end is not stored from what was read, and the incidents say so.
TEST_F(SoloBeneficiarios, SinTotalesElUltimoNoSeGuardaYSeDice)
{
    const struct {
        const char *nombre;
        // The last payment's records, the file ending after them.
        Lineas ultimo;
        QStringList contadores;
    } casos[] = {
        // Cut inside the 011: the name read is "ANA LO".
        {"cortado en el 011",
         {Registro("0656", "010", "87654321X").En(32, QStringLiteral("000000010000")).En(44, QStringLiteral("00491500040000000003")).En(64, QStringLiteral("191")),
          QByteArray(Registro("0656", "011", "87654321X").En(32, QStringLiteral("ANA LOPEZ GARCIA"))).left(37)},
         {"1", "0", "0"}},
        {"entero pero sin 08", Transferencia("87654321X", "00491500040000000003", "ANA LOPEZ"), {"1", "0", "0"}},
        // Data without a key is not stored either, nor counted erroneous (its blank key,
        // taken by both records, counts as met each time, as always).
        {"sin clave",
         {Registro("0656", "010").En(44, QStringLiteral("00491500040000000003")).En(64, QStringLiteral("191")),
          Registro("0656", "011").En(32, QStringLiteral("ANA LOPEZ"))},
         {"1", "2", "0"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        gConexion().Execute(QStringLiteral("DELETE FROM Cuentas_Beneficiario"));
        gConexion().Execute(QStringLiteral("DELETE FROM Beneficiarios"));
        gConexion().Execute(QStringLiteral("INSERT INTO Beneficiarios (CifBeneficiario, Nombre, TipoPersona)"
                                           " VALUES ('87654321X', 'ANA LOPEZ GARCIA', 'N')"));
        Lineas l = {Operacion("56")};
        l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
        l << c.ultimo;
        ImportarBenef(l);
        EXPECT_EQ(Contadores(), c.contadores);
        // The stored beneficiary of the same key keeps its name; no account is added.
        EXPECT_EQ(Filas(QStringLiteral("SELECT CifBeneficiario, Nombre FROM Beneficiarios ORDER BY IdBeneficiario")),
                  (QStringList{"87654321X|ANA LOPEZ GARCIA", "12345678Z|JUAN PEREZ"}));
        EXPECT_EQ(Cuentas(), QStringList{"12345678Z|ES9121000418450200051332||ES|1"});
        EXPECT_EQ(Incidencias(), QStringList{"Error en el Beneficiario nº 2 - El fichero termina sin su línea de "
                                             "totales, no se importará este Beneficiario"});
        EXPECT_TRUE(Leer(QDir(carpeta).filePath(QStringLiteral("lote.err")))
                        .contains("Error en el Beneficiario n\xba 2 - El fichero termina sin su l\xednea de totales, no "
                                  "se importar\xe1 este Beneficiario\r\n"));
    }
}

// A file that ends right after its totals has nothing in hand: nothing more is said.
TEST_F(SoloBeneficiarios, UnFicheroQueAcabaEnSu08NoDiceNadaMas)
{
    Lineas l = {Operacion("56")};
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    l << Total("0856", "000000010000", "00000001", "0000000006");
    ImportarBenef(l);
    EXPECT_EQ(Contadores(), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(Incidencias(), QStringList{});
}

// The incidents of the last beneficiary, saved at its 08 record, are in the box and in
// the error file, framed by the opening and closing lines.
TEST_F(SoloBeneficiarios, LasIncidenciasDelUltimoVanAlFicheroDeErrores)
{
    Lineas l = {Operacion("56")};
    l << Registro("0656", "010", "12345678Z").En(44, QStringLiteral("21000418450200051332")).En(64, QStringLiteral("191"));
    l << Total("0856", "000000000000", "00000001", "0000000003");
    ImportarBenef(l);
    EXPECT_EQ(Contadores(), (QStringList{"0", "0", "1"}));
    EXPECT_EQ(Incidencias(), QStringList{"Error en el Beneficiario nº 1 - Falta el nombre del Beneficiario"});
    const QByteArray err = Leer(QDir(carpeta).filePath(QStringLiteral("lote.err")));
    EXPECT_EQ(err, QByteArray("** COMENZANDO LA IMPORTACI\xd3N **\r\n\r\n"
                              "Error en el Beneficiario n\xba 1 - Falta el nombre del Beneficiario\r\n"
                              "\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n"));
}

TEST_F(SoloBeneficiarios, CancelarDejaElQueEstabaEnCursoYGuardaLoLeido)
{
    Lineas l = {Operacion("56")};
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    l << Transferencia("87654321X", "00491500040000000003", "ANA LOPEZ");
    l << Total("0856", "000000020000", "00000002", "0000000010");
    int lineas = 0;
    // Cancelar is pressed while the reader yields after line 7, the second payment's 011.
    Eventos::FijarCeder([&] {
        if (++lineas == 7)
            Globals::g.gblnContinuar = false;
    });
    ImportarBenef(l);
    EXPECT_EQ(lineas, 7);
    EXPECT_EQ(Filas(QStringLiteral("SELECT CifBeneficiario FROM Beneficiarios")), QStringList{"12345678Z"});
    EXPECT_EQ(Contadores(), (QStringList{"1", "0", "0"}));
    EXPECT_EQ(Incidencias(), QStringList{"Importación interrumpida por el usuario"});
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_TRUE(Leer(QDir(carpeta).filePath(QStringLiteral("lote.err")))
                    .endsWith("Importaci\xf3n interrumpida por el usuario\r\n\r\n\r\n** IMPORTACI\xd3N FINALIZADA **\r\n\r\n"));
    EXPECT_EQ(ventana.progreso->value(), 1000);
}

TEST_F(SoloBeneficiarios, UnFicheroQueNoEstaLoDiceYDejaLosContadoresACero)
{
    for (const char *e : {"LblBeneficiariosImp", "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos"})
        ventana.findChild<QLabel *>(QString::fromLatin1(e))->setText(QStringLiteral("7"));
    EXPECT_FALSE(imp->Importacion_Benef(QDir(carpeta).filePath(QStringLiteral("no_esta.txt")), &ventana));
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("Error al abrir los ficheros"));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Error"));
    EXPECT_EQ(Contadores(), (QStringList{"0", "0", "0"}));
    EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), QStringList{});
}

// A database failure in the middle ends the run: nothing of it stays, no error file, no
// counters, and the error reaches the window.
TEST_F(SoloBeneficiarios, UnFalloDeLaBaseDeDatosDeshaceTodo)
{
    Lineas l = {Operacion("56")};
    l << Transferencia("12345678Z", "21000418450200051332", "JUAN PEREZ");
    l << Transferencia("87654321X", "00491500040000000003", "ANA LOPEZ");
    l << Total("0856", "000000020000", "00000002", "0000000010");
    int lineas = 0;
    Eventos::FijarCeder([&] {
        if (++lineas == 8)
            gConexion().Execute(QStringLiteral("DROP TABLE Cuentas_Beneficiario"));
    });
    ruta = QDir(carpeta).filePath(QStringLiteral("lote.txt"));
    Escribir(ruta, Unir(l));
    EXPECT_THROW(imp->Importacion_Benef(ruta, &ventana), ErrorApp);
    EXPECT_FALSE(gConexion().EnTransaccion());
    EXPECT_EQ(Cuantos("Beneficiarios"), 0);
    EXPECT_FALSE(QFileInfo::exists(QDir(carpeta).filePath(QStringLiteral("lote.err"))));
    EXPECT_EQ(Contadores(), (QStringList{"0", "0", "0"}));
}

} // namespace
