// A large platform account against a private simulator: 150 recorders of 64
// channels each (9,600 entries in one device list) all reach the registry,
// the live device tree and the playback windows' trees (built as the program
// builds them), and nothing tells the operator of an unreadable list; when
// the platform then drops the link, the operator is told.
#include "HubFixture.h"

#include "common/ReplayWindow.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "playwin/DeviceTree.h"
#include "playwin/ReplayWindows.h"
#include "shell/CDeviceVideoPlayback.h"
#include "shell/MainWindow.h"
#include "tests/support/SimProcess.h"
#include "zentrik.h"

#include <QMessageBox>
#include <QStandardItem>
#include <QtTest>
#include <memory>

namespace {

constexpr int kRecorders = 150;
constexpr int kChannels = 64;

QString recorderId(int n)
{
    return QStringLiteral("LR%1").arg(n, 5, 10, QLatin1Char('0'));
}

// The recorders of a playback window's tree that show all their channels.
int fullRecorders(ReplayWindow *window)
{
    DeviceTree *tree
            = window && window->widget() ? window->widget()->findChild<DeviceTree *>() : nullptr;
    int count = 0;
    for (int n = 1; tree && n <= kRecorders; ++n) {
        QStandardItem *item = tree->indexedItem(recorderId(n).toStdString());
        count += item && item->rowCount() == kChannels ? 1 : 0;
    }
    return count;
}

} // namespace

class tst_PlatformListSim : public QObject
{
    Q_OBJECT

    std::unique_ptr<simtest::SimProcess> m_sim;

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{},
                "\"listedRecorders\": {\"count\": " + std::to_string(kRecorders)
                        + ", \"channels\": " + std::to_string(kChannels) + "}");
        QVERIFY(m_sim->ready());
    }
    void cleanupTestCase() { m_sim.reset(); }

    void largeAccountFillsTheTree()
    {
        CoreScope core(nullptr, LoginType::Platform); // the playback registry follows
        installReplayWindowFactories([] {});
        MainWindow window;
        window.initWindow(LoginType::Platform);
        // The program builds the device playback page under platform log-in;
        // the local playback window's set is filled all the same.
        QWidget localPage;
        std::unique_ptr<ReplayWindow> local(createLocalReplayWindow(&localPage));
        QVERIFY(window.devicePlaybackPage() && window.devicePlaybackPage()->window() && local);
        setEventReceiver(&window);
        QCOMPARE(ZK_Init(6), 0);
        ZK_SetPlatformMessageCallback(&PlatformMessage_CB);
        QCOMPARE(ZK_LoginPlatform("demo", "demo123", m_sim->platformHost().c_str(), 80, "", ""), 0);

        // The list is read in one go when its message is handled.
        MainviewDeviceList *tree = window.liveViewPage()->deviceList();
        const QString last = recorderId(kRecorders);
        QVERIFY(QTest::qWaitFor([&] { return tree->deviceItem(last) != nullptr; }, 60000));
        for (int n = 1; n <= kRecorders; ++n) {
            const QString id = recorderId(n);
            LiveDevice *recorder = core.registry()->findDevice(id);
            QVERIFY2(recorder, qPrintable(id));
            QCOMPARE(recorder->channelCount, kChannels);
            QStandardItem *item = tree->deviceItem(id);
            QVERIFY2(item, qPrintable(id));
            QCOMPARE(item->rowCount(), kChannels);
            QVERIFY(tree->deviceItem(id + QStringLiteral("-CH-%1").arg(kChannels)));
        }
        QVERIFY(!window.findChild<QMessageBox *>(QStringLiteral("deviceListUnreadable")));
        // Both playback trees hold the account.
        QCOMPARE(fullRecorders(window.devicePlaybackPage()->window()), kRecorders);
        QCOMPARE(fullRecorders(local.get()), kRecorders);

        // The platform drops the link: the operator is told.
        QCOMPARE(QString::fromStdString(m_sim->control("platform-drop")), QStringLiteral("ok"));
        QTRY_VERIFY(window.findChild<QMessageBox *>(QStringLiteral("platformConnectionClosed")));
        QCOMPARE(
                window.findChild<QMessageBox *>(QStringLiteral("platformConnectionClosed"))->text(),
                MainWindow::tr("The connection to the platform was closed. The devices of the "
                               "platform account are not updated until you log in again."));

        local->cleanup();
        ZK_LogoutPlatform();
        ZK_SetPlatformMessageCallback(nullptr);
        setEventReceiver(nullptr);
        ZK_Cleanup();
    }
};

QTEST_MAIN(tst_PlatformListSim)
#include "tst_PlatformListSim.moc"
