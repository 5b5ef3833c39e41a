/*
 * Puts on one bare widget every control the importers look up by object name, and keeps the
 * incidents box replaceable. NuevaCaja deletes the current box and creates either a
 * CajaIncidencias or a plain QPlainTextEdit under the same name. Incidencias reads a
 * CajaIncidencias through its own Texto and a plain box through its plain text.
 */
#include "support/VentanaImportadores.h"

#include "refimport/CajaIncidencias.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

VentanaImportadores::VentanaImportadores(bool cajaReferencia) : mReferencia(cajaReferencia)
{
    // The log's run number is a dynamic property, starting at 0.
    setProperty("intOrdenLog", 0);
    NuevaCaja();
    (new QLineEdit(QStringLiteral("Lote"), this))->setObjectName(QStringLiteral("txtRemesa"));
    auto *p = new QProgressBar(this);
    p->setObjectName(QStringLiteral("prbProgreso"));
    p->setRange(0, 1000);
    for (const char *n : {"LblOrdenanteImp", "LblOrdenanteRepetido", "LblOrdenanteError", "LblBeneficiariosImp",
                          "LblBeneficiariosRepetidos", "LblBeneficiariosErroneos", "LblOrdenesImp",
                          "LblOrdenesErroneas", "lblRemesasImp", "lblRemesasError", "LblClientesImp",
                          "LblClientesErroneos"})
        (new QLabel(QStringLiteral("0"), this))->setObjectName(QString::fromLatin1(n));
    (new QComboBox(this))->setObjectName(QStringLiteral("cboCaracteres"));
    (new QLabel(QStringLiteral("con Conversion"), this))->setObjectName(QStringLiteral("lblConversion"));
    (new QLabel(QStringLiteral("Invalidos"), this))->setObjectName(QStringLiteral("lblInvalidos"));
}

QString VentanaImportadores::Incidencias() const
{
    if (const auto *caja = qobject_cast<const CajaIncidencias *>(mCaja))
        return caja->Texto();
    return mCaja->toPlainText();
}

QStringList VentanaImportadores::Lineas() const { return mCaja->toPlainText().split(u'\n'); }

void VentanaImportadores::NuevaCaja()
{
    // On the first call mCaja is null and the delete does nothing. Later calls drop the old box
    // before the new one takes its name, so findChild finds only one txtIncidencias.
    delete mCaja;
    mCaja = mReferencia ? new CajaIncidencias(this) : new QPlainTextEdit(this);
    mCaja->setObjectName(QStringLiteral("txtIncidencias"));
}
