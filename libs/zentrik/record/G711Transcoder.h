// G.711 (A-law / mu-law) to AAC-LC with libavcodec's AAC encoder: MP4 has no
// sample entry for G.711 that ordinary players read.
#ifndef ZENTRIK_RECORD_G711TRANSCODER_H
#define ZENTRIK_RECORD_G711TRANSCODER_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

namespace zentrik::record {

class G711Transcoder
{
public:
    // One encoded AAC frame (raw, no ADTS) and its time in the sender's ms.
    using Sink = std::function<int(const uint8_t *data, size_t length, int64_t timestampMs)>;

    G711Transcoder() = default;
    ~G711Transcoder();
    G711Transcoder(const G711Transcoder &) = delete;
    G711Transcoder &operator=(const G711Transcoder &) = delete;

    int open(bool aLaw, int sampleRate, int channels);
    // The AudioSpecificConfig of the encoder's output.
    const std::vector<uint8_t> &audioSpecificConfig() const { return m_config; }
    int frameSamples() const;
    // Feeds G.711 bytes; every finished AAC frame goes to `sink`.
    int input(const uint8_t *data, size_t length, int64_t timestampMs, const Sink &sink);
    // Encodes what is left (padded with silence) and drains the encoder.
    int flush(const Sink &sink);
    void close();

private:
    int expand(const uint8_t *data, size_t length);
    int encodePending(const Sink &sink);
    int encodeFrame(const AVFrame *frame, const Sink &sink);

    int m_sampleRate = 0;
    int m_channels = 0;
    AVCodecContext *m_decoder = nullptr; // owned, G.711 to 16-bit interleaved samples
    AVFrame *m_expanded = nullptr;       // owned, the decoder's output
    AVCodecContext *m_encoder = nullptr; // owned
    AVFrame *m_frame = nullptr;          // owned, one frame of planar float samples
    AVPacket *m_packet = nullptr;        // owned
    std::vector<float> m_pending;        // interleaved samples not yet encoded
    int64_t m_samplesIn = 0;             // samples given to the encoder so far
    int64_t m_originMs = 0;              // sender's time of encoder sample 0
    bool m_haveOrigin = false;
    int64_t m_lastOutMs = INT64_MIN;
    std::vector<uint8_t> m_config;
};

} // namespace zentrik::record

#endif
