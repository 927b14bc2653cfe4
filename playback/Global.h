// The playback side's registry: the PlayerDevice records of the
// device-playback and the local-playback windows (one map of devices and one
// of recorder channels each), the two event tasks, the replays' restarts, the
// windows, and the folders the playback windows use.
//
// Threads: everything runs in the GUI thread except the post* operations,
// which any thread may call (they only read the task pointers, fixed from
// construction to destruction).
#pragma once

#include "playback/PlayerDevice.h"
#include "playback/TaskEvents.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

struct LiveDevice;
class PlaybackWindow;
class ReplayRestarts;
class ZentrikTask;

// The client settings' folder block as the playback side keeps it.
struct PlaybackPathSettings
{
    char videoPath[300];
    char picturePath[300];
    char recordPath[300];
    int reserved;
};
static_assert(sizeof(PlaybackPathSettings) == 904, "PlaybackPathSettings");

class Global
{
public:
    static std::shared_ptr<Global> instance();
    ~Global();
    Global(const Global &) = delete;
    Global &operator=(const Global &) = delete;

    void setSettings(const PlaybackPathSettings &block);
    // Where resetSettings takes the client's folder settings from: the shell
    // installs the client settings' block (getPathConfig). Without one the
    // block stays zero-filled and the folders stay as they are.
    void setPathSource(std::function<void(PlaybackPathSettings *)> source);
    // Starts both tasks and takes the client's folder settings.
    void resetSettings();
    // Creates the three folders; false at the first that cannot be made.
    bool derivePaths();
    // The snapshot capture format of the folder block (its last word): 0 JPEG,
    // 1 BMP, 2 raw pictures; 0 without settings.
    int captureFormat() const;
    void setRecordWnd(PlaybackWindow *window);
    void setLocalVideoReplayWnd(PlaybackWindow *window);
    void cleanup();

    int postStatus(int64_t loginHandle, int code, const char *text);
    int postAuxResponse(int64_t loginHandle, int type, const char *text);
    int postPlatformMessage(int code, const char *payload, int length);
    int postTaskStart();
    int postLocalSearch(
            int kind, const char *devId, int monthFlag, const char *month, quint64 fileSerial = 0);

    void addDevice(const LiveDevice *device);
    void updateDevice(const LiveDevice *device);
    void changeDeviceGroup(const LiveDevice *device);
    void removeDevice(const LiveDevice *device);
    void removeRecordDevice(const PlayerDevicePtr &device);
    void removeLocalDevice(const PlayerDevicePtr &device);

    PlayerDevicePtr findRecordDevice(const std::string &id) const;
    PlayerDevicePtr findLocalDevice(const std::string &id) const;
    std::map<std::string, PlayerDevicePtr> getRecordDevices() const { return recordDevices; }
    std::map<std::string, PlayerDevicePtr> getLocalDevices() const { return localDevices; }

    void addRecordDevice(const PlayerDevicePtr &device, bool announce);
    void addLocalDevice(const PlayerDevicePtr &device, bool announce);
    void addChannels(const PlayerDevicePtr &recorder);
    void addLocalChannels(const PlayerDevicePtr &recorder);

    void addGroup(const char *name);
    void deleteGroup(const char *name);
    int notifyRecordStatusChange(const PlayerDevicePtr &device);
    int notifyLocalStatusChange(const PlayerDevicePtr &device);

    ZentrikTask *recordTaskObject() const { return recordTask; }
    ZentrikTask *localTaskObject() const { return localTask; }
    // The restarts of the device window's replays (GUI thread).
    ReplayRestarts *replayRestarts() const { return restarts; }
    PlaybackWindow *recordWindow() const { return recordWnd; }
    PlaybackWindow *localWindow() const { return localWnd; }

    // Paths use "/"; folders end in "/".
    std::string appDir;
    std::string dbPath; // the store's one database file
    std::string picturePath;
    std::string recordPath;
    std::string videoPath;

private:
    Global();
    static void fillFromLive(PlayerDevice &record, const LiveDevice &device);

    ZentrikTask *recordTask = nullptr;  // owned
    ZentrikTask *localTask = nullptr;   // owned
    ReplayRestarts *restarts = nullptr; // owned
    std::unique_ptr<PlaybackPathSettings> settings;
    std::function<void(PlaybackPathSettings *)> pathSource; // GUI thread only
    PlaybackWindow *recordWnd = nullptr;
    PlaybackWindow *localWnd = nullptr;
    std::map<std::string, PlayerDevicePtr> recordDevices;
    std::map<std::string, PlayerDevicePtr> recordChannels;
    std::map<std::string, PlayerDevicePtr> localDevices;
    std::map<std::string, PlayerDevicePtr> localChannels;
};
