/*
 * Tests whether a firmware file suits a live device. IsUpgradeFile reads at most 8192 bytes of the
 * file and passes them, with the file's length, to checkFirmwareHeader, which tests the CRC, the
 * magic and the sum of the part sizes. It then compares the header's target text with the device's
 * firmwareId or, when that is empty, with the model part of its version.
 */
#include "devmgmt/FirmwareFile.h"

#include "common/LogWriter.h"
#include "device/LiveDevice.h"

#include <QByteArray>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr int kReadBytes = 8192;

QByteArray boundedText(const char *text, size_t size)
{
    return QByteArray(text, int(strnlen(text, size)));
}

} // namespace

uint32_t firmwareHeaderCrc(const FirmwareHeader *header)
{
    FirmwareHeader copy;
    // The CRC is taken over a copy so that the caller's header keeps its crc field.
    std::memcpy(&copy, header, sizeof copy);
    copy.crc = 0;
    // crc32(0, Z_NULL, 0) gives zlib's starting value, and the whole 1556-byte copy is then run
    // through it.
    return uint32_t(
            crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(&copy), sizeof copy));
}

int checkFirmwareHeader(const unsigned char *data,
                        int totalSize,
                        int *part1Size,
                        int *part2Size,
                        int *part3Size,
                        FirmwareHeader *header)
{
    int sizes[3] = {0, 0, 0};
    int *out[3] = {part1Size, part2Size, part3Size};
    for (int *size : out) {
        if (size)
            *size = 0;
    }
    if (!data || !header)
        return -1;
    std::memcpy(header, data, sizeof *header);
    if (firmwareHeaderCrc(header) != qFromLittleEndian(header->crc)) {
        writeLog(0, "crc error\n");
        return -1;
    }
    const uint32_t fileSize = qFromLittleEndian(header->fileSize);
    // A mismatch with the real file length is only logged; the decisive test compares the part
    // sizes against the header's own fileSize.
    if (fileSize != uint32_t(totalSize))
        writeLog(0,
                 "size error(header->file_size = %d, total_size = %d\n",
                 int(fileSize),
                 totalSize);
    if (std::strncmp(header->magic, "FIRMWARE", 8) != 0) {
        writeLog(0, "magic number error\n");
        return -1;
    }
    const uint32_t partSizes[3] = {qFromLittleEndian(header->part1Size),
                                   qFromLittleEndian(header->part2Size),
                                   qFromLittleEndian(header->part3Size)};
    // The sum starts at the header size. For example, with parts 1 and 3 flagged at 1000 and 500
    // bytes, fileSize must be 3056.
    uint32_t sum = uint32_t(kFirmwareHeaderSize);
    for (int part = 0; part < 3; ++part) {
        if (!(header->partFlags & (1u << part)))
            continue;
        sizes[part] = int(partSizes[part]);
        sum += partSizes[part];
    }
    // The sizes are reported even when the sum test below fails.
    for (int part = 0; part < 3; ++part) {
        if (out[part])
            *out[part] = sizes[part];
    }
    if (sum != fileSize) {
        writeLog(0, "size error\n");
        return -1;
    }
    return 0;
}

int IsUpgradeFile(const LiveDevice *device, const char *path)
{
    if (!device || !path || !path[0])
        return -1;
    // Read-only: a read-only file or medium is fine.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        writeLog(0, "IsUpgradeFile fopen open file failed error code=%d", errno);
        return -1;
    }
    const off_t length = ::lseek(fd, 0, SEEK_END);
    ::lseek(fd, 0, SEEK_SET);
    // Zero-initialising the buffer means checkFirmwareHeader always gets 1556 readable bytes, even
    // from a shorter file.
    unsigned char buffer[kReadBytes] = {};
    ssize_t got = 0;
    // Short reads are continued and EINTR is retried; end of file or an error stops the loop with
    // whatever has been read.
    while (got < kReadBytes) {
        const ssize_t n = ::read(fd, buffer + got, size_t(kReadBytes - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    ::close(fd);
    FirmwareHeader header;
    int part1 = 0, part2 = 0, part3 = 0;
    // A length that does not fit an int becomes -1; totalSize feeds only the logged comparison.
    const int total = length < 0 || length > 0x7FFFFFFF ? -1 : int(length);
    if (checkFirmwareHeader(buffer, total, &part1, &part2, &part3, &header) != 0)
        return -1;

    const QByteArray target = boundedText(header.targetText, sizeof header.targetText);
    const QByteArray identify = boundedText(device->firmwareId, sizeof device->firmwareId);
    if (!identify.isEmpty()) {
        // For example, "ABC_X1" also matches as "ABC_LITEOS_X1". An underscore at position 0 adds
        // no alternative.
        QByteArray alternative = identify;
        const int underscore = identify.indexOf('_');
        if (underscore > 0)
            alternative.insert(underscore, "_LITEOS");
        return target.contains(identify) || target.contains(alternative) ? 1 : 0;
    }
    // With no target text, the fit cannot be told.
    if (target.isEmpty())
        return 2;
    const QByteArray version = boundedText(device->version, sizeof device->version);
    const int dash = version.indexOf('-');
    // The model part before the first "-", at most 31 characters.
    const QByteArray prefix = dash < 0 ? QByteArray() : version.left(qMin(dash, 31));
    return target.contains(prefix) ? 1 : 2;
}
