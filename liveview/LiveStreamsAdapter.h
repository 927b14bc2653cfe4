// The live view's ILiveStreams over the client's LiveStreamManager: every
// call goes to the manager unchanged. Install one with setLiveStreams once
// the client core exists; the manager outlives the cells that use it (the
// page stops every cell before the core is cleaned up).
//
// GUI thread, like ILiveStreams. Without a manager every stream call
// returns -1 and the sound calls do nothing.
#pragma once

#include "liveview/ILiveStreams.h"

class LiveStreamManager;

class LiveStreamsAdapter : public ILiveStreams
{
public:
    explicit LiveStreamsAdapter(LiveStreamManager *manager = nullptr);

    LiveStreamManager *manager() const { return m_manager; }
    void setManager(LiveStreamManager *manager) { m_manager = manager; }

    int startLive(LiveDevice *device, OpenglRender *viewer, int stream) override;
    int stopLive(LiveDevice *device, OpenglRender *viewer, int stream) override;
    int switchStream(LiveDevice *device, OpenglRender *viewer, int stream) override;
    int replaceWindow(LiveDevice *device,
                      OpenglRender *oldViewer,
                      OpenglRender *newViewer,
                      int stream) override;
    int startSaveStream(LiveDevice *device, int stream, const char *path) override;
    int stopSaveStream(LiveDevice *device, int stream) override;
    int capturePicture(LiveDevice *device, int stream, int format, const char *path) override;
    void setAudioFormat(LiveDevice *device, int stream) override;
    AudioStart startAudio() override;
    void stopAudio() override;

private:
    LiveStreamManager *m_manager = nullptr; // not owned
};
