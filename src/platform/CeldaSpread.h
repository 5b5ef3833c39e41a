#pragma once
// One cell of vaSpread: its shown text plus what its type sorts by (the exact number, the
// date, the picture's number), so that a sort never reads numbers back from their text.
#include <QLocale>
#include <QTableWidgetItem>

class CeldaSpread : public QTableWidgetItem {
public:
    enum class Tipo { Texto, Numero, Fecha, Imagen };

    explicit CeldaSpread(Tipo tipo = Tipo::Texto);
    QTableWidgetItem *clone() const override { return new CeldaSpread(*this); }
    // The alignment comes from the type unless one was set on the cell: a grid of
    // thousands of rows stores none per cell.
    QVariant data(int role) const override;
    // Orders cells of one column by their type: numbers and dates by value (empty first),
    // pictures by number, texts by the user's collation ignoring case.
    bool operator<(const QTableWidgetItem &otra) const override;

    Tipo tipo() const { return mTipo; }
    // Changes the type; the caller writes the content again.
    void FijarTipo(Tipo tipo);

    void FijarTexto(const QString &texto); // text and date cells
    void FijarNumero(qint64 unidades, const QString &mostrado);
    void FijarImagen(int indice, const QIcon &icono);
    void Vaciar();

    bool TieneNumero() const { return mConNumero; }
    qint64 Unidades() const { return mUnidades; }
    int Imagen() const { return mImagen; }

    // Integers in units of the last decimal, as text: "-1.234,50" for -123450 with 2
    // decimals and grouping in a Spanish locale.
    static QString Formatear(qint64 unidades, int decimales, bool miles, const QLocale &locale);
    static bool Leer(const QString &texto, int decimales, qint64 &unidades, const QLocale &locale);

private:
    Tipo mTipo;
    bool mConNumero = false;
    qint64 mUnidades = 0;
    int mImagen = 0;
    int mClaveFecha = -1; // yyyymmdd, -1 when the text is no date
};
