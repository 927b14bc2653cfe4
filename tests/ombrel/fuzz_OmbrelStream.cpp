// libFuzzer target: stream headers and frames as they come off the network.
// Byte 0 picks the header form, the next bytes fill the header, the rest is
// cut into frames, each prefixed by a one-byte length.
#include "ombrel.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const int initialised = OM_Init();
    (void)initialised;
    if (size < 1)
        return 0;
    static const int sizes[4] = {OM_MEDIA_VIDEO_PART_SIZE, 316, OM_MEDIA_AUDIO_PART_SIZE, 56};
    const int form = data[0] % 4;
    const int kind = form < 2 ? OM_STREAM_VIDEO : OM_STREAM_AUDIO;
    ++data;
    --size;
    std::vector<uint8_t> header(sizes[form], 0);
    const size_t headerBytes = size < header.size() ? size : header.size();
    std::memcpy(header.data(), data, headerBytes);
    data += headerBytes;
    size -= headerBytes;

    const int port = OM_GetPort();
    if (OM_OpenStream(port, header.data(), sizes[form], kind, 8) == OM_OK) {
        OM_SetPlayMode(port, OM_PLAYMODE_FAST);
        OM_Play(port, 0);
        uint32_t ts = 0;
        while (size > 1) {
            size_t length = data[0];
            ++data;
            --size;
            if (length > size)
                length = size;
            if (length > 0) {
                if (kind == OM_STREAM_VIDEO)
                    OM_InputVideoData(port, data, static_cast<int>(length), 1, ts);
                else
                    OM_InputAudioData(port, data, static_cast<int>(length), ts);
            }
            data += length;
            size -= length;
            ts += 40;
        }
    }
    OM_FreePort(port);
    return 0;
}
