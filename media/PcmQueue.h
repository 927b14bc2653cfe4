// PCM waiting for the audio output, shared by the decode threads (append)
// and the output's pull in the GUI thread. When the queue runs dry the last
// block handed out is handed out again, so the output never starves; after
// clearAll() nothing is repeated. The pending PCM has no bound: it drains at
// the output's pace, and the player only appends while its output runs.
#pragma once

#include <QByteArray>
#include <mutex>

class PcmQueue
{
public:
    void append(const char *data, qint64 length);
    // Pending bytes first; with none, the last block again; -1 when there is
    // neither. 0 for a maximum of 0.
    qint64 pull(char *buffer, qint64 maximum);
    // Appends zero bytes to the last block (silence until data comes).
    void primeSilence(int bytes);
    void clearPending();
    void clearAll();
    qint64 pendingBytes() const;
    qint64 lastChunkBytes() const;

private:
    // std::mutex rather than QMutex: ThreadSanitizer sees through it.
    mutable std::mutex m_mutex;
    QByteArray m_pending;   // guarded by m_mutex
    QByteArray m_lastChunk; // guarded by m_mutex
};
