// The record strategy page in the main window with the real hub services:
// tab 4 is the page; the engine's give-up (from a strategy thread) reaches it
// queued through the window; the live view's group record switches the shown
// strategy on and off; a deleted recorder leaves every strategy and is never
// recorded again; closing stops every strategy and keeps them on for the next
// start.
#include "HubFixture.h"

#include "common/KorvaneEvent.h"
#include "device/EventPayloads.h"
#include "recording/RecordManager.h"
#include "recording/RecordNotice.h"
#include "recording/RecordSchedule.h"
#include "shell/MainWindow.h"
#include "store/CmsDb.h"
#include "tests/recording/ModalAnswers.h"
#include "tests/recording/RecordFixtures.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

class tst_RecordScheduleWiring : public QObject
{
    Q_OBJECT

private slots:
    void pageOnTheMainWindow();
};

void tst_RecordScheduleWiring::pageOnTheMainWindow()
{
    recordtest::FakeStreams streams;
    recordtest::FakeWriters writers;
    setRecordEngineFactory(&RecordManager::create);
    CoreScope core(nullptr); // the default hub services
    const QString disk = core.path() + "/disk";
    QDir().mkpath(disk);
    AppSettings::setFilePath(core.path() + "/korvane.ini");
    AppSettings::setValue("Record/StorageRoots", disk);
    RecordManager *engine = g_clientCore->recordManager();
    QVERIFY(engine);

    auto window = std::make_unique<MainWindow>(); // opens <program folder>/Korvane.db
    engine->initDefaultStrategy();
    DeviceConfig camera = makeDevice("127.0.0.11", DeviceKind::SingleByAddress, "CAM1");
    DeviceConfig recorder = makeDevice("127.0.0.21", DeviceKind::RecorderByAddress, "NVR1");
    qstrncpy(recorder.group, "Yard", sizeof recorder.group);
    LiveDevice *cam = nullptr;
    LiveDevice *nvr = nullptr;
    core.registry()->addDevice(&camera, &cam);
    core.registry()->addDevice(&recorder, &nvr);
    nvr->channelCount = 2;
    core.registry()->addChannels(nvr);
    for (LiveDevice *d : {cam,
                          nvr,
                          core.registry()->findDevice("127.0.0.21-CH-1"),
                          core.registry()->findDevice("127.0.0.21-CH-2")})
        d->state = DeviceState::Online;
    window->initWindow(LoginType::Local);
    RecordSchedule *page = window->recordSchedulePage();
    QVERIFY(page);
    QCOMPARE(window->page(4), static_cast<QWidget *>(page));
    QCOMPARE(page->geometry().topLeft(), QPoint(1, 82));
    ModalAnswers answers;

    // "Open all video record" of group "Yard": its channels join, on.
    QByteArray group("Yard");
    KorvaneEvent open(EVENT_GROUP_RECORD, group, 1);
    QCoreApplication::sendEvent(window.get(), &open);
    QCOMPARE(page->currentSchedule().iDevCount, 2);
    QVERIFY(page->isRunningFlagSet("Default Strategy"));
    KorvaneEvent close(EVENT_GROUP_RECORD);
    QCoreApplication::sendEvent(window.get(), &close);
    QVERIFY(!page->isRunningFlagSet("Default Strategy"));
    QCoreApplication::sendEvent(window.get(), &close);
    QVERIFY(!page->isRunningFlagSet("Default Strategy"));
    QCoreApplication::sendEvent(window.get(), &open);
    QVERIFY(page->isRunningFlagSet("Default Strategy"));

    // A give-up from a strategy thread: queued to the window, then the page.
    QSignalSpy relayed(window.get(), &MainWindow::recordScheduleToStop);
    std::thread([engine] {
        emit engine->recordScheduleToStop("Default Strategy", RECORD_STOP_FULL_POLICY);
    }).join();
    QVERIFY(relayed.wait(5000) || relayed.size() == 1);
    QVERIFY(QTest::qWaitFor([&] { return page->notice()->toldCount() == 1; }, 5000));
    QVERIFY(answers.texts.isEmpty());
    const QString told = page->notice()->entries().value(0);
    const QStringList lines = told.mid(21).split('\n');
    QCOMPARE(lines.value(0), QString("There is not enough disk space, the video will stop."));
    QVERIFY2(lines.value(2).startsWith("Save paths: "), qPrintable(told));
    QVERIFY(!page->isRunningFlagSet("Default Strategy"));
    QCOMPARE(page->onOffButton()->text(), QString("Start"));

    // The recorder leaves the client: out of every strategy, never recorded again.
    page->onStartAllSchedule();
    QVERIFY(page->isRunningFlagSet("Default Strategy"));
    KorvaneEvent del(EVENT_DEVICES_DELETED, EventDevices{*nvr}, 1);
    QCoreApplication::sendEvent(window.get(), &del);
    QCOMPARE(page->currentSchedule().iDevCount, 0);
    QVERIFY(!page->isRunningFlagSet("Default Strategy"));
    QCOMPARE(engine->recordingDeviceCount(), 0);

    // Shutdown stops every strategy; turn_on stays as stored.
    page->addDevicesToCurrentSchedule("Default");
    QVERIFY(page->isRunningFlagSet("Default Strategy"));
    QVERIFY(QTest::qWaitFor([&] { return engine->recordingDeviceCount() == 1; }, 5000));
    window->close();
    QVERIFY(!g_clientCore);
    QCOMPARE(writers.openCount(), 0);
    auto rows = std::make_unique<RecordScheduleInfo[]>(8);
    int count = 8;
    QCOMPARE(cms_db_getRecordSchedules("admin", rows.get(), &count), 0);
    QCOMPARE(count, 1);
    QCOMPARE(rows[0].turn_on, 1);
    QCOMPARE(rows[0].iDevCount, 1);
    window.reset();
    setRecordEngineFactory(nullptr);
}

QTEST_MAIN(tst_RecordScheduleWiring)
#include "tst_RecordScheduleWiring.moc"
