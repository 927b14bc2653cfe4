// Player benchmark: decodes 1, 16 and 64 sub streams (640x360) and 1, 4 and
// 16 main streams (1920x1080) of H.264, first as fast as possible, then paced
// at 25 frames a second, and compares the library's cost per frame with a
// bare libavcodec loop over the same packets run with the same parallelism
// (CPU time per frame, best of five alternating rounds each).
// Prints "name: value unit" lines and ends with "bench: done".
#include "ClipMaker.h"
#include "bench/common/BenchFigures.h"
#include "ombrel.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using cliptest::Packet;
using cliptest::VideoClip;
using Clock = std::chrono::steady_clock;

namespace {

// Frame spacing for 25 frames a second: 40 ms. It also sets each packet's timestamp step and is
// the time base of the clip bitrate figures.
constexpr int kIntervalMs = 40;
// Each unpaced figure is the cheapest of this many rounds of floor and library.
constexpr int kRounds = 5;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void print(const std::string &name, double value, const char *unit)
{
    bench::print(name, value, unit, 2);
}

// A small RAII scope timer: wall and process CPU time of a named scope.
class ScopeTimer
{
public:
    // Both clocks are read at construction, and both getters give the time since then. The CPU
    // time is the whole process's, so feeder, callback and decoder threads all count.
    ScopeTimer()
        : m_wall(Clock::now())
        , m_cpu(bench::cpuSeconds())
    {}
    double wallSeconds() const { return secondsSince(m_wall); }
    double cpuSeconds() const { return bench::cpuSeconds() - m_cpu; }

private:
    Clock::time_point m_wall;
    double m_cpu;
};

// One run's total: frames decoded, wall seconds and process CPU seconds.
struct Measure
{
    long frames = 0;
    double wall = 0;
    double cpu = 0;
};

// The floor: each thread decodes the clip's packets with plain libavcodec.
Measure bareLoop(const VideoClip &clip, int threads, int framesPerThread)
{
    // Atomic because every worker adds its own count once its loop ends.
    std::atomic<long> frames{0};
    ScopeTimer timer;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_H264);
            AVCodecContext *ctx = avcodec_alloc_context3(codec);
            // One decoding thread per context, so the parallelism comes only from the number of
            // workers, as with one port per stream.
            ctx->thread_count = 1;
            avcodec_open2(ctx, codec, nullptr);
            AVPacket *pkt = av_packet_alloc();
            AVFrame *frame = av_frame_alloc();
            long done = 0;
            // The clip is looped with a modulo until enough frames come out. A decoder may hold
            // frames back, so more packets than frames are sent, and one receive loop can push
            // done a little past the target.
            for (int i = 0; done < framesPerThread; ++i) {
                const Packet &p = clip.packets[i % clip.packets.size()];
                // Each packet gets a fresh buffer, which is released right after sending.
                av_new_packet(pkt, static_cast<int>(p.data.size()));
                std::copy(p.data.begin(), p.data.end(), pkt->data);
                avcodec_send_packet(ctx, pkt);
                av_packet_unref(pkt);
                while (avcodec_receive_frame(ctx, frame) == 0) {
                    ++done;
                    av_frame_unref(frame);
                }
            }
            frames += done;
            av_frame_free(&frame);
            av_packet_free(&pkt);
            avcodec_free_context(&ctx);
        });
    }
    for (std::thread &w : workers)
        w.join();
    // Read after every join, so all workers' CPU time is in the figure.
    return Measure{frames.load(), timer.wallSeconds(), timer.cpuSeconds()};
}

// One player port and its counters. delivered is atomic because the decode callback bumps it while
// the main thread polls it. fed and refused are written only by the port's own feeder thread.
struct PortRun
{
    int port = 0;
    std::atomic<long> delivered{0};
    long fed = 0;
    long refused = 0;
};

// Decode callback: counts only video frames, into the PortRun passed as user data in openPorts.
int countFrame(int, const char *, int, const OM_FrameInfo *info, void *user)
{
    if (info->type == OM_FRAME_VIDEO)
        ++static_cast<PortRun *>(user)->delivered;
    return 0;
}

// Opens one port per stream with the same H.264 header. buffering goes straight to OM_OpenStream:
// 50 unpaced, 40 paced. Each PortRun sits behind a unique_ptr, so the address given to the
// callback stays put as the vector grows.
std::vector<std::unique_ptr<PortRun>>
openPorts(const VideoClip &clip, int streams, int mode, int buffering)
{
    std::vector<std::unique_ptr<PortRun>> runs;
    OM_VideoHeader header{};
    std::snprintf(header.codecName, sizeof header.codecName, "H264");
    header.width = clip.width;
    header.height = clip.height;
    for (int s = 0; s < streams; ++s) {
        auto run = std::make_unique<PortRun>();
        run->port = OM_GetPort();
        OM_OpenStream(run->port, &header, sizeof header, OM_STREAM_VIDEO, buffering);
        OM_SetDecodeCallback(run->port, countFrame, run.get());
        OM_SetPlayMode(run->port, mode);
        OM_Play(run->port, 0);
        runs.push_back(std::move(run));
    }
    return runs;
}

// The callback is cleared before the port is stopped and freed. The PortRun objects live on in the
// caller's vector until it returns.
void closePorts(std::vector<std::unique_ptr<PortRun>> &runs)
{
    for (auto &run : runs) {
        OM_SetDecodeCallback(run->port, nullptr, nullptr);
        OM_Stop(run->port);
        OM_FreePort(run->port);
    }
}

// As fast as possible: every feeder gives frames again on -33, as the replay
// side does, so nothing is lost and the decoders never wait for input.
Measure unpaced(const VideoClip &clip, int streams, int framesPerStream)
{
    auto runs = openPorts(clip, streams, OM_PLAYMODE_FAST, 50);
    ScopeTimer timer;
    std::vector<std::thread> feeders;
    for (auto &run : runs) {
        PortRun *r = run.get();
        feeders.emplace_back([r, &clip, framesPerStream] {
            for (int i = 0; i < framesPerStream; ++i) {
                const Packet &p = clip.packets[i % clip.packets.size()];
                // Timestamps advance 40 ms per frame even when the looped packets repeat.
                const uint32_t ts = static_cast<uint32_t>(i) * kIntervalMs;
                // A full buffer is retried every 2 ms, so each frame is taken in the end and none
                // is counted as refused.
                while (OM_InputVideoData(
                               r->port, p.data.data(), static_cast<int>(p.data.size()), p.key, ts)
                       == OM_ERR_BUFFER_FULL)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    for (std::thread &f : feeders)
        f.join();
    // The run ends only once every port has delivered every frame fed.
    for (auto &run : runs)
        while (run->delivered < framesPerStream)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Read before closing, so port teardown is not in the figures.
    Measure m{0, timer.wallSeconds(), timer.cpuSeconds()};
    for (auto &run : runs)
        m.frames += run->delivered;
    closePorts(runs);
    return m;
}

struct PacedResult
{
    Measure measure;
    long fed = 0;
    long lost = 0;
    long refused = 0;
};

// Live: each stream gets a frame every 40 ms on a fixed schedule, never
// retried, as a camera's stream arrives.
PacedResult paced(const VideoClip &clip, int streams, int seconds)
{
    // Example: 4 seconds gives 4000 / 40 = 100 frames per stream.
    auto runs = openPorts(clip, streams, OM_PLAYMODE_LIVE, 40);
    const int frames = seconds * 1000 / kIntervalMs;
    ScopeTimer timer;
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> feeders;
    for (size_t s = 0; s < runs.size(); ++s) {
        PortRun *r = runs[s].get();
        // Spread the streams' frame times over the interval.
        const auto offset = std::chrono::microseconds(kIntervalMs * 1000 * s / runs.size());
        feeders.emplace_back([r, &clip, frames, start, offset] {
            for (int i = 0; i < frames; ++i) {
                // Sleeping to an absolute time keeps one late frame from shifting all later ones.
                std::this_thread::sleep_until(start + offset
                                              + std::chrono::milliseconds(i * kIntervalMs));
                const Packet &p = clip.packets[i % clip.packets.size()];
                const int result = OM_InputVideoData(r->port,
                                                     p.data.data(),
                                                     static_cast<int>(p.data.size()),
                                                     p.key,
                                                     static_cast<uint32_t>(i) * kIntervalMs);
                // Counts every attempt, refused ones included.
                ++r->fed;
                if (result == OM_ERR_BUFFER_FULL)
                    ++r->refused;
            }
        });
    }
    for (std::thread &f : feeders)
        f.join();
    // Let the queues drain (bounded).
    const Clock::time_point drainLimit = Clock::now() + std::chrono::seconds(3);
    for (auto &run : runs)
        while (run->delivered < run->fed && Clock::now() < drainLimit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    PacedResult result;
    // Wall time includes the drain wait.
    result.measure.wall = timer.wallSeconds();
    result.measure.cpu = timer.cpuSeconds();
    for (auto &run : runs) {
        result.measure.frames += run->delivered;
        result.fed += run->fed;
        result.refused += run->refused;
        // Lost covers refused frames as well as any still undelivered when the drain ended.
        result.lost += run->fed - run->delivered;
    }
    closePorts(runs);
    return result;
}

void runSet(const std::string &label,
            const VideoClip &clip,
            const std::vector<int> &streamCounts,
            long framesBudget,
            int pacedSeconds)
{
    for (int streams : streamCounts) {
        const std::string name = label + "_x" + std::to_string(streams);
        // Example: sub streams with a 1000-frame budget give 1000 per stream at x1, 62 at x16, and
        // the floor of 50 at x64. For main streams at 200: 200, 50, and 50 for 12.
        const int perStream = static_cast<int>(std::max<long>(50, framesBudget / streams));

        // Floor and library alternate a few rounds; the cheapest round of each
        // counts, which keeps other load on the machine out of the ratio.
        Measure floor;
        Measure ours;
        double floorCostUs = 0;
        double ourCostUs = 0;
        // Each round runs the floor first, then the library. Round 0 seeds both bests; later
        // rounds replace a best only when their CPU microseconds per frame are lower.
        for (int round = 0; round < kRounds; ++round) {
            const Measure f = bareLoop(clip, streams, perStream);
            const Measure o = unpaced(clip, streams, perStream);
            const double fCost = f.cpu / f.frames * 1e6;
            const double oCost = o.cpu / o.frames * 1e6;
            if (round == 0 || fCost < floorCostUs) {
                floor = f;
                floorCostUs = fCost;
            }
            if (round == 0 || oCost < ourCostUs) {
                ours = o;
                ourCostUs = oCost;
            }
        }
        print(name + "_unpaced_fps", ours.frames / ours.wall, "fps");
        // CPU over wall in percent, so the figure can pass 100 when several cores are busy.
        print(name + "_unpaced_cpu", ours.cpu / ours.wall * 100, "%");
        print(name + "_unpaced_cost", ourCostUs, "us/frame");
        print(name + "_floor_fps", floor.frames / floor.wall, "fps");
        print(name + "_floor_cost", floorCostUs, "us/frame");
        // Above 1 means the library spends more CPU per frame than the bare loop.
        print(name + "_unpaced_ratio", ourCostUs / floorCostUs, "x");

        // Paced runs once per stream count, not best of rounds.
        const PacedResult p = paced(clip, streams, pacedSeconds);
        print(name + "_paced25_fps", p.measure.frames / p.measure.wall, "fps");
        print(name + "_paced25_cpu", p.measure.cpu / p.measure.wall * 100, "%");
        print(name + "_paced25_fed", static_cast<double>(p.fed), "frames");
        print(name + "_paced25_lost", static_cast<double>(p.lost), "frames");
        print(name + "_paced25_refused", static_cast<double>(p.refused), "frames");
    }
}

// 50 frames with a group of 50. Looped by the feeders, the clip repeats every 50 packets, which is
// 2 s at 40 ms. The packets come back empty when no H.264 encoder is found, and main checks for
// this.
VideoClip makeClip(int width, int height, int bitRate)
{
    cliptest::VideoClipParams clipParams;
    clipParams.width = width;
    clipParams.height = height;
    clipParams.frames = 50;
    clipParams.gop = 50;
    clipParams.bitRate = bitRate;
    clipParams.preset = "veryfast";
    clipParams.texture = true;
    return cliptest::makeVideoClip(clipParams);
}

// Talk: the G.711 A-law encoder the talk path calls once a frame (20 ms of
// 8 kHz mono, 160 samples), as samples encoded per second of CPU wall time.
void runTalk()
{
    constexpr int kSamples = 160;
    constexpr int kFrames = 20000;
    std::vector<int16_t> pcm(kSamples);
    for (int i = 0; i < kSamples; ++i)
        pcm[size_t(i)] = int16_t((i * 409) % 65536 - 32768);
    std::vector<uint8_t> out(kSamples);
    // The size is in bytes: 160 samples of 2 bytes. The output holds one byte per sample. This
    // first call is left out of the timing.
    OM_EncodeAudio(out.data(), pcm.data(), kSamples * 2); // warm: opens the encoder
    const auto start = Clock::now();
    for (int f = 0; f < kFrames; ++f)
        OM_EncodeAudio(out.data(), pcm.data(), kSamples * 2);
    const double seconds = secondsSince(start);
    // Per frame: seconds * 1e6 / 20000 µs. Rate: 160 * 20000 samples per elapsed second, in
    // millions.
    print("talk_g711_frame_encode", seconds * 1e6 / kFrames, "us");
    print("talk_g711_encode_rate", kSamples * double(kFrames) / seconds / 1e6, "Msamples/s");
}

} // namespace

int main()
{
    // Called before any port is opened; OM_Cleanup comes only after every set has closed its
    // ports.
    OM_Init();
    const ScopeTimer total;
    const VideoClip sub = makeClip(640, 360, 512000);
    const VideoClip main = makeClip(1920, 1080, 4000000);
    if (sub.packets.empty() || main.packets.empty()) {
        std::printf("bench: no H.264 encoder\nbench: done\n");
        return 1;
    }
    long subBytes = 0;
    for (const Packet &p : sub.packets)
        subBytes += static_cast<long>(p.data.size());
    long mainBytes = 0;
    for (const Packet &p : main.packets)
        mainBytes += static_cast<long>(p.data.size());
    // Bits over the clip's playing time in ms give kbit/s. For example, 50 packets span 2000 ms.
    print("clip_sub_bitrate", subBytes * 8.0 / (sub.packets.size() * kIntervalMs), "kbit/s");
    print("clip_main_bitrate", mainBytes * 8.0 / (main.packets.size() * kIntervalMs), "kbit/s");

    // Sub streams get a 1000-frame budget, main streams 200, and both get 4 paced seconds per
    // stream count.
    runSet("sub640x360", sub, {1, 16, 64}, 1000, 4);
    runSet("main1080p", main, {1, 4, 16}, 200, 4);
    runTalk();

    OM_Cleanup();
    print("total_time", total.wallSeconds(), "s");
    std::printf("bench: done\n");
    return 0;
}
