// One disk of a recorder as its last disk list reply (3500) gave it. A
// field whose attribute the reply left out stays 0 or empty.
#pragma once

#include <string>

struct HddInfo
{
    int devIndex = 0;   // the recorder's number of the disk; sent when formatting
    int verifyMark = 0; // the recorder's check value; sent back unchanged when formatting
    std::string devName;
    int mounted = 0;
    int total = 0;  // MB; 0: no disk in that place
    int used = 0;   // MB
    int status = 0; // 0 normal, 1 being written, 2 abnormal, 3 caveat
};
