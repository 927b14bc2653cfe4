// The live-view page on the client's real stream manager against a private
// simulator: channels of a logged-in recorder and cameras opened into the
// grid, layouts changed (also while the grid is full screen), cells moved
// and re-streamed from their menu. After every step each bound cell is the
// only viewer of the one stream the layout asks for, the device's other
// stream is closed, and the streams of the cells on screen deliver.
#include "LiveWireSim.h"

#include "liveview/GridLayout.h"
#include "liveview/MainView.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"

#include <QtTest>

using livewire::LivePage;
using livewire::SimClient;
using livewire::SlotView;
using livewire::slotView;

namespace {

OpenglRender *viewerOf(VideoForm *cell)
{
    return cell;
}

// Cells that play the main stream, by layout; every other cell of a layout
// plays the sub stream. Layout 1 shows only the selected cell (main).
struct LayoutCase
{
    int count;
    QVector<int> mainCells;
};

const QVector<LayoutCase> kLayouts = {
        {1, {}}, // the selected cell: filled in by the test
        {4, {0, 1, 2, 3}},
        {6, {0}},
        {8, {0}},
        {9, {}},
        {10, {}},
        {13, {}},
        {16, {}},
        {25, {}},
        {36, {}},
        {49, {}},
        {64, {}},
};

QVector<int> mainCellsOf(int count, int selected)
{
    if (count == 1)
        return {selected};
    for (const LayoutCase &c : kLayouts) {
        if (c.count == count)
            return c.mainCells;
    }
    return {};
}

QString describe(int cell, const SlotView &v)
{
    return QStringLiteral("cell %1: handle %2 port %3 open %4 windows %5")
            .arg(cell)
            .arg(v.handle)
            .arg(v.port)
            .arg(v.portOpen)
            .arg(v.windows.size());
}

} // namespace

// The grid checks stop the test at their first failure.
#define CHECK_GRID(grid, devices)                                                                  \
    do {                                                                                           \
        checkGrid(grid, devices);                                                                  \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (0)
#define WAIT_FOR_SHOWN_STREAMS(grid)                                                               \
    do {                                                                                           \
        waitForShownStreams(grid);                                                                 \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (0)

class tst_LiveViewSimStreams : public QObject
{
    Q_OBJECT
private slots:
    void recorderChannelsThroughLayoutsAndFullScreen();
    void camerasMenuSwitchAndDrag();

private:
    // Every bound cell is listed by exactly one slot of its device, the one
    // its stream names; no slot keeps a stream or a port without viewers.
    // Cells on screen play the layout's stream.
    void checkGrid(MainviewVideoWidget *grid, const QList<LiveDevice *> &devices);
    // The streams of the cells on screen have had their header: the player
    // port was opened from it.
    void waitForShownStreams(MainviewVideoWidget *grid);
};

void tst_LiveViewSimStreams::checkGrid(MainviewVideoWidget *grid,
                                       const QList<LiveDevice *> &devices)
{
    const int count = grid->cellCount();
    const QVector<int> mainCells = mainCellsOf(count, grid->selectedIndex());
    QHash<LiveDevice *, int> viewers;
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i) {
        VideoForm *cell = grid->cell(i);
        if (!cell->isBound())
            continue;
        LiveDevice *device = nullptr;
        cell->getDevice(&device);
        QVERIFY2(devices.contains(device),
                 qPrintable(QStringLiteral("cell %1 shows an unknown record").arg(i)));
        int stream = -1;
        cell->getStream(&stream);
        const bool onScreen = !cell->isHidden();
        QCOMPARE(onScreen, count == 1 ? i == grid->selectedIndex() : i < count);
        if (onScreen)
            QVERIFY2(stream == (mainCells.contains(i) ? 0 : 1),
                     qPrintable(QStringLiteral("layout %1 cell %2 plays stream %3")
                                        .arg(count)
                                        .arg(i)
                                        .arg(stream)));
        const SlotView on = slotView(device, stream);
        const SlotView off = slotView(device, 1 - stream);
        QVERIFY2(on.windows == QList<OpenglRender *>{viewerOf(cell)}, qPrintable(describe(i, on)));
        QVERIFY2(on.handle > 0 && on.shown, qPrintable(describe(i, on)));
        QVERIFY2(off.windows.isEmpty() && off.handle == 0 && off.port == 0 && !off.shown,
                 qPrintable(describe(i, off)));
        ++viewers[device];
    }
    for (LiveDevice *device : devices) {
        QVERIFY2(viewers.value(device) <= 1, device->address);
        if (viewers.value(device) == 0) {
            for (int s = 0; s < 2; ++s) {
                const SlotView v = slotView(device, s);
                QVERIFY2(v.windows.isEmpty() && v.handle == 0 && v.port == 0,
                         qPrintable(describe(-1, v)));
            }
        }
    }
}

void tst_LiveViewSimStreams::waitForShownStreams(MainviewVideoWidget *grid)
{
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i) {
        VideoForm *cell = grid->cell(i);
        if (!cell->isBound() || cell->isHidden())
            continue;
        LiveDevice *device = nullptr;
        int stream = 0;
        cell->getDevice(&device);
        cell->getStream(&stream);
        QTRY_VERIFY2_WITH_TIMEOUT(slotView(device, stream).portOpen,
                                  qPrintable(describe(i, slotView(device, stream))),
                                  20000);
    }
}

void tst_LiveViewSimStreams::recorderChannelsThroughLayoutsAndFullScreen()
{
    SimClient client({simtest::recorderJson("SIM-NVR16", 16)});
    QVERIFY(client.ready());
    LiveDevice *recorder = client.addRecorder(0, "SIM-NVR16");
    QVERIFY(recorder);
    QCOMPARE(recorder->channelCount, 16);
    QList<LiveDevice *> channels;
    for (int n = 1; n <= 16; ++n) {
        channels << client.channel(recorder, n);
        QVERIFY(channels.last());
    }

    LivePage live(client, 1029, 740);
    MainView &page = live.page;
    MainviewVideoWidget *grid = live.grid();

    live.post(EVENT_SCREEN_LAYOUT, 16);
    for (LiveDevice *channel : channels)
        QCOMPARE(grid->playChannel(channel), 0);
    for (int i = 0; i < 16; ++i) {
        LiveDevice *shown = nullptr;
        grid->cell(i)->getDevice(&shown);
        QCOMPARE(shown, channels[i]);
    }
    CHECK_GRID(grid, channels);
    WAIT_FOR_SHOWN_STREAMS(grid);

    live.post(EVENT_SCREEN_LAYOUT, 64);
    CHECK_GRID(grid, channels);
    live.post(EVENT_SCREEN_LAYOUT, 16);
    CHECK_GRID(grid, channels);
    WAIT_FOR_SHOWN_STREAMS(grid);

    // Full screen keeps the layout and its streams; layouts chosen there
    // re-stream the cells as anywhere else.
    live.post(EVENT_FULL_SCREEN, 1);
    QVERIFY(page.isVideoFullScreen());
    CHECK_GRID(grid, channels);
    KorvaneEvent select(EVENT_CELL_SELECTED, 5);
    QCoreApplication::sendEvent(grid, &select);
    QCOMPARE(grid->selectedIndex(), 5);
    for (int count : {8, 6, 4, 1, 9, 64, 8}) {
        live.post(EVENT_SCREEN_LAYOUT, count);
        QCOMPARE(grid->cellCount(), count);
        CHECK_GRID(grid, channels);
        WAIT_FOR_SHOWN_STREAMS(grid);
    }
    live.post(EVENT_FULL_SCREEN, 0);
    QVERIFY(!page.isVideoFullScreen());
    CHECK_GRID(grid, channels);
    live.post(EVENT_SCREEN_LAYOUT, 16);
    CHECK_GRID(grid, channels);
    WAIT_FOR_SHOWN_STREAMS(grid);

    page.shutdown();
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        QVERIFY(!grid->cell(i)->isBound());
    CHECK_GRID(grid, channels); // every slot closed
}

// Cameras and a channel in a 6-cell layout: cell 0 plays main, the others
// sub; the menu's stream switch, a drag onto a free cell and onto a bound
// one, and stopping a channel keep each slot's viewer list right.
void tst_LiveViewSimStreams::camerasMenuSwitchAndDrag()
{
    SimClient client({simtest::cameraJson("SIM-CAM1"),
                      simtest::cameraJson("SIM-CAM2"),
                      simtest::recorderJson("SIM-NVR4", 4)});
    QVERIFY(client.ready());
    LiveDevice *cam1 = client.addCamera(0, "SIM-CAM1");
    LiveDevice *cam2 = client.addCamera(1, "SIM-CAM2");
    LiveDevice *recorder = client.addRecorder(2, "SIM-NVR4");
    QVERIFY(cam1 && cam2 && recorder);
    LiveDevice *ch2 = client.channel(recorder, 2);
    QVERIFY(ch2);
    const QList<LiveDevice *> devices{cam1, cam2, ch2};

    LivePage live(client, 1029, 740);
    MainView &page = live.page;
    MainviewVideoWidget *grid = live.grid();
    live.post(EVENT_SCREEN_LAYOUT, 6);
    QCOMPARE(grid->playChannel(cam1), 0);
    QCOMPARE(grid->playChannel(cam2), 0);
    QCOMPARE(grid->playChannel(ch2), 0);
    CHECK_GRID(grid, devices);
    WAIT_FOR_SHOWN_STREAMS(grid);

    // Menu: cell 1 (cam2) from sub to main and back.
    VideoForm *cell1 = grid->cell(1);
    QCOMPARE(cell1->toggleStream(), 0);
    int stream = -1;
    cell1->getStream(&stream);
    QCOMPARE(stream, 0);
    QCOMPARE(slotView(cam2, 0).windows, QList<OpenglRender *>{viewerOf(cell1)});
    QCOMPARE(slotView(cam2, 1).handle, 0);
    QTRY_VERIFY_WITH_TIMEOUT(slotView(cam2, 0).portOpen, 20000);
    QCOMPARE(cell1->toggleStream(), 0);
    CHECK_GRID(grid, devices);

    // Drag cell 2 (the channel) onto free cell 4, then cell 0 onto cell 4:
    // pictures and their streams travel with the cells.
    auto drag = [&](int from, int to) {
        KorvaneEvent select(EVENT_CELL_SELECTED, from);
        QCoreApplication::sendEvent(grid, &select);
        const QPoint a = grid->pos() + grid->cell(from)->geometry().center();
        const QPoint b = grid->pos() + grid->cell(to)->geometry().center();
        QMouseEvent move(QEvent::MouseMove,
                         a,
                         page.mapToGlobal(a),
                         Qt::NoButton,
                         Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &move);
        QMouseEvent release(QEvent::MouseButtonRelease,
                            b,
                            page.mapToGlobal(b),
                            Qt::LeftButton,
                            Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&page, &release);
    };
    drag(2, 4);
    QVERIFY(!grid->cell(2)->isBound());
    QVERIFY(grid->cell(4)->isBound());
    QCOMPARE(slotView(ch2, 1).windows, QList<OpenglRender *>{viewerOf(grid->cell(4))});
    drag(0, 4);
    LiveDevice *in0 = nullptr;
    LiveDevice *in4 = nullptr;
    grid->cell(0)->getDevice(&in0);
    grid->cell(4)->getDevice(&in4);
    QCOMPARE(in0, ch2);
    QCOMPARE(in4, cam1);
    QCOMPARE(slotView(ch2, 1).windows, QList<OpenglRender *>{viewerOf(grid->cell(0))});
    QCOMPARE(slotView(cam1, 0).windows, QList<OpenglRender *>{viewerOf(grid->cell(4))});

    // The next layout puts every cell on its layout's stream again.
    live.post(EVENT_SCREEN_LAYOUT, 8);
    CHECK_GRID(grid, devices);
    WAIT_FOR_SHOWN_STREAMS(grid);

    QCOMPARE(grid->stopChannel(cam1), 0);
    QVERIFY(!grid->cell(4)->isBound());
    CHECK_GRID(grid, devices);
    page.shutdown();
    CHECK_GRID(grid, devices);
}

QTEST_MAIN(tst_LiveViewSimStreams)
#include "tst_LiveViewSimStreams.moc"
