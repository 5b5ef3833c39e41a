#pragma once
// What the report tests share: Spanish settings and a fixed clock over a fresh database,
// remittances written straight into the tables, the laid-out reports that reach the
// preview, and the texts of their items.
#include "core/Globals.h"
#include "platform/PaginasInforme.h"
#include "platform/Reloj.h"
#include "support/BaseDatosPrueba.h"
#include "support/Dobles.h"
#include "support/GeneradorRemesas.h"
#include "support/ImprimirQt.h"
#include "support/LocaleEspanol.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

class PruebaInformes : public PruebaConBD {
protected:
    void SetUp() override
    {
        PruebaConBD::SetUp();
        Reloj::Fijar(QDateTime(QDate(2001, 12, 14), QTime(10, 0)));
    }
    void TearDown() override
    {
        Reloj::Fijar({});
        PruebaConBD::TearDown();
    }

    // An order of `centimos` in that state to a beneficiary of that name (its key "B"
    // and the name).
    static Generador::Orden Orden(const QString &nombre, qint64 centimos, int estado = 1)
    {
        Generador::Orden o;
        o.centimos = centimos;
        o.estado = estado;
        o.beneficiario.cif = QStringLiteral("B") + nombre;
        o.beneficiario.nombre = nombre;
        return o;
    }
    static Generador::Orden Con(Generador::Orden o, const std::function<void(Generador::Orden &)> &cambio)
    {
        cambio(o);
        return o;
    }
    // A remittance of product type `tipo`; returns it with its ids.
    static Generador::Remesa Remesa(const QString &descripcion, const char *tipo, QList<Generador::Orden> ordenes)
    {
        Generador::Remesa r;
        r.descripcion = descripcion;
        r.tipo = QString::fromLatin1(tipo);
        r.ordenes = std::move(ordenes);
        Generador::InsertarRemesa(r);
        return r;
    }

    // The one report shown since the last call.
    static InformeMaquetado Mostrado()
    {
        const QList<InformeMaquetado> m = Dobles::VistaPreviaDoble().mostrados;
        Dobles::VistaPreviaDoble().mostrados.clear();
        EXPECT_EQ(m.size(), 1);
        return m.value(0);
    }
    // A control's texts on a page (all pages for -1), in page order, lines joined by
    // blanks.
    static QStringList Textos(const InformeMaquetado &m, const char *control, int pagina = -1)
    {
        QStringList r;
        for (int i = 0; i < m.paginas.size(); ++i)
            if (pagina < 0 || pagina == i)
                for (const ElementoInforme &e : m.paginas[i].elementos)
                    if (e.control == QLatin1String(control))
                        r << QString(e.texto).replace(u'\n', u' ');
        return r;
    }
    // The first item of a control, and whether there is one.
    static bool Hay(const InformeMaquetado &m, const char *control) { return !Textos(m, control).isEmpty(); }
    static ElementoInforme Elemento(const InformeMaquetado &m, const char *control)
    {
        for (const PaginaInforme &p : m.paginas)
            for (const ElementoInforme &e : p.elementos)
                if (e.control == QLatin1String(control))
                    return e;
        ADD_FAILURE() << "no item " << control;
        return {};
    }

    LocaleEspanol espanol;
};
