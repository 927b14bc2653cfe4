// The record strategy page over a real engine (fake streams and writers) and
// the local store: showing and saving weeks, adding and deleting strategies
// and devices, the group record, the on/off button, start and stop of all,
// the engine's give-up, start-up and refused stores. Boxes and dialogs are
// answered by ModalAnswers.
#include "ModalAnswers.h"
#include "RecordFixtures.h"
#include "tests/support/QuestionAnswers.h"

#include "common/AppSettings.h"
#include "device/LoginScope.h"
#include "platform/PlatformFakes.h"
#include "recording/AddstrategyDlg.h"
#include "recording/RecordNotice.h"
#include "recording/RecordSchedule.h"
#include "recording/TimeRangeCtrl.h"
#include "recording/recordAdvanceConfigDlg.h"
#include "store/CmsDb.h"
#include "store/SQLiteDatabase.h"
#include "store/SQLiteWait.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <thread>

using namespace recordtest;

namespace {

constexpr int kWaitMs = 10000;
using Week = std::vector<std::vector<int>>;

// The user's stored row of a strategy, read from the store.
std::unique_ptr<RecordScheduleInfo> stored(const QString &name)
{
    auto rows = std::make_unique<RecordScheduleInfo[]>(64);
    int count = 64;
    if (cms_db_getRecordSchedules(g_loginUser, rows.get(), &count) != 0)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (QString::fromUtf8(rows[i].name) == name)
            return std::make_unique<RecordScheduleInfo>(rows[i]);
    }
    return nullptr;
}

Week weekOf(const RecordScheduleInfo &rec)
{
    Week week;
    for (const RecordScheduleDay &day : rec.schedule_time) {
        std::vector<int> pairs;
        for (int i = 0; i < day.range_count; ++i) {
            pairs.push_back(day.ranges[i].start);
            pairs.push_back(day.ranges[i].end);
        }
        week.push_back(pairs);
    }
    return week;
}

QString weekText(const Week &week)
{
    QStringList days;
    for (const auto &pairs : week) {
        QStringList p;
        for (int v : pairs)
            p << QString::number(v);
        days << p.join(',');
    }
    return days.join(" | ");
}

QStringList devicesOf(const RecordScheduleInfo &rec)
{
    QStringList out;
    for (int i = 0; i < rec.iDevCount; ++i)
        out << QStringLiteral("%1/%2")
                        .arg(QString::fromUtf8(rec.dev_info[i].devId))
                        .arg(rec.dev_info[i].channel);
    return out;
}

// The notice's entries without their time stamps ("yyyy-MM-dd hh:mm:ss  ").
QStringList toldTexts(const RecordSchedule &p)
{
    QStringList out;
    for (const QString &entry : p.notice()->entries())
        out << entry.mid(21);
    return out;
}

// Puts the notice away with its one button, as the operator does.
void putAway(const RecordSchedule &p)
{
    auto *buttons = p.notice()->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QCOMPARE(buttons->buttons().size(), 1);
    buttons->buttons().value(0)->click();
}

// Waits for the engine's stream of the device, sends the header and key
// frames until the writer took some.
bool recording(Engine &e, LiveDevice *device)
{
    if (!QTest::qWaitFor([&] { return FakeStreams::handleOf(device, 0) > 0; }, kWaitMs))
        return false;
    FakeStreams::sendHeader(device, 0, FakeStreams::header());
    const int before = e.writers.frames();
    return QTest::qWaitFor(
            [&] {
                FakeStreams::sendFrame(device, 0, true, true, QDateTime::currentMSecsSinceEpoch());
                return e.writers.frames() > before;
            },
            kWaitMs);
}

} // namespace

Q_DECLARE_METATYPE(Week)

class tst_RecordSchedule : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    FakeDiskSpace m_disk;
    int m_user = 0;

    QString disk() const { return m_dir.path() + "/disk"; }
    // A page over the engine, laid out at the form's size.
    std::unique_ptr<RecordSchedule> page(Engine &e)
    {
        auto p = std::make_unique<RecordSchedule>(nullptr, &e.manager, &e.registry);
        p->resize(1036, 730);
        p->layoutWidgets();
        return p;
    }
    QStandardItem *treeItem(RecordSchedule &p, const QString &name)
    {
        auto *model = static_cast<QStandardItemModel *>(p.scheduleTree()->model());
        QStandardItem *root = model->item(0);
        for (int i = 0; i < root->rowCount(); ++i) {
            if (root->child(i)->text() == name)
                return root->child(i);
        }
        return nullptr;
    }
    void choose(RecordSchedule &p, const QString &name)
    {
        QStandardItem *item = treeItem(p, name);
        QVERIFY(item);
        p.scheduleTree()->setCurrentIndex(item->index());
        p.on_m_treeRecordSchedule_clicked(item->index());
        QCOMPARE(p.currentScheduleName(), name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        AppSettings::setFilePath(m_dir.filePath("korvane.ini"));
        QDir().mkpath(disk());
        AppSettings::setValue("Record/StorageRoots", disk());
        QCOMPARE(cms_db_open(m_dir.filePath("Korvane.db").toUtf8().constData(), 1), 0);
        setDiskSpaceProvider(&m_disk);
    }
    void init() { setLoginUser(QByteArray("page") + QByteArray::number(++m_user)); }
    void cleanupTestCase() { setDiskSpaceProvider(nullptr); }

    void showsDevicesAndPattern_data();
    void showsDevicesAndPattern();
    void savedWeek_data();
    void savedWeek();
    void addAndDeleteStrategies();
    void defaultStrategyShownInTheLanguage();
    void deletesExactlyTheSelectedEntries();
    void deviceLeavingTheClient();
    void groupRecordSwitchesOnAndOff();
    void onOffButton();
    void startAllAndStopAll();
    void giveUp_data();
    void giveUp();
    void writeFailuresAreToldEachOnce();
    void noticeKeepsTheLatest();
    void eventsAreToldOnceWhateverWasOpen();
    void startUpNeedsRoom_data();
    void startUpNeedsRoom();
    void refusedStoreIsShown_data();
    void refusedStoreIsShown();
    void contextMenuOnTheFirstRowOnly();
    void changedSettingsRestartARunningStrategy();
};

void tst_RecordSchedule::showsDevicesAndPattern_data()
{
    QTest::addColumn<int>("devices");
    QTest::addColumn<Week>("week");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("rangesOnMonday");
    QTest::newRow("7 devices, all day") << 7 << Week{{0, 1440}} << "btn_every_day" << 1;
    QTest::newRow("no device, workday")
            << 0 << Week{{540, 1020}, {540, 1020}, {540, 1020}, {540, 1020}, {540, 1020}, {}, {}}
            << "btn_work_day" << 1;
    QTest::newRow("workday and a Saturday range")
            << 5
            << Week{{480, 1080}, {480, 1080}, {480, 1080}, {480, 1080}, {480, 1080}, {60, 120}, {}}
            << "btn_custom" << 1;
    QTest::newRow("two pairs a day") << 1 << Week{{0, 720, 720, 1440}} << "btn_custom" << 2;
}

void tst_RecordSchedule::showsDevicesAndPattern()
{
    QFETCH(int, devices);
    QFETCH(Week, week);
    QFETCH(QString, pattern);
    QFETCH(int, rangesOnMonday);
    Engine e;
    std::vector<Entry> entries;
    for (int i = 0; i < devices; ++i) {
        const std::string serial = "SN" + std::to_string(i);
        e.add(("127.0.1." + std::to_string(i + 1)).c_str(), serial.c_str());
        entries.push_back({serial});
    }
    QVERIFY(storeStrategy(&e.manager, "Default Strategy", {disk()}, entries, week));
    auto p = page(e);
    QTableWidget *table = p->deviceTable();
    QCOMPARE(table->rowCount(), (devices + 4) / 5);
    for (int k = 0; k < devices; ++k) {
        QTableWidgetItem *item = table->item(k / 5, k % 5);
        QVERIFY(item);
        QCOMPARE(item->data(Qt::UserRole).toInt(), k);
        QCOMPARE(item->text(), QString("127.0.1.%1").arg(k + 1));
    }
    QVERIFY(p->patternButton(pattern)->isChecked());
    QCOMPARE(p->dayStrip(0)->isEnabled(), pattern == "btn_custom");
    QCOMPARE(p->dayStrip(0)->ranges().size(), rangesOnMonday);
    if (rangesOnMonday == 2) {
        TimeRangeCtrl *monday = p->dayStrip(0);
        QCOMPARE(monday->ranges()[0]->end - monday->dayStartSecs(), qint64(12 * 3600 - 1));
        QCOMPARE(monday->ranges()[1]->start - monday->dayStartSecs(), qint64(12 * 3600));
    }
    QCOMPARE(p->onOffButton()->text(), QString("Start"));
}

void tst_RecordSchedule::savedWeek_data()
{
    QTest::addColumn<Week>("shown");
    QTest::addColumn<QString>("action"); // a pattern button, or "ranges" to draw Monday's ranges
    QTest::addColumn<QList<qint64>>("ranges"); // seconds of the day, start and end pairs
    QTest::addColumn<Week>("saved");
    QTest::newRow("Workday")
            << Week{{0, 1440}} << "workday" << QList<qint64>{}
            << Week{{480, 1080}, {480, 1080}, {480, 1080}, {480, 1080}, {480, 1080}, {}, {}};
    QTest::newRow("All day") << Week{{600, 700}} << "allday" << QList<qint64>{}
                             << Week(7, {0, 1440});
    QTest::newRow("shown then saved: the same pairs") << Week{{0, 720, 720, 1440},
                                                              {0, 1440},
                                                              {},
                                                              {60, 1440},
                                                              {480, 1080},
                                                              {0, 4},
                                                              {1436, 1440}}
                                                      << "none" << QList<qint64>{}
                                                      << Week{{0, 720, 720, 1440},
                                                              {0, 1440},
                                                              {},
                                                              {60, 1440},
                                                              {480, 1080},
                                                              {0, 4},
                                                              {1436, 1440}};
    QTest::newRow("10:00:00 to 10:30:00") << Week{{}} << "ranges" << QList<qint64>{36000, 37800}
                                          << Week{{600, 631}, {}, {}, {}, {}, {}, {}};
    QTest::newRow("10:00:00 to 10:29:59") << Week{{}} << "ranges" << QList<qint64>{36000, 37799}
                                          << Week{{600, 630}, {}, {}, {}, {}, {}, {}};
    QTest::newRow("Custom brings the stored week back")
            << Week{{100, 200}} << "custom" << QList<qint64>{} << Week(7, {100, 200});
}

void tst_RecordSchedule::savedWeek()
{
    QFETCH(Week, shown);
    QFETCH(QString, action);
    QFETCH(QList<qint64>, ranges);
    QFETCH(Week, saved);
    Engine e;
    QVERIFY(storeStrategy(&e.manager, "Default Strategy", {disk()}, {}, shown));
    auto p = page(e);
    if (action == "workday")
        p->onBtnWorkDayClicked(true);
    else if (action == "allday")
        p->onBtnEveryDayClicked(true);
    else if (action == "custom") {
        p->onBtnEveryDayClicked(true);
        p->onBtnCustomClicked(true);
        QVERIFY(p->patternButton("btn_custom")->isChecked());
    }
    TimeRangeCtrl *monday = p->dayStrip(0);
    for (int i = 0; i + 1 < ranges.size(); i += 2) {
        auto r = std::make_shared<_TimeRangeRecord>();
        r->start = monday->dayStartSecs() + ranges[i];
        r->end = monday->dayStartSecs() + ranges[i + 1];
        monday->addRange(r);
    }
    QTest::mouseClick(p->timeSaveButton(), Qt::LeftButton);
    auto row = stored("Default Strategy");
    QVERIFY(row);
    QCOMPARE(weekText(weekOf(*row)), weekText(saved));
    // The engine has the same, and showing it again keeps it.
    auto listed = std::make_unique<RecordScheduleInfo>();
    e.manager.getSchedule("Default Strategy", listed.get());
    QCOMPARE(weekText(weekOf(*listed)), weekText(saved));
    QCOMPARE(weekText(weekOf(p->currentSchedule())), weekText(saved));
}

void tst_RecordSchedule::addAndDeleteStrategies()
{
    Engine e;
    auto p = page(e);
    ModalAnswers answers;
    QString typed = "  Night  ";
    answers.onDialog = [&typed](QDialog *dialog) {
        auto *add = qobject_cast<AddstrategyDlg *>(dialog);
        QVERIFY(add);
        QTest::keyClicks(add->nameEdit(), typed);
        QTest::keyClick(add->nameEdit(), Qt::Key_Return);
    };
    p->on_m_btnAddSchedule_clicked();
    QVERIFY(e.manager.hasSchedule("Night"));
    QVERIFY(stored("Night"));
    QVERIFY(treeItem(*p, "Night"));
    QCOMPARE(p->currentScheduleName(), QString("Night"));
    QVERIFY(p->patternButton("btn_every_day")->isChecked());
    // The same name again: nothing; an empty one: nothing.
    typed = "Night";
    p->on_m_btnAddSchedule_clicked();
    typed = "   ";
    p->on_m_btnAddSchedule_clicked();
    auto *model = static_cast<QStandardItemModel *>(p->scheduleTree()->model());
    QCOMPARE(model->item(0)->rowCount(), 2);
    QVERIFY(answers.texts.isEmpty());

    // "Default Strategy" cannot be deleted; another one after a question.
    choose(*p, "Default Strategy");
    p->on_m_btnDelSchedule_clicked();
    QVERIFY(e.manager.hasSchedule("Default Strategy"));
    QVERIFY(answers.texts.isEmpty());
    choose(*p, "Night");
    answers.setAnswer(QMessageBox::Cancel);
    p->on_m_btnDelSchedule_clicked();
    QVERIFY(e.manager.hasSchedule("Night"));
    QCOMPARE(answers.texts, QStringList{"Are you sure you want to delete this strategy?"});
    answers.setAnswer(QMessageBox::Ok);
    p->on_m_btnDelSchedule_clicked();
    QVERIFY(!e.manager.hasSchedule("Night"));
    QVERIFY(!stored("Night"));
    QVERIFY(!treeItem(*p, "Night"));
}

// The strategy every user has shows in the operator's language, and is still
// found, kept from deletion and stored under its own name.
void tst_RecordSchedule::defaultStrategyShownInTheLanguage()
{
    class ChineseWords : public QTranslator
    {
    public:
        bool isEmpty() const override { return false; }
        QString translate(const char *context, const char *source, const char *, int) const override
        {
            return QByteArray(context) == "StrategyName" && QByteArray(source) == "Default Strategy"
                           ? QString::fromUtf8("默认策略")
                           : QString();
        }
    } words;
    QCoreApplication::installTranslator(&words);
    const auto removeWords = qScopeGuard([&] { QCoreApplication::removeTranslator(&words); });
    Engine e;
    QCOMPARE(e.manager.addSchedule("Night"), 0);
    auto p = page(e);
    ModalAnswers answers;
    QVERIFY(!treeItem(*p, "Default Strategy"));
    choose(*p, "Night");
    QStandardItem *shown = treeItem(*p, QString::fromUtf8("默认策略"));
    QVERIFY(shown);
    p->scheduleTree()->setCurrentIndex(shown->index());
    p->on_m_treeRecordSchedule_clicked(shown->index());
    QCOMPARE(p->currentScheduleName(), QString("Default Strategy"));
    p->on_m_btnDelSchedule_clicked();
    QVERIFY(e.manager.hasSchedule("Default Strategy"));
    QVERIFY(answers.texts.isEmpty());
    p->onBtnSaveTimeClicked(false);
    QVERIFY(stored("Default Strategy"));
    QVERIFY(!stored(QString::fromUtf8("默认策略")));

    // A new strategy of the name the default is shown under: nothing is
    // added, as for any name already there.
    answers.onDialog = [](QDialog *dialog) {
        auto *add = qobject_cast<AddstrategyDlg *>(dialog);
        QVERIFY(add);
        add->nameEdit()->setText(QString::fromUtf8("默认策略"));
        QTest::keyClick(add->nameEdit(), Qt::Key_Return);
    };
    p->on_m_btnAddSchedule_clicked();
    QVERIFY(!e.manager.hasSchedule(QString::fromUtf8("默认策略")));
    QVERIFY(!stored(QString::fromUtf8("默认策略")));
    QCOMPARE(static_cast<QStandardItemModel *>(p->scheduleTree()->model())->item(0)->rowCount(), 2);
}

void tst_RecordSchedule::deletesExactlyTheSelectedEntries()
{
    Engine e;
    e.add("127.0.1.1", "CAM-A");
    e.add("127.0.1.2", "CAM-B");
    e.addRecorder("127.0.1.3", "NVR", 2);
    QVERIFY(storeStrategy(&e.manager,
                          "Default Strategy",
                          {disk()},
                          {{"CAM-A"}, {"CAM-B"}, {"NVR", 1, 1}, {"NVR", 1, 2}},
                          Week{{0, 1440}}));
    auto p = page(e);
    ModalAnswers answers;
    QuestionAnswers questions(false);
    // Nothing selected: the box, nothing changes.
    p->on_m_btnDelDevices_clicked();
    QCOMPARE(answers.texts, QStringList{"Please select the device you want to delete!"});
    QVERIFY(questions.questions.isEmpty());
    // The first camera's cell and an empty cell: asked first; No keeps it.
    QTableWidget *table = p->deviceTable();
    table->setRangeSelected(QTableWidgetSelectionRange(0, 0, 0, 0), true);
    table->setRangeSelected(QTableWidgetSelectionRange(0, 4, 0, 4), true);
    p->on_m_btnDelDevices_clicked();
    QCOMPARE(questions.questions,
             QStringList{"Remove 127.0.1.1 from the strategy Default Strategy? Their recording "
                         "by this strategy stops."});
    QCOMPARE(devicesOf(*stored("Default Strategy")),
             (QStringList{"CAM-A/0", "CAM-B/0", "NVR/1", "NVR/2"}));
    QCOMPARE(devicesOf(p->currentSchedule()),
             (QStringList{"CAM-A/0", "CAM-B/0", "NVR/1", "NVR/2"}));
    questions.answer = true;
    p->on_m_btnDelDevices_clicked();
    QCOMPARE(questions.questions.size(), 2);
    QCOMPARE(answers.texts.size(), 1);
    QCOMPARE(devicesOf(*stored("Default Strategy")), (QStringList{"CAM-B/0", "NVR/1", "NVR/2"}));
    QCOMPARE(devicesOf(p->currentSchedule()), (QStringList{"CAM-B/0", "NVR/1", "NVR/2"}));
    QCOMPARE(table->item(0, 0)->text(), QString("127.0.1.2"));
    // One channel of the recorder.
    table->clearSelection();
    table->setRangeSelected(QTableWidgetSelectionRange(0, 2, 0, 2), true);
    p->on_m_btnDelDevices_clicked();
    QCOMPARE(devicesOf(*stored("Default Strategy")), (QStringList{"CAM-B/0", "NVR/1"}));
}

void tst_RecordSchedule::deviceLeavingTheClient()
{
    Engine e;
    e.add("127.0.1.1", "CAM-A");
    LiveDevice *recorder = e.addRecorder("127.0.1.3", "NVR", 2);
    QVERIFY(storeStrategy(
            &e.manager,
            "Default Strategy",
            {disk()},
            {{"CAM-A"}, {"NVR", 1, 1}, {"NVR", kindCode(DeviceKind::RecorderById), 1}},
            Week{{0, 1440}}));
    QVERIFY(storeStrategy(&e.manager, "Other", {disk()}, {{"NVR", 1, 2}}, Week{{0, 1440}}));
    auto p = page(e);
    choose(*p, "Other");
    p->on_m_btnOn_clicked();
    QVERIFY(p->isRunningFlagSet("Other"));
    QVERIFY(QTest::qWaitFor([&] { return e.manager.isDeviceRecording(e.channel(recorder, 2)); },
                            kWaitMs));

    // The main window's order: each channel, then the recorder itself.
    emit p->delDevice(e.channel(recorder, 1));
    emit p->delDevice(e.channel(recorder, 2));
    emit p->delDevice(recorder);
    // The same serial number of another kind (by cloud id) is another device.
    QCOMPARE(devicesOf(*stored("Default Strategy")), (QStringList{"CAM-A/0", "NVR/1"}));
    QCOMPARE(stored("Default Strategy")->dev_info[1].type, kindCode(DeviceKind::RecorderById));
    QCOMPARE(devicesOf(*stored("Other")), QStringList{});
    // "Other" has nothing left: stopped, its channel no longer recorded.
    QVERIFY(!p->isRunningFlagSet("Other"));
    QVERIFY(!e.manager.isDeviceRecording(e.channel(recorder, 2)));
    QCOMPARE(p->deviceTable()->rowCount(), 0);
    QCOMPARE(p->onOffButton()->text(), QString("Start"));
}

void tst_RecordSchedule::groupRecordSwitchesOnAndOff()
{
    Engine e;
    LiveDevice *a = e.addRecorder("127.0.2.1", "NVR-A", 16, "Yard");
    e.addRecorder("127.0.2.2", "NVR-B", 9, "Yard");
    e.add("127.0.2.3", "CAM-Y", DeviceKind::SingleByAddress, "Yard");
    e.add("127.0.2.4", "CAM-Z", DeviceKind::SingleByAddress, "Gate");
    LiveDevice *server = e.add("127.0.2.5", "DVS-Y", DeviceKind::VideoServer, "Yard");
    e.channel(a, 3)->state = DeviceState::Offline;
    Q_UNUSED(server)
    QVERIFY(storeStrategy(&e.manager, "Listed", {disk()}, {{"NVR-A", 1, 4}}, Week{{0, 1440}}));
    auto p = page(e);
    ModalAnswers answers;
    p->addDevicesToCurrentSchedule("Yard");
    const RecordScheduleInfo &shown = p->currentSchedule();
    QCOMPARE(shown.iDevCount, 20);
    const QStringList taken = devicesOf(shown);
    QVERIFY(!taken.contains("NVR-A/3")); // off line
    QVERIFY(!taken.contains("NVR-A/4")); // listed by "Listed"
    QVERIFY(!taken.contains("CAM-Z/0")); // another group
    QVERIFY(!taken.contains("DVS-Y/0")); // a video server
    QCOMPARE(devicesOf(*stored("Default Strategy")), taken);
    QVERIFY(p->isRunningFlagSet("Default Strategy"));
    QCOMPARE(stored("Default Strategy")->turn_on, 1);
    // "Open all" again keeps it on; "Close all" switches it off, twice stays off.
    p->addDevicesToCurrentSchedule("Yard");
    QVERIFY(p->isRunningFlagSet("Default Strategy"));
    p->toggleCurrentSchedule();
    QVERIFY(!p->isRunningFlagSet("Default Strategy"));
    QCOMPARE(stored("Default Strategy")->turn_on, 0);
    p->toggleCurrentSchedule();
    QVERIFY(!p->isRunningFlagSet("Default Strategy"));
    QVERIFY(answers.texts.isEmpty());
}

void tst_RecordSchedule::onOffButton()
{
    Engine e;
    auto p = page(e);
    ModalAnswers answers;
    answers.setAnswer(QMessageBox::Ok);
    p->on_m_btnOn_clicked();
    QCOMPARE(answers.texts, QStringList{"Please add at least one device"});
    e.add("127.0.1.1", "CAM-A");
    QVERIFY(storeStrategy(&e.manager, "Default Strategy", {}, {{"CAM-A"}}, Week{{0, 1440}}));
    p->on_m_btnOn_clicked();
    QCOMPARE(answers.texts.last(), QString("Please add at least one video save path"));
    QVERIFY(storeStrategy(&e.manager, "Default Strategy", {disk()}, {{"CAM-A"}}, Week{{0, 1440}}));
    p->on_m_btnOn_clicked();
    auto rec = std::make_unique<RecordScheduleInfo>();
    e.manager.getSchedule("Default Strategy", rec.get());
    QVERIFY(e.manager.isScheduleRunning(rec.get()));
    QCOMPARE(stored("Default Strategy")->turn_on, 1);
    QCOMPARE(p->onOffButton()->text(), QString("Stop"));
    p->on_m_btnOn_clicked();
    QVERIFY(!e.manager.isScheduleRunning(rec.get()));
    QCOMPARE(stored("Default Strategy")->turn_on, 0);
    QCOMPARE(p->onOffButton()->text(), QString("Start"));
    QCOMPARE(answers.texts.size(), 2);
}

void tst_RecordSchedule::startAllAndStopAll()
{
    Engine e;
    e.add("127.0.1.1", "CAM-A");
    e.addRecorder("127.0.1.3", "NVR", 4);
    e.add("127.0.1.4", "CAM-B");
    QVERIFY(storeStrategy(&e.manager, "Cams", {disk()}, {{"CAM-B"}}, Week{{0, 1440}}));
    QVERIFY(storeStrategy(&e.manager, "Empty", {disk()}, {}, Week{{0, 1440}}));
    auto p = page(e);
    QVERIFY(!p->allStarted());
    p->onStartAllSchedule();
    QVERIFY(p->allStarted());
    // The empty default is filled with the recorder's channels only.
    QCOMPARE(devicesOf(*stored("Default Strategy")),
             (QStringList{"NVR/1", "NVR/2", "NVR/3", "NVR/4"}));
    QCOMPARE(devicesOf(p->currentSchedule()), (QStringList{"NVR/1", "NVR/2", "NVR/3", "NVR/4"}));
    for (const char *name : {"Default Strategy", "Cams"}) {
        QVERIFY(p->isRunningFlagSet(name));
        QCOMPARE(stored(name)->turn_on, 1);
    }
    QVERIFY(!p->isRunningFlagSet("Empty"));
    QCOMPARE(p->onOffButton()->text(), QString("Stop"));
    QVERIFY(QTest::qWaitFor([&] { return e.manager.recordingDeviceCount() == 5; }, kWaitMs));
    // A later save of the shown strategy keeps it stored as on.
    p->timeSaveButton()->click();
    QCOMPARE(stored("Default Strategy")->turn_on, 1);

    p->onStopAllSchedule();
    QVERIFY(!p->allStarted());
    for (const char *name : {"Default Strategy", "Cams"}) {
        QVERIFY(!p->isRunningFlagSet(name));
        QCOMPARE(stored(name)->turn_on, 0);
    }
    p->timeSaveButton()->click();
    QCOMPARE(stored("Default Strategy")->turn_on, 0);
    QCOMPARE(e.manager.recordingDeviceCount(), 0);
    QCOMPARE(e.writers.openCount(), 0);
    QCOMPARE(p->onOffButton()->text(), QString("Start"));
}

void tst_RecordSchedule::giveUp_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("no space") << 1 << "There is not enough storage space to save the video file.";
    QTest::newRow("stop when full") << 2 << "There is not enough disk space, the video will stop.";
    QTest::newRow("other") << 7 << "";
}

void tst_RecordSchedule::giveUp()
{
    QFETCH(int, reason);
    QFETCH(QString, text);
    Engine e;
    e.add("127.0.1.1", "CAM-A");
    QVERIFY(storeStrategy(&e.manager, "Default Strategy", {disk()}, {{"CAM-A"}}, Week{{0, 1440}}));
    auto p = page(e);
    ModalAnswers answers;
    p->on_m_btnOn_clicked();
    QVERIFY(p->isRunningFlagSet("Default Strategy"));
    // As the engine's strategy thread would: queued to the page.
    connect(&e.manager,
            &RecordManager::recordScheduleToStop,
            p.get(),
            &RecordSchedule::onRecordScheduleToStop,
            Qt::QueuedConnection);
    std::thread([&] { emit e.manager.recordScheduleToStop("Default Strategy", reason); }).join();
    std::thread([&] { emit e.manager.recordScheduleToStop("Nobody", reason); }).join();
    // Queued after both: once it ran and no box is open, both were handled.
    bool handled = false;
    QMetaObject::invokeMethod(
            p.get(), [&handled] { handled = true; }, Qt::QueuedConnection);
    QVERIFY(QTest::qWaitFor([&] { return handled && !QApplication::activeModalWidget(); },
                            kWaitMs));
    QVERIFY(!p->isRunningFlagSet("Default Strategy"));
    QCOMPARE(p->onOffButton()->text(), QString("Start"));
    QCOMPARE(stored("Default Strategy")->turn_on, 0);
    auto rec = std::make_unique<RecordScheduleInfo>();
    e.manager.getSchedule("Default Strategy", rec.get());
    QVERIFY(!e.manager.isScheduleRunning(rec.get()));
    // Told in the notice, never in a box: the reason, that it is off now,
    // and the paths that are full.
    QVERIFY(answers.texts.isEmpty());
    QStringList lines;
    if (!text.isEmpty())
        lines << text;
    lines << "The strategy Default Strategy has stopped recording and is switched off.";
    if (!text.isEmpty())
        lines << "Save paths: " + disk();
    QCOMPARE(toldTexts(*p), QStringList{lines.join('\n')});
    QCOMPARE(p->notice()->toldCount(), 1);
    QVERIFY(p->notice()->isVisible());
    QVERIFY(!p->notice()->isModal());
}

// Write failures reported by the engine's device threads: each is its own
// entry in the notice, naming the device, the strategy and the file.
void tst_RecordSchedule::writeFailuresAreToldEachOnce()
{
    Engine e;
    auto p = page(e);
    ModalAnswers answers;
    std::thread([&] {
        emit e.manager.recordWriteFailed(
                "S1", "Gate", "/d/record/a/x.mp4: No space left on device");
        emit e.manager.recordWriteFailed(
                "S1", "Yard", "/d/record/b/y.mp4: No space left on device");
        emit e.manager.recordWriteFailed(
                "S2", "Door", "/e/record/c/: the folder cannot be made (Not a directory)");
    }).join();
    QVERIFY(QTest::qWaitFor([&] { return p->notice()->toldCount() == 3; }, kWaitMs));
    const QString head = "A video file cannot be written. Recording of the device goes on when "
                         "the file can be written again.\n";
    QCOMPARE(toldTexts(*p),
             (QStringList{head + "Gate (S1): /d/record/a/x.mp4: No space left on device",
                          head + "Yard (S1): /d/record/b/y.mp4: No space left on device",
                          head
                                  + "Door (S2): /e/record/c/: the folder cannot be made (Not a "
                                    "directory)"}));
    std::thread([&] {
        emit e.manager.recordWriteFailed("S1", "Gate", "/d/x.mp4: I/O error");
    }).join();
    QVERIFY(QTest::qWaitFor([&] { return p->notice()->toldCount() == 4; }, kWaitMs));
    QCOMPARE(toldTexts(*p).size(), 4);
    QCOMPARE(toldTexts(*p).last(), head + "Gate (S1): /d/x.mp4: I/O error");
    QVERIFY(answers.texts.isEmpty());
}

// The notice lists the latest kMaxEntries events and counts the ones that
// gave way above the list; putting it away starts both afresh.
void tst_RecordSchedule::noticeKeepsTheLatest()
{
    const int cap = RecordNotice::kMaxEntries;
    const struct
    {
        int told;    // events told so far
        int listed;  // entries listed
        int leftOut; // the count above the list (0: no line)
    } checkpoints[] = {{cap - 1, cap - 1, 0}, {cap, cap, 0}, {cap + 1, cap, 1}, {cap + 2, cap, 2}};
    // The offscreen platform warns at every raise(): hundreds of lines that say nothing here.
    static QtMessageHandler passOn = nullptr;
    passOn = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext &context, const QString &text) {
                if (passOn && !text.contains(QLatin1String("does not support raise()")))
                    passOn(type, context, text);
            });
    const auto restore = qScopeGuard([] { qInstallMessageHandler(passOn); });
    RecordNotice notice;
    const QDateTime at(QDate(2025, 3, 3), QTime(2, 0));
    const auto entry
            = [](const QString &text) { return QStringLiteral("2025-03-03 02:00:00  ") + text; };
    int told = 0;
    for (const auto &c : checkpoints) {
        while (told < c.told)
            notice.tell(QStringLiteral("event %1").arg(++told), at);
        const QStringList entries = notice.entries();
        QCOMPARE(entries.size(), c.listed);
        QCOMPARE(entries.first(), entry(QStringLiteral("event %1").arg(told - c.listed + 1)));
        QCOMPARE(entries.last(), entry(QStringLiteral("event %1").arg(told)));
        QCOMPARE(notice.leftOut(), c.leftOut);
        const QString counted = QStringLiteral("Earlier messages not listed: %1").arg(c.leftOut);
        bool countShown = false;
        for (const QLabel *label : notice.findChildren<QLabel *>())
            countShown = countShown || (label->isVisible() && label->text() == counted);
        QCOMPARE(countShown, c.leftOut > 0);
    }
    QCOMPARE(notice.toldCount(), told);

    notice.done(QDialog::Accepted);
    notice.tell(QStringLiteral("after"), at);
    QCOMPARE(notice.entries(), QStringList{entry(QStringLiteral("after"))});
    QCOMPARE(notice.leftOut(), 0);
}

// What recording does on its own reaches the operator however the events
// fall: with the notice open from the start-up (a strategy with no room), a
// write failure (ENOSPC) and a give-up of the full-disk policy come; the
// operator puts the notice away; then another failure (a file where the day
// folder should be, said with the system's reason) and another give-up.
// Each is listed exactly once, no box opens, and the strategies that gave
// up are stored as off.
void tst_RecordSchedule::eventsAreToldOnceWhateverWasOpen()
{
    Engine e;
    LiveDevice *writes = e.add("127.0.1.1", "CAM-A");
    e.add("127.0.1.2", "CAM-B");
    LiveDevice *blocked = e.add("127.0.1.3", "CAM-C");
    e.add("127.0.1.4", "CAM-D");
    e.add("127.0.1.5", "CAM-E");
    QTemporaryDir volumes;
    const QString pathOf[] = {volumes.path() + "/writes",
                              volumes.path() + "/full1",
                              volumes.path() + "/blocked",
                              volumes.path() + "/full2",
                              volumes.path() + "/noroom"};
    QVERIFY(storeStrategy(&e.manager, "Writes", {pathOf[0]}, {{"CAM-A"}}));
    QVERIFY(storeStrategy(&e.manager, "Stops1", {pathOf[1]}, {{"CAM-B"}}, Week{{0, 1440}}, 0, 1));
    QVERIFY(storeStrategy(&e.manager, "Blocked", {pathOf[2]}, {{"CAM-C"}}));
    QVERIFY(storeStrategy(&e.manager, "Stops2", {pathOf[3]}, {{"CAM-D"}}, Week{{0, 1440}}, 0, 1));
    QVERIFY(storeStrategy(&e.manager, "NoRoom", {pathOf[4]}, {{"CAM-E"}}));
    m_disk.setFree(pathOf[4], 0);
    {
        auto rec = std::make_unique<RecordScheduleInfo>();
        e.manager.getSchedule("NoRoom", rec.get());
        rec->turn_on = 1;
        e.manager.updateSchedule(rec.get());
        QCOMPARE(e.manager.saveSchedule(rec.get()), 0);
    }
    // A file where the camera's folder of the blocked strategy would be.
    QVERIFY(QDir().mkpath(pathOf[2] + "/record"));
    QFile blocker(pathOf[2] + "/record/127.0.1.3");
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    ModalAnswers answers; // a box would be a fault; its text would show here
    auto p = page(e);
    connect(&e.manager,
            &RecordManager::recordScheduleToStop,
            p.get(),
            &RecordSchedule::onRecordScheduleToStop,
            Qt::QueuedConnection);
    QSignalSpy told(p->notice(), &RecordNotice::told);
    for (const char *name : {"Writes", "Stops1", "Blocked", "Stops2"}) {
        choose(*p, name);
        p->on_m_btnOn_clicked();
        QVERIFY(p->isRunningFlagSet(name));
    }
    const QString noRoom = "These strategies are switched on but cannot start: no save path has "
                           "enough free space.\nNoRoom: "
                           + pathOf[4];
    QVERIFY(QTest::qWaitFor([&] { return told.size() == 1; }, kWaitMs));
    QVERIFY(p->notice()->isVisible());
    QCOMPARE(toldTexts(*p), QStringList{noRoom});

    // A write failure while the notice is open.
    const QString failed = "A video file cannot be written. Recording of the device goes on when "
                           "the file can be written again.\n";
    QVERIFY(recording(e, writes));
    e.writers.failFiles("No space left on device");
    QVERIFY(QTest::qWaitFor(
            [&] {
                FakeStreams::sendFrame(writes, 0, true, true, QDateTime::currentMSecsSinceEpoch());
                return told.size() == 2;
            },
            kWaitMs));
    e.writers.failFiles(QString());
    const QString writesFailed = failed + "127.0.1.1 (Writes): " + pathOf[0]
                                 + "/record/127.0.1.1/20250303/failed.mp4: No space left on device";
    QCOMPARE(toldTexts(*p), (QStringList{noRoom, writesFailed}));

    // A give-up (full, set to stop when full) while it is still open.
    const QString stopped = "There is not enough disk space, the video will stop.\nThe strategy "
                            "%1 has stopped recording and is switched off.\nSave paths: %2";
    m_disk.setFreeGiB(pathOf[1], 1);
    e.clock.set(e.clock.now().addSecs(11));
    QVERIFY(QTest::qWaitFor([&] { return told.size() == 3; }, kWaitMs));
    QCOMPARE(toldTexts(*p), (QStringList{noRoom, writesFailed, stopped.arg("Stops1", pathOf[1])}));
    QVERIFY(p->notice()->isVisible());

    // Put away: what was listed was read.
    putAway(*p);
    QVERIFY(!p->notice()->isVisible());
    QVERIFY(toldTexts(*p).isEmpty());

    // Another failure: the day folder cannot be made, and the system says why.
    e.writers.failStarts(2);
    QVERIFY(QTest::qWaitFor([&] { return FakeStreams::handleOf(blocked, 0) > 0; }, kWaitMs));
    FakeStreams::sendHeader(blocked, 0, FakeStreams::header());
    QVERIFY(QTest::qWaitFor(
            [&] {
                FakeStreams::sendFrame(blocked, 0, true, true, QDateTime::currentMSecsSinceEpoch());
                return told.size() == 4;
            },
            kWaitMs));
    const QString blockedFailed = failed + "127.0.1.3 (Blocked): " + pathOf[2]
                                  + "/record/127.0.1.3/20250303/: the folder cannot be made ("
                                  + QString::fromLocal8Bit(std::strerror(ENOTDIR)) + ")";
    QCOMPARE(toldTexts(*p), QStringList{blockedFailed});
    QVERIFY(p->notice()->isVisible());

    // Another give-up.
    m_disk.setFreeGiB(pathOf[3], 1);
    e.clock.set(e.clock.now().addSecs(11));
    QVERIFY(QTest::qWaitFor([&] { return told.size() == 5; }, kWaitMs));
    QCOMPARE(toldTexts(*p), (QStringList{blockedFailed, stopped.arg("Stops2", pathOf[3])}));

    // Each told once, in the order it came; no box on the way.
    QCOMPARE(p->notice()->toldCount(), 5);
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(answers.dialogs, 0);
    for (const char *name : {"Stops1", "Stops2"}) {
        QVERIFY(!p->isRunningFlagSet(name));
        QCOMPARE(stored(name)->turn_on, 0);
    }
    for (const char *name : {"Writes", "Blocked"})
        QVERIFY(p->isRunningFlagSet(name));
}

// A stored strategy that is on starts when one of its paths has room for
// its volume; one that cannot start stays on and is named in one box.
void tst_RecordSchedule::startUpNeedsRoom_data()
{
    QTest::addColumn<QList<int>>("totalMiB"); // per path; 0: not known (a large volume)
    QTest::addColumn<QList<int>>("freeMiB");
    QTest::addColumn<bool>("starts");
    QTest::newRow("0 GiB free") << QList<int>{0} << QList<int>{0} << false;
    QTest::newRow("1 GiB free") << QList<int>{0} << QList<int>{1024} << true;
    QTest::newRow("the second path has room") << QList<int>{0, 0} << QList<int>{0, 1024} << true;
    QTest::newRow("neither path has room") << QList<int>{0, 0} << QList<int>{0, 1023} << false;
    QTest::newRow("small volume, 10 of 64 MiB free") << QList<int>{64} << QList<int>{10} << true;
    QTest::newRow("small volume, 2 of 64 MiB free") << QList<int>{64} << QList<int>{2} << false;
}

void tst_RecordSchedule::startUpNeedsRoom()
{
    QFETCH(QList<int>, totalMiB);
    QFETCH(QList<int>, freeMiB);
    QFETCH(bool, starts);
    Engine e;
    e.add("127.0.1.1", "CAM-A");
    e.add("127.0.1.2", "CAM-B");
    QTemporaryDir volumes;
    QStringList paths;
    for (int i = 0; i < freeMiB.size(); ++i) {
        paths << volumes.path() + "/v" + QString::number(i);
        m_disk.setFree(paths.last(), qint64(freeMiB[i]) << 20);
        if (totalMiB[i] > 0)
            m_disk.setTotal(paths.last(), qint64(totalMiB[i]) << 20);
    }
    QVERIFY(storeStrategy(&e.manager, "Tested", paths, {{"CAM-A"}}, Week{{0, 1440}}));
    QVERIFY(storeStrategy(&e.manager, "Roomy", {disk()}, {{"CAM-B"}}, Week{{0, 1440}}));
    for (const char *name : {"Tested", "Roomy"}) {
        auto rec = std::make_unique<RecordScheduleInfo>();
        e.manager.getSchedule(name, rec.get());
        rec->turn_on = 1;
        e.manager.updateSchedule(rec.get());
        e.manager.saveSchedule(rec.get());
    }
    ModalAnswers answers;
    auto p = page(e);
    QCOMPARE(p->isRunningFlagSet("Tested"), starts);
    QVERIFY(p->isRunningFlagSet("Roomy"));
    choose(*p, "Tested");
    QCOMPARE(p->onOffButton()->text(), starts ? QString("Stop") : QString("Start"));
    QCOMPARE(stored("Tested")->turn_on, 1);
    // Said in the notice once the page is up, never in a box.
    bool up = false;
    QMetaObject::invokeMethod(
            p.get(), [&up] { up = true; }, Qt::QueuedConnection);
    QVERIFY(QTest::qWaitFor([&] { return up; }, kWaitMs));
    QVERIFY(answers.texts.isEmpty());
    if (starts) {
        QCOMPARE(p->notice()->toldCount(), 0);
        QVERIFY(!p->notice()->isVisible());
    } else {
        QCOMPARE(toldTexts(*p),
                 QStringList{"These strategies are switched on but cannot start: no save path has "
                             "enough free space.\nTested: "
                             + paths.join(", ")});
        QVERIFY(p->notice()->isVisible());
    }
}

void tst_RecordSchedule::refusedStoreIsShown_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("message");
    QTest::newRow("a folder the store cannot keep in its row")
            << "folder"
            << "The strategy could not be saved.";
    // The GUI thread's wait for the lock is short here.
    QTest::newRow("store in use by another program")
            << "lock"
            << "The strategy could not be saved. The database is in use by another program. Close "
               "that program or wait until it is done, then try again.";
}

// The week's save refused by the store: said, the stored week stays, and the
// page keeps the week the operator made, to be saved again.
void tst_RecordSchedule::refusedStoreIsShown()
{
    QFETCH(QString, refusal);
    QFETCH(QString, message);
    Engine e;
    auto p = page(e);
    ModalAnswers answers;
    const QString folder = refusal == "folder" ? disk() + "/a,b" : disk();
    QCOMPARE(storeStrategy(&e.manager, "Default Strategy", {folder}, {}, Week{{0, 1440}}),
             refusal != "folder");
    p->showScheduleByName("Default Strategy");
    std::shared_ptr<SQLiteDatabase> other;
    SQLiteWait::setBudgets(100, -1);
    const auto budgets = qScopeGuard([] { SQLiteWait::setBudgets(-1, -1); });
    if (refusal == "lock") {
        other = SQLiteDatabase::open(m_dir.filePath("Korvane.db"),
                                     SQLiteDatabase::kOpenExistingFlags);
        QVERIFY(other);
        QCOMPARE(other->execSQL("BEGIN EXCLUSIVE"), 0);
    }
    p->onBtnWorkDayClicked(true);
    QTest::mouseClick(p->timeSaveButton(), Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{message});
    if (other)
        QCOMPARE(other->execSQL("COMMIT"), 0);
    QCOMPARE(weekText(weekOf(*stored("Default Strategy"))), weekText(Week(7, {0, 1440})));
    const Week workday{{480, 1080}, {480, 1080}, {480, 1080}, {480, 1080}, {480, 1080}, {}, {}};
    QCOMPARE(weekText(weekOf(p->currentSchedule())), weekText(workday));
}

void tst_RecordSchedule::contextMenuOnTheFirstRowOnly()
{
    Engine e;
    QVERIFY(storeStrategy(&e.manager, "Second", {disk()}, {}, Week{{0, 1440}}));
    auto p = page(e);
    p->show();
    ModalAnswers answers;
    QStringList offered;
    answers.onMenu = [&offered](QMenu *menu) {
        offered << menu->actions().value(0)->text();
        menu->actions().value(0)->trigger();
        menu->close();
    };
    QTreeView *tree = p->scheduleTree();
    auto *model = static_cast<QStandardItemModel *>(tree->model());
    const QPoint second = tree->visualRect(model->item(0)->child(1)->index()).center();
    p->onCustomContextMenuRequested(second);
    QVERIFY(offered.isEmpty());
    const QPoint root = tree->visualRect(model->item(0)->index()).center();
    p->onCustomContextMenuRequested(root);
    QCOMPARE(offered, QStringList{"Start record"});
    QVERIFY(p->allStarted());
    p->onCustomContextMenuRequested(root);
    QCOMPARE(offered, (QStringList{"Start record", "Stop record"}));
    QVERIFY(!p->allStarted());
}

// Changed advanced settings of a running strategy: stopped and started
// again with them; its files are closed, not lost.
void tst_RecordSchedule::changedSettingsRestartARunningStrategy()
{
    Engine e;
    LiveDevice *camera = e.add("127.0.1.1", "CAM-A");
    QVERIFY(storeStrategy(&e.manager, "Default Strategy", {disk()}, {{"CAM-A"}}, Week{{0, 1440}}));
    auto p = page(e);
    ModalAnswers answers;
    p->on_m_btnOn_clicked();
    QVERIFY(QTest::qWaitFor([&] { return FakeStreams::handleOf(camera, 0) > 0; }, kWaitMs));
    FakeStreams::sendHeader(camera, 0, FakeStreams::header());
    QVERIFY(QTest::qWaitFor(
            [&] {
                FakeStreams::sendFrame(camera, 0, true, true, QDateTime::currentMSecsSinceEpoch());
                return e.writers.frames() > 2;
            },
            kWaitMs));
    answers.onDialog = [](QDialog *dialog) {
        auto *advanced = qobject_cast<recordAdvanceConfigDlg *>(dialog);
        QVERIFY(advanced);
        advanced->findChild<QComboBox *>("m_cbxFileLength")->setCurrentIndex(6);
        advanced->findChild<QPushButton *>("m_btnOK")->click();
    };
    p->on_m_btnAdvance_clicked();
    QCOMPARE(answers.dialogs, 1);
    QCOMPARE(stored("Default Strategy")->time_file, 60);
    QVERIFY(p->isRunningFlagSet("Default Strategy"));
    QCOMPARE(stored("Default Strategy")->turn_on, 1);
    // The first writer was closed by the restart; a new one takes over.
    QVERIFY(!e.writers.all().front().open);
    QVERIFY(QTest::qWaitFor([&] { return FakeStreams::handleOf(camera, 0) > 0; }, kWaitMs));
    FakeStreams::sendHeader(camera, 0, FakeStreams::header());
    QVERIFY(QTest::qWaitFor(
            [&] {
                FakeStreams::sendFrame(camera, 0, true, true, QDateTime::currentMSecsSinceEpoch());
                return e.writers.openCount() == 1 && e.writers.all().back().fileSeconds == 3600;
            },
            kWaitMs));
}

QTEST_MAIN(tst_RecordSchedule)
#include "tst_RecordSchedule.moc"
