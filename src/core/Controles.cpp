#include "core/Controles.h"

#include "core/ErrorApp.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

Controles::Controles(QWidget *ventana) : mVentana(ventana)
{
    if (!ventana)
        throw ErrorApp(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
}

void Controles::NoAdmite(const QString &nombre) const
{
    throw ErrorApp(438, QStringLiteral("El objeto no acepta esta propiedad o método (%1)").arg(nombre));
}

QWidget *Controles::Control(const QString &nombre) const
{
    QWidget *c = mVentana->findChild<QWidget *>(nombre);
    if (!c)
        NoAdmite(nombre);
    return c;
}

QString Controles::Texto(const QString &nombre) const
{
    QWidget *c = Control(nombre);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        return e->text();
    if (auto *l = qobject_cast<QLabel *>(c))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(c))
        return b->text();
    if (auto *cb = qobject_cast<QComboBox *>(c))
        return cb->currentText();
    if (auto *p = qobject_cast<QPlainTextEdit *>(c))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(c))
        return t->toPlainText();
    if (auto *g = qobject_cast<QGroupBox *>(c))
        return g->title();
    NoAdmite(nombre);
}

void Controles::FijarTexto(const QString &nombre, const QString &texto) const
{
    QWidget *c = Control(nombre);
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->setText(texto);
    else if (auto *l = qobject_cast<QLabel *>(c))
        l->setText(texto);
    else if (auto *b = qobject_cast<QAbstractButton *>(c))
        b->setText(texto);
    else if (auto *cb = qobject_cast<QComboBox *>(c))
        cb->setEditText(texto);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(c))
        p->setPlainText(texto);
    else if (auto *t = qobject_cast<QTextEdit *>(c))
        t->setPlainText(texto);
    else if (auto *g = qobject_cast<QGroupBox *>(c))
        g->setTitle(texto);
    else
        NoAdmite(nombre);
}

bool Controles::Marcado(const QString &nombre) const { return Como<QAbstractButton>(nombre)->isChecked(); }

void Controles::Marcar(const QString &nombre, bool marcado) const { Como<QAbstractButton>(nombre)->setChecked(marcado); }

bool Controles::Visible(const QString &nombre) const
{
    QWidget *c = Control(nombre);
    return c->isVisibleTo(mVentana);
}

void Controles::Foco(const QString &nombre) const { Control(nombre)->setFocus(Qt::OtherFocusReason); }

QString Controles::Tag(const QString &nombre) const
{
    return Control(nombre)->property("Tag").toString();
}

QVariant Controles::Miembro(const char *nombre) const
{
    const QVariant v = mVentana->property(nombre);
    if (!v.isValid())
        NoAdmite(QString::fromLatin1(nombre));
    return v;
}
