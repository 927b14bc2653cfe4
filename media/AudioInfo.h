// The capture's write-only sink: accepts and discards what it is given.
#pragma once

#include <QAudioFormat>
#include <QIODevice>

class AudioInfo : public QIODevice
{
    Q_OBJECT

public:
    explicit AudioInfo(const QAudioFormat &format, QObject *parent = nullptr);

    QAudioFormat format() const { return m_format; }

signals:
    void update();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    QAudioFormat m_format;
};
