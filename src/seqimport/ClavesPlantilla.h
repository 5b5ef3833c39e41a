#pragma once
// The node keys of the template editor's tree, built and taken apart.
//
//   line   description=value,start,length[@value2,start2,length2#]
//   field  line name|sample row/description=start,length,type[,[table key].column]
//
// The same line text, followed by the role and counts, is a line of the template file,
// and a field key after its first "/" is a field line of it. Descriptions and values must
// keep clear of the characters that split keys and files (Separadores).
#include <QString>
#include <QStringList>

namespace ClavesPlantilla {

struct Linea {
    QString descripcion;
    QString valor;
    QString desde;
    QString tamano;
    QString valor2;
    QString desde2;
    QString tamano2;
    bool operator==(const Linea &) const = default;
};

struct Campo {
    QString linea;      // the line's name
    QString fila;       // the sample row the field was marked on ("" once read from a file)
    QString descripcion;
    QString desde;
    QString tamano;
    QString tipo;
    QString asociado;   // "[table key].column", or ""
    bool operator==(const Campo &) const = default;
};

// The field types, in the order the field dialog lists them: text, number and the six
// date orders (DD day, MM month, AA or AAAA year).
const QStringList &TiposCampo();

// A new line's key: the second key only when its three parts are all non-blank.
QString ClaveLineaNueva(const Linea &l);
// A changed line's key: the second key whenever its value is not empty, as typed.
QString ClaveLineaModificada(const Linea &l);
// The parts of a line key; the second key's parts empty when it has none.
Linea PartesLinea(const QString &clave);

// A field's key, with ",", and the association when there is one.
QString ClaveCampo(const Campo &c);
// The parts of a field key (line name, row, description, start, length, type and
// association).
Campo PartesCampo(const QString &clave);

// ConseguircampoAsociado: the text after the field key's third comma; "" for an empty key
// or one with fewer than three commas.
QString ConseguircampoAsociado(const QString &strClaveCampo);
// ConsigueCampo: the reference of a database-field node key "3-Ordenes/7*Importe":
// "[3-Ordenes].Importe".
QString ConsigueCampo(const QString &strCampo);
// QuitaCampo: the field key without ",[...]..." (up to two characters before its first
// "["); "" when it holds no "[".
QString QuitaCampo(const QString &strClave);
// CuentaDosPuntos: the colons of the text.
void CuentaDosPuntos(const QString &strTexto, int &intDosPuntos);

// A description or value that would split a key or the template file: "=", ",", "/",
// "\", "@", "#", "|" or "[" (a line's description and values also "<", a field's
// description also ".").
bool TieneSeparadores(const QString &texto, bool descripcionCampo);
// What the dialogs say when one does.
QString MensajeSeparadores();

} // namespace ClavesPlantilla
