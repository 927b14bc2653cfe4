// The numbers of the messages the client exchanges with cameras and
// recorders, in one place: configuration gets (G) and sets (S), system
// controls, file transfers and replay. Replies arrive as device messages whose
// type word carries the number in its low 24 bits and bit 31 when the device
// refused (commandOfReply, isFailureReply). The platform's own message codes
// are zentrik.h's ZK_PMSG_*. Client code names a number here, never bare
// (tools/check-message-numbers.py).
#pragma once

// Reply type word.
constexpr int CMD_NUMBER_MASK = 0xFFFFFF;
inline int commandOfReply(int type)
{
    return type & CMD_NUMBER_MASK;
}
inline bool isFailureReply(int type)
{
    return type < 0;
}
// The device's failure code in the top byte, signed (0: none).
inline int failureCodeOfReply(int type)
{
    return static_cast<signed char>((static_cast<unsigned>(type) >> 24) & 0xFFu);
}

// Camera system blocks.
constexpr int CMD_TIME_CONFIG = 202;       // G TimeConfig
constexpr int CMD_USER_CONFIG = 203;       // G UserConfig
constexpr int CMD_SYSTEM_LOG_CONFIG = 204; // G SystemLogConfig
constexpr int CMD_MISC_CONFIG = 205;       // G MiscConfig
constexpr int CMD_MAINTAIN_CONFIG = 206;   // G MaintainConfig
constexpr int CMD_SET_TIME_CONFIG = 222;
constexpr int CMD_SET_USER_CONFIG = 223;
constexpr int CMD_SET_SYSTEM_LOG_CONFIG = 224;
constexpr int CMD_SET_MISC_CONFIG = 227;
constexpr int CMD_SET_MAINTAIN_CONFIG = 228;

// Network blocks.
constexpr int CMD_NETWORK_CONFIG = 300; // G NetworkConfig (its reply opens the dialog)
constexpr int CMD_LAN_CONFIG = 305;     // G LANConfig
constexpr int CMD_WIFI_CONFIG = 306;    // G WIFIConfig
constexpr int CMD_DDNS_CONFIG = 311;    // G DDNSConfig
constexpr int CMD_PPTP_CONFIG = 314;    // G and S PPTPConfig
constexpr int CMD_P2P_CONFIG = 315;     // G P2PConfig (cloud)
constexpr int CMD_SET_LAN_CONFIG = 325;
constexpr int CMD_SET_WIFI_CONFIG = 326;
constexpr int CMD_SET_ADSL_CONFIG = 330;
constexpr int CMD_SET_DDNS_CONFIG = 331;
constexpr int CMD_SET_P2P_CONFIG = 335;

// Media blocks.
constexpr int CMD_MEDIA_CONFIG_BASE = 500; // G MediaConfig
constexpr int CMD_MEDIA_CODE_CONFIG = 501; // G Video
constexpr int CMD_SET_AUDIO_ENCODE_CONFIG = 522;
constexpr int CMD_SET_VIDEO_ENCODE_CONFIG = 523;
constexpr int CMD_SET_VIDEO_CAPTURE_CONFIG = 524;
constexpr int CMD_SET_OVERLAY_CONFIG = 525;
constexpr int CMD_SET_JPEG_CONFIG = 526;
constexpr int CMD_SET_AUDIO_CAPTURE_CONFIG = 527;
constexpr int CMD_SET_MASK_CONFIG = 529;
constexpr int CMD_MEDIA_STREAM_CONFIG = 600; // G MediaStreamConfig
constexpr int CMD_SET_MEDIA_STREAM_CONFIG = 620;
constexpr int CMD_PLATFORM_CONFIG = 650; // G PlatformConfig
constexpr int CMD_SET_PLATFORM_CONFIG = 670;

// Record and alarm blocks.
constexpr int CMD_RECORD_CONFIG = 700; // G RecordConfig
constexpr int CMD_SET_RECORD_CONFIG = 720;
constexpr int CMD_ALARM_CONFIG = 800; // G AlarmConfig
constexpr int CMD_SET_MOTION_DETECT_ALARM = 822;
constexpr int CMD_SET_INPUT_ALARM = 826;

// System controls and messages.
constexpr int CMD_CONFIG_FILE_UPLOAD = 1001; // answer to a configuration file sent
constexpr int CMD_CTRL_RESTORE_DEFAULT = 1002;
constexpr int CMD_CTRL_SET_TIME = 1005; // REQUEST_PARAM Time, TimeZone
constexpr int CMD_CTRL_REBOOT = 1007;
constexpr int CMD_UPGRADE_CHECK = 1009; // a firmware file checked (failure: refused)
constexpr int CMD_CTRL_VERSION_INFO = 1012;
constexpr int CMD_CTRL_SERIAL_NUMBER = 1019;
constexpr int CMD_SYSTEM_CONFIG_STRING = 1020; // the capability string, asked at log-in
constexpr int CMD_RECORD_SEARCH = 1021;        // the recordings of a day (file list)
constexpr int CMD_NVR_UPGRADE_CHECK = 1022;    // a recorder refused a firmware file
constexpr int CMD_CTRL_NETWORK_STATUS = 1026;
constexpr int CMD_CTRL_NETWORK_RESTART = 1027;
constexpr int CMD_IPC_TYPE = 1030; // sent by the camera unasked
constexpr int CMD_CTRL_MEDIA_CAPABILITY = 1031;
constexpr int CMD_CTRL_DAY_NIGHT_MODE = 1046; // REQUEST_PARAM Mode
constexpr int CMD_CTRL_WIFI_SEARCH = 1050;
constexpr int CMD_CTRL_SIMPLE_RECOVERY = 1096;
constexpr int CMD_CTRL_HARDWARE_DEFAULT = 1100;

// Fill light and smart analysis.
constexpr int CMD_LIGHT_CONFIG = 1300; // G LightConfig
constexpr int CMD_SET_LIGHT_CONFIG = 1301;
constexpr int CMD_SMART_CONFIG = 1402; // G SmartConfig
constexpr int CMD_SET_SMART_CONFIG = 1403;

// Recorder blocks (the NVR settings dialog).
constexpr int CMD_NVR_LAN_CONFIG = 2005;
constexpr int CMD_NVR_SET_LAN_CONFIG = 2025;
constexpr int CMD_NVR_GENERAL_CONFIG = 2500;
constexpr int CMD_NVR_TIME_CONFIG = 2505;
constexpr int CMD_NVR_USER_CONFIG = 2510;
constexpr int CMD_NVR_CLOUD_CONFIG = 2515;
constexpr int CMD_NVR_SET_GENERAL_CONFIG = 2520;
constexpr int CMD_NVR_SET_TIME_CONFIG = 2525;
constexpr int CMD_NVR_SET_USER_CONFIG = 2530;
constexpr int CMD_NVR_SET_CLOUD_CONFIG = 2535;
constexpr int CMD_NVR_OSD_CONFIG = 2550;
constexpr int CMD_NVR_SET_OSD_CONFIG = 2555;
constexpr int CMD_NVR_ENCODE_CONFIG = 2560;
constexpr int CMD_NVR_CHANNEL_CAPABILITY = 2561;
constexpr int CMD_NVR_SET_ENCODE_CONFIG = 2565;
constexpr int CMD_NVR_SYSTEM_INFO = 3000;
constexpr int CMD_NVR_MAINTAIN_CONFIG = 3020;
constexpr int CMD_NVR_SET_MAINTAIN_CONFIG = 3025;
constexpr int CMD_NVR_DEVICE_INFO = 3030;
constexpr int CMD_NVR_DISK_LIST = 3500;
constexpr int CMD_NVR_FORMAT_DISK = 3501;
constexpr int CMD_NVR_STORAGE_POLICY = 3502;
constexpr int CMD_NVR_SET_STORAGE_POLICY = 3503;
constexpr int CMD_NVR_RECORD_PLAN = 3600;

// Replay and record maps of a device (ZK_StartReplay, ZK_QueryRecord*).
constexpr int CMD_RECORD_DAY_MAP = 3001; // a day's map (or, in its month form, a month's)
constexpr int CMD_REPLAY_STATUS = 3002;
constexpr int CMD_REPLAY_ENDED = 3010; // failure bit: the replay broke off
// The failure code of a replay or download start (3002, 3013) the device
// refuses because it runs as many replays and downloads as it allows.
constexpr int REPLY_FAILURE_MAX_CONNECTIONS = -14;
constexpr int CMD_DOWNLOAD_REPLY = 3013;
constexpr int CMD_DOWNLOAD_END = 3014;
constexpr int CMD_RECORD_MONTH_MAP = 3016;

// Sent unasked by some devices and platforms; nothing in it is read.
constexpr int CMD_UNREAD_NOTICE = 8224;
