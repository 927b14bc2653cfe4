// Snapshot and manual-recording folders: names made safe from device
// addresses and cloud identifiers, the dated layout, and a cell's snapshot
// and recording into them.
#include "FeatureFixture.h"

#include "liveview/CaptureFolder.h"
#include "liveview/VideoRecordStatus.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_CaptureFolder : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test function, so one test's settings lambda does not leak into the next.
    void cleanup() { CaptureFolder::setSettingsSource({}); }
    void safeNames_data();
    void safeNames();
    void folders_data();
    void folders();
    void snapshotIntoDatedFolder();
    void manualRecordingStartStop();
    void folderThatCannotBeMade();
};

// Slash, backslash, colon, blank and tilde become '_', and a dot that follows a dot becomes '_'. A
// lone dot and the empty name both give "_". For example, "../../etc" gives ".__.__etc".
void tst_CaptureFolder::safeNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("safe");
    QTest::newRow("address") << QByteArray("192.168.1.20") << QByteArray("192.168.1.20");
    QTest::newRow("cloud id") << QByteArray("KV-0012_ab") << QByteArray("KV-0012_ab");
    QTest::newRow("slash") << QByteArray("a/b") << QByteArray("a_b");
    QTest::newRow("backslash") << QByteArray("a\\b") << QByteArray("a_b");
    QTest::newRow("colon") << QByteArray("C:x") << QByteArray("C_x");
    QTest::newRow("dot dot") << QByteArray("..") << QByteArray("._");
    QTest::newRow("climb") << QByteArray("../../etc") << QByteArray(".__.__etc");
    QTest::newRow("dots inside") << QByteArray("a..b") << QByteArray("a._b");
    QTest::newRow("dot") << QByteArray(".") << QByteArray("_");
    QTest::newRow("empty") << QByteArray("") << QByteArray("_");
    QTest::newRow("blank and tilde") << QByteArray("~ x") << QByteArray("__x");
}

void tst_CaptureFolder::safeNames()
{
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, safe);
    const QByteArray out = CaptureFolder::safeFolderName(name);
    QCOMPARE(out, safe);
    // Checks the output itself, whatever the row expects: no separator or ".." may remain, and a
    // second pass must leave the name unchanged.
    QVERIFY(!out.contains('/') && !out.contains('\\') && !out.contains(':') && !out.contains(".."));
    QCOMPARE(CaptureFolder::safeFolderName(out), out);
}

// The expected layout is base, safe id, date folder and, when the channel is nonzero, CH_ plus two
// digits. An empty base falls back to the program folder plus picture or Video. The base is kept
// as given: a trailing '/' is doubled, and a trailing backslash gets no '/'.
void tst_CaptureFolder::folders_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("what");
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("folder");
    const int snap = CaptureFolder::Snapshot;
    const int rec = CaptureFolder::Recording;
    QTest::newRow("recorder channel")
            << 1 << QByteArray("192.168.1.20") << 3 << snap << QByteArray("D:/pic")
            << QByteArray("D:/pic/192.168.1.20/20240305/CH_03/");
    QTest::newRow("empty snapshot folder")
            << 0 << QByteArray("10.0.0.7") << 0 << snap << QByteArray()
            << QByteArray("/prog/picture/10.0.0.7/20240305/");
    QTest::newRow("empty record folder") << 0 << QByteArray("10.0.0.7") << 0 << rec << QByteArray()
                                         << QByteArray("/prog/Video/10.0.0.7/20240305/");
    QTest::newRow("trailing slash doubled")
            << 0 << QByteArray("10.0.0.7") << 0 << snap << QByteArray("/pic/")
            << QByteArray("/pic//10.0.0.7/20240305/");
    QTest::newRow("trailing backslash")
            << 0 << QByteArray("10.0.0.7") << 0 << snap << QByteArray("D:\\pic\\")
            << QByteArray("D:\\pic\\10.0.0.7/20240305/");
    // For this kind, the "-CH-12" suffix is cut from the id and the channel folder comes from the
    // channel field; the unsafe row shows that the rest is still made safe.
    QTest::newRow("cloud channel")
            << 3 << QByteArray("CLOUD77-CH-12") << 12 << rec << QByteArray("/rec")
            << QByteArray("/rec/CLOUD77/20240305/CH_12/");
    QTest::newRow("unsafe id") << 2 << QByteArray("../../x") << 0 << rec << QByteArray("/rec")
                               << QByteArray("/rec/.__.__x/20240305/");
    QTest::newRow("unsafe channel id")
            << 3 << QByteArray("a/../b-CH-2") << 2 << rec << QByteArray("/rec")
            << QByteArray("/rec/a_.__b/20240305/CH_02/");
}

void tst_CaptureFolder::folders()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, address);
    QFETCH(int, channel);
    QFETCH(int, what);
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, folder);
    LiveDevice d;
    d.kind = kindFromCode(kind);
    qstrncpy(d.address, address.constData(), sizeof d.address);
    d.channel = channel;
    // The program folder and date are passed in, so the expected result does not depend on today
    // or on the real install path.
    QCOMPARE(CaptureFolder::folderFor(
                     &d, CaptureFolder::Kind(what), base, "/prog", QDate(2024, 3, 5)),
             folder);
}

void tst_CaptureFolder::snapshotIntoDatedFolder()
{
    QTemporaryDir dir;
    const QByteArray base = dir.filePath(QStringLiteral("shots")).toUtf8();
    CaptureFolder::setSettingsSource([base] {
        CaptureFolder::Settings s;
        s.snapshotFolder = base;
        return s;
    });
    PageFixture f;
    LiveDevice *cam = f.reg.addDevice("10.4.0.1");
    f.build();
    // An unbound cell refuses the snapshot before reaching the stream manager.
    QCOMPARE(f.cell(0)->snapshot(), -1); // free cell
    f.cell(0)->bindDevice(cam, 1);
    QCOMPARE(f.cell(0)->snapshot(), 0);
    const QByteArray expected
            = base + "/10.4.0.1/"
              + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1() + '/';
    QCOMPARE(f.streams.folders, QByteArrayList{expected});
    QVERIFY(f.streams.calls.contains(QStringLiteral("capture 10.4.0.1 1 0")));
    // The fake capturePicture creates nothing on disk, so this folder was made by the cell's
    // snapshot path.
    QVERIFY(QDir(QString::fromUtf8(expected)).exists());

    f.streams.captureResult = -3;
    // A capture error reaches the caller unchanged.
    QCOMPARE(f.cell(0)->snapshot(), -3);
}

void tst_CaptureFolder::manualRecordingStartStop()
{
    QTemporaryDir dir;
    const QByteArray base = dir.filePath(QStringLiteral("video")).toUtf8();
    CaptureFolder::setSettingsSource([base] {
        CaptureFolder::Settings s;
        s.recordFolder = base;
        return s;
    });
    PageFixture f;
    f.reg.addDevice(
            "10.4.0.9", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 4);
    LiveDevice *ch = f.reg.channel("10.4.0.9", 2);
    // The login handle set here is the one expected in the notifyRecordStart line.
    ch->loginHandle = 33;
    f.build();
    VideoForm *c = f.cell(0);
    c->bindDevice(ch, 0);

    QCOMPARE(c->toggleManualRecord(), 0);
    // PageFixture cleared the log, so the record start is the only library call.
    QCOMPARE(LibraryLog::calls(), QStringList{QStringLiteral("notifyRecordStart 33 1 1")});
    const QByteArray expected
            = base + "/10.4.0.9/"
              + QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toLatin1() + "/CH_02/";
    QCOMPARE(f.streams.folders, QByteArrayList{expected});
    QVERIFY(ch->streams[0].saving);
    QVERIFY(c->recordOpenAction()->isChecked());
    QVERIFY(c->recordStatus()->isRecording());

    QCOMPARE(c->toggleManualRecord(), 0);
    // The fake stopSaveStream cleared the flag, so this shows the second toggle went through
    // stopSaveStream.
    QVERIFY(!ch->streams[0].saving);
    QVERIFY(!c->recordOpenAction()->isChecked());
    QVERIFY(!c->recordStatus()->isRecording());

    // A refused start marks nothing.
    f.streams.saveResult = -4;
    QCOMPARE(c->toggleManualRecord(), -4);
    QVERIFY(!c->recordOpenAction()->isChecked());
}

// A folder path that is a plain file: a snapshot returns -1 before any capture call, and a toggle
// with a recording already marked returns -1 without stopping it.
void tst_CaptureFolder::folderThatCannotBeMade()
{
    QTemporaryDir dir;
    // The configured folder is a file: nothing can be made under it.
    const QString file = dir.filePath(QStringLiteral("plain"));
    // The temporary QFile creates an empty file and closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    const QByteArray base = file.toUtf8();
    CaptureFolder::setSettingsSource([base] {
        CaptureFolder::Settings s;
        s.recordFolder = base;
        s.snapshotFolder = base;
        return s;
    });
    PageFixture f;
    LiveDevice *cam = f.reg.addDevice("10.4.0.1");
    f.build();
    f.cell(0)->bindDevice(cam, 0);
    QCOMPARE(f.cell(0)->snapshot(), -1);
    QVERIFY(f.streams.folders.isEmpty());
    cam->streams[0].saving = true; // a recording that runs already
    QCOMPARE(f.cell(0)->toggleManualRecord(), -1);
    QVERIFY(cam->streams[0].saving);
    QVERIFY(!f.streams.calls.contains(QStringLiteral("stopSave 10.4.0.1 0")));
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(tst_CaptureFolder)
#include "tst_CaptureFolder.moc"
