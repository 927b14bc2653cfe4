// The cache of the configuration blocks of the camera being configured. Each
// block reply (an XML text) is handed to dealConfigXml with its command
// number; the dispatch table (RemoteConfigData_Dispatch.cpp) routes it to the
// block's parser, which copies the reply's attribute values into the block's
// plain struct. Pages read (and a few write) the fields through instance().
//
// The cache serves one camera at a time: resetForDevice restores every
// default before the first reply of a dialog for a camera is parsed, and
// clearSecrets wipes passwords and keys when the dialog closes.
//
// GUI thread only (replies arrive as posted events); no lock.
#pragma once

#include "devconfig/AlarmBlocks.h"
#include "devconfig/MediaBlocks.h"
#include "devconfig/NetworkBlocks.h"
#include "devconfig/RecordBlocks.h"

#include <QList>

#include <string>

// Every field of the cache with its default; reset restores this whole.
struct RemoteConfigFields
{
    LanConfigBlock lan;
    WifiConfigBlock wifi;
    AdslConfigBlock adsl;
    UpnpConfigBlock upnp;
    G3ConfigBlock g3;
    DdnsConfigBlock ddns;
    PptpConfigBlock pptp;
    P2PConfigBlock p2p;
    MediaStreamBlock mediaStream;
    NetworkStatusBlock networkStatus;
    AlarmConfigBlock alarm;
    SmartConfigBlock smart;
    PlatformConfigBlock platform;
    QList<WifiApInfo> m_wifiApList; // the last Wi-Fi search's access points (1050), in reply order
    MediaConfigBlock media;
    VideoCodeBlock videoCode;
    AdvanceEncodeBlock aec;
    CapabilityListBlock capList;
    LightConfigBlock light;
    RecordConfigBlock record;
    int m_ipctype = 101;     // the camera's IPC type (message 1030)
    std::string m_defaultip; // the camera's default address (message 1030)
};

class RemoteConfigData : public RemoteConfigFields
{
public:
    static RemoteConfigData *instance();

    // Results of the parsers.
    enum Result {
        Parsed = 0,          // also when the block found nothing to update
        WrongRoot = -1,      // wrong or missing root, not XML, null, or a number not in the table
        MissingElement = -2, // a required element missing
        OtherDevice = -3,    // dealDeviceReply: the reply is not from the cache's camera
    };

    // Routes one reply text by plain command number to its parser.
    int dealConfigXml(const char *xml, int cmd);
    // As dealConfigXml for the reply of a log-in handle; a reply from another
    // camera than the one of the last resetForDevice changes nothing.
    int dealDeviceReply(int loginHandle, const char *xml, int cmd);

    // Restores every default and makes the cache the camera's of that handle.
    void resetForDevice(int loginHandle);
    // The log-in handle of the camera whose values the cache holds; -1 none.
    int deviceHandle() const { return m_deviceHandle; }
    // Wipes the passwords and keys (cloud password, Wi-Fi keys, ADSL, DDNS,
    // 3G, PPTP and platform passwords).
    void clearSecrets();

    // The device's own bytes of a field (the field's UTF-8 read back as
    // Latin-1), for a page that sends a received value back unchanged.
    static std::string deviceBytes(const std::string &field);
    // The field the cache keeps for bytes a device holds (the inverse): for a
    // page whose accepted save tells what the camera holds now.
    static std::string fieldOfDeviceBytes(const std::string &bytes);

    // Block parsers: the reply text (may be null) -> Result.
    int dealNetworkConfigXml(const char *xml);          // 300 NetworkConfig
    int dealLANConfigXml(const char *xml);              // 305 LANConfig
    int dealP2PConfigXml(const char *xml);              // 315 P2PConfig
    int dealMediaStreamConfigXml(const char *xml);      // 600 MediaStreamConfig
    int dealNetworkStatusXml(const char *xml);          // 1026 RESPONSE_PARAM
    int dealAlarmConfigXml(const char *xml);            // 800 AlarmConfig
    int dealSmartConfigXml(const char *xml);            // 1402 SmartConfig
    int dealWIFIConfigXml(const char *xml);             // 306 WIFIConfig
    int dealDDNSConfigXml(const char *xml);             // 311 DDNSConfig
    int dealPPTPConfigXml(const char *xml);             // 314 PPTPConfig
    int dealPlatformConfigXml(const char *xml);         // 650 PlatformConfig
    int dealWifiApListXml(const char *xml);             // 1050 RESPONSE_PARAM
    int dealMediaPrivateHideConfigXml(const char *xml); // 500 MediaConfig
    int dealMediaCodeConfigXml(const char *xml);        // 501 Video
    int dealRecordConfigXml(const char *xml);           // 700 RecordConfig
    int dealIpcTypeXml(const char *xml);                // 1030 RESPONSE_PARAM
    int dealVideoCapXml(const char *xml);               // 1031 RESPONSE_PARAM
    int dealLightConfigXml(const char *xml);            // 1300 LightConfig

    // The RecordConfig parser itself, for any holder of such a block (the
    // camera's cache through dealRecordConfigXml, a recorder's channel).
    static int readRecordConfig(const char *xml, RecordConfigBlock &block);

    // One row of the dispatch table.
    struct ReplyRow
    {
        int cmd;
        const char *rootName;
        int (RemoteConfigData::*parse)(const char *xml);
    };
    static const ReplyRow *replyRows(int *count);

private:
    RemoteConfigData() = default;

    int m_deviceHandle = -1;
};
