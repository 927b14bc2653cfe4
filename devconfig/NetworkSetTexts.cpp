/*
 * Builds the LAN, media stream and cloud log-in set texts, each in a fresh SetTextWriter. The two
 * flag arguments drop an attribute line that the device's capability lacks.
 */
#include "devconfig/NetworkSetTexts.h"

#include "devconfig/SetTextWriter.h"

QByteArray buildLANConfigText(const LanConfigBlock &v, bool withAllNetConnect, bool withMtu)
{
    SetTextWriter w;
    w.open("LANConfig")
            .attribute("MacAddress", v.m_MacAddress_LANConfig)
            .attribute("DHCP", v.m_DHCP_LANConfig);
    // The optional lines sit between DHCP and IPAddress in this order. With withMtu alone, the
    // lines run MacAddress, DHCP, MTU, IPAddress, Netmask, Gateway, DNS1, DNS2.
    if (withAllNetConnect)
        w.attribute("AllNetConnectEnable", v.m_AllNetConnectEnable_LANConfig);
    if (withMtu)
        w.attribute("MTU", v.m_MTU_LANConfig);
    w.attribute("IPAddress", v.m_IPAddress_LANConfig)
            .attribute("Netmask", v.m_Netmask_LANConfig)
            .attribute("Gateway", v.m_Gateway_LANConfig)
            .attribute("DNS1", v.m_DNS1_LANConfig)
            .attribute("DNS2", v.m_DNS2_LANConfig)
            .line("/>");
    return w.text();
}

QByteArray buildMediaStreamConfigText(const MediaStreamBlock &v, bool withPacketSize)
{
    SetTextWriter w;
    w.openClosed("MediaStreamConfig")
            .open("StreamAccess")
            .attribute("Auth", v.m_Auth_StreamAccess)
            .attribute("VideoPort", v.m_VideoPort_StreamAccess)
            .attribute("RTPOverRTSP", v.m_RTPOverRTSP_StreamAccess)
            .attribute("PTZPort", v.m_PTZPort_StreamAccess)
            .attribute("WEBPort", v.m_WEBPort_StreamAccess);
    // RTPPacketSize, when kept, is the last attribute before the closing line.
    if (withPacketSize)
        w.attribute("RTPPacketSize", v.m_RTPPacketSize_StreamAccess);
    // StreamAccess's end and the outer close share this one line.
    w.line("/></MediaStreamConfig>");
    return w.text();
}

// P2PConfigBlock has no User field, so the caller passes all four values.
QByteArray buildP2PConfigText(const std::string &enable,
                              const std::string &syncTime,
                              const std::string &user,
                              const std::string &passwd)
{
    SetTextWriter w;
    w.open("P2PConfig")
            .attribute("Enable", enable)
            .attribute("SyncTime", syncTime)
            .attribute("User", user)
            .attribute("Passwd", passwd)
            .line("/>");
    return w.text();
}
