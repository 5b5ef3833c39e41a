// The numbered text table as the application reads it through the loader.
#include "core/ErrorApp.h"
#include "core/Textos.h"

#include <gtest/gtest.h>

#include <QString>

#include <set>
#include <string>
#include <utility>

namespace {

// U+00A0, the no-break space that leads some menu captions.
constexpr char16_t kNbsp = u'\u00A0';

// A UTF-16 string compares code unit by code unit, so a no-break space never equals a plain blank.
std::u16string Texto(long id) { return LoadResString(id).toStdU16String(); }

// ---------------------------------------------------------------------------
// Wordings that are easy to get wrong: no-break spaces, blanks at either end,
// double blanks, accents, the original typos and the access-key marks.
// ---------------------------------------------------------------------------

struct Caso {
    // It is used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char *nombre;
    // The key passed to LoadResString.
    long id;
    // The exact text, every blank and mark included.
    const char16_t *esperado;
};

// Failure messages print a case as its name and id instead of the raw bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre << " (" << c.id << ")"; }

// Every entry becomes one instance of CoincideLetraPorLetra.
const Caso kCasos[] = {
    // Menu entries that begin with a no-break space.
    {"Nbsp_Salir", 10509, u"\u00A0S&alir"},
    {"Nbsp_GenerarFichero", 10501, u"\u00A0Generar &fichero de envío."},
    {"Nbsp_ImportarFicherosAEB", 10502, u"\u00A0&Importar ficheros AEB"},
    {"Nbsp_ImportacionSecuencial", 10504, u"\u00A0Importación &secuencial"},
    {"Nbsp_BuscarSiguiente", 10518, u"\u00A0Bu&scar siguiente"},
    {"Nbsp_ConsultaLog", 10538, u"\u00A0Consulta &log importaciones"},
    {"Nbsp_Configuracion", 10539, u"\u00A0&Configuración"},
    {"Nbsp_AyudaItem", 10551, u"\u00A0&Ayuda"},
    {"Nbsp_CambiarMoneda", 10830, u"\u00A0Cambiar Moneda"},
    {"Nbsp_DefinirPlantilla", 11104, u"\u00A0&Definir plantilla importación secuencial"},
    // Menu titles, hidden items and toolbar tips carry no no-break space.
    {"SinNbsp_MenuArchivo", 10500, u"&Archivo"},
    {"SinNbsp_Eurocalculadora", 10536, u"E&urocalculadora"},
    {"SinNbsp_AcercaDe", 10553, u"A&cerca de..."},
    {"SinNbsp_HerramientasBD", 11254, u"Herramientas de la B&D"},
    {"SinNbsp_TipSalir", 10586, u"Salir"},
    {"SinNbsp_TipAlta", 10573, u"A&lta"},
    // Start-up stops.
    {"IniNoEncontrado", 11266, u"Fichero INI no encontrado en la ruta del registro."},
    {"ConsulteAdministrador", 11267, u"Consulte con el administrador."},
    {"RutaBaseDatos", 11268, u"Debe introducir la ruta de la Base de Datos en el fichero INI."},
    {"BaseDatosNoEncontrada", 11269, u"Base de Datos no encontrada en la ruta indicada en el fichero INI."},
    {"MaximoTransfronterizas", 11354, u"Debe introducir un valor Maximo para Transfronterizas en el INI"},
    {"MaximoNominas", 11355, u"Debe introducir un valor Maximo para Nóminas en el INI"},
    // Questions and searches.
    {"DatosCambiados", 11142, u"Los datos han cambiado. ¿Desea salir sin grabar?"},
    {"SalirAplicacion", 10676, u"¿Desea salir de la Aplicación?"},
    {"FinalizaSesion", 10674, u"Esto finalizará la sesión en curso"},
    {"DeseaContinuar", 10051, u"¿Desea continuar?"},
    {"SinRegistros", 10751, u"No se ha encontrado ningún registro que cumpla la condición."},
    {"NoHayMas", 10836, u"No hay más registros que cumplan la condición."},
    {"TituloBuscador", 10752, u"Buscador"},
    {"PestanaPago", 10026, u"Pago"},
    {"ErrorDosPuntos", 10835, u"Error :"},
    // Blanks at either end, kept for the concatenations that use them.
    {"BlancoFinal_DebeIntroducir", 10630, u"Debe introducir "},
    {"BlancoFinal_LaBaseDeDatos", 10821, u"La Base de datos "},
    {"BlancoInicial_YaExisteCopia", 10822, u" ya existe."},
    {"BlancoFinal_ElArchivo", 11082, u"El archivo "},
    {"BlancoInicial_YaExisteArchivo", 11083, u" ya existe."},
    {"BlancoFinal_Borrar", 11012, u"Bo&rrar "},
    {"BlancoFinal_ErrorSiguiente", 11066, u"Se produjo el siguiente error: Error "},
    {"BlancoFinal_CuentaAsociada", 11224, u"Al menos debe haber una cuenta asociada a la empresa "},
    {"BlancosAmbos_BorrarUsuario", 10611, u"¿ Desea borrar este usuario? "},
    {"BlancosAmbos_OrdenImportacion", 10765, u" y orden de importación "},
    {"BlancoFinal_EliminarLog", 10764, u"¿Estás seguro de querer eliminar el Log con fecha "},
    {"DosBlancosIniciales_Previsualizar", 10698, u"  &Previsualizar"},
    // Double blanks inside.
    {"DobleBlanco_ClaveOficina", 11326, u"La clave  de la Oficina"},
    {"DobleBlanco_SeleccioneRemesas", 10642,
     u"Seleccione el Tipo de Producto y las remesas cuyos documentos quiere imprimir.  "
     u"También puede elegir si de cada una de ellas quiere imprimir documentos activos, inactivos o ambos. "},
    // Original spelling, kept as it is.
    {"Errata_Seleccionaren", 11025, u"Además debe seleccionaren la rejilla la zona donde tenemos ese campo."},
    {"Errata_Asegurese", 10130, u"Asegurese que las cuentas no están asignadas a ningún documento"},
    {"Errata_Conexion", 11343, u"el equipo no tiene conexion a internet"},
    {"Errata_CreacionFichero", 11085, u"Creacion de fichero"},
    {"Errata_Concluida", 10736, u"Exportación de datos concluída."},
    {"Minuscula_FaltaInformacion", 11345, u"falta información, debe reinstalar la aplicación."},
    // Other characters.
    {"Euro", 11253, u"Los cambios no se realizarán porque generarían grupos con importe inferior o igual a 0 €."},
    {"Apostrofos", 10608,
     u"El formato en el que debe introducir la fecha para que sea correcta es el siguiente: 'dd/mm/aaaa'"},
    {"Ordinal", 10592, u"Nº de Documentos de la remesa:"},
    {"ComaSinBlanco", 10083, u"Clave Empresa (NIF,CIF, NIE)"},
    {"Version", 11141, u"v. 1.3.3"},
    {"ProductoTitulo", 10675, u"Lirvane"},
    {"VentanaPrincipal", 11244, u"Lirvane"},
    {"InformeNominasSinProducto", 11356, u"Informe de Nóminas"},
    {"InformeCheques", 11237, u"Lirvane : Informe de Cheques"},
    // Messages of the mass change, the history list and the beneficiary window.
    {"ValorNoValido", 10796, u"El valor introducido no es válido para la operación"},
    {"VencimientoNoPasado", 11247, u"La Fecha de Vencimiento debe ser mayor o igual a la fecha actual."},
    {"FechasDeVencimiento", 10607, u"Fechas de Vencimiento"},
    {"RangoDeFechas", 10769, u"Rango de fechas no válido."},
    {"ErrorActualizando", 10770, u"Error actualizando datos."},
    {"ErrorCargaDatos", 10131, u"Error en la carga de datos"},
};

class TextoLiteral : public ::testing::TestWithParam<Caso> {};

TEST_P(TextoLiteral, CoincideLetraPorLetra)
{
    const Caso &c = GetParam();
    // Checking existence first stops a missing id here; loading it would throw ErrorApp, as
    // IdSinTextoLanzaErrorApp shows.
    ASSERT_TRUE(ExisteTexto(c.id));
    EXPECT_EQ(Texto(c.id), std::u16string(c.esperado));
}

// Instances are named after nombre, for example
// Textos/TextoLiteral.CoincideLetraPorLetra/Nbsp_Salir.
INSTANTIATE_TEST_SUITE_P(Textos, TextoLiteral, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso> &i) { return std::string(i.param.nombre); });

// ---------------------------------------------------------------------------
// The table as a whole.
// ---------------------------------------------------------------------------

constexpr std::pair<long, long> kRangosValidos[] = {
    {10001, 10083}, {10091, 10093}, {10100, 10141}, {10500, 10518}, {10530, 10545}, {10550, 10553},
    {10555, 10837}, {10850, 10851}, {11000, 11144}, {11149, 11151}, {11153, 11153}, {11155, 11155},
    {11158, 11169}, {11183, 11190}, {11194, 11196}, {11200, 11271}, {11323, 11324}, {11326, 11326},
    {11329, 11329}, {11335, 11335}, {11341, 11345}, {11347, 11357},
};

// It scans the inclusive pairs in kRangosValidos; a single id is written as a pair of equal
// bounds. For example, 10083 is in and 10084 is out.
bool EnRangoValido(long id)
{
    for (const auto &[desde, hasta] : kRangosValidos)
        if (id >= desde && id <= hasta)
            return true;
    return false;
}

TEST(TablaTextos, CadaIdEstaEnLosRangosYTieneTexto)
{
    // An empty table would pass the loop trivially, so it is rejected first.
    const QList<long> ids = IdsTextos();
    ASSERT_FALSE(ids.isEmpty());
    // Starting at 0 also requires the first id to be positive.
    long anterior = 0;
    for (long id : ids) {
        SCOPED_TRACE(id);
        // Strictly ascending order also rules out duplicate ids.
        EXPECT_GT(id, anterior) << "ids must be strictly ascending";
        anterior = id;
        EXPECT_TRUE(EnRangoValido(id));
        EXPECT_TRUE(ExisteTexto(id));
        const QString t = LoadResString(id);
        // Every id in the table must map to a non-empty text.
        EXPECT_FALSE(t.isEmpty());
        // A carriage return or a tab would mean a damaged line of the table.
        EXPECT_FALSE(t.contains(u'\r'));
        EXPECT_FALSE(t.contains(u'\t'));
    }
}

// 10000 lies just below the first range and 10084 just above 10083. 10090 and 10094 bound the
// range 10091 to 10093, and 10499 lies below 10500. 10554 falls between 10553 and 10555, 11152
// between 11151 and 11153, and 11358 past the last id, 11357.
TEST(TablaTextos, IdSinTextoLanzaErrorApp)
{
    // Outside every range, in a gap between ranges, and at the edges of ranges.
    for (long id : {0L, -1L, 10000L, 10084L, 10090L, 10094L, 10499L, 10554L, 11152L, 11358L, 20509L, 99999L}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(ExisteTexto(id));
        EXPECT_THROW(LoadResString(id), ErrorApp);
    }
}

TEST(TablaTextos, IdSinTextoDescribeElError)
{
    // FAIL is reached only if the call returns normally.
    try {
        LoadResString(10090);
        FAIL() << "no error raised";
    } catch (const ErrorApp &e) {
        // The error must carry both a description and a non-zero number.
        EXPECT_FALSE(e.descripcion.isEmpty());
        EXPECT_NE(e.numero, 0);
    }
}

TEST(TablaTextos, SoloLasEntradasDeMenuEmpiezanPorEspacioDuro)
{
    // Comparing whole sets fails on an unexpected leading no-break space as well as on a missing
    // one.
    const std::set<long> esperados{10501, 10502, 10503, 10504, 10508, 10509, 10511, 10512, 10513,
                                   10514, 10515, 10516, 10517, 10518, 10531, 10532, 10533, 10534,
                                   10535, 10537, 10538, 10539, 10551, 10830, 11104};
    // The ids whose text begins with a no-break space.
    std::set<long> encontrados;
    for (long id : IdsTextos()) {
        const QString t = LoadResString(id);
        SCOPED_TRACE(id);
        if (t.startsWith(QChar(kNbsp))) {
            encontrados.insert(id);
            // One no-break space, then the caption itself.
            ASSERT_GT(t.size(), 1);
            // QChar::isSpace also counts U+00A0, so this rejects a second no-break space or a
            // blank after the first.
            EXPECT_FALSE(t.at(1).isSpace());
            // No further no-break space may appear anywhere in the caption.
            EXPECT_FALSE(t.mid(1).contains(QChar(kNbsp)));
        } else {
            // Any other text must contain no no-break space at all.
            EXPECT_FALSE(t.contains(QChar(kNbsp)));
        }
    }
    EXPECT_EQ(encontrados, esperados);
}

} // namespace
