// The pages of this build and the replies that fill and answer them. A page
// is offered when its row is here and its condition holds; the tree places
// it by id (100-199 network, 200-299 alarm, 300-399 media, 500-599 system).
// Rows stand in the order the pages are made and put into the stack.
#include "remotecfg/RemoteConfigTables.h"

#include "devconfig/ConfigCommands.h"
#include "devconfig/DevCapability.h"
#include "devconfig/DeviceConfigCmd.h"
#include "devconfig/RemoteConfigData.h"
#include "remotecfg/NW_Ethernet_Widget.h"
#include "remotecfg/NW_Meida_Widget.h"
#include "remotecfg/NW_NetWorkStatus_Widget.h"
#include "remotecfg/NW_Ptz_Widget.h"
#include "remotecfg/RemoteConfigSetting.h"

#include <QCoreApplication>

namespace {

using Page = RemoteConfigPageRow;
using Reply = RemoteConfigReplyRow;

template <class T> RemoteCfg_Widget *make(RemoteConfigSetting *dialog, const DevCapability *)
{
    return new T(dialog);
}

// The dialog asks for the cloud block as soon as the cloud host page exists,
// whether or not it is offered: the network status page reads it.
void requestCloudBlock(RemoteConfigSetting *dialog, RemoteCfg_Widget *)
{
    DeviceConfigCmd::instance()->getZKLocDVRConfig(dialog->loginHandle(), CMD_P2P_CONFIG);
}

void refreshStatus(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_NetWorkStatus_Widget *>(page)->onRefreshUI();
}

void refreshEthernet(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Ethernet_Widget *>(page)->onRefreshUI();
}

void refreshCloudHost(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Ptz_Widget *>(page)->onRefreshUI();
}

void refreshMediaStream(RemoteConfigSetting *, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Meida_Widget *>(page)->onRefreshUI();
}

void ethernetSaved(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    dialog->startNetworkRestart(page, static_cast<NW_Ethernet_Widget *>(page)->changedAddress());
}

void cloudHostSaved(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    static_cast<NW_Ptz_Widget *>(page)->keepCloudPassword(RemoteConfigData::instance()->p2p.m_Passwd_P2PConfig);
    dialog->startNetworkRestart(page, QString());
}

void mediaStreamSaved(RemoteConfigSetting *dialog, RemoteCfg_Widget *page, const char *, int)
{
    dialog->startNetworkRestart(page, QString());
}

RemoteConfigTables makeTables()
{
    RemoteConfigTables t;
    t.pages = {
        {101, QT_TRANSLATE_NOOP("RemoteConfigSetting", "Ethernet Setup"), nullptr, &make<NW_Ethernet_Widget>,
         Page::HandCapability, nullptr},
        {100, QT_TRANSLATE_NOOP("RemoteConfigSetting", "Network Status"), nullptr, &make<NW_NetWorkStatus_Widget>,
         Page::HandCapability, nullptr},
        {105, QT_TRANSLATE_NOOP("RemoteConfigSetting", "Cloudhost Config"), &RemoteConfigConditions::cloudHost, &make<NW_Ptz_Widget>,
         Page::HandCapability, &requestCloudBlock},
        {108, QT_TRANSLATE_NOOP("RemoteConfigSetting", "MediaStream Setup"), nullptr, &make<NW_Meida_Widget>,
         Page::HandCapability, nullptr},
    };
    t.replies = {
        {CMD_LAN_CONFIG, 101, Reply::Store | Reply::ShowPage, &refreshEthernet},
        {CMD_P2P_CONFIG, 105, Reply::Store | Reply::ShowPage, &refreshCloudHost},
        {CMD_SET_LAN_CONFIG, 101, Reply::SetAnswer, &ethernetSaved},
        {CMD_SET_P2P_CONFIG, 105, Reply::SetAnswer, &cloudHostSaved},
        {CMD_MEDIA_STREAM_CONFIG, 108, Reply::Store | Reply::ShowPage, &refreshMediaStream},
        {CMD_SET_MEDIA_STREAM_CONFIG, 108, Reply::SetAnswer | Reply::ReportSuccess, &mediaStreamSaved},
        {CMD_CTRL_NETWORK_STATUS, 100, Reply::Store | Reply::ShowPage, &refreshStatus},
    };
    return t;
}

} // namespace

const RemoteConfigTables &remoteConfigTables()
{
    static const RemoteConfigTables tables = makeTables();
    return tables;
}
