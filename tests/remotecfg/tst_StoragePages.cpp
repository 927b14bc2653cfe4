// The storage pages (storage setting, link-down capture and recording, timed
// recording) over a recording device library: the record block text of each
// page's save as a golden file (values escaped), selector index to written
// value, the link-down ranges, the span rule and its cap, the motion arming
// test on add and save, deleting after a reply replaced the list, and the
// save rules (no block read yet, refused, unanswered, not sent, accepted; one
// page's unsaved edits never sent by another page's save).
#include "RemoteCfgFixture.h"

#include "devconfig/RecordConfigText.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/ST_OffNetCapture_Widget.h"
#include "remotecfg/ST_OffNetVideo_Widget.h"
#include "remotecfg/ST_StoreSet_Widget.h"
#include "remotecfg/ST_TimeVideo_Widget.h"

#include <QComboBox>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

#include <memory>

using namespace rctest;

namespace {

constexpr int kHandle = 73;

// The camera's block: values outside the pages' vocabularies where a
// selector keeps them, markup characters in an attribute no page edits.
const char kRecord[]
        = "<RecordConfig>"
          "<Common LocalEnable=\"1\" StorageSequence=\"0\" RemoteEnable=\"0\" MountParam=\"nfs &quot;a&amp;b&lt;\" "
          "StoragePolicy=\"FIFO\" RecordFileSize=\"64\"/>"
          "<ScheduleRecord Stream=\"9\" FileFormat=\"MP4\" MediaType=\"VIDEO\" LocalStore=\"1\" RemoteStore=\"0\" "
          "JpegInterval=\"5\" FtpUpload=\"0\" EmailUpload=\"1\"><EnableTimeList>"
          "<Workday Day=\"7\"><TimeSpan StartTime=\"20:00:00\" EndTime=\"22:00:00\"/></Workday>"
          "<Workday Day=\"1\"><TimeSpan StartTime=\"08:00:00\" EndTime=\"12:00:00\"/></Workday>"
          "</EnableTimeList></ScheduleRecord>"
          "<MotionDetectRecord Stream=\"1\" FileFormat=\"AVI\" MediaType=\"VIDEO\" PreRecordTime=\"5\" "
          "RecordTime=\"30\" LocalStore=\"1\" RemoteStore=\"0\" FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "<MotionDetectCapture PreTakeTime=\"1\" TotalTakeTime=\"3\" LocalStore=\"1\" RemoteStore=\"0\" "
          "FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "<InputAlarmRecord Stream=\"1\" FileFormat=\"AVI\" MediaType=\"VIDEO\" PreRecordTime=\"5\" "
          "RecordTime=\"30\" LocalStore=\"1\" RemoteStore=\"0\" FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "<InputAlarmCapture PreTakeTime=\"1\" TotalTakeTime=\"3\" LocalStore=\"1\" RemoteStore=\"0\" "
          "FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "<LinkdownRecord Stream=\"3\" FileFormat=\"MP4\" MediaType=\"AV\" PreRecordTime=\"3\" RecordTime=\"60\" "
          "LocalStore=\"1\" RemoteStore=\"1\" FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "<LinkdownCapture PreTakeTime=\"2\" TotalTakeTime=\"10\" LocalStore=\"0\" RemoteStore=\"0\" "
          "FtpUpload=\"0\" EmailUpload=\"0\"/>"
          "</RecordConfig>";

// The page for the camera, filled from the camera's block (or not).
template<class Page> std::unique_ptr<Page> openPage(const char *record = kRecord)
{
    return openFilledPage<Page>(kHandle, CMD_RECORD_CONFIG, record);
}

void clickSave(QWidget *page)
{
    child<QPushButton>(page, "save")->click();
}

// The block the last 720 carried, read back.
RecordConfigBlock lastSentBlock()
{
    RecordConfigBlock block;
    const QByteArray text = FakeLibrary::lastSet(CMD_SET_RECORD_CONFIG);
    if (RemoteConfigData::readRecordConfig(text.constData(), block) != 0)
        qWarning("720 not readable: %s", text.constData());
    return block;
}

void selectRows(QTableView *table, const QList<int> &rows)
{
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void addSpan(ST_TimeVideo_Widget *page, int day, const char *start, const char *end)
{
    child<QComboBox>(page, "day")->setCurrentIndex(day);
    child<QTimeEdit>(page, "start")->setTime(QTime::fromString(QLatin1String(start), "HH:mm"));
    child<QTimeEdit>(page, "end")->setTime(QTime::fromString(QLatin1String(end), "HH:mm"));
    page->onAddTimeBtnClicked();
}

} // namespace

class tst_StoragePages : public PageTestBase
{
    Q_OBJECT

private slots:
    void init() { startScope(); }
    void cleanup() { endScope(); }

    // Each page asks for the record block (the timed page the alarm block
    // too) and fills its controls from the reply.
    void requestsAndRefresh()
    {
        RemoteConfigData::instance()->resetForDevice(kHandle);
        ST_TimeVideo_Widget timed(nullptr);
        timed.getRemoteConfigCmd(kHandle);
        ST_StoreSet_Widget store(nullptr);
        store.getRemoteConfigCmd(kHandle);
        QCOMPARE(FakeLibrary::sent(), QStringList({"g700", "g800", "g700"}));
        timed.onDeviceReply(kHandle, CMD_RECORD_CONFIG, kRecord);
        store.onDeviceReply(kHandle, CMD_RECORD_CONFIG, kRecord);
        QCOMPARE(child<QComboBox>(&store, "filesize")->currentText(), QString("64"));
        QCOMPARE(child<QComboBox>(&store, "policy")->currentIndex(), 1);
        QCOMPARE(child<QComboBox>(&timed, "stream")->currentText(), QString("9"));
        QCOMPARE(child<QComboBox>(&timed, "emailupload")->currentIndex(), 1);
        QVERIFY(child<QComboBox>(&timed, "stream")->isEnabled());
        QVERIFY(!child<QLineEdit>(&timed, "jpeginterval")->isEnabled()); // not pictures
        auto *model
                = qobject_cast<QStandardItemModel *>(child<QTableView>(&timed, "spans")->model());
        QCOMPARE(column(model, 1), QStringList({"Everyday", "Monday"}));
        QCOMPARE(column(model, 2), QStringList({"20:00:00", "08:00:00"}));
        QVERIFY(m_messages->messages.isEmpty());
    }

    // Each page's save: the whole block, only its element changed, every
    // other value as the camera sent it (escaped), spans grouped by day.
    void savedTextsMatchGoldenFiles_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("file");
        QTest::newRow("storage setting") << 0 << "record_720_storeset.txt";
        QTest::newRow("link-down capture") << 1 << "record_720_offnetcapture.txt";
        QTest::newRow("link-down recording") << 2 << "record_720_offnetvideo.txt";
        QTest::newRow("timed recording") << 3 << "record_720_timevideo.txt";
    }
    void savedTextsMatchGoldenFiles()
    {
        QFETCH(int, page);
        QFETCH(QString, file);
        std::unique_ptr<RecordBlockPage> p;
        if (page == 0) {
            auto s = openPage<ST_StoreSet_Widget>();
            child<QComboBox>(s.get(), "policy")->setCurrentIndex(0);
            child<QComboBox>(s.get(), "filesize")->setCurrentIndex(2);
            p = std::move(s);
        } else if (page == 1) {
            auto s = openPage<ST_OffNetCapture_Widget>();
            s->onClickedComboBoxEnable(1);
            child<QLineEdit>(s.get(), "pretake")->setText("4");
            child<QLineEdit>(s.get(), "totaltake")->setText("a\"b<c&d"); // as typed, escaped
            p = std::move(s);
        } else if (page == 2) {
            auto s = openPage<ST_OffNetVideo_Widget>();
            child<QComboBox>(s.get(), "stream")->setCurrentIndex(1);
            child<QComboBox>(s.get(), "mediatype")->setCurrentIndex(0);
            child<QLineEdit>(s.get(), "record")->setText("600");
            p = std::move(s);
        } else {
            auto s = openPage<ST_TimeVideo_Widget>();
            addSpan(s.get(), 0, "06:00", "07:30");
            addSpan(s.get(), 1, "13:00", "18:00");
            child<QComboBox>(s.get(), "stream")->setCurrentIndex(2);
            child<QLineEdit>(s.get(), "jpeginterval")->setText("10");
            p = std::move(s);
        }
        clickSave(p.get());
        QCOMPARE(FakeLibrary::sent(), QStringList({"s720"}));
        QCOMPARE(FakeLibrary::lastSet(CMD_SET_RECORD_CONFIG), golden(file.toLatin1().constData()));
    }

    // The remote storage's mount text may hold its log-in: a save says what
    // it sent without a value.
    void saveLogsNoValues()
    {
        static QStringList lines;
        lines.clear();
        const QByteArray record = QByteArray(kRecord).replace("nfs &quot;a&amp;b&lt;",
                                                              "smb://alice:S3cretPw@nas/rec");
        auto page = openPage<ST_StoreSet_Widget>(record.constData());
        child<QComboBox>(page.get(), "policy")->setCurrentIndex(0);
        QLoggingCategory::setFilterRules(QStringLiteral("korvane.*=true"));
        const QtMessageHandler previous = qInstallMessageHandler(
                [](QtMsgType, const QMessageLogContext &, const QString &text) { lines << text; });
        clickSave(page.get());
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(FakeLibrary::sent(), QStringList({"s720"}));
        QVERIFY(FakeLibrary::lastSet(CMD_SET_RECORD_CONFIG).contains("S3cretPw"));
        QVERIFY(lines.filter("MountParam").size() == 1);
        for (const QString &line : qAsConst(lines))
            QVERIFY2(!line.contains("S3cretPw") && !line.contains("alice"), qPrintable(line));
    }

    // Selector index -> written value, over the three element tables and the
    // timed page's.
    void selectorValues_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("attribute");
        QTest::addColumn<QString>("value");
        QTest::newRow("enable none") << 0 << "enable" << -1 << "LocalEnable"
                                     << "-1";
        QTest::newRow("enable 0") << 0 << "enable" << 0 << "LocalEnable"
                                  << "0";
        QTest::newRow("sequence 1") << 0 << "sequence" << 1 << "StorageSequence"
                                    << "1";
        QTest::newRow("policy STOP") << 0 << "policy" << 0 << "StoragePolicy"
                                     << "STOP";
        QTest::newRow("policy FIFO") << 0 << "policy" << 1 << "StoragePolicy"
                                     << "FIFO";
        QTest::newRow("policy none") << 0 << "policy" << -1 << "StoragePolicy"
                                     << "FIFO";
        QTest::newRow("size 10") << 0 << "filesize" << 0 << "RecordFileSize"
                                 << "10";
        QTest::newRow("size 30") << 0 << "filesize" << 2 << "RecordFileSize"
                                 << "30";
        QTest::newRow("size keeps") << 0 << "filesize" << 3 << "RecordFileSize"
                                    << "64";
        QTest::newRow("size none keeps") << 0 << "filesize" << -1 << "RecordFileSize"
                                         << "64";
        QTest::newRow("capture store 1") << 1 << "localstore" << 1 << "LocalStore_lc"
                                         << "1";
        QTest::newRow("capture store 0") << 1 << "localstore" << 0 << "LocalStore_lc"
                                         << "0";
        QTest::newRow("video stream 1") << 2 << "stream" << 0 << "Stream_lr"
                                        << "1";
        QTest::newRow("video stream 2") << 2 << "stream" << 1 << "Stream_lr"
                                        << "2";
        QTest::newRow("video stream keeps") << 2 << "stream" << 2 << "Stream_lr"
                                            << "3";
        QTest::newRow("video format AVI") << 2 << "fileformat" << 0 << "FileFormat_lr"
                                          << "AVI";
        QTest::newRow("video format keeps") << 2 << "fileformat" << 1 << "FileFormat_lr"
                                            << "MP4";
        QTest::newRow("video media VIDEO") << 2 << "mediatype" << 0 << "MediaType_lr"
                                           << "VIDEO";
        QTest::newRow("video media none") << 2 << "mediatype" << -1 << "MediaType_lr"
                                          << "AV";
        QTest::newRow("timed pictures") << 3 << "stream" << 2 << "Stream_sr"
                                        << "3";
        QTest::newRow("timed stream keeps") << 3 << "stream" << 3 << "Stream_sr"
                                            << "9";
        QTest::newRow("timed format keeps") << 3 << "fileformat" << 1 << "FileFormat_sr"
                                            << "MP4";
        QTest::newRow("timed ftp") << 3 << "ftpupload" << 1 << "FtpUpload_sr"
                                   << "1";
        QTest::newRow("timed email none") << 3 << "emailupload" << -1 << "EmailUpload_sr"
                                          << "-1";
    }
    void selectorValues()
    {
        QFETCH(int, page);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, attribute);
        QFETCH(QString, value);
        std::unique_ptr<RecordBlockPage> p;
        if (page == 0)
            p = openPage<ST_StoreSet_Widget>();
        else if (page == 1)
            p = openPage<ST_OffNetCapture_Widget>();
        else if (page == 2)
            p = openPage<ST_OffNetVideo_Widget>();
        else
            p = openPage<ST_TimeVideo_Widget>();
        child<QComboBox>(p.get(), control.toLatin1().constData())->setCurrentIndex(index);
        clickSave(p.get());
        const RecordConfigBlock b = lastSentBlock();
        const std::map<QString, std::string> fields = {{"LocalEnable", b.m_LocalEnable_rc},
                                                       {"StorageSequence", b.m_StorageSequence_rc},
                                                       {"StoragePolicy", b.m_StoragePolicy_rc},
                                                       {"RecordFileSize", b.m_RecordFileSize_rc},
                                                       {"LocalStore_lc", b.m_LocalStore_rc_lc},
                                                       {"Stream_lr", b.m_Stream_rc_lr},
                                                       {"FileFormat_lr", b.m_FileFormat_rc_lr},
                                                       {"MediaType_lr", b.m_MediaType_rc_lr},
                                                       {"Stream_sr", b.m_Stream_rc_sr},
                                                       {"FileFormat_sr", b.m_FileFormat_rc_sr},
                                                       {"FtpUpload_sr", b.m_FtpUpload_rc_sr},
                                                       {"EmailUpload_sr", b.m_EmailUpload_rc_sr}};
        QCOMPARE(QString::fromStdString(fields.at(attribute)), value);
    }

    // With local storage on, the link-down recording ranges are checked: out
    // of range is refused with its message, never corrected. Off, the times
    // are disabled: whatever they hold, the camera's own go back unchecked.
    void linkDownRanges_data()
    {
        QTest::addColumn<int>("localStore");
        QTest::addColumn<QString>("preRecord");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("message"); // empty: sent as typed
        const QString pre = QString::fromUtf8("|添加失败,原因预录时长的值必须1-5!");
        const QString rec = QString::fromUtf8("|添加失败,原因录像时长的值必须10-600!");
        for (int store : {1, 0}) {
            const QByteArray s = store ? "on " : "off ";
            QTest::newRow(s + "pre 0") << store << "0"
                                       << "30" << pre;
            QTest::newRow(s + "pre 6") << store << "6"
                                       << "30" << pre;
            QTest::newRow(s + "pre letters") << store << "x"
                                             << "30" << pre;
            QTest::newRow(s + "pre 9, record 900") << store << "9"
                                                   << "900" << pre;
            QTest::newRow(s + "record 601") << store << "3"
                                            << "601" << rec;
            QTest::newRow(s + "record 9") << store << "3"
                                          << "9" << rec;
            QTest::newRow(s + "bounds") << store << "5"
                                        << "10"
                                        << "";
            QTest::newRow(s + "3 and 600") << store << "3"
                                           << "600"
                                           << "";
        }
    }
    void linkDownRanges()
    {
        QFETCH(int, localStore);
        QFETCH(QString, preRecord);
        QFETCH(QString, record);
        QFETCH(QString, message);
        auto page = openPage<ST_OffNetVideo_Widget>();
        const std::string before = RemoteConfigData::instance()->record.m_RecordTime_rc_lr;
        const std::string beforePre = RemoteConfigData::instance()->record.m_PreRecordTime_rc_lr;
        page->onClickedComboBoxEnable(localStore);
        child<QLineEdit>(page.get(), "prerecord")->setText(preRecord);
        child<QLineEdit>(page.get(), "record")->setText(record);
        clickSave(page.get());
        if (localStore == 0) {
            QCOMPARE(m_messages->messages, QStringList());
            QCOMPARE(FakeLibrary::sent(), QStringList({"s720"}));
            const RecordConfigBlock b = lastSentBlock();
            QCOMPARE(b.m_PreRecordTime_rc_lr, beforePre);
            QCOMPARE(b.m_RecordTime_rc_lr, before);
            QCOMPARE(b.m_LocalStore_rc_lr, std::string("0"));
        } else if (message.isEmpty()) {
            QCOMPARE(FakeLibrary::sent(), QStringList({"s720"}));
            const RecordConfigBlock b = lastSentBlock();
            QCOMPARE(QString::fromStdString(b.m_PreRecordTime_rc_lr), preRecord);
            QCOMPARE(QString::fromStdString(b.m_RecordTime_rc_lr), record);
        } else {
            QCOMPARE(m_messages->messages, QStringList({message}));
            QVERIFY(FakeLibrary::sent().isEmpty());
            QCOMPARE(child<QLineEdit>(page.get(), "record")->text(), record); // not rewritten
            QCOMPARE(RemoteConfigData::instance()->record.m_RecordTime_rc_lr, before);
        }
    }

    // The span rule every schedule shares: bounds touching and enclosing
    // count as overlap, every day against each day, seconds ignored.
    void spanRule_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("free");
        QTest::newRow("ends touch") << "1"
                                    << "12:00"
                                    << "13:00" << false;
        QTest::newRow("after the end") << "1"
                                       << "12:01"
                                       << "13:00" << true;
        QTest::newRow("encloses") << "1"
                                  << "07:00"
                                  << "13:00" << false;
        QTest::newRow("inside") << "1"
                                << "09:00"
                                << "10:00" << false;
        QTest::newRow("another weekday") << "2"
                                         << "09:00"
                                         << "10:00" << true;
        QTest::newRow("every day over Monday") << "7"
                                               << "09:00"
                                               << "10:00" << false;
        QTest::newRow("weekday over every day") << "4"
                                                << "21:00"
                                                << "23:00" << false;
        QTest::newRow("every day clear") << "7"
                                         << "13:00"
                                         << "19:00" << true;
        QTest::newRow("start equals end") << "5"
                                          << "08:00"
                                          << "08:00" << false;
        QTest::newRow("start after end") << "5"
                                         << "09:00"
                                         << "08:00" << false;
        QTest::newRow("seconds ignored") << "1"
                                         << "12:00:59"
                                         << "13:00:00" << false;
        QTest::newRow("seconds ignored, clear") << "1"
                                                << "06:00:00"
                                                << "07:59:59" << true;
    }
    void spanRule()
    {
        QFETCH(QString, day);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(bool, free);
        const QStringList list = {"1;08:00:00;12:00:00", "7;20:00:00;22:00:00", "1;08:00", "3;x"};
        QCOMPARE(ST_TimeVideo_Widget::checkTimeSpan(day, start, end, list), free);
        QCOMPARE(isTimeSpanFree(day, start, end, list), free); // one rule
    }

    // At most 24 spans; a refusal leaves list and table as they were; a
    // delete makes room again.
    void spanCap()
    {
        auto page = openPage<ST_TimeVideo_Widget>(
                "<RecordConfig><ScheduleRecord FileFormat=\"AVI\" MediaType=\"AV\" LocalStore=\"0\">"
                "<EnableTimeList/></ScheduleRecord></RecordConfig>");
        for (int i = 0; i < 24; ++i)
            addSpan(page.get(),
                    i % 7,
                    qPrintable(QString("%1:00").arg(i / 7 * 2, 2, 10, QChar('0'))),
                    qPrintable(QString("%1:30").arg(i / 7 * 2, 2, 10, QChar('0'))));
        QCOMPARE(page->timeList().size(), 24);
        QVERIFY(m_messages->messages.isEmpty());
        addSpan(page.get(), 6, "23:00", "23:30");
        QCOMPARE(m_messages->messages, QStringList({QString::fromUtf8("|时段条目不能超过24个")}));
        QCOMPARE(page->timeList().size(), 24);
        selectRows(child<QTableView>(page.get(), "spans"), {0});
        page->onDeleteTimeBtnClicked();
        addSpan(page.get(), 6, "23:00", "23:30");
        QCOMPARE(page->timeList().size(), 24);
        QCOMPARE(page->timeList().last(), QString("6;23:00:00;23:30:00"));
        QCOMPARE(m_messages->messages.size(), 1);
    }

    // Deleting: the rows selected go, the table is rebuilt (row i shows
    // entry i), also after a reply replaced the list; no selection: message.
    void deleteRows()
    {
        auto page = openPage<ST_TimeVideo_Widget>();
        auto *table = child<QTableView>(page.get(), "spans");
        auto *model = qobject_cast<QStandardItemModel *>(table->model());
        page->onDeleteTimeBtnClicked();
        QCOMPARE(m_messages->last(), QString::fromUtf8("|请选中一个设备"));
        for (int d : {2, 3, 4})
            addSpan(page.get(), d, "01:00", "02:00");
        QCOMPARE(page->timeList().size(), 5);
        selectRows(table, {1, 3});
        page->onDeleteTimeBtnClicked();
        QCOMPARE(
                page->timeList(),
                QStringList({"7;20:00:00;22:00:00", "2;01:00:00;02:00:00", "4;01:00:00;02:00:00"}));
        QCOMPARE(column(model, 0), QStringList({"0", "1", "2"}));
        QCOMPARE(column(model, 1), QStringList({"Everyday", "Tuesday", "Thursday"}));

        // The camera's block arrives again (another list); row 1 is its entry 1.
        page->onDeviceReply(
                kHandle,
                CMD_RECORD_CONFIG,
                "<RecordConfig><ScheduleRecord FileFormat=\"AVI\" MediaType=\"AV\" LocalStore=\"1\"><EnableTimeList>"
                "<Workday Day=\"0\"><TimeSpan StartTime=\"01:00:00\" EndTime=\"02:00:00\"/></Workday>"
                "<Workday Day=\"5\"><TimeSpan StartTime=\"03:00:00\" EndTime=\"04:00:00\"/>"
                "<TimeSpan StartTime=\"05:00:00\" EndTime=\"06:00:00\"/></Workday>"
                "</EnableTimeList></ScheduleRecord></RecordConfig>");
        QCOMPARE(column(model, 2), QStringList({"01:00:00", "03:00:00", "05:00:00"}));
        selectRows(table, {1});
        page->onDeleteTimeBtnClicked();
        QCOMPARE(page->timeList(), QStringList({"0;01:00:00;02:00:00", "5;05:00:00;06:00:00"}));
        QCOMPARE(column(model, 2), QStringList({"01:00:00", "05:00:00"}));
    }

    // The motion alarm's arming spans count only with local storage on and
    // the alarm armed ("1"); on add and again on save.
    void motionArming_data()
    {
        QTest::addColumn<int>("localStore");
        QTest::addColumn<QString>("enable");
        QTest::addColumn<bool>("refused");
        QTest::newRow("on, armed") << 1 << "1" << true;
        QTest::newRow("off, armed") << 0 << "1" << false;
        QTest::newRow("on, not armed") << 1 << "0" << false;
        QTest::newRow("on, armed \" 1\"") << 1 << " 1" << false;
    }
    void motionArming()
    {
        QFETCH(int, localStore);
        QFETCH(QString, enable);
        QFETCH(bool, refused);
        const QString conflict = QString::fromUtf8(
                "|添加失败,原因:<font color=\"red\">告警设置->移动侦测告警设置->移动侦测设防时间</font> 与 "
                "<font color=\"red\">存储设置->定时录像</font> 的时间有冲突!");
        auto page = openPage<ST_TimeVideo_Widget>();
        RemoteConfigData *cache = RemoteConfigData::instance();
        cache->alarm.m_Enable_ac_mda = enable.toStdString();
        cache->alarm.m_EnableTimeList_ac_mda = {"2;09:00:00;10:00:00"};
        page->onClickedComboBoxEnable(localStore);
        addSpan(page.get(), 2, "09:30", "11:00"); // inside an arming span
        QCOMPARE(page->timeList().size(), refused ? 2 : 3);
        QCOMPARE(m_messages->messages, refused ? QStringList({conflict}) : QStringList());
        // On save the listed spans are checked: Monday 08:00-12:00 against
        // arming on every day.
        m_messages->messages.clear();
        cache->alarm.m_EnableTimeList_ac_mda = {"7;11:00:00;11:30:00"};
        clickSave(page.get());
        QCOMPARE(m_messages->messages, refused ? QStringList({conflict}) : QStringList());
        QCOMPARE(FakeLibrary::sent(), refused ? QStringList() : QStringList({"s720"}));
    }

    // The motion alarm comes with 800; a refused or cut 800 says so and
    // leaves the stored arming as it was.
    void alarmReply()
    {
        auto page = openPage<ST_TimeVideo_Widget>();
        const RemoteConfigData *cache = RemoteConfigData::instance();
        page->onDeviceReply(
                kHandle,
                CMD_ALARM_CONFIG,
                "<AlarmConfig><MotionDetectAlarm Enable=\"1\" BlockCount=\"262148\"><EnableTimeList>"
                "<Workday Day=\"3\"><TimeSpan StartTime=\"01:00:00\" EndTime=\"02:00:00\"/></Workday>"
                "</EnableTimeList></MotionDetectAlarm></AlarmConfig>");
        QCOMPARE(cache->alarm.m_Enable_ac_mda, std::string("1"));
        QVERIFY(m_messages->messages.isEmpty());
        const AlarmTimeList arming = cache->alarm.m_EnableTimeList_ac_mda;
        QCOMPARE(arming.size(), size_t(1));
        page->onDeviceReply(
                kHandle, CMD_ALARM_CONFIG, "<AlarmConfig><MotionDetectAlarm Enable=\"0\" Bl");
        page->onDeviceReply(kHandle, failure(CMD_ALARM_CONFIG), "");
        QCOMPARE(m_messages->messages.size(), 2);
        QCOMPARE(m_messages->last(),
                 QString("Error|Failed to get the configuration from the device."));
        QCOMPARE(cache->alarm.m_Enable_ac_mda, std::string("1"));
        QCOMPARE(cache->alarm.m_EnableTimeList_ac_mda, arming);
        addSpan(page.get(), 3, "01:30", "03:00"); // still checked against it
        QCOMPARE(page->timeList().size(), 2);
    }

    // The save rules: no block read yet or a damaged reply, refused, not
    // answered in time, not sent, accepted.
    void saveResults()
    {
        RemoteConfigData *cache = RemoteConfigData::instance();
        // Nothing read (also after a refused or cut 700): refused, nothing sent.
        for (int type : {0, failure(CMD_RECORD_CONFIG), int(CMD_RECORD_CONFIG)}) {
            auto page = openPage<ST_StoreSet_Widget>(nullptr);
            if (type != 0)
                page->onDeviceReply(kHandle, type, "<RecordConfig><Common LocalEnable=\"0\" Stor");
            m_messages->messages.clear();
            clickSave(page.get());
            QVERIFY(FakeLibrary::sent().isEmpty());
            QCOMPARE(m_messages->messages.size(), 1);
            QVERIFY(m_messages->last().startsWith(
                    "Error|The recording configuration has not been read"));
            QVERIFY(cache->record.m_LocalEnable_rc.empty());
        }

        auto page = openPage<ST_StoreSet_Widget>();
        m_messages->messages.clear();
        auto *policy = child<QComboBox>(page.get(), "policy");
        policy->setCurrentIndex(0);
        // Refused: failure, the cache keeps the camera's value.
        clickSave(page.get());
        QVERIFY(page->saveWaiting());
        page->onDeviceReply(kHandle, failure(CMD_SET_RECORD_CONFIG), "");
        QCOMPARE(m_messages->messages, QStringList({"Error|Configuration failed"}));
        QCOMPARE(cache->record.m_StoragePolicy_rc, std::string("FIFO"));
        // Not answered in time: failure once the time-out has passed.
        m_messages->messages.clear();
        clickSave(page.get());
        clickSave(page.get()); // ignored while the first waits
        QCOMPARE(FakeLibrary::sent().count("s720"), 2);
        QTRY_COMPARE_WITH_TIMEOUT(m_messages->messages,
                                  QStringList({"Error|The device did not answer in time."}),
                                  2000);
        QVERIFY(!page->saveWaiting());
        // Not sent: failure at once.
        m_messages->messages.clear();
        FakeLibrary::result() = -1;
        clickSave(page.get());
        QCOMPARE(m_messages->messages, QStringList({"Error|Configuration failed"}));
        FakeLibrary::result() = 0;
        // Accepted: success, and the cache holds what the camera took.
        m_messages->messages.clear();
        clickSave(page.get());
        page->onDeviceReply(kHandle + 1, CMD_SET_RECORD_CONFIG, ""); // another camera's answer
        QVERIFY(page->saveWaiting());
        page->onDeviceReply(kHandle, CMD_SET_RECORD_CONFIG, "");
        QCOMPARE(m_messages->messages, QStringList({"|Configuration successful"}));
        QCOMPARE(cache->record.m_StoragePolicy_rc, std::string("STOP"));
    }

    // Another page's save sends the camera's values of every other element:
    // neither unsaved edits nor a failed save's values of this page.
    void editsStayOnTheirPage()
    {
        auto timed = openPage<ST_TimeVideo_Widget>();
        auto *store = new ST_StoreSet_Widget(nullptr);
        std::unique_ptr<ST_StoreSet_Widget> storePage(store);
        store->getRemoteConfigCmd(kHandle);
        store->onDeviceReply(kHandle, CMD_RECORD_CONFIG, kRecord);
        FakeLibrary::clear();

        addSpan(timed.get(), 2, "01:00", "02:00"); // unsaved
        child<QLineEdit>(timed.get(), "jpeginterval")->setText("99");
        clickSave(timed.get());
        timed->onDeviceReply(kHandle, failure(CMD_SET_RECORD_CONFIG), ""); // refused
        QCOMPARE(lastSentBlock().m_EnableTimeList_rc_sr.size(), 3);

        child<QComboBox>(store, "sequence")->setCurrentIndex(1);
        clickSave(store);
        const RecordConfigBlock sent = lastSentBlock();
        QCOMPARE(sent.m_StorageSequence_rc, std::string("1"));
        QCOMPARE(sent.m_JpegInterval_rc_sr, std::string("5"));
        QCOMPARE(sent.m_EnableTimeList_rc_sr,
                 QStringList({"1;08:00:00;12:00:00", "7;20:00:00;22:00:00"}));
        QCOMPARE(sent.m_MountParam_rc, std::string("nfs \"a&b<"));
        // The timed page keeps its edits for its next save.
        QCOMPARE(timed->timeList().size(), 3);
    }
};

QTEST_MAIN(tst_StoragePages)
#include "tst_StoragePages.moc"
