// The four recorder pages inside their dialog, against a recording call
// table: what each reply shows (tables of replies), the checks before a
// save, and the set texts byte for byte.
#include "NvrFakes.h"

#include "common/Globals.h"
#include "devconfig/ConfigCommands.h"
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
#include <QTimer>
#include <QtTest>

using namespace nvrtest;

namespace {

// Collects a combo box's item texts in index order so that a whole list can be checked with one
// QCOMPARE. An empty box gives an empty list.
QStringList itemsOf(const QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

QString cell(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString("<none>");
}

} // namespace

// Qt Test runs every private slot between init and cleanup, so each test starts with a fresh call
// table, a fresh dialog and a reset recorder record. Each slot named X_data fills the rows that
// slot X then runs once per row.
class tst_NvrPages : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void generalReplies_data();
    void generalReplies();
    void generalSetText_data();
    void generalSetText();

    void timeReplies_data();
    void timeReplies();
    void timeRules_data();
    void timeRules();
    void timeSaveChecks_data();
    void timeSaveChecks();
    void timeSetText();
    void timeClockRunsOn();

    void maintainReplies_data();
    void maintainReplies();
    void maintainBeforeAnyReply();

    void diskSizesAndNames_data();
    void diskSizesAndNames();
    void diskListKeepsEachRowsDisk();
    void diskPolicyNotSentBack();
    void diskFormatChecks();

private:
    // Opens the page of type Page for one item index and returns it with the call table cleared.
    // The other tests' calls therefore start from an empty list.
    template<class Page> Page *openOn(int item);

    // Recording call table, rebuilt in init. Tests read calls() for the calls made and texts() for
    // the set texts sent, in order.
    std::unique_ptr<RecordingSdk> m_sdk;
    // The dialog under test, rebuilt in init and destroyed in cleanup before the call table.
    std::unique_ptr<CNVRConfig> m_dialog;
    // The recorder record the dialog is opened for. Its config is reset in init because the test
    // object, and so this member, lives across every test. Tests change loginHandle and then call
    // openFor again.
    LiveDevice m_recorder{recorderRecord(7)};
};

void tst_NvrPages::init()
{
    // Log-in type is set before the dialog is built, so every test builds its dialog under the
    // same global state.
    g_loginType = 0;
    m_sdk = std::make_unique<RecordingSdk>();
    // Resets the record's config to recorderRecord(7), whatever an earlier test changed. That
    // test's loginHandle may differ from 7.
    m_recorder.config() = recorderRecord(7);
    m_dialog = std::make_unique<CNVRConfig>();
    m_dialog->layoutPages();
    openFor(*m_dialog, &m_recorder);
    // A 60000 ms timeout on the result box, far beyond a test's length, so boxText can still read
    // the box's text after the step that set it.
    m_dialog->resultBox()->setTimeoutMs(60000);
}

void tst_NvrPages::cleanup()
{
    // The dialog is destroyed first, while the recording call table still exists; the table goes
    // last.
    m_dialog.reset();
    m_sdk.reset();
}

template<class Page> Page *tst_NvrPages::openOn(int item)
{
    // Item 13 needs category 11 and item 15 needs category 14; every other item is reached from
    // category 0. For example, openOn(3) selects category 0 and then hovers the visible label
    // whose index is 3.
    m_dialog->selectCategory(item == 13 ? 11 : item == 15 ? 14 : 0);
    // Hidden labels are skipped, so only a label the operator could point at opens the item. More
    // than one visible label with the same index is hovered each time.
    for (int i = 0; i < CNVRConfig::kItemLabels; ++i) {
        if (!m_dialog->itemLabel(i)->isHidden() && m_dialog->itemLabel(i)->index() == item)
            hover(*m_dialog, m_dialog->itemLabel(i));
    }
    // What the opening sends after a gap goes out before the calls are cleared.
    if (!QTest::qWaitFor([this] { return m_dialog->requestsDue() == 0; }))
        QTest::qFail("requests of the opening still due", __FILE__, __LINE__);
    // Clearing only after the opening requests have gone out keeps them from leaking into the
    // test's own calls() and texts() checks.
    m_sdk->clear();
    return m_dialog->page<Page>();
}

// --- General ---------------------------------------------------------------

void tst_NvrPages::generalReplies_data()
{
    // Each row lists the replies, dispatched in order. It then gives the expected transparency
    // index, device ID text, resolution list, current resolution and boot wizard index.
    QTest::addColumn<QList<QByteArray>>("replies");
    QTest::addColumn<int>("transparency");
    QTest::addColumn<QString>("deviceId");
    QTest::addColumn<QStringList>("resolutions");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<int>("wizard");

    // The resolution list the box holds before any reply is read. Rows whose reply is not taken
    // expect exactly this list, with its first entry current.
    const QStringList construction = {
            "1024*768", "1280*800", "1280*1024", "1366*768", "1440*900", "1920*1080", "3840*2160"};
    // A trailing comma ends the last resolution, so "1280*1024,1920*1080," gives two items. The
    // current one is 1920*1080.
    QTest::newRow("whole block")
            << QList<QByteArray>{"<GeneralConfig Language=\"ENU\" Transparency=\"1\" DevID=\"12\" "
                                 "Resolution=\"1920*1080\" GuideEnable=\"0\" "
                                 "ResolutionList=\"1280*1024,1920*1080,\"/>"}
            << 1 << "12" << QStringList{"1280*1024", "1920*1080"} << "1920*1080" << 0;
    // Attribute order does not matter, and neither does the element name. Here the list comes
    // before Resolution under an element called G, and GuideEnable 1 gives wizard index 1.
    QTest::newRow("list before the resolution") << QList<
            QByteArray>{"<G ResolutionList=\"800*600,1280*1024,\" Resolution=\"1280*1024\" GuideEnable=\"1\"/>"}
                                                << 0 << "0" << QStringList{"800*600", "1280*1024"}
                                                << "1280*1024" << 1;
    // Transparency 5 gives index 2, the same as the empty value in the next row. GuideEnable 7
    // gives index 0.
    QTest::newRow("transparency out of range")
            << QList<QByteArray>{"<G Transparency=\"5\" GuideEnable=\"7\"/>"} << 2 << "0"
            << construction << "1024*768" << 0;
    QTest::newRow("empty transparency") << QList<QByteArray>{"<G Transparency=\"\"/>"} << 2 << "0"
                                        << construction << "1024*768" << 0;
    // A resolution from one reply is kept and selected once a later reply's list contains it. Here
    // 2560*1440 arrives before its list does.
    QTest::newRow("resolution remembered for the next list")
            << QList<QByteArray>{"<G Resolution=\"2560*1440\"/>",
                                 "<G ResolutionList=\"1920*1080,2560*1440,\"/>"}
            << 0 << "0" << QStringList{"1920*1080", "2560*1440"} << "2560*1440" << 0;
    // Only entries followed by a comma are taken. "1280*1024,1920*1080" yields just 1280*1024, and
    // the unterminated 1920*1080 is dropped.
    QTest::newRow("list without its last comma")
            << QList<QByteArray>{"<G ResolutionList=\"1280*1024,1920*1080\"/>"} << 0 << "0"
            << QStringList{"1280*1024"} << "1280*1024" << 0;
    // An empty list empties the box, so its current text is the empty string.
    QTest::newRow("empty list") << QList<QByteArray>{"<G ResolutionList=\"\"/>"} << 0 << "0"
                                << QStringList() << "" << 0;
    // Attribute names are matched case by case. devid and TRANSPARENCY are ignored, and the device
    // ID keeps its shown value "0".
    QTest::newRow("names match exactly") << QList<QByteArray>{"<G devid=\"5\" TRANSPARENCY=\"1\"/>"}
                                         << 0 << "0" << construction << "1024*768" << 0;
    // Each of these four rows is dropped whole: an element with a child element, one with text
    // content, a reply cut short and a reply that is not XML. Every field keeps its value from
    // before the reply.
    QTest::newRow("element with children") << QList<
            QByteArray>{"<GeneralConfig Transparency=\"1\" DevID=\"3\"><X/></GeneralConfig>"}
                                           << 0 << "0" << construction << "1024*768" << 0;
    QTest::newRow("text inside")
            << QList<QByteArray>{"<GeneralConfig DevID=\"3\">x</GeneralConfig>"} << 0 << "0"
            << construction << "1024*768" << 0;
    QTest::newRow("cut short") << QList<QByteArray>{"<GeneralConfig Transparency=\"1\" DevID=\"3"}
                               << 0 << "0" << construction << "1024*768" << 0;
    QTest::newRow("not XML") << QList<QByteArray>{"Transparency=1"} << 0 << "0" << construction
                             << "1024*768" << 0;
    // The device ID bytes are shown decoded as UTF-8. The expected text is built from the very
    // same bytes with QString::fromUtf8.
    QTest::newRow("UTF-8 device ID")
            << QList<QByteArray>{"<G DevID=\"K\xc3\xb6r-\xe4\xb8\xad\"/>"} << 0
            << QString::fromUtf8("K\xc3\xb6r-\xe4\xb8\xad") << construction << "1024*768" << 0;
}

// The dispatch result is not checked here, since several rows are replies that are refused. Only
// the page's fields count.
void tst_NvrPages::generalReplies()
{
    QFETCH(QList<QByteArray>, replies);
    QFETCH(int, transparency);
    QFETCH(QString, deviceId);
    QFETCH(QStringList, resolutions);
    QFETCH(QString, resolution);
    QFETCH(int, wizard);
    auto *page = openOn<QSysCnfGeneralSetting>(1);
    // Every reply goes to the same command and log-in handle 7, one after the other, so state left
    // by an earlier reply can affect a later one.
    for (const QByteArray &reply : replies)
        m_dialog->dispatchResponse(reply.constData(), CMD_NVR_GENERAL_CONFIG, 7);
    Ui::QSysCnfGeneralSetting *ui = page->form();
    QCOMPARE(ui->m_cbxTransparency->currentIndex(), transparency);
    QCOMPARE(ui->m_lineEditDeviceID->text(), deviceId);
    QCOMPARE(itemsOf(ui->m_cbxResolution), resolutions);
    QCOMPARE(ui->m_cbxResolution->currentText(), resolution);
    QCOMPARE(ui->m_cbxBootWizard->currentIndex(), wizard);
    // The device ID field stays disabled in every row, whatever the reply.
    QVERIFY(!ui->m_lineEditDeviceID->isEnabled());
}

void tst_NvrPages::generalSetText_data()
{
    // reply is what the recorder sends; sent is the exact text Save must hand to the set call.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("sent");
    // The set text has a fixed attribute order whatever the reply's order: Language, Transparency,
    // DevID, Resolution, GuideEnable. Each attribute follows a CRLF, the close "/>" follows a lone
    // LF, and ResolutionList is never sent back.
    QTest::newRow("values back as received")
            << QByteArray(
                       "<GeneralConfig Language=\"ENU\" Transparency=\"1\" DevID=\"12\" Resolution=\"1920*1080\" "
                       "GuideEnable=\"0\" ResolutionList=\"1280*1024,1920*1080,\"/>")
            << QByteArray(
                       "<GeneralConfig\r\nLanguage=\"ENU\"\r\nTransparency=\"1\"\r\nDevID=\"12\"\r\n"
                       "Resolution=\"1920*1080\"\r\nGuideEnable=\"0\"\n/>");
    // Values are sent back escaped as they arrived. A Resolution holding quotes stays inside its
    // own attribute rather than adding one, and Transparency 2 goes out as 2.
    QTest::newRow("values escaped")
            << QByteArray(
                       "<G Language=\"a&quot;b\" DevID=\"x&lt;y&amp;z&apos;\" Transparency=\"2\" GuideEnable=\"1\" "
                       "ResolutionList=\"1&quot; Bad=&quot;1,\" Resolution=\"1&quot; Bad=&quot;1\"/>")
            << QByteArray(
                       "<GeneralConfig\r\nLanguage=\"a&quot;b\"\r\nTransparency=\"2\"\r\nDevID=\"x&lt;y&amp;z&apos;\"\r\n"
                       "Resolution=\"1&quot; Bad=&quot;1\"\r\nGuideEnable=\"1\"\n/>");
    // A 20-character language and a multi-byte device ID are sent unshortened. Fields the reply
    // lacks go out as shown: Transparency 0, Resolution 1024*768, GuideEnable 0.
    QTest::newRow("long language and UTF-8 ID kept whole")
            << QByteArray("<G Language=\"ABCDEFGHIJKLMNOPQRST\" DevID=\"\xe4\xb8\xad\"/>")
            << QByteArray(
                       "<GeneralConfig\r\nLanguage=\"ABCDEFGHIJKLMNOPQRST\"\r\nTransparency=\"0\"\r\nDevID=\"\xe4\xb8\xad\"\r\n"
                       "Resolution=\"1024*768\"\r\nGuideEnable=\"0\"\n/>");
}

void tst_NvrPages::generalSetText()
{
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, sent);
    auto *page = openOn<QSysCnfGeneralSetting>(1);
    // Save is disabled until a general reply has been read, so defaults are never sent back before
    // the recorder's own values are known.
    QVERIFY(!page->form()->m_btnSave->isEnabled()); // nothing read yet
    QCOMPARE(m_dialog->dispatchResponse(reply.constData(), CMD_NVR_GENERAL_CONFIG, 7), 0);
    QVERIFY(page->form()->m_btnSave->isEnabled());
    QTest::mouseClick(page->form()->m_btnSave, Qt::LeftButton);
    // One click gives exactly one set call, for log-in handle 7. Its text is compared byte for
    // byte on the next line.
    QCOMPARE(m_sdk->calls(), QStringList{"set 2520 h=7"});
    QCOMPARE(m_sdk->texts().first(), sent);
}

// --- Time ------------------------------------------------------------------

void tst_NvrPages::timeReplies_data()
{
    // Each row gives a time reply and the expected zone index, format index, shown time, daylight
    // saving check, adjust direction and adjust minutes.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("time"); // empty: left as it was
    QTest::addColumn<bool>("dst");
    QTest::addColumn<int>("adjust"); // 0 Delayed, 1 Advance
    QTest::addColumn<QString>("minutes");

    // The time is shown zero-padded, so 2019-1-2 3:4:5 becomes 2019-01-02 03:04:05. OffSet -30
    // selects Advance (1) and shows 30 without its sign.
    QTest::newRow("whole block") << QByteArray(
            "<TimeConfig Timezone=\"13\" Format=\"2\" Time=\"2019-1-2 3:4:5\"><SummerTime Enable=\"1\" "
            "OffSet=\"-30\" WeekStartTime=\"3:5:7:02:00\" WeekEndTime=\"10:5:7:03:00\"/></TimeConfig>")
                                 << 13 << 2 << "2019-01-02 03:04:05" << true << 1 << "30";
    // An offset of zero selects Advance, like a negative one. With no Enable attribute, daylight
    // saving stays off.
    QTest::newRow("offset zero") << QByteArray("<T><S OffSet=\"0\"/></T>") << 0 << 0 << "" << false
                                 << 1 << "0";
    // A positive offset selects Delayed and shows the number as sent. Enable 0 leaves daylight
    // saving off.
    QTest::newRow("offset delayed") << QByteArray("<T><S OffSet=\"45\" Enable=\"0\"/></T>") << 0
                                    << 0 << "" << false << 0 << "45";
    // A time without a colon is not applied. The zone " 33" is still read as 33 despite its
    // leading space.
    QTest::newRow("time without a colon") << QByteArray("<T Time=\"2019-1-2\" Timezone=\" 33\"/>")
                                          << 33 << 0 << "" << false << 0 << "60";
    // A date that cannot exist (30 February) leaves the editor's time as it was, as does a time
    // with too few numbers below.
    QTest::newRow("impossible date")
            << QByteArray("<T Time=\"2019-2-30 1:2:3\"/>") << 0 << 0 << "" << false << 0 << "60";
    QTest::newRow("too few numbers")
            << QByteArray("<T Time=\"10:20\"/>") << 0 << 0 << "" << false << 0 << "60";
    // Zone 34 leaves the box with no selection (-1). A Format that is not a number gives index 0.
    QTest::newRow("zone out of range") << QByteArray("<T Timezone=\"34\" Format=\"x\"/>") << -1 << 0
                                       << "" << false << 0 << "60";
    // A child with text content is skipped whole, so its Enable and OffSet are not read. The
    // minutes stay at 60, the value shown when nothing was read.
    QTest::newRow("child with content passed over")
            << QByteArray("<T><S Enable=\"1\" OffSet=\"-20\">text</S></T>") << 0 << 0 << "" << false
            << 0 << "60";
    // A child with its own children is skipped, but a later sibling is still read whatever its
    // name: S2's OffSet 15 gives Delayed with 15.
    QTest::newRow("child with children passed over")
            << QByteArray("<T><S Enable=\"1\"><X/></S><S2 OffSet=\"15\"/></T>") << 0 << 0 << ""
            << false << 0 << "15";
    // A reply cut short is dropped whole, even the Timezone and Format that arrived complete.
    QTest::newRow("cut short") << QByteArray(
            "<TimeConfig Timezone=\"13\" Format=\"2\"><SummerTime Enable=\"1\"")
                               << 0 << 0 << "" << false << 0 << "60";
}

void tst_NvrPages::timeReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, zone);
    QFETCH(int, format);
    QFETCH(QString, time);
    QFETCH(bool, dst);
    QFETCH(int, adjust);
    QFETCH(QString, minutes);
    auto *page = openOn<QSysCnfTimeSetting>(3);
    Ui::QSysCnfTimeSetting *ui = page->form();
    // The editor's time is taken before the reply. A row that leaves the time alone is then
    // checked to be within 3 seconds of it, allowing for the page's own clock running on.
    const QDateTime before = ui->m_dateTimeEditSystemTime->dateTime();
    m_dialog->dispatchResponse(reply.constData(), CMD_NVR_TIME_CONFIG, 7);
    QCOMPARE(ui->m_cbxTimezoneSet->currentIndex(), zone);
    QCOMPARE(ui->m_cbxDateFormate->currentIndex(), format);
    if (time.isEmpty())
        QVERIFY(qAbs(ui->m_dateTimeEditSystemTime->dateTime().secsTo(before)) < 3);
    else
        QCOMPARE(ui->m_dateTimeEditSystemTime->text(), time);
    QCOMPARE(ui->m_checkBoxDST->isChecked(), dst);
    // The daylight saving rule fields and the adjust field follow the check box; the zone box
    // stays enabled either way.
    QCOMPARE(ui->m_StartTimeMonth->isEnabled(), dst);
    QCOMPARE(ui->m_lineEditAdjust->isEnabled(), dst);
    QVERIFY(ui->m_cbxTimezoneSet->isEnabled());
    QCOMPARE(ui->m_cbxClockAdjust->currentIndex(), adjust);
    QCOMPARE(ui->m_lineEditAdjust->text(), minutes);
}

void tst_NvrPages::timeRules_data()
{
    // Each rule is sent as both WeekStartTime and WeekEndTime, as month:order:weekday:hour:minute.
    // The expected indexes apply to the start and end boxes alike.
    QTest::addColumn<QByteArray>("rule");
    QTest::addColumn<QList<int>>("indexes"); // month, order, weekday
    QTest::addColumn<QString>("time");

    QTest::newRow("zeros") << QByteArray("0:0:0:0:0") << QList<int>{0, 0, 0} << "00:00";
    // The highest values map to the last entries: 12:5:7 gives indexes 11, 4 and 6, with the time
    // 23:59.
    QTest::newRow("last of the year")
            << QByteArray("12:5:7:23:59") << QList<int>{11, 4, 6} << "23:59";
    // Empty fields are dropped before the numbers are assigned. "3::5" gives month 3 and order 5
    // (indexes 2 and 4), weekday index 0 and the time 00:00.
    QTest::newRow("empty fields collapse") << QByteArray("3::5") << QList<int>{2, 4, 0} << "00:00";
    QTest::newRow("leading zeros")
            << QByteArray("03:05:07:02:00") << QList<int>{2, 4, 6} << "02:00";
    // A month of 13 and a weekday of 8 leave those boxes with no selection (-1). Order 1 and the
    // time 01:02 are still applied.
    QTest::newRow("month beyond the list")
            << QByteArray("13:1:8:1:2") << QList<int>{-1, 0, -1} << "01:02";
    // A time of 24:00 is refused, so both time editors keep the 06:30 preset by the test, while
    // the three boxes are set.
    QTest::newRow("impossible time") << QByteArray("1:1:1:24:00") << QList<int>{0, 0, 0} << "06:30";
    // Fields beyond the fifth are ignored: 2:2:2:3:4 decides everything.
    QTest::newRow("more than five fields")
            << QByteArray("2:2:2:3:4:5:6") << QList<int>{1, 1, 1} << "03:04";
}

void tst_NvrPages::timeRules()
{
    QFETCH(QByteArray, rule);
    QFETCH(QList<int>, indexes);
    QFETCH(QString, time);
    auto *page = openOn<QSysCnfTimeSetting>(3);
    Ui::QSysCnfTimeSetting *ui = page->form();
    // Both time editors start at 06:30, so a rule whose time is refused shows that value rather
    // than a default.
    for (QTimeEdit *edit : {ui->m_StartTimeHourMinute, ui->m_EndTimeHourMinute})
        edit->setTime(QTime(6, 30));
    const QByteArray reply
            = "<T><S WeekStartTime=\"" + rule + "\" WeekEndTime=\"" + rule + "\"/></T>";
    QCOMPARE(m_dialog->dispatchResponse(reply.constData(), CMD_NVR_TIME_CONFIG, 7), 0);
    QCOMPARE(ui->m_StartTimeMonth->currentIndex(), indexes[0]);
    QCOMPARE(ui->m_StartTimeOrder->currentIndex(), indexes[1]);
    QCOMPARE(ui->m_StartTimeWeek->currentIndex(), indexes[2]);
    QCOMPARE(ui->m_StartTimeHourMinute->text(), time);
    QCOMPARE(ui->m_EndTimeMonth->currentIndex(), indexes[0]);
    QCOMPARE(ui->m_EndTimeOrder->currentIndex(), indexes[1]);
    QCOMPARE(ui->m_EndTimeWeek->currentIndex(), indexes[2]);
    QCOMPARE(ui->m_EndTimeHourMinute->text(), time);
}

void tst_NvrPages::timeSaveChecks_data()
{
    // handle is the recorder's log-in handle and minutes the typed adjustment. yearsAhead is added
    // to the current year, unless it is above 1000, in which case it is taken as the year itself.
    // An empty message means the save must go out.
    QTest::addColumn<int>("handle");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<int>("yearsAhead");  // the shown year, from this computer's
    QTest::addColumn<QString>("message"); // empty: sent

    // With no log-in, the save is refused before any field is checked, so the minutes and year
    // here do not matter.
    QTest::newRow("no log-in whatever the fields")
            << 0 << "" << -100 << "Please Login Device First!";
    QTest::newRow("empty minutes")
            << 7 << "" << 0 << "NVR clock adjustment can not be less than or equal to zero!";
    QTest::newRow("zero minutes") << 7 << "0" << 0
                                  << "NVR clock adjustment can not be less than or equal to zero!";
    QTest::newRow("61 minutes") << 7 << "61" << 0
                                << "NVR clock adjustment can not be greater than 60 minutes!";
    QTest::newRow("99 minutes") << 7 << "99" << 0
                                << "NVR clock adjustment can not be greater than 60 minutes!";
    // The minutes are checked even while daylight saving is off. The reply carries no SummerTime,
    // so the check box stays unchecked.
    QTest::newRow("checked with daylight saving off")
            << 7 << "0" << 0 << "NVR clock adjustment can not be less than or equal to zero!";
    // 1969 is refused. So are years more than 20 ahead of this computer's year and anything beyond
    // 3000, while exactly 20 ahead with 1 minute goes out.
    QTest::newRow("1969") << 7 << "60" << 1969 << "Time Config Fail!";
    QTest::newRow("20 years ahead") << 7 << "1" << 20 << "";
    QTest::newRow("21 years ahead") << 7 << "60" << 21 << "Time Config Fail!";
    QTest::newRow("beyond 3000") << 7 << "60" << 3001 << "Time Config Fail!";
}

void tst_NvrPages::timeSaveChecks()
{
    QFETCH(int, handle);
    QFETCH(QString, minutes);
    QFETCH(int, yearsAhead);
    QFETCH(QString, message);
    // The handle is changed on the record, and the dialog is reopened for it so that the page
    // works with the new handle.
    m_recorder.loginHandle = handle;
    openFor(*m_dialog, &m_recorder);
    auto *page = openOn<QSysCnfTimeSetting>(3);
    Ui::QSysCnfTimeSetting *ui = page->form();
    // A time reply is read only when logged in; with handle 0 the page gets nothing to send.
    if (handle > 0)
        QCOMPARE(m_dialog->dispatchResponse(
                         "<T Time=\"2024-5-6 7:8:9\"/>", CMD_NVR_TIME_CONFIG, handle),
                 0);
    ui->m_lineEditAdjust->setText(minutes);
    // For example, yearsAhead 20 gives this year plus 20, while 3001 is used as is.
    const int year = yearsAhead > 1000 ? yearsAhead : QDate::currentDate().year() + yearsAhead;
    ui->m_dateTimeEditSystemTime->setDateTime(QDateTime(QDate(year, 3, 4), QTime(5, 6, 7)));
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    if (message.isEmpty()) {
        // An accepted save makes one set call for handle 7, and its text carries the editor's time
        // formatted with zero padding.
        QCOMPARE(m_sdk->calls(), QStringList{"set 2525 h=7"});
        QVERIFY(m_sdk->texts().first().contains(
                QString("Time=\"%1-03-04 05:06:07\"").arg(year).toLatin1()));
    } else {
        // A refused save sends nothing and shows its reason in the result box.
        QVERIFY(m_sdk->calls().isEmpty());
        QCOMPARE(boxText(*m_dialog), message);
    }
}

void tst_NvrPages::timeSetText()
{
    auto *page = openOn<QSysCnfTimeSetting>(3);
    Ui::QSysCnfTimeSetting *ui = page->form();
    // As on the general page, Save stays disabled until a time reply has been read.
    QVERIFY(!ui->m_btnSave->isEnabled());
    QCOMPARE(
            m_dialog->dispatchResponse(
                    "<TimeConfig Timezone=\"27\" Format=\"1\" Time=\"2023-10-5 13:4:5\"><SummerTime Enable=\"1\" "
                    "OffSet=\"-60\" WeekStartTime=\"3:5:7:02:00\" WeekEndTime=\"10:5:7:03:00\"/></TimeConfig>",
                    CMD_NVR_TIME_CONFIG,
                    7),
            0);
    // The time sent is the editor's, not the reply's. A leap day one second before midnight checks
    // the date and the padding.
    ui->m_dateTimeEditSystemTime->setDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    // The root element carries Enable 1 ahead of Timezone, Format and Time and closes its start
    // tag with ">". SummerTime is sent as a child with the rule strings as they arrived, then the
    // closing tag follows.
    QCOMPARE(m_sdk->texts().value(0),
             QByteArray("<TimeConfig\r\nEnable=\"1\"\r\nTimezone=\"27\"\r\nFormat=\"1\"\r\n"
                        "Time=\"2024-02-29 23:59:58\"\r\n>\r\n<SummerTime\r\nEnable=\"1\"\r\n"
                        "OffSet=\"-60\"\r\nWeekStartTime=\"3:5:7:02:00\"\r\n"
                        "WeekEndTime=\"10:5:7:03:00\"\r\n/>\r\n</TimeConfig>"));
    // Daylight saving off: the rule still goes, with Enable 0; Delayed has no sign.
    ui->m_checkBoxDST->setChecked(false);
    ui->m_cbxClockAdjust->setCurrentIndex(0);
    ui->m_lineEditAdjust->setText("45");
    // No selected month goes out as month 0, so the start rule becomes 0:5:7:02:00.
    ui->m_StartTimeMonth->setCurrentIndex(-1);
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    const QByteArray second = m_sdk->texts().value(1);
    QVERIFY2(
            second.contains(
                    "<SummerTime\r\nEnable=\"0\"\r\nOffSet=\"45\"\r\nWeekStartTime=\"0:5:7:02:00\"\r\n"),
            second.constData());
    // The minutes go out as the field shows them.
    ui->m_cbxClockAdjust->setCurrentIndex(1);
    // "05" goes out as -05: Advance adds the minus sign to the text exactly as typed, without
    // reading it as a number.
    ui->m_lineEditAdjust->setText("05");
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    const QByteArray third = m_sdk->texts().value(2);
    QVERIFY2(third.contains("\r\nOffSet=\"-05\"\r\n"), third.constData());
}

void tst_NvrPages::timeClockRunsOn()
{
    auto *page = openOn<QSysCnfTimeSetting>(3);
    Ui::QSysCnfTimeSetting *ui = page->form();
    // The reply puts the recorder two seconds before midnight on 30 June.
    QCOMPARE(m_dialog->dispatchResponse("<T Time=\"2022-6-30 23:59:58\"/>", CMD_NVR_TIME_CONFIG, 7),
             0);
    // Shown and sent: the recorder's time moved on, not the moment of the reply.
    QTRY_VERIFY2_WITH_TIMEOUT(ui->m_dateTimeEditSystemTime->dateTime()
                                      >= QDateTime(QDate(2022, 7, 1), QTime(0, 0, 0)),
                              qPrintable(ui->m_dateTimeEditSystemTime->text()),
                              10000);
    // The seconds may have moved on by the click, so only the text up to the tens of seconds is
    // checked.
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    QVERIFY2(m_sdk->texts().value(0).contains("Time=\"2022-07-01 00:00:0"),
             m_sdk->texts().value(0).constData());

    // The operator's own time is sent as set, however long the page stays.
    ui->m_dateTimeEditSystemTime->setDateTime(QDateTime(QDate(2030, 1, 1), QTime(8, 0, 0)));
    QTimer *clock = nullptr;
    // The page's clock is taken to be the active timer among its direct children. If several are
    // active, the last one found is used.
    for (QTimer *t : page->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (t->isActive())
            clock = t;
    }
    QVERIFY(clock);
    QSignalSpy ticks(clock, &QTimer::timeout);
    // After at least three ticks, the time the operator set must still be shown unchanged. The
    // running clock does not move a time that the operator has set.
    QTRY_VERIFY(ticks.count() >= 3); // the page's clock ticked on
    QCOMPARE(ui->m_dateTimeEditSystemTime->text(), QString("2030-01-01 08:00:00"));
    QTest::mouseClick(ui->m_btnSave, Qt::LeftButton);
    QVERIFY(m_sdk->texts().value(1).contains("Time=\"2030-01-01 08:00:00\""));
}

// --- Maintenance -----------------------------------------------------------

void tst_NvrPages::maintainReplies_data()
{
    // Each row gives a maintenance reply and the expected day index and time. sent is the middle
    // part of the request text that Save sends back.
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QByteArray>("sent"); // Enable, Day and Time values

    // Day 8 shows as index 0 and goes back as Day 8.
    QTest::newRow("every day") << QByteArray(
            "<MaintainConfig Enable=\"1\" Day=\"8\" Time=\"03:30\"/>")
                               << 0 << "03:30"
                               << QByteArray("Enable=\"1\"\r\nDay=\"8\"\r\nTime=\"03:30\"");
    // Day 0 shows as index 7 and goes back as 0. A time of 23:5 is padded to 23:05.
    QTest::newRow("Sunday") << QByteArray("<M Enable=\"1\" Day=\"0\" Time=\"23:5\"/>") << 7
                            << "23:05" << QByteArray("Enable=\"1\"\r\nDay=\"0\"\r\nTime=\"23:05\"");
    QTest::newRow("Wednesday") << QByteArray("<M Enable=\"1\" Day=\"3\"/>") << 3 << "00:00"
                               << QByteArray("Enable=\"1\"\r\nDay=\"3\"\r\nTime=\"00:00\"");
    // With Enable 0, the box shows index 8 whatever the Day. Save then sends Enable 0 with Day 0
    // and keeps the time.
    QTest::newRow("off whatever the day")
            << QByteArray("<M Enable=\"0\" Day=\"3\" Time=\"1:2\"/>") << 8 << "01:02"
            << QByteArray("Enable=\"0\"\r\nDay=\"0\"\r\nTime=\"01:02\"");
    // When Day comes ahead of Enable, the page ends on index 8 and sends Enable 0, although the
    // reply enables the maintenance.
    QTest::newRow("day before enable") << QByteArray("<M Day=\"3\" Enable=\"1\"/>") << 8 << "00:00"
                                       << QByteArray("Enable=\"0\"\r\nDay=\"0\"\r\nTime=\"00:00\"");
    // An hour without minutes is taken as on the hour, so 7 becomes 07:00. An empty time gives
    // 00:00.
    QTest::newRow("hour only") << QByteArray("<M Time=\"7\"/>") << 8 << "07:00"
                               << QByteArray("Enable=\"0\"\r\nDay=\"0\"\r\nTime=\"07:00\"");
    QTest::newRow("empty time") << QByteArray("<M Time=\"\"/>") << 8 << "00:00"
                                << QByteArray("Enable=\"0\"\r\nDay=\"0\"\r\nTime=\"00:00\"");
    // An impossible time of 24:00 gives 00:00, while Enable and Day are still applied.
    QTest::newRow("impossible time")
            << QByteArray("<M Enable=\"1\" Day=\"8\" Time=\"24:00\"/>") << 0 << "00:00"
            << QByteArray("Enable=\"1\"\r\nDay=\"8\"\r\nTime=\"00:00\"");
    // Day 9 leaves the box without a selection, and that -1 is sent back as the Day.
    QTest::newRow("day beyond the list")
            << QByteArray("<M Enable=\"1\" Day=\"9\"/>") << -1 << "00:00"
            << QByteArray("Enable=\"1\"\r\nDay=\"-1\"\r\nTime=\"00:00\"");
    // Only Enable 1 counts as on; 2 is handled like 0.
    QTest::newRow("enable other than 0 and 1")
            << QByteArray("<M Enable=\"2\" Day=\"3\"/>") << 8 << "00:00"
            << QByteArray("Enable=\"0\"\r\nDay=\"0\"\r\nTime=\"00:00\"");
}

void tst_NvrPages::maintainReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(int, index);
    QFETCH(QString, time);
    QFETCH(QByteArray, sent);
    auto *page = openOn<QSynCnfMaintainSetting>(13);
    QCOMPARE(m_dialog->dispatchResponse(reply.constData(), CMD_NVR_MAINTAIN_CONFIG, 7), 0);
    QCOMPARE(page->form()->m_cbxSetTimeReboot->currentIndex(), index);
    QCOMPARE(page->form()->m_timeEditHourMinute->text(), time);
    QTest::mouseClick(page->form()->m_btnSave, Qt::LeftButton);
    // Save uses a control call, not a set call, and wraps the three values in REQUEST_PARAM with
    // CRLF between them.
    QCOMPARE(m_sdk->calls().value(0),
             QString("control 3025 h=7 '<REQUEST_PARAM\r\n%1\r\n/>'").arg(QString(sent)));
    // An empty reply to the set command is enough for the success text.
    m_dialog->dispatchResponse("", CMD_NVR_SET_MAINTAIN_CONFIG, 7);
    QCOMPARE(boxText(*m_dialog), QString("Config success"));
}

void tst_NvrPages::maintainBeforeAnyReply()
{
    auto *page = openOn<QSynCnfMaintainSetting>(13);
    // Before any reply, the box shows index 8, the same position a disabled maintenance shows, and
    // the time editor shows hours and minutes.
    QCOMPARE(page->form()->m_cbxSetTimeReboot->currentIndex(), 8);
    QCOMPARE(page->form()->m_timeEditHourMinute->displayFormat(), QString("HH:mm"));
    QVERIFY(!page->form()->m_btnSave->isEnabled());
    // A reply with a child element is refused with -1 and leaves Save disabled.
    QCOMPARE(m_dialog->dispatchResponse("<M Enable=\"1\"><X/></M>", CMD_NVR_MAINTAIN_CONFIG, 7),
             -1);
    QVERIFY(!page->form()->m_btnSave->isEnabled());
    // A refused send says so at once.
    QCOMPARE(m_dialog->dispatchResponse("<M Enable=\"1\" Day=\"1\"/>", CMD_NVR_MAINTAIN_CONFIG, 7),
             0);
    // The call table now refuses the next send. The failure text appears on the click, with no
    // reply needed.
    m_sdk->setResult(-1);
    QTest::mouseClick(page->form()->m_btnSave, Qt::LeftButton);
    QCOMPARE(boxText(*m_dialog), QString("Config fail"));
}

// --- Disk ------------------------------------------------------------------

void tst_NvrPages::diskSizesAndNames_data()
{
    // used is sent as both Used and Total, so one expected text is checked in both size columns.
    // name is the DevName, and status is the Status number.
    QTest::addColumn<QByteArray>("used");
    QTest::addColumn<QString>("usedText");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("state");

    // Sizes below 1024 are shown as written with MB, so " 012" keeps its space and leading zero.
    QTest::newRow("1023") << QByteArray("1023") << "1023MB" << QByteArray("sd-3") << "HDD3" << 0
                          << "Normal";
    // From 1024 on, sizes are divided by 1024 and shown with one decimal in GB. For example, 1536
    // gives 1.5GB and 2000000 gives 1953.125, shown as 1953.1GB.
    QTest::newRow("1024") << QByteArray("1024") << "1.0GB" << QByteArray("disk") << "HDD1" << 1
                          << "Being Written";
    QTest::newRow("1536") << QByteArray("1536") << "1.5GB" << QByteArray("-3") << "HDD1" << 2
                          << "Abnormal";
    QTest::newRow("2000000") << QByteArray("2000000") << "1953.1GB" << QByteArray("a-b") << "HDD0"
                             << 3 << "Caveat";
    // The shown name follows DevName: here sd- gives HDD0, while -3 and disk each give HDD1 with
    // DevIndex 1.
    QTest::newRow("as written below 1024")
            << QByteArray(" 012") << " 012MB" << QByteArray("sd-") << "HDD0" << 5 << "";
}

void tst_NvrPages::diskSizesAndNames()
{
    QFETCH(QByteArray, used);
    QFETCH(QString, usedText);
    QFETCH(QByteArray, name);
    QFETCH(QString, device);
    QFETCH(int, status);
    QFETCH(QString, state);
    auto *page = openOn<QSysCnfPeripheralSetting>(15);
    const QByteArray reply = "<DiskList><Disk DevIndex=\"1\" DevName=\"" + name + "\" Used=\""
                             + used + "\" Total=\"" + used + "\" Status=\""
                             + QByteArray::number(status) + "\"/></DiskList>";
    QCOMPARE(m_dialog->dispatchResponse(reply.constData(), CMD_NVR_DISK_LIST, 7), 0);
    QTableWidget *table = page->form()->m_TableWidget;
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(cell(table, 0, 0), device);
    QCOMPARE(cell(table, 0, 1), usedText);
    QCOMPARE(cell(table, 0, 2), usedText);
    QCOMPARE(cell(table, 0, 3), state);
}

void tst_NvrPages::diskListKeepsEachRowsDisk()
{
    auto *page = openOn<QSysCnfPeripheralSetting>(15);
    // Eleven disks with DevIndex 101 to 111, VerifyMark 9001 to 9011 and Used 1 to 11. Disk 4 has
    // Total 0.
    QByteArray reply = "<DiskList>";
    for (int i = 1; i <= 11; ++i) {
        reply += "<Disk DevIndex=\"" + QByteArray::number(100 + i) + "\" VerifyMark=\""
                 + QByteArray::number(9000 + i) + "\" DevName=\"sd-" + QByteArray::number(i)
                 + "\" Mounted=\"1\" Total=\"" + (i == 4 ? "0" : "2000") + "\" Used=\""
                 + QByteArray::number(i) + "\" Status=\"0\"/>";
    }
    // A disk with child elements is skipped rather than failing the whole list.
    reply += "<Disk DevIndex=\"200\" DevName=\"sd-12\" Total=\"5\"><Part/></Disk>"; // passed over
    reply += "</DiskList>";
    QCOMPARE(m_dialog->dispatchResponse(reply.constData(), CMD_NVR_DISK_LIST, 7), 0);
    QTableWidget *table = page->form()->m_TableWidget;
    QStringList shown;
    for (int row = 0; row < table->rowCount(); ++row)
        shown << cell(table, row, 0);
    // Ten rows: disk 4, with Total 0, is left out. Rows follow text order, so HDD10 and HDD11 come
    // between HDD1 and HDD2.
    QCOMPARE(shown,
             (QStringList{"HDD1",
                          "HDD10",
                          "HDD11",
                          "HDD2",
                          "HDD3",
                          "HDD5",
                          "HDD6",
                          "HDD7",
                          "HDD8",
                          "HDD9"}));
    // records() holds one entry per shown row, in row order. The loop checks each row's name and
    // used size against the record at that row.
    QCOMPARE(int(page->records().size()), 10);
    for (int row = 0; row < table->rowCount(); ++row) {
        const HddInfo &disk = page->records().at(row);
        QCOMPARE(QString("HDD%1").arg(QString::fromStdString(disk.devName).mid(3)),
                 cell(table, row, 0));
        QCOMPARE(cell(table, row, 1), QString("%1MB").arg(disk.used));
    }

    // Formatting the row that shows HDD2 sends HDD2's own numbers.
    table->setCurrentCell(3, 2);
    // Accepts the confirmation that the format click opens, so the click goes on to send.
    answerNextModal(true);
    QTest::mouseClick(page->form()->m_btnFormat, Qt::LeftButton);
    QCOMPARE(
            m_sdk->calls(),
            QStringList{
                    "control 3501 h=7 '<FORMAT_PARAM\r\nDevIndex=\"102\"\r\nVerifyMark=\"9002\"\r\n/>'"});
}

void tst_NvrPages::diskPolicyNotSentBack()
{
    auto *page = openOn<QSysCnfPeripheralSetting>(15);
    QComboBox *box = page->form()->m_cbxHardDiskFull;
    // The policy box stays disabled until the recorder's value has been read, so no default can be
    // sent before that.
    QVERIFY(!box->isEnabled()); // until the recorder's own choice is read
    QCOMPARE(m_dialog->dispatchResponse(
                     "<StrategyConfig StoragePolicy=\"1\"/>", CMD_NVR_STORAGE_POLICY, 7),
             0);
    QCOMPARE(box->currentIndex(), 1);
    QVERIFY(box->isEnabled());
    // Setting the box from a reply sends nothing back, and neither does reading the same value
    // again.
    QVERIFY(m_sdk->calls().isEmpty());
    // Read again with the value shown: nothing either.
    QCOMPARE(m_dialog->dispatchResponse(
                     "<StrategyConfig StoragePolicy=\"1\"/>", CMD_NVR_STORAGE_POLICY, 7),
             0);
    QVERIFY(m_sdk->calls().isEmpty());
    // The operator's choice goes at once.
    box->setCurrentIndex(0);
    // A change by the operator is sent on the spot, with no Save click. Its text puts spaces
    // around the equals sign.
    QCOMPARE(m_sdk->calls(), QStringList{"set 3503 h=7"});
    QCOMPARE(m_sdk->texts().first(), QByteArray("<StrategyConfig\r\nStoragePolicy = \"0\"\r\n/>"));
    m_dialog->dispatchResponse("", CMD_NVR_SET_STORAGE_POLICY, 7);
    QCOMPARE(boxText(*m_dialog), QString("Config Success"));
    // An unknown policy leaves the box without a choice, and sends nothing.
    m_sdk->clear();
    QCOMPARE(m_dialog->dispatchResponse(
                     "<StrategyConfig StoragePolicy=\"4\"/>", CMD_NVR_STORAGE_POLICY, 7),
             0);
    // Policy 4 leaves the box with no selection (-1), and that change sends nothing either.
    QCOMPARE(box->currentIndex(), -1);
    QVERIFY(m_sdk->calls().isEmpty());
    // A policy element with children is not read.
    QCOMPARE(m_dialog->dispatchResponse(
                     "<S StoragePolicy=\"1\"><X/></S>", CMD_NVR_STORAGE_POLICY, 7),
             -1);
    // The refused reply with children leaves the -1 from before.
    QCOMPARE(box->currentIndex(), -1);
}

void tst_NvrPages::diskFormatChecks()
{
    auto *page = openOn<QSysCnfPeripheralSetting>(15);
    QPushButton *format = page->form()->m_btnFormat;
    // Format stays disabled until a disk list has been read.
    QVERIFY(!format->isEnabled());
    QCOMPARE(m_dialog->dispatchResponse(
                     "<L><D DevIndex=\"3\" VerifyMark=\"77\" DevName=\"sd-1\" Total=\"100\"/></L>",
                     CMD_NVR_DISK_LIST,
                     7),
             0);
    QVERIFY(format->isEnabled());
    QTest::mouseClick(format, Qt::LeftButton);
    // With a list but no current row, the click only asks for a device.
    QCOMPARE(boxText(*m_dialog), QString("Please select a device"));

    QTableWidget *table = page->form()->m_TableWidget;
    table->setCurrentCell(0, 0);
    // Declining the confirmation sends nothing.
    answerNextModal(false);
    QTest::mouseClick(format, Qt::LeftButton);
    QVERIFY(m_sdk->calls().isEmpty());

    // A recorder that logged out meanwhile gets no format.
    m_recorder.loginHandle = 0;
    answerNextModal(true);
    QTest::mouseClick(format, Qt::LeftButton);
    QVERIFY(m_sdk->calls().isEmpty());
    QCOMPARE(boxText(*m_dialog), QString("Please Login Device First!"));
    m_recorder.loginHandle = 7;

    answerNextModal(true);
    QTest::mouseClick(format, Qt::LeftButton);
    QCOMPARE(m_sdk->calls().size(), 1);
    // A reply whose command has the bits 0xFF000000 set shows the failure text.
    m_dialog->dispatchResponse("", int(0xFF000000u | CMD_NVR_FORMAT_DISK), 7);
    QCOMPARE(boxText(*m_dialog), QString("Config Fail"));

    // A damaged list empties the table: nothing left to format.
    QCOMPARE(m_dialog->dispatchResponse("<L><D Total=\"100\"", CMD_NVR_DISK_LIST, 7), -1);
    QCOMPARE(table->rowCount(), 0);
    QVERIFY(page->records().empty());
}

// Builds the application object Qt Test needs for widgets and runs every private slot of
// tst_NvrPages in order.
QTEST_MAIN(tst_NvrPages)
#include "tst_NvrPages.moc"
