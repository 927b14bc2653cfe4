// The video grid inside the live-view page: which cell and stream a new
// channel gets, layout changes, selection, dragging pictures between cells,
// drops from the device tree, full screen and the play-status save timer.
#include "LiveViewFakes.h"
#include "tests/shell/PrivateDisplay.h"

#include "device/EventPayloads.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoForm.h"

#include <QProcess>
#include <QScreen>
#include <QSemaphore>
#include <QStandardItem>
#include <QTreeView>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

struct PageFixture
{
    RegistryFixture reg;
    FakeLiveStreams streams;
    std::unique_ptr<MainView> page;

    PageFixture()
    {
        setLiveStreams(&streams);
        reg.addGroup("Default", 1);
        page.reset(new MainView(nullptr, &reg.registry, &reg.store));
        // The fixed size is what the geometry checks below rely on: with the list shown, the grid
        // sits at x 229 and is 1029 - 221 - 12 = 796 wide and 700 high; with the list hidden, it
        // sits at x 8 and is 1029 - 12 = 1017 wide.
        page->resize(1029, 740);
        // Lays the children out without showing the page, so cell geometry and centreOf work in
        // tests that never show a window.
        page->layoutWidgets();
    }
    // The page is destroyed before the fake streams are removed, so the page never runs after
    // setLiveStreams(nullptr).
    ~PageFixture()
    {
        page.reset();
        setLiveStreams(nullptr);
    }
    MainviewVideoWidget *grid() const { return page->videoWidget(); }
    VideoForm *cell(int i) const { return grid()->cell(i); }
    // The out-parameter starts at nullptr, so an empty cell reads as nullptr, which
    // dragMovesToEmptyCell expects.
    LiveDevice *deviceIn(int i) const
    {
        LiveDevice *device = nullptr;
        cell(i)->getDevice(&device);
        return device;
    }
    int streamOf(int i) const
    {
        // The stream number starts at -1. The tests compare it with 0 (main) or 1 (sub).
        int stream = -1;
        cell(i)->getStream(&stream);
        return stream;
    }
    LiveDevice *device(int n)
    {
        const QByteArray address = "10.0.0." + QByteArray::number(n);
        // Reusing an existing device keeps repeated calls on the same pointer, so comparisons such
        // as deviceIn(0) == a hold.
        if (LiveDevice *d = reg.registry.findDevice(QString::fromLatin1(address)))
            return d;
        LiveDevice *d = reg.addDevice(address.constData());
        page->deviceList()->addDeviceItem(d); // as the main window does for a new device
        return d;
    }
    void select(int index)
    {
        // sendEvent handles the selection synchronously, so selectedIndex reflects it as soon as
        // select returns.
        KorvaneEvent event(EVENT_CELL_SELECTED, index);
        QCoreApplication::sendEvent(grid(), &event);
    }
    // Gives a point in page coordinates, because mouse() sends its events to the page, not to the
    // grid or the cell.
    QPoint centreOf(int i) const { return grid()->pos() + cell(i)->geometry().center(); }
    void mouse(QEvent::Type type, const QPoint &pagePoint, Qt::MouseButtons buttons)
    {
        // Qt::LeftButton is the button that caused the event, and buttons is the set held during
        // it. A move with Qt::NoButton is how a test shows "no drag".
        QMouseEvent event(type,
                          pagePoint,
                          page->mapToGlobal(pagePoint),
                          Qt::LeftButton,
                          buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(page.get(), &event);
    }
    // No press is sent: the drag is a held-button move over the source, then a release over the
    // target. Tests select the source cell first.
    void drag(int from, int to)
    {
        mouse(QEvent::MouseMove, centreOf(from), Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, centreOf(to), Qt::NoButton);
    }
    // Reads the stream slot's window list under the slot's lock. The cell is compared as an
    // OpenglRender pointer, the element type of that list.
    bool windowsHold(LiveDevice *device, int stream, VideoForm *c)
    {
        StreamSlot &slot = device->streams[stream];
        QMutexLocker lock(&slot.lock);
        return slot.windows.contains(static_cast<OpenglRender *>(c));
    }
};

} // namespace

class tst_MainviewVideoWidget : public QObject
{
    Q_OBJECT
private slots:
    void startsWithNineEmptyCells();
    void newChannelCellAndStream_data();
    void newChannelCellAndStream();
    void channelShownAlreadyOnlyMovesSelection();
    void layoutChangeHidesAndSwitchesStreams();
    void unknownCountKeepsCells();
    void cellSelection();
    void selectChannelCell();
    void dragExchangesPictures();
    void dragMovesToEmptyCell();
    void releaseOnSelectedCellKeepsDragPending();
    void dropFromTree_data();
    void dropFromTree();
    void dropRefusesRecorderAndShownChannel();
    void doubleClickZoomsAndRestores();
    void escapeAndFullScreen();
    void fullScreenCellsFillTheScreen_data();
    void fullScreenCellsFillTheScreen();
    void listButtonMovesGrid();
    void saveTimerKeepsChangeWhileSaveRuns();
    void shutdownWaitsForRunningSave();
    void stopChannel();
    void destroyedPageLeavesItsStreams();
    void sixteenChannelsThroughLayoutsAndFullScreen();
};

// A new page shows the first nine of kCellCount cells, all empty, with cell 0 selected. Every cell
// past the ninth is hidden.
void tst_MainviewVideoWidget::startsWithNineEmptyCells()
{
    PageFixture f;
    QCOMPARE(f.grid()->cellCount(), 9);
    QCOMPARE(f.grid()->selectedIndex(), 0);
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i) {
        QVERIFY(!f.cell(i)->isBound());
        QCOMPARE(f.cell(i)->isHidden(), i >= 9);
    }
}

// Each row is the layout, the selected cell, how many channels are played first, and the cell and
// stream the new channel must get. Rows 6 and 8 play main only in cell 0. Rows 9 and up play sub.
// A full layout replaces the selected cell, even one hidden outside the layout (12 in layout 4).
// Count 7 has no layout, so it takes the first free cell among 0..6 on sub.
void tst_MainviewVideoWidget::newChannelCellAndStream_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("bindFirst"); // channels opened before, filling the first free cells
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("stream");

    QTest::newRow("4: first free cell, main") << 4 << 0 << 0 << 0 << 0;
    QTest::newRow("4: third channel") << 4 << 0 << 2 << 2 << 0;
    QTest::newRow("4 full: the selected cell") << 4 << 2 << 4 << 2 << 0;
    QTest::newRow("6: cell 0 main") << 6 << 0 << 0 << 0 << 0;
    QTest::newRow("6: cell 1 sub") << 6 << 0 << 1 << 1 << 1;
    QTest::newRow("8: cell 0 main") << 8 << 0 << 0 << 0 << 0;
    QTest::newRow("8: cell 3 sub") << 8 << 0 << 3 << 3 << 1;
    QTest::newRow("9: sub") << 9 << 0 << 0 << 0 << 1;
    QTest::newRow("10: cell 0 sub") << 10 << 0 << 0 << 0 << 1;
    QTest::newRow("13: cell 0 sub") << 13 << 0 << 0 << 0 << 1;
    QTest::newRow("16: sub") << 16 << 0 << 5 << 5 << 1;
    QTest::newRow("64: sub") << 64 << 0 << 0 << 0 << 1;
    QTest::newRow("1: replaces the selected cell, main") << 1 << 3 << 1 << 3 << 0;
    QTest::newRow("4 full, selected outside the layout") << 4 << 12 << 4 << 12 << 0;
    QTest::newRow("7 (no layout): first free among 0..6, sub") << 7 << 0 << 2 << 2 << 1;
}

// The new channel replaces a bound cell only when 'before' is non-null. The old device must then
// be stopped first and left showing neither stream.
void tst_MainviewVideoWidget::newChannelCellAndStream()
{
    QFETCH(int, layout);
    QFETCH(int, selected);
    QFETCH(int, bindFirst);
    QFETCH(int, cell);
    QFETCH(int, stream);

    PageFixture f;
    // Selection is set before the layout, so a selected index outside the layout (row with 12)
    // survives the change.
    f.select(selected);
    f.grid()->setScreenNum(layout);
    for (int i = 0; i < bindFirst; ++i)
        QCOMPARE(f.grid()->playChannel(f.device(100 + i)), 0);
    LiveDevice *before = f.deviceIn(cell);
    LiveDevice *fresh = f.device(1);
    // Clearing the call log means first() and last() below refer only to the playChannel under
    // test.
    f.streams.calls.clear();

    QCOMPARE(f.grid()->playChannel(fresh), 0);
    QVERIFY(f.cell(cell)->isBound());
    QCOMPARE(f.deviceIn(cell), fresh);
    QCOMPARE(f.streamOf(cell), stream);
    QVERIFY(f.grid()->isPlayStatusChanged());
    if (before) {
        QVERIFY(f.streams.calls.first().startsWith(QStringLiteral("stop 10.0.0.")));
        QVERIFY(!before->streams[0].shown && !before->streams[1].shown);
    }
    QCOMPARE(f.streams.calls.last(), QStringLiteral("start 10.0.0.1 %1").arg(stream));
}

// Playing a channel that is already in a cell only moves selection there. It sends no stream calls
// and leaves the other cells as they were.
void tst_MainviewVideoWidget::channelShownAlreadyOnlyMovesSelection()
{
    PageFixture f;
    LiveDevice *a = f.device(1);
    LiveDevice *b = f.device(2);
    f.grid()->playChannel(a);
    f.grid()->playChannel(b);
    f.select(1);
    f.streams.calls.clear();
    QCOMPARE(f.grid()->playChannel(a), 0);
    QCOMPARE(f.grid()->selectedIndex(), 0);
    QVERIFY(f.streams.calls.isEmpty());
    QCOMPARE(f.deviceIn(1), b);
}

// Layout changes keep every binding. Hidden cells keep their stream, while visible cells switch to
// the stream their position gets in the new layout: cells 0..3 move to main in layout 4, back to
// sub in 16, and only cell 0 is main in 6.
void tst_MainviewVideoWidget::layoutChangeHidesAndSwitchesStreams()
{
    PageFixture f;
    f.grid()->setScreenNum(16);
    for (int i = 0; i < 16; ++i)
        f.grid()->playChannel(f.device(i + 1));
    for (int i = 0; i < 16; ++i)
        QCOMPARE(f.streamOf(i), 1);

    f.grid()->setScreenNum(4);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(f.cell(i)->isBound());
        QCOMPARE(f.cell(i)->isHidden(), i >= 4);
        QCOMPARE(f.streamOf(i), i < 4 ? 0 : 1);
    }

    f.grid()->setScreenNum(16);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(!f.cell(i)->isHidden());
        QCOMPARE(f.streamOf(i), 1);
    }

    f.grid()->setScreenNum(6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(f.streamOf(i), i == 0 ? 0 : 1);
    // The cell's window registration moves with its stream: in layout 6, cell 0 is listed in slot
    // 0 and no longer in slot 1.
    QVERIFY(f.windowsHold(f.deviceIn(0), 0, f.cell(0)));
    QVERIFY(!f.windowsHold(f.deviceIn(0), 1, f.cell(0)));

    f.select(2);
    f.grid()->setScreenNum(1);
    QVERIFY(f.grid()->isOneCell());
    for (int i = 0; i < 16; ++i)
        QCOMPARE(f.cell(i)->isHidden(), i != 2);
    QCOMPARE(f.streamOf(2), 0);
    // One cell fills the grid inside a 1-pixel border. With the grid at 796x700, that is QRect(1,
    // 1, 794, 698).
    QCOMPARE(f.cell(2)->geometry(), QRect(1, 1, f.grid()->width() - 2, f.grid()->height() - 2));
}

// An unknown count is stored as the cell count, but cell geometry and visibility stay as the
// previous 9-cell layout left them, so cell 8 is still shown.
void tst_MainviewVideoWidget::unknownCountKeepsCells()
{
    PageFixture f;
    const QRect before = f.cell(0)->geometry();
    f.grid()->setScreenNum(7);
    QCOMPARE(f.grid()->cellCount(), 7);
    QCOMPARE(f.cell(0)->geometry(), before);
    QVERIFY(!f.cell(8)->isHidden());
}

void tst_MainviewVideoWidget::cellSelection()
{
    PageFixture f;
    LiveDevice *a = f.device(1);
    f.grid()->playChannel(a); // cell 0
    QTreeView *tree = f.page->deviceList()->treeView();

    // The cell is highlighted before the selection event, and the grid's handling of the next
    // selection must clear this highlight.
    f.cell(3)->setSelected(1);
    f.select(3);
    QCOMPARE(f.grid()->selectedIndex(), 3);
    QVERIFY(!tree->currentIndex().isValid() || tree->selectionModel()->selectedIndexes().isEmpty());

    f.cell(0)->setSelected(1);
    f.select(0);
    QCOMPARE(f.grid()->selectedIndex(), 0);
    QVERIFY(!f.cell(3)->isSelected());
    QCOMPARE(tree->currentIndex(),
             f.page->deviceList()->deviceItem(QStringLiteral("10.0.0.1"))->index());

    // The selected cell again: index 0 re-highlights and syncs the tree,
    // any other index changes nothing.
    tree->setCurrentIndex(QModelIndex());
    f.cell(0)->setSelected(0);
    f.select(0);
    QVERIFY(f.cell(0)->isSelected());
    QCOMPARE(tree->currentIndex(),
             f.page->deviceList()->deviceItem(QStringLiteral("10.0.0.1"))->index());

    // Cell 4 is selected first, so the second select(4) is "the selected cell again" with a
    // non-zero index.
    f.select(4);
    tree->setCurrentIndex(QModelIndex());
    f.select(4);
    QVERIFY(!tree->currentIndex().isValid());
}

// selectChannelCell returns 0 and highlights the channel's cell. For a channel in no cell it also
// returns 0, keeps the index and only clears the highlight. Null returns -1.
void tst_MainviewVideoWidget::selectChannelCell()
{
    PageFixture f;
    LiveDevice *a = f.device(1);
    LiveDevice *b = f.device(2);
    f.grid()->playChannel(a);
    f.grid()->playChannel(b);
    f.cell(0)->setSelected(1);

    QCOMPARE(f.grid()->selectChannelCell(b), 0);
    QCOMPARE(f.grid()->selectedIndex(), 1);
    QVERIFY(f.cell(1)->isSelected());
    QVERIFY(!f.cell(0)->isSelected());

    QCOMPARE(f.grid()->selectChannelCell(f.device(3)), 0);
    QCOMPARE(f.grid()->selectedIndex(), 1);
    QVERIFY(!f.cell(1)->isSelected());
    QCOMPARE(f.grid()->selectChannelCell(nullptr), -1);
}

// In layout 6, cell 0 plays main and cell 1 plays sub. A drag from 0 to 1 swaps the pictures. Each
// device keeps its own stream, sound and window-list entry, so a ends in cell 1 on main, and
// selection moves to the target.
void tst_MainviewVideoWidget::dragExchangesPictures()
{
    PageFixture f;
    f.grid()->setScreenNum(6);
    LiveDevice *a = f.device(1);
    LiveDevice *b = f.device(2);
    f.grid()->playChannel(a); // cell 0, main
    f.grid()->playChannel(b); // cell 1, sub
    // Sound is opened on the source so the check can show it moving with the picture rather than
    // staying with the cell.
    f.cell(0)->applySoundState(true);
    f.select(0);

    f.drag(0, 1);
    QVERIFY(!f.page->isDragging());
    QCOMPARE(f.deviceIn(0), b);
    QCOMPARE(f.streamOf(0), 1);
    QCOMPARE(f.deviceIn(1), a);
    QCOMPARE(f.streamOf(1), 0);
    QVERIFY(f.cell(1)->isVoiceOpen());
    QVERIFY(!f.cell(0)->isVoiceOpen());
    QVERIFY(f.cell(0)->isBound() && f.cell(1)->isBound());
    // The stream slots follow the pictures.
    QVERIFY(f.windowsHold(a, 0, f.cell(1)));
    QVERIFY(!f.windowsHold(a, 0, f.cell(0)));
    QVERIFY(f.windowsHold(b, 1, f.cell(0)));
    QVERIFY(!f.windowsHold(b, 1, f.cell(1)));
    QCOMPARE(f.grid()->selectedIndex(), 1);
    QVERIFY(f.grid()->isPlayStatusChanged());
}

// Dropping on an empty cell moves the channel: the source is left unbound with no device, the
// target takes the stream's window entry, and selection follows.
void tst_MainviewVideoWidget::dragMovesToEmptyCell()
{
    PageFixture f;
    f.grid()->setScreenNum(4);
    LiveDevice *a = f.device(1);
    f.grid()->playChannel(a);
    f.select(0);

    f.drag(0, 3);
    QVERIFY(!f.cell(0)->isBound());
    QCOMPARE(f.deviceIn(0), nullptr);
    QVERIFY(f.cell(3)->isBound());
    QCOMPARE(f.deviceIn(3), a);
    QCOMPARE(f.streamOf(3), 0);
    QVERIFY(f.windowsHold(a, 0, f.cell(3)));
    QVERIFY(!f.windowsHold(a, 0, f.cell(0)));
    QCOMPARE(f.grid()->selectedIndex(), 3);
}

// A release over the selected cell itself leaves the drag pending. The next release over another
// cell completes it, here moving a from cell 0 to cell 2.
void tst_MainviewVideoWidget::releaseOnSelectedCellKeepsDragPending()
{
    PageFixture f;
    f.grid()->setScreenNum(4);
    LiveDevice *a = f.device(1);
    f.grid()->playChannel(a);
    f.select(0);

    f.drag(0, 0);
    QVERIFY(f.page->isDragging());
    QCOMPARE(f.deviceIn(0), a);

    f.mouse(QEvent::MouseButtonRelease, f.centreOf(2), Qt::NoButton);
    QVERIFY(!f.page->isDragging());
    QCOMPARE(f.deviceIn(2), a);

    // A move without a button held is no drag.
    f.select(2);
    // No button is held during this move, so the release over cell 1 must not move anything.
    f.mouse(QEvent::MouseMove, f.centreOf(2), Qt::NoButton);
    f.mouse(QEvent::MouseButtonRelease, f.centreOf(1), Qt::NoButton);
    QCOMPARE(f.deviceIn(2), a);
    QVERIFY(!f.cell(1)->isBound());
}

// The stream a dropped device gets depends on the layout: sub for 9 cells, main for 4.
void tst_MainviewVideoWidget::dropFromTree_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("stream");
    QTest::newRow("9 cells: sub") << 9 << 1;
    QTest::newRow("4 cells: main") << 4 << 0;
}

void tst_MainviewVideoWidget::dropFromTree()
{
    QFETCH(int, layout);
    QFETCH(int, stream);
    PageFixture f;
    f.grid()->setScreenNum(layout);
    LiveDevice *old = f.device(1);
    LiveDevice *dropped = f.device(2);
    f.grid()->playChannel(old);
    f.grid()->playChannel(f.device(3));

    QVERIFY(f.page->dropDevice(dropped, f.centreOf(1)));
    QCOMPARE(f.deviceIn(1), dropped);
    QCOMPARE(f.streamOf(1), stream);
    QCOMPARE(f.deviceIn(0), old);
    QVERIFY(f.streams.calls.contains(QStringLiteral("stop 10.0.0.3 %1").arg(stream)));
    QCOMPARE(f.grid()->selectedIndex(), 1);

    // Outside every cell nothing happens.
    QVERIFY(!f.page->dropDevice(f.device(4), QPoint(1, 1)));
}

// A recorder is added with 4 channels. The recorder itself is refused as a drop, one of its
// channels is accepted, and the same channel is refused a second time because a cell already shows
// it.
void tst_MainviewVideoWidget::dropRefusesRecorderAndShownChannel()
{
    PageFixture f;
    LiveDevice *recorder = f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 4);
    LiveDevice *channel = f.reg.channel("10.0.1.1", 2);
    QVERIFY(channel);
    QVERIFY(!f.page->dropDevice(recorder, f.centreOf(0)));
    QVERIFY(!f.cell(0)->isBound());

    QVERIFY(f.page->dropDevice(channel, f.centreOf(0)));
    QVERIFY(!f.page->dropDevice(channel, f.centreOf(1)));
    QVERIFY(!f.cell(1)->isBound());
}

// A double click on the selected cell 4 of nine zooms to one cell and saves the count 9. A second
// double click restores 9 and clears the saved count to 0.
void tst_MainviewVideoWidget::doubleClickZoomsAndRestores()
{
    PageFixture f;
    f.grid()->setScreenNum(9);
    f.grid()->playChannel(f.device(1));
    f.select(4);

    // processEvents follows each double click, so any events it posted are handled before the
    // checks.
    QTest::mouseDClick(f.cell(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.grid()->cellCount(), 1);
    QCOMPARE(f.grid()->savedCellCount(), 9);
    QVERIFY(!f.cell(4)->isHidden());
    QVERIFY(f.cell(0)->isHidden());

    QTest::mouseDClick(f.cell(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.grid()->cellCount(), 9);
    QCOMPARE(f.grid()->savedCellCount(), 0);

    // One cell with nothing saved: nothing changes.
    f.grid()->setScreenNum(1);
    // In layout 1 with no saved count there is nothing to restore, so the count stays 1.
    QTest::mouseDClick(f.cell(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(f.grid()->cellCount(), 1);
}

void tst_MainviewVideoWidget::escapeAndFullScreen()
{
    PageFixture f;
    // Escape while not full screen changes nothing but marks a change.
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!f.page->isVideoFullScreen());
    QVERIFY(f.grid()->isPlayStatusChanged());

    // In full screen the grid becomes a top-level window.
    f.page->setVideoFullScreen(true);
    QVERIFY(f.page->isVideoFullScreen());
    QVERIFY(f.grid()->isWindow());

    // A double click in full screen leaves it without a layout change.
    QTest::mouseDClick(f.cell(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(!f.page->isVideoFullScreen());
    QVERIFY(!f.grid()->isWindow());
    QCOMPARE(f.grid()->cellCount(), 9);
    // Back from full screen, the grid returns to its place in the page: x 229, 1029 - 221 - 12 =
    // 796 wide and 700 high.
    QCOMPARE(f.grid()->geometry(), QRect(229, 0, 1029 - 221 - 12, 700));

    f.page->setVideoFullScreen(true);
    QTest::keyClick(f.grid(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!f.page->isVideoFullScreen());
}

void tst_MainviewVideoWidget::fullScreenCellsFillTheScreen_data()
{
    QTest::addColumn<int>(
            "display"); // 0 here (offscreen), 1 X server, 2 X server with window manager
    QTest::newRow("offscreen") << 0;
    QTest::newRow("X server") << 1;
    QTest::newRow("window manager") << 2;
}

// Full screen: the grid takes the screen and its cells follow; back from
// full screen the grid has its place in the page again.
void tst_MainviewVideoWidget::fullScreenCellsFillTheScreen()
{
    // For display 1 or 2, the test runs itself again as a child process on a private X server. Any
    // failure output from the child becomes the message of this check.
    QFETCH(int, display);
    if (display > 0) {
        // The same check in a copy of this test drawing on an X server of its own.
        if (!PrivateDisplay::available(display == 2))
            QSKIP("Xvfb or openbox missing");
        PrivateDisplay x;
        QVERIFY(x.start(display == 2));
        QProcess copy;
        copy.setProcessEnvironment(x.environment());
        copy.setProcessChannelMode(QProcess::MergedChannels);
        // The argument picks only this function's "offscreen" row, so the child takes the
        // in-process branch below, but on the display that x.environment() names.
        copy.start(QCoreApplication::applicationFilePath(),
                   {"fullScreenCellsFillTheScreen:offscreen"});
        // The child must finish within 60 seconds and exit with code 0.
        QVERIFY(copy.waitForFinished(60000));
        QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, copy.readAll());
        return;
    }
    // In process, the page is shown and waited on until exposed, and the grid's in-page rectangle
    // is kept for the check after full screen.
    PageFixture f;
    f.page->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
    f.grid()->setScreenNum(9);
    const QRect inPage = f.grid()->geometry();
    const QSize screen = f.page->screen()->geometry().size();

    // The cells follow the grid's size when its resize arrives, which the
    // window system may deliver after the size is already set.
    const auto covered = [&f] {
        // The union of the nine cells' rectangles, compared with the grid's size.
        QRect r;
        for (int i = 0; i < 9; ++i)
            r |= f.cell(i)->geometry();
        return r;
    };
    f.page->setVideoFullScreen(true);
    QTRY_COMPARE_WITH_TIMEOUT(f.grid()->size(), screen, 10000);
    for (int i = 0; i < 9; ++i)
        QVERIFY(f.cell(i)->isVisible());
    // Cell edges are whole pixels of a third of the screen.
    QTRY_VERIFY2_WITH_TIMEOUT(covered().width() >= screen.width() - 3
                                      && covered().height() >= screen.height() - 3,
                              qPrintable(QStringLiteral("cells cover %1x%2 of %3x%4")
                                                 .arg(covered().width())
                                                 .arg(covered().height())
                                                 .arg(screen.width())
                                                 .arg(screen.height())),
                              10000);

    // Leaving full screen must restore the in-page geometry exactly, and the cells must cover it
    // to within 3 pixels without going past it.
    f.page->setVideoFullScreen(false);
    QTRY_COMPARE_WITH_TIMEOUT(f.grid()->geometry(), inPage, 10000);
    QVERIFY(!f.grid()->isWindow());
    QTRY_VERIFY_WITH_TIMEOUT(covered().width() <= inPage.width()
                                     && covered().width() >= inPage.width() - 3
                                     && covered().height() <= inPage.height()
                                     && covered().height() >= inPage.height() - 3,
                             10000);
}

// Hiding the list moves the grid to x 8 and widens it to 1017. The show button sits at QRect(0,
// 340, 8, 8), since (740 - 40) / 2 - 10 = 340.
void tst_MainviewVideoWidget::listButtonMovesGrid()
{
    PageFixture f;
    QCOMPARE(f.grid()->x(), 229);
    QTest::mouseClick(f.page->leftShowButton(), Qt::LeftButton);
    QVERIFY(!f.page->isListShown());
    QCOMPARE(f.grid()->x(), 8);
    QCOMPARE(f.grid()->width(), 1029 - 12);
    QCOMPARE(f.page->leftShowButton()->geometry(), QRect(0, (740 - 40) / 2 - 10, 8, 8));
}

// The second handler is the save. It blocks on the gate while the test goes on, so the save runs
// away from the calling thread and isSaveRunning can be observed.
void tst_MainviewVideoWidget::saveTimerKeepsChangeWhileSaveRuns()
{
    PageFixture f;
    QSemaphore gate;
    std::atomic<int> saves{0};
    f.grid()->setPlayStatusHandlers({}, [&] {
        ++saves;
        gate.acquire();
    });

    // A tick with no change marked starts no save.
    f.grid()->onSaveTimer();
    QVERIFY(!f.grid()->isSaveRunning()); // nothing changed

    f.grid()->markPlayStatusChanged();
    f.grid()->onSaveTimer();
    // Starting a save clears the change flag.
    QVERIFY(f.grid()->isSaveRunning());
    QVERIFY(!f.grid()->isPlayStatusChanged());

    // A change while the save runs waits for the next tick, not for another change.
    f.grid()->markPlayStatusChanged();
    f.grid()->onSaveTimer();
    QVERIFY(f.grid()->isPlayStatusChanged());

    // Each gate.release lets one blocked save finish before waitForSave returns. The total of 2
    // shows that the tick during the running save started nothing.
    gate.release();
    f.grid()->waitForSave();
    f.grid()->onSaveTimer();
    QVERIFY(!f.grid()->isPlayStatusChanged());
    gate.release();
    f.grid()->waitForSave();
    QCOMPARE(saves.load(), 2);
}

// shutdown must wait for a running save and then save once more, so there are 2 saves in total and
// never two at once.
void tst_MainviewVideoWidget::shutdownWaitsForRunningSave()
{
    PageFixture f;
    QSemaphore gate;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::atomic<int> saves{0};
    f.grid()->setPlayStatusHandlers({}, [&] {
        if (++running > 1)
            overlapped = true;
        if (saves++ == 0)
            gate.acquire(); // the background save holds on
        --running;
    });
    f.grid()->markPlayStatusChanged();
    f.grid()->onSaveTimer();
    QVERIFY(f.grid()->isSaveRunning());
    // A QSemaphore keeps the permit whether this release comes before or after the save blocks, so
    // the thread order does not matter.
    std::thread releaser([&] { gate.release(); });
    f.page->shutdown();
    releaser.join();
    QCOMPARE(saves.load(), 2);
    QVERIFY(!overlapped);
}

// stopChannel returns 0 and unbinds the channel's cell, -2 for a channel no cell shows, and -1 for
// null. stopAllCells unbinds every cell up to kCellCount.
void tst_MainviewVideoWidget::stopChannel()
{
    PageFixture f;
    LiveDevice *a = f.device(1);
    f.grid()->playChannel(a);
    f.grid()->setScreenNum(4);
    f.grid()->playChannel(f.device(2));
    QCOMPARE(f.grid()->stopChannel(a), 0);
    QVERIFY(!f.cell(0)->isBound());
    QCOMPARE(f.grid()->stopChannel(a), -2);
    QCOMPARE(f.grid()->stopChannel(nullptr), -1);
    f.grid()->stopAllCells();
    for (int i = 0; i < MainviewVideoWidget::kCellCount; ++i)
        QVERIFY(!f.cell(i)->isBound());
}

// A page destroyed without its shutdown must still take its cells out of the
// streams' window lists: a decode thread would otherwise draw into freed cells.
void tst_MainviewVideoWidget::destroyedPageLeavesItsStreams()
{
    PageFixture f;
    f.grid()->setScreenNum(4);
    LiveDevice *a = f.device(1);
    LiveDevice *b = f.device(2);
    f.grid()->playChannel(a);
    f.grid()->playChannel(b);
    QVERIFY(f.cell(0)->isBound() && f.cell(1)->isBound());
    // Destroying the page without calling shutdown. Each device's every stream slot is then
    // checked under its lock.
    f.page.reset();
    for (LiveDevice *d : {a, b}) {
        for (StreamSlot &slot : d->streams) {
            QMutexLocker lock(&slot.lock);
            QVERIFY(slot.windows.isEmpty());
        }
    }
}

// Recorder channels and cameras in a 16-cell layout, on to 64 and back, then
// a layout chosen while the grid is full screen: every cell of the layout is
// shown and plays the layout's stream.
void tst_MainviewVideoWidget::sixteenChannelsThroughLayoutsAndFullScreen()
{
    // The recorder's 8 channels fill cells 0..7 in order and the cameras fill cells 8..15, all on
    // sub, so cell 2 holds channel 3.
    PageFixture f;
    f.reg.addDevice(
            "10.0.1.1", DeviceKind::RecorderByAddress, "Default", "", DeviceState::Online, 8);
    f.grid()->setScreenNum(16);
    for (int n = 1; n <= 8; ++n)
        QCOMPARE(f.grid()->playChannel(f.reg.channel("10.0.1.1", n)), 0);
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(f.grid()->playChannel(f.device(i)), 0);
    for (int i = 0; i < 16; ++i) {
        QVERIFY(f.cell(i)->isBound());
        QCOMPARE(f.streamOf(i), 1);
    }
    QCOMPARE(f.deviceIn(2), f.reg.channel("10.0.1.1", 3));

    // Layout 64 shows every cell. Going back to 16 hides cells 16..63 again.
    f.grid()->setScreenNum(64);
    for (int i = 0; i < 64; ++i)
        QVERIFY(!f.cell(i)->isHidden());
    f.grid()->setScreenNum(16);
    for (int i = 0; i < 64; ++i)
        QCOMPARE(f.cell(i)->isHidden(), i >= 16);

    f.page->setVideoFullScreen(true);
    // A layout chosen in full screen applies there too: cells 8..15 are hidden, and only cell 0
    // switches to main, with its window entry in slot 0.
    f.grid()->setScreenNum(8);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(f.cell(i)->isHidden(), i >= 8);
        QCOMPARE(f.streamOf(i), i == 0 ? 0 : 1);
    }
    QVERIFY(f.windowsHold(f.deviceIn(0), 0, f.cell(0)));
    f.page->setVideoFullScreen(false);
    // Leaving full screen keeps the 8-cell layout chosen inside it.
    QCOMPARE(f.grid()->cellCount(), 8);
    for (int i = 0; i < 8; ++i)
        QVERIFY(!f.cell(i)->isHidden());
}

// QTEST_MAIN creates the application and runs the private slots as tests. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_MainviewVideoWidget)
#include "tst_MainviewVideoWidget.moc"
