/*
 * Turns G.711 bytes into AAC frames with libavcodec. open calls close first, so reopening is
 * allowed, and then builds a G.711 decoder and an AAC encoder. input expands bytes into
 * interleaved floats in m_pending and keeps the sender's clock in m_originMs. encodePending cuts
 * whole encoder frames into planar m_frame. encodeFrame hands each packet to the sink with a
 * millisecond time derived from the origin plus pts. flush pads the remainder with silence and
 * drains the encoder, and close frees everything and clears the clock state.
 */
#include "G711Transcoder.h"

#include "RecordFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <climits>
#include <cstdlib>

namespace zentrik::record {

namespace {

// The sender's clock and our sample count part ways after a gap in the audio;
// beyond this the sample count is re-anchored to the sender's time.
constexpr int64_t kResyncMs = 500;

} // namespace

G711Transcoder::~G711Transcoder()
{
    close();
}

int G711Transcoder::open(bool aLaw, int sampleRate, int channels)
{
    close();
    // Only mono or stereo is accepted.
    if (sampleRate <= 0 || channels < 1 || channels > 2)
        return RecordBadArgument;
    // G.711 is expanded by libavcodec's own decoder; it carries no header, the caller tells.
    const AVCodec *g711 = avcodec_find_decoder(aLaw ? AV_CODEC_ID_PCM_ALAW : AV_CODEC_ID_PCM_MULAW);
    if (!g711)
        return RecordUnsupported;
    m_decoder = avcodec_alloc_context3(g711);
    if (!m_decoder)
        return RecordIoError;
    m_decoder->sample_rate = sampleRate;
    av_channel_layout_default(&m_decoder->ch_layout, channels);
    if (avcodec_open2(m_decoder, g711, nullptr) < 0) {
        close();
        return RecordUnsupported;
    }
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return RecordUnsupported;
    m_encoder = avcodec_alloc_context3(codec);
    if (!m_encoder)
        return RecordIoError;
    m_encoder->sample_rate = sampleRate;
    av_channel_layout_default(&m_encoder->ch_layout, channels);
    m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    // Example: stereo at 8000 Hz gets 2 * 32000 = 64000 bit/s; mono at 48000 Hz gets 64000.
    m_encoder->bit_rate = channels * (sampleRate <= 16000 ? 32000 : 64000);
    m_encoder->time_base = AVRational{1, sampleRate};
    // The global header flag makes the encoder fill extradata, which is copied into m_config once
    // setup succeeds.
    m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(m_encoder, codec, nullptr) < 0) {
        close();
        return RecordUnsupported;
    }
    m_frame = av_frame_alloc();
    m_packet = av_packet_alloc();
    m_expanded = av_frame_alloc();
    if (!m_frame || !m_packet || !m_expanded) {
        close();
        return RecordIoError;
    }
    m_frame->format = AV_SAMPLE_FMT_FLTP;
    // frame_size is only known after avcodec_open2, so the frame buffer is sized here.
    m_frame->nb_samples = m_encoder->frame_size;
    m_frame->sample_rate = sampleRate;
    av_channel_layout_copy(&m_frame->ch_layout, &m_encoder->ch_layout);
    if (av_frame_get_buffer(m_frame, 0) < 0) {
        close();
        return RecordIoError;
    }
    m_config.assign(m_encoder->extradata, m_encoder->extradata + m_encoder->extradata_size);
    m_sampleRate = sampleRate;
    m_channels = channels;
    return RecordOk;
}

int G711Transcoder::frameSamples() const
{
    return m_encoder ? m_encoder->frame_size : 0;
}

int G711Transcoder::input(const uint8_t *data, size_t length, int64_t timestampMs, const Sink &sink)
{
    if (!m_encoder)
        return RecordNotOpen;
    // This is the sender time of the next sample. Example: origin 1000, 8000 samples encoded and
    // 800 pending, mono at 8000 Hz, gives 1000 + 8800 * 1000 / 8000 = 2100 ms.
    const int64_t expectedMs
            = m_originMs
              + (m_samplesIn + int64_t(m_pending.size()) / m_channels) * 1000 / m_sampleRate;
    // With a timestamp of 2700, the drift is 600 > 500, so the origin becomes 2700 - 1100 = 1600.
    if (!m_haveOrigin || std::llabs(timestampMs - expectedMs) > kResyncMs) {
        // Re-anchor so that the first pending sample keeps its place and the
        // new bytes start at the sender's time.
        m_originMs = timestampMs
                     - (m_samplesIn + int64_t(m_pending.size()) / m_channels) * 1000 / m_sampleRate;
        m_haveOrigin = true;
    }
    const int expanded = expand(data, length);
    if (expanded != RecordOk)
        return expanded;
    return encodePending(sink);
}

int G711Transcoder::expand(const uint8_t *data, size_t length)
{
    if (length == 0)
        return RecordOk;
    if (length > size_t(INT_MAX))
        return RecordBadArgument;
    // The packet only borrows the caller's bytes: the decoder copies what it keeps.
    m_packet->data = const_cast<uint8_t *>(data);
    m_packet->size = int(length);
    const int sent = avcodec_send_packet(m_decoder, m_packet);
    m_packet->data = nullptr;
    m_packet->size = 0;
    if (sent < 0)
        return RecordIoError;
    // Each input byte yields one float, counted across all channels.
    m_pending.reserve(m_pending.size() + length);
    while (avcodec_receive_frame(m_decoder, m_expanded) == 0) {
        const auto *samples = reinterpret_cast<const int16_t *>(m_expanded->data[0]);
        const size_t count = size_t(m_expanded->nb_samples) * size_t(m_channels);
        for (size_t i = 0; i < count; ++i)
            m_pending.push_back(samples[i] / 32768.0f);
        av_frame_unref(m_expanded);
    }
    return RecordOk;
}

int G711Transcoder::encodePending(const Sink &sink)
{
    const size_t perFrame = size_t(m_encoder->frame_size) * m_channels;
    size_t used = 0;
    int result = RecordOk;
    // The loop stops after the first sink or encoder error; the samples consumed up to then are
    // still dropped at the end.
    while (m_pending.size() - used >= perFrame && result == RecordOk) {
        if (av_frame_make_writable(m_frame) < 0)
            return RecordIoError;
        for (int c = 0; c < m_channels; ++c) {
            float *plane = reinterpret_cast<float *>(m_frame->data[c]);
            for (int s = 0; s < m_encoder->frame_size; ++s)
                plane[s] = m_pending[used + size_t(s) * m_channels + c];
        }
        // pts counts samples in the encoder's 1/sampleRate time base.
        m_frame->pts = m_samplesIn;
        m_samplesIn += m_encoder->frame_size;
        used += perFrame;
        result = encodeFrame(m_frame, sink);
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + long(used));
    return result;
}

int G711Transcoder::flush(const Sink &sink)
{
    if (!m_encoder)
        return RecordNotOpen;
    int result = RecordOk;
    if (!m_pending.empty()) {
        const size_t perFrame = size_t(m_encoder->frame_size) * m_channels;
        // Normally less than one frame is left, so this zero-pads it to exactly one frame.
        m_pending.resize(perFrame, 0.0f);
        result = encodePending(sink);
    }
    // A null frame puts the encoder into draining; after that it takes no more frames until it is
    // reopened.
    const int drained = encodeFrame(nullptr, sink);
    return result != RecordOk ? result : drained;
}

int G711Transcoder::encodeFrame(const AVFrame *frame, const Sink &sink)
{
    if (avcodec_send_frame(m_encoder, frame) < 0)
        return RecordIoError;
    for (;;) {
        const int ret = avcodec_receive_packet(m_encoder, m_packet);
        // EAGAIN means the encoder needs more input and EOF means draining is done; both end this
        // round without error.
        if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF)
            return RecordOk;
        if (ret < 0)
            return RecordIoError;
        // The encoder's priming frame comes out with a negative time; it is
        // placed at the first sample's time so the audio stays in step.
        int64_t timeMs = m_originMs + m_packet->pts * 1000 / m_sampleRate;
        if (m_packet->pts < 0)
            timeMs = m_originMs;
        // Output times are kept strictly increasing, even when integer division or a resync would
        // repeat or reverse them.
        if (timeMs <= m_lastOutMs)
            timeMs = m_lastOutMs + 1;
        m_lastOutMs = timeMs;
        const int result = sink(m_packet->data, size_t(m_packet->size), timeMs);
        av_packet_unref(m_packet);
        if (result != RecordOk)
            return result;
    }
}

void G711Transcoder::close()
{
    avcodec_free_context(&m_encoder);
    avcodec_free_context(&m_decoder);
    av_frame_free(&m_frame);
    av_frame_free(&m_expanded);
    av_packet_free(&m_packet);
    m_pending.clear();
    m_samplesIn = 0;
    m_originMs = 0;
    m_haveOrigin = false;
    // INT64_MIN ensures the first packet's time is never bumped.
    m_lastOutMs = INT64_MIN;
    m_config.clear();
}

} // namespace zentrik::record
