#pragma once
// A test writer of fixed-width files with their template: each kind of line is a 2-character
// code at positions 1-2 followed by its fields, one after another, each padded with blanks
// to its width (a longer value is cut). The template (.sec) names the same positions.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class EscritorSecuencial {
public:
    struct Campo {
        QString asociacion; // "[0-Beneficiarios].Nombre"
        int largo;
        QString tipo = QStringLiteral("ALFANUMERICO");
        // The value's key in Dato; the association's column when empty.
        QString clave = {};
    };
    struct Linea {
        QString nombre; // also its section of fields
        QString codigo; // two characters
        QString rol;    // "Cabecera", "Remesas", "Linea", "Nula"
        QList<Campo> campos;
    };

    QList<Linea> lineas;

    // The template file's text, lines ended by CR LF.
    QByteArray Plantilla() const
    {
        QStringList t{QStringLiteral("[LINEAS]")};
        for (const Linea &l : lineas)
            t << QStringLiteral("%1=%2,1,2/%3<0>0(0\\").arg(l.nombre, l.codigo, l.rol);
        t << QStringLiteral("[CAMPOS]");
        for (const Linea &l : lineas) {
            t << u'[' + l.nombre + u']';
            int inicio = 3;
            for (int i = 0; i < l.campos.size(); ++i) {
                const Campo &c = l.campos.at(i);
                t << QStringLiteral("C%1=%2,%3,%4,%5").arg(i).arg(inicio).arg(c.largo).arg(c.tipo, c.asociacion);
                inicio += c.largo;
            }
        }
        QByteArray b;
        for (const QString &s : t)
            b += s.toLatin1() + "\r\n";
        return b;
    }

    // A data line of the kind: each field's value by its key (the association's column, the
    // text after the ".", unless the field names another), blanks where none is given.
    QString Dato(const QString &nombre, const QHash<QString, QString> &valores) const
    {
        for (const Linea &l : lineas) {
            if (l.nombre != nombre)
                continue;
            QString s = l.codigo;
            for (const Campo &c : l.campos) {
                const QString clave = c.clave.isEmpty() ? c.asociacion.mid(c.asociacion.indexOf(u'.') + 1) : c.clave;
                s += valores.value(clave).leftJustified(c.largo, u' ', true);
            }
            return s;
        }
        return {};
    }
};
