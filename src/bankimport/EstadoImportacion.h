#pragma once
// What one bank-file import run keeps between records: its counters, the keys met so
// far, the remittance and order in hand, the run number in the import log and the
// incidents not yet written out. The engine (CExportImport) holds one; a fresh one is
// ready for a run, and Iniciar() makes it so again.
#include "bankimport/RegistrosGuardados.h"
#include "core/TopeIncidencias.h"

#include <QSet>
#include <QString>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <memory>
#include <optional>

class IncidenciasImportacion;

// Keys met in a run (ordering-party ids, beneficiary keys). Exact, case-sensitive text:
// "b12" is not "B12", nor "B12 ". The empty key counts as met from the start, so a
// record without key is always a repeat.
class ClavesVistas {
public:
    ClavesVistas() { mClaves.insert(QString()); }
    bool Contiene(const QString &clave) const { return mClaves.contains(clave); }
    void Agregar(const QString &clave) { mClaves.insert(clave); }

private:
    // A set, not a list: the answer is the same and a run of many keys stays fast.
    QSet<QString> mClaves;
};

struct EstadoImportacion {
    // The bank's own account types allowed for ordering accounts of entity 0999, each
    // followed by "~"; taken once per run.
    QString mstrCuentasValidas;
    // Incidents composed and not yet written, each preceded by "~".
    QString mstrErrores;
    // The error code in hand; Rellena_strErrores sets it back to 0.
    int mintError = 0;
    // The run's number in the import log of the day; 0 until its first line.
    int mintOrdenLog = 0;
    // The run's incident rows in the import log, against their bound (its own texts are
    // logged whatever the bound).
    TopeIncidencias::Contador mFilasLog{TopeIncidencias::kFilasLog};
    // The totals lines that show as the run's own, whatever the bound of its incidents;
    // past a bound of their own they are incidents like the rest.
    TopeIncidencias::Contador mTotalesDelRun{TopeIncidencias::kVentana};
    // The incidents box and error file of the run in progress; none outside a run.
    std::shared_ptr<IncidenciasImportacion> mIncidencias;
    // Lines the reader refused: blank, of no kind it knows, or shorter than their kind's
    // minimum (error 32; such a line is still read for the fields it reaches).
    qint64 mlngLineasRechazadas = 0;
    // The remittance in hand and the last order saved (0: none); log lines carry them.
    qint64 mlngIdRemesa = 0;
    qint64 mlngIdOrden = 0;

    qint64 mlngOrdenanteImp = 0;
    qint64 mlngOrdenanteRepetido = 0;
    qint64 mlngOrdenanteError = 0; // refused, and stored with a wrong suffix
    qint64 mlngBeneficiariosImp = 0;
    qint64 mlngBeneficiariosRepetidos = 0;
    qint64 mlngBeneficiariosErroneos = 0;
    qint64 mlngOrdenesImp = 0;
    qint64 mlngOrdenesErroneas = 0; // not stored, or stored erroneous (then in both)

    // Remittances created in the run minus one: the first is named as typed, the next
    // ones with 1, 2, ... appended.
    qint64 mlngNumRemesa = -1;

    ClavesVistas mastrBeneficiarios;
    ClavesVistas mastrOrdenantes;

    // The reader's counts: lines and orders of the open operation group and of the
    // groups closed before it. Their sums number the lines and payments of incidents.
    qint64 mlngRegistrosGrupo = 0;
    qint64 mlngRegistrosTotal = 0;
    qint64 mlngOrdenesGrupo = 0;
    qint64 mlngOrdenesTotal = 0;

    // The answer to the existing-remittance question for the remittance being stored
    // ("1" overwrite, "2" add, "3" new; empty when none was asked), and the notice of the
    // remittance last stored, written as one log line by the group saver.
    QString mintOpcRemImport;
    QString strAvisoRem;

    // Archived payment files of overwritten remittances: deleted only once the run's
    // transaction has committed (a rollback brings their history rows back).
    QStringList marchivosPendientes;

    // The remittance of each product type ("1" to "8", index 0 to 7) in the open operation
    // group; 0 until the group's first order of that type has one. Every 04 empties it.
    std::array<qint64, 8> tRemesaTipo{};
    // Every remittance the run stored (created, overwritten or added to), once each: the
    // group check at the end walks these ids, not their names, which another remittance
    // may share.
    QList<qint64> mRemesasImportadas;
    // The logged-on user's permission string, read once per run for the per-record test.
    std::optional<QString> mstrPermisos;
    // The ISO code of each country description met in the run.
    QHash<QString, QString> mIsoPaises;
    // The beneficiaries and accounts the run stored.
    RegistrosGuardados mGuardados;

    // The set-up of a run: counters 0, no remittance created yet, both key lists with
    // only the empty key, no run number yet.
    void Iniciar()
    {
        mlngOrdenanteImp = mlngOrdenanteRepetido = mlngOrdenanteError = 0;
        mlngBeneficiariosImp = mlngBeneficiariosRepetidos = mlngBeneficiariosErroneos = 0;
        mlngOrdenesImp = mlngOrdenesErroneas = 0;
        mlngNumRemesa = -1;
        mastrBeneficiarios = {};
        mastrOrdenantes = {};
        mintOrdenLog = 0;
        IniciarTopes();
        tRemesaTipo = {};
        mRemesasImportadas.clear();
        mstrPermisos.reset();
        mIsoPaises.clear();
        mGuardados.Olvidar();
    }
    // The bounds of the run's lines and the count of lines refused, afresh: also for the
    // beneficiaries-only run, which keeps the rest of the engine's state.
    void IniciarTopes()
    {
        mFilasLog.Reiniciar();
        mTotalesDelRun.Reiniciar();
        mlngLineasRechazadas = 0;
    }
};
