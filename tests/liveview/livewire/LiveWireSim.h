// The live view on the client's real stream path, against a private
// simulator: a client core set up for local log-in, its stream manager
// installed for the cells through LiveStreamsAdapter, devices logged in the
// way the live side does it (status 4, then 50/51 for recorders). Shared by
// the live view's simulator tests and the grid benchmark.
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
#include "device/KorvaneEvent.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "device/LiveStreamSlots.h"
#include "device/LoginScope.h"
#include "liveview/LiveStreamsAdapter.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StatusCollector.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace livewire {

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

// Runs the event loop until done() or the time is up; the final done().
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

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

class SimClient
{
public:
    // extraTop: more top-level simulator settings; statuses: a collector of
    // the caller's that also takes the device messages (else one of ours
    // that drops them).
    explicit SimClient(const std::vector<std::string> &devices,
                       const std::string &extraTop = std::string(),
                       StatusCollector *statuses = nullptr)
        : m_statuses(statuses ? statuses : &m_collector)
    {
        if (!m_dir.isValid())
            return;
        AppSettings::setFilePath(m_dir.filePath(QStringLiteral("korvane.ini")));
        m_sim = std::make_unique<simtest::SimProcess>(devices, extraTop);
        if (!m_sim->ready())
            return;
        setEventReceiver(m_statuses);
        g_loginType = LoginType::Local;
        setLoginUser("admin");
        m_core = std::make_unique<ClientCore>(nullptr);
        m_core->initSdk(LoginType::Local);
        g_clientCore = m_core.get();
        m_adapter.setManager(m_core->liveStreamManager());
        setLiveStreams(&m_adapter);
    }

    // The caller has stopped every cell (the page's shutdown) before.
    ~SimClient()
    {
        setLiveStreams(nullptr);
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

    bool ready() const { return m_core && m_core->liveStreamManager() && m_core->deviceManager(); }
    simtest::SimProcess &sim() { return *m_sim; }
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
        if (!waitFor([&] { return m_statuses->find(handle, ZK_STATUS_CHANNEL_COUNT) != nullptr; },
                     30000))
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
        const int handle = device->loginHandle;
        if (!waitFor([&] { return m_statuses->find(handle, ZK_STATUS_LOGGED_IN) != nullptr; },
                     30000))
            return nullptr;
        device->state = DeviceState::Online;
        return device;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
    StatusCollector m_collector;
    StatusCollector *m_statuses = nullptr; // m_collector or the caller's
    NullGroupStore m_groups;
    LiveStreamsAdapter m_adapter;
    QList<LiveDevice *> m_loggedIn;
};

// The live-view page over the client's registry, shown. Its cells leave
// their streams when it goes, also when a test ends early: a cell deleted
// while a slot still lists it would get the next decoded frame.
class LivePage
{
public:
    LivePage(SimClient &client, int width, int height)
        : page(nullptr, client.registry(), client.groupStore())
    {
        page.resize(width, height);
        page.layoutWidgets();
        page.show();
    }
    ~LivePage() { page.videoWidget()->stopAllCells(); }

    MainviewVideoWidget *grid() const { return page.videoWidget(); }
    // What the console bar's buttons post to the page.
    void post(int type, int payload)
    {
        KorvaneEvent event(type, payload);
        QCoreApplication::sendEvent(&page, &event);
    }

    MainView page;
};

// A copy of a slot's fields, read under its lock.
struct SlotView
{
    int handle = 0;
    int port = 0;
    bool portOpen = false;
    bool shown = false;
    QList<void *> windows;
};

inline SlotView slotView(LiveDevice *device, int stream)
{
    StreamSlot &slot = device->streams[stream];
    const auto lock = liveslots::lock(slot);
    SlotView v;
    v.handle = slot.handle;
    v.port = slot.port;
    v.portOpen = slot.portOpen;
    v.shown = slot.shown;
    v.windows = slot.windows;
    return v;
}

} // namespace livewire
