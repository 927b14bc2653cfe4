// The device window's transfers: the record backup of one channel's span
// into an ".mp4" file over a log-in of its own, and the manual recording of
// a played cloud stream.
#include "playwin/RecordWnd.h"

#include "common/ChannelName.h"
#include "common/Globals.h"
#include "common/SystemUtils.h"
#include "device/LibraryApi.h"
#include "device/MessageCodes.h"
#include "playback/Global.h"
#include "playback/ResponseParam.h"
#include "playback/ZentrikImpl.h"
#include "playwin/PlaybackPaths.h"
#include "playwin/VideoWnd.h"
#include "widgets/QNvrWebMessageBox.h"

#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>

namespace {
// The two status codes handleDownloadStatus reacts to; every other code is ignored there.
constexpr int STATUS_OFFLINE = 3;
constexpr int STATUS_DOWNLOAD_PROGRESS = 55;
// kDownloadWaitMs is the GUI pause before a download starts and after it stops; kSaveFileMs is
// passed as the last argument of startSaveStreamById.
constexpr int kDownloadWaitMs = 1000;
constexpr int kSaveFileMs = 60000;

// Narrows a 64-bit log-in handle to the int the download calls take; onDownloadOffline narrows an
// incoming handle the same way before comparing.
int handle32(int64_t handle)
{
    return static_cast<int>(handle);
}
} // namespace

// ------------------------------------------------------------ record backup

RecordWnd::SpanCheck RecordWnd::checkDownloadSpan(const QDateTime &start, const QDateTime &end)
{
    // Compared in whole seconds, so equal times such as 10:00:00 to 10:00:00 give SpanNotBefore.
    // Order matters: a reversed span that also crosses midnight reports SpanNotBefore, and only a
    // forward span such as 23:30 to 00:30 the next day reaches SpanOtherDay.
    if (!(start.toSecsSinceEpoch() < end.toSecsSinceEpoch()))
        return SpanNotBefore;
    if (start.date() != end.date())
        return SpanOtherDay;
    return SpanOk;
}

bool RecordWnd::parseDownloadProgress(const char *text, QString *pos)
{
    // Null text or a response without a parsable root returns false and leaves pos untouched; a
    // root without DownloadPos still returns true with pos set to an empty string.
    if (!text)
        return false;
    QDomDocument doc;
    const QDomElement root = responseParamRoot(text, &doc);
    if (root.isNull())
        return false;
    *pos = root.attribute(QStringLiteral("DownloadPos"));
    return true;
}

void RecordWnd::logoutDownload()
{
    if (!m_downloadDevice)
        return;
    // The member is emptied before logout runs, so from here on no backup counts as running, while
    // logout still receives the device through the local pointer.
    PlayerDevicePtr device = std::move(m_downloadDevice);
    m_downloadDevice.reset();
    ZentrikImpl::instance()->logout(device);
    // The label names the chosen device again, not nothing.
    nameBackupDevice();
}

void RecordWnd::onBtnStartDownoadClicked(bool)
{
    // The checks run in order: chosen device, no running backup, valid span, folder made. Only
    // then is a log-in opened.
    if (m_currentDevId.empty()) {
        showHint(tr("prompt"), tr("Please select the device to operate"));
        return;
    }
    // A non-null m_downloadDevice marks the one backup that may run at a time.
    if (m_downloadDevice) {
        showHint(tr("Hint"), tr("Video is downloading, please wait for the download to finish."));
        return;
    }
    PlayerDevicePtr dev = Global::instance()->findRecordDevice(m_currentDevId);
    // No record device for the id, or no start editor, ends the click without a hint.
    if (!dev || !m_dteStartTime)
        return;
    const QDateTime start = m_dteStartTime->dateTime();
    const QDateTime end = m_dteEndTime->dateTime();
    switch (checkDownloadSpan(start, end)) {
    case SpanNotBefore:
        showHint(tr("Hint"), tr("Start time can not be greater than the end time."));
        return;
    case SpanOtherDay:
        showHint(tr("Hint"), tr("Only videos from the same day can be downloaded."));
        return;
    case SpanOk:
        break;
    }
    // Both ends become 14-digit local timestamps, so a time of 09:05:03 ends in "090503".
    const QByteArray startText = start.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    const QByteArray endText = end.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();

    // The folder first: a folder that cannot be made leaves no log-in behind.
    const QString folder
            = PlaybackPaths::backupFolder(QString::fromStdString(Global::instance()->recordPath),
                                          dev->connInfo.address,
                                          dev->channel);
    if (!QDir().mkpath(folder)) {
        showHint(tr("Hint"), tr("Failed to create file directory"));
        return;
    }
    // A backup never replaces an older file of the same second.
    QString target = folder + PlaybackPaths::backupFile(QDateTime::currentDateTime());
    // When the generated name exists, the current time is read again with the suffix _1, _2 and so
    // on until a free name is found, so a second boundary passed during the loop changes the stem.
    for (int n = 1; QFile::exists(target); ++n)
        target = folder + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"))
                 + QStringLiteral("_%1.mp4").arg(n);

    // A separate device object with handle 0 gets a log-in of its own. Stopping the backup logs
    // out only this copy and leaves the played device's log-in alone.
    PlayerDevicePtr backup = PlayerDevice::create();
    backup->devId = dev->devId;
    backup->group = dev->group;
    backup->name = dev->name;
    backup->kind = dev->kind;
    backup->channel = dev->channel;
    backup->parent = dev->parent;
    backup->connInfo = dev->connInfo;
    backup->loginHandle = 0;
    // Stored before the log-in; a log-in result of 0 or below clears it again, so a failed attempt
    // leaves no backup marked as running. m_downloadFile keeps the native path for the success
    // message.
    m_downloadDevice = backup;
    m_downloadFile = QDir::toNativeSeparators(target);
    if (!backup->isLoggedIn() || backup->loginHandle == 0) {
        if (ZentrikImpl::instance()->login(backup) <= 0) {
            m_downloadDevice.reset();
            return;
        }
    }
    m_backupDeviceName = dev->getDisplayName();
    nameBackupDevice();
    guiPause(kDownloadWaitMs);
    // The channel is passed one-based (channel + 1), and the path in the local 8-bit encoding.
    // Progress then arrives through handleDownloadStatus and onDownloadReply.
    zentrikApi().startDownload(handle32(backup->loginHandle),
                               backup->channel + 1,
                               startText.constData(),
                               endText.constData(),
                               QDir::toNativeSeparators(target).toLocal8Bit().constData());
    m_lblDownloadProgress->setText(QStringLiteral("0%"));
}

void RecordWnd::onBtnEndDownoadClicked(bool)
{
    // Does nothing when no backup runs. Otherwise it stops the copy's channel, waits, clears the
    // label and logs the copy out; the offline and failure paths reuse it.
    if (!m_downloadDevice)
        return;
    zentrikApi().stopDownload(handle32(m_downloadDevice->loginHandle),
                              m_downloadDevice->channel + 1);
    guiPause(kDownloadWaitMs);
    if (m_lblDownloadProgress)
        m_lblDownloadProgress->setText(QString());
    logoutDownload();
}

void RecordWnd::handleDownloadStatus(int64_t handle, int code, const char *text)
{
    // Status for a handle that the device registry does not know is dropped.
    if (!ZentrikImpl::instance()->getDevice(handle))
        return;
    if (code == STATUS_OFFLINE)
        onDownloadOffline(handle);
    else if (code == STATUS_DOWNLOAD_PROGRESS)
        onDownloadProgress(text);
}

void RecordWnd::onDownloadOffline(int64_t handle)
{
    // The backup's log-in went offline: the download is stopped and the
    // log-in closed, so nothing of it stays open.
    if (m_downloadDevice && m_downloadDevice->loginHandle == int64_t(handle32(handle)))
        onBtnEndDownoadClicked(true);
}

void RecordWnd::onDownloadProgress(const char *text)
{
    QString pos;
    // A response that cannot be parsed leaves the label as it was.
    if (!parseDownloadProgress(text, &pos))
        return;
    // At "100" the copy is logged out and the saved file is named. The label is still updated
    // below, so it ends at "100%".
    if (pos == QLatin1String("100")) {
        logoutDownload();
        // Said with the file, so that the operator finds it.
        showHint(tr("prompt"),
                 tr("Download success!") + QLatin1Char('\n')
                         + tr("Saved as %1").arg(m_downloadFile));
    }
    if (m_lblDownloadProgress)
        m_lblDownloadProgress->setText(pos + QStringLiteral("%"));
}

bool RecordWnd::onDownloadReply(int64_t handle, int number, int failure)
{
    // Numbers other than the two download commands return false. Any download command returns
    // true, even one for another log-in, which is then dropped without effect.
    if (number != CMD_DOWNLOAD_REPLY && number != CMD_DOWNLOAD_END)
        return false;
    // Only the backup's own log-in speaks of downloads.
    if (!m_downloadDevice || m_downloadDevice->loginHandle != handle)
        return true;
    // The end command logs the copy out with no hint and leaves the progress label as it is.
    if (number == CMD_DOWNLOAD_END) {
        logoutDownload();
        return true;
    }
    // Failure 0 leaves the download running, and every other value ends it through
    // onBtnEndDownoadClicked, which clears the label. For -16 the label is then set to "100%"; -14
    // and -15 also show a hint.
    switch (failure) {
    case 0:
        break;
    case -14:
        onBtnEndDownoadClicked(true);
        showHint(tr("Hint"), tr("The maximum number of connections has been reached"));
        break;
    case -15:
        onBtnEndDownoadClicked(true);
        showHint(tr("Hint"), tr("There is no video in this time period."));
        break;
    case -16:
        onBtnEndDownoadClicked(true);
        if (m_lblDownloadProgress)
            m_lblDownloadProgress->setText(QStringLiteral("100%"));
        break;
    default:
        onBtnEndDownoadClicked(true);
        break;
    }
    return true;
}

// ------------------------------------------------------------ manual recording

QString RecordWnd::manualRecordFolder(const PlayerDevicePtr &device, const QDate &day)
{
    auto global = Global::instance();
    // The base comes from the configured video path, the program folder and "/video" through
    // PlaybackPaths; the day folder under it is keyed by device id, kind and channel.
    const QString base = PlaybackPaths::folderBase(QString::fromStdString(global->videoPath),
                                                   QString::fromStdString(global->appDir),
                                                   QStringLiteral("/video"));
    return PlaybackPaths::dayFolder(
            base, QByteArray(device->getDevId().c_str()), device->kind, device->channel, day);
}

void RecordWnd::onBtnManualRecordClicked(bool)
{
    if (m_currentDevice)
        toggleManualRecord();
}

int RecordWnd::toggleManualRecord()
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device)
        return -1;
    // The day folder is made in both directions because the stop hint names it. A folder that
    // cannot be made stops the toggle before any recording call.
    const QString folder = manualRecordFolder(device, QDate::currentDate());
    if (!QDir().mkpath(folder)) {
        showHint(tr("Hint"), tr("Failed to create file directory"));
        return -1;
    }
    int result = -1;
    if (device->manualRecording) {
        if (stopManualRecord() == 0)
            showHint(tr("Hint"), tr("Save Path: %1").arg(folder));
    } else {
        // The manual-recording flag and the first cell's record icon change only when the start
        // call returns 0.
        result = zentrikApi().startSaveStreamById(
                device->getDevId().c_str(), folder.toLocal8Bit().constData(), kSaveFileMs);
        if (result == 0) {
            device->manualRecording = true;
            if (VideoWidget *cell = m_videoWnd->cell(0))
                cell->setRecordIcon(true);
        }
    }
    // The record-status notice goes out after every toggle attempt that got past the folder,
    // whether or not the state changed.
    Global::instance()->notifyRecordStatusChange(device);
    return result;
}

int RecordWnd::stopManualRecord()
{
    PlayerDevicePtr device = m_currentDevice;
    if (!device || !device->manualRecording)
        return -1;
    // The flag is cleared before the stop call, so a stop that fails still leaves the device
    // marked as not recording; only the icon waits for a result of 0.
    device->manualRecording = false;
    const int result = zentrikApi().stopSaveStreamById(device->getDevId().c_str());
    if (result == 0) {
        if (VideoWidget *cell = m_videoWnd->cell(0))
            cell->setRecordIcon(false);
    }
    return result;
}
