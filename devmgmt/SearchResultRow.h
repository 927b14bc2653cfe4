// One device found by the LAN search: the library's record with the index
// under which the library returned it (what ZK_SetSearchedDeviceNet and
// ZK_RestoreSearchedDevice take), and, for the first-run search, the index
// of the device record built from it in the main window's array.
#pragma once

#include "zentrik.h"

#include <cstring>

struct SearchResultRow
{
    int index = 0;        // first-run search: index into its array of device records
    int searchIndex = -1; // the library's search index; -1 when unknown
    SearchDevInfo info;

    SearchResultRow() { std::memset(&info, 0, sizeof info); }
};
