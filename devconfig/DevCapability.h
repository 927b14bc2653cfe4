// What one logged-in device can do, read from the capability string of its
// reply 1020, with the device's identity and ports copied in by the main
// window at registration. Plain data, copied by value; a copy carries every
// field, the two preview-stream records included.
#pragma once

#include <QList>

#include <cstdint>
#include <mutex>

// What shows the pictures of a preview stream: the configuration pages'
// views implement it. Called on the player's decode thread, under the
// stream's lock.
class PreviewSink
{
public:
    virtual void showPreviewPicture(const char *data, int length, int width, int height) = 0;

protected:
    ~PreviewSink() = default;
};

// Live preview state of one stream of the device, kept by the configuration
// pages on their copy of the record (the map's entries leave it untouched).
// The record owns the stream and its player port; the last view that leaves
// stops both (the views and the stream callbacks are the configuration
// pages'). The library callbacks read the record on their threads: lock
// covers every change of the three fields and every delivery to the views.
// A copy takes the fields, never the lock.
struct PreviewStream
{
    int playHandle = 0;                // the library's stream handle; 0 or less: not playing
    QList<PreviewSink *> lstStreamWnd; // the views that show the stream (not owned)
    int port = 0;                      // the player port that decodes it
    mutable std::mutex lock;

    PreviewStream() = default;
    PreviewStream(const PreviewStream &other) { *this = other; }
    PreviewStream &operator=(const PreviewStream &other)
    {
        if (this != &other) {
            playHandle = other.playHandle;
            lstStreamWnd = other.lstStreamWnd;
            port = other.port;
        }
        return *this;
    }
};

struct DevCapability
{
    using Flag = uint8_t; // 0 or 1

    DevCapability() = default;

    int loginHandle = -1; // -1: no log-in
    int kind = 0;         // device kind code 0..3 (1 and 3 recorders, 2 and 3 by cloud id)
    char address[64] = {};
    char serialNumber[32] = {};
    char userName[64] = {};
    char password[64] = {}; // never logged or shown
    char group[256] = {};
    char name[64] = {};
    int streamPort = 0;
    int loginPort = 0;
    int channelNumber = 0;           // 1-based when the record stands for a recorder's channel
    PreviewStream previewStreams[2]; // 0 main, 1 sub

    // Capability flags, named after their tokens (see devCapabilityTokens()).
    Flag LightBoard_DoublePWM_IPC = 0;
    Flag LightBoard_SinglePWM_IPC = 0;
    Flag LightBoard_LightCtrl_IPC = 0;
    Flag audio_support = 0;
    Flag schedule_record = 0;
    Flag ftpemail_storage = 0;
    Flag picture_capture = 0;
    Flag ptz_control = 0;
    Flag RegionDetection = 0;
    Flag CrossBoundaryDetection = 0;
    Flag gpio_input = 0;
    Flag gpio_output = 0;
    Flag zh_cn = 0;
    Flag en_us = 0;
    Flag zh_tw = 0;
    Flag front_replay = 0;
    Flag p2p_replay = 0;
    Flag media_capabiltiy = 0;
    Flag wireless_accesspoint = 0;
    Flag wireless_station = 0;
    Flag network_storage = 0;
    Flag ptz_action = 0;
    Flag ircut_setting = 0;
    Flag evdo_support = 0;
    Flag wcdma_support = 0;
    Flag tdscdma_support = 0;
    Flag dst_support = 0;
    Flag P2P_ONE_LINK = 0;
    Flag pptp_support = 0;
    Flag p2p_function_config = 0;
    Flag wifi_ap = 0;
    Flag wdr_setting = 0;
    Flag wdr_notime_setting = 0;
    Flag profile_setting = 0;
    Flag MEDIA_ADVANCE_CONFIG_SUPPORT = 0;
    Flag video_mask = 0;
    Flag ddns = 1;     // cleared by "no_ddns"
    Flag adsl = 1;     // cleared by "no_adsl"
    Flag platform = 1; // cleared by "no_platform"
    Flag record = 1;   // cleared by "no_record"
    Flag log = 1;      // cleared by "no_log"
    Flag have_ptzadvfunc = 0;
    Flag timezone_halfhour = 0;
    Flag MOTION_DETECT_22X18_BLOCK_ADD = 0;
    Flag MOTION_DETECT_MORE_BLOCK_SET = 0;
    Flag SUPPORT_GB28181 = 0;
    Flag NO_LOCAL_STOARGE = 0;
    Flag RESTORE_WITHOUT_IP = 0;
    Flag week_display = 0;
    Flag CLOUD_PASSWORD = 0;
    Flag WITHOUT_ACTIVE_IRCUT = 0;
    Flag ircut_yaotouji = 0;
    Flag Soft_Photoresistance_Sensitivity = 0;
    Flag soft_pr_luma_day_to_night = 0;
    Flag ENABLE_BSD_IRCUT = 0;
    Flag IRCUT_LUMA_CTL = 0;
    Flag EXPSOURE_SEMIAUTO_MODE = 0;
    Flag video_defog = 0;
    Flag IRCut_Delag_Time = 0;
    int starlightLevel = 0; // 0 none, 1 base starlight, 2 super starlight
    Flag Prevent_Overexposure = 0;
    Flag Double_Light_Sensitivity = 0;
    Flag video_rotation = 0;
    Flag RTP_PACKET_SIZE_ADD = 0;
    Flag cloudPasswordEnabled = 0; // set with CLOUD_PASSWORD
    Flag NETWORK_MTU_ADD = 0;
    Flag ALL_NET_CONNECT = 0;
    Flag no_qr_code = 0;

    // Keeps the log-in handle and applies the capability tokens found in the
    // "SystemConfigString" attribute of a "RESPONSE_PARAM" root. 0 when the
    // root is "RESPONSE_PARAM" (also without the attribute), -1 for any other
    // root or a text that is not XML (flags unchanged, handle kept), -1 for a
    // null text (nothing changed, not even the handle).
    int parseSystemConfigString(int loginHandle, const char *xml);
    // Applies the tokens found in a capability string (substring match, case
    // sensitive, in the table's order); flags already set stay set unless a
    // row clears them.
    void applyCapabilityString(const char *text);
};

// One row of the token table: the token as the devices spell it and what it
// does to the record when it occurs anywhere in the capability string.
struct DevCapabilityToken
{
    const char *token;
    DevCapability::Flag DevCapability::*flag;    // null for the starlight rows
    DevCapability::Flag value;                   // what the row stores in flag
    DevCapability::Flag DevCapability::*alsoSet; // a second flag set to 1, or null
    int starlightLevel;                          // the level the row stores; 0 = none
};

// The 69 rows in the order they are applied.
const DevCapabilityToken *devCapabilityTokens(int *count);

// Every flag of the record by name, in the record's order (starlightLevel
// excluded); for tests and traces.
struct DevCapabilityFlag
{
    const char *name;
    DevCapability::Flag DevCapability::*flag;
};
const DevCapabilityFlag *devCapabilityFlags(int *count);
