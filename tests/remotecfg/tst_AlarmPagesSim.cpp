// The alarm pages against a private simulator through the real device and
// player libraries: screenshots with the previews playing (colour bars,
// motion grid, a drawn area and line), a round trip per page (change, save,
// close, reopen, see it), the shared preview stream of the smart analysis
// tabs, and the reliability cases: 200 page switches, closing while a
// preview starts, the camera going off line mid-preview, a refused save;
// every one ends with no live stream open on the simulator. Prints the time
// from selecting the motion page to its first picture.
#include "SimTestBase.h"

#include "common/Globals.h"
#include "ombrel.h"
#include "remotecfg/AL_IOInput_Widget.h"
#include "remotecfg/AL_MoveDetect_Widget.h"
#include "remotecfg/AL_SmartAnalyze_Widget.h"
#include "remotecfg/AlarmPageKit.h"
#include "remotecfg/NDX_VideoView_RmCfg.h"
#include "remotecfg/NDX_Wait_Widge.h"
#include "tests/support/SimProcess.h"
#include "widgets/PushButton.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>

using namespace rctest;

namespace {

// Values are the positions of the three device descriptions given to the simulator in
// initTestCase, and are what open, dev, openStreams and loginAll are called with.
enum Camera { Full = 0, Wide = 1, Unsteady = 2 };

// A null view, or a frame narrower than 10 pixels, counts as no picture yet.
bool hasPicture(NDX_VideoView_RmCfg *view)
{
    return view && view->frameSize().width() >= 10;
}

// Waits until the view has drawn another picture, so a grab shows what was
// just drawn over it; false when none came within 10 s.
bool freshPicture(NDX_VideoView_RmCfg *view)
{
    // The count is taken before waiting and must strictly grow, so a picture that was already
    // drawn before this call does not count.
    const quint64 drawn = view->framePool().drawnFrames();
    return QTest::qWaitFor([&] { return view->framePool().drawnFrames() > drawn; }, 10000);
}

// Returns the text between name=" and the next quote at the first match, or an empty string when
// the key is absent. For example, with the text a BlockConfig="1010" and the name BlockConfig, at
// is 2, start is 15 and the result is 1010.
QString attribute(const QString &text, const QString &name)
{
    const QString key = name + "=\"";
    const int at = text.indexOf(key);
    if (at < 0)
        return QString();
    const int start = at + key.size();
    return text.mid(start, text.indexOf('"', start) - start);
}

} // namespace

// Every slot runs against the one simulator started in initTestCase. After each slot, cleanup
// closes the dialog and fails that slot if any of the three cameras still has a stream open.
class tst_AlarmPagesSim : public DialogSimTest
{
    Q_OBJECT

    bool noStreamLeft(int camera)
    {
        // Polls for up to 5 s instead of checking once, so a stream that is still closing after
        // the dialog went away gets time to finish.
        return QTest::qWaitFor([&] { return openStreams(camera) == 0; }, 5000);
    }
    // The cast is unchecked, so the caller must give the id of a page that really has type T: 200
    // smart analysis, 201 input alarm, 202 motion.
    template<class T> T *page(int id) { return static_cast<T *>(dialog()->page(id)); }
    // True only means the dialog stopped waiting for the save reply within kHostWaitMs. Whether
    // the camera accepted the save is read from m_messages by the caller.
    bool save(int id)
    {
        field<QPushButton>(id, "save")->click();
        return QTest::qWaitFor([&] { return !dialog()->isWaitingForSave(); }, kHostWaitMs);
    }
    // Press at from, eight moves each an eighth further along with the button held in both button
    // and buttons, then release at to, so the last move lands exactly on to.
    void drag(QWidget *view, QPoint from, QPoint to, Qt::MouseButton button)
    {
        QTest::mousePress(view, button, Qt::NoModifier, from);
        for (int i = 1; i <= 8; ++i) {
            QMouseEvent move(
                    QEvent::MouseMove, from + (to - from) * i / 8, button, button, Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, button, Qt::NoModifier, to);
    }

private slots:
    void initTestCase()
    {
        // The device order must match the Camera enum. Full and Unsteady advertise every
        // capability, and Wide advertises an explicit list that includes a 22X18 motion block.
        m_sim = std::make_unique<simtest::SimProcess>(std::vector<std::string>{
                R"({"name": "Full", "kind": "ipc", "serial": "AL-FULL", "password": "pw", "capability": "full", "audio": false})",
                R"({"name": "Wide", "kind": "ipc", "serial": "AL-WIDE", "password": "pw", "audio": false,
                "capability": "RegionDetection,CrossBoundaryDetection,gpio_input,gpio_output,MOTION_DETECT_22X18_BLOCK_ADD"})",
                R"({"name": "Unsteady", "kind": "ipc", "serial": "AL-UNSTEADY", "password": "pw", "capability": "full", "audio": false})"});
        QVERIFY(m_sim->ready());
        // OM_Init comes before startHost, and every camera must be logged in before any slot runs.
        // loginAll returns an empty string only when all three logins succeeded.
        OM_Init();
        startHost();
        const std::string failed = loginAll({Full, Wide, Unsteady});
        QVERIFY2(failed.empty(), failed.c_str());
    }
    void cleanupTestCase() { stopHost(); }
    // Each slot compares only the messages it caused itself.
    void init() { m_messages->messages.clear(); }
    void cleanup()
    {
        // The dialog is closed even when the slot failed. On a leak, the failure text is the
        // simulator's own stream report for that camera.
        m_host->closeDialog();
        for (int camera : {Full, Wide, Unsteady})
            QVERIFY2(noStreamLeft(camera), qPrintable(control("streams " + dev(camera))));
    }

    void screenshots()
    {
        // Wide is used so the motion page gets that camera's 22X18 block option.
        QVERIFY(open(Wide));
        QVERIFY(showPage(201));
        QVERIFY(saveShot(dialog(), "remotecfg_input_alarm.png", 5, 8));

        QVERIFY(showPage(202));
        auto *motion = page<AL_MoveDetect_Widget>(202);
        // The motion preview is expected to play only after detection is enabled.
        field<QComboBox>(202, "enable")->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(motion->preview()), 10000);
        QCOMPARE(field<QComboBox>(202, "blockCount")->currentText(), QString("22*18"));
        // The grid overlay must have a size before the drag, or the drag would mark nothing.
        QTRY_VERIFY(motion->preview()->motionGrid().frameSize().width() >= 10);
        // A left drag marks blocks, so the shot shows a marked area over the picture.
        drag(motion->preview(), QPoint(5, 30), QPoint(150, 120), Qt::LeftButton);
        // Waiting for a new frame makes the grab include the marks drawn over it.
        QVERIFY(freshPicture(motion->preview()));
        QVERIFY(saveShot(motion->preview(), "remotecfg_motion_preview.png", 5, 8));
        QVERIFY(saveShot(dialog(), "remotecfg_motion_alarm.png", 5, 8));

        QVERIFY(showPage(200));
        auto *smart = page<AL_SmartAnalyze_Widget>(200);
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(smart->regionTab()->m_preview), 10000);
        QVERIFY(freshPicture(smart->regionTab()->m_preview));
        QVERIFY(saveShot(
                smart->regionTab()->m_preview, "remotecfg_smart_region_preview.png", 5, 8));
        QVERIFY(saveShot(dialog(), "remotecfg_smart_region.png", 5, 8));
        // Tab 1 is the line tab; the region tab keeps playing, which is checked below.
        smart->tabs()->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(smart->lineTab()->m_preview), 10000);
        QVERIFY(freshPicture(smart->lineTab()->m_preview));
        QVERIFY(saveShot(dialog(), "remotecfg_smart_line.png", 5, 8));
        // Both tabs play: one device stream between them.
        QVERIFY(smart->regionTab()->m_preview->isPlaying()
                && smart->lineTab()->m_preview->isPlaying());
        QCOMPARE(openStreams(Wide), 1);
    }

    void inputAlarmRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(201));
        field<QComboBox>(201, "inputEnable")->setCurrentIndex(1);
        // The camera's every-day span leaves no room: it goes, two spans come.
        auto *table = field<QTableView>(201, "spans");
        // The every-day span is expected to be the only row, so removing row 0 leaves the table
        // empty.
        table->selectionModel()->select(table->model()->index(0, 0),
                                        QItemSelectionModel::ClearAndSelect
                                                | QItemSelectionModel::Rows);
        field<QPushButton>(201, "del")->click();
        QCOMPARE(table->model()->rowCount(), 0);
        // Period index 0 reads back as Sunday and index 3 as Wednesday, per the checks after
        // reopening.
        field<QComboBox>(201, "period")->setCurrentIndex(0);
        field<QDateTimeEdit>(201, "from")->setTime(QTime(22, 0, 0));
        field<QDateTimeEdit>(201, "to")->setTime(QTime(23, 0, 0));
        field<QPushButton>(201, "add")->click();
        field<QComboBox>(201, "period")->setCurrentIndex(3);
        field<QDateTimeEdit>(201, "from")->setTime(QTime(6, 15, 0));
        field<QDateTimeEdit>(201, "to")->setTime(QTime(7, 45, 30));
        field<QPushButton>(201, "add")->click();
        field<QComboBox>(201, "outputEnable")->setCurrentIndex(1);
        field<QLineEdit>(201, "duration")->setText("37");
        QVERIFY(save(201));
        // Joining with ";" makes any extra message fail the comparison.
        QCOMPARE(m_messages->messages.join(";"), QString("Successe|Configuration successe"));
        m_host->closeDialog();

        QVERIFY(open(Full));
        QVERIFY(showPage(201));
        // The reopened dialog shows what the camera stored. The cast assumes the spans table uses
        // a QStandardItemModel, whose columns 1 to 3 hold day, start and end.
        auto *model = static_cast<QStandardItemModel *>(field<QTableView>(201, "spans")->model());
        QStringList spans;
        for (int r = 0; r < model->rowCount(); ++r)
            spans << model->item(r, 1)->text() + " " + model->item(r, 2)->text() + "-"
                             + model->item(r, 3)->text();
        QVERIFY2(spans.contains("Wednesday 06:15:00-07:45:30"), qPrintable(spans.join(", ")));
        QVERIFY(spans.contains("Sunday 22:00:00-23:00:00"));
        // Exactly two rows proves the deleted every-day span did not come back.
        QCOMPARE(spans.size(), 2);
        QCOMPARE(field<QLineEdit>(201, "duration")->text(), QString("37"));
        QCOMPARE(field<QComboBox>(201, "inputEnable")->currentIndex(), 1);
    }

    void motionAlarmRoundTrip()
    {
        QVERIFY(open(Full));
        // The clock starts before the selection, so the printed time includes loading the page.
        QElapsedTimer clock;
        clock.start();
        QVERIFY(showPage(202));
        auto *motion = page<AL_MoveDetect_Widget>(202);
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(motion->preview()), 10000);
        qInfo("motion page: first picture %lld ms after the selection", clock.elapsed());
        field<QComboBox>(202, "enable")->setCurrentIndex(1);
        // Delivers the events the enable change posted to the page before the block count is
        // changed.
        QCoreApplication::sendPostedEvents(motion);
        auto *blocks = field<QComboBox>(202, "blockCount");
        blocks->setCurrentIndex(blocks->findText("4*4")); // every block marked
        // Right drag over the top half clears those blocks, a left click marks one back.
        NDX_VideoView_RmCfg *view = motion->preview();
        QTRY_VERIFY(view->motionGrid().frameSize().width() >= 10);
        // The picture is taken as 16:9, full width and centred vertically. For a 320×240 view that
        // gives a grid 180 high starting at y 30.
        const QRect grid(0,
                         (view->height() - view->width() * 9 / 16) / 2,
                         view->width(),
                         view->width() * 9 / 16);
        // The right drag runs from the grid's top-left to just above its middle, clearing the top
        // two rows of the 4×4 grid. getGrid lists rows top first, so eight 0s come before eight
        // 1s.
        drag(view,
             grid.topLeft() + QPoint(2, 2),
             QPoint(grid.right() - 2, grid.top() + grid.height() / 2 - 2),
             Qt::RightButton);
        QByteArray cells;
        view->getGrid(&cells);
        QCOMPARE(cells, QByteArray("0000000011111111"));
        // An eighth of the width and height is the centre of the first cell, since each cell spans
        // a quarter, so only cell 0 is marked again.
        QTest::mouseClick(view,
                          Qt::LeftButton,
                          Qt::NoModifier,
                          QPoint(grid.left() + grid.width() / 8, grid.top() + grid.height() / 8));
        cells.clear();
        view->getGrid(&cells);
        QCOMPARE(cells, QByteArray("1000000011111111"));
        field<QLineEdit>(202, "sensitivity")->setText("77");
        field<QComboBox>(202, "dayNight")->setCurrentIndex(1);
        field<QDateTimeEdit>(202, "nightStart")->setTime(QTime(20, 30, 0));
        field<QLineEdit>(202, "nightSensitivity")->setText("33");
        QVERIFY(save(202));
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});
        // Reads the stored configuration straight from the simulator, so the check does not depend
        // on the dialog reading it back.
        const QString stored = control("config " + dev(Full) + " 800");
        QCOMPARE(attribute(stored, "BlockConfig"), QString("1000000011111111"));
        m_host->closeDialog();

        QVERIFY(open(Full));
        QVERIFY(showPage(202));
        // The page is fetched again from the new dialog; the pointer taken before closing belongs
        // to the closed one.
        motion = page<AL_MoveDetect_Widget>(202);
        QCoreApplication::sendPostedEvents(motion);
        cells.clear();
        motion->preview()->getGrid(&cells);
        QCOMPARE(cells, QByteArray("1000000011111111"));
        QCOMPARE(field<QComboBox>(202, "blockCount")->currentText(), QString("4*4"));
        QCOMPARE(field<QLineEdit>(202, "sensitivity")->text(), QString("77"));
        QCOMPARE(field<QComboBox>(202, "dayNight")->currentIndex(), 1);
        QCOMPARE(field<QDateTimeEdit>(202, "nightStart")->time(), QTime(20, 30, 0));
        QCOMPARE(field<QLineEdit>(202, "nightSensitivity")->text(), QString("33"));
    }

    void smartAnalysisRoundTrip()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(200));
        auto *smart = page<AL_SmartAnalyze_Widget>(200);
        NDX_VideoView_RmCfg *area = smart->regionTab()->m_preview;
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(area), 10000);
        // Waits for the stored area to be drawn, so redrawing replaces it rather than racing the
        // load.
        QTRY_VERIFY(area->areaEditor().isComplete()); // the stored area, drawn
        // After redraw, three left clicks set the corners and the right click ends the shape;
        // setCount later confirms three points.
        smart->regionTab()->m_redraw->click();
        const QPoint corners[] = {{20, 20}, {200, 30}, {150, 150}};
        for (QPoint p : corners)
            QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, p);
        QTest::mouseClick(area, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
        smart->tabs()->setCurrentIndex(1);
        NDX_VideoView_RmCfg *line = smart->lineTab()->m_preview;
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(line), 10000);
        // The line tab must reuse the region tab's stream, not open a second one.
        QCOMPARE(openStreams(Full), 1);                     // the two tabs share one stream
        QTRY_VERIFY(!line->directionLine().end().isNull()); // the stored line, drawn
        smart->lineTab()->m_redraw->click();
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(40, 10));
        QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(60, 120));
        QVERIFY(freshPicture(line));
        QVERIFY(saveShot(dialog(), "remotecfg_smart_drawn.png", 5, 8));
        // Sizes are taken as drawn, because toDevice scales widget points by the view size.
        const QSize areaSize = area->size(), lineSize = line->size();
        QCOMPARE(area->areaEditor().setCount(), 3);
        QVERIFY(save(200));
        QCOMPARE(m_messages->messages, QStringList{"Successe|Configuration successe"});

        using namespace AlarmPageKit;
        // Area and line are both stored under LineCoordinates, so each expected text must appear
        // somewhere in the reply.
        const QString stored = control("config " + dev(Full) + " 1402");
        const QString expectedArea = pointsText({toDevice(corners[0], areaSize),
                                                 toDevice(corners[1], areaSize),
                                                 toDevice(corners[2], areaSize)});
        const QString expectedLine
                = pointsText({toDevice({40, 10}, lineSize), toDevice({60, 120}, lineSize)});
        QVERIFY2(stored.contains("LineCoordinates=\"" + expectedArea + "\""), qPrintable(stored));
        QVERIFY2(stored.contains("LineCoordinates=\"" + expectedLine + "\""), qPrintable(stored));
        m_host->closeDialog();

        QVERIFY(open(Full));
        QVERIFY(showPage(200));
        smart = page<AL_SmartAnalyze_Widget>(200);
        // Only the first three area points are compared, the ones that were drawn.
        QCOMPARE(smart->areaPoints().mid(0, 3), parseAreaCoordinates(expectedArea, 3).mid(0, 3));
        QCOMPARE(smart->linePoints(), parseLineCoordinates(expectedLine));
        QTRY_VERIFY(smart->regionTab()->m_preview->areaEditor().isComplete()); // the stored area is
                                                                               // drawn
    }

    void refusedSaveChangesNothing()
    {
        QVERIFY(open(Full));
        QVERIFY(showPage(202));
        const QString before = control("config " + dev(Full) + " 800");
        // Makes the simulator refuse that request, so the save must fail and report an error.
        QVERIFY(control("fail " + dev(Full) + " 822 on").startsWith("ok"));
        field<QLineEdit>(202, "sensitivity")->setText("12");
        QVERIFY(save(202));
        QCOMPARE(m_messages->messages, QStringList{"Error|Configuration failure"});
        // Switched off again so saves in later slots go through.
        QVERIFY(control("fail " + dev(Full) + " 822 off").startsWith("ok"));
        // The configuration read back must match the one read before the refused save.
        QCOMPARE(control("config " + dev(Full) + " 800"), before);
    }

    void damagedReplyShowsNoPage()
    {
        QVERIFY(open(Full));
        // A truncated reply while page 202 loads must leave the dialog on its wait page instead of
        // a half-filled page.
        QVERIFY(control("garble " + dev(Full) + " 800 truncated").startsWith("ok"));
        QVERIFY(dialog()->selectPage(202));
        QVERIFY(QTest::qWaitFor([&] { return !dialog()->isWaitingForPage(); }, kHostWaitMs));
        QCOMPARE(shown(), static_cast<QWidget *>(dialog()->waitPage()));
        QVERIFY(control("garble " + dev(Full) + " 800 off").startsWith("ok"));
    }

    void manyPageSwitches()
    {
        QVERIFY(open(Wide));
        for (int i = 0; i < 200; ++i) {
            // Cycles motion, smart analysis and input: i 0 gives 202, 1 gives 200, 2 gives 201.
            const int id = i % 3 == 0 ? 202 : i % 3 == 1 ? 200 : 201;
            QVERIFY(dialog()->selectPage(id));
            // Only i 0, 20, …, 180 wait for the page to show. The others let events run for 2 ms,
            // so most selections cut off a page that is still loading.
            if (i % 20 == 0)
                QVERIFY(QTest::qWaitFor([&] { return shown() == dialog()->page(id); },
                                        kHostWaitMs));
            else
                QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        }
        QVERIFY(showPage(202));
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(page<AL_MoveDetect_Widget>(202)->preview()), 10000);
        // After 200 switches, exactly one stream must remain, the one for the page now shown.
        QVERIFY(QTest::qWaitFor([&] { return openStreams(Wide) == 1; }, 5000));
    }

    void closingWhilePreviewStarts()
    {
        QVERIFY(open(Full));
        QVERIFY(dialog()->selectPage(200));
        QVERIFY(QTest::qWaitFor([&] { return shown() == dialog()->page(200); }, kHostWaitMs));
        // Closes as soon as the page shows, while its preview is still starting, to check that the
        // stream request is still released.
        dialog()->onCloseBtnClick(); // the stream has just been asked for
        QVERIFY(noStreamLeft(Full));
        // The close button only covers the dialog's side; the host still closes its dialog.
        m_host->closeDialog();
    }

    void cameraOfflineMidPreview()
    {
        QVERIFY(open(Unsteady));
        QVERIFY(showPage(202));
        QTRY_VERIFY_WITH_TIMEOUT(hasPicture(page<AL_MoveDetect_Widget>(202)->preview()), 10000);
        QVERIFY(control("offline " + dev(Unsteady)).startsWith("ok"));
        // The host must notice the lost camera and leave the logged-in state within 10 s.
        QTRY_VERIFY_WITH_TIMEOUT(m_host->status(m_handles.value(Unsteady)) != ZK_STATUS_LOGGED_IN,
                                 10000);
        // The camera's end of the preview stream is gone too.
        QTRY_COMPARE(openStreams(Unsteady), 0);
        m_host->closeDialog();
        // The camera is brought back and must be logged in again within 20 s, so the handle works
        // in later slots.
        QVERIFY(control("online " + dev(Unsteady)).startsWith("ok"));
        QTRY_VERIFY_WITH_TIMEOUT(m_host->status(m_handles.value(Unsteady)) == ZK_STATUS_LOGGED_IN,
                                 20000);
    }

    void firstPictureFigure()
    {
        QList<qint64> times;
        // Each run waits for the stream to close before the next open, so runs do not overlap.
        for (int i = 0; i < 5; ++i) {
            QVERIFY(open(Full));
            QElapsedTimer clock;
            clock.start();
            QVERIFY(showPage(202));
            auto *motion = page<AL_MoveDetect_Widget>(202);
            QVERIFY(QTest::qWaitFor([&] { return hasPicture(motion->preview()); }, 10000));
            times << clock.elapsed();
            m_host->closeDialog();
            QVERIFY(noStreamLeft(Full));
        }
        // With five runs, the median is times[2] after sorting.
        std::sort(times.begin(), times.end());
        qInfo("motion page, selection to first picture: median %lld ms (min %lld, max %lld) over %d",
              times[times.size() / 2],
              times.first(),
              times.last(),
              int(times.size()));
    }
};

// Creates the application and runs each private slot in order. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_AlarmPagesSim)
#include "tst_AlarmPagesSim.moc"
