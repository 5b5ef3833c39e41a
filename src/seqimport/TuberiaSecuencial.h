#pragma once
// The checks and stores behind the sequential engine's savers: the engine decides when an
// ordering party, a remittance and a document are saved; what is checked, written and
// counted is done here, on the engine's buffers and state (cImportSecuencial::Estado()).
// Incident lines go to the engine's incidents box (cImportSecuencial::Incidencia).
//
// Every call runs inside the run's transaction, a document's inside a savepoint of its
// own unless the pipeline says it needs none. An ErrorApp of the database (numbers 3000
// to 3999) ends the run, rolled back; any other ErrorApp raised while a document is saved
// drops that document alone.
#include "core/ErrorApp.h"

#include <QtGlobal>

class cImportSecuencial;

// An error of the database engine: it ends the run, rolled back.
inline bool EsErrorBaseDatos(const ErrorApp &e) { return e.numero >= 3000 && e.numero <= 3999; }

class ITuberiaSecuencial {
public:
    virtual ~ITuberiaSecuencial() = default;

    // A run starts; and its transaction has been committed (what must wait for the
    // commit, such as deleting files, is done then).
    virtual void AlEmpezar(cImportSecuencial &) {}
    virtual void AlConfirmar(cImportSecuencial &) {}
    // A document's savepoint was rolled back: what it stored is gone.
    virtual void DocumentoDeshecho(cImportSecuencial &) {}
    // Whether the document about to be saved needs its savepoint: a savepoint journals
    // every page the document writes, which costs more than the document itself. A
    // pipeline that, for this document, raises nothing but database errors once it has
    // written anything may answer false.
    virtual bool PuntoGuardadoDocumento(cImportSecuencial &) { return true; }

    // The ordering party in the buffer: its checks (counting it imported or refused), and
    // when they pass its store.
    virtual bool ComprobarTypeOrdenante(cImportSecuencial &motor) = 0;
    virtual void Grabarordenante(cImportSecuencial &motor) = 0;

    // The remittance in the buffer, of product type Estado().mstrTipoRemesa: its checks
    // (name, look-up, the question when it exists), then its store. The engine has raised
    // mlngNumRemesa before GrabarRemesa; the answer is the remittance's id (0: none),
    // which the engine puts in mlngIdRemesa and the buffers.
    virtual bool ComprobarTypeRemesa(cImportSecuencial &motor) = 0;
    virtual qint64 GrabarRemesa(cImportSecuencial &motor) = 0;

    // The document's beneficiary and account: checked, stored and counted; their ids go
    // to the order buffer.
    virtual void GrabarBeneficiario(cImportSecuencial &motor) = 0;

    // The order's checks, before the engine finds it a remittance (they may set
    // mlngIdRemesa to 0 so that one of the right kind is saved).
    virtual void ComprobarTypeOrden(cImportSecuencial &motor) = 0;
    // The order's record and its insert into remittance mlngIdRemesa; the new IdOrden.
    virtual qint64 InsertarOrden(cImportSecuencial &motor) = 0;
};
