/*
 * Encodes 16-bit PCM for the talk path, either to AAC with ADTS headers or to A-law. AAC uses one
 * process-wide encoder set up by aacInit, replaced by each later aacInit and freed by aacRelease.
 * aacEncode queues samples as planar float in a FIFO and encodes every whole encoder frame it
 * holds. The A-law encoder is opened on first use and kept for the process. Each encoder is
 * guarded by its own mutex.
 */
#include "TalkEncoder.h"

#include "Adts.h"
#include "Log.h"
#include "ombrel.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace ombrel {

namespace {

struct AacEncoder
{
    AVCodecContext *ctx = nullptr;
    AVAudioFifo *fifo = nullptr; // planar float samples waiting for a whole frame
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    int channels = 0;
    int rateIndex = 0;
    int64_t pts = 0;

    ~AacEncoder()
    {
        avcodec_free_context(&ctx);
        if (fifo)
            av_audio_fifo_free(fifo);
        av_frame_free(&frame);
        av_packet_free(&packet);
    }
};

std::mutex g_aacMutex;       // guards g_aac
AacEncoder *g_aac = nullptr; // guarded by g_aacMutex

// Drains finished packets into out; returns the bytes written.
int drainPackets(AacEncoder &enc, uint8_t *out)
{
    int written = 0;
    constexpr int kAacLc = 2;
    while (avcodec_receive_packet(enc.ctx, enc.packet) == 0) {
        if (adts::writeHeader(
                    out + written, kAacLc, enc.rateIndex, enc.channels, size_t(enc.packet->size))) {
            std::memcpy(out + written + adts::kHeaderBytes, enc.packet->data, enc.packet->size);
            written += int(adts::kHeaderBytes) + enc.packet->size;
        }
        av_packet_unref(enc.packet);
    }
    return written;
}

} // namespace

int aacInit(int sampleRate, int sampleBits, int channels)
{
    // Only 16-bit mono or stereo at a rate with an ADTS sampling-rate index is accepted. On any
    // failure the previous encoder stays in place, and the unique_ptr frees the partial one.
    if (sampleBits != 16 || channels < 1 || channels > 2)
        return OM_ERR_PARAM;
    const int rateIndex = adts::rateIndex(sampleRate);
    if (rateIndex < 0)
        return OM_ERR_PARAM;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return OM_ERR_CODEC;

    auto enc = std::make_unique<AacEncoder>();
    enc->ctx = avcodec_alloc_context3(codec);
    enc->frame = av_frame_alloc();
    enc->packet = av_packet_alloc();
    if (!enc->ctx || !enc->frame || !enc->packet)
        return OM_ERR_NO_MEMORY;
    enc->channels = channels;
    enc->rateIndex = rateIndex;
    enc->ctx->sample_rate = sampleRate;
    enc->ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&enc->ctx->ch_layout, channels);
    // Two bits per sample, held to 16..64 kbit/s per channel: 8000 Hz mono gives 16000, and 48000
    // Hz stereo gives 2 * 64000 = 128000.
    enc->ctx->bit_rate = static_cast<int64_t>(channels) * std::clamp(sampleRate * 2, 16000, 64000);
    // Time stamps count samples, so pts advances by frame_size per encoded frame.
    enc->ctx->time_base = AVRational{1, sampleRate};
    enc->ctx->thread_count = 1;
    if (avcodec_open2(enc->ctx, codec, nullptr) < 0) {
        logf(LogError,
             "talk: cannot open the AAC encoder (%d Hz, %d channels)",
             sampleRate,
             channels);
        return OM_ERR_CODEC;
    }
    enc->fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, enc->ctx->frame_size * 4);
    if (!enc->fifo)
        return OM_ERR_NO_MEMORY;
    enc->frame->nb_samples = enc->ctx->frame_size;
    enc->frame->format = AV_SAMPLE_FMT_FLTP;
    enc->frame->sample_rate = sampleRate;
    av_channel_layout_default(&enc->frame->ch_layout, channels);
    if (av_frame_get_buffer(enc->frame, 0) < 0)
        return OM_ERR_NO_MEMORY;

    std::lock_guard<std::mutex> lock(g_aacMutex);
    delete g_aac;
    g_aac = enc.release();
    return OM_OK;
}

int aacEncode(uint8_t *out, const uint8_t *pcm, int length)
{
    if (!out || !pcm || length < 0)
        return OM_ERR_PARAM;
    std::lock_guard<std::mutex> lock(g_aacMutex);
    if (!g_aac)
        return OM_ERR_STATE;
    AacEncoder &enc = *g_aac;
    const int channels = enc.channels;
    // Bytes that do not make a whole sample for every channel are ignored: 1001 bytes of stereo
    // give 250 samples.
    const int samples = length / (2 * channels);
    if (samples > 0) {
        std::vector<float> planes(static_cast<size_t>(samples) * channels);
        std::vector<void *> pointers(channels);
        for (int c = 0; c < channels; ++c)
            pointers[c] = planes.data() + static_cast<size_t>(c) * samples;
        for (int i = 0; i < samples; ++i) {
            for (int c = 0; c < channels; ++c) {
                int16_t s;
                std::memcpy(&s, pcm + (static_cast<size_t>(i) * channels + c) * 2, 2);
                // Dividing by 32768 maps the int16 range onto [-1, 1).
                static_cast<float *>(pointers[c])[i] = s / 32768.0f;
            }
        }
        if (av_audio_fifo_write(enc.fifo, pointers.data(), samples) < samples)
            return OM_ERR_NO_MEMORY;
    }
    int written = 0;
    const int frameSize = enc.ctx->frame_size;
    // Samples short of a full frame stay in the FIFO for the next call, so a call can return 0
    // bytes.
    while (av_audio_fifo_size(enc.fifo) >= frameSize) {
        // The encoder may still reference the frame's buffers from the last send, so they are made
        // writable before the FIFO refills them.
        if (av_frame_make_writable(enc.frame) < 0)
            return OM_ERR_NO_MEMORY;
        av_audio_fifo_read(enc.fifo, reinterpret_cast<void **>(enc.frame->data), frameSize);
        enc.frame->pts = enc.pts;
        enc.pts += frameSize;
        if (avcodec_send_frame(enc.ctx, enc.frame) < 0)
            return OM_ERR_GENERIC;
        written += drainPackets(enc, out + written);
    }
    return written;
}

int aacRelease()
{
    std::lock_guard<std::mutex> lock(g_aacMutex);
    delete g_aac;
    g_aac = nullptr;
    return OM_OK;
}

namespace {

// libavcodec's A-law encoder, opened once for the process: a talk frame is a few hundred samples,
// and opening the codec builds its table.
struct AlawEncoder
{
    AVCodecContext *ctx = nullptr;
    AVPacket *packet = nullptr;
    ~AlawEncoder()
    {
        avcodec_free_context(&ctx);
        av_packet_free(&packet);
    }
};

std::mutex g_alawMutex;
std::unique_ptr<AlawEncoder> g_alaw; // guarded by g_alawMutex

// Called with g_alawMutex held. A failed open leaves g_alaw empty, so the next call tries again.
bool openAlaw()
{
    if (g_alaw)
        return true;
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_PCM_ALAW);
    if (!codec)
        return false;
    auto enc = std::make_unique<AlawEncoder>();
    enc->ctx = avcodec_alloc_context3(codec);
    enc->packet = av_packet_alloc();
    if (!enc->ctx || !enc->packet)
        return false;
    enc->ctx->sample_fmt = AV_SAMPLE_FMT_S16;
    enc->ctx->sample_rate = 8000; // A-law bytes do not depend on the rate
    av_channel_layout_default(&enc->ctx->ch_layout, 1);
    enc->ctx->time_base = AVRational{1, 8000};
    if (avcodec_open2(enc->ctx, codec, nullptr) < 0)
        return false;
    g_alaw = std::move(enc);
    return true;
}

} // namespace

// Input is mono 16-bit samples and output is one byte per sample, so out needs samples bytes. It
// returns the byte count, 0 for no samples, or OM_ERR_GENERIC.
int alawEncode(uint8_t *out, const uint8_t *pcm, int samples)
{
    if (samples <= 0)
        return 0;
    std::lock_guard<std::mutex> lock(g_alawMutex);
    if (!openAlaw())
        return OM_ERR_GENERIC;
    // A frame of exactly samples samples is allocated for each call and freed before returning.
    AVFrame *frame = av_frame_alloc();
    if (!frame)
        return OM_ERR_GENERIC;
    frame->format = AV_SAMPLE_FMT_S16;
    frame->sample_rate = 8000;
    frame->nb_samples = samples;
    av_channel_layout_default(&frame->ch_layout, 1);
    int written = OM_ERR_GENERIC;
    if (av_frame_get_buffer(frame, 0) == 0) {
        std::memcpy(frame->data[0], pcm, size_t(samples) * 2);
        if (avcodec_send_frame(g_alaw->ctx, frame) == 0
            && avcodec_receive_packet(g_alaw->ctx, g_alaw->packet) == 0) {
            // The copy is capped at samples bytes, the most the encoder should produce for this
            // frame.
            written = std::min(g_alaw->packet->size, samples);
            std::memcpy(out, g_alaw->packet->data, size_t(written));
            av_packet_unref(g_alaw->packet);
        }
    }
    av_frame_free(&frame);
    return written;
}

} // namespace ombrel
