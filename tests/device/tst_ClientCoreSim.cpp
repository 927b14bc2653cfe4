// The client core's local set-up against a private simulator: device status
// and replies arrive as events, a recorder's channel count and states build
// its channel children, PTZ texts reach the device.
#include "common/AppSettings.h"
#include "device/CallbackRecords.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LoginScope.h"
#include "device/PtzControl.h"
#include "tests/support/SimProcess.h"
#include "tests/support/StatusCollector.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <memory>

namespace {

// The serial "SIM-IPC" and password "pw1" must match what cameraStatusAndPtz passes to source(),
// since the login made there uses those values.
const char *kCamera
        = R"({"kind": "ipc", "type": "IPC-A1", "serial": "SIM-IPC", "user": "admin", "password": "pw1",
  "audio": false, "main": "320x180", "sub": "160x96"})";
// The 16 channels here are what recorderChannelsFromStatus expects back from the channel-count
// status, and what makes channel 16 exist as "CH_16".
const char *kRecorder
        = R"({"kind": "nvr", "type": "NVR-16", "serial": "SIM-NVR", "user": "admin", "password": "pw2",
  "channels": 16, "audio": false, "main": "320x180", "sub": "160x96"})";

// Builds a device entry the way the registry takes it: initDevice fills the defaults first, and
// only kind, address, serial, user and password are set over them. Each bounded copy writes at
// most one byte less than its buffer, so the last byte keeps what initDevice put there.
DeviceConfig
source(const std::string &address, DeviceKind kind, const char *serial, const char *password)
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    d.kind = kind;
    std::strncpy(d.address, address.c_str(), sizeof d.address - 1);
    std::strncpy(d.serialNumber, serial, sizeof d.serialNumber - 1);
    std::strcpy(d.user, "admin");
    std::strncpy(d.password, password, sizeof d.password - 1);
    return d;
}

} // namespace

class tst_ClientCoreSim : public QObject
{
    Q_OBJECT

private slots:
    // Settings point into the temporary directory before the core is made. The simulator is
    // started with the camera then the recorder, so device(0) is the camera and device(1) the
    // recorder. Status events go to m_collector, which the tests poll.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{kCamera, kRecorder});
        QVERIFY(m_sim->ready());
        setEventReceiver(&m_collector);
        g_loginType = LoginType::Local;
        setLoginUser("admin");
        m_core = std::make_unique<ClientCore>(nullptr);
        m_core->initSdk(LoginType::Local);
    }
    // Logs out every handle the tests recorded before the core is cleaned up, then detaches the
    // event receiver and stops the simulator last.
    void cleanupTestCase()
    {
        if (m_core) {
            for (int handle : m_handles)
                ZK_Logout(handle);
            m_core->cleanup();
            m_core.reset();
        }
        setEventReceiver(nullptr);
        m_sim.reset();
    }

    void cameraStatusAndPtz();
    void recorderChannelsFromStatus();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<simtest::SimProcess> m_sim;
    std::unique_ptr<ClientCore> m_core;
    StatusCollector m_collector;
    QList<int> m_handles;
};

// addDevice stores its own entry and hands it back through camera, so the test logs in that entry,
// not the local cam. The later lookup by handle must return that same pointer.
void tst_ClientCoreSim::cameraStatusAndPtz()
{
    DeviceManager *registry = m_core->deviceManager();
    LiveDevice cam{source(m_sim->device(0), DeviceKind::SingleByAddress, "SIM-IPC", "pw1")};
    LiveDevice *camera = nullptr;
    QCOMPARE(registry->addDevice(&cam, &camera), 0);
    // The live side logs devices in; here the test does it.
    camera->loginHandle
            = ZK_Login(camera->address, camera->loginPort, camera->user, camera->password);
    QVERIFY(camera->loginHandle > 0);
    m_handles << camera->loginHandle;
    // Waits up to 30 seconds for the logged-in status event for this handle.
    QTRY_VERIFY_WITH_TIMEOUT(m_collector.find(camera->loginHandle, ZK_STATUS_LOGGED_IN), 30000);
    LiveDevice *found = nullptr;
    QCOMPARE(registry->findDeviceByLoginHandle(camera->loginHandle, &found), 0);
    QCOMPARE(found, camera);

    // A PTZ text goes to the device; it answers through the status or message callback.
    const int sent
            = m_core->ptzControl()->sendXmlCmd(camera, "<PTZ><Cmd>GetPresetList</Cmd></PTZ>");
    // A return of 0 only shows the text was sent; any answer arrives later as an event.
    QCOMPARE(sent, 0);
}

void tst_ClientCoreSim::recorderChannelsFromStatus()
{
    DeviceManager *registry = m_core->deviceManager();
    // Channel 3 is switched off before login, so the channel-states status reported after login
    // already shows it off.
    QCOMPARE(QString::fromStdString(m_sim->control("channel " + m_sim->device(1) + " 3 off")),
             QStringLiteral("ok"));
    LiveDevice src{source(m_sim->device(1), DeviceKind::RecorderByAddress, "SIM-NVR", "pw2")};
    LiveDevice *nvr = nullptr;
    QCOMPARE(registry->addDevice(&src, &nvr), 0);
    // A recorder added by address gets login port 555 from the registry, not from source().
    QCOMPARE(nvr->loginPort, 555);
    nvr->loginHandle = ZK_Login(nvr->address, nvr->loginPort, nvr->user, nvr->password);
    QVERIFY(nvr->loginHandle > 0);
    m_handles << nvr->loginHandle;
    QTRY_VERIFY_WITH_TIMEOUT(m_collector.find(nvr->loginHandle, ZK_STATUS_CHANNEL_COUNT), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(m_collector.find(nvr->loginHandle, ZK_STATUS_CHANNEL_STATES), 30000);

    // What the main window does with statuses 50 and 51.
    const QByteArray count = m_collector.find(nvr->loginHandle, ZK_STATUS_CHANNEL_COUNT)->text;
    // The count must be set before addChannels, which builds the channel children from it.
    QCOMPARE(DeviceManager::setChannelCountFromText(nvr, count.constData()), 16);
    QCOMPARE(registry->addChannels(nvr), 0);
    const QByteArray states = m_collector.find(nvr->loginHandle, ZK_STATUS_CHANNEL_STATES)->text;
    QVERIFY(DeviceManager::setChannelStatesFromText(nvr, states.constData()));
    QCOMPARE(DeviceManager::channelState(nvr, 0), DeviceState::Online);
    // channelState takes a zero-based index, so channel 3 is index 2. findChannel below takes the
    // one-based number, so 16 is the last of the 16 channels.
    QCOMPARE(DeviceManager::channelState(nvr, 2),
             DeviceState::Offline); // channel 3 was taken off line
    QCOMPARE(DeviceManager::channelState(nvr, 15), DeviceState::Online);

    LiveDevice *channel = nullptr;
    QCOMPARE(registry->findChannel("SIM-NVR", 16, &channel), 0);
    // A channel child shares its recorder's login handle, yet a lookup by that handle still finds
    // the recorder.
    QCOMPARE(channel->loginHandle, nvr->loginHandle);
    QCOMPARE(QByteArray(channel->name), QByteArray("CH_16"));
    LiveDevice *found = nullptr;
    QCOMPARE(registry->findDeviceByLoginHandle(nvr->loginHandle, &found), 0);
    QCOMPARE(found, nvr);
}

QTEST_GUILESS_MAIN(tst_ClientCoreSim)
#include "tst_ClientCoreSim.moc"
