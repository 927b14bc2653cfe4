// Plain row records exchanged with the local store, filled and read by value.
// Texts are zero-terminated byte arrays (the callers pass UTF-8); a stored text
// longer than its field is cut to fit. Each record begins with the row id and a
// store result: 0 after a read, the negative result of a failed store statement
// for that record (a successful one leaves it untouched).
#pragma once

#include <cstdint>

// One tb_dev_info row. The login_type and uname columns are arguments of the
// store's operations.
struct DeviceRow
{
    int32_t id;
    int32_t storeResult;
    char ip[32]; // address, or cloud identifier for kind codes 2 and 3
    char name[32];
    char sn[32]; // the key by which devices are found, updated and deleted
    char dev_group[32];
    int32_t type; // device kind code 0..3
    char user[32];
    char pwd[32];
    int32_t status;
    int32_t broadcast;
    char play_status[320];
    int32_t ptz_port;   // the device's log-in port
    int32_t video_port; // the device's stream port
};

// Columns of tb_dev_info that an update may set, as bits.
enum DeviceColumn : unsigned {
    DeviceColumnIp = 1u << 0,
    DeviceColumnName = 1u << 1,
    DeviceColumnSn = 1u << 2,
    DeviceColumnGroup = 1u << 3,
    DeviceColumnType = 1u << 4,
    DeviceColumnUser = 1u << 5,
    DeviceColumnPwd = 1u << 6,
    DeviceColumnStatus = 1u << 7,
    DeviceColumnBroadcast = 1u << 8,
    DeviceColumnPlayStatus = 1u << 9,
    DeviceColumnPtzPort = 1u << 10,
    DeviceColumnVideoPort = 1u << 11,
    DeviceColumnsAll = (1u << 12) - 1,
};

// The device management and playback side's name for the same record.
using DeviceDbRow = DeviceRow;

// One tb_dev_group row.
struct DeviceGroup
{
    int32_t id;
    int32_t storeResult;
    char name[32];
    int32_t record; // "Open all video record"
    int32_t video;  // "Open all video preview"
};

constexpr int kUserRightCount = 8;

// One tb_user row. For local users (type 0) pwd holds the salted hash text the
// store made of the password (see PasswordHash); for platform users the
// password, kept only while remember_pwd is set.
struct UserRow
{
    int32_t id;
    int32_t storeResult;
    char uname[32];
    char pwd[32];
    uint8_t rights[kUserRightCount]; // each 0 or 1; stored as the text "11111111"
    int32_t type;                    // log-in type index: 0 local, 1 platform
    int32_t remember_pwd;
};

// The settings row: tb_sys_cfg's columns, then tb_sysext1_cfg's, without uname.
struct SysConfigRecord
{
    int32_t auto_run;
    int32_t auto_login;
    int32_t screen_num; // 1 when the live view was full screen at the last save
    int32_t snap_type;
    int32_t exit_check;
    int32_t sync_time;
    int32_t sync_time_interval;
    int32_t one_view_to_main_stream;
    int32_t show_last_image;
    char snapshot_path[300];
    char record_path[300];
    char replay_backup_path[300];
    int32_t broadcast_audio_type;
    char last_login_user[32];
    // tb_sysext1_cfg
    int32_t play_mode;
    int32_t video_scale;
    int32_t rotation_interval;
    int32_t language;
    int32_t auto_lock_screen;
    int32_t auto_lock_screen_interval;
    int32_t auto_maint;
    char auto_maint_time[300];
    int32_t factory_mode;
};

constexpr int kScheduleMaxPaths = 32;
constexpr int kSchedulePathBytes = 256;
constexpr int kScheduleDays = 7;
constexpr int kScheduleMaxRanges = 8;
constexpr int kScheduleMaxDevices = 256;

struct RecordTimeRange
{
    int16_t start; // minute of the day
    int16_t end;
};

struct RecordScheduleDay
{
    int32_t range_count; // 0..8
    RecordTimeRange ranges[kScheduleMaxRanges];
};

struct RecordScheduleDevice
{
    char devId[32];
    int32_t type;
    int32_t channel;
    int32_t streamType;
};

// One record strategy, one tb_rec_sch row.
struct RecordScheduleInfo
{
    int32_t id;
    union {
        int32_t storeResult;
        int32_t last_error; // the recording side's name for the same field
    };
    char name[32];
    int32_t sch_type;
    int32_t turn_on;
    int32_t storage_type;
    int32_t trigger_type;
    char storage_path[kScheduleMaxPaths][kSchedulePathBytes];
    int32_t iStoragePathCount;
    int32_t time_file;
    int32_t pre_record_time;
    int32_t alarm_record_time;
    int32_t audio_record;
    int32_t file_type;
    RecordScheduleDay schedule_time[kScheduleDays]; // Monday first
    RecordScheduleDevice dev_info[kScheduleMaxDevices];
    int32_t iDevCount;
};
