// The registry loaded from a real (temporary) local database.
#include "common/AppSettings.h"
#include "common/LogWriter.h"
#include "device/DeviceManager.h"
#include "device/LoginScope.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"

#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

#include <cstring>

namespace {

// Zero-initialised row whose name is the serial, with fixed credentials and play status "0,1".
DeviceRow deviceRow(const char *ip, const char *sn, int type, const char *group)
{
    DeviceRow r{};
    std::strcpy(r.ip, ip);
    std::strcpy(r.name, sn);
    std::strcpy(r.sn, sn);
    std::strcpy(r.dev_group, group);
    r.type = type;
    std::strcpy(r.user, "admin");
    std::strcpy(r.pwd, "pw");
    std::strcpy(r.play_status, "0,1");
    return r;
}

// Id 0: cms_db_saveGroups fills in the row id, which groupIdsNameTheirOwnRows reads back from
// groups[2].
DeviceGroup groupRow(const char *name)
{
    DeviceGroup g{};
    std::strcpy(g.name, name);
    return g;
}

} // namespace

class tst_DeviceRegistryStore : public QObject
{
    Q_OBJECT

private slots:
    // One database and settings file in a temporary directory serve every test here. Tests use
    // their own user names to keep rows apart and switch back to "admin" at the end.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        setLoginUser("admin");
        g_loginType = LoginType::Local;
    }

    void loadsTheUsersDevices();
    void groupIdsNameTheirOwnRows();
    void defaultGroupStored();
    void playStatusFoundUnderPlatformLogIn();
    void tooManyRowsLogTheirCount();

private:
    QTemporaryDir m_dir;
};

void tst_DeviceRegistryStore::loadsTheUsersDevices()
{
    DeviceRow rows[3] = {deviceRow("127.0.0.5", "SN-5", 0, ""),
                         deviceRow("127.0.0.6", "SN-6", 1, "Hall"),
                         deviceRow("127.0.0.7", "SN-7", 0, "")};
    // The last argument is the log-in type; the two rows are stored under type 0.
    QCOMPARE(cms_db_saveDevices("admin", rows, 2, 0), 0);
    QCOMPARE(cms_db_saveDevices("admin", rows + 2, 1, 1), 0); // a platform row: not loaded
    QCOMPARE(cms_db_saveDevices("other", rows + 2, 1, 0), 0); // another user's: not loaded

    // Built with no store argument, it reads the database opened in initTestCase.
    DeviceManager registry;
    registry.loadAll();
    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    QCOMPARE(devices.keys(), (QStringList{"127.0.0.5", "127.0.0.6"}));
    LiveDevice *nvr = registry.findDevice("127.0.0.6");
    // The row id that cms_db_saveDevices wrote back into rows[1].
    QCOMPARE(nvr->dbId, rows[1].id);
    QCOMPARE(nvr->loginPort, 555);
    QCOMPARE(QByteArray(nvr->group), QByteArray("Hall"));
    QCOMPARE(QByteArray(registry.findDevice("127.0.0.5")->group), QByteArray("Default"));
    LiveDevice *found = nullptr;
    QCOMPARE(registry.findDeviceBySn("SN-6", &found), 0);
    QCOMPARE(found, nvr);
}

void tst_DeviceRegistryStore::groupIdsNameTheirOwnRows()
{
    setLoginUser("grouper");
    DeviceGroup groups[3] = {groupRow("A"), groupRow("B"), groupRow("C")};
    QCOMPARE(cms_db_saveGroups("grouper", groups, 3), 0);
    // Deleting A leaves a gap: B and C keep their ids.
    QCOMPARE(cms_db_deleteGroup("grouper", "A"), 0);

    DeviceManager registry;
    registry.loadAll();
    DeviceGroup c{};
    QVERIFY(registry.findGroup("C", &c));
    QCOMPARE(c.id, groups[2].id);

    // Saving C's flags through its record changes C's row, not B's.
    c.video = 1;
    QCOMPARE(cms_db_saveGroups("grouper", &c, 1), 0);
    DeviceGroup stored[4]{};
    int count = 4;
    QCOMPARE(cms_db_getGroups("grouper", stored, &count), 0);
    // A is gone, leaving B and C.
    QCOMPARE(count, 2);
    for (int i = 0; i < count; ++i) {
        if (QByteArray(stored[i].name) == "B")
            QCOMPARE(stored[i].video, 0);
        else
            QCOMPARE(stored[i].video, 1);
    }
    setLoginUser("admin");
}

void tst_DeviceRegistryStore::defaultGroupStored()
{
    // A user with no stored groups: loadAll writes "Default", and the record's id equals the
    // stored row's.
    setLoginUser("fresh");
    DeviceManager registry;
    registry.loadAll();
    DeviceGroup group{};
    QVERIFY(registry.findGroup("Default", &group));
    QVERIFY(group.id > 0);
    DeviceGroup stored[2]{};
    int count = 2;
    QCOMPARE(cms_db_getGroups("fresh", stored, &count), 0);
    QCOMPARE(count, 1);
    QCOMPARE(stored[0].id, group.id);
    setLoginUser("admin");
}

void tst_DeviceRegistryStore::playStatusFoundUnderPlatformLogIn()
{
    // The main window stores the platform's devices under log-in type 0.
    DeviceRow row = deviceRow("CX90817263", "CX90817263", 2, "Default");
    row.status = 0x30002;
    std::strcpy(row.play_status, "9");
    QCOMPARE(cms_db_saveDevices("cloudop", &row, 1, 0), 0);
    setLoginUser("cloudop");
    g_loginType = LoginType::Platform;
    DeviceManager registry;
    LiveDevice device;
    DeviceManager::initDevice(&device);
    std::strcpy(device.address, "CX90817263");
    // The row's status comes back as it was stored.
    QCOMPARE(registry.loadDevicePlayStatus(&device), 0x30002);
    QCOMPARE(QByteArray(device.playStatus), QByteArray("9"));
    g_loginType = LoginType::Local;
    setLoginUser("admin");
}

void tst_DeviceRegistryStore::tooManyRowsLogTheirCount()
{
    // 1,025 rows of one user, written in one transaction.
    auto db = CmsDb::instance()->connection();
    QVERIFY(db);
    QVERIFY(db->execSQL("BEGIN") >= 0);
    for (int i = 0; i < 1025; ++i) {
        const QByteArray sn = "MANY-" + QByteArray::number(i);
        QVERIFY(db->execSQL(
                        "INSERT INTO tb_dev_info (ip, sn, type, login_type, uname) VALUES (?, ?, 0, 0, ?)",
                        {sn.constData(), sn.constData(), "many"})
                >= 0);
    }
    QVERIFY(db->execSQL("COMMIT") >= 0);

    // Log lines arrive as UDP datagrams. The log port is pointed at a local socket on a free port
    // and restored after loading.
    QUdpSocket listener;
    QVERIFY(listener.bind(QHostAddress(QHostAddress::LocalHost), 0));
    const uint16_t previousPort = logPort();
    setLogPort(listener.localPort());
    setLoginUser("many");
    DeviceManager registry;
    registry.loadDevices();
    setLoginUser("admin");
    setLogPort(previousPort);

    QByteArrayList lines;
    // Reads until a line mentions cms_db_getDevices or no datagram arrives for two seconds.
    while (listener.hasPendingDatagrams() || listener.waitForReadyRead(2000)) {
        QByteArray datagram(int(listener.pendingDatagramSize()), '\0');
        listener.readDatagram(datagram.data(), datagram.size());
        lines << datagram;
        if (datagram.contains("cms_db_getDevices"))
            break;
    }
    // The store refuses with -2 yet reports all 1025 rows; on failure every line received is
    // printed.
    QVERIFY2(lines.join().contains("cms_db_getDevices return error code=-2,iCount=1025"),
             lines.join().constData());
    QMap<QString, LiveDevice *> devices;
    registry.getDevices(&devices);
    // When the load fails, nothing is listed.
    QVERIFY(devices.isEmpty());
}

QTEST_GUILESS_MAIN(tst_DeviceRegistryStore)
#include "tst_DeviceRegistryStore.moc"
