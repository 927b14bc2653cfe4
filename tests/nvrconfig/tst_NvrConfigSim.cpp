// The NVR settings dialog against a private simulator, through the device
// library and the client core: each page filled from a recorder (and
// photographed: nvr_<page>.png beside the test programs), a change saved,
// the dialog closed and opened again showing it; and the faults a recorder
// can throw at it: damaged, foreign or failed replies, silence, a reboot
// while the dialog is open, a format breaking off halfway.
#include "NvrFakes.h"
#include "NvrSimClient.h"
#include "tests/support/NvrSimSuite.h"

#include "device/MessageCodes.h"
#include "nvrconfig/NvrResultBox.h"
#include "nvrconfig/QSynCnfMaintainSetting.h"
#include "nvrconfig/QSysCnfGeneralSetting.h"
#include "nvrconfig/QSysCnfPeripheralSetting.h"
#include "nvrconfig/QSysCnfTimeSetting.h"
#include "ui_QSynCnfMaintainSetting.h"
#include "ui_QSysCnfGeneralSetting.h"
#include "ui_QSysCnfPeripheralSetting.h"
#include "ui_QSysCnfTimeSetting.h"

#include <QApplication>
#include <QSet>
#include <QTimer>
#include <QtTest>

using namespace nvrtest;

namespace {

// Given to the simulator as its reply time-out in initTestCase, and used below as the wait before
// a silent recorder must have been reported.
constexpr int kReplyTimeoutMs = 3000;
// Goes into the simulator's settings as formatMs, the time a format takes before the recorder
// answers; applyAndWait adds it to its wait so a format reply is not missed.
constexpr int kFormatMs = 1200;

// Builds the "disks" member of NVR-MAIN's recorder JSON: 11 entries, where entry i gets devIndex
// 20+i, verifyMark 500+i and used i*4096. For example, i=2 gives devIndex 22 and verifyMark 502,
// the values diskRoundTrip expects in the format request. Only sd-5 has total 0. The tests expect
// 10 table rows from these 11 entries.
std::string diskList()
{
    std::string disks;
    for (int i = 1; i <= 11; ++i) {
        // Adds the separator only between entries, so the array has no leading or trailing comma.
        if (!disks.empty())
            disks += ", ";
        disks += "{\"devIndex\": " + std::to_string(20 + i)
                 + ", \"verifyMark\": " + std::to_string(500 + i) + ", \"name\": \"sd-"
                 + std::to_string(i) + "\", \"total\": " + (i == 5 ? "0" : "1907729")
                 + ", \"used\": " + std::to_string(i * 4096) + "}";
    }
    // Returned without braces, so initTestCase can splice it into the recorder object as one
    // member.
    return "\"disks\": [" + disks + "]";
}

// Linear search of column 0 for the shown device name; -1 when no row shows it, and callers pass
// that straight to cell.
int rowShowing(const QTableWidget *table, const QString &device)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        if (cell(table, row, 0) == device)
            return row;
    }
    return -1;
}

} // namespace

// QtTest runs these slots in declaration order, calling init before each test slot and cleanup
// after it; the three LiveDevice pointers stay valid from initTestCase to cleanupTestCase.
class tst_NvrConfigSim : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pagesFilledAndPhotographed_data();
    void pagesFilledAndPhotographed();
    void generalRoundTrip();
    void timeRoundTrip();
    void maintainRoundTrip();
    void diskRoundTrip();

    void damagedReplies_data();
    void damagedReplies();
    void damagedRepliesOfTwoRequestItems_data();
    void damagedRepliesOfTwoRequestItems();
    void anotherRecordersReplies();
    void refusedAndSilentRecorder_data();
    void refusedAndSilentRecorder();
    void recorderRebootsWhileOpen();
    void formatBreaksOffHalfway();
    void nothingOfOneRecorderGoesToAnother();

private:
    // A page enables its Save button only after it has read the recorder's reply, so this serves
    // as the "page filled" signal, with a 10 s limit.
    bool waitReplyRead(QPushButton *apply)
    {
        return QTest::qWaitFor([apply] { return apply->isEnabled(); }, 10000);
    }
    // Clicks and waits for the result box; its text.
    QString applyAndWait(const std::function<void()> &click);
    // Sends one text line to the simulator's control channel and returns its answer, such as "ok"
    // or "ok <hex>".
    std::string control(const std::string &line) { return m_sim.control(line); }
    // The bytes of the last set of a number as the recorder received them.
    QByteArray lastSet(const char *serial, int cmd)
    {
        const std::string answer
                = control("last-set " + std::string(serial) + " " + std::to_string(cmd));
        return answer.rfind("ok ", 0) == 0
                       ? QByteArray::fromHex(QByteArray::fromStdString(answer.substr(3)))
                       : QByteArray("<none>");
    }

    // Owns the simulator, the client (m_sim.client) and the dialog (m_sim.dialog) that every test
    // drives.
    NvrSimSuite m_sim;
    LiveDevice *m_main = nullptr;
    LiveDevice *m_other = nullptr;
    LiveDevice *m_rebooting = nullptr;
};

void tst_NvrConfigSim::initTestCase()
{
    // Starts three recorders, of which only NVR-MAIN carries the disk list, and logs in all three
    // serials. The fault argument groups the fail/mute/garble verbs, the command numbers the tests
    // apply them to, and the format-fail switch with the value "off".
    QVERIFY(m_sim.start({recorderJson("NVR-MAIN", diskList()),
                         recorderJson("NVR-OTHER"),
                         recorderJson("NVR-REBOOT")},
                        {"NVR-MAIN", "NVR-OTHER", "NVR-REBOOT"},
                        "\"formatMs\": " + std::to_string(kFormatMs),
                        kReplyTimeoutMs,
                        {{"fail", "mute", "garble"},
                         {2500, 2505, 2515, 2520, 2525, 3020, 3025, 3500, 3501, 3502, 3503},
                         {{"format-fail", "off"}}}));
    // The indexes follow the order of the recorder list passed to start, so 0 is NVR-MAIN, 1
    // NVR-OTHER and 2 NVR-REBOOT.
    m_main = m_sim.addRecorder(0);
    m_other = m_sim.addRecorder(1);
    m_rebooting = m_sim.addRecorder(2);
    QVERIFY(m_main && m_other && m_rebooting);
}

void tst_NvrConfigSim::cleanupTestCase()
{
    m_sim.stop();
}

void tst_NvrConfigSim::init()
{
    // damagedReplies calls cleanup and init itself to run a second round inside one test slot.
    m_sim.beginTest();
}

void tst_NvrConfigSim::cleanup()
{
    m_sim.endTest();
}

QString tst_NvrConfigSim::applyAndWait(const std::function<void()> &click)
{
    // The spy is attached before the click, so a result box shown during the click itself is still
    // counted.
    QSignalSpy shown(m_sim.dialog->resultBox(), &NvrResultBox::resultShown);
    click();
    // The limit is 3000 + 1200 + 5000 = 9200 ms. It outlasts both a silent recorder's time-out and
    // a full format.
    if (!QTest::qWaitFor([&] { return shown.count() > 0; }, kReplyTimeoutMs + kFormatMs + 5000))
        return QString("<nothing shown>");
    return boxText(*m_sim.dialog);
}

void tst_NvrConfigSim::pagesFilledAndPhotographed_data()
{
    // Recorder item numbers as enterRecorderItem takes them: 1 general, 3 time, 13 maintain, 15
    // disk browse; name goes into the screenshot file name.
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("name");
    QTest::newRow("General") << 1 << "general";
    QTest::newRow("Time") << 3 << "time";
    QTest::newRow("Maintain") << 13 << "maintain";
    QTest::newRow("Disk Browse") << 15 << "disk";
}

void tst_NvrConfigSim::pagesFilledAndPhotographed()
{
    QFETCH(int, item);
    QFETCH(QString, name);
    // The general page (item 1) is the one shown on open; entering item 1 again must still leave
    // it visible.
    m_sim.open(m_main);
    m_sim.enterRecorderItem(item);
    QWidget *page = m_sim.dialog->pageOfItem(item);
    QVERIFY(page && page->isVisible());
    switch (item) {
    case 1: {
        auto *ui = m_sim.dialog->page<QSysCnfGeneralSetting>()->form();
        QVERIFY(waitReplyRead(ui->m_btnSave));
        QCOMPARE(ui->m_lineEditDeviceID->text(), QString("NVR-MAIN"));
        QCOMPARE(ui->m_cbxResolution->count(), 5);
        QCOMPARE(ui->m_cbxResolution->currentText(), QString("1920*1080"));
        break;
    }
    case 3: {
        auto *ui = m_sim.dialog->page<QSysCnfTimeSetting>()->form();
        QVERIFY(waitReplyRead(ui->m_btnSave));
        QCOMPARE(ui->m_cbxTimezoneSet->currentIndex(), 13);
        QCOMPARE(ui->m_StartTimeMonth->currentIndex(), 2);
        break;
    }
    case 13: {
        auto *ui = m_sim.dialog->page<QSynCnfMaintainSetting>()->form();
        QVERIFY(waitReplyRead(ui->m_btnSave));
        QCOMPARE(ui->m_cbxSetTimeReboot->currentIndex(), 0);
        QCOMPARE(ui->m_timeEditHourMinute->text(), QString("03:00"));
        break;
    }
    case 15: {
        auto *ui = m_sim.dialog->page<QSysCnfPeripheralSetting>()->form();
        // The disk page fills from two replies, the disk list and the storage strategy, so the
        // wait needs both the 10 rows and the enabled disk-full choice.
        QVERIFY(QTest::qWaitFor(
                [ui] {
                    return ui->m_TableWidget->rowCount() == 10
                           && ui->m_cbxHardDiskFull->isEnabled();
                },
                10000));
        QCOMPARE(cell(ui->m_TableWidget, 0, 0), QString("HDD1"));
        // Row 1 is HDD10 because rows sort as text: HDD1, HDD10, HDD11, HDD2 and so on.
        QCOMPARE(cell(ui->m_TableWidget, 1, 0), QString("HDD10"));
        // Total 1907729 shows as 1863.0GB, which is 1907729 / 1024 rounded to one decimal.
        QCOMPARE(cell(ui->m_TableWidget, 0, 2), QString("1863.0GB"));
        QCOMPARE(cell(ui->m_TableWidget, 0, 3), QString("Normal"));
        break;
    }
    default:
        break;
    }
    const QImage shot = m_sim.dialog->grab().toImage();
    // The dialog's fixed size; more than 8 distinct colours rules out a blank or barely drawn page
    // before the file is saved next to the test executable.
    QCOMPARE(shot.size(), QSize(950, 600));
    QVERIFY2(distinctColours(shot) > 8, "the page drew next to nothing");
    const QString path
            = QCoreApplication::applicationDirPath() + QStringLiteral("/nvr_%1.png").arg(name);
    QVERIFY(shot.save(path));
}

void tst_NvrConfigSim::generalRoundTrip()
{
    m_sim.open(m_main);
    // No enterRecorderItem is needed: the general page is the one shown on open.
    auto *ui = m_sim.dialog->page<QSysCnfGeneralSetting>()->form();
    QVERIFY(waitReplyRead(ui->m_btnSave));
    ui->m_cbxTransparency->setCurrentIndex(2);
    ui->m_cbxResolution->setCurrentText("1280*1024");
    ui->m_cbxBootWizard->setCurrentIndex(0);
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnSave, Qt::LeftButton); }),
             QString("Config Success"));
    // The recorder's language went back as it came, in the text's own layout.
    QCOMPARE(lastSet("NVR-MAIN", 2520),
             QByteArray("<GeneralConfig\r\nLanguage=\"ENU\"\r\nTransparency=\"2\"\r\n"
                        "DevID=\"NVR-MAIN\"\r\nResolution=\"1280*1024\"\r\n"
                        "GuideEnable=\"0\"\n/>"));
    // Command 2500 is the block the general page reads; Language must still be there after the
    // set.
    QVERIFY(control("config NVR-MAIN 2500").find("Language=\"ENU\"") != std::string::npos);

    // The form pointer from before the reopen is used again, so this relies on the dialog keeping
    // its page objects across reopen.
    m_sim.reopen(m_main);
    // Right after reopen, Save may still be off while the reply is read. If Save is already on,
    // the saved transparency must be showing, not an older value.
    QVERIFY(!ui->m_btnSave->isEnabled() || ui->m_cbxTransparency->currentIndex() == 2);
    QVERIFY(waitReplyRead(ui->m_btnSave));
    QCOMPARE(ui->m_cbxTransparency->currentIndex(), 2);
    QCOMPARE(ui->m_cbxResolution->currentText(), QString("1280*1024"));
    QCOMPARE(ui->m_cbxBootWizard->currentIndex(), 0);
}

void tst_NvrConfigSim::timeRoundTrip()
{
    m_sim.open(m_main);
    m_sim.enterRecorderItem(3);
    auto *ui = m_sim.dialog->page<QSysCnfTimeSetting>()->form();
    QVERIFY(waitReplyRead(ui->m_btnSave));
    ui->m_cbxTimezoneSet->setCurrentIndex(27);
    ui->m_cbxDateFormate->setCurrentIndex(3);
    ui->m_checkBoxDST->setChecked(true);
    ui->m_StartTimeMonth->setCurrentIndex(3);
    ui->m_StartTimeOrder->setCurrentIndex(1);
    ui->m_StartTimeWeek->setCurrentIndex(6);
    ui->m_StartTimeHourMinute->setTime(QTime(2, 0));
    ui->m_EndTimeMonth->setCurrentIndex(9);
    ui->m_EndTimeOrder->setCurrentIndex(4);
    ui->m_EndTimeWeek->setCurrentIndex(6);
    ui->m_EndTimeHourMinute->setTime(QTime(3, 0));
    ui->m_cbxClockAdjust->setCurrentIndex(1);
    ui->m_lineEditAdjust->setText("30");
    ui->m_dateTimeEditSystemTime->setDateTime(QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)));
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnSave, Qt::LeftButton); }),
             QString("Config Success"));
    // Traced mapping: each month and order index goes out plus one (3 gives 4, 1 gives 2, 9 gives
    // 10, 4 gives 5). Weekday index 6 goes out as 7. Clock-adjust index 1 with text "30" becomes
    // OffSet "-30".
    QCOMPARE(
            lastSet("NVR-MAIN", 2525),
            QByteArray(
                    "<TimeConfig\r\nEnable=\"1\"\r\nTimezone=\"27\"\r\nFormat=\"3\"\r\nTime=\"2030-01-02 03:04:05\"\r\n"
                    ">\r\n<SummerTime\r\nEnable=\"1\"\r\nOffSet=\"-30\"\r\nWeekStartTime=\"4:2:7:02:00\"\r\n"
                    "WeekEndTime=\"10:5:7:03:00\"\r\n/>\r\n</TimeConfig>"));

    m_sim.reopen(m_main);
    m_sim.enterRecorderItem(3);
    QVERIFY(waitReplyRead(ui->m_btnSave));
    QCOMPARE(ui->m_cbxTimezoneSet->currentIndex(), 27);
    QCOMPARE(ui->m_cbxDateFormate->currentIndex(), 3);
    QVERIFY(ui->m_checkBoxDST->isChecked());
    QCOMPARE(ui->m_StartTimeMonth->currentIndex(), 3);
    QCOMPARE(ui->m_StartTimeOrder->currentIndex(), 1);
    QCOMPARE(ui->m_EndTimeMonth->currentIndex(), 9);
    QCOMPARE(ui->m_EndTimeOrder->currentIndex(), 4);
    QCOMPARE(ui->m_cbxClockAdjust->currentIndex(), 1);
    QCOMPARE(ui->m_lineEditAdjust->text(), QString("30"));
    // The recorder's clock went on from the time set.
    const qint64 ahead = QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5))
                                 .secsTo(ui->m_dateTimeEditSystemTime->dateTime());
    // The recorder's clock runs on from the time set, so between reading and checking it may be up
    // to 30 s ahead but never behind.
    QVERIFY2(ahead >= 0 && ahead < 30, qPrintable(ui->m_dateTimeEditSystemTime->text()));
}

void tst_NvrConfigSim::maintainRoundTrip()
{
    m_sim.open(m_main);
    m_sim.enterRecorderItem(13);
    auto *ui = m_sim.dialog->page<QSynCnfMaintainSetting>()->form();
    QVERIFY(waitReplyRead(ui->m_btnSave));
    ui->m_cbxSetTimeReboot->setCurrentIndex(2); // Tuesday
    ui->m_timeEditHourMinute->setTime(QTime(4, 15));
    // This page's success text is lower case "success", unlike the general and time pages.
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnSave, Qt::LeftButton); }),
             QString("Config success"));
    QCOMPARE(lastSet("NVR-MAIN", 3025),
             QByteArray("<REQUEST_PARAM\r\nEnable=\"1\"\r\nDay=\"2\"\r\nTime=\"04:15\"\r\n/>"));
    // The stored block is read back in the simulator's own attribute layout, not in the layout of
    // the request that set it.
    QCOMPARE(control("config NVR-MAIN 3020"),
             std::string("ok <MaintainConfig Enable=\"1\" Day=\"2\" Time=\"04:15\"/> "));

    m_sim.reopen(m_main);
    m_sim.enterRecorderItem(13);
    QVERIFY(waitReplyRead(ui->m_btnSave));
    QCOMPARE(ui->m_cbxSetTimeReboot->currentIndex(), 2);
    QCOMPARE(ui->m_timeEditHourMinute->text(), QString("04:15"));
}

void tst_NvrConfigSim::diskRoundTrip()
{
    m_sim.open(m_main);
    m_sim.enterRecorderItem(15);
    auto *page = m_sim.dialog->page<QSysCnfPeripheralSetting>();
    auto *ui = page->form();
    QVERIFY(QTest::qWaitFor(
            [ui] {
                return ui->m_TableWidget->rowCount() == 10 && ui->m_cbxHardDiskFull->isEnabled();
            },
            10000));
    // Changing the disk-full choice saves at once (command 3503) without a Save click, so the
    // change itself is the click.
    QCOMPARE(applyAndWait([ui] { ui->m_cbxHardDiskFull->setCurrentIndex(1); }),
             QString("Config Success"));
    QCOMPARE(lastSet("NVR-MAIN", 3503),
             QByteArray("<StrategyConfig\r\nStoragePolicy = \"1\"\r\n/>"));

    // HDD2 sits fourth after the text sort; formatting its row erases HDD2.
    const int row = rowShowing(ui->m_TableWidget, "HDD2");
    // Rows sort as HDD1, HDD10, HDD11, HDD2, so HDD2 sits at index 3; it is sd-2 with used 8192,
    // shown as 8.0GB.
    QCOMPARE(row, 3);
    QCOMPARE(cell(ui->m_TableWidget, row, 1), QString("8.0GB"));
    ui->m_TableWidget->setCurrentCell(row, 1);
    // Accepts the confirmation box the format button raises before it sends anything.
    answerNextModal(true);
    bool waitShown = false;
    QCOMPARE(applyAndWait([&] {
                 QTest::mouseClick(ui->m_btnFormat, Qt::LeftButton);
                 // The recorder answers once the format is over: the page waits.
                 waitShown = page->formatWait()->isVisible() && !ui->m_btnFormat->isEnabled();
             }),
             QString("Config Success"));
    QVERIFY(waitShown);
    QVERIFY(!page->formatWait()->isVisible());
    // DevIndex 22 and VerifyMark 502 are sd-2's values from diskList (i=2), so the request went
    // out for the row chosen.
    QCOMPARE(lastSet("NVR-MAIN", 3501),
             QByteArray("<FORMAT_PARAM\r\nDevIndex=\"22\"\r\nVerifyMark=\"502\"\r\n/>"));
    // The list is read again: the erased disk shows its used space now.
    QVERIFY(QTest::qWaitFor(
            [ui] {
                // After the format, the page reads the list again and the erased disk shows 0MB
                // used.
                return cell(ui->m_TableWidget, rowShowing(ui->m_TableWidget, "HDD2"), 1) == "0MB";
            },
            10000));
    QVERIFY(ui->m_btnFormat->isEnabled());

    m_sim.reopen(m_main);
    m_sim.enterRecorderItem(15);
    QVERIFY(QTest::qWaitFor(
            [ui] {
                return ui->m_TableWidget->rowCount() == 10 && ui->m_cbxHardDiskFull->isEnabled();
            },
            10000));
    QCOMPARE(ui->m_cbxHardDiskFull->currentIndex(), 1);
    const int again = rowShowing(ui->m_TableWidget, "HDD2");
    QCOMPARE(cell(ui->m_TableWidget, again, 1), QString("0MB"));
    QCOMPARE(cell(ui->m_TableWidget, again, 3), QString("Normal"));
    // HDD3 (used 3*4096) keeps 12.0GB: only the chosen disk was erased.
    QCOMPARE(cell(ui->m_TableWidget, rowShowing(ui->m_TableWidget, "HDD3"), 1), QString("12.0GB"));
}

void tst_NvrConfigSim::damagedReplies_data()
{
    // Rows marked pushed carry a reply text; the others carry a control line.
    QTest::addColumn<QString>("fault"); // a control line for NVR-MAIN 2500, or a pushed text
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<QString>("notice"); // what the page says
    const QString failed = "Failed to get the configuration from the device.";
    QTest::newRow("cut short") << "garble NVR-MAIN 2500 truncated" << false << failed;
    QTest::newRow("not XML") << "garble NVR-MAIN 2500 non-xml" << false << failed;
    QTest::newRow("empty") << "garble NVR-MAIN 2500 empty" << false << failed;
    QTest::newRow("with child nodes")
            << "<GeneralConfig DevID=\"X\"><Bad/></GeneralConfig>" << true << failed;
    QTest::newRow("failed") << "fail NVR-MAIN 2500 on" << false << failed;
    QTest::newRow("no answer") << "mute NVR-MAIN 2500 on" << false
                               << "The device did not answer in time.";
}

void tst_NvrConfigSim::damagedReplies()
{
    QFETCH(QString, fault);
    QFETCH(bool, pushed);
    QFETCH(QString, notice);
    // A control fault must be accepted before the dialog opens, so the very first read meets it.
    if (!pushed)
        QCOMPARE(control(fault.toStdString()), std::string("ok"));
    else
        control("mute NVR-MAIN 2500 on");
    m_sim.open(m_main);
    if (pushed)
        QCOMPARE(control("push NVR-MAIN 2500 " + fault.toStdString()), std::string("ok"));
    // Said on the page, at the latest when the reply time-out is over.
    QLabel *shown = m_sim.dialog->replyNotice();
    // A silent recorder is reported only after the 3000 ms time-out, hence the 8000 ms wait.
    QVERIFY(QTest::qWaitFor([shown] { return shown->isVisible(); }, kReplyTimeoutMs + 5000));
    QCOMPARE(shown->text(), notice);
    auto *ui = m_sim.dialog->page<QSysCnfGeneralSetting>()->form();
    // "0" in the device ID with Save off is the page's unfilled state after a bad reply.
    QCOMPARE(ui->m_lineEditDeviceID->text(), QString("0"));
    QVERIFY(!ui->m_btnSave->isEnabled());
    // Once the recorder answers properly, the page fills, and says nothing.
    cleanup();
    init();
    m_sim.open(m_main);
    QVERIFY(waitReplyRead(m_sim.dialog->page<QSysCnfGeneralSetting>()->form()->m_btnSave));
    QVERIFY(m_sim.dialog->replyNotice()->isHidden());
}

void tst_NvrConfigSim::damagedRepliesOfTwoRequestItems_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("fault"); // a control line for NVR-MAIN
    QTest::addColumn<QString>("notice");
    const QString failed = "Failed to get the configuration from the device.";
    const QString silent = "The device did not answer in time.";
    QTest::newRow("cloud password cut short") << 12 << "garble NVR-MAIN 2515 truncated" << failed;
    QTest::newRow("cloud password not XML") << 12 << "garble NVR-MAIN 2515 non-xml" << failed;
    QTest::newRow("cloud password refused") << 12 << "fail NVR-MAIN 2515 on" << failed;
    QTest::newRow("cloud password unanswered") << 12 << "mute NVR-MAIN 2515 on" << silent;
    QTest::newRow("storage strategy cut short") << 15 << "garble NVR-MAIN 3502 truncated" << failed;
    QTest::newRow("storage strategy empty") << 15 << "garble NVR-MAIN 3502 empty" << failed;
    QTest::newRow("storage strategy refused") << 15 << "fail NVR-MAIN 3502 on" << failed;
    QTest::newRow("storage strategy unanswered") << 15 << "mute NVR-MAIN 3502 on" << silent;
}

void tst_NvrConfigSim::damagedRepliesOfTwoRequestItems()
{
    // The first of the item's two requests, or the one sent 50 ms later,
    // answered badly: said on the page.
    QFETCH(int, item);
    QFETCH(QString, fault);
    QFETCH(QString, notice);
    // Accepting the fault must succeed before the page is opened.
    QCOMPARE(control(fault.toStdString()), std::string("ok"));
    m_sim.open(m_main);
    m_sim.enterRecorderItem(item);
    QLabel *shown = m_sim.dialog->replyNotice();
    QVERIFY(QTest::qWaitFor([shown] { return shown->isVisible(); }, kReplyTimeoutMs + 5000));
    QCOMPARE(shown->text(), notice);
    // On item 15 the disk list is the other, unharmed request, so the table still fills while the
    // strategy choice stays disabled.
    if (item == 15) {
        // The disk list came and shows; the disk-full choice cannot be changed.
        auto *ui = m_sim.dialog->page<QSysCnfPeripheralSetting>()->form();
        QVERIFY(QTest::qWaitFor([ui] { return ui->m_TableWidget->rowCount() == 10; }, 10000));
        QVERIFY(!ui->m_cbxHardDiskFull->isEnabled());
    }
}

void tst_NvrConfigSim::anotherRecordersReplies()
{
    // NVR-MAIN's own reply is muted so that only NVR-OTHER's pushed 2500 can arrive.
    control("mute NVR-MAIN 2500 on");
    m_sim.open(m_main);
    // Another recorder logged in to the same client answers its own 2500.
    const int before = m_sim.client->router().delivered;
    QCOMPARE(control("push NVR-OTHER 2500"), std::string("ok"));
    QVERIFY(QTest::qWaitFor([&] { return m_sim.client->router().delivered > before; }, 5000));
    auto *ui = m_sim.dialog->page<QSysCnfGeneralSetting>()->form();
    // Still unfilled: a 2500 from another serial must not fill NVR-MAIN's page.
    QCOMPARE(ui->m_lineEditDeviceID->text(), QString("0"));
    QVERIFY(!ui->m_btnSave->isEnabled());
}

void tst_NvrConfigSim::refusedAndSilentRecorder_data()
{
    QTest::addColumn<QString>("fault");
    // A refused set may report at once; a muted one must not report before the time-out, here 3000
    // - 200 = 2800 ms, with 200 ms of margin.
    QTest::addColumn<int>("minMs"); // the box does not come before
    QTest::newRow("set refused") << "fail NVR-MAIN 2520 on" << 0;
    QTest::newRow("set unanswered") << "mute NVR-MAIN 2520 on" << kReplyTimeoutMs - 200;
}

void tst_NvrConfigSim::refusedAndSilentRecorder()
{
    QFETCH(QString, fault);
    QFETCH(int, minMs);
    m_sim.open(m_main);
    auto *ui = m_sim.dialog->page<QSysCnfGeneralSetting>()->form();
    QVERIFY(waitReplyRead(ui->m_btnSave));
    // Snapshot of the stored block, compared after a refused set.
    const std::string blockBefore = control("config NVR-MAIN 2500");
    QCOMPARE(control(fault.toStdString()), std::string("ok"));
    // Flips between indexes 0 and 1, so there is always a change to save whatever the current
    // value is.
    ui->m_cbxTransparency->setCurrentIndex(ui->m_cbxTransparency->currentIndex() == 1 ? 0 : 1);
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnSave, Qt::LeftButton); }),
             QString("Config Fail"));
    QVERIFY(timer.elapsed() >= minMs);
    if (fault.startsWith("fail"))
        QCOMPARE(control("config NVR-MAIN 2500"), blockBefore); // nothing half-saved
}

void tst_NvrConfigSim::recorderRebootsWhileOpen()
{
    m_sim.open(m_rebooting);
    m_sim.enterRecorderItem(13);
    auto *ui = m_sim.dialog->page<QSynCnfMaintainSetting>()->form();
    QVERIFY(waitReplyRead(ui->m_btnSave));
    // Off line until the save has failed: a reboot's own 500 ms can be over
    // before the save is sent on a busy machine.
    QCOMPARE(control("offline NVR-REBOOT"), std::string("ok"));
    // Index 5 is never saved here, so the recorder keeps the Day it had.
    ui->m_cbxSetTimeReboot->setCurrentIndex(5);
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnSave, Qt::LeftButton); }),
             QString("Config fail"));
    QCOMPARE(control("online NVR-REBOOT"), std::string("ok"));
    // Back again: entering the item fills the page once more.
    QVERIFY(QTest::qWaitFor(
            [&] {
                m_sim.enterRecorderItem(13);
                QTest::qWait(150);
                return control("config NVR-REBOOT 3020").find("Day=\"8\"") != std::string::npos
                       && ui->m_cbxSetTimeReboot->currentIndex() == 0;
            },
            20000));
    // After the recorder is back, saving works again.
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnSave, Qt::LeftButton); }),
             QString("Config success"));
}

void tst_NvrConfigSim::formatBreaksOffHalfway()
{
    // Makes NVR-OTHER's next format stop partway, before the dialog opens.
    QCOMPARE(control("format-fail NVR-OTHER on"), std::string("ok"));
    m_sim.open(m_other);
    m_sim.enterRecorderItem(15);
    auto *ui = m_sim.dialog->page<QSysCnfPeripheralSetting>()->form();
    // NVR-OTHER was started without a disk list, and the test expects two rows.
    QVERIFY(QTest::qWaitFor([ui] { return ui->m_TableWidget->rowCount() == 2; }, 10000));
    const int row = rowShowing(ui->m_TableWidget, "HDD1");
    QCOMPARE(cell(ui->m_TableWidget, row, 3), QString("Normal"));
    ui->m_TableWidget->setCurrentCell(row, 0);
    answerNextModal(true);
    QCOMPARE(applyAndWait([ui] { QTest::mouseClick(ui->m_btnFormat, Qt::LeftButton); }),
             QString("Config Fail"));
    // Read again at once: the page shows the disk as the recorder reports it.
    QVERIFY(QTest::qWaitFor(
            [ui] {
                // The list is read again after the failed format, and HDD1 now shows Abnormal.
                return cell(ui->m_TableWidget, rowShowing(ui->m_TableWidget, "HDD1"), 3)
                       == "Abnormal";
            },
            10000));
    m_sim.reopen(m_other);
    m_sim.enterRecorderItem(15);
    QVERIFY(QTest::qWaitFor([ui] { return ui->m_TableWidget->rowCount() == 2; }, 10000));
    QCOMPARE(cell(ui->m_TableWidget, rowShowing(ui->m_TableWidget, "HDD1"), 3),
             QString("Abnormal"));
    // Only the disk being formatted is affected; HDD2 stays Normal.
    QCOMPARE(cell(ui->m_TableWidget, rowShowing(ui->m_TableWidget, "HDD2"), 3), QString("Normal"));
}

void tst_NvrConfigSim::nothingOfOneRecorderGoesToAnother()
{
    m_sim.open(m_main);
    auto *ui = m_sim.dialog->page<QSysCnfGeneralSetting>()->form();
    QVERIFY(waitReplyRead(ui->m_btnSave));
    // Hidden, not closed: the same form is reused when the dialog opens on NVR-OTHER.
    m_sim.dialog->hide();
    // The other recorder does not answer: its page stays empty, Apply off.
    control("mute NVR-OTHER 2500 on");
    m_sim.open(m_other);
    QTest::qWait(500);
    // Nothing from NVR-MAIN remains after 500 ms: the unfilled "0" shows, not NVR-MAIN.
    QCOMPARE(ui->m_lineEditDeviceID->text(), QString("0"));
    QVERIFY(!ui->m_btnSave->isEnabled());
    // A click on the disabled button must send nothing, which the "error no set" answer confirms.
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    QTest::qWait(200);
    QCOMPARE(control("last-set NVR-OTHER 2520"), std::string("error no set"));
}

// Supplies main with a QApplication, which the widget tests need; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_NvrConfigSim)
#include "tst_NvrConfigSim.moc"
