/*
 * Builds the media header the record writer gets from the header bytes a stream slot keeps. For
 * cloud devices the bytes are read as the platform's stream header and converted by fromPlatform;
 * for other devices they are copied as a media header unchanged. Either way the result only counts
 * once its video codec name is set; until then the caller gets false and an all-zero header.
 */
#include "recording/RecordHeader.h"

#include "device/LiveDevice.h"

#include <algorithm>
#include <cstring>

namespace {

// Relies on the caller having zeroed *out, so when the sound branch is skipped every audio field
// and hasAudio stay zero.
void fromPlatform(const ZK_PlatformStreamHeader &in, ZK_MediaHeader *out)
{
    std::memcpy(out->magic, "ZKMH", 4);
    out->version = 1;
    const ZK_PlayerVideoHeader &v = in.video;
    std::memcpy(out->video.name, v.name, sizeof out->video.name);
    // Forces a terminator even when the source name fills the whole field.
    out->video.name[sizeof out->video.name - 1] = 0;
    out->video.width = v.width;
    out->video.height = v.height;
    out->video.frameRate = v.frameRate;
    out->video.keyInterval = v.keyInterval;
    // Clamps the stated extra length to the field: a length larger than the field copies only the
    // field, and a negative one copies nothing.
    const int extra = std::max(0, std::min(v.extraLength, int(sizeof v.extra)));
    std::memcpy(out->video.extra, v.extra, size_t(extra));
    out->video.extraLength = extra;
    out->hasVideo = out->video.name[0] != 0 ? 1 : 0;
    // Type 257 carries sound; a header without a sample rate has none.
    const ZK_PlayerAudioHeader &a = in.audio;
    if (in.streamType == 257 && a.sampleRate > 0 && a.name[0] != 0) {
        std::memcpy(out->audio.name, a.name, sizeof out->audio.name);
        out->audio.name[sizeof out->audio.name - 1] = 0;
        out->audio.sampleRate = a.sampleRate;
        out->audio.sampleBits = a.sampleBits;
        out->audio.channels = a.channels;
        out->audio.bitrate = a.bitrate;
        out->audio.frameSamples = a.frameSamples;
        out->hasAudio = 1;
    }
}

} // namespace

bool recordHeaderOf(const LiveDevice &device, const unsigned char *slotHeader, ZK_MediaHeader *out)
{
    // Zeroing first means every false return leaves *out all zero.
    std::memset(out, 0, sizeof *out);
    if (!slotHeader)
        return false;
    if (isCloudKind(device.kind)) {
        ZK_PlatformStreamHeader platform;
        std::memcpy(&platform, slotHeader, sizeof platform);
        if (platform.id[0] == 0)
            return false;
        fromPlatform(platform, out);
    } else {
        std::memcpy(out, slotHeader, sizeof *out);
    }
    if (out->video.name[0] == 0) {
        std::memset(out, 0, sizeof *out);
        return false;
    }
    return true;
}
