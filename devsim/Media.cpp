// Live streams: header first, then the pre-encoded clip looped with fresh
// wall-clock timestamps, paced at the configured frame rate.
#include "Clip.h"
#include "Sim.h"

#include "zentrik.h"
#include "zk_wire.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace devsim {

namespace {

// Builds the format from the config alone: stream 0 takes the main size and any other stream
// number takes the sub size. The generation keeps LiveFormat's default, so no stored override is
// looked at.
LiveFormat configFormat(const DeviceConfig &cfg, int stream)
{
    LiveFormat f;
    f.codec = cfg.codec;
    f.width = stream == 0 ? cfg.mainWidth : cfg.subWidth;
    f.height = stream == 0 ? cfg.mainHeight : cfg.subHeight;
    f.fps = cfg.fps;
    f.keyInterval = cfg.keyInterval;
    return f;
}

// Asks videoClip for a clip of this codec, size, rate and key interval, lasting the simulator's
// clipSeconds. With drawName on, the picture carries the label pictureLabel gives for the channel.
// Callers treat a null result as no video.
std::shared_ptr<const VideoClip>
clipFor(const DeviceConfig &cfg, const LiveFormat &f, int channel = 0)
{
    return videoClip(f.codec,
                     f.width,
                     f.height,
                     f.fps,
                     f.keyInterval,
                     g_sim->config.clipSeconds,
                     g_sim->config.drawName ? pictureLabel(cfg, channel) : std::string());
}

// Null when the device has audio turned off, so every caller tests the result before using it.
std::shared_ptr<const AudioClip> audioFor(const DeviceConfig &cfg)
{
    return cfg.audio ? audioClip(cfg.audioCodec, g_sim->config.clipSeconds) : nullptr;
}

// Zero-fills the whole field, then copies at most size - 1 bytes, so the field always ends in a
// NUL and a longer src is cut short.
void copyText(char *dst, size_t size, const std::string &src)
{
    std::memset(dst, 0, size);
    std::memcpy(dst, src.data(), std::min(size - 1, src.size()));
}

// Wall-clock milliseconds since the epoch, keeping the microsecond part as a fraction; for
// example, 1500 µs gives 1.5.
double wallMs()
{
    using namespace std::chrono;
    return double(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count())
           / 1000.0;
}

} // namespace

// Only cameras (KindIpc) with stream 0 or 1 get the stored override; other kinds and stream
// numbers get the plain config. The generation is read under d.m even when no override is set, so
// streamTo can notice a later change.
LiveFormat liveFormat(Device &d, int stream)
{
    LiveFormat f = configFormat(d.cfg, stream);
    if (d.cfg.kind != KindIpc || stream < 0 || stream > 1)
        return f;
    std::lock_guard<std::mutex> lock(d.m);
    const Device::MediaOverride &o = d.mediaOverride[stream];
    f.generation = d.mediaGeneration;
    if (!o.set)
        return f;
    f.codec = o.codec;
    f.width = o.width;
    f.height = o.height;
    if (o.fps != f.fps) {
        // Key frames as often in time as the config gives them.
        f.keyInterval = std::max(1, f.keyInterval * o.fps / std::max(1, f.fps));
        f.fps = o.fps;
    }
    return f;
}

// Only recorders with more than one channel get a suffix. The channel is zero-based, so channel 0
// reads " CH 01".
std::string pictureLabel(const DeviceConfig &cfg, int channel)
{
    if (cfg.kind != KindNvr || cfg.channels <= 1)
        return cfg.name;
    char suffix[16] = {};
    std::snprintf(suffix, sizeof suffix, " CH %02d", channel + 1);
    return cfg.name + suffix;
}

std::string mediaHeader(const DeviceConfig &cfg, int stream)
{
    return mediaHeader(cfg, configFormat(cfg, stream), stream);
}

// Fills a zeroed binary ZK_MediaHeader and returns its raw bytes as a string of exactly its size.
// The clip is looked up for channel 0. Video bitrate is fixed at 2048 for stream 0 and 512 for any
// other stream. Audio is always declared as 16-bit mono.
std::string mediaHeader(const DeviceConfig &cfg, const LiveFormat &format, int stream)
{
    ZK_MediaHeader mh;
    std::memset(&mh, 0, sizeof mh);
    std::memcpy(mh.magic, "ZKMH", 4);
    mh.version = 1;
    auto v = clipFor(cfg, format);
    if (v) {
        mh.hasVideo = 1;
        copyText(mh.video.name, sizeof mh.video.name, v->codec);
        mh.video.width = v->width;
        mh.video.height = v->height;
        mh.video.bitrateKbps = stream == 0 ? 2048 : 512;
        mh.video.frameRate = v->fps;
        mh.video.keyInterval = v->keyInterval;
        // Codec extra data longer than the header's field is cut short; extraLength records how
        // many bytes were kept.
        size_t n = std::min(v->extra.size(), sizeof mh.video.extra);
        std::memcpy(mh.video.extra, v->extra.data(), n);
        mh.video.extraLength = int(n);
    }
    auto a = audioFor(cfg);
    if (a) {
        mh.hasAudio = 1;
        copyText(mh.audio.name, sizeof mh.audio.name, a->codec);
        mh.audio.sampleRate = a->sampleRate;
        mh.audio.sampleBits = 16;
        mh.audio.channels = 1;
        mh.audio.bitrate = a->bitrate;
        mh.audio.frameSamples = a->frameSamples;
    }
    return std::string(reinterpret_cast<const char *>(&mh), sizeof mh);
}

// Reuses mediaHeader and copies its fields into the platform layout. With no video, only id,
// stream and result -1 are filled and the rest stays zero. streamType is 257 when audio is present
// and 256 otherwise, and frameRate4 holds four times the frame rate.
std::string platformStreamHeader(const DeviceConfig &cfg,
                                 const LiveFormat &format,
                                 const std::string &id,
                                 int stream)
{
    ZK_PlatformStreamHeader ph;
    std::memset(&ph, 0, sizeof ph);
    copyText(ph.id, sizeof ph.id, id);
    ph.stream = stream;
    std::string raw = mediaHeader(cfg, format, stream);
    // raw lives until the function returns, so this view into its bytes stays valid for every read
    // below.
    const ZK_MediaHeader *mh = reinterpret_cast<const ZK_MediaHeader *>(raw.data());
    if (!mh->hasVideo) {
        ph.result = -1;
        return std::string(reinterpret_cast<const char *>(&ph), sizeof ph);
    }
    ph.streamType = mh->hasAudio ? 257 : 256;
    ph.video.slot = stream;
    copyText(ph.video.name, sizeof ph.video.name, mh->video.name);
    ph.video.width = mh->video.width;
    ph.video.height = mh->video.height;
    ph.video.frameRate = mh->video.frameRate;
    ph.video.frameRate4 = 4 * mh->video.frameRate;
    ph.video.keyInterval = mh->video.keyInterval;
    // The whole field is copied; extraLength tells how many of those bytes count.
    std::memcpy(ph.video.extra, mh->video.extra, sizeof ph.video.extra);
    ph.video.extraLength = mh->video.extraLength;
    if (mh->hasAudio) {
        copyText(ph.audio.name, sizeof ph.audio.name, mh->audio.name);
        ph.audio.sampleRate = mh->audio.sampleRate;
        ph.audio.sampleBits = mh->audio.sampleBits;
        ph.audio.channels = mh->audio.channels;
        ph.audio.frameSamples = mh->audio.frameSamples;
        ph.audio.bitrate = mh->audio.bitrate;
    }
    return std::string(reinterpret_cast<const char *>(&ph), sizeof ph);
}

// Loops until the simulator quits or *stop is set, sending audio and video packets in due-time
// order measured from t0. Each body is the optional id field, an 8-byte timestamp, then the
// payload. It returns at once without a video clip, and as soon as a send fails. writeMutex lets
// several streams share one fd.
void streamTo(int fd,
              const DeviceConfig &cfg,
              LiveFormat format,
              int stream,
              int channel,
              std::shared_ptr<Device> d,
              const std::string &platformId,
              std::mutex *writeMutex,
              std::atomic<bool> *stop)
{
    auto video = clipFor(cfg, format, channel);
    auto audio = audioFor(cfg);
    if (!video)
        return;
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    // For example, 25 fps gives a 40 ms step.
    double videoStepMs = 1000.0 / std::max(1, video->fps);
    // Duration of one audio frame; for example, 1024 samples at 8000 Hz gives 128 ms.
    const double audioStepMs = audio ? 1000.0 * audio->frameSamples / audio->sampleRate : 0;
    uint64_t ai = 0;
    size_t clipIndex = 0; // the next video frame of the clip
    double nextV = 0;     // when it is due (ms after t0)
    double lastTs = 0;
    uint32_t seq = 0;
    // Built once, since platformId does not change during the stream.
    const std::string idField = platformId.empty() ? std::string() : zkw::idField(platformId);
    std::string body;
    while (!g_sim->quit.load() && !(stop && stop->load())) {
        // Audio frame ai is due at ai * audioStepMs. Without audio a huge value lets video always
        // win. On a tie video goes first, because the test is strict.
        double nextA = audio ? ai * audioStepMs : 1e300;
        bool isAudio = nextA < nextV;
        if (!isAudio && video->frames[clipIndex].key) {
            // A format stored since takes over at a key frame (its own
            // parameter sets lead it); a new codec waits for the next start.
            const LiveFormat now = liveFormat(*d, stream);
            // The new generation is recorded even when the codec differs, so that change is not
            // checked again at every key frame.
            if (now.generation != format.generation) {
                format.generation = now.generation;
                if (now.codec == format.codec) {
                    const auto before = clock::now();
                    if (auto next = clipFor(cfg, now, channel)) {
                        video = next;
                        clipIndex = 0;
                        videoStepMs = 1000.0 / std::max(1, video->fps);
                        format = now;
                    }
                    t0 += clock::now()
                          - before; // encoding a new clip is not made up for by a burst
                }
            }
        }
        // due stays on the original schedule, so frames sent early in a burst make the next ones
        // wait until their own times.
        double due = isAudio ? nextA : nextV;
        bool burst = false;
        {
            std::lock_guard<std::mutex> lock(d->m);
            if (d->faults.burstFrames > 0) {
                --d->faults.burstFrames; // sent at once: the stream runs ahead, then waits for its
                                         // schedule
                burst = true;
            }
        }
        // due is in milliseconds; the offset from t0 is given in microseconds.
        auto when = t0 + std::chrono::microseconds(int64_t(due * 1000));
        if (!burst)
            std::this_thread::sleep_until(when);
        bool stalled = false;
        int corrupt = 0;
        {
            std::lock_guard<std::mutex> lock(d->m);
            stalled = d->faults.stall;
            // Only video packets are corrupted; each one uses up one count from corruptFrames.
            if (!isAudio && d->faults.corruptFrames > 0) {
                corrupt = 1;
                --d->faults.corruptFrames;
            }
        }
        // The next pass may replace video, and pkt points into this clip, so this copy keeps the
        // clip alive until the send is done.
        const std::shared_ptr<const VideoClip> clip = video; // holds the packet while it is sent
        const Packet &pkt
                = isAudio ? audio->frames[ai % audio->frames.size()] : clip->frames[clipIndex];
        // Indexes advance even when stalled, so stalled frames are dropped rather than delayed.
        if (isAudio) {
            ++ai;
        } else {
            clipIndex = (clipIndex + 1) % clip->frames.size();
            nextV += videoStepMs;
        }
        if (stalled)
            continue;
        // Timestamps rise by at least 1 µs each packet, even if the wall clock steps back or
        // repeats.
        double ts = std::max(wallMs(), lastTs + 0.001);
        lastTs = ts;
        body.clear();
        body += idField;
        // The double's bytes are sent in host byte order.
        body.append(reinterpret_cast<const char *>(&ts), 8);
        size_t payloadAt = body.size();
        body += pkt.data;
        // Only payloads over 16 bytes are touched. The first 8 payload bytes stay intact, then
        // every 7th byte is XOR-ed.
        if (corrupt && pkt.data.size() > 16)
            for (size_t i = payloadAt + 8; i < body.size(); i += 7)
                body[i] = char(body[i] ^ 0x5A);
        // A plain stream carries a running sequence number, while a platform stream carries the
        // stream number instead. The flag argument is 1 only for video key frames, and the last
        // argument is 1 for audio.
        zkw::Header h = platformId.empty() ? zkw::makeHeader(zkw::Frame,
                                                             isAudio ? 0 : (pkt.key ? 1 : 0),
                                                             int(seq++),
                                                             0,
                                                             0,
                                                             isAudio ? 1 : 0)
                                           : zkw::makeHeader(zkw::PlatFrame,
                                                             isAudio ? 0 : (pkt.key ? 1 : 0),
                                                             stream,
                                                             0,
                                                             0,
                                                             isAudio ? 1 : 0);
        bool ok;
        if (writeMutex) {
            std::lock_guard<std::mutex> lock(*writeMutex);
            ok = zkw::sendMsg(fd, h, body);
        } else {
            ok = zkw::sendMsg(fd, h, body);
        }
        if (!ok)
            return;
    }
}

// Waits up to 10 s for one request. Replay and download requests go to serveArchive, and anything
// other than StreamOpen closes without a reply.
void serveMediaConnection(std::shared_ptr<Device> d, int fd)
{
    zkw::Header h;
    std::string body;
    if (zkw::waitReadable(fd, 10000) != 1 || !zkw::recvMsg(fd, h, body))
        return;
    zkw::Kv kv = zkw::kvDecode(body);
    if (h.type == zkw::ReplayOpen || h.type == zkw::DownloadOpen) {
        serveArchive(d, fd, h.type, kv);
        return;
    }
    if (h.type != zkw::StreamOpen)
        return;
    // Without bit 0x20000 the low byte is the stream and the channel is 0. With it, the low byte
    // is the channel and the next byte is the stream; for example, 0x20103 gives channel 3, stream
    // 1.
    int word = std::atoi(zkw::kvGet(kv, "word", "0").c_str());
    int stream = word & 0xFF, channel = 0;
    if (word & 0x20000) {
        channel = word & 0xFF;
        stream = (word >> 8) & 0xFF;
    }
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(d->m);
        // Credentials are checked first. The request then gets -1 for a stream outside 0-1 or a
        // channel past the count (non-recorders allow only channel 0). It gets -2 for a recorder
        // channel whose state character is not '1'.
        result = credentialsResult(*d, kv);
        if (result == 0) {
            if (stream < 0 || stream > 1
                || channel >= std::max(1, d->cfg.kind == KindNvr ? d->cfg.channels : 1))
                result = -1;
            else if (d->cfg.kind == KindNvr && d->channelStates[size_t(channel)] != '1')
                result = -2;
        }
    }
    if (result != 0) {
        zkw::sendMsg(fd, zkw::makeHeader(zkw::StreamHeader, result));
        return;
    }
    // The format is fixed here; streamTo takes up later overrides at key frames.
    const LiveFormat format = liveFormat(*d, stream);
    std::string header = mediaHeader(d->cfg, format, stream);
    {
        std::lock_guard<std::mutex> lock(d->m);
        ++d->liveStreamsOpen;
        ++d->liveStreamsStarted;
    }
    // The destructor undoes the liveStreamsOpen increment on every return below, including a
    // failed header send.
    struct Closed
    {
        Device &d;
        ~Closed()
        {
            std::lock_guard<std::mutex> lock(d.m);
            --d.liveStreamsOpen;
        }
    } closed{*d};
    if (!zkw::sendMsg(fd, zkw::makeHeader(zkw::StreamHeader, 0), header))
        return;
    // Runs on this connection alone: no platform id, no write mutex and no stop flag, so only quit
    // or a failed send ends it.
    streamTo(fd, d->cfg, format, stream, channel, d, std::string(), nullptr, nullptr);
}

} // namespace devsim
