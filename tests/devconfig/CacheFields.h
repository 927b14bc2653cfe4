// Every text and flag field of the configuration cache by name, for the
// tests that fill the cache with markers and check what a reply changed.
#pragma once

#include "devconfig/RemoteConfigData.h"

#include <string>

// Names text and flag members of RemoteConfigFields as rows of block name, member name and an
// accessor, so tests can loop over the cache instead of naming each member. Each row comes from
// one block token and one member token: KV_TEXT and KV_FLAG turn both into strings for the names
// and reuse them in a captureless lambda that returns c.block.member. That lambda converts to the
// plain function pointer the row stores. The accessor returns a reference, so the same row can
// write a marker into a cache and read the value back for comparison. Both macros are undefined
// after the tables, so they do not reach the files that include this header.
struct CacheTextField
{
    // Block member of RemoteConfigFields, used as the part before the dot in the "block.name" keys
    // the tests compare.
    const char *block;
    const char *name;
    // Returns a writable reference into the cache it is given, so one pointer serves both
    // fillWithMarkers and changedFields.
    std::string &(*ref)(RemoteConfigFields &);
};

// Same shape as CacheTextField for bool members. fillWithMarkers writes true into each one, and
// changedFields reports a change as "true" or "false".
struct CacheFlagField
{
    const char *block;
    const char *name;
    bool &(*ref)(RemoteConfigFields &);
};

// KV_TEXT(lan, m_MTU_LANConfig) expands to {"lan", "m_MTU_LANConfig", lambda returning
// c.lan.m_MTU_LANConfig}, so a misspelled member fails to compile rather than being skipped.
#define KV_TEXT(b, f) {#b, #f, [](RemoteConfigFields &c) -> std::string & { return c.b.f; }}
#define KV_FLAG(b, f) {#b, #f, [](RemoteConfigFields &c) -> bool & { return c.b.f; }}

// The order of rows does not matter, because every check keys by block and name. A member left out
// here is neither marked nor compared, so a reply that writes it goes unseen. The wifi rows number
// 27, which is the count the 306 fixture test expects to change; the ddns rows number 7 and the
// pptp rows 5.
inline const CacheTextField kCacheTexts[] = {
    KV_TEXT(lan, m_MacAddress_LANConfig),
    KV_TEXT(lan, m_DHCP_LANConfig),
    KV_TEXT(lan, m_IPAddress_LANConfig),
    KV_TEXT(lan, m_Netmask_LANConfig),
    KV_TEXT(lan, m_Gateway_LANConfig),
    KV_TEXT(lan, m_DNS1_LANConfig),
    KV_TEXT(lan, m_DNS2_LANConfig),
    KV_TEXT(lan, m_MTU_LANConfig),
    KV_TEXT(lan, m_AllNetConnectEnable_LANConfig),
    KV_TEXT(wifi, m_Version_WIFIConfig),
    KV_TEXT(wifi, m_Enable_WIFIConfig),
    KV_TEXT(wifi, m_DHCP_WIFIConfig),
    KV_TEXT(wifi, m_IPAddress_WIFIConfig),
    KV_TEXT(wifi, m_Netmask_WIFIConfig),
    KV_TEXT(wifi, m_Gateway_WIFIConfig),
    KV_TEXT(wifi, m_OperationMode_WIFIConfig),
    KV_TEXT(wifi, m_MacAddress_WIFIConfig),
    KV_TEXT(wifi, m_ChannelNumber_WIFIConfig),
    KV_TEXT(wifi, m_Region_WIFIConfig),
    KV_TEXT(wifi, m_ESSID_WIFIConfig),
    KV_TEXT(wifi, m_BitRate_WIFIConfig),
    KV_TEXT(wifi, m_MacMode_WIFIConfig),
    KV_TEXT(wifi, m_Enable_wc_we),
    KV_TEXT(wifi, m_EncryptType_wc_we),
    KV_TEXT(wifi, m_AuthMode_wc_we_wep),
    KV_TEXT(wifi, m_KeyIndex_wc_we_wep),
    KV_TEXT(wifi, m_EncryptType_wc_we_wep),
    KV_TEXT(wifi, m_KeyMode_wc_we_wep),
    KV_TEXT(wifi, m_KeyValue_wc_we_wep),
    KV_TEXT(wifi, m_EncryptType_wc_we_wpa),
    KV_TEXT(wifi, m_AuthMode_wc_we_wpa),
    KV_TEXT(wifi, m_KeyValue_wc_we_wpa),
    KV_TEXT(wifi, m_Enable_wc_pwc),
    KV_TEXT(wifi, m_PingAddress_wc_pwc),
    KV_TEXT(wifi, m_Interval_wc_pwc),
    KV_TEXT(wifi, m_MaxFail_wc_pwc),
    KV_TEXT(adsl, m_Enable_ADSLConfig),
    KV_TEXT(adsl, m_Username_ADSLConfig),
    KV_TEXT(adsl, m_Password_ADSLConfig),
    KV_TEXT(upnp, m_Enable_UPNPConfig),
    KV_TEXT(g3, m_Enable_G3Config),
    KV_TEXT(g3, m_Type_G3Config),
    KV_TEXT(g3, m_DialNumber_G3Config),
    KV_TEXT(g3, m_APN_G3Config),
    KV_TEXT(g3, m_Username_G3Config),
    KV_TEXT(g3, m_Password_G3Config),
    KV_TEXT(g3, m_DialOption_G3Config),
    KV_TEXT(g3, m_CenterNumber_G3Config),
    KV_TEXT(g3, m_SMSC_G3Config),
    KV_TEXT(ddns, m_Enable_DDNSConfig),
    KV_TEXT(ddns, m_Server_DDNSConfig),
    KV_TEXT(ddns, m_Domain_DDNSConfig),
    KV_TEXT(ddns, m_Username_DDNSConfig),
    KV_TEXT(ddns, m_Password_DDNSConfig),
    KV_TEXT(ddns, m_FreshInterval_DDNSConfig),
    KV_TEXT(ddns, m_DdnsTypeList_DDNSConfig),
    KV_TEXT(pptp, m_Enable_PPTPConfig),
    KV_TEXT(pptp, m_Server_PPTPConfig),
    KV_TEXT(pptp, m_Username_PPTPConfig),
    KV_TEXT(pptp, m_Password_PPTPConfig),
    KV_TEXT(pptp, m_MTU_PPTPConfig),
    KV_TEXT(p2p, m_Enable_P2PConfig),
    KV_TEXT(p2p, m_SyncTime_P2PConfig),
    KV_TEXT(p2p, m_Passwd_P2PConfig),
    KV_TEXT(p2p, m_PasswdConfirm_P2PConfig),
    KV_TEXT(mediaStream, m_Auth_StreamAccess),
    KV_TEXT(mediaStream, m_VideoPort_StreamAccess),
    KV_TEXT(mediaStream, m_RTPOverRTSP_StreamAccess),
    KV_TEXT(mediaStream, m_PTZPort_StreamAccess),
    KV_TEXT(mediaStream, m_WEBPort_StreamAccess),
    KV_TEXT(mediaStream, m_RTPPacketSize_StreamAccess),
    KV_TEXT(networkStatus, m_MacAddress_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_IPAddress_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_Netmask_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_Gateway_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_ESSID_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_OperationMode_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_AccessPoint_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_Bitrate_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_Frequency_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_EncrptType_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_LinkQuality_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_SignalLevel_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_Noise_WIRELESS_NETWORK),
    KV_TEXT(networkStatus, m_LoginStatus_CLOUD),
    KV_TEXT(networkStatus, m_ID_CLOUD),
};

// Only these two networkStatus members are handled as flags; a reply that clears one shows up as
// "false".
inline const CacheFlagField kCacheFlags[] = {
    KV_FLAG(networkStatus, m_hasWirelessNetwork),
    KV_FLAG(networkStatus, m_hasCloud),
};

#undef KV_TEXT
#undef KV_FLAG
