// The alarm recording and capture pages over a recording device library:
// each page fills from this camera's record block (700) and saves its one
// element inside the whole RecordConfig text (720) while every other element
// goes back as stored; the range checks (tables), the schedule test against
// the alarm's arming spans (800), no save without this camera's 700, values
// stored only once the camera accepted them, and the answers reported.
#include "RemoteCfgFixture.h"

#include "devconfig/RecordConfigText.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ST_AlarmRecordPages.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace rctest;

namespace {

// The camera handle every page is opened with; needsThisCamerasRecord sends a 700 reply for
// kHandle + 1 as another camera, and that reply must not count.
constexpr int kHandle = 81;

// The 700 reply this camera gets. Its ScheduleRecord span, Monday 08:00-12:00, is the timed span
// the schedule rows test against. The escaped ampersand in MountParam must come back escaped after
// a save. The InputAlarmRecord values Stream 0, MediaType AV and FtpUpload 5 are the ones
// showsStoredValues reads back.
const char kRecord[]
        = "<RecordConfig><Common LocalEnable=\"1\" StorageSequence=\"0\" RemoteEnable=\"0\" MountParam=\"/mnt &amp; x\" "
          "StoragePolicy=\"0\" RecordFileSize=\"64\"/><ScheduleRecord Stream=\"1\" FileFormat=\"mp4\" MediaType=\"0\" "
          "LocalStore=\"1\" RemoteStore=\"0\" JpegInterval=\"5\" FtpUpload=\"0\" EmailUpload=\"0\"><EnableTimeList>"
          "<Workday Day=\"1\"><TimeSpan StartTime=\"08:00:00\" EndTime=\"12:00:00\"/></Workday></EnableTimeList>"
          "</ScheduleRecord><MotionDetectRecord Stream=\"2\" FileFormat=\"mp4\" MediaType=\"VIDEO\" PreRecordTime=\"5\" "
          "RecordTime=\"30\" LocalStore=\"1\" RemoteStore=\"7\" FtpUpload=\"1\" EmailUpload=\"0\"/>"
          "<MotionDetectCapture PreTakeTime=\"1\" TotalTakeTime=\"3\" LocalStore=\"0\" RemoteStore=\"9\" FtpUpload=\"0\" "
          "EmailUpload=\"1\"/><InputAlarmRecord Stream=\"0\" FileFormat=\"AVI\" MediaType=\"AV\" PreRecordTime=\"2\" "
          "RecordTime=\"60\" LocalStore=\"0\" RemoteStore=\"0\" FtpUpload=\"5\" EmailUpload=\"0\"/><InputAlarmCapture "
          "PreTakeTime=\"2\" TotalTakeTime=\"10\" LocalStore=\"1\" RemoteStore=\"0\" FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "<LinkdownRecord Stream=\"1\" FileFormat=\"mp4\" MediaType=\"0\" PreRecordTime=\"5\" RecordTime=\"30\" "
          "LocalStore=\"1\" RemoteStore=\"0\" FtpUpload=\"0\" EmailUpload=\"0\"/><LinkdownCapture PreTakeTime=\"1\" "
          "TotalTakeTime=\"3\" LocalStore=\"1\" RemoteStore=\"0\" FtpUpload=\"0\" EmailUpload=\"0\"/></RecordConfig>";

// The input alarm armed on Monday 12:00-14:00 (meets the timed span's end);
// motion armed on Tuesday.
QByteArray alarm(const char *ioEnable, const char *ioSpan, const char *motionEnable = "1")
{
    // The input alarm's Enable and spans are spliced in as raw text, while the motion alarm keeps
    // a fixed span. The call alarm("0", "") gives a disarmed input alarm with an empty
    // EnableTimeList, and open() uses it by default.
    return QByteArray(
                   "<AlarmConfig><InputAlarm><AlarmChannel PortIndex=\"1\" ChannelType=\"alarmin1\" "
                   "TriggerType=\"HIGH-LOW\" Enable=\"")
           + ioEnable + "\"><EnableTimeList>" + ioSpan
           + "</EnableTimeList></AlarmChannel></InputAlarm><MotionDetectAlarm Enable=\""
           + motionEnable
           + "\" BlockCount=\"262148\" BlockConfig=\"1111111111111111\" Sensitivity=\"50\" AlarmThreshold=\"50\">"
             "<EnableTimeList><Workday Day=\"2\"><TimeSpan StartTime=\"12:00:00\" EndTime=\"14:00:00\"/></Workday>"
             "</EnableTimeList></MotionDetectAlarm></AlarmConfig>";
}
// This span starts at 12:00, exactly where the 08:00-12:00 timed span ends. The "meets the timed
// span" row expects no save, so a shared endpoint counts as a conflict.
const char kMondayNoon[]
        = "<Workday Day=\"1\"><TimeSpan StartTime=\"12:00:00\" EndTime=\"14:00:00\"/></Workday>";

// The element lines of a RecordConfig text, keyed by element name.
QMap<QString, QString> elements(const QByteArray &text)
{
    QMap<QString, QString> out;
    QString current;
    // Splitting on newlines relies on the built text putting each attribute on its own line, as
    // the expected strings below show. A line opening a tag starts a new key. Every later line is
    // appended to the current key, including attribute lines and closing tags.
    for (const QString &line : QString::fromUtf8(text).split('\n')) {
        if (line.startsWith('<') && !line.startsWith("</") && !line.startsWith("<RecordConfig"))
            current = line.mid(1).section(' ', 0, 0).remove('>');
        // Lines before the first element are dropped, because no key is set yet.
        if (!current.isEmpty())
            out[current] += line + '\n';
    }
    return out;
}

} // namespace

// Uses m_messages, failure(), startScope() and endScope() from PageTestBase. Each message is
// recorded as one string of the form "title|text".
class tst_AlarmRecordPages : public PageTestBase
{
    Q_OBJECT

    std::unique_ptr<ST_AlarmRecordPage> make(const QString &kind)
    {
        // Maps a row's kind string to a page class. Any string not matched here, "motion video"
        // included, gives the motion video page.
        if (kind == "io capture")
            return std::make_unique<ST_IOAlarmCapture_Widget>(nullptr);
        if (kind == "motion capture")
            return std::make_unique<ST_MotionAlarmCapture_Widget>(nullptr);
        if (kind == "io video")
            return std::make_unique<ST_IOAlarmVideo_Widget>(nullptr);
        return std::make_unique<ST_MotionAlarmVideo_Widget>(nullptr);
    }
    // The page for the camera, filled from its replies.
    std::unique_ptr<ST_AlarmRecordPage>
    open(const QString &kind, const QByteArray &alarmReply = alarm("0", ""), bool withRecord = true)
    {
        // The tests read the stored record back from this singleton rather than from the page, so
        // it is reset for kHandle before each page.
        RemoteConfigData::instance()->resetForDevice(kHandle);
        auto page = make(kind);
        // Sends the g700 and g800 requests, as asksForRecordAndAlarm checks. The replies are then
        // fed by hand, 700 before 800. If withRecord is false the 700 is skipped, so a page can be
        // opened without a record block.
        page->getRemoteConfigCmd(kHandle);
        if (withRecord)
            page->onDeviceReply(kHandle, 700, kRecord);
        page->onDeviceReply(kHandle, 800, alarmReply.constData());
        // Drops the two requests, so lastSet(720) in save() sees only what the save itself sends.
        FakeLibrary::clear();
        return page;
    }
    QByteArray save(ST_AlarmRecordPage *page, bool accepted = true)
    {
        // Clears old messages, so tests compare only the answer to this save.
        m_messages->messages.clear();
        page->findChild<QPushButton *>("save")->click();
        const QByteArray sent = FakeLibrary::lastSet(720);
        // An empty result means the page refused before sending, so no answer is fed. Otherwise
        // 720 or failure(720) plays the device's answer.
        if (!sent.isEmpty())
            page->onDeviceReply(kHandle, accepted ? 720 : failure(720), "");
        return sent;
    }
    template<class T> static T *field(QWidget *page, const char *name)
    {
        // QObject::findChild returns nullptr when no child has that name, and the tests use the
        // result without checking.
        return page->findChild<T *>(name);
    }

private slots:
    void init() { startScope(); }
    void cleanup() { endScope(); }

    void asksForRecordAndAlarm()
    {
        // A fresh page's fetch sends the record request and then the alarm request, in that order,
        // and nothing else.
        RemoteConfigData::instance()->resetForDevice(kHandle);
        ST_IOAlarmVideo_Widget page(nullptr);
        page.getRemoteConfigCmd(kHandle);
        QCOMPARE(FakeLibrary::sent(), (QStringList{"g700", "g800"}));
    }

    // Each page changes its own element only; the others go back as stored
    // (compared with the text of the block as read). Switched off, the page's
    // settings are disabled and its element goes back as stored ("" below)
    // whatever the form holds.
    void savesItsElement_data()
    {
        // An empty expected value stands for the element as it was read. The "off" rows use this.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("on");
        // PreTakeTime and TotalTakeTime come from the form, and FtpUpload "1" comes from ftpUpload
        // index 1. The other attributes are as stored.
        QTest::newRow("io capture")
                << "io capture"
                << "InputAlarmCapture"
                << "<InputAlarmCapture\nPreTakeTime=\"4\"\nTotalTakeTime=\"60\"\nLocalStore=\"1\"\n"
                   "RemoteStore=\"0\"\nFtpUpload=\"1\"\nEmailUpload=\"0\" />\n"
                << true;
        // In every row switched on, LocalStore is expected as "1", even where the stored element
        // held "0", as here.
        QTest::newRow("motion capture")
                << "motion capture"
                << "MotionDetectCapture"
                << "<MotionDetectCapture\nPreTakeTime=\"4\"\nTotalTakeTime=\"60\"\n"
                   "LocalStore=\"1\"\nRemoteStore=\"9\"\nFtpUpload=\"1\"\nEmailUpload=\"1\" />\n"
                << true;
        QTest::newRow("motion capture off") << "motion capture"
                                            << "MotionDetectCapture" << QString() << false;
        // Stream "0" and FileFormat "AVI" stay as stored. MediaType index 0 is expected as
        // "VIDEO", replacing the stored "AV".
        QTest::newRow("io video")
                << "io video"
                << "InputAlarmRecord"
                << "<InputAlarmRecord\nStream=\"0\"\nFileFormat=\"AVI\"\nMediaType=\"VIDEO\"\n"
                   "PreRecordTime=\"4\"\nRecordTime=\"600\"\nLocalStore=\"1\"\nRemoteStore=\"0\"\n"
                   "FtpUpload=\"1\"\nEmailUpload=\"0\" />\n"
                << true;
        QTest::newRow("io video off") << "io video"
                                      << "InputAlarmRecord" << QString() << false;
        // For this page, stream index 0 is expected as Stream "1", and mediaType index 0 as
        // "VIDEO".
        QTest::newRow("motion video")
                << "motion video"
                << "MotionDetectRecord"
                << "<MotionDetectRecord\nStream=\"1\"\nFileFormat=\"mp4\"\nMediaType=\"VIDEO\"\n"
                   "PreRecordTime=\"4\"\nRecordTime=\"600\"\nLocalStore=\"1\"\nRemoteStore=\"7\"\n"
                   "FtpUpload=\"1\"\nEmailUpload=\"0\" />\n"
                << true;
    }
    void savesItsElement()
    {
        QFETCH(QString, kind);
        QFETCH(QString, element);
        QFETCH(QString, expected);
        QFETCH(bool, on);
        auto page = open(kind);
        // "Before" is built from the store rather than taken from kRecord, so its line layout
        // matches the text the page sends.
        const QByteArray before = QByteArray::fromStdString(
                buildRecordConfigText(RemoteConfigData::instance()->record));
        if (expected.isEmpty())
            expected = elements(before).value(element);
        // As the operator picks it (the page follows the combo's activation).
        field<QComboBox>(page.get(), "enable")->setCurrentIndex(on ? 1 : 0);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand for the page
        // to follow.
        emit field<QComboBox>(page.get(), "enable")->activated(on ? 1 : 0);
        const bool video = kind.endsWith("video");
        field<QLineEdit>(page.get(), video ? "preRecordTime" : "preTakeTime")->setText("4");
        field<QLineEdit>(page.get(), video ? "recordTime" : "totalTakeTime")
                ->setText(video ? "600" : "60");
        field<QComboBox>(page.get(), "ftpUpload")->setCurrentIndex(1);
        if (kind == "motion video") {
            field<QComboBox>(page.get(), "stream")->setCurrentIndex(0);
            field<QComboBox>(page.get(), "mediaType")->setCurrentIndex(0);
        }
        if (kind == "io video")
            field<QComboBox>(page.get(), "mediaType")->setCurrentIndex(0);
        // An accepted save, answered with 720, is expected to report only "|Configuration
        // successful".
        const QByteArray sent = save(page.get());
        QVERIFY(!sent.isEmpty());
        QCOMPARE(m_messages->messages, QStringList{"|Configuration successful"});
        auto got = elements(sent);
        auto was = elements(before);
        QCOMPARE(got.value(element), expected);
        // With the page's element removed from both sides, every other key, nested ones included,
        // must match what was read.
        got.remove(element);
        was.remove(element);
        QCOMPARE(got, was);
        QVERIFY(sent.contains("MountParam=\"/mnt &amp; x\""));
        // Accepted: the stored block holds the page's values.
        QCOMPARE(elements(QByteArray::fromStdString(
                                  buildRecordConfigText(RemoteConfigData::instance()->record)))
                         .value(element),
                 expected);
    }

    // What the page shows of the stored element: stream and file format the
    // page does not offer stay as extra items and go back unchanged.
    void showsStoredValues()
    {
        auto page = open("io video");
        QCOMPARE(field<QComboBox>(page.get(), "enable")->currentIndex(), 0);
        QVERIFY(!field<QLineEdit>(page.get(), "recordTime")->isEnabled());
        // The stored Stream "0" is not among the page's choices, so it shows as the current text
        // of an extra item.
        QCOMPARE(field<QComboBox>(page.get(), "stream")->currentText(), QString("0"));
        QCOMPARE(field<QComboBox>(page.get(), "fileFormat")->currentIndex(), 0);
        // The stored MediaType "AV" shows at index 1. Saving the io video page with index 0 writes
        // "VIDEO", as in savesItsElement.
        QCOMPARE(field<QComboBox>(page.get(), "mediaType")->currentIndex(), 1);
        QCOMPARE(field<QLineEdit>(page.get(), "recordTime")->text(), QString("60"));
        QCOMPARE(field<QComboBox>(page.get(), "ftpUpload")->currentIndex(), -1);
        // FtpUpload 5 shows no item and goes back as stored.
        QVERIFY(save(page.get())
                        .contains(
                                "<InputAlarmRecord\nStream=\"0\"\nFileFormat=\"AVI\"\nMediaType=\"AV\"\n"
                                "PreRecordTime=\"2\"\nRecordTime=\"60\"\nLocalStore=\"0\"\nRemoteStore=\"0\"\n"
                                "FtpUpload=\"5\""));
        // Called with 3, beyond the combo's two items, the page still ends switched on at index 1
        // with its fields enabled.
        page->onClickedComboBoxEnable(3);
        QCOMPARE(field<QComboBox>(page.get(), "enable")->currentIndex(), 1);
        QVERIFY(field<QLineEdit>(page.get(), "recordTime")->isEnabled());
    }

    void ranges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // Both edges of each range are covered: 1-5 and 1-60 for capture, 1-5 and 10-600 for
        // video. Letters, an empty field and a trailing quote are all refused.
        QTest::addColumn<QString>("message"); // empty: saved
        // The four refusal texts, one for each field. Like the success message they start with
        // '|', unlike the "Error|" answers.
        const QString preTake = "|添加失败,原因预拍时长的值必须1-5!";
        const QString total = "|添加失败,原因拍照时长的值必须1-60!";
        const QString preRecord = "|添加失败,原因预录时长的值必须1-5!";
        const QString record = "|添加失败,原因录像时长的值必须10-600!";
        QTest::newRow("pre-take 1, total 1") << "io capture"
                                             << "1"
                                             << "1"
                                             << "";
        QTest::newRow("pre-take 5, total 60") << "motion capture"
                                              << "5"
                                              << "60"
                                              << "";
        QTest::newRow("pre-take 0") << "io capture"
                                    << "0"
                                    << "3" << preTake;
        // When both fields are out of range, only the first field's message is reported.
        QTest::newRow("pre-take 6, total 0: pre-take first") << "io capture"
                                                             << "6"
                                                             << "0" << preTake;
        QTest::newRow("pre-take letters") << "motion capture"
                                          << "a"
                                          << "3" << preTake;
        QTest::newRow("total 61") << "io capture"
                                  << "2"
                                  << "61" << total;
        QTest::newRow("total empty") << "io capture"
                                     << "2"
                                     << "" << total;
        QTest::newRow("pre-record 1, record 10") << "io video"
                                                 << "1"
                                                 << "10"
                                                 << "";
        QTest::newRow("pre-record 5, record 600") << "motion video"
                                                  << "5"
                                                  << "600"
                                                  << "";
        QTest::newRow("pre-record 0") << "io video"
                                      << "0"
                                      << "30" << preRecord;
        QTest::newRow("pre-record empty") << "io video"
                                          << ""
                                          << "30" << preRecord;
        QTest::newRow("pre-record 6, record 9: pre-record first") << "motion video"
                                                                  << "6"
                                                                  << "9" << preRecord;
        QTest::newRow("record 9") << "io video"
                                  << "3"
                                  << "9" << record;
        QTest::newRow("record 601") << "motion video"
                                    << "3"
                                    << "601" << record;
        QTest::newRow("record with a quote") << "motion video"
                                             << "3"
                                             << "30\"" << record;
    }
    void ranges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, message);
        auto page = open(kind);
        // Snapshot of the store, taken to show that a refused save leaves it untouched.
        const std::string stored = buildRecordConfigText(RemoteConfigData::instance()->record);
        const bool video = kind.endsWith("video");
        field<QComboBox>(page.get(), "enable")->setCurrentIndex(1); // checked while on
        emit field<QComboBox>(page.get(), "enable")->activated(1);
        field<QLineEdit>(page.get(), video ? "preRecordTime" : "preTakeTime")->setText(first);
        field<QLineEdit>(page.get(), video ? "recordTime" : "totalTakeTime")->setText(second);
        const QByteArray sent = save(page.get());
        // An accepted row only checks that something was sent, then stops.
        if (message.isEmpty()) {
            QVERIFY(!sent.isEmpty());
            return;
        }
        QVERIFY(sent.isEmpty());
        QCOMPARE(m_messages->messages, QStringList{message});
        // A refused save sends nothing, reports one message and leaves the stored block unchanged.
        QCOMPARE(buildRecordConfigText(RemoteConfigData::instance()->record), stored);
    }

    // The schedule test runs only for a page switched on and an alarm armed
    // with "1"; a span that meets a timed span refuses the save.
    void schedule_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("alarmReply");
        QTest::addColumn<int>("enable");
        QTest::addColumn<bool>("saved");
        const QString io = "io video";
        // The page is on and the input alarm is armed with a span meeting the timed span, so the
        // save is refused.
        QTest::newRow("io armed, meets the timed span")
                << io << alarm("1", kMondayNoon) << 1 << false;
        // With the page off the schedule test is skipped, so the save goes out despite the
        // conflict.
        QTest::newRow("io armed, page off") << io << alarm("1", kMondayNoon) << 0 << true;
        QTest::newRow("io not armed") << io << alarm("0", kMondayNoon) << 1 << true;
        // "1 " with a trailing space does not count as armed, so no test runs.
        QTest::newRow("io armed \"1 \"") << io << alarm("1 ", kMondayNoon) << 1 << true;
        // A Tuesday span does not touch the Monday 08:00-12:00 timed span.
        QTest::newRow("io armed on Tuesday")
                << io
                << alarm("1",
                         "<Workday Day=\"2\"><TimeSpan StartTime=\"12:00:00\" "
                         "EndTime=\"14:00:00\"/></Workday>")
                << 1 << true;
        // A Day 7 span from 07:00 to 13:00 is refused, like the Monday row.
        QTest::newRow("io armed every day, enclosing")
                << io
                << alarm("1",
                         "<Workday Day=\"7\"><TimeSpan StartTime=\"07:00:00\" EndTime=\"13:00:00\"/></Workday>")
                << 1 << false;
        // The motion video page tests against the motion alarm, which is armed only on Tuesday.
        // The input alarm's Monday span has no effect here.
        QTest::newRow("motion armed on Tuesday")
                << "motion video" << alarm("1", kMondayNoon) << 1 << true;
    }
    void schedule()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, alarmReply);
        QFETCH(int, enable);
        QFETCH(bool, saved);
        auto page = open(kind, alarmReply);
        // Only setCurrentIndex is used here, with no activated signal, so the save acts on the
        // combo's index as it stands.
        field<QComboBox>(page.get(), "enable")->setCurrentIndex(enable);
        const QByteArray sent = save(page.get());
        QCOMPARE(!sent.isEmpty(), saved);
        if (!saved) {
            // A refused save gives exactly one message. It is checked only by its fixed start and
            // end, so the text naming the spans may vary.
            QCOMPARE(m_messages->messages.size(), 1);
            QVERIFY(m_messages->messages.first().startsWith(
                    "|添加失败,原因:<font color=\"red\">告警配置->IO输入告警设置->"));
            QVERIFY(m_messages->messages.first().endsWith("</font> 的时间有冲突!"));
        }
    }

    // Without this camera's 700 nothing is sent (the other elements would go
    // out empty); a 700 of another camera does not count.
    void needsThisCamerasRecord()
    {
        // The page is opened without the 700 reply, so it holds no record block from the start.
        auto page = open("io capture", alarm("0", ""), false);
        QVERIFY(!page->hasRecordConfig());
        QVERIFY(save(page.get()).isEmpty());
        QCOMPARE(
                m_messages->messages,
                QStringList{
                        "Error|The recording configuration has not been read from the device; nothing is saved."});
        // A 700 reply for another handle is ignored.
        page->onDeviceReply(kHandle + 1, 700, kRecord);
        QVERIFY(!page->hasRecordConfig());
        // Neither a failed 700 nor a cut-off text counts as having the record block.
        page->onDeviceReply(kHandle, failure(700), "");
        QVERIFY(!page->hasRecordConfig());
        page->onDeviceReply(kHandle, 700, "<RecordConfig");
        QVERIFY(!page->hasRecordConfig());
        // Only a full 700 reply for this camera makes the page ready to save.
        page->onDeviceReply(kHandle, 700, kRecord);
        QVERIFY(page->hasRecordConfig());
    }

    // A refused or unsent save, or one not answered, leaves the stored block
    // as it was; the answer is reported in the pages' own words.
    void answers_data()
    {
        // Case 0 is answered with failure(720). Case 1 fails the send through
        // FakeLibrary::result(). Case 2 gets no answer and waits for the page's timeout.
        QTest::addColumn<int>("how"); // 0 refused, 1 not sent, 2 not answered
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 0 << "Error|Configuration failed";
        QTest::newRow("not sent") << 1 << "Error|Configuration failed";
        QTest::newRow("not answered") << 2 << "Error|The device did not answer in time.";
    }
    void answers()
    {
        QFETCH(int, how);
        QFETCH(QString, message);
        auto page = open("motion capture");
        const std::string stored = buildRecordConfigText(RemoteConfigData::instance()->record);
        // 5 lies within the 1-5 pre-take range, so the save passes the checks and reaches the
        // send.
        field<QLineEdit>(page.get(), "preTakeTime")->setText("5");
        m_messages->messages.clear();
        if (how == 1)
            FakeLibrary::result() = -1;
        page->findChild<QPushButton *>("save")->click();
        // Reset straight after the click, so that only this save's send fails.
        FakeLibrary::result() = 0;
        if (how == 0)
            page->onDeviceReply(kHandle, failure(720), "");
        if (how == 2)
            QTRY_VERIFY_WITH_TIMEOUT(!page->isSaving(), 3000);
        QCOMPARE(m_messages->messages, QStringList{message});
        // In every case the page ends with no save pending.
        QVERIFY(!page->isSaving());
        QCOMPARE(buildRecordConfigText(RemoteConfigData::instance()->record), stored);
        // A late answer changes nothing.
        page->onDeviceReply(kHandle, 720, "");
        QCOMPARE(buildRecordConfigText(RemoteConfigData::instance()->record), stored);
    }
};

// QTEST_MAIN runs every private slot as a test. The moc include is needed because the Q_OBJECT
// class is defined in this .cpp file.
QTEST_MAIN(tst_AlarmRecordPages)
#include "tst_AlarmRecordPages.moc"
