/*
 * HayConexion answers with the value tests gave Fijar when it is 0 or more (only 1 means
 * connected); below 0 it scans the kernel's network interfaces.
 */
#include "platform/Red.h"

#include <QDir>
#include <QFile>

namespace {
int gFijo = -1;

// A connection counts when an interface other than loopback is up.
bool InterfazActiva()
{
    const QDir dir(QStringLiteral("/sys/class/net"));
    for (const QString &nombre : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (nombre == u"lo")
            continue;
        QFile f(dir.filePath(nombre + QStringLiteral("/operstate")));
        // An interface whose operstate cannot be read, or reads anything but "up", does not count.
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed() == "up")
            return true;
    }
    return false;
}
} // namespace

bool Red::HayConexion() { return gFijo >= 0 ? gFijo == 1 : InterfazActiva(); }
void Red::Fijar(int estado) { gFijo = estado; }
