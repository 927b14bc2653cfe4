// Captures the microphone for talkback: PCM from the default input device,
// cut into encoder frames, encoded and sent to the talk targets through the
// hooks (see TalkFramer). The video grid owns one. GUI thread only; the
// widget is never shown.
//
// Without a sound card nothing opens: the failure is logged once and
// initializeAudio says so (the caller tells the operator).
#pragma once

#include "media/TalkFramer.h"

#include <QAudioFormat>
#include <QWidget>

#include <functional>
#include <memory>

class AudioInfo;
class QAudioInput;
class QIODevice;

class AudioInput : public QWidget
{
    Q_OBJECT

public:
    explicit AudioInput(QWidget *parent = nullptr);
    ~AudioInput() override;

    // Starts the capture. hooks.send carries the talk targets; audio type 1
    // is AAC (4096-byte frames), any other the second encoder (2048-byte
    // frames). A running capture is closed first. False when no capture runs
    // (no microphone, or it did not start).
    bool initializeAudio(
            const TalkHooks &hooks, int audioType, int sampleRate, int sampleSize, int channels);
    void closeAudio();
    bool isCapturing() const { return m_input != nullptr; }

    // Whether this computer has a microphone to capture from (the default
    // input device). Tests set their own answer (a "no" also keeps
    // initializeAudio from opening one); an empty probe restores the real
    // one.
    static bool inputAvailable();
    static void setInputProbe(std::function<bool()> probe);

    // PCM at the given rate, size and channel count, signed, little-endian.
    static QAudioFormat captureFormat(int sampleRate, int sampleSize, int channels);

public slots:
    void notified();
    void readMore();

private:
    TalkHooks m_hooks;
    int m_audioType = 0;
    bool m_aacReady = false;
    QAudioFormat m_format;
    AudioInfo *m_info = nullptr;
    QAudioInput *m_input = nullptr;
    QIODevice *m_inputDevice = nullptr; // owned by m_input
    std::unique_ptr<TalkFramer> m_framer;
};
