// The dispatch table of the configuration cache: one row per reply number
// with the root element its parser expects. A block's parser brings its row.
#include "devconfig/RemoteConfigData.h"
#include "device/MessageCodes.h"

#include <iterator>

namespace {

// Eighteen rows, one per parser declared in the header. Four rows share the root name
// RESPONSE_PARAM, so only the command number tells those replies apart. Each number must appear in
// one row only, because dealConfigXml takes the first match.
const RemoteConfigData::ReplyRow kRows[] = {
        {CMD_NETWORK_CONFIG, "NetworkConfig", &RemoteConfigData::dealNetworkConfigXml},
        {CMD_LAN_CONFIG, "LANConfig", &RemoteConfigData::dealLANConfigXml},
        {CMD_P2P_CONFIG, "P2PConfig", &RemoteConfigData::dealP2PConfigXml},
        {CMD_MEDIA_STREAM_CONFIG, "MediaStreamConfig", &RemoteConfigData::dealMediaStreamConfigXml},
        {CMD_CTRL_NETWORK_STATUS, "RESPONSE_PARAM", &RemoteConfigData::dealNetworkStatusXml},
        {CMD_ALARM_CONFIG, "AlarmConfig", &RemoteConfigData::dealAlarmConfigXml},
        {CMD_SMART_CONFIG, "SmartConfig", &RemoteConfigData::dealSmartConfigXml},
        {CMD_WIFI_CONFIG, "WIFIConfig", &RemoteConfigData::dealWIFIConfigXml},
        {CMD_DDNS_CONFIG, "DDNSConfig", &RemoteConfigData::dealDDNSConfigXml},
        {CMD_PPTP_CONFIG, "PPTPConfig", &RemoteConfigData::dealPPTPConfigXml},
        {CMD_PLATFORM_CONFIG, "PlatformConfig", &RemoteConfigData::dealPlatformConfigXml},
        {CMD_CTRL_WIFI_SEARCH, "RESPONSE_PARAM", &RemoteConfigData::dealWifiApListXml},
        {CMD_MEDIA_CONFIG_BASE, "MediaConfig", &RemoteConfigData::dealMediaPrivateHideConfigXml},
        {CMD_MEDIA_CODE_CONFIG, "Video", &RemoteConfigData::dealMediaCodeConfigXml},
        {CMD_RECORD_CONFIG, "RecordConfig", &RemoteConfigData::dealRecordConfigXml},
        {CMD_IPC_TYPE, "RESPONSE_PARAM", &RemoteConfigData::dealIpcTypeXml},
        {CMD_CTRL_MEDIA_CAPABILITY, "RESPONSE_PARAM", &RemoteConfigData::dealVideoCapXml},
        {CMD_LIGHT_CONFIG, "LightConfig", &RemoteConfigData::dealLightConfigXml},
};

} // namespace

// Returns the static table, which lasts for the whole program. The count is written only when a
// pointer is given, so a caller may pass null and still get the rows.
const RemoteConfigData::ReplyRow *RemoteConfigData::replyRows(int *count)
{
    if (count)
        *count = int(std::size(kRows));
    return kRows;
}
