// The audio output's data source: reads from the player's PCM queue.
// Pulled by QAudioOutput in the GUI thread; writes are refused.
#pragma once

#include <QIODevice>

class PcmQueue;

class Generator : public QIODevice
{
    Q_OBJECT

public:
    explicit Generator(PcmQueue &queue, QObject *parent = nullptr);

    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    PcmQueue &m_queue;
};
