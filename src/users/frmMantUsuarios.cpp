#include "users/frmMantUsuarios.h"

#include "core/ErrorApp.h"
#include "core/Localizacion.h"
#include "core/Textos.h"
#include "core/VentanaBase.h"
#include "core/Ventanas.h"
#include "platform/Dialogos.h"
#include "users/CUsuariosCtrl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLabel *Etiqueta(QWidget *padre, const char *nombre, const char *tag, int y)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setProperty("Tag", QString::fromLatin1(tag));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setGeometry(8, y, 150, 21);
    return l;
}

QLineEdit *Caja(QWidget *padre, const char *nombre, int y, int ancho, int maximo, bool oculta)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(maximo);
    if (oculta)
        e->setEchoMode(QLineEdit::Password);
    e->setGeometry(164, y, ancho, 21);
    return e;
}

QCheckBox *Casilla(QWidget *padre, const char *nombre, const QString &texto, int y, bool marcada)
{
    auto *c = new QCheckBox(texto, padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setChecked(marcada);
    c->setGeometry(14, y, 120, 21);
    return c;
}

QPushButton *Boton(QWidget *padre, const char *nombre, const char *tag, int x, int y)
{
    auto *b = new QPushButton(padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setProperty("Tag", QString::fromLatin1(tag));
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setGeometry(x, y, 85, 27);
    return b;
}

void MostrarError(const ErrorApp &e)
{
    Dlg::MsgBox(e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Exclamacion, e.origen);
}

} // namespace

frmMantUsuarios::frmMantUsuarios(QWidget *padre)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    VentanaBase::Preparar(this, "frmMantUsuarios", nullptr, 6915, 3165);
    setModal(true);

    Etiqueta(this, "lblusuario", "0061", 14);
    mtxtUsuario = Caja(this, "txtUsuario", 14, 140, 20, false);
    Etiqueta(this, "lblpassword", "0066", 42);
    mtxtPassword = Caja(this, "txtPassword", 42, 140, 20, true);
    Etiqueta(this, "lblConfirmar", "0067", 70);
    mtxtConfirmar = Caja(this, "txtConfirmar", 70, 140, 20, true);
    Etiqueta(this, "lblDescripcion", "0068", 98);
    mtxtDescripcion = Caja(this, "txtDescripcion", 98, 150, 30, false);

    // Caption on the left of its box, the box under the text boxes.
    mchkActivo = new QCheckBox(this);
    mchkActivo->setObjectName(QStringLiteral("chkActivo"));
    mchkActivo->setProperty("Tag", QStringLiteral("0069"));
    mchkActivo->setLayoutDirection(Qt::RightToLeft);
    mchkActivo->setChecked(true);
    mchkActivo->setGeometry(8, 126, 174, 21);

    mFraProductos = new QGroupBox(QStringLiteral("Productos"), this);
    mFraProductos->setObjectName(QStringLiteral("FraProductos"));
    mFraProductos->setGeometry(322, 8, 130, 124);
    Casilla(mFraProductos, "chkTransferencias", QStringLiteral("Transferencias"), 22, true);
    Casilla(mFraProductos, "chkNominas", QStringLiteral("Nóminas"), 46, false);
    Casilla(mFraProductos, "chkCheques", QStringLiteral("Cheques"), 70, true);
    Casilla(mFraProductos, "chkPagares", QStringLiteral("Pagarés"), 94, true);

    mcmdAceptar = Boton(this, "cmdAceptar", "0001", 272, 172);
    mcmdCancelar = Boton(this, "cmdCancelar", "0002", 366, 172);
    connect(mcmdAceptar, &QPushButton::clicked, this, &frmMantUsuarios::Aceptar);
    connect(mcmdCancelar, &QPushButton::clicked, this, &frmMantUsuarios::close);

    for (QLineEdit *e : {mtxtUsuario, mtxtPassword, mtxtConfirmar, mtxtDescripcion})
        e->installEventFilter(this);
}

void frmMantUsuarios::showEvent(QShowEvent *e)
{
    // The load runs once, when the members have been set and the dialog first shows.
    if (!mblnCargado) {
        mblnCargado = true;
        CargarDatos();
        Globals::CargarTextosFormulario(this);
        Globals::CentrarFormulario(this);
    }
    QDialog::showEvent(e);
}

void frmMantUsuarios::CargarDatos()
{
    try {
        if (mblnCargar) {
            setProperty("Tag", QStringLiteral("0817"));
            CUsuariosCtrl().CargarFormulario(this, mlngUsuario);
        } else {
            setProperty("Tag", QStringLiteral("0816"));
        }
    } catch (const ErrorApp &e) {
        MostrarError(e);
    }
}

void frmMantUsuarios::done(int r)
{
    QDialog::done(r);
    // Unloading releases the single instance.
    if (Ventanas::Buscar("frmMantUsuarios") == this)
        Ventanas::Descargar("frmMantUsuarios");
}

void frmMantUsuarios::keyPressEvent(QKeyEvent *e)
{
    Globals::TeclaFormulario(e->key(), this);
}

bool frmMantUsuarios::eventFilter(QObject *objeto, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->text() == u"'")
            return true; // the apostrophe is never typed into these boxes
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            mcmdAceptar->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, e);
}

void frmMantUsuarios::Aceptar()
{
    try {
        const QString titulo = Globals::Texto(618);
        if (mtxtUsuario->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Debe Introducir el Usuario"), Dlg::Botones::Aceptar, Dlg::Icono::Informacion,
                        titulo, this);
            mtxtUsuario->setFocus();
            return;
        }
        if (mtxtDescripcion->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Debe Introducir la Descripción del Usuario"), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, titulo, this);
            mtxtDescripcion->setFocus();
            return;
        }
        if (CUsuariosCtrl().ExisteUsuario(mtxtUsuario->text().trimmed()) && mblnAlta) {
            Dlg::MsgBox(Globals::Texto(787), Dlg::Botones::Aceptar, Dlg::Icono::Informacion, Globals::Texto(615), this);
            return;
        }
        // A user without a password could never log on, and nothing would tell why.
        if (mblnAlta && mtxtPassword->text().trimmed().isEmpty()) {
            Dlg::MsgBox(QStringLiteral("Debe Introducir la Password del Usuario"), Dlg::Botones::Aceptar,
                        Dlg::Icono::Informacion, titulo, this);
            mtxtPassword->setFocus();
            return;
        }
        if (blnGrabarUsuario())
            close();
    } catch (const ErrorApp &e) {
        MostrarError(e);
    }
}

bool frmMantUsuarios::blnGrabarUsuario()
{
    try {
        return CUsuariosCtrl().UpdateUsuario(this);
    } catch (const ErrorApp &e) {
        Dlg::MsgBox(Globals::Texto(617) + u'\n' + e.descripcion, Dlg::Botones::Aceptar, Dlg::Icono::Critico,
                    Globals::Texto(618), this);
        return false;
    }
}
