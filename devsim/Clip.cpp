#include "Clip.h"

#include <cmath>
#include <cstring>
#include <map>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

namespace devsim {

// White, yellow, cyan, green, magenta, red, blue (BT.601, 75 %).
const Yuv kBars[7] = {{180, 128, 128}, {162, 44, 142}, {131, 156, 44}, {112, 72, 58},
                      {84, 184, 198},  {65, 100, 212}, {35, 212, 114}};

namespace {

// 3x5 digits, one row per 3 bits.
const uint8_t kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};

void fillRect(AVFrame *f, int x0, int y0, int w, int h, Yuv c)
{
    for (int y = std::max(0, y0); y < std::min(f->height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(f->width, x0 + w); ++x)
            f->data[0][y * f->linesize[0] + x] = uint8_t(c.y);
    for (int y = std::max(0, y0 / 2); y < std::min(f->height / 2, (y0 + h) / 2); ++y)
        for (int x = std::max(0, x0 / 2); x < std::min(f->width / 2, (x0 + w) / 2); ++x) {
            f->data[1][y * f->linesize[1] + x] = uint8_t(c.u);
            f->data[2][y * f->linesize[2] + x] = uint8_t(c.v);
        }
}

// 3x5 capitals A..Z.
const uint8_t kLetters[26][5] = {{2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
                                 {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
                                 {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
                                 {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
                                 {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
                                 {7, 1, 2, 4, 7}};

void drawGlyph(AVFrame *f, int x, int y, int scale, const uint8_t rows[5])
{
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[r] & (4 >> c))
                fillRect(f, x + c * scale, y + r * scale, scale, scale, {235, 128, 128});
}

void drawText(AVFrame *f, int x, int y, int scale, const std::string &digits)
{
    static const uint8_t dash[5] = {0, 0, 7, 0, 0}, dot[5] = {0, 0, 0, 0, 2};
    for (char ch : digits) {
        if (ch >= 'a' && ch <= 'z')
            ch = char(ch - 'a' + 'A');
        if (ch >= 'A' && ch <= 'Z') {
            drawGlyph(f, x, y, scale, kLetters[ch - 'A']);
        } else if (ch == '-' || ch == '_') {
            drawGlyph(f, x, y, scale, dash);
        } else if (ch == '.') {
            drawGlyph(f, x, y, scale, dot);
        } else if (ch >= '0' && ch <= '9') {
            for (int r = 0; r < 5; ++r)
                for (int c = 0; c < 3; ++c)
                    if (kDigits[ch - '0'][r] & (4 >> c))
                        fillRect(f, x + c * scale, y + r * scale, scale, scale, {235, 128, 128});
        } else if (ch == ':') {
            fillRect(f, x + scale, y + scale, scale, scale, {235, 128, 128});
            fillRect(f, x + scale, y + 3 * scale, scale, scale, {235, 128, 128});
        }
        x += 4 * scale;
    }
}

void drawFrame(AVFrame *f, int index, int fps, const std::string &label)
{
    const int w = f->width, h = f->height;
    const int barsH = h * 2 / 3;
    for (int i = 0; i < 7; ++i)
        fillRect(f, i * w / 7, 0, (i + 1) * w / 7 - i * w / 7, barsH, kBars[i]);
    fillRect(f, 0, barsH, w, h - barsH, {16, 128, 128});
    // moving square
    int box = std::max(8, h / 10);
    int travel = std::max(1, w - box);
    int pos = (index * std::max(2, w / 50)) % (2 * travel);
    if (pos > travel)
        pos = 2 * travel - pos;
    fillRect(f, pos, barsH + 2, box, box, {235, 128, 128});
    // label, frame counter and clip clock
    int scale = std::max(1, h / 90);
    if (!label.empty())
        drawText(f, 4, barsH + box + 4, scale, label.substr(0, size_t(std::max(1, (w - 8) / (4 * scale)))));
    char text[32];
    std::snprintf(text, sizeof text, "%06d", index);
    drawText(f, 4, h - 6 * scale - 2, scale, text);
    int sec = index / std::max(1, fps);
    std::snprintf(text, sizeof text, "%02d:%02d", sec / 60, sec % 60);
    drawText(f, w - 22 * scale, h - 6 * scale - 2, scale, text);
}

// Splits Annex-B into NAL units (start code included).
std::vector<std::string> nalUnits(const std::string &au)
{
    std::vector<size_t> starts;
    for (size_t i = 0; i + 3 <= au.size(); ++i)
        if (au[i] == 0 && au[i + 1] == 0 && (au[i + 2] == 1 || (i + 3 < au.size() && au[i + 2] == 0 && au[i + 3] == 1))) {
            starts.push_back(i);
            i += 2;
        }
    std::vector<std::string> out;
    for (size_t k = 0; k < starts.size(); ++k)
        out.push_back(au.substr(starts[k], (k + 1 < starts.size() ? starts[k + 1] : au.size()) - starts[k]));
    return out;
}

int nalType(const std::string &nal, bool hevc)
{
    size_t p = (nal.size() > 3 && nal[2] == 1) ? 3 : 4;
    if (p >= nal.size())
        return -1;
    uint8_t b = uint8_t(nal[p]);
    return hevc ? (b >> 1) & 0x3F : b & 0x1F;
}

std::shared_ptr<VideoClip> encodeVideo(const std::string &codecName, int width, int height, int fps, int keyInterval,
                                       int seconds, const std::string &label)
{
    av_log_set_level(AV_LOG_ERROR);
    const bool hevc = codecName == "H265";
    const AVCodec *codec = avcodec_find_encoder_by_name(hevc ? "libx265" : "libx264");
    if (!codec)
        return nullptr;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->width = width & ~1;
    ctx->height = height & ~1;
    ctx->time_base = AVRational{1, fps};
    ctx->framerate = AVRational{fps, 1};
    ctx->pix_fmt = AV_PIX_FMT_YUV420P;
    ctx->gop_size = keyInterval;
    ctx->keyint_min = keyInterval;
    ctx->max_b_frames = 0;
    ctx->thread_count = 1;
    av_opt_set(ctx->priv_data, "preset", "ultrafast", 0);
    av_opt_set(ctx->priv_data, "tune", "zerolatency", 0);
    if (hevc)
        av_opt_set(ctx->priv_data, "x265-params", "repeat-headers=1:log-level=none:scenecut=0", 0);
    else
        av_opt_set(ctx->priv_data, "x264-params", "scenecut=0:repeat-headers=1", 0);
    av_opt_set(ctx->priv_data, "crf", "30", 0);
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    auto clip = std::make_shared<VideoClip>();
    clip->codec = hevc ? "H265" : "H264";
    clip->width = ctx->width;
    clip->height = ctx->height;
    clip->fps = fps;
    clip->keyInterval = keyInterval;
    AVFrame *frame = av_frame_alloc();
    frame->format = ctx->pix_fmt;
    frame->width = ctx->width;
    frame->height = ctx->height;
    av_frame_get_buffer(frame, 0);
    AVPacket *pkt = av_packet_alloc();
    const int total = std::max(1, seconds) * fps;
    auto drain = [&] {
        while (avcodec_receive_packet(ctx, pkt) == 0) {
            Packet p;
            p.data.assign(reinterpret_cast<const char *>(pkt->data), size_t(pkt->size));
            p.key = (pkt->flags & AV_PKT_FLAG_KEY) != 0;
            clip->frames.push_back(std::move(p));
            av_packet_unref(pkt);
        }
    };
    for (int i = 0; i < total; ++i) {
        av_frame_make_writable(frame);
        drawFrame(frame, i, fps, label);
        frame->pts = i;
        frame->pict_type = (i % keyInterval == 0) ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
        avcodec_send_frame(ctx, frame);
        drain();
    }
    avcodec_send_frame(ctx, nullptr);
    drain();
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    if (clip->frames.empty() || !clip->frames.front().key)
        return nullptr;
    for (const std::string &nal : nalUnits(clip->frames.front().data)) {
        int t = nalType(nal, hevc);
        if ((!hevc && (t == 7 || t == 8)) || (hevc && t >= 32 && t <= 34))
            clip->extra += nal;
    }
    return clip;
}

std::string adts(int payload, int sampleRate)
{
    static const int rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000};
    int idx = 11;
    for (int i = 0; i < 12; ++i)
        if (rates[i] == sampleRate)
            idx = i;
    int len = payload + 7;
    std::string h(7, '\0');
    h[0] = char(0xFF);
    h[1] = char(0xF1);
    h[2] = char((1 << 6) | (idx << 2)); // AAC LC, mono
    h[3] = char((1 << 6) | ((len >> 11) & 3));
    h[4] = char((len >> 3) & 0xFF);
    h[5] = char(((len & 7) << 5) | 0x1F);
    h[6] = char(0xFC);
    return h;
}

uint8_t alaw(int16_t pcm)
{
    int sign = (pcm >> 8) & 0x80;
    int v = sign ? -pcm - 1 : pcm;
    if (v > 32635)
        v = 32635;
    int exp = 7;
    for (int mask = 0x4000; !(v & mask) && exp > 0; mask >>= 1)
        --exp;
    int mant = (v >> (exp ? exp + 3 : 4)) & 0x0F;
    return uint8_t(((exp << 4) | mant | (sign ^ 0x80)) ^ 0x55);
}

uint8_t ulaw(int16_t pcm)
{
    const int bias = 0x84;
    int sign = (pcm >> 8) & 0x80;
    int v = sign ? -int(pcm) : int(pcm);
    v = std::min(v, 32635) + bias;
    int exp = 7;
    for (int mask = 0x4000; !(v & mask) && exp > 0; mask >>= 1)
        --exp;
    int mant = (v >> (exp + 3)) & 0x0F;
    return uint8_t(~(sign | (exp << 4) | mant));
}

std::shared_ptr<AudioClip> encodeAudio(const std::string &codecName, int seconds)
{
    auto clip = std::make_shared<AudioClip>();
    clip->codec = codecName;
    clip->sampleRate = 8000;
    const int total = 8000 * std::max(1, seconds);
    std::vector<int16_t> pcm(static_cast<size_t>(total));
    for (int i = 0; i < total; ++i)
        pcm[size_t(i)] = int16_t(8000 * std::sin(2 * M_PI * 440.0 * i / 8000.0));
    if (codecName == "G711A" || codecName == "G711U") {
        clip->frameSamples = 320;
        clip->bitrate = 64000;
        for (int off = 0; off + 320 <= total; off += 320) {
            Packet p;
            for (int i = 0; i < 320; ++i)
                p.data.push_back(char(codecName == "G711A" ? alaw(pcm[size_t(off + i)]) : ulaw(pcm[size_t(off + i)])));
            clip->frames.push_back(std::move(p));
        }
        return clip;
    }
    const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec)
        return nullptr;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    ctx->sample_rate = 8000;
    ctx->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&ctx->ch_layout, 1);
    ctx->bit_rate = 24000;
    if (avcodec_open2(ctx, codec, nullptr) < 0) {
        avcodec_free_context(&ctx);
        return nullptr;
    }
    clip->codec = "AAC";
    clip->frameSamples = ctx->frame_size;
    clip->bitrate = 24000;
    AVFrame *frame = av_frame_alloc();
    frame->nb_samples = ctx->frame_size;
    frame->format = ctx->sample_fmt;
    av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
    av_frame_get_buffer(frame, 0);
    AVPacket *pkt = av_packet_alloc();
    auto drain = [&] {
        while (avcodec_receive_packet(ctx, pkt) == 0) {
            Packet p;
            p.data = adts(pkt->size, 8000);
            p.data.append(reinterpret_cast<const char *>(pkt->data), size_t(pkt->size));
            clip->frames.push_back(std::move(p));
            av_packet_unref(pkt);
        }
    };
    for (int off = 0; off + ctx->frame_size <= total; off += ctx->frame_size) {
        av_frame_make_writable(frame);
        float *dst = reinterpret_cast<float *>(frame->data[0]);
        for (int i = 0; i < ctx->frame_size; ++i)
            dst[i] = pcm[size_t(off + i)] / 32768.0f;
        frame->pts = off;
        avcodec_send_frame(ctx, frame);
        drain();
    }
    avcodec_send_frame(ctx, nullptr);
    drain();
    av_packet_free(&pkt);
    av_frame_free(&frame);
    avcodec_free_context(&ctx);
    return clip;
}

// One entry per format; the map lock is held only to find the entry, the
// entry's own lock while it is encoded, so formats encode in parallel.
template <class Clip>
struct Entry {
    std::mutex mutex;
    bool done = false;
    std::shared_ptr<const Clip> clip; // guarded by mutex
};
std::mutex g_cacheMutex; // guards both maps
std::map<std::string, std::shared_ptr<Entry<VideoClip>>> g_video;
std::map<std::string, std::shared_ptr<Entry<AudioClip>>> g_audio;

template <class Clip, class Make>
std::shared_ptr<const Clip> cached(std::map<std::string, std::shared_ptr<Entry<Clip>>> &map, const std::string &key,
                                   Make make)
{
    std::shared_ptr<Entry<Clip>> e;
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        auto &slot = map[key];
        if (!slot)
            slot = std::make_shared<Entry<Clip>>();
        e = slot;
    }
    std::lock_guard<std::mutex> lock(e->mutex);
    if (!e->done) {
        e->clip = make();
        e->done = true;
    }
    return e->clip;
}

} // namespace

std::shared_ptr<const VideoClip> videoClip(const std::string &codec, int width, int height, int fps, int keyInterval,
                                           int seconds, const std::string &label)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s/%dx%d/%d/%d/%d/", codec.c_str(), width, height, fps, keyInterval, seconds);
    std::string key = buf + label;
    return cached(g_video, key, [&] { return encodeVideo(codec, width, height, fps, keyInterval, seconds, label); });
}

std::shared_ptr<const AudioClip> audioClip(const std::string &codec, int seconds)
{
    std::string key = codec + "/" + std::to_string(seconds);
    return cached(g_audio, key, [&] { return encodeAudio(codec, seconds); });
}

} // namespace devsim
