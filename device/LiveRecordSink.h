// The record hook: how the schedule recorder receives the frames of the live
// streams it is attached to.
//
// The record engine implements it and registers itself with
// LiveStreamManager::setRecordSink, and attaches to a stream with
// LiveStreamManager::startRecordStream (the slot's `recording` flag is set:
// the engine is a viewer of the stream beside the render windows). From then on every video and
// audio frame of that stream is handed to pushFrame on the device library's callback thread, also
// while no cell shows the stream (the player port is closed then, the device
// stream is kept). stopRecordStream detaches; frames may still arrive for a
// short while after the flag is cleared and must be ignored by a sink that no
// longer wants them.
//
// Contract of pushFrame:
//  - runs on a device-library thread, one thread per stream, frames in order;
//  - copies what it keeps: data is valid during the call only;
//  - returns quickly and never blocks on disk or on the GUI thread: a bounded
//    queue with a drop policy (the engine's RecordFrameQueue, recording/);
//  - is called without any stream slot lock held, and must not call back into
//    LiveStreamManager.
//
// writeFailed: the device library reported that a record writer of the sink
// (its handle as the library gave it) cannot write its file; text is
// "<path>: <error>". Runs on the writer's thread and must not stop that
// writer there; handles the sink does not know are ignored.
#pragma once

#include "zentrik.h"

struct LiveDevice;

class LiveRecordSink
{
public:
    virtual ~LiveRecordSink() = default;
    // dataType: 0 video, 1 audio. info carries the key-frame flag
    // (frameType != 0), the timestamp and the stream index (info->stream).
    virtual void pushFrame(LiveDevice *device,
                           int dataType,
                           const char *data,
                           int length,
                           const ZK_FrameInfo *info)
            = 0;
    virtual void writeFailed(int writer, const char *text)
    {
        (void)writer;
        (void)text;
    }
};
