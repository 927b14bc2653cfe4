// What the grid plays, saved into the device rows and restored: the
// encodings, the save under both log-in types, the restore, and the
// database columns.
#include "FeatureFixture.h"

#include "device/LoginScope.h"
#include "liveview/PlayStatusKeeper.h"
#include "liveview/PlayStatusStore.h"
#include "liveview/PlayStatusText.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"

#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

// LoginType is used as a QTest data column, which needs it registered as a metatype.
Q_DECLARE_METATYPE(LoginType)

namespace {

// One stored device row: the status, the play-status text, and how many times it was written.
struct Row
{
    int status = 0;
    QByteArray playStatus;
    int writes = 0;
};

// Keeps rows in a map keyed by device address and ignores the user argument. It counts writes and
// screen-number stores, and can be made to fail loading the screen number.
class FakePlayStatusStore : public PlayStatusStore
{
public:
    QMap<QByteArray, Row> rows; // by address
    int screenNum = 0;
    int screenNumStores = 0;
    // When false, loadScreenNum returns -1 and leaves the caller's value untouched.
    bool settingsLoad = true;

    int writeDevice(const char *,
                    const LiveDevice &device,
                    int status,
                    const QByteArray &playStatus) override
    {
        // operator[] creates the row on its first write; a later write overwrites status and text
        // and bumps the count.
        Row &row = rows[QByteArray(device.address)];
        row.status = status;
        row.playStatus = playStatus;
        ++row.writes;
        return 0;
    }
    QByteArray readPlayStatus(const char *, const LiveDevice &device) override
    {
        // An unknown address yields a default row, so the text is empty.
        return rows.value(QByteArray(device.address)).playStatus;
    }
    int loadScreenNum(int *value) override
    {
        if (!settingsLoad)
            return -1;
        *value = screenNum;
        return 0;
    }
    int storeScreenNum(int value) override
    {
        screenNum = value;
        ++screenNumStores;
        return 0;
    }
};

// Copies the stored rows into the registry records, as a log-in does.
void loadRows(const FakePlayStatusStore &store, DeviceManager &registry)
{
    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    for (LiveDevice *d : devices) {
        // Skips devices without a row, and recorder channel records (non-zero channel), because
        // only the recorder's own record holds the saved text.
        if (!store.rows.contains(QByteArray(d->address)) || (isRecorderKind(d->kind) && d->channel))
            continue;
        const Row row = store.rows.value(QByteArray(d->address));
        d->status = row.status;
        // The text is cut to one byte less than the field, so the copy always ends with a
        // terminator.
        std::memset(d->playStatus, 0, sizeof d->playStatus);
        qstrncpy(d->playStatus,
                 row.playStatus.left(sizeof d->playStatus - 1).constData(),
                 sizeof d->playStatus);
    }
}

int boundStream(VideoForm *cell, LiveDevice **device)
{
    int stream = -1;
    cell->getDevice(device);
    cell->getStream(&stream);
    // The device pointer is filled either way, but the stream counts only for a bound cell;
    // otherwise the result is -1.
    return cell->isBound() ? stream : -1;
}

} // namespace

class tst_PlayStatus : public QObject
{
    Q_OBJECT
private slots:
    void singleDeviceStatus_data();
    void singleDeviceStatus();
    void recorderText_data();
    void recorderText();
    void sixtyFourChannelsFit();
    void cameraSavedAndRestored();
    void recorderChannelsSaved();
    void everyKindComesBackAfterRestart_data();
    void everyKindComesBackAfterRestart();
    void zoomedCellSavesLayout();
    void cloudCameraOnlyRestoredUnderPlatform();
    void restoreFirstLayoutWinsForceBindsHidden();
    void restoreIgnoresStoredValuesOutOfRange();
    void fullScreenStoredOnChangeOnly();
    void clearingStopsWhileSuspended();
    void databaseColumns();
    void platformSaveAndRestoreInDatabase();
};

void tst_PlayStatus::singleDeviceStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("stream");
    // The high part is the stream code and the low 16 bits the cell. 0x30002 is code 3, the sub
    // stream (1), in cell 2; 0x2003F is code 2, the main stream (0), in cell 63. Cell 64, code 4,
    // zero and negatives are rejected.
    QTest::newRow("sub, cell 2") << 0x30002 << true << 2 << 1;
    QTest::newRow("main, cell 63") << 0x2003F << true << 63 << 0;
    QTest::newRow("cell 64") << 0x20040 << false << 0 << 0;
    QTest::newRow("code 4") << 0x40001 << false << 0 << 0;
    QTest::newRow("nothing") << 0 << false << 0 << 0;
    QTest::newRow("negative") << -1 << false << 0 << 0;
}

void tst_PlayStatus::singleDeviceStatus()
{
    QFETCH(int, status);
    QFETCH(bool, valid);
    QFETCH(int, cell);
    QFETCH(int, stream);
    int c = -1, s = -1;
    QCOMPARE(PlayStatusText::decodeSingleDeviceStatus(status, &c, &s), valid);
    if (valid) {
        QCOMPARE(c, cell);
        QCOMPARE(s, stream);
        // Encoding the decoded pair must give the original status back.
        QCOMPARE(PlayStatusText::singleDeviceStatus(c, s), status);
    }
}

void tst_PlayStatus::recorderText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("bound"); // "channel,cell,stream"
    // The text is a two-digit count and a colon, then "channel,cell,stream-" entries. The walk
    // stops at the count or at the last entry, whichever comes first, so a count above the entries
    // is fine and a count of zero walks nothing.
    QTest::newRow("two") << QByteArray("02:3,0,1-5,4,0-") << 0 << QStringList{"3,0,1", "5,4,0"};
    QTest::newRow("count above entries") << QByteArray("02:3,0,1-") << 0 << QStringList{"3,0,1"};
    QTest::newRow("no colon") << QByteArray("2,0,1-") << -2 << QStringList{};
    QTest::newRow("count zero") << QByteArray("00:3,0,1-") << 0 << QStringList{};
    // A malformed entry ends the walk with -2, but entries before it have already been reported.
    QTest::newRow("missing comma") << QByteArray("02:3,0,1-5-") << -2 << QStringList{"3,0,1"};
    // Entries with a cell of 64 or more, or a stream other than 0 or 1, are skipped without
    // failing the walk.
    QTest::newRow("cell out of range")
            << QByteArray("03:3,64,1-4,99,0-5,2,1-") << 0 << QStringList{"5,2,1"};
    QTest::newRow("stream out of range")
            << QByteArray("02:3,1,2-4,2,0-") << 0 << QStringList{"4,2,0"};
}

void tst_PlayStatus::recorderText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QStringList, bound);
    QStringList seen;
    QCOMPARE(PlayStatusText::walkRecorderText(
                     text,
                     [&](int ch, int cell, int stream) {
                         seen << QStringLiteral("%1,%2,%3").arg(ch).arg(cell).arg(stream);
                     }),
             result);
    QCOMPARE(seen, bound);
}

void tst_PlayStatus::sixtyFourChannelsFit()
{
    QByteArray text;
    // Each append keeps the count prefix matching the entries: two entries give "02:" in front.
    PlayStatusText::appendRecorderEntry(&text, 3, 0, 1);
    PlayStatusText::appendRecorderEntry(&text, 5, 4, 0);
    QCOMPARE(text, QByteArray("02:3,0,1-5,4,0-"));

    text.clear();
    // Sixty-four entries need more than 319 bytes, so the text would not fit a 320-byte field.
    for (int n = 1; n <= 64; ++n)
        PlayStatusText::appendRecorderEntry(&text, n, n - 1, 1);
    QVERIFY(text.startsWith("64:1,0,1-"));
    QVERIFY(text.endsWith("64,63,1-"));
    QVERIFY(text.size() > 319);
    int walked = 0;
    QCOMPARE(PlayStatusText::walkRecorderText(text, [&](int, int, int) { ++walked; }), 0);
    QCOMPARE(walked, 64);

    // Cut for a 320-byte field: whole entries, a count that matches them.
    const QByteArray fitted = PlayStatusText::fitRecorderText(text, 320);
    QVERIFY(fitted.size() < 320);
    QVERIFY(fitted.endsWith('-'));
    int kept = 0;
    QCOMPARE(PlayStatusText::walkRecorderText(fitted, [&](int, int, int) { ++kept; }), 0);
    // After cutting, the count prefix equals the number of whole entries the walk finds.
    QCOMPARE(fitted.left(3), QByteArray::number(kept) + ':');
    QVERIFY(text.startsWith(fitted.mid(3, 20)) || text.contains(fitted.mid(3)));
}

void tst_PlayStatus::cameraSavedAndRestored()
{
    FakePlayStatusStore store;
    {
        PageFixture f;
        LiveDevice *ipc = f.reg.addDevice("10.3.0.1");
        f.build();
        f.grid()->setScreenNum(9);
        f.cell(2)->bindDevice(ipc, 1);
        PlayStatusKeeper keeper(&f.reg.registry, &store);
        keeper.save(PlayStatusKeeper::snapshot(f.grid()), LoginType::Local);
        // 196610 is 0x30002: sub stream in cell 2. The text "9" is the screen count, and the
        // record in memory gets the same text.
        QCOMPARE(store.rows.value("10.3.0.1").status, 196610);
        QCOMPARE(store.rows.value("10.3.0.1").playStatus, QByteArray("9"));
        QCOMPARE(QByteArray(ipc->playStatus), QByteArray("9"));
    }
    PageFixture f;
    f.reg.addDevice("10.3.0.1");
    // A fresh fixture plays the restart. The rows are copied into the records first, as a log-in
    // would do.
    loadRows(store, f.reg.registry);
    f.build();
    // The grid starts at four cells, so restore must switch it back to the saved nine.
    f.grid()->setScreenNum(4);
    PlayStatusKeeper(&f.reg.registry, &store).restore(f.grid(), 0);
    QCOMPARE(f.grid()->cellCount(), 9);
    LiveDevice *shown = nullptr;
    QCOMPARE(boundStream(f.cell(2), &shown), 1);
    QCOMPARE(QByteArray(shown->address), QByteArray("10.3.0.1"));
}

void tst_PlayStatus::recorderChannelsSaved()
{
    FakePlayStatusStore store;
    {
        PageFixture f;
        f.reg.addDevice(
                "10.3.0.20", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 8);
        f.build();
        f.grid()->setScreenNum(16);
        f.cell(0)->bindDevice(f.reg.channel("10.3.0.20", 3), 1);
        f.cell(4)->bindDevice(f.reg.channel("10.3.0.20", 5), 1);
        PlayStatusKeeper(&f.reg.registry, &store)
                .save(PlayStatusKeeper::snapshot(f.grid()), LoginType::Local);
        // A recorder's status holds the screen count (16), not a cell. Its text lists channel 3 in
        // cell 0 and channel 5 in cell 4, both on the sub stream.
        QCOMPARE(store.rows.value("10.3.0.20").status, 16);
        QCOMPARE(store.rows.value("10.3.0.20").playStatus, QByteArray("02:3,0,1-5,4,1-"));
        QCOMPARE(store.rows.size(), 1); // the channel records get nothing
    }
    PageFixture f;
    LiveDevice *recorder = f.reg.addDevice(
            "10.3.0.20", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 8);
    loadRows(store, f.reg.registry);
    f.build();
    f.grid()->setScreenNum(16);
    QCOMPARE(f.grid()->restoreRecorderChannels(recorder, 0), 0);
    LiveDevice *shown = nullptr;
    QCOMPARE(boundStream(f.cell(4), &shown), 1);
    QCOMPARE(shown, f.reg.channel("10.3.0.20", 5));
    std::strcpy(recorder->playStatus, "2,0,1-");
    // Text without the count and colon makes the restore fail with -2, the same result
    // walkRecorderText gives.
    QCOMPARE(f.grid()->restoreRecorderChannels(recorder, 0), -2);
}

void tst_PlayStatus::everyKindComesBackAfterRestart_data()
{
    QTest::addColumn<LoginType>("loginType");
    QTest::newRow("local log-in") << LoginType::Local;
    QTest::newRow("platform log-in") << LoginType::Platform;
}

// One cell of every kind the grid plays under the log-in type, saved, then
// restored into a fresh grid (a restart).
void tst_PlayStatus::everyKindComesBackAfterRestart()
{
    QFETCH(LoginType, loginType);
    struct Cell
    {
        const char *address;
        DeviceKind kind;
        int channel; // recorders
        int index;
        int stream;
    };
    // Platform log-in uses ID kinds and local log-in uses address kinds. Only recorders have a
    // non-zero channel, and addAll gives them four channels.
    const QVector<Cell> cells
            = loginType == LoginType::Platform
                      ? QVector<Cell>{{"CLOUD0001", DeviceKind::SingleById, 0, 0, 0},
                                      {"CLOUD0002", DeviceKind::RecorderById, 2, 1, 1},
                                      {"CLOUD0005", DeviceKind::VideoServer, 0, 2, 1},
                                      {"CLOUD0006", DeviceKind::Decoder, 0, 3, 0}}
                      : QVector<Cell>{
                              {"10.3.0.1", DeviceKind::SingleByAddress, 0, 0, 0},
                              {"10.3.0.20", DeviceKind::RecorderByAddress, 3, 1, 1},
                              {"10.3.0.5", DeviceKind::VideoServer, 0, 2, 1}, // video server
                              {"10.3.0.6", DeviceKind::Decoder, 0, 3, 0}};    // decoder
    const auto addAll = [&cells](PageFixture &f) {
        for (const Cell &c : cells)
            f.reg.addDevice(
                    c.address, c.kind, "Default", "", DeviceState::Online, c.channel ? 4 : 0);
    };
    // Recorder cells bind the channel record; every other kind binds the device record itself.
    const auto record = [](PageFixture &f, const Cell &c) {
        return c.channel ? f.reg.channel(c.address, c.channel)
                         : f.reg.registry.findDevice(c.address);
    };
    FakePlayStatusStore store;
    {
        PageFixture f(loginType);
        addAll(f);
        f.build();
        f.grid()->setScreenNum(4);
        for (const Cell &c : cells) {
            QVERIFY(record(f, c));
            f.cell(c.index)->bindDevice(record(f, c), c.stream);
        }
        PlayStatusKeeper(&f.reg.registry, &store)
                .save(PlayStatusKeeper::snapshot(f.grid()), loginType);
    }
    PageFixture f(loginType);
    addAll(f);
    loadRows(store, f.reg.registry);
    f.build();
    PlayStatusKeeper(&f.reg.registry, &store).restore(f.grid(), 0);
    // The saved four-cell layout comes back even though the fresh grid's layout was never set.
    QCOMPARE(f.grid()->cellCount(), 4);
    for (const Cell &c : cells) {
        LiveDevice *shown = nullptr;
        QCOMPARE(boundStream(f.cell(c.index), &shown), c.stream);
        QCOMPARE(shown, record(f, c));
    }
}

void tst_PlayStatus::zoomedCellSavesLayout()
{
    FakePlayStatusStore store;
    PageFixture f;
    LiveDevice *ipc = f.reg.addDevice("10.3.0.1");
    f.build();
    f.grid()->setScreenNum(16);
    f.cell(0)->bindDevice(ipc, 0);
    // The grid is zoomed to one cell with 16 remembered, and the save writes "16", not "1".
    f.grid()->setSavedCellCount(16);
    f.grid()->setScreenNum(1);
    PlayStatusKeeper(&f.reg.registry, &store)
            .save(PlayStatusKeeper::snapshot(f.grid()), LoginType::Local);
    QCOMPARE(store.rows.value("10.3.0.1").playStatus, QByteArray("16"));
    loadRows(store, f.reg.registry);
    // Play is stopped first, so the binding checked after restore comes from the restore.
    f.cell(0)->stopPlay();
    PlayStatusKeeper(&f.reg.registry, &store).restore(f.grid(), 0);
    QCOMPARE(f.grid()->cellCount(), 16);
    QVERIFY(f.cell(0)->isBound());
}

void tst_PlayStatus::cloudCameraOnlyRestoredUnderPlatform()
{
    for (LoginType loginType : {LoginType::Local, LoginType::Platform}) {
        FakePlayStatusStore store;
        PageFixture f(loginType);
        LiveDevice *cam = f.reg.addDevice("CLOUD0003", DeviceKind::SingleById);
        f.build();
        f.grid()->setScreenNum(4);
        f.cell(1)->bindDevice(cam, 0);
        PlayStatusKeeper(&f.reg.registry, &store)
                .save(PlayStatusKeeper::snapshot(f.grid()), loginType);
        QCOMPARE(store.rows.value("CLOUD0003").playStatus, QByteArray("4"));
        // Under local log-in the ID camera's status is saved as 0 even though its text is "4".
        // Under platform log-in it is 0x20001: main stream in cell 1.
        QCOMPARE(store.rows.value("CLOUD0003").status,
                 loginType == LoginType::Platform ? 0x20001 : 0);
        // Under platform log-in the record in memory agrees with the row.
        QCOMPARE(cam->status, loginType == LoginType::Platform ? 0x20001 : 0);
    }
}

void tst_PlayStatus::restoreFirstLayoutWinsForceBindsHidden()
{
    for (int force : {0, 1}) {
        FakePlayStatusStore store;
        PageFixture f;
        // Key order: the camera "10.3.0.1" comes before the recorder "10.3.0.9".
        LiveDevice *ipc = f.reg.addDevice("10.3.0.1");
        LiveDevice *recorder = f.reg.addDevice(
                "10.3.0.9", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 8);
        // The camera asks for four cells with main stream in cell 0. The recorder asks for 16
        // cells with channels in cells 1 and 6.
        ipc->status = PlayStatusText::singleDeviceStatus(0, 0);
        std::strcpy(ipc->playStatus, "4");
        recorder->status = 16;
        std::strcpy(recorder->playStatus, "02:2,1,1-3,6,1-");
        f.build();
        f.grid()->restorePlayStatus(force);
        // The camera's layout, met first, wins: four cells. So cell 6 stays hidden and is bound
        // only when force is 1.
        QCOMPARE(f.grid()->cellCount(), 4);
        QVERIFY(f.cell(0)->isBound());
        QVERIFY(f.cell(1)->isBound());
        QCOMPARE(f.cell(6)->isBound(), force == 1);
        QVERIFY(f.cell(6)->isHidden());
    }
}

void tst_PlayStatus::restoreIgnoresStoredValuesOutOfRange()
{
    FakePlayStatusStore store;
    PageFixture f;
    LiveDevice *a = f.reg.addDevice("10.3.0.1");
    LiveDevice *b = f.reg.addDevice("10.3.0.2");
    LiveDevice *c = f.reg.addDevice("10.3.0.3");
    // a names cell 64 and b code 5, both out of range. For c, 70000 is 0x11170, so 0x30000 + 70000
    // = 0x41170, whose high part is code 4 and is rejected.
    a->status = 0x20000 + 64;
    std::strcpy(a->playStatus, "64");
    b->status = 0x50001;
    std::strcpy(b->playStatus, "64");
    c->status = 0x30000 + 70000; // the cell index overflows into the stream code
    f.build();
    PlayStatusKeeper(&f.reg.registry, &store).restore(f.grid(), 1);
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        QVERIFY2(!f.cell(i)->isBound(), qPrintable(QString::number(i)));
}

void tst_PlayStatus::fullScreenStoredOnChangeOnly()
{
    FakePlayStatusStore store;
    PageFixture f;
    f.build();
    PlayStatusKeeper keeper(&f.reg.registry, &store);
    PlayStatusSnapshot snap = PlayStatusKeeper::snapshot(f.grid());
    QVERIFY(snap.hasPage);
    // Full screen stores a screen number of 1. Saving the same snapshot again stores nothing more,
    // so the store count stays 1.
    snap.fullScreen = true;
    keeper.save(snap, LoginType::Local);
    QCOMPARE(store.screenNum, 1);
    keeper.save(snap, LoginType::Local);
    QCOMPARE(store.screenNumStores, 1);
    snap.fullScreen = false;
    // With loading failing, the later save leaves the stored value at 1.
    store.settingsLoad = false;
    keeper.save(snap, LoginType::Local);
    QCOMPARE(store.screenNum, 1);
}

void tst_PlayStatus::clearingStopsWhileSuspended()
{
    FakePlayStatusStore store;
    PageFixture f;
    LiveDevice *ipc = f.reg.addDevice("10.3.0.1");
    ipc->status = 0x20001;
    f.build();
    PlayStatusKeeper::setSuspendedCheck([] { return true; });
    PlayStatusKeeper(&f.reg.registry, &store).clear();
    // The check is cleared before the comparisons, so a failed one cannot leave the suspended
    // state set for later tests.
    PlayStatusKeeper::setSuspendedCheck({});
    QCOMPARE(ipc->status, 0x20001);
    QVERIFY(store.rows.isEmpty());
    PlayStatusKeeper(&f.reg.registry, &store).clear();
    // Without suspension, clear resets the status in memory and writes the row exactly once.
    QCOMPARE(ipc->status, 0);
    QCOMPARE(store.rows.value("10.3.0.1").writes, 1);
}

void tst_PlayStatus::databaseColumns()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(cms_db_open(dir.filePath(QStringLiteral("Korvane.db")).toUtf8().constData(), 1), 0);
    DeviceRow row{};
    std::strcpy(row.ip, "10.3.0.20");
    std::strcpy(row.name, "recorder");
    std::strcpy(row.sn, "SN20");
    std::strcpy(row.dev_group, "Default");
    row.type = 1;
    QCOMPARE(cms_db_saveDevices("admin", &row, 1, 0), 0);
    SysConfigRecord settings{};
    std::strcpy(settings.snapshot_path, "/pictures");
    QCOMPARE(cms_db_saveSysConfig("admin", &settings), 0);

    // The default store reads and writes rows under this user; it is reset to empty at the end.
    setLoginUser("admin");
    LiveDevice recorder;
    recorder.kind = DeviceKind::RecorderByAddress;
    std::strcpy(recorder.address, "10.3.0.20");
    std::strcpy(recorder.serialNumber, "SN20");
    // The name in memory differs from the row, so the later check shows the write leaves the name
    // column alone.
    std::strcpy(recorder.name, "renamed in memory");
    QByteArray text;
    for (int n = 1; n <= 64; ++n)
        PlayStatusText::appendRecorderEntry(&text, n, n - 1, 1);

    PlayStatusStore *store = defaultPlayStatusStore();
    // The full 64-entry text goes into the database and comes back whole, longer than the 320-byte
    // field in memory.
    QCOMPARE(store->writeDevice("admin", recorder, 64, text), 0);
    QCOMPARE(store->readPlayStatus("admin", recorder), text);
    QCOMPARE(store->storeScreenNum(1), 0);
    int screen = -1;
    QCOMPARE(store->loadScreenNum(&screen), 0);
    QCOMPARE(screen, 1);

    // Only the two columns changed; the rest of the rows is as stored.
    DeviceRow out[4] = {};
    // count passes in the capacity of out (4) and comes back as the number of rows found.
    int count = 4;
    QCOMPARE(cms_db_getDevices("admin", out, &count, 0), 0);
    QCOMPARE(count, 1);
    QCOMPARE(out[0].status, 64);
    QCOMPARE(QByteArray(out[0].name), QByteArray("recorder"));
    SysConfigRecord back{};
    QCOMPARE(cms_db_loadSysConfig("admin", &back), 0);
    // Storing the screen number leaves the other settings, such as the snapshot path, as saved.
    QCOMPARE(QByteArray(back.snapshot_path), QByteArray("/pictures"));

    // The whole list comes back in a restore although memory holds a part.
    PageFixture f;
    LiveDevice *rec = f.reg.addDevice(
            "10.3.0.20", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 64);
    std::strcpy(rec->serialNumber, "SN20");
    for (int n = 1; n <= 64; ++n)
        std::strcpy(f.reg.channel("10.3.0.20", n)->serialNumber, "SN20");
    rec->status = 64;
    // Memory holds only the part that fits in 320 bytes, yet all 64 cells end up bound.
    const QByteArray part = PlayStatusText::fitRecorderText(text, 320);
    std::strcpy(rec->playStatus, part.constData());
    f.build();
    PlayStatusKeeper(&f.reg.registry, store).restore(f.grid(), 0);
    QCOMPARE(f.grid()->cellCount(), 64);
    for (int i = 0; i < 64; ++i)
        QVERIFY2(f.cell(i)->isBound(), qPrintable(QString::number(i)));
    setLoginUser("");
}

void tst_PlayStatus::platformSaveAndRestoreInDatabase()
{
    // The main window stores the platform's devices under log-in type 0;
    // the save and the restore under platform log-in must find those rows.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(cms_db_open(dir.filePath(QStringLiteral("Korvane.db")).toUtf8().constData(), 1), 0);
    DeviceRow rows[2] = {};
    std::strcpy(rows[0].ip, "CLOUD0003");
    std::strcpy(rows[0].sn, "CLOUD0003");
    // The rows use each kind's code; the camera row's status comes back as 0x20001 and the
    // recorder's as 4.
    rows[0].type = kindCode(DeviceKind::SingleById);
    std::strcpy(rows[1].ip, "CLOUDNVR1");
    std::strcpy(rows[1].sn, "CLOUDNVR1");
    rows[1].type = kindCode(DeviceKind::RecorderById);
    QCOMPARE(cms_db_saveDevices("cloudop", rows, 2, 0), 0);
    setLoginUser("cloudop");

    {
        PageFixture f(LoginType::Platform);
        LiveDevice *cam = f.reg.addDevice("CLOUD0003", DeviceKind::SingleById);
        std::strcpy(cam->serialNumber, "CLOUD0003");
        LiveDevice *nvr = f.reg.addDevice(
                "CLOUDNVR1", DeviceKind::RecorderById, "Default", "", DeviceState::Online, 4);
        std::strcpy(nvr->serialNumber, "CLOUDNVR1");
        f.build();
        f.grid()->setScreenNum(4);
        f.cell(1)->bindDevice(cam, 0);
        f.cell(2)->bindDevice(f.reg.channel("CLOUDNVR1", 3), 1);
        PlayStatusKeeper(&f.reg.registry, defaultPlayStatusStore())
                .save(PlayStatusKeeper::snapshot(f.grid()), LoginType::Platform);
    }
    DeviceRow out[4] = {};
    int count = 4;
    QCOMPARE(cms_db_getDevices("cloudop", out, &count, 0), 0);
    QCOMPARE(count, 2);
    QMap<QByteArray, DeviceRow> stored;
    for (int i = 0; i < count; ++i)
        stored.insert(QByteArray(out[i].ip), out[i]);
    QCOMPARE(stored.value("CLOUD0003").status, 0x20001);
    QCOMPARE(QByteArray(stored.value("CLOUD0003").play_status), QByteArray("4"));
    QCOMPARE(stored.value("CLOUDNVR1").status, 4);
    // Channel 3 in cell 2 on the sub stream, under a count of one: "01:3,2,1-".
    QCOMPARE(QByteArray(stored.value("CLOUDNVR1").play_status), QByteArray("01:3,2,1-"));

    // The next platform log-in: the records come from the platform, their
    // play status from the rows.
    PageFixture f(LoginType::Platform);
    LiveDevice *cam = f.reg.addDevice("CLOUD0003", DeviceKind::SingleById);
    LiveDevice *nvr = f.reg.addDevice(
            "CLOUDNVR1", DeviceKind::RecorderById, "Default", "", DeviceState::Online, 4);
    std::strcpy(nvr->serialNumber, "CLOUDNVR1");
    for (int n = 1; n <= 4; ++n)
        std::strcpy(f.reg.channel("CLOUDNVR1", n)->serialNumber, "CLOUDNVR1");
    DeviceManager rowReader; // the registry's own store: the database
    // The database-backed manager returns each record's stored status: 0x20001 for the camera and
    // the screen count 4 for the recorder.
    QCOMPARE(rowReader.loadDevicePlayStatus(cam), 0x20001);
    QCOMPARE(rowReader.loadDevicePlayStatus(nvr), 4);
    f.build();
    PlayStatusKeeper(&f.reg.registry, defaultPlayStatusStore()).restore(f.grid(), 0);
    QCOMPARE(f.grid()->cellCount(), 4);
    LiveDevice *shown = nullptr;
    // Cell 1 comes back with the camera on the main stream and cell 2 with channel 3 on the sub
    // stream.
    QCOMPARE(boundStream(f.cell(1), &shown), 0);
    QCOMPARE(shown, cam);
    QCOMPARE(boundStream(f.cell(2), &shown), 1);
    QCOMPARE(shown, f.reg.channel("CLOUDNVR1", 3));
    setLoginUser("");
}

QTEST_MAIN(tst_PlayStatus)
#include "tst_PlayStatus.moc"
