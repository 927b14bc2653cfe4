// The client's real device path against a private simulator, for tests and
// benchmarks: a simulator on its own addresses, a settings file in a
// temporary folder, a client core set up for local log-in, the library's
// statuses kept by a collector, and cameras and recorders added to the
// core's registry and logged in the client's way (status 4, then 50/51 for a
// recorder's channels). What a feature adds on top (the live view's stream
// adapter, a message router) stays with the feature's tests.
//
// GUI thread only. Waiting runs the event loop, so the library's status
// events reach the collector.
#pragma once

#include "common/AppSettings.h"
#include "common/ChannelName.h"
#include "common/Globals.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceLogin.h"
#include "device/DeviceManager.h"
#include "device/DeviceStore.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LoginScope.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StatusCollector.h"

#include <QList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace simtest {

// How long a log-in (and a recorder's channel count) may take.
constexpr int kLoginWaitMs = 30000;

// Runs the event loop until the library reported that status for the handle;
// false when it did not come in time.
inline bool
waitForStatus(const StatusCollector &statuses, int handle, int code, int timeoutMs = kLoginWaitMs)
{
    return QTest::qWaitFor([&] { return statuses.find(handle, code) != nullptr; }, timeoutMs);
}

// The group store of the device list: nothing stored, nothing kept.
class NullGroupStore : public DeviceStore
{
public:
    int loadDevices(const QByteArray &, int, int, QVector<StoredDevice> *, int *) override
    {
        return 0;
    }
    int loadGroups(const QByteArray &, int, QVector<DeviceGroup> *) override { return 0; }
    int addDevices(const QByteArray &, DeviceConfig *, int, int *) override { return -1; }
    int saveGroup(const QByteArray &, DeviceGroup *) override { return 0; }
};

// A simulator device description with small pictures and no sound (the
// tests look at slots and colours, not at sizes).
inline std::string cameraJson(const char *serial,
                              const char *main = "320x180",
                              const char *sub = "160x96",
                              int fps = 10)
{
    return std::string(R"({"kind": "ipc", "type": "IPC-A1", "serial": ")") + serial
           + R"(", "user": "admin", "password": "admin123", "audio": false, "main": ")" + main
           + R"(", "sub": ")" + sub + R"(", "fps": )" + std::to_string(fps) + "}";
}

inline std::string recorderJson(const char *serial,
                                int channels,
                                const char *main = "320x180",
                                const char *sub = "160x96",
                                int fps = 10)
{
    return std::string(R"({"kind": "nvr", "type": "NVR-16", "serial": ")") + serial
           + R"(", "user": "admin", "password": "admin123", "audio": false, "channels": )"
           + std::to_string(channels) + R"(, "main": ")" + main + R"(", "sub": ")" + sub
           + R"(", "fps": )" + std::to_string(fps) + "}";
}

// A run's own folder: the client's settings file, database and whatever
// else it keeps beside its program (KORVANE_APP_DIR) go to a temporary
// folder, and the log-in is the local one as "admin". The settings path and
// the folder variable are given back at the end.
class AppFolder
{
public:
    AppFolder()
        : m_oldAppDir(qgetenv("KORVANE_APP_DIR"))
    {
        if (m_dir.isValid()) {
            qputenv("KORVANE_APP_DIR", m_dir.path().toUtf8());
            AppSettings::setFilePath(filePath(QStringLiteral("korvane.ini")));
        }
        g_loginType = LoginType::Local;
        setLoginUser("admin");
    }
    ~AppFolder()
    {
        AppSettings::setFilePath(QString());
        if (m_oldAppDir.isNull())
            qunsetenv("KORVANE_APP_DIR");
        else
            qputenv("KORVANE_APP_DIR", m_oldAppDir);
    }
    AppFolder(const AppFolder &) = delete;
    AppFolder &operator=(const AppFolder &) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }
    // The client's database file in the folder.
    QByteArray databasePath() const { return filePath(QStringLiteral("Korvane.db")).toUtf8(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldAppDir;
};

class SimClient
{
public:
    // devices: simulator JSON objects (cameraJson, recorderJson); extraTop:
    // more top-level simulator settings; statuses: a collector of the
    // caller's that also takes the device messages (else one of ours that
    // drops them).
    explicit SimClient(const std::vector<std::string> &devices,
                       const std::string &extraTop = std::string(),
                       StatusCollector *statuses = nullptr)
        : m_statuses(statuses ? statuses : &m_collector)
    {
        if (!m_folder.isValid())
            return;
        m_sim = std::make_unique<SimProcess>(devices, extraTop);
        if (!m_sim->ready())
            return;
        setEventReceiver(m_statuses);
        m_core = std::make_unique<ClientCore>(nullptr);
        m_core->initSdk(LoginType::Local);
        g_clientCore = m_core.get();
    }

    // Logs the devices out and tears the core and the library down; a
    // feature's additions (stream users, cells) are gone before.
    virtual ~SimClient()
    {
        if (m_core) {
            for (LiveDevice *device : m_loggedIn)
                logoutDevice(device);
            m_core->cleanup();
            g_clientCore = nullptr;
            m_core.reset();
        }
        setEventReceiver(nullptr);
        m_sim.reset();
    }
    SimClient(const SimClient &) = delete;
    SimClient &operator=(const SimClient &) = delete;

    bool ready() const { return m_core && m_core->liveStreamManager() && m_core->deviceManager(); }
    SimProcess &sim() { return *m_sim; }
    ClientCore *core() const { return m_core.get(); }
    DeviceManager *registry() const { return m_core->deviceManager(); }
    LiveStreamManager *manager() const { return m_core->liveStreamManager(); }
    DeviceStore *groupStore() { return &m_groups; }
    const StatusCollector &collector() const { return *m_statuses; }

    // Adds simulator device `index` (a camera, kind 0) and logs it in; null
    // when the log-in was not confirmed.
    LiveDevice *addCamera(int index, const char *serial)
    {
        return addAndLogIn(index, DeviceKind::SingleByAddress, serial);
    }

    // Adds a recorder and logs it in; its channel children come from the
    // channel count it reports. Null on failure.
    LiveDevice *addRecorder(int index, const char *serial)
    {
        LiveDevice *recorder = addAndLogIn(index, DeviceKind::RecorderByAddress, serial);
        if (!recorder)
            return nullptr;
        const int handle = recorder->loginHandle;
        if (!waitForStatus(*m_statuses, handle, ZK_STATUS_CHANNEL_COUNT))
            return nullptr;
        DeviceManager::setChannelCountFromText(
                recorder, m_statuses->find(handle, ZK_STATUS_CHANNEL_COUNT)->text.constData());
        if (registry()->addChannels(recorder) != 0)
            return nullptr;
        return recorder;
    }

    LiveDevice *channel(const LiveDevice *recorder, int n) const
    {
        return registry()->findDevice(channelKey(recorder->address, n));
    }

private:
    LiveDevice *addAndLogIn(int index, DeviceKind kind, const char *serial)
    {
        LiveDevice source;
        DeviceManager::initDevice(&source);
        source.kind = kind;
        const std::string address = m_sim->device(index);
        qstrncpy(source.address, address.c_str(), sizeof source.address);
        qstrncpy(source.serialNumber, serial, sizeof source.serialNumber);
        qstrncpy(source.user, "admin", sizeof source.user);
        qstrncpy(source.password, "admin123", sizeof source.password);
        qstrncpy(source.group, "Default", sizeof source.group);
        LiveDevice *device = nullptr;
        if (registry()->addDevice(&source, &device) != 0 || !device)
            return nullptr;
        if (loginDevice(device) != 0)
            return nullptr;
        m_loggedIn << device;
        if (!waitForStatus(*m_statuses, device->loginHandle, ZK_STATUS_LOGGED_IN))
            return nullptr;
        device->state = DeviceState::Online;
        return device;
    }

    AppFolder m_folder;
    std::unique_ptr<SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
    StatusCollector m_collector;
    StatusCollector *m_statuses = nullptr; // m_collector or the caller's
    NullGroupStore m_groups;
    QList<LiveDevice *> m_loggedIn;
};

} // namespace simtest
