// The playback side's record of one device or one recorder channel: identity
// and log-in data, the handles of one replay (device replay or local file),
// speed and position, the recordings found per date and the record days per
// month. For a local file replay its own thread is the pump that reads the
// file frame by frame and paces it (PlayerDevice_Pump.cpp).
//
// Always owned through PlayerDevicePtr (create()); the record hands shared
// pointers to itself to ZentrikImpl, which keeps them in its handle maps.
//
// Threads: GUI thread for every operation except run() (the pump) and
// updatePosition() (the player library's decode thread). The flags and
// numbers read across threads are atomics; the lists are guarded by
// listMutex, the pump's state by pumpMutex.
#pragma once

#include "common/DeviceKind.h"
#include "playback/ArchiveRecord.h"
#include "playback/DayRecordList.h"
#include "playback/OmbrelTypes.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PlayerDevice;
class RecordQuery;
class ReplayRender;
using PlayerDevicePtr = std::shared_ptr<PlayerDevice>;

Q_DECLARE_METATYPE(PlayerDevicePtr)

// Connection data the device library calls take.
struct PlaybackConnInfo
{
    char id[64] = {};       // copy of devId
    char user[64] = {};     // as long as the live registry's, so nothing is cut
    char password[64] = {}; // never logged
    int mediaPort = 554;
    int loginPort = 8091;
    char address[256] = {}; // network address (kinds 0, 1) or cloud identifier (kinds 2, 3)
};

// Replay control codes of the playback windows.
enum ReplayControl {
    REPLAY_PAUSE = 1,
    REPLAY_RESUME = 2,
    REPLAY_FASTER = 3,
    REPLAY_SLOWER = 4,
    REPLAY_SEEK = 5,
    REPLAY_STEP = 6,
    REPLAY_STOP = 7,
};

// The pump's clock: tests replace it to check the pacing without waiting.
class PumpClock
{
public:
    virtual ~PumpClock() = default;
    virtual int64_t nowMs() = 0; // ms since 1970
    virtual void sleepUs(int64_t us) = 0;
};
// The clock every pump uses (the system clock unless a test set another).
std::shared_ptr<PumpClock> pumpClock();
void setPumpClock(std::shared_ptr<PumpClock> clock);

class PlayerDevice : public QThread, public std::enable_shared_from_this<PlayerDevice>
{
public:
    // A record whose platform password is the default device password
    // setting (read from the settings file).
    static PlayerDevicePtr create();
    // A record whose platform password is given: made for a device whose
    // account is known (the live record's, a channel's recorder's), so that
    // many records made at once read no settings.
    static PlayerDevicePtr create(const std::string &platformPassword);
    ~PlayerDevice() override;

    // identity and children
    std::string getDevId() const { return devId; }
    QString getDisplayName() const;
    std::string getRecordDirName() const;
    static std::string makeChannelId(const std::string &id, int index);
    bool isLoggedIn() const;
    bool hasChannels() const;
    bool isChannel() const;
    PlayerDevicePtr findChannel(int index) const;
    std::vector<std::pair<std::string, PlayerDevicePtr>> getChannels() const;
    void addChannel(const PlayerDevicePtr &child);
    void setChannelName(const QString &name) { channelName = name; }
    // Takes over another device's connection and naming: connInfo, kind, the
    // platform user and password, name and group.
    void copyConnectionFrom(const PlayerDevice &other);

    // log-in
    int login();
    int logout();

    // live stream
    int startRealStream(int stream);
    int stopRealStream();

    // device replay
    int startReplay(int param, const char *time);
    int startReplayFrom(int param, const char *time);
    // Starts the device replay again in its cell from timeMs (ms since 1970;
    // 0: from where it plays), recordStart > 0 the start of another record it
    // plays then, without holding the GUI thread (ReplayRestarts). False when
    // a restart of it is under way already: nothing more is done.
    bool restartReplay(int64_t timeMs = 0, int64_t recordStart = 0);
    // Ends a restart under way too (the stop wins).
    int stopReplay();
    // value: the speed (3, 4) or, for a local file, the seek target in seconds
    // from the file's start (5); text: the seek time "yyyyMMddHHmmss" of a
    // device replay (5).
    int controlReplay(int code, int value = 0, const char *text = nullptr);
    bool isRecordNearEnd();
    bool nextRecord();
    // ms: a file's time from its start, or a replay frame's own time (its
    // low 32 bits are enough), which counts from baseTime when that is set.
    void updatePosition(int64_t ms);

    // local replay (PlayerDevice_Pump.cpp)
    int startLocalReplay(int param, const char *path);
    int controlLocalReplay(int code, int value);
    int stopLocalReplay();
    // Goes on with the next file without stopping: the pump, at the end of
    // the open file or still reading it, opens `path` on its own thread, lets
    // the player port of the file before go and opens one for the next.
    // Nothing waits in the caller's thread. 0 when the pump took the file;
    // -1 when no pump plays a file (start with startLocalReplay). A file that
    // cannot be played is reported with LOCAL_REPLAY_OPEN_FAILED under the
    // number this call gave it; the pump then waits, at the end of the file
    // before or with the new file open.
    int playNextLocalFile(const char *path);
    // The replay port's play mode from the speed: paced by the time stamps at
    // normal speed, every frame at once at any other. Nothing without a port.
    void applyReplaySpeed();
    // Whether an end or a failure reported for the file of `serial`
    // (LocalSearchResult::fileSerial) is news: a replay is on and that file
    // is the one asked for last (started with, or handed on as the next).
    // The end of a file whose successor was asked for is not, nor anything
    // about a replay stopped or started again since. GUI thread.
    bool isCurrentLocalFile(uint64_t serial) const;
    // The open file's number.
    uint64_t localFileSerial() const { return fileSerial.load(); }

    // recordings and record days
    int searchLocalRecords();
    int queryDayRecords();
    int searchRecords(
            const char *start, const char *end, const char *mediaType, int streamIndex, int page);
    int queryMonthRecords(const char *month);
    // Sends again the day and month queries the library refused because the
    // device's log-in had not been answered yet. GUI thread.
    void retryQueriesWaitingForLogin();
    // Into the date's list (the current date's without one); false for a
    // record already listed and once the day's list is full.
    bool addRecord(const ArchiveRecordPtr &record, const char *date = nullptr);
    void clearRecords(const char *date = nullptr);
    std::vector<ArchiveRecordPtr> getRecords(const char *date = nullptr) const;
    void setMonthRecord(const char *month, const char *days);
    std::string findMonthRecord(const char *month) const;
    ArchiveRecordPtr getCurrentRecord() const;
    int getCurrentIndex() const;
    void setCurrentRecord(int index); // the record the window starts playing
    // The record a time-line click chose, at its index in the day's list.
    void setCurrentRecord(const ArchiveRecordPtr &record, int index);

    // sound and picture
    // From any thread: the sound starts in the GUI thread, for the cell the
    // device is in there.
    void openSound(const OM_AudioHeader *header);
    void closeSound();
    // closeSound in the sound's own (GUI) thread, from any thread.
    void closeSoundLater();
    static void setGlobalAudioPaused(bool paused);
    int requestCapture(const char *path);

    void release();

    // ---- fields (see README.md for who writes what) ----
    std::string devId;
    std::string name;
    std::string group;
    PlaybackConnInfo connInfo;
    bool online = false;
    bool loggedIn = true;
    std::atomic<bool> liveRunning{false};
    std::atomic<bool> replayRunning{false};
    bool liveShown = false;
    std::atomic<bool> streamOpen{false};
    std::atomic<bool> firstFrameSeen{false};
    bool starting = false;
    bool liveRecording = false;
    bool manualRecording = false;
    bool downloading = false;
    std::atomic<bool> pictureShown{false};
    bool loginBorrowed = false;
    DeviceKind kind = DeviceKind::SingleByAddress;
    int64_t loginHandle = 0;
    std::atomic<int64_t> streamHandle{-1}; // live stream, local file, or device replay handle
    std::atomic<int64_t> livePort{-1};
    std::atomic<int64_t> replayPort{-1};
    int64_t replayDataKey = 0; // the log-in of its device replay, keyed with the channel (0 none)
    int downloadState[2] = {0, 0};
    std::atomic<int> playState{-1}; // -1 none, 0 playing, 1 paused, 7 stopped
    std::atomic<int> speed{0};
    int cellIndex = -1;
    int streamType = 1;
    int watchExtra = 0;
    std::atomic<double> position{0};
    double baseTime = 0;
    std::atomic<bool> nearEndNoted{false};
    ReplayRender *render = nullptr; // not owned
    std::string platformUser = "admin";
    std::string platformPassword; // the default device password setting
    std::string systemConfig;
    OM_VideoHeader videoHeader{}; // kept for the replay or live port
    OM_AudioHeader streamAudioHeader{};
    int streamHeaderFlags = 0; // 1 video kept, 257 video and audio kept
    int replayParam = -1;
    std::string startTime;
    int searchFilters[4]
            = {0, 0, 0, 0}; // mode, record type, local file (0 av, 1 vv), stream (n>=1: n-1)
    std::string currentDate;
    // Day and month queries refused while the log-in was still under way
    // (sent again when it is answered). GUI thread only.
    bool dayQueryWaiting = false;
    std::string monthQueryWaiting;
    RecordQuery *query = nullptr; // owned; made by the first searchRecords
    // The day of the record search (1021) whose answer is awaited; empty
    // when none is: a list the device sends unasked is not read. GUI thread.
    std::string recordSearchDate;
    // A channel's recorder (empty for a device or a recorder). Held weakly:
    // the recorder holds its channels, and a channel must not keep it alive.
    // Set by the recorder's addChannel, cleared by its release().
    std::weak_ptr<PlayerDevice> parent;
    PlayerDevicePtr recorder() const { return parent.lock(); }
    int channel = -1;
    QString channelName;
    bool localMode = false;
    std::atomic<int> fileHandle{0};
    // The open file's number (0 none yet); events about a local file carry
    // it. Every file asked for (startLocalReplay, playNextLocalFile) gets a
    // number of its own, so a next file that cannot be played has one too.
    std::atomic<uint64_t> fileSerial{0};
    // A next file was handed to the pump and is not open yet: the frames
    // still shown are the file before's and move no position (whether an end
    // is news, isCurrentLocalFile tells).
    std::atomic<bool> nextFilePending{false};
    bool pumpExit = false; // guarded by pumpMutex
    int frameType = 0;     // pump thread
    int frameIsVideo = 0;
    int64_t frameDuration = 0;
    int64_t frameTime = 0;
    std::atomic<int> pumpState{REPLAY_STOP};
    // The pump waits for a wake after a frame (paused or stepping): no frame
    // comes until the next command.
    std::atomic<bool> pumpHeld{false};
    int64_t lastPaceTime = 0; // pump thread
    int traceEnabled = 0;
    OM_AudioHeader audioHeader{};
    // The open local file's header (1884 bytes): made when the first file
    // opens, before the pump starts, and kept, so that the thousands of
    // records of a site that never play a file do not carry it.
    std::unique_ptr<ZK_CloudReplayHeader> localHeader;

    mutable std::mutex listMutex; // records, localFiles, currentRecord, currentIndex
    // pumpExit, pumpWakeSerial, pumpRunning, pumpNextFile, pumpNextSeek
    mutable std::mutex pumpMutex;
    std::condition_variable pumpWake;

protected:
    void run() override;

private:
    PlayerDevice();
    void runLocalReplay();
    // The pump's part of playNextLocalFile; false when the file cannot be played.
    bool goOnWithFile(const PlayerDevicePtr &self, const std::string &path, uint64_t serial);
    void wakePump();
    // Waits for the next wake; false when the pump must end.
    bool waitForWake();
    bool isH265File() const;

    DayRecordList &dayList(const std::string &date); // under listMutex
    const DayRecordList *findDayList(const std::string &date) const;

    std::map<std::string, DayRecordList> records; // by date "yyyyMMdd"
    std::vector<ArchiveRecordPtr> localFiles;
    ArchiveRecordPtr currentRecord;
    int currentIndex = -1;
    std::vector<std::pair<std::string, PlayerDevicePtr>> channels;
    std::map<std::string, std::string> monthRecords;
    uint64_t pumpWakeSerial = 0; // guarded by pumpMutex
    // pumpWakeSerial when pumpState was last set (guarded by pumpMutex): a
    // paused pump goes on only for a wake given after that.
    uint64_t pumpStateSerial = 0;
    bool pumpRunning = false;    // guarded by pumpMutex: the pump takes a next file
    std::string pumpNextFile;    // guarded by pumpMutex: the file to go on with
    uint64_t pumpNextSerial = 0; // guarded by pumpMutex: its number
    uint64_t lastFileSerial = 0; // GUI thread: the last number given to a file
    // GUI thread: the number of the file asked for last; 0 while no replay is on.
    uint64_t askedFileSerial = 0;
    int pumpNextSeek = -1; // guarded by pumpMutex: a seek given while it opens (s)
};
