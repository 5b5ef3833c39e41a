#pragma once
// The options file of a sequential-import template (".opc", and the editor's working copy
// "tmp.opc"): 25 lines in a fixed order, each the key, " = " and the value as the user
// typed it, Windows-1252 text. The import reads the values by position and ignores the
// keys; the options dialog reads them back by key. Both split a line the same way here.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace FicheroPlantilla {
struct Leido;
}

namespace OpcionesPlantilla {

inline constexpr int kNumOpciones = 25;

// Position of each option in the file (and in the engine's mstrOpciones).
enum Opcion : int {
    SeparadorDecimal = 0,
    NumeroDecimales,
    GastosBeneficiario,
    GastosCompartidos,
    GastosOrdenante,
    NacAbonoDirectoNo,
    NacAbonoDirectoSi,
    NacConceptoNomina,
    NacConceptoOtros,
    NacTipoCheque,
    NacTipoNomina,
    NacTipoPagare,
    NacTipoTransferencia,
    NacSignoNegativo,
    NacSignoPositivo,
    TransTipoTransferencia,
    TransTipoCheque,
    TransConceptoTransferencia,
    TransConceptoCheque,
    EspTipoTransferencia,
    EspTipoCheque,
    EspConceptoTransferencia,
    EspConceptoCheque,
    EspIndicadorMercancia,
    EspIndicadorNoMercancia,
};

// The 25 values, empty when not read.
using Opciones = std::array<QString, kNumOpciones>;

// The keys in file order: "Separador Decimal", "Numero de decimales", ...
const QStringList &Claves();
// The position of a key compared in upper case ("SEPARADOR DECIMAL" is 0); -1 for any
// other text.
int IndiceClave(const QString &clave);

// The key part of one options line: the text before the equals sign that splits it (the
// second one when there are two) less the one character before it. Empty for a blank
// line, a line without "=" and a line that begins with its splitting "=".
QString getCampo(const QString &strLineaOpciones);
// The value part: everything from the second character after the splitting "=" on, blanks
// kept ("Separador Decimal =  " gives one blank); a line without "=" gives the line less
// its first character. Empty when nothing follows.
QString getValor(const QString &strLineaOpciones);

// Line i as written: key, " = ", value.
QString Linea(int indice, const QString &valor);
// The whole file: the 25 lines, each ended by CR LF, in code page 1252.
QByteArray Contenido(const Opciones &valores);

// The values of an options file's bytes by line position (lines after the 25th are not
// read). With a blank separator, a "Numero de decimales" that DecimalesImplicitos refuses
// raises ErrorApp 13 naming the key, the file strFicheroOpciones and the value: every
// amount would otherwise be read a power of ten off.
Opciones LeerOpciones(const QByteArray &datos, const QString &strFicheroOpciones);
// The same values from the options of a pair as LeerPar read them. No such file: all
// empty, nothing said. One that is there but could not be read: "Error de acceso a la
// ruta o el archivo" in a message box, all empty.
Opciones LeerOpciones(const FicheroPlantilla::Leido &leido, const QString &strFicheroOpciones);

// With a blank separator, the message that refuses a "Numero de decimales" which
// DecimalesImplicitos refuses, naming the key, the options file and the value; nothing
// when the count may be used. The import refuses such options with it, and the options
// window refuses to save them.
std::optional<QString> DecimalesRechazados(const Opciones &opciones, const QString &strFicheroOpciones);

// "Numero de decimales" as the count of implied decimals of a blank separator: a whole
// number written in digits, blanks around it allowed. Nothing for an empty or blank value
// (it would silently read every amount as whole units) and for any other text ("2.5",
// "-3", "XX"). Counts beyond 400 are 400: every amount is 0 long before.
std::optional<int> DecimalesImplicitos(const QString &valor);

// The most implied decimals that still leave an amount of anchoImporte digits other than 0:
// its largest value, all nines, is then 0,00999... and rounds to one cent.
int MaximoDecimales(int anchoImporte);

// With a blank separator, ErrorApp 13 naming the key, the options file, the widest amount
// field and the value when "Numero de decimales" is above MaximoDecimales of that width:
// every amount of the file would be 0. A template without amount field (anchoImporte 0)
// reads no amount, and nothing is checked.
void ComprobarDecimales(const Opciones &opciones, const QString &strFicheroOpciones, int anchoImporte);

} // namespace OpcionesPlantilla
