/*
 * Gathers captured PCM in m_pcm until it holds a whole encoder frame (4096 bytes for AAC, 2048
 * otherwise). Each frame is encoded through the hooks and passed to send with a timestamp and a
 * process-wide sequence number. readReady drives this: fixed 640-byte reads, then every complete
 * frame goes out and the remainder moves to the front.
 */
#include "media/TalkFramer.h"

#include "common/LogWriter.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace {
// Shared by every TalkFramer, so frames from all instances draw from one increasing count, which
// wraps at 2^32.
std::atomic<quint32> s_talkSequence{0};
}

TalkFramer::TalkFramer(TalkHooks hooks, int audioType)
    : m_hooks(std::move(hooks))
    , m_audioType(audioType)
{}

int TalkFramer::frameBytes() const
{
    return m_audioType == kAudioTypeAac ? kAacFrameBytes : kOtherFrameBytes;
}

quint32 TalkFramer::peekSequence()
{
    return s_talkSequence.load();
}

bool TalkFramer::encodeAndSend(const unsigned char *pcm)
{
    int length = -1;
    if (m_audioType == kAudioTypeAac) {
        if (m_hooks.encodeAac)
            length = m_hooks.encodeAac(m_encoded.data(), kBufferBytes, pcm, kAacFrameBytes);
    } else if (m_hooks.encodeOther) {
        const int result
                = m_hooks.encodeOther(m_encoded.data(), kBufferBytes, pcm, kOtherFrameBytes);
        // The second encoder reports 0 on success, so its length is the fixed kOtherEncodedBytes
        // rather than the result.
        length = result < 0 ? result : kOtherEncodedBytes;
    }
    // A failed or oversized encode drops only this frame; readReady still moves past its PCM.
    if (length <= 0 || length > kBufferBytes) {
        writeLog(0, "audio Encode return error code=%d,m_audiotype=%d", length, m_audioType);
        return false;
    }
    TalkFrame frame;
    frame.length = quint32(length);
    const qint64 nowMs = m_hooks.nowMs ? m_hooks.nowMs() : QDateTime::currentMSecsSinceEpoch();
    frame.timestampMs = quint32(quint64(nowMs) & 0xFFFFFFFFu);
    frame.sequence32 = s_talkSequence.fetch_add(1);
    frame.sequence16 = quint16(frame.sequence32 & 0xFFFF);
    frame.data = QByteArray(reinterpret_cast<const char *>(m_encoded.data()), length);
    if (m_hooks.send)
        m_hooks.send(frame);
    return true;
}

int TalkFramer::readReady(qint64 bytesReady, const std::function<qint64(char *, qint64)> &read)
{
    if (bytesReady < kReadBytes || !read)
        return 0;
    // 3000 ready bytes give 4 reads (2560 bytes); the other 440 stay for the next signal.
    bytesReady = std::min<qint64>(bytesReady, kMaxReadyBytes);
    const int frame = frameBytes();
    int sent = 0;
    for (qint64 n = bytesReady / kReadBytes; n > 0; --n) {
        // The fill stays below one frame between reads, so a read always fits.
        const qint64 got = read(m_pcm.data() + m_fill, kReadBytes);
        if (got <= 0) {
            writeLog(0,
                     "m_audioInputIODevice->read return =%lld!=%d,",
                     static_cast<long long>(got),
                     kReadBytes);
            continue;
        }
        m_fill += int(std::min<qint64>(got, kReadBytes));
        int position = 0;
        // With AAC, the seventh 640-byte read brings the fill from 3840 to 4480: one frame goes
        // out and 384 bytes move to the front.
        while (m_fill - position >= frame) {
            if (encodeAndSend(reinterpret_cast<const unsigned char *>(m_pcm.data() + position)))
                ++sent;
            position += frame;
        }
        if (position > 0) {
            std::memmove(m_pcm.data(), m_pcm.data() + position, size_t(m_fill - position));
            m_fill -= position;
        }
    }
    return sent;
}
