// The thin tool pages and the busy state the live view hands to the playback
// records.
#include "common/Globals.h"
#include "common/ReplayWindow.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "devmgmt/DeviceManageWidget.h"
#include "playback/DeviceRegistryLink.h"
#include "playback/Global.h"
#include "playback/PlayerDevice.h"
#include "shell/CDeviceManagement.h"
#include "shell/CDeviceVideoPlayback.h"
#include "shell/HubServices.h"

#include <QtTest>
#include <cstring>

namespace {

// Replay window that only counts calls. The counters are static, so the test can read them after
// the page that owns the window is gone, and they must be reset before each use.
class CountingWindow : public ReplayWindow
{
public:
    // The widget is a Qt child of the page, so it is deleted together with the page.
    explicit CountingWindow(QWidget *page)
        : m_widget(new QWidget(page))
    {}
    QWidget *widget() override { return m_widget; }
    void stopAllReplay() override { ++stops; }
    void cleanup() override { ++cleanups; }
    static inline int stops = 0;
    static inline int cleanups = 0;

private:
    QWidget *m_widget;
};

// Builds a device from initDevice's defaults. The address also serves as the serial number, and
// the group is "Default". qstrncpy truncates to the field's size and always ends the text with a
// NUL.
DeviceConfig liveDevice(const char *address, DeviceKind kind)
{
    DeviceConfig d;
    DeviceManager::initDevice(&d);
    d.kind = kind;
    qstrncpy(d.address, address, sizeof d.address);
    qstrncpy(d.serialNumber, address, sizeof d.serialNumber);
    qstrncpy(d.group, "Default", sizeof d.group);
    return d;
}

} // namespace

class tst_ToolPages : public QObject
{
    Q_OBJECT

private slots:
    // Each row sets the main stream's shown flag and the sub stream's recording and saving flags.
    // It then checks what both playback records copy from them.
    void busyState_data()
    {
        QTest::addColumn<bool>("mainShown");
        QTest::addColumn<bool>("subRecording");
        QTest::addColumn<bool>("subSaving");
        QTest::newRow("shown and recorded") << true << true << false;
        QTest::newRow("saved only") << false << false << true;
        QTest::newRow("idle") << false << false << false;
    }
    void busyState()
    {
        QFETCH(bool, mainShown);
        QFETCH(bool, subRecording);
        QFETCH(bool, subSaving);
        g_loginType = LoginType::Local;
        LiveDevice camera{liveDevice("127.0.0.61", DeviceKind::SingleByAddress)};
        Global::instance()->addDevice(&camera);
        camera.streams[0].shown = mainShown;
        camera.streams[1].recording = subRecording;
        camera.streams[1].saving = subSaving;
        QCOMPARE(syncRecordDeviceState(&camera), 0);
        QCOMPARE(syncLocalDeviceState(&camera), 0);
        for (const PlayerDevicePtr &record : {Global::instance()->findRecordDevice("127.0.0.61"),
                                              Global::instance()->findLocalDevice("127.0.0.61")}) {
            QVERIFY(record);
            QCOMPARE(record->liveShown, mainShown);
            // Saving on its own counts as recording. In the "saved only" row, liveRecording is
            // true although the recording flag is false.
            QCOMPARE(record->liveRecording, subRecording || subSaving);
        }
        Global::instance()->removeDevice(&camera);
    }

    // A sync returns -1 in three cases: for a device never added, for nullptr, and for a channel
    // the registered recorder has no record of.
    void busyStateOfUnknownRecords()
    {
        LiveDevice stranger{liveDevice("127.0.0.62", DeviceKind::SingleByAddress)};
        QCOMPARE(syncRecordDeviceState(&stranger), -1);
        QCOMPARE(syncRecordDeviceState(nullptr), -1);
        // A channel the playback side's recorder does not have.
        LiveDevice recorder{liveDevice("127.0.0.63", DeviceKind::RecorderByAddress)};
        Global::instance()->addDevice(&recorder);
        // The copy shares the recorder's address and differs only in the channel number.
        LiveDevice channel{recorder.config()};
        channel.channel = 5;
        QCOMPARE(syncRecordDeviceState(&channel), -1);
        Global::instance()->removeDevice(&recorder);
    }

    void replayHostAfterCleanup()
    {
        setDeviceReplayWindowFactory([](QWidget *page) { return new CountingWindow(page); });
        CountingWindow::stops = CountingWindow::cleanups = 0;
        {
            CDeviceVideoPlayback page;
            QVERIFY(page.window());
            // Only one explicit stop is made, yet the test expects 2 stops. cleanup() therefore
            // stops the replay once more before cleaning up, and then drops the window.
            page.stopAllReplay();
            page.cleanup();
            QCOMPARE(CountingWindow::stops, 2);
            QCOMPARE(CountingWindow::cleanups, 1);
            QVERIFY(!page.window());
            // With the window gone, a second round of calls leaves both counters where they were.
            page.stopAllReplay(); // nothing left to stop
            page.cleanup();
            QCOMPARE(CountingWindow::stops, 2);
            QCOMPARE(CountingWindow::cleanups, 1);
        }
        setDeviceReplayWindowFactory(nullptr);
        CLocalVideoPlayback empty; // no factory: an empty page that forwards nothing
        QVERIFY(!empty.window());
        empty.stopAllReplay();
    }

    // A null device array with count 3 and a null login result both pass through without harm.
    // layoutPage() then gives the inner widget the page's full 600×400.
    void deviceManagementForwards()
    {
        CDeviceManagement page;
        QVERIFY(page.widget());
        page.returnDevicesToSearchList(static_cast<DeviceConfig *>(nullptr), 3);
        QCOMPARE(page.onLoginResult(nullptr), 0);
        page.resize(600, 400);
        page.layoutPage();
        QCOMPARE(page.widget()->size(), QSize(600, 400));
    }
};

QTEST_MAIN(tst_ToolPages)
#include "tst_ToolPages.moc"
