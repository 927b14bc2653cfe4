// Recorder channel keys: "<recorder address or cloud id>-CH-<channel>".
#pragma once

#include <QString>

#include <string>

QString channelKey(const QString &device, int channel); // "%1-CH-%2"
QString channelKey(const char *device, int channel);    // device as UTF-8
std::string channelKey(const std::string &device, int channel);
bool hasChannelSuffix(const char *name);
// The part before the first "-CH-", at most 20 characters; a name without
// "-CH-" comes back whole. Bytes are taken as Latin-1; null gives "".
QString channelDeviceName(const char *name);
// The recorder part of a channel's device id (channelDeviceName).
inline QString deviceIdOfChannel(const char *id)
{
    return channelDeviceName(id);
}
