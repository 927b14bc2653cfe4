// The firmware file check on generated files: header validity (magic, CRC,
// part sizes), the device match (identify text with its LITEOS form, the
// version's model prefix), and files that are read-only or missing.
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "devmgmt/FirmwareFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>
#include <cstring>

namespace {

// Describes one generated firmware file. The defaults give a file that should pass the check:
// flags 0x3 mark parts 1 and 2 as present, so the body is 100 + 50 = 150 bytes after the header.
struct Layout
{
    // Only the first 8 bytes are copied into the header. A longer value is cut, and a shorter one
    // leaves zero bytes after it.
    QByteArray magic = "FIRMWARE";
    QByteArray target = "IPC_A1 IPC_B2";
    // Bit 1 stands for part 1, bit 2 for part 2 and bit 4 for part 3. Only parts whose bit is set
    // count toward the file size.
    quint8 flags = 0x3;
    quint32 part1 = 100;
    quint32 part2 = 50;
    quint32 part3 = 0;
    qint64 fileSizeDelta = 0; // added to the header's fileSize
    qint64 lengthDelta = 0;   // added to the file's real length
    // Flips the lowest bit of the stored CRC, so the header fails its own checksum.
    bool badCrc = false;
    bool fullTarget = false; // 268 bytes, no terminator
};

// Builds the header field by field, then appends a body of 0x5a bytes. For the default Layout,
// size = kFirmwareHeaderSize + 150; both the header's fileSize and the body length follow from
// that size unless a delta is set.
QByteArray firmware(const Layout &layout)
{
    FirmwareHeader header;
    // Zeroes the whole struct so unused target bytes and any padding are fixed. The CRC computed
    // below covers them too.
    std::memset(&header, 0, sizeof header);
    std::memcpy(header.magic, layout.magic.constData(), size_t(qMin(8, layout.magic.size())));
    header.partFlags = layout.flags;
    header.part1Size = qToLittleEndian(layout.part1);
    header.part2Size = qToLittleEndian(layout.part2);
    header.part3Size = qToLittleEndian(layout.part3);
    quint32 size = quint32(kFirmwareHeaderSize);
    if (layout.flags & 1)
        size += layout.part1;
    if (layout.flags & 2)
        size += layout.part2;
    if (layout.flags & 4)
        size += layout.part3;
    // A negative delta wraps through the quint32 cast.
    header.fileSize = qToLittleEndian(quint32(qint64(size) + layout.fileSizeDelta));
    // With fullTarget every byte of the field is 'T' and no terminator is left, so a reader has to
    // stop at the field's end.
    if (layout.fullTarget)
        std::memset(header.targetText, 'T', sizeof header.targetText);
    else
        std::memcpy(header.targetText, layout.target.constData(), size_t(layout.target.size()));
    // The CRC must be computed last, after every other field is in place; any later change to the
    // header would invalidate it.
    header.crc = qToLittleEndian(firmwareHeaderCrc(&header) ^ (layout.badCrc ? 1u : 0u));
    QByteArray file(reinterpret_cast<const char *>(&header), sizeof header);
    // With lengthDelta 3, the file ends 3 bytes after the point its header's fileSize names.
    file.append(QByteArray(int(qint64(size) - kFirmwareHeaderSize + layout.lengthDelta), '\x5a'));
    return file;
}

// Starts from the defaults of initDevice and then overwrites only the identify text and the
// version. qstrncpy cuts each to its field and terminates it.
DeviceConfig camera(const char *identify, const char *version)
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    qstrncpy(d.firmwareId, identify, sizeof d.firmwareId);
    qstrncpy(d.version, version, sizeof d.version);
    return d;
}

} // namespace

// Every file is written into m_dir, and QTemporaryDir removes that directory when the test object
// is destroyed.
class tst_FirmwareFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Returns the path in the local 8-bit encoding, or an empty QByteArray when the open or the
    // write fails. An existing file, such as a read-only one, first gets owner write back so that
    // the truncating open can succeed.
    QByteArray write(const QByteArray &bytes, const QString &name = "fw.bin")
    {
        QFile file(m_dir.filePath(name));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(bytes) != bytes.size())
            return QByteArray();
        file.close();
        return QFile::encodeName(file.fileName());
    }

private slots:
    // caseNo picks the Layout change made in header(), result is the return value expected from
    // checkFirmwareHeader, and part1 is the part-1 size it is expected to report.
    void header_data()
    {
        QTest::addColumn<int>("caseNo");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("part1");
        QTest::newRow("valid") << 0 << 0 << 100;
        // For a bad magic or a bad CRC the part sizes are expected to come back as 0, not left at
        // their -5 sentinel.
        QTest::newRow("bad magic") << 1 << -1 << 0;
        QTest::newRow("only 8 characters compared") << 2 << 0 << 100;
        QTest::newRow("bad crc") << 3 << -1 << 0;
        // The part sizes are still reported here, although the file is rejected.
        QTest::newRow("parts do not add up") << 4 << -1 << 100;
        QTest::newRow("file longer than its header says: logged only") << 5 << 0 << 100;
        // With flags 0 the file is only the header, and part 1 is reported as 0 even though its
        // size field holds 100.
        QTest::newRow("no parts, 1556 bytes") << 6 << 0 << 0;
        QTest::newRow("absent part not counted") << 7 << 0 << 0;
    }
    void header()
    {
        QFETCH(int, caseNo);
        QFETCH(int, result);
        QFETCH(int, part1);
        Layout layout;
        switch (caseNo) {
        case 1:
            layout.magic = QByteArray("FIRMWAR\x01", 8);
            break;
        case 2:
            layout.magic = "FIRMWARE88";
            break;
        case 3:
            layout.badCrc = true;
            break;
        case 4:
            // Both deltas are 7, so the file length matches the header's fileSize, but that
            // fileSize exceeds the sum of the parts by 7.
            layout.fileSizeDelta = 7;
            layout.lengthDelta = 7;
            break;
        case 5:
            layout.lengthDelta = 3;
            break;
        case 6:
            layout.flags = 0;
            break;
        case 7:
            layout.flags = 0x2; // part 1's size field says 100 but its bit is off
            break;
        }
        const QByteArray file = firmware(layout);
        FirmwareHeader header;
        // The -5 sentinels show whether checkFirmwareHeader writes each output.
        int p1 = -5, p2 = -5, p3 = -5;
        QCOMPARE(checkFirmwareHeader(reinterpret_cast<const unsigned char *>(file.constData()),
                                     file.size(),
                                     &p1,
                                     &p2,
                                     &p3,
                                     &header),
                 result);
        QCOMPARE(p1, part1);
        // Part 3 is never present: its size is 0 and no row sets bit 4.
        QCOMPARE(p3, 0);
    }

    // result 1 is a match and 0 a mismatch. Per these rows, 2 comes from the version check: the
    // model before the first '-' is absent from the target. A version without '-' matches any
    // target, and LITEOS counts only when it is inserted after the first '_'.
    void match_data()
    {
        QTest::addColumn<QByteArray>("identify");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<int>("result");
        QTest::newRow("identify in target")
                << QByteArray("IPC_A1") << QByteArray() << QByteArray("x IPC_A1 y") << 1;
        QTest::newRow("LITEOS form")
                << QByteArray("A_B_C") << QByteArray() << QByteArray("A_LITEOS_B_C") << 1;
        QTest::newRow("LITEOS only before the first _")
                << QByteArray("A_B_C") << QByteArray() << QByteArray("A_B_LITEOS_C") << 0;
        QTest::newRow("wrong target")
                << QByteArray("IPC_A1") << QByteArray() << QByteArray("NVR_16") << 0;
        QTest::newRow("case matters")
                << QByteArray("IPC_A1") << QByteArray() << QByteArray("ipc_a1") << 0;
        QTest::newRow("version prefix")
                << QByteArray() << QByteArray("IPC_B2-2.1.0") << QByteArray("IPC_B2") << 1;
        QTest::newRow("version prefix missing")
                << QByteArray() << QByteArray("IPC_B2-2.1.0") << QByteArray("IPC_A1") << 2;
        QTest::newRow("version without dash fits any")
                << QByteArray() << QByteArray("V3") << QByteArray("NVR") << 1;
        QTest::newRow("empty target")
                << QByteArray() << QByteArray("IPC_B2-2") << QByteArray() << 2;
    }
    void match()
    {
        QFETCH(QByteArray, identify);
        QFETCH(QByteArray, version);
        QFETCH(QByteArray, target);
        QFETCH(int, result);
        Layout layout;
        layout.target = target;
        // Each row rewrites the same "fw.bin", with only the target text changed.
        const QByteArray path = write(firmware(layout));
        const LiveDevice device{camera(identify.constData(), version.constData())};
        QCOMPARE(IsUpgradeFile(&device, path.constData()), result);
    }

    void files()
    {
        // The empty version leaves the identify text "IPC_A1" as the only thing the target is
        // checked against.
        const LiveDevice device{camera("IPC_A1", "")};
        // Read-only files (and media) are fine.
        const QByteArray readOnly = write(firmware(Layout()), "ro.bin");
        // The file is made read-only after it is written. A matching result of 1 then shows that
        // the check opens it for reading only.
        QVERIFY(QFile::setPermissions(QFile::decodeName(readOnly), QFile::ReadOwner));
        QCOMPARE(IsUpgradeFile(&device, readOnly.constData()), 1);
        // A non-ASCII name in the local 8-bit encoding.
        const QByteArray named = write(firmware(Layout()), QString::fromUtf8("ürün.bin"));
        QCOMPARE(IsUpgradeFile(&device, named.constData()), 1);
        // A target without terminator is read within its field.
        Layout full;
        full.fullTarget = true;
        // 268 'T' bytes do not contain "IPC_A1", so the expected result is a mismatch (0) rather
        // than an error.
        const QByteArray unterminated = write(firmware(full), "full.bin");
        QCOMPARE(IsUpgradeFile(&device, unterminated.constData()), 0);
        // Shorter than a header: a zero-filled header fails its CRC.
        const QByteArray shortFile = write(QByteArray("FIRMWARE"), "short.bin");
        QCOMPARE(IsUpgradeFile(&device, shortFile.constData()), -1);
        // A missing file, an empty path and a null device all give -1.
        QCOMPARE(IsUpgradeFile(&device, m_dir.filePath("missing.bin").toUtf8().constData()), -1);
        QCOMPARE(IsUpgradeFile(&device, ""), -1);
        QCOMPARE(IsUpgradeFile(nullptr, readOnly.constData()), -1);
    }
};

QTEST_MAIN(tst_FirmwareFile)
#include "tst_FirmwareFile.moc"
