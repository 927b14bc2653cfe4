// The network blocks of the configuration cache, one plain struct each.
// Every field is the attribute's text as the cache stores it (the reply's
// bytes read as Latin-1, kept as UTF-8), empty until a reply fills it. Field
// names: m_ + attribute + _ + the holding element, or the initials of the
// element path (wc_we = WIFIConfig / WirelessEncrypt).
#pragma once

#include <string>

// Wired LAN: written by replies 300 (its LANConfig), 305 and 1026 (its
// WIRE_NETWORK, which puts the IP type text into the DHCP field); the last
// one parsed holds.
struct LanConfigBlock
{
    std::string m_MacAddress_LANConfig;
    std::string m_DHCP_LANConfig; // "0" fixed address, else DHCP; or 1026's IPType ("STATIC", ...)
    std::string m_IPAddress_LANConfig;
    std::string m_Netmask_LANConfig;
    std::string m_Gateway_LANConfig;
    std::string m_DNS1_LANConfig;
    std::string m_DNS2_LANConfig;
    std::string m_MTU_LANConfig;
    std::string m_AllNetConnectEnable_LANConfig;
};

// Wi-Fi: written by reply 300 (all but the ping watchdog) and reply 306.
struct WifiConfigBlock
{
    std::string m_Version_WIFIConfig;
    std::string m_Enable_WIFIConfig;
    std::string m_DHCP_WIFIConfig;
    std::string m_IPAddress_WIFIConfig;
    std::string m_Netmask_WIFIConfig;
    std::string m_Gateway_WIFIConfig;
    std::string m_OperationMode_WIFIConfig;
    std::string m_MacAddress_WIFIConfig;
    std::string m_ChannelNumber_WIFIConfig;
    std::string m_Region_WIFIConfig;
    std::string m_ESSID_WIFIConfig;
    std::string m_BitRate_WIFIConfig;
    std::string m_MacMode_WIFIConfig;
    std::string m_Enable_wc_we;
    std::string m_EncryptType_wc_we;
    std::string m_AuthMode_wc_we_wep;
    std::string m_KeyIndex_wc_we_wep;
    std::string m_EncryptType_wc_we_wep;
    std::string m_KeyMode_wc_we_wep;
    std::string m_KeyValue_wc_we_wep; // secret
    std::string m_EncryptType_wc_we_wpa;
    std::string m_AuthMode_wc_we_wpa;
    std::string m_KeyValue_wc_we_wpa; // secret
    std::string m_Enable_wc_pwc;
    std::string m_PingAddress_wc_pwc;
    std::string m_Interval_wc_pwc;
    std::string m_MaxFail_wc_pwc;
};

// ADSL, UPnP and 3G: written by reply 300 only.
struct AdslConfigBlock
{
    std::string m_Enable_ADSLConfig;
    std::string m_Username_ADSLConfig;
    std::string m_Password_ADSLConfig; // secret
};

struct UpnpConfigBlock
{
    std::string m_Enable_UPNPConfig;
};

struct G3ConfigBlock
{
    std::string m_Enable_G3Config;
    std::string m_Type_G3Config;
    std::string m_DialNumber_G3Config;
    std::string m_APN_G3Config;
    std::string m_Username_G3Config;
    std::string m_Password_G3Config; // secret
    std::string m_DialOption_G3Config;
    std::string m_CenterNumber_G3Config;
    std::string m_SMSC_G3Config;
};

// DDNS and PPTP: written by reply 300 and by their own replies 311 and 314.
struct DdnsConfigBlock
{
    std::string m_Enable_DDNSConfig;
    std::string m_Server_DDNSConfig;
    std::string m_Domain_DDNSConfig;
    std::string m_Username_DDNSConfig;
    std::string m_Password_DDNSConfig; // secret
    std::string m_FreshInterval_DDNSConfig;
    std::string m_DdnsTypeList_DDNSConfig;
};

struct PptpConfigBlock
{
    std::string m_Enable_PPTPConfig;
    std::string m_Server_PPTPConfig;
    std::string m_Username_PPTPConfig;
    std::string m_Password_PPTPConfig; // secret
    std::string m_MTU_PPTPConfig;
};

// Cloud log-in: the switch and time sync written by replies 300 and 315 (and
// the cloud host page's save), the password by reply 315 only.
struct P2PConfigBlock
{
    std::string m_Enable_P2PConfig;
    std::string m_SyncTime_P2PConfig;
    std::string m_Passwd_P2PConfig;        // secret
    std::string m_PasswdConfirm_P2PConfig; // secret: the password as last received
};

// Media stream access (reply 600).
struct MediaStreamBlock
{
    std::string m_Auth_StreamAccess;
    std::string m_VideoPort_StreamAccess;
    std::string m_RTPOverRTSP_StreamAccess;
    std::string m_PTZPort_StreamAccess;
    std::string m_WEBPort_StreamAccess;
    std::string m_RTPPacketSize_StreamAccess; // 576..65536 once a StreamAccess was parsed
};

// Live network state (reply 1026): the wireless interface and the cloud
// connection; its wired part goes to LanConfigBlock.
struct NetworkStatusBlock
{
    std::string m_MacAddress_WIRELESS_NETWORK;
    std::string m_IPAddress_WIRELESS_NETWORK;
    std::string m_Netmask_WIRELESS_NETWORK;
    std::string m_Gateway_WIRELESS_NETWORK;
    std::string m_ESSID_WIRELESS_NETWORK;
    std::string m_OperationMode_WIRELESS_NETWORK;
    std::string m_AccessPoint_WIRELESS_NETWORK;
    std::string m_Bitrate_WIRELESS_NETWORK;
    std::string m_Frequency_WIRELESS_NETWORK;
    std::string m_EncrptType_WIRELESS_NETWORK;
    std::string m_LinkQuality_WIRELESS_NETWORK;
    std::string m_SignalLevel_WIRELESS_NETWORK;
    std::string m_Noise_WIRELESS_NETWORK;
    bool m_hasWirelessNetwork = false; // the last 1026 reply had WIRELESS_NETWORK
    bool m_hasCloud = false;           // the last 1026 reply had CLOUD
    std::string m_LoginStatus_CLOUD;   // "1" logged in to the cloud service
    std::string m_ID_CLOUD;
};

// Management platform access (reply 650: PlatformConfig / NadrixConfig).
struct PlatformConfigBlock
{
    std::string m_Enable_NadrixConfig;
    std::string m_Server_NadrixConfig;
    std::string m_Port_NadrixConfig;
    std::string m_Username_NadrixConfig;
    std::string m_Password_NadrixConfig; // secret
};

// One access point found by a Wi-Fi search (reply 1050).
struct WifiApInfo
{
    std::string Ssid;
    std::string WirelessMode;
    std::string AuthMode;
    std::string EncryptType;
    int Quality = 0;
    int SignalLevel = 0;
    int NoiseLevel = 0;
};
