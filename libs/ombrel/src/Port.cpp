/*
 * Runs one decoding port: it takes stream set-up, a bounded queue of input packets, a decode loop
 * and delivery of decoded frames to the host callback. Input calls push owned AVPackets under
 * m_mutex and wake run(), which runs on a decode thread from play() until stop(). run() pops items
 * (in live mode skipping ahead when behind), rebuilds decoders when a stream was reopened, paces
 * normal play against the input time stamps and hands frames to deliver(). Three mutexes split the
 * state between the queue and configuration, the callback, and the last picture. The thread-local
 * port pointers let the host call back into its own port from inside the callback without
 * deadlocking on those locks.
 */
#include "Port.h"

#include "DecodeThreads.h"
#include "Decoders.h"
#include "Log.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <algorithm>
#include <cstring>

namespace ombrel {

namespace {

// The port whose callback the current thread is running, if any.
thread_local const Port *t_deliveringPort = nullptr;
// The port whose decoding the current thread runs, if any.
thread_local const Port *t_decodingPort = nullptr;

// Video capacity is in frames. Audio capacity is eight packets per buffering unit.
constexpr int kMaxBuffering = 1000;
constexpr int kDefaultBuffering = 25;
constexpr int kAudioFramesPerBufferingUnit = 8;
// In normal play, a frame due more than 500 ms ago or more than 1000 ms ahead restarts the pacing
// clock instead of waiting.
constexpr auto kLateLimit = std::chrono::milliseconds(500);
constexpr auto kEarlyLimit = std::chrono::milliseconds(1000);

// Non-positive buffering selects the default of 25 frames; other values are held to 2..1000, so 1
// gives 2 and 5000 gives 1000.
int videoCapacity(int buffering)
{
    if (buffering <= 0)
        return kDefaultBuffering;
    return std::clamp(buffering, 2, kMaxBuffering);
}

// Copies the caller's bytes into a new packet and stamps both pts and dts with the millisecond
// time stamp. The caller owns the result.
AVPacket *makePacket(const uint8_t *data, int length, uint32_t timestampMs)
{
    AVPacket *packet = av_packet_alloc();
    if (!packet)
        return nullptr;
    if (av_new_packet(packet, length) < 0) {
        av_packet_free(&packet);
        return nullptr;
    }
    std::memcpy(packet->data, data, length);
    packet->pts = timestampMs;
    packet->dts = timestampMs;
    return packet;
}

} // namespace

Port::Port(int id)
    : m_id(id)
{}

Port::~Port()
{
    stop();
}

// Reopening a stream bumps its serial, which makes run() build a fresh decoder at its next video
// packet. It also clears any pending gap state, so the new stream starts without waiting for a key
// frame.
int Port::openVideo(VideoCodec codec, std::vector<uint8_t> parameterSets, int buffering)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Stopped)
        return OM_ERR_STATE;
    m_video.open = true;
    m_video.codec = codec;
    m_video.parameterSets = std::move(parameterSets);
    m_video.capacity = videoCapacity(buffering);
    ++m_video.serial;
    m_needKey = false;
    m_refusedPending = false;
    if (m_state == State::Idle)
        m_state = State::Open;
    return OM_OK;
}

int Port::openAudio(AudioCodec codec, int sampleRate, int channels, int buffering)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Stopped)
        return OM_ERR_STATE;
    m_audio.open = true;
    m_audio.codec = codec;
    m_audio.sampleRate = sampleRate;
    m_audio.channels = channels;
    // With the default buffering this gives 25 * 8 = 200 queued audio packets.
    m_audio.capacity = videoCapacity(buffering) * kAudioFramesPerBufferingUnit;
    ++m_audio.serial;
    if (m_state == State::Idle)
        m_state = State::Open;
    return OM_OK;
}

int Port::setCallback(OM_DecodeCallback callback, void *user)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Clearing the callback on a stopped port still succeeds, while setting a new one is
        // refused.
        if (m_state == State::Stopped)
            return callback ? OM_ERR_STATE : OM_OK;
    }
    if (t_deliveringPort == this) {
        // Called from our own callback: the decode thread holds the lock.
        m_callback = callback;
        m_user = user;
        return OM_OK;
    }
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callback = callback;
    m_user = user;
    return OM_OK;
}

int Port::setPlayMode(int mode)
{
    if (mode != OM_PLAYMODE_NORMAL && mode != OM_PLAYMODE_FAST && mode != OM_PLAYMODE_LIVE)
        return OM_ERR_PARAM;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Stopped)
        return OM_ERR_STATE;
    // Bumping the mode serial and waking m_wake ends a pacing wait in waitForDue at once, and
    // makes the video sink restart the pacer at its next frame.
    if (m_mode != mode) {
        m_mode = mode;
        ++m_modeSerial;
        m_wake.notify_all();
    }
    return OM_OK;
}

int Port::play(const std::shared_ptr<Port> &self)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    switch (m_state) {
    case State::Playing:
        return OM_OK;
    case State::Idle:
    case State::Stopped:
        return OM_ERR_STATE;
    case State::Open:
        break;
    }
    m_running = true;
    // Both lambdas capture self, so the Port outlives any call from the decode thread. runEnded,
    // the second callable, clears m_running and wakes stop().
    if (!runOnDecodeThread([self] { self->run(); }, [self] { self->runEnded(); })) {
        m_running = false;
        logf(LogError, "port %d: cannot start the decode thread", m_id);
        return OM_ERR_NO_MEMORY;
    }
    m_state = State::Playing;
    return OM_OK;
}

void Port::runEnded()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_runEnded.notify_all();
}

bool Port::isStopped()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state == State::Stopped;
}

void Port::clearQueueLocked()
{
    for (Queued &q : m_queue)
        av_packet_free(&q.packet);
    m_queue.clear();
    m_videoQueued = 0;
    m_audioQueued = 0;
}

// The first stop wins; later calls return OM_OK at once. The queue and stream configs are cleared
// under m_mutex and the decode loop is woken to exit.
int Port::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Stopped)
            return OM_OK;
        m_state = State::Stopped;
        m_stopRequested = true;
        m_stopFlag.store(true);
        clearQueueLocked();
        m_video = VideoConfig();
        m_audio = AudioConfig();
        m_wake.notify_all();
    }
    // When called from another thread it blocks until runEnded clears m_running.
    if (t_decodingPort != this) {
        // Stopped from its own thread (its callback), the decoding ends after
        // this call returns.
        std::unique_lock<std::mutex> lock(m_mutex);
        m_runEnded.wait(lock, [this] { return !m_running; });
    }
    // Inside our own callback deliver already holds m_callbackMutex, so locking it again would
    // deadlock.
    if (t_deliveringPort == this) {
        m_callback = nullptr;
        m_user = nullptr;
    } else {
        std::lock_guard<std::mutex> lock(m_callbackMutex);
        m_callback = nullptr;
        m_user = nullptr;
    }
    {
        std::lock_guard<std::mutex> lock(m_pictureMutex);
        // Swapping with an empty vector releases the picture's memory, not only its contents.
        std::vector<uint8_t>().swap(m_lastPicture);
        m_lastWidth = 0;
        m_lastHeight = 0;
    }
    // Wakes any lastPicture waiter, which then sees m_stopFlag and returns OM_ERR_STATE.
    m_pictureReady.notify_all();
    return OM_OK;
}

int Port::inputVideo(const uint8_t *data, int length, int frameType, uint32_t timestampMs)
{
    if (!data || length <= 0)
        return OM_ERR_PARAM;
    VideoCodec codec = VideoCodec::None;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Stopped || m_state == State::Idle || !m_video.open)
            return OM_ERR_STATE;
        // Checked before the packet copy so a full queue costs no allocation. It is checked again
        // below, because the lock is released while the key frame is detected and the packet is
        // built.
        if (m_videoQueued >= m_video.capacity) {
            m_refusedPending = true;
            m_refusedTimestamp = timestampMs;
            m_refusedLength = length;
            return OM_ERR_BUFFER_FULL;
        }
        codec = m_video.codec;
    }
    const KeyFrame detected = detectKeyFrame(codec, data, static_cast<size_t>(length));
    // The caller's frameType counts only when the bitstream gives no answer: a detected non-key
    // frame stays non-key even with frameType set.
    const bool key = detected == KeyFrame::Yes || (detected == KeyFrame::Unknown && frameType != 0);
    AVPacket *packet = makePacket(data, length, timestampMs);
    if (!packet)
        return OM_ERR_NO_MEMORY;

    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Stopped || !m_video.open) {
        av_packet_free(&packet);
        return OM_ERR_STATE;
    }
    if (m_videoQueued >= m_video.capacity) {
        av_packet_free(&packet);
        m_refusedPending = true;
        m_refusedTimestamp = timestampMs;
        m_refusedLength = length;
        return OM_ERR_BUFFER_FULL;
    }
    // Example: a frame at 1000 ms is refused. If the next call brings 1000 ms with the same length
    // it is the retry and no gap is assumed. If it brings 1040 ms, the 1000 ms frame was lost and
    // input skips to the next key frame.
    if (m_refusedPending) {
        m_refusedPending = false;
        if (timestampMs != m_refusedTimestamp || length != m_refusedLength)
            m_needKey = true; // the refused frame was given up: the stream has a gap
    }
    if (m_needKey) {
        if (!key) {
            av_packet_free(&packet); // taken, but undecodable without the frames lost
            return OM_OK;
        }
        m_needKey = false;
    }
    m_queue.push_back(Queued{packet, true, key});
    ++m_videoQueued;
    m_wake.notify_one();
    return OM_OK;
}

int Port::inputAudio(const uint8_t *data, int length, uint32_t timestampMs)
{
    if (!data || length <= 0)
        return OM_ERR_PARAM;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_state == State::Stopped || m_state == State::Idle || !m_audio.open)
            return OM_ERR_STATE;
        // Audio has no retry or key-frame tracking: a refused packet is simply lost.
        if (m_audioQueued >= m_audio.capacity)
            return OM_ERR_BUFFER_FULL;
    }
    AVPacket *packet = makePacket(data, length, timestampMs);
    if (!packet)
        return OM_ERR_NO_MEMORY;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state == State::Stopped || !m_audio.open) {
        av_packet_free(&packet);
        return OM_ERR_STATE;
    }
    if (m_audioQueued >= m_audio.capacity) {
        av_packet_free(&packet);
        return OM_ERR_BUFFER_FULL;
    }
    m_queue.push_back(Queued{packet, false, false});
    ++m_audioQueued;
    m_wake.notify_one();
    return OM_OK;
}

int Port::lastPicture(std::vector<uint8_t> &out, int &width, int &height, int waitMs)
{
    std::unique_lock<std::mutex> lock(m_pictureMutex);
    auto ready = [this] { return !m_lastPicture.empty() || m_stopFlag.load(); };
    // From inside our own callback it does not wait: the decode thread publishes the picture only
    // after the callback returns, so waiting there would only time out.
    if (t_deliveringPort != this)
        m_pictureReady.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
    if (m_stopFlag.load())
        return OM_ERR_STATE;
    if (m_lastPicture.empty())
        return OM_ERR_NO_PICTURE;
    // Copies the whole picture, so the caller's buffer stays valid after later frames replace
    // m_lastPicture.
    out = m_lastPicture;
    width = m_lastWidth;
    height = m_lastHeight;
    return OM_OK;
}

// In live mode, with the default capacity of 25, more than 12 queued video frames trigger a jump.
// The scan runs from the back down to index 1 for the newest video key frame, and everything
// before it, audio included, is freed. Dropped video frames are counted in lateDropped. When no
// key frame is found past the front, nothing is dropped.
void Port::popLocked(Queued &out, bool &skipNonReference, int64_t &lateDropped)
{
    skipNonReference = false;
    if (m_mode == OM_PLAYMODE_LIVE) {
        const int capacity = m_video.capacity;
        if (m_videoQueued > std::max(2, capacity / 2)) {
            // Far behind: jump to the newest queued key frame.
            size_t newestKey = 0;
            for (size_t i = m_queue.size(); i-- > 1;) {
                if (m_queue[i].video && m_queue[i].key) {
                    newestKey = i;
                    break;
                }
            }
            for (size_t i = 0; i < newestKey; ++i) {
                Queued &q = m_queue.front();
                if (q.video) {
                    --m_videoQueued;
                    ++lateDropped;
                } else {
                    --m_audioQueued;
                }
                av_packet_free(&q.packet);
                m_queue.pop_front();
            }
        }
        // After any jump, more than 6 queued video frames (with capacity 25) ask the decoder to
        // skip non-reference frames.
        skipNonReference = m_videoQueued > std::max(1, capacity / 4);
    }
    out = m_queue.front();
    m_queue.pop_front();
    if (out.video)
        --m_videoQueued;
    else
        --m_audioQueued;
}

// Keeps a media clock: mediaMs sums time-stamp steps since base, and each frame waits until base +
// mediaMs. The step is taken as a signed 32-bit difference, so a wrap of the 32-bit millisecond
// stamp still counts as a small step: 4294967290 followed by 6 adds 12 ms.
void Port::waitForDue(uint32_t timestampMs)
{
    using Clock = std::chrono::steady_clock;
    const auto now = Clock::now();
    Pacer &p = m_pacer;
    if (p.started) {
        p.mediaMs += static_cast<int32_t>(timestampMs - p.lastTimestamp);
        p.lastTimestamp = timestampMs;
    }
    auto due = p.base + std::chrono::milliseconds(p.mediaMs);
    if (!p.started || due < now - kLateLimit || due > now + kEarlyLimit) {
        // First frame, a pause, a seek or a clock jump: restart the clock here.
        p.started = true;
        p.base = now;
        p.mediaMs = 0;
        p.lastTimestamp = timestampMs;
        return;
    }
    // The wait ends early on stop or on any mode change, both signalled through m_wake.
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t modeSerial = m_modeSerial;
    m_wake.wait_until(lock, due, [&] { return m_stopRequested || m_modeSerial != modeSerial; });
}

void Port::deliver(const char *data, int length, const OM_FrameInfo &info)
{
    // The callback runs with m_callbackMutex held, so setCallback and stop on other threads wait
    // until it returns. t_deliveringPort lets the callback's own calls back into this port skip
    // that lock.
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    if (m_stopFlag.load() || !m_callback)
        return;
    t_deliveringPort = this;
    m_callback(m_id, data, length, &info, m_user);
    t_deliveringPort = nullptr;
}

void Port::run()
{
    t_decodingPort = this;
    std::unique_ptr<VideoDecoder> video;
    std::unique_ptr<AudioDecoder> audio;
    uint64_t videoSerial = 0;
    uint64_t audioSerial = 0;
    LogLimiter lateLog(5000);
    int64_t lateDropped = 0;

    // Video frames are paced only in normal mode, and a mode change seen here restarts the pacer.
    // The frame goes to the callback before it becomes the last picture, and the swap hands the
    // previous picture's buffer back through picture.
    auto videoSink
            = [this](std::vector<uint8_t> &picture, int width, int height, int64_t timestampMs) {
                  if (m_stopFlag.load())
                      return;
                  bool paced = false;
                  {
                      std::lock_guard<std::mutex> lock(m_mutex);
                      paced = m_mode == OM_PLAYMODE_NORMAL;
                      if (m_pacer.modeSerial != m_modeSerial) {
                          m_pacer.modeSerial = m_modeSerial;
                          m_pacer.started = false;
                      }
                  }
                  if (paced)
                      waitForDue(static_cast<uint32_t>(timestampMs));
                  OM_FrameInfo info{};
                  info.width = width;
                  info.height = height;
                  info.timestamp = static_cast<int32_t>(timestampMs);
                  info.type = OM_FRAME_VIDEO;
                  deliver(reinterpret_cast<const char *>(picture.data()),
                          static_cast<int>(picture.size()),
                          info);
                  {
                      std::lock_guard<std::mutex> lock(m_pictureMutex);
                      // Rechecked under m_pictureMutex, because stop() empties the last picture
                      // under the same lock and it must not be refilled afterwards.
                      if (m_stopFlag.load())
                          return;
                      m_lastPicture.swap(picture);
                      m_lastWidth = width;
                      m_lastHeight = height;
                  }
                  m_pictureReady.notify_all();
              };
    auto audioSink
            = [this](const uint8_t *pcm, int length, int rate, int channels, int64_t timestampMs) {
                  OM_FrameInfo info{};
                  info.timestamp = static_cast<int32_t>(timestampMs);
                  info.sampleRate = rate;
                  info.channels = channels;
                  info.type = OM_FRAME_AUDIO;
                  deliver(reinterpret_cast<const char *>(pcm), length, info);
              };

    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // m_mutex is held only while waiting and popping. Decoder building and decoding run
        // unlocked, so input calls are not blocked by decoding.
        m_wake.wait(lock, [this] { return m_stopRequested || !m_queue.empty(); });
        if (m_stopRequested)
            break;
        Queued item;
        bool skipNonReference = false;
        const int64_t droppedBefore = lateDropped;
        popLocked(item, skipNonReference, lateDropped);
        const bool jumped = lateDropped != droppedBefore;

        // Streams opened (again) since the last frame get fresh decoders.
        std::unique_ptr<VideoConfig> newVideo;
        std::unique_ptr<AudioConfig> newAudio;
        // The config is copied while still locked, so the decoder is built from a consistent codec
        // and parameter-set snapshot after unlock.
        if (item.video && m_video.serial != videoSerial) {
            newVideo = std::make_unique<VideoConfig>(m_video);
            videoSerial = m_video.serial;
        }
        if (!item.video && m_audio.serial != audioSerial) {
            newAudio = std::make_unique<AudioConfig>(m_audio);
            audioSerial = m_audio.serial;
        }
        lock.unlock();

        if (newVideo) {
            // The old decoder is freed before the new one is built, so the two never exist at
            // once.
            video.reset();
            video = std::make_unique<VideoDecoder>(
                    m_id, newVideo->codec, std::move(newVideo->parameterSets));
        }
        if (newAudio) {
            audio.reset();
            audio = std::make_unique<AudioDecoder>(
                    m_id, newAudio->codec, newAudio->sampleRate, newAudio->channels);
        }
        if (jumped && lateLog.allow())
            logf(LogWarning,
                 "port %d: decoding fell behind, %lld late frames dropped so far",
                 m_id,
                 static_cast<long long>(lateDropped));

        if (item.video) {
            if (video)
                video->decode(item.packet, item.key, skipNonReference, videoSink);
        } else if (audio) {
            audio->decode(item.packet, audioSink);
        }
        // The loop owns the popped packet and frees it whether or not a decoder took it.
        av_packet_free(&item.packet);
        lock.lock();
    }
    lock.unlock();
    video.reset();
    audio.reset();
    t_decodingPort = nullptr;
}

} // namespace ombrel
