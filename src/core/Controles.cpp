/*
 * Reads and sets the controls of one window by object name. Control finds the named descendant,
 * and each accessor then casts it to the widget kinds it supports. Drop-downs and list boxes share
 * the local Lista wrapper, so each list operation is written once for both. An unknown name or an
 * unsupported property raises ErrorApp 438, and a bad list index raises 381 or 380.
 */
#include "core/Controles.h"

#include "core/ErrorApp.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

namespace {

[[noreturn]] void IndiceNoValido()
{
    throw ErrorApp(381, QStringLiteral("Índice de matriz de propiedades no válido"));
}

// The list operations shared by drop-downs and list boxes.
class Lista {
public:
    // A widget can be at most one of the two kinds, so when Valida() holds exactly one pointer is
    // set. Every other method assumes it does and must only be called after that check.
    explicit Lista(QWidget *w) : mCombo(qobject_cast<QComboBox *>(w)), mLista(qobject_cast<QListWidget *>(w)) {}
    bool Valida() const { return mCombo || mLista; }

    int Cuenta() const { return mCombo ? mCombo->count() : mLista->count(); }
    int Actual() const { return mCombo ? mCombo->currentIndex() : mLista->currentRow(); }
    void Elegir(int i) const
    {
        if (mCombo) {
            mCombo->setCurrentIndex(i);
        } else {
            mLista->setCurrentRow(i);
            // For a list box, -1 also clears the selection so that no item stays highlighted.
            if (i < 0)
                mLista->clearSelection();
        }
    }
    // The index must be in range, since a list box has no item to read at a bad one. Callers check
    // it first with Comprobar or a bounds test.
    QString Texto(int i) const { return mCombo ? mCombo->itemText(i) : mLista->item(i)->text(); }
    // List-box data lives in Qt::UserRole, the same role QComboBox::itemData uses by default.
    QVariant Dato(int i) const { return mCombo ? mCombo->itemData(i) : mLista->item(i)->data(Qt::UserRole); }
    void FijarDato(int i, const QVariant &v) const
    {
        if (mCombo)
            mCombo->setItemData(i, v);
        else
            mLista->item(i)->setData(Qt::UserRole, v);
    }
    int Anadir(const QString &texto, int indice) const
    {
        const int n = Cuenta();
        // A negative or past-the-end index appends: with 3 items, -1 or 7 both insert at 3. The
        // position actually used is returned.
        const int i = (indice < 0 || indice > n) ? n : indice;
        if (mCombo)
            mCombo->insertItem(i, texto);
        else
            mLista->insertItem(i, texto);
        return i;
    }
    // takeItem hands the list-box item to the caller, which is why it is deleted there.
    void Quitar(int i) const
    {
        if (mCombo)
            mCombo->removeItem(i);
        else
            delete mLista->takeItem(i);
    }
    void Vaciar() const
    {
        if (mCombo)
            mCombo->clear();
        else
            mLista->clear();
    }
    // The item with that text: an exact match first, then one that differs in case only.
    int Buscar(const QString &texto) const
    {
        // The exact pass covers every item before the case-insensitive pass, so "abc" picks an
        // exact "abc" at 5 over "ABC" at 0.
        for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
            for (int i = 0; i < Cuenta(); ++i)
                if (Texto(i).compare(texto, cs) == 0)
                    return i;
        return -1;
    }
    void Comprobar(int i) const
    {
        if (i < 0 || i >= Cuenta())
            IndiceNoValido();
    }

private:
    QComboBox *mCombo;
    QListWidget *mLista;
};

} // namespace

Controles::Controles(QWidget *ventana) : mVentana(ventana)
{
    // Every method reaches its controls through mVentana, so a window is required.
    if (!ventana)
        throw ErrorApp(91, QStringLiteral("Variable de objeto o bloque With no establecido"));
}

void Controles::NoAdmite(const QString &nombre) const
{
    throw ErrorApp(438, QStringLiteral("El objeto no acepta esta propiedad o método (%1)").arg(nombre));
}

QWidget *Controles::Control(const QString &nombre) const
{
    // findChild searches all descendants, not only direct children, and returns the first with
    // that object name.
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
    // A list box with no current item reads as "".
    if (auto *lw = qobject_cast<QListWidget *>(c))
        return lw->currentItem() ? lw->currentItem()->text() : QString();
    if (auto *p = qobject_cast<QPlainTextEdit *>(c))
        return p->toPlainText();
    if (auto *t = qobject_cast<QTextEdit *>(c))
        return t->toPlainText();
    if (auto *g = qobject_cast<QGroupBox *>(c))
        return g->title();
    // A QDateEdit is a spin box too, so its displayed date text is returned here.
    if (auto *s = qobject_cast<QAbstractSpinBox *>(c))
        return s->text();
    NoAdmite(nombre);
}

void Controles::FijarTexto(const QString &nombre, const QString &texto) const
{
    QWidget *c = Control(nombre);
    // An editable drop-down takes any text; a non-editable one can only select.
    if (auto *cb = qobject_cast<QComboBox *>(c); cb && cb->isEditable()) {
        cb->setEditText(texto);
        return;
    }
    if (const Lista lista(c); lista.Valida()) {
        // A drop-down list or a list box holds only its items: the text chooses one.
        const int i = texto.isEmpty() ? -1 : lista.Buscar(texto);
        if (i < 0 && !texto.isEmpty())
            throw ErrorApp(383, QStringLiteral("La propiedad 'Text' es de sólo lectura"));
        lista.Elegir(i);
        return;
    }
    // Spin boxes, which Texto can read, are not in this chain, so setting their text ends in
    // NoAdmite.
    if (auto *e = qobject_cast<QLineEdit *>(c))
        e->setText(texto);
    else if (auto *l = qobject_cast<QLabel *>(c))
        l->setText(texto);
    else if (auto *b = qobject_cast<QAbstractButton *>(c))
        b->setText(texto);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(c))
        p->setPlainText(texto);
    else if (auto *t = qobject_cast<QTextEdit *>(c))
        t->setPlainText(texto);
    else if (auto *g = qobject_cast<QGroupBox *>(c))
        g->setTitle(texto);
    else
        NoAdmite(nombre);
}

void Controles::AnadirTexto(const QString &nombre, const QString &texto) const
{
    QWidget *c = Control(nombre);
    QTextDocument *documento = nullptr;
    if (auto *p = qobject_cast<QPlainTextEdit *>(c))
        documento = p->document();
    else if (auto *t = qobject_cast<QTextEdit *>(c))
        documento = t->document();
    if (!documento) {
        // A control without a text document gets its current text plus the new one. For a list
        // control, that joined text must then match an item.
        FijarTexto(nombre, Texto(nombre) + texto);
        return;
    }
    // Appended text is no edit of the user's: nothing to undo, nothing kept for it.
    const bool deshacer = documento->isUndoRedoEnabled();
    documento->setUndoRedoEnabled(false);
    QTextCursor cursor(documento);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(texto);
    // The document's previous undo setting is put back after the insert.
    documento->setUndoRedoEnabled(deshacer);
}

bool Controles::Marcado(const QString &nombre) const { return Como<QAbstractButton>(nombre)->isChecked(); }

void Controles::Marcar(const QString &nombre, bool marcado) const { Como<QAbstractButton>(nombre)->setChecked(marcado); }

QDate Controles::Fecha(const QString &nombre) const { return Como<QDateEdit>(nombre)->date(); }

void Controles::FijarFecha(const QString &nombre, const QDate &fecha) const { Como<QDateEdit>(nombre)->setDate(fecha); }

int Controles::AddItem(const QString &nombre, const QString &texto, int indice) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    // Only an index past the end is refused; a negative one appends. With 3 items, 3 appends at
    // the end and 4 raises 381.
    if (indice > lista.Cuenta())
        IndiceNoValido();
    return lista.Anadir(texto, indice);
}

void Controles::RemoveItem(const QString &nombre, int indice) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    // RemoveItem, ItemData and FijarItemData all raise 381 for any index outside 0 to count-1.
    lista.Comprobar(indice);
    lista.Quitar(indice);
}

void Controles::Clear(const QString &nombre) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    lista.Vaciar();
}

int Controles::ListCount(const QString &nombre) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    return lista.Cuenta();
}

QString Controles::List(const QString &nombre, int indice) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    // Like the list controls: an index past the end reads as an empty text.
    return indice >= 0 && indice < lista.Cuenta() ? lista.Texto(indice) : QString();
}

int Controles::ListIndex(const QString &nombre) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    // -1 when nothing is chosen.
    return lista.Actual();
}

void Controles::FijarListIndex(const QString &nombre, int indice) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    // -1 is allowed and clears the choice. Anything below -1, or at or past the count, raises 380
    // rather than the 381 of the item methods.
    if (indice < -1 || indice >= lista.Cuenta())
        throw ErrorApp(380, QStringLiteral("Valor de propiedad no válido"));
    lista.Elegir(indice);
}

QVariant Controles::ItemData(const QString &nombre, int indice) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    lista.Comprobar(indice);
    return lista.Dato(indice);
}

void Controles::FijarItemData(const QString &nombre, int indice, const QVariant &dato) const
{
    const Lista lista(Control(nombre));
    if (!lista.Valida())
        NoAdmite(nombre);
    lista.Comprobar(indice);
    lista.FijarDato(indice, dato);
}

bool Controles::Visible(const QString &nombre) const
{
    QWidget *c = Control(nombre);
    // isVisibleTo reports whether the control would show when its window does. Unlike isVisible,
    // it can therefore be true while the window itself is hidden.
    return c->isVisibleTo(mVentana);
}

void Controles::FijarVisible(const QString &nombre, bool visible) const { Control(nombre)->setVisible(visible); }

bool Controles::Habilitado(const QString &nombre) const { return Control(nombre)->isEnabled(); }

void Controles::Habilitar(const QString &nombre, bool habilitado) const { Control(nombre)->setEnabled(habilitado); }

void Controles::Foco(const QString &nombre) const { Control(nombre)->setFocus(Qt::OtherFocusReason); }

QString Controles::Tag(const QString &nombre) const
{
    // The tag is the dynamic property "Tag"; a control never given one reads as "".
    return Control(nombre)->property("Tag").toString();
}

void Controles::FijarTag(const QString &nombre, const QString &tag) const { Control(nombre)->setProperty("Tag", tag); }

QVariant Controles::Miembro(const char *nombre) const
{
    // Miembro and FijarMiembro act on properties of the window itself. A property not already
    // defined raises 438, so FijarMiembro never creates a new dynamic property.
    const QVariant v = mVentana->property(nombre);
    if (!v.isValid())
        NoAdmite(QString::fromLatin1(nombre));
    return v;
}

void Controles::FijarMiembro(const char *nombre, const QVariant &valor) const
{
    if (!mVentana->property(nombre).isValid())
        NoAdmite(QString::fromLatin1(nombre));
    mVentana->setProperty(nombre, valor);
}
