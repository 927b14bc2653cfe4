/*
 * Wraps libavcodec decoding for one port. VideoDecoder opens an H.264 or H.265 decoder with the
 * parameter sets as extradata, drops access units until a key frame, drains every frame each
 * packet yields, discards damaged frames, and passes packed pictures to a sink. AudioDecoder opens
 * an AAC or G.711 decoder and hands the sink interleaved signed 16-bit PCM, converting with
 * libswresample when the rate, channel count or sample format differ from what was asked for. When
 * a constructor fails, m_ctx stays null, so isOpen() is false and decode does nothing. Repeated
 * warnings are thinned by a LogLimiter.
 */
#include "Decoders.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "Picture.h"

#include <cstring>

namespace ombrel {

namespace {
// Returns buffer so that the text can be used directly as a logf argument.
const char *errorText(int error, char *buffer, size_t size)
{
    av_strerror(error, buffer, size);
    return buffer;
}

// A context for decoder with *frame allocated; null (the context freed) when
// either could not be had. No decoder gives null and no frame.
AVCodecContext *allocDecoder(const AVCodec *decoder, AVFrame **frame)
{
    // On failure *frame may still hold an allocated frame. Both callers pass their member frame,
    // which their destructors free.
    if (!decoder)
        return nullptr;
    AVCodecContext *ctx = avcodec_alloc_context3(decoder);
    *frame = av_frame_alloc();
    if (!ctx || !*frame) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    return ctx;
}

// Opens ctx with decoder; false, the failure logged and ctx freed, when it
// cannot.
bool openDecoder(AVCodecContext *&ctx, const AVCodec *decoder, int port, const char *codecName)
{
    // ctx is taken by reference so that freeing it on failure also nulls the caller's pointer.
    const int result = avcodec_open2(ctx, decoder, nullptr);
    if (result >= 0)
        return true;
    char text[128];
    logf(LogError,
         "port %d: cannot open the %s decoder (%s)",
         port,
         codecName,
         errorText(result, text, sizeof text));
    avcodec_free_context(&ctx);
    return false;
}
} // namespace

// ---------------------------------------------------------------- video

VideoDecoder::VideoDecoder(int port, VideoCodec codec, std::vector<uint8_t> parameterSets)
    : m_port(port)
    , m_codec(codec)
{
    const AVCodec *decoder
            = avcodec_find_decoder(codec == VideoCodec::H265 ? AV_CODEC_ID_HEVC : AV_CODEC_ID_H264);
    AVCodecContext *ctx = allocDecoder(decoder, &m_frame);
    if (!ctx)
        return;
    // One decode thread per port: the ports give the parallelism, and frame
    // threads would add a frame of delay per thread to live pictures.
    ctx->thread_count = 1;
    // Frames the decoder knows to be broken are not handed out.
    ctx->flags &= ~AV_CODEC_FLAG_OUTPUT_CORRUPT;
    // The copy is zero-padded by AV_INPUT_BUFFER_PADDING_SIZE bytes, as libavcodec requires for
    // input buffers. The context owns extradata and frees it with itself. If the allocation fails,
    // the decoder opens without parameter sets and has to find them in the stream.
    if (!parameterSets.empty()) {
        ctx->extradata = static_cast<uint8_t *>(
                av_mallocz(parameterSets.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (ctx->extradata) {
            std::memcpy(ctx->extradata, parameterSets.data(), parameterSets.size());
            ctx->extradata_size = static_cast<int>(parameterSets.size());
        }
    }
    if (!openDecoder(ctx, decoder, port, videoCodecName(codec)))
        return;
    // m_ctx is set only after a successful open, so isOpen() reports a usable decoder.
    m_ctx = ctx;
    logf(LogDebug,
         "port %d: %s decoder opened, %zu bytes of parameter sets",
         port,
         videoCodecName(codec),
         parameterSets.size());
}

VideoDecoder::~VideoDecoder()
{
    // Each of these free functions accepts a null pointer, so a decoder whose construction failed
    // can still be destroyed.
    avcodec_free_context(&m_ctx);
    av_frame_free(&m_frame);
    sws_freeContext(m_scaler);
}

void VideoDecoder::restartAtKeyFrame()
{
    // The flush drops the reference pictures. Without it, frames decoded after the restart could
    // refer to pictures from before the break.
    if (m_ctx)
        avcodec_flush_buffers(m_ctx);
    m_waitForKey = true;
}

void VideoDecoder::fail(const char *what, int error)
{
    // The restart happens even when the log line is held back. error 0 stands for a frame that
    // decoded but was flagged as damaged.
    restartAtKeyFrame();
    if (m_errorLog.allow()) {
        char text[128];
        logf(LogWarning,
             "port %d: %s video frame dropped (%s); decoding resumes at the next key frame"
             " (%d similar messages suppressed)",
             m_port,
             what,
             error ? errorText(error, text, sizeof text) : "damaged picture",
             m_errorLog.suppressed());
    }
}

void VideoDecoder::decode(AVPacket *packet, bool key, bool skipNonReference, const Sink &sink)
{
    if (!m_ctx)
        return;
    // m_waitForKey starts true, so a stream that begins mid-GOP shows nothing until its first key
    // frame.
    if (m_waitForKey) {
        if (!key) {
            ++m_framesDropped;
            return;
        }
        m_waitForKey = false;
    }
    // skip_frame is written only when the wanted mode changes.
    if (skipNonReference != m_skipping) {
        m_ctx->skip_frame = skipNonReference ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
        m_skipping = skipNonReference;
    }
    const int result = avcodec_send_packet(m_ctx, packet);
    // Any failure other than EAGAIN counts the frame as dropped and sends the decoder back to
    // waiting for a key frame.
    if (result < 0 && result != AVERROR(EAGAIN)) {
        ++m_framesDropped;
        fail("undecodable", result);
        return;
    }
    receive(sink);
}

void VideoDecoder::receive(const Sink &sink)
{
    // Drains every frame that is ready. One packet can produce several frames, or none until later
    // packets arrive.
    for (;;) {
        const int result = avcodec_receive_frame(m_ctx, m_frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return;
        if (result < 0) {
            ++m_framesDropped;
            fail("undecodable", result);
            return;
        }
        if (m_frame->decode_error_flags != 0 || (m_frame->flags & AV_FRAME_FLAG_CORRUPT)) {
            av_frame_unref(m_frame);
            ++m_framesDropped;
            // Returning here leaves nothing to drain, because fail has already flushed the
            // decoder.
            fail("damaged", 0);
            return;
        }
        int width = 0;
        int height = 0;
        // Packets carry pts in milliseconds, so the timestamp passed to the sink is in
        // milliseconds too.
        const int64_t timestamp = m_frame->best_effort_timestamp != AV_NOPTS_VALUE
                                          ? m_frame->best_effort_timestamp
                                          : m_frame->pts;
        // The frame is unreferenced before the sink runs, so the decoder's buffers are free while
        // the sink works. A picture whose layout cannot be packed is skipped, and the loop goes on
        // to the next frame.
        if (packPicture(m_frame, m_picture, width, height, &m_scaler)) {
            av_frame_unref(m_frame);
            sink(m_picture, width, height, timestamp);
        } else {
            av_frame_unref(m_frame);
            if (m_errorLog.allow())
                logf(LogWarning, "port %d: picture of an unsupported layout dropped", m_port);
        }
    }
}

// ---------------------------------------------------------------- audio

AudioDecoder::AudioDecoder(int port, AudioCodec codec, int headerRate, int headerChannels)
    : m_port(port)
    , m_codec(codec)
{
    // Header values outside 4000–96000 Hz or 1–2 channels are ignored, which leaves 0 (keep what
    // the stream has).
    if (headerRate >= 4000 && headerRate <= 96000)
        m_outRate = headerRate;
    if (headerChannels >= 1 && headerChannels <= 2)
        m_outChannels = headerChannels;

    AVCodecID id = AV_CODEC_ID_AAC;
    if (codec == AudioCodec::G711A)
        id = AV_CODEC_ID_PCM_ALAW;
    else if (codec == AudioCodec::G711U)
        id = AV_CODEC_ID_PCM_MULAW;
    const AVCodec *decoder = avcodec_find_decoder(id);
    AVCodecContext *ctx = allocDecoder(decoder, &m_frame);
    if (!ctx)
        return;
    ctx->thread_count = 1;
    if (codec != AudioCodec::Aac) {
        // G.711 carries no header of its own: the stream header tells.
        ctx->sample_rate = m_outRate ? m_outRate : 8000;
        av_channel_layout_default(&ctx->ch_layout, m_outChannels ? m_outChannels : 1);
    }
    if (!openDecoder(ctx, decoder, port, audioCodecName(codec)))
        return;
    m_ctx = ctx;
}

AudioDecoder::~AudioDecoder()
{
    avcodec_free_context(&m_ctx);
    av_frame_free(&m_frame);
    swr_free(&m_resampler);
}

void AudioDecoder::decode(AVPacket *packet, const Sink &sink)
{
    if (!m_ctx)
        return;
    // A rejected packet is only logged; unlike video, there is no key-frame wait to restart.
    const int result = avcodec_send_packet(m_ctx, packet);
    if (result < 0 && result != AVERROR(EAGAIN)) {
        if (m_errorLog.allow()) {
            char text[128];
            logf(LogWarning,
                 "port %d: %s audio frame dropped (%s; %d similar messages suppressed)",
                 m_port,
                 audioCodecName(m_codec),
                 errorText(result, text, sizeof text),
                 m_errorLog.suppressed());
        }
        return;
    }
    // The packet's millisecond pts is given to every frame this packet yields.
    receive(packet->pts, sink);
}

void AudioDecoder::receive(int64_t timestampMs, const Sink &sink)
{
    for (;;) {
        const int result = avcodec_receive_frame(m_ctx, m_frame);
        // Any negative result ends the loop, errors included, without a log line.
        if (result < 0)
            return;
        convert(m_frame, timestampMs, sink);
        av_frame_unref(m_frame);
    }
}

bool AudioDecoder::convert(const AVFrame *frame, int64_t timestampMs, const Sink &sink)
{
    const int inRate = frame->sample_rate;
    const int inChannels = frame->ch_layout.nb_channels;
    if (inRate <= 0 || inChannels <= 0 || frame->nb_samples <= 0)
        return false;
    const int outRate = m_outRate ? m_outRate : inRate;
    const int outChannels = m_outChannels ? m_outChannels : inChannels;

    // The pass-through case. AV_SAMPLE_FMT_S16 is already interleaved, so length = samples ×
    // channels × 2; for example, 160 mono G.711 samples give 320 bytes.
    if (frame->format == AV_SAMPLE_FMT_S16 && inRate == outRate && inChannels == outChannels) {
        sink(frame->data[0], frame->nb_samples * inChannels * 2, outRate, outChannels, timestampMs);
        return true;
    }

    // The output side depends only on the input side and the fixed m_out* members, so input rate,
    // channels and format are enough to decide when the resampler must be rebuilt.
    if (!m_resampler || m_resamplerInRate != inRate || m_resamplerInChannels != inChannels
        || m_resamplerInFormat != frame->format) {
        swr_free(&m_resampler);
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, outChannels);
        AVChannelLayout inLayout;
        av_channel_layout_default(&inLayout, inChannels);
        const int result = swr_alloc_set_opts2(&m_resampler,
                                               &outLayout,
                                               AV_SAMPLE_FMT_S16,
                                               outRate,
                                               &inLayout,
                                               static_cast<AVSampleFormat>(frame->format),
                                               inRate,
                                               0,
                                               nullptr);
        av_channel_layout_uninit(&outLayout);
        av_channel_layout_uninit(&inLayout);
        // A mono stream played as stereo goes to both sides at full level.
        if (result >= 0 && inChannels == 1 && outChannels == 2) {
            const double bothSides[2] = {1.0, 1.0};
            swr_set_matrix(m_resampler, bothSides, 1);
        }
        if (result < 0 || swr_init(m_resampler) < 0) {
            swr_free(&m_resampler);
            if (m_errorLog.allow())
                logf(LogError, "port %d: cannot convert the decoded audio", m_port);
            return false;
        }
        m_resamplerInRate = inRate;
        m_resamplerInChannels = inChannels;
        m_resamplerInFormat = frame->format;
    }
    // An upper bound on the output, including samples the resampler still holds from earlier
    // calls; m_pcm is sized to it in bytes.
    const int capacity = swr_get_out_samples(m_resampler, frame->nb_samples);
    if (capacity <= 0)
        return false;
    m_pcm.resize(static_cast<size_t>(capacity) * outChannels * 2);
    uint8_t *out[1] = {m_pcm.data()};
    const int samples = swr_convert(m_resampler,
                                    out,
                                    capacity,
                                    const_cast<const uint8_t **>(frame->extended_data),
                                    frame->nb_samples);
    if (samples <= 0)
        return false;
    sink(m_pcm.data(), samples * outChannels * 2, outRate, outChannels, timestampMs);
    return true;
}

} // namespace ombrel
