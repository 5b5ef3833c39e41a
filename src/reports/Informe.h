#pragma once
// The report engine: runs a layout over the rows of its query, read through the one
// connection, and lays it out into pages. A report's own code overrides the events,
// which come in this order: Initialize; DataInitialize before the first row; FetchData
// for each row read (the current row can be read and rewritten by column name) and once
// more with eof at the end; Format of each section as it is laid out (its fields already
// hold the row's values, the code may change texts, visibility, widths); AfterPrint
// once the section stands on its page.
//
// Groups: a group header starts anew when its break column changes, and so do the
// headers inside it; before that the footers of the groups that end are printed.
#include "platform/PaginasInforme.h"
#include "reports/DisenoInforme.h"

#include "core/Coleccion.h"

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QVariantList>

#include <initializer_list>
#include <utility>

namespace Informes {

struct Bloque;

class Informe {
public:
    explicit Informe(DisenoInforme diseno);
    virtual ~Informe();
    Informe(const Informe &) = delete;
    Informe &operator=(const Informe &) = delete;

    DisenoInforme &Diseno() { return mDiseno; }
    ControlInforme &Control(const QString &nombre) { return mDiseno.Control(nombre); }
    SeccionInforme &Seccion(const QString &nombre) { return mDiseno.Seccion(nombre); }
    // Run-time texts of controls by name: a label's caption, a field's text.
    void FijarTextos(std::initializer_list<std::pair<const char *, QString>> textos);

    // The data source: a statement and its bound values.
    void FijarOrigen(const QString &sql, const QVariantList &parametros = {});
    const QString &Origen() const { return mSql; }
    // The report object's tag; the title of the preview and of the PDF file.
    QString tag;

    // The current row.
    QVariant Campo(const QString &columna) const { return mRegistro.Item(columna); }
    void FijarCampo(const QString &columna, const QVariant &valor) { mRegistro.Add(columna, valor); }

    // Runs the report over its rows and returns its pages. Errors are raised.
    InformeMaquetado Ejecutar();

    // A text as a box of that width prints it: lines broken at blanks (inside a word
    // when a word alone is too wide) and at line breaks.
    QStringList Lineas(const QString &texto, const Letra &letra, int ancho);

protected:
    virtual void Initialize() {}
    virtual void DataInitialize() {}
    virtual void FetchData(bool eof) { Q_UNUSED(eof) }
    virtual void Format(SeccionInforme &seccion) { Q_UNUSED(seccion) }
    virtual void AfterPrint(SeccionInforme &seccion) { Q_UNUSED(seccion) }

private:
    Bloque Maquetar(SeccionInforme &seccion);
    QString TextoDe(const ControlInforme &c) const;
    QFontMetricsF Medidas(const Letra &letra);
    void Contar();
    void ReiniciarCuentas(const QString &cabecera);

    DisenoInforme mDiseno;
    QString mSql;
    QVariantList mParametros;
    Coleccion mRegistro;
    QHash<QString, qint64> mCuentas;
    QHash<QString, QFontMetricsF> mMedidas;
};

// The text a field shows of a value: "" for Null; cents as "#,##0.00" in the user's
// locale when that is its format.
QString TextoValor(const QVariant &valor, const QString &formato);

} // namespace Informes
