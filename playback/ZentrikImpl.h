// The playback side's one entry into the device library and the player
// library: log-in, live streams, device replays, local recording files,
// commands, and the stream-data, replay-data and decode callbacks. Maps lead
// from a library handle or player port back to its PlayerDevice: device
// replays by log-in and channel (a recorder's channels play side by side on
// one log-in), cloud replays by identifier.
//
// Threads: GUI thread for the operations (the pump thread for readLocalFrame,
// getLocalFilePosition, seekLocalFile, openNextLocalFile; a replay restart's
// worker for stopReplay, ReplayRestarts); callbacks on the libraries' threads.
// m_mapMutex guards the five maps (player ports, log-ins, live streams,
// device replays, cloud replays); a callback takes its PlayerDevicePtr out
// under the lock and works on the device after releasing it.
#pragma once

#include "playback/PlayerDevice.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace replyroute {
struct LibraryTap;
}

class ZentrikImpl
{
public:
    static std::shared_ptr<ZentrikImpl> instance();
    ZentrikImpl(const ZentrikImpl &) = delete;
    ZentrikImpl &operator=(const ZentrikImpl &) = delete;

    int init();
    int shutdown();
    bool isExiting() const { return m_exiting.load(); }

    int registerDevice(int64_t loginHandle, const PlayerDevicePtr &device);
    int unregisterDevice(const PlayerDevicePtr &device);
    PlayerDevicePtr getDevice(int64_t loginHandle);

    int login(const PlayerDevicePtr &device);
    int logout(const PlayerDevicePtr &device);
    int startRealStream(const PlayerDevicePtr &device);
    int stopRealStream(const PlayerDevicePtr &device);

    int startReplay(const PlayerDevicePtr &device, const char *time);
    // command: the windows' replay control code (1..7, others unchanged);
    // value: speed, or a seek's seconds; text: a device seek time "yyyyMMddHHmmss".
    int controlReplay(const PlayerDevicePtr &device, int command, int value, const char *text);
    int stopReplay(const PlayerDevicePtr &device);
    int queryRecordDay(const PlayerDevicePtr &device);
    int queryRecordMonth(const PlayerDevicePtr &device, const char *month);
    int searchLocalDay(const PlayerDevicePtr &device);
    int searchLocalMonth(const PlayerDevicePtr &device, const char *month);
    int sendCommand(const PlayerDevicePtr &device, int command, const char *text);

    int openLocalFile(const PlayerDevicePtr &device, const char *path);
    // The pump's change to the next file of a replay that goes on: opens
    // `path`; then the file before closes and its player port ends (no frame
    // of it is shown after this returns), and the new file's header opens a
    // fresh port. -1 when the file does not open (the file before stays open
    // and plays on), or when no port can be had for it.
    int openNextLocalFile(const PlayerDevicePtr &device, const char *path);
    int readLocalFrame(const PlayerDevicePtr &device);
    int seekLocalFile(const PlayerDevicePtr &device, int seconds);
    int getLocalFilePosition(const PlayerDevicePtr &device);
    int closeLocalFile(const PlayerDevicePtr &device);
    int getRecordTimeFromFile(const char *path);
    int yuvToRgb24(int width, int height, const char *yuv, char *out, int bits);

    // What the playback side taps of the device library's callbacks: every
    // status and reply, and the replay's platform messages (day and month
    // maps, replay header), to the three calls below on the library's threads.
    static replyroute::LibraryTap libraryTap();
    int onStatus(int64_t loginHandle, int code, const char *text, void *user);
    int onMessage(int64_t loginHandle, int type, const char *text, void *user);
    int onPlatformMessage(int code, const char *payload, int length);

    // Library callbacks.
    static int RealData_CB(int handle, int type, const char *data, int length, ZK_FrameInfo *info);
    static int
    ReplayData_CB(int handle, int type, const char *data, int length, ZK_FrameInfo *info);
    static int RealData_CB_Cloud(
            const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info);
    static int ReplayData_CB_Cloud(const char *payload, int length);
    static int
    DecDataCB(int port, const char *data, int length, const OM_FrameInfo *info, void *user);

    // For tests: entries of the maps.
    size_t portCount();
    size_t loginCount();
    size_t dataCount(); // live streams, device and cloud replays together
    PlayerDevicePtr findByPort(int64_t port);
    PlayerDevicePtr findByData(int64_t handle);

    // The device replay running on the log-in for the channel the library
    // was given (a recorder channel's number from 1, 0 for a camera).
    PlayerDevicePtr findDeviceReplay(int64_t loginHandle, int channel);
    // The device replay a replay message (3002, 3010) of the log-in names by
    // its text's ChannelId; none when that replay no longer runs.
    PlayerDevicePtr replayOfMessage(int64_t loginHandle, const QString &text);

private:
    ZentrikImpl() = default;

    int realData(int64_t handle, int type, const char *data, int length, const ZK_FrameInfo *info);
    // A device replay's data by its log-in and channel: finds the device, then feedReplay.
    int
    replayData(int64_t handle, int type, const char *data, int length, const ZK_FrameInfo *info);
    // A replay's header or frame into the device's port; the local-file steps,
    // which hold the device already, call it directly.
    int feedReplay(const PlayerDevicePtr &device,
                   int type,
                   const char *data,
                   int length,
                   const ZK_FrameInfo *info);
    int realDataCloud(
            const char *cloudId, int type, const char *data, int length, const ZK_FrameInfo *info);
    int replayDataCloud(const char *payload, int length);
    int decodedData(int port, const char *data, int length, const OM_FrameInfo *info);
    // The stream header step: takes a port, opens the streams, starts playing.
    int openStreamHeader(const PlayerDevicePtr &device, const ZK_MediaHeader &header, bool replay);
    void releasePort(const PlayerDevicePtr &device, bool replay);
    // The opening openLocalFile and openNextLocalFile share: `path` opened
    // and made the device's file (going on: the file before closed after its
    // port ended), its header passed on and the speed's play mode applied.
    // -1 with nothing changed when the file does not open.
    int takeLocalFile(const PlayerDevicePtr &device, const char *path, bool goingOn);
    // A local file's headers into the device (localHeader), and its stream
    // header handed on as the replay's header (feedReplay's result).
    int passLocalHeader(const PlayerDevicePtr &device,
                        const char *path,
                        const ZK_VideoHeader &video,
                        const ZK_AudioHeader &audio);

    std::atomic<bool> m_exiting{false};
    std::mutex m_mapMutex;
    std::map<int64_t, PlayerDevicePtr> m_ports;  // guarded by m_mapMutex
    std::map<int64_t, PlayerDevicePtr> m_logins; // guarded by m_mapMutex
    std::map<int64_t, PlayerDevicePtr> m_data;   // live streams; guarded by m_mapMutex
    // Device replays by log-in handle and library channel; guarded by m_mapMutex.
    using ReplayKey = std::pair<int64_t, int64_t>;
    std::map<ReplayKey, PlayerDevicePtr> m_deviceReplays;
    // Cloud replays by identifier, for the platform callbacks (which must not
    // read Global's maps off the GUI thread); guarded by m_mapMutex.
    std::map<std::string, PlayerDevicePtr> m_cloudReplays;
};

// Scope trace of the callbacks, made only for devices with traceEnabled set.
class TraceScope
{
public:
    TraceScope(const char *name, const char *format, ...) __attribute__((format(printf, 3, 4)));
    ~TraceScope();

private:
    const char *m_name;
};
