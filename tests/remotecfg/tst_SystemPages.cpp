// The camera's system pages in their dialog over a recording device library:
// what each page reads from its reply, the set texts it sends (golden files,
// escaping included), the checks before a save, the results taken from the
// device's answer, and the shared helpers (time zones, daylight-saving rules,
// maintenance times).
#include "RemoteCfgFixture.h"

#include "common/DeviceReply.h"
#include "common/FixedText.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/FieldChecks.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "remotecfg/SY_Account_Widget.h"
#include "remotecfg/SY_ClockTime_Widget.h"
#include "remotecfg/SY_Log_Widget.h"
#include "remotecfg/SY_SystemMaintain_Widget.h"
#include "remotecfg/SystemPageKit.h"
#include "store/CmsDb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace rctest;

namespace {

// The one log-in handle every test uses: openPage registers the camera's capabilities under it,
// showDialog opens the dialog for it, and each reply handed to the dialog names it, so all of them
// concern the same camera.
constexpr int kHandle = 61;
// The top bit of a command code, as a signed int. answer() and waitPage OR it into the command
// that comes with a reply, and the dialog then treats that reply as a refusal. For example, a
// refused 223 arrives as 223 | kFailure, and its text is not what decides the outcome.
constexpr int kFailure = int(0x80000000u);

// Three accounts in the reply order admin, Zed, ops. The admin password holds an escaped
// ampersand, read as a&1. Zed starts with a capital for the name-order check. ops has a non-ASCII
// UTF-8 password and the Disable status. noPasswordInTraces searches the captured log lines for
// these passwords.
const char kAccounts[]
        = "<UserConfig><Account Username=\"admin\" Password=\"a&amp;1\" Group=\"Administrator\" "
          "Status=\"Enable\"/><Account Username=\"Zed\" Password=\"z\" Group=\"Operator\" "
          "Status=\"Enable\"/><Account Username=\"ops\" Password=\"p\xc3\xa4ss\" Group=\"Viewer\" "
          "Status=\"Disable\"/></UserConfig>";

} // namespace

// Each test opens the settings dialog of the fixture for kHandle and works one page's controls. It
// then checks what FakeLibrary recorded and what the message recorder got. Recorded entries are a
// letter plus a command number, such as "s222", "c1005" or "g203". lastSet(n) gives the text of
// the last "s" entry for n.
class tst_SystemPages : public PageTestBase
{
    Q_OBJECT

    // The dialog for a camera with these tokens and log-in user, the page
    // selected and, when a reply is given, filled from it.
    RemoteCfg_Widget *openPage(const char *tokens,
                               int page,
                               int replyCmd = 0,
                               const char *reply = nullptr,
                               const char *user = "admin")
    {
        // registerCamera builds the capability record from the space-separated tokens, such as
        // "no_log", "dst_support" or "timezone_halfhour". These decide which pages and rows the
        // dialog offers.
        DevCapability c = registerCamera(kHandle, tokens);
        // Copies at most one byte fewer than the field holds and leaves its last byte as
        // registerCamera set it. The account page compares this log-in user with the account being
        // deleted or modified.
        std::strncpy(c.userName, user, sizeof c.userName - 1);
        // c is a local copy of the record, so the log-in user reaches the map only through this
        // insert. Without it the dialog would see the record as registerCamera built it.
        DevCapabilityMap::instance()->insert(kHandle, c);
        showDialog(kHandle);
        // selectPage fails for a page the tree does not offer, for example 503 under no_log. The
        // caller then gets null.
        if (!m_dialog->selectPage(page))
            return nullptr;
        // The reply goes in as if it came from the library under replyCmd, before the clear below.
        // The get request that selecting the page sent is therefore dropped with the rest, and
        // saveResults can expect exactly one set entry per click.
        if (reply)
            m_dialog->onRemoteConfigReply(kHandle, reply, replyCmd);
        // Empties the record of sent requests, so each test sees only what its own clicks send.
        FakeLibrary::clear();
        RemoteCfg_Widget *widget = m_dialog->page(page);
        // The page counts as opened only if the stack now shows it. When the reply was missing,
        // refused or unreadable, the wait page stays current and null comes back. waitPage and
        // accountsNeedTheCamerasList depend on this.
        return m_dialog->pageStack()->currentWidget() == widget ? widget : nullptr;
    }
    // Plays the camera's answer to a set or a command. The text is always a RESPONSE_PARAM with
    // Result 0. Whether the answer counts as accepted rests only on the command code, plain or
    // with kFailure ORed in.
    void answer(int cmd, bool accepted = true)
    {
        m_dialog->onRemoteConfigReply(
                kHandle, "<RESPONSE_PARAM Result=\"0\"/>", accepted ? cmd : (cmd | kFailure));
    }

private slots:
    void init() { startScope(); }
    void cleanup()
    {
        endScope();
        // The clock source is a static hook shared by every SY_ClockTime_Widget. Resetting it
        // after each test keeps the fixed clocks of clockSetsTimeOnlyWhenAsked and
        // clockFollowsLocalTime out of the tests that follow.
        SY_ClockTime_Widget::setClockSource(nullptr);
    }

    // The tree offers the system pages with their titles; "Log Setup" only
    // without no_log.
    void systemBranch_data()
    {
        // Tokens of the camera for each row; an empty array means a camera with no tokens.
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<bool>("log");
        QTest::newRow("with log") << QByteArray("") << true;
        QTest::newRow("no_log") << QByteArray("no_log") << false;
    }
    void systemBranch()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(bool, log);
        // Page 504 needs no reply and is shown at once, so openPage succeeds in both rows, whether
        // the log page exists or not.
        QVERIFY(openPage(tokens.constData(), 504));
        // Pages are numbered 500 to 506 in the tree's order. 503 is Log Setup, which exists only
        // when the tokens lack no_log.
        QCOMPARE(bool(m_dialog->page(503)), log);
        // The whole branch text must appear as one string, so any missing, extra or reordered
        // title fails. The trailing space in "Account manage " is part of the expected title.
        QVERIFY(treeText(*m_dialog).contains(
                log ? "System Setup[Account manage ,Time Setup,Devices Language,Log Setup,System Maintain,Regular "
                      "Maintain,Version Info]"
                    : "System Setup[Account manage ,Time Setup,Devices Language,System Maintain,Regular Maintain,"
                      "Version Info]"));
    }

    // The wait page gives way to the page on a usable reply; a reply the page
    // cannot use, a refusal or no answer leave it up with a reason.
    void waitPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cmd");
        // An empty reply means nothing is handed to the dialog; the test then waits for the
        // dialog's own timeout.
        QTest::addColumn<QByteArray>("reply"); // empty: no answer
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("waitText"); // empty: the page is shown
        // 205 is the get command of the language page. A MiscConfig root carrying Language is
        // usable, so the page replaces the wait page.
        QTest::newRow("language") << 502 << 205 << QByteArray("<MiscConfig Language=\"zh_tw\"/>")
                                  << false << "";
        // The same attribute under another root tag is refused as unreadable, so the page checks
        // the root element's name and not just the attribute.
        QTest::newRow("wrong root") << 502 << 205 << QByteArray("<Misc Language=\"zh_tw\"/>")
                                    << false << "The device's answer could not be read.";
        // Cut XML that cannot be parsed leaves the wait page up with the unreadable reason.
        QTest::newRow("not xml") << 505 << 206 << QByteArray("<MaintainConfig Enable=") << false
                                 << "The device's answer could not be read.";
        // A well-formed MaintainConfig with only Enable is also unreadable. The page needs more of
        // the element than a parse that succeeds; the full reply in saveResults carries Day and
        // Time as well.
        QTest::newRow("short maintain")
                << 505 << 206 << QByteArray("<MaintainConfig Enable=\"1\"/>") << false
                << "The device's answer could not be read.";
        // With kFailure set, the text "x" is never read; the refusal alone gives the reason.
        QTest::newRow("refused") << 503 << 204 << QByteArray("x") << true
                                 << "Failed to get the configuration from the device.";
        // No reply at all: once the dialog's wait ends (the test allows 3 s), the wait page states
        // the timeout.
        QTest::newRow("no answer")
                << 501 << 202 << QByteArray() << false << "The device did not answer in time.";
        // The version page is shown on a 1019 reply that carries only SerialNumber. It does not
        // need the 1012 reply with the versions to arrive first.
        QTest::newRow("version serial first")
                << 506 << 1019 << QByteArray("<RESPONSE_PARAM SerialNumber=\"S1\"/>") << false
                << "";
        // Hostile shapes of a usable reply: refused as unreadable, or read.
        const QByteArray levels
                = QByteArray("<a>").repeated(30000) + QByteArray("</a>").repeated(30000);
        // A comment of exactly maxBytes spaces. With its markers and the rest of the reply, the
        // text is larger than DeviceReplyLimits allows, even though the XML is valid.
        const QByteArray padding = "<!--" + QByteArray(DeviceReplyLimits().maxBytes, ' ') + "-->";
        // Left open so that the loop adds the closing tag and all three variants share one shape.
        const QByteArray language("<MiscConfig Language=\"zh_tw\">");
        const QByteArray accounts(kAccounts);
        // The same three hostile shapes are tried on two usable replies: the language reply (502 /
        // 205) and the account list (500 / 203).
        for (const auto &r :
             {std::make_pair(502, language + "</MiscConfig>"), std::make_pair(500, accounts)}) {
            const QByteArray page = QByteArray::number(r.first);
            const QByteArray text = r.second;
            // The position just past the root's start tag, so insertions land inside the root. For
            // the language text "<MiscConfig Language=\"zh_tw\">" the first '>' is at index 28,
            // which gives open = 29.
            const int open = text.indexOf('>') + 1;
            const int cmd = r.first == 502 ? 205 : 203;
            // Thirty thousand nested <a> elements inside the root. The reply must be refused as
            // unreadable; it must not be read or exhaust the parser's depth.
            QTest::addRow("%s nested 30,000 levels", page.constData())
                    << r.first << cmd << text.left(open) + levels + text.mid(open) << false
                    << "The device's answer could not be read.";
            QTest::addRow("%s past the size limit", page.constData())
                    << r.first << cmd << text.left(open) + padding + text.mid(open) << false
                    << "The device's answer could not be read.";
            // A UTF-8 byte-order mark before an otherwise usable reply must still let the page
            // show.
            QTest::addRow("%s with a byte-order mark", page.constData())
                    << r.first << cmd << "\xEF\xBB\xBF" + text << false << "";
        }
    }
    void waitPage()
    {
        QFETCH(int, page);
        QFETCH(int, cmd);
        QFETCH(QByteArray, reply);
        QFETCH(bool, refused);
        QFETCH(QString, waitText);
        // No reply is passed, so the wait page is current and openPage returns null. The reply
        // arrives below instead.
        QVERIFY(!openPage("", page));
        QCOMPARE(m_dialog->pageStack()->currentWidget(),
                 static_cast<QWidget *>(m_dialog->waitPage()));
        // The text shown while the dialog waits for the page's first reply. Only the rows with a
        // reason change it.
        QCOMPARE(m_dialog->waitPage()->text(), QString("Get System Config Information..."));
        // For the no-answer row, the test polls up to 3 s until the dialog stops waiting, meaning
        // its own timeout has fired and set the reason.
        if (reply.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWaitingForPage(), 3000);
        else
            m_dialog->onRemoteConfigReply(
                    kHandle, reply.constData(), refused ? (cmd | kFailure) : cmd);
        // An empty waitText means the reply was usable: the page itself must now be current.
        if (waitText.isEmpty()) {
            QCOMPARE(m_dialog->pageStack()->currentWidget(),
                     static_cast<QWidget *>(m_dialog->page(page)));
        } else {
            QCOMPARE(m_dialog->pageStack()->currentWidget(),
                     static_cast<QWidget *>(m_dialog->waitPage()));
            QCOMPARE(m_dialog->waitPage()->text(), waitText);
        }
    }

    // A device text reaches its field cut to what the field holds: account
    // fields to the record's 31 bytes, other texts to the shown-text size.
    void deviceTextsCut_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("cmd");
        // %1 in the reply is replaced with the row's text before it is sent to the page.
        QTest::addColumn<QByteArray>("reply"); // %1: the text
        QTest::addColumn<QByteArray>("text");
        // -1 compares the shown text with the whole text; any other number is the expected length
        // after the cut.
        QTest::addColumn<int>("shownLength"); // -1: as sent
        const QByteArray version("<RESPONSE_PARAM KernelVersion=\"%1\" FileSystemVersion=\"f\"/>");
        const QByteArray account("<UserConfig><Account Username=\"%1\" Password=\"p\" "
                                 "Group=\"Viewer\" Status=\"Enable\"/></UserConfig>");
        // 500,000 bytes, far more than either field holds, to show the cut applies at any size.
        const QByteArray longText(500 * 1000, 'k');
        QTest::newRow("version") << 506 << 1012 << version << QByteArray("3.4.1") << -1;
        // On the version page the line edit keeps only kDeviceTextChars characters of the kernel
        // version.
        QTest::newRow("version of 500 KB")
                << 506 << 1012 << version << longText << kDeviceTextChars;
        QTest::newRow("account name") << 500 << 203 << account << QByteArray("operator") << -1;
        // Exactly 31 bytes fits the account record and is shown whole; 32 bytes loses the last
        // byte.
        QTest::newRow("account name of 31 bytes")
                << 500 << 203 << account << QByteArray(31, 'n') << -1;
        QTest::newRow("account name of 32 bytes")
                << 500 << 203 << account << QByteArray(32, 'n') << 31;
        // Thirty ASCII bytes followed by one three-byte UTF-8 character, 33 bytes in all. A cut at
        // 31 bytes would split the character, so the cut falls before it and 30 characters show,
        // not 31.
        QTest::newRow("account name cut before a character")
                << 500 << 203 << account << QByteArray(30, 'n') + "\xe4\xb8\xad" << 30;
        QTest::newRow("account name of 500 KB") << 500 << 203 << account << longText << 31;
    }
    void deviceTextsCut()
    {
        QFETCH(int, page);
        QFETCH(int, cmd);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, text);
        QFETCH(int, shownLength);
        // Replacing in a copy leaves the fetched reply template as it was.
        const QByteArray filled = QByteArray(reply).replace("%1", text);
        RemoteCfg_Widget *widget = openPage("", page, cmd, filled.constData());
        QVERIFY(widget);
        // The account page shows the first name in row 0 of its table; the version page shows the
        // kernel version in its line edit.
        const QString shown = page == 500 ? child<QTableView>(widget, "accounts")
                                                    ->model()
                                                    ->index(0, 0)
                                                    .data()
                                                    .toString()
                                          : child<QLineEdit>(widget, "kernelVersion")->text();
        if (shownLength < 0) {
            QCOMPARE(shown, QString::fromUtf8(text));
        } else {
            // After a cut, both the length and the prefix are checked. The field must hold the
            // start of the device text, not some other part of it.
            QCOMPARE(shown.size(), shownLength);
            QVERIFY(QString::fromUtf8(text).startsWith(shown));
        }
        // The list behind the table holds the same cut name as the cell. Saving therefore sends
        // what the operator saw, and there is only one account to be first.
        if (page == 500) {
            QCOMPARE(static_cast<SY_Account_Widget *>(widget)->accounts().first().userName, shown);
        }
    }

    // initUI is called again on a page that is already constructed. Afterward the page must still
    // hold one label in a one-item layout aligned to the top; a second build would show up as two
    // labels or two items.
    void waitPageBuildsOnce()
    {
        NDX_Wait_Widge wait(nullptr);
        wait.initUI();
        QCOMPARE(wait.findChildren<QLabel *>().size(), 1);
        QCOMPARE(wait.layout()->count(), 1);
        QCOMPARE(wait.layout()->alignment(), Qt::AlignTop);
    }

    // Saves report the device's answer, in each page's words.
    void saveResults_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("getCmd");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("setCmd");
        // 0 and 1 are answered through answer(). 2 waits for the dialog's save timeout. 3 makes
        // the send itself fail.
        QTest::addColumn<int>("outcome"); // 0 accepted, 1 refused, 2 no answer, 3 not sent
        QTest::addColumn<QString>("message");
        // Minimal usable replies for the language, log and regular maintenance pages, read through
        // their get commands 205, 204 and 206.
        const QByteArray misc = "<MiscConfig Language=\"en_us\"/>";
        const QByteArray log
                = "<SystemLogConfig LogLevel=\"+RUN\" MaxDay=\"9\" StoreMedia=\"FLASH\" "
                  "StorePolicy=\"OVERWRITE\" AutoBackup=\"0\" BackupWay=\"FTP\"/>";
        const QByteArray maintain = "<MaintainConfig Enable=\"1\" Day=\"7\" Time=\"3:0:0\"/>";
        // The language and maintenance pages report with one wording ("Successe", "Configuration
        // failure"). The log page uses another: an empty part before the bar on success and
        // "Configuration failed" on refusal.
        QTest::newRow("language accepted")
                << 502 << 205 << misc << 227 << 0 << "Successe|Configuration successe";
        QTest::newRow("language refused")
                << 502 << 205 << misc << 227 << 1 << "Error|Configuration failure";
        QTest::newRow("language no answer")
                << 502 << 205 << misc << 227 << 2 << "Error|Configuration failure";
        // When the send is not made, the language page gives the same failure text it gives for a
        // refusal or a timeout.
        QTest::newRow("language not sent")
                << 502 << 205 << misc << 227 << 3 << "Error|Configuration failure";
        QTest::newRow("log accepted")
                << 503 << 204 << log << 224 << 0 << "|Configuration successful";
        QTest::newRow("log refused")
                << 503 << 204 << log << 224 << 1 << "Error|Configuration failed";
        QTest::newRow("maintain accepted")
                << 505 << 206 << maintain << 228 << 0 << "Successe|Configuration successe";
        QTest::newRow("maintain no answer")
                << 505 << 206 << maintain << 228 << 2 << "Error|Configuration failure";
    }
    void saveResults()
    {
        QFETCH(int, page);
        QFETCH(int, getCmd);
        QFETCH(QByteArray, reply);
        QFETCH(int, setCmd);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        RemoteCfg_Widget *widget = openPage("", page, getCmd, reply.constData());
        QVERIFY(widget);
        // With the fake's result at -1, the set call returns failure. The save reports at once,
        // which is why the check below allows messages for outcome 3.
        if (outcome == 3)
            FakeLibrary::result() = -1;
        child<QPushButton>(widget, "save")->click();
        // Each click sends its page's set command exactly once, even when the send fails.
        QCOMPARE(FakeLibrary::sent().count(QString("s%1").arg(setCmd)), 1);
        // For an answered or unanswered save, nothing is reported until the camera's answer or the
        // timeout arrives.
        QVERIFY(m_messages->messages.isEmpty() || outcome == 3);
        if (outcome == 0 || outcome == 1)
            answer(setCmd, outcome == 0);
        else if (outcome == 2)
            QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWaitingForSave(), 3000);
        // Exactly one message per save, so a result is never reported twice.
        QCOMPARE(m_messages->messages, QStringList{message});
    }

    void languageReadAndSave()
    {
        RemoteCfg_Widget *page = openPage("", 502, 205, "<MiscConfig Language=\"zh_tw\"/>");
        QVERIFY(page);
        auto *combo = child<QComboBox>(page, "language");
        // zh_tw is item 1 of the language combo.
        QCOMPARE(combo->currentIndex(), 1);
        // A second reply with the value in capitals leaves the combo on item 1.
        m_dialog->onRemoteConfigReply(kHandle, "<MiscConfig Language=\"ZH_TW\"/>", 205);
        QCOMPARE(combo->currentIndex(), 1);
        // Item 2 writes en_us. The set text puts the root, each attribute and the closing /> on
        // their own lines joined by CRLF.
        combo->setCurrentIndex(2);
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::lastSet(227), QByteArray("<MiscConfig\r\nLanguage=\"en_us\"\r\n/>"));
    }

    // Log: the kinds found by substring, written in fixed order; the days
    // checked before anything is sent.
    void logLevels_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("all");
        // The reply lists COMMON first, but the written text puts it last. The output order is
        // fixed by the page, not copied from the reply, and all seven kinds check allType.
        QTest::newRow("all seven") << "+COMMON+DEBUG+RUN+ERROR+OPERATION+ALARM+STAT"
                                   << "+DEBUG+RUN+ERROR+OPERATION+ALARM+STAT+COMMON" << true;
        QTest::newRow("debug only") << "+DEBUG"
                                    << "+DEBUG" << false;
        // Kinds are found as substrings: RUNNING contains RUN and STATISTIC contains STAT, so
        // "+RUN+STAT" comes out although the reply has no plus signs.
        QTest::newRow("substrings") << "RUNNING STATISTIC"
                                    << "+RUN+STAT" << false;
        QTest::newRow("none") << ""
                              << "" << false;
    }
    void logLevels()
    {
        QFETCH(QString, level);
        QFETCH(QString, written);
        QFETCH(bool, all);
        // A minimal log reply with a 10-day limit; only LogLevel matters here.
        const QByteArray reply
                = "<SystemLogConfig LogLevel=\"" + level.toLatin1() + "\" MaxDay=\"10\"/>";
        auto *page = static_cast<SY_Log_Widget *>(openPage("", 503, 204, reply.constData()));
        QVERIFY(page);
        QCOMPARE(page->logLevelText(), written);
        QCOMPARE(child<QCheckBox>(page, "allType")->isChecked(), all);
    }

    void logSaveDays_data()
    {
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("sent");
        // Save Days is accepted only as a whole number from 7 to 30 inclusive. 6, 500, an empty
        // field and "1a" are refused before anything is sent.
        QTest::newRow("7") << "7" << true;
        QTest::newRow("30") << "30" << true;
        QTest::newRow("6") << "6" << false;
        QTest::newRow("500") << "500" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letters") << "1a" << false;
    }
    void logSaveDays()
    {
        QFETCH(QString, days);
        QFETCH(bool, sent);
        // AutoBackup "x" is neither "0" nor "1", and it still turns the backup type on.
        QWidget *page = openPage("", 503, 204, "<SystemLogConfig LogLevel=\"\" AutoBackup=\"x\"/>");
        QVERIFY(page);
        QVERIFY(child<QComboBox>(page, "backupType")->isEnabled()); // any AutoBackup but "0" is on
        child<QLineEdit>(page, "saveDays")->setText(days);
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::sent().contains("s224"), sent);
        // A refused value sends no 224 and names the allowed range.
        if (!sent)
            QCOMPARE(m_messages->last(), QString("Error|Save Days must be a number from 7 to 30."));
    }

    void logDefaultsGolden()
    {
        QWidget *page = openPage("", 503, 204, "<SystemLogConfig LogLevel=\"+RUN\"/>");
        QVERIFY(page);
        // The default button resets only the controls. No set entry is recorded until save is
        // pressed.
        child<QPushButton>(page, "default")->click();
        // filter keeps entries that contain an s anywhere, so this checks that no set of any
        // number was sent.
        QVERIFY(FakeLibrary::sent().filter("s").isEmpty());
        child<QPushButton>(page, "save")->click();
        // The defaults as written for 224 must match the stored golden text byte for byte.
        QCOMPARE(FakeLibrary::lastSet(224), golden("log_224_default.txt"));
    }

    // Maintenance: the reply's values, the day code (0 Monday), and no -1.
    void maintain_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("enable");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("time");
        // The Day and Time lines expected in the 228 text. An empty value means the save is
        // refused and 228 is not sent.
        QTest::addColumn<QByteArray>("sent"); // Day and Time sent; empty: refused
        // Time "3:0:0" is shown and sent padded to "03:00:00"; day 7 is item 7 of the day combo.
        QTest::newRow("everyday 3:0:0")
                << QByteArray("Enable=\"1\" Day=\"7\" Time=\"3:0:0\"") << 1 << 7 << "03:00:00"
                << QByteArray("Day=\"7\"\r\nTime=\"03:00:00\"");
        // With maintenance off, the day and time still go back as read instead of being cleared.
        QTest::newRow("off keeps day and time")
                << QByteArray("Enable=\"0\" Day=\"6\" Time=\"02:30:00\"") << 0 << 6 << "02:30:00"
                << QByteArray("Day=\"6\"\r\nTime=\"02:30:00\"");
        // Any Enable other than "0" shows as on (item 1). The hour 25 time is not checked, and
        // only the Day line is compared.
        QTest::newRow("enable 2") << QByteArray("Enable=\"2\" Day=\"0\" Time=\"25:00:00\"") << 1
                                  << 0 << "keep" << QByteArray("Day=\"0\"");
        // Day 8 matches no item, so the combo shows index -1. With maintenance on, the save is
        // refused and the operator is asked to pick a date.
        QTest::newRow("day 8") << QByteArray("Enable=\"1\" Day=\"8\" Time=\"03:00\"") << 1 << -1
                               << "keep" << QByteArray();
        // Off, the disabled day and time are not the operator's to fix.
        QTest::newRow("off, day 9 and time 3:00 as they came")
                << QByteArray("Enable=\"0\" Day=\"9\" Time=\"3:00\"") << 0 << -1 << "keep"
                << QByteArray("Day=\"9\"\r\nTime=\"3:00\"");
    }
    void maintain()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, enable);
        QFETCH(int, day);
        QFETCH(QString, time);
        QFETCH(QByteArray, sent);
        const QByteArray text = "<MaintainConfig " + reply + "/>";
        QWidget *page = openPage("", 505, 206, text.constData());
        QVERIFY(page);
        auto *timeEdit = child<QDateTimeEdit>(page, "maintainTime");
        QCOMPARE(child<QComboBox>(page, "maintainEnable")->currentIndex(), enable);
        // The date combo is enabled only when maintenance is on (item 1).
        QCOMPARE(child<QComboBox>(page, "maintainDate")->isEnabled(), enable == 1);
        QCOMPARE(child<QComboBox>(page, "maintainDate")->currentIndex(), day);
        if (time != "keep")
            QCOMPARE(timeEdit->time().toString("hh:mm:ss"), time);
        child<QPushButton>(page, "save")->click();
        if (sent.isEmpty()) {
            QVERIFY(!FakeLibrary::sent().contains("s228"));
            QCOMPARE(m_messages->last(), QString("Error|Please select Maintenance Date."));
        } else {
            const QByteArray text228 = FakeLibrary::lastSet(228);
            // The expected lines are wrapped in CRLF, so they must be whole lines of the 228 text
            // and not part of a longer value.
            QVERIFY2(text228.contains("\r\n" + sent + "\r\n"), text228.constData());
        }
    }

    void normalizeTimes_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // Each of the three parts is padded to two digits: 3:5:0 becomes 03:05:00.
        QTest::newRow("3:5:0") << "3:5:0"
                               << "03:05:00";
        // Only three-part times are rewritten. "03:00" and "x" come back unchanged.
        QTest::newRow("one colon") << "03:00"
                                   << "03:00";
        QTest::newRow("none") << "x"
                              << "x";
        // A part that is not a number becomes 00: a and b turn into 00 and 1 into 01, which gives
        // 00:01:00.
        QTest::newRow("letters") << "a:1:b"
                                 << "00:01:00";
    }
    void normalizeTimes()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        // normalizeTime rewrites its argument in place, so the comparison is made on in.
        normalizeTime(in);
        QCOMPARE(in, out);
    }

    // Time zones: value <-> index in both tables.
    void timeZones_data()
    {
        QTest::addColumn<bool>("halfHour");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("index");
        // The half-hour table has an extra 450 between the hour entries, so 480 moves from index 8
        // in the whole-hour table to index 9.
        QTest::newRow("480 half") << true << "480" << 9;
        QTest::newRow("480 whole") << false << "480" << 8;
        QTest::newRow("450 half") << true << "450" << 8;
        // 450 exists only in the half-hour table; looking it up in the whole-hour table gives -1.
        QTest::newRow("450 whole") << false << "450" << -1;
        // 1500 is the last entry of each table: 33 of 34 in the half-hour table and 25 of 26 in
        // the whole-hour table.
        QTest::newRow("1500 half") << true << "1500" << 33;
        QTest::newRow("1500 whole") << false << "1500" << 25;
        // Values are matched as text, so "0480" finds nothing even though it reads as 480.
        QTest::newRow("leading zero") << true << "0480" << -1;
    }
    void timeZones()
    {
        QFETCH(bool, halfHour);
        QFETCH(QString, value);
        QFETCH(int, index);
        QCOMPARE(timeZoneIndex(halfHour, value), index);
        // A found index must map back to the same value text.
        if (index >= 0)
            QCOMPARE(QString::number(timeZoneValue(halfHour, index)), value);
        int count = 0;
        // The table's size comes back through the pointer; the check below uses only the count.
        timeZoneTable(halfHour, &count);
        QCOMPARE(count, halfHour ? 34 : 26);
    }

    void dstRules_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("week");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QString>("time");
        // Month and week are stored as indexes from 0: M11 is 10 and W1 is 0. D0 stays 0, and the
        // time after T is read as is.
        QTest::newRow("M11W1D0") << "M11W1D0T02:00:00" << 10 << 0 << 0 << "02:00:00";
        QTest::newRow("M12W5D6") << "M12W5D6T23:59:59" << 11 << 4 << 6 << "23:59:59";
        // A month alone leaves the week and weekday at -1, and the time invalid, which prints as
        // an empty string.
        QTest::newRow("M03 alone") << "M03" << 2 << -1 << -1 << "";
        // A weekday that is not a digit becomes 0, while the week and the time are still read.
        QTest::newRow("letter weekday") << "M03W2DxT01:00:00" << 2 << 1 << 0 << "01:00:00";
        // A month that is not a number gives -1, yet W2 is still found and gives week index 1.
        QTest::newRow("letter month") << "MxxW2" << -1 << 1 << -1 << "";
    }
    void dstRules()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        QFETCH(int, week);
        QFETCH(int, weekday);
        QFETCH(QString, time);
        const DstRule rule = parseDstRule(text);
        QCOMPARE(rule.monthIndex, month);
        QCOMPARE(rule.weekIndex, week);
        QCOMPARE(rule.weekdayIndex, weekday);
        QCOMPARE(rule.time.toString("hh:mm:ss"), time);
        // A complete rule written back from its indexes must give the input text. With the letter
        // weekday, the expected text is built with weekday 0.
        if (!time.isEmpty() && month >= 0 && week >= 0)
            QCOMPARE(dstRuleText(month, week, weekday, rule.time),
                     text.contains('x') ? dstRuleText(month, week, 0, rule.time) : text);
    }

    void dstDelta_data()
    {
        QTest::addColumn<QString>("delta");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("sent");
        QTest::newRow("90") << "90" << 2 << 90;
        // 45 selects item 0, yet item 0 is sent as 30 minutes. The text the camera gave is not
        // kept for this field.
        QTest::newRow("45") << "45" << 0 << 30;
        // 0, 150 and a missing Delta select nothing (-1), and dstDeltaMinutes sends 30 for -1.
        QTest::newRow("0") << "0" << -1 << 30;
        QTest::newRow("150") << "150" << -1 << 30;
        QTest::newRow("missing") << "" << -1 << 30;
    }
    void dstDelta()
    {
        QFETCH(QString, delta);
        QFETCH(int, index);
        QFETCH(int, sent);
        QCOMPARE(dstOffsetIndex(delta), index);
        QCOMPARE(dstDeltaMinutes(index), sent);
    }

    // The clock page: the reply read into the controls, the 222 text with and
    // without dst_support, and 1005 sent only for a manual time the operator set.
    void clockTexts_data()
    {
        QTest::addColumn<QByteArray>("tokens");
        QTest::addColumn<QByteArray>("golden");
        // The same reply is saved under two token sets. The golden 222 texts differ in the
        // time-zone table used and in whether the DST element is written.
        QTest::newRow("half hour with DST")
                << QByteArray("timezone_halfhour dst_support") << golden("clock_222_dst.txt");
        QTest::newRow("whole hour without DST") << QByteArray("") << golden("clock_222_plain.txt");
    }
    void clockTexts()
    {
        QFETCH(QByteArray, tokens);
        QFETCH(QByteArray, golden);
        // Mode "manual" in lower case, the zone 1500 that ends both tables, and DST on with Delta
        // 90.
        const char reply[]
                = "<TimeConfig TimeMode=\"manual\" TimeZone=\"1500\"><NTPConfig ServerIP=\"ntp.example.org\" "
                  "ServerPort=\"123\" RefreshInterval=\"60\"/><DST Enable=\"1\" "
                  "StartTime=\"M03W2D0T02:00:00\" EndTime=\"M11W1D0T02:00:00\" Delta=\"90\"/></TimeConfig>";
        auto *page
                = static_cast<SY_ClockTime_Widget *>(openPage(tokens.constData(), 501, 202, reply));
        QVERIFY(page);
        // The daylight-saving rows only where the camera has the rule.
        const bool dst = tokens.contains("dst_support");
        // These DST controls are visible only when the tokens include dst_support.
        for (const char *name : {"enableDST", "dstStartMonth", "dstEndDay", "dstOffset"})
            QCOMPARE(child<QWidget>(page, name)->isVisibleTo(page), dst);
        // The lower-case mode is not taken as MANUAL. Item 1 is selected, which shows the NTP
        // fields and hides the time editor.
        QCOMPARE(child<QComboBox>(page, "updateMode")->currentIndex(),
                 1); // "manual" is not "MANUAL"
        QVERIFY(child<QLineEdit>(page, "ntpServerIP")->isVisibleTo(page));
        QVERIFY(!child<QDateTimeEdit>(page, "time")->isVisibleTo(page));
        // Delta 90 selects item 2, as in dstDelta.
        QCOMPARE(child<QComboBox>(page, "dstOffset")->currentIndex(), 2);
        QVERIFY(child<QComboBox>(page, "dstStartMonth")->isEnabled());
        // The end rule the page builds from its controls equals the one in the reply.
        QCOMPARE(page->getDstEndTime(), QString("M11W1D0T02:00:00"));
        child<QPushButton>(page, "save")->click();
        // Only the 222 set goes out. The manual time command 1005 is sent only when the operator
        // set a time.
        QCOMPARE(FakeLibrary::sent(), QStringList{"s222"}); // NTP mode: no 1005
        QCOMPARE(FakeLibrary::lastSet(222), golden);
    }

    // What the controls cannot show, and what the operator cannot change
    // (hidden NTP fields, a rule while DST is off), go back as the camera
    // gave them; a weekday past Saturday selects no item.
    void clockKeepsWhatItCannotShow_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("unlisted");
        // Builds a TimeConfig reply from the mode, the zone and the raw attribute texts of
        // NTPConfig and DST.
        auto clock = [](const char *mode, const char *zone, const char *ntp, const char *dst) {
            return QByteArray("<TimeConfig TimeMode=\"") + mode + "\" TimeZone=\"" + zone
                   + "\"><NTPConfig " + ntp + "/><DST " + dst + "/></TimeConfig>";
        };
        const char *ntp = "ServerIP=\"10.0.0.1\" ServerPort=\"123\" RefreshInterval=\"60\"";
        const char *dst = "Enable=\"1\" StartTime=\"M03W2D0T02:00:00\" "
                          "EndTime=\"M11W1D0T02:00:00\" Delta=\"60\"";
        // Weekdays 8 and 9 match no item. The start-day combo shows its "Other (...)" item, and
        // both rules go back exactly as received.
        QTest::newRow("weekday 8")
                << clock("NTP",
                         "480",
                         ntp,
                         "Enable=\"1\" StartTime=\"M03W2D8T02:00:00\" "
                         "EndTime=\"M11W1D9T02:00:00\" Delta=\"60\"")
                << QStringList{"StartTime=\"M03W2D8T02:00:00\"", "EndTime=\"M11W1D9T02:00:00\""}
                << "dstStartDay";
        // Month 13 leaves the start-month combo on its "Other (...)" item, and the start rule goes
        // back as received.
        QTest::newRow("month 13") << clock("NTP",
                                           "480",
                                           ntp,
                                           "Enable=\"1\" StartTime=\"M13W2D1T02:00:00\" "
                                           "EndTime=\"M11W1D0T02:00:00\" Delta=\"60\"")
                                  << QStringList{"StartTime=\"M13W2D1T02:00:00\""}
                                  << "dstStartMonth";
        // With DST off, even rule fields that are not valid and Delta 45 go back unchanged. No
        // check refuses them, since the operator cannot edit them.
        QTest::newRow("DST off: the rule as it came")
                << clock("NTP",
                         "480",
                         ntp,
                         "Enable=\"0\" StartTime=\"M13W9D7T99:00:00\" EndTime=\"x\" Delta=\"45\"")
                << QStringList{"Enable=\"0\"",
                               "StartTime=\"M13W9D7T99:00:00\"",
                               "EndTime=\"x\"",
                               "Delta=\"45\""}
                << "";
        // Zone 1234 is in neither table. The zone combo shows its "Other" item, and TimeZone goes
        // back as 1234.
        QTest::newRow("time zone no item matches")
                << clock("NTP", "1234", ntp, dst) << QStringList{"TimeZone=\"1234\""} << "timeZone";
        // In a mode that hides the NTP fields, a port of 12ab and an interval of 0 are sent as
        // received and are not checked. The escaped quote in ServerIP appears in the sent text as
        // it did in the reply.
        QTest::newRow("cloud mode: the hidden NTP fields as they came")
                << clock("KORVANE",
                         "480",
                         "ServerIP=\"a&quot;b\" ServerPort=\"12ab\" RefreshInterval=\"0\"",
                         dst)
                << QStringList{"ServerIP=\"a&quot;b\"",
                               "ServerPort=\"12ab\"",
                               "RefreshInterval=\"0\""}
                << "";
    }
    void clockKeepsWhatItCannotShow()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, sent);
        QFETCH(QString, unlisted);
        QWidget *page = openPage("dst_support", 501, 202, reply.constData());
        QVERIFY(page);
        if (!unlisted.isEmpty()) {
            auto *combo = child<QComboBox>(page, unlisted.toLatin1().constData());
            // The fixture's showsUnlistedValue confirms that the combo holds an item for the
            // camera's value.
            QVERIFY(showsUnlistedValue(combo));
            QVERIFY2(combo->currentText().startsWith("Other ("), qPrintable(combo->currentText()));
        }
        child<QPushButton>(page, "save")->click();
        // No message at all: none of the kept values caused the save to be refused.
        QCOMPARE(m_messages->messages, QStringList());
        const QByteArray text = FakeLibrary::lastSet(222);
        // Each attribute must be followed by CRLF, so it is matched as a whole line of the 222
        // text.
        for (const QString &line : sent)
            QVERIFY2(text.contains(line.toUtf8() + "\r\n"), text.constData());
    }

    // A rule's weekday none of the items stands for is shown, in the
    // operator's language, as a selected item (never a blank box), and it
    // goes back as it came.
    void clockUnlistedWeekdayShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shown");
        // The untranslated text. The other rows load a translation file, and the expected text is
        // the translated "Other" label.
        QTest::newRow("English") << ""
                                 << "Other (8)";
        QTest::newRow("Chinese") << "korvane_zh.qm" << QString::fromUtf8("其他 (8)");
        QTest::newRow("Turkish") << "korvane_turkey.qm" << QString::fromUtf8("Diğer (8)");
    }
    void clockUnlistedWeekdayShown()
    {
        QFETCH(QString, language);
        QFETCH(QString, shown);
        // The translation stays installed for the life of scope. loaded() confirms that the row's
        // file was found.
        const LanguageScope scope(language);
        QVERIFY(scope.loaded());
        QWidget *page = openPage("dst_support",
                                 501,
                                 202,
                                 "<TimeConfig TimeMode=\"NTP\" TimeZone=\"480\"><NTPConfig "
                                 "ServerIP=\"10.0.0.1\" ServerPort=\"123\" RefreshInterval=\"60\"/>"
                                 "<DST Enable=\"1\" StartTime=\"M03W2D8T02:00:00\" "
                                 "EndTime=\"M11W1D0T02:00:00\" Delta=\"60\"/></TimeConfig>");
        QVERIFY(page);
        auto *day = child<QComboBox>(page, "dstStartDay");
        QCOMPARE(day->currentText(), shown);
        // The fixture's showsWhole checks the selected item's text against the box.
        QVERIFY(showsWhole(day));
        child<QPushButton>(page, "save")->click();
        QCOMPARE(m_messages->messages, QStringList());
        QVERIFY2(FakeLibrary::lastSet(222).contains("StartTime=\"M03W2D8T02:00:00\"\r\n"),
                 FakeLibrary::lastSet(222).constData());
        // Another weekday chosen: the device's value is no longer offered.
        day->setCurrentIndex(1);
        // Once a listed weekday is chosen, the "Other" item is removed, and D1 is sent instead of
        // D8.
        QCOMPARE(day->findText(shown), -1);
        child<QPushButton>(page, "save")->click();
        QVERIFY2(FakeLibrary::lastSet(222).contains("StartTime=\"M03W2D1T02:00:00\"\r\n"),
                 FakeLibrary::lastSet(222).constData());
    }

    // A server saved in the NTP mode, then hidden by another mode: the
    // server the camera accepted goes back.
    void clockHiddenFieldsFollowAcceptedSaves()
    {
        QWidget *page = openPage("",
                                 501,
                                 202,
                                 "<TimeConfig TimeMode=\"NTP\" TimeZone=\"480\"><NTPConfig "
                                 "ServerIP=\"10.0.0.1\" ServerPort=\"123\" RefreshInterval=\"60\"/>"
                                 "</TimeConfig>");
        QVERIFY(page);
        // This save is sent in NTP mode, and answer() accepts it. The accepted server becomes the
        // value kept for when the field is hidden.
        child<QLineEdit>(page, "ntpServerIP")->setText("pool.ntp.org");
        child<QPushButton>(page, "save")->click();
        answer(222);
        // Item 2 hides the NTP fields. The text typed into the hidden server field is not sent;
        // the last accepted server goes back instead.
        child<QComboBox>(page, "updateMode")->setCurrentIndex(2);
        child<QLineEdit>(page, "ntpServerIP")->setText("not.sent");
        // Cleared so that lastSet reads the second save and not the first.
        FakeLibrary::clear();
        child<QPushButton>(page, "save")->click();
        QVERIFY2(FakeLibrary::lastSet(222).contains("ServerIP=\"pool.ntp.org\""),
                 FakeLibrary::lastSet(222).constData());
    }

    // The NTP fields, while shown, are checked against what they name.
    void clockNtpChecks_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: sent
        // All three server rows share this message: an address with an octet of 300, a name with a
        // blank, and an empty field are each refused.
        const QString server = "Error|NTP Server IP: enter an IPv4 address or a host name.";
        QTest::newRow("server 300.1.1.1") << "ntpServerIP"
                                          << "300.1.1.1" << server;
        QTest::newRow("server with a blank") << "ntpServerIP"
                                             << "ntp .org" << server;
        QTest::newRow("server empty") << "ntpServerIP" << QString() << server;
        QTest::newRow("server host name") << "ntpServerIP"
                                          << "pool.ntp.org" << QString();
        QTest::newRow("server address") << "ntpServerIP"
                                        << "192.168.1.10" << QString();
        QTest::newRow("port 12ab")
                << "ntpServerPort"
                << "12ab"
                << "Error|NTP Server Port: enter a whole number from 1 to 65535.";
        // 65536 is one past the largest port allowed.
        QTest::newRow("port 65536")
                << "ntpServerPort"
                << "65536"
                << "Error|NTP Server Port: enter a whole number from 1 to 65535.";
        // The interval must be at least 1. 1440 passes, so no upper bound is tested.
        QTest::newRow("interval 0")
                << "refreshInterval"
                << "0"
                << "Error|Refresh interval: enter a whole number of at least 1.";
        QTest::newRow("interval 1440") << "refreshInterval"
                                       << "1440" << QString();
    }
    void clockNtpChecks()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QWidget *page = openPage("",
                                 501,
                                 202,
                                 "<TimeConfig TimeMode=\"NTP\" TimeZone=\"480\"><NTPConfig "
                                 "ServerIP=\"10.0.0.1\" ServerPort=\"123\" RefreshInterval=\"60\"/>"
                                 "</TimeConfig>");
        QVERIFY(page);
        child<QLineEdit>(page, edit.toLatin1().constData())->setText(text);
        child<QPushButton>(page, "save")->click();
        if (message.isEmpty()) {
            QCOMPARE(m_messages->messages, QStringList());
            // An accepted value appears in the 222 text exactly as typed, as a whole line.
            QVERIFY(FakeLibrary::lastSet(222).contains("=\"" + text.toUtf8() + "\"\r\n"));
        } else {
            QCOMPARE(m_messages->messages, QStringList{message});
            // openPage cleared the record, so an empty list means the refused save sent nothing.
            QVERIFY(FakeLibrary::sent().isEmpty());
        }
    }

    void clockSetsTimeOnlyWhenAsked()
    {
        // A fixed local time that the page reads when syncLocalTime is checked.
        SY_ClockTime_Widget::setClockSource(
                [] { return QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)); });
        const char reply[]
                = "<TimeConfig TimeMode=\"MANUAL\" TimeZone=\"480\"><NTPConfig/></TimeConfig>";
        auto *page = static_cast<SY_ClockTime_Widget *>(openPage("", 501, 202, reply));
        QVERIFY(page);
        FakeLibrary::clear();
        // Manual mode with the time untouched sends only 222, with no 1005.
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::sent(), QStringList{"s222"});
        answer(222);
        QCOMPARE(m_messages->last(), QString("Successe|Configuration successe"));

        // The operator sets the time: 1005 first, 222 after the camera took it.
        FakeLibrary::clear();
        // Setting the time sends 1005 first. 222 goes out only after 1005 is accepted.
        child<QDateTimeEdit>(page, "time")
                ->setDateTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::sent(), QStringList{"c1005"});
        // The 1005 text carries the set time as yyyyMMdd hh:mm:ss, 20260102 03:04:05, together
        // with the zone from the reply.
        QCOMPARE(FakeLibrary::calls().back().text,
                 QByteArray(
                         "<REQUEST_PARAM\r\nTime=\"20260102 03:04:05\"\r\nTimeZone=\"480\"\r\n/>"));
        answer(1005);
        QCOMPARE(FakeLibrary::sent(), (QStringList{"c1005", "s222"}));
        answer(222);
        QCOMPARE(m_messages->last(), QString("Successe|Configuration successe"));

        // A refused 1005 sends no 222.
        FakeLibrary::clear();
        // With syncLocalTime checked, 1005 carries the fixed clock source's time, 20260304
        // 05:06:07, instead of the editor's.
        child<QCheckBox>(page, "syncLocalTime")->setChecked(true);
        child<QPushButton>(page, "save")->click();
        QVERIFY(FakeLibrary::calls().back().text.contains("Time=\"20260304 05:06:07\""));
        // A refused 1005 ends the save: no 222 follows, and the failure is reported.
        answer(1005, false);
        QCOMPARE(FakeLibrary::sent(), QStringList{"c1005"});
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
    }

    void clockFollowsLocalTime()
    {
        QDateTime now(QDate(2026, 5, 6), QTime(7, 8, 9));
        // The lambda captures now by reference, so moving now below moves the clock the page
        // reads.
        SY_ClockTime_Widget::setClockSource([&now] { return now; });
        QWidget *page = openPage("", 501, 202, "<TimeConfig TimeMode=\"MANUAL\"/>");
        QVERIFY(page);
        auto *time = child<QDateTimeEdit>(page, "time");
        QCOMPARE(time->dateTime(), now);
        child<QCheckBox>(page, "syncLocalTime")->setChecked(true);
        now = now.addSecs(42);
        // While syncLocalTime is checked, a timer copies the clock into the field. Within 2.5 s
        // the field shows the new time, 42 s later.
        QTRY_COMPARE_WITH_TIMEOUT(time->dateTime(), now, 2500);
        // Unchecked, the clock that drives the field stops.
        auto *clock = page->findChild<QTimer *>("clockTimer");
        // clockTimer is found by object name. It runs while syncing and stops as soon as the box
        // is cleared.
        QVERIFY(clock && clock->isActive());
        child<QCheckBox>(page, "syncLocalTime")->setChecked(false);
        QVERIFY(!clock->isActive());
    }

    // Accounts: the table in reply order, the text in name order with values
    // escaped, protections, and the list changed only once the camera accepted.
    void accountsOrderAndGolden()
    {
        auto *page = static_cast<SY_Account_Widget *>(openPage("", 500, 203, kAccounts));
        QVERIFY(page);
        auto *table = child<QTableView>(page, "accounts");
        // The table keeps the reply order: admin, then Zed.
        QCOMPARE(table->model()->index(0, 0).data().toString(), QString("admin"));
        QCOMPARE(table->model()->index(1, 0).data().toString(), QString("Zed"));
        // The list is sorted by name in character order. 'Z' (0x5A) comes before 'a' (0x61), so
        // Zed comes before admin and ops.
        QCOMPARE(page->accounts().first().userName, QString("Zed")); // capitals first
        // A quote in the name and markup characters in the password must be escaped in the 223
        // text; the golden file holds the expected escaping.
        child<QLineEdit>(page, "userName")->setText("new\"user");
        child<QLineEdit>(page, "password")->setText("p<w>'&");
        child<QLineEdit>(page, "confirmPassword")->setText("p<w>'&");
        child<QComboBox>(page, "userGroup")->setCurrentIndex(2);
        child<QComboBox>(page, "userStatus")->setCurrentIndex(1);
        child<QPushButton>(page, "save")->click();
        QCOMPARE(FakeLibrary::lastSet(223), golden("accounts_223_add.txt"));
        // Until the camera accepts, the list still has the three received accounts.
        QCOMPARE(page->accounts().size(), 3); // not yet accepted
        answer(223);
        // After acceptance, the new account is in the list, and the page asks for the list again
        // with a 203 get.
        QCOMPARE(page->accounts().size(), 4);
        QCOMPARE(FakeLibrary::sent().last(), QString("g203"));
        QCOMPARE(m_messages->last(), QString("Success|Configuration successe"));
    }

    // No password reaches the debug output or the log, whatever the page
    // does with the account list.
    void noPasswordInTraces()
    {
        // Static, because the message handler is a lambda that captures nothing, so it can reach
        // only objects with static storage.
        static QStringList lines;
        lines.clear();
        // Enables the debug categories matched by the rule, so the page's traces are actually
        // produced.
        QLoggingCategory::setFilterRules(QStringLiteral("korvane.*=true"));
        const QtMessageHandler previous = qInstallMessageHandler(
                [](QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; });
        QWidget *page = openPage("", 500, 203, kAccounts);
        child<QLineEdit>(page, "userName")->setText("tracer");
        child<QLineEdit>(page, "password")->setText("SeCrEt-1");
        child<QLineEdit>(page, "confirmPassword")->setText("SeCrEt-1");
        child<QPushButton>(page, "save")->click();
        answer(223);
        child<QRadioButton>(page, "modifyUser")->click();
        child<QLineEdit>(page, "userName")->setText("Zed");
        child<QLineEdit>(page, "password")->setText("SeCrEt-2");
        child<QLineEdit>(page, "confirmPassword")->setText("SeCrEt-2");
        child<QPushButton>(page, "save")->click();
        // Both an accepted add and a refused modify are traced. Passwords must be absent in both
        // paths.
        answer(223, false);
        // The handler and the filter rules are restored before any check. A failing QVERIFY
        // returns at once and would otherwise leave the capture installed for later tests.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(page);
        // Lines were captured, so the search below is not run over empty output.
        QVERIFY(!lines.isEmpty());
        // Looks for the two typed passwords, the UTF-8 password of ops, and admin's password in
        // its unescaped form a&1.
        for (const QString &line : qAsConst(lines))
            QVERIFY2(!line.contains("SeCrEt") && !line.contains("p\xc3\xa4ss")
                             && !line.contains("a&1"),
                     qPrintable(line));
    }

    void accountRefusals_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("user");
        // The fields are set only when the list is not empty. The group and status are item
        // indexes.
        QTest::addColumn<QStringList>("fields"); // password, confirm, group index, status index
        QTest::addColumn<QString>("loginUser");
        QTest::addColumn<QString>("message");
        QTest::newRow("add incomplete")
                << "addUser"
                << "x" << QStringList{"", "", "0", "0"} << "admin"
                << "Error|The information added to the user is incomplete, please confirm!";
        QTest::newRow("add mismatch")
                << "addUser"
                << "x" << QStringList{"a", "b", "0", "0"} << "admin"
                << "Error|The input user password is not consistent, please confirm!";
        QTest::newRow("add existing")
                << "addUser"
                << "Zed" << QStringList{"a", "a", "0", "0"} << "admin"
                << "Error|The added user has already existed, please confirm!";
        QTest::newRow("delete unknown") << "deleteUser"
                                        << "nobody" << QStringList{} << "admin"
                                        << "Error|Please select the user to delete!";
        // Logged in as ops, deleting admin is refused with the same message as deleting oneself.
        QTest::newRow("delete admin") << "deleteUser"
                                      << "admin" << QStringList{} << "ops"
                                      << "Error|Cannot delete your own user, please confirm!";
        QTest::newRow("delete log-in user") << "deleteUser"
                                            << "ops" << QStringList{} << "ops"
                                            << "Error|Cannot delete your own user, please confirm!";
        QTest::newRow("modify unknown") << "modifyUser"
                                        << "nobody" << QStringList{"a", "a", "0", "1"} << "admin"
                                        << "Error|User does not exist, please confirm!";
        // Changing admin's group or status is refused, even for admin itself.
        QTest::newRow("disable admin")
                << "modifyUser"
                << "admin" << QStringList{"a", "a", "0", "0"} << "admin"
                << "Error|Can't modify user [User Group] and [User Status], please confirm!";
        // The log-in user cannot change its own group or status. Here ops tries group 1 and status
        // 0.
        QTest::newRow("downgrade log-in user")
                << "modifyUser"
                << "ops" << QStringList{"a", "a", "1", "0"} << "ops"
                << "Error|Can't modify user [User Group] and [User Status], please confirm!";
    }
    void accountRefusals()
    {
        QFETCH(QString, mode);
        QFETCH(QString, user);
        QFETCH(QStringList, fields);
        QFETCH(QString, loginUser);
        QFETCH(QString, message);
        QWidget *page = openPage("", 500, 203, kAccounts, loginUser.toLatin1().constData());
        QVERIFY(page);
        // The mode radio buttons are found by the object names used in the rows.
        child<QRadioButton>(page, mode.toLatin1())->click();
        child<QLineEdit>(page, "userName")->setText(user);
        if (!fields.isEmpty()) {
            child<QLineEdit>(page, "password")->setText(fields[0]);
            child<QLineEdit>(page, "confirmPassword")->setText(fields[1]);
            child<QComboBox>(page, "userGroup")->setCurrentIndex(fields[2].toInt());
            child<QComboBox>(page, "userStatus")->setCurrentIndex(fields[3].toInt());
        }
        // Cleared so that an empty list shows this refused save sent nothing.
        FakeLibrary::clear();
        child<QPushButton>(page, "save")->click();
        QCOMPARE(m_messages->messages, QStringList{message});
        QVERIFY(FakeLibrary::sent().isEmpty());
    }

    void accountRefusedSaveKeepsList()
    {
        auto *page = static_cast<SY_Account_Widget *>(openPage("", 500, 203, kAccounts));
        QVERIFY(page);
        const auto before = page->accounts();
        child<QRadioButton>(page, "modifyUser")->click();
        child<QLineEdit>(page, "userName")->setText("Zed");
        child<QLineEdit>(page, "password")->setText("changed");
        child<QLineEdit>(page, "confirmPassword")->setText("changed");
        child<QPushButton>(page, "save")->click();
        // The refused text did carry the new password.
        QVERIFY(FakeLibrary::lastSet(223).contains("Password=\"changed\""));
        answer(223, false);
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
        QCOMPARE(page->accounts().size(), before.size());
        // After the refusal, Zed (first in name order) still has the camera's password z.
        QCOMPARE(page->accounts().first().password, QString("z"));
        // The next save still carries the camera's password of Zed, and the
        // non-ASCII password of ops unchanged.
        child<QRadioButton>(page, "deleteUser")->click();
        child<QLineEdit>(page, "userName")->setText("Zed");
        child<QPushButton>(page, "save")->click();
        const QByteArray sent = FakeLibrary::lastSet(223);
        QVERIFY2(!sent.contains("Zed") && sent.contains("Password=\"p\xc3\xa4ss\"")
                         && sent.contains("Password=\"a&amp;1\""),
                 sent);
    }

    void accountsNeedTheCamerasList()
    {
        // The root is not UserConfig, so the wait page stays and openPage returns null.
        QWidget *page = openPage("", 500, 203, "<Users/>");
        QVERIFY(!page); // the wait page stays with the reason
        // The hidden page is reached directly to try a save without a list read from the camera.
        page = m_dialog->page(500);
        child<QLineEdit>(page, "userName")->setText("x");
        child<QLineEdit>(page, "password")->setText("x");
        child<QLineEdit>(page, "confirmPassword")->setText("x");
        child<QPushButton>(page, "save")->click();
        // No 223 is sent, and the operator is told to open the page again.
        QVERIFY(FakeLibrary::lastSet(223).isEmpty());
        QCOMPARE(
                m_messages->last(),
                QString("Error|The account list has not been read from the device; open the page again."));
    }

    void accountOwnPasswordHint()
    {
        // Logged in as ops. Group 2 and status 1 pass here, unlike the refused change to 1 and 0.
        QWidget *page = openPage("", 500, 203, kAccounts, "ops");
        QVERIFY(page);
        child<QRadioButton>(page, "modifyUser")->click();
        child<QLineEdit>(page, "userName")->setText("ops");
        child<QLineEdit>(page, "password")->setText("new");
        child<QLineEdit>(page, "confirmPassword")->setText("new");
        child<QComboBox>(page, "userGroup")->setCurrentIndex(2);
        child<QComboBox>(page, "userStatus")->setCurrentIndex(1);
        child<QPushButton>(page, "save")->click();
        answer(223);
        // After the own account changes, the message points the operator to the device list.
        QVERIFY2(m_messages->last().contains("device list"), qPrintable(m_messages->last()));
        // Closing the dialog empties the account list and the password field, so no password stays
        // in the page.
        m_dialog->onCloseBtnClick();
        QVERIFY(static_cast<SY_Account_Widget *>(page)->accounts().isEmpty());
        QVERIFY(child<QLineEdit>(page, "password")->text().isEmpty());
    }

    // Values that must go back byte for byte: any bytes read and written
    // back unchanged; UTF-8 shown as such, other bytes as U+FFFD.
    void replyTextKeepsBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QChar r = QChar::ReplacementCharacter;
        // Each row gives the bytes received and the text shown. The bytes must come back
        // unchanged, whatever is shown.
        QTest::newRow("ascii") << QByteArray("admin") << "admin";
        QTest::newRow("utf-8") << QByteArray("p\xc3\xa4ss") << QString::fromUtf8("p\xc3\xa4ss");
        QTest::newRow("four bytes")
                << QByteArray("\xf0\x9f\x98\x80") << QString::fromUtf8("\xf0\x9f\x98\x80");
        // Bytes that are not UTF-8 show as one U+FFFD each. The two GBK bytes give two.
        QTest::newRow("gbk") << QByteArray("\xb0\xa1") << QString(2, r);
        QTest::newRow("gbk, lead bytes of utf-8")
                << QByteArray("\xc3\xdc\xc2\xeb") << QString(4, r);
        // An overlong encoding and an encoded surrogate are rejected one byte at a time: 2 and 3
        // replacement characters.
        QTest::newRow("overlong") << QByteArray("\xc0\x80", 2) << QString(2, r);
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QString(3, r);
        // A character cut after two of its three bytes shows as a followed by two replacement
        // characters.
        QTest::newRow("cut short") << QByteArray("a\xe4\xb8") << QString("a") + QString(2, r);
        // This three-byte sequence shows as three replacement characters before z, yet goes back
        // as it came.
        QTest::newRow("stand-in range") << QByteArray("\xef\x9e\x80z") << QString(3, r) + "z";
    }
    void replyTextKeepsBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        // Reading keeps the bytes in the QString so that replyTextBytes can give them back
        // exactly. shownReplyText makes the text for display.
        const QString read = replyTextKeepingBytes(bytes);
        QCOMPARE(replyTextBytes(read), bytes);
        QCOMPARE(shownReplyText(read), shown);
    }

    // An account list with names and a password that are not UTF-8 (GBK from
    // the camera): two names that differ only in such bytes stay two
    // accounts, and every save sends them back as received.
    void accountsKeepTheirBytes()
    {
        // Two names that are not UTF-8, differing only in their last byte, and a password that is
        // not UTF-8.
        const char reply[]
                = "<UserConfig><Account Username=\"admin\" Password=\"a&amp;1\" Group=\"Administrator\" "
                  "Status=\"Enable\"/><Account Username=\"\xb0\xa1\" Password=\"\xc3\xdc\xc2\xeb\" "
                  "Group=\"Operator\" Status=\"Enable\"/><Account Username=\"\xb0\xa2\" Password=\"x\" "
                  "Group=\"Viewer\" Status=\"Enable\"/><Account Username=\"ops\" Password=\"p\" "
                  "Group=\"Viewer\" Status=\"Disable\"/></UserConfig>";
        auto *page = static_cast<SY_Account_Widget *>(openPage("", 500, 203, reply));
        QVERIFY(page);
        // Both names would show as two replacement characters, yet they stay two separate
        // accounts.
        QCOMPARE(page->accounts().size(), 4);
        auto *table = child<QTableView>(page, "accounts");
        // Row 1 in reply order is the first such name, shown as replacement characters only.
        QCOMPARE(table->model()->index(1, 0).data().toString(),
                 QString(2, QChar::ReplacementCharacter));
        // Another account changed: the others go back as received.
        child<QRadioButton>(page, "modifyUser")->click();
        child<QLineEdit>(page, "userName")->setText("ops");
        child<QLineEdit>(page, "password")->setText("q");
        child<QLineEdit>(page, "confirmPassword")->setText("q");
        child<QComboBox>(page, "userGroup")->setCurrentIndex(2);
        child<QComboBox>(page, "userStatus")->setCurrentIndex(1);
        child<QPushButton>(page, "save")->click();
        QByteArray sent = FakeLibrary::lastSet(223);
        // The untouched accounts go back with their original bytes. EF BF BD, the UTF-8 encoding
        // of U+FFFD, must not appear anywhere.
        QVERIFY2(
                sent.contains(
                        "Username=\"\xb0\xa1\"\r\nPassword=\"\xc3\xdc\xc2\xeb\"\r\nGroup=\"Operator\"")
                        && sent.contains("Username=\"\xb0\xa2\"\r\nPassword=\"x\"")
                        && sent.contains("Password=\"q\"") && !sent.contains("\xef\xbf\xbd"),
                sent.toHex().constData());
        answer(223);
        QCOMPARE(page->accounts().size(), 4);
        // The account itself changed through the table: its name and
        // password stay the bytes received.
        const QRect row = table->visualRect(table->model()->index(1, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        // Status item 0 is written as Disable in the expected text below.
        child<QComboBox>(page, "userStatus")->setCurrentIndex(0);
        // Cleared so that lastSet reads only this save.
        FakeLibrary::clear();
        child<QPushButton>(page, "save")->click();
        sent = FakeLibrary::lastSet(223);
        QVERIFY2(
                sent.contains(
                        "Username=\"\xb0\xa1\"\r\nPassword=\"\xc3\xdc\xc2\xeb\"\r\nGroup=\"Operator\"\r\n"
                        "Status=\"Disable\""),
                sent.toHex().constData());
        QVERIFY2(sent.contains("Username=\"\xb0\xa2\"") && !sent.contains("\xef\xbf\xbd"),
                 sent.toHex().constData());
    }

    // Reboot and recovery: a question first; the hardware default sequence
    // stops at the first step the camera refuses and names it.
    void recovery_data()
    {
        QTest::addColumn<bool>("factory");
        QTest::addColumn<QString>("button");
        // One entry per step of the sequence. The test feeds exactly as many answers as listed.
        QTest::addColumn<QList<int>>("answers"); // per step: 1 accepted, 0 refused
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("message");
        // Each button sends its one command after the question: simple recovery 1096, full
        // recovery 1002, reboot 1007.
        QTest::newRow("simple") << false << "simpleRecovery" << QList<int>{1}
                                << QStringList{"c1096"} << "Successe|Configuration successe";
        QTest::newRow("full refused") << false << "fullRecovery" << QList<int>{0}
                                      << QStringList{"c1002"} << "Error|Configuration failure";
        QTest::newRow("reboot") << false << "reboot" << QList<int>{1} << QStringList{"c1007"}
                                << "Successe|Configuration successe";
        // The hardware default sends 1002, then 1100, then 1007. Each is sent only after the step
        // before it is accepted.
        QTest::newRow("hardware default")
                << true << "hwDefRecovery" << QList<int>{1, 1, 1}
                << QStringList{"c1002", "c1100", "c1007"} << "Successe|Configuration successe";
        // A refused 1100 stops the sequence, so 1007 is never sent, and the message names the step
        // that failed.
        QTest::newRow("hardware default, 1100 refused")
                << true << "hwDefRecovery" << QList<int>{1, 0} << QStringList{"c1002", "c1100"}
                << "Error|Configuration failure: the hardware default recovery failed after the factory restore; the "
                   "device was not rebooted.";
        // A refused 1002 sends nothing more.
        QTest::newRow("hardware default, 1002 refused")
                << true << "hwDefRecovery" << QList<int>{0} << QStringList{"c1002"}
                << "Error|Configuration failure: the factory restore was refused; nothing else was sent.";
    }
    void recovery()
    {
        QFETCH(bool, factory);
        QFETCH(QString, button);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, sent);
        QFETCH(QString, message);
        // Built without the dialog. The second argument decides whether the hardware default row
        // is offered.
        SY_SystemMaintain_Widget page(nullptr, factory ? 1 : 0);
        QCOMPARE(page.hasHardwareDefault(), factory);
        QCOMPARE(child<QPushButton>(&page, "hwDefRecovery")->isVisibleTo(&page), factory);
        // Without the dialog the answers come straight to the page.
        child<QPushButton>(&page, button.toLatin1())->click();
        // The click asks one question and reports nothing yet. The recorder answers the question,
        // and the first command goes out.
        QCOMPARE(m_messages->questions.size(), 1);
        QVERIFY(m_messages->messages.isEmpty());
        // Each answer is given for the command of the last call, which lets the page send the next
        // step.
        for (int i = 0; i < answers.size(); ++i) {
            const int cmd = FakeLibrary::calls().back().cmd;
            page.saveAnswered(cmd, answers[i] == 1);
        }
        QCOMPARE(FakeLibrary::sent(), sent);
        QCOMPARE(m_messages->last(), message);
    }

    // The hardware default row follows factory_mode of the settings row of
    // "admin", read once when the page is built.
    void factoryModeFromTheDatabase_data()
    {
        QTest::addColumn<int>("factoryMode"); // -1: no settings row
        QTest::addColumn<bool>("offered");
        QTest::newRow("no row") << -1 << false;
        QTest::newRow("0") << 0 << false;
        QTest::newRow("1") << 1 << true;
    }
    void factoryModeFromTheDatabase()
    {
        QFETCH(int, factoryMode);
        QFETCH(bool, offered);
        QTemporaryDir dir;
        // A fresh database in a temporary directory; 0 means it opened.
        QCOMPARE(cms_db_open(dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        // -1 leaves the database without a settings row for admin.
        if (factoryMode >= 0) {
            SysConfigRecord settings{};
            settings.factory_mode = factoryMode;
            QCOMPARE(cms_db_saveSysConfig("admin", &settings), 0);
        }
        // Built without the factory argument, the page reads factory_mode from the database.
        SY_SystemMaintain_Widget page(nullptr);
        QCOMPARE(page.hasHardwareDefault(), offered);
        SysConfigRecord changed{};
        // Flipping the stored mode after construction does not change the page, because the value
        // was read once.
        changed.factory_mode = offered ? 0 : 1;
        QCOMPARE(cms_db_saveSysConfig("admin", &changed), 0);
        QCOMPARE(page.hasHardwareDefault(), offered); // built once
    }

    void recoveryInDialogAsksFirst()
    {
        class No : public MessageRecorder
        {
        public:
            // This recorder declines every question.
            bool askQuestion(QWidget *, const QString &, const QString &) override { return false; }
        } no;
        QWidget *page = openPage("", 504);
        // Page 504 needs no reply, so it is shown at once.
        QVERIFY(page); // shown at once
        child<QPushButton>(page, "reboot")->click();
        // With the question declined, the reboot click sends nothing.
        QVERIFY(FakeLibrary::sent().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs the private slots in order. The moc include is
// needed because this Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(tst_SystemPages)
#include "tst_SystemPages.moc"
