/*
 * Builds and runs the replay window shared by the local-video and device windows: calendar, filter
 * and device tree on the left, video cells, button bar and time line on the right. Choosing a
 * device binds it to a free cell under m_cellMutex, points its render at that cell and asks for
 * the day's records. Answers are applied through applyDayRecords and showMonth, which act only if
 * the device still holds its cell or is still current. initWindow must follow construction, since
 * the other methods use the widgets it creates; destruction clears every device's render pointer
 * into this window.
 */
#include "playwin/ReplayWnd.h"

#include "common/Globals.h"
#include "device/PlatformDataRoute.h"
#include "media/AudioPlayer.h"
#include "playback/Global.h"
#include "playback/TaskEvents.h"
#include "playback/ZentrikImpl.h"
#include "playwin/DeviceTree.h"
#include "playwin/MyCalendar.h"
#include "playwin/TimeLine.h"
#include "playwin/VideoWnd.h"
#include "store/CmsDb.h"
#include "widgets/PushButtonStyle.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimerEvent>
#include <QToolBox>
#include <QVBoxLayout>

#include <vector>

namespace {

// One hook shared by every window, set through setPrepareDevicePlayback; onDeviceItemClicked calls
// it only in the device window under platform log-in.
std::function<void()> &prepareHook()
{
    static std::function<void()> hook;
    return hook;
}

// "replay.css" from the program folder, up to its first NUL byte; empty
// when it cannot be read.
QString replayStyleSheet()
{
    QFile file(QCoreApplication::applicationDirPath() + QStringLiteral("/replay.css"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = file.readAll();
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    return QString::fromUtf8(text);
}

// The picture of a button of the bar, from the skin's playback group: play
// shows pause while checked (playing), the volume button a muted speaker
// while checked (sound off).
QIcon playbackBarIcon(const char *name)
{
    struct Picture
    {
        const char *button;
        const char *off;
        const char *on;
    };
    static const Picture pictures[] = {
            {"btn_play", "pb_play.png", "pb_pause.png"},
            {"btn_frame_skip", "pb_step.png", nullptr},
            {"btn_stop", "pb_stop.png", nullptr},
            {"btn_fast", "pb_fast.png", nullptr},
            {"btn_slow", "pb_slow.png", nullptr},
            {"btn_prev", "pb_prev.png", nullptr},
            {"btn_next", "pb_next.png", nullptr},
            {"btn_capture", "pb_capture.png", nullptr},
            {"btn_manual_record", "pb_record.png", nullptr},
            {"btn_full_screen", "pb_full.png", nullptr},
            {"btn_volume", "pb_volume.png", "pb_mute.png"},
    };
    const QString folder = skinFolder(SkinPlayback);
    QIcon icon;
    // A button name not in the table yields an empty icon. Buttons without a second picture use
    // the same file for the checked state.
    for (const Picture &p : pictures) {
        if (qstrcmp(p.button, name) != 0)
            continue;
        icon.addFile(folder + QLatin1String(p.off), QSize(), QIcon::Normal, QIcon::Off);
        icon.addFile(
                folder + QLatin1String(p.on ? p.on : p.off), QSize(), QIcon::Normal, QIcon::On);
    }
    return icon;
}

QString dayText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyyMMdd"));
}

} // namespace

void ReplayWnd::setPrepareDevicePlayback(std::function<void()> prepare)
{
    prepareHook() = std::move(prepare);
}

ReplayWnd::ReplayWnd(Kind kind, QWidget *parent)
    : PlaybackWindow(parent)
    , m_kind(kind)
{
    qRegisterMetaType<PlayerDevicePtr>("PlayerDevicePtr");
    // The global is set by every window constructed: 1 cell under platform log-in, otherwise 4. It
    // bounds the cell loops in stopAllReplay and onDeviceItemClicked.
    g_playbackCellCount = g_loginType == LoginType::Platform ? 1 : 4;
    const QString style = replayStyleSheet();
    // The local window applies the sheet to the whole application; the device window applies it
    // only to itself.
    if (kind == LocalWindow) {
        if (qApp)
            qApp->setStyleSheet(style);
        setObjectName(QStringLiteral("LocalVideoReplayWnd"));
    } else {
        setStyleSheet(style);
        setObjectName(QStringLiteral("RecordWnd"));
    }
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(240, 240, 240)));
    setPalette(pal);
    // The single-instance application asks the running copy to show itself.
    if (qApp && qApp->metaObject()->indexOfSignal("showUp()") >= 0)
        connect(qApp, SIGNAL(showUp()), this, SLOT(showUp()));
    // Only the device window under platform log-in starts with this flag set.
    m_fullScreen = kind == DeviceWindow && g_loginType == LoginType::Platform;
}

ReplayWnd::~ReplayWnd()
{
    // The timer goes before the cells do, and the registry forgets the window.
    if (m_repaintTimerId)
        killTimer(m_repaintTimerId);
    m_repaintTimerId = 0;
    if (m_expandTimerId)
        killTimer(m_expandTimerId);
    m_expandTimerId = 0;
    // No device keeps a cell of this window (or of its full-screen copy) as
    // its renderer, bound to a cell or not.
    {
        std::lock_guard<std::recursive_mutex> lock(m_cellMutex);
        std::vector<PlayerDevicePtr> devices;
        // Collects the devices bound to cells, every listed device and every channel of those
        // devices before the renderers are checked.
        for (const auto &entry : m_cellDevices)
            devices.push_back(entry.second);
        m_cellDevices.clear();
        for (const auto &entry : deviceListForCleanup()) {
            devices.push_back(entry.second);
            if (entry.second)
                for (const auto &child : entry.second->getChannels())
                    devices.push_back(child.second);
        }
        for (const PlayerDevicePtr &device : devices) {
            // Only render pointers that ownsRender matches are cleared, so a device drawing into
            // another window keeps its renderer.
            if (device && device->render && ownsRender(device->render))
                device->render = nullptr;
        }
    }
    auto global = Global::instance();
    // Each registry slot is cleared only while it still points at this window, so another window's
    // registration survives.
    if (global->recordWindow() == this)
        global->setRecordWnd(nullptr);
    if (global->localWindow() == this)
        global->setLocalVideoReplayWnd(nullptr);
}

void ReplayWnd::initWindow()
{
    setContentsMargins(0, 0, 0, 0);
    // Creates every child widget and connection. The window is shown before the tree's data
    // signals are connected, then registered, and the timers and message box come last.
    setMinimumSize(640, 480);

    auto *mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);

    // Left: calendar, filter, device tree (and the device window's backup panel).
    auto *left = new QWidget(this);
    left->setFixedWidth(260);
    auto *leftLayout = new QGridLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(1);
    m_calendar = new MyCalendar(left);
    m_calendar->setObjectName(m_kind == LocalWindow ? QStringLiteral("local_calendar")
                                                    : QStringLiteral("remote_calendar"));
    m_calendar->setGridVisible(true);
    m_calendar->setFixedSize(260, 220);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setMinimumDate(QDate(1900, 1, 1));
    // The calendar speaks the client's language (Chinese until one is
    // stored). Its grid follows the locale's first weekday: the highlighted
    // cell is put back on the selected day, which a new locale leaves where
    // it was.
    SysConfigRecord settings{};
    // Language 0, and with it the Chinese locale, is used when the admin configuration cannot be
    // loaded.
    const int language = cms_db_loadSysConfig("admin", &settings) == 0 ? settings.language : 0;
    const QLocale locale = language == 1   ? QLocale(QLocale::English, QLocale::UnitedStates)
                           : language == 2 ? QLocale(QLocale::Turkish, QLocale::Turkey)
                                           : QLocale(QLocale::Chinese, QLocale::China);
    const QDate selected = m_calendar->selectedDate();
    {
        const QSignalBlocker quiet(m_calendar);
        m_calendar->setLocale(locale);
        // The selection moves one day and back to redraw the highlight: on the 15th it goes to the
        // 14th, on the 1st to the 2nd, so it never leaves the month. The signal blocker keeps the
        // selection handlers from running.
        m_calendar->setSelectedDate(selected.addDays(selected.day() > 1 ? -1 : 1));
        m_calendar->setSelectedDate(selected);
    }
    leftLayout->addWidget(m_calendar, 0, 0, 1, 2);
    auto *filter = new QLineEdit(left);
    leftLayout->addWidget(filter, 1, 0);
    auto *btnFilter = new QPushButton(left);
    btnFilter->setObjectName(QStringLiteral("btn_filter"));
    btnFilter->hide();
    leftLayout->addWidget(btnFilter, 1, 1);
    m_deviceTree = new DeviceTree(left);
    m_deviceTree->setHeaderHidden(true);
    // The tree asks deviceList each time it needs data, so each derived window decides what is
    // listed.
    m_deviceTree->setDeviceSource([this] { return deviceList(); });
    leftLayout->addWidget(m_deviceTree, 2, 0, 1, 2);
    buildBackupPanel(left);
    mainLayout->addWidget(left);

    // Right: cells, button bar, time line.
    auto *right = new QVBoxLayout();
    m_videoWnd = new VideoWnd(this);
    m_videoWnd->setCellSelected(0, 1);
    right->addWidget(m_videoWnd, 10);
    auto *bar = new QHBoxLayout();
    bar->addStretch();
    // Each button is named for its icon lookup, connected through an old-style slot string and
    // added to the bar. Buttons hidden afterwards keep their connection.
    auto addButton
            = [this, bar](const char *name, const QString &tip, bool checkable, const char *slot) {
                  auto *button = new QPushButton(this);
                  button->setObjectName(QLatin1String(name));
                  button->setToolTip(tip);
                  button->setCheckable(checkable);
                  button->setIcon(playbackBarIcon(name));
                  button->setIconSize(QSize(20, 20));
                  button->setMinimumSize(36, 28);
                  connect(button, SIGNAL(clicked(bool)), this, slot);
                  if (bar)
                      bar->addWidget(button);
                  return button;
              };
    addButton("btn_play", tr("Play"), true, SLOT(onBtnPlayClicked(bool)));
    addButton("btn_frame_skip", tr("Frame skip"), false, SLOT(onBtnFrameSkipClicked(bool)))->hide();
    addButton("btn_stop", tr("Stop"), false, SLOT(onBtnStopClicked(bool)));
    QPushButton *fast = addButton("btn_fast", tr("Fast"), false, SLOT(onBtnFastClicked(bool)));
    if (m_kind == DeviceWindow && g_loginType == LoginType::Platform)
        fast->hide();
    // The slow button is built by hand, kept out of the bar and always hidden.
    auto *slow = new QPushButton(this);
    slow->setObjectName(QStringLiteral("btn_slow"));
    slow->setToolTip(tr("Slow"));
    slow->setIcon(playbackBarIcon("btn_slow"));
    slow->setIconSize(QSize(20, 20));
    slow->hide();
    connect(slow, SIGNAL(clicked(bool)), this, SLOT(onBtnSlowClicked(bool)));
    addButton("btn_prev", tr("Previous"), false, SLOT(onBtnPrevClicked(bool)))->hide();
    addButton("btn_next", tr("Next"), false, SLOT(onBtnNextClicked(bool)))->hide();
    addButton("btn_capture", tr("Capture"), false, SLOT(onBtnCaptureClicked(bool)));
    // The record button exists only in the device window and is visible only under platform
    // log-in.
    if (m_kind == DeviceWindow) {
        QPushButton *record = addButton(
                "btn_manual_record", tr("Record"), false, SLOT(onBtnManualRecordClicked(bool)));
        record->setText(tr("Record"));
        record->setVisible(g_loginType == LoginType::Platform);
    }
    addButton("btn_full_screen", tr("Full screen"), false, SLOT(onBtnFullScreenClicked(bool)));
    bar->addStretch();
    // Placed after the second stretch, the volume button and slider sit at the right end of the
    // bar.
    addButton("btn_volume", tr("Volume"), true, SLOT(onBtnVolumeClicked(bool)));
    auto *volume = new QSlider(Qt::Horizontal, this);
    volume->setObjectName(QStringLiteral("sld_volume"));
    volume->setRange(0, 100);
    volume->setValue(100);
    connect(volume, &QSlider::valueChanged, this, &ReplayWnd::onVolumeChanged);
    bar->addWidget(volume);
    right->addLayout(bar, 1);
    m_timeLine = new TimeLine(this);
    m_timeLine->setCursorColor(qRgb(255, 0, 0));
    m_timeLine->setMinimumHeight(40);
    right->addWidget(m_timeLine, 1);
    mainLayout->addLayout(right, 1);

    // Not in any layout: the tool box and the hidden query panel.
    m_leftBox = new QToolBox(this);
    m_leftBox->setFixedWidth(260);
    m_leftBox->hide();
    auto *queryPanel = new QWidget(this);
    auto *queryLayout = new QVBoxLayout(queryPanel);
    queryLayout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout();
    m_lblCurrentDevice = new QLabel(queryPanel);
    form->addRow(tr("Current Device:"), m_lblCurrentDevice);
    queryLayout->addLayout(form);
    auto *query = new QPushButton(tr("Inquire"), queryPanel);
    query->setObjectName(QStringLiteral("btn_query"));
    queryLayout->addWidget(query);
    queryLayout->addStretch(4);
    queryPanel->hide();

    // Item data 0 marks local video and 1 front-end video. onCbxSourceIndexChanged enables the
    // filter boxes only for 1, and queryRecords copies this data into the first search filter.
    m_cbxSource = new QComboBox(this);
    if (m_kind == LocalWindow)
        m_cbxSource->addItem(tr("Local video"), 0);
    else
        m_cbxSource->addItem(tr("Front end video"), 1);
    m_cbxRecordType = new QComboBox(this);
    m_cbxRecordType->addItems(
            {tr("All"), tr("Timed video"), tr("IO alarm"), tr("Motion Detection")});
    m_cbxMediaType = new QComboBox(this);
    m_cbxMediaType->addItem(tr("Audio and video"), QStringLiteral("AUDIOVIDEO"));
    m_cbxMediaType->addItem(tr("Video"), QStringLiteral("VIDEO"));
    m_cbxStream = new QComboBox(this);
    m_cbxStream->addItems({tr("All"), tr("Main stream"), tr("Sub-stream")});
    for (QComboBox *box : {m_cbxSource, m_cbxRecordType, m_cbxMediaType, m_cbxStream})
        box->hide();

    connect(m_leftBox, &QToolBox::currentChanged, this, &ReplayWnd::onLeftBoxCurrentChanged);
    connect(filter, &QLineEdit::textChanged, this, &ReplayWnd::onTxtFilterChanged);
    connect(btnFilter, &QPushButton::clicked, this, &ReplayWnd::onBtnDeviceFilter);
    connect(m_calendar, &QCalendarWidget::clicked, this, &ReplayWnd::onCalendarClicked);
    connect(m_calendar,
            &QCalendarWidget::selectionChanged,
            this,
            &ReplayWnd::onCalendarSelectionChanged);
    connect(m_calendar,
            &QCalendarWidget::currentPageChanged,
            this,
            &ReplayWnd::onCalendarCurrentPageChanged);
    connect(m_cbxSource,
            QOverload<int>::of(&QComboBox::currentIndexChanged),
            this,
            &ReplayWnd::onCbxSourceIndexChanged);
    connect(query, &QPushButton::clicked, this, &ReplayWnd::onBtnQueryClicked);
    connect(m_deviceTree, &QTreeView::clicked, this, &ReplayWnd::onDeviceItemClicked);
    connect(m_timeLine, &TimeLine::recordSelected, this, &ReplayWnd::onTimeLineRecordSelected);
    if (AudioPlayer *audio = globalAudioPlayer())
        connect(audio, &AudioPlayer::volumeEnable, this, &ReplayWnd::onVolumeEnable);
    onUpdatePlayButtons();

    show();

    connect(this,
            QOverload<>::of(&PlaybackWindow::devDataChange),
            m_deviceTree,
            QOverload<>::of(&DeviceTree::onDataChange));
    connect(this,
            QOverload<PlayerDevicePtr, PlayerDevicePtr>::of(&PlaybackWindow::devDataChange),
            m_deviceTree,
            QOverload<PlayerDevicePtr, PlayerDevicePtr>::of(&DeviceTree::onUpdateItem));
    connect(this,
            QOverload<>::of(&PlaybackWindow::devStatusChange),
            m_deviceTree,
            &DeviceTree::onStatusChange);
    connect(this,
            QOverload<PlayerDevicePtr>::of(&PlaybackWindow::devStatusChange),
            m_deviceTree,
            QOverload<PlayerDevicePtr>::of(&DeviceTree::onUpdateItem));
    connect(this,
            &PlaybackWindow::removeDev,
            m_deviceTree,
            QOverload<PlayerDevicePtr>::of(&DeviceTree::onRemoveItem));
    connect(this, &PlaybackWindow::addTreeGroup, m_deviceTree, &DeviceTree::onAddGroupItem);
    connect(this, &PlaybackWindow::delTreeGroup, m_deviceTree, &DeviceTree::onDelGroupItem);

    registerWindow(this);
    // Devices listed before the window existed.
    m_deviceTree->onDataChange();

    // The 400 ms timer is single-shot in effect, since timerEvent kills it after the tree is
    // expanded. The 20 ms timer redraws the playing cells and the time line.
    m_expandTimerId = startTimer(400, Qt::CoarseTimer);
    m_repaintTimerId = startTimer(20, Qt::CoarseTimer);
    m_msgBox = new QNvrWebMessageBox(this);
}

// ------------------------------------------------------------ cells

bool ReplayWnd::ownsRender(const ReplayRender *render) const
{
    // Compares by pointer against the normal cells and against the full-screen copy's cells; a
    // null window is skipped by the inner loop condition.
    for (VideoWnd *cells : {m_videoWnd, m_fullScreenWnd}) {
        for (int i = 0; cells && i < cells->cellCount(); ++i) {
            if (render == cells->cell(i))
                return true;
        }
    }
    return false;
}

std::map<std::string, PlayerDevicePtr> ReplayWnd::deviceListForCleanup() const
{
    // The derived part is gone by now: the window's list is read from the registry.
    auto global = Global::instance();
    // Chosen by kind from the registry, so it works in the destructor.
    return m_kind == LocalWindow ? global->getLocalDevices() : global->getRecordDevices();
}

PlayerDevicePtr ReplayWnd::cellDevice(int cell) const
{
    std::lock_guard<std::recursive_mutex> lock(m_cellMutex);
    auto it = m_cellDevices.find(cell);
    return it == m_cellDevices.end() ? PlayerDevicePtr() : it->second;
}

void ReplayWnd::bindCellDevice(int cell, const PlayerDevicePtr &device)
{
    std::lock_guard<std::recursive_mutex> lock(m_cellMutex);
    // operator[] creates an empty slot for a new cell. The previous device loses its render only
    // when it draws into this normal cell, so rebinding the same device leaves its render
    // untouched.
    PlayerDevicePtr &bound = m_cellDevices[cell];
    // The device that had the cell no longer draws into it.
    if (bound && bound != device && bound->render == m_videoWnd->cell(cell))
        bound->render = nullptr;
    bound = device;
}

void ReplayWnd::unbindCell(int cell)
{
    std::lock_guard<std::recursive_mutex> lock(m_cellMutex);
    m_cellDevices.erase(cell);
}

void ReplayWnd::releaseCell(int cell)
{
    // An unbound cell is left as it is.
    const PlayerDevicePtr device = cellDevice(cell);
    if (!device)
        return;
    unbindCell(cell);
    VideoWidget *widget = m_videoWnd->cell(cell);
    if (!widget)
        return;
    if (device->render == widget)
        device->render = nullptr;
    // While the full-screen copy is open, the normal widget keeps its stopped state and title.
    if (m_fullScreenWnd)
        return;
    widget->setStopped(true);
    widget->setTitle("");
}

int ReplayWnd::cellOf(const PlayerDevicePtr &device) const
{
    // Returns -1 for a null device or one bound to no cell.
    if (!device)
        return -1;
    std::lock_guard<std::recursive_mutex> lock(m_cellMutex);
    for (const auto &entry : m_cellDevices) {
        if (entry.second == device)
            return entry.first;
    }
    return -1;
}

// ------------------------------------------------------------ operations

void ReplayWnd::stopAllReplay()
{
    // Only cells below g_playbackCellCount with a running replay are stopped one by one. The whole
    // cell window is stopped after that, and selection, time line, month marks and the current
    // device are reset to cell 0.
    for (int i = 0; i < g_playbackCellCount; ++i) {
        PlayerDevicePtr device = cellDevice(i);
        if (device && device->replayRunning)
            stopCellReplay(device);
    }
    m_videoWnd->stopAll();
    if (VideoWidget *first = m_videoWnd->cell(0))
        first->setSelected(1);
    if (AudioPlayer *audio = globalAudioPlayer())
        audio->stopPlay(m_currentCell);
    m_timeLine->setCurrentTime(0);
    m_timeLine->clear();
    if (m_kind == DeviceWindow)
        m_calendar->setRecordDays(std::string(), std::string());
    m_currentCell = 0;
    m_currentDevice.reset();
    m_currentDevId.clear();
    m_selectedDevice.reset();
    m_deviceTree->selectDevice(PlayerDevicePtr());
    onUpdatePlayButtons();
    update();
}

void ReplayWnd::cleanup()
{
    if (m_repaintTimerId)
        killTimer(m_repaintTimerId);
    m_repaintTimerId = 0;
    // The registry and the Zentrik instance are shut down before the window slots are cleared and
    // close() is called.
    Global::instance()->cleanup();
    ZentrikImpl::instance()->shutdown();
    auto global = Global::instance();
    if (global->recordWindow() == this)
        global->setRecordWnd(nullptr);
    if (global->localWindow() == this)
        global->setLocalVideoReplayWnd(nullptr);
    close();
}

void ReplayWnd::removeDevice(PlayerDevicePtr dev)
{
    if (!dev)
        return;
    dev->setChannelName(QString());
    const int cell = cellOf(dev);
    // A running replay is stopped only when the device holds a cell, and the time line is cleared
    // only for the current device.
    if (dev->replayRunning) {
        dev->speed = 0;
        if (auto *widget = dynamic_cast<VideoWidget *>(dev->render))
            widget->setText(QString());
        if (cell >= 0)
            stopCellReplay(dev);
        if (dev == m_currentDevice) {
            m_timeLine->clear();
            m_timeLine->setCurrentTime(0);
        }
        onUpdatePlayButtons();
    }
    // The device leaves its cell: nothing bound to it stays behind, and it
    // draws into no cell of the window (nor of its full-screen copy).
    if (cell >= 0)
        releaseCell(cell);
    if (dev->render && ownsRender(dev->render))
        dev->render = nullptr;
    // Emitted last, so the tree removes its item after the cell and renderer are released.
    emit removeDev(dev);
}

void ReplayWnd::showUp()
{
    if (QWidget *top = window()) {
        top->activateWindow();
        top->raise();
    }
}

void ReplayWnd::showHint(const QString &title, const QString &message)
{
    m_msgBox->setTitle(title);
    m_msgBox->setMessage(message);
    m_msgBox->show();
}

QString ReplayWnd::elidedText(QWidget *widget, const QString &text, int width)
{
    return widget->fontMetrics().elidedText(text, Qt::ElideRight, width);
}

// ------------------------------------------------------------ choosing a device

void ReplayWnd::onDeviceItemClicked(QModelIndex index)
{
    // The item's device is taken from the window's own list, never read
    // through the item's pointer alone.
    PlayerDevice *raw = m_deviceTree->deviceAt(index);
    if (!raw)
        return;
    // The raw pointer is matched against the listed devices and their channels. The first
    // top-level entry that matches itself, or through one of its channels, ends the search.
    PlayerDevicePtr picked;
    for (const auto &entry : deviceList()) {
        if (entry.second.get() == raw)
            picked = entry.second;
        for (const auto &child : entry.second
                                         ? entry.second->getChannels()
                                         : std::vector<std::pair<std::string, PlayerDevicePtr>>()) {
            if (child.second.get() == raw)
                picked = child.second;
        }
        if (picked)
            break;
    }
    if (!picked)
        return;
    // A recorder reached by address plays only through its channels. In the device window, a
    // device that is not logged in is ignored.
    if (picked->kind == DeviceKind::RecorderByAddress && !picked->isChannel())
        return;
    if (m_kind == DeviceWindow && !picked->loggedIn)
        return;
    if (m_kind == DeviceWindow && g_loginType == LoginType::Platform && prepareHook()) {
        // The platform's stream data now goes to the device playback.
        platformdata::claim(&ZentrikImpl::RealData_CB_Cloud);
        prepareHook()();
    }

    const QDate selected = m_calendar->selectedDate();
    // Brings the calendar page back to the month of the selected day.
    m_calendar->setCurrentPage(selected.year(), selected.month());
    m_currentDevId = picked->getDevId();
    // The window's own device for that id is used from here on; an unknown id ends the click after
    // the tree lookup.
    PlayerDevicePtr device = findDevice(m_currentDevId);
    if (!device)
        return;

    const QString name = QString::fromStdString(device->name);
    const QString label
            = device->isChannel()
                      ? name + QStringLiteral("(") + device->getDisplayName() + QStringLiteral(")")
                      : name;
    m_lblCurrentDevice->setText(elidedText(m_lblCurrentDevice, label, 150));
    m_lblCurrentDevice->setToolTip(label);
    m_cbxSource->setCurrentIndex(0);
    m_cbxRecordType->setEnabled(false);
    m_cbxMediaType->setEnabled(false);
    m_cbxStream->setEnabled(false);

    // Clicking the current device again only refreshes the label and the filters.
    if (device == m_currentDevice)
        return;

    // A device already playing in some cell gets that cell checked instead of taking a second one.
    if ((device->liveRunning || device->replayRunning) && device->render) {
        if (auto *widget = dynamic_cast<VideoWidget *>(device->render)) {
            emit widget->checked();
            return;
        }
    }

    m_leftBox->setCurrentIndex(1);
    if (m_kind == LocalWindow)
        m_deviceTree->setEnabled(false);
    // k is the first cell below g_playbackCellCount with no device; with 4 cells and cells 0 and 2
    // bound, k is 1.
    int k = -1;
    for (int i = 0; i < g_playbackCellCount; ++i) {
        if (!cellDevice(i)) {
            k = i;
            break;
        }
    }
    if (k >= 0 && k != m_currentCell)
        m_videoWnd->setCellSelected(m_currentCell, 0);
    // When every cell is bound, the current and selected devices stop their live streams and free
    // their cells. The new device takes the current device's cellIndex, or gets no widget when
    // there is none, and the tree is then re-enabled.
    if (k < 0) {
        // Every cell is in use: the current device gives its cell up.
        for (const PlayerDevicePtr &old : {m_currentDevice, m_selectedDevice}) {
            if (old && old->liveRunning) {
                ZentrikImpl::instance()->stopRealStream(old);
                releaseCell(cellOf(old));
            }
        }
        m_timeLine->clear();
        k = m_currentDevice ? m_currentDevice->cellIndex : -1;
        onBtnStopClicked(true);
        onUpdatePlayButtons();
    }

    m_selectedDevice = m_currentDevice = device;
    VideoWidget *widget = k >= 0 ? m_videoWnd->cell(k) : nullptr;
    device->render = widget;
    if (!widget) {
        m_deviceTree->setEnabled(true);
        return;
    }
    widget->setText(QString());
    widget->setTitle(device->getDevId().c_str());
    widget->setSelected(1);
    // The cell index and the playback fields start fresh for every new choice.
    device->cellIndex = k;
    device->speed = 0;
    device->streamType = 0;
    device->watchExtra = 0;
    // In the device window the replay flag is cleared and a log-in is started if needed before the
    // query.
    if (m_kind == DeviceWindow) {
        device->replayRunning = false;
        if (!device->isLoggedIn())
            device->login();
    }
    m_timeLine->clear();
    onUpdatePlayButtons();
    m_currentCell = k;
    // The device is bound before queryRecords runs, so the query finds its cell already taken by
    // it.
    bindCellDevice(k, device);
    queryRecords();
    afterDeviceChosen(device);
}

void ReplayWnd::onBtnQueryClicked(bool)
{
    // Inquire needs both a chosen id and a selected device.
    if (m_currentDevId.empty() || !m_selectedDevice) {
        showHint(tr("prompt"), tr("Please select the device to operate"));
        return;
    }
    if (m_kind == LocalWindow)
        m_calendar->setEnabled(false);
    onBtnStopClicked(false);
    m_timeLine->clear();
    onUpdatePlayButtons();
    m_seekTime = 0;
    queryRecords();
}

void ReplayWnd::queryRecords()
{
    PlayerDevicePtr device = findDevice(m_currentDevId);
    if (!device)
        return;
    const QDate selected = m_calendar->selectedDate();
    // The answer belongs to the current cell, so the device's cellIndex is set to it before
    // asking.
    device->cellIndex = m_currentCell;
    // The answer plays in the current cell: a device stopped there (a
    // calendar click stops it before asking) takes its cell back, or the
    // answer would find the cell without it.
    if (VideoWidget *widget = m_videoWnd->cell(m_currentCell)) {
        if (!cellDevice(m_currentCell)) {
            bindCellDevice(m_currentCell, device);
            // While the full-screen copy is open, the device draws into that copy's cell instead
            // of the normal one.
            device->render = m_fullScreenWnd && m_fullScreenWnd->cell(m_currentCell)
                                     ? m_fullScreenWnd->cell(m_currentCell)
                                     : widget;
            widget->setTitle(device->getDevId().c_str());
        }
    }
    // The day is stored as yyyyMMdd. Filter 0 is the source's item data; filters 1 to 3 are combo
    // indices.
    device->currentDate = dayText(selected).toStdString();
    device->searchFilters[0] = m_cbxSource->currentData().toInt();
    device->searchFilters[1] = m_cbxRecordType->currentIndex();
    device->searchFilters[2] = m_cbxMediaType->currentIndex();
    device->searchFilters[3] = m_cbxStream->currentIndex();
    queryDay(device);
}

void ReplayWnd::queryMonth(int year, int month)
{
    const QDate first(year, month, 1);
    if (!first.isValid() || !m_currentDevice)
        return;
    const std::string dayOne = dayText(first).toStdString();
    const std::string monthText = first.toString(QStringLiteral("yyyyMM")).toStdString();
    if (m_kind == DeviceWindow && !m_currentDevice->isLoggedIn())
        m_currentDevice->login();
    m_calendar->setRecordDays(std::string(), std::string());
    // The cached string holds one character per day, with day 1 at position 0. An empty string
    // means nothing is cached, and the device is asked while the calendar stays cleared.
    const std::string days = m_currentDevice->findMonthRecord(monthText.c_str());
    if (days.empty()) {
        m_currentDevice->queryMonthRecords(dayOne.c_str());
        return;
    }
    const QDate today = QDate::currentDate();
    const bool thisMonth = today.year() == year && today.month() == month;
    // Only the current month is checked again, and only when the string reaches today: on the 5th,
    // days[4] == '0' asks the device again.
    if (thisMonth && size_t(today.day()) <= days.size() && days[size_t(today.day() - 1)] == '0') {
        // Today may have gained recordings since the month was cached.
        m_currentDevice->queryMonthRecords(dayOne.c_str());
        return;
    }
    m_calendar->setRecordDays(monthText, days);
}

void ReplayWnd::onCalendarCurrentPageChanged(int year, int month)
{
    if (!m_currentDevice)
        return;
    // A cached month is shown directly; any other month goes through queryMonth, which also
    // handles log-in and today's check.
    const std::string monthText = QString::asprintf("%04d%02d", year, month).toStdString();
    const std::string days = m_currentDevice->findMonthRecord(monthText.c_str());
    if (!days.empty())
        m_calendar->setRecordDays(monthText, days);
    else
        queryMonth(year, month);
}

void ReplayWnd::onCbxSourceIndexChanged(int index)
{
    const int source = m_cbxSource->itemData(index).toInt();
    PlayerDevicePtr device = findDevice(m_currentDevId);
    // The filter boxes are enabled only for front-end video and only when the device is not a
    // channel.
    const bool enable = source == 1 && !(device && device->isChannel());
    m_cbxRecordType->setEnabled(enable);
    m_cbxMediaType->setEnabled(enable);
    m_cbxStream->setEnabled(enable);
}

void ReplayWnd::applyDayRecords(const PlayerDevicePtr &target)
{
    // The tree and calendar are re-enabled first, for every answer, even one that is discarded
    // below.
    m_deviceTree->setEnabled(true);
    m_calendar->setEnabled(true);
    if (!target)
        return;
    // A late answer for a device whose cell another device has taken since:
    // that cell and its time line are not the answer's.
    if (cellDevice(target->cellIndex) != target)
        return;
    const std::vector<ArchiveRecordPtr> records = target->getRecords();
    // An empty day frees the cell. Otherwise the seek time defaults to the first record's start,
    // and t keeps the seek time of day on the first record's date: a seek at 14:30 becomes 14:30
    // of that date.
    if (records.empty()) {
        releaseCell(target->cellIndex);
    } else {
        if (m_seekTime <= 0) {
            m_seekTime = records.front()->start;
            target->setCurrentRecord(0);
        }
        const QDateTime firstStart = QDateTime::fromMSecsSinceEpoch(records.front()->start);
        const QTime timeOfDay = QDateTime::fromMSecsSinceEpoch(m_seekTime).time();
        const int64_t t = QDateTime(firstStart.date(), timeOfDay).toMSecsSinceEpoch();
        int chosen = -1;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i]->contains(t)) {
                chosen = int(i);
                break;
            }
        }
        // The record containing t is played. If none contains it, the current record is kept, or
        // the first is set when there is none.
        if (chosen >= 0)
            target->setCurrentRecord(chosen);
        else if (!target->getCurrentRecord())
            target->setCurrentRecord(0);
        startCellReplay(target->cellIndex, target->getCurrentRecord(), t);
    }
    // Only the current cell's answer redraws the time line and sets its day.
    if (target->cellIndex == m_currentCell) {
        m_timeLine->clear();
        m_timeLine->setRecords(records);
        const QDate day = QDate::fromString(QString::fromStdString(target->currentDate),
                                            QStringLiteral("yyyyMMdd"));
        if (day.isValid())
            m_timeLine->setDay(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch());
    }
}

void ReplayWnd::showMonth(const PlayerDevicePtr &target,
                          const std::string &month,
                          const std::string &days)
{
    // Another device's month would mark the wrong days.
    if (target && target == m_currentDevice)
        m_calendar->setRecordDays(month, days);
}

// ------------------------------------------------------------ Qt overrides

void ReplayWnd::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_expandTimerId) {
        killTimer(m_expandTimerId);
        m_expandTimerId = 0;
        m_deviceTree->expandAll();
        return;
    }
    if (event->timerId() == m_repaintTimerId) {
        (m_fullScreenWnd ? m_fullScreenWnd : m_videoWnd)->updatePlaying();
        m_timeLine->update();
    }
}

void ReplayWnd::customEvent(QEvent *event)
{
    auto *task = dynamic_cast<KorvaneEvent *>(event);
    // Events that are not task events, or whose type isTaskEvent rejects, are dropped.
    if (task && isTaskEvent(int(task->type())))
        handleTaskEvent(*task);
}

void ReplayWnd::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
}

void ReplayWnd::resizeEvent(QResizeEvent *) {}

void ReplayWnd::closeEvent(QCloseEvent *event)
{
    // The window never closes itself; its page destroys it.
    event->ignore();
}

void ReplayWnd::showEvent(QShowEvent *)
{
    m_videoWnd->updateAll();
}

// ------------------------------------------------------------ cell slots

void ReplayWnd::onLeftBoxCurrentChanged(int index)
{
    // Page 0 narrows the tool box and calendar to 220 and page 1 widens them to 260; any other
    // index leaves the widths alone.
    if (index == 0) {
        m_leftBox->setFixedWidth(220);
        m_calendar->setFixedWidth(220);
    } else if (index == 1) {
        m_leftBox->setFixedWidth(260);
        m_calendar->setFixedWidth(260);
    }
}

void ReplayWnd::onTxtFilterChanged(QString text)
{
    m_deviceTree->setFilterText(text);
}

void ReplayWnd::onCalendarClicked(QDate)
{
    // A calendar click acts as a press of the Inquire button, found by object name, so
    // onBtnQueryClicked runs.
    if (auto *query = findChild<QPushButton *>(QStringLiteral("btn_query")))
        emit query->clicked(false);
}

// The optional local text channel is not provided (any local process could
// change flags through it).
void ReplayWnd::onConnected() {}
void ReplayWnd::onRenderMousePress(QMouseEvent *) {}
void ReplayWnd::onRenderFullScreen(bool) {}
void ReplayWnd::onBtnDeviceFilter(bool) {}
void ReplayWnd::onCalendarSelectionChanged() {}
