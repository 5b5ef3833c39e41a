#pragma once
// What the tests of the order grid, the order commands and the mass change share: a fresh
// database under Spanish settings with the two INI limits, an order grid of seven columns
// as the main window has it, and helpers to mark rows and read what was stored and shown.
#include "ComunOrdenes.h"

#include "core/Globals.h"
#include "platform/vaSpread.h"
#include "support/Dobles.h"
#include "support/LocaleEspanol.h"

#include <QLocale>
#include <QStringList>
#include <initializer_list>
#include <memory>

class PruebaRejillaOrdenes : public PruebaOrdenes {
protected:
    void SetUp() override
    {
        PruebaOrdenes::SetUp();
        Globals::g.gstrValorMaximoTransfronterizo = QStringLiteral("50000.00");
        Globals::g.gstrValorMaximoNomina = QStringLiteral("3000.5");
        rejilla = std::make_unique<vaSpread>();
        rejilla->SetMaxCols(7);
    }
    void TearDown() override
    {
        rejilla.reset();
        PruebaOrdenes::TearDown();
    }

    // Only these rows carry the selection mark.
    void Marcar(std::initializer_list<int> filas)
    {
        for (int f = 1; f <= rejilla->MaxRows(); ++f)
            rejilla->SetSelModeSelected(f, false);
        for (const int f : filas)
            rejilla->SetSelModeSelected(f, true);
    }
    static qint64 ImporteDe(qint64 idOrden)
    {
        return Contar(QStringLiteral("SELECT Importe FROM Ordenes WHERE IdOrden = ?"), {idOrden});
    }
    static QList<qint64> Importes(std::initializer_list<qint64> ids)
    {
        QList<qint64> r;
        for (const qint64 id : ids)
            r << ImporteDe(id);
        return r;
    }
    static QStringList Mostrados()
    {
        QStringList t;
        for (const auto &m : Dobles::Dialogos().mostrados)
            t << m.texto;
        return t;
    }
    // Makes every update of that order fail, as a full disk would.
    static void FallarAlActualizar(qint64 idOrden)
    {
        gConexion().Execute(QStringLiteral("CREATE TEMP TRIGGER falla BEFORE UPDATE ON Ordenes WHEN OLD.IdOrden = %1"
                                           " BEGIN SELECT RAISE(ABORT, 'disco lleno'); END")
                                .arg(idOrden));
    }

    std::unique_ptr<vaSpread> rejilla;

private:
    LocaleEspanol mLocale;
};
