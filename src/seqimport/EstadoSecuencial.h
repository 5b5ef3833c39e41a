#pragma once
// What one sequential import run holds while it reads and saves: the four record buffers
// and the counters, ids and flags the savers share. The engine owns it; the savers behind
// ITuberiaSecuencial read and change it through cImportSecuencial::Estado(). A fresh run
// starts from these values.
#include "export/TiposAEB.h"

#include <QString>
#include <QtGlobal>

struct EstadoSecuencial {
    TipoRemesa tRemesa;
    TipoOrdenante tOrdenante;
    TipoOrdenSecuencial tOrden;
    TipoBenefSecuencial tBenef;

    // The bank's valid account prefixes, "~"-separated, taken once per run.
    QString mstrCuentasValidas;
    // The remittance that receives the orders being saved; 0 = none yet, or the file's
    // remittance data changed since.
    qint64 mlngIdRemesa = 0;
    // Product type "1".."8" of the remittance being filled, set when it is saved.
    QString mstrTipoRemesa;
    // Remittances saved in this run minus one while reading (each save adds 1 first and
    // names the remittance after it); after the reading, the number saved.
    qint64 mlngNumRemesa = -1;

    qint64 mlngOrdenanteImp = 0;
    qint64 mlngOrdenanteError = 0;
    qint64 mlngBeneficiariosImp = 0;
    qint64 mlngBeneficiariosErroneos = 0;
    // Documents passed to saving, erroneous ones included; and those saved marked.
    qint64 mlngOrdenesImp = 0;
    qint64 mlngOrdenesErroneas = 0;
    // Documents handled so far, saved or refused: the current one is number + 1 in every
    // document message.
    qint64 mlngDocumentos = 0;
    // The document being saved received an error mark from its checks.
    bool blnErrorOrden = false;
    // The last remittance closed was refused for want of the user's permission.
    bool mblnSinPermiso = false;
    // A remittance closed without a product type whose code gives one by the orders'
    // concept (payroll, foreign cheques), the concept coming with the orders: its number
    // in the messages; 0 for none. It stays in the buffer for the first of its orders that
    // gives a type, which stores it; when none does before the next remittance's lines or
    // the end of the file, it is reported as not imported.
    qint64 mlngRemesaPorConcepto = 0;
};
