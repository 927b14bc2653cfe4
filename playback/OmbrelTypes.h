// Records and calls of the player library as the playback side uses them.
// The player library's own header is not in the tree yet; these mirror its
// byte layouts (the same layouts the device library's platform stream header
// embeds, see ZK_PlayerVideoHeader / ZK_PlayerAudioHeader).
#pragma once

#include "zentrik.h"

#include <cstdint>

using OM_VideoHeader = ZK_PlayerVideoHeader; // 316 bytes
using OM_AudioHeader = ZK_PlayerAudioHeader; // 56 bytes

// What the decode callback gets with each picture or PCM block.
struct OM_FrameInfo
{
    int width = 0;      // +0
    int height = 0;     // +4
    int timestamp = 0;  // +8 the frame's time stamp as handed in
    int reserved12 = 0; // +12
    int reserved16 = 0; // +16
    int type = 0;       // +20 1 video (I420), 0 audio (PCM)
};
static_assert(sizeof(OM_FrameInfo) == 24, "OM_FrameInfo");

// Decode callback: runs on the port's decode thread.
using OM_DecodeCallback = int (*)(int port, const char *data, int length, OM_FrameInfo *info, void *user);

enum {
    OM_STREAM_VIDEO = 0,
    OM_STREAM_AUDIO = 1,
    OM_ERR_BUFFER_FULL = -33, // the port's input buffer is full; offer the frame again later
};
