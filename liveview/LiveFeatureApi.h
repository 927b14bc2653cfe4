// The device- and player-library calls of the cells' talk and manual
// recording, the device list's reboot and factory reset, and the talk
// capture's encoders and sender. The default table calls the libraries;
// tests install their own with setLiveFeatureApi.
//
// GUI thread.
#pragma once

struct LiveDevice;
struct TalkHooks;
class DeviceManager;

struct LiveFeatureApi
{
    int (*startSpeak)(int loginHandle) = nullptr;           // ZK_Loc_StartSpeak
    int (*stopSpeak)(int loginHandle) = nullptr;            // ZK_Loc_StopSpeak
    int (*startSpeakById)(const char *cloudId) = nullptr;   // ZK_StartSpeakById
    int (*stopSpeakById)(const char *cloudId) = nullptr;    // ZK_StopSpeakById
    int (*notifyRecordStart)(int loginHandle, int mainHasNoPort, int channel, int reserved) = nullptr;
    int (*reboot)(int loginHandle) = nullptr;               // ZK_Reboot
    int (*restoreDefaults)(int loginHandle) = nullptr;      // ZK_RestoreDefaults
    int (*getConfig)(int loginHandle, int command) = nullptr; // ZK_GetConfig(h, c, 0, NULL, 0, NULL)
    // Talk frames: ZK_SendTalkData / ZK_SendTalkDataById.
    int (*sendTalk)(int loginHandle, const char *data, unsigned length, unsigned timeMs,
                    unsigned short sequence16, unsigned sequence) = nullptr;
    int (*sendTalkById)(const char *cloudId, const char *data, unsigned length, unsigned timeMs,
                        unsigned short sequence16, unsigned sequence) = nullptr;
    // Talk encoders of the player library.
    int (*initAac)(int sampleRate, int sampleBits, int channels) = nullptr;
    int (*encodeAac)(void *out, const void *pcm, int length) = nullptr;
    int (*releaseAac)() = nullptr;
    int (*encodeOther)(void *out, const void *pcm, int length) = nullptr;
    // The registry the cells look talk targets up in; null: the client core's.
    DeviceManager *registry = nullptr;
};

const LiveFeatureApi &liveFeatureApi();
void setLiveFeatureApi(const LiveFeatureApi &api);
// The table of the real libraries.
LiveFeatureApi libraryLiveFeatureApi();

// The registry in use (the table's, else the client core's); may be null.
DeviceManager *liveFeatureRegistry();

// Where a cell's talk goes: a recorder channel's talk goes to the record
// registered under the channel record's address (the recorder under local
// log-in), a single device's to itself; null for a recorder record without
// channel number or when the look-up fails.
LiveDevice *talkTargetOf(LiveDevice *record);

// The talk capture's hooks for one talk target: frames go to the device by
// cloud identifier under platform log-in (loginType 1), else by log-in
// handle. The target's identifier and handle are copied.
TalkHooks makeTalkHooks(const LiveDevice *target, int loginType);
