/*
 * Turns a device's capability string into flags on its record. Each row of the token table pairs a
 * substring with the writes it causes, and applyCapabilityString tests every row against the whole
 * string in table order. Because of that order, a later row that writes the same field overrides
 * an earlier one. parseSystemConfigString gets the token string through the shared
 * capability-reply reader and passes it to applyCapabilityString. A second table names every flag
 * field in the record's declaration order, for listing the record's state.
 */
#include "devconfig/DevCapability.h"

#include "device/CapabilityReply.h"

#include <cstring>
#include <iterator>

namespace {

// Applied in this order: a token that contains another one ("no_picture_capture"
// contains "picture_capture") is listed after it, so its effect wins.
const DevCapabilityToken kTokens[] = {
        {"audio_support", &DevCapability::audio_support, 1, nullptr, 0},
        {"schedule_record", &DevCapability::schedule_record, 1, nullptr, 0},
        {"ftpemail_storage", &DevCapability::ftpemail_storage, 1, nullptr, 0},
        {"LightBoard_DoublePWM_IPC", &DevCapability::LightBoard_DoublePWM_IPC, 1, nullptr, 0},
        {"LightBoard_SinglePWM_IPC", &DevCapability::LightBoard_SinglePWM_IPC, 1, nullptr, 0},
        {"LightBoard_LightCtrl_IPC", &DevCapability::LightBoard_LightCtrl_IPC, 1, nullptr, 0},
        {"picture_capture", &DevCapability::picture_capture, 1, nullptr, 0},
        {"no_picture_capture", &DevCapability::picture_capture, 0, nullptr, 0},
        {"ptz_control", &DevCapability::ptz_control, 1, nullptr, 0},
        {"RegionDetection", &DevCapability::RegionDetection, 1, nullptr, 0},
        {"CrossBoundaryDetection", &DevCapability::CrossBoundaryDetection, 1, nullptr, 0},
        {"gpio_input", &DevCapability::gpio_input, 1, nullptr, 0},
        {"gpio_output", &DevCapability::gpio_output, 1, nullptr, 0},
        {"zh_cn", &DevCapability::zh_cn, 1, nullptr, 0},
        {"en_us", &DevCapability::en_us, 1, nullptr, 0},
        {"zh_tw", &DevCapability::zh_tw, 1, nullptr, 0},
        {"front_replay", &DevCapability::front_replay, 1, nullptr, 0},
        {"p2p_replay", &DevCapability::p2p_replay, 1, nullptr, 0},
        {"media_capabiltiy", &DevCapability::media_capabiltiy, 1, nullptr, 0},
        {"wireless_accesspoint", &DevCapability::wireless_accesspoint, 1, nullptr, 0},
        {"wireless_station", &DevCapability::wireless_station, 1, nullptr, 0},
        {"network_storage", &DevCapability::network_storage, 1, nullptr, 0},
        {"ptz_action", &DevCapability::ptz_action, 1, nullptr, 0},
        {"ircut_setting", &DevCapability::ircut_setting, 1, nullptr, 0},
        {"evdo_support", &DevCapability::evdo_support, 1, nullptr, 0},
        {"wcdma_support", &DevCapability::wcdma_support, 1, nullptr, 0},
        {"tdscdma_support", &DevCapability::tdscdma_support, 1, nullptr, 0},
        {"dst_support", &DevCapability::dst_support, 1, nullptr, 0},
        {"P2P_ONE_LINK", &DevCapability::P2P_ONE_LINK, 1, nullptr, 0},
        {"pptp_support", &DevCapability::pptp_support, 1, nullptr, 0},
        {"p2p_function_config", &DevCapability::p2p_function_config, 1, nullptr, 0},
        {"wifi_ap", &DevCapability::wifi_ap, 1, nullptr, 0},
        {"wdr_setting", &DevCapability::wdr_setting, 1, nullptr, 0},
        {"wdr_notime_setting", &DevCapability::wdr_notime_setting, 1, nullptr, 0},
        {"profile_setting", &DevCapability::profile_setting, 1, nullptr, 0},
        {"MEDIA_ADVANCE_CONFIG_SUPPORT",
         &DevCapability::MEDIA_ADVANCE_CONFIG_SUPPORT,
         1,
         nullptr,
         0},
        {"video_mask", &DevCapability::video_mask, 1, nullptr, 0},
        {"no_ddns", &DevCapability::ddns, 0, nullptr, 0},
        {"no_adsl", &DevCapability::adsl, 0, nullptr, 0},
        {"no_platform", &DevCapability::platform, 0, nullptr, 0},
        {"no_record", &DevCapability::record, 0, nullptr, 0},
        {"no_log", &DevCapability::log, 0, nullptr, 0},
        {"have_ptzadvfunc", &DevCapability::have_ptzadvfunc, 1, nullptr, 0},
        {"timezone_halfhour", &DevCapability::timezone_halfhour, 1, nullptr, 0},
        {"MOTION_DETECT_22X18_BLOCK_ADD",
         &DevCapability::MOTION_DETECT_22X18_BLOCK_ADD,
         1,
         nullptr,
         0},
        {"MOTION_DETECT_MORE_BLOCK_SET",
         &DevCapability::MOTION_DETECT_MORE_BLOCK_SET,
         1,
         nullptr,
         0},
        {"SUPPORT_GB28181", &DevCapability::SUPPORT_GB28181, 1, nullptr, 0},
        {"NO_LOCAL_STOARGE", &DevCapability::NO_LOCAL_STOARGE, 1, nullptr, 0},
        {"RESTORE_WITHOUT_IP", &DevCapability::RESTORE_WITHOUT_IP, 1, nullptr, 0},
        {"week_display", &DevCapability::week_display, 1, nullptr, 0},
        {"CLOUD_PASSWORD",
         &DevCapability::CLOUD_PASSWORD,
         1,
         &DevCapability::cloudPasswordEnabled,
         0},
        {"WITHOUT_ACTIVE_IRCUT", &DevCapability::WITHOUT_ACTIVE_IRCUT, 1, nullptr, 0},
        {"ircut_yaotouji", &DevCapability::ircut_yaotouji, 1, nullptr, 0},
        {"Soft_Photoresistance_Sensitivity",
         &DevCapability::Soft_Photoresistance_Sensitivity,
         1,
         nullptr,
         0},
        {"soft_pr_luma_day_to_night", &DevCapability::soft_pr_luma_day_to_night, 1, nullptr, 0},
        {"ENABLE_BSD_IRCUT", &DevCapability::ENABLE_BSD_IRCUT, 1, nullptr, 0},
        {"IRCUT_LUMA_CTL", &DevCapability::IRCUT_LUMA_CTL, 1, nullptr, 0},
        {"EXPSOURE_SEMIAUTO_MODE", &DevCapability::EXPSOURE_SEMIAUTO_MODE, 1, nullptr, 0},
        {"video_defog", &DevCapability::video_defog, 1, nullptr, 0},
        {"IRCut_Delag_Time", &DevCapability::IRCut_Delag_Time, 1, nullptr, 0},
        {"BASE_STARLIGHT_ADD", nullptr, 0, nullptr, 1},
        {"SUPER_STARLIGHT_ADD", nullptr, 0, nullptr, 2},
        {"Prevent_Overexposure", &DevCapability::Prevent_Overexposure, 1, nullptr, 0},
        {"Double_Light_Sensitivity", &DevCapability::Double_Light_Sensitivity, 1, nullptr, 0},
        {"video_rotation", &DevCapability::video_rotation, 1, nullptr, 0},
        {"RTP_PACKET_SIZE_ADD", &DevCapability::RTP_PACKET_SIZE_ADD, 1, nullptr, 0},
        {"NETWORK_MTU_ADD", &DevCapability::NETWORK_MTU_ADD, 1, nullptr, 0},
        {"ALL_NET_CONNECT", &DevCapability::ALL_NET_CONNECT, 1, nullptr, 0},
        {"no_qr_code", &DevCapability::no_qr_code, 1, nullptr, 0},
};

// Listed by field name, not by token, so the entry is "ddns" rather than "no_ddns". It follows the
// field order of DevCapability, which is why cloudPasswordEnabled sits between RTP_PACKET_SIZE_ADD
// and NETWORK_MTU_ADD.
const DevCapabilityFlag kFlags[] = {
        {"LightBoard_DoublePWM_IPC", &DevCapability::LightBoard_DoublePWM_IPC},
        {"LightBoard_SinglePWM_IPC", &DevCapability::LightBoard_SinglePWM_IPC},
        {"LightBoard_LightCtrl_IPC", &DevCapability::LightBoard_LightCtrl_IPC},
        {"audio_support", &DevCapability::audio_support},
        {"schedule_record", &DevCapability::schedule_record},
        {"ftpemail_storage", &DevCapability::ftpemail_storage},
        {"picture_capture", &DevCapability::picture_capture},
        {"ptz_control", &DevCapability::ptz_control},
        {"RegionDetection", &DevCapability::RegionDetection},
        {"CrossBoundaryDetection", &DevCapability::CrossBoundaryDetection},
        {"gpio_input", &DevCapability::gpio_input},
        {"gpio_output", &DevCapability::gpio_output},
        {"zh_cn", &DevCapability::zh_cn},
        {"en_us", &DevCapability::en_us},
        {"zh_tw", &DevCapability::zh_tw},
        {"front_replay", &DevCapability::front_replay},
        {"p2p_replay", &DevCapability::p2p_replay},
        {"media_capabiltiy", &DevCapability::media_capabiltiy},
        {"wireless_accesspoint", &DevCapability::wireless_accesspoint},
        {"wireless_station", &DevCapability::wireless_station},
        {"network_storage", &DevCapability::network_storage},
        {"ptz_action", &DevCapability::ptz_action},
        {"ircut_setting", &DevCapability::ircut_setting},
        {"evdo_support", &DevCapability::evdo_support},
        {"wcdma_support", &DevCapability::wcdma_support},
        {"tdscdma_support", &DevCapability::tdscdma_support},
        {"dst_support", &DevCapability::dst_support},
        {"P2P_ONE_LINK", &DevCapability::P2P_ONE_LINK},
        {"pptp_support", &DevCapability::pptp_support},
        {"p2p_function_config", &DevCapability::p2p_function_config},
        {"wifi_ap", &DevCapability::wifi_ap},
        {"wdr_setting", &DevCapability::wdr_setting},
        {"wdr_notime_setting", &DevCapability::wdr_notime_setting},
        {"profile_setting", &DevCapability::profile_setting},
        {"MEDIA_ADVANCE_CONFIG_SUPPORT", &DevCapability::MEDIA_ADVANCE_CONFIG_SUPPORT},
        {"video_mask", &DevCapability::video_mask},
        {"ddns", &DevCapability::ddns},
        {"adsl", &DevCapability::adsl},
        {"platform", &DevCapability::platform},
        {"record", &DevCapability::record},
        {"log", &DevCapability::log},
        {"have_ptzadvfunc", &DevCapability::have_ptzadvfunc},
        {"timezone_halfhour", &DevCapability::timezone_halfhour},
        {"MOTION_DETECT_22X18_BLOCK_ADD", &DevCapability::MOTION_DETECT_22X18_BLOCK_ADD},
        {"MOTION_DETECT_MORE_BLOCK_SET", &DevCapability::MOTION_DETECT_MORE_BLOCK_SET},
        {"SUPPORT_GB28181", &DevCapability::SUPPORT_GB28181},
        {"NO_LOCAL_STOARGE", &DevCapability::NO_LOCAL_STOARGE},
        {"RESTORE_WITHOUT_IP", &DevCapability::RESTORE_WITHOUT_IP},
        {"week_display", &DevCapability::week_display},
        {"CLOUD_PASSWORD", &DevCapability::CLOUD_PASSWORD},
        {"WITHOUT_ACTIVE_IRCUT", &DevCapability::WITHOUT_ACTIVE_IRCUT},
        {"ircut_yaotouji", &DevCapability::ircut_yaotouji},
        {"Soft_Photoresistance_Sensitivity", &DevCapability::Soft_Photoresistance_Sensitivity},
        {"soft_pr_luma_day_to_night", &DevCapability::soft_pr_luma_day_to_night},
        {"ENABLE_BSD_IRCUT", &DevCapability::ENABLE_BSD_IRCUT},
        {"IRCUT_LUMA_CTL", &DevCapability::IRCUT_LUMA_CTL},
        {"EXPSOURE_SEMIAUTO_MODE", &DevCapability::EXPSOURE_SEMIAUTO_MODE},
        {"video_defog", &DevCapability::video_defog},
        {"IRCut_Delag_Time", &DevCapability::IRCut_Delag_Time},
        {"Prevent_Overexposure", &DevCapability::Prevent_Overexposure},
        {"Double_Light_Sensitivity", &DevCapability::Double_Light_Sensitivity},
        {"video_rotation", &DevCapability::video_rotation},
        {"RTP_PACKET_SIZE_ADD", &DevCapability::RTP_PACKET_SIZE_ADD},
        {"cloudPasswordEnabled", &DevCapability::cloudPasswordEnabled},
        {"NETWORK_MTU_ADD", &DevCapability::NETWORK_MTU_ADD},
        {"ALL_NET_CONNECT", &DevCapability::ALL_NET_CONNECT},
        {"no_qr_code", &DevCapability::no_qr_code},
};

// Adding or removing a token row breaks the build until this count and the count stated beside
// devCapabilityTokens() are updated together.
static_assert(std::size(kTokens) == 69, "one row per capability token");

} // namespace

const DevCapabilityToken *devCapabilityTokens(int *count)
{
    // The count pointer may be null when the caller only needs the table. The returned pointer
    // refers to static storage that lives for the whole program.
    if (count)
        *count = int(std::size(kTokens));
    return kTokens;
}

const DevCapabilityFlag *devCapabilityFlags(int *count)
{
    // Same contract as devCapabilityTokens(): an optional count and a table that stays valid.
    if (count)
        *count = int(std::size(kFlags));
    return kFlags;
}

void DevCapability::applyCapabilityString(const char *text)
{
    // A null string changes nothing, not even the flags that default to 1.
    if (!text)
        return;
    // The loop never stops at the first match, so several rows can act on one string. For a string
    // containing "no_picture_capture", the row "picture_capture" first sets the flag to 1, and the
    // later row then sets it back to 0.
    for (const DevCapabilityToken &row : kTokens) {
        // This is a plain, case-sensitive substring test, so a token matches anywhere, including
        // inside a longer token. Absence of a token never resets a flag.
        if (!std::strstr(text, row.token))
            continue;
        // The stored value can be 0. That is how the "no_" rows clear ddns, adsl, platform, record
        // and log, which start at 1.
        if (row.flag)
            this->*row.flag = row.value;
        // Only the CLOUD_PASSWORD row has a second flag, so that token sets both CLOUD_PASSWORD
        // and cloudPasswordEnabled.
        if (row.alsoSet)
            this->*row.alsoSet = 1;
        // Only the two starlight rows carry a level. If both tokens occur, SUPER_STARLIGHT_ADD
        // comes later and leaves 2. The level is never reset to 0 here.
        if (row.starlightLevel)
            starlightLevel = row.starlightLevel;
    }
}

int DevCapability::parseSystemConfigString(int handle, const char *xml)
{
    // A null reply returns before the handle is stored, so the record keeps its earlier handle.
    if (!xml)
        return -1;
    // The handle is stored before the reply is read, so a reply that is refused below still leaves
    // the handle in the record.
    loginHandle = handle;
    // The reading the reply's other reader shares, when it read it first.
    const capabilityreply::Reading reading = capabilityreply::read(handle, xml);
    // An unreadable reply returns -1 before any flag is touched.
    if (!reading.readable)
        return -1;
    // A readable reply returns 0 whatever tokens it carries; an empty token string matches no row
    // and leaves every flag at its current value.
    applyCapabilityString(reading.tokens.constData());
    return 0;
}
