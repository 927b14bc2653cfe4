// The remote configuration dialog against a private simulator through the
// real device library: the dialog of each capability profile with its
// screenshots, a round trip per network page (change, save, network restart,
// close, reopen, see it), a camera moved to another address, and the
// reliability cases: silence, refusals, damaged replies, another camera's
// reply, a camera going off line, closing during a wait, refused checks.
#include "SimTestBase.h"

#include "common/Globals.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "remotecfg/NW_NetWorkStatus_Widget.h"
#include "tests/support/SimProcess.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QtTest>

using namespace rctest;

namespace {

// Indices into m_handles and dev() for the five simulated cameras, in the order initTestCase gives
// them to the simulator.
enum Camera { Full = 0, Bare = 1, Mover = 2, Unsteady = 3, Other = 4 };

} // namespace

class tst_RemoteConfigSim : public DialogSimTest
{
    Q_OBJECT

    RemoteConfigSetting *open(int camera)
    {
        // An index missing from m_handles yields handle 0; callers check the returned pointer with
        // QVERIFY.
        RemoteConfigSetting *d = m_host->openDialog(m_handles.value(camera));
        return d;
    }
    bool waitForFirstPage()
    {
        // True once the page stack shows page 100 instead of the wait page, or false after
        // kHostWaitMs.
        return QTest::qWaitFor([&] { return shown() == dialog()->page(100); }, kHostWaitMs);
    }
    // Saves the shown page and waits for the end of the network restart.
    bool saveAndRestart(RemoteCfg_Widget *page)
    {
        // The save wait comes first, so the restart check only runs once the save has been
        // answered; either timeout gives false, and the same page must be showing at the end.
        page->findChild<QPushButton *>("save")->click();
        if (!QTest::qWaitFor([&] { return !dialog()->isWaitingForSave(); }, kHostWaitMs))
            return false;
        return QTest::qWaitFor([&] { return !dialog()->isRestartingNetwork(); }, kHostWaitMs)
               && shown() == page;
    }

private slots:
    void initTestCase()
    {
        // Five cameras: Bare has the bare capability profile and no audio, Other the mixed one;
        // the networkRestartMs option keeps each simulated network restart at 300 ms.
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"name": "Full", "kind": "ipc", "serial": "RC-FULL", "password": "pw", "capability": "full"})",
                        R"({"name": "Bare", "kind": "ipc", "serial": "RC-BARE", "password": "pw", "capability": "bare", "audio": false})",
                        R"({"name": "Mover", "kind": "ipc", "serial": "RC-MOVE", "password": "pw", "capability": "full"})",
                        R"({"name": "Unsteady", "kind": "ipc", "serial": "RC-UNSTEADY", "password": "pw", "capability": "full"})",
                        R"({"name": "Other", "kind": "ipc", "serial": "RC-OTHER", "password": "pw", "capability": "mixed"})"},
                R"("networkRestartMs": 300)");
        QVERIFY(m_sim->ready());
        startHost(3000, "http://127.0.0.1/client/appget.php?pkgname=korvane.app&g_f=1&q.php?s=%s");
        // loginAll returns text naming the cameras that failed to log in, empty when all five did;
        // QVERIFY2 prints it.
        const std::string failed = loginAll({Full, Bare, Mover, Unsteady, Other});
        QVERIFY2(failed.empty(), failed.c_str());
    }
    void cleanupTestCase() { stopHost(); }
    // Tests that compare the whole message list must see only their own messages.
    void init() { m_messages->messages.clear(); }
    // Runs even after a failed check, so each test opens a fresh dialog.
    void cleanup() { m_host->closeDialog(); }

    void profilesAndScreenshots_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("shot");
        // Top-level items joined by |, their children in brackets joined by commas, as treeText
        // renders the tree; "Account manage " keeps its trailing space.
        QTest::newRow("full")
                << int(Full)
                << "Network Setup[Network Status,Ethernet Setup,Cloudhost Config,MediaStream Setup]"
                   "|Media Setup[Video Capture,Time and Title,Video Encode,Picture Capture,Audio Capture,Audio Encode,Fill Light,Privacy Mask,Media Info]"
                   "|Alarm Setup[Smart Analyze,IO Input Alarm,Motion Alarm]"
                   "|System Setup[Account manage ,Time Setup,Devices Language,Log Setup,System Maintain,Regular Maintain,Version Info]"
                << "remotecfg_full.png";
        // The bare profile loses Cloudhost Config, five media pages and two alarm pages; System
        // Setup is the same as for full.
        QTest::newRow("bare")
                << int(Bare)
                << "Network Setup[Network Status,Ethernet Setup,MediaStream Setup]"
                   "|Media Setup[Video Capture,Time and Title,Video Encode,Media Info]"
                   "|Alarm Setup[Motion Alarm]"
                   "|System Setup[Account manage ,Time Setup,Devices Language,Log Setup,System Maintain,Regular Maintain,Version Info]"
                << "remotecfg_bare.png";
    }
    void profilesAndScreenshots()
    {
        QFETCH(int, camera);
        QFETCH(QString, tree);
        QFETCH(QString, shot);
        // The wait page first (the status reply comes later).
        QVERIFY(control("delay " + dev(camera) + " 1026 300").startsWith("ok"));
        QVERIFY(open(camera));
        QCOMPARE(treeText(*dialog()), tree);
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QCOMPARE(dialog()->waitPage()->text(), QString("Get System Config Information..."));
        QVERIFY(waitForFirstPage());
        QVERIFY(control("delay " + dev(camera) + " 1026 0").startsWith("ok"));
        auto *status = static_cast<NW_NetWorkStatus_Widget *>(dialog()->page(100));
        // Waits until the status page has built its labels; more than ten shows it was filled from
        // the reply.
        QTRY_VERIFY(status->findChildren<QLabel *>().size() > 10);
        // Both have a cloud id (the full one a cloud password too): the pairing
        // code, drawn once asked for.
        QVERIFY(status->pairingButton()->isVisible());
        status->pairingButton()->click();
        QVERIFY(status->qrCodeLabel()->isVisible());
        // Expanded so the screenshot shows every child page.
        dialog()->treeView()->expandAll();
        QVERIFY(saveShot(dialog(), shot, 7, 8));
    }

    void pageScreenshots_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shot");
        QTest::newRow("network status") << 100 << "remotecfg_network_status.png";
        QTest::newRow("ethernet") << 101 << "remotecfg_ethernet.png";
        QTest::newRow("cloud host") << 105 << "remotecfg_cloud_host.png";
        QTest::newRow("media stream") << 108 << "remotecfg_media_stream.png";
    }
    void pageScreenshots()
    {
        QFETCH(int, page);
        QFETCH(QString, shot);
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        // Page 100 is already current after waitForFirstPage, so only the other pages need
        // selecting.
        if (page != 100)
            QVERIFY(showPage(page));
        QVERIFY(saveShot(dialog()->page(page), shot, 7, 8));
        QVERIFY(saveShot(dialog(), "dialog_" + shot, 7, 8));
    }

    void ethernetRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(101));
        // The page shows the address the camera was logged in at.
        QCOMPARE(field<QLineEdit>(101, "ipAddress")->text(), QString::fromStdString(dev(Full)));
        field<QLineEdit>(101, "dns2")->setText("127.0.0.53");
        field<QLineEdit>(101, "mtu")->setText("1400");
        QVERIFY(saveAndRestart(dialog()->page(101)));
        // The ethernet save leaves no message here, while the media stream save records one; on
        // failure the joined list is printed.
        QVERIFY2(m_messages->messages.isEmpty(), qPrintable(m_messages->messages.join(';')));
        // After reopening, the pages are built again and the values checked below are read back
        // from the camera.
        m_host->closeDialog();
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(101));
        QCOMPARE(field<QLineEdit>(101, "dns2")->text(), QString("127.0.0.53"));
        QCOMPARE(field<QLineEdit>(101, "mtu")->text(), QString("1400"));
    }

    void mediaStreamRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(108));
        field<QLineEdit>(108, "webPort")->setText("8080");
        field<QLineEdit>(108, "packetSize")->setText("4096");
        QVERIFY(saveAndRestart(dialog()->page(108)));
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});
        m_host->closeDialog();
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(108));
        QCOMPARE(field<QLineEdit>(108, "webPort")->text(), QString("8080"));
        QCOMPARE(field<QLineEdit>(108, "packetSize")->text(), QString("4096"));
    }

    void cloudHostRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(105));
        // The Full camera starts with index 1 here.
        QCOMPARE(field<QComboBox>(105, "cloudLogin")->currentIndex(), 1);
        field<QLineEdit>(105, "cloudPassword")->setText("NewPass99");
        field<QLineEdit>(105, "cloudPasswordConfirm")->setText("NewPass99");
        field<QComboBox>(105, "syncTime")->setCurrentIndex(1);
        QVERIFY(saveAndRestart(dialog()->page(105)));
        QVERIFY(m_messages->messages.isEmpty());
        m_host->closeDialog();
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(105));
        QCOMPARE(field<QLineEdit>(105, "cloudPassword")->text(), QString("NewPass99"));
        QCOMPARE(field<QComboBox>(105, "syncTime")->currentIndex(), 1);
    }

    void networkStatusFollowsTheCamera()
    {
        // config-set replaces the simulator's reply to 1026 (cloud LoginStatus 0) and to 306
        // (wireless enabled, ESSID Backyard) for the Other camera.
        QVERIFY(control("config-set " + dev(Other)
                        + " 1026 <RESPONSE_PARAM><CLOUD LoginStatus=\"0\"/></RESPONSE_PARAM>")
                        .startsWith("ok"));
        QVERIFY(control("config-set " + dev(Other)
                        + " 306 <WIFIConfig Enable=\"1\" ESSID=\"Backyard\"/>")
                        .startsWith("ok"));
        QVERIFY(open(Other));
        QVERIFY(waitForFirstPage());
        auto *status = static_cast<NW_NetWorkStatus_Widget *>(dialog()->page(100));
        // Looks for a label on the status page with exactly this text; status is captured by
        // reference, so the reassignment after reopening makes it search the new page.
        auto has = [&status](const QString &text) {
            for (QLabel *l : status->findChildren<QLabel *>())
                if (l->text() == text)
                    return true;
            return false;
        };
        QVERIFY(has("Offline"));
        QVERIFY(status->wirelessBox()->isVisible());
        QVERIFY(has("Backyard"));
        // The mixed profile has no_qr_code: no pairing code.
        QVERIFY(!status->qrCodeLabel()->isVisible());
        m_host->closeDialog();
        // LoginStatus switched to 1 while the dialog is closed; the reopened page must show
        // Online.
        QVERIFY(control("config-set " + dev(Other)
                        + " 1026 <RESPONSE_PARAM><CLOUD LoginStatus=\"1\"/></RESPONSE_PARAM>")
                        .startsWith("ok"));
        QVERIFY(open(Other));
        QVERIFY(waitForFirstPage());
        status = static_cast<NW_NetWorkStatus_Widget *>(dialog()->page(100));
        QVERIFY(has("Online"));
    }

    void cameraMovesToItsNewAddress()
    {
        const std::string target = m_sim->addr(77);
        QVERIFY(open(Mover));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(101));
        // Outside loopback: refused by the camera, nothing moves.
        field<QLineEdit>(101, "ipAddress")->setText("192.168.1.50");
        // Clicked directly instead of through saveAndRestart, because this save must fail and no
        // restart may follow.
        field<QPushButton>(101, "save")->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForSave(); }, kHostWaitMs));
        QCOMPARE(m_messages->messages, QStringList{"Error|Configuration failure"});
        QVERIFY(!dialog()->isRestartingNetwork());
        // The simulator still reports the camera at its original address.
        QCOMPARE(control("address RC-MOVE"), QString::fromStdString("ok " + dev(Mover)));
        // Another loopback address: after the answer to 1027 it moves there,
        // and the operator is told to log it in at that address.
        m_messages->messages.clear();
        field<QLineEdit>(101, "ipAddress")->setText(QString::fromStdString(target));
        QVERIFY(saveAndRestart(dialog()->page(101)));
        QCOMPARE(m_messages->messages,
                 QStringList{QString::fromStdString(
                         "Hint|The camera now uses the address " + target
                         + ". Log it in at that address to go on configuring it.")});
        // The move is asynchronous: up to 5 s for the simulator to report the new address, then up
        // to 10 s for the old handle to stop being logged in.
        QTRY_COMPARE_WITH_TIMEOUT(
                control("address RC-MOVE"), QString::fromStdString("ok " + target), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(m_host->status(m_handles.value(Mover)) != ZK_STATUS_LOGGED_IN,
                                 10000);
        // The new handle replaces the old one in m_handles, so anything using Mover afterwards
        // reaches the camera at its new address.
        const int moved = m_host->login(target, "pw");
        QVERIFY(moved > 0);
        m_handles[Mover] = moved;
    }

    void refusedCheckSendsNothing()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(101));
        // The last set the simulator recorded under 325 for Full, compared afterwards to show that
        // nothing new arrived.
        const QString before = control("last-set " + dev(Full) + " 325");
        field<QLineEdit>(101, "mtu")->setText("9000");
        field<QPushButton>(101, "save")->click();
        // 9000 lies outside 576–1500, so the dialog's own check refuses it and the message is
        // recorded during the click itself.
        QCOMPARE(m_messages->messages, QStringList{"Error|MTU can only be between 576 and 1500"});
        QVERIFY(!dialog()->isWaitingForSave()); // no set went out to wait for
        QCOMPARE(control("last-set " + dev(Full) + " 325"), before);
    }

    void unansweredAndRefusedReplies_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cmd");
        QTest::addColumn<QString>("fault"); // control command words after the device and number
        QTest::addColumn<QString>("wait");
        // Every refused or damaged reply gives this same text; only the muted reply gives the
        // timeout text.
        const QString failed = "Failed to get the configuration from the device.";
        QTest::newRow("status muted") << 100 << 1026 << "mute"
                                      << "The device did not answer in time.";
        QTest::newRow("ethernet refused") << 101 << 305 << "fail" << failed;
        QTest::newRow("media stream wrong root") << 108 << 600 << "garble wrong-root" << failed;
        QTest::newRow("media stream cut short") << 108 << 600 << "garble truncated" << failed;
        QTest::newRow("cloud host not XML") << 105 << 315 << "garble non-xml" << failed;
        QTest::newRow("status empty") << 100 << 1026 << "garble empty" << failed;
    }
    void unansweredAndRefusedReplies()
    {
        QFETCH(int, page);
        QFETCH(int, cmd);
        QFETCH(QString, fault);
        QFETCH(QString, wait);
        // Control commands take the form word, address, number, argument: "garble wrong-root"
        // becomes "garble <address> 600 wrong-root", and "mute" becomes "mute <address> 1026 on".
        const std::string prefix = " " + dev(Unsteady) + " " + std::to_string(cmd);
        const QStringList words = fault.split(' ');
        QVERIFY(control(words[0].toStdString() + prefix + " "
                        + (words.size() > 1 ? words[1].toStdString() : "on"))
                        .startsWith("ok"));
        QVERIFY(open(Unsteady));
        // Page 100 is requested on opening, so its fault applies at once; other pages are
        // requested by selectPage after the first page has loaded.
        if (page != 100) {
            QVERIFY(waitForFirstPage());
            QVERIFY(dialog()->selectPage(page));
        }
        // The wait ends on the fault or on timeout, with the wait page left up showing the error
        // text.
        QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForPage(); }, kHostWaitMs));
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QCOMPARE(dialog()->waitPage()->text(), wait);
        // The same word with the argument off removes the fault.
        QVERIFY(control(words[0].toStdString() + prefix + " off").startsWith("ok"));
        // Selecting the page again asks again, and now it comes.
        if (page != 100) {
            // Selecting another page and then this one again makes the dialog ask again, and
            // showPage needs the page to fill this time; page 100 is not checked again.
            QVERIFY(showPage(page == 101 ? 108 : 101));
            QVERIFY(showPage(page));
        }
    }

    void anotherCamerasReplyIsDropped()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        // Holding Full's 305 reply for 600 ms lets the Other camera's 305 reply arrive first.
        QVERIFY(control("delay " + dev(Full) + " 305 600").startsWith("ok"));
        const int fullBefore = m_host->received(m_handles.value(Full), 305);
        QVERIFY(dialog()->selectPage(101));
        // The other camera's LAN block arrives first and must not fill the page.
        const int otherBefore = m_host->received(m_handles.value(Other), 305);
        // Asks the library for Other's LAN block directly; a negative result means the request was
        // not sent.
        QVERIFY(DeviceConfigCmd::instance()->getZKLocDVRConfig(m_handles.value(Other), 305) >= 0);
        QVERIFY(QTest::qWaitFor(
                [&] { return m_host->received(m_handles.value(Other), 305) > otherBefore; },
                kHostWaitMs));
        // Full's count is unchanged, so the reply that arrived was Other's, and the wait page
        // still showing means the dialog ignored it.
        QCOMPARE(m_host->received(m_handles.value(Full), 305), fullBefore); // still delayed
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QVERIFY(QTest::qWaitFor([&] { return shown() == dialog()->page(101); }, kHostWaitMs));
        // The page is filled from Full's own reply, not from Other's.
        QCOMPARE(field<QLineEdit>(101, "ipAddress")->text(), QString::fromStdString(dev(Full)));
        QVERIFY(control("delay " + dev(Full) + " 305 0").startsWith("ok"));
    }

    void refusedSave()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(108));
        // The camera refuses the media stream save while fail is on; afterwards the stored 600
        // block must not contain the new port.
        QVERIFY(control("fail " + dev(Full) + " 620 on").startsWith("ok"));
        field<QLineEdit>(108, "webPort")->setText("8181");
        field<QPushButton>(108, "save")->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForSave(); }, kHostWaitMs));
        QCOMPARE(m_messages->messages, QStringList{"Error|Configuration failure"});
        QVERIFY(!dialog()->isRestartingNetwork());
        QVERIFY(control("fail " + dev(Full) + " 620 off").startsWith("ok"));
        QVERIFY(!control("config " + dev(Full) + " 600").contains("8181"));
    }

    void cameraGoesOffline()
    {
        QVERIFY(open(Unsteady));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(108));
        // Waits up to 10 s for the host to see the camera as logged out before saving.
        QVERIFY(control("offline " + dev(Unsteady)).startsWith("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(m_host->status(m_handles.value(Unsteady)) != ZK_STATUS_LOGGED_IN,
                                 10000);
        field<QPushButton>(108, "save")->click();
        QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForSave(); }, kHostWaitMs));
        QCOMPARE(m_messages->messages, QStringList{"Error|Configuration failure"});
        // Selecting a page while the camera is off line ends on the wait page.
        QVERIFY(dialog()->selectPage(101));
        QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForPage(); }, kHostWaitMs));
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        // Waits up to 20 s for the host to log the camera in again before the test ends.
        QVERIFY(control("online " + dev(Unsteady)).startsWith("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(m_host->status(m_handles.value(Unsteady)) == ZK_STATUS_LOGGED_IN,
                                 20000);
    }

    void closingDuringWaits()
    {
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        // The 600 reply held for 500 ms keeps the page request open while the dialog is closed.
        QVERIFY(control("delay " + dev(Full) + " 600 500").startsWith("ok"));
        const int handle = m_handles.value(Full);
        const int blocksBefore = m_host->received(handle, 600);
        QVERIFY(dialog()->selectPage(108));
        dialog()->onCloseBtnClick();
        QVERIFY(m_messages->messages.isEmpty()); // nothing was being saved
        // The late reply reaches the closed dialog.
        QVERIFY(QTest::qWaitFor([&] { return m_host->received(handle, 600) > blocksBefore; },
                                kHostWaitMs));
        QVERIFY(!dialog()->isVisible());
        QVERIFY(m_messages->messages.isEmpty());
        QVERIFY(control("delay " + dev(Full) + " 600 0").startsWith("ok"));
        // Closed on the host side before opening it again.
        m_host->closeDialog();
        // Closing while a save waits tells the operator.
        QVERIFY(open(Full));
        QVERIFY(waitForFirstPage());
        QVERIFY(showPage(108));
        // The 620 answer held for 500 ms keeps the save waiting when the close button is clicked.
        QVERIFY(control("delay " + dev(Full) + " 620 500").startsWith("ok"));
        const int answersBefore = m_host->received(handle, 620);
        field<QPushButton>(108, "save")->click();
        dialog()->onCloseBtnClick();
        QCOMPARE(m_messages->messages, QStringList{"Hint|The device has not answered yet."});
        // The late answer arrives and starts nothing.
        QVERIFY(QTest::qWaitFor([&] { return m_host->received(handle, 620) > answersBefore; },
                                kHostWaitMs));
        QVERIFY(!dialog()->isRestartingNetwork());
        // Still only the hint: the late answer recorded no message of its own.
        QCOMPARE(m_messages->messages.size(), 1);
        QVERIFY(control("delay " + dev(Full) + " 620 0").startsWith("ok"));
    }
};

QTEST_MAIN(tst_RemoteConfigSim)
#include "tst_RemoteConfigSim.moc"
