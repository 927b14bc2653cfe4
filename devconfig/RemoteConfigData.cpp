/*
 * Keeps the single cache instance and routes each reply text to its parser through the dispatch
 * table. It ties the cache to one log-in handle and resets its fields for a new camera. It also
 * wipes the secret fields and converts between the stored UTF-8 fields and the device's Latin-1
 * bytes.
 */
#include "devconfig/RemoteConfigData.h"

#include <QString>

#include <algorithm>

namespace {

// Overwrites the characters before clearing, since clear() keeps the buffer with its old bytes.
void wipe(std::string &secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

} // namespace

RemoteConfigData *RemoteConfigData::instance()
{
    static RemoteConfigData data; // created once, thread-safe; lives to the end
    return &data;
}

// Scans the table in order and takes the first row with this command; the row's root name is not
// used here, because each parser checks the root itself.
int RemoteConfigData::dealConfigXml(const char *xml, int cmd)
{
    int count = 0;
    const ReplyRow *rows = replyRows(&count);
    for (int i = 0; i < count; ++i)
        if (rows[i].cmd == cmd)
            return (this->*rows[i].parse)(xml);
    return WrongRoot;
}

int RemoteConfigData::dealDeviceReply(int loginHandle, const char *xml, int cmd)
{
    // A negative handle never matches, so until resetForDevice is called with a real handle
    // (m_deviceHandle is -1) every reply is refused.
    if (loginHandle < 0 || loginHandle != m_deviceHandle)
        return OtherDevice;
    return dealConfigXml(xml, cmd);
}

void RemoteConfigData::resetForDevice(int loginHandle)
{
    clearSecrets(); // wiped, not just dropped with the old values
    // Assigns only the RemoteConfigFields base, so m_deviceHandle is untouched until the next line
    // sets it.
    static_cast<RemoteConfigFields &>(*this) = RemoteConfigFields();
    m_deviceHandle = loginHandle;
}

void RemoteConfigData::clearSecrets()
{
    for (std::string *secret : {&p2p.m_Passwd_P2PConfig,
                                &p2p.m_PasswdConfirm_P2PConfig,
                                &wifi.m_KeyValue_wc_we_wep,
                                &wifi.m_KeyValue_wc_we_wpa,
                                &adsl.m_Password_ADSLConfig,
                                &ddns.m_Password_DDNSConfig,
                                &g3.m_Password_G3Config,
                                &pptp.m_Password_PPTPConfig,
                                &platform.m_Password_NadrixConfig})
        wipe(*secret);
}

std::string RemoteConfigData::deviceBytes(const std::string &field)
{
    // Example: a field holding "é" as UTF-8 C3 A9 gives the single byte E9.
    return QString::fromUtf8(field.data(), int(field.size())).toLatin1().toStdString();
}

std::string RemoteConfigData::fieldOfDeviceBytes(const std::string &bytes)
{
    return QString::fromLatin1(bytes.data(), int(bytes.size())).toUtf8().toStdString();
}
