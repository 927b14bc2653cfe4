// Where the platform's stream data goes. Under platform log-in the client
// core registers route() with the device library once; the data then goes to
// whoever claimed it last: the live streams at log-in, the device playback
// while it plays a device's recordings, the live streams again when the live
// view comes back.
//
// claim() from any thread; route() on the library's threads.
#pragma once

#include "zentrik.h"

namespace platformdata {

// The callback the core registers with the device library.
int route(const char *cloudId, int type, const char *data, int length, ZK_FrameInfo *info);

// From now on the platform's stream data goes to receiver (null: dropped).
void claim(ZK_PlatformDataCallback receiver);

// The receiver in use.
ZK_PlatformDataCallback receiver();

} // namespace platformdata
