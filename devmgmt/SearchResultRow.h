// One device found by the LAN search: the index of the device record built
// from it in the array of the first-run search, then the library's record.
#pragma once

#include "zentrik.h"

#include <cstring>

struct SearchResultRow
{
    int index = 0;
    SearchDevInfo info;

    SearchResultRow() { std::memset(&info, 0, sizeof info); }
};
