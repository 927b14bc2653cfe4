/*
 * A QIODevice sink that reports every write as fully taken and reads nothing.
 */
#include "media/AudioInfo.h"

AudioInfo::AudioInfo(const QAudioFormat &format, QObject *parent)
    : QIODevice(parent)
    , m_format(format)
{}

qint64 AudioInfo::readData(char *, qint64)
{
    return 0;
}

qint64 AudioInfo::writeData(const char *, qint64 maxSize)
{
    return maxSize;
}
