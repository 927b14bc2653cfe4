// libavcodec decoders of one port. Owned and used by the port's decode
// thread only.
#pragma once

#include "Bitstream.h"
#include "Log.h"

#include <cstdint>
#include <functional>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace ombrel {

class VideoDecoder
{
public:
    // A finished picture in the packed layout. The sink may swap the buffer
    // for another one (the decoder reuses whatever it gets back).
    using Sink = std::function<void(
            std::vector<uint8_t> &picture, int width, int height, int64_t timestampMs)>;

    VideoDecoder(int port, VideoCodec codec, std::vector<uint8_t> parameterSets);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder &) = delete;
    VideoDecoder &operator=(const VideoDecoder &) = delete;

    bool isOpen() const { return m_ctx != nullptr; }
    VideoCodec codec() const { return m_codec; }

    // Decodes one access unit. Frames before the first key frame, and after a
    // decoding error up to the next key frame, are dropped. skipNonReference
    // lets the decoder skip frames nothing refers to (used when behind).
    // packet: data with input padding, pts set in ms.
    void decode(AVPacket *packet, bool key, bool skipNonReference, const Sink &sink);

    // Forget the frames in flight; decoding resumes at the next key frame.
    void restartAtKeyFrame();

    int64_t framesDropped() const { return m_framesDropped; }

private:
    void receive(const Sink &sink);
    void fail(const char *what, int error);

    int m_port = 0;
    VideoCodec m_codec = VideoCodec::None;
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    SwsContext *m_scaler = nullptr;
    std::vector<uint8_t> m_picture;
    bool m_waitForKey = true;
    bool m_skipping = false;
    int64_t m_framesDropped = 0;
    LogLimiter m_errorLog{5000};
};

class AudioDecoder
{
public:
    // Signed 16-bit interleaved PCM; valid during the call.
    using Sink = std::function<void(
            const uint8_t *pcm, int length, int sampleRate, int channels, int64_t timestampMs)>;

    // outRate/outChannels: the PCM wanted (0 = whatever the stream has).
    AudioDecoder(int port, AudioCodec codec, int headerRate, int headerChannels);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder &) = delete;
    AudioDecoder &operator=(const AudioDecoder &) = delete;

    bool isOpen() const { return m_ctx != nullptr; }
    void decode(AVPacket *packet, const Sink &sink);

private:
    void receive(int64_t timestampMs, const Sink &sink);
    bool convert(const AVFrame *frame, int64_t timestampMs, const Sink &sink);

    int m_port = 0;
    AudioCodec m_codec = AudioCodec::None;
    int m_outRate = 0;
    int m_outChannels = 0;
    AVCodecContext *m_ctx = nullptr;
    AVFrame *m_frame = nullptr;
    SwrContext *m_resampler = nullptr;
    int m_resamplerInRate = 0;
    int m_resamplerInChannels = 0;
    int m_resamplerInFormat = -1;
    std::vector<uint8_t> m_pcm;
    LogLimiter m_errorLog{5000};
};

} // namespace ombrel
