#pragma once
// What the tests of the main window's edits, row actions and commands share: the main
// window of "Pepe" (PruebaPrincipal) and readers of the stored orders and remittances and
// of the rows the grids show.
#include "ComunPrincipal.h"

#include "core/Textos.h"
#include "support/Acciones.h"

#include <QLineEdit>

class PruebaComandos : public PruebaPrincipal {
protected:
    static QVariant Valor(const QString &sql, const QVariantList &parametros = {})
    {
        const QList<Coleccion> filas = gConexion().Consultar(sql, parametros);
        return filas.isEmpty() || filas.first().Count() == 0 ? QVariant() : filas.first().Valor(0);
    }
    static qint64 ImporteGuardado(qint64 idOrden)
    {
        return Valor(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {idOrden}).toLongLong();
    }
    static int EstadoGuardado(qint64 idOrden)
    {
        return Valor(QStringLiteral("SELECT Estado FROM Ordenes WHERE IdOrden = ?"), {idOrden}).toInt();
    }
    static QString DescripcionGuardada(qint64 idRemesa)
    {
        return Valor(QStringLiteral("SELECT Descripcion FROM Remesas WHERE IdRemesa = ?"), {idRemesa}).toString();
    }
    static qint64 Contar(const QString &tabla)
    {
        return Valor(QStringLiteral("SELECT count(*) FROM ") + tabla).toLongLong();
    }
    // The order of that beneficiary (and amount, when given) in the remittance.
    static qint64 IdOrden(qint64 remesa, const QString &nombre, qint64 centimos = 0)
    {
        return Valor(QStringLiteral("SELECT o.IdOrden FROM Ordenes o JOIN Beneficiarios b ON b.IdBeneficiario = "
                                    "o.IdBeneficiario WHERE o.IdRemesa = ? AND b.Nombre = ? AND (? = 0 OR "
                                    "o.Importe = ?) ORDER BY o.IdOrden"),
                     {remesa, nombre, centimos, centimos})
            .toLongLong();
    }

    // Shows the remittance's orders, as a click on its node does.
    void AbrirRemesa(const char *producto, qint64 remesa)
    {
        Clic(Nodo(QString::fromLatin1(producto) + QString::number(remesa)));
    }
    // The row of a grid whose hidden id column holds that id (7 orders, 6 remittances).
    int Fila(int grid, qint64 id) const
    {
        vaSpread *g = Rejilla(grid);
        for (int r = 1; r <= g->MaxRows(); ++r) {
            qint64 n = 0;
            if (g->GetNumero(grid == 1 ? 7 : 6, r, n) && n == id)
                return r;
        }
        return 0;
    }
    QStringList Columna(int grid, int col) const
    {
        QStringList t;
        for (int r = 1; r <= Rejilla(grid)->MaxRows(); ++r)
            t << Rejilla(grid)->GetText(col, r);
        return t;
    }
    QList<int> Imagenes() const
    {
        QList<int> l;
        for (int r = 1; r <= Rejilla(1)->MaxRows(); ++r)
            l << Rejilla(1)->GetImagen(1, r);
        return l;
    }
    // Marks exactly these rows, as clicks with Ctrl would.
    void Marcar(int grid, const QList<int> &filas)
    {
        vaSpread *g = Rejilla(grid);
        g->ClearSelection();
        for (int f : filas)
            g->SetSelModeSelected(f, true);
    }
    QList<Dobles::MensajeMostrado> Mensajes() const { return Dobles::Dialogos().mostrados; }
    QStringList TextosMostrados() const
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }
    void Menu(const char *nombre) { principal->Accion(QString::fromLatin1(nombre))->trigger(); }
    void Boton(const char *clave) { principal->Boton(QString::fromLatin1(clave))->trigger(); }
};
