// The main window's event hub: device status, device replies and platform
// messages reach the registry, the device list, the playback registry and the
// configuration dialogs; replies of unknown devices are dropped; a second
// reply 300 while the configuration dialog runs does no harm.
#include "HubFixture.h"

#include "devconfig/DevCapabilityMap.h"
#include "devconfig/RemoteConfigData.h"
#include "device/CallbackRecords.h"
#include "device/CapabilityReply.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/MessageCodes.h"
#include "device/ReplyRoute.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "shell/MainWindow.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QLabel>
#include <QStandardItem>
#include <QtTest>
#include <memory>
#include <thread>

// Drives the main window with events built from device status, device message and platform message
// records, then checks device state, the registry, the device list, the dialogs and the strings
// the recording hub logs. Every event goes through sendEvent, so the window handles it before the
// helper returns and the test can assert at once. Each test starts from a fresh hub, core scope
// and window made in init: a camera and a recorder are added to the registry and logged in by the
// first-run search, and the call log is emptied. Table-driven slots feed status codes and reply
// types through the shared helpers, while the other slots cover reply routing, the capability
// reply, the network configuration cache, platform codes and events after shutdown.
Q_DECLARE_METATYPE(QList<int>)

class tst_MainWindowEvents : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingHub> m_hub;
    // Members are destroyed in reverse order of declaration, so even without cleanup the window
    // goes first, then the core, then the hub it was built on.
    std::unique_ptr<CoreScope> m_core;
    std::unique_ptr<MainWindow> m_window;
    LiveDevice *m_camera = nullptr;   // kind 0, handle 100
    LiveDevice *m_recorder = nullptr; // kind 1, handle 101

    // Wraps a device status record in an EVENT_NVR_CHANNELS event and delivers it synchronously;
    // the text carries the code's payload, such as a channel count or a per-channel state string.
    void status(int handle, int code, const char *text)
    {
        KorvaneEvent ev(
                EVENT_NVR_CHANNELS, makeDeviceStatusRecord(handle, code, text, -1, nullptr), 0);
        QCoreApplication::sendEvent(m_window.get(), &ev);
    }
    // Same pattern for a device reply: the record carries the login handle, the reply type (with
    // the high bit set for a refusal) and the reply text.
    void reply(int handle, int type, const char *text)
    {
        KorvaneEvent ev(
                EVENT_DEVICE_MESSAGE, makeDeviceMessageRecord(handle, type, text, nullptr), 0);
        QCoreApplication::sendEvent(m_window.get(), &ev);
    }
    // The payload goes in by pointer and size, not as a C string, so a payload made only of zero
    // bytes, as in the platform test, is delivered at its full length.
    void platform(int code, const QByteArray &data)
    {
        KorvaneEvent ev(EVENT_PLATFORM_MESSAGE,
                        makePlatformMessageRecord(code, data.constData(), data.size()),
                        0);
        QCoreApplication::sendEvent(m_window.get(), &ev);
    }

private slots:
    // The devices must be in the registry before initWindow and firstRunSearch, because the search
    // logs in the stored devices and hands out handles 100 and 101, which every test relies on.
    void init()
    {
        m_hub = std::make_unique<RecordingHub>();
        m_core = std::make_unique<CoreScope>(m_hub.get(), LoginType::Local);
        m_window = std::make_unique<MainWindow>();
        DeviceConfig camera = makeDevice("127.0.0.11", DeviceKind::SingleByAddress, "DV_CAM1");
        DeviceConfig recorder = makeDevice("127.0.0.21", DeviceKind::RecorderByAddress, "DV_NVR1");
        m_core->registry()->addDevice(&camera, &m_camera);
        m_core->registry()->addDevice(&recorder, &m_recorder);
        m_window->initWindow(LoginType::Local);
        m_window->firstRunSearch(); // stored devices: logged in (handles 100, 101)
        QCOMPARE(m_camera->loginHandle, 100);
        QCOMPARE(m_recorder->loginHandle, 101);
        // Drops the log-in traffic so each test compares only the calls its own events cause.
        m_hub->calls.clear();
    }
    void cleanup()
    {
        // The window is released first because it still uses the core and the hub while it is torn
        // down.
        m_window.reset();
        m_core.reset();
        m_hub.reset();
    }

    // startState and wantState are integer state codes, compared through stateCode; wantCalls
    // lists the exact hub log strings, in order.
    void status_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("startState");
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<int>("wantState");
        QTest::addColumn<QStringList>("wantCalls");
        // For code 4, a camera whose version is blank gets two sysctl requests, types 1019 and
        // then 1012, while a recorder that already holds a version gets only type 3000.
        QTest::newRow("4 camera DV_ no version")
                << 100 << 4 << 0 << QByteArray() << 1
                << QStringList{"sysctl:100:1019", "sysctl:100:1012"};
        QTest::newRow("4 recorder DV_ with version")
                << 101 << 4 << 0 << QByteArray("v1") << 1 << QStringList{"sysctl:101:3000"};
        // Codes 2 and 5 leave the device in state 0, code 3 keeps state 2 and code 31 moves it to
        // state 2; none of them logs a call.
        QTest::newRow("2 online goes offline")
                << 100 << 2 << 1 << QByteArray("v1") << 0 << QStringList();
        QTest::newRow("3 keeps bad credentials")
                << 100 << 3 << 2 << QByteArray("v1") << 2 << QStringList();
        QTest::newRow("5 log-in failed") << 100 << 5 << 1 << QByteArray() << 0 << QStringList();
        QTest::newRow("31 bad credentials") << 100 << 31 << 1 << QByteArray() << 2 << QStringList();
        // Codes 6, 9 and 21 keep the state and log a call keyed by the device address rather than
        // its handle; an unknown code such as 77 changes nothing.
        QTest::newRow("6 talk") << 100 << 6 << 1 << QByteArray() << 1
                                << QStringList{"talk:127.0.0.11"};
        QTest::newRow("9 talk") << 100 << 9 << 1 << QByteArray() << 1
                                << QStringList{"talk:127.0.0.11"};
        QTest::newRow("21 ptz") << 100 << 21 << 1 << QByteArray() << 1
                                << QStringList{"preset:127.0.0.11"};
        QTest::newRow("unknown code") << 100 << 77 << 1 << QByteArray() << 1 << QStringList();
    }
    void status()
    {
        QFETCH(int, handle);
        QFETCH(int, code);
        QFETCH(int, startState);
        QFETCH(QByteArray, version);
        QFETCH(int, wantState);
        QFETCH(QStringList, wantCalls);
        // The table uses only handles 100 and 101, so anything other than 100 is taken to be the
        // recorder.
        LiveDevice *device = handle == 100 ? m_camera : m_recorder;
        device->state = DeviceState(startState);
        // qstrncpy always terminates within the buffer, so an empty version column leaves the
        // version blank before the event arrives.
        qstrncpy(device->version, version.constData(), sizeof device->version);
        status(handle, code, "");
        QCOMPARE(stateCode(device->state), wantState);
        QCOMPARE(m_hub->calls, wantCalls);
        if (code == 2 || code == 3 || code == 5)
            QCOMPARE(device->version[0], '\0'); // cleared on every off-line code
    }

    void statusOfUnknownHandleIsDropped()
    {
        auto record = makeDeviceStatusRecord(999, 4, "", -1, nullptr);
        // Called directly so the return value can be seen: -2 for a handle the registry does not
        // hold, and the hub receives no request.
        QCOMPARE(m_window->onDeviceStatusEvent(record.get()), -2);
        QVERIFY(m_hub->calls.isEmpty());
    }

    void recorderChannels()
    {
        // Code 50 takes its text as the channel count and creates entries named address-CH-n,
        // counted from 1, in both the registry and the live view's device list.
        status(101, 50, "4");
        QCOMPARE(m_recorder->channelCount, 4);
        QVERIFY(m_core->registry()->findDevice("127.0.0.21-CH-4"));
        QVERIFY(m_window->liveViewPage()->deviceList()->deviceItem("127.0.0.21-CH-1"));
        // A second 50 keeps the count and adds nothing.
        status(101, 50, "8");
        QCOMPARE(m_recorder->channelCount, 4);
        QVERIFY(!m_core->registry()->findDevice("127.0.0.21-CH-5"));
        // Code 51 gives one character per channel in order: with "1011", CH-1 is online, CH-2
        // offline, and CH-3 and CH-4 online.
        status(101, 51, "1011");
        QCOMPARE(m_core->registry()->findDevice("127.0.0.21-CH-1")->state, DeviceState::Online);
        QCOMPARE(m_core->registry()->findDevice("127.0.0.21-CH-2")->state, DeviceState::Offline);
        // The same text again refreshes nothing.
        m_core->registry()->findDevice("127.0.0.21-CH-2")->state
                = DeviceState(5); // no state of its own
        // CH-2 was set to state 5 first, so a value still at 5 shows that an unchanged status
        // string skipped the refresh.
        status(101, 51, "1011");
        QCOMPARE(m_core->registry()->findDevice("127.0.0.21-CH-2")->state, DeviceState(5));
    }

    void recorderChannelCountIsClamped()
    {
        // A count of 100000 is stored as kMaxRecorderChannels rather than creating that many
        // channels.
        status(101, 50, "100000");
        QCOMPARE(m_recorder->channelCount, kMaxRecorderChannels);
        // A 200-character status string, longer than the clamped count, is still handled, and
        // CH-64 comes out online.
        status(101, 51, QByteArray(200, '1').constData());
        QCOMPARE(m_core->registry()->findDevice("127.0.0.21-CH-64")->state, DeviceState::Online);
    }

    // passedOn says whether the open configuration dialog receives the row's reply; wantVersion is
    // compared with the device's version only when it is non-empty.
    void replies_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("passedOn");
        QTest::addColumn<QByteArray>("wantVersion");
        // For the camera, a 1012 reply must have RESPONSE_PARAM as its root, and FileSystemVersion
        // becomes the device version; a different root or text that is not XML is stopped and not
        // passed on.
        QTest::newRow("1012 camera")
                << 100 << 1012
                << QByteArray(
                           "<RESPONSE_PARAM KernelVersion=\"k\" FileSystemVersion=\"fs2\" FileSystemIdentify=\"id7\"/>")
                << true << QByteArray("fs2");
        QTest::newRow("1012 camera wrong root")
                << 100 << 1012 << QByteArray("<SystemInfo ProductModel=\"x\"/>") << false
                << QByteArray();
        QTest::newRow("1012 not xml")
                << 100 << 1012 << QByteArray("garbage") << false << QByteArray();
        // A leading UTF-8 byte-order mark is accepted and the version is still read.
        QTest::newRow("1012 camera with a byte-order mark")
                << 100 << 1012
                << QByteArray(
                           "\xEF\xBB\xBF<RESPONSE_PARAM KernelVersion=\"k\" FileSystemVersion=\"fs2\"/>")
                << true << QByteArray("fs2");
        // A reply nested 30,000 levels deep is rejected as a whole and never reaches the dialog.
        QTest::newRow("1012 camera nested 30,000 levels")
                << 100 << 1012
                << "<RESPONSE_PARAM KernelVersion=\"k\" FileSystemVersion=\"fs2\">"
                           + QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000)
                           + "</RESPONSE_PARAM>"
                << false << QByteArray();
        // For the recorder, the version is built from ProductModel and SoftwareVersion joined by a
        // space: "NVR-16" and "2.1" give "NVR-16 2.1".
        QTest::newRow("1012 recorder")
                << 101 << 1012
                << QByteArray("<SystemInfo ProductModel=\"NVR-16\" SoftwareVersion=\"2.1\"/>")
                << true << QByteArray("NVR-16 2.1");
        QTest::newRow("1012 unknown device")
                << 999 << 1012 << QByteArray("<SystemInfo/>") << false << QByteArray();
        // Type 1019 needs the RESPONSE_PARAM root, while the recorder's 3000 reply uses a
        // SystemInfo root; replies of handle 999 are dropped whatever their type.
        QTest::newRow("1019 serial")
                << 100 << 1019 << QByteArray("<RESPONSE_PARAM SerialNumber=\"S9\"/>") << true
                << QByteArray();
        QTest::newRow("1019 wrong root")
                << 100 << 1019 << QByteArray("<SystemInfo SerialNumber=\"S9\"/>") << false
                << QByteArray();
        QTest::newRow("3000 serial")
                << 101 << 3000 << QByteArray("<SystemInfo SerialNumber=\"S9\"/>") << true
                << QByteArray();
        QTest::newRow("1019 unknown device")
                << 999 << 1019 << QByteArray("<RESPONSE_PARAM SerialNumber=\"S\"/>") << false
                << QByteArray();
        QTest::newRow("1020 unknown device")
                << 999 << 1020 << QByteArray("<RESPONSE_PARAM/>") << false << QByteArray();
        // A failed 1001 is marked by the high bit and is still passed on, as are 1009, 1022 and
        // any other type.
        QTest::newRow("1001 failure")
                << 100 << int(0x80000000u | 1001u) << QByteArray() << true << QByteArray();
        QTest::newRow("1009") << 100 << 1009 << QByteArray() << true << QByteArray();
        QTest::newRow("1022") << 100 << 1022 << QByteArray() << true << QByteArray();
        QTest::newRow("other") << 100 << 1500 << QByteArray("<x/>") << true << QByteArray();
    }
    void replies()
    {
        QFETCH(int, handle);
        QFETCH(int, type);
        QFETCH(QByteArray, text);
        QFETCH(bool, passedOn);
        QFETCH(QByteArray, wantVersion);
        // Open the configuration dialog first (reply 300), so replies are passed on to it.
        QPointer<FakeRemoteConfig> dialog;
        // The dialog is held in a QPointer, so the checks below fail cleanly if the window deletes
        // it.
        m_hub->remoteConfigFactory = [&dialog](QWidget *parent, int) {
            dialog = new FakeRemoteConfig(parent);
            return dialog.data();
        };
        // A 300 reply from the camera makes the window create the dialog through the hub's
        // factory, and the dialog records that 300 itself.
        reply(100, 300, "<NetworkConfig/>");
        QVERIFY(dialog);
        QCOMPARE(dialog->replies, QList<int>{300});
        // Emptied so that only the row's own reply is compared.
        dialog->replies.clear();

        reply(handle, type, text.constData());
        QCOMPARE(dialog->replies, passedOn ? QList<int>{type} : QList<int>());
        if (!wantVersion.isEmpty()) {
            LiveDevice *device = handle == 100 ? m_camera : m_recorder;
            QCOMPARE(QByteArray(device->version), wantVersion);
        }
    }

    void repliesReachWhoeverClaimedThem()
    {
        // A dialog the main window does not know claims its recorder's replies.
        QObject dialog;
        QList<int> got;
        // The dialog claims handle 101 with an empty type list, so it receives every reply type
        // for the recorder that reaches the route.
        replyroute::claim(
                &dialog, 101, {}, [&got](const DeviceMessageRecord &r) { got << r.type; });
        // Every device's answers to the recorder pages' device information.
        QObject page;
        QStringList texts;
        // The page claims every handle, but only for CMD_NVR_DEVICE_INFO.
        replyroute::claim(&page,
                          replyroute::kAnyHandle,
                          {CMD_NVR_DEVICE_INFO},
                          [&texts](const DeviceMessageRecord &r) {
                              texts << QString("%1:%2").arg(r.loginHandle).arg(r.text());
                          });
        reply(101, CMD_NVR_GENERAL_CONFIG, "<x/>");
        reply(100, CMD_NVR_GENERAL_CONFIG, "<x/>");   // another device's
        reply(101, CMD_CTRL_VERSION_INFO, "not xml"); // the window's own, stopped there
        reply(101, int(0x80000000u | CMD_NVR_SET_USER_CONFIG), ""); // refusals too
        // Only the recorder's general configuration and its refusal reach the dialog, and the
        // refusal keeps its high bit.
        QCOMPARE(got,
                 (QList<int>{CMD_NVR_GENERAL_CONFIG, int(0x80000000u | CMD_NVR_SET_USER_CONFIG)}));
        // The platform's system information goes out as the recorder's
        // device information, of no log-in.
        platform(ZK_PMSG_SYSTEM_INFO, "<RESPONSE_PARAM CloudID=\"C1\"/>");
        // The platform's text arrives unchanged, with login handle 0.
        QCOMPARE(texts, QStringList{"0:<RESPONSE_PARAM CloudID=\"C1\"/>"});
        // The platform message is not delivered to the dialog's claim on handle 101.
        QCOMPARE(got.size(), 2);
        // Released before the locals that the callbacks capture go out of scope.
        replyroute::release(&dialog);
        replyroute::release(&page);
    }

    void capabilityReply()
    {
        // The capability is stored under login handle 100, with identity fields taken from the
        // camera's configuration and audio_support from the listed token; the camera's
        // audioAvailable flag is also set.
        reply(100, 1020, "<RESPONSE_PARAM SystemConfigString=\"audio_support,ptz\"/>");
        DevCapability capability;
        QVERIFY(DevCapabilityMap::instance()->find(100, &capability));
        QCOMPARE(QByteArray(capability.address), QByteArray("127.0.0.11"));
        QCOMPARE(QByteArray(capability.group), QByteArray("Default"));
        QCOMPARE(capability.loginPort, 8091);
        QCOMPARE(capability.streamPort, 554);
        QCOMPARE(capability.loginHandle, 100);
        QCOMPARE(int(capability.audio_support), 1);
        QVERIFY(m_camera->audioAvailable);
        // A text that does not parse still stores the identity.
        reply(101, 1020, "not xml");
        QVERIFY(DevCapabilityMap::instance()->find(101, &capability));
        QCOMPARE(capability.loginPort, 555);
    }

    // A camera that pushes its capability reply again and again (each a
    // little different, as a hostile one may) reaches no reader: only the
    // answer to the log-in's request is read, once, and registered.
    void pushedCapabilityRepliesAreNotRead()
    {
        // Gives the library callbacks a window to post their events to; Message_CB may run on
        // another thread, and its events wait until sendPostedEvents delivers them.
        setEventReceiver(m_window.get());
        const int readsBefore = capabilityreply::readCount();
        // Two hundred unsolicited pushes, each with a different token list, are made from a
        // separate thread.
        std::thread library([] {
            for (int i = 0; i < 200; ++i) {
                const QByteArray pushed = "<RESPONSE_PARAM SystemConfigString=\"audio_support,n"
                                          + QByteArray::number(i) + "\"/>";
                Message_CB(100, CMD_SYSTEM_CONFIG_STRING, pushed.constData(), nullptr);
            }
        });
        library.join();
        QCoreApplication::sendPostedEvents(m_window.get());
        // The read counter and the audio flag both stay unchanged, so none of the pushes was
        // parsed or applied.
        QCOMPARE(capabilityreply::readCount(), readsBefore);
        QVERIFY(!m_camera->audioAvailable);

        // Marks one awaited reply for handle 100; the next matching reply is read inside
        // Message_CB itself, which is why the count rises before any event is delivered.
        capabilityreply::expect(100);
        Message_CB(100,
                   CMD_SYSTEM_CONFIG_STRING,
                   "<RESPONSE_PARAM SystemConfigString=\"audio_support,ptz_action\"/>",
                   nullptr);
        QCOMPARE(capabilityreply::readCount(), readsBefore + 1);
        // Delivering the event registers the reading already made and does not parse the reply
        // again.
        QCoreApplication::sendPostedEvents(m_window.get());
        // The main window registered the reading made where the reply came.
        QCOMPARE(capabilityreply::readCount(), readsBefore + 1);
        DevCapability capability;
        QVERIFY(DevCapabilityMap::instance()->find(100, &capability));
        QCOMPARE(int(capability.audio_support), 1);
        QVERIFY(m_camera->audioAvailable);
        // Answered: the next one is pushed again.
        Message_CB(100, CMD_SYSTEM_CONFIG_STRING, "<RESPONSE_PARAM/>", nullptr);
        QCoreApplication::sendPostedEvents(m_window.get());
        QCOMPARE(capabilityreply::readCount(), readsBefore + 1);
        // Cleared so later tests do not post events to a window that is about to be destroyed.
        setEventReceiver(nullptr);
    }

    void secondConfigReplyWhileDialogRuns()
    {
        int created = 0;
        // The QPointers show whether each dialog the factory made still exists.
        QList<QPointer<FakeRemoteConfig>> dialogs;
        m_hub->remoteConfigFactory = [&](QWidget *parent, int) {
            ++created;
            auto *dialog = new FakeRemoteConfig(parent);
            dialogs << dialog;
            // onExec runs inside the dialog's modal loop, so these replies arrive while the window
            // is still handling the first 300.
            dialog->onExec = [this](FakeRemoteConfig *self) {
                // Inside the modal loop: another 300 and a failed 300 arrive.
                reply(100, 300, "<NetworkConfig/>");
                reply(100, int(0x80000000u | 300u), "");
                // Both the second 300 and the failed 300 go to the running dialog, and no new
                // dialog is made (created is still 1 afterwards).
                QCOMPARE(self->replies, (QList<int>{300, int(0x80000000u | 300u)}));
            };
            return dialog;
        };
        reply(100, 300, "<NetworkConfig/>");
        QCOMPARE(created, 1);
        // The window keeps the dialog after its exec returns but no longer reports it as running.
        QVERIFY(m_window->remoteConfig());
        QVERIFY(!m_window->isRemoteConfigRunning());
        // After the dialog closed, the next 300 replaces it (the old one goes later).
        reply(100, 300, "<NetworkConfig/>");
        QCOMPARE(created, 2);
        // The replaced dialog, not deleted yet, hears nothing more.
        QVERIFY(dialogs.at(0));
        dialogs.at(0)->replies.clear();
        dialogs.at(1)->replies.clear();
        reply(100, CMD_LAN_CONFIG, "<LANConfig/>");
        QCOMPARE(dialogs.at(0)->replies, QList<int>());
        QCOMPARE(dialogs.at(1)->replies, QList<int>{CMD_LAN_CONFIG});
        // Processing the deferred deletions leaves only the replacement dialog alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(FakeRemoteConfig::alive, 1);
    }

    void networkConfigReplyFillsTheCacheForItsCamera()
    {
        int created = 0;
        m_hub->remoteConfigFactory = [&created](QWidget *parent, int) {
            ++created;
            return new FakeRemoteConfig(parent);
        };
        RemoteConfigData *cache = RemoteConfigData::instance();
        // Puts the cache on a handle that no device here uses, with stale LAN and P2P values, so
        // both replies below can show whether the cache was reset.
        cache->resetForDevice(555);
        cache->lan.m_MacAddress_LANConfig = "OLD";
        cache->p2p.m_Passwd_P2PConfig = "OldSecret1";
        // A refusal opens nothing, leaves the cache alone and says so.
        reply(100,
              int(0x80000000u | 300u),
              "<NetworkConfig><LANConfig MacAddress=\"X\" Gateway=\"g\"/></NetworkConfig>");
        QCOMPARE(created, 0);
        QCOMPARE(QString::fromStdString(cache->lan.m_MacAddress_LANConfig), QString("OLD"));
        const QList<QNvrWebMessageBox *> boxes
                = m_window->findChildren<QNvrWebMessageBox *>("configFailureBox");
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(qobject_cast<QLabel *>(boxes.first()->textLabel())->text(),
                 QStringLiteral("Configuration failure"));
        // Closed so the box does not stay up over the rest of the test.
        boxes.first()->close();
        // The camera's own reply: the last camera's values and secrets are gone first.
        reply(100,
              300,
              "<NetworkConfig><LANConfig MacAddress=\"AA\" Gateway=\"g\"/></NetworkConfig>");
        QCOMPARE(created, 1);
        QCOMPARE(cache->deviceHandle(), 100);
        QCOMPARE(QString::fromStdString(cache->lan.m_MacAddress_LANConfig), QString("AA"));
        QCOMPARE(QString::fromStdString(cache->p2p.m_Passwd_P2PConfig), QString());
    }

    void networkConfigReplyWhileADialogRuns()
    {
        RemoteConfigData *cache = RemoteConfigData::instance();
        bool ran = false;
        m_hub->remoteConfigFactory = [&](QWidget *parent, int) {
            auto *dialog = new FakeRemoteConfig(parent);
            dialog->onExec = [&](FakeRemoteConfig *) {
                ran = true;
                // The password is set while the dialog runs, to show that a refresh from the same
                // camera keeps it and that closing the dialog clears it.
                cache->p2p.m_Passwd_P2PConfig = "Cloud1234";
                // Another camera's 300 neither opens nor touches this camera's values.
                reply(101,
                      300,
                      "<NetworkConfig><LANConfig MacAddress=\"BB\" Gateway=\"g\"/></NetworkConfig>");
                QCOMPARE(cache->deviceHandle(), 100);
                QCOMPARE(QString::fromStdString(cache->lan.m_MacAddress_LANConfig), QString("AA"));
                // The running camera's own 300 refreshes them.
                reply(100,
                      300,
                      "<NetworkConfig><LANConfig MacAddress=\"CC\" Gateway=\"g\"/></NetworkConfig>");
                QCOMPARE(QString::fromStdString(cache->lan.m_MacAddress_LANConfig), QString("CC"));
                QCOMPARE(QString::fromStdString(cache->p2p.m_Passwd_P2PConfig),
                         QString("Cloud1234"));
                // A refusal while it runs shows nothing over the dialog.
                reply(100, int(0x80000000u | 300u), "");
                // The failure box is shown only when no configuration dialog is running.
                QVERIFY(m_window->findChildren<QNvrWebMessageBox *>("configFailureBox").isEmpty());
            };
            return dialog;
        };
        reply(100,
              300,
              "<NetworkConfig><LANConfig MacAddress=\"AA\" Gateway=\"g\"/></NetworkConfig>");
        QVERIFY(ran);
        // Closing the dialog wiped the cloud password.
        QCOMPARE(QString::fromStdString(cache->p2p.m_Passwd_P2PConfig), QString());
        // Closing the dialog clears only the password; the LAN values of the last refresh stay.
        QCOMPARE(QString::fromStdString(cache->lan.m_MacAddress_LANConfig), QString("CC"));
    }

    void configReplyOfUnknownDeviceOpensNothing()
    {
        // A 300 reply from an unknown handle never calls the dialog factory.
        reply(999, 300, "<NetworkConfig/>");
        QVERIFY(m_hub->callsStartingWith("remoteConfig").isEmpty());
    }

    void platformMessages()
    {
        // A device registered by identifier is matched by platform messages, which carry that
        // identifier as their text.
        DeviceConfig cloud = makeDevice("C1000001", DeviceKind::SingleById);
        LiveDevice *listed = nullptr;
        m_core->registry()->addDevice(&cloud, &listed);
        // Codes 8236 and 8238 mark the device offline and 8206 and 8239 mark it online, and each
        // code also logs a playback online entry with 0 or 1.
        platform(8236, "C1000001");
        QCOMPARE(listed->state, DeviceState::Offline);
        platform(8206, "C1000001");
        QCOMPARE(listed->state, DeviceState::Online);
        platform(8238, "C1000001");
        QCOMPARE(listed->state, DeviceState::Offline);
        platform(8239, "C1000001");
        QCOMPARE(listed->state, DeviceState::Online);
        // Code 8199 with a 104-byte payload logs platformTalk and changes no device state.
        platform(8199, QByteArray(104, '\0'));
        QCOMPARE(m_hub->calls,
                 (QStringList{"playbackOnline:C1000001=0",
                              "playbackOnline:C1000001=1",
                              "playbackOnline:C1000001=0",
                              "playbackOnline:C1000001=1",
                              "platformTalk"}));
        // An identifier the registry does not hold still reaches the playback side.
        m_hub->calls.clear();
        platform(8206, "C9");
        QCOMPARE(m_hub->calls, QStringList{"playbackOnline:C9=1"});
    }

    void groupRecordEvent()
    {
        QByteArray name("Default");
        // With the group name and argument 1, the event logs recordGroup with that name; the form
        // without a payload and argument 0 logs recordToggle.
        KorvaneEvent add(EVENT_GROUP_RECORD, name, 1);
        QCoreApplication::sendEvent(m_window.get(), &add);
        KorvaneEvent toggle(EVENT_GROUP_RECORD, 0);
        QCoreApplication::sendEvent(m_window.get(), &toggle);
        QCOMPARE(m_hub->calls, (QStringList{"recordGroup:Default", "recordToggle"}));
    }

    void switchPageEvent()
    {
        // The page number travels as the event's integer argument and becomes the window's current
        // page.
        KorvaneEvent ev(EVENT_SWITCH_PAGE, 5);
        QCoreApplication::sendEvent(m_window.get(), &ev);
        QCOMPARE(m_window->currentPage(), 5);
    }

    void eventsAfterCleanupAreIgnored()
    {
        // After cleanup the window reports that it is closing and the global client core is gone,
        // so status, reply and page events must do nothing: the page stays at 0 and no hub call is
        // logged.
        m_window->cleanup();
        QVERIFY(m_window->isClosing());
        QVERIFY(!g_clientCore);
        m_hub->calls.clear();
        status(100, 4, "");
        reply(100, 300, "<NetworkConfig/>");
        KorvaneEvent ev(EVENT_SWITCH_PAGE, 5);
        QCoreApplication::sendEvent(m_window.get(), &ev);
        QCOMPARE(m_window->currentPage(), 0);
        QVERIFY(m_hub->calls.isEmpty());
    }
};

// QTEST_MAIN creates the application object that sendEvent and the widgets need and runs each
// private slot between init and cleanup; the moc include is needed because the Q_OBJECT class is
// defined in this source file.
QTEST_MAIN(tst_MainWindowEvents)
#include "tst_MainWindowEvents.moc"
