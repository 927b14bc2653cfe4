// Plays decoded PCM from a device through the sound card.
//
// The live stream manager owns one (identity 1); one process-wide player
// (globalAudioPlayer()) serves playback. Decode threads call inputData(),
// which appends to the PCM queue under its mutex; the output pulls from the
// Generator in the GUI thread; every other operation runs in the GUI thread.
// The class derives from QThread, but its thread is never started.
//
// Without a sound card nothing opens: the failure is logged once and every
// operation still works (input is dropped).
#pragma once

#include "media/AudioStart.h"
#include "media/Generator.h"
#include "media/PcmQueue.h"

#include <QAudio>
#include <QAudioFormat>
#include <QThread>

#include <atomic>

class QAudioOutput;
class QMediaPlayer;

class AudioPlayer : public QThread
{
    Q_OBJECT

public:
    explicit AudioPlayer(QObject *parent = nullptr);
    ~AudioPlayer() override;

    void setIdentity(int identity);
    int identity() const { return m_identity.load(); }

    // Output format: PCM at the given rate (4000..48000, else 8000) and
    // channel count; samples signed above 8 bits. Returns false when there
    // is no output device or the device does not take the format (its
    // nearest format is used then).
    bool setFormat(int sampleRate, int sampleSize, int channels);
    // No format: the next start opens no output (AudioStart::NoFormat).
    void clearFormat();
    static QAudioFormat makeFormat(int sampleRate, int sampleSize, int channels);
    QAudioFormat format() const { return m_format; }

    // Any thread. Appended only for the own identity while an output plays
    // (not stopped, not paused, sound on); otherwise dropped.
    void inputData(int identity, const char *data, qint64 length);
    bool accepts(int identity) const;

    void stopPlay(int identity);
    void setPaused(bool paused);
    bool isPaused() const { return m_paused.load(); }
    void setVolume(double volume);
    double volume() const { return m_volume; }
    void setVolumeEnabled(bool enable);
    bool isVolumeEnabled() const { return m_volumeEnabled.load(); }
    bool isStopped() const { return m_stopped.load(); }
    // Whether an output is open and running.
    bool hasOutput() const { return m_outputOpen.load(); }
    // What the last start of the own identity came to. The format is checked
    // before the output device, so a missing format is said as such also on
    // a computer without sound.
    AudioStart lastStart() const { return m_lastStart; }

    PcmQueue &queue() { return m_queue; }
    Generator &generator() { return m_generator; }

signals:
    void startPlay(int identity);
    void volumeEnable(bool enable);

public slots:
    void onStartPlay(int identity);
    void onVolumeChanged(int volume);
    void handleStateChanged(QAudio::State state);

private:
    void applyVolume();
    void deleteOutput();

    // Written by the GUI thread, read by the decode threads.
    std::atomic<bool> m_stopped{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_volumeEnabled{true};
    std::atomic<int> m_identity{-1};
    std::atomic<bool> m_outputOpen{false};

    // GUI thread only.
    double m_volume = 1.0;
    QAudioOutput *m_output = nullptr;
    QAudioFormat m_format;
    AudioStart m_lastStart = AudioStart::NoFormat;
    QMediaPlayer *m_mediaPlayer = nullptr; // volume source

    PcmQueue m_queue; // locks itself
    Generator m_generator;
};

// The process-wide player of playback; null outside a GlobalAudioPlayerScope.
AudioPlayer *globalAudioPlayer();

// Owns the process-wide player. main() creates it right after QApplication,
// so the player is built after the application and destroyed before it.
class GlobalAudioPlayerScope
{
public:
    GlobalAudioPlayerScope();
    ~GlobalAudioPlayerScope();
    GlobalAudioPlayerScope(const GlobalAudioPlayerScope &) = delete;
    GlobalAudioPlayerScope &operator=(const GlobalAudioPlayerScope &) = delete;

private:
    AudioPlayer *m_player = nullptr;
};
