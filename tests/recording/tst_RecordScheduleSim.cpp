// The record strategy page against a private simulator: "Start record" with
// an empty "Default Strategy" fills it with the on-line channels of the
// 16-channel recorder (not the camera) and their files appear; "Stop record"
// ends the writers and stores the strategies as off; a full disk makes the
// engine give a strategy up: the page's button turns to "Start" and says why.
#include "ModalAnswers.h"
#include "RecordSim.h"

#include "common/AppSettings.h"
#include "platform/PlatformFakes.h"
#include "recording/RecordNotice.h"
#include "recording/RecordSchedule.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace recordsim;

class tst_RecordScheduleSim : public QObject
{
    Q_OBJECT

    EngineFactoryScope m_factory;
    std::unique_ptr<simtest::SimClient> m_client;
    QTemporaryDir m_root;
    FakeDiskSpace m_disk;

    RecordManager *engine() const { return m_client->core()->recordManager(); }
    int storedTurnOn(const QString &name)
    {
        auto rows = std::make_unique<RecordScheduleInfo[]>(16);
        int count = 16;
        cms_db_getRecordSchedules(g_loginUser, rows.get(), &count);
        for (int i = 0; i < count; ++i)
            if (QString::fromUtf8(rows[i].name) == name)
                return rows[i].turn_on;
        return -1;
    }

private slots:
    void startRecordStopRecordAndGiveUp();
};

void tst_RecordScheduleSim::startRecordStopRecordAndGiveUp()
{
    QVERIFY(m_root.isValid());
    m_client = std::make_unique<simtest::SimClient>(
            std::vector<std::string>{cameraJson("PS-CAM", false), recorderJson("PS-NVR", 16)});
    QVERIFY(m_client->ready());
    const QString disk = m_root.path() + "/disk";
    QDir().mkpath(disk);
    AppSettings::setFilePath(m_root.filePath("korvane.ini"));
    AppSettings::setValue("Record/StorageRoots", disk);
    QCOMPARE(cms_db_open(m_root.filePath("Korvane.db").toUtf8().constData(), 1), 0);
    setDiskSpaceProvider(&m_disk);
    RecordTiming timing;
    timing.diskCheckSeconds = 1;
    timing.insideWindowWaitMs = 300;
    engine()->setTiming(timing);
    engine()->initDefaultStrategy();
    LiveDevice *camera = m_client->addCamera(0, "PS-CAM");
    LiveDevice *recorder = m_client->addRecorder(1, "PS-NVR");
    QVERIFY(camera && recorder);
    for (int n = 1; n <= 16; ++n)
        m_client->channel(recorder, n)->state = DeviceState::Online;
    // A strategy that stops when its disk is full.
    const QString small = m_root.path() + "/small";
    QVERIFY(storeStrategy(engine(), "Camera", {small}, {{"PS-CAM"}}, {{0, 1440}}, 0, 1));
    ModalAnswers answers;
    RecordSchedule page;
    page.resize(1036, 730);
    page.layoutWidgets();
    connect(engine(),
            &RecordManager::recordScheduleToStop,
            &page,
            &RecordSchedule::onRecordScheduleToStop,
            Qt::QueuedConnection);

    // "Start record": the default strategy takes the recorder's channels.
    page.onStartAllSchedule();
    QCOMPARE(page.currentSchedule().iDevCount, 16);
    QCOMPARE(page.onOffButton()->text(), QString("Stop"));
    QCOMPARE(storedTurnOn("Default Strategy"), 1);
    QVERIFY(QTest::qWaitFor([&] { return recordFiles(disk).size() >= 16; }, 60000));
    QVERIFY(QTest::qWaitFor([&] { return engine()->stats().framesWritten > 16 * 20; }, 30000));

    // "Stop record": every writer closed, stored as off.
    page.onStopAllSchedule();
    QCOMPARE(engine()->recordingDeviceCount(), 0);
    const RecordStats stats = engine()->stats();
    QCOMPARE(stats.writersOpened, stats.writersClosed);
    QCOMPARE(storedTurnOn("Default Strategy"), 0);
    QCOMPARE(storedTurnOn("Camera"), 0);
    QCOMPARE(page.onOffButton()->text(), QString("Start"));
    for (const QString &file : recordFiles(disk))
        QVERIFY2(playsWithLibavformat(file), qPrintable(file));

    // The camera's strategy runs until its disk is full: given up.
    auto *model = static_cast<QStandardItemModel *>(page.scheduleTree()->model());
    QStandardItem *item = model->item(0)->child(1);
    QCOMPARE(item->text(), QString("Camera"));
    page.on_m_treeRecordSchedule_clicked(item->index());
    page.on_m_btnOn_clicked();
    QCOMPARE(page.onOffButton()->text(), QString("Stop"));
    QVERIFY(QTest::qWaitFor([&] { return !recordFiles(small).isEmpty(); }, 30000));
    m_disk.setFreeGiB(small, 1);
    QVERIFY(QTest::qWaitFor([&] { return page.notice()->toldCount() == 1; }, 30000));
    const QStringList told = page.notice()->entries();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told[0].mid(21),
             "There is not enough disk space, the video will stop.\nThe strategy Camera has "
             "stopped recording and is switched off.\nSave paths: "
                     + small);
    QVERIFY(answers.texts.isEmpty());
    QCOMPARE(page.onOffButton()->text(), QString("Start"));
    QCOMPARE(storedTurnOn("Camera"), 0);
    QCOMPARE(engine()->recordingDeviceCount(), 0);
    for (const QString &file : recordFiles(small))
        QVERIFY2(playsWithLibavformat(file), qPrintable(file));
    setDiskSpaceProvider(nullptr);
}

QTEST_MAIN(tst_RecordScheduleSim)
#include "tst_RecordScheduleSim.moc"
