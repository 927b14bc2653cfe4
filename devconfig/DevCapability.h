// What one logged-in device can do, read from its system configuration
// string (reply 1020), with the device's identity copied in by the main
// window. Plain data, copied by value.
#pragma once

#include <QByteArray>

struct DevCapability
{
    int loginHandle = -1;
    int kind = 0;
    char address[64] = {};
    char serialNumber[32] = {};
    char user[64] = {};
    char password[64] = {}; // never logged or shown
    char group[256] = {};
    char name[64] = {};
    int value1 = 0;         // set to 1 by the main window
    int value2 = 0;         // set to 0 by the main window
    int mediaPort = 554;
    int loginPort = 8091;
    QByteArray systemConfigString; // the "SystemConfigString" attribute, as sent

    // Reads the "RESPONSE_PARAM" root's "SystemConfigString" attribute and keeps
    // the log-in handle. 0 read, -1 no such root or attribute (the handle is
    // kept in every case).
    int parseSystemConfigString(int handle, const char *xml);
};
