// Record folders and file names, and what the full-disk policy may remove.
#include "device/LiveDevice.h"
#include "recording/RecordFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <utime.h>

namespace {

// Builds a device config for the table rows; qstrncpy stops at the size of the address buffer and
// always ends the copy with a terminator.
DeviceConfig device(const char *address, DeviceKind kind, int channel)
{
    DeviceConfig d;
    qstrncpy(d.address, address, sizeof d.address);
    d.kind = kind;
    d.channel = channel;
    return d;
}

// Makes a day folder that holds an empty record.idx file and gives the folder the access and
// modification times `modifiedSecs`, so that the tests control which day counts as oldest.
void makeDay(const QString &folder, qint64 modifiedSecs)
{
    QVERIFY(QDir().mkpath(folder));
    // The temporary QFile creates the empty file and closes it at the end of the statement.
    QFile(folder + "/record.idx").open(QIODevice::WriteOnly);
    utimbuf times{time_t(modifiedSecs), time_t(modifiedSecs)};
    // This must come after the file is made, because adding an entry to the folder would move the
    // folder's modification time back to now.
    QCOMPARE(::utime(folder.toUtf8().constData(), &times), 0);
}

} // namespace

class tst_RecordFolders : public QObject
{
    Q_OBJECT

private slots:
    void dayFolder_data();
    void dayFolder();
    void makeFolderSaysWhy_data();
    void makeFolderSaysWhy();
    void fileNames_data();
    void fileNames();
    void nameBufferIsHonoured();
    void removalStaysInTheRecordTree();
    void oldestDayGoesFirst();
};

// In these rows the folder is the save path, then "record/", then the id, with "-CH-n" added for
// kinds 1 and 3, then yyyyMMdd and a slash. Per the rows, each "/" in the id becomes "_", ".."
// becomes "._" and an empty id becomes "_", so "../../etc" stays inside the record folder as
// ".__.__etc".
void tst_RecordFolders::dayFolder_data()
{
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("folder");
    QTest::newRow("camera") << "/d" << QByteArray("192.168.1.20") << 0 << 0
                            << "/d/record/192.168.1.20/20250301/";
    QTest::newRow("trailing slash")
            << "/d/" << QByteArray("192.168.1.20") << 0 << 0 << "/d/record/192.168.1.20/20250301/";
    // A trailing backslash is kept as the separator and not doubled; the parts after it are joined
    // with "/".
    QTest::newRow("trailing backslash") << "E:\\" << QByteArray("192.168.1.20") << 1 << 3
                                        << "E:\\record/192.168.1.20-CH-3/20250301/";
    QTest::newRow("recorder channel")
            << "/d" << QByteArray("10.0.0.5") << 1 << 12 << "/d/record/10.0.0.5-CH-12/20250301/";
    QTest::newRow("cloud camera") << "/d" << QByteArray("C1000001") << 2 << 0
                                  << "/d/record/C1000001/20250301/";
    QTest::newRow("cloud recorder channel")
            << "/d" << QByteArray("C2000001") << 3 << 2 << "/d/record/C2000001-CH-2/20250301/";
    QTest::newRow("id with separators")
            << "/d" << QByteArray("../../etc") << 2 << 0 << "/d/record/.__.__etc/20250301/";
    QTest::newRow("id of dots") << "/d" << QByteArray("..") << 0 << 0 << "/d/record/._/20250301/";
    QTest::newRow("absolute id") << "/d" << QByteArray("/") << 0 << 0 << "/d/record/_/20250301/";
    QTest::newRow("empty id") << "/d" << QByteArray("") << 0 << 0 << "/d/record/_/20250301/";
}

void tst_RecordFolders::dayFolder()
{
    QFETCH(QString, savePath);
    QFETCH(QByteArray, address);
    QFETCH(int, kind);
    QFETCH(int, channel);
    QFETCH(QString, folder);
    // The table keeps the kind as an int, and kindFromCode turns it into the DeviceKind the config
    // needs.
    const LiveDevice d{device(address.constData(), kindFromCode(kind), channel)};
    QCOMPARE(RecordFolders::dayFolder(savePath, d, QDate(2025, 3, 1)), folder);
}

// The expected name is the start time as HHmmss, then "av" with sound or "vv" without, then the
// stream number. For example, 08:30:15 with sound on stream 1 gives "083015-av-1".
void tst_RecordFolders::fileNames_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<int>("stream");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("video only, main") << QTime(14, 5) << false << 0 << QByteArray("140500-vv-0");
    QTest::newRow("with sound, sub") << QTime(8, 30, 15) << true << 1 << QByteArray("083015-av-1");
    QTest::newRow("midnight") << QTime(0, 0) << false << 1 << QByteArray("000000-vv-1");
}

void tst_RecordFolders::fileNames()
{
    QFETCH(QTime, time);
    QFETCH(bool, audio);
    QFETCH(int, stream);
    QFETCH(QByteArray, name);
    QCOMPARE(RecordFolders::recordFileName(time, audio, stream), name);
}

// The writer says how big its buffer is; nothing is written past it.
void tst_RecordFolders::nameBufferIsHonoured()
{
    char buffer[16];
    // Filling the buffer with '#' makes any byte written past the size given to copyName show up.
    std::memset(buffer, '#', sizeof buffer);
    // With size 5, four characters and the terminator fit, so the call returns 4 and byte 5 keeps
    // its '#'.
    QCOMPARE(RecordFolders::copyName("140500-vv-0", buffer, 5), 4);
    QCOMPARE(QByteArray(buffer), QByteArray("1405"));
    QCOMPARE(buffer[5], '#');
    QCOMPARE(RecordFolders::copyName("140500-vv-0", buffer, 16), 11);
    QCOMPARE(QByteArray(buffer), QByteArray("140500-vv-0"));
    // A size of zero or a null buffer is refused with -1, and nothing is written.
    QCOMPARE(RecordFolders::copyName("x", buffer, 0), -1);
    QCOMPARE(RecordFolders::copyName("x", nullptr, 8), -1);
}

void tst_RecordFolders::removalStaysInTheRecordTree()
{
    QTemporaryDir dir;
    const QString save = dir.path() + "/disk";
    const QString outside = dir.path() + "/precious";
    QVERIFY(QDir().mkpath(save + "/record/10.0.0.5/20250301"));
    QVERIFY(QDir().mkpath(outside + "/keep"));
    // A link named like a day folder points out of the tree, as does the device-level link
    // "linked" on the next line.
    QVERIFY(QFile::link(outside, save + "/record/10.0.0.5/20250228"));
    QVERIFY(QFile::link(outside, save + "/record/linked"));

    QVERIFY(RecordFolders::isInsideRecordTree(save, save + "/record/10.0.0.5/20250301"));
    QVERIFY(RecordFolders::isInsideRecordTree(save + "/", save + "/record/10.0.0.5"));
    // Only paths strictly below save/record count, so the record folder itself is refused, with or
    // without a trailing slash.
    QVERIFY(!RecordFolders::isInsideRecordTree(save, save + "/record"));
    QVERIFY(!RecordFolders::isInsideRecordTree(save, save + "/record/"));
    // The ".." parts lead back out of the tree, so the check must judge the resolved path and not
    // the text.
    QVERIFY(!RecordFolders::isInsideRecordTree(save, save + "/record/10.0.0.5/../.."));
    QVERIFY(!RecordFolders::isInsideRecordTree(save, save + "/record/10.0.0.5/20250228"));
    QVERIFY(!RecordFolders::isInsideRecordTree(save, save + "/record/linked/keep"));
    QVERIFY(!RecordFolders::isInsideRecordTree(save, outside));
    // A path that does not exist is refused, and so is a save root that does not exist.
    QVERIFY(!RecordFolders::isInsideRecordTree(save, save + "/record/missing"));
    QVERIFY(!RecordFolders::isInsideRecordTree(dir.path() + "/nothing",
                                               save + "/record/10.0.0.5/20250301"));

    // A device folder that is a link out of the tree loses nothing.
    QVERIFY(QDir().mkpath(outside + "/20240101"));
    QString removed;
    // When the device folder is a link out of the tree, the call answers -1 and the folders behind
    // the link are all still there.
    QCOMPARE(RecordFolders::removeOldestDayFolder(save, save + "/record/linked/", &removed), -1);
    QVERIFY(QDir(outside + "/20240101").exists());
    QVERIFY(QDir(outside + "/keep").exists());
}

// Age comes from the folders' modification times, and ties are broken by name. 20250301 and
// 20250302 are both 300 s old, so 20250301 goes first, then 20250302, then 20250303.
void tst_RecordFolders::oldestDayGoesFirst()
{
    QTemporaryDir dir;
    const QString device = dir.path() + "/record/10.0.0.5/";
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    makeDay(device + "20250303", now - 100);
    makeDay(device + "20250301", now - 300);
    makeDay(device + "20250302", now - 300); // same age: by name
    QCOMPARE(QFileInfo(RecordFolders::oldestDayFolder(device)).fileName(), QString("20250301"));
    QString removed;
    QCOMPARE(RecordFolders::removeOldestDayFolder(dir.path(), device, &removed), 0);
    QCOMPARE(QFileInfo(removed).fileName(), QString("20250301"));
    QVERIFY(!QDir(device + "20250301").exists());
    QCOMPARE(RecordFolders::removeOldestDayFolder(dir.path(), device, &removed), 0);
    QCOMPARE(RecordFolders::removeOldestDayFolder(dir.path(), device, &removed), 0);
    // After the three day folders are gone the call answers 1, and it answers the same for a
    // device folder that does not exist.
    QCOMPARE(RecordFolders::removeOldestDayFolder(dir.path(), device, &removed), 1);
    QCOMPARE(RecordFolders::removeOldestDayFolder(
                     dir.path(), dir.path() + "/record/absent/", &removed),
             1);
}

// A day folder is made with its parents; when it cannot be, the answer is
// the system's reason, not just that it failed.
void tst_RecordFolders::makeFolderSaysWhy_data()
{
    QTest::addColumn<QString>("file");   // made first (relative), empty: none
    QTest::addColumn<QString>("folder"); // to make (relative)
    QTest::addColumn<int>("error");      // errno expected, 0: made
    QTest::newRow("new, with parents") << ""
                                       << "record/127.0.0.5/20250303/" << 0;
    QTest::newRow("already there") << ""
                                   << "." << 0;
    // Here a plain file sits where a parent folder has to go, so the expected reason is ENOTDIR.
    // In the next row the day folder's own name is taken by a file, which gives EEXIST.
    QTest::newRow("a file where the device folder goes") << "record/127.0.0.5"
                                                         << "record/127.0.0.5/20250303/" << ENOTDIR;
    QTest::newRow("a file where the day folder goes") << "record/127.0.0.5/20250303"
                                                      << "record/127.0.0.5/20250303/" << EEXIST;
}

void tst_RecordFolders::makeFolderSaysWhy()
{
    QFETCH(QString, file);
    QFETCH(QString, folder);
    QFETCH(int, error);
    QTemporaryDir base;
    QVERIFY(base.isValid());
    if (!file.isEmpty()) {
        // The blocker's parent is made first, so that opening the blocker can create it at the
        // relative path.
        QVERIFY(QDir(base.path()).mkpath(QFileInfo(file).path()));
        QFile blocker(base.filePath(file));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    const QString reason = RecordFolders::makeFolder(base.filePath(folder));
    // makeFolder answers an empty string on success; otherwise it gives strerror's text for the
    // errno, read in the local 8-bit encoding.
    QCOMPARE(reason, error ? QString::fromLocal8Bit(std::strerror(error)) : QString());
    QCOMPARE(QFileInfo(base.filePath(folder)).isDir(), error == 0);
}

// The tests need only the event loop and file system, so a QCoreApplication without a GUI is
// enough.
QTEST_GUILESS_MAIN(tst_RecordFolders)
#include "tst_RecordFolders.moc"
