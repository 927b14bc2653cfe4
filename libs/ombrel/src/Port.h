// One decoding port: stream set-up, the bounded input queue, the decoding
// (on a decode thread of DecodeThreads while the port plays) and the delivery
// of frames to the host's callback.
#pragma once

#include "Bitstream.h"
#include "ombrel.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct AVPacket;

namespace ombrel {

class Port
{
public:
    explicit Port(int id);
    ~Port();
    Port(const Port &) = delete;
    Port &operator=(const Port &) = delete;

    int id() const { return m_id; }

    int openVideo(VideoCodec codec, std::vector<uint8_t> parameterSets, int buffering);
    int openAudio(AudioCodec codec, int sampleRate, int channels, int buffering);
    int setCallback(OM_DecodeCallback callback, void *user);
    int setPlayMode(int mode);
    // self: the owning pointer, kept by the decode thread while it runs.
    int play(const std::shared_ptr<Port> &self);
    // Waits until the decoding has ended (its decoders freed), unless called
    // from the port's own decode thread.
    int stop();
    bool isStopped();

    int inputVideo(const uint8_t *data, int length, int frameType, uint32_t timestampMs);
    int inputAudio(const uint8_t *data, int length, uint32_t timestampMs);

    // Copies the last decoded picture (waiting up to waitMs for a first one).
    int lastPicture(std::vector<uint8_t> &out, int &width, int &height, int waitMs);

private:
    enum class State { Idle, Open, Playing, Stopped };

    struct Queued
    {
        AVPacket *packet = nullptr; // owned; pts = input time stamp
        bool video = false;
        bool key = false;
    };

    struct VideoConfig
    {
        bool open = false;
        VideoCodec codec = VideoCodec::None;
        std::vector<uint8_t> parameterSets;
        int capacity = 25;
        uint64_t serial = 0;
    };

    struct AudioConfig
    {
        bool open = false;
        AudioCodec codec = AudioCodec::None;
        int sampleRate = 0;
        int channels = 0;
        int capacity = 160;
        uint64_t serial = 0;
    };

    void run();
    void runEnded();
    void popLocked(Queued &out, bool &skipNonReference, int64_t &lateDropped);
    void clearQueueLocked();
    void waitForDue(uint32_t timestampMs);
    void deliver(const char *data, int length, const OM_FrameInfo &info);

    const int m_id;

    std::mutex m_mutex; // guards everything down to m_runEnded
    std::condition_variable m_wake;
    State m_state = State::Idle;
    VideoConfig m_video;
    AudioConfig m_audio;
    std::deque<Queued> m_queue;
    int m_videoQueued = 0;
    int m_audioQueued = 0;
    int m_mode = OM_PLAYMODE_LIVE;
    uint64_t m_modeSerial = 0;
    bool m_stopRequested = false;
    // A refused video frame: the next different frame means a gap in the
    // stream, so input waits for a key frame; the same frame again is a retry.
    bool m_refusedPending = false;
    uint32_t m_refusedTimestamp = 0;
    int m_refusedLength = 0;
    bool m_needKey = false;
    // The decoding runs (from play() until run() returned); stop() waits on
    // m_runEnded for it to clear.
    bool m_running = false;
    std::condition_variable m_runEnded;

    // Set once by stop(); read by the decode thread and snapshots without m_mutex.
    std::atomic<bool> m_stopFlag{false};

    std::mutex m_callbackMutex;             // held by the decode thread around every callback
    OM_DecodeCallback m_callback = nullptr; // guarded by m_callbackMutex
    void *m_user = nullptr;                 // guarded by m_callbackMutex

    std::mutex m_pictureMutex; // guards the last picture
    std::condition_variable m_pictureReady;
    std::vector<uint8_t> m_lastPicture;
    int m_lastWidth = 0;
    int m_lastHeight = 0;

    // Pacing of OM_PLAYMODE_NORMAL; decode thread only.
    struct Pacer
    {
        bool started = false;
        std::chrono::steady_clock::time_point base{};
        uint32_t lastTimestamp = 0;
        int64_t mediaMs = 0;
        uint64_t modeSerial = 0;
    } m_pacer;
};

} // namespace ombrel
