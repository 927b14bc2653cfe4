/*
 * Adapts a PcmQueue to QIODevice so the audio output can pull samples from it.
 */
#include "media/Generator.h"

#include "media/PcmQueue.h"

Generator::Generator(PcmQueue &queue, QObject *parent)
    : QIODevice(parent)
    , m_queue(queue)
{}

qint64 Generator::bytesAvailable() const
{
    // Adds QIODevice's own buffered count to the queue's pending bytes so the puller sees both.
    return m_queue.pendingBytes() + QIODevice::bytesAvailable();
}

qint64 Generator::readData(char *data, qint64 maxSize)
{
    // A zero-size read returns before the queue is touched.
    if (maxSize == 0)
        return 0;
    return m_queue.pull(data, maxSize);
}

qint64 Generator::writeData(const char *, qint64)
{
    return 0;
}
