// The device registry: loading devices and groups from the store, recorder
// channel children, look-ups, the recorder status texts (channel count and
// states), and platform states reported before the device is listed.
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "device/LoginScope.h"

#include <QtTest>

#include <cstring>

namespace {

// In-memory DeviceStore that the registry loads from and saves to. The result fields let a test
// make a load or a save fail, and lastUser and lastLoginType record what the registry asked for.
class FakeStore : public DeviceStore
{
public:
    // A nonzero value is returned by loadDevices as it is, before rowCount or rows are touched.
    int devicesResult = 0;
    int groupsResult = 0;
    int saveResult = 0;
    // Id given to a group saved with id 0, then incremented, so the first new group gets 40 and
    // the next one 41.
    int nextGroupId = 40;
    QVector<StoredDevice> devices;
    QVector<DeviceGroup> groups;
    // Each group passed to a successful saveGroup, with the id it ended up with; empty after
    // loadAll means the registry wrote no group.
    QVector<DeviceGroup> saved;
    QByteArray lastUser;
    int lastLoginType = -1;

    // rowCount is set to the full count even when it exceeds maxCount, so a caller can report how
    // many rows there were. For example, 4 rows with maxCount 3 give -2 with rowCount 4, and rows
    // is left unchanged.
    int loadDevices(const QByteArray &user,
                    int loginType,
                    int maxCount,
                    QVector<StoredDevice> *rows,
                    int *rowCount) override
    {
        lastUser = user;
        lastLoginType = loginType;
        if (devicesResult != 0)
            return devicesResult;
        *rowCount = devices.size();
        if (devices.size() > maxCount)
            return -2; // the store's capacity rule: nothing copied
        *rows = devices;
        return 0;
    }
    // Ignores the user and log-in type and hands back every group.
    int loadGroups(const QByteArray &, int, QVector<DeviceGroup> *out) override
    {
        if (groupsResult != 0)
            return groupsResult;
        *out = groups;
        return 0;
    }
    // Always fails; nothing in these tests stores devices through this path.
    int addDevices(const QByteArray &, DeviceConfig *, int, int *) override { return -1; }
    int saveGroup(const QByteArray &, DeviceGroup *group) override
    {
        if (saveResult != 0)
            return saveResult;
        // Only a new group (id 0) gets an id, as a database row would; a group that already has an
        // id keeps it.
        if (group->id == 0)
            group->id = nextGroupId++;
        saved.append(*group);
        return 0;
    }
};

// Builds a stored row with fixed credentials, status 3 and play status "1,0", which
// loadDevicesAndGroups reads back. The name is "cam " plus the address, and the group defaults to
// empty, which the registry replaces with "Default".
StoredDevice row(int id, const char *ip, const char *sn, int type, const char *group = "")
{
    StoredDevice r;
    r.id = id;
    r.ip = ip;
    r.sn = sn;
    r.type = type;
    r.group = group;
    r.name = QByteArray("cam ") + ip;
    r.user = "admin";
    r.password = "secret";
    r.status = 3;
    r.playStatus = "1,0";
    return r;
}

DeviceGroup group(int id, const char *name)
{
    // Zero-initialised and copied with at most sizeof name - 1 bytes, so the name stays terminated
    // even when the given name is too long.
    DeviceGroup g{};
    g.id = id;
    std::strncpy(g.name, name, sizeof g.name - 1);
    return g;
}

// Starts from initDevice's defaults, then sets the kind, address, serial "SN-R" and channel count.
// lookups and findChannel rely on that serial.
DeviceConfig recorder(const char *address, DeviceKind kind, int channels)
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    d.kind = kind;
    std::strncpy(d.address, address, sizeof d.address - 1);
    std::strncpy(d.serialNumber, "SN-R", sizeof d.serialNumber - 1);
    d.channelCount = channels;
    return d;
}

} // namespace

class tst_DeviceManager : public QObject
{
    Q_OBJECT

private slots:
    // There is no per-test cleanup, so this is what returns tests that switch to platform log-in
    // to user "admin" under local log-in.
    void init()
    {
        setLoginUser("admin");
        g_loginType = LoginType::Local;
    }

    void loadDevicesAndGroups();
    void loadFailures();
    void defaultGroupCreatedWhenNone_data();
    void defaultGroupCreatedWhenNone();
    void groupsKeepDatabaseIds();
    void removedRecordsStayValid();
    void addDevice();
    void channelChildren_data();
    void channelChildren();
    void lookups();
    void handleLookupKeepsOneEntryPerRecord();
    void channelCountFromStatus_data();
    void channelCountFromStatus();
    void channelStatesFromStatus();
    void playStatusLookup();
    void reportedStateWaitsForItsRecord();
    void reportedStatesAreBounded();
};

void tst_DeviceManager::loadDevicesAndGroups()
{
    FakeStore store;
    store.devices = {row(7, "127.0.0.5", "SN-A", 0, ""),
                     row(8, "127.0.0.6", "SN-B", 1, "Hall"),
                     row(9, "CX90817263", "SN-C", 3, "Roof"),
                     row(10, "127.0.0.5", "SN-DUP", 0, "")};
    store.groups = {group(5, "Default"), group(9, "Hall")};
    DeviceManager registry(&store);
    QCOMPARE(registry.loadAll(), 0);
    QCOMPARE(store.lastUser, QByteArray("admin"));
    // 0 is the local log-in type set in init.
    QCOMPARE(store.lastLoginType, 0);

    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    // QMap keys come back sorted, so the addresses precede the "CX…" identifier.
    QCOMPARE(devices.keys(), (QStringList{"127.0.0.5", "127.0.0.6", "CX90817263"}));

    LiveDevice *camera = registry.findDevice("127.0.0.5");
    QVERIFY(camera);
    QCOMPARE(camera->dbId, 7); // the first row of a duplicated address wins
    // The empty group of row 7 is replaced by "Default".
    QCOMPARE(QByteArray(camera->group), QByteArray("Default"));
    QCOMPARE(camera->loginPort, 8091);
    QCOMPARE(camera->streamPort, 554);
    QCOMPARE(QByteArray(camera->password), QByteArray("secret"));
    QCOMPARE(camera->status, 3);
    QCOMPARE(QByteArray(camera->playStatus), QByteArray("1,0"));
    QCOMPARE(QByteArray(camera->channelStates), QByteArray(37, '0'));

    LiveDevice *nvr = registry.findDevice("127.0.0.6");
    QCOMPARE(nvr->loginPort, 555);
    // A recorder row is listed alone. Its channels are not made from the store.
    QCOMPARE(nvr->channelCount, 0); // children come once the recorder reports its channels
    QCOMPARE(registry.findDevice("CX90817263")->loginPort, 555);

    QList<DeviceGroup *> groups;
    registry.getGroups(&groups);
    QCOMPARE(groups.size(), 2);
    QCOMPARE(groups[0]->id, 5);
    QCOMPARE(groups[1]->id, 9);
    QVERIFY(store.saved.isEmpty());
}

// Both loads fail: loadAll passes on -1, lists nothing, and does not write a default group when
// the groups could not be read.
void tst_DeviceManager::loadFailures()
{
    FakeStore store;
    store.devicesResult = -1;
    store.groupsResult = -1;
    DeviceManager registry(&store);
    QCOMPARE(registry.loadAll(), -1);
    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    QVERIFY(devices.isEmpty());
    QList<DeviceGroup *> groups;
    registry.getGroups(&groups);
    QVERIFY(groups.isEmpty());
    QVERIFY(store.saved.isEmpty());
}

void tst_DeviceManager::defaultGroupCreatedWhenNone_data()
{
    QTest::addColumn<int>("saveResult");
    QTest::addColumn<int>("expectGroups");
    QTest::newRow("stored") << 0 << 1;
    QTest::newRow("store failed: no group") << -1 << 0;
}

// With no stored groups, loadAll saves a "Default" group. If that save fails, no group is listed,
// rather than one with no row id.
void tst_DeviceManager::defaultGroupCreatedWhenNone()
{
    QFETCH(int, saveResult);
    QFETCH(int, expectGroups);
    FakeStore store;
    store.saveResult = saveResult;
    DeviceManager registry(&store);
    registry.loadAll();
    QList<DeviceGroup *> groups;
    registry.getGroups(&groups);
    QCOMPARE(groups.size(), expectGroups);
    if (expectGroups) {
        QCOMPARE(QByteArray(groups[0]->name), QByteArray("Default"));
        QCOMPARE(groups[0]->id, 40); // the id the store gave the new row
    }
}

void tst_DeviceManager::groupsKeepDatabaseIds()
{
    // After a deletion the ids have gaps; a group's record must still name its
    // own row, or saving its flags would update another group.
    FakeStore store;
    store.groups = {group(1, "Default"), group(4, "Hall")};
    DeviceManager registry(&store);
    registry.loadAll();
    // The given id 11 is kept rather than one taken from the group's position in the list.
    QCOMPARE(registry.addGroup(group(11, "Roof")), 0);
    QCOMPARE(registry.addGroup(group(12, "Hall")), 0); // name listed: unchanged

    DeviceGroup found{};
    QVERIFY(registry.findGroup("Roof", &found));
    QCOMPARE(found.id, 11);
    QVERIFY(registry.findGroup("Hall", &found));
    // Hall keeps id 4 from its loaded row, not 12 from the rejected add.
    QCOMPARE(found.id, 4);

    QList<DeviceGroup *> before;
    registry.getGroups(&before);
    QCOMPARE(registry.removeGroup("Hall"), 0);
    QVERIFY(!registry.findGroup("Hall", &found));
    QCOMPARE(QByteArray(before[1]->name), QByteArray("Hall")); // a handed-out copy stays readable
    QList<DeviceGroup *> after;
    registry.getGroups(&after);
    QCOMPARE(after.size(), 2);
    // What remains is Default then Roof. Roof moved from the third place to the second but still
    // names row 11.
    QCOMPARE(after[1]->id, 11);
}

void tst_DeviceManager::removedRecordsStayValid()
{
    FakeStore store;
    store.devices = {row(1, "127.0.0.9", "SN-9", 0)};
    DeviceManager registry(&store);
    registry.loadAll();
    LiveDevice *device = registry.findDevice("127.0.0.9");
    QVERIFY(device);
    // removeDevice only unlists the record and does not free it, which is why the next lines may
    // still read it.
    registry.removeDevice("127.0.0.9");
    QVERIFY(!registry.findDevice("127.0.0.9"));
    // A library thread may still hold the pointer: the memory stays valid.
    QCOMPARE(QByteArray(device->address), QByteArray("127.0.0.9"));
    // Listing it again is allowed and does not make a second owner.
    QCOMPARE(registry.insertDevice("127.0.0.9", device), 0);
    // Once the address is listed again, a second insert under it is refused with -2; a null record
    // gives -1.
    QCOMPARE(registry.insertDevice("127.0.0.9", device), -2);
    QCOMPARE(registry.insertDevice("x", nullptr), -1);
}

void tst_DeviceManager::addDevice()
{
    FakeStore store;
    DeviceManager registry(&store);
    QCOMPARE(registry.addDevice(nullptr, nullptr), -1);

    LiveDevice source;
    DeviceManager::initDevice(&source);
    LiveDevice *out = nullptr;
    // A record fresh from initDevice has no address, so it is refused with -2.
    QCOMPARE(registry.addDevice(&source, &out), -2);

    source.kind = DeviceKind::RecorderByAddress;
    std::strcpy(source.address, "127.0.0.20");
    std::strcpy(source.user, "u1");
    std::strcpy(source.password, "p1");
    source.dbId = 99;
    source.streamPort = 9999;
    source.channelCount = 500;
    QCOMPARE(registry.addDevice(&source, &out), 0);
    QVERIFY(out);
    QCOMPARE(QByteArray(out->group), QByteArray("Default"));
    QCOMPARE(QByteArray(out->name), QByteArray("127.0.0.20"));
    QCOMPARE(out->loginPort, 555);
    // The caller's dbId and streamPort are not carried over: the new record gets 0 and 554, and a
    // channel count of 500 is clamped.
    QCOMPARE(out->dbId, 0);
    QCOMPARE(out->streamPort, 554);
    QCOMPARE(out->channelCount, kMaxRecorderChannels);

    std::strcpy(source.user, "u2");
    std::strcpy(source.password, "p2");
    std::strcpy(source.name, "front");
    std::strcpy(source.group, "Other");
    LiveDevice *second = nullptr;
    // When the address is already listed, the call returns -3 and no new pointer. The listed
    // record takes the new user, password and name but keeps its group.
    QCOMPARE(registry.addDevice(&source, &second), -3);
    QVERIFY(!second);
    QCOMPARE(QByteArray(out->user), QByteArray("u2"));
    QCOMPARE(QByteArray(out->password), QByteArray("p2"));
    QCOMPARE(QByteArray(out->name), QByteArray("front"));
    QCOMPARE(QByteArray(out->group), QByteArray("Default"));
}

void tst_DeviceManager::channelChildren_data()
{
    // Log-in type 0 is local and 1 is platform (cast to LoginType); kind codes go through
    // kindFromCode. Children are keyed "<address>-CH-<n>" with n from 1. Under platform log-in a
    // child's address is its key; under local log-in it is the recorder's address. The
    // single-device kind is refused with -1 and adds nothing.
    QTest::addColumn<int>("loginType");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QByteArray>("childAddress"); // of channel 2

    QTest::newRow("platform: children addressed by key")
            << 1 << QByteArray("A1") << 3 << 2 << 0 << QStringList{"A1", "A1-CH-1", "A1-CH-2"}
            << QByteArray("A1-CH-2");
    QTest::newRow("local: children keep the recorder's address")
            << 0 << QByteArray("A1") << 1 << 2 << 0 << QStringList{"A1", "A1-CH-1", "A1-CH-2"}
            << QByteArray("A1");
    QTest::newRow("no channels") << 0 << QByteArray("127.0.0.30") << 1 << 0 << 0
                                 << QStringList{"127.0.0.30"} << QByteArray();
    QTest::newRow("single device: refused") << 0 << QByteArray("127.0.0.31") << 0 << 4 << -1
                                            << QStringList{"127.0.0.31"} << QByteArray();
}

void tst_DeviceManager::channelChildren()
{
    QFETCH(int, loginType);
    QFETCH(QByteArray, address);
    QFETCH(int, kind);
    QFETCH(int, channels);
    QFETCH(int, result);
    QFETCH(QStringList, keys);
    QFETCH(QByteArray, childAddress);

    g_loginType = LoginType(loginType);
    FakeStore store;
    DeviceManager registry(&store);
    LiveDevice source{recorder(address.constData(), kindFromCode(kind), channels)};
    LiveDevice *nvr = nullptr;
    QCOMPARE(registry.addDevice(&source, &nvr), 0);
    // Set before addChannels so the children copy it, as checked below.
    nvr->loginHandle = 21;
    QCOMPARE(registry.addChannels(nvr), result);
    QCOMPARE(registry.addChannels(nullptr), -1);

    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    QCOMPARE(devices.keys(), keys);
    // Rows that make no children leave childAddress empty and skip these checks.
    if (!childAddress.isEmpty()) {
        LiveDevice *child = registry.findDevice(keys.last());
        QCOMPARE(QByteArray(child->address), childAddress);
        QCOMPARE(QByteArray(child->name), QByteArray("CH_02"));
        QCOMPARE(child->channel, 2);
        QCOMPARE(child->loginHandle, 21);
        QCOMPARE(child->loginPort, 8091);
        QCOMPARE(child->channelCount, 0);
        QCOMPARE(child->kind, kindFromCode(kind));
        // Found by the address it carries and its channel, in either form;
        // the recorder by its own address and channel 0.
        LiveDevice *found = nullptr;
        QCOMPARE(registry.findChannelByAddress(childAddress.constData(), 2, &found), 0);
        QCOMPARE(found, child);
        QCOMPARE(registry.findChannelByAddress(address.constData(), 0, &found), 0);
        QCOMPARE(found, nvr);
        // Under platform log-in channel 2 carries "A1-CH-2", so the recorder's address with
        // channel 2 finds nothing (-1). Under local log-in the child carries "A1" and is found.
        const bool ownAddress = childAddress != address;
        QCOMPARE(registry.findChannelByAddress(address.constData(), 2, &found),
                 ownAddress ? -1 : 0);
        // No match gives -1 and sets found to null.
        QCOMPARE(registry.findChannelByAddress(childAddress.constData(), 3, &found), -1);
        QVERIFY(!found);
        // A second report of the channels adds nothing twice.
        QCOMPARE(registry.addChannels(nvr), 0);
        registry.getDevices(&devices);
        QCOMPARE(devices.size(), keys.size());
    }
}

void tst_DeviceManager::lookups()
{
    FakeStore store;
    DeviceManager registry(&store);
    LiveDevice source{recorder("127.0.0.40", DeviceKind::RecorderByAddress, 3)};
    LiveDevice *nvr = nullptr;
    registry.addDevice(&source, &nvr);
    nvr->loginHandle = 21;
    registry.addChannels(nvr);
    LiveDevice cam;
    DeviceManager::initDevice(&cam);
    std::strcpy(cam.address, "127.0.0.3");
    std::strcpy(cam.serialNumber, "SN-C");
    LiveDevice *camera = nullptr;
    registry.addDevice(&cam, &camera);
    camera->loginHandle = 5;

    LiveDevice *found = nullptr;
    // The recorder's children carry its handle and serial: never returned.
    QCOMPARE(registry.findDeviceByLoginHandle(21, &found), 0);
    QCOMPARE(found, nvr);
    QCOMPARE(registry.findDeviceByLoginHandle(5, &found), 0);
    QCOMPARE(found, camera);
    // An unknown handle gives -1 and a null pointer.
    QCOMPARE(registry.findDeviceByLoginHandle(77, &found), -1);
    QVERIFY(!found);
    // A handle found before follows its log-in: to another record, or gone
    // with the record's unlisting.
    camera->loginHandle = 0;
    nvr->loginHandle = 5;
    QCOMPARE(registry.findDeviceByLoginHandle(5, &found), 0);
    QCOMPARE(found, nvr);
    registry.removeDevice(QStringLiteral("127.0.0.40"));
    // The unlisted recorder still carries 5 but is not returned, so the look-up only answers for
    // listed records.
    QCOMPARE(registry.findDeviceByLoginHandle(5, &found), -1);
    registry.insertDevice(QStringLiteral("127.0.0.40"), nvr);
    nvr->loginHandle = 21;
    camera->loginHandle = 5;
    // The children also carry "SN-R"; the serial look-up returns the recorder.
    QCOMPARE(registry.findDeviceBySn("SN-R", &found), 0);
    QCOMPARE(found, nvr);
    QCOMPARE(registry.findDeviceBySn("sn-r", &found), -1); // case-sensitive
    QCOMPARE(registry.findDeviceBySn(nullptr, &found), -1);

    QCOMPARE(registry.findChannel("SN-R", 2, &found), 0);
    QCOMPARE(found, registry.findDevice("127.0.0.40-CH-2"));
    QCOMPARE(registry.findChannel("SN-R", 0, &found), 0);
    QCOMPARE(found, nvr);
    QCOMPARE(registry.findChannel("SN-R", 4, &found), -1);
    // Bad arguments (null serial, negative channel) give -2, kept apart from -1 for a channel that
    // does not exist; channel 4 is past the recorder's 3.
    QCOMPARE(registry.findChannel(nullptr, 1, &found), -2);
    QCOMPARE(registry.findChannel("SN-R", -1, &found), -2);
    // Locally made children carry the recorder's address, so the address with channel 3 finds the
    // third child.
    QCOMPARE(registry.findChannelByAddress("127.0.0.40", 3, &found), 0);
    QCOMPARE(found->channel, 3);
    QCOMPARE(registry.findChannelByAddress("127.0.0.41", 3, &found), -1);
    QCOMPARE(registry.findChannelByAddress(nullptr, 3, &found), -2);

    LiveDevice *byKey = nullptr;
    QCOMPARE(registry.getDevice(QStringLiteral("127.0.0.3"), &byKey), 0);
    QCOMPARE(byKey, camera);
    // Here a miss still returns 0; only the null pointer tells it apart from a hit.
    QCOMPARE(registry.findDevice(QStringLiteral("127.0.0.99"), &byKey), 0);
    QVERIFY(!byKey);
}

// Every status and reply looks its device up by handle, and the library
// gives each log-in a new handle: the look-up remembers one handle per record
// (however often a device logs in again), nothing of an unlisted record, and
// never returns a record for a handle it no longer carries.
void tst_DeviceManager::handleLookupKeepsOneEntryPerRecord()
{
    FakeStore store;
    DeviceManager registry(&store);
    LiveDevice *camera = nullptr;
    LiveDevice *other = nullptr;
    for (const char *address : {"127.0.0.3", "127.0.0.4"}) {
        LiveDevice source;
        DeviceManager::initDevice(&source);
        std::strcpy(source.address, address);
        // The first pass fills camera; once camera is set, the second pass fills other.
        registry.addDevice(&source, camera ? &other : &camera);
    }
    QVERIFY(camera && other);
    LiveDevice *found = nullptr;

    // A connection dropped and made again, many times: each log-in is
    // looked up by several replies, then ends.
    for (int handle = 1; handle <= 1000; ++handle) {
        camera->loginHandle = handle;
        for (int reply = 0; reply < 3; ++reply) {
            QCOMPARE(registry.findDeviceByLoginHandle(handle, &found), 0);
            QCOMPARE(found, camera);
        }
        // At most one entry remains after each log-in, so 1000 log-ins do not grow the cache. The
        // failure message names the handle at which it grew.
        QVERIFY2(registry.handleCacheSize() <= 1, qPrintable(QString::number(handle)));
        camera->loginHandle = 0;
    }
    QCOMPARE(registry.findDeviceByLoginHandle(1000, &found), -1);
    // The camera's handle was cleared, so by now the stale entry is gone as well.
    QCOMPARE(registry.handleCacheSize(), 0);

    // After the camera's log-out the library gives its handle to the other
    // device's log-in: the look-up follows the handle, not the old record.
    camera->loginHandle = 7;
    QCOMPARE(registry.findDeviceByLoginHandle(7, &found), 0);
    QCOMPARE(found, camera);
    camera->loginHandle = 0;
    other->loginHandle = 7;
    QCOMPARE(registry.findDeviceByLoginHandle(7, &found), 0);
    QCOMPARE(found, other);
    // The entry for handle 7 now names other; it stays a single entry.
    QCOMPARE(registry.handleCacheSize(), 1);

    // Two devices logged in: one entry each; an unlisted record leaves none.
    camera->loginHandle = 8;
    QCOMPARE(registry.findDeviceByLoginHandle(8, &found), 0);
    // Two listed devices with different handles give one entry each.
    QCOMPARE(registry.handleCacheSize(), 2);
    registry.removeDevice("127.0.0.3");
    QCOMPARE(registry.handleCacheSize(), 1);
    QCOMPARE(registry.findDeviceByLoginHandle(8, &found), -1);
    QVERIFY(!found);
    registry.removeDevice("127.0.0.4");
    QCOMPARE(registry.handleCacheSize(), 0);
    QCOMPARE(registry.findDeviceByLoginHandle(7, &found), -1);
}

void tst_DeviceManager::channelCountFromStatus_data()
{
    // setChannelCountFromText clamps large counts to kMaxRecorderChannels, and gives 0 for
    // negative, non-numeric or null text.
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("16") << QByteArray("16") << 16;
    QTest::newRow("64") << QByteArray("64") << 64;
    QTest::newRow("too many: clamped") << QByteArray("100000") << kMaxRecorderChannels;
    QTest::newRow("negative") << QByteArray("-3") << 0;
    QTest::newRow("not a number") << QByteArray("abc") << 0;
    QTest::newRow("null") << QByteArray("<null>") << 0;
}

void tst_DeviceManager::channelCountFromStatus()
{
    QFETCH(QByteArray, text);
    QFETCH(int, count);
    LiveDevice nvr{recorder("127.0.0.50", DeviceKind::RecorderByAddress, 0)};
    QCOMPARE(DeviceManager::setChannelCountFromText(&nvr,
                                                    text == "<null>" ? nullptr : text.constData()),
             count);
    QCOMPARE(nvr.channelCount, count);

    FakeStore store;
    DeviceManager registry(&store);
    LiveDevice *listed = nullptr;
    registry.addDevice(&nvr, &listed);
    // Copies the parsed count to the listed record so that addChannels makes exactly that many
    // children.
    listed->channelCount = nvr.channelCount;
    registry.addChannels(listed);
    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    // The recorder plus one child per channel; for a count of 0 only the recorder is listed.
    QCOMPARE(devices.size(), 1 + count);
}

void tst_DeviceManager::channelStatesFromStatus()
{
    LiveDevice nvr{recorder("127.0.0.51", DeviceKind::RecorderByAddress, 64)};
    // A 64-channel recorder's states fit and are read within the text.
    const QByteArray all(64, '1');
    // Returns true only when the stored states change, so repeating the same text returns false.
    QVERIFY(DeviceManager::setChannelStatesFromText(&nvr, all.constData()));
    QVERIFY(!DeviceManager::setChannelStatesFromText(&nvr, all.constData())); // unchanged
    QCOMPARE(DeviceManager::channelState(&nvr, 0), DeviceState::Online);
    QCOMPARE(DeviceManager::channelState(&nvr, 63), DeviceState::Online);
    // Index 64 lies past the 64-character text and reads as off line.
    QCOMPARE(DeviceManager::channelState(&nvr, 64), DeviceState::Offline);

    // A short text: channels past its end are off line, not '\0' - '0'.
    QVERIFY(DeviceManager::setChannelStatesFromText(&nvr, "10x2"));
    QCOMPARE(DeviceManager::channelState(&nvr, 0), DeviceState::Online);
    QCOMPARE(DeviceManager::channelState(&nvr, 1), DeviceState::Offline);
    QCOMPARE(DeviceManager::channelState(&nvr, 2), DeviceState::Offline);
    // '1' reads Online, '0' and 'x' read Offline, and '2' reads LoginRefused.
    QCOMPARE(DeviceManager::channelState(&nvr, 3), DeviceState::LoginRefused);
    QCOMPARE(DeviceManager::channelState(&nvr, 4), DeviceState::Offline);
    // A negative index reads as off line.
    QCOMPARE(DeviceManager::channelState(&nvr, -1), DeviceState::Offline);

    // A text longer than any recorder is cut.
    const QByteArray tooLong(200, '1');
    QVERIFY(DeviceManager::setChannelStatesFromText(&nvr, tooLong.constData()));
    // At most kMaxRecorderChannels characters are kept.
    QCOMPARE(int(qstrlen(nvr.channelStates)), kMaxRecorderChannels);
    // Null text clears the states, and that counts as a change.
    QVERIFY(DeviceManager::setChannelStatesFromText(&nvr, nullptr));
    QCOMPARE(nvr.channelStates[0], '\0');
}

// The look-up goes by address through rows loaded from the store. It returns the row's status and
// also writes that status and the play status into the record.
void tst_DeviceManager::playStatusLookup()
{
    FakeStore store;
    store.devices = {row(1, "127.0.0.60", "SN-60", 0)};
    store.devices[0].playStatus = "0,1";
    store.devices[0].status = 2;
    DeviceManager registry(&store);

    LiveDevice device;
    DeviceManager::initDevice(&device);
    std::strcpy(device.address, "127.0.0.60");
    QCOMPARE(registry.loadDevicePlayStatus(&device), 2);
    QCOMPARE(QByteArray(device.playStatus), QByteArray("0,1"));

    // Cached: a change in the store is seen only after the cache is freed.
    store.devices[0].status = 5;
    QCOMPARE(registry.loadDevicePlayStatus(&device), 2);
    // Freeing the cache makes the next look-up read the store again.
    registry.freeDeviceRowCache();
    QCOMPARE(registry.loadDevicePlayStatus(&device), 5);

    std::strcpy(device.address, "127.0.0.61");
    // An address with no row gives a nonzero result and leaves the record as the previous call
    // left it.
    QVERIFY(registry.loadDevicePlayStatus(&device) != 0);
    QCOMPARE(device.status, 5); // unchanged
}

namespace {

// A platform device named by its identifier, which is held in the address field.
DeviceConfig cloudDevice(const char *id)
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    d.kind = DeviceKind::SingleById;
    std::strncpy(d.address, id, sizeof d.address - 1);
    return d;
}

// What the registry told a listener, in order.
struct NoticeLog : DeviceRegistryListener
{
    QStringList notices;
    const LiveDevice *channel = nullptr; // the record of the last on-line notice
    void deviceAdded(const LiveDevice &d) override
    {
        notices << "added:" + QString::fromUtf8(d.address);
    }
    void deviceRemoved(const LiveDevice &) override {}
    void deviceUpdated(const LiveDevice &) override {}
    void deviceGroupChanged(const LiveDevice &) override {}
    void deviceOnlineChanged(const QString &id, bool online, LiveDevice *device) override
    {
        notices << QString("online:%1=%2").arg(id).arg(online ? 1 : 0);
        channel = device;
    }
};

// Lists a platform device by identifier and returns the state it was given when listed. Listing
// uses up any state that was reported for it earlier.
DeviceState listedState(DeviceManager &registry, const char *id)
{
    const DeviceConfig source = cloudDevice(id);
    LiveDevice *listed = nullptr;
    if (registry.addDevice(&source, &listed) != 0 || !listed)
        return DeviceState::LoginRefused; // none of the platform's states
    return listed->state;
}

} // namespace

void tst_DeviceManager::reportedStateWaitsForItsRecord()
{
    g_loginType = LoginType::Platform;
    FakeStore store;
    DeviceManager registry(&store);
    // Reported before the list names them: the last report counts.
    QVERIFY(!registry.setDeviceOnline("C1", true));
    registry.setDeviceOnline("C2", true);
    registry.setDeviceOnline("C2", false);
    registry.setDeviceOnline("C3", false);
    registry.setDeviceOnline("C3", true);
    registry.setDeviceOnline("R1-CH-2", true);
    QCOMPARE(listedState(registry, "C1"), DeviceState::Online);
    QCOMPARE(listedState(registry, "C2"), DeviceState::Offline);
    QCOMPARE(listedState(registry, "C3"), DeviceState::Online);
    // C2 and C3 take their last reports; C4 was never reported and starts off line.
    QCOMPARE(listedState(registry, "C4"), DeviceState::Offline);

    // A recorder's channels take theirs when they are made.
    LiveDevice source{recorder("R1", DeviceKind::RecorderById, 3)};
    LiveDevice *nvr = nullptr;
    QCOMPARE(registry.addDevice(&source, &nvr), 0);
    // R1 itself was never reported.
    QCOMPARE(nvr->state.load(), DeviceState::Offline);
    QCOMPARE(registry.addChannels(nvr), 0);
    QCOMPARE(registry.findDevice("R1-CH-1")->state.load(), DeviceState::Offline);
    QCOMPARE(registry.findDevice("R1-CH-2")->state.load(), DeviceState::Online);
    // Announced, the recorder's listeners hear its channels' states from
    // the registry's records: the ones on line.
    NoticeLog log;
    registry.addListener(&log);
    registry.announceDevice(nvr);
    // The recorder is announced first. Only CH-2 is on line, so CH-1 produces no notice.
    QCOMPARE(log.notices, (QStringList{"added:R1", "online:R1-CH-2=1"}));
    QCOMPARE(log.channel, registry.findDevice("R1-CH-2"));
    registry.removeListener(&log);

    // A kept state is given once: a record listed again later starts afresh.
    registry.removeDevice("C1");
    // C1's kept state was used up at its first listing, so it starts off line again.
    QCOMPARE(listedState(registry, "C1"), DeviceState::Offline);
}

void tst_DeviceManager::reportedStatesAreBounded()
{
    g_loginType = LoginType::Platform;
    FakeStore store;
    DeviceManager registry(&store);
    // Identifiers of 7 characters: as many as fit, then one more.
    const qsizetype cost = 7 + DeviceManager::kReportedStateFrameBytes;
    const int fitting = int(DeviceManager::kReportedStateBytes / cost);
    for (int i = 0; i < fitting; ++i)
        registry.setDeviceOnline(QStringLiteral("F%1").arg(i, 6, 10, QLatin1Char('0')), true);
    registry.setDeviceOnline("G000000", true); // past the limit: dropped
    QCOMPARE(listedState(registry, "G000000"), DeviceState::Offline);
    // Listing F000000 uses up its state and frees its room.
    QCOMPARE(listedState(registry, "F000000"), DeviceState::Online);
    // The state given away frees its room.
    registry.setDeviceOnline("G000001", true);
    QCOMPARE(listedState(registry, "G000001"), DeviceState::Online);
    const QByteArray last
            = QStringLiteral("F%1").arg(fitting - 1, 6, 10, QLatin1Char('0')).toLatin1();
    // The last kept state is still there, so making room for G000001 did not push an older entry
    // out.
    QCOMPARE(listedState(registry, last.constData()), DeviceState::Online);
}

QTEST_GUILESS_MAIN(tst_DeviceManager)
#include "tst_DeviceManager.moc"
