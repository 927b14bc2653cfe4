// Playing in the cells: start and stop of a cell, the button bar (play,
// pause, stop, speeds, step, previous and next record, volume), the cursor
// that follows the playing time, the restarts after a stall or at the end
// of a record, and the seeks that a time-line click turns into.
#include "playwin/ReplayWnd.h"

#include "common/DeviceKind.h"
#include "common/LogCategories.h"
#include "media/AudioPlayer.h"
#include "playback/Global.h"
#include "playwin/TimeLine.h"
#include "playwin/VideoWnd.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <cstdlib>

namespace {

std::function<void(int)> &restartSleep()
{
    static std::function<void(int)> sleep; // GUI thread only
    return sleep;
}

// The pause that restartCell puts between stopping a local replay and starting it again in the
// same cell.
constexpr int kRestartPauseMs = 300;

// Formats epoch milliseconds as local time with no separators, e.g. "yyyyMMddHHmmss" gives 14
// characters and drops the milliseconds. startReplayFrom and REPLAY_SEEK receive the time in this
// form.
QByteArray timeText(int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
}

// Yields null for a null device, or when the device draws into something that is not a
// VideoWidget, so callers only need one check.
VideoWidget *widgetOf(const PlayerDevicePtr &device)
{
    return device ? dynamic_cast<VideoWidget *>(device->render) : nullptr;
}

// Empties the overlay text, such as the "4X" that onBtnFastClicked writes on the cell.
void clearSpeedText(const PlayerDevicePtr &device)
{
    if (VideoWidget *widget = widgetOf(device))
        widget->setText(QString());
}

} // namespace

// Passing an empty function brings back the plain QThread::msleep in guiPause.
void ReplayWnd::setRestartSleep(std::function<void(int)> sleep)
{
    restartSleep() = std::move(sleep);
}

// Blocks the calling thread, the GUI one, for the whole pause unless a hook is installed.
void ReplayWnd::guiPause(int ms)
{
    if (restartSleep())
        restartSleep()(ms);
    else
        QThread::msleep(ms);
}

// When set, showLocalPlaybackFailed hands its box to this hook instead of running exec(), so no
// modal loop starts.
std::function<void(QWidget *)> &ReplayWnd::modalHook()
{
    static std::function<void(QWidget *)> hook; // GUI thread only
    return hook;
}

void ReplayWnd::setModalHook(std::function<void(QWidget *)> hook)
{
    modalHook() = std::move(hook);
}

// Looks the button up by object name and returns null when there is none, which is why every
// caller checks the result.
QPushButton *ReplayWnd::button(const char *name) const
{
    return findChild<QPushButton *>(QLatin1String(name));
}

// Names with no matching button are skipped without notice.
void ReplayWnd::enableButtons(std::initializer_list<const char *> names, bool enable)
{
    for (const char *name : names) {
        if (QPushButton *b = button(name))
            b->setEnabled(enable);
    }
}

// Keeps the check state and the tooltip in step: checked means playing, and the tooltip then
// offers the opposite action.
void ReplayWnd::setPlayChecked(bool checked)
{
    if (QPushButton *play = button("btn_play")) {
        play->setChecked(checked);
        play->setToolTip(checked ? tr("Pause") : tr("Play"));
    }
}

// A LocalWindow reports through the local status change; every other window kind reports through
// the record one.
void ReplayWnd::notifyStatus(const PlayerDevicePtr &device)
{
    if (m_kind == LocalWindow)
        Global::instance()->notifyLocalStatusChange(device);
    else
        Global::instance()->notifyRecordStatusChange(device);
}

// ------------------------------------------------------------ start and stop

void ReplayWnd::startCellReplay(int cell, const ArchiveRecordPtr &record, int64_t time)
{
    // The attempt is recorded before any check, so a null record or an unknown device still bumps
    // count and replaces cell, record and time.
    m_lastStart.cell = cell;
    m_lastStart.record = record;
    m_lastStart.time = time;
    ++m_lastStart.count;
    if (!record)
        return;
    PlayerDevicePtr device = findDevice(record->devId);
    if (!device)
        return;
    // The device draws into the cell (the full-screen copy's while it is open);
    // a restart comes here after the stop let the cell go.
    if (VideoWidget *widget = m_videoWnd->cell(cell))
        device->render = m_fullScreenWnd && m_fullScreenWnd->cell(cell)
                                 ? m_fullScreenWnd->cell(cell)
                                 : widget;
    // Zero means the start succeeded; any other value takes the failure branch below.
    int result = 0;
    // A local file plays from its path, and the time argument is not passed on. Failure shows the
    // hint first, which is modal unless modalHook is set, and then falls into the cleanup below.
    if (device->localMode) {
        result = device->startLocalReplay(cell, record->filePath.c_str());
        if (result != 0)
            showLocalPlaybackFailed();
    } else {
        // playingTime adds the replay's position to baseTime, so baseTime must be the record's
        // start before the replay runs.
        device->baseTime = double(record->start);
        const QByteArray text = timeText(time);
        qCDebug(lcPlaywin, "startReplay:time=%s", text.constData());
        result = device->startReplayFrom(cell, text.constData());
    }
    if (result == 0) {
        bindCellDevice(cell, device);
        // The title names the cell's device (full screen finds it by it).
        if (VideoWidget *widget = m_videoWnd->cell(cell))
            widget->setTitle(device->getDevId().c_str());
        device->playState = PLAY_STATE_PLAYING;
        // The cursor and buttons follow only when the device sits in the current cell; other cells
        // start silently.
        if (device->cellIndex == m_currentCell) {
            m_timeLine->setCurrentTime(time);
            onUpdatePlayButtons();
        }
    } else {
        // The cleanup frees the cell and forgets the render only when ownsRender accepts it. It
        // then leaves the device with cellIndex -1 and stopped, the same end state that
        // stopCellReplay leaves.
        releaseCell(device->cellIndex);
        if (device->render && ownsRender(device->render))
            device->render = nullptr;
        device->cellIndex = -1;
        device->playState = PLAY_STATE_STOPPED;
    }
}

// Labels are set through setButtonText and again on the button widgets. With modalHook set, the
// box is handed over instead of run.
void ReplayWnd::showLocalPlaybackFailed()
{
    QMessageBox box(QMessageBox::Information,
                    tr("Hint"),
                    tr("Local video playback failed"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    box.setButtonText(QMessageBox::Ok, tr("OK"));
    box.setButtonText(QMessageBox::Cancel, tr("Cancel"));
    if (QPushButton *ok = qobject_cast<QPushButton *>(box.button(QMessageBox::Ok)))
        ok->setText(tr("OK"));
    if (QPushButton *cancel = qobject_cast<QPushButton *>(box.button(QMessageBox::Cancel)))
        cancel->setText(tr("Cancel"));
    if (modalHook())
        modalHook()(&box);
    else
        box.exec();
}

// A null device is a no-op. In a DeviceWindow the manual recording stops before the replay does.
void ReplayWnd::stopCellReplay(const PlayerDevicePtr &device)
{
    if (!device)
        return;
    qCDebug(lcPlaywin, "stopReplay:devId=%s", device->getDevId().c_str());
    if (m_kind == DeviceWindow)
        stopManualRecord();
    device->playState = PLAY_STATE_STOPPED;
    device->stopReplay();
    device->replayRunning = false;
    device->speed = 0;
    clearSpeedText(device);
    // The cell is let go: the device no longer draws into it.
    if (cellDevice(device->cellIndex) == device)
        releaseCell(device->cellIndex);
    else if (device->render && m_videoWnd->cell(device->cellIndex) == device->render)
        device->render = nullptr;
    // Listeners are told while cellIndex still names the old cell; it becomes -1 only afterwards.
    notifyStatus(device);
    device->cellIndex = -1;
}

void ReplayWnd::restartCell(const PlayerDevicePtr &device, int64_t time)
{
    // The cell and record are read before any stop, because stopCellReplay sets cellIndex to -1.
    const int cell = device->cellIndex;
    const ArchiveRecordPtr record = device->getCurrentRecord();
    // A time of zero or less means the record's start, e.g. time 0 with a record starting at S
    // gives from = S. With no record it gives 0.
    const int64_t from = time > 0 ? time : (record ? record->start : 0);
    if (!device->localMode) {
        // A device or cloud replay starts again in its cell, the same way as
        // one that broke off: its stop off the GUI thread, one restart at a
        // time (a restart under way already is left to finish).
        if (m_kind == DeviceWindow)
            stopManualRecord();
        // A false result means a restart is already under way. In that case nothing here changes,
        // not even m_lastStart or the cursor.
        if (!device->restartReplay(from, record ? record->start : 0))
            return;
        m_lastStart.cell = cell;
        m_lastStart.record = record;
        m_lastStart.time = from;
        ++m_lastStart.count;
        if (cell == m_currentCell)
            m_timeLine->setCurrentTime(from);
        return;
    }
    // A local replay is stopped and started again on the GUI thread, with the pause between the
    // two.
    stopCellReplay(device);
    guiPause(kRestartPauseMs);
    // Put back because the stop set cellIndex to -1 and startCellReplay reads it.
    device->cellIndex = cell;
    startCellReplay(cell, record, from);
}

void ReplayWnd::replayRestartFailed(PlayerDevicePtr device)
{
    // A report for a device that no longer owns its cell is stale and ignored.
    if (!device || cellDevice(device->cellIndex) != device)
        return;
    // As a start that fails: the cell let go, the device stopped.
    stopCellReplay(device);
    if (device == m_currentDevice)
        onUpdatePlayButtons();
}

void ReplayWnd::playNextRecord(const PlayerDevicePtr &device)
{
    // Both callers reach here only after nextRecord() returned true.
    const ArchiveRecordPtr record = device->getCurrentRecord();
    const int cell = device->cellIndex;
    // A remote replay, a missing record or a cell bound to another device restarts the cell from
    // its record's start instead.
    if (!device->localMode || !record || cellDevice(cell) != device) {
        restartCell(device, 0);
        return;
    }
    // The next record plays at normal speed, as after a restart.
    device->speed = 0;
    // When the next file cannot be opened, the cell falls back to a full restart from the record's
    // start.
    if (device->playNextLocalFile(record->filePath.c_str()) != 0) {
        restartCell(device, 0);
        return;
    }
    clearSpeedText(device);
    m_lastStart.cell = cell;
    m_lastStart.record = record;
    m_lastStart.time = record->start;
    ++m_lastStart.count;
    device->playState = PLAY_STATE_PLAYING;
    if (cell == m_currentCell) {
        m_timeLine->setCurrentTime(record->start);
        onUpdatePlayButtons();
    }
}

// A null device is ignored. The stop comes before the hint, so the modal box shows over an already
// emptied cell.
void ReplayWnd::onNextFileFailed(const PlayerDevicePtr &device)
{
    if (!device)
        return;
    // As a start that fails: the cell empty, the device stopped, then the hint.
    stopCellReplay(device);
    if (device == m_currentDevice)
        onUpdatePlayButtons();
    showLocalPlaybackFailed();
}

// ------------------------------------------------------------ button bar

void ReplayWnd::onBtnPlayClicked(bool checked)
{
    // Every press, pause or resume, drops any fast or slow speed back to normal.
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return;
    device->speed = 0;
    clearSpeedText(device);
    ArchiveRecordPtr record = device->getCurrentRecord();
    // With no current record, the time line's first record becomes current, at the index
    // findRecord gives for its start. With an empty time line the press does nothing.
    if (!record) {
        record = m_timeLine->firstRecord();
        if (!record)
            return;
        device->setCurrentRecord(record, m_timeLine->findRecord(record->start));
    }
    enableButtons(
            {"btn_stop", "btn_prev", "btn_next", "btn_fast", "btn_capture", "btn_manual_record"},
            true);
    // A stopped or idle device is not resumed here; the record's start is selected on the time
    // line instead.
    if (device->playState == PLAY_STATE_STOPPED || device->playState == PLAY_STATE_IDLE) {
        // Played again from the record's beginning through the time line.
        m_timeLine->selectTime(record->start);
        return;
    }
    // An unchecked press pauses: the widget, the replay and the shared audio all pause, and
    // capture, fast and manual record are disabled.
    if (!checked) {
        device->playState = PLAY_STATE_PAUSED;
        if (VideoWidget *widget = widgetOf(device))
            widget->setPaused(true);
        device->controlReplay(REPLAY_PAUSE);
        PlayerDevice::setGlobalAudioPaused(true);
        setPlayChecked(false);
        enableButtons({"btn_capture", "btn_fast", "btn_manual_record"}, false);
        return;
    }
    // Near the record's end a resume is refused and the device is left as it was.
    if (device->isRecordNearEnd()) {
        // Nothing left to play: the button shows the device's real state.
        setPlayChecked(false);
        return;
    }
    device->playState = PLAY_STATE_PLAYING;
    if (VideoWidget *widget = widgetOf(device))
        widget->setPaused(false);
    device->controlReplay(REPLAY_RESUME);
    PlayerDevice::setGlobalAudioPaused(false);
    setPlayChecked(true);
}

// The time line cursor moves to 0, before the start of any day after the epoch, so
// TimeLine::paintEvent draws no cursor.
void ReplayWnd::onBtnStopClicked(bool)
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return;
    stopCellReplay(device);
    setPlayChecked(false);
    enableButtons({"btn_fast", "btn_capture", "btn_manual_record"}, false);
    m_timeLine->setCurrentTime(0);
    device->speed = 0;
    clearSpeedText(device);
}

// Doubles the speed. From normal it runs 2, 4, 8, 16, 32, then back to 0. From slow it goes -8,
// -16, -32, then 0, since -64 is out of range.
int ReplayWnd::nextFastSpeed(int speed)
{
    // From a slow speed the presses end at normal speed as well, never past 32.
    const int next = speed == 0 ? 2 : speed * 2;
    return next > 32 || next < -32 ? 0 : next;
}

// Always goes negative with doubled magnitude: 0 gives -2, 8 gives -16, and -32 gives 0 because
// -64 is out of range.
int ReplayWnd::nextSlowSpeed(int speed)
{
    const int next = speed == 0 ? -2 : -2 * std::abs(speed);
    return next < -32 ? 0 : next;
}

void ReplayWnd::onBtnFastClicked(bool)
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return;
    device->speed = nextFastSpeed(device->speed);
    device->controlReplay(REPLAY_FASTER, device->speed);
    // Any speed other than normal shows "NX" on the cell and pauses the shared audio; normal
    // clears the text and resumes the audio.
    if (device->speed != 0) {
        if (VideoWidget *widget = widgetOf(device))
            widget->setText(tr("%1X").arg(device->speed.load()));
        PlayerDevice::setGlobalAudioPaused(true);
    } else {
        clearSpeedText(device);
        PlayerDevice::setGlobalAudioPaused(false);
    }
}

void ReplayWnd::onBtnSlowClicked(bool)
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return;
    device->speed = nextSlowSpeed(device->speed);
    device->controlReplay(REPLAY_SLOWER, device->speed);
    // Audio plays only at normal speed. No speed text is written here.
    PlayerDevice::setGlobalAudioPaused(device->speed != 0);
}

void ReplayWnd::onBtnFrameSkipClicked(bool)
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return;
    // Stepping leaves the replay at normal speed with the button shown as paused. Audio is muted
    // and navigation is disabled until a play press re-enables it.
    device->speed = 0;
    setPlayChecked(false);
    enableButtons({"btn_prev", "btn_next", "btn_fast", "btn_capture", "btn_manual_record"}, false);
    PlayerDevice::setGlobalAudioPaused(true);
    device->controlReplay(REPLAY_STEP);
}

void ReplayWnd::onBtnPrevClicked(bool)
{
    // Only SingleByAddress devices move between records. The move goes through the time line's
    // selectTime at the previous record's start; at index 0 prevRecord returns nothing.
    if (!m_currentDevice || m_currentDevice->kind != DeviceKind::SingleByAddress)
        return;
    if (ArchiveRecordPtr record = m_timeLine->prevRecord(m_currentDevice->getCurrentIndex()))
        m_timeLine->selectTime(record->start);
}

void ReplayWnd::onBtnNextClicked(bool)
{
    // Same as previous, in the other direction; at the last index nextRecord returns nothing.
    if (!m_currentDevice || m_currentDevice->kind != DeviceKind::SingleByAddress)
        return;
    if (ArchiveRecordPtr record = m_timeLine->nextRecord(m_currentDevice->getCurrentIndex()))
        m_timeLine->selectTime(record->start);
}

void ReplayWnd::onUpdatePlayButtons()
{
    // Every button is disabled with no current device, or when that device is idle or stopped.
    const bool disabled = !m_currentDevice || m_currentDevice->playState == PLAY_STATE_IDLE
                          || m_currentDevice->playState == PLAY_STATE_STOPPED;
    // The play button is unchecked first and re-checked below only for a playing device, so it
    // never stays checked without a current device.
    if (QPushButton *play = button("btn_play"))
        play->setChecked(false);
    enableButtons({"btn_play",
                   "btn_frame_skip",
                   "btn_stop",
                   "btn_prev",
                   "btn_next",
                   "btn_slow",
                   "btn_fast",
                   "btn_capture",
                   "btn_manual_record",
                   "btn_full_screen",
                   "btn_volume"},
                  !disabled);
    if (QPushButton *volume = button("btn_volume")) {
        AudioPlayer *audio = globalAudioPlayer();
        // A checked volume button means muted.
        volume->setChecked(audio && !audio->isVolumeEnabled());
    }
    if (m_currentDevice)
        setPlayChecked(m_currentDevice->playState == PLAY_STATE_PLAYING);
}

void ReplayWnd::onBtnVolumeClicked(bool checked)
{
    // The check state is the inverse of volume enabled: checked mutes.
    if (AudioPlayer *audio = globalAudioPlayer())
        audio->setVolumeEnabled(!checked);
}

void ReplayWnd::onVolumeChanged(int value)
{
    // The slider's percent becomes a factor, e.g. 50 gives 0.5.
    if (AudioPlayer *audio = globalAudioPlayer())
        audio->setVolume(value * 0.01);
}

void ReplayWnd::onVolumeEnable(bool enable)
{
    // Mirrors an outside volume switch on the button without touching the audio player.
    if (QPushButton *volume = button("btn_volume"))
        volume->setChecked(!enable);
}

// ------------------------------------------------------------ cursor

int64_t ReplayWnd::playingTime(const PlayerDevicePtr &device) const
{
    // The position is added to millisecond times below, so it is taken as milliseconds.
    const double position = device->position.load();
    if (device->localMode) {
        // A file's position counts from its beginning.
        const ArchiveRecordPtr record = device->getCurrentRecord();
        // E.g. a record starting at S with position 5000 gives S + 5000. With no record it gives
        // the bare position.
        return (record ? record->start : 0) + int64_t(position);
    }
    // A zero position falls back in order: the first record's start while baseTime is unset, then
    // baseTime, then the time line's day start.
    if (position == 0) {
        // Nothing played yet: the start of the day's first record.
        const std::vector<ArchiveRecordPtr> records = device->getRecords();
        if (!records.empty() && device->baseTime <= 0)
            return records.front()->start;
        return device->baseTime > 0 ? int64_t(device->baseTime) : m_timeLine->dayStart();
    }
    // A replay's position counts from its record's start.
    return int64_t(device->baseTime + position);
}

void ReplayWnd::paintEvent(QPaintEvent *event)
{
    // The cursor is moved before the window paints.
    onUpdateSurface();
    PlaybackWindow::paintEvent(event);
}

void ReplayWnd::onUpdateSurface()
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return;
    // Only a playing device moves the cursor; a pause keeps it where it was.
    if (device->playState != PLAY_STATE_PLAYING)
        return;
    const int64_t t = playingTime(device);
    // TimeLine::setCurrentTime only stores the time, so the cursor shows at the time line's next
    // repaint.
    m_seekTime = t;
    m_timeLine->setCurrentTime(t);
    // The first update after a start checks the play button once; pictureShown keeps later updates
    // from touching it.
    if (!device->pictureShown) {
        device->pictureShown = true;
        setPlayChecked(true);
    }
}

// ------------------------------------------------------------ ends and stalls

void ReplayWnd::onRenderTimeout(int index)
{
    // Cells with no device, or with a replay that is not running, are ignored.
    PlayerDevicePtr device = cellDevice(index);
    if (!device || !device->replayRunning)
        return;
    // A local file that is stepping frame by frame is not restarted when frames stop.
    if (device->localMode && device->pumpState == REPLAY_STEP)
        return;
    // Near the end, the device moves to its next record. With none left it stops outright and the
    // buttons are refreshed.
    if (device->isRecordNearEnd()) {
        if (!device->nextRecord()) {
            device->speed = 0;
            clearSpeedText(device);
            stopCellReplay(device);
            onUpdatePlayButtons();
            return;
        }
        playNextRecord(device);
        return;
    }
    // Played on where it stalled (a local file from its beginning).
    restartCell(device, playingTime(device));
}

void ReplayWnd::onRecordFileEnd(const PlayerDevicePtr &device)
{
    // With another record the play goes on. Otherwise the replay pauses on its last picture with
    // the widget marked stopped; the cell is kept, not released.
    if (!device)
        return;
    if (device->nextRecord()) {
        playNextRecord(device);
        return;
    }
    device->playState = PLAY_STATE_PAUSED;
    if (VideoWidget *widget = widgetOf(device))
        widget->setStopped(true);
    device->controlReplay(REPLAY_PAUSE);
    if (device == m_currentDevice)
        setPlayChecked(false);
}

// ------------------------------------------------------------ seeking

void ReplayWnd::onTimeLineRecordSelected(ArchiveRecordPtr record, int index, int64_t time)
{
    // Focus comes back to the window before any check, so even an ignored click moves it.
    setFocus();
    if (!record)
        return;
    PlayerDevicePtr device = findDevice(record->devId);
    if (!device)
        return;
    VideoWidget *widget = m_videoWnd->cell(m_currentCell);
    if (!widget)
        return;
    // The device draws into the full-screen copy of the current cell while that copy is open,
    // otherwise into the cell itself.
    device->render = m_fullScreenWnd && m_fullScreenWnd->cell(m_currentCell)
                             ? m_fullScreenWnd->cell(m_currentCell)
                             : widget;
    device->cellIndex = m_currentCell;
    // onBtnPlayClicked acts on m_currentDevice, so it must be this device before the resume calls
    // below.
    m_currentDevice = device;
    if (AudioPlayer *audio = globalAudioPlayer())
        audio->setIdentity(m_currentCell);
    // The previous record is read before setCurrentRecord so a change of record can be detected
    // below.
    const ArchiveRecordPtr previous = device->getCurrentRecord();
    device->setCurrentRecord(record, index);
    device->baseTime = double(record->start);
    // The offset into the record in whole seconds, e.g. 90500 ms after its start gives 90.
    const int seconds = int((time - record->start) / 1000);
    const QByteArray text = timeText(time);

    // The state is taken before any start below changes it.
    const int state = device->playState;
    if (state == PLAY_STATE_IDLE || state == PLAY_STATE_STOPPED) {
        if (device->replayRunning)
            stopCellReplay(device);
        device->cellIndex = m_currentCell;
        startCellReplay(m_currentCell, record, time);
        // A file seeks by its seconds, a device replay by the time text.
        if (device->kind == DeviceKind::SingleByAddress)
            device->controlReplay(REPLAY_SEEK, seconds, text.constData());
        else if (device->kind == DeviceKind::RecorderByAddress)
            qCDebug(lcPlaywin, "replay seek: time=%s", text.constData());
        return;
    }
    // A DeviceWindow seeks by time text alone, with 0 seconds, resuming first when paused.
    if (m_kind == DeviceWindow) {
        if (state == PLAY_STATE_PAUSED)
            onBtnPlayClicked(true);
        qCDebug(lcPlaywin, "replay seek: time=%s", text.constData());
        device->controlReplay(REPLAY_SEEK, 0, text.constData());
        return;
    }
    // A changed record restarts the cell before the resume and seek; the same record only seeks.
    if (device->kind == DeviceKind::SingleByAddress) {
        if (record != previous) {
            stopCellReplay(device);
            device->cellIndex = m_currentCell;
            startCellReplay(m_currentCell, record, time);
        }
        if (device->playState == PLAY_STATE_PAUSED)
            onBtnPlayClicked(true);
        device->controlReplay(REPLAY_SEEK, seconds, text.constData());
    } else if (device->kind == DeviceKind::RecorderByAddress) {
        // Here the resume comes before any restart of a changed record.
        if (device->playState == PLAY_STATE_PAUSED)
            onBtnPlayClicked(true);
        if (record != previous) {
            stopCellReplay(device);
            device->cellIndex = m_currentCell;
            startCellReplay(m_currentCell, record, time);
        } else {
            qCDebug(lcPlaywin, "replay seek: time=%s", text.constData());
        }
        device->controlReplay(REPLAY_SEEK, seconds, text.constData());
    }
}
