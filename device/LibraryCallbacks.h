// The device library's status, message and platform-message callbacks and the
// player library's log callback. They run on the libraries' threads, copy
// what they are given into a record and post a KorvaneEvent to the event
// receiver (the main window); no widget is touched here.
#pragma once

#include "device/LibraryApi.h"

class QObject;

int Status_CB(int loginHandle, int status, const char *text, void *user);
int Message_CB(int loginHandle, int type, const char *text, void *user);
int PlatformMessage_CB(int code, const char *data, int length);
int PlayerLog_CB(int level, const char *text);
// The device library's log sink: each line goes to the client's log at the
// library's level (0 error .. 3 debug). Any thread; never calls the library.
void ZentrikLog_CB(int level, const char *text);

// The receiver of every posted KorvaneEvent: set before any callback is
// registered and not changed while the libraries run. Null drops the events.
void setEventReceiver(QObject *receiver);
QObject *eventReceiver();

// The live side's hooks: the platform stream header (message 8196) opens the
// player port of a cloud device's stream; the platform data callback carries
// the cloud devices' live frames; a saved stream whose file cannot be written
// (status ZK_STATUS_WRITE_FAILED with the stream handle, or platform message
// ZK_PMSG_WRITE_FAILED with the cloud identifier) ends the cell's manual
// recording. Set by the live stream manager.
struct LiveStreamHooks
{
    int (*openPlatformStreamPort)(const void *header, int length) = nullptr;
    ZK_PlatformDataCallback platformLiveData = nullptr;
    // streamHandle > 0 (local log-in) or cloudId; text "<file>: <error>".
    void (*saveFailed)(int streamHandle, const char *cloudId, const char *text) = nullptr;
};
void setLiveStreamHooks(const LiveStreamHooks &hooks);
LiveStreamHooks liveStreamHooks();
