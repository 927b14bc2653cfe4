// Firmware files for the batch tests: a valid header naming the target,
// one part of partBytes, extraBytes more than the header says (the device
// refuses such a file; the client's check only logs it) and the version
// the device reports after the upgrade.
#pragma once

#include "devmgmt/FirmwareFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstring>

inline QByteArray makeFirmware(const QByteArray &target,
                               int partBytes = 64,
                               int extraBytes = 0,
                               const QByteArray &newVersion = QByteArray())
{
    FirmwareHeader header;
    std::memset(&header, 0, sizeof header);
    std::memcpy(header.magic, "FIRMWARE", 8);
    header.partFlags = 1;
    header.part1Size = qToLittleEndian(quint32(partBytes));
    header.fileSize = qToLittleEndian(quint32(kFirmwareHeaderSize + partBytes));
    std::memcpy(header.targetText, target.constData(), size_t(qMin(target.size(), 267)));
    std::memcpy(header.reserved2, newVersion.constData(), size_t(qMin(newVersion.size(), 63)));
    header.crc = qToLittleEndian(firmwareHeaderCrc(&header));
    return QByteArray(reinterpret_cast<const char *>(&header), sizeof header)
           + QByteArray(partBytes + extraBytes, 'x');
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}
