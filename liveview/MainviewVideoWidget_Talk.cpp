// The grid's side of talk and sound: the devices' answers to talk requests
// and closing whichever cell talks or plays sound. GUI thread only.
#include "liveview/MainviewVideoWidget.h"

#include "common/Globals.h"
#include "device/CallbackRecords.h"
#include "device/DeviceManager.h"
#include "device/LiveDevice.h"
#include "liveview/FeatureRegistry.h"
#include "liveview/ILiveStreams.h"
#include "liveview/TalkReply.h"
#include "liveview/VideoForm.h"
#include "media/AudioInput.h"

#include "device/LiveStreamSlots.h"
#include "zentrik.h"

#include <QMessageBox>

#include <cstring>

namespace {

// Sets the sound flag of stream slot 0 or 1 while holding that slot's lock. A null device or any
// other stream index is ignored.
void setSlotSound(LiveDevice *device, int stream, bool on)
{
    if (!device || stream < 0 || stream > 1)
        return;
    StreamSlot &slot = device->streams[stream];
    const auto lock = liveslots::lock(slot);
    slot.sound = on;
}

} // namespace

void MainviewVideoWidget::closeActiveTalk()
{
    // Only the first cell whose talk is on is handled; the loop breaks after it even when that
    // cell has no device.
    for (VideoForm *c : m_cells) {
        if (!c->isTalkOn())
            continue;
        LiveDevice *device = nullptr;
        c->getDevice(&device);
        if (device) {
            if (m_talkCapture)
                m_talkCapture->closeAudio();
            m_talkOpen = false;
            c->talkClose();
            c->setTalkState(false);
        }
        break;
    }
    // No cell talks any more, whatever the flag said.
    m_talkOpen = false;
}

void MainviewVideoWidget::closeActiveSound()
{
    // Same pattern for sound. The first cell with open voice is closed, the global audio is
    // stopped, and the flag is reset in every case.
    for (VideoForm *c : m_cells) {
        if (!c->isVoiceOpen())
            continue;
        LiveDevice *device = nullptr;
        c->getDevice(&device);
        if (device) {
            c->soundClose();
            m_soundOn = false;
            if (ILiveStreams *streams = liveStreams())
                streams->stopAudio();
        }
        break;
    }
    m_soundOn = false;
}

void MainviewVideoWidget::showMessage(const QString &text)
{
    // One message box is shared, so a second message replaces the text of one still showing.
    if (!m_messageBox)
        return;
    m_messageBox->setText(text);
    m_messageBox->show();
}

int MainviewVideoWidget::parseTalkAudioFormat(LiveDevice *device, const char *text)
{
    TalkAudioFormat format;
    if (::parseTalkAudioFormat(text, &format) != 0)
        return -2;
    if (m_talkCapture) {
        // The capture hooks go to the device talkTargetOf gives, or to the device itself when it
        // gives none.
        LiveDevice *target = talkTargetOf(device);
        // With no capture widget, nothing is opened and the result is still 0.
        if (!m_talkCapture->initializeAudio(makeTalkHooks(target ? target : device, g_loginType),
                                            format.audioType,
                                            format.sampleRate,
                                            format.bits,
                                            format.channels))
            return -3;
    }
    return 0;
}

VideoForm *
MainviewVideoWidget::talkCellOf(const LiveDevice *device,
                                const std::function<bool(const LiveDevice &)> &sameDevice,
                                LiveDevice **cellDevice)
{
    // Only cells of the current layout can be talk cells.
    const int count = qMin(m_cellCount, int(kCellCount));
    for (int i = 0; i < count; ++i) {
        LiveDevice *shown = nullptr;
        m_cells[i]->getDevice(&shown);
        if (!shown || !sameDevice(*shown))
            continue;
        // For a recorder, the cell must also be talking on the channel it shows. For example, with
        // a recorder's channels 1 and 2 in two cells and talkChannel 2, the second cell is chosen.
        if (isRecorderKind(device->kind) && m_cells[i]->talkChannel() != shown->channel)
            continue;
        *cellDevice = shown;
        return m_cells[i];
    }
    return nullptr;
}

void MainviewVideoWidget::endTalk(VideoForm *cell)
{
    // The microphone stops with the talk.
    if (m_talkCapture)
        m_talkCapture->closeAudio();
    // The microphone is closed before the cell leaves the talk state; the talk channel is reset to
    // -1 last.
    cell->setTalkState(false);
    m_talkOpen = false;
    cell->setTalkChannel(-1);
}

void MainviewVideoWidget::onTalkStatus(LiveDevice *device, const DeviceStatusRecord *record)
{
    if (!device || !record)
        return;
    LiveDevice *cellDevice = nullptr;
    // Device status answers are matched to a cell by the device's log-in handle.
    VideoForm *cell = talkCellOf(
            device,
            [device](const LiveDevice &shown) { return shown.loginHandle == device->loginHandle; },
            &cellDevice);
    if (!cell)
        return;
    int stream = 0;
    // The cell's stream index selects which slot gets its sound flag set.
    cell->getStream(&stream);
    switch (record->status) {
    case ZK_STATUS_TALK_OPEN:
        cell->setTalkState(true);
        m_talkOpen = true;
        setSlotSound(cellDevice, stream, true);
        // The device listens; without a microphone it hears nothing, and
        // the operator is told.
        if (parseTalkAudioFormat(cellDevice, record->text()) == -3)
            cell->tellAudioMissing(VideoForm::AudioMissing::Microphone);
        break;
    case ZK_STATUS_TALK_OPEN_FAILED:
        // An open failure is reported only when the device has audio; otherwise it passes
        // silently.
        if (device->audioAvailable) {
            cell->setTalkState(false);
            showMessage(tr("Failed to open the talkback!"));
        }
        break;
    case ZK_STATUS_TALK_CLOSED:
        endTalk(cell);
        break;
    case ZK_STATUS_TALK_CLOSE_FAILED:
        // A close failure is reported only while a talk is marked open.
        if (device->audioAvailable && m_talkOpen)
            showMessage(tr("Close the talkback failed!"));
        break;
    default:
        break;
    }
}

void MainviewVideoWidget::onPlatformTalkReply(const PlatformMessageRecord *record)
{
    PlatformTalkReply reply;
    // A record that cannot be read as a talk reply is ignored.
    if (!readPlatformTalkReply(record, &reply))
        return;
    DeviceManager *registry = liveFeatureRegistry();
    LiveDevice *device
            = registry ? registry->findDevice(QString::fromLatin1(reply.cloudId)) : nullptr;
    if (!device)
        return;
    LiveDevice *cellDevice = nullptr;
    VideoForm *cell = talkCellOf(
            device,
            [device](const LiveDevice &shown) {
                // Platform replies match cells by address rather than by log-in handle.
                return std::strcmp(shown.address, device->address) == 0;
            },
            &cellDevice);
    if (!cell)
        return;
    int stream = 0;
    cell->getStream(&stream);
    if (reply.code == ZK_PMSG_TALK_OPEN) {
        if (reply.result != 0) {
            cell->setTalkState(false);
            showMessage(tr("Failed to open the talkback!"));
            return;
        }
        cell->setTalkState(true);
        m_talkOpen = true;
        setSlotSound(cellDevice, stream, true);
        // An audio type named "AAC" is passed as 1 and any other name as 0. If the capture fails
        // to start, the cell tells the operator that the microphone is missing.
        if (m_talkCapture
            && !m_talkCapture->initializeAudio(makeTalkHooks(device, g_loginType),
                                               reply.audioTypeName == "AAC" ? 1 : 0,
                                               reply.sampleRate,
                                               reply.bits,
                                               reply.channels))
            cell->tellAudioMissing(VideoForm::AudioMissing::Microphone);
        return;
    }
    // Any code other than an open reply is handled as a close reply: a failure shows a message,
    // and success ends the talk.
    if (reply.result != 0) {
        showMessage(tr("Close the talkback failed!"));
        return;
    }
    endTalk(cell);
}
