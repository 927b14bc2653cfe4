/*
 * Forwards each live-view stream call unchanged to a LiveStreamManager that the adapter points to
 * but does not own. Every method first checks that a manager is set. Stream calls return -1
 * without one, the sound setup and stop calls do nothing, and startAudio reports no output device.
 * setManager can attach or detach the manager at any time between calls.
 */
#include "liveview/LiveStreamsAdapter.h"

#include "device/LiveStreamManager.h"

LiveStreamsAdapter::LiveStreamsAdapter(LiveStreamManager *manager)
    : m_manager(manager)
{}

int LiveStreamsAdapter::startLive(LiveDevice *device, OpenglRender *viewer, int stream)
{
    // With no manager yet, the call fails with -1 instead of opening a stream.
    return m_manager ? m_manager->startLive(device, viewer, stream) : -1;
}

int LiveStreamsAdapter::stopLive(LiveDevice *device, OpenglRender *viewer, int stream)
{
    return m_manager ? m_manager->stopLive(device, viewer, stream) : -1;
}

int LiveStreamsAdapter::switchStream(LiveDevice *device, OpenglRender *viewer, int stream)
{
    return m_manager ? m_manager->switchStream(device, viewer, stream) : -1;
}

int LiveStreamsAdapter::replaceWindow(LiveDevice *device,
                                      OpenglRender *oldViewer,
                                      OpenglRender *newViewer,
                                      int stream)
{
    return m_manager ? m_manager->replaceWindow(device, oldViewer, newViewer, stream) : -1;
}

int LiveStreamsAdapter::startSaveStream(LiveDevice *device, int stream, const char *path)
{
    return m_manager ? m_manager->startSaveStream(device, stream, path) : -1;
}

int LiveStreamsAdapter::stopSaveStream(LiveDevice *device, int stream)
{
    return m_manager ? m_manager->stopSaveStream(device, stream) : -1;
}

int LiveStreamsAdapter::capturePicture(LiveDevice *device, int stream, int format, const char *path)
{
    return m_manager ? m_manager->capturePicture(device, stream, format, path) : -1;
}

// No result to report, so without a manager this call is simply skipped.
void LiveStreamsAdapter::setAudioFormat(LiveDevice *device, int stream)
{
    if (m_manager)
        m_manager->setAudioFormat(device, stream);
}

AudioStart LiveStreamsAdapter::startAudio()
{
    // Without a manager, reports NoOutputDevice, the same as a computer with no sound output.
    return m_manager ? m_manager->startAudio() : AudioStart::NoOutputDevice;
}

void LiveStreamsAdapter::stopAudio()
{
    if (m_manager)
        m_manager->stopAudio();
}
