/*
 * Builds encoded test media. makeVideoClip fills each picture with a ramp or a drifting texture
 * plus flat chroma, passes it to clipenc::encodeVideo, and turns the coded frames into Packets
 * stamped in milliseconds. The audio makers wrap clipenc's AAC and G.711 encoders the same way.
 * packetsOf is the shared conversion, dividing each frame's pts by a ticks-per-millisecond factor.
 * annexBToAvcC repacks Annex-B H.264 parameter sets into an avcC record, and makePicture builds a
 * flat decoded picture in the layout Collector reads back.
 */
#include "ClipMaker.h"

#include "AnnexB.h"
#include "ClipEncoder.h"

#include <cstring>
#include <utility>

namespace cliptest {

namespace {

std::vector<Packet> packetsOf(const std::vector<clipenc::CodedFrame> &coded, int64_t ticksPerMs)
{
    std::vector<Packet> out;
    out.reserve(coded.size());
    for (const clipenc::CodedFrame &f : coded) {
        Packet p;
        p.data = f.data;
        p.key = f.key;
        // Integer division truncates, and the result is narrowed to 32 bits. With a factor of 8, a
        // pts of 320 becomes 40.
        p.timestampMs = static_cast<uint32_t>(f.pts / ticksPerMs);
        out.push_back(std::move(p));
    }
    return out;
}

// Blocks of noise drifting two pixels a frame, over a slow ramp: motion the
// encoder has to code, like a camera's picture.
uint8_t textureAt(int frame, int x, int y)
{
    // Blocks are 4 pixels wide and shift 2 pixels a frame, so a pixel's block index changes every
    // second frame while the block rows stay fixed.
    const unsigned bx = static_cast<unsigned>(x + frame * 2) / 4;
    const unsigned by = static_cast<unsigned>(y) / 4;
    // Mixes the two block coordinates into a pseudo-random value, so a block keeps the same noise
    // as it drifts.
    unsigned h = bx * 73856093u ^ by * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The result is 40 + (0..63) + (0..99), which is 40..202 and always fits a byte.
    return static_cast<uint8_t>(40 + (h & 63) + (x + y) % 100);
}

} // namespace

uint8_t lumaAt(int frame, int x, int y)
{
    // The modulo keeps the ramp part in 0..159, so luma spans 32..191. Each frame shifts it by 8:
    // x=10, y=0, frame 1 gives 32+48 = 80.
    return static_cast<uint8_t>(32 + (x * 4 + y + frame * 8) % 160);
}

VideoClip makeVideoClip(const VideoClipParams &clipParams)
{
    clipenc::VideoParams params;
    // Any encoder name other than "libx265" selects H.264.
    params.codec = clipParams.encoder == "libx265" ? "H265" : "H264";
    params.width = clipParams.width;
    params.height = clipParams.height;
    params.frames = clipParams.frames;
    // With 1000 ticks a second, a tick is a millisecond, so the frame interval is used directly
    // and packetsOf gets a factor of 1 below.
    params.ticksPerSecond = 1000;
    params.ticksPerFrame = clipParams.frameIntervalMs;
    params.keyInterval = clipParams.gop;
    params.chroma422 = clipParams.chroma422;
    params.globalHeader = clipParams.globalHeader;
    params.bitRate = clipParams.bitRate;
    params.quality = 18;
    params.preset = clipParams.preset;
    const clipenc::VideoClip coded
            = clipenc::encodeVideo(params, [&](int i, const clipenc::Picture &picture) {
                  // Luma is written pixel by pixel through the stride. Each chroma row is set to
                  // the flat u or v value over chromaWidth only, because the stride may be wider.
                  for (int y = 0; y < picture.height; ++y)
                      for (int x = 0; x < picture.width; ++x)
                          picture.plane[0][y * picture.stride[0] + x]
                                  = clipParams.texture ? textureAt(i, x, y) : lumaAt(i, x, y);
                  for (int y = 0; y < picture.chromaHeight; ++y) {
                      std::memset(picture.plane[1] + y * picture.stride[1],
                                  clipParams.u,
                                  size_t(picture.chromaWidth));
                      std::memset(picture.plane[2] + y * picture.stride[2],
                                  clipParams.v,
                                  size_t(picture.chromaWidth));
                  }
              });
    VideoClip clip;
    // No coded frames yields a default clip with no packets and zero size.
    if (coded.frames.empty())
        return clip;
    clip.packets = packetsOf(coded.frames, 1);
    if (clipParams.globalHeader)
        clip.parameterSets = coded.parameterSets;
    // The size comes from the encoder's result, not from the requested parameters.
    clip.width = coded.width;
    clip.height = coded.height;
    return clip;
}

std::vector<uint8_t> annexBToAvcC(const std::vector<uint8_t> &annexB)
{
    std::vector<std::vector<uint8_t>> sps, pps;
    for (const annexb::NalUnit &unit : annexb::split(annexB.data(), annexB.size())) {
        std::vector<uint8_t> nal(unit.data, unit.data + unit.length);
        // The low five bits of an H.264 NAL header give its type: 7 is an SPS, 8 a PPS. Other
        // units are ignored.
        if ((nal[0] & 0x1f) == 7)
            sps.push_back(nal);
        else if ((nal[0] & 0x1f) == 8)
            pps.push_back(nal);
    }
    std::vector<uint8_t> out;
    // Without an SPS there is no profile to copy, so the result is empty.
    if (sps.empty())
        return out;
    // avcC header: version 1, then profile, compatibility and level from bytes 1–3 of the first
    // SPS. 0xFF sets 4-byte NAL lengths, and the count of SPS units sits in the low five bits
    // after 0xE0.
    out = {1, sps[0][1], sps[0][2], sps[0][3], 0xFF, static_cast<uint8_t>(0xE0 | sps.size())};
    for (const auto &s : sps) {
        // Each set is preceded by its 16-bit big-endian length, so a 10-byte SPS gets 0x00 0x0A.
        out.push_back(static_cast<uint8_t>(s.size() >> 8));
        out.push_back(static_cast<uint8_t>(s.size()));
        out.insert(out.end(), s.begin(), s.end());
    }
    // The PPS count takes a whole byte.
    out.push_back(static_cast<uint8_t>(pps.size()));
    for (const auto &p : pps) {
        out.push_back(static_cast<uint8_t>(p.size() >> 8));
        out.push_back(static_cast<uint8_t>(p.size()));
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

std::vector<int16_t>
makeSine(int sampleRate, int channels, int samples, double hz, double amplitude)
{
    return clipenc::sine(sampleRate, channels, samples, hz, amplitude);
}

std::vector<Packet> makeAacClip(const std::vector<int16_t> &pcm, int sampleRate, int channels)
{
    // The bit rate is 32000 per channel. Factor 1 leaves the sample pts in timestampMs, and it is
    // scaled just below. Sample 1024 at 8000 Hz becomes 1024000 / 8000 = 128 ms, computed in 64
    // bits to avoid overflow.
    std::vector<Packet> out
            = packetsOf(clipenc::encodeAac(pcm, sampleRate, channels, 32000 * channels), 1);
    // The encoder stamps samples; the packets carry milliseconds (of the
    // stamp as a 32-bit value, as the device library's headers do).
    for (Packet &p : out)
        p.timestampMs
                = static_cast<uint32_t>(static_cast<int64_t>(p.timestampMs) * 1000 / sampleRate);
    return out;
}

std::vector<Packet> makeG711Clip(const std::vector<int16_t> &pcm, bool alaw, int samplesPerPacket)
{
    // A factor of 8 turns sample stamps into milliseconds at 8000 Hz.
    return packetsOf(clipenc::encodeG711(pcm, alaw, samplesPerPacket), 8);
}

std::vector<uint8_t> makePicture(int width, int height, uint8_t y, uint8_t u, uint8_t v)
{
    // A 16-byte prefix plus 4:2:0 planes. For 80x48 that is 16 + 3840 + 960 + 960 = 5776 bytes.
    std::vector<uint8_t> picture(16 + width * height * 3 / 2, 0);
    const int32_t pitch = width;
    // The first four prefix bytes hold the pitch, equal to the width, as a host-order int32. The
    // other 12 stay zero.
    std::memcpy(picture.data(), &pitch, 4);
    uint8_t *plane = picture.data() + 16;
    std::memset(plane, y, static_cast<size_t>(width) * height);
    // The V plane comes first at w*h and U follows at w*h*5/4, the offsets Collector samples.
    std::memset(plane + width * height, v, static_cast<size_t>(width / 2) * (height / 2));
    std::memset(plane + width * height * 5 / 4, u, static_cast<size_t>(width / 2) * (height / 2));
    return picture;
}

} // namespace cliptest
