// The alarm recording and capture pages against a private simulator through
// the real device library: each page saves its element (720) and every other
// element of the camera's record block comes back byte-identical; an arming
// span that meets the timed schedule is refused; without the camera's 700
// nothing is sent; a Viewer's save and a camera rebooting mid-save are
// reported and leave the block whole.
#include "AccessPageHost.h"
#include "SimTestBase.h"

#include "common/Globals.h"
#include "remotecfg/ST_AlarmRecordPages.h"
#include "tests/support/SimProcess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace rctest;

namespace {

enum Camera { Recorder = 0, Viewer = 1 };

// A timed schedule on Monday 08:00-12:00 and Wednesday 10:00-11:00.
const char kRecord[]
        = "<RecordConfig><Common LocalEnable='1' StorageSequence='0' RemoteEnable='0' MountParam='' StoragePolicy='0' "
          "RecordFileSize='64'/><ScheduleRecord Stream='1' FileFormat='mp4' MediaType='0' LocalStore='1' "
          "JpegInterval='5' RemoteStore='0' FtpUpload='0' EmailUpload='0'><EnableTimeList><Workday Day='1'><TimeSpan "
          "StartTime='08:00:00' EndTime='12:00:00'/></Workday><Workday Day='3'><TimeSpan StartTime='10:00:00' "
          "EndTime='11:00:00'/></Workday></EnableTimeList></ScheduleRecord><MotionDetectRecord Stream='1' "
          "FileFormat='mp4' MediaType='VIDEO' PreRecordTime='5' RecordTime='30' LocalStore='1' RemoteStore='0' "
          "FtpUpload='0' EmailUpload='0'/><MotionDetectCapture PreTakeTime='1' TotalTakeTime='3' LocalStore='1' "
          "RemoteStore='0' FtpUpload='0' EmailUpload='0'/><InputAlarmRecord Stream='2' FileFormat='AVI' MediaType='AV' "
          "PreRecordTime='5' RecordTime='30' LocalStore='1' RemoteStore='0' FtpUpload='0' EmailUpload='0'/>"
          "<InputAlarmCapture PreTakeTime='1' TotalTakeTime='3' LocalStore='1' RemoteStore='0' FtpUpload='0' "
          "EmailUpload='0'/><LinkdownRecord Stream='1' FileFormat='mp4' MediaType='0' PreRecordTime='5' RecordTime='30' "
          "LocalStore='1' RemoteStore='0' FtpUpload='0' EmailUpload='0'/><LinkdownCapture PreTakeTime='1' "
          "TotalTakeTime='3' LocalStore='1' RemoteStore='0' FtpUpload='0' EmailUpload='0'/></RecordConfig>";

// The elements of a block as the simulator writes it, by name.
QMap<QString, QString> elements(const QString &block)
{
    QMap<QString, QString> out;
    const QRegularExpression element("<(\\w+)[^<]*?(/>|>)");
    auto it = element.globalMatch(block);
    while (it.hasNext()) {
        const auto m = it.next();
        QString name = m.captured(1);
        while (out.contains(name))
            name += '+';
        out.insert(name, m.captured(0));
    }
    return out;
}

// The camera: the block above, a Viewer account.
std::string recorderJson()
{
    return std::string(
                   "{\"name\": \"Recorder\", \"kind\": \"ipc\", \"serial\": \"AR-REC\", \"password\": \"pw\", "
                   "\"capability\": \"gpio_input\", \"audio\": false, \"accounts\": [{\"user\": \"view\", "
                   "\"password\": \"v1\", \"group\": \"Viewer\"}], \"blocks\": {\"700\": \"")
           + kRecord + "\"}}";
}

} // namespace

class tst_AlarmRecordPagesSim : public SimTest<AccessPageHost>
{
    Q_OBJECT

    QPointer<ST_AlarmRecordPage> m_page;

    std::string dev() const { return m_sim->device(0); }
    QString block(int cmd) { return control("config " + dev() + " " + std::to_string(cmd)); }
    ST_AlarmRecordPage *make(const QString &kind)
    {
        if (kind == "io capture")
            return new ST_IOAlarmCapture_Widget(nullptr);
        if (kind == "motion capture")
            return new ST_MotionAlarmCapture_Widget(nullptr);
        if (kind == "io video")
            return new ST_IOAlarmVideo_Widget(nullptr);
        return new ST_MotionAlarmVideo_Widget(nullptr);
    }
    // The page shown for the camera, its 700 and 800 read.
    bool show(const QString &kind, int camera = Recorder, bool waitForRecord = true)
    {
        delete m_page.data();
        m_page = make(kind);
        m_host->layout()->addWidget(m_page);
        m_host->show();
        const int handle = m_handles.value(camera);
        RemoteConfigData::instance()->resetForDevice(handle);
        QPointer<ST_AlarmRecordPage> page = m_page;
        m_host->onMessage = [page](int h, int type, const char *text) {
            if (page)
                page->onDeviceReply(h, type, text);
        };
        m_host->messages = 0;
        m_page->getRemoteConfigCmd(handle);
        return !waitForRecord
               || (QTest::qWaitFor([&] { return m_page->hasRecordConfig(); }, kHostWaitMs)
                   && QTest::qWaitFor([&] { return m_host->messages >= 2; }, kHostWaitMs));
    }
    QStringList save()
    {
        m_messages->messages.clear();
        m_page->findChild<QPushButton *>("save")->click();
        (void)QTest::qWaitFor(
                [&] { return !m_page->isSaving() && !m_messages->messages.isEmpty(); },
                kHostWaitMs);
        return m_messages->messages;
    }
    template<class T> T *field(const char *name) { return m_page->findChild<T *>(name); }

private slots:
    void initTestCase()
    {
        m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{recorderJson()},
                                                      R"("rebootMs": 1500)");
        QVERIFY(m_sim->ready());
        startHost();
        const int handle = m_host->login(dev(), "pw");
        QVERIFY(handle > 0);
        m_handles.insert(Recorder, handle);
        // The input alarm armed on Monday 12:00-14:00 (meets the timed span's
        // end), motion armed on Tuesday.
        QVERIFY(control("config-set " + dev()
                        + " 800 <AlarmConfig><InputAlarm><AlarmChannel Enable=\"1\"><EnableTimeList><Workday Day=\"1\">"
                          "<TimeSpan StartTime=\"12:00:00\" EndTime=\"14:00:00\"/></Workday></EnableTimeList>"
                          "</AlarmChannel></InputAlarm><MotionDetectAlarm Enable=\"1\"><EnableTimeList><Workday "
                          "Day=\"2\"><TimeSpan StartTime=\"12:00:00\" EndTime=\"14:00:00\"/></Workday></EnableTimeList>"
                          "</MotionDetectAlarm></AlarmConfig>")
                        .startsWith("ok"));
    }
    void cleanupTestCase()
    {
        delete m_page.data();
        stopHost();
    }
    void init() { m_messages->messages.clear(); }

    // Each page saves its element; every other element comes back as it was
    // (after a first save, the block is in the simulator's own writing).
    void savesItsElement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("expected");
        QTest::newRow("io capture")
                << "io capture"
                << "InputAlarmCapture"
                << "<InputAlarmCapture PreTakeTime=\"4\" TotalTakeTime=\"45\" LocalStore=\"1\" "
                   "RemoteStore=\"0\" FtpUpload=\"1\" EmailUpload=\"0\"/>";
        QTest::newRow("motion capture")
                << "motion capture"
                << "MotionDetectCapture"
                << "<MotionDetectCapture PreTakeTime=\"4\" TotalTakeTime=\"45\" LocalStore=\"1\" "
                   "RemoteStore=\"0\" FtpUpload=\"1\" EmailUpload=\"0\"/>";
        QTest::newRow("motion video")
                << "motion video"
                << "MotionDetectRecord"
                << "<MotionDetectRecord Stream=\"2\" FileFormat=\"mp4\" MediaType=\"VIDEO\" "
                   "PreRecordTime=\"4\" RecordTime=\"450\" LocalStore=\"1\" RemoteStore=\"0\" "
                   "FtpUpload=\"1\" EmailUpload=\"0\"/>";
        QTest::newRow("io video, switched off")
                << "io video"
                << "InputAlarmRecord"
                << "<InputAlarmRecord Stream=\"2\" FileFormat=\"AVI\" MediaType=\"AV\" "
                   "PreRecordTime=\"4\" RecordTime=\"450\" LocalStore=\"0\" "
                   "RemoteStore=\"0\" FtpUpload=\"1\" EmailUpload=\"0\"/>";
    }
    void savesItsElement()
    {
        QFETCH(QString, kind);
        QFETCH(QString, element);
        QFETCH(QString, expected);
        QVERIFY(show(kind));
        if (kind == "io video") // armed across the timed schedule: only switched off
            field<QComboBox>("enable")->setCurrentIndex(0);
        QCOMPARE(save(),
                 QStringList{"|Configuration successful"}); // the block in the simulator's writing
        const QMap<QString, QString> before = elements(block(700));
        const bool video = kind.endsWith("video");
        field<QLineEdit>(video ? "preRecordTime" : "preTakeTime")->setText("4");
        field<QLineEdit>(video ? "recordTime" : "totalTakeTime")->setText(video ? "450" : "45");
        field<QComboBox>("ftpUpload")->setCurrentIndex(1);
        if (kind == "motion video")
            field<QComboBox>("stream")->setCurrentIndex(1);
        if (kind == "io video")
            field<QComboBox>("enable")->setCurrentIndex(0);
        QCOMPARE(save(), QStringList{"|Configuration successful"});
        QMap<QString, QString> after = elements(block(700));
        QCOMPARE(after.value(element), expected);
        QMap<QString, QString> rest = before;
        rest.remove(element);
        after.remove(element);
        QCOMPARE(after, rest);
        // Shown again from the camera.
        QVERIFY(show(kind));
        QCOMPARE(field<QLineEdit>(video ? "preRecordTime" : "preTakeTime")->text(), QString("4"));
        QCOMPARE(field<QComboBox>("ftpUpload")->currentIndex(), 1);
    }

    // The input alarm is armed across the end of Monday's timed span: with
    // the page on, nothing is sent.
    void armingMeetsSchedule()
    {
        QVERIFY(show("io video"));
        field<QComboBox>("enable")->setCurrentIndex(1);
        field<QLineEdit>("preRecordTime")->setText("3");
        field<QLineEdit>("recordTime")->setText("30");
        const QString before = control("last-set " + dev() + " 720");
        QStringList messages = save();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains("<font color=\"red\">"), qPrintable(messages.first()));
        QCOMPARE(control("last-set " + dev() + " 720"), before);
    }

    // Without the camera's 700 (refused) the page sends nothing.
    void withoutRecordNothingSent()
    {
        QVERIFY(control("fail " + dev() + " 700 on").startsWith("ok"));
        QVERIFY(show("motion capture", Recorder, false));
        QVERIFY(QTest::qWaitFor([&] { return m_host->messages >= 2; }, kHostWaitMs));
        const QString before = control("last-set " + dev() + " 720");
        field<QLineEdit>("preTakeTime")->setText("2");
        field<QLineEdit>("totalTakeTime")->setText("2");
        QCOMPARE(
                save(),
                QStringList{
                        "Error|The recording configuration has not been read from the device; nothing is saved."});
        QCOMPARE(control("last-set " + dev() + " 720"), before);
        QVERIFY(control("fail " + dev() + " 700 off").startsWith("ok"));
    }

    // A Viewer may read the block but not change it: the camera refuses and
    // the page says so; the block stays as it was.
    void viewerRefused()
    {
        const int viewer = m_host->login(dev(), "v1", "view");
        QVERIFY(viewer > 0);
        m_handles.insert(Viewer, viewer);
        QVERIFY(show("io capture", Viewer));
        const QString before = block(700);
        field<QLineEdit>("preTakeTime")->setText("5");
        QCOMPARE(save(), QStringList{"Error|Configuration failed"});
        QCOMPARE(block(700), before);
    }

    // The camera reboots while the page waits for the answer: no answer in
    // time is reported, and the block holds the old or the new values whole.
    void rebootWhileSaving()
    {
        QVERIFY(show("motion capture"));
        const QString before = block(700);
        field<QLineEdit>("preTakeTime")->setText("3");
        field<QLineEdit>("totalTakeTime")->setText("33");
        QVERIFY(control("delay " + dev() + " 720 2500").startsWith("ok"));
        m_messages->messages.clear();
        m_page->findChild<QPushButton *>("save")->click();
        QVERIFY(m_page->isSaving());
        QVERIFY(control("reboot " + dev()).startsWith("ok"));
        QVERIFY(QTest::qWaitFor([&] { return !m_page->isSaving(); }, 10000));
        QCOMPARE(m_messages->messages, QStringList{"Error|The device did not answer in time."});
        QVERIFY(control("delay " + dev() + " 720 0").startsWith("ok"));
        QVERIFY(QTest::qWaitFor([&] { return control("state " + dev()).contains("online=1"); },
                                kHostWaitMs));
        const QString after = block(700);
        QVERIFY2(after == before
                         || after.contains(
                                 "<MotionDetectCapture PreTakeTime=\"3\" TotalTakeTime=\"33\""),
                 qPrintable(before + " -> " + after));
    }
};

QTEST_MAIN(tst_AlarmRecordPagesSim)
#include "tst_AlarmRecordPagesSim.moc"
