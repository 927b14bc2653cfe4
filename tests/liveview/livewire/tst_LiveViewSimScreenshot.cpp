// The live-view page on a real OpenGL surface with a 4-cell layout of
// simulator video (two cameras, two recorder channels, main streams) through
// the whole client path: device library -> stream manager -> player ->
// cell. Every cell must show the simulator's colour bars and keep moving;
// the page's picture is saved as livewire_4cells.png next to the test
// program.
#include "LiveWireSim.h"

#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"
#include "tests/support/GlProbe.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>

using livewire::SimClient;

namespace {

// The simulator's 75 % bars, left to right.
const QVector<QColor> kBars = {QColor(191, 191, 191),
                               QColor(191, 191, 0),
                               QColor(0, 191, 191),
                               QColor(0, 191, 0),
                               QColor(191, 0, 191),
                               QColor(191, 0, 0),
                               QColor(0, 0, 191)};

// The decoder and the colour conversion move a bar by a few steps; a bar
// drawn from the wrong planes or a blank cell is far off.
constexpr int kTolerance = 48;

int distance(QRgb got, const QColor &want)
{
    return std::max({std::abs(qRed(got) - want.red()),
                     std::abs(qGreen(got) - want.green()),
                     std::abs(qBlue(got) - want.blue())});
}

int nearestBar(QRgb got)
{
    int best = 0;
    for (int b = 1; b < kBars.size(); ++b) {
        if (distance(got, kBars[b]) < distance(got, kBars[best]))
            best = b;
    }
    return best;
}

// Where bar b of a picture stretched over a w x h cell is: the middle of
// the bar, a quarter down (the bars fill the top two thirds).
QPoint barPoint(int b, int w, int h)
{
    return QPoint((2 * b + 1) * w / 14, h / 4);
}

} // namespace

class tst_LiveViewSimScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fourCellsShowSimulatorColourBars();
};

void tst_LiveViewSimScreenshot::initTestCase()
{
    SKIP_WITHOUT_GL_CONTEXT();
}

void tst_LiveViewSimScreenshot::fourCellsShowSimulatorColourBars()
{
    SimClient client({simtest::cameraJson("SIM-CAM1"),
                      simtest::cameraJson("SIM-CAM2"),
                      simtest::recorderJson("SIM-NVR4", 4)});
    QVERIFY(client.ready());
    LiveDevice *cam1 = client.addCamera(0, "SIM-CAM1");
    LiveDevice *cam2 = client.addCamera(1, "SIM-CAM2");
    LiveDevice *recorder = client.addRecorder(2, "SIM-NVR4");
    QVERIFY(cam1 && cam2 && recorder);
    const QList<LiveDevice *> devices{
            cam1, client.channel(recorder, 1), cam2, client.channel(recorder, 3)};
    QVERIFY(!devices.contains(nullptr));

    livewire::LivePage live(client, 1029, 740);
    MainView &page = live.page;
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    MainviewVideoWidget *grid = live.grid();
    live.post(EVENT_SCREEN_LAYOUT, 4);
    for (LiveDevice *d : devices)
        QCOMPARE(grid->playChannel(d), 0);
    QCoreApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        QVERIFY2(grid->cell(i)->isValid() && grid->cell(i)->isGlReady(),
                 "the cells' drawing set-up did not complete");
    }

    // Every cell has had a decoded picture, then a few repaints draw it.
    for (int i = 0; i < 4; ++i) {
        int stream = -1;
        grid->cell(i)->getStream(&stream);
        QCOMPARE(stream, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!grid->cell(i)->frameSize().isEmpty(), 30000);
    }
    QTest::qWait(300);

    for (int i = 0; i < 4; ++i) {
        VideoForm *cell = grid->cell(i);
        QCOMPARE(cell->frameSize(), QSize(320, 180));
        const QImage image = cell->grabFramebuffer();
        QVERIFY(!image.isNull());
        const int w = image.width();
        const int h = image.height();
        for (int b = 0; b < kBars.size(); ++b) {
            const QRgb got = image.pixel(barPoint(b, w, h));
            const QString what = QStringLiteral("cell %1 bar %2 is (%3, %4, %5)")
                                         .arg(i)
                                         .arg(b)
                                         .arg(qRed(got))
                                         .arg(qGreen(got))
                                         .arg(qBlue(got));
            QVERIFY2(nearestBar(got) == b && distance(got, kBars[b]) <= kTolerance,
                     qPrintable(what));
        }
    }

    // The pictures go on: the lower band (moving square, frame counter)
    // changes in every cell.
    for (int i = 0; i < 4; ++i) {
        VideoForm *cell = grid->cell(i);
        const QImage before = cell->grabFramebuffer();
        const QRect band(0, before.height() * 2 / 3, before.width(), before.height() / 3);
        const QImage lowerBefore = before.copy(band);
        QTRY_VERIFY2_WITH_TIMEOUT(
                cell->grabFramebuffer().copy(band) != lowerBefore,
                qPrintable(QStringLiteral("cell %1 shows a still picture").arg(i)),
                10000);
    }

    const QImage shot = page.grab().toImage();
    const QString path
            = QCoreApplication::applicationDirPath() + QStringLiteral("/livewire_4cells.png");
    QVERIFY(shot.save(path));
    qInfo("saved %s", qPrintable(path));
    page.shutdown();
}

QTEST_MAIN(tst_LiveViewSimScreenshot)
#include "tst_LiveViewSimScreenshot.moc"
