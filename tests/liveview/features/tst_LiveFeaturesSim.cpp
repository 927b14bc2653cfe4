// The PTZ panel, the preset page and talk against a private simulator: the
// texts reach the devices (which record the last PTZ command per channel and
// keep presets per channel), the preset list comes back as status 21, and
// talk frames arrive at the device.
#include "FeatureFixture.h"

#include "tests/support/QuestionAnswers.h"
#include "tests/support/SimProcess.h"

#include "device/CallbackRecords.h"
#include "device/PtzControl.h"
#include "liveview/AddPresetDlg.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewPTZWidget.h"
#include "liveview/PTZPresetWidget.h"
#include "liveview/PtzCommands.h"
#include "media/AudioInput.h"
#include "media/TalkFramer.h"

#include "zentrik.h"

#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace {

// One callback report: the log-in handle it came for, its status code and a copy of its text.
struct Status
{
    int handle = 0;
    int code = 0;
    QByteArray text;
};

QMutex g_statusMutex;
// The status callback appends here while the test body counts and reads, so every access below
// takes g_statusMutex first.
QList<Status> g_statuses; // guarded by g_statusMutex

// Stores a null text as an empty array so later reads never see null; it always returns 0.
int onStatus(int handle, int code, const char *text, void *)
{
    QMutexLocker lock(&g_statusMutex);
    g_statuses.append({handle, code, QByteArray(text ? text : "")});
    return 0;
}

// Counts reports matching both handle and code. Tests take this count before an action and wait
// for it to grow, so an older report with the same code cannot satisfy the wait.
int countStatus(int handle, int code)
{
    QMutexLocker lock(&g_statusMutex);
    int n = 0;
    for (const Status &s : qAsConst(g_statuses))
        n += s.handle == handle && s.code == code ? 1 : 0;
    return n;
}

// Scans from the end so the newest matching text wins; with no match it returns an empty array.
QByteArray lastText(int handle, int code)
{
    QMutexLocker lock(&g_statusMutex);
    for (int i = g_statuses.size() - 1; i >= 0; --i) {
        if (g_statuses.at(i).handle == handle && g_statuses.at(i).code == code)
            return g_statuses.at(i).text;
    }
    return QByteArray();
}

using StatusPtr = std::unique_ptr<DeviceStatusRecord>;

// Builds a status record from the newest text for that handle and code, as the panel and grid
// handlers expect. With no report yet, the text is empty.
StatusPtr record(int handle, int code)
{
    const QByteArray text = lastText(handle, code);
    return makeDeviceStatusRecord(handle, code, text.constData(), -1, nullptr);
}

} // namespace

class tst_LiveFeaturesSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void panelSteersCameraAndRecorderChannel();
    void presetsRoundTrip();
    void talkReachesDevice();
    // Last: the camera reboots.
    void factoryResetFromDeviceMenu();

private:
    // A page whose cells and panel speak to the real library.
    void useLibrary(PageFixture &f)
    {
        f.library.zk = libraryZentrikApi();
        f.library.om = libraryOmbrelApi();
        // The fixture's registry is registered here so the live features look up this page's
        // devices.
        setLiveFeatureRegistry(&f.reg.registry);
    }
    // Asks the device for its preset list and waits for the answer.
    QByteArray presetList(LiveDevice *device)
    {
        // The count is taken before sending, so an earlier code 21 reply cannot be mistaken for
        // the answer to this request.
        const int before = countStatus(device->loginHandle, 21);
        PtzControl().sendXmlCmd(device, PtzCommands::presetListRequest().constData());
        // After 10 seconds the text "no answer" is returned, so the caller's QCOMPARE fails and
        // shows that text.
        if (!QTest::qWaitFor([&] { return countStatus(device->loginHandle, 21) > before; }, 10000))
            return QByteArray("no answer");
        return lastText(device->loginHandle, 21);
    }
    std::string ptz(int device, int channel)
    {
        // Asks the simulator's control channel for the last PTZ command recorded on that device
        // index and channel; replies look like "ok up".
        return m_sim->control("ptz " + m_sim->device(device) + " " + std::to_string(channel));
    }

    // Owns the simulator process; cleanupTestCase resets it only after both log-outs.
    std::unique_ptr<simtest::SimProcess> m_sim;
    // Log-in handles from initTestCase. Every test copies them into its own registry records
    // because the fixture does not log in itself.
    int m_camera = 0;
    int m_recorder = 0;
};

void tst_LiveFeaturesSim::initTestCase()
{
    // Device 0 is a camera with AAC audio and device 1 is a four-channel recorder without audio.
    // Both use password "pw", which the log-ins below must match.
    m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
            R"({"kind": "ipc", "password": "pw", "audio": true, "audioCodec": "AAC"})",
            R"({"kind": "nvr", "password": "pw", "channels": 4, "audio": false})"});
    QVERIFY(m_sim->ready());
    ZK_Init(6);
    ZK_Init(0);
    // The callback is set before logging in, so the code 4 reports from both log-ins are recorded.
    ZK_SetStatusCallback(&onStatus, nullptr);
    m_camera = ZK_Login(m_sim->device(0).c_str(), 8091, "admin", "pw");
    m_recorder = ZK_Login(m_sim->device(1).c_str(), 555, "admin", "pw");
    QVERIFY(m_camera > 0 && m_recorder > 0);
    // Code 4 marks a finished log-in; the reset test later waits for another one after the reboot.
    QVERIFY(QTest::qWaitFor(
            [&] { return countStatus(m_camera, 4) > 0 && countStatus(m_recorder, 4) > 0; }, 10000));
}

void tst_LiveFeaturesSim::cleanupTestCase()
{
    ZK_Logout(m_camera);
    // The recorder handle is closed with the recorder log-out call, and the library is cleaned up
    // before the simulator stops.
    ZK_LogoutNvr(m_recorder);
    ZK_Cleanup();
    m_sim.reset();
}

void tst_LiveFeaturesSim::panelSteersCameraAndRecorderChannel()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice(m_sim->device(0).c_str());
    camera->loginHandle = m_camera;
    f.reg.addDevice(m_sim->device(1).c_str(),
                    DeviceKind::RecorderByAddress,
                    "Default",
                    "",
                    DeviceState::Online,
                    4);
    LiveDevice *channel3 = f.reg.channel(m_sim->device(1).c_str(), 3);
    // The panel sends through the channel record, so the channel record needs the recorder's
    // handle too.
    channel3->loginHandle = m_recorder;
    f.build();
    useLibrary(f);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());

    f.show(camera, 0);
    auto *up = panel->findChild<QPushButton *>(QStringLiteral("m_btnUp"));
    // Pressing sends "up" and releasing sends "stop". QTRY polls the simulator until the command
    // shows up or 10 seconds pass.
    QTest::mousePress(up, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ptz(0, 0), std::string("ok up"), 10000);
    QTest::mouseRelease(up, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(ptz(0, 0), std::string("ok stop"), 10000);
    // The slot is called directly, without a mouse event; on a camera "Focus+" arrives as
    // FocusFarAutoOff.
    panel->on_m_btnFocusAdd_pressed();
    QTRY_COMPARE_WITH_TIMEOUT(ptz(0, 0), std::string("ok FocusFarAutoOff"), 10000);

    // On a recorder channel "Exposure+" zooms out, on channel index 2.
    f.show(channel3, 1);
    panel->on_m_btnLightAdd_pressed();
    QTRY_COMPARE_WITH_TIMEOUT(ptz(1, 2), std::string("ok zoomwide"), 10000);
    panel->on_m_btnRangeSub_pressed();
    // "Range-" on the recorder channel arrives as IrisCloseAutoOff.
    QTRY_COMPARE_WITH_TIMEOUT(ptz(1, 2), std::string("ok IrisCloseAutoOff"), 10000);
}

void tst_LiveFeaturesSim::presetsRoundTrip()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice(m_sim->device(0).c_str());
    camera->loginHandle = m_camera;
    f.build();
    useLibrary(f);
    f.show(camera, 0);
    auto *panel = static_cast<MainviewPTZWidget *>(f.page->deviceList()->ptzPanel());
    panel->showPresetPage(1);
    PTZPresetWidget *page = panel->presetPage();

    // Preset 12 is added before 3 through the add dialog, to check the order the device reports.
    for (const char *preset : {"12", "3"}) {
        page->on_m_btnPresetEdit_clicked();
        page->addDialog()->presetBox()->setCurrentText(QLatin1String(preset));
        page->addDialog()->on_m_btnOK_clicked();
    }
    // The list is the count followed by each preset, each ending in '^', in ascending order: two
    // presets, 3 then 12, give "2^3^12^".
    QCOMPARE(presetList(camera), QByteArray("2^3^12^"));
    // The reply is passed to the panel by hand from the newest code 21 report; reopening the page
    // then shows two rows.
    panel->onPresetListReply(record(m_camera, 21).get());
    panel->showPresetPage(1);
    QCOMPARE(page->model()->rowCount(), 2);

    // Row 0 is preset 3 because the list comes back sorted.
    page->listView()->setCurrentIndex(page->model()->index(0, 0)); // preset 3
    page->on_m_btnPresetRun_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(ptz(0, 0), std::string("ok callpreset 3"), 10000);
    // Deletes the selected preset 3, leaving only 12: "1^12^".
    page->on_m_btnPresetDelte_clicked();
    QCOMPARE(presetList(camera), QByteArray("1^12^"));
}

void tst_LiveFeaturesSim::talkReachesDevice()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice(m_sim->device(0).c_str());
    camera->loginHandle = m_camera;
    camera->audioAvailable = true;
    f.build();
    useLibrary(f);
    f.cell(0)->bindDevice(camera, 0);
    // A microphone, whatever this computer has (the frames below stand for
    // its capture).
    AudioInput::setInputProbe([] { return true; });
    // Puts back an empty probe on every exit, including an early return from a failed check.
    const auto realProbe = qScopeGuard([] { AudioInput::setInputProbe({}); });

    // Code 6 reports that talk opened and code 8 that it closed. Each wait compares against the
    // count taken just before.
    const int opened = countStatus(m_camera, 6);
    QCOMPARE(f.cell(0)->talkOpen(), 0);
    QVERIFY(QTest::qWaitFor([&] { return countStatus(m_camera, 6) > opened; }, 10000));
    // The grid learns the talk state only from this call, so it is made by hand with the device's
    // report.
    f.grid()->onTalkStatus(camera, record(m_camera, 6).get());
    QVERIFY(f.cell(0)->isTalkOn());
    QVERIFY(f.grid()->isTalkOpen());

    // What the microphone capture sends, three encoded frames.
    const TalkHooks hooks = makeTalkHooks(camera, LoginType::Local);
    // Three 64-byte frames filled with 0, 1 and 2, numbered 0 to 2 in both counters; the simulator
    // must report frames=3.
    for (quint32 i = 0; i < 3; ++i) {
        TalkFrame frame;
        frame.data = QByteArray(64, char(i));
        frame.length = quint32(frame.data.size());
        frame.sequence32 = i;
        frame.sequence16 = quint16(i);
        hooks.send(frame);
    }
    const std::string talkCmd = "talk " + m_sim->device(0);
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->control(talkCmd).find("frames=3") != std::string::npos, 10000);

    const int closed = countStatus(m_camera, 8);
    QCOMPARE(f.cell(0)->talkClose(), 0);
    QVERIFY(QTest::qWaitFor([&] { return countStatus(m_camera, 8) > closed; }, 10000));
    f.grid()->onTalkStatus(camera, record(m_camera, 8).get());
    QVERIFY(!f.cell(0)->isTalkOn());
    QVERIFY(!f.grid()->isTalkOpen());
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->control(talkCmd).find("open=0") != std::string::npos, 10000);
}

void tst_LiveFeaturesSim::factoryResetFromDeviceMenu()
{
    PageFixture f;
    LiveDevice *camera = f.reg.addDevice(m_sim->device(0).c_str());
    camera->loginHandle = m_camera;
    f.build();
    useLibrary(f);
    // "0^" is an empty list. The camera must still hold presets here, or the final check would
    // pass without any reset.
    QVERIFY(presetList(camera) != "0^"); // presets stored by the preset test

    MainviewDeviceList *list = f.page->deviceList();
    QStandardItem *item = list->deviceItem(QString::fromLatin1(camera->address));
    QVERIFY(item);
    list->treeView()->setCurrentIndex(item->index());
    QMenu *menu = list->menuFor(item->index());
    // A device row must open the shared device menu, the one that holds the reset action.
    QVERIFY(menu == list->deviceMenu());
    QAction *reset = nullptr;
    // If several actions carried the same text, the last one would be kept.
    for (QAction *a : menu->actions()) {
        if (a->text() == QLatin1String("Restore factory"))
            reset = a;
    }
    QVERIFY(reset);
    // Counted before triggering, so only a log-in after the reboot satisfies the wait below.
    const int logins = countStatus(m_camera, 4);
    QuestionAnswers yes;
    reset->trigger();
    // The reset asks exactly one confirmation question, answered by the object above.
    QCOMPARE(yes.questions.size(), 1);
    // The device drops off for its reboot and the library logs in again.
    QVERIFY(QTest::qWaitFor([&] { return countStatus(m_camera, 3) > 0; }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return countStatus(m_camera, 4) > logins; }, 15000));
    // After the reset the camera reports no presets.
    QCOMPARE(presetList(camera), QByteArray("0^"));
}

QTEST_MAIN(tst_LiveFeaturesSim)
#include "tst_LiveFeaturesSim.moc"
