/*
 * Drives one live-view cell: it binds the cell to a device's stream through the stream manager,
 * stops it and switches it, and keeps sound, talk and manual recording in step with that stream.
 * Every stream change goes through ILiveStreams with the cell itself as the viewer, while the
 * device's stream slot is touched only under its lock, for the saving and sound flags. The stop
 * and switch paths end recording, sound and talk and clear the status strip before changing the
 * stream. The menu marks and overlays follow m_device, m_stream, m_soundOn, m_talkOn and
 * m_realTime, and updateMenuMarks sets the marks again from them before each showing.
 */
#include "liveview/VideoForm.h"

#include "common/Globals.h"
#include "common/LogCategories.h"
#include "common/SystemUtils.h"
#include "device/ClientCore.h"
#include "device/DeviceManager.h"
#include "device/EventPayloads.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "device/MessageCodes.h"
#include "liveview/ILiveStreams.h"
#include "liveview/MainView.h"
#include "liveview/MainviewDeviceList.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoFormConsole.h"
#include "liveview/VideoRecordStatus.h"
#include "nvrconfig/CNVRConfig.h"
#include "ui_VideoForm.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDebug>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMutexLocker>

#include <cstdio>

namespace {

// A cell is listed in the stream slot as its render base.
OpenglRender *viewerOf(VideoForm *cell)
{
    // The implicit upcast passes the same OpenglRender pointer to startLive, stopLive,
    // switchStream and replaceWindow, so the manager finds this cell under one identity.
    return cell;
}

} // namespace

// The black palette with auto-fill keeps the cell black while no picture is drawn. The bar, the
// status strip and the message box are hidden children. The menu is built once, for the login type
// current at construction, so a later change of g_loginType does not add or remove the remote and
// clock entries.
VideoForm::VideoForm(MainviewVideoWidget *grid, int index)
    : OpenglRender(grid)
    , ui(new Ui::VideoForm)
    , m_index(index)
    , m_grid(grid)
{
    ui->setupUi(this);
    setWindowTitle(g_appTitle);
    setCellIndex(index);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    m_console = new VideoFormConsole(this);
    m_console->hide();
    m_recordStatus = new VideoRecordStatus(this);
    m_recordStatus->hide();
    m_messageBox = new QNvrWebMessageBox(this);
    buildMenu(g_loginType);
}

VideoForm::~VideoForm() = default;

void VideoForm::buildMenu(LoginType loginType)
{
    m_menu = new QMenu(this);
    // Every sub-menu entry is checkable and triggers a member slot; a click's own check toggle
    // does not decide state, since updateMenuMarks resets all marks before each showing.
    auto addChecked = [this](QMenu *menu, const QString &text, void (VideoForm::*slot)()) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };

    m_menuStream = new QMenu(tr("Stream"), m_menu);
    m_actMainStream = addChecked(m_menuStream, tr("Mainstream"), &VideoForm::onMenuActMainStream);
    m_actSubStream = addChecked(m_menuStream, tr("Substream"), &VideoForm::onMenuActSubStream);
    m_actStream = m_menu->addMenu(m_menuStream);

    m_actStop = m_menu->addAction(tr("Stop preview"));
    connect(m_actStop, &QAction::triggered, this, &VideoForm::onMenuActStop);

    m_menuPlayMode = new QMenu(tr("Play mode"), m_menu);
    m_actRealTime = addChecked(m_menuPlayMode, tr("Real time"), &VideoForm::onMenuActSubRealTime);
    m_actFluency = addChecked(m_menuPlayMode, tr("Fluency"), &VideoForm::onMenuActSubFluency);
    m_actPlayMode = m_menu->addMenu(m_menuPlayMode);

    m_menuRecord = new QMenu(tr("Manual recording"), m_menu);
    m_actRecordOpen = addChecked(m_menuRecord, tr("Open"), &VideoForm::onMenuActRecordOpen);
    m_actRecordClose = addChecked(m_menuRecord, tr("Close"), &VideoForm::onMenuActRecordClose);
    m_actRecord = m_menu->addMenu(m_menuRecord);

    m_actSnap = m_menu->addAction(tr("Capture"));
    connect(m_actSnap, &QAction::triggered, this, &VideoForm::onMenuActSnap);

    m_menuTalk = new QMenu(tr("Intercom"), m_menu);
    m_actTalkOpen = addChecked(m_menuTalk, tr("Open"), &VideoForm::onMenuActTalkOpen);
    m_actTalkClose = addChecked(m_menuTalk, tr("Close"), &VideoForm::onMenuActTalkClose);
    m_actTalk = m_menu->addMenu(m_menuTalk);

    m_menuVoice = new QMenu(tr("Sound"), m_menu);
    m_actVoiceOpen = addChecked(m_menuVoice, tr("Open"), &VideoForm::onMenuActVoiceOpen);
    m_actVoiceClose = addChecked(m_menuVoice, tr("Close"), &VideoForm::onMenuActVoiceClose);
    m_actVoice = m_menu->addMenu(m_menuVoice);

    // Remote settings and clock setting reach devices by log-in handle,
    // which the platform log-in does not have.
    if (loginType != LoginType::Platform) {
        m_actRemote = m_menu->addAction(tr("Remote Setting"));
        connect(m_actRemote, &QAction::triggered, this, &VideoForm::onMenuActRemote);
        m_actSysTime = m_menu->addAction(tr("Sync.time"));
        connect(m_actSysTime, &QAction::triggered, this, &VideoForm::onMenuSysTime);
    }
}

MainView *VideoForm::page() const
{
    // Null for a cell without a grid; every caller checks it.
    return m_grid ? m_grid->page() : nullptr;
}

bool VideoForm::isPageFullScreen() const
{
    MainView *p = page();
    return p && p->isVideoFullScreen();
}

void VideoForm::refreshTreeItem()
{
    MainView *p = page();
    if (p && m_device)
        p->updateDeviceItem(m_device);
}

bool VideoForm::isSlotSaving() const
{
    // Keeps the index within the slot array's streams 0 and 1; no device or any other stream index
    // reads as not saving.
    if (!m_device || m_stream < 0 || m_stream > 1)
        return false;
    StreamSlot &slot = m_device->streams[m_stream];
    // The stream manager also changes this flag (it clears it when a recording is given up), so it
    // is read under the slot's lock.
    QMutexLocker lock(&slot.lock);
    return slot.saving;
}

void VideoForm::setSlotSound(bool on)
{
    // Same guard as isSlotSaving: with no device or a stream outside 0..1 nothing is written.
    if (!m_device || m_stream < 0 || m_stream > 1)
        return;
    StreamSlot &slot = m_device->streams[m_stream];
    QMutexLocker lock(&slot.lock);
    slot.sound = on;
}

int VideoForm::stopSaving()
{
    ILiveStreams *streams = liveStreams();
    // -1 when there is no stream manager; otherwise the manager's result, where callers treat 0 as
    // stopped.
    return streams ? streams->stopSaveStream(m_device, m_stream) : -1;
}

void VideoForm::closeTalkAndSound()
{
    // Talk closes before sound, and each close also clears the grid's matching flag so the grid
    // agrees with the cell.
    if (m_talkOn) {
        talkClose();
        if (m_grid)
            m_grid->setTalkOpen(false);
    }
    if (m_soundOn) {
        soundClose();
        if (m_grid)
            m_grid->setSoundOn(false);
    }
}

void VideoForm::clearRecordStatus()
{
    m_recordStatus->setStatus(VideoRecordStatus::KindClear, false);
    m_recordStatus->hide();
}

int VideoForm::bindDevice(LiveDevice *device, int stream)
{
    // The device, stream and bound flag are stored whatever startLive returned, and the method
    // returns 0 either way; with no stream manager, started is -1.
    setState(false);
    ILiveStreams *streams = liveStreams();
    const int started = streams ? streams->startLive(device, viewerOf(this), stream) : -1;
    m_stream = stream;
    m_device = device;
    m_bound = true;
    // The waiting picture appears only for cloud kinds whose start returned 0; a cloud device
    // whose startLive gives -1 shows none.
    if (device && isCloudKind(device->kind) && started == 0)
        showWaiting();
    // Runs after m_device is set, so the page updates this device's entry.
    refreshTreeItem();
    return 0;
}

void VideoForm::detachStream()
{
    // Unlike stopPlay, it leaves recording, sound, talk, overlays and the page untouched.
    if (!m_bound || !m_device)
        return;
    if (ILiveStreams *streams = liveStreams())
        streams->stopLive(m_device, viewerOf(this), m_stream);
    m_bound = false;
    m_device = nullptr;
}

int VideoForm::stopPlay()
{
    if (!m_bound || !m_device)
        return -1;
    // Saving stops first. The strip is hidden here only when the manager reports 0, and
    // clearRecordStatus below hides it anyway.
    if (isSlotSaving() && stopSaving() == 0)
        m_recordStatus->hide();
    if (m_soundOn) {
        soundClose();
        if (m_grid)
            m_grid->setSoundOn(false);
    }
    if (m_talkOn) {
        talkClose();
        if (m_grid)
            m_grid->setTalkOpen(false);
    }
    clearRecordStatus();
    setState(true);
    if (ILiveStreams *streams = liveStreams())
        streams->stopLive(m_device, viewerOf(this), m_stream);
    // refreshTreeItem reads m_device, so it has to run before the pointer is cleared below.
    refreshTreeItem();
    m_bound = false;
    m_device = nullptr;
    m_console->hide();
    return 0;
}

int VideoForm::switchStream(int stream)
{
    // Asking for the current stream is refused before anything is closed, so recording, talk and
    // sound survive it.
    if (!m_device || stream == m_stream)
        return -1;
    // A stopped recording unchecks both record entries; talk and sound are then closed before the
    // switch.
    if (isSlotSaving() && stopSaving() == 0) {
        m_actRecordOpen->setChecked(false);
        m_actRecordClose->setChecked(false);
    }
    closeTalkAndSound();
    clearRecordStatus();
    setState(false);
    m_stream = stream;
    // The cell counts as bound after the switch, even if it was not bound before.
    m_bound = true;
    if (ILiveStreams *streams = liveStreams())
        streams->switchStream(m_device, viewerOf(this), stream);
    return 0;
}

int VideoForm::toggleStream()
{
    if (!m_device)
        return -1;
    // Same steps as switchStream, except that talk and sound close before recording stops, and the
    // menu marks and tree item are updated too.
    closeTalkAndSound();
    if (isSlotSaving() && stopSaving() == 0) {
        m_actRecordOpen->setChecked(false);
        m_actRecordClose->setChecked(false);
    }
    clearRecordStatus();
    // Stream 1 goes to 0 and any other value goes to 1: 0 becomes 1, 1 becomes 0.
    const int target = m_stream == 1 ? 0 : 1;
    if (ILiveStreams *streams = liveStreams())
        streams->switchStream(m_device, viewerOf(this), target);
    m_actMainStream->setChecked(target == 0);
    m_actSubStream->setChecked(target == 1);
    m_stream = target;
    refreshTreeItem();
    return 0;
}

int VideoForm::moveStreamTo(VideoForm *other)
{
    if (!m_device || !other)
        return -1;
    // With a free target, this cell takes the stopped look and counts as unbound while the target
    // leaves its stopped look. With a bound target both stay bound and the manager exchanges their
    // places. Neither cell's m_device or m_stream changes here.
    const bool exchange = other->isBound();
    if (!exchange) {
        setState(true);
        m_bound = false;
        other->setState(false);
    }
    if (ILiveStreams *streams = liveStreams())
        streams->replaceWindow(m_device, viewerOf(this), viewerOf(other), m_stream);
    // In an exchange the other cell still holds pictures of the stream it
    // gives up: it shows black until this stream's next frame.
    if (exchange)
        other->discardPictures();
    return 0;
}

void VideoForm::applySoundState(bool sound)
{
    // Three cases. Without a device, every record and sound mark and icon is cleared and the strip
    // is hidden. When the slot is saving, the record icon and mark turn on, sound follows the
    // argument and the strip is shown. Otherwise the record marks go off, sound follows the
    // argument and the strip's visibility is left as it is.
    m_soundOn = sound;
    // Sound on is always told to the grid; sound off reaches the grid only in the no-device branch
    // below.
    if (sound && m_grid)
        m_grid->setSoundOn(true);
    if (!m_device) {
        if (m_grid)
            m_grid->setSoundOn(sound);
        m_actRecordOpen->setChecked(false);
        m_actRecordClose->setChecked(false);
        m_actVoiceOpen->setChecked(false);
        m_actVoiceClose->setChecked(false);
        m_recordStatus->setStatus(VideoRecordStatus::KindRecording, false);
        m_recordStatus->setStatus(VideoRecordStatus::KindSound, false);
        m_recordStatus->hide();
        return;
    }
    if (isSlotSaving()) {
        m_actRecordOpen->setChecked(true);
        m_actRecordClose->setChecked(false);
        m_recordStatus->setStatus(VideoRecordStatus::KindRecording, true);
        m_actVoiceOpen->setChecked(sound);
        m_actVoiceClose->setChecked(false);
        m_recordStatus->setStatus(VideoRecordStatus::KindSound, sound);
        m_recordStatus->show();
        return;
    }
    m_actRecordOpen->setChecked(false);
    m_actRecordClose->setChecked(false);
    m_recordStatus->setStatus(VideoRecordStatus::KindRecording, false);
    m_actVoiceOpen->setChecked(sound);
    m_actVoiceClose->setChecked(false);
    m_recordStatus->setStatus(VideoRecordStatus::KindSound, sound);
}

void VideoForm::setTalkState(bool on)
{
    m_talkOn = on;
    // On shows the strip with the talk icon. Off clears the icon but leaves the strip's visibility
    // unchanged.
    if (on) {
        m_recordStatus->setStatus(VideoRecordStatus::KindTalk, true);
        m_recordStatus->show();
        m_actTalkOpen->setChecked(true);
        m_actTalkClose->setChecked(false);
    } else {
        m_actTalkOpen->setChecked(false);
        m_actTalkClose->setChecked(false);
        m_recordStatus->setStatus(VideoRecordStatus::KindTalk, false);
    }
}

int VideoForm::getDevice(LiveDevice **out) const
{
    // These getters always return 0, and a null out pointer is simply skipped.
    if (out)
        *out = m_device;
    return 0;
}

int VideoForm::getStream(int *out) const
{
    if (out)
        *out = m_stream;
    return 0;
}

int VideoForm::getSound(bool *out) const
{
    if (out)
        *out = m_soundOn;
    return 0;
}

int VideoForm::setDevice(LiveDevice *device)
{
    // These setters only store the value: no stream call, mark or overlay update follows.
    m_device = device;
    return 0;
}

int VideoForm::setBound(bool bound)
{
    m_bound = bound;
    return 0;
}

int VideoForm::setStream(int stream)
{
    m_stream = stream;
    return 0;
}

void VideoForm::layoutOverlays()
{
    const int w = width();
    const int h = height();
    // For a 400×300 cell the bar is 400×20 at y 280, and the strip is 400×20 at y 3.
    m_console->setGeometry(0, h - 20, w, 20);
    m_console->layoutButtons();
    m_recordStatus->setGeometry(0, 3, w, 20);
    m_recordStatus->updateLayout();
}

void VideoForm::updateMenuMarks()
{
    const bool hasDevice = m_device != nullptr;
    // Without a device neither stream entry is checked. The close entries are never left checked;
    // only the open entries and the play mode show state.
    m_actMainStream->setChecked(hasDevice && m_stream != 1);
    m_actSubStream->setChecked(hasDevice && m_stream == 1);
    m_actRecordOpen->setChecked(hasDevice && isSlotSaving());
    m_actRecordClose->setChecked(false);
    m_actVoiceOpen->setChecked(m_soundOn);
    m_actVoiceClose->setChecked(false);
    m_actTalkOpen->setChecked(m_talkOn);
    m_actTalkClose->setChecked(false);
    m_actRealTime->setChecked(m_realTime);
    m_actFluency->setChecked(!m_realTime);
}

void VideoForm::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Posted rather than sent, so the grid handles the selection after this press returns.
        if (m_grid)
            QCoreApplication::postEvent(m_grid, new KorvaneEvent(EVENT_CELL_SELECTED, m_index));
    } else if (event->button() == Qt::RightButton) {
        // In full screen, no menu is shown and the press does not reach the base handler.
        if (isPageFullScreen())
            return;
        updateMenuMarks();
        // exec blocks until the menu closes.
        m_menu->exec(event->globalPos());
        // The menu took the pointer: no leave came while it was open.
        if (!rect().contains(mapFromGlobal(QCursor::pos())))
            m_console->hide();
    }
    OpenglRender::mousePressEvent(event);
}

void VideoForm::mouseDoubleClickEvent(QMouseEvent *event)
{
    MainView *p = page();
    // In full screen, a double click asks the page to leave it with argument 0 and skips the base
    // handler.
    if (isPageFullScreen()) {
        QCoreApplication::postEvent(p, new KorvaneEvent(EVENT_FULL_SCREEN, 0));
        return;
    }
    if (m_grid && p) {
        // For example, in a 9-cell grid a double click saves 9 and asks for layout 1; the next
        // double click posts layout 9 and resets the saved count to 0. A saved count of 0 posts
        // nothing.
        if (m_grid->isOneCell()) {
            const int saved = m_grid->savedCellCount();
            if (saved > 0) {
                QCoreApplication::postEvent(p, new KorvaneEvent(EVENT_SCREEN_LAYOUT, saved));
                m_grid->setSavedCellCount(0);
            }
        } else {
            m_grid->setSavedCellCount(m_grid->cellCount());
            QCoreApplication::postEvent(p, new KorvaneEvent(EVENT_SCREEN_LAYOUT, 1));
        }
    }
    OpenglRender::mouseDoubleClickEvent(event);
}

void VideoForm::enterEvent(QEvent *event)
{
    // Only a bound cell shows its button bar on hover.
    if (event->type() == QEvent::Enter && m_bound) {
        // The pointer is here: no other cell keeps a bar, whatever became of
        // its leave.
        if (m_grid)
            m_grid->keepHoverBarOnly(this);
        m_console->show();
    }
    OpenglRender::enterEvent(event);
}

void VideoForm::leaveEvent(QEvent *event)
{
    if (event->type() == QEvent::Leave)
        m_console->hide();
    OpenglRender::leaveEvent(event);
}

void VideoForm::hideEvent(QHideEvent *event)
{
    // A cell a layout leaves out shows no bar when a later layout brings it
    // back; the next enter shows it again.
    m_console->hide();
    OpenglRender::hideEvent(event);
}

void VideoForm::onMenuActStop()
{
    qCDebug(lcLive) << m_index << " on Menu onStop";
    stopPlay();
}

void VideoForm::onMenuActMainStream()
{
    qCDebug(lcLive) << m_index << " on Menu onStream";
    // toggleStream flips the stream, so it runs only when the other stream is current; choosing
    // Mainstream while on 0 does nothing.
    if (m_stream != 0)
        toggleStream();
}

void VideoForm::onMenuActSubStream()
{
    qCDebug(lcLive) << m_index << " on Menu onStream";
    if (m_stream != 1)
        toggleStream();
}

void VideoForm::onMenuActSubRealTime()
{
    // Here only the flag and its two marks change; other code reads the flag through isRealTime.
    if (!m_realTime) {
        m_realTime = true;
        m_actRealTime->setChecked(true);
        m_actFluency->setChecked(false);
    }
}

void VideoForm::onMenuActSubFluency()
{
    if (m_realTime) {
        m_realTime = false;
        m_actRealTime->setChecked(false);
        m_actFluency->setChecked(true);
    }
}

void VideoForm::onMenuActRecordOpen()
{
    // The guard keeps a repeated Open or Close from toggling the recording the wrong way.
    if (!isSlotSaving())
        toggleManualRecord();
}

void VideoForm::onMenuActRecordClose()
{
    if (isSlotSaving())
        toggleManualRecord();
}

void VideoForm::onMenuActTalkOpen()
{
    qCDebug(lcLive) << m_index << " on Menu onTalk";
    // A second open on a talking cell does nothing. Otherwise any sound and talk the grid has
    // open, in this cell or another, closes before talk opens here.
    if (m_talkOn)
        return;
    if (m_grid && m_grid->isSoundOn())
        m_grid->closeActiveSound();
    if (m_grid && m_grid->isTalkOpen())
        m_grid->closeActiveTalk();
    talkOpen();
}

void VideoForm::onMenuActTalkClose()
{
    if (m_talkOn) {
        talkClose();
        if (m_grid)
            m_grid->setTalkOpen(false);
    }
}

void VideoForm::onMenuActVoiceOpen()
{
    qCDebug(lcLive) << m_index << " on Menu onVoice";
    // No guard here: soundOpen is called even when sound is already on.
    soundOpen();
}

void VideoForm::onMenuActVoiceClose()
{
    qCDebug(lcLive) << m_index << " on Menu onVoice";
    if (m_soundOn) {
        soundClose();
        if (m_grid)
            m_grid->setSoundOn(false);
    }
}

void VideoForm::onMenuActSnap()
{
    qCDebug(lcLive) << m_index << " on Menu onSnap";
    snapshot();
}

LiveDevice *VideoForm::commandTarget() const
{
    if (!m_device)
        return nullptr;
    // A single device takes commands itself. A recorder channel's commands go to the recorder
    // record that the device manager finds by this record's address. Every other kind gets null.
    if (m_device->kind == DeviceKind::SingleByAddress)
        return m_device;
    if (!isRecorderKind(m_device->kind) || !g_clientCore || !g_clientCore->deviceManager())
        return nullptr;
    return g_clientCore->deviceManager()->findDevice(QString::fromLatin1(m_device->address));
}

void VideoForm::onMenuActRemote()
{
    if (!m_device)
        return;
    // Every way this ends without the dialog is said, in a box that does not
    // block the grid.
    auto hint = [this](const QString &text) {
        // open() returns at once, and WA_DeleteOnClose frees the box when it is dismissed.
        auto *box = new QMessageBox(
                QMessageBox::Information, g_appTitle, text, QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("remoteSettingUnavailable"));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    };
    if (m_device->kind == DeviceKind::SingleByAddress) {
        // A single device needs a positive log-in handle and the online state before the request
        // is tried.
        if (m_device->loginHandle <= 0 || m_device->state != DeviceState::Online) {
            hint(tr("The device is not logged in"));
            return;
        }
        // The device's reply 300 reaches the main window, which opens the
        // remote configuration dialog.
        if (!zentrikApi().getConfig
            || zentrikApi().getConfig(
                       m_device->loginHandle, CMD_NETWORK_CONFIG, 0, nullptr, 0, nullptr)
                       < 0)
            hint(tr("The device is not logged in"));
        // A single device returns here whether or not the request went out; the dialog below
        // serves recorders only.
        return;
    }
    if (!isRecorderKind(m_device->kind)) {
        // Video servers, decoders and cameras reached by cloud identifier.
        hint(tr("This device has no settings pages here"));
        return;
    }
    LiveDevice *recorder = commandTarget();
    CNVRConfig *dialog = m_grid ? m_grid->nvrDialog() : nullptr;
    // Without a recorder record or the grid's shared dialog, the method returns with nothing
    // shown.
    if (!recorder || !dialog)
        return;
    // The shared dialog is pointed at the recorder and this record's channel; its category is
    // reset to -1 before category 0 is selected.
    dialog->setCurrentDevice(recorder, m_device->channel);
    dialog->setCurrentCategory(-1);
    dialog->selectCategory(0);
    int desktopWidth = 0;
    int desktopHeight = 0;
    getScreenSize(&desktopWidth, &desktopHeight);
    // Centred on the screen: a 1920×1080 desktop and an 800×600 dialog give (560, 240). exec() is
    // modal.
    dialog->move((desktopWidth - dialog->width()) / 2, (desktopHeight - dialog->height()) / 2);
    dialog->exec();
}

QByteArray VideoForm::clockRequestText(const QDateTime &localTime)
{
    const QDate d = localTime.date();
    const QTime t = localTime.time();
    // The formatted time is 17 characters; each field is zero-padded, so month 3 becomes 03 and a
    // second of 2 becomes 02.
    char time[32] = {};
    std::snprintf(time,
                  sizeof time,
                  "%04d%02d%02d %02d:%02d:%02d",
                  d.year(),
                  d.month(),
                  d.day(),
                  t.hour(),
                  t.minute(),
                  t.second());
    // The time sits inside the request text; the time-zone field is the fixed text shown.
    return QByteArray("<REQUEST_PARAM\r\nTime=\"") + QByteArray(time)
           + "\"\r\nTimeZone=\"4800\"\n/>";
}

void VideoForm::onMenuSysTime()
{
    LiveDevice *target = commandTarget();
    // Without a command target or the send function, nothing is sent and nothing is shown.
    if (!target || !zentrikApi().sendCommand)
        return;
    const QByteArray text = clockRequestText(QDateTime::currentDateTime());
    // For a channel record, the command goes to the recorder's log-in handle.
    zentrikApi().sendCommand(target->loginHandle, CMD_CTRL_SET_TIME, text.constData());
}
