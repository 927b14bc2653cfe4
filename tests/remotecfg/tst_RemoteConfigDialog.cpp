// The remote configuration dialog's logic over a recording device library:
// which pages a capability record offers and where the tree puts them, page
// selection, the reply dispatcher (current page, number, failure bit, other
// devices, damaged replies, closing), the waits with their time-outs, the
// previews, and the save and network-restart waits of the network pages.
#include "RemoteCfgFixture.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "remotecfg/NW_Ethernet_Widget.h"
#include "remotecfg/NW_Meida_Widget.h"
#include "remotecfg/NW_Ptz_Widget.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMoveEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QWindow>
#include <QtTest>

using namespace rctest;
using Page = RemoteConfigPageRow;
using Reply = RemoteConfigReplyRow;
namespace C = RemoteConfigConditions;

namespace {

// Tests the remote configuration dialog over a recording library. FakeLibrary keeps the commands
// sent as strings such as "g315" or "c1026", MessageRecorder keeps message boxes as "Title|text",
// and SettingsScope is rebuilt around each test. standInTables gives a page table (tree id, title,
// offer condition, factory, flags) whose factories build StandInPage objects that count what the
// dialog does to them, and a reply table that routes reply numbers to page ids with flags and a
// handler. open() resets the shared RemoteConfigData cache for the handle, then builds, sizes,
// sets up and shows a dialog. Tests then drive it with selectPage and onRemoteConfigReply and
// check the shown widget, the wait text, the counters, the cache and the commands sent.
constexpr int kHandle = 41;
// A second device's handle; replies carrying it are expected to change nothing.
constexpr int kOtherHandle = 42;

// Its MacAddress is the value the dispatcher test expects in the cache after a stored reply.
const char kLan[]
        = "<LANConfig MacAddress=\"00:1a:2b:3c:4d:5e\" DHCP=\"0\" IPAddress=\"127.0.0.11\" "
          "Netmask=\"255.0.0.0\" Gateway=\"127.0.0.1\" DNS1=\"127.0.0.1\" DNS2=\"127.0.0.2\" MTU=\"1500\" "
          "AllNetConnectEnable=\"0\"/>";
const char kMediaStream[]
        = "<MediaStreamConfig><StreamAccess Auth=\"1\" VideoPort=\"554\" RTPOverRTSP=\"1\" "
          "PTZPort=\"8091\" WEBPort=\"80\" RTPPacketSize=\"8192\"/></MediaStreamConfig>";
// Cloud1234 is the password that networkRestart expects the cache to keep until a save is
// accepted.
const char kCloud[] = "<P2PConfig Enable=\"1\" SyncTime=\"0\" Passwd=\"Cloud1234\"/>";
// Result 0 is the accepted answer used for saves and the network restart.
const char kAccepted[] = "<RESPONSE_PARAM Result=\"0\"/>";

// Counts calls to countIpcType; init sets it back to 0.
int g_ipcTypeReplies = 0;

template<int Cmd> RemoteCfg_Widget *standIn(RemoteConfigSetting *dialog, const DevCapability *)
{
    return new StandInPage(dialog, Cmd);
}

void countRefresh(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    ++static_cast<StandInPage *>(page)->refreshes;
}

void countIpcType(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    // The 1030 row names page 0, so the dispatcher is expected to call the handler with no page.
    QVERIFY(!page);
    ++g_ipcTypeReplies;
}

// The page table of the whole dialog, with stand-ins for every page, and a
// few replies of each kind.
const RemoteConfigTables &standInTables()
{
    // Built once on first use by the lambda and shared by every test that passes these tables.
    static const RemoteConfigTables tables = [] {
        RemoteConfigTables t;
        // Rows with this flag receive the capability record before their request; the selection
        // test shows that row 201, flagged 0, gets none.
        const unsigned hand = Page::HandCapability;
        // A null condition means the page is always offered. Tree placement does not follow this
        // order: the expected trees list Network Status before Ethernet Setup.
        t.pages = {
                {101, "Ethernet Setup", nullptr, &standIn<305>, hand, nullptr},
                {100, "Network Status", nullptr, &standIn<1026>, hand, nullptr},
                {105, "Cloudhost Config", &C::cloudHost, &standIn<315>, hand, nullptr},
                {108, "MediaStream Setup", nullptr, &standIn<600>, hand, nullptr},
                {200, "Smart Analyze", &C::smartAnalysis, &standIn<1402>, hand, nullptr},
                {201, "IO Input Alarm", &C::inputAlarm, &standIn<800>, 0, nullptr},
                {202, "Motion Alarm", nullptr, &standIn<800>, hand, nullptr},
                {300, "Video Capture", nullptr, &standIn<501>, hand, nullptr},
                {301, "Time and Title", nullptr, &standIn<500>, 0, nullptr},
                {302, "Video Encode", nullptr, &standIn<1031>, hand, nullptr},
                {303, "Picture Capture", &C::pictureCapture, &standIn<500>, 0, nullptr},
                {304, "Audio Capture", &C::audio, &standIn<500>, 0, nullptr},
                {305, "Audio Encode", &C::audio, &standIn<500>, 0, nullptr},
                {306, "Fill Light", &C::fillLight, &standIn<1300>, hand, nullptr},
                {307, "Privacy Mask", &C::privacyMask, &standIn<500>, hand, nullptr},
                {308, "Media Info", nullptr, &standIn<500>, 0, nullptr},
                {500, "Account manage ", nullptr, &standIn<203>, 0, nullptr},
                {501, "Time Setup", nullptr, &standIn<202>, 0, nullptr},
                {502, "Devices Language", nullptr, &standIn<205>, 0, nullptr},
                {503, "Log Setup", &C::deviceLog, &standIn<204>, 0, nullptr},
                {504, "System Maintain", nullptr, &standIn<0>, Page::ShownAtOnce, nullptr},
                {505, "Regular Maintain", nullptr, &standIn<206>, 0, nullptr},
                {506, "Version Info", nullptr, &standIn<1012>, 0, nullptr},
        };
        // 501 is routed to both 300 and 302, and 302 also takes 1031. The dispatcher tests show
        // that 1031 only refreshes page 302 while 501 then shows whichever of the two pages is
        // current.
        t.replies = {
                {305, 101, Reply::Store | Reply::ShowPage, &countRefresh},
                {501, 300, Reply::ShowPage | Reply::StartPreview, &countRefresh},
                {1031, 302, 0, &countRefresh}, // the page asks for its second block
                {501, 302, Reply::ShowPage | Reply::StartPreview, &countRefresh},
                {1030, 0, 0, &countIpcType},
                {822, 202, Reply::SetAnswer | Reply::ReportSuccess, nullptr},
                {1012, 506, Reply::ShowPage, &countRefresh},
        };
        return t;
    }();
    return tables;
}

QString waitText(const RemoteConfigSetting &dialog)
{
    return dialog.waitPage()->text();
}

bool shows(const RemoteConfigSetting &dialog, QWidget *widget)
{
    return dialog.pageStack()->currentWidget() == widget;
}

StandInPage *standInPage(const RemoteConfigSetting &dialog, int id)
{
    return static_cast<StandInPage *>(dialog.builtPage(id));
}

const QString kGetting = QStringLiteral("Get System Config Information...");
const QString kFailed = QStringLiteral("Failed to get the configuration from the device.");
const QString kNoAnswer = QStringLiteral("The device did not answer in time.");
const QString kRestarting = QStringLiteral("Restarting the network, please wait...");

} // namespace

class tst_RemoteConfigDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeLibrary> m_library;
    std::unique_ptr<SettingsScope> m_settings;
    std::unique_ptr<MessageRecorder> m_messages;

    // The cache is reset before construction, so nothing stored by an earlier test or another
    // handle reaches the new dialog.
    std::unique_ptr<RemoteConfigSetting> open(const RemoteConfigTables *tables,
                                              int handle = kHandle)
    {
        RemoteConfigData::instance()->resetForDevice(handle);
        auto dialog = std::make_unique<RemoteConfigSetting>(nullptr, handle, tables);
        dialog->setGeometry(0, 0, 1024, 720);
        dialog->initDevice(handle);
        dialog->show();
        return dialog;
    }

private slots:
    void init()
    {
        m_library = std::make_unique<FakeLibrary>();
        m_settings = std::make_unique<SettingsScope>(300);
        m_messages = std::make_unique<MessageRecorder>();
        g_ipcTypeReplies = 0;
    }
    // Destroys the fixtures in the reverse order of their creation in init.
    void cleanup()
    {
        m_messages.reset();
        m_settings.reset();
        m_library.reset();
    }

    void offeredPages_data()
    {
        // A null array leaves the handle without a record, while an empty one registers a record
        // with no tokens; the expected trees show both end up with the same pages.
        QTest::addColumn<QByteArray>("tokens"); // null: no capability record for the handle
        QTest::addColumn<bool>("standIns");
        // The format treeText gives: each branch as "Title[page,page]", with branches joined by
        // "|".
        QTest::addColumn<QString>("tree");
        const QString systemAll
                = "System Setup[Account manage ,Time Setup,Devices Language,Log Setup,System "
                  "Maintain,Regular Maintain,Version Info]";
        const QString mediaBase
                = "Media Setup[Video Capture,Time and Title,Video Encode,Media Info]";
        QTest::newRow("every token")
                << QByteArray(
                           "p2p_function_config RegionDetection gpio_input picture_capture audio_support "
                           "LightBoard_SinglePWM_IPC video_mask")
                << true
                << "Network Setup[Network Status,Ethernet Setup,Cloudhost Config,MediaStream Setup]|Media Setup[Video "
                   "Capture,Time and Title,Video Encode,Picture Capture,Audio Capture,Audio Encode,Fill Light,Privacy "
                   "Mask,Media Info]|Alarm Setup[Smart Analyze,IO Input Alarm,Motion Alarm]|"
                           + systemAll;
        QTest::newRow("no tokens: motion alarm alone, log offered")
                << QByteArray("") << true
                << "Network Setup[Network Status,Ethernet Setup,MediaStream Setup]|" + mediaBase
                           + "|Alarm Setup[Motion Alarm]|" + systemAll;
        QTest::newRow("no record: the defaults")
                << QByteArray() << true
                << "Network Setup[Network Status,Ethernet Setup,MediaStream "
                   "Setup]|"
                           + mediaBase + "|Alarm Setup[Motion Alarm]|" + systemAll;
        QTest::newRow("no_log")
                << QByteArray("no_log") << true
                << "Network Setup[Network Status,Ethernet Setup,MediaStream Setup]|" + mediaBase
                           + "|Alarm Setup[Motion Alarm]|System Setup[Account manage ,Time Setup,Devices Language,System "
                             "Maintain,Regular Maintain,Version Info]";
        QTest::newRow("audio, no light board")
                << QByteArray("audio_support") << true
                << "Network Setup[Network Status,Ethernet Setup,MediaStream Setup]|Media Setup[Video Capture,Time and "
                   "Title,Video Encode,Audio Capture,Audio Encode,Media Info]|Alarm Setup[Motion Alarm]|"
                           + systemAll;
        // LightBoard_LightCtrl_IPC offers Fill Light just as LightBoard_SinglePWM_IPC does, and
        // CrossBoundaryDetection offers Smart Analyze just as RegionDetection does.
        QTest::newRow("light control board, cross boundary")
                << QByteArray("LightBoard_LightCtrl_IPC CrossBoundaryDetection") << true
                << "Network Setup[Network Status,Ethernet Setup,MediaStream Setup]|Media Setup[Video Capture,Time and "
                   "Title,Video Encode,Fill Light,Media Info]|Alarm Setup[Smart Analyze,Motion Alarm]|"
                           + systemAll;
        // standIns false passes null tables, so the dialog uses its own; p2p_function_config alone
        // decides whether Cloudhost Config appears.
        QTest::newRow("this build, no cloud host")
                << QByteArray("") << false
                << "Network Setup[Network Status,Ethernet Setup,MediaStream Setup]|Media Setup[Video Capture,Time and Title,Video Encode,Media Info]|Alarm Setup[Motion Alarm]|System Setup[Account manage ,Time Setup,Devices Language,Log Setup,System Maintain,Regular Maintain,Version Info]";
        QTest::newRow("this build, cloud host")
                << QByteArray("p2p_function_config audio_support") << false
                << "Network Setup[Network Status,Ethernet Setup,Cloudhost Config,MediaStream Setup]|Media Setup[Video Capture,Time and Title,Video Encode,Audio Capture,Audio Encode,Media Info]|Alarm Setup[Motion Alarm]|System Setup[Account manage ,Time Setup,Devices Language,Log Setup,System Maintain,Regular Maintain,Version Info]";
    }
    void offeredPages()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(bool, standIns);
        QFETCH(QString, tree);
        // Static, so each data row takes the next handle from 1001 up and finds no record it did
        // not register itself.
        static int handle = 1000;
        ++handle; // a fresh handle per row: no record unless registered
        if (!tokens.isNull())
            registerCamera(handle, tokens.constData());
        auto dialog = open(standIns ? &standInTables() : nullptr, handle);
        QCOMPARE(treeText(*dialog), tree);
        // Opening asks for the network status and shows the wait page; the
        // cloud block is asked for as soon as its page exists.
        QVERIFY(shows(*dialog, dialog->waitPage()));
        QCOMPARE(waitText(*dialog), kGetting);
        QCOMPARE(dialog->currentPage(), dialog->page(100));
        if (!standIns)
            QCOMPARE(FakeLibrary::sent(), (QStringList{"g315", "c1026"}));
    }

    void selection()
    {
        registerCamera(kHandle, "gpio_input");
        auto dialog = open(&standInTables());
        // Drops the opening traffic, so only the commands from the selections below are compared.
        FakeLibrary::clear();
        // Selecting a page: capability first (where the table says so), its
        // request, the wait page; the others' previews are stopped.
        QVERIFY(dialog->selectPage(202));
        StandInPage *motion = standInPage(*dialog, 202);
        QCOMPARE(motion->capabilityHands, 1);
        QCOMPARE(motion->requests, 1);
        QCOMPARE(FakeLibrary::sent(), QStringList{"g800"});
        QVERIFY(shows(*dialog, dialog->waitPage()));
        // Page 300 was never selected, yet the test expects its preview to be stopped once.
        QCOMPARE(standInPage(*dialog, 300)->previewStops, 1);
        QCOMPARE(motion->previewStops, 0);
        // The same entry again sends nothing and changes nothing.
        QVERIFY(dialog->selectPage(202));
        QCOMPARE(motion->requests, 1);
        QCOMPARE(FakeLibrary::sent(), QStringList{"g800"});
        // A page without the hand-over gets no record.
        QVERIFY(dialog->selectPage(201));
        QCOMPARE(standInPage(*dialog, 201)->capabilityHands, 0);
        // System Maintain requests nothing and shows at once.
        QVERIFY(dialog->selectPage(504));
        QVERIFY(shows(*dialog, dialog->page(504)));
        QVERIFY(!dialog->isWaitingForPage());
        // A branch is no page.
        dialog->onTreeViewTreeClicked(dialog->treeModel()->index(0, 0));
        QCOMPARE(dialog->currentPage(), dialog->page(504));
        // A page that is not offered cannot be selected.
        QVERIFY(!dialog->selectPage(200));
    }

    void dispatcher_data()
    {
        // 100 is already current after open, so dispatcher selects only the other pages.
        QTest::addColumn<int>("page"); // selected first (100: the first page)
        QTest::addColumn<int>("handle");
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("pageShown");
        QTest::addColumn<QString>("wait"); // the wait page's text
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<QString>("mac"); // the cache's MAC afterwards
        const QString none;
        const QString mac = "00:1a:2b:3c:4d:5e";
        QTest::newRow("parsed reply, current page")
                << 101 << kHandle << 305 << QByteArray(kLan) << true << kGetting << 1 << mac;
        QTest::newRow("another device's reply")
                << 101 << kOtherHandle << 305 << QByteArray(kLan) << false << kGetting << 0 << none;
        // failure(n) is the refusal form of reply n; only a refusal of the number the current page
        // awaits fails the wait.
        QTest::newRow("refusal of the awaited number")
                << 101 << kHandle << failure(305) << QByteArray() << false << kFailed << 0 << none;
        QTest::newRow("refusal of another number")
                << 101 << kHandle << failure(600) << QByteArray() << false << kGetting << 0 << none;
        // A damaged or wrongly rooted block fails the wait and stores nothing, so the MAC stays
        // empty.
        QTest::newRow("damaged reply")
                << 101 << kHandle << 305 << QByteArray("<LANConfig MacAddress=\"X\"") << false
                << kFailed << 0 << none;
        QTest::newRow("wrong root")
                << 101 << kHandle << 305 << QByteArray("<WIFIConfig MacAddress=\"X\"/>") << false
                << kFailed << 0 << none;
        // A parsed block for a page that is not current is stored in the cache but neither shown
        // nor refreshed.
        QTest::newRow("page not current: stored only")
                << 100 << kHandle << 305 << QByteArray(kLan) << false << kGetting << 0 << mac;
        QTest::newRow("unknown number")
                << 101 << kHandle << 9999 << QByteArray(kLan) << false << kGetting << 0 << none;
        // The first block of a two-block page refreshes it while the wait page stays; the second
        // block shows it.
        QTest::newRow("first of two replies")
                << 302 << kHandle << 1031 << QByteArray("<x/>") << false << kGetting << 1 << none;
        QTest::newRow("second of two replies")
                << 302 << kHandle << 501 << QByteArray("<x/>") << true << kGetting << 1 << none;
        QTest::newRow("refusal of the first of two")
                << 302 << kHandle << failure(1031) << QByteArray() << false << kFailed << 0 << none;
    }
    void dispatcher()
    {
        QFETCH(int, page);
        QFETCH(int, handle);
        QFETCH(int, type);
        QFETCH(QByteArray, text);
        QFETCH(bool, pageShown);
        QFETCH(QString, wait);
        QFETCH(int, refreshes);
        QFETCH(QString, mac);
        registerCamera(kHandle, "");
        auto dialog = open(&standInTables());
        if (page != 100)
            QVERIFY(dialog->selectPage(page));
        dialog->onRemoteConfigReply(handle, text.constData(), type);
        StandInPage *p = standInPage(*dialog, page);
        QCOMPARE(shows(*dialog, p), pageShown);
        if (!pageShown)
            QCOMPARE(waitText(*dialog), wait);
        QCOMPARE(p->refreshes, refreshes);
        // An empty string is expected when nothing was stored, because open reset the cache for
        // this handle.
        QCOMPARE(QString::fromStdString(RemoteConfigData::instance()->lan.m_MacAddress_LANConfig),
                 mac);
    }

    void unsetHandleAndSecondSetUp()
    {
        registerCamera(kHandle, "");
        RemoteConfigSetting dialog(nullptr, kHandle, &standInTables());
        // The constructor alone leaves the login handle at -1 until initDevice.
        QCOMPARE(dialog.loginHandle(), -1);
        // Before the set-up nothing is taken, not even from "handle -1".
        dialog.onRemoteConfigReply(-1, kLan, 305);
        dialog.onRemoteConfigReply(kHandle, kLan, 305);
        dialog.setGeometry(0, 0, 1024, 720);
        dialog.initDevice(kHandle);
        QCOMPARE(FakeLibrary::sent(), QStringList{"g1026"});
        // A second set-up with the same handle sends nothing more and does not build the tree
        // again: four branches remain.
        dialog.initDevice(kHandle); // the same handle again: nothing
        QCOMPARE(FakeLibrary::sent(), QStringList{"g1026"});
        QCOMPARE(treeText(dialog).count('['), 4);
    }

    void ipcTypeNeedsNoPage()
    {
        registerCamera(kHandle, "");
        auto dialog = open(&standInTables());
        dialog->onRemoteConfigReply(kHandle, "<RESPONSE_PARAM IPC_Type=\"102\"/>", 1030);
        dialog->onRemoteConfigReply(kOtherHandle, "<RESPONSE_PARAM IPC_Type=\"100\"/>", 1030);
        // The other device's 1030 does not reach the handler, so only one call is counted.
        QCOMPARE(g_ipcTypeReplies, 1);
    }

    void waitsEnd_data()
    {
        QTest::addColumn<int>("libraryResult");
        QTest::addColumn<bool>("answer"); // the device answers 1026
        QTest::addColumn<QString>("wait");
        // -1 makes the send fail, so the failure text is expected at once; 0 makes it succeed and
        // leaves the dialog waiting for an answer or the time-out.
        QTest::newRow("not sent") << -1 << false << kFailed;
        QTest::newRow("no answer") << 0 << false << kNoAnswer;
        QTest::newRow("answered") << 0 << true << QString();
    }
    void waitsEnd()
    {
        QFETCH(int, libraryResult);
        QFETCH(bool, answer);
        QFETCH(QString, wait);
        registerCamera(kHandle, "");
        FakeLibrary::result() = libraryResult;
        auto dialog = open(nullptr);
        if (libraryResult < 0) {
            QCOMPARE(waitText(*dialog), wait); // at once
            return;
        }
        if (answer) {
            dialog->onRemoteConfigReply(
                    kHandle,
                    "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"STATIC\"/></RESPONSE_PARAM>",
                    1026);
            QVERIFY(shows(*dialog, dialog->page(100)));
            // The wait is over: its time-out can no longer replace the page.
            QVERIFY(!dialog->isWaitingForPage());
            return;
        }
        QCOMPARE(waitText(*dialog), kGetting);
        // QTRY_COMPARE polls until the time-out replaces the waiting text, which ends the wait.
        QTRY_COMPARE(waitText(*dialog), wait);
        QVERIFY(!dialog->isWaitingForPage());
        // A late answer still shows the page.
        dialog->onRemoteConfigReply(
                kHandle,
                "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"STATIC\"/></RESPONSE_PARAM>",
                1026);
        QVERIFY(shows(*dialog, dialog->page(100)));
    }

    void previews()
    {
        registerCamera(kHandle, "");
        auto dialog = open(&standInTables());
        QVERIFY(dialog->selectPage(300));
        StandInPage *capture = standInPage(*dialog, 300);
        // 501 carries StartPreview and page 300 is current, so its preview is started once.
        dialog->onRemoteConfigReply(kHandle, "<x/>", 501);
        QCOMPARE(capture->previewStarts, 1);
        // Another page stops it; closing stops every preview.
        QVERIFY(dialog->selectPage(302));
        QCOMPARE(capture->previewStops, 1);
        const int stopsBefore = standInPage(*dialog, 302)->previewStops;
        dialog->onCloseBtnClick();
        QVERIFY(!dialog->isVisible());
        // Closing stops page 302's preview once more, on top of whatever the selection itself did.
        QCOMPARE(standInPage(*dialog, 302)->previewStops, stopsBefore + 1);
        // A reply after closing fills the hidden page but starts no preview.
        StandInPage *encode = standInPage(*dialog, 302);
        // The dialog is hidden but 302 is still the current page, so the reply refreshes it
        // without a preview and with no message.
        dialog->onRemoteConfigReply(kHandle, "<x/>", 501);
        QCOMPARE(encode->refreshes, 1);
        QCOMPARE(encode->previewStarts, 0);
        QVERIFY(m_messages->messages.isEmpty());
    }

    void keysDoNotClose()
    {
        registerCamera(kHandle, "");
        auto dialog = open(&standInTables());
        for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return), int(Qt::Key_Enter)}) {
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            // None of the three keys may close the dialog.
            QCoreApplication::sendEvent(dialog.get(), &press);
            QVERIFY(dialog->isVisible());
        }
    }

    void standInSave()
    {
        registerCamera(kHandle, "");
        auto dialog = open(&standInTables());
        QVERIFY(dialog->selectPage(202));
        StandInPage *motion = standInPage(*dialog, 202);
        // Success only on the device's answer of the same number.
        QVERIFY(motion->send(822, "<MotionDetectAlarm/>") >= 0);
        QVERIFY(m_messages->messages.isEmpty());
        dialog->onRemoteConfigReply(kOtherHandle, kAccepted, 822);
        QVERIFY(m_messages->messages.isEmpty());
        dialog->onRemoteConfigReply(kHandle, kAccepted, 822);
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});
        // A second answer (no save waiting) shows nothing.
        dialog->onRemoteConfigReply(kHandle, kAccepted, 822);
        QCOMPARE(m_messages->messages.size(), 1);
        // A refusal, a time-out and a failed send are failures.
        QVERIFY(motion->send(822, "<MotionDetectAlarm/>") >= 0);
        dialog->onRemoteConfigReply(kHandle, "", failure(822));
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
        QVERIFY(motion->send(822, "<MotionDetectAlarm/>") >= 0);
        // With no answer, the save time-out adds the third message, again a failure.
        QTRY_COMPARE(m_messages->messages.size(), 3);
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
        dialog->onRemoteConfigReply(kHandle, kAccepted, 822); // too late: nothing
        QCOMPARE(m_messages->messages.size(), 3);
        // A failing library makes send return below 0 and report the failure at once, leaving no
        // save wait.
        FakeLibrary::result() = -1;
        QVERIFY(motion->send(822, "<MotionDetectAlarm/>") < 0);
        QCOMPARE(m_messages->messages.size(), 4);
        QVERIFY(!dialog->isWaitingForSave());
    }

    // Saving a network page through to the answer to 1027.
    void networkRestart_data()
    {
        // Page 101 saves with 325, 108 with 620 and 105 with 335; an accepted answer is expected
        // to send c1027 and wait for its answer.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("newAddress"); // Ethernet only
        QTest::addColumn<int>("setAnswer");      // the answer's type word; 0: none
        QTest::addColumn<int>("restartAnswer");  // the answer to 1027; 0: none
        QTest::addColumn<QStringList>("sent");   // after the save
        QTest::addColumn<QStringList>("messages");
        const QString failed = "Error|Configuration failure";
        QTest::newRow("ethernet") << 101 << QString() << 325 << 1027 << QStringList{"s325", "c1027"}
                                  << QStringList();
        // The address hint comes even when 1027 gets no answer, and that row expects no time-out
        // message after it.
        QTest::newRow("ethernet, new address")
                << 101 << "127.0.0.77" << 325 << 1027 << QStringList{"s325", "c1027"}
                << QStringList{
                           "Hint|The camera now uses the address 127.0.0.77. Log it in at that address to go on "
                           "configuring it."};
        QTest::newRow("ethernet, new address, no answer to 1027")
                << 101 << "127.0.0.77" << 325 << 0 << QStringList{"s325", "c1027"}
                << QStringList{
                           "Hint|The camera now uses the address 127.0.0.77. Log it in at that address to go on "
                           "configuring it."};
        QTest::newRow("ethernet refused") << 101 << QString() << failure(325) << 0
                                          << QStringList{"s325"} << QStringList{failed};
        QTest::newRow("ethernet unanswered")
                << 101 << QString() << 0 << 0 << QStringList{"s325"} << QStringList{failed};
        QTest::newRow("restart refused")
                << 101 << QString() << 325 << failure(1027) << QStringList{"s325", "c1027"}
                << QStringList{"Error|The network restart failed."};
        // The media stream page reports success on the set answer, so a restart time-out adds a
        // second message; the Ethernet and cloud rows expect no success message.
        QTest::newRow("restart unanswered")
                << 108 << QString() << 620 << 0 << QStringList{"s620", "c1027"}
                << QStringList{"Successe|Configuration successe",
                               "Error|The device did not answer in time."};
        QTest::newRow("media stream")
                << 108 << QString() << 620 << 1027 << QStringList{"s620", "c1027"}
                << QStringList{"Successe|Configuration successe"};
        QTest::newRow("media stream refused") << 108 << QString() << failure(620) << 0
                                              << QStringList{"s620"} << QStringList{failed};
        QTest::newRow("cloud host")
                << 105 << QString() << 335 << 1027 << QStringList{"s335", "c1027"} << QStringList();
    }
    void networkRestart()
    {
        QFETCH(int, page);
        QFETCH(QString, newAddress);
        QFETCH(int, setAnswer);
        QFETCH(int, restartAnswer);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, messages);
        // Registered so that the Cloudhost Config page is offered for the cloud rows.
        registerCamera(kHandle, "p2p_function_config CLOUD_PASSWORD NETWORK_MTU_ADD");
        auto dialog = open(nullptr);
        QVERIFY(dialog->selectPage(page));
        RemoteCfg_Widget *widget = dialog->page(page);
        // The block each page needs before it is shown; 101 takes 305, 108 takes 600 and 105 takes
        // 315.
        const int blockCmd = page == 101 ? 305 : page == 108 ? 600 : 315;
        const char *block = page == 101 ? kLan : page == 108 ? kMediaStream : kCloud;
        dialog->onRemoteConfigReply(kHandle, block, blockCmd);
        QVERIFY(shows(*dialog, widget));
        // Drops the traffic so far, so the sent list holds only the save and the restart.
        FakeLibrary::clear();
        if (page == 101) {
            auto *ip = widget->findChild<QLineEdit *>("ipAddress");
            if (!newAddress.isEmpty())
                ip->setText(newAddress);
            static_cast<NW_Ethernet_Widget *>(widget)->onSaveBtnClicked();
        } else if (page == 108) {
            static_cast<NW_Meida_Widget *>(widget)->onSaveBtnClicked();
        } else {
            // A new cloud password: the cache takes it only on the answer.
            widget->findChild<QLineEdit *>("cloudPassword")->setText("Newpass12");
            widget->findChild<QLineEdit *>("cloudPasswordConfirm")->setText("Newpass12");
            static_cast<NW_Ptz_Widget *>(widget)->onSaveBtnClicked();
            // The entered password reaches the cache only once the set is accepted, so Cloud1234
            // stays until then.
            QCOMPARE(RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig,
                     std::string("Cloud1234"));
        }
        QVERIFY(dialog->isWaitingForSave());
        QVERIFY(shows(*dialog, widget)); // nothing changes until the device answers
        const int setCmd = page == 101 ? 325 : page == 108 ? 620 : 335;
        // With no answer, QTRY_VERIFY polls until the save time-out ends the wait.
        if (setAnswer != 0)
            dialog->onRemoteConfigReply(kHandle, kAccepted, setAnswer);
        else
            QTRY_VERIFY(!dialog->isWaitingForSave());
        // Only the exact set number starts the restart; its failure form ends in the else branch
        // with the page still shown.
        if (setAnswer == setCmd) {
            QVERIFY(dialog->isRestartingNetwork());
            QVERIFY(shows(*dialog, dialog->waitPage()));
            QCOMPARE(waitText(*dialog), kRestarting);
            // Another device's answer or a refresh does not end it.
            dialog->onRemoteConfigReply(kOtherHandle, kAccepted, 1027);
            QVERIFY(shows(*dialog, dialog->waitPage()));
            if (restartAnswer != 0)
                dialog->onRemoteConfigReply(kHandle, kAccepted, restartAnswer);
            else
                QTRY_VERIFY(!dialog->isRestartingNetwork());
            QVERIFY(!dialog->isRestartingNetwork());
            QVERIFY(shows(*dialog, widget));
        } else {
            QVERIFY(!dialog->isRestartingNetwork());
            QVERIFY(shows(*dialog, widget));
        }
        QCOMPARE(FakeLibrary::sent(), sent);
        QCOMPARE(m_messages->messages, messages);
        // The password is committed only when the set was accepted.
        if (page == 105)
            QCOMPARE(RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig,
                     std::string(setAnswer == setCmd ? "Newpass12" : "Cloud1234"));
    }

    // Frameless: when the window manager's first answers leave Qt's record of
    // the dialog at the screen's corner, the dialog is put back where it was
    // shown, so combo lists and boxes open over their controls.
    void keepsItsShownPosition()
    {
        registerCamera(kHandle, "");
        RemoteConfigData::instance()->resetForDevice(kHandle);
        // No tables are passed, so the dialog builds its own pages.
        RemoteConfigSetting dialog(nullptr, kHandle);
        dialog.setGeometry(300, 200, 1024, 720);
        dialog.initDevice(kHandle);
        // Every position Qt records for the dialog.
        struct Moves : QObject
        {
            QList<QPoint> seen;
            bool eventFilter(QObject *, QEvent *event) override
            {
                if (event->type() == QEvent::Move)
                    seen << static_cast<QMoveEvent *>(event)->pos();
                return false;
            }
        } moves;
        dialog.installEventFilter(&moves);
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        dialog.show();
        // The window manager's early answer: the screen's corner.
        dialog.windowHandle()->setPosition(0, 0);
        QTRY_VERIFY(moves.seen.contains(QPoint(0, 0)));
        QTRY_COMPARE(dialog.pos(), QPoint(300, 200));
    }

    void closingDuringAWait()
    {
        registerCamera(kHandle, "");
        auto dialog = open(nullptr);
        QVERIFY(dialog->selectPage(108));
        dialog->onRemoteConfigReply(kHandle, kMediaStream, 600);
        static_cast<NW_Meida_Widget *>(dialog->page(108))->onSaveBtnClicked();
        dialog->onCloseBtnClick();
        // Closing with a save pending shows this hint and cancels the save wait.
        QCOMPARE(m_messages->messages, QStringList{"Hint|The device has not answered yet."});
        QVERIFY(!dialog->isWaitingForSave());
        // The late answer starts no restart and shows nothing.
        FakeLibrary::clear();
        // The late accepted answer must not send 1027 or show a success message.
        dialog->onRemoteConfigReply(kHandle, kAccepted, 620);
        QVERIFY(!dialog->isRestartingNetwork() && !dialog->isWaitingForSave());
        QVERIFY(FakeLibrary::sent().isEmpty());
        QCOMPARE(m_messages->messages.size(), 1);
    }

    void openCloudFromStatus()
    {
        registerCamera(kHandle, "p2p_function_config CLOUD_PASSWORD");
        auto dialog = open(nullptr);
        RemoteConfigData *cache = RemoteConfigData::instance();
        // Fills the cloud block with Enable 0 before the status arrives.
        dialog->onRemoteConfigReply(
                kHandle, "<P2PConfig Enable=\"0\" SyncTime=\"0\" Passwd=\"\"/>", 315);
        dialog->onRemoteConfigReply(
                kHandle,
                "<RESPONSE_PARAM><WIRE_NETWORK IPType=\"STATIC\"/><CLOUD LoginStatus=\"0\" "
                "ID=\"C1\"/></RESPONSE_PARAM>",
                1026);
        QVERIFY(shows(*dialog, dialog->page(100)));
        // A CLOUD element with LoginStatus 0 in the status reply is what this test pairs with a
        // visible enableCloud button.
        auto *enable = dialog->page(100)->findChild<QPushButton *>("enableCloud");
        QVERIFY(enable && enable->isVisible());
        FakeLibrary::clear();
        // The click is expected to make page 105 current, move the tree's selection to its entry,
        // set the request flag and ask for the cloud block.
        enable->click();
        QCOMPARE(dialog->currentPage(), dialog->page(105));
        QCOMPARE(dialog->treeView()->currentIndex(), dialog->indexOfPage(105));
        QVERIFY(dialog->m_openCloudRequested);
        QCOMPARE(FakeLibrary::sent(), QStringList{"g315"});
        dialog->onRemoteConfigReply(
                kHandle, "<P2PConfig Enable=\"0\" SyncTime=\"0\" Passwd=\"\"/>", 315);
        QVERIFY(!dialog->m_openCloudRequested);
        auto *login = dialog->page(105)->findChild<QComboBox *>("cloudLogin");
        // The reply that answers the click clears the flag and proposes login on, while the cache
        // keeps the camera's "0".
        QCOMPARE(login->currentIndex(), 1); // proposed on, whatever the camera said
        QCOMPARE(cache->p2p.m_Enable_P2PConfig, std::string("0"));
        // The next refresh follows the camera again.
        dialog->onRemoteConfigReply(
                kHandle, "<P2PConfig Enable=\"0\" SyncTime=\"0\" Passwd=\"\"/>", 315);
        QCOMPARE(login->currentIndex(), 0);
    }
};

QTEST_MAIN(tst_RemoteConfigDialog)
#include "tst_RemoteConfigDialog.moc"
