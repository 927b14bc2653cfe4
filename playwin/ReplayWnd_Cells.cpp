// The cells of a playback window: the current cell, the context menu, one or
// all cells, the full-screen copy of the grid, and snapshots.
#include "playwin/ReplayWnd.h"

#include "common/ChannelName.h"
#include "common/Globals.h"
#include "media/AudioPlayer.h"
#include "playback/Global.h"
#include "playback/ZentrikImpl.h"
#include "playwin/DeviceTree.h"
#include "playwin/MyCalendar.h"
#include "playwin/PlaybackPaths.h"
#include "playwin/TimeLine.h"
#include "playwin/VideoWnd.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QToolBox>

#include <vector>

void ReplayWnd::onRenderChecked()
{
    // Focus moves to this window before any check, so every cell click takes it, even one that
    // changes nothing.
    setFocus();
    // While the full-screen copy is open, clicks on normal cells do not change the current cell.
    if (m_fullScreenWnd)
        return;
    auto *widget = qobject_cast<VideoWidget *>(sender());
    // A click on the cell that is already current returns here, so the time line and the sound are
    // left as they are.
    if (!widget || widget->index() == m_currentCell)
        return;
    if (VideoWidget *old = m_videoWnd->cell(m_currentCell))
        old->setSelected(0);
    widget->setSelected(1);
    m_currentCell = widget->index();
    // The time line is emptied before the new cell's device refills it, so an empty cell leaves it
    // blank at time zero.
    m_timeLine->clear();
    m_timeLine->setCurrentTime(0);
    // Sound follows the current cell: the old device's sound closes here, the audio player is
    // tagged with the new cell index, and the new device's sound opens at the end.
    if (m_currentDevice)
        m_currentDevice->closeSound();
    if (AudioPlayer *audio = globalAudioPlayer())
        audio->setIdentity(m_currentCell);
    m_currentDevice = cellDevice(m_currentCell);
    if (PlayerDevicePtr device = m_currentDevice) {
        m_currentDevId = device->getDevId();
        const QString name = QString::fromStdString(device->name);
        // A channel shows its name with the display name in parentheses, so name "Door" with
        // display name "Ch 2" gives "Door(Ch 2)"; the label is elided to 150 pixels while the
        // tooltip keeps it whole.
        const QString label = device->isChannel()
                                      ? name + QStringLiteral("(") + device->getDisplayName()
                                                + QStringLiteral(")")
                                      : name;
        m_lblCurrentDevice->setText(elidedText(m_lblCurrentDevice, label, 150));
        m_lblCurrentDevice->setToolTip(label);
        m_deviceTree->selectDevice(device);
        // currentDate is read as yyyyMMdd; an empty or malformed date gives an invalid QDate, and
        // then the time line's day, its records and the calendar keep what they had.
        const QDate day = QDate::fromString(QString::fromStdString(device->currentDate),
                                            QStringLiteral("yyyyMMdd"));
        if (day.isValid()) {
            m_timeLine->setDay(QDateTime(day, QTime(0, 0)).toMSecsSinceEpoch());
            m_timeLine->setRecords(device->getRecords(device->currentDate.c_str()));
            m_calendar->setSelectedDate(day);
        }
        device->openSound(nullptr);
    } else {
        // An empty cell clears the tree's selection and turns the left tool box back to its first
        // page.
        m_currentDevId.clear();
        m_deviceTree->selectDevice(PlayerDevicePtr());
        if (m_leftBox->count() > 0)
            m_leftBox->setCurrentIndex(0);
    }
    onUpdatePlayButtons();
    // The derived window reacts last, after the buttons match the new device; it receives null for
    // an empty cell.
    afterCellChosen(m_currentDevice);
}

void ReplayWnd::onRenderCustomContextMenuRequested(QPoint pos)
{
    auto *widget = qobject_cast<VideoWidget *>(sender());
    if (!widget)
        return;
    // m_menuDevice is kept for the menu's actions, which run later through the slots below; it is
    // set even when no menu is shown.
    m_menuDevice = cellDevice(widget->index());
    VideoWidget *render
            = m_menuDevice ? dynamic_cast<VideoWidget *>(m_menuDevice->render) : nullptr;
    // No menu for an empty cell or for a device whose render is not a VideoWidget.
    if (!render)
        return;
    if (m_kind == LocalWindow && m_fullScreen)
        return;
    QMenu menu;
    // The menu offers the opposite of the render's current display mode.
    if (render->displayMode() == OpenglRender2::StandardMode)
        menu.addAction(tr("Full screen display"), this, &ReplayWnd::onActFullMode);
    else
        menu.addAction(tr("Standard display"), this, &ReplayWnd::onActStandardMode);
    menu.addAction(tr("Capture"), this, &ReplayWnd::onActCapture);
    // Browsing needs a local-mode menu device, but it opens the record of the current device, not
    // of the menu device.
    if (m_menuDevice->localMode && m_currentDevice && m_currentDevice->getCurrentRecord())
        menu.addAction(tr("Browse the catalog"), this, &ReplayWnd::onOpenDirectory);
    // With a test hook set, the hook receives the menu and it is never executed.
    if (modalHook())
        modalHook()(&menu);
    else
        menu.exec(widget->mapToGlobal(pos));
}

void ReplayWnd::onActFullMode()
{
    // Both mode actions act on the device the menu was opened for.
    if (VideoWidget *render
        = m_menuDevice ? dynamic_cast<VideoWidget *>(m_menuDevice->render) : nullptr)
        render->setDisplayMode(OpenglRender2::FullMode);
}

void ReplayWnd::onActStandardMode()
{
    if (VideoWidget *render
        = m_menuDevice ? dynamic_cast<VideoWidget *>(m_menuDevice->render) : nullptr)
        render->setDisplayMode(OpenglRender2::StandardMode);
}

void ReplayWnd::onActCapture()
{
    if (m_menuDevice)
        captureCell(m_menuDevice);
}

void ReplayWnd::onActStop()
{
    if (!m_menuDevice)
        return;
    stopCellReplay(m_menuDevice);
    onUpdatePlayButtons();
}

void ReplayWnd::onOpenDirectory()
{
    const ArchiveRecordPtr record
            = m_currentDevice ? m_currentDevice->getCurrentRecord() : ArchiveRecordPtr();
    if (!record)
        return;
    // The dialog opens in the record file's folder with the file selected; its result is not used.
    const QFileInfo file(QString::fromStdString(record->filePath));
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::List);
    dialog.setDirectory(file.absolutePath());
    dialog.selectFile(file.fileName());
    if (modalHook())
        modalHook()(&dialog);
    else
        dialog.exec();
}

void ReplayWnd::onRenderMouseDoubleClick()
{
    // In full screen a double-click ends the copy and shows all normal cells again.
    if (m_fullScreen && m_fullScreenWnd) {
        setFullScreen(false);
        m_videoWnd->showOnly(-1);
        return;
    }
    // The device window under platform log-in (g_loginType 1) keeps the grid as it is.
    if (m_kind == DeviceWindow && g_loginType == 1)
        return;
    // Toggles between the current cell alone and all cells; a negative shownCell means all are
    // shown.
    m_videoWnd->showOnly(m_videoWnd->shownCell() < 0 ? m_currentCell : -1);
}

void ReplayWnd::onBtnFullScreenClicked(bool)
{
    setFullScreen(true);
}

void ReplayWnd::setFullScreen(bool on)
{
    if (on) {
        // A second call while the copy exists does nothing.
        if (m_fullScreenWnd)
            return;
        m_fullScreenWnd = new VideoWnd(this);
        m_fullScreenWnd->setWindowFlags(Qt::Dialog);
        // The whole screen of the window, also where no window manager
        // honours the full-screen state.
        if (QScreen *screen = window()->screen())
            m_fullScreenWnd->setGeometry(screen->geometry());
        m_fullScreenWnd->showFullScreen();
        m_fullScreen = true;
        // shown counts the moved cells that are visible in the normal grid; exactly one means a
        // single cell was shown, so the copy shows only the current cell.
        int shown = 0;
        for (int i = 0; i < g_playbackCellCount; ++i) {
            VideoWidget *normal = m_videoWnd->cell(i);
            VideoWidget *full = m_fullScreenWnd->cell(i);
            // Only playing cells move over; their device is found by the id in the cell's text.
            if (!normal || !full || !normal->isPlaying())
                continue;
            PlayerDevicePtr device = findDevice(normal->text().toStdString());
            if (!device)
                continue;
            // User-paused marks the normal cell as given to the copy, which the hand-back reads;
            // from here on the device draws into the copy's cell.
            normal->setUserPaused(true);
            full->setStopped(false);
            full->setTitle(normal->text().toStdString().c_str());
            device->render = full;
            if (normal->isVisible())
                ++shown;
            // A nonzero speed shows as overlay text, so speed 4 gives "4X"; speed 0 shows nothing.
            full->setText(device->speed != 0 ? tr("%1X").arg(device->speed.load()) : QString());
        }
        if (shown == 1)
            m_fullScreenWnd->showOnly(m_currentCell);
        return;
    }
    if (!m_fullScreenWnd)
        return;
    // Each normal cell gets the state of the device it holds now: a device
    // restarted while the copy was open plays on in it, a device stopped
    // meanwhile leaves it black and ready for the next start.
    for (int i = 0; i < g_playbackCellCount; ++i) {
        VideoWidget *normal = m_videoWnd->cell(i);
        if (!normal)
            continue;
        VideoWidget *full = m_fullScreenWnd->cell(i);
        // held tells that the cell was given to the copy; the flag is cleared here whatever
        // follows.
        const bool held = normal->isUserPaused();
        if (held)
            normal->setUserPaused(false);
        const PlayerDevicePtr device = cellDevice(i);
        if (device) {
            // The copy's cell is passed only while the device still draws into it; otherwise
            // handBackCell takes the state from playState.
            handBackCell(normal, device->render == full ? full : nullptr, device);
        } else if (held) {
            // A cell given to the copy whose device is gone by now is blanked.
            normal->setStopped(true);
            normal->setTitle("");
            normal->setText(QString());
        }
    }
    // Nothing keeps drawing into the copy's cells after it is gone.
    std::vector<PlayerDevicePtr> all{m_currentDevice, m_selectedDevice, m_menuDevice};
    // Every device that may still point at a copy cell: the three tracked devices, the window's
    // list and each listed device's channels.
    for (const auto &entry : deviceList()) {
        all.push_back(entry.second);
        if (entry.second)
            for (const auto &child : entry.second->getChannels())
                all.push_back(child.second);
    }
    for (const PlayerDevicePtr &device : all) {
        // Renders are cleared before the copy is deleted, so no device keeps a pointer to a
        // destroyed cell.
        for (int i = 0; device && i < m_fullScreenWnd->cellCount(); ++i) {
            if (device->render == m_fullScreenWnd->cell(i))
                device->render = nullptr;
        }
    }
    delete m_fullScreenWnd;
    m_fullScreenWnd = nullptr;
    m_fullScreen = false;
}

void ReplayWnd::handBackCell(VideoWidget *normal, VideoWidget *full, const PlayerDevicePtr &device)
{
    // Without the copy's cell, only playing (0) and paused (1) count as running; idle (-1) and
    // stopped (7) leave the cell stopped.
    const int state = device->playState;
    const bool running = state == PLAY_STATE_PLAYING || state == PLAY_STATE_PAUSED;
    // The copy's cell drew the device until now: its state is the device's.
    const bool stopped = full ? full->isStopped() : !running;
    const bool paused = full ? full->isPaused() : state == PLAY_STATE_PAUSED;
    // setStopped is called only on a change, so a cell already in that state is not touched.
    if (normal->isStopped() != stopped)
        normal->setStopped(stopped);
    normal->setPaused(paused);
    if (full) {
        // Timeout and overlay text come only from the copy's cell; with null they keep their
        // values.
        normal->setTimeoutEnabled(full->isTimeoutEnabled());
        normal->setText(full->overlayText());
    }
    // The title becomes the device id, the text setFullScreen later uses to find the device again.
    normal->setTitle(device->getDevId().c_str());
    device->render = normal;
}

// ------------------------------------------------------------ snapshots

void ReplayWnd::onBtnCaptureClicked(bool)
{
    if (m_currentDevice)
        captureCell(m_currentDevice);
}

QString ReplayWnd::snapshotFolder(const PlayerDevicePtr &device, const QDateTime &now) const
{
    auto global = Global::instance();
    const QString base = QString::fromStdString(global->picturePath);
    // The local folder depends on the base path, the connection address and the channel; the
    // device window adds the application directory, "/picture" and a day folder for now's date.
    if (m_kind == LocalWindow)
        return PlaybackPaths::localSnapshotFolder(base, device->connInfo.address, device->channel);
    const QString folder = PlaybackPaths::folderBase(
            base, QString::fromStdString(global->appDir), QStringLiteral("/picture"));
    // Under platform log-in the folder is named by deviceIdOfChannel of the device id, otherwise
    // by the connection address.
    const QByteArray name = g_loginType == 1
                                    ? deviceIdOfChannel(device->getDevId().c_str()).toLatin1()
                                    : QByteArray(device->connInfo.address);
    return PlaybackPaths::dayFolder(folder, name, device->kind, device->channel, now.date());
}

void ReplayWnd::captureCell(const PlayerDevicePtr &device)
{
    if (!device)
        return;
    // One time stamp gives both the day folder and the file name, so both always name the same
    // day.
    const QDateTime now = QDateTime::currentDateTime();
    const QString folder = snapshotFolder(device, now);
    const QString file = now.toString(QStringLiteral("yyyyMMddHHmmss"))
                         + PlaybackPaths::snapshotSuffix(Global::instance()->captureFormat());
    // When the folder cannot be made, no capture is requested.
    if (!QDir().mkpath(folder)) {
        showHint(tr("Hint"), tr("Failed to create file directory"));
        return;
    }
    // Only a request: nothing is written here, and the path goes in local 8-bit encoding.
    device->requestCapture((folder + file).toLocal8Bit().constData());
}

bool ReplayWnd::writeSnapshot(
        const QString &path, int width, int height, const char *data, int size)
{
    // Missing data or a non-positive size or dimension writes nothing.
    if (!data || size <= 0 || width <= 0 || height <= 0)
        return false;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix is compared without case, so ".YUV" also stores the raw bytes.
    if (suffix == QLatin1String("yuv")) {
        // The picture as the renderer delivered it; an older file is replaced whole.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        // true only when every byte was written.
        return file.write(data, size) == size;
    }
    // The buffer must hold a 16-byte prefix, a full plane and two quarter planes: 640x480 needs 16
    // + 307200 + 2*76800 = 460816 bytes.
    constexpr int kPrefix = 16;
    if (qint64(size) < kPrefix + qint64(width) * height + 2 * qint64(width / 2) * (height / 2))
        return false;
    QImage image(width, height, QImage::Format_RGB888);
    // QImage pads rows to 4 bytes, so width 642 gives 1928 bytes per line instead of 1926; padded
    // rows, or a failed allocation, take the tight buffer.
    if (image.isNull() || image.bytesPerLine() != width * 3) {
        // Rows padded: convert into a tight buffer first.
        std::vector<char> rgb(size_t(width) * height * 3);
        if (ZentrikImpl::instance()->yuvToRgb24(width, height, data, rgb.data(), 24) != 0)
            return false;
        QImage tight(reinterpret_cast<const uchar *>(rgb.data()),
                     width,
                     height,
                     width * 3,
                     QImage::Format_RGB888);
        // copy() detaches the picture from the vector, which is freed on return.
        return tight.copy().save(path, suffix.toLatin1().constData());
    }
    if (ZentrikImpl::instance()->yuvToRgb24(
                width, height, data, reinterpret_cast<char *>(image.bits()), 24)
        != 0)
        return false;
    // With no suffix no format is passed, and save decides from the path.
    return image.save(path, suffix.isEmpty() ? nullptr : suffix.toLatin1().constData());
}

void ReplayWnd::onCaptured(char *path, int width, int height, char *data, int size)
{
    if (!path)
        return;
    // The path is read back as local 8-bit, matching how captureCell encoded it.
    const QString file = QString::fromLocal8Bit(path);
    if (writeSnapshot(file, width, height, data, size))
        showHint(tr("prompt"), tr("Save path:%1").arg(file));
    else
        showHint(tr("Hint"), tr("Failed to create file directory"));
}
