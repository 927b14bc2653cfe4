// What the live view needs of the live stream manager: attaching and
// detaching cells (viewers) to a device's main (0) or sub (1) stream, and the
// stream operations of a cell's menu. The client's stream manager implements
// it; tests install a fake that feeds the cells' frame pools directly.
//
// A viewer is the OpenglRender base of the cell, as the stream slot's window
// list holds it. Every implementation changes a slot's
// `windows` and flags only under that slot's lock (StreamSlot::lock), since
// the decode threads walk the same list.
//
// All calls come from the GUI thread. Results: 0 success, -1 failure or a
// null device or viewer.
#pragma once

#include "media/AudioStart.h"

class OpenglRender;
struct LiveDevice;

class ILiveStreams
{
public:
    virtual ~ILiveStreams() = default;

    virtual int startLive(LiveDevice *device, OpenglRender *viewer, int stream) = 0;
    virtual int stopLive(LiveDevice *device, OpenglRender *viewer, int stream) = 0;
    // Closes the other stream of the device for this viewer, then startLive.
    virtual int switchStream(LiveDevice *device, OpenglRender *viewer, int stream) = 0;
    // In the slot's window list the new viewer takes the old one's place.
    virtual int
    replaceWindow(LiveDevice *device, OpenglRender *oldViewer, OpenglRender *newViewer, int stream)
            = 0;
    virtual int startSaveStream(LiveDevice *device, int stream, const char *path) = 0;
    virtual int stopSaveStream(LiveDevice *device, int stream) = 0;
    virtual int capturePicture(LiveDevice *device, int stream, int format, const char *path) = 0;
    // The sound format of the device's stream (0 main, 1 sub); a stream
    // that carries no sound gives none.
    virtual void setAudioFormat(LiveDevice *device, int stream) = 0;
    // Starts the sound output: playing, no format (the stream carries no
    // sound), or no output on this computer (none, or it did not start).
    virtual AudioStart startAudio() = 0;
    virtual void stopAudio() = 0;
};

// The stream manager the live view uses; null until one is installed (then
// cells bind and stop without opening streams). GUI thread.
ILiveStreams *liveStreams();
void setLiveStreams(ILiveStreams *streams);
