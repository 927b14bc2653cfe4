/*
 * Builds the live-view page from three owned children: the device list, the video grid and the
 * console bar. It positions them itself in layoutWidgets. The console's layout and full-screen
 * buttons post custom events that customEvent turns into grid changes. Devices dropped from the
 * list's tree bind to the cell under the cursor. A mouse press, drag and release between cells
 * moves or swaps their streams. Mouse events over the grid pass through cellAt, which maps page
 * coordinates to the visible cell. Every change marks the play status as changed so it can be
 * saved.
 */
#include "liveview/MainView.h"

#include "common/Globals.h"
#include "device/EventPayloads.h"
#include "device/LibraryCallbacks.h"
#include "device/LiveDevice.h"
#include "device/PlatformDataRoute.h"
#include "liveview/DeviceTreeItem.h"
#include "liveview/MainViewConsoleForm.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/PlayStatusKeeper.h"
#include "liveview/VideoForm.h"
#include "ui_MainView.h"
#include "widgets/PushButtonStyle.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QScreen>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

// The list's left margin and width, and the console bar's height; layoutWidgets derives every
// other position from these three.
constexpr int kListX = 4;
constexpr int kListWidth = 217;
constexpr int kConsoleHeight = 40;

// Reads the slot's shown flag under the slot's lock, because the decode threads use the same slot.
bool isStreamShown(LiveDevice *device, int stream)
{
    StreamSlot &slot = device->streams[stream];
    QMutexLocker lock(&slot.lock);
    return slot.shown;
}

} // namespace

MainView::MainView(QWidget *parent, DeviceManager *registry, DeviceStore *store)
    : QWidget(parent)
    , ui(new Ui::MainView)
    , m_mainWindow(parent)
{
    ui->setupUi(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(235, 235, 235));
    setPalette(pal);
    setAutoFillBackground(true);
    setAcceptDrops(true);
    m_deviceList = new MainviewDeviceList(this, registry, store);
    m_videoWidget = new MainviewVideoWidget(this);
    // Installs the play-status keeper on the grid before the console is created and synced below.
    PlayStatusKeeper(registry).install(m_videoWidget);
    m_console = new MainViewConsoleForm(this);
    connect(m_videoWidget,
            &MainviewVideoWidget::screenNumChanged,
            m_console,
            &MainViewConsoleForm::showActiveLayout);
    // Syncs the console's checked button with the grid's starting cell count, which the signal
    // only reports on later changes.
    m_console->showActiveLayout(m_videoWidget->cellCount());
    ui->m_btnLeftShow->setText(QString()); // the skin's arrow is its face
    setPushButtonStyle(ui->m_btnLeftShow,
                       SkinMainWindow,
                       QStringLiteral("mv_leftShow.png"),
                       QStringLiteral("mv_leftShow.png"),
                       QStringLiteral("mv_leftShow.png"));
}

MainView::~MainView()
{
    delete m_deviceList;
    m_deviceList = nullptr;
    delete m_videoWidget;
    m_videoWidget = nullptr;
    delete m_console;
    m_console = nullptr;
}

QWidget *MainView::leftShowButton() const
{
    return ui->m_btnLeftShow;
}

// Example with the list shown, w 1000 and h 600: x becomes 221, and the toggle button sits at
// (221, 270). The grid gets 229, 0, 767 x 560, and the console gets 229, 560, 767 x 40. With the
// list hidden, x is 0 and everything shifts left by 221.
void MainView::layoutWidgets()
{
    const int w = width();
    const int h = height();
    int x = 0;
    if (m_listShown) {
        m_deviceList->setGeometry(kListX, 0, kListWidth, h);
        m_deviceList->show();
        m_deviceList->layoutWidgets();
        x = kListX + kListWidth;
        setPushButtonStyle(ui->m_btnLeftShow,
                           SkinMainWindow,
                           QStringLiteral("mv_leftShow.png"),
                           QStringLiteral("mv_leftShow.png"),
                           QStringLiteral("mv_leftShow.png"));
    } else {
        m_deviceList->hide();
        setPushButtonStyle(ui->m_btnLeftShow,
                           SkinMainWindow,
                           QStringLiteral("mv_leftHide.png"),
                           QStringLiteral("mv_leftHide.png"),
                           QStringLiteral("mv_leftHide.png"));
    }
    ui->m_btnLeftShow->setGeometry(x, (h - kConsoleHeight) / 2 - 10, 8, 8);
    // A full-screen grid is its own window and keeps its screen's size, so only the console is
    // laid out here.
    if (!m_videoFullScreen) {
        m_videoWidget->setGeometry(x + 8, 0, w - x - 12, h - kConsoleHeight);
        m_videoWidget->refreshLayout();
    }
    m_console->setGeometry(x + 8, h - kConsoleHeight, w - x - 12, kConsoleHeight);
    m_console->layoutButtons();
}

void MainView::on_m_btnLeftShow_clicked()
{
    // Flips the list's visibility and re-runs the layout, which also swaps the button's arrow
    // image.
    m_listShown = !m_listShown;
    ui->m_btnLeftShow->setText(QString());
    layoutWidgets();
}

void MainView::setVideoFullScreen(bool on)
{
    if (on) {
        m_videoFullScreen = true;
        m_videoWidget->setWindowFlags(Qt::FramelessWindowHint);
        m_videoWidget->setWindowFlags(Qt::Dialog);
        // Without a window manager nobody resizes a full-screen window: the
        // grid takes its screen's size itself (a manager does the same).
        const QScreen *screen = this->screen();
        m_videoWidget->showFullScreen();
        if (screen)
            m_videoWidget->setGeometry(screen->geometry());
        m_videoWidget->refreshLayout();
    } else if (m_videoFullScreen) {
        m_videoFullScreen = false;
        m_videoWidget->setWindowFlags(Qt::SubWindow);
        m_videoWidget->showNormal();
        layoutWidgets();
    }
}

void MainView::stopAllVideo()
{
    m_videoWidget->stopAllCells();
}

void MainView::updateDeviceItem(LiveDevice *device)
{
    m_deviceList->updateDeviceItem(device);
}

void MainView::shutdown()
{
    // The timer's save may still run: both rewrite the same rows.
    m_videoWidget->waitForSave();
    // The play status is saved and the group flags stored while the cells still hold their
    // devices; only then are the cells stopped.
    m_videoWidget->runPlayStatusSave();
    m_deviceList->saveGroupFlags();
    m_videoWidget->stopAllCells();
}

void MainView::showEvent(QShowEvent *event)
{
    platformdata::claim(liveStreamHooks().platformLiveData);
    QWidget::showEvent(event);
}

void MainView::customEvent(QEvent *event)
{
    // Layout events set the grid's count and re-place the cell overlays. A full-screen event turns
    // full screen on for any non-zero number.
    const int type = int(event->type());
    if (type == EVENT_SCREEN_LAYOUT) {
        m_videoWidget->setScreenNum(static_cast<KorvaneEvent *>(event)->number());
        m_videoWidget->relayoutCellOverlays();
    } else if (type == EVENT_FULL_SCREEN) {
        setVideoFullScreen(static_cast<KorvaneEvent *>(event)->number() != 0);
    }
    // Runs for every custom event, including types not handled above.
    m_videoWidget->markPlayStatusChanged();
}

// The count is capped at the grid's cell array size. Hidden cells are skipped, and the first
// visible cell containing the point is returned.
VideoForm *MainView::cellAt(const QPoint &pagePoint, int *index) const
{
    const int count = qMin(m_videoWidget->cellCount(), int(MainviewVideoWidget::kCellCount));
    // A full-screen grid is a top-level window, so its own position is not added to the cells'
    // positions.
    const QPoint gridOrigin = m_videoWidget->isWindow() ? QPoint() : m_videoWidget->pos();
    for (int i = 0; i < count; ++i) {
        VideoForm *c = m_videoWidget->cell(i);
        if (c->isHidden())
            continue;
        const QRect rect(gridOrigin + c->pos(), c->size());
        if (rect.contains(pagePoint)) {
            if (index)
                *index = i;
            return c;
        }
    }
    return nullptr;
}

// Refuses a null device, a recorder record with channel 0, and any device whose main or sub stream
// is already shown in some cell. A device therefore plays in at most one cell through a drop.
bool MainView::dropDevice(LiveDevice *device, const QPoint &pagePoint)
{
    if (!device)
        return false;
    if (isRecorderKind(device->kind) && device->channel == 0)
        return false;
    if (isStreamShown(device, 0) || isStreamShown(device, 1))
        return false;
    VideoForm *c = cellAt(pagePoint);
    if (!c)
        return false;
    // A cell that is already playing is stopped before it takes the new device.
    if (c->isBound())
        c->stopPlay();
    // Layouts of up to four cells play the main stream and larger ones play the sub stream; for
    // example, a drop in the 9-cell layout binds stream 1.
    int stream = 1;
    if (m_videoWidget->cellCount() <= 4) {
        stream = 0;
        c->setStream(0);
    }
    c->bindDevice(device, stream);
    m_videoWidget->selectChannelCell(device);
    m_videoWidget->markPlayStatusChanged();
    return true;
}

void MainView::dragEnterEvent(QDragEnterEvent *event)
{
    // Any tree view is accepted here; dropEvent then checks that it is the device list's tree.
    if (qobject_cast<QTreeView *>(event->source()))
        event->acceptProposedAction();
}

void MainView::dropEvent(QDropEvent *event)
{
    auto *tree = qobject_cast<QTreeView *>(event->source());
    if (!tree || tree != m_deviceList->treeView())
        return;
    // The node comes from the tree's current item, that is, the dragged row, not from the drop
    // position.
    const DeviceNode *node = DeviceTreeItem::nodeOf(tree->currentIndex());
    if (!node || node->type != DeviceNode::TypeDevice)
        return;
    dropDevice(node->record, event->posF().toPoint());
}

bool MainView::forwardToCell(QMouseEvent *event)
{
    // With a single cell there is nothing to choose between, so the page handles the event itself.
    if (m_videoWidget->cellCount() <= 1)
        return false;
    VideoForm *c = cellAt(event->pos());
    if (!c)
        return false;
    // Only the local position is remapped into the cell's coordinates; the window and screen
    // positions stay as they were.
    QMouseEvent mapped(event->type(),
                       c->mapFrom(this, event->pos()),
                       event->windowPos(),
                       event->screenPos(),
                       event->button(),
                       event->buttons(),
                       event->modifiers());
    QCoreApplication::sendEvent(c, &mapped);
    return true;
}

void MainView::mousePressEvent(QMouseEvent *event)
{
    if (forwardToCell(event))
        return;
    QWidget::mousePressEvent(event);
}

void MainView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (forwardToCell(event))
        return;
    QWidget::mouseDoubleClickEvent(event);
}

void MainView::mouseMoveEvent(QMouseEvent *event)
{
    // Only a move with a button held is a drag (cells track the mouse).
    if (event->buttons() != Qt::NoButton && m_videoWidget->cellCount() > 1)
        m_dragging = true;
    QWidget::mouseMoveEvent(event);
}

void MainView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release ends a drag; dragCellTo clears m_dragging only once it has a distinct source and
    // target cell.
    if (m_dragging)
        dragCellTo(event->pos());
    QWidget::mouseReleaseEvent(event);
}

// The source is the grid's selected cell. A playing target swaps device, stream and sound with the
// source, but only when both have a device. An empty target takes the source's device, stream and
// sound, and the source is left unbound and silent.
void MainView::dragCellTo(const QPoint &pagePoint)
{
    VideoForm *target = cellAt(pagePoint);
    VideoForm *source = nullptr;
    m_videoWidget->getSelectedCell(&source, nullptr);
    if (!target || !source || target == source)
        return;
    m_dragging = false;
    LiveDevice *dragged = nullptr;
    if (target->isBound()) {
        LiveDevice *sourceDevice = nullptr;
        LiveDevice *targetDevice = nullptr;
        int sourceStream = 0;
        int targetStream = 0;
        bool sourceSound = false;
        bool targetSound = false;
        source->getDevice(&sourceDevice);
        source->getStream(&sourceStream);
        source->getSound(&sourceSound);
        target->getDevice(&targetDevice);
        target->getStream(&targetStream);
        target->getSound(&targetSound);
        if (sourceDevice && targetDevice) {
            // Each cell hands its stream to the other before the devices are exchanged.
            source->moveStreamTo(target);
            target->moveStreamTo(source);
            source->setStream(targetStream);
            source->setDevice(targetDevice);
            source->applySoundState(targetSound);
            target->setStream(sourceStream);
            target->setDevice(sourceDevice);
            target->applySoundState(sourceSound);
            dragged = sourceDevice;
        }
    } else {
        LiveDevice *device = nullptr;
        int stream = 0;
        bool sound = false;
        source->getDevice(&device);
        source->getStream(&stream);
        source->getSound(&sound);
        if (device) {
            source->moveStreamTo(target);
            source->setDevice(nullptr);
            source->applySoundState(false);
            source->setBound(false);
            target->setStream(stream);
            target->setDevice(device);
            target->applySoundState(sound);
            target->setBound(true);
            dragged = device;
        }
    }
    // Selects the moved device's cell. The status is marked as changed even when nothing moved.
    if (dragged)
        m_videoWidget->selectChannelCell(dragged);
    m_videoWidget->markPlayStatusChanged();
}
