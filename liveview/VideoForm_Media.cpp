// A cell's talk, sound, snapshot and manual recording. GUI thread only.
#include "liveview/VideoForm.h"

#include "common/Globals.h"
#include "common/LogWriter.h"
#include "common/SystemUtils.h"
#include "device/LibraryApi.h"
#include "device/LiveDevice.h"
#include "liveview/CaptureFolder.h"
#include "liveview/FeatureRegistry.h"
#include "liveview/ILiveStreams.h"
#include "liveview/MainviewVideoWidget.h"
#include "liveview/VideoRecordStatus.h"
#include "media/AudioInput.h"
#include "widgets/QNvrWebMessageBox.h"

#include "device/LiveStreamSlots.h"
#include <QAction>
#include <QDate>
#include <QTimer>

namespace {

// What was told about a missing microphone / sound output this session.
bool s_audioMissingTold[2] = {false, false};

} // namespace

// Shows the operator a hint about missing audio hardware, at most once per kind until
// forgetAudioMissingTold resets the flags. The flags live at file level, so every cell shares
// them.
void VideoForm::tellAudioMissing(AudioMissing what)
{
    bool &told = s_audioMissingTold[what == AudioMissing::Microphone ? 0 : 1];
    if (told)
        return;
    // Set before the hint shows, so a second call for the same kind, from this or any other cell,
    // returns at once.
    told = true;
    showHint(what == AudioMissing::Microphone
                     ? tr("No microphone can be opened on this computer: talkback is not "
                          "available.")
                     : tr("No sound output can be opened on this computer: the device's sound "
                          "cannot be played."));
}

// Clears both told flags, so the next missing microphone or sound output is told again.
void VideoForm::forgetAudioMissingTold()
{
    s_audioMissingTold[0] = s_audioMissingTold[1] = false;
}

// Reuses the cell's one message box as an information-only hint: the cancel button is hidden, and
// each call replaces the previous title and text.
void VideoForm::showHint(const QString &text)
{
    m_messageBox->setTitle(tr("Hint"));
    m_messageBox->setMessage(text);
    m_messageBox->setCancelVisible(false);
    m_messageBox->show();
}

// Returns the dated folder for snapshots or recordings, created if needed. On failure it tells the
// operator and returns an empty array. Any kind other than Snapshot is treated as Recording.
QByteArray VideoForm::captureFolder(int kind)
{
    const CaptureFolder::Settings settings = CaptureFolder::settings();
    const auto k
            = kind == CaptureFolder::Snapshot ? CaptureFolder::Snapshot : CaptureFolder::Recording;
    const QByteArray base
            = k == CaptureFolder::Snapshot ? settings.snapshotFolder : settings.recordFolder;
    // Built from this cell's device, the chosen base folder, the application directory and today's
    // date. An empty result fails the same way as a directory that could not be created.
    const QByteArray folder
            = CaptureFolder::folderFor(m_device, k, base, g_appDir.toUtf8(), QDate::currentDate());
    if (folder.isEmpty() || !ensureDir(folder.constData())) {
        showHint(tr("Failed to create file directory"));
        return QByteArray();
    }
    return folder;
}

// Starts talkback to the cell's talk target. Returns 0 when the device library accepted the
// request, else -1 or the library's error code. A recorder channel must be nonzero and is
// remembered in m_talkChannel. The audio stream is restarted with this cell's format before the
// library is called.
int VideoForm::talkOpen()
{
    if (!m_device)
        return -1;
    if (isRecorderKind(m_device->kind)) {
        if (m_device->channel == 0)
            return -1;
        m_talkChannel = m_device->channel;
    }
    LiveDevice *target = talkTargetOf(m_device);
    if (!target)
        return -1;
    // A recorder may not announce audio of its own; its channels may talk.
    if (isRecorderKind(m_device->kind))
        target->audioAvailable = true;
    if (!target->audioAvailable) {
        showHint(tr("The device does not support audio!"));
        return -1;
    }
    // An open talk is not restarted, and the audio stream and library are left untouched.
    if (m_talkOn)
        return -1;
    // Without a microphone the device is not asked: nothing would reach it.
    if (!AudioInput::inputAvailable()) {
        writeLog(0, "talkback not opened: no microphone");
        setTalkState(false); // the menu's mark too
        tellAudioMissing(AudioMissing::Microphone);
        return -1;
    }
    if (ILiveStreams *streams = liveStreams()) {
        streams->stopAudio();
        streams->setAudioFormat(m_device, m_stream);
        streams->startAudio();
    }
    const ZentrikApi &api = zentrikApi();
    int r = -1;
    // Platform logins address the target by its address, other logins by its login handle. When
    // the needed function is absent, r stays -1 and the failure hint shows.
    if (g_loginType == LoginType::Platform) {
        if (api.startSpeakById) {
            r = api.startSpeakById(target->address);
            // A -2 from the start call gets one stop and one retry on the same address. A second
            // failure, with any code, falls through to the error hint.
            if (r == -2) {
                if (api.stopSpeakById)
                    api.stopSpeakById(target->address);
                r = api.startSpeakById(target->address);
            }
        }
    } else if (api.locStartSpeak) {
        r = api.locStartSpeak(target->loginHandle);
    }
    // Talk shows as open once the device confirms (status 6 / reply 8199).
    if (r == 0)
        return 0;
    writeLog(0, "ZK_Loc_StartSpeak return error code=%d,", r);
    showHint(tr("Enable talkback failure!"));
    return r;
}

// Ends talkback on the cell's target and returns the library's result, or -1 when there was
// nothing to close. With a device bound, m_talkOn is false afterwards, even when the library
// reports a failure.
int VideoForm::talkClose()
{
    if (!m_device)
        return -1;
    LiveDevice *target = talkTargetOf(m_device);
    if (!target || !target->audioAvailable || !m_talkOn) {
        // No talk can be open on such a target: the cell only stops showing it.
        m_talkOn = false;
        return -1;
    }
    // Only stream indices 0 and 1 have a slot. Its sound flag is cleared under the slot's lock, so
    // a later soundClose finds nothing playing.
    if (m_stream >= 0 && m_stream <= 1) {
        StreamSlot &slot = target->streams[m_stream];
        const auto lock = liveslots::lock(slot);
        slot.sound = false;
    }
    if (ILiveStreams *streams = liveStreams())
        streams->stopAudio();
    // The microphone stops with the talk, whoever closes it.
    if (m_grid && m_grid->talkCapture())
        m_grid->talkCapture()->closeAudio();
    const ZentrikApi &api = zentrikApi();
    int r = -1;
    if (g_loginType == LoginType::Platform) {
        if (api.stopSpeakById)
            r = api.stopSpeakById(target->address);
    } else if (api.locStopSpeak) {
        r = api.locStopSpeak(target->loginHandle);
    }
    if (r != 0) {
        writeLog(0, "ZK_Loc_StopSpeak return error code=%d,", r);
        showHint(tr("Close the talkback failed!"));
    }
    m_talkOn = false;
    return r;
}

// Turns on this cell's sound after ending whatever sound the grid has on. It returns 0 on every
// outcome except an unbound cell, including unsupported audio, a bad stream index and a failed
// start.
int VideoForm::soundOpen()
{
    if (!m_device)
        return -1;
    if (m_grid && m_grid->isSoundOn())
        m_grid->closeActiveSound();
    if (!m_device->audioAvailable) {
        showHint(tr("The device does not support audio!"));
        return 0;
    }
    if (m_stream < 0 || m_stream > 1)
        return 0;
    StreamSlot &slot = m_device->streams[m_stream];
    {
        const auto lock = liveslots::lock(slot);
        // The flag is tested and set under one lock, so a second open for the same slot returns
        // without restarting the audio.
        if (slot.sound)
            return 0;
        slot.sound = true;
    }
    ILiveStreams *streams = liveStreams();
    if (streams) {
        streams->stopAudio();
        streams->setAudioFormat(m_device, m_stream);
        const AudioStart started = streams->startAudio();
        // Any result other than Playing rolls back the slot flag and leaves both sound menu
        // actions unchecked.
        if (started != AudioStart::Playing) {
            // Nothing plays: the sound stays off, and the operator hears why.
            {
                const auto lock = liveslots::lock(slot);
                slot.sound = false;
            }
            streams->stopAudio();
            m_actVoiceOpen->setChecked(false);
            m_actVoiceClose->setChecked(false);
            // The stream's lack is said each time; the computer's once.
            if (started == AudioStart::NoFormat)
                showHint(tr("This stream carries no sound."));
            else
                tellAudioMissing(AudioMissing::SoundOutput);
            return 0;
        }
    }
    // From here the sound counts as on for the cell, the grid, the status strip's sound icon and
    // the open-sound menu action.
    m_soundOn = true;
    if (m_grid)
        m_grid->setSoundOn(true);
    m_recordStatus->setStatus(VideoRecordStatus::KindSound, true);
    m_recordStatus->show();
    m_actVoiceOpen->setChecked(true);
    m_actVoiceClose->setChecked(false);
    return 0;
}

// Turns this cell's sound off. When the slot's flag is already clear, only m_soundOn is reset; the
// audio stream, status icon and menu are left as they are.
int VideoForm::soundClose()
{
    if (!m_device)
        return -1;
    bool slotSound = false;
    if (m_stream >= 0 && m_stream <= 1) {
        StreamSlot &slot = m_device->streams[m_stream];
        const auto lock = liveslots::lock(slot);
        slotSound = slot.sound;
    }
    if (!m_device->audioAvailable || !slotSound) {
        // Nothing plays (a closed talk may have taken the slot's flag): the
        // cell only stops showing sound as on.
        m_soundOn = false;
        return 0;
    }
    m_soundOn = false;
    setSlotSound(false);
    if (ILiveStreams *streams = liveStreams())
        streams->stopAudio();
    m_recordStatus->setStatus(VideoRecordStatus::KindSound, false);
    m_actVoiceOpen->setChecked(false);
    m_actVoiceClose->setChecked(false);
    return 0;
}

// Asks the stream manager to save one picture of this cell's stream into the dated snapshot
// folder, then shows either the folder or a failure. Returns the capture's result, or -1 with no
// device, folder or stream manager.
int VideoForm::snapshot()
{
    if (!m_device)
        return -1;
    const QByteArray folder = captureFolder(CaptureFolder::Snapshot);
    if (folder.isEmpty())
        return -1;
    ILiveStreams *streams = liveStreams();
    const int r = streams ? streams->capturePicture(m_device,
                                                    m_stream,
                                                    CaptureFolder::settings().pictureFormat,
                                                    folder.constData())
                          : -1;
    if (r != 0)
        showHint(tr("Failure!"));
    else
        showHint(tr("Save Path: %1").arg(QString::fromUtf8(folder)));
    return r;
}

// Polls the manual recording every 500 ms. The timer is created once per cell and restarted on
// each call.
void VideoForm::watchManualRecording()
{
    constexpr int kRecordWatchMs = 500;
    if (!m_recordWatch) {
        m_recordWatch = new QTimer(this);
        connect(m_recordWatch, &QTimer::timeout, this, &VideoForm::onRecordWatch);
    }
    m_recordWatch->start(kRecordWatchMs);
}

// Two endings stop the poll. An unchecked open-record action means the cell stopped the recording
// itself. A slot that is no longer saving means the library stopped it; then the saver, actions,
// status icon and tree item are all reset.
void VideoForm::onRecordWatch()
{
    if (!m_actRecordOpen->isChecked()) {
        m_recordWatch->stop(); // the cell ended the recording itself
        return;
    }
    if (isSlotSaving())
        return;
    // The library gave the recording up (the stream manager logged why): the
    // saver goes, and the cell shows that nothing is recorded any more.
    m_recordWatch->stop();
    stopSaving();
    m_actRecordOpen->setChecked(false);
    m_actRecordClose->setChecked(false);
    m_recordStatus->setStatus(VideoRecordStatus::KindRecording, false);
    refreshTreeItem();
}

// Starts or stops manual recording of this cell's stream, depending on whether the slot is saving,
// and returns the stream manager's result. The folder is resolved even when stopping, so its path
// can be shown in the hint.
int VideoForm::toggleManualRecord()
{
    if (!m_device)
        return -1;
    const QByteArray folder = captureFolder(CaptureFolder::Recording);
    if (folder.isEmpty())
        return -1;
    ILiveStreams *streams = liveStreams();
    int r = -1;
    if (isSlotSaving()) {
        r = streams ? streams->stopSaveStream(m_device, m_stream) : -1;
        if (r == 0) {
            m_actRecordOpen->setChecked(false);
            m_actRecordClose->setChecked(false);
            m_recordStatus->setStatus(VideoRecordStatus::KindRecording, false);
            showHint(tr("Save Path: %1").arg(QString::fromUtf8(folder)));
        }
    } else {
        const ZentrikApi &api = zentrikApi();
        // Non-platform logins first notify the device. The second argument is 1 when the main
        // stream's port is not positive, else 0. The channel is zero-based for recorders (channel
        // 3 gives 2) and -1 for other devices.
        if (g_loginType != LoginType::Platform && api.notifyRecordStart) {
            int mainPort = 0;
            {
                StreamSlot &main = m_device->streams[0];
                const auto lock = liveslots::lock(main);
                mainPort = main.port;
            }
            const int channel = isRecorderKind(m_device->kind) ? m_device->channel - 1 : -1;
            api.notifyRecordStart(m_device->loginHandle, mainPort <= 0 ? 1 : 0, channel, 0);
        }
        r = streams ? streams->startSaveStream(m_device, m_stream, folder.constData()) : -1;
        if (r == 0) {
            m_actRecordOpen->setChecked(true);
            m_actRecordClose->setChecked(false);
            m_recordStatus->setStatus(VideoRecordStatus::KindRecording, true);
            m_recordStatus->show();
            // The watch catches a recording the library ends on its own, which this toggle would
            // otherwise never learn of.
            watchManualRecording();
        }
    }
    // Runs after both branches and after failures too, so the tree item follows the latest state.
    refreshTreeItem();
    return r;
}
