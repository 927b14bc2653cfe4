// Opens and closes the live streams of devices for any number of viewers.
//
// A viewer is a render window (OpenglRender, a video cell), listed in the
// slot's `windows`, or the record engine, whose attachment is the slot's
// `recording` flag. Each device has two stream
// slots (main 0, sub 1); a slot holds at most one device-library stream (or,
// for cloud devices, one platform watch) and one player port, shared by all
// its viewers. Frames travel: device library thread -> LiveData_CB /
// PlatformLiveData_CB -> record sink and player input -> player decode
// thread -> LiveDecode_CB -> every render viewer's frame pool (inputFrame),
// decoded audio -> the manager's AudioPlayer (identity 1).
//
// Threads: the operations run in the GUI thread; startRecordStream and
// stopRecordStream also in the record engine's threads. Every slot field is
// guarded by the slot's own lock (StreamSlot::lock). Library calls that
// wait for running callbacks (ZK_StopRealPlay, ZK_AddWatch, ZK_RemoveWatch,
// OM_SetDecodeCallback, OM_Stop, OM_FreePort) are made after the lock was released, so a callback
// blocked on the lock can finish. Once stopLive returns, no frame reaches the
// viewer it detached.
#pragma once

#include "device/LibraryApi.h"
#include "media/AudioStart.h"

#include <QObject>

#include <atomic>
#include <mutex>

class AudioPlayer;
class LiveRecordSink;
class OpenglRender;
struct LiveDevice;
struct StreamSlot;

// recordStateChanged is connected queued: its record pointer crosses threads
// (the registry's records live as long as the registry).
Q_DECLARE_OPAQUE_POINTER(LiveDevice *)
Q_DECLARE_METATYPE(LiveDevice *)

class LiveStreamManager : public QObject
{
    Q_OBJECT

public:
    explicit LiveStreamManager(QObject *parent = nullptr);
    ~LiveStreamManager() override;

    // The one manager (set by the constructor, cleared by the destructor);
    // the library callbacks reach it through this.
    static LiveStreamManager *instance();

    // Viewer attach and detach. stream: 0 main, 1 sub. -1 for a null device
    // or viewer or a stream other than 0 and 1; otherwise 0, also when the
    // library refused the stream (the next start asks again).
    int startLive(LiveDevice *device, OpenglRender *viewer, int stream);
    int stopLive(LiveDevice *device, OpenglRender *viewer, int stream);
    // Moves the viewer from the other stream to this one; the other stream
    // stays for its remaining viewers.
    int switchStream(LiveDevice *device, OpenglRender *viewer, int stream);
    int
    replaceWindow(LiveDevice *device, OpenglRender *oldViewer, OpenglRender *newViewer, int stream);

    // The record engine's attach and detach (any thread).
    int startRecordStream(LiveDevice *device, int stream);
    int stopRecordStream(LiveDevice *device, int stream);
    // The record hook; null detaches. Set before recording starts.
    void setRecordSink(LiveRecordSink *sink);

    // Manual recording of a stream to a file; library result or -1.
    int startSaveStream(LiveDevice *device, int stream, const char *path);
    int stopSaveStream(LiveDevice *device, int stream);
    // Snapshot of the stream's picture: format 0, 1, 2 (player codes 1, 2, 0).
    int capturePicture(LiveDevice *device, int stream, int format, const char *path);

    // Sound of the live streams (identity 1). The output format is the
    // device's sound format; a stream whose header carries no sound leaves
    // the player without one, so that the start says so.
    void setAudioFormat(LiveDevice *device, int stream);
    // Whether the stream's last header carries a sound part; true while no
    // header has come (not known yet: the device's own format is used).
    bool streamCarriesSound(LiveDevice *device, int stream);
    // What the start came to: playing, no sound in the stream (no format),
    // or no output on this computer (none, or it did not start).
    AudioStart startAudio();
    void stopAudio();
    AudioPlayer *audioPlayer() const { return m_audioPlayer; }

    // Callbacks' entry points (public for the libraries' C callbacks).
    int onLiveData(int handle, int type, const char *data, int length, const ZK_FrameInfo *info);
    int onPlatformLiveData(
            const char *cloudId, int type, const char *data, int length, const ZK_FrameInfo *info);
    int onPlatformStreamHeader(const void *header, int length);
    // A saved stream's file could not be written: the slot stops saving (the
    // cell that recorded turns its record icon off) and the client's log
    // says why; a record writer's handle goes to the record sink
    // (LiveRecordSink::writeFailed). Library thread; takes only slot locks.
    void onSaveFailed(int streamHandle, const char *cloudId, const char *text);
    int
    onDecodedFrame(int port, const char *data, int length, const OM_FrameInfo *info, void *user);

signals:
    // The record engine attached to or left a device's stream; emitted in
    // the caller's thread, so connect queued to reach the GUI thread (the
    // device list refreshes the device's item).
    void recordStateChanged(LiveDevice *device);

private:
    struct Closing
    {
        int port = 0;
        int handle = 0;
        bool removeWatch = false;
    };

    static StreamSlot *slotOf(LiveDevice *device, int stream);
    // Attaches or detaches a viewer: a render window, or the record engine
    // when viewer is null.
    int attach(LiveDevice *device, OpenglRender *viewer, int stream);
    static void
    detachViewer(LiveDevice *device, OpenglRender *viewer, int stream, Closing *closing);
    static void closeDetached(LiveDevice *device, int stream, const Closing &closing);
    // Opens the port's streams from the slot's header (slot lock held) and
    // returns the port to start, 0 when none; startPort then sets the decode
    // callback, the play mode and plays (slot lock released).
    static int openPort(LiveDevice *device, StreamSlot &slot);
    static void startPort(LiveDevice *device, int port);
    // Hands a frame to the slot's player port (slot lock held); true when the
    // recorder wants it too, which record() then does without the lock.
    static bool feedPlayer(LiveDevice *device,
                           StreamSlot &slot,
                           int type,
                           const char *data,
                           int length,
                           const ZK_FrameInfo *info);
    void
    record(LiveDevice *device, int type, const char *data, int length, const ZK_FrameInfo *info);

    // Serialises the operations (GUI thread, record engine threads); the
    // callbacks never take it. Held across library start and stop calls.
    std::recursive_mutex m_opMutex;
    AudioPlayer *m_audioPlayer = nullptr; // owned; GUI thread (inputData: any thread)
    std::atomic<LiveRecordSink *> m_recordSink{nullptr}; // read by the data callbacks
};

// The device library's stream-data callbacks and the player's decode
// callback; each forwards to LiveStreamManager::instance().
int LiveData_CB(int handle, int type, const char *data, int length, ZK_FrameInfo *info);
int PlatformLiveData_CB(
        const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info);
int LiveDecode_CB(int port, const char *data, int length, const OM_FrameInfo *info, void *user);
// Platform message 8196 (the stream header of a cloud device's stream).
int openPlatformStreamPort(const void *header, int length);
void SaveFailed_CB(int streamHandle, const char *cloudId, const char *text);
