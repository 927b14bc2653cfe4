// The three alarm pages in their dialog over a recording device library (and
// an empty player table: no preview stream): what they show after a reply,
// what they refuse and what they send; and their rules alone (spans, time
// numbers, block lists, grids, device coordinates, stored points).
#include "RemoteCfgFixture.h"

#include "devconfig/RemoteConfigData.h"
#include "remotecfg/AL_IOInput_Widget.h"
#include "remotecfg/AL_MoveDetect_Widget.h"
#include "remotecfg/AL_SmartAnalyze_Widget.h"
#include "remotecfg/AlarmPageKit.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace rctest;
using namespace AlarmPageKit;

namespace {

// Every reply and answer in these tests is delivered under this handle, so the dialog treats it as
// coming from the camera that openPage registered.
constexpr int kHandle = 52;

// One reply block serves both the input page and the motion page. Each call to arg replaces every
// copy of the lowest marker still present, so %1 fills both Enable attributes (the input channel
// and the motion alarm), %2 fills BlockCount, %3 fills BlockConfig and %4 fills only the motion
// output's Duration. The input output's Duration of 10 and the PTZ preset 3 with its empty
// Interval are fixed here.
const char kAlarm[]
        = "<AlarmConfig><InputAlarm><AlarmChannel PortIndex=\"1\" ChannelType=\"alarmin1\" TriggerType=\"LOW-HIGH\" "
          "Enable=\"%1\"><EnableTimeList><Workday Day=\"1\"><TimeSpan StartTime=\"09:00:00\" EndTime=\"10:00:00\"/>"
          "</Workday></EnableTimeList><AlarmAction><AlarmOutputAction Enable=\"1\" PortIndex=\"1\" "
          "ChannelType=\"alarmoutput1\" TriggerType=\"LOW\" Duration=\"10\"/><PTZAction Enable=\"0\" ActionType=\"p\">"
          "<PresetPosition Interval=\"\"><PTZPosition PositionIndex=\"3\"/></PresetPosition></PTZAction></AlarmAction>"
          "</AlarmChannel></InputAlarm>"
          "<MotionDetectAlarm Enable=\"%1\" BlockCount=\"%2\" BlockConfig=\"%3\" Sensitivity=\"50\" AlarmThreshold=\"60\" "
          "DayNightSwitch=\"1\" NightSensitivity=\"40\" NightAlarmThreshold=\"70\" NightStartTime=\"19:00:00\" "
          "NightEndTime=\"06:00:00\"><EnableTimeList><Workday Day=\"2\"><TimeSpan StartTime=\"08:00:00\" "
          "EndTime=\"09:00:00\"/></Workday></EnableTimeList><AlarmAction><AlarmOutputAction Enable=\"1\" PortIndex=\"2\" "
          "ChannelType=\"alarmoutput2\" TriggerType=\"HIGH\" Duration=\"%4\"/></AlarmAction></MotionDetectAlarm>"
          "</AlarmConfig>";

// The default block count holds columns in the high 16 bits and rows in the low 16 bits, as
// unpackBlockCount reads it. So 4 * 65536 + 4 is a 4 x 4 grid, which matches the sixteen default
// cells.
QByteArray alarmReply(const char *enable,
                      qint64 blockCount = 4 * 65536 + 4,
                      const QByteArray &cells = "1111000011110000",
                      const char *duration = "20")
{
    // The text is built as QString and turned back into Latin-1 bytes. The openPage callers and
    // the byte replace calls in the data rows work on the result.
    return QString::fromLatin1(kAlarm)
            .arg(enable)
            .arg(blockCount)
            .arg(QString::fromLatin1(cells))
            .arg(duration)
            .toLatin1();
}

// Only the region element's MaxCoordinateCapability comes from %1; the cross-boundary element's is
// fixed at 2. The region's start time is given unpadded ("8:0:0") so the page's padding is
// exercised. Its four points and the line's two points are in the 1600*900 video resolution.
const char kSmart[]
        = "<SmartConfig><RegionDetection Enable=\"1\" DetectionAttr=\"2\" DetectionSens=\"70\" "
          "LightAudioAlarmStartTime=\"8:0:0\" LightAudioAlarmEndTime=\"20:00:00\" LightAlarmEnable=\"1\" "
          "AudioAlarmEnable=\"0\" AlarmTime=\"30\" ShowAlarmCount=\"1\" ShowAlarmLine=\"0\" VideoResolution=\"1600*900\" "
          "MaxCoordinateCapability=\"%1\" LineCoordinatesNum=\"4\" LineCoordinates=\"[100,100],[1500,100],[1500,800],"
          "[100,800],\"/><CrossBoundaryDetection Enable=\"1\" DetectionAttr=\"1\" DetectionSens=\"50\" "
          "LightAudioAlarmStartTime=\"00:00:00\" LightAudioAlarmEndTime=\"12:00:00\" LightAlarmEnable=\"0\" "
          "AudioAlarmEnable=\"1\" AlarmTime=\"10\" ShowAlarmCount=\"0\" ShowAlarmLine=\"1\" VideoResolution=\"1600*900\" "
          "MaxCoordinateCapability=\"2\" LineCoordinatesNum=\"2\" LineCoordinates=\"[801,3],[799,897],\"/></SmartConfig>";

QString attribute(const QByteArray &text, const char *name)
{
    const QByteArray key = QByteArray(name) + "=\"";
    const int at = text.indexOf(key);
    if (at < 0)
        return QStringLiteral("<none>");
    // Worked example: in Duration="45" the key is 10 bytes long, so start is 10 and the closing
    // quote is at 12, which gives mid(10, 2) = "45". With no closing quote the length is negative,
    // and mid then returns the rest of the text.
    const int start = at + key.size();
    return QString::fromLatin1(text.mid(start, text.indexOf('"', start) - start));
}

// A missing button is skipped without a crash. The assertions that follow, on sent text or
// messages, then report the failure.
void click(QWidget *page, const char *button)
{
    if (auto *b = child<QPushButton>(page, button))
        b->click();
}

} // namespace

// Each test registers a fake camera with capability tokens, opens the dialog on one page and feeds
// it a reply block. It then drives the widgets and reads what FakeLibrary recorded or what the
// message sink shows.
class tst_AlarmPages : public PageTestBase
{
    Q_OBJECT

    RemoteCfg_Widget *openPage(const char *tokens, int page, int blockCmd, const QByteArray &block)
    {
        // The order matters: the camera and its tokens exist before the dialog is shown, and the
        // page is selected before its block arrives. A null return means the page could not be
        // selected or is not the one on screen.
        registerCamera(kHandle, tokens);
        showDialog(kHandle);
        if (!m_dialog->selectPage(page))
            return nullptr;
        m_dialog->onRemoteConfigReply(kHandle, block.constData(), blockCmd);
        // The clear comes after the reply is fed, so anything requested while the page opened is
        // dropped. lastSet and sent then reflect only what the test's own clicks produce.
        FakeLibrary::clear();
        RemoteCfg_Widget *widget = m_dialog->page(page);
        // This check catches a page that exists but was not switched to.
        return m_dialog->pageStack()->currentWidget() == widget ? widget : nullptr;
    }
    // The device's answer to the save of cmd.
    void answer(int cmd, bool accepted)
    {
        // An empty RESPONSE_PARAM block sent under cmd stands for an accepted save, and the same
        // block under failure(cmd) for a refused one. The input test shows that an answer with no
        // save waiting adds no message.
        m_dialog->onRemoteConfigReply(kHandle, "<RESPONSE_PARAM/>", accepted ? cmd : failure(cmd));
    }

private slots:
    void init()
    {
        // Each test starts from a fresh scope, and cleanup ends it, so the recorded calls and
        // stored blocks from one test do not reach the next.
        startScope();
        // No preview stream in these tests: no player port, no stream.
        m_library->om.getPort = nullptr;
        // With both player entry points null, no preview plays. The motion page then saves the
        // grid it stored rather than one read from a live view.
        m_library->zk.realPlayEx = nullptr;
    }
    void cleanup() { endScope(); }

    // ---- rules alone ----

    void inputSpans_data()
    {
        // Each row is a weekday number, a start, an end, and whether isTimeSpanFree should accept
        // the span against the stored list built in inputSpans.
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("free");
        // Stored: Monday 09:00:00-10:00:30, Everyday 12:30:00-14:00:00.
        QTest::newRow("end touches a stored start") << "1"
                                                    << "08:00:00"
                                                    << "09:00:00" << false;
        // Day 2 has only the malformed "2;bad" entry, and this row is free. So an entry that
        // cannot be parsed blocks nothing.
        QTest::newRow("another day") << "2"
                                     << "08:00:00"
                                     << "09:30:00" << true;
        // The span 07:00-20:00 contains Monday's whole stored span.
        QTest::newRow("encloses") << "1"
                                  << "07:00:00"
                                  << "20:00:00" << false;
        // The stored end is 10:00:30, so a start of 10:00:10 still falls inside it. Seconds are
        // compared, not just hours and minutes.
        QTest::newRow("seconds count: inside") << "1"
                                               << "10:00:10"
                                               << "11:00:00" << false;
        // A start of 10:00:31 is one second after the stored end of 10:00:30, so the span is free.
        QTest::newRow("seconds count: after") << "1"
                                              << "10:00:31"
                                              << "11:00:00" << true;
        // Day 3 is checked against the stored day-7 entry: 12:00-13:00 overlaps 12:30-14:00.
        QTest::newRow("a stored Everyday span") << "3"
                                                << "12:00:00"
                                                << "13:00:00" << false;
        // A new day-7 span of 09:30-09:40 lies inside Monday's 09:00-10:00:30, so it is refused as
        // well. Day 7 clashes with single days in both directions.
        QTest::newRow("a new Everyday span meets Monday") << "7"
                                                          << "09:30:00"
                                                          << "09:40:00" << false;
        // A zero-length span and a reversed span are refused whatever is stored.
        QTest::newRow("equal times") << "2"
                                     << "10:00:00"
                                     << "10:00:00" << false;
        QTest::newRow("end before start") << "2"
                                          << "11:00:00"
                                          << "10:00:00" << false;
        // A time with only two fields is refused, not filled in.
        QTest::newRow("incomplete time") << "2"
                                         << "10:00"
                                         << "11:00:00" << false;
    }
    void inputSpans()
    {
        QFETCH(QString, day);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, free);
        // Each stored entry is "day;start;end" as text. The third entry is there to show that a
        // malformed one is ignored.
        const AlarmTimeList stored{"1;09:00:00;10:00:30", "7;12:30:00;14:00:00", "2;bad"};
        QCOMPARE(isTimeSpanFree(day, start, end, stored), free);
        // Against an empty list, a well-formed span is free.
        QVERIFY(isTimeSpanFree("1", "01:00:00", "02:00:00", {}));
    }

    void timeNumbersAndGrids()
    {
        int n = 0, h = 0, m = 0, s = 0;
        // The packed number puts a leading 1 before the hh, mm and ss digits: 07:05:09 gives
        // 1000000 + 70509 = 1070509. The hour, minute and second come back through the optional
        // pointers.
        QVERIFY(timeNumber("07:05:09", &n, &h, &m, &s));
        QCOMPARE(n, 1070509);
        QCOMPARE(QList<int>({h, m, s}), QList<int>({7, 5, 9}));
        // The empty text, two fields, letters and four fields all fail, and n is passed only to
        // see the return value.
        for (const char *bad : {"", "10:00", "a:b:c", "10:00:00:00"})
            QVERIFY2(!timeNumber(bad, &n), bad);

        // The first Wide entry is "22*18". The Square list has 32 entries, and index 7 is "8*8".
        QCOMPARE(blockListEntries(BlockList::Wide).first(), QString("22*18"));
        QCOMPARE(blockListEntries(BlockList::Square).size(), 32);
        QCOMPARE(blockListEntries(BlockList::Square)[7], QString("8*8"));
        QCOMPARE(blockListEntries(BlockList::Short).size(), 6);
        // Each case gives the grid from a reply, the entry blockEntryFor should choose, and the
        // columns it writes back. The Short cases pick the entry whose columns times rows equals
        // the grid's product. When nothing matches, a fallback entry is chosen and columns follows
        // it. The 3 x 8 Square case is chosen by its rows and comes back as 8 columns. The 0 x 0
        // case returns -1 and leaves columns at 0.
        struct Case
        {
            BlockList list;
            int columns, rows, entry, columnsAfter;
        } cases[] = {
                {BlockList::Short, 6, 2, 1, 6},   // product 12: "4*3"
                {BlockList::Short, 5, 5, 0, 4},   // no match: "4*4", columns 4
                {BlockList::Wide, 22, 18, 0, 22}, // "22*18"
                {BlockList::Wide, 1, 1, 6, 1},
                {BlockList::Square, 3, 8, 7, 8}, // by the rows
                {BlockList::Square, 0, 0, -1, 0},
        };
        for (const Case &c : cases) {
            int columns = c.columns;
            // Columns is an in-out argument, so the local copy is reset from the case each time
            // through the loop.
            QCOMPARE(blockEntryFor(c.list, &columns, c.rows), c.entry);
            QCOMPARE(columns, c.columnsAfter);
        }
        QCOMPARE(blockGridOf(BlockList::Wide, 0), QSize(22, 18));
        QCOMPARE(blockGridOf(BlockList::Square, 7), QSize(8, 8));
        // An index of -1 gives a 1 x 1 grid, not an empty size.
        QCOMPARE(blockGridOf(BlockList::Short, -1), QSize(1, 1));
        // Columns go in the high 16 bits: 22 * 65536 + 18 = 1441810. Unpacking 8 * 65536 + 8 gives
        // 8 x 8.
        QCOMPARE(packBlockCount(22, 18), qint64(22 * 65536 + 18));
        QCOMPARE(unpackBlockCount(8 * 65536 + 8), QSize(8, 8));
        // Cut to the grid, every character but "0" a mark, missing cells marked.
        QCOMPARE(normalizedGrid("0x0", 2, 2), QByteArray("0101"));
        // The 5000 cells are cut to 32 * 32 = 1024, and a 2 x 3 grid keeps 6 of 7 cells.
        QCOMPARE(normalizedGrid(QByteArray(5000, '0'), 32, 32), QByteArray(1024, '0'));
        QCOMPARE(normalizedGrid("0000000", 2, 3).size(), 6);
    }

    void pointsAndTimes()
    {
        // Widget points are scaled into the 1600 x 900 picture: 100 * 1600 / 400 = 400 and 50 *
        // 900 / 225 = 200.
        QCOMPARE(toDevice(QPoint(100, 50), QSize(400, 225)), QPoint(400, 200));
        // Here 1600 / 399 and 900 / 224 are both just over 4, and the result is truncated to 4.
        QCOMPARE(toDevice(QPoint(1, 1), QSize(399, 224)), QPoint(4, 4)); // fraction dropped
        QCOMPARE(toDevice(QPoint(0, 0), QSize(400, 225)), QPoint(0, 0));
        // A zero-width widget leaves the point unscaled, so there is no division by zero.
        QCOMPARE(toDevice(QPoint(5, 5), QSize(0, 225)), QPoint(5, 5));
        QCOMPARE(toWidget(QPoint(400, 200), QSize(400, 225)), QPoint(100, 50));
        // Three points parsed with a count of 3 come back as eight slots, with the unused slots
        // null. A count larger than the points given leaves null slots, and a field that is not a
        // number reads as 0.
        QCOMPARE(parseAreaCoordinates("[1,2],[3,4],[5,6],", 3),
                 QVector<QPoint>({{1, 2}, {3, 4}, {5, 6}, {}, {}, {}, {}, {}}));
        QCOMPARE(parseAreaCoordinates("[1,2],[3,4],", 5)[2], QPoint());
        QCOMPARE(parseAreaCoordinates("[1,2],[x,4],", 2)[1], QPoint(0, 4));
        // A line needs both points. With only one point, both slots come back null.
        QCOMPARE(parseLineCoordinates("[800,0],[800,900],"),
                 QVector<QPoint>({{800, 0}, {800, 900}}));
        QCOMPARE(parseLineCoordinates("[800,0],"), QVector<QPoint>({{}, {}}));
        // Each point is written with a trailing comma, the same form the device sends in
        // LineCoordinates.
        QCOMPARE(pointsText({{1, 2}, {3, 4}}), QString("[1,2],[3,4],"));
        // Only three-field times are padded; "8:00" comes back as it was.
        QCOMPARE(normalizeTimeText("8:0:5"), QString("08:00:05"));
        QCOMPARE(normalizeTimeText("8:00"), QString("8:00"));
        // "6" stays 6, while "9" and text that is not a number both count as 3.
        QCOMPARE(cornerSlots("6"), 6);
        QCOMPARE(cornerSlots("9"), 3);
        QCOMPARE(cornerSlots("x"), 3);
    }

    // ---- the input alarm page ----

    void inputAlarmShowsAndSends()
    {
        // The input alarm page is page 201. Both GPIO tokens are given, so the output group is
        // present and enabled.
        RemoteCfg_Widget *page
                = openPage("gpio_input,gpio_output", 201, CMD_ALARM_CONFIG, alarmReply("1"));
        QVERIFY(page);
        // With Enable="1", TriggerType LOW-HIGH and an output TriggerType of LOW, each combo shows
        // index 1. The Duration of 10 shows in an enabled edit.
        QCOMPARE(child<QComboBox>(page, "inputEnable")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(page, "triggerType")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(page, "outputEnable")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(page, "outputType")->currentIndex(), 1);
        QCOMPARE(child<QLineEdit>(page, "duration")->text(), QString("10"));
        QVERIFY(child<QLineEdit>(page, "duration")->isEnabled());
        // The one row is the stored Day="1" span, shown as "Monday" in column 1.
        auto *model = static_cast<QStandardItemModel *>(child<QTableView>(page, "spans")->model());
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->item(0, 1)->text(), QString("Monday"));

        // Add Tuesday 08:00-09:30, save: both spans go out, the PTZ values back.
        child<QComboBox>(page, "period")->setCurrentIndex(2);
        // With period index 2, the span added below goes out as Day="2", 08:00:00 to 09:30:00.
        child<QDateTimeEdit>(page, "from")->setTime(QTime(8, 0));
        child<QDateTimeEdit>(page, "to")->setTime(QTime(9, 30));
        click(page, "add");
        QCOMPARE(model->rowCount(), 2);
        child<QLineEdit>(page, "duration")->setText("45");
        click(page, "save");
        // lastSet gives the text of the most recent set request for that command. It is empty if
        // none was made since the last clear.
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_INPUT_ALARM);
        QCOMPARE(attribute(text, "Duration"), QString("45"));
        // The page writes one attribute per line and puts a space before ">", so these matches
        // include the newlines.
        QVERIFY(text.contains("Day=\"1\" >\n<TimeSpan\nStartTime=\"09:00:00\""));
        QVERIFY(text.contains(
                "Day=\"2\" >\n<TimeSpan\nStartTime=\"08:00:00\"\nEndTime=\"09:30:00\""));
        // The reply's empty Interval goes out as "0", and preset 3 is sent back unchanged.
        QCOMPARE(attribute(text, "Interval"), QString("0"));
        QCOMPARE(attribute(text, "PositionIndex"), QString("3"));
        // The click alone reports nothing; the message appears only when the camera's answer
        // arrives.
        QVERIFY(m_messages->messages.isEmpty()); // the answer reports
        answer(CMD_SET_INPUT_ALARM, true);
        QCOMPARE(m_messages->last(), QString("Successe|Configuration successe"));
        // A second answer with no save waiting adds no message, so the count stays at one.
        answer(CMD_SET_INPUT_ALARM, false); // no save waits: nothing
        QCOMPARE(m_messages->messages.size(), 1);
    }

    void inputAlarmDisabledKeepsTheOutput()
    {
        // With the input off, the output controls and the add button are disabled, but save stays
        // enabled.
        RemoteCfg_Widget *page = openPage("gpio_input", 201, CMD_ALARM_CONFIG, alarmReply("0"));
        QVERIFY(page);
        QCOMPARE(child<QComboBox>(page, "inputEnable")->currentIndex(), 0);
        QVERIFY(!child<QComboBox>(page, "outputEnable")->isEnabled());
        QVERIFY(!child<QPushButton>(page, "add")->isEnabled());
        QVERIFY(child<QPushButton>(page, "save")->isEnabled());
        click(page, "save");
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_INPUT_ALARM);
        // The output's Enable="1" comes from the camera's block, because the disabled combo is not
        // read.
        QVERIFY(text.contains(
                "<AlarmOutputAction\nEnable=\"1\"")); // the camera's own output setting
        // The sent channel writes TriggerType, PortIndex and Enable in that order, and Enable
        // carries the 0 from the form.
        QVERIFY(text.contains(
                "<AlarmChannel\nTriggerType=\"LOW-HIGH\"\nPortIndex=\"1\"\nEnable=\"0\""));
    }

    void inputAlarmRefusals()
    {
        RemoteCfg_Widget *page = openPage("gpio_input", 201, CMD_ALARM_CONFIG, alarmReply("1"));
        QVERIFY(page);
        // The edit is cleared first so that keyClicks types into an empty field.
        auto *duration = child<QLineEdit>(page, "duration");
        duration->setText(QString());
        QTest::keyClicks(duration, "611");
        // The third digit is dropped by the edit itself, but 61 gets through the edit and is
        // refused only when saving.
        QCOMPARE(duration->text(), QString("61")); // two digits at most; 61 is refused by the save
        click(page, "save");
        // Nothing is sent, and the refusal is reported as an Error message.
        QVERIFY(FakeLibrary::lastSet(CMD_SET_INPUT_ALARM).isEmpty());
        QVERIFY(m_messages->last().startsWith("Error|"));

        // Delete with no row selected reports an error instead of removing anything.
        click(page, "del");
        QCOMPARE(m_messages->last(), QString("Error|Please select a period of time"));
        // The list is the shared store that the page reads, so filling it here also sets the
        // page's count: 23 day-0 entries, hh:00 to hh:30 for hours 0 to 22.
        AlarmTimeList &list = RemoteConfigData::instance()->alarm.m_EnableTimeList_ac_ia;
        list.clear();
        for (int i = 0; i < 23; ++i)
            list.push_back("0;" + QTime(i, 0).toString("hh:mm:ss").toStdString() + ";"
                           + QTime(i, 30).toString("hh:mm:ss").toStdString());
        child<QComboBox>(page, "period")->setCurrentIndex(6);
        child<QDateTimeEdit>(page, "from")->setTime(QTime(1, 0));
        child<QDateTimeEdit>(page, "to")->setTime(QTime(2, 0));
        // The 24th span is accepted and the count goes from 23 to 24. The next add hits the limit.
        click(page, "add");
        QCOMPARE(list.size(), size_t(24));
        child<QDateTimeEdit>(page, "from")->setTime(QTime(3, 0));
        child<QDateTimeEdit>(page, "to")->setTime(QTime(4, 0));
        click(page, "add");
        QCOMPARE(m_messages->last(), QString("Error|Time entry must not exceed 24"));
        // Deleting row 1 removes the second entry.
        auto *table = child<QTableView>(page, "spans");
        // Selecting row 1 and deleting removes list[1], the 01:00 entry. The 02:00 entry moves up
        // into its place, so table rows and list order match here.
        table->selectionModel()->select(table->model()->index(1, 0),
                                        QItemSelectionModel::ClearAndSelect
                                                | QItemSelectionModel::Rows);
        QVERIFY(!table->selectionModel()->selectedIndexes().isEmpty());
        click(page, "del");
        QCOMPARE(list.size(), size_t(23));
        QCOMPARE(QString::fromStdString(list[1]), QString("0;02:00:00;02:30:00"));
        // A refused save says so.
        FakeLibrary::result() = -1;
        duration->setText("5");
        click(page, "save");
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
    }

    // ---- the motion alarm page ----

    void motionAlarmShowsAndSends()
    {
        // The motion page is page 202. The block count 6 * 65536 + 2 is a 6 x 2 grid, and its
        // product of 12 selects "4*3".
        RemoteCfg_Widget *page = openPage("gpio_output",
                                          202,
                                          CMD_ALARM_CONFIG,
                                          alarmReply("1", 6 * 65536 + 2, "1111000011110000"));
        QVERIFY(page);
        auto *motion = static_cast<AL_MoveDetect_Widget *>(page);
        QCOMPARE(child<QComboBox>(page, "blockCount")->currentText(), QString("4*3")); // product 12
        // The grid is activated through a posted event, so those events must be delivered before
        // the grid is read.
        QCoreApplication::sendPostedEvents(page); // grid activation
        QByteArray cells;
        // The 16 stored cells are cut to the 12 that a 4 x 3 grid holds.
        motion->preview()->getGrid(&cells);
        QCOMPARE(cells, QByteArray("111100001111")); // cut to 4 x 3
        QVERIFY(motion->preview()->motionGrid().isVisible());
        QCOMPARE(child<QComboBox>(page, "dayNight")->currentIndex(), 1);
        QCOMPARE(child<QDateTimeEdit>(page, "nightStart")->text(), QString("19:00:00"));
        auto *model = static_cast<QStandardItemModel *>(child<QTableView>(page, "spans")->model());
        QCOMPARE(model->rowCount(), 1);
        // The row keeps its day number in UserRole + 1: 2, from Workday Day="2".
        QCOMPARE(model->item(0, 0)->data(Qt::UserRole + 1).toInt(), 2);

        // A span touching the stored one is refused; another day is taken.
        child<QComboBox>(page, "weekday")->setCurrentIndex(2);
        // The new span starts at 09:00:00, the same second the stored 08:00-09:00 span ends. A
        // span that only touches a stored one still counts as a clash, as in inputSpans.
        child<QDateTimeEdit>(page, "from")->setTime(QTime(9, 0));
        child<QDateTimeEdit>(page, "to")->setTime(QTime(10, 0));
        click(page, "add");
        QCOMPARE(m_messages->last(), QString("|Add failed, please confirm if the time conflicts!"));
        child<QComboBox>(page, "weekday")->setCurrentIndex(0);
        click(page, "add");
        QCOMPARE(model->rowCount(), 2);

        click(page, "save");
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_MOTION_DETECT_ALARM);
        // The grid goes out repacked for 4 x 3: 4 * 65536 + 3 = 262147.
        QCOMPARE(attribute(text, "BlockCount"), QString::number(4 * 65536 + 3));
        QCOMPARE(attribute(text, "BlockConfig"),
                 QString("111100001111"));                    // not playing: the stored grid
        // The output's port and channel are sent as the camera gave them.
        QCOMPARE(attribute(text, "PortIndex"), QString("2")); // the camera's own
        QCOMPARE(attribute(text, "ChannelType"), QString("alarmoutput2"));
        // The spans go out sorted by day: Day 0 comes before Day 2 even though it was added later.
        QVERIFY(text.indexOf("Day=\"0\"") < text.indexOf("Day=\"2\"")); // by day
        // The sent text has no trailing newline.
        QVERIFY(!text.endsWith('\n'));

        // Another block size marks every block.
        child<QComboBox>(page, "blockCount")->setCurrentIndex(4);
        // After the block size changes, the grid is read again, and all four cells come back
        // marked.
        cells.clear();
        motion->preview()->getGrid(&cells);
        QCOMPARE(cells, QByteArray("1111"));
    }

    void motionAlarmDisabledKeepsNightAndOutput()
    {
        // With the motion alarm off, the night and output combos are disabled and the grid is
        // hidden.
        RemoteCfg_Widget *page = openPage("gpio_output", 202, CMD_ALARM_CONFIG, alarmReply("0"));
        QVERIFY(page);
        QCOMPARE(child<QComboBox>(page, "enable")->currentIndex(), 0);
        QVERIFY(!child<QComboBox>(page, "dayNight")->isEnabled());
        QVERIFY(!child<QComboBox>(page, "outputEnable")->isEnabled());
        QVERIFY(!static_cast<AL_MoveDetect_Widget *>(page)->preview()->motionGrid().isVisible());
        click(page, "save");
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_MOTION_DETECT_ALARM);
        // DayNightSwitch goes back as the camera's 1, because the disabled combo is not read.
        QCOMPARE(attribute(text, "DayNightSwitch"), QString("1"));
        QVERIFY(text.contains("<AlarmOutputAction Enable=\"1\""));
    }

    // What the operator cannot change (disabled while the alarm, its output
    // or the night setting is off) is neither checked nor taken from the
    // form: the save goes out with the camera's own values.
    void alarmKeepsWhatIsDisabled_data()
    {
        // Each row gives a page, a reply with altered values, and the attribute values expected in
        // the first match of each name in the sent text.
        QTest::addColumn<int>("page");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("sent"); // attribute=value, first of each name
        // Both replies set the motion output Duration to 99, out of the 0-60 range, so a value the
        // page does not read goes back unchecked.
        const QByteArray off = alarmReply("0", 4 * 65536 + 4, "1111000011110000", "99");
        const QByteArray on = alarmReply("1", 4 * 65536 + 4, "1111000011110000", "99");
        // The input is off, so the channel's EDGE trigger and the output's Duration of 90 must
        // return as they came.
        QTest::newRow("input off: duration 90, trigger EDGE")
                << 201
                << QByteArray(off)
                           .replace("TriggerType=\"LOW-HIGH\"", "TriggerType=\"EDGE\"")
                           .replace("Duration=\"10\"", "Duration=\"90\"")
                << QStringList{"TriggerType=EDGE", "Duration=90"};
        // The input is on but its output is off, so the output's Duration of 75 is kept. It is the
        // first Duration in the input text.
        QTest::newRow("input output off: duration 75")
                << 201
                << QByteArray(on).replace(
                           "Enable=\"1\" PortIndex=\"1\" ChannelType=\"alarmoutput1\" "
                           "TriggerType=\"LOW\" Duration=\"10\"",
                           "Enable=\"0\" PortIndex=\"1\" ChannelType=\"alarmoutput1\" "
                           "TriggerType=\"PULSE\" Duration=\"75\"")
                << QStringList{"Duration=75"};
        // Sensitivity 0 and threshold 500 are outside 1-100, but with the alarm off they are
        // neither checked nor changed, and the 4 x 4 grid stays as it came.
        QTest::newRow("motion off: sensitivity 0, threshold 500, grid kept")
                << 202
                << QByteArray(off).replace("Sensitivity=\"50\" AlarmThreshold=\"60\"",
                                           "Sensitivity=\"0\" AlarmThreshold=\"500\"")
                << QStringList{"BlockCount=" + QString::number(4 * 65536 + 4),
                               "BlockConfig=1111000011110000",
                               "Sensitivity=0",
                               "AlarmThreshold=500"};
        // With the night setting off, an empty night sensitivity and an unreadable start time go
        // back unchanged.
        QTest::newRow("night off: empty night sensitivity, start time xx")
                << 202
                << alarmReply("1")
                           .replace("DayNightSwitch=\"1\" NightSensitivity=\"40\"",
                                    "DayNightSwitch=\"0\" NightSensitivity=\"\"")
                           .replace("NightStartTime=\"19:00:00\"", "NightStartTime=\"xx\"")
                << QStringList{"NightSensitivity=", "NightStartTime=xx"};
        // With the motion output off, its Duration of 99 is the value expected back.
        QTest::newRow("motion output off: duration 99 as it came")
                << 202
                << QByteArray(on).replace("AlarmOutputAction Enable=\"1\" PortIndex=\"2\"",
                                          "AlarmOutputAction Enable=\"0\" PortIndex=\"2\"")
                << QStringList{"Duration=99"};
    }
    void alarmKeepsWhatIsDisabled()
    {
        QFETCH(int, page);
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, sent);
        RemoteCfg_Widget *widget
                = openPage("gpio_input gpio_output", page, CMD_ALARM_CONFIG, reply);
        QVERIFY(widget);
        click(widget, "save");
        // No message at all: values that are disabled never block the save.
        QCOMPARE(m_messages->messages, QStringList());
        const QByteArray text = FakeLibrary::lastSet(page == 201 ? CMD_SET_INPUT_ALARM
                                                                 : CMD_SET_MOTION_DETECT_ALARM);
        QVERIFY(!text.isEmpty());
        // The text before the first span list holds only the channel's attributes. The output
        // action's own TriggerType comes after the spans, so it cannot match here.
        const QByteArray input = text.left(text.indexOf("<EnableTimeList"));
        for (const QString &pair : sent) {
            const QString name = pair.section('=', 0, 0);
            // The input alarm's trigger is its channel's, before the spans.
            const QByteArray where = page == 201 && name == "TriggerType" ? input : text;
            QCOMPARE(attribute(where, name.toLatin1().constData()), pair.section('=', 1));
        }
    }

    // A value saved, then disabled: it goes back as saved once the camera
    // accepted it, as the camera had it when it refused.
    void motionAlarmDisabledAfterASave_data()
    {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void motionAlarmDisabledAfterASave()
    {
        QFETCH(bool, accepted);
        // The reply gives a Sensitivity of 50, and the first save sends 30.
        RemoteCfg_Widget *page = openPage("gpio_output", 202, CMD_ALARM_CONFIG, alarmReply("1"));
        QVERIFY(page);
        child<QLineEdit>(page, "sensitivity")->setText("30");
        click(page, "save");
        answer(CMD_SET_MOTION_DETECT_ALARM, accepted);
        child<QComboBox>(page, "enable")->setCurrentIndex(0);
        child<QLineEdit>(page, "sensitivity")->setText("99"); // disabled: not the operator's
        click(page, "save");
        // The second save sends what the camera holds: 30 once the answer accepted it, and still
        // the reply's 50 after a refusal.
        QCOMPARE(attribute(FakeLibrary::lastSet(CMD_SET_MOTION_DETECT_ALARM), "Sensitivity"),
                 QString(accepted ? "30" : "50"));
    }

    // Each number the operator can change against its own label; the
    // refusal names the field.
    void motionAlarmNumbers_data()
    {
        // A row with an empty message expects the typed text to be sent as it is, and no message
        // to appear.
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: sent as the number read
        QTest::newRow("sensitivity 0")
                << "sensitivity"
                << "0"
                << "Error|Sensitivity(1-100): enter a whole number from 1 to 100.";
        // The value 100 is the upper bound, so it is accepted.
        QTest::newRow("sensitivity 100") << "sensitivity"
                                         << "100" << QString();
        QTest::newRow("threshold 101")
                << "threshold"
                << "101"
                << "Error|Alarm Threshold(1-100): enter a whole number from 1 to 100.";
        // Text that is not a whole number is refused with the same range message.
        QTest::newRow("night sensitivity 5a")
                << "nightSensitivity"
                << "5a"
                << "Error|Night Sensitivity(1-100): enter a whole number from 1 to 100.";
        // The value 1 is the lower bound, so it is accepted.
        QTest::newRow("night threshold 1") << "nightThreshold"
                                           << "1" << QString();
        QTest::newRow("duration 61")
                << "duration"
                << "61"
                << "Error|Alarm Duration(0-60): enter a whole number from 0 to 60.";
        // Unlike the other fields, duration allows 0.
        QTest::newRow("duration 0") << "duration"
                                    << "0" << QString();
    }
    void motionAlarmNumbers()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        RemoteCfg_Widget *page = openPage("gpio_output", 202, CMD_ALARM_CONFIG, alarmReply("1"));
        QVERIFY(page);
        child<QLineEdit>(page, edit.toLatin1().constData())->setText(text);
        click(page, "save");
        const QByteArray sent = FakeLibrary::lastSet(CMD_SET_MOTION_DETECT_ALARM);
        if (!message.isEmpty()) {
            QVERIFY(sent.isEmpty());
            // The refusal is the only message, and nothing is sent.
            QCOMPARE(m_messages->messages, QStringList{message});
            return;
        }
        QVERIFY(m_messages->messages.isEmpty());
        // This maps the edit's object name to the attribute it fills in the sent text.
        const QString attributeName = edit == "sensitivity"        ? "Sensitivity"
                                      : edit == "threshold"        ? "AlarmThreshold"
                                      : edit == "nightThreshold"   ? "NightAlarmThreshold"
                                      : edit == "nightSensitivity" ? "NightSensitivity"
                                                                   : "Duration";
        QCOMPARE(attribute(sent, attributeName.toLatin1().constData()), text);
    }

    void motionAlarmWithoutOutput()
    {
        // No gpio_output: no output group, an empty duration does not block,
        // the stored output values go back. A square-list camera keeps 8 x 8.
        RemoteCfg_Widget *page = openPage("MOTION_DETECT_MORE_BLOCK_SET",
                                          202,
                                          CMD_ALARM_CONFIG,
                                          alarmReply("1", 8 * 65536 + 8, "10", ""));
        QVERIFY(page);
        // Without gpio_output the duration edit does not exist at all.
        QVERIFY(!page->findChild<QLineEdit *>("duration"));
        // The reply's 8 x 8 grid matches a Square entry directly.
        QCOMPARE(child<QComboBox>(page, "blockCount")->currentText(), QString("8*8"));
        click(page, "save");
        const QByteArray text = FakeLibrary::lastSet(CMD_SET_MOTION_DETECT_ALARM);
        QCOMPARE(attribute(text, "BlockCount"), QString::number(8 * 65536 + 8));
        // Two cells, "10", are padded to 64; the missing cells are marked, so the grid starts
        // "10111".
        QCOMPARE(attribute(text, "BlockConfig").size(), 64);
        QVERIFY(attribute(text, "BlockConfig").startsWith("10111"));
        // The empty reply Duration goes out as "0". TriggerType is the motion output's HIGH, the
        // first match in the motion text.
        QCOMPARE(attribute(text, "Duration"), QString("0"));
        QCOMPARE(attribute(text, "TriggerType"), QString("HIGH"));

        // An empty sensitivity stops the save.
        child<QLineEdit>(page, "sensitivity")->clear();
        FakeLibrary::clear();
        click(page, "save");
        // sent() is empty, so no request of any kind goes out when the save is stopped.
        QVERIFY(FakeLibrary::sent().isEmpty());
        QCOMPARE(m_messages->last(), QString("|please input Sensitivity value!"));
    }

    void motionAlarmScheduleLimits()
    {
        // No capability tokens are given, so the page opens without the output group.
        RemoteCfg_Widget *page = openPage("", 202, CMD_ALARM_CONFIG, alarmReply("1"));
        QVERIFY(page);
        auto *motion = static_cast<AL_MoveDetect_Widget *>(page);
        // The add is refused for a null day, for day 8, and for an incomplete time.
        QVERIFY(!motion->AddSpanTime(nullptr, "01:00:00", "02:00:00"));
        QVERIFY(!motion->AddSpanTime("8", "01:00:00", "02:00:00"));
        QVERIFY(!motion->AddSpanTime(
                "3", "01:00", "02:00:00")); // incomplete: refused, never guessed
        QVERIFY(!motion->AddSpanTime("7", "08:30:00", "08:40:00")); // Everyday meets Tuesday's span
        // Twenty-three day-3 spans plus the stored day-2 span make 24, which is the limit, so the
        // form's add is refused.
        for (int i = 0; i < 23; ++i)
            QVERIFY(motion->AddSpanTime("3",
                                        QTime(i, 0).toString("hh:mm:ss").toLatin1(),
                                        QTime(i, 30).toString("hh:mm:ss").toLatin1()));
        child<QComboBox>(page, "weekday")->setCurrentIndex(4);
        click(page, "add");
        QCOMPARE(m_messages->last(), QString("|No more than 24 time slots!"));
        // Delete with no current row renumbers only.
        auto *model = static_cast<QStandardItemModel *>(child<QTableView>(page, "spans")->model());
        // Column 0 holds the row number, counted from 0. The corrupted "x" is rewritten to "3"
        // while all 24 rows remain.
        model->item(3, 0)->setText("x");
        click(page, "delete");
        QCOMPARE(model->rowCount(), 24);
        QCOMPARE(model->item(3, 0)->text(), QString("3"));
    }

    // ---- the smart analysis page ----

    void smartAnalysisKeepsStoredDrawings()
    {
        // The smart analysis page is page 200. Both tokens are given, so both tabs are enabled,
        // and the region capability is 6.
        RemoteCfg_Widget *page = openPage("RegionDetection,CrossBoundaryDetection",
                                          200,
                                          CMD_SMART_CONFIG,
                                          QString(kSmart).arg(6).toLatin1());
        QVERIFY(page);
        auto *smart = static_cast<AL_SmartAnalyze_Widget *>(page);
        // DetectionAttr 2 and 1 select those indexes. The unpadded "8:0:0" is padded before the
        // time edit parses it.
        QCOMPARE(smart->regionTab()->m_direction->currentIndex(), 2);
        QCOMPARE(smart->regionTab()->m_alarmStart->time(), QTime(8, 0, 0)); // padded, then read
        QCOMPARE(smart->regionTab()->m_sensitivityValue->text(), QString("70"));
        QCOMPARE(smart->lineTab()->m_direction->currentIndex(), 1);
        // The stored points are kept in device coordinates: the region's third point and the
        // line's second point.
        QCOMPARE(smart->areaPoints()[2], QPoint(1500, 800));
        QCOMPARE(smart->linePoints()[1], QPoint(799, 897));
        // Drawn once the previews are on screen.
        QTRY_VERIFY(smart->regionTab()->m_preview->areaEditor().isComplete());
        // After the preview fills, the stored corners are drawn into the editor.
        QVERIFY(!smart->regionTab()->m_preview->areaEditor().point(3).isNull());

        // A save without new drawings sends the stored points unchanged.
        click(page, "save");
        // A save with no new drawing sends the stored point text, together with the line's count.
        QByteArray text = FakeLibrary::lastSet(CMD_SET_SMART_CONFIG);
        QVERIFY(text.contains(
                "LineCoordinatesNum=\"4\"\nLineCoordinates=\"[100,100],[1500,100],[1500,800],[100,800],\""));
        QVERIFY(text.contains("LineCoordinatesNum=\"2\"\nLineCoordinates=\"[801,3],[799,897],\""));
        // A capability of 6 goes back as 6, and the start time is sent padded.
        QCOMPARE(attribute(text, "MaxCoordinateCapability"), QString("6"));
        QVERIFY(text.contains("LightAudioAlarmStartTime=\"08:00:00\""));
        answer(CMD_SET_SMART_CONFIG, true);
        QCOMPARE(m_messages->last(), QString("Successe|Configuration successe"));
        // A second save after the success: still the stored points.
        FakeLibrary::clear();
        // A save after the accepted answer still sends the stored area, because nothing new was
        // drawn.
        click(page, "save");
        QVERIFY(FakeLibrary::lastSet(CMD_SET_SMART_CONFIG)
                        .contains("[100,100],[1500,100],[1500,800],[100,800],"));
    }

    void smartAnalysisDrawingAndDefault()
    {
        RemoteCfg_Widget *page = openPage("RegionDetection,CrossBoundaryDetection",
                                          200,
                                          CMD_SMART_CONFIG,
                                          QString(kSmart).arg(9).toLatin1());
        QVERIFY(page);
        auto *smart = static_cast<AL_SmartAnalyze_Widget *>(page);
        // The region tab's view is the one the area editor draws in.
        NDX_VideoView_RmCfg *view = smart->regionTab()->m_preview;
        QTRY_VERIFY(view->areaEditor().isComplete());
        // "Default": the whole picture, four corners, in 1600 x 900.
        click(page, "default");
        click(page, "save");
        // The expected corners are derived from the view's actual size with the same toDevice
        // rule. For a 400 x 225 view, the corner (399, 1) maps to (1596, 4).
        const QSize size = view->size();
        QByteArray text = FakeLibrary::lastSet(CMD_SET_SMART_CONFIG);
        const QString expected = pointsText({toDevice({1, 1}, size),
                                             toDevice({size.width() - 1, 1}, size),
                                             toDevice({size.width() - 1, size.height() - 1}, size),
                                             toDevice({1, size.height() - 1}, size)});
        QVERIFY2(text.contains(("LineCoordinatesNum=\"4\"\nLineCoordinates=\"" + expected + "\"")
                                       .toLatin1()),
                 text.constData());
        // The reply's capability of 9 is sent as 3, following cornerSlots.
        QCOMPARE(attribute(text, "MaxCoordinateCapability"), QString("3")); // 9 counts as 3
        // A refused save keeps the stored points the camera still holds.
        answer(CMD_SET_SMART_CONFIG, false);
        QCOMPARE(m_messages->last(), QString("Error|Configuration failure"));
        // After the refusal, the page's stored area is still the camera's, starting at (100, 100).
        QCOMPARE(smart->areaPoints()[0], QPoint(100, 100));
        // The redraw button clears the tab's drawing: then the stored area goes out.
        click(smart->regionTab(), "redraw");
        // Redraw empties the editor, so the next save falls back to the stored area.
        QVERIFY(view->areaEditor().point(0).isNull());
        FakeLibrary::clear();
        click(page, "save");
        QVERIFY(FakeLibrary::lastSet(CMD_SET_SMART_CONFIG)
                        .contains("[100,100],[1500,100],[1500,800],"));
    }

    void smartAnalysisTabsFollowTheCapability()
    {
        // Only CrossBoundaryDetection is given, so the region tab (index 0) is disabled and the
        // line tab is enabled.
        RemoteCfg_Widget *page = openPage(
                "CrossBoundaryDetection", 200, CMD_SMART_CONFIG, QString(kSmart).arg(4).toLatin1());
        QVERIFY(page);
        auto *smart = static_cast<AL_SmartAnalyze_Widget *>(page);
        QVERIFY(!smart->tabs()->isTabEnabled(0));
        QVERIFY(smart->tabs()->isTabEnabled(1));
        // The disabled region tab has not started its preview.
        QVERIFY(!smart->regionTab()->m_preview->isPlaying()); // a disabled tab starts no preview
    }
};

// QTEST_MAIN creates the application and runs every private slot in declaration order. init and
// cleanup run around each test function.
QTEST_MAIN(tst_AlarmPages)
#include "tst_AlarmPages.moc"
