// korvane-devsim: the simulated devices, the cloud platform, the search
// responder and the control channel, all on loopback.
#pragma once

#include "Xml.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devsim {

enum DeviceKind { KindIpc = 0, KindNvr = 1, KindDvs = 5, KindDecoder = 6, KindMDecoder = 7 };

// Device::uploadRateKiBps of a device that takes no more of an upload.
constexpr int kUploadStalled = -1;

// One disk of a recorder as the config file gives it ("disks").
struct DiskConfig
{
    int devIndex = 0;
    int verifyMark = 0;
    std::string name; // "sd-1"
    int mounted = 1;
    int total = 0;  // MB; 0: an empty place, listed but without a disk
    int used = 0;   // MB
    int status = 0; // 0 normal, 1 being written, 2 abnormal, 3 caveat
};

// One more account of a camera's account list (block 203) beside its
// user/password ("accounts").
struct AccountConfig
{
    std::string user;
    std::string password;
    std::string group = "Viewer";  // Administrator, Operator, Viewer
    std::string status = "Enable"; // Enable, Disable
};

// What the config file says about one device (immutable after load).
// One access point of a simulated camera's Wi-Fi search.
struct WifiApConfig
{
    std::string ssid, wirelessMode = "11bgn", authMode = "WPA2PSK", encryptType = "AES";
    int quality = 70, signalLevel = -50, noiseLevel = -90;
};

struct DeviceConfig
{
    std::string name;
    int kind = KindIpc;
    std::string kindText; // "ipc", "nvr", "dvs", "decoder", "mdecoder"
    std::string type;     // type text reported by the search ("IPC-A1", "NVR-16", "DEC-DM365", ...)
    std::string serial;
    std::string address;
    int port = 8091;
    int mediaPort = 554;
    std::string user = "admin";
    std::string password;
    int channels = 1;
    std::string cloudId;
    bool platform = false; // listed in the platform account
    bool audio = true;
    std::string audioCodec = "AAC";
    std::string codec = "H264";
    int mainWidth = 1280, mainHeight = 720;
    int subWidth = 640, subHeight = 360;
    int fps = 25;
    int keyInterval = 50;
    std::string model;
    std::string softwareVersion = "V2.1.0";
    std::string kernelVersion = "3.10.14";
    // The firmware identity; not given: the kind's own (IPC_A1, NVR_16, DVS_4,
    // DEC_DM365, MDEC_DM365) and "<identify>-2.1.0".
    std::string fsIdentify;
    std::string fsVersion;
    int maxReplays = 4;       // concurrent replays and downloads; more are refused (-14)
    std::string reportedUser; // user name written into search records (default: user)
    // The password the device reports having for the default-login flag of
    // its search record (default: password); the password itself is never sent.
    std::string reportedPassword;
    std::string capability
            = "full";  // cameras: a profile (full, bare, mixed) or the token string itself
    int ipcType = 101; // cameras: IPC type of message 1030 (100, 101, 102; 103 an unknown type)
    // Cameras: the stream list of 1031 also in its second form (CapListV2),
    // and with H265+ entries beside the H265 ones.
    bool capListV2 = true;
    bool h265Plus = false;
    // Cameras: the access points a Wi-Fi search (1050) finds; not given: the
    // stored 1050 block answers. An empty list is answered as such.
    bool wifiApsGiven = false;
    std::vector<WifiApConfig> wifiAps;
    std::vector<DiskConfig> disks;       // recorders; none given: two default disks
    std::vector<AccountConfig> accounts; // cameras: accounts after the user's own in block 203
    // Blocks of this device that replace the seeded ones (command -> XML), so
    // one camera can carry a title, schedule or list of its own.
    std::map<int, std::string> blocks;
};

// A recorder disk while the simulator runs: formatting takes formatMs, the
// used space falling to 0 (or stopping halfway as abnormal when formats
// are switched to fail).
struct RecorderDisk
{
    DiskConfig disk;
    bool formatting = false;
    bool failing = false;
    int usedAtStart = 0;
    int64_t formatStartMs = 0; // steady clock
};

// One stream's encoding of a recorder channel (2560 / 2565).
struct ChannelEncoding
{
    std::string resolution, format, control;
    int initquant = 0, bitRate = 0, frameRate = 0;
};

// A recorder channel's encoding and on-screen display (NvrChannelBlocks.cpp).
struct RecorderChannel
{
    int lockPara = 0;
    ChannelEncoding main, sub;
    int enable = 1, transparency = 0;
    int timeX = 0, timeY = 0;
    std::string timeFormat;
    int titleX = 1, titleY = 1;
    std::string titleHex; // GBK bytes as hexadecimal digits
    std::string defaultTitle;
};

// The recorder's own state besides its blocks.
struct RecorderState
{
    int64_t clockOffsetMs = 0; // its clock minus the host's, from the last set Time
    std::vector<RecorderDisk> disks;
    bool formatFails = false;              // control format-fail
    std::vector<RecorderChannel> channels; // one per channel, made on first use
};

// Switches on the answers to one command number of one device (control
// commands fail, mute, delay, garble).
struct CommandFaults
{
    bool fail = false;  // answered with the failure bit; a set is not applied
    bool mute = false;  // no answer (a set is still applied)
    int delayMs = 0;    // answer this much later
    std::string garble; // "truncated", "wrong-root", "empty", "non-xml"; empty: off
};

struct Faults
{
    bool refuseLogin = false;
    bool wrongPassword = false; // every log-in answers 31
    bool stall = false;         // live streams and replays keep the connection but send nothing
    int corruptFrames = 0;      // corrupt the next n video frames
    int slowMs = 0;             // delay before each reply
    bool reorder = false;       // answer pairs of requests out of order
    bool searchBadRead = false;
    bool refuseNet = false;
    bool refuseRestore = false;
    bool refuseUpload = false; // uploaded files are not taken (the transfer fails)
    int burstFrames = 0;       // the next n frames of its streams go out at once
};

class Device
{
public:
    explicit Device(DeviceConfig c);

    const DeviceConfig cfg; // immutable

    // Everything below is guarded by m.
    mutable std::mutex m;
    std::string address; // current loopback address (search can move it)
    bool online = true;
    int generation = 0;                   // bumped when listeners must rebind or connections drop
    std::map<int, std::string> store;     // configuration blocks by command number
    std::map<int, std::set<int>> presets; // per channel (0-based)
    std::map<int, std::string> lastPtz;   // last PTZ command per channel
    bool talkOpen = false;
    int talkFrames = 0;
    long talkBytes = 0;
    std::string netmask = "255.0.0.0", gateway = "127.0.0.1", dns1 = "127.0.0.1",
                dns2 = "127.0.0.1";
    int netcomState = 0;
    Faults faults;
    std::string channelStates; // '1'/'0' per channel (recorders)
    std::set<int> connections; // open sockets, shut down on drop/offline
    // The first listeners, bound by main before the threads start (not guarded).
    int initialCtl = -1, initialMedia = -1, initialGen = -1;
    int activeArchive = 0;   // replays and downloads running
    int maxArchive = 4;      // their limit (config maxReplays, control max-replays)
    std::string replayState; // last replay's state, for the control channel
    // Open replay connections by channel (1-based), for "drop <dev> replay <n>".
    std::map<int, std::set<int>> replaySockets;
    std::string softwareVersion, fsVersion; // change with a firmware upgrade
    // Uploads to the device are read at most this fast (0: no limit,
    // kUploadStalled: not read any more).
    int uploadRateKiBps = 0;
    // Logged-in control connections (for pushed status). A writer's mutex
    // serialises writes on its socket; `closed` is set under it before the
    // socket is closed, so a late push never reaches a reused descriptor.
    struct Writer
    {
        std::mutex mutex;
        bool closed = false;
    };
    std::map<int, std::shared_ptr<Writer>> controlWriters;
    std::map<int, CommandFaults> commandFaults; // by command number
    std::map<int, std::string> lastSet;         // raw bytes of the last set text by command number
    std::map<int, std::string> replyOnce; // a given answer text for the next request of a number
    std::vector<int> controls;            // system controls received, in order
    bool rebootPending = false;           // control 1007 answered: reboot once the answer is out
    std::string clock;      // the clock set by control 1005 ("yyyyMMdd hh:mm:ss"), or empty
    RecorderState recorder; // recorders only
    std::string
            pendingAddress;  // a LAN set's new address, taken after the next network restart (1027)
    int liveStreamsOpen = 0; // live streams being sent now (control: streams)
    int liveStreamsStarted = 0; // live streams started since the simulator started
    // Per stream (0 main, 1 sub) the format a 523 stored, read by the stream
    // threads under m; unset: the config's. Cleared when the store is seeded.
    struct MediaOverride
    {
        bool set = false;
        std::string codec;
        int width = 0, height = 0, fps = 0;
    };
    MediaOverride mediaOverride[2];
    int mediaGeneration = 0;

    void seedStore();                                // from the templates; call with m held
    std::string fill(const std::string &tmpl) const; // placeholders; m held
    void dropConnections();                          // m held
    // Sends a status to every logged-in control connection; call without m.
    void pushStatus(int code, const std::string &text);
};

// The format a live stream of a camera is sent in: the config's, or what a
// video encode set (523) stored since. `generation` counts the stored changes,
// so a running stream sees a new one at its next key frame.
struct LiveFormat
{
    std::string codec;
    int width = 0, height = 0, fps = 25, keyInterval = 50;
    int generation = 0;
};

struct ChannelRef
{
    std::shared_ptr<Device> device;
    int channel = 0; // 0-based recorder channel, 0 for single devices
};

struct Account
{
    std::string user = "demo";
    std::string password = "demo123";
};

struct SimConfig
{
    std::string platformAddress = "127.0.0.1";
    int platformPort = 0;
    std::string searchAddress = "127.0.0.1";
    int searchPort = 0;
    int searchSpacingMs = 0;     // delay between search answers (results grow while polled)
    int searchOnlyCount = 0;     // devices that only answer the search (no ports)
    std::string searchOnlyFirst; // the first one's address; the others count up from it
    std::string
            defaultDevicePassword; // factory password: search records flag devices still using it
    std::string controlAddress = "127.0.0.1";
    int controlPort = 0;
    int portOffset = 0;
    int rebootMs = 2000;
    int clipSeconds = 4;
    int archiveDays = 3;         // days of recordings per channel, today included
    int upgradeCheckMs = 3000;   // firmware check after the upload
    int transferMs = 0;          // extra time before an uploaded file is acknowledged
    int networkRestartMs = 1000; // cameras answer the network restart (1027) this much later
    int wifiSearchMs = 500;      // cameras answer a Wi-Fi search (1050) this much later
    int formatMs
            = 3000; // a recorder disk format takes this long (shorter than the client's time-out)
    bool drawName = true; // draw each device's name (one clip per device and format)
    Account account;
    // Recorders listed on the platform account besides the configured
    // devices, none of them played (a large account's device list):
    // identifiers LR00001..., each with this many channels.
    int listedRecorders = 0;
    int listedRecorderChannels = 64;
    bool listedRecordersOnline = false; // announced on line with the list
    std::string templatesDir;           // optional override of the built-in templates
    std::vector<DeviceConfig> devices;
};

class Sim
{
public:
    SimConfig config;                             // immutable after load
    std::vector<std::shared_ptr<Device>> devices; // the list is immutable; devices lock themselves
    std::atomic<bool> quit{false};

    std::shared_ptr<Device> byAddress(const std::string &address) const;
    std::shared_ptr<Device> bySerial(const std::string &serial) const;
    // A cloud identifier, or "<recorder id>-CH-<n>" for a channel.
    bool byCloudId(const std::string &id, ChannelRef &out) const;
    std::shared_ptr<Device> find(const std::string &key) const; // address, serial or cloud id

    // Platform state (guarded by platformMutex).
    std::mutex platformMutex;
    int platformRefuse = 0;             // non-zero: answer log-ins with this code
    std::set<std::string> cloudOffline; // identifiers reported offline
    std::vector<int> platformConnections;
    std::map<std::string, int> platformTalkFrames;
    // Where a log-in's on-line notices go beside its device list: all before
    // it, the first half before and the rest after it, or all after it.
    enum class NoticeOrder { BeforeList, WithList, AfterList };
    NoticeOrder platformNotices = NoticeOrder::AfterList;
    // Search knobs (guarded by platformMutex).
    int searchFailIndex = -1;
};

extern Sim *g_sim;

// Copies a text into a fixed, zero-filled field of a wire record (cut to fit, always terminated).
void putFixedText(char *dst, size_t size, const std::string &s);
// A switch value of a control line: "on", "1" or "true".
bool isOnText(const std::string &v);
std::string templateText(const std::string &kindDir, int command);
std::vector<int> templateCommands(const std::string &kindDir);

// Entry points of the parts.
bool loadConfig(const std::string &path, SimConfig &out, std::string &error);
// Binds the device's log-in and media ports now; false when either is taken.
// The ready file is written only after every device's first bind.
bool bindDeviceListeners(Device &d);
void runDeviceListeners(std::shared_ptr<Device> d);
void serveControlConnection(std::shared_ptr<Device> d, int fd);
// The answer to the user and password of a log-in or a stream request: 0, 5
// (log-ins refused) or 31 (wrong); the caller holds d.m.
int credentialsResult(const Device &d, const std::map<std::string, std::string> &kv);
void serveMediaConnection(std::shared_ptr<Device> d, int fd);
// Sends a live stream that started in `format` (the one its header gave);
// a format stored later is taken at the next key frame when the codec is
// the same (a new codec needs a new header: the stream's next start).
void streamTo(int fd,
              const DeviceConfig &cfg,
              LiveFormat format,
              int stream,
              int channel,
              std::shared_ptr<Device> d,
              const std::string &platformId,
              std::mutex *writeMutex,
              std::atomic<bool> *stop);
// The live format of a stream of the device now (locks d.m).
LiveFormat liveFormat(Device &d, int stream);
// The stream header of the config's format (replays), or of a live format.
std::string mediaHeader(const DeviceConfig &cfg, int stream);
std::string mediaHeader(const DeviceConfig &cfg, const LiveFormat &format, int stream);
// What a picture of the device says: its name, and for a recorder with
// channels the channel too ("RECORDER 1 CH 05"; channel counted from 0).
std::string pictureLabel(const DeviceConfig &cfg, int channel);
std::string platformStreamHeader(const DeviceConfig &cfg,
                                 const LiveFormat &format,
                                 const std::string &id,
                                 int stream);
void runPlatform(int listenFd);
void runSearch(int fd);
void runControl(int listenFd);
void broadcastPlatform(int code, const std::string &data);
// Closes every platform connection (the platform dropping its clients).
void dropPlatformConnections();
// The identifiers whose on-line state the platform announces for a device.
std::vector<std::string> announcedCloudIds(const DeviceConfig &c);
int listenTcp(const std::string &address, int port, int *actualPort);
void rebootDevice(std::shared_ptr<Device> d, bool restore);

// Archives (Archive.cpp).
char archiveLetter(int channel, int64_t t);
int64_t nextRecorded(int channel, int64_t t, int64_t limit);
std::string dayMapText(int channel, const std::string &date);
std::string monthMapText(int channel, const std::string &month);
std::string dayMapXml(int channel, const std::string &date);
std::string monthMapXml(int channel, const std::string &month);
std::string recordSearchXml(int channel, const std::string &request, int bitrateKbps);
void serveArchive(std::shared_ptr<Device> d,
                  int fd,
                  int type,
                  const std::map<std::string, std::string> &kv);
struct Packet;
// Where a replay's frames go, and where its control codes come from
// (1 a code, 0 none within the time, -1 closed).
using ArchiveOutput = std::function<bool(bool audio, const Packet &pkt, double ts, uint32_t seq)>;
using ArchiveControl = std::function<int(int timeoutMs, int &code, int &param, std::string &text)>;
// A replay over the platform; `started` gets 0 or the failure byte first.
int runCloudReplay(std::shared_ptr<Device> d,
                   int channel,
                   const std::string &time,
                   ArchiveOutput out,
                   ArchiveControl control,
                   const std::function<void(int result)> &started);

// File transfers on a control connection (Transfer.cpp).
struct TransferState
{
    int kind = 0;
    size_t size = 0;
    std::string data;
    int64_t startedMs = 0; // first data chunk (steady clock)
};
int64_t steadyMs();
// Handles FileBegin/FileData/FileEnd; false when the connection must close.
bool handleTransfer(std::shared_ptr<Device> d,
                    int fd,
                    int type,
                    int arg,
                    const std::string &body,
                    TransferState &st,
                    std::mutex &writeMutex);
uint32_t crc32(const unsigned char *data, size_t size);
// Holds an upload back to the device's upload rate: called after each chunk
// with the bytes received so far and when the upload began (ms, steady clock).
// While the rate is kUploadStalled it reads nothing more. False when the
// client went away or the simulator quits meanwhile.
bool paceUpload(const Device &d, int fd, size_t receivedBytes, int64_t startedMs);

// Search-only devices (SearchOnly.cpp): records of the configured count,
// serial "SO<n>", addresses counting up from the first; built once.
const std::vector<std::string> &searchOnlyRecords();
// 0 when the firmware file fits the device, else a reason for the log.
int checkFirmware(const Device &d, const std::string &data, std::string &newVersion);

} // namespace devsim
