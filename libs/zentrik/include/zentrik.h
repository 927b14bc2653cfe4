/*
 * Zentrik: device-access library of Korvane.
 *
 * One public header. Plain C API; integer handles (> 0) name log-ins, streams,
 * files and writers. 0 (or a handle) is success, negative values are failures
 * unless a function says otherwise.
 *
 * Threads
 *  - Every callback runs on a library thread, never on the thread of the call
 *    that caused it. A callback may call back into the library, except the
 *    stop/logout call for the very handle it is reporting (that call returns at
 *    once and the handle falls silent afterwards).
 *  - After ZK_StopRealPlay, ZK_StopRealPlayNvr, ZK_Logout, ZK_LogoutNvr,
 *    ZK_RemoveWatch or ZK_SetReplayDataCallback(NULL, ...) returns, no callback
 *    refers to that handle (or identifier) again: the caller may free whatever
 *    the handle's user pointer points to right away.
 *  - ZK_Set*Callback waits for calls of that callback under way on other
 *    threads; after it returns the previous callback is not called again.
 *  - ZK_Init is idempotent and thread-safe; every other function may be called
 *    from any thread once ZK_Init returned.
 *  - The library never prints, and never lets FFmpeg print. It reports through
 *    the log callback set with ZK_SetNoopCallback (levels 0 error, 1 warning,
 *    2 info, 3 debug).
 *
 * Settings: ZK_SetOption. The ZENTRIK_* environment variables give their
 * start values, read once by the first ZK_Init (see ZK_SetOption).
 *
 * Record layouts: offsets marked "pinned" are read as bytes by callers and are
 * fixed by static_asserts below. Pointers inside records are natural pointers.
 */
#ifndef ZENTRIK_H
#define ZENTRIK_H

#include <stddef.h>
#include <stdint.h>

#if defined(ZENTRIK_BUILD)
#define ZK_API __attribute__((visibility("default")))
#else
#define ZK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---- result codes ------------------------------------------------------ */
enum {
    ZK_OK = 0,
    ZK_ERR_FAIL = -1,          /* generic failure / bad argument */
    ZK_ERR_BUSY = -2,          /* talk already open for this identifier */
    ZK_ERR_NOT_CONNECTED = -3, /* the device or platform is not connected */
    ZK_ERR_NOT_INIT = -4,      /* ZK_Init was not called */
    ZK_ERR_NOT_SUPPORTED = -99 /* this build does not implement the call */
};

/* Results of ZK_LoginPlatform: its own, and the platform server's refusals
 * it hands on. */
enum {
    ZK_LOGIN_NO_MEMORY = -100,
    ZK_LOGIN_BAD_ADDRESS = -101, /* bad argument or not loopback */
    ZK_LOGIN_NO_CONNECTION = -102,
    ZK_LOGIN_NO_DEVICE = -103, /* a device identifier without a platform session */
    ZK_LOGIN_ACCOUNT_LOCKED = -104,
    ZK_LOGIN_BAD_CREDENTIALS = -105,
    ZK_LOGIN_SERVER_TIMEOUT = -108,
    ZK_LOGIN_NO_AUTH_CODE = -116,
    ZK_LOGIN_SESSION_INVALID = -117,
    ZK_LOGIN_UNVERIFIED_ANSWER = -118,
    ZK_LOGIN_NO_ANSWER = -119,
    ZK_LOGIN_UNKNOWN_USER = -122,
    ZK_LOGIN_NOT_INIT = -201 /* ZK_Init was not called */
};

/* Status codes of ZK_StatusCallback. */
enum {
    ZK_STATUS_ONLINE = 1,
    ZK_STATUS_OFFLINE = 2,
    ZK_STATUS_CONNECTION_LOST = 3,
    ZK_STATUS_LOGGED_IN = 4,
    ZK_STATUS_LOGIN_FAILED = 5,
    ZK_STATUS_TALK_OPEN = 6,
    ZK_STATUS_TALK_OPEN_FAILED = 7,
    ZK_STATUS_TALK_CLOSED = 8,
    ZK_STATUS_TALK_CLOSE_FAILED = 9,
    ZK_STATUS_UPLOAD_DONE = 14,
    ZK_STATUS_UPLOAD_FAILED = 15,
    ZK_STATUS_DOWNLOAD_DONE = 16,
    ZK_STATUS_DOWNLOAD_FAILED = 17,
    ZK_STATUS_PTZ_REPLY = 21,
    ZK_STATUS_BINARY_RECORD = 23,
    ZK_STATUS_BAD_CREDENTIALS = 31,
    ZK_STATUS_CHANNEL_COUNT = 50,
    ZK_STATUS_CHANNEL_STATES = 51,
    ZK_STATUS_DOWNLOAD_POS = 55,
    ZK_STATUS_WRITE_FAILED = 60
};

/* Message type word: low 24 bits command number, top byte a signed failure code. */
#define ZK_MSG_COMMAND(type) ((int)((unsigned)(type)&0xFFFFFFu))
#define ZK_MSG_FAILED(type) ((int)(type) < 0)
#define ZK_MSG_FAILURE_CODE(type) ((int)(int8_t)(((unsigned)(type) >> 24) & 0xFFu))

/* Platform message codes (ZK_PlatformMessageCallback). */
enum {
    ZK_PMSG_SYSTEM_INFO = 1012,
    ZK_PMSG_DEVICE_LIST = 8195,
    ZK_PMSG_STREAM_HEADER = 8196,
    ZK_PMSG_TALK_OPEN = 8199,
    ZK_PMSG_TALK_CLOSE = 8200,
    ZK_PMSG_DEVICE_ONLINE = 8206,
    ZK_PMSG_DEVICE_OFFLINE = 8236,
    ZK_PMSG_DEVICE_OFFLINE2 = 8238,
    ZK_PMSG_DEVICE_ONLINE2 = 8239,
    ZK_PMSG_DAY_MAP = 8251,
    ZK_PMSG_REPLAY_HEADER = 8252,
    ZK_PMSG_MONTH_MAP = 8268,
    ZK_PMSG_WRITE_FAILED = 8901,
    ZK_PMSG_CONNECTION_CLOSED = 8902 /* the library's: ZK_PlatformClosed */
};

/* Why the platform connection ended by itself (ZK_PlatformClosed.reason). */
enum {
    ZK_PLATFORM_CLOSED_LINK = 1,       /* the platform closed it, or the link broke */
    ZK_PLATFORM_CLOSED_TOO_LARGE = 2,  /* a message announced more bytes than the library takes */
    ZK_PLATFORM_CLOSED_BAD_MESSAGE = 3 /* a message that is not the protocol's */
};

/* Option names of ZK_SetOption. */
#define ZK_OPTION_SEARCH_TARGET "SearchTarget"
#define ZK_OPTION_PLATFORM_PORT "PlatformPort"
#define ZK_OPTION_PORT_OFFSET "PortOffset"
#define ZK_OPTION_RECONNECT_MS "ReconnectMs"
#define ZK_OPTION_TRANSFER_STALL_MS "TransferStallMs"

/* Stream data types. */
enum { ZK_DATA_VIDEO = 0, ZK_DATA_AUDIO = 1, ZK_DATA_HEADER = 2, ZK_DATA_REPLAY_HEADER = 3 };

/* ---- records ------------------------------------------------------------- */

/* Stream parameters given to the live calls. */
typedef struct ZK_StreamParam
{
    int mediaPort;  /* +0 device media port (554) */
    int mode;       /* +4 always 1 */
    int streamWord; /* +8 stream (0 main, 1 sub) or (channel0 | ((stream | 0x200) << 8)) */
    void *user;     /* handed back in ZK_FrameInfo.user */
} ZK_StreamParam;

/* Per-frame information of the data callbacks. Pinned: +0, +8, +16. */
typedef struct ZK_FrameInfo
{
    int frameType;     /* +0 non-zero = key frame (video); audio frames carry 0 */
    int stream;        /* +4 stream index (0 main, 1 sub); device replay data: the
                          replay's channel (as given to ZK_StartReplay) less 1 */
    double timestamp;  /* +8 sender's wall clock in ms since the epoch */
    void *user;        /* +16 the stream's user pointer (NULL on the platform) */
    uint32_t sequence; /* +24 frame sequence number of the stream */
    int reserved;
} ZK_FrameInfo;

/* Video part of the stream header. Pinned. */
typedef struct ZK_VideoHeader
{
    char name[32]; /* +0 codec "H264" / "H265"; empty = no video */
    uint8_t reserved0[224];
    int width;          /* +256 */
    int height;         /* +260 */
    int bitrateKbps;    /* +264 */
    int frameRate;      /* +268 frames per second */
    int keyInterval;    /* +272 frames between key frames */
    uint8_t extra[256]; /* +276 parameter sets, Annex-B with start codes */
    int extraLength;    /* +532 */
} ZK_VideoHeader;

/* Audio part of the stream header. Pinned. */
typedef struct ZK_AudioHeader
{
    char name[32]; /* +0 "AAC" (ADTS frames), "G711A", "G711U"; empty = none */
    uint8_t reserved0[224];
    int sampleRate;   /* +256 */
    int sampleBits;   /* +260 */
    int channels;     /* +264 */
    int bitrate;      /* +268 bits per second */
    int frameSamples; /* +272 samples per frame */
} ZK_AudioHeader;

/* Stream header, data type 2 (live) and 3 (replay). 1360 bytes. Pinned. */
typedef struct ZK_MediaHeader
{
    char magic[4]; /* +0 "ZKMH" */
    int version;   /* +4 1 */
    uint8_t reserved0[24];
    uint16_t hasVideo;    /* +32 */
    uint16_t hasAudio;    /* +34 */
    ZK_VideoHeader video; /* +36 */
    ZK_AudioHeader audio; /* +572 (+828 rate, +832 bits, +836 channels) */
    uint8_t reserved1[512];
} ZK_MediaHeader;

/* Player-side headers embedded in the platform stream header. */
typedef struct ZK_PlayerVideoHeader
{
    int slot;           /* +0 stream slot index: 0 main, 1 sub */
    char name[32];      /* +4 */
    int width;          /* +36 */
    int height;         /* +40 */
    int frameRate;      /* +44 */
    int frameRate4;     /* +48 four times the frame rate */
    int keyInterval;    /* +52 */
    uint8_t extra[256]; /* +56 */
    int extraLength;    /* +312 */
} ZK_PlayerVideoHeader;

typedef struct ZK_PlayerAudioHeader
{
    int reserved;     /* +0 */
    char name[32];    /* +4 */
    int sampleRate;   /* +36 */
    int sampleBits;   /* +40 */
    int channels;     /* +44 */
    int frameSamples; /* +48 */
    int bitrate;      /* +52 */
} ZK_PlayerAudioHeader;

/* Platform message 8196. Pinned. */
typedef struct ZK_PlatformStreamHeader
{
    char id[32]; /* +0 cloud identifier */
    int result;  /* +32 non-zero = no stream */
    int stream;  /* +36 stream index (0 main, 1 sub) */
    uint8_t reserved0[12];
    int streamType; /* +52 256 video only, 257 video + audio */
    uint8_t reserved1[16];
    ZK_PlayerVideoHeader video; /* +72 */
    ZK_PlayerAudioHeader audio; /* +388 */
} ZK_PlatformStreamHeader;

/* Platform messages 8199 / 8200. Pinned. */
typedef struct ZK_PlatformTalkReply
{
    char id[32]; /* +0 */
    int result;  /* +32 0 = ok */
    uint8_t reserved0[24];
    char audioType[32]; /* +60 "AAC" or "G711A" */
    int sampleRate;     /* +92 */
    int sampleBits;     /* +96 */
    int channels;       /* +100 */
} ZK_PlatformTalkReply;

/* Platform message ZK_PMSG_CONNECTION_CLOSED, made by the library when the
 * platform connection ends by itself (never for ZK_LogoutPlatform,
 * ZK_LoginPlatform or ZK_Cleanup): once, as the connection's last callback.
 * Pinned. */
typedef struct ZK_PlatformClosed
{
    int32_t reason; /* +0 ZK_PLATFORM_CLOSED_* */
    int32_t code;   /* +4 TOO_LARGE: the refused message's platform message code (0: not one) */
    uint32_t bytes; /* +8 TOO_LARGE: the bytes it announced */
    uint32_t limit; /* +12 the largest message body the library takes, in bytes */
} ZK_PlatformClosed;

/* Platform message 8252 and the local file header (first 1884 bytes). Pinned. */
typedef struct ZK_CloudReplayHeader
{
    char id[32];          /* +0 */
    char text[1004];      /* +32 */
    ZK_MediaHeader media; /* +1036 */
} ZK_CloudReplayHeader;

/* One talk frame, passed by value. */
typedef struct ZK_TalkFrame
{
    uint32_t length;     /* +0 encoded bytes */
    uint32_t timeMs;     /* +4 epoch milliseconds, low 32 bits */
    uint16_t sequence16; /* +8 */
    uint8_t reserved[2]; /* +10 */
    uint32_t sequence;   /* +12 */
    const char *data;    /* +16 */
} ZK_TalkFrame;

/* LAN search record, 4488 bytes. Pinned: every named field. */
typedef struct SearchDevInfo
{
    char serial[32];    /* +0 */
    char type[32];      /* +32 */
    uint8_t loginFlags; /* +64 ZK_SEARCH_DEFAULT_LOGIN: the device still has its factory log-in */
    uint8_t reserved0[99]; /* +65 */
    char user[40];         /* +164 */
    char password[2640];   /* +204 devices send no password here (left empty) */
    char ip[256];          /* +2844 */
    char netmask[256];     /* +3100 */
    char gateway[256];     /* +3356 */
    char dns1[256];        /* +3612 */
    char dns2[256];        /* +3868 */
    uint8_t netcomSupport; /* +4124 0xFF = supported */
    uint8_t netcomState;   /* +4125 */
    uint8_t reserved1[2];
    uint32_t cloudMarker; /* +4128 ZK_CLOUD_MARKER when cloudId is valid */
    uint8_t reserved2[4];
    char cloudId[32];      /* +4136 */
    char channelName[256]; /* +4168 hexadecimal text of the name's bytes */
    char fsVersion[64];    /* +4424 */
} SearchDevInfo;

#define ZK_CLOUD_MARKER 0x01020304u
#define ZK_SEARCH_DEFAULT_LOGIN 0x01u

/* ---- callbacks -----------------------------------------------------------
 * Every callback runs on a library thread (named below), never on the thread
 * of the call that caused it, and may call back into the library, except the
 * stop or logout call for the handle it reports (that call then returns at
 * once and the handle falls silent). Pointers passed in are valid only during
 * the call: copy what you keep. Return values are ignored. */

/* Device status: the log-in's own thread (ZK_STATUS_WRITE_FAILED: the record
 * writer's thread, see ZK_StartSaveStream and ZK_StartRecordWriter). text is
 * NUL-terminated, never NULL. */
typedef int (*ZK_StatusCallback)(int loginHandle, int status, const char *text, void *user);
/* Device reply or message: the log-in's thread (replays and downloads: their
 * own thread). type: command | failure byte << 24 (ZK_MSG_*). */
typedef int (*ZK_MessageCallback)(int loginHandle, int type, const char *text, void *user);
/* Platform message: the platform connection's thread (ZK_PMSG_WRITE_FAILED:
 * the record writer's thread). data holds length bytes and one NUL after them. */
typedef int (*ZK_PlatformMessageCallback)(int code, const char *data, int length);
/* Stream data (ZK_DATA_*): the stream's thread (replays: the replay's
 * thread). info->timestamp is always a finite time in [0, year 9999]: a
 * sender's value outside that is replaced by the last valid one. */
typedef int (*ZK_StreamDataCallback)(
        int handle, int type, const char *data, int length, ZK_FrameInfo *info);
/* Platform frames: the platform connection's thread, under the lock that
 * ZK_RemoveWatch and ZK_ControlReplayById(code 3) take. Timestamps as above. */
typedef int (*ZK_PlatformDataCallback)(
        const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info);
/* Name of a new record file: the record writer's thread. name is a zeroed
 * buffer of size + 1 bytes; leave it blank for the library's own name. */
typedef int (*ZK_FileNameCallback)(int writer, char *name, int size, void *user);
/* Host log sink: level 0 error .. 3 debug; text is UTF-8 without a newline.
 * Runs on whichever thread logs (a library thread or the caller's), also
 * for FFmpeg's own messages (errors and warnings, at most 10 lines in 10 s).
 * It must not call into the library. */
typedef void (*ZK_LogCallback)(int level, const char *text);

/* ---- set-up -------------------------------------------------------------- */
/* 0x010000 = 1.0.0. Any thread, any time. */
ZK_API int ZK_GetVersion(void);
/* Prepares the library (flags: 6 local, 0 platform; only logged). Idempotent
 * and thread-safe. The first call reads the ZENTRIK_* environment variables
 * once as the settings' start values (see ZK_SetOption) and routes FFmpeg's
 * log to the log callback. Any thread; not from a callback. */
ZK_API int ZK_Init(int flags);
/* Stops every log-in, stream, search, replay, download, transfer, record
 * writer and the platform connection, each as its own stop call would (no
 * callback for them after this returns). Callbacks and settings stay. Any
 * thread but a library callback's. */
ZK_API int ZK_Cleanup(void);
/* Only logged; kept for the callers' order of calls. Any thread. */
ZK_API int ZK_SetLocalOption(int option);
ZK_API int ZK_SetPlatformOption(int option);
/* Register (or with NULL remove) a callback and its user pointer. Any thread.
 * Each waits for the calls of its slot under way on other threads: after it
 * returns, the old callback and user pointer are not used again. Called from
 * inside a callback of the same slot it does not wait for that call. Do not
 * call it while holding a lock your callback takes, nor replace callback A
 * from inside callback B while another thread replaces B from inside A. */
ZK_API int ZK_SetStatusCallback(ZK_StatusCallback cb, void *user);
ZK_API int ZK_SetMessageCallback(ZK_MessageCallback cb, void *user);
ZK_API int ZK_SetPlatformMessageCallback(ZK_PlatformMessageCallback cb);
ZK_API int ZK_SetPlatformDataCallback(ZK_PlatformDataCallback cb);
ZK_API int ZK_SetReplayDataCallback(ZK_StreamDataCallback cb, void *user);
/* The host's log callback and the highest level passed to it (3 = all). Any
 * thread; lines logged meanwhile go to the old or the new sink. */
ZK_API int ZK_SetNoopCallback(ZK_LogCallback cb, int maxLevel);
/* Sets one of the library's settings (ZK_OPTION_*, value as text); 0, or -1
 * for an unknown name or a value out of range (the setting is unchanged).
 * Any thread, any time, also before ZK_Init; a value set here wins over the
 * environment. Connections read the settings when they (re)connect, a search
 * when it starts, ZK_LoginPlatform when called. Library threads never read
 * the environment.
 *   ZK_OPTION_SEARCH_TARGET "host:port[,host:port...]" loopback search
 *                           responders (default "127.0.0.1:34567";
 *                           environment ZENTRIK_SEARCH_TARGET)
 *   ZK_OPTION_PLATFORM_PORT platform port used instead of the caller's one,
 *                           0 = the caller's (ZENTRIK_PLATFORM_PORT)
 *   ZK_OPTION_PORT_OFFSET   added to every device port, log-in and media
 *                           (ZENTRIK_PORT_OFFSET, default 0)
 *   ZK_OPTION_RECONNECT_MS  pause between reconnect attempts, at least 50
 *                           (ZENTRIK_RECONNECT_MS, default 2000)
 *   ZK_OPTION_TRANSFER_STALL_MS  a file transfer fails when the device
 *                           acknowledges no more of it (or sends no more of
 *                           a download) for this long, at least 100
 *                           (ZENTRIK_TRANSFER_STALL_MS, default 30000); a
 *                           transfer reads it when it starts */
ZK_API int ZK_SetOption(const char *name, const char *value);

/* ---- log-in --------------------------------------------------------------
 * ZK_Login returns a handle at once (0: not initialised, no address, not
 * loopback); the log-in runs on its own thread, which reports through the
 * status callback (4 logged in, 31 refused, 5 failed, 3 lost; recorders 50
 * and 51 after 4) and delivers replies through the message callback, and
 * reconnects until ZK_Logout. ZK_Logout/ZK_LogoutNvr stop the log-in and its
 * replays, downloads and transfers and join their threads: no callback names
 * the handle after they return (from the handle's own callback they return
 * at once instead). Any thread. */
ZK_API int ZK_Login(const char *address, int port, const char *user, const char *password);
ZK_API int ZK_Logout(int loginHandle);
ZK_API int ZK_LogoutNvr(int loginHandle);
/* Blocks the calling thread for one attempt (up to about 8 s): 0, or a
 * ZK_LOGIN_* result: ZK_LOGIN_BAD_ADDRESS for a bad argument or a host not on
 * loopback, ZK_LOGIN_NO_CONNECTION, ZK_LOGIN_NO_ANSWER, the server's refusal,
 * ZK_LOGIN_NOT_INIT before ZK_Init; a host that is not an address is a device
 * identifier (0 when a platform session is open, else ZK_LOGIN_NO_DEVICE).
 * Messages then come on the platform connection's thread. Not from a
 * callback. */
ZK_API int ZK_LoginPlatform(const char *user,
                            const char *password,
                            const char *host,
                            int port,
                            const char *clientVersion,
                            const char *extra);
/* Closes the platform connection and joins its thread: no platform callback
 * after it returns. Not from a platform callback. */
ZK_API int ZK_LogoutPlatform(void);

/* ---- LAN search ------------------------------------------------------------
 * ZK_StartSearch clears the results and sends one request to each search
 * target; a receiver thread collects answers (no callback) until
 * ZK_StopSearch, which joins it. The getters read the results under the
 * library's lock; results stay until the next start. ZK_SetSearchedDeviceNet
 * and ZK_RestoreSearchedDevice block up to 3 s for the device's answer.
 * All thread-safe, any thread. */
ZK_API int ZK_StartSearch(void);
ZK_API int ZK_StopSearch(void);
ZK_API int ZK_GetSearchCount(void);
ZK_API int ZK_GetSearchResult(int index, SearchDevInfo *info);
ZK_API int ZK_SetSearchedDeviceNet(int index, const SearchDevInfo *info);
ZK_API int ZK_RestoreSearchedDevice(int index, const SearchDevInfo *info);

/* ---- live ------------------------------------------------------------------
 * The ZK_RealPlay calls return a stream handle at once (0 on failure); the
 * stream's own thread connects, delivers one header (type 2) per connection
 * and then the frames through cb, and reconnects after a loss. cb and
 * param->user stay in use until ZK_StopRealPlay(Nvr), which joins the thread:
 * no data for the handle after it returns (from cb itself it returns at
 * once). Any thread. */
ZK_API int ZK_RealPlay(int loginHandle, ZK_StreamDataCallback cb, const ZK_StreamParam *param);
ZK_API int ZK_RealPlayEx(int loginHandle,
                         const char *url,
                         const char *user,
                         const char *password,
                         ZK_StreamDataCallback cb,
                         const ZK_StreamParam *param);
ZK_API int ZK_RealPlayNvr(int loginHandle,
                          const char *url,
                          const char *user,
                          const char *password,
                          ZK_StreamDataCallback cb,
                          const ZK_StreamParam *param);
ZK_API int ZK_StopRealPlay(int streamHandle);
ZK_API int ZK_StopRealPlayNvr(int streamHandle);
/* Platform watches: frames come through the platform data callback. After
 * ZK_RemoveWatch returns no frame or 8196 header of the identifier is
 * delivered (it waits for a delivery under way; from inside the platform
 * data callback it does not wait). Any thread. */
ZK_API int ZK_AddWatch(const char *cloudId, int stream, int extra);
ZK_API int ZK_RemoveWatch(const char *cloudId);
/* Stream saving into files of the folder (made when missing). The start
 * fails (-1) when no file can be created in the folder. The stream's frames
 * are written by a writer thread of the saver. A file that cannot be
 * written (full disk, medium gone) is logged and reported once, on that
 * thread: status ZK_STATUS_WRITE_FAILED with the stream handle and the text
 * "<path>: <error>" (by identifier: platform message ZK_PMSG_WRITE_FAILED,
 * identifier in bytes 0..31, the text from byte 32); the saver then tries a
 * new file at each key frame and reports again only after a file was
 * written meanwhile. The earlier files are kept. The stop calls write what
 * is queued and close the file before they return (called from inside the
 * failure report they return at once); 0, or -1 when nothing was being
 * saved under the handle. Any thread. */
ZK_API int ZK_StartSaveStream(int streamHandle, const char *folder, int fileSeconds, int maxSizeMb);
ZK_API int ZK_StopSaveStream(int streamHandle);
ZK_API int ZK_StartSaveStreamById(const char *cloudId, const char *folder, int fileMs);
ZK_API int ZK_StopSaveStreamById(const char *cloudId);
/* Only logs (0; ZK_ERR_NOT_INIT before ZK_Init). Any thread. */
ZK_API int ZK_NotifyRecordStart(int loginHandle, int mainHasNoPort, int channel, int reserved);

/* ---- talk ------------------------------------------------------------------
 * Requests on the log-in's (or platform) connection; they return when sent
 * (0), the outcome comes as status 6/7/8/9 (platform: messages 8199/8200).
 * The send calls copy the frame before they return. Any thread. */
ZK_API int ZK_Loc_StartSpeak(int loginHandle);
ZK_API int ZK_Loc_StopSpeak(int loginHandle);
ZK_API int ZK_StartSpeakById(const char *cloudId);
ZK_API int ZK_StopSpeakById(const char *cloudId);
ZK_API int ZK_SendTalkData(int loginHandle, ZK_TalkFrame frame);
ZK_API int ZK_SendTalkDataById(const char *cloudId, ZK_TalkFrame frame);

/* ---- commands ----------------------------------------------------------------
 * Each sends one request and returns at once: 0 sent, -3 not connected, -1
 * unknown handle. The device's answer comes later through the message
 * callback on the log-in's thread (by identifier: the platform message
 * callback). Texts are copied before the call returns. Any thread. */
ZK_API int ZK_GetConfig(
        int loginHandle, int command, int channel, const char *param, int paramLength, int *out);
ZK_API int ZK_SetConfig(int loginHandle, int command, int channel, const char *xml, int length);
ZK_API int ZK_SystemControl(int loginHandle, int command, int argument, const char *param);
ZK_API int ZK_SendCommand(int loginHandle, int command, const char *text);
ZK_API int ZK_SendCommandById(const char *cloudId, int command, const char *text);
ZK_API int ZK_SendControlXml(int loginHandle, const char *text);
ZK_API int ZK_Reboot(int loginHandle);
ZK_API int ZK_RestoreDefaults(int loginHandle);

/* ---- device replay and record maps ---------------------------------------------
 * ZK_StartReplay returns when the replay's thread is started (0); messages
 * 3002/3010 come through the message callback and the header and frames
 * through the replay data callback, both on that thread.
 * A replay is named by its log-in and channel: one log-in runs one replay per
 * channel at once (a new start of a channel replaces that channel's replay),
 * ZK_ControlReplay acts on the channel it names, every header and frame
 * carries the channel in ZK_FrameInfo.stream (the channel less 1, with the
 * log-in handle as the callback's handle), and the text of 3002/3010 is
 * <RESPONSE_PARAM ChannelId="n"/>, n the channel as given to ZK_StartReplay.
 * ZK_ControlReplay(code 3) and ZK_Logout join it: nothing of the replay
 * follows their return. By identifier: platform message 8252 and frames
 * through the platform data callback; ZK_ControlReplayById(code 3) waits for
 * a delivery under way like ZK_RemoveWatch. The map queries send one request
 * each (answers: message 3001/3016, platform 8251/8268). Downloads run on
 * their own thread (status 55, message 3013/3014 on it); ZK_StopDownload and
 * ZK_Logout join it. Any thread; not the stops from the job's own callback. */
ZK_API int ZK_StartReplay(int loginHandle, int channel, const char *time);
ZK_API int ZK_StartReplayById(const char *cloudId, const char *time);
ZK_API int ZK_ControlReplay(int loginHandle, int channel, int code, int param, const char *text);
ZK_API int ZK_ControlReplayById(const char *cloudId, int code, int reserved, int param);
ZK_API int ZK_QueryRecordDay(int loginHandle, int channel, const char *date);
ZK_API int ZK_QueryRecordMonth(int loginHandle, int channel, const char *month);
ZK_API int ZK_QueryRecordDayById(const char *cloudId, const char *date);
ZK_API int ZK_QueryRecordMonthById(const char *cloudId, const char *month);
ZK_API int ZK_StartDownload(
        int loginHandle, int channel, const char *start, const char *end, const char *target);
ZK_API int ZK_StopDownload(int loginHandle, int channel);

/* ---- local record files and the record writer -------------------------------------
 * Record files are read on the caller's thread, no callback. One file handle
 * may be read, sought and asked for its position from different threads;
 * ZK_CloseRecordFile must not race with them. The frame data of
 * ZK_ReadRecordFrame stays valid until the next read or the close. */
ZK_API int ZK_OpenRecordFile(const char *path, char *videoHeader536, char *audioHeader276);
ZK_API int ZK_ReadRecordFrame(int fileHandle,
                              int *isVideo,
                              char **data,
                              int *length,
                              int64_t *timestampMs,
                              int64_t *durationMs,
                              int *frameType);
ZK_API int ZK_SeekRecordFile(int fileHandle, int seconds);
ZK_API int ZK_GetRecordFilePosition(int fileHandle);
ZK_API int ZK_CloseRecordFile(int fileHandle);
ZK_API int ZK_GetRecordTimeFromFile(const char *path);
/* A record writer with its own thread (handle, 0 on failure). Frames given to
 * ZK_Loc_InputRecordStream are copied and queued (any thread; timestamp:
 * the sender's ms, any value is safe: one that is not a finite time counts
 * as the last good one, and a clock that jumps continues the file's times);
 * the writer's thread writes them and runs cb. A file that cannot be
 * written is logged and reported once through the status callback
 * (ZK_STATUS_WRITE_FAILED, handle = the writer, "<path>: <error>"), on the
 * writer's thread; input then returns -1 until a key frame opens a new file.
 * ZK_StopRecordWriter writes what is queued and returns with the file
 * closed; no cb or report of the writer after it returns (called from cb or
 * the report it returns at once and the writer finishes on its own). Any
 * thread. */
ZK_API int ZK_StartRecordWriter(const ZK_MediaHeader *header,
                                const char *folder,
                                int fileSeconds,
                                int reserved,
                                int stream,
                                ZK_FileNameCallback cb,
                                void *user);
ZK_API int ZK_Loc_InputRecordStream(
        int writer, const char *data, int length, int isVideo, int frameType, double timestamp);
ZK_API int ZK_StopRecordWriter(int writer);

/* ---- firmware and configuration files -----------------------------------------
 * A file to send is read before the call returns (-1 when it cannot be);
 * each transfer then runs on its own connection and thread, which writes a
 * downloaded file and reports status 14/15/16/17 and messages
 * 1001/1009/1022.
 * ZK_GetUpgradeProgress reads the progress under the library's lock.
 * ZK_Logout stops them. Any thread. */
ZK_API int ZK_UpgradeFirmware(int loginHandle, const char *path);
ZK_API int ZK_GetUpgradeProgress(int loginHandle);
ZK_API int ZK_UploadConfigFile(int loginHandle, const char *path);
ZK_API int ZK_DownloadConfigFile(int loginHandle, const char *target);

#ifdef __cplusplus
}
#endif

/* ---- pinned layouts --------------------------------------------------------- */
#ifdef __cplusplus
#define ZK_STATIC_ASSERT static_assert
#else
#define ZK_STATIC_ASSERT _Static_assert
#endif
ZK_STATIC_ASSERT(offsetof(ZK_StreamParam, streamWord) == 8, "ZK_StreamParam");
ZK_STATIC_ASSERT(offsetof(ZK_FrameInfo, timestamp) == 8, "ZK_FrameInfo.timestamp");
ZK_STATIC_ASSERT(offsetof(ZK_FrameInfo, user) == 16, "ZK_FrameInfo.user");
ZK_STATIC_ASSERT(sizeof(ZK_VideoHeader) == 536, "ZK_VideoHeader");
ZK_STATIC_ASSERT(offsetof(ZK_VideoHeader, width) == 256, "ZK_VideoHeader.width");
ZK_STATIC_ASSERT(offsetof(ZK_VideoHeader, frameRate) == 268, "ZK_VideoHeader.frameRate");
ZK_STATIC_ASSERT(offsetof(ZK_VideoHeader, extra) == 276, "ZK_VideoHeader.extra");
ZK_STATIC_ASSERT(offsetof(ZK_VideoHeader, extraLength) == 532, "ZK_VideoHeader.extraLength");
ZK_STATIC_ASSERT(sizeof(ZK_AudioHeader) == 276, "ZK_AudioHeader");
ZK_STATIC_ASSERT(offsetof(ZK_AudioHeader, sampleRate) == 256, "ZK_AudioHeader.sampleRate");
ZK_STATIC_ASSERT(offsetof(ZK_AudioHeader, frameSamples) == 272, "ZK_AudioHeader.frameSamples");
ZK_STATIC_ASSERT(sizeof(ZK_MediaHeader) == 1360, "ZK_MediaHeader");
ZK_STATIC_ASSERT(offsetof(ZK_MediaHeader, hasVideo) == 32, "ZK_MediaHeader.hasVideo");
ZK_STATIC_ASSERT(offsetof(ZK_MediaHeader, hasAudio) == 34, "ZK_MediaHeader.hasAudio");
ZK_STATIC_ASSERT(offsetof(ZK_MediaHeader, video) == 36, "ZK_MediaHeader.video");
ZK_STATIC_ASSERT(offsetof(ZK_MediaHeader, audio) == 572, "ZK_MediaHeader.audio");
ZK_STATIC_ASSERT(offsetof(ZK_MediaHeader, audio) + offsetof(ZK_AudioHeader, channels) == 836,
                 "channels");
ZK_STATIC_ASSERT(sizeof(ZK_PlayerVideoHeader) == 316, "ZK_PlayerVideoHeader");
ZK_STATIC_ASSERT(sizeof(ZK_PlayerAudioHeader) == 56, "ZK_PlayerAudioHeader");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformStreamHeader, result) == 32, "ZK_PlatformStreamHeader.result");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformStreamHeader, streamType) == 52,
                 "ZK_PlatformStreamHeader.streamType");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformStreamHeader, video) == 72, "ZK_PlatformStreamHeader.video");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformStreamHeader, audio) == 388, "ZK_PlatformStreamHeader.audio");
ZK_STATIC_ASSERT(sizeof(ZK_PlatformStreamHeader) == 444, "ZK_PlatformStreamHeader");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformTalkReply, audioType) == 60, "ZK_PlatformTalkReply.audioType");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformTalkReply, channels) == 100, "ZK_PlatformTalkReply.channels");
ZK_STATIC_ASSERT(sizeof(ZK_PlatformTalkReply) == 104, "ZK_PlatformTalkReply");
ZK_STATIC_ASSERT(offsetof(ZK_CloudReplayHeader, media) == 1036, "ZK_CloudReplayHeader.media");
ZK_STATIC_ASSERT(offsetof(ZK_PlatformClosed, bytes) == 8, "ZK_PlatformClosed.bytes");
ZK_STATIC_ASSERT(sizeof(ZK_PlatformClosed) == 16, "ZK_PlatformClosed");
ZK_STATIC_ASSERT(offsetof(ZK_TalkFrame, sequence16) == 8, "ZK_TalkFrame.sequence16");
ZK_STATIC_ASSERT(offsetof(ZK_TalkFrame, sequence) == 12, "ZK_TalkFrame.sequence");
ZK_STATIC_ASSERT(offsetof(ZK_TalkFrame, data) == 16, "ZK_TalkFrame.data");
ZK_STATIC_ASSERT(sizeof(SearchDevInfo) == 4488, "SearchDevInfo");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, loginFlags) == 64, "SearchDevInfo.loginFlags");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, user) == 164, "SearchDevInfo.user");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, password) == 204, "SearchDevInfo.password");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, ip) == 2844, "SearchDevInfo.ip");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, netmask) == 3100, "SearchDevInfo.netmask");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, gateway) == 3356, "SearchDevInfo.gateway");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, dns1) == 3612, "SearchDevInfo.dns1");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, dns2) == 3868, "SearchDevInfo.dns2");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, netcomSupport) == 4124, "SearchDevInfo.netcomSupport");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, netcomState) == 4125, "SearchDevInfo.netcomState");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, cloudMarker) == 4128, "SearchDevInfo.cloudMarker");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, cloudId) == 4136, "SearchDevInfo.cloudId");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, channelName) == 4168, "SearchDevInfo.channelName");
ZK_STATIC_ASSERT(offsetof(SearchDevInfo, fsVersion) == 4424, "SearchDevInfo.fsVersion");

#endif /* ZENTRIK_H */
