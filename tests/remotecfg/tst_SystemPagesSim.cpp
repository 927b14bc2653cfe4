// The camera's system pages against a private simulator through the real
// device library: each page opened from the tree (the wait page gives way to
// the filled page; a screenshot of it), a round trip per page (change, save,
// close, reopen, see it, and see it in the simulator's block), the accounts
// (add, change another account's password, delete), the clock with and
// without half-hour zones and DST, the reboot and recovery controls, and the
// reliability cases (refusal, silence, damaged replies, a camera rebooting
// while a page waits or saves), and what an Operator log-in may not change.
#include "SimTestBase.h"

#include "common/Globals.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "remotecfg/SY_Account_Widget.h"
#include "remotecfg/SY_SystemMaintain_Widget.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStackedWidget>
#include <QtTest>

using namespace rctest;

namespace {

// Indexes of the four cameras, in the order their descriptions are given to the simulator in
// initTestCase; they are also the keys of m_handles.
enum Camera { Full = 0, Bare = 1, Rebooter = 2, Operated = 3 };

} // namespace

// Each test opens the configuration dialog for one simulated camera, works its system pages
// through their named child widgets, and checks the result three ways: the messages the dialog
// reports, the block the simulator stored, and the page after a reopen.
class tst_SystemPagesSim : public DialogSimTest
{
    Q_OBJECT

    // After a reboot: the camera on line and its log-in back.
    bool loggedInAgain(int camera)
    {
        // Two waits in turn, each bounded by kHostWaitMs: first the simulator must report the
        // camera on line, then the host's status for the stored handle must be logged in again; if
        // the first times out the second is not started and false is returned.
        return QTest::qWaitFor([&] { return control("state " + dev(camera)).contains("online=1"); },
                               kHostWaitMs)
               && QTest::qWaitFor(
                       [&] {
                           return m_host->status(m_handles.value(camera)) == ZK_STATUS_LOGGED_IN;
                       },
                       kHostWaitMs);
    }
    // The camera reboots while the page waits for its data (a get, delayed)
    // or for the answer to its save (a set, its answer delayed): the wait
    // ends with the text expected, and the camera's block and the page show
    // either the old or the new values, never a mix.
    void rebootMidway(int page, int cmd, const QString &fault, const QString &expected)
    {
        // The device name is taken once, because the fault, the reboot and the clearing of the
        // delay all address the same camera.
        const std::string device = dev(Rebooter);
        // For example, cmd 228 falls in 220 to 229 and takes the saving branch, while 206 takes
        // the branch that waits for the page's data.
        const bool saving = cmd >= 220 && cmd < 230; // a set of the system pages, else their get
        QVERIFY(open(Rebooter));
        QString before, wanted;
        // For a save the page must be filled before the fault goes in, so the old block is read
        // and the three new values are set here; they are the values the check after the reboot
        // looks for.
        if (saving) {
            QVERIFY(showPage(page));
            before = block(Rebooter, 206);
            field<QComboBox>(page, "maintainEnable")->setCurrentIndex(1);
            field<QComboBox>(page, "maintainDate")->setCurrentIndex(2);
            field<QDateTimeEdit>(page, "maintainTime")->setTime(QTime(4, 5, 6));
        }
        // A fault such as "delay 228 2500" becomes "delay <device> 228 2500": its first word, the
        // device, then the rest. The dialog is opened before this, so opening it is not delayed.
        QVERIFY(control(fault.section(' ', 0, 0).toStdString() + " " + device + " "
                        + fault.section(' ', 1).toStdString())
                        .startsWith("ok"));
        // Emptied so that the wait below stops on the save's own outcome and not on an earlier
        // message.
        m_messages->messages.clear();
        if (saving) {
            field<QPushButton>(page, "save")->click();
            QVERIFY(dialog()->isWaitingForSave());
        } else {
            // No showPage here: the page must stay on the wait page while the delayed get is still
            // out.
            QVERIFY(dialog()->selectPage(page));
            QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
            QVERIFY(dialog()->isWaitingForPage());
        }
        // The reboot is asked for while the request is still held by the delay, so the camera goes
        // away with that request unanswered.
        QVERIFY(control("reboot " + device).startsWith("ok"));
        if (saving) {
            QVERIFY(QTest::qWaitFor(
                    [&] {
                        return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty();
                    },
                    kHostWaitMs));
            // Exactly one message is expected, equal to the text the row gives.
            QCOMPARE(m_messages->messages, QStringList{expected});
        } else {
            QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForPage(); }, kHostWaitMs));
            // After a failed get the dialog still shows the wait page, now carrying the row's
            // text.
            QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
            QCOMPARE(dialog()->waitPage()->text(), expected);
        }
        // The delay is set back to 0 before waiting for the log-in, so the reopen below and later
        // tests are not slowed.
        QVERIFY(control("delay " + device + " " + std::to_string(cmd) + " 0").startsWith("ok"));
        QVERIFY(loggedInAgain(Rebooter));
        if (!saving)
            return;
        // The saved block is read again only after the camera is back on line and logged in.
        const QString after = block(Rebooter, 206);
        // whole is true only when all three new values are in the block: Enable 1, Day 2 and Time
        // 04:05:06.
        const bool whole = after.contains("Enable=\"1\"") && after.contains("Day=\"2\"")
                           && after.contains("Time=\"04:05:06\"");
        // Either the block is unchanged or it holds every new value; on failure the message shows
        // both blocks.
        QVERIFY2(after == before || whole, qPrintable(before + " -> " + after));
        QVERIFY(reopen(Rebooter, page));
        // The reopened page has to agree with the block: 1, 2 and 04:05:06 when the save went
        // through whole, else the old values the test expects, index 0, index 7 and 03:00:00.
        QCOMPARE(field<QComboBox>(page, "maintainEnable")->currentIndex(), whole ? 1 : 0);
        QCOMPARE(field<QComboBox>(page, "maintainDate")->currentIndex(), whole ? 2 : 7);
        QCOMPARE(field<QDateTimeEdit>(page, "maintainTime")->time(),
                 whole ? QTime(4, 5, 6) : QTime(3, 0, 0));
    }

private slots:
    void initTestCase()
    {
        // Four camera descriptions plus extra simulator settings; the 1500 ms reboot time is
        // shorter than the 2500 ms delays the reliability rows use.
        m_sim = std::make_unique<simtest::SimProcess>(
                std::vector<std::string>{
                        R"({"name": "Full", "kind": "ipc", "serial": "SY-FULL", "password": "pw", "capability": "full"})",
                        R"({"name": "Bare", "kind": "ipc", "serial": "SY-BARE", "password": "pw", "capability": "bare", "audio": false})",
                        R"({"name": "Rebooter", "kind": "ipc", "serial": "SY-REBOOT", "password": "pw", "capability": "bare"})",
                        R"({"name": "Operated", "kind": "ipc", "serial": "SY-OPER", "password": "pw", "capability": "full",
                    "accounts": [{"user": "op", "password": "op1", "group": "Operator"}]})"},
                R"("networkRestartMs": 300, "rebootMs": 1500)");
        QVERIFY(m_sim->ready());
        startHost();
        // loginAll returns an empty string when every log-in worked, and otherwise text that
        // becomes the failure message.
        const std::string failed = loginAll({Full, Bare, Rebooter});
        QVERIFY2(failed.empty(), failed.c_str());
        // An Operator of the camera's configured accounts.
        const int operatorHandle = m_host->login(dev(Operated), "op1", "op");
        QVERIFY(operatorHandle > 0);
        // Stored like the others, so open(Operated) and m_handles.value work with this Operator
        // session instead of an administrator's.
        m_handles.insert(Operated, operatorHandle);
    }
    void cleanupTestCase() { stopHost(); }
    // Each test starts with no messages, so comparing against a whole list is exact.
    void init() { m_messages->messages.clear(); }
    // Closing the dialog after each test makes every test open a fresh one.
    void cleanup() { m_host->closeDialog(); }

    void pagesAndScreenshots_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shot");
        QTest::newRow("accounts") << 500 << "remotecfg_accounts.png";
        QTest::newRow("clock") << 501 << "remotecfg_clock.png";
        QTest::newRow("language") << 502 << "remotecfg_language.png";
        QTest::newRow("log") << 503 << "remotecfg_log.png";
        QTest::newRow("reboot and recovery") << 504 << "remotecfg_system_maintain.png";
        QTest::newRow("maintenance") << 505 << "remotecfg_regular_maintain.png";
        QTest::newRow("versions") << 506 << "remotecfg_versions.png";
    }
    void pagesAndScreenshots()
    {
        QFETCH(int, page);
        QFETCH(QString, shot);
        // Both requests are held for 300 ms so the wait page can be seen before the filled page
        // replaces it.
        QVERIFY(control("delay " + dev(Full) + " 203 300").startsWith("ok"));
        QVERIFY(control("delay " + dev(Full) + " 1012 300").startsWith("ok"));
        QVERIFY(open(Full));
        QVERIFY(dialog()->selectPage(page));
        // Only pages 500 and 506 are required to show the wait page first; the other pages may
        // show at once.
        if (page == 500 || page == 506)
            QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QVERIFY(QTest::qWaitFor([&] { return shown() == dialog()->page(page); }, kHostWaitMs));
        // The delays go back to 0 once the page is up, so later rows and tests get answers at
        // once.
        QVERIFY(control("delay " + dev(Full) + " 203 0").startsWith("ok"));
        QVERIFY(control("delay " + dev(Full) + " 1012 0").startsWith("ok"));
        // The versions page fills its fields after it is shown, so this polls until both the
        // serial number and the kernel version are non-empty before the screenshot.
        if (page == 506)
            QTRY_VERIFY(!field<QLineEdit>(506, "serialNumber")->text().isEmpty()
                        && !field<QLineEdit>(506, "kernelVersion")->text().isEmpty());
        QVERIFY(saveShot(dialog(), shot));
    }

    void languageRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(502));
        // The Full camera starts with language index 2; index 1 is expected to be stored as zh_tw.
        QCOMPARE(field<QComboBox>(502, "language")->currentIndex(), 2);
        field<QComboBox>(502, "language")->setCurrentIndex(1);
        QCOMPARE(save(502), QStringList{"Successe|Configuration successe"});
        QVERIFY2(block(Full, 205).contains("Language=\"zh_tw\""), qPrintable(block(Full, 205)));
        QVERIFY(reopen(Full, 502));
        QCOMPARE(field<QComboBox>(502, "language")->currentIndex(), 1);
    }

    void logRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(503));
        field<QCheckBox>(503, "allType")->setChecked(true);
        field<QLineEdit>(503, "saveDays")->setText("21");
        field<QComboBox>(503, "autoBackup")->setCurrentIndex(1);
        field<QComboBox>(503, "backupType")->setCurrentIndex(1);
        // The log page reports its save with an empty title before the bar, so the exact string is
        // compared.
        QCOMPARE(save(503), QStringList{"|Configuration successful"});
        QVERIFY(block(Full, 204).contains("MaxDay=\"21\""));
        QVERIFY(reopen(Full, 503));
        QCOMPARE(field<QLineEdit>(503, "saveDays")->text(), QString("21"));
        QVERIFY(field<QCheckBox>(503, "allType")->isChecked());
        QCOMPARE(field<QComboBox>(503, "backupType")->currentIndex(), 1);
    }

    void maintenanceRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(505));
        field<QComboBox>(505, "maintainEnable")->setCurrentIndex(1);
        field<QComboBox>(505, "maintainDate")->setCurrentIndex(6);
        field<QDateTimeEdit>(505, "maintainTime")->setTime(QTime(2, 30, 0));
        QCOMPARE(save(505), QStringList{"Successe|Configuration successe"});
        // Day index 6 on the page is expected as Day="6" in the stored block.
        QVERIFY(block(Full, 206).contains("Day=\"6\""));
        QVERIFY(reopen(Full, 505));
        QCOMPARE(field<QComboBox>(505, "maintainDate")->currentIndex(), 6);
        QCOMPARE(field<QDateTimeEdit>(505, "maintainTime")->time(), QTime(2, 30, 0));
    }

    void clockRoundTrip_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<int>("zoneIndex");
        QTest::addColumn<QString>("zone");
        QTest::addColumn<bool>("dst");
        // Both rows turn DST on below; the dst column says whether the camera's block is expected
        // to keep a DST start time, which it should for Full but not for Bare.
        QTest::newRow("half hour, DST") << int(Full) << 22 << "1050" << true;
        QTest::newRow("whole hour, no DST") << int(Bare) << 25 << "1500" << false;
    }
    void clockRoundTrip()
    {
        QFETCH(int, camera);
        QFETCH(int, zoneIndex);
        QFETCH(QString, zone);
        QFETCH(bool, dst);
        QVERIFY(open(camera));
        QVERIFY(showPage(501));
        // Index 0 is the manual mode; the block must then read TimeMode="MANUAL" and the
        // simulator's clock must equal the time that was entered.
        field<QComboBox>(501, "updateMode")->setCurrentIndex(0);
        field<QComboBox>(501, "timeZone")->setCurrentIndex(zoneIndex);
        field<QDateTimeEdit>(501, "time")
                ->setDateTime(QDateTime(QDate(2026, 7, 8), QTime(9, 10, 11)));
        field<QComboBox>(501, "enableDST")->setCurrentIndex(1);
        // Start month index 3 is expected to appear in the block as a start time beginning M04W.
        field<QComboBox>(501, "dstStartMonth")->setCurrentIndex(3);
        QCOMPARE(save(501), QStringList{"Successe|Configuration successe"});
        // The simulator's clock has to equal the entered date and time exactly, 2026-07-08
        // 09:10:11.
        QCOMPARE(control("clock " + dev(camera)), QString("ok 20260708 09:10:11"));
        const QString stored = block(camera, 202);
        QVERIFY2(stored.contains("TimeMode=\"MANUAL\"")
                         && stored.contains("TimeZone=\"" + zone + "\""),
                 qPrintable(stored));
        QCOMPARE(stored.contains("StartTime=\"M04W"), dst);
        QVERIFY(reopen(camera, 501));
        QCOMPARE(field<QComboBox>(501, "timeZone")->currentIndex(), zoneIndex);
        QCOMPARE(field<QComboBox>(501, "updateMode")->currentIndex(), 0);
    }

    void accounts()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(500));
        // Page 500 is cast to SY_Account_Widget to read its account list.
        auto *page = static_cast<SY_Account_Widget *>(dialog()->page(500));
        // The Full camera starts with one account.
        QCOMPARE(page->accounts().size(), 1);
        // Add.
        field<QLineEdit>(500, "userName")->setText("guard");
        field<QLineEdit>(500, "password")->setText("g1");
        field<QLineEdit>(500, "confirmPassword")->setText("g1");
        // Group index 2 makes the new account a Viewer, the group whose save is refused further
        // down.
        field<QComboBox>(500, "userGroup")->setCurrentIndex(2);
        field<QComboBox>(500, "userStatus")->setCurrentIndex(1);
        QCOMPARE(save(500), QStringList{"Success|Configuration successe"});
        // The list refreshes after the save completes, so QTRY polls until two accounts are
        // listed.
        QTRY_COMPARE(page->accounts().size(), 2);
        QVERIFY(block(Full, 203).contains("Username=\"guard\""));
        // Another account's password.
        field<QRadioButton>(500, "modifyUser")->click();
        // The modify mode targets the guard account by name; only its password changes.
        field<QLineEdit>(500, "userName")->setText("guard");
        field<QLineEdit>(500, "password")->setText("g2");
        field<QLineEdit>(500, "confirmPassword")->setText("g2");
        QCOMPARE(save(500), QStringList{"Success|Configuration successe"});
        QTRY_VERIFY(block(Full, 203).contains("Password=\"g2\""));
        // Both passwords are in block 203 at once: guard's new g2 and admin's pw, which was not
        // touched.
        QVERIFY(block(Full, 203).contains("Password=\"pw\"")); // admin unchanged
        // The camera checks log-ins against its list; a Viewer only reads.
        m_host->closeDialog();
        // The old password g1 must now be refused, with no positive handle returned.
        QVERIFY(m_host->login(dev(Full), "g1", "guard") <= 0);
        const int viewer = m_host->login(dev(Full), "g2", "guard");
        QVERIFY(viewer > 0);
        QVERIFY(m_host->openDialog(viewer));
        // A newly opened dialog shows page 100 first, so it is waited for before switching pages.
        QVERIFY(QTest::qWaitFor([&] { return shown() == dialog()->page(100); }, kHostWaitMs));
        QVERIFY(showPage(502));
        // The camera refuses the Viewer's save of the language page.
        QCOMPARE(save(502), QStringList{"Error|Configuration failure"});
        m_host->closeDialog();
        QVERIFY(open(Full));
        QVERIFY(showPage(500));
        // The page pointer is fetched again because the reopened dialog has new pages.
        page = static_cast<SY_Account_Widget *>(dialog()->page(500));
        // Refused by the camera: the list stays.
        QVERIFY(control("fail " + dev(Full) + " 223 on").startsWith("ok"));
        field<QRadioButton>(500, "deleteUser")->click();
        field<QLineEdit>(500, "userName")->setText("guard");
        QCOMPARE(save(500), QStringList{"Error|Configuration failure"});
        QCOMPARE(page->accounts().size(), 2);
        QVERIFY(control("fail " + dev(Full) + " 223 off").startsWith("ok"));
        // Delete.
        QCOMPARE(save(500), QStringList{"Success|Configuration successe"});
        QTRY_COMPARE(page->accounts().size(), 1);
        QVERIFY(!block(Full, 203).contains("guard"));
    }

    // An Operator may not change accounts, clock, log or maintenance, nor
    // reboot or recover; the camera refuses, the page says so and nothing
    // changes on the camera. The language it may save.
    void operatorRights_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("action");
        // A row with 0 is one of the four reboot or recovery rows, which have no block to compare.
        QTest::addColumn<int>("blockCmd"); // the block a set would change, 0 for a control
        QTest::addColumn<QString>("message");
        QTest::newRow("clock 222") << 501 << "ntp" << 202 << "Error|Configuration failure";
        QTest::newRow("clock 1005") << 501 << "manual" << 202 << "Error|Configuration failure";
        QTest::newRow("accounts 223") << 500 << "add" << 203 << "Error|Configuration failure";
        QTest::newRow("log 224") << 503 << "log" << 204 << "Error|Configuration failed";
        QTest::newRow("maintenance 228")
                << 505 << "maintain" << 206 << "Error|Configuration failure";
        QTest::newRow("factory restore 1002")
                << 504 << "fullRecovery" << 0 << "Error|Configuration failure";
        QTest::newRow("reboot 1007") << 504 << "reboot" << 0 << "Error|Configuration failure";
        QTest::newRow("simple recovery 1096")
                << 504 << "simpleRecovery" << 0 << "Error|Configuration failure";
        QTest::newRow("hardware default 1100")
                << 504 << "1100" << 0 << "Error|Configuration failure";
        QTest::newRow("language 227 allowed")
                << 502 << "language" << 205 << "Successe|Configuration successe";
    }
    void operatorRights()
    {
        QFETCH(int, page);
        QFETCH(QString, action);
        QFETCH(int, blockCmd);
        QFETCH(QString, message);
        QVERIFY(open(Operated));
        QVERIFY(showPage(page));
        // The simulator's record of controls is kept so that any control that ran would show up as
        // a difference.
        const QString controlsBefore = control("controls " + dev(Operated));
        // A block is read only for rows that change one; control rows keep an empty string.
        const QString before = blockCmd ? block(Operated, blockCmd) : QString();
        m_messages->messages.clear();
        if (action == "ntp") {
            field<QComboBox>(501, "updateMode")->setCurrentIndex(1);
            field<QComboBox>(501, "timeZone")->setCurrentIndex(3);
        } else if (action == "manual") {
            field<QComboBox>(501, "updateMode")->setCurrentIndex(0);
            field<QDateTimeEdit>(501, "time")
                    ->setDateTime(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
        } else if (action == "add") {
            // The configured Operator is in the camera's list beside admin.
            QCOMPARE(static_cast<SY_Account_Widget *>(dialog()->page(500))->accounts().size(), 2);
            field<QLineEdit>(500, "userName")->setText("intruder");
            field<QLineEdit>(500, "password")->setText("i1");
            field<QLineEdit>(500, "confirmPassword")->setText("i1");
        } else if (action == "log") {
            field<QLineEdit>(503, "saveDays")->setText("25");
        } else if (action == "maintain") {
            field<QComboBox>(505, "maintainDate")->setCurrentIndex(3);
        } else if (action == "language") {
            field<QComboBox>(502, "language")->setCurrentIndex(1);
        }
        // Row 1100 has no button on this page, so control 1100 goes straight through sendControl;
        // a negative return fails the test.
        if (action == "1100")
            QVERIFY(dialog()->sendControl(dialog()->page(504), 1100, "") >= 0);
        else if (page == 504)
            field<QPushButton>(504, action.toLatin1().constData())->click();
        else
            field<QPushButton>(page, "save")->click();
        QVERIFY(QTest::qWaitFor(
                [&] {
                    // Hint messages are skipped so that the compare below sees the final outcome
                    // of the save or control.
                    return !dialog()->isWaitingForSave() && !m_messages->messages.isEmpty()
                           && !m_messages->last().startsWith("Hint|");
                },
                kHostWaitMs));
        QCOMPARE(m_messages->last(), message);
        // Only the language row expects success.
        const bool allowed = message.startsWith("Successe");
        // A refused control is not run; a refused set changes nothing.
        QCOMPARE(control("controls " + dev(Operated)), controlsBefore);
        if (blockCmd)
            QCOMPARE(block(Operated, blockCmd) == before, !allowed);
        // The camera is still on line afterwards, so nothing refused started a reboot.
        QVERIFY(control("state " + dev(Operated)).contains("online=1"));
    }

    void reliability_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cmd");
        // A fault is written as the simulator verb, the command and its arguments, for example
        // "mute 205 on".
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("waitText"); // the wait page's text; for a save, the box shown
        QTest::addColumn<bool>("reboot");      // the camera reboots once the request is out
        QTest::newRow("refused") << 505 << 206 << "fail 206 on"
                                 << "Failed to get the configuration from the device." << false;
        QTest::newRow("silent") << 502 << 205 << "mute 205 on"
                                << "The device did not answer in time." << false;
        QTest::newRow("wrong root") << 503 << 204 << "garble 204 wrong-root"
                                    << "The device's answer could not be read." << false;
        QTest::newRow("truncated") << 501 << 202 << "garble 202 truncated"
                                   << "The device's answer could not be read." << false;
        QTest::newRow("nested 30,000 levels") << 502 << 205 << "garble 205 nested"
                                              << "The device's answer could not be read." << false;
        QTest::newRow("past the size limit") << 500 << 203 << "garble 203 oversized"
                                             << "The device's answer could not be read." << false;
        QTest::newRow("short block")
                << 505 << 206 << "reply-once 206 <MaintainConfig Enable=\"1\"/>"
                << "The device's answer could not be read." << false;
        QTest::newRow("rebooting while the page waits")
                << 505 << 206 << "delay 206 2500"
                << "The device did not answer in time." << true;
        QTest::newRow("rebooting while the page saves") << 505 << 228 << "delay 228 2500"
                                                        << "Error|Configuration failure" << true;
    }
    void reliability()
    {
        QFETCH(int, page);
        QFETCH(int, cmd);
        QFETCH(QString, fault);
        QFETCH(QString, waitText);
        QFETCH(bool, reboot);
        // The two reboot rows need a reboot while a request is out, so rebootMidway handles them,
        // with waitText as the expected text.
        if (reboot) {
            rebootMidway(page, cmd, fault, waitText);
            return;
        }
        // For "reply-once 206 <MaintainConfig Enable=\"1\"/>", parts[0] is reply-once, parts[1] is
        // 206, and rest is the whole remainder from the third word on, its inner spaces kept.
        const QStringList parts = fault.split(' ');
        const std::string rest = fault.section(' ', 2).toStdString();
        QVERIFY(control(parts[0].toStdString() + " " + dev(Full) + " " + parts[1].toStdString()
                        + " " + rest)
                        .startsWith("ok"));
        // The fault is set before the dialog opens, so the page's first get already meets it.
        QVERIFY(open(Full));
        // The page never fills, so showPage is expected to fail and the wait page stays with the
        // row's text.
        QVERIFY(!showPage(page));
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QCOMPARE(dialog()->waitPage()->text(), waitText);
        // A reply-once fault is used up after one reply; every other fault is switched off for the
        // same command so later tests get normal answers.
        if (parts[0] != "reply-once")
            QVERIFY(control(parts[0].toStdString() + " " + dev(Full) + " " + std::to_string(cmd)
                            + " off")
                            .startsWith("ok"));
    }

    void rebootAndRecovery_data()
    {
        // Passed to the SY_SystemMaintain_Widget constructor; only the hardware default row uses
        // 1.
        QTest::addColumn<int>("factory");
        QTest::addColumn<QString>("button");
        // The control numbers the simulator is expected to record after the click, in order,
        // separated by spaces.
        QTest::addColumn<QString>("controls");
        QTest::newRow("simple") << 0 << "simpleRecovery"
                                << "1096";
        QTest::newRow("full") << 0 << "fullRecovery"
                              << "1002";
        QTest::newRow("hardware default") << 1 << "hwDefRecovery"
                                          << "1002 1100 1007";
    }
    void rebootAndRecovery()
    {
        QFETCH(int, factory);
        QFETCH(QString, button);
        QFETCH(QString, controls);
        // The language survives a simple recovery only if the camera kept it: set it first.
        QVERIFY(control("config-set " + dev(Rebooter) + " 205 <MiscConfig Language=\"zh_cn\"/>")
                        .startsWith("ok"));
        QVERIFY(open(Rebooter));
        QVERIFY(showPage(504));
        const QString before = control("controls " + dev(Rebooter));
        // A second maintain widget is built under the dialog with the row's factory value and
        // fetches its configuration with Rebooter's handle, so its buttons act on that camera.
        auto *page = new SY_SystemMaintain_Widget(dialog(), factory);
        page->getRemoteConfigCmd(m_handles.value(Rebooter));
        const int asked = m_messages->questions.size();
        page->findChild<QPushButton *>(button)->click();
        // Each button asks exactly one question before it acts.
        QCOMPARE(m_messages->questions.size(), asked + 1); // asked first
        QVERIFY(QTest::qWaitFor([&] { return !m_messages->messages.isEmpty(); }, kHostWaitMs));
        QCOMPARE(m_messages->messages.last(), QString("Successe|Configuration successe"));
        // Only the part recorded after the click is compared, for example "1002 1100 1007" for the
        // hardware default row.
        QCOMPARE(control("controls " + dev(Rebooter)).mid(before.size()).trimmed(), controls);
        // Every row expects the language back at en_us, replacing the zh_cn set above.
        QCOMPARE(block(Rebooter, 205).contains("en_us"), true); // back to the default
        // Only the row whose controls end in 1007 takes the camera off line; the dialog is closed
        // and the test waits until the camera is back on line.
        if (controls.endsWith("1007")) {
            // The camera went off line and comes back.
            m_host->closeDialog();
            QVERIFY(QTest::qWaitFor(
                    [&] { return control("state " + dev(Rebooter)).contains("online=1"); },
                    kHostWaitMs));
        }
    }
};

QTEST_MAIN(tst_SystemPagesSim)
#include "tst_SystemPagesSim.moc"
