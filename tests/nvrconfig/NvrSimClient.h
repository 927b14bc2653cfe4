// The NVR dialog against a private simulator through the client's real
// path: a client core set up for local log-in, recorders added to its
// registry and logged in, and the library's device messages handed to the
// dialog while it is visible, with their log-in, as the main window does.
// Shared by the simulator tests and the benchmark. GUI thread only; waiting
// runs the event loop.
#pragma once

#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/KorvaneEvent.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/LiveStreamManager.h"
#include "nvrconfig/CNVRConfig.h"
#include "shell/AppSettings.h"
#include "shell/Globals.h"
#include "tests/device/StatusCollector.h"
#include "tests/zentrik/SimProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace nvrtest {

// Runs the event loop until done() or the time is up; the final done().
inline bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

// Statuses as the collector keeps them; device messages to the dialog.
class MessageRouter : public StatusCollector
{
public:
    QPointer<CNVRConfig> dialog;
    int delivered = 0;

protected:
    void customEvent(QEvent *event) override
    {
        auto *e = static_cast<KorvaneEvent *>(event);
        if (int(e->type()) != EVENT_DEVICE_MESSAGE) {
            StatusCollector::customEvent(event);
            return;
        }
        auto *record = e->record<DeviceMessageRecord>();
        if (dialog && dialog->isVisible()) {
            dialog->dispatchResponse(record->text, record->type, record->loginHandle);
            ++delivered;
        }
        freeDeviceMessageRecord(record);
    }
};

inline std::string recorderJson(const char *serial, const std::string &extra = std::string())
{
    return std::string(R"({"kind": "nvr", "type": "NVR-16", "serial": ")") + serial
           + R"(", "user": "admin", "password": "admin123", "channels": 4, "audio": false)"
           + (extra.empty() ? std::string() : ", " + extra) + "}";
}

class NvrSimClient
{
public:
    // devices: simulator JSON objects; top: extra top-level settings.
    NvrSimClient(const std::vector<std::string> &devices, const std::string &top, int replyTimeoutMs)
    {
        if (!m_dir.isValid())
            return;
        AppSettings::setFilePath(m_dir.filePath(QStringLiteral("korvane.ini")));
        AppSettings::setValue(QStringLiteral("NvrConfig/ReplyTimeoutMs"), replyTimeoutMs);
        m_sim = std::make_unique<simtest::SimProcess>(devices, top);
        if (!m_sim->ready())
            return;
        setEventReceiver(&m_router);
        g_loginType = 0;
        m_core = std::make_unique<ClientCore>(nullptr);
        m_core->initSdk(0);
        g_clientCore = m_core.get();
    }

    ~NvrSimClient()
    {
        if (m_core) {
            for (LiveDevice *device : m_loggedIn)
                m_core->liveStreamManager()->logout(device);
            m_core->cleanup();
            g_clientCore = nullptr;
            m_core.reset();
        }
        setEventReceiver(nullptr);
        m_sim.reset();
    }

    bool ready() const { return m_core && m_core->deviceManager(); }
    simtest::SimProcess &sim() { return *m_sim; }
    MessageRouter &router() { return m_router; }
    DeviceManager *registry() const { return m_core->deviceManager(); }

    // Adds simulator device `index` as a recorder by address and logs it in;
    // null when the log-in was not confirmed.
    LiveDevice *addRecorder(int index, const char *serial)
    {
        LiveDevice source;
        DeviceManager::initDevice(&source);
        source.kind = KindRecorderByAddress;
        source.loginPort = kRecorderLoginPort;
        const std::string address = m_sim->device(index);
        qstrncpy(source.address, address.c_str(), sizeof source.address);
        qstrncpy(source.serialNumber, serial, sizeof source.serialNumber);
        qstrncpy(source.user, "admin", sizeof source.user);
        qstrncpy(source.password, "admin123", sizeof source.password);
        qstrncpy(source.group, "Default", sizeof source.group);
        LiveDevice *device = nullptr;
        if (registry()->addDevice(&source, &device) != 0 || !device)
            return nullptr;
        if (m_core->liveStreamManager()->login(device) != 0)
            return nullptr;
        m_loggedIn << device;
        const int handle = device->loginHandle;
        if (!waitFor([&] { return m_router.find(handle, ZK_STATUS_LOGGED_IN) != nullptr; }, 30000))
            return nullptr;
        device->state = 1;
        return device;
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
    MessageRouter m_router;
    QList<LiveDevice *> m_loggedIn;
};

} // namespace nvrtest
