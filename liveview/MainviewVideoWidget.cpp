/*
 * Runs the live-view video grid. The constructor creates all cells once. setScreenNum, applyLayout
 * and placeCells then decide which cells are shown, where they sit and which stream each requests,
 * and resizeEvent re-places them whenever the widget changes size. playChannel either reuses a
 * cell already showing the channel or binds the cell getTargetCell picks: the first free cell of
 * the layout, or else the selected one. Selection arrives as a posted event and is mirrored into
 * the device tree. The short timer lets bound cells repaint, the long timer starts the background
 * play-status save when m_changed is set, and the destructor waits for any running save before it
 * frees the cells.
 */
#include "liveview/MainviewVideoWidget.h"

#include "common/Globals.h"
#include "device/EventPayloads.h"
#include "device/LiveDevice.h"
#include "liveview/GridLayout.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/VideoForm.h"
#include "liveview/VideoFormConsole.h"
#include "media/AudioInput.h"
#include "nvrconfig/CNVRConfig.h"
#include "ui_MainviewVideoWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QResizeEvent>
#include <QThreadPool>

#include <cstring>
#ifdef __GLIBC__
#include <malloc.h>
#endif

MainviewVideoWidget::MainviewVideoWidget(MainView *page, QWidget *parent)
    : QWidget(parent ? parent : static_cast<QWidget *>(page))
    , ui(new Ui::MainviewVideoWidget)
    , m_page(page)
{
    ui->setupUi(this);
    setWindowTitle(g_appTitle); // a window of its own when full screen
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(75, 75, 75));
    setPalette(pal);
    // Without auto-fill the grey Window colour set above is not painted wherever no cell covers
    // the widget.
    setAutoFillBackground(true);
    // Before the cells, which take their bars' pictures from it.
    setStyleSheet(VideoFormConsole::buttonStyleSheet());
    createCells();
    // The grid is handed to the save thread before the save timer starts, because that timer is
    // what starts the thread.
    m_saveThread.setGrid(this);
    // The timer ids are kept so that timerEvent can tell the repaint tick apart from the save
    // tick.
    m_repaintTimer = startTimer(kRepaintMs);
    m_saveTimer = startTimer(kSaveMs);
}

MainviewVideoWidget::~MainviewVideoWidget()
{
    // A save still running reads the cells: let it end before they go.
    m_saveThread.wait();
    // Bound cells are viewers of live streams: detach them before they are
    // freed, so no decode thread hands a frame to a deleted cell.
    for (VideoForm *c : m_cells) {
        if (c)
            c->detachStream();
    }
    // Deleting a QObject child removes it from its parent, so these objects are not freed a second
    // time when the QWidget base destroys its remaining children.
    delete m_nvrDialog;
    m_nvrDialog = nullptr;
    delete m_talkCapture;
    m_talkCapture = nullptr;
    for (VideoForm *&c : m_cells) {
        delete c;
        c = nullptr;
    }
}

void MainviewVideoWidget::createCells()
{
    // Every slot of m_cells is filled here and keeps its cell until the destructor, which is why
    // later loops dereference cells without null checks.
    for (int i = 0; i < kCellCount; ++i)
        m_cells[i] = new VideoForm(this, i);
    m_talkCapture = new AudioInput(this);
    m_talkCapture->hide();
    m_messageBox = new QMessageBox(this);
}

CNVRConfig *MainviewVideoWidget::nvrDialog()
{
    if (!m_nvrDialog) {
        m_nvrDialog = new CNVRConfig(this);
        // The pages are laid out once, when the dialog is first made; later calls return the same
        // hidden dialog.
        m_nvrDialog->layoutPages();
        m_nvrDialog->hide();
    }
    return m_nvrDialog;
}

VideoForm *MainviewVideoWidget::cell(int index) const
{
    // Any index outside 0..63 gives null; for example cell(64) or cell(-1). This lets callers
    // bounds-check by testing the result.
    return index >= 0 && index < kCellCount ? m_cells[index] : nullptr;
}

void MainviewVideoWidget::keepHoverBarOnly(const VideoForm *hovered)
{
    for (VideoForm *other : m_cells) {
        if (other && other != hovered)
            other->console()->hide();
    }
}

bool MainviewVideoWidget::sameChannel(const LiveDevice *a, const LiveDevice *b)
{
    // Only the address string and the channel number are compared; the kind is not compared, and a
    // null on either side gives false.
    return a && b && std::strcmp(a->address, b->address) == 0 && a->channel == b->channel;
}

void MainviewVideoWidget::setScreenNum(int n)
{
    // The count is stored even when n is not one of the layouts. For example, with n = 7 no cells
    // move, resizeEvent skips placement, and the free-cell scans then cover cells 0..6.
    m_cellCount = n;
    if (GridLayout::isLayout(n))
        applyLayout(n);
    update();
    // The signal is emitted for any n, including one for which no layout was applied.
    emit screenNumChanged(n);
}

void MainviewVideoWidget::placeCells(int n)
{
    // The selected index is passed so that the single-cell layout can place the selected cell
    // rather than cell 0.
    const QVector<CellPlacement> placements
            = GridLayout::placements(n, m_selectedIndex, width(), height());
    for (const CellPlacement &p : placements) {
        // Placements whose index has no cell are skipped through cell().
        if (VideoForm *c = cell(p.index))
            c->setGeometry(p.rect);
    }
}

void MainviewVideoWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A count that is not a layout leaves the cells where they are.
    if (GridLayout::isLayout(m_cellCount)) {
        placeCells(m_cellCount);
        relayoutCellOverlays();
    }
}

void MainviewVideoWidget::applyLayout(int n)
{
    placeCells(n);
    if (n == 1) {
        VideoForm *selected = cell(m_selectedIndex);
        for (int i = 0; i < kCellCount; ++i) {
            // Every other cell is hidden, including those beyond the previous layout. If
            // m_selectedIndex is out of range, selected is null and all cells end up hidden.
            if (m_cells[i] != selected)
                m_cells[i]->hide();
        }
        if (selected) {
            selected->show();
            selected->repaint();
            // The single cell asks for the stream GridLayout gives a one-cell layout at that
            // index.
            selected->switchStream(GridLayout::streamFor(1, m_selectedIndex));
        }
        m_oneCell = true;
        return;
    }
    // Shown full screen or not, the whole layout is shown and re-streamed.
    for (int i = 0; i < kCellCount; ++i) {
        VideoForm *c = m_cells[i];
        // The first n cells are shown and the rest hidden. For example, n = 9 shows cells 0..8,
        // each switched to streamFor(9, i), and hides cells 9..63.
        if (i < n) {
            c->show();
            c->repaint();
            c->switchStream(GridLayout::streamFor(n, i));
        } else {
            c->hide();
        }
    }
    m_oneCell = false;
}

void MainviewVideoWidget::refreshLayout()
{
    // Re-applies the current count, which also re-emits screenNumChanged.
    setScreenNum(m_cellCount);
    relayoutCellOverlays();
}

void MainviewVideoWidget::relayoutCellOverlays()
{
    // All 64 cells are laid out again, hidden ones included, so a cell shown later already has its
    // overlays in place.
    for (VideoForm *c : m_cells)
        c->layoutOverlays();
}

int MainviewVideoWidget::getFreeCell(VideoForm **cellOut, int *index)
{
    // qMin keeps the scan inside the array when the stored count exceeds 64.
    const int count = qMin(m_cellCount, int(kCellCount));
    for (int i = 0; i < count; ++i) {
        if (!m_cells[i]->isBound()) {
            if (cellOut)
                *cellOut = m_cells[i];
            if (index)
                *index = i;
            // Cells are searched in index order, so the lowest unbound cell of the layout wins.
            return 0;
        }
    }
    return -1;
}

int MainviewVideoWidget::getSelectedCell(VideoForm **cellOut, int *index)
{
    if (cellOut)
        *cellOut = cell(m_selectedIndex);
    if (index)
        *index = m_selectedIndex;
    return 0;
}

int MainviewVideoWidget::getTargetCell(VideoForm **cellOut, int *index)
{
    // A one-cell layout always targets the selected cell. Otherwise the first free cell is used,
    // and a full layout falls back to the selected cell. For example, with four cells all bound
    // and cell 2 selected, cell 2 is replaced.
    if (m_cellCount == 1 || getFreeCell(cellOut, index) != 0)
        return getSelectedCell(cellOut, index);
    return 0;
}

bool MainviewVideoWidget::findShownCell(const LiveDevice *device, int *index)
{
    const int count = qMin(m_cellCount, int(kCellCount));
    for (int i = 0; i < count; ++i) {
        LiveDevice *shown = nullptr;
        m_cells[i]->getDevice(&shown);
        // The shown device is compared only when the cell is bound.
        if (m_cells[i]->isBound() && sameChannel(shown, device)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool MainviewVideoWidget::findChannelCell(const LiveDevice *device, VideoForm **cellOut, int *index)
{
    if (!device)
        return false;
    // Unlike findShownCell, this scans all 64 cells, not only the layout, and it also requires the
    // same kind.
    for (int i = 0; i < kCellCount; ++i) {
        LiveDevice *shown = nullptr;
        m_cells[i]->getDevice(&shown);
        if (m_cells[i]->isBound() && shown && shown->kind == device->kind
            && sameChannel(shown, device)) {
            if (cellOut)
                *cellOut = m_cells[i];
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

int MainviewVideoWidget::playChannel(LiveDevice *device)
{
    if (!device)
        return -1;
    int shownIndex = -1;
    if (findShownCell(device, &shownIndex)) {
        // Only m_selectedIndex moves here; the cells' own selected marks are not changed.
        m_selectedIndex = shownIndex;
        update();
        return 0;
    }
    VideoForm *target = nullptr;
    int index = 0;
    // The return value is not used; a null target is what signals failure.
    getTargetCell(&target, &index);
    if (!target)
        return -1;
    // A bound target has its old stream stopped before the new device is bound to it.
    if (target->isBound())
        target->stopPlay();
    target->bindDevice(device, GridLayout::streamFor(m_cellCount, index));
    // Setting the flag makes a later save-timer tick persist the new binding.
    m_changed = true;
    return 0;
}

int MainviewVideoWidget::selectChannelCell(const LiveDevice *device)
{
    if (!device)
        return -1;
    const int count = qMin(m_cellCount, int(kCellCount));
    bool selectedMatches = false;
    for (int i = 0; i < count; ++i) {
        VideoForm *c = m_cells[i];
        LiveDevice *shown = nullptr;
        c->getDevice(&shown);
        if (!c->isBound() || !shown)
            continue;
        // For kinds that are not recorders, an equal address is enough to match, whatever the
        // channel.
        const bool match = sameChannel(shown, device)
                           || (!isRecorderKind(device->kind)
                               && std::strcmp(shown->address, device->address) == 0);
        if (!match)
            continue;
        // A match at the selected index is only noted. A matching cell elsewhere takes the
        // selection instead, so the selected cell keeps it only when no other cell matches.
        if (i == m_selectedIndex) {
            selectedMatches = true;
            continue;
        }
        if (VideoForm *old = cell(m_selectedIndex))
            old->setSelected(0);
        c->setSelected(1);
        m_selectedIndex = i;
        update();
        return 0;
    }
    if (selectedMatches) {
        cell(m_selectedIndex)->setSelected(1);
        update();
        return 0;
    }
    // With no match, every layout cell loses its selected mark, while m_selectedIndex stays
    // unchanged.
    for (int i = 0; i < count; ++i)
        m_cells[i]->setSelected(0);
    update();
    return 0;
}

int MainviewVideoWidget::stopChannel(const LiveDevice *device)
{
    if (!device)
        return -1;
    VideoForm *c = nullptr;
    if (!findChannelCell(device, &c, nullptr))
        return -2;
    c->stopPlay();
    c->repaint();
    return 0;
}

void MainviewVideoWidget::stopAllCells()
{
    int stopped = 0;
    // All 64 cells are checked, not only those of the current layout.
    for (VideoForm *c : m_cells) {
        if (c->isBound()) {
            c->stopPlay();
            c->repaint();
            ++stopped;
        }
    }
#ifdef __GLIBC__
    // The streams' decoders and threads are gone: the heap memory they freed
    // goes back to the system, or the allocator keeps much of it spread over
    // its per-thread arenas and the client's memory climbs with each grid
    // that starts and stops. The trim walks the whole heap: off the GUI thread.
    if (stopped > 0)
        QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

void MainviewVideoWidget::repaintCells()
{
    const int count = qMin(m_cellCount, int(kCellCount));
    for (int i = 0; i < count; ++i)
        m_cells[i]->repaint();
}

void MainviewVideoWidget::markPlayStatusChanged()
{
    m_changed = true;
}

int MainviewVideoWidget::syncTreeSelection(int index)
{
    MainviewDeviceList *list = m_page ? m_page->deviceList() : nullptr;
    VideoForm *c = cell(index);
    if (!list || !c)
        return 0;
    LiveDevice *device = nullptr;
    c->getDevice(&device);
    // An unbound cell passes null, which clears the selection in the device tree.
    list->selectDeviceItem(c->isBound() ? device : nullptr);
    return 0;
}

void MainviewVideoWidget::setPlayStatusHandlers(std::function<void(int)> clear,
                                                std::function<void()> save)
{
    // Waiting first keeps a running save from calling m_savePlayStatus while it is being replaced.
    waitForSave();
    m_clearPlayStatus = std::move(clear);
    m_savePlayStatus = std::move(save);
}

void MainviewVideoWidget::clearPlayStatus(int how)
{
    if (m_clearPlayStatus)
        m_clearPlayStatus(how);
}

void MainviewVideoWidget::runPlayStatusSave()
{
    if (m_savePlayStatus)
        m_savePlayStatus();
}

void MainviewVideoWidget::waitForSave()
{
    m_saveThread.wait();
}

void MainviewVideoWidget::onSaveTimer()
{
    // The flag is cleared only when a save actually starts, so a change made during a running save
    // stays set and is saved on a later tick.
    if (!m_changed || m_saveThread.isRunning())
        return;
    m_changed = false;
    m_saveThread.start(QThread::InheritPriority);
}

void MainviewVideoWidget::onCellSelected(int index)
{
    if (!cell(index))
        return;
    // Only the previously selected cell is unmarked here; the new index is stored and mirrored in
    // the tree.
    if (index != m_selectedIndex) {
        if (VideoForm *old = cell(m_selectedIndex))
            old->setSelected(0);
        m_selectedIndex = index;
        syncTreeSelection(index);
        update();
    } else if (index == 0) {
        m_cells[0]->setSelected(1);
        syncTreeSelection(0);
        update();
    }
}

void MainviewVideoWidget::customEvent(QEvent *event)
{
    // The event's number is taken as the cell index. Events of other custom types are ignored.
    if (int(event->type()) == EVENT_CELL_SELECTED)
        onCellSelected(static_cast<KorvaneEvent *>(event)->number());
}

void MainviewVideoWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape is posted to the page as a full-screen event, to be handled later. Other keys are not
    // passed on to QWidget.
    if (event->key() == Qt::Key_Escape && m_page)
        QCoreApplication::postEvent(m_page, new KorvaneEvent(EVENT_FULL_SCREEN, 0));
}

void MainviewVideoWidget::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_repaintTimer) {
        // Only bound cells get the tick, which fires every kRepaintMs.
        for (VideoForm *c : m_cells) {
            if (c->isBound())
                c->onUpdate(); // repaints only when a frame waits or a stall check is due
        }
    } else if (event->timerId() == m_saveTimer) {
        onSaveTimer();
    }
}
