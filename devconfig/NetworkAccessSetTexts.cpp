/*
 * Turns the cached ADSL, DDNS, PPTP, platform and Wi-Fi blocks back into set texts. Each builder
 * copies the struct's string fields, in a fixed attribute order, into a fresh SetTextWriter and
 * returns its text. Values the page did not edit go back as the last reply left them. Password and
 * key fields are written like any other attribute, so the returned text holds them.
 */
#include "devconfig/NetworkAccessSetTexts.h"

#include "devconfig/SetTextWriter.h"

QByteArray buildADSLConfigText(const AdslConfigBlock &v)
{
    SetTextWriter w;
    // This is a self-closing element whose "/>" stands on a line of its own, and the DDNS and PPTP
    // builders share its shape.
    w.open("ADSLConfig")
            .attribute("Enable", v.m_Enable_ADSLConfig)
            .attribute("Username", v.m_Username_ADSLConfig)
            .attribute("Password", v.m_Password_ADSLConfig)
            .line("/>");
    return w.text();
}

QByteArray buildDDNSConfigText(const DdnsConfigBlock &v)
{
    SetTextWriter w;
    w.open("DDNSConfig")
            .attribute("Enable", v.m_Enable_DDNSConfig)
            .attribute("Server", v.m_Server_DDNSConfig)
            .attribute("Domain", v.m_Domain_DDNSConfig)
            .attribute("Username", v.m_Username_DDNSConfig)
            .attribute("Password", v.m_Password_DDNSConfig)
            .attribute("FreshInterval", v.m_FreshInterval_DDNSConfig)
            .attribute("DdnsTypeList", v.m_DdnsTypeList_DDNSConfig)
            .line("/>");
    return w.text();
}

QByteArray buildPPTPConfigText(const PptpConfigBlock &v)
{
    SetTextWriter w;
    // MTU is text like the rest and goes to the writer as cached, even when empty.
    w.open("PPTPConfig")
            .attribute("Enable", v.m_Enable_PPTPConfig)
            .attribute("Server", v.m_Server_PPTPConfig)
            .attribute("Username", v.m_Username_PPTPConfig)
            .attribute("Password", v.m_Password_PPTPConfig)
            .attribute("MTU", v.m_MTU_PPTPConfig)
            .line("/>");
    return w.text();
}

QByteArray buildPlatformConfigText(const PlatformConfigBlock &v)
{
    SetTextWriter w;
    // openClosed writes the whole PlatformConfig start tag, and NadrixConfig's end and the outer
    // close then share the final line.
    w.openClosed("PlatformConfig")
            .open("NadrixConfig")
            .attribute("Enable", v.m_Enable_NadrixConfig)
            .attribute("Server", v.m_Server_NadrixConfig)
            .attribute("Port", v.m_Port_NadrixConfig)
            .attribute("Username", v.m_Username_NadrixConfig)
            .attribute("Password", v.m_Password_NadrixConfig)
            .line("/></PlatformConfig>");
    return w.text();
}

QByteArray buildWIFIConfigText(const WifiConfigBlock &v)
{
    SetTextWriter w;
    // The attribute order follows the camera's layout, not the struct's: Version comes after
    // Enable, and Region comes before ChannelNumber. Each appended ">" ends a start tag on its
    // last attribute's line so that children can follow, and the WEP and WPA elements end empty
    // inside WirelessEncrypt. The ping watchdog fields are written too, though reply 300 leaves
    // them alone, so they carry whatever reply 306 or the page last stored.
    w.open("WIFIConfig")
            .attribute("Enable", v.m_Enable_WIFIConfig)
            .attribute("Version", v.m_Version_WIFIConfig)
            .attribute("DHCP", v.m_DHCP_WIFIConfig)
            .attribute("IPAddress", v.m_IPAddress_WIFIConfig)
            .attribute("Netmask", v.m_Netmask_WIFIConfig)
            .attribute("Gateway", v.m_Gateway_WIFIConfig)
            .attribute("OperationMode", v.m_OperationMode_WIFIConfig)
            .attribute("MacAddress", v.m_MacAddress_WIFIConfig)
            .attribute("Region", v.m_Region_WIFIConfig)
            .attribute("ChannelNumber", v.m_ChannelNumber_WIFIConfig)
            .attribute("ESSID", v.m_ESSID_WIFIConfig)
            .attribute("BitRate", v.m_BitRate_WIFIConfig)
            .attribute("MacMode", v.m_MacMode_WIFIConfig)
            .append(">")
            .open("WirelessEncrypt")
            .attribute("Enable", v.m_Enable_wc_we)
            .attribute("EncryptType", v.m_EncryptType_wc_we)
            .append(">")
            .open("WEPEncrypt")
            .attribute("AuthMode", v.m_AuthMode_wc_we_wep)
            .attribute("EncryptType", v.m_EncryptType_wc_we_wep)
            .attribute("KeyMode", v.m_KeyMode_wc_we_wep)
            .attribute("KeyValue", v.m_KeyValue_wc_we_wep)
            .attribute("KeyIndex", v.m_KeyIndex_wc_we_wep)
            .endEmpty()
            .open("WPAEncrypt")
            .attribute("EncryptType", v.m_EncryptType_wc_we_wpa)
            .attribute("AuthMode", v.m_AuthMode_wc_we_wpa)
            .attribute("KeyValue", v.m_KeyValue_wc_we_wpa)
            .endEmpty()
            .close("WirelessEncrypt")
            .open("PingWatchConfig")
            .attribute("Enable", v.m_Enable_wc_pwc)
            .attribute("PingAddress", v.m_PingAddress_wc_pwc)
            .attribute("Interval", v.m_Interval_wc_pwc)
            .attribute("MaxFail", v.m_MaxFail_wc_pwc)
            .endEmpty()
            .close("WIFIConfig");
    return w.text();
}
