#pragma once
// Records of the reference files, built by byte position as the bank's files lay them
// out (Windows-1252), and an independent CRC-32 for the expected values.
#include "platform/CodePage.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <utility>

namespace Referencia {

// Zlib's CRC-32, bit by bit, for expected values.
inline QString Crc32(const QByteArray &datos)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : datos) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return QStringLiteral("%1").arg(crc ^ 0xFFFFFFFFu, 8, 16, QLatin1Char('0'));
}

// A record of `largo` bytes, blank but for the values at their 1-based byte positions
// (Windows-1252).
inline QByteArray Campos(int largo, std::initializer_list<std::pair<int, QString>> valores)
{
    QByteArray r(largo, ' ');
    for (const auto &[pos, valor] : valores) {
        const QByteArray b = CodePage::A1252(valor);
        r.replace(pos - 1, b.size(), b);
    }
    return r.left(largo);
}

// Countries: code, name, numeric code, EU mark; 42 bytes.
inline QByteArray Pais(const QString &swf, const QString &desc, const QString &dga, const QString &ue)
{
    return Campos(42, {{1, swf}, {3, desc}, {39, dga}, {42, ue}});
}

// Offices: key, province, town, address; 82 bytes.
inline QByteArray Oficina(const QString &clave, const QString &provincia = QStringLiteral("MADRID"),
                          const QString &plaza = QStringLiteral("MADRID"),
                          const QString &domicilio = QStringLiteral("C/ ALCALA 1"))
{
    return Campos(82, {{1, clave}, {5, provincia}, {16, plaza}, {43, domicilio}});
}

// A user record: entity, office and the two pieces of the account number (positions
// 98-99 and 100-106) make the account; 169 bytes unless told.
inline QByteArray Usuario(const QString &codigo, const QString &cif, const QString &empresa,
                          const QString &entidad = QStringLiteral("0049"), const QString &dos = QStringLiteral("12"),
                          const QString &nombre = QStringLiteral("Usuario"),
                          const QString &alias = QStringLiteral("ALIAS"), int largo = 169)
{
    return Campos(largo, {{1, codigo},
                          {8, QStringLiteral("NO SE LEE")},
                          {20, nombre},
                          {50, cif},
                          {60, empresa},
                          {90, entidad},
                          {94, QStringLiteral("0001")},
                          {98, dos},
                          {100, QStringLiteral("3456789")},
                          {107, QStringLiteral("XYZ")},
                          {110, QStringLiteral("CUENTA PRINCIPAL")},
                          {140, alias}});
}

// A favourite transfer (TRF): BIC at 133, account at 144; 312 bytes unless told.
inline QByteArray Transferencia(const QString &bic, const QString &cuenta,
                                const QString &nombre = QStringLiteral("JUAN PEREZ"),
                                const QString &tipo = QStringLiteral("TRF"), const QString &cargo = QStringLiteral("001"),
                                const QString &pago = QStringLiteral("001"), const QString &campo310 = QString(),
                                int largo = 312)
{
    return Campos(largo, {{1, tipo},
                          {61, cargo},
                          {80, pago},
                          {83, nombre},
                          {133, bic},
                          {144, cuenta},
                          {194, QStringLiteral("C/ SOL 3")},
                          {310, campo310}});
}

// A favourite cheque (CHE): office at 134, address, town, postal code, country; 312 bytes.
inline QByteArray Cheque(const QString &nombre, const QString &codPostal, const QString &oficina = QString(),
                         const QString &pais = QStringLiteral("ES"))
{
    return Campos(312, {{1, QStringLiteral("CHE")},
                        {61, QStringLiteral("001")},
                        {80, QStringLiteral("001")},
                        {83, nombre},
                        {133, QStringLiteral("1")},
                        {134, oficina},
                        {138, QStringLiteral("C/ PEÑA 2")},
                        {188, QStringLiteral("ALCALA")},
                        {238, codPostal},
                        {243, pais}});
}

} // namespace Referencia
