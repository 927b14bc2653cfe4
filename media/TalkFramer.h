// Cuts captured PCM into encoder frames and sends each encoded frame to the
// talk targets. The encoders belong to the player library and the sending to
// the device library; both come in as hooks, wired by the live view (one
// send call per frame; the hook sends to every target in order).
// GUI thread only.
#pragma once

#include <QByteArray>

#include <array>
#include <functional>

struct TalkFrame
{
    quint32 length = 0;      // encoded bytes
    quint32 timestampMs = 0; // ms since the epoch, low 32 bits
    quint16 sequence16 = 0;  // low 16 bits of the sequence number
    quint32 sequence32 = 0;  // process-wide sequence number
    QByteArray data;         // the encoded frame
};

struct TalkHooks
{
    // AAC encoder (audio type 1): set-up (0 = success) and release.
    std::function<int(int sampleRate, int sampleSize, int channels)> initAac;
    std::function<void()> releaseAac;
    // Encodes frameBytes of PCM into out (room for capacity bytes). AAC
    // returns the encoded length; the second encoder returns 0 on success
    // and always yields kOtherEncodedBytes. Negative results are failures.
    using Encoder = std::function<int(
            unsigned char *out, int capacity, const unsigned char *pcm, int frameBytes)>;
    Encoder encodeAac;
    Encoder encodeOther;
    // Sends one frame to every talk target.
    std::function<void(const TalkFrame &)> send;
    // Clock in ms since the epoch (system clock when empty).
    std::function<qint64()> nowMs;
};

class TalkFramer
{
public:
    static constexpr int kReadBytes = 640;
    static constexpr int kMaxReadyBytes = 10240;
    static constexpr int kBufferBytes = 10240;
    static constexpr int kAacFrameBytes = 4096;
    static constexpr int kOtherFrameBytes = 2048;
    static constexpr int kOtherEncodedBytes = 1024;
    static constexpr int kAudioTypeAac = 1;

    TalkFramer(TalkHooks hooks, int audioType);

    int frameBytes() const;
    int audioType() const { return m_audioType; }
    int fill() const { return m_fill; }

    // One ready signal of the capture: reads bytesReady (at most 10240) in
    // 640-byte reads; read returns the bytes read or <= 0 on failure.
    // Returns the number of frames sent.
    int readReady(qint64 bytesReady, const std::function<qint64(char *, qint64)> &read);

    // Process-wide talk sequence number: the value the next frame carries.
    static quint32 peekSequence();

private:
    bool encodeAndSend(const unsigned char *pcm);

    TalkHooks m_hooks;
    int m_audioType = 0;
    int m_fill = 0;
    std::array<char, kBufferBytes> m_pcm{};
    std::array<unsigned char, kBufferBytes> m_encoded{};
};
