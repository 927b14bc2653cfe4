// The dispatch table of the configuration cache: one row per reply number
// with the root element its parser expects. A block's parser brings its row.
#include "devconfig/ConfigCommands.h"
#include "devconfig/RemoteConfigData.h"

#include <iterator>

namespace {

const RemoteConfigData::ReplyRow kRows[] = {
    {CMD_NETWORK_CONFIG, "NetworkConfig", &RemoteConfigData::dealNetworkConfigXml},
    {CMD_LAN_CONFIG, "LANConfig", &RemoteConfigData::dealLANConfigXml},
    {CMD_P2P_CONFIG, "P2PConfig", &RemoteConfigData::dealP2PConfigXml},
    {CMD_MEDIA_STREAM_CONFIG, "MediaStreamConfig", &RemoteConfigData::dealMediaStreamConfigXml},
    {CMD_CTRL_NETWORK_STATUS, "RESPONSE_PARAM", &RemoteConfigData::dealNetworkStatusXml},
    {CMD_ALARM_CONFIG, "AlarmConfig", &RemoteConfigData::dealAlarmConfigXml},
    {CMD_SMART_CONFIG, "SmartConfig", &RemoteConfigData::dealSmartConfigXml},
};

} // namespace

const RemoteConfigData::ReplyRow *RemoteConfigData::replyRows(int *count)
{
    if (count)
        *count = int(std::size(kRows));
    return kRows;
}
