// AAC framing: from ADTS frames (what devices send; their headers are
// libs/adts) to the raw frames and the AudioSpecificConfig that MP4 keeps
// instead.
#ifndef ZENTRIK_RECORD_AACADTS_H
#define ZENTRIK_RECORD_AACADTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

struct AVBSFContext;
struct AVPacket;

namespace zentrik::record {

// Two-byte AudioSpecificConfig.
std::vector<uint8_t> audioSpecificConfig(int objectType, int rateIndex, int channelConfig);
bool parseAudioSpecificConfig(
        const uint8_t *data, size_t length, int *objectType, int *rateIndex, int *channelConfig);

// ADTS frames to raw frames through libavcodec's aac_adtstoasc filter, which
// also gives the AudioSpecificConfig of the first frame after a reset. The
// filter takes one frame at a time (split a buffer with adts::parseHeader) and
// reports no later change of configuration: reset it when the header's
// configuration changes.
class AdtsToRaw
{
public:
    AdtsToRaw();
    ~AdtsToRaw();
    AdtsToRaw(const AdtsToRaw &) = delete;
    AdtsToRaw &operator=(const AdtsToRaw &) = delete;

    void reset();
    // One whole ADTS frame in; false when the filter refuses it (or could
    // not be had). On success rawData()/rawSize() hold its raw frame until
    // the next call.
    bool convert(const uint8_t *frame, size_t length);
    const uint8_t *rawData() const;
    size_t rawSize() const;
    // The AudioSpecificConfig the filter gave since the last reset; empty
    // before its first frame.
    const std::vector<uint8_t> &config() const { return m_config; }

private:
    AVBSFContext *m_filter = nullptr; // owned
    AVPacket *m_packet = nullptr;     // owned; the last raw frame
    std::vector<uint8_t> m_config;
};

} // namespace zentrik::record

#endif
