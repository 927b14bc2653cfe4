// The dialog as the main window runs it: the camera's capability reply
// registers its record, its reply 300 makes the main window open the dialog
// of the default services, modally; inside the modal run the dialog asks
// for the network status and shows it on the reply; the close button ends
// the run and the cloud password leaves the cache.
#include "RemoteCfgFixture.h"
#include "tests/shell/mainhub/HubFixture.h"

#include "common/KorvaneEvent.h"
#include "devconfig/RemoteConfigData.h"
#include "device/CallbackRecords.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "shell/MainWindow.h"
#include "widgets/PushButton.h"

#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

using namespace rctest;

class tst_RemoteConfigMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<RecordingHub> m_hub;
    std::unique_ptr<CoreScope> m_core;
    std::unique_ptr<MainWindow> m_window;

    // Wraps a device-message record for the handle, reply type and text in an event and delivers
    // it with sendEvent, so the main window has handled it before this returns, as it would a
    // library callback.
    void reply(int handle, int type, const char *text)
    {
        KorvaneEvent ev(
                EVENT_DEVICE_MESSAGE, makeDeviceMessageRecord(handle, type, text, nullptr), 0);
        QCoreApplication::sendEvent(m_window.get(), &ev);
    }

private slots:
    void opensRunsAndCloses()
    {
        FakeLibrary library;
        SettingsScope settings(2000);
        MessageRecorder messages;
        m_hub = std::make_unique<RecordingHub>();
        // The dialog the client makes by default.
        m_hub->remoteConfigFactory = [this](QWidget *parent, int handle) {
            return m_hub->HubServices::createRemoteConfig(parent, handle);
        };
        // The core keeps the hub's raw pointer, which is why teardown at the end resets the
        // members in reverse order of creation.
        m_core = std::make_unique<CoreScope>(m_hub.get(), LoginType::Local);
        m_window = std::make_unique<MainWindow>();
        DeviceConfig camera = makeDevice("127.0.0.11", DeviceKind::SingleByAddress, "CAM1");
        LiveDevice *stored = nullptr;
        // addDevice hands back the live record through stored; firstRunSearch logs it in, and the
        // check below expects login handle 100.
        m_core->registry()->addDevice(&camera, &stored);
        m_window->initWindow(LoginType::Local);
        m_window->firstRunSearch();
        QCOMPARE(stored->loginHandle, 100);
        // Capability reply type 1020 listing the cloud password, which registers the camera's
        // record before the dialog is opened.
        reply(100,
              1020,
              "<RESPONSE_PARAM SystemConfigString=\"p2p_function_config CLOUD_PASSWORD\"/>");

        bool ranModally = false;
        // The zero-delay timer fires only once an event loop runs, which here is the dialog's
        // modal loop started inside the reply 300 at the end; the lambda checks the open dialog
        // there and ends the run with the close button.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<RemoteConfigSetting *>(m_window->remoteConfig());
            QVERIFY(dialog);
            ranModally = dialog->isVisible() && dialog->isModal();
            QCOMPARE(dialog->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
            QCOMPARE(dialog->treeModel()->index(0, 0).data().toString(), QString("Network Setup"));
            QCOMPARE(dialog->treeModel()->rowCount(dialog->treeModel()->index(0, 0)), 4);
            QCOMPARE(dialog->pageStack()->currentWidget(),
                     static_cast<QWidget *>(dialog->waitPage()));
            // On opening, the dialog sent exactly these two requests to the fake library, in this
            // order.
            QCOMPARE(FakeLibrary::sent(), (QStringList{"g315", "c1026"}));
            // While these two replies are missing the wait page is shown; after both, page 100 is
            // current and the cloud password sits in the cache.
            reply(100, 315, "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>");
            reply(100,
                  1026,
                  "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"STATIC\"/><CLOUD LoginStatus=\"1\" ID=\"C1\"/>"
                  "</RESPONSE_PARAM>");
            QCOMPARE(dialog->pageStack()->currentWidget(), dialog->page(100));
            QCOMPARE(RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig,
                     std::string("Cloud1234"));
            dialog->findChild<PushButton *>("closeButton")->click();
        });
        // Does not return until the modal run ends, so the checks after it see the dialog already
        // closed.
        reply(100,
              300,
              "<NetworkConfig><LANConfig MacAddress=\"AA\" Gateway=\"g\"/></NetworkConfig>");
        QVERIFY(ranModally);
        QVERIFY(!m_window->isRemoteConfigRunning());
        QVERIFY(m_window->remoteConfig() && !m_window->remoteConfig()->isVisible());
        // Closing emptied the cloud password that was cached during the run.
        QCOMPARE(RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig, std::string());
        QVERIFY(messages.messages.isEmpty());
        m_window.reset();
        m_core.reset();
        m_hub.reset();
    }
};

QTEST_MAIN(tst_RemoteConfigMainWindow)
#include "tst_RemoteConfigMainWindow.moc"
