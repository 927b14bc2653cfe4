// Parsers of the network blocks: 300 NetworkConfig, 305 LANConfig, 306
// WIFIConfig, 311 DDNSConfig, 314 PPTPConfig, 315 P2PConfig, 600
// MediaStreamConfig, 650 PlatformConfig, 1026 network status and 1050 the
// access points of a Wi-Fi search.
#include "devconfig/ConfigReply.h"
#include "devconfig/DomTags.h"
#include "devconfig/RemoteConfigData.h"

namespace {

// Presence test only: an attribute written as an empty string still counts. The callers below gate
// on attribute names, not on their values.
bool hasBoth(const QDomElement &e, const char *a, const char *b)
{
    return e.hasAttribute(QLatin1String(a)) && e.hasAttribute(QLatin1String(b));
}

// Shared by the DDNSConfig child of reply 300 and the root of reply 311, so both fill the same
// fields from the same attribute names.
void readDdns(const QDomElement &e, DdnsConfigBlock &ddns)
{
    ConfigReply::read(e,
                      {{"Enable", &ddns.m_Enable_DDNSConfig},
                       {"Server", &ddns.m_Server_DDNSConfig},
                       {"Domain", &ddns.m_Domain_DDNSConfig},
                       {"Username", &ddns.m_Username_DDNSConfig},
                       {"Password", &ddns.m_Password_DDNSConfig},
                       {"FreshInterval", &ddns.m_FreshInterval_DDNSConfig},
                       {"DdnsTypeList", &ddns.m_DdnsTypeList_DDNSConfig}});
}

// Shared by the PPTPConfig child of reply 300 and the root of reply 314.
void readPptp(const QDomElement &e, PptpConfigBlock &pptp)
{
    ConfigReply::read(e,
                      {{"Enable", &pptp.m_Enable_PPTPConfig},
                       {"Server", &pptp.m_Server_PPTPConfig},
                       {"Username", &pptp.m_Username_PPTPConfig},
                       {"Password", &pptp.m_Password_PPTPConfig},
                       {"MTU", &pptp.m_MTU_PPTPConfig}});
}

// Shared by the LANConfig child of reply 300 and the root of reply 305. Reply 1026 fills the same
// block too, but under its own attribute names.
void readLan(const QDomElement &e, LanConfigBlock &lan)
{
    ConfigReply::read(e,
                      {{"MacAddress", &lan.m_MacAddress_LANConfig},
                       {"DHCP", &lan.m_DHCP_LANConfig},
                       {"IPAddress", &lan.m_IPAddress_LANConfig},
                       {"Netmask", &lan.m_Netmask_LANConfig},
                       {"Gateway", &lan.m_Gateway_LANConfig},
                       {"DNS1", &lan.m_DNS1_LANConfig},
                       {"DNS2", &lan.m_DNS2_LANConfig},
                       {"MTU", &lan.m_MTU_LANConfig},
                       {"AllNetConnectEnable", &lan.m_AllNetConnectEnable_LANConfig}});
}

// The WIFIConfig attributes and its encryption children (the ping watchdog
// is reply 306's alone).
void readWifi(const QDomElement &e, WifiConfigBlock &w)
{
    // The flat attributes are read first. The nested encryption settings are read afterwards, from
    // child elements, into the same block.
    ConfigReply::read(e,
                      {{"Version", &w.m_Version_WIFIConfig},
                       {"Enable", &w.m_Enable_WIFIConfig},
                       {"DHCP", &w.m_DHCP_WIFIConfig},
                       {"IPAddress", &w.m_IPAddress_WIFIConfig},
                       {"Netmask", &w.m_Netmask_WIFIConfig},
                       {"Gateway", &w.m_Gateway_WIFIConfig},
                       {"OperationMode", &w.m_OperationMode_WIFIConfig},
                       {"MacAddress", &w.m_MacAddress_WIFIConfig},
                       {"ChannelNumber", &w.m_ChannelNumber_WIFIConfig},
                       {"Region", &w.m_Region_WIFIConfig},
                       {"ESSID", &w.m_ESSID_WIFIConfig},
                       {"BitRate", &w.m_BitRate_WIFIConfig},
                       {"MacMode", &w.m_MacMode_WIFIConfig}});
    // Only element children are walked. Every WirelessEncrypt child is read, so if there are
    // several, each later one is read after the earlier ones into the same fields.
    for (QDomElement enc = e.firstChildElement(); !enc.isNull(); enc = enc.nextSiblingElement()) {
        if (!isTag(enc, "WirelessEncrypt"))
            continue;
        ConfigReply::read(enc,
                          {{"Enable", &w.m_Enable_wc_we}, {"EncryptType", &w.m_EncryptType_wc_we}});
        // A WEP child and a WPA child are both read when present, each into its own fields, so one
        // reply can refresh both sets. Any other child tag is ignored.
        for (QDomElement c = enc.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (isTag(c, "WEPEncrypt"))
                ConfigReply::read(c,
                                  {{"AuthMode", &w.m_AuthMode_wc_we_wep},
                                   {"KeyIndex", &w.m_KeyIndex_wc_we_wep},
                                   {"EncryptType", &w.m_EncryptType_wc_we_wep},
                                   {"KeyMode", &w.m_KeyMode_wc_we_wep},
                                   {"KeyValue", &w.m_KeyValue_wc_we_wep}});
            else if (isTag(c, "WPAEncrypt"))
                ConfigReply::read(c,
                                  {{"EncryptType", &w.m_EncryptType_wc_we_wpa},
                                   {"AuthMode", &w.m_AuthMode_wc_we_wpa},
                                   {"KeyValue", &w.m_KeyValue_wc_we_wpa}});
        }
    }
}

} // namespace

int RemoteConfigData::dealNetworkConfigXml(const char *xml)
{
    // The reply must have NetworkConfig as its root. Otherwise WrongRoot is returned and no block
    // is touched.
    const ConfigReply reply(xml, "NetworkConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // A root with no child node at all gives MissingElement. A root holding only a comment passes
    // this check and simply reads nothing.
    if (reply.root().firstChild().isNull())
        return MissingElement;
    // Each known child fills its own block, in document order. Unknown tags are skipped, and a
    // block whose element is absent keeps its earlier values.
    for (QDomNode node = reply.root().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement e = node.toElement(); // text and comments match nothing
        if (e.isNull())
            continue;
        if (isTag(e, "LANConfig")) {
            // Unlike reply 305, no attribute gate applies here: the child is read whatever
            // attributes it carries.
            readLan(e, lan);
        } else if (isTag(e, "WIFIConfig")) {
            readWifi(e, wifi);
        } else if (isTag(e, "ADSLConfig")) {
            ConfigReply::read(e,
                              {{"Enable", &adsl.m_Enable_ADSLConfig},
                               {"Username", &adsl.m_Username_ADSLConfig},
                               {"Password", &adsl.m_Password_ADSLConfig}});
        } else if (isTag(e, "DDNSConfig")) {
            readDdns(e, ddns);
        } else if (isTag(e, "UPNPConfig")) {
            // UPNPConfig carries a single Enable flag.
            ConfigReply::read(e, {{"Enable", &upnp.m_Enable_UPNPConfig}});
        } else if (isTag(e, "G3Config")) {
            ConfigReply::read(e,
                              {{"Enable", &g3.m_Enable_G3Config},
                               {"Type", &g3.m_Type_G3Config},
                               {"DialNumber", &g3.m_DialNumber_G3Config},
                               {"APN", &g3.m_APN_G3Config},
                               {"Username", &g3.m_Username_G3Config},
                               {"Password", &g3.m_Password_G3Config},
                               {"DialOption", &g3.m_DialOption_G3Config},
                               {"CenterNumber", &g3.m_CenterNumber_G3Config},
                               {"SMSC", &g3.m_SMSC_G3Config}});
        } else if (isTag(e, "PPTPConfig")) {
            readPptp(e, pptp);
        } else if (isTag(e, "P2PConfig")) {
            // Only Enable and SyncTime are read here. The password that reply 315 reads stays as
            // it was.
            ConfigReply::read(
                    e,
                    {{"Enable", &p2p.m_Enable_P2PConfig}, {"SyncTime", &p2p.m_SyncTime_P2PConfig}});
        }
    }
    // Parsed is returned even when no recognised child was present.
    return Parsed;
}

int RemoteConfigData::dealLANConfigXml(const char *xml)
{
    // Reply 305 carries the LAN settings as attributes of its root rather than as a child element.
    const ConfigReply reply(xml, "LANConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    const QDomElement &root = reply.root();
    // MacAddress and Gateway must both be present before anything is written. A partial reply
    // therefore leaves every LAN field as it was, yet the call still reports Parsed.
    if (!root.hasAttribute(QStringLiteral("MacAddress"))
        || !root.hasAttribute(QStringLiteral("Gateway")))
        return Parsed; // nothing to update
    readLan(root, lan);
    return Parsed;
}

int RemoteConfigData::dealP2PConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "P2PConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    const QDomElement &root = reply.root();
    if (!root.hasAttribute(QStringLiteral("Enable"))
        || !root.hasAttribute(QStringLiteral("SyncTime")))
        return Parsed; // nothing to update
    // Passwd is read but is not part of the gate.
    ConfigReply::read(root,
                      {{"Enable", &p2p.m_Enable_P2PConfig},
                       {"SyncTime", &p2p.m_SyncTime_P2PConfig},
                       {"Passwd", &p2p.m_Passwd_P2PConfig}});
    // The confirmation field mirrors the password as it stands after the read, so both hold the
    // same text after every gated read.
    p2p.m_PasswdConfirm_P2PConfig = p2p.m_Passwd_P2PConfig;
    return Parsed;
}

int RemoteConfigData::dealMediaStreamConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "MediaStreamConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    if (reply.root().firstChild().isNull())
        return MissingElement;
    // Only StreamAccess children write into this block; any other child tag is skipped.
    MediaStreamBlock &m = mediaStream;
    for (QDomNode node = reply.root().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement e = node.toElement();
        if (e.isNull() || !isTag(e, "StreamAccess"))
            continue;
        ConfigReply::read(e,
                          {{"Auth", &m.m_Auth_StreamAccess},
                           {"VideoPort", &m.m_VideoPort_StreamAccess},
                           {"RTPOverRTSP", &m.m_RTPOverRTSP_StreamAccess},
                           {"PTZPort", &m.m_PTZPort_StreamAccess},
                           {"WEBPort", &m.m_WEBPort_StreamAccess},
                           {"RTPPacketSize", &m.m_RTPPacketSize_StreamAccess}});
        // The packet size is clamped to 576..65536 by its leading number: "70000" becomes "65536",
        // "100" becomes "576", and "1400" stays. The upper test runs first, and a value clamped to
        // "65536" then passes the lower test unchanged.
        if (ConfigReply::leadingNumber(m.m_RTPPacketSize_StreamAccess) > 65536)
            m.m_RTPPacketSize_StreamAccess = "65536";
        if (ConfigReply::leadingNumber(m.m_RTPPacketSize_StreamAccess) < 576)
            m.m_RTPPacketSize_StreamAccess = "576";
    }
    return Parsed;
}

int RemoteConfigData::dealNetworkStatusXml(const char *xml)
{
    // Each reply starts by forgetting the last one's wireless data and flags,
    // also when the text proves unusable.
    NetworkStatusBlock &s = networkStatus;
    // The cloud login status and ID survive the reset. A status reply without a CLOUD element thus
    // keeps the last known cloud values, while every other status field and flag returns to its
    // default.
    const std::string cloudStatus = s.m_LoginStatus_CLOUD;
    const std::string cloudId = s.m_ID_CLOUD;
    s = NetworkStatusBlock();
    s.m_LoginStatus_CLOUD = cloudStatus;
    s.m_ID_CLOUD = cloudId;

    // Replies 1026 and 1050 both use RESPONSE_PARAM as root, so the root name alone does not tell
    // them apart; the caller picks the parser.
    const ConfigReply reply(xml, "RESPONSE_PARAM");
    if (!reply.hasRoot())
        return WrongRoot;
    if (reply.root().firstChild().isNull())
        return MissingElement;
    for (QDomNode node = reply.root().firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement e = node.toElement();
        if (e.isNull())
            continue;
        if (isTag(e, "WIRE_NETWORK")) {
            // The wired part writes straight into the LAN configuration block under this reply's
            // own names. IPType lands in the DHCP field, and Dns1/Dns2 land in DNS1/DNS2.
            ConfigReply::read(e,
                              {{"MacAddress", &lan.m_MacAddress_LANConfig},
                               {"IPType", &lan.m_DHCP_LANConfig},
                               {"IPAddress", &lan.m_IPAddress_LANConfig},
                               {"Netmask", &lan.m_Netmask_LANConfig},
                               {"Gateway", &lan.m_Gateway_LANConfig},
                               {"Dns1", &lan.m_DNS1_LANConfig},
                               {"Dns2", &lan.m_DNS2_LANConfig},
                               {"MTU", &lan.m_MTU_LANConfig},
                               {"AllNetConnectEnable", &lan.m_AllNetConnectEnable_LANConfig}});
        } else if (isTag(e, "WIRELESS_NETWORK")) {
            // The flag is raised before the read, so it marks that the element appeared, even if
            // it carries no attributes.
            s.m_hasWirelessNetwork = true;
            ConfigReply::read(e,
                              {{"MacAddress", &s.m_MacAddress_WIRELESS_NETWORK},
                               {"IPAddress", &s.m_IPAddress_WIRELESS_NETWORK},
                               {"Netmask", &s.m_Netmask_WIRELESS_NETWORK},
                               {"Gateway", &s.m_Gateway_WIRELESS_NETWORK},
                               {"ESSID", &s.m_ESSID_WIRELESS_NETWORK},
                               {"OperationMode", &s.m_OperationMode_WIRELESS_NETWORK},
                               {"AccessPoint", &s.m_AccessPoint_WIRELESS_NETWORK},
                               {"Bitrate", &s.m_Bitrate_WIRELESS_NETWORK},
                               {"Frequency", &s.m_Frequency_WIRELESS_NETWORK},
                               {"EncrptType", &s.m_EncrptType_WIRELESS_NETWORK},
                               {"LinkQuality", &s.m_LinkQuality_WIRELESS_NETWORK},
                               {"SignalLevel", &s.m_SignalLevel_WIRELESS_NETWORK},
                               {"Noise", &s.m_Noise_WIRELESS_NETWORK}});
        } else if (isTag(e, "CLOUD")) {
            // As with the wireless flag, m_hasCloud only records that a CLOUD element appeared in
            // this reply.
            s.m_hasCloud = true;
            ConfigReply::read(e, {{"LoginStatus", &s.m_LoginStatus_CLOUD}, {"ID", &s.m_ID_CLOUD}});
        }
    }
    return Parsed;
}

int RemoteConfigData::dealWIFIConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "WIFIConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    const QDomElement &root = reply.root();
    // MacAddress and Version gate the whole update, including the encryption children and the ping
    // watchdog.
    if (!hasBoth(root, "MacAddress", "Version"))
        return Parsed; // nothing to update
    readWifi(root, wifi);
    // PingWatchConfig is read only here, after readWifi, from the root's element children.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (isTag(e, "PingWatchConfig"))
            ConfigReply::read(e,
                              {{"Enable", &wifi.m_Enable_wc_pwc},
                               {"PingAddress", &wifi.m_PingAddress_wc_pwc},
                               {"Interval", &wifi.m_Interval_wc_pwc},
                               {"MaxFail", &wifi.m_MaxFail_wc_pwc}});
    return Parsed;
}

int RemoteConfigData::dealDDNSConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "DDNSConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // Domain and FreshInterval gate the read. Without both, the DDNS fields stay as they were and
    // the call still reports Parsed.
    if (hasBoth(reply.root(), "Domain", "FreshInterval"))
        readDdns(reply.root(), ddns);
    return Parsed;
}

int RemoteConfigData::dealPPTPConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "PPTPConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // Server and MTU gate the read in the same way.
    if (hasBoth(reply.root(), "Server", "MTU"))
        readPptp(reply.root(), pptp);
    return Parsed;
}

int RemoteConfigData::dealPlatformConfigXml(const char *xml)
{
    const ConfigReply reply(xml, "PlatformConfig");
    if (!reply.hasRoot())
        return WrongRoot;
    // Any child node passes this check. Only NadrixConfig elements are read, each into the same
    // platform fields, so with several of them the last one read is what remains.
    if (reply.root().firstChild().isNull())
        return MissingElement;
    for (QDomElement e = reply.root().firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (isTag(e, "NadrixConfig"))
            ConfigReply::read(e,
                              {{"Enable", &platform.m_Enable_NadrixConfig},
                               {"Server", &platform.m_Server_NadrixConfig},
                               {"Port", &platform.m_Port_NadrixConfig},
                               {"Username", &platform.m_Username_NadrixConfig},
                               {"Password", &platform.m_Password_NadrixConfig}});
    return Parsed;
}

int RemoteConfigData::dealWifiApListXml(const char *xml)
{
    const ConfigReply reply(xml, "RESPONSE_PARAM");
    if (!reply.hasRoot())
        return WrongRoot;
    // The list is cleared only after both checks pass, so a wrong or empty reply keeps the
    // previous search result.
    if (reply.root().firstChild().isNull())
        return MissingElement; // the previous list stays
    // From here the old list is gone even if no WifiAp element follows, which leaves the list
    // empty.
    m_wifiApList.clear();
    for (QDomElement e = reply.root().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement()) {
        if (!isTag(e, "WifiAp"))
            continue;
        // Each access point starts as a fresh default value, so fields missing from one element
        // are not carried over from the previous one.
        WifiApInfo ap;
        ConfigReply::read(e,
                          {{"Ssid", &ap.Ssid},
                           {"WirelessMode", &ap.WirelessMode},
                           {"AuthMode", &ap.AuthMode},
                           {"EncryptType", &ap.EncryptType}});
        // The three levels are read as numbers rather than as text.
        ap.Quality = ConfigReply::number(e, "Quality");
        ap.SignalLevel = ConfigReply::number(e, "SignalLevel");
        ap.NoiseLevel = ConfigReply::number(e, "NoiseLevel");
        // Access points are appended in document order.
        m_wifiApList.append(ap);
    }
    return Parsed;
}
