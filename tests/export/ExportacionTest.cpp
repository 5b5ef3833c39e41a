// The export run end to end: what it writes, names, copies and records, its progress,
// cancel and due-date warning, and that a failed run leaves nothing behind.
#include "ComunExportacion.h"

#include "core/ErrorApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The fixture comes from ComunExportacion.h; Exportar returns an empty result when the run does
// not go ahead, and otherwise a collection holding Ordenes and Importe.
class Exportacion : public PruebaExportacion {};

TEST_F(Exportacion, RemesaSinActivasYRemesaDeUnaOrden)
{
    Ordenante();
    Generador::Orden inactiva = Orden(100);
    // Estado 2 makes the order inactive, so this remittance has no order to write.
    inactiva.estado = 2;
    const qint64 vacia = Remesa("1", {inactiva});
    Generador::Orden o = Orden(12345);
    o.cuenta = CuentaNacional();
    o.beneficiario.plaza = QStringLiteral("CALLE");
    o.beneficiario.codPostal = QStringLiteral("28013");
    const qint64 una = Remesa("1", {o});

    // Even with no active order the remittance writes its 04 and 08. The 08 counts 2 (itself and
    // the 04), and the 09 counts all 7 records: the four ordering-party headers, the 04, the 08
    // and the 09.
    auto r = Exportar({vacia});
    ASSERT_TRUE(r);
    QList<QByteArray> l = Registros(Leer(fichero));
    ASSERT_EQ(l.size(), 7);
    EXPECT_EQ(l[4], "0456B12345678000                                                        ");
    EXPECT_EQ(l[5], "0856B12345678000               000000000000000000000000000002           ");
    EXPECT_EQ(l[6], "0962B12345678000               000000000000000000000000000007           ");
    EXPECT_EQ(r->Item(QStringLiteral("Ordenes")).toLongLong(), 0);

    // A national account, a street and a postcode give the one order four detail records. The 08
    // then counts 1 + 4 + 1 = 6, the 09 counts 11, and both footers carry the amount 12345.
    r = Exportar({una});
    ASSERT_TRUE(r);
    l = Registros(Leer(fichero));
    ASSERT_EQ(l.size(), 11) << "4 + 1 + k + 1 + 1 with k = 4";
    EXPECT_EQ(l[9], "0856B12345678000               000000012345000000010000000006           ");
    EXPECT_EQ(l[10], "0962B12345678000               000000012345000000010000000011           ");
    EXPECT_EQ(r->Item(QStringLiteral("Ordenes")).toLongLong(), 1);
    EXPECT_EQ(r->Item(QStringLiteral("Importe")).toLongLong(), 12345);
}

// Three runs over the same two remittances share one base name for the payment file; the second
// and third runs take the suffixes 1 and 2 instead of overwriting, and each run leaves a
// same-named history copy prefixed with "hist".
TEST_F(Exportacion, NombresSeguidosCopiaIgualYEntradaDelHistorico)
{
    Ordenante();
    const qint64 r1 = Remesa("1", {Orden(1000)});
    const qint64 r2 = Remesa("4", {Orden(2000, "87654321X", "LUIS")});
    const char *nombres[] = {"ACME SA_200608.txt", "ACME SA_2006081.txt", "ACME SA_2006082.txt"};
    for (const char *nombre : nombres) {
        ASSERT_TRUE(Exportar({r1, r2}));
        EXPECT_EQ(fichero, dir.filePath(QStringLiteral("Exp/Transferencias/")) + QString::fromLatin1(nombre));
        EXPECT_EQ(ventana.rutaExport->text(), fichero);
        EXPECT_EQ(ventana.rutaHist->text(), historico);
    }
    EXPECT_EQ(historico, dir.filePath(QStringLiteral("Hist/Transferencias/histACME SA_2006082.txt")));
    EXPECT_EQ(Ficheros(), (QStringList{"Exp/Transferencias/ACME SA_200608.txt", "Exp/Transferencias/ACME SA_2006081.txt",
                                       "Exp/Transferencias/ACME SA_2006082.txt",
                                       "Hist/Transferencias/histACME SA_200608.txt",
                                       "Hist/Transferencias/histACME SA_2006081.txt",
                                       "Hist/Transferencias/histACME SA_2006082.txt"}));
    EXPECT_FALSE(Leer(fichero).isEmpty());
    // The history copy holds the same bytes as the payment file.
    EXPECT_EQ(Leer(historico), Leer(fichero));

    // Each run adds one Historicos row. The newest row has the clock's date, names the history
    // copy and links both remittances through Remesas_Historico.
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 3);
    const QList<Coleccion> h = gConexion().Consultar(
        QStringLiteral("SELECT IdHistorico, FechaGeneracion, Descripcion FROM Historicos ORDER BY IdHistorico DESC"));
    EXPECT_EQ(h.first().Texto(QStringLiteral("FechaGeneracion")), QStringLiteral("2008-06-20"));
    EXPECT_EQ(h.first().Texto(QStringLiteral("Descripcion")), historico);
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(IdRemesa) FROM (SELECT IdRemesa FROM Remesas_Historico"
                                   " WHERE IdHistorico = ? ORDER BY IdRemesa)"),
                    {h.first().Item(QStringLiteral("IdHistorico"))})
                  .toString(),
              QStringLiteral("%1,%2").arg(r1).arg(r2));
    // The issue date written to the remittance is the run's default process date, not the clock's
    // date.
    EXPECT_EQ(Valor(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {r2}).toString(),
              QStringLiteral("2008-06-25"));
}

TEST_F(Exportacion, LineasDeFinProgresoYResultado)
{
    Ordenante();
    const qint64 r1 = Remesa("1", {Orden(1000), Orden(250, "87654321X", "LUIS")});
    Generador::Orden inactiva = Orden(999);
    inactiva.estado = 3;
    const qint64 r2 = Remesa("1", {Orden(500, "11111111H", "EVA"), inactiva});
    // Four rows are read but only three are active, so the totals are 3 orders and 1000 + 250 +
    // 500 = 1750 cents; the inactive 999 is left out.
    const auto r = Exportar({r1, r2});
    ASSERT_TRUE(r);
    EXPECT_EQ(ventana.Lineas(), (QStringList{"Exportación de datos concluída.", "El fichero se generó satisfactoriamente en ",
                                             u'\'' + fichero + u'\''}));
    EXPECT_EQ(r->Item(QStringLiteral("Ordenes")).toLongLong(), 3);
    EXPECT_EQ(r->Item(QStringLiteral("Importe")).toLongLong(), 1750);
    // Progress is in thousandths of active orders written: 1/3 gives 333, 2/3 gives 666 and 3/3
    // gives 1000.
    EXPECT_EQ(ventana.valores, (QList<int>{333, 666, 1000})) << "after each row: 3 active of 4 rows";
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
}

TEST_F(Exportacion, CancelarEnLaSegundaDeTresRemesasNacionales)
{
    Ordenante();
    QList<qint64> ids;
    // Three remittances of two orders each make six active orders. Each order here gives two
    // detail records, so a whole remittance group is 04, four 06 and 08.
    for (int i = 0; i < 3; ++i)
        ids << Remesa("1", {Orden(100 * (i + 1)), Orden(10 * (i + 1), "87654321X", "LUIS")});
    // The user clicks Cancelar while the first order of the second remittance is written.
    QObject::connect(ventana.progreso, &QProgressBar::valueChanged, [](int v) {
        // 500 is 3 of 6 orders written, reached on the first order of the second remittance.
        if (v == 500)
            Globals::g.gblnContinuar = false;
    });
    const auto r = Exportar(ids);
    ASSERT_TRUE(r);
    const QList<QByteArray> l = Registros(Leer(fichero));
    // Four headers, the whole first group (6), then the second group cut to 04, two 06 and its 08
    // (4). No 09 is written after a cancel.
    ASSERT_EQ(l.size(), 4 + 6 + 4);
    EXPECT_EQ(l.last(), "0856B12345678000               000000000200000000010000000004           ")
        << "the file ends with the second remittance's 08";
    EXPECT_EQ(ventana.Lineas(), QStringList{"Exportación Interrumpida por el Usuario."});
    EXPECT_EQ(Leer(historico), Leer(fichero));
    EXPECT_EQ(Valor(QStringLiteral("SELECT group_concat(IdRemesa) FROM (SELECT IdRemesa FROM Remesas_Historico"
                                   " ORDER BY IdRemesa)"))
                  .toString(),
              QStringLiteral("%1,%2").arg(ids[0]).arg(ids[1]));
    // Orders written before the stop count: 100 + 10 + 200 = 310. The history entry, the issue
    // dates and the Remesas_Historico links cover only the first two remittances.
    EXPECT_EQ(r->Item(QStringLiteral("Ordenes")).toLongLong(), 3);
    EXPECT_EQ(r->Item(QStringLiteral("Importe")).toLongLong(), 310);
    EXPECT_TRUE(Valor(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {ids[2]}).isNull());
    // Progress still ends at 1000 after a cancel.
    EXPECT_EQ(ventana.valores.last(), 1000);
}

TEST_F(Exportacion, PagareVencidoAvisaSinLineasDeFin)
{
    Ordenante();
    // The order falls due on 24 June, a day before the default process date of 25 June.
    Generador::Orden o = Orden(5000);
    o.fechaTalon = QStringLiteral("2008-06-01");
    o.fechaVto = QStringLiteral("2008-06-24");
    const qint64 id = Remesa("8", {o});
    Opciones op;
    op.tipo = QStringLiteral("Pagares");
    // The run succeeds and its result is not empty; the warning changes only the messages.
    ASSERT_TRUE(Exportar({id}, op));
    const QList<QByteArray> l = Registros(Leer(fichero));
    ASSERT_EQ(l.size(), 9);
    EXPECT_TRUE(l.last().startsWith("0962")) << "the file is complete";
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    const auto &m = Dobles::Dialogos().Ultimo();
    EXPECT_EQ(m.titulo, QStringLiteral("Error en la Exportación"));
    EXPECT_EQ(m.texto, QStringLiteral("Existen Ordenes cuya Fecha de Vencimiento es menor a la fecha de proceso de la "
                                      "remesa.\nEl fichero de exportación no se generó correctamente"));
    EXPECT_EQ(m.icono, Dlg::Icono::Informacion);
    // The two warning lines replace the completion lines, while the file, its history copy and the
    // Historicos row are still written.
    EXPECT_EQ(ventana.Lineas(), (QStringList{"Existen Ordenes cuya Fecha de Vencimiento ",
                                             "es menor a la fecha de proceso de la remesa."}));
    EXPECT_EQ(Leer(historico), Leer(fichero));
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 1);

    // Due on the process date itself: no warning.
    Dobles::Dialogos().Limpiar();
    ventana.incidencias->clear();
    // A due date equal to the process date is not earlier, so no warning is given.
    op.fecha = QStringLiteral("24/06/2008");
    ASSERT_TRUE(Exportar({id}, op));
    EXPECT_TRUE(Dobles::Dialogos().mostrados.isEmpty());
    EXPECT_EQ(ventana.Lineas().first(), QStringLiteral("Exportación de datos concluída."));
}

TEST_F(Exportacion, FechaDeProcesoEnElFormatoDelUsuario)
{
    // The process date is read in the user's format, so "06/25/2008" is 25 June.
    Globals::g.gstrFormatoFecha = QStringLiteral("mm/dd/yyyy");
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    Opciones op;
    op.fecha = QStringLiteral("06/25/2008");
    ASSERT_TRUE(Exportar({id}, op));
    // Bytes 31 to 42 of the first header hold the clock's date and then the process date, each as
    // six digits.
    EXPECT_EQ(Registros(Leer(fichero)).first().mid(31, 12), QByteArray("200608250608"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {id}).toString(),
              QStringLiteral("2008-06-25"));
    // Not a date: today in the header, the issue date untouched.
    op.fecha = QStringLiteral("31/02/2008");
    const qint64 otra = Remesa("1", {Orden(1000)});
    ASSERT_TRUE(Exportar({otra}, op));
    EXPECT_EQ(Registros(Leer(fichero)).first().mid(31, 12), QByteArray("200608200608"));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {otra}).isNull());
}

TEST_F(Exportacion, ChequesNacionalesAntesQueTransfronterizos)
{
    Ordenante();
    Generador::Orden t = Orden(700, "X1", "PIERRE");
    const qint64 fuera = Remesa("6", {t});
    Generador::Orden c = Orden(300);
    c.fechaTalon = QStringLiteral("2008-06-30");
    const qint64 dentro = Remesa("5", {c});
    Opciones op;
    op.tipo = QStringLiteral("Cheques");
    op.oficina = QStringLiteral("0123");
    // The cross-border remittance is given first, yet the national group is written first: its
    // 0456 comes before the 0460, which carries CHEQUES and the chosen office.
    ASSERT_TRUE(Exportar({fuera, dentro}, op));
    QList<QByteArray> cabeceras;
    for (const QByteArray &r : Registros(Leer(fichero)))
        if (r.startsWith("04"))
            cabeceras << r;
    ASSERT_EQ(cabeceras.size(), 2);
    EXPECT_TRUE(cabeceras[0].startsWith("0456"));
    EXPECT_EQ(cabeceras[1], "0460B12345678000               CHEQUES       0123                       ");
}

TEST_F(Exportacion, FicheroElegidoQueExisteSeSustituyeAlTerminar)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    const QString elegido = FicheroElegido("viejo\r\n");
    Opciones op;
    op.ruta = elegido;
    // The queued Si answers the dialog about the existing file. The file is replaced only when the
    // run ends, cambiar reports that, and the history copy takes the chosen file's name.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::Si);
    ASSERT_TRUE(Exportar({id}, op));
    EXPECT_TRUE(cambiar);
    EXPECT_EQ(fichero, elegido);
    EXPECT_TRUE(Leer(elegido).startsWith("0362B12345678000"));
    EXPECT_EQ(historico, dir.filePath(QStringLiteral("Hist/Transferencias/envio.txt")));
    EXPECT_EQ(Leer(historico), Leer(elegido));

    // A second time the copy takes the next number and the answer No names the file itself.
    Dobles::Dialogos().respuestas.enqueue(Dlg::Respuesta::No);
    ASSERT_TRUE(Exportar({id}, op));
    // With No, the run writes under the automatic name and cambiar is false.
    EXPECT_FALSE(cambiar);
    EXPECT_EQ(fichero, dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt")));
    EXPECT_EQ(historico, dir.filePath(QStringLiteral("Hist/Transferencias/histACME SA_200608.txt")));
}

// Stored texts holding control characters (a Return typed into the remarks, a tab, a
// NUL, DEL) never break a record: each is a blank, and every record stays 72 printable
// bytes and CR LF.
TEST_F(Exportacion, CaracteresDeControlGuardadosSonBlancos)
{
    const QString nul(QChar(u'\0'));
    const QString del(QChar(u'\x7F'));
    Generador::Ordenante p = Acme();
    p.nombre = QStringLiteral("ACME\tSA");
    p.nombreRepresentante = QStringLiteral("JUAN\rPEREZ");
    Ordenante(p);
    Generador::Orden o = Orden(12345, "12345678Z", "ANA\tLOPEZ");
    o.cuenta = CuentaNacional();
    o.observaciones = QStringLiteral("PRIMERA\nSEGUNDA");
    o.referencia12 = QStringLiteral("REF") + nul + QStringLiteral("12");
    o.referencia16 = QStringLiteral("R16") + del + QStringLiteral("X");
    o.beneficiario.plaza = QStringLiteral("CALLE\r\n1");
    Generador::Remesa r;
    r.tipo = QStringLiteral("1");
    r.descripcion = QStringLiteral("Marzo\n2");
    r.referencia12 = QStringLiteral("A\r\nB");
    r.referencia16 = nul + del + QStringLiteral("\t");
    r.ordenes = {o};
    Generador::InsertarRemesa(r);
    // The texts reach the database as they are.
    ASSERT_EQ(Valor(QStringLiteral("SELECT Observaciones FROM Ordenes WHERE IdOrden = ?"), {r.ordenes[0].idOrden}),
              QVariant(QStringLiteral("PRIMERA\nSEGUNDA")));

    ASSERT_TRUE(Exportar({r.idRemesa}));
    const QByteArray contenido = Leer(fichero);
    // Each record is 72 bytes plus CR LF, so the file length is a multiple of 74.
    ASSERT_EQ(contenido.size() % 74, 0);
    for (qsizetype i = 0; i < contenido.size(); i += 74) {
        for (qsizetype k = i; k < i + 72; ++k)
            ASSERT_TRUE(uchar(contenido[k]) >= 0x20 && uchar(contenido[k]) != 0x7F)
                << "record " << i / 74 + 1 << " byte " << k - i + 1;
        ASSERT_EQ(contenido.mid(i + 72, 2), QByteArray("\r\n")) << "record " << i / 74 + 1;
    }
    const QList<QByteArray> l = Registros(contenido);
    // Returns the first record starting with the given prefix, or an empty string when none does.
    const auto con = [&](const char *inicio) {
        for (const QByteArray &linea : l)
            if (linea.startsWith(inicio))
                return linea.toStdString();
        return std::string();
    };
    // A tab becomes one blank; the CR LF pair in "CALLE\r\n1" and in the remittance's "A\r\nB"
    // becomes two blanks.
    EXPECT_EQ(con("0362B12345678000            002"), "0362B12345678000            002ACME SA                                  ");
    EXPECT_EQ(con("0362B12345678000            007"), "0362B12345678000            007JUAN PEREZ                               ");
    EXPECT_EQ(con("0456"), "0456B12345678000               A  B                                     ");
    for (const char *texto : {"PRIMERA SEGUNDA", "ANA LOPEZ", "CALLE  1", "REF 12", "R16 X"}) {
        bool esta = false;
        for (const QByteArray &linea : l)
            esta = esta || linea.contains(texto);
        EXPECT_TRUE(esta) << texto;
    }
}

// Texts stored before the boxes took only code page 1252 may hold characters the file
// cannot carry: each goes as "?", is counted, and the order, remittance or header whose
// records held it is named in an incident line; a "?" typed as such is no such character.
TEST_F(Exportacion, CaracteresFueraDe1252SeCuentanYSeNombran)
{
    Generador::Ordenante p = Acme();
    p.plaza = QStringLiteral("CALLE ŁÓDZKA");
    Ordenante(p);
    Generador::Orden lodz = Orden(1000, "12345678Z", "Łódź");
    lodz.cuenta = CuentaNacional();
    Generador::Orden otra = Orden(2000, "87654321X", "ANA?");
    otra.cuenta = CuentaNacional();
    otra.observaciones = QStringLiteral("PAGO ") + QString::fromUcs4(U"\U0001F600");
    Generador::Remesa r;
    r.tipo = QStringLiteral("1");
    r.descripcion = QStringLiteral("Junio");
    r.referencia12 = QStringLiteral("REF Ω");
    r.ordenes = {lodz, otra};
    Generador::InsertarRemesa(r);

    // The run is started on the engine directly so CaracteresInvalidos can be read afterwards. The
    // remittance list is each id followed by '~'.
    CExportImport e(&ventana);
    const Coleccion col{{"NbOrdenante", mOrdenante.nombre}, {"IdOrdenante", mOrdenante.idOrdenante},
                        {"IdCuenta", QString::number(mIdCuenta)}};
    bool elegido = false;
    ASSERT_TRUE(e.Exportacion_global(col, QString::number(r.idRemesa) + u'~', QStringLiteral("25/06/2008"),
                                     QStringLiteral("0"), QStringLiteral("Transferencias"), {}, elegido, 2, {}));
    // Five characters have no 1252 byte: Ł in the street, Ω in the reference, Ł and ź in the name,
    // and the emoji counted once. Ó and ó are in 1252 and "ANA?" was typed with '?', so none of
    // these counts.
    EXPECT_EQ(e.CaracteresInvalidos(), 5);
    const QString fichero = e.FicheroExportacion();
    EXPECT_EQ(ventana.Lineas(),
              (QStringList{
                  "El ordenante ACME SA lleva 1 carácter que el formato AEB no admite («Ł»): se ha escrito como «?».",
                  "La remesa Junio lleva 1 carácter que el formato AEB no admite («Ω»): se ha escrito como «?».",
                  QStringLiteral("La orden %1 de la remesa Junio lleva 2 caracteres que el formato AEB no admite "
                                 "(«Łź»): se han escrito como «?».")
                      .arg(r.ordenes[0].idOrden),
                  QStringLiteral("La orden %1 de la remesa Junio lleva 1 carácter que el formato AEB no admite "
                                 "(«\uFFFD»): se ha escrito como «?».")
                      .arg(r.ordenes[1].idOrden),
                  "Exportación de datos concluída.", "El fichero se generó satisfactoriamente en ",
                  u'\'' + fichero + u'\''}));
    const QByteArray contenido = Leer(fichero);
    // The written bytes: Ó as 0xD3, ó as 0xF3, and each character the file cannot carry as '?'.
    for (const char *texto : {"003CALLE ?\xD3" "DZKA", "REF ?", "011?\xF3" "d?  ", "011ANA?  ", "016PAGO ?  "})
        EXPECT_TRUE(contenido.contains(texto)) << texto;
}

TEST_F(Exportacion, CarpetaElegidaQueNoExisteNoHaceNada)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    Opciones op;
    op.ruta = dir.filePath(QStringLiteral("NoHay/envio.txt"));
    // A chosen path in a missing folder stops the run before anything is written: no file, no
    // issue date, an empty result, and progress still set to 1000.
    EXPECT_FALSE(Exportar({id}, op));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("No existe el directorio de Exportación"));
    EXPECT_EQ(ventana.valores, QList<int>{1000});
    EXPECT_TRUE(Ficheros().isEmpty());
    EXPECT_TRUE(Valor(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {id}).isNull());
}

// A file that takes the automatic name while the run writes is another's: it stays, and
// the payment file takes the next free name, which the user is told.
TEST_F(Exportacion, UnFicheroAparecidoEntretantoNoSeSustituye)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    const QString ajeno = dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_200608.txt"));
    // The first progress change comes after writing has begun, and that is when another file takes
    // the automatic name.
    QObject::connect(ventana.progreso, &QProgressBar::valueChanged, [&](int) {
        QFile f(ajeno);
        if (!f.exists() && f.open(QIODevice::WriteOnly))
            f.write("ajeno");
    });
    ASSERT_TRUE(Exportar({id}));
    const QString siguiente = dir.filePath(QStringLiteral("Exp/Transferencias/ACME SA_2006081.txt"));
    EXPECT_EQ(fichero, siguiente);
    EXPECT_EQ(ventana.rutaExport->text(), siguiente);
    EXPECT_EQ(Ficheros(), (QStringList{"Exp/Transferencias/ACME SA_200608.txt", "Exp/Transferencias/ACME SA_2006081.txt",
                                       "Hist/Transferencias/histACME SA_200608.txt"}));
    EXPECT_EQ(Leer(ajeno), QByteArray("ajeno"));
    EXPECT_EQ(Leer(siguiente), Leer(historico));
    const QString aviso = QStringLiteral("La exportación no ha podido dar al fichero de pagos el nombre %1, que ya tiene "
                                         "otro fichero: queda generado como %2.")
                              .arg(ajeno, siguiente);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, aviso);
    // The notice goes both to a dialog and to the first incident line, ahead of the completion
    // lines.
    EXPECT_EQ(ventana.Lineas(), (QStringList{aviso, "Exportación de datos concluída.",
                                             "El fichero se generó satisfactoriamente en ", u'\'' + siguiente + u'\''}));
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion FROM Historicos")).toString(), historico);
}

// A run that fails leaves no file in either folder, no issue date and no history entry.
class FalloDeExportacion : public PruebaExportacion {
protected:
    // Runs the export, expects an ErrorApp with this number and, if donde is given, a description
    // naming it; then checks that nothing was left in the folders or the tables.
    void Fallar(const QList<qint64> &ids, long numero, const char *donde = nullptr)
    {
        try {
            Exportar(ids);
            ADD_FAILURE() << "the run did not fail";
        } catch (const ErrorApp &e) {
            EXPECT_EQ(e.numero, numero) << e.descripcion.toStdString();
            if (donde) {
                EXPECT_TRUE(e.descripcion.contains(QString::fromUtf8(donde))) << e.descripcion.toStdString();
            }
        }
        EXPECT_TRUE(Ficheros().isEmpty()) << Ficheros().join(u' ').toStdString();
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Remesas WHERE FEmision IS NOT NULL")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 0);
        EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Remesas_Historico")).toInt(), 0);
    }
};

TEST_F(FalloDeExportacion, SumaDeRemesaDeMasDeDoceCifras)
{
    Ordenante();
    // The two orders of 5×10^11 cents add up to 10^12, which needs 13 digits; the error names the
    // remittance.
    const qint64 id = Remesa("5", {Orden(500000000000), Orden(500000000000, "87654321X")}, "Grande");
    Fallar({id}, CExportImport::kErrorDatoAEB, "Grande");
    EXPECT_EQ(ventana.Lineas(), QStringList{"El importe total de la remesa Grande supera el  tamaño establecido para dicho "
                                            "valor en el formato AEB."});
}

TEST_F(FalloDeExportacion, TotalDelFicheroDeMasDeDoceCifras)
{
    Ordenante();
    // Each remittance fits on its own, but the file total of 1.2×10^12 does not, so this fails at
    // the global footer with its dialog.
    const qint64 a = Remesa("5", {Orden(600000000000)});
    const qint64 b = Remesa("5", {Orden(600000000000, "87654321X")});
    Fallar({a, b}, CExportImport::kErrorDatoAEB);
    ASSERT_EQ(Dobles::Dialogos().mostrados.size(), 1);
    EXPECT_EQ(Dobles::Dialogos().Ultimo().texto, QStringLiteral("El importe total de las remesas supera el tamaño "
                                                                "establecido para dicho valor en el formato AEB."));
    EXPECT_EQ(Dobles::Dialogos().Ultimo().titulo, QStringLiteral("Exportación"));
    EXPECT_EQ(ventana.Lineas(), QStringList{"El importe total de las remesas supera el  tamaño establecido para dicho "
                                            "valor en el formato AEB."});
}

TEST_F(FalloDeExportacion, TransferenciaNegativa)
{
    Ordenante();
    // A transfer with a negative amount fails the run and the error names the remittance.
    const qint64 id = Remesa("1", {Orden(1000), Orden(-500, "87654321X")}, "Junio");
    Fallar({id}, CExportImport::kErrorDatoAEB, "Junio");
}

TEST_F(FalloDeExportacion, CorreoDe70EnOrdenNacional)
{
    Ordenante();
    Generador::Orden o = Orden(1000);
    // 58 letters plus "@ejemplo.com" make a 70-character address, too long for a national order;
    // the error names the Email field.
    o.beneficiario.email = QString(58, u'a') + QStringLiteral("@ejemplo.com");
    const qint64 id = Remesa("1", {o}, "Junio");
    Fallar({id}, CExportImport::kErrorDatoAEB, "Email");
}

TEST_F(FalloDeExportacion, ErrorDeLaBaseDeDatosEnLaSegundaDeTres)
{
    Ordenante();
    QList<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids << Remesa("1", {Orden(1000)});
    // The trigger aborts only the second remittance's update. The first remittance's issue date
    // being Null afterwards shows that the updates are undone together.
    gConexion().Execute(QStringLiteral("CREATE TRIGGER fallo BEFORE UPDATE ON Remesas WHEN NEW.IdRemesa = %1"
                                       " BEGIN SELECT RAISE(ABORT, 'disco roto'); END")
                            .arg(ids[1]));
    try {
        Exportar(ids);
        ADD_FAILURE() << "the run did not fail";
    } catch (const ErrorApp &e) {
        EXPECT_TRUE(e.descripcion.contains(QStringLiteral("disco roto"))) << e.descripcion.toStdString();
    }
    EXPECT_TRUE(Ficheros().isEmpty()) << Ficheros().join(u' ').toStdString();
    EXPECT_TRUE(Valor(QStringLiteral("SELECT FEmision FROM Remesas WHERE IdRemesa = ?"), {ids[0]}).isNull())
        << "the first remittance's date is undone";
    EXPECT_EQ(Valor(QStringLiteral("SELECT count(*) FROM Historicos")).toInt(), 0);
}

TEST_F(FalloDeExportacion, RemesaQueYaNoExiste)
{
    Ordenante();
    const qint64 id = Remesa("1", {Orden(1000)});
    // An id that no remittance has fails the run with number 13, and the remittance that exists is
    // left untouched.
    Fallar({id, id + 100}, 13);
}

} // namespace
